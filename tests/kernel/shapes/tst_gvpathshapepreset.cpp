/*
 * Builds CGVPathShape figures from a preset number and a rectangle and checks the outlines that
 * come out. The _data functions fill tables of expected kinds, outline counts, points and flags,
 * and the test of the same name builds one shape per row and compares. Further tests cover
 * scaling, rectangles without a right or bottom edge, and how the outlines of preset 26 meet. The
 * last one writes presets 1 to 40 in four rectangles to a JSON file and lets a Python script judge
 * them.
 */
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/shapes/gvpathshape.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

struct Pt
{
    int x, y, flag;
};

// Reads one point with its flag. Neither index is checked here, so callers must stay within the
// outline and point counts, as points() verifies first. In the rows below, flag 2 marks a Bezier
// control, 1 a smooth point, 3 a symmetric one and 0 a plain one.
Pt at(const CGVPathShape& s, int outline, int point)
{
    const YPLXPolygon& poly = *s.GetPathPoly().GetObject(quint16(outline));
    return { poly[quint16(point)].x, poly[quint16(point)].y, int(poly.GetFlags(quint16(point))) };
}

// The outlines each preset builds closed, by index.
QSet<int> closedOutlines(unsigned preset)
{
    // The kind does not settle this: presets 5 and 27 are both kind 8, yet 5 has no closed outline
    // and 27 closes its first. Of the six outlines of preset 31 just the last one, number 5, is
    // closed.
    if (preset == 1 || (preset >= 9 && preset <= 25) || (preset >= 27 && preset <= 30) || (preset >= 32 && preset <= 36)
        || preset >= 38)
        return { 0 };
    if (preset == 26)
        return { 0, 1, 2 };
    if (preset == 31)
        return { 5 };
    if (preset == 37)
        return { 0, 1, 2, 3, 4, 5, 6, 7, 8 };
    return {};
}

} // namespace

// Lets a GVPRect travel through QTest::addColumn and QFETCH. The macro specialises a Qt template,
// so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(GVPRect)

// The forty preset figures: the Part's edge cases, the kind of every
// preset, and shapely's view of every figure in a few rectangles.
class tst_GVPathShapePreset : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void kindOfEveryPreset_data();
    void kindOfEveryPreset();
    void points_data();
    void points();
    void outlineSizes_data();
    void outlineSizes();
    void tableCodesBecomeFlags();
    void wholeFigureFitsAboutTheCorner();
    void emptyRectangleUsesTheCorner();
    void preset26StrokeJoinsTheArcs();
    void shapelyAgrees();
};

void tst_GVPathShapePreset::kindOfEveryPreset_data()
{
    QTest::addColumn<unsigned>("preset");
    QTest::addColumn<unsigned>("kind");
    QTest::addColumn<int>("outlines");
    // Both tables are indexed by the preset number. Entries 0 and 41 lie just outside the figures
    // 1 to 40 and expect kind 8 with no outline at all.
    const unsigned kinds[42] = { 8,  11, 10, 11, 12, 8,  9,  8,  9,  11, 11, 11, 11, 11,
                                 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 8,
                                 11, 8,  8,  11, 8,  8,  8,  8,  11, 11, 11, 11, 11, 8 };
    const int counts[42] = { 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                             1, 1, 1, 1, 1, 3, 3, 3, 1, 2, 6, 1, 1, 1, 1, 1, 9, 1, 1, 1, 0 };
    for (unsigned p = 0; p <= 41; ++p)
        QTest::addRow("preset %u", p) << p << kinds[p] << counts[p];
}

void tst_GVPathShapePreset::kindOfEveryPreset()
{
    QFETCH(unsigned, preset);
    QFETCH(unsigned, kind);
    QFETCH(int, outlines);
    const CGVPathShape s(preset, GVPRect(0, 0, 200, 100));
    QCOMPARE(s.m_nPathKind, kind);
    QCOMPARE(unsigned(s.GetObjIdentifier()), kind);
    QCOMPARE(int(s.GetPathPoly().Count()), outlines);
    QCOMPARE(int(s.m_bClosed), CGVPathShape::IsClosedKind(kind) ? 1 : 0);
}

