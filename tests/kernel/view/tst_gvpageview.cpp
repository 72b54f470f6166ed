/*
 * Checks the page view without judging pixels: return values, the entered group, the visible
 * layers and the number of repaints a host widget receives. Most tests show the page of a fresh
 * model through a draw view and then drive the page view directly. Where marking matters,
 * MarkLogView takes the place of the draw view and writes down the calls in their order. Where
 * repaints matter, a ViewHost is shown, its first paints are waited for, and its counter is set to
 * 0 before the change under test.
 */
#include "kernel/model/gvlayer.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphelpline.h"
#include "viewhost.h"
#include "viewtestkit.h"

#include <QtTest/QtTest>

// One page as a view shows it: geometry, layers, groups, guide lines and
// the repaints its hints cause.
class tst_GVPageView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageRectangle();
    void mover_data();
    void mover();
    void allLayersLeave255Clear();
    void layerSets();
    void markable_data();
    void markable();
    void enterGroup();
    void leaveGroups();
    void groupLeftWhenItsListEmpties();
    void masterPageHintRepaintsItsUsersOnly();
    void guideLineChanges_data();
    void guideLineChanges();
    void colours();

private:
    // The tests keep their views as local variables, so these are gone before cleanup() drops the
    // model they work on.
    std::unique_ptr<ViewModel> m_pModel;
    CGVPage* m_pPage = nullptr;
};

namespace {

// A draw view that records what the mark view would be asked.
class MarkLogView : public CGVDrawView
{
public:
    using CGVDrawView::CGVDrawView;
    // The overrides do not call the base class: nothing gets marked, and the log holds only the
    // requests themselves.
    void UnmarkAllObj(CGVPageView*) override { log << "unmark"; }
    void MarkObj(CGVDrawShape* shape, CGVPageView* pv, int, int) override
    {
        // The page view is logged by its number, so a test can tell in which of several page views
        // the mark was asked for.
        log << QStringLiteral("mark %1 in %2").arg(shape->GetName()).arg(GetPageViewNum(pv));
    }
    void AdjustMarkHdl(int) override { log << "adjust"; }
    QStringList log;
};

// The new group belongs to nobody until the caller inserts it into a page or another group.
CGVGroupShape* Group(const QString& name)
{
    auto* g = new CGVGroupShape;
    g->SetName(name);
    return g;
}

FillShape* Member(const QString& name)
{
    auto* s = new FillShape(GVPRect(0, 0, 5, 5), 0xFF0000);
    s->SetName(name);
    return s;
}

} // namespace

void tst_GVPageView::init()
{
    m_pModel.reset(new ViewModel);
    m_pPage = m_pModel->addPage(100, 80);
}

void tst_GVPageView::cleanup()
{
    m_pModel.reset();
}

void tst_GVPageView::pageRectangle()
{
    CGVDrawView view(m_pModel->model.get());
    m_pPage->SetBorder(5, 6, 7, 8);
    CGVPageView pv(m_pPage, GVPPoint(10, 20), view);
    // The rectangle runs one unit past the page size: 10 + 100 + 1 = 111 and 20 + 80 + 1 = 101.
    QCOMPARE(pv.GetPageRect(), GVPRect(10, 20, 111, 101));
    // The page origin comes from the left and upper border alone; the position (10, 20) of the
    // page view does not enter into it.
    QCOMPARE(pv.GetPageOrigin(), GVPPoint(5, 6));
    QCOMPARE(pv.GetObjList(), static_cast<GVPObjList*>(m_pPage));
    // A page view built by hand instead of through ShowPage() does not count as visible.
    QVERIFY(!pv.IsVisible());
    // A page view without a page must still answer every query: an empty rectangle, read-only, no
    // visible layer and a zero origin.
    CGVPageView none(nullptr, GVPPoint(10, 20), view);
    QCOMPARE(none.GetPageRect().right, GVP_RECT_EMPTY);
    QCOMPARE(none.IsReadOnly(), 1);
    QCOMPARE(none.IsLayerVisible("A"), 0);
    QCOMPARE(none.GetPageOrigin(), GVPPoint(0, 0));
}

