/*
 * Holds a chart's table of doubles column by column, with titles, labels and number format ids,
 * and a display order laid over it. That order sits in two translation arrays, and m_nTranslation
 * says which one counts: 0 for neither, 1 for columns, 2 for rows. The Trans getters map a display
 * position through these arrays to a stored cell, while inserting, removing, swapping and sorting
 * change the stored cells and then renumber the array of the axis they touched. Serialize writes
 * and reads the table in one fixed field order and checks what it read before readers can use it.
 */
#include "shapes/chart/gvpchartdata.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// For double, min() is the smallest positive normalised number, not the most negative one, so 0
// and negative cells remain distinct from it. Tests for a missing cell compare exactly against
// this constant.
const double CGVPChartData::kMissing = std::numeric_limits<double>::min();

namespace {

// Past the end the last entry repeats: with 3 entries, index 7 gives entry 2. An empty list or a
// negative index gives the caller's fallback instead.
template <class List>
auto lastOf(const List& list, int i, typename List::value_type none) -> typename List::value_type
{
    if (list.isEmpty() || i < 0)
        return none;
    return list.at(std::min(i, int(list.size()) - 1));
}

// The first column colours; later columns get random ones.
const quint32 kColumnColors[] = { 0xFF0000, 0xFFFF00, 0x00FF00, 0x0000FF, 0xFF00FF,
                                  0x00FFFF, 0xFF8000, 0x0080FF, 0xFF0080 };

// A negative count gives an empty vector instead of a huge allocation.
QVector<qint32> identity(int n)
{
    QVector<qint32> v(std::max(0, n));
    for (int i = 0; i < v.size(); ++i)
        v[i] = i;
    return v;
}

// An empty vector counts as plain order, so an axis without entries does not look translated.
bool isIdentity(const QVector<qint32>& v)
{
    for (int i = 0; i < v.size(); ++i) {
        if (v.at(i) != i)
            return false;
    }
    return true;
}

// As many distinct values as there are entries, all within 0..size - 1, must cover each index
// once, so {2, 0, 1} passes and {0, 0, 2} fails at its second 0.
bool isPermutation(const QVector<qint32>& v)
{
    QVector<bool> seen(v.size(), false);
    for (qint32 e : v) {
        // The range tests come first because seen.at(e) may be reached only with a valid index.
        if (e < 0 || e >= v.size() || seen.at(e))
            return false;
        seen[e] = true;
    }
    return true;
}

// A translation entry as the readers take it: 16-bit, then checked
// against the count so that no read leaves the table.
int stored(const QVector<qint32>& trans, int display, int count)
{
    if (display < 0 || display >= trans.size())
        return -1;
    // Narrowing comes before the range check, so an entry of 65537 reads as 1 and may pass, while
    // 40000 turns negative and gives -1.
    const int s = qint16(trans.at(display));
    return s >= 0 && s < count ? s : -1;
}

} // namespace

CGVPChartData::CGVPChartData()
    : m_strTitle(QStringLiteral("Chart"))
    , m_strSubTitle(QStringLiteral("Sub Title"))
    , m_strXAxisTitle(QStringLiteral("X Axis"))
    , m_strYAxisTitle(QStringLiteral("Y Axis"))
{
}

CGVPChartData::CGVPChartData(GVPChartDataId id)
    : CGVPChartData()
{
    m_nDataId = id;
}

// The sizes are set in the body because a delegating constructor cannot have further member
// initialisers. Negative sizes become 0, and all per-row and per-column tables get lengths
// matching the counts.
CGVPChartData::CGVPChartData(qint16 cols, qint16 rows)
    : CGVPChartData()
{
    m_nRows = std::max<qint16>(0, rows);
    m_nCols = std::max<qint16>(0, cols);
    // The product is computed in int, where even 32767 * 32767 still fits.
    m_values.fill(0.0, m_nRows * m_nCols);
    m_colColors.resize(m_nCols);
    for (int r = 0; r < m_nRows; ++r)
        m_rowTexts.append(QStringLiteral("row%1").arg(r));
    const int known = int(sizeof(kColumnColors) / sizeof(kColumnColors[0]));
    for (int c = 0; c < m_nCols; ++c) {
        m_colTexts.append(QStringLiteral("Column%1").arg(c));
        // Columns 0 to 8 take the fixed colours; from column 9 on the colour is drawn from
        // 0..0xFFFFFF, so two charts built with the same sizes can differ there.
        m_colColors[c] = GVPColor(c < known ? kColumnColors[c] : QRandomGenerator::global()->bounded(0x1000000u));
    }
    m_rowNumFmt.fill(-1, m_nRows);
    m_colNumFmt.fill(-1, m_nCols);
    m_rowTrans = identity(m_nRows);
    m_colTrans = identity(m_nCols);
}

