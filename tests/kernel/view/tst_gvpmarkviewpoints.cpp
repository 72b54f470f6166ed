/*
 * Checks the marks on single path points and on glue points of marked shapes: setting and clearing
 * them one by one, by rectangle or by rubber band, and dropping those whose point has gone. Every
 * test starts with a five-point polygon that init() has already marked, because point handles
 * exist only for marked shapes. Tests pick a point through pointHdl(), act on the view and read
 * the ids back with markedIds(). The glue-point tests add a second shape with ports and switch the
 * view to glue-point editing.
 */
#include "markviewkit.h"

#include <QtTest/QtTest>

// Marked path points and glue points of the marked shapes.
class tst_GVPMarkViewPoints : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void markPoint_data();
    void markPoint();
    void markPointAddsPlusHandles();
    void markPoints_data();
    void markPoints();
    void staleIdsDropped();
    void noMarkablePointsWithTwoMarks();
    void pointsRect();
    void rubberBandOfPoints();
    void gluePointsOnlyInGlueEditMode();
    void markGluePoints_data();
    void markGluePoints();
    void pickGluePoint();
    void staleGlueIdsDropped();
    void stepping();

private:
    // Callers dereference the result directly, so n must be a point that has a handle at that
    // moment.
    GVPHdl* pointHdl(int n) const;
    QList<int> markedIds() const;
    std::unique_ptr<MarkFixture> f;
    // Belongs to the page, not to the test. It is valid from init() to cleanup() and is set anew
    // for each run.
    PolyShape* m_pPoly = nullptr;
};

namespace {

// A shape with ports at its four corners (ids 1 to 4).
FillShape* AddPorted(MarkFixture& f, const GVPRect& r)
{
    auto* shape = f.add<FillShape>(r, 0x00FF00);
    // The order of these calls fixes the ids: 1 is top left, 2 top right, 3 bottom right and 4
    // bottom left. The tests name ports by these ids, so the calls must not be reordered.
    shape->AddNewPort(GVPPoint(r.left, r.top), 0);
    shape->AddNewPort(GVPPoint(r.right, r.top), 0);
    shape->AddNewPort(GVPPoint(r.right, r.bottom), 0);
    shape->AddNewPort(GVPPoint(r.left, r.bottom), 0);
    return shape;
}

} // namespace

void tst_GVPMarkViewPoints::init()
{
    f = std::make_unique<MarkFixture>();
    // The tests show the points in a row along y = 100, 10 units apart: point 0 at x = 100, point
    // 1 at 110 and so on up to point 4 at 140. The rectangles in the tables below are chosen to
    // fit this.
    m_pPoly = f->add<PolyShape>(GVPRect(100, 100, 160, 160), 5);
    f->view->MarkObj(m_pPoly, f->pv);
}

void tst_GVPMarkViewPoints::cleanup()
{
    f.reset();
}

GVPHdl* tst_GVPMarkViewPoints::pointHdl(int n) const
{
    // The search runs anew at each call, because marking a point can add or remove handles in the
    // list.
    const GVPHdlList& list = f->view->GetHdlList();
    for (quint32 i = 0; i < list.GetHdlCount(); ++i) {
        GVPHdl* hdl = list.GetObject(i);
        // Plus handles are left out explicitly, so that a search by point number cannot return one
        // in place of the point itself.
        if (hdl->GetKind() == GVP_HDL_POLY && hdl->GetObjHdlNum() == n && !hdl->IsPlusHdl())
            return hdl;
    }
    return nullptr;
}

QList<int> tst_GVPMarkViewPoints::markedIds() const
{
    QList<int> ids;
    const GVPMark* mark = f->view->GetMarkList().GetMark(f->view->GetMarkList().FindObject(m_pPoly));
    // A shape without a mark, or a mark without any point ids, gives an empty list, so callers
    // need no check of their own.
    if (mark && mark->GetMarkedPoints())
        for (unsigned long i = 0; i < mark->GetMarkedPoints()->GetCount(); ++i)
            ids << mark->GetMarkedPoints()->GetObject(i);
    return ids;
}

