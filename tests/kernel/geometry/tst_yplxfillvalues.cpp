/*
 * Checks the small value types that describe gradients, dashes and hatches, and the normalizing of
 * a 2D vector. Each value type is compared with a fixed base value, once unchanged and then with
 * one field altered per row, so a field left out of operator== makes its own row fail. Field
 * values after construction are checked as well, since the constructors take several numbers in a
 * row that are easy to swap.
 */
#include "kernel/geometry/yplvector2d.h"
#include "kernel/geometry/yplxdash.h"

#include <QtTest/QtTest>

// QVariant has to default-construct and copy these types to carry them through the data tables.
Q_DECLARE_METATYPE(YPLXGradient)
Q_DECLARE_METATYPE(YPLXDash)
Q_DECLARE_METATYPE(YPLXHatch)

class tst_YPLXFillValues : public QObject
{
    Q_OBJECT

private slots:
    void gradientTakesOffsetsBeforeBorder();
    void gradientEquality_data();
    void gradientEquality();
    void dashEquality_data();
    void dashEquality();
    void hatchEquality_data();
    void hatchEquality();
    void normalize_data();
    void normalize();
};

namespace {

// The numeric arguments all differ, so two swapped fields cannot go unnoticed. After the angle 450
// come both offsets, 10 and 20, and only then the border, 30.
YPLXGradient baseGradient()
{
    return YPLXGradient(0x102030, 0xA0B0C0, YPLXGradientStyle(2), 450, 10, 20, 30, 90, 80, 16);
}

} // namespace

void tst_YPLXFillValues::gradientTakesOffsetsBeforeBorder()
{
    const YPLXGradient g = baseGradient();
    // The casts give both sides of QCOMPARE the same type, which its template requires.
    QCOMPARE(int(g.eStyle), 2);
    QCOMPARE(g.aStartColor, GVPColor(0x102030));
    QCOMPARE(g.aEndColor, GVPColor(0xA0B0C0));
    QCOMPARE(g.nAngle, 450L);
    QCOMPARE(int(g.nBorder), 30);
    QCOMPARE(int(g.nOfsX), 10);
    QCOMPARE(int(g.nOfsY), 20);
    QCOMPARE(int(g.nIntensStart), 90);
    QCOMPARE(int(g.nIntensEnd), 80);
    QCOMPARE(int(g.nStepCount), 16);

    // Starts from a default-constructed object, so the fields must really arrive through the
    // assignment.
    YPLXGradient copy;
    copy = g;
    QVERIFY(copy == g);
}

void tst_YPLXFillValues::gradientEquality_data()
{
    QTest::addColumn<YPLXGradient>("other");
    QTest::addColumn<bool>("equal");
    const YPLXGradient b = baseGradient();
    QTest::newRow("same fields") << baseGradient() << true;
    // Works on a fresh copy of the base for each call, so changes do not pile up from row to row.
    auto changed = [&](auto change) {
        YPLXGradient g = b;
        change(g);
        return g;
    };
    QTest::newRow("style") << changed([](YPLXGradient& g) { g.eStyle = YPLXGradientStyle(3); }) << false;
    QTest::newRow("start colour") << changed([](YPLXGradient& g) { g.aStartColor = 0x102031; }) << false;
    QTest::newRow("end colour") << changed([](YPLXGradient& g) { g.aEndColor = 0; }) << false;
    QTest::newRow("angle") << changed([](YPLXGradient& g) { g.nAngle = 451; }) << false;
    QTest::newRow("border") << changed([](YPLXGradient& g) { g.nBorder = 31; }) << false;
    QTest::newRow("x offset") << changed([](YPLXGradient& g) { g.nOfsX = 11; }) << false;
    QTest::newRow("y offset") << changed([](YPLXGradient& g) { g.nOfsY = 21; }) << false;
    QTest::newRow("start intensity") << changed([](YPLXGradient& g) { g.nIntensStart = 91; }) << false;
    QTest::newRow("end intensity") << changed([](YPLXGradient& g) { g.nIntensEnd = 81; }) << false;
    // The step count takes part in equality like the other fields: 0 against 16 is enough to
    // differ.
    QTest::newRow("step count only") << changed([](YPLXGradient& g) { g.nStepCount = 0; }) << false;
}

void tst_YPLXFillValues::gradientEquality()
{
    QFETCH(YPLXGradient, other);
    QFETCH(bool, equal);
    QCOMPARE(baseGradient() == other, equal);
    // Checked separately so that the two operators cannot drift apart.
    QCOMPARE(baseGradient() != other, !equal);
}

