/*
 * Follows row and column edits by applying each one to an array of stored indices, so that a
 * current position leads back to its origin. Rows and columns are handled alike through shared
 * helpers. Each array keeps spare slots behind its used part, and its length stays equal to the
 * count plus the free slots; when none are left, an insertion adds more first.
 */
#include "shapes/chart/gvpdatalogbook.h"

#include "shapes/chart/gvpchartdata.h"

#include <algorithm>

namespace {

const int kSlots = 20;

QVector<int> identityLog(int count)
{
    QVector<int> v(count + kSlots, -1);
    for (int i = 0; i < count; ++i)
        v[i] = i;
    return v;
}

// Takes one free slot, which the caller has made sure of.
void insertAt(QVector<int>& log, int& count, int& freeSlots, int at)
{
    --freeSlots;
    // Moving from the back keeps overlapping entries intact: 0, 1, 2 with an insertion at 1
    // becomes 0, -1, 1, 2.
    std::move_backward(log.begin() + at, log.begin() + count, log.begin() + count + 1);
    log[at] = -1;
    ++count;
}

// The removed entry.
int removeAt(QVector<int>& log, int& count, int& freeSlots, int at)
{
    const int gone = log.at(at);
    std::move(log.begin() + at + 1, log.begin() + count, log.begin() + at);
    --count;
    log[count] = -1;
    ++freeSlots;
    return gone;
}

bool swapPair(int& a, int& b, int count)
{
    if (count < 2)
        return false;
    if (a > b)
        std::swap(a, b);
    // Positions out of range are pulled in, not refused: with count 4, the pair 7 and 1 becomes 1
    // and 3.
    b = std::clamp(b, 0, count - 1);
    a = std::clamp(a, 0, count - 2);
    return true;
}

} // namespace

// Only the table's counts are read, with negative ones taken as 0. The logs are built from m_nRows
// and m_nCols, so those must stay declared before them.
CGVPDataLogBook::CGVPDataLogBook(const CGVPChartData& table)
    : m_nRows(std::max<int>(0, table.m_nRows))
    , m_nCols(std::max<int>(0, table.m_nCols))
    , m_nColsAtReset(m_nCols)
    , m_nRowsAtReset(m_nRows)
    , m_bValid(true)
    , m_rowLog(identityLog(m_nRows))
    , m_colLog(identityLog(m_nCols))
{
}

CGVPDataLogBook::~CGVPDataLogBook() = default;

// Makes the present layout the new baseline: every current position becomes its own stored index,
// including those inserted before.
void CGVPDataLogBook::Reset()
{
    m_bValid = true;
    m_bRowsChanged = m_bColsChanged = false;
    m_nInsertedRows = m_nInsertedCols = 0;
    m_nRowsAtReset = m_nRows;
    m_nColsAtReset = m_nCols;
    m_rowLog = identityLog(m_nRows);
    m_colLog = identityLog(m_nCols);
    m_nFreeRows = m_nFreeCols = kSlots;
}

void CGVPDataLogBook::IncreaseRowCount()
{
    m_rowLog.resize(m_nRows + kSlots);
    std::fill(m_rowLog.begin() + m_nRows, m_rowLog.end(), -1);
    m_nFreeRows = kSlots;
}

void CGVPDataLogBook::IncreaseColCount()
{
    m_colLog.resize(m_nCols + kSlots);
    std::fill(m_colLog.begin() + m_nCols, m_colLog.end(), -1);
    m_nFreeCols = kSlots;
}

void CGVPDataLogBook::InsertRow(int at)
{
    // A position equal to the count is allowed and appends; deletion refuses it.
    if (!m_bValid || at < 0 || at > m_nRows)
        return;
    if (m_nFreeRows == 0)
        IncreaseRowCount();
    insertAt(m_rowLog, m_nRows, m_nFreeRows, at);
    ++m_nInsertedRows;
    m_bRowsChanged = true;
}

void CGVPDataLogBook::InsertCol(int at)
{
    if (!m_bValid || at < 0 || at > m_nCols)
        return;
    if (m_nFreeCols == 0)
        IncreaseColCount();
    insertAt(m_colLog, m_nCols, m_nFreeCols, at);
    ++m_nInsertedCols;
    m_bColsChanged = true;
}

void CGVPDataLogBook::DeleteRow(int at)
{
    if (!m_bValid || at < 0 || at >= m_nRows)
        return;
    // Removing an inserted row only cancels its insertion. Stored rows deleted are therefore
    // RowsAtReset - (RowCount - InsertedRows): 5 at reset, now 4 with 1 inserted, means 2 are
    // gone.
    if (removeAt(m_rowLog, m_nRows, m_nFreeRows, at) == -1)
        --m_nInsertedRows;
    m_bRowsChanged = true;
}

void CGVPDataLogBook::DeleteCol(int at)
{
    if (!m_bValid || at < 0 || at >= m_nCols)
        return;
    if (removeAt(m_colLog, m_nCols, m_nFreeCols, at) == -1)
        --m_nInsertedCols;
    m_bColsChanged = true;
}

void CGVPDataLogBook::SwapRows(int a, int b)
{
    if (!swapPair(a, b, m_nRows) || !m_bValid)
        return;
    std::swap(m_rowLog[a], m_rowLog[b]);
    m_bRowsChanged = true;
}

void CGVPDataLogBook::SwapCols(int a, int b)
{
    if (!swapPair(a, b, m_nCols) || !m_bValid)
        return;
    std::swap(m_colLog[a], m_colLog[b]);
    m_bColsChanged = true;
}

int CGVPDataLogBook::RowEntry(int at) const
{
    // Checked against the count and not the array length, which includes the spare slots.
    return at >= 0 && at < m_nRows ? m_rowLog.at(at) : -1;
}

int CGVPDataLogBook::ColEntry(int at) const
{
    return at >= 0 && at < m_nCols ? m_colLog.at(at) : -1;
}