void tst_GVPMarkViewPoints::markPoint_data()
{
    QTest::addColumn<QList<int>>("first");
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("unmark");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("mark") << QList<int>{} << 2 << 0 << true << QList<int>{2};
    // Point 3 is marked before point 1, yet the ids come back as 1, 3: they are kept in ascending
    // order.
    QTest::newRow("mark a second") << QList<int>{3} << 1 << 0 << true << QList<int>{1, 3};
    // Marking a marked point, or unmarking an unmarked one, returns false and leaves the ids as
    // they are.
    QTest::newRow("mark again") << QList<int>{2} << 2 << 0 << false << QList<int>{2};
    QTest::newRow("unmark") << QList<int>{2, 4} << 2 << 1 << true << QList<int>{4};
    QTest::newRow("unmark an unmarked") << QList<int>{4} << 2 << 1 << false << QList<int>{4};
}

void tst_GVPMarkViewPoints::markPoint()
{
    QFETCH(QList<int>, first);
    QFETCH(int, point);
    QFETCH(int, unmark);
    QFETCH(bool, result);
    QFETCH(QList<int>, ids);
    for (int n : first)
        QVERIFY(f->view->MarkPoint(*pointHdl(n)));
    QCOMPARE(f->view->MarkPoint(*pointHdl(point), unmark), result);
    QCOMPARE(markedIds(), ids);
    // The handle carries its own selected state, which has to agree with the ids stored in the
    // mark.
    QCOMPARE(pointHdl(point)->IsSelected(), ids.contains(point));
    QCOMPARE(f->view->HasMarkedPoints(), !ids.isEmpty());
    QCOMPARE(f->view->GetMarkedPointCount(), quint32(ids.size()));
    QCOMPARE(f->view->GetMarkablePointCount(), 5u);
    // The marks survive a rebuild of the handles.
    f->view->AdjustMarkHdl(1);
    QCOMPARE(pointHdl(point)->IsSelected(), ids.contains(point));
}

void tst_GVPMarkViewPoints::markPointAddsPlusHandles()
{
    // A reference to the view's own list, so the counts below follow each change without fetching
    // it again.
    const GVPHdlList& list = f->view->GetHdlList();
    QCOMPARE(list.GetHdlCount(), 5u);
    QVERIFY(f->view->MarkPoint(*pointHdl(1)));
    // A marked point brings two plus handles with it: 5 + 2 = 7.
    QCOMPARE(list.GetHdlCount(), 7u);
    f->view->AdjustMarkHdl(1);
    // Rebuilding the handles must neither lose the plus handles nor add them twice.
    QCOMPARE(list.GetHdlCount(), 7u);
    QVERIFY(f->view->MarkPoint(*pointHdl(1), 1));
    QCOMPARE(list.GetHdlCount(), 5u);
    f->view->SetPlusHandlesAlwaysVisible(1);
    // Now all five points show their two plus handles, marked or not: 5 + 5 * 2 = 15.
    QCOMPARE(list.GetHdlCount(), 15u);
    // A plus handle is no point of its own.
    GVPHdl* plus = nullptr;
    for (quint32 i = 0; i < list.GetHdlCount(); ++i)
        if (list.GetObject(i)->IsPlusHdl())
            plus = list.GetObject(i);
    QVERIFY(plus);
    QVERIFY(!f->view->MarkPoint(*plus));
}

