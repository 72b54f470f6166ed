/*
 * Runs the page editor's view in a real window and checks what the engineer sees, mostly by
 * grabbing the viewport and comparing pixel colours with those expected at page coordinates. Most
 * tests build an Editor, which sets up a host, a scene, a view and a prepared page. They then set
 * flags, scale and centre through show(), pump the event loop and grab. The kernel's form and its
 * shape libraries are registered once before the first test, and later tests rely on that. One
 * test repaints the viewport by a second, layer-by-layer route and demands identical pixels, while
 * others read scroll bars, rulers, timers and the undo actions directly.
 */
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/qtrulebar.h"
#include "Panelwright/editor/tview.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplregion.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdesignerhost.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvphelpline.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "testeditorhost.h"

#include <QtTest/QtTest>
#include <QtWidgets/QScrollBar>

#include <memory>

// The page editor view as the engineer uses it, in the designer's form of
// the kernel: what it paints (board, shadow, sheet, grid, outline, cross,
// label, help lines), zoom, scroll and rulers, the drag-scroll snapshot,
// auto-scroll, shape timers and the mini map.
class tst_TView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the tests by slot name: initTestCase runs once before the rest, and a slot
    // ending in _data fills the table of rows for the test of the same name. Renaming one of a
    // pair without the other leaves the test without its rows, and QFETCH then fails.
    void initTestCase();
    void handlesKeepTheirScreenSize_data();
    void handlesKeepTheirScreenSize();
    void newWindowState();
    void painting_data();
    void painting();
    void sizeLabel();
    void backgroundGrid_data();
    void backgroundGrid();
    void rulersFollowTheView_data();
    void rulersFollowTheView();
    void rulerPixels();
    void rulersRepaintAsTheyMove_data();
    void rulersRepaintAsTheyMove();
    void overlayAndTolerances_data();
    void overlayAndTolerances();
    void fitRect_data();
    void fitRect();
    void zoomNeverBelowSmallest();
    void mapToSceneEmpty();
    void dragScrollSnapshot_data();
    void dragScrollSnapshot();
    void noSnapshotAboveZoomOne();
    void pictureAsLaidWhole_data();
    void pictureAsLaidWhole();
    void viewportWithoutPage();
    void autoScroll();
    void shapeTimers();
    void miniMap();
    void switchPageByName_data();
    void switchPageByName();
    void undoActionsFollowTheDocument();
    void fitAll();
    void paintDoesNotLog();
    void vertSort();
};

namespace {

// The page's back colour 0xC8E6FF split into its bytes: 0xC8 = 200, 0xE6 = 230, 0xFF = 255. Change
// both together, or the sheet rows and the grid blends no longer match.
const QColor kSheet(200, 230, 255);

// A page window of 800 x 600 showing a page of w x h in the sheet colour
// with a red rectangle at (300, 300)-(500, 400) and a vertical help line
// at x = 400.
struct Editor
{
    // Page and scene get the same size, and the page holds exactly one shape when the constructor
    // ends. The window must be up before a test sets a scale, because the first paint sets one of
    // its own.
    Editor(int w = 1024, int h = 768)
    {
        // The host is told of the current view before the window is shown, so it is already known
        // when the first events arrive.
        host.m_current = view.get();
        view->resize(800, 600);
        page = view->GetPage();
        // A new page comes with one object, as newWindowState checks. RemoveObject hands it back
        // to the caller, so it is deleted here; left in place it could paint over the points the
        // tests probe.
        delete page->RemoveObject(0);
        page->SetSize(GVPSize(w, h));
        scene->SetSize(GVPSize(w, h));
        page->SetBackColor(GVPColor(0xC8E6FF));
        // Fill and line are the same red, so a probe anywhere in the rectangle finds one colour.
        // The shape goes into the page below, and the Editor keeps only a plain pointer for tests
        // that move or mark it.
        rect = PVDraw()->MakeNewObject(100, 3, page, view->GetModel());
        rect->NbcSetLogicRect(GVPRect(300, 300, 500, 400));
        rect->SetModel(view->GetModel());
        rect->SetBkColor(GVPColor(0xFF0000));
        rect->SetLineColor(GVPColor(0xFF0000));
        rect->SetBrushType(1);
        page->InsertObject(rect, 0xFFFF);
        pageView()->InsertHelpLine(GVPHelpLine(GVPPoint(400, 0), GVPHELPLINE_VERTICAL));
        view->UpdateSceneRect();
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        // The first paint fits the page; the tests set their own zoom after it.
        QTRY_VERIFY(view->GetScale() < 1);
    }
    CGVPageView *pageView() const { return view->GetDrawView()->GetPageViewPvNum(0); }
    // Brings the view to a known state for a grab. The scale is set before centerOn, because a
    // change of scale can move the point in the middle, and the events are pumped last so that
    // pending repaints and ruler updates are done when the caller looks.
    void show(double scale, QPointF centre, quint16 flags)
    {
        view->GetDrawView()->SetDisplayFlags(flags);
        view->SetScale(scale);
        view->centerOn(centre);
        QCoreApplication::processEvents();
    }
    // Grabs the viewport only, so pixel positions in the image are the ones mapFromScene returns,
    // with no offset for rulers, frame or scroll bars.
    QImage grab() const { return view->viewport()->grab().toImage(); }

    // Members are destroyed in reverse order: the view goes first, then the scene it was built on,
    // then the host. Keep this order, since the view is constructed from the scene and the host
    // points to the view.
    TestEditorHost host;
    std::unique_ptr<DiagramScene> scene = std::make_unique<DiagramScene>();
    std::unique_ptr<TView> view = std::make_unique<TView>(scene.get());
    CGVPage *page = nullptr;
    CGVDrawShape *rect = nullptr;
};

// Compares channel by channel, not by overall distance: with tolerance 3, (200, 230, 255) matches
// (203, 227, 255) but not (204, 230, 255). Alpha is not looked at.
bool Close(const QColor &a, const QColor &b, int tolerance = 3)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
            && qAbs(a.blue() - b.blue()) <= tolerance;
}

// The colour somewhere within radius pixels of p.
bool FoundNear(const QImage &image, QPoint p, const QColor &colour, int radius, int tolerance = 3)
{
    // Searches a square, not a circle: radius 0 tests the one pixel p, radius 1 tests 3 x 3.
    // Positions outside the image are skipped, so a point that is out of view gives false.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (image.rect().contains(q) && Close(image.pixelColor(q), colour, tolerance))
                return true;
        }
    return false;
}

// The colour left when black of the given alpha is laid over an opaque colour, rounded to the
// nearest whole value. For the sheet and alpha 96, k is 159 / 255 = 0.6235, so 200, 230, 255
// become 125, 143, 159. Alpha 0 returns the colour unchanged.
QColor Blend(const QColor &under, int alpha)
{
    const double k = (255 - alpha) / 255.0;
    return QColor(int(under.red() * k + 0.5), int(under.green() * k + 0.5), int(under.blue() * k + 0.5));
}

