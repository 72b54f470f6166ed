/*
 * Checks how a view marks and unmarks shapes by click, rubber band, name, list and stepping, and
 * how marks fall away when their shape, list, page view or page goes. A test puts shapes on the
 * fixture's page, drives the view and reads the outcome back, mostly through marked(), which asks
 * the view anew at each call. init() and cleanup() wrap a fresh fixture around every test and data
 * row, so no mark carries over. LogView and EdgeDouble serve the tests that depend on the order of
 * notifications or on the ends of a connector.
 */
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvgroupshape.h"
#include "markviewkit.h"

#include <QtTest/QtTest>

// Marking and unmarking shapes, and keeping the marks valid.
class tst_GVPMarkViewMark : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void clickLeavesOnlyHitShape();
    void clickOnEmptySpaceUnmarksAll();
    // Qt Test pairs a slot with its _data slot by name alone: the _data slot fills a table, and
    // the test slot then runs once for each row. Renaming one of the two without the other cuts
    // that link.
    void toggleClick_data();
    void toggleClick();
    void clickResetsTableSelection();
    void rubberBand_data();
    void rubberBand();
    void rubberBandGesture();
    void markAllSkipsLockedLayers();
    void unmarkAllWithNothingMarkedKeepsAction();
    void markNextObj_data();
    void markNextObj();
    void markNextObjSkipsInvisible();
    void markNextObjAtPoint();
    void selectByNameAndList();
    void announcementOrder();
    void hintElevenDropsPageViewMarks();
    void shapeMovedToAnotherListLosesMark();
    void deletedShapeLeavesNoMark();
    void hiddenPageViewLeavesNoMark();
    void deletedPageLeavesNoMark();
    void markedRects();
    void edgesOfMarkedNodes();
    void connectorShowsGluePoints();
    void selectedFlags();

private:
    QList<CGVDrawShape*> marked() const;
    // Rebuilt for each run. The shape, page and page view pointers that the tests take from it
    // must not be kept beyond cleanup().
    std::unique_ptr<MarkFixture> f;
};

namespace {

// Logs the announcement steps of the view.
class LogView : public CGVDrawView
{
public:
    using CGVDrawView::CGVDrawView;
    // The overrides log before they call the base class, so a step that the base call sets off in
    // turn stands after its cause in the log.
    void MarkListHasChanged() override { log << "changed"; CGVDrawView::MarkListHasChanged(); }
    void AdjustMarkHdl(int show) override { log << QStringLiteral("adjust %1").arg(show); CGVDrawView::AdjustMarkHdl(show); }
    void ShowMarkHdl(GVBasePainter* p, int n) override { log << "show"; CGVDrawView::ShowMarkHdl(p, n); }
    QStringList log;
};

// A connector attached at its ends to two shapes.
class EdgeDouble : public FillShape
{
public:
    // Registers the connector as a listener on each given end, so that what the node broadcasts
    // reaches it. Either end may be null, which leaves it unattached, as with e2 in
    // edgesOfMarkedNodes().
    EdgeDouble(const GVPRect& r, CGVDrawShape* from, CGVDrawShape* to) : FillShape(r, 0), m_pFrom(from), m_pTo(to)
    {
        if (from)
            from->AddListener(*this);
        if (to)
            to->AddListener(*this);
    }
    int IsEdge() const override { return 1; }
    int IsNode() const override { return 0; }
    // End 0 gives the "from" shape and any other number the "to" shape; an unattached end gives
    // null. The edge tests rely on this numbering when they check the connection flags.
    CGVDrawShape* GetConnectedNode(int end) const override { return end ? m_pTo : m_pFrom; }
    CGVDrawShape* m_pFrom;
    CGVDrawShape* m_pTo;
};

} // namespace

// Keeps the order in which the view reports the shapes. A comparison with a list of several shapes
// therefore checks the order too, unless the test sorts both sides first.
QList<CGVDrawShape*> tst_GVPMarkViewMark::marked() const
{
    QList<CGVDrawShape*> list;
    f->view->GetAllSelectShapes(list);
    return list;
}

