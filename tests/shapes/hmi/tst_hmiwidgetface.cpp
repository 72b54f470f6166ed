#include "tests/shapes/hmi/hmipixels.h"
#include "tests/shapes/hmi/hmishapewindow.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvshapefactorytable.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/hmi/gvcheckshape.h"
#include "shapes/hmi/gvhmiface.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/hmi/hmigaugearcshape.h"
#include "shapes/hmi/hmigaugecarshape.h"
#include "shapes/hmi/hmigaugeclockshape.h"
#include "shapes/hmi/hmigaugedialshape.h"
#include "shapes/hmi/hmigaugeminishape.h"
#include "shapes/hmi/hmigaugepanelshape.h"
#include "shapes/hmi/hmigaugerailwayshape.h"
#include "shapes/hmi/hmigaugesimpleshape.h"
#include "shapes/hmi/hmirulerprogressshape.h"

#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using HmiPixels::firstDifference;
using HmiPixels::largestDifference;

using Make = std::function<CGVDrawShape*()>;

template <class T>
Make make()
{
    return [] { return new T; };
}

// The widget painted at its place on a page moved by (dx, dy), on a
// background that is not white (where blending would show), in the page
// painter's font if one is given, over what `page` paints first.
QImage paint(CGVDrawShape& shape, const QPointF& offset, int w, int h, const QFont* font = nullptr,
             const std::function<void(QPainter&)>& page = nullptr)
{
    shape.DoPreProp();
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    CDC dc(&image);
    dc.setRenderHint(QPainter::Antialiasing, false);
    if (font)
        dc.setFont(*font);
    if (page)
        page(dc);
    dc.translate(offset);
    PaintOnPage(dc, shape);
    dc.end();
    return image;
}

QImage paintInFont(CGVDrawShape& shape, const QPointF& offset, int w, int h, const QFont& font)
{
    return paint(shape, offset, w, h, &font);
}

QImage paintOver(CGVDrawShape& shape, int w, int h, const std::function<void(QPainter&)>& page)
{
    return paint(shape, QPointF(3, 4), w, h, nullptr, page);
}

} // namespace

// A change to a widget or to the page painter's font.
using Change = std::function<void(CGVDrawShape&, QFont&)>;

Q_DECLARE_METATYPE(Make)
Q_DECLARE_METATYPE(Change)

// Widgets keep images of what does not change with their value and lay
// them down instead of drawing it again. Drawn either way, with the kept
// images made anew or used again, a widget leaves the same pixels: for every
// class, at several values, sizes and places on the page, whole and
// fractional, and after a change of what the kept images show.
class tst_HmiWidgetFace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        GVHmiRegisterShapes();
        // Clocks made a moment apart must show the same time.
        CHMIGaugeClockShape::SetTimeSource([] { return QTime(10, 8, 30, 250); });
    }
    void cleanupTestCase() { CHMIGaugeClockShape::SetTimeSource(nullptr); }
    void cleanup() { GVHmiFace::SetEnabled(true); }
    void keptLooksAsDrawn_data();
    void keptLooksAsDrawn();
    void everyClassLooksAsDrawn();
    void layerBeyondItsReachIsDrawn();
    void pageChangeUnderIsDrawnAtOnce_data() { keptLooksAsDrawn_data(); }
    void pageChangeUnderIsDrawnAtOnce();
    void underBeyondItsReachIsDrawn();
    void underKeepsWhatMatchedThePage();
    void scaleChangeIsDrawnAtOnce_data();
    void scaleChangeIsDrawnAtOnce();
    void solidLooksAsDrawn_data();
    void solidLooksAsDrawn();
    void windowLooksAsDrawn_data() { keptLooksAsDrawn_data(); }
    void windowLooksAsDrawn();
    void resolutionChangeIsDrawnAtOnce_data() { keptLooksAsDrawn_data(); }
    void resolutionChangeIsDrawnAtOnce();
    void stackBlendsEveryValue_data();
    void stackBlendsEveryValue();
    void stackLooksAsDrawn_data();
    void stackLooksAsDrawn();
    void keptUnderNarrowerClipIsDrawn_data();
    void keptUnderNarrowerClipIsDrawn();
    void pageEdgeLooksAsDrawn_data() { keptLooksAsDrawn_data(); }
    void pageEdgeLooksAsDrawn();
    void underLooksAsDrawn_data();
    void underLooksAsDrawn();
    void largerPageShowsAllOfTheWidget_data() { keptLooksAsDrawn_data(); }
    void largerPageShowsAllOfTheWidget();
    void underInWindowLooksAsDrawn();
    void underNeighbourPixel_data();
    void underNeighbourPixel();
    void underLeavesWhatItNeverTouches_data();
    void underLeavesWhatItNeverTouches();
    void neighbourUnderScaleLooksAsDrawn();
    void likeWidgetsOnOnePageLookAsDrawn_data() { keptLooksAsDrawn_data(); }
    void likeWidgetsOnOnePageLookAsDrawn();
};

void tst_HmiWidgetFace::keptLooksAsDrawn_data()
{
    QTest::addColumn<Make>("makeWidget");
    QTest::newRow("ruler") << make<CHMIRulerProgressShape>();
    QTest::newRow("switch") << make<CGVCheckShape>();
    QTest::newRow("simple") << make<CHMIGaugeSimpleShape>();
    QTest::newRow("car") << make<CHMIGaugeCarShape>();
    QTest::newRow("panel") << make<CHMIGaugePanelShape>();
    QTest::newRow("arc") << make<CHMIGaugeArcShape>();
    QTest::newRow("mini") << make<CHMIGaugeMiniShape>();
    QTest::newRow("dial") << make<CHMIGaugeDialShape>();
    QTest::newRow("clock") << make<CHMIGaugeClockShape>();
    QTest::newRow("railway") << make<CHMIGaugeRailwayShape>();
}

void tst_HmiWidgetFace::keptLooksAsDrawn()
{
    QFETCH(Make, makeWidget);
    const QSize sizes[] = { QSize(60, 60), QSize(137, 91), QSize(240, 240), QSize(31, 47) };
    const QPointF offsets[] = { QPointF(0, 0), QPointF(17, -9), QPointF(2.5, 0.25) };
    const double values[] = { 0, 12.5, 50, 99.9, 100, 250, -20 };
    for (const QSize& size : sizes) {
        std::unique_ptr<CGVDrawShape> widget(makeWidget());
        widget->NbcSetLogicRect(GVPRect(23, 31, 23 + size.width(), 31 + size.height()));
        const int w = size.width() + 80, h = size.height() + 80;
        for (const QPointF& offset : offsets) {
            for (double value : values) {
                widget->SetCurrentValue(value);
                GVHmiFace::SetEnabled(false);
                const QImage drawn = paint(*widget, offset, w, h);
                GVHmiFace::SetEnabled(true);
                const QImage first = paint(*widget, offset, w, h);
                const QImage again = paint(*widget, offset, w, h);
                if (qEnvironmentVariableIsSet("GV_FACE_DUMP") && drawn != first) {
                    drawn.save(QStringLiteral("/tmp/face_drawn.png"));
                    first.save(QStringLiteral("/tmp/face_first.png"));
                }
                const QString where = QStringLiteral("size %1x%2, offset %3,%4, value %5")
                                          .arg(size.width())
                                          .arg(size.height())
                                          .arg(offset.x())
                                          .arg(offset.y())
                                          .arg(value);
                QVERIFY2(drawn == first, qPrintable(where + QStringLiteral(": first paint differs by %1")
                                                                .arg(largestDifference(drawn, first))
                                                    + firstDifference(drawn, first)));
                QVERIFY2(drawn == again, qPrintable(where + QStringLiteral(": kept paint differs by %1")
                                                                .arg(largestDifference(drawn, again))
                                                    + firstDifference(drawn, again)));
            }
        }
        // What the kept images show changes: they are made again.
        widget->SetPatternColor(GVPColor(0x10A040));
        widget->SetLineColor(GVPColor(0x802020));
        widget->SetBkColor(GVPColor(0xE0E0A0));
        widget->SetMaxValue(400);
        GVHmiFace::SetEnabled(false);
        const QImage drawn = paint(*widget, QPointF(3, 4), w, h);
        GVHmiFace::SetEnabled(true);
        QCOMPARE(paint(*widget, QPointF(3, 4), w, h), drawn);
        // Half transparent: drawn as always.
        widget->SetTransparentValue(128);
        GVHmiFace::SetEnabled(false);
        const QImage faint = paint(*widget, QPointF(3, 4), w, h);
        GVHmiFace::SetEnabled(true);
        QCOMPARE(paint(*widget, QPointF(3, 4), w, h), faint);
    }
}

