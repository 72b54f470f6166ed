/*
 * Runs Bitmap's dithering and filter calls on tiny images and compares depth, palette index or
 * colour with values worked out by hand. The tests build their input with the raster helpers, call
 * Dither or Filter on it, then read the same object back, because both calls change the bitmap in
 * place. The lookup tables are checked on their own, and the matrix test also uses one to predict
 * the result pixel by pixel. Slots ending in _data supply rows for the slot of the same name,
 * which Qt Test runs once per row. The tests share no state.
 */
#include "kernel/painter/bitmap.h"
#include "kernel/painter/bitmapdithertables.h"
#include "kernel/painter/gvbitmapdata.h"

#include "rastertesthelpers.h"

#include <QtTest/QtTest>

class tst_BitmapFilter : public QObject
{
    Q_OBJECT

private slots:
    void ditherEntry_data();
    void ditherEntry();
    void ditherTables();
    void matrixDitherOfMidGrey();
    void floydKeepsCubeColours_data();
    void floydKeepsCubeColours();
    void floydSpreadsTheError();
    void floyd16OfBlack();

    void filterUnknownKind();
    void uniformStaysUniform_data();
    void uniformStaysUniform();
    void sharpenIsolatedPixel();
    void medianRemovesAnOutlier();
    void sobelAndEmboss();
    void sepia_data();
    void sepia();
    void mosaic();
    void popArt();
};

void tst_BitmapFilter::ditherEntry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("newBits");
    // A bitmap one pixel wide or high reports success although it is not dithered: the depth stays
    // at 24.
    QTest::newRow("one pixel wide") << QSize(1, 5) << 24 << 1 << true << 24;
    QTest::newRow("one pixel high") << QSize(5, 1) << 24 << 2 << true << 24;
    QTest::newRow("no flag") << QSize(5, 5) << 24 << 0 << false << 24;
    QTest::newRow("5 bits on 8 bits") << QSize(5, 5) << 8 << 4 << false << 8;
    QTest::newRow("matrix wins over Floyd") << QSize(5, 5) << 24 << 3 << true << 8;
    QTest::newRow("Floyd needs 4 columns") << QSize(3, 3) << 24 << 2 << false << 24;
    QTest::newRow("Floyd needs 3 rows") << QSize(4, 2) << 24 << 2 << false << 24;
    QTest::newRow("Floyd on 4 x 3") << QSize(4, 3) << 24 << 2 << true << 8;
    // Unlike flags 1 and 2, which end in an 8 bit palette image, flag 4 leaves the depth at 24.
    QTest::newRow("5 bits keeps 24") << QSize(5, 5) << 24 << 4 << true << 24;
}

void tst_BitmapFilter::ditherEntry()
{
    QFETCH(QSize, size);
    QFETCH(int, bits);
    QFETCH(int, flags);
    QFETCH(bool, result);
    QFETCH(int, newBits);
    Bitmap aBmp = Uniform(size.width(), size.height(), quint16(bits), 0x336699);
    QCOMPARE(aBmp.Dither(quint32(flags)), result);
    // Depth and size are compared after refused calls too, so a false return must leave both as
    // they were.
    QCOMPARE(int(aBmp.GetBitCount()), newBits);
    QCOMPARE(aBmp.GetSizePixel(), GVPSize(size));
}

void tst_BitmapFilter::ditherTables()
{
    // The first two rows of the 16 x 16 threshold matrix. The table holds each threshold times
    // 256, so the second entry is 192 * 256 = 49152.
    const int aRow0[16] = {0, 192, 48, 240, 12, 204, 60, 252, 3, 195, 51, 243, 15, 207, 63, 255};
    const int aRow1[16] = {128, 64, 176, 112, 140, 76, 188, 124, 131, 67, 179, 115, 143, 79, 191, 127};
    for (int x = 0; x < 16; ++x) {
        QCOMPARE(nPalDitherLut[size_t(x)], qint64(aRow0[x]) * 256);
        QCOMPARE(nPalDitherLut[size_t(16 + x)], qint64(aRow1[x]) * 256);
    }
    QCOMPARE(nPalLut[255], qint64(327930));
    // Channel values map to the nearest of six levels that lie 51 apart. The first boundary is at
    // 25.5, so 25 gives level 0 and 26 gives level 1.
    QCOMPARE(int(FloydMap[25]), 0);
    QCOMPARE(int(FloydMap[26]), 1);
    QCOMPARE(int(FloydMap[255]), 5);
    // The error tables are indexed by error + 30 and hold error * weight * 256: entry 0 stands for
    // -30, entry 60 for +30.
    QCOMPARE(FloydError7[0], qint64(-30 * 7 * 256));
    QCOMPARE(FloydError1[60], qint64(30 * 256));
    // Level 5 in all three channels is white, the last cube entry: 16 + 5 + 30 + 180 = 231.
    QCOMPARE(nPalRLut[5] + nPalGLut[5] + nPalBLut[5], qint64(231));
}

