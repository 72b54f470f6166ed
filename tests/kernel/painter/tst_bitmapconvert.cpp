/*
 * Builds small bitmaps, changes their depth or reduces their colours, and checks the return value,
 * depth, palette and pixels that result. The first group of tests goes through Convert and the
 * mono and grey calls beside it; the second goes through ReduceGVPColors and the octree, median
 * cut and inverse map used to choose colours. Images come from the shared raster helpers, which
 * also read pixels back as colours or palette indices. Where it matters whether a conversion
 * worked in place, a test compares the address of the image's store before and after. The tests
 * share no state, so their order is free.
 */
#include "kernel/painter/bitmap.h"
#include "kernel/painter/bitmapdithertables.h"
#include "kernel/painter/gvbitmapdata.h"
#include "kernel/painter/octree.h"

#include "rastertesthelpers.h"

#include <QtTest/QtTest>

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data is not run
// as a test itself: it fills the table for the slot of the same name, which then runs once per
// row. The two names must therefore be changed together.
class tst_BitmapConvert : public QObject
{
    Q_OBJECT

private slots:
    void convertDispatch_data();
    void convertDispatch();
    void emptyBitmapRefusesEveryConversion();
    void monoThreshold();
    void ditherMatrix();
    void monoDitherOfMidGrey();
    void greyscales_data();
    void greyscales();
    void greyscalesKeepAGreyImage();
    void convertUpKeepsIndices();
    void convertDownTransparentEntry();
    void roundTripThroughPalettes_data();
    void roundTripThroughPalettes();
    void ghosted();
    void keepsPreferredSizeAndMapMode();

    void reduceEntry_data();
    void reduceEntry();
    void octreeBitCounts_data();
    void octreeBitCounts();
    void octreeSingleColour();
    void popularFillsWithEmptyCells();
    void medianCutTwoColours();
    void medianCutFourBitTarget();
    void inverseMapTiesTakeLowerIndex();
};

void tst_BitmapConvert::convertDispatch_data()
{
    // The conversion is kept as a plain number so that a row can also hold a value outside the
    // enumeration, as 11 does. The sameStore column separates a request the image already meets
    // from one that needs new pixels.
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("conversion");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("newBits");
    QTest::addColumn<bool>("sameStore");
    QTest::newRow("none") << 24 << 0 << false << 24 << true;
    QTest::newRow("out of range") << 24 << 11 << false << 24 << true;
    QTest::newRow("8 colours on 8 bits") << 8 << 6 << true << 8 << true;
    QTest::newRow("4 colours on 4 bits") << 4 << 4 << true << 4 << true;
    // Asking for 24 bits succeeds on a 32 bit image and leaves it at 32: enough depth counts as
    // done, so the expected new depth is not the one asked for.
    QTest::newRow("24 on 32 bits") << 32 << 7 << true << 32 << true;
    QTest::newRow("4 colours down from 24") << 24 << 4 << true << 4 << false;
    QTest::newRow("4 colours up from 1") << 1 << 4 << true << 4 << false;
    QTest::newRow("8 colours down from 16") << 16 << 6 << true << 8 << false;
    QTest::newRow("24 up from 8") << 8 << 7 << true << 24 << false;
    // The depth already fits here, yet a new store is expected, unlike the plain 4 bit row above
    // that keeps its store. The transparent entry still has to be put into the palette.
    QTest::newRow("4 with transparency again on 4") << 4 << 8 << true << 4 << false;
    QTest::newRow("8 with transparency up from 4") << 4 << 9 << true << 8 << false;
    QTest::newRow("mono threshold") << 24 << 1 << true << 1 << false;
    QTest::newRow("mono dither") << 8 << 2 << true << 1 << false;
    QTest::newRow("16 greys") << 24 << 3 << true << 4 << false;
    QTest::newRow("256 greys") << 1 << 5 << true << 8 << false;
    QTest::newRow("ghosted keeps the depth") << 4 << 10 << true << 4 << false;
}

