#include "shapes/hmi/hmitablewidgetshape.h"

CHMITableWidgetShape::CHMITableWidgetShape() = default;

CHMITableWidgetShape::~CHMITableWidgetShape() = default;
