#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "kernel/geometry/yplregion.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/controls/gvcontrolbase.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/controls/gvhostedwidgetshape.h"
#include "shapes/controls/gvpkelvrabaseshape.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/hmi/hmigaugeclockshape.h"
#include "tests/shapes/hmi/hmipixels.h"
#include "testeditorhost.h"

#include <QtTest/QtTest>

#include <memory>

// How the designer paints the widget shapes in a page window: hosted
// widgets never open a live widget, input controls open one only for an
// in-place edit, the references show their symbols (and nothing at run
// time), a chart shows a font colour change at the next repaint, and every
// other widget looks as the runtime draws it.
class tst_DesignerWidgetPaint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void noLiveWidget();
    void inputControlOpensOnlyForAnEdit();
    void scaleSymbol_data();
    void scaleSymbol();
    void outOfRangeKeepsGluePoints_data();
    void outOfRangeKeepsGluePoints();
    void rotateSymbol();
    void referencesInPageWindow();
    void chartFontColourAtNextRepaint();
    void designerLooksAsRuntime_data();
    void designerLooksAsRuntime();
    void pageWindowLooksAsRuntime_data();
    void pageWindowLooksAsRuntime();
};

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kFill = 0xFF00C000;

// A page window of 800 x 600 showing a white page of 1000 x 800.
struct Window
{
    Window()
    {
        host.m_current = view.get();
        view->resize(800, 600);
        page = view->GetPage();
        while (page->count())
            delete page->RemoveObject(0);
        page->SetSize(GVPSize(1000, 800));
        scene->SetSize(GVPSize(1000, 800));
        page->SetBackColor(GVPColor(0xFFFFFF));
        view->UpdateSceneRect();
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QTRY_VERIFY(view->GetScale() < 1);
    }
    CGVDrawShape* add(int id, const GVPRect& r)
    {
        CGVDrawShape* s = PVDraw()->MakeNewObject(100, quint16(id), page, view->GetModel());
        s->DoInit();
        s->NbcSetLogicRect(r);
        s->SetModel(view->GetModel());
        page->InsertObject(s, 0xFFFF);
        return s;
    }
    QImage grab() const { return view->viewport()->grab().toImage(); }
    int widgets() const { return view->findChildren<QWidget*>().size(); }

    TestEditorHost host;
    std::unique_ptr<DiagramScene> scene = std::make_unique<DiagramScene>();
    std::unique_ptr<TView> view = std::make_unique<TView>(scene.get());
    CGVPage* page = nullptr;
};

// The shape alone on a white canvas, through its own Paint.
QImage PaintShape(const CGVDrawShape& shape, int w, int h)
{
    // The page's paint pass reads the shape's attributes first.
    const_cast<CGVDrawShape&>(shape).DoPreProp();
    return HmiPixels::draw(w, h, [&](FXPainter& painter) {
        GVXPaintInfoRec info;
        shape.Paint(painter, info);
    });
}

// A reference shape with a black one-unit line and a green fill.
std::unique_ptr<CGVDrawShape> Reference(int id, const GVPRect& r)
{
    std::unique_ptr<CGVDrawShape> s(PVDraw()->MakeNewObject(100, quint16(id), nullptr, nullptr));
    s->NbcSetLogicRect(r);
    s->SetLineColor(GVPColor(0x000000));
    s->SetLineWidth(1);
    s->SetBkColor(GVPColor(0x00C000));
    s->SetBrushType(1);
    return s;
}

bool Near(const QImage& image, QPoint p, QRgb colour, int radius = 1)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (image.rect().contains(q) && image.pixel(q) == colour)
                return true;
        }
    return false;
}

using Points = QList<QPoint>;

