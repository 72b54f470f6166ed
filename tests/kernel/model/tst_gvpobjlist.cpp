/*
 * Exercises the shape list of a page or group: inserting and removing, order numbers, cached
 * rectangles, searches, groups, copying, hints and streams. The tests build small lists from
 * shapes with known keys, call one operation and compare the resulting order of keys, the pointers
 * or the logged hints. A list owns the shapes inserted into it, and removing or ungrouping hands a
 * shape back to the caller, which is why such results go into a unique_ptr. Variants with Nbc in
 * the name act on the list alone, while the plain remove also marks the model as changed.
 */
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/model/gvpobjlistiter.h"
#include "kernel/shapes/gvgroupshape.h"
#include "modeltestkit.h"

#include <QtCore/QDataStream>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

class tst_GVPObjList : public QObject
{
    Q_OBJECT

private slots:
    void insertOrderNumbers_data();
    void insertOrderNumbers();
    void removeMarksDirty_data();
    void removeMarksDirty();
    void cachedRects();
    void keySearches_data();
    void keySearches();
    void searchesInGroups();
    void captionSearches_data();
    void captionSearches();
    void uniqueName();
    void copyReconnectsConnectors();
    void unGroup();
    void flattenDeletesGroups();
    void iteratorModes_data();
    void iteratorModes();
    void clearHints();
    void reorderHints();
    void groupListResetsAnchor();
    void emptyStreamForms();
    void runtimeWidgets();
    void removeNotPersistent();
    void assignmentClones();
};

namespace {

// A shape that hosts a widget at runtime.
class HostShape : public ColorShape
{
public:
    int GetRunWidgetKind() const override { return GVX_RUN_HOSTS_WIDGET; }
    // Records the parent and the number of calls, so the test can tell that the shape was started
    // exactly once and with the right widget.
    int DoStartShowEdit(QWidget* parent) override
    {
        m_pHost = parent;
        ++m_nStarts;
        return 1;
    }
    QWidget* m_pHost = nullptr;
    int m_nStarts = 0;
};

// A shape that follows a path at runtime.
class FollowerShape : public ColorShape
{
public:
    int GetRunWidgetKind() const override { return GVX_RUN_FOLLOWS_PATH; }
    // Notes the value and then passes it on, so the shape still stores it as an ordinary one does.
    void SetCurrentValue(const double& value) override
    {
        m_aValues << value;
        CGVDrawShape::SetCurrentValue(value);
    }
    void SetFollowedPath(CGVDrawShape* path) override { m_pPath = path; }
    QList<double> m_aValues;
    CGVDrawShape* m_pPath = nullptr;
};

// The shape belongs to nobody until it is inserted into a list. Tests that don't care about
// geometry leave the rectangle at its default.
ColorShape* keyed(const QString& key, const GVPRect& rect = GVPRect(0, 0, 10, 10))
{
    auto* shape = new ColorShape(rect);
    shape->SetKeyId1(key);
    return shape;
}

// Gives the keys in list order, so a whole list can be compared with one line of expected names.
QStringList keysOf(const GVPObjList& list)
{
    QStringList keys;
    list.GetAllKeys(keys);
    return keys;
}

} // namespace

// Shapes already there, the position asked; the order number and dirty flag.
void tst_GVPObjList::insertOrderNumbers_data()
{
    QTest::addColumn<int>("existing");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("ordNum");
    QTest::addColumn<bool>("dirty");

    // Any position at or past the end means append. With three shapes, 0xFFFF, 7 and 3 all give
    // order number 3 and leave the other numbers valid.
    QTest::newRow("append") << 3 << 0xFFFF << 3 << false;
    QTest::newRow("beyond the count") << 3 << 7 << 3 << false;
    QTest::newRow("at the count") << 3 << 3 << 3 << false;
    // The shapes behind the new one now carry numbers that are too low, so the list is marked
    // dirty and not renumbered at once.
    QTest::newRow("in front") << 3 << 0 << 0 << true;
    QTest::newRow("into an empty list") << 0 << 5 << 0 << false;
}

