/*
 * Constructs the line chart by running the shared chart setup.
 */
#include "shapes/hmi/hmilinechartshape.h"

CHMILineChartShape::CHMILineChartShape()
{
    InitChart();
}

CHMILineChartShape::~CHMILineChartShape() = default;