// Every shape class the factory makes, widgets or not, paints the same
// with kept images as without.
void tst_HmiWidgetFace::everyClassLooksAsDrawn()
{
    const auto place = [](CGVDrawShape& shape) {
        if (shape.IsA(&CGVPathShape::CreateType)) {
            GVPPoint points[] = { GVPPoint(10, 20), GVPPoint(110, 20), GVPPoint(110, 70) };
            YPLXPolyPolygon outlines;
            outlines.Insert(YPLXPolygon(points, nullptr, 3, 0));
            static_cast<CGVPathShape&>(shape).NbcSetPathPoly(outlines);
        } else {
            shape.NbcSetLogicRect(GVPRect(10, 20, 110, 90));
        }
    };
    int classes = 0;
    for (int id = 0; id < 1000; ++id) {
        // Two alike, painted in step: animated widgets move on with each paint.
        std::unique_ptr<CGVDrawShape> drawn(PVDraw()->MakeNewObject(100, quint16(id), nullptr, nullptr));
        std::unique_ptr<CGVDrawShape> kept(PVDraw()->MakeNewObject(100, quint16(id), nullptr, nullptr));
        if (!drawn || !kept)
            continue;
        ++classes;
        place(*drawn);
        place(*kept);
        for (double value : { 30.0, 30.0, 75.0 }) {
            drawn->SetCurrentValue(value);
            kept->SetCurrentValue(value);
            GVHmiFace::SetEnabled(false);
            const QImage expected = paint(*drawn, QPointF(5, 7), 160, 140);
            GVHmiFace::SetEnabled(true);
            const QImage got = paint(*kept, QPointF(5, 7), 160, 140);
            QVERIFY2(got == expected, qPrintable(QStringLiteral("class %1, value %2").arg(id).arg(value)));
        }
    }
    QVERIFY(classes > 50);
}

// A part that draws farther than it said it would (up to its reach again) is
// not kept, nor is what it left behind laid down with the next one: it is
// drawn as always.
void tst_HmiWidgetFace::layerBeyondItsReachIsDrawn()
{
    GVHmiFace face, other;
    const auto paintWith = [&](const GVHmiFace& f, int reach, const QRect& box) {
        QImage image(120, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.translate(30, 30);
        for (int round = 0; round < 2; ++round)
            f.Layer(&p, 0, QByteArray("key"), reach, [&](QPainter* q) {
                q->fillRect(box, QColor(200, 0, 0));
            });
        return image;
    };
    QImage expected(120, 120, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter p(&expected);
        p.fillRect(QRect(30 + 12, 30 + 12, 6, 6), QColor(200, 0, 0));
    }
    QCOMPARE(paintWith(face, 10, QRect(12, 12, 6, 6)), expected);
    // The next face, drawn within its reach, shows nothing of the first.
    QImage small(120, 120, QImage::Format_RGB32);
    small.fill(Qt::white);
    {
        QPainter p(&small);
        p.fillRect(QRect(30 + 2, 30 + 2, 4, 4), QColor(200, 0, 0));
    }
    QCOMPARE(paintWith(other, 60, QRect(2, 2, 4, 4)), small);
}

// What lies under a widget changes (a stripe across part of it, the whole
// page, then back): each paint shows the widget over the page as it is now.
void tst_HmiWidgetFace::pageChangeUnderIsDrawnAtOnce()
{
    QFETCH(Make, makeWidget);
    std::unique_ptr<CGVDrawShape> widget(makeWidget());
    widget->NbcSetLogicRect(GVPRect(23, 31, 23 + 90, 31 + 90));
    widget->SetCurrentValue(40);
    const std::function<void(QPainter&)> pages[] = {
        [](QPainter&) {},
        [](QPainter&) {},
        [](QPainter& p) { p.fillRect(QRect(60, 0, 7, 200), QColor(230, 20, 20)); },
        [](QPainter& p) { p.fillRect(QRect(60, 0, 7, 200), QColor(230, 20, 20)); },
        [](QPainter& p) { p.fillRect(QRect(0, 0, 400, 400), Qt::white); },
        [](QPainter& p) { p.fillRect(QRect(26, 118, 3, 1), Qt::black); },
        [](QPainter&) {},
    };
    int round = 0;
    for (const auto& page : pages) {
        GVHmiFace::SetEnabled(false);
        const QImage drawn = paintOver(*widget, 180, 170, page);
        GVHmiFace::SetEnabled(true);
        const QImage kept = paintOver(*widget, 180, 170, page);
        QVERIFY2(kept == drawn, qPrintable(QStringLiteral("page %1: differs by %2")
                                               .arg(round)
                                               .arg(largestDifference(drawn, kept))
                                           + firstDifference(drawn, kept)));
        ++round;
    }
}

// Parts under the page's pixels that draw farther than they said are drawn as
// always, and nothing of them is laid down later.
void tst_HmiWidgetFace::underBeyondItsReachIsDrawn()
{
    GVHmiFace face;
    const auto paintWith = [&](const QRect& box) {
        QImage image(120, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.translate(30, 30);
        for (int round = 0; round < 3; ++round)
            face.Under(&p, 0, QByteArray("key"), 10, [&](QPainter* q) { q->fillRect(box, QColor(200, 0, 0)); });
        return image;
    };
    QImage expected(120, 120, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter p(&expected);
        p.fillRect(QRect(30 + 12, 30 + 12, 6, 6), QColor(200, 0, 0));
    }
    QCOMPARE(paintWith(QRect(12, 12, 6, 6)), expected);
}

// A part that looked like the page where it was first drawn (a white square
// on a white page) is still drawn where the page turns another colour.
void tst_HmiWidgetFace::underKeepsWhatMatchedThePage()
{
    GVHmiFace face;
    const auto paintOn = [&](const QColor& page, bool kept) {
        GVHmiFace::SetEnabled(kept);
        QImage image(80, 80, QImage::Format_RGB32);
        image.fill(page);
        QPainter p(&image);
        p.translate(40, 40);
        face.Under(&p, 0, QByteArray("square"), 30, [](QPainter* q) {
            q->fillRect(QRect(-20, -20, 40, 40), Qt::white);
            q->fillRect(QRect(-2, -2, 4, 4), QColor(10, 10, 10));
        });
        p.end();
        GVHmiFace::SetEnabled(true);
        return image;
    };
    for (const QColor& page : { QColor(Qt::white), QColor(Qt::white), QColor(40, 120, 200), QColor(Qt::white) })
        QCOMPARE(paintOn(page, true), paintOn(page, false));
}

namespace {

// The members the round gauges with a kept scale share, set on any of them.
template <class T>
Change steps(int major)
{
    return [major](CGVDrawShape& w, QFont&) { static_cast<T&>(w).majorSteps = major; };
}

template <class T>
Change startAt(int angle)
{
    return [angle](CGVDrawShape& w, QFont&) { static_cast<T&>(w).startAngle = angle; };
}

// shapeFont: the numbers are drawn in the shape's font, else in the page painter's.
template <class T>
void addScaleRows(const char* name, bool shapeFont)
{
    const auto row = [name](const char* what) { return QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(what)); };
    QTest::newRow(qPrintable(row("steps"))) << make<T>() << steps<T>(4);
    QTest::newRow(qPrintable(row("start angle"))) << make<T>() << startAt<T>(80);
    QTest::newRow(qPrintable(row("minimum"))) << make<T>() << Change([](CGVDrawShape& w, QFont&) { w.SetMinValue(-60); });
    QTest::newRow(qPrintable(row("maximum"))) << make<T>() << Change([](CGVDrawShape& w, QFont&) { w.SetMaxValue(1000); });
    QTest::newRow(qPrintable(row("size")))
        << make<T>() << Change([](CGVDrawShape& w, QFont&) { w.NbcSetLogicRect(GVPRect(23, 31, 23 + 150, 31 + 150)); });
    QTest::newRow(qPrintable(row("scale colours"))) << make<T>() << Change([](CGVDrawShape& w, QFont&) {
        w.SetPatternColor(GVPColor(0x10A040));
        w.SetShadowPatternColor(GVPColor(0x2040F0));
        w.SetFontColor(GVPColor(0xF02080));
    });
    if (shapeFont)
        QTest::newRow(qPrintable(row("shape font")))
            << make<T>() << Change([](CGVDrawShape& w, QFont&) { w.SetPointSize(w.GetPointSize() + 5); });
    else
        QTest::newRow(qPrintable(row("page font"))) << make<T>() << Change([](CGVDrawShape&, QFont& f) {
            f.setPixelSize(17);
            f.setItalic(true);
        });
}

template <class T>
void addDecimalsRow(const char* name, qint32 T::*member)
{
    QTest::newRow(qPrintable(QStringLiteral("%1 decimals").arg(QLatin1String(name))))
        << make<T>() << Change([member](CGVDrawShape& w, QFont&) { static_cast<T&>(w).*member = 2; });
}

// A change of a title or unit: its text, its colour, its font.
template <class T>
void addTextRows(const char* name, QString T::*member)
{
    const auto row = [name](const char* what) { return QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(what)); };
    QTest::newRow(qPrintable(row("text")))
        << make<T>() << Change([member](CGVDrawShape& w, QFont&) { static_cast<T&>(w).*member = QStringLiteral("Wi"); });
    QTest::newRow(qPrintable(row("text colour")))
        << make<T>() << Change([](CGVDrawShape& w, QFont&) { w.SetFontColor(GVPColor(0x30C0F0)); });
    QTest::newRow(qPrintable(row("text font"))) << make<T>() << Change([](CGVDrawShape& w, QFont& font) {
        w.SetPointSize(15);
        font.setPixelSize(17);
    });
}

} // namespace

