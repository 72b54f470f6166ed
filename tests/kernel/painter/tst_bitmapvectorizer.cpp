/*
 * Traces black shapes into outlines with Bitmap::Vectorize and checks their number, direction,
 * bounds and area. Expected areas come from counting the pixels of the shape. The outlines are
 * also written to a text file for a Python script, whose answer serves as a second, independent
 * measurement. Progress reports are collected through a link into a list. The last two tests reach
 * below Bitmap and drive ImplVectorizer and ImplChain directly, to hit size limits that an image
 * of reasonable size would not.
 */
#include "kernel/geometry/yplcontainer.h"
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/painter/bitmap.h"
#include "kernel/painter/gvbitmapdata.h"
#include "kernel/painter/implvectorizer.h"

#include "rastertesthelpers.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <cmath>

namespace {

// Black where fn is true, on white.
Bitmap Shape(int w, int h, const std::function<bool(int, int)>& fn, quint16 nBits = 1)
{
    return MakeBitmap(w, h, nBits, [&](int x, int y) { return fn(x, y) ? 0x000000u : 0xFFFFFFu; });
}

bool InDisc(int x, int y, double cx, double cy, double r)
{
    // The test point is the pixel's centre, so cx and cy count from pixel edges. A disc at 30 with
    // radius 20 covers columns 10 to 49, symmetrically.
    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    return dx * dx + dy * dy <= r * r;
}

// Shapely's view of the outlines: per ring area and turn, then the polygon.
struct Oracle
{
    QVector<double> aRingArea;
    QVector<bool> aRingCcw;
    // These defaults are what a failed run returns. The area -1 and bValid false make the caller's
    // checks fail, so a script that did not run cannot pass unnoticed.
    double fArea = -1;
    bool bValid = false;
};

// Writes one line per ring with x and y alternating. The script answers with one line per ring,
// area and turn, and a last line with the area and validity of the whole polygon.
Oracle Shapely(const YPLPolyPolygon& rPolyPoly)
{
    Oracle aRes;
    // The directory is deleted when this object goes out of scope, which is why the function waits
    // for the script before it returns.
    QTemporaryDir aDir;
    const QString aName = aDir.filePath("rings.txt");
    QFile aFile(aName);
    if (!aFile.open(QIODevice::WriteOnly))
        return aRes;
    for (quint16 i = 0; i < rPolyPoly.Count(); ++i) {
        const YPLPolygon& rPoly = rPolyPoly.GetObject(i);
        QStringList a;
        for (quint16 k = 0; k < rPoly.GetSize(); ++k)
            a << QString::number(rPoly.GetPoint(k).x) << QString::number(rPoly.GetPoint(k).y);
        aFile.write(a.join(' ').toLatin1() + '\n');
    }
    // Closing flushes the buffered lines; the script could otherwise read a cut-off file.
    aFile.close();
    QProcess aProc;
    aProc.start("/usr/bin/python3", {QStringLiteral(GV_TEST_DATA_DIR "/vectorize_oracle.py"), aName});
    // A script that cannot start, needs more than 30 seconds or exits with an error leaves the
    // result at its defaults.
    if (!aProc.waitForFinished(30000) || aProc.exitCode())
        return aRes;
    // Empty parts must be skipped: the piece after the final newline would otherwise count as the
    // last line and be read as the polygon's total.
    const QStringList aLines = QString::fromLatin1(aProc.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (int i = 0; i < aLines.size(); ++i) {
        const QStringList t = aLines[i].split(' ');
        // All lines but the last describe rings, in the order they were written.
        if (i + 1 < aLines.size()) {
            aRes.aRingArea << t[0].toDouble();
            aRes.aRingCcw << (t[1] == "1");
        } else {
            aRes.fArea = t[0].toDouble();
            aRes.bValid = t[1] == "1";
        }
    }
    return aRes;
}

long Record(void* pInstance, void* pData)
{
    // The percentage travels in the pointer value itself; pData must not be dereferenced.
    // pInstance is the list given to the link.
    static_cast<QList<int>*>(pInstance)->append(int(reinterpret_cast<quintptr>(pData)));
    return 0;
}

} // namespace

class tst_BitmapVectorizer : public QObject
{
    Q_OBJECT

private slots:
    void filledCircleAreaMatchesPixels_data();
    void filledCircleAreaMatchesPixels();
    void ringWithAHole_data();
    void ringWithAHole();
    void singlePixelAndSquare();
    void noBlackPixels();
    void zeroSizedBitmapKeepsThePolyPolygon();
    void progress();
    void limitKeepsTheLargest();
    void chainBeyondSixteenBits();
};

void tst_BitmapVectorizer::filledCircleAreaMatchesPixels_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("flags");
    QTest::newRow("1 bit, traced as it lies") << 1 << 0;
    QTest::newRow("24 bits, traced as it lies") << 24 << 0;
    QTest::newRow("1 bit, inline") << 1 << 1;
    // Only bit 0, inline tracing, changes the tolerance below; reducing the edges must stay within
    // the same half pixel as plain tracing.
    QTest::newRow("8 bits, edges reduced") << 8 << 8;
}

