/*
 * Checks YPLCorePainter and related free drawing functions, mostly by drawing into a QImage and
 * reading the pixels back. The earlier tests hold single calls to fixed pixels, point types and
 * return values, while the last three draw a figure through the core painter and through a bare
 * QPainter and require equal images. A CDC on the image is handed to the core with SetDC before
 * drawing, and its scope closes before the image is compared or painted by someone else. The last
 * two also read running counters before and after, to learn how many figures were laid down from
 * kept pixels.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/painter/yplcorepainter.h"

#include "paintertesthelpers.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QPainterPath>
#include <QtTest/QtTest>

#include <cmath>
#include <vector>

class tst_YPLCorePainter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data: the data slot fills the rows,
    // then the test slot runs once per row. Renaming one without the other breaks the pair, and
    // QFETCH then finds no data.
    void lineEndPoint_data();
    void lineEndPoint();
    void rectangles();
    void penAndBrushColours_data();
    void penAndBrushColours();
    void pixelColourOnlyInXorMode();
    void bezierPolyLine_data();
    void bezierPolyLine();
    void preparePolyDraw();
    void polyDrawClosesOpenFigure();
    void polygonBezierAlsoNeedsFlattening();
    void invertFramesDotted();
    void noContextDrawsNothing();
    void clipOperationsNeverClip();
    void rectOutlineAsQtStrokesIt_data();
    void rectOutlineAsQtStrokesIt();
    void keptOutlinesAsQtDrawsThem_data();
    void keptOutlinesAsQtDrawsThem();
    void keptFiguresAsQtDrawsThem_data();
    void keptFiguresAsQtDrawsThem();
};

void tst_YPLCorePainter::lineEndPoint_data()
{
    QTest::addColumn<QLine>("line");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("pixels");
    // Counting both ends, 2 to 12 is 11 pixels. The 12 marks expected here mean that DrawLine
    // carries a horizontal line one pixel past its end, to column 13.
    QTest::newRow("right reaches one further") << QLine(2, 2, 12, 2) << 2 << "..############.....";
    // The extra pixel lies in the direction of drawing, so 12 to 2 runs on to column 1 and the
    // marks fill columns 1 to 12.
    QTest::newRow("left reaches one further") << QLine(12, 2, 2, 2) << 2 << ".############......";
    // A line with equal ends grows downwards: (5,5) is carried on to (5,6), which is why row 6 is
    // read here and not row 5.
    QTest::newRow("single point becomes two rows") << QLine(5, 5, 5, 5) << 6 << ".....#.............";
    // A slanted line ends at the point given, (5,5), so row 6 stays empty.
    QTest::newRow("diagonal unchanged") << QLine(0, 0, 5, 5) << 6 << "...................";
}

void tst_YPLCorePainter::lineEndPoint()
{
    QFETCH(QLine, line);
    QFETCH(int, row);
    QFETCH(QString, pixels);
    QImage aImage = Canvas(19, 10);
    YPLCorePainter aCore;
    {
        // The braces end this painter before Row reads the image, and a QImage takes only one
        // active painter at a time.
        CDC aDC(&aImage);
        aCore.SetDC(&aDC);
        aCore.SetPen(QPen(Qt::black, 1));
        aCore.DrawLine(line.x1(), line.y1(), line.x2(), line.y2());
    }
    QCOMPARE(Row(aImage, row, 0), pixels);

    // Vertical: (3,7) to (3,2) is drawn up to row 1.
    QImage aVert = Canvas(6, 10);
    {
        // No SetPen follows this new context. A fresh QPainter also starts with a black pen 1
        // wide, so the checks below do not tell whether the core brought its own pen along.
        CDC aDC(&aVert);
        aCore.SetDC(&aDC);
        aCore.DrawLine(3, 7, 3, 2);
    }
    // Going up, the extra pixel lies above the end: y 2 runs on to 1, row 0 stays white, and the
    // start at 7 is drawn.
    QCOMPARE(Rgb(aVert, 3, 1), 0u);
    QCOMPARE(Rgb(aVert, 3, 0), 0xFFFFFFu);
    QCOMPARE(Rgb(aVert, 3, 7), 0u);
}

void tst_YPLCorePainter::rectangles()
{
    QImage aImage = Canvas(30, 30);
    YPLCorePainter aCore;
    {
        CDC aDC(&aImage);
        aCore.SetDC(&aDC);
        // Called without a colour, this switches the outline off. Qt's stroke of a rectangle
        // reaches past its right and bottom edge, so with a pen more than the one pixel counted
        // below would be coloured.
        aCore.SetLineColor();
        aCore.SetFillColor(0xFF0000);
        aCore.DrawRect(10, 20, 1, 1);
    }
    QCOMPARE(CountColor(aImage, 0xFF0000), 1);
    // The colour number has red in its high byte, both where it is set and where it is read back;
    // swapping red and blue on the way would give 0x0000FF here.
    QCOMPARE(Rgb(aImage, 10, 20), 0xFF0000u);
}

void tst_YPLCorePainter::penAndBrushColours_data()
{
    QTest::addColumn<int>("rop");
    QTest::addColumn<quint32>("colour");
    QTest::newRow("raster colour 0") << 0 << 0u;
    // Codes 1 and 2 share one colour, so a test with only one of them would miss the other going
    // astray.
    QTest::newRow("raster colour 2") << 2 << 0x470000u;
    QTest::newRow("raster colour 1") << 1 << 0x470000u;
}

void tst_YPLCorePainter::penAndBrushColours()
{
    QFETCH(int, rop);
    QFETCH(quint32, colour);
    YPLCorePainter aCore;
    // No context has been set, so the pen and brush read back below are those the core holds
    // itself. The code also fixes the pen's width at 3 along with its colour.
    aCore.SetROPLineColor(quint16(rop));
    QCOMPARE(aCore.GetPen().style(), Qt::SolidLine);
    QCOMPARE(aCore.GetPen().width(), 3);
    // The mask drops the alpha byte that rgb() puts on top: an opaque 0xFF470000 is compared as
    // 0x470000.
    QCOMPARE(aCore.GetPen().color().rgb() & 0xFFFFFF, colour);
    aCore.SetROPFillColor(quint16(rop));
    QCOMPARE(aCore.GetBrush().style(), Qt::SolidPattern);
    QCOMPARE(aCore.GetBrush().color().rgb() & 0xFFFFFF, colour);
    aCore.SetLineColor();
    QCOMPARE(aCore.GetPen().style(), Qt::NoPen);
    aCore.SetFillColor();
    QCOMPARE(aCore.GetBrush().style(), Qt::NoBrush);
}

void tst_YPLCorePainter::pixelColourOnlyInXorMode()
{
    QImage aImage = Canvas(10, 10);
    YPLCorePainter aCore;
    {
        CDC aDC(&aImage);
        aCore.SetDC(&aDC);
        aCore.SetPen(QPen(QColor(0, 0, 255), 1));
        // Outside XOR mode the colour passed in is ignored and the pen decides, hence blue at
        // (2,2) further down and not red.
        aCore.DrawPixel(2, 2, QColor(255, 0, 0));
        aCore.SetXORMode(1);
        // In XOR mode the passed colour is used, but written as it is. Combined with the white
        // canvas by a real XOR, red would come out as 0x00FFFF, and the check wants 0xFF0000.
        aCore.DrawPixel(5, 5, QColor(255, 0, 0));
        aCore.SetLineColor(0x00FF00);
        // Without a colour argument the line colour set just before is used, even though XOR mode
        // is still on.
        aCore.DrawPixel(7, 7);
    }
    QCOMPARE(Rgb(aImage, 2, 2), 0x0000FFu);
    QCOMPARE(Rgb(aImage, 5, 5), 0xFF0000u);
    QCOMPARE(Rgb(aImage, 7, 7), 0x00FF00u);
}

void tst_YPLCorePainter::bezierPolyLine_data()
{
    QTest::addColumn<QByteArray>("flags");
    // The length is given because the flags begin with a zero byte, at which a plain string
    // constructor would stop. Flag 2 marks a control point and 0 a point on the line, so 0 2 2 0
    // is a start, two controls and an end.
    QTest::newRow("one cubic segment") << QByteArray("\0\2\2\0", 4);
    // A control point with no second control and end after it makes no curve. Of the three points
    // only the first two are joined, by a straight line from (2,20) to (10,0).
    QTest::newRow("short control run is skipped") << QByteArray("\0\0\2", 3);
}

void tst_YPLCorePainter::bezierPolyLine()
{
    QFETCH(QByteArray, flags);
    const GVPPoint aPts[4] = {{2, 20}, {10, 0}, {20, 0}, {28, 20}};
    QImage aGot = Canvas(32, 24);
    {
        CDC aDC(&aGot);
        aDC.setPen(QPen(Qt::black, 1));
        // The count comes from the flags and not from aPts, so the three-flag row offers just the
        // first three of the four points.
        ImplRenderPath(&aDC, quint64(flags.size()), aPts,
                       reinterpret_cast<const quint8*>(flags.constData()));
    }
    QImage aWant = Canvas(32, 24);
    {
        // The expected picture is drawn by Qt itself with the same pen, so the comparison does not
        // depend on how a Qt version rasterises curves.
        QPainter aDC(&aWant);
        aDC.setPen(QPen(Qt::black, 1));
        QPainterPath aPath;
        aPath.moveTo(2, 20);
        if (flags.size() == 4)
            aPath.cubicTo(10, 0, 20, 0, 28, 20);
        else
            aPath.lineTo(10, 0);
        aDC.drawPath(aPath);
    }
    QCOMPARE(aGot, aWant);
    // Two empty images would be equal as well; this rules out a pass in which nothing was drawn.
    QVERIFY(!IsBlank(aGot));
}

void tst_YPLCorePainter::preparePolyDraw()
{
    const GVPPoint aPts[5] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    // The point after two controls ends the curve and takes the curve type too. Flags 0 2 2 0 0
    // therefore become 6 4 4 4 for the start and the curve, and one line type for the last point.
    const quint8 aFlags[5] = {0, 2, 2, 0, 0};
    const GVPPoint* pPts = aPts;
    const quint8* pFlags = aFlags;
    const quint64 n = 5;
    tagPOINT aOut[5];
    quint8 aTypes[5];
    // With true as the first argument the last point also carries the closing bit 1, so its line
    // type 2 becomes 3. The second call passes false and leaves it at 2.
    ImplPreparePolyDraw(true, 1, &n, &pPts, &pFlags, aOut, aTypes);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(aTypes), 5), QByteArray("\6\4\4\4\3", 5));
    // The points are copied through in their order, with only the types worked out anew.
    QCOMPARE(aOut[4].x, 4);
    ImplPreparePolyDraw(false, 1, &n, &pPts, &pFlags, aOut, aTypes);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(aTypes), 5), QByteArray("\6\4\4\4\2", 5));
    const quint64 one = 1;
    // With one point, the start is also the last, so both meet in one byte: 6 plus the closing bit
    // gives 7. The null flags stand for a figure without control points.
    ImplPreparePolyDraw(true, 1, &one, &pPts, nullptr, aOut, aTypes);
    QCOMPARE(int(aTypes[0]), 7);
}

void tst_YPLCorePainter::polyDrawClosesOpenFigure()
{
    const tagPOINT aPts[3] = {{2, 2}, {20, 2}, {2, 20}};
    // The last type is 2 and not 3, so nothing in the data closes the triangle; the fill has to do
    // it.
    const quint8 aTypes[3] = {6, 2, 2};
    QImage aImage = Canvas(24, 24);
    {
        CDC aDC(&aImage);
        aDC.setPen(Qt::NoPen);
        aDC.setBrush(Qt::black);
        XGVPPolyDrawG(&aDC, aPts, aTypes, 3);
    }
    // The missing side runs from (2,20) to (20,2), where x + y is 22. (6,6) adds up to 12 and lies
    // inside, (18,18) adds up to 36 and lies outside.
    QCOMPARE(Rgb(aImage, 6, 6), 0u);
    QCOMPARE(Rgb(aImage, 18, 18), 0xFFFFFFu);
}

void tst_YPLCorePainter::polygonBezierAlsoNeedsFlattening()
{
    const GVPPoint aPts[4] = {{2, 20}, {10, 0}, {20, 0}, {28, 20}};
    const quint8 aFlags[4] = {0, 2, 2, 0};
    QImage aImage = Canvas(32, 24);
    YPLCorePainter aCore;
    {
        CDC aDC(&aImage);
        aCore.SetDC(&aDC);
        aDC.setPen(Qt::NoPen);
        aDC.setBrush(Qt::black);
        // The false result does not mean that nothing was drawn: the pixel checks below need the
        // filled curve. Callers must not read it as a sign that the canvas is unchanged.
        QVERIFY(!aCore.DrawPolygonBezier(4, aPts, aFlags));
    }
    // Halfway along, the curve is at x = (2 + 30 + 60 + 28) / 8 = 15 and y = (20 + 0 + 0 + 20) / 8
    // = 5, and the closing chord runs along y = 20. In column 15 the fill thus spans about rows 5
    // to 20, with 12 inside and 22 below it.
    QCOMPARE(Rgb(aImage, 15, 12), 0u); // inside the closed curve
    QCOMPARE(Rgb(aImage, 15, 22), 0xFFFFFFu);

    // More than 32 points take the heap route.
    QVector<GVPPoint> aMany;
    // The points zigzag between columns 2 and 30 while y grows by one every second point, from 2
    // up to 2 + 39 / 2 = 21, so all 40 lie on the canvas of 24 rows.
    for (int i = 0; i < 40; ++i)
        aMany << GVPPoint(i % 2 ? 30 : 2, 2 + i / 2);
    QImage aBig = Canvas(32, 24);
    {
        CDC aDC(&aBig);
        aCore.SetDC(&aDC);
        aDC.setPen(QPen(Qt::black, 1));
        aCore.DrawPolygonBezier(quint64(aMany.size()), aMany.constData(), nullptr);
    }
    QVERIFY(!IsBlank(aBig));
}

void tst_YPLCorePainter::invertFramesDotted()
{
    QImage aImage = Canvas(30, 30);
    YPLCorePainter aCore;
    {
        CDC aDC(&aImage);
        aCore.SetDC(&aDC);
        aCore.SetFillColor(0xFF0000);
        aCore.Invert(5, 5, 20, 20, 0xFFFF);
    }
    QCOMPARE(Rgb(aImage, 15, 15), 0xFFFFFFu); // no brush, nothing inverted
    const int nFrame = CountColor(aImage, 0);
    QVERIFY(nFrame > 20 && nFrame < 80); // dotted: about half of the 76 frame pixels
    QCOMPARE(aCore.GetPixel(5, 5), 0u);
}

void tst_YPLCorePainter::noContextDrawsNothing()
{
    YPLCorePainter aCore;
    const GVPPoint aPts[3] = {{0, 0}, {5, 0}, {0, 5}};
    aCore.DrawLine(0, 0, 5, 5);
    aCore.DrawRect(0, 0, 5, 5);
    aCore.DrawPolygon(3, aPts);
    aCore.DrawPixel(1, 1);
    // The results without a context differ from call to call: both polyline and path report true,
    // while the bezier polygon and the EPS call report false. Callers can see these values, so
    // they are held here.
    QVERIFY(aCore.DrawPolyLineBezier(3, aPts, nullptr));
    QVERIFY(!aCore.DrawPolygonBezier(3, aPts, nullptr));
    QVERIFY(aCore.DrawPolyPolygonBezier(QPainterPath()));
    QVERIFY(!aCore.DrawEPS(0, 0, 1, 1, nullptr, 0));
    QCOMPARE(aCore.GetBitCount(), quint16(8));
    // Pen changes must be kept by the core even when there is no context to pass them to.
    aCore.SetPen(QPen(Qt::red));
    QCOMPARE(aCore.GetPen().color(), QColor(Qt::red));
    QVERIFY(!ImplIsSysColorEntry(0));
    // Starting from -1 makes the check below prove that GetResolution writes both values, even
    // with no context to ask.
    qint64 x = -1, y = -1;
    aCore.GetResolution(x, y);
    QVERIFY(x >= 0 && y >= 0);
}

void tst_YPLCorePainter::clipOperationsNeverClip()
{
    QImage aImage = Canvas(20, 20);
    YPLCorePainter aCore;
    {
        CDC aDC(&aImage);
        aCore.SetDC(&aDC);
        aCore.BeginSetClipRegion(1);
        // The clip region asked for is a single pixel in the corner, far from the rectangle drawn
        // below. Were it honoured, not one of the rectangle's 5 * 5 = 25 pixels would appear.
        QVERIFY(aCore.UnionClipRegion(0, 0, 1, 1));
        aCore.EndSetClipRegion();
        aCore.SetLineColor();
        aCore.SetFillColor(0);
        aCore.DrawRect(10, 10, 5, 5);
        aCore.ResetClipRegion();
    }
    QCOMPARE(CountColor(aImage, 0), 25);
}

namespace {

// How the painter is set up before the outline is drawn.
enum OutlineSetUp { PlainSetUp, Translated, HalfTranslated, Clipped, Scaled, Antialiased, HalfOpaque };

// Called with the same value for the core's context and for the bare QPainter, so that the two
// images can differ only through the drawing itself. A value without a case, such as PlainSetUp,
// leaves the painter as it is.
void SetUpPainter(QPainter& rPainter, int eSetUp)
{
    switch (eSetUp) {
    case Translated: rPainter.translate(7, -5); break;
    case HalfTranslated: rPainter.translate(0.5, 0); break;
    // The clip covers columns 6 to 22 and rows 9 to 19. An outline from (8,10) that is 13 high
    // reaches row 23 and is cut, while a 1 by 1 outline there with a pen 2 wide stays inside.
    case Clipped: rPainter.setClipRect(QRect(6, 9, 17, 11)); break;
    case Scaled: rPainter.scale(2, 1); break;
    case Antialiased: rPainter.setRenderHint(QPainter::Antialiasing, true); break;
    case HalfOpaque: rPainter.setOpacity(0.5); break;
    default: break;
    }
}

} // namespace

void tst_YPLCorePainter::rectOutlineAsQtStrokesIt_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QPen>("pen");
    QTest::addColumn<int>("setUp");
    QTest::addColumn<bool>("windowsForm");
    // Width 3 also acts as a switch: the test tries such a pen at widths 2 to 9, but a pen of
    // another width only at its own. Square caps and bevel joins are QPen's defaults, from which
    // aMitred and aFlat each change one.
    const QPen aPlain(QBrush(QColor(0x80, 0, 0)), 3, Qt::SolidLine);
    QPen aWide(aPlain);
    aWide.setWidth(2);
    QPen aDashed(aPlain);
    aDashed.setStyle(Qt::DashLine);
    QPen aMitred(aPlain);
    aMitred.setJoinStyle(Qt::MiterJoin);
    QPen aFlat(aPlain);
    aFlat.setCapStyle(Qt::FlatCap);
    QPen aTranslucent(aPlain);
    aTranslucent.setColor(QColor(0, 0x80, 0, 0x80));
    QPen aFractional(aPlain);
    aFractional.setWidthF(2.5);
    QPen aCosmetic(aPlain);
    aCosmetic.setCosmetic(true);
    QPen aGradient(aPlain);
    aGradient.setBrush(QLinearGradient(0, 0, 30, 30));
    const int nRgb32 = QImage::Format_RGB32;
    QTest::newRow("plain") << nRgb32 << aPlain << int(PlainSetUp) << false;
    QTest::newRow("windows form, the painter's pen") << nRgb32 << aWide << int(PlainSetUp) << true;
    QTest::newRow("premultiplied image") << int(QImage::Format_ARGB32_Premultiplied) << aPlain << int(PlainSetUp)
                                         << false;
    QTest::newRow("16-bit image") << int(QImage::Format_RGB16) << aWide << int(PlainSetUp) << false;
    QTest::newRow("straight alpha image") << int(QImage::Format_ARGB32) << aWide << int(PlainSetUp) << false;
    QTest::newRow("grey image") << int(QImage::Format_Grayscale8) << aWide << int(PlainSetUp) << false;
    QTest::newRow("one-bit image") << int(QImage::Format_Mono) << aWide << int(PlainSetUp) << false;
    QTest::newRow("whole translation") << nRgb32 << aPlain << int(Translated) << false;
    QTest::newRow("clipped") << nRgb32 << aWide << int(Clipped) << false;
    // Where the rectangles would not give Qt's pixels the stroke stays Qt's.
    QTest::newRow("half-pixel translation") << nRgb32 << aPlain << int(HalfTranslated) << false;
    QTest::newRow("scaled") << nRgb32 << aPlain << int(Scaled) << false;
    QTest::newRow("antialiased") << nRgb32 << aPlain << int(Antialiased) << false;
    QTest::newRow("painter opacity") << nRgb32 << aPlain << int(HalfOpaque) << false;
    QTest::newRow("dashed") << nRgb32 << aDashed << int(PlainSetUp) << false;
    QTest::newRow("mitred corners") << nRgb32 << aMitred << int(PlainSetUp) << false;
    QTest::newRow("flat caps") << nRgb32 << aFlat << int(PlainSetUp) << false;
    QTest::newRow("translucent pen") << nRgb32 << aTranslucent << int(PlainSetUp) << false;
    QTest::newRow("fractional width") << nRgb32 << aFractional << int(PlainSetUp) << false;
    QTest::newRow("cosmetic") << nRgb32 << aCosmetic << int(PlainSetUp) << false;
    QTest::newRow("gradient pen") << nRgb32 << aGradient << int(PlainSetUp) << false;
}

// A closed rectangle polyline leaves the pixels Qt's own stroke of it leaves,
// at every pen width, size and place (part off the image included), and in
// the four turning orders; the painter keeps its pen and brush.
void tst_YPLCorePainter::rectOutlineAsQtStrokesIt()
{
    QFETCH(int, format);
    QFETCH(QPen, pen);
    QFETCH(int, setUp);
    QFETCH(bool, windowsForm);
    // The brush is set on the core only. A polyline must not use it, so blue pixels from a wrongly
    // filled outline would differ from Qt's image.
    const QBrush aBrush(QColor(0, 0, 0xC0));
    // This is a setting of the class and not of one painter, so it outlives aCore and has to be
    // set for the row at hand before anything is drawn.
    YPLCorePainter::SetWindowsForm(windowsForm);
    YPLCorePainter aCore;
    QImage aOurs(36, 36, QImage::Format(format));
    QImage aQts(aOurs.size(), aOurs.format());
    int nDiffer = 0;
    QString aFirst;
    // A swept pen goes through eight widths. At 13 * 13 sizes and 4 placings, that is 676 outlines
    // for a width and 5408 for the row.
    for (int nWidth = 2; nWidth <= 9; ++nWidth) {
        if (nWidth != 2 && (pen.widthF() != 3 || windowsForm))
            break; // rows with their own width run it alone
        QPen aPen(pen);
        if (pen.widthF() == 3 && !windowsForm)
            aPen.setWidth(nWidth);
        for (int nW = 1; nW <= 13; ++nW) {
            for (int nH = 1; nH <= 13; ++nH) {
                for (int nCorner = 0; nCorner < 4; ++nCorner) {
                    // The corners start at (8,10), (9,9), (10,30) and (-4,7). On the 36 by 36
                    // image the third runs off the bottom once it is more than about 5 high, and
                    // the fourth begins left of the image.
                    const int l = nCorner == 3 ? -4 : 8 + nCorner, t = nCorner == 2 ? 30 : 10 - nCorner;
                    const QPoint aRect[4] = {{l, t}, {l + nW, t}, {l + nW, t + nH}, {l, t + nH}};
                    GVPPoint aPts[5];
                    QPolygon aPoly;
                    // Five points close the four corners, the last repeating the first. The
                    // corners are taken as 0 1 2 3 0 for nCorner 0 and 3, as 0 3 2 1 0 for 1, and
                    // as 2 3 0 1 2 for 2.
                    for (int i = 0; i < 5; ++i) {
                        // Every corner order but the first turns the other way round or starts elsewhere.
                        const int k = nCorner == 1 ? (4 - i) % 4 : nCorner == 2 ? (i + 2) % 4 : i % 4;
                        aPts[i] = GVPPoint(aRect[k]);
                        aPoly << aRect[k];
                    }
                    aOurs.fill(Qt::white);
                    aQts.fill(Qt::white);
                    {
                        CDC aDC(&aOurs);
                        SetUpPainter(aDC, setUp);
                        aCore.SetDC(&aDC);
                        aCore.SetPen(aPen);
                        aCore.SetBrush(aBrush);
                        aCore.DrawPolyLine(5, aPts);
                        // Compared while the context is still alive, because a drawing shortcut
                        // that changes the painter's pen or brush has to put them back before it
                        // returns.
                        QCOMPARE(aDC.pen(), aPen);
                        QCOMPARE(aDC.brush(), aBrush);
                        // Lets go of the context before it is destroyed at the closing brace,
                        // since aCore lives on through the loops.
                        aCore.SetDC(nullptr);
                    }
                    {
                        QPainter aPainter(&aQts);
                        SetUpPainter(aPainter, setUp);
                        aPainter.setPen(aPen);
                        aPainter.drawPolyline(aPoly);
                    }
                    // The right side runs only when the images differ, so nDiffer counts those
                    // alone, and the old value 0 lets just the first one write its description.
                    if (aOurs != aQts && !nDiffer++)
                        aFirst = QStringLiteral("width %1, %2 x %3, order %4").arg(nWidth).arg(nW).arg(nH).arg(nCorner);
                }
            }
        }
    }
    // Set back ahead of the check below, because a failing QVERIFY2 returns from the function at
    // once and later tests would inherit the setting.
    YPLCorePainter::SetWindowsForm(false);
    QVERIFY2(!nDiffer, qPrintable(QStringLiteral("%1 outlines differ, the first at %2").arg(nDiffer).arg(aFirst)));
}

void tst_YPLCorePainter::keptOutlinesAsQtDrawsThem_data()
{
    QTest::addColumn<QPen>("pen");
    QTest::addColumn<QPoint>("shift");
    QTest::addColumn<bool>("clipped");
    const QPen aPlain(QBrush(QColor(0x20, 0x40, 0x60)), 2);
    QPen aThin(aPlain);
    aThin.setWidth(1);
    QPen aMitred(aPlain);
    aMitred.setWidth(3);
    aMitred.setJoinStyle(Qt::MiterJoin);
    QPen aRound(aPlain);
    aRound.setWidth(4);
    aRound.setCapStyle(Qt::RoundCap);
    aRound.setJoinStyle(Qt::RoundJoin);
    QPen aFlat(aPlain);
    aFlat.setWidthF(5.5);
    aFlat.setCapStyle(Qt::FlatCap);
    QPen aCosmetic(aPlain);
    aCosmetic.setWidth(0);
    QTest::newRow("plain pen") << aPlain << QPoint() << false;
    QTest::newRow("thin pen") << aThin << QPoint() << false;
    QTest::newRow("mitred wide pen") << aMitred << QPoint() << false;
    QTest::newRow("round pen") << aRound << QPoint() << false;
    QTest::newRow("flat fractional pen") << aFlat << QPoint() << false;
    QTest::newRow("cosmetic pen") << aCosmetic << QPoint() << false;
    // The test subtracts the shift from the points and moves the painter by it, so the figure
    // lands where it would without: 40,45 less 37,-21 is 3,66, and the painter brings it back to
    // 40,45.
    QTest::newRow("painter moved") << aPlain << QPoint(37, -21) << false;
    QTest::newRow("painter moved, thin pen") << aThin << QPoint(-5, 64) << false;
    // A clip through the figure cuts Qt's stroke: drawn by Qt.
    QTest::newRow("clipped") << aPlain << QPoint() << true;
}

// Outlines of rotated rectangles and odd polygons drawn again and again at
// places along a page, within one power of two and across one: each leaves
// the pixels Qt leaves stroking it there, laid down from pixels kept at
// another place or not.
void tst_YPLCorePainter::keptOutlinesAsQtDrawsThem()
{
    QFETCH(QPen, pen);
    QFETCH(QPoint, shift);
    QFETCH(bool, clipped);
    // The brush plays no part in a polyline.
    const QBrush aBrush(QColor(0xD0, 0x30, 0x10));
    std::vector<QPolygon> aFigures;
    // Steps of 7 stop at 84, which gives 13 rectangles of 20 by 30, each closed by a fifth point.
    // Corners are rounded to whole pixels, so the shapes are slightly skewed: at 7 degrees
    // (-10,-15) turns to about (-8.1,-16.1) and becomes (-8,-16).
    for (int nAngle = 0; nAngle <= 90; nAngle += 7) {
        QPolygon aPoly;
        const double a = nAngle * M_PI / 180, c = std::cos(a), s = std::sin(a);
        for (const QPointF& v : { QPointF(-10, -15), QPointF(10, -15), QPointF(10, 15), QPointF(-10, 15), QPointF(-10, -15) })
            aPoly << QPoint(int(std::lround(v.x() * c - v.y() * s)), int(std::lround(v.x() * s + v.y() * c)));
        aFigures.push_back(aPoly);
    }
    // The fixed seed gives the same polygons from run to run, so a figure number in a failure
    // message can be traced. They have 3 to 8 points and no repeated first one, and so are mostly
    // open lines.
    QRandomGenerator aRandom(7);
    for (int i = 0; i < 12; ++i) {
        QPolygon aPoly;
        const int n = 3 + aRandom.bounded(6);
        for (int k = 0; k < n; ++k)
            aPoly << QPoint(aRandom.bounded(-25, 26), aRandom.bounded(-25, 26));
        aFigures.push_back(aPoly);
    }
    // Places within [32, 64), [64, 128), [128, 256) and [512, 1024), and
    // across 64, 128 and 512.
    const QPoint aPlaces[] = { { 40, 45 }, { 41, 47 }, { 90, 100 }, { 93, 70 }, { 60, 120 },
                               { 200, 300 }, { 230, 220 }, { 128, 128 }, { 600, 700 }, { 900, 610 },
                               { 505, 520 }, { 990, 950 } };
    QImage aBack(1100, 1100, QImage::Format_RGB32);
    aBack.fill(QColor(40, 120, 200));
    {
        QPainter aPainter(&aBack);
        // Stripes 3 wide repeat every 7 columns, so the places fall on them differently: 40 leaves
        // 5 and 41 leaves 6. Background pixels wrongly kept along with an outline would show up at
        // the next place.
        for (int x = 0; x < aBack.width(); x += 7)
            aPainter.fillRect(QRect(x, 0, 3, aBack.height()), QColor(230, 210, 30));
    }
    QImage aOurs = aBack.copy();
    QImage aQts = aBack.copy();
    // The counter keeps running across painters and data rows, so only its growth from here on
    // says something about this row.
    const qint64 nLaidBefore = YPLCorePainter::KeptOutlinesLaid();
    YPLCorePainter aCore;
    int nDrawn = 0;
    for (const QPolygon& rFigure : aFigures) {
        GVPPoint aPts[16];
        // The second round brings a figure back to places where it was drawn before, after other
        // places have come between.
        for (int nRound = 0; nRound < 2; ++nRound) {
            for (const QPoint& rAt : aPlaces) {
                const QPolygon aPoly = rFigure.translated(rAt - shift);
                for (int i = 0; i < aPoly.size(); ++i)
                    aPts[i] = GVPPoint(aPoly[i]);
                {
                    CDC aDC(&aOurs);
                    // The QPainter used for comparison is left at Qt's default, which is no
                    // antialiasing, and the context has to match it.
                    aDC.setRenderHint(QPainter::Antialiasing, false);
                    aDC.translate(shift);
                    // The clip keeps the rows down to rAt.y() + 1. The rectangles reach more than
                    // 10 rows below their place, so it cuts through them.
                    if (clipped)
                        aDC.setClipRect(QRect(0, 0, 1100, rAt.y() + 2));
                    aCore.SetDC(&aDC);
                    aCore.SetPen(pen);
                    aCore.SetBrush(aBrush);
                    aCore.DrawPolyLine(quint64(aPoly.size()), aPts);
                    aCore.SetDC(nullptr);
                }
                {
                    QPainter aPainter(&aQts);
                    aPainter.translate(shift);
                    if (clipped)
                        aPainter.setClipRect(QRect(0, 0, 1100, rAt.y() + 2));
                    aPainter.setPen(pen);
                    aPainter.drawPolyline(aPoly);
                }
                // The margin holds what the pen adds outside the points, for instance 2.75 pixels
                // for a width of 5.5. Pixels beyond this area are neither compared nor restored.
                // The leftmost place keeps it on the image: 40 - 25 - 12 = 3.
                const QRect aArea = aPoly.boundingRect().translated(shift).adjusted(-12, -12, 12, 12);
                // The index in the message is the figure's position in the vector: 0 to 12 are the
                // rectangles, at 7 degrees times the index, and 13 to 24 the random polygons.
                if (aOurs.copy(aArea) != aQts.copy(aArea))
                    QFAIL(qPrintable(QStringLiteral("figure %1 at %2,%3, round %4 differs")
                                         .arg(&rFigure - aFigures.data())
                                         .arg(rAt.x())
                                         .arg(rAt.y())
                                         .arg(nRound)));
                ++nDrawn;
                // The page as it was, for the next figure.
                QPainter(&aOurs).drawImage(aArea.topLeft(), aBack.copy(aArea));
                // The temporary painters end with their statements, so the images are free again
                // for the next figure. Both must be restored, or later comparisons would include
                // old strokes.
                QPainter(&aQts).drawImage(aArea.topLeft(), aBack.copy(aArea));
            }
        }
    }
    // Most were laid down, where nothing cut them.
    const qint64 nLaid = YPLCorePainter::KeptOutlinesLaid() - nLaidBefore;
    // A row draws 25 figures in 2 rounds at 12 places, 600 in all, so more than 300 must have come
    // from kept pixels. Equal images alone would also result if nothing were ever kept.
    if (clipped)
        QCOMPARE(nLaid, qint64(0));
    else
        QVERIFY2(nLaid > nDrawn / 2, qPrintable(QStringLiteral("%1 of %2 laid down").arg(nLaid).arg(nDrawn)));
}

void tst_YPLCorePainter::keptFiguresAsQtDrawsThem_data()
{
    QTest::addColumn<QPen>("pen");
    QTest::addColumn<QBrush>("brush");
    QTest::addColumn<QPoint>("shift");
    QTest::addColumn<bool>("clipped");
    QTest::addColumn<bool>("antialiased");
    QTest::addColumn<double>("scale");
    // Whether most of those the clip leaves whole are laid down.
    QTest::addColumn<bool>("laid");
    const QPen aPlain(QBrush(QColor(0x20, 0x40, 0x60)), 3);
    const QBrush aFill(QColor(0xD0, 0x30, 0x10));
    QPen aThin(aPlain);
    aThin.setWidth(1);
    QPen aMitred(aPlain);
    aMitred.setWidth(4);
    aMitred.setJoinStyle(Qt::MiterJoin);
    QPen aRound(aPlain);
    aRound.setWidthF(5.5);
    aRound.setCapStyle(Qt::RoundCap);
    aRound.setJoinStyle(Qt::RoundJoin);
    QPen aCosmetic(aPlain);
    aCosmetic.setWidth(0);
    QTest::newRow("wide pen, brush") << aPlain << aFill << QPoint() << false << false << 1.0 << true;
    QTest::newRow("thin pen, brush") << aThin << aFill << QPoint() << false << false << 1.0 << true;
    QTest::newRow("mitred pen, brush") << aMitred << aFill << QPoint() << false << false << 1.0 << true;
    QTest::newRow("round fractional pen, brush") << aRound << aFill << QPoint() << false << false << 1.0 << true;
    QTest::newRow("cosmetic pen, brush") << aCosmetic << aFill << QPoint() << false << false << 1.0 << true;
    QTest::newRow("no pen, brush") << QPen(Qt::NoPen) << aFill << QPoint() << false << false << 1.0 << true;
    QTest::newRow("wide pen, no brush") << aPlain << QBrush(Qt::NoBrush) << QPoint() << false << false << 1.0 << true;
    QTest::newRow("painter moved") << aPlain << aFill << QPoint(37, -21) << false << false << 1.0 << true;
    // See-through colours blend with what lies under them: drawn by Qt.
    QTest::newRow("see-through brush") << aPlain << QBrush(QColor(0xD0, 0x30, 0x10, 0x80)) << QPoint() << false << false << 1.0 << false;
    QTest::newRow("clipped") << aPlain << aFill << QPoint() << true << false << 1.0 << true;
    // Antialiased or under a scale, kept pixels serve the very place only.
    QPen aTwo(aPlain);
    aTwo.setWidth(2);
    const double fPageScale = 0.980875;
    QTest::newRow("antialiased") << aPlain << aFill << QPoint() << false << true << 1.0 << true;
    // Thin pens are drawn pixel by pixel, some pixels blended twice: by Qt.
    QTest::newRow("antialiased, thin pen") << aThin << aFill << QPoint() << false << true << 1.0 << false;
    QTest::newRow("antialiased, no pen") << QPen(Qt::NoPen) << aFill << QPoint() << false << true << 1.0 << true;
    QTest::newRow("antialiased, no brush") << aTwo << QBrush(Qt::NoBrush) << QPoint() << false << true << 1.0 << true;
    // With a scale the figures land between pixels: the painter maps 90 - 31 = 59 to 31 + 0.980875
    // * 59, about 88.87.
    QTest::newRow("antialiased and scaled") << aTwo << aFill << QPoint(31, 31) << false << true << fPageScale << true;
    QTest::newRow("scaled") << aTwo << aFill << QPoint(31, 31) << false << false << fPageScale << true;
    QTest::newRow("antialiased, scaled, clipped") << aTwo << aFill << QPoint(31, 31) << true << true << fPageScale << true;
}

// Filled polygons, rectangles, ellipses, rounded rectangles and bezier paths
// (with whole and fractional control points) drawn again and again at
// places along a page, within one power of two and across one, through the
// core painter's calls, aliased or antialiased, placed by whole pixels or
// scaled as the designer's page view scales: each leaves the pixels
// QPainter leaves drawing it there over what lies under it.
void tst_YPLCorePainter::keptFiguresAsQtDrawsThem()
{
    QFETCH(QPen, pen);
    QFETCH(QBrush, brush);
    QFETCH(QPoint, shift);
    QFETCH(bool, clipped);
    QFETCH(bool, antialiased);
    QFETCH(double, scale);
    QFETCH(bool, laid);
    enum Kind { Polygon, Rect, Path, Ellipse, RoundRect };
    // The kind tells which field holds the shape; the others stay empty, and translating them
    // along with it does no harm.
    struct Figure
    {
        Kind kind;
        QPolygon poly;
        QRect rect;
        QPainterPath path;
    };
    std::vector<Figure> aFigures;
    QRandomGenerator aRandom(11);
    for (int i = 0; i < 8; ++i) {
        // A polygon gets 3 to 12 points in any order, so its sides usually cross and the fill rule
        // matters, not just the outline.
        QPolygon aPoly;
        const int n = 3 + aRandom.bounded(10);
        for (int k = 0; k < n; ++k)
            aPoly << QPoint(aRandom.bounded(-60, 61), aRandom.bounded(-60, 61));
        aFigures.push_back({ Polygon, aPoly, QRect(), QPainterPath() });
        aFigures.push_back({ Rect, QPolygon(), QRect(-aRandom.bounded(70), -aRandom.bounded(70), 1 + aRandom.bounded(140),
                                                      1 + aRandom.bounded(140)),
                             QPainterPath() });
        QPainterPath aBlob;
        const int w = 10 + aRandom.bounded(150), h = 10 + aRandom.bounded(150);
        // Four curves run from the top by the right, bottom and left back to the start. With w 100
        // and h 60 they meet at (0,-30), (50,0), (0,30) and (-50,0); integer division keeps the
        // control points whole.
        aBlob.moveTo(0, -h / 2);
        aBlob.cubicTo(w / 3, -h / 2, w / 2, -h / 3, w / 2, 0);
        aBlob.cubicTo(w / 2, h / 3, w / 3, h / 2, 0, h / 2);
        aBlob.cubicTo(-w / 3, h / 2, -w / 2, h / 2, -w / 2, 0);
        aBlob.cubicTo(-w / 2, -h / 3, -w / 3, -h / 2, 0, -h / 2);
        aFigures.push_back({ Path, QPolygon(), QRect(), aBlob });
        const QRect aBox(-aRandom.bounded(70), -aRandom.bounded(70), 2 + aRandom.bounded(140), 2 + aRandom.bounded(140));
        aFigures.push_back({ Ellipse, QPolygon(), aBox, QPainterPath() });
        // Moving the left edge by 3 and the top by 5 can use up a small box: 2 by 2 becomes -1 by
        // -3. Such empty rectangles belong to the test as well.
        aFigures.push_back({ RoundRect, QPolygon(), aBox.adjusted(3, 5, 0, 0), QPainterPath() });
    }
    QPainterPath aEllipse;
    // This ellipse spans -33.5 to 33.5 and -20.25 to 20.75, which supplies the control points that
    // are not whole numbers.
    aEllipse.addEllipse(QRectF(-33.5, -20.25, 67, 41));
    aFigures.push_back({ Path, QPolygon(), QRect(), aEllipse });
    const QPoint aPlaces[] = { { 90, 100 }, { 93, 70 }, { 200, 300 }, { 230, 220 }, { 128, 128 },
                               { 600, 700 }, { 900, 610 }, { 505, 520 }, { 990, 950 } };
    QImage aBack(1200, 1200, QImage::Format_RGB32);
    aBack.fill(QColor(40, 120, 200));
    {
        QPainter aPainter(&aBack);
        for (int x = 0; x < aBack.width(); x += 7)
            aPainter.fillRect(QRect(x, 0, 3, aBack.height()), QColor(230, 210, 30));
    }
    QImage aOurs = aBack.copy();
    QImage aQts = aBack.copy();
    const qint64 nLaidBefore = YPLCorePainter::KeptFiguresLaid();
    YPLCorePainter aCore;
    int nDrawn = 0;
    for (const Figure& rFigure : aFigures) {
        // Three rounds bring a figure back to the very same place twice. Rows whose kept pixels
        // serve only that place depend on this to have anything laid down.
        for (int nRound = 0; nRound < 3; ++nRound) {
            for (const QPoint& rAt : aPlaces) {
                const QPoint aTo = rAt - shift;
                const QPolygon aPoly = rFigure.poly.translated(aTo);
                const QRect aRect = rFigure.rect.translated(aTo);
                const QPainterPath aPath = rFigure.path.translated(aTo);
                {
                    CDC aDC(&aOurs);
                    aDC.setRenderHint(QPainter::Antialiasing, antialiased);
                    // Move first, then scale, as on the QPainter below. In the other order the
                    // shift would be scaled too, and aArea would miss the figure's true place.
                    aDC.translate(shift);
                    aDC.scale(scale, scale);
                    // Set after the move and the scale, the clip is in the figure's own
                    // coordinates. Unshifted it ends 2 below the figure's place; with a shift of
                    // 31 it ends 33 below, and more of the figures stay whole.
                    if (clipped)
                        aDC.setClipRect(QRect(0, 0, 1200, rAt.y() + 2));
                    aCore.SetDC(&aDC);
                    aCore.SetPen(pen);
                    aCore.SetBrush(brush);
                    if (rFigure.kind == Polygon) {
                        std::vector<GVPPoint> aPts;
                        for (const QPoint& p : aPoly)
                            aPts.push_back(GVPPoint(p));
                        aCore.DrawPolygon(quint64(aPts.size()), aPts.data());
                    } else if (rFigure.kind == Rect) {
                        aCore.DrawRect(aRect.x(), aRect.y(), aRect.width(), aRect.height());
                    } else if (rFigure.kind == Ellipse) {
                        // QRect::right() and bottom() name the last pixel inside, and adding 1
                        // gives the far edge: a box at 10 that is 5 wide has right() 14 and passes
                        // 15. Without it the shape would be one smaller than Qt's.
                        aCore.FillEllipse(GVPRect(aRect.left(), aRect.top(), aRect.right() + 1, aRect.bottom() + 1));
                    } else if (rFigure.kind == RoundRect) {
                        aCore.FillRoundRect(GVPRect(aRect.left(), aRect.top(), aRect.right() + 1, aRect.bottom() + 1), 9,
                                            6, Qt::AbsoluteSize);
                    } else {
                        aCore.DrawPath(aPath);
                    }
                    aCore.SetDC(nullptr);
                }
                {
                    QPainter aPainter(&aQts);
                    aPainter.setRenderHint(QPainter::Antialiasing, antialiased);
                    aPainter.translate(shift);
                    aPainter.scale(scale, scale);
                    if (clipped)
                        aPainter.setClipRect(QRect(0, 0, 1200, rAt.y() + 2));
                    aPainter.setPen(pen);
                    aPainter.setBrush(brush);
                    // The even-odd rule is named here because it fixes what the core's DrawPolygon
                    // must do where the sides cross: areas enclosed twice stay open.
                    if (rFigure.kind == Polygon)
                        aPainter.drawPolygon(aPoly, Qt::OddEvenFill);
                    else if (rFigure.kind == Rect)
                        aPainter.drawRect(aRect);
                    else if (rFigure.kind == Ellipse)
                        aPainter.drawEllipse(aRect);
                    else if (rFigure.kind == RoundRect)
                        aPainter.drawRoundedRect(QRectF(aRect), 9, 6,
                                                 Qt::AbsoluteSize);
                    else
                        aPainter.drawPath(aPath);
                }
                // A curve lies within the rectangle around its control points, so that rectangle
                // is a sufficient bound, and rounding it outwards keeps the fractional edges in.
                const QRect aBounds = rFigure.kind == Polygon ? aPoly.boundingRect()
                    : rFigure.kind == Path                    ? aPath.controlPointRect().toAlignedRect()
                                                              : aRect;
                // Builds the painters' mapping again to find the pixels touched. Figures may reach
                // 70 above their place, so at y = 70 the margin leads off the image: 70 - 69 - 12
                // = -11. The intersection cuts that away, as copy() would pad it with blank
                // pixels.
                const QRect aArea = QTransform::fromTranslate(shift.x(), shift.y())
                                        .scale(scale, scale)
                                        .mapRect(aBounds)
                                        .adjusted(-12, -12, 12, 12)
                                        .intersected(aBack.rect());
                if (aOurs.copy(aArea) != aQts.copy(aArea))
                    QFAIL(qPrintable(QStringLiteral("figure %1 at %2,%3, round %4 differs")
                                         .arg(&rFigure - aFigures.data())
                                         .arg(rAt.x())
                                         .arg(rAt.y())
                                         .arg(nRound)));
                ++nDrawn;
                QPainter(&aOurs).drawImage(aArea.topLeft(), aBack.copy(aArea));
                QPainter(&aQts).drawImage(aArea.topLeft(), aBack.copy(aArea));
            }
        }
    }
    // 41 figures in 3 rounds at 9 places make 1107 drawings, so more than 369 must be laid down.
    // Clipped rows have no count to meet, since the number cut depends on the figures; there the
    // equal pixels are the whole check.
    const qint64 nLaid = YPLCorePainter::KeptFiguresLaid() - nLaidBefore;
    // Those the clip cuts are drawn by Qt; the rest lie above it.
    if (!laid)
        QCOMPARE(nLaid, qint64(0));
    else if (!clipped)
        QVERIFY2(nLaid > nDrawn / 3, qPrintable(QStringLiteral("%1 of %2 laid down").arg(nLaid).arg(nDrawn)));
}

// Supplies main(), which runs the slots above. The include after it is needed because a class with
// Q_OBJECT is declared in this source file, so its generated code has to be compiled here, after
// the class.
QTEST_MAIN(tst_YPLCorePainter)
#include "tst_yplcorepainter.moc"