// The viewport as the editor laid it when each layer was painted whole: the
// viewport's own background, the view's background under the page's
// picture, and that picture filled with the background before the kernel
// painted it.
QImage LaidWhole(TView &view)
{
    // Serves as the reference for pictureAsLaidWhole. It reads the view's current transform,
    // hints, brush and page state, so it has to be called while the view still stands as it was
    // grabbed, a running drag scroll included.
    QWidget *port = view.viewport();
    QImage shot(port->size(), QImage::Format_RGB32);
    QPainter p(&shot);
    p.fillRect(shot.rect(), port->palette().brush(port->backgroundRole()));
    p.setRenderHints(view.renderHints());
    p.setWorldTransform(view.viewportTransform());
    const QRectF rect = view.mapToScene(port->rect()).boundingRect();
    p.fillRect(rect, view.backgroundBrush());
    CGVPage *page = view.GetPage();
    CGVDrawView *kernel = view.GetDrawView();
    const QTransform toDevice = p.transform();
    // toAlignedRect rounds outwards, so the page's picture covers every pixel the scene rectangle
    // touches, even where a scale such as 0.3 puts its edges between pixels.
    const QRect device = toDevice.mapRect(rect).toAlignedRect();
    QImage image(device.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(view.backgroundBrush().color());
    {
        // The enclosing block matters: dc paints on the image and is destroyed at the closing
        // brace, so nothing is still painting on it when it is drawn into the shot.
        CDC dc(&image);
        dc.setRenderHints(view.renderHints());
        // The image starts at the device rectangle's corner, not at the viewport's. The view's
        // transform is therefore followed by a shift back by that corner: a point that lands on
        // device (5, 7), with the corner at (-1, -1), goes to image pixel (6, 8).
        dc.setTransform(toDevice * QTransform::fromTranslate(-device.x(), -device.y()));
        GVBasePainter painter;
        painter.SetDC(&dc);
        painter.SetLineColor(GVPColor(0x00FF00));
        if (page->m_bDragScroll && page->m_pDragSnapshot)
            kernel->GetPageViewPvNum(0)->PaintDesigner(painter);
        // QRect built from two points includes both, hence the minus 1 on the right and bottom: a
        // scene rectangle from 0 to 775 gives columns 0 to 774.
        const QRect visible(QPoint(qRound(rect.left()), qRound(rect.top())),
                            QPoint(qRound(rect.right()) - 1, qRound(rect.bottom()) - 1));
        // The repainted part is what lies in view and also on the page. This rectangle is cut with
        // int() and the other rounded with qRound, so at fractional positions the two may differ
        // by one unit, and the intersection takes the tighter edge.
        const QRect exposed = QRect(QPoint(int(rect.left()), int(rect.top())), QPoint(int(rect.right()), int(rect.bottom())))
                & (QRect(0, 0, page->GetWdt(), page->GetHgt()) & visible);
        // With the page scrolled out of view the intersection is empty. One unit at the origin
        // stands in, so InitRedraw still gets a region that is not empty and paints the layers
        // around the page.
        const QRect part = exposed.isEmpty() ? QRect(0, 0, 1, 1) : exposed;
        dc.save();
        // GVPRect takes the edges past the last column and row, while QRect's right() and bottom()
        // are the last ones inside, so 1 is added to both.
        kernel->InitRedraw(&painter, &view, YPLRegion(GVPRect(part.left(), part.top(), part.right() + 1, part.bottom() + 1)), 0);
        dc.restore();
    }
    // The image is already in viewport pixels; drawn under the view's transform it would be scaled
    // and shifted a second time.
    p.resetTransform();
    p.drawImage(device.topLeft(), image);
    return shot;
}

} // namespace

void tst_TView::initTestCase()
{
    // The form is chosen before GVInit and before the shapes are registered, so everything that
    // follows is set up in the designer's form.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
}

void tst_TView::newWindowState()
{
    // Builds the view by hand instead of through Editor, because Editor replaces the page's size,
    // colour and object, and the untouched defaults are what counts here.
    TestEditorHost host;
    DiagramScene scene;
    TView view(&scene);
    CGVPage *page = view.GetPage();
    QVERIFY(page);
    QCOMPARE(page->GetName(), QStringLiteral("Page0"));
    QVERIFY(page->GetSize() == GVPSize(2000, 2000));
    // Editor's constructor depends on this single object when it removes index 0.
    QCOMPARE(page->count(), 1UL);
    QCOMPARE(page->GetObj(0)->GetObjIdentifier(), quint16(174));
    CGVDrawView *kernel = view.GetDrawView();
    QVERIFY(!kernel->IsGridVisible());
    QCOMPARE(kernel->GetCurrentObjIdentifier(), quint16(0));
    // The designer's view defaults, the grid aside.
    QCOMPARE(kernel->GetDisplayFlags(), quint16(0x01AC & ~0x20));
    // Matches the overlay pen of 2 at 100 %: 6 x 2 = 12. overlayAndTolerances checks how this
    // value follows the zoom.
    QCOMPARE(kernel->GetHitTolLogic(), qint16(12));
    QCOMPARE(kernel->GetHitTolPix(), quint16(12));
    QCOMPARE(kernel->GetMinMovPix(), quint16(3));
    QCOMPARE(view.GetPageRect().right, 2000);
    QCOMPARE(view.GetPageRectF(), QRectF(0, 0, 2000, 2000));
    // Rulers and corner box are children of the view.
    QCOMPARE(view.HorizontalRuler()->parent(), &view);
    QCOMPARE(view.HorizontalRuler()->orientation(), 1);
    QCOMPARE(view.VerticalRuler()->orientation(), 2);
    QVERIFY(view.CornerBox());
    QVERIFY(view.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn);
}

