#include "shapes/hmi/gvwaterhighshape.h"

CGVWaterHighShape::CGVWaterHighShape(unsigned kind)
    : CGVHmiWidget(kind)
{
}

CGVWaterHighShape::CGVWaterHighShape(unsigned kind, const YPLXPolyPolygon& outlines)
    : CGVHmiWidget(kind, outlines)
{
}

CGVWaterHighShape::CGVWaterHighShape(unsigned kind, const YPLXPolygon& outline)
    : CGVHmiWidget(kind, outline)
{
}

CGVWaterHighShape::CGVWaterHighShape(const GVPPoint& a, const GVPPoint& b)
    : CGVHmiWidget(a, b)
{
}

CGVWaterHighShape::CGVWaterHighShape(unsigned kind, GVPPoint* points, int count, const int& closed)
    : CGVHmiWidget(kind, points, count, closed)
{
}

CGVWaterHighShape::~CGVWaterHighShape() = default;
