// Grouping, conversion, copying, merging, combining and dismantling of the
// edit view, driven on a draw view.
#include "editviewkit.h"

#include "kernel/geometry/gvpcompletewatcher.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/painter/gvxtextparaobject.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/yplclonelist.h"
#include "tests/kernel/geometry/shapelyoracle.h"

#include <QtTest/QtTest>

#include <functional>

using GroupCmd = std::function<void(CGVDrawView&)>;
// QtTest keeps each data column as a metatype value, so the std::function type has to be declared
// before undoIsExact_data() can store commands in a column and QFETCH can take them out again.
Q_DECLARE_METATYPE(GroupCmd)

class tst_CGVEditViewGroup : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init() before and cleanup() after each test row, so neither is run as a test
    // itself.
    void init();
    void cleanup();

    void groupTakesTopmostPlace();
    void groupPerPageView();
    void groupFromTemplate();
    void ungroupLeavesMembersMarked();
    // QtTest pairs the slots by name: the one ending in _data fills the table, and the one without
    // it runs once per row. Renaming one of the two breaks the pair.
    void groupWithState_data();
    void groupWithState();
    void copyReattachesConnector();
    void clonePairsOfGroups_data();
    void clonePairsOfGroups();
    void convertReplacesAndMarks_data();
    void convertReplacesAndMarks();
    void outlineBooleans_data();
    void outlineBooleans();
    void mergeWithoutMarksOrPageView();
    void mergeResultGoesToFirstPageView();
    void intersectOfDisjointGivesEmptyPath();
    void combineRectangleAndEllipse();
    void combineToOnePolygon_data();
    void combineToOnePolygon();
    void combineLeavesShapesWithoutOutline();
    void combineOverflowKeepsOnlyConversion();
    void dismantle_data();
    void dismantle();
    void dismantleCarriesText_data();
    void dismantleCarriesText();
    void undoIsExact_data();
    void undoIsExact();

private:
    CGVRectShape* rect(const GVPRect& r, CGVPage* page = nullptr);
    CGVPathShape* path(unsigned kind, const QVector<GVPPoint>& pts);
    QList<CGVDrawShape*> order(CGVPage* page = nullptr) const;
    // Replaced for every test row, so a shape, page or page view pointer taken from it must not be
    // kept in a member from one row to the next.
    std::unique_ptr<MarkFixture> f;
};

namespace {

// A shape that no conversion turns into an outline.
class NoOutlineShape : public FillShape
{
public:
    using FillShape::FillShape;
};

// Turns each polygon into a list of [x, y] pairs for the oracle script. Every stored point counts
// as a vertex, control points included, so outlines with curves have to be flattened first.
QJsonArray ringsOf(const YPLXPolyPolygon& outlines)
{
    QJsonArray rings;
    for (quint16 i = 0; i < outlines.Count(); ++i) {
        const YPLXPolygon& poly = *outlines.GetObject(i);
        QJsonArray ring;
        for (quint16 k = 0; k < poly.GetPointCount(); ++k)
            ring.append(QJsonArray{ poly[k].x, poly[k].y });
        // Fewer than three points enclose no area, so such a ring is left out rather than passed
        // on as a polygon.
        if (ring.size() >= 3)
            rings.append(ring);
    }
    return rings;
}

// The flattened outline of a shape as the merge sees it.
YPLXPolyPolygon flattened(const CGVDrawShape& shape)
{
    // The conversion result belongs to this function. When there is none, the shape itself is used
    // if it already is a path; a shape that is neither gives an empty outline, not an error.
    std::unique_ptr<CGVDrawShape> converted(shape.ConvertToPolyObj(0, 0));
    const auto* p = dynamic_cast<const CGVPathShape*>(converted ? converted.get() : &shape);
    if (!p)
        return YPLXPolyPolygon();
    // The outline is returned by value, so it outlives the converted shape, which is deleted on
    // return.
    return GVPCompleteWatcher(p->GetPathPoly(), 1.0).GetXPolyPolygon();
}

// The meaning of v depends on the kind: left, top, right and bottom for "rect" and "ellipse", a
// flat run of x and y for anything else. The new shape is on no page yet; the caller has to insert
// it.
CGVDrawShape* makeShape(const QString& kind, const QVector<int>& v)
{
    if (kind == "rect") {
        auto* s = new CGVRectShape;
        s->NbcSetSnapRect(GVPRect(v[0], v[1], v[2], v[3]));
        return s;
    }
    if (kind == "ellipse")
        return new CGVArcCircShape(4, GVPRect(v[0], v[1], v[2], v[3]));
    QVector<GVPPoint> pts;
    // Takes the values in pairs: { 10, 10, 120, 20, 60, 110 } gives (10,10), (120,20) and
    // (60,110). The bound i + 1 < size keeps v[i + 1] in range, so a single value left at the end
    // is ignored.
    for (int i = 0; i + 1 < v.size(); i += 2)
        pts << GVPPoint(v[i], v[i + 1]);
    return new CGVPathShape(11, pts.data(), pts.size(), 1);
}

// The result of GetPropValue is not looked at: a property the shape does not fill in comes back as
// a default FANY. The caller picks the field that fits the id, bVal for flags and dVal for the
// range.
FANY propOf(const CGVDrawShape& shape, int id)
{
    FANY v;
    shape.GetPropValue(v, id);
    return v;
}

} // namespace

// A new fixture per row gives each one its own model, page and view, so marks and undo actions of
// one row cannot reach the next.
void tst_CGVEditViewGroup::init()
{
    f = std::make_unique<MarkFixture>();
}

// Frees the fixture here rather than in the next init(), so the row's model and view are gone
// before another row begins.
void tst_CGVEditViewGroup::cleanup()
{
    f.reset();
}

// Without a page the shape goes to the fixture's page. The tests count on insertion order being
// page order: the first shape made has index 0, and later ones lie above it.
CGVRectShape* tst_CGVEditViewGroup::rect(const GVPRect& r, CGVPage* page)
{
    auto* shape = new CGVRectShape;
    shape->NbcSetSnapRect(r);
    (page ? page : f->page)->InsertObject(shape);
    return shape;
}

CGVPathShape* tst_CGVEditViewGroup::path(unsigned kind, const QVector<GVPPoint>& pts)
{
    // pts is const, while data() of the copy gives a writable buffer for the constructor. The last
    // argument is worked out from the kind, so a caller cannot ask for a closed flag that
    // contradicts it.
    QVector<GVPPoint> copy(pts);
    auto* shape = new CGVPathShape(kind, copy.data(), copy.size(), CGVPathShape::IsClosedKind(kind) ? 1 : 0);
    f->page->InsertObject(shape);
    return shape;
}

// Lists the page's own pointers from index 0, the lowest shape, upwards. Comparing two such lists
// therefore checks identity as well as order, which the bytes of a page alone do not.
QList<CGVDrawShape*> tst_CGVEditViewGroup::order(CGVPage* page) const
{
    QList<CGVDrawShape*> list;
    CGVPage* p = page ? page : f->page;
    for (unsigned long i = 0; i < p->count(); ++i)
        list << p->GetObj(i);
    return list;
}

