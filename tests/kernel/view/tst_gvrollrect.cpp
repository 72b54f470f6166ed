/*
 * Checks, pixel by pixel, the dashed outlines that GVRollRect and FrameAnimator draw by inverting
 * what lies beneath. The tests set corners, mode or phase, draw on an OverlayCanvas and compare
 * the pixels reported by changed() with coordinates worked out by hand. Because inversion undoes
 * itself, a second identical draw must bring the image back, and the first and last tests rest on
 * that. The _data slots supply the rows that the matching test fetches by column name.
 */
#include "kernel/view/gvrollrect.h"
#include "overlaycanvas.h"

#include <QtTest/QtTest>

#include <algorithm>

// Qt Test runs the private slots in declaration order and calls a slot once per row when a _data
// partner exists.
class tst_GVRollRect : public QObject
{
    Q_OBJECT

private slots:
    void drawnTwiceRestores_data();
    void drawnTwiceRestores();
    void dashes_data();
    void dashes();
    void degenerateFrameIsOneLine_data();
    void degenerateFrameIsOneLine();
    void frameEdges();
    void extensionAndCross();
    void frameAnimator();
};

namespace {

// The coordinates along the line of the pixels that changed on one row or column.
QVector<int> along(const QVector<QPoint>& pts, bool vertical)
{
    QVector<int> out;
    for (const QPoint& p : pts)
        out.append(vertical ? p.y() : p.x());
    // Sorting makes the result independent of the drawing direction, so a leftward line can be
    // compared with an ascending list.
    std::sort(out.begin(), out.end());
    return out;
}

// Both ends are included: span(0, 7) is the eight pixels of one dash and span(9, 9) a single
// pixel. With a above b the list is empty.
QVector<int> span(int a, int b)
{
    QVector<int> out;
    for (int i = a; i <= b; ++i)
        out.append(i);
    return out;
}

} // namespace

void tst_GVRollRect::drawnTwiceRestores_data()
{
    // QRect stores both corner points as given, so left() may exceed right() and the up-left row
    // really arrives up-left. Normalising the rectangle would lose that direction.
    QTest::addColumn<QRect>("corners"); // first corner, second corner as (x, y, x2, y2)
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("dots");
    QTest::addColumn<int>("phase");

    QTest::newRow("frame down-right") << QRect(QPoint(3, 4), QPoint(50, 40)) << 0 << 0 << 0;
    QTest::newRow("frame up-left") << QRect(QPoint(50, 40), QPoint(3, 4)) << 0 << 0 << 0;
    QTest::newRow("frame with phase 5") << QRect(QPoint(1, 1), QPoint(60, 45)) << 0 << 0 << 5;
    QTest::newRow("dotted frame") << QRect(QPoint(10, 12), QPoint(33, 2)) << 0 << 1 << 0;
    QTest::newRow("extension lines") << QRect(QPoint(20, 10), QPoint(40, 30)) << 1 << 0 << 0;
    QTest::newRow("cross hair") << QRect(QPoint(20, 10), QPoint(40, 30)) << 2 << 0 << 3;
    // The line starts at x -30, left of the image, so what falls outside must not shift the
    // pattern between the two passes.
    QTest::newRow("corner outside the device") << QRect(QPoint(-30, 10), QPoint(100, 90)) << 0 << 0 << 0;
}

void tst_GVRollRect::drawnTwiceRestores()
{
    QFETCH(QRect, corners);
    QFETCH(int, mode);
    QFETCH(int, dots);
    QFETCH(int, phase);
    GVRollRect frame;
    frame.SetFirstPoint(GVPPoint(corners.left(), corners.top()));
    frame.SetSecondPoint(GVPPoint(corners.right(), corners.bottom()));
    frame.SetMode(quint8(mode));
    frame.SetPhase(quint16(phase));

    OverlayCanvas canvas;
    frame.DrawRect(canvas.painter, dots);
    QVERIFY(!canvas.changed().isEmpty());
    // The same image is painted on again, so the second pass inverts what the first one left. The
    // phase has to stay the same in between, or the dashes would fall on other pixels.
    canvas.dc.begin(&canvas.image);
    frame.DrawRect(canvas.painter, dots);
    QVERIFY(canvas.changed().isEmpty());
}

