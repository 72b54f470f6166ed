/*
 * Exercises the rectangle shape from construction to the saved page, mostly on a frame of (0, 0,
 * 99, 49) whose points can be worked out by hand. The helpers build a rectangle, turn or shear it
 * by writing its geometry directly, and set up a drag from one of its handles. GetXPoly builds the
 * outline on demand and keeps it in m_pOutline, so many tests first fill that cache and then check
 * that a change has dropped it. Angles are in hundredths of a degree, and a positive turn goes
 * anticlockwise on a screen whose y axis points down. Undo, user calls and records are checked on
 * the same shapes, with a data model where one is needed.
 */
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvshapepropaction.h"
#include "kernel/items/gvundoaction.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvformcontrolshape.h"
#include "kernel/shapes/gvoleshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvrectshapegeodata.h"
#include "kernel/view/gvdragstat.h"
#include "kernel/view/gvphdl.h"

#include "tests/kernel/shape/shapetestkit.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cmath>
#include <memory>

// Lets a GVPRect travel in a QVariant, which is how the test data columns hold their values.
Q_DECLARE_METATYPE(GVPRect)

namespace {

using Points = QList<QPoint>;

// With a radius of 0 the setter is not called, so the shape keeps the state its constructor gave
// it.
std::unique_ptr<CGVRectShape> makeRect(const GVPRect& frame, long radius = 0)
{
    auto s = std::make_unique<CGVRectShape>(frame);
    if (radius)
        s->NbcSetEckenradius(radius);
    return s;
}

Points pointsOf(const YPLXPolygon& poly)
{
    Points out;
    for (quint16 i = 0; i < poly.GetPointCount(); ++i)
        out << QPoint(poly[i].x, poly[i].y);
    return out;
}

// Turns the shape about the top-left corner of its frame, with the frame itself unchanged. For
// example 9000 * pi / 18000 is pi / 2, a sine of 1. Writing m_aGeo directly bypasses the shape's
// own operations, so the cached outline and rectangles must be marked dirty here or the next query
// would return the unturned ones.
void turn(CGVRectShape& s, long angle)
{
    const double a = angle * M_PI / 18000.0;
    s.m_aGeo.rotation = angle;
    s.m_aGeo.sinRotation = std::sin(a);
    s.m_aGeo.cosRotation = std::cos(a);
    s.SetXPolyDirty();
    s.SetRectsDirty(0);
}

// RecalcTan must follow the new angle, because the points are moved by the stored tangent. A
// positive angle moves lower points to the left.
void shear(CGVRectShape& s, long angle)
{
    s.m_aGeo.shear = angle;
    s.m_aGeo.RecalcTan();
    s.SetXPolyDirty();
    s.SetRectsDirty(0);
}

// A drag of handle n of the shape from its handle point to p.
struct Drag
{
    // The shape must have a handle n, since its position is read straight away. The drag starts at
    // the handle's own point and makes one move, so the target is already in the state when
    // BegDrag sees it.
    Drag(const CGVRectShape& s, quint16 n, const QPoint& p)
        : hdl(s.GetHdl(n))
    {
        stat.Reset(hdl->GetPos());
        stat.SetHdl(hdl.get());
        stat.NextMove(GVPPoint(p.x(), p.y()));
    }
    // The drag state keeps a plain pointer to this handle. Declared first, the handle is created
    // before the state and destroyed after it.
    std::unique_ptr<GVPHdl> hdl;
    CGVDragStat stat;
};

} // namespace

// The rectangle: outline, handles, rectangles, the radius drag and its undo,
// glue points, capabilities, conversion, factory rows and the record.
class tst_GVRectShape : public QObject
{
    Q_OBJECT

private slots:
    // The tests' shapes are finished with when Qt Test calls this, after the last of them, so the
    // static item pool can go.
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void construction();
    void outline_data();
    void outline();
    void outlineFlags();
    void outlineIsCachedUntilTheShapeChanges();
    void handles_data();
    void handles();
    void boundRectangle_data();
    void boundRectangle();
    void boundRectangleAtTheEndOfTheRange();
    void snapRectangles();
    void radiusDrag_data();
    void radiusDrag();
    void radiusDragUndoAndRedo();
    void unchangedRadiusRecordsNoUndo();
    void dragCommentAndFeedback();
    void frameDragDropsTheOutline();
    void geoDataKeepsTheRadius();
    void gluePoints_data();
    void gluePoints();
    void capabilities_data();
    void capabilities();
    void names();
    void conversion_data();
    void conversion();
    void factoryRows_data();
    void factoryRows();
    void placeholderTypes();
    void recordDropsTheOutline();
    void damagedRecordFailsCleanly();
    void pageFileRoundTrip();
};

