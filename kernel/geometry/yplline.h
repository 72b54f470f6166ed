#ifndef YPLLINE_H
#define YPLLINE_H

#include "kernel/geometry/gvprect.h"

class YPLLink;

// Segment between two logical points; all arithmetic is done in doubles.
class YPLLine
{
public:
    YPLLine() {}
    YPLLine(const GVPPoint& start, const GVPPoint& end) : maStart(start), maEnd(end) {}

    const GVPPoint& GetStart() const { return maStart; }
    const GVPPoint& GetEnd() const { return maEnd; }
    void SetStart(const GVPPoint& p) { maStart = p; }
    void SetEnd(const GVPPoint& p) { maEnd = p; }

    double length() const;
    // End y minus start y.
    int GetDeltaY() const;

    // Crossing of the two segments, ends included; false when parallel.
    bool Intersection(const YPLLine& o, double& x, double& y) const;
    bool Intersection(const YPLLine& o, GVPPoint& p) const;
    // The part of this line inside the rectangle.
    bool Intersection(const GVPRect& r, YPLLine& result) const;

    GVPPoint NearestPoint(const GVPPoint& p) const;
    // Distance from the segment, signed by the side of the point.
    double GetDistance(double x, double y) const;

    // Calls the link with a GVPPoint* for every pixel of the line, ends
    // included; an unset link is not called.
    void Enum(const YPLLink& link) const;

private:
    GVPPoint maStart;
    GVPPoint maEnd;
};

#endif // YPLLINE_H
