#pragma once

#include "Vantor/app/shapeactions.h"

#include <QtCore/Qt>

class GraphPage;

// The property holding a shape's right-button menu text.
constexpr int kShapeRightMenu = 2199;

// The flags word handed to a shape's mouse handlers: always 0x0001, plus
// 0x1000, 0x2000 or 0x4000 when Shift, Control or Alt is the only modifier.
quint16 ShapeMouseFlags(Qt::KeyboardModifiers modifiers);

// The actions of a released shape as a page widget runs them: pages and
// tags through the main window, dialogs through the page.
class GraphPageActions : public ShapeActionHost
{
public:
    explicit GraphPageActions(GraphPage &page);

    void OpenLink(const QString &link) override;
    void OpenPages(const QString &pages) override;
    void StartProgram(const QString &program) override;
    void ShowDialogPage(const QString &page) override;
    bool MayQuit() const override;
    void Quit() override;
    void ClosePages(const QString &pages) override;
    void EnterNumber(const QString &tag) override;
    void EnterText(const QString &tag) override;
    void WriteTag(const QString &tag, double value) override;
    void AcceptDialog() override;

private:
    GraphPage &m_page;
};