// ---- grouping ----

void tst_CGVEditViewGroup::groupTakesTopmostPlace()
{
    QList<CGVDrawShape*> shapes;
    for (int i = 0; i < 10; ++i)
        shapes << rect(GVPRect(10 + 20 * i, 10, 25 + 20 * i, 40));
    // Marked in the order 6, 1, 4 on purpose: the members are expected in page order 1, 4, 6, so a
    // group built in the order of marking would fail.
    f->view->MarkObj(shapes[6], f->pv);
    f->view->MarkObj(shapes[1], f->pv);
    f->view->MarkObj(shapes[4], f->pv);
    // Empties the undo buffer after the setup, so that the single action counted below can only
    // come from the grouping.
    f->vm.model->ClearUndoBuffer();
    const QByteArray before = PageBytes(f->page);

    f->view->GroupMarked();

    // Ten shapes less three members plus the group make 8. The group takes the place of the
    // topmost member, index 6, which becomes 4 once the two members below it have left the page.
    QCOMPARE(f->page->count(), 8UL);
    auto* group = dynamic_cast<CGVGroupShape*>(f->page->GetObj(4));
    QVERIFY(group);
    const GVPObjList* members = group->GetSubList();
    QCOMPARE(members->count(), 3UL);
    // Pointers are compared: the group has to hold the very shapes that were marked, not copies of
    // them.
    QCOMPARE(members->GetObj(0), shapes[1]);
    QCOMPARE(members->GetObj(1), shapes[4]);
    QCOMPARE(members->GetObj(2), shapes[6]);
    // The unmarked neighbours of the topmost member stay around the group: 0, 2, 3 and 5 lie below
    // it, so shapes[5] is at index 3 and shapes[7] follows at 5.
    QCOMPARE(f->page->GetObj(3), shapes[5]);
    QCOMPARE(f->page->GetObj(5), shapes[7]);
    QCOMPARE(f->view->GetMarkedObjCount(), 1U);
    QVERIFY(f->view->IsObjMarked(group));
    QVERIFY(!group->GetKeyId1().isEmpty());
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Make Group"));
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1UL);

    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
    // The bytes show that the content is back, this line that the same objects are back in their
    // old places.
    QCOMPARE(order(), shapes);
}

// One call with marks on two pages has to make one group per page view and never a group that
// takes in shapes of both pages.
void tst_CGVEditViewGroup::groupPerPageView()
{
    CGVPage* second = f->vm.addPage(400, 300);
    CGVPageView* pv2 = f->view->ShowPage(second, GVPPoint(0, 400));
    auto* a1 = rect(GVPRect(10, 10, 50, 50));
    auto* a2 = rect(GVPRect(60, 10, 100, 50));
    auto* b1 = rect(GVPRect(10, 10, 50, 50), second);
    auto* b2 = rect(GVPRect(60, 10, 100, 50), second);
    f->view->MarkObj(a1, f->pv);
    f->view->MarkObj(a2, f->pv);
    // The mark needs the page view that shows the shape's page, so the shapes of the second page
    // are marked through pv2.
    f->view->MarkObj(b1, pv2);
    f->view->MarkObj(b2, pv2);

    f->view->GroupMarked();

    QCOMPARE(f->page->count(), 1UL);
    QCOMPARE(second->count(), 1UL);
    CGVDrawShape* g1 = f->page->GetObj(0);
    CGVDrawShape* g2 = second->GetObj(0);
    QVERIFY(g1->GetSubList() && g2->GetSubList());
    QCOMPARE(g1->GetSubList()->GetObj(0), static_cast<CGVDrawShape*>(a1));
    QCOMPARE(g2->GetSubList()->GetObj(1), static_cast<CGVDrawShape*>(b2));
    // Two groups were made, and both replace the marks of their members: four marks become two.
    QCOMPARE(f->view->GetMarkedObjCount(), 2U);
    QVERIFY(f->view->IsObjMarked(g1));
    QVERIFY(f->view->IsObjMarked(g2));
}

// The template lends its properties to the new group but is not itself put on the page. It is a
// local object here, so the page must not come to hold it.
void tst_CGVEditViewGroup::groupFromTemplate()
{
    CGVGroupShape templ;
    templ.SetKeyId1(QStringLiteral("tmpl"));
    templ.PutPropValue(P_ID_WITH_TWO_STATUS, FANY(1));
    auto* a = rect(GVPRect(10, 10, 50, 50));
    auto* b = rect(GVPRect(60, 10, 100, 50));
    f->view->MarkObj(a, f->pv);
    f->view->MarkObj(b, f->pv);

    f->view->GroupMarked(&templ);

    QCOMPARE(f->page->count(), 1UL);
    CGVDrawShape* group = f->page->GetObj(0);
    QVERIFY(group != &templ);
    QCOMPARE(group->GetSubList()->count(), 2UL);
    QCOMPARE(propOf(*group, P_ID_WITH_TWO_STATUS).bVal, 1);
    // The members went into the new group; the template still has none and could serve for another
    // grouping.
    QCOMPARE(templ.GetSubList()->count(), 0UL);
}

void tst_CGVEditViewGroup::ungroupLeavesMembersMarked()
{
    auto* s0 = rect(GVPRect(0, 0, 10, 10));
    auto* s1 = rect(GVPRect(20, 0, 30, 10));
    auto* group = new CGVGroupShape;
    QList<CGVDrawShape*> members;
    for (int i = 0; i < 3; ++i) {
        auto* m = new CGVRectShape;
        m->NbcSetSnapRect(GVPRect(50 + 20 * i, 50, 65 + 20 * i, 80));
        // The members go straight into the group's own list and are never on the page, so only
        // ungrouping can bring them there.
        group->GetSubList()->InsertObject(m);
        members << m;
    }
    f->page->InsertObject(group);
    auto* above = rect(GVPRect(200, 0, 230, 30));
    // Marked along with the group though it has no members. Ungrouping must pass over it and leave
    // both its place and its mark alone.
    auto* plain = rect(GVPRect(250, 0, 280, 30));
    f->view->MarkObj(group, f->pv);
    f->view->MarkObj(plain, f->pv);
    f->vm.model->ClearUndoBuffer();
    const QByteArray before = PageBytes(f->page);

    f->view->UnGroupMarked();

    // The members take the group's place at index 2 in their own order, and what lay above moves
    // up: above goes from index 3 to 5, plain from 4 to 6.
    QCOMPARE(order(), (QList<CGVDrawShape*>{ s0, s1, members[0], members[1], members[2], above, plain }));
    for (CGVDrawShape* m : members)
        QVERIFY(f->view->IsObjMarked(m));
    QVERIFY(f->view->IsObjMarked(plain));
    // Three members that left the group and the plain rectangle that was marked before: 3 + 1.
    QCOMPARE(f->view->GetMarkedObjCount(), 4U);
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Ungroup"));

    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
    // Undo has to bring back the same group object holding the same member objects, not an equal
    // group built anew.
    QCOMPARE(f->page->GetObj(2), static_cast<CGVDrawShape*>(group));
    QCOMPARE(group->GetSubList()->count(), 3UL);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(group->GetSubList()->GetObj(i), members[i]);
}

