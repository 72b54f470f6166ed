#include "shapes/hmi/hmiframeshape.h"

CHMIFrameShape::CHMIFrameShape() = default;

CHMIFrameShape::~CHMIFrameShape() = default;
