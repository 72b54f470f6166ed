/*
 * Checks guide lines of three kinds, vertical, horizontal and point, and the list that holds them.
 * The first tests cover hit areas, pointers, the byte stream and value semantics without painting.
 * The drawing tests then run DrawAll on an OverlayCanvas and compare its pixels with the original
 * picture. In a window a line inverts what lies below it, so the number of times it is drawn
 * matters; elsewhere it is drawn in green.
 */
#include "kernel/view/gvphelpline.h"
#include "overlaycanvas.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtTest/QtTest>

// Lets QtTest keep a GVPHelpLine in a QVariant for its data tables. It must come before the first
// addColumn or QFETCH of the type, and it also covers QVector of it.
Q_DECLARE_METATYPE(GVPHelpLine)

class tst_GVPHelpLine : public QObject
{
    Q_OBJECT

private slots:
    void isHit_data();
    void isHit();
    void hitTestPicksTheLastLine();
    void pointer_data();
    void pointer();
    void streamRoundTrip();
    void streamBytes();
    void copyAndCompare();
    void coincidingLinesDrawnOnce_data();
    void coincidingLinesDrawnOnce();
    void windowDrawingTwiceRestores();
    void drawnInGreenOffWindow();
    void boundRect_data();
    void boundRect();
};

namespace {

// The coordinate that a line does not use is set to 0. It still takes part in comparison and
// streaming, so lines built here compare equal whenever their used coordinate matches.
GVPHelpLine vertical(int x) { return GVPHelpLine(GVPPoint(x, 0), GVPHELPLINE_VERTICAL); }
GVPHelpLine horizontal(int y) { return GVPHelpLine(GVPPoint(0, y), GVPHELPLINE_HORIZONTAL); }
GVPHelpLine point(int x, int y) { return GVPHelpLine(GVPPoint(x, y), GVPHELPLINE_POINT); }

} // namespace

void tst_GVPHelpLine::isHit_data()
{
    QTest::addColumn<GVPHelpLine>("line");
    // The range is one wider on the far side: a line at 50 with tolerance 2 is hit from 48 to 53,
    // and 47 and 54 miss.
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("hit");

    QTest::newRow("vertical: 2 left") << vertical(50) << 2 << QPoint(48, -900) << true;
    QTest::newRow("vertical: 3 right, one more than the tolerance") << vertical(50) << 2 << QPoint(53, 7) << true;
    QTest::newRow("vertical: 4 right") << vertical(50) << 2 << QPoint(54, 7) << false;
    QTest::newRow("vertical: 3 left") << vertical(50) << 2 << QPoint(47, 7) << false;
    QTest::newRow("vertical: tolerance 0 on it") << vertical(50) << 0 << QPoint(50, 1000) << true;
    QTest::newRow("horizontal: y within") << horizontal(20) << 3 << QPoint(-5000, 24) << true;
    QTest::newRow("horizontal: y 5 below") << horizontal(20) << 3 << QPoint(20, 25) << false;
    QTest::newRow("horizontal: x does not count") << horizontal(20) << 3 << QPoint(99999, 17) << true;
    // A point is a cross with arms of 15. One axis must be within the tolerance and the other
    // within the arm, which also has the extra unit on the far side: around 100 it runs from 85 to
    // 116.
    QTest::newRow("point: x within, y in the arm") << point(100, 100) << 3 << QPoint(103, 110) << true;
    QTest::newRow("point: neither axis within") << point(100, 100) << 3 << QPoint(110, 110) << false;
    QTest::newRow("point: y within, x at the arm's end") << point(100, 100) << 3 << QPoint(116, 101) << true;
    QTest::newRow("point: y within, x past the arm") << point(100, 100) << 3 << QPoint(117, 101) << false;
    QTest::newRow("point: x within, y past the lower arm") << point(100, 100) << 3 << QPoint(100, 84) << false;
    // Both axes are within the tolerance of 40, but 30 lies beyond the arm on either axis, so
    // there is no hit.
    QTest::newRow("point: wide tolerance still needs the arm") << point(0, 0) << 40 << QPoint(30, 30) << false;
}

void tst_GVPHelpLine::isHit()
{
    QFETCH(GVPHelpLine, line);
    QFETCH(int, tolerance);
    QFETCH(QPoint, at);
    QFETCH(bool, hit);
    QCOMPARE(line.IsHit(GVPPoint(at), quint16(tolerance)), hit);
}

