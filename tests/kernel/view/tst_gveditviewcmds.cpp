/*
 * Runs the edit view's commands on marked shapes and checks the resulting geometry, attributes and
 * list order as well as undo and redo. undoIsExact() sends a table of commands through one common
 * scene, and the other tests pin down exact numbers or edge cases of single commands. The helpers
 * rect() and polyline() put shapes straight on a page, and order() reads the list back with the
 * lowest shape first. Two shape doubles at the top record shears or grow on demand, so that
 * effects can be seen without real text or slanted shapes.
 */
#include "editviewkit.h"
#include "kernel/geometry/geostat.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvstylesheet.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"

#include <QtTest/QtTest>

#include <cmath>
#include <functional>

// The edit view's commands: undo exactness over all of them, geometry,
// attributes, drawing order, alignment and distribution.
class tst_CGVEditViewCmds : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void undoIsExact_data();
    void undoIsExact();
    void geometryOfPoints_data();
    void geometryOfPoints();
    void rotateBy9000KeepsDistances();
    void setMarkedObjRect_data();
    void setMarkedObjRect();
    void mirrorWithCopyLeavesOriginals();
    void crookWithZeroRadiusLeavesCentreBentShapes();
    void crookOfGroupBendsMembers();
    void pathCommandsUndoExactly();
    void distortPathOntoQuadrilateral();
    void markedShear();
    void geoAttrShearIsClamped();
    void geoAttrWithOneSizeItemKeepsOtherAxis();
    void geoAttrRoundTrip();
    void mixedLineColoursGiveDontCare();
    void replaceAllRemovesOtherHardAttributes();
    void textFrameItemUndoRestoresGeometry();
    void nothingMarkedChangesOnlyDefaults();
    void styleSheetOfMarked();
    void mixedProtectionGivesDontCare();
    void oneStepForward();
    void putToTop();
    void reverseOrder();
    void frontOfShapeInAnotherPageView();
    void orderAroundAReference_data();
    void orderAroundAReference();
    void alignToMoveProtected();
    void alignSingleToPageBorder();
    void distribute_data();
    void distribute();

private:
    // Without a page the shape goes to the fixture's first page.
    CGVRectShape* rect(const GVPRect& r, CGVPage* page = nullptr);
    CGVPathShape* polyline(const QVector<GVPPoint>& pts);
    QList<CGVDrawShape*> order() const;
    std::unique_ptr<MarkFixture> f;
};

namespace {

// A shape whose shear angle is what its shears added up to.
class ShearDouble : public FillShape
{
public:
    using FillShape::FillShape;
    // Leaves info as the caller filled it, so this double withholds no ability on its own account.
    void TakeObjInfo(quint8 (&info)[3]) const override { Q_UNUSED(info); }
    long GetShearAngle(int) const override { return m_nShear; }
    // Adds up the angles and ignores the reference point, the tangent and the direction. Starting
    // from 0, one shear therefore leaves exactly the angle the view passed in.
    void NbcShear(const GVPPoint&, long angle, double, int) override { m_nShear += angle; }
    long m_nShear = 0;
};

// A text frame that grows when its auto-grow item is set.
class FrameDouble : public CGVRectShape
{
public:
    void SetItemSet(const GVPXItemSet& set) override
    {
        // The base class stores the items first, then the frame grows by 20 at the bottom. What
        // counts is that item 1099 is set in the incoming set, not its value: a set holding it
        // with value 0 still makes the frame grow.
        CGVRectShape::SetItemSet(set);
        if (set.GetItemState(1099, 0) == GV_ITEM_SET) {
            GVPRect r = GetSnapRect();
            r.bottom += 20;
            NbcSetSnapRect(r);
        }
    }
};

// Walks the common prefix of both arrays. If one is a prefix of the other, k ends at the shorter
// length and the hex dump of that side is empty. Up to 12 bytes from k on are shown for either
// side.
QString FirstDifference(const QByteArray& a, const QByteArray& b)
{
    int k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k])
        ++k;
    return QStringLiteral("first difference at byte %1 of %2/%3: %4 vs %5")
        .arg(k).arg(a.size()).arg(b.size())
        .arg(QString::fromLatin1(a.mid(k, 12).toHex()), QString::fromLatin1(b.mid(k, 12).toHex()));
}

// Reads just the first polygon of the path, which is enough for the single-polygon paths built in
// this file.
QVector<GVPPoint> PathPoints(const CGVPathShape& shape)
{
    QVector<GVPPoint> pts;
    const YPLXPolygon& poly = *shape.GetPathPoly().GetObject(0);
    for (quint16 i = 0; i < poly.GetPointCount(); ++i)
        pts << poly[i];
    return pts;
}

} // namespace

// QFETCH and addColumn need these types known to the meta-type system, and the declarations must
// stand at global scope before the first use. EditCmd names the same type as the local Cmd aliases
// further down, so one registration serves both.
Q_DECLARE_METATYPE(QVector<GVPPoint>)
Q_DECLARE_METATYPE(QVector<GVPRect>)
using EditCmd = std::function<void(CGVEditView&)>;
Q_DECLARE_METATYPE(EditCmd)

void tst_CGVEditViewCmds::init()
{
    f = std::make_unique<MarkFixture>();
}

void tst_CGVEditViewCmds::cleanup()
{
    f.reset();
}


// The rectangle is set before the shape joins the page. Inserting directly on the page leaves no
// undo step, which tests that count steps, such as distribute(), depend on.
CGVRectShape* tst_CGVEditViewCmds::rect(const GVPRect& r, CGVPage* page)
{
    auto* shape = new CGVRectShape;
    shape->NbcSetSnapRect(r);
    (page ? page : f->page)->InsertObject(shape);
    return shape;
}

CGVPathShape* tst_CGVEditViewCmds::polyline(const QVector<GVPPoint>& pts)
{
    // pts is const, so a local copy supplies the writable buffer. The buffer ends with this
    // function, so the shape must not hold on to the pointer.
    QVector<GVPPoint> copy(pts);
    auto* shape = new CGVPathShape(9, copy.data(), copy.size(), 0);
    f->page->InsertObject(shape);
    return shape;
}

// Index 0 is the bottom of the drawing order and the last entry the top, so a shape moved to the
// top appears at the end of this list.
QList<CGVDrawShape*> tst_CGVEditViewCmds::order() const
{
    QList<CGVDrawShape*> list;
    for (unsigned long i = 0; i < f->page->count(); ++i)
        list << f->page->GetObj(i);
    return list;
}

// ---- undo exactness ----

