/*
 * Checks drawing and row copying on a Bitmap through BitmapWriteAccess, with images small enough
 * to write out by hand. A test makes a bitmap, opens an Access guard on it, draws or copies, and
 * then compares either values read through the guard or, once the guard has closed, the bitmap
 * itself by way of Picture, PixelColor or Colors. Picture turns one colour of the bitmap into
 * text, so a failed comparison shows the shape that came out. The round-trip test handles its
 * accesses by hand, because it holds a read and a write access on two bitmaps at once and releases
 * that pair before it opens the next.
 */
#include "kernel/geometry/yplpolypolygon.h"
#include "kernel/painter/bitmap.h"
#include "kernel/painter/gvbitmapdata.h"

#include "rastertesthelpers.h"

#include <QtTest/QtTest>

// Lets a list of colours travel through QVariant, which the "expected" column of the round-trip
// table and its QFETCH depend on.
Q_DECLARE_METATYPE(QVector<quint32>)

namespace {

// '#' where the pixel has the colour, '.' elsewhere, rows joined by '|'.
QString Picture(Bitmap& rBmp, quint32 nColor)
{
    // The text holds width * height marks plus height - 1 separators, so a 5 by 4 bitmap gives 23
    // characters. Callers run this after their Access has closed, when the drawing is finished.
    QString s;
    const GVPSize aSize = rBmp.GetSizePixel();
    for (int y = 0; y < aSize.cy; ++y) {
        if (y)
            s += QLatin1Char('|');
        for (int x = 0; x < aSize.cx; ++x)
            s += PixelColor(rBmp, x, y) == nColor ? QLatin1Char('#') : QLatin1Char('.');
    }
    return s;
}

// Ties a write access to a scope. The destructor gives it back even when a failed QCOMPARE returns
// early from the test. The bitmap is held by reference and must outlive the guard, so declare the
// bitmap first; a copy of the guard would release the same access a second time.
struct Access
{
    explicit Access(Bitmap& rBmp) : mrBmp(rBmp), mpAcc(rBmp.AcquireWriteAccess()) {}
    ~Access() { mrBmp.ReleaseAccess(mpAcc); }
    BitmapWriteAccess* operator->() { return mpAcc; }
    Bitmap& mrBmp;
    BitmapWriteAccess* mpAcc;
};

} // namespace

// Qt Test runs the private slots in order of declaration. A slot ending in _data is not a test
// itself: it fills the table for the slot of the same name, which then runs once per row.
class tst_BitmapWriteAccess : public QObject
{
    Q_OBJECT

private slots:
    void lineAndFillColours_data();
    void lineAndFillColours();
    void drawLine_data();
    void drawLine();
    void fillRectClipsToTheArea();
    void eraseKeepsTheFillColour();
    void drawRect_data();
    void drawRect();
    void polygonsFillAndOutline();
    void foreignRows_data();
    void foreignRows();
    void foreignRowReadsOnlyItsBytes_data();
    void foreignRowReadsOnlyItsBytes();
    void scanlineSwapsRedAndBlue();
    void roundTripsBetweenStoreFormats_data();
    void roundTripsBetweenStoreFormats();
};

void tst_BitmapWriteAccess::lineAndFillColours_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<quint32>("color");
    QTest::addColumn<quint32>("stored");
    QTest::newRow("0xFF000000 leaves no colour") << 24 << 0xFF000000u << 0xFF000000u;
    // The top byte alone decides: with 0xFF the lower bytes are dropped, so 0xFF123456 reads back
    // as plain 0xFF000000. With 0x7F, two rows down, the value counts as a colour and only the top
    // byte is lost.
    QTest::newRow("any value above it too") << 24 << 0xFF123456u << 0xFF000000u;
    QTest::newRow("true colour keeps rgb") << 24 << 0x123456u << 0x123456u;
    QTest::newRow("top byte other than 0xFF is a colour") << 24 << 0x7F123456u << 0x123456u;
    // On palette bitmaps the getter returns a palette index and not rgb, hence 9 and 1 as the
    // stored values here.
    QTest::newRow("default 8-bit palette stores index 9 for blue") << 8 << 0x0000FFu << 9u;
    QTest::newRow("1-bit stores index 1 for white") << 1 << 0xFFFFFFu << 1u;
}