void tst_BitmapFilter::matrixDitherOfMidGrey()
{
    Bitmap aBmp = Uniform(16, 16, 24, 0x808080);
    QVERIFY(aBmp.Dither(BMP_DITHER_MATRIX));
    int n145 = 0, n102 = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int n = PixelIndex(aBmp, x, y);
            // Grey 128 falls between level 2 (102) and level 3 (153). The palette indices are 16 +
            // 2 * 43 = 102 and 16 + 3 * 43 = 145, where 43 = 1 + 6 + 36 moves all three channels
            // up one level.
            QCOMPARE(n, nPalDitherLut[size_t(y * 16 + x)] < 32000 ? 102 : 145);
            n145 += n == 145;
            n102 += n == 102;
        }
    // 32000 / 256 = 125, so thresholds 0 to 124 pick the darker grey and the other 131 the lighter
    // one. The mean, (125 * 102 + 131 * 153) / 256, is about 128.
    QCOMPARE(n145, 131);
    QCOMPARE(n102, 125);
    QCOMPARE(PixelColor(aBmp, 0, 0), 0x666666u);
}

void tst_BitmapFilter::floydKeepsCubeColours_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<int>("index");
    QTest::newRow("black") << 0x000000u << 16;
    QTest::newRow("white") << 0xFFFFFFu << 231;
    // Red 0x33 is level 1, green 0x99 level 3 and blue 0xCC level 4, weighted 1, 6 and 36. The
    // additions bind tighter than <<, so a single index, 179, goes into the row.
    QTest::newRow("cube colour") << 0x3399CCu << 16 + 1 + 18 + 144;
}

void tst_BitmapFilter::floydKeepsCubeColours()
{
    QFETCH(quint32, color);
    QFETCH(int, index);
    Bitmap aBmp = Uniform(6, 4, 24, color);
    // A preferred size unlike the pixel size shows that dithering carries it over to the new 8 bit
    // image.
    aBmp.SetPrefSize(GVPSize(60, 40));
    QVERIFY(aBmp.Dither(BMP_DITHER_FLOYD));
    QCOMPARE(aBmp.GetBitCount(), quint16(8));
    QCOMPARE(aBmp.GetPrefSize(), GVPSize(60, 40));
    // A colour that is itself in the cube leaves no error to pass on, so every pixel must get the
    // same index.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            QCOMPARE(PixelIndex(aBmp, x, y), index);
}

void tst_BitmapFilter::floydSpreadsTheError()
{
    // Grey 0x40 lies between the levels 51 and 102: both appear, and the
    // mean stays near the original.
    Bitmap aBmp = Uniform(16, 16, 24, 0x404040);
    QVERIFY(aBmp.Dither(BMP_DITHER_FLOYD));
    QSet<int> aIndices;
    qint64 nSum = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            aIndices.insert(PixelIndex(aBmp, x, y));
            nSum += PixelColor(aBmp, x, y) & 0xFF;
        }
    // To average 64 from 51 and 102, about 13 in 51 pixels, a quarter, must take the lighter
    // level. A third index would mean that the error had run away.
    QCOMPARE(aIndices.size(), 2);
    QVERIFY(qAbs(nSum / 256 - 0x40) <= 4);
}

void tst_BitmapFilter::floyd16OfBlack()
{
    Bitmap aBmp = Uniform(5, 3, 24, 0x000000);
    QVERIFY(aBmp.Dither(BMP_DITHER_FLOYD_16));
    // The low three bits of each channel come out set, so black becomes 7 while white stays at
    // 255.
    for (quint32 c : Colors(aBmp))
        QCOMPARE(c, 0x070707u);
    Bitmap aWhite = Uniform(5, 3, 24, 0xFFFFFF);
    QVERIFY(aWhite.Dither(BMP_DITHER_FLOYD_16));
    for (quint32 c : Colors(aWhite))
        QCOMPARE(c, 0xFFFFFFu);
}

void tst_BitmapFilter::filterUnknownKind()
{
    Bitmap aBmp = Uniform(3, 3, 24, 0x123456);
    const ImpBitmap* pOld = aBmp.ImplGetImpBitmap();
    QVERIFY(!aBmp.Filter(BmpFilter(9)));
    // The same implementation pointer shows that a refused filter did not replace the image.
    QCOMPARE(aBmp.ImplGetImpBitmap(), pOld);
    // An empty bitmap is refused by the kinds tried here; kind 7, the mosaic, is left out.
    for (int n = 0; n <= 8; ++n)
        if (n != 7)
            QVERIFY2(!Bitmap().Filter(BmpFilter(n)), qPrintable(QString::number(n)));
}

