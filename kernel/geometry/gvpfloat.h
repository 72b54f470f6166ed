/*
 * Declares a 2D vector with public coordinates, a plain struct that can be assigned or added to
 * it, and small helpers for clamping and for a streamed integer pair. The get methods leave the
 * vector alone, while scale, normalize, rotate and move change it and also return a copy. The
 * compound operators and assignments return the vector itself, so they can be chained.
 */
#ifndef GVPFLOAT_H
#define GVPFLOAT_H

#include <QtCore/qglobal.h>

struct tagPOINT;
class QDataStream;
// Declared only, since the header takes lists by reference; code that calls the searches must
// include QList itself.
template <typename T> class QList;

// Has no constructor, so a local one holds indeterminate values until both fields are set.
struct tagGVFLOAT
{
    double x;
    double y;
};

// Double-precision 2D vector; angles in radians from +x toward +y.
class GVPFloat
{
public:
    GVPFloat() : x(0.0), y(0.0) {}
    GVPFloat(double ax, double ay) : x(ax), y(ay) {}

    bool isValid() const { return true; }
    void setX(double v) { x = v; }
    double getX() const { return x; }
    void setY(double v) { y = v; }
    double getY() const { return y; }

    void setPolar(double r, double angle);
    double getMagnitude() const;
    double getMagnitude2d() const { return getMagnitude(); }
    // Returns the length itself, not its square.
    double getSquaredMagnitude() const { return getMagnitude(); }
    void setAngle(double angle);
    void setMagnitude2d(double m);

    GVPFloat getLerp(const GVPFloat& o, double t) const;
    bool equalsFuzzy(const GVPFloat& o, double tol) const;
    double getDistanceTo(const GVPFloat& o) const;
    double getDistanceTo2d(const GVPFloat& o) const { return getDistanceTo(o); }

    // The return value is a copy: v.scale(2.0).rotate(a) scales v but turns only the copy.
    GVPFloat scale(const GVPFloat& f, const GVPFloat& c = GVPFloat());
    GVPFloat scale(double s, const GVPFloat& c = GVPFloat());
    GVPFloat getNegated() const { return GVPFloat(-x, -y); }
    GVPFloat getNormalized() const;
    GVPFloat getUnitVector() const { return getNormalized(); }
    GVPFloat normalize();
    static double getDotProduct(const GVPFloat& a, const GVPFloat& b);

    // Runs from 0 up to 2 pi. The upper end itself occurs when y is negative but too small to
    // matter next to x: (1, -1e-20) gives 2 pi.
    double getAngle() const;
    double getAngleTo(const GVPFloat& o) const;
    GVPFloat rotate(double a);
    GVPFloat rotate(double a, const GVPFloat& c);
    double getAngleToPlaneXY() const;

    static GVPFloat getMinimum(const GVPFloat& a, const GVPFloat& b);
    static GVPFloat getMaximum(const GVPFloat& a, const GVPFloat& b);
    static GVPFloat getAverage(const GVPFloat& a, const GVPFloat& b);
    GVPFloat getFloor() const;
    GVPFloat getCeil() const;

    GVPFloat& operator+=(const GVPFloat& o);
    GVPFloat& operator-=(const GVPFloat& o);
    GVPFloat& operator+=(const tagGVFLOAT& o);
    GVPFloat& operator-=(const tagGVFLOAT& o);
    GVPFloat move(const GVPFloat& d);
    GVPFloat& operator/=(double s);
    GVPFloat& operator+=(const tagPOINT& p);
    GVPFloat& operator-=(const tagPOINT& p);
    // Exact comparison; equalsFuzzy is the one with a tolerance.
    bool operator==(const tagPOINT& p) const;
    bool operator!=(const tagPOINT& p) const { return !(*this == p); }
    GVPFloat& operator=(const tagGVFLOAT& o);
    // Each coordinate passes through single precision on the way.
    GVPFloat& operator=(const tagPOINT& p);
    // The sums truncated toward zero.
    GVPFloat operator+(const tagPOINT& p) const;

    // Looks at no more than the first n points; with none to look at it returns 1e300.
    double getClosestDistance(const QList<GVPFloat>& list, int n) const;
    int getClosestIndex(const QList<GVPFloat>& list) const;
    GVPFloat getClosest(const QList<GVPFloat>& list) const;

    double x;
    double y;
};

double XDistance(GVPFloat a, GVPFloat b);

// Low bound tested first, so an inverted range yields low.
double gvp_clamp(double v, double low, double high);
int gvp_clamp(int v, int low, int high);

struct YPLPair
{
    qint64 first = 0;
    qint64 second = 0;
};

// Two int32: the low 32 bits of each field; read back sign-extended.
QDataStream& operator<<(QDataStream& s, const YPLPair& p);
// A field of 4294967295 is written as -1 and comes back as -1.
QDataStream& operator>>(QDataStream& s, YPLPair& p);

#endif // GVPFLOAT_H