void tst_BitmapWriteAccess::lineAndFillColours()
{
    QFETCH(int, bits);
    QFETCH(quint32, color);
    QFETCH(quint32, stored);
    Bitmap aBmp(GVPSize(4, 4), quint16(bits));
    Access pAcc(aBmp);
    pAcc->SetLineGVPColor(color);
    pAcc->SetFillGVPColor(color);
    // The casts give both sides of QCOMPARE the same type, which its template needs.
    QCOMPARE(quint32(pAcc->GetLineGVPColor()), stored);
    QCOMPARE(quint32(pAcc->GetFillGVPColor()), stored);
    // Called without an argument, the setters go back to "no colour", which reads as 0xFF000000 at
    // any depth in the table.
    pAcc->SetLineGVPColor();
    pAcc->SetFillGVPColor();
    QCOMPARE(quint32(pAcc->GetLineGVPColor()), 0xFF000000u);
    QCOMPARE(quint32(pAcc->GetFillGVPColor()), 0xFF000000u);
}

void tst_BitmapWriteAccess::drawLine_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("picture");
    // One pixel per column: y rises by half a step, giving 0, 0.5, 1, 1.5, 2 for x = 0 to 4. The
    // halves go to the larger y, so the rows are 0, 1, 1, 2, 2. The next row swaps the ends and
    // must resolve the halves to the same pixels.
    QTest::newRow("flat diagonal") << QPoint(0, 0) << QPoint(4, 2) << "#....|.##..|...##|.....";
    QTest::newRow("same pixels backwards") << QPoint(4, 2) << QPoint(0, 0) << "#....|.##..|...##|.....";
    // Steeper than 45 degrees, so there is one pixel per row: x is 1, 1.33, 1.67 and 2, which
    // rounds to 1, 1, 2, 2.
    QTest::newRow("steep") << QPoint(1, 0) << QPoint(2, 3) << ".#...|.#...|..#..|..#..";
    QTest::newRow("vertical upward") << QPoint(3, 3) << QPoint(3, 1) << ".....|...#.|...#.|...#.";
    QTest::newRow("horizontal leftward") << QPoint(3, 1) << QPoint(0, 1) << ".....|####.|.....|.....";
    // Clipping must not bend the line. From (-2,-1) to (7,3) y grows by 4/9 per column, so x = 0
    // to 4 gives -0.11, 0.33, 0.78, 1.22 and 1.67, or rows 0, 0, 1, 1, 2. Starting afresh at the
    // bitmap's edge could shift these steps.
    QTest::newRow("clipped at the edges") << QPoint(-2, -1) << QPoint(7, 3) << "##...|..##.|....#|.....";
    QTest::newRow("wholly outside") << QPoint(-5, -5) << QPoint(-1, -1) << ".....|.....|.....|.....";
}

void tst_BitmapWriteAccess::drawLine()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, picture);
    Bitmap aBmp = Uniform(5, 4, 24, 0xFFFFFF);
    {
        Access pAcc(aBmp);
        pAcc->DrawLine(GVPPoint(from), GVPPoint(to));  // no line colour: nothing
        pAcc->SetLineGVPColor(0xFF0000);
        pAcc->DrawLine(GVPPoint(from), GVPPoint(to));
    }
    // Read only after the inner scope has closed and the write access is released.
    QCOMPARE(Picture(aBmp, 0xFF0000), picture);
}

