/*
 * Checks how a CGVDrawShape keeps its rectangle, anchor, ports, layer and place in a list, and
 * whom it tells about changes. The Nbc methods change data silently, while their plain
 * counterparts also send a user call, send repaint hints and mark the model as changed. Tests of
 * that traffic use Rig, which puts a shape on a page with recorders attached; tests of pure
 * geometry mostly use a shape on the stack. Tables hold their operation as a ShapeOp, so one test
 * body can run many different calls.
 */
#include "kernel/geometry/yplfraction.h"
#include "kernel/items/gvsetofbyte.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvpobjgeodata.h"
#include "kernel/shape/gvpobjplusdata.h"
#include "kernel/shapes/gvportshape.h"

#include "tests/kernel/geometry/gvptestformat.h"
#include "tests/kernel/shape/shapetestkit.h"

#include <functional>
#include <memory>

using ShapeOp = std::function<void(CGVDrawShape&)>;
// Registering the function type lets a lambda be stored in a table column and fetched again with
// QFETCH.
Q_DECLARE_METATYPE(ShapeOp)

namespace {

// A shape on a page of a model, with a listener and a user call attached.
struct Rig
{
    // Members are destroyed from last to first, so the page goes before the model it was built on,
    // and both go before the recorders.
    RecordingUserCall call;
    HintRecorder hints;
    CGVDataModel model;
    CGVPage page{ &model };
    CGVDrawShape* shape = new CGVDrawShape;

    explicit Rig(const GVPRect& rect = GVPRect(10, 20, 30, 60))
    {
        // Insertion comes before the user call and the listener are attached, so it leaves nothing
        // in either record.
        page.InsertObject(shape);
        shape->NbcSetSnapRect(rect);
        shape->m_pUserCall = &call;
        shape->m_pPlusData = shape->NewPlusData();
        shape->m_pPlusData->pBroadcast = new CGVBroadcaster;
        hints.StartListening(*shape->m_pPlusData->pBroadcast);
        // Setting up may have marked the model as changed; clearing the flag last means that a
        // later 1 comes from the operation under test.
        model.SetChanged(0);
    }
    // This body runs before the members are destroyed, so the shape no longer points to the
    // recorder when the page is torn down.
    ~Rig() { shape->m_pUserCall = nullptr; }
};

// A port at an absolute page point, kept in logical units from the centre.
void addPortAt(CGVDrawShape& s, const GVPPoint& p, quint16 esc)
{
    // The rectangle must be set before this is called, since the point is turned into an offset
    // from its centre. For (10, 20, 30, 60) the centre is (20, 40), so a port at (30, 20) is kept
    // as (10, -20).
    CGVPortShape port;
    port.m_bNoPercent = 1;
    port.m_nEscDir = esc;
    CGVPortShapeList* list = s.ForceGluePointList();
    // The position is set on the entry fetched from the list by the index Insert returns, not on
    // the local port.
    list->GetObject(list->Insert(port))->SetAbsolutePos(p, &s);
}

GVPPoint portAt(const CGVDrawShape& s, quint16 i)
{
    // The point is worked out against the shape as it is now, so a port that has not followed its
    // shape shows up.
    return s.GetGluePointList()->GetObject(i)->GetAbsolutePos(&s);
}

} // namespace

class tst_GVShapeGeometry : public QObject
{
    Q_OBJECT

private slots:
    void nbcTransforms_data();
    void nbcTransforms();
    void portsTurnWithTheShape_data();
    void portsTurnWithTheShape();
    void portsTurnAtOddAngles();
    void notificationFrame_data();
    void notificationFrame();
    void unchangingCallsSendNothing_data();
    void unchangingCallsSendNothing();
    void nbcFormsSendNothing();
    void lockedModelSendsNoHints();
    void layerChangeRepaintsOnce();
    void groupsHearTheirMembers();
    void insertedFlag();
    void geometrySnapshot();
    void accessors();
    void layerSet();
    void quarterTurnsByAngleAreExact();
    void ownership();
    void anchorMovesTheShape();
};

