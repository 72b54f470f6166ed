#pragma once

#include "kernel/shapes/gvtextshapegeodata.h"

// The rectangle's undo snapshot: the text frame's and the corner radius.
class CGVRectShapeGeoData : public CGVTextShapeGeoData
{
public:
    qint64 m_nCornerRadius = 0;
};
