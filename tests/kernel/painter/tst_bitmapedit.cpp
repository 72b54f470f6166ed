/*
 * Checks the operations that change a bitmap's geometry or pixel colours: turning, mirroring,
 * cropping, filling, masking, scaling, copying and replacing colours. A typical test builds a
 * small image, runs one operation, and compares single pixels with a reference image or with
 * colours worked out by hand. Many tests repeat the work at several depths, because palette images
 * and direct colour images are handled differently. Refused calls are checked too: they must
 * report failure, and several tests also confirm that the image still has its old store and depth.
 * The tests are independent of one another.
 */
#include "kernel/painter/bitmap.h"
#include "kernel/painter/gvbitmapdata.h"

#include "rastertesthelpers.h"

#include <QtTest/QtTest>

namespace {

// Pixel (x, y) of the fixtures: a colour unique to its position.
quint32 Pos(int x, int y)
{
    // Red carries the column and green the row. A coordinate of up to 6 fits its channel, 6 * 40 +
    // 10 = 250; larger ones carry into the next byte. In a palette image neighbouring positions
    // may end up with the same entry, so tests compare with a reference image and not with this
    // value.
    return quint32(x * 40 + 10) << 16 | quint32(y * 40 + 10) << 8 | 0x77;
}

} // namespace

// The slots ending in _data fill the tables for the tests of the same name, which run once per
// row.
class tst_BitmapEdit : public QObject
{
    Q_OBJECT

private slots:
    void rotateRightAngles_data();
    void rotateRightAngles();
    void rotateFillsCorners();
    void rotateAnyAngleTurnsLikeTheRightAngle();
    void mirror_data();
    void mirror();
    void cropAndExpand();
    void eraseFillsWholeRows_data();
    void eraseFillsWholeRows();
    void invert();
    void adjust_data();
    void adjust();
    void combine_data();
    void combine();
    void createMask();
    void replaceThroughMask();
    void solarize();

    void scaleUnchanged_data();
    void scaleUnchanged();
    void scaleFastMapsColumns();
    void scaleInterpolates();
    void scaleToSizeKeepsPreferredSizeInProportion();
    void copyWithinOneImage();
    void copyWidensTheTarget();
    void copyFailureKeepsTheTarget();
    void replaceColours_data();
    void replaceColours();
    void replaceListFirstMatchWins();
    void colourTransform();
};

void tst_BitmapEdit::rotateRightAngles_data()
{
    // Angles are in tenths of a degree, counter-clockwise. For the 3 by 2 image, 900 brings the
    // upper right pixel (2, 0) to the origin, and 2700 brings the lower left pixel (0, 1) there. A
    // negative angle is brought into the range of one turn: -900 + 3600 = 2700.
    QTest::addColumn<int>("angle");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("origin"); // old pixel that lands on (0, 0)
    QTest::addColumn<bool>("sameStore");
    QTest::newRow("full turn") << 3600 << QSize(3, 2) << QPoint(0, 0) << true;
    QTest::newRow("zero") << 0 << QSize(3, 2) << QPoint(0, 0) << true;
    QTest::newRow("minus full turn") << -3600 << QSize(3, 2) << QPoint(0, 0) << true;
    QTest::newRow("900") << 900 << QSize(2, 3) << QPoint(2, 0) << false;
    QTest::newRow("2700") << 2700 << QSize(2, 3) << QPoint(0, 1) << false;
    QTest::newRow("-900 is 2700") << -900 << QSize(2, 3) << QPoint(0, 1) << false;
    QTest::newRow("1800 mirrors both ways") << 1800 << QSize(3, 2) << QPoint(2, 1) << true;
}

void tst_BitmapEdit::rotateRightAngles()
{
    QFETCH(int, angle);
    QFETCH(QSize, size);
    QFETCH(QPoint, origin);
    QFETCH(bool, sameStore);
    for (int nBits : {1, 4, 8, 24}) {
        Bitmap aBmp = MakeBitmap(3, 2, quint16(nBits), Pos);
        Bitmap aOld(aBmp);
        // The reference is widened to 24 bits while the image under test keeps its depth. The
        // comparison goes by colour, so the two may differ in depth.
        aOld.Convert(BMP_CONVERSION_24BIT);
        const ImpBitmap* pOld = aBmp.ImplGetImpBitmap();
        QVERIFY(aBmp.Rotate(angle, GVPColor(0)));
        QCOMPARE(aBmp.GetSizePixel(), GVPSize(size));
        QCOMPARE(aBmp.GetBitCount(), quint16(nBits));
        QCOMPARE(PixelColor(aBmp, 0, 0), PixelColor(aOld, origin.x(), origin.y()));
        // A quarter turn swaps width and height and so needs a store of another shape.
        if (!sameStore)
            QVERIFY(aBmp.ImplGetImpBitmap() != pOld);
    }
}

