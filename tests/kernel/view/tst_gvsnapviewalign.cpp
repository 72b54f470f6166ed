/*
 * Checks how a drawing view snaps moved rectangles to other shapes and points to a grid, and how
 * it marks a snap point, on a page rebuilt for each test and data row. The table-driven part
 * places partner shapes, asks the view for an offset, then reads back the guide state which that
 * same call leaves in the view. The searches compare centres first, then top-left corners, then
 * bottom-right corners, and a later one counts only when the earlier ones give no offset. Other
 * tests call the single search and the sorting helpers directly, or drag with the mouse and
 * inspect pixels.
 */
#include "designereditor.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/shape/gvdrawshapeset.h"
#include "kernel/view/gvpageview.h"
#include "viewtestkit.h"

#include <QtTest/QtTest>

#include <memory>

// Lets the rectangles and points below serve as QTest data columns that QFETCH can read back.
Q_DECLARE_METATYPE(GVPRect)
Q_DECLARE_METATYPE(GVPPoint)

// Alignment snapping of moved shapes in the designer.
class tst_GVSnapViewAlign : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs init and cleanup round each data row too, so a snap distance, zoom or snap switch
    // changed by one row does not reach the next.
    void init();
    void cleanup();
    void alignOffset_data();
    void alignOffset();
    void tooManyCandidatesGiveNoSnap();
    void snappingOffKeepsGuideState();
    void alignmentOffClearsGuide();
    void singleSearchOutputs();
    void nearestShapeAndSorting();
    void snapPointToGrid_data();
    void snapPointToGrid();
    void dragLandsAligned();
    void snapMarkerSquare_data();
    void snapMarkerSquare();

private:
    // The page is shown at the origin and the default zoom, so widget and page coordinates agree;
    // dragLandsAligned relies on this when it presses on a shape's centre.
    struct Fixture
    {
        Fixture()
        {
            vm.model->SetDesignMode(1);
            page = vm.addPage(1000, 800);
            view = std::make_unique<CGVDrawView>(vm.model.get(), &editor);
            editor.view = view.get();
            pv = view->ShowPage(page, GVPPoint(0, 0));
            view->SetActiveLayer(QStringLiteral("A"));
        }
        // The editor's raw pointer is cleared before the view is deleted, because the widget
        // outlives the view and must not be left pointing at it.
        ~Fixture()
        {
            editor.view = nullptr;
            view.reset();
        }
        // The moved shape: marked, so left out of the partners.
        CGVDrawShape* moving(const GVPRect& r)
        {
            CGVDrawShape* s = ViewModel::fill(page, r, 0x808080);
            view->MarkObj(s, pv);
            return s;
        }
        // Members go in reverse order of declaration, so the model and the editor, both handed to
        // the view's constructor, must stay declared ahead of the view.
        ViewModel vm;
        // Tests write the snap distance D and the zoom here after the view exists, and the view's
        // results follow without a further call.
        DesignerHostDouble host;
        DesignerEditor editor;
        CGVPage* page = nullptr;
        std::unique_ptr<CGVDrawView> view;
        CGVPageView* pv = nullptr;
    };
    std::unique_ptr<Fixture> f;
};

void tst_GVSnapViewAlign::init()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    f = std::make_unique<Fixture>();
}

void tst_GVSnapViewAlign::cleanup()
{
    // The fixture is destroyed while the designer form is still set; the runtime form returns only
    // afterwards.
    f.reset();
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
}

