/*
 * Checks how YPLXPolygon reads SVG path data, and its smaller services: mapping, path strings,
 * bounds, point access and import from QPainterPath. Reader tests pass a string to ParsePathSvg,
 * which appends points to the polygon and returns whether the outline is left open, then compare
 * the "x y flag" text from xtext. Fixed tables cover the grammar, a Python script judges curve
 * accuracy from outside, and long or random input tests the point cap XPOLY_MAXREAD.
 */
#include "kernel/geometry/yplxpolygon.h"

#include "gvptestformat.h"
#include "xpolytestutil.h"

#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>
#include <QtTest/QtTest>

#include <limits>

namespace {
// Starts from an empty polygon because reading appends; the open result goes out through the
// pointer when one is given.
QString parsed(const QString& data, bool* open = nullptr)
{
    YPLXPolygon x(16, 16);
    const bool b = x.ParsePathSvg(data, true);
    if (open)
        *open = b;
    return xtext(x);
}

// Outline of many points: n repetitions of the piece.
QString repeated(const QString& piece, int n)
{
    QString s = QStringLiteral("M 0 0 ");
    // Reserving up front avoids repeated reallocation while tens of thousands of pieces are
    // appended.
    s.reserve(s.size() + piece.size() * n);
    for (int i = 0; i < n; ++i)
        s += piece;
    return s;
}
} // namespace

class tst_YPLXPolygonSvg : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void emptyData();
    void arcSides();
    void againstSvgElements();
    void pointCap_data();
    void pointCap();
    void appendsToAFullPolygon();
    void getCoord_data();
    void getCoord();
    void fuzz();
    void mapKeepsSharedCopies();
    void quadPointsAndPathString();
    void setPointsKeepsFlags();
    void clipBounds();
    void pointAccess();
    void fromPainterPath();
};

