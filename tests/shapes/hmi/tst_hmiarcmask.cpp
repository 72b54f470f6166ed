/*
 * Holds kept arcs to one rule: laying pixels down must leave the same image as drawing them. Each
 * comparison paints a reference, by QPainter alone, with GVHmiFace switched off or on a new
 * thread, then the same picture with keeping on, and compares the two pixel for pixel. The tests
 * climb from single parts through whole gauges to a window. As equal pixels would also come from
 * keeping nothing, several of them read the tally as well. The switches and the tally are shared
 * state, so they are put back or reset between runs.
 */
#include "tests/shapes/hmi/hmipixels.h"
#include "tests/shapes/hmi/hmishapewindow.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/hmi/gvhmiarcmask.h"
#include "shapes/hmi/gvhmiface.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/hmi/hmigaugearcshape.h"
#include "shapes/hmi/hmigaugecarshape.h"
#include "shapes/hmi/hmigaugerailwayshape.h"
#include "shapes/hmi/hmigaugesimpleshape.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using HmiPixels::firstDifference;
using HmiPixels::largestDifference;

using Make = std::function<CGVDrawShape*()>;
using Change = std::function<void(CGVDrawShape&)>;

// Gives the data rows a factory rather than a shape: a function can be copied into a test column,
// and each call makes a new object that the caller owns and puts into a unique_ptr.
template <class T>
Make make()
{
    return [] { return new T; };
}

// A background of stripes in two colours, where a pixel laid down wrongly
// or left out shows.
void stripes(QImage& image)
{
    // The bands are 3 columns in 7, starting at 0, 7, 14, and the result depends only on the
    // image's size, so two calls give equal backgrounds to paint on.
    image.fill(QColor(40, 120, 200));
    QPainter p(&image);
    for (int x = 0; x < image.width(); x += 7)
        p.fillRect(QRect(x, 0, 3, image.height()), QColor(230, 210, 30));
}

// The widget painted at its place on a striped page moved by offset.
QImage paint(CGVDrawShape& shape, const QPointF& offset, int w, int h,
             QImage::Format format = QImage::Format_RGB32, bool smooth = false)
{
    shape.DoPreProp();
    QImage image(w, h, format);
    stripes(image);
    CDC dc(&image);
    dc.setRenderHint(QPainter::Antialiasing, smooth);
    dc.translate(offset);
    PaintOnPage(dc, shape);
    dc.end();
    return image;
}

// Drawn with everything kept switched off.
QImage paintDrawn(CGVDrawShape& shape, const QPointF& offset, int w, int h,
                  QImage::Format format = QImage::Format_RGB32, bool smooth = false)
{
    // The switch is global to the process, so it is turned back on before returning; a paint that
    // follows is a kept one again.
    GVHmiFace::SetEnabled(false);
    const QImage image = paint(shape, offset, w, h, format, smooth);
    GVHmiFace::SetEnabled(true);
    return image;
}

QString differs(const QImage& drawn, const QImage& kept)
{
    return QStringLiteral("differs by %1").arg(largestDifference(drawn, kept)) + firstDifference(drawn, kept);
}

// Fails with where they differ; the message is made only then.
#define COMPARE_PIXELS(drawn, kept, where)                                                                              \
    do {                                                                                                               \
        if (!((kept) == (drawn)))                                                                                      \
            QFAIL(qPrintable((where) + differs(drawn, kept)));                                                         \
    } while (false)

qint64 laidDown()
{
    const GVHmiArcMask::Counts c = GVHmiArcMask::Tally();
    return c.laid + c.shared;
}

} // namespace

// Lets these types be stored in a QVariant, which is how test columns hold them; the macros have
// to stand outside any namespace.
Q_DECLARE_METATYPE(Make)
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(GVHmiArcMask::Part)

