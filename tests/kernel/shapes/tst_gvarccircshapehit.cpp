/*
 * Checks CheckHit on CGVArcCircShape in two ways: by comparing it with a Python script's answers
 * for many points, and by fixed points with known results. A HitCase describes one shape; build
 * turns it into a live object and caseLine turns the same values into a JSON line for the script,
 * so both sides must be fed from identical fields. The data function supplies the cases row by
 * row, and the comparison collects the mismatches before it fails.
 */
#include "kernel/items/gvsetofbyte.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/shapes/gvarccircshape.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>

namespace {

// Angles are in hundredths of a degree, so 36000 is a full turn. The defaults give a filled,
// unturned full ellipse without a line, and each case changes only what it needs.
struct HitCase
{
    // 4 is the full ellipse, 5 a sector, 6 an arc and 7 a cut.
    int kind = 4;
    int start = 0;
    int end = 36000;
    int rotation = 0;
    int shear = 0;
    int fill = 1;
    int lineStyle = 0;
    int lineWidth = 0;
    int tol = 6;
    GVPRect frame = GVPRect(20, 30, 139, 109);
};

std::unique_ptr<CGVArcCircShape> build(const HitCase& c)
{
    std::unique_ptr<CGVArcCircShape> s(new CGVArcCircShape(unsigned(c.kind), c.frame, c.start, c.end));
    s->SetItem(XFillStyleItem(YPLXFillStyle(c.fill)));
    s->SetItem(XLineStyleItem(YPLXLineStyle(c.lineStyle)));
    s->SetItem(XLineWidthItem(c.lineWidth));
    // Shear and rotation are written straight into m_aGeo, so the values derived from them must be
    // recalculated here, and the dirty calls below have to follow the last geometry change.
    if (c.shear) {
        s->m_aGeo.shear = c.shear;
        s->m_aGeo.RecalcTan();
    }
    if (c.rotation) {
        s->m_aGeo.rotation = c.rotation;
        s->m_aGeo.RecalcSinCos();
    }
    s->SetXPolyDirty();
    s->SetRectsDirty(0);
    return s;
}

QByteArray caseLine(const HitCase& c, const GVPRect& around)
{
    QJsonObject o;
    o["frame"] = QJsonArray{ c.frame.left, c.frame.top, c.frame.right, c.frame.bottom };
    o["kind"] = c.kind;
    o["start"] = c.start;
    o["end"] = c.end;
    o["rotation"] = c.rotation;
    o["shear"] = c.shear;
    o["filled"] = c.fill != 0 ? 1 : 0;
    // Without a line style the width counts for nothing. A styled line of width 14 sends 7.
    o["halfwidth"] = c.lineStyle ? c.lineWidth / 2 : 0;
    o["tol"] = c.tol;
    // The window reaches 50 beyond the shape's bounds on each side, so that clear misses can be
    // sampled as well as hits.
    o["window"] = QJsonArray{ around.left - 50, around.top - 50, around.right + 50, around.bottom + 50 };
    o["count"] = 12000;
    // The seed depends only on the case, which keeps a failing row repeatable: the first row gives
    // 4 * 1000 + 0 + 0 + 1 = 4001.
    o["seed"] = c.kind * 1000 + c.start + c.rotation + c.fill;
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace

// Needed for addColumn and QFETCH to carry a HitCase, and it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(HitCase)

// The circle shapes' hit test against shapely: random points around
// filled and unfilled ellipses, sectors, arcs and cuts, turned and sheared.
class tst_GVArcCircShapeHit : public QObject
{
    Q_OBJECT

private slots:
    // Runs once after the last test, when the unique_ptrs have already destroyed their shapes.
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void againstShapely_data();
    void againstShapely();
    void edgeCases();
};

void tst_GVArcCircShapeHit::againstShapely_data()
{
    QTest::addColumn<HitCase>("hit");
    // The case is taken by value, so c can be altered further for the next row; whatever isn't
    // reset carries over.
    auto row = [](const char* name, HitCase c) { QTest::newRow(name) << c; };
    HitCase c;
    row("filled ellipse", c);
    c.fill = 0;
    row("unfilled ellipse, rim only", c);
    c = HitCase();
    c.rotation = 3000;
    row("filled ellipse turned 30", c);
    c.fill = 0;
    row("unfilled ellipse turned 30", c);
    c = HitCase();
    c.shear = 1500;
    c.fill = 0;
    row("unfilled ellipse sheared 15", c);

    for (int fill = 1; fill >= 0; --fill) {
        const char* f = fill ? "filled" : "unfilled";
        c = HitCase();
        c.fill = fill;
        c.kind = 5;
        c.start = 3000;
        c.end = 21000;
        row(fill ? "filled sector 30..210" : "unfilled sector 30..210", c);
        // The start lies above the end, so the sweep passes through 0: 27000 to 36000 and on to
        // 4500, 135 degrees in all.
        c.start = 27000;
        c.end = 4500;
        row(fill ? "filled sector across 0" : "unfilled sector across 0", c);
        c.start = 1000;
        c.end = 7000;
        row(fill ? "filled narrow sector keeps its tolerance" : "unfilled narrow sector", c);
        c = HitCase();
        c.fill = fill;
        c.kind = 7;
        c.start = 2000;
        c.end = 14000;
        row(fill ? "filled cut 20..140" : "unfilled cut 20..140", c);
        c.start = 9000;
        c.end = 36000;
        row(fill ? "filled cut over half" : "unfilled cut over half", c);
        c.rotation = 4500;
        row(fill ? "filled cut turned 45" : "unfilled cut turned 45", c);
        c = HitCase();
        c.fill = fill;
        c.kind = 6;
        c.start = 4500;
        c.end = 22500;
        row(fill ? "arc with fill item is never filled" : "arc 45..225", c);
        c.rotation = 6000;
        c.start = 30000;
        c.end = 12000;
        row(fill ? "arc turned 60, across 0" : "unfilled arc turned 60", c);
        Q_UNUSED(f);
    }
    c = HitCase();
    c.kind = 5;
    c.start = 0;
    c.end = 27000;
    c.fill = 0;
    // Half of 14 is 7, more than the tolerance of 2, so the line width decides the reach here.
    c.lineStyle = 1;
    c.lineWidth = 14;
    c.tol = 2;
    row("wide line beats the tolerance", c);
    c = HitCase();
    c.kind = 6;
    c.frame = GVPRect(-30, 0, 169, 79);
    c.start = 18000;
    c.end = 36000;
    row("stretched arc, lower half", c);
}

void tst_GVArcCircShapeHit::againstShapely()
{
    QFETCH(HitCase, hit);
    auto s = build(hit);
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(GV_TEST_DATA_DIR "/fixtures/circlehit.py") });
    QVERIFY(py.waitForStarted());
    py.write(caseLine(hit, s->GetBoundRect()));
    // Closing the channel gives the script end of input, so it doesn't wait for more cases.
    py.closeWriteChannel();
    QVERIFY(py.waitForFinished(30000));
    QVERIFY2(py.exitCode() == 0, py.readAllStandardError().constData());
    const QList<QByteArray> lines = py.readAllStandardOutput().split('\n');

