/*
 * Checks a circle shape that comes in four kinds, 4 to 7 (full ellipse, sector, arc, cut), from
 * its angle points and outline through editing to its stored record. Angles are hundredths of a
 * degree counted counterclockwise from the right, while y grows downwards, so 9000 is the top of
 * the frame. Kind and angles live twice, in members and in items 1172 to 1174, and many tests
 * check that a change on one side reaches the other. Expected numbers come from the data
 * functions, from hex fixtures or from Python helpers that calculate or decode apart from the C++
 * code. Tests build their own shapes, so they can run in any order.
 */
#include "kernel/geometry/xpolyflatten.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/view/gvdragstat.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvxdragview.h"

#include "tests/kernel/items/fixture.h"
#include "tests/kernel/shape/shapetestkit.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <cmath>
#include <memory>

// QtTest keeps the cells of a data table in QVariant, so a type used with addColumn and QFETCH has
// to be declared as a metatype first.
Q_DECLARE_METATYPE(GVPRect)
Q_DECLARE_METATYPE(GVPPoint)

namespace QTest {
// QCOMPARE calls this when a comparison fails. QtTest frees the result with delete[], so the text
// must be a qstrdup copy; the temporary byte array it comes from is gone when the function
// returns.
template <>
char* toString(const GVPRect& r)
{
    return qstrdup(QStringLiteral("(%1,%2,%3,%4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom).toLatin1());
}
template <>
char* toString(const GVPPoint& p)
{
    return qstrdup(QStringLiteral("(%1,%2)").arg(p.x).arg(p.y).toLatin1());
}
} // namespace QTest

namespace {

// The view settings a gesture reads.
class View : public GVXDragView
{
public:
    int IsOrtho() const override { return 0; }
    int IsBigOrtho() const override { return 0; }
    int IsCreate1stPointAsCenter() const override { return 0; }
    // The one setting the tests vary. With snap 0 an angle is kept as measured, with snap 1 it
    // goes to the nearest multiple of GetSnapAngle.
    int IsAngleSnapEnabled() const override { return snap; }
    // 15 degrees. An angle of 6343 goes to 6000 and 4400 goes to 4500.
    long GetSnapAngle() const override { return 1500; }
    int snap = 0;
};

// One running copy of a python helper answering a line per request.
class Oracle
{
public:
    // The process stays up for the life of the object, so a test with a hundred questions pays for
    // one interpreter start. Without a running helper no answer could be checked, hence the abort.
    explicit Oracle(const char* script)
    {
        m_proc.start(QStringLiteral("/usr/bin/python3"),
                     { QStringLiteral(GV_TEST_DATA_DIR "/fixtures/") + QLatin1String(script) });
        if (!m_proc.waitForStarted())
            qFatal("python oracle did not start");
    }
    // Closing the input lets a helper that reads to the end of its input finish by itself; the
    // wait gives it up to five seconds before QProcess is destroyed.
    ~Oracle()
    {
        m_proc.closeWriteChannel();
        m_proc.waitForFinished(5000);
    }
    // Sends one request and blocks for its answer, so question and answer stay paired. Compact
    // JSON holds no line breaks, which leaves the added one as the end mark the helper can rely
    // on.
    QByteArray ask(const QJsonObject& q)
    {
        m_proc.write(QJsonDocument(q).toJson(QJsonDocument::Compact) + '\n');
        // One wait may deliver only part of a line, so it repeats until a whole line is there. The
        // ten seconds count for each wait, not for the whole answer.
        while (!m_proc.canReadLine())
            if (!m_proc.waitForReadyRead(10000))
                qFatal("python oracle gave no answer: %s", m_proc.readAllStandardError().constData());
        return m_proc.readLine().trimmed();
    }

private:
    QProcess m_proc;
};

QJsonArray rectJson(const GVPRect& r)
{
    return QJsonArray{ r.left, r.top, r.right, r.bottom };
}

// The item numbers the kinds differently from the shape: 0 is the full ellipse (4), 1 the sector
// (5), 2 the cut (7) and 3 the arc (6). The cast relies on id 1172 holding an enum item.
quint16 kindItem(const CGVDrawShape& s)
{
    return static_cast<const GVPEnumItem&>(s.GetItem(1172)).GetValue();
}

// Returns the stored number as it is, which may be negative or beyond a turn.
qint32 startItem(const CGVDrawShape& s)
{
    return static_cast<const CGVCntInt32Item&>(s.GetItem(1173)).GetValue();
}

qint32 endItem(const CGVDrawShape& s)
{
    return static_cast<const CGVCntInt32Item&>(s.GetItem(1174)).GetValue();
}

// Makes the shape through the same factory that loading uses, with no page and no model. The
// caller owns the result.
std::unique_ptr<CGVArcCircShape> fromFactory(int kind)
{
    return std::unique_ptr<CGVArcCircShape>(
        static_cast<CGVArcCircShape*>(PVDraw()->MakeNewObject(100, quint16(kind), nullptr, nullptr)));
}

// Wraps one shape record as a list: the count 1, then the pair 100 and kind that the factory also
// takes, then the record. The three numbers take 12 bytes, high byte first.
QByteArray listOf(int kind, const QByteArray& record)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(1) << qint32(100) << qint32(kind);
    // Raw writing matters here: streaming the byte array with << would put its length in front and
    // shift the record by four bytes.
    out.writeRawData(record.constData(), record.size());
    return bytes;
}

// Has a Python script decode the record, so a mistake made alike in the C++ writing and reading
// code still shows. The record travels as hex on the command line and comes back as name=value
// lines.
QMap<QString, QString> decode(int kind, const QByteArray& record)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(GV_TEST_DATA_DIR "/fixtures/circlerecord.py"),
                                                  QStringLiteral("circle"), QString::number(kind),
                                                  QString::fromLatin1(record.toHex()) });
    if (!p.waitForFinished(10000))
        qFatal("decoder did not finish");
    QMap<QString, QString> fields;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        // Splits at the first equals sign, so a value may contain further ones.
        const int eq = line.indexOf('=');
        fields.insert(line.left(eq), line.mid(eq + 1));
    }
    return fields;
}

// A gesture through the given points, as the create view runs it.
void createWith(CGVArcCircShape& s, CGVDragStat& drag, const QList<GVPPoint>& pts)
{
    // The list needs at least two points: the press point and the first move. BegCreate runs once,
    // after these two are in the drag state, and MovCreate follows each move. The last point is
    // moved to but not fixed with NextPoint, so it is still the current point when the caller ends
    // the gesture.
    drag.Reset(pts[0]);
    drag.NextPoint();
    drag.NextMove(pts[1]);
    s.BegCreate(drag);
    s.MovCreate(drag);
    for (int i = 2; i < pts.size(); ++i) {
        drag.NextPoint();
        drag.NextMove(pts[i]);
        s.MovCreate(drag);
    }
}

} // namespace