void tst_CGVEditViewGroup::groupWithState_data()
{
    // -1: left at the shape's own value.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVector<int>>("flags"); // 1006, 1530, 1353, 1533
    // True where the kind sets the value range to 0 to 100, false where the range keeps the values
    // of a new group.
    QTest::addColumn<bool>("range");
    QTest::newRow("0 clears the flags, keeps the range") << 0 << QVector<int>{ 0, 0, 0, 0 } << false;
    QTest::newRow("1 two-click button") << 1 << QVector<int>{ 0, 1, 1, 0 } << true;
    QTest::newRow("2 two states") << 2 << QVector<int>{ 0, 0, 1, 0 } << true;
    QTest::newRow("3 cycling") << 3 << QVector<int>{ 0, 0, 0, 1 } << true;
    // A kind outside 0 to 3 still makes the group but touches neither flags nor range, while kind
    // 0 sets all four flags to 0.
    QTest::newRow("7 changes nothing") << 7 << QVector<int>{ -1, -1, -1, -1 } << false;
}

void tst_CGVEditViewGroup::groupWithState()
{
    QFETCH(int, kind);
    QFETCH(QVector<int>, flags);
    QFETCH(bool, range);
    auto* a = rect(GVPRect(10, 10, 50, 50));
    auto* b = rect(GVPRect(60, 10, 100, 50));
    // Only b is named before grouping, so one run covers both the member that gets a name and the
    // one that keeps its own.
    b->SetKeyId1(QStringLiteral("valve"));
    f->view->MarkObj(a, f->pv);
    f->view->MarkObj(b, f->pv);

    f->view->GroupMarkedWithState(kind, QStringLiteral("open;closed"), QStringLiteral("bool"));

    CGVDrawShape* group = f->page->GetObj(0);
    QVERIFY(group->GetSubList());
    // An untouched group supplies the values expected where the kind changes nothing, so the test
    // holds no copy of the defaults.
    CGVGroupShape fresh;
    // The order has to match that of the flags column: flags[i] is the expected value of ids[i].
    const int ids[] = { P_ID_ALLOW_HIT_CHILD, P_ID_WITH_TWO_BUTTONCLICK, P_ID_WITH_TWO_STATUS, P_ID_WITH_CYCLE_ANIMATE };
    for (int i = 0; i < 4; ++i) {
        const int expected = flags[i] < 0 ? propOf(fresh, ids[i]).bVal : flags[i];
        QCOMPARE(propOf(*group, ids[i]).bVal, expected);
    }
    const double minExpected = range ? 0.0 : propOf(fresh, P_ID_EXT_MINVALUE).dVal;
    const double maxExpected = range ? 100.0 : propOf(fresh, P_ID_EXT_MAXVALUE).dVal;
    QCOMPARE(propOf(*group, P_ID_EXT_MINVALUE).dVal, minExpected);
    QCOMPARE(propOf(*group, P_ID_EXT_MAXVALUE).dVal, maxExpected);
    // State string and state type are expected in every row, also for kind 7, so they do not
    // depend on the kind.
    QCOMPARE(group->GetStateString(), QStringLiteral("open;closed"));
    QCOMPARE(group->GetStateType(), QStringLiteral("bool"));
    // Unnamed members get a name unique in the group; named ones keep theirs.
    QVERIFY(!a->GetKeyId1().isEmpty());
    QCOMPARE(b->GetKeyId1(), QStringLiteral("valve"));
    QVERIFY(a->GetKeyId1() != b->GetKeyId1());
}

// ---- copying ----

void tst_CGVEditViewGroup::copyReattachesConnector()
{
    auto* r = rect(GVPRect(10, 10, 60, 60));
    auto* e = new CGVArcCircShape(4, GVPRect(200, 10, 260, 60));
    f->page->InsertObject(e);
    auto* link = new CGVLinkShape;
    f->page->InsertObject(link);
    // The end numbers matter: node 1 holds the rectangle and node 0 the ellipse, and the copy is
    // checked for the same assignment.
    link->ConnectToNode(1, r);
    link->ConnectToNode(0, e);
    // Only the two shapes are marked, not the connector. It has to be copied all the same, because
    // both shapes it joins are copied.
    f->view->MarkObj(r, f->pv);
    f->view->MarkObj(e, f->pv);

    // The second argument, 1, asks for copies: the originals stay where they are and the copies
    // are moved by the distance.
    f->view->MoveMarkedObj(GVPSize(0, 100), 1);

    // Three originals, two copied shapes and the copied connector.
    QCOMPARE(f->page->count(), 6UL);
    QList<CGVLinkShape*> links;
    for (CGVDrawShape* s : order())
        if (auto* l = dynamic_cast<CGVLinkShape*>(s))
            links << l;
    QCOMPARE(links.size(), 2);
    // Takes whichever of the two is not the original, so the test does not rest on which of them
    // comes first on the page.
    CGVLinkShape* copy = links[0] == link ? links[1] : links[0];
    CGVDrawShape* r2 = copy->GetConnectedNode(1);
    CGVDrawShape* e2 = copy->GetConnectedNode(0);
    QVERIFY(r2 && e2);
    QVERIFY(r2 != r && e2 != e);
    // The copies come after the originals, in the order of their marks.
    QCOMPARE(order().mid(3, 2), (QList<CGVDrawShape*>{ r2, e2 }));
    // The copy is moved down by 100: top 10 becomes 110 and bottom 60 becomes 160, while left and
    // right stay.
    QCOMPARE(r2->GetSnapRect(), GVPRect(10, 110, 60, 160));
    QVERIFY(f->view->IsObjMarked(r2));
    QVERIFY(f->view->IsObjMarked(e2));
    // The marks pass to the copies of what was marked. The connector came along unmarked and its
    // copy stays so, which leaves two marks.
    QVERIFY(!f->view->IsObjMarked(copy));
    QCOMPARE(f->view->GetMarkedObjCount(), 2U);
    // The original connector still joins the originals.
    QCOMPARE(link->GetConnectedNode(1), static_cast<CGVDrawShape*>(r));
    QCOMPARE(link->GetConnectedNode(0), static_cast<CGVDrawShape*>(e));
}

void tst_CGVEditViewGroup::clonePairsOfGroups_data()
{
    QTest::addColumn<int>("originalMembers");
    QTest::addColumn<int>("cloneMembers");
    // With equal member counts the groups and each pair of members are listed: 1 + 3 = 4. With
    // unequal counts, such as 3 and 2, there is no telling which members belong together, so only
    // the pair of groups remains.
    QTest::addColumn<int>("pairs");
    QTest::newRow("equal sizes pair the members") << 3 << 3 << 4;
    QTest::newRow("different sizes pair the groups only") << 3 << 2 << 1;
    QTest::newRow("empty groups pair the groups only") << 0 << 0 << 1;
}

