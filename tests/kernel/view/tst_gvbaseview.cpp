/*
 * Checks the base layer of the draw view against small models built for each test, from page
 * views, layers and hints to the saved record, tolerances and the rubber band. The fixture wires a
 * model with two pages, a host widget and a view together by raw pointers, so the order of
 * building and tearing down matters. State tests set a value through the view and read it back.
 * Overlay tests draw on an OverlayCanvas and compare pixels with its pattern; looking at the
 * pixels ends painting on the canvas, so it has to be begun again before the view draws more.
 */
#include "kernel/view/gvbaseview.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvpmasterpagecache.h"
#include "kernel/view/gvpviewhint.h"
#include "overlaycanvas.h"
#include "viewhost.h"
#include "viewtestkit.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// Test data columns and QFETCH need a metatype for each type they carry. markviewkit.h makes the
// same declaration for GVPRect, so including both in one source would define it twice.
Q_DECLARE_METATYPE(Qt::CursorShape)
Q_DECLARE_METATYPE(GVPRect)

// The base view: its page views, layer queries, record, pointers, hints,
// tolerances, rubber band and overlays.
class tst_GVBaseView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds init and cleanup by name and runs them around every test function, and around
    // every row of a test with data, so no view state passes from one row to the next.
    void init();
    void cleanup();
    void showPageOnce();
    void hiddenPageViewsAreReused();
    void hidePageIgnoresStrangers();
    // Qt Test pairs a slot ending in _data with the slot of the same name without it and runs that
    // one once per row. Rename both together, or the test finds no table.
    void pageViewAtPoint_data();
    void pageViewAtPoint();
    void layerQueries();
    void minMoveAndHitTolerance_data();
    void minMoveAndHitTolerance();
    void actualWindowConvertsTolerances();
    void viewRecordMatchesFixture();
    void viewRecordReadsBitZero();
    void pointer_data();
    void pointer();
    void viewHintIsABaseHint();
    void quirks();
    void pageLeavingTheModelHidesItsViews();
    void masterCacheReleasedByItsHints();
    void cachingMode_data();
    void cachingMode();
    void gridSettings();
    void shapesInRectangle();
    void rubberBandDrawnTwiceRestoresPixels();
    void rubberBandJustifies_data();
    void rubberBandJustifies();
    void rubberBandNotMovedEnough();
    void showShownXorTogglesOnce();
    void modelGoesFirst();

private:
    // Members are destroyed last to first, so the view goes before the host and the model even
    // where cleanup has not reset them.
    std::unique_ptr<ViewModel> m_pModel;
    std::unique_ptr<ViewHost> m_pHost;
    std::unique_ptr<CGVDrawView> m_pView;
    // Both pages belong to the model; a test that takes one out with RemovePage has to delete it
    // itself.
    CGVPage* m_pPage = nullptr;
    CGVPage* m_pPage2 = nullptr;
};

namespace {

// Writes "idN" for every simple hint the view broadcasts.
class IdLog : public CGVListener
{
public:
    void Notify(CGVBroadcaster&, const CGVBaseHint& hint) override
    {
        if (hint.IsA(&CGVBaseHint::CreateType))
            ids << int(static_cast<const CGVSimpleHint&>(hint).GetId());
    }
    // Kept in order of arrival with repeats, so one comparison checks both which hints came and
    // how many.
    QList<int> ids;
};

// The base layer's part of the view record; the layers above append theirs.
QByteArray Record(const CGVBaseView& view)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    // The qualified name switches off virtual dispatch. A plain call would also write what the
    // derived view appends, and the bytes would no longer match the fixture.
    view.CGVBaseView::WriteRecords(s);
    return bytes;
}

} // namespace

// The view takes raw pointers to the model and the host, so both must exist first. The 100 x 80
// page gets number 0 and the 50 x 40 page number 1, which the tests that remove pages by number
// count on.
void tst_GVBaseView::init()
{
    m_pModel.reset(new ViewModel);
    m_pPage = m_pModel->addPage(100, 80);
    m_pPage2 = m_pModel->addPage(50, 40);
    m_pHost.reset(new ViewHost(200, 150));
    m_pView.reset(new CGVDrawView(m_pModel->model.get(), m_pHost.get()));
    m_pHost->view = m_pView.get();
}

