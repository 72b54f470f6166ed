/*
 * Checks connector routing from the rating of a single track up to connectors joined to shapes on
 * a page. The tests of candidate, quality and escAngle send their input as a line of text to
 * linkroute.py and compare its answer, so the order of fields here and in the script must stay in
 * step. namedForms and curveCounts hold the expected results in their rows instead. The tests on a
 * page rely on lazy routing: joining or moving marks the track dirty, and GetBoundRect computes
 * it. Angles are hundredths of a degree and y grows downwards, so 0 leaves to the right, 9000 up,
 * 18000 left and 27000 down.
 */
#include "linktestkit.h"

#include <QtTest/QtTest>

#include <climits>
#include <memory>

// addColumn and QFETCH carry values as QVariant, so the geometry types used as columns have to be
// known to the meta-type system.
Q_DECLARE_METATYPE(GVPPoint)
Q_DECLARE_METATYPE(GVPRect)

namespace {

// The order left, top, right, bottom is part of the request line for the script, in candidate as
// well as in quality.
QString rectArgs(const GVPRect& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

// A negative d shrinks: namedForms gets the shape's own rectangle (0, 0, 100, 50) back from the
// keep-away rectangle (-20, -20, 120, 70) with d = -20.
GVPRect grow(const GVPRect& r, int d)
{
    return GVPRect(r.left - d, r.top - d, r.right + d, r.bottom + d);
}

// One candidate as the routing formulas give it, from the Python script.
QString expected(int style, const GVPPoint& p1, int a1, const GVPRect& b1, const GVPRect& k1, const GVPPoint& p2,
                 int a2, const GVPRect& b2, const GVPRect& k2, const gvpLinkInfoRec& rec)
{
    // The request is one line of 29 numbers read by position: the style, then for each end its
    // point, angle, bound rectangle and keep-away rectangle, then the six line offsets. A number
    // added or left out shifts all that follow it.
    QStringList v;
    for (int n : { style, p1.x, p1.y, a1 })
        v << QString::number(n);
    v << rectArgs(b1) << rectArgs(k1);
    for (int n : { p2.x, p2.y, a2 })
        v << QString::number(n);
    v << rectArgs(b2) << rectArgs(k2);
    for (int n : { rec.aMiddleOfs.x, rec.aMiddleOfs.y, rec.aStart2Ofs.x, rec.aStart2Ofs.y, rec.aEnd2Ofs.x,
                   rec.aEnd2Ofs.y })
        v << QString::number(n);
    // The newline ends the request. value(0) gives an empty string when the script prints nothing,
    // so the comparison in the test fails instead of an index running out of range.
    const QString line = v.join(QLatin1Char(' ')) + QLatin1Char('\n');
    return runPython(QStringLiteral("linkroute.py"), {}, line.toLatin1()).value(0);
}

} // namespace

// The routing of connectors: one candidate against the formulas, the
// choice among candidates, escape directions, offsets and curves.
class tst_GVLinkShapeRouting : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once, after the last test function, when the shapes made inside the tests
    // are gone and no longer draw on the pool.
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void candidate_data();
    void candidate();
    void namedForms_data();
    void namedForms();
    void quality_data();
    void quality();
    void escAngle_data();
    void escAngle();
    void equalQualitiesFirstWins();
    void allOverflowFirstStillWins();
    void middleOffsetSurvivesMove();
    void curveCounts_data();
    void curveCounts();
    void noAllowedAngleGivesNoPoints();
    void freshConnectorIsLazy();
};

