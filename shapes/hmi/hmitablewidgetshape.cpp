#include "shapes/hmi/hmitablewidgetshape.h"

CHMITableWidgetShape::CHMITableWidgetShape() = default;

CHMITableWidgetShape::~CHMITableWidgetShape() = default;

void CHMITableWidgetShape::DoDraw(FXPainter& painter) const
{
    GVHmi::DrawAxisPlaceholder(*this, painter, 5);
}
