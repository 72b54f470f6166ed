/*
 * Checks how CGVGroupShape moves, transforms, hit-tests, paints and exports itself, both with
 * children and as an empty group that has only its own rectangle. Logging shapes record the order
 * of calls a group makes on its children, and a user-call log and a hint listener count what the
 * group reports about itself. The hit tests compare the kernel's answers with slow walks of the
 * shape tree written here, on randomly placed boxes. A page has to be painted before its hit test
 * is asked, because the hit order comes from the last paint. The SVG test also hands the exported
 * file to outside programs, which must accept it.
 */
#include "../model/modeltestkit.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvpobjusercall.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvxpaintinforec.h"

#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>

namespace {

// Records the user calls a shape makes about itself.
class CallLog : public GVPObjUserCall
{
public:
    // Drops calls about shapes other than the owner, so a count stays the group's own. While
    // m_pOwner is null nothing is recorded.
    void Changed(const CGVDrawShape& shape, GVPUserCallType kind, const GVPRect&) override
    {
        if (&shape == m_pOwner)
            kinds << int(kind);
    }
    const CGVDrawShape* m_pOwner = nullptr;
    QList<int> kinds;
};

// Returned as a raw pointer for AddShape or InsertObject; no caller here deletes it.
ColorShape* box(int l, int t, int r, int b)
{
    return new ColorShape(GVPRect(l, t, r, b));
}

// A connector double: it logs its turn among the moved children.
class ConnectorDouble : public ColorShape
{
public:
    // The log is kept by reference and must outlive the shape, so the test declares its list
    // before the group.
    ConnectorDouble(QStringList& log, const QString& tag)
        : ColorShape(GVPRect(0, 0, 4, 4))
        , rLog(log)
        , strTag(tag)
    {
    }
    // This answer is what marks the double as a connector to the group, which then moves it ahead
    // of its siblings.
    int IsEdge() const override { return 1; }
    // Only Move is logged. A data-only move of the group therefore leaves no entry for this child,
    // which is why the second log in the test has two entries for three children.
    void Move(const GVPSize& s) override
    {
        rLog << strTag;
        ColorShape::Move(s);
    }
    QStringList& rLog;
    QString strTag;
};

// Logs both kinds of move under different names, so a log shows which entry point the group used
// and whether Move went on to NbcMove.
class LoggedShape : public ColorShape
{
public:
    LoggedShape(QStringList& log, const QString& tag)
        : ColorShape(GVPRect(10, 10, 20, 20))
        , rLog(log)
        , strTag(tag)
    {
    }
    void Move(const GVPSize& s) override
    {
        rLog << strTag;
        ColorShape::Move(s);
    }
    void NbcMove(const GVPSize& s) override
    {
        rLog << QStringLiteral("nbc-") + strTag;
        ColorShape::NbcMove(s);
    }
    QStringList& rLog;
    QString strTag;
};

// Random nested groups of boxes on a page, some hidden.
void fillRandomPage(CGVPage& page, QRandomGenerator& rng)
{
    // A std::function, because the lambda calls itself. Groups are possible at depths 0 to 2 only,
    // so at most three nest and depth 3 always gives a box.
    std::function<CGVDrawShape*(int)> make = [&](int depth) -> CGVDrawShape* {
        if (depth < 3 && rng.bounded(3) == 0) {
            auto* g = new CGVGroupShape;
            const int n = 1 + int(rng.bounded(4));
            for (int i = 0; i < n; ++i)
                g->AddShape(make(depth + 1));
            return g;
        }
        // Left and top lie in 0 to 179 and each side is 5 to 44 long, so no box reaches past 223
        // and all fit the 240 pixel canvas painted later.
        const int l = int(rng.bounded(180));
        const int t = int(rng.bounded(180));
        auto* s = box(l, t, l + 5 + int(rng.bounded(40)), t + 5 + int(rng.bounded(40)));
        return s;
    };
    for (int i = 0; i < 25; ++i) {
        CGVDrawShape* s = make(0);
        page.InsertObject(s);
        // Only top-level shapes are hidden, about one in six, and each after it was inserted.
        // Children keep their default visibility.
        if (rng.bounded(6) == 0)
            s->SetVisible(0);
    }
}

// What the page hit test must find, by walking every shape from the top:
// a group is hit in its rectangle grown by the tolerance, any other shape
// by its own test.
CGVDrawShape* bruteHit(CGVPage& page, const GVPPoint& p, int tol)
{
    // The index is signed so that an empty page starts at -1 and skips the loop; an unsigned count
    // minus one would wrap round.
    for (long i = long(page.count()) - 1; i >= 0; --i) {
        CGVDrawShape* s = page.GetObj(quint32(i));
        if (!s->IsVisible() || s->m_bNotMarkable)
            continue;
        if (s->IsA(&CGVGroupShape::CreateType)) {
            // The whole rectangle counts, gaps between children included. With a rectangle from 10
            // to 30 and a tolerance of 2, x from 8 to 32 hits.
            const GVPRect r = s->GetSnapRect();
            if (p.x >= r.left - tol && p.x <= r.right + tol && p.y >= r.top - tol && p.y <= r.bottom + tol)
                return s;
        } else if (s->CheckHit(p, quint16(tol), nullptr)) {
            return s;
        }
    }
    return nullptr;
}

// The innermost shape under the point, walking the tree from the top.
CGVDrawShape* bruteLeaf(const GVPObjList& list, const GVPPoint& p, int tol)
{
    for (long i = long(list.count()) - 1; i >= 0; --i) {
        CGVDrawShape* s = list.GetObj(quint32(i));
        // An empty group has nothing to descend into, so it falls through and is tested by its
        // rectangle like a leaf.
        if (const GVPObjList* sub = s->GetSubList(); sub && sub->count()) {
            if (CGVDrawShape* hit = bruteLeaf(*sub, p, tol))
                return hit;
            // A group whose children all miss is never the answer itself. The search goes on with
            // the shapes below it, so a point in a gap can find a box under the group.
            continue;
        }
        const GVPRect& r = s->GetBoundRect();
        if (p.x >= r.left - tol && p.x <= r.right + tol && p.y >= r.top - tol && p.y <= r.bottom + tol)
            return s;
    }
    return nullptr;
}

// The shape hit inside a group: children first to last, a child group
// searched through, else the group itself where its rectangle is hit.
CGVDrawShape* bruteComposite(CGVDrawShape* group, const GVPPoint& p, int tol)
{
    const GVPObjList* sub = group->GetSubList();
    for (unsigned long i = 0; sub && i < sub->count(); ++i) {
        CGVDrawShape* c = sub->GetObj(i);
        if (c->IsA(&CGVGroupShape::CreateType)) {
            // A nested group can return itself here, when its rectangle is hit but none of its
            // children is. That ends the search before later siblings are tried, even if one of
            // them holds the point.
            if (CGVDrawShape* hit = bruteComposite(c, p, tol))
                return hit;
            continue;
        }
        const GVPRect& r = c->GetBoundRect();
        // Children are tested without the tolerance; it widens only the rectangle of the group
        // below.
        if (c->IsVisible() && p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom)
            return c;
    }
    const GVPRect r = group->GetSnapRect();
    if (p.x >= r.left - tol && p.x <= r.right + tol && p.y >= r.top - tol && p.y <= r.bottom + tol)
        return group;
    return nullptr;
}

} // namespace