// Qt Test calls this before each test function and again before each data row, so even the rows of
// one table start from an empty page.
void tst_GVPMarkViewMark::init()
{
    f = std::make_unique<MarkFixture>();
}

// Qt Test also calls this after a test that stopped at a failed check, so the fixture never leaks
// into the next run.
void tst_GVPMarkViewMark::cleanup()
{
    f.reset();
}

void tst_GVPMarkViewMark::clickLeavesOnlyHitShape()
{
    auto* a = f->add<FillShape>(GVPRect(10, 10, 50, 50), 0xFF0000);
    auto* b = f->add<FillShape>(GVPRect(100, 10, 150, 50), 0xFF0000);
    auto* c = f->add<FillShape>(GVPRect(200, 10, 250, 50), 0xFF0000);
    // Starting with all three marked shows that the click both keeps the hit shape and drops the
    // others.
    f->view->MarkAllObj();
    QCOMPARE(marked().size(), 3);
    // The point (120, 30) lies inside b, which spans 100 to 150 across and 10 to 50 down; a and c
    // are at least 70 units away, far beyond the tolerance of 2.
    QVERIFY(f->view->MarkObj(GVPPoint(120, 30), 2));
    QCOMPARE(marked(), (QList<CGVDrawShape*>{b}));
    QVERIFY(f->view->IsMarkHdlShown());
    Q_UNUSED(a);
    Q_UNUSED(c);
}

void tst_GVPMarkViewMark::clickOnEmptySpaceUnmarksAll()
{
    f->add<FillShape>(GVPRect(10, 10, 50, 50), 0xFF0000);
    f->add<FillShape>(GVPRect(100, 10, 150, 50), 0xFF0000);
    f->view->MarkAllObj();
    f->host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f->host));
    // Handles events still pending from showing the window, so that their paints are not taken for
    // the repaint that the click must cause.
    QCoreApplication::processEvents();
    const int before = f->host.paints;
    // A click that hits no shape returns false, yet it still has an effect: the old marks go.
    QVERIFY(!f->view->MarkObj(GVPPoint(300, 200), 2));
    QVERIFY(marked().isEmpty());
    // The repaint arrives through the event loop, so the check polls until the paint count rises
    // instead of testing it once.
    QTRY_VERIFY(f->host.paints > before);
}

void tst_GVPMarkViewMark::toggleClick_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QList<int>>("after");
    // The lists hold shape indexes, not pointers, since the shapes do not exist yet when the table
    // is built. Their order does not matter, because toggleClick() sorts before it compares.
    QTest::newRow("adds an unmarked shape") << QList<int>{0, 2} << 1 << QList<int>{0, 2, 1};
    QTest::newRow("removes a marked shape") << QList<int>{0, 1, 2} << 1 << QList<int>{0, 2};
    QTest::newRow("removes the only mark") << QList<int>{1} << 1 << QList<int>{};
}

void tst_GVPMarkViewMark::toggleClick()
{
    QFETCH(QList<int>, before);
    QFETCH(int, clicked);
    QFETCH(QList<int>, after);
    QList<CGVDrawShape*> s;
    for (int i = 0; i < 3; ++i)
        s << f->add<FillShape>(GVPRect(10 + 100 * i, 10, 60 + 100 * i, 60), 0xFF0000);
    for (int i : before)
        f->view->MarkObj(s[i], f->pv);
    // The last argument, 1, asks for toggling instead of replacing the marks. Shape i spans 10 +
    // 100 * i to 60 + 100 * i, so clicked = 1 gives x = 135, the middle of 110 to 160.
    QVERIFY(f->view->MarkObj(GVPPoint(35 + 100 * clicked, 35), 2, 1));
    QList<CGVDrawShape*> expected;
    for (int i : after)
        expected << s[i];
    QList<CGVDrawShape*> got = marked();
    // Sorts both lists by address, which makes the comparison one of sets: only which shapes are
    // marked counts, not when they were marked.
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(got, expected);
}

