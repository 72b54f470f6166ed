#pragma once

#include <QtCore/QtGlobal>

// The kind of a business chart; the stream form keeps it in 16 bits.
enum GVP_CHART_STYLE : qint32
{
    GVP_CS_LINE = 0,
    GVP_CS_LINE_STACKED = 1,
    GVP_CS_LINE_PERCENT = 2,
    GVP_CS_COLUMN = 3,
    GVP_CS_COLUMN_STACKED = 4,
    GVP_CS_COLUMN_PERCENT = 5,
    GVP_CS_BAR = 6,
    GVP_CS_BAR_STACKED = 7,
    GVP_CS_BAR_PERCENT = 8,
    GVP_CS_AREA = 9,
    GVP_CS_AREA_STACKED = 10,
    GVP_CS_AREA_PERCENT = 11,
    GVP_CS_PIE = 12,
    GVP_CS_XY_LINE_SYMBOLS = 13,
    GVP_CS_LINE_SYMBOLS = 14,
    GVP_CS_LINE_SYMBOLS_STACKED = 15,
    GVP_CS_LINE_SYMBOLS_PERCENT = 16,
    GVP_CS_XY_SYMBOLS = 17,
    GVP_CS_DONUT = 18,
    GVP_CS_DONUT_VARIANT = 19,
    GVP_CS_PIE_FIRST_OFFSET = 20,
    GVP_CS_PIE_ALL_OFFSET = 21,
    GVP_CS_NET = 22,
    GVP_CS_NET_SYMBOLS = 23,
    GVP_CS_NET_STACKED = 24,
    GVP_CS_NET_SYMBOLS_STACKED = 25,
    GVP_CS_NET_PERCENT = 26,
    GVP_CS_NET_SYMBOLS_PERCENT = 27,
    GVP_CS_CUBIC_SPLINE = 28,
    GVP_CS_CUBIC_SPLINE_SYMBOLS = 29,
    GVP_CS_B_SPLINE = 30,
    GVP_CS_B_SPLINE_SYMBOLS = 31,
    GVP_CS_XY_CUBIC_SPLINE = 32,
    GVP_CS_XY_CUBIC_SPLINE_SYMBOLS = 33,
    GVP_CS_XY_B_SPLINE = 34,
    GVP_CS_XY_B_SPLINE_SYMBOLS = 35,
    GVP_CS_XY_LINES = 36,
    GVP_CS_COLUMN_LINE = 37,
    GVP_CS_COLUMN_LINE_STACKED = 38,
    GVP_CS_STOCK = 39,
    GVP_CS_STOCK_OPEN_CLOSE = 40,
    GVP_CS_STOCK_VOLUME = 41,
    GVP_CS_STOCK_VOLUME_OPEN_CLOSE = 42,
    GVP_CS_EMPTY = 43
};

// A style taken apart into its properties and put together again. The
// predicates read the style alone; the chart shape has a set of its own
// that differs for the donut and some percent styles.
class CGVPChartType
{
public:
    CGVPChartType() { Init(); }
    virtual ~CGVPChartType() = default;

    static int GetBaseType(int style);
    static int HasSymbols(int style);
    static int IsPercent(int style);
    static int IsStacked(int style);
    static int HasLines(int style);
    static int IsVertical(int style);
    static int IsDonut(int style);
    static int HasSplines(int style);
    static int GetSplineType(int style);
    static int Is3D(int) { return 0; }
    static int IsDeep3D(int) { return 0; }

    void Init();
    void SetType(int style);
    GVP_CHART_STYLE GetChartStyle() const;
    int CleanUp();
    // -1 keeps the current base type.
    int SetDefaultBaseType(int baseType);

    qint32 m_bLines = 0;
    qint32 m_bDonut = 0;
    qint32 m_bPercent = 0;
    qint32 m_b3D = 0;
    qint32 m_bDeep3D = 0;
    qint32 m_bVertical = 0;
    qint32 m_bStacked = 0;
    qint32 m_bStockVolume = 0;
    qint32 m_bStockOpenClose = 0;
    // -2 with symbols, -3 without.
    qint32 m_nSymbolMode = -2;
    qint32 m_nReserved = -1;
    qint32 m_nSplineType = 0;
    qint32 m_nVariant = 0;
    qint32 m_nBaseType = 3;
};