// Angle points, outlines, items, gestures, transforms, records and
// conversion of the circle shapes.
class tst_GVArcCircShape : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once after the last test function. The shapes are locals of the tests and
    // are gone by then, so the shared item pool can be released.
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void factoryAndNames_data();
    void factoryAndNames();
    void winkPntQuirks_data();
    void winkPntQuirks();
    void winkPntAgainstMath();
    void winkPntOfAnInsideOutFrame();
    void constructionNormalises_data();
    void constructionNormalises();
    void outlineShapes_data();
    void outlineShapes();
    void outlinesOnTheEllipse();
    void itemsFollowTheShape();
    void shapeFollowsTheItems();
    void undoRestoresAnglesAndItems();
    void creation_data();
    void creation();
    void angleHandleDrag_data();
    void angleHandleDrag();
    void resizeAndMirror_data();
    void resizeAndMirror();
    void mirrorKeepsAFullSweep();
    void assignmentKeepsKind();
    void rectangles();
    void recordRoundTrip_data();
    void recordRoundTrip();
    void writtenRecordDecodes_data();
    void writtenRecordDecodes();
    void readingPutsItems();
    void damagedRecordFailsTheLoad_data();
    void damagedRecordFailsTheLoad();
    void fuzzedRecordsNeverCrash();
    void roundTripThroughPageFile();
    void conversion_data();
    void conversion();
};

void tst_GVArcCircShape::factoryAndNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pointer");
    QTest::addColumn<int>("handles");
    // The full ellipse has the eight frame handles; the other kinds add two for their angles,
    // which makes 10.
    QTest::newRow("full ellipse") << 4 << "circle" << "circle" << 60 << 8;
    QTest::newRow("sector") << 5 << "sect" << "section" << 58 << 10;
    QTest::newRow("arc") << 6 << "arc" << "arc" << 57 << 10;
    QTest::newRow("circle cut") << 7 << "ccut" << "ccut" << 59 << 10;
}

void tst_GVArcCircShape::factoryAndNames()
{
    QFETCH(int, kind);
    QFETCH(QString, base);
    QFETCH(QString, name);
    QFETCH(int, pointer);
    QFETCH(int, handles);
    auto s = fromFactory(kind);
    QVERIFY(s);
    QVERIFY(s->IsA(&CGVArcCircShape::CreateType));
    QVERIFY(s->IsA(&CGVRectShape::CreateType));
    QCOMPARE(int(s->GetObjIdentifier()), kind);
    QCOMPARE(s->GetBaseName(), base);
    QString n = QStringLiteral("x");
    s->TakeObjNameSingul(n);
    QCOMPARE(n, name);
    s->TakeObjNamePlural(n);
    QCOMPARE(n, name);
    QCOMPARE(int(s->GetCreatePointer()), pointer);
    QCOMPARE(int(s->GetHdlCount()), handles);
    // The centre is a snap point of each kind; sector, arc and cut add their two angle points.
    QCOMPARE(int(s->GetSnapPointCount()), kind == 4 ? 1 : 3);
    // Only the arc is open and so never filled.
    QCOMPARE(int(s->m_bClosed), kind == 6 ? 0 : 1);
    QCOMPARE(s->HasFill() != 0, kind != 6);
    // A copy is the same kind of shape.
    std::unique_ptr<CGVDrawShape> copy(s->Clone());
    QVERIFY(copy);
    QVERIFY(copy->IsA(&CGVArcCircShape::CreateType));
    QCOMPARE(int(copy->GetObjIdentifier()), kind);
}

void tst_GVArcCircShape::winkPntQuirks_data()
{
    // The frame is 100 by 50 with its centre at (50, 25). At 4500 the exact offsets are 35.36 and
    // 17.68; the expected point (85, 8) is 50 + 35 and 25 - 17, so the fractions are dropped from
    // the offsets and not from the final coordinates.
    QTest::addColumn<int>("angle");
    QTest::addColumn<GVPPoint>("point");
    QTest::newRow("0") << 0 << GVPPoint(100, 25);
    QTest::newRow("4500") << 4500 << GVPPoint(85, 8);
    QTest::newRow("9000") << 9000 << GVPPoint(50, 0);
    QTest::newRow("18000") << 18000 << GVPPoint(0, 25);
    QTest::newRow("27000") << 27000 << GVPPoint(50, 50);
}

void tst_GVArcCircShape::winkPntQuirks()
{
    QFETCH(int, angle);
    QFETCH(GVPPoint, point);
    QCOMPARE(CGVArcCircShape::GetWinkPnt(GVPRect(0, 0, 100, 50), angle), point);
    GVPPoint out;
    // The same point through the form that writes into an argument; the two must not drift apart.
    CGVArcCircShape::SetWinkPnt(GVPRect(0, 0, 100, 50), angle, out);
    QCOMPARE(out, point);
}

// A damaged record can turn a frame inside out with one side 0: the point
// is the centre, never a division by that side.
void tst_GVArcCircShape::winkPntOfAnInsideOutFrame()
{
    // The first frame has width 0 and height -10, the second width -10 and height 0.
    for (const GVPRect& frame : { GVPRect(10, 10, 10, 0), GVPRect(10, 10, 0, 10) }) {
        // The point at angle 0 serves as the reference: in a collapsed frame the angle must make
        // no difference.
        const GVPPoint first = CGVArcCircShape::GetWinkPnt(frame, 0);
        for (int angle : { 1234, 4500, 9000, 27000 })
            QCOMPARE(CGVArcCircShape::GetWinkPnt(frame, angle), first);
        CGVArcCircShape circle(5, frame);
        // Building the rectangle of a sector with such a frame has to return; its value is not
        // compared.
        circle.GetBoundRect();
    }
}

void tst_GVArcCircShape::winkPntAgainstMath()
{
    // Frames wide, tall, square, flat, thin, empty and beyond 16 bits.
    const QList<GVPRect> frames{ GVPRect(0, 0, 100, 50),      GVPRect(-30, 10, 17, 213),
                                 GVPRect(5, 5, 65, 65),       GVPRect(0, 40, 300, 40),
                                 GVPRect(12, -8, 12, 90),     GVPRect(3, 4, GVP_RECT_EMPTY, GVP_RECT_EMPTY),
                                 GVPRect(0, 0, 120000, 900), GVPRect(-500, -70000, 400, 70000) };
    // The quarter borders, values one step beside them and some in between, since the sign of an
    // offset changes at the borders.
    const QList<int> angles{ 0, 1, 1234, 4500, 8999, 9000, 13500, 17999, 18000, 22222, 27000, 31500, 35999 };
    Oracle math("circlemath.py");
    QStringList wrong;
    for (const GVPRect& f : frames)
        for (int a : angles) {
            // The helper answers with x and y separated by a blank.
            const QList<QByteArray> xy = math.ask(QJsonObject{ { "op", "wink" }, { "frame", rectJson(f) },
                                                               { "angle", a } }).split(' ');
            const GVPPoint want(xy[0].toInt(), xy[1].toInt());
            const GVPPoint got = CGVArcCircShape::GetWinkPnt(f, a);
            // Mismatches are collected instead of ending the test at the first one, so a single
            // run shows which frames and angles are affected.
            if (got != want)
                wrong << QStringLiteral("(%1,%2,%3,%4) %5: (%6,%7) not (%8,%9)")
                             .arg(f.left).arg(f.top).arg(f.right).arg(f.bottom).arg(a)
                             .arg(got.x).arg(got.y).arg(want.x).arg(want.y);
        }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
}

