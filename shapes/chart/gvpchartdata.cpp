#include "shapes/chart/gvpchartdata.h"

#include <QtCore/QRandomGenerator>

namespace {

template <class List>
auto lastClamped(const List& list, int i) -> typename List::value_type
{
    if (list.isEmpty())
        return typename List::value_type();
    return list.at(qBound(0, i, int(list.size()) - 1));
}

// The first column colours; later columns get random ones.
const quint32 kColumnColors[] = { 0xFF0000, 0xFFFF00, 0x00FF00, 0x0000FF, 0xFF00FF,
                                  0x00FFFF, 0xFF8000, 0x0080FF, 0xFF0080 };

} // namespace

CGVPChartData::CGVPChartData(qint16 cols, qint16 rows)
    : m_nRows(qMax<qint16>(0, rows))
    , m_nCols(qMax<qint16>(0, cols))
    , m_strTitle(QStringLiteral("Chart"))
    , m_strSubTitle(QStringLiteral("Sub Title"))
    , m_strXAxisTitle(QStringLiteral("X Axis"))
    , m_strYAxisTitle(QStringLiteral("Y Axis"))
    , m_values(m_nRows * m_nCols, 0.0)
    , m_colColors(m_nCols, GVPColor(0))
{
    for (int r = 0; r < m_nRows; ++r)
        m_rowTexts.append(QStringLiteral("row%1").arg(r));
    for (int c = 0; c < m_nCols; ++c) {
        m_colTexts.append(QStringLiteral("Column%1").arg(c));
        const int known = int(sizeof(kColumnColors) / sizeof(kColumnColors[0]));
        m_colColors[c] = GVPColor(c < known ? kColumnColors[c] : QRandomGenerator::global()->bounded(0x1000000u));
    }
}

void CGVPChartData::SetColColor(int col, const GVPColor& color)
{
    if (col >= 0 && col < m_colColors.size())
        m_colColors[col] = color;
}

GVPColor CGVPChartData::GetColColor(int i) const
{
    return lastClamped(m_colColors, i);
}

QString CGVPChartData::GetRowText(short i) const
{
    return lastClamped(m_rowTexts, i);
}

QString CGVPChartData::GetColText(short i) const
{
    return lastClamped(m_colTexts, i);
}

double CGVPChartData::Value(int row, int col) const
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols)
        return 0.0;
    const int i = col * m_nRows + row;
    return i < m_values.size() ? m_values.at(i) : 0.0;
}
