/*
 * Builds the vertical bar chart shape by calling InitChart on construction.
 */
#include "shapes/hmi/hmivertbarchartshape.h"

CHMIVertBarChartShape::CHMIVertBarChartShape()
{
    InitChart();
}

CHMIVertBarChartShape::~CHMIVertBarChartShape() = default;