void tst_CGVEditViewCmds::undoIsExact_data()
{
    using Cmd = std::function<void(CGVEditView&)>;
    QTest::addColumn<Cmd>("command");
    QTest::addColumn<QString>("title");
    // Turns a function that fills an item set into a command. The set can be built only when the
    // command runs, since it needs the item pool of that row's model. fill is captured by value
    // because the command outlives this function.
    const auto set = [](std::function<void(GVPXItemSet&)> fill) {
        return [fill](CGVEditView& v) {
            GVPXItemSet s(*v.GetModel()->GetItemPool(), quint16(1000), quint16(1294));
            fill(s);
            v.SetAttrToMarked(s, 0);
        };
    };
    // The title column is compared literally with the title of the last undo step, so the texts
    // here must match the view's strings to the letter.
    QTest::newRow("move") << Cmd([](CGVEditView& v) { v.MoveMarkedObj(GVPSize(5, 7)); }) << "Move Shapes";
    QTest::newRow("move with copy") << Cmd([](CGVEditView& v) { v.MoveMarkedObj(GVPSize(5, 7), 1); }) << "Move Shapes";
    QTest::newRow("resize") << Cmd([](CGVEditView& v) {
        v.ResizeMarkedObj(GVPPoint(10, 10), YPLFraction(3, 2), YPLFraction(1, 2));
    }) << "Resize Shapes";
    QTest::newRow("rotate") << Cmd([](CGVEditView& v) { v.RotateMarkedObj(GVPPoint(50, 50), 3000); })
                            << "Rotate Shapes";
    // Two equal points give no axis direction; the command still mirrors, and its title is the
    // horizontal one.
    QTest::newRow("mirror p1 = p2") << Cmd([](CGVEditView& v) { v.MirrorMarkedObj(GVPPoint(50, 50), GVPPoint(50, 50)); })
                                    << "Mirror Horizontal";
    QTest::newRow("mirror vertical") << Cmd([](CGVEditView& v) { v.MirrorMarkedObjVertical(); }) << "Mirror Vertical";
    // The axis runs by 10 and -10, equal amounts on x and y, which earns the diagonal title. The
    // next row's 10 and 3 fit no special direction and count as free.
    QTest::newRow("mirror diagonal") << Cmd([](CGVEditView& v) { v.MirrorMarkedObj(GVPPoint(0, 0), GVPPoint(10, -10)); })
                                     << "Mirror Diag";
    QTest::newRow("mirror free with copy")
        << Cmd([](CGVEditView& v) { v.MirrorMarkedObj(GVPPoint(0, 0), GVPPoint(10, 3), 1); })
        << "Mirror Free With Copy";
    QTest::newRow("shear") << Cmd([](CGVEditView& v) { v.ShearMarkedObj(GVPPoint(20, 20), 1500); }) << "Shear Shapes";
    QTest::newRow("shear with copy") << Cmd([](CGVEditView& v) { v.ShearMarkedObj(GVPPoint(20, 20), 1500, 1, 1); })
                                     << "Shear Shapes With Copy";
    QTest::newRow("crook") << Cmd([](CGVEditView& v) {
        v.CrookMarkedObj(GVPPoint(100, 300), GVPPoint(200, 200), GVPCROOK_ROTATE);
    }) << "Crook Shapes";
    QTest::newRow("crook stretch with copy") << Cmd([](CGVEditView& v) {
        v.CrookMarkedObj(GVPPoint(100, 300), GVPPoint(200, 200), GVPCROOK_STRETCH, 0, 0, 1);
    }) << "Crook Shapes With Copy";
    QTest::newRow("marked rectangle") << Cmd([](CGVEditView& v) { v.SetMarkedObjRect(GVPRect(5, 5, 205, 105)); })
                                      << "Edit Shape Position";
    QTest::newRow("delete") << Cmd([](CGVEditView& v) { v.DeleteMarkedObj(); }) << "Delete Marked Obj";
    QTest::newRow("attributes") << Cmd(set([](GVPXItemSet& s) { s.Put(XLineWidthItem(25)); }))
                                << "Edit Attributes";
    // Starts from the geometry read from the marking and changes three items of it, so the rest of
    // the set goes back with the values it was read with.
    QTest::newRow("geometry items") << Cmd([](CGVEditView& v) {
        std::unique_ptr<GVPXItemSet> s(v.GetGeoAttrFromMarked());
        s->Put(CGVXInt32Item(10088, 33));
        s->Put(CGVXInt32Item(10095, 4500));
        s->Put(CGVXUInt32Item(10090, 300));
        v.SetGeoAttrToMarked(*s);
    }) << "Change Geometery of Shapes";
    // The set spans two protection items but holds just the first, so the other one must be left
    // alone on the shapes.
    QTest::newRow("protection items") << Cmd([](CGVEditView& v) {
        GVPXItemSet s(*v.GetModel()->GetItemPool(), 10236, 10237);
        s.Put(CGVXBoolItem(10236, 1));
        v.SetGeoAttrToMarked(s);
    }) << "Change Geometery of Shapes";
    QTest::newRow("one step forward") << Cmd([](CGVEditView& v) { v.MovMarkedToTop(); }) << "Move Top";
    QTest::newRow("one step backward") << Cmd([](CGVEditView& v) { v.MovMarkedToBtm(); }) << "Move Bottom";
    QTest::newRow("to top") << Cmd([](CGVEditView& v) { v.PutMarkedToTop(); }) << "Move Front Of Shape";
    QTest::newRow("to bottom") << Cmd([](CGVEditView& v) { v.PutMarkedToBtm(); }) << "Move Behind of Shape";
    QTest::newRow("reverse") << Cmd([](CGVEditView& v) { v.ReverseOrderOfMarked(); }) << "Reverse Order";
    QTest::newRow("align left") << Cmd([](CGVEditView& v) { v.AlignMarkedObjects(GVPHALIGN_LEFT, GVPVALIGN_NONE); })
                                << "Align Left";
    QTest::newRow("align both centres")
        << Cmd([](CGVEditView& v) { v.AlignMarkedObjects(GVPHALIGN_CENTER, GVPVALIGN_CENTER, 1); }) << "Align Center";
    QTest::newRow("distribute") << Cmd([](CGVEditView& v) {
        v.DistributeMarkedObjects(U_DISTHOR_DISTANCE, U_DISTVER_CENTER);
    }) << "DistributeMarkedObjects";
    // Works without regard to the marks: the scene has one page rectangle and one group member on
    // layer 1, and both go.
    QTest::newRow("delete layer") << Cmd([](CGVEditView& v) { v.DeleteLayer(QStringLiteral("B")); }) << "Delete Layer";
}

