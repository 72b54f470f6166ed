/*
 * Declares a chart shape that gets its chart members from GVHMI_CHART_MEMBERS with the Bar kind.
 */
#pragma once

#include "shapes/hmi/hmichartshape.h"

class CHMIVertBarChartShapeGeoData : public CGVRectShapeGeoData
{
};

// Vertical bar chart.
class CHMIVertBarChartShape : public CGVHmiChartWidget<CHMIVertBarChartShape, CHMIVertBarChartShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 188;
    // Shared with the spline and percent charts; kIdentifier and kDesignerBaseName differ between
    // them.
    static constexpr const char* kBaseName = "hmichart";
    static constexpr const char* kDesignerBaseName = "vertbar";

    CHMIVertBarChartShape();
    ~CHMIVertBarChartShape() override;

    GVHMI_CHART_MEMBERS(GVHmiChartKind::Bar)
};