void tst_GVArcCircShape::constructionNormalises_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("wantStart");
    QTest::addColumn<int>("wantEnd");
    // Taking 36100 into one turn would give 100, the same as the start, and the full sweep would
    // become an empty one. A sweep of exactly 36000 therefore keeps its end at start + 36000.
    QTest::newRow("full sweep keeps its end above 36000") << 100 << 36100 << 100 << 36100;
    QTest::newRow("negative start") << -9000 << 0 << 27000 << 0;
    QTest::newRow("plain") << 4500 << 9000 << 4500 << 9000;
    // Start and end are each reduced by a turn: 40000 - 36000 = 4000 and 50000 - 36000 = 14000,
    // and the sweep of 10000 stays.
    QTest::newRow("beyond a turn") << 40000 << 50000 << 4000 << 14000;
    QTest::newRow("0 to 36000") << 0 << 36000 << 0 << 36000;
}

void tst_GVArcCircShape::constructionNormalises()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, wantStart);
    QFETCH(int, wantEnd);
    CGVArcCircShape a(6, GVPRect(0, 0, 100, 50), start, end);
    QCOMPARE(a.m_nStartAngle, qint64(wantStart));
    QCOMPARE(a.m_nEndAngle, qint64(wantEnd));
    // Create with angles must normalise in the same way as the constructor above.
    CGVArcCircShape b(5);
    QVERIFY(b.Create(GVPRect(50, 50, 0, 0), start, end, QString()));
    QCOMPARE(b.m_nStartAngle, qint64(wantStart));
    QCOMPARE(b.m_nEndAngle, qint64(wantEnd));
    // Created as passed, not justified.
    QCOMPARE(b.m_rcText, GVPRect(50, 50, 0, 0));
    // Create without angles does not keep the earlier ones: it goes back to the full sweep of 0 to
    // 36000.
    b.Create(GVPRect(1, 2, 3, 4), QString());
    QCOMPARE(b.m_nStartAngle, qint64(0));
    QCOMPARE(b.m_nEndAngle, qint64(36000));
}

void tst_GVArcCircShape::outlineShapes_data()
{
    // The counts follow from the curve: each quarter touched adds three points to the first one.
    // One quarter gives 4, a full circle 4 * 3 + 1 = 13, and a sector of one quarter 4 + 2 = 6
    // with its centre at both ends.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("count");
    QTest::addColumn<GVPPoint>("first");
    QTest::addColumn<GVPPoint>("last");
    // Frame (0, 0, 200, 100): centre (100, 50), radii 100 and 50.
    const GVPPoint c(100, 50);
    QTest::newRow("full circle from the bottom centre") << 4 << 0 << 36000 << 13 << GVPPoint(100, 100)
                                                         << GVPPoint(100, 100);
    // The outline runs from the end angle to the start angle, so the first point is the one at
    // 9000, the top, and the last the one at 0, the right.
    QTest::newRow("arc 0..9000 from 9000 to 0") << 6 << 0 << 9000 << 4 << GVPPoint(100, 0) << GVPPoint(200, 50);
    QTest::newRow("sector adds the centre twice") << 5 << 0 << 9000 << 6 << c << c;
    QTest::newRow("cut adds nothing") << 7 << 0 << 9000 << 4 << GVPPoint(100, 0) << GVPPoint(200, 50);
    // 4500 to 22500 covers half of the first quarter, the whole second and half of the third:
    // three pieces and 3 * 3 + 1 = 10 points. The first point belongs to 22500, the last to 4500.
    QTest::newRow("arc across three quadrants") << 6 << 4500 << 22500 << 10 << GVPPoint(29, 85)
                                                << GVPPoint(171, 15);
    QTest::newRow("arc full sweep") << 6 << 0 << 36000 << 13 << GVPPoint(200, 50) << GVPPoint(200, 50);
    QTest::newRow("sector with equal angles") << 5 << 9000 << 9000 << 4 << c << c;
    QTest::newRow("arc with equal angles is empty") << 6 << 9000 << 9000 << 0 << GVPPoint() << GVPPoint();
    QTest::newRow("cut with equal angles is empty") << 7 << 0 << 0 << 0 << GVPPoint() << GVPPoint();
}

void tst_GVArcCircShape::outlineShapes()
{
    QFETCH(int, kind);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, count);
    QFETCH(GVPPoint, first);
    QFETCH(GVPPoint, last);
    CGVArcCircShape s(unsigned(kind), GVPRect(0, 0, 200, 100));
    // The angles go straight into the members and so past the normalising in the constructor.
    // Nothing tells the shape about it, hence the call that drops its cached outline before
    // GetXPoly.
    s.m_nStartAngle = start;
    s.m_nEndAngle = end;
    s.SetXPolyDirty();
    const YPLXPolygon& o = s.GetXPoly();
    QCOMPARE(int(o.GetPointCount()), count);
    QCOMPARE(int(s.m_bOutlineOpen), kind == 6 ? 1 : 0);
    // An empty outline has no first or last point to look at.
    if (!count)
        return;
    // Points may sit one unit off the exact angle point: the outline uses
    // half the inclusive extents, the angle points the exclusive ones.
    auto near = [](const GVPPoint& a, const GVPPoint& b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; };
    QVERIFY2(near(o[0], first), qPrintable(QStringLiteral("%1,%2").arg(o[0].x).arg(o[0].y)));
    const GVPPoint l = o[quint16(count - 1)];
    QVERIFY2(near(l, last), qPrintable(QStringLiteral("%1,%2").arg(l.x).arg(l.y)));
    // Without a sweep the rim part shrinks to one point, so the four points are centre, centre,
    // the rim point at 9000 and centre again.
    if (kind == 5 && start == end) {
        QCOMPARE(o[1], GVPPoint(100, 50));
        QVERIFY(near(o[2], GVPPoint(100, 0)));
    }
    if (kind == 4) {
        // Bottom, left, top, right, bottom: clockwise on the screen.
        QVERIFY(near(o[3], GVPPoint(0, 50)));
        QVERIFY(near(o[6], GVPPoint(100, 0)));
        QVERIFY(near(o[9], GVPPoint(200, 50)));
        // A point on the curve is followed by control points, which is why the quarter ends sit at
        // the indexes 0, 3, 6, 9 and 12.
        QCOMPARE(int(o.GetFlags(0)), int(XPOLY_SMOOTH));
        QCOMPARE(int(o.GetFlags(1)), int(XPOLY_CONTROL));
    }
}