void tst_CGVEditViewCmds::undoIsExact()
{
    using Cmd = std::function<void(CGVEditView&)>;
    QFETCH(Cmd, command);
    QFETCH(QString, title);
    // Builds a scene that gives the commands in the table something to change: overlapping
    // rectangles, one apart, shapes on two layers and a group with two members. The marks on
    // positions 0, 2 and 4 leave unmarked shapes between them, which matters for the order
    // commands.
    auto* r1 = rect(GVPRect(10, 10, 60, 60));
    rect(GVPRect(40, 40, 90, 90))->NbcSetLayer(1);
    auto* p = rect(GVPRect(20, 120, 150, 195));
    rect(GVPRect(200, 10, 260, 60));
    auto* group = new CGVGroupShape;
    auto* first = new CGVRectShape;
    first->NbcSetSnapRect(GVPRect(300, 200, 350, 260));
    group->GetSubList()->InsertObject(first);
    auto* member = new CGVRectShape;
    member->NbcSetSnapRect(GVPRect(320, 220, 380, 280));
    member->NbcSetLayer(1);
    group->GetSubList()->InsertObject(member);
    f->page->InsertObject(group);
    f->view->MarkObj(r1, f->pv);
    f->view->MarkObj(p, f->pv);
    f->view->MarkObj(group, f->pv);
    // The count of exactly 1 below holds only if the stack is empty before the command.
    f->vm.model->ClearUndoBuffer();

    const QByteArray before = PageBytes(f->page);
    command(*f->view);
    const QByteArray after = PageBytes(f->page);
    // Rules out a command that did nothing, for which the comparisons after Undo and Redo would
    // hold trivially.
    QVERIFY(after != before);
    // Level 0 shows that the command closed the undo groups it opened; the next line shows that
    // its changes were gathered into one step.
    QCOMPARE(f->vm.model->GetUndoLevel(), quint16(0));
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1UL);
    QCOMPARE(LastUndoTitle(*f->vm.model), title);
    f->vm.model->Undo();
    QVERIFY2(PageBytes(f->page) == before, qPrintable(FirstDifference(PageBytes(f->page), before)));
    f->vm.model->Redo();
    QVERIFY2(PageBytes(f->page) == after, qPrintable(FirstDifference(PageBytes(f->page), after)));
}

// ---- geometry ----

void tst_CGVEditViewCmds::geometryOfPoints_data()
{
    // Rows printed by fixtures/editview_geometry.py.
    QTest::addColumn<QString>("op");
    QTest::addColumn<QVector<int>>("args");
    QTest::addColumn<QVector<GVPPoint>>("expected");
    // Pairs the flat numbers up as x and y. The condition i + 1 < size keeps an odd trailing
    // number from being read as half a point.
    const auto row = [](const char* name, const char* op, QVector<int> args, QVector<int> flat) {
        QVector<GVPPoint> pts;
        for (int i = 0; i + 1 < flat.size(); i += 2)
            pts << GVPPoint(flat[i], flat[i + 1]);
        QTest::newRow(name) << QString::fromLatin1(op) << args << pts;
    };
    row("rotate 3000 about (100,100)", "rotate", {100, 100, 3000, 0}, {-18, 76, 47, 62, 141, 71, 80, 200});
    // Angles are in hundredths of a degree, so this is a quarter turn. (10,20) lies at (-47,33)
    // from the centre, becomes (33,47) and lands on (90,34).
    row("rotate 9000 about (57,-13)", "rotate", {57, -13, 9000, 0}, {90, 34, 111, -29, 165, -106, 247, 11});
    row("rotate 12345 about (0,0)", "rotate", {0, 0, 12345, 0}, {11, -19, -6, -84, -3, -178, 129, -125});
    // The four numbers after the reference are the x fraction and the y fraction. For (73,41): 10
    // + 63 * 3/2 = 104.5 gives 105, and 20 + 21 * 2/3 = 34.
    row("resize 3/2 2/3 about (10,20)", "resize", {10, 20, 3, 2, 2, 3}, {10, 20, 105, 34, 220, 70, 45, 125});
    // A negative fraction flips the side: x 10 is 90 left of the reference and ends 30 to its
    // right, at 130.
    row("resize -1/3 5/4 about (100,100)", "resize", {100, 100, -1, 3, 5, 4}, {130, 0, 109, 26, 83, 94, 122, 196});
    // The last argument selects the direction. At 0, x moves by the distance in y times the
    // tangent: (10,20) is 30 above the reference, 30 * tan 20 degrees is about 11, so x becomes 21
    // and y stays.
    row("shear 2000 about (50,50)", "shear", {50, 50, 2000, 0}, {21, 20, 76, 41, 134, 95, -13, 177});
    row("shear -3000 vertical about (50,50)", "shear", {50, 50, -3000, 1}, {10, -3, 73, 54, 150, 153, 33, 167});
    // Here the four numbers are two points of the axis. With x = 80 a point goes to 160 - x, so 10
    // becomes 150.
    row("mirror on x = 80", "mirror", {80, 0, 80, 1}, {150, 20, 87, 41, 10, 95, 127, 177});
}

void tst_CGVEditViewCmds::geometryOfPoints()
{
    QFETCH(QString, op);
    QFETCH(QVector<int>, args);
    QFETCH(QVector<GVPPoint>, expected);
    auto* p = polyline({ GVPPoint(10, 20), GVPPoint(73, 41), GVPPoint(150, 95), GVPPoint(33, 177) });
    f->view->MarkObj(p, f->pv);
    const GVPPoint ref(args[0], args[1]);
    // args[0] and args[1] are the reference in all four operations; the meaning of the others
    // depends on op. Whatever is not one of the three names is treated as a mirror, so a new
    // operation needs its own branch.
    if (op == "rotate")
        f->view->RotateMarkedObj(ref, args[2]);
    else if (op == "resize")
        f->view->ResizeMarkedObj(ref, YPLFraction(args[2], args[3]), YPLFraction(args[4], args[5]));
    else if (op == "shear")
        f->view->ShearMarkedObj(ref, args[2], args[3]);
    else
        f->view->MirrorMarkedObj(ref, GVPPoint(args[2], args[3]));
    QCOMPARE(PathPoints(*p), expected);
}

void tst_CGVEditViewCmds::rotateBy9000KeepsDistances()
{
    const QVector<GVPPoint> pts{ GVPPoint(10, 20), GVPPoint(73, 41), GVPPoint(150, 95) };
    auto* p = polyline(pts);
    f->view->MarkObj(p, f->pv);
    const GVPPoint c(61, 47);
    f->view->RotateMarkedObj(c, 9000);
    const QVector<GVPPoint> now = PathPoints(*p);
    for (int i = 0; i < pts.size(); ++i) {
        // Squared distances stay whole numbers, so the comparison is exact. A quarter turn about a
        // whole-number centre needs no rounding: (10,20) is 51 and 27 away from (61,47), giving
        // 3330 before and after.
        const auto d2 = [&c](const GVPPoint& q) { return (q.x - c.x) * (q.x - c.x) + (q.y - c.y) * (q.y - c.y); };
        QCOMPARE(d2(now[i]), d2(pts[i]));
    }
}