void tst_BitmapConvert::convertDispatch()
{
    QFETCH(int, bits);
    QFETCH(int, conversion);
    QFETCH(bool, result);
    QFETCH(int, newBits);
    QFETCH(bool, sameStore);
    // The steps keep the channels apart: x reaches 4 and gives red 0xCC, y reaches 2 and adds
    // 0x8822 in green and blue, so nothing carries from one channel into the next.
    Bitmap aBmp = MakeBitmap(5, 3, quint16(bits), [](int x, int y) { return quint32(x * 0x330000 + y * 0x4411); });
    // The address serves for comparison and is not followed after Convert, because the image may
    // have let go of that store by then.
    const ImpBitmap* pOld = aBmp.ImplGetImpBitmap();
    QCOMPARE(aBmp.Convert(BmpConversion(conversion)), result);
    QCOMPARE(int(aBmp.GetBitCount()), newBits);
    QCOMPARE(aBmp.ImplGetImpBitmap() == pOld, sameStore);
    QCOMPARE(aBmp.GetSizePixel(), GVPSize(5, 3));
}

void tst_BitmapConvert::emptyBitmapRefusesEveryConversion()
{
    for (int n = 0; n <= 10; ++n) {
        // A fresh bitmap for each number keeps one conversion from influencing the next. The
        // number is passed as the failure message, since the loop would otherwise not tell which
        // conversion was accepted.
        Bitmap aEmpty;
        QVERIFY2(!aEmpty.Convert(BmpConversion(n)), qPrintable(QString::number(n)));
        QVERIFY(aEmpty.IsEmpty());
    }
}

void tst_BitmapConvert::monoThreshold()
{
    // Luminance of (127, 128, 129) is 127: black at 128, white at 127.
    Bitmap aBmp = Uniform(2, 2, 24, 0x7F8081);
    // The second threshold needs the 24 bit pixels again, and MakeMono turns aBmp into a 1 bit
    // image. The two calls together fix the comparison: a luminance equal to the threshold is
    // white, one below it is black.
    Bitmap aCopy(aBmp);
    QVERIFY(aBmp.MakeMono(128));
    QCOMPARE(aBmp.GetBitCount(), quint16(1));
    QCOMPARE(PixelColor(aBmp, 1, 1), 0x000000u);
    QVERIFY(aCopy.MakeMono(127));
    QCOMPARE(PixelColor(aCopy, 0, 0), 0xFFFFFFu);
}

void tst_BitmapConvert::ditherMatrix()
{
    quint8 aMatrix[16][16];
    ImplGetMonoDitherMatrix(aMatrix);
    // The second half of the row repeats the first except in columns 8 and 10, which hold 5 and 50
    // where columns 0 and 2 hold 0 and 45. An 8 by 8 pattern laid out four times would fail here.
    const int aFirstRow[16] = {0, 223, 45, 208, 15, 233, 60, 218, 5, 223, 50, 208, 15, 233, 60, 218};
    for (int x = 0; x < 16; ++x)
        QCOMPARE(int(aMatrix[0][x]), aFirstRow[x]);
    int nMax = 0;
    for (auto& rRow : aMatrix)
        for (quint8 c : rRow)
            nMax = std::max<int>(nMax, c);
    // The largest entry must stay below 255. With white chosen where the entry is less than the
    // luminance, as the next test expects, full white then has no black dots, while luminance 0
    // exceeds no entry and stays black.
    QCOMPARE(nMax, 254);
}

void tst_BitmapConvert::monoDitherOfMidGrey()
{
    // Luminance exactly 128: white where the matrix is below 128.
    Bitmap aBmp = Uniform(32, 16, 24, 0x808080);
    // The image is two matrices wide and one high, so the pattern has to repeat from column 16 on.
    // In row 0 the entries 0, 223, 45, 208 against 128 give white, black, white, black.
    QVERIFY(aBmp.Convert(BMP_CONVERSION_1BIT_MATRIX));
    quint8 aMatrix[16][16];
    ImplGetMonoDitherMatrix(aMatrix);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            QCOMPARE(PixelColor(aBmp, x, y), aMatrix[y][x & 15] < 128 ? 0xFFFFFFu : 0x000000u);
}