void tst_GVPMarkViewMark::clickResetsTableSelection()
{
    // The double counts how often its table selection is reset. The counts are exact, so an
    // additional or a missing reset in the marking code fails the test even if the marks come out
    // right.
    auto* table = f->add<TableDouble>(GVPRect(10, 10, 50, 50), 0xFF0000);
    f->add<FillShape>(GVPRect(100, 10, 150, 50), 0xFF0000);
    f->view->MarkObj(GVPPoint(30, 30), 2);
    QCOMPARE(table->m_nResets, 1); // marked as a whole
    f->view->MarkObj(GVPPoint(30, 30), 2);
    QCOMPARE(table->m_nResets, 2); // the click marks it anew, it stays the hit
    f->view->MarkObj(GVPPoint(120, 30), 2);
    QCOMPARE(table->m_nResets, 3); // another shape takes the selection
    // Selecting the table and then unmarking everything must add two resets to the three so far,
    // which gives 5.
    f->view->SelectComp(table);
    f->view->UnmarkAllObj();
    QCOMPARE(table->m_nResets, 5);
}

void tst_GVPMarkViewMark::rubberBand_data()
{
    QTest::addColumn<GVPRect>("band");
    QTest::addColumn<int>("unmark");
    QTest::addColumn<bool>("premarked");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QStringList>("marks");
    // Shape a spans 10 to 60 both ways, b starts at x = 100, and the group reaches from (10, 120)
    // to (250, 170). A shape counts only if the band covers it whole: a right edge of 120 cuts
    // through b and leaves it unmarked.
    QTest::newRow("covers a only") << GVPRect(0, 0, 70, 70) << 0 << false << true << QStringList{"a"};
    QTest::newRow("covers b partly") << GVPRect(0, 0, 120, 70) << 0 << false << true << QStringList{"a"};
    QTest::newRow("covers the group") << GVPRect(0, 100, 400, 200) << 0 << false << true << QStringList{"group"};
    // The band holds the left member (10 to 60) but not the right one (200 to 250). Nothing may be
    // marked, neither the group nor the member by itself.
    QTest::newRow("covers a group member only") << GVPRect(0, 100, 90, 200) << 0 << false << false << QStringList{};
    // The expected result is true although the set of marks is the same before and after, so the
    // return value does not tell whether the set differs.
    QTest::newRow("over marked shapes") << GVPRect(0, 0, 400, 300) << 0 << true << true
                                        << QStringList{"a", "b", "group"};
    QTest::newRow("unmarks a") << GVPRect(0, 0, 70, 70) << 1 << true << true << QStringList{"b", "group"};
    QTest::newRow("empty space") << GVPRect(300, 0, 390, 90) << 0 << false << false << QStringList{};
}

void tst_GVPMarkViewMark::rubberBand()
{
    QFETCH(GVPRect, band);
    QFETCH(int, unmark);
    QFETCH(bool, premarked);
    QFETCH(bool, changed);
    QFETCH(QStringList, marks);
    QMap<CGVDrawShape*, QString> names;
    names[f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000)] = "a";
    names[f->add<FillShape>(GVPRect(100, 10, 150, 60), 0xFF0000)] = "b";
    auto* group = new CGVGroupShape;
    // The two members stand far apart so that a band can cover one without the other. The sublist
    // is filled before the group joins the page.
    group->GetSubList()->InsertObject(new FillShape(GVPRect(10, 120, 60, 170), 0x00FF00));
    group->GetSubList()->InsertObject(new FillShape(GVPRect(200, 120, 250, 170), 0x00FF00));
    f->page->InsertObject(group);
    names[group] = "group";
    if (premarked)
        f->view->MarkAllObj();
    QCOMPARE(f->view->MarkObj(band, unmark), changed);
    QStringList got;
    for (CGVDrawShape* s : marked())
        got << names.value(s, "member");
    std::sort(got.begin(), got.end());
    QCOMPARE(got, marks);
}