// QObject cannot be copied, so the base is built afresh and the copy has no parent and no signal
// connections. Reference count, data id, column colours and selection are not taken over; the move
// constructor adds those itself.
CGVPChartData::CGVPChartData(const CGVPChartData& o)
    : QObject()
    , m_nSelResult(o.m_nSelResult)
    , m_nTranslation(o.m_nTranslation)
    , m_nRows(o.m_nRows)
    , m_nCols(o.m_nCols)
    , m_strTitle(o.m_strTitle)
    , m_strSubTitle(o.m_strSubTitle)
    , m_strXAxisTitle(o.m_strXAxisTitle)
    , m_strYAxisTitle(o.m_strYAxisTitle)
    , m_strZAxisTitle(o.m_strZAxisTitle)
    , m_nFormat(o.m_nFormat)
    , m_values(o.m_values)
    , m_colTexts(o.m_colTexts)
    , m_rowTexts(o.m_rowTexts)
    , m_rowNumFmt(o.m_rowNumFmt)
    , m_colNumFmt(o.m_colNumFmt)
    , m_rowTrans(o.m_rowTrans)
    , m_colTrans(o.m_colTrans)
    , m_nReadOnly(o.m_nReadOnly)
    , m_dYMin(o.m_dYMin)
    , m_dYMax(o.m_dYMax)
{
    // An array member cannot be initialised from another array in the initialiser list, hence the
    // copy in the body.
    std::copy(std::begin(o.m_strExtra), std::end(o.m_strExtra), std::begin(m_strExtra));
}

// Delegates to the copy constructor, so apart from the colours, which are moved out, the source
// keeps its contents, including its reference count.
CGVPChartData::CGVPChartData(CGVPChartData&& o)
    : CGVPChartData(static_cast<const CGVPChartData&>(o))
{
    m_nRefCount = o.m_nRefCount;
    m_nDataId = o.m_nDataId;
    m_colColors = std::move(o.m_colColors);
    m_selection = o.m_selection;
}

CGVPChartData::~CGVPChartData() = default;

void CGVPChartData::SetNonNumericData(const CGVPChartData& o)
{
    m_strTitle = o.m_strTitle;
    m_strSubTitle = o.m_strSubTitle;
    m_strXAxisTitle = o.m_strXAxisTitle;
    m_strYAxisTitle = o.m_strYAxisTitle;
    m_strZAxisTitle = o.m_strZAxisTitle;
    m_nFormat = o.m_nFormat;
    std::copy(std::begin(o.m_strExtra), std::end(o.m_strExtra), std::begin(m_strExtra));
    const int cols = std::min<int>(m_nCols, o.m_nCols);
    for (int c = 0; c < cols && c < o.m_colTexts.size(); ++c)
        m_colTexts.append(o.m_colTexts.at(c));
    const int rows = std::min<int>(m_nRows, o.m_nRows);
    for (int r = 0; r < rows && r < o.m_rowTexts.size(); ++r)
        m_rowTexts.append(o.m_rowTexts.at(r));
}

QString CGVPChartData::GetColText(short i) const
{
    return lastOf(m_colTexts, i, QString());
}

QString CGVPChartData::GetRowText(short i) const
{
    return lastOf(m_rowTexts, i, QString());
}

GVPColor CGVPChartData::GetColColor(int i) const
{
    return lastOf(m_colColors, i, InvalidColor());
}

void CGVPChartData::SetColColor(int col, const GVPColor& color)
{
    if (col >= 0 && col < m_colColors.size())
        m_colColors[col] = color;
}

// Takes the row first, unlike the getters below, which take the column first. Outside the table it
// gives 0.0, not kMissing, so a caller cannot tell such a cell from a stored zero.
double CGVPChartData::Value(int row, int col) const
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols)
        return 0.0;
    // Columns lie one after another, each m_nRows long: with 3 rows, row 1 of column 2 is at index
    // 2 * 3 + 1 = 7.
    const int i = col * m_nRows + row;
    return i < m_values.size() ? m_values.at(i) : 0.0;
}