void tst_BitmapConvert::greyscales_data()
{
    QTest::addColumn<int>("greys");
    QTest::addColumn<int>("bits");
    QTest::addColumn<quint32>("color");
    QTest::addColumn<int>("index");
    // For 16 greys the index is the luminance divided by 16 and rounded down: 255 gives 15, 15
    // gives 0 and 16 gives 1. The two rows around 16 guard against rounding to the nearest step.
    QTest::newRow("16: white is 15") << 16 << 24 << 0xFFFFFFu << 15;
    QTest::newRow("16: luminance 15 is 0") << 16 << 24 << 0x0F0F0Fu << 0;
    QTest::newRow("16: luminance 16 is 1") << 16 << 24 << 0x101010u << 1;
    QTest::newRow("256 from rgb rows") << 256 << 24 << 0x7F8081u << 127;
    // The expected indices fit integer weights over 256: red gives 255 * 77 / 256 = 76 and blue
    // 255 * 28 / 256 = 27, both rounded down. Rounding up would move them to 77 and 28. The depths
    // differ so that palette rows and direct colour rows are both read.
    QTest::newRow("256 from a palette") << 256 << 8 << 0xFF0000u << 76;
    QTest::newRow("256 from 32 bits") << 256 << 32 << 0x0000FFu << 27;
}

void tst_BitmapConvert::greyscales()
{
    QFETCH(int, greys);
    QFETCH(int, bits);
    QFETCH(quint32, color);
    QFETCH(int, index);
    Bitmap aBmp = Uniform(3, 2, quint16(bits), color);
    QVERIFY(aBmp.ImplMakeGreyscales(quint16(greys)));
    QCOMPARE(int(aBmp.GetBitCount()), greys == 16 ? 4 : 8);
    // The last pixel of the last row is read, so a loop that stops one row or column short is
    // noticed.
    QCOMPARE(PixelIndex(aBmp, 2, 1), index);
    QVERIFY(aBmp.HasGreyPalette());
}

void tst_BitmapConvert::greyscalesKeepAGreyImage()
{
    // An 8 bit image with the 256 grey palette is already in the wanted form, so the call must
    // succeed without touching the store. The count 3 is refused even though the image is grey, so
    // the count is not skipped just because there is nothing to convert.
    Bitmap aBmp(GVPSize(4, 4), 8, &Bitmap::GetGreyPalette(256));
    const ImpBitmap* pOld = aBmp.ImplGetImpBitmap();
    QVERIFY(aBmp.ImplMakeGreyscales(256));
    QCOMPARE(aBmp.ImplGetImpBitmap(), pOld);
    QVERIFY(!aBmp.ImplMakeGreyscales(3));
}

void tst_BitmapConvert::convertUpKeepsIndices()
{
    Bitmap aBmp = MakeBitmap(2, 1, 1, [](int x, int) { return x ? 0xFFFFFFu : 0u; });
    // Taken before the first conversion, so that the variant with a transparent entry also starts
    // from the 1 bit image.
    Bitmap aExtra(aBmp);
    QVERIFY(aBmp.Convert(BMP_CONVERSION_8BIT_COLORS));
    BitmapPalette aPal = PaletteOf(aBmp);
    QCOMPARE(aPal.GetEntryCount(), quint16(256));
    QCOMPARE(quint32(aPal[0].ToColor()), 0u);
    QCOMPARE(quint32(aPal[1].ToColor()), 0xFFFFFFu);
    // Going up in depth keeps the old entries at their old places and leaves the added ones black.
    // That is why the pixel values can be carried over as they are: index 1 is white before and
    // after.
    for (quint16 i = 2; i < 256; ++i)
        QCOMPARE(quint32(aPal[i].ToColor()), 0u);
    QCOMPARE(PixelIndex(aBmp, 1, 0), 1);

    QVERIFY(aExtra.Convert(BMP_CONVERSION_8BIT_TRANS));
    aPal = PaletteOf(aExtra);
    // The reserved colour goes into the last entry, 255, far from the two entries in use, so the
    // white pixel keeps its colour.
    QCOMPARE(quint32(aPal[255].ToColor()), BMP_TRANSPARENT_COLOR);
    QCOMPARE(PixelColor(aExtra, 1, 0), 0xFFFFFFu);
}