void tst_BitmapVectorizer::filledCircleAreaMatchesPixels()
{
    QFETCH(int, bits);
    QFETCH(int, flags);
    const double r = 20.0;
    Bitmap aBmp = Shape(60, 60, [&](int x, int y) { return InDisc(x, y, 30, 30, r); }, quint16(bits));
    int nPixels = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            nPixels += InDisc(x, y, 30, 30, r);

    YPLPolyPolygon aPolyPoly;
    QVERIFY(aBmp.Vectorize(aPolyPoly, quint32(flags)));
    QCOMPARE(aPolyPoly.Count(), quint16(1));
    const YPLPolygon& rOutline = aPolyPoly.GetObject(0);
    QVERIFY(rOutline.IsRightOrientated());
    const GVPRect aBound = rOutline.GetBoundRect();
    QVERIFY(qAbs(aBound.left - 10) <= 1 && qAbs(aBound.right - 50) <= 1);

    // The outline runs within half a pixel outside the pixels' edge, or
    // inline through the centres of the edge pixels, within a pixel inside.
    const Oracle aOracle = Shapely(aPolyPoly);
    QVERIFY(aOracle.bValid);
    // An outline displaced by d changes the area by about d times the circumference, here 2 * pi *
    // 20 = 126. That allows about 67 for half a pixel and 130 for inline, against some 1257 pixels
    // in the disc.
    const double fTolerance = (flags & 1 ? 1.0 : 0.5) * 2 * M_PI * r + 4;
    QVERIFY2(qAbs(aOracle.fArea - nPixels) <= fTolerance,
             qPrintable(QString("area %1, pixels %2").arg(aOracle.fArea).arg(nPixels)));
    // GetArea gives twice the area, hence the division, and it is positive for this right-oriented
    // outline.
    QVERIFY(qAbs(rOutline.GetArea() / 2 - aOracle.fArea) < 0.01);
}

void tst_BitmapVectorizer::ringWithAHole_data()
{
    QTest::addColumn<int>("flags");
    QTest::newRow("traced as it lies") << 0;
    QTest::newRow("inline") << 1;
}

void tst_BitmapVectorizer::ringWithAHole()
{
    QFETCH(int, flags);
    const double fOuter = 25.0, fInner = 12.0;
    auto inRing = [&](int x, int y) { return InDisc(x, y, 32, 32, fOuter) && !InDisc(x, y, 32, 32, fInner); };
    Bitmap aBmp = Shape(64, 64, inRing);
    int nPixels = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            nPixels += inRing(x, y);

    YPLPolyPolygon aPolyPoly;
    QVERIFY(aBmp.Vectorize(aPolyPoly, quint32(flags)));
    QCOMPARE(aPolyPoly.Count(), quint16(2));
    // The outer outline first and right-oriented; the hole inside it the other way.
    const YPLPolygon& rOuter = aPolyPoly.GetObject(0);
    const YPLPolygon& rHole = aPolyPoly.GetObject(1);
    QVERIFY(rOuter.IsRightOrientated());
    QVERIFY(!rHole.IsRightOrientated());
    const GVPRect aOuterBound = rOuter.GetBoundRect();
    QVERIFY(aOuterBound.IsInside(rHole.GetBoundRect()));

    const Oracle aOracle = Shapely(aPolyPoly);
    QVERIFY(aOracle.bValid);
    QCOMPARE(aOracle.aRingCcw.size(), 2);
    // Opposite turns are what marks the second ring as a hole.
    QVERIFY(aOracle.aRingCcw[0] != aOracle.aRingCcw[1]);
    // Both edges can be displaced, so both circumferences count: 2 * pi * 37 = 232, which allows
    // about 124, or 240 for inline.
    const double fTolerance = (flags & 1 ? 1.0 : 0.5) * 2 * M_PI * (fOuter + fInner) + 8;
    QVERIFY2(qAbs(aOracle.fArea - nPixels) <= fTolerance,
             qPrintable(QString("area %1, pixels %2").arg(aOracle.fArea).arg(nPixels)));
    // The hole outline lies within a pixel of the hole.
    QVERIFY(aOracle.aRingArea[1] < M_PI * (fInner + 1) * (fInner + 1));
    // With radius 12 the hole's area has to lie between about 380 (radius 11) and 531 (radius 13).
    QVERIFY(aOracle.aRingArea[1] > M_PI * (fInner - 1) * (fInner - 1));
}