void tst_GVPHelpLine::hitTestPicksTheLastLine()
{
    GVPHelpLineList list;
    // An empty list answers -1, the same as a miss.
    QCOMPARE(list.HitTest(GVPPoint(0, 0), 5), -1);
    list.Insert(vertical(10));
    list.Insert(horizontal(40));
    list.Insert(vertical(10));
    QCOMPARE(list.HitTest(GVPPoint(11, 0), 1), 2);
    QCOMPARE(list.HitTest(GVPPoint(500, 41), 1), 1);
    QCOMPARE(list.HitTest(GVPPoint(500, 500), 1), -1);
    list.Delete(2);
    QCOMPARE(list.HitTest(GVPPoint(11, 0), 1), 0);
    // Insert at a position, and past the end.
    list.Insert(point(7, 7), 0);
    list.Insert(horizontal(1), 999);
    // The order is now point(7, 7), vertical(10), horizontal(40), horizontal(1): position 0 moves
    // the others up, and 999 is treated as the end.
    QCOMPARE(list.GetCount(), quint16(4));
    QCOMPARE(list[0], point(7, 7));
    QCOMPARE(list[3], horizontal(1));
}

void tst_GVPHelpLine::pointer_data()
{
    QTest::addColumn<GVPHelpLine>("line");
    QTest::addColumn<int>("pointer");
    QTest::newRow("vertical: horizontal resize") << vertical(1) << 10;
    QTest::newRow("horizontal: vertical resize") << horizontal(1) << 8;
    QTest::newRow("point: arrow") << point(1, 1) << 6;
    // A default line has to equal a point at the origin in its behaviour, so it gets the arrow and
    // not a resize pointer.
    QTest::newRow("default line is a point at 0,0") << GVPHelpLine() << 6;
}

void tst_GVPHelpLine::pointer()
{
    QFETCH(GVPHelpLine, line);
    QFETCH(int, pointer);
    QCOMPARE(int(line.GetPointer()), pointer);
}

void tst_GVPHelpLine::streamRoundTrip()
{
    GVPHelpLineList list;
    list.Insert(vertical(-12));
    // 70000 does not fit into 16 bits, so it would come back changed if coordinates were stored
    // any shorter.
    list.Insert(point(70000, -3));
    list.Insert(horizontal(5));
    QByteArray bytes;
    {
        // The inner block ends the writing stream before the bytes are read.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << list;
    }
    GVPHelpLineList back;
    // Reading must replace what the list holds. If it appended, the count below would be 4.
    back.Insert(point(1, 1));
    QDataStream in(bytes);
    in >> back;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(back == list);
    QCOMPARE(back.GetCount(), quint16(3));

    // A truncated stream keeps the lines read before the end.
    QDataStream cut(bytes.left(2 + 10 + 5));
    // The cut stream has 17 bytes: 2 for the count, 10 for the first line and 5 of the second. The
    // count still says 3, but a line that is only half read must not be added.
    GVPHelpLineList partial;
    cut >> partial;
    QCOMPARE(partial.GetCount(), quint16(1));
    QCOMPARE(partial[0], vertical(-12));
}

// int16 count; per line int16 kind, int32 x, int32 y, big-endian.
void tst_GVPHelpLine::streamBytes()
{
    GVPHelpLineList list;
    list.Insert(point(1, -2));
    // Four different bytes make a wrong byte order visible, just as -2 above shows the sign
    // extended over 32 bits.
    list.Insert(horizontal(0x01020304));
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << list;
    QCOMPARE(bytes.toHex(), QByteArray("0002"
                                       "0000"
                                       "00000001"
                                       "fffffffe"
                                       "0002"
                                       "00000000"
                                       "01020304"));
}

void tst_GVPHelpLine::copyAndCompare()
{
    GVPHelpLineList a;
    a.Insert(vertical(3));
    a.Insert(point(4, 5));
    GVPHelpLineList b(a);
    QVERIFY(a == b);
    // operator[] returns a reference, so this changes the line inside b. List a must stay as it
    // was, since the two share no lines.
    b[1].SetPos(GVPPoint(4, 6));
    QVERIFY(a != b);
    b = a;
    QVERIFY(a == b);
    // The position stays the same, so only the kind can make the lists differ.
    b[0].SetKind(GVPHELPLINE_HORIZONTAL);
    QVERIFY(a != b);
    b.Delete(0);
    QVERIFY(a != b);
    b.Clear();
    // Emptying the copy must not touch the list it was copied from.
    QCOMPARE(b.GetCount(), quint16(0));
    QCOMPARE(a.GetCount(), quint16(2));
}

