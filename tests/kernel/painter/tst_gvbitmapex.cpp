/*
 * Holds the CRC-32 routine and the picture-plus-transparency object against fixed values and
 * against zlib run in a Python process. Fixtures come from the raster helpers, which fill a bitmap
 * from a colour or a function and read pixels back. Most cases build an object with no mask, a
 * 1-bit mask or an 8-bit alpha mask, run one or more operations and then read picture and mask
 * separately, since the two must stay in step. In both kinds of mask the high value means
 * transparent: white in the 1-bit mask, 255 in the alpha mask.
 */
#include "kernel/painter/alphamask.h"
#include "kernel/painter/gvbitmapdata.h"
#include "kernel/painter/gvbitmapex.h"
#include "kernel/painter/gvpcrc32.h"

#include "rastertesthelpers.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// Lowest byte first whatever the byte order of the host, because the shift works on the value and
// not on its storage: 2 becomes 02 00 00 00.
QByteArray Le32(quint32 n)
{
    QByteArray a;
    for (int i = 0; i < 4; ++i)
        a += char(n >> (8 * i));
    return a;
}

// zlib's CRC-32 of each block and of all of them, from /usr/bin/python3.
QStringList ZlibCrcs(const QList<QByteArray>& rBlocks)
{
    // The files are named by index and passed in list order, so line i of the answer belongs to
    // block i and one more line for the joined data follows. Any failure gives an empty list,
    // which callers must catch by checking the size before they index. The directory is deleted
    // when the function returns, by which time the process has ended.
    QTemporaryDir aDir;
    QStringList aArgs{QStringLiteral(GV_TEST_DATA_DIR "/crc32_oracle.py")};
    for (int i = 0; i < rBlocks.size(); ++i) {
        const QString aName = aDir.filePath(QString::number(i));
        // Closed at the end of each round, so the bytes are on disk before the script starts.
        QFile aFile(aName);
        if (!aFile.open(QIODevice::WriteOnly))
            return {};
        aFile.write(rBlocks[i]);
        aArgs << aName;
    }
    QProcess aProc;
    aProc.start(QStringLiteral("/usr/bin/python3"), aArgs);
    // False also when the interpreter can't be started. The exit code is looked at second because
    // it means something only once the process has finished.
    if (!aProc.waitForFinished(20000) || aProc.exitCode())
        return {};
    return QString::fromLatin1(aProc.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The padding matters because the result is compared as text with the script's output: 0x1234 has
// to read 00001234. Digits above 9 come out in lower case.
QString Hex(quint32 n)
{
    return QString::number(n, 16).rightJustified(8, '0');
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data is not a test
// itself: it fills the rows for the slot of the same name, which then runs once per row.
class tst_GVBitmapEx : public QObject
{
    Q_OBJECT

private slots:
    void crcCheckValue_data();
    void crcCheckValue();
    void crcAgainstZlib();
    void checksumCoversKindAlphaAndMask();
    void emptyObject();
    void construction();
    void equality();
    void scaleKeepsTheMaskDepth();
    void rotateWithTransparentFill();
    void eraseMask_data();
    void eraseMask();
    void geometryKeepsMaskInStep();
    void getBitmapPaintsTransparentPixels();
    void copyFromAlphaSourceMakesAlpha();
    void copyFromMaskedSource();
    void colourTransformedObject();
};

void tst_GVBitmapEx::crcCheckValue_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<quint32>("crc");
    QTest::newRow("published check value") << QByteArray("123456789") << 0xCBF43926u;
    QTest::newRow("abc") << QByteArray("abc") << 0x352441C2u;
    // No data leaves the start value 0 as it is, whereas the single zero byte of the next row must
    // change it, so leading zeros count.
    QTest::newRow("nothing") << QByteArray() << 0u;
    QTest::newRow("one zero byte") << QByteArray(1, '\0') << 0xD202EF8Du;
}

void tst_GVBitmapEx::crcCheckValue()
{
    QFETCH(QByteArray, data);
    QFETCH(quint32, crc);
    // The first argument is the checksum so far, 0 at the start of a stream.
    QCOMPARE(gvp_crc32(0, data.constData(), quint64(data.size())), crc);
    QCOMPARE(gvp_crc32Table[1], 0x77073096u);
    // A null pointer hands back the checksum passed in and reads nothing, even with a length of 5.
    QCOMPARE(gvp_crc32(0x1234, nullptr, 5), 0x1234u);
}

void tst_GVBitmapEx::crcAgainstZlib()
{
    // Fixture: the rows of a small bitmap, and a block of every byte value.
    Bitmap aBmp = MakeBitmap(7, 5, 24, [](int x, int y) { return quint32(x * 0x251F3 + y * 0x9A11); });
    GVBitmapData* pAcc = aBmp.AcquireReadAccess();
    QByteArray aRows;
    // Takes 7 * 3 = 21 bytes a row, so padding that may follow the pixels stays out of the data;
    // five rows make 105 bytes. QByteArray copies them, which is why the access can be released
    // before they are used.
    for (int y = 0; y < 5; ++y)
        aRows += QByteArray(reinterpret_cast<const char*>(pAcc->GetScanline(y)), 7 * 3);
    aBmp.ReleaseAccess(pAcc);
    QByteArray aAll;
    for (int i = 0; i < 256; ++i)
        aAll += char(i);

    // Two blocks give three lines: the rows, the 256 byte values, and both read as one stream.
    const QStringList aZlib = ZlibCrcs({aRows, aAll});
    QCOMPARE(aZlib.size(), 3);
    QCOMPARE(Hex(gvp_crc32(0, aRows.constData(), quint64(aRows.size()))), aZlib[0]);
    QCOMPARE(Hex(gvp_crc32(0, aAll.constData(), quint64(aAll.size()))), aZlib[1]);
    // Continuing over split data equals the whole.
    const quint32 nFirst = gvp_crc32(0, aRows.constData(), quint64(aRows.size()));
    // Passing the first result as the start value continues the stream, so this must equal the
    // joined line and not the second one.
    QCOMPARE(Hex(gvp_crc32(nFirst, aAll.constData(), quint64(aAll.size()))), aZlib[2]);
    const QByteArray aJoined = aRows + aAll;
    QCOMPARE(Hex(gvp_crc32(0, aJoined.constData(), quint64(aJoined.size()))), aZlib[2]);
}

void tst_GVBitmapEx::checksumCoversKindAlphaAndMask()
{
    // The same picture three times, so a difference between the checksums can come only from the
    // transparency.
    const GVBitmapEx aPlain(Uniform(3, 3, 24, 0x123456));
    const GVBitmapEx aMasked(Uniform(3, 3, 24, 0x123456), Uniform(3, 3, 1, 0xFFFFFF));
    const GVBitmapEx aAlpha(Uniform(3, 3, 24, 0x123456), AlphaMask(GVPSize(3, 3)));
    // The bitmap checksums are 0: what remains is the kind, the flag and
    // the mask's checksum as little-endian words.
    const QStringList aZlib = ZlibCrcs({Le32(0) + Le32(0), Le32(2) + Le32(0) + Le32(0),
                                        Le32(2) + Le32(1) + Le32(0)});
    // Three blocks and their joined line, which this test has no use for. The object without a
    // mask feeds two words, 8 bytes; the other two feed three words, 12 bytes, and differ from
    // each other only in the middle word, 0 for a bitmap mask and 1 for alpha.
    QCOMPARE(aZlib.size(), 4);
    QCOMPARE(Hex(aPlain.GetChecksum()), aZlib[0]);
    QCOMPARE(Hex(aMasked.GetChecksum()), aZlib[1]);
    QCOMPARE(Hex(aAlpha.GetChecksum()), aZlib[2]);
}

void tst_GVBitmapEx::emptyObject()
{
    // With no picture there is nothing to work on, so each operation has to report false instead
    // of claiming success, although most of the arguments would suit a real picture.
    GVBitmapEx aEx;
    QVERIFY(aEx.isEmpty());
    QVERIFY(!aEx.IsTransparent());
    QCOMPARE(aEx.GetSizeBytes(), quint64(0));
    QVERIFY(!aEx.Invert());
    QVERIFY(!aEx.Convert(BMP_CONVERSION_24BIT));
    QVERIFY(!aEx.Mirror(3));
    QVERIFY(!aEx.Scale(2.0, 2.0));
    QVERIFY(!aEx.Rotate(900, GVPColor(0)));
    QVERIFY(!aEx.Crop(GVPRect(0, 0, 1, 1)));
    QVERIFY(!aEx.Expand(1, 1));
    QVERIFY(!aEx.Erase(GVPColor(0)));
    QVERIFY(!aEx.CopyPixel(GVPRect(0, 0, 1, 1), GVPRect(0, 0, 1, 1)));
    QVERIFY(!aEx.Filter(BMP_FILTER_SMOOTH));
    QVERIFY(!aEx.Adjust(10, 0, 0, 0, 0));
    QVERIFY(!aEx.Dither(BMP_DITHER_MATRIX));
    QVERIFY(!aEx.ReduceGVPColors(2));
    QVERIFY(!aEx.Replace(GVPColor(0), GVPColor(1)));
}

void tst_GVBitmapEx::construction()
{
    // An 8-bit mask becomes 1 bit: only pure white stays transparent.
    Bitmap aGreyMask = MakeBitmap(3, 1, 8, [](int x, int) { return x == 0 ? 0xFFFFFFu : x == 1 ? 0xC0C0C0u : 0u; });
    // The grey 0xC0C0C0 is nearer to white than to black and still ends up opaque, so the
    // reduction to 1 bit is no rounding to the nearer colour.
    const GVBitmapEx aEx(Uniform(3, 1, 24, 0x0000FF), aGreyMask);
    QCOMPARE(aEx.GetTransparentType(), GV_TRANSPARENT_BITMAP);
    Bitmap aMask = aEx.GetMask();
    QCOMPARE(aMask.GetBitCount(), quint16(1));
    QCOMPARE(Colors(aMask), (QVector<quint32>{0xFFFFFF, 0, 0}));
    // The picture takes 3 pixels * 3 bytes = 9. The mask's 3 bits don't fill a byte and count as
    // 0.
    QCOMPARE(aEx.GetSizeBytes(), quint64(9 + 0));

    // A transparent colour gives kind 2 with the mask of that colour.
    const GVBitmapEx aByColor(MakeBitmap(2, 1, 24, [](int x, int) { return x ? 0xFF00FFu : 0u; }), GVPColor(0xFF00FF));
    QCOMPARE(aByColor.GetTransparentType(), GV_TRANSPARENT_BITMAP);
    Bitmap aColorMask = aByColor.GetMask();
    QCOMPARE(Colors(aColorMask), (QVector<quint32>{0, 0xFFFFFF}));

    // An empty bitmap as mask is the same as no mask.
    const GVBitmapEx aNoMask(Uniform(2, 2, 24, 0), Bitmap());
    QVERIFY(!aNoMask.IsTransparent());
    const GVBitmapEx aAlpha(Uniform(2, 2, 24, 0), AlphaMask(GVPSize(2, 2)));
    QVERIFY(aAlpha.IsAlpha());
    // 2 * 2 pixels at 3 bytes, plus one alpha byte for each pixel.
    QCOMPARE(aAlpha.GetSizeBytes(), quint64(12 + 4));
}

void tst_GVBitmapEx::equality()
{
    const GVBitmapEx aEx(Uniform(3, 3, 24, 0x123456));
    const GVBitmapEx aCopy(aEx);
    QVERIFY(aEx == aCopy);
    GVBitmapEx aAssigned;
    aAssigned = aEx;
    // Self-assignment must not drop the picture that is about to be copied.
    aAssigned = aAssigned;
    QVERIFY(aAssigned == aEx);
    const GVBitmapEx aOther(Uniform(3, 3, 24, 0x123456));
    // The operator tells apart two objects built separately from like pixels, while the copies
    // above, which share one image, count as equal. Use IsEqual to compare contents.
    QVERIFY(aEx != aOther);      // another image object
    QVERIFY(aEx.IsEqual(aOther)); // same size, depth and checksum
}

void tst_GVBitmapEx::scaleKeepsTheMaskDepth()
{
    GVBitmapEx aEx(Uniform(4, 4, 24, 0x123456), Uniform(4, 4, 1, 0xFFFFFF));
    // Interpolation blends neighbouring pixels and could leave a mask of greater depth, yet the
    // mask has to come back with 1 bit and with the picture's new size.
    QVERIFY(aEx.Scale(2.0, 2.0, BMP_SCALE_INTERPOLATE));
    QCOMPARE(aEx.GetSizePixel(), GVPSize(8, 8));
    QCOMPARE(aEx.GetMask().GetBitCount(), quint16(1));
    QCOMPARE(aEx.GetMask().GetSizePixel(), GVPSize(8, 8));
    // Goes from 8 x 8 to 4 x 2, a different factor on each axis, and the mask must follow both.
    QVERIFY(aEx.SetSizePixel(GVPSize(4, 2)));
    QCOMPARE(aEx.GetMask().GetSizePixel(), GVPSize(4, 2));
}

void tst_GVBitmapEx::rotateWithTransparentFill()
{
    GVBitmapEx aEx(Uniform(10, 10, 24, 0x00FF00));
    // The angle is in tenths of a degree, so this is 45 degrees. The fill colour has 0xFF in its
    // top byte, fully transparent, so the object, opaque until now, has to gain a mask for the
    // corners the turned square leaves free.
    QVERIFY(aEx.Rotate(450, GVPColor(0xFFFFFFFF)));
    QCOMPARE(aEx.GetTransparentType(), GV_TRANSPARENT_BITMAP);
    Bitmap aMask = aEx.GetMask();
    QCOMPARE(aMask.GetBitCount(), quint16(1));
    const GVPSize s = aEx.GetSizePixel();
    QCOMPARE(aMask.GetSizePixel(), s);
    // The corner lies outside the turned square and is transparent; the centre lies inside and is
    // opaque.
    QCOMPARE(PixelColor(aMask, 0, 0), 0xFFFFFFu);
    QCOMPARE(PixelColor(aMask, s.cx / 2, s.cy / 2), 0x000000u);
    Bitmap aBmp = aEx.GetBitmap();
    // Under the transparent corner the picture itself is black, not the white of the fill colour.
    QCOMPARE(PixelColor(aBmp, 0, 0), 0x000000u);
}

void tst_GVBitmapEx::eraseMask_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<int>("alpha");
    // The top byte of the colour is its transparency: 0x80FF0000 splits into alpha 0x80 and red
    // 0xFF0000.
    QTest::newRow("transparency 0x80") << 0x80FF0000u << 0x80;
    QTest::newRow("no transparency: opaque") << 0x00FF0000u << 0;
}

void tst_GVBitmapEx::eraseMask()
{
    QFETCH(quint32, color);
    QFETCH(int, alpha);
    // Starts from a value that neither row expects, so an Erase that left the alpha mask alone
    // would show up in both.
    const quint8 cHalf = 200;
    GVBitmapEx aEx(Uniform(2, 2, 24, 0), AlphaMask(GVPSize(2, 2), &cHalf));
    QVERIFY(aEx.Erase(GVPColor(color)));
    const AlphaMask aAlpha = aEx.GetAlpha();
    Bitmap aMask(aAlpha.ImplGetBitmap());
    QCOMPARE(PixelIndex(aMask, 1, 1), alpha);
    Bitmap aBmp = aEx.GetBitmap();
    // The picture receives the colour without its top byte.
    QCOMPARE(PixelColor(aBmp, 1, 1), 0xFF0000u);
}

void tst_GVBitmapEx::geometryKeepsMaskInStep()
{
    // A single transparent pixel at the top left serves as a mark to follow through the steps
    // below, each of which works on the result of the one before.
    Bitmap aMask = MakeBitmap(3, 2, 1, [](int x, int y) { return x == 0 && y == 0 ? 0xFFFFFFu : 0u; });
    GVBitmapEx aEx(MakeBitmap(3, 2, 24, [](int x, int) { return quint32(x * 50); }), aMask);
    QVERIFY(aEx.Mirror(BMP_MIRROR_HORZ));
    aMask = aEx.GetMask();
    // In a width of 3, column 0 moves to column 2.
    QCOMPARE(PixelColor(aMask, 2, 0), 0xFFFFFFu);
    // One new column and one new row, with the last argument making the added mask pixels
    // transparent. The corner (3, 2) exists only since this step.
    QVERIFY(aEx.Expand(1, 1, nullptr, 1));
    aMask = aEx.GetMask();
    QCOMPARE(aMask.GetSizePixel(), GVPSize(4, 3));
    QCOMPARE(PixelColor(aMask, 3, 2), 0xFFFFFFu);
    // The right and bottom edges are inclusive: columns 2 to 3 of row 0 give 2 x 1 pixels. Column
    // 2 holds the mirrored mark and column 3 the pixel added by Expand, so both are white.
    QVERIFY(aEx.Crop(GVPRect(2, 0, 3, 0)));
    aMask = aEx.GetMask();
    QCOMPARE(aEx.GetSizePixel(), GVPSize(2, 1));
    QCOMPARE(Colors(aMask), (QVector<quint32>{0xFFFFFF, 0xFFFFFF}));
    // A quarter turn swaps width and height, for the mask as for the picture.
    QVERIFY(aEx.Rotate(900, GVPColor(0)));
    QCOMPARE(aEx.GetMask().GetSizePixel(), GVPSize(1, 2));
}

void tst_GVBitmapEx::getBitmapPaintsTransparentPixels()
{
    Bitmap aMask = MakeBitmap(2, 1, 1, [](int x, int) { return x ? 0xFFFFFFu : 0u; });
    const GVBitmapEx aEx(Uniform(2, 1, 24, 0x112233), aMask);
    const GVPColor aPaint(0xABCDEF);
    // The colour replaces pixels where the mask is white; without the argument the picture comes
    // back as stored.
    Bitmap aOut = aEx.GetBitmap(&aPaint);
    QCOMPARE(Colors(aOut), (QVector<quint32>{0x112233, 0xABCDEF}));
    Bitmap aPlain = aEx.GetBitmap();
    QCOMPARE(Colors(aPlain), (QVector<quint32>{0x112233, 0x112233}));

    AlphaMask aAlpha(GVPSize(2, 1));
    {
        BitmapWriteAccess* pAcc = aAlpha.AcquireWriteAccess();
        // Here pixel 0 is the transparent one, the reverse of the mask above, and pixel 1 keeps
        // alpha 0, opaque. The access is released before the mask goes into the object.
        pAcc->SetPixel(0, 0, BitmapGVPColor(quint8(255)));
        aAlpha.ReleaseAccess(pAcc);
    }
    const GVBitmapEx aAlphaEx(Uniform(2, 1, 24, 0x112233), aAlpha);
    Bitmap aAlphaOut = aAlphaEx.GetBitmap(&aPaint);
    QCOMPARE(Colors(aAlphaOut), (QVector<quint32>{0xABCDEF, 0x112233}));
}

void tst_GVBitmapEx::copyFromAlphaSourceMakesAlpha()
{
    const quint8 cAlpha = 77;
    const GVBitmapEx aSrc(Uniform(2, 2, 24, 0xFF0000), AlphaMask(GVPSize(2, 2), &cAlpha));
    GVBitmapEx aDst(Uniform(4, 4, 24, 0x0000FF));
    // Inclusive rectangles again: 2 to 3 is two pixels, so the source is copied without scaling.
    // The target has no mask and must gain an alpha mask of its own full size, 77 inside the
    // copied area and 0, opaque, elsewhere.
    QVERIFY(aDst.CopyPixel(GVPRect(2, 2, 3, 3), GVPRect(0, 0, 1, 1), &aSrc));
    QVERIFY(aDst.IsAlpha());
    Bitmap aMask(aDst.GetAlpha().ImplGetBitmap());
    QCOMPARE(aMask.GetSizePixel(), GVPSize(4, 4));
    QCOMPARE(PixelIndex(aMask, 3, 3), 77);
    QCOMPARE(PixelIndex(aMask, 0, 0), 0);
    Bitmap aBmp = aDst.GetBitmap();
    QCOMPARE(PixelColor(aBmp, 2, 2), 0xFF0000u);
}

void tst_GVBitmapEx::copyFromMaskedSource()
{
    const GVBitmapEx aSrc(Uniform(2, 2, 24, 0xFF0000), Uniform(2, 2, 1, 0xFFFFFF));
    GVBitmapEx aDst(Uniform(3, 3, 24, 0x0000FF));
    QVERIFY(aDst.CopyPixel(GVPRect(1, 1, 2, 2), GVPRect(0, 0, 1, 1), &aSrc));
    QVERIFY(aDst.IsTransparent());
    QVERIFY(!aDst.IsAlpha());
    Bitmap aMask = aDst.GetMask();
    // Row by row: the first row and the first column stay opaque, and the 2 x 2 block copied to
    // (1, 1) is transparent.
    QCOMPARE(Colors(aMask), (QVector<quint32>{0, 0, 0, 0, 0xFFFFFF, 0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF}));

    // An opaque source into a masked object clears the mask there.
    const GVBitmapEx aOpaque(Uniform(3, 3, 24, 0x00FF00));
    // Only pixel (2, 2) is overwritten, so (1, 1) has to keep its transparency from the first
    // copy.
    QVERIFY(aDst.CopyPixel(GVPRect(2, 2, 2, 2), GVPRect(0, 0, 0, 0), &aOpaque));
    aMask = aDst.GetMask();
    QCOMPARE(PixelColor(aMask, 2, 2), 0u);
    QCOMPARE(PixelColor(aMask, 1, 1), 0xFFFFFFu);
}

void tst_GVBitmapEx::colourTransformedObject()
{
    const GVBitmapEx aEx(Uniform(2, 1, 24, 0x000000), MakeBitmap(2, 1, 1, [](int x, int) { return x ? 0xFFFFFFu : 0u; }));
    // Without a colour mode there is nothing to transform, and the result is an empty object, not
    // a copy.
    QVERIFY(aEx.GetGVPColorTransformedGVBitmapEx(BMP_COLORMODE_NONE).isEmpty());
    const GVBitmapEx aHigh = aEx.GetGVPColorTransformedGVBitmapEx(BMP_COLORMODE_HIGHCONTRAST);
    Bitmap aHighBmp = aHigh.GetBitmap();
    // The black pixel turns white in high contrast.
    QCOMPARE(PixelColor(aHighBmp, 0, 0), 0xFFFFFFu);
    const GVBitmapEx aWhite = aEx.GetGVPColorTransformedGVBitmapEx(BMP_COLORMODE_MONOCHROME_WHITE);
    Bitmap aWhiteBmp = aWhite.GetBitmap();
    // The picture becomes 1 bit deep and wholly white, so the shape is left to the mask. The black
    // source pixels add nothing to it, which is why it equals the mask passed in.
    QCOMPARE(aWhiteBmp.GetBitCount(), quint16(1));
    QCOMPARE(Colors(aWhiteBmp), (QVector<quint32>{0xFFFFFF, 0xFFFFFF}));
    Bitmap aMask = aWhite.GetMask();
    QCOMPARE(Colors(aMask), (QVector<quint32>{0, 0xFFFFFF})); // mask or black picture
}

QTEST_MAIN(tst_GVBitmapEx)
#include "tst_gvbitmapex.moc"
