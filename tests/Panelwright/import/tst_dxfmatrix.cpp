// Points and transforms of the drawing converter, with the object
// coordinate system checked against ezdxf's.
#include "Panelwright/import/gvpdxfmatrix.h"
#include "kernel/geometry/gvprect.h"

#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include <cmath>

// Qt Test stores each data column in a QVariant, so the point type has to be known to the
// meta-type system. The declaration must come before the first addColumn or QFETCH that names the
// type, or those templates do not compile.
Q_DECLARE_METATYPE(CGVPDXFPoint)

class TestDxfMatrix : public QObject
{
    Q_OBJECT

private slots:
    void normalizedAndAngle();
    void scaleRotateTranslate_data();
    void scaleRotateTranslate();
    void toDevice_data();
    void toDevice();
    void arbitraryAxisAgainstEzdxf();
    void arbitraryAxisDownward();
    void viewPlane();
    void multiplyAppliesFirstThenSecond();
    void circleRadii_data();
    void circleRadii();
    void meanScaleAndMirror();
};

namespace {

CGVPDXFPoint P(double x, double y, double z = 0.0)
{
    CGVPDXFPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

// The tolerance is absolute and applies to each component separately. A NaN makes the comparison
// false, so a broken result cannot pass as near.
bool Near(const CGVPDXFPoint& a, const CGVPDXFPoint& b, double eps = 1e-9)
{
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
}

// The same form serves as input for the Python script and as failure text. Twelve significant
// digits are enough for the short decimals used as input here, so the script parses the values
// this test uses.
QByteArray Text(const CGVPDXFPoint& p)
{
    return QByteArray::number(p.x, 'g', 12) + ' ' + QByteArray::number(p.y, 'g', 12) + ' '
           + QByteArray::number(p.z, 'g', 12);
}

} // namespace

void TestDxfMatrix::normalizedAndAngle()
{
    // The zero vector has no direction. It comes back as the x axis, so callers get a unit vector
    // and no division by zero.
    QVERIFY(Near(P(0, 0, 0).Normalized(), P(1, 0, 0)));
    QVERIFY(Near(P(3, 4, 0).Normalized(), P(0.6, 0.8, 0)));
    QCOMPARE(P(3, 4, 12).Length(), 13.0);
    // Angles are in degrees and signed: straight down is -90, not 270, while the negative x axis
    // gives +180.
    QVERIFY(std::fabs(P(-1, 0).Angle() - 180.0) < 1e-6);
    QVERIFY(std::fabs(P(0, -2).Angle() + 90.0) < 1e-6);
}

void TestDxfMatrix::scaleRotateTranslate_data()
{
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    QTest::addColumn<double>("angle");
    QTest::addColumn<CGVPDXFPoint>("t");
    QTest::addColumn<CGVPDXFPoint>("in");
    QTest::addColumn<CGVPDXFPoint>("out");

    // Fixes the order scale, rotate, move: (1, 1) is scaled to (2, 3), turned to (-3, 2) and moved
    // to (7, 2). Turning before scaling would end at (8, 3).
    QTest::newRow("quarter turn") << 2.0 << 3.0 << 90.0 << P(10, 0) << P(1, 1) << P(7, 2);
    QTest::newRow("plain move") << 1.0 << 1.0 << 0.0 << P(5, -5, 1) << P(1, 2, 3) << P(6, -3, 4);
    QTest::newRow("half turn") << 1.0 << 1.0 << 180.0 << P(0, 0) << P(2, 1) << P(-2, -1);
    QTest::newRow("mirror in x") << -1.0 << 1.0 << 0.0 << P(0, 0) << P(2, 1) << P(-2, 1);
}

void TestDxfMatrix::scaleRotateTranslate()
{
    QFETCH(double, sx);
    QFETCH(double, sy);
    QFETCH(double, angle);
    QFETCH(CGVPDXFPoint, t);
    QFETCH(CGVPDXFPoint, in);
    QFETCH(CGVPDXFPoint, out);
    CGVPDXFMatrix m;
    m.SetScaleRotateTranslate(sx, sy, 1.0, angle, t);
    // The format's own pi leaves a difference in the last digits only.
    QVERIFY2(Near(m.TransformPoint(in), out, 1e-9), Text(m.TransformPoint(in)).constData());
}

void TestDxfMatrix::toDevice_data()
{
    QTest::addColumn<CGVPDXFPoint>("in");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    // The expected values follow from adding a half and then cutting toward zero. 2.5 becomes 3.0
    // and gives 3, -2.5 becomes -2.0 and gives -2, and -2.3 becomes -1.8 and gives -1. Rounding to
    // the nearest integer or using floor would change the negative rows.
    QTest::newRow("halves") << P(2.5, -2.5) << 3 << -2;
    QTest::newRow("toward zero") << P(-2.3, 2.3) << -1 << 2;
    QTest::newRow("small negative") << P(-0.4, -1.7) << 0 << -1;
    QTest::newRow("whole") << P(567, 283) << 567 << 283;
}

void TestDxfMatrix::toDevice()
{
    QFETCH(CGVPDXFPoint, in);
    QFETCH(int, x);
    QFETCH(int, y);
    // The matrix is used as constructed, so the rows also rely on a new matrix leaving points
    // where they are.
    CGVPDXFMatrix m;
    GVPPoint out;
    m.TransformToDevice(in, out);
    QCOMPARE(out.x, x);
    QCOMPARE(out.y, y);
}

void TestDxfMatrix::arbitraryAxisAgainstEzdxf()
{
    // The axis rule switches its reference axis when x and y of the unit normal are both below
    // 1/64, which is 0.015625. The last normal, with x near 0.0156, falls just inside that limit,
    // while (0.3, 0.2, 0.9) falls outside. Several normals are not of unit length, so scaling them
    // is covered too.
    const QList<CGVPDXFPoint> normals = { P(0, 0, 1), P(0, 0, -1), P(1, 0, 0), P(0, 1, 0), P(0.3, 0.2, 0.9),
                                          P(0.01, 0.01, 1), P(-0.7, 0.1, -0.2), P(0.0156, 0.0, -1) };
    const QList<CGVPDXFPoint> points = { P(1, 2, 3), P(-4, 0.5, 0), P(10, -20, 7) };
    QByteArray input;
    // The normals form the outer loop and the points the inner one. The checking loop below takes
    // the answers by a running index, so both must keep this order.
    for (const CGVPDXFPoint& n : normals)
        for (const CGVPDXFPoint& p : points)
            input += Text(n) + ' ' + Text(p) + '\n';
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(GV_TEST_DATA_DIR "/ocs_points.py") });
    QVERIFY(python.waitForStarted());
    python.write(input);
    // Ends the script's standard input. A script that reads up to the end of its input would
    // otherwise wait until the timeout.
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(60000));
    QCOMPARE(python.exitCode(), 0);
    const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
    // Eight normals with three points each need 24 answers. Checking the count first keeps the
    // indexed reads below within the list.
    QCOMPARE(lines.size(), normals.size() * points.size());
    int i = 0;
    for (const CGVPDXFPoint& n : normals) {
        CGVPDXFMatrix m;
        m.SetArbitraryAxis(n);
        for (const CGVPDXFPoint& p : points) {
            const QList<QByteArray> v = lines.at(i++).split(' ');
            const CGVPDXFPoint peer = P(v.at(0).toDouble(), v.at(1).toDouble(), v.at(2).toDouble());
            const CGVPDXFPoint mine = m.TransformPoint(p);
            QVERIFY2(Near(mine, peer, 1e-9), (Text(n) + ": " + Text(mine) + " vs " + Text(peer)).constData());
        }
    }
}

