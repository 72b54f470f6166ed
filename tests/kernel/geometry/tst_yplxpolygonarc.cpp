// Bezier polygons from point arrays and arcs, arcs as cubic segments, the
// connector smoothing and the nearest point, against the reference answers
// of xpolyarc_oracle.py (the written rules, scipy and shapely).

#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolygon.h"

#include "shapelyoracle.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>

namespace {

// As right or bottom of a GVPRect this value marks the rectangle as empty.
const int nEmpty = -32767;

// The directory comes in as a string macro from the build and is joined with the file name at
// compile time, so it must be defined as a quoted literal.
QString Oracle()
{
    return QStringLiteral(GV_TEST_DATA_DIR "/xpolyarc_oracle.py");
}

QJsonArray Pair(int x, int y)
{
    return QJsonArray{x, y};
}

// Gives the script a list of [x, y] pairs; an empty vector becomes an empty list.
QJsonArray Points(const QVector<GVPPoint>& rPts)
{
    QJsonArray a;
    for (const GVPPoint& p : rPts)
        a.append(Pair(p.x, p.y));
    return a;
}

// The id serves twice, as the row name and, after "arc ", as the key of the reference answer, so
// ids must be unique. Start and sweep are in whole degrees.
struct ArcCase
{
    const char* id;
    GVPRect rect;
    int start;
    int sweep;
};

// A positive sweep runs counter-clockwise on screen, and sweeps beyond a full turn in either
// direction are limited to 360 degrees. The rows mix both directions, odd side lengths, a sweep of
// 0 and an empty rectangle.
const ArcCase aArcCases[] = {
    {"0/90", GVPRect(0, 0, 100, 60), 0, 90},
    {"0/360", GVPRect(10, 20, 111, 81), 0, 360},
    {"0/450 is the full ellipse", GVPRect(-40, -30, 40, 30), 0, 450},
    {"45/-135", GVPRect(0, 0, 200, 100), 45, -135},
    {"30/400 limited to 360", GVPRect(5, 5, 95, 75), 30, 400},
    {"10/-400 limited to -360", GVPRect(0, 0, 81, 41), 10, -400},
    {"0/0", GVPRect(0, 0, 100, 60), 0, 0},
    {"200/45 odd sides", GVPRect(3, 7, 64, 38), 200, 45},
    {"-90/270", GVPRect(-100, -50, 100, 50), -90, 270},
    {"17/91 two uneven segments", GVPRect(0, 0, 300, 200), 17, 91},
    {"empty rectangle", GVPRect(0, 0, nEmpty, nEmpty), 0, 90},
};

// The position in this list is part of the answer's key ("hermite 0" and so on), so the request
// and the test must see the same order. The last case starts with a doubled point, a segment of
// length 0.
QVector<QVector<GVPPoint>> SmoothingCases()
{
    return {{GVPPoint(0, 0), GVPPoint(100, 40)},
            {GVPPoint(0, 0), GVPPoint(50, 10), GVPPoint(100, 100)},
            {GVPPoint(-30, 20), GVPPoint(40, -60), GVPPoint(90, 10), GVPPoint(20, 70)},
            {GVPPoint(10, 10), GVPPoint(200, 10), GVPPoint(200, 150), GVPPoint(-50, 150), GVPPoint(-50, -80)},
            {GVPPoint(0, 0), GVPPoint(0, 0), GVPPoint(7, 3)}};
}

// Points with rising x and scattered y: i = 0 gives (3, -5) and i = 1 gives (13, 9), since 37 % 23
// = 14. When closed, the last point is replaced by the first and the count stays the same; a
// single point is left alone.
QVector<GVPPoint> FlagPoints(int nCount, bool bClosed)
{
    QVector<GVPPoint> a;
    for (int i = 0; i < nCount; ++i)
        a.append(GVPPoint(10 * i + 3, (i * 37) % 23 - 5));
    if (bClosed && nCount > 1)
        a.last() = a.first();
    return a;
}

// Called once for the request and again in each nearestPoint row. The fixed seed makes both
// produce the same lines and queries, so the number and order of random draws must not depend on
// the caller. Lines have 1 to 8 points, and one query is appended per line.
QVector<QVector<GVPPoint>> RandomPolylines(QVector<GVPPoint>& rQueries)
{
    QRandomGenerator aRandom(73);
    QVector<QVector<GVPPoint>> aLines;
    for (int i = 0; i < 40; ++i) {
        QVector<GVPPoint> aLine;
        const int n = 1 + aRandom.bounded(8);
        for (int k = 0; k < n; ++k)
            aLine.append(GVPPoint(aRandom.bounded(-500, 500), aRandom.bounded(-500, 500)));
        aLines.append(aLine);
        rQueries.append(GVPPoint(aRandom.bounded(-600, 600), aRandom.bounded(-600, 600)));
    }
    return aLines;
}

// Filled once by initTestCase and read by the tests under the same ids. An id that isn't found
// yields an empty object, which reads as zeros and empty lists, so a mistyped key shows up as a
// wrong result and not as a missing one.
QJsonObject s_aAnswers;

} // namespace

