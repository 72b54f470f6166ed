/*
 * Checks how overlay markers draw, erase and animate, and how they register with a draw view. A
 * marker inverts pixels, so drawing it a second time in the same place removes it: showing costs
 * one draw, hiding one, and changing a shown marker two, an erase and a redraw. The tests count
 * these draws with CountingMarker or look at the OverlayCanvas image, where an empty changed()
 * means that whatever was drawn has been taken back. A marker joins its view when built and leaves
 * it when destroyed, and either of the two may go first.
 */
#include "kernel/geometry/yplpolygon.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvdrawviewusermarker.h"
#include "overlaycanvas.h"
#include "viewtestkit.h"

#include <QtTest/QtTest>

namespace {

// Counts what reaches the painter.
class CountingMarker : public CGVDrawViewUserMarker
{
public:
    using CGVDrawViewUserMarker::CGVDrawViewUserMarker;
    // The counter is mutable because Draw() is const. A draw made from the base class destructor
    // is not counted, since virtual calls no longer reach this class by then.
    void Draw(GVBasePainter* painter, int hiding, int keepColours) const override
    {
        ++draws;
        CGVDrawViewUserMarker::Draw(painter, hiding, keepColours);
    }
    mutable int draws = 0;
};

} // namespace

class tst_GVDrawViewUserMarker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void registersWithView();
    void sameRectangleTwiceDrawsNothing();
    void pointReplacesPolygon();
    void moveByNothing();
    void looksWhileHiddenAndShown();
    void exclusiveLooks();
    void pingPong_data();
    void pingPong();
    void withoutViewDrawsNothing();
    void viewDestroyedFirst();
    void setViewMovesRegistration();
    void rectanglePixels();
    void pointMarkerPixels();
    void repaintDrawsVisibleMarkers();

private:
    // The view is built on a raw pointer to the model, so it has to be destroyed first. cleanup()
    // keeps that order, and so does the reverse destruction of these members.
    std::unique_ptr<ViewModel> m_pModel;
    std::unique_ptr<CGVDrawView> m_pView;
};

void tst_GVDrawViewUserMarker::init()
{
    m_pModel.reset(new ViewModel);
    m_pView.reset(new CGVDrawView(m_pModel->model.get()));
}

void tst_GVDrawViewUserMarker::cleanup()
{
    m_pView.reset();
    m_pModel.reset();
}

void tst_GVDrawViewUserMarker::registersWithView()
{
    // The view's own connector marker is registered from the start.
    const int own = m_pView->GetUserMarkerCount();
    {
        // The end of this block destroys both markers. The count must then fall back, and the
        // animator check must turn false although SetAnimate(false) was not called.
        CGVDrawViewUserMarker a(m_pView.get());
        CGVDrawViewUserMarker b(m_pView.get());
        QCOMPARE(m_pView->GetUserMarkerCount(), own + 2);
        QVERIFY(!m_pView->ImpCheckMarkerAnimator());
        b.SetAnimate(true);
        QVERIFY(m_pView->ImpCheckMarkerAnimator());
    }
    QCOMPARE(m_pView->GetUserMarkerCount(), own);
    QVERIFY(!m_pView->ImpCheckMarkerAnimator());
}

void tst_GVDrawViewUserMarker::sameRectangleTwiceDrawsNothing()
{
    // Declared before the marker so that it is destroyed after it: a marker that is still shown
    // erases itself when it goes and needs the painter for that.
    OverlayCanvas canvas;
    CountingMarker m(m_pView.get());
    m.SetOwnPainter(&canvas.painter);
    m.SetRectangle(GVPRect(5, 5, 20, 20));
    m.Show();
    QCOMPARE(m.draws, 1);
    m.SetRectangle(GVPRect(5, 5, 20, 20));
    QCOMPARE(m.draws, 1);
    m.SetRectangle(GVPRect(6, 5, 20, 20));
    QCOMPARE(m.draws, 3);
    QCOMPARE(*m.GetRectangle(), GVPRect(6, 5, 20, 20));
}

void tst_GVDrawViewUserMarker::pointReplacesPolygon()
{
    CGVDrawViewUserMarker m(m_pView.get());
    YPLPolygon poly(3);
    m.SetPolygon(poly);
    QVERIFY(m.GetPolygon());
    m.SetPoint(GVPPoint(3, 4));
    QVERIFY(!m.GetPolygon());
    QCOMPARE(*m.GetPoint(), GVPPoint(3, 4));
}

