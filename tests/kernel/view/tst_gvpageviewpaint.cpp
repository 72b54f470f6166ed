/*
 * Renders pages through a host widget and compares single pixels, or for the golden scenes whole
 * pictures, with what is expected. init() builds a model with one 100 x 80 page, a host and a draw
 * view with the grid off; a test then sets up the page, shows it and calls shoot(). Paper, desk,
 * shapes, grid and guide lines have colours that differ, so one pixel tells which layer lies on
 * top. Printing goes around the host and paints into an image of its own.
 */
#include "kernel/items/xscalaritems.h"
#include "kernel/shapes/gvattrshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphelpline.h"
#include "viewhost.h"
#include "viewtestkit.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// Pages as the host widget shows them: paper, picture, shadow, grid, guide
// lines, master pages and layers, judged by pixels of the rendered widget.
class tst_GVPageViewPaint : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void paperInBackgroundColour();
    void backgroundPicture_data();
    void backgroundPicture();
    void shadow_data();
    void shadow();
    void grid_data();
    void grid();
    void widening_data();
    void widening();
    void frontAndBehind_data();
    void frontAndBehind();
    void masterPagesUnderThePage();
    void hiddenAndLockedLayers();
    void cachedMasterPaintsTheSame();
    void whenToCacheAMaster_data();
    void whenToCacheAMaster();
    void printingPaintsOnlyThePage();
    void paintingPageView();
    void bordersDrawNothingAndBoundTheGrid();
    void golden_data();
    void golden();

private:
    // Sizes the host before rendering it. The size must cover every pixel the test looks at,
    // including desk beside the page.
    QImage shoot(int w, int h);

    // Model, host and view are declared in the order they depend on each other; cleanup() takes
    // them down the other way round.
    std::unique_ptr<ViewModel> m_pModel;
    std::unique_ptr<ViewHost> m_pHost;
    std::unique_ptr<CGVDrawView> m_pView;
    CGVPage* m_pPage = nullptr;
};

namespace {

const QRgb kPaper = 0x3366CC;
const QRgb kRed = 0xFF0000;
const QRgb kGreen = 0x00FF00;
const QRgb kBlue = 0x0000FF;
const QRgb kBlack = 0x000000;
const QRgb kWhite = 0xFFFFFF;
const QRgb kGuide = 0x008000;
// The grey of the shadow; the border test also uses it to look for a frame that must not appear.
const QRgb kShadow = 0xBFBFBF;

} // namespace

void tst_GVPageViewPaint::init()
{
    m_pModel.reset(new ViewModel);
    m_pPage = m_pModel->addPage(100, 80, kPaper);
    m_pHost.reset(new ViewHost(140, 120));
    m_pView.reset(new CGVDrawView(m_pModel->model.get(), m_pHost.get()));
    m_pHost->view = m_pView.get();
    // Grid dots would get in the way of tests that expect plain paper, so tests that want a grid
    // switch it on themselves.
    m_pView->SetGridVisible(0);
}

void tst_GVPageViewPaint::cleanup()
{
    // The view goes first, because it was built on both the host and the model.
    m_pView.reset();
    m_pHost.reset();
    m_pModel.reset();
}

QImage tst_GVPageViewPaint::shoot(int w, int h)
{
    m_pHost->resize(w, h);
    return m_pHost->shot();
}

void tst_GVPageViewPaint::paperInBackgroundColour()
{
    m_pView->ShowPage(m_pPage, GVPPoint(10, 10));
    const QImage img = shoot(140, 120);
    QCOMPARE(ViewHost::at(img, 10, 10), kPaper);
    QCOMPARE(ViewHost::at(img, 60, 50), kPaper);
    // The paper includes its far edge: a page at 10 that is 100 wide covers the columns 10 to 110,
    // and 111 is desk.
    QCOMPARE(ViewHost::at(img, 110, 90), kPaper);
    QCOMPARE(ViewHost::at(img, 9, 50), ViewHost::kDesk);
    QCOMPARE(ViewHost::at(img, 111, 50), ViewHost::kDesk);
    // Switching the paper off leaves the desk.
    m_pView->SetPageVisible(0);
    QCOMPARE(ViewHost::at(shoot(140, 120), 60, 50), ViewHost::kDesk);
}