void tst_HmiWidgetFace::scaleChangeIsDrawnAtOnce_data()
{
    QTest::addColumn<Make>("makeWidget");
    QTest::addColumn<Change>("change");
    addScaleRows<CHMIGaugeSimpleShape>("simple", true);
    addScaleRows<CHMIGaugeCarShape>("car", false);
    addScaleRows<CHMIGaugePanelShape>("panel", false);
    addScaleRows<CHMIGaugeArcShape>("arc", true);
    addScaleRows<CHMIGaugeDialShape>("dial", false);
    addDecimalsRow<CHMIGaugeCarShape>("car", &CHMIGaugeCarShape::precision);
    addDecimalsRow<CHMIGaugePanelShape>("panel", &CHMIGaugePanelShape::scalePrecision);
    addDecimalsRow<CHMIGaugeArcShape>("arc", &CHMIGaugeArcShape::precision);
    addDecimalsRow<CHMIGaugeDialShape>("dial", &CHMIGaugeDialShape::precision);
    addTextRows<CHMIGaugeRailwayShape>("railway title", &CHMIGaugeRailwayShape::title);
    addTextRows<CHMIGaugeRailwayShape>("railway unit", &CHMIGaugeRailwayShape::unit);
    addTextRows<CHMIGaugePanelShape>("panel title", &CHMIGaugePanelShape::title);
}

// The scale (ticks and numbers) is kept as one image, titles and units laid
// out once: whatever places or draws them changes, the next paint shows the
// change, as drawn afresh.
void tst_HmiWidgetFace::scaleChangeIsDrawnAtOnce()
{
    QFETCH(Make, makeWidget);
    QFETCH(Change, change);
    std::unique_ptr<CGVDrawShape> widget(makeWidget());
    widget->NbcSetLogicRect(GVPRect(23, 31, 23 + 120, 31 + 120));
    widget->SetCurrentValue(40);
    QFont font;
    const QPointF offset(6, 3);
    const int w = 240, h = 240;
    paintInFont(*widget, offset, w, h, font);
    const QImage before = paintInFont(*widget, offset, w, h, font);
    change(*widget, font);
    GVHmiFace::SetEnabled(false);
    const QImage drawn = paintInFont(*widget, offset, w, h, font);
    GVHmiFace::SetEnabled(true);
    QVERIFY2(drawn != before, "the change shows");
    const QImage kept = paintInFont(*widget, offset, w, h, font);
    QVERIFY2(kept == drawn, qPrintable(QStringLiteral("differs by %1").arg(largestDifference(drawn, kept))
                                       + firstDifference(drawn, kept)));
    QCOMPARE(paintInFont(*widget, offset, w, h, font), drawn);
}

using Draw = std::function<void(QPainter*)>;
Q_DECLARE_METATYPE(Draw)
Q_DECLARE_METATYPE(QImage::Format)

void tst_HmiWidgetFace::solidLooksAsDrawn_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<Draw>("draw");
    const Draw shaded = [](QPainter* p) {
        QLinearGradient gradient(0, -30, 0, 30);
        gradient.setColorAt(0, QColor(200, 30, 60));
        gradient.setColorAt(1, QColor(10, 90, 250));
        p->setPen(Qt::NoPen);
        p->setBrush(gradient);
        p->drawEllipse(QRect(-30, -30, 60, 60));
        p->setBrush(QColor(250, 250, 250));
        p->drawEllipse(QRectF(-10.5, -10.25, 21, 21));
    };
    const Draw faint = [](QPainter* p) {
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(30, 200, 60));
        p->drawEllipse(QRect(-30, -30, 60, 60));
        p->setBrush(QColor(200, 30, 60, 120));
        p->drawEllipse(QRect(15, 10, 20, 20));
    };
    const Draw smooth = [](QPainter* p) {
        p->setRenderHint(QPainter::Antialiasing, true);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(30, 200, 60));
        p->drawEllipse(QRect(-30, -30, 60, 60));
        p->setRenderHint(QPainter::Antialiasing, false);
    };
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32 }) {
        const QString name = format == QImage::Format_RGB32 ? QStringLiteral("rgb")
            : format == QImage::Format_ARGB32 ? QStringLiteral("argb")
                                              : QStringLiteral("premultiplied");
        QTest::newRow(qPrintable(name + QStringLiteral(" shaded discs"))) << format << shaded;
        QTest::newRow(qPrintable(name + QStringLiteral(" translucent part"))) << format << faint;
        QTest::newRow(qPrintable(name + QStringLiteral(" smoothed edge"))) << format << smooth;
    }
}

