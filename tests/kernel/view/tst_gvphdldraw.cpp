/*
 * Paints handle lists onto a small white image and reads single pixels back. Paint renders the
 * list, At strips the alpha channel and RowExtent measures a figure along a row. The tests use
 * these to compare outline, fill, size, focus frame and paint order with fixed colours.
 */
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvphdlbezwgt.h"
#include "kernel/view/gvphdlline.h"
#include "kernel/view/gvphdllist.h"
#include "overlaycanvas.h"

#include <QtTest/QtTest>

namespace {

// Both colours have no alpha byte, since At removes it before they are compared.
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kPen = 0x0286FF;

// A white canvas with the list painted on it.
QImage Paint(const GVPHdlList& list, int w = 40, int h = 40)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kWhite);
    CDC dc(&image);
    OverlayPainter painter;
    painter.SetDC(&dc);
    painter.SetOutputKind(1);
    painter.SetOutputSize(w, h);
    list.DrawAll(painter);
    // Painting has to be finished before the image is handed out, or the caller could read it
    // while a device context is still active on it.
    dc.end();
    return image;
}

QRgb At(const QImage& image, int x, int y)
{
    // For this format pixel() returns an alpha of 0xFF, so white arrives as 0xFFFFFFFF and would
    // not equal kWhite without the mask.
    return image.pixel(x, y) & 0xFFFFFF;
}

// Width of the painted run through (x, y) along the row.
int RowExtent(const QImage& image, int x, int y)
{
    // Walks outwards from x until the next pixel is white or the image ends. Outline and fill both
    // count. A figure covering 17 to 23 gives 23 - 17 + 1 = 7. The start pixel is not tested, so a
    // white start still counts as 1.
    int l = x, r = x;
    while (l > 0 && At(image, l - 1, y) != kWhite)
        --l;
    while (r < image.width() - 1 && At(image, r + 1, y) != kWhite)
        ++r;
    return r - l + 1;
}

} // namespace

class tst_GVPHdlDraw : public QObject
{
    Q_OBJECT

private slots:
    void shapes_data();
    void shapes();
    void sizeFollowsKindOnly();
    void focusedHandle();
    void laterHandlePaintsOver();
};

void tst_GVPHdlDraw::shapes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("selected");
    // Full width with the outline included. The widths are odd, so each figure has a true centre
    // pixel at (20, 20). Selection changes the fill but not the width.
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("square");
    QTest::addColumn<bool>("crossed");
    QTest::addColumn<uint>("fill");
    QTest::newRow("frame corner") << 1 << false << 7 << true << false << 0xFAFAFAu;
    QTest::newRow("frame corner selected") << 8 << true << 7 << true << false << 0xFF0000u;
    QTest::newRow("path point") << 9 << false << 9 << false << false << 0xFAFAFAu;
    QTest::newRow("selected path point is red") << 9 << true << 9 << false << false << 0xFF0000u;
    QTest::newRow("control point") << 10 << false << 7 << false << false << 0xFAFAFAu;
    QTest::newRow("radius") << 11 << false << 9 << true << false << 0xDE0000u;
    QTest::newRow("rotation centre") << 12 << false << 11 << false << true << 0xFFFF00u;
    QTest::newRow("glue point") << 15 << false << 11 << false << true << 0x0000FFu;
    QTest::newRow("dimension grip") << 20 << false << 9 << false << true << 0xFF0000u;
    QTest::newRow("selected dimension grip is yellow") << 20 << true << 9 << false << true << 0xFFFF00u;
    QTest::newRow("mirror axis, default row") << 14 << false << 9 << true << false << 0xFF0000u;
}

void tst_GVPHdlDraw::shapes()
{
    QFETCH(int, kind);
    QFETCH(bool, selected);
    QFETCH(int, width);
    QFETCH(bool, square);
    QFETCH(bool, crossed);
    QFETCH(uint, fill);
    GVPHdlList list;
    auto* hdl = new GVPHdl(GVPPoint(20, 20), GVPHdlKind(kind));
    hdl->SetSelected(selected);
    list.AddHdl(hdl);
    const QImage image = Paint(list);
    QCOMPARE(RowExtent(image, 20, 20), width);
    // Integer division gives the distance from centre to outline: 9 / 2 = 4 puts the left edge at
    // 16.
    const int half = width / 2;
    // Outline in the list's pen; the corner of the figure's box only for squares.
    QCOMPARE(At(image, 20 - half, 20), kPen);
    // A round figure leaves the corner of its box free. In a crossed one the end of a diagonal
    // reaches it, even if the figure is not square.
    QCOMPARE(At(image, 20 - half, 20 - half) == kPen, square || crossed);
    // The lower left corner belongs to the other diagonal, so both strokes of the cross are
    // covered.
    if (crossed)
        QCOMPARE(At(image, 20 - half, 20 + half), kPen);
    // Inside, off the diagonals: the kind's colour.
    QCOMPARE(At(image, 21, 20), QRgb(fill));
    // The diagonals meet at the centre and hide the fill there.
    QCOMPARE(At(image, 20, 20), crossed ? kPen : QRgb(fill));
}

void tst_GVPHdlDraw::sizeFollowsKindOnly()
{
    GVPHdlList list;
    auto* hdl = new GVPHdl(GVPPoint(20, 20), GVP_HDL_UPLFT);
    list.AddHdl(hdl);
    const QImage before = Paint(list);
    // Neither the picture nor the hit area may follow this value: the reach stays 3, so (23, 23)
    // hits and (24, 20) misses.
    list.SetHdlSize(20);
    QCOMPARE(Paint(list), before);
    QVERIFY(list.HitTest(GVPPoint(23, 23)));
    QVERIFY(!list.HitTest(GVPPoint(24, 20)));
}

void tst_GVPHdlDraw::focusedHandle()
{
    GVPHdlList list;
    auto* a = new GVPHdl(GVPPoint(10, 20), GVP_HDL_POLY);
    auto* b = new GVPHdl(GVPPoint(30, 20), GVP_HDL_POLY);
    list.AddHdl(a);
    list.AddHdl(b);
    const QImage plain = Paint(list);
    list.SetFocusHdl(b);
    const QImage focused = Paint(list);
    // The focus frame lies two pixels out of the figure's box.
    QCOMPARE(At(plain, 30 - 6, 20), kWhite);
    // A path point is 9 wide, so its edge is 4 from the centre and the focus frame 6, here at x
    // 24. The corner at (24, 14) is painted too, so the frame is a rectangle although the figure
    // is round.
    QCOMPARE(At(focused, 30 - 6, 20), kPen);
    QCOMPARE(At(focused, 30 - 6, 20 - 6), kPen);
    QCOMPARE(At(focused, 10 - 6, 20), kWhite);
    // The left half holds only handle a, which must not change when b gets the focus.
    QCOMPARE(focused.copy(0, 0, 20, 40), plain.copy(0, 0, 20, 40));
}

void tst_GVPHdlDraw::laterHandlePaintsOver()
{
    GVPHdlList list;
    list.AddHdl(new GVPHdl(GVPPoint(20, 20), GVP_HDL_CIRC));
    list.AddHdl(new GVPHdl(GVPPoint(20, 20), GVP_HDL_GLUE));
    const QImage image = Paint(list);
    // The glue point was added last and covers the other handle. The default hit test also starts
    // from the end of the list, so the handle seen on top is the one picked.
    QCOMPARE(At(image, 21, 20), QRgb(0x0000FF));
}

QTEST_MAIN(tst_GVPHdlDraw)
#include "tst_gvphdldraw.moc"
