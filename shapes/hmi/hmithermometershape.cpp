#include "shapes/hmi/hmithermometershape.h"

CHMIThermometerShape::CHMIThermometerShape() = default;

CHMIThermometerShape::~CHMIThermometerShape() = default;