// QtTest runs the private slots as tests, and a slot with the suffix _data supplies the rows for
// the slot of the same name.
class tst_GVGroupShapeGeometry : public QObject
{
    Q_OBJECT

private slots:
    // Runs once after the last test. The pool is global, so it is freed here and not after each
    // test, while later tests still make shapes.
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void referencePoint_data();
    void referencePoint();
    void rotationAccumulates();
    void moveNotifies_data();
    void moveNotifies();
    void connectorsMoveFirstNbcInOrder();
    void snapRect_data();
    void snapRect();
    void anchor();
    void anglesOfFirstChild();
    void emptyGroupOwnRectangle();
    void checkHitReturnsInnermost();
    void checkHitEmptyGroupBand_data();
    void checkHitEmptyGroupBand();
    void pageHitAgreesWithBruteForce();
    void compositeHitInNestedGroups();
    void transformCapabilities();
    void xorPoly();
    void convertToPolyGroup();
    void emptyGroupPaintsOutlineOnScreenOnly();
    void childrenPaintThroughGroup();
    void svgOfNestedGroups();
    void svgOfEmptyGroup();
};

void tst_GVGroupShapeGeometry::referencePoint_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("move") << "move" << QPoint(10, 10) << QPoint(13, 6);
    // The point shifts by its height above or below the reference times the tangent: 10 - 10 * 0.5
    // = 5, with y unchanged.
    QTest::newRow("shear tan 0.5") << "shear" << QPoint(10, 10) << QPoint(5, 10);
    // Expects the same result as the horizontal shear: the vertical flag does not change how the
    // reference point moves.
    QTest::newRow("shear vertical flag") << "shearv" << QPoint(10, 10) << QPoint(5, 10);
    QTest::newRow("shear on the reference line") << "shear" << QPoint(10, 0) << QPoint(10, 0);
    // A zero denominator is taken as one, so x becomes 10 * 3 = 30 and no division by zero takes
    // place.
    QTest::newRow("resize 3/0 acts as 3/1") << "resize30" << QPoint(10, 5) << QPoint(30, 5);
    QTest::newRow("resize -1/1 mirrors") << "resizeneg" << QPoint(10, 5) << QPoint(-10, 5);
    // 5 * 1/2 = 2.5 becomes 3 and -2.5 becomes -3, so rounding is symmetric about zero.
    QTest::newRow("resize rounds half away") << "resizehalf" << QPoint(5, -5) << QPoint(3, -3);
    // With y growing downwards, a quarter turn takes a point on the right of the origin to one
    // above it.
    QTest::newRow("rotate 90") << "rotate" << QPoint(10, 0) << QPoint(0, -10);
    QTest::newRow("mirror at the y axis") << "mirror" << QPoint(10, 3) << QPoint(-10, 3);
}