// Both axes are mapped whatever m_nTranslation says; an axis in plain order maps to itself. The
// size test guards At against a value vector shorter than the counts promise.
double CGVPChartData::GetTransData(short col, short row) const
{
    const int c = stored(m_colTrans, col, m_nCols);
    const int r = stored(m_rowTrans, row, m_nRows);
    if (c < 0 || r < 0 || c * m_nRows + r >= m_values.size())
        return kMissing;
    return At(c, r);
}

// Gives the cell's share of its column or row, measured in absolute values so that negative cells
// do not cancel others. In a column holding 1 and -3, row 1 gives 3 / 4 * 100 = 75.
double CGVPChartData::GetDataInPercent(short col, short row, bool byColumn) const
{
    if (col < 0 || col >= m_nCols || row < 0 || row >= m_nRows || m_values.size() < m_nCols * m_nRows)
        return kMissing;
    double sum = 0;
    if (byColumn) {
        for (int r = 0; r < m_nRows; ++r) {
            const double v = At(col, r);
            if (v != kMissing)
                sum += std::fabs(v);
        }
    } else {
        for (int c = 0; c < m_nCols; ++c) {
            const double v = At(c, row);
            if (v != kMissing)
                sum += std::fabs(v);
        }
    }
    // A column or row of zeros or missing cells has no shares, and dividing would give NaN.
    if (sum == 0)
        return kMissing;
    return std::fabs(At(col, row)) / sum * 100;
}

// Maps to stored indices first; the total runs over a whole column or row, so the display order
// does not affect it.
double CGVPChartData::GetTransDataInPercent(short col, short row, bool byColumn) const
{
    const int c = stored(m_colTrans, col, m_nCols);
    const int r = stored(m_rowTrans, row, m_nRows);
    if (c < 0 || r < 0)
        return kMissing;
    return GetDataInPercent(short(c), short(r), byColumn);
}

// Maps the row only while the row translation is the active one; otherwise the given index is used
// as it is. The result is -1 both for an index outside the table and for a row without a format
// id.
qint32 CGVPChartData::GetTransNumFormatIdRow(short row) const
{
    const int r = m_nTranslation == 2 ? stored(m_rowTrans, row, m_nRows) : row;
    return r >= 0 && r < m_rowNumFmt.size() ? m_rowNumFmt.at(r) : -1;
}

qint32 CGVPChartData::GetTransNumFormatIdCol(short col) const
{
    const int c = m_nTranslation == 1 ? stored(m_colTrans, col, m_nCols) : col;
    return c >= 0 && c < m_colNumFmt.size() ? m_colNumFmt.at(c) : -1;
}

namespace {

// The inverse of reading trans: finds the position that holds s. With {2, 0, 1}, s = 2 gives 0 and
// s = 0 gives 1. If s occurs twice the last position wins, and if it does not occur or is out of
// range, s comes back unchanged.
short tableIndex(const QVector<qint32>& trans, short s, int count)
{
    if (s < 0 || s >= count)
        return s;
    short found = s;
    for (int i = 0; i < trans.size(); ++i) {
        if (trans.at(i) == s)
            found = short(i);
    }
    return found;
}

} // namespace

short CGVPChartData::GetTableIndexRow(short s) const
{
    return tableIndex(m_rowTrans, s, m_nRows);
}

short CGVPChartData::GetTableIndexCol(short s) const
{
    return tableIndex(m_colTrans, s, m_nCols);
}

void CGVPChartData::CalcMinMaxValue(double& rMin, double& rMax) const
{
    // On an empty range minmax_element returns the end iterator, which must not be dereferenced,
    // so an empty table reports 0 for both limits.
    if (m_nRows <= 0 || m_nCols <= 0 || m_values.isEmpty()) {
        rMin = rMax = 0;
        return;
    }
    const auto mm = std::minmax_element(m_values.constBegin(), m_values.constEnd());
    rMin = *mm.first;
    rMax = *mm.second;
}

namespace {

// The target keeps its size, so the caller must supply at least that many entries; a null pointer
// leaves the table as it was.
void copyInto(QVector<qint32>& to, const qint32* pFrom)
{
    if (!pFrom)
        return;
    std::copy(pFrom, pFrom + to.size(), to.begin());
}

} // namespace

// Entries are taken unchecked, and m_nTranslation is not changed here. VerifyTranslation can then
// move it from 0 to the axis that is no longer in plain order.
void CGVPChartData::SetRowTranslation(const qint32* pArray)
{
    copyInto(m_rowTrans, pArray);
}

