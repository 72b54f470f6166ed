/*
 * Calls a draw view's input handlers directly, without a widget or real events, and checks which
 * shape becomes current and what is passed on to it. Outside design mode a button press runs the
 * hit test and sets or clears the current shape; moves, releases and keys then go to that shape.
 * LogShape turns handler calls into lines of text, so comparing the whole list catches missing,
 * extra and misordered calls alike. A page has to be shown with ShowPage() before a press can find
 * a shape on it.
 */
#include "kernel/geometry/gvprect.h"
#include "kernel/view/gvdrawview.h"
#include "viewtestkit.h"

#include <QtTest/QtTest>

// The draw view's runtime road: hit test, current shape and the handlers
// that forward pointer and key input to it.
class tst_GVDrawViewPointer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void hitTestWithoutPageViewIsNull();
    void hitTest_data();
    void hitTest();
    void pressPicksAndForwards_data();
    void pressPicksAndForwards();
    void pressOnEmptyPaperClearsCurrent();
    void designModeLeavesCurrentShape();
    void doubleClickNeverReachesShape();
    void selectedShapeNeedsExactlyOneMark();

private:
    std::unique_ptr<ViewModel> m_pModel;
    CGVPage* m_pPage = nullptr;
};

namespace {

// Logs every handler call the view forwards.
class LogShape : public FillShape
{
public:
    explicit LogShape(const GVPRect& r)
        : FillShape(r, 0xFF0000)
    {
    }
    void OnLButtonDown(unsigned f, CPoint p) override { log("ldown", f, p); }
    void OnLButtonDblClk(unsigned f, CPoint p) override { log("ldbl", f, p); }
    void OnLButtonUp(unsigned f, CPoint p) override { log("lup", f, p); }
    void OnRButtonDown(unsigned f, CPoint p) override { log("rdown", f, p); }
    void OnRButtonDblClk(unsigned f, CPoint p) override { log("rdbl", f, p); }
    void OnRButtonUp(unsigned f, CPoint p) override { log("rup", f, p); }
    void OnMouseLeave(unsigned f, CPoint p) override { log("leave", f, p); }
    void OnMouseMove(unsigned f, CPoint p) override { log("move", f, p); }
    void OnKeyDown(unsigned k, unsigned r, unsigned f) override
    {
        calls << QStringLiteral("kdown %1 %2 %3").arg(k).arg(r).arg(f);
    }
    void OnKeyUp(unsigned k, unsigned r, unsigned f) override
    {
        calls << QStringLiteral("kup %1 %2 %3").arg(k).arg(r).arg(f);
    }
    // Common format of the mouse entries: name, flags in decimal, then position.
    // OnMouseMove(0x1001, CPoint(35, 45)) gives "move 4097 35,45".
    void log(const char* what, unsigned f, CPoint p)
    {
        calls << QStringLiteral("%1 %2 %3,%4").arg(QLatin1String(what)).arg(f).arg(p.x).arg(p.y);
    }
    QStringList calls;
};

// A view whose selection is a fixed list, as the mark view will keep it.
class MarkedView : public CGVDrawView
{
public:
    using CGVDrawView::CGVDrawView;
    // The base class's GetSelectedCGVDrawShape() gets its marks through this virtual call, so a
    // test sets the selection by assigning the list.
    void GetAllSelectShapes(QList<CGVDrawShape*>& list) const override { list = marked; }
    QList<CGVDrawShape*> marked;
};

} // namespace

void tst_GVDrawViewPointer::init()
{
    // This replaces the model of the previous test, so m_pPage has to be set again straight after
    // it.
    m_pModel = std::make_unique<ViewModel>();
    m_pPage = m_pModel->addPage(400, 300);
}

void tst_GVDrawViewPointer::hitTestWithoutPageViewIsNull()
{
    // The point tested lies inside this shape, so the null result comes from the missing
    // ShowPage() alone.
    m_pPage->InsertObject(new LogShape(GVPRect(0, 0, 100, 100)));
    CGVDrawView view(m_pModel->model.get());
    QVERIFY(!view.HitTest(GVPPoint(50, 50)));
}

void tst_GVDrawViewPointer::hitTest_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("expected"); // -1 none, else shape index

    // (80, 80) lies in both shapes and the one inserted later wins. The second shape's right edge
    // is at 150, so (156, 120) is 6 units off and still hits, while (170, 120) is 20 off and
    // misses.
    QTest::newRow("inside the lower shape") << QPoint(20, 20) << 0;
    QTest::newRow("overlap gives the topmost") << QPoint(80, 80) << 1;
    QTest::newRow("within tolerance 8 of the edge") << QPoint(156, 120) << 1;
    QTest::newRow("beyond the tolerance") << QPoint(170, 120) << -1;
    QTest::newRow("empty paper") << QPoint(300, 250) << -1;
}

void tst_GVDrawViewPointer::hitTest()
{
    QFETCH(QPoint, point);
    QFETCH(int, expected);
    LogShape* shapes[] = {new LogShape(GVPRect(10, 10, 100, 100)), new LogShape(GVPRect(50, 50, 150, 150))};
    for (LogShape* s : shapes)
        m_pPage->InsertObject(s);
    CGVDrawView view(m_pModel->model.get());
    view.ShowPage(m_pPage, GVPPoint(0, 0));
    CGVDrawShape* hit = view.HitTest(GVPPoint(point.x(), point.y()));
    QCOMPARE(hit, expected < 0 ? nullptr : shapes[expected]);
}