void tst_GVGroupShapeGeometry::referencePoint()
{
    QFETCH(QString, op);
    QFETCH(QPoint, start);
    QFETCH(QPoint, expected);
    // Each row runs on an empty group and on one with a child, because the reference point must
    // follow a transform the same way in both.
    for (int withChildren = 0; withChildren < 2; ++withChildren) {
        CGVGroupShape g;
        g.NbcSetSnapRect(GVPRect(0, 0, 20, 20));
        if (withChildren)
            g.AddShape(box(0, 0, 20, 20));
        g.SetRefPoint(GVPPoint(start.x(), start.y()));
        const GVPPoint o(0, 0);
        // The branches mix the plain calls with the Nbc ones, so both families are covered. A name
        // that matches no branch leaves the point where it was, and the row fails if a change was
        // expected.
        if (op == "move")
            g.Move(GVPSize(3, -4));
        else if (op == "shear")
            g.Shear(o, 2657, 0.5, 0);
        else if (op == "shearv")
            g.NbcShear(o, 2657, 0.5, 1);
        else if (op == "resize30")
            g.NbcResize(o, YPLFraction(3, 0), YPLFraction(1, 1));
        else if (op == "resizeneg")
            g.Resize(o, YPLFraction(-1, 1), YPLFraction(1, 1));
        else if (op == "resizehalf")
            g.NbcResize(o, YPLFraction(1, 2), YPLFraction(1, 2));
        else if (op == "rotate")
            g.Rotate(o, 9000, 1.0, 0.0);
        else if (op == "mirror")
            g.Mirror(o, GVPPoint(0, 1));
        QCOMPARE(g.GetRefPoint(), GVPPoint(expected.x(), expected.y()));
    }
}

void tst_GVGroupShapeGeometry::rotationAccumulates()
{
    CGVGroupShape g;
    g.AddShape(box(0, 0, 10, 10));
    g.Rotate(GVPPoint(0, 0), 18000, 0.0, -1.0);
    QCOMPARE(g.GetGroupRotation(), qint64(18000));
    // The sum wraps at a full turn: 18000 + 27000 = 45000, less 36000, leaves 9000. A turn by zero
    // then leaves it there.
    g.Rotate(GVPPoint(0, 0), 27000, -1.0, 0.0);
    QCOMPARE(g.GetGroupRotation(), qint64(9000));
    g.Rotate(GVPPoint(0, 0), 0, 0.0, 1.0);
    QCOMPARE(g.GetGroupRotation(), qint64(9000));
    g.Shear(GVPPoint(0, 0), 1000, 0.1, 0);
    // Shear angles simply add up, 1000 + 500, although the tangents passed with them would not add
    // exactly.
    g.Shear(GVPPoint(0, 0), 500, 0.05, 0);
    QCOMPARE(g.GetGroupShear(), qint64(1500));
}

