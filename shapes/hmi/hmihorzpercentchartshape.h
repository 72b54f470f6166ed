#pragma once

#include "shapes/hmi/gvhmichartwidget.h"

class CHMIHorzPercentChartShapeGeoData : public CGVRectShapeGeoData
{
};

// Horizontal percent bar chart.
class CHMIHorzPercentChartShape : public CGVHmiChartWidget<CHMIHorzPercentChartShape, CHMIHorzPercentChartShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 191;
    static constexpr const char* kBaseName = "hmichart";

    CHMIHorzPercentChartShape();
    ~CHMIHorzPercentChartShape() override;
};