void tst_GVPageView::mover_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("hit");
    // The rows sit on the limits around (100, 80): 20 units away in both directions is still a
    // hit, 21 units in one direction is a miss.
    QTest::newRow("far corner") << QPoint(120, 100) << true;
    QTest::newRow("near corner") << QPoint(80, 60) << true;
    QTest::newRow("page corner") << QPoint(100, 80) << true;
    QTest::newRow("one right") << QPoint(121, 80) << false;
    QTest::newRow("one above") << QPoint(100, 59) << false;
}

void tst_GVPageView::mover()
{
    QFETCH(QPoint, point);
    QFETCH(bool, hit);
    CGVDrawView view(m_pModel->model.get());
    CGVPageView* pv = view.ShowPage(m_pPage, GVPPoint(50, 50));
    QCOMPARE(pv->HitTestMover(GVPPoint(point)), hit ? 1 : 0);
}

void tst_GVPageView::allLayersLeave255Clear()
{
    GVSetOfByte set;
    CGVPageView::SetAllLayers(set, 1);
    QCOMPARE(set.GetSetCount(), quint16(255));
    // Bytes 0 to 30 are full, which makes 248 bits, and 0x7F adds seven more. The one bit left
    // clear is number 255.
    QCOMPARE(set.aData[31], quint8(0x7F));
    CGVPageView::SetAllLayers(set, 0);
    QVERIFY(set.isEmpty());
    CGVDrawView view(m_pModel->model.get());
    CGVPageView* pv = view.ShowPage(m_pPage, GVPPoint(0, 0));
    pv->SetAllLayersVisible(0);
    QCOMPARE(pv->IsLayerVisible("A"), 0);
    pv->SetAllLayersVisible(1);
    QCOMPARE(pv->IsLayerVisible("B"), 1);
    QCOMPARE(pv->IsLayerVisible(""), 0);
    // A layer name the model does not know changes nothing, so the count below stays at 255.
    pv->SetLayerVisible("nothing", 0);
    QCOMPARE(pv->GetVisibleLayers().GetSetCount(), quint16(255));
}

void tst_GVPageView::layerSets()
{
    CGVLayerAdmin& admin = m_pModel->model->GetLayerAdmin();
    CGVLayerSet* set = admin.NewLayerSet("S");
    // Layer 0 goes by the name A and layer 1 by B in the checks below.
    set->m_aMember = LayerSet({ 0 });
    set->m_aExclude = LayerSet({ 1 });
    MarkLogView view(m_pModel->model.get());
    CGVPageView* pv = view.ShowPage(m_pPage, GVPPoint(0, 0));
    // Layer A is showing, but so is the excluded B. A set counts as visible only while its members
    // show and its excluded layers do not.
    QCOMPARE(pv->IsLayerSetVisible("S"), 0);
    QCOMPARE(view.IsLayerSetVisible("S"), 0);

    // Hiding the set hides its members and leaves excluded layers alone.
    pv->ShowLayerSet("S", 0);
    QCOMPARE(pv->IsLayerVisible("A"), 0);
    QCOMPARE(pv->IsLayerVisible("B"), 1);
    // Changed visibility can affect the marked shapes, so the handles are adjusted, once for the
    // whole set and not once per layer.
    QCOMPARE(view.log, QStringList({ "adjust" }));
    // Showing it shows its members and hides the excluded ones.
    view.ShowLayerSet("S", 1);
    QCOMPARE(pv->IsLayerVisible("A"), 1);
    QCOMPARE(pv->IsLayerVisible("B"), 0);
    // A layer that is neither member nor excluded is left as it was.
    QCOMPARE(pv->IsLayerVisible("Controls"), 1);
    QCOMPARE(pv->IsLayerSetVisible("S"), 1);
    QCOMPARE(view.IsLayerSetVisible("S"), 1);
    QCOMPARE(pv->IsLayerSetVisible("none"), 0);
    // An unknown set is never visible, and hiding it must not touch any layer.
    pv->ShowLayerSet("none", 0);
    QCOMPARE(pv->IsLayerVisible("A"), 1);
}

void tst_GVPageView::markable_data()
{
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("notMarkable");
    QTest::addColumn<bool>("markable");
    QTest::newRow("visible, open") << true << false << false << true;
    QTest::newRow("visible, locked") << true << true << false << false;
    QTest::newRow("hidden, open") << false << false << false << false;
    QTest::newRow("hidden, locked") << false << true << false << false;
    // The layer is visible and open here, so only the flag of the shape itself can make the answer
    // false.
    QTest::newRow("flagged not markable") << true << false << true << false;
}