// Tears down in reverse order, because the view still points to the host and the model. A reset of
// an empty pointer does nothing, so modelGoesFirst may already have dropped some of these.
void tst_GVBaseView::cleanup()
{
    m_pView.reset();
    m_pHost.reset();
    m_pModel.reset();
}

void tst_GVBaseView::showPageOnce()
{
    QCOMPARE(m_pView->ShowPage(nullptr, GVPPoint()), static_cast<CGVPageView*>(nullptr));
    CGVPageView* first = m_pView->ShowPage(m_pPage, GVPPoint(0, 0));
    QVERIFY(first);
    QVERIFY(first->IsVisible());
    // A page already on show is refused with null, and the view on show stays as it is;
    // SetPageTwice(1) lifts that limit.
    QCOMPARE(m_pView->ShowPage(m_pPage, GVPPoint(5, 5)), static_cast<CGVPageView*>(nullptr));
    m_pView->SetPageTwice(1);
    CGVPageView* second = m_pView->ShowPage(m_pPage, GVPPoint(5, 5));
    QVERIFY(second && second != first);
    QCOMPARE(m_pView->GetPageViewCount(), quint16(2));
    // The first in list order answers for the page.
    QCOMPARE(m_pView->GetPageView(m_pPage), first);
    QCOMPARE(m_pView->GetPageViewNum(second), quint32(1));
    QCOMPARE(m_pView->GetPageViewPgNum(0), first);
}

void tst_GVBaseView::hiddenPageViewsAreReused()
{
    m_pView->SetPageViewKeep(1);
    CGVPageView* pv = m_pView->ShowPage(m_pPage, GVPPoint(0, 0));
    m_pView->HidePage(pv);
    QVERIFY(!pv->IsVisible());
    QCOMPARE(m_pView->GetPageViewCount(), quint16(0));
    QCOMPARE(m_pView->GetPageHideNum(pv), quint32(0));
    QCOMPARE(m_pView->GetHiddenPV(m_pPage), quint16(0));
    // For a page without a hidden view the answer is one past the last index, here 1 with a single
    // entry at 0. GetPageHideNum differs: it reports 0xFFFFFFFF for a miss.
    QCOMPARE(m_pView->GetHiddenPV(m_pPage2), quint16(1));
    CGVPageView* again = m_pView->ShowPage(m_pPage, GVPPoint(30, 40));
    // The same object comes back from the hidden list and takes the new offset; no second page
    // view is made for the page.
    QCOMPARE(again, pv);
    QCOMPARE(again->GetOffset(), GVPPoint(30, 40));
    QVERIFY(again->IsVisible());
    QCOMPARE(m_pView->GetPageHideCount(), quint16(0));

    // Without the flag a hidden page view is gone for good.
    m_pView->SetPageViewKeep(0);
    m_pView->HideAllPages();
    QCOMPARE(m_pView->GetPageHideCount(), quint16(0));
    QCOMPARE(m_pView->GetPageViewCount(), quint16(0));
}

// A page view of another view, though it shows the same page, must be left alone, and so must
// null. Lookups of either give 0xFFFFFFFF, not an index.
void tst_GVBaseView::hidePageIgnoresStrangers()
{
    CGVDrawView other(m_pModel->model.get());
    CGVPageView* foreign = other.ShowPage(m_pPage, GVPPoint(0, 0));
    m_pView->ShowPage(m_pPage, GVPPoint(0, 0));
    m_pView->HidePage(foreign);
    m_pView->HidePage(nullptr);
    QCOMPARE(m_pView->GetPageViewCount(), quint16(1));
    QVERIFY(foreign->IsVisible());
    QCOMPARE(m_pView->GetPageViewNum(foreign), quint32(0xFFFFFFFF));
    QCOMPARE(m_pView->GetPageHideNum(nullptr), quint32(0xFFFFFFFF));
}

void tst_GVBaseView::pageViewAtPoint_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("expected");

    // Page 0 (100 x 80) at (0, 0), page 1 (50 x 40) at (201, 0): rectangles
    // (0, 0, 101, 81) and (201, 0, 252, 41).
    QTest::newRow("inside the first") << QPoint(50, 50) << 0;
    QTest::newRow("inside the second") << QPoint(210, 10) << 1;
    // 120 lies 19 right of the first page's edge at 101 and 81 left of the second's at 201.
    QTest::newRow("nearer the first") << QPoint(120, 10) << 0;
    QTest::newRow("nearer the second") << QPoint(190, 10) << 1;
    // 151 is 50 from both edges, and the tie goes to the page view later in the list. At 150 the
    // distances are 49 and 51, so the first wins again.
    QTest::newRow("equally near: the later one") << QPoint(151, 10) << 1;
    QTest::newRow("one nearer than that") << QPoint(150, 10) << 0;
    // The second page is 0 away in x and 259 in y, the first 129 and 219. A straight-line distance
    // would pick the first, about 254 against 259, so this row rules that measure out.
    QTest::newRow("below both, x decides") << QPoint(230, 300) << 1;
}

