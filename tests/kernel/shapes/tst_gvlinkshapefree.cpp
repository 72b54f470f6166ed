/*
 * Checks the connector's free-polyline mode, in which m_nRouted is 0 and the track keeps its own
 * points instead of a routed path. Tests commonly start from freeLink, apply one operation and
 * compare the track as text, the flags or the saved record. Inserting a point leaves routing and
 * settles the kind: 2 is painted as straight legs, 5 as a smooth curve in the designer form. The
 * record and copy tests pass the bytes of WriteData through ReadData and, for copies, AfterRead.
 * The paint tests depend on the global form that initTestCase sets.
 */
#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvxpaintinforec.h"

#include "linktestkit.h"
#include "tests/kernel/designerform.h"
#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtTest/QtTest>

#include <memory>

// Lets a YPLXPolygon travel in a QVariant, which the data columns of the handle and delete tests
// need. It has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(YPLXPolygon)

namespace {

// Builds the track by appending, so the points keep the order of the list. Each point carries its
// own flag, which is how control points get into a track.
YPLXPolygon flaggedTrack(std::initializer_list<std::pair<GVPPoint, XPolyFlags>> points)
{
    YPLXPolygon t(16, 16);
    for (const auto& p : points)
        t.Insert(t.GetPointCount(), p.first, p.second);
    return t;
}

// A connector with free ends and the given track, in the page.
CGVLinkShape* freeLink(CGVPage* page, const YPLXPolygon& track, int kind = 2)
{
    // The track is written straight into m_pEdgeTrack, past SetPoints, once the connector is in
    // the page. Only the ends are free at this stage: m_nRouted stays 1 until a caller clears it
    // or inserts a point, so tests of the free mode must do one of the two.
    CGVLinkShape* link = makeLink(20, page);
    page->InsertObject(link);
    *link->m_pEdgeTrack = track;
    link->PutPropIntValue(P_SHAPE_LINK_STYLE, kind);
    link->SetRectsDirty(0);
    return link;
}

// The saved form of the connector as bytes, used both to compare saved state before and after an
// operation and as input for ReadData.
QByteArray recordOf(CGVLinkShape& link)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    link.WriteData(s);
    return bytes;
}

} // namespace

// The connector's free-polyline mode: entering it, its point rules, the
// style entries, ports, re-binding after a copy and the curve of kind 5.
class tst_GVLinkShapeFree : public QObject
{
    Q_OBJECT

private slots:
    // The form is global state set once for the whole run; a test that changes it must put it
    // back.
    void initTestCase() { EnterDesignerForm(); }
    void cleanupTestCase() { LeaveDesignerForm(); }
    void insertingLeavesRoutedMode_data();
    void insertingLeavesRoutedMode();
    void insertIsUndoneWithMode();
    void handlesFollowNonControlPoints_data();
    void handlesFollowNonControlPoints();
    void deletingKeepsBothEnds_data();
    void deletingKeepsBothEnds();
    void styleEntryChangesKindOnlyWhenFree_data();
    void styleEntryChangesKindOnlyWhenFree();
    void newConnectorLook();
    void connectFromAndToPort();
    void joinedEndFollowsShapeOthersStay();
    void flagRoundTrips_data();
    void flagRoundTrips();
    void copyRebindsOnlyIndicesInList_data();
    void copyRebindsOnlyIndicesInList();
    void kindFiveIsCurveThroughCorners();
    void kindFiveInLinuxRuntimeIsPolyline();
};

void tst_GVLinkShapeFree::insertingLeavesRoutedMode_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("expected");
    QTest::newRow("orthogonal to line") << 0 << 2;
    QTest::newRow("three lines to line") << 1 << 2;
    QTest::newRow("line stays") << 2 << 2;
    QTest::newRow("curve to spline") << 3 << 5;
    QTest::newRow("kind 4 to spline") << 4 << 5;
    QTest::newRow("spline stays") << 5 << 5;
}

