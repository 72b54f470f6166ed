#include "shapes/hmi/hmiprogresstipshape.h"

CHMIProgressTipShape::CHMIProgressTipShape() = default;

CHMIProgressTipShape::~CHMIProgressTipShape() = default;