// Path widgets get an outline to draw; the others their rectangle.
void Place(CGVDrawShape* s, const GVPRect& r)
{
    auto* path = dynamic_cast<CGVPathShape*>(s);
    if (!path) {
        s->NbcSetLogicRect(r);
        return;
    }
    const bool closed = s->GetObjIdentifier() == 125;
    const GVPPoint pts[] = { GVPPoint(r.left, r.bottom), GVPPoint(r.left + (r.right - r.left) / 3, r.top),
                             GVPPoint(r.right - (r.right - r.left) / 3, r.bottom), GVPPoint(r.right, r.top) };
    YPLXPolygon poly(5);
    quint16 n = 0;
    for (const GVPPoint& p : pts)
        poly.Insert(n++, p, XPOLY_NORMAL);
    if (closed)
        poly.Insert(n++, pts[0], XPOLY_NORMAL);
    YPLXPolyPolygon outline;
    outline.Insert(poly);
    path->NbcSetPathPoly(outline);
}

// The runtime's page painting, as its page widget paints: the page read
// back from the file through a kernel view, out of design mode and without
// anti-aliasing, its shapes given the value.
QImage RuntimePage(GVKernelForm form, const QString& file, double value, int paints, QString* error)
{
    GV_GLOBAL::SetForm(form);
    QImage image;
    {
        CGVDataModel model;
        if (!model.OpenDocument(file)) {
            *error = model.LoadError();
        } else {
            model.SetDesignMode(0);
            CGVPage* page = model.GetPage(0);
            for (unsigned long i = 0; i < page->count(); ++i)
                page->GetObj(i)->SetSimpleValue(value);
            QWidget host;
            host.resize(page->GetWdt(), page->GetHgt());
            CGVDrawView view(&model, &host);
            view.SetCurrentObj(0, 100);
            view.ShowPage(page, GVPPoint(0, 0));
            view.SetGridVisible(0);
            image = QImage(page->GetWdt(), page->GetHgt(), QImage::Format_RGB32);
            image.fill(Qt::white);
            CDC dc(&image);
            dc.setRenderHint(QPainter::Antialiasing, false);
            dc.setRenderHint(QPainter::TextAntialiasing, false);
            dc.setRenderHint(QPainter::SmoothPixmapTransform, false);
            dc.setPen(Qt::NoPen);
            GVBasePainter painter;
            painter.SetDC(&dc);
            painter.SetFillColor(GVPColor(0x00FF00));
            for (int i = 0; i < paints; ++i)
                view.InitRedraw(&painter, &host, YPLRegion(GVPRect(0, 0, page->GetWdt(), page->GetHgt())), 0);
            dc.end();
        }
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    return image;
}

} // namespace

void tst_DesignerWidgetPaint::initTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
}

void tst_DesignerWidgetPaint::cleanupTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
}

void tst_DesignerWidgetPaint::noLiveWidget()
{
    Window w;
    QList<CGVDrawShape*> hosted;
    int x = 20;
    for (int id : { 120, 173, 181, 182, 197, 198, 199, 200, 102, 103, 104, 105, 106, 107, 108 }) {
        hosted << w.add(id, GVPRect(x, 40, x + 55, 120));
        x += 60;
    }
    const int before = w.widgets();
    QImage first;
    for (int i = 0; i < 12; ++i) {
        w.view->viewport()->update();
        const QImage shot = w.grab();
        if (i == 0)
            first = shot;
        // Deferred starts (the report's) run here.
        QCoreApplication::processEvents();
        QTest::qWait(5);
    }
    QCOMPARE(w.widgets(), before);
    for (CGVDrawShape* s : qAsConst(hosted)) {
        if (auto* input = dynamic_cast<CGVPKelvraBaseShape*>(s))
            QVERIFY(!input->GetCurControl());
        if (auto* h = dynamic_cast<CGVHostedWidgetShape*>(s))
            QVERIFY(!h->GetCurControl());
    }
    // The static looks stay on the page.
    QVERIFY(first == w.grab());
}

