/*
 * Runs a column-major chart table, and the log that tracks its rows and columns, through QtTest.
 * The helpers build tables with predictable values and turn columns and translations into strings,
 * so that one comparison covers a whole order. A translation maps display places to stored ones;
 * m_nTranslation names the direction in use, 1 for columns and 2 for rows, and only one direction
 * may be moved at a time. Stream output is checked by a separate Python decoder, and a seeded
 * random run checks the same rules after each operation.
 */
#include "shapes/chart/gvpchartdata.h"
#include "shapes/chart/gvpdatalogbook.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <cstring>

namespace {

// The marker is an ordinary finite number, not a NaN, so it equals itself and can stand as an
// expected value in QCOMPARE.
const double M = CGVPChartData::kMissing;

// A table of the given size with values 10 * (c * rows + r + 1).
CGVPChartData filled(qint16 cols, qint16 rows)
{
    CGVPChartData d(cols, rows);
    // A straight run through storage goes down one column before the next: filled(3, 2) holds 10
    // 20, then 30 40, then 50 60. No value is 0 or the marker, so a cleared or missing cell stands
    // out.
    for (int i = 0; i < d.m_values.size(); ++i)
        d.m_values[i] = 10 * (i + 1);
    return d;
}

// Reads through Value and so shows the stored order of rows, whatever translation is in use.
QString column(const CGVPChartData& d, int c)
{
    QStringList out;
    for (int r = 0; r < d.m_nRows; ++r)
        out << QString::number(d.Value(r, c));
    return out.join(QLatin1Char(' '));
}

QString ints(const QVector<qint32>& v)
{
    QStringList out;
    for (qint32 e : v)
        out << QString::number(e);
    return out.join(QLatin1Char(' '));
}

bool isPermutation(const QVector<qint32>& v, int count)
{
    if (v.size() != count)
        return false;
    // Sorting a copy leaves the caller's order alone. Afterwards each place must hold its own
    // index, which rules out duplicates, gaps and values outside 0 to count - 1 in one pass: 1 0 2
    // passes, 0 0 2 fails at place 1. An empty vector passes for a count of 0.
    QVector<qint32> s = v;
    std::sort(s.begin(), s.end());
    for (int i = 0; i < count; ++i)
        if (s.at(i) != i)
            return false;
    return true;
}

// True for an empty vector too, so a table without rows or columns counts as not moved.
bool isIdentity(const QVector<qint32>& v)
{
    for (int i = 0; i < v.size(); ++i)
        if (v.at(i) != i)
            return false;
    return true;
}

// Serialize works in both directions and the flag picks one: true writes, false reads. The same
// function must therefore keep both layouts in step.
QByteArray streamed(CGVPChartData& d)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    d.Serialize(s, true);
    return bytes;
}

} // namespace

class tst_GVPChartDataTable : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    // QtTest pairs a _data slot with its test by name and runs the test once for each row added
    // there. Renaming one of the two breaks the pair.
    void texts_data();
    void texts();
    void colours();
    void percentages_data();
    void percentages();
    void translations();
    void translatedReadsStayInside_data();
    void translatedReadsStayInside();
    void tableIndexAndFormats();
    void sorts();
    void structureChanges();
    void swapsClamp();
    void refCountSelectionAndCopies();
    void streamAgainstStructDecoder();
    void streamRefused_data();
    void streamRefused();
    void randomOperations();
    void logBook();
};

void tst_GVPChartDataTable::construction()
{
    CGVPChartData d(2, 3);
    QCOMPARE(d.m_colTexts, QStringList({ "Column0", "Column1" }));
    QCOMPARE(d.m_rowTexts, QStringList({ "row0", "row1", "row2" }));
    QCOMPARE(quint32(d.GetColColor(0)), 0xFF0000u);
    QCOMPARE(quint32(d.GetColColor(1)), 0xFFFF00u);
    QCOMPARE(d.m_values, QVector<double>(6, 0.0));
    QCOMPARE(d.m_strTitle, QStringLiteral("Chart"));
    QCOMPARE(d.m_strSubTitle, QStringLiteral("Sub Title"));
    QCOMPARE(d.m_strXAxisTitle, QStringLiteral("X Axis"));
    QCOMPARE(d.m_strYAxisTitle, QStringLiteral("Y Axis"));
    QVERIFY(d.m_strZAxisTitle.isEmpty());
    QCOMPARE(d.m_dYMin, 0.0);
    QCOMPARE(d.m_dYMax, 100.0);
    QCOMPARE(ints(d.m_rowTrans), QStringLiteral("0 1 2"));
    QCOMPARE(ints(d.m_rowNumFmt), QStringLiteral("-1 -1 -1"));
    QCOMPARE(d.m_nDataId, GVPChartDataDefault);
    QCOMPARE(d.m_nTranslation, 0);
    // Nine known colours, then random ones.
    CGVPChartData wide(12, 1);
    // Index 8 is the ninth and last of the fixed colours. The columns after it can only be tested
    // for range, as their colours differ from run to run.
    QCOMPARE(quint32(wide.GetColColor(8)), 0xFF0080u);
    QVERIFY(quint32(wide.GetColColor(11)) <= 0xFFFFFFu);

    // The default constructor gives a table with no rows or columns, so even its colour list is
    // empty.
    const CGVPChartData none;
    QCOMPARE(int(none.m_nRows), 0);
    QVERIFY(none.m_colTexts.isEmpty() && none.m_colColors.isEmpty());
    const CGVPChartData kind(GVPChartDataId(7));
    QCOMPARE(int(kind.m_nDataId), 7);
    QCOMPARE(kind.m_strTitle, QStringLiteral("Chart"));
    QCOMPARE(CGVPChartData::GetDefaultColumnText(5), QStringLiteral("IDS_GVP_MSG10"));
    QCOMPARE(CGVPChartData::GetDefaultRowText(-3), QStringLiteral("IDS_GVP_MSG11"));
    // The marker's bit pattern.
    quint64 bits;
    // Copying the bytes reads the pattern without a pointer cast, which would break the aliasing
    // rules. The pattern is the smallest positive normal double, so the marker is greater than 0.
    std::memcpy(&bits, &M, sizeof bits);
    QCOMPARE(bits, Q_UINT64_C(0x0010000000000000));
}