void tst_GVBaseView::pageViewAtPoint()
{
    QFETCH(QPoint, point);
    QFETCH(int, expected);
    // With no page view on show there is no nearest one either, so the answer is null.
    QCOMPARE(m_pView->GetPageView(GVPPoint(point)), static_cast<CGVPageView*>(nullptr));
    m_pView->ShowPage(m_pPage, GVPPoint(0, 0));
    m_pView->ShowPage(m_pPage2, GVPPoint(201, 0));
    QCOMPARE(m_pView->GetPageView(GVPPoint(point)), m_pView->GetPageViewPvNum(quint16(expected)));
    // GetPageView falls back to the nearest page view, while HitPage answers only for a point
    // inside a page rectangle. Whether the point is inside therefore decides what HitPage should
    // return.
    const bool inside = m_pView->GetPageViewPvNum(quint16(expected))->GetPageRect().IsInside(GVPPoint(point));
    QCOMPARE(m_pView->HitPage(GVPPoint(point)),
             inside ? m_pView->GetPageViewPvNum(quint16(expected)) : static_cast<CGVPageView*>(nullptr));
}

// The view sums up the flags of its page views: 0 when none has the layer set, 1 when all have, 2
// when they differ. Without page views the answer is 0.
void tst_GVBaseView::layerQueries()
{
    QCOMPARE(m_pView->IsLayerVisible("A"), 0);
    CGVPageView* a = m_pView->ShowPage(m_pPage, GVPPoint(0, 0));
    CGVPageView* b = m_pView->ShowPage(m_pPage2, GVPPoint(200, 0));
    QCOMPARE(m_pView->IsLayerVisible("A"), 1);
    QCOMPARE(m_pView->IsLayerLocked("A"), 0);
    b->SetLayerVisible("A", 0);
    QCOMPARE(m_pView->IsLayerVisible("A"), 2);
    // A setter on the view writes to all its page views, which ends the mixed state; a setter on a
    // page view changes that one alone.
    m_pView->SetLayerVisible("A", 0);
    QCOMPARE(m_pView->IsLayerVisible("A"), 0);
    a->SetLayerLocked("B", 1);
    QCOMPARE(m_pView->IsLayerLocked("B"), 2);
    m_pView->SetAllLayersLocked(1);
    QCOMPARE(m_pView->IsLayerLocked("B"), 1);
    m_pView->SetLayerPrintable("B", 0);
    QCOMPARE(m_pView->IsLayerPrintable("B"), 0);
    QCOMPARE(m_pView->IsLayerPrintable("A"), 1);
    // A name that names no layer answers 0 everywhere.
    QCOMPARE(m_pView->IsLayerVisible("nothing"), 0);
}

void tst_GVBaseView::minMoveAndHitTolerance_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("-3 logical units") << -3 << 3;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("already logical") << 12 << 12;
    // 32767 is the largest value a qint16 holds, so -32767 is the lowest input whose magnitude
    // still fits.
    QTest::newRow("most negative") << -32767 << 32767;
}

void tst_GVBaseView::minMoveAndHitTolerance()
{
    QFETCH(int, value);
    QFETCH(int, expected);
    QCOMPARE(int(CGVBaseView::ImpGetMinMovLogic(qint16(value))), expected);
    QCOMPARE(int(CGVBaseView::ImpGetHitTolLogic(qint16(value))), expected);
}

