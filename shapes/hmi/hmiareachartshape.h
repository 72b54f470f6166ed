#pragma once

#include "shapes/hmi/gvhmichartwidget.h"

class CHMIAreaChartShapeGeoData : public CGVRectShapeGeoData
{
};

// Area chart.
class CHMIAreaChartShape : public CGVHmiChartWidget<CHMIAreaChartShape, CHMIAreaChartShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 195;
    static constexpr const char* kBaseName = "hmichart";

    CHMIAreaChartShape();
    ~CHMIAreaChartShape() override;
};