void tst_GVPChartDataTable::texts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("col");
    QTest::addColumn<QString>("row");
    QTest::newRow("inside") << 1 << "Column1" << "row1";
    // Too large an index is clamped to the last text, which is why the two columns differ here: 7
    // ends at column 2 of three and at row 1 of two. A negative index is not clamped to 0 but
    // gives an empty text.
    QTest::newRow("past the end: the last") << 7 << "Column2" << "row1";
    QTest::newRow("negative: empty") << -1 << "" << "";
    QTest::newRow("most negative") << -32768 << "" << "";
}

void tst_GVPChartDataTable::texts()
{
    QFETCH(int, index);
    QFETCH(QString, col);
    QFETCH(QString, row);
    const CGVPChartData d(3, 2);
    QCOMPARE(d.GetColText(short(index)), col);
    QCOMPARE(d.GetRowText(short(index)), row);
    // A new table has translations that map each place to itself, so the translated reads must
    // agree with the plain ones, also outside the table.
    QCOMPARE(d.GetTransColText(short(index)), col);
    QCOMPARE(d.GetTransRowText(short(index)), row);
    // With no columns there is no last text to fall back on, so index 7 gives an empty one as
    // well.
    QVERIFY(CGVPChartData().GetColText(short(index)).isEmpty());
}

void tst_GVPChartDataTable::colours()
{
    CGVPChartData d(3, 1);
    d.SetColColor(1, GVPColor(0x123456));
    QCOMPARE(quint32(d.GetColColor(1)), 0x123456u);
    const QVector<GVPColor> before = d.m_colColors;
    // Writing is stricter than reading: index 3 of three colours is ignored here, while
    // GetColColor clamps an index past the end to the last colour.
    d.SetColColor(3, GVPColor(1));
    d.SetColColor(-1, GVPColor(1));
    d.SetColColor(32767, GVPColor(1));
    QCOMPARE(d.m_colColors, before);
    QCOMPARE(quint32(d.GetColColor(9)), quint32(d.GetColColor(2)));
    QCOMPARE(quint32(d.GetColColor(-1)), quint32(CGVPChartData::InvalidColor()));
    // The value for no colour lies above the 24-bit range, so it can't be mistaken for a real one.
    QVERIFY(quint32(CGVPChartData::InvalidColor()) > 0xFFFFFFu);
    QCOMPARE(quint32(CGVPChartData().GetColColor(0)), quint32(CGVPChartData::InvalidColor()));
}

void tst_GVPChartDataTable::percentages_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("byColumn");
    QTest::addColumn<double>("percent");
    // Column 0 holds 1, -3 and a missing value; column 1 holds 0, 0, 4.
    QTest::newRow("first row of the column") << 0 << 0 << true << 25.0;
    QTest::newRow("negative value counts by magnitude") << 0 << 1 << true << 75.0;
    QTest::newRow("row sum") << 1 << 2 << false << 100.0;
    // The marker is not skipped as a numerator. It is divided by the row sum of 4 like any other
    // value, so the result is a tiny number and not the marker itself.
    QTest::newRow("row with missing and 4") << 0 << 2 << false << M / 4 * 100;
    QTest::newRow("zero in a row") << 1 << 0 << false << 0.0;
    // For a cell outside the table the answer is the marker, not 0, because 0 is a real
    // percentage, as the row before shows.
    QTest::newRow("column outside") << 2 << 0 << true << M;
    QTest::newRow("negative row") << 0 << -1 << true << M;
}

void tst_GVPChartDataTable::percentages()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, byColumn);
    QFETCH(double, percent);
    CGVPChartData d(2, 3);
    // Column 0 comes first, then column 1, so row 2 pairs the marker with 4.
    d.m_values = { 1, -3, M, 0, 0, 4 };
    QCOMPARE(d.GetDataInPercent(short(col), short(row), byColumn), percent);
    QCOMPARE(d.GetTransDataInPercent(short(col), short(row), byColumn), percent);
    // A sum of 0 has no percentages.
    CGVPChartData zero(1, 2);
    // QCOMPARE allows doubles a relative tolerance only, so a result of 0 would not pass for the
    // tiny marker.
    QCOMPARE(zero.GetDataInPercent(0, 0, true), M);
}

