/*
 * Declares the area chart shape, which runs the shared business chart code with the Area kind and
 * so draws one filled series per table column.
 */
#pragma once

#include "shapes/hmi/hmichartshape.h"

class CHMIAreaChartShapeGeoData : public CGVRectShapeGeoData
{
};

// Area chart.
class CHMIAreaChartShape : public CGVHmiChartWidget<CHMIAreaChartShape, CHMIAreaChartShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 195;
    static constexpr const char* kBaseName = "hmichart";
    static constexpr const char* kDesignerBaseName = "areachart";

    CHMIAreaChartShape();
    ~CHMIAreaChartShape() override;

    GVHMI_CHART_MEMBERS(GVHmiChartKind::Area)
};