void tst_GVPathShapePreset::points_data()
{
    QTest::addColumn<unsigned>("preset");
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<int>("outline");
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("flag");
    // Twice as wide as high, so a mix-up of the x and y factors shows: the table point (85, 80) of
    // preset 9 becomes (170, 80).
    const GVPRect wide(0, 0, 200, 100);
    QTest::newRow("9: start doubled in x") << 9u << wide << 0 << 0 << 100 << 75 << 1;
    QTest::newRow("9: 67 rounds to 134") << 9u << wide << 0 << 1 << 134 << 75 << 2;
    QTest::newRow("9: 85,80 to 170,80") << 9u << wide << 0 << 2 << 170 << 80 << 2;
    QTest::newRow("9: bezier end smooth") << 9u << wide << 0 << 3 << 200 << 100 << 1;
    QTest::newRow("9: line end smooth") << 9u << wide << 0 << 4 << 100 << 0 << 1;
    QTest::newRow("27: corner doubled") << 27u << GVPRect(0, 0, 500, 400) << 0 << 2 << 500 << 400 << 1;
    QTest::newRow("27: closing copy") << 27u << GVPRect(0, 0, 500, 400) << 0 << 4 << 0 << 0 << 0;
    QTest::newRow("27: second line doubled") << 27u << GVPRect(0, 0, 500, 400) << 2 << 1 << 450 << 400 << 0;
    // Preset 7 takes percentages of a size that counts both edges, right - left + 1. Here that is
    // 100, so 30 and 70 percent give (30, 70) directly, while the end point is the corner (99, 99)
    // itself.
    QTest::newRow("7: second point") << 7u << GVPRect(0, 0, 99, 99) << 0 << 1 << 30 << 70 << 0;
    QTest::newRow("7: sixth point") << 7u << GVPRect(0, 0, 99, 99) << 0 << 5 << 80 << 50 << 0;
    QTest::newRow("7: ends at the bottom right") << 7u << GVPRect(0, 0, 99, 99) << 0 << 7 << 99 << 99 << 0;
    QTest::newRow("34: left tip") << 34u << GVPRect(100, 100, 180, 180) << 0 << 0 << 100 << 140 << 0;
    QTest::newRow("34: top tip") << 34u << GVPRect(100, 100, 180, 180) << 0 << 2 << 140 << 100 << 0;
    QTest::newRow("34: right tip") << 34u << GVPRect(100, 100, 180, 180) << 0 << 4 << 180 << 140 << 0;
    QTest::newRow("34: closing copy") << 34u << GVPRect(100, 100, 180, 180) << 0 << 8 << 100 << 140 << 0;
    // Centre (4, 2), radii 5 and 3: the full turn starts at angle 0.
    QTest::newRow("1: ellipse starts right of the centre") << 1u << GVPRect(0, 0, 9, 5) << 0 << 0 << 9 << 2 << 1;
    // The radii are a little more than half the rectangle, so the curve leaves it: the top is 2 -
    // 3 = -1, one above the edge at 0. Point 3 is the end of the first Bezier piece, after
    // controls 1 and 2.
    QTest::newRow("1: ellipse top") << 1u << GVPRect(0, 0, 9, 5) << 0 << 3 << 4 << -1 << 1;
    QTest::newRow("2: symmetric centre") << 2u << GVPRect(0, 0, 100, 50) << 0 << 3 << 50 << 25 << 3;
    QTest::newRow("2: control at the bottom centre") << 2u << GVPRect(0, 0, 100, 50) << 0 << 1 << 50 << 50 << 2;
    QTest::newRow("3: smooth centre") << 3u << GVPRect(0, 0, 100, 50) << 0 << 3 << 50 << 25 << 1;
    QTest::newRow("5: right centre") << 5u << GVPRect(0, 0, 100, 50) << 0 << 4 << 100 << 25 << 0;
    QTest::newRow("8: ends at the bottom centre") << 8u << GVPRect(0, 0, 100, 50) << 0 << 8 << 50 << 50 << 0;
}

void tst_GVPathShapePreset::points()
{
    QFETCH(unsigned, preset);
    QFETCH(GVPRect, rect);
    QFETCH(int, outline);
    QFETCH(int, point);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, flag);
    const CGVPathShape s(preset, rect);
    QVERIFY(outline < s.GetPathPoly().Count());
    QVERIFY(point < s.GetPathPoly().GetObject(quint16(outline))->GetPointCount());
    const Pt p = at(s, outline, point);
    QCOMPARE(p.x, x);
    QCOMPARE(p.y, y);
    QCOMPARE(p.flag, flag);
}