void tst_GVPChartDataTable::translations()
{
    CGVPChartData d = filled(3, 3);
    // Swapping returns 1 when it was done and 0 when it was refused. The first swap also puts the
    // columns' direction in use.
    QCOMPARE(d.SwapColTranslation(0, 1), 1);
    QCOMPARE(d.m_nTranslation, 1);
    QCOMPARE(ints(d.m_colTrans), QStringLiteral("1 0 2"));
    // The argument orders differ: GetTransData takes column, then row, while Value takes row, then
    // column. Display column 0 now shows stored column 1.
    QCOMPARE(d.GetTransData(0, 0), d.Value(0, 1));
    // Rows can't be moved while the columns are. Both SwapRowTranslation and TransRow refuse until
    // the column order is plain again.
    QCOMPARE(d.SwapRowTranslation(0, 1), 0);
    QCOMPARE(d.TransRow(1, 1), 0);
    QCOMPARE(d.SwapColTranslation(0, 1), 1);
    // Repeating the swap restores the plain order, and that alone frees the state, with no reset
    // needed.
    QCOMPARE(d.m_nTranslation, 0);
    QVERIFY(isIdentity(d.m_colTrans));

    QCOMPARE(d.TransCol(1, 0), 0);
    // The second argument is the direction: 1 trades places with the next entry, 0 with the one
    // before. Index 0 moved on gives 1 0 2. Index 2 has no next entry and is refused, but moved
    // back it gives 1 2 0.
    QCOMPARE(d.TransCol(0, 1), 1);
    QCOMPARE(ints(d.m_colTrans), QStringLiteral("1 0 2"));
    QCOMPARE(d.TransCol(2, 1), 0);
    QCOMPARE(d.TransCol(2, 0), 1);
    QCOMPARE(ints(d.m_colTrans), QStringLiteral("1 2 0"));
    QCOMPARE(d.TransCol(3, 0), 0);
    QCOMPARE(d.TransCol(-1, 1), 0);
    QCOMPARE(d.SwapColTranslation(0, 3), 0);

    // The reset restores the plain order and also clears m_nTranslation. Without that, the row
    // swap that follows would be refused.
    d.ResetTranslation(d.m_colTrans, d.m_nCols);
    QCOMPARE(d.m_nTranslation, 0);
    // Now the rows are in use as 2 1 0, and the column calls are the ones refused. Display row 0
    // reads stored row 2.
    QCOMPARE(d.SwapRowTranslation(2, 0), 1);
    QCOMPARE(d.m_nTranslation, 2);
    QCOMPARE(d.SwapColTranslation(0, 1), 0);
    QCOMPARE(d.TransCol(0, 1), 0);
    QCOMPARE(d.GetTransData(1, 0), d.Value(2, 1));
    QCOMPARE(d.SwapRowTranslation(0, 2), 1);
    QCOMPARE(d.m_nTranslation, 0);

    // The check names whichever translation is in use.
    const qint32 rows[3] = { 2, 1, 0 };
    // Setting an order directly does not update m_nTranslation. VerifyTranslation compares the
    // state with the orders, corrects it and returns 0 if it was wrong, so the second call returns
    // 1.
    d.SetRowTranslation(rows);
    QCOMPARE(d.VerifyTranslation(), 0);
    QCOMPARE(d.m_nTranslation, 2);
    QCOMPARE(d.VerifyTranslation(), 1);
    d.SetRowTranslation(nullptr);
    const qint32 plain[3] = { 0, 1, 2 };
    d.SetRowTranslation(plain);
    // The same holds on the way back: the order is plain again while the state still says 2, and
    // it takes the check to bring it to 0.
    QCOMPARE(d.VerifyTranslation(), 0);
    QCOMPARE(d.m_nTranslation, 0);
    QCOMPARE(d.VerifyTranslation(), 1);

    // Repair after an insert or removal: whatever stands there, the result
    // is a permutation.
    d.m_nTranslation = 2;
    // Neither 5 nor -1 names one of three rows, so nothing of this order can be kept and the plain
    // one results. The state must fall to 0 with it.
    d.m_rowTrans = { 5, -1, -1 };
    d.UpdateTranslation(d.m_rowTrans, 3);
    QCOMPARE(ints(d.m_rowTrans), QStringLiteral("0 1 2"));
    QCOMPARE(d.m_nTranslation, 0);
    // Here the vector is also one entry short of the three columns, so the repair has to set the
    // length as well as the entries.
    d.m_colTrans = { 7, 7 };
    d.UpdateTranslation(d.m_colTrans, 3);
    QCOMPARE(ints(d.m_colTrans), QStringLiteral("0 1 2"));
}

void tst_GVPChartDataTable::translatedReadsStayInside_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::newRow("column past the end") << 3 << 0;
    QTest::newRow("row past the end") << 0 << 3;
    QTest::newRow("negative column") << -1 << 0;
    QTest::newRow("negative row") << 0 << -2;
}

void tst_GVPChartDataTable::translatedReadsStayInside()
{
    QFETCH(int, col);
    QFETCH(int, row);
    CGVPChartData d = filled(3, 3);
    // The marker is the answer for a display place outside the table, for the value and for the
    // percentage alike.
    QCOMPARE(d.GetTransData(short(col), short(row)), M);
    QCOMPARE(d.GetTransDataInPercent(short(col), short(row), true), M);
    QCOMPARE(d.GetTransNumFormatIdRow(short(row)), row >= 0 && row < 3 ? -1 : -1);
    // Entries set by hand beyond the table read as missing too.
    const qint32 wild[3] = { 70000, -5, 2 };
    // Each entry is judged by itself: 70000 and -5 point outside the three columns, but display
    // column 2 still reads stored column 2.
    d.SetColTranslation(wild);
    QCOMPARE(d.GetTransData(0, 0), M);
    QCOMPARE(d.GetTransData(1, 0), M);
    QCOMPARE(d.GetTransData(2, 0), d.Value(0, 2));
}

