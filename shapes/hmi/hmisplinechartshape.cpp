/*
 * Builds the spline chart shape by calling InitChart from its constructor.
 */
#include "shapes/hmi/hmisplinechartshape.h"

CHMISplineChartShape::CHMISplineChartShape()
{
    InitChart();
}

CHMISplineChartShape::~CHMISplineChartShape() = default;