void tst_BitmapEdit::rotateFillsCorners()
{
    Bitmap aBmp = Uniform(10, 10, 24, 0x0000FF);
    QVERIFY(aBmp.Rotate(450, GVPColor(0xFF0000)));
    const GVPSize aSize = aBmp.GetSizePixel();
    // The diagonal of a 10 by 10 square is about 14.1, so the turned image needs at least 14
    // columns. The range leaves room for rounding outwards.
    QVERIFY(aSize.cx >= 14 && aSize.cx <= 16);
    // At 45 degrees the square stands on its tip, so the corners of the larger image lie outside
    // it and must show the fill colour, while the centre keeps the image's own.
    QCOMPARE(PixelColor(aBmp, 0, 0), 0xFF0000u);
    QCOMPARE(PixelColor(aBmp, aSize.cx - 1, aSize.cy - 1), 0xFF0000u);
    QCOMPARE(PixelColor(aBmp, aSize.cx / 2, aSize.cy / 2), 0x0000FFu);
    QVERIFY(!Bitmap().Rotate(450, GVPColor(0)));
}

void tst_BitmapEdit::rotateAnyAngleTurnsLikeTheRightAngle()
{
    // A bar, left half red and right half blue, turned counter-clockwise by
    // just under 90 degrees: blue on top, red below, and about its area kept.
    Bitmap aBmp = MakeBitmap(20, 4, 24, [](int x, int) { return x < 10 ? 0xFF0000u : 0x0000FFu; });
    // 899 is a tenth of a degree short of a right angle, so the turn is not one of the exact
    // quarter turns, yet its direction must agree with them. A wrong sign in the sine would put
    // red on top.
    QVERIFY(aBmp.Rotate(899, GVPColor(0xFFFFFF)));
    const GVPSize s = aBmp.GetSizePixel();
    QVERIFY(s.cx >= 4 && s.cx <= 6 && s.cy >= 20 && s.cy <= 22);
    int nRed = 0, nBlue = 0;
    for (int y = 0; y < s.cy; ++y)
        for (int x = 0; x < s.cx; ++x) {
            const quint32 c = PixelColor(aBmp, x, y);
            nRed += c == 0xFF0000u;
            nBlue += c == 0x0000FFu;
            if (c == 0x0000FFu)
                QVERIFY(y < s.cy / 2 + 1);
            if (c == 0xFF0000u)
                QVERIFY(y >= s.cy / 2 - 1);
        }
    // Each half of the bar has 10 * 4 = 40 pixels. Sampling at a slight slant loses or doubles a
    // few along the edges, hence the margin of 6, and the one row allowed around the middle above.
    QVERIFY(qAbs(nRed - 40) <= 6 && qAbs(nBlue - 40) <= 6);
}

void tst_BitmapEdit::mirror_data()
{
    // Bit 1 of the flags swaps left and right, bit 2 swaps top and bottom, and 3 does both. The
    // expected string lists the rows from top to bottom, with the letters a to i for the pixels of
    // the original.
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("rows");
    QTest::newRow("no flag") << 0 << "abc|def|ghi";
    QTest::newRow("horizontal") << 1 << "cba|fed|ihg";
    QTest::newRow("vertical keeps the middle row") << 2 << "ghi|def|abc";
    QTest::newRow("both") << 3 << "ihg|fed|cba";
}

void tst_BitmapEdit::mirror()
{
    QFETCH(int, flags);
    QFETCH(QString, rows);
    // Nine colours every store format tells apart, one per letter.
    static const quint32 aLetters[9] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000,
                                        0x800080, 0x808000, 0x808080, 0xC0C0C0};
    for (int nBits : {4, 8, 16, 24, 32}) {
        auto letters = [](int x, int y) { return aLetters[y * 3 + x]; };
        Bitmap aBmp = MakeBitmap(3, 3, quint16(nBits), letters);
        // Built the same way at the same depth, so a colour that the store cannot hold exactly is
        // changed alike in both images and still matches.
        Bitmap aRef = MakeBitmap(3, 3, quint16(nBits), letters);
        QVERIFY(aBmp.Mirror(quint32(flags)));
        QString aGot;
        for (int y = 0; y < 3; ++y) {
            if (y)
                aGot += '|';
            // Turns a pixel back into its letter by looking for its colour in the reference. If
            // two of the nine colours fell together, two letters would be added and the string
            // would no longer match, so the check also guards the choice of colours.
            for (int x = 0; x < 3; ++x)
                for (int k = 0; k < 9; ++k)
                    if (PixelColor(aRef, k % 3, k / 3) == PixelColor(aBmp, x, y))
                        aGot += QChar('a' + k);
        }
        QCOMPARE(aGot, rows);
    }
    // 1 bit: a single white pixel in the corner.
    Bitmap aMono = MakeBitmap(3, 3, 1, [](int x, int y) { return x == 0 && y == 0 ? 0xFFFFFFu : 0u; });
    QVERIFY(aMono.Mirror(quint32(flags)));
    // One bit cannot tell nine letters apart, so a single marked pixel is followed. In a width of
    // 3, column 0 goes to 3 - 1 - 0 = 2, and the rows go the same way.
    const int nX = flags & 1 ? 2 : 0;
    const int nY = flags & 2 ? 2 : 0;
    QCOMPARE(PixelColor(aMono, nX, nY), 0xFFFFFFu);
}

