/*
 * The constructor shows the main window, waits for its page view to settle, then empties the page
 * and fixes size, scale and scroll position, so that scene points named by a test lie at known
 * places in the viewport. The mouse helpers map those points through at() and send events to the
 * viewport, with press, moveTo and release sharing the held button. Other helpers add and mark
 * shapes or read back the page's record, undo title and picture.
 */
#pragma once

// The designer's main window with one page window in front, its view at
// 100 % with the page's top-left corner in sight, the page empty and
// 1000 x 800: the page editor as the page tests drive it.

#include "projectfixture.h"

#include "Panelwright/app/mainwindow.h"
#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "kernel/items/gvundoaction.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtTest/QtTest>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

namespace {

// The page window, its view at 100 % with the page's top-left corner in
// sight, the page empty and 1000 x 800.
struct PageWindow
{
    explicit PageWindow(ProjectFixture &fx)
        : fx(fx)
    {
        w.setWindowState(Qt::WindowNoState);
        w.resize(1600, 1000);
        w.show();
        w.activateWindow();
        QTest::qWaitForWindowActive(&w);
        // The area may hold windows with none active yet; the last one is activated because child
        // is taken from the active window next.
        if (!w.MdiArea()->activeSubWindow() && !w.MdiArea()->subWindowList().isEmpty())
            w.MdiArea()->setActiveSubWindow(w.MdiArea()->subWindowList().last());
        child = w.activeMdiChild();
        child->showMaximized();
        view = child->GetView();
        QTest::qWaitForWindowExposed(view);
        // Waiting for the scale to drop below 1 puts that change before the SetScale(1) further
        // down, which it would otherwise override. On a timeout the macro records a failure and
        // leaves the constructor.
        QTRY_VERIFY(view->GetScale() < 1);
        page = view->GetPage();
        model = view->GetModel();
        kernel = view->GetDrawView();
        // RemoveObject hands the shape back for deletion; index 0 is valid as long as the count is
        // not zero.
        while (page->count())
            delete page->RemoveObject(0);
        page->SetSize(GVPSize(1000, 800));
        // The scene has a size of its own, set to match the page before the scene rectangle is
        // updated.
        view->GetScene()->SetSize(GVPSize(1000, 800));
        view->UpdateSceneRect();
        view->SetScale(1);
        view->centerOn(QPointF(350, 250));
        QCoreApplication::processEvents();
        // Comes last so that nothing from the setup can be undone and undoTitle() starts out
        // empty.
        model->ClearUndoBuffer();
    }
    ~PageWindow()
    {
        // Runs while w still exists, since members are destroyed after this body; closing then
        // finds no changes to ask about.
        for (QMdiSubWindow *window : w.MdiArea()->subWindowList()) {
            if (auto *c = qobject_cast<MdiChild *>(window))
                c->GetView()->GetModel()->SetChanged(0);
        }
    }
    QWidget *port() const { return view->viewport(); }
    QPoint at(int x, int y) const { return view->mapFromScene(QPointF(x, y)); }
    void press(int x, int y, Qt::KeyboardModifiers m = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton)
    {
        held = b;
        QTest::mousePress(port(), b, m, at(x, y));
    }
    void moveTo(int x, int y, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        const QPoint p = at(x, y);
        // A move event names no button of its own; the held one goes into the buttons state, which
        // is how a drag differs from a hover.
        QMouseEvent e(QEvent::MouseMove, QPointF(p), port()->mapToGlobal(p), Qt::NoButton, held, m);
        QApplication::sendEvent(port(), &e);
    }
    void release(int x, int y, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::mouseRelease(port(), held, m, at(x, y));
        held = Qt::NoButton;
    }
    void click(int x, int y, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        press(x, y, m);
        release(x, y, m);
    }
    // Pressed at the first point, moved in steps through the second and
    // released there.
    void drag(QPoint a, QPoint b, Qt::KeyboardModifiers atPress = Qt::NoModifier,
              Qt::KeyboardModifiers atRelease = Qt::NoModifier)
    {
        press(a.x(), a.y(), atPress);
        // Multiplying before dividing keeps rounding from adding up: from 100 to 150 the steps are
        // 108, 116, 125, 133, 141 and 150, so the last lands on b.
        for (int i = 1; i <= 6; ++i)
            moveTo(a.x() + (b.x() - a.x()) * i / 6, a.y() + (b.y() - a.y()) * i / 6, atPress);
        release(b.x(), b.y(), atRelease);
    }
    void doubleClick(int x, int y)
    {
        QTest::mouseDClick(port(), Qt::LeftButton, Qt::NoModifier, at(x, y));
    }
    CGVDrawShape *add(quint16 type, const GVPRect &r)
    {
        CGVDrawShape *shape = PVDraw()->MakeNewObject(100, type, page, model);
        shape->NbcSetLogicRect(r);
        shape->SetModel(model);
        // From here the page holds the shape; position 0xFFFF puts it on top.
        page->InsertObject(shape, 0xFFFF);
        view->Redraw();
        return shape;
    }
    void mark(CGVDrawShape *shape) { kernel->MarkObj(shape, kernel->GetPageViewPvNum(0)); }
    QByteArray bytes() const
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QDataStream stream(&buffer);
        page->WriteData(stream);
        return buffer.data();
    }
    QString undoTitle() const
    {
        return model->GetUndoActionCount() ? model->GetUndoAction(0)->GetComment() : QString();
    }
    QImage grab() const
    {
        // Pending events are handled first so that the picture includes paints still waiting.
        QCoreApplication::processEvents();
        return port()->grab().toImage();
    }

    ProjectFixture &fx;
    MainWindow w;
    // This pointer and the four after it are set once in the constructor and do not follow a later
    // change of the active page window.
    MdiChild *child = nullptr;
    TView *view = nullptr;
    CGVPage *page = nullptr;
    CGVDataModel *model = nullptr;
    CGVDrawView *kernel = nullptr;
    // NoButton outside a press and release pair, which makes moveTo a plain hover.
    Qt::MouseButton held = Qt::NoButton;
};

} // namespace
