/*
 * Exercises a path shape through its public calls: its default look, which points count as hits,
 * what outline and kind remain when a drawn creation ends, and which points make up one segment.
 * The cases are mostly data rows of short strings; parse() turns an outline string into polygons
 * and text() turns a result back, so expected values stay readable. Creations run through
 * runGesture(), which feeds one drag state and the View class to BegCreate, MovCreate and
 * EndCreate. Hit answers are compared with shapely in a separate Python process. The form is
 * global state, and one test switches it for a moment.
 */
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/view/gvdragstat.h"
#include "kernel/view/gvxdragview.h"
#include "tests/kernel/designerform.h"
#include "tests/kernel/geometry/gvptestformat.h"

#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <cmath>

// The designer's path shape: its start look, the fixed pick square against
// shapely, the finish of a creation and the segment points.
class tst_GVPathShapeDesign : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startLook();
    void hitAgainstShapely_data();
    void hitAgainstShapely();
    void hitEdgeCases_data();
    void hitEdgeCases();
    void finishCreation_data();
    void finishCreation();
    void runtimeKeepsStraightEnd();
    void freehandSinglePoint_data();
    void freehandSinglePoint();
    void segmentPoints_data();
    void segmentPoints();
};

namespace {

// Answers the questions a drag may put to its view with fixed values, among them no ortho and no
// point-by-point creation. Only tool varies: a test that runs a creation sets it to the shape's
// kind before the gesture starts, as it is 0 otherwise.
class View : public GVXDragView
{
public:
    int IsOrtho() const override { return 0; }
    int IsBigOrtho() const override { return 1; }
    int IsCreate1stPointAsCenter() const override { return 0; }
    int GetEditMode() const override { return 1; }
    unsigned short GetCurrentObjIdentifier() const override { return tool; }
    int IsCreatePointByPoint() const override { return 0; }
    const GVBasePainter* GetPainter() const override { return &painter; }
    unsigned short tool = 0;
    GVBasePainter painter;
};

// Reads outlines separated by "|", points separated by spaces, each point as "x,y" or "x,y,flag".
// A point without a flag gets 0. So "0,0 5,0,2 15,0,2 20,0" is one curve whose two middle points
// carry flag 2, the mark of a control point. Both coordinates have to be there, as they are read
// without a check.
YPLXPolyPolygon parse(const QString& spec)
{
    YPLXPolyPolygon out(16, 16);
    for (const QString& o : spec.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        YPLXPolygon poly(16, 16);
        const QStringList pts = o.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int i = 0; i < pts.size(); ++i) {
            const QStringList v = pts[i].split(QLatin1Char(','));
            poly.Insert(quint16(i), GVPPoint(v[0].toInt(), v[1].toInt()), XPolyFlags(v.size() > 2 ? v[2].toInt() : 0));
        }
        out.Insert(poly);
    }
    return out;
}

// The inverse of parse(). A flag is written only when it differs from XPOLY_NORMAL, so comparing
// the text covers coordinates, flags, point count and outline count at once.
QString text(const YPLXPolyPolygon& polys)
{
    QStringList outlines;
    for (quint16 o = 0; o < polys.Count(); ++o) {
        const YPLXPolygon& poly = *polys.GetObject(o);
        QStringList pts;
        for (quint16 i = 0; i < poly.GetPointCount(); ++i) {
            QString p = QStringLiteral("%1,%2").arg(poly[i].x).arg(poly[i].y);
            if (poly.GetFlags(i) != XPOLY_NORMAL)
                p += QStringLiteral(",%1").arg(int(poly.GetFlags(i)));
            pts << p;
        }
        outlines << pts.join(QLatin1Char(' '));
    }
    return outlines.join(QLatin1Char('|'));
}

GVPPoint at(const QString& p)
{
    const QStringList v = p.split(QLatin1Char(','));
    return GVPPoint(v[0].toInt(), v[1].toInt());
}