void tst_BitmapWriteAccess::fillRectClipsToTheArea()
{
    Bitmap aBmp = Uniform(10, 10, 8, 0xFFFFFF);
    {
        Access pAcc(aBmp);
        pAcc->FillRect(GVPRect(-5, -5, 2, 2)); // no fill colour: nothing
        pAcc->SetFillGVPColor(0x00FF00);
        // Both corners belong to the rectangle. Cut to the bitmap, -5..2 leaves columns and rows 0
        // to 2, which makes 3 * 3 = 9 pixels.
        pAcc->FillRect(GVPRect(-5, -5, 2, 2));
        pAcc->FillRect(GVPRect(20, 20, 30, 30));
        pAcc->FillRect(GVPRect(5, 5, GVP_RECT_EMPTY, GVP_RECT_EMPTY));
    }
    // A row takes 10 marks and a separator, so 35 characters cover three whole rows and the first
    // two marks of the fourth. The count of 9 below then proves that the outside and the empty
    // rectangle painted nothing elsewhere.
    QCOMPARE(Picture(aBmp, 0x00FF00).left(35), QString("###.......|###.......|###.......|.."));
    QCOMPARE(Picture(aBmp, 0x00FF00).count('#'), 9);
}

void tst_BitmapWriteAccess::eraseKeepsTheFillColour()
{
    Bitmap aBmp(GVPSize(3, 2), 24);
    Access pAcc(aBmp);
    pAcc->Erase(0x336699);
    // Erase paints with its own argument and must leave the fill colour as it was, first "none"
    // and further down 0x010203.
    QCOMPARE(quint32(pAcc->GetFillGVPColor()), 0xFF000000u);
    // GetPixel takes the row first: (1, 2) is row 1, column 2, the last pixel of this 3 by 2
    // bitmap.
    QCOMPARE(quint32(pAcc->GetPixel(1, 2).ToColor()), 0x336699u);
    pAcc->SetFillGVPColor(0x010203);
    pAcc->Erase(0x445566);
    QCOMPARE(quint32(pAcc->GetFillGVPColor()), 0x010203u);
    QCOMPARE(quint32(pAcc->GetPixel(0, 0).ToColor()), 0x445566u);
}

void tst_BitmapWriteAccess::drawRect_data()
{
    QTest::addColumn<quint32>("line");
    QTest::addColumn<quint32>("fill");
    QTest::addColumn<QString>("lineColored");
    QTest::addColumn<QString>("fillColored");
    // The rectangle (1,1)-(3,3) includes both corners and covers 3 by 3 pixels. With equal colours
    // both pictures look for the same colour, so both show the full block.
    QTest::newRow("equal colours fill only") << 0x0000FFu << 0x0000FFu << ".....|.###.|.###.|.###.|....."
                                             << ".....|.###.|.###.|.###.|.....";
    // The edge takes 8 of the 9 pixels, leaving the fill just the one in the middle.
    QTest::newRow("edges drawn over the fill") << 0x0000FFu << 0x00FF00u << ".....|.###.|.#.#.|.###.|....."
                                               << ".....|.....|..#..|.....|.....";
    // The fill column holds the "no colour" value, which no pixel compares equal to, so its
    // picture is all dots.
    QTest::newRow("outline only") << 0x0000FFu << 0xFF000000u << ".....|.###.|.#.#.|.###.|....."
                                  << ".....|.....|.....|.....|.....";
}

void tst_BitmapWriteAccess::drawRect()
{
    QFETCH(quint32, line);
    QFETCH(quint32, fill);
    QFETCH(QString, lineColored);
    QFETCH(QString, fillColored);
    Bitmap aBmp = Uniform(5, 5, 24, 0xFFFFFF);
    {
        Access pAcc(aBmp);
        pAcc->SetLineGVPColor(line);
        pAcc->SetFillGVPColor(fill);
        pAcc->DrawRect(GVPRect(1, 1, 3, 3));
    }
    QCOMPARE(Picture(aBmp, line), lineColored);
    QCOMPARE(Picture(aBmp, fill), fillColored);
}