void tst_GVPChartDataTable::tableIndexAndFormats()
{
    CGVPChartData d = filled(3, 4);
    // GetTableIndexRow goes the other way, from a stored row to its display place. Stored row 0
    // stands at place 1. Row 2 stands at places 0 and 2, and the later one wins. Row 1 stands
    // nowhere, so it is returned unchanged, as are 9 and -1.
    d.m_rowTrans = { 2, 0, 2, 3 };
    QCOMPARE(int(d.GetTableIndexRow(2)), 2);
    QCOMPARE(int(d.GetTableIndexRow(0)), 1);
    QCOMPARE(int(d.GetTableIndexRow(1)), 1);
    QCOMPARE(int(d.GetTableIndexRow(9)), 9);
    QCOMPARE(int(d.GetTableIndexRow(-1)), -1);
    QCOMPARE(int(d.GetTableIndexCol(2)), 2);

    const qint32 rowFmt[4] = { 10, 11, 12, 13 };
    const qint32 colFmt[3] = { 20, 21, 22 };
    d.SetRowNumFmtTable(rowFmt);
    d.SetColNumFmtTable(colFmt);
    d.m_rowTrans = { 3, 2, 1, 0 };
    // Formats follow the translation only while m_nTranslation names that direction. The order 3 2
    // 1 0 is already set, but with state 0 row 0 still gets its own format, 10; with state 2 it
    // gets that of row 3, which is 13.
    QCOMPARE(d.GetTransNumFormatIdRow(0), 10);
    d.m_nTranslation = 2;
    QCOMPARE(d.GetTransNumFormatIdRow(0), 13);
    // State 2 is about rows only, so column 2 keeps its own format. An index outside the table
    // gives -1, the same value as a format that was not set.
    QCOMPARE(d.GetTransNumFormatIdCol(2), 22);
    QCOMPARE(d.GetTransNumFormatIdRow(4), -1);
    QCOMPARE(d.GetTransNumFormatIdCol(-1), -1);
    d.InitNumFmt();
    QCOMPARE(ints(d.m_colNumFmt), QStringLiteral("-1 -1 -1"));

    double lo = 1, hi = 1;
    // Entries 3 and 4 held 40 and 50. The largest value is still the last entry, 120.
    d.m_values[3] = M;
    d.m_values[4] = -7;
    d.CalcMinMaxValue(lo, hi);
    QCOMPARE(lo, -7.0);
    QCOMPARE(hi, 120.0);
    // An empty table gives 0 for both limits, replacing what the caller passed in. A table holding
    // nothing but the marker gives the marker for both, so a caller must test for it before
    // scaling an axis.
    CGVPChartData().CalcMinMaxValue(lo, hi);
    QVERIFY(lo == 0 && hi == 0);
    CGVPChartData one(1, 1);
    one.m_values[0] = M;
    one.CalcMinMaxValue(lo, hi);
    QVERIFY(lo == M && hi == M);
}

void tst_GVPChartDataTable::sorts()
{
    CGVPChartData d(2, 4);
    d.m_values = { 3, 1, 4, 2, 30, 10, 40, 20 };
    // The rows are moved first to show that sorting ends a translation: afterwards the order is
    // plain and the state is 0.
    d.SwapRowTranslation(0, 1);
    // SortRows orders the numbers of the key column alone. Column 1 and the row texts stay, so
    // numbers that shared a row before need not share one afterwards.
    d.SortRows(0);
    QCOMPARE(column(d, 0), QStringLiteral("1 2 3 4"));
    QCOMPARE(column(d, 1), QStringLiteral("30 10 40 20"));
    QCOMPARE(d.m_rowTexts, QStringList({ "row0", "row1", "row2", "row3" }));
    QVERIFY(isIdentity(d.m_rowTrans));
    QCOMPARE(d.m_nTranslation, 0);

    // The values are set again because the sort before has already reordered column 0.
    d.m_values = { 3, 1, 4, 2, 30, 10, 40, 20 };
    d.m_rowNumFmt = { 0, 1, 2, 3 };
    // SortTableRows moves whole rows, with texts and formats. The keys 3 1 4 2 put the old rows in
    // the order 1 3 0 2, which the formats spell out directly.
    d.SortTableRows(0);
    QCOMPARE(column(d, 0), QStringLiteral("1 2 3 4"));
    QCOMPARE(column(d, 1), QStringLiteral("10 20 30 40"));
    QCOMPARE(d.m_rowTexts, QStringList({ "row1", "row3", "row0", "row2" }));
    QCOMPARE(ints(d.m_rowNumFmt), QStringLiteral("1 3 0 2"));

    CGVPChartData c(4, 2);
    // Row 0 reads 5 2 9 1 across the columns and row 1 reads 0 1 2 3. SortCols(0) orders row 0
    // only, so row 1 comes out as it was.
    c.m_values = { 5, 0, 2, 1, 9, 2, 1, 3 };
    c.SortCols(0);
    QCOMPARE(QStringList({ column(c, 0), column(c, 1), column(c, 2), column(c, 3) }).join(QLatin1Char('|')),
             QStringLiteral("1 0|2 1|5 2|9 3"));
    c.m_values = { 5, 0, 2, 1, 9, 2, 1, 3 };
    // Now each column moves as a pair: 1 3 comes first, with the text of old column 3.
    c.SortTableCols(0);
    QCOMPARE(QStringList({ column(c, 0), column(c, 1), column(c, 2), column(c, 3) }).join(QLatin1Char('|')),
             QStringLiteral("1 3|2 1|5 0|9 2"));
    QCOMPARE(c.m_colTexts, QStringList({ "Column3", "Column1", "Column0", "Column2" }));
    // The colours stay with their places.
    QCOMPARE(quint32(c.GetColColor(0)), 0xFF0000u);

    // Sorted and equal keys, a key out of range: nothing breaks.
    CGVPChartData big(1, 2000);
    for (int i = 0; i < 2000; ++i)
        big.m_values[i] = i % 3 == 0 ? 7 : i;
    // Every third key is 7, so there are long runs of equal keys. The second sort then meets keys
    // already in order, and the keys 5 and -1 name no column or row of this table.
    big.SortTableRows(0);
    big.SortRows(0);
    big.SortRows(5);
    big.SortCols(-1);
    for (int i = 1; i < 2000; ++i)
        QVERIFY(big.m_values[i - 1] <= big.m_values[i]);
}