void tst_BitmapFilter::uniformStaysUniform_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("bits");
    QTest::newRow("smooth") << 0 << 24;
    QTest::newRow("smooth a palette image") << 0 << 8;
    QTest::newRow("sharpen") << 1 << 24;
    QTest::newRow("median") << 2 << 32;
    QTest::newRow("mosaic") << 7 << 24;
    QTest::newRow("mosaic of a palette image") << 7 << 4;
}

void tst_BitmapFilter::uniformStaysUniform()
{
    QFETCH(int, kind);
    QFETCH(int, bits);
    Bitmap aBmp = Uniform(5, 4, quint16(bits), 0x808000);
    QVERIFY(aBmp.Filter(BmpFilter(kind)));
    // Edge pixels count as well: weights that do not add up to the divisor, or a border taken as
    // black, would shift the colour.
    for (quint32 c : Colors(aBmp))
        QCOMPARE(c, 0x808000u);
}

void tst_BitmapFilter::sharpenIsolatedPixel()
{
    Bitmap aBmp = MakeBitmap(3, 3, 24, [](int x, int y) { return x == 1 && y == 1 ? 0u : 0xFFFFFFu; });
    QVERIFY(aBmp.Filter(BMP_FILTER_SHARPEN));
    // Sharpening pushes the two colours further apart, but both already sit at the ends of the
    // range, so the results must be clamped and not wrap round.
    QCOMPARE(PixelColor(aBmp, 1, 1), 0x000000u);
    QCOMPARE(PixelColor(aBmp, 0, 0), 0xFFFFFFu);
    // Smoothing it: (5 * 0 + 12 * 255) / 17 = 180 at the centre.
    Bitmap aSmooth = MakeBitmap(3, 3, 24, [](int x, int y) { return x == 1 && y == 1 ? 0u : 0xFFFFFFu; });
    QVERIFY(aSmooth.Filter(BMP_FILTER_SMOOTH));
    QCOMPARE(PixelColor(aSmooth, 1, 1), 0xB4B4B4u);
    // One pixel is its own window.
    Bitmap aOne = Uniform(1, 1, 24, 0x10C020);
    QVERIFY(aOne.Filter(BMP_FILTER_SHARPEN));
    QCOMPARE(PixelColor(aOne, 0, 0), 0x10C020u);
}

void tst_BitmapFilter::medianRemovesAnOutlier()
{
    // One odd pixel among eight equal neighbours cannot be the median, whereas a mean would leave
    // a trace of it.
    Bitmap aBmp = MakeBitmap(3, 3, 24, [](int x, int y) { return x == 1 && y == 1 ? 0xFF00FFu : 0x204060u; });
    QVERIFY(aBmp.Filter(BMP_FILTER_REMOVENOISE));
    QCOMPARE(aBmp.GetBitCount(), quint16(24));
    for (quint32 c : Colors(aBmp))
        QCOMPARE(c, 0x204060u);
}

void tst_BitmapFilter::sobelAndEmboss()
{
    Bitmap aBmp = Uniform(4, 4, 24, 0x808080);
    QVERIFY(aBmp.Filter(BMP_FILTER_SOBEL_GREY));
    QCOMPARE(aBmp.GetBitCount(), quint16(8));
    // The result is inverted: no gradient gives white, whatever the grey of the input.
    for (quint32 c : Colors(aBmp))
        QCOMPARE(c, 0xFFFFFFu);

    Bitmap aEmboss = Uniform(4, 4, 24, 0x808080);
    QVERIFY(aEmboss.Filter(BMP_FILTER_EMBOSS_GREY));
    for (quint32 c : Colors(aEmboss))
        QCOMPARE(c, 0xFFFFFFu);

    // A vertical edge: Sobel darkens it, the flat parts stay white.
    Bitmap aEdge = MakeBitmap(4, 3, 24, [](int x, int) { return x < 2 ? 0u : 0xFFFFFFu; });
    QVERIFY(aEdge.Filter(BMP_FILTER_SOBEL_GREY));
    QCOMPARE(PixelColor(aEdge, 1, 1), 0x000000u);
    // Light from 45 degrees up: a flat grey is sin(45) * 255 = 180.
    Bitmap aLit = Uniform(3, 3, 24, 0x404040);
    // The second angle is in hundredths of a degree, so 4500 means 45 degrees.
    const BmpFilterParam aParam(quint16(0), quint16(4500));
    QVERIFY(aLit.Filter(BMP_FILTER_EMBOSS_GREY, &aParam));
    QCOMPARE(PixelColor(aLit, 1, 1), 0xB4B4B4u);
}