void tst_TView::painting_data()
{
    // The rows show what each flag bit turns on, by leaving it out or adding it: 0x04 the page,
    // 0x08 the wide board, 0x10 the page-border points, 0x20 the grid and outline, 0x80 the help
    // lines, 0x100 help lines in front of shapes. 0x1AC is all of these except 0x10.
    QTest::addColumn<int>("flags");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("scenePoint");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("tolerance");
    const QColor board(255, 255, 255);
    const QColor outside(0xA0, 0xA0, 0xA0);
    const QColor shadow(128, 128, 128);
    const QColor boardFrame(79, 79, 79);
    const QColor pageFrame(121, 121, 121);
    const QColor outline(179, 179, 179);
    const QColor red(255, 0, 0);
    const QColor help(0, 128, 0);
    QTest::newRow("sheet") << 0x1AC << 1.0 << QPoint(520, 420) << kSheet << 3;
    // The board reaches 50 units past the page on each side. For the page of 1024 x 768 its right
    // edge is at 1074 and its bottom at 818, and the points in the rows are chosen on one side or
    // the other of these edges.
    QTest::newRow("board 50 wide") << 0x1AC << 1.0 << QPoint(-25, 520) << board << 3;
    QTest::newRow("board frame") << 0x1AC << 1.0 << QPoint(-50, 520) << boardFrame << 3;
    QTest::newRow("outside the board") << 0x1AC << 1.0 << QPoint(-60, 520) << outside << 3;
    QTest::newRow("page frame") << 0x18C << 1.0 << QPoint(520, 0) << pageFrame << 3;
    // The shadow is the board moved 12 right and 12 down. At the right it fills 1074 to 1086, so
    // 1080 lies in it and 1090 beyond it.
    QTest::newRow("right shadow") << 0x1AC << 1.0 << QPoint(1080, 520) << shadow << 3;
    QTest::newRow("right of the shadow") << 0x1AC << 1.0 << QPoint(1090, 520) << outside << 3;
    QTest::newRow("bottom shadow") << 0x1AC << 1.0 << QPoint(520, 824) << shadow << 3;
    // The board begins at -50 and the shadow 12 lower, at -38, so at height -45 the strip right of
    // the board is still plain background.
    QTest::newRow("above the shadow") << 0x1AC << 1.0 << QPoint(1080, -45) << outside << 3;
    QTest::newRow("no margin: board 1 wide") << 0x184 << 1.0 << QPoint(-1, 520) << boardFrame << 3;
    QTest::newRow("no margin: outside") << 0x184 << 1.0 << QPoint(-25, 520) << outside << 3;
    QTest::newRow("no margin: shadow 12 off") << 0x184 << 1.0 << QPoint(1024 + 7, 520) << shadow << 3;
    // Without the margin the shadow starts about 12 below the page's top: 5 is above it, while 520
    // in the row before is well inside.
    QTest::newRow("no margin: above shadow") << 0x184 << 1.0 << QPoint(1024 + 7, 5) << outside << 3;
    QTest::newRow("outline with the grid") << 0x1AC << 1.0 << QPoint(1025, 520) << outline << 3;
    QTest::newRow("no outline without the grid") << 0x18C << 1.0 << QPoint(1025, 520) << board << 3;
    QTest::newRow("cross vertical") << 0x1AC << 1.0 << QPoint(1025, 785) << pageFrame << 3;
    QTest::newRow("cross horizontal") << 0x1AC << 1.0 << QPoint(1040, 767) << pageFrame << 3;
    QTest::newRow("shape") << 0x1AC << 1.0 << QPoint(350, 350) << red << 3;
    QTest::newRow("help line in front") << 0x1AC << 1.0 << QPoint(400, 350) << help << 3;
    // 0x0AC lacks 0x100, so the shape hides the line at (400, 350). The next row probes the same
    // line below the shape, to show that it is hidden there and not missing.
    QTest::newRow("help line behind the shape") << 0x0AC << 1.0 << QPoint(400, 350) << red << 3;
    QTest::newRow("help line behind, on the sheet") << 0x0AC << 1.0 << QPoint(400, 520) << help << 3;
    QTest::newRow("no help lines") << 0x02C << 1.0 << QPoint(400, 520) << kSheet << 3;
    QTest::newRow("page-border point") << 0x1BC << 1.0 << QPoint(120, 120) << red << 3;
    QTest::newRow("page-border point 220") << 0x1BC << 1.0 << QPoint(220, 620) << red << 3;
    QTest::newRow("25%: sheet") << 0x1AC << 0.25 << QPoint(520, 420) << kSheet << 3;
    QTest::newRow("25%: board") << 0x1AC << 0.25 << QPoint(-25, 520) << board << 3;
    QTest::newRow("25%: right shadow") << 0x1AC << 0.25 << QPoint(1080, 520) << shadow << 3;
    QTest::newRow("25%: bottom shadow") << 0x1AC << 0.25 << QPoint(520, 824) << shadow << 3;
    QTest::newRow("25%: shape") << 0x1AC << 0.25 << QPoint(350, 350) << red << 3;
    // The thin line may blend with its surroundings at this scale, so each channel may be 80 off:
    // 121 + 80 = 201, which the white board at 255 still fails.
    QTest::newRow("25%: cross") << 0x1AC << 0.25 << QPoint(1024, 785) << pageFrame << 80;
    QTest::newRow("25%: outside") << 0x1AC << 0.25 << QPoint(-100, 520) << outside << 3;
}

void tst_TView::painting()
{
    QFETCH(int, flags);
    QFETCH(double, scale);
    QFETCH(QPoint, scenePoint);
    QFETCH(QColor, colour);
    QFETCH(int, tolerance);
    Editor editor;
    // At 100 % the view looks at the point; at 25 % the whole page shows.
    editor.show(scale, scale < 1 ? QPointF(512, 384) : QPointF(scenePoint), quint16(flags));
    const QImage shot = editor.grab();
    const QPoint at = editor.view->mapFromScene(QPointF(scenePoint));
    // At 25 % one pixel stands for 4 page units, so the mapped point may land one pixel beside a
    // narrow part; at 100 % the exact pixel must match.
    const int radius = scale < 1 ? 1 : 0;
    if (!FoundNear(shot, at, colour, radius, tolerance)) {
        // Set GV_KEEP_SHOT to a file name to keep the picture of a failing row. Each failure
        // writes the same file, so run a single row when using it.
        if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
            shot.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")));
        QFAIL(qPrintable(QStringLiteral("found %1 at %2,%3").arg(shot.pixelColor(at).name()).arg(at.x()).arg(at.y())));
    }
}

void tst_TView::sizeLabel()
{
    Editor editor;
    editor.show(1, QPointF(1000, 700), 0x1AC);
    const QImage shot = editor.grab();
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
        editor.view->grab().save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")));
    // "1024 x 768" stands left of and above the cross, in its grey.
    const QPoint from = editor.view->mapFromScene(QPointF(1024 - 40, 768 - 30 - 22));
    const QPoint to = editor.view->mapFromScene(QPointF(1024 + 100, 768 - 30));
    int grey = 0;
    for (int y = from.y(); y <= to.y(); ++y)
        for (int x = from.x(); x <= to.x(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() == c.green() && c.green() == c.blue() && c.red() < 180)
                ++grey;
        }
    QVERIFY2(grey > 40, qPrintable(QString::number(grey)));
    // Hidden page: no label, no cross.
    editor.show(1, QPointF(1000, 700), 0x1A8);
    const QImage hidden = editor.grab();
    QVERIFY(!Close(hidden.pixelColor(editor.view->mapFromScene(QPointF(1025, 785))), QColor(121, 121, 121)));
}

void tst_TView::backgroundGrid_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("alpha"); // 0: no line
    // The fine grid of a new window is 16: lines every 64, darker every 128.
    QTest::newRow("major at 256") << 1.0 << 256 << 96;
    QTest::newRow("minor at 64") << 1.0 << 64 << 192;
    QTest::newRow("major at 128") << 1.0 << 128 << 96;
    QTest::newRow("none at 96") << 1.0 << 96 << 0;
    QTest::newRow("none at 16") << 1.0 << 16 << 0;
    QTest::newRow("25%: major at 256") << 0.25 << 256 << 96;
    QTest::newRow("25%: minor at 320") << 0.25 << 320 << 192;
}

void tst_TView::backgroundGrid()
{
    QFETCH(double, scale);
    QFETCH(int, x);
    QFETCH(int, alpha);
    Editor editor;
    // At 100 % the view looks 100 units right of the line and at height 600, which puts the column
    // and rows 580 to 636 in view, clear of the rectangle that ends at 400.
    editor.show(scale, scale < 1 ? QPointF(512, 384) : QPointF(x + 100, 600), 0x1AC);
    const QImage shot = editor.grab();
    // Alpha 96 on the dark grid: the page colour darkened, dashed. Rows 580
    // to 636 hold no horizontal grid line.
    const QColor expected = Blend(kSheet, alpha);
    const int column = editor.view->mapFromScene(QPointF(x, 600)).x();
    const int top = editor.view->mapFromScene(QPointF(x, 580)).y();
    const int bottom = editor.view->mapFromScene(QPointF(x, 636)).y();
    int dashes = 0, other = 0;
    for (int y = top; y <= bottom; ++y) {
        const QColor c = shot.pixelColor(column, y);
        // The test of alpha comes first because Blend with alpha 0 gives the sheet colour itself,
        // and plain sheet would then count as dashes. Anything that is neither dash nor sheet
        // lands in other and fails the row.
        if (alpha && Close(c, expected, 4))
            ++dashes;
        else if (!Close(c, kSheet))
            ++other;
    }
    const int rows = bottom - top + 1;
    if (alpha) {
        // Between a quarter and three quarters of the rows must be inked. At 100 % there are 57
        // rows, so 14 to 42 pass: no line at all gives 0 and a solid one 57, and both fail.
        QVERIFY2(dashes >= rows / 4, qPrintable(QString::number(dashes)));
        QVERIFY2(dashes <= rows * 3 / 4, qPrintable(QString::number(dashes))); // dashed, not solid
        QCOMPARE(other, 0);
    } else {
        QCOMPARE(other, 0);
    }
}