void tst_GVPageView::markable()
{
    QFETCH(bool, visible);
    QFETCH(bool, locked);
    QFETCH(bool, notMarkable);
    QFETCH(bool, markable);
    // The last argument puts the shape on layer 1, the layer B that is switched below.
    FillShape* shape = ViewModel::fill(m_pPage, GVPRect(0, 0, 5, 5), 0xFF0000, 1);
    shape->m_bNotMarkable = notMarkable;
    CGVDrawView view(m_pModel->model.get());
    CGVPageView* pv = view.ShowPage(m_pPage, GVPPoint(0, 0));
    pv->SetLayerVisible("B", visible);
    pv->SetLayerLocked("B", locked);
    QCOMPARE(pv->IsObjMarkable(shape), markable ? 1 : 0);
    QCOMPARE(pv->IsObjMarkable(nullptr), 0);
}

void tst_GVPageView::enterGroup()
{
    CGVGroupShape* one = Group("one");
    m_pPage->InsertObject(one);
    one->GetSubList()->InsertObject(Member("only"));
    CGVGroupShape* two = Group("");
    m_pPage->InsertObject(two);
    two->GetSubList()->InsertObject(Member("a"));
    two->GetSubList()->InsertObject(Member("b"));

    MarkLogView view(m_pModel->model.get());
    CGVPageView* pv = view.ShowPage(m_pPage, GVPPoint(0, 0));
    // A second page view, which never enters the group, shows whether the marking reaches beyond
    // the first.
    view.ShowPage(m_pModel->addPage(10, 10), GVPPoint(200, 0));
    QCOMPARE(pv->EnterGroup(nullptr), 0);
    // Neither a null pointer nor a shape without a sub list can be entered, and a refused call
    // leaves the level at 0.
    QCOMPARE(pv->EnterGroup(ViewModel::fill(m_pPage, GVPRect(0, 0, 5, 5), 0xFF0000)), 0);
    QCOMPARE(pv->GetEnteredLevel(), quint16(0));
    QCOMPARE(pv->GetActualGroupName(), QString());

    // One member: marked in every page view of the view.
    QCOMPARE(pv->EnterGroup(one), 1);
    // The order counts: old marks go first, then the single member is marked in each page view,
    // and the handles are adjusted once at the end.
    QCOMPARE(view.log, QStringList({ "unmark", "mark only in 0", "mark only in 1", "adjust" }));
    QCOMPARE(pv->GetAktGroup(), static_cast<CGVDrawShape*>(one));
    // From here on the page view works on the members of the group instead of the page.
    QCOMPARE(pv->GetObjList(), one->GetSubList());
    QCOMPARE(pv->GetEnteredLevel(), quint16(1));
    QCOMPARE(pv->GetActualGroupName(), QStringLiteral("one"));
    QCOMPARE(view.IsGroupEntered(), 1);

    // Two members: nothing marked; an unnamed group shows "?".
    view.log.clear();
    pv->LeaveAllGroup();
    // Leaving the group writes to the log as well, so it is cleared again before the next group is
    // entered.
    view.log.clear();
    QCOMPARE(pv->EnterGroup(two), 1);
    QCOMPARE(view.log, QStringList({ "unmark", "adjust" }));
    QCOMPARE(pv->GetActualGroupName(), QStringLiteral("?"));
    QCOMPARE(pv->GetActualPathName(), QString());
}

