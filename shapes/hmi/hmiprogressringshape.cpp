#include "shapes/hmi/hmiprogressringshape.h"

CHMIProgressRingShape::CHMIProgressRingShape() = default;

CHMIProgressRingShape::~CHMIProgressRingShape() = default;
