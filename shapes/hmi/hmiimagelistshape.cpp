#include "shapes/hmi/hmiimagelistshape.h"

CHMIImageListShape::CHMIImageListShape() = default;

CHMIImageListShape::~CHMIImageListShape() = default;