void tst_GVRollRect::dashes_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("dots");
    QTest::addColumn<QVector<int>>("pixels");

    // With dashes and gaps of 8 pixels, 0-7 is drawn, 8-15 skipped, 16-23 drawn and 24-31 skipped.
    QTest::newRow("rightwards: dash, gap, dash") << 0 << 31 << 0 << 0 << span(0, 7) + span(16, 23);
    // The pattern is counted from the starting point 31 downwards, giving 31-24 and 15-8, so
    // swapping the ends of a line changes its pixels.
    QTest::newRow("leftwards: dashes start at the far end") << 31 << 0 << 0 << 0 << span(8, 15) + span(24, 31);
    // The first three pixels stay untouched and the pattern then begins at 3: 3-10, gap 11-18,
    // 19-26.
    QTest::newRow("phase 3 shifts the dashes") << 0 << 31 << 3 << 0 << span(3, 10) + span(19, 26);
    QTest::newRow("shorter than a dash") << 5 << 7 << 0 << 0 << span(5, 7);
    QTest::newRow("one pixel") << 9 << 9 << 0 << 0 << span(9, 9);
    // A dash contributes its start and the position just after its last pixel: 0 and 8, then 16
    // and 24.
    QTest::newRow("dots: the ends of each dash") << 0 << 31 << 0 << 1 << QVector<int>{ 0, 8, 16, 24 };
    QTest::newRow("dots leftwards") << 31 << 0 << 0 << 1 << QVector<int>{ 7, 15, 23, 31 };
}

void tst_GVRollRect::dashes()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, phase);
    QFETCH(int, dots);
    QFETCH(QVector<int>, pixels);

    GVRollRect frame;
    frame.SetPhase(quint16(phase));
    {
        OverlayCanvas canvas;
        frame.DrawHor(canvas.painter, from, to, 6, dots);
        const QVector<QPoint> changed = canvas.changed();
        for (const QPoint& p : changed)
            QCOMPARE(p.y(), 6);
        QCOMPARE(along(changed, false), pixels);
        // A change of colour is not enough; the pixel must also count as inverted, since only
        // inversion can be undone by drawing again.
        for (const QPoint& p : changed)
            QVERIFY(canvas.inverted(p.x(), p.y()));
    }
    {
        OverlayCanvas canvas(48, 64);
        // The same rows serve both directions, so DrawVer has to produce the pattern of DrawHor
        // with the axes exchanged.
        frame.DrawVer(canvas.painter, 11, from, to, dots);
        const QVector<QPoint> changed = canvas.changed();
        for (const QPoint& p : changed)
            QCOMPARE(p.x(), 11);
        QCOMPARE(along(changed, true), pixels);
    }
}

void tst_GVRollRect::degenerateFrameIsOneLine_data()
{
    QTest::addColumn<QPoint>("p1");
    QTest::addColumn<QPoint>("p2");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QVector<int>>("pixels");
    QTest::newRow("equal x: one vertical line") << QPoint(12, 2) << QPoint(12, 33) << true << span(2, 9) + span(18, 25);
    // From x 40 leftwards the dashes are 40-33 and 24-17. Were the edge and its opposite both
    // drawn here, they would cancel or mix their dashes.
    QTest::newRow("equal y: one horizontal line, dashed from the first corner") << QPoint(40, 9) << QPoint(9, 9) << false
                                                  << span(17, 24) + span(33, 40);
    QTest::newRow("one point: nothing") << QPoint(5, 5) << QPoint(5, 5) << false << QVector<int>();
}

void tst_GVRollRect::degenerateFrameIsOneLine()
{
    QFETCH(QPoint, p1);
    QFETCH(QPoint, p2);
    QFETCH(bool, vertical);
    QFETCH(QVector<int>, pixels);
    GVRollRect frame;
    frame.SetFirstPoint(GVPPoint(p1));
    frame.SetSecondPoint(GVPPoint(p2));
    OverlayCanvas canvas;
    frame.DrawRect(canvas.painter, 0);
    const QVector<QPoint> changed = canvas.changed();
    for (const QPoint& p : changed)
        QCOMPARE(vertical ? p.x() : p.y(), vertical ? p1.x() : p1.y());
    QCOMPARE(along(changed, vertical), pixels);
}