void tst_CGVEditViewGroup::clonePairsOfGroups()
{
    QFETCH(int, originalMembers);
    QFETCH(int, cloneMembers);
    QFETCH(int, pairs);
    CGVGroupShape original;
    CGVGroupShape clone;
    for (int i = 0; i < originalMembers; ++i)
        original.GetSubList()->InsertObject(new CGVRectShape);
    for (int i = 0; i < cloneMembers; ++i)
        clone.GetSubList()->InsertObject(new CGVRectShape);
    YPLCloneList list;
    list.AddPair(&original, &clone);
    QCOMPARE(list.Count(), static_cast<unsigned long>(pairs));
    QCOMPARE(list.GetOriginal(0), static_cast<const CGVDrawShape*>(&original));
    QCOMPARE(list.GetClone(0), static_cast<CGVDrawShape*>(&clone));
    // Pair 0 is the groups themselves, so the members start at 1 and pair 2 is the second member,
    // index 1 in the group.
    if (pairs > 1)
        QCOMPARE(list.GetClone(2), clone.GetSubList()->GetObj(1));
    // The first index past the end gives null for both sides instead of reading beyond the list.
    QVERIFY(!list.GetOriginal(pairs));
    QVERIFY(!list.GetClone(pairs));
}

// ---- conversion ----

void tst_CGVEditViewGroup::convertReplacesAndMarks_data()
{
    QTest::addColumn<int>("toPath");
    QTest::addColumn<int>("lineToArea");
    QTest::addColumn<QString>("title");
    // Whether the result is a single path shape. If not, the test leaves out the check of its snap
    // rectangle.
    QTest::addColumn<bool>("toPathShape");
    QTest::newRow("to path") << 1 << 0 << "Path" << true;
    QTest::newRow("to polygon") << 0 << 0 << "Line" << true;
    // The outline becomes an area of its own beside the fill: a group.
    QTest::newRow("line to area") << 1 << 1 << "Convert To" << false;
}

void tst_CGVEditViewGroup::convertReplacesAndMarks()
{
    QFETCH(int, toPath);
    QFETCH(int, lineToArea);
    QFETCH(QString, title);
    QFETCH(bool, toPathShape);
    auto* below = rect(GVPRect(0, 0, 10, 10));
    auto* r = rect(GVPRect(20, 20, 120, 80));
    // Marked with the rectangle but impossible to convert: it must neither vanish nor stop the
    // other conversion, and it loses its mark.
    auto* plain = f->add<NoOutlineShape>(GVPRect(150, 10, 180, 40), 0x0000FF);
    f->view->MarkObj(r, f->pv);
    f->view->MarkObj(plain, f->pv);
    f->vm.model->ClearUndoBuffer();
    const QByteArray before = PageBytes(f->page);

    if (toPath)
        f->view->ConvertMarkedToPathObj(lineToArea);
    else
        f->view->ConvertMarkedToPolyObj(lineToArea);

    QCOMPARE(f->page->count(), 3UL);
    QCOMPARE(f->page->GetObj(0), static_cast<CGVDrawShape*>(below));
    CGVDrawShape* converted = f->page->GetObj(1);
    // The converted shape is a new object at the index of the old one, between the two shapes that
    // stay.
    QVERIFY(converted != r);
    QCOMPARE(dynamic_cast<CGVPathShape*>(converted) != nullptr, toPathShape);
    if (toPathShape)
        QCOMPARE(converted->GetSnapRect(), GVPRect(20, 20, 120, 80));
    QCOMPARE(f->page->GetObj(2), static_cast<CGVDrawShape*>(plain));
    // Only what was converted stays marked.
    QCOMPARE(f->view->GetMarkedObjCount(), 1U);
    QVERIFY(f->view->IsObjMarked(converted));
    QCOMPARE(LastUndoTitle(*f->vm.model), title);
    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
}

// ---- merging ----

void tst_CGVEditViewGroup::outlineBooleans_data()
{
    // Used three times in the test: as the GVPMergeMode, as index of the undo title and as index
    // of the oracle's operation. The values 0, 1 and 2 have to stay in step with both arrays.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("kinds");
    // Entry i holds the numbers for kinds[i], in the form makeShape() reads for that kind.
    QTest::addColumn<QVector<QVector<int>>>("geometry");
    using G = QVector<QVector<int>>;
    const QStringList rr{ "rect", "rect" };
    QTest::newRow("union of overlapping rectangles") << 0 << rr << G{ { 10, 10, 110, 90 }, { 60, 40, 180, 150 } };
    QTest::newRow("union of nested rectangles") << 0 << rr << G{ { 10, 10, 200, 200 }, { 50, 50, 100, 100 } };
    QTest::newRow("union of edge-sharing rectangles") << 0 << rr << G{ { 10, 10, 60, 60 }, { 60, 10, 120, 60 } };
    QTest::newRow("union of corner-touching rectangles") << 0 << rr << G{ { 10, 10, 60, 60 }, { 60, 60, 120, 120 } };
    // The parts do not touch, yet the result must still be one path shape: the test allows only
    // one new shape on the page.
    QTest::newRow("union of disjoint rectangles") << 0 << rr << G{ { 10, 10, 60, 60 }, { 100, 100, 150, 150 } };
    QTest::newRow("union of rectangle and ellipse") << 0 << QStringList{ "rect", "ellipse" }
                                                    << G{ { 10, 10, 110, 90 }, { 70, 30, 190, 140 } };
    QTest::newRow("union of polygons") << 0 << QStringList{ "polygon", "polygon" }
                                       << G{ { 10, 10, 120, 20, 60, 110 }, { 40, 40, 150, 60, 90, 160, 30, 120 } };
    QTest::newRow("subtract overlapping rectangles") << 1 << rr << G{ { 10, 10, 110, 90 }, { 60, 40, 180, 150 } };
    // The second rectangle lies wholly inside the first, so the result is a 190 by 190 area with a
    // 50 by 50 hole, exactly 36100 - 2500 = 33600.
    QTest::newRow("subtract nested rectangle makes a hole") << 1 << rr << G{ { 10, 10, 200, 200 }, { 50, 50, 100, 100 } };
    QTest::newRow("subtract edge-sharing rectangles") << 1 << rr << G{ { 10, 10, 60, 60 }, { 60, 10, 120, 60 } };
    QTest::newRow("subtract ellipse from rectangle") << 1 << QStringList{ "rect", "ellipse" }
                                                     << G{ { 10, 10, 160, 120 }, { 40, 30, 130, 100 } };
    // Everything after the first shape is taken away from it, so the order of the kinds matters
    // here. All three reach the page and are marked in that order.
    QTest::newRow("subtract two from the first") << 1 << QStringList{ "rect", "rect", "ellipse" }
                                                 << G{ { 10, 10, 200, 160 }, { 0, 0, 80, 60 }, { 120, 90, 220, 190 } };
    // The common part runs from 60 to 110 across and from 40 to 90 down.
    QTest::newRow("intersect overlapping rectangles") << 2 << rr << G{ { 10, 10, 110, 90 }, { 60, 40, 180, 150 } };
    QTest::newRow("intersect nested rectangles") << 2 << rr << G{ { 10, 10, 200, 200 }, { 50, 50, 100, 100 } };
    QTest::newRow("intersect ellipses") << 2 << QStringList{ "ellipse", "ellipse" }
                                        << G{ { 10, 10, 130, 110 }, { 70, 40, 200, 160 } };
    QTest::newRow("intersect polygon and rectangle") << 2 << QStringList{ "polygon", "rect" }
                                                     << G{ { 10, 10, 150, 30, 80, 140 }, { 50, 20, 170, 90 } };
}