void tst_BitmapConvert::convertDownTransparentEntry()
{
    // Twenty colours into 16 entries with the transparent colour reserved.
    Bitmap aBmp = MakeBitmap(20, 2, 24, [](int x, int) { return quint32(x * 12) << 16 | 0x40; });
    // The twenty columns have reds from 0 to 228 in steps of 12. With one of the 16 entries
    // reserved, at most 15 are left for them, so some columns have to share an entry.
    QVERIFY(aBmp.Convert(BMP_CONVERSION_4BIT_TRANS));
    const BitmapPalette aPal = PaletteOf(aBmp);
    QVERIFY(aPal.GetEntryCount() <= 16);
    int nTrans = -1;
    for (quint16 i = 0; i < aPal.GetEntryCount(); ++i)
        if (quint32(aPal[i].ToColor()) == BMP_TRANSPARENT_COLOR)
            nTrans = i;
    QVERIFY(nTrans >= 0);
    // No pixel may use the reserved entry, or a visible part of the image would be taken for
    // transparent.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 20; ++x)
            QVERIFY(PixelIndex(aBmp, x, y) != nTrans);
}

void tst_BitmapConvert::roundTripThroughPalettes_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("down");
    QTest::newRow("4 bits up to 24 and back") << 4 << int(BMP_CONVERSION_4BIT_COLORS);
    QTest::newRow("8 bits up to 24 and back") << 8 << int(BMP_CONVERSION_8BIT_COLORS);
    QTest::newRow("1 bit up to 24 and back to 4") << 1 << int(BMP_CONVERSION_4BIT_COLORS);
}

void tst_BitmapConvert::roundTripThroughPalettes()
{
    QFETCH(int, bits);
    QFETCH(int, down);
    // Few distinct colours: the octree keeps each one exactly.
    Bitmap aBmp = MakeBitmap(7, 5, quint16(bits), [](int x, int y) {
        static const quint32 a[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080};
        return a[(x + 2 * y) % 6];
    });
    // The reference is read back from the finished image and not taken from the table above,
    // because a 1 bit image can hold just two of the six colours.
    const QVector<quint32> aBefore = Colors(aBmp);
    QVERIFY(aBmp.Convert(BMP_CONVERSION_24BIT));
    QCOMPARE(aBmp.GetBitCount(), quint16(24));
    QCOMPARE(Colors(aBmp), aBefore);
    // The 24 bit stage drops the palette, so the way down has to build a new one. Its entries may
    // come in another order, which is why colours are compared here and not indices.
    QVERIFY(aBmp.Convert(BmpConversion(down)));
    QCOMPARE(Colors(aBmp), aBefore);
}