void tst_GVPMarkViewMark::rubberBandGesture()
{
    auto* a = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    f->add<FillShape>(GVPRect(100, 10, 150, 60), 0xFF0000);
    f->host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f->host));
    // The drag runs from the lower right to the upper left, which checks that a band drawn
    // backwards works too.
    QVERIFY(f->view->BegMarkObj(GVPPoint(80, 80)));
    QVERIFY(f->view->IsAction());
    f->view->MovAction(GVPPoint(40, 40));
    f->view->MovAction(GVPPoint(5, 5));
    GVPRect action;
    f->view->TakeActionRect(action);
    // The rectangle keeps start and current point as they are, with left = 80 greater than right =
    // 5; it is not normalised.
    QCOMPARE(action, GVPRect(80, 80, 5, 5));
    // The band shows on the next repaint: a dashed blue frame.
    const QImage shot = f->host.shot();
    int blue = 0;
    // Scans three rows around the frame's lower edge at y = 80, from x = 5 to 80, to allow for a
    // small shift of the line. The frame is dashed, so only some of these 228 pixels can be blue;
    // more than 10 is enough.
    for (int y = 79; y <= 81; ++y)
        for (int x = 5; x <= 80; ++x)
            blue += ViewHost::at(shot, x, y) == 0x0277EA ? 1 : 0;
    QVERIFY2(blue > 10, qPrintable(QString::number(blue)));
    f->view->EndAction();
    QVERIFY(!f->view->IsAction());
    // The band from 5 to 80 covers a (10 to 60) and does not reach b, which starts at 100.
    QCOMPARE(marked(), (QList<CGVDrawShape*>{a}));
    // A band that never passed its minimum move marks nothing.
    f->view->UnmarkAllObj();
    QVERIFY(f->view->BegMarkObj(GVPPoint(0, 0)));
    // No MovAction() comes between the start and the end here, so the gesture must report false.
    QVERIFY(!f->view->EndMarkObj());
    QVERIFY(marked().isEmpty());
}

void tst_GVPMarkViewMark::markAllSkipsLockedLayers()
{
    // The third argument puts the shapes on the layer that the test then locks as "B"; a shape
    // added without it stays markable, as the later one shows.
    f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000, quint8(1));
    f->add<FillShape>(GVPRect(100, 10, 150, 60), 0xFF0000, quint8(1));
    f->pv->SetLayerLocked(QStringLiteral("B"));
    f->view->MarkAllObj(f->pv);
    QVERIFY(marked().isEmpty());
    // With nothing left to mark, the handles must not be reported as shown either.
    QVERIFY(!f->view->IsMarkHdlShown());
    auto* free = f->add<FillShape>(GVPRect(200, 10, 250, 60), 0xFF0000);
    f->view->MarkAllObj();
    QCOMPARE(marked(), (QList<CGVDrawShape*>{free}));
    QVERIFY(f->view->IsMarkHdlShown());
}

void tst_GVPMarkViewMark::unmarkAllWithNothingMarkedKeepsAction()
{
    // Starts a rubber band without any mark in the view. Unmarking then has nothing to do and must
    // not break off the running gesture.
    QVERIFY(f->view->BegMarkObj(GVPPoint(10, 10)));
    f->view->UnmarkAllObj();
    QVERIFY(f->view->IsMarkObj());
}

void tst_GVPMarkViewMark::markNextObj_data()
{
    QTest::addColumn<int>("markedPos"); // -1 none
    QTest::addColumn<int>("upward");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("after"); // page:position of each mark
    // Positions count from 0 at the bottom. The first page view holds five shapes (0 to 4) and the
    // second two (0 and 1), so "0:1" is the second lowest shape of the first page view.
    QTest::newRow("down from 2") << 2 << 0 << true << QStringLiteral("0:1");
    QTest::newRow("up from 2") << 2 << 1 << true << QStringLiteral("0:3");
    // Without a mark, stepping starts at the far end: downward at the topmost shape of the last
    // page view, 1:1, and upward at the lowest shape of the first, 0:0.
    QTest::newRow("none, down") << -1 << 0 << true << QStringLiteral("1:1");
    QTest::newRow("none, up") << -1 << 1 << true << QStringLiteral("0:0");
    // There is nothing below the lowest shape of the first page view, so the call returns false
    // and the mark stays where it was.
    QTest::newRow("bottom, down") << 0 << 0 << false << QStringLiteral("0:0");
    // Stepping up past the topmost shape goes on with the lowest shape of the next page view.
    QTest::newRow("top, up, to next page view") << 4 << 1 << true << QStringLiteral("1:0");
}

