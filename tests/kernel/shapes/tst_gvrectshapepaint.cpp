/*
 * Paints rectangles with Paint onto a canvas and compares them with a second canvas, on which
 * plain QPainter draws the path from the shape's own GetXPoly. Since both sides share that
 * outline, the comparison tests the painting and not the outline's geometry. Other tests count the
 * calls of RecalcXPoly to pin when the outline is built and kept, and check that an invisible or
 * placeholder shape leaves the canvas untouched. The helpers style and turn prepare the shape
 * before it is painted.
 */
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvxpaintinforec.h"

#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtTest/QtTest>

#include <cmath>

namespace {

// The three colours differ from each other and from the white canvas, so a pixel's colour tells
// which part of the drawing it belongs to.
const quint32 kFill = 0xFF0000;
const quint32 kLine = 0x0000FF;
const quint32 kShadow = 0x00FF00;

// Counts how often the outline is built.
class CountingRect : public CGVRectShape
{
public:
    using CGVRectShape::CGVRectShape;
    // Counts and then delegates, so the shape paints as usual while the tests read the number of
    // builds.
    void RecalcXPoly() override
    {
        ++builds;
        CGVRectShape::RecalcXPoly();
    }
    int builds = 0;
};

// The outline as a plain path: lines between base points, a cubic per two
// control points.
QPainterPath pathOf(const YPLXPolygon& poly, int dx = 0, int dy = 0)
{
    QPainterPath path;
    const auto at = [&](quint16 i) { return QPointF(poly[i].x + dx, poly[i].y + dy); };
    path.moveTo(at(0));
    // With a base point at 0, controls at 1 and 2 and a base at 3, one cubic ends at 3 and the
    // loop goes on at 4. A control point without two points after it becomes a line, which keeps
    // the index in range.
    for (quint16 i = 1; i < poly.GetPointCount(); ++i) {
        if (poly.GetFlags(i) == XPOLY_CONTROL && i + 2 < poly.GetPointCount()) {
            path.cubicTo(at(i), at(quint16(i + 1)), at(quint16(i + 2)));
            i += 2;
        } else {
            path.lineTo(at(i));
        }
    }
    path.closeSubpath();
    return path;
}

void style(CGVRectShape& s, int lineWidth, bool shadow)
{
    s.SetBkColor(GVPColor(kFill));
    s.SetBrushType(1);
    s.SetLineColor(GVPColor(kLine));
    s.SetLineWidth(lineWidth);
    s.SetPenStyle(1);
    s.SetNullPen(0);
    s.SetShadow(shadow ? 1 : 0);
    s.SetShadowColor(GVPColor(kShadow));
    // The offsets 10 and 8 are repeated in the reference drawing and in the probe of the shadow
    // pixel, so they must change together.
    s.SetShadowOffsetX(10);
    s.SetShadowOffsetY(8);
    s.DoPreProp();
}

// Takes hundredths of a degree. The geometry is written directly, so the cached outline and
// rectangles are marked stale afterwards.
void turn(CGVRectShape& s, long angle)
{
    const double a = angle * M_PI / 18000.0;
    s.m_aGeo.rotation = angle;
    s.m_aGeo.sinRotation = std::sin(a);
    s.m_aGeo.cosRotation = std::cos(a);
    s.SetXPolyDirty();
    s.SetRectsDirty(0);
}

} // namespace

// Painting of rectangles compared pixel by pixel with the same outline drawn
// by plain QPainter; the outline is built only when painting needs it.
class tst_GVRectShapePaint : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void matchesPlainPainter_data();
    void matchesPlainPainter();
    void invisibleDrawsNothing();
    void outlineBuiltOnlyWhenNeeded();
};

void tst_GVRectShapePaint::matchesPlainPainter_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("shadow");
    QTest::addColumn<int>("width");
    QTest::newRow("square") << 0 << 0 << 0 << 1;
    QTest::newRow("square with shadow") << 0 << 0 << 1 << 3;
    QTest::newRow("rounded") << 18 << 0 << 0 << 1;
    QTest::newRow("rounded with shadow") << 18 << 0 << 1 << 3;
    QTest::newRow("turned 30") << 0 << 3000 << 0 << 1;
    QTest::newRow("turned and rounded with shadow") << 18 << 3000 << 1 << 3;
    QTest::newRow("no line") << 10 << 0 << 1 << 0;
}