void tst_BitmapEdit::cropAndExpand()
{
    Bitmap aBmp = MakeBitmap(5, 5, 8, Pos);
    Bitmap aRef(aBmp);
    // The right and bottom edges belong to the rectangle. Clipped to the image it covers columns
    // and rows 0 to 1, hence 2 by 2 pixels.
    QVERIFY(aBmp.Crop(GVPRect(-10, -10, 1, 1)));
    QCOMPARE(aBmp.GetSizePixel(), GVPSize(2, 2));
    QCOMPARE(PixelColor(aBmp, 1, 1), PixelColor(aRef, 1, 1));

    Bitmap aSame(aRef);
    // Three requests that leave nothing to do: a rectangle beyond the 5 by 5 pixels, an empty one,
    // and growth by nothing. They must report failure.
    QVERIFY(!aSame.Crop(GVPRect(7, 7, 9, 9)));
    QVERIFY(!aSame.Crop(GVPRect(0, 0, GVP_RECT_EMPTY, GVP_RECT_EMPTY)));
    QVERIFY(!aSame.Expand(0, 0));
    // A copy shares its store with the original until one of them changes. Equal addresses here
    // show that the refused calls did not even separate the two.
    QCOMPARE(aSame.ImplGetImpBitmap(), aRef.ImplGetImpBitmap());

    Bitmap aGrow = Uniform(3, 3, 24, 0x00FF00);
    const GVPColor aRed(0xFF0000);
    // New columns are added on the right, and the call further down adds its row at the bottom.
    // The old pixels keep their coordinates, and the added ones take the colour passed by pointer.
    QVERIFY(aGrow.Expand(2, 0, &aRed));
    QCOMPARE(aGrow.GetSizePixel(), GVPSize(5, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            QCOMPARE(PixelColor(aGrow, x, y), x >= 3 ? 0xFF0000u : 0x00FF00u);
    QVERIFY(aGrow.Expand(0, 1, &aRed));
    QCOMPARE(PixelColor(aGrow, 0, 3), 0xFF0000u);
}

void tst_BitmapEdit::eraseFillsWholeRows_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<quint32>("color");
    // The value expected in the bytes of a row, padding included. It exists when the pixel bytes
    // are all alike: grey has three equal channels, white at 1 bit is index 1 eight times, and
    // index 9 at 4 bits fills both halves as 0x99. Mixed channels such as 0x102030 have no such
    // byte.
    QTest::addColumn<int>("byte"); // -1: filled through the pixels
    QTest::newRow("24-bit grey, padding included") << 24 << 0x808080u << 0x80;
    QTest::newRow("1 bit white") << 1 << 0xFFFFFFu << 0xFF;
    QTest::newRow("4 bits index 9 twice per byte") << 4 << 0x0000FFu << 0x99;
    QTest::newRow("8 bits index") << 8 << 0x0000FFu << 9;
    QTest::newRow("24-bit colour") << 24 << 0x102030u << -1;
    QTest::newRow("16 bits") << 16 << 0xFFFFFFu << -1;
    QTest::newRow("top byte ignored, also through the pixels") << 32 << 0xFF102030u << -1;
}

void tst_BitmapEdit::eraseFillsWholeRows()
{
    QFETCH(int, bits);
    QFETCH(quint32, color);
    QFETCH(int, byte);
    Bitmap aBmp(GVPSize(3, 2), quint16(bits));
    QVERIFY(aBmp.Erase(color));
    GVBitmapData* pAcc = aBmp.AcquireReadAccess();
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            BitmapGVPColor c = pAcc->GetPixel(y, x);
            // In a palette image the pixel read holds an index, which has to be looked up before
            // it can be compared as a colour.
            if (pAcc->HasPalette())
                c = pAcc->GetPaletteColor(c.GetIndex());
            // The top byte is masked off because the last row passes 0xFF there and expects it to
            // have no effect on the stored colour.
            QCOMPARE(quint32(c.ToColor()), color & 0xFFFFFFu);
        }
        // Runs over the whole size of the scanline and not just the three pixels, so the padding
        // at the end is checked as well.
        if (byte >= 0)
            for (quint64 i = 0; i < pAcc->GetScanlineSize(); ++i)
                QCOMPARE(int(pAcc->GetScanline(y)[i]), byte);
    }
    // An access is handed back to the bitmap it came from before the test goes on.
    aBmp.ReleaseAccess(pAcc);
    QVERIFY(!Bitmap().Erase(color));
}

void tst_BitmapEdit::invert()
{
    Bitmap aPal = MakeBitmap(2, 1, 8, [](int x, int) { return x ? 0xFF0000u : 0x000080u; });
    QVERIFY(aPal.Invert());
    // A channel c becomes 255 - c: 0x80 gives 0x7F and 0 gives 0xFF.
    QCOMPARE(PixelColor(aPal, 0, 0), 0xFFFF7Fu);
    QCOMPARE(PixelColor(aPal, 1, 0), 0x00FFFFu);
    QCOMPARE(PixelIndex(aPal, 1, 0), 12); // pixels stay, the palette changes
    Bitmap aTrue = Uniform(2, 1, 32, 0x123456);
    QVERIFY(aTrue.Invert());
    QCOMPARE(PixelColor(aTrue, 1, 0), 0xEDCBA9u);
}

