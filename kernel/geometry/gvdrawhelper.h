#ifndef GVDRAWHELPER_H
#define GVDRAWHELPER_H

#include "kernel/geometry/gvprect.h"

#include <QtCore/qglobal.h>

template <typename T> class QList;
class QString;
class QStringList;
class QTextCodec;
class YPLPolygon;

// State of one polygon-against-rectangle hit calculation. The caller fills
// the edges (x1 <= x2, y1 <= y2) and isLine and zeroes the rest.
struct CGVPolyHitCalc
{
    qint64 x1 = 0;
    qint64 x2 = 0;
    qint64 y1 = 0;
    qint64 y2 = 0;
    qint32 edge = 0;
    qint32 intersect = 0;
    qint32 pointInRect = 0;
    qint32 leftOfTopCount = 0;
    qint32 leftOfBottomCount = 0;
    qint32 aboveLeftCount = 0;
    qint32 aboveRightCount = 0;
    qint32 isLine = 0;

    // For a closed polygon an odd count of crossings left of the top-left
    // corner puts the corner inside.
    bool IsHit() const
    {
        return edge || intersect || pointInRect || (!isLine && (leftOfTopCount & 1));
    }
};

void GVPPoint_sub(GVPPoint& a, const GVPPoint& b);
double GVPPoint_dot(const GVPPoint& a, const GVPPoint& b);
void GVPPoint_scale(GVPPoint& p, double s);
double GVPMinX1(double a, double b);
// Whether the segment a-b crosses the horizontal ray running left from p.
bool GVPLine_crosses_ray(const GVPPoint& a, const GVPPoint& b, const GVPPoint& p);

// a * b / c truncated toward zero. Differences of 32-bit coordinates take
// 33 bits, so the product is formed in 128 bits where it could overflow.
qint64 GVPMulDivTrunc(qint64 a, qint64 b, qint64 c);

// The nearest point of the segment a-b to p, by GetNearestPointOnLine:
// 1 when the foot of the perpendicular lies on the segment, else 0 and the
// nearer end.
int NearestPointOnSegment(const GVPPoint& a, const GVPPoint& b, const GVPPoint& p, GVPPoint& out);

void GVPCheckPolyHit(const YPLPolygon& poly, CGVPolyHitCalc& h);
void GVPDoCheckIt(CGVPolyHitCalc& h, qint64 ax, qint64 ay, qint64 bx, qint64 by,
                  qint64 rx1, qint64 ry1, qint64 rx2, qint64 ry2, qint32& count1, qint32& count2);

// Static helpers of the kernel: rounding, text files, page files and the
// geometry of the drawing code.
class CGVDrawHelper
{
public:
    // Half away from zero to a signed 32-bit integer.
    static int RoundValue(double v);

    // Replaces the file's contents; false when it cannot be opened or the
    // text is not written completely.
    static bool writeString(const QString& rFileName, const QString& rText, QTextCodec* pCodec);
    // The whole file, or the empty text when it cannot be opened.
    static QString readString(const QString& rFileName, QTextCodec* pCodec);

    // Appends the page names (file names without ".pvg") of the project.
    static void GetAllPages(QStringList& rNames);
    static int getMaxDrawPageNum(const QStringList& rNames, const QString& rPrefix);

    // Distances, nearest points and lengths
    static bool GVPtInRect(GVPPoint p, GVPRect r);
    static double Distance(GVPPoint a, GVPPoint b);
    static double DistanceToLine(const GVPPoint* a, const GVPPoint* b, double width, const GVPPoint* p);
    static GVPPoint NearestPointOnLine(const GVPPoint& p, GVPPoint a, GVPPoint b);
    static int GetNearestPointOnLine(const GVPPoint& a, const GVPPoint& b, const GVPPoint& p,
                                     GVPPoint& out);
    static GVPPoint GetNearToPolygonPoint(const GVPPoint* pts, int n, const int& mode, double width,
                                          const GVPPoint* p);
    static int GetPointOnPoly2(const GVPPoint* pts, int n, const GVPPoint& p, const int& mode);
    static bool RectHitPoints(const GVPPoint& a, const GVPPoint& b, const GVPRect& r);
    static double CalcLineLength(const GVPPoint* pts, int n);
    // A smooth curve through the n >= 2 points: point i at index 11 i with
    // ten cubic Hermite points (Catmull-Rom tangents) before each next one,
    // 11 n - 10 points truncated toward zero; two points stay two. The new
    // array is also given in out; the caller deletes it with delete[].
    static GVPPoint* MakeLinkArrowPoints(const GVPPoint* pts, int n, GVPPoint*& out, int& outCount);
    static double CalcLineLength2(const QList<GVPPoint>* pts);

    // Rectangles
    static GVPRect GetBoundRect(const QList<GVPPoint>* pts);
    static bool Intersection(GVPRect a, GVPRect b);
    static GVPRect GetMaxRectExt(GVPRect a, GVPRect b);
};

#endif // GVDRAWHELPER_H