void tst_DesignerWidgetPaint::inputControlOpensOnlyForAnEdit()
{
    Window w;
    auto* edit = static_cast<CGVPKelvraBaseShape*>(w.add(102, GVPRect(300, 300, 460, 340)));
    edit->SetCurrentValue(2.5);
    w.grab();
    const int before = w.widgets();
    QVERIFY(!edit->GetCurControl());
    // The page editor starts the in-place edit with the view as parent.
    QVERIFY(edit->DoStartEdit(w.view.get(), GVPPoint(320, 320)));
    QVERIFY(edit->GetCurControl());
    QCOMPARE(w.widgets(), before + 1);
    QString text;
    edit->GetCurControl()->GetCurrentText(text);
    QCOMPARE(text, QStringLiteral("2.5"));
    edit->SetControlText(QStringLiteral("7"));
    edit->GetCurControl()->GetCurrentText(text);
    QCOMPARE(text, QStringLiteral("7"));
    // Painting while it is open adds no second control.
    w.grab();
    QCOMPARE(w.widgets(), before + 1);
    edit->DoEndEdit(w.view.get());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!edit->GetCurControl());
    QCOMPARE(w.widgets(), before);
    w.grab();
    QCOMPARE(w.widgets(), before);
}

void tst_DesignerWidgetPaint::scaleSymbol_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("origin");
    QTest::addColumn<Points>("black");
    QTest::addColumn<Points>("fill");
    QTest::addColumn<Points>("white");
    // The shape stands at (50, 50)-(150, 90).
    QTest::newRow("width from the left")
        << 1 << 0 << Points{ { 60, 65 }, { 80, 65 }, { 100, 70 }, { 145, 70 }, { 153, 70 }, { 147, 73 }, { 147, 67 } }
        << Points{ { 70, 64 } } << Points{ { 100, 55 }, { 100, 85 }, { 45, 70 } };
    QTest::newRow("both from the bottom right")
        << 2 << 1 << Points{ { 120, 70 }, { 140, 70 }, { 150, 70 }, { 150, 55 }, { 100, 90 }, { 55, 90 } }
        << Points{ { 130, 65 } } << Points{ { 100, 70 }, { 153, 50 }, { 100, 50 }, { 50, 70 } };
    QTest::newRow("height about the centre")
        << 0 << 2 << Points{ { 90, 70 }, { 110, 70 }, { 100, 52 }, { 100, 47 }, { 100, 93 } }
        << Points{ { 95, 65 } } << Points{ { 60, 70 }, { 140, 70 } };
    QTest::newRow("height from the top")
        << 0 << 0 << Points{ { 100, 60 }, { 100, 80 }, { 100, 88 }, { 100, 93 } } << Points{ { 95, 75 } }
        << Points{ { 100, 47 }, { 60, 70 } };
    QTest::newRow("width about the centre")
        << 1 << 2 << Points{ { 47, 70 }, { 153, 70 }, { 90, 62 }, { 120, 70 } } << Points{ { 95, 65 } }
        << Points{ { 100, 52 }, { 100, 88 } };
    QTest::newRow("both from the top left")
        << 2 << 0 << Points{ { 100, 50 }, { 50, 80 }, { 60, 70 }, { 80, 70 } } << Points{ { 70, 65 } }
        << Points{ { 150, 70 }, { 100, 90 }, { 100, 70 } };
    QTest::newRow("both about the centre")
        << 2 << 2 << Points{ { 100, 47 }, { 100, 93 }, { 47, 70 }, { 153, 70 }, { 90, 62 } } << Points{ { 95, 65 } }
        << Points{ { 60, 55 }, { 140, 85 } };
}

