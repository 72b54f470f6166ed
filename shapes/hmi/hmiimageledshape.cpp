#include "shapes/hmi/hmiimageledshape.h"

CHMIImageLedShape::CHMIImageLedShape() = default;

CHMIImageLedShape::~CHMIImageLedShape() = default;