void tst_GVSnapViewAlign::alignOffset_data()
{
    // The moved rectangle is 40 x 40 with its centre at (310, 312) unless a
    // row says otherwise; partners are "x,y,r,b" with an optional suffix
    // "h" hidden, "c" connector.
    QTest::addColumn<GVPRect>("moved");
    QTest::addColumn<QStringList>("partners");
    QTest::addColumn<int>("d");
    QTest::addColumn<GVPPoint>("offset");
    // 0 is a match on both axes, 1 on x alone, 2 on y alone.
    QTest::addColumn<int>("kind"); // -1 no guide
    QTest::addColumn<GVPPoint>("aligned");
    // A vertical guide comes from an x match and a horizontal one from a y match; each column
    // holds the partner's point on that guide.
    QTest::addColumn<GVPPoint>("vertical");
    QTest::addColumn<GVPPoint>("horizontal");

    const GVPRect m(290, 292, 330, 332);
    const GVPPoint none(0, 0);
    // The partner's centre is (320, 320), so the centre (310, 312) needs 10 in x and 8 in y, and
    // one partner supplies both guides.
    QTest::newRow("centre, both axes") << m << QStringList{ "300,300,340,340" } << 20 << GVPPoint(10, 8) << 0
                                       << GVPPoint(320, 320) << GVPPoint(320, 320) << GVPPoint(320, 320);
    QTest::newRow("centre, x only") << m << QStringList{ "300,600,340,640" } << 20 << GVPPoint(10, 0) << 1
                                    << GVPPoint(320, 312) << GVPPoint(320, 620) << none;
    QTest::newRow("centre, y only") << m << QStringList{ "600,300,640,340" } << 20 << GVPPoint(0, 8) << 2
                                    << GVPPoint(310, 320) << none << GVPPoint(620, 320);
    // D itself still counts: 330 - 310 is exactly 20.
    QTest::newRow("centre x at D") << m << QStringList{ "310,600,350,640" } << 20 << GVPPoint(20, 0) << 1
                                   << GVPPoint(330, 312) << GVPPoint(330, 620) << none;
    // The partner is as wide as the moved rectangle, so left edges, centres and right edges are
    // all 21 apart and no later search can step in for the centre one.
    QTest::newRow("centre x just outside D") << m << QStringList{ "311,600,351,640" } << 20 << none << -1 << none
                                             << none << none;
    QTest::newRow("centre y just outside D") << m << QStringList{ "600,313,640,353" } << 20 << none << -1 << none
                                             << none << none;
    // This row and the next share one partner, 30 away in x, so only the host's D decides between
    // a snap and none.
    QTest::newRow("D from host, 30 within 40") << m << QStringList{ "320,600,360,640" } << 40 << GVPPoint(30, 0)
                                               << 1 << GVPPoint(340, 312) << GVPPoint(340, 620) << none;
    QTest::newRow("D from host, 30 outside 20") << m << QStringList{ "320,600,360,640" } << 20 << none << -1
                                                << none << none << none;
    // The centres are 40 apart in x (120 and 160), beyond D, so the centre search fails and the
    // left edges, 100 and 110, give the offset. The aligned point is then the moved top-left
    // corner, not the centre.
    QTest::newRow("top-left x") << GVPRect(100, 100, 140, 140) << QStringList{ "110,400,210,450" } << 20
                                << GVPPoint(10, 0) << 1 << GVPPoint(110, 100) << GVPPoint(110, 400) << none;
    // The partner's centre y is 143, 23 from 120 and so out of reach; the top edges give 93 - 100
    // = -7.
    QTest::newRow("top-left y") << GVPRect(100, 100, 140, 140) << QStringList{ "400,93,500,193" } << 20
                                << GVPPoint(0, -7) << 2 << GVPPoint(100, 93) << none << GVPPoint(400, 93);
    // Centres (120 and 74) and left edges (100 and 0) are too far apart, which leaves the right
    // edges: 148 - 140 = 8.
    QTest::newRow("bottom-right x") << GVPRect(100, 100, 140, 140) << QStringList{ "0,400,148,500" } << 20
                                    << GVPPoint(8, 0) << 1 << GVPPoint(148, 140) << GVPPoint(148, 500) << none;
    QTest::newRow("bottom-right y") << GVPRect(100, 100, 140, 140) << QStringList{ "400,0,500,132" } << 20
                                    << GVPPoint(0, -8) << 2 << GVPPoint(140, 132) << none << GVPPoint(500, 132);
    // A partner within D whose frame stays outside the 20 wide band is no candidate.
    QTest::newRow("outside the band") << GVPRect(100, 100, 140, 140) << QStringList{ "400,0,500,125" } << 20
                                      << none << -1 << none << none << none;
    // Both centres have x 120. That zero offset does not end the search, so the left edges give 90
    // - 100 = -10; the right edges would have given +10, which shows that top-left is tried before
    // bottom-right.
    QTest::newRow("centre already aligned, top-left next")
        << GVPRect(100, 100, 140, 140) << QStringList{ "90,400,150,440" } << 20 << GVPPoint(-10, 0) << 1
        << GVPPoint(90, 100) << GVPPoint(90, 400) << none;
    // Left edge, centre and right edge all match in x with offset 0, and a match that moves
    // nothing shows no guide.
    QTest::newRow("all searches aligned already")
        << GVPRect(100, 100, 140, 140) << QStringList{ "100,400,140,440" } << 20 << none << -1 << none << none
        << none;
    // The second partner's left edge is only 1 away, yet the first partner's centre, 10 away,
    // decides: distances are not compared across searches.
    QTest::newRow("centre wins over a nearer corner")
        << GVPRect(100, 100, 140, 140) << QStringList{ "110,400,150,440", "101,600,200,640" } << 20
        << GVPPoint(10, 0) << 1 << GVPPoint(130, 120) << GVPPoint(130, 420) << none;
    // Partner centres 325 and 316 are 15 and 6 away from 310; the smaller distance wins although
    // that partner was inserted later and lies farther down.
    QTest::newRow("nearest x partner") << m << QStringList{ "305,600,345,640", "296,700,336,740" } << 20
                                       << GVPPoint(6, 0) << 1 << GVPPoint(316, 312) << GVPPoint(316, 720) << none;
    // Centres (210, 260) and (190, 490) are both 10 from x 200. The second lies farther from the
    // moved centre and wins, so the offset is -10 and not +10.
    QTest::newRow("tie: the farther partner") << GVPRect(180, 180, 220, 220)
                                              << QStringList{ "200,250,220,270", "180,480,200,500" } << 20
                                              << GVPPoint(-10, 0) << 1 << GVPPoint(190, 200) << GVPPoint(190, 490)
                                              << none;
    QTest::newRow("hidden partner") << m << QStringList{ "300,300,340,340h" } << 20 << none << -1 << none << none
                                    << none;
    QTest::newRow("connector partner") << m << QStringList{ "300,300,340,340c" } << 20 << none << -1 << none
                                       << none << none;
    // The hidden centre is 10 away and the visible one 12, so the 12 shows that a hidden shape
    // does not even displace a worse partner.
    QTest::newRow("hidden near, visible farther")
        << m << QStringList{ "300,300,340,340h", "302,600,342,640" } << 20 << GVPPoint(12, 0) << 1
        << GVPPoint(322, 312) << GVPPoint(322, 620) << none;
    QTest::newRow("no partner") << m << QStringList{} << 20 << none << -1 << none << none << none;
}

