/*
 * Tests a matrix for 2D mappings and M3D, a point with a weight. Scripts of steps are replayed on
 * a matrix and on a QTransform together, so Qt's arithmetic serves as an independent reference,
 * while other tests compare with literal points. Mappings overwrite their argument, so the tests
 * keep a copy where they still need the original. Rotate takes tenths of a degree, SkewX and SkewY
 * take radians.
 */
#include "kernel/geometry/gvmatrix.h"

#include <QtGui/QTransform>
#include <QtTest/QtTest>

#include <cmath>

Q_DECLARE_METATYPE(GVPPoint)

namespace {

const double kPi = 3.14159265358979323846;

GVPPoint mapped(const CGVMatrix& m, int x, int y)
{
    GVPPoint p(x, y);
    m.ChangeValue(p);
    return p;
}

// Applies a script of building operations to a matrix and, independently,
// builds the same mapping with QTransform. Steps: "m dx dy", "s sx sy",
// "r tenths", "h a b" (Shear), "x s" (ShearX), "y s" (ShearY).
void build(const QString& script, CGVMatrix& m, QTransform& q)
{
    const QStringList steps = script.split(';', Qt::SkipEmptyParts);
    for (const QString& step : steps) {
        const QStringList f = step.simplified().split(' ');
        // A step with one number, such as "r 900", has no third field; value() then yields an
        // empty string and b becomes 0.
        const double a = f.value(1).toDouble();
        const double b = f.value(2).toDouble();
        const QChar op = f.at(0).at(0);
        if (op == 'm') {
            m.Move(a, b);
            // QTransform lets the left factor act first, so multiplying on the right appends this
            // step after those already built, as Move does on the matrix.
            q = q * QTransform::fromTranslate(a, b);
        } else if (op == 's') {
            m.Resize(a, b);
            q = q * QTransform::fromScale(a, b);
        } else if (op == 'r') {
            m.Rotate(a);
            q = q * QTransform().rotate(a / 10.0);
        } else if (op == 'h') {
            m.Shear(a, b);
            // In Qt's argument order this gives x' = x + a*y and y' = y + b*x.
            q = q * QTransform(1, b, a, 1, 0, 0);
        } else if (op == 'x') {
            m.ShearX(a);
            // ShearX puts its step before the earlier ones, so the factor goes on the left here.
            // After "r 300; m 4 4" a point is sheared first, then turned, then moved.
            q = QTransform(1, 0, a, 1, 0, 0) * q;
        } else if (op == 'y') {
            m.ShearY(a);
            q = QTransform(1, a, 0, 1, 0, 0) * q;
        }
    }
}

} // namespace

class tst_GVMatrix : public QObject
{
    Q_OBJECT

private slots:
    void unchangedState();
    void againstQTransform_data();
    void againstQTransform();
    void orderOfCalls_data();
    void orderOfCalls();
    void resizeByOneKeepsFlag();
    void rotationReadBack_data();
    void rotationReadBack();
    void changeValueBackInverts_data();
    void changeValueBackInverts();
    void sizesAndArrays();
    void wholeMatrixOperations();
    void productAppliesRightFirst();
    void recalcSinCos();
    void m3dOperations();
};

void tst_GVMatrix::unchangedState()
{
    CGVMatrix m;
    QCOMPARE(mapped(m, 7, -3), GVPPoint(7, -3));
    QVERIFY(m.HasNoChange());
    // The corner of a new matrix is 0, not the 1 of a usual identity, which is why Trace gives 2
    // and not 3.
    QCOMPARE(m.m[2][2], 0.0);
    QCOMPARE(m.Trace(), 2.0);
    // Clearing the flag by hand shows that a move by nothing still sets it, while HasNoChange goes
    // by the values and stays true.
    m.changed = 0;
    m.Move(0, 0);
    QVERIFY(m.HasNoChange());
    QCOMPARE(m.changed, 1);
    QVERIFY(!m.IsTransValueExist());
    QVERIFY(!m.IsShapeResized());
    QVERIFY(!m.IsShapeRotated());
}

void tst_GVMatrix::againstQTransform_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("rotate about centre") << "m -10 -10; r 900; m 10 10";
    QTest::newRow("scale then move") << "s 2 3; m 1 1";
    QTest::newRow("odd angle") << "r 375; m 3.5 -2";
    QTest::newRow("negative angle and mirror") << "r -1234; s -1 2";
    QTest::newRow("shear after move") << "m 5 7; h 0.5 -0.25";
    QTest::newRow("shearX acts first") << "r 300; m 4 4; x 0.75";
    QTest::newRow("shearY acts first") << "s 2 0.5; y -1.5; m 1 2";
    QTest::newRow("long chain") << "m 1 2; r 450; s 1.5 1.5; h 0.1 0.2; r -900; m -3 3; x 0.3";
}