void tst_BitmapWriteAccess::polygonsFillAndOutline()
{
    // The first point is repeated at the end, so the outline is closed by the data itself.
    const GVPPoint aPts[] = {GVPPoint(1, 1), GVPPoint(5, 1), GVPPoint(5, 4), GVPPoint(1, 4), GVPPoint(1, 1)};
    const YPLPolygon aPoly(5, aPts);
    Bitmap aBmp = Uniform(7, 6, 24, 0xFFFFFF);
    {
        Access pAcc(aBmp);
        pAcc->SetLineGVPColor(0x000000);
        pAcc->DrawPolygon(aPoly);
        pAcc->DrawPolygon(YPLPolygon()); // no points: nothing
    }
    // No fill colour was set, so the inside stays white although the polygon is closed.
    QCOMPARE(Picture(aBmp, 0x000000), QString(".......|.#####.|.#...#.|.#...#.|.#####.|......."));

    YPLPolyPolygon aPolyPoly;
    aPolyPoly.Insert(YPLPolygon(GVPRect(0, 0, 2, 2)));
    aPolyPoly.Insert(YPLPolygon(GVPRect(4, 3, 6, 5)));
    Bitmap aFilled = Uniform(7, 6, 8, 0xFFFFFF);
    {
        Access pAcc(aFilled);
        pAcc->SetFillGVPColor(0xFF0000);
        pAcc->FillPolyPolygon(aPolyPoly);
    }
    const QString aPic = Picture(aFilled, 0xFF0000);
    // Samples a few pixels instead of the whole picture: the first corner and (5,4) inside the
    // second rectangle are filled, while (3,1) between the two and (0,5) below the first keep the
    // background.
    QVERIFY2(aPic.startsWith("#"), qPrintable(aPic));
    QCOMPARE(PixelColor(aFilled, 5, 4), 0xFF0000u);
    QCOMPARE(PixelColor(aFilled, 3, 1), 0xFFFFFFu);
    QCOMPARE(PixelColor(aFilled, 0, 5), 0xFFFFFFu);
}

// Hand-made rows of two pixels in every scanline format, copied into a
// 24-bit bitmap. Palette formats arrive as their index in the blue byte;
// masked formats are read with an empty mask and so arrive black.
void tst_BitmapWriteAccess::foreignRows_data()
{
    QTest::addColumn<quint32>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint32>("first");
    QTest::addColumn<quint32>("second");
    // 0x40 is 01000000, so reading from the top bit gives 0 then 1. The next row gets the same
    // pair from 0x02, 00000010, read from the bottom bit.
    QTest::newRow("1BIT_MSB_PAL") << 0x00001u << QByteArray::fromHex("40") << 0u << 1u;
    QTest::newRow("1BIT_LSB_PAL") << 0x00002u << QByteArray::fromHex("02") << 0u << 1u;
    QTest::newRow("4BIT_MSN_PAL") << 0x00004u << QByteArray::fromHex("3C") << 3u << 12u;
    QTest::newRow("4BIT_LSN_PAL") << 0x00008u << QByteArray::fromHex("3C") << 12u << 3u;
    QTest::newRow("8BIT_PAL") << 0x00010u << QByteArray::fromHex("07FE") << 7u << 254u;
    QTest::newRow("8BIT_TC_MASK") << 0x00020u << QByteArray::fromHex("FFFF") << 0u << 0u;
    // Bytes 03 02 01 in blue, green, red order make 0x010203; the RGB row below reads the same
    // bytes as 0x030201. The 32-bit rows add a 00 byte before or after the three, which must not
    // reach the colour.
    QTest::newRow("24BIT_TC_BGR") << 0x00080u << QByteArray::fromHex("030201112233") << 0x010203u << 0x332211u;
    QTest::newRow("24BIT_TC_RGB") << 0x00100u << QByteArray::fromHex("030201112233") << 0x030201u << 0x112233u;
    QTest::newRow("24BIT_TC_MASK") << 0x00200u << QByteArray::fromHex("030201112233") << 0u << 0u;
    QTest::newRow("32BIT_TC_ABGR") << 0x00400u << QByteArray::fromHex("0003020100112233") << 0x010203u << 0x332211u;
    QTest::newRow("32BIT_TC_ARGB") << 0x00800u << QByteArray::fromHex("0003020100112233") << 0x030201u << 0x112233u;
    QTest::newRow("32BIT_TC_BGRA") << 0x01000u << QByteArray::fromHex("0302010011223300") << 0x010203u << 0x332211u;
    QTest::newRow("32BIT_TC_RGBA") << 0x02000u << QByteArray::fromHex("0302010011223300") << 0x030201u << 0x112233u;
    QTest::newRow("32BIT_TC_MASK") << 0x04000u << QByteArray::fromHex("0302010011223300") << 0u << 0u;
    QTest::newRow("16BIT_TC_MSB_MASK") << 0x08000u << QByteArray::fromHex("FFFFFFFF") << 0u << 0u;
    QTest::newRow("16BIT_TC_LSB_MASK") << 0x10000u << QByteArray::fromHex("FFFFFFFF") << 0u << 0u;
    QTest::newRow("top bit of the format word ignored") << 0x80000100u << QByteArray::fromHex("030201112233")
                                                         << 0x030201u << 0x112233u;
}