// Lets the rectangle and point types be used as test data columns.
Q_DECLARE_METATYPE(GVPRect)
Q_DECLARE_METATYPE(GVPPoint)

class TestYPLXPolygonArc : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void kappa();
    void calcArcBezierPoints_data();
    void calcArcBezierPoints();
    void addArcPoints();
    void pointArrayFlags_data();
    void pointArrayFlags();
    void arcConstructor_data();
    void arcConstructor();
    void smoothing_data();
    void smoothing();
    void nearestPoint_data();
    void nearestPoint();
    void allPointsEqual_data();
    void allPointsEqual();
};

// Qt Test calls this before the other functions, so the answers are ready when the tests read
// them.
void TestYPLXPolygonArc::initTestCase()
{
    // All cases go to the reference script in one run.
    QJsonArray aCases;
    aCases.append(QJsonObject{{"id", "kappa"}, {"kind", "kappa"}});
    for (const ArcCase& c : aArcCases)
        aCases.append(QJsonObject{{"id", QString::fromLatin1("arc ") + c.id},
                                  {"kind", "arc"},
                                  {"rect", QJsonArray{c.rect.left, c.rect.top, c.rect.right, c.rect.bottom}},
                                  {"start", c.start},
                                  {"sweep", c.sweep}});
    // 13 * 2 * 2 * 2 = 104 cases. The booleans enter the id as 0 or 1, as in "flags 3 1 0 1", and
    // pointArrayFlags must put the same four values in the same order.
    for (int n = 1; n <= 13; ++n)
        for (const bool bBezier : {false, true})
            for (const bool bClose : {false, true})
                for (const bool bClosedInput : {false, true})
                    aCases.append(QJsonObject{
                        {"id", QStringLiteral("flags %1 %2 %3 %4").arg(n).arg(bBezier).arg(bClose).arg(bClosedInput)},
                        {"kind", "flags"},
                        {"points", Points(FlagPoints(n, bClosedInput))},
                        {"bezier", bBezier},
                        {"close", bClose}});
    const QVector<QVector<GVPPoint>> aSmooth = SmoothingCases();
    for (int i = 0; i < aSmooth.size(); ++i)
        aCases.append(QJsonObject{
            {"id", QStringLiteral("hermite %1").arg(i)}, {"kind", "hermite"}, {"points", Points(aSmooth[i])}});
    // The queries are filled by the call on the next line, one per polyline, so index i refers to
    // a matching pair.
    QVector<GVPPoint> aQueries;
    const QVector<QVector<GVPPoint>> aLines = RandomPolylines(aQueries);
    for (int i = 0; i < aLines.size(); ++i)
        aCases.append(QJsonObject{{"id", QStringLiteral("nearest %1").arg(i)},
                                  {"kind", "nearest"},
                                  {"polyline", Points(aLines[i])},
                                  {"point", Pair(aQueries[i].x, aQueries[i].y)}});
    // The answers are stored through the pointer, keyed by id.
    runShapelyOracle(Oracle(), aCases, &s_aAnswers);
}

