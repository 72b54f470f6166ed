/*
 * Fills the inherited button with six pen styles and passes valueChanged on as the typed
 * styleChanged. The entry values equal the numbers of Qt::PenStyle, from 0 for NoPen to 5 for
 * DashDotDotLine, so plain casts convert both ways.
 */
#include "Panelwright/panels/colors/penstyletoolbutton.h"

#include <QtGui/QIcon>

static void initPenStyleIcons()
{
    // The macro cannot be used inside a namespace, hence the global function.
    Q_INIT_RESOURCE(penstyleicons);
}

PenStyleToolButton::PenStyleToolButton(QWidget *parent)
    : EnumToolButton(parent)
{
    initPenStyleIcons();
    qRegisterMetaType<Qt::PenStyle>("Qt::PenStyle");
    // The pictures' own size, so dots and dashes are not blurred away.
    setIconSize(QSize(48, 16));
    addEntry(0, QStringLiteral("No Pen"), QIcon(QStringLiteral(":/icons/penstyle/pen_none.png")));
    addEntry(1, QStringLiteral("Solid Line"), QIcon(QStringLiteral(":/icons/penstyle/pen_solid.png")));
    addEntry(2, QStringLiteral("Dashed Line"), QIcon(QStringLiteral(":/icons/penstyle/pen_dashed.png")));
    addEntry(3, QStringLiteral("Dotted Line"), QIcon(QStringLiteral(":/icons/penstyle/pen_dotted.png")));
    addEntry(4, QStringLiteral("Dash-Dotted Line"), QIcon(QStringLiteral(":/icons/penstyle/pen_dash_dotted.png")));
    addEntry(5, QStringLiteral("Dash-Dot-Dotted Line"),
             QIcon(QStringLiteral(":/icons/penstyle/pen_dash_dot_dotted.png")));
    // Replaces "No Pen", which addEntry chose as the first entry.
    setValue(1);
    connect(this, &EnumToolButton::valueChanged, this, &PenStyleToolButton::valueChange);
}

void PenStyleToolButton::valueChange(int value)
{
    emit styleChanged(Qt::PenStyle(value));
}
