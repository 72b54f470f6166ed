#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplgradient.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/painter/gvbasepainter.h"

#include "paintertesthelpers.h"
#include "recordingpainter.h"

#include "tests/kernel/geometry/gvptestformat.h"

#include <QtTest/QtTest>

#include <functional>
#include <set>

namespace {

using Paint = std::function<void(RecordingPainter&)>;

struct Result
{
    QImage maImage;
    RecordingCore maCore;
};

// Paints into a fresh 60 x 50 white canvas and keeps what the core painter saw.
Result Draw(const Paint& rPaint)
{
    Result aResult;
    aResult.maImage = Canvas(60, 50);
    CDC aDC(&aResult.maImage);
    RecordingPainter aPainter;
    aPainter.SetDC(&aDC);
    rPaint(aPainter);
    aDC.end();
    aResult.maCore.maPolygons = aPainter.Core().maPolygons;
    aResult.maCore.maPathFills = aPainter.Core().maPathFills;
    aResult.maCore.maRects = aPainter.Core().maRects;
    return aResult;
}

YPLGradient Gradient(YPLGradientStyle eStyle, quint16 nAngle = 0, quint16 nSteps = 0,
                     quint32 nStart = 0x000000, quint32 nEnd = 0xFFFFFF)
{
    YPLGradient g(eStyle, nStart, nEnd);
    g.SetAngle(nAngle);
    g.SetSteps(nSteps);
    return g;
}

int Luma(const QImage& rImage, int x, int y)
{
    return qGray(rImage.pixel(x, y));
}

QVector<quint32> Fills(const Result& r)
{
    QVector<quint32> a;
    for (const RecordedPolygon& p : r.maCore.maPolygons)
        a.append(p.mnFill);
    return a;
}

const GVPRect aArea(10, 10, 49, 39);

} // namespace

Q_DECLARE_METATYPE(YPLGradient)
Q_DECLARE_METATYPE(QVector<quint32>)
Q_DECLARE_METATYPE(Paint)

class tst_GVBasePainterGradient : public QObject
{
    Q_OBJECT

private slots:
    void linearBandsStayInTheRectangle();
    void styles_data();
    void styles();
    void bandColours_data();
    void bandColours();
    void complexRings();
    void everyStepCount_data();
    void everyStepCount();
    void borderAndIntensity();
    void drawModes_data();
    void drawModes();
    void sideEffects();
    void polyPolygonGradient();
    void nothingToFill();
};

// Rows of a plain linear gradient each hold one colour, growing lighter
// downward; nothing reaches outside the rectangle.
void tst_GVBasePainterGradient::linearBandsStayInTheRectangle()
{
    const Result r = Draw([](RecordingPainter& p) { p.DrawGradient(aArea, Gradient(YPLGRADIENT_LINEAR)); });
    const QImage& img = r.maImage;
    int nLast = -1;
    for (int y = aArea.top; y <= aArea.bottom; ++y) {
        const QString aRow = Row(img, y, Rgb(img, aArea.left, y), aArea.left, aArea.right);
        QCOMPARE(aRow, QString(aArea.right - aArea.left + 1, QLatin1Char('#')));
        QVERIFY(Luma(img, 20, y) >= nLast);
        nLast = Luma(img, 20, y);
    }
    // The band area starts two rows above the rectangle: its first rows
    // are the border band and band 1 in black.
    QVERIFY(Luma(img, 20, aArea.top) < 30);
    QVERIFY(Luma(img, 20, aArea.bottom) > 200);
    for (const QPoint& q : {QPoint(9, 20), QPoint(50, 20), QPoint(20, 9), QPoint(20, 40), QPoint(0, 0)})
        QCOMPARE(Rgb(img, q.x(), q.y()), 0xFFFFFFu);
}

