// Coordinate conversions of the device painter.
#include "kernel/painter/gvbasepainter.h"

#include "kernel/geometry/yplpolypolygon.h"

#include <functional>

namespace {

bool IsEmptyRect(const GVPRect& r)
{
    return r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
}

// A map mode resolved at a resolution, ready to convert coordinates.
struct Mapping
{
    ImplMapRes r;
    ImplThresholdRes t;
    qint64 nDPIX;
    qint64 nDPIY;

    Mapping(const MapMode& rMode, qint64 x, qint64 y) : nDPIX(x), nDPIY(y)
    {
        ImplCalcMapResolution(rMode, x, y, r);
        ImplCalcBigIntThreshold(x, y, r, t);
    }
    qint64 ToPixelX(qint64 v, bool bOfs) const
    {
        return ImplLogicToPixel(v + (bOfs ? r.mnMapOfsX : 0), nDPIX, r.mnMapScNumX, r.mnMapScDenomX,
                                t.mnThresLogToPixX);
    }
    qint64 ToPixelY(qint64 v, bool bOfs) const
    {
        return ImplLogicToPixel(v + (bOfs ? r.mnMapOfsY : 0), nDPIY, r.mnMapScNumY, r.mnMapScDenomY,
                                t.mnThresLogToPixY);
    }
    qint64 ToLogicX(qint64 v, bool bOfs) const
    {
        return ImplPixelToLogic(v, nDPIX, r.mnMapScNumX, r.mnMapScDenomX, t.mnThresPixToLogX)
               - (bOfs ? r.mnMapOfsX : 0);
    }
    qint64 ToLogicY(qint64 v, bool bOfs) const
    {
        return ImplPixelToLogic(v, nDPIY, r.mnMapScNumY, r.mnMapScDenomY, t.mnThresPixToLogY)
               - (bOfs ? r.mnMapOfsY : 0);
    }
};

template <typename PointOp>
YPLPolygon MapPolygon(const YPLPolygon& rPoly, PointOp op)
{
    YPLPolygon aPoly(rPoly);
    for (quint16 i = 0; i < aPoly.GetSize(); ++i)
        aPoly.SetPoint(op(aPoly.GetPoint(i)), i);
    return aPoly;
}

template <typename PointOp>
YPLPolyPolygon MapPolyPolygon(const YPLPolyPolygon& rPolyPoly, PointOp op)
{
    YPLPolyPolygon aPolyPoly(rPolyPoly);
    for (quint16 i = 0; i < aPolyPoly.Count(); ++i)
        aPolyPoly.Replace(MapPolygon(rPolyPoly.GetObject(i), op), i);
    return aPolyPoly;
}

// Rectangle by rectangle; a band rectangle covers the units left up to
// left + width, so its far edge maps exclusively and the mapped rectangles
// tile without overlapping.
template <typename PointOp>
YPLRegion MapRegion(const YPLRegion& rRegion, PointOp op)
{
    if (rRegion.IsNull() || rRegion.IsEmpty())
        return rRegion;
    if (rRegion.HasPolyPolygon())
        return YPLRegion(MapPolyPolygon(rRegion.GetPolyPolygon(), op));
    YPLRegion aResult;
    YPLRegionInfo aInfo;
    qint64 x, y, w, h;
    auto inner = [](int nFrom, int nTo) { return nTo > nFrom ? nTo - 1 : nTo < nFrom ? nTo + 1 : nTo; };
    for (bool b = rRegion.ImplGetFirstRect(aInfo, x, y, w, h); b; b = rRegion.ImplGetNextRect(aInfo, x, y, w, h)) {
        const GVPPoint a = op(GVPPoint(int(x), int(y)));
        const GVPPoint e = op(GVPPoint(int(x + w), int(y + h)));
        aResult.Union(GVPRect(a.x, a.y, inner(a.x, e.x), inner(a.y, e.y)));
    }
    return aResult;
}

GVPRect MapRect(const GVPRect& rRect, const std::function<GVPPoint(const GVPPoint&)>& op)
{
    if (IsEmptyRect(rRect))
        return rRect;
    const GVPPoint a = op(GVPPoint(rRect.left, rRect.top));
    const GVPPoint b = op(GVPPoint(rRect.right, rRect.bottom));
    return GVPRect(a.x, a.y, b.x, b.y);
}

} // namespace

