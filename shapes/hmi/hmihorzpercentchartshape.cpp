/*
 * Runs InitChart on construction, once base and members are built.
 */
#include "shapes/hmi/hmihorzpercentchartshape.h"

CHMIHorzPercentChartShape::CHMIHorzPercentChartShape()
{
    InitChart();
}

CHMIHorzPercentChartShape::~CHMIHorzPercentChartShape() = default;