void tst_BitmapWriteAccess::foreignRows()
{
    QFETCH(quint32, format);
    QFETCH(QByteArray, bytes);
    QFETCH(quint32, first);
    QFETCH(quint32, second);
    // The grey start tells a pixel written as black from one never touched, which matters for the
    // masked rows that expect 0.
    Bitmap aBmp = Uniform(2, 1, 32, 0x777777);
    {
        Access pAcc(aBmp);
        // One byte of a 1-bit row could supply eight pixels; the bitmap's width of 2 ends the
        // copy.
        pAcc->CopyScanline(0, reinterpret_cast<const quint8*>(bytes.constData()), format, ulong(bytes.size()));
    }
    QCOMPARE(PixelColor(aBmp, 0, 0), first);
    QCOMPARE(PixelColor(aBmp, 1, 0), second);
}

void tst_BitmapWriteAccess::foreignRowReadsOnlyItsBytes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("copied");
    QTest::newRow("two whole pixels") << 6 << 2;
    // At 3 bytes a pixel, 8 / 3 gives 2 whole pixels and the 2 bytes left over are ignored.
    QTest::newRow("a partial pixel is not read") << 8 << 2;
    QTest::newRow("less than a pixel") << 2 << 0;
    QTest::newRow("nothing") << 0 << 0;
}

void tst_BitmapWriteAccess::foreignRowReadsOnlyItsBytes()
{
    QFETCH(int, size);
    QFETCH(int, copied);
    // Bytes past the given size hold a marker that must never arrive.
    const QByteArray aRow = QByteArray::fromHex("0A0B0C0D0E0F") + QByteArray(12, char(0x55));
    Bitmap aBmp = Uniform(5, 1, 32, 0x777777);
    {
        Access pAcc(aBmp);
        pAcc->CopyScanline(0, reinterpret_cast<const quint8*>(aRow.constData()), 0x00080, ulong(size));
    }
    for (int x = 0; x < 5; ++x)
        QCOMPARE(PixelColor(aBmp, x, 0), x < copied ? (x == 0 ? 0x0C0B0Au : 0x0F0E0Du) : 0x777777u);
}

void tst_BitmapWriteAccess::scanlineSwapsRedAndBlue()
{
    // The store keeps 24 bits as RGB; a BGR row arrives with red and blue swapped.
    Bitmap aBmp(GVPSize(2, 1), 24);
    Access pAcc(aBmp);
    QCOMPARE(pAcc->GetScanlineFormat(), quint32(BMP_FORMAT_24BIT_TC_RGB));
    const quint8 aBGR[] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    pAcc->CopyScanline(0, aBGR, BMP_FORMAT_24BIT_TC_BGR, 6);
    // The pointer is fetched once and read again after the second copy, so it relies on the row
    // staying in place while the access is held.
    const quint8* pRow = pAcc->GetScanline(0);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(pRow), 6), QByteArray::fromHex("332211665544"));
    pAcc->CopyScanline(0, aBGR, BMP_FORMAT_24BIT_TC_RGB, 6); // same format: bytes as they are
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(pRow), 6), QByteArray::fromHex("112233445566"));
}

