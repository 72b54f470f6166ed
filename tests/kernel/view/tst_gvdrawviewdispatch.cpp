/*
 * Feeds pointer positions, button codes and plain calls to CGVDrawView and checks what it decides.
 * Most tests share a Fixture, rebuilt by init, with two rectangles on a page shown in design mode;
 * the data rows carry a Setup that brings the view into the state a row needs. The runtime tests
 * use a RuntimeHost instead, whose mouse handler hit-tests the page, sets the current shape and
 * passes the press to it. PressShape logs what arrives, so the path from a click to a shape can be
 * followed to its end.
 */
#include "editviewkit.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "viewpagekit.h"

#include <QtTest/QtTest>

#include <functional>
#include <memory>

// Picking, the meaning of pointer events, the status texts, the mode-aware
// commands, print paging and the runtime road of the draw view.
class tst_GVDrawViewDispatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pickAnything_data();
    void pickAnything();
    void eventKindAbove21IsNotHandled();
    void dispatchOffBitIsNeverSetByTheViews();
    void keyInputIsNotUsed();
    void statusText_data();
    void statusText();
    void unmarkAllInGlueModeUnmarksOnlyGluePoints();
    void totalPrintPages_data();
    void totalPrintPages();
    void printPosition_data();
    void printPosition();
    void printPageBlank();
    void pageNamesLeaveTheListAlone();
    void runtimePressReachesTheHitShape();
    void runtimeHitTestSkipsHiddenAndUnmarkable();
    void setAttributesThroughTheDrawView();

public:
    // Public because the Setup alias names it from outside the class. With a at 20 to 80 and b at
    // 120 to 180 across, both 20 to 60 down, the points used in the rows are easy to read: (50,
    // 40) is in a, (150, 40) in b, and (300, 200) is empty paper.
    struct Fixture : ViewPageFixture<>
    {
        Fixture()
        {
            a = new CGVRectShape(3, GVPRect(20, 20, 80, 60));
            b = new CGVRectShape(3, GVPRect(120, 20, 180, 60));
            page->InsertObject(a);
            page->InsertObject(b);
            // PickAnything is called directly and takes no window argument, so the window is set
            // once here.
            view->SetActualWin(view->GetWinPainter());
        }
        CGVRectShape* a = nullptr;
        CGVRectShape* b = nullptr;
    };

private:
    std::unique_ptr<Fixture> f;
};

using Setup = std::function<void(tst_GVDrawViewDispatch::Fixture&)>;
// Has to stand before the first addColumn<Setup>, which needs the type known to the meta-type
// system.
Q_DECLARE_METATYPE(Setup)

void tst_GVDrawViewDispatch::init()
{
    f = std::make_unique<Fixture>();
}

void tst_GVDrawViewDispatch::cleanup()
{
    f.reset();
}