void tst_BitmapEdit::adjust_data()
{
    QTest::addColumn<int>("contrast");
    QTest::addColumn<int>("invert");
    QTest::addColumn<int>("bits");
    QTest::addColumn<quint32>("in");
    QTest::addColumn<quint32>("out");
    QTest::newRow("invert") << 0 << 1 << 24 << 0x00407Fu << 0xFFBF80u;
    QTest::newRow("invert a palette") << 0 << 1 << 8 << 0xFF0000u << 0x00FFFFu;
    // At contrast 100 the curve is a step around 128: 127 falls to 0, 129 rises to 255, and 128
    // itself stays. The three rows pin down the centre and both sides of it.
    QTest::newRow("contrast 100: 127 and below to 0") << 100 << 0 << 24 << 0x7F7F7Fu << 0x000000u;
    QTest::newRow("contrast 100 keeps 128") << 100 << 0 << 32 << 0x808080u << 0x808080u;
    QTest::newRow("contrast 100: 129 and above to 255") << 100 << 0 << 24 << 0x818181u << 0xFFFFFFu;
}

void tst_BitmapEdit::adjust()
{
    QFETCH(int, contrast);
    QFETCH(int, invert);
    QFETCH(int, bits);
    QFETCH(quint32, in);
    QFETCH(quint32, out);
    Bitmap aBmp = Uniform(3, 2, quint16(bits), in);
    // The second argument is the contrast and the last one the inversion. The others are held at
    // their neutral values, zeros and a factor of 1.0, so that a row tests one setting at a time.
    QVERIFY(aBmp.Adjust(0, short(contrast), 0, 0, 0, 1.0, invert));
    QCOMPARE(PixelColor(aBmp, 2, 1), out);

    Bitmap aNeutral = Uniform(3, 2, 24, in);
    const ImpBitmap* pOld = aNeutral.ImplGetImpBitmap();
    // A second holder of the store: a needless write would have to give aNeutral a store of its
    // own. The unchanged address therefore shows that neutral settings end the call early, and
    // with success.
    Bitmap aShare(aNeutral);
    QVERIFY(aNeutral.Adjust(0, 0, 0, 0, 0, 1.0, 0));
    QCOMPARE(aNeutral.ImplGetImpBitmap(), pOld);
    // Neutral settings succeed even on an empty bitmap, because there is nothing to do. As soon as
    // a setting asks for work, as in the next line, the empty bitmap makes the call fail.
    QVERIFY(Bitmap().Adjust(0, 0, 0, 0, 0, 1.0, 0));
    QVERIFY(!Bitmap().Adjust(10, 0, 0, 0, 0, 1.0, 0));
}

void tst_BitmapEdit::combine_data()
{
    QTest::addColumn<int>("kind");
    // The four pixels pair image and mask as 00, 01, 10 and 11, so the string is the truth table
    // of the operation. For example, xor gives 0110 and nor gives 1000.
    QTest::addColumn<QString>("result"); // image pixels after: image 0011, mask 0101
    QTest::newRow("copy") << 0 << "0101";
    QTest::newRow("invert ignores the mask") << 1 << "1100";
    QTest::newRow("and") << 2 << "0001";
    QTest::newRow("nand") << 3 << "1110";
    QTest::newRow("or") << 4 << "0111";
    QTest::newRow("nor") << 5 << "1000";
    QTest::newRow("xor") << 6 << "0110";
    QTest::newRow("nxor") << 7 << "1001";
    QTest::newRow("unknown kind changes nothing") << 8 << "0011";
}

void tst_BitmapEdit::combine()
{
    QFETCH(int, kind);
    QFETCH(QString, result);
    Bitmap aImage = MakeBitmap(4, 1, 1, [](int x, int) { return x >= 2 ? 0xFFFFFFu : 0u; });
    Bitmap aMask = MakeBitmap(4, 1, 1, [](int x, int) { return x & 1 ? 0xFFFFFFu : 0u; });
    // The call is expected to succeed in every row, also for the unknown kind 8, which leaves the
    // image at 0011.
    QVERIFY(aImage.CombineSimple(aMask, BmpCombine(kind)));
    QString aGot;
    for (int x = 0; x < 4; ++x)
        aGot += PixelColor(aImage, x, 0) ? '1' : '0';
    QCOMPARE(aGot, result);
}

void tst_BitmapEdit::createMask()
{
    Bitmap aBmp = MakeBitmap(3, 1, 24, [](int x, int) { return x == 0 ? 0xFA0508u : x == 1 ? 0xF40000u : 0xFF0000u; });
    aBmp.SetPrefSize(GVPSize(30, 10));
    // White marks a match. 0xFA0508 differs from 0xFF0000 by 5, 5 and 8, within the tolerance of
    // 10, while 0xF40000 misses by 11 in red and stays black. The mask also takes over the
    // preferred size.
    Bitmap aMask = aBmp.CreateMask(0xFF0000, 10);
    QCOMPARE(aMask.GetBitCount(), quint16(1));
    QCOMPARE(aMask.GetPrefSize(), GVPSize(30, 10));
    QCOMPARE(PixelColor(aMask, 0, 0), 0xFFFFFFu);
    QCOMPARE(PixelColor(aMask, 1, 0), 0x000000u);
    QCOMPARE(PixelColor(aMask, 2, 0), 0xFFFFFFu);
    Bitmap aExact = aBmp.CreateMask(0xFF0000, 0);
    QCOMPARE(PixelColor(aExact, 0, 0), 0x000000u);
    QCOMPARE(PixelColor(aExact, 2, 0), 0xFFFFFFu);

    // Palette rows are compared by index: the same mask as through the pixels.
    for (int nBits : {1, 4, 8}) {
        // Eleven pixels do not fill whole bytes at 1 or 4 bits: the row ends after 3 bits of the
        // second byte or in the middle of the sixth. That exercises the end of a packed row.
        Bitmap aPal = MakeBitmap(11, 2, quint16(nBits), [](int x, int y) { return (x + y) % 3 ? 0xFFFFFFu : 0u; });
        Bitmap aPalMask = aPal.CreateMask(0xFFFFFF, 0);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 11; ++x)
                QCOMPARE(PixelColor(aPalMask, x, y), (x + y) % 3 ? 0xFFFFFFu : 0u);
    }
    QVERIFY(Bitmap().CreateMask(0, 0).IsEmpty());
}