void tst_CGVEditViewGroup::outlineBooleans()
{
    QFETCH(int, mode);
    QFETCH(QStringList, kinds);
    QFETCH(QVector<QVector<int>>, geometry);
    // An unmarked shape below the sources. It keeps index 0, so the result has to be at index 1.
    auto* under = rect(GVPRect(300, 250, 310, 260));
    QJsonArray shapes;
    QList<CGVDrawShape*> marked;
    for (int i = 0; i < kinds.size(); ++i) {
        CGVDrawShape* s = makeShape(kinds[i], geometry[i]);
        f->page->InsertObject(s);
        // The outlines are read before the merge, while the sources are still on the page. Each
        // entry is one shape with its list of rings, so the oracle can tell the shapes apart.
        shapes.append(ringsOf(flattened(*s)));
        marked << s;
    }
    for (CGVDrawShape* s : marked)
        f->view->MarkObj(s, f->pv);
    f->vm.model->ClearUndoBuffer();
    const QByteArray before = PageBytes(f->page);

    f->view->MergeMarkedObjects(GVPMergeMode(mode));

    QCOMPARE(f->page->count(), 2UL);
    QCOMPARE(f->page->GetObj(0), static_cast<CGVDrawShape*>(under));
    auto* result = dynamic_cast<CGVPathShape*>(f->page->GetObj(1));
    QVERIFY(result);
    QVERIFY(CGVPathShape::IsClosedKind(result->m_nPathKind));
    QVERIFY(f->view->IsObjMarked(result));
    QCOMPARE(f->view->GetMarkedObjCount(), 1U);
    static const char* const titles[] = { "Merge", "Substract", "Intersect" };
    QCOMPARE(LastUndoTitle(*f->vm.model), QString::fromLatin1(titles[mode]));

    static const char* const ops[] = { "union", "difference", "intersection" };
    QJsonObject answers;
    // Sends the source outlines and the operation together with the view's own result, so that the
    // script computes the exact outline and measures both. The answer is looked up by the id given
    // here.
    runShapelyOracle(QStringLiteral(GV_TEST_DATA_DIR "/fixtures/merge_oracle.py"),
                     QJsonArray{ QJsonObject{ { "id", "case" }, { "shapes", shapes }, { "op", ops[mode] },
                                              { "ours", ringsOf(result->GetPathPoly()) } } },
                     &answers);
    const QJsonObject a = answers.value("case").toObject();
    // The cutter puts crossings on whole units: every part of the outline
    // lies within 1 unit of the exact one, and so the area within 1 unit
    // times the perimeter.
    const double area = a.value("area").toDouble();
    QVERIFY2(a.value("distance").toDouble() <= 1.0,
             qPrintable(QStringLiteral("outlines %1 apart").arg(a.value("distance").toDouble())));
    // For a 100 by 100 square with its perimeter of 400 this allows the area to differ by up to
    // 400 from 10000.
    QVERIFY2(qAbs(a.value("ourArea").toDouble() - area) <= a.value("perimeter").toDouble(),
             qPrintable(QStringLiteral("area %1, expected %2").arg(a.value("ourArea").toDouble()).arg(area)));
    const QJsonArray rb = a.value("bounds").toArray();
    const QJsonArray ob = a.value("ourBounds").toArray();
    // Comparing the sizes first keeps ob[i] in range in the loop below.
    QCOMPARE(ob.size(), rb.size());
    for (int i = 0; i < rb.size(); ++i)
        QVERIFY2(qAbs(ob[i].toDouble() - rb[i].toDouble()) <= 1.0, qPrintable(QStringLiteral("bound %1").arg(i)));

    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
}

void tst_CGVEditViewGroup::mergeWithoutMarksOrPageView()
{
    rect(GVPRect(10, 10, 50, 50));
    f->vm.model->ClearUndoBuffer();
    f->view->MergeMarkedObjects(GVPMERGE_MERGE);
    QCOMPARE(f->page->count(), 1UL);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0UL);

    // A second view on the same model that shows no page. Merging must return without a change
    // here too. As a local it is gone before cleanup() frees the model.
    CGVDrawView bare(f->vm.model.get());
    bare.MergeMarkedObjects(GVPMERGE_SUBTRACT);
    QCOMPARE(f->page->count(), 1UL);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0UL);
}

// Both sources are on the second page, but the merged path goes to the page of the first page
// view. The second page is left empty and the first gets its only shape.
void tst_CGVEditViewGroup::mergeResultGoesToFirstPageView()
{
    CGVPage* second = f->vm.addPage(400, 300);
    CGVPageView* pv2 = f->view->ShowPage(second, GVPPoint(0, 400));
    auto* a = rect(GVPRect(10, 10, 60, 60), second);
    auto* b = rect(GVPRect(40, 40, 90, 90), second);
    f->view->MarkObj(a, pv2);
    f->view->MarkObj(b, pv2);
    f->view->MergeMarkedObjects(GVPMERGE_MERGE);
    QCOMPARE(second->count(), 0UL);
    QCOMPARE(f->page->count(), 1UL);
    auto* result = dynamic_cast<CGVPathShape*>(f->page->GetObj(0));
    QVERIFY(result);
    // The coordinates are carried over as they are: the union spans 10 to 90, without the offset
    // of 400 at which the second page is shown.
    QCOMPARE(result->GetPathPoly().GetBoundRect(), GVPRect(10, 10, 90, 90));
    QVERIFY(f->view->IsObjMarked(result));
}

// Shapes without a common part are still replaced: both sources go, and one path shape of a closed
// kind with no polygon in it takes their place.
void tst_CGVEditViewGroup::intersectOfDisjointGivesEmptyPath()
{
    auto* a = rect(GVPRect(10, 10, 60, 60));
    auto* b = rect(GVPRect(100, 100, 150, 150));
    f->view->MarkObj(a, f->pv);
    f->view->MarkObj(b, f->pv);
    f->view->MergeMarkedObjects(GVPMERGE_INTERSECT);
    QCOMPARE(f->page->count(), 1UL);
    auto* result = dynamic_cast<CGVPathShape*>(f->page->GetObj(0));
    QVERIFY(result);
    QVERIFY(CGVPathShape::IsClosedKind(result->m_nPathKind));
    QCOMPARE(result->GetPathPoly().Count(), quint16(0));
}

// ---- combining ----

