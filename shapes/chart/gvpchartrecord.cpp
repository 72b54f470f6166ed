/*
 * Saves and loads a chart as one flat binary sequence through QDataStream. The stream carries no
 * field names, so reading has to take the same fields in the same order and widths as writing,
 * including those it drops. Loading goes from the base group through the data table to the
 * settings, and applies bar gaps and axis visibility last, after InitChartData has run. If the
 * table or the segment count turns out bad, the chart is left with the default table.
 */
#include "shapes/chart/carchive.h"
#include "shapes/chart/gvpchartdata.h"
#include "shapes/chart/gvpchartshape.h"

#include <QtCore/QIODevice>

#include <algorithm>

namespace {

// On a failed read this gives 0, and the error stays in the stream's status. Callers can therefore
// read several fields and check once.
qint16 read16(QDataStream& ar)
{
    qint16 v = 0;
    ar >> v;
    return v;
}

qint32 read32(QDataStream& ar)
{
    qint32 v = 0;
    ar >> v;
    return v;
}

double readDouble(QDataStream& ar)
{
    double v = 0;
    ar >> v;
    return v;
}

QString readString(QDataStream& ar)
{
    QString v;
    ar >> v;
    return v;
}

GVPPoint readPoint(QDataStream& ar)
{
    GVPPoint p;
    ar >> p;
    return p;
}

// Whether the bytes left can hold `bytes` more; an unknown length can.
bool fits(QDataStream& ar, qint64 bytes)
{
    // A sequential device reports just the bytes that have arrived so far, so its count cannot
    // prove that data is short.
    QIODevice* dev = ar.device();
    return !dev || dev->isSequential() || dev->bytesAvailable() >= bytes;
}

} // namespace

