/*
 * Tests connectors in two ways. The painting tests put one straight connector on a page, change
 * its properties, take a picture through the view's host and count pixels by colour. The others
 * mostly build a bare CGVLinkShape, give it points and compare numbers: label position, edit
 * rectangle, rotation, resizing, hits and distances. Label tests go both ways, from a stored
 * position to a point and from a point back to a position. Several expected values depend on
 * integer rounding along the track, so they pin the order of calculation as well as the result.
 */
#include "kernel/geometry/yplfraction.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/xscalaritems.h"

#include "linktestkit.h"
#include "tests/kernel/view/markviewkit.h"

#include <QtTest/QtTest>

#include <cmath>
#include <cstring>


namespace {

// Has no alpha byte, so it compares equal only to colours given without one. The fixture sets no
// line colour, so this must match what a connector gets by default.
constexpr QRgb kLine = 0x2F75B5;

// A straight connector from (40, 100) to (240, 100) on a white page.
struct PaintFixture
{
    // The member f is built before this body runs, so its page exists when makeLink takes it. The
    // points are set before the connector goes into the page.
    PaintFixture()
    {
        link = makeLink(31, f.page);
        link->DoInit();
        link->SetPoints({ GVPPoint(40, 100), GVPPoint(240, 100) });
        f.page->InsertObject(link);
    }
    MarkFixture f { 300, 200 };
    CGVLinkShape* link = nullptr;
};

// The design view's grid of 30 x 30 shows as dots behind the shapes.
bool isGridDot(int x, int y)
{
    // The label test scans x 110 to 169 and y up to 124, where (120, 120) and (150, 120) are grid
    // dots. Counted as text, they would spoil the check that nothing is left.
    return x % 30 == 0 && y % 30 == 0;
}

bool isLine(QRgb c)
{
    return c == kLine;
}

// Pixels of the line colour in a square around (x, y).
int lineAround(const QImage& img, int x, int y, int r)
{
    // The square has a side of 2r + 1 pixels: r = 0 looks at one pixel, r = 2 at 25.
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (isLine(ViewHost::at(img, x + dx, y + dy)))
                ++n;
    return n;
}

} // namespace

// Painting of connectors checked by pixels, the label's place and text
// rectangle, edit rectangles, transforms and the hit test.
class tst_GVLinkShapePaint : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void plainLine();
    void endArrowAndShortLine();
    void bothArrowsMatchPicture();
    void labelIsDrawn();
    void labelPoint_data();
    void labelPoint();
    void labelRectangle();
    void updateLabelTakesNearestPoint();
    void labelPointOnSlopes_data();
    void labelPointOnSlopes();
    void updateLabelOnADiagonal();
    void editTextRectHeight_data();
    void editTextRectHeight();
    void rotateJoinedChangesNothing();
    void rotateMovesOnlyFreeEnd();
    void setPointIndexTwoOnlyDirties();
    void hitUsesHalfLineWidth();
    void resizeDropsOffsets();
    void distances();
};

void tst_GVLinkShapePaint::plainLine()
{
    PaintFixture p;
    const QImage img = p.f.host.shot();
    QVERIFY(isLine(ViewHost::at(img, 140, 100)));
    // The end is looked for in columns 237 to 239, so the exact last pixel does not matter.
    QVERIFY(lineAround(img, 238, 100, 1) > 0);
    QCOMPARE(lineAround(img, 140, 110, 2), 0);
}

void tst_GVLinkShapePaint::endArrowAndShortLine()
{
    PaintFixture p;
    p.link->PutPropIntValue(P_ID_ENDARROW, 3);
    p.link->PutPropIntValue(P_ID_ARROWLENGTH, 12);
    const QImage img = p.f.host.shot();
    // L = 12 + 2 x 2: the line stops 16 short, the head fills the rest.
    QVERIFY(isLine(ViewHost::at(img, 150, 100)));
    QVERIFY(lineAround(img, 232, 100, 0) > 0 || lineAround(img, 232, 100, 1) > 0);
    // The head is wider than the line near its base; the start has none.
    QVERIFY(lineAround(img, 228, 100, 3) > lineAround(img, 150, 100, 3));
    // Rows 95 to 97 here and 103 to 105 below leave out the line's own row 100, so a colour found
    // there could come only from a head at the start.
    QCOMPARE(lineAround(img, 46, 96, 1), 0);
    QCOMPARE(lineAround(img, 46, 104, 1), 0);
    // The shortened line: nothing of the line colour beyond the tip.
    QCOMPARE(lineAround(img, 250, 100, 2), 0);
    // One side of the head is enough: line colour 4 to 6 rows off the axis shows its width.
    QVERIFY(lineAround(img, 229, 95, 1) > 0 || lineAround(img, 229, 105, 1) > 0);
}

