/*
 * Builds a one-page designer view for each case and checks it by its settings, its computed
 * positions or the pixels it paints. Settings that depend on the host's pen or the page's
 * background are changed first and then taken over by a SetActualWin call with a painter. Painting
 * tests draw into a QImage and probe single pixels or compare the whole image with a plainly drawn
 * reference. The form and the border contrast colour live outside the view, so they carry over
 * from one test to the next unless set again.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdesignerhost.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphelpline.h"
#include "tests/kernel/view/designerhostdouble.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <memory>

// The designer's view settings and the parts of its page painting that the
// page editor's pixel tests do not reach: defaults, tolerances from the
// overlay pen, the contrast colour, the position mapping, the background
// grid's positions and its limit, selected help lines and print drawing.
class tst_DesignerPageView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaults();
    void tolerancesFollowOverlayPen_data();
    void tolerancesFollowOverlayPen();
    void nullPainterChangesNothing();
    void contrastColour_data();
    void contrastColour();
    void contrastWithoutPageView();
    void mapping();
    void gridPositions_data();
    void gridPositions();
    void hugePageGrid();
    void selectedHelpLine();
    void printDraw_data();
    void printDraw();
    void boardArea_data();
    void boardArea();
    void boardAsDrawnWhole_data();
    void boardAsDrawnWhole();
};

namespace {

// A designer model with one page and a view already showing it at the origin. The design mode is
// set before the page is allocated, and the page gets its size and colour before the view shows
// it.
struct Page
{
    explicit Page(int w = 250, int h = 250, QWidget* widget = nullptr)
    {
        model.SetDesignMode(1);
        page = model.AllocPage(0);
        page->SetSize(GVPSize(w, h));
        page->SetBackColor(GVPColor(0xFFFFFF));
        model.InsertPage(page);
        view = std::make_unique<CGVDrawView>(&model, widget);
        view->ShowPage(page, GVPPoint(0, 0));
    }
    CGVPageView* pageView() const { return view->GetPageViewPvNum(0); }
    // The view is built on a pointer to the model. Members are destroyed in reverse order, so
    // declaring the model first keeps it alive until the view is gone.
    CGVDataModel model;
    CGVPage* page = nullptr;
    std::unique_ptr<CGVDrawView> view;
};

// Opaque pixels of every colour: whatever the board leaves unpainted shows.
QImage Noise(int w, int h, quint32 seed)
{
    QImage image(w, h, QImage::Format_RGB32);
    // The generator repeats its sequence for the same seed, so two images made with one seed start
    // out equal. A pixel that only one of two drawings paints then shows up as a difference, while
    // pixels neither paints still match.
    QRandomGenerator random(seed);
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = 0xFF000000u | (random.generate() & 0xFFFFFFu);
    }
    return image;
}

// The board as the designer drew it whole, each part over the one before:
// the shadow's two strips, the white board in its frame, the sheet in its
// frame, crisp, and the snapshot laid on the sheet.
void BoardDrawnWhole(QPainter& dc, int w, int h, int margin, const QColor& sheet, const QImage* snapshot)
{
    // The hints are set outright so that the result does not depend on the painter passed in; save
    // and restore hand it back unchanged.
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setRenderHint(QPainter::TextAntialiasing, true);
    dc.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const int m = margin;
    dc.setPen(Qt::NoPen);
    dc.setBrush(QColor(128, 128, 128));
    // With w 300, h 200 and margin 50 this strip covers x 348 to 361 and y -38 to 261. It starts
    // under the board's right edge, so the board drawn later hides the overlap and leaves no gap.
    dc.drawRect(QRect(QPoint(w + m - 2, 12 - m), QPoint(w + m + 11, h + m + 11)));
    dc.drawRect(QRect(QPoint(12 - m, h + m - 2), QPoint(w + m + 11, h + m + 11)));
    dc.setPen(QPen(QColor(79, 79, 79), 1));
    dc.setBrush(Qt::white);
    // The rectangle is w + 2m wide, and a one-pixel pen draws its right and bottom lines one
    // further, at w + m and h + m. For 300 x 200 with margin 50 the frame therefore runs from -50
    // to 350 and from -50 to 250.
    dc.drawRect(QRect(QPoint(-m, -m), QPoint(w + m - 1, h + m - 1)));
    dc.setPen(QPen(QColor(121, 121, 121), 1));
    dc.setBrush(sheet);
    dc.drawRect(QRect(0, 0, w, h));
    // The sheet's frame reaches column w and row h, so the snapshot needs the two extra pixels
    // each way to cover the frame as well as the sheet.
    if (snapshot)
        dc.drawImage(QPoint(0, 0), *snapshot, QRect(0, 0, w + 2, h + 2));
    dc.restore();
}

} // namespace

void tst_DesignerPageView::initTestCase()
{
    // Qt Test runs this before the other tests, so the views they build are designer views except
    // where a test switches the form for a moment.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
}

void tst_DesignerPageView::defaults()
{
    Page p;
    QCOMPARE(p.view->GetDisplayFlags(), quint16(0x01AC));
    QCOMPARE(p.view->GetHitTolPix(), quint16(12));
    QCOMPARE(p.view->GetMinMovPix(), quint16(3));
    QCOMPARE(p.view->GetHitTolLogic(), qint16(12));
    QCOMPARE(p.view->GetMinMoveLogic(), qint16(5));
    QCOMPARE(quint32(p.view->GetGridColor()), 0u);
    // The runtime keeps its own.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        // The form must be switched before this page is built, since the view takes its defaults
        // from it. The block ends the view's life before the form is switched back.
        Page runtime;
        QCOMPARE(runtime.view->GetHitTolPix(), quint16(8));
        QCOMPARE(runtime.view->GetHitTolLogic(), qint16(20));
        QVERIFY(runtime.view->IsBordVisible());
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

void tst_DesignerPageView::tolerancesFollowOverlayPen_data()
{
    QTest::addColumn<int>("pen");
    QTest::addColumn<int>("hit");
    QTest::addColumn<int>("move");
    // The hit tolerance is six times the pen width and the smallest move three times: pen 4 gives
    // 24 and 12.
    QTest::newRow("smallest") << 2 << 12 << 6;
    QTest::newRow("4") << 4 << 24 << 12;
    QTest::newRow("largest") << 6 << 36 << 18;
}

void tst_DesignerPageView::tolerancesFollowOverlayPen()
{
    QFETCH(int, pen);
    QFETCH(int, hit);
    QFETCH(int, move);
    // The host is not passed to the page or the view, so it has to exist before SetActualWin picks
    // up the pen width.
    DesignerHostDouble host;
    host.feedbackPenWidth = pen;
    Page p;
    p.view->SetHitTolPix(40); // the pixel values play no part
    p.view->SetActualWin(p.view->GetWinPainter());
    QCOMPARE(p.view->GetHitTolLogic(), qint16(hit));
    QCOMPARE(p.view->GetMinMoveLogic(), qint16(move));
}

void tst_DesignerPageView::nullPainterChangesNothing()
{
    DesignerHostDouble host;
    host.feedbackPenWidth = 5;
    Page p;
    p.page->SetBackColor(GVPColor(0x000000));
    p.view->SetActualWin(p.view->GetWinPainter());
    QCOMPARE(gvBorderContrastColor(), QColor(255, 255, 0));
    // Both inputs change to values that would show if they were taken over: pen 2 would give a
    // tolerance of 12 and white a contrast of (0, 79, 255). After the null painter the tolerance
    // is still 5 * 6 = 30 and the colour still the yellow for black.
    host.feedbackPenWidth = 2;
    p.page->SetBackColor(GVPColor(0xFFFFFF));
    p.view->SetActualWin(nullptr);
    QVERIFY(!p.view->GetActualPainter());
    QCOMPARE(p.view->GetHitTolLogic(), qint16(30));
    QCOMPARE(gvBorderContrastColor(), QColor(255, 255, 0));
}

void tst_DesignerPageView::contrastColour_data()
{
    QTest::addColumn<quint32>("background");
    QTest::addColumn<QColor>("contrast");
    // Red is inverted and blue is kept. Green is inverted up to 122 and becomes 79 from 123 on,
    // because the inverse of a middle value would lie too close to it: 122 gives 133, while 123
    // would give 132. For 0x6496C8, which is (100, 150, 200), that makes (155, 79, 200).
    QTest::newRow("white") << 0xFFFFFFu << QColor(0, 79, 255);
    QTest::newRow("black") << 0x000000u << QColor(255, 255, 0);
    QTest::newRow("green 150: 79") << 0x6496C8u << QColor(155, 79, 200);
    QTest::newRow("green 100: inverted") << 0x6464C8u << QColor(155, 155, 200);
    QTest::newRow("green 122: inverted") << 0x007A00u << QColor(255, 133, 0);
    QTest::newRow("green 123: 79") << 0x007B00u << QColor(255, 79, 0);
}

void tst_DesignerPageView::contrastColour()
{
    QFETCH(quint32, background);
    QFETCH(QColor, contrast);
    Page p;
    p.page->SetBackColor(GVPColor(background));
    p.view->SetActualWin(p.view->GetWinPainter());
    QCOMPARE(gvBorderContrastColor(), contrast);
}

void tst_DesignerPageView::contrastWithoutPageView()
{
    Page p;
    p.page->SetBackColor(GVPColor(0x000000));
    p.view->SetActualWin(p.view->GetWinPainter());
    QCOMPARE(gvBorderContrastColor(), QColor(255, 255, 0));
    // No page shown: the colour stays as it was, and nothing breaks.
    p.view->HideAllPages();
    // Confirms that the next SetActualWin really runs without a page view to take a background
    // from.
    QCOMPARE(p.view->GetPageViewCount(), quint16(0));
    p.view->SetActualWin(p.view->GetWinPainter());
    QCOMPARE(gvBorderContrastColor(), QColor(255, 255, 0));
}

void tst_DesignerPageView::mapping()
{
    DesignerHostDouble host;
    host.zoom = 2;
    host.origin = GVPPoint(10, 20);
    {
        // Without a widget the points stay.
        Page p;
        GVPPoint a(30, 40), b(50, 60);
        p.view->GVLPtoDP2(a, b);
        QCOMPARE(a, GVPPoint(30, 40));
        YPLXPolygon poly(2);
        poly[0] = GVPPoint(30, 40);
        poly[1] = GVPPoint(50, 60);
        p.view->GVLPtoDP(poly);
        QCOMPARE(poly[1], GVPPoint(50, 60));
    }
    // Declared before the page so that it outlives the view that points to it.
    QWidget editor;
    Page p(250, 250, &editor);
    GVPPoint a(30, 40), b(50, 60);
    p.view->GVLPtoDP2(a, b);
    // The origin is subtracted first and the zoom applied after: (30 - 10) * 2 = 40 and (40 - 20)
    // * 2 = 40.
    QCOMPARE(a, GVPPoint(40, 40));
    QCOMPARE(b, GVPPoint(80, 80));
    YPLXPolygon poly(2);
    poly[0] = GVPPoint(30, 40);
    poly[1] = GVPPoint(50, 60);
    poly.SetFlags(1, XPOLY_CONTROL);
    p.view->GVLPtoDP(poly);
    QCOMPARE(poly[0], GVPPoint(40, 40));
    QCOMPARE(poly[1], GVPPoint(80, 80));
    // Mapping changes the coordinates only; a control point that lost its flag would turn into an
    // ordinary corner.
    QCOMPARE(poly.GetFlags(1), XPOLY_CONTROL);
    QCOMPARE(host.lastEditor, &editor);
}

void tst_DesignerPageView::gridPositions_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("end");
    QTest::addColumn<QVector<int>>("major");
    QTest::addColumn<QVector<int>>("minor");
    // Lines lie four steps apart and alternate, starting with a major one at 0. With step 10 that
    // gives major lines every 80 and minor lines halfway between; the minor line due at 200 is the
    // end itself and drops out.
    QTest::newRow("grid 10 up to 200") << 10 << 200 << QVector<int>{ 0, 80, 160 } << QVector<int>{ 40, 120 };
    QTest::newRow("the end is left out") << 10 << 160 << QVector<int>{ 0, 80 } << QVector<int>{ 40, 120 };
    QTest::newRow("nothing left of 0") << 10 << -200 << QVector<int>{} << QVector<int>{};
    QTest::newRow("grid 16") << 16 << 300 << QVector<int>{ 0, 128, 256 } << QVector<int>{ 64, 192 };
    // A step of 0 would never advance towards the end, so it has to give empty lists.
    QTest::newRow("no step") << 0 << 300 << QVector<int>{} << QVector<int>{};
}

void tst_DesignerPageView::gridPositions()
{
    QFETCH(int, step);
    QFETCH(int, end);
    QFETCH(QVector<int>, major);
    QFETCH(QVector<int>, minor);
    // The lists start with a stray entry to show that the call replaces their contents instead of
    // appending.
    QVector<int> gotMajor{ 99 }, gotMinor{ 99 };
    CGVPageView::BackgroundGridPositions(step, end, gotMajor, gotMinor);
    QCOMPARE(gotMajor, major);
    QCOMPARE(gotMinor, minor);
}

void tst_DesignerPageView::hugePageGrid()
{
    // 10,000 grid steps wide: the lists stop at 1000 and the rest is dropped.
    QVector<int> major, minor;
    CGVPageView::BackgroundGridPositions(2, 20000, major, minor);
    QCOMPARE(major.size(), CGVPageView::kMaxGridLines);
    QCOMPARE(minor.size(), CGVPageView::kMaxGridLines);
    QCOMPARE(major.last(), 999 * 16);
    // And the page paints.
    Page p(20000, 20000);
    p.view->SetGridFine(GVPSize(2, 2));
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc(&image);
    dc.scale(0.02, 0.02);
    p.pageView()->DrawBackgroundGrid(&dc, GVPRect(0, 0, 20000, 20000), GVPColor(0));
    dc.end();
    // Lines every 8 units at 0.02 cover the first 16000 units thickly, then stop.
    QVERIFY(image.pixelColor(100, 150) != QColor(Qt::white));
    // Pixel 360 stands for unit 18000 on both axes. The last minor line, at 15992, falls near
    // pixel 320, so neither vertical nor horizontal lines may reach this point.
    QCOMPARE(image.pixelColor(360, 360), QColor(Qt::white));
}

void tst_DesignerPageView::selectedHelpLine()
{
    Page p;
    CGVPageView* pv = p.pageView();
    QCOMPARE(pv->GetFirstSelectedHelpLine(), -1);
    QVERIFY(!pv->HasSelectedHelpLine());
    pv->InsertHelpLine(GVPHelpLine(GVPPoint(10, 0), GVPHELPLINE_VERTICAL));
    pv->InsertHelpLine(GVPHelpLine(GVPPoint(0, 20), GVPHELPLINE_HORIZONTAL));
    pv->InsertHelpLine(GVPHelpLine(GVPPoint(30, 0), GVPHELPLINE_VERTICAL));
    QCOMPARE(pv->GetFirstSelectedHelpLine(), -1);
    // The later line is selected first: the answer has to follow the order of the list, giving 1,
    // and not the order of selection.
    pv->GetHelpLines()[2].SetSelected(1);
    pv->GetHelpLines()[1].SetSelected(1);
    QCOMPARE(pv->GetFirstSelectedHelpLine(), 1);
    QVERIFY(pv->HasSelectedHelpLine());
}

void tst_DesignerPageView::printDraw_data()
{
    QTest::addColumn<bool>("withImage");
    QTest::newRow("stretched picture") << true;
    QTest::newRow("no picture") << false;
}

void tst_DesignerPageView::printDraw()
{
    QFETCH(bool, withImage);
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    // The picture is named by a relative path, so the current directory must be the temporary one
    // while it is saved and loaded.
    QDir::setCurrent(dir.path());
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 200));
    picture.save(QStringLiteral("back.png"));
    Page p(200, 100);
    p.page->SetBackColor(GVPColor(0x00FF00));
    if (withImage) {
        p.page->SetFileName(QStringLiteral("back.png"));
        p.page->m_nImageMode = 2;
        // Asking for the image here loads it while its file can still be found; the printing below
        // happens after the directory is switched back.
        QVERIFY(!p.page->GetBackgroundImage().isNull());
    }
    QDir::setCurrent(old);
    CGVDrawShape* shape = PVDraw()->MakeNewObject(100, 3, p.page, &p.model);
    shape->NbcSetLogicRect(GVPRect(50, 25, 100, 75));
    shape->SetBkColor(GVPColor(0xFF0000));
    shape->SetLineColor(GVPColor(0xFF0000));
    shape->SetBrushType(1);
    p.page->InsertObject(shape, 0xFFFF);
    p.pageView()->InsertHelpLine(GVPHelpLine(GVPPoint(150, 0), GVPHELPLINE_VERTICAL));

    QImage image(240, 140, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        CDC dc(&image);
        GVBasePainter painter;
        painter.SetDC(&dc);
        p.view->DoPrint(&painter, GVPRect(0, 0, 200, 100), 0);
    }
    const QColor back = withImage ? QColor(0, 0, 200) : QColor(0, 255, 0);
    // Background over the whole printed rectangle, the shape on top, and
    // neither board, grid, outline, cross nor help lines.
    QCOMPARE(image.pixelColor(10, 10), back);
    QCOMPARE(image.pixelColor(195, 95), back);
    // This point lies on the help line inserted at x 150, and only the background may show there.
    QCOMPARE(image.pixelColor(150, 50), back);
    QCOMPARE(image.pixelColor(75, 50), QColor(255, 0, 0));
    // The image is larger than the 200 x 100 print rectangle, so the black fill must survive
    // outside it.
    QCOMPARE(image.pixelColor(220, 120), QColor(0, 0, 0));
}

void tst_DesignerPageView::boardArea_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("dragScroll");
    QTest::addColumn<bool>("fromSnapshot");
    QTest::addColumn<QRect>("area");
    // A QRect made from two points includes both corners. The margin is 50 with flag 0x08 and 1
    // without it, which for a 300 x 200 page gives right edges of 350 and 301.
    const QRect wide(QPoint(-50, -50), QPoint(300 + 50, 200 + 50));
    const QRect narrow(QPoint(-1, -1), QPoint(301, 201));
    QTest::newRow("from the shapes") << 0x1AC << false << false << wide;
    QTest::newRow("no margin") << 0x1A4 << false << false << narrow;
    // Without flag 0x04 the page is hidden and the area is empty, but the snapshot row below still
    // expects the full board with the same flags.
    QTest::newRow("page hidden") << 0x1A8 << false << false << QRect();
    QTest::newRow("page hidden, from the snapshot") << 0x1A8 << true << true << wide;
    // The page view leaves a page in drag scroll to the editor.
    QTest::newRow("drag scroll, from the shapes") << 0x1AC << true << false << QRect();
    QTest::newRow("from the snapshot") << 0x1AC << true << true << wide;
}

// The pixels the board paints over wholly, wherever it paints.
void tst_DesignerPageView::boardArea()
{
    QFETCH(int, flags);
    QFETCH(bool, dragScroll);
    QFETCH(bool, fromSnapshot);
    QFETCH(QRect, area);
    Page p(300, 200);
    p.view->SetDisplayFlags(quint16(flags));
    p.page->m_bDragScroll = dragScroll ? 1 : 0;
    QCOMPARE(p.pageView()->DesignerBoardArea(fromSnapshot), area);
    // The runtime paints no board.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    // The result is stored and the form restored before comparing, because a failing QCOMPARE
    // returns at once and would leave the runtime form set for the next rows.
    const QRect runtime = p.pageView()->DesignerBoardArea(false);
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QCOMPARE(runtime, QRect());
    p.page->m_bDragScroll = 0;
}

void tst_DesignerPageView::boardAsDrawnWhole_data()
{
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("snapshot");
    QTest::addColumn<bool>("clipped");
    // Each placement gives two rows, without and with a snapshot. The fractional offsets and the
    // scales put edges between pixels, where two ways of rounding would disagree, and the turned
    // one has no edge along the pixel grid.
    const struct
    {
        const char* name;
        QTransform transform;
    } places[] = {
        { "100 %", QTransform::fromTranslate(60, 50) },
        { "moved by parts of a pixel", QTransform::fromTranslate(60.5, 49.25) },
        { "off the top left", QTransform::fromTranslate(-70, -40) },
        { "50 %", QTransform(0.5, 0, 0, 0.5, 60, 50) },
        { "30 %", QTransform(0.3, 0, 0, 0.3, 61.7, 50.2) },
        { "27 %", QTransform(0.27, 0, 0, 0.27, 33.3, 20.9) },
        { "150 %", QTransform(1.5, 0, 0, 1.5, 60, 50) },
        { "turned", QTransform().translate(90, 30).rotate(8) },
    };
    for (const auto& place : places) {
        QTest::newRow(place.name) << place.transform << 0x0C << false << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, snapshot").arg(QLatin1String(place.name))))
                << place.transform << 0x0C << true << false;
    }
    QTest::newRow("no margin") << QTransform::fromTranslate(60, 50) << 0x04 << false << false;
    QTest::newRow("no margin, snapshot") << QTransform::fromTranslate(60, 50) << 0x04 << true << false;
    QTest::newRow("grid and help lines over the snapshot") << QTransform(0.5, 0, 0, 0.5, 60, 50) << 0xAC << true
                                                           << false;
    QTest::newRow("clipped by the caller") << QTransform::fromTranslate(60, 50) << 0x0C << false << true;
    QTest::newRow("clipped by the caller, snapshot") << QTransform::fromTranslate(60, 50) << 0x0C << true << true;
}

// The board leaves the sheet to paint the middle and the snapshot to paint
// the sheet: the pixels are the ones it left drawing each part whole.
void tst_DesignerPageView::boardAsDrawnWhole()
{
    QFETCH(QTransform, transform);
    QFETCH(int, flags);
    QFETCH(bool, snapshot);
    QFETCH(bool, clipped);
    const int w = 300, h = 200;
    Page p(w, h);
    const QColor sheet(200, 230, 255);
    p.page->SetBackColor(GVPColor(0xC8E6FF));
    p.view->SetDisplayFlags(quint16(flags));
    // Most rows lack the flags for grid and help lines, and the reference then draws no help line,
    // so this one must stay out of the picture.
    p.pageView()->InsertHelpLine(GVPHelpLine(GVPPoint(100, 0), GVPHELPLINE_VERTICAL));
    QImage picture(w + 2, h + 2, QImage::Format_RGB32);
    picture.fill(QColor(250, 240, 10));
    // An off-centre block makes a shifted or scaled snapshot visible, which a plain fill would
    // hide.
    QPainter(&picture).fillRect(QRect(20, 30, 100, 50), QColor(10, 20, 200));
    if (snapshot) {
        p.page->m_bDragScroll = 1;
        p.page->m_pDragSnapshot = &picture;
    }
    const QRect clip(40, 35, 300, 260);
    QImage ours = Noise(640, 480, 11);
    {
        CDC dc(&ours);
        dc.setTransform(transform);
        // The clip is given in image pixels, but setClipRect expects coordinates under the current
        // transform, so it is mapped back first. With the move by (60, 50), the corner (40, 35)
        // becomes (-20, -15), which cuts through the board's margin.
        if (clipped)
            dc.setClipRect(transform.inverted().mapRect(QRectF(clip)).toRect());
        GVBasePainter painter;
        painter.SetDC(&dc);
        p.pageView()->PaintDesigner(painter);
    }
    QImage whole = Noise(640, 480, 11);
    {
        CDC dc(&whole);
        dc.setTransform(transform);
        if (clipped)
            dc.setClipRect(transform.inverted().mapRect(QRectF(clip)).toRect());
        BoardDrawnWhole(dc, w, h, flags & 0x08 ? 50 : 1, sheet, snapshot ? &picture : nullptr);
        // Grid, outline and help lines go over the snapshot in this order, drawn by the page
        // view's own methods, so this row tests their place in the stack and not their looks.
        if (snapshot && (flags & 0x20)) {
            GVBasePainter painter;
            painter.SetDC(&dc);
            dc.save();
            p.pageView()->DrawBackgroundGrid(&dc, GVPRect(0, 0, w, h), p.view->GetGridColor());
            p.pageView()->DrawPageOutline(painter);
            p.pageView()->DrawHelplines(painter);
            dc.restore();
        }
    }
    // The picture is destroyed before the page, so the page must let go of it first. This stands
    // ahead of the comparison because QFAIL leaves the function.
    p.page->m_bDragScroll = 0;
    p.page->m_pDragSnapshot = nullptr;
    // The scan goes row by row, and the counter rises only for differing pixels, so the point
    // reported is the leftmost one in the topmost differing row.
    if (ours != whole) {
        int differ = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x)
                if (ours.pixel(x, y) != whole.pixel(x, y) && differ++ == 0)
                    first = QPoint(x, y);
        QFAIL(qPrintable(QStringLiteral("%1 pixels differ, the first at %2,%3").arg(differ).arg(first.x()).arg(first.y())));
    }
}

QTEST_MAIN(tst_DesignerPageView)
#include "tst_designerpageview.moc"
