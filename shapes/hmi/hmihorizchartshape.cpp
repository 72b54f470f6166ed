#include "shapes/hmi/hmihorizchartshape.h"

CHMIHorizChartShape::CHMIHorizChartShape() = default;

CHMIHorizChartShape::~CHMIHorizChartShape() = default;
