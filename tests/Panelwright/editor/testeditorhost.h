#pragma once

#include "Panelwright/editor/editorhost.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtWidgets/QAction>
#include <QtWidgets/QComboBox>

// Stands in for the designer's main window: one shared zoom box and a
// current page view the test chooses.
class TestEditorHost : public EditorHost
{
public:
    TestEditorHost() { EditorHost::Register(this); }
    ~TestEditorHost() override { EditorHost::Register(nullptr); }

    QComboBox *ZoomComboBox() const override { return const_cast<QComboBox *>(&m_zoom); }
    QGraphicsView *CurrentPageView() const override { return m_current; }
    void ShowPosition(double x, double y) override { m_position = QPointF(x, y); }
    void SetPageNames(const QStringList &names) override { m_pageNames = names; }
    void ShowPageShapes(CGVPage *page) override { m_shownPage = page; }
    void ShowCurrentPageName(const QString &name) override { m_currentName = name; }
    QAction *FindAction(const QString &text) const override { return m_actions.value(text); }

    QComboBox m_zoom;
    QGraphicsView *m_current = nullptr;
    QPointF m_position;
    QStringList m_pageNames;
    CGVPage *m_shownPage = nullptr;
    QString m_currentName;
    // Commands the test offers by their source texts.
    QHash<QString, QAction *> m_actions;
};