// The value arcs and shares of the round gauges are kept as the pixels they
// set and laid down again when the same arcs come back, in one widget or in
// another of the same geometry elsewhere on the page. Laid down, they leave
// exactly what drawing them leaves.
class tst_HmiArcMask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GVHmiRegisterShapes(); }
    // Runs after each data row, also one that failed: QFAIL leaves the test at once, and the rows
    // with own arcs only leave sharing switched off. Without this the next row would run with
    // those settings.
    void cleanup()
    {
        GVHmiFace::SetEnabled(true);
        GVHmiArcMask::SetShared(true);
    }
    void partsLookAsDrawn_data();
    void partsLookAsDrawn();
    void setsAreSharedWithinPowersOfTwo();
    void piecesLookAsDrawn_data();
    void piecesLookAsDrawn();
    void widgetsLookAsDrawn_data();
    void widgetsLookAsDrawn();
    void windowLooksAsDrawn_data() { widgetsLookAsDrawn_data(); }
    void windowLooksAsDrawn();
    void changeIsDrawnAtOnce_data();
    void changeIsDrawnAtOnce();
    void blendingIsDrawn_data();
    void blendingIsDrawn();
    void overlayFollowsSizeAndColour();
};

void tst_HmiArcMask::partsLookAsDrawn_data()
{
    QTest::addColumn<GVHmiArcMask::Part>("part");
    GVHmiArcMask::Part thin;
    thin.pen = QPen(QColor(50, 50, 50));
    thin.pen.setWidthF(2.0);
    QTest::newRow("thin square-capped arc") << thin;
    GVHmiArcMask::Part wide;
    wide.pen = QPen(QBrush(QColor(100, 184, 255)), 10.0, Qt::SolidLine, Qt::FlatCap, Qt::PenJoinStyle(0x1C0));
    QTest::newRow("wide flat-capped arc") << wide;
    GVHmiArcMask::Part round;
    round.pen = QPen(QBrush(QColor(200, 30, 60)), 5.0, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    QTest::newRow("round-capped arc") << round;
    GVHmiArcMask::Part mitred;
    mitred.pen = QPen(QBrush(QColor(20, 90, 40)), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    QTest::newRow("mitred arc of a fractional pen") << mitred;
    GVHmiArcMask::Part pie;
    pie.pie = true;
    pie.fill = QColor(80, 140, 241);
    QTest::newRow("pie") << pie;
}

// Many arcs, each drawn at several places of a page: a place again (kept by
// then), places in the same powers of two as the first (shared), places
// across a power of two, near the page's origin and reaching past its edge.
void tst_HmiArcMask::partsLookAsDrawn()
{
    QFETCH(GVHmiArcMask::Part, part);
    // Each place with the keeper that draws there: the first three one.
    const struct
    {
        QPoint at;
        int keeper;
    } places[] = { { QPoint(384, 384), 0 }, { QPoint(384, 384), 0 }, { QPoint(384, 384), 0 },
                   { QPoint(390, 379), 1 }, { QPoint(301, 257), 2 }, { QPoint(127, 140), 3 },
                   { QPoint(40, 33), 4 },   { QPoint(630, 300), 5 } };
    // At (384, 384) even radius 117 keeps the box between 267 and 501, within 256 to 512 both
    // ways. At (40, 33) a radius of 61 reaches over the page's left and top edges, and at (630,
    // 300) radius 22 passes the right edge at 640.
    const int radii[] = { 6, 22, 27, 61, 117 };
    // Angles are in 1/16 of a degree, counted anticlockwise: 1440 is 90 degrees and 2881 a
    // sixteenth past 180.
    const int starts[] = { 0, 1440, -333, 2881 };
    // From nothing (0) and a single sixteenth (1) to three quarters (4320) and the full circle
    // (5760 = 360 x 16); -1500 runs clockwise.
    const int spans[] = { 0, 1, 16, 700, 2881, 4320, 5760, -1500 };
    QImage page(640, 520, QImage::Format_RGB32);
    QImage expected(page.size(), page.format());
    // The keepers live through the whole run, so a new radius, start or span meets sets kept for
    // other arcs and must not be given one of them.
    GVHmiArcMask keepers[6];
    // The tally is common to all keepers; started from zero, the check at the end counts just this
    // row.
    GVHmiArcMask::ResetTally();
    for (int r : radii) {
        for (int start : starts) {
            for (int span : spans) {
                // The pie fills the full circle of radius r, while the arc's box is 5 smaller on
                // each side: for radius 6 it runs from -1 to 1 and is 2 wide, narrower than the
                // wide pen.
                part.box = part.pie ? QRectF(-r, -r, 2 * r, 2 * r) : QRectF(5 - r, 5 - r, 2 * r - 10, 2 * r - 10);
                part.start = start;
                part.span = span;
                for (const auto& place : places) {
                    const QPoint& at = place.at;
                    stripes(expected);
                    {
                        // In a block of its own, the painter ends before stripes() or the
                        // comparison touches the image again.
                        QPainter p(&expected);
                        p.translate(at);
                        if (part.pie) {
                            p.setPen(Qt::NoPen);
                            p.setBrush(part.fill);
                            p.drawPie(part.box, start, span);
                        } else {
                            p.setPen(part.pen);
                            p.drawArc(part.box, start, span);
                        }
                    }
                    stripes(page);
                    {
                        QPainter p(&page);
                        p.translate(at);
                        keepers[place.keeper].Draw(&p, &part, 1);
                    }
                    COMPARE_PIXELS(expected, page, QStringLiteral("radius %1, start %2, span %3 at %4,%5: ")
                                                              .arg(r)
                                                              .arg(start)
                                                              .arg(span)
                                                              .arg(at.x())
                                                              .arg(at.y()));
                }
            }
        }
    }
    const GVHmiArcMask::Counts c = GVHmiArcMask::Tally();
    // Equal pixels would also come out if each arc were simply drawn, so the run counts only when
    // both ways of reusing a set were taken often.
    QVERIFY2(c.laid > 100 && c.shared > 100, "kept arcs were laid down");
}

// A set made at one place serves another keeper only where both device
// boxes lie within the same powers of two: across one, a vertex a hair off
// a step of the rasteriser's grid may round the other way.
void tst_HmiArcMask::setsAreSharedWithinPowersOfTwo()
{
    // Radius 20 and half the pen, 5, reach 25 from the centre. At (300, 300) that spans 275 to
    // 325, and at (420, 470) 395 to 445 by 445 to 495, all between 256 and 512. At (600, 300) it
    // spans 575 to 625 across, beyond 512.
    const GVHmiArcMask::Part arc = GVHmiArcMask::Part::Arc(
        QRectF(-20, -20, 40, 40), 300, 2000, QPen(QBrush(QColor(100, 184, 255)), 10.0, Qt::SolidLine, Qt::FlatCap));
    QImage page(1100, 700, QImage::Format_RGB32);
    QImage expected(page.size(), page.format());
    const auto drawAt = [&](const GVHmiArcMask& keeper, const QPoint& at) {
        stripes(expected);
        {
            QPainter p(&expected);
            p.translate(at);
            p.setPen(arc.pen);
            p.drawArc(arc.box, arc.start, arc.span);
        }
        stripes(page);
        {
            QPainter p(&page);
            p.translate(at);
            keeper.Draw(&p, &arc, 1);
        }
        return page == expected;
    };
    GVHmiArcMask first, near, across;
    GVHmiArcMask::ResetTally();
    QVERIFY(drawAt(first, QPoint(300, 300)));
    QVERIFY(drawAt(first, QPoint(300, 300)));
    // Two paints at one place leave a single set, which the next keeper can then take without
    // having painted the arc itself before.
    QCOMPARE(GVHmiArcMask::Tally().made, qint64(1));
    QVERIFY(drawAt(near, QPoint(420, 470)));
    QCOMPARE(GVHmiArcMask::Tally().shared, qint64(1));
    // Past 512 across, and then down: drawn, not shared.
    QVERIFY(drawAt(across, QPoint(600, 300)));
    QVERIFY(drawAt(across, QPoint(300, 600)));
    QCOMPARE(GVHmiArcMask::Tally().shared, qint64(1));
}

void tst_HmiArcMask::piecesLookAsDrawn_data()
{
    QTest::addColumn<QPen>("pen");
    QTest::addColumn<int>("inset");
    QTest::addColumn<bool>("pie");
    QPen thin(QColor(50, 50, 50));
    thin.setWidthF(2.0);
    QTest::newRow("thin square-capped arc") << thin << 0 << false;
    // The inset pulls the middle of the stroke in: with a 10 wide pen and an inset of 5 the outer
    // edge falls on the radius itself.
    QTest::newRow("wide flat-capped arc")
        << QPen(QBrush(QColor(100, 184, 255)), 10.0, Qt::SolidLine, Qt::FlatCap, Qt::PenJoinStyle(0x1C0)) << 5 << false;
    QTest::newRow("round-capped arc") << QPen(QBrush(QColor(200, 30, 60)), 5.0, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin)
                                      << 3 << false;
    // The pen gives the pie's colour.
    QTest::newRow("pie") << QPen(QColor(20, 160, 90)) << 0 << true;
}

// Arcs and pies one end of which stays while the other sweeps round, each
// moving end drawn once (so never kept whole): drawn in pieces, they leave what
// the whole arc leaves, with the staying end on, just past and well past a
// quarter of the circle, and the moving one in every quarter.
void tst_HmiArcMask::piecesLookAsDrawn()
{
    QFETCH(QPen, pen);
    QFETCH(int, inset);
    QFETCH(bool, pie);
    using Held = GVHmiArcMask::Held;
    const QPoint places[] = { QPoint(40, 33), QPoint(127, 140), QPoint(250, 197) };
    const int radii[] = { 9, 22, 27, 61 };
    // Where the staying end lies, in 1/16 degrees.
    const int held[] = { 0, 1, 16, 3600, -720 };
    QImage page(330, 280, QImage::Format_RGB32);
    QImage expected(page.size(), page.format());
    GVHmiArcMask::ResetTally();
    for (int r : radii) {
        const QRectF box(inset - r, inset - r, 2 * r - 2 * inset, 2 * r - 2 * inset);
        for (const QPoint& at : places) {
            GVHmiArcMask keeper;
            for (int fixed : held) {
                for (Held end : { Held::End, Held::Start }) {
                    // Spans go 7, 80, 153 and so on to 5701, in steps of about 4.6 degrees. As 73
                    // is odd, the moving end falls on changing sixteenths and not on whole degrees
                    // alone.
                    for (int span = 7; span < 5760; span += 73) {
                        // With the end held, the start moves back so that start + span stays put:
                        // for 3600 and a span of 80 the arc starts at 3520. With the start held,
                        // the end moves forward instead.
                        const int start = end == Held::End ? fixed - span : fixed;
                        // The part is told which end stays; the pixels must not depend on that, as
                        // the reference is drawn without it.
                        const GVHmiArcMask::Part part =
                            pie ? GVHmiArcMask::Part::Pie(box, start, span, pen.color(), end)
                                : GVHmiArcMask::Part::Arc(box, start, span, pen, end);
                        stripes(expected);
                        {
                            QPainter p(&expected);
                            p.translate(at);
                            if (pie) {
                                p.setPen(Qt::NoPen);
                                p.setBrush(pen.color());
                                p.drawPie(box, start, span);
                            } else {
                                p.setPen(pen);
                                p.drawArc(box, start, span);
                            }
                        }
                        stripes(page);
                        {
                            QPainter p(&page);
                            p.translate(at);
                            keeper.Draw(&p, &part, 1);
                        }
                        COMPARE_PIXELS(expected, page, QStringLiteral("radius %1, start %2, span %3 at %4,%5: ")
                                                                  .arg(r)
                                                                  .arg(start)
                                                                  .arg(span)
                                                                  .arg(at.x())
                                                                  .arg(at.y()));
                    }
                }
            }
        }
    }
    // Most arcs went in pieces.
    QVERIFY2(GVHmiArcMask::Tally().pieces > 1000, qPrintable(QString::number(GVHmiArcMask::Tally().pieces)));
}

void tst_HmiArcMask::widgetsLookAsDrawn_data()
{
    QTest::addColumn<Make>("makeWidget");
    // Also the outcome expected of the tally: sharing switched off must leave its shared count at
    // 0.
    QTest::addColumn<bool>("shared");
    QTest::newRow("simple") << make<CHMIGaugeSimpleShape>() << true;
    QTest::newRow("arc") << make<CHMIGaugeArcShape>() << true;
    QTest::newRow("railway") << make<CHMIGaugeRailwayShape>() << true;
    QTest::newRow("simple, own arcs only") << make<CHMIGaugeSimpleShape>() << false;
    QTest::newRow("arc, own arcs only") << make<CHMIGaugeArcShape>() << false;
    QTest::newRow("railway, own arcs only") << make<CHMIGaugeRailwayShape>() << false;
}

// Two widgets of one geometry at other places show values that come back;
// at every size and page offset each paint leaves what drawing leaves.
void tst_HmiArcMask::widgetsLookAsDrawn()
{
    QFETCH(Make, makeWidget);
    QFETCH(bool, shared);
    GVHmiArcMask::SetShared(shared);
    GVHmiArcMask::ResetTally();
    const QSize sizes[] = { QSize(60, 60), QSize(137, 91), QSize(240, 240), QSize(31, 47) };
    // Whole offsets move the widgets by full pixels; (2.5, 0.25) puts the arcs between pixels, and
    // -260 brings the first widget from column 270 to column 10.
    const QPointF offsets[] = { QPointF(0, 0), QPointF(17, -9), QPointF(2.5, 0.25), QPointF(-260, 90) };
    // 12.5, 50 and 37 come back, the first two after other values and 37 three times running; 250
    // and -20 lie outside the 0 to 100 that the rest cover.
    const double values[] = { 0, 12.5, 50, 12.5, 99.9, 50, 100, 250, -20, 50, 37, 37, 37 };
    for (const QSize& size : sizes) {
        std::unique_ptr<CGVDrawShape> one(makeWidget());
        std::unique_ptr<CGVDrawShape> other(makeWidget());
        // Both within the same powers of two on the page where they fit.
        one->NbcSetLogicRect(GVPRect(270, 280, 270 + size.width(), 280 + size.height()));
        other->NbcSetLogicRect(GVPRect(350, 300, 350 + size.width(), 300 + size.height()));
        const int w = 760, h = 640;
        for (const QPointF& offset : offsets) {
            for (double value : values) {
                // Both widgets show a value before the next one comes, so the second can find the
                // arcs the first has just painted.
                for (CGVDrawShape* widget : { one.get(), other.get() }) {
                    widget->SetCurrentValue(value);
                    // The reference is painted for this very value and offset, with the same
                    // widget, so the two images can differ only through the keeping.
                    const QImage drawn = paintDrawn(*widget, offset, w, h);
                    const QImage kept = paint(*widget, offset, w, h);
                    COMPARE_PIXELS(drawn, kept, QStringLiteral("size %1x%2, offset %3,%4, value %5: ")
                                                           .arg(size.width())
                                                           .arg(size.height())
                                                           .arg(offset.x())
                                                           .arg(offset.y())
                                                           .arg(value));
                }
            }
        }
    }
    const GVHmiArcMask::Counts c = GVHmiArcMask::Tally();
    QVERIFY2(c.laid > 20, "a widget's own arcs were laid down");
    // Holds both ways: sharing on must share something, sharing off nothing.
    QCOMPARE(c.shared > 0, shared);
}

// Painted in a window (into its window's image), a widget shows the same
// with kept arcs as without, also where the window cuts the arcs off.
void tst_HmiArcMask::windowLooksAsDrawn()
{
    QFETCH(Make, makeWidget);
    QFETCH(bool, shared);
    GVHmiArcMask::SetShared(shared);
    std::unique_ptr<CGVDrawShape> widget(makeWidget());
    // The widget spans 23 to 113 across. A window 160 wide shows it whole, while one 90 wide cuts
    // off its right part.
    widget->NbcSetLogicRect(GVPRect(23, 31, 23 + 90, 31 + 90));
    ShapeWindow window(*widget);
    const auto grab = [&window](QImage::Format format) { return GrabWindow(window, format); };
    GVHmiArcMask::ResetTally();
    for (const QSize& size : { QSize(160, 150), QSize(90, 150) }) {
        window.resize(size);
        for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
            for (double value : { 10.0, 64.5, 64.5, 64.5, 90.0, 10.0, 10.0 }) {
                widget->SetCurrentValue(value);
                GVHmiFace::SetEnabled(false);
                const QImage drawn = grab(format);
                GVHmiFace::SetEnabled(true);
                const QImage kept = grab(format);
                COMPARE_PIXELS(drawn, kept, QStringLiteral("window %1x%2, format %3, value %4: ")
                                                       .arg(size.width())
                                                       .arg(size.height())
                                                       .arg(int(format))
                                                       .arg(value));
            }
        }
    }
    QVERIFY2(laidDown() > 0, "kept arcs were laid down in the window");
}

namespace {

template <class T, class V>
Change member(V T::*m, V v)
{
    // The cast is unchecked: the change may only be paired in a row with a factory for a class
    // that has the member, T or one derived from it. V is deduced from both arguments, so the
    // value's type must match the field's exactly, as in qint32(80).
    return [m, v](CGVDrawShape& w) { static_cast<T&>(w).*m = v; };
}

} // namespace

void tst_HmiArcMask::changeIsDrawnAtOnce_data()
{
    QTest::addColumn<Make>("makeWidget");
    QTest::addColumn<Change>("change");
    const Change size = [](CGVDrawShape& w) { w.NbcSetLogicRect(GVPRect(23, 31, 23 + 150, 31 + 150)); };
    // The value stays as it is, but its place between the limits moves, so the arc has to change
    // without SetCurrentValue being called again.
    const Change range = [](CGVDrawShape& w) { w.SetMaxValue(400); };
    const Change minimum = [](CGVDrawShape& w) { w.SetMinValue(-60); };
    QTest::newRow("simple rest colour") << make<CHMIGaugeSimpleShape>()
                                        << Change([](CGVDrawShape& w) { w.SetBkColor(GVPColor(0x10A040)); });
    QTest::newRow("simple value colour")
        << make<CHMIGaugeSimpleShape>()
        << Change([](CGVDrawShape& w) { w.PutPropColorValue(P_ID_BLINK_COLOR, GVPColor(0x00FF00)); });
    QTest::newRow("simple mark") << make<CHMIGaugeSimpleShape>()
                                 << member(&CHMIGaugeSimpleShape::markVisible, true);
    QTest::newRow("simple range") << make<CHMIGaugeSimpleShape>() << range;
    QTest::newRow("simple size") << make<CHMIGaugeSimpleShape>() << size;
    QTest::newRow("simple start angle") << make<CHMIGaugeSimpleShape>()
                                        << member(&CHMIGaugeSimpleShape::startAngle, qint32(80));
    QTest::newRow("arc colour") << make<CHMIGaugeArcShape>()
                                << Change([](CGVDrawShape& w) { w.SetBkColor(GVPColor(0x802020)); });
    QTest::newRow("arc minimum") << make<CHMIGaugeArcShape>() << minimum;
    QTest::newRow("arc size") << make<CHMIGaugeArcShape>() << size;
    QTest::newRow("arc end angle") << make<CHMIGaugeArcShape>() << member(&CHMIGaugeArcShape::endAngle, qint32(0));
    QTest::newRow("railway colour") << make<CHMIGaugeRailwayShape>()
                                    << Change([](CGVDrawShape& w) { w.SetPatternColor(GVPColor(0x2040F0)); });
    QTest::newRow("railway range") << make<CHMIGaugeRailwayShape>() << range;
    QTest::newRow("railway size") << make<CHMIGaugeRailwayShape>() << size;
}

// Whatever draws the arcs changes after they were kept: the next paint
// shows the change, as drawn afresh.
void tst_HmiArcMask::changeIsDrawnAtOnce()
{
    QFETCH(Make, makeWidget);
    QFETCH(Change, change);
    std::unique_ptr<CGVDrawShape> widget(makeWidget());
    widget->NbcSetLogicRect(GVPRect(23, 31, 23 + 120, 31 + 120));
    widget->SetCurrentValue(40);
    const QPointF offset(6, 3);
    const int w = 240, h = 240;
    GVHmiArcMask::ResetTally();
    QImage before;
    // Several paints of one state, so that the arcs are not just drawn but kept and laid down, as
    // the check below demands.
    for (int round = 0; round < 3; ++round)
        before = paint(*widget, offset, w, h);
    QVERIFY2(laidDown() > 0, "the arcs were kept");
    change(*widget);
    const QImage drawn = paintDrawn(*widget, offset, w, h);
    // A change that left the picture alone would prove nothing: old arcs laid down by mistake
    // would pass unseen.
    QVERIFY2(drawn != before, "the change shows");
    // The first paint would show old arcs laid down after the change; the later ones also check
    // the arcs kept since.
    for (int round = 0; round < 3; ++round) {
        const QImage kept = paint(*widget, offset, w, h);
        COMPARE_PIXELS(drawn, kept, QStringLiteral("paint %1: ").arg(round + 1));
    }
}

void tst_HmiArcMask::blendingIsDrawn_data()
{
    QTest::addColumn<Make>("makeWidget");
    // 0 makes the widget half transparent, 1 smooths, 2 clips and 3 paints on a pixmap;
    // blendingIsDrawn() reads the same numbers.
    QTest::addColumn<int>("how");
    const struct
    {
        const char* name;
        Make make;
    } classes[] = { { "simple", make<CHMIGaugeSimpleShape>() },
                    { "arc", make<CHMIGaugeArcShape>() },
                    { "railway", make<CHMIGaugeRailwayShape>() } };
    for (const auto& c : classes) {
        QTest::newRow(qPrintable(QStringLiteral("%1 half transparent").arg(QLatin1String(c.name)))) << c.make << 0;
        QTest::newRow(qPrintable(QStringLiteral("%1 smoothed").arg(QLatin1String(c.name)))) << c.make << 1;
        QTest::newRow(qPrintable(QStringLiteral("%1 clipped").arg(QLatin1String(c.name)))) << c.make << 2;
        QTest::newRow(qPrintable(QStringLiteral("%1 on a pixmap").arg(QLatin1String(c.name)))) << c.make << 3;
    }
}

// Arcs that blend (translucent, smoothed), that a clip cuts or that are
// painted on a pixmap are drawn; each paint shows what drawing shows.
void tst_HmiArcMask::blendingIsDrawn()
{
    QFETCH(Make, makeWidget);
    QFETCH(int, how);
    std::unique_ptr<CGVDrawShape> widget(makeWidget());
    widget->NbcSetLogicRect(GVPRect(23, 31, 23 + 100, 31 + 100));
    // Belongs to the widget and so is set once, while the other three ways are applied to the
    // painter or its target at each paint.
    if (how == 0)
        widget->SetTransparentValue(128);
    const auto paintIt = [&](bool kept) {
        GVHmiFace::SetEnabled(kept);
        widget->DoPreProp();
        QImage image(200, 180, QImage::Format_RGB32);
        stripes(image);
        QPixmap pixmap = QPixmap::fromImage(image);
        {
            // Begun on the pixmap or the image and ended with the block, since a pixmap must not
            // be read back while it is still being painted on.
            CDC dc;
            if (how == 3)
                dc.begin(&pixmap);
            else
                dc.begin(&image);
            dc.setRenderHint(QPainter::Antialiasing, how == 1);
            // Lets through columns 40 to 99 from row 40 down, while the widget starts at (23, 31)
            // and is 100 wide: the clip cuts it on the left, right and top.
            if (how == 2)
                dc.setClipRect(QRect(40, 40, 60, 200));
            PaintOnPage(dc, *widget);
        }
        GVHmiFace::SetEnabled(true);
        // A pixmap's own format depends on the platform, so it is brought to RGB32, the format of
        // the image, before comparing.
        return how == 3 ? pixmap.toImage().convertToFormat(QImage::Format_RGB32) : image;
    };
    // Three paints of 30 in a row and a later return to it would bring kept arcs into play if they
    // were used in these cases.
    for (double value : { 30.0, 30.0, 30.0, 70.0, 70.0, 30.0 }) {
        widget->SetCurrentValue(value);
        const QImage drawn = paintIt(false);
        const QImage kept = paintIt(true);
        COMPARE_PIXELS(drawn, kept, QStringLiteral("value %1: ").arg(value));
    }
}

namespace {

// A simple gauge with its highlight, painted on a thread of its own: there
// nothing is kept from earlier paints.
QImage paintAfresh(int side, const QColor& overlay, double value)
{
    QImage image;
    // The lambda works on this function's locals by reference, so join() has to come before the
    // return: it keeps them alive and makes sure the image is finished. Qt allows painting on a
    // QImage off the main thread.
    std::thread([&] {
        CHMIGaugeSimpleShape gauge;
        gauge.NbcSetLogicRect(GVPRect(10, 10, 10 + side, 10 + side));
        gauge.overlayColor = overlay;
        gauge.SetCurrentValue(value);
        image = paint(gauge, QPointF(0, 0), 260, 260);
    }).join();
    return image;
}

} // namespace

// The highlight over the simple gauge is made once per size and colour:
// another size or colour shows at once, and each comes back as it was.
void tst_HmiArcMask::overlayFollowsSizeAndColour()
{
    // One gauge goes through all the looks, so a highlight made for an earlier one is there to be
    // mistaken for the next.
    CHMIGaugeSimpleShape gauge;
    // The steps change the size, the colour, the size and the colour in turn, which brings the
    // fifth look back to the first; the sixth changes both. A highlight remembered by size alone
    // would fail at the third look, one remembered by colour alone at the second.
    const struct
    {
        int side;
        QColor colour;
    } looks[] = { { 120, QColor(255, 255, 255, 60) }, { 200, QColor(255, 255, 255, 60) },
                  { 200, QColor(255, 40, 40, 60) },   { 120, QColor(255, 40, 40, 60) },
                  { 120, QColor(255, 255, 255, 60) }, { 64, QColor(20, 250, 90, 60) } };
    for (const auto& look : looks) {
        gauge.NbcSetLogicRect(GVPRect(10, 10, 10 + look.side, 10 + look.side));
        gauge.overlayColor = look.colour;
        gauge.SetCurrentValue(44);
        const QImage kept = paint(gauge, QPointF(0, 0), 260, 260);
        const QImage afresh = paintAfresh(look.side, look.colour, 44);
        COMPARE_PIXELS(afresh, kept, QStringLiteral("side %1, colour %2: ")
                                                .arg(look.side)
                                                .arg(look.colour.name(QColor::HexArgb)));
    }
}

QTEST_MAIN(tst_HmiArcMask)
#include "tst_hmiarcmask.moc"
