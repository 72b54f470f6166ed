/*
 * Sets fields on a table cell, then either reads them back or has the cell draw itself and checks
 * the picture. The drawing tests share one path: paint() fills an image with mid grey, lets the
 * cell draw on it and returns the image, which is then scanned pixel by pixel or through
 * darkBox(). Grey marks what the cell left untouched, so painting too far, too little or in the
 * wrong colour shows up. The border test bypasses the cell and compares a frame with lines drawn
 * by a plain QPainter.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "shapes/table/gvpnewtablecell.h"

#include <QtGui/QImage>
#include <QtGui/QPen>
#include <QtTest/QtTest>

// One table cell: its setters and copies, and what it paints, judged by
// the pixels of an image.
class tst_CGVPNewTableCell : public QObject
{
    Q_OBJECT

private slots:
    void setterLimits_data();
    void setterLimits();
    void assignmentCopiesTheFormat();
    void borderSidesCompareWithoutWidth();
    void newCellIsWhiteWithoutOutline();
    void selectedCellIsBlueWithRedDashedFrame();
    void noFillTypePaintsNoFill_data();
    void noFillTypePaintsNoFill();
    void textIsCentredWhateverTheAlignment_data();
    void textIsCentredWhateverTheAlignment();
    void boldAboveWeight500();
    void diagonalShowsInTheTextColour();
    void borderLines_data();
    void borderLines();

private:
    // Mid grey differs from the white, red and blue looked for below, and its grey value of 128
    // lies above the limit of 100 in darkBox(), so bare ground never counts as text. The alpha
    // byte is FF because RGB32 pixels read back opaque.
    static const QRgb kGround = 0xFF808080;
    static QImage paint(CGVPNewTableCell& cell, int w = 60, int h = 44);
    static QString dump(const QImage& img, QRgb colour);
    static QRect darkBox(const QImage& img);
};

QImage tst_CGVPNewTableCell::paint(CGVPNewTableCell& cell, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kGround);
    CDC dc(&img);
    cell.OnDraw(&dc);
    // Locals are destroyed only after the return value is made, so without this call the image
    // would be handed over with the context still open on it.
    dc.end();
    return img;
}

// Smallest rectangle round all pixels darker than grey 100. Uniting with the initial null
// rectangle yields the first pixel's own square, so dark pixels at (3, 4) and (7, 5) give x 3, y
// 4, width 5, height 2. An image without dark pixels gives an empty box.
QRect tst_CGVPNewTableCell::darkBox(const QImage& img)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A refused value leaves what a new cell holds, point size 12 and weight 500. Both ends of the
// weight range, 0 and 1000, are accepted.
void tst_CGVPNewTableCell::setterLimits_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("gotPointSize");
    QTest::addColumn<int>("gotWeight");
    QTest::newRow("in range") << 9 << 700 << 9 << 700;
    QTest::newRow("point size 1 is ignored") << 1 << 0 << 12 << 0;
    QTest::newRow("point size 2 is taken") << 2 << 1000 << 2 << 1000;
    QTest::newRow("weight above 1000 is ignored") << 12 << 1001 << 12 << 500;
    QTest::newRow("negative weight is ignored") << 12 << -1 << 12 << 500;
}

void tst_CGVPNewTableCell::setterLimits()
{
    QFETCH(int, pointSize);
    QFETCH(int, weight);
    QFETCH(int, gotPointSize);
    QFETCH(int, gotWeight);
    CGVPNewTableCell cell;
    cell.SetPointSize(pointSize);
    cell.SetWeight(weight);
    QCOMPARE(cell.m_nPointSize, gotPointSize);
    QCOMPARE(cell.m_nWeight, gotWeight);
}

void tst_CGVPNewTableCell::assignmentCopiesTheFormat()
{
    CGVPNewTableCell a;
    a.m_strText = QStringLiteral("t");
    a.m_crFill = 0x112233;
    a.m_crFont = 0x445566;
    a.m_bDiagonal = 1;
    a.m_aFrame.m_aTop.SetPenWidth(3);
    // These three get values a new cell does not have, so that copying them by mistake would be
    // noticed in b.
    a.m_rcBound = GVPRect(1, 2, 3, 4);
    a.m_nRowSpan = 4;
    a.m_pAttached = new QObject;
    CGVPNewTableCell b(a);
    QCOMPARE(b.m_strText, QStringLiteral("t"));
    // The casts give both sides the same type, which QCOMPARE requires.
    QCOMPARE(quint32(b.m_crFill), 0x112233u);
    QCOMPARE(quint32(b.m_crFont), 0x445566u);
    QCOMPARE(b.m_bDiagonal, 1);
    QCOMPARE(b.m_aFrame.m_aTop.m_nPenWidth, 3);
    // Place and model fields belong to the cell, not to its format.
    QCOMPARE(b.m_rcBound, GVPRect());
    QCOMPARE(b.m_nRowSpan, 1);
    QVERIFY(!b.m_pAttached);
    // Assigning a cell to itself keeps its format and drops the attachment.
    a = a;
    QCOMPARE(a.m_strText, QStringLiteral("t"));
    QCOMPARE(quint32(a.m_crFill), 0x112233u);
    QVERIFY(!a.m_pAttached);
    // A picture name is stored once; no picture is loaded.
    QVERIFY(!a.LoadImageFile(QStringLiteral("p.png")));
    QVERIFY(!a.LoadImageFile(QStringLiteral("p.png")));
    QCOMPARE(a.m_strImageFile, QStringLiteral("p.png"));
}

void tst_CGVPNewTableCell::borderSidesCompareWithoutWidth()
{
    CGVPTableCellBorder a(0x102030, 2, 3), b(0x102030, 2, 3);
    // b keeps this width of 9 in the next check as well. Since it has just been shown not to
    // count, the inequality there comes from the pen width.
    b.m_nWidth = 9;
    QVERIFY(a == b);
    b.m_nPenWidth = 9;
    QVERIFY(a != b);
    CGVPTableCellBorder c(0x102030, 5, 3);
    QVERIFY(a != c);
    // Style 5, the double line of the border test, has no line style of its own here and reports
    // 0, while style 2 reports itself.
    QCOMPARE(c.GetGDILineStyle(), 0);
    QCOMPARE(a.GetGDILineStyle(), 2);
    // 7 is not accepted as a style, so the 2 from the constructor stays.
    a.SetGDILineStyle(7);
    QCOMPARE(a.m_eStyle, 2);
}

void tst_CGVPNewTableCell::newCellIsWhiteWithoutOutline()
{
    CGVPNewTableCell cell;
    cell.m_rcBound = GVPRect(10, 10, 40, 30);
    const QImage img = paint(cell);
    // (left - 1, top - 1) to (right, bottom), every pixel white.
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // Both ends are inclusive: the rectangle (10, 10, 40, 30) covers 32 by 22 pixels. An
            // outline in another colour would fail inside, one drawn further out would fail on the
            // ground.
            const bool inside = x >= 9 && x <= 40 && y >= 9 && y <= 30;
            QCOMPARE(img.pixel(x, y), inside ? 0xFFFFFFFFu : quint32(kGround));
        }
    }
}

void tst_CGVPNewTableCell::selectedCellIsBlueWithRedDashedFrame()
{
    CGVPNewTableCell cell;
    cell.m_rcBound = GVPRect(10, 10, 40, 30);
    cell.m_bSelected = 1;
    const QImage img = paint(cell);
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 176, 240);
    QCOMPARE(img.pixel(25, 20), blue);
    // The frame runs on the outermost painted pixels, dashed: some red and
    // some gaps on each side, nothing red inside or outside.
    int onTop = 0, onBottom = 0, onLeft = 0, onRight = 0, elsewhere = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixel(x, y) != red)
                continue;
            if (y == 9 && x >= 9 && x <= 40)
                ++onTop;
            else if (y == 30 && x >= 9 && x <= 40)
                ++onBottom;
            else if (x == 9 && y >= 9 && y <= 30)
                ++onLeft;
            else if (x == 40 && y >= 9 && y <= 30)
                ++onRight;
            else
                ++elsewhere;
        }
    }
    QCOMPARE(elsewhere, 0);
    // A full row is 32 pixels, from 9 to 40. The corners were counted with the top and bottom,
    // which leaves the sides 20 pixels, from 10 to 29. Staying below these numbers proves gaps,
    // the lower limits prove dashes.
    QVERIFY(onTop > 5 && onTop < 32);
    QVERIFY(onBottom > 5 && onBottom < 32);
    QVERIFY(onLeft > 2 && onLeft < 20);
    QVERIFY(onRight > 2 && onRight < 20);
    QCOMPARE(img.pixel(9, 9), red);
    QCOMPARE(img.pixel(8, 20), quint32(kGround));
    QCOMPARE(img.pixel(41, 20), quint32(kGround));
}

void tst_CGVPNewTableCell::noFillTypePaintsNoFill_data()
{
    QTest::addColumn<bool>("selected");
    QTest::newRow("plain") << false;
    QTest::newRow("selected") << true;
}

void tst_CGVPNewTableCell::noFillTypePaintsNoFill()
{
    QFETCH(bool, selected);
    CGVPNewTableCell cell;
    cell.m_rcBound = GVPRect(10, 10, 40, 30);
    cell.SetBrushType(0);
    cell.m_bSelected = selected ? 1 : 0;
    const QImage img = paint(cell);
    // Stays two pixels inside the painted area, so that a frame on its outermost pixels does not
    // disturb the check.
    for (int y = 11; y < 29; ++y)
        for (int x = 11; x < 39; ++x)
            QCOMPARE(img.pixel(x, y), quint32(kGround));
}

void tst_CGVPNewTableCell::textIsCentredWhateverTheAlignment_data()
{
    QTest::addColumn<int>("hAlign");
    QTest::addColumn<int>("vAlign");
    QTest::newRow("centre") << 1 << 1;
    QTest::newRow("left top") << 0 << 0;
    QTest::newRow("right bottom") << 2 << 2;
}

void tst_CGVPNewTableCell::textIsCentredWhateverTheAlignment()
{
    QFETCH(int, hAlign);
    QFETCH(int, vAlign);
    CGVPNewTableCell cell;
    cell.m_rcBound = GVPRect(10, 10, 110, 50);
    cell.m_strText = QStringLiteral("HH");
    cell.m_nHAlign = hAlign;
    cell.m_nVAlign = vAlign;
    const QImage img = paint(cell, 130, 60);
    const QRect box = darkBox(img);
    // Without a dark pixel the box is empty and its centre would mean nothing.
    QVERIFY(!box.isEmpty());
    // The cell runs from 9 to 110 across and 9 to 50 down.
    QVERIFY2(qAbs(box.center().x() - 60) <= 3, qPrintable(QString::number(box.center().x())));
    QVERIFY2(qAbs(box.center().y() - 30) <= 4, qPrintable(QString::number(box.center().y())));
    // The upper limit gives the centre check its force: text 59 pixels wide starting at the left
    // edge, 9, would have its centre at 38, far from 60.
    QVERIFY(box.width() > 10 && box.width() < 60);
}

void tst_CGVPNewTableCell::boldAboveWeight500()
{
    // Draws the same text at the given weight and counts its dark pixels, the comparison adding 0
    // or 1 for each. The rectangle and text stay fixed, so counts differ by weight alone.
    auto darkCount = [](int weight) {
        CGVPNewTableCell cell;
        cell.m_rcBound = GVPRect(0, 0, 120, 40);
        cell.m_strText = QStringLiteral("HHHH");
        cell.SetWeight(weight);
        const QImage img = paint(cell, 130, 50);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += qGray(img.pixel(x, y)) < 100;
        return n;
    };
    const int normal = darkCount(500);
    // If no text were drawn, both counts would be 0 and the equality below would hold for nothing.
    QVERIFY(normal > 0);
    QCOMPARE(darkCount(400), normal);
    // Bold must add more than a quarter: with 400 dark pixels at normal weight, 501 has to reach
    // at least 501 pixels.
    QVERIFY(darkCount(501) > normal * 5 / 4);
}

void tst_CGVPNewTableCell::diagonalShowsInTheTextColour()
{
    CGVPNewTableCell cell;
    cell.m_rcBound = GVPRect(10, 10, 40, 40);
    cell.m_crFont = 0xFF0000;
    QImage img = paint(cell);
    // The first picture, taken before the flag is set, shows that the centre is white without the
    // diagonal.
    QCOMPARE(img.pixel(25, 25), 0xFFFFFFFFu);
    cell.m_bDiagonal = 1;
    img = paint(cell);
    // The rectangle is square, so the line from corner to corner passes exactly through the pixels
    // with equal x and y.
    for (int k = 10; k <= 40; ++k)
        QCOMPARE(img.pixel(k, k), qRgb(255, 0, 0));
    // This point lies on the other diagonal, from (40, 10) to (10, 40), where x + y is 50. White
    // here means that one diagonal is drawn, not a cross.
    QCOMPARE(img.pixel(30, 20), 0xFFFFFFFFu);
}

void tst_CGVPNewTableCell::borderLines_data()
{
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("topWidth");
    QTest::addColumn<int>("leftStyle");
    QTest::addColumn<QStringList>("lines");
    // Rectangle (10, 10, 30, 20) with default sides.
    const QString top = "10,10-31,10", bottom = "10,20-31,20", left = "10,10-10,21", right = "30,10-30,21";
    QTest::newRow("default sides") << 1 << 1 << 1 << 0 << QStringList { top, bottom, left, right };
    QTest::newRow("no horizontal") << 0 << 1 << 1 << 0 << QStringList { left, right };
    QTest::newRow("no vertical") << 1 << 0 << 1 << 0 << QStringList { top, bottom };
    QTest::newRow("neither") << 0 << 0 << 1 << 0 << QStringList {};
    // Without a top line the sides start one pixel lower, at 11.
    QTest::newRow("top of width 0") << 1 << 1 << 0 << 0 << QStringList { bottom, "10,11-10,21", "30,11-30,21" };
    // A double side is two lines with one pixel between them, at x 10 and 12. The outer one ends
    // at 23, two pixels below the inner one.
    QTest::newRow("double left") << 0 << 1 << 1 << 5 << QStringList { "10,10-10,23", "12,10-12,21", right };
}

void tst_CGVPNewTableCell::borderLines()
{
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(int, topWidth);
    QFETCH(int, leftStyle);
    QFETCH(QStringList, lines);
    CGVPCellRect frame;
    frame.m_aTop.m_nWidth = topWidth;
    frame.m_aLeft.m_eStyle = leftStyle;
    QImage expected(50, 40, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter p(&expected);
        p.setPen(QPen(Qt::black, 1));
        for (const QString& l : lines) {
            // Splits "10,10-31,10" into 10, 10, 31 and 10. As the hyphen separates the points,
            // coordinates must not be negative.
            const QStringList n = l.split(QRegularExpression("[,-]"));
            p.drawLine(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
        }
    }
    QImage got(50, 40, QImage::Format_RGB32);
    got.fill(Qt::white);
    {
        CDC dc(&got);
        dc.setPen(QPen(Qt::black, 1));
        frame.OnDrawBorders(&dc, CRect(10, 10, 30, 20), horizontal, vertical);
    }
    QCOMPARE(got, expected);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(tst_CGVPNewTableCell)
#include "tst_gvpnewtablecell.moc"