void tst_BitmapFilter::sepia_data()
{
    QTest::addColumn<int>("percent"); // -1: no parameter
    QTest::addColumn<quint32>("result");
    // Red keeps the grey value 200 while green and blue drop with the strength. Here they are 180
    // = 200 * 90 / 100, so a missing parameter acts like 10 percent.
    QTest::newRow("default strength") << -1 << 0xC8B4B4u;
    QTest::newRow("0 percent: greys") << 0 << 0xC8C8C8u;
    QTest::newRow("150 acts as 100: red only") << 150 << 0xC80000u;
}

void tst_BitmapFilter::sepia()
{
    QFETCH(int, percent);
    QFETCH(quint32, result);
    Bitmap aBmp = Uniform(2, 2, 24, 0xC8C8C8);
    // For -1 the cast gives 255, but that parameter is not used: the call below passes nullptr
    // instead.
    const BmpFilterParam aParam(BMP_FILTER_SEPIA, quint8(percent));
    QVERIFY(aBmp.Filter(BMP_FILTER_SEPIA, percent < 0 ? nullptr : &aParam));
    QCOMPARE(aBmp.GetBitCount(), quint16(8));
    QCOMPARE(PixelColor(aBmp, 1, 1), result);
}

void tst_BitmapFilter::mosaic()
{
    // The values run from 0 to 99, so they fit in the blue byte and a tile's mean can be read as a
    // plain number.
    Bitmap aBmp = MakeBitmap(10, 10, 24, [](int x, int y) { return quint32(x * 10 + y); });
    const ImpBitmap* pOld = aBmp.ImplGetImpBitmap();
    const BmpFilterParam aNone(quint64(0), quint64(0));
    QVERIFY(aBmp.Filter(BMP_FILTER_MOSAIC, &aNone));
    // A tile size of 0 x 0 succeeds without touching the image.
    QCOMPARE(aBmp.ImplGetImpBitmap(), pOld);
    QVERIFY(aBmp.Filter(BMP_FILTER_MOSAIC));
    // Tiles of 4, 4 and 2: the mean of each tile.
    QCOMPARE(PixelColor(aBmp, 0, 0), quint32((15 + 1.5) * 1));       // x 0..3, y 0..3
    // The expected means are cut, not rounded: 16.5 becomes 16, 56.5 becomes 56 and 93.5 becomes
    // 93.
    QCOMPARE(PixelColor(aBmp, 3, 3), PixelColor(aBmp, 0, 0));
    QCOMPARE(PixelColor(aBmp, 4, 0), quint32(55 + 1.5));             // x 4..7
    QCOMPARE(PixelColor(aBmp, 9, 9), quint32(85 + 8.5));             // x 8..9, y 8..9
    QCOMPARE(PixelColor(aBmp, 8, 8), PixelColor(aBmp, 9, 9));

    Bitmap aPal = MakeBitmap(3, 3, 8, [](int, int) { return 0x0000FFu; });
    const BmpFilterParam aTwo(quint64(2), quint64(0));
    QVERIFY(aPal.Filter(BMP_FILTER_MOSAIC, &aTwo));
    // A mean need not be in the palette, so the result has to be 24 bit.
    QCOMPARE(aPal.GetBitCount(), quint16(24));
}

void tst_BitmapFilter::popArt()
{
    Bitmap aTwo = MakeBitmap(3, 1, 1, [](int x, int) { return x ? 0xFFFFFFu : 0u; });
    QVERIFY(aTwo.Filter(BMP_FILTER_POPART));
    BitmapPalette aPal = PaletteOf(aTwo);
    // The filter exchanges colours in the palette and leaves the indices alone: black and white
    // trade places.
    QCOMPARE(quint32(aPal[0].ToColor()), 0xFFFFFFu);
    QCOMPARE(quint32(aPal[1].ToColor()), 0x000000u);
    QCOMPARE(PixelIndex(aTwo, 0, 0), 0); // the pixels stay

    // With a single colour in use there is nothing to trade with, so the palette stays as it is.
    Bitmap aOne = Uniform(3, 1, 1, 0xFFFFFF);
    QVERIFY(aOne.Filter(BMP_FILTER_POPART));
    aPal = PaletteOf(aOne);
    QCOMPARE(quint32(aPal[0].ToColor()), 0x000000u);
    QCOMPARE(quint32(aPal[1].ToColor()), 0xFFFFFFu);

    Bitmap aTrue = MakeBitmap(4, 1, 24, [](int x, int) { return x < 3 ? 0xFF0000u : 0x00FF00u; });
    QVERIFY(aTrue.Filter(BMP_FILTER_POPART));
    QCOMPARE(aTrue.GetBitCount(), quint16(8));
    // The 24 bit image is first reduced to a palette. Unused entries must stay out of the
    // exchange, or red and green would not simply swap.
    QCOMPARE(PixelColor(aTrue, 0, 0), 0x00FF00u);
    QCOMPARE(PixelColor(aTrue, 3, 0), 0xFF0000u);
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(tst_BitmapFilter)
#include "tst_bitmapfilter.moc"
