#include "shapes/hmi/hmiwaterprogressshape.h"

CHMIWaterProgressShape::CHMIWaterProgressShape() = default;

CHMIWaterProgressShape::~CHMIWaterProgressShape() = default;
