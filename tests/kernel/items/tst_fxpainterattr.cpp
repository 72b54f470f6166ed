/*
 * Tests how FXPainter turns the line and fill items of a set into its own state, the state of the
 * device painter and finished pixels. Value tests call SetLineAttr or SetFillAttr and read the
 * getters. Picture tests go through DrawFilled, which takes the fill items and then runs a paint
 * function on a white canvas. Items have no effect on a painter until the attributes are taken, so
 * a test that changes the set takes them again before it checks.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/painter/yplcorepainter.h"
#include "kernel/painter/yplxlineparam.h"

#include "itemtesthelpers.h"
#include "tests/kernel/painter/paintertesthelpers.h"
#include "tests/kernel/painter/recordingpainter.h"

#include <QtTest/QtTest>

#include <functional>

namespace {

using Items = std::function<void(GVPXItemSet&)>;
using ShapePaint = std::function<void(FXPainter&)>;

// Copies the dash array, closing 0 included, into a vector that QCOMPARE can print. A painter
// without an array gives an empty vector. The loop trusts the 16-bit count, so it cannot reach
// entries beyond 65535.
QVector<qint64> Entries(const FXPainter& p)
{
    QVector<qint64> a;
    for (quint16 i = 0; p.GetDashArray() && i < p.GetDashCount(); ++i)
        a.append(p.GetDashArray()[i]);
    return a;
}

// Paints a shape with the fill attributes of the items, on a white canvas.
QImage DrawFilled(const Items& rItems, const ShapePaint& rPaint)
{
    // The set is built on the chain's pool, so the chain is declared first and destroyed last.
    StandardChain aChain;
    GVPXItemSet aSet(*aChain.master, 1000, 1100);
    rItems(aSet);
    QImage aImage = Canvas(60, 60);
    PaintOnShapePainter(aImage, [&](FXPainter& rPainter) {
        // Only the fill attributes are taken here. An outline therefore depends on what the paint
        // function itself sets.
        rPainter.SetFillAttr(aSet);
        rPaint(rPainter);
    });
    return aImage;
}

// Returns a function that fills a set later, when the caller's hatch may be gone, so the capture
// is by value. The fill colour is green to stand apart from the red hatch lines when pixels are
// counted.
Items Hatch(const YPLXHatch& rHatch, int bBackground = 0)
{
    return [=](GVPXItemSet& s) {
        s.Put(XFillStyleItem(YPLXFillStyle(3)));
        s.Put(XFillColorItem(QString(), GVPColor(0x00FF00)));
        s.Put(XFillHatchItem(QString(), rHatch));
        s.Put(XFillBackgroundItem(bBackground));
    };
}

// Red to blue with only the gradient style varying. The style is captured by value, as the
// function is stored in a data row and runs later.
Items Gradient(YPLXGradientStyle eStyle)
{
    return [=](GVPXItemSet& s) {
        s.Put(XFillStyleItem(YPLXFillStyle(2)));
        s.Put(XFillGradientItem(QString(), YPLXGradient(0xFF0000, 0x0000FF, eStyle, 0, 50, 50, 0, 100, 100, 0)));
    };
}

// Leaves a margin of about ten pixels on the 60 by 60 canvas, where stray paint would show.
const GVPRect aBox(10, 10, 49, 49);

} // namespace

Q_DECLARE_METATYPE(Items)
Q_DECLARE_METATYPE(QVector<qint64>)
Q_DECLARE_METATYPE(ShapePaint)
Q_DECLARE_METATYPE(YPLXDash)
Q_DECLARE_METATYPE(YPLXHatch)

class tst_FXPainterAttr : public QObject
{
    Q_OBJECT

private slots:
    void poolDefaults();
    void dashes_data();
    void dashes();
    void manyDotsDoNotWrap();
    void lineSwitches();
    void dashedLines();
    void fillValues();
    void parentSetIsSearched();
    void gradientFills_data();
    void gradientFills();
    void hatchFills_data();
    void hatchFills();
    void hatchBackground();
    void bitmapFillDrawsNothing();
};

// An empty set reads the pool defaults: a solid black line and a solid
// 0x00B8FF fill. The device line ends switched off.
void tst_FXPainterAttr::poolDefaults()
{
    StandardChain aChain;
    const GVPXItemSet aSet(*aChain.master, 1000, 1100);
    GVBasePainter aDevice;
    FXPainter p(&aDevice);
    p.SetLineAttr(aSet);
    QCOMPARE(p.GetLineStyle(), 1);
    QCOMPARE(quint32(p.GetLineColor()), 0u);
    // The dash rows further down build on this default: zero lengths become 3 and relative lengths
    // are percentages of 3.
    QCOMPARE(p.GetLineWidth(), qint64(3));
    QVERIFY(!p.GetDashArray());
    QVERIFY(!aDevice.IsLineColor());
    p.SetFillAttr(aSet);
    QCOMPARE(p.GetFillStyle(), 1);
    QCOMPARE(quint32(p.GetFillColor()), 0x00B8FFu);
    // Unlike the line colour, the fill colour is passed on to the device at once.
    QCOMPARE(quint32(aDevice.GetFillColor()), 0x00B8FFu);
}

// A dash is given as style, dots, dot length, dashes, dash length and distance. The entries
// alternate mark and gap, dots before dashes, and end with a 0. The style column is the line style
// the painter ends up with.
void tst_FXPainterAttr::dashes_data()
{
    QTest::addColumn<YPLXDash>("dash");
    QTest::addColumn<int>("style");
    QTest::addColumn<QVector<qint64>>("entries");
    QTest::newRow("no dots or dashes is solid") << YPLXDash(YPLXDashStyle(0), 0, 5, 0, 5, 5) << 1
                                                << QVector<qint64>{};
    // Two dots of length 0 become the width, 3, and the dash keeps its 12. Each mark is followed
    // by the distance 20.
    QTest::newRow("zero lengths take the width") << YPLXDash(YPLXDashStyle(0), 2, 0, 1, 12, 20) << 2
                                                 << QVector<qint64>{3, 20, 3, 20, 12, 20, 0};
    // Lengths are percentages of the width 3: 100 gives 3, 200 gives 6, and 50 gives 1.5, cut to
    // 1.
    QTest::newRow("relative to the width") << YPLXDash(YPLXDashStyle(2), 1, 100, 1, 200, 50) << 2
                                           << QVector<qint64>{3, 1, 6, 1, 0};
    // Without dots the entries start with the dashes: 1000 percent of 3 is 30 and 300 percent is
    // 9.
    QTest::newRow("relative style 3") << YPLXDash(YPLXDashStyle(3), 0, 0, 2, 1000, 300) << 2
                                      << QVector<qint64>{30, 9, 30, 9, 0};
    QTest::newRow("absolute style 1") << YPLXDash(YPLXDashStyle(1), 1, 7, 0, 0, 4) << 2
                                      << QVector<qint64>{7, 4, 0};
}

void tst_FXPainterAttr::dashes()
{
    QFETCH(YPLXDash, dash);
    QFETCH(int, style);
    QFETCH(QVector<qint64>, entries);
    StandardChain aChain;
    GVPXItemSet aSet(*aChain.master, 1000, 1100);
    // Style 2 asks for dashes in every row, so a row that expects style 1 shows the painter
    // falling back to solid.
    aSet.Put(XLineStyleItem(YPLXLineStyle(2)));
    aSet.Put(XLineDashItem(QString(), dash));
    GVBasePainter aDevice;
    FXPainter p(&aDevice);
    p.SetLineAttr(aSet);
    QCOMPARE(p.GetLineStyle(), style);
    QCOMPARE(Entries(p), entries);
    // Taking the attributes again replaces the array.
    aSet.Put(XLineStyleItem(YPLXLineStyle(1)));
    p.SetLineAttr(aSet);
    QVERIFY(!p.GetDashArray());
}

// 40000 dots make 80001 entries, more than a 16-bit count holds: the array
// takes them all and ends with its 0.
void tst_FXPainterAttr::manyDotsDoNotWrap()
{
    StandardChain aChain;
    GVPXItemSet aSet(*aChain.master, 1000, 1100);
    aSet.Put(XLineStyleItem(YPLXLineStyle(2)));
    aSet.Put(XLineDashItem(QString(), YPLXDash(YPLXDashStyle(0), 40000, 4, 0, 0, 2)));
    GVBasePainter aDevice;
    FXPainter p(&aDevice);
    p.SetLineAttr(aSet);
    // The count stops at 65535 instead of wrapping to 80001 - 65536 = 14465. It is then smaller
    // than the array, so the last entries are read by index and not through Entries.
    QCOMPARE(p.GetDashCount(), quint16(0xFFFF));
    // Dot number n, counted from 0, sits at index 2n with its gap behind it. The last dot, 39999,
    // is thus at 79998.
    QCOMPARE(p.GetDashArray()[79998], qint64(4));
    QCOMPARE(p.GetDashArray()[79999], qint64(2));
    QCOMPARE(p.GetDashArray()[80000], qint64(0));
}

void tst_FXPainterAttr::lineSwitches()
{
    StandardChain aChain;
    GVPXItemSet aSet(*aChain.master, 1000, 1100);
    // The item asks for no line at all, so a style of 1 below can only come from a switch.
    aSet.Put(XLineStyleItem(YPLXLineStyle(0)));
    aSet.Put(XLineColorItem(QString(), GVPColor(0x336699)));
    GVBasePainter aDevice;
    FXPainter p(&aDevice);

    // Plain line: width 0, the device takes the colour, the style is not read.
    p.SetPlainLine(1);
    // Each change of a switch is followed by taking the attributes afresh, and the checks look at
    // the state after that.
    p.SetLineAttr(aSet);
    QCOMPARE(p.GetLineWidth(), qint64(0));
    QCOMPARE(p.GetLineStyle(), 1);
    QCOMPARE(quint32(p.GetLineColor()), 0x336699u);
    QVERIFY(aDevice.IsLineColor());
    QCOMPARE(quint32(aDevice.GetLineColor()), 0x336699u);

    // Black line: solid whatever the item says, the device line off at the end.
    p.SetPlainLine(0);
    p.SetBlackLine(1);
    p.SetLineAttr(aSet);
    QCOMPARE(p.GetLineStyle(), 1);
    // With the plain-line switch off again the width returns from 0 to the default.
    QCOMPARE(p.GetLineWidth(), qint64(3));
    QVERIFY(!aDevice.IsLineColor());

    // After the attributes the outline of an attribute-family shape is not
    // drawn until an override colour or the plain-line switch gives one.
    const QImage aImage = DrawFilled([](GVPXItemSet& s) {
        s.Put(XLineColorItem(QString(), GVPColor(0xFF0000)));
        // Without a fill, an outline is the only thing that could mark the canvas.
        s.Put(XFillStyleItem(YPLXFillStyle(0)));
    }, [&aSet](FXPainter& q) {
        // The pool is borrowed from the outer set, which is still alive because DrawFilled runs
        // this function before it returns. The red colour would be visible if the outline were
        // drawn.
        GVPXItemSet aLine(*aSet.GetPool(), 1000, 1100);
        aLine.Put(XLineColorItem(QString(), GVPColor(0xFF0000)));
        q.SetLineAttr(aLine);
        q.DrawRect(aBox);
        q.DrawPolyLine(YPLPolygon(aBox));
    });
    QVERIFY(IsBlank(aImage));

    // Neither: the item's style.
    p.SetBlackLine(0);
    p.SetLineAttr(aSet);
    QCOMPARE(p.GetLineStyle(), 0);

    // No fill: fill style 0 and the device fill off, whatever the items say.
    p.SetNoFill(1);
    // A solid fill in the set makes sure that style 0 comes from the switch and not from the item.
    aSet.Put(XFillStyleItem(YPLXFillStyle(1)));
    p.SetFillAttr(aSet);
    QCOMPARE(p.GetFillStyle(), 0);
    QVERIFY(!aDevice.IsFillColor());
}

// Dot 5, dash 10, distance 5: the entries 5, 5, 10, 5, 0 walked along a
// corner; the pattern carries on from one segment into the next.
void tst_FXPainterAttr::dashedLines()
{
    StandardChain aChain;
    GVPXItemSet aSet(*aChain.master, 1000, 1100);
    aSet.Put(XLineStyleItem(YPLXLineStyle(2)));
    aSet.Put(XLineDashItem(QString(), YPLXDash(YPLXDashStyle(0), 1, 5, 1, 10, 5)));
    // Keeps the lines and polygons that reach it, so the marks can be compared as coordinates
    // instead of pixels.
    RecordingPainter aDevice;
    FXPainter p(&aDevice);
    p.SetLineAttr(aSet);
    QCOMPARE(Entries(p), (QVector<qint64>{5, 5, 10, 5, 0}));
    // Has to follow SetLineAttr, which leaves the device line off. In the other order this colour
    // would be lost.
    aDevice.SetLineColor(0xFF0000);

    // Carries the place in the pattern from one call to the next. The same object must be passed
    // for both segments, or the second would start the pattern anew.
    YPLXLineParam r;
    r.Init(GVPPoint(0, 0), GVPPoint(40, 0), 1);
    p.DrawPatternLine(GVPPoint(0, 0), GVPPoint(40, 0), r);
    // Mark 0 to 5, gap to 10, mark to 20, gap to 25. The 0 then sends the walk back to the first
    // entry: mark to 30, gap to 35, and a mark of 10 that the segment cuts off at 40.
    QCOMPARE(aDevice.Core().maLines, (QVector<QLine>{QLine(0, 0, 5, 0), QLine(10, 0, 20, 0), QLine(25, 0, 30, 0),
                                                     QLine(35, 0, 40, 0)}));
    // Index 2 is the dash of 10, of which 5 were drawn, so 5 are left for the next segment.
    QCOMPARE(r.nPatIdx, qint64(2));
    QCOMPARE(r.nPatRemain, qint64(5));
    p.DrawPatternLine(GVPPoint(40, 0), GVPPoint(40, 20), r);
    // Down the second segment the remaining 5 of the dash come first, then a gap to 10, a dot to
    // 15 and a gap that ends exactly at 20. Nothing remains of that entry.
    QCOMPARE(aDevice.Core().maLines.mid(4), (QVector<QLine>{QLine(40, 0, 40, 5), QLine(40, 10, 40, 15)}));
    QCOMPARE(r.nPatRemain, qint64(0));

    // Wide: one band per mark.
    aDevice.SetFillColor(0x0000FF);
    p.SetLineWidth(4);
    // A fresh parameter starts the pattern from its first entry, which gives the same four marks
    // as the thin line.
    YPLXLineParam w;
    w.Init(GVPPoint(0, 10), GVPPoint(40, 10), 4);
    p.DrawFatLine(GVPPoint(0, 10), GVPPoint(40, 10), nullptr, w);
    QCOMPARE(aDevice.Core().maPolygons.size(), 4);
    // The second band is the dash from 10 to 20. A width of 4 around y = 10 reaches from 8 to 12,
    // and the first point is repeated to close the outline.
    QCOMPARE(aDevice.Core().maPolygons[1].maPoints,
             (QVector<QPoint>{{10, 8}, {20, 8}, {20, 12}, {10, 12}, {10, 8}}));
}

void tst_FXPainterAttr::fillValues()
{
    StandardChain aChain;
    GVPXItemSet aSet(*aChain.master, 1000, 1100);
    const YPLXGradient aGradient(0x112233, 0x445566, YPLXGradientStyle(3), 450, 10, 20, 5, 80, 90, 7);
    aSet.Put(XFillStyleItem(YPLXFillStyle(2)));
    aSet.Put(XFillGradientItem(QString(), aGradient));
    // The step count has an item of its own, and its 12 wins over the 7 inside the gradient.
    aSet.Put(XGradientStepCountItem(12));
    GVBasePainter aDevice;
    FXPainter p(&aDevice);
    p.SetFillAttr(aSet);
    YPLXGradient aExpected(aGradient);
    aExpected.nStepCount = 12;
    QCOMPARE(p.GetFillGradient(), aExpected);
    QCOMPARE(p.GetFillHatch(), YPLXHatch(0, YPLXHatchStyle(0), 20, 0));

    const YPLXHatch aHatch(0xABCDEF, YPLXHatchStyle(2), 33, -450);
    // Applied straight to the existing set, this replaces the fill style and adds the hatch items.
    // The gradient item stays in the set but the style no longer selects it.
    Hatch(aHatch, 1)(aSet);
    p.SetFillAttr(aSet);
    QCOMPARE(p.GetFillStyle(), 3);
    // The angle is kept as -450 here. It is reduced only on the way to the device, which
    // hatchFills checks by its pixels.
    QCOMPARE(p.GetFillHatch(), aHatch);
    QCOMPARE(p.GetHatchBackground(), 1);
    QCOMPARE(quint32(p.GetFillColor()), 0x00FF00u);

    aSet.Put(XFillStyleItem(YPLXFillStyle(0)));
    p.SetFillAttr(aSet);
    QCOMPARE(p.GetFillStyle(), 0);
    QVERIFY(!aDevice.IsFillColor());
}

void tst_FXPainterAttr::parentSetIsSearched()
{
    StandardChain aChain;
    GVPXItemSet aParent(*aChain.master, 1000, 1100);
    // Both values differ from the pool defaults, a solid fill and a black line. They can reach the
    // painter only if the search goes from the empty set to its parent before the pool.
    aParent.Put(XFillStyleItem(YPLXFillStyle(3)));
    aParent.Put(XLineColorItem(QString(), GVPColor(0x010203)));
    GVPXItemSet aSet(*aChain.master, 1000, 1100);
    // The set gets a pointer to the parent, which is declared earlier and so outlives it.
    aSet.SetParent(&aParent);
    GVBasePainter aDevice;
    FXPainter p(&aDevice);
    p.SetLineAttr(aSet);
    p.SetFillAttr(aSet);
    QCOMPARE(quint32(p.GetLineColor()), 0x010203u);
    QCOMPARE(p.GetFillStyle(), 3);
}

// A plain rectangle takes the rectangle gradient; rounded rectangles and the
// other shapes go to the poly-polygon form, filled inside their outline.
void tst_FXPainterAttr::gradientFills_data()
{
    QTest::addColumn<Items>("items");
    QTest::addColumn<ShapePaint>("paint");
    QTest::addColumn<bool>("painted");
    for (int s = 0; s <= 5; ++s) {
        const QByteArray aStyle = QByteArray::number(s);
        // The tag is more than a label: gradientFills ends early for tags that begin with "rect,"
        // and skips the comparison with a solid fill. "rounded rect" does not match.
        QTest::newRow("rect, style " + aStyle) << Gradient(YPLXGradientStyle(s))
                                               << ShapePaint([](FXPainter& p) { p.DrawRect(aBox); }) << true;
    }
    QTest::newRow("rounded rect") << Gradient(YPLXGradientStyle(0))
                                  << ShapePaint([](FXPainter& p) { p.DrawRect(aBox, 5, 5); }) << true;
    QTest::newRow("ellipse") << Gradient(YPLXGradientStyle(2))
                             << ShapePaint([](FXPainter& p) { p.DrawEllipse(aBox); }) << true;
    QTest::newRow("polygon") << Gradient(YPLXGradientStyle(1))
                             << ShapePaint([](FXPainter& p) { p.DrawPolygon(YPLPolygon(aBox)); }) << true;
}

void tst_FXPainterAttr::gradientFills()
{
    QFETCH(Items, items);
    QFETCH(ShapePaint, paint);
    QFETCH(bool, painted);
    // The paint function of the row is wrapped, so the same one can run again below with a solid
    // fill.
    const QImage aImage = DrawFilled(items, [&](FXPainter& p) {
        p.OverrideLineColor(0xFFFFFFFF);
        paint(p);
    });
    if (!painted) {
        QVERIFY(IsBlank(aImage));
        return;
    }
    // Red to blue inside the box, nothing outside.
    QVERIFY(qRed(aImage.pixel(30, 30)) + qBlue(aImage.pixel(30, 30)) > 200);
    // One differing point is enough, because the colours run in another direction for each style
    // and may match the centre at the other point.
    QVERIFY(aImage.pixel(11, 11) != aImage.pixel(30, 30) || aImage.pixel(30, 48) != aImage.pixel(30, 30));
    QCOMPARE(Rgb(aImage, 8, 30), 0xFFFFFFu);
    QCOMPARE(Rgb(aImage, 51, 30), 0xFFFFFFu);
    // Outlines other than the plain rectangle: the bands stay inside what a
    // solid fill of the same shape covers.
    if (QByteArray(QTest::currentDataTag()).startsWith("rect,"))
        return;
    // Serves as a mask: where this picture is white lies outside the shape, and there the gradient
    // must be white too. Inside the shape the two are not compared.
    const QImage aSolid = DrawFilled([](GVPXItemSet& s) {
        s.Put(XFillStyleItem(YPLXFillStyle(1)));
        s.Put(XFillColorItem(QString(), GVPColor(0x00FF00)));
    }, [&](FXPainter& p) {
        p.OverrideLineColor(0xFFFFFFFF);
        paint(p);
    });
    // Shows first that the solid fill painted, since a blank mask would fail the loop below for
    // the wrong reason.
    QVERIFY(!IsBlank(aSolid));
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            if (Rgb(aSolid, x, y) == 0xFFFFFFu)
                QVERIFY2(Rgb(aImage, x, y) == 0xFFFFFFu, qPrintable(QString("gradient outside at %1,%2").arg(x).arg(y)));
}

// Hatch angles reduce to 0..3599 before they reach the device painter;
// styles 1 and 2 are double and triple, any other single.
void tst_FXPainterAttr::hatchFills_data()
{
    QTest::addColumn<YPLXHatch>("hatch");
    QTest::addColumn<YPLXHatch>("same");
    // Colour and distance are fixed, so two rows' hatches can differ only in style and angle.
    const auto h = [](int style, long angle) { return YPLXHatch(0xFF0000, YPLXHatchStyle(style), 8, angle); };
    // -450 + 3600 = 3150. The C++ remainder keeps the sign of a negative angle, so a plain modulo
    // would not be enough.
    QTest::newRow("-450 is 3150") << h(0, -450) << h(0, 3150);
    QTest::newRow("3600 is 0") << h(0, 3600) << h(0, 0);
    QTest::newRow("-3600 is 0") << h(0, -3600) << h(0, 0);
    // 7650 - 2 * 3600 = 450, so more than one full turn has to come off.
    QTest::newRow("7650 is 450") << h(1, 7650) << h(1, 450);
    QTest::newRow("unknown style is single") << h(7, 300) << h(0, 300);
}

void tst_FXPainterAttr::hatchFills()
{
    QFETCH(YPLXHatch, hatch);
    QFETCH(YPLXHatch, same);
    const auto aPaint = [](FXPainter& p) {
        p.OverrideLineColor(0xFFFFFFFF);
        p.DrawPolygon(YPLPolygon(aBox));
    };
    const QImage a = DrawFilled(Hatch(hatch), aPaint);
    const QImage b = DrawFilled(Hatch(same), aPaint);
    // Two blank pictures would be equal as well, so the hatch must first be seen to paint.
    QVERIFY(CountColor(a, 0xFF0000) > 100);
    QCOMPARE(a, b);
    // Without the background the fill colour stays out.
    QCOMPARE(CountColor(a, 0x00FF00), 0);

    // Double and triple hatches add passes.
    const QImage aSingle = DrawFilled(Hatch(YPLXHatch(0xFF0000, YPLXHatchStyle(0), 8, 0)), aPaint);
    // Distance and angle stay the same, so the rise in red pixels comes from the added line
    // directions alone.
    const QImage aDouble = DrawFilled(Hatch(YPLXHatch(0xFF0000, YPLXHatchStyle(1), 8, 0)), aPaint);
    const QImage aTriple = DrawFilled(Hatch(YPLXHatch(0xFF0000, YPLXHatchStyle(2), 8, 0)), aPaint);
    QVERIFY(CountColor(aSingle, 0xFF0000) < CountColor(aDouble, 0xFF0000));
    QVERIFY(CountColor(aDouble, 0xFF0000) < CountColor(aTriple, 0xFF0000));
}

void tst_FXPainterAttr::hatchBackground()
{
    // Green background, red hatch and blue outline can be counted separately in one picture.
    const QImage aImage = DrawFilled(Hatch(YPLXHatch(0xFF0000, YPLXHatchStyle(0), 10, 0), 1), [](FXPainter& p) {
        // DrawFilled takes no line attributes, so this override is what gives the rectangle its
        // outline.
        p.OverrideLineColor(0x0000FF);
        p.DrawRect(aBox);
        // The fill ran with the line off and gave it back.
        QCOMPARE(quint32(p.mpPainter->GetLineColor()), 0x0000FFu);
    });
    QVERIFY(CountColor(aImage, 0x00FF00) > 200);
    QVERIFY(CountColor(aImage, 0xFF0000) > 100);
    // A one-pixel outline of a 40 by 40 box has 4 * 39 = 156 pixels, so the limit leaves room for
    // some to be covered.
    QVERIFY(CountColor(aImage, 0x0000FF) > 100);
    QCOMPARE(Rgb(aImage, 2, 2), 0xFFFFFFu);
}

void tst_FXPainterAttr::bitmapFillDrawsNothing()
{
    const QImage aImage = DrawFilled([](GVPXItemSet& s) { s.Put(XFillStyleItem(YPLXFillStyle(4))); },
                                     [](FXPainter& p) {
                                         p.OverrideLineColor(0xFFFFFFFF);
                                         // Both shapes are tried because a plain rectangle and the
                                         // other outlines are filled in different ways, as the
                                         // gradient rows show.
                                         p.DrawRect(aBox);
                                         p.DrawEllipse(aBox);
                                     });
    QVERIFY(IsBlank(aImage));
}

QTEST_MAIN(tst_FXPainterAttr)
#include "tst_fxpainterattr.moc"