void tst_GVGroupShapeGeometry::moveNotifies_data()
{
    QTest::addColumn<int>("children");
    QTest::addColumn<QSize>("by");
    QTest::addColumn<int>("calls");
    QTest::addColumn<int>("repaints");
    // A move by nothing must stay silent: no user call and no repaint, with or without children.
    QTest::newRow("zero, with children") << 2 << QSize(0, 0) << 0 << 0;
    QTest::newRow("zero, empty") << 0 << QSize(0, 0) << 0 << 0;
    QTest::newRow("with children: one repaint") << 2 << QSize(5, 0) << 1 << 1;
    QTest::newRow("empty: repaint before and after") << 0 << QSize(5, 0) << 1 << 2;
}

void tst_GVGroupShapeGeometry::moveNotifies()
{
    QFETCH(int, children);
    QFETCH(QSize, by);
    QFETCH(int, calls);
    QFETCH(int, repaints);
    CGVGroupShape g;
    g.NbcSetSnapRect(GVPRect(0, 0, 30, 30));
    // The children replace the group's own rectangle as the source of its snap rectangle, so the
    // position is compared with the one read just before the move.
    for (int i = 0; i < children; ++i)
        g.AddShape(box(i * 10, 0, i * 10 + 5, 5));
    CallLog log;
    log.m_pOwner = &g;
    g.m_pUserCall = &log;
    HintLog hints;
    g.AddListener(hints);
    const GVPRect before = g.GetSnapRect();
    g.Move(GVPSize(by.width(), by.height()));
    // The log is declared after the group and dies first, so the group must let go of it before
    // the function ends.
    g.m_pUserCall = nullptr;
    QCOMPARE(log.kinds.size(), calls);
    if (calls)
        QCOMPARE(log.kinds.first(), int(GVP_USERCALL_MOVEONLY));
    QCOMPARE(hints.log().size(), repaints);
    QCOMPARE(g.GetSnapRect().left, before.left + by.width());
    g.RemoveListener(hints);
}

void tst_GVGroupShapeGeometry::connectorsMoveFirstNbcInOrder()
{
    QStringList log;
    CGVGroupShape g;
    g.AddShape(new LoggedShape(log, "a"));
    // Inserted second, yet expected first in the log of Move, so the order there comes from being
    // a connector and not from the position in the list.
    g.AddShape(new ConnectorDouble(log, "edge"));
    g.AddShape(new LoggedShape(log, "b"));
    g.Move(GVPSize(1, 1));
    // The plain move of a child runs its own data-only move.
    QCOMPARE(log, (QStringList{ "edge", "a", "nbc-a", "b", "nbc-b" }));
    log.clear();
    g.NbcMove(GVPSize(1, 1));
    QCOMPARE(log, (QStringList{ "nbc-a", "nbc-b" }));
}

void tst_GVGroupShapeGeometry::snapRect_data()
{
    QTest::addColumn<QRect>("target");
    QTest::addColumn<QRect>("expected");
    // The children span 10,20 to 30,30, a size of 20 by 10. This target has the same size, so only
    // the offset of 40,40 is left to apply.
    QTest::newRow("same size moves only") << QRect(QPoint(50, 60), QPoint(70, 70)) << QRect(QPoint(50, 60), QPoint(70, 70));
    // The corner stays at 10,20 while the size goes from 20 by 10 to 40 by 20, a factor of two
    // each way. QRect built from two points gives the same right and bottom back, so no pixel is
    // lost.
    QTest::newRow("same corner resizes only") << QRect(QPoint(10, 20), QPoint(50, 40)) << QRect(QPoint(10, 20), QPoint(50, 40));
    QTest::newRow("both") << QRect(QPoint(0, 0), QPoint(40, 20)) << QRect(QPoint(0, 0), QPoint(40, 20));
}