void tst_GVPMarkViewPoints::markPoints_data()
{
    QTest::addColumn<bool>("withRect");
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<int>("unmark");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("all") << false << GVPRect() << 0 << QList<int>{0, 1, 2, 3, 4};
    // The range 105 to 125 takes in the points at 110 and 120, which are 1 and 2.
    QTest::newRow("in a rectangle") << true << GVPRect(105, 95, 125, 105) << 0 << QList<int>{1, 2};
    QTest::newRow("unmark all") << false << GVPRect() << 1 << QList<int>{};
    // Points 0 and 3 are marked beforehand; the range 95 to 105 holds only point 0 at x = 100, so
    // 3 remains.
    QTest::newRow("unmark in a rectangle") << true << GVPRect(95, 95, 105, 105) << 1 << QList<int>{3};
}

void tst_GVPMarkViewPoints::markPoints()
{
    QFETCH(bool, withRect);
    QFETCH(GVPRect, rect);
    QFETCH(int, unmark);
    QFETCH(QList<int>, ids);
    // The unmark rows need something to take away. All other rows start without point marks.
    if (unmark) {
        QVERIFY(f->view->MarkPoint(*pointHdl(0)));
        QVERIFY(f->view->MarkPoint(*pointHdl(3)));
    }
    // A null rectangle means all points, so an empty GVPRect in the table is not used for the
    // "all" rows.
    QVERIFY(f->view->MarkPoints(withRect ? &rect : nullptr, unmark));
    QCOMPARE(markedIds(), ids);
}

void tst_GVPMarkViewPoints::staleIdsDropped()
{
    QVERIFY(f->view->MarkPoint(*pointHdl(1)));
    QVERIFY(f->view->MarkPoint(*pointHdl(3)));
    QVERIFY(f->view->MarkPoint(*pointHdl(4)));
    // With three points left only the ids 0 to 2 are valid, so of 1, 3 and 4 only 1 may stay. The
    // field is written directly, so the test calls ModelHasChanged() itself to make the view look
    // again.
    m_pPoly->m_nPoints = 3;
    f->view->ModelHasChanged();
    QCOMPARE(markedIds(), (QList<int>{1}));
    QCOMPARE(f->view->GetMarkedPointCount(), 1u);
}

void tst_GVPMarkViewPoints::noMarkablePointsWithTwoMarks()
{
    QVERIFY(f->view->HasMarkablePoints());
    auto* other = f->add<PolyShape>(GVPRect(200, 100, 260, 160), 3);
    // Points can be marked only while a single shape of this kind is marked. The second polygon
    // turns that off for the first one too, and starting a rubber band is refused as well.
    f->view->MarkObj(other, f->pv);
    QVERIFY(!f->view->HasMarkablePoints());
    QCOMPARE(f->view->GetMarkablePointCount(), 0u);
    QVERIFY(!f->view->MarkPoints(nullptr, 0));
    QVERIFY(!f->view->BegMarkPoints(GVPPoint(0, 0)));
    QVERIFY(!f->view->HasMarkedPoints());
}

void tst_GVPMarkViewPoints::pointsRect()
{
    QCOMPARE(f->view->GetMarkedPointsRect().right, GVP_RECT_EMPTY);
    QVERIFY(f->view->MarkPoint(*pointHdl(1)));
    // One point gives a rectangle without width or height, which still differs from the empty one
    // checked before.
    QCOMPARE(f->view->GetMarkedPointsRect(), GVPRect(110, 100, 110, 100));
    QVERIFY(f->view->MarkPoint(*pointHdl(4)));
    QCOMPARE(f->view->GetMarkedPointsRect(), GVPRect(110, 100, 140, 100));
    f->view->SetPagePos(f->pv, GVPPoint(10, 20));
    // The rectangle follows the page position: 110 + 10 = 120, 140 + 10 = 150 and 100 + 20 = 120.
    QCOMPARE(f->view->GetMarkedPointsRect(), GVPRect(120, 120, 150, 120));
    f->view->ClearAllMarkPoints();
    QVERIFY(!f->view->HasMarkedPoints());
}

