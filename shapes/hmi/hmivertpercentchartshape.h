/*
 * Declares a chart shape that gets its chart members from GVHMI_CHART_MEMBERS with the PercentBar
 * kind.
 */
#pragma once

#include "shapes/hmi/hmichartshape.h"

class CHMIVertPercentChartShapeGeoData : public CGVRectShapeGeoData
{
};

// Vertical percent bar chart.
class CHMIVertPercentChartShape : public CGVHmiChartWidget<CHMIVertPercentChartShape, CHMIVertPercentChartShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 190;
    // Shared with the spline and bar charts, so code that must tell them apart needs kIdentifier
    // or kDesignerBaseName.
    static constexpr const char* kBaseName = "hmichart";
    static constexpr const char* kDesignerBaseName = "vertpercent";

    CHMIVertPercentChartShape();
    ~CHMIVertPercentChartShape() override;

    GVHMI_CHART_MEMBERS(GVHmiChartKind::PercentBar)
};