YPLPolygon GVBasePainter::LogicToPixel(const YPLPolygon& rLogicPoly) const
{
    return rLogicPoly;
}

YPLPolyPolygon GVBasePainter::LogicToPixel(const YPLPolyPolygon& rLogicPolyPoly) const
{
    return rLogicPolyPoly;
}

YPLPolygon GVBasePainter::PixelToLogic(const YPLPolygon& rDevicePoly) const
{
    return rDevicePoly;
}

YPLPolyPolygon GVBasePainter::PixelToLogic(const YPLPolyPolygon& rDevicePolyPoly) const
{
    return rDevicePolyPoly;
}

namespace {

// A default mode leaves the value as it is; any other resolves a mapping at
// the painter's resolution and hands it to convert.
template <typename T, typename Convert>
T ImplConvert(const T& rValue, const MapMode& rMapMode, qint64 nDPIX, qint64 nDPIY, Convert convert)
{
    if (rMapMode.IsDefault())
        return rValue;
    const Mapping m(rMapMode, nDPIX, nDPIY);
    return convert(m, rValue);
}

} // namespace

#define GV_TO_PIXEL                                                                                \
    [this, &m](const GVPPoint& p) {                                                                \
        return GVPPoint(int(m.ToPixelX(p.x, true) + mnPixelOffX), int(m.ToPixelY(p.y, true) + mnPixelOffY)); \
    }
#define GV_TO_LOGIC                                                                                \
    [this, &m](const GVPPoint& p) {                                                                \
        return GVPPoint(int(m.ToLogicX(p.x, true) - mnPixelOffLogicX),                             \
                        int(m.ToLogicY(p.y, true) - mnPixelOffLogicY));                            \
    }
#define GV_CONVERT(Type, body)                                                                     \
    ImplConvert(rValue, rMapMode, mnDPIX, mnDPIY, [this](const Mapping& m, const Type& v) { body; })

GVPPoint GVBasePainter::LogicToPixel(const GVPPoint& rValue, const MapMode& rMapMode) const
{
    return GV_CONVERT(GVPPoint, return GV_TO_PIXEL(v));
}

GVPSize GVBasePainter::LogicToPixel(const GVPSize& rValue, const MapMode& rMapMode) const
{
    return GV_CONVERT(GVPSize, return GVPSize(int(m.ToPixelX(v.cx, false)), int(m.ToPixelY(v.cy, false))));
}

GVPRect GVBasePainter::LogicToPixel(const GVPRect& rValue, const MapMode& rMapMode) const
{
    return GV_CONVERT(GVPRect, return MapRect(v, GV_TO_PIXEL));
}

YPLPolygon GVBasePainter::LogicToPixel(const YPLPolygon& rValue, const MapMode& rMapMode) const
{
    return GV_CONVERT(YPLPolygon, return MapPolygon(v, GV_TO_PIXEL));
}

YPLPolyPolygon GVBasePainter::LogicToPixel(const YPLPolyPolygon& rValue, const MapMode& rMapMode) const
{
    return GV_CONVERT(YPLPolyPolygon, return MapPolyPolygon(v, GV_TO_PIXEL));
}

YPLRegion GVBasePainter::LogicToPixel(const YPLRegion& rValue, const MapMode& rMapMode) const
{
    return GV_CONVERT(YPLRegion, return MapRegion(v, GV_TO_PIXEL));
}

GVPPoint GVBasePainter::PixelToLogic(const GVPPoint& rValue, const MapMode& rMapMode) const
{
    return GV_CONVERT(GVPPoint, return GV_TO_LOGIC(v));
}

GVPSize GVBasePainter::PixelToLogic(const GVPSize& rValue, const MapMode& rMapMode) const
{
    return GV_CONVERT(GVPSize, return GVPSize(int(m.ToLogicX(v.cx, false)), int(m.ToLogicY(v.cy, false))));
}