void TestYPLXPolygonArc::kappa()
{
    // The constant of the arc segments is 4 (sqrt 2 - 1) / 3.
    QVERIFY(std::fabs(s_aAnswers["kappa"].toObject()["value"].toDouble() - 0.5522847498) < 1e-9);
}

// The rows carry just the index, so ArcCase needs no registration as a metatype.
void TestYPLXPolygonArc::calcArcBezierPoints_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(sizeof(aArcCases) / sizeof(aArcCases[0])); ++i)
        QTest::newRow(aArcCases[i].id) << i;
}

void TestYPLXPolygonArc::calcArcBezierPoints()
{
    QFETCH(int, index);
    const ArcCase& c = aArcCases[index];
    const QJsonObject aWant = s_aAnswers[QString::fromLatin1("arc ") + c.id].toObject();

    // An arc takes at most four cubic segments of three points each. The start point is returned
    // separately and takes no slot in the array.
    GVPPoint aOut[12];
    // Starts at -1 so that a call which leaves the count unset, for instance for the empty
    // rectangle, fails the comparison.
    int nCount = -1;
    const GVPPoint aStart = CalcArcBezierPoints(c.rect, c.start, c.sweep, aOut, nCount);
    QCOMPARE(aStart, GVPPoint(aWant["start"].toArray()[0].toInt(), aWant["start"].toArray()[1].toInt()));
    const QJsonArray aPts = aWant["points"].toArray();
    QCOMPARE(nCount, aPts.size());
    QVERIFY(nCount <= 12 && nCount % 3 == 0);
    for (int i = 0; i < nCount; ++i)
        QCOMPARE(aOut[i], GVPPoint(aPts[i].toArray()[0].toInt(), aPts[i].toArray()[1].toInt()));
}

void TestYPLXPolygonArc::addArcPoints()
{
    const GVPRect r(0, 0, 100, 60);
    // A full ellipse: a line to (right, cy) and four cubic segments.
    YPLXPolygon aFull(16, 16);
    aFull.AddArcPoints(r, 0, 360);
    // One start point and 4 * 3 curve points. Every third point lies on the ellipse and the two
    // between are control points.
    QCOMPARE(aFull.GetPointCount(), quint16(13));
    QCOMPARE(aFull[0], GVPPoint(100, 30));
    QCOMPARE(aFull[12], GVPPoint(100, 30));
    for (quint16 i = 1; i < 13; ++i)
        QCOMPARE(aFull.IsControl(i), i % 3 != 0);

    // A quarter from the rightmost to the topmost point.
    YPLXPolygon aQuarter(16, 16);
    // One segment: the start at the middle of the right side and three curve points, ending at the
    // middle of the top, (50, 0).
    aQuarter.AddArcPoints(r, 0, 90);
    QCOMPARE(aQuarter.GetPointCount(), quint16(4));
    QCOMPARE(aQuarter[0], GVPPoint(100, 30));
    QCOMPARE(aQuarter[3], GVPPoint(50, 0));

    // Sweep 0: only the line to the start; an empty rectangle: nothing.
    YPLXPolygon aNone(16, 16);
    // 90 degrees is the topmost point, so the line to the start puts (50, 0) into the polygon
    // although no curve follows.
    aNone.AddArcPoints(r, 90, 0);
    QCOMPARE(aNone.GetPointCount(), quint16(1));
    QCOMPARE(aNone[0], GVPPoint(50, 0));
    // Called on the polygon that already holds one point, so the unchanged count shows that
    // nothing was appended.
    aNone.AddArcPoints(GVPRect(0, 0, nEmpty, nEmpty), 0, 90);
    QCOMPARE(aNone.GetPointCount(), quint16(1));
}

