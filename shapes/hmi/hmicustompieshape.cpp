#include "shapes/hmi/hmicustompieshape.h"

CHMICustomPieShape::CHMICustomPieShape() = default;

CHMICustomPieShape::~CHMICustomPieShape() = default;