void tst_GVPageViewPaint::backgroundPicture_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPoint>("where");
    QTest::addColumn<QRgb>("colour");

    // A 20 x 10 red picture with a blue top-left pixel on a 100 x 80 page at (10, 10).
    QTest::newRow("0 at the page origin") << 0 << QPoint(10, 10) << kBlue;
    // The picture covers 10 to 29 across and 10 to 19 down, so this is its last pixel and the next
    // row, at 30, is paper again.
    QTest::newRow("0 own size") << 0 << QPoint(29, 19) << kRed;
    QTest::newRow("0 paper beside") << 0 << QPoint(30, 19) << kPaper;
    // The margins are (100 - 20) / 2 = 40 and (80 - 10) / 2 = 35, which puts the blue corner at
    // (50, 45).
    QTest::newRow("1 centred") << 1 << QPoint(50, 45) << kBlue;
    QTest::newRow("1 paper at the origin") << 1 << QPoint(10, 10) << kPaper;
    QTest::newRow("2 stretched to the far corner") << 2 << QPoint(110, 90) << kRed;
    QTest::newRow("2 stretched origin") << 2 << QPoint(10, 10) << kBlue;
    // Every tile starts with the blue pixel, so blue at 10 + 20 across or 10 + 10 down proves that
    // a new tile begins there.
    QTest::newRow("3 tiles across") << 3 << QPoint(30, 10) << kBlue;
    QTest::newRow("3 tiles down") << 3 << QPoint(10, 20) << kBlue;
    // The fifth tile across covers 90 to 109 and the eighth down 80 to 89; this is the last pixel
    // of both.
    QTest::newRow("3 last tile") << 3 << QPoint(109, 89) << kRed;
    QTest::newRow("5 tiles like 3") << 5 << QPoint(30, 20) << kBlue;
    QTest::newRow("5 tile body") << 5 << QPoint(31, 21) << kRed;
}

void tst_GVPageViewPaint::backgroundPicture()
{
    QFETCH(int, mode);
    QFETCH(QPoint, where);
    QFETCH(QRgb, colour);

    QTemporaryDir dir;
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(QColor(kRed));
    picture.setPixel(0, 0, kBlue);
    // PNG keeps colours exactly, which the pixel comparison relies on.
    QVERIFY(picture.save(dir.filePath("picture.png")));
    const QString old = QDir::currentPath();
    // The page is given a bare file name, so the current directory has to be the temporary one
    // during the call. It is set back at once, as it applies to the whole process.
    QDir::setCurrent(dir.path());
    m_pPage->SetFileName("picture.png");
    QDir::setCurrent(old);
    // Without this check a picture that failed to load would look like a painting error in some
    // rows and go unnoticed in those that expect paper.
    QVERIFY(!m_pPage->GetBackgroundImage().isNull());
    m_pPage->m_nImageMode = mode;

    m_pView->ShowPage(m_pPage, GVPPoint(10, 10));
    const QImage img = shoot(140, 120);
    QCOMPARE(ViewHost::at(img, where.x(), where.y()), colour);
    // Nothing of the picture leaves the paper but the shadow.
    QCOMPARE(ViewHost::at(img, 5, 5), ViewHost::kDesk);
}

void tst_GVPageViewPaint::shadow_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QPoint>("where");
    QTest::addColumn<QRgb>("colour");

    // 1000 >> 8 = 3 and 800 >> 8 = 3.
    QTest::newRow("right strip") << QSize(1000, 800) << QPoint(1002, 400) << kShadow;
    // The paper ends at 1000 and 800, so the three shadow units are 1001 to 1003 and 801 to 803,
    // and this is the outermost corner.
    QTest::newRow("right strip last column") << QSize(1000, 800) << QPoint(1003, 803) << kShadow;
    QTest::newRow("right of the strip") << QSize(1000, 800) << QPoint(1004, 400) << ViewHost::kDesk;
    // The strip is shifted down by 3 as well, so the desk still shows beside the top of the page.
    QTest::newRow("right strip starts dy down") << QSize(1000, 800) << QPoint(1002, 2) << ViewHost::kDesk;
    QTest::newRow("bottom strip") << QSize(1000, 800) << QPoint(500, 802) << kShadow;
    QTest::newRow("bottom strip starts dx right") << QSize(1000, 800) << QPoint(2, 802) << ViewHost::kDesk;
    // 200 >> 8 is 0, so the shadow vanishes in this direction, while the height of 800 still gives
    // 3 units below.
    QTest::newRow("narrow page: none to the right") << QSize(200, 800) << QPoint(201, 400) << ViewHost::kDesk;
    QTest::newRow("narrow page: still below") << QSize(200, 800) << QPoint(100, 802) << kShadow;
    QTest::newRow("low page: none below") << QSize(1000, 200) << QPoint(500, 201) << ViewHost::kDesk;
}

