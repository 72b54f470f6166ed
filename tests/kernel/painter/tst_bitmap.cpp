/*
 * Checks how Bitmap stores pixels, from the formats and palettes it picks down to single bits, and
 * how copies share an image. Pixels are reached through an access object that is acquired, used
 * and given back to the same bitmap; the layout tests instead call the static pixel functions on a
 * plain byte array. An image is shared until one holder asks for write access. Grey palettes keep
 * state between calls, so the order of requests matters in palettes().
 */
#include "kernel/painter/bitmap.h"
#include "kernel/painter/gvbitmapdata.h"
#include "kernel/painter/impbitmap.h"

#include <QtTest/QtTest>

namespace {

BitmapGVPColor Rgb3(int r, int g, int b)
{
    return BitmapGVPColor(quint8(r), quint8(g), quint8(b));
}

// The 5-6-5 mask the image store hands out for 16-bit bitmaps.
GVPColorMask Mask565()
{
    // The mask is copied out before the access object it came from is released.
    Bitmap aBmp(GVPSize(1, 1), 16);
    GVBitmapData* pAcc = aBmp.AcquireReadAccess();
    const GVPColorMask aMask = pAcc->GetColorMask();
    aBmp.ReleaseAccess(pAcc);
    return aMask;
}

} // namespace

class tst_Bitmap : public QObject
{
    Q_OBJECT

private slots:
    void emptyBitmaps();
    void storeFormats_data();
    void storeFormats();
    void pixelsRoundTrip_data();
    void pixelsRoundTrip();
    void pixelLayout_data();
    void pixelLayout();
    void maskedSixteenBits();
    void copiesShareUntilWritten();
    void palettes();
    void bestPaletteIndex();
    void assignWithSize();
    void baseClassFileOperations();
};

void tst_Bitmap::emptyBitmaps()
{
    // One zero side makes the whole bitmap empty: the height of 10 is not kept and the bit count
    // is 0.
    Bitmap aZero(GVPSize(0, 10), 8);
    QCOMPARE(aZero.GetSizePixel(), GVPSize(0, 0));
    QCOMPARE(aZero.GetBitCount(), quint16(0));
    QVERIFY(!aZero.AcquireReadAccess());
    QVERIFY(!aZero.AcquireWriteAccess());
    Bitmap aOther;
    QVERIFY(aZero.IsEqual(aOther));
    QVERIFY(Bitmap(GVPSize(3, 3), 8).IsEqual(Bitmap(GVPSize(3, 3), 8))); // checksum is always 0
    QVERIFY(!Bitmap(GVPSize(3, 3), 8).IsEqual(Bitmap(GVPSize(3, 3), 24)));
    QVERIFY(Bitmap(GVPSize(3, 3), 3).IsEmpty()); // no scanline format holds 3 bits
    // Releasing nothing on an empty bitmap must be harmless, since a failed acquire gives null.
    aOther.ReleaseAccess(nullptr);
}

void tst_Bitmap::storeFormats_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<quint32>("format");
    QTest::addColumn<int>("paletteEntries");
    QTest::newRow("1 bit") << 1 << quint32(BMP_FORMAT_1BIT_MSB_PAL) << 2;
    QTest::newRow("4 bits") << 4 << quint32(BMP_FORMAT_4BIT_MSN_PAL) << 16;
    QTest::newRow("8 bits") << 8 << quint32(BMP_FORMAT_8BIT_PAL) << 256;
    QTest::newRow("16 bits") << 16 << quint32(BMP_FORMAT_16BIT_TC_LSB_MASK) << 0;
    QTest::newRow("24 bits") << 24 << quint32(BMP_FORMAT_24BIT_TC_RGB) << 0;
    QTest::newRow("32 bits") << 32 << quint32(BMP_FORMAT_32BIT_TC_BGRA) << 0;
}