// Opaque parts kept in the device's own format leave the pixels drawing
// them leaves, on any background and wherever the page puts them; parts
// that blend with what lies under them are drawn as always.
void tst_HmiWidgetFace::solidLooksAsDrawn()
{
    QFETCH(QImage::Format, format);
    QFETCH(Draw, draw);
    // A background of stripes in two colours, or its opposite.
    const auto page = [format, &draw](int stripe, const QPointF& at, const GVHmiFace* face) {
        QImage image(120, 100, format);
        image.fill(stripe ? QColor(240, 230, 20) : QColor(20, 40, 90));
        {
            QPainter p(&image);
            for (int x = 0; x < 120; x += 6)
                p.fillRect(QRect(x, 0, 3, 100), stripe ? QColor(20, 40, 90, 200) : QColor(240, 230, 20));
            p.translate(at);
            if (face)
                face->Solid(&p, 0, QByteArray("discs"), 40, draw);
            else
                draw(&p);
        }
        return image;
    };
    GVHmiFace face;
    for (const QPointF& at : { QPointF(50, 45), QPointF(50, 45), QPointF(63, 38), QPointF(40.5, 50.5) }) {
        for (int stripe : { 0, 1, 0 }) {
            const QImage drawn = page(stripe, at, nullptr);
            const QImage kept = page(stripe, at, &face);
            QVERIFY2(kept == drawn, qPrintable(QStringLiteral("at %1,%2 on background %3: differs by %4")
                                                   .arg(at.x())
                                                   .arg(at.y())
                                                   .arg(stripe)
                                                   .arg(largestDifference(drawn, kept))
                                               + firstDifference(drawn, kept)));
        }
    }
}

// Painted in a window (into its window's image), a widget shows the same
// with kept images as without.
void tst_HmiWidgetFace::windowLooksAsDrawn()
{
    QFETCH(Make, makeWidget);
    std::unique_ptr<CGVDrawShape> widget(makeWidget());
    widget->NbcSetLogicRect(GVPRect(23, 31, 23 + 90, 31 + 90));
    ShapeWindow window(*widget);
    window.resize(160, 150);
    // The window drawn into an image of the window system's kind, as its
    // backing store is.
    const auto grab = [&window](QImage::Format format) { return GrabWindow(window, format); };
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
        for (double value : { 10.0, 64.5, 64.5, 90.0 }) {
            widget->SetCurrentValue(value);
            GVHmiFace::SetEnabled(false);
            const QImage drawn = grab(format);
            QVERIFY2(drawn.pixel(23 + 45, 31 + 45) != QColor(40, 120, 200).rgb(), "the widget is drawn");
            GVHmiFace::SetEnabled(true);
            for (int round = 0; round < 2; ++round) {
                const QImage kept = grab(format);
                QVERIFY2(kept == drawn, qPrintable(QStringLiteral("format %1, value %2, paint %3: differs by %4")
                                                       .arg(int(format))
                                                       .arg(value)
                                                       .arg(round + 1)
                                                       .arg(largestDifference(drawn, kept))
                                                   + firstDifference(drawn, kept)));
            }
        }
    }
}

// Painted on pages of another resolution in turn, where fonts in points
// take another size, a widget shows each page's texts as drawn afresh.
void tst_HmiWidgetFace::resolutionChangeIsDrawnAtOnce()
{
    QFETCH(Make, makeWidget);
    std::unique_ptr<CGVDrawShape> widget(makeWidget());
    widget->NbcSetLogicRect(GVPRect(23, 31, 23 + 110, 31 + 110));
    widget->SetCurrentValue(30);
    const auto paintAt = [&widget](int dpi) {
        widget->DoPreProp();
        QImage image(180, 180, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(QColor(40, 120, 200));
        CDC dc(&image);
        dc.setRenderHint(QPainter::Antialiasing, false);
        PaintOnPage(dc, *widget);
        dc.end();
        return image;
    };
    for (int dpi : { 96, 96, 144, 144, 96, 120, 110, 84, 192, 60, 72 }) {
        GVHmiFace::SetEnabled(false);
        const QImage drawn = paintAt(dpi);
        GVHmiFace::SetEnabled(true);
        const QImage kept = paintAt(dpi);
        QVERIFY2(kept == drawn, qPrintable(QStringLiteral("at %1 dpi: differs by %2")
                                               .arg(dpi)
                                               .arg(largestDifference(drawn, kept))
                                           + firstDifference(drawn, kept)));
    }
}

namespace {

using Parts = std::function<void(QPainter*, const std::function<void(const QRectF&)>&)>;

// A page of `format` with a clip of `clipKind` (0 none, 1 a rectangle, 2 a
// region of two) holding all of it and more, its painter moved by `at`:
// `paint` draws on it.
QImage clippedPage(QImage::Format format, int clipKind, const QSize& size, const QImage& background, const QPoint& at,
                   const std::function<void(QPainter*)>& paint)
{
    QImage page = background.convertToFormat(format);
    QPainter p(&page);
    if (clipKind == 1)
        p.setClipRect(QRect(-10, -10, 1000, 1000));
    else if (clipKind == 2)
        p.setClipRegion(QRegion(-10, -10, 1000, 1000) + QRegion(1100, 0, 5, 5));
    p.translate(at);
    paint(&p);
    Q_UNUSED(size);
    return page;
}

} // namespace

namespace {

// Both 32-bit page formats, each under no clip, a rectangle and a region;
// with `spread`, also unclipped with the values laid out in fours.
void addPageRows(bool spread)
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("clipKind");
    QTest::addColumn<bool>("inFours");
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
        for (int clipKind : { 0, 1, 2 }) {
            for (bool inFours : { false, true }) {
                if (inFours && (!spread || clipKind != 0))
                    continue;
                const QString name = QStringLiteral("%1 %2%3")
                                         .arg(format == QImage::Format_RGB32 ? QStringLiteral("rgb")
                                                                             : QStringLiteral("premultiplied"))
                                         .arg(clipKind == 0   ? QStringLiteral("unclipped")
                                                  : clipKind == 1 ? QStringLiteral("rectangle clip")
                                                                  : QStringLiteral("region clip"))
                                         .arg(inFours ? QStringLiteral(" in fours") : QString());
                QTest::newRow(qPrintable(name)) << format << clipKind << inFours;
            }
        }
    }
}

} // namespace

void tst_HmiWidgetFace::stackBlendsEveryValue_data()
{
    addPageRows(true);
}

void tst_HmiWidgetFace::stackLooksAsDrawn_data()
{
    addPageRows(false);
}