void tst_GVLinkShapePaint::bothArrowsMatchPicture()
{
    PaintFixture p;
    p.link->PutPropIntValue(P_ID_STARTARROW, 4);
    p.link->PutPropIntValue(P_ID_ENDARROW, 10);
    p.link->PutPropIntValue(P_ID_ARROWLENGTH, 12);
    // The cut spans x 20 to 259 and y 70 to 129, which leaves room around both heads. Both
    // pictures are brought to one format because QImage counts differing formats as unequal.
    const QImage shot = p.f.host.shot().copy(20, 70, 240, 60).convertToFormat(QImage::Format_RGB32);
    const QString name = QStringLiteral("linkarrows_4_10.png");
    const QImage golden(QStringLiteral(GV_TEST_DATA_DIR "/fixtures/") + name);
    // A picture that cannot be loaded fails just like one that differs, and in both cases the shot
    // is kept in the temporary directory for comparison.
    if (golden.isNull() || shot != golden.convertToFormat(QImage::Format_RGB32)) {
        shot.save(QDir::temp().filePath(name));
        QFAIL(qPrintable(QStringLiteral("not as %1; the shot is in %2").arg(name, QDir::tempPath())));
    }
}

void tst_GVLinkShapePaint::labelIsDrawn()
{
    PaintFixture p;
    p.link->NbcSetText(QStringLiteral("MMMM"));
    p.link->SetFontColor(GVPColor(0x0000FF));
    const QImage with = p.f.host.shot();
    // Any colour but white, the line's and the grid's counts as text, so blended glyph edges count
    // too. The scan is centred on x = 140, the middle of the line.
    int text = 0;
    for (int y = 100; y < 125; ++y)
        for (int x = 110; x < 170; ++x)
            if (ViewHost::at(with, x, y) != 0xFFFFFF && !isLine(ViewHost::at(with, x, y)) && !isGridDot(x, y))
                ++text;
    QVERIFY(text > 10);
    // With property 1719 false nothing of the label is drawn.
    p.link->PutPropBoolValue(P_ID_LABEL_SHOW, 0);
    const QImage without = p.f.host.shot();
    int left = 0;
    // Starts at row 103, below the line, because this scan does not leave out the line colour.
    for (int y = 103; y < 125; ++y)
        for (int x = 110; x < 170; ++x)
            if (ViewHost::at(without, x, y) != 0xFFFFFF && !isGridDot(x, y))
                ++left;
    QCOMPARE(left, 0);
}

void tst_GVLinkShapePaint::labelPoint_data()
{
    QTest::addColumn<float>("position");
    QTest::addColumn<GVPPoint>("point");
    QTest::newRow("middle") << 0.5f << GVPPoint(50, 0);
    QTest::newRow("quarter") << 0.25f << GVPPoint(25, 0);
    QTest::newRow("end") << 1.0f << GVPPoint(100, 0);
    QTest::newRow("start") << 0.0f << GVPPoint(0, 0);
    // The position is a share of the whole length: 0.75 of 200 is 150, which is 100 along the
    // first segment and 50 down the second.
    QTest::newRow("second segment") << 0.75f << GVPPoint(100, 50);
}

void tst_GVLinkShapePaint::labelPoint()
{
    QFETCH(float, position);
    QFETCH(GVPPoint, point);
    CGVLinkShape link;
    link.SetPoints({ GVPPoint(0, 0), GVPPoint(100, 0) });
    // The row's name selects the longer track, so renaming the row in the data function would make
    // it run on the short one and fail.
    if (QByteArray(QTest::currentDataTag()) == "second segment")
        link.SetPoints({ GVPPoint(0, 0), GVPPoint(100, 0), GVPPoint(100, 100) });
    link.m_fLabelPos = position;
    QCOMPARE(link.GetLabelPoint(), point);
}

void tst_GVLinkShapePaint::labelRectangle()
{
    CGVLinkShape link;
    link.SetPoints({ GVPPoint(0, 0), GVPPoint(100, 0) });
    QCOMPARE(link.GetLabel1Pt(), GVPPoint(50, 0));
    // The rectangle is centred on the point sideways and hangs below it, with inclusive edges:
    // left 50 - 20 = 30, right 30 + 40 - 1 = 69, bottom 0 + 12 - 1 = 11.
    QCOMPARE(CGVLinkShape::ImpLabelRect(link.GetLabel1Pt(), 40, 12), GVPRect(30, 0, 69, 11));
}

void tst_GVLinkShapePaint::updateLabelTakesNearestPoint()
{
    CGVLinkShape link;
    link.SetPoints({ GVPPoint(0, 0), GVPPoint(100, 0), GVPPoint(100, 100) });
    // The nearest track point is (100, 50), 150 along a track of 200, hence 0.75.
    link.UpdateLabel1(GVPPoint(130, 50));
    QCOMPARE(link.m_fLabelPos, 0.75f);
    QCOMPARE(link.GetLabelPoint(), GVPPoint(100, 50));
}