void tst_Bitmap::storeFormats()
{
    QFETCH(int, bits);
    QFETCH(quint32, format);
    QFETCH(int, paletteEntries);
    Bitmap aBmp(GVPSize(13, 7), quint16(bits));
    QCOMPARE(aBmp.GetSizePixel(), GVPSize(13, 7));
    QCOMPARE(aBmp.GetBitCount(), quint16(bits));
    GVBitmapData* pAcc = aBmp.AcquireReadAccess();
    QVERIFY(pAcc);
    QCOMPARE(pAcc->GetScanlineFormat(), format);
    QCOMPARE(pAcc->Width(), qint64(13));
    QCOMPARE(pAcc->Height(), qint64(7));
    // 13 pixels do not fill whole bytes at 1 or 4 bits, so the row size must be rounded up: 13
    // bits need at least 2 bytes.
    QVERIFY(pAcc->GetScanlineSize() * 8 >= quint64(13 * bits));
    QCOMPARE(int(pAcc->GetPaletteEntryCount()), paletteEntries);
    // Row 1 lies one scanline after row 0, so rows run top down in memory without a negative step.
    QCOMPARE(pAcc->GetScanline(1) - pAcc->GetScanline(0), qint64(pAcc->GetScanlineSize()));
    aBmp.ReleaseAccess(pAcc);
}

void tst_Bitmap::pixelsRoundTrip_data()
{
    storeFormats_data();
}

void tst_Bitmap::pixelsRoundTrip()
{
    QFETCH(int, bits);
    Bitmap aBmp(GVPSize(9, 5), quint16(bits));
    BitmapWriteAccess* pW = aBmp.AcquireWriteAccess();
    QVERIFY(pW);
    const GVPColor aColors[4] = {0x000000, 0xFF0000, 0x00FF00, 0xFFFFFF};
    // Colours run along diagonals, so at 4 bits and above side neighbours differ, and a pixel
    // written into the wrong nibble would show.
    for (qint64 y = 0; y < 5; ++y)
        for (qint64 x = 0; x < 9; ++x)
            pW->SetPixel(y, x, pW->GetBestMatchingColor(aColors[(x + y) % 4]));
    aBmp.ReleaseAccess(pW);

    GVBitmapData* pR = aBmp.AcquireReadAccess();
    const QImage aImage = aBmp.ImplGetImpBitmap()->ImplGetImage();
    QCOMPARE(aImage.size(), QSize(9, 5));
    for (qint64 y = 0; y < 5; ++y) {
        for (qint64 x = 0; x < 9; ++x) {
            quint32 nWant = aColors[(x + y) % 4];
            if (bits == 1) // two entries: black and white
                nWant = nWant == 0xFFFFFF ? 0xFFFFFF : 0;
            BitmapGVPColor c = pR->GetPixel(y, x);
            if (c.IsIndex())
                c = pR->GetPaletteColor(c.GetIndex());
            QCOMPARE(quint32(c.ToColor()), nWant);
            QCOMPARE(aImage.pixel(int(x), int(y)) & 0xFFFFFF, nWant);
        }
    }
    aBmp.ReleaseAccess(pR);
}