void tst_GVMatrix::againstQTransform()
{
    QFETCH(QString, script);
    CGVMatrix m;
    QTransform q;
    build(script, m, q);
    // Whole coordinates let the int casts further down lose nothing, so both overloads see the
    // same point.
    const QPointF probes[] = {{0, 0}, {20, 10}, {-7, 13}, {1000, -250}, {3, 3}};
    for (const QPointF& p : probes) {
        const QPointF e = q.map(p);
        double x = p.x();
        double y = p.y();
        m.ChangeValue2(x, y);
        QVERIFY2(std::abs(x - e.x()) < 1e-9 && std::abs(y - e.y()) < 1e-9,
                 qPrintable(QString("(%1, %2) -> (%3, %4), expected (%5, %6)")
                                .arg(p.x()).arg(p.y()).arg(x).arg(y).arg(e.x()).arg(e.y())));
        const GVPPoint r = mapped(m, int(p.x()), int(p.y()));
        QCOMPARE(r, GVPPoint(RoundValue(e.x()), RoundValue(e.y())));
    }
}

void tst_GVMatrix::orderOfCalls_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<GVPPoint>("from");
    QTest::addColumn<GVPPoint>("to");
    // (20, 10) moves to (10, 0), turns to (0, 10) and moves back to (10, 20): a positive angle
    // turns the x axis towards the y axis.
    QTest::newRow("rotate about (10,10) a") << "m -10 -10; r 900; m 10 10" << GVPPoint(20, 10) << GVPPoint(10, 20);
    QTest::newRow("rotate about (10,10) b") << "m -10 -10; r 900; m 10 10" << GVPPoint(10, 20) << GVPPoint(0, 10);
    QTest::newRow("rotate -900") << "r -900" << GVPPoint(1, 0) << GVPPoint(0, -1);
    QTest::newRow("rotate 1800 exact") << "r 1800" << GVPPoint(5, 2) << GVPPoint(-5, -2);
    QTest::newRow("resize then move") << "s 2 3; m 1 1" << GVPPoint(1, 1) << GVPPoint(3, 4);
    QTest::newRow("move then resize") << "m 1 1; s 2 3" << GVPPoint(1, 1) << GVPPoint(4, 6);
    QTest::newRow("shear") << "h 0.5 0" << GVPPoint(0, 2) << GVPPoint(1, 2);
    // Halving gives -1.5 and 1.5, so this row fixes the direction of ties for both signs.
    QTest::newRow("rounding half away") << "s 0.5 0.5" << GVPPoint(-3, 3) << GVPPoint(-2, 2);
}

void tst_GVMatrix::orderOfCalls()
{
    QFETCH(QString, script);
    QFETCH(GVPPoint, from);
    QFETCH(GVPPoint, to);
    CGVMatrix m;
    QTransform unused;
    build(script, m, unused);
    QCOMPARE(mapped(m, from.x, from.y), to);
}

void tst_GVMatrix::resizeByOneKeepsFlag()
{
    CGVMatrix m;
    m.changed = 0;
    // Scaling by exactly 1 must leave the flag alone, in contrast to a move by 0.
    m.Resize(1, 1);
    QCOMPARE(m.changed, 0);
    m.ResizeX(2);
    QCOMPARE(m.changed, 1);
    QCOMPARE(mapped(m, 1, 1), GVPPoint(2, 1));

    CGVMatrix k;
    // The tangent of this angle is 1, so x grows by the full y: (0, 2) becomes (0 + 2, 2).
    k.SkewX(kPi / 4);
    QCOMPARE(mapped(k, 0, 2), GVPPoint(2, 2));
    CGVMatrix j;
    j.SkewY(kPi / 4);
    QCOMPARE(mapped(j, 2, 0), GVPPoint(2, 2));
}

void tst_GVMatrix::rotationReadBack_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("angle");
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    QTest::newRow("450") << "r 450" << 450 << 1.0 << 1.0;
    QTest::newRow("-450") << "r -450" << -450 << 1.0 << 1.0;
    // Scaling comes before the turn, so the scales survive as lengths: the x unit vector goes to
    // (2*cos 60, 2*sin 60), about (1, 1.73), whose length is 2. Uneven scaling after the turn
    // would mix the two factors.
    QTest::newRow("scaled 600") << "s 2 3; r 600" << 600 << 2.0 << 3.0;
    // Beyond a quarter turn the scales read back negative and the angle
    // is the rest of the turn: -1 x -1 and -60 degrees make 120 degrees.
    QTest::newRow("1200 as mirrored -600") << "r 1200" << -600 << -1.0 << -1.0;
    QTest::newRow("scaled 1200 as mirrored -600") << "s 2 3; r 1200" << -600 << -2.0 << -3.0;
    QTest::newRow("none") << "m 4 5" << 0 << 1.0 << 1.0;
    QTest::newRow("scaled only") << "s 49 49" << 0 << 49.0 << 49.0;
    QTest::newRow("tiny angle scaled") << "s 7 7; r 1" << 1 << 7.0 << 7.0;
}