void tst_GVSnapViewAlign::alignOffset()
{
    QFETCH(GVPRect, moved);
    QFETCH(QStringList, partners);
    QFETCH(int, d);
    QFETCH(GVPPoint, offset);
    QFETCH(int, kind);
    QFETCH(GVPPoint, aligned);
    QFETCH(GVPPoint, vertical);
    QFETCH(GVPPoint, horizontal);

    f->host.snapDistance = d;
    // The moved shape sits far away; the drag offers its moved rectangle.
    CGVDrawShape* self = f->moving(GVPRect(900, 700, 940, 740));
    // Each spec is taken by value because the suffix is chopped off before the four numbers are
    // split.
    for (QString spec : partners) {
        const bool hidden = spec.endsWith('h');
        const bool connector = spec.endsWith('c');
        if (hidden || connector)
            spec.chop(1);
        const QStringList v = spec.split(',');
        const GVPRect r(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
        CGVDrawShape* s = nullptr;
        if (connector) {
            s = PVDraw()->MakeNewObject(100, 20, f->page, nullptr);
            s->NbcSetSnapRect(r);
            f->page->InsertObject(s);
            // Confirms that the connector really has the rectangle; otherwise the expected lack of
            // a snap could come from its position and not from its kind.
            QCOMPARE(s->GetSnapRect(), r);
        } else {
            s = ViewModel::fill(f->page, r, 0x0000FF);
        }
        if (hidden)
            s->SetVisible(false);
    }
    // The moved shape's own place would line up with nothing here.
    Q_UNUSED(self);

    // This call must come before the guide getters, since it sets the state they report.
    const GVPPoint got = f->view->GetAlignSnapOffset(moved);
    QCOMPARE(got, offset);
    QCOMPARE(f->view->IsAlignGuideActive(), kind >= 0 ? 1 : 0);
    // Without a guide the rows hold only placeholder points, so nothing further is compared.
    if (kind < 0)
        return;
    QCOMPARE(f->view->GetAlignGuideKind(), kind);
    QCOMPARE(f->view->GetAlignedPoint(), aligned);
    // A match on y alone has no vertical partner, and one on x alone has no horizontal partner;
    // the row's zero point is skipped in those cases.
    if (kind != 2)
        QCOMPARE(f->view->GetAlignVerticalPartner(), vertical);
    if (kind != 1)
        QCOMPARE(f->view->GetAlignHorizontalPartner(), horizontal);
}

// The limit is inclusive: 1 + 199 = 200 candidates still snap. The marked shape is not among them.
void tst_GVSnapViewAlign::tooManyCandidatesGiveNoSnap()
{
    f->moving(GVPRect(900, 700, 940, 740));
    const GVPRect moved(290, 292, 330, 332);
    // A partner in line, and 199 shapes reaching into the horizontal band
    // of every search, whose points are all far from the moved rectangle's.
    ViewModel::fill(f->page, GVPRect(300, 300, 340, 340), 0x0000FF);
    // The bars span y 250 to 500, which covers the moved rectangle's 292 to 332. Their tops are 42
    // away, their centres 63 and their nearest left edge 70, so they raise the count without
    // offering a match.
    for (int i = 0; i < 199; ++i)
        ViewModel::fill(f->page, GVPRect(400 + i * 2, 250, 401 + i * 2, 500), 0x00FF00);
    QCOMPARE(f->view->GetAlignSnapOffset(moved), GVPPoint(10, 8));
    // The 201st candidate takes alignment away altogether.
    ViewModel::fill(f->page, GVPRect(10, 250, 11, 500), 0x00FF00);
    QCOMPARE(f->view->GetAlignSnapOffset(moved), GVPPoint(0, 0));
    QCOMPARE(f->view->IsAlignGuideActive(), 0);
}

// With snapping off the call returns a zero offset but leaves the guide from the previous call
// active, so a zero offset alone does not mean that the guide is gone.
void tst_GVSnapViewAlign::snappingOffKeepsGuideState()
{
    f->moving(GVPRect(900, 700, 940, 740));
    ViewModel::fill(f->page, GVPRect(300, 300, 340, 340), 0x0000FF);
    QCOMPARE(f->view->GetAlignSnapOffset(GVPRect(290, 292, 330, 332)), GVPPoint(10, 8));
    QCOMPARE(f->view->IsAlignGuideActive(), 1);
    f->view->SetSnapEnabled(0);
    QCOMPARE(f->view->GetAlignSnapOffset(GVPRect(290, 292, 330, 332)), GVPPoint(0, 0));
    QCOMPARE(f->view->IsAlignGuideActive(), 1);
}

// Unlike the general snap switch, turning off centre line snapping clears the guide on the next
// call.
void tst_GVSnapViewAlign::alignmentOffClearsGuide()
{
    f->moving(GVPRect(900, 700, 940, 740));
    ViewModel::fill(f->page, GVPRect(300, 300, 340, 340), 0x0000FF);
    QCOMPARE(f->view->GetAlignSnapOffset(GVPRect(290, 292, 330, 332)), GVPPoint(10, 8));
    f->view->SetSnapCentreLines(0);
    QCOMPARE(f->view->GetAlignSnapOffset(GVPRect(290, 292, 330, 332)), GVPPoint(0, 0));
    QCOMPARE(f->view->IsAlignGuideActive(), 0);
}

void tst_GVSnapViewAlign::singleSearchOutputs()
{
    CGVDrawShape* self = f->moving(GVPRect(290, 292, 330, 332));
    CGVDrawShape* partner = ViewModel::fill(f->page, GVPRect(300, 300, 340, 340), 0x0000FF);
    const GVPRect moved(290, 292, 330, 332);
    GVPPoint offset, aligned, vertical, horizontal;
    // Starting at 5, a value the search does not report, shows that both flags are written and not
    // merely left alone.
    int xFound = 5, yFound = 5;
    QList<CGVDrawShape*> moving{ self };
    QCOMPARE(f->view->PickNearestCenterForMove(moving, moved, offset, aligned, vertical, horizontal, xFound, yFound, 0),
             1);
    QCOMPARE(offset, GVPPoint(10, 8));
    QCOMPARE(xFound, 1);
    QCOMPARE(yFound, 1);
    // The marked shape is left out unless asked for; the moving list always.
    f->view->MarkObj(partner, f->pv);
    QCOMPARE(f->view->PickNearestCenterForMove(moving, moved, offset, aligned, vertical, horizontal, xFound, yFound, 0),
             0);
    QCOMPARE(xFound, 0);
    // The last argument, 1, admits marked shapes; the moved shape is marked too but stays out
    // because it is in the list.
    QCOMPARE(f->view->PickNearestCenterForMove(moving, moved, offset, aligned, vertical, horizontal, xFound, yFound, 1),
             1);
    moving << partner;
    QCOMPARE(f->view->PickNearestCenterForMove(moving, moved, offset, aligned, vertical, horizontal, xFound, yFound, 1),
             0);
    // An empty rectangle is taken at its top-left corner.
    f->view->UnmarkAllObj();
    // The point (315, 305) is measured against the partner's centre (320, 320), which gives (5,
    // 15).
    QCOMPARE(f->view->PickNearestCenterForMove({ self }, GVPRect(315, 305, GVP_RECT_EMPTY, GVP_RECT_EMPTY), offset, aligned,
                                               vertical, horizontal, xFound, yFound, 0),
             1);
    QCOMPARE(offset, GVPPoint(5, 15));
}

void tst_GVSnapViewAlign::nearestShapeAndSorting()
{
    CGVDrawShape* a = ViewModel::fill(f->page, GVPRect(0, 0, 20, 20), 0);     // centre (10, 10)
    CGVDrawShape* b = ViewModel::fill(f->page, GVPRect(90, 90, 110, 110), 0); // (100, 100)
    CGVDrawShape* c = ViewModel::fill(f->page, GVPRect(40, 40, 60, 60), 0);   // (50, 50)
    CGVDrawShape* d = ViewModel::fill(f->page, GVPRect(40, 40, 60, 60), 0);   // same as c
    CGVDrawShapeSet set;
    // An empty set yields null.
    QVERIFY(!TakeNearestShape(GVPPoint(0, 0), set));
    set.AddTail(a);
    set.AddTail(b);
    set.AddTail(c);
    set.AddTail(d);
    // Sorted from (100, 100), b is at distance 0, c and d tie at (50, 50) and a is farthest. The
    // tie keeps insertion order.
    SortShapesByDistance(GVPPoint(100, 100), set);
    QCOMPARE(set.GetCount(), 4L);
    QCOMPARE(set.GetAt(0), b);
    QCOMPARE(set.GetAt(1), c); // the first of two equally near
    QCOMPARE(set.GetAt(2), d);
    QCOMPARE(set.GetAt(3), a);
    // Taking a shape also removes it from the set, hence the count of 3 below.
    QCOMPARE(TakeNearestShape(GVPPoint(0, 0), set), a);
    QCOMPARE(set.GetCount(), 3L);
}

void tst_GVSnapViewAlign::snapPointToGrid_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<GVPPoint>("point");
    QTest::addColumn<GVPPoint>("snapped");
    // 23 / 16 is about 1.44 and rounds to 1 step; 7 / 16 rounds to 0.
    QTest::newRow("down") << 16.0 << GVPPoint(23, 7) << GVPPoint(16, 0);
    // Exactly half a step goes up: 24 / 16 = 1.5 gives 2 steps, 32.
    QTest::newRow("half up") << 16.0 << GVPPoint(24, 8) << GVPPoint(32, 16);
    // Negative values go to the nearest line, not towards zero: -16 becomes -20.
    QTest::newRow("negative") << 10.0 << GVPPoint(-14, -16) << GVPPoint(-10, -20);
    // 7 / 2.5 = 2.8 gives 3 steps, 7.5, which is rounded again to the whole coordinate 8.
    QTest::newRow("fractional step") << 2.5 << GVPPoint(7, 4) << GVPPoint(8, 5);
}