void tst_GVPMarkViewPoints::rubberBandOfPoints()
{
    // The band from (115, 90) to (135, 110) encloses the points at x = 120 and 130, which are 2
    // and 3.
    QVERIFY(f->view->BegMarkPoints(GVPPoint(115, 90)));
    QVERIFY(f->view->IsAction());
    f->view->MovAction(GVPPoint(135, 110));
    f->view->EndAction();
    QVERIFY(!f->view->IsMarkPoints());
    QCOMPARE(markedIds(), (QList<int>{2, 3}));
}

void tst_GVPMarkViewPoints::gluePointsOnlyInGlueEditMode()
{
    auto* ported = AddPorted(*f, GVPRect(200, 100, 260, 160));
    f->view->MarkObj(ported, f->pv);
    QVERIFY(!f->view->HasMarkableGluePoints());
    // Outside glue-point editing the request is refused even though the shape is marked and has
    // the port.
    QVERIFY(!f->view->MarkGluePoint(ported, 2, f->pv));
    f->view->SetEditMode(GVPEDITMODE_GLUEPOINTEDIT);
    QCOMPARE(f->view->IsGlueVisible2(), 1);
    QVERIFY(f->view->HasMarkableGluePoints());
    // The four come from the ported shape alone; the polygon, which is marked too, adds none.
    QCOMPARE(f->view->GetMarkableGluePointCount(), 4u);
    QVERIFY(f->view->MarkGluePoint(ported, 2, f->pv));
    QVERIFY(!f->view->MarkGluePoint(ported, 2, f->pv));
    QVERIFY(f->view->IsGluePointMarked(ported, 2));
    GVPHdl* hdl = f->view->GetGluePointHdl(ported, 2);
    QVERIFY(hdl);
    // Id 2 is the top right port, hence (260, 100).
    QCOMPARE(hdl->GetPos(), GVPPoint(260, 100));
    QCOMPARE(f->view->GetMarkedGluePointsRect(), GVPRect(260, 100, 260, 100));
    QVERIFY(f->view->UnmarkGluePoint(*hdl));
    QVERIFY(!f->view->HasMarkedGluePoints());
    // Marks a port again so that leaving the mode has something to clear.
    QVERIFY(f->view->MarkGluePoint(ported, 3, f->pv));
    // Leaving the mode empties the glue-point marks.
    f->view->SetEditMode(GVPEDITMODE_EDIT);
    QCOMPARE(f->view->IsGlueVisible2(), 0);
    QVERIFY(!f->view->HasMarkedGluePoints());
    QVERIFY(!f->view->GetGluePointHdl(ported, 3));
    QCOMPARE(int(f->view->GetPreviousEditMode()), 2);
}

void tst_GVPMarkViewPoints::markGluePoints_data()
{
    QTest::addColumn<bool>("withRect");
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<int>("unmark");
    QTest::addColumn<int>("count");
    QTest::newRow("all") << false << GVPRect() << 0 << 4;
    // Ports 2 and 3 lie at x = 260, inside 250 to 270; the other two at x = 200 are outside.
    QTest::newRow("right edge") << true << GVPRect(250, 90, 270, 170) << 0 << 2;
    QTest::newRow("unmark all") << false << GVPRect() << 1 << 0;
    // All four are marked first, then the ports at y = 100 are taken away, which leaves the two at
    // y = 160.
    QTest::newRow("unmark top edge") << true << GVPRect(190, 90, 270, 110) << 1 << 2;
}

void tst_GVPMarkViewPoints::markGluePoints()
{
    QFETCH(bool, withRect);
    QFETCH(GVPRect, rect);
    QFETCH(int, unmark);
    QFETCH(int, count);
    auto* ported = AddPorted(*f, GVPRect(200, 100, 260, 160));
    f->view->MarkObj(ported, f->pv);
    f->view->SetEditMode(GVPEDITMODE_GLUEPOINTEDIT);
    if (unmark)
        QVERIFY(f->view->MarkGluePoints(nullptr, 0));
    QVERIFY(f->view->MarkGluePoints(withRect ? &rect : nullptr, unmark));
    QCOMPARE(f->view->GetMarkedGluePointCount(), quint32(count));
    // Each marked glue point must have exactly one handle of its own kind, so the handles are
    // counted apart from those of the polygon.
    int handles = 0;
    for (quint32 i = 0; i < f->view->GetHdlList().GetHdlCount(); ++i)
        handles += f->view->GetHdlList().GetObject(i)->GetKind() == GVP_HDL_GLUE ? 1 : 0;
    QCOMPARE(handles, count);
}