// The four edges, each dashed from its own start, and nothing inside.
void tst_GVRollRect::frameEdges()
{
    GVRollRect frame;
    frame.SetFirstPoint(GVPPoint(4, 5));
    // The sides are 32 pixels long, 4 to 35 and 5 to 36, which is two dashes and two gaps per
    // edge.
    frame.SetSecondPoint(GVPPoint(35, 36));
    OverlayCanvas canvas;
    frame.DrawRect(canvas.painter, 0);
    const QVector<QPoint> changed = canvas.changed();
    for (const QPoint& p : changed)
        QVERIFY2(p.x() == 4 || p.x() == 35 || p.y() == 5 || p.y() == 36, qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
    // Top edge rightwards from x 4: 4-11 and 20-27; the corner at (4, 5)
    // is also the left edge's first pixel, inverted twice.
    QVERIFY(!canvas.inverted(4, 5));
    QVERIFY(canvas.inverted(5, 5));
    QVERIFY(canvas.inverted(11, 5));
    QVERIFY(!canvas.inverted(12, 5));
    QVERIFY(canvas.inverted(20, 5));
    // Bottom edge leftwards from x 35: its first dash 28-35.
    QVERIFY(canvas.inverted(29, 36));
    QVERIFY(!canvas.inverted(27, 36));
    // Right edge upwards from y 36: 29-36.
    QVERIFY(canvas.inverted(35, 30));
    QVERIFY(!canvas.inverted(35, 28));
}

void tst_GVRollRect::extensionAndCross()
{
    GVRollRect frame;
    frame.SetFirstPoint(GVPPoint(20, 10));
    frame.SetSecondPoint(GVPPoint(40, 30));
    {
        frame.SetMode(GVROLLRECT_EXTEND);
        OverlayCanvas canvas;
        frame.DrawRect(canvas.painter, 0);
        const QVector<QPoint> changed = canvas.changed();
        bool leftEdge = false, rightEdge = false, topEdge = false, bottomEdge = false;
        for (const QPoint& p : changed) {
            QVERIFY(p.x() == 20 || p.x() == 40 || p.y() == 10 || p.y() == 30);
            // The frame itself is not drawn, only the lines out of it.
            QVERIFY(!(p.x() > 20 && p.x() < 40 && p.y() > 10 && p.y() < 30));
            QVERIFY(!((p.y() == 10 || p.y() == 30) && p.x() > 20 && p.x() < 40));
            QVERIFY(!((p.x() == 20 || p.x() == 40) && p.y() > 10 && p.y() < 30));
            // The limits lie some way inside the image rather than on its border, because a line
            // may end in a gap of the dash pattern.
            leftEdge |= p.x() < 8;
            rightEdge |= p.x() > 55;
            topEdge |= p.y() < 5;
            bottomEdge |= p.y() > 40;
        }
        QVERIFY(leftEdge && rightEdge && topEdge && bottomEdge);
    }
    {
        // The cross runs through the first corner alone; the second one, (40, 30), must leave no
        // trace.
        frame.SetMode(GVROLLRECT_CROSS);
        OverlayCanvas canvas;
        frame.DrawRect(canvas.painter, 0);
        const QVector<QPoint> changed = canvas.changed();
        QVERIFY(!changed.isEmpty());
        for (const QPoint& p : changed)
            QVERIFY(p.x() == 20 || p.y() == 10);
    }
}

void tst_GVRollRect::frameAnimator()
{
    // An invented address serves as the view, as the test merely compares the pointer. It would no
    // longer do if the calls used here began to access the view.
    auto* view = reinterpret_cast<CGVDrawView*>(quintptr(0x1000));
    FrameAnimator anim(view);
    QCOMPARE(anim.GetView(), view);
    QVERIFY(!anim.GetPainter());
    QCOMPARE(anim.GetDashLength(), quint16(8));
    QCOMPARE(anim.GetPhase(), quint16(0));
    QCOMPARE(int(anim.GetMode()), 0);
    QCOMPARE(anim.GetFirstPoint(), GVPPoint(0, 0));

    anim.SetFirstPoint(GVPPoint(30, 20));
    anim.SetSecondPoint(GVPPoint(2, 3));
    OverlayCanvas canvas;
    anim.Start();
    anim.Invert(&canvas.painter);
    QCOMPARE(anim.GetPainter(), &canvas.painter);
    anim.Stop();
    QVERIFY(!canvas.changed().isEmpty());
    // Inverting once more after Stop() must erase the frame, so Stop() itself may not move or
    // redraw it.
    canvas.dc.begin(&canvas.image);
    anim.Invert(&canvas.painter);
    QVERIFY(canvas.changed().isEmpty());
    anim.Invert(nullptr);
    QVERIFY(!anim.GetPainter());
}

// QTEST_MAIN supplies main(), which makes this a program of its own. As the Q_OBJECT class sits in
// a .cpp file, the moc output has to be included after it.
QTEST_MAIN(tst_GVRollRect)
#include "tst_gvrollrect.moc"
