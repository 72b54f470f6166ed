#include "kernel/items/gvglobal.h"
#include "kernel/geometry/yplcontainer.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

#include <memory>

namespace {

// A plain shape: hit where its rectangle, widened by the tolerance, is.
CGVDrawShape* plain(int l, int t, int r, int b)
{
    auto* s = new CGVDrawShape;
    s->NbcSetSnapRect(GVPRect(l, t, r, b));
    return s;
}

bool within(const GVPRect& r, const GVPPoint& p, int tol)
{
    return p.x >= r.left - tol && p.x <= r.right + tol && p.y >= r.top - tol && p.y <= r.bottom + tol;
}

bool isGroup(const CGVDrawShape* s)
{
    return s->IsA(&CGVGroupShape::CreateType);
}

// What a group answers at a point, worked out from the members themselves:
// the topmost member shape under the point at any depth (members are hit
// whatever their visibility); an empty group only on its frame.
const CGVDrawShape* memberAt(const CGVDrawShape* shape, const GVPPoint& p, int tol)
{
    if (!isGroup(shape))
        return within(shape->GetBoundRect(), p, tol) ? shape : nullptr;
    const auto* group = static_cast<const CGVGroupShape*>(shape);
    if (group->GetCompCount() == 0) {
        const GVPRect r = group->m_rcSnap;
        const bool inner = p.x >= r.left + tol + 1 && p.x <= r.right - tol - 1 && p.y >= r.top + tol + 1
                           && p.y <= r.bottom - tol - 1;
        return within(r, p, tol) && !inner ? shape : nullptr;
    }
    for (long i = long(group->GetCompCount()) - 1; i >= 0; --i) {
        if (const CGVDrawShape* hit = memberAt(group->GetObj(quint32(i)), p, tol))
            return hit;
    }
    return nullptr;
}

// A group's list may hold empty entries; nothing public makes one.
struct ListAccess : GVPObjList
{
    static YPLContainer GVPObjList::*items() { return &ListAccess::m_aList; }
};

// A random group of plain shapes and groups, a few levels deep; sometimes empty.
CGVGroupShape* randomGroup(QRandomGenerator& rng, int depth)
{
    auto* group = new CGVGroupShape;
    const int members = depth > 2 || rng.bounded(8) == 0 ? 0 : 1 + rng.bounded(4);
    if (members == 0) {
        const int l = 2 * rng.bounded(150), t = 2 * rng.bounded(150);
        group->NbcSetSnapRect(GVPRect(l, t, l + 2 * (4 + rng.bounded(30)), t + 2 * (4 + rng.bounded(30))));
        return group;
    }
    for (int i = 0; i < members; ++i) {
        CGVDrawShape* member;
        if (rng.bounded(3) == 0) {
            member = randomGroup(rng, depth + 1);
        } else {
            const int l = 2 * rng.bounded(180), t = 2 * rng.bounded(180);
            member = plain(l, t, l + 2 * rng.bounded(1, 25), t + 2 * rng.bounded(1, 25));
            if (rng.bounded(5) == 0)
                member->SetVisible(0);
        }
        group->GetSubList()->NbcInsertObject(member);
    }
    return group;
}

} // namespace

// The page's two top-level hit tests against a walk over the shapes
// themselves, on random pages of nested groups.
class tst_PageHitNoGroup : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();
    void randomPagesAgreeWithAWalk_data();
    void randomPagesAgreeWithAWalk();
    void cases();
    void emptyPageAndFarPoints();
    void parentWndReachesEveryMember_data();
    void parentWndReachesEveryMember();

private:
    // Over every random page: points that hit, and points where the two tests differ.
    int m_hits = 0;
    int m_differ = 0;
    int m_members = 0;
};

// The random pages must have shown what they are for.
void tst_PageHitNoGroup::cleanupTestCase()
{
    QVERIFY2(m_hits > 2000, qPrintable(QString::number(m_hits)));
    QVERIFY2(m_differ > 100, qPrintable(QString::number(m_differ)));
    QVERIFY2(m_members > 300, qPrintable(QString::number(m_members)));
}