void tst_GVPMarkViewMark::markNextObj()
{
    QFETCH(int, markedPos);
    QFETCH(int, upward);
    QFETCH(bool, result);
    QFETCH(QString, after);
    QList<CGVDrawShape*> s;
    for (int i = 0; i < 5; ++i)
        s << f->add<FillShape>(GVPRect(10 + 30 * i, 10, 30 + 30 * i, 30), 0xFF0000);
    CGVPage* second = f->vm.addPage(200, 100);
    CGVPageView* pv2 = f->view->ShowPage(second, GVPPoint(0, 400));
    for (int i = 0; i < 2; ++i)
        second->InsertObject(new FillShape(GVPRect(10 + 30 * i, 10, 30 + 30 * i, 30), 0x00FF00));
    if (markedPos >= 0)
        f->view->MarkObj(s[markedPos], f->pv);
    QCOMPARE(f->view->MarkNextObj(upward), result);
    QStringList got;
    const GVPMarkList& list = f->view->GetMarkList();
    // Writes each mark as page view and position. Both are needed, since the positions begin at 0
    // again on the second page.
    for (unsigned long i = 0; i < list.GetMarkCount(); ++i)
        got << QStringLiteral("%1:%2")
                   .arg(list.GetMark(i)->GetPageView() == pv2 ? 1 : 0)
                   .arg(list.GetMark(i)->GetObj()->GetOrdNum());
    QCOMPARE(got.join(' '), after);
}

void tst_GVPMarkViewMark::markNextObjSkipsInvisible()
{
    QList<FillShape*> s;
    for (int i = 0; i < 4; ++i)
        s << f->add<FillShape>(GVPRect(10 + 30 * i, 10, 30 + 30 * i, 30), 0xFF0000);
    // The hidden shape lies directly below the marked one, so the step must pass over it from s[2]
    // to s[0].
    s[1]->SetVisible(0);
    f->view->MarkObj(s[2], f->pv);
    QVERIFY(f->view->MarkNextObj(0));
    QCOMPARE(marked(), (QList<CGVDrawShape*>{s[0]}));
    // The handles follow the new mark at once.
    QCOMPARE(HdlPos(f->view->GetHdlList(), 1), GVPPoint(10, 10));
}

void tst_GVPMarkViewMark::markNextObjAtPoint()
{
    // All three rectangles contain (50, 50), and the last one added lies on top, so the step has
    // to follow the stacking order at that point.
    auto* bottom = f->add<FillShape>(GVPRect(10, 10, 100, 100), 0xFF0000);
    auto* middle = f->add<FillShape>(GVPRect(20, 20, 110, 110), 0x00FF00);
    auto* top = f->add<FillShape>(GVPRect(30, 30, 120, 120), 0x0000FF);
    f->view->MarkObj(top, f->pv);
    QVERIFY(f->view->MarkNextObj(GVPPoint(50, 50), 2, 0));
    QCOMPARE(marked(), (QList<CGVDrawShape*>{middle}));
    QVERIFY(f->view->MarkNextObj(GVPPoint(50, 50), 2, 0));
    QCOMPARE(marked(), (QList<CGVDrawShape*>{bottom}));
    // No shape lies below the lowest one at this point: the call returns false and keeps the mark.
    QVERIFY(!f->view->MarkNextObj(GVPPoint(50, 50), 2, 0));
    QCOMPARE(marked(), (QList<CGVDrawShape*>{bottom}));
    QVERIFY(f->view->MarkNextObj(GVPPoint(50, 50), 2, 1));
    QCOMPARE(marked(), (QList<CGVDrawShape*>{middle}));
    // Nothing marked under the point: a plain click.
    f->view->UnmarkAllObj();
    QVERIFY(f->view->MarkNextObj(GVPPoint(50, 50), 2, 0));
    QCOMPARE(marked(), (QList<CGVDrawShape*>{top}));
}

