#include "shapes/hmi/gvlistwidgetshape.h"

CGVListWidgetShape::CGVListWidgetShape() = default;

CGVListWidgetShape::~CGVListWidgetShape() = default;
