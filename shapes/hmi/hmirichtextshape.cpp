#include "shapes/hmi/hmirichtextshape.h"

CHMIRichTextShape::CHMIRichTextShape() = default;

CHMIRichTextShape::~CHMIRichTextShape() = default;
