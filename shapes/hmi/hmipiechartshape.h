/*
 * Ties the pie kind to the shared chart widget, which the class extends with its own identifier
 * and names and the shared member macro.
 */
#pragma once

#include "shapes/hmi/hmichartshape.h"

class CHMIPieChartShapeGeoData : public CGVRectShapeGeoData
{
};

// Pie chart.
class CHMIPieChartShape : public CGVHmiChartWidget<CHMIPieChartShape, CHMIPieChartShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 194;
    static constexpr const char* kBaseName = "hmichart";
    static constexpr const char* kDesignerBaseName = "piechart";

    CHMIPieChartShape();
    ~CHMIPieChartShape() override;

    GVHMI_CHART_MEMBERS(GVHmiChartKind::Pie)
};