void tst_TView::rulersFollowTheView_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("first paint") << "none";
    QTest::newRow("Ctrl+wheel") << "wheel";
    QTest::newRow("zoom in command") << "zoomIn";
    QTest::newRow("zoom out command") << "zoomOut";
    QTest::newRow("horizontal scroll bar") << "hscroll";
    QTest::newRow("vertical scroll bar") << "vscroll";
    QTest::newRow("window resize") << "resize";
}

void tst_TView::rulersFollowTheView()
{
    QFETCH(QString, action);
    Editor editor;
    TView &view = *editor.view;
    // Each action changes the view by another route, and all must end with the rulers in step.
    // "none" matches no branch and so checks the state left by the first paint.
    if (action == "wheel") {
        const QPoint at = view.viewport()->rect().center();
        // One wheel notch of 120 with Ctrl held, sent straight to the viewport as if the pointer
        // stood at its centre.
        QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &wheel);
    } else if (action == "zoomIn") {
        view.ZoomIn();
    } else if (action == "zoomOut") {
        view.ZoomOut();
    } else if (action == "hscroll") {
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->value() + 137);
    } else if (action == "vscroll") {
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() - 59);
    } else if (action == "resize") {
        view.resize(640, 420);
        // Layout after a resize may come later than the call, so the test waits for the ruler to
        // reach its new width, 614, before it compares the ranges.
        QTRY_COMPARE(view.HorizontalRuler()->width(), 640 - 26);
    }
    QCoreApplication::processEvents();
    const double s = view.transform().m11();
    const QtRuleBar &h = *view.HorizontalRuler();
    const QtRuleBar &v = *view.VerticalRuler();
    const QPointF topLeft = view.mapToScene(QPoint(0, 0));
    // The range ends at the view's width less the ruler's 25, not at the viewport's right edge, so
    // it also spans the part of the ruler above the scroll bar.
    const QPointF bottomRight = view.mapToScene(QPoint(view.width() - 25, view.height() - 25));
    QVERIFY2(qAbs(h.lower() - topLeft.x()) < 1e-6, qPrintable(QStringLiteral("%1 %2").arg(h.lower()).arg(topLeft.x())));
    QVERIFY(qAbs(h.upper() - bottomRight.x()) < 1e-6);
    // maxSize is the ruler's length in page units: for a view 800 wide it is 775 at 100 % and 1550
    // at 50 %.
    QVERIFY(qAbs(h.maxSize() - (view.width() - 25) / s) < 1e-6);
    QVERIFY(qAbs(v.lower() - topLeft.y()) < 1e-6);
    QVERIFY(qAbs(v.upper() - bottomRight.y()) < 1e-6);
    QVERIFY(qAbs(v.maxSize() - (view.height() - 25) / s) < 1e-6);
    // The layout: rulers 25 thick along the top and the left, the box between.
    QCOMPARE(h.geometry(), QRect(25, 0, view.width() - 26, 25));
    QCOMPARE(v.geometry(), QRect(0, 25, 25, view.height() - 26));
    QCOMPARE(view.CornerBox()->geometry(), QRect(0, 0, 25, 25));
    // Viewport margins of 24 left and top.
    QCOMPARE(view.viewport()->geometry().topLeft(), QPoint(24 + view.frameWidth(), 24 + view.frameWidth()));
}

void tst_TView::rulerPixels()
{
    Editor editor;
    TView &view = *editor.view;
    editor.show(1, QPointF(400, 300), 0x1AC);
    view.UpdateRulers();
    // The pointer over the viewport draws a red line in each ruler.
    const QPoint at(300, 200);
    QTest::mouseMove(view.viewport(), at);
    QtRuleBar &h = *view.HorizontalRuler();
    QtRuleBar &v = *view.VerticalRuler();
    const QPoint global = view.viewport()->mapToGlobal(at);
    // The position arrives through the event loop, so the first comparison retries; the vertical
    // ruler is read straight after it. Each ruler keeps the pointer in its own coordinates, hence
    // mapFromGlobal.
    QTRY_COMPARE(h.position().x(), h.mapFromGlobal(global).x());
    QCOMPARE(v.position().y(), v.mapFromGlobal(global).y());
    const QImage hs = h.grab().toImage();
    const QImage vs = v.grab().toImage();
    QCOMPARE(hs.pixelColor(h.position().x(), 12), QColor(255, 0, 0));
    QCOMPARE(vs.pixelColor(12, v.position().y()), QColor(255, 0, 0));
    // Ticks stand on the page's coordinates: a major tick at every 100 at 100 %.
    const double inc = h.width() / (h.upper() - h.lower());
    const int x400 = int(std::floor((400 - h.lower()) * inc + 0.5));
    QCOMPARE(hs.pixelColor(x400, h.height() - 2), QColor(71, 71, 71));
    // The mask drops the alpha byte; 0x474747 is the same grey, 71 in each channel.
    QCOMPARE(hs.pixelColor(x400, 5).rgb() & 0xFFFFFF, 0x474747u); // the longest tick reaches the top
    // The number beside it is drawn in the ruler's grey.
    int ink = 0;
    // The box starts 2 pixels right of the tick, so the tick itself is not counted as ink. The
    // pointer's red line is no ink either, as its red channel is 255.
    for (int y = 1; y < 13; ++y)
        for (int x = x400 + 2; x < x400 + 20; ++x)
            if (hs.pixelColor(x, y).red() < 200)
                ++ink;
    QVERIFY(ink > 5);
    // Border lines.
    QCOMPARE(hs.pixelColor(h.width() / 2 + 7, 0), QColor(71, 71, 71));
    QCOMPARE(vs.pixelColor(0, v.height() / 2 + 7), QColor(71, 71, 71));
    // The corner box: dashed black cross on white.
    const QImage corner = view.CornerBox()->grab().toImage();
    QCOMPARE(corner.pixelColor(12, 2), QColor(0, 0, 0));
    QCOMPARE(corner.pixelColor(5, 5), QColor(255, 255, 255));
}

namespace {
// The parts of the widget it watches that were painted.
class PaintedParts : public QObject
{
public:
    // Returns false so that the event goes on and the widget still paints. The region only grows,
    // so several small repaints add up to the whole.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(e)->region();
        return false;
    }
    QRegion painted;
};
} // namespace

void tst_TView::rulersRepaintAsTheyMove_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("vertical scroll bar") << "vscroll" << false << true;
    QTest::newRow("horizontal scroll bar") << "hscroll" << true << false;
    QTest::newRow("zoom") << "zoom" << true << true;
}

// A ruler is painted again whole when its range moves, and only then:
// otherwise no more than the part a scroll bar beside it shares.
void tst_TView::rulersRepaintAsTheyMove()
{
    QFETCH(QString, action);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    Editor editor;
    TView &view = *editor.view;
    editor.show(1, QPointF(500, 380), 0x1AC);
    PaintedParts h, v;
    // Installed after show() has pumped the events, so paints from opening and zooming are not
    // counted.
    view.HorizontalRuler()->installEventFilter(&h);
    view.VerticalRuler()->installEventFilter(&v);
    if (action == "vscroll")
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() - 59);
    else if (action == "hscroll")
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->value() + 137);
    else
        view.ZoomIn();
    QCoreApplication::processEvents();
    // What remains of the ruler after the painted parts are taken away is empty only if all of it
    // was painted. For a ruler that should not move, a partial repaint passes and a whole one
    // fails.
    QCOMPARE(QRegion(view.HorizontalRuler()->rect()).subtracted(h.painted).isEmpty(), horizontal);
    QCOMPARE(QRegion(view.VerticalRuler()->rect()).subtracted(v.painted).isEmpty(), vertical);
}