void tst_PageHitNoGroup::randomPagesAgreeWithAWalk_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void tst_PageHitNoGroup::randomPagesAgreeWithAWalk()
{
    QFETCH(quint32, seed);
    QRandomGenerator rng(seed);
    CGVPage page;
    page.SetSize(GVPSize(400, 400));
    const int count = 1 + rng.bounded(12);
    for (int i = 0; i < count; ++i) {
        CGVDrawShape* shape;
        if (rng.bounded(2) == 0) {
            shape = randomGroup(rng, 0);
        } else {
            const int l = 2 * rng.bounded(180), t = 2 * rng.bounded(180);
            shape = plain(l, t, l + 2 * rng.bounded(1, 40), t + 2 * rng.bounded(1, 40));
        }
        if (rng.bounded(5) == 0)
            shape->SetVisible(0);
        if (rng.bounded(6) == 0)
            shape->m_bNotMarkable = 1;
        page.InsertObject(shape);
    }
    // Painting numbers the shapes back to front; the hit tests sort by that.
    for (unsigned long i = 0; i < page.count(); ++i)
        page.GetObj(i)->m_nPaintPos = qint32(i);

    const int tolerances[] = {0, 2, 4, 8};
    for (int k = 0; k < 300; ++k) {
        // Odd points, even edges and tolerances: never on a boundary.
        const GVPPoint p(2 * rng.bounded(210) - 11, 2 * rng.bounded(210) - 11);
        const int tol = tolerances[rng.bounded(4)];
        const CGVDrawShape* noGroup = nullptr;
        const CGVDrawShape* withGroup = nullptr;
        const CGVDrawShape* member = nullptr;
        for (long i = long(page.count()) - 1; i >= 0; --i) {
            const CGVDrawShape* s = page.GetObj(quint32(i));
            if (!s->IsVisible() || s->m_bNotMarkable)
                continue;
            const CGVDrawShape* hit = memberAt(s, p, tol);
            if (!noGroup && hit) {
                noGroup = s;
                member = hit;
            }
            const bool groupHit = isGroup(s) ? within(s->GetSnapRect(), p, tol) : hit != nullptr;
            if (!withGroup && groupHit)
                withGroup = s;
        }
        const QByteArray where = QStringLiteral("(%1, %2) tolerance %3").arg(p.x).arg(p.y).arg(tol).toLatin1();
        QVERIFY2(page.HitTestNoGroup(CPoint(p.x, p.y), tol) == noGroup, where.constData());
        QVERIFY2(page.HitTest(CPoint(p.x, p.y), tol) == withGroup, where.constData());
        if (noGroup)
            QVERIFY2(noGroup->GetHitShape(CPoint(p.x, p.y), tol) == member, where.constData());
        m_hits += noGroup || withGroup ? 1 : 0;
        m_differ += noGroup != withGroup ? 1 : 0;
        m_members += noGroup && member != noGroup ? 1 : 0;
    }
}

// The answers the two tests differ on, one picture each.
void tst_PageHitNoGroup::cases()
{
    CGVPage page;
    page.SetSize(GVPSize(200, 200));
    CGVDrawShape* below = plain(0, 0, 200, 200);
    auto* group = new CGVGroupShape;
    CGVDrawShape* left = plain(20, 20, 40, 40);
    CGVDrawShape* right = plain(120, 120, 140, 140);
    group->GetSubList()->NbcInsertObject(left);
    group->GetSubList()->NbcInsertObject(right);
    CGVDrawShape* top = plain(150, 10, 190, 50);
    CGVDrawShape* topHidden = plain(150, 10, 190, 50);
    topHidden->SetVisible(0);
    CGVDrawShape* topLocked = plain(150, 10, 190, 50);
    topLocked->m_bNotMarkable = 1;
    page.InsertObject(below);
    page.InsertObject(group);
    page.InsertObject(top);
    page.InsertObject(topHidden);
    page.InsertObject(topLocked);
    for (unsigned long i = 0; i < page.count(); ++i)
        page.GetObj(i)->m_nPaintPos = qint32(i);

    // Inside the group's rectangle, on none of its members.
    QCOMPARE(page.HitTest(CPoint(80, 80), 0), static_cast<CGVDrawShape*>(group));
    QCOMPARE(page.HitTestNoGroup(CPoint(80, 80), 0), below);
    // On a member: the group from both; the member from the group.
    QCOMPARE(page.HitTest(CPoint(130, 130), 0), static_cast<CGVDrawShape*>(group));
    QCOMPARE(page.HitTestNoGroup(CPoint(130, 130), 0), static_cast<CGVDrawShape*>(group));
    QCOMPARE(group->GetHitShape(CPoint(130, 130), 0), right);
    QCOMPARE(group->HitOnIt(CPoint(80, 80), 0), 0);
    QCOMPARE(group->HitOnIt(CPoint(30, 30), 0), 1);
    // Overlapping: the later one; hidden and not-markable ones never.
    QCOMPARE(page.HitTestNoGroup(CPoint(170, 30), 0), top);
    QCOMPARE(page.HitTest(CPoint(170, 30), 0), top);
    // Within the tolerance of a member.
    QCOMPARE(page.HitTestNoGroup(CPoint(44, 30), 4), static_cast<CGVDrawShape*>(group));
    QCOMPARE(page.HitTestNoGroup(CPoint(45, 30), 4), below);
    // A plain shape answers itself.
    QCOMPARE(below->GetHitShape(CPoint(5, 5), 0), below);
    QCOMPARE(below->GetHitShape(CPoint(205, 5), 0), nullptr);
}