void tst_GVDrawViewPointer::pressPicksAndForwards_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("left button") << false;
    QTest::newRow("right button") << true;
}

void tst_GVDrawViewPointer::pressPicksAndForwards()
{
    QFETCH(bool, right);
    auto* shape = new LogShape(GVPRect(10, 10, 100, 100));
    m_pPage->InsertObject(shape);
    CGVDrawView view(m_pModel->model.get());
    view.ShowPage(m_pPage, GVPPoint(0, 0));
    QVERIFY(!view.GetCurrentShape());

    if (right)
        view.OnRButtonDown(1, CPoint(30, 40));
    else
        view.OnLButtonDown(1, CPoint(30, 40));
    QCOMPARE(view.GetCurrentShape(), shape);
    // From here on the shape's bounds play no part: the leave at (200, 200) lies far outside and
    // still arrives, because these calls go to the current shape. Both releases arrive in both
    // rows too, whichever button was pressed.
    view.OnMouseMove(0x1001, CPoint(35, 45));
    view.OnLButtonUp(1, CPoint(36, 46));
    view.OnRButtonUp(1, CPoint(37, 47));
    view.OnRButtonDblClk(1, CPoint(38, 48));
    view.OnMouseLeave(0, CPoint(200, 200));
    view.OnKeyDown(65, 2, 7);
    view.OnKeyUp(65, 1, 0);
    const QStringList expected{right ? "rdown 1 30,40" : "ldown 1 30,40",
                               "move 4097 35,45",
                               "lup 1 36,46",
                               "rup 1 37,47",
                               "rdbl 1 38,48",
                               "leave 0 200,200",
                               "kdown 65 2 7",
                               "kup 65 1 0"};
    QCOMPARE(shape->calls, expected);
}

void tst_GVDrawViewPointer::pressOnEmptyPaperClearsCurrent()
{
    auto* shape = new LogShape(GVPRect(10, 10, 100, 100));
    m_pPage->InsertObject(shape);
    CGVDrawView view(m_pModel->model.get());
    view.ShowPage(m_pPage, GVPPoint(0, 0));
    view.OnLButtonDown(1, CPoint(30, 40));
    QCOMPARE(view.GetCurrentShape(), shape);
    view.OnLButtonDown(1, CPoint(300, 250));
    QVERIFY(!view.GetCurrentShape());
    // With no current shape the release and the key have nowhere to go, so the log keeps the first
    // press only.
    view.OnLButtonUp(1, CPoint(300, 250));
    view.OnKeyDown(13, 1, 0);
    QCOMPARE(shape->calls, QStringList{"ldown 1 30,40"});
}

void tst_GVDrawViewPointer::designModeLeavesCurrentShape()
{
    auto* a = new LogShape(GVPRect(10, 10, 100, 100));
    auto* b = new LogShape(GVPRect(200, 10, 300, 100));
    m_pPage->InsertObject(a);
    m_pPage->InsertObject(b);
    CGVDrawView view(m_pModel->model.get());
    view.ShowPage(m_pPage, GVPPoint(0, 0));
    view.OnLButtonDown(1, CPoint(30, 40));
    // Switching to design mode keeps the shape picked earlier. A press over b now neither picks
    // nor forwards, and a press on empty paper does not clear the current shape, as it would at
    // run time.
    m_pModel->model->SetDesignMode(1);
    QVERIFY(view.IsDesignMode());
    view.OnLButtonDown(1, CPoint(250, 50));
    view.OnRButtonDown(1, CPoint(250, 50));
    view.OnLButtonDown(1, CPoint(350, 250));
    QCOMPARE(view.GetCurrentShape(), a);
    QVERIFY(b->calls.isEmpty());
    QCOMPARE(a->calls, QStringList{"ldown 1 30,40"});

    CGVDrawView noModel(nullptr);
    QVERIFY(noModel.IsDesignMode());
}

void tst_GVDrawViewPointer::doubleClickNeverReachesShape()
{
    auto* shape = new LogShape(GVPRect(10, 10, 100, 100));
    m_pPage->InsertObject(shape);
    CGVDrawView view(m_pModel->model.get());
    view.ShowPage(m_pPage, GVPPoint(0, 0));
    // The current shape is set by hand, since a press would itself write to the log. LogShape
    // records "ldbl" on a left double click, so an empty log shows that the view held it back; the
    // right double click is forwarded, as pressPicksAndForwards() checks.
    view.SetCurrentShape(shape);
    view.OnLButtonDblClk(1, CPoint(30, 40));
    QVERIFY(shape->calls.isEmpty());
}

void tst_GVDrawViewPointer::selectedShapeNeedsExactlyOneMark()
{
    auto* a = new LogShape(GVPRect(10, 10, 100, 100));
    auto* b = new LogShape(GVPRect(200, 10, 300, 100));
    m_pPage->InsertObject(a);
    m_pPage->InsertObject(b);
    MarkedView view(m_pModel->model.get());
    // No mark, one and two are tried in turn: with two marks the view returns null instead of
    // choosing the first.
    QVERIFY(!view.GetSelectedCGVDrawShape());
    view.marked = {b};
    QCOMPARE(view.GetSelectedCGVDrawShape(), b);
    view.marked = {a, b};
    QVERIFY(!view.GetSelectedCGVDrawShape());
}

QTEST_MAIN(tst_GVDrawViewPointer)
#include "tst_gvdrawviewpointer.moc"