void tst_GVPObjList::insertOrderNumbers()
{
    QFETCH(int, existing);
    QFETCH(int, pos);
    QFETCH(int, ordNum);
    QFETCH(bool, dirty);

    GVPObjList list;
    for (int i = 0; i < existing; ++i)
        list.NbcInsertObject(new ColorShape);
    auto* shape = new ColorShape;
    list.NbcInsertObject(shape, (unsigned long)pos);
    // Reads the member and not GetOrdNum, because GetOrdNum renumbers a dirty list and would clear
    // the flag tested next.
    QCOMPARE(int(shape->m_nOrdNum), ordNum);
    QCOMPARE(list.IsObjOrdNumsDirty(), dirty);
    QCOMPARE(shape->GetObjList(), &list);
    QVERIFY(shape->IsInserted());
    // The last shape knows its place once the list renumbers.
    QCOMPARE(int(list.GetObj(list.count() - 1)->GetOrdNum()), existing);
    QVERIFY(!list.IsObjOrdNumsDirty());
}

void tst_GVPObjList::removeMarksDirty_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<bool>("dirty");
    // Removing the last shape leaves the numbers of the others correct; removing the first one
    // makes them all one too high.
    QTest::newRow("last shape") << 2 << false;
    QTest::newRow("first shape") << 0 << true;
}

void tst_GVPObjList::removeMarksDirty()
{
    QFETCH(int, pos);
    QFETCH(bool, dirty);

    CGVDataModel model;
    GVPObjList list(&model, nullptr);
    for (int i = 0; i < 3; ++i)
        list.InsertObject(new ColorShape);
    // Clears the mark after the setup, so the checks below see only what the removals do.
    model.SetChanged(0);
    QCOMPARE(list.NbcRemoveObject(7), nullptr);
    // A removed shape is no longer owned by the list, so the unique_ptr has to delete it. An index
    // past the end gave a null pointer above and removed nothing.
    std::unique_ptr<CGVDrawShape> shape(list.NbcRemoveObject((unsigned long)pos));
    QVERIFY(shape);
    QCOMPARE(list.IsObjOrdNumsDirty(), dirty);
    QVERIFY(!shape->IsInserted());
    QCOMPARE(shape->GetObjList(), nullptr);
    QCOMPARE(model.IsChanged(), 0);
    std::unique_ptr<CGVDrawShape> second(list.RemoveObject(0));
    QCOMPARE(model.IsChanged(), 1);
}

void tst_GVPObjList::cachedRects()
{
    GVPObjList list;
    // An empty list answers a rectangle with its right side at -32767 and not one at zero, so
    // callers must not take the result for a real area.
    QCOMPARE(list.GetAllObjBoundRect().right, -32767);
    list.NbcInsertObject(new ColorShape(GVPRect(10, 10, 20, 20)));
    list.NbcInsertObject(new EdgeShape(GVPRect(50, 0, 60, 90)));
    list.NbcInsertObject(new ColorShape(GVPRect(30, 40, 35, 45)));
    QCOMPARE(list.GetAllObjBoundRect(), GVPRect(10, 0, 60, 90));
    QCOMPARE(list.GetAllObjSnapRect(), GVPRect(10, 0, 60, 90));
    // The nodes rectangle leaves out the edge shape: 10..20 joined with 30..35 in x gives 10..35,
    // while the other two rectangles reach to 60 and 90.
    QCOMPARE(list.GetAllNodesRect(), GVPRect(10, 10, 35, 45));
    std::unique_ptr<CGVDrawShape> edge(list.NbcRemoveObject(1));
    QCOMPARE(list.GetAllObjBoundRect(), GVPRect(10, 10, 35, 45));
    // A shape that moves marks its list's caches dirty.
    list.GetObj(1)->Move(GVPSize(100, 0));
    QCOMPARE(list.GetAllObjBoundRect(), GVPRect(10, 10, 135, 45));
}