// A creation as the create view drives it: "down x,y" presses, "hover x,y"
// moves with the button up, "click x,y" takes a point, "end x,y" finishes.
int runGesture(CGVPathShape& shape, View& view, const QString& steps)
{
    // One drag state has to last for the whole gesture, since the creation in progress hangs on it
    // between the calls; freehandSinglePoint() sees this in its user data.
    CGVDragStat drag;
    int ended = 0;
    for (const QString& step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList a = step.trimmed().split(QLatin1Char(' '));
        if (a[0] == QLatin1String("down")) {
            drag.Reset(at(a[1]));
            drag.SetView(&view);
            // Adds a further point to the drag before the shape sees it. freehandSinglePoint()
            // leaves this call out and therefore starts with a single point.
            drag.NextPoint();
            drag.SetMouseUp(0);
            shape.BegCreate(drag);
        } else if (a[0] == QLatin1String("hover")) {
            drag.SetMouseUp(1);
            drag.NextMove(at(a[1]));
            shape.MovCreate(drag);
        } else {
            drag.SetMouseUp(1);
            drag.NextMove(at(a[1]));
            shape.MovCreate(drag);
            // Command 0 takes a point and lets the creation go on, 2 asks to finish. As long as
            // the shape does not report the end, the drag gets a new point for the next step. The
            // last click or end step alone decides the returned value.
            ended = shape.EndCreate(drag, a[0] == QLatin1String("click") ? 0 : 2);
            if (!ended)
                drag.NextPoint();
        }
    }
    return ended;
}

// Hands the arguments over one by one without a shell, so the spaces, quotes and semicolons in
// them need no escaping. If Python cannot start or takes more than 30 seconds, qFatal aborts the
// whole test program. A failing script only warns here; the caller notices it by the number of
// answer lines.
QString python(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), args);
    if (!p.waitForFinished(30000))
        qFatal("python did not finish");
    if (p.exitCode() != 0)
        qWarning("%s", p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Fill is expressed twice, as brush type and as fill style item, and both are set from the same
// flag so that they cannot disagree. DoPreProp() runs last, once all the values are in place.
void style(CGVPathShape& s, bool fill, int lineWidth)
{
    s.SetBkColor(GVPColor(0x808080));
    s.SetBrushType(fill ? 1 : 0);
    s.SetItem(XFillStyleItem(YPLXFillStyle(fill ? 1 : 0)));
    s.SetLineWidth(lineWidth);
    s.DoPreProp();
}

} // namespace

void tst_GVPathShapeDesign::initTestCase()
{
    EnterDesignerForm();
    GVInit();
}

void tst_GVPathShapeDesign::cleanupTestCase()
{
    LeaveDesignerForm();
}

void tst_GVPathShapeDesign::startLook()
{
    CGVPathShape s(8u);
    s.DoInit();
    // The mask drops the top byte, so only red, green and blue are compared.
    QCOMPARE(quint32(s.GetBkColor()) & 0xFFFFFF, 0x9DC4E6u);
    QCOMPARE(s.GetBrushType(), 1);
    QCOMPARE(quint32(s.GetLineColor()) & 0xFFFFFF, 0x2F75B5u);
    QCOMPARE(s.GetLineWidth(), 2);
}

void tst_GVPathShapeDesign::hitAgainstShapely_data()
{
    // Kind 9 is the open polyline, 8 the closed polygon. The oracle is never told the tolerance or
    // the line width, so the rows with large values pass only if CheckHit() ignores both.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("fill");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<QString>("outline");
    const QString star = QStringLiteral("0,0 200,20 180,200 40,150 100,90");
    const QString box = QStringLiteral("20,20 180,20 180,160 20,160");
    QTest::newRow("open polyline") << 9 << false << 0 << 0 << star;
    QTest::newRow("open polyline, tolerance 12 ignored") << 9 << false << 12 << 0 << star;
    QTest::newRow("open polyline, width 30 ignored") << 9 << false << 1 << 30 << star;
    QTest::newRow("unfilled polygon") << 8 << false << 0 << 0 << star;
    QTest::newRow("unfilled box, tolerance 20 ignored") << 8 << false << 20 << 0 << box;
    QTest::newRow("filled polygon") << 8 << true << 0 << 0 << star;
    QTest::newRow("filled box, width 40 ignored") << 8 << true << 2 << 40 << box;
    QTest::newRow("filled polyline is a line") << 9 << true << 0 << 0 << star;
}

