/*
 * Checks integer point rotation, angles, polar placement and dot products, a
 * rectangle-against-polygon touch test, rectangle moving and the nesting wait cursor. QtTest runs
 * initTestCase first; it builds one JSON list of cases and hands the whole list to a Python script
 * in a single call. oracle_data then makes a row per case, and oracle repeats the operation in C++
 * and compares it with the answer stored under the same id. The two JSON members are the state
 * these three share, so the list must be complete before the script runs. The remaining slots use
 * values worked out by hand and need no script.
 */
#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/gvpvectorops.h"
#include "kernel/geometry/yplpolygon.h"
#include "gvptestformat.h"
#include "shapelyoracle.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtTest/QtTest>

#include <cmath>

// Point vector operations against Python's math, the rectangle touch test
// against shapely, and the nesting wait cursor.
class tst_GVPVectorOps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oracle_data();
    void oracle();
    void documentedValues_data();
    void documentedValues();
    void rotateReturnsStoredPoint();
    void moveTo_data();
    void moveTo();
    void touchEdgeCases_data();
    void touchEdgeCases();
    void waitCursorNests();

private:
    // A case's position here is the index its data row carries. Its id is the key into the
    // answers, so two cases with the same id would share one answer.
    QJsonArray m_cases;
    QJsonObject m_answers;
};

namespace {

QJsonArray Pt(int x, int y)
{
    return QJsonArray{ x, y };
}

// A missing or non-array value becomes an empty array, whose elements read as 0, so the result is
// (0, 0). oracle() leans on this: it reads "p" before looking at the operation, and polar and
// touch cases have no "p".
GVPPoint ToPoint(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    return GVPPoint(a[0].toInt(), a[1].toInt());
}

// A simple polygon: vertices at rising angles about a centre, closed.
QJsonArray StarPolygon(QRandomGenerator& rng)
{
    const int cx = rng.bounded(-200, 200), cy = rng.bounded(-200, 200);
    // The upper bound is exclusive, so there are 3 to 8 corners; the radii below run from 20 to
    // 199.
    const int n = rng.bounded(3, 9);
    QList<double> angles;
    for (int i = 0; i < n; ++i)
        angles << rng.generateDouble() * 2 * M_PI;
    // Joining the corners in angular order keeps edges from crossing. In the order drawn they
    // could cut through one another, and the polygon would no longer be simple.
    std::sort(angles.begin(), angles.end());
    QJsonArray ring;
    for (double a : qAsConst(angles)) {
        const double r = 20 + rng.bounded(180);
        ring.append(Pt(cx + int(std::lround(r * std::cos(a))), cy + int(std::lround(r * std::sin(a)))));
    }
    // Repeating the first corner closes the ring, so it holds 4 to 9 points.
    ring.append(ring.first());
    return ring;
}

YPLPolygon ToPolygon(const QJsonArray& ring)
{
    QVector<GVPPoint> pts;
    for (const QJsonValue& v : ring)
        pts << ToPoint(v);
    // The count is narrowed to 16 bits, which is ample for rings of at most 9 points but would
    // wrap past 65535.
    return YPLPolygon(quint16(pts.size()), pts.constData());
}

} // namespace