void tst_GVDrawViewDispatch::pickAnything_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("entry"); // 1 press, 2 move, 3 release
    // Buttons and modifier keys share one number. Going by the rows, 0x0001 is the left button,
    // 0x0004 the right, 0x1000 shift and 0x2000 control; 0x7001 is the left button with shift,
    // control and alt.
    QTest::addColumn<int>("code");
    QTest::addColumn<QPoint>("at");
    // In these rows 0 is empty paper, 11 a handle, 18 a marked shape and 19 an unmarked one.
    QTest::addColumn<int>("hit");
    // In these rows 0 is no event, 2 a move, 4 a step back, 8 marking, 11 the start of a band, 16
    // a drag, 17 creation and 21 the release of a band.
    QTest::addColumn<int>("event");
    QTest::addColumn<bool>("addMark");
    QTest::addColumn<bool>("unmark");

    using F = Fixture;
    const Setup markA = [](F& x) { x.view->MarkObj(x.a, x.pv); };
    const Setup none = [](F&) {};
    // Leaves a band running from empty paper, for the rows that need an action in progress.
    const Setup band = [](F& x) { x.view->BegMark(GVPPoint(300, 200), 0, 0); };
    const Setup create = [](F& x) {
        x.view->SetEditMode(GVPEDITMODE_CREATE);
        x.view->SetCurrentObj(3);
    };
    QTest::newRow("press on a marked shape drags it") << markA << 1 << 0x0001 << QPoint(50, 40) << 18 << 16 << false << false;
    // Same point and same hit as the row before; shift alone turns the drag, 16, into marking, 8.
    QTest::newRow("shift-press on a marked shape marks") << markA << 1 << 0x1001 << QPoint(50, 40) << 18 << 8 << true << false;
    QTest::newRow("press on an unmarked shape marks") << markA << 1 << 0x0001 << QPoint(150, 40) << 19 << 8 << false << false;
    // The shape is still reported as hit 19, but control makes the press start a band over it.
    QTest::newRow("control on a shape begins a band") << markA << 1 << 0x2001 << QPoint(150, 40) << 19 << 11 << false << false;
    // Shift by itself sets bAddMark. bUnmark is expected in this row alone, the one whose code
    // includes alt.
    QTest::newRow("control-alt-shift band") << none << 1 << 0x7001 << QPoint(150, 40) << 19 << 11 << true << true;
    QTest::newRow("press on empty paper begins a band") << none << 1 << 0x0001 << QPoint(300, 200) << 0 << 11 << false << false;
    QTest::newRow("shift on empty paper adds") << none << 1 << 0x1001 << QPoint(300, 200) << 0 << 11 << true << false;
    QTest::newRow("right press without an action") << none << 1 << 0x0004 << QPoint(150, 40) << 19 << 0 << false << false;
    QTest::newRow("move without an action") << none << 2 << 0x0000 << QPoint(150, 40) << 19 << 0 << false << false;
    // The release is at the band's own starting point, so no distance was covered, and the event
    // is still 21.
    QTest::newRow("band released before the minimum move") << band << 3 << 0x0001 << QPoint(300, 200) << 0 << 21 << false << false;
    QTest::newRow("band released with shift adds") << band << 3 << 0x1001 << QPoint(300, 200) << 0 << 21 << true << false;
    QTest::newRow("move while the band runs") << band << 2 << 0x0001 << QPoint(310, 210) << 0 << 2 << false << false;
    // The code holds both buttons, 0x0001 and 0x0004: the left one is kept down while the right
    // one is pressed. The press steps back, and the release in the next row means nothing.
    QTest::newRow("right press while an action runs steps back") << band << 1 << 0x0005 << QPoint(310, 210) << 0 << 4 << false << false;
    QTest::newRow("right release while an action runs") << band << 3 << 0x0004 << QPoint(310, 210) << 0 << 0 << false << false;
    // Create mode overrides what lies below: the hit stays 19, but the event is creation and not
    // marking.
    QTest::newRow("a shape in create mode creates") << create << 1 << 0x0001 << QPoint(150, 40) << 19 << 17 << false << false;
    QTest::newRow("empty paper in create mode creates") << create << 1 << 0x0001 << QPoint(300, 200) << 0 << 17 << false << false;
    // (80, 60) is the bottom right corner of a, where handle and shape coincide. The handle wins
    // with 11 over 18, and the event is a drag either way.
    QTest::newRow("handle of a marked shape") << markA << 1 << 0x0001 << QPoint(80, 60) << 11 << 16 << false << false;
}

void tst_GVDrawViewDispatch::pickAnything()
{
    QFETCH(Setup, setup);
    QFETCH(int, entry);
    QFETCH(int, code);
    QFETCH(QPoint, at);
    QFETCH(int, hit);
    QFETCH(int, event);
    QFETCH(bool, addMark);
    QFETCH(bool, unmark);
    setup(*f);
    MouseEvent e;
    e.aPos = GVPPoint(at.x(), at.y());
    e.nCode = quint16(code);
    // A move counts no clicks; presses and releases are given one.
    e.nClicks = entry == 2 ? 0 : 1;
    CGVDrawViewEvent record;
    QCOMPARE(int(f->view->PickAnything(e, quint16(entry), record)), hit);
    QCOMPARE(record.eHit, hit);
    QCOMPARE(record.eEvent, event);
    QCOMPARE(bool(record.bAddMark), addMark);
    QCOMPARE(bool(record.bUnmark), unmark);
    QCOMPARE(bool(record.bMouseDown), entry == 1);
    QCOMPARE(bool(record.bMouseUp), entry == 3);
    // Capture is asked for when a press includes the left button and leads to an event. A right
    // press with code 0x0004 does not ask for it.
    QCOMPARE(bool(record.bCaptureMouse), entry == 1 && (code & 1) && event != 0);
    // Window and page positions are the same numbers in this fixture, so the point comes back
    // unchanged.
    QCOMPARE(record.aLogicPos, GVPPoint(at.x(), at.y()));
    QVERIFY(record.eHit != 17);
}