void tst_CGVEditViewCmds::setMarkedObjRect_data()
{
    QTest::addColumn<QVector<GVPRect>>("shapes");
    QTest::addColumn<GVPRect>("target");
    QTest::addColumn<QVector<GVPRect>>("expected");
    QTest::newRow("one shape takes the rectangle")
        << QVector<GVPRect>{ GVPRect(10, 10, 60, 60) } << GVPRect(33, 44, 91, 199)
        << QVector<GVPRect>{ GVPRect(33, 44, 91, 199) };
    // The marked area runs from 10 to 130 and is stretched to 10 to 250, a factor of 2 from the
    // left edge. The second shape's left edge goes from 80 to 10 + 70 * 2 = 150.
    QTest::newRow("two side by side, twice as wide")
        << QVector<GVPRect>{ GVPRect(10, 10, 60, 60), GVPRect(80, 10, 130, 60) } << GVPRect(10, 10, 250, 60)
        << QVector<GVPRect>{ GVPRect(10, 10, 110, 60), GVPRect(150, 10, 250, 60) };
    // A width of 30 shrinks to 10. The edge at 10 becomes 3.33 and is cut to 3, the edge at 20
    // becomes 6.67 and is cut to 6.
    QTest::newRow("thirds truncate toward zero")
        << QVector<GVPRect>{ GVPRect(0, 0, 10, 10), GVPRect(20, 0, 30, 10) } << GVPRect(0, 0, 10, 10)
        << QVector<GVPRect>{ GVPRect(0, 0, 3, 10), GVPRect(6, 0, 10, 10) };
}

void tst_CGVEditViewCmds::setMarkedObjRect()
{
    QFETCH(QVector<GVPRect>, shapes);
    QFETCH(GVPRect, target);
    QFETCH(QVector<GVPRect>, expected);
    QList<CGVRectShape*> made;
    // Marks the shapes in table order and keeps them in made, so result i can be compared with
    // expected i.
    for (const GVPRect& r : shapes) {
        made << rect(r);
        f->view->MarkObj(made.last(), f->pv);
    }
    f->view->SetMarkedObjRect(target);
    for (int i = 0; i < made.size(); ++i)
        QCOMPARE(made[i]->GetSnapRect(), expected[i]);
}

void tst_CGVEditViewCmds::mirrorWithCopyLeavesOriginals()
{
    auto* a = rect(GVPRect(10, 10, 60, 60));
    auto* b = rect(GVPRect(100, 10, 130, 40));
    f->view->MarkObj(a, f->pv);
    f->view->MarkObj(b, f->pv);
    f->view->MirrorMarkedObjHorizontal(1);
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Mirror Horizontal With Copy"));
    QCOMPARE(a->GetSnapRect(), GVPRect(10, 10, 60, 60));
    QCOMPARE(b->GetSnapRect(), GVPRect(100, 10, 130, 40));
    // The originals keep positions 0 and 1 and the copies follow at 2 and 3 in the same order. The
    // marks have left the originals.
    QCOMPARE(f->page->count(), 4UL);
    QVERIFY(!f->view->IsObjMarked(a) && !f->view->IsObjMarked(b));
    // The copies mirror about x = 70: a's copy lands at 80..130.
    QCOMPARE(f->page->GetObj(2)->GetSnapRect().left, 80);
    // b spans 100 to 130, so mirrored about 70 its copy spans 10 to 40.
    QCOMPARE(f->page->GetObj(3)->GetSnapRect().right, 40);
}

// The second point has x 0, which gives no curve to bend along. In the three modes tried the
// command must leave the rectangles alone instead of dividing by that zero.
void tst_CGVEditViewCmds::crookWithZeroRadiusLeavesCentreBentShapes()
{
    auto* a = rect(GVPRect(10, 10, 60, 60));
    auto* b = rect(GVPRect(100, 10, 130, 40));
    f->view->MarkObj(a, f->pv);
    f->view->MarkObj(b, f->pv);
    for (int mode = 0; mode < 3; ++mode)
        f->view->CrookMarkedObj(GVPPoint(70, 300), GVPPoint(0, 250), GVPCrookMode(mode), 0, 1);
    QCOMPARE(a->GetSnapRect(), GVPRect(10, 10, 60, 60));
    QCOMPARE(b->GetSnapRect(), GVPRect(100, 10, 130, 40));
}

void tst_CGVEditViewCmds::crookOfGroupBendsMembers()
{
    auto* group = new CGVGroupShape;
    auto* m = new CGVPathShape(GVPPoint(100, 100), GVPPoint(200, 100));
    group->GetSubList()->InsertObject(m);
    f->page->InsertObject(group);
    // The expected curve comes from bending a copy of the member's path with CrookRotatePoly(), so
    // the copy must be taken before the command changes the path.
    YPLXPolyPolygon expected(m->GetPathPoly());
    CrookRotatePoly(expected, GVPPoint(150, 300), GVPPoint(200, 200), 0);
    f->view->MarkObj(group, f->pv);
    f->view->CrookMarkedObj(GVPPoint(150, 300), GVPPoint(200, 200), GVPCROOK_ROTATE, 0, 0);
    // The group itself is not turned; the bend shows in its member's points.
    QCOMPARE(group->GetRotateAngle(), 0L);
    const YPLXPolygon& got = *m->GetPathPoly().GetObject(0);
    const YPLXPolygon& want = *expected.GetObject(0);
    QCOMPARE(got.GetPointCount(), want.GetPointCount());
    for (quint16 i = 0; i < got.GetPointCount(); ++i)
        QCOMPARE(got[i], want[i]);
    // Without this check the test would also pass if neither the helper nor the command had moved
    // a point.
    QVERIFY(got[0] != GVPPoint(100, 100));
}

void tst_CGVEditViewCmds::distortPathOntoQuadrilateral()
{
    auto* p = polyline({ GVPPoint(0, 0), GVPPoint(100, 0), GVPPoint(100, 100), GVPPoint(0, 100) });
    auto* r = rect(GVPRect(10, 10, 60, 60));
    f->view->MarkObj(p, f->pv);
    f->view->MarkObj(r, f->pv);
    YPLXPolygon quad(4);
    quad[0] = GVPPoint(0, 0);
    quad[1] = GVPPoint(200, 20);
    quad[2] = GVPPoint(180, 160);
    quad[3] = GVPPoint(10, 100);
    // Distorts a copy of the untouched path with the same source rectangle and target, then
    // compares the point that started at (100,100).
    YPLXPolyPolygon expected(p->GetPathPoly());
    expected.Distort(GVPRect(0, 0, 100, 100), quad);
    f->view->DistortMarkedObj(GVPRect(0, 0, 100, 100), quad);
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Distor Shapes"));
    QCOMPARE(PathPoints(*p)[2], (*expected.GetObject(0))[2]);
    // Shapes that are neither paths nor point shapes stay as they are.
    QCOMPARE(r->GetSnapRect(), GVPRect(10, 10, 60, 60));
}