void tst_BitmapEdit::replaceThroughMask()
{
    // White pixels of the mask, here the diagonal, are the ones that get replaced; black ones
    // protect the image.
    Bitmap aMask = MakeBitmap(2, 2, 1, [](int x, int y) { return x == y ? 0xFFFFFFu : 0u; });
    // A palette with room grows by one entry for the colour.
    const BitmapPalette aFour = Palette({0x000000, 0xFFFFFF, 0x00FF00, 0x0000FF});
    Bitmap aGrow = MakeBitmap(2, 2, 4, [](int, int) { return 0x00FF00u; }, &aFour);
    // A 4 bit palette has room for 16 entries and holds 4, so the colour is appended as index 4
    // and is matched exactly. Entries 0 to 3 are left alone, which is why the unmasked pixels stay
    // green.
    QVERIFY(aGrow.Replace(aMask, GVPColor(0x123456)));
    QCOMPARE(PaletteOf(aGrow).GetEntryCount(), quint16(5));
    QCOMPARE(PixelIndex(aGrow, 0, 0), 4);
    QCOMPARE(PixelColor(aGrow, 1, 1), 0x123456u);
    QCOMPARE(PixelColor(aGrow, 1, 0), 0x00FF00u);

    // Every one of 256 entries in use: the nearest colour stays.
    Bitmap aFull = MakeBitmap(16, 16, 8, [](int x, int y) { return 0u * quint32(x + y); });
    {
        GVBitmapData* pR = aFull.AcquireReadAccess();
        aFull.ReleaseAccess(pR);
        BitmapWriteAccess* pW = aFull.AcquireWriteAccess();
        // Writes the values 0 to 255 once each, so there is no unused entry that could be given to
        // the new colour.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pW->SetPixel(y, x, BitmapGVPColor(quint8(y * 16 + x)));
        aFull.ReleaseAccess(pW);
    }
    Bitmap aBig = MakeBitmap(16, 16, 1, [](int, int) { return 0xFFFFFFu; });
    QVERIFY(aFull.Replace(aBig, GVPColor(0x0000FE)));
    // The palette cannot take 0x0000FE, so the pixels are pointed at the closest colour it has,
    // 0x0000FF, one step away in blue.
    QCOMPARE(PixelIndex(aFull, 5, 5), 196); // (0, 0, 255), the higher of two equal matches
    QCOMPARE(PixelColor(aFull, 5, 5), 0x0000FFu);

    Bitmap aTrue = Uniform(2, 2, 24, 0x101010);
    // Without a palette the colour is written into the pixels as it is, so it must come back
    // exactly.
    QVERIFY(aTrue.Replace(aMask, GVPColor(0xABCDEF)));
    QCOMPARE(PixelColor(aTrue, 0, 0), 0xABCDEFu);
    QCOMPARE(PixelColor(aTrue, 0, 1), 0x101010u);
    QVERIFY(!aTrue.Replace(Bitmap(), GVPColor(0)));
}

void tst_BitmapEdit::solarize()
{
    Bitmap aBmp = MakeBitmap(2, 1, 24, [](int x, int) { return x ? 0xC0C0C0u : 0x404040u; });
    QVERIFY(aBmp.Filter(BMP_FILTER_SOLARIZE));
    // Without a parameter the limit lies between the two greys: 0x40 stays, and 0xC0 is inverted
    // to 255 - 192 = 63, or 0x3F.
    QCOMPARE(PixelColor(aBmp, 0, 0), 0x404040u);
    QCOMPARE(PixelColor(aBmp, 1, 0), 0x3F3F3Fu);
    const BmpFilterParam aParam(BMP_FILTER_SOLARIZE, 0x30);
    // Works on the result of the first call. Both 0x40 and 0x3F now lie above the limit of 0x30,
    // so both are inverted: 255 - 64 = 191 and 255 - 63 = 192, or 0xBF and 0xC0.
    QVERIFY(aBmp.Filter(BMP_FILTER_SOLARIZE, &aParam));
    QCOMPARE(PixelColor(aBmp, 0, 0), 0xBFBFBFu);
    QCOMPARE(PixelColor(aBmp, 1, 0), 0xC0C0C0u);
}