// Four angles per end give 16 pairs, and three layouts make 48 rows; six more rows cover the other
// styles and a shifted middle line. The rows hold no expected track, because candidate takes it
// from the script.
void tst_GVLinkShapeRouting::candidate_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<GVPPoint>("p1");
    QTest::addColumn<int>("a1");
    QTest::addColumn<GVPRect>("b1");
    QTest::addColumn<GVPPoint>("p2");
    QTest::addColumn<int>("a2");
    QTest::addColumn<GVPRect>("b2");
    QTest::addColumn<GVPPoint>("middle");

    const GVPRect left(0, 0, 100, 50);
    const GVPRect right(300, 0, 400, 50);
    const GVPRect below(300, 200, 400, 250);
    // Once grown by 20, left ends at x 120 and near begins at x 130. The two keep-away rectangles
    // share a range of heights, and a strip 10 wide remains between them.
    const GVPRect near(150, 20, 250, 80);
    const GVPPoint none(0, 0);
    const int angles[4] = { 0, 9000, 18000, 27000 };
    // Every pair of angles for shapes side by side, one below the other and overlapping.
    for (int a1 : angles)
        for (int a2 : angles) {
            QTest::addRow("beside %d-%d", a1, a2) << 0 << GVPPoint(100, 25) << a1 << left << GVPPoint(300, 25) << a2
                                                  << right << none;
            QTest::addRow("diagonal %d-%d", a1, a2) << 0 << GVPPoint(50, 50) << a1 << left << GVPPoint(300, 225)
                                                    << a2 << below << none;
            QTest::addRow("overlapping %d-%d", a1, a2) << 0 << GVPPoint(100, 25) << a1 << left << GVPPoint(150, 50)
                                                       << a2 << near << none;
        }
    QTest::newRow("straight") << 2 << GVPPoint(100, 25) << 0 << left << GVPPoint(300, 225) << 9000 << below << none;
    QTest::newRow("three lines") << 1 << GVPPoint(100, 25) << 0 << left << GVPPoint(300, 225) << 18000 << below
                                 << none;
    QTest::newRow("three lines, vertical") << 1 << GVPPoint(50, 50) << 27000 << left << GVPPoint(350, 200) << 9000
                                           << below << none;
    // The two parts of the offset differ, 17 and 23, so a mix-up of x and y would give another
    // track.
    QTest::newRow("Z with middle offset") << 0 << GVPPoint(100, 25) << 0 << left << GVPPoint(300, 225) << 18000
                                          << below << GVPPoint(17, 23);
    QTest::newRow("curve") << 3 << GVPPoint(100, 25) << 0 << left << GVPPoint(300, 225) << 18000 << below << none;
    QTest::newRow("curve L") << 3 << GVPPoint(100, 25) << 0 << left << GVPPoint(350, 200) << 9000 << below << none;
}

// Runs one candidate with both angles given, so no choice among angles takes place here. The
// keep-away rectangles are the shapes' rectangles grown by 20 on all sides.
void tst_GVLinkShapeRouting::candidate()
{
    QFETCH(int, style);
    QFETCH(GVPPoint, p1);
    QFETCH(int, a1);
    QFETCH(GVPRect, b1);
    QFETCH(GVPPoint, p2);
    QFETCH(int, a2);
    QFETCH(GVPRect, b2);
    QFETCH(GVPPoint, middle);
    CGVLinkShape link;
    link.PutPropIntValue(2001, style);
    gvpLinkInfoRec rec;
    rec.aMiddleOfs = middle;
    // rec goes both ways: it brings the offsets in and takes form and line counts out. The copy
    // keeps the input, so that the script is asked with what the call was given and not with what
    // it wrote.
    const gvpLinkInfoRec given = rec;
    quint64 quality = 0;
    const YPLXPolygon t
        = link.ImpCalcEdgeTrack(p1, a1, b1, grow(b1, 20), p2, a2, b2, grow(b2, 20), &quality, &rec);
    // The text must match the script's answer character for character: track; form; start, end and
    // middle line; rating. The form goes in as its character code, so an 'I' reads 73.
    const QString got = QStringLiteral("%1;%2;%3,%4,%5;%6")
                            .arg(trackText(t))
                            .arg(int(rec.cForm))
                            .arg(rec.nStartLines)
                            .arg(rec.nEndLines)
                            .arg(rec.nMiddleLine)
                            .arg(quality);
    const QString want = expected(style, p1, a1, b1, grow(b1, 20), p2, a2, b2, grow(b2, 20), given);
    if (style == 3) {
        // The script gives the orthogonal track before it is curved; compare its rating.
        QCOMPARE(got.section(QLatin1Char(';'), 1), want.section(QLatin1Char(';'), 1));
    } else {
        QCOMPARE(got, want);
    }
}

