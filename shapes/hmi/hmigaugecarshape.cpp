#include "shapes/hmi/hmigaugecarshape.h"

CHMIGaugeCarShape::CHMIGaugeCarShape() = default;

CHMIGaugeCarShape::~CHMIGaugeCarShape() = default;
