/*
 * Keeps one current colour, paints it as a bar low on the button's icon and announces it through
 * colorChanged. A pick in the drop-down panel and an accepted dialog both store the colour,
 * repaint the icon and then emit, so a slot that calls color() reads the new value. A press on the
 * button's face emits the present colour again.
 */
#include "Panelwright/panels/colors/colortoolbutton.h"

#include "Panelwright/panels/colors/colorwidget.h"
#include "kernel/geometry/gvdialogrunner.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QAction>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

QColor RunThemeColorDialog(const QColor &initial, QWidget *parent)
{
    QColorDialog dialog(parent);
    // The alpha channel first: a colour set before it loses its alpha.
    dialog.setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    dialog.setCurrentColor(initial);
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return QColor();
    return dialog.currentColor();
}

ColorToolButton::ColorToolButton(const QIcon &icon, const QString &text, QWidget *parent)
    : QToolButton(parent)
    , m_color(Qt::black)
    , m_baseIcon(icon)
{
    setPopupMode(QToolButton::MenuButtonPopup);
    m_action = new QAction(icon, text, this);
    // The button takes its icon and text from this action, which is why refreshIcon sets the icon
    // there.
    setDefaultAction(m_action);
    connect(m_action, &QAction::triggered, this, &ColorToolButton::buttonTriggered);
    refreshIcon();

    m_menu = new QMenu(this);
    // Created without a parent: the layout hands both widgets to the menu, which then deletes
    // them.
    m_widget = new ColorWidget;
    m_more = new QPushButton(tr("More Colors..."));
    connect(m_widget, &ColorWidget::colorSelected, this, &ColorToolButton::widgetColorChanged);
    connect(m_more, &QPushButton::clicked, this, &ColorToolButton::runColorDialog);
    auto *layout = new QVBoxLayout(m_menu);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_widget);
    layout->addWidget(m_more);
    setMenu(m_menu);
}

void ColorToolButton::setColor(const QColor &color)
{
    m_color = color;
    refreshIcon();
}

void ColorToolButton::widgetColorChanged(const QColor &color)
{
    // A pick is the end of the drop-down's work.
    m_menu->hide();
    m_color = color;
    refreshIcon();
    emit colorChanged(m_color);
}

void ColorToolButton::runColorDialog()
{
    // A push button inside a menu does not close it, so this is done by hand.
    m_menu->hide();
    const QColor chosen = RunThemeColorDialog(m_color, this);
    if (!chosen.isValid())
        return;
    m_color = chosen;
    refreshIcon();
    emit colorChanged(m_color);
}

void ColorToolButton::buttonTriggered()
{
    emit colorChanged(m_color);
}

void ColorToolButton::refreshIcon()
{
    const QSize full = size();
    if (full.isEmpty())
        return;
    // The canvas is the button's size even when the base icon is empty or
    // gives a smaller picture.
    QPixmap canvas(full);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawPixmap(0, 0, m_baseIcon.pixmap(full, QIcon::Normal, QIcon::Off));

    const int h = full.height();
    const int e = h / 4;
    // The right edge follows the height: a 32 by 32 button gives a bar from (1, 24) to (29, 30)
    // and an inside of 27 by 5.
    const QRect bar(QPoint(1, h - e), QPoint(h - 3, h - 2));
    const QRect inside = bar.adjusted(1, 1, -1, -1);
    if (m_color.alpha() != 0) {
        QColor opaque = m_color;
        opaque.setAlpha(255);
        painter.fillRect(inside, opaque);
    } else {
        painter.fillRect(inside, Qt::white);
        // One row of squares, white first: an inside of 27 by 5 gets grey at offsets 5, 15 and 25,
        // the last cut to two pixels. The minimum of 1 keeps the loop moving when the inside has
        // no height.
        const int square = std::max(1, inside.height());
        for (int x = 0, n = 0; x < inside.width(); x += square, ++n) {
            if (n % 2)
                painter.fillRect(QRect(inside.left() + x, inside.top(), square, inside.height()).intersected(inside),
                                 QColor(170, 170, 170));
        }
    }
    painter.setPen(QPen(QColor(197, 197, 197), 1));
    painter.setBrush(Qt::NoBrush);
    // drawRect with a 1-pixel pen covers one pixel more than the size it is given.
    painter.drawRect(bar.left(), bar.top(), bar.width() - 1, bar.height() - 1);
    painter.end();
    m_action->setIcon(QIcon(canvas));
}

void ColorToolButton::resizeEvent(QResizeEvent *event)
{
    QToolButton::resizeEvent(event);
    refreshIcon();
}

void ColorToolButton::showEvent(QShowEvent *event)
{
    QToolButton::showEvent(event);
    refreshIcon();
}