void tst_GVPageView::leaveGroups()
{
    CGVGroupShape* outer = Group("outer");
    m_pPage->InsertObject(outer);
    CGVGroupShape* middle = Group("middle");
    outer->GetSubList()->InsertObject(middle);
    CGVGroupShape* inner = Group("inner");
    middle->GetSubList()->InsertObject(inner);
    inner->GetSubList()->InsertObject(Member("x"));
    inner->GetSubList()->InsertObject(Member("y"));

    MarkLogView view(m_pModel->model.get());
    CGVPageView* pv = view.ShowPage(m_pPage, GVPPoint(0, 0));
    // Entering the innermost group directly counts the groups around it too: outer, middle and
    // inner make level 3.
    pv->EnterGroup(inner);
    QCOMPARE(pv->GetEnteredLevel(), quint16(3));
    view.log.clear();
    pv->LeaveOneGroup();
    QCOMPARE(pv->GetAktGroup(), static_cast<CGVDrawShape*>(middle));
    QCOMPARE(pv->GetObjList(), middle->GetSubList());
    // The group just left becomes the marked shape, now as a member of the group around it.
    QCOMPARE(view.log, QStringList({ "unmark", "mark inner in 0", "adjust" }));

    pv->EnterGroup(inner);
    view.log.clear();
    view.LeaveAllGroup();
    QCOMPARE(pv->GetAktGroup(), static_cast<CGVDrawShape*>(nullptr));
    QCOMPARE(pv->GetObjList(), static_cast<GVPObjList*>(m_pPage));
    // Leaving all levels at once marks the outermost group, as that is the one lying on the page
    // itself.
    QCOMPARE(view.log, QStringList({ "unmark", "mark outer in 0", "adjust" }));
    QCOMPARE(view.IsGroupEntered(), 0);

    // Nothing entered: leaving does nothing.
    view.log.clear();
    pv->LeaveOneGroup();
    pv->LeaveAllGroup();
    // Not even an unmark is asked for, so a needless call does not cost the user the current
    // marks.
    QCOMPARE(view.log, QStringList());
}

void tst_GVPageView::groupLeftWhenItsListEmpties()
{
    CGVGroupShape* g = Group("g");
    m_pPage->InsertObject(g);
    g->GetSubList()->InsertObject(Member("x"));
    MarkLogView view(m_pModel->model.get());
    CGVPageView* pv = view.ShowPage(m_pPage, GVPPoint(0, 0));
    pv->EnterGroup(g);
    // The group still holds its member here. It is the hint of kind 11 for this page, and not a
    // look at the list, that makes the page view leave.
    CGVHint emptied(11);
    emptied.m_pPage = m_pPage;
    pv->Notify(*m_pModel->model, emptied);
    QCOMPARE(pv->GetEnteredLevel(), quint16(0));

    // A group taken out of the page is left when the model changes.
    pv->EnterGroup(g);
    CGVDrawShape* taken = m_pPage->RemoveObject(0);
    // The page view still refers to the removed group until this call, so the group may be deleted
    // only afterwards.
    view.ModelHasChanged();
    QCOMPARE(pv->GetEnteredLevel(), quint16(0));
    QCOMPARE(pv->GetObjList(), static_cast<GVPObjList*>(m_pPage));
    // Once removed from the page, the shape is the test's to delete.
    delete taken;
}

void tst_GVPageView::masterPageHintRepaintsItsUsersOnly()
{
    CGVPage* master = m_pModel->addPage(100, 80, 0xFFFFFF, true);
    FillShape* shape = ViewModel::fill(master, GVPRect(10, 10, 20, 20), 0xFF0000);
    m_pPage->InsertMasterPage(master->GetPageNum());
    CGVPage* other = m_pModel->addPage(100, 80);

    // The hosts are declared before the views and so outlive them; each view is given a pointer to
    // its host.
    ViewHost user, stranger;
    CGVDrawView userView(m_pModel->model.get(), &user);
    CGVDrawView strangerView(m_pModel->model.get(), &stranger);
    user.view = &userView;
    stranger.view = &strangerView;
    userView.ShowPage(m_pPage, GVPPoint(0, 0));
    strangerView.ShowPage(other, GVPPoint(0, 0));
    user.show();
    stranger.show();
    // The first paints of a new window come from showing it. They have to be through before the
    // counters are set to 0, or they would be taken for the effect of the hint.
    QVERIFY(QTest::qWaitForWindowExposed(&user));
    QVERIFY(QTest::qWaitForWindowExposed(&stranger));
    QCoreApplication::processEvents();
    user.paints = stranger.paints = 0;

    // The hint names a shape on the master page, which neither view shows directly. The user view
    // has to find out that its page uses that master.
    CGVHint hint(*shape);
    hint.m_bNeedRepaint = 1;
    m_pModel->model->Broadcast(hint);
    // A repaint is only requested by the broadcast and arrives through the event loop, hence the
    // retry. The stranger is looked at after a further round of events, so a late paint would be
    // caught too.
    QTRY_COMPARE(user.paints, 1);
    QCoreApplication::processEvents();
    QCOMPARE(stranger.paints, 0);

    // Hints that ask for no repaint, and hidden page views, repaint nothing.
    user.paints = 0;
    hint.m_bNeedRepaint = 0;
    m_pModel->model->Broadcast(hint);
    userView.GetPageViewPvNum(0)->Hide();
    QCoreApplication::processEvents();
    // Hiding the page view may cause a repaint of its own, which must not count against the hint
    // that follows.
    user.paints = 0;
    hint.m_bNeedRepaint = 1;
    m_pModel->model->Broadcast(hint);
    QCoreApplication::processEvents();
    QCOMPARE(user.paints, 0);
}

