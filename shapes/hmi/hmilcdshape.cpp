#include "shapes/hmi/hmilcdshape.h"

CHMILCDShape::CHMILCDShape() = default;

CHMILCDShape::~CHMILCDShape() = default;
