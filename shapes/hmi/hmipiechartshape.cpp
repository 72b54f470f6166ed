#include "shapes/hmi/hmipiechartshape.h"

CHMIPieChartShape::CHMIPieChartShape() = default;

CHMIPieChartShape::~CHMIPieChartShape() = default;