// A kept stack is laid down as the painter lays down its pixels: a part
// holding every premultiplied pixel value, kept once and laid down on pages
// of every channel value, leaves what drawing it leaves there.
void tst_HmiWidgetFace::stackBlendsEveryValue()
{
    QFETCH(QImage::Format, format);
    QFETCH(int, clipKind);
    QFETCH(bool, inFours);
    // Every alpha with every channel value up to it, in red and green: in
    // rows of 256, or in fours five pixels apart (laid down four at a time).
    QImage every(inFours ? QSize(288, 257) : QSize(256, 129), QImage::Format_ARGB32_Premultiplied);
    every.fill(Qt::transparent);
    int n = 0;
    for (int a = 1; a < 256; ++a) {
        for (int c = 0; c <= a; ++c, ++n) {
            const QPoint at = inFours ? QPoint(n % 128 / 4 * 9 + n % 4, n / 128) : QPoint(n % 256, n / 256);
            reinterpret_cast<QRgb*>(every.scanLine(at.y()))[at.x()] =
                (quint32(a) << 24) | (quint32(c) << 16) | (quint32(a - c) << 8) | quint32(c / 2);
        }
    }
    int draws = 0;
    const Parts draw = [&every, &draws](QPainter* q, const std::function<void(const QRectF&)>& done) {
        ++draws;
        q->drawImage(0, 0, every);
        done(q->transform().mapRect(QRectF(every.rect())));
    };
    GVHmiFace face;
    const QPoint at(20, 14);
    for (int d = 0; d < 256; ++d) {
        QImage background(every.size() + QSize(30, 20), QImage::Format_ARGB32_Premultiplied);
        background.fill(format == QImage::Format_RGB32 ? QColor(d, 255 - d, d ^ 0x5A).rgba()
                                                       : qRgba(d, d / 2, d / 3, d));
        const QImage drawn = clippedPage(format, clipKind, background.size(), background, at,
                                         [&](QPainter* p) { p->drawImage(0, 0, every); });
        const QImage kept = clippedPage(format, clipKind, background.size(), background, at, [&](QPainter* p) {
            face.Stacked(p, 0, QByteArray("every"), 300, draw);
        });
        QVERIFY2(kept == drawn, qPrintable(QStringLiteral("page value %1: differs by %2").arg(d).arg(largestDifference(drawn, kept))
                                           + firstDifference(drawn, kept)));
    }
    // Made once (drawn, then checked), and laid down from then on.
    QCOMPARE(draws, 2);
}

// Parts that lie over one another, opaque and translucent, lines, fills
// and a text, kept and laid down on a page of many colours: the same as
// drawn, wherever the page puts them, also past its edges.
void tst_HmiWidgetFace::stackLooksAsDrawn()
{
    QFETCH(QImage::Format, format);
    QFETCH(int, clipKind);
    const Parts draw = [](QPainter* q, const std::function<void(const QRectF&)>& done) {
        const auto part = [q, &done](const QRectF& r) { done(q->transform().mapRect(r).adjusted(-2, -2, 2, 2)); };
        QPen pen(QColor(20, 160, 40));
        pen.setWidthF(2.5);
        q->setPen(pen);
        q->drawLine(QPointF(-30, -20), QPointF(30, 25));
        part(QRectF(-30, -20, 60, 45));
        q->fillRect(QRectF(-20, -15, 30, 20), QColor(200, 30, 60, 120));
        part(QRectF(-20, -15, 30, 20));
        q->fillRect(QRectF(-5, -25, 20, 40), QColor(30, 60, 220, 90));
        part(QRectF(-5, -25, 20, 40));
        q->setPen(QColor(250, 240, 10));
        q->drawLine(QPointF(-30, 10), QPointF(30, -10));
        part(QRectF(-30, -10, 60, 20));
        QFont font;
        font.setPixelSize(15);
        q->setFont(font);
        q->setPen(QColor(10, 10, 10));
        q->drawText(QPointF(-22, 6), QStringLiteral("88.5"));
        part(QRectF(-26, -14, 60, 28));
        q->fillRect(QRectF(0, 0, 12, 12), QColor(240, 240, 240, 200));
        part(QRectF(0, 0, 12, 12));
    };
    // Stripes of many colours, so that no blend hides behind one.
    QImage background(140, 110, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x)
            background.setPixel(x, y, format == QImage::Format_RGB32
                                    ? qRgb((x * 37) & 255, (y * 53) & 255, ((x + y) * 29) & 255)
                                    : qPremultiply(qRgba((x * 37) & 255, (y * 53) & 255, ((x + y) * 29) & 255,
                                                         (x * y * 7) & 255)));
    GVHmiFace face;
    for (const QPoint& at : { QPoint(60, 50), QPoint(60, 50), QPoint(61, 47), QPoint(12, 8), QPoint(125, 100),
                              QPoint(60, 50) }) {
        const QImage drawn = clippedPage(format, clipKind, background.size(), background, at,
                                         [&](QPainter* p) { draw(p, [](const QRectF&) {}); });
        for (int round = 0; round < 2; ++round) {
            const QImage kept = clippedPage(format, clipKind, background.size(), background, at,
                                            [&](QPainter* p) { face.Stacked(p, 0, QByteArray("parts"), 50, draw); });
            QVERIFY2(kept == drawn, qPrintable(QStringLiteral("at %1,%2, paint %3: differs by %4")
                                                   .arg(at.x())
                                                   .arg(at.y())
                                                   .arg(round + 1)
                                                   .arg(largestDifference(drawn, kept))
                                               + firstDifference(drawn, kept)));
        }
    }
}

using Keep = std::function<void(const GVHmiFace&, QPainter*, const std::function<void(QPainter*)>&)>;
Q_DECLARE_METATYPE(Keep)

void tst_HmiWidgetFace::keptUnderNarrowerClipIsDrawn_data()
{
    QTest::addColumn<Keep>("keep");
    QTest::newRow("stacked") << Keep([](const GVHmiFace& face, QPainter* p, const std::function<void(QPainter*)>& draw) {
        face.Stacked(p, 0, QByteArray("cut"), 30, [&draw](QPainter* q, const std::function<void(const QRectF&)>& done) {
            draw(q);
            done(q->transform().mapRect(QRectF(-20, -20, 40, 40)));
        });
    });
    QTest::newRow("layer") << Keep([](const GVHmiFace& face, QPainter* p, const std::function<void(QPainter*)>& draw) {
        face.Layer(p, 0, QByteArray("cut"), 30, draw);
    });
    QTest::newRow("solid") << Keep([](const GVHmiFace& face, QPainter* p, const std::function<void(QPainter*)>& draw) {
        face.Solid(p, 0, QByteArray("cut"), 30, draw);
    });
    QTest::newRow("under") << Keep([](const GVHmiFace& face, QPainter* p, const std::function<void(QPainter*)>& draw) {
        face.Under(p, 0, QByteArray("cut"), 30, draw);
    });
    // The same two squares as parts in the same colours.
    QTest::newRow("parts") << Keep([](const GVHmiFace& face, QPainter* p, const std::function<void(QPainter*)>&) {
        const auto colour = [](int i) { return i == 0 ? QColor(200, 30, 60) : QColor(20, 200, 60); };
        face.Parts(
            p, 0, QByteArray("cut"), 30, 2,
            [](QPainter* q, const std::function<QColor(int)>& c) {
                q->fillRect(QRectF(-20, -20, 40, 40), c(0));
                q->fillRect(QRectF(-10, -10, 30, 30), c(1));
            },
            colour);
    });
}

