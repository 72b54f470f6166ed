/*
 * Runs CGVPathShape, the shape behind lines, polygons, polylines, curves and splines, through
 * construction, handles, point editing, records, hit testing, painting and conversion. Most tests
 * turn a short outline string into a shape with parse(), act on it, and compare kind and points,
 * the latter read back with text(). Records made by record() are compared with what a Python
 * script encodes and decodes, and distances and hits with Shapely, so the tests need
 * /usr/bin/python3 with that package. Random input comes from fixed seeds, which makes a failing
 * case come back on the next run.
 */
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvphdllist.h"
#include "kernel/view/gvxpaintinforec.h"

#include "tests/kernel/items/fixture.h"
#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtCore/QDataStream>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <memory>

namespace {

// Outlines written as "x,y[,f] x,y[,f]|..." (flag 0 when left out).
YPLXPolyPolygon parse(const QString& spec)
{
    // Reads the notation into outlines, with the flag number cast straight to XPolyFlags: "0,0
    // 3,0,2" gives point 0,0 with flag 0 and point 3,0 with flag 2, which marks a curve control.
    // The input is not validated, so a point without a comma would index past the end of its
    // parts.
    YPLXPolyPolygon out(16, 16);
    // Splitting an empty string still yields one empty part, which would become one outline
    // without points; returning here gives no outlines at all.
    if (spec.isEmpty())
        return out;
    for (const QString& o : spec.split(QLatin1Char('|'))) {
        YPLXPolygon poly(16, 16);
        const QStringList pts = o.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int i = 0; i < pts.size(); ++i) {
            const QStringList v = pts[i].split(QLatin1Char(','));
            const int f = v.size() > 2 ? v[2].toInt() : 0;
            // The index equals the current point count, so inserting there appends.
            poly.Insert(quint16(i), GVPPoint(v[0].toInt(), v[1].toInt()), XPolyFlags(f));
        }
        out.Insert(poly);
    }
    return out;
}

// The reverse of parse(). Normal flags are left out by default, so expected strings stay short;
// with allFlags the same point reads "0,0,0", the form exchanged with the Python script, where the
// flag is spelled out for each point.
QString text(const YPLXPolyPolygon& polys, bool allFlags = false)
{
    QStringList outlines;
    for (quint16 o = 0; o < polys.Count(); ++o) {
        const YPLXPolygon& poly = *polys.GetObject(o);
        QStringList pts;
        for (quint16 i = 0; i < poly.GetPointCount(); ++i) {
            QString p = QStringLiteral("%1,%2").arg(poly[i].x).arg(poly[i].y);
            if (allFlags || poly.GetFlags(i) != XPOLY_NORMAL)
                p += QStringLiteral(",%1").arg(int(poly.GetFlags(i)));
            pts << p;
        }
        outlines << pts.join(QLatin1Char(' '));
    }
    return outlines.join(QLatin1Char('|'));
}

// Runs the interpreter and waits for it, at most 15 seconds. A timeout or a failed start ends the
// whole test program through qFatal, while a non-zero exit code is just logged and leaves it to
// the caller's comparison to fail.
QString python(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), args);
    if (!p.waitForFinished(15000))
        qFatal("python did not finish");
    if (p.exitCode() != 0)
        qWarning("%s", p.readAllStandardError().constData());
    // Trimming drops the newline after the last printed line, so callers can split on newlines and
    // get one entry per answer, without an empty one at the end.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Gives the bytes of the shape alone, without anything a list would write around it. The stream
// keeps its default settings, and so do the streams that read these bytes back, so both ends agree
// on byte order.
QByteArray record(CGVPathShape& s)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    s.WriteData(out);
    return bytes;
}

// Builds a shape the way loading does, from its id. The cast is unchecked, so the id must be one
// of the path ids; factoryBuildsEveryKind confirms the real type with IsA. The caller owns the
// result.
std::unique_ptr<CGVPathShape> fromFactory(unsigned short id)
{
    return std::unique_ptr<CGVPathShape>(static_cast<CGVPathShape*>(PVDraw()->MakeNewObject(100, id, nullptr, nullptr)));
}

// Gives the shape a red fill and a blue line, colours the paint tests look for in single pixels.
// Fill on or off goes into both the brush type and the fill style item. DoPreProp comes last,
// after the setters; paint tests that set shadow or arrows afterwards call it again.
void style(CGVPathShape& s, bool fill, int lineWidth)
{
    s.SetBkColor(GVPColor(nRed));
    s.SetBrushType(fill ? 1 : 0);
    s.SetItem(XFillStyleItem(YPLXFillStyle(fill ? 1 : 0)));
    s.SetLineColor(GVPColor(nBlue));
    s.SetLineWidth(lineWidth);
    s.SetPenStyle(1);
    s.SetNullPen(0);
    s.DoPreProp();
}

// The macro must expand to a string literal, because it is joined to the file name at compile
// time. The script takes "encode" with an outline text and prints hex, or "decode" with a record
// in hex and the length of its outline part.
const char* kDecode = GV_TEST_DATA_DIR "/fixtures/pathrecord.py";

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot of the same name without that ending, which then runs once per row.
class tst_GVPathShape : public QObject
{
    Q_OBJECT

private slots:
    // Runs once after the last test. The shapes in the tests are local to them, so none is left
    // that could still use the pool when it is freed.
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void normalisesKind_data();
    void normalisesKind();
    void factoryBuildsEveryKind_data();
    void factoryBuildsEveryKind();
    void pointArrayConstructorNormalises();
    void handles_data();
    void handles();
    void plusHandlesOfClosedCurve();
    void closingAndOpening_data();
    void closingAndOpening();
    void rotatedLine();
    void ownSnapRectChangesNothing_data();
    void ownSnapRectChangesNothing();
    void lineScaledApartKeepsItsFrame();
    void recordAgainstIndependentWriter_data();
    void recordAgainstIndependentWriter();
    void damagedRecordsFailCleanly();
    void fixtures_data();
    void fixtures();
    void shapeListRoundTrip();
    void recordAtTheLimits_data();
    void recordAtTheLimits();
    void transformInfo();
    void editing_data();
    void editing();
    void ripOpenPolylineSplits();
    void lineDistanceAgainstShapely();
    void hitTest_data();
    void hitTest();
    void paintsArrowsFillAndShadow();
    void arrowedLineMatchesPicture_data();
    void arrowedLineMatchesPicture();
    void conversions();
    void contourOfClosedFilledPath();
};

// The rows show how the stored kind follows from the points, not just from the kind asked for. Two
// points make a line (2), more make a polyline (9) or polygon (8), and control points turn these
// into 10 when open or 11 when closed. Closed kinds also get their first point repeated at the
// end.
void tst_GVPathShape::normalisesKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("outlines");
    QTest::addColumn<int>("wantKind");
    QTest::addColumn<QString>("wantOutlines");
    QTest::newRow("polyline of two points is a line") << 9 << "0,0 10,10" << 2 << "0,0 10,10";
    QTest::newRow("line of three points is a polyline") << 2 << "0,0 10,10 20,0" << 9 << "0,0 10,10 20,0";
    // 22 and 23 are accepted on input but not kept: they become 8 and 9, so a shape built from
    // them reports the current number.
    QTest::newRow("old polygon id, closed") << 22 << "0,0 10,0 10,10" << 8 << "0,0 10,0 10,10 0,0";
    QTest::newRow("old polyline id") << 23 << "0,0 10,0 10,10" << 9 << "0,0 10,0 10,10";
    QTest::newRow("polygon with curves") << 8 << "0,0 3,0,2 6,0,2 9,9" << 11 << "0,0 3,0,2 6,0,2 9,9 0,0";
    QTest::newRow("path without curves") << 10 << "0,0 5,5 9,0" << 9 << "0,0 5,5 9,0";
    QTest::newRow("closed freehand without curves") << 13 << "0,0 5,5 9,0 0,0" << 8 << "0,0 5,5 9,0 0,0";
    // A lone point gets no repeat: the outline stays "4,4" and does not become "4,4 4,4".
    QTest::newRow("polygon of one point keeps it") << 8 << "4,4" << 8 << "4,4";
    QTest::newRow("spline stays") << 14 << "0,0 5,5 9,0" << 14 << "0,0 5,5 9,0";
}