void tst_GVGroupShapeGeometry::snapRect()
{
    QFETCH(QRect, target);
    QFETCH(QRect, expected);
    CGVGroupShape g;
    g.AddShape(box(10, 20, 20, 25));
    g.AddShape(box(25, 25, 30, 30));
    QCOMPARE(g.GetSnapRect(), GVPRect(10, 20, 30, 30));
    g.SetSnapRect(GVPRect(target.left(), target.top(), target.right(), target.bottom()));
    QCOMPARE(g.GetSnapRect(), GVPRect(expected.left(), expected.top(), expected.right(), expected.bottom()));

    // An old rectangle of zero width is not scaled across.
    CGVGroupShape flat;
    flat.AddShape(box(10, 0, 10, 10));
    // The target is 40 wide, but a width of zero has no scale factor, so the right edge stays at
    // 10. The height still doubles from 10 to 20.
    flat.NbcSetSnapRect(GVPRect(10, 0, 50, 20));
    QCOMPARE(flat.GetSnapRect(), GVPRect(10, 0, 10, 20));
}

void tst_GVGroupShapeGeometry::anchor()
{
    CGVGroupShape g;
    auto* child = box(0, 0, 10, 10);
    g.AddShape(child);
    CallLog log;
    log.m_pOwner = &g;
    g.m_pUserCall = &log;
    g.SetAnchorPos(GVPPoint(100, 50));
    QCOMPARE(g.GetRefPoint(), GVPPoint(100, 50));
    // The group passes its anchor on to its children, and its reference point takes the same
    // position.
    QCOMPARE(child->GetAnchorPos(), GVPPoint(100, 50));
    QCOMPARE(log.kinds, QList<int>{ int(GVP_USERCALL_MOVEONLY) });
    // Setting the anchor it already has is no change, so the log must still hold one call.
    g.SetAnchorPos(GVPPoint(100, 50));
    QCOMPARE(log.kinds.size(), 1);
    g.m_pUserCall = nullptr;
}

void tst_GVGroupShapeGeometry::anglesOfFirstChild()
{
    CGVGroupShape g;
    // Without a first child to ask, both angles are zero.
    QCOMPARE(g.GetRotateAngle(), 0L);
    QCOMPARE(g.GetShearAngle(), 0L);
    auto* rect = new CGVRectShape(GVPRect(0, 0, 40, 20));
    g.AddShape(rect);
    g.AddShape(box(50, 0, 60, 10));
    // The sine and cosine are passed along with the angle and must match it: 4500 is 45 degrees.
    g.Rotate(GVPPoint(0, 0), 4500, std::sin(M_PI / 4), std::cos(M_PI / 4));
    QCOMPARE(g.GetRotateAngle(), rect->GetRotateAngle());
    QVERIFY(g.GetRotateAngle() != 0);
}

void tst_GVGroupShapeGeometry::emptyGroupOwnRectangle()
{
    CGVGroupShape g;
    g.NbcSetSnapRect(GVPRect(0, 0, 20, 10));
    g.Move(GVPSize(5, 5));
    QCOMPARE(g.GetSnapRect(), GVPRect(5, 5, 25, 15));
    QCOMPARE(g.GetBoundRect(), GVPRect(5, 5, 25, 15));
    // Scaling about the group's own left top corner keeps that corner: the width of 20 becomes 40,
    // so the right edge goes from 25 to 45.
    g.NbcResize(GVPPoint(5, 5), YPLFraction(2, 1), YPLFraction(1, 1));
    QCOMPARE(g.GetSnapRect(), GVPRect(5, 5, 45, 15));
    // Rotating leaves the own rectangle of an empty group alone.
    g.Rotate(GVPPoint(0, 0), 9000, 1.0, 0.0);
    QCOMPARE(g.GetSnapRect(), GVPRect(5, 5, 45, 15));
}

void tst_GVGroupShapeGeometry::checkHitReturnsInnermost()
{
    CGVGroupShape outer;
    auto* under = box(0, 0, 50, 50);
    outer.AddShape(under);
    auto* inner = new CGVGroupShape;
    auto* leaf = box(10, 10, 20, 20);
    inner->AddShape(leaf);
    inner->AddShape(box(30, 30, 40, 40));
    outer.AddShape(inner);
    QCOMPARE(outer.CheckHit(GVPPoint(15, 15), 0), leaf);
    // The point lies in the inner group's rectangle but between its two boxes. The inner group
    // gives no hit, and the search goes on to the box beneath it.
    QCOMPARE(outer.CheckHit(GVPPoint(25, 25), 0), under);
    QCOMPARE(outer.CheckHit(GVPPoint(90, 90), 0), nullptr);
    QCOMPARE(outer.HitTest(GVPPoint(15, 15), 1), leaf);
}