void tst_BitmapVectorizer::singlePixelAndSquare()
{
    // A square of pixels 2..5 gives an outline half a pixel outside the
    // pixel centres: (5 x 5) less the four cut corners.
    Bitmap aBmp = Shape(8, 8, [](int x, int y) { return x >= 2 && x <= 5 && y >= 2 && y <= 5; });
    YPLPolyPolygon aPolyPoly;
    QVERIFY(aBmp.Vectorize(aPolyPoly));
    QCOMPARE(aPolyPoly.Count(), quint16(1));
    QCOMPARE(aPolyPoly.GetObject(0).GetBoundRect(), GVPRect(1, 1, 6, 6));
    // Each cut corner takes away half a unit: 25 - 4 * 0.5 = 23.
    QCOMPARE(Shapely(aPolyPoly).fArea, 23.0);
    // Inline: on the pixel centres.
    QVERIFY(aBmp.Vectorize(aPolyPoly, BMP_VECTORIZE_INNER));
    // The poly-polygon still held the outline of the first run, so this also shows that a run
    // replaces the old contents instead of appending to them.
    QCOMPARE(aPolyPoly.GetObject(0).GetBoundRect(), GVPRect(2, 2, 5, 5));
}

void tst_BitmapVectorizer::noBlackPixels()
{
    Bitmap aBmp = Uniform(5, 5, 24, 0xFFFFFF);
    // It starts with a polygon in it: an all-white image is a success with no outlines, so the old
    // contents must go.
    YPLPolyPolygon aPolyPoly(YPLPolygon(GVPRect(0, 0, 3, 3)));
    QVERIFY(aBmp.Vectorize(aPolyPoly));
    QCOMPARE(aPolyPoly.Count(), quint16(0));
}

void tst_BitmapVectorizer::zeroSizedBitmapKeepsThePolyPolygon()
{
    YPLPolyPolygon aPolyPoly(YPLPolygon(GVPRect(0, 0, 3, 3)));
    QList<int> aReports;
    const YPLLink aLink(&aReports, Record);
    // With no columns the call fails and, unlike for the white image, leaves the caller's polygon
    // alone. The progress still runs through to 100, so a progress display gets its end.
    QVERIFY(!Bitmap(GVPSize(0, 5), 1).Vectorize(aPolyPoly, 0, &aLink));
    QCOMPARE(aPolyPoly.Count(), quint16(1));
    QCOMPARE(aReports, (QList<int>{10, 30, 60, 100}));
}

void tst_BitmapVectorizer::progress()
{
    Bitmap aBmp = Shape(6, 6, [](int x, int y) { return x == y; });
    YPLPolyPolygon aPolyPoly;
    QList<int> aReports;
    const YPLLink aLink(&aReports, Record);
    QVERIFY(aBmp.Vectorize(aPolyPoly, 0, &aLink));
    QCOMPARE(aReports, (QList<int>{10, 30, 60, 100}));
    // A link without a handler must be accepted just like no link at all.
    const YPLLink aUnset;
    QVERIFY(aBmp.Vectorize(aPolyPoly, 0, &aUnset));
}

