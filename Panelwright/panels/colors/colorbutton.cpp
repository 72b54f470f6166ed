/*
 * Keeps a tool button's swatch, label and tooltip in step with its colour and offers three ways to
 * pick a new one. Grid and screen picks go through setColor, the dialog has its own path, and each
 * of them relies on Show to store and display the colour. colorChanged is chained to activated, so
 * a listener to activated hears of changes as well as of plain clicks, which send the current
 * colour again.
 */
#include "Panelwright/panels/colors/colorbutton.h"

#include "Panelwright/panels/colors/colorgrid.h"
#include "Panelwright/panels/colors/colorpickerwidget.h"
#include "Panelwright/panels/colors/namedcolorset.h"
#include "kernel/geometry/gvdialogrunner.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>

ColorButton::ColorButton(QWidget *parent)
    : QToolButton(parent)
{
    setPopupMode(QToolButton::MenuButtonPopup);
    auto *menu = new QMenu(this);
    setMenu(menu);

    m_grid = new ColorGrid(this);
    m_grid->setPickByDrag(false);
    m_grid->setClickMode(ColorGrid::PickOnRelease);
    connect(m_grid, &ColorGrid::picked, this, &ColorButton::setColor);
    // The grid emits picked before accepted, so the colour is already set when the menu hides.
    connect(m_grid, &ColorGrid::accepted, menu, &QMenu::hide);

    QPixmap noColor(m_grid->cellSize(), m_grid->cellSize());
    // During construction the virtual call runs this class's version, so an override in a subclass
    // does not affect this picture.
    drawColorSwatch(noColor, QColor());
    m_pickEntry = menu->addAction(QIcon(noColor), tr("Pick Color"), this, &ColorButton::onNoColorButton);

    m_gridEntry = new QWidgetAction(this);
    m_gridEntry->setDefaultWidget(m_grid);
    menu->addAction(m_gridEntry);

    m_dialogEntry = menu->addAction(tr("Select..."), this, &ColorButton::onDialogButton);

    connect(this, &ColorButton::colorChanged, this, &ColorButton::activated);
    connect(this, &QToolButton::clicked, this, &ColorButton::onClicked);

    // The set comes before the first colour because the label takes its name from the set; without
    // one it would be the hex text.
    setColorSet(&NamedColorSet::palette48());
    setColor(Qt::white);
    setPickMode(PickGridAndDialog);
}

int ColorButton::cellSize() const
{
    return m_grid->cellSize();
}

void ColorButton::setCellSize(int size)
{
    m_grid->setCellSize(size);
}

void ColorButton::setPickMode(PickMode mode)
{
    // PickNone hides both the grid and the dialog entry. The screen picker entry is not governed
    // by the mode but by setPickColorVisible.
    m_pickMode = mode;
    m_gridEntry->setVisible(mode == PickGrid || mode == PickGridAndDialog);
    m_dialogEntry->setVisible(mode == PickDialog || mode == PickGridAndDialog);
}

void ColorButton::setPickColorVisible(bool visible)
{
    m_pickEntry->setVisible(visible);
}

void ColorButton::setColorSet(const NamedColorSet *set)
{
    if (!set)
        return;
    // The set is kept by pointer and the grid keeps a pointer to its colours, so the set must
    // outlive this button or be replaced first. Null leaves the current set in place.
    m_colorSet = set;
    if (set->width() <= 0) {
        m_grid->setAutoSize(true);
    } else {
        // Auto size must be off before setColors is called, which would otherwise replace the
        // set's width with a computed one.
        m_grid->setAutoSize(false);
        m_grid->setWidthInCells(set->width());
    }
    m_grid->setColors(&set->colors());
}

QString ColorButton::colorText(ColorTextMode mode, const QColor &color) const
{
    if (mode == TextNone)
        return QString();
    if (!color.isValid())
        return tr("None");
    const QString hex = color.name();
    const QString name = m_colorSet ? m_colorSet->colorName(color) : hex;
    switch (mode) {
    case TextName:
        return name;
    case TextHex:
        return hex;
    default:
        // A colour named "Red" with hex "#ff0000" reads "Red (#ff0000)"; if the name is itself the
        // hex text, it is shown once.
        return name == hex ? name : QStringLiteral("%1 (%2)").arg(name, hex);
    }
}