// Probe a is darker than probe b (black start, white end).
void tst_GVBasePainterGradient::styles_data()
{
    QTest::addColumn<YPLGradient>("gradient");
    QTest::addColumn<QPoint>("darker");
    QTest::addColumn<QPoint>("lighter");
    const QPoint top(30, 11), bottom(30, 38), left(11, 25), right(48, 25), centre(30, 25), corner(11, 11);
    QTest::newRow("linear 0") << Gradient(YPLGRADIENT_LINEAR) << top << bottom;
    QTest::newRow("linear 900 turns left") << Gradient(YPLGRADIENT_LINEAR, 900) << left << right;
    QTest::newRow("linear 1800") << Gradient(YPLGRADIENT_LINEAR, 1800) << bottom << top;
    QTest::newRow("linear 2700") << Gradient(YPLGRADIENT_LINEAR, 2700) << right << left;
    QTest::newRow("linear 450") << Gradient(YPLGRADIENT_LINEAR, 450) << corner << QPoint(48, 38);
    QTest::newRow("axial middle") << Gradient(YPLGRADIENT_AXIAL) << centre << top;
    QTest::newRow("axial both ends") << Gradient(YPLGRADIENT_AXIAL) << centre << bottom;
    QTest::newRow("radial") << Gradient(YPLGRADIENT_RADIAL) << corner << centre;
    QTest::newRow("elliptical") << Gradient(YPLGRADIENT_ELLIPTICAL) << corner << centre;
    QTest::newRow("square") << Gradient(YPLGRADIENT_SQUARE) << corner << centre;
    QTest::newRow("rectangular") << Gradient(YPLGRADIENT_RECT) << corner << centre;
    QTest::newRow("rectangular 450") << Gradient(YPLGRADIENT_RECT, 450) << corner << centre;
    YPLGradient aOffset = Gradient(YPLGRADIENT_RADIAL);
    aOffset.SetOfsX(0);
    aOffset.SetOfsY(0);
    QTest::newRow("radial from top-left") << aOffset << QPoint(48, 38) << corner;
}

void tst_GVBasePainterGradient::styles()
{
    QFETCH(YPLGradient, gradient);
    QFETCH(QPoint, darker);
    QFETCH(QPoint, lighter);
    const Result r = Draw([&](RecordingPainter& p) { p.DrawGradient(aArea, gradient); });
    const QImage& img = r.maImage;
    QVERIFY2(Luma(img, darker.x(), darker.y()) < Luma(img, lighter.x(), lighter.y()),
             qPrintable(QStringLiteral("%1 vs %2").arg(Luma(img, darker.x(), darker.y()))
                            .arg(Luma(img, lighter.x(), lighter.y()))));
    // Every pixel of the rectangle is painted, in grey, and none outside it.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (aArea.IsInside(GVPPoint(x, y)))
                QVERIFY(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c));
            else
                QCOMPARE(c & 0xFFFFFFu, 0xFFFFFFu);
        }
}

// The fills the core painter receives: the border band first, then one per
// step. Grey g is written 0x00gggggg.
void tst_GVBasePainterGradient::bandColours_data()
{
    QTest::addColumn<YPLGradient>("gradient");
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<QVector<quint32>>("fills");
    const auto grey = [](quint32 g) { return (g << 16) | (g << 8) | g; };
    QTest::newRow("linear 4 steps") << Gradient(YPLGRADIENT_LINEAR, 0, 4) << aArea
                                    << QVector<quint32>{0, 0, grey(51), grey(102), grey(153)};
    QTest::newRow("linear at least 2 steps") << Gradient(YPLGRADIENT_LINEAR, 0, 1) << aArea
                                             << QVector<quint32>{0, 0, grey(85)};
    QTest::newRow("axial 4 steps become 5")
        << Gradient(YPLGRADIENT_AXIAL, 0, 4) << aArea
        << QVector<quint32>{grey(255), grey(255), grey(183), grey(110), grey(72), grey(145), grey(218)};
    QTest::newRow("equal colours one step") << Gradient(YPLGRADIENT_LINEAR, 0, 0, 0xFF0000, 0xFF0000) << aArea
                                            << QVector<quint32>{0xFF0000, 0xFF0000};
    QTest::newRow("steps limited by the colour difference")
        << Gradient(YPLGRADIENT_LINEAR, 0, 10, 0x000000, 0x000003) << aArea
        << QVector<quint32>{0, 0, 0, 1};
    // A 26-row rectangle grows by two rows on each side: a 30-row band area.
    QVector<quint32> a15{0};
    for (int k = 1; k <= 15; ++k)
        a15.append(grey(quint32(255 * (k - 1) / 16)));
    QTest::newRow("30 rows automatic 15 steps") << Gradient(YPLGRADIENT_LINEAR) << GVPRect(0, 0, 39, 25) << a15;
    QTest::newRow("rotated keeps the count") << Gradient(YPLGRADIENT_LINEAR, 300, 4) << aArea
                                             << QVector<quint32>{0, 0, grey(51), grey(102), grey(153)};
}

