#include "shapes/hmi/hmilinechartshape.h"

CHMILineChartShape::CHMILineChartShape() = default;

CHMILineChartShape::~CHMILineChartShape() = default;
