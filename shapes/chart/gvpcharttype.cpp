
/*
 * Translates between a chart style number and the separate fields that describe it. SetType fills
 * the fields from the static predicates and a variant number, and GetChartStyle works back from
 * the fields, looking at the variant first and then at the base type with its flags. CleanUp and
 * SetDefaultBaseType run both directions in turn, so a change to a predicate or the table has to
 * keep the two directions matched.
 */
#include "shapes/chart/gvpcharttype.h"

namespace {

// Indexed by style, so the order must follow the GVP_CHART_STYLE values: entry 13 is 7, which
// makes GVP_CS_XY_LINE_SYMBOLS an XY chart.
const int kBaseTypes[44] = { 1, 1, 1, 4, 4, 4, 5, 5, 5, 3, 3, 3, 6, 7, 1, 1, 1, 7, 6, 6, 6, 6,
                             8, 8, 8, 8, 8, 8, 1, 1, 1, 1, 7, 7, 7, 7, 7, 4, 4, 10, 10, 10, 10, 11 };

bool oneOf(int style, std::initializer_list<int> styles)
{
    for (int s : styles)
        if (s == style)
            return true;
    return false;
}

} // namespace

int CGVPChartType::GetBaseType(int style)
{
    return style >= 0 && style <= 43 ? kBaseTypes[style] : 0;
}

int CGVPChartType::HasSymbols(int style)
{
    return (style >= 13 && style <= 17) || oneOf(style, { 23, 25, 27, 29, 31, 33, 35 })
        || (style >= 37 && style <= 42);
}

int CGVPChartType::IsPercent(int style)
{
    return oneOf(style, { 2, 5, 8, 11, 16, 26, 27 });
}

int CGVPChartType::IsStacked(int style)
{
    // A percent style counts as stacked too, so style 5 sets both flags in SetType.
    return IsPercent(style) || oneOf(style, { 1, 4, 7, 10, 15, 24, 25, 38 });
}

int CGVPChartType::HasLines(int style)
{
    const int base = GetBaseType(style);
    // Style 17 is the XY chart with symbols alone, the one style of base type 7 without lines.
    return base == 1 || (base == 7 && style != 17);
}

int CGVPChartType::IsVertical(int style)
{
    return style >= 6 && style <= 8;
}

int CGVPChartType::IsDonut(int style)
{
    return style == 18 || style == 19;
}

int CGVPChartType::HasSplines(int style)
{
    return style >= 28 && style <= 35;
}

int CGVPChartType::GetSplineType(int style)
{
    if (oneOf(style, { 28, 29, 32, 33 }))
        return 1;
    if (oneOf(style, { 30, 31, 34, 35 }))
        return 2;
    return 0;
}

// These values read back as GVP_CS_AREA: base type 3 with neither the percent nor the stacked
// flag.
void CGVPChartType::Init()
{
    m_bLines = 0;
    m_bDonut = 0;
    m_bPercent = 0;
    m_b3D = 0;
    m_bDeep3D = 0;
    m_bVertical = 0;
    m_bStacked = 0;
    m_bStockVolume = 0;
    m_bStockOpenClose = 0;
    m_nSymbolMode = -2;
    m_nReserved = -1;
    m_nSplineType = 0;
    m_nVariant = 0;
    m_nBaseType = 3;
}

// A style outside 0 to 43 is accepted: it gets base type 0 and variant 0, which GetChartStyle
// reads back as GVP_CS_COLUMN.
void CGVPChartType::SetType(int style)
{
    m_nSymbolMode = HasSymbols(style) ? -2 : -3;
    m_b3D = Is3D(style);
    m_bStacked = IsStacked(style);
    m_bPercent = IsPercent(style);
    m_nBaseType = GetBaseType(style);
    m_bDeep3D = IsDeep3D(style);
    m_bVertical = IsVertical(style);
    m_nSplineType = GetSplineType(style);
    m_bDonut = IsDonut(style);
    m_bLines = HasLines(style);
    switch (style) {
    case 19: m_nVariant = 3; break;
    case 20: m_nVariant = 1; break;
    case 21: m_nVariant = 2; break;
    case 37: m_nVariant = 4; break;
    case 38: m_nVariant = 5; break;
    // The stock styles leave the variant as it was.
    case 39: m_bStockVolume = 0; m_bStockOpenClose = 0; break;
    case 40: m_bStockVolume = 0; m_bStockOpenClose = 1; break;
    case 41: m_bStockVolume = 1; m_bStockOpenClose = 0; break;
    case 42: m_bStockVolume = 1; m_bStockOpenClose = 1; break;
    default: m_nVariant = 0; break;
    }
}