// The oracle: shapely's line (the outline) or polygon (a filled closed
// kind), a point hits when the 7 x 7 square around it touches it; in
// particular every point within distance 3 hits, none beyond 3 * sqrt(2),
// and an unfilled outline never hits deep inside.
void tst_GVPathShapeDesign::hitAgainstShapely()
{
    QFETCH(int, kind);
    QFETCH(bool, fill);
    QFETCH(int, tolerance);
    QFETCH(int, lineWidth);
    QFETCH(QString, outline);
    CGVPathShape s(unsigned(kind), parse(outline));
    style(s, fill, lineWidth);
    const bool closed = CGVPathShape::IsClosedKind(unsigned(kind));
    // Seeding from the row's values gives the same points on every run, so a failure can be
    // repeated, and different points for each row: the first seeds with 9 * 100 = 900, the last
    // with 910.
    QRandomGenerator rng(quint32(kind * 100 + fill * 10 + tolerance + lineWidth));
    QStringList pts;
    QList<bool> ours;
    for (int i = 0; i < 600; ++i) {
        // Coordinates run from -30 to 229 while the outlines lie within 0 to 200, which leaves a
        // margin of about 30 for clear misses.
        const GVPPoint p(int(rng.bounded(260)) - 30, int(rng.bounded(260)) - 30);
        pts << QStringLiteral("%1 %2").arg(p.x).arg(p.y);
        ours << (s.CheckHit(p, quint16(tolerance)) != nullptr);
    }
    // Around every vertex and along the first edge too, where it is close.
    for (const QString& v : outline.split(QLatin1Char(' '))) {
        const GVPPoint c = at(v);
        // A grid of 13 x 13 points, because random points seldom fall close to the border between
        // hit and miss. Its reach of 6 exceeds 3 * sqrt(2), so it holds points on both sides of
        // that border.
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx) {
                pts << QStringLiteral("%1 %2").arg(c.x + dx).arg(c.y + dy);
                ours << (s.CheckHit(GVPPoint(c.x + dx, c.y + dy), quint16(tolerance)) != nullptr);
            }
    }
    // With -c the arguments start at argv[1]: outline, closed flag, fill flag, points. Each point
    // yields a line of three fields: whether the square touches the geometry, whether that answer
    // is sure, and the distance from the point. Sure means that the square is more than 1 unit
    // away, or still touches after shrinking by 1 on each side.
    const QString script = QStringLiteral(
        "import sys\nfrom shapely.geometry import LineString, Polygon, Point, box\n"
        "pts = [tuple(map(int, p.split(','))) for p in sys.argv[1].split()]\n"
        "closed, filled = int(sys.argv[2]), int(sys.argv[3])\n"
        "area = closed and filled\n"
        "geom = Polygon(pts) if area else LineString(pts + ([pts[0]] if closed else []))\n"
        "for q in sys.argv[4].split(';'):\n"
        "    x, y = map(int, q.split())\n"
        "    b = box(x - 3, y - 3, x + 3, y + 3)\n"
        "    d = geom.distance(Point(x, y))\n"
        "    sure = geom.distance(b) > 1.0 or b.buffer(-1.0).intersects(geom)\n"
        "    print(1 if b.intersects(geom) else 0, 1 if sure else 0, '%.3f' % d)\n");
    const QStringList answers = python({ QStringLiteral("-c"), script, outline, QString::number(closed),
                                         QString::number(fill), pts.join(QLatin1Char(';')) })
                                    .split(QLatin1Char('\n'));
    // Answers are matched to points by index alone, so a differing count, as after a failed Python
    // run, has to stop the test before the loop.
    QCOMPARE(answers.size(), pts.size());
    int checked = 0;
    int near = 0;
    int inside = 0;
    for (int i = 0; i < pts.size(); ++i) {
        const QStringList a = answers[i].split(QLatin1Char(' '));
        const double d = a[2].toDouble();
        // Beyond the square's corner reach nothing hits; within 3 all does
        // (but for the unit where rounding of the square's edge decides).
        if (d <= 2.0 || (d <= 3.0 && a[1] == QLatin1String("1"))) {
            ++near;
            QVERIFY2(ours[i], qPrintable(pts[i] + QStringLiteral(" at %1").arg(d)));
        }
        // 3 * sqrt(2) is about 4.24, the way from the centre of the square to its corner. The
        // extra 1 leaves room for rounding, so from about 5.24 on a hit is an error.
        if (d > 3.0 * std::sqrt(2.0) + 1.0)
            QVERIFY2(!ours[i], qPrintable(pts[i] + QStringLiteral(" at %1").arg(d)));
        // A distance of 0 from a filled polygon means on its edge or inside it, where shapes with
        // a fill have to hit however far the outline is.
        if (closed && fill && d == 0.0) {
            ++inside;
            QVERIFY2(ours[i], qPrintable(pts[i]));
        }
        if (a[1] != QLatin1String("1"))
            continue; // within a unit of the square's border: rounding decides
        ++checked;
        QVERIFY2(ours[i] == (a[0] == QLatin1String("1")), qPrintable(pts[i]));
    }
    // The minimum counts keep the test from passing on an empty or one-sided sample, for example
    // if nearly all answers were skipped as unsure.
    QVERIFY(checked > 500);
    QVERIFY(near > 20);
    if (closed && fill)
        QVERIFY(inside > 20);
}

