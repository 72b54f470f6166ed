/*
 * Checks the 8-bit alpha mask and the bitmap operations that read one. The tests build small
 * masks, uniform or as a ramp, run an operation and read single bytes back through Alpha. In
 * Blend, 0 stands for opaque and 255 for transparent, while Replace puts the new colour where
 * alpha is 255. Operations return false on input they cannot use, and some checks confirm that the
 * target is then left as it was.
 */
#include "kernel/painter/alphamask.h"
#include "kernel/painter/gvbitmapdata.h"

#include "rastertesthelpers.h"

#include <QtTest/QtTest>

namespace {

// Reads through a local Bitmap because PixelIndex needs a non-const reference. Gives the palette
// index, which in an 8-bit grey mask is the alpha value itself; -1 means no read access.
int Alpha(const AlphaMask& rMask, int x, int y)
{
    Bitmap aBmp(rMask.ImplGetBitmap());
    return PixelIndex(aBmp, x, y);
}

// A mask whose pixel (x, y) holds y * w + x.
AlphaMask Ramp(int w, int h)
{
    // The byte cast below wraps: in a 20 by 20 ramp, pixel (16, 12) would be 256 and holds 0.
    AlphaMask aMask(GVPSize(w, h));
    BitmapWriteAccess* pAcc = aMask.AcquireWriteAccess();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pAcc->SetPixel(y, x, BitmapGVPColor(quint8(y * w + x)));
    aMask.ReleaseAccess(pAcc);
    return aMask;
}

} // namespace

class tst_AlphaMask : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void eraseAndInvert();
    void staysGreyAfterAnOperation();
    void rotateFillsCornersWithTheByte();
    void copyPixelWithinOneMask();
    void copyPixelFromAnother();
    void replaceByte();
    void replaceThroughMask();
    void blend_data();
    void blend();
    void blendRefusedKeepsTheBitmap();
    void replaceThroughAlpha();
};

void tst_AlphaMask::construction()
{
    const quint8 cErase = 7;
    AlphaMask aEmpty(GVPSize(0, 4), &cErase);
    QVERIFY(aEmpty.IsEmpty());

    AlphaMask aMask(GVPSize(3, 2), &cErase);
    QCOMPARE(aMask.GetBitCount(), quint16(8));
    QVERIFY(aMask.ImplGetBitmap().HasGreyPalette());
    QCOMPARE(Alpha(aMask, 2, 1), 7);

    // From a colour bitmap: converted to 8-bit greys by luminance.
    AlphaMask aFrom(Uniform(2, 2, 24, 0x808080));
    QCOMPARE(aFrom.GetBitCount(), quint16(8));
    QCOMPARE(Alpha(aFrom, 0, 0), 128);

    // ImplSetBitmap takes a bitmap unconverted.
    AlphaMask aRaw;
    aRaw.ImplSetBitmap(Uniform(2, 2, 24, 0x808080));
    QCOMPARE(aRaw.GetBitCount(), quint16(24));
    // Assigning a Bitmap converts it to 8 bits, unlike ImplSetBitmap above.
    aRaw = Uniform(2, 2, 24, 0xFFFFFF);
    QCOMPARE(aRaw.GetBitCount(), quint16(8));
    QCOMPARE(Alpha(aRaw, 1, 1), 255);
}

void tst_AlphaMask::eraseAndInvert()
{
    AlphaMask aMask(GVPSize(4, 3));
    QVERIFY(aMask.Erase(255));
    QCOMPARE(Alpha(aMask, 3, 2), 255);
    QVERIFY(aMask.Invert());
    QCOMPARE(Alpha(aMask, 3, 2), 0);
    AlphaMask aRamp = Ramp(4, 3);
    QVERIFY(aRamp.Invert());
    // Pixel (1, 2) of the ramp is 2 * 4 + 1 = 9.
    QCOMPARE(Alpha(aRamp, 1, 2), 255 - 9);
    QVERIFY(!AlphaMask().Invert());
    // Not 8 bits: refused, and left as it was.
    AlphaMask aRaw;
    aRaw.ImplSetBitmap(Uniform(2, 2, 24, 0x808080));
    QVERIFY(!aRaw.Invert());
    QVERIFY(!aRaw.Replace(0, 1, 0));
    QCOMPARE(aRaw.GetBitCount(), quint16(24));
}

