/*
 * Connects a keyboard panel to the application's focus changes and events, and keeps it near the
 * widget it types into. focusChanged has the target classify the new widget and passes the result
 * to the subclass's targetChanged, which can call showFor and placeBeside. The subclass's event
 * filter feeds keyDown and keyUp, and a held key is clicked again by the timer, so repeats take
 * the same path as ordinary clicks.
 */
#include "Vantor/app/inputmethodpanel.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

InputMethodPanel::InputMethodPanel()
    : QWidget(nullptr)
    , repeatTimer(new QTimer(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    connect(repeatTimer, &QTimer::timeout, this, &InputMethodPanel::reClicked);
}

InputMethodPanel::~InputMethodPanel() = default;

Qt::WindowFlags InputMethodPanel::panelWindowFlags()
{
    return Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
}

void InputMethodPanel::showFor(QWidget *box)
{
    // Owned by the window of the box it types into: a window manager keeps
    // it above that window, a full-screen runtime too. The owner is read
    // when the panel is mapped, so a new one maps it again.
    QWindow *owner = box ? box->window()->windowHandle() : nullptr;
    // Without a native window windowHandle() is null, and the owner could not be set before the
    // first show.
    if (!testAttribute(Qt::WA_WState_Created))
        create();
    if (QWindow *own = windowHandle()) {
        if (own->transientParent() != owner) {
            if (isVisible())
                hide();
            own->setTransientParent(owner);
        }
    }
    show();
    raise();
}

void InputMethodPanel::placeBeside(QWidget *box)
{
    if (!box)
        return;
    const int gap = 25;
    const QRect at(box->mapToGlobal(QPoint()), box->size());
    QScreen *screen = QGuiApplication::screenAt(at.center());
    if (!screen && box->window()->windowHandle())
        screen = box->window()->windowHandle()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        move(at.left(), at.bottom() + 1 + gap);
        return;
    }
    const QRect room = screen->availableGeometry();
    const QSize size = frameGeometry().size();
    int y = at.bottom() + 1 + gap;
    // With a screen bottom of 1079, a box at 900 to 929 and a panel 200 high, y is 955 and the
    // panel would end at 1154. It goes above instead: 900 - 25 - 200 = 675, ending at 874.
    if (y + size.height() - 1 > room.bottom()) {
        const int above = at.top() - gap - size.height();
        // With room on neither side the keys still go on the screen, over
        // the box.
        y = above >= room.top() ? above : qMax(room.top(), room.bottom() + 1 - size.height());
    }
    // The left edge wins when the panel is wider than the screen. A box at 1800 with a panel 300
    // wide and a right edge of 1919 gives x = 1620.
    const int x = qMax(room.left(), qMin(at.left(), room.right() + 1 - size.width()));
    move(x, y);
}

bool InputMethodPanel::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        QWidget *now = target.Current();
        if (now && now->window() != this)
            now->activateWindow();
    }
    return QWidget::event(event);
}

void InputMethodPanel::installInputMethod()
{
    // Unique: installing twice must not double every key.
    connect(qApp, &QApplication::focusChanged, this, &InputMethodPanel::focusChanged, Qt::UniqueConnection);
    // Removing first leaves one entry, and installing again puts the panel ahead of filters added
    // earlier.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
}

void InputMethodPanel::unInstallInputMethod()
{
    disconnect(qApp, &QApplication::focusChanged, this, &InputMethodPanel::focusChanged);
    qApp->removeEventFilter(this);
}

void InputMethodPanel::focusChanged(QWidget *oldWidget, QWidget *nowWidget)
{
    // Losing focus altogether, or focus landing on the panel itself, must not change the target.
    if (!nowWidget || nowWidget == this || isAncestorOf(nowWidget))
        return;
    // No old widget means that focus came from outside the application. Skipping it keeps a closed
    // panel from popping up on return, but the very first focus must still count.
    if (!oldWidget && !firstFocus)
        return;
    firstFocus = false;
    targetChanged(target.Classify(nowWidget), nowWidget);
}

void InputMethodPanel::keyDown(QObject *key)
{
    pressedKey = key;
    if (checkPress()) {
        repeating = true;
        // The first repeat comes after 500 ms and reClicked then shortens the interval to 100 ms:
        // a key held for 700 ms repeats at about 500, 600 and 700 ms.
        repeatTimer->start(500);
    }
}

void InputMethodPanel::keyUp(QObject *key)
{
    pressedKey = key;
    if (checkPress()) {
        repeating = false;
        repeatTimer->stop();
    }
}

void InputMethodPanel::reClicked()
{
    if (!repeating)
        return;
    repeatTimer->setInterval(100);
    // The guarded pointer turns null if the key is destroyed while held, and the cast then yields
    // nothing to click.
    if (auto *button = qobject_cast<QAbstractButton *>(pressedKey.data()))
        button->click();
}

QString InputMethodPanel::keyFontRule() const
{
    return QString();
}

void InputMethodPanel::changeStyle()
{
    QString colours[4];
    if (ImpKeyboardColours(panelStyle, colours))
        changeStyle(colours[0], colours[1], colours[2], colours[3]);
}

void InputMethodPanel::changeStyle(const QString &topColor, const QString &bottomColor,
                                   const QString &borderColor, const QString &textColor)
{
    // The class name serves as the object name in the sheet, so the background rule applies only
    // if the panel's objectName equals its class name.
    setStyleSheet(ImpKeyboardStyleSheet(QString::fromLatin1(metaObject()->className()), topColor, bottomColor,
                                        borderColor, textColor, keyFontRule()));
}

void InputMethodPanel::insertValue(const QString &value)
{
    target.InsertValue(value);
}

void InputMethodPanel::deleteValue()
{
    target.DeleteValue();
}

bool InputMethodPanel::pressedOnTarget(QObject *watched) const
{
    QWidget *now = target.Current();
    auto *pressed = qobject_cast<QWidget *>(watched);
    // Children count because a text edit receives mouse presses on its viewport, not on itself.
    return now && pressed && (pressed == now || now->isAncestorOf(pressed));
}

void InputMethodPanel::mousePressEvent(QMouseEvent *event)
{
    drag.Press(event);
}

void InputMethodPanel::mouseMoveEvent(QMouseEvent *event)
{
    drag.Move(this, event);
}

void InputMethodPanel::mouseReleaseEvent(QMouseEvent *event)
{
    drag.Release(this, event);
}