void tst_TView::overlayAndTolerances_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("reference");
    QTest::addColumn<int>("pen");
    // The reference length is 20 / scale and the pen 2 / scale, with the pen held between 2 and 6.
    // At 400 % the pen would be 0.5 and is held to 2.
    QTest::newRow("100 %") << 1.0 << 20.0 << 2;
    QTest::newRow("50 %") << 0.5 << 40.0 << 4;
    QTest::newRow("25 %: 8 held to 6") << 0.25 << 80.0 << 6;
    QTest::newRow("400 %") << 4.0 << 5.0 << 2;
}

void tst_TView::overlayAndTolerances()
{
    QFETCH(double, scale);
    QFETCH(double, reference);
    QFETCH(int, pen);
    Editor editor;
    editor.view->SetScale(scale);
    QCoreApplication::processEvents();
    QVERIFY(qAbs(OverlayReferenceLength - reference) < 1e-6);
    QCOMPARE(OverlayPenWidth, pen);
    // The kernel view's tolerances follow the overlay pen.
    CGVDrawView *kernel = editor.view->GetDrawView();
    // The tolerances in page units grow with the pen: at 25 % the pen of 6 gives 36 for a hit and
    // 18 for a move. The tolerance in pixels stays at 12.
    QCOMPARE(kernel->GetHitTolLogic(), qint16(6 * pen));
    QCOMPARE(kernel->GetMinMoveLogic(), qint16(3 * pen));
    QCOMPARE(kernel->GetHitTolPix(), quint16(12));
}

namespace {

// The box of the pixels of one colour within a window of the grab.
QRect ColourBox(const QImage &image, const QRect &window, const QColor &colour)
{
    // Starts as a null rectangle, which gives way to the first pixel united with it. If the colour
    // is not found the box stays invalid, which callers test with isValid(). The match is exact,
    // without tolerance, and gaps inside the box go unnoticed.
    QRect box;
    const QRect r = window & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

void tst_TView::handlesKeepTheirScreenSize_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("50 %") << 0.5;
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("400 %") << 4.0;
    QTest::newRow("1600 %") << 16.0;
}

// The marked rectangle's corner handle and left rotation handle, grabbed at
// a zoom: the same pixel size as at 100 %, and the corner grips within its
// few pixels on the screen.
void tst_TView::handlesKeepTheirScreenSize()
{
    QFETCH(double, scale);
    Editor editor;
    TView &view = *editor.view;
    CGVDrawView *kernel = view.GetDrawView();
    // A rectangle about 240 x 120 pixels on the screen, all of it in view.
    const int l = qMax(20, int(120 / scale));
    editor.rect->NbcSetLogicRect(GVPRect(300, 300, 300 + 2 * l, 300 + l));
    kernel->MarkObj(editor.rect, editor.pageView());
    QCOMPARE(kernel->GetMarkedObjCount(), 1u);
    // Passes the kernel's own flags back in, so only scale and centre change.
    editor.show(scale, QPointF(300 + l, 300 + l / 2), kernel->GetDisplayFlags());
    view.Redraw();
    QCoreApplication::processEvents();
    const QImage shot = editor.grab();

    const QPoint corner = view.mapFromScene(QPointF(300, 300));
    // Looks 12 pixels to each side of the corner, which allows for rounding but keeps the other
    // handles out. The colour is the handle's inside, without its border.
    const QRect frameHandle = ColourBox(shot, QRect(corner - QPoint(12, 12), QSize(25, 25)), QColor(0xFA, 0xFA, 0xFA));
    if (!frameHandle.isValid())
        shot.save(QStringLiteral("/tmp/h13_handles_%1.png").arg(scale));
    QVERIFY2(frameHandle.isValid(), qPrintable(QString::number(scale)));
    // A 7-pixel square: its white inside 5 x 5 at every zoom.
    QCOMPARE(frameHandle.size(), QSize(5, 5));
    QVERIFY(qAbs(frameHandle.center().x() - corner.x()) <= 2 && qAbs(frameHandle.center().y() - corner.y()) <= 2);

    // The left rotation handle: 20 pixels out from the middle of the left
    // edge (two page units at least), a 12-pixel square.
    const QPoint middle = view.mapFromScene(QPointF(300, 300 + l / 2));
    // Two page units are 32 pixels at 1600 %, more than 20. At 400 % they are only 8, so the 20
    // pixels count there and at the lower zooms.
    const int out = qMax(20, qRound(2 * scale));
    // The window ends 8 pixels or more short of the rectangle's edge, so the frame handle in the
    // middle of that edge stays out of it. The 10 x 10 expected is the 12-pixel square less a
    // border of 1 on each side.
    const QRect rotate = ColourBox(shot, QRect(middle - QPoint(out + 12, 12), QSize(24, 25)), QColor(190, 214, 228));
    QVERIFY2(rotate.isValid(), qPrintable(QString::number(scale)));
    QCOMPARE(rotate.size(), QSize(10, 10));
    QVERIFY(qAbs(rotate.center().x() - (middle.x() - out)) <= 2);

    // Grips where it shows: 3 pixels off its centre, on the screen.
    const QPointF grip = view.mapToScene(corner + QPoint(3, 3));
    GVPHdl *hdl = kernel->PickHandle(GVPPoint(qRound(grip.x()), qRound(grip.y())));
    QVERIFY(hdl);
    QCOMPARE(hdl->GetKind(), GVP_HDL_UPLFT);
    // Not 30 pixels away, whatever the zoom.
    const QPointF far = view.mapToScene(corner + QPoint(-30, -30));
    QVERIFY(!kernel->PickHandle(GVPPoint(qRound(far.x()), qRound(far.y()))));
}

void tst_TView::fitRect_data()
{
    QTest::addColumn<QRect>("edges"); // left, top, right, bottom
    QTest::addColumn<double>("factor"); // viewport over rectangle, in the tighter direction; 0: the bounds
    // The last two numbers are right and bottom, stored in the QRect's width and height fields.
    // The row's right edge is 407, and the width worked out in the test is 407 - 100 + 1 = 308.
    QTest::newRow("2.6 times smaller") << QRect(100, 100, 100 + 307, 100 + 229) << 1.0;
    // Larger than the view: fits, it no longer jumps to 1/64.
    QTest::newRow("twice larger") << QRect(0, 0, 1599, 1199) << 1.0;
    QTest::newRow("16 units") << QRect(300, 300, 315, 315) << 1.0;
    QTest::newRow("huge: never below 1/64") << QRect(0, 0, 300000, 300000) << 0.0;
    QTest::newRow("one unit: never above the zoom box's 25600 %") << QRect(300, 300, 300, 300) << 0.0;
}

void tst_TView::fitRect()
{
    QFETCH(QRect, edges);
    QFETCH(double, factor);
    Editor editor;
    TView &view = *editor.view;
    // CRect takes edges, and the QRect merely carries them, so right() and bottom() must not be
    // used on it: they would add left and top once more.
    view.FitRect(CRect(edges.x(), edges.y(), edges.width(), edges.height()));
    QCoreApplication::processEvents();
    const QSize vp = view.viewport()->size();
    // Both edges belong to the rectangle, so 300 to 315 is 16 units wide and 300 to 300 is 1,
    // never 0.
    const double rw = edges.width() - edges.x() + 1;
    const double rh = edges.height() - edges.y() + 1;
    // The tighter direction decides, and 5 % is left free around it. The result is then held
    // between 1/64 and 256: the rectangle of 300001 units would need about 0.002 and gets
    // 0.015625.
    const double fit = 0.95 * qMin(vp.width() / rw, vp.height() / rh);
    const double scale = qBound(0.015625, fit, 256.0);
    QVERIFY2(qAbs(view.GetScale() - scale) < 1e-3, qPrintable(QString::number(view.GetScale())));
    if (factor > 0) {
        // The whole rectangle shows, centred.
        const QRect shown(view.mapFromScene(QPointF(edges.x(), edges.y())),
                          view.mapFromScene(QPointF(edges.width() + 1, edges.height() + 1)));
        QVERIFY2(view.viewport()->rect().contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                                         .arg(shown.x()).arg(shown.y())
                                                                         .arg(shown.width()).arg(shown.height())
                                                                         .arg(vp.width()).arg(vp.height())));
    }
    const QPointF centre = view.mapToScene(view.viewport()->rect().center());
    const QPointF wanted((edges.x() + edges.width() + 1) / 2.0, (edges.y() + edges.height() + 1) / 2.0);
    // Two pixels, turned into page units, plus one unit for rounding.
    QVERIFY(qAbs(centre.x() - wanted.x()) < 2 / view.GetScale() + 1);
    QVERIFY(qAbs(centre.y() - wanted.y()) < 2 / view.GetScale() + 1);
    // An inverted rectangle changes nothing.
    const double before = view.GetScale();
    // Right 100 is less than left 500 and bottom less than top, so there is no size to fit.
    view.FitRect(CRect(500, 500, 100, 100));
    QCOMPARE(view.GetScale(), before);
}

