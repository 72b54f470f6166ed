#ifndef MAPMODE_H
#define MAPMODE_H

#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplfraction.h"

// Units 0 to 9 are fractions of an inch; 10 is the device pixel.
enum MapUnit : qint32
{
    MAP_100TH_MM = 0,
    MAP_10TH_MM = 1,
    MAP_MM = 2,
    MAP_CM = 3,
    MAP_1000TH_INCH = 4,
    MAP_100TH_INCH = 5,
    MAP_10TH_INCH = 6,
    MAP_INCH = 7,
    MAP_POINT = 8,
    MAP_TWIP = 9,
    MAP_PIXEL = 10,
    MAP_SYSFONT = 11,
    MAP_APPFONT = 12,
    MAP_RELATIVE = 13,
    MAP_REALAPPFONT = 14
};

class ImplMapMode
{
public:
    ImplMapMode();
    ImplMapMode(const ImplMapMode& rImpl);
    ImplMapMode& operator=(const ImplMapMode&) = delete;

    qint16 mnRefCount;
    MapUnit meUnit;
    GVPPoint maOrigin;
    YPLFraction maScaleX;
    YPLFraction maScaleY;
    qint32 mbSimple;
};

// Map unit, origin and exact x and y scales; copies share one record.
class MapMode
{
public:
    MapMode();
    explicit MapMode(MapUnit eUnit);
    MapMode(MapUnit eUnit, const GVPPoint& rOrigin, const YPLFraction& rScaleX,
            const YPLFraction& rScaleY);
    MapMode(const MapMode& rMapMode);
    ~MapMode();
    MapMode& operator=(const MapMode& rMapMode);

    void SetMapUnit(MapUnit eUnit);
    void SetOrigin(const GVPPoint& rOrigin);
    void SetScaleX(const YPLFraction& rScaleX);
    void SetScaleY(const YPLFraction& rScaleY);

    MapUnit GetMapUnit() const { return mpImplMapMode->meUnit; }
    const GVPPoint& GetOrigin() const { return mpImplMapMode->maOrigin; }
    const YPLFraction& GetScaleX() const { return mpImplMapMode->maScaleX; }
    const YPLFraction& GetScaleY() const { return mpImplMapMode->maScaleY; }
    bool IsSimple() const { return mpImplMapMode->mbSimple != 0; }

    bool operator==(const MapMode& rMapMode) const;
    bool operator!=(const MapMode& rMapMode) const { return !(*this == rMapMode); }
    bool IsDefault() const;

    // Identity of the shared record, for tests of the sharing.
    const ImplMapMode* ImplGetImpl() const { return mpImplMapMode; }

private:
    void ImplMakeUnique();
    static void ImplRelease(ImplMapMode* pImpl);

    ImplMapMode* mpImplMapMode;
};

// A mapping ready for use: logical x becomes
// (x + offset) * resolution * numerator / denominator pixels.
struct ImplMapRes
{
    qint64 mnMapOfsX = 0;
    qint64 mnMapOfsY = 0;
    qint64 mnMapScNumX = 0;
    qint64 mnMapScNumY = 0;
    qint64 mnMapScDenomX = 0;
    qint64 mnMapScDenomY = 0;
};

// Magnitudes below a threshold convert in 64 bits, others in big integers.
struct ImplThresholdRes
{
    qint64 mnThresLogToPixX = 0;
    qint64 mnThresLogToPixY = 0;
    qint64 mnThresPixToLogX = 0;
    qint64 mnThresPixToLogY = 0;
};

extern const qint64 aImplNumeratorAry[11];
extern const qint64 aImplDenominatorAry[11];

const ImplMapMode* ImplGetStaticMapMode(MapUnit eUnit);

void ImplCalcMapResolution(const MapMode& rMapMode, qint64 nDPIX, qint64 nDPIY, ImplMapRes& rMapRes);
YPLFraction ImplMakeFraction(qint64 nN1, qint64 nN2, qint64 nD1, qint64 nD2);
void ImplCalcBigIntThreshold(qint64 nDPIX, qint64 nDPIY, const ImplMapRes& rMapRes,
                             ImplThresholdRes& rThresRes);
qint64 ImplLogicToPixel(qint64 n, qint64 nDPI, qint64 nMapNum, qint64 nMapDenom, qint64 nThres);
qint64 ImplPixelToLogic(qint64 n, qint64 nDPI, qint64 nMapNum, qint64 nMapDenom, qint64 nThres);
// value * a * b / (c * d) and value * a / b, rounded; 0 when a result does not fit.
qint64 ImplScaleFive(qint64 nValue, qint64 a, qint64 b, qint64 c, qint64 d);
qint64 ImplScaleThree(qint64 nValue, qint64 a, qint64 b);

#endif // MAPMODE_H
