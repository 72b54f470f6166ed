/*
 * Checks three sets of functions on measuring units: the factor between two units, the number of
 * units in an inch or millimetre, and the split of a unit into a power of ten, a multiplier and a
 * divisor. Rows of the first two tests carry a callable instead of two unit numbers, so one test
 * body serves the overloads for map units, field units and a mix of them. Results are compared as
 * text, which pins the reduced form of a fraction as well as its value.
 */
#include "kernel/geometry/gvmapfactor.h"
#include "kernel/painter/mapmode.h"

#include <QtTest/QtTest>

#include <functional>

namespace {

using Factor = std::function<YPLFractionPair()>;

// Prints the parts as stored, so an unreduced 2/2 would not pass for 1/1.
QString Text(const YPLFraction& f)
{
    return QStringLiteral("%1/%2").arg(f.GetNumerator()).arg(f.GetDenominator());
}

} // namespace

// Lets QVariant, and so the test table, hold a Factor. The macro has to stand outside any
// namespace and ahead of the first use of the type as a column.
Q_DECLARE_METATYPE(Factor)

class tst_GVMapFactor : public QObject
{
    Q_OBJECT

private slots:
    void mapFactor_data();
    void mapFactor();
    void inchOrMM_data();
    void inchOrMM();
    void meterOrInch_data();
    void meterOrInch();
};

// A value in the source unit times the factor is the value in the destination unit.
void tst_GVMapFactor::mapFactor_data()
{
    QTest::addColumn<Factor>("factor");
    QTest::addColumn<QString>("expected");
    // The units are captured by value because the call is made later, in the test body, when this
    // function has returned. The cast lets rows use numbers outside the enumeration, such as 20.
    const auto map = [](qint32 s, qint32 d) { return Factor([=] { return GetMapFactor(MapUnit(s), MapUnit(d)); }); };
    const auto field = [](qint32 s, qint32 d) {
        return Factor([=] { return GetMapFactor(FieldUnit(s), FieldUnit(d)); });
    };
    QTest::newRow("mm to 1/100 mm") << map(2, 0) << "100/1";
    QTest::newRow("1/100 mm to mm") << map(0, 2) << "1/100";
    // An inch is 25.4 mm, in lowest terms 127/5.
    QTest::newRow("inch to mm") << map(7, 2) << "127/5";
    QTest::newRow("mm to inch") << map(2, 7) << "5/127";
    // 2540 hundredths of a millimetre over 1440 twips to the inch reduces to 127/72.
    QTest::newRow("twip to 1/100 mm") << map(9, 0) << "127/72";
    QTest::newRow("point to twip") << map(8, 9) << "20/1";
    QTest::newRow("same unit") << map(2, 2) << "1/1";
    // A pixel has no fixed length, so the factor falls back to 1.
    QTest::newRow("pixel to 1/100 mm") << map(10, 0) << "1/1";
    // The system and application units count as 1/100 mm: 1000 of them to a centimetre, 2540 to an
    // inch.
    QTest::newRow("system unit to cm") << map(11, 3) << "1/1000";
    QTest::newRow("app unit to inch") << map(12, 7) << "1/2540";
    QTest::newRow("unknown map unit") << map(20, 2) << "1/1";
    QTest::newRow("inch to 1/100 mm, fields") << field(8, 13) << "2540/1";
    QTest::newRow("foot to inch") << field(9, 8) << "12/1";
    QTest::newRow("mile to foot") << field(10, 9) << "5280/1";
    QTest::newRow("km to m") << field(4, 3) << "1000/1";
    QTest::newRow("pica to point") << field(7, 6) << "12/1";
    QTest::newRow("percent to mm") << field(12, 1) << "1/1";
    QTest::newRow("same field") << field(5, 5) << "1/1";
    // The mixed overloads must bring two separate numberings together: 0.254 mm is 127/500.
    QTest::newRow("1/100 inch to mm") << Factor([] { return GetMapFactor(MapUnit(5), FUNIT_MM); }) << "127/500";
    QTest::newRow("point field to twip map")
        << Factor([] { return GetMapFactor(FUNIT_POINT, MapUnit(9)); }) << "20/1";
    QTest::newRow("cm field to 1/10 mm map")
        << Factor([] { return GetMapFactor(FUNIT_CM, MapUnit(1)); }) << "100/1";
    QTest::newRow("mm map to mm field") << Factor([] { return GetMapFactor(MapUnit(2), FUNIT_MM); }) << "1/1";
}

void tst_GVMapFactor::mapFactor()
{
    // The function under test runs here, so a failure is reported for its row. Both axes must get
    // the same factor.
    QFETCH(Factor, factor);
    QFETCH(QString, expected);
    const YPLFractionPair f = factor();
    QCOMPARE(Text(f.x), expected);
    QCOMPARE(Text(f.y), expected);
}