// A small fixture image copied through another store format and back.
void tst_BitmapWriteAccess::roundTripsBetweenStoreFormats_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("via");
    QTest::addColumn<QVector<quint32>>("expected");
    const QVector<quint32> aColors = {0x000000, 0xFFFFFF, 0x123456, 0xF0E0D0, 0x08FC84, 0x7F8081};
    // 5-6-5 keeps the top bits and repeats them downward.
    const QVector<quint32> a565 = {0x000000, 0xFFFFFF, 0x103452, 0xF7E3D6, 0x08FF84, 0x7B8284};
    // An empty list: the source comes back unchanged.
    QTest::newRow("24 via 32") << 24 << 32 << aColors;
    QTest::newRow("32 via 24") << 32 << 24 << aColors;
    // Red and blue keep 5 bits, green 6. For 0x123456, red 0x12 becomes 2 and expands to 0x10,
    // green 0x34 becomes 13 and stays 0x34, blue 0x56 becomes 10 and expands to 0x52: 0x103452.
    QTest::newRow("24 via 16 keeps 5-6-5") << 24 << 16 << a565;
    QTest::newRow("16 via 32") << 16 << 32 << a565;
    QTest::newRow("8 via 24") << 8 << 24 << QVector<quint32>();
    QTest::newRow("4 via 32") << 4 << 32 << QVector<quint32>();
    QTest::newRow("1 via 24") << 1 << 24 << QVector<quint32>();
}

void tst_BitmapWriteAccess::roundTripsBetweenStoreFormats()
{
    QFETCH(int, from);
    QFETCH(int, via);
    QFETCH(QVector<quint32>, expected);
    const QVector<quint32> aColors = {0x000000, 0xFFFFFF, 0x123456, 0xF0E0D0, 0x08FC84, 0x7F8081};
    // Index y * 3 + x lays the six colours out row by row over the 3 by 2 image.
    Bitmap aSrc = MakeBitmap(3, 2, quint16(from), [&](int x, int y) { return aColors[y * 3 + x]; });
    // A palette source may not hold the six colours exactly, so what it did store becomes the
    // expectation.
    if (expected.isEmpty())
        expected = Colors(aSrc);
    if (from == 16) // the fixture went through 5-6-5 once already
        QCOMPARE(Colors(aSrc), expected);

    // There and back: CopyBuffer across formats, then the pixel path back.
    Bitmap aMid(GVPSize(3, 2), quint16(via));
    // Only with the source's palette can the way back find the colours the source used.
    const BitmapPalette aSrcPal = PaletteOf(aSrc);
    Bitmap aBack(GVPSize(3, 2), quint16(from), &aSrcPal);
    GVBitmapData* pSrc = aSrc.AcquireReadAccess();
    BitmapWriteAccess* pMid = aMid.AcquireWriteAccess();
    // Palette pixels hold an index, so the colour behind it is looked up in the source before it
    // is written to a true-colour bitmap.
    if (from <= 8 && via > 8) {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                pMid->SetPixel(y, x, pSrc->GetPaletteColor(pSrc->GetPixel(y, x).GetIndex()));
    } else {
        pMid->CopyBuffer(*pSrc);
    }
    // Both accesses end here, before aMid is read by Colors and opened again for reading.
    aSrc.ReleaseAccess(pSrc);
    aMid.ReleaseAccess(pMid);
    // Checks the halfway image too, so a loss on the way there is not blamed on the way back.
    if (from > 8)
        QCOMPARE(Colors(aMid), expected);

    GVBitmapData* pMidR = aMid.AcquireReadAccess();
    BitmapWriteAccess* pBack = aBack.AcquireWriteAccess();
    // The reverse of the lookup above: the colour is matched against aBack's own palette to get a
    // pixel it can store.
    if (from <= 8) {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                pBack->SetPixel(y, x, pBack->GetBestMatchingColor(pMidR->GetPixel(y, x).ToColor()));
    } else {
        for (long y = 0; y < 2; ++y)
            pBack->CopyScanline(y, *pMidR);
    }
    aMid.ReleaseAccess(pMidR);
    aBack.ReleaseAccess(pBack);
    QCOMPARE(Colors(aBack), expected);
}

// The moc output is included below because the Q_OBJECT class is defined in this .cpp and must be
// complete by then.
QTEST_MAIN(tst_BitmapWriteAccess)
#include "tst_bitmapwriteaccess.moc"