    int checked = 0, hits = 0;
    QStringList wrong;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> f = line.split(' ');
        // Skips whatever isn't "x y flag", including the empty piece after a final newline.
        if (f.size() != 3)
            continue;
        const GVPPoint p(f[0].toInt(), f[1].toInt());
        const bool want = f[2] == "1";
        const bool got = s->CheckHit(p, quint16(hit.tol)) != nullptr;
        ++checked;
        hits += want ? 1 : 0;
        if (got != want)
            wrong << QStringLiteral("(%1,%2) want %3").arg(p.x).arg(p.y).arg(int(want));
    }
    // These two limits stop a row from passing on too few points or on almost nothing but misses.
    QVERIFY(checked > 3000);
    QVERIFY(hits > 30);
    QVERIFY2(wrong.isEmpty(), qPrintable(QString::number(wrong.size()) + ": " + wrong.mid(0, 12).join(", ")));
}

void tst_GVArcCircShapeHit::edgeCases()
{
    // A filled full circle is hit anywhere inside it; unfilled without a
    // line only within 3 of its rim.
    HitCase c;
    c.frame = GVPRect(0, 0, 100, 100);
    auto filled = build(c);
    QVERIFY(filled->CheckHit(GVPPoint(50, 50), 3));
    QVERIFY(filled->CheckHit(GVPPoint(10, 50), 3));
    QVERIFY(!filled->CheckHit(GVPPoint(3, 3), 3));
    c.fill = 0;
    auto ring = build(c);
    QVERIFY(!ring->CheckHit(GVPPoint(50, 50), 3));
    QVERIFY(ring->CheckHit(GVPPoint(2, 50), 3));
    // The centre is (50,50) and the radius 50, so y = 103 lies exactly 3 outside the rim and still
    // counts; 106 lies 6 outside.
    QVERIFY(ring->CheckHit(GVPPoint(50, 103), 3));
    QVERIFY(!ring->CheckHit(GVPPoint(50, 106), 3));
    QVERIFY(!ring->CheckHit(GVPPoint(50, 8), 3));

    // An arc is never hit inside its sweep area away from the curve.
    c = HitCase();
    c.kind = 6;
    c.start = 0;
    c.end = 18000;
    c.frame = GVPRect(0, 0, 100, 100);
    auto arc = build(c);
    // 20 above the centre is within the sweep but 30 short of the curve.
    QVERIFY(!arc->CheckHit(GVPPoint(50, 30), 3));
    QVERIFY(arc->CheckHit(GVPPoint(50, 1), 3));

    // A filled sector below a right angle keeps its full tolerance.
    c = HitCase();
    c.kind = 5;
    c.start = 0;
    c.end = 4500;
    c.frame = GVPRect(0, 0, 100, 100);
    auto slice = build(c);
    // The point lies 3 below the straight edge at y = 50, outside the 45 degree wedge. The half
    // circle built next must miss the same point.
    QVERIFY(slice->CheckHit(GVPPoint(75, 53), 3));
    c.end = 18000;
    auto half = build(c);
    QVERIFY(!half->CheckHit(GVPPoint(75, 53), 3));

    // Layers.
    filled->m_nLayer = 300;
    GVSetOfByte layers;
    QVERIFY(!filled->CheckHit(GVPPoint(50, 50), 3, &layers));

    // Frames far beyond 16 bits square without overflow.
    c = HitCase();
    // Half the width squared is 4e12, too large for 32 bits. The last point is inside the frame
    // but outside the ellipse: 0.9995² + 0.9² is about 1.81, above 1.
    c.frame = GVPRect(-2000000, -1000000, 2000000, 1000000);
    auto huge = build(c);
    QVERIFY(huge->CheckHit(GVPPoint(0, 0), 3));
    QVERIFY(huge->CheckHit(GVPPoint(1999000, 0), 3));
    QVERIFY(!huge->CheckHit(GVPPoint(1999000, 900000), 3));
}

// The moc include after this is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_GVArcCircShapeHit)
#include "tst_gvarccircshapehit.moc"
