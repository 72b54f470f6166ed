#include "shapes/hmi/hmialarmwidgetshape.h"

CHMIAlarmWidgetShape::CHMIAlarmWidgetShape() = default;

CHMIAlarmWidgetShape::~CHMIAlarmWidgetShape() = default;