void tst_BitmapConvert::ghosted()
{
    Bitmap aPal = MakeBitmap(2, 1, 8, [](int x, int) { return x ? 0xFFFFFFu : 0u; });
    QVERIFY(aPal.Convert(BMP_CONVERSION_GHOSTED));
    QCOMPARE(aPal.GetBitCount(), quint16(8));
    // The expected values fit half the channel plus 128: 0 gives 128, and 255 gives 127 + 128 =
    // 255. A palette image keeps its depth, while the 16 bit image below comes out with 24 bits.
    QCOMPARE(PixelColor(aPal, 0, 0), 0x808080u);
    QCOMPARE(PixelColor(aPal, 1, 0), 0xFFFFFFu);

    Bitmap aTrue = MakeBitmap(2, 1, 16, [](int x, int) { return x ? 0x00FF00u : 0u; });
    QVERIFY(aTrue.Convert(BMP_CONVERSION_GHOSTED));
    QCOMPARE(aTrue.GetBitCount(), quint16(24));
    QCOMPARE(PixelColor(aTrue, 0, 0), 0x808080u);
    QCOMPARE(PixelColor(aTrue, 1, 0), 0x80FF80u);
}

void tst_BitmapConvert::keepsPreferredSizeAndMapMode()
{
    Bitmap aBmp = Uniform(4, 4, 24, 0x123456);
    // The preferred size differs from the 4 by 4 pixels, so a conversion that put the pixel size
    // in its place would show. Going from 24 to 8 bits replaces the store, and both settings have
    // to survive that.
    aBmp.SetPrefSize(GVPSize(400, 300));
    aBmp.SetPrefMapMode(MapMode(MAP_MM));
    QVERIFY(aBmp.Convert(BMP_CONVERSION_8BIT_COLORS));
    QCOMPARE(aBmp.GetPrefSize(), GVPSize(400, 300));
    QCOMPARE(aBmp.GetPrefMapMode().GetMapUnit(), MAP_MM);
}

void tst_BitmapConvert::reduceEntry_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("changed");
    // A 4 bit image holds at most 16 colours, so a limit of 16 or more is already met: success,
    // with the same store. A limit of 0 fails before anything is changed.
    QTest::newRow("4 bits to 16 colours: unchanged") << 4 << 16 << true << false;
    QTest::newRow("4 bits to 300 colours: unchanged") << 4 << 300 << true << false;
    QTest::newRow("0 colours fails") << 4 << 0 << false << false;
    QTest::newRow("24 bits to 16 colours") << 24 << 16 << true << true;
}

void tst_BitmapConvert::reduceEntry()
{
    QFETCH(int, bits);
    QFETCH(int, count);
    QFETCH(bool, result);
    QFETCH(bool, changed);
    for (int nMethod = 0; nMethod < 3; ++nMethod) {
        // The image is built anew for each of the three methods, so one reduction does not feed
        // the next. Its 36 colours exceed 16, which forces the 24 bit row to do real work, and 5 *
        // 40 = 200 still fits a channel.
        Bitmap aBmp = MakeBitmap(6, 6, quint16(bits), [](int x, int y) { return quint32(x * 40 << 8 | y * 40); });
        const ImpBitmap* pOld = aBmp.ImplGetImpBitmap();
        QCOMPARE(aBmp.ReduceGVPColors(quint16(count), BmpReduce(nMethod)), result);
        QCOMPARE(aBmp.ImplGetImpBitmap() != pOld, changed);
    }
    QVERIFY(!Bitmap().ReduceGVPColors(2));
}

void tst_BitmapConvert::octreeBitCounts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("bits");
    // A depth of 1, 4 or 8 bits follows from the number of colours asked for, the smallest that
    // can hold them. The rows sit on both sides of the steps after 2 and after 16.
    QTest::newRow("2 colours: 1 bit") << 2 << 1;
    QTest::newRow("3 colours: 4 bits") << 3 << 4;
    QTest::newRow("16 colours: 4 bits") << 16 << 4;
    QTest::newRow("17 colours: 8 bits") << 17 << 8;
    QTest::newRow("300 acts as 256") << 300 << 8;
}