void tst_GVPageViewPaint::shadow()
{
    QFETCH(QSize, page);
    QFETCH(QPoint, where);
    QFETCH(QRgb, colour);
    m_pPage->SetSize(GVPSize(page.width(), page.height()));
    m_pView->ShowPage(m_pPage, GVPPoint(0, 0));
    const QImage img = shoot(1010, 810);
    QCOMPARE(ViewHost::at(img, where.x(), where.y()), colour);
    // The far corner belongs to the paper and must not be covered by the shadow.
    QCOMPARE(ViewHost::at(img, page.width(), page.height()), kPaper);
}

void tst_GVPageViewPaint::grid_data()
{
    QTest::addColumn<QSize>("fine");
    QTest::addColumn<QPoint>("where");
    QTest::addColumn<QRgb>("colour");

    // Coarse 30 x 30 on a white 100 x 80 page at (0, 0).
    QTest::newRow("dots: crossing") << QSize(0, 0) << QPoint(30, 30) << kBlack;
    QTest::newRow("dots: crossing 2") << QSize(0, 0) << QPoint(60, 60) << kBlack;
    QTest::newRow("dots: between") << QSize(0, 0) << QPoint(45, 30) << kWhite;
    QTest::newRow("dots: next to") << QSize(0, 0) << QPoint(31, 30) << kWhite;
    QTest::newRow("fine 1: horizontal line") << QSize(1, 1) << QPoint(45, 30) << kBlack;
    QTest::newRow("fine 1: vertical line") << QSize(1, 1) << QPoint(30, 45) << kBlack;
    QTest::newRow("fine 1: cell") << QSize(1, 1) << QPoint(45, 45) << kWhite;
    // The fine distance places dots along the coarse rows and columns: 30 + 5 = 35 is black, 33
    // falls in a gap, and (35, 35) lies on neither a row nor a column.
    QTest::newRow("fine 5: dot along the row") << QSize(5, 5) << QPoint(35, 30) << kBlack;
    QTest::newRow("fine 5: dot down the column") << QSize(5, 5) << QPoint(30, 35) << kBlack;
    QTest::newRow("fine 5: gap in the row") << QSize(5, 5) << QPoint(33, 30) << kWhite;
    QTest::newRow("fine 5: cell") << QSize(5, 5) << QPoint(35, 35) << kWhite;
    // A fine height of 0 does not switch the dots off in that direction but takes over the 5 of
    // the width.
    QTest::newRow("fine 5, no height: takes the width") << QSize(5, 0) << QPoint(30, 35) << kBlack;
}

void tst_GVPageViewPaint::grid()
{
    QFETCH(QSize, fine);
    QFETCH(QPoint, where);
    QFETCH(QRgb, colour);
    m_pPage->SetBackColor(GVPColor(kWhite));
    m_pView->SetGridVisible(1);
    m_pView->SetGridFine(GVPSize(fine.width(), fine.height()));
    m_pView->ShowPage(m_pPage, GVPPoint(0, 0));
    const QImage img = shoot(120, 100);
    QCOMPARE(ViewHost::at(img, where.x(), where.y()), colour);
    // Never on the page's first row and column, nor on the desk.
    QCOMPARE(ViewHost::at(img, 0, 30), kWhite);
    QCOMPARE(ViewHost::at(img, 105, 30), ViewHost::kDesk);
}

