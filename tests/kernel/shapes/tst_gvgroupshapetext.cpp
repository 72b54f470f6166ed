/*
 * Checks the group as a text shape with a member list of its own: the list's link to its owner,
 * the model passed down to it, the places of inserted members, and who deletes them. Members
 * report their destruction to a shared list, which makes ownership visible.
 */
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvgroupshape.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

// A member that reports its destruction.
class Member : public CGVTextShape
{
public:
    // The list is held by reference and written in the destructor, so it must outlive every
    // member.
    Member(int tag, QList<int>& gone)
        : CGVTextShape(16u, GVPRect(0, 0, 10, 10))
        , nTag(tag)
        , rGone(gone)
    {
    }
    ~Member() override { rGone << nTag; }
    int nTag;
    QList<int>& rGone;
};

} // namespace

// The group as a text frame that holds its members in its own list.
class tst_GVGroupShapeText : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void emptyGroupIsATextFrameShape();
    void membersAreAppendedRemovedAndOwned();
};

void tst_GVGroupShapeText::emptyGroupIsATextFrameShape()
{
    CGVGroupShape g;
    QVERIFY(g.IsA(&CGVTextShape::CreateType));
    QVERIFY(g.IsA(&CGVAttrShape::CreateType));
    QVERIFY(g.GetSubList());
    QCOMPARE(int(g.GetSubList()->count()), 0);
    QCOMPARE(g.GetSubList()->m_nListKind, 1);
    QCOMPARE(g.GetSubList()->m_pOwnerObj, &g);
    QVERIFY(!g.IsTextFrame());
    CGVDataModel model;
    g.SetModel(&model);
    QCOMPARE(g.GetModel(), &model);
    QCOMPARE(g.GetSubList()->GetModel(), &model);
    // The model is declared after g and so destroyed first; detaching it keeps g from holding a
    // dead pointer.
    g.SetModel(nullptr);
}

void tst_GVGroupShapeText::membersAreAppendedRemovedAndOwned()
{
    QList<int> gone;
    auto g = std::make_unique<CGVGroupShape>();
    GVPObjList* list = g->GetSubList();
    // 0xFFFF appends and 0 inserts at the front, so tags 1, 2, 3 end up as 3, 1, 2.
    list->InsertObject(new Member(1, gone), 0xFFFF);
    list->InsertObject(new Member(2, gone), 0xFFFF);
    list->InsertObject(new Member(3, gone), 0);
    QCOMPARE(int(list->count()), 3);
    QCOMPARE(static_cast<Member*>(list->GetObj(0))->nTag, 3);
    QCOMPARE(static_cast<Member*>(list->GetObj(2))->nTag, 2);
    // RemoveObject hands the member to the caller, who must delete it. It is not destroyed by the
    // group below.
    std::unique_ptr<CGVDrawShape> removed(list->RemoveObject(1));
    QCOMPARE(static_cast<Member*>(removed.get())->nTag, 1);
    QCOMPARE(int(list->count()), 2);
    QVERIFY(gone.isEmpty());
    g.reset();
    // Sorted because the order of destruction is not part of the check.
    std::sort(gone.begin(), gone.end());
    QCOMPARE(gone, QList<int>() << 2 << 3);
}

QTEST_MAIN(tst_GVGroupShapeText)
#include "tst_gvgroupshapetext.moc"