// Tolerances are answered in logical units and follow the painter the view was last given. Setting
// no painter keeps the values; setting one converts them again through its mapping.
void tst_GVBaseView::actualWindowConvertsTolerances()
{
    QCOMPARE(m_pView->GetHitTolLogic(), qint16(20));
    QCOMPARE(m_pView->GetMinMoveLogic(), qint16(10));
    m_pView->SetActualWin(nullptr);
    QCOMPARE(m_pView->GetHitTolLogic(), qint16(20));
    GVBasePainter painter;
    m_pView->SetActualWin(&painter);
    QCOMPARE(m_pView->GetActualPainter(), &painter);
    // The device painter maps one pixel to one unit.
    QCOMPARE(m_pView->GetHitTolLogic(), qint16(8));
    QCOMPARE(m_pView->GetMinMoveLogic(), qint16(3));
}

void tst_GVBaseView::viewRecordMatchesFixture()
{
    QFile fixture(QStringLiteral(GV_TEST_DATA_DIR "/fixtures/viewrecord.hex"));
    // The fixture is hex text, so the line end is trimmed and the digits are decoded before the
    // bytes are compared.
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QByteArray expected = QByteArray::fromHex(fixture.readAll().trimmed());

    m_pView->SetPageVisible(1);
    m_pView->SetBordVisible(0);
    m_pView->SetGridVisible(1);
    m_pView->SetGridFront(0);
    m_pView->SetHlplVisible(1);
    m_pView->SetHlplFront(0);
    m_pView->SetGlueVisible(1);
    // SetGridSize also resets the grid widths to whole numbers, so it has to come before
    // SetGridWidth. The other way round, 25/2 would be overwritten by 30/1.
    m_pView->SetGridSize(GVPSize(30, 30));
    // A height of 0 takes over the width, so the record holds 5 5 for this size.
    m_pView->SetGridFine(GVPSize(5, 0));
    m_pView->SetGridWidth(YPLFraction(30, 1), YPLFraction(25, 2));
    m_pView->SetGridReserved(GVPSize(7, 9));
    // Not part of the record.
    m_pView->SetPageBorderVisible(0);
    const QByteArray written = Record(*m_pView);
    // Compared as hex so that a failure prints readable digits.
    QCOMPARE(written.toHex(), expected.toHex());

    // Decoded independently.
    QTemporaryDir dir;
    QFile out(dir.filePath("record.bin"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(written);
    // Closing flushes the buffered bytes; the reader process opens the file by name and could
    // otherwise find it short.
    out.close();
    QProcess reader;
    // The script parses the record without any of the view's code, so a mistake made alike in
    // writing and reading still shows up. The test needs Python at this path.
    reader.start("/usr/bin/python3", { QStringLiteral(GV_TEST_DATA_DIR "/fixtures/viewrecord.py"), "read", out.fileName() });
    QVERIFY(reader.waitForFinished(10000));
    QCOMPARE(reader.exitCode(), 0);
    const QStringList lines = QString::fromLatin1(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines, QStringList({ "version 0", "page 1", "border 0", "grid 1", "gridFront 0", "guides 1",
                                  "guidesFront 0", "glue 1", "gridSize 30 30", "fineSize 5 5", "widthX 30 1",
                                  "widthY 25 2", "reserved 7 9" }));

    // Read into a fresh view and written again: byte for byte.
    CGVDrawView other(m_pModel->model.get());
    QDataStream in(expected);
    QVERIFY(other.ReadRecord(in));
    // Comparing the record written again covers every stored field, including those not checked
    // one by one below.
    QCOMPARE(Record(other).toHex(), expected.toHex());
    QCOMPARE(other.IsBordVisible(), 0);
    QCOMPARE(other.IsGlueVisible(), 1);
    QCOMPARE(other.GetGridFine(), GVPSize(5, 5));
    QVERIFY(other.GetGridWidthY() == YPLFraction(25, 2));
    QCOMPARE(other.GetGridReserved(), GVPSize(7, 9));
    // The first view had this switched off, yet the fresh view keeps its default of 1, which shows
    // that the record does not carry the flag.
    QCOMPARE(other.IsPageBorderVisible(), 1);
}

void tst_GVBaseView::viewRecordReadsBitZero()
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    // The first number is the version, then come seven flags of which bit 0 alone counts. So 2
    // reads as off for the border, while -1 and 3 read as on for the grid front and the guides.
    s << qint32(5) << qint32(1) << qint32(2) << qint32(1) << qint32(-1) << qint32(3) << qint32(0) << qint32(1);
    // The ten numbers fill five pairs in record order: grid size 1 2, fine size 3 4, width x 5 6,
    // width y 7 8 and reserved 9 10.
    for (int i = 0; i < 10; ++i)
        s << qint32(i + 1);
    CGVDrawView view(m_pModel->model.get());
    QDataStream in(bytes);
    QVERIFY(view.ReadRecord(in));
    QCOMPARE(view.IsPageVisible(), 1);
    QCOMPARE(view.IsBordVisible(), 0);
    QCOMPARE(view.IsGridVisible(), 1);
    QCOMPARE(view.IsGridFront(), 1);
    QCOMPARE(view.IsHlplVisible(), 1);
    QCOMPARE(view.IsHlplFront(), 0);
    QCOMPARE(view.IsGlueVisible(), 1);
    QCOMPARE(view.GetGridSize(), GVPSize(1, 2));
    QCOMPARE(view.GetGridReserved(), GVPSize(9, 10));
}

void tst_GVBaseView::pointer_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Qt::CursorShape>("shape");
    for (int k : { 5, 28, 29, 38, 39, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 64 })
        QTest::addRow("%d cross", k) << k << Qt::CrossCursor;
    QTest::newRow("8 vertical resize") << 8 << Qt::SizeVerCursor;
    QTest::newRow("10 horizontal resize") << 10 << Qt::SizeHorCursor;
    QTest::newRow("25 horizontal resize") << 25 << Qt::SizeHorCursor;
    QTest::newRow("12 diagonal /") << 12 << Qt::SizeBDiagCursor;
    QTest::newRow("13 diagonal /") << 13 << Qt::SizeBDiagCursor;
    QTest::newRow("14 diagonal \\") << 14 << Qt::SizeFDiagCursor;
    for (int k : { 27, 32, 33, 35, 36, 37 })
        QTest::addRow("%d hand", k) << k << Qt::PointingHandCursor;
    QTest::newRow("86 text") << 86 << Qt::IBeamCursor;
    // Most of these sit right beside a mapped kind, such as 52 before 53, 63 between 62 and 64,
    // and 85 and 87 around 86, so a range that is one too wide fails here. 65535 is the largest
    // kind a quint16 can hold.
    for (int k : { 0, 6, 52, 63, 65, 85, 87, 65535 })
        QTest::addRow("%d arrow", k) << k << Qt::ArrowCursor;
}