void tst_GVPObjList::keySearches_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("found");
    QTest::newRow("exact") << "Pump" << 1;
    QTest::newRow("case") << "PUMP" << 1;
    QTest::newRow("blanks") << "  pump\t" << 1;
    QTest::newRow("first of two") << "valve" << 0;
    QTest::newRow("missing") << "tank" << -1;
    QTest::newRow("inner blank counts") << "pu mp" << -1;
}

void tst_GVPObjList::keySearches()
{
    QFETCH(QString, key);
    QFETCH(int, found);

    GVPObjList list;
    list.NbcInsertObject(keyed("Valve"));
    list.NbcInsertObject(keyed("Pump"));
    list.NbcInsertObject(keyed("valve"));
    // The second key sits on a different shape than the equal first key, so a search that mixed up
    // the two would return the wrong one.
    list.GetObj(2)->SetKeyId2("pump");
    CGVDrawShape* expected = found < 0 ? nullptr : list.GetObj((unsigned long)found);
    QCOMPARE(list.FindShapeWithKey1(key), expected);
    QCOMPARE(list.FindShapeWithKey1InAllDepth(key), expected);
    QCOMPARE(list.FindObj(key), expected);
    // The answer is 1 for "valve" although two shapes have that key: it tells whether the name
    // exists, not how often.
    QCOMPARE(list.HasName(key), found < 0 ? 0u : 1u);
    QCOMPARE(list.FindShapeWithKey2(key), found == 1 ? list.GetObj(2) : nullptr);
}

void tst_GVPObjList::searchesInGroups()
{
    GVPObjList list;
    auto* group = new CGVGroupShape;
    group->SetKeyId1("outer");
    auto* inner = new CGVGroupShape;
    CGVDrawShape* deep = keyed("deep");
    inner->GetSubList()->InsertObject(deep);
    group->GetSubList()->InsertObject(inner);
    list.InsertObject(group);
    list.InsertObject(keyed("top"));

    // This search stays on the top level. The variant for all depths goes into groups and ignores
    // case there as well.
    QCOMPARE(list.FindShapeWithKey1("deep"), nullptr);
    QCOMPARE(list.FindShapeWithKey1InAllDepth("DEEP"), deep);
    // Searching inside groups never compares the group's own key.
    QCOMPARE(list.FindShapeWithKey1InAllDepth("outer"), nullptr);
    QCOMPARE(group->FindShapeWithKey1InAllDepth("outer"), group);
    // FindObj also looks inside groups but returns the top-level shape that contains the match,
    // here the outer group and not the inner one or the shape itself.
    QCOMPARE(list.FindObj("deep"), group);
    QCOMPARE(list.HasName("deep"), 1u);
    QList<CGVDrawShape*> all;
    list.GetAllShapeList(all);
    // A group comes directly before its members, level by level downwards, and the next top-level
    // shape follows only after them.
    QCOMPARE(all, (QList<CGVDrawShape*>{ group, inner, deep, list.GetObj(1) }));
    QList<CGVDrawShape*> groups;
    list.GetAllKindObj(groups, 1);
    QCOMPARE(groups, (QList<CGVDrawShape*>{ group, inner }));
    QList<CGVDrawShape*> every;
    // Kind 1 selected just the groups; -10 applies no filter, so all four shapes come back, groups
    // included.
    list.GetAllKindObj(every, -10);
    QCOMPARE(every.size(), 4);
    QCOMPARE(list.CountAllObjects(), 4ul);
}

