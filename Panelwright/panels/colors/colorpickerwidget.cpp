/*
 * Lets the user pick a colour from a frozen picture of the screen. The constructor grabs the
 * screenshot and shows it as a full-size window; pointer moves then update the read-out, the
 * magnifier and the stored red, green and blue values. A click or Return writes those values to
 * the target set through SetPickedColorTarget() and closes the window, while Escape closes it
 * without writing. The target is shared by all pickers, so a new one replaces the old.
 */
#include "Panelwright/panels/colors/colorpickerwidget.h"

#include "Panelwright/forms/ui_colorpickerwidget.h"

#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDesktopWidget>

#include <cmath>

namespace {

// The QPointer becomes null when the owner is destroyed, which is the only sign that the raw
// colour pointer may dangle. The colour must therefore live at least as long as its owner.
struct PickTarget
{
    QPointer<QObject> owner;
    QColor *colour = nullptr;
    QColor own;
};

PickTarget &pickTarget()
{
    static PickTarget target;
    return target;
}

// Source rectangle of the magnifier around the cursor: 30 x 26 pixels.
QRect magnifierSource(int x, int y)
{
    const int top = int(std::trunc(y - 13.25));
    // Both corners of a QRect built from two points are included. For (100, 100) the top is
    // trunc(86.75) = 86, so the area runs from 85 to 114 across and from 86 to 111 down.
    return QRect(QPoint(x - 15, top), QPoint(x + 14, top + 25));
}

} // namespace

void ColorPickerWidget::SetPickedColorTarget(QObject *owner, QColor *colour)
{
    PickTarget &target = pickTarget();
    // Owner and colour count only as a pair: if either is null, both are cleared.
    target.owner = colour ? owner : nullptr;
    target.colour = owner ? colour : nullptr;
}

QColor &ColorPickerWidget::PickedColorTarget()
{
    PickTarget &target = pickTarget();
    if (target.owner && target.colour)
        return *target.colour;
    // With no target, or after its owner is gone, the result goes into this spare colour, so
    // callers always get a valid reference.
    return target.own;
}

QObject *ColorPickerWidget::PickedColorOwner()
{
    PickTarget &target = pickTarget();
    return target.colour ? target.owner.data() : nullptr;
}

ColorPickerWidget::ColorPickerWidget(QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui_ColorPickerWidget)
{
    m_ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint);

    const QRect desk = QApplication::desktop()->geometry();
    m_desktop = QRect(0, 0, desk.width(), desk.height());
    setGeometry(m_desktop);
    QGroupBox *panel = m_ui->groupBox;
    panel->move(m_desktop.width() - panel->width(), m_desktop.height() - panel->height());
    // The pointer's moves and clicks reach the picker also over the panel,
    // so a jump into its corner still reads out and moves it away.
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The window must be hidden during the grab, or it could appear in its own screenshot.
    hide();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        m_screenshot = screen->grabWindow(0, 0, 0, m_desktop.width(), m_desktop.height());
    // RGB32 gives each pixel the layout 0xffRRGGBB, on which the shifts in ShowReadOut() rely.
    m_pixels = m_screenshot.toImage().convertToFormat(QImage::Format_RGB32);
    show();

    // Without tracking, Qt sends move events only while a button is held, and the read-out would
    // not follow the pointer.
    setMouseTracking(true);
    QPalette yellow = m_ui->locationLabel->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        yellow.setColor(group, QPalette::WindowText, Qt::yellow);
    m_ui->locationLabel->setPalette(yellow);
    setWindowTitle(tr("Color Picker"));
}

ColorPickerWidget::~ColorPickerWidget()
{
    // Frees only the structure of pointers; the widgets are children of the dialog and are deleted
    // with it.
    delete m_ui;
}

void ColorPickerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(m_desktop, m_screenshot);
}

void ColorPickerWidget::enterEvent(QEvent *event)
{
    setCursor(QCursor(QPixmap(QStringLiteral(":/cursor")), 0, 20));
    QDialog::enterEvent(event);
}

void ColorPickerWidget::mouseMoveEvent(QMouseEvent *event)
{
    ShowReadOut(event->localPos().toPoint());
}

