#include "../model/modeltestkit.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvgroupshape.h"

#include <QtTest/QtTest>

class tst_GVGroupShape : public QObject
{
    Q_OBJECT

private slots:
    void structure();
    void ownersReachMembers();
    void keysInDepth();
    void hitThroughMembers_data();
    void hitThroughMembers();
    void cloneCopiesMembers();
};

namespace {

ColorShape* keyed(const QString& key, const GVPRect& rect = GVPRect(0, 0, 10, 10))
{
    auto* shape = new ColorShape(rect);
    shape->SetKeyId1(key);
    return shape;
}

} // namespace

void tst_GVGroupShape::structure()
{
    CGVGroupShape group;
    QVERIFY(group.IsA(&CGVGroupShape::CreateType));
    QVERIFY(group.IsA(&CGVDrawShape::CreateType));
    QVERIFY(!ColorShape().IsA(&CGVGroupShape::CreateType));
    QCOMPARE(group.GetObjIdentifier(), quint16(1));
    QVERIFY(group.GetSubList());
    QCOMPARE(group.GetSubList()->m_nListKind, 1);
    QCOMPARE(group.GetSubList()->m_pOwnerObj, &group);
    QCOMPARE(group.GetCompCount(), 0ul);
    QCOMPARE(group.GetObj(0), nullptr);
    auto* a = keyed("a", GVPRect(10, 10, 20, 20));
    auto* b = keyed("b", GVPRect(40, 5, 50, 15));
    group.GetSubList()->InsertObject(a);
    group.GetSubList()->InsertObject(b);
    QCOMPARE(group.GetCompCount(), 2ul);
    QCOMPARE(group.GetObj(1), b);
    QCOMPARE(b->GetUpGroup(), &group);
    QCOMPARE(group.GetBoundRect(), GVPRect(10, 5, 50, 20));
    QCOMPARE(group.GetSnapRect(), GVPRect(10, 5, 50, 20));
}

void tst_GVGroupShape::ownersReachMembers()
{
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    auto* group = new CGVGroupShape;
    auto* member = keyed("m");
    group->GetSubList()->InsertObject(member);
    page->InsertObject(group);
    QCOMPARE(member->GetModel(), &model);
    QCOMPARE(member->GetPage(), page);
    QCOMPARE(group->GetSubList()->m_pUpList, static_cast<GVPObjList*>(page));
    // A member's move dirties the page's caches through the group.
    (void)page->GetAllObjBoundRect();
    member->Move(GVPSize(100, 0));
    QCOMPARE(page->GetAllObjBoundRect().right, 110);
}

void tst_GVGroupShape::keysInDepth()
{
    CGVGroupShape group;
    group.SetKeyId1("outer");
    auto* inner = new CGVGroupShape;
    auto* deep = keyed("Deep");
    inner->GetSubList()->InsertObject(deep);
    group.GetSubList()->InsertObject(keyed("first"));
    group.GetSubList()->InsertObject(inner);
    QCOMPARE(group.FindShapeWithKey1InAllDepth(" OUTER "), &group);
    QCOMPARE(group.FindShapeWithKey1InAllDepth("deep"), deep);
    QCOMPARE(group.FindShapeWithKey1InAllDepth("First"), group.GetObj(0));
    QCOMPARE(group.FindShapeWithKey1InAllDepth("none"), nullptr);
}

void tst_GVGroupShape::hitThroughMembers_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("hit");
    QTest::newRow("on a member") << QPoint(15, 15) << 1;
    QTest::newRow("on the other member") << QPoint(45, 10) << 1;
    QTest::newRow("outside") << QPoint(90, 90) << 0;
}

void tst_GVGroupShape::hitThroughMembers()
{
    QFETCH(QPoint, at);
    QFETCH(int, hit);
    CGVGroupShape group;
    group.GetSubList()->InsertObject(keyed("a", GVPRect(10, 10, 20, 20)));
    group.GetSubList()->InsertObject(keyed("b", GVPRect(40, 5, 50, 15)));
    QCOMPARE(group.HitOnIt2(GVPPoint(at.x(), at.y()), 2), hit);
}

void tst_GVGroupShape::cloneCopiesMembers()
{
    CGVDataModel model;
    CGVGroupShape group;
    group.GetSubList()->InsertObject(keyed("a"));
    auto* inner = new CGVGroupShape;
    inner->GetSubList()->InsertObject(keyed("b"));
    group.GetSubList()->InsertObject(inner);
    std::unique_ptr<CGVDrawShape> copy(group.Clone(nullptr, &model));
    QVERIFY(copy);
    QVERIFY(copy->IsA(&CGVGroupShape::CreateType));
    auto* g = static_cast<CGVGroupShape*>(copy.get());
    QCOMPARE(g->GetCompCount(), 2ul);
    QVERIFY(g->GetObj(0) != group.GetObj(0));
    QCOMPARE(g->GetObj(0)->GetKeyId1(), QString("a"));
    QCOMPARE(g->FindShapeWithKey1InAllDepth("b")->GetUpGroup(), g->GetObj(1));
    QCOMPARE(g->GetSubList()->m_pOwnerObj, g);
}

QTEST_MAIN(tst_GVGroupShape)
#include "tst_gvgroupshape.moc"