void tst_GVPObjList::captionSearches_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("found");
    QTest::newRow("exact") << "Level bar" << 1;
    QTest::newRow("case and blanks") << "  LEVEL BAR " << 1;
    QTest::newRow("first of two differing in case") << "tank" << 0;
    QTest::newRow("beyond ASCII") << QStringLiteral("\u00c4RGER") << 3;
    // The group at index 5 has no caption either; the search returns the earlier shape at index 2.
    QTest::newRow("empty: the first without a caption") << "" << 2;
    QTest::newRow("missing") << "Pump" << -1;
    QTest::newRow("a key is no caption") << "keyed" << -1;
    QTest::newRow("not inside a group") << "inner" << -1;
}

// Captions are looked up as keys are: trimmed, case-insensitive, top level
// only; the caption list keeps empty ones and the page's order.
void tst_GVPObjList::captionSearches()
{
    QFETCH(QString, caption);
    QFETCH(int, found);

    GVPObjList list;
    // The second caption starts with a blank, so the stored text must be trimmed for the
    // comparison as well as the one searched for.
    const QStringList captions{ "Tank", " Level bar", "", QStringLiteral("\u00e4rger"), "TANK" };
    for (const QString& c : captions) {
        // Each shape gets the same key, so only its caption can tell it from the others and a
        // search by key would be noticed.
        CGVDrawShape* shape = keyed("keyed");
        shape->SetObjectCaption(c);
        list.NbcInsertObject(shape);
    }
    auto* group = new CGVGroupShape;
    CGVDrawShape* inner = keyed("x");
    inner->SetObjectCaption("inner");
    group->GetSubList()->InsertObject(inner);
    list.NbcInsertObject(group);

    CGVDrawShape* expected = found < 0 ? nullptr : list.GetObj((unsigned long)found);
    QCOMPARE(list.FindByCaption(caption), expected);
    // The entry already in the list must survive, which shows that the captions are appended and
    // the caller's list is not cleared.
    QStringList all{ "before" };
    list.GetAllCaptions(all);
    // Captions come back untrimmed. The last, empty entry belongs to the group, and the caption of
    // its inner shape does not appear.
    QCOMPARE(all, QStringList{ "before" } + captions + QStringList{ QString() });
}

void tst_GVPObjList::uniqueName()
{
    GVPObjList list;
    auto* shape = new ColorShape;
    QCOMPARE(list.GetUniqueName(shape), QString("object1"));
    list.NbcInsertObject(keyed("object1"));
    list.NbcInsertObject(keyed("object2"));
    QCOMPARE(list.GetUniqueName(shape), QString("object3"));
    list.NbcInsertObject(keyed("object4"));
    // The list holds three objects, so counting alone would suggest object4. That name is taken,
    // and the answer is object5.
    QCOMPARE(list.GetUniqueName(shape), QString("object5"));
    // Only shapes of the same kind count.
    auto* group = new CGVGroupShape;
    list.NbcInsertObject(group);
    // The group is already in the list and counts itself, so it is offered group2 although no
    // group is named group1.
    QCOMPARE(list.GetUniqueName(group), QString("group2"));
    // The shape was only used to ask for names and never inserted, so no list will delete it.
    delete shape;
}

void tst_GVPObjList::copyReconnectsConnectors()
{
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    auto* a = keyed("a");
    auto* b = keyed("b");
    auto* edge = new EdgeShape;
    page->InsertObject(a);
    page->InsertObject(edge);
    // The edge stands between its two nodes. When it is copied, the copy of b does not exist yet,
    // so the connections can be restored only after all shapes have been copied.
    page->InsertObject(b);
    edge->ConnectToNode(0, a);
    edge->ConnectToNode(1, b);
    GVPObjList other;
    auto* stranger = keyed("stranger");
    other.InsertObject(stranger);
    auto* looseEdge = new EdgeShape;
    page->InsertObject(looseEdge);
    looseEdge->ConnectToNode(0, stranger); // lies in another list

    GVPObjList copy(&model, page);
    copy.CopyObjects(*page);
    QCOMPARE(copy.count(), 4ul);
    auto* edgeCopy = static_cast<EdgeShape*>(copy.GetObj(1));
    // The copied edge must point at the copied nodes at the same positions, not at the originals
    // on the page.
    QCOMPARE(edgeCopy->GetConnectedNode(0), copy.GetObj(0));
    QCOMPARE(edgeCopy->GetConnectedNode(1), copy.GetObj(2));
    QCOMPARE(copy.GetObj(2)->GetKeyId1(), QString("b"));
    // The node of this edge was not in the copied list, so there is no copy to connect to. The end
    // is left open and does not point into the other list.
    QCOMPARE(static_cast<EdgeShape*>(copy.GetObj(3))->GetConnectedNode(0), nullptr);
    QCOMPARE(copy.GetObj(0)->GetModel(), &model);
}