void tst_GVBaseView::pointer()
{
    QFETCH(int, kind);
    QFETCH(Qt::CursorShape, shape);
    // A widget starts with the arrow, so without another cursor first the arrow rows would pass
    // even if SetPointer did nothing.
    m_pHost->setCursor(Qt::WaitCursor);
    m_pView->SetPointer(quint16(kind));
    QCOMPARE(m_pHost->cursor().shape(), shape);
    // Without a host nothing happens.
    CGVDrawView hostless(m_pModel->model.get());
    // Nothing is compared here; the call passes by returning.
    hostless.SetPointer(quint16(kind));
}

void tst_GVBaseView::viewHintIsABaseHint()
{
    GVPViewHint hint(1);
    QVERIFY(hint.IsA(&GVPViewHint::CreateType));
    QVERIFY(hint.IsA(&CGVBaseHint::CreateType));
    // The view hint derives from the base hint directly, so a listener that looks for CGVHint
    // passes it over.
    QVERIFY(!hint.IsA(&CGVHint::CreateType));

    IdLog log;
    log.StartListening(*m_pView);
    m_pView->ShowPage(m_pPage, GVPPoint(0, 0));
    m_pView->ShowPage(m_pPage2, GVPPoint(200, 0));
    m_pView->VisAreaChanged(static_cast<const GVBasePainter*>(nullptr));
    // One hint with id 1 arrives for each of the two page views.
    QCOMPARE(log.ids, QList<int>({ 1, 1 }));
}

void tst_GVBaseView::quirks()
{
    m_pHost->show();
    // The first paints of a new window arrive late. They have to be over before the counter is set
    // to 0, or they would be counted as the repaint under test.
    QVERIFY(QTest::qWaitForWindowExposed(m_pHost.get()));
    QCoreApplication::processEvents();
    m_pHost->paints = 0;
    // Any rectangle repaints the whole widget.
    m_pView->InvalidateOneWin(GVPRect(1, 1, 2, 2));
    // The repaint is expected through the event loop, so the check keeps processing events until
    // the count is 1 or time runs out.
    QTRY_COMPARE(m_pHost->paints, 1);
    QCOMPARE(m_pView->KeyInput(nullptr, m_pHost.get()), false);
    QCOMPARE(m_pView->RedrawOne(3), 1);
    QCOMPARE(m_pView->RedrawUntilInput(3), 1);
    QCOMPARE(m_pView->IsRedrawReady(), 1);
    QVERIFY(m_pView->CalcBackgroundColor(GVPRect(), nullptr, m_pPage) == GVPColor(0xFF8000));
    const QByteArray before = Record(*m_pView);
    m_pView->MakeVisible(GVPRect(1000, 1000, 2000, 2000));
    // MakeVisible with a rectangle far outside the widget leaves all recorded settings as they
    // were.
    QCOMPARE(Record(*m_pView), before);
}