void tst_GVPVectorOps::initTestCase()
{
    // The fixed seed gives the same cases on every run. The draws are sequential, so adding or
    // reordering one changes every random case after it.
    QRandomGenerator rng(74);
    auto add = [this](const QString& id, QJsonObject c) {
        c["id"] = id;
        m_cases.append(c);
    };
    // The origin, the axis directions and one point per quadrant, where a wrong sign or a wrong
    // quadrant shows at once.
    const QList<QPoint> fixed = { { 0, 0 }, { 1, 0 }, { 0, 1 }, { -1, 0 }, { 0, -1 }, { 3, 4 }, { -3, 4 },
                                  { -3, -4 }, { 3, -4 }, { 10, 0 }, { 1, 1 }, { -7, 0 }, { 0, -7 } };
    for (int i = 0; i < fixed.size(); ++i)
        add(QStringLiteral("angle fixed %1").arg(i), { { "op", "angle" }, { "p", Pt(fixed[i].x(), fixed[i].y()) } });
    const double quarter = M_PI / 2;
    // Both directions, a full turn and angles off the axes: 13 points by 7 turns make 91 rotate
    // cases.
    const QList<double> turns = { quarter, M_PI, -quarter, 3 * quarter, 0.3, -2.5, 2 * M_PI };
    for (int i = 0; i < fixed.size(); ++i)
        for (int k = 0; k < turns.size(); ++k)
            add(QStringLiteral("rotate fixed %1 by %2").arg(i).arg(k),
                { { "op", "rotate" }, { "p", Pt(fixed[i].x(), fixed[i].y()) }, { "a", turns[k] } });
    for (int i = 0; i < 60; ++i) {
        const int x = rng.bounded(-5000, 5000), y = rng.bounded(-5000, 5000);
        const int qx = rng.bounded(-5000, 5000), qy = rng.bounded(-5000, 5000);
        // Spans -2 pi up to just under 2 pi, so turns go either way by as much as a whole
        // revolution.
        const double a = (rng.generateDouble() - 0.5) * 4 * M_PI;
        add(QStringLiteral("angle random %1").arg(i), { { "op", "angle" }, { "p", Pt(x, y) } });
        add(QStringLiteral("angleTo random %1").arg(i), { { "op", "angleTo" }, { "p", Pt(x, y) }, { "q", Pt(qx, qy) } });
        add(QStringLiteral("rotate random %1").arg(i), { { "op", "rotate" }, { "p", Pt(x, y) }, { "a", a } });
        add(QStringLiteral("rotateAround random %1").arg(i),
            { { "op", "rotateAround" }, { "p", Pt(x, y) }, { "c", Pt(qx, qy) }, { "a", a } });
        add(QStringLiteral("polar random %1").arg(i),
            { { "op", "polar" }, { "length", rng.generateDouble() * 3000 }, { "a", a } });
        add(QStringLiteral("dot random %1").arg(i), { { "op", "dot" }, { "p", Pt(x, y) }, { "q", Pt(qx, qy) } });
    }
    for (int i = 0; i < 300; ++i) {
        const int l = rng.bounded(-300, 300), t = rng.bounded(-300, 300);
        // Right and bottom are drawn as offsets of 0 to 119 from left and top, so the edges are
        // never swapped, though a rectangle may have zero width or height.
        const int r = l + rng.bounded(0, 120), b = t + rng.bounded(0, 120);
        add(QStringLiteral("touch random %1").arg(i),
            { { "op", "touch" }, { "poly", StarPolygon(rng) }, { "rect", QJsonArray{ l, t, r, b } } });
    }
    // GV_TEST_DATA_DIR must expand to a string literal, because it is joined to the script name at
    // compile time.
    runShapelyOracle(QStringLiteral(GV_TEST_DATA_DIR "/vectorops_oracle.py"), m_cases, &m_answers);
}

void tst_GVPVectorOps::oracle_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < m_cases.size(); ++i)
        QTest::newRow(m_cases[i].toObject()["id"].toString().toUtf8().constData()) << i;
}