void tst_GVPathShape::normalisesKind()
{
    QFETCH(int, kind);
    QFETCH(QString, outlines);
    QFETCH(int, wantKind);
    QFETCH(QString, wantOutlines);
    CGVPathShape s(unsigned(kind), parse(outlines));
    QCOMPARE(int(s.m_nPathKind), wantKind);
    QCOMPARE(int(s.GetObjIdentifier()), wantKind);
    QCOMPARE(text(s.GetPathPoly()), wantOutlines);
    // The closed flag is stored apart from the kind, so it is checked against the kind the shape
    // ended up with, not the one passed in.
    QCOMPARE(bool(s.m_bClosed), CGVPathShape::IsClosedKind(unsigned(wantKind)));
}

// Id and kind are separate columns because they differ for the old ids, where 22 has to give kind
// 8 and 23 kind 9, with the matching base name.
void tst_GVPathShape::factoryBuildsEveryKind_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("line") << 2 << 2 << "line";
    QTest::newRow("polygon") << 8 << 8 << "polygon";
    QTest::newRow("polyline") << 9 << 9 << "polyline";
    QTest::newRow("pathline") << 10 << 10 << "pathline";
    QTest::newRow("fillpath") << 11 << 11 << "fillpath";
    QTest::newRow("freeline") << 12 << 12 << "freeline";
    QTest::newRow("fillfree") << 13 << 13 << "fillfree";
    QTest::newRow("spline") << 14 << 14 << "spline";
    QTest::newRow("fillspline") << 15 << 15 << "fillspline";
    QTest::newRow("old polygon") << 22 << 8 << "polygon";
    QTest::newRow("old polyline") << 23 << 9 << "polyline";
}

void tst_GVPathShape::factoryBuildsEveryKind()
{
    QFETCH(int, id);
    QFETCH(int, kind);
    QFETCH(QString, name);
    auto s = fromFactory(quint16(id));
    QVERIFY(s);
    QVERIFY(s->IsA(&CGVPathShape::CreateType));
    QCOMPARE(int(s->m_nPathKind), kind);
    QCOMPARE(s->GetBaseName(), name);
}

// This constructor takes a kind, an array, its length and a closed flag, and follows the same
// rules as the one taking outlines. Asking for a line (2) with three points gives 9 when open and
// 8 when closed.
void tst_GVPathShape::pointArrayConstructorNormalises()
{
    GVPPoint three[] = { GVPPoint(0, 0), GVPPoint(10, 0), GVPPoint(10, 10) };
    CGVPathShape open(2, three, 3, 0);
    QCOMPARE(int(open.m_nPathKind), 9);
    GVPPoint two[] = { GVPPoint(0, 0), GVPPoint(10, 10) };
    CGVPathShape line(9, two, 2, 0);
    QCOMPARE(int(line.m_nPathKind), 2);
    CGVPathShape closed(2, three, 3, 1);
    QCOMPARE(int(closed.m_nPathKind), 8);
    // Four points are stored but there are three handles, since the closing repeat shares the
    // handle of the first point.
    QCOMPARE(closed.GetHdlCount(), quint16(3));
    QCOMPARE(text(closed.GetPathPoly()), QStringLiteral("0,0 10,0 10,10 0,0"));
}

void tst_GVPathShape::handles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("outlines");
    QTest::addColumn<QString>("handles");
    QTest::newRow("polygon from an open outline") << 8 << "0,0 10,0 10,10 0,10" << "0,0 10,0 10,10 0,10";
    QTest::newRow("controls are skipped") << 10 << "0,0 3,0,2 6,0,2 9,9 20,20" << "0,0 9,9 20,20";
    // In a one-point outline the first point is also the last. It must not be taken for a closing
    // repeat and dropped, or handle 0 would be missing and the numbers after it would shift.
    QTest::newRow("closed one-point outline keeps its point") << 8 << "4,4|0,0 10,0 10,10" << "4,4 0,0 10,0 10,10";
    QTest::newRow("two outlines") << 9 << "0,0 1,1 2,2|5,5 6,6 7,7" << "0,0 1,1 2,2 5,5 6,6 7,7";
    // The first outline loses two controls and its repeat, leaving 0,0 and 9,9 as handles 0 and 1.
    // The second loses the same and leaves 20,20 and 30,20 as handles 2 and 3.
    QTest::newRow("closed curves, two outlines") << 11 << "0,0 3,0,2 6,0,2 9,9 0,0|20,20 30,20 25,30,2 22,30,2 20,20"
                                                 << "0,0 9,9 20,20 30,20";
}

// Handle numbers run on through the outlines, while point numbers start again at 0 in each. In the
// row with two open outlines of three points, handle 3 is therefore point 0 of outline 1.
void tst_GVPathShape::handles()
{
    QFETCH(int, kind);
    QFETCH(QString, outlines);
    QFETCH(QString, handles);
    CGVPathShape s(unsigned(kind), parse(outlines));
    const QStringList want = handles.split(QLatin1Char(' '));
    QCOMPARE(int(s.GetHdlCount()), want.size());
    for (quint16 h = 0; h < s.GetHdlCount(); ++h) {
        // GetHdl returns a handle that belongs to the caller, hence the unique_ptr.
        std::unique_ptr<GVPHdl> hdl(s.GetHdl(h));
        QVERIFY(hdl);
        QCOMPARE(QStringLiteral("%1,%2").arg(hdl->GetPos().x).arg(hdl->GetPos().y), want[h]);
        QCOMPARE(hdl->GetKind(), GVP_HDL_POLY);
        // The first point of an outline is the one marked as larger, so a closed outline shows
        // where it starts.
        QCOMPARE(hdl->Is1PixMore(), hdl->GetPointNum() == 0);
        QCOMPARE(s.GetPoint(h), hdl->GetPos());
    }
    // The number just past the last handle must give null, not a handle at some leftover position.
    QVERIFY(!s.GetHdl(s.GetHdlCount()));
    // The list a selection builds holds the same handles in the same order.
    GVPHdlList list;
    s.AddToHdlList(list);
    QCOMPARE(int(list.GetHdlCount()), want.size());
    for (quint16 h = 0; h < list.GetHdlCount(); ++h) {
        std::unique_ptr<GVPHdl> one(s.GetHdl(h));
        const GVPHdl* listed = list.GetObject(h);
        QCOMPARE(listed->GetPos(), one->GetPos());
        QCOMPARE(listed->GetPolyNum(), one->GetPolyNum());
        QCOMPARE(listed->GetPointNum(), one->GetPointNum());
        QCOMPARE(listed->GetObjHdlNum(), h);
        QCOMPARE(listed->Is1PixMore(), one->Is1PixMore());
        QCOMPARE(listed->GetObj(), static_cast<CGVDrawShape*>(&s));
    }
    // Starting with one point in the list shows that GetBoundPts empties it; an empty list to
    // begin with could not tell that from doing nothing.
    QList<GVPPoint> bound{ GVPPoint(1, 1) };
    s.GetBoundPts(bound);
    QVERIFY(bound.isEmpty());
}

