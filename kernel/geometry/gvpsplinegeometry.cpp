/*
 * Turns a list of points into a chain of cubic Bezier segments passing through them. The
 * constructor and the integer overload of SetPoints convert their input and hand it to the
 * overload taking floats, which rebuilds the stored points from scratch. Each segment's two
 * control points come from its own chord and the chords on either side, shaped by tension,
 * continuity and bias.
 */
#include "kernel/geometry/gvpsplinegeometry.h"

#include "kernel/geometry/gvprect.h"

#include <cmath>

namespace
{

// A null array gives an empty list, which SetPoints treats as too few points.
QList<GVPFloat> ToFloats(const GVPPoint* pPoints, int n)
{
    QList<GVPFloat> aList;
    for (int i = 0; pPoints && i < n; ++i)
        aList.append(GVPFloat(pPoints[i].x, pPoints[i].y));
    return aList;
}

// NaN becomes the neutral 0; other values are held within -1 to 1.
double Limited(double v)
{
    return v == v ? gvp_clamp(v, -1.0, 1.0) : 0.0;
}

GVPFloat Diff(const GVPFloat& a, const GVPFloat& b)
{
    return GVPFloat(a.x - b.x, a.y - b.y);
}

// Weight that adapts a tangent to chords of different lengths: 1 for equal
// chords, so evenly spaced points give the uniform spline.
double ChordWeight(double fThis, double fOther)
{
    // Chords 3 and 1 give 6 / 4 = 1.5. Two zero chords, from repeated points, give 1 instead of a
    // division by zero.
    const double fSum = fThis + fOther;
    return fSum > 0 ? 2 * fThis / fSum : 1.0;
}

} // namespace

GVPSplineGeometry::GVPSplineGeometry(const GVPPoint* pPoints, int n, GVP_SPLINE_TYPE eType,
                                     int bClosed, double fTension, double fContinuity, double fBias)
{
    SetPoints(ToFloats(pPoints, n), eType, bClosed, fTension, fContinuity, fBias);
}

void GVPSplineGeometry::SetPoints(const GVPPoint* pPoints, int n, GVP_SPLINE_TYPE eType, int bClosed,
                                  double fTension, double fContinuity, double fBias)
{
    SetPoints(ToFloats(pPoints, n), eType, bClosed, fTension, fContinuity, fBias);
}

void GVPSplineGeometry::SetPoints(const QList<GVPFloat>& rPoints, GVP_SPLINE_TYPE eType, int bClosed,
                                  double fTension, double fContinuity, double fBias)
{
    // Has to come before closed is assigned, because Clear sets it to 1.
    Clear();
    const double t = Limited(fTension);
    const double c = Limited(fContinuity);
    const double b = Limited(fBias);
    closed = bClosed;
    const int n = rPoints.size();
    if (n < 3)
        return;

    // Kochanek-Bartels weights of the outgoing tangent at a segment's start
    // (previous chord, this chord) and of the incoming one at its end (this
    // chord, next chord).
    const double fOutPrev = (1 - t) * (1 + c) * (1 + b) / 2;
    // With tension, continuity and bias at 0, all four weights are 0.5, so a tangent is the mean
    // of its two chords.
    const double fOutThis = (1 - t) * (1 - c) * (1 - b) / 2;
    const double fInThis = (1 - t) * (1 - c) * (1 + b) / 2;
    const double fInNext = (1 - t) * (1 + c) * (1 - b) / 2;

    // One start point plus three per segment: 4 input points make 3 segments and 10 stored points.
    points.reserve(3 * n - 2);
    points.append(rPoints[0]);
    for (int i = 0; i + 1 < n; ++i)
    {
        const GVPFloat& p1 = rPoints[i];
        const GVPFloat& p2 = rPoints[i + 1];
        // A closed list is expected to repeat its first point at the end, so the neighbour before
        // the start is n - 2 and the one after the end is 1. An open end uses itself as neighbour,
        // giving a zero chord.
        const GVPFloat& p0 = i > 0 ? rPoints[i - 1] : (closed ? rPoints[n - 2] : rPoints[0]);
        const GVPFloat& p3 = i + 2 < n ? rPoints[i + 2] : (closed ? rPoints[1] : rPoints[n - 1]);
        const GVPFloat d0 = Diff(p1, p0), d1 = Diff(p2, p1), d2 = Diff(p3, p2);
        const double l0 = d0.getMagnitude(), l1 = d1.getMagnitude(), l2 = d2.getMagnitude();

        GVPFloat c1, c2;
        if (eType == GVP_SPLINE_LINEAR)
        {
            // Control points at the thirds of the chord make the cubic a straight line.
            c1 = GVPFloat(p1.x + d1.x / 3, p1.y + d1.y / 3);
            c2 = GVPFloat(p2.x - d1.x / 3, p2.y - d1.y / 3);
        }
        else
        {
            // A Bezier control point lies a third of the tangent away from its end. At an open
            // start l0 is 0, so the chord weight is 2; with neutral parameters c1 then lies a
            // third of the way along d1.
            const double wOut = ChordWeight(l1, l0) / 3;
            const double wIn = ChordWeight(l1, l2) / 3;
            c1 = GVPFloat(p1.x + wOut * (fOutPrev * d0.x + fOutThis * d1.x),
                          p1.y + wOut * (fOutPrev * d0.y + fOutThis * d1.y));
            c2 = GVPFloat(p2.x - wIn * (fInThis * d1.x + fInNext * d2.x),
                          p2.y - wIn * (fInThis * d1.y + fInNext * d2.y));
        }
        // The end point also serves as the start of the next segment, so it is stored once.
        points.append(c1);
        points.append(c2);
        points.append(p2);
    }
}

void GVPSplineGeometry::Clear()
{
    points.clear();
    closed = 1;
}
