/*
 * Runs InitChart on construction, once base and members are built.
 */
#include "shapes/hmi/hmihorzbarchartshape.h"

CHMIHorzBarChartShape::CHMIHorzBarChartShape()
{
    InitChart();
}

CHMIHorzBarChartShape::~CHMIHorzBarChartShape() = default;
