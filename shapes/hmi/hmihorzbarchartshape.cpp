#include "shapes/hmi/hmihorzbarchartshape.h"

CHMIHorzBarChartShape::CHMIHorzBarChartShape() = default;

CHMIHorzBarChartShape::~CHMIHorzBarChartShape() = default;