void tst_GVBasePainterGradient::bandColours()
{
    QFETCH(YPLGradient, gradient);
    QFETCH(GVPRect, rect);
    QFETCH(QVector<quint32>, fills);
    const Result r = Draw([&](RecordingPainter& p) { p.DrawGradient(rect, gradient); });
    QCOMPARE(Fills(r), fills);
}

// Ring mode: each ring in the colour before it, the innermost shape in the
// end colour.
void tst_GVBasePainterGradient::complexRings()
{
    for (YPLGradientStyle eStyle : {YPLGRADIENT_RADIAL, YPLGRADIENT_ELLIPTICAL, YPLGRADIENT_SQUARE, YPLGRADIENT_RECT}) {
        const Result r = Draw([&](RecordingPainter& p) { p.DrawGradient(aArea, Gradient(eStyle, 0, 4)); });
        QCOMPARE(r.maCore.maPathFills, (QVector<quint32>{0x000000, 0x3F3F3F, 0x7F7F7F}));
        QCOMPARE(Fills(r), QVector<quint32>{0xFFFFFF});
    }
    // One step: no ring at all, the shape in the start colour.
    const Result r = Draw([](RecordingPainter& p) {
        p.DrawGradient(aArea, Gradient(YPLGRADIENT_RECT, 0, 0, 0x102030, 0x102030));
    });
    QVERIFY(r.maCore.maPathFills.isEmpty());
    QCOMPARE(Fills(r), QVector<quint32>{0x102030});
    QCOMPARE(Rgb(r.maImage, 30, 25), 0x102030u);
}

// Bands (and rings) per step count, for every style: the linear form draws
// the border band and n bands, the axial one n + 1 bands with n made odd,
// the complex ones n fills: n - 1 rings and the innermost shape. Black to white
// never limits the count below 256.
void tst_GVBasePainterGradient::everyStepCount_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("automatic");
    // Automatic counts over the 40 x 30 area (42 x 32 once grown by a pixel):
    // linear and axial bands over 34 rows: 17; rectangular 32 / 2, square
    // 42 / 2, elliptical round(1.4142 * 32) / 2, radial round(diagonal) / 4.
    QTest::newRow("linear") << 0 << 17;
    QTest::newRow("axial") << 1 << 17;
    QTest::newRow("radial") << 2 << 53 / 4;
    QTest::newRow("elliptical") << 3 << 45 / 2;
    QTest::newRow("square") << 4 << 42 / 2;
    QTest::newRow("rectangular") << 5 << 32 / 2;
}

