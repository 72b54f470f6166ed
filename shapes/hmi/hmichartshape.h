#pragma once

#include "shapes/hmi/gvhmichartwidget.h"

class CHMIChartShapeGeoData : public CGVRectShapeGeoData
{
};

// Stacked bar chart.
class CHMIChartShape : public CGVHmiChartWidget<CHMIChartShape, CHMIChartShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 171;
    static constexpr const char* kBaseName = "hmichart";

    CHMIChartShape();
    ~CHMIChartShape() override;
};