void tst_AlphaMask::staysGreyAfterAnOperation()
{
    AlphaMask aMask = Ramp(4, 4);
    QVERIFY(aMask.Scale(GVPSize(8, 8), BMP_SCALE_INTERPOLATE));
    QCOMPARE(aMask.GetBitCount(), quint16(8));
    QVERIFY(aMask.ImplGetBitmap().HasGreyPalette());
    QCOMPARE(aMask.GetSizePixel(), GVPSize(8, 8));
    const quint8 aSearch[] = {0};
    const quint8 aReplace[] = {200};
    QVERIFY(aMask.Replace(aSearch, aReplace, 1));
    QCOMPARE(aMask.GetBitCount(), quint16(8));
    QCOMPARE(Alpha(aMask, 0, 0), 200);
    const quint8 cFill = 50;
    // One column added on the right, so the width becomes 9 and column 8 holds the fill byte.
    QVERIFY(aMask.Expand(1, 0, &cFill));
    QCOMPARE(Alpha(aMask, 8, 3), 50);
    QVERIFY(aMask.Crop(GVPRect(8, 0, 8, 0)));
    QCOMPARE(aMask.GetSizePixel(), GVPSize(1, 1));
}

void tst_AlphaMask::rotateFillsCornersWithTheByte()
{
    const quint8 cOpaque = 0;
    AlphaMask aMask(GVPSize(10, 10), &cOpaque);
    // The turned square leaves the corners of the result uncovered; they get 200, while the centre
    // keeps 0.
    QVERIFY(aMask.Rotate(450, 200));
    QCOMPARE(aMask.GetBitCount(), quint16(8));
    QCOMPARE(Alpha(aMask, 0, 0), 200);
    const GVPSize s = aMask.GetSizePixel();
    QCOMPARE(Alpha(aMask, s.cx / 2, s.cy / 2), 0);
    QVERIFY(aMask.Mirror(BMP_MIRROR_HORZ));
}

void tst_AlphaMask::copyPixelWithinOneMask()
{
    AlphaMask aMask = Ramp(20, 20);
    const AlphaMask aOld = Ramp(20, 20);
    // Source and target overlap in 5 to 9. Target (10, 10) needs source (5, 5), which is itself a
    // target; a plain forward copy would already have put the 0 of (0, 0) there instead of 105.
    // aOld keeps the values from before the copy.
    QVERIFY(aMask.CopyPixel(GVPRect(5, 5, 14, 14), GVPRect(0, 0, 9, 9)));
    for (int y = 5; y <= 14; ++y)
        for (int x = 5; x <= 14; ++x)
            QCOMPARE(Alpha(aMask, x, y), Alpha(aOld, x - 5, y - 5));
    QCOMPARE(Alpha(aMask, 4, 4), Alpha(aOld, 4, 4));
    // Refused: a copy onto itself, then a target wholly outside the mask.
    QVERIFY(!aMask.CopyPixel(GVPRect(2, 2, 4, 4), GVPRect(2, 2, 4, 4)));
    QVERIFY(!aMask.CopyPixel(GVPRect(30, 30, 34, 34), GVPRect(2, 2, 4, 4)));
}

void tst_AlphaMask::copyPixelFromAnother()
{
    AlphaMask aMask(GVPSize(4, 4));
    AlphaMask aSrc = Ramp(3, 3);
    // The target reaches past the 4 by 4 mask and is larger than the source, yet pixels go over
    // one to one: (2, 2) gets source (1, 1) = 4 and (3, 3) gets (2, 2) = 8.
    QVERIFY(aMask.CopyPixel(GVPRect(2, 2, 5, 5), GVPRect(1, 1, 2, 2), &aSrc));
    QCOMPARE(Alpha(aMask, 2, 2), 4);
    QCOMPARE(Alpha(aMask, 3, 3), 8);
    QCOMPARE(Alpha(aMask, 1, 1), 0);
    QVERIFY(!aMask.CopyPixel(GVPRect(0, 0, 1, 1), GVPRect(5, 5, 6, 6), &aSrc));
}

void tst_AlphaMask::replaceByte()
{
    AlphaMask aMask = Ramp(4, 1);
    QVERIFY(aMask.Replace(0, 128, 77));
    // Only the exact byte 0 changes; the 77 does not widen the match to the neighbouring 1.
    QCOMPARE(Alpha(aMask, 0, 0), 128);
    QCOMPARE(Alpha(aMask, 1, 0), 1);
    QVERIFY(!AlphaMask().Replace(0, 1, 0));
}