void tst_GVPageViewPaint::widening_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("spacing");

    // Below 8 units the distance grows by x2, x2.5, x2, x2, x2.5, ...
    QTest::newRow("1: 2, 5, 10") << 1 << 10;
    QTest::newRow("2: 4, 10") << 2 << 10;
    QTest::newRow("3: 6, 15") << 3 << 15;
    // 8 itself is wide enough, so a single doubling does.
    QTest::newRow("4: 8") << 4 << 8;
    QTest::newRow("9 stays") << 9 << 9;
}

void tst_GVPageViewPaint::widening()
{
    QFETCH(int, size);
    QFETCH(int, spacing);
    m_pPage->SetBackColor(GVPColor(kWhite));
    m_pView->SetGridVisible(1);
    m_pView->SetGridSize(GVPSize(size, size));
    m_pView->SetGridFine(GVPSize(1, 1));
    m_pView->ShowPage(m_pPage, GVPPoint(0, 0));
    // The loop reads the row just below the first horizontal line, where only vertical lines can
    // be black. For a spacing of 10 that is row 11 from x = 1 to 21, black at 10 and 20 and
    // nowhere else.
    const QImage img = shoot(120, 100);
    // A fine distance below 4 draws lines: one every spacing units.
    for (int x = 1; x <= 2 * spacing + 1; ++x)
        QCOMPARE(ViewHost::at(img, x, spacing + 1) == kBlack, x % spacing == 0);
}

void tst_GVPageViewPaint::frontAndBehind_data()
{
    QTest::addColumn<bool>("gridFront");
    QTest::addColumn<bool>("guideFront");
    QTest::addColumn<QRgb>("atDot");
    QTest::addColumn<QRgb>("atGuide");

    // The red shape spans 20 to 70 and hides both the grid dot at (30, 30) and the guide line at x
    // = 50, unless they are painted in front.
    QTest::newRow("both behind") << false << false << kRed << kRed;
    QTest::newRow("grid in front") << true << false << kBlack << kRed;
    QTest::newRow("guide lines in front") << false << true << kRed << kGuide;
    QTest::newRow("both in front") << true << true << kBlack << kGuide;
}

void tst_GVPageViewPaint::frontAndBehind()
{
    QFETCH(bool, gridFront);
    QFETCH(bool, guideFront);
    QFETCH(QRgb, atDot);
    QFETCH(QRgb, atGuide);
    m_pPage->SetBackColor(GVPColor(kWhite));
    ViewModel::fill(m_pPage, GVPRect(20, 20, 70, 70), kRed);
    m_pView->SetGridVisible(1);
    m_pView->SetGridFront(gridFront);
    m_pView->SetHlplFront(guideFront);
    CGVPageView* pv = m_pView->ShowPage(m_pPage, GVPPoint(0, 0));
    // A vertical line runs over the whole page height, so the y of its position does not matter.
    pv->InsertHelpLine(GVPHelpLine(GVPPoint(50, 0), GVPHELPLINE_VERTICAL));
    const QImage img = shoot(120, 100);
    QCOMPARE(ViewHost::at(img, 30, 30), atDot);
    QCOMPARE(ViewHost::at(img, 50, 45), atGuide);
    // Outside the shape both always show.
    QCOMPARE(ViewHost::at(img, 90, 60), kBlack);
    QCOMPARE(ViewHost::at(img, 50, 75), kGuide);
}

void tst_GVPageViewPaint::masterPagesUnderThePage()
{
    // The master's white paper must not show: where it has no visible shape, the test expects the
    // paper of the page itself.
    CGVPage* master = m_pModel->addPage(100, 80, kWhite, true);
    ViewModel::fill(master, GVPRect(10, 10, 30, 30), kRed, 0);
    ViewModel::fill(master, GVPRect(40, 10, 60, 30), kGreen, 1);
    m_pPage->InsertMasterPage(master->GetPageNum());
    // Only layer 0 of the master is let through, so its green shape on layer 1 has to be missing
    // at (50, 20).
    m_pPage->SetMasterPageVisibleLayers(LayerSet({ 0 }), 0);
    ViewModel::fill(m_pPage, GVPRect(20, 20, 25, 25), kBlue, 0);
    m_pView->ShowPage(m_pPage, GVPPoint(0, 0));
    const QImage img = shoot(120, 100);
    QCOMPARE(ViewHost::at(img, 12, 12), kRed);
    // The page's own shape lies over the red one of the master.
    QCOMPARE(ViewHost::at(img, 22, 22), kBlue);
    QCOMPARE(ViewHost::at(img, 50, 20), kPaper);

    // The page view's own layer filter applies to the master pages too.
    m_pView->SetLayerVisible("A", 0);
    QCOMPARE(ViewHost::at(shoot(120, 100), 12, 12), kPaper);
}