void tst_GVPathShapeDesign::hitEdgeCases_data()
{
    QTest::addColumn<bool>("fill");
    QTest::addColumn<GVPPoint>("point");
    QTest::addColumn<bool>("hit");
    // A polygon 100..200 square, no text.
    QTest::newRow("unfilled, on the edge") << false << GVPPoint(100, 150) << true;
    // At x = 97 the pick square spans 94 to 100 and just touches the edge at 100; at x = 96 it
    // ends at 99 and misses.
    QTest::newRow("unfilled, 3 outside") << false << GVPPoint(97, 150) << true;
    QTest::newRow("unfilled, 4 outside") << false << GVPPoint(96, 150) << false;
    QTest::newRow("unfilled, 3 inside") << false << GVPPoint(103, 150) << true;
    QTest::newRow("unfilled, 4 inside") << false << GVPPoint(104, 150) << false;
    QTest::newRow("unfilled, centre") << false << GVPPoint(150, 150) << false;
    // The reach is a square and not a circle: (97, 97) is about 4.24 away from the corner (100,
    // 100), yet its square extends exactly to it. At (96, 97) the square stops at x = 99.
    QTest::newRow("unfilled, corner diagonal 3,3") << false << GVPPoint(97, 97) << true;
    QTest::newRow("unfilled, corner diagonal 4,3") << false << GVPPoint(96, 97) << false;
    QTest::newRow("filled, centre") << true << GVPPoint(150, 150) << true;
    QTest::newRow("filled, 3 outside") << true << GVPPoint(150, 203) << true;
    QTest::newRow("filled, 4 outside") << true << GVPPoint(150, 204) << false;
}

void tst_GVPathShapeDesign::hitEdgeCases()
{
    QFETCH(bool, fill);
    QFETCH(GVPPoint, point);
    QFETCH(bool, hit);
    CGVPathShape s(8u, parse(QStringLiteral("100,100 200,100 200,200 100,200")));
    // Line width 10 here and tolerance 30 below are both larger than the reach of 3 that the rows
    // expect. If either counted, the unfilled points 4 units off the edge would hit.
    style(s, fill, 10);
    QCOMPARE(s.CheckHit(point, 30) != nullptr, hit);
}

