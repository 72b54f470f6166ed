#include "shapes/hmi/gvwndcontrolshape.h"

CGVWndControlShape::CGVWndControlShape() = default;

CGVWndControlShape::~CGVWndControlShape() = default;