void tst_GVPathShape::plusHandlesOfClosedCurve()
{
    // Point 0 of a closed bezier outline has controls at count-2 and 1.
    CGVPathShape s(11, parse("0,0 3,0,2 6,0,2 9,9 1,8,2 0,4,2 0,0"));
    // Seven points are stored and number 6 repeats number 0. The control before point 0 is
    // therefore number 5 at 0,4, found by wrapping round the end, and the one after it is number 1
    // at 3,0.
    std::unique_ptr<GVPHdl> first(s.GetHdl(0));
    QCOMPARE(s.GetPlusHdlCount(*first), quint16(2));
    std::unique_ptr<GVPHdl> before(s.GetPlusHdl(*first, 0));
    std::unique_ptr<GVPHdl> after(s.GetPlusHdl(*first, 1));
    QCOMPARE(before->GetPos(), GVPPoint(0, 4));
    QCOMPARE(after->GetPos(), GVPPoint(3, 0));
    QCOMPARE(before->GetKind(), GVP_HDL_BWGT);
    QVERIFY(before->IsPlusHdl());
    // A handle out of range gets none.
    GVPHdl stray(GVPPoint(0, 0), GVP_HDL_POLY);
    // The shape has one outline, number 0, so outline 3 does not exist. Both the count and the
    // lookup have to cope with that, giving 0 and null.
    stray.SetPolyNum(3);
    QCOMPARE(s.GetPlusHdlCount(stray), quint16(0));
    QVERIFY(!s.GetPlusHdl(stray, 0));
}

// Closing appends the first point again if it is not there yet. Opening takes no point away: a
// polygon given as three points was stored with four, and those four stay when it turns into a
// polyline, so its drawn outline looks the same.
void tst_GVPathShape::closingAndOpening_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("outlines");
    QTest::addColumn<bool>("close");
    QTest::addColumn<int>("wantKind");
    QTest::addColumn<QString>("wantOutlines");
    QTest::newRow("closing a line") << 2 << "0,0 10,10" << true << 8 << "0,0 10,10 0,0";
    QTest::newRow("opening a polygon keeps the repeat") << 8 << "0,0 10,0 10,10" << false << 9 << "0,0 10,0 10,10 0,0";
    QTest::newRow("closing a spline") << 14 << "0,0 5,5 9,0" << true << 15 << "0,0 5,5 9,0 0,0";
    QTest::newRow("opening a closed spline") << 15 << "0,0 5,5 9,0" << false << 14 << "0,0 5,5 9,0 0,0";
}

void tst_GVPathShape::closingAndOpening()
{
    QFETCH(int, kind);
    QFETCH(QString, outlines);
    QFETCH(bool, close);
    QFETCH(int, wantKind);
    QFETCH(QString, wantOutlines);
    CGVPathShape s(unsigned(kind), parse(outlines));
    // Kind, points and flag have to change together: closing the line moves it from 2 to 8, adds
    // the repeat and sets m_bClosed.
    s.ImpSetClosed(close);
    QCOMPARE(int(s.m_nPathKind), wantKind);
    QCOMPARE(text(s.GetPathPoly()), wantOutlines);
    QCOMPARE(bool(s.m_bClosed), close);
}

void tst_GVPathShape::rotatedLine()
{
    // With y growing downwards this line points straight up. Angles are in hundredths of a degree,
    // so 9000 is 90 degrees; the frame carries that angle while GetRotateAngle still reports 0.
    // The text rectangle is ordered, with top -100 and bottom 0, although the line was drawn from
    // bottom to top.
    CGVPathShape s(GVPPoint(0, 0), GVPPoint(0, -100));
    QCOMPARE(s.GetRotateAngle(), 0L);
    QCOMPARE(s.m_aGeo.rotation, 9000L);
    QCOMPARE(s.m_rcText, GVPRect(0, -100, 0, 0));
}

// Undo steps set a shape's rectangle back to what it is; for a path that must
// leave its record as it was, flat lines included.
void tst_GVPathShape::ownSnapRectChangesNothing_data()
{
    // A flat line has no width or no height, and a single point has neither, so a resize that
    // divides old by new extent has nothing to work with in that direction.
    QTest::addColumn<QString>("outline");
    QTest::newRow("horizontal line") << QStringLiteral("10,160 110,160");
    QTest::newRow("vertical line") << QStringLiteral("40,20 40,220");
    QTest::newRow("polyline") << QStringLiteral("10,20 110,20 110,70");
    QTest::newRow("single point") << QStringLiteral("30,30");
}

void tst_GVPathShape::ownSnapRectChangesNothing()
{
    QFETCH(QString, outline);
    // Asked for as kind 9, the two-point rows are turned into lines (2) by the constructor, so
    // lines and polylines both go through this test.
    CGVPathShape s(9u, parse(outline));
    style(s, false, 1);
    const QByteArray before = record(s);
    const GVPRect textRect = s.m_rcText;
    // Comparing the whole record as well as the text rectangle and the points also catches a
    // change in the angle or another written field that has no check of its own here.
    s.NbcSetSnapRect(s.GetSnapRect());
    QCOMPARE(s.m_rcText, textRect);
    QCOMPARE(text(s.GetPathPoly()), outline);
    QVERIFY(record(s) == before);
    // A real change of the rectangle still moves and scales the points.
    const GVPRect snap = s.GetSnapRect();
    s.NbcSetSnapRect(GVPRect(snap.left + 5, snap.top + 7, snap.right + 5, snap.bottom + 7));
    QCOMPARE(s.GetSnapRect().left, snap.left + 5);
    QCOMPARE(s.GetSnapRect().top, snap.top + 7);
    QVERIFY(record(s) != before);
}

// A slanted line resized unevenly: its frame follows the two points, so the
// record it writes is the one reading it back makes.
void tst_GVPathShape::lineScaledApartKeepsItsFrame()
{
    // The line goes from 10 by 10 to 79 by 149 units, so its slope changes from 45 to about 62
    // degrees. A frame that kept its old angle would need a shear to fit, hence the check that
    // shear stays 0.
    CGVPathShape s(GVPPoint(0, 0), GVPPoint(10, 10));
    s.NbcSetSnapRect(GVPRect(220, 250, 299, 399));
    const YPLXPolygon &line = *s.GetPathPoly().GetObject(0);
    QCOMPARE(line[0], GVPPoint(220, 250));
    QCOMPARE(line[1], GVPPoint(299, 399));
    QCOMPARE(s.m_aGeo.shear, 0L);
    QCOMPARE(s.m_rcText, GVPRect(220, 250, 299, 399));
    const QByteArray bytes = record(s);
    // Built with a kind and no points, so the points and the frame come from the record.
    CGVPathShape back(2u);
    QDataStream in(bytes);
    back.ReadData(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(record(back), bytes);
}

// The rows cover the kinds 2 and 8 to 15, each already in its normal form, so the constructor
// leaves kind and points alone and the factory can be asked for the same kind.
void tst_GVPathShape::recordAgainstIndependentWriter_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("outlines");
    QTest::newRow("line") << 2 << "0,0 100,-50";
    QTest::newRow("polygon") << 8 << "0,0 100,0 100,100 0,0";
    // -70000 does not fit into 16 bits, so this row fails if coordinates are written or read too
    // narrow.
    QTest::newRow("polyline") << 9 << "0,0 10,0 10,10 -70000,5";
    QTest::newRow("pathline") << 10 << "0,0 3,0,2 6,0,2 9,9,1 12,12";
    QTest::newRow("fillpath") << 11 << "0,0 3,0,2 6,0,2 9,9,3 0,0";
    QTest::newRow("freeline") << 12 << "0,0 3,0,2 6,0,2 9,9";
    QTest::newRow("fillfree") << 13 << "0,0 3,0,2 6,0,2 9,9 0,0";
    QTest::newRow("spline") << 14 << "0,0 5,5 9,0";
    QTest::newRow("fillspline") << 15 << "0,0 5,5 9,0 0,0";
    QTest::newRow("two outlines") << 8 << "0,0 10,0 10,10 0,0|50,50 60,50 60,60 50,50";
}

