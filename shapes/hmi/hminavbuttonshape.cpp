#include "shapes/hmi/hminavbuttonshape.h"

CHMINavButtonShape::CHMINavButtonShape() = default;

CHMINavButtonShape::~CHMINavButtonShape() = default;
