#pragma once

#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvmouseevent.h"
#include "viewhost.h"

#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace QTest {
template <>
inline char* toString(const GVPPoint& p)
{
    return qstrdup(QStringLiteral("(%1, %2)").arg(p.x).arg(p.y).toUtf8().constData());
}
template <>
inline char* toString(const GVPRect& r)
{
    return qstrdup(QStringLiteral("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom).toUtf8().constData());
}
} // namespace QTest

// A page widget stand-in that hands its pointer input to the draw view as
// the page editor does: buttons 1, 2 and 4 and the modifiers 0x1000 Shift,
// 0x2000 Control and 0x4000 Alt in the event's code.
class GestureHost : public ViewHost
{
public:
    explicit GestureHost(int w = 400, int h = 300)
        : ViewHost(w, h)
    {
        setMouseTracking(true);
    }

    CGVDrawView* drawView() const { return static_cast<CGVDrawView*>(view); }

    static quint16 Code(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
    {
        quint16 code = 0;
        if (buttons & Qt::LeftButton)
            code |= 0x0001;
        if (buttons & Qt::MiddleButton)
            code |= 0x0002;
        if (buttons & Qt::RightButton)
            code |= 0x0004;
        if (mods & Qt::ShiftModifier)
            code |= 0x1000;
        if (mods & Qt::ControlModifier)
            code |= 0x2000;
        if (mods & Qt::AltModifier)
            code |= 0x4000;
        return code;
    }

protected:
    MouseEvent make(const QMouseEvent* e, Qt::MouseButtons buttons, quint16 clicks) const
    {
        MouseEvent event;
        event.aPos = GVPPoint(e->pos().x(), e->pos().y());
        event.nClicks = clicks;
        event.nCode = Code(buttons, e->modifiers());
        return event;
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        m_held |= e->button();
        m_nClicks = 1;
        if (drawView())
            drawView()->MouseButtonDown(make(e, m_held, 1), this);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        m_held |= e->button();
        m_nClicks = 2;
        if (drawView())
            drawView()->MouseButtonDown(make(e, m_held, 2), this);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (drawView())
            drawView()->MouseButtonUp(make(e, e->button(), m_nClicks), this);
        m_held &= ~e->button();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (drawView())
            drawView()->MouseMove(make(e, m_held, 0), this);
    }

private:
    Qt::MouseButtons m_held;
    quint16 m_nClicks = 1;
};

// A pointer move as the window system delivers it, with the buttons held;
// QTest's own move of a widget only moves the cursor.
inline void SendMouseMove(QWidget* w, const QPoint& p, Qt::MouseButtons held = Qt::NoButton,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(p), Qt::NoButton, held, modifiers);
    QApplication::sendEvent(w, &e);
}
