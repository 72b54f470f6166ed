#include "shapes/hmi/hmigaugeclockshape.h"

CHMIGaugeClockShape::CHMIGaugeClockShape() = default;

CHMIGaugeClockShape::~CHMIGaugeClockShape() = default;
