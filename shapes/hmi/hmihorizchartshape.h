/*
 * Declares a chart shape that builds on CGVHmiChartWidget and passes the HorizStackedBar kind to
 * GVHMI_CHART_MEMBERS.
 */
#pragma once

#include "shapes/hmi/hmichartshape.h"

class CHMIHorizChartShapeGeoData : public CGVRectShapeGeoData
{
};

// Horizontal stacked bar chart.
class CHMIHorizChartShape : public CGVHmiChartWidget<CHMIHorizChartShape, CHMIHorizChartShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 187;
    static constexpr const char* kBaseName = "hmichart";
    // CHMIHorzBarChartShape has the same kBaseName; this name and kIdentifier differ.
    static constexpr const char* kDesignerBaseName = "horizchart";

    CHMIHorizChartShape();
    ~CHMIHorizChartShape() override;

    GVHMI_CHART_MEMBERS(GVHmiChartKind::HorizStackedBar)
};