void tst_GVPageViewPaint::hiddenAndLockedLayers()
{
    ViewModel::fill(m_pPage, GVPRect(10, 10, 30, 30), kRed, 0);
    ViewModel::fill(m_pPage, GVPRect(40, 10, 60, 30), kGreen, 1);
    CGVPageView* pv = m_pView->ShowPage(m_pPage, GVPPoint(0, 0));
    // Locking is about marking, not about painting: the locked red shape still shows, only the
    // hidden green one goes.
    pv->SetLayerLocked("A", 1);
    pv->SetLayerVisible("B", 0);
    const QImage img = shoot(120, 100);
    QCOMPARE(ViewHost::at(img, 20, 20), kRed);
    QCOMPARE(ViewHost::at(img, 50, 20), kPaper);
    pv->SetLayerVisible("B", 1);
    QCOMPARE(ViewHost::at(shoot(120, 100), 50, 20), kGreen);
}

void tst_GVPageViewPaint::cachedMasterPaintsTheSame()
{
    CGVPage* master = m_pModel->addPage(100, 80, kWhite, true);
    // Eleven shapes are one more than a master page may hold before caching pays. The last one
    // ends at 10 + 80 = 90, still on the page.
    for (int i = 0; i < 11; ++i)
        ViewModel::fill(master, GVPRect(5 + 8 * i, 10, 10 + 8 * i, 60), i % 2 ? kRed : kGreen, 0);
    m_pPage->InsertMasterPage(master->GetPageNum());
    m_pView->SetGridVisible(1);
    CGVPageView* pv = m_pView->ShowPage(m_pPage, GVPPoint(5, 5));
    // If the master did not qualify for caching, both pictures would be painted the same way and
    // the comparison would prove nothing.
    QVERIFY(pv->MasterShouldBeCached(master));
    const QImage plain = shoot(120, 100);
    m_pView->SetMasterPagePaintCaching(1);
    const QImage cached = shoot(120, 100);
    QCOMPARE(cached, plain);
    // Two equal but empty pictures would pass as well. With the page at (5, 5) the first green
    // shape starts at (10, 15), so this pixel must be green.
    QCOMPARE(ViewHost::at(cached, 12, 30), kGreen);
}

void tst_GVPageViewPaint::whenToCacheAMaster_data()
{
    QTest::addColumn<int>("plain");
    QTest::addColumn<QString>("special");
    QTest::addColumn<bool>("cached");
    QTest::newRow("empty") << 0 << QString() << false;
    QTest::newRow("10 plain") << 10 << QString() << false;
    // The limit lies between 10 and 11 simple shapes. Costlier shapes below it, such as a dashed
    // line, a gradient or a group, call for the cache with just one of them.
    QTest::newRow("11 plain") << 11 << QString() << true;
    QTest::newRow("one dashed") << 0 << "dashed" << true;
    QTest::newRow("one gradient fill") << 1 << "gradient" << true;
    QTest::newRow("one solid fill") << 1 << "solid" << false;
    QTest::newRow("one group") << 2 << "group" << true;
    QTest::newRow("dashed but not shown as master") << 3 << "hidden dashed" << false;
}

