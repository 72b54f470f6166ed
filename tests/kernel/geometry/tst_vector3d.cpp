/*
 * Checks a three-component double vector: normalising, lengths, operators, interpolation and
 * component-wise minimum, maximum and absolute value. Binary operators are driven from a table,
 * and their in-place forms are then run as a chain on a few vectors, where each step starts from
 * the previous result. The rules for dividing by zero get particular attention, since a zero
 * component and a zero scalar are treated differently.
 */
#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/vector3d.h"

#include <QtTest/QtTest>

Q_DECLARE_METATYPE(Vector3D)

namespace QTest {
// QCOMPARE uses this to print both values on failure, and 17 digits make even last-bit differences
// visible. The specialisation must come before the first comparison of vectors. QtTest frees the
// returned buffer, so it has to be a fresh qstrdup copy.
template <> char* toString(const Vector3D& v)
{
    return qstrdup(qPrintable(QString("Vector3D(%1, %2, %3)").arg(v.x, 0, 'g', 17).arg(v.y, 0, 'g', 17).arg(v.z, 0, 'g', 17)));
}
} // namespace QTest

class tst_Vector3D : public QObject
{
    Q_OBJECT

private slots:
    void normalize_data();
    void normalize();
    void lengths();
    void binary_data();
    void binary();
    void inPlaceMatchesBinary();
    void inBetween_data();
    void inBetween();
    void fromPointAndMinMaxAbs();
};

void tst_Vector3D::normalize_data()
{
    QTest::addColumn<Vector3D>("v");
    QTest::addColumn<Vector3D>("expected");
    QTest::newRow("3-4-0") << Vector3D(3, 4, 0) << Vector3D(0.6, 0.8, 0);
    // A zero vector has no direction and must come back unchanged, not as NaN from 0 / 0.
    QTest::newRow("zero stays") << Vector3D(0, 0, 0) << Vector3D(0, 0, 0);
    QTest::newRow("unit stays") << Vector3D(0, -1, 0) << Vector3D(0, -1, 0);
    QTest::newRow("2-3-6") << Vector3D(2, 3, 6) << Vector3D(2.0 / 7, 3.0 / 7, 6.0 / 7);
}

void tst_Vector3D::normalize()
{
    QFETCH(Vector3D, v);
    QFETCH(Vector3D, expected);
    v.Normalize();
    QCOMPARE(v, expected);
}

void tst_Vector3D::lengths()
{
    // Chosen for a whole length: 4 + 9 + 36 = 49, whose root is 7. Each plane length drops one
    // square, for example 4 + 9 = 13 for XY.
    const Vector3D v(2, 3, 6);
    QCOMPARE(v.GetLength(), 7.0);
    QCOMPARE(v.GetXYLength(), std::sqrt(13.0));
    QCOMPARE(v.GetXZLength(), std::sqrt(40.0));
    QCOMPARE(v.GetYZLength(), std::sqrt(45.0));
    QCOMPARE(Vector3D().GetLength(), 0.0);
    QCOMPARE(Vector3D(0, 0, -1).GetLength(), 1.0);
}

void tst_Vector3D::binary_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<Vector3D>("a");
    QTest::addColumn<Vector3D>("b");
    QTest::addColumn<Vector3D>("expected");
    // The | operator is the cross product, so swapping the operands flips the sign, as the next
    // row shows.
    QTest::newRow("cross x*y") << "|" << Vector3D(1, 0, 0) << Vector3D(0, 1, 0) << Vector3D(0, 0, 1);
    QTest::newRow("cross y*x") << "|" << Vector3D(0, 1, 0) << Vector3D(1, 0, 0) << Vector3D(0, 0, -1);
    // 2 * 6 - 3 * 5 = -3, 3 * 4 - 1 * 6 = 6 and 1 * 5 - 2 * 4 = -3.
    QTest::newRow("cross general") << "|" << Vector3D(1, 2, 3) << Vector3D(4, 5, 6) << Vector3D(-3, 6, -3);
    // Division goes component by component, and a zero divisor gives the large finite value
    // 1.7e308 instead of infinity.
    QTest::newRow("divide with zero component") << "/" << Vector3D(1, 2, 3) << Vector3D(1, 0, 2) << Vector3D(1, 1.7e308, 1.5);
    QTest::newRow("product") << "*" << Vector3D(1, 2, 3) << Vector3D(-1, 0.5, 2) << Vector3D(-1, 1, 6);
    QTest::newRow("sum") << "+" << Vector3D(1, 2, 3) << Vector3D(-1, 0.5, 2) << Vector3D(0, 2.5, 5);
    QTest::newRow("difference") << "-" << Vector3D(1, 2, 3) << Vector3D(-1, 0.5, 2) << Vector3D(2, 1.5, 1);
}