void tst_GVRectShape::construction()
{
    // Its own type id: left at the text frame's 16, a saved rectangle would
    // read back as a text frame.
    CGVRectShape plain;
    QCOMPARE(int(plain.GetObjIdentifier()), 3);
    QVERIFY(plain.m_bClosed);
    QVERIFY(!plain.m_pOutline);
    QCOMPARE(plain.GetEckenradius(), 0L);
    CGVRectShape framed(GVPRect(0, 0, 10, 10));
    QCOMPARE(int(framed.GetObjIdentifier()), 3);
    QVERIFY(!framed.IsTextFrame());
    // A kind passed to the constructor makes the shape a text frame. GetObjIdentifier then reports
    // the kind, while m_nObjType can still hold 3, as the shape built with both arguments shows.
    // Code that needs the saved type should ask the method and not read the field.
    CGVRectShape kind(17u);
    QCOMPARE(int(kind.GetObjIdentifier()), 17);
    QVERIFY(kind.IsTextFrame());
    CGVRectShape both(17u, GVPRect(0, 0, 10, 10));
    QCOMPARE(int(both.m_nObjType), 3);
    QCOMPARE(int(both.GetObjIdentifier()), 17);
    QCOMPARE(both.GetBaseName(), QString("rect"));
    QCOMPARE(int(framed.GetCreatePointer()), 54);
    QCOMPARE(int(both.GetCreatePointer()), 63);
    // Eight frame handles and the radius handle.
    QCOMPARE(int(framed.GetHdlCount()), 9);
}

// Without a radius the outline runs from the bottom centre to the bottom-left, top-left, top-right
// and bottom-right corners and back, 6 points. With one, each corner becomes a curve of 4 points,
// two ends and two controls, which makes 1 + 4 * 4 + 1 = 18.
void tst_GVRectShape::outline_data()
{
    QTest::addColumn<GVPRect>("frame");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("shearAngle");
    QTest::addColumn<int>("count");
    // Index -> point; only the listed ones are compared.
    QTest::addColumn<QList<int>>("indices");
    QTest::addColumn<Points>("points");

    const GVPRect r(0, 0, 99, 49);
    QTest::newRow("no radius starts at the bottom centre")
        << r << 0 << 0 << 0 << 6 << QList<int>{ 0, 1, 2, 3, 4, 5 }
        << Points{ { 49, 49 }, { 0, 49 }, { 0, 0 }, { 99, 0 }, { 99, 49 }, { 49, 49 } };
    QTest::newRow("radius 10 has 18 points")
        << r << 10 << 0 << 0 << 18 << QList<int>{ 0, 1, 2, 3, 4, 5, 8, 12, 16, 17 }
        << Points{ { 49, 49 }, { 10, 49 }, { 5, 49 }, { 0, 44 }, { 0, 39 }, { 0, 10 }, { 10, 0 }, { 99, 10 },
                   { 89, 49 }, { 49, 49 } };
    // The limits are taken per axis: 99 / 2 = 49 across and 49 / 2 = 24 down. The first curve
    // therefore ends at y = 49 - 24 = 25.
    QTest::newRow("radius 1000 is clamped to 49 and 24")
        << r << 1000 << 0 << 0 << 18 << QList<int>{ 1, 4, 8, 12 }
        << Points{ { 49, 49 }, { 0, 25 }, { 49, 0 }, { 99, 24 } };
    // Half of a width of 1 is 0, so the radius is limited to nothing and no curves are made. The
    // points still come in another order than without a radius: the bottom centre is followed by
    // top-left, top-right, bottom-right and bottom-left. Code that indexes into a 6-point outline
    // has to allow for both orders.
    QTest::newRow("two wide with a radius gives 6 points")
        << GVPRect(0, 0, 1, 49) << 10 << 0 << 0 << 6 << QList<int>{ 0, 1, 2, 3, 4, 5 }
        << Points{ { 0, 49 }, { 0, 0 }, { 1, 0 }, { 1, 49 }, { 0, 49 }, { 0, 49 } };
    QTest::newRow("two high with a radius gives 6 points")
        << GVPRect(10, 10, 60, 11) << 10 << 0 << 0 << 6 << QList<int>{ 0, 1, 2, 3, 4, 5 }
        << Points{ { 35, 11 }, { 10, 10 }, { 60, 10 }, { 60, 11 }, { 10, 11 }, { 35, 11 } };
    // The offset (dx, dy) from the corner (10, 20) becomes (dy, -dx). The bottom centre at offset
    // (49, 49) lands on (10 + 49, 20 - 49) = (59, -29), and the corner itself stays put.
    QTest::newRow("turned 90 about the top-left corner")
        << GVPRect(10, 20, 109, 69) << 0 << 9000 << 0 << 6 << QList<int>{ 0, 1, 2, 3, 4 }
        << Points{ { 59, -29 }, { 59, 20 }, { 10, 20 }, { 10, -79 }, { 59, -79 } };
    // Each point moves left by its distance below the top edge, as the tangent is 1: the
    // bottom-right corner goes from 99 to 99 - 49 = 50, while the top edge does not move.
    QTest::newRow("sheared 45 about the top-left corner")
        << r << 0 << 0 << 4500 << 6 << QList<int>{ 0, 1, 2, 3, 4 }
        << Points{ { 0, 49 }, { -49, 49 }, { 0, 0 }, { 99, 0 }, { 50, 49 } };
}

void tst_GVRectShape::outline()
{
    QFETCH(GVPRect, frame);
    QFETCH(int, radius);
    QFETCH(int, rotation);
    QFETCH(int, shearAngle);
    QFETCH(int, count);
    QFETCH(QList<int>, indices);
    QFETCH(Points, points);
    auto s = makeRect(frame, radius);
    if (rotation)
        turn(*s, rotation);
    if (shearAngle)
        shear(*s, shearAngle);
    const Points got = pointsOf(s->GetXPoly());
    QCOMPARE(got.size(), count);
    for (int i = 0; i < indices.size(); ++i)
        QCOMPARE(got.at(indices.at(i)), points.at(i));
}