void tst_GVDrawViewDispatch::eventKindAbove21IsNotHandled()
{
    CGVDrawViewEvent record;
    record.bMouseDown = 1;
    record.nMouseCode = 1;
    // 22 is the first value above the range. The record is otherwise a valid left press, so the
    // refusal is due to the kind; 0, no event, is refused as well.
    record.eEvent = 22;
    QVERIFY(!f->view->DoMouseEvent(record));
    record.eEvent = 0;
    QVERIFY(!f->view->DoMouseEvent(record));
}

void tst_GVDrawViewDispatch::dispatchOffBitIsNeverSetByTheViews()
{
    QCOMPARE(f->view->GetOptions(), 0u);
    f->host.show();
    // One plain click, one shift-click and a delete stand for ordinary use, after which the
    // options must still be 0.
    QTest::mouseClick(&f->host, Qt::LeftButton, Qt::NoModifier, QPoint(50, 40));
    QTest::mouseClick(&f->host, Qt::LeftButton, Qt::ShiftModifier, QPoint(150, 40));
    f->view->DeleteMarked();
    QCOMPARE(f->view->GetOptions(), 0u);
    // With the bit set by hand the entries pick nothing.
    f->view->SetOptions(1);
    MouseEvent e;
    e.aPos = GVPPoint(300, 200);
    e.nCode = 1;
    e.nClicks = 1;
    // A left press on this empty spot would normally begin a band, so the absence of an action
    // shows that the bit stopped it.
    QVERIFY(!f->view->MouseButtonDown(e, &f->host));
    QVERIFY(!f->view->IsAction());
}

void tst_GVDrawViewDispatch::keyInputIsNotUsed()
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    f->view->MarkObj(f->a, f->pv);
    // Delete with a marked shape is the key most likely to have an effect, yet the call answers
    // false and both shapes stay.
    QVERIFY(!f->view->KeyInput(&key, &f->host));
    QCOMPARE(f->page->count(), 2ul);
}

void tst_GVDrawViewDispatch::statusText_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("text");

    using F = Fixture;
    QTest::newRow("idle") << Setup([](F&) {}) << QString();
    QTest::newRow("marking shapes, nothing marked yet")
        << Setup([](F& x) { x.view->BegMark(GVPPoint(300, 200), 0, 0); }) << "mark objs";
    QTest::newRow("marking shapes with marks")
        << Setup([](F& x) {
               // A mark made beforehand does not change the text while a band is running.
               x.view->MarkObj(x.a, x.pv);
               x.view->BegMark(GVPPoint(300, 200), 1, 0);
           })
        << "mark objs";
    QTest::newRow("a path with marked points")
        << Setup([](F& x) {
               YPLXPolygon poly;
               poly.Insert(0, GVPPoint(200, 200), XPOLY_NORMAL);
               poly.Insert(1, GVPPoint(260, 200), XPOLY_NORMAL);
               poly.Insert(2, GVPPoint(260, 260), XPOLY_NORMAL);
               YPLXPolyPolygon outline;
               outline.Insert(poly);
               auto* path = new CGVPathShape(9, outline);
               x.page->InsertObject(path);
               x.view->MarkObj(path, x.pv);
               // The path has to be on the page and marked before its points can be.
               x.view->MarkPoints(nullptr, 0);
           })
        << "point edit";
    QTest::newRow("glue points marked in glue mode")
        << Setup([](F& x) {
               CGVPortShape port;
               x.a->ForceGluePointList()->Insert(port);
               x.view->MarkObj(x.a, x.pv);
               // The shape is marked first, then the mode changes, and the glue point is marked
               // last; the text follows from the marked point together with the mode.
               x.view->SetEditMode(GVPEDITMODE_GLUEPOINTEDIT);
               x.view->MarkGluePoints(nullptr, 0);
           })
        << "glue edit";
}

