#include "shapes/hmi/gvpslidershape.h"

CGVPSliderShape::CGVPSliderShape() = default;

CGVPSliderShape::~CGVPSliderShape() = default;