void tst_CGVEditViewGroup::combineRectangleAndEllipse()
{
    auto* under = rect(GVPRect(300, 250, 310, 260));
    auto* r = rect(GVPRect(10, 10, 110, 90));
    // Only the lower source is on layer 1, which lets the check below tell that the result takes
    // its layer from that source and not from the ellipse.
    r->NbcSetLayer(1);
    auto* e = new CGVArcCircShape(4, GVPRect(150, 20, 250, 120));
    f->page->InsertObject(e);
    auto* over = rect(GVPRect(320, 250, 330, 260));
    f->view->MarkObj(r, f->pv);
    f->view->MarkObj(e, f->pv);
    f->vm.model->ClearUndoBuffer();
    const QByteArray before = PageBytes(f->page);

    QVERIFY(f->view->CombineMarkedObjects(0));

    // Four shapes less the two sources plus the result. It lies between the two unmarked shapes,
    // where the sources were.
    QCOMPARE(f->page->count(), 3UL);
    QCOMPARE(f->page->GetObj(0), static_cast<CGVDrawShape*>(under));
    auto* result = dynamic_cast<CGVPathShape*>(f->page->GetObj(1));
    QVERIFY(result);
    QCOMPARE(f->page->GetObj(2), static_cast<CGVDrawShape*>(over));
    QCOMPARE(result->m_nPathKind, 11U);
    // With argument 0 the outlines are kept apart, one polygon per source, and not joined into
    // one.
    QCOMPARE(result->GetPathPoly().Count(), quint16(2));
    for (quint16 i = 0; i < 2; ++i) {
        const YPLXPolygon& p = *result->GetPathPoly().GetObject(i);
        // A closed outline repeats its first point at the end, so both ends of each polygon must
        // be equal.
        QCOMPARE(p[0], p[quint16(p.GetPointCount() - 1)]);
    }
    // The lower source gives the first polygon, so polygon 0 has the bounds of the rectangle.
    QCOMPARE(result->GetPathPoly().GetObject(0)->GetBoundRect(), GVPRect(10, 10, 110, 90));
    QCOMPARE(result->GetLayer(), quint16(1));
    QVERIFY(f->view->IsObjMarked(result));
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Combine"));
    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
}

// Distances in these rows are the sum of the differences in x and y. Each row gives two open
// lines, the points expected after joining and the kind: 10 if the result stays open, 11 if it is
// closed.
void tst_CGVEditViewGroup::combineToOnePolygon_data()
{
    QTest::addColumn<QVector<GVPPoint>>("first");
    QTest::addColumn<QVector<GVPPoint>>("second");
    QTest::addColumn<QVector<GVPPoint>>("expected");
    QTest::addColumn<uint>("kind");
    using P = QVector<GVPPoint>;
    // From (100,10) to (103,12) is 3 + 2 = 5. The ends count as one point, and the second line's
    // (103,12) is the one dropped.
    QTest::newRow("ends 5 apart drop the joining point")
        << P{ { 10, 10 }, { 100, 10 } } << P{ { 103, 12 }, { 100, 200 } }
        << P{ { 10, 10 }, { 100, 10 }, { 100, 200 } } << 10U;
    // From (100,10) to (110,20) is 10 + 10 = 20, too far to count as one point, so a new segment
    // joins the two.
    QTest::newRow("ends 20 apart keep both points")
        << P{ { 10, 10 }, { 100, 10 } } << P{ { 110, 20 }, { 100, 200 } }
        << P{ { 10, 10 }, { 100, 10 }, { 110, 20 }, { 100, 200 } } << 10U;
    // The end of the first line is 30 from (130,10) but 190 from (100,200), so the second line is
    // appended in reverse.
    QTest::newRow("nearest end of the second is its last")
        << P{ { 10, 10 }, { 100, 10 } } << P{ { 100, 200 }, { 130, 10 } }
        << P{ { 10, 10 }, { 100, 10 }, { 130, 10 }, { 100, 200 } } << 10U;
    // The closest ends are the start of the first line and the end of the second, 2 + 3 = 5 apart.
    // The second line is put in front and its (12,13) is dropped.
    QTest::newRow("second joins in front")
        << P{ { 10, 10 }, { 100, 10 } } << P{ { 10, 200 }, { 12, 13 } }
        << P{ { 10, 200 }, { 10, 10 }, { 100, 10 } } << 10U;
    // After joining, (10,10) and (13,15) are 3 + 5 = 8 apart, so the outline closes. Both ends
    // move to the midpoint (11.5,12.5), which is expected as (12,13).
    QTest::newRow("ends within 10 close at their midpoint")
        << P{ { 10, 10 }, { 100, 10 } } << P{ { 100, 13 }, { 60, 90 }, { 13, 15 } }
        << P{ { 12, 13 }, { 100, 10 }, { 60, 90 }, { 12, 13 } } << 11U;
    // (10,10) and (14,17) are 4 + 7 = 11 apart. Their straight distance is only about 8, so this
    // row also pins down that the differences are added.
    QTest::newRow("ends 11 apart stay open")
        << P{ { 10, 10 }, { 100, 10 } } << P{ { 100, 13 }, { 60, 90 }, { 14, 17 } }
        << P{ { 10, 10 }, { 100, 10 }, { 60, 90 }, { 14, 17 } } << 10U;
}

void tst_CGVEditViewGroup::combineToOnePolygon()
{
    QFETCH(QVector<GVPPoint>, first);
    QFETCH(QVector<GVPPoint>, second);
    QFETCH(QVector<GVPPoint>, expected);
    QFETCH(uint, kind);
    auto* a = path(9, first);
    auto* b = path(9, second);
    f->view->MarkObj(a, f->pv);
    f->view->MarkObj(b, f->pv);

    // Argument 1 asks for one joined polygon instead of one polygon per source.
    QVERIFY(f->view->CombineMarkedObjects(1));

    QCOMPARE(f->page->count(), 1UL);
    auto* result = dynamic_cast<CGVPathShape*>(f->page->GetObj(0));
    QVERIFY(result);
    QCOMPARE(result->m_nPathKind, kind);
    QCOMPARE(result->GetPathPoly().Count(), quint16(1));
    const YPLXPolygon& p = *result->GetPathPoly().GetObject(0);
    // The lines became curves on the way: compare the points between them.
    QVector<GVPPoint> got;
    // Keeps only the points that lie on the outline, which makes the number of points comparable
    // with the expected list again.
    for (quint16 i = 0; i < p.GetPointCount(); ++i)
        if (!p.IsControl(i))
            got << p[i];
    QCOMPARE(got, expected);
}