void tst_GVBaseView::pageLeavingTheModelHidesItsViews()
{
    // Lets the second page have two page views, so the test shows that removing a page hides all
    // of its views and not just the first.
    m_pView->SetPageTwice(1);
    m_pView->ShowPage(m_pPage2, GVPPoint(0, 0));
    m_pView->ShowPage(m_pPage2, GVPPoint(100, 0));
    m_pView->ShowPage(m_pPage, GVPPoint(200, 0));
    m_pView->StartListening(*m_pModel->model);
    CGVPage* removed = m_pModel->model->RemovePage(1);
    QCOMPARE(removed, m_pPage2);
    QCOMPARE(m_pView->GetPageViewCount(), quint16(1));
    QCOMPARE(m_pView->GetPageViewPvNum(0)->GetPage(), m_pPage);
    // RemovePage hands the page over to the caller. It is deleted only after the checks, when no
    // page view shows it any more.
    delete removed;

    // The same by a model change the view is told about.
    m_pView->EndListening(*m_pModel->model, 1);
    CGVPage* gone = m_pModel->model->RemovePage(0);
    QCOMPARE(m_pView->GetPageViewCount(), quint16(1));
    m_pView->ModelHasChanged();
    QCOMPARE(m_pView->GetPageViewCount(), quint16(0));
    delete gone;
}

void tst_GVBaseView::masterCacheReleasedByItsHints()
{
    CGVPage* master = m_pModel->addPage(100, 80, 0xFFFFFF, true);
    // Each call installs a new cache tied to the master page by its number, because the checks
    // below use the previous one up.
    auto cache = [&] {
        auto* c = new GVPMasterPageCache;
        c->nMasterPageNum = master->GetPageNum();
        m_pView->SetMasterPageCache(c);
    };
    CGVHint hint(7);
    hint.m_pPage = m_pPage;
    cache();
    m_pView->Notify(*m_pModel->model, hint);
    // Hint 7 for an ordinary page leaves the cache alone and drops it only when it names the
    // cached master page. Hint 5 drops it even for an ordinary page.
    QVERIFY(m_pView->GetMasterPageCache());
    hint.m_pPage = master;
    m_pView->Notify(*m_pModel->model, hint);
    QVERIFY(!m_pView->GetMasterPageCache());
    cache();
    CGVHint changed(5);
    changed.m_pPage = m_pPage;
    m_pView->Notify(*m_pModel->model, changed);
    QVERIFY(!m_pView->GetMasterPageCache());
}

void tst_GVBaseView::cachingMode_data()
{
    QTest::addColumn<int>("on");
    QTest::addColumn<quint64>("mode");
    QTest::addColumn<quint64>("stored");
    // Switching on stores 0 and 0xFFFFFFFF as mode 1 and keeps other values such as 2; switching
    // off stores 0 whatever mode is passed.
    QTest::newRow("on with 0") << 1 << quint64(0) << quint64(1);
    QTest::newRow("on with 0xFFFFFFFF") << 1 << quint64(0xFFFFFFFF) << quint64(1);
    QTest::newRow("on with 2") << 1 << quint64(2) << quint64(2);
    QTest::newRow("off") << 0 << quint64(2) << quint64(0);
}

void tst_GVBaseView::cachingMode()
{
    QFETCH(int, on);
    QFETCH(quint64, mode);
    QFETCH(quint64, stored);
    QCOMPARE(m_pView->GetMasterPagePaintCacheMode(), quint64(0xFFFFFFFF));
    // Installed beforehand so that the last check can tell a cache that was kept from one that was
    // dropped. A fresh start shows as a null pointer.
    m_pView->SetMasterPageCache(new GVPMasterPageCache);
    m_pView->SetMasterPagePaintCaching(on, mode);
    QCOMPARE(m_pView->IsMasterPagePaintCaching(), on);
    QCOMPARE(m_pView->GetMasterPagePaintCacheMode(), stored);
    // Switching on starts a fresh cache; switching off keeps it.
    QCOMPARE(m_pView->GetMasterPageCache() != nullptr, !on);
}