void tst_GVPageView::guideLineChanges_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("repaints");
    // From (50, 40).
    QTest::newRow("vertical moved in x") << 1 << QPoint(60, 40) << true;
    // A vertical guide line shows only its x, so a new y leaves the picture as it is and must cost
    // no repaint. Horizontal lines work the other way round, and a point depends on both.
    QTest::newRow("vertical moved in y only") << 1 << QPoint(50, 70) << false;
    QTest::newRow("horizontal moved in y") << 2 << QPoint(50, 41) << true;
    QTest::newRow("horizontal moved in x only") << 2 << QPoint(10, 40) << false;
    QTest::newRow("point moved") << 0 << QPoint(50, 41) << true;
    QTest::newRow("unchanged") << 1 << QPoint(50, 40) << false;
}

void tst_GVPageView::guideLineChanges()
{
    QFETCH(int, kind);
    QFETCH(QPoint, to);
    QFETCH(bool, repaints);
    ViewHost host;
    CGVDrawView view(m_pModel->model.get(), &host);
    host.view = &view;
    CGVPageView* pv = view.ShowPage(m_pPage, GVPPoint(0, 0));
    const auto k = GVPHelpLineKind(kind);
    // Position 7 lies past the end of the empty list; the line is still taken in and becomes
    // number 0.
    pv->InsertHelpLine(GVPHelpLine(GVPPoint(50, 40), k), 7);
    QCOMPARE(pv->GetHelpLines().GetCount(), quint16(1));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCoreApplication::processEvents();
    host.paints = 0;
    pv->SetHelpLine(0, GVPHelpLine(GVPPoint(to), k));
    QCoreApplication::processEvents();
    // Asks only whether anything was painted, as the number of paint events for one move is not
    // fixed.
    QCOMPARE(host.paints > 0, repaints);
    // The new position is stored even when the change was not worth a repaint.
    QCOMPARE(pv->GetHelpLines()[0], GVPHelpLine(GVPPoint(to), k));
    // Past the end: ignored.
    pv->SetHelpLine(3, GVPHelpLine());
    pv->DeleteHelpLine(3);
    QCOMPARE(pv->GetHelpLines().GetCount(), quint16(1));
    // Only a valid number removes a line; the call with 3 above left the list alone.
    pv->DeleteHelpLine(0);
    QCOMPARE(pv->GetHelpLines().GetCount(), quint16(0));
}

void tst_GVPageView::colours()
{
    CGVDrawView view(m_pModel->model.get());
    CGVPageView* pv = view.ShowPage(m_pPage, GVPPoint(0, 0));
    QVERIFY(pv->GetApplicationBackgroundColor() == GVPColor(0));
    view.SetApplicationDocumentColor(GVPColor(0x123456));
    // Setting the document colour on the view writes through to the page it shows.
    QVERIFY(m_pPage->GetBackgroundColor() == GVPColor(0x123456));
    QVERIFY(pv->GetApplicationDocumentColor() == GVPColor(0x123456));
    view.SetApplicationBackgroundColor(GVPColor(0x654321));
    QVERIFY(pv->GetApplicationBackgroundColor() == GVPColor(0x654321));
    // Both setters write the one background colour of the page, so the later call wins and
    // 0x123456 is gone.
    QVERIFY(m_pPage->GetBackgroundColor() == GVPColor(0x654321));
}

QTEST_MAIN(tst_GVPageView)
#include "tst_gvpageview.moc"
