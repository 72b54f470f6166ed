/*
 * Runs InitChart on construction, once base and members are built.
 */
#include "shapes/hmi/hmihorizchartshape.h"

CHMIHorizChartShape::CHMIHorizChartShape()
{
    InitChart();
}

CHMIHorizChartShape::~CHMIHorizChartShape() = default;
