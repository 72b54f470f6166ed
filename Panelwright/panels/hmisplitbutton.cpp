#include "Panelwright/panels/hmisplitbutton.h"

#include <QtGui/QActionEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

namespace {
bool selectable(const QAction *action)
{
    return action->isEnabled() && action->isVisible();
}
}

CHMISplitButton::CHMISplitButton(QWidget *parent)
    : QToolButton(parent)
{
    connect(this, &QToolButton::triggered, this, &CHMISplitButton::onAction);
    m_menu = new QMenu(this);
    setMenu(m_menu);
}

QAction *CHMISplitButton::addAction(const QString &text, const QVariant &data)
{
    // Choices belong to the button's owner; a button without one keeps them
    // itself so they are not lost.
    QObject *owner = parent() ? parent() : static_cast<QObject *>(this);
    auto *action = new QAction(text, owner);
    action->setData(data);
    m_menu->addAction(action);
    if (m_menu->actions().size() == 1)
        setCurrentAction(action);
    return action;
}

QAction *CHMISplitButton::addAction(const QIcon &icon, const QString &text, const QVariant &data)
{
    QAction *action = addAction(text, data);
    action->setIcon(icon);
    return action;
}

void CHMISplitButton::setCurrentAction(QAction *action)
{
    if (action == defaultAction())
        return;
    // Taking the action over copies its (usually empty) status tip.
    const QString tip = statusTip();
    setDefaultAction(action);
    m_menu->setDefaultAction(action);
    if (statusTip().isEmpty())
        setStatusTip(tip);
}

QAction *CHMISplitButton::selectAction(const QVariant &data)
{
    const QList<QAction *> entries = m_menu->actions();
    for (QAction *action : entries) {
        if (action->data() == data && selectable(action)) {
            setCurrentAction(action);
            return action;
        }
    }
    return nullptr;
}

QAction *CHMISplitButton::selectActionByIndex(int index)
{
    const QList<QAction *> entries = m_menu->actions();
    if (index < 0 || index >= entries.size() || !selectable(entries[index]))
        return nullptr;
    setCurrentAction(entries[index]);
    return entries[index];
}

void CHMISplitButton::onAction(QAction *action)
{
    setCurrentAction(action);
    if (action)
        emit activated(action->data());
}

void CHMISplitButton::actionEvent(QActionEvent *event)
{
    // A change to the current action is copied onto the face again, status
    // tip included; keep the button's own tip as setCurrentAction does.
    const QString tip = statusTip();
    QToolButton::actionEvent(event);
    if (defaultAction()) {
        if (statusTip().isEmpty())
            setStatusTip(tip);
        return;
    }
    // An action being deleted leaves the button before it leaves the menu.
    const QAction *leaving = event->type() == QEvent::ActionRemoved ? event->action() : nullptr;
    const QList<QAction *> entries = m_menu->actions();
    for (QAction *action : entries) {
        if (action != leaving && selectable(action)) {
            setCurrentAction(action);
            return;
        }
    }
}