void tst_Bitmap::pixelLayout_data()
{
    QTest::addColumn<quint32>("format");
    QTest::addColumn<int>("x");
    QTest::addColumn<QByteArray>("bytes");
    // Pixel x written as red 0x11, green 0x22, blue 0x33 (or index 1 / 0xA).
    QTest::newRow("1 bit msb") << quint32(BMP_FORMAT_1BIT_MSB_PAL) << 1 << QByteArray("\x40", 1);
    // Index 1 at x = 1: counted from the high end it sets bit 6 (0x40), from the low end bit 1
    // (0x02).
    QTest::newRow("1 bit lsb") << quint32(BMP_FORMAT_1BIT_LSB_PAL) << 1 << QByteArray("\x02", 1);
    QTest::newRow("4 bits msn odd") << quint32(BMP_FORMAT_4BIT_MSN_PAL) << 1 << QByteArray("\x0A", 1);
    // Odd x uses the low nibble when the high one comes first, and the high nibble here.
    QTest::newRow("4 bits lsn odd") << quint32(BMP_FORMAT_4BIT_LSN_PAL) << 1 << QByteArray("\xA0", 1);
    QTest::newRow("8 bits") << quint32(BMP_FORMAT_8BIT_PAL) << 1 << QByteArray("\x00\x0A", 2);
    QTest::newRow("24 bgr") << quint32(BMP_FORMAT_24BIT_TC_BGR) << 0 << QByteArray("\x33\x22\x11", 3);
    QTest::newRow("24 rgb") << quint32(BMP_FORMAT_24BIT_TC_RGB) << 0 << QByteArray("\x11\x22\x33", 3);
    QTest::newRow("32 abgr") << quint32(BMP_FORMAT_32BIT_TC_ABGR) << 0 << QByteArray("\x00\x33\x22\x11", 4);
    QTest::newRow("32 argb") << quint32(BMP_FORMAT_32BIT_TC_ARGB) << 0 << QByteArray("\x00\x11\x22\x33", 4);
    QTest::newRow("32 bgra") << quint32(BMP_FORMAT_32BIT_TC_BGRA) << 0 << QByteArray("\x33\x22\x11\x00", 4);
    QTest::newRow("32 rgba") << quint32(BMP_FORMAT_32BIT_TC_RGBA) << 0 << QByteArray("\x11\x22\x33\x00", 4);
}