void tst_GVArcCircShape::outlinesOnTheEllipse()
{
    // Flattened outline points stay within 0.03% of the true ellipse (the
    // cubic quarter itself is off by up to 0.027%; frames are large enough
    // that rounding to integers adds little).
    struct Case { int kind; GVPRect frame; int start; int end; };
    // The angles include a sweep that passes 0 (27500 to 4000) and some off the quarter borders,
    // where a quarter curve has to be cut.
    const QList<Case> cases{ { 4, GVPRect(0, 0, 200000, 100000), 0, 36000 },
                             { 4, GVPRect(-30000, 10000, 110000, 330000), 0, 36000 },
                             { 6, GVPRect(0, 0, 300000, 200000), 1000, 31000 },
                             { 6, GVPRect(0, 0, 300000, 200000), 27500, 4000 },
                             { 6, GVPRect(100, 100, 160100, 160100), 0, 36000 },
                             { 5, GVPRect(0, 0, 160000, 400000), 4500, 13500 },
                             { 7, GVPRect(0, 0, 160000, 400000), 12345, 23456 } };
    Oracle math("circlemath.py");
    for (const Case& c : cases) {
        CGVArcCircShape s(unsigned(c.kind), c.frame, c.start, c.end);
        // Turns the curves into straight pieces, so that the points between the quarter ends are
        // measured as well.
        YPLPolygon flat = XToSimple(s.GetXPoly());
        QJsonArray pts;
        // A sector's centre is not on the rim.
        const int skip = c.kind == 5 ? 1 : 0;
        for (int i = skip; i < int(flat.GetSize()) - skip; ++i)
            pts.append(QJsonArray{ flat[quint16(i)].x, flat[quint16(i)].y });
        // Guards the measurement itself: a handful of points could lie on the rim although the
        // curve between them does not.
        QVERIFY(pts.size() > 20);
        // The radii are calculated as the outline does it, from the inclusive size and in whole
        // numbers: for 0 to 200000 it is 200001 / 2 = 100000. The exact half would add an error of
        // its own.
        const double rx = (c.frame.right - c.frame.left + 1) / 2;
        const double ry = (c.frame.bottom - c.frame.top + 1) / 2;
        const double cx = c.frame.left + (c.frame.right - c.frame.left) / 2;
        const double cy = c.frame.top + (c.frame.bottom - c.frame.top) / 2;
        const double err = math.ask(QJsonObject{ { "op", "rim" }, { "centre", QJsonArray{ cx, cy } },
                                                 { "radii", QJsonArray{ rx, ry } }, { "points", pts } })
                               .toDouble();
        QVERIFY2(err < 0.0003, qPrintable(QStringLiteral("kind %1 from %2: %3").arg(c.kind).arg(c.start).arg(err)));
    }
}

void tst_GVArcCircShape::itemsFollowTheShape()
{
    // Construction alone leaves the items; the first change writes them.
    CGVArcCircShape s(6, GVPRect(0, 0, 200, 100), 0, 9000);
    // The item still says full ellipse although the shape is an arc. Code that reads the items of
    // a new shape must not take them for its real kind.
    QCOMPARE(kindItem(s), quint16(0));
    s.ImpSetCircInfoToAttr();
    QCOMPARE(kindItem(s), quint16(3));
    QCOMPARE(startItem(s), 0);
    QCOMPARE(endItem(s), 9000);
    QCOMPARE(s.m_nCircKind, 6);

    // Resize, mirror and shear write the new angles.
    s.NbcResize(GVPPoint(100, 50), YPLFraction(-1, 1), YPLFraction(1, 1));
    QCOMPARE(startItem(s), int(s.m_nStartAngle));
    QCOMPARE(endItem(s), int(s.m_nEndAngle));
    QCOMPARE(s.m_nStartAngle, qint64(9000));
    s.NbcMirror(GVPPoint(0, 50), GVPPoint(10, 50));
    QCOMPARE(startItem(s), int(s.m_nStartAngle));
    QCOMPARE(endItem(s), int(s.m_nEndAngle));

    // Kind mapping for every kind.
    const int kinds[] = { 4, 5, 7, 6 };
    for (int v = 0; v < 4; ++v) {
        CGVArcCircShape k(unsigned(kinds[v]), GVPRect(0, 0, 10, 10), 100, 200);
        k.ImpSetCircInfoToAttr();
        QCOMPARE(int(kindItem(k)), v);
    }
}

void tst_GVArcCircShape::shapeFollowsTheItems()
{
    // A new sector whose items were never written keeps its kind and angles
    // when another attribute changes.
    auto fresh = fromFactory(5);
    // Create sets the members and leaves the items alone, so at this point the two sides disagree.
    fresh->Create(GVPRect(0, 0, 200, 100), 3000, 6000, QString());
    // A change of line width or fill must not make the shape read kind and angles back from the
    // unwritten items; that would lose the sector.
    fresh->SetItem(XLineWidthItem(3));
    fresh->SetItem(XFillStyleItem(YPLXFillStyle(0)));
    QCOMPARE(fresh->m_nCircKind, 5);
    QCOMPARE(fresh->m_nStartAngle, qint64(3000));
    QCOMPARE(fresh->m_nEndAngle, qint64(6000));
    // Putting an angle item takes only that item.
    fresh->SetItem(GVXCircEndAngleItem(9000));
    QCOMPARE(fresh->m_nCircKind, 5);
    QCOMPARE(fresh->m_nStartAngle, qint64(3000));
    QCOMPARE(fresh->m_nEndAngle, qint64(9000));

    CGVArcCircShape s(5, GVPRect(0, 0, 200, 100), 0, 9000);
    s.ImpSetCircInfoToAttr();
    // This has to be a copy. GetXPoly hands out a reference to the shape's own outline, which
    // changes with the next angle item.
    const YPLXPolygon before = s.GetXPoly();
    s.SetItem(GVXCircStartAngleItem(4500));
    QCOMPARE(s.m_nStartAngle, qint64(4500));
    QVERIFY(s.GetXPoly() != before);
    // Unlike the constructor, which would make 27000 of it, an item does not get its angle
    // normalised.
    s.SetItem(GVXCircEndAngleItem(-9000));
    // Taken as it comes.
    QCOMPARE(s.m_nEndAngle, qint64(-9000));
    // The kind item turns the sector into an arc, which is open.
    s.SetItem(GVXCircKindItem(3));
    // The object identifier follows the kind, and with it closedness and fill.
    QCOMPARE(s.m_nCircKind, 6);
    QCOMPARE(int(s.GetObjIdentifier()), 6);
    QCOMPARE(int(s.m_bClosed), 0);
    QVERIFY(!s.HasFill());
    // An unknown kind value keeps the kind.
    s.SetItem(GVXCircKindItem(9));
    QCOMPARE(s.m_nCircKind, 6);
    // A change made by the shape comes back unchanged: no ping-pong.
    s.NbcResize(GVPPoint(0, 0), YPLFraction(2, 1), YPLFraction(2, 1));
    QCOMPARE(s.m_nStartAngle, qint64(4500));
    QCOMPARE(s.m_nEndAngle, qint64(-9000));
    QCOMPARE(startItem(s), 4500);
}

void tst_GVArcCircShape::undoRestoresAnglesAndItems()
{
    CGVArcCircShape s(7, GVPRect(0, 0, 200, 100), 1000, 2000);
    std::unique_ptr<GVPObjGeoData> geo(s.NewGeoData());
    // The undo data needs a type of its own, because the general geometry has no place for the two
    // angles.
    QVERIFY(dynamic_cast<CGVArcCircShapeGeoData*>(geo.get()));
    s.SaveGeoData(*geo);
    // Mirrors on the vertical line x = 100, which moves the start from 1000 to another angle, so
    // there is something to restore.
    s.NbcMirror(GVPPoint(100, 0), GVPPoint(100, 10));
    QVERIFY(s.m_nStartAngle != 1000);
    // Restoring must write the items as well as the members. The checks below cover both, and the
    // kind item of a cut is 2.
    s.RestGeoData(*geo);
    QCOMPARE(s.m_nStartAngle, qint64(1000));
    QCOMPARE(s.m_nEndAngle, qint64(2000));
    QCOMPARE(startItem(s), 1000);
    QCOMPARE(endItem(s), 2000);
    QCOMPARE(int(kindItem(s)), 2);
    QCOMPARE(s.m_rcText, GVPRect(0, 0, 200, 100));
}

