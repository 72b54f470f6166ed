#ifndef YPLLINECONVERTER_H
#define YPLLINECONVERTER_H

#include "kernel/geometry/ypllineinfo.h"
#include "kernel/geometry/yplpolygon.h"

struct YPLFloatPointImpl
{
    double x = 0;
    double y = 0;

    YPLFloatPointImpl() = default;
    YPLFloatPointImpl(double ax, double ay) : x(ax), y(ay) {}

    // Unit vector towards rQ.
    YPLFloatPointImpl GetNVec(const YPLFloatPointImpl& rQ) const;
    // Unit normal of the direction towards rQ with a positive x component.
    YPLFloatPointImpl GetOVec(const YPLFloatPointImpl& rQ) const;
};

// Cuts a dashed or wide polyline (device pixels) into two-point lines or
// filled polygons of four to six points, one piece per call.
class YPLLineConverterImpl
{
public:
    YPLLineConverterImpl(const YPLPolygon& rPoly, const YPLLineInfo& rLineInfo,
                         const GVPPoint* pRefPoint = nullptr);
    ~YPLLineConverterImpl();
    YPLLineConverterImpl(const YPLLineConverterImpl&) = delete;
    YPLLineConverterImpl& operator=(const YPLLineConverterImpl&) = delete;

    // The converter's own polygon, valid until the next call; null at the end.
    const YPLPolygon* ImplGetFirst();
    const YPLPolygon* ImplGetNext();

private:
    bool ImplIsDashed() const;
    void ImplStartPattern();
    void ImplEndElement();
    const YPLPolygon* ImplNextThin();
    const YPLPolygon* ImplNextWide();
    void ImplStartWideSegment();
    const YPLPolygon* ImplOutputWide(const YPLFloatPointImpl* pPts, qint32 nCount);

    qint32 mbClosed = 0;
    qint32 mbAligned = 0;
    qint32 mnPhase = 0;
    double mfHalfWidth;
    YPLLineInfo maLineInfo;
    double mfOnLength = 0;
    double mfGapLength = 0;
    qint32 mnDashesLeft = 0;
    qint32 mnDotsLeft = 0;
    YPLPolygon maOutput;
    qint32 mnPointCount = 0;
    YPLFloatPointImpl* mpCurr;
    qint32 mnState = 0;
    YPLFloatPointImpl* mpSpare;
    quint32 mnSegsLeft = 0;
    quint32 mnSegCount = 0;
    YPLFloatPointImpl* mpPoints = nullptr;
};

#endif // YPLLINECONVERTER_H