void tst_GVRectShape::outlineFlags()
{
    auto s = makeRect(GVPRect(0, 0, 99, 49), 10);
    const YPLXPolygon& p = s->GetXPoly();
    // The pairs of 2 at indices 2, 6, 10 and 14 are the control points of the four corner curves.
    // The curve ends carry 1, except index 5, where the second curve begins, which carries 0 like
    // the first and last points.
    const QList<int> want{ 0, 1, 2, 2, 1, 0, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 0 };
    QList<int> got;
    for (quint16 i = 0; i < p.GetPointCount(); ++i)
        got << int(p.GetFlags(i));
    QCOMPARE(got, want);
}

// The cache is filled again before each change, so a null m_pOutline afterwards shows that this
// particular change dropped it. After NbcSetEckenradius alone the old 18 points are still
// returned, so a caller that sets the radius must also mark the outline dirty.
void tst_GVRectShape::outlineIsCachedUntilTheShapeChanges()
{
    auto s = makeRect(GVPRect(0, 0, 99, 49), 10);
    const YPLXPolygon* first = &s->GetXPoly();
    QCOMPARE(&s->GetXPoly(), first);
    // The radius alone does not drop it; the operations that change it do.
    s->NbcSetEckenradius(0);
    QCOMPARE(s->GetXPoly().GetPointCount(), quint16(18));
    s->NbcMove(GVPSize(5, 5));
    QVERIFY(!s->m_pOutline);
    QCOMPARE(s->GetXPoly().GetPointCount(), quint16(6));
    // Index 2 is the top-left corner of the square outline, moved by (5, 5).
    QCOMPARE(s->GetXPoly()[2], GVPPoint(5, 5));
    s->NbcSetLogicRect(GVPRect(0, 0, 20, 20));
    QVERIFY(!s->m_pOutline);
    s->GetXPoly();
    s->SetItem(XLineWidthItem(3));
    QVERIFY(!s->m_pOutline);
    s->GetXPoly();
    s->NbcRotate(GVPPoint(0, 0), 9000, 1.0, 0.0);
    QVERIFY(!s->m_pOutline);
}

// Handle 0 sits on the top edge at the radius, and handles 1 to 8 go round the frame row by row.
// Its limit is half the larger side, (99 + 1) / 2 = 50, so for a large radius it stands apart from
// the outline, whose curves stop at 49 and 24.
void tst_GVRectShape::handles_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("protect");
    QTest::addColumn<Points>("points");
    const Points frame{ { 0, 0 }, { 49, 0 }, { 99, 0 }, { 0, 24 }, { 99, 24 }, { 0, 49 }, { 49, 49 }, { 99, 49 } };
    QTest::newRow("no radius: handle 0 on the corner") << 0 << 0 << 0 << (Points{ { 0, 0 } } + frame);
    QTest::newRow("radius 10") << 10 << 0 << 0 << (Points{ { 10, 0 } } + frame);
    QTest::newRow("radius 1000 sits at half the larger side") << 1000 << 0 << 0 << (Points{ { 50, 0 } } + frame);
    // The radius handle at (10, 0) turns to (0, -10), and the frame handle at (99, 24) to (24,
    // -99).
    QTest::newRow("turned 90 about the corner")
        << 10 << 9000 << 0
        << Points{ { 0, -10 }, { 0, 0 }, { 0, -49 }, { 0, -99 }, { 24, 0 }, { 24, -99 }, { 49, 0 }, { 49, -49 },
                   { 49, -99 } };
    QTest::newRow("protected: none at all") << 10 << 0 << 1 << Points{};
}

void tst_GVRectShape::handles()
{
    QFETCH(int, radius);
    QFETCH(int, rotation);
    QFETCH(int, protect);
    QFETCH(Points, points);
    auto s = makeRect(GVPRect(0, 0, 99, 49), radius);
    if (rotation)
        turn(*s, rotation);
    s->m_bResizeProtect = protect;
    // Runs one index past the nine handles to check that the next one is null. With resizing
    // protected the list of points is empty, so all ten must be null.
    for (quint16 n = 0; n < 10; ++n) {
        std::unique_ptr<GVPHdl> h(s->GetHdl(n));
        if (n >= points.size()) {
            QVERIFY2(!h, qPrintable(QString("handle %1").arg(n)));
            continue;
        }
        QVERIFY(h);
        QCOMPARE(QPoint(h->GetPos().x, h->GetPos().y), points.at(n));
        // Frame handles use their index as their kind, so handle 0 needs a kind of its own.
        QCOMPARE(int(h->GetKind()), n == 0 ? int(GVP_HDL_CIRC) : n);
        QCOMPARE(h->GetObj(), s.get());
        QCOMPARE(h->GetDrehWink(), qint64(rotation));
    }
}