void tst_CGVEditViewGroup::combineLeavesShapesWithoutOutline()
{
    auto* a = rect(GVPRect(10, 10, 60, 60));
    // Line style 0 on the lower source sets up the check of the result's line style below.
    a->SetItem(XLineStyleItem(YPLXLineStyle(0)));
    auto* plain = f->add<NoOutlineShape>(GVPRect(100, 10, 150, 60), 0x0000FF);
    auto* b = rect(GVPRect(200, 10, 260, 60));
    f->view->MarkObj(a, f->pv);
    f->view->MarkObj(plain, f->pv);
    f->view->MarkObj(b, f->pv);

    QVERIFY(f->view->CombineMarkedObjects(0));

    // The shape without an outline lay between the two sources. It stays and moves to index 0, and
    // the result takes the upper source's place, 2 less the one source removed below it.
    QCOMPARE(f->page->count(), 2UL);
    QCOMPARE(f->page->GetObj(0), static_cast<CGVDrawShape*>(plain));
    auto* result = dynamic_cast<CGVPathShape*>(f->page->GetObj(1));
    QVERIFY(result);
    QCOMPARE(result->GetPathPoly().Count(), quint16(2));
    // The lower source had no line: the result gets a solid one.
    QCOMPARE(static_cast<const XLineStyleItem&>(result->GetItem(1000)).GetValue(), quint16(1));

    // Nothing that yields an outline: nothing changes, nothing is recorded.
    f->view->UnmarkAllObj();
    f->view->MarkObj(plain, f->pv);
    f->vm.model->ClearUndoBuffer();
    // Having nothing to combine is not a failure: the call returns true. In the overflow test it
    // returns false, together with IsCombineOverflow().
    QVERIFY(f->view->CombineMarkedObjects(0));
    QCOMPARE(f->page->count(), 2UL);
    QCOMPARE(f->vm.model->GetUndoActionCount(), 0UL);
}

void tst_CGVEditViewGroup::combineOverflowKeepsOnlyConversion()
{
    // Each line becomes a curve on the way (two controls per segment): three
    // paths of 8000 points hold more than 65520 points together.
    QVector<GVPPoint> pts;
    // 8000 points make 7999 segments with two controls each, so a path grows to 8000 + 15998 =
    // 23998 points. Two paths hold 47996 and would still fit; the third brings the sum to 71994.
    for (int i = 0; i < 8000; ++i)
        pts << GVPPoint(i % 200, i / 200);
    QList<CGVDrawShape*> sources;
    for (int k = 0; k < 3; ++k) {
        sources << path(9, pts);
        f->view->MarkObj(sources.last(), f->pv);
    }
    f->vm.model->ClearUndoBuffer();

    QVERIFY(!f->view->CombineMarkedObjects(0));

    QVERIFY(f->view->IsCombineOverflow());
    // The conversion to curves stays; nothing is made and nothing deleted.
    QCOMPARE(f->page->count(), 3UL);
    // Each shape is a path but none of the sources, which shows that the conversion replaced all
    // three before the limit was met.
    for (unsigned long i = 0; i < 3; ++i) {
        auto* p = dynamic_cast<CGVPathShape*>(f->page->GetObj(i));
        QVERIFY(p);
        QVERIFY(!sources.contains(p));
    }
    // The conversion alone is recorded as one action, so a single undo brings the original lines
    // back, the same objects in the same order.
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1UL);
    f->vm.model->Undo();
    QCOMPARE(order(), sources);
}

// ---- dismantling ----

void tst_CGVEditViewGroup::dismantle_data()
{
    QTest::addColumn<int>("toLines");
    QTest::addColumn<uint>("kind");
    QTest::addColumn<QVector<QVector<GVPPoint>>>("outlines");
    // Kinds as the path shape keeps them: a polygon without curves is 8, a
    // two-point polyline a line (2).
    QTest::addColumn<QVector<uint>>("kinds");
    QTest::addColumn<QVector<int>>("pointCounts");
    using O = QVector<QVector<GVPPoint>>;
    // Each polygon becomes a shape of its own and keeps all four points, the repeated closing
    // point included.
    QTest::newRow("two polygons give two shapes")
        << 0 << 11U << O{ { { 10, 10 }, { 60, 10 }, { 60, 60 }, { 10, 10 } }, { { 100, 10 }, { 150, 10 }, { 150, 60 }, { 100, 10 } } }
        << QVector<uint>{ 8, 8 } << QVector<int>{ 4, 4 };
    // Four points make three segments, each of them a separate two-point line.
    QTest::newRow("four-point polyline to lines")
        << 1 << 9U << O{ { { 10, 10 }, { 60, 10 }, { 60, 60 }, { 100, 90 } } }
        << QVector<uint>{ 2, 2, 2 } << QVector<int>{ 2, 2, 2 };
}

void tst_CGVEditViewGroup::dismantle()
{
    QFETCH(int, toLines);
    QFETCH(uint, kind);
    QFETCH(QVector<QVector<GVPPoint>>, outlines);
    QFETCH(QVector<uint>, kinds);
    QFETCH(QVector<int>, pointCounts);
    YPLXPolyPolygon pp;
    for (const auto& o : outlines) {
        YPLXPolygon poly;
        for (const GVPPoint& p : o)
            poly.Insert(poly.GetPointCount(), p, XPOLY_NORMAL);
        pp.Insert(poly);
    }
    auto* below = rect(GVPRect(0, 0, 5, 5));
    auto* source = new CGVPathShape(kind, pp);
    f->page->InsertObject(source);
    // A width set on the source itself, so the check below can tell that every part took over its
    // attributes.
    source->SetItem(XLineWidthItem(9));
    auto* above = rect(GVPRect(300, 0, 305, 5));
    f->view->MarkObj(source, f->pv);
    f->vm.model->ClearUndoBuffer();
    const QByteArray before = PageBytes(f->page);

    f->view->DismantleMarkedObjects(toLines);

    // The parts plus the two unmarked shapes, which must remain the lowest and the highest.
    QCOMPARE(f->page->count(), static_cast<unsigned long>(kinds.size() + 2));
    QCOMPARE(f->page->GetObj(0), static_cast<CGVDrawShape*>(below));
    QCOMPARE(f->page->GetObj(f->page->count() - 1), static_cast<CGVDrawShape*>(above));
    for (int i = 0; i < kinds.size(); ++i) {
        // Index 0 is the shape below, so part i is at i + 1. The parts lie in the order of the
        // outline they came from.
        auto* part = dynamic_cast<CGVPathShape*>(f->page->GetObj(static_cast<unsigned long>(i + 1)));
        QVERIFY(part);
        QCOMPARE(part->m_nPathKind, kinds[i]);
        QCOMPARE(int(part->GetPathPoly().GetObject(0)->GetPointCount()), pointCounts[i]);
        QCOMPARE(static_cast<const XLineWidthItem&>(part->GetItem(1002)).GetValue(), 9);
        QVERIFY(f->view->IsObjMarked(part));
    }
    // The same title is expected in both rows, whether the source falls into polygons or into
    // lines.
    QCOMPARE(LastUndoTitle(*f->vm.model), QStringLiteral("Dismantle_Lines"));
    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
}

// The source's text goes to the last new shape only, and undo takes it back.
void tst_CGVEditViewGroup::dismantleCarriesText_data()
{
    QTest::addColumn<int>("toLines");
    QTest::addColumn<int>("points");
    // Expected shapes for a source of two polygons: 2 when they are only separated, and (4 - 1) *
    // 2 = 6 when each four-point polygon falls into its segments.
    QTest::addColumn<int>("pieces");
    QTest::newRow("polygons") << 0 << 4 << 2;
    QTest::newRow("lines") << 1 << 4 << 6;
    QTest::newRow("longer polygons") << 0 << 500 << 2;
    // The most points one polygon holds stay one shape.
    QTest::newRow("0xFFFF points") << 0 << 0xFFFF << 2;
}

