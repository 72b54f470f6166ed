#include "shapes/hmi/hmigaugearcshape.h"

CHMIGaugeArcShape::CHMIGaugeArcShape() = default;

CHMIGaugeArcShape::~CHMIGaugeArcShape() = default;
