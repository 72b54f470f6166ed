/*
 * Declares a chart shape that builds on CGVHmiChartWidget and passes the HorizBar kind to
 * GVHMI_CHART_MEMBERS.
 */
#pragma once

#include "shapes/hmi/hmichartshape.h"

class CHMIHorzBarChartShapeGeoData : public CGVRectShapeGeoData
{
};

// Horizontal bar chart.
class CHMIHorzBarChartShape : public CGVHmiChartWidget<CHMIHorzBarChartShape, CHMIHorzBarChartShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 189;
    static constexpr const char* kBaseName = "hmichart";
    // CHMIHorizChartShape has the same kBaseName; this name and kIdentifier differ.
    static constexpr const char* kDesignerBaseName = "horizbar";

    CHMIHorzBarChartShape();
    ~CHMIHorzBarChartShape() override;

    GVHMI_CHART_MEMBERS(GVHmiChartKind::HorizBar)
};
