#include "shapes/hmi/hmicustomringshape.h"

CHMICustomRingShape::CHMICustomRingShape() = default;

CHMICustomRingShape::~CHMICustomRingShape() = default;