void tst_DesignerWidgetPaint::scaleSymbol()
{
    QFETCH(int, type);
    QFETCH(int, origin);
    QFETCH(Points, black);
    QFETCH(Points, fill);
    QFETCH(Points, white);
    auto ref = Reference(184, GVPRect(50, 50, 150, 90));
    ref->PutPropIntValue(P_ID_SCALE_TYPE, type);
    ref->PutPropIntValue(P_ID_SCALE_ORIGIN, origin);
    const QImage image = PaintShape(*ref, 220, 160);
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
        image.save(QStringLiteral("/tmp/wsh_scale_%1_%2.png").arg(type).arg(origin));
    for (const QPoint& p : black)
        QVERIFY2(Near(image, p, kBlack), qPrintable(QStringLiteral("black at %1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint& p : fill)
        QVERIFY2(Near(image, p, kFill), qPrintable(QStringLiteral("fill at %1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint& p : white)
        QVERIFY2(image.pixel(p) == kWhite, qPrintable(QStringLiteral("white at %1,%2").arg(p.x()).arg(p.y())));

    // The runtime's build draws nothing.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    const QImage runtime = PaintShape(*ref, 220, 160);
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QCOMPARE(HmiPixels::count(runtime, kWhite), 220 * 160);
}

void tst_DesignerWidgetPaint::outOfRangeKeepsGluePoints_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("origin");
    QTest::newRow("type 3") << 3 << 0;
    QTest::newRow("origin 3") << 0 << 3;
    QTest::newRow("type -1") << -1 << 1;
    QTest::newRow("origin -1") << 2 << -1;
}

void tst_DesignerWidgetPaint::outOfRangeKeepsGluePoints()
{
    QFETCH(int, type);
    QFETCH(int, origin);
    auto ref = Reference(184, GVPRect(50, 50, 150, 90));
    ref->PutPropIntValue(P_ID_SCALE_TYPE, type);
    ref->PutPropIntValue(P_ID_SCALE_ORIGIN, origin);
    QCOMPARE(HmiPixels::count(PaintShape(*ref, 220, 160), kWhite), 220 * 160);
    CGVPortShape port;
    port.m_nPortId = 1;
    ref->ForceGluePointList()->Insert(port);
    QVERIFY(HmiPixels::count(PaintShape(*ref, 220, 160), kWhite) < 220 * 160);
}

void tst_DesignerWidgetPaint::rotateSymbol()
{
    auto ref = Reference(186, GVPRect(0, 0, 100, 100));
    // The pivot draws in a black pen whatever the shape's line.
    ref->SetLineColor(GVPColor(0xFF0000));
    ref->SetLineWidth(4);
    const QImage image = PaintShape(*ref, 120, 120);
    for (const QPoint& p : Points{ { 40, 50 }, { 60, 50 }, { 50, 40 }, { 3, 3 }, { 97, 97 }, { 97, 3 }, { 3, 97 }, { 25, 25 }, { 75, 25 } })
        QVERIFY2(Near(image, p, kBlack), qPrintable(QStringLiteral("black at %1,%2").arg(p.x()).arg(p.y())));
    QCOMPARE(HmiPixels::count(image, 0xFFFF0000), 0);
    QCOMPARE(image.pixel(1, 1), kWhite);
    QCOMPARE(image.pixel(50, 10), kWhite);
    // No arrowheads, nothing outside the shape.
    QCOMPARE(image.pixel(99, 99), kWhite);
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    const QImage runtime = PaintShape(*ref, 120, 120);
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QCOMPARE(HmiPixels::count(runtime, kWhite), 120 * 120);
}

void tst_DesignerWidgetPaint::referencesInPageWindow()
{
    Window w;
    CGVDrawShape* scale = w.add(184, GVPRect(100, 100, 300, 160));
    CGVDrawShape* rotate = w.add(186, GVPRect(400, 100, 500, 200));
    for (CGVDrawShape* s : { scale, rotate }) {
        s->SetLineColor(GVPColor(0x0000FF));
        s->SetLineWidth(2);
    }
    w.view->SetScale(1);
    w.view->centerOn(QPointF(300, 150));
    QCoreApplication::processEvents();
    const QImage shot = w.grab();
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
        shot.save(QStringLiteral("/tmp/wsh_window.png"));
    auto at = [&](int x, int y) { return w.view->mapFromScene(QPointF(x, y)); };
    auto darkNear = [&](QPoint p) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QColor c = shot.pixelColor(p + QPoint(dx, dy));
                if (c.red() < 140 && c.green() < 140 && c.blue() < 140)
                    return true;
            }
        return false;
    };
    // The resizing reference's line along its middle and its arrowhead in
    // the shape's line colour; the pivot's diagonals in a plain dark pen.
    QVERIFY(Near(shot, at(200, 130), 0xFF0000FF, 2));
    QVERIFY(Near(shot, at(301, 130), 0xFF0000FF, 2));
    QVERIFY(darkNear(at(425, 125)));
    QVERIFY(darkNear(at(475, 175)));
    QVERIFY(!Near(shot, at(301, 130), kBlack, 3));
}

void tst_DesignerWidgetPaint::chartFontColourAtNextRepaint()
{
    auto red = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                n += qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
            }
        return n;
    };
    for (GVKernelForm form : { GV_FORM_DESIGNER, GV_FORM_LINUX_RUNTIME }) {
        GV_GLOBAL::SetForm(form);
        std::unique_ptr<CGVDrawShape> chart(PVDraw()->MakeNewObject(100, 192, nullptr, nullptr));
        chart->NbcSetLogicRect(GVPRect(0, 0, 300, 250));
        chart->SetFontColor(GVPColor(0x000000));
        QCOMPARE(red(PaintShape(*chart, 320, 270)), 0);
        chart->SetFontColor(GVPColor(0xFF0000));
        const int after = red(PaintShape(*chart, 320, 270));
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        // Only the designer shows it without rebuilding the chart.
        if (form == GV_FORM_DESIGNER)
            QVERIFY2(after > 20, qPrintable(QString::number(after)));
        else
            QCOMPARE(after, 0);
    }
}

void tst_DesignerWidgetPaint::designerLooksAsRuntime_data()
{
    QTest::addColumn<int>("id");
    for (int id : { 100, 121, 122, 123, 124, 125, 126, 127, 128, 129, 141, 101, 102, 103, 104, 105, 106, 107, 108, 120,
                    173, 181, 182, 197, 198, 199, 200, 183, 196, 185, 178, 140, 160, 161, 139, 180, 179, 176, 177, 130,
                    131, 132, 133, 134, 135, 136, 174, 175, 137, 138 })
        QTest::newRow(qPrintable(QString::number(id))) << id;
}

// The same shape with the same values paints alike in the designer and in
// the runtime that shares its kernel members. Each build paints a fresh
// shape: some looks move on with every paint.
void tst_DesignerWidgetPaint::designerLooksAsRuntime()
{
    QFETCH(int, id);
    auto paint = [id](GVKernelForm form) {
        GV_GLOBAL::SetForm(form);
        std::unique_ptr<CGVDrawShape> s(PVDraw()->MakeNewObject(100, quint16(id), nullptr, nullptr));
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        s->DoInit();
        s->NbcSetLogicRect(GVPRect(20, 20, 180, 140));
        s->SetMinValue(0);
        s->SetMaxValue(100);
        s->SetSimpleValue(40);
        GV_GLOBAL::SetForm(form);
        const QImage image = PaintShape(*s, 200, 160);
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        return image;
    };
    // The clocks show a fixed time: a hand near the level moves a pixel along
    // its edge within a millisecond.
    CHMIGaugeClockShape::SetTimeSource([] { return QTime(10, 8, 45, 400); });
    auto realTime = qScopeGuard([] { CHMIGaugeClockShape::SetTimeSource(nullptr); });
    QImage designer, runtime;
    for (int attempt = 0; attempt < 3 && (attempt == 0 || designer != runtime); ++attempt) {
        designer = paint(GV_FORM_DESIGNER);
        runtime = paint(GV_FORM_WINDOWS_RUNTIME);
    }
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT")) {
        designer.save(QStringLiteral("/tmp/wsh_d_%1.png").arg(id));
        runtime.save(QStringLiteral("/tmp/wsh_r_%1.png").arg(id));
    }
    QVERIFY(designer == runtime);
    // Path shapes without points and the animated text (its text runs on a
    // timer) have nothing to show here; the move path shows only while the
    // page is in design mode.
    const bool blank = id == 123 || id == 124 || id == 125 || id == 141 || id == 183;
    if (!blank)
        QVERIFY2(HmiPixels::count(designer, kWhite) < 200 * 160, "the shape draws something");
}