void tst_PageHitNoGroup::emptyPageAndFarPoints()
{
    CGVPage empty;
    QCOMPARE(empty.HitTestNoGroup(CPoint(0, 0), 8), nullptr);
    QCOMPARE(empty.HitTest(CPoint(0, 0), 8), nullptr);
    CGVPage page;
    page.SetSize(GVPSize(200, 200));
    page.InsertObject(plain(10, 10, 20, 20));
    page.GetObj(0)->m_nPaintPos = 0;
    QCOMPARE(page.HitTestNoGroup(CPoint(28, 15), 8), page.GetObj(0));
    QCOMPARE(page.HitTestNoGroup(CPoint(29, 15), 8), nullptr);
    QCOMPARE(page.HitTestNoGroup(CPoint(-500, 15), 8), nullptr);
}

void tst_PageHitNoGroup::parentWndReachesEveryMember_data()
{
    QTest::addColumn<int>("form");
    QTest::newRow("windows runtime") << int(GV_FORM_WINDOWS_RUNTIME);
    QTest::newRow("designer") << int(GV_FORM_DESIGNER);
    QTest::newRow("linux runtime: top level only") << int(GV_FORM_LINUX_RUNTIME);
}

void tst_PageHitNoGroup::parentWndReachesEveryMember()
{
    QFETCH(int, form);
    GV_GLOBAL::SetForm(GVKernelForm(form));
    QWidget host;
    auto outer = std::make_unique<CGVGroupShape>();
    auto* inner = new CGVGroupShape;
    CGVDrawShape* first = plain(0, 0, 10, 10);
    CGVDrawShape* deep = plain(20, 20, 30, 30);
    CGVDrawShape* last = plain(40, 40, 50, 50);
    inner->GetSubList()->NbcInsertObject(deep);
    outer->GetSubList()->NbcInsertObject(first);
    outer->GetSubList()->NbcInsertObject(inner);
    outer->GetSubList()->NbcInsertObject(last);
    // An empty entry in the middle is passed over.
    YPLContainer& items = outer->GetSubList()->*ListAccess::items();
    items.Insert(nullptr, 1);
    QCOMPARE(int(outer->GetCompCount()), 4);
    QVERIFY(!outer->GetObj(1));

    outer->SetParentWnd(&host);
    items.Remove(1);
    const bool reaches = form != GV_FORM_LINUX_RUNTIME;
    QCOMPARE(outer->GetParentWnd(), &host);
    for (CGVDrawShape* s : {first, static_cast<CGVDrawShape*>(inner), deep, last})
        QCOMPARE(s->GetParentWnd(), reaches ? &host : nullptr);
    outer->SetParentWnd(nullptr);
    QCOMPARE(deep->GetParentWnd(), nullptr);
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
}

QTEST_MAIN(tst_PageHitNoGroup)
#include "tst_pagehitnogroup.moc"
