/*
 * Checks the painter without a device behind it, the copying of areas within and between painters,
 * the clipping of source and destination rectangles, and the saving and restoring of painter
 * state. Copies go through a recording painter whose core painter keeps each copy and rectangle it
 * receives, so a case sets an output size, makes one call and compares what was recorded. Describe
 * turns a rectangle pair into one line of text, which lets a data row state the whole expected
 * copy as a string. An empty string in such a row means that no copy may reach the core painter.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplgradient.h"
#include "kernel/painter/bitmap.h"
#include "kernel/painter/fxvirpainter.h"
#include "kernel/painter/impfxhdcmerk.h"

#include "paintertesthelpers.h"
#include "recordingpainter.h"

#include "tests/kernel/geometry/gvptestformat.h"

#include <QtTest/QtTest>

namespace {

QString Describe(const XTwoRect& r)
{
    return QStringLiteral("src %1,%2 %3x%4 dst %5,%6 %7x%8")
        .arg(r.mnSrcX).arg(r.mnSrcY).arg(r.mnSrcWidth).arg(r.mnSrcHeight)
        .arg(r.mnDestX).arg(r.mnDestY).arg(r.mnDestWidth).arg(r.mnDestHeight);
}

// Takes the source as x, y, width and height, then the destination in the same order. Destination
// sizes may be negative, which asks for mirroring.
XTwoRect TwoRect(qint64 sx, qint64 sy, qint64 sw, qint64 sh, qint64 dx, qint64 dy, qint64 dw, qint64 dh)
{
    XTwoRect r;
    r.mnSrcX = sx;
    r.mnSrcY = sy;
    r.mnSrcWidth = sw;
    r.mnSrcHeight = sh;
    r.mnDestX = dx;
    r.mnDestY = dy;
    r.mnDestWidth = dw;
    r.mnDestHeight = dh;
    return r;
}

} // namespace

// Lets the type be used as a column in the test data tables.
Q_DECLARE_METATYPE(XTwoRect)
Q_DECLARE_METATYPE(GVPSize)

class tst_FXVirPainter : public QObject
{
    Q_OBJECT

private slots:
    void offscreenPainter();
    void virtualDevice();
    void copyArea_data();
    void copyArea();
    void copyAreaKeepsRasterOp();
    void drawOutDev_data();
    void drawOutDev();
    void drawOutDevFromPainter();
    void invertDrawsDestinationRect();
    void getBitmapIsEmpty();
    void adjustTwoRect_data();
    void adjustTwoRect();
    void savedState_data();
    void savedState();
    void savedClip();
};

void tst_FXVirPainter::offscreenPainter()
{
    FXVirPainter aVir(24);
    QVERIFY(!aVir.mpVirDev);
    QVERIFY(!aVir.GetDC());
    // An ordinary, an empty and an oversized request are all refused, and the size reported
    // afterwards is still the fixed 99000 x 99000.
    for (const GVPSize& s : {GVPSize(10, 10), GVPSize(0, 0), GVPSize(100000, 5)})
        QVERIFY(!aVir.SetOutputSizePixel(s, 1));
    QCOMPARE(aVir.GetOutputSizePixel(), GVPSize(99000, 99000));
    QCOMPARE(aVir.GetDPIX(), qint64(0));
    // The resolution is 0 until a reference device is chosen; after that it is 600 in both
    // directions.
    aVir.SetReferenceDevice();
    QCOMPARE(aVir.GetDPIX(), qint64(600));
    QCOMPARE(aVir.GetDPIY(), qint64(600));

    // State works as in any device painter; drawing reaches nothing.
    aVir.SetLineColor(0x123456);
    aVir.SetRasterOp(ROP_XOR);
    aVir.IntersectClipRegion(GVPRect(0, 0, 9, 9));
    QCOMPARE(quint32(aVir.GetLineColor()), 0x123456u);
    QCOMPARE(aVir.GetRasterOp(), ROP_XOR);
    QVERIFY(aVir.IsClipRegion());
    // No context is attached, so these calls just have to return without harm.
    aVir.DrawRect(GVPRect(0, 0, 5, 5));
    aVir.DrawGradient(GVPRect(0, 0, 5, 5), YPLGradient());
    aVir.DrawGrid(GVPRect(0, 0, 5, 5), GVPSize(1, 1), 1);

    GVBasePainter aOther;
    FXVirPainter aCompatible(aOther, 1);
    QVERIFY(!aCompatible.mpVirDev);
    QVERIFY(!aCompatible.SetOutputSizePixel(GVPSize(1, 1)));
}

void tst_FXVirPainter::virtualDevice()
{
    fxVirDevice aDev;
    // GetGraphics gives null as long as no core painter has been set.
    QVERIFY(!aDev.GetGraphics());
    QVERIFY(aDev.SetSize(10, 10));
    YPLCorePainter aCore;
    aDev.mpGraphics = &aCore;
    // The core painter is lent to one user at a time: a second request gets null until the first
    // user hands it back with ReleaseGraphics.
    QCOMPARE(aDev.GetGraphics(), &aCore);
    QVERIFY(!aDev.GetGraphics());
    aDev.ReleaseGraphics(&aCore);
    QCOMPARE(aDev.GetGraphics(), &aCore);
}

// Output area 100 x 80 at (0, 0); sources cut on the right and at the
// bottom lose what lies beyond.
void tst_FXVirPainter::copyArea_data()
{
    QTest::addColumn<GVPPoint>("dest");
    QTest::addColumn<GVPPoint>("src");
    QTest::addColumn<GVPSize>("size");
    QTest::addColumn<QString>("copy");
    QTest::newRow("inside") << GVPPoint(50, 40) << GVPPoint(10, 20) << GVPSize(30, 20)
                            << "src 10,20 30x20 dst 50,40 30x20";
    // The area is 100 wide, so a source starting at 90 keeps 100 - 90 = 10 of its 30 columns. The
    // destination point stays put, because the cut is on the far side.
    QTest::newRow("cut on the right") << GVPPoint(0, 0) << GVPPoint(90, 10) << GVPSize(30, 20)
                                      << "src 90,10 10x20 dst 0,0 10x20";
    QTest::newRow("cut at the bottom") << GVPPoint(0, 0) << GVPPoint(10, 70) << GVPSize(5, 30)
                                       << "src 10,70 5x10 dst 0,0 5x10";
    // Nothing of the source lies inside the area, so no copy is made at all, not even one of zero
    // size.
    QTest::newRow("wholly outside") << GVPPoint(0, 0) << GVPPoint(200, 10) << GVPSize(5, 5) << "";
    QTest::newRow("zero width") << GVPPoint(0, 0) << GVPPoint(10, 10) << GVPSize(0, 5) << "";
}

void tst_FXVirPainter::copyArea()
{
    QFETCH(GVPPoint, dest);
    QFETCH(GVPPoint, src);
    QFETCH(GVPSize, size);
    QFETCH(QString, copy);
    RecordingPainter p;
    p.SetOutputSize(100, 80);
    p.CopyArea(dest, src, size, 0x7);
    // Rows that expect no copy stop here, since there is no first record to look at.
    if (copy.isEmpty()) {
        QVERIFY(p.Core().maCopies.isEmpty());
        return;
    }
    QCOMPARE(p.Core().maCopies.size(), 1);
    QCOMPARE(Describe(p.Core().maCopies.first()), copy);
    // A null source tells the core painter to copy within its own surface.
    QCOMPARE(p.Core().maCopySources.first(), static_cast<YPLCorePainter*>(nullptr));

    // Printer output and a clipped-away output copy nothing.
    RecordingPainter q;
    q.SetOutputKind(2);
    q.CopyArea(dest, src, size);
    // Back to the ordinary output kind, so that the empty clip alone has to stop the second copy.
    q.SetOutputKind(0);
    q.IntersectClipRegion(GVPRect());
    q.CopyArea(dest, src, size);
    QVERIFY(q.Core().maCopies.isEmpty());
}

void tst_FXVirPainter::copyAreaKeepsRasterOp()
{
    RecordingPainter p;
    p.SetRasterOp(ROP_1);
    // Clears the pending marks, so the marks found after the copy can come from the copy alone.
    p.ApplyPending();
    QVERIFY(!p.IsLinePending());
    p.CopyArea(GVPPoint(0, 0), GVPPoint(5, 5), GVPSize(5, 5));
    QCOMPARE(p.Core().maCopies.size(), 1);
    // The caller finds its raster operation unchanged, but line and fill are marked pending, so
    // the next drawing has to apply them to the core painter again.
    QCOMPARE(p.GetRasterOp(), ROP_1);
    QVERIFY(p.IsLinePending());
    QVERIFY(p.IsFillPending());

    // Under the normal raster operation nothing becomes pending.
    RecordingPainter q;
    q.ApplyPending();
    q.CopyArea(GVPPoint(0, 0), GVPPoint(5, 5), GVPSize(5, 5));
    QVERIFY(!q.IsLinePending());
}

// Scaled copies: a source cut on the right shrinks the destination in proportion.
void tst_FXVirPainter::drawOutDev_data()
{
    QTest::addColumn<GVPSize>("destSize");
    QTest::addColumn<GVPPoint>("src");
    QTest::addColumn<GVPSize>("srcSize");
    QTest::addColumn<QString>("copy");
    QTest::newRow("inside, doubled") << GVPSize(40, 20) << GVPPoint(10, 10) << GVPSize(20, 10)
                                     << "src 10,10 20x10 dst 5,6 40x20";
    // 20 of the 40 source columns lie inside the 100-wide area. Half the source is left, so half
    // the destination width is too: 60 becomes 30.
    QTest::newRow("cut on the right") << GVPSize(60, 10) << GVPPoint(80, 10) << GVPSize(40, 10)
                                      << "src 80,10 20x10 dst 5,6 30x10";
    // From row 50 the 80-high area has 30 of the 60 rows, so the destination height goes from 90
    // to 45.
    QTest::newRow("cut at the bottom") << GVPSize(10, 90) << GVPPoint(0, 50) << GVPSize(10, 60)
                                       << "src 0,50 10x30 dst 5,6 10x45";
    QTest::newRow("zero destination") << GVPSize(0, 10) << GVPPoint(0, 0) << GVPSize(10, 10) << "";
    QTest::newRow("zero source") << GVPSize(10, 10) << GVPPoint(0, 0) << GVPSize(10, 0) << "";
    QTest::newRow("outside") << GVPSize(10, 10) << GVPPoint(500, 0) << GVPSize(10, 10) << "";
}

void tst_FXVirPainter::drawOutDev()
{
    QFETCH(GVPSize, destSize);
    QFETCH(GVPPoint, src);
    QFETCH(GVPSize, srcSize);
    QFETCH(QString, copy);
    RecordingPainter p;
    p.SetOutputSize(100, 80);
    p.DrawOutDev(GVPPoint(5, 6), destSize, src, srcSize);
    // Compared before first() is called, because a failed comparison ends the test and first()
    // must not run on an empty list.
    QCOMPARE(p.Core().maCopies.isEmpty(), copy.isEmpty());
    if (!copy.isEmpty())
        QCOMPARE(Describe(p.Core().maCopies.first()), copy);
}

// From another painter: its core painter is the source and its output area
// cuts the source; from itself: no source core painter.
void tst_FXVirPainter::drawOutDevFromPainter()
{
    RecordingPainter aSrc;
    aSrc.SetOutputSize(50, 50);
    RecordingPainter p;
    // The source painter is 50 x 50, so from (30, 30) a 20 x 20 piece remains. The scale is one to
    // one, which cuts the destination to 20 x 20 as well.
    p.DrawOutDev(GVPPoint(0, 0), GVPSize(40, 40), GVPPoint(30, 30), GVPSize(40, 40), aSrc);
    QCOMPARE(p.Core().maCopies.size(), 1);
    QCOMPARE(Describe(p.Core().maCopies.first()), QStringLiteral("src 30,30 20x20 dst 0,0 20x20"));
    QCOMPARE(p.Core().maCopySources.first(), aSrc.GetCorePainter());

    // Passing the painter itself must behave like the call without a source painter.
    p.DrawOutDev(GVPPoint(0, 0), GVPSize(4, 4), GVPPoint(3, 3), GVPSize(4, 4), p);
    QCOMPARE(p.Core().maCopySources.last(), static_cast<YPLCorePainter*>(nullptr));

    aSrc.SetOutputKind(2);
    p.DrawOutDev(GVPPoint(0, 0), GVPSize(4, 4), GVPPoint(3, 3), GVPSize(4, 4), aSrc);
    // The count is still 2: a source with printer output adds no copy.
    QCOMPARE(p.Core().maCopies.size(), 2);
}

// The invert raster operation draws the destination rectangle, right and
// bottom at point plus size.
void tst_FXVirPainter::invertDrawsDestinationRect()
{
    RecordingPainter p;
    p.SetRasterOp(ROP_INVERT);
    p.DrawOutDev(GVPPoint(5, 6), GVPSize(10, 20), GVPPoint(0, 0), GVPSize(1, 1));
    RecordingPainter aSrc;
    p.DrawOutDev(GVPPoint(1, 2), GVPSize(3, 4), GVPPoint(0, 0), GVPSize(1, 1), aSrc);
    // QRect takes a width and its right edge is left + width - 1. Width 11 from 5 therefore ends
    // at 15, which is 5 + 10, and height 21 from 6 ends at 26, which is 6 + 20. Both the call with
    // and the call without a source painter are covered.
    QCOMPARE(p.Core().maRects, (QVector<QRect>{QRect(5, 6, 11, 21), QRect(1, 2, 4, 5)}));
    QVERIFY(p.Core().maCopies.isEmpty());
}

void tst_FXVirPainter::getBitmapIsEmpty()
{
    // Image, context and painter are declared in this order because they are destroyed in reverse,
    // so each outlives whatever draws through it.
    QImage aImage = Canvas();
    CDC aDC(&aImage);
    GVBasePainter p;
    p.SetDC(&aDC);
    QVERIFY(p.GetBitmap(GVPPoint(0, 0), GVPSize(10, 10)).IsEmpty());
    // The area reaches beyond the top left corner; the result is as empty as for one that starts
    // inside.
    QVERIFY(p.GetBitmap(GVPPoint(-5, -5), GVPSize(100, 100)).IsEmpty());
    QVERIFY(p.GetBitmap(GVPPoint(0, 0), GVPSize(0, 0)).IsEmpty());
    FXVirPainter aVir;
    QVERIFY(aVir.GetBitmap(GVPPoint(0, 0), GVPSize(10, 10)).IsEmpty());
}

void tst_FXVirPainter::adjustTwoRect_data()
{
    QTest::addColumn<XTwoRect>("in");
    QTest::addColumn<QString>("out");
    QTest::addColumn<quint64>("mirror");
    QTest::newRow("inside unchanged") << TwoRect(10, 10, 20, 20, 0, 0, 40, 40)
                                      << "src 10,10 20x20 dst 0,0 40x40" << quint64(0);
    // A width of -10 from x = 20 covers columns 11 to 20, so the destination starts at 20 - 10 + 1
    // = 11. The source is mirrored within the 100-wide bitmap: 100 - 10 - 20 = 70. Mirroring is
    // reported as 1 for the width and 2 for the height.
    QTest::newRow("mirrored width") << TwoRect(10, 10, 20, 20, 20, 0, -10, 20)
                                    << "src 70,10 20x20 dst 11,0 10x20" << quint64(1);
    QTest::newRow("mirrored height") << TwoRect(10, 10, 20, 20, 0, 30, 20, -20)
                                     << "src 10,70 20x20 dst 0,11 20x20" << quint64(2);
    // The positions are kept and all sizes become 0, which tells the caller that nothing is left
    // to draw.
    QTest::newRow("wholly outside") << TwoRect(200, 10, 20, 20, 0, 0, 20, 20) << "src 200,10 0x0 dst 0,0 0x0"
                                    << quint64(0);
    QTest::newRow("cut on the left") << TwoRect(-10, 0, 21, 11, 0, 0, 21, 11)
                                     << "src 0,0 12x12 dst 10,0 12x12" << quint64(0);
    // The far edge counts as point plus size, so columns 90 to 100 give a source width of 11. The
    // scale is (41 - 1) / (21 - 1) = 2, so the destination runs from 0 to 20 and is 21 wide.
    QTest::newRow("cut and scaled") << TwoRect(90, 0, 21, 11, 0, 0, 41, 11) << "src 90,0 11x12 dst 0,0 21x12"
                                    << quint64(0);
}

void tst_FXVirPainter::adjustTwoRect()
{
    QFETCH(XTwoRect, in);
    QFETCH(QString, out);
    QFETCH(quint64, mirror);
    XTwoRect r = in;
    // The rectangle is adjusted in place, while the return value carries the mirror bits.
    QCOMPARE(ImplAdjustTwoRect(r, GVPSize(100, 100)), mirror);
    QCOMPARE(Describe(r), out);
}

// Saved colours come back by mask; a saved switched-off line comes back off.
void tst_FXVirPainter::savedState_data()
{
    QTest::addColumn<quint16>("saveMask");
    QTest::addColumn<quint16>("restoreMask");
    QTest::addColumn<quint32>("line");
    QTest::addColumn<quint32>("fill");
    // The colour value reported for a line or fill that is switched off.
    const quint32 nOff = 0xFFFFFFFF;
    // Saved: line off, fill 0x0000FF. Changed to: line 0xFF0000, fill 0x00FF00.
    QTest::newRow("mask 7 all") << quint16(7) << quint16(15) << nOff << 0x0000FFu;
    // The restore mask picks among the saved values: 0 brings back nothing, 1 the line and 2 the
    // fill. What is not picked keeps the changed colour.
    QTest::newRow("restore mask 0") << quint16(7) << quint16(0) << 0xFF0000u << 0x00FF00u;
    QTest::newRow("restore line of mask 7") << quint16(7) << quint16(1) << nOff << 0x00FF00u;
    QTest::newRow("restore fill of mask 7") << quint16(7) << quint16(2) << 0xFF0000u << 0x0000FFu;
    // Only the line was saved here, so even a restore mask of 15 leaves the changed fill alone.
    QTest::newRow("line alone") << quint16(1) << quint16(15) << nOff << 0x00FF00u;
    QTest::newRow("fill alone") << quint16(2) << quint16(15) << 0xFF0000u << 0x0000FFu;
    QTest::newRow("mask 4 saves nothing") << quint16(4) << quint16(15) << 0xFF0000u << 0x00FF00u;
    QTest::newRow("line and 4") << quint16(5) << quint16(15) << nOff << 0x00FF00u;
}

void tst_FXVirPainter::savedState()
{
    QFETCH(quint16, saveMask);
    QFETCH(quint16, restoreMask);
    QFETCH(quint32, line);
    QFETCH(quint32, fill);
    RecordingPainter p;
    // Without an argument the line is switched off, so the saved state has to remember the switch
    // as well as a colour.
    p.SetLineColor();
    p.SetFillColor(0x0000FF);
    const ImpFxHdcMerk aMerk(p, saveMask, 1);
    // True for a line saved alone. Masks 5 and 7 save the line too, as their rows show, but are
    // not reported here.
    QCOMPARE(aMerk.IsLineColorSaved(), (saveMask & 7) == 1);
    p.SetLineColor(0xFF0000);
    p.SetFillColor(0x00FF00);
    aMerk.Restore(p, restoreMask);
    QCOMPARE(quint32(p.GetLineColor()), line);
    QCOMPARE(p.IsLineColor(), line != 0xFFFFFFFFu);
    QCOMPARE(quint32(p.GetFillColor()), fill);
}

void tst_FXVirPainter::savedClip()
{
    RecordingPainter p;
    // With 0 as the last argument nothing is saved whatever the mask says, and restoring from it
    // changes nothing.
    ImpFxHdcMerk aNone(p, 15, 0);
    QVERIFY(!aNone.IsClipSaved() && !aNone.IsColorSaved());
    aNone.Restore(p, 15);
    QVERIFY(!p.IsClipRegion());

    p.IntersectClipRegion(GVPRect(0, 0, 19, 9));
    ImpFxHdcMerk aMerk(p, 15, 1);
    QVERIFY(aMerk.IsClipSaved());
    p.SetClipRegion();
    // Bit 8 stands for the clip region: mask 7 leaves the removed clip away, mask 8 brings it
    // back.
    aMerk.Restore(p, 7);
    QVERIFY(!p.IsClipRegion());
    aMerk.Restore(p, 8);
    QVERIFY(p.IsClipRegion());
    QCOMPARE(p.GetClipRegion().GetBoundRect(), GVPRect(0, 0, 19, 9));

    // A state saved without a clip takes the clip away.
    RecordingPainter q;
    const ImpFxHdcMerk aNoClip(q, 8, 1);
    q.IntersectClipRegion(GVPRect(0, 0, 5, 5));
    aNoClip.Restore(q, 15);
    QVERIFY(!q.IsClipRegion());

    // Saving again replaces the earlier records.
    aMerk.Save(q);
    q.SetLineColor(0x123456);
    aMerk.Restore(q, 15);
    QVERIFY(!q.IsClipRegion());
}

QTEST_MAIN(tst_FXVirPainter)
#include "tst_fxvirpainter.moc"