void CGVPChartData::SetColTranslation(const qint32* pArray)
{
    copyInto(m_colTrans, pArray);
}

void CGVPChartData::SetRowNumFmtTable(const qint32* pArray)
{
    copyInto(m_rowNumFmt, pArray);
}

void CGVPChartData::SetColNumFmtTable(const qint32* pArray)
{
    copyInto(m_colNumFmt, pArray);
}

// Pass the member itself, not a copy: its address decides whether the active translation is being
// dropped. Resetting the rows while the columns are translated leaves the state at 1.
void CGVPChartData::ResetTranslation(QVector<qint32>& rArray, int count)
{
    rArray = identity(count);
    if ((&rArray == &m_rowTrans && m_nTranslation == 2) || (&rArray == &m_colTrans && m_nTranslation == 1))
        m_nTranslation = 0;
}

// Changes the display order only, not the stored values. It refuses while columns are translated,
// since just one axis may be translated at a time. Returns 1 when the swap was made, 0 otherwise.
int CGVPChartData::SwapRowTranslation(short a, short b)
{
    if (m_nTranslation == 1 || a < 0 || b < 0 || a >= m_nRows || b >= m_nRows || m_rowTrans.size() < m_nRows)
        return 0;
    std::swap(m_rowTrans[a], m_rowTrans[b]);
    m_nTranslation = 2;
    // A second swap of the same two rows restores plain order, and this call then brings the state
    // back to 0.
    VerifyTranslation();
    return 1;
}

int CGVPChartData::SwapColTranslation(short a, short b)
{
    if (m_nTranslation == 2 || a < 0 || b < 0 || a >= m_nCols || b >= m_nCols || m_colTrans.size() < m_nCols)
        return 0;
    std::swap(m_colTrans[a], m_colTrans[b]);
    m_nTranslation = isIdentity(m_colTrans) ? 0 : 1;
    return 1;
}

namespace {

// One place up (down = 0; index 1 cannot move before 0 this way) or down.
bool moveOne(QVector<qint32>& trans, short at, short down)
{
    if (down == 0) {
        if (at < 2 || at >= trans.size())
            return false;
        std::swap(trans[at], trans[at - 1]);
        return true;
    }
    if (at < 0 || at + 1 >= trans.size())
        return false;
    // Any nonzero down ends up here. With {0, 1, 2}, moving index 1 down gives {0, 2, 1}.
    std::swap(trans[at], trans[at + 1]);
    return true;
}

} // namespace

int CGVPChartData::TransRow(short row, short down)
{
    // The state is tested first, so a refused call does not touch the array.
    if (m_nTranslation == 1 || !moveOne(m_rowTrans, row, down))
        return 0;
    m_nTranslation = 2;
    return 1;
}

int CGVPChartData::TransCol(short col, short down)
{
    if (m_nTranslation == 2 || !moveOne(m_colTrans, col, down))
        return 0;
    m_nTranslation = 1;
    return 1;
}

// Compares the state with the two arrays. It returns 1 if they already agree; 0 means either that
// the state was just corrected or that the other axis is out of order too, which a single state
// cannot express.
int CGVPChartData::VerifyTranslation()
{
    const bool rowsPlain = isIdentity(m_rowTrans);
    const bool colsPlain = isIdentity(m_colTrans);
    switch (m_nTranslation) {
    case 0:
        if (rowsPlain && colsPlain)
            return 1;
        m_nTranslation = colsPlain ? 2 : 1;
        return 0;
    case 1:
        if (!rowsPlain)
            return 0;
        if (!colsPlain)
            return 1;
        m_nTranslation = 0;
        return 0;
    case 2:
        if (!colsPlain)
            return 0;
        if (!rowsPlain)
            return 1;
        m_nTranslation = 0;
        return 0;
    default:
        return 0;
    }
}