void tst_GVDrawViewDispatch::statusText()
{
    QFETCH(Setup, setup);
    QFETCH(QString, text);
    setup(*f);
    QCOMPARE(f->view->GetStatusText(), text);
}

void tst_GVDrawViewDispatch::unmarkAllInGlueModeUnmarksOnlyGluePoints()
{
    CGVPortShape port;
    f->a->ForceGluePointList()->Insert(port);
    f->view->MarkObj(f->a, f->pv);
    f->view->SetEditMode(GVPEDITMODE_GLUEPOINTEDIT);
    f->view->MarkGluePoints(nullptr, 0);
    QVERIFY(f->view->HasMarkedGluePoints());
    // The first call takes away the glue point marks and keeps the shape marked. With none left,
    // the second call unmarks the shape itself.
    f->view->UnmarkAll();
    QVERIFY(!f->view->HasMarkedGluePoints());
    QCOMPARE(f->view->GetMarkedObjCount(), 1u);
    f->view->UnmarkAll();
    QCOMPARE(f->view->GetMarkedObjCount(), 0u);
}

void tst_GVDrawViewDispatch::totalPrintPages_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QSize>("paper");
    QTest::addColumn<int>("total");
    // Columns times rows, both rounded up: 1000 / 300 gives 4 and 800 / 300 gives 3, so 12 sheets.
    // An exact fit adds no extra sheet, as 600 / 300 by 300 / 300 gives 2.
    QTest::newRow("1000 x 800 on 300 x 300") << QSize(1000, 800) << QSize(300, 300) << 12;
    QTest::newRow("exact fit") << QSize(600, 300) << QSize(300, 300) << 2;
    // A paper side of 0 or less gives 0 sheets, so it is never used as a divisor.
    QTest::newRow("paper height 0") << QSize(1000, 800) << QSize(300, 0) << 0;
    QTest::newRow("paper width 0") << QSize(1000, 800) << QSize(0, 300) << 0;
    QTest::newRow("negative paper height") << QSize(1000, 800) << QSize(300, -5) << 0;
    QTest::newRow("page smaller than a sheet") << QSize(10, 10) << QSize(300, 300) << 1;
}

void tst_GVDrawViewDispatch::totalPrintPages()
{
    QFETCH(QSize, page);
    QFETCH(QSize, paper);
    QFETCH(int, total);
    QCOMPARE(f->view->GetTotalPrintPages(GVPSize(page.width(), page.height()), GVPSize(paper.width(), paper.height())),
             total);
}

void tst_GVDrawViewDispatch::printPosition_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QRect>("sheet"); // left, top, right, bottom as x, y, w, h fields
    QTest::newRow("first") << 1 << QRect(0, 0, 300, 300);
    // Sheets count from 1, row by row, four to a row here. Number 4 is column 3 of row 0, so it
    // starts at 900 and ends at 1200, not cut off at the page width of 1000.
    QTest::newRow("fourth ends the first row") << 4 << QRect(900, 0, 1200, 300);
    QTest::newRow("fifth starts the second row") << 5 << QRect(0, 300, 300, 600);
    // 12 - 1 = 11 is row 2, column 3, which gives left 900 and top 600.
    QTest::newRow("twelfth") << 12 << QRect(900, 600, 1200, 900);
    // Numbers below 1 give an empty rectangle.
    QTest::newRow("number 0") << 0 << QRect(0, 0, 0, 0);
    QTest::newRow("negative number") << -3 << QRect(0, 0, 0, 0);
}