void tst_BitmapConvert::octreeBitCounts()
{
    QFETCH(int, count);
    QFETCH(int, bits);
    // The 400 pixels have 400 different colours, more than the highest limit of 256, so each row
    // really reduces. The largest x ^ y below 20 is 31, and 31 * 8 = 248 stays inside the blue
    // channel.
    Bitmap aBmp = MakeBitmap(20, 20, 24, [](int x, int y) { return quint32(x * 12 << 16 | y * 12 << 8 | (x ^ y) * 8); });
    QVERIFY(aBmp.ReduceGVPColors(quint16(count), BMP_REDUCE_SIMPLE));
    QCOMPARE(int(aBmp.GetBitCount()), bits);
    // An upper bound and not an exact count: the reduction may end with fewer entries than it was
    // allowed.
    QVERIFY(PaletteOf(aBmp).GetEntryCount() <= std::min(count, 256));
}

void tst_BitmapConvert::octreeSingleColour()
{
    Bitmap aBmp = Uniform(5, 5, 24, 0x123456);
    QVERIFY(aBmp.ReduceGVPColors(16, BMP_REDUCE_SIMPLE));
    const BitmapPalette aPal = PaletteOf(aBmp);
    // The palette is as long as the number of colours found, one, and not filled up to the 16
    // allowed.
    QCOMPARE(aPal.GetEntryCount(), quint16(1));
    QCOMPARE(quint32(aPal[0].ToColor()), 0x123456u);

    // One leaf per distinct colour while the maximum allows it.
    Octree aTree(8);
    for (quint8 c : {0x00, 0x40, 0x80, 0xC0})
        aTree.AddGVPColor(BitmapGVPColor(c, c, c));
    QCOMPARE(aTree.GetLeafCount(), quint64(4));
    // The lookup returns a position in this palette, so the palette is built first although its
    // result is dropped here. The four greys come out from dark to light, which puts 0x80 at 2.
    aTree.GetPalette();
    QCOMPARE(aTree.GetBestPaletteIndex(BitmapGVPColor(0x80, 0x80, 0x80)), quint16(2));
}

void tst_BitmapConvert::popularFillsWithEmptyCells()
{
    // Two cells in use: red three times as often as blue.
    Bitmap aBmp = MakeBitmap(4, 2, 24, [](int x, int y) { return (x == 3 && y == 1) || (x == 0 && y == 0) ? 0x0000FFu : 0xFF0000u; });
    QVERIFY(aBmp.ReduceGVPColors(4, BMP_REDUCE_POPULAR));
    QCOMPARE(aBmp.GetBitCount(), quint16(4));
    const BitmapPalette aPal = PaletteOf(aBmp);
    // Four entries were asked for and two cells are in use, yet the palette must have four. The
    // cells are ordered by how often they occur, so red with 6 pixels comes before blue with 2.
    QCOMPARE(aPal.GetEntryCount(), quint16(4));
    QCOMPARE(quint32(aPal[0].ToColor()), 0xF00000u);
    QCOMPARE(quint32(aPal[1].ToColor()), 0x0000F0u);
    // Pixels take the colour of their cell, in which the upper four bits of a channel count: 0xFF
    // becomes 0xF0.
    QCOMPARE(PixelColor(aBmp, 1, 0), 0xF00000u);
    QCOMPARE(PixelColor(aBmp, 0, 0), 0x0000F0u);
}

