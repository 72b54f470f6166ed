#include "shapes/hmi/hmivertpercentchartshape.h"

CHMIVertPercentChartShape::CHMIVertPercentChartShape() = default;

CHMIVertPercentChartShape::~CHMIVertPercentChartShape() = default;