void tst_GVShapeGeometry::nbcTransforms_data()
{
    QTest::addColumn<GVPRect>("start");
    QTest::addColumn<ShapeOp>("op");
    QTest::addColumn<GVPRect>("expected");
    const GVPRect r(10, 20, 30, 60);
    const GVPPoint o(0, 0);
    // A right or bottom of -32767 marks an empty edge and must not be shifted, so only left and
    // top move.
    QTest::newRow("move keeps empty edges") << GVPRect(0, 0, -32767, -32767)
        << ShapeOp([](CGVDrawShape& s) { s.NbcMove(GVPSize(10, 5)); }) << GVPRect(10, 5, -32767, -32767);
    QTest::newRow("move") << r << ShapeOp([](CGVDrawShape& s) { s.NbcMove(GVPSize(-10, -20)); })
                          << GVPRect(0, 0, 20, 40);
    // The angle is in hundredths of a degree, followed by its sine and cosine. A quarter turn maps
    // (x, y) to (-y, x): y from 20 to 60 becomes x from -60 to -20, and x from 10 to 30 becomes y.
    QTest::newRow("quarter turn") << r << ShapeOp([o](CGVDrawShape& s) { s.NbcRotate(o, 9000, 1.0, 0.0); })
                                  << GVPRect(-60, 10, -20, 30);
    QTest::newRow("half turn") << r << ShapeOp([o](CGVDrawShape& s) { s.NbcRotate(o, 18000, 0.0, -1.0); })
                               << GVPRect(-30, -60, -10, -20);
    QTest::newRow("three quarters") << r << ShapeOp([o](CGVDrawShape& s) { s.NbcRotate(o, 27000, -1.0, 0.0); })
                                    << GVPRect(20, -30, 60, -10);
    // Relative to (10, 20) the rectangle spans 0 to 20 by 0 to 40; turned, it spans -40 to 0 by 0
    // to 20, and adding the point back gives the expected values.
    QTest::newRow("quarter turn about a point")
        << r << ShapeOp([](CGVDrawShape& s) { s.NbcRotate(GVPPoint(10, 20), 9000, 1.0, 0.0); })
        << GVPRect(-30, 20, 10, 40);
    // An upright rectangle cannot hold a tilted one, so turns that are not multiples of 90 degrees
    // leave it as it is.
    QTest::newRow("other angle leaves it") << r << ShapeOp([o](CGVDrawShape& s) { s.NbcRotate(o, 3000, 0.5, 0.866); })
                                           << r;
    QTest::newRow("mirror vertical axis")
        << r << ShapeOp([](CGVDrawShape& s) { s.NbcMirror(GVPPoint(0, 0), GVPPoint(0, 10)); })
        << GVPRect(-30, 20, -10, 60);
    QTest::newRow("mirror horizontal axis")
        << r << ShapeOp([](CGVDrawShape& s) { s.NbcMirror(GVPPoint(0, 0), GVPPoint(10, 0)); })
        << GVPRect(10, -60, 30, -20);
    // With y growing downwards this axis falls to the right, and mirroring in it swaps x and y.
    QTest::newRow("mirror falling diagonal")
        << r << ShapeOp([](CGVDrawShape& s) { s.NbcMirror(GVPPoint(0, 0), GVPPoint(10, 10)); })
        << GVPRect(20, 10, 60, 30);
    // Mirroring in the rising diagonal maps (x, y) to (-y, -x), so y from 20 to 60 becomes x from
    // -60 to -20.
    QTest::newRow("mirror rising diagonal")
        << r << ShapeOp([](CGVDrawShape& s) { s.NbcMirror(GVPPoint(0, 0), GVPPoint(10, -10)); })
        << GVPRect(-60, -30, -20, -10);
    // A slanted axis would tilt the rectangle; the upright, level and 45 degree axes above are the
    // ones that move it.
    QTest::newRow("mirror other axis leaves it")
        << r << ShapeOp([](CGVDrawShape& s) { s.NbcMirror(GVPPoint(0, 0), GVPPoint(10, 3)); }) << r;
    // The factors are applied per axis: x from 10 to 30 doubles to 20 to 60, and y from 20 to 60
    // halves to 10 to 30.
    QTest::newRow("resize")
        << r << ShapeOp([o](CGVDrawShape& s) { s.NbcResize(o, YPLFraction(2, 1), YPLFraction(1, 2)); })
        << GVPRect(20, 10, 60, 30);
    // Multiplying by -1 gives left -10 and right -30; they are swapped so that left stays the
    // smaller.
    QTest::newRow("resize by a negative factor is reordered")
        << r << ShapeOp([o](CGVDrawShape& s) { s.NbcResize(o, YPLFraction(-1, 1), YPLFraction(1, 1)); })
        << GVPRect(-30, 20, -10, 60);
    QTest::newRow("shear leaves the rectangle")
        << r << ShapeOp([o](CGVDrawShape& s) { s.NbcShear(o, 4500, 1.0, 0); }) << r;
}

