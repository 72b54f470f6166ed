#include "Panelwright/panels/colors/colorbutton.h"

#include "kernel/geometry/gvdialogrunner.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>

namespace {

QIcon swatch(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

} // namespace

ColorButton::ColorButton(QWidget *parent)
    : QToolButton(parent)
{
    setPopupMode(QToolButton::MenuButtonPopup);
    auto *menu = new QMenu(this);
    auto *grid = new QWidget(menu);
    auto *layout = new QGridLayout(grid);
    layout->setSpacing(2);
    static const QRgb colours[] = {0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0xFF0000, 0x800000, 0xFFFF00, 0x808000,
                                   0x00FF00, 0x008000, 0x00FFFF, 0x008080, 0x0000FF, 0x000080, 0xFF00FF, 0x800080};
    int n = 0;
    for (QRgb rgb : colours) {
        auto *cell = new QToolButton(grid);
        const QColor colour(rgb);
        cell->setIcon(swatch(colour));
        cell->setAutoRaise(true);
        connect(cell, &QToolButton::clicked, this, [this, menu, colour] {
            menu->close();
            setColor(colour);
        });
        layout->addWidget(cell, n / 4, n % 4);
        ++n;
    }
    auto *gridAction = new QWidgetAction(menu);
    gridAction->setDefaultWidget(grid);
    menu->addAction(gridAction);
    menu->addAction(tr("Other..."), this, &ColorButton::ChooseOther);
    setMenu(menu);
    connect(this, &QToolButton::clicked, this, &ColorButton::ChooseOther);
    Apply(m_color);
}

bool ColorButton::Apply(const QColor &color)
{
    const QString name = color.name();
    if (color == m_color && text() == name && !icon().isNull())
        return false;
    m_color = color;
    setIcon(swatch(color));
    setText(name);
    setToolTip(name);
    return true;
}

void ColorButton::setColor(const QColor &color)
{
    if (Apply(color))
        emit colorChanged(color);
}

void ColorButton::SetColorNoSignal(const QColor &color)
{
    Apply(color);
}

void ColorButton::ChooseOther()
{
    const QColor chosen = GVChooseColor(m_color, this, tr("Select Color"));
    if (chosen.isValid())
        setColor(chosen);
}
