/*
 * Fills the split button with pen styles, each drawn as a sample line and stored as an int. A
 * chosen action passes through the base class, which updates the face, and then goes out as a
 * Qt::PenStyle.
 */
#include "Panelwright/panels/hmipenbutton.h"

#include "Panelwright/panels/colors/colorbutton.h"

#include <QtWidgets/QAction>

CHMIPenButton::CHMIPenButton(QWidget *parent)
    : CHMISplitButton(parent)
{
    // Called from the constructor, so a subclass's override does not run here.
    createActions();
}

void CHMIPenButton::createActions()
{
    const struct {
        const char *text;
        Qt::PenStyle style;
    } choices[] = {
        {QT_TR_NOOP("None"), Qt::NoPen},
        {QT_TR_NOOP("Solid"), Qt::SolidLine},
        {QT_TR_NOOP("Dashed"), Qt::DashLine},
        {QT_TR_NOOP("Dotted"), Qt::DotLine},
        {QT_TR_NOOP("Dash-Dot"), Qt::DashDotLine},
        {QT_TR_NOOP("Dash-Dot-Dot"), Qt::DashDotDotLine},
    };
    const QSize size = iconSize() * 2;
    for (const auto &choice : choices)
        addAction(QIcon(penLinePixmap(choice.style, 2, size)), tr(choice.text), int(choice.style));
}

void CHMIPenButton::setPenStyle(Qt::PenStyle style)
{
    // Passed as an int to equal the stored data; selecting this way does not emit activated.
    selectAction(int(style));
}

void CHMIPenButton::onAction(QAction *action)
{
    CHMISplitButton::onAction(action);
    if (!action)
        return;
    const int value = action->data().toInt();
    // A value outside 0 to 5 is sent as NoPen.
    emit activated(value >= Qt::NoPen && value <= Qt::DashDotDotLine ? Qt::PenStyle(value) : Qt::NoPen);
}