// Called after rows or columns were inserted or removed, when rArray may hold -1 placeholders or
// indices that no longer exist. An array that is not the active translation is simply renumbered.
void CGVPChartData::UpdateTranslation(QVector<qint32>& rArray, int count)
{
    const bool named = (&rArray == &m_rowTrans && m_nTranslation == 2) || (&rArray == &m_colTrans && m_nTranslation == 1);
    if (!named) {
        ResetTranslation(rArray, count);
        return;
    }
    if (count <= 0)
        return;
    int m = 0;
    for (qint32 e : rArray)
        m = std::max(m, int(e));
    // Too small a maximum means the entries cannot cover 0..count - 1. After {2, 0, 1} loses its
    // first entry, {0, 1} has maximum 1 against a count of 2 and is renumbered.
    if (m < count) {
        ResetTranslation(rArray, count);
        return;
    }
    const int c = rArray.indexOf(-1);
    const int b = rArray.lastIndexOf(-1);
    if (b - c > 0 && b - c == count - m) {
        for (qint32& e : rArray) {
            if (e > c)
                e = b + e - c;
        }
        int next = c;
        for (qint32& e : rArray) {
            if (e == -1)
                e = next++;
        }
    }
    // Whatever the repair did, readers must stay inside the values.
    if (rArray.size() != count || !isPermutation(rArray))
        ResetTranslation(rArray, count);
}

// The index on the translated axis is first replaced by its position in the translation, so the
// comparison is between selections in the same form. A repeated selection, or one with nInfo2 of
// 0, returns m_nSelResult and stores nothing; a new one is stored and gives 0.
int CGVPChartData::SubmitSelection(const GVPChartSelection& info)
{
    GVPChartSelection s = info;
    if (m_nTranslation == 2)
        s.nRow = GetTableIndexRow(short(s.nRow));
    if (m_nTranslation == 1)
        s.nCol = GetTableIndexCol(short(s.nCol));
    if (s == m_selection || s.nInfo2 == 0)
        return m_nSelResult;
    m_selection = s;
    return 0;
}

void CGVPChartData::InitNumFmt()
{
    m_rowNumFmt.fill(-1);
    m_colNumFmt.fill(-1);
}

// Returns 1 just for the call that brings the count to 0. The object is not deleted here, and
// further calls leave the count at 0.
int CGVPChartData::DecreaseRefCount()
{
    if (m_nRefCount == 0)
        return 0;
    return --m_nRefCount == 0 ? 1 : 0;
}

// ---- structure changes ----

void CGVPChartData::InsertRows(short at, short n)
{
    // The counts are 16-bit, which sets the limit of 32767. Inserting at m_nRows is allowed and
    // appends.
    if (at < 0 || at > m_nRows || n <= 0 || m_nRows + n > 32767 || m_values.size() < m_nRows * m_nCols)
        return;
    const int rows = m_nRows + n;
    QVector<double> values(rows * m_nCols, 0.0);
    for (int c = 0; c < m_nCols; ++c) {
        // More rows make each column block longer, so cells move even in front of the gap. With 2
        // rows and one inserted at 1, the cell in column 1, row 1 goes from index 3 to 1 * 3 + 2 =
        // 5.
        for (int r = 0; r < m_nRows; ++r)
            values[c * rows + (r < at ? r : r + n)] = At(c, r);
    }
    QVector<qint32> fmt(rows, -1), trans(rows, -1);
    for (int r = 0; r < m_nRows; ++r) {
        const int to = r < at ? r : r + n;
        fmt[to] = m_rowNumFmt.value(r, -1);
        trans[to] = m_rowTrans.value(r, -1);
    }
    // The label list may be shorter than the row count; the position is then cut to its end.
    for (int i = 0; i < n; ++i)
        m_rowTexts.insert(std::min<int>(at, m_rowTexts.size()), QString());
    m_values = values;
    m_rowNumFmt = fmt;
    m_rowTrans = trans;
    // The count changes only after the old cells have been read, because the old layout depends on
    // it.
    m_nRows = qint16(rows);
    UpdateTranslation(m_rowTrans, rows);
}

// Columns are contiguous blocks of unchanged length here, so those from the insertion point on
// shift as a whole by n columns.
void CGVPChartData::InsertCols(short at, short n)
{
    if (at < 0 || at > m_nCols || n <= 0 || m_nCols + n > 32767 || m_values.size() < m_nRows * m_nCols)
        return;
    const int cols = m_nCols + n;
    QVector<double> values(m_nRows * cols, 0.0);
    for (int c = 0; c < m_nCols; ++c) {
        const int to = c < at ? c : c + n;
        for (int r = 0; r < m_nRows; ++r)
            values[to * m_nRows + r] = At(c, r);
    }
    QVector<qint32> fmt(cols, -1), trans(cols, -1);
    for (int c = 0; c < m_nCols; ++c) {
        const int to = c < at ? c : c + n;
        fmt[to] = m_colNumFmt.value(c, -1);
        trans[to] = m_colTrans.value(c, -1);
    }
    for (int i = 0; i < n; ++i)
        m_colTexts.insert(std::min<int>(at, m_colTexts.size()), QString());
    m_values = values;
    m_colNumFmt = fmt;
    m_colTrans = trans;
    m_nCols = qint16(cols);
    UpdateTranslation(m_colTrans, cols);
}