void tst_GVPMarkViewMark::selectByNameAndList()
{
    auto* a = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    auto* b = f->add<TableDouble>(GVPRect(100, 10, 150, 60), 0xFF0000);
    auto* fixed = f->add<FillShape>(GVPRect(200, 10, 250, 60), 0xFF0000);
    // Set directly on the double, this makes the shape refuse marking, which tells the paths that
    // test for it from those that do not.
    fixed->m_bNotMarkable = 1;
    a->SetKeyId1(QStringLiteral("Pump1"));
    f->view->SelectShape(QStringLiteral("Pump1"));
    QCOMPARE(marked(), (QList<CGVDrawShape*>{a}));
    // An unknown name leaves the selection alone.
    f->view->SelectShape(QStringLiteral("Nothing"));
    QCOMPARE(marked(), (QList<CGVDrawShape*>{a}));
    // The shape cannot be marked, but the earlier mark on a goes all the same, so the selection
    // ends up empty.
    f->view->SelectComp(fixed);
    QVERIFY(marked().isEmpty());
    // From a list: no markability test, the table rule holds.
    f->view->MarkShapes({fixed, b});
    QCOMPARE(marked(), (QList<CGVDrawShape*>{fixed, b}));
    QCOMPARE(b->m_nResets, 1);
    // With two shapes marked there is no single current one, so null is expected.
    QCOMPARE(f->view->GetCurrentSelectComp(), nullptr);
    // A shape on a locked layer does not outlive the check of the marks.
    f->pv->SetLayerLocked(QStringLiteral("A"));
    f->view->MarkShapes({a});
    QVERIFY(marked().isEmpty());
}

void tst_GVPMarkViewMark::announcementOrder()
{
    auto* a = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    // A second view on the same model and window. It is a local object, so it is gone before
    // cleanup() takes down the model it uses.
    LogView view(f->vm.model.get(), &f->host);
    CGVPageView* pv = view.ShowPage(f->page, GVPPoint(0, 0));
    // Drops whatever showing the page has logged, so that the log begins with the marking itself.
    view.log.clear();
    view.MarkObj(a, pv);
    // Only the first three entries are compared; steps that follow them are free to change.
    QCOMPARE(view.log.mid(0, 3), (QStringList{"changed", "adjust 1", "show"}));
    view.log.clear();
    QVERIFY(view.MarkObj(GVPRect(0, 0, 100, 100)));
    QCOMPARE(view.log.mid(0, 3), (QStringList{"changed", "adjust 1", "show"}));
}

void tst_GVPMarkViewMark::hintElevenDropsPageViewMarks()
{
    auto* a = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    CGVPage* second = f->vm.addPage(200, 100);
    CGVPageView* pv2 = f->view->ShowPage(second, GVPPoint(0, 400));
    auto* b = new FillShape(GVPRect(10, 10, 60, 60), 0x00FF00);
    second->InsertObject(b);
    f->view->MarkObj(a, f->pv);
    f->view->MarkObj(b, pv2);
    QCOMPARE(marked().size(), 2);
    // Emptying the list deletes its shapes and tells the model's listeners.
    f->page->Clear();
    QCOMPARE(marked(), (QList<CGVDrawShape*>{b}));
    // This hint concerns the list as a whole: b still exists on the second page, yet its mark must
    // go because the hint names that page as its list.
    CGVHint hint(11);
    hint.m_pObjList = second;
    f->vm.model->Broadcast(hint);
    QVERIFY(marked().isEmpty());
}

