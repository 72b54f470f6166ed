#ifndef GVPSPLINEGEOMETRY_H
#define GVPSPLINEGEOMETRY_H

#include "kernel/geometry/gvpfloat.h"

#include <QtCore/QList>

class GVPPoint;

// Kind of spline: 0 joins the points with straight segments, any other
// value shapes the tangents by tension, continuity and bias.
enum GVP_SPLINE_TYPE
{
    GVP_SPLINE_LINEAR = 0,
    GVP_SPLINE_TCB = 1
};

// Point chain of a spline through a sequence of points: per pair of
// consecutive points one cubic segment laid out as end point, two control
// points, end point. A closed spline expects its last point to repeat the
// first.
class GVPSplineGeometry
{
public:
    GVPSplineGeometry(const GVPPoint* pPoints, int n, GVP_SPLINE_TYPE eType, int bClosed,
                      double fTension, double fContinuity, double fBias);

    void SetPoints(const GVPPoint* pPoints, int n, GVP_SPLINE_TYPE eType, int bClosed,
                   double fTension, double fContinuity, double fBias);
    void SetPoints(const QList<GVPFloat>& rPoints, GVP_SPLINE_TYPE eType, int bClosed,
                   double fTension, double fContinuity, double fBias);

    const QList<GVPFloat>& GetPoints() const { return points; }
    bool IsClosed() const { return closed != 0; }
    virtual bool IsNull() const { return points.isEmpty(); }
    void Clear();

private:
    QList<GVPFloat> points;
    qint32 closed = 1;
};

#endif // GVPSPLINEGEOMETRY_H