// The line adds half its width on all sides, but its full width when a square-cornered shape is
// turned. The tip of such a corner reaches about 2 * 1.41 = 2.8 beyond the frame for a line of 4,
// more than the half of 2. Rounded corners have no such tip and keep the half.
void tst_GVRectShape::boundRectangle_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("margin");
    QTest::newRow("plain, line 4") << 0 << 0 << 4 << 2;
    QTest::newRow("turned, no radius, line 4") << 3000 << 0 << 4 << 4;
    QTest::newRow("turned, radius, line 4") << 3000 << 10 << 4 << 2;
    QTest::newRow("turned, no line") << 3000 << 0 << 0 << 0;
}

void tst_GVRectShape::boundRectangle()
{
    QFETCH(int, rotation);
    QFETCH(int, radius);
    QFETCH(int, width);
    QFETCH(int, margin);
    auto s = makeRect(GVPRect(0, 0, 99, 49), radius);
    s->SetItem(XLineWidthItem(width));
    if (rotation)
        turn(*s, rotation);
    const GVPRect snap = s->GetSnapRect();
    const GVPRect bound = s->GetBoundRect();
    // The right and bottom edges get 2 units more than the line margin, even when the line has no
    // width.
    QCOMPARE(bound, GVPRect(snap.left - margin, snap.top - margin, snap.right + margin + 2, snap.bottom + margin + 2));
}

// Edges at the end of the 32-bit range, as a damaged page file gives them:
// the line and shadow margins stop there instead of wrapping.
void tst_GVRectShape::boundRectangleAtTheEndOfTheRange()
{
    // Here right + 2 + 2 would exceed the largest 32-bit value, while the left edge has room and
    // moves out by 2 as usual.
    auto s = makeRect(GVPRect(2147483600, 2147483600, 2147483647, 2147483647), 0);
    s->SetItem(XLineWidthItem(4));
    const GVPRect bound = s->GetBoundRect();
    QCOMPARE(bound.right, 2147483647);
    QCOMPARE(bound.bottom, 2147483647);
    QCOMPARE(bound.left, 2147483600 - 2);
}

void tst_GVRectShape::snapRectangles()
{
    auto s = makeRect(GVPRect(0, 0, 99, 49), 20);
    turn(*s, 4500);
    // Rounded and turned: the bounds of the outline with its control points.
    QCOMPARE(s->GetSnapRect(), s->GetXPoly().GetBoundRect());
    // The setter leaves the outline and rectangles as they were, so both are marked dirty by hand
    // before the next query.
    s->NbcSetEckenradius(0);
    s->SetXPolyDirty();
    s->SetRectsDirty(0);
    const GVPRect square = s->GetSnapRect();
    // Square and turned 45: the frame's turned corners.
    QCOMPARE(square.left, 0);
    // At 45 degrees the sine and cosine are about 0.707, so the width of 99 contributes 70 and the
    // height of 49 contributes 35. The far corner reaches x = 70 + 35, and the top-right corner
    // rises to y = -70.
    QCOMPARE(square.right, 35 + 70);
    QCOMPARE(square.top, -70);

    auto t = makeRect(GVPRect(0, 0, 99, 49));
    GVPRect out;
    // The turn is left out of this rectangle but the shear is not: at 45 degrees the bottom edge
    // is shifted by the full height of 49, to the right for a negative angle and to the left for a
    // positive one.
    t->TakeUnrotatedSnapRect(out);
    QCOMPARE(out, GVPRect(0, 0, 99, 49));
    shear(*t, -4500);
    t->TakeUnrotatedSnapRect(out);
    QCOMPARE(out, GVPRect(0, 0, 99 + 49, 49));
    shear(*t, 4500);
    t->TakeUnrotatedSnapRect(out);
    QCOMPARE(out, GVPRect(-49, 0, 99, 49));
}

// The new radius is the pointer's distance from the left edge along the top edge, never below 0.
// There is no upper limit here, as 90 is stored although the curves are drawn with at most 49 and
// 24. For the turned shape (2, -25) is first turned back to (25, 2), which gives 25.
void tst_GVRectShape::radiusDrag_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("radius");
    QTest::newRow("to the right") << 0 << QPoint(17, 3) << 17;
    QTest::newRow("left of the frame gives 0") << 0 << QPoint(-30, 0) << 0;
    QTest::newRow("beyond the half is kept") << 0 << QPoint(90, 0) << 90;
    QTest::newRow("turned 90: measured along the turned top edge") << 9000 << QPoint(2, -25) << 25;
}

void tst_GVRectShape::radiusDrag()
{
    QFETCH(int, rotation);
    QFETCH(QPoint, to);
    QFETCH(int, radius);
    CGVDataModel model;
    auto s = makeRect(GVPRect(0, 0, 99, 49), 5);
    s->SetModel(&model);
    if (rotation)
        turn(*s, rotation);
    RecordingUserCall calls;
    s->m_pUserCall = &calls;
    Drag d(*s, 0, to);
    QVERIFY(s->BegDrag(d.stat));
    QVERIFY(d.stat.IsAttributeDrag());
    QVERIFY(s->MovDrag(d.stat));
    // A move changes only the drag state; the shape keeps its radius of 5 until EndDrag.
    QCOMPARE(s->GetEckenradius(), 5L);
    // Fills the cache, so that the null check after EndDrag means something.
    s->GetXPoly();
    QVERIFY(s->EndDrag(d.stat));
    QCOMPARE(s->GetEckenradius(), long(radius));
    QVERIFY(!s->m_pOutline);
    QCOMPARE(calls.kinds(), QList<int>{ 1 });
    // The recorder is declared after the shape and so destroyed before it; the pointer must not
    // outlast it.
    s->m_pUserCall = nullptr;
}