void TestDxfMatrix::arbitraryAxisDownward()
{
    CGVPDXFMatrix m;
    m.SetArbitraryAxis(P(0, 0, -1));
    // The first three rows hold the images of the x, y and z axes, because points are multiplied
    // as row vectors.
    QVERIFY(Near(P(m.m[0][0], m.m[0][1], m.m[0][2]), P(-1, 0, 0)));
    QVERIFY(Near(P(m.m[1][0], m.m[1][1], m.m[1][2]), P(0, 1, 0)));
    QVERIFY(Near(P(m.m[2][0], m.m[2][1], m.m[2][2]), P(0, 0, -1)));
    // Two of the three axes are reversed, which is a half turn about y. The determinant is
    // (-1)(1)(-1) = 1, so this does not count as mirroring.
    QVERIFY(!m.IsMirrored());
    m.SetArbitraryAxis(P(0, 0, 1));
    QVERIFY(Near(m.TransformPoint(P(1, 2, 3)), P(1, 2, 3)));
}

void TestDxfMatrix::viewPlane()
{
    CGVPDXFMatrix m;
    m.SetViewPlane(P(0, 0, 1), P(5, 6, 7));
    // The target becomes the origin of the view: 1 - 5, 2 - 6 and 3 - 7 each give -4.
    QVERIFY(Near(m.TransformPoint(P(1, 2, 3)), P(-4, -4, -4)));
    // Looking from +x: across is the drawing's y, up its z.
    m.SetViewPlane(P(1, 0, 0), P(0, 0, 0));
    QVERIFY(Near(m.TransformPoint(P(0, 1, 0)), P(1, 0, 0)));
    QVERIFY(Near(m.TransformPoint(P(0, 0, 1)), P(0, 1, 0)));
    QVERIFY(Near(m.TransformPoint(P(1, 0, 0)), P(0, 0, 1)));
}