// The outline list stands at the end of the record, so the script's bytes are compared with the
// end and need not cover the attributes before it. The record then goes the other way, through the
// script's decoder and through ReadData.
void tst_GVPathShape::recordAgainstIndependentWriter()
{
    QFETCH(int, kind);
    QFETCH(QString, outlines);
    CGVPathShape s(unsigned(kind), parse(outlines));
    const QByteArray bytes = record(s);

    // The tail the independent writer makes for these outlines.
    const QByteArray tail = QByteArray::fromHex(python({ QString::fromLatin1(kDecode), QStringLiteral("encode"),
                                                         text(s.GetPathPoly(), true) })
                                                    .toLatin1());
    // A byte array ends with an empty one by definition, so without this check a script that
    // printed nothing would let the next line pass.
    QVERIFY(!tail.isEmpty());
    QVERIFY(bytes.endsWith(tail));
    QCOMPARE(python({ QString::fromLatin1(kDecode), QStringLiteral("decode"), QString::fromLatin1(bytes.toHex()),
                      QString::number(tail.size()) }),
             text(s.GetPathPoly(), true));

    // Read back by a shape the factory made from the kind, and written again byte for byte.
    auto back = fromFactory(quint16(kind));
    QDataStream in(bytes);
    back->ReadData(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    // Reading must use up the record exactly. A reader that stopped early would still report Ok
    // but leave the next shape in a list starting at the wrong byte.
    QVERIFY(in.atEnd());
    QCOMPARE(int(back->m_nPathKind), int(s.m_nPathKind));
    QCOMPARE(text(back->GetPathPoly()), text(s.GetPathPoly()));
    QCOMPARE(record(*back), bytes);
}

void tst_GVPathShape::damagedRecordsFailCleanly()
{
    CGVPathShape s(8, parse("0,0 100,0 100,100 0,0|5,5 6,6 7,5"));
    const QByteArray good = record(s);
    // Two bytes for the number of outlines, then for each outline two bytes for its point count
    // and nine bytes per point: 2 + 38 + 38 = 78. The second outline is written above with three
    // points but holds four, because the polygon closes it.
    const int tail = 2 + 2 + 4 * 9 + 2 + 4 * 9;
    // Every truncation inside the outlines fails without a crash.
    for (int cut = good.size() - tail; cut < good.size(); ++cut) {
        CGVPathShape back(8);
        QDataStream in(good.left(cut));
        back.ReadData(in);
        QVERIFY2(in.status() != QDataStream::Ok, qPrintable(QString::number(cut)));
    }
    // An outline count the bytes left cannot hold.
    QByteArray huge = good;
    // This is the high byte of the outline count, as QDataStream writes big-endian by default. It
    // changes 0x0002 to 0x7F02, so the record claims 32514 outlines with 76 bytes left to hold
    // them.
    huge[good.size() - tail] = char(0x7F);
    CGVPathShape back(8);
    QDataStream in(huge);
    back.ReadData(in);
    QVERIFY(in.status() != QDataStream::Ok);
    QVERIFY(back.GetPathPoly().Count() <= 2);

    // Mutated records never crash the reader (run under ASan in CI).
    QRandomGenerator rng(29);
    // Changes one to four bytes and then cuts the record at a random length, the full length
    // included. The stream status is not checked, since a changed byte can still give a readable
    // record.
    for (int round = 0; round < 2000; ++round) {
        QByteArray bad = good;
        const int flips = 1 + int(rng.bounded(4));
        for (int f = 0; f < flips; ++f)
            bad[int(rng.bounded(bad.size()))] = char(rng.bounded(256));
        bad.truncate(int(rng.bounded(bad.size() + 1)));
        CGVPathShape victim(9);
        QDataStream vin(bad);
        victim.ReadData(vin);
        // A shape must stay usable whatever the read left in it, so its points are walked once
        // more through the handles and the bounding rectangle.
        victim.GetHdlCount();
        victim.GetBoundRect();
    }
}

// The outlines are written with their flags throughout because they are compared with the
// decoder's output. The id picks the factory entry and the kind is what the shape should report,
// which differ in the last row: 22 gives 8.
void tst_GVPathShape::fixtures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("outlines");
    QTest::newRow("line") << "path_line" << 2 << 2 << "0,0,0 100,-50,0";
    QTest::newRow("polygon with two outlines") << "path_polygon" << 8 << 8
                                               << "0,0,0 100,0,0 100,100,0 0,0,0|50,50,0 60,50,0 60,60,0 50,50,0";
    QTest::newRow("closed curve") << "path_fillpath" << 11 << 11 << "0,0,0 3,0,2 6,0,2 9,9,3 0,0,0";
    QTest::newRow("spline") << "path_spline" << 14 << 14 << "0,0,0 5,5,0 9,0,0";
    QTest::newRow("old polygon id") << "path_old_polygon" << 22 << 8 << "0,0,0 100,0,0 100,100,0 0,0,0";
}

void tst_GVPathShape::fixtures()
{
    QFETCH(QString, name);
    QFETCH(int, id);
    QFETCH(int, kind);
    QFETCH(QString, outlines);
    const QByteArray bytes = hexFixture(qPrintable(name));
    // The independent decoder reads the outline list at the record's end.
    const QByteArray tail = QByteArray::fromHex(python({ QString::fromLatin1(kDecode), QStringLiteral("encode"), outlines }).toLatin1());
    // The wanted outlines are encoded just to learn how long the outline part is, which the
    // decoder needs to find its start in the stored record.
    QCOMPARE(python({ QString::fromLatin1(kDecode), QStringLiteral("decode"), QString::fromLatin1(bytes.toHex()),
                      QString::number(tail.size()) }),
             outlines);
    auto s = fromFactory(quint16(id));
    QDataStream in(bytes);
    s->ReadData(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(int(s->m_nPathKind), kind);
    QCOMPARE(text(s->GetPathPoly(), true), outlines);
    // Writing the shape again must give the stored bytes, so any change to the written form shows
    // up here, even if reader and writer still agree with each other.
    QCOMPARE(record(*s), bytes);
}

void tst_GVPathShape::shapeListRoundTrip()
{
    GVPObjList list(nullptr, nullptr);
    // These outlines are in normal form, repeats included, so kind and points can be compared with
    // the input after loading. Polygon, curve and spline records stand next to each other, so one
    // that reads too much or too little spoils the next.
    const QList<QPair<int, QString>> shapes = { { 2, "0,0 100,-50" },
                                                { 8, "0,0 100,0 100,100 0,0|50,50 60,50 60,60 50,50" },
                                                { 10, "0,0 3,0,2 6,0,2 9,9,1 12,12" },
                                                { 13, "0,0 3,0,2 6,0,2 9,9 0,0" },
                                                { 14, "0,0 5,5 9,0" },
                                                { 15, "0,0 5,5 9,0 0,0" } };
    for (const auto& s : shapes)
        list.NbcInsertObject(new CGVPathShape(unsigned(s.first), parse(s.second)));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        list.Save(out);
    }
    GVPObjList back(nullptr, nullptr);
    {
        QDataStream in(bytes);
        QVERIFY2(back.Load(in, nullptr), qPrintable(back.LoadError()));
    }
    QCOMPARE(int(back.count()), shapes.size());
    for (int i = 0; i < shapes.size(); ++i) {
        // The cast gives null if the list created some other class for the stored id.
        auto* p = dynamic_cast<CGVPathShape*>(back.GetObj(quint32(i)));
        QVERIFY(p);
        QCOMPARE(int(p->m_nPathKind), shapes[i].first);
        QCOMPARE(text(p->GetPathPoly()), shapes[i].second);
    }
    QByteArray again;
    {
        QDataStream out(&again, QIODevice::WriteOnly);
        back.Save(out);
    }
    QCOMPARE(again, bytes);

    // A list cut inside the last outline fails the load cleanly.
    GVPObjList cut(nullptr, nullptr);
    QDataStream in(bytes.left(bytes.size() - 5));
    // Load has to report failure by its return value and also leave a message, since the tests
    // above print LoadError when a load goes wrong.
    QVERIFY(!cut.Load(in, nullptr));
    QVERIFY(!cut.LoadError().isEmpty());
}