void tst_GVLinkShapeFree::insertingLeavesRoutedMode()
{
    QFETCH(int, kind);
    QFETCH(int, expected);
    LinkPage lp;
    // Kinds 3 and 4 carry control points; entering the free mode makes every point normal.
    CGVLinkShape* link = freeLink(lp.page,
                                  flaggedTrack({ { GVPPoint(0, 0), XPOLY_NORMAL },
                                                 { GVPPoint(40, 0), XPOLY_CONTROL },
                                                 { GVPPoint(60, 0), XPOLY_CONTROL },
                                                 { GVPPoint(100, 0), XPOLY_NORMAL },
                                                 { GVPPoint(100, 100), XPOLY_NORMAL } }),
                                  kind);
    link->m_nRouted = 1;
    int after = 0;
    const int hdl = link->NbcInsPoint(GVPPoint(100, 50), 0, 0, after);
    QCOMPARE(link->m_nRouted, 0);
    QCOMPARE(link->GetLinkStyle(), expected);
    QVERIFY(hdl != 0xFFFF);
    // The point went into the last leg, from (100, 0) to (100, 100). The track now has six points,
    // so index 6 - 2 = 4 is the new one, just before the end.
    QCOMPARE(link->GetPointAt(int(link->GetEdgeTrack().GetPointCount()) - 2), GVPPoint(100, 50));
    if (kind == 3 || kind == 4)
        QCOMPARE(flagText(link->GetEdgeTrack()), QString("000000"));
    // Nothing makes it routed again: the next insert keeps the mode.
    link->NbcInsPoint(GVPPoint(50, 0), 0, 0, after);
    QCOMPARE(link->m_nRouted, 0);
}

void tst_GVLinkShapeFree::insertIsUndoneWithMode()
{
    LinkPage lp;
    CGVLinkShape* link = freeLink(lp.page, trackOf({ GVPPoint(0, 0), GVPPoint(100, 0), GVPPoint(100, 80) }), 0);
    const QByteArray before = recordOf(*link);
    // The action must be made before the insert, as Undo goes back to the state at its
    // construction. Undo in turn has to keep the changed state, or Redo would have nothing to
    // return to.
    CGVUndoGeoObj undo(*link);
    int after = 0;
    link->NbcInsPoint(GVPPoint(50, 2), 0, 0, after);
    QCOMPARE(link->m_nRouted, 0);
    QCOMPARE(link->GetLinkStyle(), 2);
    undo.Undo();
    QCOMPARE(link->m_nRouted, 1);
    QCOMPARE(link->GetLinkStyle(), 0);
    QCOMPARE(recordOf(*link).toHex(), before.toHex());
    undo.Redo();
    QCOMPARE(link->m_nRouted, 0);
    QCOMPARE(trackText(link->GetEdgeTrack()), QString("0,0 50,2 100,0 100,80"));
}

void tst_GVLinkShapeFree::handlesFollowNonControlPoints_data()
{
    QTest::addColumn<YPLXPolygon>("track");
    // Handles are written as x,y/point number. In the second row points 1 and 2 are controls, so
    // handle 1 belongs to point 3 and handle 2 to point 4.
    QTest::addColumn<QString>("handles");
    QTest::newRow("three corners")
        << trackOf({ GVPPoint(0, 0), GVPPoint(50, 0), GVPPoint(50, 50) }) << QString("0,0/0 50,0/1 50,50/2");
    QTest::newRow("controls get none")
        << flaggedTrack({ { GVPPoint(0, 0), XPOLY_NORMAL },
                          { GVPPoint(10, 20), XPOLY_CONTROL },
                          { GVPPoint(30, 20), XPOLY_CONTROL },
                          { GVPPoint(40, 0), XPOLY_NORMAL },
                          { GVPPoint(90, 0), XPOLY_NORMAL } })
        << QString("0,0/0 40,0/3 90,0/4");
}

void tst_GVLinkShapeFree::handlesFollowNonControlPoints()
{
    QFETCH(YPLXPolygon, track);
    QFETCH(QString, handles);
    LinkPage lp;
    CGVLinkShape* link = freeLink(lp.page, track);
    link->m_nRouted = 0;
    QStringList got;
    for (quint16 i = 0; i < link->GetHdlCount(); ++i) {
        std::unique_ptr<GVPHdl> hdl(link->GetHdl(i));
        QVERIFY(hdl);
        QCOMPARE(int(hdl->GetKind()), int(GVP_HDL_POLY));
        QCOMPARE(int(hdl->GetObjHdlNum()), int(i));
        QCOMPARE(hdl->GetObj(), static_cast<CGVDrawShape*>(link));
        QCOMPARE(int(hdl->GetPolyNum()), 0);
        got << QStringLiteral("%1,%2/%3").arg(hdl->GetPos().x).arg(hdl->GetPos().y).arg(hdl->GetPointNum());
    }
    QCOMPARE(got.join(QLatin1Char(' ')), handles);
    // The count is the first invalid index, and asking for it gives null rather than a handle.
    QVERIFY(!link->GetHdl(link->GetHdlCount()));
    // A routed connector keeps its end and segment handles.
    link->m_nRouted = 1;
    QCOMPARE(int(link->GetHdlCount()), 2);
}

