/*
 * Exercises a two-component double point with its vector, rotation, nearest-point and integer-mix
 * operations, plus a clamp helper and the stream bytes of a pair. Qt Test runs a slot ending in
 * _data first, then calls the slot without that ending once for each row, which fetches its
 * columns by name. Slots build their own values and share no state, so they can run in any order.
 * Within a slot the steps often build on one another, because many of the operations change the
 * object in place.
 */
#include "kernel/geometry/gvpfloat.h"
#include "kernel/geometry/gvprect.h"

#include <QtTest/QtTest>

#include <cmath>

Q_DECLARE_METATYPE(GVPFloat)

namespace {
const double kPi = 3.14159265358979323846;

// Absolute tolerance on each axis, so a result such as 1e-16 still matches 0, where QCOMPARE's
// relative comparison would not. NaN on either side gives false.
bool near(const GVPFloat& a, const GVPFloat& b, double tol = 1e-9)
{
    return std::abs(a.x - b.x) < tol && std::abs(a.y - b.y) < tol;
}
} // namespace

class tst_GVPFloat : public QObject
{
    Q_OBJECT

private slots:
    void magnitudeQuirk();
    void angle_data();
    void angle();
    void polarAndRotation();
    void scaleAboutCentre();
    void normalizeZeroGivesNan();
    void fuzzyIsStrict();
    void integerPointOperators();
    void closest();
    void clamp_data();
    void clamp();
    void minMaxAverageFloorCeil();
    void pairStreamForm_data();
    void pairStreamForm();
};

void tst_GVPFloat::magnitudeQuirk()
{
    const GVPFloat v(3, 4);
    QCOMPARE(v.getMagnitude(), 5.0);
    QCOMPARE(v.getMagnitude2d(), 5.0);
    // The length, not 25.
    QCOMPARE(v.getSquaredMagnitude(), 5.0);
    QCOMPARE(XDistance(GVPFloat(1, 1), GVPFloat(4, 5)), 5.0);
    QCOMPARE(GVPFloat(1, 1).getDistanceTo2d(GVPFloat(4, 5)), 5.0);
    QVERIFY(v.isValid());
}

void tst_GVPFloat::angle_data()
{
    QTest::addColumn<GVPFloat>("v");
    QTest::addColumn<double>("expected");
    QTest::newRow("+x") << GVPFloat(2, 0) << 0.0;
    QTest::newRow("+y") << GVPFloat(0, 1) << kPi / 2;
    // Angles run from 0 up towards a full turn, so downwards is three quarters of a turn and not
    // the -pi/2 that atan2 returns.
    QTest::newRow("-y") << GVPFloat(0, -1) << 3 * kPi / 2;
    QTest::newRow("-x") << GVPFloat(-1, 0) << kPi;
    QTest::newRow("tiny is zero") << GVPFloat(1e-7, 0) << 0.0;
    QTest::newRow("zero") << GVPFloat(0, 0) << 0.0;
    QTest::newRow("fourth quadrant") << GVPFloat(1, -1) << 7 * kPi / 4;
}

void tst_GVPFloat::angle()
{
    QFETCH(GVPFloat, v);
    QFETCH(double, expected);
    QVERIFY2(std::abs(v.getAngle() - expected) < 1e-12, qPrintable(QString::number(v.getAngle())));
    // Moves both ends by (1, 1): the angle must come from the difference between the points, not
    // from their positions.
    QVERIFY(std::abs(GVPFloat(1, 1).getAngleTo(GVPFloat(1 + v.x, 1 + v.y)) - expected) < 1e-12);
}