void tst_GVPathShapePreset::outlineSizes_data()
{
    QTest::addColumn<unsigned>("preset");
    QTest::addColumn<int>("outline");
    QTest::addColumn<int>("count");
    // Closing appends a copy of the first point where the ends do not already meet. A rectangle
    // thus has 4 + 1 = 5 points, while preset 9 ends on its start and keeps its nine.
    QTest::newRow("9 keeps nine points: its ends meet") << 9u << 0 << 9;
    QTest::newRow("13 ends on its start") << 13u << 0 << 10;
    QTest::newRow("27 rectangle closed by a copy") << 27u << 0 << 5;
    QTest::newRow("27 line") << 27u << 1 << 2;
    QTest::newRow("29 closed by a copy") << 29u << 0 << 6;
    QTest::newRow("31 bezier closed by a copy") << 31u << 5 << 5;
    QTest::newRow("32 polygon always closed") << 32u << 0 << 9;
    QTest::newRow("35 polygon") << 35u << 0 << 17;
    QTest::newRow("37 triangle") << 37u << 0 << 4;
    QTest::newRow("37 ellipse") << 37u << 1 << 17;
    QTest::newRow("39 ends on its start") << 39u << 0 << 49;
    QTest::newRow("4 is preset 3 less one point") << 4u << 0 << 7;
    QTest::newRow("3") << 3u << 0 << 8;
    QTest::newRow("6") << 6u << 0 << 7;
    QTest::newRow("26 arc with its start appended") << 26u << 0 << 8;
    QTest::newRow("26 stroke") << 26u << 1 << 3;
}

void tst_GVPathShapePreset::outlineSizes()
{
    QFETCH(unsigned, preset);
    QFETCH(int, outline);
    QFETCH(int, count);
    const CGVPathShape s(preset, GVPRect(0, 0, 100, 100));
    QCOMPARE(int(s.GetPathPoly().GetObject(quint16(outline))->GetPointCount()), count);
}

void tst_GVPathShapePreset::tableCodesBecomeFlags()
{
    // 6, 4 4 4, 2 2, 4 4 4: every outline point smooth, only controls marked 2.
    const CGVPathShape s(9u, GVPRect(0, 0, 100, 100));
    // The code 6 gives the start, flag 1. A run of three 4s gives two controls and an end point, 2
    // 2 1, and the two 2s give line ends, 1 1. That makes 1 + 3 + 2 + 3 = 9 points.
    const int want[9] = { 1, 2, 2, 1, 1, 1, 2, 2, 1 };
    for (int i = 0; i < 9; ++i)
        QCOMPARE(at(s, 0, i).flag, want[i]);
    // Preset 25: eighteen codes 4 in one run, counted on across the outline.
    const CGVPathShape heart(25u, GVPRect(0, 0, 100, 100));
    // The run splits into six Bezier pieces of three points, so indexes 3, 6 and so on up to 18
    // are piece ends and the rest controls.
    for (int i = 1; i < 19; ++i)
        QCOMPARE(at(heart, 0, i).flag, i % 3 == 0 ? 1 : 2);
}

void tst_GVPathShapePreset::wholeFigureFitsAboutTheCorner()
{
    // Preset 40 spans (4, 0)-(24, 16); fitted into (10, 20)-(50, 52) the
    // factors are 2 in both directions about the figure's top-left corner.
    const CGVPathShape s(40u, GVPRect(10, 20, 50, 52));
    const GVPRect b = s.GetPathPoly().GetBoundRect();
    QCOMPARE(b.left, 10);
    QCOMPARE(b.top, 20);
    QCOMPARE(b.right, 50);
    QCOMPARE(b.bottom, 52);
    const Pt first = at(s, 0, 0);
    // The table's first point is (8, 4). Its distance from the figure's left edge 4 is scaled, not
    // x itself: 10 + 4 * 2 = 18. Scaling x itself would give 26.
    QCOMPARE(first.x, 10 + (8 - 4) * 2);
    QCOMPARE(first.y, 20 + 4 * 2);
    // Truncated, not rounded.
    const CGVPathShape t(34u, GVPRect(0, 0, 40, 13));
    QCOMPARE(at(t, 0, 1).y, 4); // (20 - 5) * 13 / 40 = 4.875
}