void tst_GVDrawViewDispatch::printPosition()
{
    QFETCH(int, number);
    QFETCH(QRect, sheet);
    const GVPRect r = f->view->GetCurrentPrintPosition(GVPSize(1000, 800), GVPSize(300, 300), number);
    QCOMPARE(r, GVPRect(sheet.x(), sheet.y(), sheet.width(), sheet.height()));
}

void tst_GVDrawViewDispatch::printPageBlank()
{
    const GVPSize page(1000, 800);
    const GVPSize paper(300, 300);
    // Both shapes lie within 0 to 300 each way, which is sheet 1. Sheet 2 begins at x 300 and
    // sheet 5 at y 300, so those two are blank.
    QVERIFY(!f->view->IsPrintPageBlank(page, paper, 1));
    QVERIFY(f->view->IsPrintPageBlank(page, paper, 2));
    QVERIFY(f->view->IsPrintPageBlank(page, paper, 5));
    CGVDrawView bare(f->vm.model.get());
    // This view shows no page, so even sheet 1 is blank although the model holds shapes there.
    QVERIFY(bare.IsPrintPageBlank(page, paper, 1));
}

void tst_GVDrawViewDispatch::pageNamesLeaveTheListAlone()
{
    f->page->SetName(QStringLiteral("P"));
    QStringList names{QStringLiteral("kept")};
    f->view->GetPageNames(names);
    // The entry already in the list stays and the page's name is not added.
    QCOMPARE(names, QStringList{QStringLiteral("kept")});
}

namespace {

// Logs the presses that reach it.
class PressShape : public CGVRectShape
{
public:
    explicit PressShape(const GVPRect& r)
        : CGVRectShape(3, r)
    {
    }
    // The base handler is not called, so a press does nothing here but get logged.
    void OnLButtonDown(unsigned, CPoint p) override { presses << QPoint(p.x, p.y); }
    QList<QPoint> presses;
};

// A runtime page widget as the runtime builds it: no design mode, the
// widget point taken as a logical point, the hit shape made current and
// handed the press.
class RuntimeHost : public ViewHost
{
public:
    RuntimeHost()
        : ViewHost(400, 300)
        , model(new CGVDataModel)
    {
        model->SetDesignMode(0);
        page = model->AllocPage(0);
        page->SetSize(GVPSize(400, 300));
        model->InsertPage(page);
        drawView = std::make_unique<CGVDrawView>(model.get(), this);
        // The base class keeps a borrowed pointer to the view that drawView owns.
        view = drawView.get();
        drawView->ShowPage(page, GVPPoint(0, 0));
        drawView->SetCurrentObj(0, 100);
    }
    ~RuntimeHost() override
    {
        // The borrowed pointer is cleared before the view is destroyed, and the view goes while
        // the model and this widget, which it was built from, still exist.
        view = nullptr;
        drawView.reset();
    }
    std::unique_ptr<CGVDataModel> model;
    CGVPage* page = nullptr;
    std::unique_ptr<CGVDrawView> drawView;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (drawView->IsDesignMode())
            return;
        CGVDrawShape* shape = drawView->HitTest(GVPPoint(e->pos().x(), e->pos().y()));
        // Called for a miss too: a null shape clears the current one.
        drawView->SetCurrentShape(shape);
        if (shape)
            shape->OnLButtonDown(1, CPoint(e->pos().x(), e->pos().y()));
    }
};

} // namespace

