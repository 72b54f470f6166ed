#pragma once

#include "designerhostdouble.h"
#include "gesturehost.h"
#include "kernel/view/gvdrawview.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

// The page editor as the kernel sees it: pointer positions go through the
// draw view's mapping (GVDPtoLP, the designer host's scene mapping) before
// the view gets them; a left release ends a running creation with
// EndAction, as the editor's drawing tools do; Escape breaks off the running
// action and Delete deletes the marked shapes.
class DesignerEditor : public GestureHost
{
public:
    explicit DesignerEditor(int w = 400, int h = 300)
        : GestureHost(w, h)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

    // QTest's move of a widget only moves the cursor; this delivers the
    // event as the window system would.
    void moveTo(const QPoint& pos, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(pos), mapToGlobal(pos), Qt::NoButton, Qt::NoButton, mods);
        QApplication::sendEvent(this, &e);
    }

protected:
    MouseEvent makeMapped(const QMouseEvent* e, Qt::MouseButtons buttons, quint16 clicks) const
    {
        MouseEvent event = make(e, buttons, clicks);
        drawView()->GVDPtoLP(&event.aPos, 1);
        return event;
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        m_held |= e->button();
        if (drawView())
            drawView()->MouseButtonDown(makeMapped(e, m_held, 1), this);
        update();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        m_held |= e->button();
        if (drawView())
            drawView()->MouseButtonDown(makeMapped(e, m_held, 2), this);
        update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (drawView()) {
            if (e->button() == Qt::LeftButton && drawView()->IsCreateObj())
                drawView()->EndAction();
            else
                drawView()->MouseButtonUp(makeMapped(e, e->button(), 1), this);
        }
        m_held &= ~e->button();
        update();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (drawView())
            drawView()->MouseMove(makeMapped(e, m_held, 0), this);
        update();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!drawView())
            return;
        if (e->key() == Qt::Key_Escape)
            drawView()->CancelAction();
        else if (e->key() == Qt::Key_Delete)
            drawView()->DeleteMarked();
        update();
    }

private:
    Qt::MouseButtons m_held;
};