void tst_GVShapeGeometry::nbcTransforms()
{
    QFETCH(GVPRect, start);
    QFETCH(ShapeOp, op);
    QFETCH(GVPRect, expected);
    CGVDrawShape s;
    s.NbcSetSnapRect(start);
    op(s);
    QCOMPARE(s.GetSnapRect(), expected);
}

void tst_GVShapeGeometry::portsTurnWithTheShape_data()
{
    QTest::addColumn<ShapeOp>("op");
    QTest::addColumn<GVPPoint>("corner");
    // As the rows show, the escape values are 1 for left, 2 for right, 4 for up and 8 for down.
    QTest::addColumn<int>("escape");
    // The port sits on the top-right corner (30, 20) of (10, 20, 30, 60) and
    // escapes to the right; it must end on the same corner of the result.
    const GVPPoint o(0, 0);
    // The corner (30, 20) goes to (-20, 30), and an escape to the right turns into one downwards.
    QTest::newRow("quarter turn") << ShapeOp([o](CGVDrawShape& s) { s.Rotate(o, 9000, 1.0, 0.0); })
                                  << GVPPoint(-20, 30) << 8;
    QTest::newRow("half turn") << ShapeOp([o](CGVDrawShape& s) { s.Rotate(o, 18000, 0.0, -1.0); })
                               << GVPPoint(-30, -20) << 1;
    QTest::newRow("three quarters") << ShapeOp([o](CGVDrawShape& s) { s.Rotate(o, 27000, -1.0, 0.0); })
                                    << GVPPoint(20, -30) << 4;
    QTest::newRow("mirror vertical axis")
        << ShapeOp([](CGVDrawShape& s) { s.Mirror(GVPPoint(0, 0), GVPPoint(0, 10)); }) << GVPPoint(-30, 20) << 1;
    // A level axis swaps up and down, so an escape to the right is kept.
    QTest::newRow("mirror horizontal axis")
        << ShapeOp([](CGVDrawShape& s) { s.Mirror(GVPPoint(0, 0), GVPPoint(10, 0)); }) << GVPPoint(30, -20) << 2;
    // A negative factor acts as a mirror for the port as well, so its escape flips from right to
    // left.
    QTest::newRow("negative x factor")
        << ShapeOp([o](CGVDrawShape& s) { s.Resize(o, YPLFraction(-1, 1), YPLFraction(1, 1)); })
        << GVPPoint(-30, 20) << 1;
}

void tst_GVShapeGeometry::portsTurnWithTheShape()
{
    QFETCH(ShapeOp, op);
    QFETCH(GVPPoint, corner);
    QFETCH(int, escape);
    CGVDrawShape s;
    s.NbcSetSnapRect(GVPRect(10, 20, 30, 60));
    addPortAt(s, GVPPoint(30, 20), 2);
    op(s);
    QCOMPARE(portAt(s, 0), corner);
    QCOMPARE(int(s.GetGluePointList()->GetObject(0)->m_nEscDir), escape);
    // The port has to stay tied to the shape; a port left absolute would no longer follow later
    // moves.
    QCOMPARE(int(s.GetGluePointList()->GetObject(0)->m_bReallyAbsolute), 0);
}

