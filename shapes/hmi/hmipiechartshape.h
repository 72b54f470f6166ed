#pragma once

#include "shapes/hmi/gvhmichartwidget.h"

class CHMIPieChartShapeGeoData : public CGVRectShapeGeoData
{
};

// Pie chart.
class CHMIPieChartShape : public CGVHmiChartWidget<CHMIPieChartShape, CHMIPieChartShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 194;
    static constexpr const char* kBaseName = "hmichart";

    CHMIPieChartShape();
    ~CHMIPieChartShape() override;
};