// The expected tracks are written out by hand, so the routing is also held to values that don't
// come from the script. k1 and k2 are keep-away rectangles, 20 larger than the shapes on all
// sides.
void tst_GVLinkShapeRouting::namedForms_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<GVPPoint>("p1");
    QTest::addColumn<int>("a1");
    QTest::addColumn<GVPRect>("k1");
    QTest::addColumn<GVPPoint>("p2");
    QTest::addColumn<int>("a2");
    QTest::addColumn<GVPRect>("k2");
    QTest::addColumn<QString>("track");
    QTest::addColumn<int>("form");

    const GVPRect k1(-20, -20, 120, 70);
    // The angles 9000 and 0 point away from the straight path, yet the track has just its two
    // ends: this style ignores them. Its form stays 0, with no letter.
    QTest::newRow("style 2: two points") << 2 << GVPPoint(100, 25) << 9000 << k1 << GVPPoint(300, 225) << 0
                                         << GVPRect(280, 180, 420, 270) << "100,25 300,225" << 0;
    // Each end first runs straight out to the edge of its keep-away rectangle, from x 100 to 120
    // and from 320 to 300; the third line joins these two points at a slant.
    QTest::newRow("style 1: escape segments") << 1 << GVPPoint(100, 25) << 0 << k1 << GVPPoint(320, 40) << 18000
                                              << GVPRect(300, -20, 420, 70) << "100,25 120,25 300,40 320,40" << 0;
    QTest::newRow("facing ports: I") << 0 << GVPPoint(100, 25) << 0 << k1 << GVPPoint(300, 25) << 18000
                                     << GVPRect(280, -20, 420, 70) << "100,25 300,25" << int('I');
    QTest::newRow("0 and 9000: L at (x2, y1)") << 0 << GVPPoint(100, 25) << 0 << k1 << GVPPoint(350, 200) << 9000
                                               << GVPRect(280, 180, 420, 270) << "100,25 350,25 350,200" << int('L');
    // The vertical line stands at x 200, halfway between the facing edges of the keep-away
    // rectangles: (120 + 280) / 2.
    QTest::newRow("Z") << 0 << GVPPoint(100, 25) << 0 << k1 << GVPPoint(300, 225) << 18000
                       << GVPRect(280, 180, 420, 270) << "100,25 200,25 200,225 300,225" << int('Z');
    // Both ends leave to the right, so the track has to go round the farther keep-away rectangle:
    // its right edge, 420, gives the x of the vertical line.
    QTest::newRow("U") << 0 << GVPPoint(100, 25) << 0 << k1 << GVPPoint(400, 225) << 0 << GVPRect(280, 180, 420, 270)
                       << "100,25 420,25 420,225 400,225" << int('U');
}

// Passes nullptr for the rating, which shows that the route can be had without it. The shapes'
// rectangles are won back by shrinking the keep-away ones.
void tst_GVLinkShapeRouting::namedForms()
{
    QFETCH(int, style);
    QFETCH(GVPPoint, p1);
    QFETCH(int, a1);
    QFETCH(GVPRect, k1);
    QFETCH(GVPPoint, p2);
    QFETCH(int, a2);
    QFETCH(GVPRect, k2);
    QFETCH(QString, track);
    QFETCH(int, form);
    CGVLinkShape link;
    link.PutPropIntValue(2001, style);
    gvpLinkInfoRec rec;
    const YPLXPolygon t = link.ImpCalcEdgeTrack(p1, a1, grow(k1, -20), k1, p2, a2, grow(k2, -20), k2, nullptr, &rec);
    QCOMPARE(trackText(t), track);
    QCOMPARE(int(rec.cForm), form);
}