void tst_Bitmap::pixelLayout()
{
    QFETCH(quint32, format);
    QFETCH(int, x);
    QFETCH(QByteArray, bytes);
    Bitmap aBmp(GVPSize(1, 1), 8);
    GVBitmapData aAcc(aBmp, 1);
    QVERIFY(aAcc.ImplSetAccessPointers(format));
    quint8 aLine[8];
    memset(aLine, 0xFF, sizeof aLine);
    // The bytes the pixel may touch start at 0, the rest stay 0xFF as a guard. The longest layout
    // has 4 bytes, so aLine[bytes.size()] is inside the array.
    memset(aLine, 0, size_t(bytes.size()));
    // Relies on the numeric order of the format constants: palette formats up to 8BIT_PAL, the
    // 1-bit ones up to 1BIT_LSB_PAL. Index 0xA would not fit in one bit, hence 1 there.
    const bool bPal = format <= BMP_FORMAT_8BIT_PAL;
    const BitmapGVPColor c = bPal ? BitmapGVPColor(quint8(format <= BMP_FORMAT_1BIT_LSB_PAL ? 1 : 0xA))
                                  : Rgb3(0x11, 0x22, 0x33);
    GVPColorMask aMask;
    // The pixel functions of the format, on a line of our own.
    switch (format) {
// Pastes the format name into the case label and both function names, so a format is always tested
// with its own setter and getter; a failed QCOMPARE returns from the test.
#define GV_CASE(name)                                                                              \
    case BMP_FORMAT_##name:                                                                        \
        GVBitmapData::SetPixelFor_##name(aLine, x, c, aMask);                                      \
        QCOMPARE(GVBitmapData::GetPixelFor_##name(aLine, x, aMask), c);                            \
        break;
        GV_CASE(1BIT_MSB_PAL)
        GV_CASE(1BIT_LSB_PAL)
        GV_CASE(4BIT_MSN_PAL)
        GV_CASE(4BIT_LSN_PAL)
        GV_CASE(8BIT_PAL)
        GV_CASE(24BIT_TC_BGR)
        GV_CASE(24BIT_TC_RGB)
        GV_CASE(32BIT_TC_ABGR)
        GV_CASE(32BIT_TC_ARGB)
        GV_CASE(32BIT_TC_BGRA)
        GV_CASE(32BIT_TC_RGBA)
#undef GV_CASE
    default:
        QFAIL("format");
    }
    QCOMPARE(QByteArray(reinterpret_cast<char*>(aLine), bytes.size()), bytes);
    QCOMPARE(aLine[bytes.size()], quint8(0xFF)); // nothing beyond the pixel
    QVERIFY(!aAcc.ImplSetAccessPointers(0x40));
}

void tst_Bitmap::maskedSixteenBits()
{
    const GVPColorMask m = Mask565();
    quint8 aLine[4] = {0, 0, 0, 0};
    GVBitmapData::SetPixelFor_16BIT_TC_MSB_MASK(aLine, 0, Rgb3(1, 2, 3), m);
    // What 5-6-5 keeps of (1, 2, 3) is (0, 0, 0); use a colour it keeps.
    GVBitmapData::SetPixelFor_16BIT_TC_MSB_MASK(aLine, 1, Rgb3(0xF8, 0x04, 0x08), m);
    // 0xF8 gives red 31, 0x04 green 1 and 0x08 blue 1: 31 << 11 | 1 << 5 | 1 = 0xF821.
    QCOMPARE(aLine[2], quint8(0xF8)); // the high byte comes first
    QCOMPARE(aLine[3], quint8(0x21));
    QCOMPARE(GVBitmapData::GetPixelFor_16BIT_TC_MSB_MASK(aLine, 0, m), Rgb3(0, 0, 0));
    // Red reads back as 0xFF, not 0xF8: the bits that 5-6-5 drops are filled in again, so full
    // intensity stays full.
    QCOMPARE(GVBitmapData::GetPixelFor_16BIT_TC_MSB_MASK(aLine, 1, m), Rgb3(0xFF, 0x04, 0x08));
    GVBitmapData::SetPixelFor_16BIT_TC_LSB_MASK(aLine, 0, Rgb3(0xFF, 0xFF, 0xFF), m);
    QCOMPARE(aLine[0], quint8(0xFF));
    QCOMPARE(aLine[1], quint8(0xFF));
    QCOMPARE(GVBitmapData::GetPixelFor_16BIT_TC_LSB_MASK(aLine, 0, m), Rgb3(0xFF, 0xFF, 0xFF));

    // Wider masks: 8-8-8 in 24 and 32 bits, 3-3-2 in 8 bits.
    GVPColorMask m888;
    m888.mnRMask = 0xFF0000;
    m888.mnGMask = 0x00FF00;
    m888.mnBMask = 0x0000FF;
    m888.mnRShift = 16;
    // Blue already sits in the lowest byte, so mnBShift is left as constructed.
    m888.mnGShift = 8;
    quint8 aWide[8] = {};
    GVBitmapData::SetPixelFor_24BIT_TC_MASK(aWide, 0, Rgb3(0x11, 0x22, 0x33), m888);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(aWide), 3), QByteArray("\x33\x22\x11", 3));
    QCOMPARE(GVBitmapData::GetPixelFor_24BIT_TC_MASK(aWide, 0, m888), Rgb3(0x11, 0x22, 0x33));
    // Pixel 1 takes bytes 4 to 7, low byte first, and the unused high byte is 0.
    GVBitmapData::SetPixelFor_32BIT_TC_MASK(aWide, 1, Rgb3(0x44, 0x55, 0x66), m888);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(aWide + 4), 4), QByteArray("\x66\x55\x44\x00", 4));
    QCOMPARE(GVBitmapData::GetPixelFor_32BIT_TC_MASK(aWide, 1, m888), Rgb3(0x44, 0x55, 0x66));
    GVPColorMask m332;
    m332.mnRMask = 0xE0;
    m332.mnGMask = 0x1C;
    m332.mnBMask = 0x03;
    m332.mnRShift = 0;
    // A negative shift moves the channel down: green 0xE0 >> 3 = 0x1C and blue 0xC0 >> 6 = 0x03,
    // which with red 0xE0 make 0xFF.
    m332.mnGShift = -3;
    m332.mnBShift = -6;
    quint8 aByte[1] = {0};
    GVBitmapData::SetPixelFor_8BIT_TC_MASK(aByte, 0, Rgb3(0xE0, 0xE0, 0xC0), m332);
    QCOMPARE(aByte[0], quint8(0xFF));
    // Here the dropped bits come back as 0, unlike in the 16-bit read.
    QCOMPARE(GVBitmapData::GetPixelFor_8BIT_TC_MASK(aByte, 0, m332), Rgb3(0xE0, 0xE0, 0xC0));
}