void tst_GVDrawViewUserMarker::moveByNothing()
{
    OverlayCanvas canvas;
    CountingMarker m(m_pView.get());
    m.SetOwnPainter(&canvas.painter);
    m.SetRectangle(GVPRect(5, 5, 20, GVP_RECT_EMPTY));
    m.Show();
    m.Move(0, 0);
    QCOMPARE(m.draws, 1);
    // Adds 2 to left and right and 3 to the top: 5 + 2 = 7, 20 + 2 = 22, 5 + 3 = 8. The bottom is
    // the special value GVP_RECT_EMPTY and must not be shifted, or it would turn into an ordinary
    // coordinate.
    m.Move(2, 3);
    QCOMPARE(m.draws, 3);
    // An empty bottom stays empty.
    QCOMPARE(*m.GetRectangle(), GVPRect(7, 8, 22, GVP_RECT_EMPTY));
}

void tst_GVDrawViewUserMarker::looksWhileHiddenAndShown()
{
    OverlayCanvas canvas;
    CountingMarker m(m_pView.get());
    m.SetOwnPainter(&canvas.painter);
    m.SetPoint(GVPPoint(10, 10));
    // Looks set while hidden cost no draw. Show() then makes 1, the new width an erase and a
    // redraw, so 3, and Hide() the last erase, 4. The erase has to use the old width, or pixels
    // would remain.
    m.SetLineWidth(3);
    m.SetEllipse(true);
    QCOMPARE(m.draws, 0);
    m.Show();
    m.SetLineWidth(2);
    QCOMPARE(m.draws, 3);
    m.Hide();
    QCOMPARE(m.draws, 4);
    QVERIFY(canvas.changed().isEmpty());
}

void tst_GVDrawViewUserMarker::exclusiveLooks()
{
    CGVDrawViewUserMarker m(m_pView.get());
    m.SetEllipse(true);
    m.SetSolidArea(true);
    m.SetStripes(true);
    QVERIFY(m.IsStripes() && !m.IsSolidArea() && !m.IsEllipse());
    m.SetPolyLine(true);
    m.SetSolidArea(true);
    QVERIFY(m.IsSolidArea() && !m.IsStripes() && !m.IsPolyLine());
    m.SetPolyLine(true);
    QVERIFY(!m.IsSolidArea());
}

void tst_GVDrawViewUserMarker::pingPong_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("toAndFro");
    QTest::addColumn<QVector<int>>("steps");
    // The marker starts at step 0, so each list begins with the step after that. With count 3, to
    // and fro turns back at 2 and again at 0, while round jumps from 2 straight to 0.
    QTest::newRow("count 3, to and fro") << 3 << true << QVector<int>{ 1, 2, 1, 0, 1, 2, 1 };
    QTest::newRow("count 3, round") << 3 << false << QVector<int>{ 1, 2, 0, 1, 2, 0 };
    QTest::newRow("count 2, to and fro") << 2 << true << QVector<int>{ 1, 0, 1, 0 };
    // Fewer than two steps stay at 0 instead of wrapping below it.
    QTest::newRow("count 1") << 1 << true << QVector<int>{ 0, 0, 0 };
    QTest::newRow("count 0") << 0 << true << QVector<int>{ 0, 0, 0 };
}

void tst_GVDrawViewUserMarker::pingPong()
{
    QFETCH(int, count);
    QFETCH(bool, toAndFro);
    QFETCH(QVector<int>, steps);
    OverlayCanvas canvas;
    CGVDrawViewUserMarker m(m_pView.get());
    m.SetOwnPainter(&canvas.painter);
    m.SetRectangle(GVPRect(5, 5, 20, 20));
    m.SetAnimate(true);
    m.SetAnimateCount(quint16(count));
    m.SetAnimateToAndFro(toAndFro);
    m.SetAnimateDelay(2);
    m.Show();
    // The delay first: two idle steps.
    QVERIFY(!m.IncAnimateCounters());
    QVERIFY(!m.IncAnimateCounters());
    QVector<int> seen;
    for (int i = 0; i < steps.size(); ++i) {
        m.DoAnimateOneStep();
        seen.append(m.GetAnimateStep());
    }
    QCOMPARE(seen, steps);
    m.Hide();
    QVERIFY(canvas.changed().isEmpty());
}

void tst_GVDrawViewUserMarker::withoutViewDrawsNothing()
{
    OverlayCanvas canvas;
    CountingMarker m(nullptr);
    m.SetOwnPainter(&canvas.painter);
    m.SetRectangle(GVPRect(5, 5, 20, 20));
    m.Show();
    QVERIFY(m.IsVisible());
    QCOMPARE(m.draws, 0);
    QVERIFY(canvas.changed().isEmpty());
}