// Rows for the rating of a finished track; a lower number is the better route. An end angle tells
// the way out of the end shape, so a line that runs to the right into its end has 18000 there.
// Rows whose name begins with "overflow" get an extra check in quality.
void tst_GVLinkShapeRouting::quality_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("a1");
    QTest::addColumn<int>("a2");
    QTest::addColumn<bool>("direct");
    QTest::addColumn<GVPRect>("k1");
    QTest::addColumn<GVPRect>("k2");
    QTest::addColumn<QList<int>>("points");

    // A rectangle of one point that no track in these rows touches, for rows where the keep-away
    // rectangles should add nothing.
    const GVPRect none(-9, -9, -9, -9);
    // In the four bonus rows the outer lines shrink against the middle one, 50 to 50, 40 to 100,
    // 30 to 100 and 10 to 100, and the bonus in the names falls from 6 to 0.
    QTest::newRow("Z bonus 6") << "Z" << 0 << 18000 << false << none << none << QList<int>{ 0, 0, 50, 0, 50, 50, 100, 50 };
    QTest::newRow("Z bonus 4") << "Z" << 0 << 18000 << false << none << none << QList<int>{ 0, 0, 40, 0, 40, 100, 80, 100 };
    QTest::newRow("Z bonus 2") << "Z" << 0 << 18000 << false << none << none << QList<int>{ 0, 0, 30, 0, 30, 100, 60, 100 };
    QTest::newRow("Z bonus 0") << "Z" << 0 << 18000 << false << none << none << QList<int>{ 0, 0, 10, 0, 10, 100, 20, 100 };
    QTest::newRow("Z vertical start +1") << "Z" << 27000 << 9000 << false << none << none
                                         << QList<int>{ 0, 0, 0, 50, 50, 50, 50, 100 };
    // The track is 3 long, less than the bonus of 6 that equal parts earn in the first row. The
    // result is unsigned, so a plain subtraction would wrap to a huge rating.
    QTest::newRow("Z bonus eats all") << "Z" << 0 << 18000 << false << none << none << QList<int>{ 0, 0, 1, 0, 1, 1, 2, 1 };
    QTest::newRow("U: L + n 2^24") << "U" << 0 << 0 << false << none << none << QList<int>{ 0, 0, 50, 0, 50, 50, 0, 50 };
    QTest::newRow("I: plain length") << "I" << 0 << 18000 << false << none << none << QList<int>{ 0, 0, 70, 0 };
    // The line runs right, but the start asks for left and the end for right, so both ends are
    // wrong at once, on top of the direct flag.
    QTest::newRow("direct and wrong ends: 2^28 each") << "I" << 18000 << 0 << true << none << none
                                                      << QList<int>{ 0, 0, 70, 0 };
    // The first rectangle holds all four points, the second just (50, 50), so the two counts
    // differ and can't be swapped unnoticed.
    QTest::newRow("points inside keep-away") << "U" << 0 << 0 << false << GVPRect(-5, -5, 60, 60)
                                             << GVPRect(40, 40, 90, 90) << QList<int>{ 0, 0, 50, 0, 50, 50, 0, 50 };
    // Neither end lies in x 20 to 30, yet the line passes right through the rectangle. A test of
    // the points alone would miss this.
    QTest::newRow("segment spans a rectangle") << "I" << 0 << 18000 << false << GVPRect(20, -10, 30, 10) << none
                                               << QList<int>{ 0, 0, 70, 0 };
    QList<int> many;
    for (int i = 0; i < 16; ++i)
        many << i * 10 << (i % 2) * 10;
    // Sixteen points, one more than the limit in the row's name, as a zigzag from (0, 0) to (150,
    // 10).
    QTest::newRow("overflow: n > 15") << "?" << 0 << 0 << false << none << none << many;
    QList<int> inside;
    for (int i = 0; i < 10; ++i)
        inside << 5 + i << 5;
    // Ten points stay under the point limit, but each of them lies in both rectangles, which
    // brings the hits to 20.
    QTest::newRow("overflow: conflicts > 15") << "?" << 0 << 0 << false << GVPRect(0, 0, 40, 10)
                                              << GVPRect(0, 0, 40, 10) << inside;
    // A step across more than half the coordinate range, its length still
    // within the rating: its direction is the one it takes (a difference in
    // 32 bits wrapped and turned it round).
    QTest::newRow("far apart: rightward step") << "I" << 0 << 18000 << false << none << none
                                               << QList<int>{ -2100000000, 0, 100000000, 0 };
    // The step is 2200000000 long: more than INT_MAX, but still below the cap of 0xFFFFFFFE, so
    // the true length has to come out.
    QTest::newRow("far apart: leftward step") << "I" << 18000 << 0 << false << none << none
                                              << QList<int>{ 2100000000, 7, -100000000, 7 };
    QTest::newRow("far apart: upward step") << "I" << 9000 << 27000 << false << none << none
                                            << QList<int>{ 0, 2100000000, 0, -100000000 };
    // Down by 2148483648 from the lowest coordinate, then 999995 across. The end angle 18000
    // points back along the last line, as a correct end does.
    QTest::newRow("far apart: downward step, then across") << "L" << 27000 << 18000 << false << none << none
                                                           << QList<int>{ 5, INT_MIN, 5, 1000000, 1000000, 1000000 };
    // Two lines of 4200000000 add up to 8400000000. Kept in 32 bits that would be 4105032704,
    // which looks like a valid rating below the cap.
    QTest::newRow("overflow: wrapped sum") << "L" << 0 << 0 << false << none << none
                                           << QList<int>{ -2100000000, 0, 2100000000, 0, -2100000000, 0 };
    // From INT_MIN to INT_MAX the length is 4294967295, just one above the cap, so the limit
    // itself is tried.
    QTest::newRow("overflow: exactly 0xFFFFFFFF") << "I" << 0 << 18000 << false << none << none
                                                  << QList<int>{ INT_MIN, 0, INT_MAX, 0 };
}