void tst_Bitmap::copiesShareUntilWritten()
{
    Bitmap aA(GVPSize(4, 4), 24);
    Bitmap aB(aA);
    QCOMPARE(aA.ImplGetImpBitmap(), aB.ImplGetImpBitmap());
    GVBitmapData* pReadA = aA.AcquireReadAccess();
    // Asking for write access parts aB from the shared image, even while aA has a read access
    // open; pReadA stays on the old image.
    BitmapWriteAccess* pW = aB.AcquireWriteAccess();
    QVERIFY(aA.ImplGetImpBitmap() != aB.ImplGetImpBitmap());
    pW->SetPixel(1, 1, Rgb3(9, 8, 7));
    aB.ReleaseAccess(pW);
    QCOMPARE(pReadA->GetPixel(1, 1), Rgb3(0, 0, 0)); // the copy did not change
    aA.ReleaseAccess(pReadA);
    GVBitmapData* pReadB = aB.AcquireReadAccess();
    QCOMPARE(pReadB->GetPixel(1, 1), Rgb3(9, 8, 7));
    aB.ReleaseAccess(pReadB);
    aA = aB;
    QVERIFY(aA.IsEqual(aB));
    aA.SetEmpty();
    QVERIFY(aA.IsEmpty());
    QCOMPARE(aB.GetBitCount(), quint16(24));
    // Setting the image it already holds must not free it in between.
    aB.ImplSetImpBitmap(aB.ImplGetImpBitmap());
    QCOMPARE(aB.GetBitCount(), quint16(24));
}

void tst_Bitmap::palettes()
{
    // A request for 3 entries gives 0 entries before and 2 after the two-entry grey palette has
    // been asked for, so this check has to come first, also within the whole run.
    QCOMPARE(Bitmap::GetGreyPalette(3).GetEntryCount(), quint16(0)); // before any request for 2
    QCOMPARE(Bitmap::GetGreyPalette(16)[15], Rgb3(255, 255, 255));
    // Grey steps are 255 / (entries - 1): 255 / 3 = 85.
    QCOMPARE(Bitmap::GetGreyPalette(4)[1], Rgb3(85, 85, 85));
    QCOMPARE(Bitmap::GetGreyPalette(2)[1], Rgb3(255, 255, 255));
    QCOMPARE(Bitmap::GetGreyPalette(3).GetEntryCount(), quint16(2));

    Bitmap a8(GVPSize(2, 2), 8);
    GVBitmapData* pAcc = a8.AcquireReadAccess();
    QCOMPARE(pAcc->GetPaletteColor(196), Rgb3(0, 0, 255));
    QCOMPARE(pAcc->GetPaletteColor(232), Rgb3(0, 184, 255));
    QCOMPARE(pAcc->GetPaletteColor(233), Rgb3(0, 0, 0));
    QCOMPARE(pAcc->GetPaletteColor(12), Rgb3(255, 0, 0));
    a8.ReleaseAccess(pAcc);
    QVERIFY(!a8.HasGreyPalette());
    QVERIFY(Bitmap(GVPSize(2, 2), 1).HasGreyPalette());
    QVERIFY(Bitmap(GVPSize(2, 2), 8, &Bitmap::GetGreyPalette(256)).HasGreyPalette());
    QVERIFY(!Bitmap(GVPSize(2, 2), 24).HasGreyPalette());

    BitmapPalette aPal(2);
    aPal[1] = Rgb3(1, 2, 3);
    // Growing keeps the old entries and fills with black; shrinking drops the rest, and a copy can
    // then be changed without touching its source.
    aPal.SetEntryCount(4);
    QCOMPARE(aPal[1], Rgb3(1, 2, 3));
    QCOMPARE(aPal[3], Rgb3(0, 0, 0));
    aPal.SetEntryCount(1);
    QCOMPARE(aPal.GetEntryCount(), quint16(1));
    BitmapPalette aCopy(aPal);
    aCopy[0] = Rgb3(5, 5, 5);
    QCOMPARE(aPal[0], Rgb3(0, 0, 0));
}