void tst_GVShapeGeometry::portsTurnAtOddAngles()
{
    // The rectangle keeps its place; the port still turns, in the same
    // sense as a quarter turn of the rectangle would.
    CGVDrawShape s;
    s.NbcSetSnapRect(GVPRect(-100, -100, 100, 100));
    addPortAt(s, GVPPoint(50, 0), 0);
    // The port is 50 to the right of the centre: 50 * 0.866 = 43.3 gives x = 43, and 50 * 0.5
    // gives y = 25. The silent form has to turn ports too.
    s.NbcRotate(GVPPoint(0, 0), 3000, 0.5, std::sqrt(0.75));
    QCOMPARE(s.GetSnapRect(), GVPRect(-100, -100, 100, 100));
    QCOMPARE(portAt(s, 0), GVPPoint(43, 25));
}

void tst_GVShapeGeometry::notificationFrame_data()
{
    QTest::addColumn<ShapeOp>("op");
    // In these rows a pure change of place is reported as 0, and a change of size, orientation or
    // whole geometry as 1.
    QTest::addColumn<int>("kind");
    QTest::addColumn<GVPRect>("after");
    const GVPPoint o(0, 0);
    QTest::newRow("Move") << ShapeOp([](CGVDrawShape& s) { s.Move(GVPSize(5, 0)); }) << 0 << GVPRect(15, 20, 35, 60);
    // The anchor starts at (0, 0), so moving it to (1, 2) shifts the rectangle by the same amount.
    QTest::newRow("SetAnchorPos") << ShapeOp([](CGVDrawShape& s) { s.SetAnchorPos(GVPPoint(1, 2)); }) << 0
                                  << GVPRect(11, 22, 31, 62);
    // The relative position is counted from the anchor, still at the origin, so the top left
    // corner goes to (0, 0).
    QTest::newRow("SetRelativePos") << ShapeOp([](CGVDrawShape& s) { s.SetRelativePos(GVPPoint(0, 0)); }) << 0
                                    << GVPRect(0, 0, 20, 40);
    QTest::newRow("Resize") << ShapeOp([o](CGVDrawShape& s) { s.Resize(o, YPLFraction(2, 1), YPLFraction(1, 1)); })
                            << 1 << GVPRect(20, 20, 60, 60);
    QTest::newRow("Rotate") << ShapeOp([o](CGVDrawShape& s) { s.Rotate(o, 9000, 1.0, 0.0); }) << 1
                            << GVPRect(-60, 10, -20, 30);
    QTest::newRow("Mirror") << ShapeOp([](CGVDrawShape& s) { s.Mirror(GVPPoint(0, 0), GVPPoint(0, 1)); }) << 1
                            << GVPRect(-30, 20, -10, 60);
    // Shearing leaves the plain rectangle alone, yet the full set of notifications is still
    // expected.
    QTest::newRow("Shear") << ShapeOp([o](CGVDrawShape& s) { s.Shear(o, 100, 0.1, 1); }) << 1
                           << GVPRect(10, 20, 30, 60);
    QTest::newRow("SetSnapRect") << ShapeOp([](CGVDrawShape& s) { s.SetSnapRect(GVPRect(1, 2, 3, 4)); }) << 1
                                 << GVPRect(1, 2, 3, 4);
    QTest::newRow("SetLogicRect") << ShapeOp([](CGVDrawShape& s) { s.SetLogicRect(GVPRect(1, 2, 3, 4)); }) << 1
                                  << GVPRect(1, 2, 3, 4);
    QTest::newRow("SetGeoData") << ShapeOp([](CGVDrawShape& s) {
        GVPObjGeoData geo;
        geo.aBoundRect = GVPRect(0, 0, 5, 5);
        s.SetGeoData(geo);
    }) << 1 << GVPRect(0, 0, 5, 5);
    QTest::newRow("MoveTo") << ShapeOp([](CGVDrawShape& s) { s.MoveTo(0, 0); }) << 0 << GVPRect(0, 0, 20, 40);
    // The centre is (20, 40), so the shape moves by (-20, -40).
    QTest::newRow("MoveCenterTo") << ShapeOp([](CGVDrawShape& s) { s.MoveCenterTo(0, 0); }) << 0
                                  << GVPRect(-10, -20, 10, 20);
    // The width doubles from 20 to 40 around the centre x = 20, giving 0 to 40, while the height
    // is kept.
    QTest::newRow("ScaleFromCenter") << ShapeOp([](CGVDrawShape& s) { s.ScaleFromCenter(2.0, 1.0); }) << 1
                                     << GVPRect(0, 20, 40, 60);
    QTest::newRow("Shut") << ShapeOp([](CGVDrawShape& s) { s.Shut(); }) << 1 << GVPRect(10, 20, 30, 60);
}