// Expected flags show how a point is used: 1 where a curve starts from it, 2 for a control, 0
// otherwise. Coordinates are rounded to whole units, so .5 becomes 1 and 10.5 becomes 11.
void tst_YPLXPolygonSvg::parse_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("points");
    QTest::addColumn<bool>("open");

    QTest::newRow("closed triangle, commas and repeats")
        << "M 10,10 L 20 10 20 20 Z" << "10 10 0, 20 10 0, 20 20 0, 10 10 0" << false;
    QTest::newRow("open line") << "M0 0 L10 0" << "0 0 0, 10 0 0" << true;
    // Z returns to the start of its own subpath, 20 0, not to the first point of the data, and the
    // outline still counts as open.
    QTest::newRow("two movetos stay open")
        << "M0 0 L10 0 M20 0 L30 0 Z" << "0 0 0, 10 0 0, 20 0 0, 30 0 0, 20 0 0" << true;
    QTest::newRow("pair after m repeats as l") << "m 10 10 20 0" << "10 10 0, 30 10 0" << true;
    QTest::newRow("cubic") << "M0 0 C 0 10 10 10 10 0" << "0 0 1, 0 10 2, 10 10 2, 10 0 0" << true;
    // The cubic's controls lie two thirds of the way from each end to the quadratic control: 0 +
    // 2/3 * 10 = 6.67 and 20 - 2/3 * 10 = 13.33, stored as 7 and 13.
    QTest::newRow("quadratic raised to cubic") << "M0 0 Q 10 10 20 0" << "0 0 1, 7 7 2, 13 7 2, 20 0 0" << true;
    QTest::newRow("S after Q takes the current point")
        << "M0 0 Q 30 30 60 0 S 90 0 120 0"
        << "0 0 1, 20 20 2, 40 20 2, 60 0 1, 60 0 2, 90 0 2, 120 0 0" << true;
    // T reflects only a quadratic's control. After C its control is the current point 30 0, so
    // raising it to a cubic gives 30 0 and 60 - 2/3 * 30 = 40.
    QTest::newRow("T after C takes the current point")
        << "M0 0 C 0 30 30 30 30 0 T 60 0"
        << "0 0 1, 0 30 2, 30 30 2, 30 0 1, 30 0 2, 40 0 2, 60 0 0" << true;
    // The control 10 10 mirrored at the current point 10 0 gives 10 -10; the relative numbers then
    // add to 10 0, giving 20 -10 and 20 0.
    QTest::newRow("S reflects the last control")
        << "M0 0 C 0 10 10 10 10 0 s 10 -10 10 0"
        << "0 0 1, 0 10 2, 10 10 2, 10 0 1, 10 -10 2, 20 -10 2, 20 0 0" << true;
    QTest::newRow("relative H and V") << "M 5 5 h 10 v 10 H 0 V 0" << "5 5 0, 15 5 0, 15 15 0, 0 15 0, 0 0 0" << true;
    // A sign or a second dot starts a new number: "30-40-50 60" is four numbers and ".5.5" two.
    // The relative l then moves 10 -20 to 40 -60 and on to -10 0.
    QTest::newRow("signs and dots separate numbers")
        << "M10-20l30-40-50 60M.5.5L10.5.5" << "10 -20 0, 40 -60 0, -10 0 0, 1 1 0, 11 1 0" << true;
    QTest::newRow("exponents") << "M 1e1 2E1 L 1.5e+2 -0.5e-1" << "10 20 0, 150 0 0" << true;
    QTest::newRow("nan reads as 0") << "M nan 5 L NaN nan" << "0 5 0, 0 0 0" << true;
    QTest::newRow("F number ignored") << "M 0 0 F 1 L 10 0" << "0 0 0, 10 0 0" << true;
    QTest::newRow("same point twice is one point") << "M 3 3 L 3 3 L 4 4" << "3 3 0, 4 4 0" << true;
    QTest::newRow("first point again before the last")
        << "M0 0 L10 0 L10 10 L0 0 L5 5" << "0 0 0, 10 0 0, 10 10 0, 0 0 0, 5 5 0" << false;
    // Z adds the start point even when the outline already stands there, whereas a lineto to the
    // current point adds nothing.
    QTest::newRow("explicitly closed then Z")
        << "M0 0 L10 0 L10 10 L0 0 Z" << "0 0 0, 10 0 0, 10 10 0, 0 0 0, 0 0 0" << false;
    QTest::newRow("curve after Z starts at the subpath start")
        << "M 0 0 L 10 0 Z C 0 10 10 10 10 0" << "0 0 0, 10 0 0, 0 0 1, 0 10 2, 10 10 2, 10 0 0" << true;
    QTest::newRow("arc without radius is a line") << "M 0 0 A 0 10 0 0 1 50 50" << "0 0 0, 50 50 0" << true;
    QTest::newRow("arc to its own start is left out") << "M 50 50 A 10 10 0 0 1 50 50 L 60 60" << "50 50 0, 60 60 0" << true;

    // Data that does not start with a moveto starts at the current point.
    QTest::newRow("curve before any M") << "C 0 10 10 10 10 0" << "0 0 1, 0 10 2, 10 10 2, 10 0 0" << true;
    QTest::newRow("relative curve before any M") << "c 0 10 10 10 10 0" << "0 0 1, 0 10 2, 10 10 2, 10 0 0" << true;
    QTest::newRow("quadratic before any M") << "T 30 0" << "0 0 1, 0 0 2, 10 0 2, 30 0 0" << true;
    QTest::newRow("line before any M") << "L 10 10" << "0 0 0, 10 10 0" << true;
    QTest::newRow("number first: skipped") << "10 10 L 20 20" << "0 0 0, 20 20 0" << true;
    // Open, but the first point stands again before the last: read as closed.
    QTest::newRow("numbers after Z skipped") << "M 0 0 L 10 10 Z 5 5 L 20 0" << "0 0 0, 10 10 0, 0 0 0, 20 0 0" << false;
    QTest::newRow("Z first, then a line") << "Z 1 2 L 5 5" << "0 0 0, 5 5 0" << true;
    QTest::newRow("unknown command and its numbers skipped") << "M 0 0 X 5 5 -3 L 10 0" << "0 0 0, 10 0 0" << true;
    QTest::newRow("lone signs and dots") << "M 0 0 L - + . L 3 3" << "0 0 0, 3 3 0" << true;

    // Out-of-range numbers: accumulated in double, clamped to the coordinate range.
    QTest::newRow("huge coordinates clamped")
        << "M 1e300 -1e300 L 99999999999 5" << "2147483647 -2147483647 0, 2147483647 5 0" << true;
    // Exponents too long for an integer must saturate: the first number ends at the coordinate
    // limit, the second at 0.
    QTest::newRow("huge exponent clamped") << "M 1e99999999999999999999 -7e-99999999999999999" << "2147483647 0 0" << true;
    QTest::newRow("long digit runs") << "M 123456789012345678901234567890e-25 0000000000000000000000012"
                                     << "12346 12 0" << true;
    // The current point itself is limited: 4000000000 becomes 2147483647 before the last step, so
    // -1 gives 2147483646. Limiting only the stored points would leave it at the maximum.
    QTest::newRow("relative steps past the range")
        << "m 2000000000 0 l 2000000000 0 l -1 0" << "2000000000 0 0, 2147483647 0 0, 2147483646 0 0" << true;
    // With such radii the arc is practically straight, and its controls fall at a third and two
    // thirds of the chord, 3.33 and 6.67. Squaring 1e308 would overflow a double.
    QTest::newRow("huge arc radii") << "M 0 0 A 1e308 1e308 0 0 1 10 0" << "0 0 1, 3 0 2, 7 0 2, 10 0 0" << true;
}