// The loops repeat the ranges of initTestCase. A row added here without its request there would
// find no answer.
void TestYPLXPolygonArc::pointArrayFlags_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("bezier");
    QTest::addColumn<bool>("close");
    QTest::addColumn<bool>("closedInput");
    for (int n = 1; n <= 13; ++n)
        for (const bool bBezier : {false, true})
            for (const bool bClose : {false, true})
                for (const bool bClosedInput : {false, true})
                    QTest::addRow("%d points%s%s%s", n, bBezier ? ", bezier" : "", bClose ? ", close" : "",
                                  bClosedInput ? ", ends on first" : "")
                        << n << bBezier << bClose << bClosedInput;
}

void TestYPLXPolygonArc::pointArrayFlags()
{
    QFETCH(int, count);
    QFETCH(bool, bezier);
    QFETCH(bool, close);
    QFETCH(bool, closedInput);
    const QJsonObject aWant =
        s_aAnswers[QStringLiteral("flags %1 %2 %3 %4").arg(count).arg(bezier).arg(close).arg(closedInput)]
            .toObject();
    const QVector<GVPPoint> aPts = FlagPoints(count, closedInput);
    // The constructor takes the Bezier and close choices as integers, hence the conversion from
    // bool.
    const YPLXPolygon aPoly(aPts.constData(), quint16(count), bezier ? 1 : 0, close ? 1 : 0);
    const QJsonArray aWantPts = aWant["points"].toArray();
    const QJsonArray aWantFlags = aWant["flags"].toArray();
    QCOMPARE(int(aPoly.GetPointCount()), aWantPts.size());
    // Room for a closing point is reserved whether or not one is added, so the size is one above
    // the input count in each combination.
    QCOMPARE(int(aPoly.GetSize()), count + 1);
    for (quint16 i = 0; i < aPoly.GetPointCount(); ++i) {
        QCOMPARE(aPoly[i], GVPPoint(aWantPts[i].toArray()[0].toInt(), aWantPts[i].toArray()[1].toInt()));
        QCOMPARE(int(aPoly.GetFlags(i)), aWantFlags[i].toInt());
    }
}

void TestYPLXPolygonArc::arcConstructor_data()
{
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<GVPPoint>("start");
    QTest::addColumn<GVPPoint>("end");
    QTest::addColumn<int>("style");
    const struct
    {
        const char* name;
        GVPRect rect;
    } aRects[] = {{"small", GVPRect(0, 0, 20, 12)},
                  {"wide", GVPRect(10, 10, 410, 110)},
                  {"large", GVPRect(-3000, -2000, 3000, 2000)},
                  {"radii above 32", GVPRect(0, 0, 90, 70)}};
    // Direction points as offsets from the centre.
    const struct
    {
        const char* name;
        int sx, sy, ex, ey;
    } aDirs[] = {{"right to top", 500, 0, 0, -500},
                 {"top to right", 0, -500, 500, 0},
                 {"left to right", -500, 3, 500, 3},
                 {"narrow", 500, -10, 500, -40}};
    // Indexed by the style number. Styles start at 1, so entry 0 is a placeholder.
    const char* aStyles[] = {"", "arc", "pie", "chord", "other style"};
    for (const auto& r : aRects)
        for (const auto& d : aDirs)
            for (const int nStyle : {1, 2, 3, 4}) {
                const GVPPoint c = r.rect.CenterPoint();
                QTest::addRow("%s %s %s", r.name, d.name, aStyles[nStyle])
                    << r.rect << GVPPoint(c.x + d.sx, c.y + d.sy) << GVPPoint(c.x + d.ex, c.y + d.ey) << nStyle;
            }
}