void tst_GVArcCircShape::creation_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<GVPPoint>>("points");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<int>("snap");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("wantKind");
    QTest::addColumn<int>("wantStart");
    QTest::addColumn<int>("wantEnd");
    using P = QList<GVPPoint>;
    // Frame (0, 0, 200, 100), centre (100, 50).
    const P frame{ GVPPoint(0, 0), GVPPoint(200, 100) };
    QTest::newRow("full ellipse done with two points") << 4 << frame << 0 << 0 << 1 << 4 << 0 << 36000;
    QTest::newRow("sector asks for more after two") << 5 << frame << 0 << 0 << 0 << 5 << 0 << 36000;
    QTest::newRow("arc asks for a fourth point") << 6 << (frame + P{ GVPPoint(200, 50) }) << 0 << 0 << 0 << 6
                                                 << 0 << 36000;
    // The third point gives the start and the fourth the end: (200, 50) lies right of the centre,
    // angle 0, and (100, 0) above it, angle 9000.
    QTest::newRow("four points give start and end") << 6 << (frame + P{ GVPPoint(200, 50), GVPPoint(100, 0) }) << 0
                                                    << 0 << 1 << 6 << 0 << 9000;
    QTest::newRow("cut, start at the left") << 7 << (frame + P{ GVPPoint(0, 50), GVPPoint(100, 100) }) << 0 << 0
                                            << 1 << 7 << 18000 << 27000;
    // The third point already set both angles; a full ellipse keeps them.
    QTest::newRow("force end after three makes a full ellipse")
        << 5 << (frame + P{ GVPPoint(200, 50) }) << 2 << 0 << 1 << 4 << 0 << 0;
    // (150, 0) from the centre is (50, -50) stretched to (50, -100): 6343;
    // with a snap of 1500 it is 6000.
    QTest::newRow("snapped start") << 5 << (frame + P{ GVPPoint(150, 0), GVPPoint(0, 50) }) << 0 << 1 << 1 << 5
                                   << 6000 << 18000;
    QTest::newRow("unsnapped start") << 5 << (frame + P{ GVPPoint(150, 0), GVPPoint(0, 50) }) << 0 << 0 << 1 << 5
                                     << 6343 << 18000;
}

void tst_GVArcCircShape::creation()
{
    QFETCH(int, kind);
    QFETCH(QList<GVPPoint>, points);
    QFETCH(int, cmd);
    QFETCH(int, snap);
    QFETCH(int, result);
    QFETCH(int, wantKind);
    QFETCH(int, wantStart);
    QFETCH(int, wantEnd);
    // The braces are needed: with round ones the line would declare a function named s that takes
    // an unsigned parameter.
    CGVArcCircShape s{ unsigned(kind) };
    View view;
    view.snap = snap;
    CGVDragStat drag;
    createWith(s, drag, points);
    // The points were run without a view, so without snapping. The repeated MovCreate works out
    // the angles again from the stored points, which is how the start from the third point still
    // changes from 6343 to 6000.
    drag.SetView(&view);
    s.MovCreate(drag);
    QCOMPARE(s.EndCreate(drag, cmd), result);
    QCOMPARE(s.m_nCircKind, wantKind);
    QCOMPARE(s.m_rcText, GVPRect(0, 0, 200, 100));
    if (result) {
        QCOMPARE(s.m_nStartAngle, qint64(wantStart));
        QCOMPARE(s.m_nEndAngle, qint64(wantEnd));
        // A finished gesture releases its working data. One that asks for more points must keep
        // it, since the next move builds on it.
        QVERIFY(!drag.GetUserData());
    } else {
        QVERIFY(drag.GetUserData());
    }
    // Holds for unfinished gestures too: the items follow the members during creation, not just at
    // its end.
    QCOMPARE(int(kindItem(s)), wantKind == 4 ? 0 : wantKind == 5 ? 1 : wantKind == 6 ? 3 : 2);
    QCOMPARE(startItem(s), int(s.m_nStartAngle));
    QCOMPARE(endItem(s), int(s.m_nEndAngle));
    QCOMPARE(int(s.m_bClosed), wantKind == 6 ? 0 : 1);

    // The feedback: ellipse for the frame, a radius with the third point,
    // the real outline with the fourth.
    YPLXPolyPolygon feedback;
    s.TakeCreatePoly(drag, feedback);
    const int n = points.size();
    // Two points give the ellipse, three the ellipse and a radius line, four the outline alone.
    QCOMPARE(int(feedback.Count()), n == 3 ? 2 : 1);
    // The closed kinds show one point more than the outline has; the open arc shows the same
    // number.
    if (wantKind != 4 && n == 4)
        QCOMPARE(feedback[0].GetPointCount(), quint16(s.GetXPoly().GetPointCount() + (kind == 6 ? 0 : 1)));
    const QString comment = s.GetDragComment(drag, 0, 1);
    // The brackets around the angle appear from the third point on, and not for a full ellipse,
    // which has no angle to show.
    QCOMPARE(comment, wantKind != 4 && n > 2 ? QString("drag()") : QString("drag"));
    QCOMPARE(s.BckCreate(drag), wantKind == 4 ? 0 : 1);
}

void tst_GVArcCircShape::angleHandleDrag_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<GVPPoint>("to");
    QTest::addColumn<int>("snap");
    QTest::addColumn<int>("wantStart");
    QTest::addColumn<int>("wantEnd");
    // Arc 0..9000 on (0, 0, 400, 400), centre (200, 200).
    QTest::newRow("start handle to the left") << 0 << GVPPoint(0, 200) << 0 << 18000 << 9000;
    QTest::newRow("end handle to the bottom") << 1 << GVPPoint(200, 400) << 0 << 0 << 27000;
    // (146, -141) from the centre lies at 4400.
    QTest::newRow("4400 snaps to 4500") << 1 << GVPPoint(346, 59) << 1 << 0 << 4500;
    QTest::newRow("4400 unsnapped") << 1 << GVPPoint(346, 59) << 0 << 0 << 4400;
}