// A face part kept under a clip that held it, painted under one of the same
// kind that cuts through it: nothing lands outside the new clip.
void tst_HmiWidgetFace::keptUnderNarrowerClipIsDrawn()
{
    QFETCH(Keep, keep);
    const auto draw = [](QPainter* q) {
        q->fillRect(QRectF(-20, -20, 40, 40), QColor(200, 30, 60));
        q->fillRect(QRectF(-10, -10, 30, 30), QColor(20, 200, 60));
    };
    const auto page = [&](const QRect& clip, const GVHmiFace* face) {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        QPainter p(&image);
        p.setClipRect(clip);
        p.translate(50, 50);
        if (face)
            keep(*face, &p, draw);
        else
            draw(&p);
        return image;
    };
    GVHmiFace face;
    for (const QRect& clip : { QRect(0, 0, 100, 100), QRect(0, 0, 100, 100), QRect(0, 0, 55, 60), QRect(45, 0, 55, 100),
                               QRect(0, 0, 100, 100) }) {
        const QImage drawn = page(clip, nullptr);
        const QImage kept = page(clip, &face);
        QVERIFY2(kept == drawn, qPrintable(QStringLiteral("clip %1,%2 %3x%4: differs by %5")
                                               .arg(clip.x())
                                               .arg(clip.y())
                                               .arg(clip.width())
                                               .arg(clip.height())
                                               .arg(largestDifference(drawn, kept))
                                           + firstDifference(drawn, kept)));
    }
}

// A widget cut by the page's right or bottom edge, or both, shows the same
// with kept images as without.
void tst_HmiWidgetFace::pageEdgeLooksAsDrawn()
{
    QFETCH(Make, makeWidget);
    std::unique_ptr<CGVDrawShape> widget(makeWidget());
    widget->NbcSetLogicRect(GVPRect(10, 12, 10 + 90, 12 + 90));
    for (const QPoint& at : { QPoint(60, 0), QPoint(60, 0), QPoint(0, 55), QPoint(47, 61), QPoint(0, 0) }) {
        for (double value : { 20.0, 20.0, 85.0 }) {
            widget->SetCurrentValue(value);
            GVHmiFace::SetEnabled(false);
            const QImage drawn = paint(*widget, at, 130, 130);
            GVHmiFace::SetEnabled(true);
            const QImage kept = paint(*widget, at, 130, 130);
            QVERIFY2(kept == drawn, qPrintable(QStringLiteral("at %1,%2, value %3: differs by %4")
                                                   .arg(at.x())
                                                   .arg(at.y())
                                                   .arg(value)
                                                   .arg(largestDifference(drawn, kept))
                                               + firstDifference(drawn, kept)));
        }
    }
}

namespace {

// Parts over what lies under them: a translucent shaded disc (drawn twice
// over the same page it shows), an opaque square, a thick line and a text,
// all within 20 units of the origin, in `tint`.
void underParts(QPainter* q, const QColor& tint)
{
    QLinearGradient gradient(0, -20, 0, 20);
    gradient.setColorAt(0, QColor(tint.red(), tint.green(), tint.blue(), 90));
    gradient.setColorAt(1, QColor(250, 250, 250, 160));
    q->setPen(Qt::NoPen);
    q->setBrush(gradient);
    q->drawEllipse(QRectF(-20, -20, 40, 40));
    q->fillRect(QRectF(-12, -6, 9, 9), tint);
    QPen pen(QColor(20, 20, 20, 200));
    pen.setWidthF(2.5);
    q->setPen(pen);
    q->drawLine(QPointF(-13, 11), QPointF(13, -11));
    QFont font;
    font.setPixelSize(11);
    q->setFont(font);
    q->setPen(QColor(250, 240, 10));
    q->drawText(QPointF(-8, 16), QStringLiteral("42"));
}

// The pages under the parts at `at` in turn: the same one colour, a pattern
// of many colours, another colour on each paint, or the page changing only
// in the last row of the box the parts may touch (one pixel around them),
// in the last row they draw on, or in the corners of their box, away from
// the disc.
enum class Ground { Uniform, Patterned, Changing, LastRow, LastDrawnRow, Corners };

QImage groundFor(Ground ground, int round, const QPoint& at)
{
    QImage image(140, 110, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(40, 120, 200));
    if (ground == Ground::Patterned) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * 37) & 255, (y * 53) & 255, ((x + y) * 29) & 255));
    } else if (ground == Ground::Changing) {
        image.fill(QColor(20 + 45 * (round % 5), 200 - 35 * (round % 5), 90));
    } else if ((ground == Ground::LastRow || ground == Ground::LastDrawnRow) && round % 2) {
        const int row = at.y() + (ground == Ground::LastRow ? 20 : 19);
        if (row >= 0 && row < image.height())
            for (int x = std::max(0, at.x() - 21); x <= std::min(image.width() - 1, at.x() + 20); ++x)
                image.setPixel(x, row, qRgb(230, 20, 20));
    } else if (ground == Ground::Corners && round % 2) {
        for (const QPoint& corner : { QPoint(-21, -21), QPoint(18, -21), QPoint(-21, 18), QPoint(18, 18) }) {
            const QRect r = QRect(at + corner, QSize(3, 3)) & image.rect();
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    image.setPixel(x, y, qRgb(230, 20, 20));
        }
    }
    return image;
}

} // namespace

Q_DECLARE_METATYPE(Ground)

void tst_HmiWidgetFace::underLooksAsDrawn_data()
{
    QTest::addColumn<Ground>("ground");
    QTest::addColumn<QImage::Format>("format");
    const std::pair<const char*, Ground> grounds[] = { { "uniform", Ground::Uniform },
                                                       { "patterned", Ground::Patterned },
                                                       { "changing", Ground::Changing },
                                                       { "last row", Ground::LastRow },
                                                       { "last drawn row", Ground::LastDrawnRow },
                                                       { "corners", Ground::Corners } };
    for (const auto& [name, ground] : grounds)
        for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied })
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(name),
                                                                  format == QImage::Format_RGB32 ? QStringLiteral("rgb")
                                                                                                 : QStringLiteral("premultiplied"))))
                << ground << format;
}

// Parts kept with what lies under them leave what drawing them leaves, on
// a page that stays, changes on each paint or only in a row the kept
// pixels end with, under every kind of clip, also cut by the page's edges;
// where the page stays (or changes only where they do not reach), they are
// not drawn on it again. A change of what draws them (its key) shows at
// once.
void tst_HmiWidgetFace::underLooksAsDrawn()
{
    QFETCH(Ground, ground);
    QFETCH(QImage::Format, format);
    for (int clipKind : { 0, 1, 2 }) {
        GVHmiFace face;
        int round = 0;
        for (const QPoint& at : { QPoint(60, 50), QPoint(61, 47), QPoint(12, 8), QPoint(125, 100), QPoint(130, 30),
                                  QPoint(30, 95), QPoint(60, 50) }) {
            // Within the page, the parts lie at least a pixel inside its right and bottom edges.
            const bool inside = at.x() + 21 <= 140 && at.y() + 21 <= 110;
            for (int paint = 0; paint < 4; ++paint, ++round) {
                const QImage background = groundFor(ground, round, at);
                const QColor tint = paint < 3 ? QColor(200, 30, 60) : QColor(30, 60, 220);
                const QByteArray key = paint < 3 ? QByteArray("red") : QByteArray("blue");
                const QImage drawn = clippedPage(format, clipKind, background.size(), background, at,
                                                 [&](QPainter* p) { underParts(p, tint); });
                int onPage = 0;
                const QImage kept = clippedPage(format, clipKind, background.size(), background, at, [&](QPainter* p) {
                    face.Under(p, 0, key, 30, [&](QPainter* q) {
                        onPage += q == p;
                        underParts(q, tint);
                    });
                });
                const QString where = QStringLiteral("clip %1, at %2,%3, paint %4").arg(clipKind).arg(at.x()).arg(at.y()).arg(paint);
                QVERIFY2(kept == drawn, qPrintable(where + QStringLiteral(": differs by %1").arg(largestDifference(drawn, kept))
                                                   + firstDifference(drawn, kept)));
                // The same page and parts again: laid down as kept.
                if (inside && (paint == 1 || paint == 2)
                    && (ground == Ground::Uniform || ground == Ground::Patterned || ground == Ground::Corners))
                    QVERIFY2(onPage == 0, qPrintable(where + QStringLiteral(": drawn again")));
            }
        }
    }
}

