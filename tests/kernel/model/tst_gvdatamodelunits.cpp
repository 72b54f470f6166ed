/*
 * Checks how CGVDataModel turns a scale unit, a UI unit and a UI scale into a decimal count, a
 * remaining factor and a unit text. The setters recompute these values, and the getters and text
 * functions read them. Powers of ten go into the decimal count and the rest stays in the factor,
 * so a displayed value is the stored value times the factor, divided by ten to the power of the
 * decimals. Enum values travel through the data tables as plain ints and are cast back before use.
 */
#include "kernel/model/gvdatamodel.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtTest/QtTest>

class tst_GVDataModelUnits : public QObject
{
    Q_OBJECT

private slots:
    void uiUnit_data();
    void uiUnit();
    void unitTexts_data();
    void unitTexts();
    void metricText_data();
    void metricText();
    void shapeTexts();
    void settersRecompute();
};

// Scale unit, UI unit, UI scale; decimals, factor and text expected.
void tst_GVDataModelUnits::uiUnit_data()
{
    QTest::addColumn<int>("scaleUnit");
    QTest::addColumn<int>("uiUnit");
    QTest::addColumn<int>("scaleNum");
    QTest::addColumn<int>("scaleDen");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("factorNum");
    QTest::addColumn<int>("factorDen");
    QTest::addColumn<QString>("text");

    QTest::newRow("defaults: 1/100 mm shown in mm") << 0 << 1 << 1 << 1 << 2 << 1 << 1 << "mm";
    // An inch is 2540 hundredths of a millimetre, or 254 * 10: the ten becomes one decimal and
    // 1/254 stays as the factor. A stored 2540 gives 10, shown as 1.0.
    QTest::newRow("1/100 mm shown in inch") << 0 << 8 << 1 << 1 << 1 << 1 << 254 << "\"";
    // A point is 20 twips, or 2 * 10, hence one decimal and a factor of 1/2.
    QTest::newRow("twip shown in points") << 9 << 6 << 1 << 1 << 1 << 1 << 2 << "pt";
    QTest::newRow("UI scale 0/5 becomes 1/1") << 0 << 1 << 0 << 5 << 2 << 1 << 1 << "mm";
    QTest::newRow("1/100 mm shown in cm") << 0 << 2 << 1 << 1 << 3 << 1 << 1 << "cm";
    QTest::newRow("1/100 mm shown in 1/100 mm") << 0 << 13 << 1 << 1 << 0 << 1 << 1 << "/100mm";
    // Decimals can be negative: here the value has to be multiplied by ten, so the count is -1 and
    // the factor stays 1/1.
    QTest::newRow("mm at scale 1/10") << 2 << 1 << 1 << 10 << -1 << 1 << 1 << "mm";
    QTest::newRow("mm at scale 4/1") << 2 << 1 << 4 << 1 << 0 << 1 << 4 << "mm";
    // An inch is 25.4 mm, held as 254 with one decimal so that the factor stays a whole number.
    QTest::newRow("inch shown in mm") << 7 << 1 << 1 << 1 << 1 << 254 << 1 << "mm";
    // A foot is 30480 hundredths of a millimetre, or 304.8 * 100; the divisor keeps 304 and the
    // two decimals carry the 100, so this factor is slightly inexact.
    QTest::newRow("1/100 mm shown in feet: divisor cut to 3 digits") << 0 << 9 << 1 << 1 << 2 << 1 << 304 << "ft";
    QTest::newRow("points shown as percent") << 8 << 12 << 1 << 1 << 2 << 1 << 72 << "%";
    QTest::newRow("custom unit has no text") << 0 << 11 << 1 << 1 << 5 << 1 << 1 << "";
}

void tst_GVDataModelUnits::uiUnit()
{
    QFETCH(int, scaleUnit);
    QFETCH(int, uiUnit);
    QFETCH(int, scaleNum);
    QFETCH(int, scaleDen);
    QFETCH(int, decimals);
    QFETCH(int, factorNum);
    QFETCH(int, factorDen);
    QFETCH(QString, text);

    CGVDataModel model;
    model.SetScaleUnit(GVPMapUnit(scaleUnit));
    model.SetUIUnit(FieldUnit(uiUnit));
    model.SetUIScale(YPLFraction(scaleNum, scaleDen));
    // A zero numerator would make the scale useless as a factor, so the model stores 1/1, and the
    // getter shows that too.
    if (scaleNum == 0)
        QVERIFY(model.GetUIScale() == YPLFraction(1, 1));
    QCOMPARE(model.GetUIUnitDecimalMark(), decimals);
    QCOMPARE(model.GetUIUnitFact().GetNumerator(), long(factorNum));
    QCOMPARE(model.GetUIUnitFact().GetDenominator(), long(factorDen));
    // True when the factor is 1/1, that is, when placing the decimal point is all the conversion
    // needs.
    QCOMPARE(model.IsUIOnlyKomma(), factorNum == factorDen ? 1 : 0);
    QCOMPARE(model.GetUIUnitStr(), text);
}