void tst_GVShapeGeometry::notificationFrame()
{
    QFETCH(ShapeOp, op);
    QFETCH(int, kind);
    QFETCH(GVPRect, after);
    Rig rig;
    op(*rig.shape);
    QCOMPARE(rig.shape->GetSnapRect(), after);
    QCOMPARE(rig.call.kinds(), QList<int>() << kind);
    // The user call carries the rectangle from before the change, so it must be taken before the
    // operation alters anything.
    QCOMPARE(rig.call.calls.first().rcOld, GVPRect(10, 20, 30, 60));
    // Old area and new area are repainted.
    QCOMPARE(rig.hints.kinds, QList<int>() << 7 << 7);
    // Each change sends two repaint hints; with just the second, the shape's old image could stay
    // on screen.
    QCOMPARE(rig.hints.repaint, QList<int>() << 1 << 1);
    QCOMPARE(rig.model.IsChanged(), 1);
    QCOMPARE(rig.shape->m_bInHitTree, 1);
}

void tst_GVShapeGeometry::unchangingCallsSendNothing_data()
{
    QTest::addColumn<ShapeOp>("op");
    const GVPPoint o(0, 0);
    QTest::newRow("Move by nothing") << ShapeOp([](CGVDrawShape& s) { s.Move(GVPSize(0, 0)); });
    // A factor of 3/3 equals one and must be seen as no change, just like 1/1.
    QTest::newRow("Resize by one") << ShapeOp([o](CGVDrawShape& s) { s.Resize(o, YPLFraction(3, 3), YPLFraction(1, 1)); });
    QTest::newRow("Rotate by 0") << ShapeOp([o](CGVDrawShape& s) { s.Rotate(o, 0, 0.0, 1.0); });
    QTest::newRow("Shear by 0") << ShapeOp([o](CGVDrawShape& s) { s.Shear(o, 0, 0.0, 0); });
    QTest::newRow("SetAnchorPos to itself") << ShapeOp([](CGVDrawShape& s) { s.SetAnchorPos(s.GetAnchorPos()); });
    QTest::newRow("SetRelativePos to itself") << ShapeOp([](CGVDrawShape& s) { s.SetRelativePos(s.GetRelativePos()); });
    // This is the top left corner of Rig's default rectangle, so there is no distance to move.
    QTest::newRow("MoveTo its place") << ShapeOp([](CGVDrawShape& s) { s.MoveTo(10, 20); });
    QTest::newRow("OffsetAllPoints by nothing") << ShapeOp([](CGVDrawShape& s) { s.OffsetAllPoints(GVPPoint(0, 0)); });
}

void tst_GVShapeGeometry::unchangingCallsSendNothing()
{
    QFETCH(ShapeOp, op);
    Rig rig;
    op(*rig.shape);
    QVERIFY(rig.call.calls.isEmpty());
    QVERIFY(rig.hints.kinds.isEmpty());
    // A call that changes nothing must not make the document look modified either.
    QCOMPARE(rig.model.IsChanged(), 0);
}

void tst_GVShapeGeometry::nbcFormsSendNothing()
{
    Rig rig;
    rig.shape->NbcMove(GVPSize(3, 3));
    rig.shape->NbcRotate(GVPPoint(0, 0), 9000, 1.0, 0.0);
    rig.shape->NbcSetAnchorPos(GVPPoint(4, 4));
    QVERIFY(rig.call.calls.isEmpty());
    QVERIFY(rig.hints.kinds.isEmpty());
    QCOMPARE(rig.model.IsChanged(), 0);
    // Silent changes still flag the cached bounding rectangle as out of date; without that, a
    // later reader could get the old bounds.
    QCOMPARE(int(rig.shape->m_bBoundRectDirty), 1);
}

