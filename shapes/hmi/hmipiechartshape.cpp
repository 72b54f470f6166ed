/*
 * Constructs the pie chart by running the shared chart setup.
 */
#include "shapes/hmi/hmipiechartshape.h"

CHMIPieChartShape::CHMIPieChartShape()
{
    InitChart();
}

CHMIPieChartShape::~CHMIPieChartShape() = default;