void tst_GVDataModelUnits::unitTexts_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("text");
    // Indexed by the FieldUnit value, so the order matters and the table must have an entry for
    // each of 0 to 13.
    const char* texts[] = { "", "mm", "cm", "m", "km", "twip", "pt", "pica", "\"", "ft", "mile(s)", "", "%", "/100mm" };
    for (int u = 0; u <= 13; ++u)
        QTest::addRow("unit %d", u) << u << QString::fromLatin1(texts[u]);
    QTest::newRow("unknown") << 99 << "";
}

void tst_GVDataModelUnits::unitTexts()
{
    QFETCH(int, unit);
    QFETCH(QString, text);
    // Preset so that the rows expecting an empty text prove that the call overwrites the old
    // content.
    QString out = QStringLiteral("old");
    CGVDataModel::TakeUnitStr(FieldUnit(unit), out);
    QCOMPARE(out, text);
}

// UI unit giving the decimals; digits; the text after the call.
void tst_GVDataModelUnits::metricText_data()
{
    QTest::addColumn<int>("scaleUnit");
    QTest::addColumn<int>("uiUnit");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("text");

    QTest::newRow("decimals 2: unchanged") << 0 << 1 << 3 << "v";
    // A millimetre is 100 hundredths, so the decimals are -2 and the missing places are filled
    // with two zeros.
    QTest::newRow("decimals -2: two zeros") << 2 << 13 << 3 << "v00";
    QTest::newRow("digits -1 means 3") << 2 << 13 << -1 << "v00";
    // The smaller of decimals and digits decides: the lesser of 2 and -4 is -4, which gives four
    // zeros. In the first row the lesser of 2 and 3 is positive, so nothing is added.
    QTest::newRow("digits lower the decimals") << 0 << 1 << -4 << "v0000";
}

void tst_GVDataModelUnits::metricText()
{
    QFETCH(int, scaleUnit);
    QFETCH(int, uiUnit);
    QFETCH(int, digits);
    QFETCH(QString, text);

    CGVDataModel model;
    model.SetScaleUnit(GVPMapUnit(scaleUnit));
    model.SetUIUnit(FieldUnit(uiUnit));
    QString out = QStringLiteral("v");
    // The zeros are appended to the text already in out, which is why the expected values begin
    // with "v".
    model.TakeMetricStr(12345, out, 0, digits);
    QCOMPARE(out, text);
    QString wink = QStringLiteral("w");
    model.TakeWinkStr(4500, wink);
    model.TakePercentStr(YPLFraction(1, 2), wink);
    QCOMPARE(wink, QString("w"));
}

void tst_GVDataModelUnits::shapeTexts()
{
    // Without a model there are no units to read, and both calls return an empty string.
    CGVDrawShape loose;
    QCOMPARE(loose.GetWinkStr(9000), QString());
    QCOMPARE(loose.GetMetrStr(100, MapUnit(0)), QString());
    CGVDataModel model;
    model.SetScaleUnit(GVPMapUnit(2));
    model.SetUIUnit(FUNIT_100TH_MM);
    CGVDrawShape shape;
    shape.SetModel(&model);
    QCOMPARE(shape.GetWinkStr(9000), QString());
    // Same units as the "two zeros" row above, but the shape starts from an empty text, so only
    // the zeros remain.
    QCOMPARE(shape.GetMetrStr(100, MapUnit(0)), QString("00"));
    shape.SetModel(nullptr);
}

void tst_GVDataModelUnits::settersRecompute()
{
    CGVDataModel model;
    // The drawing's scale does not enter the display units.
    model.SetScaleFraction(YPLFraction(1, 10));
    QCOMPARE(model.GetUIUnitDecimalMark(), 2);
    model.SetScaleUnit(GVPMapUnit(9), YPLFraction(1, 1));
    QCOMPARE(model.GetUIUnitDecimalMark(), 2);
    // A twip is 25.4/1440 mm, which reduces to 127/7200; two decimals take the 100 and leave
    // 127/72.
    QCOMPARE(model.GetUIUnitFact().GetNumerator(), 127l);
    QCOMPARE(model.GetUIUnitFact().GetDenominator(), 72l);
    model.SetScaleUnit(GVPMapUnit(9), YPLFraction(1, 1));
    model.SetUIUnit(FUNIT_POINT, YPLFraction(1, 1));
    QCOMPARE(model.GetUIUnitStr(), QString("pt"));
    // The two-argument setter recomputes as well: twips shown in points give one decimal, as in
    // the table above.
    QCOMPARE(model.GetUIUnitDecimalMark(), 1);
}

QTEST_MAIN(tst_GVDataModelUnits)
#include "tst_gvdatamodelunits.moc"