void tst_GVGroupShapeGeometry::checkHitEmptyGroupBand_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("hit");
    // The rows walk along the middle of the left edge at x = 10 with a tolerance of 3. The band
    // runs from 7 to 13, both ends included, so 6 and 14 miss.
    QTest::newRow("on the edge") << QPoint(10, 30) << true;
    QTest::newRow("just outside, within tolerance") << QPoint(7, 30) << true;
    QTest::newRow("beyond tolerance") << QPoint(6, 30) << false;
    QTest::newRow("inner band") << QPoint(13, 30) << true;
    QTest::newRow("interior") << QPoint(14, 30) << false;
    QTest::newRow("centre") << QPoint(30, 30) << false;
}

void tst_GVGroupShapeGeometry::checkHitEmptyGroupBand()
{
    QFETCH(QPoint, at);
    QFETCH(bool, hit);
    CGVGroupShape g;
    g.NbcSetSnapRect(GVPRect(10, 10, 50, 50));
    g.m_nLayer = 2;
    QCOMPARE(g.CheckHit(GVPPoint(at.x(), at.y()), 3) != nullptr, hit);
    GVSetOfByte other;
    std::memset(other.aData, 0, sizeof other.aData);
    // The set holds layer 0 only, while the group lies on layer 2. With it even a point on the
    // edge must find nothing.
    other.aData[0] = 0x01;
    QCOMPARE(g.CheckHit(GVPPoint(at.x(), at.y()), 3, &other), nullptr);
}

void tst_GVGroupShapeGeometry::pageHitAgreesWithBruteForce()
{
    for (quint32 seed = 1; seed <= 20; ++seed) {
        QRandomGenerator rng(seed);
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        model.InsertPage(page);
        fillRandomPage(*page, rng);
        // The page's hit test orders by the positions of the last paint.
        QImage canvas(240, 240, QImage::Format_RGB32);
        PaintOnShapePainter(canvas, [&](FXPainter& p) { page->Paint(p, GVXPaintInfoRec()); });
        for (int k = 0; k < 200; ++k) {
            // Points run from -10 to 229, past the reach of the boxes on each side, so misses are
            // tested as well as hits.
            const GVPPoint p(int(rng.bounded(240)) - 10, int(rng.bounded(240)) - 10);
            CGVDrawShape* got = page->HitTest(CPoint(p.x, p.y), 2);
            CGVDrawShape* want = bruteHit(*page, p, 2);
            // The message names the seed and the point, which is what it takes to repeat a failing
            // case.
            if (got != want)
                QFAIL(qPrintable(QStringLiteral("seed %1 point %2,%3").arg(seed).arg(p.x).arg(p.y)));
        }
    }
}

void tst_GVGroupShapeGeometry::compositeHitInNestedGroups()
{
    for (quint32 seed = 1; seed <= 10; ++seed) {
        QRandomGenerator rng(seed);
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        model.InsertPage(page);
        auto* top = new CGVGroupShape;
        for (int i = 0; i < 6; ++i) {
            auto* g = new CGVGroupShape;
            for (int j = 0; j < 3; ++j) {
                const int l = int(rng.bounded(150));
                const int t = int(rng.bounded(150));
                g->AddShape(box(l, t, l + 20, t + 20));
            }
            top->AddShape(g);
        }
        page->InsertObject(top);
        for (int k = 0; k < 100; ++k) {
            const GVPPoint p(int(rng.bounded(180)), int(rng.bounded(180)));
            // The composite search takes children first to last and CheckHit takes the topmost
            // first, so overlapping boxes can give two different right answers. Each is therefore
            // compared with a walk of its own.
            QCOMPARE(page->GVDoHitComposite(top, CPoint(p.x, p.y), 0), bruteComposite(top, p, 0));
            // The kernel's own topmost-first search finds a leaf too.
            QCOMPARE(top->CheckHit(p, 0), bruteLeaf(*top->GetSubList(), p, 0));
        }
    }
}