void tst_GVShapeGeometry::lockedModelSendsNoHints()
{
    Rig rig;
    // The lock holds back hints only. Both changes take effect, and the user call still hears of
    // the move.
    rig.model.setLock(1);
    rig.shape->Move(GVPSize(1, 0));
    rig.shape->SetLayer(4);
    QCOMPARE(rig.shape->GetSnapRect(), GVPRect(11, 20, 31, 60));
    QCOMPARE(int(rig.shape->GetLayer()), 4);
    QCOMPARE(rig.call.kinds(), QList<int>() << 0);
    QVERIFY(rig.hints.kinds.isEmpty());
}

void tst_GVShapeGeometry::layerChangeRepaintsOnce()
{
    Rig rig;
    rig.shape->SetLayer(7);
    QCOMPARE(int(rig.shape->GetLayer()), 7);
    QVERIFY(rig.call.calls.isEmpty());
    // A new layer does not move the shape, so one repaint is enough where a move needs two, and
    // the user call hears nothing.
    QCOMPARE(rig.hints.kinds, QList<int>() << 7);
    QCOMPARE(rig.model.IsChanged(), 1);
}

void tst_GVShapeGeometry::groupsHearTheirMembers()
{
    // Declared first, the recorders are destroyed last and outlive the groups and lists that
    // report to them.
    RecordingUserCall own, inner, outer;
    CGVDrawShape outerGroup;
    outerGroup.m_pUserCall = &outer;
    GVPObjList outerList;
    // The list kind and the owner tie a list to its group shape; GetUpGroup is later expected to
    // return these owners.
    outerList.m_nListKind = 1;
    outerList.m_pOwnerObj = &outerGroup;
    auto* innerGroup = new CGVDrawShape;
    innerGroup->m_pUserCall = &inner;
    outerList.InsertObject(innerGroup);
    // The third argument links this list to the outer one, which gives calls from a member a path
    // through both groups.
    GVPObjList innerList(nullptr, nullptr, &outerList);
    innerList.m_nListKind = 1;
    innerList.m_pOwnerObj = innerGroup;
    auto* member = new CGVDrawShape;
    member->NbcSetSnapRect(GVPRect(0, 0, 10, 10));
    innerList.InsertObject(member);
    // Building the groups may already have reported insertions, so the records are emptied before
    // the calls that matter.
    inner.calls.clear();
    outer.calls.clear();

    member->Move(GVPSize(1, 1));
    // The member has no user call of its own yet. Its move, kind 0 for the shape itself, reaches
    // both groups as kind 7.
    QCOMPARE(inner.kinds(), QList<int>() << 7);
    QCOMPARE(outer.kinds(), QList<int>() << 7);
    // The groups are told which member moved, not which group passed the call on.
    QCOMPARE(inner.calls.first().pShape, member);

    member->m_pUserCall = &own;
    member->SendUserCall(GVP_USERCALL_CHILD_RESIZE, GVPRect());
    // The member's own user call gets the kind as sent, 8, while both enclosing groups get 9.
    QCOMPARE(own.kinds(), QList<int>() << 8);
    QCOMPARE(inner.kinds(), QList<int>() << 7 << 9);
    QCOMPARE(outer.kinds(), QList<int>() << 7 << 9);
    QCOMPARE(member->GetUpGroup(), innerGroup);
    QCOMPARE(innerGroup->GetUpGroup(), &outerGroup);

    // A member destroyed inside its group reaches the groups as kind 10;
    // one taken out first reports its removal (13) and nothing more.
    member->m_pUserCall = nullptr;
    inner.calls.clear();
    innerList.Clear();
    QCOMPARE(inner.kinds(), QList<int>() << 10);
    QCOMPARE(outer.kinds().last(), 10);
    auto* leaving = new CGVDrawShape;
    innerList.InsertObject(leaving);
    inner.calls.clear();
    // Removal hands the object back to the caller, who has to delete it.
    delete innerList.NbcRemoveObject(0);
    QCOMPARE(inner.kinds(), QList<int>() << 13);
    delete outerList.NbcRemoveObject(0);
}

void tst_GVShapeGeometry::insertedFlag()
{
    Rig rig;
    // Insertion into the page has already set the flag, so setting it again is no change.
    rig.shape->SetInserted(1);
    QVERIFY(rig.call.calls.isEmpty());
    QVERIFY(rig.hints.kinds.isEmpty());
    rig.shape->SetInserted(0);
    rig.shape->SetInserted(0);
    // A non-zero value such as 3 counts as inserted. The repeated 0 before it is ignored, so two
    // changes are reported: 6 on leaving and 5 on entering.
    rig.shape->SetInserted(3);
    QCOMPARE(rig.call.kinds(), QList<int>() << 6 << 5);
    QCOMPARE(rig.hints.kinds, QList<int>() << 9 << 8);
}

