#include "shapes/hmi/gvwaterroundshape.h"

CGVWaterRoundShape::CGVWaterRoundShape() = default;

CGVWaterRoundShape::~CGVWaterRoundShape() = default;