void tst_GVPFloat::polarAndRotation()
{
    GVPFloat v;
    v.setPolar(2, kPi / 2);
    QVERIFY(near(v, GVPFloat(0, 2)));
    // Keeps the length 2 and changes only the direction; the next setter does the reverse, taking
    // (-2, 0) to (-5, 0).
    v.setAngle(kPi);
    QVERIFY(near(v, GVPFloat(-2, 0)));
    v.setMagnitude2d(5);
    QVERIFY(near(v, GVPFloat(-5, 0)));

    GVPFloat r(1, 0);
    // rotate changes r itself and also returns the result, so both are checked.
    const GVPFloat returned = r.rotate(kPi / 2);
    QVERIFY(near(r, GVPFloat(0, 1)));
    QVERIFY(near(returned, r));

    GVPFloat c(3, 1);
    // The offset from the centre is (1, 0); half a turn makes it (-1, 0), and adding (2, 1) back
    // gives (1, 1).
    c.rotate(kPi, GVPFloat(2, 1));
    QVERIFY(near(c, GVPFloat(1, 1)));

    QCOMPARE(GVPFloat(0, 5e-5).getAngleToPlaneXY(), kPi / 2);
    QCOMPARE(GVPFloat(0, 1).getAngleToPlaneXY(), 0.0);
    QVERIFY(near(GVPFloat(0, 0).getLerp(GVPFloat(10, -10), 0.25), GVPFloat(2.5, -2.5)));
    QCOMPARE(GVPFloat::getDotProduct(GVPFloat(1, 2), GVPFloat(3, 4)), 11.0);
}

void tst_GVPFloat::scaleAboutCentre()
{
    GVPFloat a(2, 3);
    a.scale(GVPFloat(2, -1));
    QVERIFY(near(a, GVPFloat(4, -3)));
    GVPFloat b(2, 3);
    // The offset (1, 2) doubles to (2, 4) and is added back to the centre (1, 1).
    const GVPFloat returned = b.scale(2, GVPFloat(1, 1));
    QVERIFY(near(b, GVPFloat(3, 5)));
    QVERIFY(near(returned, b));
}

void tst_GVPFloat::normalizeZeroGivesNan()
{
    GVPFloat v(0, 0);
    // Nothing guards against zero length, so callers must expect NaN in both fields.
    v.normalize();
    QVERIFY(std::isnan(v.x) && std::isnan(v.y));
    QVERIFY(near(GVPFloat(3, 4).getUnitVector(), GVPFloat(0.6, 0.8)));
    QVERIFY(near(GVPFloat(3, 4).getNegated(), GVPFloat(-3, -4)));
}

void tst_GVPFloat::fuzzyIsStrict()
{
    QVERIFY(GVPFloat(1, 1).equalsFuzzy(GVPFloat(1.4, 0.6), 0.5));
    // A difference of exactly the tolerance does not match. 1.5 and 0.5 are exact in binary, so
    // rounding cannot blur the limit.
    QVERIFY(!GVPFloat(1, 1).equalsFuzzy(GVPFloat(1.5, 1), 0.5));
}

void tst_GVPFloat::integerPointOperators()
{
    const tagPOINT p{1, 1};
    // The sum is cut to whole numbers toward zero. The negative y shows it: flooring -0.7 would
    // give -1, not 0.
    const GVPFloat sum = GVPFloat(1.7, -1.7) + p;
    QCOMPARE(sum.x, 2.0);
    QCOMPARE(sum.y, 0.0);

    GVPFloat v(0.5, 0.5);
    // Unlike the + above, the in-place operators keep the fraction.
    v += tagPOINT{2, -3};
    QVERIFY(near(v, GVPFloat(2.5, -2.5)));
    v -= tagPOINT{2, -3};
    QVERIFY(near(v, GVPFloat(0.5, 0.5)));

    // Goes through float: 16777217 is not representable in single precision.
    GVPFloat f;
    f = tagPOINT{16777217, -3};
    QCOMPARE(f.x, 16777216.0);
    QCOMPARE(f.y, -3.0);
    // The comparison does not narrow the point to float, otherwise 16777217 would become 16777216
    // and the next check would fail.
    QVERIFY(f == (tagPOINT{16777216, -3}));
    QVERIFY(f != (tagPOINT{16777217, -3}));

    f = tagGVFLOAT{1.25, 2.5};
    QVERIFY(near(f, GVPFloat(1.25, 2.5)));
    f += tagGVFLOAT{1, 1};
    f -= GVPFloat(0.25, 0.5);
    QVERIFY(near(f, GVPFloat(2, 3)));
    // move changes f in place, which is why the division below starts from (3, 4).
    QVERIFY(near(f.move(GVPFloat(1, 1)), GVPFloat(3, 4)));
    f /= 2;
    QVERIFY(near(f, GVPFloat(1.5, 2)));
}