void tst_TView::zoomNeverBelowSmallest()
{
    Editor editor;
    TView &view = *editor.view;
    // ZoomAt takes the new scale itself, not a factor: 0.001 is raised to 1/64, and the 2 further
    // down gives exactly 2 although the view stood at 1/64.
    view.ZoomAt(CPoint(500, 400), 0.001);
    QCOMPARE(view.GetScale(), 0.015625);
    // Already at the smallest scale, so a further step out must leave the value exactly where it
    // is.
    view.ZoomOut();
    QCOMPARE(view.GetScale(), 0.015625);
    view.ZoomAt(CPoint(500, 400), 2);
    QCOMPARE(view.GetScale(), 2.0);
    const QPointF centre = view.mapToScene(view.viewport()->rect().center());
    QVERIFY(qAbs(centre.x() - 500) < 1.5 && qAbs(centre.y() - 400) < 1.5);
}

void tst_TView::mapToSceneEmpty()
{
    Editor editor;
    CPoint points[2] = { CPoint(10, 20), CPoint(30, 40) };
    // A count of zero or less must leave the array alone; the two checks below find the original
    // values still there.
    editor.view->MapToScene(points, 0);
    editor.view->MapToScene(points, -1);
    QCOMPARE(points[0].x, 10);
    QCOMPARE(points[1].y, 40);
    // Converts in place: viewport pixels go in and page units, rounded to whole numbers, come out.
    editor.view->MapToScene(points, 2);
    const QPointF p = editor.view->mapToScene(QPoint(30, 40));
    QCOMPARE(points[1].x, qRound(p.x()));
    CPoint back = points[1];
    editor.view->MapFromScene(&back, 1);
    // Page coordinates were rounded to whole units on the way, so the trip back may miss by a
    // pixel in each direction.
    QVERIFY(qAbs(back.x - 30) <= 1 && qAbs(back.y - 40) <= 1);
}

void tst_TView::dragScrollSnapshot_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("wholePicture");
    // 0x00C keeps page and margin but neither grid nor help lines, so the two grabs can be
    // compared in full.
    QTest::newRow("sheet and shapes") << 0x00C << true;
    // The grid and help lines behind the shapes are laid over the picture:
    // the same everywhere but on the shapes.
    QTest::newRow("grid and help lines behind") << 0x0AC << false;
}

void tst_TView::dragScrollSnapshot()
{
    QFETCH(int, flags);
    QFETCH(bool, wholePicture);
    Editor editor;
    TView &view = *editor.view;
    editor.show(1, QPointF(400, 350), quint16(flags));
    QImage normal = editor.grab();
    // Hold the horizontal scroll bar's slider.
    QScrollBar *bar = view.horizontalScrollBar();
    // The slider's place depends on the style, the range and the value, so the style is asked for
    // it. A press beside the slider would page the bar instead of holding it, and no drag would
    // start.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    const QRect slider = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, slider.center());
    QVERIFY(bar->isSliderDown());
    QVERIFY(editor.page->m_bDragScroll);
    QVERIFY(view.ScrollSnapshot());
    // The page of 1024 x 768 plus 2 in each direction.
    QCOMPARE(view.ScrollSnapshot()->size(), QSize(1026, 770));
    // Page and view refer to the same image, so both pointers must be cleared together; the checks
    // after the release ask for that.
    QCOMPARE(editor.page->m_pDragSnapshot, view.ScrollSnapshot());
    // Painted from the snapshot, the page looks as painted from its shapes.
    QImage fromSnapshot = editor.grab();
    if (!wholePicture) {
        // One unit more than the shape at the left and top and two at the right and bottom, so its
        // edge pixels are masked too. Both pictures get the same black patch and are then compared
        // exactly.
        const QRect shape(view.mapFromScene(QPointF(299, 299)), view.mapFromScene(QPointF(502, 402)));
        QPainter(&normal).fillRect(shape, Qt::black);
        QPainter(&fromSnapshot).fillRect(shape, Qt::black);
    }
    QCOMPARE(fromSnapshot, normal);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, slider.center());
    QVERIFY(!editor.page->m_bDragScroll);
    QVERIFY(!view.ScrollSnapshot());
    QVERIFY(!editor.page->m_pDragSnapshot);
}

void tst_TView::noSnapshotAboveZoomOne()
{
    Editor editor;
    TView &view = *editor.view;
    editor.show(2, QPointF(400, 350), 0x1AC);
    // Emits the signal directly, which skips the mouse work of dragScrollSnapshot; only the view's
    // answer to the signal is tested here.
    emit view.horizontalScrollBar()->sliderPressed();
    QVERIFY(!editor.page->m_bDragScroll);
    QVERIFY(!view.ScrollSnapshot());
    emit view.horizontalScrollBar()->sliderReleased();
    // Exactly 100 % still takes a snapshot, so the limit is above 1 and not at it. The other bar
    // is used to show that either one starts it.
    editor.view->SetScale(1);
    emit view.verticalScrollBar()->sliderPressed();
    QVERIFY(editor.page->m_bDragScroll);
    emit view.verticalScrollBar()->sliderReleased();
    QVERIFY(!editor.page->m_bDragScroll);
}

