/*
 * Checks texts, colours and values of a chart table at and past its edges. Each test builds its
 * own table, so the tests share no state, and textsPastTheEnd draws its index and expected texts
 * from the rows of its _data slot.
 */
#include "shapes/chart/gvpchartdata.h"

#include <QtTest/QtTest>

class TestGVPChartData : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void textsPastTheEnd_data();
    void textsPastTheEnd();
    void valuesColumnByColumn();
};

void TestGVPChartData::defaults()
{
    // Columns first.
    CGVPChartData d(3, 2);
    QCOMPARE(int(d.m_nCols), 3);
    QCOMPARE(int(d.m_nRows), 2);
    QCOMPARE(d.m_colTexts.size(), 3);
    QCOMPARE(d.m_rowTexts.size(), 2);
    QCOMPARE(d.m_strTitle, QStringLiteral("Chart"));
    QCOMPARE(d.m_strXAxisTitle, QStringLiteral("X Axis"));
    QCOMPARE(d.m_strYAxisTitle, QStringLiteral("Y Axis"));
    QCOMPARE(d.m_dYMin, 0.0);
    QCOMPARE(d.m_dYMax, 100.0);
    QCOMPARE(d.m_values.size(), 6);
}

void TestGVPChartData::textsPastTheEnd_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("col");
    QTest::newRow("first") << 0 << "row0" << "Column0";
    QTest::newRow("last") << 1 << "row1" << "Column1";
    QTest::newRow("past the end") << 7 << "row1" << "Column1";
}

void TestGVPChartData::textsPastTheEnd()
{
    QFETCH(int, index);
    QFETCH(QString, row);
    QFETCH(QString, col);
    CGVPChartData d(2, 2);
    // Two colours for two columns, so index 7 falls back to the last one, 2.
    d.m_colColors = {GVPColor(1), GVPColor(2)};
    QCOMPARE(d.GetRowText(short(index)), row);
    QCOMPARE(d.GetColText(short(index)), col);
    QCOMPARE(quint32(d.GetColColor(index)), index == 0 ? 1u : 2u);
}

void TestGVPChartData::valuesColumnByColumn()
{
    CGVPChartData d(2, 3);
    d.m_values = {1, 2, 3, 4, 5, 6};
    // Value takes the row first and the stored numbers run down each column: row 2 of column 0 is
    // entry 2, and row 0 of column 1 is entry 3, which holds 4.
    QCOMPARE(d.Value(2, 0), 3.0);
    QCOMPARE(d.Value(0, 1), 4.0);
    QCOMPARE(d.Value(3, 1), 0.0);
    // A row past the end does not read into the next column.
    QCOMPARE(d.Value(3, 0), 0.0);
}

// The class sits in a source file, so the moc file must be included below.
QTEST_MAIN(TestGVPChartData)
#include "tst_gvpchartdata.moc"
