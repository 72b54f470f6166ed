#include "shapes/hmi/hmivertbarchartshape.h"

CHMIVertBarChartShape::CHMIVertBarChartShape() = default;

CHMIVertBarChartShape::~CHMIVertBarChartShape() = default;
