#include "shapes/hmi/hmigaugepanelshape.h"

CHMIGaugePanelShape::CHMIGaugePanelShape() = default;

CHMIGaugePanelShape::~CHMIGaugePanelShape() = default;