void tst_GVLinkShapeFree::deletingKeepsBothEnds_data()
{
    const YPLXPolygon plain = trackOf({ GVPPoint(0, 0), GVPPoint(50, 0), GVPPoint(50, 50), GVPPoint(100, 50) });
    // Handles 0, 1 and 2 name the points 0, 1 and 4: the last handle is not
    // the point count minus one.
    const YPLXPolygon curved = flaggedTrack({ { GVPPoint(0, 0), XPOLY_NORMAL },
                                              { GVPPoint(50, 0), XPOLY_NORMAL },
                                              { GVPPoint(60, 10), XPOLY_CONTROL },
                                              { GVPPoint(90, 10), XPOLY_CONTROL },
                                              { GVPPoint(100, 0), XPOLY_NORMAL } });
    QTest::addColumn<YPLXPolygon>("track");
    QTest::addColumn<int>("handle");
    QTest::addColumn<QString>("left");
    QTest::newRow("first refused") << plain << 0 << QString("0,0 50,0 50,50 100,50");
    QTest::newRow("last refused") << plain << 3 << QString("0,0 50,0 50,50 100,50");
    QTest::newRow("middle point") << plain << 2 << QString("0,0 50,0 100,50");
    QTest::newRow("last handle before controls refused") << curved << 2 << QString("0,0 50,0 60,10 90,10 100,0");
    // Handle 1 is point 1 at (50, 0). Its removal takes the controls at 2 and 3 along, so five
    // points shrink to the two ends.
    QTest::newRow("point goes with its controls") << curved << 1 << QString("0,0 100,0");
    QTest::newRow("past the end") << plain << 9 << QString("0,0 50,0 50,50 100,50");
}

void tst_GVLinkShapeFree::deletingKeepsBothEnds()
{
    QFETCH(YPLXPolygon, track);
    QFETCH(int, handle);
    QFETCH(QString, left);
    LinkPage lp;
    CGVLinkShape* link = freeLink(lp.page, track);
    link->m_nRouted = 0;
    // The result is 1 for refused rows too, so a caller can't learn from it whether a point went;
    // only the track tells.
    QCOMPARE(link->NbcDelPoint(quint16(handle)), 1);
    QCOMPARE(trackText(link->GetEdgeTrack()), left);
    // The operation does not look at the mode.
    link->m_nRouted = 1;
    *link->m_pEdgeTrack = track;
    // The full track is back in place, as the first call may have removed points, so both modes
    // start alike.
    link->NbcDelPoint(quint16(handle));
    QCOMPARE(trackText(link->GetEdgeTrack()), left);
}

void tst_GVLinkShapeFree::styleEntryChangesKindOnlyWhenFree_data()
{
    QTest::addColumn<int>("routed");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    // Each row starts at kind 3, which no entry yields, so a change to 2 or 5 shows up and so does
    // its absence. Index 0 gives 2, and the indices 1 and 3 both give 5.
    QTest::newRow("free spline") << 0 << 1 << "Spline" << 5;
    QTest::newRow("free line") << 0 << 0 << "Line" << 2;
    QTest::newRow("free other entry") << 0 << 3 << "Other" << 5;
    QTest::newRow("routed keeps kind") << 1 << 1 << "Spline" << 3;
}

void tst_GVLinkShapeFree::styleEntryChangesKindOnlyWhenFree()
{
    QFETCH(int, routed);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, kind);
    LinkPage lp;
    CGVLinkShape* link = freeLink(lp.page, trackOf({ GVPPoint(0, 0), GVPPoint(50, 50) }), 3);
    link->DoInit();
    link->m_nRouted = routed;
    CGVDrawShape* shape = link;
    shape->DoSubMenuChange(index, name);
    QCOMPARE(link->GetStateType(), name);
    QCOMPARE(link->GetLinkStyle(), kind);
}