void tst_GVBasePainterGradient::everyStepCount()
{
    QFETCH(int, style);
    QFETCH(int, automatic);
    for (int nSteps : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 20, 31, 32, 33, 50, 64, 100, 254, 255,
                       256, 300, 1000}) {
        const Result r = Draw([&](RecordingPainter& p) {
            p.DrawGradient(aArea, Gradient(YPLGradientStyle(style), 0, quint16(nSteps)));
        });
        int n = nSteps ? nSteps : automatic;
        n = std::max(n, 2);
        const int nMaxDelta = style == YPLGRADIENT_AXIAL ? 510 : 255;
        n = std::min(n, nMaxDelta);
        const QByteArray aWhat = QByteArray::number(nSteps) + " steps";
        if (style == YPLGRADIENT_LINEAR) {
            QVERIFY2(r.maCore.maPolygons.size() == n + 1, aWhat);
        } else if (style == YPLGRADIENT_AXIAL) {
            n += (n % 2) ? 0 : 1;
            QVERIFY2(r.maCore.maPolygons.size() == n + 2, aWhat);
        } else {
            const int nFills = r.maCore.maPathFills.size() + r.maCore.maPolygons.size();
            if (style == YPLGRADIENT_RECT || style == YPLGRADIENT_SQUARE || nSteps <= 16) {
                QVERIFY2(r.maCore.maPathFills.size() == n - 1, aWhat);
                QVERIFY2(r.maCore.maPolygons.size() == 1, aWhat);
            } else {
                // The last ellipses shrink below a pixel and hold no points:
                // their rings have nothing to fill.
                QVERIFY2(nFills <= n && nFills >= n * 9 / 10, aWhat + " " + QByteArray::number(nFills));
            }
        }
    }
}

void tst_GVBasePainterGradient::borderAndIntensity()
{
    YPLGradient g = Gradient(YPLGRADIENT_LINEAR, 0, 4);
    g.SetBorder(50);
    g.SetStartColor(0xFF0000);
    g.SetEndColor(0x0000FF);
    const Result r = Draw([&](RecordingPainter& p) { p.DrawGradient(aArea, g); });
    // The border band covers the upper half in the start colour.
    for (int y = aArea.top; y < 22; ++y)
        QCOMPARE(Rgb(r.maImage, 30, y), 0xFF0000u);
    QVERIFY(Rgb(r.maImage, 30, aArea.bottom) != 0xFF0000u);

    g.SetBorder(0);
    g.SetStartIntensity(50);
    g.SetEndIntensity(0);
    const Result s = Draw([&](RecordingPainter& p) { p.DrawGradient(aArea, g); });
    QCOMPARE(Fills(s).first(), 0x7F0000u);
    QCOMPARE(Fills(s).last(), quint32(0x7F0000 - ((3 * 127 / 5) << 16)));
}

void tst_GVBasePainterGradient::drawModes_data()
{
    QTest::addColumn<quint64>("mode");
    QTest::addColumn<int>("rects");
    QTest::addColumn<quint32>("centre");
    QTest::addColumn<quint32>("firstBand");
    QTest::newRow("not drawn") << quint64(0x1000) << 0 << 0xFFFFFFu << 0xFFFFFFFFu;
    QTest::newRow("black") << quint64(0x10) << 1 << 0x000000u << 0xFFFFFFFFu;
    QTest::newRow("black ghosted") << quint64(0x10 | 0x20000) << 1 << 0x808080u << 0xFFFFFFFFu;
    QTest::newRow("white") << quint64(0x1000000) << 1 << 0xFFFFFFu << 0xFFFFFFFFu;
    // Red start: luminance 77 * 255 >> 8 = 76.
    QTest::newRow("grey colours") << quint64(0x200) << 0 << 0xFFFFFFFFu << 0x4C4C4Cu;
    QTest::newRow("ghosted colours") << quint64(0x20000) << 0 << 0xFFFFFFFFu << 0xFF8080u;
}

void tst_GVBasePainterGradient::drawModes()
{
    QFETCH(quint64, mode);
    QFETCH(int, rects);
    QFETCH(quint32, centre);
    QFETCH(quint32, firstBand);
    const Result r = Draw([&](RecordingPainter& p) {
        p.SetDrawMode(mode);
        p.DrawGradient(aArea, Gradient(YPLGRADIENT_LINEAR, 0, 4, 0xFF0000, 0x0000FF));
    });
    QCOMPARE(r.maCore.maRects.size(), rects);
    if (centre != 0xFFFFFFFFu)
        QCOMPARE(Rgb(r.maImage, 30, 25), centre);
    if (firstBand != 0xFFFFFFFFu)
        QCOMPARE(Fills(r).first(), firstBand);
    else
        QVERIFY(Fills(r).isEmpty());
}