void tst_GVPathShapeDesign::finishCreation_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("want");
    QTest::addColumn<int>("wantKind");
    QTest::addColumn<bool>("done");
    // A bent end gets its two control points at a quarter and at three quarters of the way: 20 / 4
    // = 5 and 20 * 3 / 4 = 15.
    QTest::newRow("bezier, one point 20 after the anchor bends")
        << 10 << "down 0,0;hover 20,0;end 20,0" << "0,0 5,0,2 15,0,2 20,0" << 10 << true;
    QTest::newRow("bezier, one point 8 after the anchor stays straight")
        << 10 << "down 0,0;hover 8,0;end 8,0" << "0,0 8,0" << 2 << true;
    // The length is sqrt(36 + 64) = 10, so 10 itself still counts as short. A path left with just
    // two points becomes kind 2, whatever kind it was started as.
    QTest::newRow("bezier, 10 exactly stays straight") << 10 << "down 0,0;hover 6,8;end 6,8" << "0,0 6,8" << 2 << true;
    // A quarter of the way is -7.5, -3.25 and becomes -7, -3; three quarters is -22.5, -9.75 and
    // becomes -22, -9. Rounding down instead would give -8, -4 and -23, -10.
    QTest::newRow("bezier, truncation towards zero")
        << 10 << "down 0,0;hover -30,-13;end -30,-13" << "0,0 -7,-3,2 -22,-9,2 -30,-13" << 10 << true;
    // With one point between anchor and end, the controls lie two thirds of the way from the
    // anchor to that point and from that point to the end. Here 30 * 2 / 3 = 20 gives 20,20, then
    // 30 + 20 = 50 and 30 - 20 = 10 give 50,10.
    QTest::newRow("bezier, two points after the anchor")
        << 10 << "down 0,0;hover 30,30;click 30,30;hover 60,0;end 60,0" << "0,0 20,20,2 50,10,2 60,0" << 10 << true;
    QTest::newRow("bezier, the last point clicked twice is kept once")
        << 10 << "down 0,0;hover 30,30;click 30,30;hover 60,0;click 60,0;end 60,0" << "0,0 20,20,2 50,10,2 60,0" << 10
        << true;
    // The first segment's controls are moved so that the curve runs through the clicked points, up
    // to rounding: at about t = 0.29, the first chord's share of 30 in 102.4, it passes close to
    // 30,0. The single point after it is bent by the quarter rule: 60 + 30 / 4 is cut to 67 and 60
    // + 30 * 3 / 4 to 82.
    QTest::newRow("bezier, a full segment then one point")
        << 10 << "down 0,0;click 30,0;hover 60,30;click 60,30;hover 60,60;click 60,60;hover 90,90;end 90,90"
        << "0,0 34,-14,2 74,25,2 60,60 67,67,2 82,82,2 90,90" << 10 << true;
    // Exactly three points after the anchor stay where they were clicked, without control flags,
    // and the kind changes from 10 to 9.
    QTest::newRow("bezier, a full segment ends complete")
        << 10 << "down 0,0;click 30,0;hover 60,30;click 60,30;hover 60,60;end 60,60" << "0,0 30,0 60,30 60,60" << 9
        << true;
    // 40 * 2 / 3 = 26.67 is cut to 26. Closing repeats the anchor as a plain last point, so the
    // closing side is straight.
    QTest::newRow("closed bezier closes") << 11 << "down 0,0;hover 40,0;click 40,0;hover 40,40;end 40,40"
                                          << "0,0 26,0,2 40,26,2 40,40 0,0" << 11 << true;
    QTest::newRow("polyline, the last point clicked twice is kept once")
        << 9 << "down 0,0;hover 100,0;click 100,0;hover 100,100;click 100,100;end 100,100" << "0,0 100,0 100,100" << 9
        << true;
    QTest::newRow("polyline, no bending") << 9 << "down 0,0;hover 100,0;end 100,0" << "0,0 100,0" << 2 << true;
}

void tst_GVPathShapeDesign::finishCreation()
{
    QFETCH(int, kind);
    QFETCH(QString, steps);
    QFETCH(QString, want);
    QFETCH(int, wantKind);
    QFETCH(bool, done);
    CGVPathShape shape{ unsigned(kind) };
    View view;
    view.tool = quint16(kind);
    QCOMPARE(bool(runGesture(shape, view, steps)), done);
    if (!want.isEmpty())
        QCOMPARE(text(shape.GetPathPoly()), want);
    QCOMPARE(int(shape.m_nPathKind), wantKind);
    // For every kind but 2 the logic rectangle has to equal the bounds of the stored outline.
    // Compared as text, a failure shows all four edges.
    if (done && !want.isEmpty() && wantKind != 2) {
        const GVPRect r = shape.GetLogicRect();
        const GVPRect b = shape.GetPathPoly().GetBoundRect();
        QCOMPARE(QStringLiteral("%1 %2 %3 %4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom),
                 QStringLiteral("%1 %2 %3 %4").arg(b.left).arg(b.top).arg(b.right).arg(b.bottom));
    }
}

// The runtime does not bend a straight end.
void tst_GVPathShapeDesign::runtimeKeepsStraightEnd()
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    CGVPathShape shape{ 10u };
    View view;
    view.tool = 10;
    // In the designer's form the same steps give "0,0 5,0,2 15,0,2 20,0", the first row of
    // finishCreation_data().
    const int ended = runGesture(shape, view, QStringLiteral("down 0,0;hover 20,0;end 20,0"));
    const QString got = text(shape.GetPathPoly());
    // The form goes back before the first check, because a failing QVERIFY or QCOMPARE returns at
    // once and would leave the runtime form on for the tests that follow.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QVERIFY(ended);
    QCOMPARE(got, QStringLiteral("0,0 20,0"));
}