void CGVPChartData::RemoveRows(short first, short n)
{
    if (first < 0 || first >= m_nRows || m_values.size() < m_nRows * m_nCols)
        return;
    // The range is cut at the last row: with 5 rows, first = 3 and n = 4 remove 2. A zero or
    // negative n is turned away by the next test.
    const int k = first + n > m_nRows ? m_nRows - first : n;
    if (k <= 0)
        return;
    const int rows = m_nRows - k;
    QVector<double> values(rows * m_nCols);
    for (int c = 0; c < m_nCols; ++c) {
        for (int r = 0; r < rows; ++r)
            values[c * rows + r] = At(c, r < first ? r : r + k);
    }
    m_values = values;
    // The table can be shorter than first, which would make the difference negative; the inner
    // bound stops at its end.
    m_rowNumFmt.remove(first, std::max(0, std::min<int>(k, m_rowNumFmt.size() - first)));
    m_rowTrans.remove(first, std::max(0, std::min<int>(k, m_rowTrans.size() - first)));
    for (int i = 0; i < k && first < m_rowTexts.size(); ++i)
        m_rowTexts.removeAt(first);
    m_rowNumFmt.resize(rows);
    m_nRows = qint16(rows);
    UpdateTranslation(m_rowTrans, rows);
}

void CGVPChartData::RemoveCols(short first, short n)
{
    if (first < 0 || first >= m_nCols || m_values.size() < m_nRows * m_nCols)
        return;
    const int k = first + n > m_nCols ? m_nCols - first : n;
    if (k <= 0)
        return;
    const int cols = m_nCols - k;
    // A column range is one contiguous run, so unlike RemoveRows no cells have to be laid out
    // anew.
    m_values.remove(first * m_nRows, k * m_nRows);
    // The entry check only asks for enough values; this drops any surplus.
    m_values.resize(cols * m_nRows);
    m_colNumFmt.remove(first, std::max(0, std::min<int>(k, m_colNumFmt.size() - first)));
    m_colTrans.remove(first, std::max(0, std::min<int>(k, m_colTrans.size() - first)));
    for (int i = 0; i < k && first < m_colTexts.size(); ++i)
        m_colTexts.removeAt(first);
    m_colNumFmt.resize(cols);
    m_nCols = qint16(cols);
    UpdateTranslation(m_colTrans, cols);
}

namespace {

// Orders a and b, the larger clamped to 0..count - 1 and the smaller to
// 0..count - 2; false when there are not two entries to swap.
bool swapPair(short& a, short& b, int count)
{
    if (count < 2)
        return false;
    if (a > b)
        std::swap(a, b);
    // With count = 4, the pair 5 and 1 becomes a = 1, b = 3. Equal indices at the very end do not
    // stay equal: 3 and 3 become 2 and 3, so callers must not pass an index pair that means no
    // swap.
    b = short(std::clamp<int>(b, 0, count - 1));
    a = short(std::clamp<int>(a, 0, count - 2));
    return true;
}

template <class T>
void swapAt(QVector<T>& v, int a, int b)
{
    if (a < v.size() && b < v.size())
        std::swap(v[a], v[b]);
}

} // namespace

// Moves the stored rows with their labels and format ids, then puts the row display order back to
// plain. Out-of-range indices are clamped, not refused.
void CGVPChartData::SwapRows(short a, short b)
{
    if (!swapPair(a, b, m_nRows) || m_values.size() < m_nRows * m_nCols)
        return;
    for (int c = 0; c < m_nCols; ++c)
        std::swap(m_values[c * m_nRows + a], m_values[c * m_nRows + b]);
    // After swapPair a is not above b, so testing b covers both.
    if (b < m_rowTexts.size())
        m_rowTexts.swapItemsAt(a, b);
    swapAt(m_rowNumFmt, a, b);
    swapAt(m_rowTrans, a, b);
    ResetTranslation(m_rowTrans, m_nRows);
}