void tst_TView::pictureAsLaidWhole_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("fromSnapshot");
    QTest::addColumn<QColor>("backdrop");
    const QColor grey(0xA0, 0xA0, 0xA0);
    QTest::newRow("100 %, top left") << 1.0 << QPointF(300, 250) << 0x1AC << false << grey;
    QTest::newRow("100 %, bottom right") << 1.0 << QPointF(900, 700) << 0x1AC << false << grey;
    QTest::newRow("100 %, no margin") << 1.0 << QPointF(300, 250) << 0x1A4 << false << grey;
    QTest::newRow("page hidden") << 1.0 << QPointF(300, 250) << 0x1A8 << false << grey;
    QTest::newRow("50 %") << 0.5 << QPointF(512, 384) << 0x1AC << false << grey;
    // At 30 % page edges fall between pixels, so rounding differences between the two ways of
    // painting would show here first.
    QTest::newRow("30 %") << 0.3 << QPointF(512, 384) << 0x1AC << false << grey;
    QTest::newRow("200 %") << 2.0 << QPointF(20, 30) << 0x1AC << false << grey;
    QTest::newRow("from the snapshot, top left") << 1.0 << QPointF(300, 250) << 0x1AC << true << grey;
    QTest::newRow("from the snapshot, bottom right") << 1.0 << QPointF(900, 700) << 0x0AC << true << grey;
    QTest::newRow("from the snapshot, no margin") << 1.0 << QPointF(300, 250) << 0x184 << true << grey;
    QTest::newRow("from the snapshot, page hidden") << 1.0 << QPointF(300, 250) << 0x1A8 << true << grey;
    QTest::newRow("from the snapshot at 50 %") << 0.5 << QPointF(512, 384) << 0x1AC << true << grey;
    QTest::newRow("from the snapshot at 30 %") << 0.3 << QPointF(512, 384) << 0x1AC << true << grey;
    // A background that lets the viewport's own show through.
    QTest::newRow("translucent background") << 1.0 << QPointF(300, 250) << 0x1AC << false << QColor(255, 0, 0, 100);
}

// The viewport leaves out the background the page's picture covers, and the
// picture the board's: the pixels are the ones each layer laid whole left.
void tst_TView::pictureAsLaidWhole()
{
    QFETCH(double, scale);
    QFETCH(QPointF, centre);
    QFETCH(int, flags);
    QFETCH(bool, fromSnapshot);
    QFETCH(QColor, backdrop);
    Editor editor;
    TView &view = *editor.view;
    view.setBackgroundBrush(backdrop);
    editor.show(scale, centre, quint16(flags));
    QScrollBar *bar = view.verticalScrollBar();
    if (fromSnapshot) {
        emit bar->sliderPressed();
        QVERIFY(view.ScrollSnapshot());
        // Moves the view after the snapshot was taken, so the page is painted at a new offset from
        // an image made at the old one.
        bar->setValue(bar->value() - 7);
        QCoreApplication::processEvents();
    }
    // Both pictures are brought to RGB32, so the alpha byte is the same and whole pixel values can
    // be compared.
    const QImage shot = editor.grab().convertToFormat(QImage::Format_RGB32);
    // Must run before the slider is released, since the release drops the snapshot that LaidWhole
    // looks for on the page.
    const QImage whole = LaidWhole(view);
    if (fromSnapshot)
        emit bar->sliderReleased();
    QCOMPARE(shot.size(), whole.size());
    int differ = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != whole.pixel(x, y) && differ++ == 0)
                first = QPoint(x, y);
    QVERIFY2(!differ, qPrintable(QStringLiteral("%1 pixels differ, the first at %2,%3").arg(differ).arg(first.x()).arg(first.y())));
}

// With nothing to paint the viewport shows its own background.
void tst_TView::viewportWithoutPage()
{
    TestEditorHost host;
    // Built without a scene, so there is no page and none of the layers the other tests look for.
    TView view;
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QWidget *port = view.viewport();
    const QImage shot = port->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb base = port->palette().color(port->backgroundRole()).rgb();
    int other = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            other += shot.pixel(x, y) != base;
    QCOMPARE(other, 0);
}

void tst_TView::autoScroll()
{
    Editor editor;
    TView &view = *editor.view;
    editor.show(1, QPointF(500, 380), 0x1AC);
    QScrollBar *h = view.horizontalScrollBar();
    QScrollBar *v = view.verticalScrollBar();
    const int h0 = h->value();
    const int v0 = v->value();
    // The press starts the timer at once, although the pointer is still inside; each tick then
    // looks at where the pointer is.
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QVERIFY(view.AutoScrollTimer()->isActive());
    QCOMPARE(view.AutoScrollTimer()->interval(), 100);
    // Held left of the viewport: 100 to the left per tick, nothing vertical.
    QCursor::setPos(view.viewport()->mapToGlobal(QPoint(-10, 100)));
    // Takes at least two ticks of 100. The remainder check works only while the bar has not run
    // into its minimum, so the starting centre must leave room on the left.
    QTRY_VERIFY(h->value() <= h0 - 200);
    QCOMPARE((h0 - h->value()) % 100, 0);
    QCOMPARE(v->value(), v0);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QVERIFY(!view.AutoScrollTimer()->isActive());
    // Below the viewport, without the button: nothing.
    const int h1 = h->value();
    QCursor::setPos(view.viewport()->mapToGlobal(QPoint(100, view.viewport()->height() + 5)));
    // Calls the tick directly, since the timer is stopped and would never deliver it. The cursor
    // is out of bounds, so only the missing button can keep the bars still.
    view.onScrollTimeout();
    QCOMPARE(v->value(), v0);
    QCOMPARE(h->value(), h1);
}

namespace {
// Counts the timer calls the view passes on.
class TimedShape : public CGVDrawShape
{
public:
    void OnTimer(int id) override { ticks << id; }
    void OnFlashTimer(int id) override { flashes << id; }
    QList<int> ticks;
    QList<int> flashes;
};
} // namespace

void tst_TView::shapeTimers()
{
    Editor editor;
    TView &view = *editor.view;
    // Lives on the stack and dies before the editor, so its timer has to be unregistered within
    // this test.
    TimedShape shape;
    const int id = view.RegisterTimerEvent(&shape, 10);
    QVERIFY(id > 0);
    QCOMPARE(view.ShapeTimerCount(), 1);
    QTRY_VERIFY(shape.ticks.size() >= 2);
    // One tick calls both OnTimer and OnFlashTimer with the id that the registration returned.
    QCOMPARE(shape.ticks.first(), id);
    QCOMPARE(shape.flashes.first(), id);
    view.UnregisterTimerEvent(id);
    QCOMPARE(view.ShapeTimerCount(), 0);
    const int seen = shape.ticks.size();
    // Five periods of 10 ms, time enough for a timer that was still running to be noticed.
    QTest::qWait(50);
    QCOMPARE(shape.ticks.size(), seen);
    // Unknown ids are ignored by both.
    view.UnregisterTimerEvent(id + 1000);
    view.DoTimerEvent(id + 1000);
    QCOMPARE(shape.ticks.size(), seen);

    // The designer's flash lasts one period: the shape's own flash timer,
    // registered through its host, ends at its first tick.
    CGVDrawShape *rect = editor.rect;
    // The shape registers its timer through its parent window, so the view is set first; the timer
    // then appears in the view's own count.
    rect->SetParentWnd(&view);
    // The shape must know the id as its flash timer; -1 afterwards means that none is running.
    rect->m_nFlashTimerId = rect->RegisterTimerEvent(rect, 10);
    QVERIFY(rect->m_nFlashTimerId > 0);
    QCOMPARE(view.ShapeTimerCount(), 1);
    QTRY_COMPARE(view.ShapeTimerCount(), 0);
    QCOMPARE(rect->m_nFlashTimerId, -1);
}

void tst_TView::miniMap()
{
    Editor editor(2000, 1000);
    QImage image(200, 200, QImage::Format_RGB32);
    // The scale is the smaller of 200 / 2000 and 200 / 1000, so 0.1. The page becomes 200 x 100
    // and starts at row (200 - 100) / 2 = 50, which puts rows 20 and 180 outside it.
    editor.view->DrawMiniMap(&image, 200, 200);
    // Scaled by 0.1 and centred: green above and below the page.
    QCOMPARE(image.pixelColor(100, 20), QColor(0, 255, 0));
    QCOMPARE(image.pixelColor(100, 180), QColor(0, 255, 0));
    QVERIFY(Close(image.pixelColor(100, 100), kSheet));
    // The red rectangle at (300, 300)-(500, 400) lands at (30, 80)-(50, 90).
    QVERIFY(Close(image.pixelColor(40, 85), QColor(255, 0, 0)));
    // Nothing is drawn while the page shows from its scroll snapshot.
    editor.page->m_bDragScroll = 1;
    image.fill(Qt::black);
    editor.view->DrawMiniMap(&image, 200, 200);
    QCOMPARE(image.pixelColor(100, 20), QColor(0, 0, 0));
    editor.page->m_bDragScroll = 0;
}