void tst_GVPageViewPaint::whenToCacheAMaster()
{
    QFETCH(int, plain);
    QFETCH(QString, special);
    QFETCH(bool, cached);
    CGVPage* master = m_pModel->addPage(100, 80, kWhite, true);
    for (int i = 0; i < plain; ++i)
        ViewModel::fill(master, GVPRect(i, i, i + 5, i + 5), kRed);
    if (special == "group") {
        master->InsertObject(new CGVGroupShape);
    } else if (!special.isEmpty()) {
        auto* shape = new CGVAttrShape;
        shape->NbcSetSnapRect(GVPRect(0, 0, 5, 5));
        master->InsertObject(shape);
        // Matches "hidden dashed" too, so that row differs from "dashed" in its placeholder flag
        // and its three plain shapes, not in the line style.
        if (special.endsWith("dashed"))
            shape->SetItem(XLineStyleItem(YPLXLineStyle(2)));
        else if (special == "gradient")
            shape->SetItem(XFillStyleItem(YPLXFillStyle(2)));
        else
            shape->SetItem(XFillStyleItem(YPLXFillStyle(1)));
        // A placeholder is not shown when its page serves as a master, so its dashes must not
        // count.
        shape->m_bPlaceholder = special.startsWith("hidden");
    }
    CGVPageView* pv = m_pView->ShowPage(m_pPage, GVPPoint(0, 0));
    // The master is never attached to the page; the question is answered from its shapes alone.
    QCOMPARE(pv->MasterShouldBeCached(master), cached ? 1 : 0);
}

void tst_GVPageViewPaint::printingPaintsOnlyThePage()
{
    CGVPage* master = m_pModel->addPage(100, 80, kWhite, true);
    ViewModel::fill(master, GVPRect(10, 10, 30, 30), kRed, 0);
    m_pPage->InsertMasterPage(master->GetPageNum());
    ViewModel::fill(m_pPage, GVPRect(40, 10, 60, 30), kGreen, 0);
    m_pView->SetGridVisible(1);
    CGVPageView* pv = m_pView->ShowPage(m_pPage, GVPPoint(0, 0));
    pv->InsertHelpLine(GVPHelpLine(GVPPoint(50, 0), GVPHELPLINE_VERTICAL));

    QImage image(120, 100, QImage::Format_RGB32);
    // The desk colour as ground makes everything painted beside the page visible.
    image.fill(QColor(ViewHost::kDesk));
    CDC dc(&image);
    GVBasePainter painter;
    painter.SetDC(&dc);
    m_pView->DoPrint(&painter, GVPRect(0, 0, 100, 80), 0);
    // The device context has to let go of the image before its pixels are read.
    dc.end();
    // Each point would show something else on the screen: the master's red here, the guide line at
    // x = 50 in the next two, and a grid dot at (30, 30).
    QCOMPARE(ViewHost::at(image, 20, 20), kPaper);
    QCOMPARE(ViewHost::at(image, 50, 20), kGreen);
    QCOMPARE(ViewHost::at(image, 50, 50), kPaper);
    QCOMPARE(ViewHost::at(image, 30, 30), kPaper);
    // No shadow either.
    QCOMPARE(ViewHost::at(image, 101, 50), ViewHost::kDesk);
}

void tst_GVPageViewPaint::paintingPageView()
{
    FillShape* shape = ViewModel::fill(m_pPage, GVPRect(10, 10, 20, 20), kRed, 0);
    CGVPageView* pv = m_pView->ShowPage(m_pPage, GVPPoint(0, 0));
    m_pView->SetGlueVisible(1);
    // The picture itself is not needed, only the traces that painting leaves in the model and in
    // the shape.
    shoot(120, 100);
    QCOMPARE(m_pModel->model->GetPaintingPageView(), pv);
    QVERIFY(shape->m_nPaints > 0);
    // With the glue points visible, the paint mode handed to the shape must carry the bit 0x10.
    QCOMPARE(shape->m_nLastMode & 0x10, 0x10);
    // A page view that goes away takes itself out of the model.
    m_pView->HidePage(pv);
    // Otherwise the model would keep a pointer to a page view that no longer exists.
    QCOMPARE(m_pModel->model->GetPaintingPageView(), static_cast<CGVPageView*>(nullptr));
}

