#include "shapes/hmi/gvwaterlineshape.h"

CGVWaterLineShape::CGVWaterLineShape(unsigned kind)
    : CGVHmiWidget(kind)
{
}

CGVWaterLineShape::CGVWaterLineShape(unsigned kind, const YPLXPolyPolygon& outlines)
    : CGVHmiWidget(kind, outlines)
{
}

CGVWaterLineShape::CGVWaterLineShape(unsigned kind, const YPLXPolygon& outline)
    : CGVHmiWidget(kind, outline)
{
}

CGVWaterLineShape::CGVWaterLineShape(const GVPPoint& a, const GVPPoint& b)
    : CGVHmiWidget(a, b)
{
}

CGVWaterLineShape::CGVWaterLineShape(unsigned kind, GVPPoint* points, int count, const int& closed)
    : CGVHmiWidget(kind, points, count, closed)
{
}

CGVWaterLineShape::~CGVWaterLineShape() = default;
