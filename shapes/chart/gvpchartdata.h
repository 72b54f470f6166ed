#pragma once

#include "kernel/geometry/gvpcolor.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

class QDataStream;

// Kind of a value table, given at construction and kept as it is.
enum GVPChartDataId : qint32
{
    GVPChartDataDefault = 3
};

// What a chart reports as picked: a cell, its value and three further
// values of the picking shape.
struct GVPChartSelection
{
    qint32 nRow = 0;
    qint32 nCol = 0;
    double dValue = 0;
    qint32 nInfo1 = 0;
    qint32 nInfo2 = 0;
    qint32 nInfo3 = 0;

    bool operator==(const GVPChartSelection& o) const
    {
        return nRow == o.nRow && nCol == o.nCol && dValue == o.dValue && nInfo1 == o.nInfo1 && nInfo2 == o.nInfo2
            && nInfo3 == o.nInfo3;
    }
};

// The value table a chart is filled from: rows x columns values stored
// column by column, a text per row and column, a colour per column, the
// titles and value range of the axes, number formats and two translations
// (display index -> stored index), of which at most one is in use.
// Callers read and write the members directly.
class CGVPChartData : public QObject
{
public:
    // Marks a missing value: the smallest positive normal double.
    static const double kMissing;

    CGVPChartData();
    explicit CGVPChartData(GVPChartDataId id);
    // Columns first.
    CGVPChartData(qint16 cols, qint16 rows);
    // Everything but the column colours, which a copy does not have; the
    // holder count starts again at 0.
    CGVPChartData(const CGVPChartData& other);
    // Keeps everything, colours included.
    CGVPChartData(CGVPChartData&& other);
    ~CGVPChartData() override;

    // Titles, format setting and further texts; then this table's texts
    // are followed by as many of the other's as both tables have.
    void SetNonNumericData(const CGVPChartData& other);

    // A text past the end gives the last one; a negative index or no texts
    // an empty text.
    QString GetColText(short i) const;
    QString GetRowText(short i) const;
    // No translation is applied.
    QString GetTransColText(short i) const { return GetColText(i); }
    QString GetTransRowText(short i) const { return GetRowText(i); }
    // Past the end the last colour; a negative index or no colours give
    // an invalid colour (one that draws nothing).
    GVPColor GetColColor(int i) const;
    // Ignored for a column outside the table.
    void SetColColor(int col, const GVPColor& color);
    static GVPColor InvalidColor() { return GVPColor(0xFFFFFFFFu); }

    // The value of row r in column c is m_values[c * m_nRows + r]; 0 for a
    // cell outside the table.
    double Value(int row, int col) const;
    // Through both translations; kMissing outside the table.
    double GetTransData(short col, short row) const;
    // |value| as a percentage of the column's (or the row's) sum of
    // magnitudes, missing values left out; kMissing without a sum.
    double GetDataInPercent(short col, short row, bool byColumn) const;
    double GetTransDataInPercent(short col, short row, bool byColumn) const;
    qint32 GetTransNumFormatIdRow(short row) const;
    qint32 GetTransNumFormatIdCol(short col) const;
    // The display index that shows a stored index.
    short GetTableIndexRow(short stored) const;
    short GetTableIndexCol(short stored) const;
    void CalcMinMaxValue(double& rMin, double& rMax) const;
    static QString GetDefaultColumnText(short) { return QStringLiteral("IDS_GVP_MSG10"); }
    static QString GetDefaultRowText(short) { return QStringLiteral("IDS_GVP_MSG11"); }

    void SetReadOnly(qint32 flag) { m_nReadOnly = flag; }
    // Copy one entry per row (column); nothing without rows (columns).
    void SetRowTranslation(const qint32* pArray);
    void SetColTranslation(const qint32* pArray);
    void SetRowNumFmtTable(const qint32* pArray);
    void SetColNumFmtTable(const qint32* pArray);
    void ResetTranslation(QVector<qint32>& rArray, int count);
    int SwapRowTranslation(short a, short b);
    int SwapColTranslation(short a, short b);
    // Moves a display row (column) one place up (down = 0) or down.
    int TransRow(short row, short down);
    int TransCol(short col, short down);
    // Brings the translation state in line with the two translations.
    int VerifyTranslation();
    void UpdateTranslation(QVector<qint32>& rArray, int count);
    int SubmitSelection(const GVPChartSelection& info);
    void InitNumFmt();
    // 1 when the last holder let go.
    int DecreaseRefCount();

    void InsertRows(short at, short count);
    void InsertCols(short at, short count);
    void RemoveRows(short first, short count);
    void RemoveCols(short first, short count);
    void SwapRows(short a, short b);
    void SwapCols(short a, short b);
    void SortRows(short col);
    void SortCols(short row);
    void SortTableRows(short col);
    void SortTableCols(short row);
    void QuickSortRows(int start, int end, short col);
    void QuickSortCols(int start, int end, short row);
    void QuickSortTableRows(int start, int end, short col);
    void QuickSortTableCols(int start, int end, short row);

    // Writes the table's stream form (storing) or reads it back. A form
    // whose counts are negative or more than the stream can hold leaves
    // an empty table and the stream's status set.
    virtual void Serialize(QDataStream& rStream, bool bStoring);

    qint32 m_nSelResult = 0;
    quint64 m_nRefCount = 0;
    // 0 no translation in use, 1 the column translation, 2 the row one.
    qint32 m_nTranslation = 0;
    qint16 m_nRows = 0;
    qint16 m_nCols = 0;
    QString m_strTitle;
    QString m_strSubTitle;
    QString m_strXAxisTitle;
    QString m_strYAxisTitle;
    QString m_strZAxisTitle;
    qint16 m_nFormat = 0;
    QString m_strExtra[4];
    QVector<double> m_values;
    QStringList m_colTexts;
    QStringList m_rowTexts;
    GVPChartDataId m_nDataId = GVPChartDataDefault;
    QVector<GVPColor> m_colColors;
    QVector<qint32> m_rowNumFmt;
    QVector<qint32> m_colNumFmt;
    QVector<qint32> m_rowTrans;
    QVector<qint32> m_colTrans;
    GVPChartSelection m_selection;
    qint32 m_nReadOnly = 0;
    double m_dYMin = 0;
    double m_dYMax = 100;

private:
    void ResetToEmpty();
    double At(int col, int row) const { return m_values.at(col * m_nRows + row); }
};