void tst_GVRectShapePaint::matchesPlainPainter()
{
    QFETCH(int, radius);
    QFETCH(int, rotation);
    QFETCH(int, shadow);
    QFETCH(int, width);
    CGVRectShape s(GVPRect(40, 70, 149, 129));
    style(s, width, shadow);
    if (radius)
        s.NbcSetEckenradius(radius);
    if (rotation)
        turn(s, rotation);

    QImage got = Canvas(220, 200);
    // A failing QVERIFY in the lambda records the failure but returns from the lambda alone, so
    // the test function carries on.
    PaintOnShapePainter(got, [&](FXPainter& painter) { QVERIFY(s.Paint(painter, GVXPaintInfoRec())); });

    QImage want = Canvas(220, 200);
    {
        QPainter p(&want);
        // Without antialiasing no blended colours arise, so pixels can be compared for equality.
        p.setRenderHint(QPainter::Antialiasing, false);
        const QPainterPath path = pathOf(s.GetXPoly());
        // The shadow goes first so that the body covers it where they overlap.
        if (shadow) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(QRgb(kShadow)));
            p.drawPath(pathOf(s.GetXPoly(), 10, 8));
        }
        // Width 0 needs NoPen, because a QPen of width 0 still draws a line one pixel wide.
        if (width)
            p.setPen(QPen(QColor(QRgb(kLine)), width));
        else
            p.setPen(Qt::NoPen);
        p.setBrush(QColor(QRgb(kFill)));
        p.drawPath(path);
    }

    // Pixels whose neighbourhood is one colour in the plain drawing must be
    // that colour; edges may differ by a pixel of rasterisation.
    QMap<quint32, int> compared;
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
            ++compared[c];
            if (Rgb(got, x, y) != c && wrong.size() < 10)
                wrong << QStringLiteral("(%1,%2) %3 not %4").arg(x).arg(y).arg(Rgb(got, x, y), 6, 16, QChar('0')).arg(c, 6, 16, QChar('0'));
        }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
    // The frame covers roughly 110 by 60, or 6600 pixels, which leaves room for the edges and
    // corners that are skipped. The minimum counts keep a blank reference from passing.
    QVERIFY(compared.value(kFill) > 3000);
    QVERIFY(compared.value(0xFFFFFF) > 10000);
    if (shadow)
        QVERIFY(compared.value(kShadow) > 20);
    // The line is there where the plain drawing has it.
    if (width) {
        int line = 0;
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x)
                line += Rgb(got, x, y) == kLine ? 1 : 0;
        QVERIFY(line > 200);
    }
}

void tst_GVRectShapePaint::invisibleDrawsNothing()
{
    CGVRectShape s(GVPRect(40, 70, 149, 129));
    style(s, 2, true);
    s.NbcSetEckenradius(12);
    s.SetVisible(0);
    // style has already run DoPreProp, so it is run again after the change of visibility.
    s.DoPreProp();
    QImage got = Canvas(220, 200);
    PaintOnShapePainter(got, [&](FXPainter& painter) { QVERIFY(s.Paint(painter, GVXPaintInfoRec())); });
    QCOMPARE(got, Canvas(220, 200));
}

void tst_GVRectShapePaint::outlineBuiltOnlyWhenNeeded()
{
    CountingRect s(GVPRect(40, 70, 149, 129));
    style(s, 1, true);
    QImage got = Canvas(220, 200);
    PaintOnShapePainter(got, [&](FXPainter& painter) {
        s.Paint(painter, GVXPaintInfoRec());
        s.Paint(painter, GVXPaintInfoRec());
    });
    // Square and upright: the painter's rectangle, no outline.
    QCOMPARE(s.builds, 0);
    QCOMPARE(Rgb(got, 100, 100), kFill);
    // This pixel is right of 149 and below 129, outside the body but inside the shadow, which
    // reaches to 159 and 137.
    QCOMPARE(Rgb(got, 155, 133), kShadow);

    s.NbcSetEckenradius(10);
    PaintOnShapePainter(got, [&](FXPainter& painter) {
        s.Paint(painter, GVXPaintInfoRec());
        s.Paint(painter, GVXPaintInfoRec());
    });
    // Built once, then cached for shadow and body of both passes.
    QCOMPARE(s.builds, 1);
    // Moving the shape makes the cached outline stale, so the next paint builds it a second time.
    s.NbcMove(GVPSize(1, 0));
    PaintOnShapePainter(got, [&](FXPainter& painter) { s.Paint(painter, GVXPaintInfoRec()); });
    QCOMPARE(s.builds, 2);

    // A master-page placeholder is not drawn.
    s.m_bPlaceholder = 1;
    // The placeholder flag is tested together with the master page paint mode. Paint must still
    // return true, and a fresh canvas is used because got already holds earlier drawings.
    GVXPaintInfoRec master;
    master.nPaintMode = GVX_PAINTMODE_MASTERPAGE;
    QImage none = Canvas(220, 200);
    PaintOnShapePainter(none, [&](FXPainter& painter) { QVERIFY(s.Paint(painter, master)); });
    QCOMPARE(none, Canvas(220, 200));
}

QTEST_MAIN(tst_GVRectShapePaint)
#include "tst_gvrectshapepaint.moc"