GVPRect GVBasePainter::PixelToLogic(const GVPRect& rValue, const MapMode& rMapMode) const
{
    return GV_CONVERT(GVPRect, return MapRect(v, GV_TO_LOGIC));
}

YPLPolygon GVBasePainter::PixelToLogic(const YPLPolygon& rValue, const MapMode& rMapMode) const
{
    return GV_CONVERT(YPLPolygon, return MapPolygon(v, GV_TO_LOGIC));
}

YPLPolyPolygon GVBasePainter::PixelToLogic(const YPLPolyPolygon& rValue, const MapMode& rMapMode) const
{
    return GV_CONVERT(YPLPolyPolygon, return MapPolyPolygon(v, GV_TO_LOGIC));
}

YPLRegion GVBasePainter::PixelToLogic(const YPLRegion& rValue, const MapMode& rMapMode) const
{
    return GV_CONVERT(YPLRegion, return MapRegion(v, GV_TO_LOGIC));
}

#undef GV_CONVERT
#undef GV_TO_PIXEL
#undef GV_TO_LOGIC

void GVBasePainter::SetPixelOffset(const GVPSize& rOffset)
{
    mnPixelOffX = rOffset.cx;
    mnPixelOffY = rOffset.cy;
    mnPixelOffLogicX = ImplPixelToLogic(rOffset.cx, mnDPIX, maMapRes.mnMapScNumX, maMapRes.mnMapScDenomX,
                                        maThresRes.mnThresPixToLogX);
    mnPixelOffLogicY = ImplPixelToLogic(rOffset.cy, mnDPIY, maMapRes.mnMapScNumY, maMapRes.mnMapScDenomY,
                                        maThresRes.mnThresPixToLogY);
}

GVPSize GVBasePainter::GetPixelOffset() const
{
    return GVPSize(int(mnPixelOffX), int(mnPixelOffY));
}

// --- logic to logic --------------------------------------------------------

namespace {

// Both modes resolved on zeroed records; a relative mode starts from rBase.
struct TwoModes
{
    ImplMapRes s;
    ImplMapRes d;

    TwoModes(const MapMode& rSrc, const MapMode& rDst, qint64 x, qint64 y, const ImplMapRes* pBase)
    {
        if (pBase && rSrc.GetMapUnit() == MAP_RELATIVE)
            s = *pBase;
        if (pBase && rDst.GetMapUnit() == MAP_RELATIVE)
            d = *pBase;
        ImplCalcMapResolution(rSrc, x, y, s);
        ImplCalcMapResolution(rDst, x, y, d);
    }
    qint64 X(qint64 v, bool bOfs) const
    {
        return ImplScaleFive(v + (bOfs ? s.mnMapOfsX : 0), s.mnMapScNumX, d.mnMapScDenomX, s.mnMapScDenomX,
                             d.mnMapScNumX)
               - (bOfs ? d.mnMapOfsX : 0);
    }
    qint64 Y(qint64 v, bool bOfs) const
    {
        return ImplScaleFive(v + (bOfs ? s.mnMapOfsY : 0), s.mnMapScNumY, d.mnMapScDenomY, s.mnMapScDenomY,
                             d.mnMapScNumY)
               - (bOfs ? d.mnMapOfsY : 0);
    }
    GVPPoint Point(const GVPPoint& p) const { return GVPPoint(int(X(p.x, true)), int(Y(p.y, true))); }
    GVPSize Size(const GVPSize& z) const { return GVPSize(int(X(z.cx, false)), int(Y(z.cy, false))); }
    GVPRect Rect(const GVPRect& r) const
    {
        return GVPRect(int(X(r.left, true)), int(Y(r.top, true)), int(X(r.right, true)), int(Y(r.bottom, true)));
    }
};

} // namespace

GVPPoint GVBasePainter::LogicToLogic(const GVPPoint& rPt, const MapMode* pSource, const MapMode* pDest) const
{
    const MapMode& s = pSource ? *pSource : maMapMode;
    const MapMode& d = pDest ? *pDest : maMapMode;
    if (s == d)
        return rPt;
    return TwoModes(s, d, mnDPIX, mnDPIY, &maMapRes).Point(rPt);
}