void tst_Vector3D::binary()
{
    QFETCH(QString, op);
    QFETCH(Vector3D, a);
    QFETCH(Vector3D, b);
    QFETCH(Vector3D, expected);
    // Copies taken before the operation, to show afterwards that neither operand was changed.
    const Vector3D a0(a), b0(b);
    Vector3D r;
    if (op == "|")
        r = a | b;
    else if (op == "/")
        r = a / b;
    else if (op == "*")
        r = a * b;
    else if (op == "+")
        r = a + b;
    else
        r = a - b;
    QCOMPARE(r, expected);
    QCOMPARE(a, a0);
    QCOMPARE(b, b0);
}

void tst_Vector3D::inPlaceMatchesBinary()
{
    Vector3D v(1, 2, 3);
    v |= Vector3D(4, 5, 6);
    QCOMPARE(v, Vector3D(-3, 6, -3));
    // Here -3 / 0 also gives plus 1.7e308: the sign of the dividend is not carried over.
    v /= Vector3D(0, 2, -3);
    QCOMPARE(v, Vector3D(1.7e308, 3, 1));
    Vector3D s(1, 2, 3);
    // A zero scalar leaves the whole vector as it was, in both forms, unlike a zero component in a
    // vector divisor.
    QCOMPARE(s / 0.0, Vector3D(1, 2, 3));
    s /= 0.0;
    QCOMPARE(s, Vector3D(1, 2, 3));
    s /= 2.0;
    QCOMPARE(s, Vector3D(0.5, 1, 1.5));
    s *= 4.0;
    QCOMPARE(s, Vector3D(2, 4, 6));
    QCOMPARE(s * 0.5, Vector3D(1, 2, 3));
    QCOMPARE(-s, Vector3D(-2, -4, -6));
    // 2 * 1 + 4 * -1 + 6 * 0.5 = 1.
    QCOMPARE(s.Scalar(Vector3D(1, -1, 0.5)), 1.0);
    s += Vector3D(1, 1, 1);
    s -= Vector3D(0, 2, 4);
    QCOMPARE(s, Vector3D(3, 3, 3));
    s *= Vector3D(1, 2, 0);
    QCOMPARE(s, Vector3D(3, 6, 0));
    // The comparison has no tolerance that would swallow a difference as small as 1e-300.
    QVERIFY(s != Vector3D(3, 6, 1e-300));
}

void tst_Vector3D::inBetween_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<Vector3D>("expected");
    // The result is start + (end - start) * t, so z is 1 + 2 * 0.5 = 2. The factor is not limited
    // to 0 to 1: at 2, x reaches 20, and at -1 it is -10.
    QTest::newRow("half") << 0.5 << Vector3D(5, 5, 2);
    QTest::newRow("beyond end") << 2.0 << Vector3D(20, 5, 5);
    QTest::newRow("before start") << -1.0 << Vector3D(-10, 5, -1);
}

void tst_Vector3D::inBetween()
{
    QFETCH(double, t);
    QFETCH(Vector3D, expected);
    Vector3D v;
    v.CalcInBetween(Vector3D(0, 5, 1), Vector3D(10, 5, 3), t);
    QCOMPARE(v, expected);
}

void tst_Vector3D::fromPointAndMinMaxAbs()
{
    QCOMPARE(Vector3D(GVPPoint(-4, 9), 2.5), Vector3D(-4, 9, 2.5));
    Vector3D m(1, 5, -2);
    // Min and Max work on each component separately and overwrite the vector, so Max below starts
    // from the result of Min.
    m.Min(Vector3D(3, 0, -4));
    QCOMPARE(m, Vector3D(1, 0, -4));
    m.Max(Vector3D(2, -1, 0));
    QCOMPARE(m, Vector3D(2, 0, 0));
    Vector3D a(-1, 2, -0.5);
    a.Abs();
    QCOMPARE(a, Vector3D(1, 2, 0.5));
}

QTEST_MAIN(tst_Vector3D)
#include "tst_vector3d.moc"