// Whatever the record's writer writes its reader takes: outlines far out,
// as many outlines as a path holds, the longest outline.
void tst_GVPathShape::recordAtTheLimits_data()
{
    QTest::addColumn<int>("outlines");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("pointsBack");
    QTest::addColumn<int>("farthestBack");
    // The points lie on a diagonal from 0 to 30, so an offset of 1000000 - 30 puts the farthest
    // exactly on 1000000, the last position that comes back unchanged.
    QTest::newRow("moved to the coordinate limit") << 1 << 4 << 1000000 - 30 << 4 << 1000000;
    QTest::newRow("moved to two million") << 1 << 4 << 2000000 << 4 << 1000000;
    QTest::newRow("moved to minus two million") << 1 << 4 << -2000000 << 4 << -1000000;
    QTest::newRow("32767 outlines") << 32767 << 2 << 0 << 2 << 10;
    // One more than a signed 16-bit number can hold; the count has to be treated as unsigned up to
    // 65535, the most a quint16 can carry.
    QTest::newRow("32768 outlines") << 32768 << 2 << 0 << 2 << 10;
    QTest::newRow("40000 outlines") << 40000 << 2 << 0 << 2 << 10;
    QTest::newRow("65535 outlines") << 65535 << 1 << 0 << 1 << 0;
    QTest::newRow("the longest outline read") << 1 << 65520 << 0 << 65520 << 30;
    // Of 65535 points 65520 come back. With offset 0 the second save must equal the first byte for
    // byte, so the writer has to cut the outline already, not leave that to the reader.
    QTest::newRow("an outline past the read limit") << 1 << 65535 << 0 << 65520 << 30;
}

void tst_GVPathShape::recordAtTheLimits()
{
    QFETCH(int, outlines);
    QFETCH(int, points);
    QFETCH(int, offset);
    QFETCH(int, pointsBack);
    QFETCH(int, farthestBack);
    YPLXPolyPolygon polys(16, 16);
    for (int o = 0; o < outlines; ++o) {
        YPLXPolygon poly(16, 16);
        poly.SetPointCount(quint16(points));
        // Points repeat in a cycle of four: 0,0 10,10 20,20 30,30. x and y are equal, so checking
        // x is enough later, and an outline of two points reaches 10, one of a single point 0.
        for (int i = 0; i < points; ++i)
            poly[quint16(i)] = GVPPoint((i % 4) * 10, (i % 4) * 10);
        polys.Insert(poly);
    }
    CGVPathShape s(9, polys);
    QCOMPARE(int(s.GetPathPoly().Count()), outlines);
    // The move comes after construction, so points past the limit sit in the shape when it is
    // written.
    s.NbcMove(GVPSize(offset, offset));

    GVPObjList list(nullptr, nullptr);
    // With a plain line in front, the shape under test is read from the middle of the stream and
    // ends up at index 1.
    list.NbcInsertObject(new CGVPathShape(2, parse("0,0 10,10")));
    list.NbcInsertObject(&s);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        list.Save(out);
    }
    // s lives on the stack, while the line was made with new and stays with the list. s is taken
    // out before the list is destroyed, so the list cannot delete it.
    list.NbcRemoveObject(1);
    GVPObjList back(nullptr, nullptr);
    {
        QDataStream in(bytes);
        QVERIFY2(back.Load(in, nullptr), qPrintable(back.LoadError()));
        QVERIFY(in.atEnd());
    }
    QCOMPARE(int(back.count()), 2);
    auto* p = dynamic_cast<CGVPathShape*>(back.GetObj(1));
    QVERIFY(p);
    const YPLXPolyPolygon& read = p->GetPathPoly();
    QCOMPARE(int(read.Count()), outlines);
    const YPLXPolygon& last = *read.GetObject(quint16(outlines - 1));
    QCOMPARE(int(last.GetPointCount()), pointsBack);
    // The point farthest out comes back at the limit when it lay past it.
    int farthest = 0;
    // Sizes are compared without their sign but the value is kept with it, so the row moved by
    // -2000000 ends at -1000000, not at 1000000.
    for (quint16 i = 0; i < last.GetPointCount(); ++i)
        if (qAbs(last[i].x) > qAbs(farthest))
            farthest = last[i].x;
    QCOMPARE(farthest, farthestBack);
    // Saved again, the page holds the same bytes; a shape squeezed onto the
    // limit works its frame out again from the points it has now.
    QByteArray again;
    {
        QDataStream out(&again, QIODevice::WriteOnly);
        back.Save(out);
    }
    // Offsets of two million in either direction take the second branch, where just the length
    // must match; the other rows must repeat the bytes exactly.
    if (qAbs(offset) <= GVP_COORD_LIMIT)
        QVERIFY(again == bytes);
    else
        QCOMPARE(again.size(), bytes.size());
}

void tst_GVPathShape::transformInfo()
{
    // The bytes start as 0xFF, so a bit found at 0 was cleared by TakeObjInfo and not merely left
    // untouched. They are joined with the first byte on top: 0x8000, 0x4000 and 0x1000 lie in
    // rec[1], 0x01 and 0x02 in rec[2].
    const auto info = [](unsigned kind, const QString& outline) {
        CGVPathShape s(kind, parse(outline));
        quint8 rec[3] = { 0xFF, 0xFF, 0xFF };
        s.TakeObjInfo(rec);
        return (rec[0] << 16) | (rec[1] << 8) | rec[2];
    };
    const int poly = info(8, QStringLiteral("0,0 10,0 10,10"));
    QCOMPARE(poly & 0x1000, 0); // no corner radius
    QCOMPARE(poly & 0x4000, 0); // distortion not forbidden
    QVERIFY(poly & 0x8000);          // to a path
    QCOMPARE(poly & 0x01, 0);        // not to a polygon
    // The two directions mirror each other: a polygon can become a path but not a polygon, a curve
    // a polygon but not a path.
    const int curve = info(11, QStringLiteral("0,0 3,0,2 6,0,2 9,9"));
    QCOMPARE(curve & 0x8000, 0);
    QVERIFY(curve & 0x01);
    QVERIFY(curve & 0x02); // to a contour
}