// Rates a given track without routing one. The points come as a flat list x, y, x, y, and are put
// both into the polygon and into the script's line.
void tst_GVLinkShapeRouting::quality()
{
    QFETCH(QString, form);
    QFETCH(int, a1);
    QFETCH(int, a2);
    QFETCH(bool, direct);
    QFETCH(GVPRect, k1);
    QFETCH(GVPRect, k2);
    QFETCH(QList<int>, points);
    YPLXPolygon t(16, 16);
    QString pts;
    for (int i = 0; i + 1 < points.size(); i += 2) {
        t.Insert(t.GetPointCount(), GVPPoint(points[i], points[i + 1]), XPOLY_NORMAL);
        pts += QStringLiteral(" %1 %2").arg(points[i]).arg(points[i + 1]);
    }
    const quint64 got = CGVLinkShape::ImpCalcQuality(t, a1, a2, form.at(0).toLatin1(), direct, k1, k2);
    // There is no space between %6 and %7, because each number pair in pts brings its own leading
    // space.
    const QString line = QStringLiteral("q %1 %2 %3 %4 %5 %6%7\n")
                             .arg(a1)
                             .arg(a2)
                             .arg(form)
                             .arg(direct ? 1 : 0)
                             .arg(rectArgs(k1), rectArgs(k2), pts);
    const QString want = runPython(QStringLiteral("linkroute.py"), {}, line.toLatin1()).value(0);
    QCOMPARE(QString::number(got), want);
    // The row's name decides here: a row that is meant to reach the cap must keep the prefix
    // "overflow", or it is compared with the script alone.
    if (QByteArray(QTest::currentDataTag()).startsWith("overflow"))
        QCOMPARE(got, quint64(0xFFFFFFFEull));
}

// The result is a set of bits: 1 left, 2 right, 4 up, 8 down. Near a corner two directions tie, so
// (1, 1) gives 1 + 4 = 5, and the centre allows all with 255.
void tst_GVLinkShapeRouting::escAngle_data()
{
    QTest::addColumn<GVPPoint>("point");
    QTest::addColumn<int>("esc");
    QTest::newRow("centre") << GVPPoint(50, 25) << 255;
    QTest::newRow("left edge middle") << GVPPoint(0, 25) << 1;
    QTest::newRow("right edge middle") << GVPPoint(100, 25) << 2;
    QTest::newRow("top edge middle") << GVPPoint(50, 0) << 4;
    QTest::newRow("bottom near middle") << GVPPoint(49, 50) << 8;
    QTest::newRow("near top-left corner") << GVPPoint(1, 1) << 5;
    QTest::newRow("near bottom-right corner") << GVPPoint(99, 49) << 10;
    QTest::newRow("vertical middle line") << GVPPoint(50, 3) << 4;
    // The plus binds before the stream operator, so the expected value is 21. The two parts are
    // added, not joined as bits: 12 | 9 would be 13.
    QTest::newRow("horizontal middle, diagonal") << GVPPoint(25, 25) << 12 + 9;
}

void tst_GVLinkShapeRouting::escAngle()
{
    QFETCH(GVPPoint, point);
    QFETCH(int, esc);
    CGVRectShape shape(GVPRect(0, 0, 100, 50));
    const int got = CGVLinkShape::ImpCalcEscAngle(&shape, point);
    const QString line = QStringLiteral("esc 0 0 100 50 %1 %2\n").arg(point.x).arg(point.y);
    QCOMPARE(QString::number(got), runPython(QStringLiteral("linkroute.py"), {}, line.toLatin1()).value(0));
    QCOMPARE(got, esc);
    // An end without a shape has no side to prefer and gets the same 255 as the centre, whatever
    // the point.
    QCOMPARE(int(CGVLinkShape::ImpCalcEscAngle(nullptr, point)), 255);
}