// The first row repeats the base value used in dashEquality(). If one changes, the other has to
// follow, or rows differ in more than the field they name.
void tst_YPLXFillValues::dashEquality_data()
{
    QTest::addColumn<YPLXDash>("other");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same fields") << YPLXDash(YPLXDashStyle(2), 1, 20, 3, 40, 10) << true;
    QTest::newRow("style") << YPLXDash(YPLXDashStyle(0), 1, 20, 3, 40, 10) << false;
    QTest::newRow("dots") << YPLXDash(YPLXDashStyle(2), 2, 20, 3, 40, 10) << false;
    QTest::newRow("dot length") << YPLXDash(YPLXDashStyle(2), 1, 21, 3, 40, 10) << false;
    QTest::newRow("dashes") << YPLXDash(YPLXDashStyle(2), 1, 20, 4, 40, 10) << false;
    QTest::newRow("dash length") << YPLXDash(YPLXDashStyle(2), 1, 20, 3, 41, 10) << false;
    QTest::newRow("distance") << YPLXDash(YPLXDashStyle(2), 1, 20, 3, 40, 11) << false;
}

void tst_YPLXFillValues::dashEquality()
{
    QFETCH(YPLXDash, other);
    QFETCH(bool, equal);
    const YPLXDash dash(YPLXDashStyle(2), 1, 20, 3, 40, 10);
    // Reading the fields back ties each constructor argument to its member: 1 dot of length 20, 3
    // dashes of length 40, distance 10.
    QCOMPARE(int(dash.nDots), 1);
    QCOMPARE(dash.nDotLen, 20UL);
    QCOMPARE(int(dash.nDashes), 3);
    QCOMPARE(dash.nDashLen, 40UL);
    QCOMPARE(dash.nDistance, 10UL);
    QCOMPARE(dash == other, equal);
    YPLXDash copy;
    // Assigning the altered value, not the base, covers the copying of a different field in each
    // row.
    copy = other;
    QVERIFY(copy == other);
}

void tst_YPLXFillValues::hatchEquality_data()
{
    QTest::addColumn<YPLXHatch>("other");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same fields") << YPLXHatch(0x00FF00, YPLXHatchStyle(1), 25, 450) << true;
    QTest::newRow("colour") << YPLXHatch(0x00FF01, YPLXHatchStyle(1), 25, 450) << false;
    QTest::newRow("style") << YPLXHatch(0x00FF00, YPLXHatchStyle(2), 25, 450) << false;
    QTest::newRow("distance") << YPLXHatch(0x00FF00, YPLXHatchStyle(1), 26, 450) << false;
    // Angles are compared as plain numbers, so 3600 and 450 are simply different.
    QTest::newRow("angle") << YPLXHatch(0x00FF00, YPLXHatchStyle(1), 25, 3600) << false;
}

// The base hatch must stay in step with the first row of hatchEquality_data().
void tst_YPLXFillValues::hatchEquality()
{
    QFETCH(YPLXHatch, other);
    QFETCH(bool, equal);
    const YPLXHatch hatch(0x00FF00, YPLXHatchStyle(1), 25, 450);
    QCOMPARE(hatch.aColor, GVPColor(0x00FF00));
    QCOMPARE(int(hatch.eStyle), 1);
    QCOMPARE(hatch.nDistance, 25L);
    QCOMPARE(hatch.nAngle, 450L);
    QCOMPARE(hatch == other, equal);
    YPLXHatch copy;
    copy = other;
    QVERIFY(copy == other);
}

void tst_YPLXFillValues::normalize_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("nx");
    QTest::addColumn<double>("ny");
    QTest::newRow("3-4-5") << 3.0 << 4.0 << 0.6 << 0.8;
    // The length is 0 here, and dividing by it would give NaN; the zero vector must come back
    // unchanged.
    QTest::newRow("zero stays") << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("unit stays") << 1.0 << 0.0 << 1.0 << 0.0;
    // Dividing by the length 2.5 keeps the sign and gives -1.
    QTest::newRow("negative") << 0.0 << -2.5 << 0.0 << -1.0;
}

void tst_YPLXFillValues::normalize()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, nx);
    QFETCH(double, ny);
    YPLVector2D v(x, y);
    v.Normalize();
    // QCOMPARE allows doubles a tiny relative difference, so 3 / 5 need not match 0.6 to the last
    // bit. An expected 0 leaves no such margin.
    QCOMPARE(v.x, nx);
    QCOMPARE(v.y, ny);
}

QTEST_GUILESS_MAIN(tst_YPLXFillValues)
#include "tst_yplxfillvalues.moc"