void tst_YPLXPolygonSvg::parse()
{
    QFETCH(QString, data);
    QFETCH(QString, points);
    QFETCH(bool, open);
    // Preset to the wrong answer, so a result that is never written fails the comparison.
    bool b = !open;
    QCOMPARE(parsed(data, &b), points);
    QCOMPARE(b, open);
}

// An empty string returns false, while a string of nothing but separators returns true; neither
// touches the points already held.
void tst_YPLXPolygonSvg::emptyData()
{
    YPLXPolygon x = xpoly("1 1, 2 2");
    QVERIFY(!x.ParsePathSvg(QString(), true));
    QVERIFY(x.ParsePathSvg(QStringLiteral(" , ,\t"), true));
    QCOMPARE(xtext(x), QStringLiteral("1 1 0, 2 2 0"));
    // Reading appends to what the polygon holds.
    QVERIFY(x.ParsePathSvg(QStringLiteral("M 5 5 L 6 6"), true));
    QCOMPARE(xtext(x), QStringLiteral("1 1 0, 2 2 0, 5 5 0, 6 6 0"));
}

// The sweep flag picks the side. With y growing downwards, sweep 1 from 0 0 to 20 0 passes through
// y = -10 and sweep 0 through y = 10. A half circle takes two cubics, 2 * 3 + 1 = 7 points, with
// the join at index 3 and the target at 6.
void tst_YPLXPolygonSvg::arcSides()
{
    YPLXPolygon above(16, 16), below(16, 16);
    above.ParsePathSvg(QStringLiteral("M 0 0 A 10 10 0 0 1 20 0"), true);
    below.ParsePathSvg(QStringLiteral("M 0 0 A 10 10 0 0 0 20 0"), true);
    QCOMPARE(int(above.GetPointCount()), 7);
    QCOMPARE(int(below.GetPointCount()), 7);
    // Two quarter arcs: the join next to the top (or bottom) of the circle.
    QVERIFY(std::abs(above[3].x - 10) <= 1 && std::abs(above[3].y + 10) <= 1);
    QVERIFY(std::abs(below[3].x - 10) <= 1 && std::abs(below[3].y - 10) <= 1);
    QCOMPARE(above[6], GVPPoint(20, 0));
    QCOMPARE(below[6], GVPPoint(20, 0));
    QCOMPARE(int(above.GetFlags(1)), 2);
    QCOMPARE(int(above.GetFlags(3)), 1);

    // Relative arcs move the current point by the target; the large flag
    // takes the long way round.
    YPLXPolygon large(16, 16), small(16, 16);
    // The chord from 10 10 to 10 30 lies sqrt(400 - 100) = 17.3 from the centre, so the long arc
    // reaches 20 + 17.3 = 37.3 to the right, x = 47.3, and the short one 20 - 17.3 = 2.7. The
    // closing "l 5 0" shows where the arc left the current point: 10 30 plus 5 0.
    large.ParsePathSvg(QStringLiteral("M 10 10 a 20 20 0 1 1 0 20 l 5 0"), true);
    small.ParsePathSvg(QStringLiteral("M 10 10 a 20 20 0 0 1 0 20 l 5 0"), true);
    QCOMPARE(large[large.GetPointCount() - 1], GVPPoint(15, 30));
    QCOMPARE(small[small.GetPointCount() - 1], GVPPoint(15, 30));
    // Radius 20 on a chord of 20: the long way reaches 37 units out, the
    // short way under 3.
    QVERIFY(std::abs(large.GetBoundRect().right - 47) <= 1);
    QVERIFY(small.GetBoundRect().right <= 15);
    QVERIFY(small.GetBoundRect().right >= 12);
}