void tst_GVArcCircShape::angleHandleDrag()
{
    QFETCH(int, handle);
    QFETCH(GVPPoint, to);
    QFETCH(int, snap);
    QFETCH(int, wantStart);
    QFETCH(int, wantEnd);
    CGVArcCircShape s(6, GVPRect(0, 0, 400, 400), 0, 9000);
    std::unique_ptr<GVPHdl> hdl(s.GetHdl(quint16(handle)));
    QVERIFY(hdl);
    QCOMPARE(int(hdl->GetKind()), int(GVP_HDL_CIRC));
    QCOMPARE(int(hdl->GetPointNum()), handle + 1);
    View view;
    view.snap = snap;
    CGVDragStat drag;
    // The drag has to start at the handle's own position, and handle and view must be set before
    // BegDrag.
    drag.Reset(hdl->GetPos());
    drag.SetHdl(hdl.get());
    drag.SetView(&view);
    QVERIFY(s.BegDrag(drag));
    // An angle drag switches off the snapping of the point itself. Angle snapping is separate and
    // still applies, as the row from 4400 to 4500 shows.
    QVERIFY(drag.IsNoSnap());
    QVERIFY(!drag.IsAttributeDrag());
    drag.NextMove(to);
    QCOMPARE(s.MovDrag(drag), 1);
    // The second call has the same position, so there is nothing new and it answers 0.
    QCOMPARE(s.MovDrag(drag), 0);
    YPLXPolyPolygon feedback;
    s.TakeDragPoly(drag, feedback);
    QCOMPARE(int(feedback.Count()), 1);
    QCOMPARE(s.GetDragComment(drag, 0, 0), QString("()"));
    QVERIFY(s.EndDrag(drag));
    QCOMPARE(s.m_nStartAngle, qint64(wantStart));
    QCOMPARE(s.m_nEndAngle, qint64(wantEnd));
    QCOMPARE(startItem(s), wantStart);
    QCOMPARE(endItem(s), wantEnd);
    QCOMPARE(int(kindItem(s)), 3);

    // A frame handle resizes through the text frame.
    std::unique_ptr<GVPHdl> corner(s.GetHdl(9));
    QCOMPARE(int(corner->GetKind()), int(GVP_HDL_LWRGT));
    QCOMPARE(corner->GetPos(), GVPPoint(400, 400));
    CGVDragStat frameDrag;
    frameDrag.Reset(corner->GetPos());
    frameDrag.SetHdl(corner.get());
    QVERIFY(s.BegDrag(frameDrag));
    frameDrag.NextMove(GVPPoint(500, 450));
    s.MovDrag(frameDrag);
    QVERIFY(s.EndDrag(frameDrag));
    QCOMPARE(s.m_rcText, GVPRect(0, 0, 500, 450));
    // Stretching the frame to 500 by 450 must not touch the angles set by the drag before.
    QCOMPARE(s.m_nStartAngle, qint64(wantStart));
}

void tst_GVArcCircShape::resizeAndMirror_data()
{
    QTest::addColumn<int>("xNum");
    QTest::addColumn<int>("yNum");
    QTest::addColumn<int>("wantStart");
    QTest::addColumn<int>("wantEnd");
    QTest::newRow("x factor -1") << -1 << 1 << 9000 << 18000;
    // The angles stay; the frame turns by 180 degrees.
    QTest::newRow("both factors -1") << -1 << -1 << 18000 << 27000;
    // Top and bottom change places: an angle a becomes 36000 - a, so 9000 goes to 27000 and 0
    // stays 0. Start and end are then swapped, which gives 27000 to 0.
    QTest::newRow("y factor -1") << 1 << -1 << 27000 << 0;
    QTest::newRow("no mirror") << 2 << 3 << 0 << 9000;
}

void tst_GVArcCircShape::resizeAndMirror()
{
    QFETCH(int, xNum);
    QFETCH(int, yNum);
    QFETCH(int, wantStart);
    QFETCH(int, wantEnd);
    CGVArcCircShape s(6, GVPRect(0, 0, 200, 100), 0, 9000);
    s.NbcResize(GVPPoint(100, 50), YPLFraction(xNum, 1), YPLFraction(yNum, 1));
    // The rotation is added because two negative factors are kept as a half turn of the frame: the
    // members stay 0 and 9000, and 18000 of rotation makes them 18000 and 27000 as seen on the
    // page.
    QCOMPARE(NormAngle360(s.m_nStartAngle + s.m_aGeo.rotation), qint64(wantStart));
    QCOMPARE(NormAngle360(s.m_nEndAngle + s.m_aGeo.rotation), qint64(wantEnd));
    QCOMPARE(startItem(s), int(s.m_nStartAngle));
    if (xNum < 0 && yNum < 0) {
        QCOMPARE(s.m_nStartAngle, qint64(0));
        QCOMPARE(s.m_nEndAngle, qint64(9000));
    }

    // Mirroring on the matching axis lands on the same arc.
    if (xNum < 0 && yNum > 0) {
        CGVArcCircShape m(6, GVPRect(0, 0, 200, 100), 0, 9000);
        m.NbcMirror(GVPPoint(100, 0), GVPPoint(100, 10));
        QCOMPARE(m.m_nStartAngle, qint64(9000));
        QCOMPARE(m.m_nEndAngle, qint64(18000));
        QCOMPARE(m.m_rcText, GVPRect(0, 0, 200, 100));
    }
}

void tst_GVArcCircShape::mirrorKeepsAFullSweep()
{
    // The end of 40500 is the start plus a full turn.
    CGVArcCircShape s(6, GVPRect(0, 0, 200, 100), 4500, 40500);
    QCOMPARE(s.m_nEndAngle, qint64(40500));
    s.NbcMirror(GVPPoint(100, 0), GVPPoint(100, 10));
    // Mirrored one by one, both angles would land on 13500 and the sweep would be 0. The
    // difference of 36000 has to survive.
    QCOMPARE(s.m_nEndAngle - s.m_nStartAngle, qint64(36000));
    // The start lies in the middle of a quarter, so the full turn touches five pieces: half, three
    // whole and half, which makes 5 * 3 + 1 = 16 points.
    QCOMPARE(int(s.GetXPoly().GetPointCount()), 16);
}

void tst_GVArcCircShape::assignmentKeepsKind()
{
    CGVArcCircShape src(5, GVPRect(0, 0, 200, 100), 1000, 2000);
    src.GetBoundRect();
    CGVArcCircShape dst(7);
    dst = src;
    // Assignment takes over geometry and angles, but the target stays a cut although the source is
    // a sector.
    QCOMPARE(dst.m_nCircKind, 7);
    QCOMPARE(dst.m_nStartAngle, qint64(1000));
    QCOMPARE(dst.m_nEndAngle, qint64(2000));
    QCOMPARE(dst.m_ptStart, src.m_ptStart);
    QCOMPARE(dst.m_ptEnd, src.m_ptEnd);
    QCOMPARE(dst.m_rcText, src.m_rcText);
}

