/*
 * Serves the drawing code with media and page file access, text file input and output, and integer
 * point geometry. File access starts from one registered page folder provider, which supplies the
 * project's folders; lookups cope with its absence. Rectangle hits run from RectHitPoints through
 * GVPCheckPolyHit, which feeds each segment twice to GVPDoCheckIt, once per axis, and gathers
 * flags and crossing counts in one CGVPolyHitCalc that IsHit then judges. The distance and
 * nearest-point functions compute in floating point and return whole coordinates, some rounded and
 * some truncated, so they are not interchangeable.
 */
#include "kernel/geometry/gvdrawhelper.h"

#include "kernel/geometry/gvpagefolder.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplpolymath.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QTextCodec>
#include <QtCore/QTextStream>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <algorithm>
#include <cmath>

namespace {

// A function-local static is initialised on first use, so a provider can be registered even while
// other static objects are being constructed.
GVPageFolderProvider*& ImpProvider()
{
    static GVPageFolderProvider* pProvider = nullptr;
    return pProvider;
}

} // namespace

// Only the pointer is stored: the last registration wins, ownership stays with the caller, and the
// object must outlive its registration. Registering null withdraws it.
void GVPageFolderProvider::Register(GVPageFolderProvider* pProvider)
{
    ImpProvider() = pProvider;
}

GVPageFolderProvider* GVPageFolderProvider::Get()
{
    return ImpProvider();
}

QString GVPageFolderProvider::GetMediaPath() const
{
    return QString();
}

QString GVPageFolderProvider::MediaFolder()
{
    // With no provider or no loaded project, media names resolve against the process's current
    // directory.
    const GVPageFolderProvider* provider = Get();
    return provider && provider->IsProjectLoaded() ? provider->GetMediaPath() : QDir::currentPath();
}

QString GVPageFolderProvider::SafeMediaPath(const QString& name)
{
    // A drive prefix or a leading separator is absolute on some system.
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('/'))
        || name.startsWith(QLatin1Char('\\')) || (name.size() > 1 && name.at(1) == QLatin1Char(':')))
        return QString();
    // canonicalFilePath() is empty for a path that does not exist, so a missing media folder, and
    // below a missing file, both give the empty result.
    const QString base = QFileInfo(MediaFolder()).canonicalFilePath();
    if (base.isEmpty())
        return QString();
    // Canonical paths resolve ".." and links, so neither leads out.
    const QString path = QFileInfo(QDir(base).filePath(name)).canonicalFilePath();
    // The separator belongs to the comparison: with the base "/data/media" a plain prefix test
    // would also accept "/data/media2/a.png". It also rejects the folder itself, as for the name
    // ".".
    if (path.isEmpty() || !path.startsWith(base + QLatin1Char('/')))
        return QString();
    return path;
}

QImage GVPageFolderProvider::LoadMediaImage(const QString& name)
{
    const QString path = SafeMediaPath(name);
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    // The size is asked for before the pixels are decoded, so an oversized image is refused before
    // its pixel buffer is allocated. A format that cannot tell its size beforehand gives an
    // invalid one and is refused too.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > GV_MAX_IMAGE_SIDE || size.height() > GV_MAX_IMAGE_SIDE)
        return QImage();
    return reader.read();
}

// The cast truncates toward zero, so each sign is handled on its positive side: 2.5 becomes
// int(3.0) = 3, and -2.5 becomes -int(3.0) = -3. The value must fit an int, since the cast is
// undefined beyond that.
int CGVDrawHelper::RoundValue(double v)
{
    if (v > 0)
        return static_cast<int>(v + 0.5);
    return -static_cast<int>(0.5 - v);
}