void tst_GVPMarkViewMark::shapeMovedToAnotherListLosesMark()
{
    auto* a = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    auto* group = new CGVGroupShape;
    group->GetSubList()->InsertObject(new FillShape(GVPRect(200, 120, 250, 170), 0x00FF00));
    f->page->InsertObject(group);
    f->view->MarkObj(a, f->pv);
    // Into a group: still on the page, but not in the page view's list.
    f->page->NbcRemoveObject(0);
    group->GetSubList()->InsertObject(a);
    // Confirms that the shape still counts as inserted. A check of that state alone would keep the
    // mark, so the view has to compare the lists.
    QVERIFY(a->IsInserted());
    // Rebuilding the handles is what prompts the view to check its marks here.
    f->view->AdjustMarkHdl(1);
    QVERIFY(marked().isEmpty());
}

void tst_GVPMarkViewMark::deletedShapeLeavesNoMark()
{
    auto* a = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    auto* b = f->add<FillShape>(GVPRect(100, 10, 150, 60), 0xFF0000);
    f->view->MarkAllObj();
    // RemoveObject() hands the shape back and the test deletes it, so a is a dangling pointer from
    // here on and must not be used.
    delete f->page->RemoveObject(0);
    QCOMPARE(marked(), (QList<CGVDrawShape*>{b}));
    // The rectangle is that of b alone. If the deleted shape still counted, the left edge would be
    // 10 instead of 100.
    QCOMPARE(f->view->GetMarkedObjRect(), GVPRect(100, 10, 150, 60));
    f->view->AdjustMarkHdl(1);
    QCOMPARE(f->view->GetHdlList().GetHdlCount(), 8u);
    Q_UNUSED(a);
}

void tst_GVPMarkViewMark::hiddenPageViewLeavesNoMark()
{
    auto* a = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    f->view->MarkObj(a, f->pv);
    f->view->HidePage(f->pv);
    QVERIFY(marked().isEmpty());
    QCOMPARE(f->view->GetHdlList().GetHdlCount(), 0u);
    // The hidden page view is finished with, so the second half works on the new one that
    // ShowPage() returns and not on f->pv.
    CGVPageView* pv = f->view->ShowPage(f->page, GVPPoint(0, 0));
    f->view->MarkObj(a, pv);
    f->view->ClearPageViews();
    QVERIFY(marked().isEmpty());
}

void tst_GVPMarkViewMark::deletedPageLeavesNoMark()
{
    auto* a = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    auto* b = f->add<FillShape>(GVPRect(100, 10, 150, 60), 0xFF0000);
    f->view->MarkObj(a, f->pv);
    f->view->MarkObj(b, f->pv);
    // The shapes go with their page, so from here on a and b must not be touched; the test asks
    // only the view.
    f->vm.model->DeletePage(0);
    QVERIFY(marked().isEmpty());
    QCOMPARE(f->view->GetHdlList().GetHdlCount(), 0u);
    // An empty rectangle is recognised by its right edge holding GVP_RECT_EMPTY, so checking that
    // one side is enough.
    QCOMPARE(f->view->GetMarkedObjRect().right, GVP_RECT_EMPTY);
}

void tst_GVPMarkViewMark::markedRects()
{
    auto* a = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    f->view->SetPagePos(f->pv, GVPPoint(100, 50));
    f->view->MarkObj(a, f->pv);
    // The bounding rectangle is in view coordinates and includes the page position: 10 + 100 = 110
    // and 10 + 50 = 60. The snap rectangles checked next stay in page coordinates.
    QCOMPARE(f->view->GetMarkedObjBoundRect(), GVPRect(110, 60, 160, 110));
    QCOMPARE(f->view->GetMarkedObjRect(), GVPRect(10, 10, 60, 60));
    QCOMPARE(f->pv->HasMarkedObj(), 1);
    QCOMPARE(f->pv->GetMarkSnap(), GVPRect(10, 10, 60, 60));
    QCOMPARE(f->view->GetTotalSelectSnapRect(), GVPRect(10, 10, 60, 60));
    // Fits the marked shape to the new rectangle, so the change must be visible in the shape
    // itself.
    f->view->SetMarRect(GVPRect(0, 0, 20, 20));
    QCOMPARE(a->GetSnapRect(), GVPRect(0, 0, 20, 20));
    f->view->UnmarkAllObj();
    QCOMPARE(f->pv->HasMarkedObj(), 0);
    QCOMPARE(f->view->GetMarkedObjBoundRect().right, GVP_RECT_EMPTY);
}