void tst_GVPathShapeDesign::freehandSinglePoint_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<bool>("done");
    QTest::newRow("command 0 goes on") << 0 << false;
    QTest::newRow("command 1 goes on") << 1 << false;
    QTest::newRow("command 2 ends") << 2 << true;
}

void tst_GVPathShapeDesign::freehandSinglePoint()
{
    QFETCH(int, cmd);
    QFETCH(bool, done);
    CGVPathShape shape{ 12u };
    View view;
    view.tool = 12;
    CGVDragStat drag;
    drag.Reset(GVPPoint(50, 50));
    drag.SetView(&view);
    QVERIFY(shape.BegCreate(drag));
    QCOMPARE(int(drag.GetPointCount()), 1);
    QCOMPARE(bool(shape.EndCreate(drag, cmd)), done);
    // The drag carries user data while the creation is open and none once it has ended.
    QCOMPARE(drag.GetUserData() == nullptr, done);
}

void tst_GVPathShapeDesign::segmentPoints_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("outline");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("point");
    QTest::addColumn<QString>("want");
    // Points 2 and 3 are the controls of the curve from 1 to 4. A segment is named by the point it
    // starts at, so 1 yields the four points 1 to 4, while 0 and 4 yield two each.
    const QString open = QStringLiteral("10,10 50,10 60,40,2 90,40,2 100,10 120,30");
    QTest::newRow("line segment") << 9 << open << 0 << 0 << "10,10 50,10";
    QTest::newRow("curve segment") << 10 << open << 0 << 1 << "50,10 60,40 90,40 100,10";
    QTest::newRow("after the curve") << 10 << open << 0 << 4 << "100,10 120,30";
    QTest::newRow("last point of an open polyline") << 10 << open << 0 << 5 << "";
    QTest::newRow("past the last point") << 10 << open << 0 << 6 << "";
    QTest::newRow("no such outline") << 10 << open << 1 << 0 << "";
    const QString closed = QStringLiteral("10,10 90,10 90,90 10,90 10,10");
    // The last point of a closed outline repeats the first, so the segment asked for there wraps
    // round to the first one, points 0 and 1.
    QTest::newRow("last point of a closed polygon") << 8 << closed << 0 << 4 << "10,10 90,10";
    const QString closedCurve = QStringLiteral("10,10 30,0,2 70,0,2 90,10 90,90 10,10");
    QTest::newRow("last point of a closed curve") << 11 << closedCurve << 0 << 5 << "10,10 30,0 70,0 90,10";
    QTest::newRow("a point at 0,0 is left out") << 9 << QStringLiteral("0,0 40,40 80,0") << 0 << 0 << "40,40";
}

void tst_GVPathShapeDesign::segmentPoints()
{
    QFETCH(int, kind);
    QFETCH(QString, outline);
    QFETCH(int, index);
    QFETCH(int, point);
    QFETCH(QString, want);
    CGVPathShape s(unsigned(kind), parse(outline));
    // The list starts with a point that no row expects: GetSegmentPoints() has to replace the
    // content rather than append to it, even when it finds no segment.
    QList<GVPPoint> points{ GVPPoint(1, 1) };
    s.GetSegmentPoints(points, quint16(index), quint16(point));
    QStringList got;
    for (const GVPPoint& p : points)
        got << QStringLiteral("%1,%2").arg(p.x).arg(p.y);
    QCOMPARE(got.join(QLatin1Char(' ')), want);
}

#include "tst_gvpathshapedesign.moc"
QTEST_MAIN(tst_GVPathShapeDesign)