// An operation is a word followed by its arguments, and several are joined with ";". Numbers after
// "set", "insafter", "del" and "rip" count handles, so controls are skipped; after "curve" and
// "line" they name the point a segment starts at; after "toggle" stands a distance.
void tst_GVPathShape::editing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("outlines");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("want");
    QTest::addColumn<int>("wantKind");
    QTest::newRow("set point 0 of a polygon moves the repeat") << 8 << "0,0 10,0 10,10" << "set 0 -5,-5"
                                                               << "-5,-5 10,0 10,10 -5,-5" << 8;
    // The outer controls 0,30 and 30,30 stay. The new point 15,22 gets controls 7,22 and 23,22,
    // eight units to either side on one line, and flag 1, so the curve runs through it without a
    // corner.
    QTest::newRow("insert after a curve start splits it smooth") << 10 << "0,0 0,30,2 30,30,2 30,0" << "insafter 0 15,22"
                                                                 << "0,0 0,30,2 7,22,2 15,22,1 23,22,2 30,30,2 30,0" << 10;
    QTest::newRow("insert by position inside a segment") << 9 << "0,0 100,0 100,100" << "inspos 50,3"
                                                         << "0,0 50,3 100,0 100,100" << 9;
    QTest::newRow("insert by position beyond the end") << 9 << "0,0 100,0 100,100" << "inspos 100,130"
                                                       << "0,0 100,0 100,100 100,130" << 9;
    QTest::newRow("insert by position before the start") << 9 << "0,0 100,0 100,100" << "inspos -30,0"
                                                         << "-30,0 0,0 100,0 100,100" << 9;
    // Handle 1 is the point 10,0. Its neighbours 10,10 and 10,-10 are the controls belonging to it
    // and go too, which leaves 0,10 and 20,-10 as the two controls of a single curve.
    QTest::newRow("delete the join of two curves") << 10 << "0,0 0,10,2 10,10,2 10,0 10,-10,2 20,-10,2 20,0" << "del 1"
                                                   << "0,0 0,10,2 20,-10,2 20,0" << 10;
    QTest::newRow("delete a corner") << 8 << "0,0 10,0 10,10 0,10" << "del 2" << "0,0 10,0 0,10 0,0" << 8;
    // Point 0 takes its controls 0,4 and 3,0 with it. The outline now starts at 9,9, runs through
    // the remaining controls 1,8 and 6,0, and repeats 9,9 so that it stays closed.
    QTest::newRow("delete point 0 of a closed curve") << 11 << "0,0 3,0,2 6,0,2 9,9 1,8,2 0,4,2 0,0" << "del 0"
                                                      << "9,9 1,8,2 6,0,2 9,9" << 11;
    // Ripping a closed outline does not split it: the points are turned round so that it starts at
    // 10,10 and ends there again, now as an open polyline.
    QTest::newRow("rip a closed polygon") << 8 << "0,0 10,0 10,10 0,10" << "rip 2" << "10,10 0,10 0,0 10,0 10,10" << 9;
    // The new controls lie at one and two thirds of the segment, so from 0,0 to 30,0 they are 10,0
    // and 20,0 and the curve still runs straight.
    QTest::newRow("segment to curve") << 9 << "0,0 30,0 30,30" << "curve 0" << "0,0 10,0,2 20,0,2 30,0 30,30" << 10;
    QTest::newRow("segment to curve and back") << 9 << "0,0 30,0 30,30" << "curve 0;line 0" << "0,0 30,0 30,30" << 9;
    QTest::newRow("all segments to curves") << 9 << "0,0 30,0 30,30" << "allcurve" << "0,0 10,0,2 20,0,2 30,0 30,10,2 30,20,2 30,30" << 10;
    // Opening with a distance pulls the closing point back along the last side: coming from 0,100
    // it stops at 0,10, ten units short of the start, so the opening can be seen.
    QTest::newRow("open a closed square with a gap") << 8 << "0,0 100,0 100,100 0,100" << "toggle 10"
                                                     << "0,0 100,0 100,100 0,100 0,10" << 9;
    // The end 3,0 is three units from the start. With a distance of 5 it is moved onto 0,0; with
    // 2, in the next row, it stays and a new closing point follows it.
    QTest::newRow("close: end within the distance moves") << 9 << "0,0 100,0 100,100 3,0" << "toggle 5"
                                                          << "0,0 100,0 100,100 0,0" << 8;
    QTest::newRow("close: end beyond the distance appends") << 9 << "0,0 100,0 100,100 3,0" << "toggle 2"
                                                            << "0,0 100,0 100,100 3,0 0,0" << 8;
    QTest::newRow("two-point outlines are left alone") << 2 << "0,0 10,0" << "toggle 5" << "0,0 10,0" << 2;
}

void tst_GVPathShape::editing()
{
    QFETCH(int, kind);
    QFETCH(QString, outlines);
    QFETCH(QString, op);
    QFETCH(QString, want);
    QFETCH(int, wantKind);
    CGVPathShape s(unsigned(kind), parse(outlines));
    // Steps run in order on the same shape. A word that matches no branch changes nothing and is
    // noticed only through the final comparison.
    for (const QString& step : op.split(QLatin1Char(';'))) {
        const QStringList a = step.split(QLatin1Char(' '));
        const auto pt = [&](int i) {
            const QStringList v = a[i].split(QLatin1Char(','));
            return GVPPoint(v[0].toInt(), v[1].toInt());
        };
        if (a[0] == QLatin1String("set")) {
            s.NbcSetPoint(pt(2), quint16(a[1].toInt()));
        } else if (a[0] == QLatin1String("insafter")) {
            // The overload with the handle number first returns the number of the new handle,
            // which is one after the given one.
            QCOMPARE(s.NbcInsPoint(quint16(a[1].toInt()), pt(2), 1, 0, 0), a[1].toInt() + 1);
        } else if (a[0] == QLatin1String("inspos")) {
            int next = -1;
            // The overload with the position first picks the segment itself; 0xFFFF would mean
            // that no point was inserted.
            QVERIFY(s.NbcInsPoint(pt(1), 0, 0, next) != 0xFFFF);
        } else if (a[0] == QLatin1String("del")) {
            QVERIFY(s.NbcDelPoint(quint16(a[1].toInt())));
        } else if (a[0] == QLatin1String("rip")) {
            quint16 index = 0;
            // The operation is used here on a closed outline, which stays in one piece, so there
            // is no second shape to return.
            QVERIFY(!s.NbcRipPoint(quint16(a[1].toInt()), index));
        } else if (a[0] == QLatin1String("curve")) {
            // ImpConvertSegment changes points and flags but leaves the kind to ImpForceKind.
            // Without the second call the outline would hold controls while still counting as kind
            // 9. ConvertAllSegments below needs no such call.
            QVERIFY(s.ImpConvertSegment(0, quint16(a[1].toInt()), GVP_PATH_CURVE, 0));
            s.ImpForceKind();
        } else if (a[0] == QLatin1String("line")) {
            QVERIFY(s.ImpConvertSegment(0, quint16(a[1].toInt()), GVP_PATH_LINE, 0));
            s.ImpForceKind();
        } else if (a[0] == QLatin1String("allcurve")) {
            s.ConvertAllSegments(GVP_PATH_CURVE);
        } else if (a[0] == QLatin1String("toggle")) {
            s.ToggleClosed(a[1].toLong());
        }
    }
    QCOMPARE(text(s.GetPathPoly()), want);
    QCOMPARE(int(s.m_nPathKind), wantKind);
}

void tst_GVPathShape::ripOpenPolylineSplits()
{
    CGVPathShape s(9, parse("0,0 10,0 20,0 30,0 40,0"));
    quint16 index = 0;
    // The part behind the ripped point comes back as a new shape owned by the caller. Both parts
    // keep a copy of that point, so five points become three and three, each with an end at 20,0.
    std::unique_ptr<CGVDrawShape> other(s.NbcRipPoint(2, index));
    QVERIFY(other);
    QCOMPARE(text(s.GetPathPoly()), QStringLiteral("0,0 10,0 20,0"));
    QCOMPARE(text(static_cast<CGVPathShape&>(*other).GetPathPoly()), QStringLiteral("20,0 30,0 40,0"));
    // Ends and missing handles rip nothing.
    QVERIFY(!s.NbcRipPoint(0, index));
    QVERIFY(!s.NbcRipPoint(99, index));
    QCOMPARE(s.NbcInsPoint(99, GVPPoint(0, 0), 1, 0, 0), 0xFFFF);
}