void ColorButton::drawColorSwatch(QPixmap &pixmap, const QColor &color)
{
    QPainter painter(&pixmap);
    // A one-pixel outline covers one pixel more than the rectangle's size, so a 16-pixel picture
    // needs a 15-pixel frame to keep its right and bottom edges visible.
    const QRect frame(0, 0, pixmap.width() - 1, pixmap.height() - 1);
    if (color.isValid()) {
        pixmap.fill(color);
        painter.setPen(QPen(palette().color(QPalette::Shadow), 1));
        painter.drawRect(frame);
    } else {
        pixmap.fill(Qt::white);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(frame);
        painter.setPen(QPen(Qt::red, 1));
        painter.drawLine(pixmap.rect().topLeft(), pixmap.rect().bottomRight());
    }
}

QIcon ColorButton::Swatch(const QColor &color, QSize size)
{
    QPixmap pixmap(size.isValid() && !size.isEmpty() ? size : QSize(16, 16));
    drawColorSwatch(pixmap, color);
    return QIcon(pixmap);
}

// Returns true also for an unchanged colour if the text was altered from outside or there is no
// icon yet; setColor then emits colorChanged for that colour.
bool ColorButton::Show(const QColor &color)
{
    // The text check lets a form's placeholder text give way to the name.
    if (color == m_color && text() == m_text && !icon().isNull())
        return false;
    m_color = color;
    setIcon(Swatch(color, iconSize()));
    m_text = colorText(m_labelMode, color);
    setText(m_text);
    if (m_tooltipMode != TextNone)
        setToolTip(colorText(m_tooltipMode, color));
    return true;
}

void ColorButton::setColor(const QColor &color)
{
    if (Show(color))
        emit colorChanged(color);
}

void ColorButton::SetColorNoSignal(const QColor &color)
{
    Show(color);
}

void ColorButton::onNoColorButton()
{
    // A cancelled pick leaves the button as it was: the picked colour is
    // cleared first and applied only when the run stored one.
    ColorPickerWidget::PickedColorTarget() = QColor();
    // Let the windows under the closed menu repaint before the screen is
    // grabbed, so the screenshot shows them and not the menu.
    QElapsedTimer settle;
    settle.start();
    // processEvents returns early when nothing is pending, so the loop repeats until 150 ms have
    // really passed.
    while (settle.elapsed() < 150)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
    {
        QWidget *owner = qobject_cast<QWidget *>(ColorPickerWidget::PickedColorOwner());
        // Uses the registered owner as parent if it is a widget, else this button's window. The
        // inner block ends the picker's life before its result is read.
        ColorPickerWidget picker(owner ? owner : window());
        RunHMIDialog(picker);
    }
    const QColor picked = ColorPickerWidget::PickedColorTarget();
    if (picked.isValid())
        setColor(picked);
}

void ColorButton::onDialogButton()
{
    const QColor chosen = GVChooseColor(m_color, this, QString());
    if (!chosen.isValid())
        return;
    // As setColor; a dialog choice is then always announced, also an
    // unchanged colour, and after an announced change that is a repeat.
    const bool announced = Show(chosen);
    if (announced)
        emit colorChanged(chosen);
    // Going from white to red emits red twice, the second time with m_repeating set. Choosing red
    // again emits it once with the flag clear, so a listener that skips repeats still applies it.
    m_repeating = announced;
    emit colorChanged(chosen);
    m_repeating = false;
}

void ColorButton::onClicked()
{
    emit activated(m_color);
}

void ColorButton::resizeEvent(QResizeEvent *event)
{
    QToolButton::resizeEvent(event);
    // The swatch is rendered for one icon size, so it is drawn again here, without any signal as
    // the colour is the same.
    setIcon(Swatch(m_color, iconSize()));
}

QPixmap penLinePixmap(Qt::PenStyle style, int width, const QSize &size)
{
    QPixmap pixmap(size);
    // A new pixmap has undefined content, so it needs a fill before the line is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QBrush(Qt::black), width, style));
    const int y = size.height() / 2;
    painter.drawLine(0, y, size.width(), y);
    return pixmap;
}