// A widget at the page's right and bottom edges is cut by them; painted at
// the same place on a larger page, all of it shows, as drawn.
void tst_HmiWidgetFace::largerPageShowsAllOfTheWidget()
{
    QFETCH(Make, makeWidget);
    std::unique_ptr<CGVDrawShape> widget(makeWidget());
    widget->NbcSetLogicRect(GVPRect(10, 12, 10 + 90, 12 + 90));
    widget->SetCurrentValue(35);
    for (const QSize& page : { QSize(130, 130), QSize(130, 130), QSize(200, 200), QSize(200, 200), QSize(130, 130),
                               QSize(200, 130), QSize(130, 200) }) {
        GVHmiFace::SetEnabled(false);
        const QImage drawn = paint(*widget, QPoint(60, 55), page.width(), page.height());
        GVHmiFace::SetEnabled(true);
        const QImage kept = paint(*widget, QPoint(60, 55), page.width(), page.height());
        QVERIFY2(kept == drawn, qPrintable(QStringLiteral("page %1x%2: differs by %3")
                                               .arg(page.width())
                                               .arg(page.height())
                                               .arg(largestDifference(drawn, kept))
                                           + firstDifference(drawn, kept)));
    }
}

namespace {

// A window showing the parts kept with what lies under them (or drawn, with
// no face), over a page of stripes that move with `round`.
class UnderWindow : public QWidget
{
public:
    const GVHmiFace* face = nullptr;
    int round = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(40, 120, 200));
        for (int x = round % 3; x < width(); x += 5)
            p.fillRect(QRect(x, 0, 2, height()), QColor(240, 230, 20));
        p.translate(50, 45);
        if (face)
            face->Under(&p, 0, QByteArray("parts"), 30, [](QPainter* q) { underParts(q, QColor(200, 30, 60)); });
        else
            underParts(&p, QColor(200, 30, 60));
    }
};

} // namespace

// Painted in a window (into its window's image), over a page that stays
// and one that moves, the kept parts leave what drawing them leaves.
void tst_HmiWidgetFace::underInWindowLooksAsDrawn()
{
    GVHmiFace face;
    UnderWindow window;
    window.resize(110, 90);
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
        for (int round : { 0, 0, 0, 1, 2, 2, 0 }) {
            window.round = round;
            window.face = nullptr;
            const QImage drawn = GrabWindow(window, format);
            window.face = &face;
            const QImage kept = GrabWindow(window, format);
            QVERIFY2(kept == drawn, qPrintable(QStringLiteral("format %1, round %2: differs by %3")
                                                   .arg(int(format))
                                                   .arg(round)
                                                   .arg(largestDifference(drawn, kept))
                                               + firstDifference(drawn, kept)));
        }
    }
}

namespace {

// Where a neighbour draws one pixel, as seen by the parts of underParts at
// (40, 40): next to them (left of the leftmost pixel they touch in row 40),
// or under a pixel they blend with (the translucent disc).
enum class Spot { Beside, Under };

QPoint spotOf(Spot spot)
{
    const QPoint at(40, 40);
    QImage onBlack(80, 80, QImage::Format_RGB32), onWhite(80, 80, QImage::Format_RGB32);
    onBlack.fill(Qt::black);
    onWhite.fill(Qt::white);
    for (QImage* image : { &onBlack, &onWhite }) {
        QPainter p(image);
        p.translate(at);
        underParts(&p, QColor(200, 30, 60));
    }
    const auto touched = [&](int x, int y) { return onBlack.pixel(x, y) != qRgb(0, 0, 0) || onWhite.pixel(x, y) != qRgb(255, 255, 255); };
    if (spot == Spot::Beside) {
        for (int x = 0; x < 80; ++x)
            if (touched(x, at.y()))
                return QPoint(x - 1, at.y());
    } else {
        for (int y = at.y() - 19; y < at.y(); ++y)
            if (onBlack.pixel(at.x(), y) != onWhite.pixel(at.x(), y) && touched(at.x(), y))
                return QPoint(at.x(), y);
    }
    return QPoint(-1, -1);
}

} // namespace

Q_DECLARE_METATYPE(Spot)

void tst_HmiWidgetFace::underNeighbourPixel_data()
{
    QTest::addColumn<Spot>("spot");
    // The neighbour's colour on each paint (0: it draws nothing there), and
    // whether the parts are drawn on the page then.
    QTest::addColumn<QVector<int>>("colours");
    QTest::addColumn<QVector<int>>("drawn");
    QTest::newRow("beside, steady") << Spot::Beside << QVector<int>{ 1, 1, 1, 1 } << QVector<int>{ 1, 0, 0, 0 };
    QTest::newRow("beside, back and forth")
        << Spot::Beside << QVector<int>{ 0, 1, 0, 1, 2, 0 } << QVector<int>{ 1, 0, 0, 0, 0, 0 };
    QTest::newRow("under, steady") << Spot::Under << QVector<int>{ 1, 1, 1 } << QVector<int>{ 1, 0, 0 };
    QTest::newRow("under, back and forth")
        << Spot::Under << QVector<int>{ 0, 1, 1, 0, 1, 0 } << QVector<int>{ 1, 1, 0, 0, 0, 0 };
    QTest::newRow("under, three in turn")
        << Spot::Under << QVector<int>{ 0, 1, 2, 0, 1, 2, 0 } << QVector<int>{ 1, 1, 1, 0, 0, 0, 0 };
    QTest::newRow("under, another each paint")
        << Spot::Under << QVector<int>{ 0, 1, 2, 3, 4, 5 } << QVector<int>{ 1, 1, 1, 1, 1, 1 };
}

// A neighbour drawn first changes one pixel of the page on each paint:
// next to the parts kept under the page it never makes them be drawn
// again; under them it does, once for each page the parts were not drawn
// over lately. Each paint leaves what drawing the parts leaves.
void tst_HmiWidgetFace::underNeighbourPixel()
{
    QFETCH(Spot, spot);
    QFETCH(QVector<int>, colours);
    QFETCH(QVector<int>, drawn);
    const QPoint pixel = spotOf(spot);
    QVERIFY(QRect(0, 0, 80, 80).contains(pixel));
    const QRgb palette[] = { qRgb(40, 120, 200), qRgb(230, 20, 20), qRgb(20, 200, 40),
                             qRgb(250, 250, 250), qRgb(0, 0, 0),     qRgb(120, 60, 240) };
    GVHmiFace face;
    for (int paint = 0; paint < colours.size(); ++paint) {
        QImage page(80, 80, QImage::Format_RGB32);
        page.fill(QColor(40, 120, 200));
        page.setPixel(pixel, palette[colours[paint]]);
        QImage expected = page;
        {
            QPainter p(&expected);
            p.translate(40, 40);
            underParts(&p, QColor(200, 30, 60));
        }
        int onPage = 0;
        {
            QPainter p(&page);
            p.translate(40, 40);
            face.Under(&p, 0, QByteArray("parts"), 30, [&](QPainter* q) {
                onPage += q == &p;
                underParts(q, QColor(200, 30, 60));
            });
        }
        QVERIFY2(page == expected, qPrintable(QStringLiteral("paint %1: differs by %2").arg(paint).arg(largestDifference(expected, page))
                                              + firstDifference(expected, page)));
        QVERIFY2(onPage == drawn[paint], qPrintable(QStringLiteral("paint %1: drawn %2 times").arg(paint).arg(onPage)));
    }
}