void CGVPChartData::SwapCols(short a, short b)
{
    if (!swapPair(a, b, m_nCols) || m_values.size() < m_nRows * m_nCols)
        return;
    for (int r = 0; r < m_nRows; ++r)
        std::swap(m_values[a * m_nRows + r], m_values[b * m_nRows + r]);
    if (b < m_colTexts.size())
        m_colTexts.swapItemsAt(a, b);
    swapAt(m_colNumFmt, a, b);
    swapAt(m_colTrans, a, b);
    ResetTranslation(m_colTrans, m_nCols);
}

namespace {

// Quicksort of start..end inclusive with the last element as pivot; the
// smaller side recurses, so the depth stays logarithmic.
template <class Key, class Swap>
void quickSort(int start, int end, Key key, Swap swap)
{
    while (start < end) {
        // The pivot element stays at end until the loop is over, since j stops before it. With
        // keys 3, 1, 2 the pivot is 2: 1 is swapped to the front, then the pivot goes to index 1,
        // giving 1, 2, 3.
        const double pivot = key(end);
        int i = start;
        for (int j = start; j < end; ++j) {
            if (key(j) < pivot) {
                // Equal indices must not reach swap: SwapRows and SwapCols would exchange the last
                // two entries when both name the last one.
                if (i != j)
                    swap(i, j);
                ++i;
            }
        }
        if (i != end)
            swap(i, end);
        // The pivot at i is in its final place. The loop goes on with the larger side instead of
        // recursing into it.
        if (i - start < end - i) {
            quickSort(start, i - 1, key, swap);
            start = i + 1;
        } else {
            quickSort(i + 1, end, key, swap);
            end = i - 1;
        }
    }
}

} // namespace

// Sorts the values of this one column in ascending order; other columns, labels and format ids
// stay where they are. Use QuickSortTableRows to move whole rows.
void CGVPChartData::QuickSortRows(int start, int end, short col)
{
    if (col < 0 || col >= m_nCols || start < 0 || end >= m_nRows || m_values.size() < m_nRows * m_nCols)
        return;
    // The pointer stays valid during the sort because the swaps do not resize the vector.
    double* v = m_values.data() + col * m_nRows;
    quickSort(start, end, [v](int i) { return v[i]; }, [v](int i, int j) { std::swap(v[i], v[j]); });
}

void CGVPChartData::QuickSortCols(int start, int end, short row)
{
    if (row < 0 || row >= m_nRows || start < 0 || end >= m_nCols || m_values.size() < m_nRows * m_nCols)
        return;
    double* v = m_values.data();
    const int rows = m_nRows;
    quickSort(start, end, [=](int c) { return v[c * rows + row]; },
              [=](int a, int b) { std::swap(v[a * rows + row], v[b * rows + row]); });
}

// Keys are read from the table each time, so they follow the rows as SwapRows moves them. Each
// swap also resets the row translation.
void CGVPChartData::QuickSortTableRows(int start, int end, short col)
{
    if (col < 0 || col >= m_nCols || start < 0 || end >= m_nRows || m_values.size() < m_nRows * m_nCols)
        return;
    quickSort(start, end, [this, col](int r) { return At(col, r); },
              [this](int a, int b) { SwapRows(short(a), short(b)); });
}

void CGVPChartData::QuickSortTableCols(int start, int end, short row)
{
    if (row < 0 || row >= m_nRows || start < 0 || end >= m_nCols || m_values.size() < m_nRows * m_nCols)
        return;
    quickSort(start, end, [this, row](int c) { return At(c, row); },
              [this](int a, int b) { SwapCols(short(a), short(b)); });
}

// The row translation is reset even when col is out of range and nothing was sorted.
void CGVPChartData::SortRows(short col)
{
    QuickSortRows(0, m_nRows - 1, col);
    ResetTranslation(m_rowTrans, m_nRows);
}

void CGVPChartData::SortCols(short row)
{
    QuickSortCols(0, m_nCols - 1, row);
    ResetTranslation(m_colTrans, m_nCols);
}

void CGVPChartData::SortTableRows(short col)
{
    QuickSortTableRows(0, m_nRows - 1, col);
    ResetTranslation(m_rowTrans, m_nRows);
}

void CGVPChartData::SortTableCols(short row)
{
    QuickSortTableCols(0, m_nCols - 1, row);
    ResetTranslation(m_colTrans, m_nCols);
}

// ---- stream form ----