void tst_GVDrawViewDispatch::runtimePressReachesTheHitShape()
{
    RuntimeHost host;
    auto* lower = new PressShape(GVPRect(10, 10, 200, 200));
    auto* upper = new PressShape(GVPRect(100, 100, 300, 250));
    host.page->InsertObject(lower);
    host.page->InsertObject(upper);
    // This is the pointer the view gives after the SetCurrentObj(0, 100) in the host's
    // constructor.
    QCOMPARE(host.drawView->GetCreatePointer(), quint16(5));
    host.show();
    // (150, 150) lies in both shapes and goes to the upper one; (50, 50) lies in the lower one
    // alone. (380, 280) further down is outside both.
    QTest::mouseClick(&host, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
    QTest::mouseClick(&host, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QCOMPARE(upper->presses, QList<QPoint>{QPoint(150, 150)});
    QCOMPARE(lower->presses, QList<QPoint>{QPoint(50, 50)});
    QCOMPARE(host.drawView->GetCurrentShape(), lower);
    QTest::mouseClick(&host, Qt::LeftButton, Qt::NoModifier, QPoint(380, 280));
    QVERIFY(!host.drawView->GetCurrentShape());

    // The view's own road: empty paper clears, design mode leaves it alone.
    host.drawView->OnLButtonDown(1, CPoint(150, 150));
    QCOMPARE(host.drawView->GetCurrentShape(), upper);
    host.drawView->OnLButtonDown(1, CPoint(380, 280));
    QVERIFY(!host.drawView->GetCurrentShape());
    host.drawView->SetCurrentShape(lower);
    host.model->SetDesignMode(1);
    // The same press on empty paper cleared the current shape a moment ago; in design mode lower
    // has to stay current.
    host.drawView->OnLButtonDown(1, CPoint(380, 280));
    QCOMPARE(host.drawView->GetCurrentShape(), lower);
    // One press came through the widget and one through the view's own handler, which therefore
    // passes it on to the shape as well.
    QCOMPARE(upper->presses.size(), 2);
}

void tst_GVDrawViewDispatch::runtimeHitTestSkipsHiddenAndUnmarkable()
{
    RuntimeHost host;
    // All three cover the same area, so the two on top have to be passed over before the bottom
    // one can answer.
    auto* bottom = new PressShape(GVPRect(10, 10, 200, 200));
    auto* hidden = new PressShape(GVPRect(10, 10, 200, 200));
    auto* unmarkable = new PressShape(GVPRect(10, 10, 200, 200));
    host.page->InsertObject(bottom);
    host.page->InsertObject(hidden);
    host.page->InsertObject(unmarkable);
    hidden->PutPropBoolValue(1309, 0);
    unmarkable->m_bNotMarkable = 1;
    QCOMPARE(host.drawView->HitTest(GVPPoint(50, 50)), bottom);
    CGVDrawView noPages(host.model.get());
    QVERIFY(!noPages.HitTest(GVPPoint(50, 50)));
}

// The attribute dialogs reach the marks and the defaults through the most
// derived view.
void tst_GVDrawViewDispatch::setAttributesThroughTheDrawView()
{
    GVPXItemSet set(*f->vm.model->GetItemPool(), quint16(1000), quint16(1294));
    set.Put(XLineStyleItem(YPLXLineStyle(2)));
    // The cast is unchecked and holds because item 1000 is the line style, the first in the range
    // the sets are created with.
    const auto lineOf = [](const GVPXItemSet& items) {
        return int(static_cast<const XLineStyleItem&>(items.Get(1000)).GetValue());
    };
    // With nothing marked the set goes to the view's defaults, and changing those leaves no undo
    // action.
    QVERIFY(f->view->SetAttributes(set, 0));
    QCOMPARE(lineOf(*f->view->GetDefaultAttr()), 2);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0ul);

    f->view->MarkObj(f->a, f->pv);
    set.Put(XLineStyleItem(YPLXLineStyle(0)));
    const QByteArray before = PageBytes(f->page);
    QVERIFY(f->view->SetAttributes(set, 0));
    QCOMPARE(lineOf(f->a->GetItemSet()), 0);
    // b is not marked and keeps style 1; it takes neither the new 0 nor the default of 2 set
    // above.
    QCOMPARE(lineOf(f->b->GetItemSet()), 1);
    GVPXItemSet got(*f->vm.model->GetItemPool(), quint16(1000), quint16(1294));
    QVERIFY(f->view->GetAttributes(got, 0));
    // With a marked, the values read back are the shape's, 0, and not the default of 2.
    QCOMPARE(lineOf(got), 0);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1ul);
    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
}

QTEST_MAIN(tst_GVDrawViewDispatch)
#include "tst_gvdrawviewdispatch.moc"