// GetLineQDist returns a squared distance, so the root is taken before comparing. The 300 cases,
// with coordinates from -1000 to 999, go to Python in one argument, which costs one interpreter
// start instead of 300.
void tst_GVPathShape::lineDistanceAgainstShapely()
{
    QRandomGenerator rng(7);
    QStringList cases;
    QList<double> ours;
    for (int i = 0; i < 300; ++i) {
        const GVPPoint a(int(rng.bounded(2000)) - 1000, int(rng.bounded(2000)) - 1000);
        const GVPPoint b(int(rng.bounded(2000)) - 1000, int(rng.bounded(2000)) - 1000);
        const GVPPoint p(int(rng.bounded(2000)) - 1000, int(rng.bounded(2000)) - 1000);
        cases << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(a.x).arg(a.y).arg(b.x).arg(b.y).arg(p.x).arg(p.y);
        ours << GetLineQDist(p, a, b);
    }
    // A segment whose ends coincide is handed to Shapely as a point, because a line of no length
    // is not a proper LineString.
    const QString script = QStringLiteral(
        "import sys\nfrom shapely.geometry import LineString, Point\n"
        "for line in sys.argv[1].split(';'):\n"
        "    ax, ay, bx, by, px, py = map(int, line.split())\n"
        "    seg = LineString([(ax, ay), (bx, by)]) if (ax, ay) != (bx, by) else Point(ax, ay)\n"
        "    print(Point(px, py).distance(seg))\n");
    const QStringList dists = python({ QStringLiteral("-c"), script, cases.join(QLatin1Char(';')) }).split(QLatin1Char('\n'));
    // Checked before the loop, which uses the same index for both lists; a script that failed
    // halfway would return fewer lines.
    QCOMPARE(dists.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        // Our distance is rounded to whole units along and across the segment.
        const double want = dists[i].toDouble();
        const double got = std::sqrt(ours[i]);
        QVERIFY2(std::abs(got - want) <= 1.0, qPrintable(cases[i] + QStringLiteral(": %1 vs %2").arg(got).arg(want)));
    }
}

void tst_GVPathShape::hitTest_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("fill");
    QTest::newRow("open polyline") << 9 << false;
    QTest::newRow("unfilled polygon") << 8 << false;
    QTest::newRow("filled polygon") << 8 << true;
}

void tst_GVPathShape::hitTest()
{
    QFETCH(int, kind);
    QFETCH(bool, fill);
    // The corner at 100,90 points inwards, so a test against the bounding rectangle or the convex
    // hull would report hits in the notch that the real outline does not have.
    const QString outline = QStringLiteral("0,0 200,20 180,200 40,150 100,90");
    CGVPathShape s(unsigned(kind), parse(outline));
    // Line width 0 leaves the tolerance as the sole allowance around the outline, matching the
    // square the script builds.
    style(s, fill, 0);
    const bool closed = CGVPathShape::IsClosedKind(unsigned(kind));
    const int tol = 3;
    // Gives the seeds 90, 80 and 81 for the three rows, so each tests its own points, the same
    // ones in every run.
    QRandomGenerator rng(kind * 10 + fill);
    QStringList pts;
    QList<bool> ours;
    for (int i = 0; i < 400; ++i) {
        // Coordinates run from -30 to 229 while the outline spans 0 to 200, so points outside on
        // all sides are included.
        const GVPPoint p(int(rng.bounded(260)) - 30, int(rng.bounded(260)) - 30);
        pts << QStringLiteral("%1 %2").arg(p.x).arg(p.y);
        ours << (s.CheckHit(p, quint16(tol)) != nullptr);
    }
    // The oracle: a square of the tolerance around the point against the
    // outline, or against the area when filled.
    const QString script = QStringLiteral(
        "import sys\nfrom shapely.geometry import LineString, Polygon, box\n"
        "pts = [tuple(map(int, p.split(','))) for p in sys.argv[1].split()]\n"
        "closed, filled, t = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])\n"
        "geom = Polygon(pts) if closed and filled else LineString(pts + ([pts[0]] if closed else []))\n"
        "for q in sys.argv[5].split(';'):\n"
        "    x, y = map(int, q.split())\n"
        "    b = box(x - t, y - t, x + t, y + t)\n"
        "    print(1 if geom.intersects(b) else 0, 1 if geom.distance(b) > 1.5 or geom.buffer(-1.5 if closed and filled else 0).intersects(b) or b.buffer(-1.5).intersects(geom) else 0)\n");
    const QStringList answers = python({ QStringLiteral("-c"), script, outline, QString::number(closed),
                                         QString::number(fill), QString::number(tol), pts.join(QLatin1Char(';')) })
                                    .split(QLatin1Char('\n'));
    QCOMPARE(answers.size(), pts.size());
    int checked = 0;
    for (int i = 0; i < pts.size(); ++i) {
        const QStringList a = answers[i].split(QLatin1Char(' '));
        if (a[1] != QLatin1String("1"))
            continue; // within a unit of the border: rounding decides
        ++checked;
        QVERIFY2(ours[i] == (a[0] == QLatin1String("1")), qPrintable(pts[i]));
    }
    // Keeps the skipping above from hollowing out the test: more than 300 of the 400 points must
    // really have been compared.
    QVERIFY(checked > 300);
}