// A finished drag leaves one undo group holding one integer action with the old and new radius.
// Undo and redo have to drop the cached outline as well as set the value, which the change from 18
// points to 6 and back shows.
void tst_GVRectShape::radiusDragUndoAndRedo()
{
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    auto* s = static_cast<CGVRectShape*>(PVDraw()->MakeNewObject(100, 3, page, nullptr));
    s->NbcSetLogicRect(GVPRect(0, 0, 99, 49));
    page->InsertObject(s);
    // The count is taken after the shape is set up, so that anything recorded before the drag does
    // not matter.
    const unsigned long before = model.GetUndoActionCount();
    Drag d(*s, 0, QPoint(12, 0));
    s->BegDrag(d.stat);
    s->MovDrag(d.stat);
    s->EndDrag(d.stat);
    QCOMPARE(s->GetEckenradius(), 12L);
    QCOMPARE(model.GetUndoActionCount(), before + 1);
    auto* group = dynamic_cast<CGVUndoGroup*>(model.GetUndoAction(0));
    QVERIFY(group);
    QCOMPARE(group->GetComment(), QString("Undo"));
    QCOMPARE(int(group->GetActionCount()), 1);
    auto* action = dynamic_cast<CGVShapeIntAction*>(group->GetAction(0));
    QVERIFY(action);
    QCOMPARE(action->m_nPropId, P_ID_ECKENRADIUS);
    QCOMPARE(action->m_nNewValue, 12);
    QCOMPARE(action->m_nOldValue, 0);
    QCOMPARE(action->m_bRelayout, 1);

    // Caches the rounded outline first; without this call the check after Undo would pass even if
    // the old outline were never dropped.
    s->GetXPoly();
    model.Undo();
    QCOMPARE(s->GetEckenradius(), 0L);
    QCOMPARE(s->GetXPoly().GetPointCount(), quint16(6));
    model.Redo();
    QCOMPARE(s->GetEckenradius(), 12L);
    QCOMPARE(s->GetXPoly().GetPointCount(), quint16(18));
}

// The target (10, 30) has the same x as the handle, and the height does not count, so the drag
// ends with the radius of 10 it began with. EndDrag still succeeds but adds nothing to the undo
// list.
void tst_GVRectShape::unchangedRadiusRecordsNoUndo()
{
    CGVDataModel model;
    auto s = makeRect(GVPRect(0, 0, 99, 49), 10);
    s->SetModel(&model);
    HintRecorder hints;
    s->AddListener(hints);
    RecordingUserCall calls;
    s->m_pUserCall = &calls;
    Drag d(*s, 0, QPoint(10, 30));
    s->BegDrag(d.stat);
    QVERIFY(s->EndDrag(d.stat));
    QCOMPARE(model.GetUndoActionCount(), 0UL);
    QCOMPARE(s->GetEckenradius(), 10L);
    // Still repainted before and after, and the user call sent.
    QCOMPARE(hints.kinds.size(), 2);
    QCOMPARE(calls.kinds(), QList<int>{ 1 });
    s->m_pUserCall = nullptr;
    // The recorder of hints goes before the shape does, so it is taken off the listener list
    // first.
    s->RemoveListener(hints);
}

void tst_GVRectShape::dragCommentAndFeedback()
{
    // The model outlives the shape whose items live in its pool.
    CGVDataModel model;
    auto s = makeRect(GVPRect(0, 0, 99, 49));
    Drag d(*s, 0, QPoint(20, 0));
    // Without a model the length text is empty.
    QCOMPARE(s->GetDragComment(d.stat, 0, 0), QString("()"));
    // With 1 as the last argument the comment for a radius drag is empty.
    QCOMPARE(s->GetDragComment(d.stat, 0, 1), QString());
    s->SetModel(&model);
    // The model's length text writes no digits either.
    QCOMPARE(s->GetDragComment(d.stat, 0, 0), QString("()"));
    YPLXPolyPolygon poly;
    // The feedback is drawn with the dragged radius of 20, although the shape itself still has 0:
    // 18 points, the first curve starting at x = 20.
    s->TakeDragPoly(d.stat, poly);
    QCOMPARE(int(poly.Count()), 1);
    QCOMPARE(poly[0].GetPointCount(), quint16(18));
    QCOMPARE(poly[0][1], GVPPoint(20, 49));
    // A frame handle: the text frame's comment and the dragged frame's outline.
    Drag frame(*s, 8, QPoint(49, 29));
    QCOMPARE(s->GetDragComment(frame.stat, 0, 0), QString("Drag"));
    s->TakeDragPoly(frame.stat, poly);
    QCOMPARE(poly[0][3], GVPPoint(49, 0));
    QCOMPARE(poly[0][4], GVPPoint(49, 29));
}