void tst_GVArcCircShape::rectangles()
{
    // A plain full ellipse: the frame; its outline is never built.
    CGVArcCircShape full(4, GVPRect(10, 20, 110, 70));
    QCOMPARE(full.GetSnapRect(), GVPRect(10, 20, 110, 70));
    // The shadow adds 2 to the right and below: 110 + 2 and 70 + 2.
    QCOMPARE(full.GetBoundRect(), GVPRect(10, 20, 112, 72));
    // This check has to follow the two rectangles and come before anything that asks for the
    // outline, because that would build it.
    QVERIFY(!full.m_pOutline);
    // An arc without a line keeps the line-end margin 2, then the shadow.
    CGVArcCircShape arc(6, GVPRect(0, 0, 200, 100), 9000, 18000);
    arc.SetItem(XLineStyleItem(YPLXLineStyle(0)));
    QCOMPARE(arc.GetSnapRect(), GVPRect(0, 0, 100, 50));
    // The quarter (0, 0, 100, 50) grows by the margin of 2 on each side to (-2, -2, 102, 52); the
    // shadow then adds 2 to the right and below.
    QCOMPARE(arc.GetBoundRect(), GVPRect(-2, -2, 104, 54));
    // A sector with a line and a small sweep doubles the half width.
    CGVArcCircShape sector(5, GVPRect(0, 0, 200, 100), 0, 9000);
    sector.SetItem(XLineWidthItem(10));
    // The quarter is (100, 0, 200, 50). Half the line width is 5, doubled 10, which gives (90,
    // -10, 210, 60), and the shadow makes it 212 and 62.
    QCOMPARE(sector.GetBoundRect(), GVPRect(90, -10, 212, 62));
    // The unrotated snap rectangle covers the extremes the sweep passes.
    GVPRect r;
    CGVArcCircShape wide(6, GVPRect(0, 0, 200, 100), 4500, 22500);
    wide.TakeUnrotatedSnapRect(r);
    // The sweep passes the top and the left extreme, hence the two zeros. The right side 171 comes
    // from the point at 4500 and the bottom 85 from the one at 22500.
    QCOMPARE(r, GVPRect(0, 0, 171, 85));
    // Snap points: the angle points and the centre.
    QCOMPARE(wide.GetSnapPoint(1), CGVArcCircShape::GetWinkPnt(wide.m_rcText, 4500));
    QCOMPARE(wide.GetSnapPoint(2), CGVArcCircShape::GetWinkPnt(wide.m_rcText, 22500));
    QCOMPARE(wide.GetSnapPoint(0), GVPPoint(100, 50));
    // Setting the snap rectangle of a sector rescales it.
    sector.NbcSetSnapRect(GVPRect(100, 0, 300, 200));
    QCOMPARE(sector.GetSnapRect().left, 100);
    QCOMPARE(sector.GetSnapRect().right, 300);
    QCOMPARE(sector.m_nStartAngle, qint64(0));
}

void tst_GVArcCircShape::recordRoundTrip_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fixture");
    QTest::newRow("full ellipse") << 4 << "circle_full";
    QTest::newRow("sector") << 5 << "circle_sector";
    QTest::newRow("arc") << 6 << "circle_arc";
    QTest::newRow("cut") << 7 << "circle_cut";
    // These angles lie outside the usual range (-100 to 35900); reading and writing must not tidy
    // them up.
    QTest::newRow("arc with raw angles") << 6 << "circle_arc_raw";
}

void tst_GVArcCircShape::recordRoundTrip()
{
    QFETCH(int, kind);
    QFETCH(QString, fixture);
    const QByteArray bytes = hexFixture(fixture.toLatin1().constData());
    auto s = fromFactory(kind);
    readRecord(*s, bytes);
    QCOMPARE(s->m_nCircKind, kind);
    // Compared as hex so that a failure prints readable text.
    QCOMPARE(recordOf(*s).toHex(), bytes.toHex());
    // Through a shape list as a page holds it.
    QDataStream in(listOf(kind, bytes));
    GVPObjList list(nullptr, nullptr);
    QVERIFY2(list.Load(in, nullptr), qPrintable(list.LoadError()));
    QCOMPARE(int(list.count()), 1);
    QCOMPARE(recordOf(*list.GetObj(0)).toHex(), bytes.toHex());
}

void tst_GVArcCircShape::writtenRecordDecodes_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("full ellipse") << 4;
    QTest::newRow("sector") << 5;
    QTest::newRow("arc") << 6;
    QTest::newRow("cut") << 7;
}

void tst_GVArcCircShape::writtenRecordDecodes()
{
    QFETCH(int, kind);
    CGVArcCircShape s(unsigned(kind), GVPRect(-40, 30, 260, 230), -4500, 12000);
    // The rotation takes sine and cosine from the caller, and they must belong to the angle: 3000
    // is 30 degrees, or pi / 6.
    s.NbcRotate(GVPPoint(0, 0), 3000, std::sin(M_PI / 6), std::cos(M_PI / 6));
    const QMap<QString, QString> f = decode(kind, recordOf(s));
    // A missing name yields an empty string, so this passes when the decoder reported no error.
    QCOMPARE(f.value("error"), QString());
    QCOMPARE(f.value("identifier"), QString::number(kind));
    QCOMPARE(f.value("objtype"), QString::number(kind));
    QCOMPARE(f.value("rotation"), QString("3000"));
    const GVPRect& b = s.GetBoundRect();
    QCOMPARE(f.value("bound"), QStringLiteral("%1,%2,%3,%4").arg(b.left).arg(b.top).arg(b.right).arg(b.bottom));
    if (kind != 4) {
        // The start of -4500 was normalised on construction: 36000 - 4500 = 31500.
        QCOMPARE(f.value("start"), QString("31500"));
        QCOMPARE(f.value("end"), QString("12000"));
    } else {
        // The record of a full ellipse ends without angles, although the shape was made with some.
        QVERIFY(!f.contains("start"));
    }
}

void tst_GVArcCircShape::readingPutsItems()
{
    // An arc of 0..36000 puts only the kind item.
    CGVArcCircShape w(6, GVPRect(0, 0, 200, 100));
    const QByteArray full = recordOf(w);
    auto a = fromFactory(6);
    readRecord(*a, full);
    const GVPXItemSet& set = a->GetItemSet();
    QCOMPARE(int(set.GetItemState(1172, 0)), int(GV_ITEM_SET));
    // The default full sweep must leave both angle items unset after reading, so the shape does
    // not look as if it had angles of its own.
    QVERIFY(set.GetItemState(1173, 0) != GV_ITEM_SET);
    QVERIFY(set.GetItemState(1174, 0) != GV_ITEM_SET);
    QCOMPARE(int(kindItem(*a)), 3);

    // Other angles come as they are, and into the items.
    auto r = fromFactory(6);
    readRecord(*r, hexFixture("circle_arc_raw"));
    QCOMPARE(r->m_nStartAngle, qint64(-100));
    QCOMPARE(r->m_nEndAngle, qint64(35900));
    QCOMPARE(startItem(*r), -100);
    QCOMPARE(endItem(*r), 35900);
    // The kind comes from the list's type id, never from the record.
    auto cut = fromFactory(7);
    readRecord(*cut, hexFixture("circle_arc"));
    QCOMPARE(cut->m_nCircKind, 7);
    QCOMPARE(int(kindItem(*cut)), 2);
}

void tst_GVArcCircShape::damagedRecordFailsTheLoad_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("error");
    const QString early = QStringLiteral("The shape list ends early; the page file is damaged.");
    const QByteArray arc = hexFixture("circle_arc");
    // The record ends with the start and the end angle, four bytes each. Cutting 4 removes the
    // end, 8 both, and 6 leaves two bytes of the start.
    QTest::newRow("arc without its end angle") << 6 << arc.left(arc.size() - 4) << early;
    QTest::newRow("arc without both angles") << 6 << arc.left(arc.size() - 8) << early;
    QTest::newRow("arc cut inside an angle") << 6 << arc.left(arc.size() - 6) << early;
    const QByteArray full = hexFixture("circle_full");
    QTest::newRow("full ellipse cut in its frame") << 4 << full.left(full.size() - 30) << early;
    QByteArray turn = hexFixture("circle_sector");
    // Rotation 40000 (beyond a turn): the frame part is misaligned.
    turn[turn.size() - 26] = char(0x9C);
    turn[turn.size() - 25] = char(0x40);
    // Here the bytes do not run out, so the list must report the shape by number and type instead
    // of an early end.
    QTest::newRow("sector with a rotation beyond a turn")
        << 5 << turn << QStringLiteral("Shape 1 of 1 (type 5) has a damaged record; the page file cannot be read.");
}