// The expected points come from YPLPolygon here, not from the script: both constructors must give
// the same outline, point for point.
void TestYPLXPolygonArc::arcConstructor()
{
    QFETCH(GVPRect, rect);
    QFETCH(GVPPoint, start);
    QFETCH(GVPPoint, end);
    QFETCH(int, style);
    // Style 2 is a pie and 3 a chord; every other value, 4 in these rows, is treated as an arc.
    const YPLPolyStyle eStyle = style == 2 ? YPL_POLY_PIE : style == 3 ? YPL_POLY_CHORD : YPL_POLY_ARC;
    const YPLPolygon aKernel(rect, start, end, eStyle);
    const YPLXPolygon aPoly(rect, start, end, style);
    QVERIFY(aKernel.GetSize() >= 16);
    QCOMPARE(aPoly.GetPointCount(), aKernel.GetSize());
    QCOMPARE(aPoly.GetSize(), aKernel.GetSize());
    for (quint16 i = 0; i < aPoly.GetPointCount(); ++i) {
        QCOMPARE(aPoly[i], aKernel.GetPoint(i));
        // The arc is stored as a polyline, so no point may carry a control flag.
        QCOMPARE(aPoly.GetFlags(i), XPOLY_NORMAL);
    }
    // A pie begins and ends on the same point, which closes its outline.
    if (style == 2)
        QCOMPARE(aPoly[0], aPoly[quint16(aPoly.GetPointCount() - 1)]);

    // Empty and inside-out rectangles give no points and room for 16.
    for (const GVPRect& r : {GVPRect(0, 0, nEmpty, nEmpty), GVPRect(10, 10, 10, 40), GVPRect(10, 40, 50, 20)}) {
        const YPLXPolygon aNone(r, start, end, style);
        QCOMPARE(aNone.GetPointCount(), quint16(0));
        QCOMPARE(aNone.GetSize(), quint16(16));
    }
}

void TestYPLXPolygonArc::smoothing_data()
{
    QTest::addColumn<int>("index");
    const QVector<QVector<GVPPoint>> aCases = SmoothingCases();
    for (int i = 0; i < aCases.size(); ++i)
        QTest::addRow("%d points, case %d", int(aCases[i].size()), i) << i;
}

void TestYPLXPolygonArc::smoothing()
{
    QFETCH(int, index);
    const QVector<GVPPoint> aIn = SmoothingCases()[index];
    const QJsonArray aWant = s_aAnswers[QStringLiteral("hermite %1").arg(index)].toObject()["points"].toArray();

    GVPPoint* pOut = nullptr;
    int nCount = -1;
    // MakeLinkArrowPoints returns an array the caller must free and also passes its address out
    // through pOut. The unique_ptr takes ownership, so pOut is valid while aOwned lives.
    std::unique_ptr<GVPPoint[]> aOwned(CGVDrawHelper::MakeLinkArrowPoints(aIn.constData(), aIn.size(), pOut, nCount));
    QCOMPARE(aOwned.get(), pOut);
    const int n = aIn.size();
    // Two points come back as they are. Otherwise each of the n - 1 segments gives 11 points and
    // the final point is added, 11 (n - 1) + 1 = 11n - 10; three points give 23.
    QCOMPARE(nCount, n == 2 ? 2 : 11 * n - 10);
    QCOMPARE(nCount, aWant.size());
    for (int i = 0; i < nCount; ++i) {
        for (int axis = 0; axis < 2; ++axis) {
            const double fWant = aWant[i].toArray()[axis].toDouble();
            const int nGot = axis ? pOut[i].y : pOut[i].x;
            // Truncated toward zero; a value a hair off a whole number may
            // land on either side of it.
            const double fNear = std::round(fWant);
            const bool bOk = std::fabs(fWant - fNear) < 1e-7
                ? (nGot == int(fNear) || nGot == int(std::trunc(fWant)))
                : nGot == int(std::trunc(fWant));
            QVERIFY2(bOk, qPrintable(QStringLiteral("point %1 axis %2: %3 against %4")
                                         .arg(i).arg(axis).arg(nGot).arg(fWant, 0, 'g', 12)));
        }
        // Every 11th output point begins a new segment and must be the input point itself,
        // exactly: index 11 is input point 1.
        if (i % 11 == 0 && n > 2)
            QCOMPARE(pOut[i], aIn[i / 11]);
    }
}