void tst_GVPathShape::paintsArrowsFillAndShadow()
{
    // A filled polygon with a shadow.
    {
        CGVPathShape s(8, parse("20,20 80,20 80,80 20,80"));
        style(s, true, 1);
        s.SetShadow(1);
        s.SetShadowColor(GVPColor(nGreen));
        s.SetShadowOffsetX(10);
        s.SetShadowOffsetY(10);
        s.DoPreProp();
        QImage img = Canvas(120, 120);
        // QVERIFY inside the lambda leaves just the lambda when it fails; the test is marked as
        // failed but goes on to the pixel checks.
        PaintOnShapePainter(img, [&](FXPainter& p) { QVERIFY(s.Paint(p, GVXPaintInfoRec())); });
        // The square spans 20 to 80 and its shadow 30 to 90. 50,50 is in the fill, which covers
        // the shadow there; 85,85 is in the shadow alone; 80,50 is on the right edge; 10,10 is
        // outside both. The mask removes the alpha byte.
        QCOMPARE(img.pixel(50, 50) & 0xFFFFFF, nRed);
        QCOMPARE(img.pixel(85, 85) & 0xFFFFFF, nGreen);
        QCOMPARE(img.pixel(80, 50) & 0xFFFFFF, nBlue);
        QCOMPARE(img.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
    }
    // An open line: plain, then with both arrows drawn shortened.
    for (int arrows = 0; arrows < 2; ++arrows) {
        CGVPathShape s(GVPPoint(20, 50), GVPPoint(100, 50));
        style(s, false, 1);
        if (arrows) {
            s.SetStartArrowType(1);
            s.SetEndArrowType(1);
            s.SetArrowLength(10);
        }
        s.DoPreProp();
        QImage img = Canvas(120, 100);
        PaintOnShapePainter(img, [&](FXPainter& p) { QVERIFY(s.Paint(p, GVXPaintInfoRec())); });
        QCOMPARE(img.pixel(60, 50) & 0xFFFFFF, nBlue);
        // Beside the ends only an arrow head draws.
        int beside = 0;
        // Looks at the start end of the line, columns 20 to 31 and six rows to either side. Row 50
        // is left out because the line itself runs there and would count in both rounds.
        for (int x = 20; x < 32; ++x)
            for (int y = 44; y <= 56; ++y)
                if (y != 50 && (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    ++beside;
        QCOMPARE(beside > 0, bool(arrows));
    }
}

// The numbers are arrow types, with 0 for no arrow at that end, and together they name the stored
// picture: 1 and 2 give arrowline_1_2.png.
void tst_GVPathShape::arrowedLineMatchesPicture_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("open start, filled end") << 1 << 2;
    QTest::newRow("filled start only") << 6 << 0;
    QTest::newRow("circle end only") << 0 << 12;
    QTest::newRow("bar start, filled diamond end") << 15 << 14;
}

void tst_GVPathShape::arrowedLineMatchesPicture()
{
    QFETCH(int, start);
    QFETCH(int, end);
    // Both end segments are slanted, so the arrow heads have to be turned to follow the line.
    CGVPathShape s(9, parse("10,60 60,20 110,60"));
    style(s, false, 2);
    s.SetStartArrowType(start);
    s.SetEndArrowType(end);
    s.SetArrowLength(12);
    s.DoPreProp();
    QImage img = Canvas(120, 80);
    PaintOnShapePainter(img, [&](FXPainter& p) { QVERIFY(s.Paint(p, GVXPaintInfoRec())); });
    const QString name = QStringLiteral("arrowline_%1_%2.png").arg(start).arg(end);
    const QImage golden(QStringLiteral(GV_TEST_DATA_DIR "/fixtures/") + name);
    const QImage shot = img.convertToFormat(QImage::Format_RGB32);
    // Both images are brought to one pixel format first, so that a difference in storage does not
    // count as a difference in the picture. The match is exact, and a missing picture takes the
    // same way out: the shot is saved to the temporary directory and the test fails.
    if (golden.isNull() || shot != golden.convertToFormat(QImage::Format_RGB32)) {
        shot.save(QDir::temp().filePath(name));
        QFAIL(qPrintable(QStringLiteral("not as %1; the shot is in %2").arg(name, QDir::tempPath())));
    }
}

void tst_GVPathShape::conversions()
{
    // A rectangle becomes a polygon with its outline, or a curved path.
    CGVRectShape rect(GVPRect(10, 10, 50, 30));
    // The argument chooses the result: 0 asks for straight segments, which gives kind 8 here, and
    // 1 for curves, which gives 11.
    std::unique_ptr<CGVDrawShape> poly(rect.DoConvertToPolyObj(0));
    QVERIFY(poly && poly->IsA(&CGVPathShape::CreateType));
    auto& p = static_cast<CGVPathShape&>(*poly);
    QCOMPARE(int(p.m_nPathKind), 8);
    QCOMPARE(p.GetHdlCount(), quint16(4));
    QCOMPARE(p.GetPathPoly().GetBoundRect(), GVPRect(10, 10, 50, 30));
    std::unique_ptr<CGVDrawShape> curved(rect.DoConvertToPolyObj(1));
    QCOMPARE(int(static_cast<CGVPathShape&>(*curved).m_nPathKind), 11);

    // The common routine gives 10 or 11 with curves, 9 or 8 without.
    CGVPathShape open(9, parse("0,0 30,0 30,30"));
    std::unique_ptr<CGVDrawShape> asCurve(open.DoConvertToPolyObj(1));
    QCOMPARE(int(static_cast<CGVPathShape&>(*asCurve).m_nPathKind), 10);
    std::unique_ptr<CGVDrawShape> asLine(open.DoConvertToPolyObj(0));
    QCOMPARE(int(static_cast<CGVPathShape&>(*asLine).m_nPathKind), 9);
    QCOMPARE(text(static_cast<CGVPathShape&>(*asLine).GetPathPoly()), QStringLiteral("0,0 30,0 30,30"));

    // With a model, curves flatten into plain polygons and polylines.
    CGVDataModel model;
    CGVPathShape curve(11, parse("0,0 0,100,2 100,100,2 100,0 0,0"));
    // The model is declared before the shapes that point to it, so it is destroyed after them.
    curve.SetModel(&model);
    std::unique_ptr<CGVDrawShape> flat(curve.DoConvertToPolyObj(0));
    auto& f = static_cast<CGVPathShape&>(*flat);
    QCOMPARE(int(f.m_nPathKind), 8);
    // The curve itself is stored as five points. More than eight shows that it was really divided
    // into short straight pieces and not just stripped of its controls.
    QVERIFY(f.GetPathPoly().GetObject(0)->GetPointCount() > 8);
    CGVPathShape openCurve(10, parse("0,0 0,100,2 100,100,2 100,0"));
    openCurve.SetModel(&model);
    std::unique_ptr<CGVDrawShape> flatOpen(openCurve.DoConvertToPolyObj(0));
    QCOMPARE(int(static_cast<CGVPathShape&>(*flatOpen).m_nPathKind), 9);
    // Asked for curves, the same shape with the same model keeps its four points and their flags;
    // flattening depends on the argument.
    std::unique_ptr<CGVDrawShape> keep(openCurve.DoConvertToPolyObj(1));
    QCOMPARE(int(static_cast<CGVPathShape&>(*keep).m_nPathKind), 10);
    QCOMPARE(text(static_cast<CGVPathShape&>(*keep).GetPathPoly()), QStringLiteral("0,0 0,100,2 100,100,2 100,0"));

    // A text frame without outlines converts to nothing.
    CGVTextShape frame(16);
    QVERIFY(!frame.DoConvertToPolyObj(0));
}

void tst_GVPathShape::contourOfClosedFilledPath()
{
    CGVPathShape filled(8, parse("0,0 100,0 100,100 0,100"));
    style(filled, true, 1);
    filled.SetItem(XLineStyleItem(YPLXLineStyle(1)));
    // The result is held by a unique_ptr and deleted at the end, so it must be a new shape and not
    // the one on the stack that was passed in.
    std::unique_ptr<CGVDrawShape> grouped(filled.ConvertToContourObj(&filled, 0));
    QVERIFY(grouped && grouped->IsA(&CGVGroupShape::CreateType));
    // With a fill the result is a group, here with one member; the same square without a fill,
    // below, comes back as a bare path shape.
    QCOMPARE(int(grouped->GetSubList()->count()), 1);

    CGVPathShape unfilled(8, parse("0,0 100,0 100,100 0,100"));
    style(unfilled, false, 1);
    unfilled.SetItem(XLineStyleItem(YPLXLineStyle(1)));
    std::unique_ptr<CGVDrawShape> plain(unfilled.ConvertToContourObj(&unfilled, 0));
    QVERIFY(plain && plain->IsA(&CGVPathShape::CreateType));

    CGVPathShape open(9, parse("0,0 100,0 100,100"));
    // The fill is switched on, yet an open outline encloses no area to fill. The result is
    // therefore not grouped, and the three points come back unchanged.
    style(open, true, 1);
    open.SetItem(XLineStyleItem(YPLXLineStyle(1)));
    std::unique_ptr<CGVDrawShape> copy(open.ConvertToContourObj(&open, 0));
    QVERIFY(copy && copy->IsA(&CGVPathShape::CreateType));
    QCOMPARE(text(static_cast<CGVPathShape&>(*copy).GetPathPoly()), QStringLiteral("0,0 100,0 100,100"));
}

// Supplies main() and runs the slots. The generated moc file is included after it because the
// class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(tst_GVPathShape)
#include "tst_gvpathshape.moc"