void tst_GVPVectorOps::oracle()
{
    QFETCH(int, index);
    const QJsonObject c = m_cases[index].toObject();
    const QJsonValue expected = m_answers[c["id"].toString()];
    const QString op = c["op"].toString();
    const GVPPoint p = ToPoint(c["p"]);
    if (op == "angle") {
        QVERIFY(std::fabs(p.GetAngle() - expected.toDouble()) < 1e-9);
        // The tolerance above would accept an angle a hair below 0 or one equal to 2 pi. This
        // holds GetAngle to the half-open range, where a full turn is reported as 0.
        QVERIFY(p.GetAngle() >= 0 && p.GetAngle() < 2 * M_PI);
    } else if (op == "angleTo") {
        QVERIFY(std::fabs(p.GetAngleTo(ToPoint(c["q"])) - expected.toDouble()) < 1e-9);
    } else if (op == "rotate") {
        GVPPoint q = p;
        q.Rotate(c["a"].toDouble());
        QCOMPARE(q, ToPoint(expected));
    } else if (op == "rotateAround") {
        GVPPoint q = p;
        q.RotateAround(ToPoint(c["c"]), c["a"].toDouble());
        QCOMPARE(q, ToPoint(expected));
    } else if (op == "polar") {
        // Starts from an unrelated point, so a coordinate that SetPolar failed to overwrite would
        // normally show up as 99.
        GVPPoint q(99, 99);
        q.SetPolar(c["length"].toDouble(), c["a"].toDouble());
        QCOMPARE(q, ToPoint(expected));
    } else if (op == "dot") {
        // Coordinates stay within 5000 in size, so the result is a whole number of at most 50
        // million, which a double holds exactly. QCOMPARE's relative tolerance is far too small to
        // hide an error of 1.
        QCOMPARE(p.GetDotProduct(ToPoint(c["q"])), expected.toDouble());
    } else if (op == "touch") {
        const QJsonArray r = c["rect"].toArray();
        // The array order is left, top, right, bottom, as written in initTestCase.
        const GVPRect rect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt());
        QCOMPARE(GVPIsRectTouchesPoly(ToPolygon(c["poly"].toArray()), rect), expected.toBool());
    } else {
        QFAIL("unknown case");
    }
}

void tst_GVPVectorOps::documentedValues_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<GVPPoint>("point");
    QTest::addColumn<GVPPoint>("other");
    QTest::addColumn<double>("value");
    QTest::addColumn<GVPPoint>("expected");
    // A positive angle turns the x axis towards the y axis. For (3, 4) in the next row, x becomes
    // 3 * 0 - 4 * 1 = -4 and y becomes 3 * 1 + 4 * 0 = 3.
    QTest::newRow("(10, 0) by pi/2") << "rotate" << GVPPoint(10, 0) << GVPPoint() << M_PI / 2 << GVPPoint(0, 10);
    QTest::newRow("(3, 4) by pi/2") << "rotate" << GVPPoint(3, 4) << GVPPoint() << M_PI / 2 << GVPPoint(-4, 3);
    // cos(pi) * 10 is -10 plus noise: away from zero gives -10, never -9.
    QTest::newRow("polar 10 at pi") << "polar" << GVPPoint() << GVPPoint() << M_PI << GVPPoint(-10, 0);
    // A half rounds away from zero: 2.5 * cos(0) = 2.5 is stored as 3.
    QTest::newRow("polar 2.5 at 0") << "polar" << GVPPoint() << GVPPoint() << 0.0 << GVPPoint(3, 0);
    // The offset from the centre is (2, 0); half a turn makes it (-2, 0), and adding the centre
    // back gives (8, 10).
    QTest::newRow("(12, 10) about (10, 10) by pi")
        << "around" << GVPPoint(12, 10) << GVPPoint(10, 10) << M_PI << GVPPoint(8, 10);
    QTest::newRow("zero vector stays") << "rotate" << GVPPoint(0, 0) << GVPPoint() << 1.0 << GVPPoint(0, 0);
}

void tst_GVPVectorOps::documentedValues()
{
    QFETCH(QString, op);
    QFETCH(GVPPoint, point);
    QFETCH(GVPPoint, other);
    QFETCH(double, value);
    QFETCH(GVPPoint, expected);
    // The polar length has no column of its own. It is 2.5 for the row with that exact tag and 10
    // for the other, so renaming the row changes what is tested.
    GVPPoint p = point;
    if (op == "rotate")
        p.Rotate(value);
    else if (op == "around")
        p.RotateAround(other, value);
    else
        p.SetPolar(QTest::currentDataTag() == QByteArray("polar 2.5 at 0") ? 2.5 : 10, value);
    QCOMPARE(p, expected);
}