// Both views share a model and differ in having a host: the one without starts with a grid of 0 x
// 0 and guides in front, the hosted one with 30 x 30 and guides behind.
void tst_GVBaseView::gridSettings()
{
    CGVDrawView plain(m_pModel->model.get());
    QCOMPARE(plain.GetGridSize(), GVPSize(0, 0));
    QVERIFY(plain.GetGridWidthX() == YPLFraction(0, 1));
    QCOMPARE(plain.IsHlplFront(), 1);
    QCOMPARE(m_pView->GetGridSize(), GVPSize(30, 30));
    QVERIFY(m_pView->GetGridWidthX() == YPLFraction(30, 1));
    QCOMPARE(m_pView->IsHlplFront(), 0);
    QCOMPARE(m_pView->IsGridFront(), 0);
    m_pView->SetGridSize(GVPSize(12, 7));
    // The size sets the widths as well, each as a fraction over 1.
    QVERIFY(m_pView->GetGridWidthY() == YPLFraction(7, 1));
    m_pView->SetGridFine(GVPSize(4, 0));
    QCOMPARE(m_pView->GetGridFine(), GVPSize(4, 4));
}

void tst_GVBaseView::shapesInRectangle()
{
    FillShape* a = ViewModel::fill(m_pPage, GVPRect(0, 0, 10, 10), 0xFF0000);
    FillShape* b = ViewModel::fill(m_pPage, GVPRect(50, 50, 60, 60), 0xFF0000);
    FillShape* c = ViewModel::fill(m_pPage2, GVPRect(0, 0, 10, 10), 0xFF0000);
    m_pView->ShowPage(m_pPage, GVPPoint(0, 0));
    m_pView->ShowPage(m_pPage2, GVPPoint(200, 0));
    QList<CGVDrawShape*> all;
    m_pView->GetShapesIn(all, GVPRect());
    // A default rectangle is empty and means no limit, so all shapes come back, ordered by page
    // view and then by their order on the page.
    QCOMPARE(all, QList<CGVDrawShape*>({ a, b, c }));
    QList<CGVDrawShape*> some;
    // The rectangle is in view coordinates with left and right swapped, and stands for x 45 to 205
    // and y 5 to 55. Shape b at 50 to 60 and shape c, moved to x 200 to 210 by its page's offset,
    // only overlap it in part, which is enough. Shape a ends at x 10.
    m_pView->GetShapesIn(some, GVPRect(205, 5, 45, 55));
    QCOMPARE(some, QList<CGVDrawShape*>({ b, c }));
}

void tst_GVBaseView::rubberBandDrawnTwiceRestoresPixels()
{
    OverlayCanvas canvas(64, 48);
    // A minimum move of 0 shows the band at once, before any movement.
    m_pView->BegEncirclement(GVPPoint(5, 5), &canvas.painter, 0);
    QVERIFY(m_pView->IsAction());
    QVERIFY(m_pView->GetDragStat().IsShown());
    m_pView->MovEncirclement(GVPPoint(40, 30));
    GVPRect r;
    m_pView->TakeActionRect(r);
    QCOMPARE(r, GVPRect(5, 5, 40, 30));
    const QVector<QPoint> shown = canvas.changed();
    QVERIFY(!shown.isEmpty());
    QVERIFY(!shown.contains(QPoint(20, 20)));
    // Only the frame may change: every changed pixel lies on one of the four edges, and the inside
    // stays as it was.
    for (const QPoint& p : shown)
        QVERIFY(p.x() == 5 || p.x() == 40 || p.y() == 5 || p.y() == 30);
    // changed() ended painting on the image. The view takes the band away by drawing it a second
    // time, so the context has to be active again first.
    canvas.dc.begin(&canvas.image);
    m_pView->BrkAction();
    QVERIFY(!m_pView->IsAction());
    QCOMPARE(canvas.changed(), QVector<QPoint>());
}