void tst_GVLinkShapePaint::labelPointOnSlopes_data()
{
    QTest::addColumn<QList<GVPPoint>>("points");
    QTest::addColumn<float>("position");
    QTest::addColumn<GVPPoint>("point");
    // y follows from the rounded x: a steep track moves the label in steps of 10.
    QTest::newRow("steep") << QList<GVPPoint>{ { 0, 0 }, { 10, 100 } } << 0.14f << GVPPoint(1, 10);
    QTest::newRow("vertical upwards") << QList<GVPPoint>{ { 0, 100 }, { 0, 0 } } << 0.25f << GVPPoint(0, 75);
    QTest::newRow("diagonal up and left") << QList<GVPPoint>{ { 100, 100 }, { 0, 0 } } << 0.5f << GVPPoint(50, 50);
    // The length is 50 + 60 = 110, and 0.75 of it is 82.5. That leaves 32.5 on the vertical
    // segment, so y is 72.5 and becomes 73.
    QTest::newRow("vertical after a diagonal rounds half away")
        << QList<GVPPoint>{ { 0, 0 }, { 30, 40 }, { 30, 100 } } << 0.75f << GVPPoint(30, 73);
    // Beyond 1 the label stays on the last point and does not run on.
    QTest::newRow("past the end") << QList<GVPPoint>{ { 0, 0 }, { 30, 40 }, { 30, 100 } } << 1.5f
                                  << GVPPoint(30, 100);
    // A position below 0 runs back along the first segment.
    QTest::newRow("before the start") << QList<GVPPoint>{ { 0, 0 }, { 30, 40 } } << -0.5f << GVPPoint(-15, -20);
}

void tst_GVLinkShapePaint::labelPointOnSlopes()
{
    QFETCH(QList<GVPPoint>, points);
    QFETCH(float, position);
    QFETCH(GVPPoint, point);
    CGVLinkShape link;
    link.SetPoints(points);
    link.m_fLabelPos = position;
    QCOMPARE(link.GetLabel1Pt(), point);
}

void tst_GVLinkShapePaint::updateLabelOnADiagonal()
{
    CGVLinkShape link;
    link.SetPoints({ GVPPoint(0, 0), GVPPoint(30, 40), GVPPoint(130, 40) });
    link.UpdateLabel1(GVPPoint(30, 0));
    // Bit for bit: the position is stored as it is computed.
    quint32 bits = 0;
    // QCOMPARE on floats allows a small difference, so the bits are copied out and compared as
    // text.
    std::memcpy(&bits, &link.m_fLabelPos, sizeof bits);
    // (0, 0) to the nearest track point (10, 14), over the whole length 150.
    QCOMPARE(QString::number(bits, 16), QStringLiteral("3deae69d"));
    // Not the (10, 14) the position came from: 17.2 along the slope gives x = 10.3, rounded to 10,
    // and y = 10 x 40 / 30 = 13.
    QCOMPARE(link.GetLabel1Pt(), GVPPoint(10, 13));
}

void tst_GVLinkShapePaint::editTextRectHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("expected");
    // The height follows the track's but is held between 30 and 70; the width stays that of the
    // track.
    QTest::newRow("low") << 20 << 30;
    QTest::newRow("within") << 50 << 50;
    QTest::newRow("high") << 200 << 70;
}

void tst_GVLinkShapePaint::editTextRectHeight()
{
    QFETCH(int, height);
    QFETCH(int, expected);
    CGVLinkShape link;
    link.SetPoints({ GVPPoint(0, 0), GVPPoint(100, height) });
    const GVPRect r = link.GetEditTextRect();
    QCOMPARE(r.bottom - r.top, expected);
    QCOMPARE(r.right - r.left, 100);
}

void tst_GVLinkShapePaint::rotateJoinedChangesNothing()
{
    MarkFixture f;
    CGVRectShape* a = addRect(f.page, GVPRect(0, 0, 100, 50));
    CGVRectShape* b = addRect(f.page, GVPRect(300, 0, 400, 50));
    CGVLinkShape* link = addLink(f.page, a, b);
    // Called before each reading of the track, so that both texts are taken in the same state.
    link->GetBoundRect();
    const QString before = trackText(link->GetEdgeTrack());
    link->NbcRotate(GVPPoint(0, 0), 9000, 1.0, 0.0);
    link->GetBoundRect();
    QCOMPARE(trackText(link->GetEdgeTrack()), before);
}