void tst_GVGroupShapeGeometry::transformCapabilities()
{
    // A rectangle may rotate; a plain shape may not.
    CGVGroupShape g;
    g.AddShape(new CGVRectShape(GVPRect(0, 0, 10, 10)));
    // All bits start set, so a bit found clear afterwards was cleared by the call.
    quint8 one[3] = { 0xFF, 0xFF, 0xFF };
    g.TakeObjInfo(one);
    QVERIFY(one[0] & 0x10);
    QVERIFY(one[1] & 0x02); // transparency with exactly one child
    g.AddShape(box(20, 0, 30, 10));
    quint8 two[3] = { 0xFF, 0xFF, 0xFF };
    g.TakeObjInfo(two);
    // One child that lacks an ability takes it from the whole group: the rectangle could still
    // rotate, but the plain box cannot.
    QVERIFY(!(two[0] & 0x10));
    QVERIFY(!(two[1] & 0x02));
    QVERIFY(two[0] & 0x02); // both may move
    CGVGroupShape empty;
    quint8 none[3] = { 0xFF, 0xFF, 0xFF };
    empty.TakeObjInfo(none);
    QVERIFY(!(none[0] & 0x30));
    QVERIFY(none[1] & 0x40); // no contortion
}

void tst_GVGroupShapeGeometry::xorPoly()
{
    CGVGroupShape g;
    g.NbcSetSnapRect(GVPRect(0, 0, 5, 5));
    YPLXPolyPolygon poly;
    g.TakeXorPoly(poly, 0);
    QCOMPARE(int(poly.Count()), 1);
    g.AddShape(box(0, 0, 10, 10));
    g.AddShape(box(20, 0, 30, 10));
    // The same polygon is passed again and ends with two entries, not three, so the call replaces
    // what was in it.
    g.TakeXorPoly(poly, 0);
    QCOMPARE(int(poly.Count()), 2);
}

void tst_GVGroupShapeGeometry::convertToPolyGroup()
{
    CGVDataModel model;
    CGVGroupShape g;
    g.AddShape(new CGVRectShape(GVPRect(0, 0, 10, 10)));
    g.AddShape(box(20, 0, 30, 10));
    g.SetModel(&model);
    // The result is a new shape that the caller owns. It stays a group even though only one child
    // is left in it.
    std::unique_ptr<CGVDrawShape> poly(g.DoConvertToPolyObj(0));
    QVERIFY(poly && poly->IsA(&CGVGroupShape::CreateType));
    // The plain shape converts to nothing and is left out.
    QCOMPARE(static_cast<CGVGroupShape*>(poly.get())->GetCompCount(), 1ul);
}

void tst_GVGroupShapeGeometry::emptyGroupPaintsOutlineOnScreenOnly()
{
    CGVGroupShape g;
    g.NbcSetSnapRect(GVPRect(5, 5, 30, 30));
    g.SetLineColor(GVPColor(0x0000FF));
    g.SetLineWidth(1);
    g.SetPenStyle(1);
    g.SetBrushType(0);
    g.DoPreProp();
    GVXPaintInfoRec screen;
    const QImage shown = DrawOnShapePainter([&](FXPainter& p) { QVERIFY(g.Paint(p, screen)); });
    // The outline of a 25 by 25 square is about 100 pixels long, so more than 40 also holds for a
    // broken line. The white centre checked next shows that the inside is not filled.
    QVERIFY(CountColor(shown, 0x0000FF) > 40);
    QCOMPARE(Rgb(shown, 17, 17), quint32(0xFFFFFF));
    GVXPaintInfoRec print;
    print.bPrinter = 1;
    // Paint reports success on a printer too; only the outline is left out.
    const QImage printed = DrawOnShapePainter([&](FXPainter& p) { QVERIFY(g.Paint(p, print)); });
    QVERIFY(IsBlank(printed));
    // Off the visible layers nothing shows either.
    GVXPaintInfoRec hidden;
    std::memset(hidden.aPaintLayer.aData, 0, sizeof hidden.aPaintLayer.aData);
    QVERIFY(IsBlank(DrawOnShapePainter([&](FXPainter& p) { g.Paint(p, hidden); })));
}

