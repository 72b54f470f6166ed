#pragma once

#include <QtCore/QVariant>
#include <QtWidgets/QToolButton>

class QMenu;

// Tool button whose drop-down lists choices carrying data values; the last
// choice taken becomes the face's action, so a click repeats it.
class CHMISplitButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CHMISplitButton(QWidget *parent = nullptr);

    using QToolButton::addAction;
    QAction *addAction(const QString &text, const QVariant &data);
    QAction *addAction(const QIcon &icon, const QString &text, const QVariant &data);
    void setCurrentAction(QAction *action);

public slots:
    QAction *selectAction(const QVariant &data);
    QAction *selectActionByIndex(int index);
    virtual void onAction(QAction *action);

signals:
    void activated(const QVariant &data);

protected:
    void actionEvent(QActionEvent *event) override;

private:
    QMenu *m_menu;
};
