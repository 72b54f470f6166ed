#include "shapes/hmi/gvflownodeshape.h"

CGVFlowNodeShape::CGVFlowNodeShape() = default;

CGVFlowNodeShape::~CGVFlowNodeShape() = default;