void tst_CGVEditViewCmds::pathCommandsUndoExactly()
{
    // Redo is compared by the points: a path keeps no angle of its own once
    // its geometry is restored, while a rotation leaves one in its record.
    auto* p = polyline({ GVPPoint(10, 120), GVPPoint(73, 141), GVPPoint(150, 195) });
    auto* group = new CGVGroupShape;
    group->GetSubList()->InsertObject(new CGVPathShape(GVPPoint(300, 200), GVPPoint(350, 260)));
    f->page->InsertObject(group);
    f->view->MarkObj(p, f->pv);
    f->view->MarkObj(group, f->pv);
    YPLXPolygon quad(4);
    quad[0] = GVPPoint(0, 0);
    quad[1] = GVPPoint(300, 20);
    quad[2] = GVPPoint(280, 260);
    quad[3] = GVPPoint(10, 200);
    // The lambdas capture by reference, which works because they are called before quad and the
    // shapes' pointers go out of scope.
    const QList<std::function<void()>> commands{
        [&] { f->view->RotateMarkedObj(GVPPoint(50, 50), 3000); },
        [&] { f->view->ShearMarkedObj(GVPPoint(50, 50), 1500, 1); },
        [&] { f->view->ResizeMarkedObj(GVPPoint(5, 5), YPLFraction(2, 3), YPLFraction(7, 5)); },
        [&] { f->view->CrookMarkedObj(GVPPoint(100, 300), GVPPoint(200, 200), GVPCROOK_SLANT); },
        [&] { f->view->DistortMarkedObj(GVPRect(0, 0, 400, 300), quad); },
    };
    for (const auto& command : commands) {
        const QByteArray before = PageBytes(f->page);
        command();
        const QVector<GVPPoint> after = PathPoints(*p);
        QVERIFY(PageBytes(f->page) != before);
        f->vm.model->Undo();
        QVERIFY2(PageBytes(f->page) == before, qPrintable(FirstDifference(PageBytes(f->page), before)));
        f->vm.model->Redo();
        QCOMPARE(PathPoints(*p), after);
        // Undone once more so that the next command starts from the same picture instead of piling
        // up on this one.
        f->vm.model->Undo();
    }
}

// Nothing marked gives 0, and so does a marking whose shapes disagree. An agreed angle is limited
// to 8900 either way, so 9000 is reported as 8900 and -9000 as -8900.
void tst_CGVEditViewCmds::markedShear()
{
    auto* a = f->add<ShearDouble>(GVPRect(10, 10, 60, 60), 0);
    auto* b = f->add<ShearDouble>(GVPRect(70, 10, 120, 60), 0);
    QCOMPARE(f->view->GetMarkedObjShear(), 0L);
    f->view->MarkObj(a, f->pv);
    f->view->MarkObj(b, f->pv);
    a->m_nShear = b->m_nShear = 9000;
    QCOMPARE(f->view->GetMarkedObjShear(), 8900L);
    a->m_nShear = -9000;
    QCOMPARE(f->view->GetMarkedObjShear(), 0L);
    b->m_nShear = -9000;
    QCOMPARE(f->view->GetMarkedObjShear(), -8900L);
}

// Asks for 9500. The double starts at 0 and adds up what it is given, so 8900 in m_nShear proves
// the limit was applied before the shape was sheared.
void tst_CGVEditViewCmds::geoAttrShearIsClamped()
{
    auto* a = f->add<ShearDouble>(GVPRect(10, 10, 60, 60), 0);
    f->view->MarkObj(a, f->pv);
    GVPXItemSet set(*f->vm.model->GetItemPool(), 10304, 10307);
    set.Put(CGVXInt32Item(10304, 9500));
    f->view->SetGeoAttrToMarked(set);
    QCOMPARE(a->m_nShear, 8900L);
}

void tst_CGVEditViewCmds::geoAttrWithOneSizeItemKeepsOtherAxis()
{
    auto* a = rect(GVPRect(10, 10, 60, 40));
    f->view->MarkObj(a, f->pv);
    GVPXItemSet set(*f->vm.model->GetItemPool(), 10088, 10095);
    // Only the width is in the set, so it becomes 100 while the height stays at 30. A missing size
    // item must mean unchanged, not 0.
    set.Put(CGVXUInt32Item(10090, 100));
    f->view->SetGeoAttrToMarked(set);
    const GVPRect r = a->GetSnapRect();
    QCOMPARE(r.right - r.left, 100);
    QCOMPARE(r.bottom - r.top, 30);
}

void tst_CGVEditViewCmds::geoAttrRoundTrip()
{
    auto* a = rect(GVPRect(10, 20, 60, 80));
    f->view->MarkObj(a, f->pv);
    // The returned set belongs to the caller, hence the unique_ptr.
    std::unique_ptr<GVPXItemSet> s(f->view->GetGeoAttrFromMarked());
    // Positions are read as signed items and sizes as unsigned ones. The static_cast is unchecked,
    // so the type has to fit the item number.
    const auto value = [&s](unsigned short w) { return static_cast<const CGVCntInt32Item&>(s->Get(w)).GetValue(); };
    // For a shape at (10,20) to (60,80) the items give left 10, top 20, width 50, height 60 and
    // the centre (35,50).
    QCOMPARE(value(10088), 10);
    QCOMPARE(value(10089), 20);
    QCOMPARE(static_cast<const CGVCntUInt32Item&>(s->Get(10090)).GetValue(), 50u);
    QCOMPARE(static_cast<const CGVCntUInt32Item&>(s->Get(10091)).GetValue(), 60u);
    QCOMPARE(value(10093), 35);
    QCOMPARE(value(10094), 50);
    QCOMPARE(value(10306), 80);
    // The set still carries the old centre and the old value 80 in item 10306. The changed left
    // and top decide: with size 50 by 60 the shape ends at (110,5) to (160,65).
    s->Put(CGVXInt32Item(10088, 110));
    s->Put(CGVXInt32Item(10089, 5));
    f->view->SetGeoAttrToMarked(*s);
    QCOMPARE(a->GetSnapRect(), GVPRect(110, 5, 160, 65));
}

// ---- attributes ----