void TestDxfMatrix::multiplyAppliesFirstThenSecond()
{
    CGVPDXFMatrix a;
    CGVPDXFMatrix b;
    a.SetScaleRotateTranslate(1, 1, 1, 90, P(1, 0));
    b.SetScaleTranslate(2, 2, 2, P(0, 10));
    const CGVPDXFMatrix ab = CGVPDXFMatrix::Multiply(a, b);
    const CGVPDXFPoint p = P(3, -1, 2);
    // The two transforms do not commute, so swapped factors would fail here. The first one alone
    // takes (3, -1, 2) to (2, 3, 2).
    QVERIFY(Near(ab.TransformPoint(p), b.TransformPoint(a.TransformPoint(p))));
    // The fourth column is zero in every row, the last included, so m[3][3] is 0 and cannot serve
    // as a homogeneous weight of 1.
    for (int r = 0; r < 4; ++r)
        QCOMPARE(ab.m[r][3], 0.0);
}

void TestDxfMatrix::circleRadii_data()
{
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    QTest::addColumn<double>("angle");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("rx");
    QTest::addColumn<double>("ry");

    // A circle of radius 10 stays an ellipse along the axes in the first two rows, and the quarter
    // turn swaps its radii. With equal scales the angle does not matter. Uneven scales at 30
    // degrees give a tilted ellipse that two axis radii cannot describe.
    QTest::newRow("axis scales") << 2.0 << 3.0 << 0.0 << true << 20.0 << 30.0;
    QTest::newRow("quarter turn") << 2.0 << 3.0 << 90.0 << true << 30.0 << 20.0;
    QTest::newRow("uniform turned") << 2.0 << 2.0 << 30.0 << true << 20.0 << 20.0;
    QTest::newRow("uneven turned") << 2.0 << 3.0 << 30.0 << false << -1.0 << -1.0;
}

void TestDxfMatrix::circleRadii()
{
    QFETCH(double, sx);
    QFETCH(double, sy);
    QFETCH(double, angle);
    QFETCH(bool, ok);
    QFETCH(double, rx);
    QFETCH(double, ry);
    CGVPDXFMatrix m;
    m.SetScaleRotateTranslate(sx, sy, 1, angle, P(0, 0));
    // These start values show that a refused call leaves both outputs untouched, as the last row
    // expects -1.
    double gotX = -1.0;
    double gotY = -1.0;
    QCOMPARE(m.CircleRadii(10.0, gotX, gotY), ok);
    QVERIFY(std::fabs(gotX - rx) < 1e-6);
    QVERIFY(std::fabs(gotY - ry) < 1e-6);
}

void TestDxfMatrix::meanScaleAndMirror()
{
    CGVPDXFMatrix m;
    m.SetScaleTranslate(2, 3, 1, P(0, 0));
    // The mean of the scales 2 and 3 is 2.5, so a length of 10 gives 25. The sign of the length is
    // dropped.
    QCOMPARE(m.MeanScale(10), 25);
    QCOMPARE(m.MeanScale(-10), 25);
    QVERIFY(!m.IsMirrored());
    // Reversing a single axis makes the determinant negative, which is what counts as mirrored.
    m.SetScaleTranslate(2, -3, 1, P(0, 0));
    QVERIFY(m.IsMirrored());
}

QTEST_GUILESS_MAIN(TestDxfMatrix)
#include "tst_dxfmatrix.moc"
