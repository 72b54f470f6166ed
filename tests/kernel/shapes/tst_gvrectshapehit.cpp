/*
 * Checks the rectangle's hit test point by point against answers from an external Python script,
 * and pins a few special rules with single points. Each data row is one HitCase, which build turns
 * into a shape and caseLine into a line of JSON, so both must describe the same geometry. The
 * script answers with lines of x, y and expected hit, and againstShapely puts each such point to
 * CheckHit with the row's tolerance.
 */
#include "kernel/items/gvsetofbyte.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/shapes/gvrectshape.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(GVPRect)

namespace {

struct HitCase
{
    int radius = 0;
    // Hundredths of a degree: 3000 is 30 degrees.
    int rotation = 0;
    int shear = 0;
    int fill = 1;
    int lineStyle = 0;
    int lineWidth = 0;
    int tol = 3;
    int frameKind = 0;
};

const GVPRect kFrame(20, 30, 119, 79);

std::unique_ptr<CGVRectShape> build(const HitCase& c)
{
    std::unique_ptr<CGVRectShape> s(c.frameKind ? new CGVRectShape(17u, kFrame) : new CGVRectShape(kFrame));
    s->SetItem(XFillStyleItem(YPLXFillStyle(c.fill)));
    s->SetItem(XLineStyleItem(YPLXLineStyle(c.lineStyle)));
    s->SetItem(XLineWidthItem(c.lineWidth));
    if (c.radius)
        s->NbcSetEckenradius(c.radius);
    if (c.shear) {
        s->m_aGeo.shear = c.shear;
        s->m_aGeo.RecalcTan();
    }
    // Sine and cosine are stored beside the angle, so all three are set together. 3000 * pi /
    // 18000 is pi / 6, which is 30 degrees.
    if (c.rotation) {
        const double a = c.rotation * M_PI / 18000.0;
        s->m_aGeo.rotation = c.rotation;
        s->m_aGeo.sinRotation = std::sin(a);
        s->m_aGeo.cosRotation = std::cos(a);
    }
    // m_aGeo was written directly above, so the cached outline and rectangles have to be marked
    // stale by hand.
    s->SetXPolyDirty();
    s->SetRectsDirty(0);
    return s;
}

QByteArray caseLine(const HitCase& c)
{
    QJsonObject o;
    o["frame"] = QJsonArray{ kFrame.left, kFrame.top, kFrame.right, kFrame.bottom };
    o["radius"] = c.radius;
    o["rotation"] = c.rotation;
    o["shear"] = c.shear;
    o["filled"] = c.fill != 0 ? 1 : 0;
    // Integer division, so a line of width 1 adds nothing and one of width 8 adds 4. Without a
    // line style the width does not count.
    o["halfwidth"] = c.lineStyle ? c.lineWidth / 2 : 0;
    o["tol"] = c.tol;
    o["frame_kind"] = c.frameKind;
    o["window"] = QJsonArray{ -10, -40, 150, 110 };
    o["step"] = 2;
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace

Q_DECLARE_METATYPE(HitCase)

// The rectangle's hit test against shapely: filled and unfilled, turned,
// sheared and rounded rectangles, on the frame and its shadow copy.
class tst_GVRectShapeHit : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void againstShapely_data();
    void againstShapely();
    void layersAndPlainContainment();
};

void tst_GVRectShapeHit::againstShapely_data()
{
    QTest::addColumn<HitCase>("hit");
    auto row = [](const char* name, HitCase c) { QTest::newRow(name) << c; };
    HitCase c;
    // The row leaves tol at 3, yet a filled shape is expected to drop it.
    row("filled, no line: tolerance 0 on frame and copy", c);
    c = HitCase();
    c.fill = 0;
    c.lineStyle = 1;
    c.lineWidth = 1;
    row("unfilled, line 1: within 3 of the edges", c);
    c = HitCase();
    c.rotation = 3000;
    row("filled, turned 30", c);
    // The case is not reset here, so the turn by 30 degrees carries over from the row before.
    c.fill = 0;
    c.lineStyle = 1;
    row("unfilled, turned 30", c);
    c = HitCase();
    c.radius = 15;
    row("filled, rounded 15", c);
    c.fill = 0;
    c.lineStyle = 1;
    row("unfilled, rounded 15", c);
    c = HitCase();
    c.radius = 20;
    c.rotation = 4500;
    row("filled, rounded and turned 45", c);
    c = HitCase();
    c.shear = 2000;
    row("filled, sheared 20", c);
    c = HitCase();
    c.frameKind = 1;
    c.fill = 0;
    row("text frame counts as filled, keeps its tolerance", c);
    c = HitCase();
    c.lineStyle = 1;
    c.lineWidth = 8;
    c.tol = 0;
    row("filled, wide line widens the frame", c);
    c = HitCase();
    c.fill = 0;
    c.lineStyle = 1;
    c.lineWidth = 12;
    // Half of 12 is 6, which exceeds the tolerance of 2 and so decides the reach.
    c.tol = 2;
    row("unfilled, wide line beats the tolerance", c);
}

void tst_GVRectShapeHit::againstShapely()
{
    QFETCH(HitCase, hit);
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(GV_TEST_DATA_DIR "/fixtures/recthit.py") });
    QVERIFY(py.waitForStarted());
    py.write(caseLine(hit));
    // Closing the channel gives the script its end of input; a script reading to the end would
    // otherwise wait until the timeout.
    py.closeWriteChannel();
    QVERIFY(py.waitForFinished(15000));
    const QList<QByteArray> lines = py.readAllStandardOutput().split('\n');
    QVERIFY2(py.exitCode() == 0, py.readAllStandardError().constData());

    auto s = build(hit);
    int checked = 0, hits = 0;
    QStringList wrong;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> f = line.split(' ');
        // Skips the empty piece that split leaves after the last newline.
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
    // With no output from the script the list of wrong points would be empty too, so these minimum
    // counts keep such a run from passing.
    QVERIFY(checked > 3000);
    QVERIFY(hits > 50);
    QVERIFY2(wrong.isEmpty(), qPrintable(QString::number(wrong.size()) + ": " + wrong.mid(0, 12).join(", ")));
}

void tst_GVRectShapeHit::layersAndPlainContainment()
{
    HitCase c;
    auto s = build(c);
    s->m_nLayer = 3;
    GVSetOfByte layers;
    QVERIFY(!s->CheckHit(GVPPoint(50, 50), 0, &layers));
    // Layer 3 is bit 3 of the first byte; the empty set before it had to miss.
    layers.aData[0] = 1u << 3;
    QVERIFY(s->CheckHit(GVPPoint(50, 50), 0, &layers));
    // A filled, square, unturned rectangle needs no outline for its hit test.
    QVERIFY(!s->m_pOutline);
    // Forced tolerance keeps it for a filled shape.
    QVERIFY(!s->ImpCheckHit(GVPPoint(17, 50), 3, nullptr, 0, 0));
    // The point x = 17 lies 3 left of the frame's edge at 20, just within the tolerance. The last
    // argument forces the tolerance, the one before it the filling.
    QVERIFY(s->ImpCheckHit(GVPPoint(17, 50), 3, nullptr, 0, 1));
    // Forced filling: an unfilled rectangle without line is hit inside.
    c.fill = 0;
    auto u = build(c);
    QVERIFY(!u->CheckHit(GVPPoint(50, 50), 3));
    QVERIFY(u->ImpCheckHit(GVPPoint(50, 50), 3, nullptr, 1, 0));
}

QTEST_MAIN(tst_GVRectShapeHit)
#include "tst_gvrectshapehit.moc"