bool CGVDrawHelper::writeString(const QString& rFileName, const QString& rText, QTextCodec* pCodec)
{
    QFile aFile(rFileName);
    // Without QIODevice::Text, line ends are written exactly as they stand in the text.
    if (!aFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream aStream(&aFile);
    if (pCodec)
        aStream.setCodec(pCodec);
    aStream << rText;
    // The stream buffers its output; only after the flush do the status and the file error tell
    // about the whole text.
    aStream.flush();
    const bool bOk = aStream.status() == QTextStream::Ok && aFile.error() == QFileDevice::NoError;
    aFile.close();
    // Closing can fail as well, so the file error is read a second time.
    return bOk && aFile.error() == QFileDevice::NoError;
}

QString CGVDrawHelper::readString(const QString& rFileName, QTextCodec* pCodec)
{
    QFile aFile(rFileName);
    if (!aFile.open(QIODevice::ReadOnly))
        return QString();
    QTextStream aStream(&aFile);
    if (pCodec)
        aStream.setCodec(pCodec);
    return aStream.readAll();
}

void CGVDrawHelper::GetAllPages(QStringList& rNames)
{
    // Without a registered program there is no project to list.
    const GVPageFolderProvider* pProvider = GVPageFolderProvider::Get();
    if (!pProvider)
        return;
    const QDir aDir(pProvider->GetPvgPath());
    if (!aDir.exists())
        return;
    const QStringList aFiles = aDir.entryList(QStringList(QStringLiteral("*.pvg")));
    // Cuts the four characters of the suffix: "Main.pvg" gives "Main". Names already in the list
    // are kept.
    for (const QString& rFile : aFiles)
        rNames.append(rFile.left(rFile.size() - 4));
}

// The result is one above the highest number found after the prefix: for "Page" the names "Page1"
// and "Page3" give 4, and a list without numbered names gives 1.
int CGVDrawHelper::getMaxDrawPageNum(const QStringList& rNames, const QString& rPrefix)
{
    // Only numbers above 0 count, so that the tail "-1" of a copy "Main-1"
    // gives the next copy the name "Main-1-1".
    int nMax = 0;
    for (const QString& rName : rNames) {
        if (!rName.contains(rPrefix, Qt::CaseSensitive))
            continue;
        const QString aTail = rName.size() > rPrefix.size() ? rName.right(rName.size() - rPrefix.size())
                                                            : QString();
        bool bOk = false;
        const int n = aTail.toInt(&bOk, 10);
        if (bOk && n > nMax)
            nMax = n;
    }
    return nMax + 1;
}


namespace
{

// Offset b - a per axis, in doubles so that extreme coordinates cannot wrap.
inline double Dx(const GVPPoint& a, const GVPPoint& b)
{
    return double(b.x) - double(a.x);
}

inline double Dy(const GVPPoint& a, const GVPPoint& b)
{
    return double(b.y) - double(a.y);
}

inline bool Inside(const CGVPolyHitCalc& h, qint64 x, qint64 y)
{
    return x >= h.x1 && x <= h.x2 && y >= h.y1 && y <= h.y2;
}

} // namespace

qint64 GVPMulDivTrunc(qint64 a, qint64 b, qint64 c)
{
    const qint64 lim = qint64(1) << 31;
    // Both factors are below 2^31 in magnitude here, so the product stays below 2^62 and fits 64
    // bits. The divisor must not be 0.
    if (a > -lim && a < lim && b > -lim && b < lim)
        return a * b / c;
#ifdef __SIZEOF_INT128__
    return qint64(static_cast<__int128>(a) * b / c);
#else
    return qint64(std::trunc(static_cast<long double>(a) * b / c));
#endif
}

// Subtracting as unsigned makes an overflowing difference wrap, where signed subtraction would be
// undefined.
void GVPPoint_sub(GVPPoint& a, const GVPPoint& b)
{
    a.x = qint32(quint32(a.x) - quint32(b.x));
    a.y = qint32(quint32(a.y) - quint32(b.y));
}

// The products are formed in doubles, because two 32-bit coordinates can overflow an int when
// multiplied.
double GVPPoint_dot(const GVPPoint& a, const GVPPoint& b)
{
    return double(a.x) * b.x + double(a.y) * b.y;
}

void GVPPoint_scale(GVPPoint& p, double s)
{
    p.x = YPLRound(p.x * s);
    p.y = YPLRound(p.y * s);
}

double GVPMinX1(double a, double b)
{
    return a < b ? a : b;
}

bool GVPLine_crosses_ray(const GVPPoint& a, const GVPPoint& b, const GVPPoint& p)
{
    const GVPPoint& lo = a.y <= b.y ? a : b;
    const GVPPoint& hi = a.y <= b.y ? b : a;
    if (p.y < lo.y || p.y > hi.y)
        return false;
    if (lo.y == hi.y)
        return true;
    // Compares p with the segment's x at p's height. For the ends (0,0) and (10,10) and p = (6,4)
    // that x is 4, so the ray running left from p meets the segment. The horizontal case has
    // returned above, which keeps the divisor from being 0.
    return p.x >= lo.x + Dy(lo, p) * Dx(lo, hi) / Dy(lo, hi);
}

// Tests one segment against the two lines y = ry1 and y = ry2. With the rectangle 10..20 on both
// axes, the segment (5,0)-(5,15) crosses y = 10 left of both sides and raises count1. The segment
// (15,0)-(15,15) crosses it left of 20 but not of 10, so it cuts the top edge and sets intersect.
void GVPDoCheckIt(CGVPolyHitCalc& h, qint64 ax, qint64 ay, qint64 bx, qint64 by,
                  qint64 rx1, qint64 ry1, qint64 rx2, qint64 ry2, qint32& count1, qint32& count2)
{
    if (ay > by || (ay == by && ax > bx))
    {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    // The upper end counts and the lower does not, so an outline passing through a vertex on the
    // line is counted once, not twice. A horizontal segment satisfies neither test, which also
    // keeps by - ay above 0 in the division below.
    const bool bTop = ay <= ry1 && ry1 < by;
    const bool bBottom = ay <= ry2 && ry2 < by;
    if (!bTop && !bBottom)
        return;

    // Flags per crossed line: crossing left of rx1, crossing left of rx2.
    const auto crossing = [&](qint64 r, bool& rLeft1, bool& rLeft2) {
        bool bHaveX = false;
        qint64 nX = 0;
        const auto leftOf = [&](qint64 e) {
            if (ax < e && bx < e)
                return true;
            // An end on the edge may put the crossing on it: compute it.
            if (ax > e && bx > e)
                return false;
            // The x of the crossing is computed at most once per line and shared by both side
            // tests. Segments wholly on one side are decided before this, without a division.
            if (!bHaveX)
            {
                nX = ax + GVPMulDivTrunc(r - ay, bx - ax, by - ay);
                bHaveX = true;
            }
            h.edge = nX == e;
            return nX < e;
        };
        rLeft1 = leftOf(rx1);
        rLeft2 = leftOf(rx2);
    };

    bool t1 = false, t2 = false, b1 = false, b2 = false;
    if (bTop)
        crossing(ry1, t1, t2);
    if (bBottom)
        crossing(ry2, b1, b2);

    if (bTop && bBottom)
    {
        // The segment spans the full height. Left of the rectangle at both lines it counts for
        // both; right of it at both it counts for none; any mixture means that it passes through
        // the rectangle.
        if (t1 && t2 && b1 && b2)
        {
            ++count1;
            ++count2;
        }
        else if (t1 || t2 || b1 || b2)
        {
            h.intersect = 1;
        }
        return;
    }
    const bool f1 = bTop ? t1 : b1;
    const bool f2 = bTop ? t2 : b2;
    if (f1 && f2)
        ++(bTop ? count1 : count2);
    else if (f1 != f2)
        h.intersect = 1;
}

// The caller must have filled the edges and isLine and zeroed the rest, because counts and flags
// accumulate in h. An empty polygon leaves h untouched.
void GVPCheckPolyHit(const YPLPolygon& poly, CGVPolyHitCalc& h)
{
    const quint16 n = poly.GetSize();
    if (n == 0)
        return;
    const GVPPoint* pts = poly.GetConstPointAry();
    if (n == 1)
    {
        if (!h.pointInRect)
            h.pointInRect = Inside(h, pts[0].x, pts[0].y);
        return;
    }

    // Starting from the last point makes the first segment the closing one, from the last point to
    // the first. An open line restarts at its first point instead, after its last point has been
    // tested.
    GVPPoint s = pts[n - 1];
    if (!h.pointInRect)
        h.pointInRect = Inside(h, s.x, s.y);
    quint16 i = 0;
    if (h.isLine)
    {
        s = pts[0];
        i = 1;
        // No closing segment starts at the first point: test it here.
        if (!h.pointInRect)
            h.pointInRect = Inside(h, s.x, s.y);
    }
    // Any flag settles the hit, so the loop stops there. The counts may then be incomplete, but
    // IsHit is already true whatever the parity test below adds.
    for (; i < n && !h.edge && !h.intersect && !h.pointInRect; ++i)
    {
        const GVPPoint& p = pts[i];
        if (Inside(h, p.x, p.y))
        {
            h.pointInRect = 1;
        }
        else
        {
            GVPDoCheckIt(h, s.x, s.y, p.x, p.y, h.x1, h.y1, h.x2, h.y2,
                         h.leftOfTopCount, h.leftOfBottomCount);
            // The same test with x and y exchanged: the lines become the left and right edges, and
            // "left of" becomes "above".
            GVPDoCheckIt(h, s.y, s.x, p.y, p.x, h.y1, h.x1, h.y2, h.x2,
                         h.aboveLeftCount, h.aboveRightCount);
        }
        s = p;
    }

    if (!h.isLine)
    {
        // An odd count puts a corner inside the outline. If the outline misses the rectangle, all
        // corners lie on the same side and the parities agree; a difference means that it runs
        // between them. A square 0..30 around a rectangle 10..20 gives 1 for all four counts: no
        // intersection, but a hit through the odd count in IsHit.
        const auto odd = [](qint32 c) { return (c & 1) != 0; };
        if (odd(h.leftOfTopCount) != odd(h.leftOfBottomCount)
            || odd(h.aboveLeftCount) != odd(h.aboveRightCount)
            || odd(h.leftOfTopCount) != odd(h.aboveLeftCount))
            h.intersect = 1;
    }
}

// ---------------------------------------------------------------------------
// CGVDrawHelper

bool CGVDrawHelper::GVPtInRect(GVPPoint p, GVPRect r)
{
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

double CGVDrawHelper::Distance(GVPPoint a, GVPPoint b)
{
    const double dx = Dx(a, b);
    const double dy = Dy(a, b);
    return std::sqrt(dx * dx + dy * dy);
}

// Measures to the segment, not the endless line. Half the width is taken off only where the foot
// lies between the ends: for (0,0)-(10,0), width 2 and p = (4,3), the distance 3 becomes 2. Nearer
// than half the width it is 0.
double CGVDrawHelper::DistanceToLine(const GVPPoint* a, const GVPPoint* b, double width,
                                     const GVPPoint* p)
{
    const double vx = Dx(*a, *b), vy = Dy(*a, *b);
    const double wx = Dx(*a, *p), wy = Dy(*a, *p);
    const double vv = vx * vx + vy * vy;
    // t is the position of the foot along a-b, 0 at a and 1 at b. Coinciding ends would divide by
    // 0, so they count as the single point a.
    const double t = vv < 1e-6 ? 0.0 : (vx * wx + vy * wy) / vv;
    if (vv < 1e-6 || t < 0)
        return std::sqrt(wx * wx + wy * wy);
    if (t > 1)
        return Distance(*p, *b);
    // The foot is rounded to whole units before measuring.
    const double fx = YPLRound(vx * t) - wx;
    const double fy = YPLRound(vy * t) - wy;
    return std::max(0.0, std::sqrt(fx * fx + fy * fy) - width / 2);
}

// Projects onto the endless line through a and b, so the result may lie beyond the ends: for
// (0,0)-(10,0) and p = (15,4), t is 1.5 and the point is (15,0). GetNearestPointOnLine stops at
// the ends instead.
GVPPoint CGVDrawHelper::NearestPointOnLine(const GVPPoint& p, GVPPoint a, GVPPoint b)
{
    if (a == b)
        return a;
    const double vx = Dx(a, b), vy = Dy(a, b);
    const double t = (Dx(a, p) * vx + Dy(a, p) * vy) / (vx * vx + vy * vy);
    return GVPPoint(YPLRound(a.x + t * vx), YPLRound(a.y + t * vy));
}

int CGVDrawHelper::GetNearestPointOnLine(const GVPPoint& a, const GVPPoint& b, const GVPPoint& p,
                                         GVPPoint& out)
{
    // Single precision and truncation, as the label placement expects.
    const auto clampOnAxis = [](qint32 v, qint32 e1, qint32 e2, qint32& rOut) {
        const qint32 lo = std::min(e1, e2), hi = std::max(e1, e2);
        if (v < lo)
        {
            rOut = lo;
            return 0;
        }
        if (v > hi)
        {
            rOut = hi;
            return 0;
        }
        rOut = v;
        return 1;
    };
    // Axis-parallel segments are solved exactly in integers. This branch also takes a == b, so the
    // squared length used as divisor below is not 0.
    if (a.x == b.x)
    {
        out.x = a.x;
        return clampOnAxis(p.y, a.y, b.y, out.y);
    }
    if (a.y == b.y)
    {
        out.y = a.y;
        return clampOnAxis(p.x, a.x, b.x, out.x);
    }
    const float bax = float(Dx(a, b)), bay = float(Dy(a, b));
    // Both factors have their sign reversed, which cancels out. For (0,0)-(10,10) and p = (10,5),
    // t = (100 + 50) / 200 = 0.75; the foot (7.5, 7.5) is truncated to (7,7), where
    // NearestPointOnLine would round to (8,8).
    const float t = (float(Dx(p, a)) * -bax + float(Dy(p, a)) * -bay) / (bax * bax + bay * bay);
    if (t < 0)
    {
        out = a;
        return 0;
    }
    if (t > 1)
    {
        out = b;
        return 0;
    }
    out.x = YPLTrunc(double(float(a.x) + t * bax));
    out.y = YPLTrunc(double(float(a.y) + t * bay));
    return 1;
}

// The nearest segment is chosen by DistanceToLine; mode then decides how p is projected onto it:
// onto the endless line if nonzero, else onto the segment with its ends as limits. With fewer than
// two points p itself comes back.
GVPPoint CGVDrawHelper::GetNearToPolygonPoint(const GVPPoint* pts, int n, const int& mode,
                                              double width, const GVPPoint* p)
{
    if (n < 2 || !pts)
        return *p;
    GVPPoint aResult = *p;
    double fBest = 99999999999999.0;
    for (int i = 0; i + 1 < n; ++i)
    {
        const double d = DistanceToLine(&pts[i], &pts[i + 1], width, p);
        // The strict comparison keeps the first of equally near segments. That includes several
        // whose width covers p, since their distances are all 0.
        if (d < fBest)
        {
            if (mode)
                aResult = NearestPointOnLine(*p, pts[i], pts[i + 1]);
            else
                GetNearestPointOnLine(pts[i], pts[i + 1], *p, aResult);
        }
        fBest = GVPMinX1(fBest, d);
    }
    return aResult;
}

// Returns the index of a segment's first point. Mode 0 takes the first segment touching the square
// of one unit around p, or -1 if there is none. Another mode gives a segment however far p is, by
// the distance to the endless line through it.
int CGVDrawHelper::GetPointOnPoly2(const GVPPoint* pts, int n, const GVPPoint& p, const int& mode)
{
    if (n <= 1 || !pts)
        return -1;
    if (!mode)
    {
        const GVPRect aAround(p.x - 1, p.y - 1, p.x + 1, p.y + 1);
        for (int i = 0; i + 1 < n; ++i)
        {
            if (RectHitPoints(pts[i], pts[i + 1], aAround))
                return i;
        }
        return -1;
    }
    int nBest = 0;
    double fBest = 0;
    for (int i = 0; i + 1 < n; ++i)
    {
        const double d = Distance(p, NearestPointOnLine(p, pts[i], pts[i + 1]));
        if (i == 0 || d < fBest)
        {
            nBest = i;
            fBest = d;
        }
    }
    return nBest;
}

// isLine keeps the two points from being closed into a polygon, so the parity tests do not apply
// and only contact with the rectangle counts. The edges of r must be in order, left <= right and
// top <= bottom.
bool CGVDrawHelper::RectHitPoints(const GVPPoint& a, const GVPPoint& b, const GVPRect& r)
{
    const GVPPoint aPts[2] = {a, b};
    CGVPolyHitCalc h;
    h.x1 = r.left;
    h.x2 = r.right;
    h.y1 = r.top;
    h.y2 = r.bottom;
    h.isLine = 1;
    GVPCheckPolyHit(YPLPolygon(2, aPts), h);
    return h.IsHit();
}

// Sums the open polyline without a closing segment; null or fewer than two points give 0.
double CGVDrawHelper::CalcLineLength(const GVPPoint* pts, int n)
{
    double fLen = 0;
    for (int i = 0; pts && i + 1 < n; ++i)
        fLen += Distance(pts[i], pts[i + 1]);
    return fLen;
}

double CGVDrawHelper::CalcLineLength2(const QList<GVPPoint>* pts)
{
    double fLen = 0;
    for (int i = 0; pts && i + 1 < pts->size(); ++i)
        fLen += Distance(pts->at(i), pts->at(i + 1));
    return fLen;
}

GVPRect CGVDrawHelper::GetBoundRect(const QList<GVPPoint>* pts)
{
    if (!pts || pts->isEmpty())
        return GVPRect();
    // Starting from the first point, not from zeros, keeps the origin out of the bounds.
    GVPRect r(pts->first().x, pts->first().y, pts->first().x, pts->first().y);
    for (const GVPPoint& p : *pts)
    {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

bool CGVDrawHelper::Intersection(GVPRect a, GVPRect b)
{
    return a.IsIntersection(b);
}

GVPRect CGVDrawHelper::GetMaxRectExt(GVPRect a, GVPRect b)
{
    // Both copies are normalised first, because the minimum and maximum below rely on ordered
    // edges.
    a.NormalizeRect();
    b.NormalizeRect();
    // A single point, the zero rectangle included, adds nothing.
    const auto degenerate = [](const GVPRect& r) { return r.left == r.right && r.top == r.bottom; };
    if (degenerate(a))
        return b;
    if (degenerate(b))
        return a;
    return GVPRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                   std::max(a.bottom, b.bottom));
}

int NearestPointOnSegment(const GVPPoint& a, const GVPPoint& b, const GVPPoint& p, GVPPoint& out)
{
    return CGVDrawHelper::GetNearestPointOnLine(a, b, p, out);
}

GVPPoint* CGVDrawHelper::MakeLinkArrowPoints(const GVPPoint* pts, int n, GVPPoint*& out, int& outCount)
{
    out = nullptr;
    outCount = 0;
    if (!pts || n < 2)
        return nullptr;
    if (n == 2) {
        out = new GVPPoint[2]{pts[0], pts[1]};
        outCount = 2;
        return out;
    }
    // One point per input point plus ten in each of the n - 1 gaps: n + 10(n - 1). Three points
    // give 23, with the input points at indices 0, 11 and 22.
    outCount = 11 * n - 10;
    out = new GVPPoint[outCount];
    // An end point has one neighbour and takes the whole difference to it; an inner point takes
    // half the difference between its two neighbours, so adjoining curve pieces share a tangent
    // and meet without a kink.
    auto tangent = [&](int i, double& tx, double& ty) {
        if (i == 0) {
            tx = double(pts[1].x) - pts[0].x;
            ty = double(pts[1].y) - pts[0].y;
        } else if (i == n - 1) {
            tx = double(pts[n - 1].x) - pts[n - 2].x;
            ty = double(pts[n - 1].y) - pts[n - 2].y;
        } else {
            tx = (double(pts[i + 1].x) - pts[i - 1].x) / 2.0;
            ty = (double(pts[i + 1].y) - pts[i - 1].y) / 2.0;
        }
    };
    out[0] = pts[0];
    for (int i = 1; i < n; ++i) {
        double t0x, t0y, t1x, t1y;
        tangent(i - 1, t0x, t0y);
        tangent(i, t1x, t1y);
        const GVPPoint& p0 = pts[i - 1];
        const GVPPoint& p1 = pts[i];
        // t runs from 1/11 to 10/11. The ends, t = 0 and t = 1, are left out because the input
        // points are stored there unchanged, free of truncation.
        for (int j = 1; j <= 10; ++j) {
            const double t = j / 11.0;
            const double t2 = t * t, t3 = t2 * t;
            const double h01 = 3.0 * t2 - 2.0 * t3;
            // The weights of the two end points add up to 1, so moving all the points by an offset
            // moves the curve by it before truncation.
            const double h00 = 1.0 - h01;
            const double h10 = t3 - 2.0 * t2 + t;
            const double h11 = t3 - t2;
            const double x = h00 * p0.x + h01 * p1.x + h10 * t0x + h11 * t1x;
            const double y = h00 * p0.y + h01 * p1.y + h10 * t0y + h11 * t1y;
            out[11 * (i - 1) + j] = GVPPoint(int(std::trunc(x)), int(std::trunc(y)));
        }
        out[11 * i] = p1;
    }
    return out;
}