void tst_GVRectShape::frameDragDropsTheOutline()
{
    auto s = makeRect(GVPRect(0, 0, 99, 49), 10);
    s->GetXPoly();
    // Handle 8 is the bottom-right corner, so the drag resizes the frame and is not an attribute
    // drag.
    Drag d(*s, 8, QPoint(59, 39));
    QVERIFY(s->BegDrag(d.stat));
    QVERIFY(!d.stat.IsAttributeDrag());
    s->MovDrag(d.stat);
    s->EndDrag(d.stat);
    QCOMPARE(s->m_rcText, GVPRect(0, 0, 59, 39));
    // Index 12 is where the top-right curve meets the right edge. A stale outline would still give
    // (99, 10).
    QCOMPARE(s->GetXPoly()[12], GVPPoint(59, 10));
}

// The saved geometry carries the radius besides the frame. The outline is built from the changed
// values before the restore, so the last check fails if RestGeoData leaves it cached.
void tst_GVRectShape::geoDataKeepsTheRadius()
{
    auto s = makeRect(GVPRect(0, 0, 99, 49), 10);
    std::unique_ptr<GVPObjGeoData> geo(s->NewGeoData());
    QVERIFY(dynamic_cast<CGVRectShapeGeoData*>(geo.get()));
    s->SaveGeoData(*geo);
    QCOMPARE(static_cast<CGVRectShapeGeoData&>(*geo).m_nCornerRadius, qint64(10));
    s->NbcSetEckenradius(30);
    s->NbcSetLogicRect(GVPRect(5, 5, 50, 50));
    s->GetXPoly();
    s->RestGeoData(*geo);
    QCOMPARE(s->GetEckenradius(), 10L);
    QCOMPARE(s->m_rcText, GVPRect(0, 0, 99, 49));
    QCOMPARE(s->GetXPoly()[1], GVPPoint(10, 49));
}

// The points are offsets from the centre of the snap rectangle, pushed outwards by half the line
// width rounded up: for a line of 3 that is 2, so 25 becomes 27 and 50 becomes 52. The width
// counts even when the line style is 0. Index 4, beyond the four real points, gives the frame's
// top-left corner without the line.
void tst_GVRectShape::gluePoints_data()
{
    QTest::addColumn<int>("corner");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("lineStyle");
    QTest::addColumn<Points>("offsets");
    // Frame (0, 0, 100, 50), centre (50, 25).
    QTest::newRow("vertex, line 3") << 0 << 3 << 1
                                    << Points{ { 0, -27 }, { 52, 0 }, { 0, 27 }, { -52, 0 }, { -50, -25 } };
    QTest::newRow("vertex, width kept without a line") << 0 << 3 << 0
                                                       << Points{ { 0, -27 }, { 52, 0 }, { 0, 27 }, { -52, 0 } };
    QTest::newRow("corner, line 4") << 1 << 4 << 1
                                    << Points{ { -52, -27 }, { 52, -27 }, { 52, 27 }, { -52, 27 }, { -50, -25 } };
}

void tst_GVRectShape::gluePoints()
{
    QFETCH(int, corner);
    QFETCH(int, width);
    QFETCH(int, lineStyle);
    QFETCH(Points, offsets);
    auto s = makeRect(GVPRect(0, 0, 100, 50));
    s->SetItem(XLineWidthItem(width));
    s->SetItem(XLineStyleItem(YPLXLineStyle(lineStyle)));
    for (int n = 0; n < offsets.size(); ++n) {
        const CGVPortShape p = corner ? s->GetCornerGluePoint(quint16(n)) : s->GetVertexGluePoint(quint16(n));
        QCOMPARE(QPoint(p.m_ptPortPos.x, p.m_ptPortPos.y), offsets.at(n));
        QCOMPARE(int(p.m_bNoPercent), 1);
        QCOMPARE(int(p.m_bReallyAbsolute), 0);
        QCOMPARE(int(p.m_nEscDir), 0);
        QCOMPARE(int(p.m_nPortId), 0);
        QCOMPARE(int(p.m_nAlign), 0);
        QCOMPARE(p.m_nPortType, 1);
    }
    // Turned 90 about (0, 0): the frame's top edge becomes the left edge of
    // the snap rectangle (0, -100, 50, 0), centre (25, -50).
    turn(*s, 9000);
    // Repeats the rounding of the shape: widths 3 and 4 both give 2, so the turned vertex point is
    // (-27, 0) and the turned corner point (-27, 52).
    const int w = (width + 1) / 2;
    const CGVPortShape first = corner ? s->GetCornerGluePoint(0) : s->GetVertexGluePoint(0);
    QCOMPARE(QPoint(first.m_ptPortPos.x, first.m_ptPortPos.y), corner ? QPoint(-25 - w, 50 + w) : QPoint(-25 - w, 0));
}

// The values are the three capability bytes in hex. A gradient fill differs from the plain one by
// bit 0x04 of the second byte, fb against ff.
void tst_GVRectShape::capabilities_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("fill");
    QTest::addColumn<QByteArray>("info");
    QTest::newRow("rectangle") << 0 << 0 << 1 << QByteArray::fromHex("fffbff");
    QTest::newRow("gradient fill") << 0 << 0 << 2 << QByteArray::fromHex("ffffff");
    QTest::newRow("text frame, no fill, no line, turned 30")
        << 17 << 3000 << 0 << QByteArray::fromHex("3b72fc");
    QTest::newRow("text frame with fill") << 17 << 0 << 1 << QByteArray::fromHex("3ff2ff");
}