void tst_TView::switchPageByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("second page") << QStringLiteral("Pumps") << QStringLiteral("Pumps");
    QTest::newRow("third page") << QStringLiteral("Tanks") << QStringLiteral("Tanks");
    // An unknown name shows the first page; one character is no name.
    QTest::newRow("unknown name") << QStringLiteral("Nowhere") << QStringLiteral("Page0");
    QTest::newRow("one character") << QStringLiteral("P") << QStringLiteral("Tanks");
    QTest::newRow("empty") << QString() << QStringLiteral("Tanks");
}

void tst_TView::switchPageByName()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    TestEditorHost host;
    DiagramScene scene;
    TView view(&scene);
    CGVDataModel *model = view.GetModel();
    for (const char *pageName : {"Pumps", "Tanks"}) {
        auto *page = new CGVPage(model, 0);
        page->SetSize(GVPSize(800, 600));
        page->SetName(QLatin1String(pageName));
        // 0xFFFF puts the page at the end here, while SetCurrentPage below takes the same number
        // for the first page.
        model->InsertPage(page, 0xFFFF);
    }
    // Starts every row from the last page, so a name that is ignored leaves "Tanks" showing and
    // can be told from an unknown one, which leads to "Page0".
    view.SwitchPageByName(QStringLiteral("Tanks"));
    QCOMPARE(view.GetPage()->GetName(), QStringLiteral("Tanks"));
    view.SwitchPageByName(name);
    QCOMPARE(view.GetPage()->GetName(), shown);
    // The page switcher is refilled with the names and shows the page.
    view.UpdatePageCombo();
    QCOMPARE(host.m_pageNames, (QStringList{QStringLiteral("Page0"), QStringLiteral("Pumps"), QStringLiteral("Tanks")}));
    QCOMPARE(host.m_currentName, shown);
    // 0xFFFF is the first page, a number past the end the last.
    QVERIFY(view.SetCurrentPage(0xFFFF));
    QCOMPARE(view.GetPage()->GetName(), QStringLiteral("Page0"));
    // The model holds three pages, numbers 0 to 2, so 7 is held to 2 and the call still returns
    // true.
    QVERIFY(view.SetCurrentPage(7));
    QCOMPARE(view.GetPage()->GetName(), QStringLiteral("Tanks"));
}

// The shell's Undo and Redo are enabled exactly while the document can undo
// and redo; the view's own Undo and Redo keep them in step.
void tst_TView::undoActionsFollowTheDocument()
{
    TestEditorHost host;
    QAction undo(QStringLiteral("&Undo"), nullptr);
    QAction redo(QStringLiteral("&Repeat"), nullptr);
    // The view finds the actions by these exact texts, ampersand included. They are declared
    // before the view, so they outlive it.
    host.m_actions.insert(QStringLiteral("&Undo"), &undo);
    host.m_actions.insert(QStringLiteral("&Repeat"), &redo);
    DiagramScene scene;
    TView view(&scene);
    view.UpdateUndoActions();
    QVERIFY(!undo.isEnabled());
    QVERIFY(!redo.isEnabled());
    CGVDataModel *model = view.GetModel();
    CGVDrawShape *shape = view.GetPage()->GetObj(0);
    const GVPRect before = shape->GetSnapRect();
    model->BegUndo(QStringLiteral("Undo Geo"));
    // Recorded before the rectangle is moved, because the undo object takes the old geometry from
    // the shape. BegUndo and EndUndo make one step of it.
    model->AddUndo(new CGVUndoGeoObj(*shape));
    shape->SetLogicRect(GVPRect(500, 500, 700, 700));
    model->EndUndo();
    // The model was changed directly, so the actions are refreshed by hand; view.Undo() and
    // view.Redo() below do it themselves.
    view.UpdateUndoActions();
    QVERIFY(undo.isEnabled());
    QVERIFY(!redo.isEnabled());
    view.Undo();
    QCOMPARE(shape->GetSnapRect(), before);
    QVERIFY(!undo.isEnabled());
    QVERIFY(redo.isEnabled());
    view.Redo();
    QCOMPARE(shape->GetSnapRect(), GVPRect(500, 500, 700, 700));
    QVERIFY(undo.isEnabled());
    QVERIFY(!redo.isEnabled());
    // Without the shell's commands nothing is touched.
    host.m_actions.clear();
    // This undoes the only step, which would normally disable the action. It stays enabled because
    // the view no longer finds it.
    view.Undo();
    QVERIFY(undo.isEnabled());
}

void tst_TView::fitAll()
{
    Editor editor(2000, 1000);
    // Starts far from the result, so the scale cannot be right by chance.
    editor.view->SetScale(16);
    editor.view->FitAll();
    // Uses the size of the view, not of its viewport. At 800 x 600 this is 0.95 x min(0.4, 0.6) =
    // 0.38, where 4 page units are about 1.5 pixels.
    const double s = 0.95 * qMin(editor.view->width() / 2000.0, editor.view->height() / 1000.0);
    QCOMPARE(editor.view->GetScale(), qMax(0.015625, s));
    const QPointF centre = editor.view->mapToScene(editor.view->viewport()->rect().center());
    QVERIFY2(qAbs(centre.x() - 1000) <= 4 && qAbs(centre.y() - 500) <= 4,
             qPrintable(QStringLiteral("%1 %2").arg(centre.x()).arg(centre.y())));
}

namespace {
// At file scope because a Qt message handler is a plain function and has no object to store the
// text in.
QStringList s_messages;
void Capture(QtMsgType, const QMessageLogContext &, const QString &text)
{
    s_messages << text;
}
} // namespace

void tst_TView::paintDoesNotLog()
{
    Editor editor;
    s_messages.clear();
    const QtMessageHandler old = qInstallMessageHandler(Capture);
    // repaint() paints before it returns, so the messages arrive while the handler is installed;
    // update() would only queue the paint.
    editor.view->viewport()->repaint();
    editor.view->repaint();
    // Put back before the check, so that the test's own output takes the usual way.
    qInstallMessageHandler(old);
    QVERIFY2(!s_messages.contains(QStringLiteral("Paint now")), qPrintable(s_messages.join('\n')));
}

void tst_TView::vertSort()
{
    CGVDrawShape a, b;
    a.NbcSetLogicRect(GVPRect(0, 10, 5, 20));
    b.NbcSetLogicRect(GVPRect(0, 30, 5, 40));
    YPLContainer list(16, 16, 16);
    HMIVertSort sort(list);
    // Sorts from top to bottom: a starts at 10 and b at 30, so a comes first.
    QCOMPARE(sort.Compare(&a, &b), -1);
    QCOMPARE(sort.Compare(&b, &a), 1);
    // Equal items give 1, not 0, and so do two null pointers; a null first item goes before a real
    // one. Code that waits for 0 to find equal items would never see it here.
    QCOMPARE(sort.Compare(&a, &a), 1);
    QCOMPARE(sort.Compare(nullptr, &b), -1);
    QCOMPARE(sort.Compare(nullptr, nullptr), 1);
}

// Supplies main() with an application object, which the widgets need. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_TView)
#include "tst_tview.moc"