// Pixels and system units are measured through an off-screen painter, whose
// mapping leaves points as they are: 100 per millimetre.
void tst_GVMapFactor::inchOrMM_data()
{
    QTest::addColumn<Factor>("factor");
    QTest::addColumn<QString>("expected");
    const auto map = [](qint32 u) { return Factor([=] { return GetInchOrMM(MapUnit(u)); }); };
    const auto field = [](qint32 u) { return Factor([=] { return GetInchOrMM(FieldUnit(u)); }); };
    // Metric units are counted per millimetre and the others per inch: a millimetre is 1/10 cm, an
    // inch has 1000 thousandths.
    QTest::newRow("map cm") << map(3) << "1/10";
    QTest::newRow("map 1/1000 inch") << map(4) << "1000/1";
    QTest::newRow("map pixel") << map(10) << "100/1";
    QTest::newRow("map system font") << map(11) << "100/1";
    QTest::newRow("map app font") << map(12) << "100/1";
    QTest::newRow("map relative") << map(13) << "1/1";
    QTest::newRow("field km") << field(4) << "1/1000000";
    QTest::newRow("field twip") << field(5) << "1440/1";
    // 5280 feet of 12 inches make 63360 inches, so an inch is 1/63360 mile.
    QTest::newRow("field mile") << field(10) << "1/63360";
    QTest::newRow("field 1/100 mm") << field(13) << "100/1";
    // Numbers past the end and below zero both give 1/1 and must not reach into a table.
    QTest::newRow("field out of range") << field(14) << "1/1";
    QTest::newRow("field negative") << field(-1) << "1/1";
}

void tst_GVMapFactor::inchOrMM()
{
    QFETCH(Factor, factor);
    QFETCH(QString, expected);
    const YPLFractionPair f = factor();
    QCOMPARE(Text(f.x), expected);
    QCOMPARE(Text(f.y), expected);
}

void tst_GVMapFactor::meterOrInch_data()
{
    // The text holds power, multiplier, divisor and kind. Units per metre or per inch are 10^power
    // * divisor / multiplier: a twip gives 10 * 144 = 1440 to the inch, a foot 1/12.
    QTest::addColumn<bool>("isField");
    QTest::addColumn<qint32>("unit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("map 1/100 mm") << false << 0 << "5 1 1 metric";
    QTest::newRow("map 1/1000 inch") << false << 4 << "3 1 1 inch";
    QTest::newRow("map point") << false << 8 << "0 1 72 inch";
    QTest::newRow("map twip") << false << 9 << "1 1 144 inch";
    QTest::newRow("map pixel") << false << 10 << "0 1 1 none";
    QTest::newRow("map above") << false << 99 << "0 1 1 none";
    QTest::newRow("field km") << true << 4 << "-3 1 1 metric";
    QTest::newRow("field pica") << true << 7 << "0 1 6 inch";
    QTest::newRow("field foot") << true << 9 << "0 12 1 inch";
    // Power -1 with 6336 stands for the same 63360 inches, since 10^-1 / 6336 = 1/63360.
    QTest::newRow("field mile is 63360 inches") << true << 10 << "-1 6336 1 inch";
    // The power can be set while neither flag is, so callers have to look at the flags first.
    QTest::newRow("field 12") << true << 12 << "2 1 1 none";
    QTest::newRow("field 1/100 mm") << true << 13 << "5 1 1 metric";
    QTest::newRow("field above") << true << 14 << "0 1 1 none";
}

void tst_GVMapFactor::meterOrInch()
{
    QFETCH(bool, isField);
    QFETCH(qint32, unit);
    QFETCH(QString, expected);
    // No row expects 99, so an output the function fails to set shows up in the text.
    qint16 k = 99;
    qint64 mul = 99, div = 99;
    int metric = 99, inch = 99;
    if (isField)
        GetMeterOrInch(FieldUnit(unit), k, mul, div, metric, inch);
    else
        GetMeterOrInch(MapUnit(unit), k, mul, div, metric, inch);
    // A unit is metric or inch-based or neither, never both; the text below would hide a double
    // flag because it asks for metric first.
    QVERIFY(!(metric && inch));
    const QString aKind = metric ? QStringLiteral("metric") : inch ? QStringLiteral("inch") : QStringLiteral("none");
    QCOMPARE(QStringLiteral("%1 %2 %3 %4").arg(k).arg(mul).arg(div).arg(aKind), expected);
}

QTEST_MAIN(tst_GVMapFactor)
#include "tst_gvmapfactor.moc"