void tst_HmiWidgetFace::underLeavesWhatItNeverTouches_data()
{
    using Draw = std::function<void(QPainter*)>;
    QTest::addColumn<Draw>("draw");
    // Where the neighbour changes a pixel, in the painter's units.
    QTest::addColumn<QPoint>("pixel");
    // A ring: its middle shows the page, on the rows it crosses.
    QTest::newRow("ring") << Draw([](QPainter* q) {
        q->setPen(QPen(QColor(200, 30, 60, 180), 4));
        q->setBrush(Qt::NoBrush);
        q->drawEllipse(QRectF(-15, -15, 30, 30));
    }) << QPoint(0, 0);
    // Two bars a pixel apart, the gap inside a group of eight.
    QTest::newRow("bars a pixel apart") << Draw([](QPainter* q) {
        q->fillRect(QRect(-5, -10, 3, 20), QColor(20, 160, 60));
        q->fillRect(QRect(-1, -10, 3, 20), QColor(20, 20, 160, 120));
    }) << QPoint(-2, 0);
    // Parts narrower than eight pixels, the pixel right beside them.
    QTest::newRow("narrow") << Draw([](QPainter* q) {
        q->fillRect(QRect(-1, -6, 3, 12), QColor(240, 200, 0, 200));
    }) << QPoint(2, 3);
}

// A pixel between the parts that they never change is neither compared
// nor laid down: a neighbour changing it on every paint never has the
// parts drawn again, and keeps what it drew there.
void tst_HmiWidgetFace::underLeavesWhatItNeverTouches()
{
    using Draw = std::function<void(QPainter*)>;
    QFETCH(Draw, draw);
    QFETCH(QPoint, pixel);
    const QRgb palette[] = { qRgb(230, 20, 20), qRgb(20, 200, 40), qRgb(250, 250, 250), qRgb(0, 0, 0) };
    GVHmiFace face;
    for (int paint = 0; paint < 8; ++paint) {
        for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
            QImage page(80, 80, format);
            page.fill(QColor(40, 120, 200));
            page.setPixel(pixel + QPoint(40, 40), palette[paint % 4]);
            QImage expected = page;
            {
                QPainter p(&expected);
                p.translate(40, 40);
                draw(&p);
            }
            QCOMPARE(expected.pixel(pixel + QPoint(40, 40)), palette[paint % 4]);
            int onPage = 0;
            {
                QPainter p(&page);
                p.translate(40, 40);
                face.Under(&p, int(format), QByteArray("parts"), 30, [&](QPainter* q) {
                    onPage += q == &p;
                    draw(q);
                });
            }
            QVERIFY2(page == expected, qPrintable(QStringLiteral("paint %1: differs by %2").arg(paint).arg(largestDifference(expected, page))
                                                  + firstDifference(expected, page)));
            QVERIFY2(onPage == (paint == 0 ? 1 : 0), qPrintable(QStringLiteral("paint %1: drawn %2 times").arg(paint).arg(onPage)));
        }
    }
}

// A row of widgets of every class, 56 pixels in cells of 60, each with a
// value that moves on every paint, as on a page of widgets in a grid (the
// mini gauge's lit ticks reach under the scale numbers of the dial gauge
// beside it): every paint looks as drawn without kept faces.
void tst_HmiWidgetFace::neighbourUnderScaleLooksAsDrawn()
{
    const Make makers[] = { make<CHMIRulerProgressShape>(), make<CGVCheckShape>(),        make<CHMIGaugeSimpleShape>(),
                            make<CHMIGaugeCarShape>(),      make<CHMIGaugePanelShape>(),  make<CHMIGaugeArcShape>(),
                            make<CHMIGaugeMiniShape>(),     make<CHMIGaugeDialShape>(),   make<CHMIGaugeClockShape>(),
                            make<CHMIGaugeRailwayShape>() };
    std::vector<std::unique_ptr<CGVDrawShape>> row;
    for (const Make& m : makers) {
        row.emplace_back(m());
        const int x = 60 * int(row.size() - 1);
        row.back()->NbcSetLogicRect(GVPRect(x + 2, 2, x + 58, 58));
    }
    const auto page = [&] {
        QImage image(600, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        CDC dc(&image);
        for (const auto& w : row) {
            w->DoPreProp();
            PaintOnPage(dc, *w);
        }
        dc.end();
        return image;
    };
    for (int paint = 0; paint < 40; ++paint) {
        for (int i = 0; i < int(row.size()); ++i)
            row[size_t(i)]->SetCurrentValue(50.0 + 45.0 * std::sin((3 * paint + i) * 0.1));
        GVHmiFace::SetEnabled(false);
        const QImage drawn = page();
        GVHmiFace::SetEnabled(true);
        const QImage kept = page();
        QVERIFY2(kept == drawn, qPrintable(QStringLiteral("paint %1: differs by %2").arg(paint).arg(largestDifference(drawn, kept))
                                           + firstDifference(drawn, kept)));
    }
}


// Widgets drawn alike share what they keep: a row of like widgets, some in
// other colours, one over a stripe of the page, each shows its own face
// and value, also after one of them changes colour.
void tst_HmiWidgetFace::likeWidgetsOnOnePageLookAsDrawn()
{
    QFETCH(Make, makeWidget);
    const int kWidgets = 6, kCell = 64;
    std::vector<std::unique_ptr<CGVDrawShape>> widgets;
    for (int i = 0; i < kWidgets; ++i) {
        widgets.emplace_back(makeWidget());
        CGVDrawShape& w = *widgets.back();
        w.NbcSetLogicRect(GVPRect(2 + i * kCell, 2, i * kCell + kCell - 2, kCell - 2));
        if (i % 2) {
            w.SetBkColor(GVPColor(0x30C0A0));
            w.SetPatternColor(GVPColor(0xA02060));
        }
    }
    const auto page = [&](int value) {
        QImage image(kWidgets * kCell + 8, kCell + 8, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        CDC dc(&image);
        dc.setRenderHint(QPainter::Antialiasing, false);
        dc.fillRect(QRect(5 * kCell + 20, 0, 5, kCell + 8), QColor(230, 20, 20));
        dc.translate(3, 4);
        for (int i = 0; i < kWidgets; ++i) {
            widgets[size_t(i)]->SetCurrentValue(value + 7 * (i / 2));
            widgets[size_t(i)]->DoPreProp();
            PaintOnPage(dc, *widgets[size_t(i)]);
        }
        dc.end();
        return image;
    };
    for (int round = 0; round < 4; ++round) {
        if (round == 3)
            widgets[0]->SetBkColor(GVPColor(0x202020));
        const int value = round == 2 ? 60 : 25;
        GVHmiFace::SetEnabled(false);
        const QImage drawn = page(value);
        GVHmiFace::SetEnabled(true);
        const QImage kept = page(value);
        QVERIFY2(kept == drawn, qPrintable(QStringLiteral("round %1: differs by %2")
                                               .arg(round)
                                               .arg(largestDifference(drawn, kept))
                                           + firstDifference(drawn, kept)));
    }
}

QTEST_MAIN(tst_HmiWidgetFace)
#include "tst_hmiwidgetface.moc"
