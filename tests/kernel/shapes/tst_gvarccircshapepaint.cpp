/*
 * Paints circle shapes of kinds 4 to 7 on a canvas and checks the resulting pixels. One test draws
 * the same outline with plain QPainter and compares both images away from the edges; the outline
 * is taken from the shape itself, so the painting is tested and not the geometry. Another counts
 * outline builds to show that a plain ellipse paints without one, and which line and fill items
 * call for it. The last expects an untouched canvas from hidden shapes. Each shape gets its
 * colours, line and shadow through style() before it is painted.
 */
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/view/gvxpaintinforec.h"

#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtTest/QtTest>

namespace {

const quint32 kFill = 0xFF0000;
const quint32 kLine = 0x0000FF;
const quint32 kShadow = 0x00FF00;
const quint32 kWhite = 0xFFFFFF;

// Counts how often the outline is built.
class CountingCircle : public CGVArcCircShape
{
public:
    using CGVArcCircShape::CGVArcCircShape;
    void RecalcXPoly() override
    {
        // Counting first and then calling the base keeps the real outline, so what is painted does
        // not change.
        ++builds;
        CGVArcCircShape::RecalcXPoly();
    }
    int builds = 0;
};

// A control point is read together with the next two points as one cubic curve. With four points
// of which the second and third are controls, i = 1 gives cubicTo(1, 2, 3), and i += 2 plus the
// loop's own step end at 4. dx and dy shift every point, which is how the expected shadow is made.
QPainterPath pathOf(const YPLXPolygon& poly, bool close, int dx = 0, int dy = 0)
{
    QPainterPath path;
    if (!poly.GetPointCount())
        return path;
    const auto at = [&](quint16 i) { return QPointF(poly[i].x + dx, poly[i].y + dy); };
    path.moveTo(at(0));
    for (quint16 i = 1; i < poly.GetPointCount(); ++i) {
        // The bound on i + 2 keeps the curve's end point inside the polygon; a control point too
        // close to the end becomes a straight line.
        if (poly.GetFlags(i) == XPOLY_CONTROL && i + 2 < poly.GetPointCount()) {
            path.cubicTo(at(i), at(quint16(i + 1)), at(quint16(i + 2)));
            i += 2;
        } else {
            path.lineTo(at(i));
        }
    }
    if (close)
        path.closeSubpath();
    return path;
}

void style(CGVArcCircShape& s, int lineWidth, bool shadow)
{
    s.SetBkColor(GVPColor(kFill));
    s.SetBrushType(1);
    s.SetLineColor(GVPColor(kLine));
    s.SetLineWidth(lineWidth);
    s.SetPenStyle(1);
    s.SetNullPen(0);
    s.SetShadow(shadow ? 1 : 0);
    s.SetShadowColor(GVPColor(kShadow));
    // matchesPlainPainter draws its expected shadow at (10, 8) with literal numbers, so these two
    // offsets and that call must change together.
    s.SetShadowOffsetX(10);
    s.SetShadowOffsetY(8);
    s.DoPreProp();
}

// Pixels whose neighbourhood is one colour in the plain drawing must be that
// colour in the shape's; edges may differ by a pixel of rasterisation.
QStringList compare(const QImage& got, const QImage& want, QMap<quint32, int>& compared)
{
    QStringList wrong;
    // The margin of 2 keeps the 5 by 5 neighbourhood read below inside the image.
    for (int y = 2; y < want.height() - 2; ++y)
        for (int x = 2; x < want.width() - 2; ++x) {
            const quint32 c = Rgb(want, x, y);
            bool uniform = true;
            for (int dy = -2; dy <= 2 && uniform; ++dy)
                for (int dx = -2; dx <= 2 && uniform; ++dx)
                    uniform = Rgb(want, x + dx, y + dy) == c;
            if (!uniform)
                continue;
            // The count per colour lets the caller tell a real comparison from one in which every
            // pixel was skipped.
            ++compared[c];
            if (Rgb(got, x, y) != c && wrong.size() < 10)
                wrong << QStringLiteral("(%1,%2) %3 not %4")
                             .arg(x)
                             .arg(y)
                             .arg(Rgb(got, x, y), 6, 16, QChar('0'))
                             .arg(c, 6, 16, QChar('0'));
        }
    return wrong;
}

} // namespace

// Painting of the circle shapes compared pixel by pixel with their outline
// drawn by plain QPainter; a plain full ellipse is drawn without one.
class tst_GVArcCircShapePaint : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void matchesPlainPainter_data();
    void matchesPlainPainter();
    void plainEllipseUsesThePrimitive();
    void invisibleDrawsNothing();
};

void tst_GVArcCircShapePaint::matchesPlainPainter_data()
{
    // Angles are in hundredths of a degree: 36000 is the full turn and 3000 is 30 degrees.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("shadow");
    QTest::addColumn<int>("width");
    QTest::newRow("ellipse turned 30 with shadow") << 4 << 0 << 36000 << 3000 << 1 << 3;
    QTest::newRow("sector 30..250") << 5 << 3000 << 25000 << 0 << 0 << 1;
    QTest::newRow("sector with shadow") << 5 << 27000 << 18000 << 0 << 1 << 3;
    // The shadow is switched on here on purpose: kind 6 must still paint neither shadow nor fill.
    QTest::newRow("arc, line only, no shadow shape") << 6 << 4500 << 31500 << 0 << 1 << 3;
    QTest::newRow("cut 0..200") << 7 << 0 << 20000 << 0 << 0 << 1;
    QTest::newRow("cut turned with shadow") << 7 << 9000 << 27000 << 4500 << 1 << 2;
}