void tst_GVPChartDataTable::structureChanges()
{
    CGVPChartData d = filled(2, 2);
    // Values are stored column by column, so two new rows mean a gap in each column, not one block
    // at a single place. New cells are 0, new texts are empty and new formats are -1.
    d.InsertRows(1, 2);
    QCOMPARE(int(d.m_nRows), 4);
    QCOMPARE(column(d, 0), QStringLiteral("10 0 0 20"));
    QCOMPARE(column(d, 1), QStringLiteral("30 0 0 40"));
    QCOMPARE(d.m_rowTexts, QStringList({ "row0", "", "", "row1" }));
    QCOMPARE(ints(d.m_rowNumFmt), QStringLiteral("-1 -1 -1 -1"));
    QCOMPARE(ints(d.m_rowTrans), QStringLiteral("0 1 2 3"));
    QCOMPARE(d.m_colColors.size(), 2);

    // An insert position equal to the count is allowed and appends. The colour list does not grow,
    // so the new column takes the last colour when read through GetColColor.
    d.InsertCols(2, 1);
    QCOMPARE(int(d.m_nCols), 3);
    QCOMPARE(column(d, 2), QStringLiteral("0 0 0 0"));
    QCOMPARE(d.m_colTexts, QStringList({ "Column0", "Column1", "" }));
    QCOMPARE(d.m_colColors.size(), 2);

    // Positions outside the table change nothing.
    const QVector<double> before = d.m_values;
    // With four rows, 5 is beyond the append position. For a removal 4 is already outside, as no
    // row stands there. Counts of 0 or less are ignored too.
    d.InsertRows(5, 1);
    d.InsertRows(-1, 1);
    d.InsertCols(0, 0);
    d.InsertCols(0, -3);
    d.RemoveRows(4, 1);
    d.RemoveCols(-1, 1);
    d.RemoveRows(0, 0);
    QCOMPARE(d.m_values, before);

    CGVPChartData r = filled(3, 2);
    // A removal count that runs past the end is cut to what is there, here columns 1 and 2. The
    // colours are kept, so that list can be longer than the table is wide.
    r.RemoveCols(1, 10);
    QCOMPARE(int(r.m_nCols), 1);
    QCOMPARE(column(r, 0), QStringLiteral("10 20"));
    QCOMPARE(r.m_colTexts, QStringList({ "Column0" }));
    QCOMPARE(r.m_colColors.size(), 3);
    r.RemoveRows(0, 1);
    QCOMPARE(column(r, 0), QStringLiteral("20"));
    QCOMPARE(r.m_rowTexts, QStringList({ "row1" }));

    // A translation in use is dropped by an insert.
    CGVPChartData t = filled(3, 1);
    // The swapped order of three would not fit four columns. The insert therefore puts back the
    // plain order, at the new length, and clears the state.
    t.SwapColTranslation(0, 2);
    t.InsertCols(0, 1);
    QCOMPARE(ints(t.m_colTrans), QStringLiteral("0 1 2 3"));
    QCOMPARE(t.m_nTranslation, 0);
    // The other direction's translation stays in use.
    t.SwapColTranslation(0, 1);
    t.InsertRows(0, 1);
    QCOMPARE(t.m_nTranslation, 1);
    QCOMPARE(ints(t.m_colTrans), QStringLiteral("1 0 2 3"));

    // Growth stops at the 16-bit count.
    CGVPChartData full(1, 32767);
    // One more row would overflow the signed 16-bit row count and make it negative, so the insert
    // is refused as a whole.
    full.InsertRows(0, 1);
    QCOMPARE(int(full.m_nRows), 32767);
}

void tst_GVPChartDataTable::swapsClamp()
{
    CGVPChartData d = filled(1, 3);
    // Texts travel with the values, unlike in a translation swap, which leaves the stored table as
    // it is.
    d.SwapRows(2, 0);
    QCOMPARE(column(d, 0), QStringLiteral("30 20 10"));
    QCOMPARE(d.m_rowTexts, QStringList({ "row2", "row1", "row0" }));
    // Both beyond the end: the last two rows swap.
    d.SwapRows(9, 9);
    QCOMPARE(column(d, 0), QStringLiteral("30 10 20"));
    d.SwapRows(-4, 0);
    QCOMPARE(column(d, 0), QStringLiteral("30 10 20"));
    CGVPChartData one = filled(1, 1);
    // With a single row or column there is no second one to swap with, and clamping must not step
    // below 0.
    one.SwapRows(0, 1);
    one.SwapCols(0, 1);
    QCOMPARE(column(one, 0), QStringLiteral("10"));
    CGVPChartData c = filled(2, 1);
    c.SwapCols(1, 0);
    QCOMPARE(column(c, 0), QStringLiteral("20"));
    QCOMPARE(c.m_colTexts, QStringList({ "Column1", "Column0" }));
}