// Sends the outlines read here, with their path data, to a Python script that returns one
// deviation per path. In the rows with packed flags, "0 100 140" after the radii means rotation 0,
// flags 1 and 0, target 0 140; a reader taking 100 as one number would lose step with the rest.
void tst_YPLXPolygonSvg::againstSvgElements()
{
    // S after Q and T after C are left out: svgelements reflects the other
    // family's control point there, where path data takes the current point.
    const QStringList paths = {
        QStringLiteral("M 10,10 L 20 10 20 20 Z"),
        QStringLiteral("m 10 10 20 0 0 20 -20 0 z"),
        QStringLiteral("M0 0 C 0 10 10 10 10 0 S 20 -10 20 0"),
        QStringLiteral("M0 0 c 0 100 100 100 100 0 s 100 -100 100 0 s 50 50 100 0"),
        QStringLiteral("M0 0 Q 100 100 200 0 T 400 0 T 600 0"),
        QStringLiteral("M0 0 q 100 100 200 0 t 200 0 t 200 0"),
        QStringLiteral("M 20 20 T 40 40 T 60 0"),
        QStringLiteral("M 20 20 S 40 0 60 20"),
        QStringLiteral("M 0 0 A 100 100 0 0 1 200 0"),
        QStringLiteral("M 0 0 A 100 100 0 0 0 200 0"),
        QStringLiteral("M 100 100 a 50 30 30 1 0 80 40"),
        QStringLiteral("M 100 100 A 50 30 -45 1 1 180 140 Z"),
        QStringLiteral("M 0 0 A 5 5 0 0 1 100 0"),
        QStringLiteral("M 300 200 a 100 50 45 1 1 50 -80 a 100 50 45 0 0 -60 30"),
        QStringLiteral("M 0 0 A 300 200 120 1 0 -100 250 A 300 200 120 0 1 0 0"),
        QStringLiteral("M 10 10 H 100 V 60 h -50 v 20 Z M 200 200 L 250 250 l 10 -30 Z"),
        QStringLiteral("M10-20l30-40-50 60"),
        QStringLiteral("M 1e2 2E1 L 1.5e+2 -0.5e-1 l 1e1 1e1"),
        QStringLiteral("M 0 0 A 0 10 0 0 1 50 50"),
        QStringLiteral("M 50 50 L 80 80 A 10 10 0 0 1 80 80 L 100 50"),
        QStringLiteral("M 0 0 L 100 0 L 100 100 Z C 0 50 50 100 100 100"),
        QStringLiteral("M 0 0 L 100 0 L 100 100 Z l 30 30"),
        QStringLiteral("M 500 500 a 200 200 0 1 0 0.1 0"),
        // Arc flags are one character each and may stand packed.
        QStringLiteral("M0 0 a70 70 0 100 140"),
        QStringLiteral("M0 0 a70 70 0 11-100 140"),
        QStringLiteral("M0 0a70 70 0 10140 0 70 70 0 01140 0"),
        QStringLiteral("M100 100A50 50 0 11200 100"),
        QStringLiteral("M50 50a200 100 30 01100 100l50 50"),
    };
    QByteArray input;
    for (const QString& d : paths)
    {
        YPLXPolygon x(16, 16);
        x.ParsePathSvg(d, true);
        QStringList fields;
        for (quint16 i = 0; i < x.GetPointCount(); ++i)
            fields << QString::number(x[i].x) << QString::number(x[i].y) << QString::number(int(x.GetFlags(i)));
        // One line per path: the data, a tab, then x, y and flag of each point separated by
        // blanks. The path strings must therefore contain no tab or newline.
        input += d.toLatin1() + '\t' + fields.join(' ').toLatin1() + '\n';
    }
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(GV_TEST_DATA_DIR "/svgpathoracle.py")});
    QVERIFY2(python.waitForStarted(10000), "/usr/bin/python3 did not start");
    python.write(input);
    // Closing the channel gives the script its end of input; one that reads until then would
    // otherwise wait forever.
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(50000));
    // On failure the script's error output becomes the test message.
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QStringList lines = QString::fromLatin1(python.readAllStandardOutput()).trimmed().split('\n');
    // Results are matched to paths by position, so a missing or extra line has to stop the test
    // before the loop indexes them.
    QCOMPARE(lines.size(), paths.size());
    // Points are whole units, rounded: an outline may lie up to half a
    // unit off per axis.
    const double tolerance = 1.5;
    for (int i = 0; i < paths.size(); ++i)
        QVERIFY2(lines[i].toDouble() <= tolerance,
                 qPrintable(QStringLiteral("%1: %2 units off").arg(paths[i], lines[i])));
}