void tst_GVLinkShapeFree::newConnectorLook()
{
    std::unique_ptr<CGVLinkShape> link(makeLink(20));
    CGVDrawShape* shape = link.get();
    shape->DoInit();
    // The mask drops the alpha byte. The paint tests look for this same colour, which is why they
    // call DoInit first.
    QCOMPARE(quint32(link->GetLineColor()) & 0xFFFFFF, 0x2F75B5u);
    QCOMPARE(link->GetLineWidth(), 2);
    QCOMPARE(link->GetPenStyle(), 1);
    QCOMPARE(link->GetStateString(), QString("Line@Spline"));
    QCOMPARE(link->GetStateType(), QString("Line"));
    QCOMPARE(link->m_nRouted, 1);
}

void tst_GVLinkShapeFree::connectFromAndToPort()
{
    LinkPage lp;
    CGVRectShape* a = addRect(lp.page, GVPRect(0, 0, 100, 60));
    CGVRectShape* b = addRect(lp.page, GVPRect(300, 0, 400, 60));
    a->CreateDefaultPort(1.0, 0.5, 2);
    b->CreateDefaultPort(0.0, 0.5, 1);
    // A port as the designer hands it over: the list's port with its owner.
    QList<CGVPortShape> portsA{ *a->GetPortAt(0) }, portsB{ *b->GetPortAt(0) };
    portsA.first().m_pPortOwner = a;
    portsB.first().m_pPortOwner = b;
    CGVLinkShape* link = freeLink(lp.page, trackOf({ GVPPoint(0, 0), GVPPoint(10, 10) }), 0);
    // Flags that the port does not touch stay as they were.
    link->m_aCon1.bBestVertex = 1;
    link->m_aCon1.bXDistOverride = 1;
    link->m_aCon1.bAutoCorner = 1;
    link->m_aCon1.bBestConnection = 0;

    link->ConnectFromPort(nullptr);
    QVERIFY(!link->m_aCon1.pObj);
    QCOMPARE(int(link->m_aCon1.bBestVertex), 1);

    link->ConnectFromPort(&portsA.first());
    link->ConnectToPort(&portsB.first());
    QCOMPARE(link->m_aCon1.pObj, static_cast<CGVDrawShape*>(a));
    QCOMPARE(link->m_aCon2.pObj, static_cast<CGVDrawShape*>(b));
    QCOMPARE(link->m_aCon1.nConId, portsA.first().m_nPortId);
    QCOMPARE(int(link->m_aCon1.bBestConnection), 1);
    QCOMPARE(int(link->m_aCon1.bBestVertex), 0);
    QCOMPARE(int(link->m_aCon1.bAutoVertex), 0);
    QCOMPARE(int(link->m_aCon1.bAutoCorner), 0);
    QCOMPARE(int(link->m_aCon1.bXDistOverride), 1);
    // Listening: the routed track starts at the port of a and follows it.
    const GVPPoint start = portsA.first().GetAbsolutePos(a);
    QCOMPARE(link->GetPoint(0), start);
    a->Move(GVPSize(0, 40));
    QCOMPARE(link->GetPoint(0), GVPPoint(start.x, start.y + 40));
}

void tst_GVLinkShapeFree::joinedEndFollowsShapeOthersStay()
{
    LinkPage lp;
    CGVRectShape* a = addRect(lp.page, GVPRect(0, 0, 100, 60));
    CGVLinkShape* link = addLink(lp.page, a, nullptr);
    link->SetPoints({ GVPPoint(0, 0), GVPPoint(300, 200) });
    const GVPPoint routedStart = link->GetPoint(0);
    int after = 0;
    // The insert takes the connector out of routing, so from here a move of a may shift the joined
    // end but must not lay out the track anew.
    link->NbcInsPoint(GVPPoint(200, 100), 0, 0, after);
    const YPLXPolygon before = link->GetEdgeTrack();
    QCOMPARE(before.GetPointCount(), quint16(link->GetEdgeTrack().GetPointCount()));
    QCOMPARE(before[0], routedStart);
    a->Move(GVPSize(0, 100));
    // This refers to the live track while before is a copy, so the checks after GetSnapRect
    // compare the state after the move with the one before it.
    const YPLXPolygon& now = link->GetEdgeTrack();
    link->GetSnapRect();
    QCOMPARE(int(now.GetPointCount()), int(before.GetPointCount()));
    QCOMPARE(now[0], GVPPoint(routedStart.x, routedStart.y + 100));
    for (quint16 i = 1; i < now.GetPointCount(); ++i)
        QCOMPARE(now[i], before[i]);
}