void tst_CGVEditViewCmds::mixedLineColoursGiveDontCare()
{
    auto* a = rect(GVPRect(10, 10, 60, 60));
    auto* b = rect(GVPRect(70, 10, 120, 60));
    a->SetItem(XLineColorItem(QString(), GVPColor(0xFF0000)));
    b->SetItem(XLineColorItem(QString(), GVPColor(0x00FF00)));
    f->view->MarkObj(a, f->pv);
    f->view->MarkObj(b, f->pv);
    std::unique_ptr<GVPXItemSet> merged(f->view->GetAttrFromMarked(0));
    QCOMPARE(int(merged->GetItemState(1003, 0)), int(GV_ITEM_DONTCARE));
    b->SetItem(XLineColorItem(QString(), GVPColor(0xFF0000)));
    merged.reset(f->view->GetAttrFromMarked(0));
    QCOMPARE(int(merged->GetItemState(1003, 0)), int(GV_ITEM_SET));
}

void tst_CGVEditViewCmds::replaceAllRemovesOtherHardAttributes()
{
    auto* a = rect(GVPRect(10, 10, 60, 60));
    a->SetItem(XLineWidthItem(30));
    f->view->MarkObj(a, f->pv);
    GVPXItemSet set(*f->vm.model->GetItemPool(), quint16(1000), quint16(1294));
    set.Put(XLineColorItem(QString(), GVPColor(0x0000FF)));
    // With 0 the set is merged in, so the line width given earlier survives beside the new colour.
    // With 1 the shape's own attributes are cleared first, and just the colour from the set is
    // left.
    f->view->SetAttrToMarked(set, 0);
    QCOMPARE(int(a->GetItemSet().GetItemState(1002, 0)), int(GV_ITEM_SET));
    f->view->SetAttrToMarked(set, 1);
    QVERIFY(a->GetItemSet().GetItemState(1002, 0) != GV_ITEM_SET);
    QCOMPARE(int(a->GetItemSet().GetItemState(1003, 0)), int(GV_ITEM_SET));
}

// Setting this item changes the shape's size as a side effect, 60 to 80 at the bottom. Restoring
// the attributes alone would leave the frame too tall, so the undo step must bring back the
// rectangle too.
void tst_CGVEditViewCmds::textFrameItemUndoRestoresGeometry()
{
    auto* a = new FrameDouble;
    a->NbcSetSnapRect(GVPRect(10, 10, 60, 60));
    f->page->InsertObject(a);
    f->view->MarkObj(a, f->pv);
    const QByteArray before = PageBytes(f->page);
    GVPXItemSet set(*f->vm.model->GetItemPool(), quint16(1000), quint16(1294));
    set.Put(CGVXBoolItem(1099, 0));
    set.Put(XLineWidthItem(12));
    f->view->SetAttrToMarked(set, 0);
    QCOMPARE(a->GetSnapRect(), GVPRect(10, 10, 60, 80));
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Edit Attributes"));
    f->vm.model->Undo();
    QCOMPARE(a->GetSnapRect(), GVPRect(10, 10, 60, 60));
    QVERIFY(a->GetItemSet().GetItemState(1002, 0) != GV_ITEM_SET);
    QCOMPARE(PageBytes(f->page), before);
}

void tst_CGVEditViewCmds::nothingMarkedChangesOnlyDefaults()
{
    auto* a = rect(GVPRect(10, 10, 60, 60));
    const QByteArray before = PageBytes(f->page);
    GVPXItemSet set(*f->vm.model->GetItemPool(), quint16(1000), quint16(1294));
    set.Put(XLineWidthItem(44));
    // With nothing marked the set goes to the view's defaults: the call reports success, but the
    // page and the undo stack stay as they were.
    QVERIFY(f->view->SetAttributes(set, 0));
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0UL);
    QCOMPARE(PageBytes(f->page), before);
    GVPXItemSet got(*f->vm.model->GetItemPool(), quint16(1000), quint16(1294));
    QVERIFY(f->view->GetAttributes(got, 1));
    QCOMPARE(static_cast<const CGVCntInt32Item&>(got.Get(1002)).GetValue(), 44);
    // With a mark, the same set goes to the shape as one step.
    f->view->MarkObj(a, f->pv);
    f->view->SetAttributes(set, 0);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1UL);
    QCOMPARE(static_cast<const CGVCntInt32Item&>(a->GetItem(1002)).GetValue(), 44);
}

void tst_CGVEditViewCmds::styleSheetOfMarked()
{
    auto sheets = std::make_unique<CGVStyleSheetBasePool>(*f->vm.model->GetItemPool());
    f->vm.model->SetStyleSheetPool(sheets.get());
    auto& blue = static_cast<CGVStyleSheet&>(sheets->Make(QStringLiteral("Blue"), QStringLiteral("g"), 0xFFFF));
    auto& red = static_cast<CGVStyleSheet&>(sheets->Make(QStringLiteral("Red"), QStringLiteral("g"), 0xFFFF));
    auto* a = rect(GVPRect(10, 10, 60, 60));
    auto* b = rect(GVPRect(70, 10, 120, 60));
    f->view->MarkObj(a, f->pv);
    f->view->MarkObj(b, f->pv);
    const QByteArray before = PageBytes(f->page);
    f->view->SetStyleSheet(&blue, 0);
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Change Style Sheet"));
    // Cleared before either query, so a true afterwards can come only from the call itself.
    bool ok = false;
    QCOMPARE(f->view->GetStyleSheet(ok), &blue);
    QVERIFY(ok);
    const QByteArray after = PageBytes(f->page);
    f->vm.model->Undo();
    QVERIFY2(PageBytes(f->page) == before, qPrintable(FirstDifference(PageBytes(f->page), before)));
    f->vm.model->Redo();
    QVERIFY2(PageBytes(f->page) == after, qPrintable(FirstDifference(PageBytes(f->page), after)));
    b->NbcSetStyleSheet(&red, 1);
    ok = false;
    // Two different sheets have no common answer, which shows as a null sheet while ok still
    // becomes true. A caller therefore has to look at both.
    QCOMPARE(f->view->GetStyleSheet(ok), static_cast<CGVStyleSheet*>(nullptr));
    QVERIFY(ok);
    // The sheets live on the model's item pool: they go first, and nothing
    // may point at them then.
    f->vm.model->ClearUndoBuffer();
    a->NbcSetStyleSheet(nullptr, 0);
    b->NbcSetStyleSheet(nullptr, 0);
    f->vm.model->SetStyleSheetPool(nullptr);
    sheets.reset();
}

