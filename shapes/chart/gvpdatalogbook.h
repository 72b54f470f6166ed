#pragma once

#include <QtCore/QVector>

class CGVPChartData;

// Change log of a value table's rows and columns since the last reset: for
// each current position the stored index it came from, or -1 for one
// inserted since.
class CGVPDataLogBook
{
public:
    explicit CGVPDataLogBook(const CGVPChartData& table);
    virtual ~CGVPDataLogBook();

    void Reset();
    bool IsValid() const { return m_bValid; }
    bool IsRowChanged() const { return m_bRowsChanged; }
    bool IsColChanged() const { return m_bColsChanged; }
    // Columns when reporting columns, else rows.
    bool IsChanged() const { return m_bReportCols ? m_bColsChanged : m_bRowsChanged; }

    void InsertRow(int at);
    void InsertCol(int at);
    void DeleteRow(int at);
    void DeleteCol(int at);
    void SwapRows(int a, int b);
    void SwapCols(int a, int b);

    int RowCount() const { return m_nRows; }
    int ColCount() const { return m_nCols; }
    int RowsAtReset() const { return m_nRowsAtReset; }
    int ColsAtReset() const { return m_nColsAtReset; }
    int InsertedRows() const { return m_nInsertedRows; }
    int InsertedCols() const { return m_nInsertedCols; }
    // The stored index at a current position; -1 for an inserted one.
    int RowEntry(int at) const;
    int ColEntry(int at) const;

private:
    void IncreaseRowCount();
    void IncreaseColCount();

    int m_nRows = 0;
    int m_nCols = 0;
    int m_nColsAtReset = 0;
    int m_nRowsAtReset = 0;
    int m_nInsertedRows = 0;
    int m_nInsertedCols = 0;
    int m_nFreeRows = 20;
    int m_nFreeCols = 20;
    bool m_bValid = false;
    bool m_bRowsChanged = false;
    bool m_bColsChanged = false;
    bool m_bReportCols = true;
    QVector<int> m_rowLog;
    QVector<int> m_colLog;
};