void tst_BitmapVectorizer::limitKeepsTheLargest()
{
    // 16900 separate dots, more than a poly-polygon can even hold, then two
    // squares last in tracing order: only the squares survive the limit.
    const int n = 130;
    Bitmap aBmp = Shape(2 * n + 24, 2 * n + 24, [&](int x, int y) {
        // Dots sit on even columns and rows only, 130 * 130 of them. White pixels separate them
        // diagonally too, so no two can merge into one outline.
        if (x < 2 * n && y < 2 * n)
            return !(x & 1) && !(y & 1);
        return (x >= 2 * n + 4 && y >= 2 * n + 4 && x < 2 * n + 10 && y < 2 * n + 10)
               || (x >= 2 * n + 14 && y >= 2 * n + 14 && x < 2 * n + 20 && y < 2 * n + 20);
    });
    YPLPolyPolygon aPolyPoly;
    QVERIFY(aBmp.Vectorize(aPolyPoly));
    QVERIFY(aPolyPoly.Count() <= VECT_POLY_MAX);
    QCOMPARE(aPolyPoly.Count(), quint16(2));
    // The first square covers pixels 2n + 4 to 2n + 9, and its outline lies one further out on
    // each side.
    QCOMPARE(aPolyPoly.GetObject(0).GetBoundRect(), GVPRect(2 * n + 3, 2 * n + 3, 2 * n + 10, 2 * n + 10));

    // Below the limit nothing is dropped.
    std::vector<YPLPolygon> aPolys(VECT_POLY_MAX, YPLPolygon(GVPRect(0, 0, 1, 0)));
    ImplVectorizer().ImplLimitPolyPoly(aPolys);
    QCOMPARE(aPolys.size(), size_t(VECT_POLY_MAX));
    // Above it, threshold 1 already drops a bounding box one row high.
    aPolys.push_back(YPLPolygon(GVPRect(0, 0, 1, 1)));
    ImplVectorizer().ImplLimitPolyPoly(aPolys);
    // The one entry too many starts the thinning. All the fillers fall together, and only the box
    // two rows high remains.
    QCOMPARE(aPolys.size(), size_t(1));
}

void tst_BitmapVectorizer::chainBeyondSixteenBits()
{
    // A staircase of 40000 steps, each four cells right and four down: after
    // mapping back to pixels 80001 corners, more than a polygon holds.
    ImplChain aChain;
    aChain.ImplBeginAdd(GVPPoint(2, 2));
    // Code 0 goes one cell right and code 3 one cell down; four cells make one pixel. Each step
    // adds two corners, which with the start makes 2 * 40000 + 1.
    for (int i = 0; i < 40000; ++i) {
        for (int k = 0; k < 4; ++k)
            aChain.ImplAdd(0);
        for (int k = 0; k < 4; ++k)
            aChain.ImplAdd(3);
    }
    QCOMPARE(aChain.ImplGetCount(), quint64(320000));
    aChain.ImplEndAdd(VECT_PLAIN_INSIDE);
    const YPLPolygon& rPoly = aChain.ImplGetPoly();
    // A corner count kept in 16 bits would wrap to 80001 - 65536 = 14465 and fail here.
    QVERIFY(rPoly.GetSize() > 30000);
    QVERIFY(rPoly.GetSize() <= YPL_POLY_MAXPOINTS);
    QCOMPARE(rPoly.GetPoint(0), GVPPoint(0, 0));
    // Thinned evenly: the outline still reaches the far end of the stairs.
    const GVPRect aBound = rPoly.GetBoundRect();
    // The stairs end near pixel 40000 in both directions; the slack of two leaves room for
    // thinning and rounding.
    QVERIFY(aBound.right >= 39998 && aBound.bottom >= 39998);

    // A short chain keeps every corner: right, down, left, up around a cell.
    ImplChain aSmall;
    aSmall.ImplBeginAdd(GVPPoint(6, 6));
    for (quint8 c : {0, 0, 0, 0, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1})
        aSmall.ImplAdd(c);
    aSmall.ImplEndAdd(VECT_PLAIN_OUTSIDE);
    const YPLPolygon& rSmall = aSmall.ImplGetPoly();
    // Four corners and the return to the start make five points.
    QCOMPARE(rSmall.GetSize(), quint16(5));
    // The second corner lies at cell (10, 6), and dividing by four gives pixel (2, 1).
    QCOMPARE(rSmall.GetPoint(1), GVPPoint(2, 1));
    QCOMPARE(rSmall.GetPoint(2), GVPPoint(2, 2));

    ImplChain aEmpty;
    aEmpty.ImplBeginAdd(GVPPoint(1, 1));
    aEmpty.ImplEndAdd(VECT_INSIDE);
    // A chain that was begun but got no steps yields no points at all, not even its start.
    QCOMPARE(aEmpty.ImplGetPoly().GetSize(), quint16(0));
}

QTEST_MAIN(tst_BitmapVectorizer)
#include "tst_bitmapvectorizer.moc"