// Each piece is a different way of adding points. The line pieces alternate between two positions
// because a lineto to the current point is dropped, and a run of equal points would never reach
// the cap. Z needs no such care, since it adds its point regardless.
void tst_YPLXPolygonSvg::pointCap_data()
{
    QTest::addColumn<QString>("piece");
    QTest::newRow("lines") << "L 1 0 L 0 0 ";
    QTest::newRow("repeated pairs") << "1 1 2 2 ";
    QTest::newRow("cubics") << "c 0 5 5 5 5 0 ";
    QTest::newRow("arcs") << "a 5 5 0 1 1 0 10 ";
    QTest::newRow("closes") << "Z ";
}

void tst_YPLXPolygonSvg::pointCap()
{
    QFETCH(QString, piece);
    YPLXPolygon x(16, 16);
    // With 70000 repetitions even the piece that adds one point at a time runs past the cap.
    x.ParsePathSvg(repeated(piece, 70000), true);
    QVERIFY(x.GetPointCount() <= XPOLY_MAXREAD);
    // Stopped at the cap, not before: an arc adds at most 12 points.
    QVERIFY(x.GetPointCount() > XPOLY_MAXREAD - 12);
    QVERIFY(tailIsZero(x));
}

// Lines add one point each, so 80000 of them stop exactly at the cap, with no gap as a curve might
// leave. A further read must then add nothing, neither single points nor a curve.
void tst_YPLXPolygonSvg::appendsToAFullPolygon()
{
    YPLXPolygon x(16, 16);
    x.ParsePathSvg(repeated(QStringLiteral("L 1 0 L 0 0 "), 40000), true);
    QCOMPARE(int(x.GetPointCount()), int(XPOLY_MAXREAD));
    x.ParsePathSvg(QStringLiteral("M 5 5 L 6 6 C 1 1 2 2 3 3"), true);
    QCOMPARE(int(x.GetPointCount()), int(XPOLY_MAXREAD));
}