void tst_CGVEditViewCmds::mixedProtectionGivesDontCare()
{
    auto* a = rect(GVPRect(10, 10, 60, 60));
    auto* b = rect(GVPRect(70, 10, 120, 60));
    a->SetMoveProtect(1);
    f->view->MarkObj(a, f->pv);
    f->view->MarkObj(b, f->pv);
    std::unique_ptr<GVPXItemSet> s(f->view->GetGeoAttrFromMarked());
    // One shape is protected against moving and the other is not, so item 10236 is ambiguous. They
    // agree on item 10237, which is therefore set.
    QCOMPARE(int(s->GetItemState(10236, 0)), int(GV_ITEM_DONTCARE));
    QCOMPARE(int(s->GetItemState(10237, 0)), int(GV_ITEM_SET));
    b->SetMoveProtect(1);
    s.reset(f->view->GetGeoAttrFromMarked());
    QCOMPARE(int(s->GetItemState(10236, 0)), int(GV_ITEM_SET));
    QCOMPARE(static_cast<const GVXCntBoolItem&>(s->Get(10236)).GetValue() != 0, true);
}

// ---- order, alignment, distribution ----

void tst_CGVEditViewCmds::oneStepForward()
{
    auto* a = rect(GVPRect(10, 10, 60, 60));
    auto* b = rect(GVPRect(40, 40, 90, 90));
    auto* c = rect(GVPRect(200, 10, 260, 60));
    f->view->MarkObj(a, f->pv);
    f->view->MovMarkedToTop();
    // a overlaps b but not c, so one step takes it past b and no further.
    QCOMPARE(order(), (QList<CGVDrawShape*>{ b, a, c }));
    // Nothing overlapping above: to the top of the list.
    auto* d = rect(GVPRect(300, 200, 320, 220));
    // d was appended at position 3 and goes to the bottom first, giving d, b, a, c. It overlaps
    // none of them, so one step carries it to the very top.
    f->page->SetObjectOrdNum(3, 0);
    f->view->UnmarkAllObj();
    f->view->MarkObj(d, f->pv);
    f->view->MovMarkedToTop();
    QCOMPARE(order(), (QList<CGVDrawShape*>{ b, a, c, d }));
}

void tst_CGVEditViewCmds::putToTop()
{
    QList<CGVDrawShape*> s;
    for (int i = 0; i < 5; ++i)
        s << rect(GVPRect(10 * i, 0, 10 * i + 5, 5));
    f->view->MarkObj(s[1], f->pv);
    f->view->MarkObj(s[3], f->pv);
    f->view->PutMarkedToTop();
    // The marked shapes move as a block and keep their order among themselves, both on the way up
    // and on the way down.
    QCOMPARE(order(), (QList<CGVDrawShape*>{ s[0], s[2], s[4], s[1], s[3] }));
    f->view->PutMarkedToBtm();
    QCOMPARE(order(), (QList<CGVDrawShape*>{ s[1], s[3], s[0], s[2], s[4] }));
}

void tst_CGVEditViewCmds::reverseOrder()
{
    QList<CGVDrawShape*> s;
    for (int i = 0; i < 9; ++i)
        s << rect(GVPRect(10 * i, 0, 10 * i + 5, 5));
    f->view->MarkObj(s[2], f->pv);
    f->view->MarkObj(s[5], f->pv);
    f->view->MarkObj(s[7], f->pv);
    // The marks trade the positions they occupy: 2 and 7 swap, 5 in the middle stays, and the
    // unmarked shapes keep their places.
    f->view->ReverseOrderOfMarked();
    QList<CGVDrawShape*> want = s;
    want[2] = s[7];
    want[7] = s[2];
    QCOMPARE(order(), want);
}

void tst_CGVEditViewCmds::frontOfShapeInAnotherPageView()
{
    CGVPage* second = f->vm.addPage(400, 300);
    f->view->ShowPage(second, GVPPoint(0, 400));
    auto* other = rect(GVPRect(10, 10, 60, 60), second);
    auto* a = rect(GVPRect(10, 10, 60, 60));
    auto* b = rect(GVPRect(20, 20, 70, 70));
    f->view->MarkObj(a, f->pv);
    // The reference lies in another page's list, so there is no position to move to and the order
    // is unchanged.
    f->view->PutMarkedInFrontOfObj(other);
    QCOMPARE(order(), (QList<CGVDrawShape*>{ a, b }));
    // In the same list the mark goes just in front of the reference.
    auto* c = rect(GVPRect(30, 30, 80, 80));
    f->view->PutMarkedInFrontOfObj(b);
    QCOMPARE(order(), (QList<CGVDrawShape*>{ b, a, c }));
}

// Putting marks in front of or behind a reference: marks of another list,
// and marks already on the far side of an unmarked reference, stay where
// they are; a marked reference gathers the other marks beside it.
void tst_CGVEditViewCmds::orderAroundAReference_data()
{
    QTest::addColumn<bool>("inFront");
    QTest::addColumn<int>("ref"); // -1: a shape on another page
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<QList<int>>("after");
    const QList<int> same = { 0, 1, 2, 3, 4 };
    QTest::newRow("front of a shape on another page") << true << -1 << QList<int>{ 1, 3 } << same;
    QTest::newRow("behind a shape on another page") << false << -1 << QList<int>{ 1, 3 } << same;
    // Shape 0 moves up to the place right after 2. Shape 4 is in front of the reference already
    // and is not pulled back to it.
    QTest::newRow("front of an unmarked shape") << true << 2 << QList<int>{ 0, 4 } << QList<int>{ 1, 2, 0, 3, 4 };
    QTest::newRow("front of an unmarked shape, marks in front already")
        << true << 1 << QList<int>{ 3, 4 } << same;
    QTest::newRow("behind an unmarked shape") << false << 2 << QList<int>{ 0, 4 } << QList<int>{ 0, 1, 4, 2, 3 };
    QTest::newRow("behind an unmarked shape, marks behind already")
        << false << 3 << QList<int>{ 0, 1 } << same;
    // The reference 2 is itself marked, so 0 and 4 are both gathered directly after it, in their
    // old order, and 4 passes 3 on the way down.
    QTest::newRow("front of a marked shape") << true << 2 << QList<int>{ 0, 2, 4 } << QList<int>{ 1, 2, 0, 4, 3 };
    QTest::newRow("behind a marked shape") << false << 2 << QList<int>{ 0, 2, 4 } << QList<int>{ 1, 0, 4, 2, 3 };
}