void tst_AlphaMask::replaceThroughMask()
{
    AlphaMask aMask(GVPSize(3, 1));
    // White at x = 1 selects that pixel. The bitmap is one pixel narrower than the mask, whose
    // last pixel stays 0.
    Bitmap aBW = MakeBitmap(2, 1, 1, [](int x, int) { return x ? 0xFFFFFFu : 0u; });
    QVERIFY(aMask.Replace(aBW, 99));
    QCOMPARE(Alpha(aMask, 0, 0), 0);
    QCOMPARE(Alpha(aMask, 1, 0), 99);
    QCOMPARE(Alpha(aMask, 2, 0), 0);
}

void tst_AlphaMask::blend_data()
{
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("bits");
    QTest::addColumn<quint32>("pixel");
    QTest::addColumn<quint32>("result");
    // ((P - C) * (255 - a) + 256 C + P) >> 8 per channel, background C = 0x204060.
    QTest::newRow("opaque keeps the pixel") << 0 << 24 << 0xC08040u << 0xC08040u;
    // With a = 255 only 256 C + P remains, and P, at most 255, is lost in the shift.
    QTest::newRow("transparent gives the background") << 255 << 24 << 0xC08040u << 0x204060u;
    // Red: (0xC0 - 0x20) * 127 + 256 * 0x20 + 0xC0 = 28704, and 28704 >> 8 = 112 = 0x70.
    QTest::newRow("half") << 128 << 24 << 0xC08040u << 0x706050u;
    QTest::newRow("a palette bitmap becomes 24 bits") << 255 << 8 << 0xFF0000u << 0x204060u;
}

void tst_AlphaMask::blend()
{
    QFETCH(int, alpha);
    QFETCH(int, bits);
    QFETCH(quint32, pixel);
    QFETCH(quint32, result);
    const quint8 c = quint8(alpha);
    AlphaMask aMask(GVPSize(2, 2), &c);
    Bitmap aBmp = Uniform(2, 2, quint16(bits), pixel);
    QVERIFY(aBmp.Blend(aMask, GVPColor(0x204060)));
    QCOMPARE(aBmp.GetBitCount(), quint16(bits > 8 ? bits : 24));
    QCOMPARE(PixelColor(aBmp, 1, 1), result);
}

void tst_AlphaMask::blendRefusedKeepsTheBitmap()
{
    // No alpha pixels to read: the palette bitmap is not converted either.
    Bitmap aBmp = Uniform(2, 2, 8, 0xFF0000);
    // The same image pointer afterwards shows that no converted copy was put in.
    const ImpBitmap* pOld = aBmp.ImplGetImpBitmap();
    QVERIFY(!aBmp.Blend(AlphaMask(), GVPColor(0)));
    QCOMPARE(aBmp.GetBitCount(), quint16(8));
    QCOMPARE(aBmp.ImplGetImpBitmap(), pOld);
}

void tst_AlphaMask::replaceThroughAlpha()
{
    Bitmap aBmp = MakeBitmap(3, 1, 8, [](int x, int) { return x == 0 ? 0xFF0000u : 0x00FF00u; });
    aBmp.SetPrefSize(GVPSize(9, 3));
    AlphaMask aMask(GVPSize(2, 1));
    {
        BitmapWriteAccess* pAcc = aMask.AcquireWriteAccess();
        pAcc->SetPixel(0, 1, BitmapGVPColor(quint8(255)));
        aMask.ReleaseAccess(pAcc);
    }
    QVERIFY(aBmp.Replace(aMask, GVPColor(0x0000FF)));
    QCOMPARE(aBmp.GetBitCount(), quint16(24));
    QCOMPARE(aBmp.GetPrefSize(), GVPSize(9, 3));
    QCOMPARE(PixelColor(aBmp, 0, 0), 0xFF0000u); // alpha 0 keeps the pixel
    QCOMPARE(PixelColor(aBmp, 1, 0), 0x0000FFu); // alpha 255 gives the colour
    QCOMPARE(PixelColor(aBmp, 2, 0), 0x00FF00u); // beyond the mask: kept
    QVERIFY(!aBmp.Replace(AlphaMask(), GVPColor(0)));
}

QTEST_MAIN(tst_AlphaMask)
#include "tst_alphamask.moc"
