#include "shapes/hmi/hmigaugeminishape.h"

CHMIGaugeMiniShape::CHMIGaugeMiniShape() = default;

CHMIGaugeMiniShape::~CHMIGaugeMiniShape() = default;