void tst_GVLinkShapeRouting::equalQualitiesFirstWins()
{
    // Two free ends on one point: every pair of angles rates alike.
    CGVLinkShape link;
    GVPObjConnection c1, c2;
    gvpLinkInfoRec rec;
    link.SetPoints({ GVPPoint(10, 10), GVPPoint(10, 10) });
    // This overload tries the angles itself and leaves the chosen pair in rec. With equal ratings
    // the first pair, 0 and 0, has to stay; a comparison that also accepts an equal rating would
    // end on the last pair.
    link.ImpCalcEdgeTrack(link.GetEdgeTrack(), c1, c2, &rec);
    QCOMPARE(rec.nStartAngle, 0);
    QCOMPARE(rec.nEndAngle, 0);
    // Straight lines rate alike for every pair of angles as well.
    link.PutPropIntValue(2001, 2);
    link.SetPoints({ GVPPoint(0, 0), GVPPoint(100, 40) });
    link.ImpCalcEdgeTrack(link.GetEdgeTrack(), c1, c2, &rec);
    QCOMPARE(rec.nStartAngle, 0);
    QCOMPARE(rec.nEndAngle, 0);
}

// The ends lie 4200000000 apart, near the limit of the rating. The search must still settle on a
// pair: two points and the angles 0 and 0 show that the first one was taken and the track was not
// left empty.
void tst_GVLinkShapeRouting::allOverflowFirstStillWins()
{
    CGVLinkShape link;
    link.PutPropIntValue(2001, 2);
    link.SetPoints({ GVPPoint(-2100000000, 0), GVPPoint(2100000000, 5) });
    GVPObjConnection c1, c2;
    gvpLinkInfoRec rec;
    const YPLXPolygon t = link.ImpCalcEdgeTrack(link.GetEdgeTrack(), c1, c2, &rec);
    QCOMPARE(int(t.GetPointCount()), 2);
    QCOMPARE(rec.nStartAngle, 0);
    QCOMPARE(rec.nEndAngle, 0);
}

void tst_GVLinkShapeRouting::middleOffsetSurvivesMove()
{
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    CGVRectShape* a = addRect(page, GVPRect(0, 0, 100, 50));
    CGVRectShape* b = addRect(page, GVPRect(300, 200, 400, 250));
    CGVLinkShape* link = addLink(page, a, b);
    // Joining doesn't route. Without this call the form and the middle line would not be known
    // yet.
    link->GetBoundRect();
    QCOMPARE(int(link->m_aEdgeInfo.cForm), int('Z'));
    const int idx = link->m_aEdgeInfo.nMiddleLine;
    const int xBefore = link->GetEdgeTrack()[quint16(idx)].x;
    // The offset goes into the connector's routing data, not into the points, so that it is
    // applied again each time the track is computed.
    link->m_aEdgeInfo.ImpSetLineVersatz(GVP_LINK_MIDDLE, link->GetEdgeTrack(), 30);
    b->Move(GVPSize(40, 10));
    // Move has just marked the track dirty. This call makes the new route, and t is read after it.
    link->GetBoundRect();
    const YPLXPolygon& t = link->GetEdgeTrack();
    QCOMPARE(int(link->m_aEdgeInfo.cForm), int('Z'));
    // The routed middle moved with the shape by 20; the offset stays on top.
    QCOMPARE(t[quint16(idx)].x, xBefore + 20 + 30);
    QCOMPARE(t[quint16(idx + 1)].x, xBefore + 20 + 30);
    int stored = 0;
    link->GetPropIntValue(stored, 2009);
    QCOMPARE(stored, 30);
}

// points holds x, y and angle of the start, then the same for the end. flags has one digit per
// point of the curve, so its length is also the expected point count, 4 for the L and 7 for the C.
void tst_GVLinkShapeRouting::curveCounts_data()
{
    QTest::addColumn<QList<int>>("points");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("flags");
    QTest::newRow("L: 3 into 4") << QList<int>{ 100, 25, 0, 350, 200, 9000 } << int('L') << "0220";
    QTest::newRow("C: 6 into 7") << QList<int>{ 100, 25, 0, 130, 25, 18000 } << int('C') << "0223220";
}