void tst_GVRectShape::capabilities()
{
    QFETCH(int, kind);
    QFETCH(int, rotation);
    QFETCH(int, fill);
    QFETCH(QByteArray, info);
    std::unique_ptr<CGVRectShape> s(kind ? new CGVRectShape(unsigned(kind), GVPRect(0, 0, 99, 49))
                                         : new CGVRectShape(GVPRect(0, 0, 99, 49)));
    s->SetItem(XFillStyleItem(YPLXFillStyle(fill)));
    // The text frame rows also lose their line, so that the fill alone tells them apart from a
    // frame with neither.
    if (kind) {
        s->SetItem(XLineStyleItem(YPLXLineStyle(0)));
    }
    if (rotation)
        turn(*s, rotation);
    // Starts with all bits set, so the expected zeros must have been cleared by the call.
    quint8 rec[3] = { 0xFF, 0xFF, 0xFF };
    s->TakeObjInfo(rec);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(rec), 3).toHex(), info.toHex());
}

// The caller passes in the type name and the method extends that text in place. The shape's own
// name is added in quotes when there is one, and the plural form leaves it out.
void tst_GVRectShape::names()
{
    auto s = makeRect(GVPRect(0, 0, 99, 49));
    QString text = QStringLiteral("Rectangle");
    s->TakeObjNameSingul(text);
    QCOMPARE(text, QString("Rectangle"));
    s->SetName(QStringLiteral("Tank1"));
    s->TakeObjNameSingul(text);
    QCOMPARE(text, QString("Rectangle 'Tank1'"));
    QString plural = QStringLiteral("Rectangles");
    s->TakeObjNamePlural(plural);
    QCOMPARE(plural, QString("Rectangles"));
}

// The result is type 8 for straight lines and 11 for curves. As curves each segment takes 3 points
// after the start: 4 edges give 4 * 3 + 1 = 13, and 4 edges with 4 corner curves give 8 * 3 + 1 =
// 25. The count -1 stands for a flattened outline, where the test asks only for more than 18
// points.
void tst_GVRectShape::conversion_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("bezier");
    QTest::addColumn<int>("withModel");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::newRow("square corners, no bezier") << 0 << 0 << 0 << 8 << 5;
    QTest::newRow("square corners, bezier") << 0 << 1 << 0 << 11 << 13;
    QTest::newRow("rounded, bezier") << 10 << 1 << 0 << 11 << 25;
    QTest::newRow("rounded, flattened with a model") << 10 << 0 << 1 << 8 << -1;
}

void tst_GVRectShape::conversion()
{
    QFETCH(int, radius);
    QFETCH(int, bezier);
    QFETCH(int, withModel);
    QFETCH(int, kind);
    QFETCH(int, count);
    CGVDataModel model;
    auto s = makeRect(GVPRect(0, 0, 99, 49), radius);
    if (withModel)
        s->SetModel(&model);
    std::unique_ptr<CGVDrawShape> made(s->DoConvertToPolyObj(bezier));
    QVERIFY(made);
    QVERIFY(made->IsA(&CGVPathShape::CreateType));
    auto* path = static_cast<CGVPathShape*>(made.get());
    QCOMPARE(int(path->GetObjIdentifier()), kind);
    QVERIFY(path->m_bClosed);
    QCOMPARE(int(path->GetPathPoly().Count()), 1);
    const YPLXPolygon& o = *path->GetPathPoly().GetObject(0);
    if (count >= 0)
        QCOMPARE(int(o.GetPointCount()), count);
    else
        QVERIFY(o.GetPointCount() > 18);
    // Starts and ends at the bottom-left corner or the start of its arc.
    const GVPPoint start = radius ? GVPPoint(10, 49) : GVPPoint(0, 49);
    QCOMPARE(o[0], start);
    QCOMPARE(o[quint16(o.GetPointCount() - 1)], start);
    QCOMPARE(path->m_rcText, GVPRect(0, 0, 99, 49));
    QCOMPARE(path->m_strCaption, QString());
}

// All five type numbers produce a rectangle that reports the number it was made with. Number 17
// alone is a text frame, and 19 alone refuses to turn and is an embedded object.
void tst_GVRectShape::factoryRows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("frame");
    QTest::newRow("3 rectangle") << 3 << 0;
    QTest::newRow("17 text rectangle") << 17 << 1;
    QTest::newRow("19 embedded object") << 19 << 0;
    QTest::newRow("26 form control") << 26 << 0;
    QTest::newRow("40 rectangle") << 40 << 0;
}

void tst_GVRectShape::factoryRows()
{
    QFETCH(int, type);
    QFETCH(int, frame);
    std::unique_ptr<CGVDrawShape> s(PVDraw()->MakeNewObject(100, quint16(type), nullptr, nullptr));
    QVERIFY(s);
    QVERIFY(s->IsA(&CGVRectShape::CreateType));
    QCOMPARE(int(s->GetObjIdentifier()), type);
    QCOMPARE(int(static_cast<CGVRectShape*>(s.get())->IsTextFrame() != 0), frame);
    QCOMPARE(s->GetBaseName(), QString("rect"));
    QCOMPARE(s->IsA(&CGVOleShape::CreateType), type == 19);
    QCOMPARE(s->IsA(&CGVFormControlShape::CreateType), type == 26);
    QCOMPARE(int(s->m_bNoRotate), type == 19 ? 1 : 0);
}