void tst_GVArcCircShapePaint::matchesPlainPainter()
{
    QFETCH(int, kind);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, rotation);
    QFETCH(int, shadow);
    QFETCH(int, width);
    CGVArcCircShape s(unsigned(kind), GVPRect(40, 60, 179, 149), start, end);
    style(s, width, shadow);
    if (rotation) {
        // Angle, sine and cosine are passed separately and must agree: 3000 * M_PI / 18000 is a
        // sixth of pi, whose sine is 0.5.
        s.NbcRotate(GVPPoint(110, 105), rotation, std::sin(rotation * M_PI / 18000), std::cos(rotation * M_PI / 18000));
        s.SetXPolyDirty();
    }
    QImage got = Canvas(240, 220);
    // QVERIFY returns from the lambda only; a failure is recorded, but the rest of the test still
    // runs.
    PaintOnShapePainter(got, [&](FXPainter& painter) { QVERIFY(s.Paint(painter, GVXPaintInfoRec())); });

    const bool arc = kind == 6;
    QImage want = Canvas(240, 220);
    {
        QPainter p(&want);
        p.setRenderHint(QPainter::Antialiasing, false);
        // The shadow goes first so that the body covers it where they overlap.
        if (shadow && !arc) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(QRgb(kShadow)));
            p.drawPath(pathOf(s.GetXPoly(), true, 10, 8));
        }
        p.setPen(QPen(QColor(QRgb(kLine)), width));
        p.setBrush(arc ? QBrush(Qt::NoBrush) : QBrush(QColor(QRgb(kFill))));
        p.drawPath(pathOf(s.GetXPoly(), !arc));
    }
    QMap<quint32, int> compared;
    const QStringList wrong = compare(got, want, compared);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
    // Without these minimum counts an image with no uniform areas would pass, since compare()
    // reports only pixels it looked at.
    QVERIFY(compared.value(kWhite) > 10000);
    if (!arc)
        QVERIFY(compared.value(kFill) > 1500);
    else
        QCOMPARE(CountColor(got, kFill), 0);
    if (shadow && !arc)
        QVERIFY(compared.value(kShadow) > 20);
    if (arc)
        QCOMPARE(CountColor(got, kShadow), 0);
    QVERIFY(CountColor(got, kLine) > 150);
}

void tst_GVArcCircShapePaint::plainEllipseUsesThePrimitive()
{
    CountingCircle s(4, GVPRect(40, 60, 179, 149));
    style(s, 1, true);
    // A solid line of width 0 and a solid fill: the painter's ellipse.
    s.SetItem(XLineWidthItem(0));
    QImage got = Canvas(240, 220);
    // Painting twice shows that a repeated paint does not build the outline either.
    PaintOnShapePainter(got, [&](FXPainter& painter) {
        s.Paint(painter, GVXPaintInfoRec());
        s.Paint(painter, GVXPaintInfoRec());
    });
    // The results are ignored; the calls are here because asking for the rectangles must not build
    // the outline.
    s.GetSnapRect();
    s.GetBoundRect();
    QCOMPARE(s.builds, 0);
    QVERIFY(!s.m_pOutline);
    QCOMPARE(Rgb(got, 110, 105), kFill);
    QCOMPARE(Rgb(got, 45, 105), kFill);
    // A corner of the frame that lies outside the ellipse, so a filled rectangle would fail here.
    QCOMPARE(Rgb(got, 42, 62), kWhite);
    // The shadow ellipse shows below right.
    QCOMPARE(Rgb(got, 187, 112), kShadow);
    QCOMPARE(Rgb(got, 110, 155), kShadow);

    // A dashed line needs the outline, built once for shadow and body.
    s.SetItem(XLineStyleItem(YPLXLineStyle(2)));
    QVERIFY(s.PaintNeedsXPoly());
    PaintOnShapePainter(got, [&](FXPainter& painter) { s.Paint(painter, GVXPaintInfoRec()); });
    QCOMPARE(s.builds, 1);
    // So does a solid line with a width, and a turned ellipse.
    s.SetItem(XLineStyleItem(YPLXLineStyle(1)));
    s.SetItem(XLineWidthItem(2));
    QVERIFY(s.PaintNeedsXPoly());
    // Going back to width 0 clears the need for an outline, so the fill style set next is the only
    // cause of the last result.
    s.SetItem(XLineWidthItem(0));
    QVERIFY(!s.PaintNeedsXPoly());
    s.SetItem(XFillStyleItem(YPLXFillStyle(2)));
    QVERIFY(s.PaintNeedsXPoly());
}

void tst_GVArcCircShapePaint::invisibleDrawsNothing()
{
    for (int kind = 4; kind <= 7; ++kind) {
        CGVArcCircShape s(unsigned(kind), GVPRect(40, 60, 179, 149), 0, 20000);
        style(s, 2, true);
        s.SetVisible(0);
        s.DoPreProp();
        QImage got = Canvas(240, 220);
        // Paint still has to report success for a hidden shape; only the pixels show that nothing
        // was drawn.
        PaintOnShapePainter(got, [&](FXPainter& painter) { QVERIFY(s.Paint(painter, GVXPaintInfoRec())); });
        QCOMPARE(got, Canvas(240, 220));
    }
}

QTEST_MAIN(tst_GVArcCircShapePaint)
#include "tst_gvarccircshapepaint.moc"