void tst_BitmapConvert::medianCutTwoColours()
{
    Bitmap aBmp = MakeBitmap(4, 4, 24, [](int x, int) { return x < 2 ? 0x102030u : 0xA0B0C0u; });
    QVERIFY(aBmp.ReduceGVPColors(2, BMP_REDUCE_MEDIAN));
    QCOMPARE(aBmp.GetBitCount(), quint16(4));
    const BitmapPalette aPal = PaletteOf(aBmp);
    // Unlike the octree, which goes down to 1 bit for two colours, the median cut keeps a 4 bit
    // image with a full palette of 16. The colours come back exactly because their channels are
    // multiples of 8, the width of a histogram cell.
    QCOMPARE(aPal.GetEntryCount(), quint16(16));
    QCOMPARE(quint32(aPal[0].ToColor()), 0x102030u);
    QCOMPARE(quint32(aPal[1].ToColor()), 0xA0B0C0u);
    QCOMPARE(PixelColor(aBmp, 0, 0), 0x102030u);
    QCOMPARE(PixelColor(aBmp, 3, 3), 0xA0B0C0u);

    // The median plane: 1, 1 and 2 pixels in red planes 0, 2 and 3 of a cube
    // cut for two colours; the upper box starts after the split plane.
    std::vector<quint64> aHist(32768, 0);
    aHist[(0 << 10)] = 1;
    aHist[(2 << 10)] = 1;
    aHist[(3 << 10)] = 2;
    BitmapPalette aCut(16);
    quint16 nIndex = 0;
    // Red runs over planes 0 to 3, green and blue stay in plane 0, and the box holds 1 + 1 + 2 = 4
    // pixels to be cut for 2 colours. Planes 0 and 2 together reach half of the 4, so the lower
    // box averages to plane 1 and the upper one is plane 3 alone. The index counts the entries
    // written.
    Bitmap().ImplMedianCut(aHist.data(), aCut, 0, 3, 0, 0, 0, 0, 2, 4, nIndex);
    QCOMPARE(nIndex, quint16(2));
    QCOMPARE(quint32(aCut[0].ToColor()), 0x080000u); // (0 + 2) / 2 planes, times 8
    QCOMPARE(quint32(aCut[1].ToColor()), 0x180000u);
}

void tst_BitmapConvert::medianCutFourBitTarget()
{
    Bitmap aBmp = MakeBitmap(16, 16, 24, [](int x, int y) { return quint32(x * 16 << 16 | y * 16 << 8 | 0x33); });
    QVERIFY(aBmp.ReduceGVPColors(5, BMP_REDUCE_MEDIAN));
    const BitmapPalette aPal = PaletteOf(aBmp);
    QCOMPARE(aPal.GetEntryCount(), quint16(16));
    // Blue is 0x33 throughout, so an entry averaged from pixels cannot be black, and counting the
    // entries that are not black counts those in use. The limit of 4 for 5 requested colours fits
    // a count halved at each cut: 5 gives 2 and 2, then four boxes of 1.
    int nUsed = 0;
    for (quint16 i = 0; i < 16; ++i)
        nUsed += aPal[i].ToColor() != 0u;
    QVERIFY(nUsed <= 4);
    QVERIFY(nUsed >= 2);
    for (quint16 i = 4; i < 16; ++i)
        QCOMPARE(quint32(aPal[i].ToColor()), 0u);
}

void tst_BitmapConvert::inverseMapTiesTakeLowerIndex()
{
    // Cell (2, 2, 2) has its centre at 20: 8 and 32 are equally far.
    const BitmapPalette aPal = Palette({0x080808, 0x202020, 0x080808});
    // The third entry repeats the first, so a match for 0x080808 has to report 0 and not 2. In the
    // first lookup the distance is 12 to both colours, 20 - 8 and 32 - 20, and the lower index is
    // expected.
    const InverseGVPColorMap aMap(aPal);
    QCOMPARE(aMap.GetBestPaletteIndex(BitmapGVPColor(0x14, 0x14, 0x14)), quint16(0));
    QCOMPARE(aMap.GetBestPaletteIndex(BitmapGVPColor(0x20, 0x20, 0x20)), quint16(1));
    QCOMPARE(aMap.GetBestPaletteIndex(BitmapGVPColor(0xFF, 0xFF, 0xFF)), quint16(1));
    QCOMPARE(aMap.GetBestPaletteIndex(BitmapGVPColor(0, 0, 0)), quint16(0));
}

// Supplies main, so this source makes a program of its own. The include after it brings in the moc
// output, which a class with Q_OBJECT needs when it is defined in a source file and not in a
// header.
QTEST_MAIN(tst_BitmapConvert)
#include "tst_bitmapconvert.moc"
