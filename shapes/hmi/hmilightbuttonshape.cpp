#include "shapes/hmi/hmilightbuttonshape.h"

CHMILightButtonShape::CHMILightButtonShape() = default;

CHMILightButtonShape::~CHMILightButtonShape() = default;