void tst_GVBaseView::rubberBandJustifies_data()
{
    QTest::addColumn<int>("noJustify");
    QTest::addColumn<GVPRect>("expected");
    QTest::newRow("justified") << 0 << GVPRect(10, 8, 40, 30);
    QTest::newRow("as dragged") << 1 << GVPRect(40, 30, 10, 8);
}

void tst_GVBaseView::rubberBandJustifies()
{
    QFETCH(int, noJustify);
    QFETCH(GVPRect, expected);
    OverlayCanvas canvas(64, 48);
    // Dragging from lower right to upper left gives a rectangle with its sides swapped. The moves
    // of 30 and 22 are well over the minimum of 3, so the band counts as dragged.
    m_pView->BegEncirclement(GVPPoint(40, 30), &canvas.painter, -3);
    m_pView->MovEncirclement(GVPPoint(10, 8));
    QCOMPARE(m_pView->EndEncirclement(noJustify), expected);
    QCOMPARE(canvas.changed(), QVector<QPoint>());
}

void tst_GVBaseView::rubberBandNotMovedEnough()
{
    OverlayCanvas canvas(64, 48);
    m_pView->BegEncirclement(GVPPoint(20, 20), &canvas.painter, -3);
    // Moves of 2 and 1 stay under the minimum of 3 pixels, so the band never appears, the action
    // ends with an empty rectangle and no pixel is touched.
    m_pView->MovAction(GVPPoint(22, 21));
    QVERIFY(!m_pView->GetDragStat().IsShown());
    const GVPRect r = m_pView->EndEncirclement(0);
    QCOMPARE(r.right, GVP_RECT_EMPTY);
    QVERIFY(!m_pView->IsAction());
    QCOMPARE(canvas.changed(), QVector<QPoint>());
}

void tst_GVBaseView::showShownXorTogglesOnce()
{
    OverlayCanvas canvas(64, 48);
    // The band is drawn through the view's own window painter here, not through the painter of the
    // canvas, so that painter needs the canvas as its target.
    m_pView->GetWinPainter()->SetDC(&canvas.dc);
    m_pView->BegEncirclement(GVPPoint(5, 5), m_pView->GetWinPainter(), 0);
    m_pView->MovEncirclement(GVPPoint(30, 20));
    QCOMPARE(m_pView->IsShownXorVisible(), 0);
    m_pView->ShowShownXor(1);
    QCOMPARE(m_pView->IsShownXorVisible(), 1);
    // The band was drawn; toggling took it away.
    canvas.done();
    QCOMPARE(canvas.changed(), QVector<QPoint>());
    canvas.dc.begin(&canvas.image);
    // Asking for the same state again draws nothing. A second toggle would have brought the band
    // back.
    m_pView->ShowShownXor(1);
    QCOMPARE(canvas.changed(), QVector<QPoint>());
    canvas.dc.begin(&canvas.image);
    m_pView->ShowShownXor(0);
    QVERIFY(!canvas.changed().isEmpty());
    // The canvas dies with this function while the view lives on until cleanup, so the painter
    // must let go of the context.
    m_pView->GetWinPainter()->SetDC(nullptr);
}

void tst_GVBaseView::modelGoesFirst()
{
    m_pView->ShowPage(m_pPage, GVPPoint(0, 0));
    CGVPageView* pv = m_pView->ShowPage(m_pPage2, GVPPoint(200, 0));
    m_pHost->shot();
    // Painting leaves the page view painted last in the model, a link between the two that the
    // model's end has to survive.
    QCOMPARE(m_pModel->model->GetPaintingPageView(), pv);
    // Takes both pages along, so m_pPage and m_pPage2 must not be used after this.
    m_pModel.reset();
    // The view listens to its model: page views of pages the dying model
    // removes are hidden, any left show no page.
    for (quint16 i = 0; i < m_pView->GetPageViewCount(); ++i) {
        pv = m_pView->GetPageViewPvNum(i);
        QCOMPARE(pv->GetPage(), static_cast<CGVPage*>(nullptr));
        // A page view without a page reports an empty rectangle, which keeps painting and hit
        // tests away from the deleted page.
        QCOMPARE(pv->GetPageRect().right, GVP_RECT_EMPTY);
    }
    // Painting and going away touch nothing of the model.
    m_pHost->shot();
    m_pView.reset();
}

// Creates the application object that the host widgets need, then runs the slots. The moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(tst_GVBaseView)
#include "tst_gvbaseview.moc"
