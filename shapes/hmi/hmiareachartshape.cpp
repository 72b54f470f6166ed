#include "shapes/hmi/hmiareachartshape.h"

CHMIAreaChartShape::CHMIAreaChartShape() = default;

CHMIAreaChartShape::~CHMIAreaChartShape() = default;