// Routes the same ends twice, as an orthogonal track and as a curve, and compares the two: the
// curve has one point more and keeps both end points.
void tst_GVLinkShapeRouting::curveCounts()
{
    QFETCH(QList<int>, points);
    QFETCH(int, form);
    QFETCH(QString, flags);
    CGVLinkShape ortho, curve;
    curve.PutPropIntValue(2001, 3);
    const GVPPoint p1(points[0], points[1]);
    const GVPPoint p2(points[3], points[4]);
    const GVPRect k1(-20, -20, 120, 70);
    // The end sits in the middle of its shape's top edge. For the L this gives (280, 180, 420,
    // 270), clear of k1; for the C it gives (60, 5, 200, 95), which overlaps k1.
    const GVPRect k2(p2.x - 70, p2.y - 20, p2.x + 70, p2.y + 70);
    gvpLinkInfoRec rec;
    const YPLXPolygon straight = ortho.ImpCalcEdgeTrack(p1, points[2], grow(k1, -20), k1, p2, points[5],
                                                        grow(k2, -20), k2, nullptr, &rec);
    QCOMPARE(int(rec.cForm), form);
    const YPLXPolygon t = curve.ImpCalcEdgeTrack(p1, points[2], grow(k1, -20), k1, p2, points[5], grow(k2, -20), k2,
                                                 nullptr, &rec);
    QCOMPARE(int(t.GetPointCount()), straight.GetPointCount() + 1);
    QCOMPARE(flagText(t), flags);
    QCOMPARE(t[0], straight[0]);
    QCOMPARE(t[quint16(t.GetPointCount() - 1)], straight[quint16(straight.GetPointCount() - 1)]);
}

void tst_GVLinkShapeRouting::noAllowedAngleGivesNoPoints()
{
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    CGVRectShape* a = addRect(page, GVPRect(0, 0, 100, 50));
    CGVPortShape port;
    port.m_nPortId = 1;
    // 16 is none of the four direction bits 1, 2, 4 and 8, so the port allows no way out and no
    // pair of angles is left to try.
    port.m_nEscDir = 16;
    a->ForceGluePointList()->Insert(port);
    CGVLinkShape* link = addLink(page, a, nullptr);
    // With both automatic choices off, the start is tied to the port named by nConId, and its
    // escape direction counts.
    link->m_aCon1.bBestConnection = link->m_aCon1.bBestVertex = 0;
    link->m_aCon1.nConId = 1;
    link->SetPoints({ GVPPoint(0, 0), GVPPoint(200, 200) });
    link->GetBoundRect();
    QCOMPARE(int(link->GetEdgeTrack().GetPointCount()), 0);
    // A track of no points still answers its geometry.
    link->GetSnapRect();
    // These calls check no value; they have to get through a track without points, where there is
    // no first point to read.
    link->GetPoint(0);
    QCOMPARE(link->GetHdlCount(), quint16(0));
}

// Follows the dirty flag through its cycle: set when joined, cleared by GetBoundRect together with
// a new track, and set again when a joined shape moves, without any call on the connector itself.
void tst_GVLinkShapeRouting::freshConnectorIsLazy()
{
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    CGVRectShape* a = addRect(page, GVPRect(0, 0, 100, 50));
    CGVRectShape* b = addRect(page, GVPRect(300, 0, 400, 50));
    CGVLinkShape* link = addLink(page, a, b);
    QCOMPARE(link->m_bEdgeTrackDirty, 1);
    QCOMPARE(int(link->GetEdgeTrack().GetPointCount()), 0);
    link->GetBoundRect();
    QCOMPARE(link->m_bEdgeTrackDirty, 0);
    QCOMPARE(trackText(link->GetEdgeTrack()), QString("100,25 300,25"));
    // The vertex each end chose: right middle of a, left middle of b.
    QCOMPARE(int(link->m_aCon1.nConId), 1);
    QCOMPARE(int(link->m_aCon2.nConId), 3);
    a->Move(GVPSize(0, 10));
    QCOMPARE(link->m_bEdgeTrackDirty, 1);
}

QTEST_MAIN(tst_GVLinkShapeRouting)
#include "tst_gvlinkshaperouting.moc"