// The used column counts the characters consumed, including a blank after the number: "-1.5e2 x"
// is six characters plus the blank, 7.
void tst_YPLXPolygonSvg::getCoord_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("used");
    QTest::newRow("exponent, stops at the letter") << QByteArray("-1.5e2 x") << -150.0 << 7;
    QTest::newRow("nan, blank skipped") << QByteArray("nan 5") << 0.0 << 4;
    // The e is consumed even though no digits follow, and the value stays 1.
    QTest::newRow("e without digits") << QByteArray("1e") << 1.0 << 2;
    // Nothing is consumed when no number starts here, so a caller looping over numbers has to move
    // on by itself.
    QTest::newRow("no number") << QByteArray("x1") << 0.0 << 0;
    QTest::newRow("beyond 32 bits") << QByteArray("9876543210123") << 9876543210123.0 << 13;
    QTest::newRow("beyond a double's digits") << QByteArray("123456789012345678901234567890")
                                              << 1.2345678901234568e29 << 30;
    // The value saturates at the largest finite double instead of becoming infinite.
    QTest::newRow("exponent beyond 32 bits") << QByteArray("1e99999999999999999999") << std::numeric_limits<double>::max() << 22;
    QTest::newRow("negative exponent beyond 32 bits") << QByteArray("-1e-99999999999999999999") << 0.0 << 24;
    // The zero mantissa has to win: multiplying 0 by an infinite power of ten would give NaN.
    QTest::newRow("zero with a huge exponent") << QByteArray("0e99999999") << 0.0 << 10;
}

void tst_YPLXPolygonSvg::getCoord()
{
    QFETCH(QByteArray, text);
    QFETCH(double, value);
    QFETCH(int, used);
    // Starts at a value no row expects, so an output left unset is noticed.
    double v = -1;
    const char* end = GVPGetCoord(text.constData(), v);
    QCOMPARE(int(end - text.constData()), used);
    QCOMPARE(v, value);
}

void tst_YPLXPolygonSvg::fuzz()
{
    // Random and mutated path data: the reader must finish, stay within
    // the point cap and leave a well-formed polygon. GV_FUZZ_ROUNDS runs
    // it longer (the sanitizer build does).
    const int rounds = qEnvironmentVariableIsSet("GV_FUZZ_ROUNDS") ? qEnvironmentVariableIntValue("GV_FUZZ_ROUNDS") : 3000;
    // Command letters in both cases, an unknown one (X), exponent signs, separators and digits, so
    // random strings often form partly valid data.
    const QByteArray alphabet("MmLlHhVvCcSsQqTtAaZzFfXe+-.,0123456789 \t\n");
    const QList<QByteArray> seeds = {
        "M 10,10 L 20 10 20 20 Z", "m 10 10 20 0", "M0 0 C 0 10 10 10 10 0 S 20 -10 20 0",
        "M0 0 Q 10 10 20 0 T 40 0", "M 0 0 A 10 10 0 0 1 20 0", "M 100 100 a 50 30 30 1 0 80 40 z",
        "M1e308 1e308 L-1e308 -1e308", "M.5.5.5.5l-1-1", "M 0 0 nan 5 NaN", "c1 2 3 4 5 6",
    };
    // A fixed seed makes a failing round come back on the next run.
    QRandomGenerator rng(20261217);
    for (int round = 0; round < rounds; ++round)
    {
        QByteArray data;
        // Odd rounds use purely random characters. Even rounds damage one of the seeds with one to
        // seven edits, which reaches deeper into the grammar than noise does.
        if (round % 2)
        {
            const int len = rng.bounded(1, 200);
            for (int i = 0; i < len; ++i)
                data += alphabet[rng.bounded(alphabet.size())];
        }
        else
        {
            data = seeds[rng.bounded(seeds.size())];
            const int edits = rng.bounded(1, 8);
            for (int e = 0; e < edits; ++e)
            {
                // The position may equal the size, which means appending; the removal below has to
                // exclude that case.
                const int pos = rng.bounded(data.size() + 1);
                switch (rng.bounded(4))
                {
                case 0: data.insert(pos, alphabet[rng.bounded(alphabet.size())]); break;
                case 1: if (pos < data.size()) data.remove(pos, 1); break;
                case 2: data.insert(pos, QByteArray::number(rng.generateDouble() * 1e12, 'g', 17)); break;
                default: data.insert(pos, data.mid(rng.bounded(data.size() + 1), 20)); break;
                }
            }
            // About one mutated string in fifty is repeated 4000 times, long enough for many of
            // them to run into the point cap.
            if (rng.bounded(50) == 0)
                data = data.repeated(4000);
        }
        YPLXPolygon x(16, 16);
        x.ParsePathSvg(QString::fromLatin1(data), true);
        QVERIFY2(x.GetPointCount() <= XPOLY_MAXREAD, data.left(200).constData());
        QVERIFY2(tailIsZero(x), data.left(200).constData());
        // A control point needs an end point on either side, so neither the first nor the last
        // point may be one, even when reading stops at the cap.
        if (x.GetPointCount())
            QVERIFY2(!x.IsControl(0) && !x.IsControl(x.GetPointCount() - 1), data.left(200).constData());
    }
}

