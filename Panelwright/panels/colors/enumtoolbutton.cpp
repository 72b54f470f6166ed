/*
 * Keeps the choice as the button's default action, which the face and value() both read. A menu
 * pick changes it and emits valueChanged.
 */
#include "Panelwright/panels/colors/enumtoolbutton.h"

#include <QtGui/QIcon>
#include <QtWidgets/QAction>

EnumToolButton::EnumToolButton(QWidget *parent)
    : QToolButton(parent)
{
    setPopupMode(QToolButton::MenuButtonPopup);
    // The face shows the chosen entry's picture and its text.
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The menu is a member and setMenu takes no ownership, so it is destroyed once, with the
    // button.
    setMenu(&m_menu);
    connect(&m_menu, &QMenu::triggered, this, &EnumToolButton::menuTrigger);
    connect(this, &QToolButton::toggled, this, &EnumToolButton::buttonToggle);
}

void EnumToolButton::addEntry(int value, const QString &text, const QIcon &icon)
{
    QAction *action = m_menu.addAction(icon, text);
    action->setData(value);
    // The first entry becomes the choice at once.
    if (m_menu.actions().size() == 1)
        setDefaultAction(action);
}

void EnumToolButton::setValue(int value)
{
    const QList<QAction *> entries = m_menu.actions();
    for (QAction *action : entries) {
        // The loop goes on after a match, so among entries with equal values the last is chosen.
        if (action->data().toInt() == value)
            setDefaultAction(action);
    }
}

int EnumToolButton::value() const
{
    const QAction *chosen = defaultAction();
    return chosen ? chosen->data().toInt() : -1;
}

void EnumToolButton::clearEntries()
{
    m_menu.clear();
}

void EnumToolButton::buttonToggle()
{
    emit valueChanged(value());
}

void EnumToolButton::menuTrigger(QAction *action)
{
    if (!action)
        return;
    setDefaultAction(action);
    emit valueChanged(action->data().toInt());
}
