/*
 * Shows a colour as text and swatch on a push button and lets the user change it through a
 * drop-down panel or a colour dialog. Both routes hide the menu, store and show the colour through
 * ShowColor, and then emit colorChanged. ShowColor itself stays silent, so the black set at
 * construction is not announced.
 */
#include "Panelwright/panels/colors/cgvcolorpushbutton.h"

#include "Panelwright/panels/colors/colortoolbutton.h"
#include "Panelwright/panels/colors/colorwidget.h"

#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

CGVColorPushButton::CGVColorPushButton(QWidget *parent)
    : QPushButton(parent)
{
    ShowColor(Qt::black);
    m_menu = new QMenu(this);
    m_widget = new ColorWidget;
    m_more = new QPushButton(tr("More Colors..."));
    connect(m_widget, &ColorWidget::colorSelected, this, &CGVColorPushButton::widgetColorChanged);
    connect(m_more, &QPushButton::clicked, this, &CGVColorPushButton::runColorDialog);
    // The panel and the button are created without a parent; adding them to the menu's layout
    // hands them to the menu, which then deletes them.
    auto *layout = new QVBoxLayout(m_menu);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_widget);
    layout->addWidget(m_more);
    setMenu(m_menu);
}

QString CGVColorPushButton::colorText(const QColor &color)
{
    // Pads each part to two digits, so 5 becomes "05". Red 255, green 128, blue 0 with alpha 64
    // gives "#FF800040", with the alpha last.
    const auto hex = [](int v) { return QString::number(v, 16).rightJustified(2, QLatin1Char('0')).toUpper(); };
    QString text = QStringLiteral("#") + hex(color.red()) + hex(color.green()) + hex(color.blue());
    if (color.alpha() != 255)
        text += hex(color.alpha());
    return text;
}

QPixmap CGVColorPushButton::swatch(const QColor &color)
{
    QPixmap pixmap(32, 32);
    QColor opaque = color;
    opaque.setAlpha(255);
    // Partial transparency is drawn as the opaque colour; alpha 0 alone gets the chequered
    // pattern.
    pixmap.fill(color.alpha() != 0 ? opaque : QColor(Qt::transparent));
    QPainter painter(&pixmap);
    if (color.alpha() == 0) {
        const QColor grey(170, 170, 170);
        painter.fillRect(1, 1, 30, 30, Qt::white);
        // Five by five cells of 6 pixels fill the 30 pixel area; cells with an odd x + y turn grey
        // and the others keep the white beneath.
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                if ((x + y) % 2)
                    painter.fillRect(1 + x * 6, 1 + y * 6, 6, 6, grey);
            }
        }
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, 30, 30);
    return pixmap;
}

void CGVColorPushButton::ShowColor(const QColor &color)
{
    m_color = color;
    setText(colorText(color));
    setIcon(QIcon(swatch(color)));
}

void CGVColorPushButton::widgetColorChanged(const QColor &color)
{
    m_menu->hide();
    ShowColor(color);
    emit colorChanged(m_color);
}

void CGVColorPushButton::runColorDialog()
{
    m_menu->hide();
    const QColor chosen = RunThemeColorDialog(m_color, this);
    // An invalid result keeps the current colour and emits nothing.
    if (!chosen.isValid())
        return;
    ShowColor(chosen);
    emit colorChanged(m_color);
}
