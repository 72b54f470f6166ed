#include "shapes/hmi/gvimagebuttonshape.h"

CGVImageButtonShape::CGVImageButtonShape() = default;

CGVImageButtonShape::~CGVImageButtonShape() = default;