void tst_GVSnapViewAlign::snapPointToGrid()
{
    QFETCH(double, step);
    QFETCH(GVPPoint, point);
    QFETCH(GVPPoint, snapped);
    QCOMPARE(SnapPointToGrid(step, step, point), snapped);
}

void tst_GVSnapViewAlign::dragLandsAligned()
{
    f->editor.resize(500, 400);
    f->editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f->editor));
    CGVDrawShape* a = ViewModel::fill(f->page, GVPRect(50, 100, 110, 160), 0xFF0000); // centre (80, 130)
    CGVDrawShape* b = ViewModel::fill(f->page, GVPRect(300, 250, 360, 310), 0x0000FF); // centre (330, 280)
    // Press on b's centre and drag it beside a, its centre 4 below a's line.
    QTest::mousePress(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint(330, 280));
    // The pointer ends 130 left of and 146 above the press, which would put b at (170, 104, 230,
    // 164). The snap takes off the remaining 4.
    f->editor.moveTo(QPoint(280, 200));
    f->editor.moveTo(QPoint(230, 150));
    f->editor.moveTo(QPoint(200, 134));
    // The guide is read before the release, while the drag is still running.
    QCOMPARE(f->view->IsAlignGuideActive(), 1);
    QCOMPARE(f->view->GetAlignGuideKind(), 2);
    QCOMPARE(f->view->GetAlignHorizontalPartner(), GVPPoint(80, 130));
    QCOMPARE(f->view->GetAlignedPoint(), GVPPoint(200, 130));
    QTest::mouseRelease(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint(200, 134));
    QCOMPARE(b->GetSnapRect(), GVPRect(170, 100, 230, 160));
    QCOMPARE(a->GetSnapRect(), GVPRect(50, 100, 110, 160));
    // The whole drag, snap included, is a single undo step.
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1UL);

    // The page shows b level with a.
    const QImage shot = f->editor.shot();
    // Row 103 is blue only after the snap, since the unsnapped top would be 104; likewise row 164
    // would still be blue without it.
    QCOMPARE(ViewHost::at(shot, 185, 103), QRgb(0x0000FF));
    QCOMPARE(ViewHost::at(shot, 185, 157), QRgb(0x0000FF));
    QVERIFY(ViewHost::at(shot, 185, 164) != QRgb(0x0000FF));
    QVERIFY(ViewHost::at(shot, 185, 96) != QRgb(0x0000FF));

}