void ColorPickerWidget::ShowReadOut(const QPoint &at)
{
    const int x = at.x();
    const int y = at.y();
    // The pixel under the pointer itself; a place off the screenshot reads black.
    const QPoint under = mapFromGlobal(QCursor::pos());
    m_pixel = m_pixels.valid(under) ? m_pixels.pixel(under) : qRgb(0, 0, 0);
    m_red = (m_pixel >> 16) & 0xFF;
    m_green = (m_pixel >> 8) & 0xFF;
    m_blue = m_pixel & 0xFF;
    m_ui->redLineEdit->setText(QString::number(m_red));
    m_ui->greenLineEdit->setText(QString::number(m_green));
    m_ui->blueLineEdit->setText(QString::number(m_blue));

    // Places of the source rectangle off the screenshot stay black, so the
    // picked pixel keeps its place under the reticle near the edges.
    const QImage source = m_pixels.copy(magnifierSource(x, y));
    m_ui->previewlabel->setPixmap(QPixmap::fromImage(
        source.scaled(m_ui->previewlabel->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));

    m_ui->colorLabel->setStyleSheet(QStringLiteral("QLabel{background:rgb(%1,%2,%3);}")
                                        .arg(m_red)
                                        .arg(m_green)
                                        .arg(m_blue));
    m_ui->locationLabel->setText(QStringLiteral("X=%1 , Y=%2").arg(x).arg(y));

    // Red 52, green 101 and blue 164 give 3433892, shown in hexadecimal as 3465A4.
    const int value = m_red * 65536 + m_green * 256 + m_blue;
    if (value != 0) {
        m_ui->decLineEdit->setText(QString::number(value));
        m_ui->hexLineEdit->setText(QString::number(value, 16).toUpper());
    } else {
        m_ui->decLineEdit->setText(QStringLiteral("0"));
        m_ui->hexLineEdit->setText(QStringLiteral("000000"));
    }

    // The panel keeps out of the cursor's way.
    QGroupBox *panel = m_ui->groupBox;
    const int deskW = m_desktop.width();
    const int deskH = m_desktop.height();
    const int panelW = panel->width();
    const int panelH = panel->height();
    // On a 1920 x 1080 desktop with a 200 x 300 panel, x from 1710 and y from 770 send the panel
    // to the top left; x up to 210 and y up to 310 send it back. The return keeps the second test
    // from undoing the first move where the two zones overlap on a small desktop.
    if (x >= deskW - panelW - 10 && y >= deskH - panelH - 10) {
        if (panel->x() != 0)
            panel->move(0, 0);
        return;
    }
    if (x <= panelW + 10 && y <= panelH + 10 && panel->x() != deskW - panelW)
        panel->move(deskW - panelW, deskH - panelH);
}

void ColorPickerWidget::mousePressEvent(QMouseEvent *)
{
    pickColor();
}

void ColorPickerWidget::keyPressEvent(QKeyEvent *event)
{
    // Keys act on release; the dialog's own Escape and Return handling stays out.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void ColorPickerWidget::keyReleaseEvent(QKeyEvent *event)
{
    QPoint step;
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Return:
        pickColor();
        return;
    case Qt::Key_Left: step = QPoint(-1, 0); break;
    case Qt::Key_Right: step = QPoint(1, 0); break;
    case Qt::Key_Up: step = QPoint(0, -1); break;
    case Qt::Key_Down: step = QPoint(0, 1); break;
    default:
        QDialog::keyReleaseEvent(event);
        return;
    }
    // Moves the real pointer by one pixel, because ShowReadOut() takes the colour from
    // QCursor::pos().
    QCursor::setPos(QCursor::pos() + step);
}

void ColorPickerWidget::pickColor()
{
    hide();
    QApplication::beep();
    // The target is looked up only now, so an owner destroyed while the picker was open is
    // noticed. The values come from the last ShowReadOut() and are written before close(), so code
    // reacting to the closing finds the new colour.
    PickedColorTarget() = QColor(m_red, m_green, m_blue);
    close();
}
