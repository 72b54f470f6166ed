/*
 * Declares a chart shape that gets its chart members from GVHMI_CHART_MEMBERS with the Spline
 * kind.
 */
#pragma once

#include "shapes/hmi/hmichartshape.h"

class CHMISplineChartShapeGeoData : public CGVRectShapeGeoData
{
};

// Spline chart.
class CHMISplineChartShape : public CGVHmiChartWidget<CHMISplineChartShape, CHMISplineChartShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 193;
    // The bar and percent charts use the same name, so it cannot tell the three apart.
    static constexpr const char* kBaseName = "hmichart";
    static constexpr const char* kDesignerBaseName = "splinechart";

    CHMISplineChartShape();
    ~CHMISplineChartShape() override;

    GVHMI_CHART_MEMBERS(GVHmiChartKind::Spline)
};