void tst_GVPMarkViewPoints::pickGluePoint()
{
    auto* ported = AddPorted(*f, GVPRect(200, 100, 260, 160));
    f->view->MarkObj(ported, f->pv);
    CGVDrawShape* shape = nullptr;
    quint16 id = 0;
    CGVPageView* pv = nullptr;
    QVERIFY(!f->view->PickGluePoint(GVPPoint(260, 160), shape, id, pv));
    f->view->SetEditMode(GVPEDITMODE_GLUEPOINTEDIT);
    f->host.shot(); // a paint gives the view its actual painter
    // Sets the window painter by hand in case the paint has left none, since the pick that follows
    // works with the actual painter.
    if (!f->view->GetActualPainter())
        f->view->SetActualWin(f->view->GetWinPainter());
    QVERIFY(f->view->PickGluePoint(GVPPoint(260, 160), shape, id, pv));
    QCOMPARE(shape, static_cast<CGVDrawShape*>(ported));
    // The point (260, 160) is the bottom right corner, the third port added.
    QCOMPARE(id, quint16(3));
    QCOMPARE(pv, f->pv);
    // Continuing from a shape without a mark finds nothing.
    auto* unmarked = AddPorted(*f, GVPRect(300, 100, 360, 160));
    // The shape argument works both ways: it returns the hit, and with the option given below it
    // also names the shape to continue from.
    shape = unmarked;
    QVERIFY(!f->view->PickGluePoint(GVPPoint(260, 160), shape, id, pv, 0x0200));
    // The point is 2 units off the port at (360, 160) in both directions and still counts as a
    // hit, although the shape is not marked. The second point is the middle of the shape, 30 units
    // from its edges.
    QVERIFY(f->view->HitTestPort(GVPPoint(362, 158)));
    QVERIFY(!f->view->HitTestPort(GVPPoint(330, 130)));
}

void tst_GVPMarkViewPoints::staleGlueIdsDropped()
{
    auto* ported = AddPorted(*f, GVPRect(200, 100, 260, 160));
    f->view->MarkObj(ported, f->pv);
    f->view->SetEditMode(GVPEDITMODE_GLUEPOINTEDIT);
    QVERIFY(f->view->MarkGluePoints(nullptr, 0));
    // The argument is a position counted from 0, while ids start at 1, so this removes the port
    // with id 1. The other three keep their ids and their marks.
    ported->RemovePort(0);
    f->view->ModelHasChanged();
    QCOMPARE(f->view->GetMarkedGluePointCount(), 3u);
    QVERIFY(!f->view->IsGluePointMarked(ported, 1));
}

void tst_GVPMarkViewPoints::stepping()
{
    // Stepping from point to point returns false for both kinds of points, even with a marked
    // polygon that has five of them, and the descriptions stay empty.
    QVERIFY(!f->view->MarkNextPoint(0));
    QVERIFY(!f->view->MarkNextPoint(GVPPoint(0, 0), 1));
    QVERIFY(!f->view->MarkNextGluePoint(0));
    QVERIFY(!f->view->MarkNextGluePoint(GVPPoint(0, 0), 1));
    QCOMPARE(f->view->GetDescriptionOfMarkedPoints(), QString());
    QCOMPARE(f->view->GetDescriptionOfMarkedGluePoints(), QString());
}

QTEST_MAIN(tst_GVPMarkViewPoints)
#include "tst_gvpmarkviewpoints.moc"