void CGVPChartData::ResetToEmpty()
{
    m_nRows = m_nCols = 0;
    m_values.clear();
    m_colTexts.clear();
    m_rowTexts.clear();
    m_rowNumFmt.clear();
    m_colNumFmt.clear();
    m_rowTrans.clear();
    m_colTrans.clear();
    m_nTranslation = 0;
}

// The reading half must take the fields in exactly the order in which the storing half writes
// them. Number format ids and column colours are not part of the stream.
void CGVPChartData::Serialize(QDataStream& ar, bool bStoring)
{
    if (bStoring) {
        ar << m_nCols << m_nRows;
        // value() supplies a default where a vector is too short, so the number of entries written
        // matches the counts in front of them. The translations fall back to plain order in the
        // same way.
        for (int i = 0; i < m_nCols * m_nRows; ++i)
            ar << m_values.value(i);
        ar << m_strTitle << m_strSubTitle << m_strXAxisTitle << m_strYAxisTitle << m_strZAxisTitle;
        for (int c = 0; c < m_nCols; ++c)
            ar << m_colTexts.value(c);
        for (int r = 0; r < m_nRows; ++r)
            ar << m_rowTexts.value(r);
        ar << m_nFormat;
        for (int c = 0; c < m_nCols; ++c)
            ar << qint32(m_colTrans.value(c, c));
        for (int r = 0; r < m_nRows; ++r)
            ar << qint32(m_rowTrans.value(r, r));
        ar << m_nTranslation;
        return;
    }

    qint16 cols = 0, rows = 0;
    ar >> cols >> rows;
    // Each value takes 8 bytes and every text, translation entry and the
    // rest at least 4: counts the stream cannot hold are refused before
    // anything is allocated.
    const qint64 least = 8LL * cols * rows + 4LL * 5 + 8LL * (qint64(cols) + rows) + 2 + 4;
    QIODevice* dev = ar.device();
    if (ar.status() != QDataStream::Ok || cols < 0 || rows < 0
        || (dev && !dev->isSequential() && dev->bytesAvailable() < least)) {
        ResetToEmpty();
        // An error the stream already reported is kept.
        if (ar.status() == QDataStream::Ok)
            ar.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    // From here on a failed read leaves an empty table. The titles are read straight into the
    // members and may already be replaced by then.
    ResetToEmpty();
    QVector<double> values;
    for (int i = 0; i < cols * rows && ar.status() == QDataStream::Ok; ++i) {
        double v = 0;
        ar >> v;
        values.append(v);
    }
    ar >> m_strTitle >> m_strSubTitle >> m_strXAxisTitle >> m_strYAxisTitle >> m_strZAxisTitle;
    QStringList colTexts, rowTexts;
    for (int c = 0; c < cols && ar.status() == QDataStream::Ok; ++c) {
        QString s;
        ar >> s;
        colTexts.append(s);
    }
    for (int r = 0; r < rows && ar.status() == QDataStream::Ok; ++r) {
        QString s;
        ar >> s;
        rowTexts.append(s);
    }
    ar >> m_nFormat;
    QVector<qint32> colTrans, rowTrans;
    for (int c = 0; c < cols && ar.status() == QDataStream::Ok; ++c) {
        qint32 e = 0;
        ar >> e;
        colTrans.append(e);
    }
    for (int r = 0; r < rows && ar.status() == QDataStream::Ok; ++r) {
        qint32 e = 0;
        ar >> e;
        rowTrans.append(e);
    }
    qint32 state = 0;
    ar >> state;
    // Counts, values, labels and translations are taken over together, once everything has been
    // read, so the counts cannot disagree with the vectors.
    if (ar.status() != QDataStream::Ok)
        return;
    m_nCols = cols;
    m_nRows = rows;
    m_values = values;
    m_colTexts = colTexts;
    m_rowTexts = rowTexts;
    // The stream carries no format ids, so rows and columns start without one.
    m_rowNumFmt.fill(-1, rows);
    m_colNumFmt.fill(-1, cols);
    m_colTrans = colTrans;
    m_rowTrans = rowTrans;
    m_nTranslation = state;
    // A translation that is no permutation would send readers outside the
    // values: such a table is read without its translations.
    if (!isPermutation(m_colTrans) || !isPermutation(m_rowTrans) || state < 0 || state > 2) {
        m_colTrans = identity(cols);
        m_rowTrans = identity(rows);
        m_nTranslation = 0;
    }
}
