#pragma once

#include "shapes/hmi/gvhmihostedwidget.h"

class CGVRealTimeChartShapeData : public CGVRectShapeGeoData
{
};

// Real-time trend chart.
class CGVRealTimeChartShape : public CGVHmiHostedWidget<CGVRealTimeChartShape, CGVRealTimeChartShapeData>
{
public:
    static constexpr quint16 kIdentifier = 173;
    static constexpr const char* kBaseName = "realtimecontrol";

    CGVRealTimeChartShape();
    ~CGVRealTimeChartShape() override;
};