void tst_GVPObjList::unGroup()
{
    CGVDataModel model;
    GVPObjList list(&model, nullptr);
    list.InsertObject(keyed("s0"));
    list.InsertObject(keyed("s1"));
    auto* group = new CGVGroupShape;
    for (const char* k : { "m0", "m1", "m2" })
        group->GetSubList()->InsertObject(keyed(k));
    list.InsertObject(group);
    list.InsertObject(keyed("s3"));

    // A shape that is not a group and an index past the end both give null and leave the list as
    // it is.
    QCOMPARE(list.UnGroupObj(0), nullptr);
    QCOMPARE(list.UnGroupObj(9), nullptr);
    // The group comes back empty and out of the list, now owned by the caller. Its members moved
    // to the list, so deleting the group does not delete them.
    std::unique_ptr<CGVDrawShape> emptied(list.UnGroupObj(2));
    QCOMPARE(emptied.get(), group);
    // The members take the group's place in their own order, and s3 moves from index 3 to 5.
    QCOMPARE(keysOf(list), (QStringList{ "s0", "s1", "m0", "m1", "m2", "s3" }));
    QCOMPARE(group->GetCompCount(), 0ul);
    QCOMPARE(group->GetObjList(), nullptr);
    // Index 3 is m1, a former member. Both its list and its group pointer must be updated,
    // otherwise they would refer to a group that is about to be deleted.
    QCOMPARE(list.GetObj(3)->GetObjList(), &list);
    QCOMPARE(list.GetObj(3)->GetUpGroup(), nullptr);
}

void tst_GVPObjList::flattenDeletesGroups()
{
    GVPObjList list;
    auto* outer = new CGVGroupShape;
    auto* inner = new CGVGroupShape;
    inner->GetSubList()->InsertObject(keyed("i0"));
    inner->GetSubList()->InsertObject(keyed("i1"));
    outer->GetSubList()->InsertObject(keyed("o0"));
    // A group inside a group: i0 and i1 reach the top level only if the flattening goes on after
    // the outer group has been dissolved.
    outer->GetSubList()->InsertObject(inner);
    list.InsertObject(outer);
    list.InsertObject(keyed("top"));
    list.FlattenGroups();
    // The emptied groups are gone; the leak check holds us to it.
    QCOMPARE(keysOf(list), (QStringList{ "o0", "i0", "i1", "top" }));
}

void tst_GVPObjList::iteratorModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QStringList>("walk");

    const QStringList flat{ "a", "G", "d" };
    const QStringList withGroups{ "a", "G", "b", "H", "c", "d" };
    const QStringList noGroups{ "a", "b", "c", "d" };
    // A backward walk is the exact mirror of the forward one, so a group follows its members: d,
    // c, H, b, G, a.
    auto reversed = [](QStringList l) {
        std::reverse(l.begin(), l.end());
        return l;
    };
    QTest::newRow("flat") << int(GVX_IM_FLAT) << false << flat;
    QTest::newRow("flat backwards") << int(GVX_IM_FLAT) << true << reversed(flat);
    QTest::newRow("with groups") << int(GVX_IM_DEEPWITHGROUPS) << false << withGroups;
    QTest::newRow("with groups backwards") << int(GVX_IM_DEEPWITHGROUPS) << true << reversed(withGroups);
    QTest::newRow("without groups") << int(GVX_IM_DEEPNOGROUPS) << false << noGroups;
    QTest::newRow("without groups backwards") << int(GVX_IM_DEEPNOGROUPS) << true << reversed(noGroups);
}