void tst_GVPChartDataTable::refCountSelectionAndCopies()
{
    CGVPChartData d = filled(2, 2);
    // The count is unsigned, so a decrease at 0 has to stop there; wrapping would give a huge
    // count.
    QCOMPARE(d.DecreaseRefCount(), 0);
    QCOMPARE(d.m_nRefCount, quint64(0));
    d.m_nRefCount = 2;
    // The return value is 1 only for the decrease that reaches 0. That tells the caller that the
    // last reference is gone; the table itself stays usable, as the lines below show.
    QCOMPARE(d.DecreaseRefCount(), 0);
    QCOMPARE(d.DecreaseRefCount(), 1);

    d.m_nSelResult = 7;
    GVPChartSelection s;
    s.nRow = 1;
    s.nCol = 0;
    s.dValue = 20;
    s.nInfo2 = 0;
    // With nInfo2 at 0 the answer is simply m_nSelResult. With 1, a new selection is stored in
    // m_selection and answered with 0, and sending the same one again gives m_nSelResult.
    QCOMPARE(d.SubmitSelection(s), 7);
    s.nInfo2 = 1;
    QCOMPARE(d.SubmitSelection(s), 0);
    QCOMPARE(d.m_selection.nRow, 1);
    QCOMPARE(d.SubmitSelection(s), 7);
    // A display row becomes a stored row while the rows are translated.
    d.SwapRowTranslation(0, 1);
    // Display row 0 now stands for stored row 1, which is the selection already held, so the
    // answer is 7 again. Compared without the translation it would look like a new selection.
    s.nRow = 0;
    QCOMPARE(d.SubmitSelection(s), 7);

    d.m_strZAxisTitle = QStringLiteral("Z");
    d.m_nFormat = 3;
    d.m_strExtra[2] = QStringLiteral("extra");
    d.SetReadOnly(1);
    d.m_nDataId = GVPChartDataId(9);
    // The copy is not complete: it takes the values, texts, translation and flags, but leaves the
    // colours empty and sets the data id back to the default. Code that draws from a copy has to
    // supply the colours itself.
    const CGVPChartData copy(d);
    QVERIFY(copy.m_colColors.isEmpty());
    QCOMPARE(copy.m_values, d.m_values);
    QCOMPARE(copy.m_nTranslation, 2);
    QCOMPARE(copy.m_rowTrans, d.m_rowTrans);
    QCOMPARE(copy.m_nSelResult, 7);
    QCOMPARE(copy.m_nReadOnly, 1);
    QCOMPARE(copy.m_strExtra[2], QStringLiteral("extra"));
    QCOMPARE(copy.m_nDataId, GVPChartDataDefault);
    QCOMPARE(copy.m_nRefCount, quint64(0));
    QCOMPARE(copy.m_rowTexts, d.m_rowTexts);

    CGVPChartData target(3, 1);
    // Texts are appended, not replaced, and only up to the smaller count of the two tables: two
    // columns and one row here. Afterwards the text lists are longer than the target's own counts.
    target.SetNonNumericData(d);
    QCOMPARE(target.m_strZAxisTitle, QStringLiteral("Z"));
    QCOMPARE(target.m_nFormat, qint16(3));
    QCOMPARE(target.m_colTexts, QStringList({ "Column0", "Column1", "Column2", "Column0", "Column1" }));
    QCOMPARE(target.m_rowTexts, QStringList({ "row0", "row0" }));
}

void tst_GVPChartDataTable::streamAgainstStructDecoder()
{
    CGVPChartData d = filled(3, 2);
    // These values are easy to lose in a text or rounding step: the marker, a negative zero and a
    // very large number.
    d.m_values[1] = M;
    d.m_values[4] = -0.0;
    d.m_values[5] = 1e300;
    d.m_strTitle = QStringLiteral("Druck 压力");
    // A null and an empty QString compare equal in Qt, but QDataStream writes them with different
    // lengths. Both are set so that the difference can be followed through the stream.
    d.m_strZAxisTitle = QString();
    d.m_strSubTitle = QStringLiteral("");
    d.m_colTexts[1] = QString();
    d.m_nFormat = -2;
    d.SwapColTranslation(0, 2);
    const QByteArray bytes = streamed(d);

    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(GV_TEST_DATA_DIR "/chartdata_decoder.py") });
    QVERIFY(python.waitForStarted(10000));
    python.write(bytes);
    // Closing the channel sends the end of input. A script that reads to the end would otherwise
    // wait until the timeout.
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(30000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QJsonObject o = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    QCOMPARE(o.value("cols").toInt(), 3);
    QCOMPARE(o.value("rows").toInt(), 2);
    QVERIFY(o.value("sameBytes").toBool());
    QVERIFY(o.value("consumedAll").toBool());
    const QJsonArray bits = o.value("bits").toArray();
    QCOMPARE(bits.size(), 6);
    // The values arrive as hex patterns, so they are compared bit for bit. 10.0 is
    // 4024000000000000, and a negative zero shows its sign bit, which a comparison of numbers
    // would not reveal.
    QCOMPARE(bits.at(0).toString(), QStringLiteral("4024000000000000"));
    QCOMPARE(bits.at(1).toString(), QStringLiteral("0010000000000000"));
    QCOMPARE(bits.at(4).toString(), QStringLiteral("8000000000000000"));
    QCOMPARE(o.value("titles").toArray().at(0).toString(), d.m_strTitle);
    // A null text stays null, an empty one empty.
    QVERIFY(o.value("titles").toArray().at(4).isNull());
    QCOMPARE(o.value("titles").toArray().at(1).toString(), QString());
    QVERIFY(!o.value("titles").toArray().at(1).isNull());
    QVERIFY(o.value("colTexts").toArray().at(1).isNull());
    QCOMPARE(o.value("rowTexts").toArray().at(1).toString(), QStringLiteral("row1"));
    QCOMPARE(o.value("format").toInt(), -2);
    // The swap of columns 0 and 2 gives 2 1 0, with state 1 for columns. The rows keep the plain
    // order.
    QCOMPARE(o.value("colTrans").toArray(), QJsonArray({ 2, 1, 0 }));
    QCOMPARE(o.value("rowTrans").toArray(), QJsonArray({ 0, 1 }));
    QCOMPARE(o.value("state").toInt(), 1);

    // And back: the same table, written again byte for byte.
    QDataStream in(bytes);
    CGVPChartData back;
    back.Serialize(in, false);
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(int(back.m_nCols), 3);
    QCOMPARE(back.m_values.at(1), M);
    QCOMPARE(back.m_colTrans, d.m_colTrans);
    QCOMPARE(back.m_nTranslation, 1);
    QCOMPARE(ints(back.m_rowNumFmt), QStringLiteral("-1 -1"));
    // Comparing the bytes covers all that is streamed, including the sign of zero and null texts,
    // which a comparison of the fields could miss.
    QCOMPARE(streamed(back), bytes);
}