void tst_GVPFloat::closest()
{
    // Distances from the origin are 5, 5 and the square root of 2, so index 2 is the nearest.
    const QList<GVPFloat> list{GVPFloat(5, 0), GVPFloat(3, 4), GVPFloat(1, 1)};
    const GVPFloat o(0, 0);
    QCOMPARE(o.getClosestIndex(list), 2);
    QVERIFY(near(o.getClosest(list), GVPFloat(1, 1)));
    QCOMPARE(o.getClosestIndex({}), -1);
    // (-1, -1) is also a possible point; the index -1 is the clear sign of an empty list.
    QVERIFY(near(o.getClosest({}), GVPFloat(-1, -1)));
    // Equal distances: the first wins.
    QCOMPARE(o.getClosestIndex({GVPFloat(0, 5), GVPFloat(5, 0)}), 0);
    // A point at 1e300 or beyond never wins.
    QCOMPARE(o.getClosestIndex({GVPFloat(1e301, 0)}), -1);

    // The second argument limits how many leading entries are searched: 2 misses (1, 1), 10 is
    // more than the list holds, and with none to search the starting value 1e300 comes back.
    QCOMPARE(o.getClosestDistance(list, 2), 5.0);
    QCOMPARE(o.getClosestDistance(list, 10), std::sqrt(2.0));
    QCOMPARE(o.getClosestDistance(list, 0), 1e300);
    QCOMPARE(o.getClosestDistance(list, -4), 1e300);
}

void tst_GVPFloat::clamp_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("expected");
    QTest::newRow("inside") << 5 << 0 << 10 << 5;
    QTest::newRow("below") << -1 << 0 << 10 << 0;
    QTest::newRow("above") << 11 << 0 << 10 << 10;
    // 5 is below the low bound 10, so 10 is returned before the high bound is looked at; testing
    // high first would give 0.
    QTest::newRow("inverted range tests low first") << 5 << 10 << 0 << 10;
}

void tst_GVPFloat::clamp()
{
    QFETCH(int, v);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, expected);
    QCOMPARE(gvp_clamp(v, low, high), expected);
    QCOMPARE(gvp_clamp(double(v) + 0.0, double(low), double(high)), double(expected));
}

void tst_GVPFloat::minMaxAverageFloorCeil()
{
    const GVPFloat a(1, 5), b(3, -2);
    // Each axis is chosen on its own, so the result can be a point that is neither input.
    QVERIFY(near(GVPFloat::getMinimum(a, b), GVPFloat(1, -2)));
    QVERIFY(near(GVPFloat::getMaximum(a, b), GVPFloat(3, 5)));
    QVERIFY(near(GVPFloat::getAverage(a, b), GVPFloat(2, 1.5)));
    QVERIFY(near(GVPFloat(1.5, -1.5).getFloor(), GVPFloat(1, -2)));
    QVERIFY(near(GVPFloat(1.5, -1.5).getCeil(), GVPFloat(2, -1)));
}

void tst_GVPFloat::pairStreamForm_data()
{
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("second");
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<qint64>("firstBack");
    QTest::addColumn<qint64>("secondBack");
    QTest::newRow("small") << qint64(1) << qint64(-2) << QByteArray("00000001fffffffe") << qint64(1) << qint64(-2);
    // Four big-endian bytes are kept for each number. 0x1FFFFFFFF loses its top bit and reads back
    // as -1; 0x80000000 reads back as the lowest 32-bit value.
    QTest::newRow("low 32 bits, sign-extended back")
        << qint64(0x1FFFFFFFFll) << qint64(0x80000000ll) << QByteArray("ffffffff80000000")
        << qint64(-1) << qint64(-2147483648ll);
}

void tst_GVPFloat::pairStreamForm()
{
    QFETCH(qint64, first);
    QFETCH(qint64, second);
    QFETCH(QByteArray, hex);
    QFETCH(qint64, firstBack);
    QFETCH(qint64, secondBack);
    YPLPair p;
    p.first = first;
    p.second = second;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << p;
    QCOMPARE(bytes.toHex(), hex);
    QDataStream in(bytes);
    YPLPair back;
    in >> back;
    QCOMPARE(back.first, firstBack);
    QCOMPARE(back.second, secondBack);
}

// The moc output is included after the class because the Q_OBJECT class is defined in this source
// file and the generated code needs its full definition.
QTEST_MAIN(tst_GVPFloat)
#include "tst_gvpfloat.moc"
