#include "shapes/hmi/hmigaugesimpleshape.h"

CHMIGaugeSimpleShape::CHMIGaugeSimpleShape() = default;

CHMIGaugeSimpleShape::~CHMIGaugeSimpleShape() = default;