// Both directions live here: the storing branch returns early and the rest loads. Many 32-bit
// members are stored as 16-bit values, so the casts on one side must match read16 on the other.
void CGVPChartShape::Serialize(CArchive& archive, const int& storing)
{
    QDataStream& ar = archive.GetStream();
    if (storing) {
        CGVGroupShape::WriteData(ar);
        ar << qint16(m_pTable ? 1 : 0);
        if (m_pTable)
            m_pTable->Serialize(ar, true);
        ar << qint32(m_nSetting31) << m_dSetting[0] << qint16(m_nStyle);
        for (qint32 v : m_nSmall)
            ar << qint16(v);
        ar << qint32(10) << qint32(0) << qint32(m_nNetSetting);
        ar << static_cast<const CRect&>(m_rcChart) << qint32(m_nPieHeight) << qint16(m_nPieSegCount);
        // The count is already written, so a zero goes out per segment even when there is no
        // offset array.
        for (int i = 0; i < m_nPieSegCount; ++i)
            ar << qint32(m_pPieSegOfs ? m_pPieSegOfs[i] : 0);
        for (qint16 a : m_nAngle)
            ar << a;
        for (int i = 0; i < 5; ++i)
            ar << qint32(m_bShowTitle[i]) << m_strTitle[i];
        const CGVPChartAxis* axes[3] = { m_pAxisX, m_pAxisY, m_pAxisZ };
        for (int i = 0; i < 3; ++i)
            ar << qint32(axes[i]->m_bShowAxis) << qint32(m_bGrid[2 * i]) << qint32(m_bGrid[2 * i + 1])
               << qint32(axes[i]->m_bShowDescr && axes[i]->m_bShowAxis ? 1 : 0);
        // The description flag of each axis was combined with the axis flag just above, so a
        // hidden axis is loaded with its descriptions off.
        ar << qint16(m_nDataDescr) << qint32(m_bShowSymbols) << qint32(m_bSwitch) << m_dSetting[1] << qint32(16);
        // Four strings are written with or without a table; the reader counts on four.
        for (int i = 0; i < 4; ++i)
            ar << (m_pTable ? m_pTable->m_strExtra[i] : QString());
        ar << m_dSetting4 << qint32(m_nSetting33) << qint32(1);
        for (double v : m_dSettings34)
            ar << v;
        ar << qint32(m_nSplineOrder) << qint32(m_nSplineResolution) << qint32(m_bShowLegend) << m_dSetting[2]
           << qint32(m_nSetting30) << static_cast<const CSize&>(m_szBuild);
        for (qint32 v : m_nLayout)
            ar << qint16(v);
        ar << qint32(m_nFirstDescrWidth) << qint32(m_nLastDescrWidth);
        ar << static_cast<const CPoint&>(m_ptMainTitle) << static_cast<const CPoint&>(m_ptSubTitle)
           << static_cast<const CRect&>(m_rcLastChart);
        for (const GVPPoint* p : { &m_ptLegend, &m_ptXTitle, &m_ptYTitle, &m_ptFourth })
            ar << static_cast<const CPoint&>(*p);
        ar << qint16(m_bUseRelativePositions);
        for (qint32 v : m_nLayoutFlags)
            ar << qint16(v);
        // Flags 1 to 5 go here; flag 0, for the chart area, closes the record.
        for (int i = 1; i < 6; ++i)
            ar << qint32(m_bMoved[i]);
        for (GVPChartAdjust a : m_nTitleAnchor)
            ar << qint16(a);
        ar << qint16(m_nBarPercentWidth) << qint32(m_nDefaultColorSet) << qint32(m_nLineRowCount);
        for (qint32 v : m_nSettings112)
            ar << v;
        ar << qint32(-1);
        ar << qint32(m_aBarPrimary.GetGap()) << qint32(m_aBarPrimary.GetOverlap());
        ar << qint32(m_aBarSecondary.GetGap()) << qint32(m_aBarSecondary.GetOverlap());
        ar << qint32(m_bMoved[0]);
        return;
    }

    CGVGroupShape::ReadData(ar);
    if (ar.status() != QDataStream::Ok)
        return;
    const qint16 flag = read16(ar);
    // The table can be shared. It is deleted only when DecreaseRefCount reports that this chart
    // held the last reference.
    if (m_pTable && m_pTable->DecreaseRefCount())
        delete m_pTable;
    m_pTable = nullptr;
    // Flag 3 selects a table of id 3, while 1 and 2 give id 1. Any other value, such as the 0
    // written for a chart without data, leaves the table null.
    if (flag >= 1 && flag <= 3) {
        auto* table = new CGVPChartData(GVPChartDataId(flag == 3 ? 3 : 1));
        table->Serialize(ar, false);
        if (ar.status() != QDataStream::Ok) {
            // A table the record cannot hold: the default one instead.
            delete table;
            InitChartData(1);
            return;
        }
        // Taken over only once it has been read without error, and counted as this chart's
        // reference.
        m_pTable = table;
        ++m_pTable->m_nRefCount;
    }
    m_nSetting31 = read32(ar);
    m_dSetting[0] = readDouble(ar);
    if (m_pTable) {
        // The first value sets both limits, so nothing of the axis range from before the load
        // survives.
        bool first = true;
        for (int c = 0; c < GetColCount(); ++c) {
            for (int r = 0; r < GetRowCount(); ++r) {
                const double v = GetData(c, r, 0, 1);
                if (first || v < m_pAxisY->m_dMin)
                    m_pAxisY->m_dMin = v;
                if (first || v > m_pAxisY->m_dMax)
                    m_pAxisY->m_dMax = v;
                first = false;
            }
        }
    }
    // Read ahead of the segment offsets and the line count, which both depend on it.
    m_nStyle = GVP_CHART_STYLE(read16(ar));
    for (qint32& v : m_nSmall)
        v = read16(ar);
    // These three values are read just to step over them.
    read32(ar);
    read32(ar);
    read32(ar);
    CRect area;
    ar >> area;
    m_rcChart = area;
    m_nPieHeight = read32(ar);
    const qint16 count = std::max<qint16>(read16(ar), 0);
    // Each offset takes 4 bytes, so a count of 1000 needs 4000 bytes left. The test comes before
    // the old array is freed and a new one allocated.
    if (ar.status() != QDataStream::Ok || !fits(ar, 4LL * count)) {
        // A count that is too large is no stream error yet; setting the status lets the caller see
        // that loading failed.
        if (ar.status() == QDataStream::Ok)
            ar.setStatus(QDataStream::ReadCorruptData);
        // A record that fails leaves the default table, as a bad table count does.
        if (m_pTable && m_pTable->DecreaseRefCount())
            delete m_pTable;
        m_pTable = nullptr;
        InitChartData(1);
        return;
    }
    delete[] m_pPieSegOfs;
    // At least one element, so the pointer is valid even for a count of 0, and zeroed by the
    // trailing parentheses.
    m_pPieSegOfs = new qint32[size_t(std::max<int>(count, 1))]();
    m_nPieSegCount = count;
    for (int i = 0; i < count; ++i) {
        const qint32 ofs = read32(ar);
        // The offset is read in any case to keep the stream in step, but the plain pie style drops
        // it.
        m_pPieSegOfs[i] = m_nStyle == GVP_CS_PIE ? 0 : ofs;
    }
    for (qint16& a : m_nAngle)
        a = read16(ar);
    for (int i = 0; i < 5; ++i) {
        m_bShowTitle[i] = read32(ar);
        m_strTitle[i] = readString(ar);
    }
    // Held back in locals and applied at the end, after InitChartData(0).
    qint32 axisShow[3];
    qint32 axisDescr[3];
    for (int i = 0; i < 3; ++i) {
        axisShow[i] = read32(ar);
        m_bGrid[2 * i] = read32(ar);
        m_bGrid[2 * i + 1] = read32(ar);
        axisDescr[i] = read32(ar);
    }
    m_nDataDescr = read16(ar);
    m_bShowSymbols = read32(ar);
    m_bSwitch = read32(ar);
    m_dSetting[1] = readDouble(ar);
    read32(ar);
    for (int i = 0; i < 4; ++i) {
        const QString text = readString(ar);
        if (m_pTable)
            m_pTable->m_strExtra[i] = text;
    }
    m_dSetting4 = readDouble(ar);
    m_dSetting[2] = m_dSetting4;
    m_nSetting33 = read32(ar);
    read32(ar);
    for (double& v : m_dSettings34)
        v = readDouble(ar);
    m_nSplineOrder = read32(ar);
    m_nSplineResolution = read32(ar);
    m_bShowLegend = read32(ar);
    m_dSetting[2] = readDouble(ar);
    m_nSetting30 = read32(ar);
    CSize build;
    ar >> build;
    m_szBuild = build;
    for (qint32& v : m_nLayout)
        v = read16(ar);
    m_nFirstDescrWidth = read32(ar);
    m_nLastDescrWidth = read32(ar);
    m_ptMainTitle = readPoint(ar);
    m_ptSubTitle = readPoint(ar);
    CRect last;
    ar >> last;
    m_rcLastChart = last;
    for (GVPPoint* p : { &m_ptLegend, &m_ptXTitle, &m_ptYTitle, &m_ptFourth })
        *p = readPoint(ar);
    m_bUseRelativePositions = read16(ar);
    for (qint32& v : m_nLayoutFlags)
        v = read16(ar);
    for (int i = 1; i < 6; ++i)
        m_bMoved[i] = read32(ar);
    for (GVPChartAdjust& a : m_nTitleAnchor)
        a = GVPChartAdjust(read16(ar));
    SetBarPercentWidth(read16(ar));
    m_nDefaultColorSet = read32(ar);
    // The number of line rows has a meaning only for the two column-line styles; the others are
    // set to 0 whatever the record says.
    const qint32 lines = read32(ar);
    if (m_nStyle == GVP_CS_COLUMN_LINE || m_nStyle == GVP_CS_COLUMN_LINE_STACKED)
        SetNumLinesColChart(lines, 0);
    else
        SetNumLinesColChart(0, 0);
    for (qint32& v : m_nSettings112)
        v = read32(ar);
    read32(ar);
    // Must come before the gaps, overlaps, area flag and axis flags are set, so that the loaded
    // values are the ones that stand.
    InitChartData(0);
    m_aBarPrimary.SetGap(read32(ar));
    m_aBarPrimary.SetOverlap(read32(ar));
    m_aBarSecondary.SetGap(read32(ar));
    m_aBarSecondary.SetOverlap(read32(ar));
    m_bMoved[0] = read32(ar);
    CGVPChartAxis* axes[3] = { m_pAxisX, m_pAxisY, m_pAxisZ };
    for (int i = 0; i < 3; ++i) {
        axes[i]->ShowDescr(axisDescr[i]);
        axes[i]->ShowAxis(axisShow[i]);
    }
}