void tst_GVPObjList::iteratorModes()
{
    QFETCH(int, mode);
    QFETCH(bool, backwards);
    QFETCH(QStringList, walk);

    GVPObjList list;
    auto* g = new CGVGroupShape;
    g->SetKeyId1("G");
    auto* h = new CGVGroupShape;
    h->SetKeyId1("H");
    h->GetSubList()->InsertObject(keyed("c"));
    g->GetSubList()->InsertObject(keyed("b"));
    g->GetSubList()->InsertObject(h);
    list.InsertObject(keyed("a"));
    list.InsertObject(g);
    list.InsertObject(keyed("d"));

    GVPObjListIter iter(list, GVXIterMode(mode), backwards);
    QStringList seen;
    while (iter.IsMore())
        seen << iter.Next()->GetKeyId1();
    QCOMPARE(seen, walk);

    // From a shape, its sub-list is walked.
    GVPObjListIter inside(*g, GVXIterMode(mode), backwards);
    QVERIFY(inside.Count() > 0);
}

void tst_GVPObjList::clearHints()
{
    CGVDataModel model;
    GVPObjList list(&model, nullptr);
    HintLog log;
    log.StartListening(model);
    list.Clear();
    QVERIFY(log.log().isEmpty());
    list.InsertObject(new ColorShape);
    list.InsertObject(new ColorShape);
    // Drops the hints sent by the two inserts, so the log holds only what Clear sends. Clearing an
    // empty list sent none at all.
    log.log().clear();
    list.Clear();
    QCOMPARE(log.log(), (QStringList{ "19", "11" }));
    QCOMPARE(log.m_aHints.last().m_pObjList, &list);
    QCOMPARE(list.count(), 0ul);
}

void tst_GVPObjList::reorderHints()
{
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    page->InsertObject(keyed("a"));
    page->InsertObject(keyed("b"));
    HintLog log;
    log.StartListening(model);
    // Moving a shape to the place it already has returns the shape but sends no hint, since
    // nothing has to be redrawn or renumbered.
    QCOMPARE(page->SetObjectOrdNum(1, 1), page->GetObj(1));
    QVERIFY(log.log().isEmpty());
    // A position past the end gives null and changes nothing.
    QCOMPARE(page->SetObjectOrdNum(5, 0), nullptr);
    page->SetObjectOrdNum(1, 0);
    QCOMPARE(log.log(), (QStringList{ "7", "7" }));
    QCOMPARE(keysOf(*page), (QStringList{ "b", "a" }));
}

void tst_GVPObjList::groupListResetsAnchor()
{
    CGVGroupShape group;
    auto* shape = new ColorShape;
    // The anchor is set before inserting. Joining a group's list resets it to (0, 0), while the
    // same shape in a plain list keeps (5, 5).
    shape->NbcSetAnchorPos(GVPPoint(5, 5));
    group.GetSubList()->InsertObject(shape);
    QCOMPARE(shape->GetAnchorPos(), GVPPoint(0, 0));
    QCOMPARE(shape->GetUpGroup(), &group);
    GVPObjList plain;
    auto* other = new ColorShape;
    other->NbcSetAnchorPos(GVPPoint(5, 5));
    plain.InsertObject(other);
    QCOMPARE(other->GetAnchorPos(), GVPPoint(5, 5));
}