void tst_CGVEditViewGroup::dismantleCarriesText()
{
    QFETCH(int, toLines);
    QFETCH(int, points);
    QFETCH(int, pieces);
    YPLXPolyPolygon pp;
    for (int k = 0; k < 2; ++k) {
        YPLXPolygon poly(quint16(qMin(points, 0xFFFF)), 16);
        // Every odd point lies 20 lower, so neighbouring points never coincide: the first are
        // (10,10) and (11,30). The second polygon starts 100 further right.
        for (int i = 0; i < points; ++i)
            poly.Insert(quint16(i), GVPPoint(10 + 100 * k + i % 50, 10 + (i / 50) % 50 + (i % 2) * 20), XPOLY_NORMAL);
        // Makes sure that the polygon really holds the number of points the row asks for, before
        // anything is concluded from the dismantling.
        QCOMPARE(int(poly.GetPointCount()), points);
        pp.Insert(poly);
    }
    auto* source = new CGVPathShape(9, pp);
    f->page->InsertObject(source);
    source->NbcSetText(QStringLiteral("Pump 1"));
    auto* para = new GVXTextParaObject(1);
    // A value to recognise the paragraph data by once it has reached the last part.
    para->ParaValue(0) = 7;
    source->NbcSetGVXTextParaObject(para);
    // Frame handles: a handle per point of the longest polygons would take seconds.
    f->view->SetFrameHandles(1);
    f->view->MarkObj(source, f->pv);
    f->vm.model->ClearUndoBuffer();
    const QByteArray before = PageBytes(f->page);

    f->view->DismantleMarkedObjects(toLines);

    QCOMPARE(f->page->count(), static_cast<unsigned long>(pieces));
    for (int i = 0; i < pieces; ++i) {
        auto* part = dynamic_cast<CGVPathShape*>(f->page->GetObj(static_cast<unsigned long>(i)));
        QVERIFY(part);
        // All parts but the last must have neither paragraph data nor text, or the caption would
        // show up several times.
        if (i + 1 < pieces) {
            QVERIFY(!part->GetGVXTextParaObject());
            QVERIFY(!part->HasEditText());
            continue;
        }
        QVERIFY(part->GetGVXTextParaObject());
        // The last part has a paragraph object of its own with the same value. The source comes
        // back on undo, so the two must not share one.
        QVERIFY(part->GetGVXTextParaObject() != para);
        QCOMPARE(part->GetGVXTextParaObject()->ParaValue(0), quint16(7));
        QCOMPARE(part->GetObjectCaption(), QStringLiteral("Pump 1"));
        if (!toLines)
            QCOMPARE(int(part->GetPathPoly().GetObject(0)->GetPointCount()), points);
    }
    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
}

// ---- undo exactness ----

void tst_CGVEditViewGroup::undoIsExact_data()
{
    QTest::addColumn<GroupCmd>("command");
    QTest::addColumn<QString>("title");
    // The lambda is wrapped in GroupCmd because the streamed value has to be of exactly the
    // column's type; a bare lambda has a type of its own.
    QTest::newRow("group") << GroupCmd([](CGVDrawView& v) { v.GroupMarked(); }) << "Make Group";
    QTest::newRow("group with state") << GroupCmd([](CGVDrawView& v) { v.GroupMarkedWithState(1, "a", "b"); })
                                      << "Make Group";
    QTest::newRow("ungroup") << GroupCmd([](CGVDrawView& v) { v.UnGroupMarked(); }) << "Ungroup";
    QTest::newRow("to path") << GroupCmd([](CGVDrawView& v) { v.ConvertMarkedToPathObj(0); }) << "Path";
    QTest::newRow("merge") << GroupCmd([](CGVDrawView& v) { v.MergeMarkedObjects(GVPMERGE_MERGE); }) << "Merge";
    QTest::newRow("subtract") << GroupCmd([](CGVDrawView& v) { v.MergeMarkedObjects(GVPMERGE_SUBTRACT); })
                              << "Substract";
    QTest::newRow("combine") << GroupCmd([](CGVDrawView& v) { v.CombineMarkedObjects(0); }) << "Combine";
    QTest::newRow("combine one polygon") << GroupCmd([](CGVDrawView& v) { v.CombineMarkedObjects(1); }) << "Combine";
    QTest::newRow("copy by moving") << GroupCmd([](CGVDrawView& v) { v.MoveMarkedObj(GVPSize(3, 4), 1); })
                                    << "Move Shapes";
}

// Runs each command on the same page: two rectangles and a group are marked, with unmarked
// rectangles between and above them, so wrong places after undo show up in the bytes.
void tst_CGVEditViewGroup::undoIsExact()
{
    QFETCH(GroupCmd, command);
    QFETCH(QString, title);
    auto* r1 = rect(GVPRect(10, 10, 60, 60));
    // Unmarked and on layer 1, it lies between the two marked rectangles and overlaps them, so the
    // marked shapes are not next to each other on the page.
    rect(GVPRect(40, 40, 90, 90))->NbcSetLayer(1);
    auto* r2 = rect(GVPRect(50, 30, 150, 95));
    auto* group = new CGVGroupShape;
    for (int i = 0; i < 2; ++i) {
        auto* m = new CGVRectShape;
        m->NbcSetSnapRect(GVPRect(200 + 30 * i, 200, 240 + 30 * i, 260));
        group->GetSubList()->InsertObject(m);
    }
    f->page->InsertObject(group);
    rect(GVPRect(300, 10, 360, 60));
    f->view->MarkObj(r1, f->pv);
    f->view->MarkObj(r2, f->pv);
    // The group gives the ungroup row something to take apart; the other commands meet it as one
    // source among three.
    f->view->MarkObj(group, f->pv);
    f->vm.model->ClearUndoBuffer();

    const QByteArray before = PageBytes(f->page);
    command(*f->view);
    const QByteArray after = PageBytes(f->page);
    // Without this check a command that does nothing would pass the comparisons after undo and
    // redo.
    QVERIFY(after != before);
    // Back at level 0, no undo bracket is left open, so the whole command forms the one action
    // counted next.
    QCOMPARE(f->vm.model->GetUndoLevel(), quint16(0));
    QCOMPARE(f->vm.model->GetUndoActionCount(), 1UL);
    QCOMPARE(LastUndoTitle(*f->vm.model), title);
    f->vm.model->Undo();
    QCOMPARE(PageBytes(f->page), before);
    f->vm.model->Redo();
    // Redo has to give exactly what the command gave, down to the bytes, not merely a similar
    // page.
    QCOMPARE(PageBytes(f->page), after);
}

// Supplies main() for the test program. The class with Q_OBJECT is defined in this .cpp, so the
// moc output has to be included after it.
QTEST_MAIN(tst_CGVEditViewGroup)
#include "tst_gveditviewgroup.moc"