void tst_GVPChartDataTable::streamRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    // Builds the two 16-bit counts that open the stream, columns first. They take four bytes, so
    // good.mid(4) is the rest of a valid stream, and only the counts are wrong.
    auto head = [](qint16 c, qint16 r) {
        QByteArray b;
        QDataStream s(&b, QIODevice::WriteOnly);
        s << c << r;
        return b;
    };
    CGVPChartData small = filled(2, 2);
    const QByteArray good = streamed(small);
    QTest::newRow("negative columns") << head(-1, 2) + good.mid(4) << false;
    QTest::newRow("negative rows") << head(2, -5) + good.mid(4) << false;
    // These counts claim more than a billion values, about 8.6 GB of doubles, while the stream
    // holds four. The read is expected to fail, not to trust the counts.
    QTest::newRow("counts beyond the bytes") << head(32767, 32767) + good.mid(4) << false;
    // The last 20 bytes are the two translations and the state. Dropping 30 cuts 10 bytes further
    // back.
    QTest::newRow("cut in the texts") << good.left(good.size() - 30) << false;
    // The state takes four bytes, so this leaves half of it. A table that is complete up to that
    // point is still refused.
    QTest::newRow("cut before the state") << good.left(good.size() - 2) << false;
    QTest::newRow("nothing") << QByteArray() << false;
    QTest::newRow("whole") << good << true;
    // Translations that are no permutation: read without them.
    QByteArray wild = good;
    // Counted from the end: 4 bytes of state, then two translations of two 4-byte entries each.
    // QDataStream writes the high byte first, so offset 3 is the low byte of the first entry, and
    // the entry 0 becomes 9.
    wild[wild.size() - 4 - 8 - 8 + 3] = char(9);
    QTest::newRow("translation out of range") << wild << true;
}

void tst_GVPChartDataTable::streamRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    // The target starts filled and translated, so that a refused read must clear it and not leave
    // old or half-read content behind.
    CGVPChartData d = filled(3, 3);
    d.SwapRowTranslation(0, 1);
    d.Serialize(in, false);
    QCOMPARE(in.status() == QDataStream::Ok, ok);
    if (!ok) {
        QCOMPARE(int(d.m_nRows), 0);
        QCOMPARE(int(d.m_nCols), 0);
        QVERIFY(d.m_values.isEmpty() && d.m_colTexts.isEmpty() && d.m_rowTrans.isEmpty());
        QCOMPARE(d.GetTransData(0, 0), M);
        return;
    }
    QCOMPARE(int(d.m_nRows), 2);
    // For the stream with the entry 9 this shows that the bad order was replaced while the values
    // were kept.
    QVERIFY(isPermutation(d.m_colTrans, 2) && isPermutation(d.m_rowTrans, 2));
    for (short c = 0; c < 2; ++c)
        for (short r = 0; r < 2; ++r)
            QVERIFY(d.GetTransData(c, r) != M);
}

void tst_GVPChartDataTable::randomOperations()
{
    // Random inserts, removals, swaps, sorts and translation moves on
    // tables up to 20 x 20: the translations stay permutations, the state
    // names the one in use, and every translated read lands in the table.
    const int rounds = qEnvironmentVariableIntValue("GV_FUZZ_ROUNDS") > 0 ? qEnvironmentVariableIntValue("GV_FUZZ_ROUNDS") : 300;
    // A fixed seed repeats the same sequence in each run, so the round, step and operation in a
    // failure message are enough to find the case again.
    QRandomGenerator rng(5055);
    for (int round = 0; round < rounds; ++round) {
        CGVPChartData d(qint16(rng.bounded(0, 21)), qint16(rng.bounded(0, 21)));
        for (int i = 0; i < d.m_values.size(); ++i)
            d.m_values[i] = rng.bounded(1000);
        for (int step = 0; step < 40; ++step) {
            // Indexes run from -2 to 22, so each operation also meets places outside the table.
            const short a = short(rng.bounded(-2, 23));
            const short b = short(rng.bounded(-2, 23));
            const int op = rng.bounded(20);
            switch (op) {
            // The guard looks at the count before the insert, so 19 rows and an insert of 2 can
            // give 21. Index 22 still lies past the end then.
            case 0: if (d.m_nRows < 20) d.InsertRows(a, short(rng.bounded(0, 3))); break;
            case 1: if (d.m_nCols < 20) d.InsertCols(a, short(rng.bounded(0, 3))); break;
            case 2: d.RemoveRows(a, b); break;
            case 3: d.RemoveCols(a, b); break;
            case 4: d.SwapRows(a, b); break;
            case 5: d.SwapCols(a, b); break;
            case 6: d.SortRows(a); break;
            case 7: d.SortCols(a); break;
            case 8: d.SortTableRows(a); break;
            case 9: d.SortTableCols(a); break;
            case 10: case 11: d.SwapRowTranslation(a, b); break;
            case 12: case 13: d.SwapColTranslation(a, b); break;
            case 14: case 15: d.TransRow(a, short(rng.bounded(2))); break;
            case 16: case 17: d.TransCol(a, short(rng.bounded(2))); break;
            case 18: d.VerifyTranslation(); break;
            // Only 19 is left for this branch; the coin toss picks the direction to reset.
            default:
                if (rng.bounded(2))
                    d.ResetTranslation(d.m_rowTrans, d.m_nRows);
                else
                    d.ResetTranslation(d.m_colTrans, d.m_nCols);
                break;
            }
            const QString where = QStringLiteral("round %1 step %2 op %3").arg(round).arg(step).arg(op);
            // These checks run after each step, so a failure points to the operation that broke
            // the rule and not to a later one that met the damage.
            QVERIFY2(d.m_values.size() == d.m_nRows * d.m_nCols, qPrintable(where));
            QVERIFY2(isPermutation(d.m_rowTrans, d.m_nRows), qPrintable(where + QStringLiteral(" rows ") + ints(d.m_rowTrans)));
            QVERIFY2(isPermutation(d.m_colTrans, d.m_nCols), qPrintable(where + QStringLiteral(" cols ") + ints(d.m_colTrans)));
            QVERIFY2(d.m_rowTexts.size() == d.m_nRows && d.m_colTexts.size() == d.m_nCols, qPrintable(where));
            const bool rowsMoved = !isIdentity(d.m_rowTrans);
            const bool colsMoved = !isIdentity(d.m_colTrans);
            // One state value can name only one direction, so two moved orders at once could not
            // be described.
            QVERIFY2(!(rowsMoved && colsMoved), qPrintable(where));
            // The state agrees with the check: a moved translation is the
            // one named, and the check leaves a named moved one alone.
            QVERIFY2(!rowsMoved || d.m_nTranslation == 2, qPrintable(where));
            QVERIFY2(!colsMoved || d.m_nTranslation == 1, qPrintable(where));
            // The check may correct the state. Running it on a copy keeps that from hiding an
            // error in the table that the next steps work on.
            CGVPChartData check(d);
            check.VerifyTranslation();
            QVERIFY2(check.m_nTranslation == (rowsMoved ? 2 : colsMoved ? 1 : 0), qPrintable(where));
            // Both loops go one place beyond each edge, where the read must give the marker.
            for (short c = -1; c <= d.m_nCols; ++c) {
                for (short r = -1; r <= d.m_nRows; ++r) {
                    const double v = d.GetTransData(c, r);
                    const bool inside = c >= 0 && r >= 0 && c < d.m_nCols && r < d.m_nRows;
                    if (inside)
                        QVERIFY2(v == d.Value(d.m_rowTrans[r], d.m_colTrans[c]), qPrintable(where));
                    else
                        QVERIFY2(v == M, qPrintable(where));
                    // The result is not compared; the call only has to cope with each cell. The
                    // lowest bit of the row switches between column and row percentages.
                    d.GetTransDataInPercent(c, r, r & 1);
                }
            }
        }
    }
}