void tst_DesignerWidgetPaint::pageWindowLooksAsRuntime_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("designerOnly");
    // Every widget kind that has no live widget at run time.
    for (int id : { 100, 121, 122, 124, 125, 126, 127, 128, 129, 141, 27, 201, 183, 196, 185, 178, 140, 160, 161,
                    139, 180, 176, 177, 130, 131, 132, 133, 134, 135, 136, 174, 175, 137, 138, 171, 187, 188, 189,
                    190, 191, 192, 193, 194, 195 })
        QTest::newRow(qPrintable(QString::number(id))) << id << false;
    // The move path and the two references show only in the designer; the
    // image list's placeholder stands for a picture not read yet, and the
    // runtime reads its (missing) picture with the page.
    for (int id : { 123, 184, 186, 179 })
        QTest::newRow(qPrintable(QString::number(id))) << id << true;
}

// A shape drawn in the designer's page window at zoom 1 (anti-aliasing off,
// as the runtime paints) against the runtime's painting of the page the
// designer saved, with the same value: the same pixels, up to the rounding
// of gradients over the window's premultiplied picture, but where the Parts
// let them differ. The runtime's form here is the one that shares the
// designer's painters.
void tst_DesignerWidgetPaint::pageWindowLooksAsRuntime()
{
    QFETCH(int, id);
    QFETCH(bool, designerOnly);
    const GVPRect r(200, 150, 360, 270);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("one.pvg"));
    auto differing = [](const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                n += std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2
                     || std::abs(qBlue(p) - qBlue(q)) > 2;
            }
        return n;
    };
    QImage designer, runtime;
    QRect area;
    int differ = 0;
    // The clock shows a fixed time; the other clock a second of its own,
    // which may turn between the two paints.
    CHMIGaugeClockShape::SetTimeSource([] { return QTime(10, 8, 30, 250); });
    auto realTime = qScopeGuard([] { CHMIGaugeClockShape::SetTimeSource(nullptr); });
    for (int attempt = 0; attempt < 3 && (attempt == 0 || differ); ++attempt) {
        Window w;
        w.view->setRenderHints(QPainter::RenderHints());
        w.view->GetDrawView()->SetBordVisible(0);
        CGVDrawShape* s = w.add(id, r);
        Place(s, r);
        s->SetMinValue(0);
        s->SetMaxValue(100);
        s->SetSimpleValue(40);
        w.view->SetScale(1);
        w.view->centerOn(QPointF(280, 210));
        QCoreApplication::processEvents();
        QVERIFY(w.view->GetModel()->SaveDocument(file));
        GVPRect b = s->GetBoundRect();
        b.Justify();
        area = QRect(QPoint(b.left - 12, b.top - 12), QPoint(b.right + 12, b.bottom + 12));
        const QImage shot = w.grab();
        const QPoint at = w.view->mapFromScene(QPointF(area.topLeft()));
        QCOMPARE(w.view->mapFromScene(QPointF(area.bottomRight())), at + QPoint(area.width() - 1, area.height() - 1));
        designer = shot.copy(QRect(at, area.size())).convertToFormat(QImage::Format_RGB32);
        // A look that moves on with every paint (the water's waves) matches
        // after as many paints.
        for (int paints = 1; paints <= 8; ++paints) {
            QString error;
            const QImage page = RuntimePage(GV_FORM_WINDOWS_RUNTIME, file, 40, paints, &error);
            QVERIFY2(!page.isNull(), qPrintable(error));
            runtime = page.copy(area);
            differ = differing(designer, runtime);
            if (!differ || designerOnly)
                break;
        }
        if (designerOnly)
            break;
    }
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT")) {
        designer.save(QStringLiteral("/tmp/wsh_wd_%1.png").arg(id));
        runtime.save(QStringLiteral("/tmp/wsh_wr_%1.png").arg(id));
    }
    const int size = area.width() * area.height();
    if (designerOnly) {
        QCOMPARE(HmiPixels::count(runtime, kWhite), size);
        QVERIFY(HmiPixels::count(designer, kWhite) < size);
        return;
    }
    QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differ).arg(size)));
    // The animated text runs its text on a timer: nothing to show here.
    if (id != 183)
        QVERIFY2(HmiPixels::count(designer, kWhite) < size, "the shape draws something");
}

QTEST_MAIN(tst_DesignerWidgetPaint)
#include "tst_designerwidgetpaint.moc"