void tst_GVSnapViewAlign::snapMarkerSquare_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("d");
    QTest::newRow("zoom 1, D 20") << 1.0 << 20;
    QTest::newRow("zoom 2, D 10") << 2.0 << 10;
}

void tst_GVSnapViewAlign::snapMarkerSquare()
{
    QFETCH(double, zoom);
    QFETCH(int, d);
    f->host.zoom = zoom;
    f->host.snapDistance = d;
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CDC dc;
        QVERIFY(dc.begin(&image));
        dc.setPen(QPen(QColor(255, 0, 0), 1));
        GVBasePainter painter;
        painter.SetDC(&dc);
        // Set to a known value so that the check after the drawing shows the marker leaves the
        // raster operation as it found it.
        painter.SetRasterOp(ROP_OVERPAINT);
        f->view->DrawSnapMarker(painter, GVPPoint(80, 60));
        QCOMPARE(painter.GetRasterOp(), ROP_OVERPAINT);
        dc.end();
    }
    // The centre scales with the zoom but the half side does not: it is 2 * D pixels. Zoom 1 with
    // D 20 gives 40 about (80, 60); zoom 2 with D 10 gives 20 about (160, 120).
    const int cx = int(80 * zoom), cy = int(60 * zoom), h = 2 * d;
    // The square's four sides about the mapped point, nothing inside.
    QCOMPARE(image.pixel(cx - h, cy) & 0xFFFFFF, 0xFF0000u);
    // The mask drops the alpha byte, which an RGB32 image reports as 0xFF.
    QCOMPARE(image.pixel(cx + h, cy) & 0xFFFFFF, 0xFF0000u);
    QCOMPARE(image.pixel(cx, cy - h) & 0xFFFFFF, 0xFF0000u);
    QCOMPARE(image.pixel(cx, cy + h) & 0xFFFFFF, 0xFF0000u);
    QCOMPARE(image.pixel(cx, cy) & 0xFFFFFF, 0xFFFFFFu);
    QCOMPARE(image.pixel(cx - h - 2, cy) & 0xFFFFFF, 0xFFFFFFu);

    // Nothing with snapping off.
    image.fill(Qt::white);
    f->view->SetSnapEnabled(0);
    {
        CDC dc;
        dc.begin(&image);
        dc.setPen(QPen(QColor(255, 0, 0), 1));
        GVBasePainter painter;
        painter.SetDC(&dc);
        f->view->DrawSnapMarker(painter, GVPPoint(80, 60));
        dc.end();
    }
    QCOMPARE(image.pixel(cx - h, cy) & 0xFFFFFF, 0xFFFFFFu);
}

QTEST_MAIN(tst_GVSnapViewAlign)
#include "tst_gvsnapviewalign.moc"