void tst_GVPageViewPaint::bordersDrawNothingAndBoundTheGrid()
{
    m_pPage->SetBackColor(GVPColor(kWhite));
    // The right border of 35 leaves 100 - 35 = 65 and the lower one of 15 leaves 80 - 15 = 65,
    // which is where the upper limits of 64 come from.
    m_pPage->SetBorder(10, 10, 35, 15);
    m_pView->SetGridVisible(1);
    m_pView->SetGridSize(GVPSize(10, 10));
    m_pView->SetGridFine(GVPSize(1, 1));
    m_pView->ShowPage(m_pPage, GVPPoint(0, 0));
    const QImage img = shoot(120, 100);
    // The grey frame is prepared, never drawn.
    for (int x = 0; x <= 100; ++x)
        QVERIFY(ViewHost::at(img, x, 10) != kShadow);
    // Grid lines only inside the borders: x from 11 to 64, y from 11 to 64.
    QCOMPARE(ViewHost::at(img, 30, 20), kBlack);
    QCOMPARE(ViewHost::at(img, 20, 30), kBlack);
    // 70 and 20 are both multiples of the grid size, so only the right border keeps this point
    // white.
    QCOMPARE(ViewHost::at(img, 70, 20), kWhite);
    QCOMPARE(ViewHost::at(img, 30, 70), kWhite);
    QCOMPARE(ViewHost::at(img, 5, 20), kWhite);
}

void tst_GVPageViewPaint::golden_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("wide page: shadow, dots, guide line behind, grid in front") << "golden_widepage";
    QTest::newRow("master under page, one layer hidden, fine lines") << "golden_master";
}

// Whole pictures of small scenes; GV_UPDATE_GOLDEN=1 writes them anew.
void tst_GVPageViewPaint::golden()
{
    QFETCH(QString, name);
    QImage img;
    if (name == "golden_widepage") {
        // 300 >> 8 is 1 and 40 >> 8 is 0: the golden picture has a shadow one unit wide on the
        // right and none below.
        m_pPage->SetSize(GVPSize(300, 40));
        m_pPage->SetBackColor(GVPColor(kWhite));
        ViewModel::fill(m_pPage, GVPRect(40, 10, 70, 30), kRed);
        m_pView->SetGridVisible(1);
        m_pView->SetGridFront(1);
        m_pView->SetGridFine(GVPSize(5, 5));
        CGVPageView* pv = m_pView->ShowPage(m_pPage, GVPPoint(3, 4));
        pv->InsertHelpLine(GVPHelpLine(GVPPoint(50, 0), GVPHELPLINE_VERTICAL));
        pv->InsertHelpLine(GVPHelpLine(GVPPoint(200, 20), GVPHELPLINE_POINT));
        img = shoot(310, 50);
    } else {
        CGVPage* master = m_pModel->addPage(100, 80, kWhite, true);
        ViewModel::fill(master, GVPRect(5, 5, 60, 30), kGreen, 0);
        ViewModel::fill(master, GVPRect(5, 40, 60, 70), kBlue, 1);
        m_pPage->InsertMasterPage(master->GetPageNum());
        ViewModel::fill(m_pPage, GVPRect(30, 20, 90, 50), kRed, 0);
        ViewModel::fill(m_pPage, GVPRect(70, 60, 95, 75), kBlack, 1);
        m_pView->SetGridVisible(1);
        m_pView->SetGridSize(GVPSize(20, 20));
        // A fine distance of 2 is drawn as whole lines, which brings the line grid into a golden
        // picture next to the dots of the other scene.
        m_pView->SetGridFine(GVPSize(2, 2));
        m_pView->SetGridColor(GVPColor(0x999999));
        CGVPageView* pv = m_pView->ShowPage(m_pPage, GVPPoint(6, 6));
        // Hides the blue shape of the master and the black one of the page together.
        pv->SetLayerVisible("B", 0);
        img = shoot(120, 100);
    }
    const QString path = QStringLiteral(GV_TEST_DATA_DIR "/fixtures/") + name + ".png";
    // With the variable set, the picture is written first and then compared with the file just
    // written, so such a run says nothing about changes.
    if (qEnvironmentVariableIsSet("GV_UPDATE_GOLDEN"))
        QVERIFY(img.save(path));
    QImage golden(path);
    QVERIFY2(!golden.isNull(), qPrintable(path));
    // Images of different formats never compare equal, and a loaded file may have another format
    // than the rendered one, so both are converted first.
    QCOMPARE(img.convertToFormat(QImage::Format_RGB32), golden.convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(tst_GVPageViewPaint)
#include "tst_gvpageviewpaint.moc"