void tst_BitmapEdit::scaleUnchanged_data()
{
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("result");
    QTest::newRow("1 and 1 fast") << 1.0 << 1.0 << 1 << true;
    QTest::newRow("1 and 1 interpolating") << 1.0 << 1.0 << 2 << true;
    // Factors of 1 count as done before the mode is looked at, so even a mode unknown to Scale
    // succeeds. With other factors an unknown mode is refused, as the next row shows.
    QTest::newRow("1 and 1 any mode") << 1.0 << 1.0 << 7 << true;
    QTest::newRow("unknown mode") << 2.0 << 2.0 << 3 << false;
    // The image is 10 pixels wide, so 0.1 asks for a width of 1, which is refused. The
    // interpolating row expects the same outcome.
    QTest::newRow("fast to width 1") << 0.1 << 1.0 << 1 << false;
    QTest::newRow("interpolating to width 1 falls back") << 0.1 << 1.0 << 2 << false;
    QTest::newRow("zero size") << 0.0 << 1.0 << 1 << false;
    QTest::newRow("negative factor") << -1.0 << 1.0 << 1 << false;
}

void tst_BitmapEdit::scaleUnchanged()
{
    QFETCH(double, sx);
    QFETCH(double, sy);
    QFETCH(int, mode);
    QFETCH(bool, result);
    Bitmap aBmp = MakeBitmap(10, 10, 8, Pos);
    const ImpBitmap* pOld = aBmp.ImplGetImpBitmap();
    QCOMPARE(aBmp.Scale(sx, sy, quint32(mode)), result);
    // Success or refusal, the store must be the one from before. This includes the interpolating
    // mode, which otherwise turns an 8 bit image into 24 bits.
    QCOMPARE(aBmp.ImplGetImpBitmap(), pOld);
    QCOMPARE(aBmp.GetBitCount(), quint16(8));
}

void tst_BitmapEdit::scaleFastMapsColumns()
{
    Bitmap aBmp = MakeBitmap(2, 2, 4, [](int x, int y) { return x ? (y ? 0xFFFFFFu : 0xFF0000u) : (y ? 0x00FF00u : 0x0000FFu); });
    Bitmap aRef(aBmp);
    QVERIFY(aBmp.Scale(GVPSize(4, 4), BMP_SCALE_FAST));
    QCOMPARE(aBmp.GetBitCount(), quint16(4));
    // The old column for x is x * (2 - 1) / (4 - 1) rounded down, so 0, 1 and 2 read column 0 and
    // 3 reads column 1. First and last columns always map onto each other; an even split would
    // give 0, 0, 1, 1. Rows follow the same rule.
    const int aMap[4] = {0, 0, 0, 1};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            QCOMPARE(PixelColor(aBmp, x, y), PixelColor(aRef, aMap[x], aMap[y]));
    // Going back, x = 0 and x = 1 read columns 0 and 3 of the enlarged image. Those still hold the
    // two original columns, so nothing is lost.
    QVERIFY(aBmp.SetSizePixel(GVPSize(2, 2)));
    QCOMPARE(Colors(aBmp), Colors(aRef));
}

void tst_BitmapEdit::scaleInterpolates()
{
    Bitmap aBmp = MakeBitmap(2, 2, 8, [](int x, int) { return x ? 0xFFFFFFu : 0u; });
    QVERIFY(aBmp.Scale(GVPSize(3, 2), BMP_SCALE_INTERPOLATE));
    // Blended colours need not be in the palette, so interpolation leaves a 24 bit image.
    QCOMPARE(aBmp.GetBitCount(), quint16(24));
    for (int y = 0; y < 2; ++y) {
        QCOMPARE(PixelColor(aBmp, 0, y), 0x000000u);
        // The middle of three columns lies halfway between the two old ones: 255 / 2 = 127,
        // rounded down to 0x7F. The outer columns fall exactly on old ones and keep their colours.
        QCOMPARE(PixelColor(aBmp, 1, y), 0x7F7F7Fu);
        QCOMPARE(PixelColor(aBmp, 2, y), 0xFFFFFFu);
    }
    // A source one pixel high repeats its row.
    Bitmap aRow = MakeBitmap(3, 1, 24, [](int x, int) { return quint32(x * 100); });
    QVERIFY(aRow.Scale(GVPSize(3, 4), BMP_SCALE_INTERPOLATE));
    // With a single source row there is no second one to blend with, so the last row must equal
    // the first: 2 * 100 = 200 in blue.
    QCOMPARE(PixelColor(aRow, 2, 3), 200u);
}

void tst_BitmapEdit::scaleToSizeKeepsPreferredSizeInProportion()
{
    Bitmap aBmp = Uniform(100, 50, 24, 0x101010);
    aBmp.SetPrefSize(GVPSize(1000, 1000));
    QVERIFY(aBmp.Scale(GVPSize(50, 25), BMP_SCALE_INTERPOLATE));
    QCOMPARE(aBmp.GetSizePixel(), GVPSize(50, 25));
    // The preferred size follows the pixel size on each axis: 100 to 50 and 50 to 25 both halve
    // it, so 1000 becomes 500. An empty bitmap, below, accepts scaling to a size as having nothing
    // to do.
    QCOMPARE(aBmp.GetPrefSize(), GVPSize(500, 500));
    Bitmap aEmpty;
    QVERIFY(aEmpty.Scale(GVPSize(5, 5)));
}

