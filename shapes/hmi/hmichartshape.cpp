#include "shapes/hmi/hmichartshape.h"

CHMIChartShape::CHMIChartShape() = default;

CHMIChartShape::~CHMIChartShape() = default;
