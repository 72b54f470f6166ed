#include "shapes/hmi/gvrealtimechartshape.h"

CGVRealTimeChartShape::CGVRealTimeChartShape() = default;

CGVRealTimeChartShape::~CGVRealTimeChartShape() = default;