void tst_GVPVectorOps::rotateReturnsStoredPoint()
{
    GVPPoint p(5, 0);
    // Rotate changes the point in place and also returns it; the return value must be the rounded
    // point that was stored.
    const GVPPoint r = p.Rotate(M_PI);
    QCOMPARE(r, GVPPoint(-5, 0));
    QCOMPARE(p, r);
    // The zero vector has no direction, yet its angle is defined as 0. The comparison is relative,
    // so against 0.0 nothing but zero passes.
    QCOMPARE(GVPPoint(0, 0).GetAngle(), 0.0);
    QCOMPARE(GVPPoint(0, -1).GetAngle(), 3 * M_PI / 2);
}

void tst_GVPVectorOps::moveTo_data()
{
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<GVPPoint>("corner");
    QTest::addColumn<GVPRect>("expected");
    QTest::newRow("to origin") << GVPRect(5, 5, 15, 25) << GVPPoint(0, 0) << GVPRect(0, 0, 10, 20);
    QTest::newRow("to negative") << GVPRect(5, 5, 15, 25) << GVPPoint(-20, -7) << GVPRect(-20, -7, -10, 13);
    // Right and bottom move by the same amount as left and top, with no reordering: 5 - 15 = -10
    // and 5 - 25 = -20 survive as negative spans.
    QTest::newRow("unordered edges keep their spans")
        << GVPRect(15, 25, 5, 5) << GVPPoint(0, 0) << GVPRect(0, 0, -10, -20);
}

void tst_GVPVectorOps::moveTo()
{
    QFETCH(GVPRect, rect);
    QFETCH(GVPPoint, corner);
    QFETCH(GVPRect, expected);
    rect.MoveTo(corner);
    QCOMPARE(rect, expected);
}

void tst_GVPVectorOps::touchEdgeCases_data()
{
    QTest::addColumn<GVPRect>("rect");
    QTest::addColumn<bool>("touches");
    // No edge of the polygon comes near this rectangle, so testing edges alone would miss it; the
    // polygon's interior counts too. The last row is the reverse, with the whole polygon inside
    // the rectangle.
    QTest::newRow("wholly inside the polygon") << GVPRect(40, 40, 60, 60) << true;
    QTest::newRow("crossed by one edge") << GVPRect(90, 40, 120, 60) << true;
    QTest::newRow("beside the polygon") << GVPRect(150, 40, 170, 60) << false;
    QTest::newRow("holding the polygon") << GVPRect(-10, -10, 110, 110) << true;
}

void tst_GVPVectorOps::touchEdgeCases()
{
    QFETCH(GVPRect, rect);
    QFETCH(bool, touches);
    // Five points for four corners: the first is repeated to close the ring, as in the generated
    // polygons.
    const GVPPoint square[5] = { GVPPoint(0, 0), GVPPoint(100, 0), GVPPoint(100, 100), GVPPoint(0, 100),
                                 GVPPoint(0, 0) };
    QCOMPARE(GVPIsRectTouchesPoly(YPLPolygon(5, square), rect), touches);
}

void tst_GVPVectorOps::waitCursorNests()
{
    // The later checks mean something only if no override cursor is active at the start.
    QVERIFY(!QGuiApplication::overrideCursor());
    BeginWaitCursor();
    BeginWaitCursor();
    EndWaitCursor();
    // After two begins and one end the cursor must still be in force. A failed QVERIFY leaves the
    // function, so the next line never dereferences a null cursor.
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EndWaitCursor();
    QVERIFY(!QGuiApplication::overrideCursor());
}

// The generated main must create a GUI application object, since the override cursor belongs to
// QGuiApplication.
QTEST_MAIN(tst_GVPVectorOps)
#include "tst_gvpvectorops.moc"
