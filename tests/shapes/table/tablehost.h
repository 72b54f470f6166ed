#pragma once

#include "kernel/view/gvdrawview.h"
#include "shapes/table/gvxnewtableshape.h"
#include "tests/kernel/view/viewhost.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

// A page widget that hands pointer and key input to one table as the page
// editor does: a press hits the grid, a drag grows the selection, a double
// click opens the cell editor and the keys run the table's key commands.
class TableHost : public ViewHost
{
public:
    explicit TableHost(int w = 400, int h = 260) : ViewHost(w, h) { setFocusPolicy(Qt::StrongFocus); }

    GVXNewTableShape* table = nullptr;

    // The page editor's key map: Home 1, Left 4, Up 5, Right 6, Down 7,
    // End 8, Escape 13, Tab 18; Shift extends instead of moving.
    static int Action(int key)
    {
        switch (key) {
        case Qt::Key_Home:
            return 1;
        case Qt::Key_Left:
            return 4;
        case Qt::Key_Up:
            return 5;
        case Qt::Key_Right:
            return 6;
        case Qt::Key_Down:
            return 7;
        case Qt::Key_End:
            return 8;
        case Qt::Key_Escape:
            return 13;
        case Qt::Key_Tab:
            return 18;
        default:
            return 0;
        }
    }

protected:
    static GVPPoint at(const QMouseEvent* e) { return GVPPoint(e->pos().x(), e->pos().y()); }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (!table || e->button() != Qt::LeftButton)
            return;
        table->ResetAllSelection();
        table->HitTestGrid(at(e));
        update();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!table || !(e->buttons() & Qt::LeftButton))
            return;
        int column = 0, row = 0;
        const int kind = table->CheckTableHit(at(e), column, row, 0);
        if (kind == 1 || kind == 2) {
            table->UpdateSelection(GVPCellPos(column, row));
            update();
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (table && e->button() == Qt::LeftButton)
            table->DoHitEditLabel(at(e), this);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        const int action = Action(e->key());
        if (!table || !action) {
            ViewHost::keyPressEvent(e);
            return;
        }
        table->executeAction(action, e->modifiers() & Qt::ShiftModifier ? 1 : 0);
        update();
    }
    bool focusNextPrevChild(bool) override { return false; }
};
