#include "shapes/hmi/hmicolorprogressshape.h"

CHMIColorProgressShape::CHMIColorProgressShape() = default;

CHMIColorProgressShape::~CHMIColorProgressShape() = default;