void TestYPLXPolygonArc::nearestPoint_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < 40; ++i)
        QTest::addRow("random polyline %d", i) << i;
}

void TestYPLXPolygonArc::nearestPoint()
{
    QFETCH(int, index);
    QVector<GVPPoint> aQueries;
    // This call also fills aQueries, so the query can be read only after it.
    const QVector<GVPPoint> aLine = RandomPolylines(aQueries)[index];
    const GVPPoint aQuery = aQueries[index];
    const QJsonArray aWant = s_aAnswers[QStringLiteral("nearest %1").arg(index)].toObject()["point"].toArray();
    const double fx = aWant[0].toDouble(), fy = aWant[1].toDouble();

    // The polygon starts empty, and assigning through the index extends it point by point.
    YPLXPolygon aPoly(16, 16);
    for (int i = 0; i < aLine.size(); ++i)
        aPoly[quint16(i)] = aLine[i];
    // Control points count as polyline points.
    if (aLine.size() > 2)
        aPoly.SetFlags(1, XPOLY_CONTROL);
    const CPoint aGot = aPoly.GetNearestPoint(aQuery);
    // The result has whole coordinates while the reference is exact, so each axis may differ by up
    // to one unit.
    QVERIFY2(std::fabs(aGot.x - fx) <= 1.0 && std::fabs(aGot.y - fy) <= 1.0,
             qPrintable(QStringLiteral("(%1, %2) against (%3, %4)").arg(aGot.x).arg(aGot.y).arg(fx).arg(fy)));

    // The segment alone: its first two points against shapely's answer for
    // the nearer of the polyline's points when the polyline is that segment.
    if (aLine.size() == 2) {
        GVPPoint aOn;
        NearestPointOnSegment(aLine[0], aLine[1], aQuery, aOn);
        QVERIFY(std::fabs(aOn.x - fx) <= 1.0 && std::fabs(aOn.y - fy) <= 1.0);
    }
}

// With no points or one there is nothing that could differ, so both count as equal. The two mixed
// rows put the odd point at either end, where a loop that starts late or stops early would miss
// it.
void TestYPLXPolygonArc::allPointsEqual_data()
{
    QTest::addColumn<QVector<GVPPoint>>("points");
    QTest::addColumn<bool>("equal");
    QTest::newRow("empty") << QVector<GVPPoint>() << true;
    QTest::newRow("one point") << QVector<GVPPoint>{GVPPoint(4, 5)} << true;
    QTest::newRow("three equal") << QVector<GVPPoint>{GVPPoint(4, 5), GVPPoint(4, 5), GVPPoint(4, 5)} << true;
    QTest::newRow("last differs") << QVector<GVPPoint>{GVPPoint(4, 5), GVPPoint(4, 5), GVPPoint(4, 6)} << false;
    QTest::newRow("first differs") << QVector<GVPPoint>{GVPPoint(3, 5), GVPPoint(4, 5), GVPPoint(4, 5)} << false;
}

// For the empty row the loop does not run, and the polygon keeps its 16 free slots without a
// point. The answer must come from the count, not from the allocated size.
void TestYPLXPolygonArc::allPointsEqual()
{
    QFETCH(QVector<GVPPoint>, points);
    QFETCH(bool, equal);
    YPLXPolygon aPoly(16, 16);
    for (int i = 0; i < points.size(); ++i)
        aPoly[quint16(i)] = points[i];
    QCOMPARE(aPoly.AllPointsEqual(), equal);
}

QTEST_MAIN(TestYPLXPolygonArc)
#include "tst_yplxpolygonarc.moc"