void tst_GVPathShapePreset::emptyRectangleUsesTheCorner()
{
    // Without right and bottom edges, width and height count as 0, so all points fall on the
    // corner (30, 40).
    const CGVPathShape s(5u, GVPRect(30, 40, GVP_RECT_EMPTY, GVP_RECT_EMPTY));
    const YPLXPolygon& poly = *s.GetPathPoly().GetObject(0);
    for (quint16 i = 0; i < poly.GetPointCount(); ++i) {
        QCOMPARE(poly[i].x, 30);
        QCOMPARE(poly[i].y, 40);
    }
    // Just the right edge is missing, so the height still counts: 90 - 40 + 1 = 51, and 70 percent
    // of it is 35.7, cut to 35, which puts y at 75.
    const CGVPathShape seven(7u, GVPRect(30, 40, GVP_RECT_EMPTY, 90));
    QCOMPARE(at(seven, 0, 1).x, 30); // W is 0 without a right edge
    QCOMPARE(at(seven, 0, 1).y, 40 + 51 * 70 / 100);
}

void tst_GVPathShapePreset::preset26StrokeJoinsTheArcs()
{
    const CGVPathShape s(26u, GVPRect(0, 0, 100, 100));
    const YPLXPolygon& a = *s.GetPathPoly().GetObject(0);
    const YPLXPolygon& stroke = *s.GetPathPoly().GetObject(1);
    const YPLXPolygon& b = *s.GetPathPoly().GetObject(2);
    const quint16 lastB = quint16(b.GetPointCount() - 2); // before the appended start
    QCOMPARE(stroke[0], b[lastB]);
    QCOMPARE(stroke[1], b[0]);
    QCOMPARE(stroke[2], b[lastB]);
    // Both arcs are closed by an exact copy of their start, which is why lastB steps back two from
    // the count and not one.
    QCOMPARE(a[quint16(a.GetPointCount() - 1)], a[0]);
    QCOMPARE(b[quint16(b.GetPointCount() - 1)], b[0]);
    // Mirrored left to right: A starts at the left just above the centre
    // line, B at the right just below it.
    QVERIFY(a[0].x < 5 && a[0].y < 50);
    QVERIFY(b[0].x > 95 && b[0].y > 50);
}

void tst_GVPathShapePreset::shapelyAgrees()
{
    const QList<GVPRect> rects = { GVPRect(0, 0, 100, 100), GVPRect(100, 100, 180, 180), GVPRect(-50, -30, 50, 70),
                                   GVPRect(10, 20, 90, 220) };
    QJsonArray figures;
    for (const GVPRect& r : rects) {
        for (unsigned preset = 1; preset <= 40; ++preset) {
            const CGVPathShape s(preset, r);
            QJsonArray outlines;
            for (quint16 o = 0; o < s.GetPathPoly().Count(); ++o) {
                const YPLXPolygon& poly = *s.GetPathPoly().GetObject(o);
                QJsonArray pts;
                for (quint16 i = 0; i < poly.GetPointCount(); ++i)
                    pts.append(QJsonArray { poly[i].x, poly[i].y, int(poly.GetFlags(i)) });
                outlines.append(pts);
            }
            QJsonArray closed;
            for (int i : closedOutlines(preset))
                closed.append(i);
            figures.append(QJsonObject { { "preset", int(preset) },
                                         { "rect", QJsonArray { r.left, r.top, r.right, r.bottom } },
                                         { "kind", int(s.m_nPathKind) },
                                         { "closedFlag", int(s.m_bClosed) },
                                         { "closed", closed },
                                         { "outlines", outlines } });
        }
    }
    // Declared before the process and so destroyed after it: the directory and the file outlive
    // the script even when a check below fails.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("figures.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(figures).toJson(QJsonDocument::Compact));
    file.close();
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral(GV_TEST_DATA_DIR "/fixtures/check_presets.py"), file.fileName() });
    QVERIFY(p.waitForFinished(60000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    const QString faults = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    // The script reports disagreements as text on standard output, so silence with exit code 0 is
    // the pass. The text itself becomes the failure message.
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

QTEST_MAIN(tst_GVPathShapePreset)
#include "tst_gvpathshapepreset.moc"