void tst_GVPMarkViewMark::edgesOfMarkedNodes()
{
    auto* n1 = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    auto* n2 = f->add<FillShape>(GVPRect(200, 10, 250, 60), 0xFF0000);
    auto* e1 = f->add<EdgeDouble>(GVPRect(60, 30, 200, 32), n1, n2);
    auto* e2 = f->add<EdgeDouble>(GVPRect(60, 40, 200, 42), n2, nullptr);
    f->view->MarkObj(n1, f->pv);
    f->view->MarkObj(n2, f->pv);
    f->view->ForceEdgesOfMarkedNodes();
    const GVPMarkList& edges = f->view->GetEdgesOfMarkedNodes();
    QCOMPARE(edges.GetMarkCount(), 2UL);
    // Looks each edge up by its shape, so the test does not depend on the order of the list.
    const GVPMark* m1 = edges.GetMark(edges.FindObject(e1));
    // The flags run opposite to the end numbers: IsCon1() belongs to end 1 and IsCon2() to end 0.
    // That is why e2, with only end 0 attached, has 0 and 1.
    QCOMPARE(m1->IsCon1(), 1); // end 1 on n2
    QCOMPARE(m1->IsCon2(), 1); // end 0 on n1
    const GVPMark* m2 = edges.GetMark(edges.FindObject(e2));
    QCOMPARE(m2->IsCon1(), 0);
    QCOMPARE(m2->IsCon2(), 1);
    QCOMPARE(f->view->GetMarkedEdgesOfMarkedNodes().GetMarkCount(), 0UL);
    QCOMPARE(f->view->GetTransitiveHullOfMarkedObjects().Count(), 2UL);

    f->view->MarkObj(e1, f->pv);
    // After e1 is marked as well, the lists are built again; the counts shift from 2 and 0 to 1
    // and 1, since a marked edge is kept apart from the unmarked ones.
    f->view->ForceEdgesOfMarkedNodes();
    QCOMPARE(f->view->GetEdgesOfMarkedNodes().GetMarkCount(), 1UL);
    QCOMPARE(f->view->GetMarkedEdgesOfMarkedNodes().GetMarkCount(), 1UL);
}

void tst_GVPMarkViewMark::connectorShowsGluePoints()
{
    auto* n1 = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    auto* e = f->add<EdgeDouble>(GVPRect(60, 30, 200, 32), n1, nullptr);
    // Marking a connector alone turns the glue points on, without any change of the edit mode, and
    // unmarking it turns them off again.
    f->view->MarkObj(e, f->pv);
    QCOMPARE(f->view->IsGlueVisible4(), 1);
    f->view->UnmarkAllObj();
    QCOMPARE(f->view->IsGlueVisible4(), 0);
}

void tst_GVPMarkViewMark::selectedFlags()
{
    auto* a = f->add<FillShape>(GVPRect(10, 10, 60, 60), 0xFF0000);
    auto* b = f->add<FillShape>(GVPRect(100, 10, 150, 60), 0xFF0000);
    f->view->MarkAllObj();
    QVERIFY(a->IsSelected() && b->IsSelected());
    // The sum shows that exactly one of the two marked shapes is primary; the next check shows
    // that it is the first.
    QCOMPARE(a->m_bPrimarySelection + b->m_bPrimarySelection, 1);
    QCOMPARE(a->m_bPrimarySelection, 1);
}

// Supplies main() with an application object, which the window tests need. The moc include after
// it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_GVPMarkViewMark)
#include "tst_gvpmarkviewmark.moc"