void tst_GVMatrix::rotationReadBack()
{
    QFETCH(QString, script);
    QFETCH(int, angle);
    QFETCH(double, sx);
    QFETCH(double, sy);
    CGVMatrix m;
    QTransform unused;
    build(script, m, unused);
    QCOMPARE(m.GetRotateValue(), angle);
    QCOMPARE(m.IsShapeRotated(), angle != 0);
    double gx = 0;
    double gy = 0;
    m.GetResizeValue(gx, gy);
    QVERIFY(std::abs(gx - sx) < 1e-12);
    QVERIFY(std::abs(gy - sy) < 1e-12);
}

void tst_GVMatrix::changeValueBackInverts_data()
{
    // Mapped points are rounded, so the way back is exact just for mappings that keep them whole,
    // as these do: in the second row (17, -4) goes to (31, -38) and returns. A scale of 0.5 would
    // take -3 to -2 and back to -4.
    QTest::addColumn<QString>("script");
    QTest::newRow("move") << "m 13 -7";
    QTest::newRow("quarter turns and scales") << "m -10 -10; r 900; s 2 3; m 10 10; r -900";
    QTest::newRow("half turn mirrored") << "r 1800; s -1 4; m 5 5";
}

void tst_GVMatrix::changeValueBackInverts()
{
    QFETCH(QString, script);
    CGVMatrix m;
    QTransform unused;
    build(script, m, unused);
    GVPPoint pts[] = {GVPPoint(0, 0), GVPPoint(17, -4), GVPPoint(-300, 120)};
    GVPPoint orig[3] = {pts[0], pts[1], pts[2]};
    m.ChangeValue(pts, 3);
    m.ChangeValueBack(pts, 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(pts[i], orig[i]);
    // A null array must be accepted even with a count above zero; reaching the end without a crash
    // is the check.
    m.ChangeValue(nullptr, 3);
    m.ChangeValueBack(nullptr, 3);
}

void tst_GVMatrix::sizesAndArrays()
{
    CGVMatrix m;
    m.Resize(2, 2);
    m.Move(1, 1);
    GVPSize s(3, 4);
    m.ChangeValue(s);
    // A size is mapped like a point, translation included.
    QCOMPARE(s.cx, 7);
    QCOMPARE(s.cy, 9);
    GVPPoint mv;
    m.GetMoveValue(mv);
    QCOMPARE(mv, GVPPoint(1, 1));
    QVERIFY(m.IsTransValueExist());
    QVERIFY(m.IsShapeResized());
    // Equal scales of 2 on both axes count as resized but not as stretched.
    QVERIFY(!m.IsShapeStretched());
    double x = 0.25;
    double y = 0.5;
    m.SetValue(x, y);
    QCOMPARE(x, 1.5);
    QCOMPARE(y, 2.0);
}

void tst_GVMatrix::wholeMatrixOperations()
{
    CGVMatrix a(1, 2, 3, 4, 5, 6, 7, 8, 9);
    // Trace adds up all nine elements; the diagonal alone would give 15.
    QCOMPARE(a.Trace(), 45.0);
    CGVMatrix t(a);
    t.Transpose();
    QCOMPARE(t, CGVMatrix(1, 4, 7, 2, 5, 8, 3, 6, 9));
    QCOMPARE(a + a, a * 2.0);
    QCOMPARE((a * 2.0) - a, a);
    QCOMPARE((a * 2.0) / 2.0, a);
    CGVMatrix z(a);
    z.changed = 0;
    // Dividing by zero leaves the elements as they were but still sets the flag, which is why it
    // is cleared first.
    z /= 0.0;
    QCOMPARE(z, a);
    QCOMPARE(z.changed, 1);
    z.ZeroMatrix();
    QCOMPARE(z.Trace(), 0.0);
    z.InitMatrix();
    QVERIFY(z.HasNoChange());
    QCOMPARE(CGVMatrix(M3D(1, 2, 3), M3D(4, 5, 6), M3D(7, 8, 9)), a);
    CGVMatrix c;
    c = a;
    QVERIFY(c == a);
    c.m[2][2] = 0;
    QVERIFY(c != a);
}

void tst_GVMatrix::productAppliesRightFirst()
{
    CGVMatrix rot;
    rot.Rotate(900.0);
    CGVMatrix mv;
    mv.Move(10, 0);
    // rot * mv: move first, then rotate.
    QCOMPARE(mapped(rot * mv, 1, 0), GVPPoint(0, 11));
    // This order turns (1, 0) to (0, 1) and then moves it to (10, 1). QTransform products read the
    // other way, left factor first.
    QCOMPARE(mapped(mv * rot, 1, 0), GVPPoint(10, 1));
    CGVMatrix p(rot);
    p *= mv;
    QCOMPARE(p.m[0][2], 0.0);
    QCOMPARE(p.m[2][2], 0.0);
}

void tst_GVMatrix::recalcSinCos()
{
    double s = 9;
    double c = 9;
    gvpRecalcSinCos(0, s, c);
    QCOMPARE(s, 0.0);
    QCOMPARE(c, 1.0);
    // QCOMPARE on doubles is relative, so against 0.0 it needs an exact zero. The tiny remainder
    // that std::sin gives for a rounded pi would fail.
    gvpRecalcSinCos(1800, s, c);
    QCOMPARE(s, 0.0);
    QCOMPARE(c, -1.0);
    gvpRecalcSinCos(300, s, c);
    QVERIFY(std::abs(s - 0.5) < 1e-15);
}

void tst_GVMatrix::m3dOperations()
{
    // An M3D stands for the point (x/w, y/w), and equality compares those points: both sides here
    // mean (1, 2).
    QVERIFY(M3D(2, 4, 2) == M3D(1, 2, 1));
    QVERIFY(M3D(2, 4, 2) != M3D(1, 3, 1));
    M3D h(2, 4, 2);
    h.ImplHomogenize();
    QCOMPARE(h.x, 1.0);
    QCOMPARE(h.y, 2.0);
    QCOMPARE(h.w, 1.0);
    M3D z(3, 3, 0);
    z.ImplHomogenize();
    QCOMPARE(z.w, 0.0);
    QCOMPARE(z.x, 3.0);

    // Sums of represented points, whatever the weights.
    QVERIFY(M3D(2, 4, 2) + M3D(3, 3, 3) == M3D(2, 3, 1));
    // (1, 2) plus (2, 2) gives (3, 4); adding the raw fields would give (7, 8, 4), which means
    // (1.75, 2).
    QVERIFY(M3D(1, 2, 1) + M3D(6, 6, 3) == M3D(3, 4, 1));
    QVERIFY(M3D(2, 4, 2) + M3D(1, 1, 1) == M3D(2, 3, 1));
    QVERIFY(M3D(2, 4, 2) - M3D(1, 1, 1) == M3D(0, 1, 1));
    QVERIFY(M3D(1, 2, 1) - M3D(6, 6, 3) == M3D(-1, 0, 1));
    QVERIFY(-M3D(1, 2, 1) == M3D(-1, -2, 1));
    QVERIFY(M3D(1, 2, 1) * 3.0 == M3D(3, 6, 1));
    QVERIFY(M3D(3, 6, 1) / 3.0 == M3D(1, 2, 1));
    QVERIFY(M3D(3, 6, 1) / 0.0 == M3D(3, 6, 1));

    // Division by an M3D works field by field. A divisor containing a zero changes nothing: y and
    // w must still be 6 and 8 for the second division to give 6/3 and 8/4.
    M3D q(4, 6, 8);
    q /= M3D(2, 0, 2);
    QCOMPARE(q.x, 4.0);
    q /= M3D(2, 3, 4);
    QCOMPARE(q.x, 2.0);
    QCOMPARE(q.y, 2.0);
    QCOMPARE(q.w, 2.0);

    M3D mid;
    // The raw fields are interpolated, weight included: x = 0.25*10 = 2.5 and w = 1 + 0.25*2 =
    // 1.5, so the represented x is 2.5/1.5.
    mid.CalcInBetween(M3D(0, 5, 1), M3D(10, 5, 3), 0.25);
    QCOMPARE(mid.x, 2.5);
    QCOMPARE(mid.y, 5.0);
    QCOMPARE(mid.w, 1.5);
    mid.CalcMiddle(M3D(0, 1, 1), M3D(4, 1, 1), M3D(2, 1, 1));
    QCOMPARE(mid.x, 2.0);
    QCOMPARE(mid.y, 1.0);

    // Min and Max compare represented points and store reduced coordinates: (4, 2, 2) means (2,
    // 1), below (3, 3) on both axes, and (6, -2, 2) means (3, -1), which raises x but not y.
    M3D lo(4, 2, 2);
    lo.Min(M3D(3, 3, 1));
    QCOMPARE(lo.x, 2.0);
    QCOMPARE(lo.y, 1.0);
    lo.Max(M3D(6, -2, 2));
    QCOMPARE(lo.x, 3.0);
    QCOMPARE(lo.y, 1.0);
    M3D ab(-1, -2, -3);
    ab.Abs();
    QCOMPARE(ab.x, 1.0);
    QCOMPARE(ab.w, -3.0);
}

QTEST_MAIN(tst_GVMatrix)
#include "tst_gvmatrix.moc"