void tst_BitmapEdit::copyWithinOneImage()
{
    Bitmap aBmp = MakeBitmap(6, 3, 24, Pos);
    Bitmap aRef = MakeBitmap(6, 3, 24, Pos);
    // Copying an area onto itself is refused, and so is a target area outside the image. No third
    // argument means that the image is its own source.
    QVERIFY(!aBmp.CopyPixel(GVPRect(0, 0, 2, 2), GVPRect(0, 0, 2, 2)));
    QVERIFY(!aBmp.CopyPixel(GVPRect(10, 10, 12, 12), GVPRect(0, 0, 2, 2)));
    // One pixel to the right over the source: copied right to left.
    QVERIFY(aBmp.CopyPixel(GVPRect(1, 0, 4, 2), GVPRect(0, 0, 3, 2)));
    for (int y = 0; y < 3; ++y) {
        QCOMPARE(PixelColor(aBmp, 0, y), PixelColor(aRef, 0, y));
        // Columns 1 to 4 must hold the old columns 0 to 3. Copied from left to right, column 1
        // would be overwritten before it is read, and column 0 would spread over the whole area.
        for (int x = 1; x <= 4; ++x)
            QCOMPARE(PixelColor(aBmp, x, y), PixelColor(aRef, x - 1, y));
        QCOMPARE(PixelColor(aBmp, 5, y), PixelColor(aRef, 5, y));
    }
    // And back up-left, copied top-down and left to right.
    Bitmap aUp = MakeBitmap(6, 3, 24, Pos);
    // Passing the bitmap itself as the source must act like leaving the source out, including the
    // care for overlapping areas. Rows 0 and 1 take rows 1 and 2, shifted by one column.
    QVERIFY(aUp.CopyPixel(GVPRect(0, 0, 4, 1), GVPRect(1, 1, 5, 2), &aUp));
    QCOMPARE(PixelColor(aUp, 0, 0), PixelColor(aRef, 1, 1));
    QCOMPARE(PixelColor(aUp, 4, 1), PixelColor(aRef, 5, 2));
}

void tst_BitmapEdit::copyWidensTheTarget()
{
    // 8-bit source into 1 bit: the target becomes 8 bits and takes the
    // source colours it lacks from index 16 on.
    const BitmapPalette aSrcPal = Palette({0x000000, 0x112233, 0xFFFFFF, 0x445566});
    Bitmap aSrc(GVPSize(4, 1), 8, &aSrcPal);
    {
        // Writes the indices themselves, so pixel x uses entry x whatever the colours are.
        BitmapWriteAccess* pW = aSrc.AcquireWriteAccess();
        for (int x = 0; x < 4; ++x)
            pW->SetPixel(0, x, BitmapGVPColor(quint8(x)));
        aSrc.ReleaseAccess(pW);
    }
    Bitmap aDst = Uniform(4, 2, 1, 0xFFFFFF);
    QVERIFY(aDst.CopyPixel(GVPRect(0, 1, 3, 1), GVPRect(0, 0, 3, 0), &aSrc));
    QCOMPARE(aDst.GetBitCount(), quint16(8));
    const BitmapPalette aPal = PaletteOf(aDst);
    QCOMPARE(quint32(aPal[0].ToColor()), 0u);
    QCOMPARE(quint32(aPal[1].ToColor()), 0xFFFFFFu);
    // Black and white are found in the target's own two entries, so source pixels 0 and 2 map to 0
    // and 1. The two missing colours go to 16 and 17 in the order of the source palette.
    QCOMPARE(quint32(aPal[16].ToColor()), 0x112233u);
    QCOMPARE(quint32(aPal[17].ToColor()), 0x445566u);
    // Read row by row: the first row was outside the target area and stays white, the second holds
    // the four source colours.
    QCOMPARE(Colors(aDst), (QVector<quint32>{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                             0x000000, 0x112233, 0xFFFFFF, 0x445566}));

    Bitmap aTrue = MakeBitmap(2, 1, 24, [](int x, int) { return x ? 0x123456u : 0x654321u; });
    Bitmap aFour = Uniform(2, 1, 4, 0);
    QVERIFY(aFour.CopyPixel(GVPRect(0, 0, 1, 0), GVPRect(0, 0, 1, 0), &aTrue));
    // A source without a palette has colours that no palette is sure to hold, so the target goes
    // up to 24 bits.
    QCOMPARE(aFour.GetBitCount(), quint16(24));
    QCOMPARE(PixelColor(aFour, 1, 0), 0x123456u);
}

void tst_BitmapEdit::copyFailureKeepsTheTarget()
{
    // The source rectangle lies outside the source: nothing is copied and
    // the target keeps its depth.
    Bitmap aSrc = Uniform(4, 4, 8, 0x0000FF);
    Bitmap aDst = Uniform(4, 4, 1, 0xFFFFFF);
    const ImpBitmap* pOld = aDst.ImplGetImpBitmap();
    // With usable rectangles this pair would widen the target to 8 bits. Depth and store are
    // checked to show that the widening does not happen when there is nothing to copy.
    QVERIFY(!aDst.CopyPixel(GVPRect(0, 0, 1, 1), GVPRect(10, 10, 11, 11), &aSrc));
    QCOMPARE(aDst.GetBitCount(), quint16(1));
    QCOMPARE(aDst.ImplGetImpBitmap(), pOld);
    // The cast to a const reference makes it possible to take the address of a temporary. The
    // temporary lives until the end of the full expression, which covers the call.
    QVERIFY(!aDst.CopyPixel(GVPRect(0, 0, 1, 1), GVPRect(0, 0, 1, 1), &static_cast<const Bitmap&>(Bitmap())));
    QCOMPARE(aDst.GetBitCount(), quint16(1));
}

