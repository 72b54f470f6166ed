#include "shapes/hmi/gvcheckshape.h"

CGVCheckShape::CGVCheckShape() = default;

CGVCheckShape::~CGVCheckShape() = default;
