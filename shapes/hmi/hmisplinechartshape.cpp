#include "shapes/hmi/hmisplinechartshape.h"

CHMISplineChartShape::CHMISplineChartShape() = default;

CHMISplineChartShape::~CHMISplineChartShape() = default;