void tst_GVPObjList::emptyStreamForms()
{
    GVPObjList list;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        list.Save(out);
    }
    QCOMPARE(bytes.toHex(), QByteArray("00000000"));
    // Both four zero bytes and four ff bytes are read as an empty list, although Save writes only
    // the first form.
    for (const char* hex : { "00000000", "ffffffff" }) {
        // Gives the list something to lose: the count of 0 after loading shows that Load removes
        // the old shapes even when the stream brings no new ones.
        list.NbcInsertObject(new ColorShape);
        QDataStream in(QByteArray::fromHex(hex));
        QVERIFY(list.Load(in, nullptr));
        QCOMPARE(list.count(), 0ul);
    }
}

void tst_GVPObjList::runtimeWidgets()
{
    GVPObjList list;
    auto* host = new HostShape;
    auto* follower = new FollowerShape;
    // The path is named with blanks and a capital letter while the shape's key is "track", so the
    // link has to be found with the same loose comparison as the key searches.
    follower->PutPropStringValue(P_ID_LINK_MOVE_PATH_SHAPE, QStringLiteral(" Track "));
    auto* idle = new FollowerShape; // no path named
    CGVDrawShape* track = keyed("track");
    list.InsertObject(host);
    list.InsertObject(follower);
    list.InsertObject(idle);
    list.InsertObject(track);
    // The qualified call goes past the override, so the value is stored without being recorded.
    // The 42 seen later must then come from RebuildWidgets passing the current value on.
    follower->CGVDrawShape::SetCurrentValue(42.0);

    QWidget widget;
    list.RebuildWidgets(&widget);
    QCOMPARE(host->m_nStarts, 1);
    QCOMPARE(host->m_pHost, &widget);
    QCOMPARE(follower->m_aValues, QList<double>{ 42.0 });
    QCOMPARE(idle->m_aValues.size(), 1);

    list.SwitchToRun();
    QCOMPARE(follower->m_pPath, track);
    // The link is made in both directions: the follower knows its path and the path knows its
    // follower. The shape without a path name stays unlinked.
    QCOMPARE(track->m_pMovePathFollower, follower);
    QCOMPARE(idle->m_pPath, nullptr);
}

void tst_GVPObjList::removeNotPersistent()
{
    CGVDataModel model;
    GVPObjList list(&model, nullptr);
    auto* group = new CGVGroupShape;
    auto* inner = keyed("inner gone");
    // One shape marked this way sits in the group and one on the top level, so the removal has to
    // go into groups to pass.
    inner->m_bNotPersistent = 1;
    group->GetSubList()->InsertObject(inner);
    group->GetSubList()->InsertObject(keyed("inner kept"));
    list.InsertObject(group);
    auto* gone = keyed("gone");
    gone->m_bNotPersistent = 1;
    list.InsertObject(gone);
    auto* ole = keyed("ole");
    ole->SetObjType(19);
    list.InsertObject(ole);

    list.RemoveNotPersistentObjects(1);
    QCOMPARE(list.count(), 2ul); // the embedded object stays while the model keeps them
    QCOMPARE(group->GetCompCount(), 1ul);
    model.SetNoEmbeddedObjects(1);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    list.Save(out);
    // The list still holds the group and the embedded object, but the stream starts with a count
    // of 1. The count must cover only what is written, or a reader would expect a shape that never
    // comes.
    QCOMPARE(bytes.left(4).toHex(), QByteArray("00000001"));
    // With the model now refusing embedded objects, the same call takes out the one that survived
    // the first removal.
    list.RemoveNotPersistentObjects(0);
    QCOMPARE(list.count(), 1ul);
}

void tst_GVPObjList::assignmentClones()
{
    GVPObjList src;
    src.m_nListKind = 1;
    src.InsertObject(keyed("x"));
    GVPObjList copy(src);
    QCOMPARE(copy.m_nListKind, 1);
    QCOMPARE(keysOf(copy), QStringList{ "x" });
    // Each list deletes its own shapes, so the copy needs clones. Sharing the pointer would delete
    // the shape twice.
    QVERIFY(copy.GetObj(0) != src.GetObj(0));
}

QTEST_MAIN(tst_GVPObjList)
#include "tst_gvpobjlist.moc"
