#include "shapes/hmi/hmianimatetextshape.h"

CHMIAnimateTextShape::CHMIAnimateTextShape() = default;

CHMIAnimateTextShape::~CHMIAnimateTextShape() = default;
