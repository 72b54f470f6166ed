/*
 * Builds the vertical percent chart shape by calling InitChart on construction.
 */
#include "shapes/hmi/hmivertpercentchartshape.h"

CHMIVertPercentChartShape::CHMIVertPercentChartShape()
{
    InitChart();
}

CHMIVertPercentChartShape::~CHMIVertPercentChartShape() = default;