void tst_GVShapeGeometry::geometrySnapshot()
{
    CGVDrawShape s;
    s.NbcSetSnapRect(GVPRect(1, 2, 3, 4));
    // Moving the anchor from (0, 0) to (7, 8) takes the rectangle to (8, 10, 10, 12). It has to
    // come before the port, whose offset is taken from that centre.
    s.NbcSetAnchorPos(GVPPoint(7, 8));
    s.m_bMoveProtect = 1;
    s.m_bClosed = 1;
    s.NbcSetLayer(5);
    addPortAt(s, GVPPoint(12, 10), 4);
    // The caller owns the returned snapshot, so it goes into a unique_ptr.
    std::unique_ptr<GVPObjGeoData> geo(s.GetGeoData());
    QCOMPARE(geo->aBoundRect, s.GetSnapRect());
    // A set flag reads as -1 in the snapshot and as 1 on the shape, so neither side can be
    // compared with the other directly.
    QCOMPARE(geo->bMovProt, -1);
    QCOMPARE(geo->bSizProt, 0);
    QCOMPARE(geo->bClosedObj, -1);
    QCOMPARE(geo->nLayerId, 5);
    // The snapshot needs a port list of its own; with a shared one, later edits to the shape would
    // alter the saved state.
    QVERIFY(geo->pGPL && geo->pGPL != s.GetGluePointList());

    CGVDrawShape t;
    t.RestGeoData(*geo);
    QCOMPARE(t.GetSnapRect(), s.GetSnapRect());
    QCOMPARE(t.GetAnchorPos(), s.GetAnchorPos());
    QCOMPARE(int(t.m_bMoveProtect), 1);
    QCOMPARE(int(t.m_bClosed), 1);
    QCOMPARE(int(t.GetLayer()), 5);
    // This matches only if both the port list and the rectangle it is measured from were restored.
    QCOMPARE(portAt(t, 0), portAt(s, 0));

    // A snapshot without ports takes the shape's port list away.
    GVPObjGeoData bare;
    t.RestGeoData(bare);
    QVERIFY(!t.GetGluePointList());
    QCOMPARE(t.GetSnapRect(), GVPRect(0, 0, -32767, -32767));
    // One snapshot is filled twice, to show that saving a shape without ports also drops a list
    // left from an earlier save.
    s.SaveGeoData(bare);
    QVERIFY(bare.pGPL);
    CGVDrawShape noPorts;
    noPorts.SaveGeoData(bare);
    QVERIFY(!bare.pGPL);
}

void tst_GVShapeGeometry::accessors()
{
    CGVDrawShape s;
    s.NbcSetSnapRect(GVPRect(5, 5, -32767, 40));
    // With an empty edge, right and bottom each grow by one: -32767 to -32766 and 40 to 41. The
    // full rectangle further down comes back unchanged.
    QCOMPARE(s.GetSimpleRect(), GVPRect(5, 5, -32766, 41));
    // An empty rectangle has no usable centre, so its top left corner is the reference point;
    // otherwise it is the centre, (20, 15) for the next one.
    QCOMPARE(s.GetRefPoint(), GVPPoint(5, 5));
    s.NbcSetSnapRect(GVPRect(10, 10, 30, 20));
    QCOMPARE(s.width(), 20);
    QCOMPARE(s.height(), 10);
    QCOMPARE(s.xPos(), 10);
    QCOMPARE(s.GetRefPoint(), GVPPoint(20, 15));
    QCOMPARE(s.GetSimpleRect(), GVPRect(10, 10, 30, 20));
    // Filling the bytes with ones shows which bits get cleared: 0x50 in the first, 0x9E in the
    // second and the low four in the third.
    quint8 info[3] = { 0xFF, 0xFF, 0xFF };
    s.TakeObjInfo(info);
    QCOMPARE(int(info[0]), 0xAF);
    QCOMPARE(int(info[1]), 0x61);
    QCOMPARE(int(info[2]), 0xF0);
    QCOMPARE(s.DefaultSize(), GVPSize(80, 80));
    int index = 0;
    QCOMPARE(s.InsPoint(GVPPoint(1, 1), 0, 0, index), -1);
    QCOMPARE(s.DelPoint(0), 1);
}