// The clip stays intersected with the rectangle; line and fill are pending.
void tst_GVBasePainterGradient::sideEffects()
{
    Draw([](RecordingPainter& p) {
        p.SetLineColor(0x00FF00);
        p.SetFillColor(0x0000FF);
        p.ApplyPending();
        p.DrawGradient(aArea, Gradient(YPLGRADIENT_LINEAR));
        QVERIFY(p.IsClipRegion());
        QCOMPARE(p.GetClipRegion().GetBoundRect(), aArea);
        QVERIFY(p.IsLinePending());
        QVERIFY(p.IsFillPending());
        // The next outline takes its colour again.
        p.SetFillColor();
        p.DrawRect(GVPRect(0, 0, 5, 5));
        QCOMPARE(p.GetCorePainter()->GetPen().color().rgb() & 0xFFFFFF, 0x00FF00u);
    });
}

// Screen and printer painters alike fill the poly-polygon with the bands and
// leave everything outside it untouched.
void tst_GVBasePainterGradient::polyPolygonGradient()
{
    const GVPPoint aTri[3] = {{10, 45}, {30, 5}, {50, 45}};
    const YPLPolyPolygon aPolyPoly{YPLPolygon(3, aTri)};
    for (qint32 nKind : {0, 2}) {
        const Result r = Draw([&](RecordingPainter& p) {
            p.SetOutputKind(nKind);
            p.DrawGradient(aPolyPoly, Gradient(YPLGRADIENT_LINEAR));
            p.DrawGradient(aPolyPoly, Gradient(YPLGRADIENT_RADIAL));
        });
        QVERIFY2(!IsBlank(r.maImage), qPrintable(QString("kind %1").arg(nKind)));
        QVERIFY(Rgb(r.maImage, 30, 35) != 0xFFFFFFu);
        for (const QPoint& aOutside : {QPoint(12, 10), QPoint(48, 10), QPoint(30, 48), QPoint(5, 30)})
            QVERIFY2(Rgb(r.maImage, aOutside.x(), aOutside.y()) == 0xFFFFFFu, qPrintable(QString("kind %1 at %2,%3").arg(nKind).arg(aOutside.x()).arg(aOutside.y())));
    }
    // The one-colour draw modes fill the poly-polygon itself.
    const Result r = Draw([&](RecordingPainter& p) {
        p.SetDrawMode(0x10000000);
        p.DrawGradient(aPolyPoly, Gradient(YPLGRADIENT_LINEAR));
    });
    QCOMPARE(Rgb(r.maImage, 30, 30), 0x000000u);
    QCOMPARE(Rgb(r.maImage, 12, 10), 0xFFFFFFu);
}

void tst_GVBasePainterGradient::nothingToFill()
{
    const Result r = Draw([](RecordingPainter& p) {
        p.DrawGradient(GVPRect(), Gradient(YPLGRADIENT_LINEAR));
        p.DrawGradient(GVPRect(5, 5, GVP_RECT_EMPTY, 20), Gradient(YPLGRADIENT_RADIAL));
        p.DrawGradient(YPLPolyPolygon(), Gradient(YPLGRADIENT_LINEAR));
        YPLPolyPolygon aEmptyFirst;
        aEmptyFirst.Insert(YPLPolygon());
        aEmptyFirst.Insert(YPLPolygon(GVPRect(5, 5, 20, 20)));
        p.SetOutputKind(2);
        p.DrawGradient(aEmptyFirst, Gradient(YPLGRADIENT_LINEAR));
    });
    QVERIFY(IsBlank(r.maImage));
    QVERIFY(r.maCore.maPolygons.isEmpty());
    // Without a drawing context only the state changes.
    GVBasePainter aPainter;
    aPainter.DrawGradient(aArea, Gradient(YPLGRADIENT_SQUARE));
    QVERIFY(aPainter.IsClipRegion());
}

QTEST_MAIN(tst_GVBasePainterGradient)
#include "tst_gvbasepaintergradient.moc"