void tst_GVGroupShapeGeometry::childrenPaintThroughGroup()
{
    CGVGroupShape g;
    g.AddShape(new ColorShape(GVPRect(0, 0, 10, 10), 0xFF0000));
    auto* inner = new CGVGroupShape;
    inner->AddShape(new ColorShape(GVPRect(20, 20, 30, 30), 0x00FF00));
    g.AddShape(inner);
    QImage img = DrawOnShapePainter([&](FXPainter& p) { QVERIFY(g.Paint(p, GVXPaintInfoRec())); });
    QCOMPARE(Rgb(img, 5, 5), quint32(0xFF0000));
    QCOMPARE(Rgb(img, 25, 25), quint32(0x00FF00));
    // Hiding the outer group must take both boxes off the image, the one in the nested group
    // included.
    g.SetVisible(0);
    QVERIFY(IsBlank(DrawOnShapePainter([&](FXPainter& p) { g.Paint(p, GVXPaintInfoRec()); })));
}

namespace {

// Gives the exit code, or -1 when the program does not start, crashes or runs longer than 30
// seconds. A missing tool thus fails the test. The error output is filled only if the program
// finished in time.
int run(const QString& program, const QStringList& args, QByteArray* err = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return -1;
    if (err)
        *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

void tst_GVGroupShapeGeometry::svgOfNestedGroups()
{
    QTemporaryDir dir;
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    auto* outer = new CGVGroupShape;
    auto* r1 = new CGVRectShape(GVPRect(10, 10, 60, 40));
    // A bare ampersand would make the file malformed if this key were written unescaped, and
    // xmllint would then reject it.
    r1->SetKeyId1(QStringLiteral("a&b"));
    outer->AddShape(r1);
    auto* inner = new CGVGroupShape;
    inner->AddShape(new CGVRectShape(GVPRect(70, 10, 120, 40)));
    inner->SetCurrentValue(0.0);
    outer->AddShape(inner);
    outer->m_strEditText = QStringLiteral("say \"<hi>\" & go");
    page->InsertObject(outer);
    auto* twin = new CGVGroupShape;
    twin->AddShape(new CGVRectShape(GVPRect(10, 60, 60, 90)));
    // Same value as the inner group and therefore the same wish for an id. An XML id must be
    // unique in the document, so the second one gets a suffix.
    twin->SetCurrentValue(0.0);
    page->InsertObject(twin);
    const QString path = dir.filePath("groups.svg");
    QVERIFY(page->ExportToSVG(path, GVPRect(0, 0, 200, 100)));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(f.readAll());
    QVERIFY2(svg.contains(QStringLiteral("<g id=\"say &quot;&lt;hi&gt;&quot; &amp; go\">")), qPrintable(svg));
    // Two groups showing 0.00 get two ids.
    QVERIFY(svg.contains(QStringLiteral("<g id=\"0.00\">")));
    QVERIFY(svg.contains(QStringLiteral("<g id=\"0.00_2\">")));
    QByteArray err;
    QCOMPARE(run(QStringLiteral("xmllint"), { QStringLiteral("--noout"), path }, &err), 0);
    QVERIFY2(err.isEmpty(), err.constData());
    const QString png = dir.filePath("groups.png");
    QCOMPARE(run(QStringLiteral("rsvg-convert"), { QStringLiteral("-o"), png, path }, &err), 0);
    QImage rendered(png);
    QVERIFY(!rendered.isNull());
    // The image is as wide as the rectangle given to the export.
    QCOMPARE(rendered.width(), 200);
}

void tst_GVGroupShapeGeometry::svgOfEmptyGroup()
{
    CGVGroupShape g;
    g.NbcSetSnapRect(GVPRect(0, 0, 10, 10));
    QString out;
    g.ExportToSVG(&out);
    QVERIFY(out.startsWith(QStringLiteral("<g id=\"\">\n")));
    QVERIFY(out.endsWith(QStringLiteral("\n</g>\n")));
    QString text;
    // The expected body is taken from the group itself, so the test fixes only the element around
    // the text and not the wording of the text.
    g.SVG_AddText(text);
    QCOMPARE(out, QStringLiteral("<g id=\"\">\n") + text + QStringLiteral("\n</g>\n"));
}

// The test class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(tst_GVGroupShapeGeometry)
#include "tst_gvgroupshapegeometry.moc"