void tst_BitmapEdit::replaceColours_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<quint32>("tolerance");
    // The second colour is 8 away from the first in each channel, so a tolerance of 8 just
    // includes it. No two channel values differ by more than 255, so 300 matches everything.
    QTest::addColumn<QString>("replaced"); // pixels 0x102030, 0x182838, 0xF0F0F0
    QTest::newRow("exact on 24 bits") << 24 << 0u << "100";
    QTest::newRow("tolerance 8 on 24 bits") << 24 << 8u << "110";
    QTest::newRow("tolerance 300 on a palette") << 8 << 300u << "111";
    QTest::newRow("1 bit is widened first") << 1 << 300u << "111";
}

void tst_BitmapEdit::replaceColours()
{
    QFETCH(int, bits);
    QFETCH(quint32, tolerance);
    QFETCH(QString, replaced);
    const BitmapPalette aPal = Palette({0x102030, 0x182838, 0xF0F0F0});
    Bitmap aBmp = MakeBitmap(3, 1, quint16(bits), [](int x, int) { return x == 0 ? 0x102030u : x == 1 ? 0x182838u : 0xF0F0F0u; },
                             bits == 8 ? &aPal : nullptr);
    // A 1 bit image does not hold 0x102030, so black is searched for in that row.
    QVERIFY(aBmp.Replace(GVPColor(bits == 1 ? 0 : 0x102030), GVPColor(0xABCDEF), tolerance));
    if (bits == 1)
        QCOMPARE(aBmp.GetBitCount(), quint16(4));
    QString aGot;
    for (int x = 0; x < 3; ++x)
        aGot += PixelColor(aBmp, x, 0) == 0xABCDEFu ? '1' : '0';
    QCOMPARE(aGot, replaced);
    QVERIFY(!Bitmap().Replace(GVPColor(0), GVPColor(1), 0));
}

void tst_BitmapEdit::replaceListFirstMatchWins()
{
    Bitmap aBmp = MakeBitmap(2, 1, 24, [](int x, int) { return x ? 0x0000FFu : 0x000000u; });
    const GVPColor aSearch[] = {0x000000, 0x000000, 0x0000FF};
    const GVPColor aReplace[] = {0x111111, 0x222222, 0x000000};
    // Each pixel is looked up once in the search list and takes the colour at the position of the
    // first match. Black occurs twice in the list, and the first pair decides.
    QVERIFY(aBmp.Replace(aSearch, aReplace, 3, nullptr));
    QCOMPARE(PixelColor(aBmp, 0, 0), 0x111111u);
    QCOMPARE(PixelColor(aBmp, 1, 0), 0x000000u); // replaced once, not again by an earlier entry
}

void tst_BitmapEdit::colourTransform()
{
    GVPColor* pSrc = nullptr;
    GVPColor* pDst = nullptr;
    // Starts with a value that neither call is expected to return, so a count left unset would be
    // noticed.
    quint32 nCount = 9;
    GetGVPColorTransformArrays(GVPCOLOR_TRANSFORM_HIGHCONTRAST, pSrc, pDst, nCount);
    QCOMPARE(nCount, 4u);
    QCOMPARE(quint32(pSrc[2]), 0x000080u);
    QCOMPARE(quint32(pDst[1]), 0x000000u);
    // The arrays come back through the pointers and belong to the caller, who frees them with
    // delete[].
    delete[] pSrc;
    delete[] pDst;
    // The pointers still hold the freed addresses at this point. The call has to set them to null
    // and the count to 0 itself, or a caller could free the arrays a second time.
    GetGVPColorTransformArrays(GVPCOLOR_TRANSFORM_NONE, pSrc, pDst, nCount);
    QVERIFY(!pSrc && !pDst && !nCount);

    Bitmap aBmp = MakeBitmap(4, 1, 24, [](int x, int) {
        static const quint32 a[] = {0x000000, 0xFFFFFF, 0x000080, 0x0000FF};
        return a[x];
    });
    // The transformed image is returned and the source is left as it was. Black and white change
    // places, and the two blues become white.
    Bitmap aHigh = aBmp.GetGVPColorTransformedBitmap(BMP_COLORMODE_HIGHCONTRAST);
    QCOMPARE(Colors(aHigh), (QVector<quint32>{0xFFFFFF, 0x000000, 0xFFFFFF, 0xFFFFFF}));
    QCOMPARE(PixelColor(aBmp, 0, 0), 0u); // the original stays
    Bitmap aMono = aBmp.GetGVPColorTransformedBitmap(BMP_COLORMODE_MONOCHROME_WHITE);
    QCOMPARE(aMono.GetBitCount(), quint16(1));
    // With no colour mode to apply, the result is an empty bitmap and not a copy of the source, so
    // a caller has to check for it.
    QVERIFY(aBmp.GetGVPColorTransformedBitmap(BMP_COLORMODE_NONE).IsEmpty());
}

// Supplies main for this test alone; the moc output included below belongs to the class defined in
// this source.
QTEST_MAIN(tst_BitmapEdit)
#include "tst_bitmapedit.moc"