void tst_Bitmap::bestPaletteIndex()
{
    // Entry 0 stays black. (10, 10, 10) is 10 away from both entries in each channel, which makes
    // the tie.
    BitmapPalette aPal(2);
    aPal[1] = Rgb3(20, 20, 20);
    Bitmap aBmp(GVPSize(2, 2), 4, &aPal);
    GVBitmapData* pAcc = aBmp.AcquireReadAccess();
    QCOMPARE(pAcc->GetBestPaletteIndex(Rgb3(10, 10, 10)), quint16(1)); // tie: the higher index
    QCOMPARE(pAcc->GetBestPaletteIndex(Rgb3(0, 0, 0)), quint16(0));
    QCOMPARE(pAcc->GetBestPaletteIndex(Rgb3(3, 0, 0)), quint16(0));
    const BitmapGVPColor c = pAcc->GetBestMatchingColor(GVPColor(0x141414));
    QVERIFY(c.IsIndex());
    QCOMPARE(c.GetIndex(), quint8(1));
    aBmp.ReleaseAccess(pAcc);
    Bitmap aTrue(GVPSize(2, 2), 24);
    pAcc = aTrue.AcquireReadAccess();
    QCOMPARE(pAcc->GetBestPaletteIndex(Rgb3(1, 1, 1)), quint16(0));
    QCOMPARE(pAcc->GetBestMatchingColor(GVPColor(0x123456)), Rgb3(0x12, 0x34, 0x56));
    aTrue.ReleaseAccess(pAcc);
}

void tst_Bitmap::assignWithSize()
{
    Bitmap aBig(GVPSize(200, 100), 24);
    aBig.SetPrefSize(GVPSize(1000, 1000));
    aBig.SetPrefMapMode(MapMode(MAP_MM));
    const Bitmap aSmall(GVPSize(100, 50), 8);
    // The preferred size follows the change in pixels: 1000 * 100 / 200 = 500 across and 1000 * 50
    // / 100 = 500 down.
    aBig.ImplAssignWithSize(aSmall);
    QCOMPARE(aBig.GetPrefSize(), GVPSize(500, 500));
    QCOMPARE(aBig.GetSizePixel(), GVPSize(100, 50));
    QCOMPARE(aBig.GetPrefMapMode().GetMapUnit(), MAP_MM);
    // An empty bitmap has no pixel size to scale by, so its preferred size stays.
    Bitmap aEmpty;
    aEmpty.SetPrefSize(GVPSize(7, 7));
    aEmpty.ImplAssignWithSize(aSmall);
    QCOMPARE(aEmpty.GetPrefSize(), GVPSize(7, 7));
}

void tst_Bitmap::baseClassFileOperations()
{
    Bitmap aBmp(GVPSize(2, 2), 24);
    const QString aName = QDir::temp().filePath("gv-bitmap-never-written.bmp");
    // A file left from an earlier run would make the check for a missing file fail.
    QFile::remove(aName);
    // The file operations of the base class only report a result: Save and Read return true
    // although no file exists, and Stretch returns -1.
    QVERIFY(aBmp.Save(aName));
    QVERIFY(!QFile::exists(aName));
    QVERIFY(aBmp.Read(aName));
    QCOMPARE(aBmp.Stretch(nullptr, 0, 0, 1, 1, 0, 0, 1, 1, 0), -1);
    QVERIFY(aBmp.CreateDisplayBitmap(nullptr).IsEqual(aBmp));
}

QTEST_MAIN(tst_Bitmap)
#include "tst_bitmap.moc"
