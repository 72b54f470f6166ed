/*
 * Declares a chart shape that builds on CGVHmiChartWidget and passes the HorizPercentBar kind to
 * GVHMI_CHART_MEMBERS.
 */
#pragma once

#include "shapes/hmi/hmichartshape.h"

class CHMIHorzPercentChartShapeGeoData : public CGVRectShapeGeoData
{
};

// Horizontal percent bar chart.
class CHMIHorzPercentChartShape : public CGVHmiChartWidget<CHMIHorzPercentChartShape, CHMIHorzPercentChartShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 191;
    static constexpr const char* kBaseName = "hmichart";
    // CHMIHorzBarChartShape has the same kBaseName; this name and kIdentifier differ.
    static constexpr const char* kDesignerBaseName = "horizpercent";

    CHMIHorzPercentChartShape();
    ~CHMIHorzPercentChartShape() override;

    GVHMI_CHART_MEMBERS(GVHmiChartKind::HorizPercentBar)
};