// Both classes count as rectangles, but neither counts as the other, and a plain rectangle is not
// an embedded object. Type() has to return the address of the class's own CreateType, since IsA is
// asked with those same addresses.
void tst_GVRectShape::placeholderTypes()
{
    CGVOleShape ole(0);
    CGVFormControlShape form(QString(), 1);
    QVERIFY(ole.IsA(&CGVRectShape::CreateType));
    QVERIFY(form.IsA(&CGVRectShape::CreateType));
    QVERIFY(ole.IsA(&CGVTextShape::CreateType));
    QVERIFY(!ole.IsA(&CGVFormControlShape::CreateType));
    QVERIFY(!form.IsA(&CGVOleShape::CreateType));
    QVERIFY(!CGVRectShape().IsA(&CGVOleShape::CreateType));
    QVERIFY(ole.Type() == &CGVOleShape::CreateType);
    QVERIFY(form.Type() == &CGVFormControlShape::CreateType);
}

// The target has a cached square outline when it reads a record with radius 10, so the change from
// 6 to 18 points shows that reading drops the cache. Writing the target again must give the same
// bytes.
void tst_GVRectShape::recordDropsTheOutline()
{
    CGVDataModel model;
    auto src = makeRect(GVPRect(0, 0, 99, 49), 10);
    src->SetModel(&model);
    // Saving a list indexes the properties first.
    src->BuildIndexForProp();
    const QByteArray record = recordOf(*src);
    auto dst = makeRect(GVPRect(0, 0, 99, 49));
    dst->SetModel(&model);
    QCOMPARE(dst->GetXPoly().GetPointCount(), quint16(6));
    readRecord(*dst, record);
    QCOMPARE(dst->GetEckenradius(), 10L);
    QCOMPARE(dst->GetXPoly().GetPointCount(), quint16(18));
    QCOMPARE(recordOf(*dst).toHex(), record.toHex());
}

void tst_GVRectShape::damagedRecordFailsCleanly()
{
    auto src = makeRect(GVPRect(0, 0, 99, 49));
    const QByteArray record = recordOf(*src);
    // Cuts the record after 0, 7, 14 and so on bytes, always short of the full length. Each cut
    // must leave the stream in an error state and the old outline dropped, even when there was
    // nothing to read.
    for (int n = 0; n < record.size(); n += 7) {
        auto dst = makeRect(GVPRect(0, 0, 10, 10));
        dst->GetXPoly();
        QDataStream in(record.left(n));
        dst->ReadData(in);
        QVERIFY(in.status() != QDataStream::Ok);
        QVERIFY(!dst->m_pOutline);
    }
}

// Saves one shape of each rectangle type, loads the page and compares it, then saves again and
// expects identical bytes. The first model lives in its own block, so it is gone before the file
// is opened.
void tst_GVRectShape::pageFileRoundTrip()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("rects.pvg");
    const QString second = dir.filePath("again.pvg");
    const QList<int> types{ 3, 17, 19, 26, 40 };
    {
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        model.InsertPage(page);
        int i = 0;
        for (int type : types) {
            auto* s = static_cast<CGVRectShape*>(PVDraw()->MakeNewObject(100, quint16(type), page, nullptr));
            // Frame and radius depend on the index, so swapped or shared values would show up. The
            // last shape, i = 4, gets the frame (40, 20, 139, 69) and radius 9, and its first
            // curve starts at x = 40 + 9 = 49.
            s->NbcSetLogicRect(GVPRect(10 * i, 20, 10 * i + 99, 69));
            s->NbcSetEckenradius(5 + i);
            s->NbcSetText(QStringLiteral("R%1").arg(type));
            page->InsertObject(s);
            ++i;
        }
        QVERIFY(model.SaveDocument(first));
    }
    CGVDataModel back;
    QVERIFY(back.OpenDocument(first));
    CGVPage* page = back.GetPage(0);
    QCOMPARE(int(page->count()), types.size());
    for (int i = 0; i < types.size(); ++i) {
        auto* s = page->GetObj(quint32(i));
        QVERIFY(s->IsA(&CGVRectShape::CreateType));
        QCOMPARE(int(s->GetObjIdentifier()), types.at(i));
        auto* r = static_cast<CGVRectShape*>(s);
        QCOMPARE(r->GetEckenradius(), long(5 + i));
        QCOMPARE(r->m_rcText, GVPRect(10 * i, 20, 10 * i + 99, 69));
        QCOMPARE(r->m_strCaption, QStringLiteral("R%1").arg(types.at(i)));
        QCOMPARE(r->GetXPoly()[1], GVPPoint(10 * i + 5 + i, 69));
    }
    // The embedded object and the form control must come back as their own classes, not just as
    // rectangles with the right number.
    QVERIFY(page->GetObj(2)->IsA(&CGVOleShape::CreateType));
    QVERIFY(page->GetObj(3)->IsA(&CGVFormControlShape::CreateType));
    QVERIFY(back.SaveDocument(second));
    QFile a(first), b(second);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll().toHex(), a.readAll().toHex());
}

QTEST_MAIN(tst_GVRectShape)
#include "tst_gvrectshape.moc"