void tst_GVShapeGeometry::layerSet()
{
    CGVDrawShape s;
    s.NbcSetLayer(9);
    GVSetOfByte set;
    s.GetLayer(set);
    // Layer 9 falls in byte 9 / 8 = 1 at bit 9 % 8 = 1, which is 0x02.
    QCOMPARE(int(set.aData[1]), 0x02);
    QCOMPARE(int(set.GetSetCount()), 1);
}

void tst_GVShapeGeometry::quarterTurnsByAngleAreExact()
{
    CGVDrawShape s;
    s.NbcSetSnapRect(GVPRect(10, 20, 30, 60));
    // No sine or cosine is passed here. A computed cosine of 90 degrees is not exactly zero, yet
    // the result must match the exact quarter turn.
    s.RotateShape(9000, 0, 0);
    QCOMPARE(s.GetSnapRect(), GVPRect(-60, 10, -20, 30));
    s.RotateShape(-9000, 0, 0);
    QCOMPARE(s.GetSnapRect(), GVPRect(10, 20, 30, 60));
    // Half a turn about its own centre maps the rectangle onto itself.
    s.RotateFromCenter(18000);
    QCOMPARE(s.GetSnapRect(), GVPRect(10, 20, 30, 60));
}

void tst_GVShapeGeometry::ownership()
{
    CGVDataModel m1, m2;
    CGVPage page(&m1);
    CGVDrawShape s;
    s.SetPage(&page);
    QCOMPARE(s.GetModel(), &m1);
    // A shape cannot stay on a page of another model, so changing the model drops the page.
    s.SetModel(&m2);
    QVERIFY(!s.GetPage());
    QCOMPARE(s.GetModel(), &m2);
    QCOMPARE(s.IsInDestruction(), 0);
    QCOMPARE(int(s.GetOrdNum()), 0);

    CGVPage master(&m1, 1);
    master.SetInserted(1); // a page has a number only while inserted
    master.SetPageNum(1);
    auto* a = new CGVDrawShape;
    auto* b = new CGVDrawShape;
    master.InsertObject(a);
    // Inserting b at position 0 pushes a to 1 and makes the stored order numbers stale.
    master.InsertObject(b, 0);
    QVERIFY(master.IsObjOrdNumsDirty());
    // Numbers are brought up to date on demand: asking for one renumbers the list and clears the
    // dirty flag.
    QCOMPARE(int(a->GetOrdNum()), 1);
    QVERIFY(!master.IsObjOrdNumsDirty());
    // The background object is the first one on master page number 1, so b qualifies at position 0
    // and a at position 1 does not.
    QCOMPARE(b->IsMasterPageBackgroundObject(), 1);
    QCOMPARE(a->IsMasterPageBackgroundObject(), 0);
    master.SetPageNum(2);
    QCOMPARE(b->IsMasterPageBackgroundObject(), 0);
}

void tst_GVShapeGeometry::anchorMovesTheShape()
{
    CGVDrawShape s;
    s.NbcSetSnapRect(GVPRect(10, 10, 20, 20));
    s.NbcSetAnchorPos(GVPPoint(5, -5));
    QCOMPARE(s.GetSnapRect(), GVPRect(15, 5, 25, 15));
    // The relative position is the top left corner minus the anchor: (15 - 5, 5 + 5) = (10, 10).
    // Setting it to (0, 0) puts the corner on the anchor, which itself stays.
    QCOMPARE(s.GetRelativePos(), GVPPoint(10, 10));
    s.NbcSetRelativePos(GVPPoint(0, 0));
    QCOMPARE(s.GetSnapRect(), GVPRect(5, -5, 15, 5));
    QCOMPARE(s.GetAnchorPos(), GVPPoint(5, -5));
}

QTEST_MAIN(tst_GVShapeGeometry)
#include "tst_gvshapegeometry.moc"
