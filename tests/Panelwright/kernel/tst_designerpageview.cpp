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
};

namespace {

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
    CGVDataModel model;
    CGVPage* page = nullptr;
    std::unique_ptr<CGVDrawView> view;
};

} // namespace

void tst_DesignerPageView::initTestCase()
{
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
    QTest::newRow("smallest") << 2 << 12 << 6;
    QTest::newRow("4") << 4 << 24 << 12;
    QTest::newRow("largest") << 6 << 36 << 18;
}

void tst_DesignerPageView::tolerancesFollowOverlayPen()
{
    QFETCH(int, pen);
    QFETCH(int, hit);
    QFETCH(int, move);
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
    QWidget editor;
    Page p(250, 250, &editor);
    GVPPoint a(30, 40), b(50, 60);
    p.view->GVLPtoDP2(a, b);
    QCOMPARE(a, GVPPoint(40, 40));
    QCOMPARE(b, GVPPoint(80, 80));
    YPLXPolygon poly(2);
    poly[0] = GVPPoint(30, 40);
    poly[1] = GVPPoint(50, 60);
    poly.SetFlags(1, XPOLY_CONTROL);
    p.view->GVLPtoDP(poly);
    QCOMPARE(poly[0], GVPPoint(40, 40));
    QCOMPARE(poly[1], GVPPoint(80, 80));
    QCOMPARE(poly.GetFlags(1), XPOLY_CONTROL);
    QCOMPARE(host.lastEditor, &editor);
}

void tst_DesignerPageView::gridPositions_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("end");
    QTest::addColumn<QVector<int>>("major");
    QTest::addColumn<QVector<int>>("minor");
    QTest::newRow("grid 10 up to 200") << 10 << 200 << QVector<int>{ 0, 80, 160 } << QVector<int>{ 40, 120 };
    QTest::newRow("the end is left out") << 10 << 160 << QVector<int>{ 0, 80 } << QVector<int>{ 40, 120 };
    QTest::newRow("nothing left of 0") << 10 << -200 << QVector<int>{} << QVector<int>{};
    QTest::newRow("grid 16") << 16 << 300 << QVector<int>{ 0, 128, 256 } << QVector<int>{ 64, 192 };
    QTest::newRow("no step") << 0 << 300 << QVector<int>{} << QVector<int>{};
}

void tst_DesignerPageView::gridPositions()
{
    QFETCH(int, step);
    QFETCH(int, end);
    QFETCH(QVector<int>, major);
    QFETCH(QVector<int>, minor);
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
    QDir::setCurrent(dir.path());
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 200));
    picture.save(QStringLiteral("back.png"));
    Page p(200, 100);
    p.page->SetBackColor(GVPColor(0x00FF00));
    if (withImage) {
        p.page->SetFileName(QStringLiteral("back.png"));
        p.page->m_nImageMode = 2;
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
    QCOMPARE(image.pixelColor(150, 50), back);
    QCOMPARE(image.pixelColor(75, 50), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(220, 120), QColor(0, 0, 0));
}

QTEST_MAIN(tst_DesignerPageView)
#include "tst_designerpageview.moc"
