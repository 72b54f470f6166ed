#include "shapes/hmi/hmigaugedialshape.h"

CHMIGaugeDialShape::CHMIGaugeDialShape() = default;

CHMIGaugeDialShape::~CHMIGaugeDialShape() = default;
