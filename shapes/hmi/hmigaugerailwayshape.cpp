#include "shapes/hmi/hmigaugerailwayshape.h"

CHMIGaugeRailwayShape::CHMIGaugeRailwayShape() = default;

CHMIGaugeRailwayShape::~CHMIGaugeRailwayShape() = default;