void tst_GVDrawViewUserMarker::viewDestroyedFirst()
{
    OverlayCanvas canvas;
    CountingMarker m(m_pView.get());
    m.SetOwnPainter(&canvas.painter);
    m.SetRectangle(GVPRect(5, 5, 20, 20));
    // Destroying the view has to clear the marker's pointer to it. Show() and Move() then run on a
    // marker without a view, change its state and draw nothing.
    m_pView.reset();
    QVERIFY(!m.GetView());
    m.Show();
    m.Move(1, 1);
    QCOMPARE(m.draws, 0);
}

// Under ASan this is the use after free a view would meet if it kept a
// marker that moved to another view and was destroyed there.
void tst_GVDrawViewUserMarker::setViewMovesRegistration()
{
    CGVDrawView other(m_pModel->model.get());
    // Each draw view registers its own connector marker.
    const int own = m_pView->GetUserMarkerCount();
    OverlayCanvas canvas;
    auto* m = new CountingMarker(m_pView.get());
    m->SetOwnPainter(&canvas.painter);
    m->SetRectangle(GVPRect(5, 5, 20, 20));
    m->Show();
    // Changing the view of a shown marker costs two draws like any other change, so the count goes
    // from 1 to 3, and the registration moves along with it.
    m->SetView(&other);
    QCOMPARE(m_pView->GetUserMarkerCount(), own);
    QCOMPARE(other.GetUserMarkerCount(), own + 1);
    QCOMPARE(m->draws, 3);
    delete m;
    QCOMPARE(other.GetUserMarkerCount(), own);
    QVERIFY(canvas.changed().isEmpty());
    canvas.dc.begin(&canvas.image);
    m_pView->ToggleShownXor(&canvas.painter, nullptr);
    other.ToggleShownXor(&canvas.painter, nullptr);
    QVERIFY(canvas.changed().isEmpty());
}

void tst_GVDrawViewUserMarker::rectanglePixels()
{
    OverlayCanvas canvas(64, 48);
    CGVDrawViewUserMarker m(m_pView.get());
    m.SetOwnPainter(&canvas.painter);
    m.SetRectangle(GVPRect(10, 10, 40, 30));
    m.SetPixelDistance(2);
    m.Show();
    // The outline lies two pixels out; the inside keeps its pixels.
    QVERIFY(canvas.inverted(25, 8));
    QVERIFY(canvas.inverted(8, 20));
    QVERIFY(!canvas.inverted(25, 20));
    // The left edge of the outline goes from 10 - 2 = 8 to 15 - 2 = 13, and the pixels at x 8 must
    // be restored.
    m.Move(5, 0);
    QVERIFY(canvas.inverted(13, 20));
    QVERIFY(!canvas.inverted(8, 20));
    m.Hide();
    QVERIFY(canvas.changed().isEmpty());
}

void tst_GVDrawViewUserMarker::pointMarkerPixels()
{
    OverlayCanvas canvas(64, 48);
    CGVDrawViewUserMarker m(m_pView.get());
    m.SetOwnPainter(&canvas.painter);
    m.SetPoint(GVPPoint(30, 20));
    m.SetCrossHair(true);
    m.Show();
    // A cross size of 0 reaches the device edges.
    QVERIFY(canvas.inverted(30, 2));
    QVERIFY(canvas.inverted(2, 20));
    QVERIFY(canvas.inverted(61, 20));
    QVERIFY(!canvas.inverted(10, 10));
    // With size 10 the point (30, 16), 4 above the centre, stays on the cross, while (30, 2), 18
    // above it, must be erased.
    m.SetCrossHairSize(10);
    QVERIFY(canvas.inverted(30, 16));
    QVERIFY(!canvas.inverted(30, 2));
    m.Hide();
    QVERIFY(canvas.changed().isEmpty());
}

void tst_GVDrawViewUserMarker::repaintDrawsVisibleMarkers()
{
    OverlayCanvas canvas(64, 48);
    CountingMarker shown(m_pView.get());
    CountingMarker hidden(m_pView.get());
    shown.SetOwnPainter(&canvas.painter);
    shown.SetRectangle(GVPRect(10, 10, 40, 30));
    hidden.SetRectangle(GVPRect(10, 10, 40, 30));
    shown.Show();
    // The toggle draws each shown marker once more. No repaint has wiped the image here, so this
    // second draw cancels the first and leaves it unchanged; the hidden marker is passed over.
    m_pView->ToggleShownXor(&canvas.painter, nullptr);
    QCOMPARE(shown.draws, 2);
    QCOMPARE(hidden.draws, 0);
    QVERIFY(canvas.changed().isEmpty());
    canvas.dc.begin(&canvas.image);
    shown.SetOwnPainter(nullptr);
}

QTEST_MAIN(tst_GVDrawViewUserMarker)
#include "tst_gvdrawviewusermarker.moc"
