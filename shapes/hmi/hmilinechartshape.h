/*
 * Ties the line kind to the shared chart widget, which the class extends with its own identifier
 * and names and the shared member macro.
 */
#pragma once

#include "shapes/hmi/hmichartshape.h"

class CHMILineChartShapeGeoData : public CGVRectShapeGeoData
{
};

// Line chart.
class CHMILineChartShape : public CGVHmiChartWidget<CHMILineChartShape, CHMILineChartShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 192;
    static constexpr const char* kBaseName = "hmichart";
    static constexpr const char* kDesignerBaseName = "linechart";

    CHMILineChartShape();
    ~CHMILineChartShape() override;

    GVHMI_CHART_MEMBERS(GVHmiChartKind::Line)
};
