#include "shapes/hmi/gvsplineshape.h"

CGVSplineShape::CGVSplineShape(unsigned kind)
    : CGVHmiWidget(kind)
{
}

CGVSplineShape::CGVSplineShape(unsigned kind, const YPLXPolyPolygon& outlines)
    : CGVHmiWidget(kind, outlines)
{
}

CGVSplineShape::CGVSplineShape(unsigned kind, const YPLXPolygon& outline)
    : CGVHmiWidget(kind, outline)
{
}

CGVSplineShape::CGVSplineShape(const GVPPoint& a, const GVPPoint& b)
    : CGVHmiWidget(a, b)
{
}

CGVSplineShape::CGVSplineShape(unsigned kind, GVPPoint* points, int count, const int& closed)
    : CGVHmiWidget(kind, points, count, closed)
{
}

CGVSplineShape::~CGVSplineShape() = default;