void tst_GVLinkShapeFree::flagRoundTrips_data()
{
    QTest::addColumn<int>("insert");
    QTest::addColumn<QByteArray>("tail");
    // The flag is a 32-bit value at the very end of the record, in QDataStream's big-endian order:
    // 1 for routed, 0 once a point has been inserted.
    QTest::newRow("new connector") << 0 << QByteArray("00000001");
    QTest::newRow("point inserted") << 1 << QByteArray("00000000");
}

void tst_GVLinkShapeFree::flagRoundTrips()
{
    QFETCH(int, insert);
    QFETCH(QByteArray, tail);
    LinkPage lp;
    CGVLinkShape* link = freeLink(lp.page, trackOf({ GVPPoint(0, 0), GVPPoint(100, 0) }), 0);
    int after = 0;
    if (insert)
        link->NbcInsPoint(GVPPoint(50, 5), 0, 0, after);
    const QByteArray bytes = recordOf(*link);
    QCOMPARE(bytes.right(4).toHex(), tail);
    CGVLinkShape* back = makeLink(20, lp.page);
    QDataStream in(bytes);
    back->ReadData(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(back->m_nRouted, insert ? 0 : 1);
    QCOMPARE(back->IsFreePolyline(), insert != 0);
    delete back;
}

void tst_GVLinkShapeFree::copyRebindsOnlyIndicesInList_data()
{
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<int>("endIndex");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    // -1: no shape; 0 and 1: the copied shapes.
    QTest::newRow("no index keeps the stored reference") << -1 << -1 << -1 << -1;
    QTest::newRow("both in the list") << 0 << 1 << 0 << 1;
    QTest::newRow("index of the empty entry") << 2 << 1 << -1 << 1;
    QTest::newRow("index at the count") << 3 << 0 << -1 << 0;
    QTest::newRow("index far past the list") << 0 << 0x7FFFFFFF << 0 << -1;
}

void tst_GVLinkShapeFree::copyRebindsOnlyIndicesInList()
{
    QFETCH(int, startIndex);
    QFETCH(int, endIndex);
    QFETCH(int, start);
    QFETCH(int, end);
    LinkPage lp;
    CGVRectShape* a = addRect(lp.page, GVPRect(0, 0, 100, 60));
    CGVRectShape* b = addRect(lp.page, GVPRect(300, 0, 400, 60));
    CGVLinkShape* source = freeLink(lp.page, trackOf({ GVPPoint(0, 0), GVPPoint(300, 30) }), 2);
    // The ends have no shape of their own; the list index travels through the record in nReserved,
    // and AfterRead turns it into a shape.
    source->m_aCon1.nReserved = startIndex;
    source->m_aCon2.nReserved = endIndex;
    const QByteArray bytes = recordOf(*source);

    CGVLinkShape* copy = makeLink(20, lp.page);
    QDataStream in(bytes);
    copy->ReadData(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    const QList<CGVDrawShape*> shapes{ a, b, nullptr };
    copy->AfterRead(shapes);
    const auto shapeAt = [&](int i) { return i < 0 ? nullptr : shapes.at(i); };
    QCOMPARE(copy->m_aCon1.pObj, shapeAt(start));
    QCOMPARE(copy->m_aCon2.pObj, shapeAt(end));
    QVERIFY(!copy->m_aCon1.pPendingRef && !copy->m_aCon2.pPendingRef);
    // A joined end listens: its shape's move re-places it.
    if (start >= 0) {
        // With no user-defined track and the track marked dirty, the start can be worked out from
        // the joined shape, which gives the baseline for the move by 10.
        copy->m_bEdgeTrackUserDefined = 0;
        copy->SetEdgeTrackDirty();
        const GVPPoint was = copy->GetPoint(0);
        shapeAt(start)->Move(GVPSize(0, 10));
        QCOMPARE(copy->GetPoint(0), GVPPoint(was.x, was.y + 10));
    }
    // The copy is outside the page and may be listening to a and b, so it is deleted while lp
    // still keeps them.
    delete copy;
}

namespace {

// The corners as a plain path: cubics over the control pairs, a line for
// the rest, as Qt draws the curve's points.
QPainterPath curvePath(const QVector<GVPPoint>& pts)
{
    // The list must not be empty. With 34 points the first loop takes 11 groups of three after the
    // start, 1 + 33, and leaves nothing over; with 3 points no group fits and both remaining
    // points become lines.
    QPainterPath path;
    path.moveTo(pts[0].x, pts[0].y);
    int i = 1;
    const int n = pts.size();
    for (; i + 2 < n && (i - 1) % 3 == 0; i += 3)
        path.cubicTo(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pts[i + 2].x, pts[i + 2].y);
    for (; i < n; ++i)
        path.lineTo(pts[i].x, pts[i].y);
    return path;
}

int differing(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                ++n;
    return n;
}

QImage paintLink(CGVLinkShape& link)
{
    QImage got = Canvas(320, 240);
    PaintOnShapePainter(got, [&](FXPainter& painter) { link.Paint(painter, GVXPaintInfoRec()); });
    return got;
}

// Makes the reference picture: the same canvas size as paintLink, which differing relies on, but
// drawn by QPainter without the connector's paint code.
QImage drawPath(const QPainterPath& path, const QPen& pen)
{
    QImage want = Canvas(320, 240);
    QPainter p(&want);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    return want;
}

} // namespace

void tst_GVLinkShapeFree::kindFiveIsCurveThroughCorners()
{
    LinkPage lp;
    const QVector<GVPPoint> corners{ GVPPoint(30, 200), GVPPoint(90, 40), GVPPoint(200, 190), GVPPoint(290, 30) };
    CGVLinkShape* link = freeLink(lp.page, trackOf({ corners[0], corners[1], corners[2], corners[3] }), 5);
    link->m_nRouted = 0;
    link->DoInit();
    link->DoPreProp();
    QVERIFY(link->IsCurved());
    GVPPoint* smooth = nullptr;
    int count = 0;
    CGVDrawHelper::MakeLinkArrowPoints(corners.constData(), corners.size(), smooth, count);
    QCOMPARE(count, 34);
    // The helper allocates the array and the caller frees it with delete[], so the points are
    // copied out first.
    const QVector<GVPPoint> pts(smooth, smooth + count);
    delete[] smooth;

    const QImage got = paintLink(*link);
    const QImage curve = drawPath(curvePath(pts), link->GetDrawPen());
    QPainterPath corner;
    corner.moveTo(corners[0].x, corners[0].y);
    for (int i = 1; i < corners.size(); ++i)
        corner.lineTo(corners[i].x, corners[i].y);
    const QImage polyline = drawPath(corner, link->GetDrawPen());
    // The count of line pixels scales the limits: with 500 of them at most 25 may differ from the
    // curve, and more than 250 must differ from the polyline, which shows that the corners are
    // really rounded.
    const int line = CountColor(got, 0x2F75B5);
    QVERIFY2(line > 400, qPrintable(QString::number(line)));
    QVERIFY2(differing(got, curve) <= line / 20, qPrintable(QString::number(differing(got, curve))));
    QVERIFY(differing(got, polyline) > line / 2);
    // The track itself keeps its four corners.
    QCOMPARE(trackText(link->GetEdgeTrack()), QString("30,200 90,40 200,190 290,30"));

    // An arrow head adds the head: the curve under it is the same.
    link->PutPropIntValue(P_ID_ENDARROW, 1);
    const QImage arrowed = paintLink(*link);
    QVERIFY(CountColor(arrowed, 0x2F75B5) > line);
    QVERIFY(Rgb(arrowed, 120, 100) == Rgb(got, 120, 100));

    // Two points stay a straight line.
    *link->m_pEdgeTrack = trackOf({ GVPPoint(30, 120), GVPPoint(290, 120) });
    link->PutPropIntValue(P_ID_ENDARROW, 0);
    link->SetRectsDirty(0);
    const QImage straight = paintLink(*link);
    QCOMPARE(Rgb(straight, 160, 120), 0x2F75B5u);
    QCOMPARE(Rgb(straight, 160, 110), 0xFFFFFFu);
}

void tst_GVLinkShapeFree::kindFiveInLinuxRuntimeIsPolyline()
{
    LinkPage lp;
    CGVLinkShape* link = freeLink(lp.page, trackOf({ GVPPoint(30, 200), GVPPoint(90, 40), GVPPoint(200, 190) }), 5);
    link->m_nRouted = 0;
    link->DoInit();
    link->DoPreProp();
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    const bool curved = link->IsCurved();
    const QImage got = paintLink(*link);
    // The form is put back before the first check: a failing QVERIFY returns at once, and the
    // runtime form would stay for whatever runs next. That is why both results are stored first.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QVERIFY(!curved);
    // The middle of the first leg is drawn: a curve would bend away from it.
    QCOMPARE(Rgb(got, 60, 120), 0x2F75B5u);
}

QTEST_MAIN(tst_GVLinkShapeFree)
#include "tst_gvlinkshapefree.moc"