void tst_CGVEditViewCmds::orderAroundAReference()
{
    QFETCH(bool, inFront);
    QFETCH(int, ref);
    QFETCH(QList<int>, marked);
    QFETCH(QList<int>, after);
    CGVPage* second = f->vm.addPage(400, 300);
    f->view->ShowPage(second, GVPPoint(0, 400));
    CGVDrawShape* other = rect(GVPRect(10, 10, 60, 60), second);
    QList<CGVDrawShape*> s;
    // Overlapping, so that every order shows in the list.
    for (int i = 0; i < 5; ++i)
        s << rect(GVPRect(10 * i, 0, 10 * i + 50, 50));
    for (const int m : marked)
        f->view->MarkObj(s[m], f->pv);
    // Taken after the setup, so just what the command adds is counted.
    const unsigned long undoBefore = f->vm.model->GetUndoActionCount();
    CGVDrawShape* reference = ref < 0 ? other : s[ref];
    if (inFront)
        f->view->PutMarkedInFrontOfObj(reference);
    else
        f->view->PutMarkedBehindObj(reference);
    // Translates the index list into shapes. When the row expects no change, want equals s, which
    // also selects the undo check below.
    QList<CGVDrawShape*> want;
    for (const int i : after)
        want << s[i];
    QCOMPARE(order(), want);
    QCOMPARE(second->GetObj(0), other);
    // One undo step when anything moved, none otherwise.
    QCOMPARE(f->vm.model->GetUndoActionCount(), undoBefore + (want == s ? 0 : 1));
    if (want != s) {
        f->vm.model->Undo();
        QCOMPARE(order(), s);
    }
}

// The protected shape stays put and serves as the target. b takes over its left edge 10, keeps its
// width of 30 and does not move vertically.
void tst_CGVEditViewCmds::alignToMoveProtected()
{
    auto* a = rect(GVPRect(10, 10, 60, 60));
    auto* b = rect(GVPRect(100, 100, 130, 140));
    a->SetMoveProtect(1);
    f->view->MarkObj(a, f->pv);
    f->view->MarkObj(b, f->pv);
    f->view->AlignMarkedObjects(GVPHALIGN_LEFT, GVPVALIGN_NONE);
    QCOMPARE(a->GetSnapRect(), GVPRect(10, 10, 60, 60));
    QCOMPARE(b->GetSnapRect(), GVPRect(10, 100, 40, 140));
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Align Left"));
}

void tst_CGVEditViewCmds::alignSingleToPageBorder()
{
    // The four values are left, top, right and bottom. A single marked shape aligns to the area
    // inside them: the top goes to 25, and on the 400 by 300 page the right edge goes to 400 - 35
    // = 365 and the bottom to 300 - 45 = 255.
    f->page->SetBorder(15, 25, 35, 45);
    auto* a = rect(GVPRect(100, 100, 130, 140));
    f->view->MarkObj(a, f->pv);
    f->view->AlignMarkedObjects(GVPHALIGN_NONE, GVPVALIGN_TOP);
    QCOMPARE(a->GetSnapRect(), GVPRect(100, 25, 130, 65));
    f->view->AlignMarkedObjects(GVPHALIGN_RIGHT, GVPVALIGN_BOTTOM);
    QCOMPARE(a->GetSnapRect(), GVPRect(335, 215, 365, 255));
}

void tst_CGVEditViewCmds::distribute_data()
{
    QTest::addColumn<QVector<GVPRect>>("shapes");
    QTest::addColumn<int>("hor");
    QTest::addColumn<QVector<GVPRect>>("expected");
    QTest::newRow("two shapes stay") << QVector<GVPRect>{ GVPRect(0, 0, 10, 10), GVPRect(50, 0, 60, 10) } << 1
                                     << QVector<GVPRect>{ GVPRect(0, 0, 10, 10), GVPRect(50, 0, 60, 10) };
    // The outer left edges are 0 and 80, so the middle one belongs at 40. The middle shape is
    // listed last, so the command must sort by position and not rely on the marking order.
    QTest::newRow("left edges: middle moves")
        << QVector<GVPRect>{ GVPRect(0, 0, 10, 10), GVPRect(80, 0, 90, 10), GVPRect(20, 0, 25, 10) } << 1
        << QVector<GVPRect>{ GVPRect(0, 0, 10, 10), GVPRect(80, 0, 90, 10), GVPRect(40, 0, 45, 10) };
    // The outer right edges are 10 and 100, which puts the middle one at 55 and the shape at 50 to
    // 55.
    QTest::newRow("right edges")
        << QVector<GVPRect>{ GVPRect(0, 0, 10, 10), GVPRect(20, 0, 25, 10), GVPRect(80, 0, 100, 10) } << 4
        << QVector<GVPRect>{ GVPRect(0, 0, 10, 10), GVPRect(50, 0, 55, 10), GVPRect(80, 0, 100, 10) };
    // Widths count one more than the size (12 each); the middle one is
    // recomputed from the bound rectangle in the test.
    QTest::newRow("equal gaps")
        << QVector<GVPRect>{ GVPRect(0, 0, 10, 10), GVPRect(20, 0, 30, 10), GVPRect(90, 0, 100, 10) } << 3
        << QVector<GVPRect>{ GVPRect(0, 0, 10, 10), GVPRect(44, 0, 54, 10), GVPRect(90, 0, 100, 10) };
}

void tst_CGVEditViewCmds::distribute()
{
    QFETCH(QVector<GVPRect>, shapes);
    QFETCH(int, hor);
    QFETCH(QVector<GVPRect>, expected);
    QList<CGVRectShape*> made;
    for (const GVPRect& r : shapes) {
        made << rect(r);
        f->view->MarkObj(made.last(), f->pv);
    }
    QVector<GVPRect> want = expected;
    if (hor == 3) {
        // The span is the bound rectangle, which the line widens.
        const GVPRect all = f->view->GetMarkedObjBoundRect();
        // Three widths of 12 make 36; the remaining span is split into the two gaps.
        const double gap = double(all.right - all.left - 36) / 2.0;
        // The first centre is 5; adding one width and one gap gives the middle centre, rounded by
        // the added 0.5, and 25 is where that centre was. A span of 100 gives a gap of 32 and a
        // shift of 49 - 25 = 24; a wider line enlarges both.
        const int dx = int(std::trunc(5 + 12 + gap + 0.5)) - 25;
        want[1] = GVPRect(20 + dx, 0, 30 + dx, 10);
    }
    f->view->DistributeMarkedObjects(U_DISTHorizontal(hor), U_DISTVER_NONE);
    for (int i = 0; i < made.size(); ++i)
        QCOMPARE(made[i]->GetSnapRect(), want[i]);
    // With two shapes there is no middle one to move, so no step may be recorded.
    QCOMPARE(f->vm.model->GetUndoActionCount(), shapes.size() > 2 ? 1UL : 0UL);
}

// Defines a second main(), so the two test files have to be built as separate programs.
QTEST_MAIN(tst_CGVEditViewCmds)
#include "tst_gveditviewcmds.moc"
