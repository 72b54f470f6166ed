#include "shapes/hmi/hmihorzpercentchartshape.h"

CHMIHorzPercentChartShape::CHMIHorzPercentChartShape() = default;

CHMIHorzPercentChartShape::~CHMIHorzPercentChartShape() = default;