// On a window guide lines are inverted, so a line drawn twice would vanish.
void tst_GVPHelpLine::coincidingLinesDrawnOnce_data()
{
    QTest::addColumn<QVector<GVPHelpLine>>("lines");
    QTest::addColumn<QPoint>("onLine");
    QTest::newRow("two vertical at the same pixel") << QVector<GVPHelpLine>{ vertical(9), vertical(9) } << QPoint(9, 30);
    // The equal lines are not neighbours here, so comparing each line with just the one before it
    // would miss the pair.
    QTest::newRow("three vertical, one between")
        << QVector<GVPHelpLine>{ vertical(9), horizontal(3), vertical(9) } << QPoint(9, 30);
    QTest::newRow("two horizontal") << QVector<GVPHelpLine>{ horizontal(20), horizontal(20) } << QPoint(50, 20);
    // The probe lies on the right arm, 10 away from the centre, where only the horizontal stroke
    // of the cross passes.
    QTest::newRow("two points") << QVector<GVPHelpLine>{ point(30, 30), point(30, 30) } << QPoint(40, 30);
}

void tst_GVPHelpLine::coincidingLinesDrawnOnce()
{
    QFETCH(QVector<GVPHelpLine>, lines);
    QFETCH(QPoint, onLine);
    GVPHelpLineList list;
    for (const GVPHelpLine& l : lines)
        list.Insert(l);
    OverlayCanvas canvas;
    list.DrawAll(canvas.painter, GVPPoint(0, 0));
    canvas.done();
    // Inverting twice gives the original pixel back, so an inverted pixel proves an odd number of
    // strokes.
    QVERIFY(canvas.inverted(onLine.x(), onLine.y()));
}

void tst_GVPHelpLine::windowDrawingTwiceRestores()
{
    GVPHelpLineList list;
    list.Insert(vertical(5));
    list.Insert(point(20, 20));
    OverlayCanvas canvas;
    list.DrawAll(canvas.painter, GVPPoint(10, 4));
    canvas.done();
    // Moved by the offset: the vertical line at x 15, the cross centred at (30, 24).
    QVERIFY(canvas.inverted(15, 0));
    // Row 47 is the last of the 48, so the line fills the whole height and the offset of 4 leaves
    // no gap at the top.
    QVERIFY(canvas.inverted(15, 47));
    QVERIFY(!canvas.inverted(14, 20));
    // The arms end at 30 + 15 = 45 and 24 - 15 = 9, and both ends are painted. At 46 the arm is
    // over, and (31, 25) lies between the arms.
    QVERIFY(canvas.inverted(45, 24));
    QVERIFY(canvas.inverted(30, 9));
    QVERIFY(!canvas.inverted(46, 24));
    QVERIFY(!canvas.inverted(31, 25));
    // done() ended painting on the image, so the context has to be opened again. The second pass
    // inverts the same pixels and must restore the picture completely.
    canvas.dc.begin(&canvas.image);
    list.DrawAll(canvas.painter, GVPPoint(10, 4));
    QVERIFY(canvas.changed().isEmpty());
}

void tst_GVPHelpLine::drawnInGreenOffWindow()
{
    GVPHelpLineList list;
    list.Insert(horizontal(7));
    list.Insert(horizontal(7));
    OverlayCanvas canvas(64, 48, 0);
    // An arbitrary colour that DrawAll must put back after drawing in its own.
    canvas.painter.SetLineColor(GVPColor(0x123456));
    list.DrawAll(canvas.painter, GVPPoint(0, 0));
    QCOMPARE(quint32(canvas.painter.GetLineColor()), 0x123456u);
    canvas.done();
    QCOMPARE(canvas.image.pixel(0, 7) & 0xFFFFFF, 0x008000u);
    QCOMPARE(canvas.image.pixel(63, 7) & 0xFFFFFF, 0x008000u);
    // The painter draws lines with a pen of 3 pixels.
    QCOMPARE(canvas.image.pixel(10, 10), canvas.original.pixel(10, 10));
}

void tst_GVPHelpLine::boundRect_data()
{
    QTest::addColumn<GVPHelpLine>("line");
    QTest::addColumn<QRect>("bound");
    // Output 64 x 48 pixels, default map mode.
    QTest::newRow("vertical spans the height") << vertical(12) << QRect(QPoint(12, 0), QPoint(12, 48));
    QTest::newRow("horizontal spans the width") << horizontal(-3) << QRect(QPoint(0, -3), QPoint(64, -3));
    // The box is not clipped to the output: 2 - 15 gives a top of -13. Likewise the horizontal
    // line above keeps its y of -3.
    QTest::newRow("point grows by 15") << point(40, 2) << QRect(QPoint(25, -13), QPoint(55, 17));
}

void tst_GVPHelpLine::boundRect()
{
    QFETCH(GVPHelpLine, line);
    QFETCH(QRect, bound);
    OverlayCanvas canvas;
    const GVPRect r = line.GetBoundRect(canvas.painter);
    // Built from two corners because QRect counts its right and bottom edges as included; going
    // through width and height would shift them by one.
    QCOMPARE(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)), bound);
}

QTEST_MAIN(tst_GVPHelpLine)
#include "tst_gvphelpline.moc"