// Mapping must change only the polygon it is called on: a copy taken before keeps its old
// coordinates. Flags pass through unchanged.
void tst_YPLXPolygonSvg::mapKeepsSharedCopies()
{
    YPLXPolygon x = xpoly("1 2, 3 4 2, -5 6");
    const YPLXPolygon shared = x.copy();
    QVERIFY(shared == x);
    x.map(QTransform::fromTranslate(5, -5));
    QCOMPARE(xtext(x), QStringLiteral("6 -3 0, 8 -1 2, 0 1 0"));
    QCOMPARE(xtext(shared), QStringLiteral("1 2 0, 3 4 2, -5 6 0"));
    // Scale, shear and rounding to the nearest unit; the projective part is ignored.
    YPLXPolygon y = xpoly("3 -3");
    // Qt multiplies row vectors: x = 0.5 * 3 + -0.5 * -3 + 0.2 = 3.2 and y = 0.25 * 3 + 1.0 * -3 =
    // -2.25, stored as 3 -2.
    y.map(QTransform(0.5, 0.25, 0.001, -0.5, 1.0, 0.01, 0.2, 0.0, 1.0));
    QCOMPARE(xtext(y), QStringLiteral("3 -2 0"));
}

// A quad is four plain points in the order start, first control, end, second control. svgPath
// swaps the last two, since C wants both controls before the end: 1 0, 0 0, 11 -10, 10 -10 becomes
// "M1 0 C0 0 10 -10 11 -10". Later quads contribute only their C, so their own start is not
// written.
void tst_YPLXPolygonSvg::quadPointsAndPathString()
{
    YPLXPolygon x(16, 16);
    x.addQuadPoint(0.9, 0, 0, 0, 10.7, -10.2, 10, -10);
    x.addQuadPoint(10, -10, 20, 0, 30, 5, 40, 0);
    QCOMPARE(xtext(x), QStringLiteral("1 0 0, 0 0 0, 11 -10 0, 10 -10 0, 10 -10 0, 20 0 0, 30 5 0, 40 0 0"));
    QCOMPARE(x.svgPath(false), QStringLiteral("M1 0 C0 0 10 -10 11 -10 C20 0 40 0 30 5 "));
    QCOMPARE(x.svgPath(true), QStringLiteral("M1 0 C0 0 10 -10 11 -10 C20 0 40 0 30 5 Z"));
    // Three points do not make up a quad, so the string is empty and not even a Z appears.
    QCOMPARE(xpoly("0 0, 1 1, 2 2").svgPath(true), QString());
}

// Only coordinates are replaced, rounded to the nearest unit; the flag at an index stays, so 7 7 2
// becomes 2 3 2.
void tst_YPLXPolygonSvg::setPointsKeepsFlags()
{
    YPLXPolygon x = xpoly("7 7 2, 8 8 1, 9 9 0");
    QVERIFY(x.setPoints(2, 1.9, 2.9, -1.9, -2.9));
    QCOMPARE(xtext(x), QStringLiteral("2 3 2, -2 -3 1"));
    QVERIFY(x.setPoints(3, 1.0, 1.0, 2.0, 2.0, 3.0, 3.0));
    QCOMPARE(xtext(x), QStringLiteral("1 1 2, 2 2 1, 3 3 0"));
    // A negative count, or one beyond what a quint16 holds, returns false and leaves the three
    // points in place; zero is valid and empties the polygon.
    QVERIFY(!x.setPoints(-1));
    QVERIFY(!x.setPoints(70000));
    QCOMPARE(x.size(), 3);
    QVERIFY(x.setPoints(0));
    QVERIFY(x.empty());
}

