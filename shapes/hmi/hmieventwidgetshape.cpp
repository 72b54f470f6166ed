#include "shapes/hmi/hmieventwidgetshape.h"

CHMIEventWidgetShape::CHMIEventWidgetShape() = default;

CHMIEventWidgetShape::~CHMIEventWidgetShape() = default;