void tst_GVArcCircShape::damagedRecordFailsTheLoad()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, record);
    QFETCH(QString, error);
    QDataStream in(listOf(kind, record));
    GVPObjList list(nullptr, nullptr);
    QVERIFY(!list.Load(in, nullptr));
    QCOMPARE(list.LoadError(), error);
}

void tst_GVArcCircShape::fuzzedRecordsNeverCrash()
{
    // Every cut and many byte changes of each kind's record are read
    // without a crash; the sanitizer build checks memory on the way.
    const struct { int kind; const char* fixture; } kinds[]
        = { { 4, "circle_full" }, { 5, "circle_sector" }, { 6, "circle_arc" }, { 7, "circle_cut" } };
    int loads = 0;
    for (const auto& k : kinds) {
        const QByteArray good = listOf(k.kind, hexFixture(k.fixture));
        // Every shorter length, from nothing at all to one byte less than the whole, has to be
        // refused.
        for (int n = 0; n < good.size(); ++n) {
            QDataStream in(good.left(n));
            GVPObjList list(nullptr, nullptr);
            QVERIFY(!list.Load(in, nullptr));
            ++loads;
        }
        // The seed is fixed for each kind, so a failing round comes back in the next run.
        quint32 seed = 777u + quint32(k.kind);
        for (int round = 0; round < 1500; ++round) {
            QByteArray bytes = good;
            // The changes may hit the list header as well, so the count and the type are damaged
            // too.
            for (int m = 0; m < 3; ++m) {
                seed = seed * 1103515245u + 12345u;
                // The low bits of such a generator repeat after a few steps, so they are shifted
                // out before use.
                const int at = int((seed >> 8) % quint32(bytes.size()));
                seed = seed * 1103515245u + 12345u;
                bytes[at] = char(seed >> 16);
            }
            QDataStream in(bytes);
            GVPObjList list(nullptr, nullptr);
            // Either outcome is allowed, since a changed byte may still make a valid record. A
            // refusal must come with a message.
            if (!list.Load(in, nullptr))
                QVERIFY(!list.LoadError().isEmpty());
            else
                for (unsigned long i = 0; i < list.count(); ++i) {
                    // What loads must also draw its outline and answer hits.
                    CGVDrawShape* s = list.GetObj(i);
                    s->GetBoundRect();
                    s->CheckHit(GVPPoint(50, 50), 3);
                }
            ++loads;
        }
    }
    // The byte changes alone make 4 * 1500 = 6000 loads, so a larger number shows that the cut
    // records were tried as well.
    QVERIFY(loads > 6000);
}

void tst_GVArcCircShape::roundTripThroughPageFile()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("circles.pvg");
    const QString second = dir.filePath("again.pvg");
    {
        // The first model lives in a block of its own and is destroyed before the file is read, so
        // the second can take nothing but what was saved.
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        model.InsertPage(page);
        for (int kind = 4; kind <= 7; ++kind) {
            auto* s = static_cast<CGVArcCircShape*>(PVDraw()->MakeNewObject(100, quint16(kind), page, nullptr));
            // The kinds get different frames and angles, such as (50, 20, 200, 120) with 5000 to
            // 15000 for the sector, so a mix-up between shapes shows.
            s->Create(GVPRect(10 * kind, 20, 10 * kind + 150, 120), 1000 * kind, 3000 * kind, QString());
            page->InsertObject(s);
        }
        QVERIFY(model.SaveDocument(first));
    }
    CGVDataModel back;
    QVERIFY(back.OpenDocument(first));
    CGVPage* page = back.GetPage(0);
    QCOMPARE(int(page->count()), 4);
    for (int kind = 4; kind <= 7; ++kind) {
        // The shapes must come back in the order they were inserted, since the index is derived
        // from the kind.
        auto* s = static_cast<CGVArcCircShape*>(page->GetObj(quint32(kind - 4)));
        QVERIFY(s->IsA(&CGVArcCircShape::CreateType));
        QCOMPARE(s->m_nCircKind, kind);
        QCOMPARE(s->m_rcText, GVPRect(10 * kind, 20, 10 * kind + 150, 120));
        // The full ellipse does not store its angles, so the 4000 and 12000 given to it are not
        // expected back.
        if (kind != 4) {
            QCOMPARE(s->m_nStartAngle, qint64(1000 * kind));
            QCOMPARE(s->m_nEndAngle, qint64(3000 * kind));
            QCOMPARE(startItem(*s), 1000 * kind);
        }
    }
    QVERIFY(back.SaveDocument(second));
    QFile a(first), b(second);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Saving what was loaded must give the same bytes, which also covers stored values the
    // comparisons above do not look at.
    QCOMPARE(b.readAll().toHex(), a.readAll().toHex());
}

void tst_GVArcCircShape::conversion_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pathKind");
    // Path kind 11 is closed and 10 is open; just the arc has no area and gives an open path.
    QTest::newRow("full ellipse to a closed path") << 4 << 11;
    QTest::newRow("sector to a closed path") << 5 << 11;
    QTest::newRow("arc to an open path") << 6 << 10;
    QTest::newRow("cut to a closed path") << 7 << 11;
}

void tst_GVArcCircShape::conversion()
{
    QFETCH(int, kind);
    QFETCH(int, pathKind);
    CGVArcCircShape s(unsigned(kind), GVPRect(0, 0, 200, 100), 0, 9000);
    // Without a model and bezier the outline is taken as it is.
    std::unique_ptr<CGVDrawShape> made(s.DoConvertToPolyObj(0));
    QVERIFY(made);
    QVERIFY(made->IsA(&CGVPathShape::CreateType));
    auto* path = static_cast<CGVPathShape*>(made.get());
    QCOMPARE(int(path->GetObjIdentifier()), pathKind);
    QCOMPARE(int(path->GetPathPoly().Count()), 1);
    const YPLXPolygon& got = *path->GetPathPoly().GetObject(0);
    const YPLXPolygon& outline = s.GetXPoly();
    // The outline itself, closed by a copy of its first point when closed.
    const int extra = kind != 6 && outline[0] != outline[quint16(outline.GetPointCount() - 1)] ? 1 : 0;
    // With these angles the extra point is added for the cut alone, which runs from the top to the
    // right. The sector starts and ends at its centre and the full ellipse at its bottom point, so
    // they are closed already.
    QCOMPARE(int(got.GetPointCount()), outline.GetPointCount() + extra);
    for (quint16 i = 0; i < outline.GetPointCount(); ++i)
        QCOMPARE(got[i], outline[i]);

    // The bytes start with each bit set to show which ones the shape clears: one bit, 0x10, in the
    // second byte.
    quint8 info[3] = { 0xFF, 0xFF, 0xFF };
    s.TakeObjInfo(info);
    QCOMPARE(int(info[0]), 0xFF);
    QCOMPARE(int(info[1]), 0xEF);
    QCOMPARE(int(info[2]), 0xFF);
}

// The include below is needed because the class with Q_OBJECT is defined in a .cpp file, so its
// generated code must be compiled together with it.
QTEST_MAIN(tst_GVArcCircShape)
#include "tst_gvarccircshape.moc"