void tst_GVLinkShapePaint::rotateMovesOnlyFreeEnd()
{
    MarkFixture f;
    CGVRectShape* a = addRect(f.page, GVPRect(0, 0, 100, 50));
    CGVLinkShape* link = addLink(f.page, a, nullptr, 31);
    link->SetPoints({ GVPPoint(100, 25), GVPPoint(200, 25) });
    link->GetBoundRect();
    link->NbcRotate(GVPPoint(100, 25), 9000, 1.0, 0.0);
    QCOMPARE(link->m_bEdgeTrackDirty, 1);
    // 9000 is a quarter turn, passed along with its sine and cosine. The free end lies 100 to the
    // right of the centre and lands 100 above it: 25 - 100 = -75.
    QCOMPARE(link->GetEdgeTrack()[1], GVPPoint(100, -75));
    // The turned end must also survive this call, made while the track is marked dirty.
    link->GetBoundRect();
    QCOMPARE(link->GetEdgeTrack()[1], GVPPoint(100, -75));
    // A user-defined track turns as a whole.
    CGVLinkShape free;
    free.SetPoints({ GVPPoint(0, 0), GVPPoint(10, 0) });
    free.NbcRotate(GVPPoint(0, 0), 9000, 1.0, 0.0);
    QCOMPARE(trackText(free.GetEdgeTrack()), QString("0,0 0,-10"));
}

void tst_GVLinkShapePaint::setPointIndexTwoOnlyDirties()
{
    CGVLinkShape link;
    link.SetPoints({ GVPPoint(0, 0), GVPPoint(10, 0) });
    // Cleared by hand so that the flag seen below can come only from NbcSetPoint.
    link.m_bEdgeTrackDirty = 0;
    link.NbcSetPoint(GVPPoint(5, 5), 2);
    QCOMPARE(trackText(link.GetEdgeTrack()), QString("0,0 10,0"));
    QCOMPARE(link.m_bEdgeTrackDirty, 1);
    link.NbcSetPoint(GVPPoint(5, 5), 1);
    QCOMPARE(link.GetPoint(1), GVPPoint(5, 5));
    QCOMPARE(link.GetSnapPoint(0), GVPPoint(0, 0));
}

void tst_GVLinkShapePaint::hitUsesHalfLineWidth()
{
    CGVLinkShape link;
    link.SetPoints({ GVPPoint(0, 0), GVPPoint(100, 0) });
    link.SetItem(XLineWidthItem(10));
    QVERIFY(link.CheckHit(GVPPoint(50, 5), 2));
    // The reach is the larger of half the line width and the tolerance, not their sum: 5 + 2 would
    // have reached 6.
    QVERIFY(!link.CheckHit(GVPPoint(50, 6), 2));
    QVERIFY(link.CheckHit(GVPPoint(50, 6), 6));
    GVSetOfByte layers;
    // The point lies on the line itself, so only the layer set, which has nothing put into it, can
    // turn the hit down.
    QVERIFY(!link.CheckHit(GVPPoint(50, 0), 2, &layers));
}

void tst_GVLinkShapePaint::resizeDropsOffsets()
{
    CGVLinkShape link;
    link.SetPoints({ GVPPoint(0, 0), GVPPoint(100, 0), GVPPoint(100, 100) });
    link.m_aEdgeInfo.aMiddleOfs = GVPPoint(4, 4);
    // Doubles x about the origin and keeps y; the stored middle offset is reset, not scaled.
    link.NbcResize(GVPPoint(0, 0), YPLFraction(2, 1), YPLFraction(1, 1));
    QCOMPARE(trackText(link.GetEdgeTrack()), QString("0,0 200,0 200,100"));
    QCOMPARE(link.m_aEdgeInfo.aMiddleOfs, GVPPoint(0, 0));
    link.NbcMove(GVPSize(5, 5));
    QCOMPARE(trackText(link.GetEdgeTrack()), QString("5,5 205,5 205,105"));
    QCOMPARE(link.GetSnapRect(), GVPRect(5, 5, 205, 105));
}

void tst_GVLinkShapePaint::distances()
{
    CGVLinkShape link;
    QCOMPARE(link.GetDistance(GVPPoint(0, 0), GVPPoint(3, 4)), 5);
    // The root of 2 is cut to a whole number.
    QCOMPARE(link.GetDistance(GVPPoint(0, 0), GVPPoint(1, 1)), 1);
    // No points have been set yet, and the length is 0.
    QCOMPARE(link.GetTotalDistance(), 0);
    link.SetPoints({ GVPPoint(0, 0), GVPPoint(30, 40), GVPPoint(30, 50) });
    // 50 for the slope plus 10 for the vertical piece.
    QCOMPARE(link.GetTotalDistance(), 60);
    QList<GVPPoint> pts;
    link.GetPoints(pts);
    QCOMPARE(pts.size(), 3);
    QCOMPARE(link.GetPointAt(1), GVPPoint(30, 40));
}

QTEST_MAIN(tst_GVLinkShapePaint)
#include "tst_gvlinkshapepaint.moc"