void tst_GVPChartDataTable::logBook()
{
    const CGVPChartData table(2, 3);
    CGVPDataLogBook log(table);
    QVERIFY(log.IsValid());
    QVERIFY(!log.IsChanged());
    QCOMPARE(log.RowCount(), 3);
    // The entries become 0 -1 1 2: each keeps the index its row had at the start, and -1 stands
    // for a row that was not there.
    log.InsertRow(1);
    QCOMPARE(log.RowCount(), 4);
    QCOMPARE(log.RowEntry(0), 0);
    QCOMPARE(log.RowEntry(1), -1);
    QCOMPARE(log.RowEntry(2), 1);
    QVERIFY(log.IsRowChanged());
    // Columns are reported.
    QVERIFY(!log.IsChanged());
    log.InsertRow(-1);
    log.InsertRow(9);
    QCOMPARE(log.RowCount(), 4);
    // Beyond the first block of free slots the log grows.
    for (int i = 0; i < 45; ++i)
        log.InsertRow(log.RowCount());
    // 4 rows and 45 appended ones make 49. With the first insert that is 46 new rows, and the
    // early entries are still in place after the growth.
    QCOMPARE(log.RowCount(), 49);
    QCOMPARE(log.InsertedRows(), 46);
    QCOMPARE(log.RowEntry(3), 2);
    // Row 1 is the inserted one, so the count of new rows drops to 45. Deleting row 0 next removes
    // an original row and leaves that count alone.
    log.DeleteRow(1);
    QCOMPARE(log.InsertedRows(), 45);
    QCOMPARE(log.RowEntry(1), 1);
    log.DeleteRow(0);
    QCOMPARE(log.InsertedRows(), 45);
    // With 47 rows left, 47 is just past the end, so neither of these calls removes anything.
    log.DeleteRow(47);
    log.DeleteRow(-1);
    QCOMPARE(log.RowCount(), 47);

    // An index past the end is clamped here, so 5 means the last column, 1, and the two columns
    // trade places.
    log.SwapCols(5, 0);
    QCOMPARE(log.ColEntry(0), 1);
    QCOMPARE(log.ColEntry(1), 0);
    QVERIFY(log.IsChanged());
    // Appending gives 1 0 -1. Deleting the first entry removes an original column, and 0 -1
    // remains with one inserted column.
    log.InsertCol(2);
    log.DeleteCol(0);
    QCOMPARE(log.ColCount(), 2);
    QCOMPARE(log.ColEntry(0), 0);
    QCOMPARE(log.ColEntry(1), -1);
    QCOMPARE(log.InsertedCols(), 1);
    log.SwapRows(0, 0);
    QCOMPARE(log.RowEntry(0), 1);
    // The first rows were 1 and 2, so after this swap entry 0 is 2.
    log.SwapRows(1, 0);
    QCOMPARE(log.RowEntry(0), 2);

    // The reset takes the present layout as the new start: the 47 rows are numbered 0 to 46 and
    // none counts as inserted any more.
    log.Reset();
    QVERIFY(!log.IsRowChanged() && !log.IsColChanged());
    QCOMPARE(log.RowsAtReset(), 47);
    QCOMPARE(log.ColsAtReset(), 2);
    QCOMPARE(log.RowEntry(46), 46);
    QCOMPARE(log.InsertedRows(), 0);
    // The braces matter: with round brackets this line would declare a function. With no rows or
    // columns there is nothing to clamp to, so swap and delete must leave the log unchanged.
    CGVPDataLogBook empty{ CGVPChartData() };
    empty.SwapRows(0, 1);
    empty.DeleteCol(0);
    QVERIFY(!empty.IsChanged());
}

// The macro supplies main and runs the private slots in the order of their declaration, each _data
// slot only along with its test.
QTEST_MAIN(tst_GVPChartDataTable)
#include "tst_gvpchartdatatable.moc"