GVPSize GVBasePainter::LogicToLogic(const GVPSize& rSz, const MapMode* pSource, const MapMode* pDest) const
{
    const MapMode& s = pSource ? *pSource : maMapMode;
    const MapMode& d = pDest ? *pDest : maMapMode;
    if (s == d)
        return rSz;
    return TwoModes(s, d, mnDPIX, mnDPIY, &maMapRes).Size(rSz);
}

GVPRect GVBasePainter::LogicToLogic(const GVPRect& rRect, const MapMode* pSource, const MapMode* pDest) const
{
    const MapMode& s = pSource ? *pSource : maMapMode;
    const MapMode& d = pDest ? *pDest : maMapMode;
    if (s == d)
        return rRect;
    return TwoModes(s, d, mnDPIX, mnDPIY, &maMapRes).Rect(rRect);
}

void GVBasePainter::LogicToLogic(qint64* pX, quint16 nCount, const MapMode* pSource, const MapMode* pDest) const
{
    const MapMode& s = pSource ? *pSource : maMapMode;
    const MapMode& d = pDest ? *pDest : maMapMode;
    if (s == d || !pX)
        return;
    const TwoModes m(s, d, mnDPIX, mnDPIY, &maMapRes);
    for (quint16 i = 0; i < nCount; ++i)
        pX[i] = m.X(pX[i], false);
}

GVPPoint GVBasePainter::LogicToLogic(const GVPPoint& rPt, const MapMode& rSource, const MapMode& rDest)
{
    if (rSource == rDest)
        return rPt;
    if (rSource.IsSimple() && rDest.IsSimple()) {
        const MapUnit a = rSource.GetMapUnit(), b = rDest.GetMapUnit();
        return GVPPoint(int(LogicToLogic(rPt.x, a, b)), int(LogicToLogic(rPt.y, a, b)));
    }
    return TwoModes(rSource, rDest, 72, 72, nullptr).Point(rPt);
}

GVPSize GVBasePainter::LogicToLogic(const GVPSize& rSz, const MapMode& rSource, const MapMode& rDest)
{
    if (rSource == rDest)
        return rSz;
    if (rSource.IsSimple() && rDest.IsSimple()) {
        const MapUnit a = rSource.GetMapUnit(), b = rDest.GetMapUnit();
        return GVPSize(int(LogicToLogic(rSz.cx, a, b)), int(LogicToLogic(rSz.cy, a, b)));
    }
    return TwoModes(rSource, rDest, 72, 72, nullptr).Size(rSz);
}

GVPRect GVBasePainter::LogicToLogic(const GVPRect& rRect, const MapMode& rSource, const MapMode& rDest)
{
    if (rSource == rDest)
        return rRect;
    if (rSource.IsSimple() && rDest.IsSimple()) {
        const MapUnit a = rSource.GetMapUnit(), b = rDest.GetMapUnit();
        return GVPRect(int(LogicToLogic(rRect.left, a, b)), int(LogicToLogic(rRect.top, a, b)),
                       int(LogicToLogic(rRect.right, a, b)), int(LogicToLogic(rRect.bottom, a, b)));
    }
    return TwoModes(rSource, rDest, 72, 72, nullptr).Rect(rRect);
}

qint64 GVBasePainter::LogicToLogic(qint64 nValue, MapUnit eFrom, MapUnit eTo)
{
    if (eFrom == eTo)
        return nValue;
    // Only units 0 to 10 have a ratio.
    if (eFrom < MAP_100TH_MM || eFrom > MAP_PIXEL || eTo < MAP_100TH_MM || eTo > MAP_PIXEL)
        return nValue;
    const qint64 a = aImplNumeratorAry[eFrom] * aImplDenominatorAry[eTo];
    const qint64 b = aImplNumeratorAry[eTo] * aImplDenominatorAry[eFrom];
    if (eFrom == MAP_PIXEL)
        return ImplScaleThree(nValue, a, b * 72);
    if (eTo == MAP_PIXEL)
        return ImplScaleThree(nValue, a * 72, b);
    return ImplScaleThree(nValue, a, b);
}