// All coordinates are negative so that a maximum search starting from 0 would be caught: it would
// give 0 0 instead of -5 -20.
void tst_YPLXPolygonSvg::clipBounds()
{
    const YPLXPolygon x = xpoly("-10 -20, -5 -30");
    QCOMPARE(x.getMaxClipF(), GVPPoint(-5, -20));
    QCOMPARE(x.getMinClipF(), GVPPoint(-10, -30));
    QCOMPARE(x.boundingRect(), GVPRect(-10, -30, -5, -20));
    QCOMPARE(x.widthHeight(), GVPRect(-10, -30, -5, -20).GetSize());
    const YPLXPolygon none(16, 16);
    // An empty polygon has no extremes, so these fixed values stand in; the minimum is not the
    // same as the maximum.
    QCOMPARE(none.getMinClipF(), GVPPoint(-1, -1));
    QCOMPARE(none.getMaxClipF(), GVPPoint(0, 0));
    // Control points count, unlike the curve-following bounds.
    const YPLXPolygon curve = xpoly("0 0, 0 100 2, 100 100 2, 100 0");
    QCOMPARE(curve.boundingRect(), GVPRect(0, 0, 100, 100));
    // The controls reach y = 100 but the curve only 75, the value GetBoundRect follows.
    QVERIFY(curve.GetBoundRect().bottom < 100);
}

// An index below zero or past the end yields a default point rather than reading outside the
// array.
void tst_YPLXPolygonSvg::pointAccess()
{
    const YPLXPolygon x = xpoly("3 4, -5 6");
    QCOMPARE(x.size(), 2);
    QVERIFY(!x.empty());
    QCOMPARE(x.point(1), GVPPoint(-5, 6));
    QCOMPARE(x.pointQ(0), QPoint(3, 4));
    QCOMPARE(x.pointQF(1), QPointF(-5, 6));
    QCOMPARE(x.point(2), GVPPoint());
    QCOMPARE(x.point(-1), GVPPoint());
    QVERIFY(!x.isMarker(0));
    const double big = std::numeric_limits<double>::max();
    // A marker is the exact pair of the largest double and a third of it. Dividing by 3.1 already
    // misses it, and so do the largest 32-bit coordinates.
    QVERIFY(YPLXPolygon::isMarkerD(big, big / 3));
    QVERIFY(!YPLXPolygon::isMarkerD(big, big / 3.1));
    QVERIFY(!YPLXPolygon::isMarkerD(2147483647.0, 2147483647.0));
}

// Import replaces the old content, so 9 9 is gone, but leaves the polygon's current point alone.
// The end of the line, 11 -1, gets flag 1 because a curve continues from it.
void tst_YPLXPolygonSvg::fromPainterPath()
{
    QPainterPath path;
    path.moveTo(0.7, 0.2);
    path.lineTo(10.9, -0.9);
    path.cubicTo(20, 10, 30, 10, 40, 0);
    path.moveTo(100, 100);
    path.lineTo(110, 100);
    YPLXPolygon x = xpoly("9 9");
    const GVPPoint current = x.GetCurrentPoint();
    x.fromQPainterPath(path, true);
    // A second moveto closes the first part; close appends the first point.
    QCOMPARE(xtext(x), QStringLiteral("1 0 0, 11 -1 1, 20 10 2, 30 10 2, 40 0 0, 1 0 0, 100 100 0, 110 100 0, 1 0 0"));
    QCOMPARE(x.GetCurrentPoint(), current);
    YPLXPolygon open(16, 16);
    open.fromQPainterPath(path, false);
    // One point fewer than above: only the final closing point is left out, while the first part
    // is still closed by the second moveto.
    QCOMPARE(int(open.GetPointCount()), 8);
}

QTEST_MAIN(tst_YPLXPolygonSvg)
#include "tst_yplxpolygonsvg.moc"
