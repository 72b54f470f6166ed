/*
 * Gives every new area chart shape its sample chart at construction.
 */
#include "shapes/hmi/hmiareachartshape.h"

CHMIAreaChartShape::CHMIAreaChartShape()
{
    InitChart();
}

CHMIAreaChartShape::~CHMIAreaChartShape() = default;