GVP_CHART_STYLE CGVPChartType::GetChartStyle() const
{
    // The variant has to come first because the fields below cannot tell these styles from plainer
    // ones: style 20 has the base type and flags of a plain pie, and style 37 the base type and
    // flags of a plain column chart.
    switch (m_nVariant) {
    case 1: return GVP_CS_PIE_FIRST_OFFSET;
    case 2: return GVP_CS_PIE_ALL_OFFSET;
    case 3: return GVP_CS_DONUT_VARIANT;
    case 4: return GVP_CS_COLUMN_LINE;
    case 5: return GVP_CS_COLUMN_LINE_STACKED;
    default: break;
    }
    const bool symbols = m_nSymbolMode != -3;
    switch (m_nBaseType) {
    case 1:
        if (!symbols) {
            if (m_nSplineType == 1) return GVP_CS_CUBIC_SPLINE;
            if (m_nSplineType == 2) return GVP_CS_B_SPLINE;
            // Percent is tested before stacked here and in the cases below, since percent styles
            // carry both flags; the other way round, style 2 would come back as 1.
            if (m_bPercent) return GVP_CS_LINE_PERCENT;
            if (m_bStacked) return GVP_CS_LINE_STACKED;
            return GVP_CS_LINE;
        }
        if (m_nSplineType == 1) return GVP_CS_CUBIC_SPLINE_SYMBOLS;
        if (m_nSplineType == 2) return GVP_CS_B_SPLINE_SYMBOLS;
        if (m_bPercent) return GVP_CS_LINE_SYMBOLS_PERCENT;
        if (m_bStacked) return GVP_CS_LINE_SYMBOLS_STACKED;
        return GVP_CS_LINE_SYMBOLS;
    case 3:
        if (m_bPercent) return GVP_CS_AREA_PERCENT;
        return m_bStacked ? GVP_CS_AREA_STACKED : GVP_CS_AREA;
    case 4:
    case 5:
        // Columns and bars share this branch, and the vertical flag, not the base type, decides
        // between them.
        if (m_bVertical) {
            if (m_bPercent) return GVP_CS_BAR_PERCENT;
            return m_bStacked ? GVP_CS_BAR_STACKED : GVP_CS_BAR;
        }
        if (m_bPercent) return GVP_CS_COLUMN_PERCENT;
        return m_bStacked ? GVP_CS_COLUMN_STACKED : GVP_CS_COLUMN;
    case 6:
        if (!m_bDonut && !m_bStacked)
            return GVP_CS_PIE;
        return GVP_CS_DONUT;
    case 9:
        return GVP_CS_DONUT;
    case 7:
        if (!symbols) {
            if (m_nSplineType == 1) return GVP_CS_XY_CUBIC_SPLINE;
            if (m_nSplineType == 2) return GVP_CS_XY_B_SPLINE;
            return m_bLines ? GVP_CS_XY_LINES : GVP_CS_XY_LINE_SYMBOLS;
        }
        if (m_nSplineType == 1) return GVP_CS_XY_CUBIC_SPLINE_SYMBOLS;
        if (m_nSplineType == 2) return GVP_CS_XY_B_SPLINE_SYMBOLS;
        // Styles 13 and 17 both have symbols and no spline, so the line flag alone separates them.
        return m_bLines ? GVP_CS_XY_LINE_SYMBOLS : GVP_CS_XY_SYMBOLS;
    case 8:
        if (!symbols) {
            if (m_bPercent) return GVP_CS_NET_PERCENT;
            return m_bStacked ? GVP_CS_NET_STACKED : GVP_CS_NET;
        }
        if (m_bPercent) return GVP_CS_NET_SYMBOLS_PERCENT;
        return m_bStacked ? GVP_CS_NET_SYMBOLS_STACKED : GVP_CS_NET_SYMBOLS;
    case 10:
        if (m_bStockVolume)
            return m_bStockOpenClose ? GVP_CS_STOCK_VOLUME_OPEN_CLOSE : GVP_CS_STOCK_VOLUME;
        return m_bStockOpenClose ? GVP_CS_STOCK_OPEN_CLOSE : GVP_CS_STOCK;
    case 11:
        return GVP_CS_EMPTY;
    default:
        return GVP_CS_COLUMN;
    }
}

// Brings the fields into line with the style they currently amount to, dropping settings that
// style does not use. After Init with m_bLines set to 1, the style is 9, and SetType(9) clears the
// flag again. The result is 1 when the style survives the round trip.
int CGVPChartType::CleanUp()
{
    const GVP_CHART_STYLE s = GetChartStyle();
    SetType(s);
    return GetChartStyle() == s ? 1 : 0;
}

// Switches to the plain style of a base type, for example 7 to style 13. Base types without a case
// of their own, 4 and 5 among them, give the column style 3. The result is 1 only if the chart
// already had that style.
int CGVPChartType::SetDefaultBaseType(int baseType)
{
    if (baseType == -1)
        baseType = m_nBaseType;
    int style;
    switch (baseType) {
    case 1: style = 0; break;
    case 3: style = 9; break;
    case 6: style = 12; break;
    case 7: style = 13; break;
    case 8: style = 22; break;
    case 9: style = 18; break;
    case 10: style = 39; break;
    default: style = 3; break;
    }
    // Must be read before SetType, which overwrites the fields it is worked out from.
    const GVP_CHART_STYLE before = GetChartStyle();
    SetType(style);
    return before == style ? 1 : 0;
}
