// SVG path data, painter paths and the importer's point access of YPLXPolygon.

#include "kernel/geometry/yplxpolygon.h"

#include "kernel/geometry/gvstringhelpers.h"
#include "kernel/geometry/yplpolymath.h"

#include <QtCore/QByteArray>
#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <limits>

namespace
{

// Path data from other people's files: every number and every current
// point is kept within the coordinate range, so all arithmetic stays finite.
const double kCoordLimit = 2147483647.0;

// NaN fails v == v and becomes 0, while infinities are clamped to the limit like other values
// outside the range.
inline double Bounded(double v)
{
    return v == v ? std::clamp(v, -kCoordLimit, kCoordLimit) : 0.0;
}

// Positions are calculated in double and rounded only here, when a point is written. ParsePathSvg
// keeps its unrounded position, so ten relative steps of 0.4 end at 4 and do not stay at 0.
inline GVPPoint Pt(double x, double y)
{
    return GVPPoint(YPLRound(x), YPLRound(y));
}

inline bool StartsNumber(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Numbers a command reads; -1 for characters that are no command.
int ArgCount(char c)
{
    switch (c | 0x20)
    {
    case 'm': case 'l': case 't': return 2;
    // The letter f has a number to read but no entry in PointsAdded and no case in the parser's
    // switch, so its number is consumed without drawing anything.
    case 'h': case 'v': case 'f': return 1;
    case 'c': return 6;
    case 's': case 'q': return 4;
    case 'a': return 7;
    case 'z': return 0;
    default: return -1;
    }
}

// Most points one command appends; an arc is at most four cubic segments.
int PointsAdded(char c)
{
    switch (c | 0x20)
    {
    case 'm': case 'l': case 'h': case 'v': case 'z': return 1;
    // Quadratic curves count three points as well, because they are written as cubic curves.
    case 'c': case 's': case 'q': case 't': return 3;
    case 'a': return 12;
    default: return 0;
    }
}

// True for commands that need a start point in the polygon before they can add anything. A moveto
// or a close writes its own point.
inline bool Draws(char c)
{
    return PointsAdded(c) && (c | 0x20) != 'm' && (c | 0x20) != 'z';
}

inline bool IsOneOf(char c, const char* pSet)
{
    // The loop stops at the terminator, so a zero character matches no set. The parser relies on
    // this for prev, which is 0 at the first command.
    for (; *pSet; ++pSet)
    {
        if (c == *pSet)
            return true;
    }
    return false;
}

// Per axis the extreme coordinate that pick keeps of all points.
template <typename Pick>
GVPPoint Corner(const GVPPoint* pPts, quint16 n, Pick pick)
{
    // Needs at least one point, so callers test empty() first. The result need not be a point of
    // the polygon: the minimum of (3, 9) and (7, 2) is (3, 2).
    GVPPoint aCorner = pPts[0];
    for (quint16 i = 1; i < n; ++i)
    {
        aCorner.x = pick(aCorner.x, pPts[i].x);
        aCorner.y = pick(aCorner.y, pPts[i].y);
    }
    return aCorner;
}

} // namespace

const char* GVPGetCoord(const char* pText, double& rValue)
{
    return getCoord(pText, rValue);
}

// ---------------------------------------------------------------------------
// Point access and measuring

GVPPoint YPLXPolygon::point(int nIndex) const
{
    if (nIndex < 0 || nIndex >= pImpXPolygon->nPoints)
        return GVPPoint();
    return pImpXPolygon->pPointAry[nIndex];
}

QPoint YPLXPolygon::pointQ(int nIndex) const
{
    const GVPPoint p = point(nIndex);
    return QPoint(p.x, p.y);
}

QPointF YPLXPolygon::pointQF(int nIndex) const
{
    const GVPPoint p = point(nIndex);
    return QPointF(p.x, p.y);
}

bool YPLXPolygon::isMarkerD(double x, double y)
{
    const double fMark = std::numeric_limits<double>::max() / 3;
    // Both coordinates must reach the threshold; one large value alone is no marker.
    return x >= fMark && y >= fMark;
}

bool YPLXPolygon::isMarker(int nIndex) const
{
    const GVPPoint p = point(nIndex);
    return isMarkerD(p.x, p.y);
}

void YPLXPolygon::map(const QTransform& rTransform)
{
    if (empty())
        return;
    // Detach before taking the array pointer, otherwise the loop would write into points shared
    // with another polygon.
    CheckReference();
    GVPPoint* pPts = pImpXPolygon->pPointAry;
    for (quint16 i = 0; i < pImpXPolygon->nPoints; ++i)
    {
        // Both old coordinates are saved first because each new one depends on both. Only the
        // affine part of the transform is used: with a scale of 2 and an offset of (5, 0), the
        // point (3, 4) becomes (11, 8).
        const double x = pPts[i].x, y = pPts[i].y;
        pPts[i] = Pt(rTransform.m11() * x + rTransform.m21() * y + rTransform.dx(),
                     rTransform.m12() * x + rTransform.m22() * y + rTransform.dy());
    }
}

void YPLXPolygon::addQuadPoint(double x1, double y1, double x2, double y2, double x3, double y3,
                               double x4, double y4)
{
    // One call adds one group of four, the unit svgPath reads back: start, its control point, end,
    // its control point. All four are flagged normal, so the flags do not tell the controls apart.
    Insert(XPOLY_MAXPOINTS, Pt(x1, y1), XPOLY_NORMAL);
    Insert(XPOLY_MAXPOINTS, Pt(x2, y2), XPOLY_NORMAL);
    Insert(XPOLY_MAXPOINTS, Pt(x3, y3), XPOLY_NORMAL);
    Insert(XPOLY_MAXPOINTS, Pt(x4, y4), XPOLY_NORMAL);
}

bool YPLXPolygon::setPoints(int n, ...)
{
    // Index 65535 is beyond what the 16-bit count can reach.
    if (n < 0 || n >= XPOLY_MAXPOINTS)
        return false;
    SetSize(quint16(n));
    va_list args;
    va_start(args, n);
    for (int i = 0; i < n; ++i)
    {
        // The caller must pass exactly 2 * n doubles; an int literal such as 0 in place of 0.0 is
        // undefined behaviour. Reading x and y in separate statements fixes their order, which
        // function arguments would not.
        const double x = va_arg(args, double);
        const double y = va_arg(args, double);
        (*this)[quint16(i)] = Pt(x, y);
    }
    va_end(args);
    return true;
}

GVPPoint YPLXPolygon::getMinClipF() const
{
    if (empty())
        return GVPPoint(-1, -1);
    return Corner(pImpXPolygon->pPointAry, pImpXPolygon->nPoints,
                  [](qint32 a, qint32 b) { return std::min(a, b); });
}

GVPPoint YPLXPolygon::getMaxClipF() const
{
    if (empty())
        return GVPPoint(0, 0);
    return Corner(pImpXPolygon->pPointAry, pImpXPolygon->nPoints,
                  [](qint32 a, qint32 b) { return std::max(a, b); });
}

GVPRect YPLXPolygon::boundingRect() const
{
    // An empty polygon gives the corners (-1, -1) and (0, 0), so callers that care must test
    // empty() themselves.
    const GVPPoint aMin = getMinClipF();
    const GVPPoint aMax = getMaxClipF();
    return GVPRect(aMin.x, aMin.y, aMax.x, aMax.y);
}

GVPSize YPLXPolygon::widthHeight() const
{
    return boundingRect().GetSize();
}

// ---------------------------------------------------------------------------
// Painter paths

void YPLXPolygon::fromQPainterPath(QPainterPath& rPath, bool bClose)
{
    // The outline is built in a separate polygon and assigned at the end, so the old content is
    // replaced as a whole.
    YPLXPolygon aWork(16, 16);
    bool bMoved = false;
    const int n = rPath.elementCount();
    for (int k = 0; k < n; ++k)
    {
        const QPainterPath::Element& e = rPath.elementAt(k);
        switch (e.type)
        {
        case QPainterPath::MoveToElement:
            // A new subpath always closes the one before it; bClose decides only about the last
            // one.
            if (bMoved)
                aWork.Close();
            aWork.MoveFirstTo(Pt(e.x, e.y));
            bMoved = true;
            break;
        case QPainterPath::LineToElement:
            aWork.LineTo(Pt(e.x, e.y));
            break;
        case QPainterPath::CurveToElement:
            // Qt stores a cubic curve as three elements: the first control point, then two data
            // elements with the second control point and the end. The loop does not skip the data
            // elements, they simply reach the default case. A curve cut short at the end of the
            // path is ignored.
            if (k + 2 < n)
            {
                const QPainterPath::Element& e1 = rPath.elementAt(k + 1);
                const QPainterPath::Element& e2 = rPath.elementAt(k + 2);
                aWork.BezierTo(Pt(e.x, e.y), Pt(e1.x, e1.y), Pt(e2.x, e2.y));
            }
            break;
        default:
            break;
        }
    }
    if (bClose)
        aWork.Close();
    *this = aWork;
}

// ---------------------------------------------------------------------------
// SVG path data

void YPLXPolygon::CalculateArc(bool bRelative, double& rCurX, double& rCurY, double fAngle, double x,
                               double y, double r1, double r2, bool bLargeArc, bool bSweep)
{
    // The start is saved first because rCurX and rCurY are the parser's own position and are
    // overwritten with the end point below. That way every early return still leaves the current
    // point at the end of the arc.
    const double cx = rCurX, cy = rCurY;
    const double X = bRelative ? cx + x : x;
    const double Y = bRelative ? cy + y : y;
    rCurX = X;
    rCurY = Y;
    // An arc to its own start is left out; one without a radius is a line.
    if (X == cx && Y == cy)
        return;
    const auto line = [&] { LineTo(Pt(X, Y)); };
    // Written as !(r > 0) so that NaN is caught along with zero and negative radii.
    if (!(r1 > 0) || !(r2 > 0) || !std::isfinite(r1) || !std::isfinite(r2))
        return line();

    const double s = std::sin(fAngle * 0.017453292519943295);
    const double c = std::cos(fAngle * 0.017453292519943295);
    // Half the chord, turned into the ellipse's own axes. If fLambda exceeds 1, the ellipse is too
    // small to reach both ends, and both radii grow by the same factor. From (0, 0) to (10, 0)
    // with radii of 3, fLambda is 25/9 and the radii become 5.
    const double dx2 = (cx - X) * 0.5, dy2 = (cy - Y) * 0.5;
    const double x1p = c * dx2 + s * dy2;
    const double y1p = -s * dx2 + c * dy2;
    const double fLambda = x1p * x1p / (r1 * r1) + y1p * y1p / (r2 * r2);
    if (fLambda > 1)
    {
        r1 *= std::sqrt(fLambda);
        r2 *= std::sqrt(fLambda);
    }

    // Maps both ends into a space where the ellipse is a unit circle, so the centre and the angles
    // follow from plain circle geometry. The b matrix below is the inverse.
    const double a00 = c / r1, a01 = s / r1, a10 = -s / r2, a11 = c / r2;
    const double x0 = a00 * cx + a01 * cy, y0 = a10 * cx + a11 * cy;
    const double x1 = a00 * X + a01 * Y, y1 = a10 * X + a11 * Y;
    const double d = (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
    if (!(d > 0) || !std::isfinite(d))
        return line();
    // Squared distance of the centre from the chord's middle, in units of the chord length. A
    // chord equal to the diameter has d = 4 and gives 0; rounding may push it just below 0, which
    // would make the square root NaN.
    double f = 1 / d - 0.25;
    if (f < 0)
        f = 0;
    f = std::sqrt(f);
    // Two circles pass through both ends, and the sign selects one. From (0, 0) to (1, 1) on the
    // unit circle with a small arc and sweep set, f stays at 0.5 and the centre is (0, 1), a
    // quarter turn.
    if (bLargeArc == bSweep)
        f = -f;
    const double xc = 0.5 * (x0 + x1) - f * (y1 - y0);
    const double yc = 0.5 * (y0 + y1) + f * (x1 - x0);

    const double th0 = std::atan2(y0 - yc, x0 - xc);
    // The raw difference may run the wrong way round. A full turn is added or taken off so that
    // its sign agrees with the sweep flag.
    double dth = std::atan2(y1 - yc, x1 - xc) - th0;
    if (dth < 0 && bSweep)
        dth += 6.283185307179586;
    else if (dth > 0 && !bSweep)
        dth -= 6.283185307179586;
    if (!std::isfinite(xc) || !std::isfinite(yc) || !std::isfinite(dth))
        return line();

    // The divisor is slightly more than a quarter turn, so rounding does not split an exact
    // quarter in two. A full turn gives 3.998, hence four segments, which is the limit PointsAdded
    // reserves room for.
    const int nSegs = int(std::ceil(std::fabs(dth / 1.5717963267948964)));
    if (nSegs == 0)
        return line();
    const double b00 = c * r1, b01 = -s * r2, b10 = s * r1, b11 = c * r2;
    const auto back = [&](double u, double v) { return Pt(b00 * u + b01 * v, b10 * u + b11 * v); };
    for (int i = 0; i < nSegs; ++i)
    {
        // Both angles come from the index instead of a running sum, so neighbouring segments meet
        // and no error builds up.
        const double tha = th0 + i * dth / nSegs;
        const double thb = th0 + (i + 1) * dth / nSegs;
        const double h = (thb - tha) * 0.5;
        // Length of the control arms for an arc on the unit circle; a quarter turn gives about
        // 0.5523.
        const double t = 2.6666666666666665 * std::sin(h * 0.5) * std::sin(h * 0.5) / std::sin(h);
        const double p1x = xc + std::cos(tha) - t * std::sin(tha);
        const double p1y = yc + std::sin(tha) + t * std::cos(tha);
        const double p3x = xc + std::cos(thb);
        const double p3y = yc + std::sin(thb);
        const double p2x = p3x + t * std::sin(thb);
        const double p2y = p3y - t * std::cos(thb);
        BezierTo(back(p1x, p1y), back(p2x, p2y), back(p3x, p3y));
    }
}

bool YPLXPolygon::ParsePathSvg(const QString& rData, bool)
{
    // Empty input returns false, but input of nothing but spaces or commas returns true below.
    // Otherwise the result tells whether the outline is open.
    if (rData.isEmpty())
        return false;
    QString aText = rData;
    // Commas count as spaces and simplified() reduces each run to one space, so skipping a single
    // space after a command letter is enough.
    aText.replace(QLatin1Char(','), QLatin1Char(' '));
    const QByteArray aLatin = aText.simplified().toLatin1();
    if (aLatin.isEmpty())
        return true;

    // Current point, start of the subpath and last control point, in absolute coordinates even for
    // relative commands.
    double cx = 0, cy = 0, sx = 0, sy = 0, qx = 0, qy = 0;
    int nMoves = 0;
    // Drawing before any moveto starts the outline at the current point,
    // so nothing is written in front of the first point.
    bool bStarted = false;
    char cmd = 0, prev = 0;
    bool bRepeat = false;
    const char* p = aLatin.constData();
    while (*p)
    {
        // Further numbers repeat the last command, except that a repeated moveto draws lines: "M0
        // 0 10 0 10 10" is one moveto and two linetos.
        if (bRepeat)
        {
            if (cmd == 'M')
                cmd = 'L';
            else if (cmd == 'm')
                cmd = 'l';
        }
        else
        {
            cmd = *p++;
            if (*p == ' ')
                ++p;
        }

        const int nArgs = ArgCount(cmd);
        const int nNeed = PointsAdded(cmd) + (Draws(cmd) && !bStarted ? 1 : 0);
        // Tested before anything is written, so a command is either stored whole or parsing ends
        // in front of it. Commands that add no points do not trigger the stop.
        if (nNeed && GetPointCount() + nNeed > XPOLY_MAXREAD)
            break;
        // Long outlines grow by doubling, not by the polygon's fixed step.
        if (GetPointCount() + nNeed > GetSize())
            SetSize(quint16(std::min(2 * GetSize() + nNeed, int(XPOLY_MAXREAD))));

        double v[7] = {0, 0, 0, 0, 0, 0, 0};
        const bool bArc = (cmd | 0x20) == 'a';
        for (int k = 0; k < nArgs; ++k)
        {
            // SVG allows the two arc flags to stand without separators, so 0110 at that place
            // means 0, 1 and then 10. An ordinary number reader would take it as one value.
            p = bArc && (k == 3 || k == 4) ? getFlag(p, v[k]) : GVPGetCoord(p, v[k]);
            v[k] = Bounded(v[k]);
        }

        if (Draws(cmd) && !bStarted)
        {
            MoveFirstTo(Pt(cx, cy));
            bStarted = true;
        }

        const bool bRel = cmd >= 'a' && cmd <= 'z';
        // The offset is taken once from the position before the command, so all points of a
        // relative curve refer to the curve's start, not to each other.
        const double bx = bRel ? cx : 0, by = bRel ? cy : 0;
        switch (cmd | 0x20)
        {
        case 'm':
            sx = bx + v[0];
            sy = by + v[1];
            cx = sx;
            cy = sy;
            MoveFirstTo(Pt(cx, cy));
            ++nMoves;
            bStarted = true;
            break;
        case 'l':
            cx = bx + v[0];
            cy = by + v[1];
            LineTo(Pt(cx, cy));
            break;
        case 'h':
            cx = bx + v[0];
            LineTo(Pt(cx, cy));
            break;
        case 'v':
            cy = by + v[0];
            LineTo(Pt(cx, cy));
            break;
        case 'c':
            BezierTo(Pt(bx + v[0], by + v[1]), Pt(bx + v[2], by + v[3]), Pt(bx + v[4], by + v[5]));
            qx = bx + v[2];
            qy = by + v[3];
            cx = bx + v[4];
            cy = by + v[5];
            break;
        case 's':
            // The first control point mirrors the previous one about the current point: at (10, 0)
            // after a control at (8, 4) it is (12, -4). Without a preceding cubic curve it is the
            // current point itself.
            if (!IsOneOf(prev, "CcSs"))
            {
                qx = cx;
                qy = cy;
            }
            BezierTo(Pt(2 * cx - qx, 2 * cy - qy), Pt(bx + v[0], by + v[1]), Pt(bx + v[2], by + v[3]));
            qx = bx + v[0];
            qy = by + v[1];
            cx = bx + v[2];
            cy = by + v[3];
            break;
        case 'q':
        {
            // Each cubic control lies two thirds of the way from an end to the quadratic control.
            // Start (0, 0), control (3, 6) and end (6, 0) give the controls (2, 4) and (4, 4).
            const double x1 = bx + v[0], y1 = by + v[1], x = bx + v[2], y = by + v[3];
            BezierTo(Pt((cx + 2 * x1) * 0.3333333333333333, (cy + 2 * y1) * 0.3333333333333333),
                     Pt((2 * x1 + x) * 0.3333333333333333, (2 * y1 + y) * 0.3333333333333333), Pt(x, y));
            qx = x1;
            qy = y1;
            cx = x;
            cy = y;
            break;
        }
        case 't':
        {
            if (!IsOneOf(prev, "QqTt"))
            {
                qx = cx;
                qy = cy;
            }
            // The mirrored quadratic control is kept, not the cubic ones derived from it, because
            // the next t in a chain mirrors it again.
            qx = 2 * cx - qx;
            qy = 2 * cy - qy;
            const double x = bx + v[0], y = by + v[1];
            BezierTo(Pt((cx + 2 * qx) * 0.3333333333333333, (cy + 2 * qy) * 0.3333333333333333),
                     Pt((2 * qx + x) * 0.3333333333333333, (2 * qy + y) * 0.3333333333333333), Pt(x, y));
            cx = x;
            cy = y;
            break;
        }
        case 'a':
            CalculateArc(bRel, cx, cy, v[2], v[5], v[6], std::fabs(v[0]), std::fabs(v[1]), v[3] == 1,
                         v[4] == 1);
            break;
        case 'z':
        {
            // The start point is added even if the outline is already there, so the last two
            // points may be equal.
            cx = sx;
            cy = sy;
            const GVPPoint aStart = Pt(sx, sy);
            Insert(XPOLY_MAXPOINTS, aStart, XPOLY_NORMAL);
            // A curve after the close starts from the subpath start.
            aCurrentPoint = aStart;
            bStarted = true;
            break;
        }
        default:
            break;
        }
        // Clamping after each command stops a long chain of relative steps from growing out of
        // range.
        cx = Bounded(cx);
        cy = Bounded(cy);
        qx = Bounded(qx);
        qy = Bounded(qy);
        if (!IsOneOf(cmd, "CcSsQqTt"))
        {
            qx = cx;
            qy = cy;
        }
        prev = cmd;

        bRepeat = nArgs > 0 && StartsNumber(*p);
        // Numbers after a command that takes none are skipped.
        if (nArgs <= 0)
        {
            double fIgnored;
            while (StartsNumber(*p))
                p = GVPGetCoord(p, fIgnored);
        }
    }

    // A path with several movetos counts as open even if its last subpath is closed.
    bool bOpen = (prev != 'Z' && prev != 'z') || nMoves > 1;
    const quint16 n = GetPointCount();
    if (n > 2 && nMoves == 1)
    {
        const GVPPoint& a = pImpXPolygon->pPointAry[0];
        const GVPPoint& b = pImpXPolygon->pPointAry[n - 2];
        if (a.x == b.x && a.y == b.y)
            bOpen = false;
    }
    return bOpen;
}

QString YPLXPolygon::svgPath(bool bClosed) const
{
    const int n = pImpXPolygon->nPoints;
    if (n <= 3)
        return QString();
    const GVPPoint* pPts = pImpXPolygon->pPointAry;
    const auto same = [](const GVPPoint& a, const GVPPoint& b) { return a.x == b.x && a.y == b.y; };
    QString aPath = QStringLiteral("M%1 %2 ").arg(pPts[0].x).arg(pPts[0].y);
    // Points are taken in groups of four, ordered start, control, end, control. The start of a
    // later group is not written, so a gap between groups is drawn as joined. One to three points
    // left over at the end are ignored.
    for (int i = 0; i < n - 3; i += 4)
    {
        const GVPPoint& rStart = pPts[i];
        const GVPPoint& rCtrl1 = pPts[i + 1];
        const GVPPoint& rEnd = pPts[i + 2];
        const GVPPoint& rCtrl2 = pPts[i + 3];
        // Control points lying on their ends make a straight line, written as L.
        if (same(rStart, rCtrl1) && same(rEnd, rCtrl2))
            aPath += QStringLiteral("L%1 %2 ").arg(rEnd.x).arg(rEnd.y);
        else
            aPath += QStringLiteral("C%1 %2 %3 %4 %5 %6 ")
                         .arg(rCtrl1.x).arg(rCtrl1.y).arg(rCtrl2.x).arg(rCtrl2.y).arg(rEnd.x).arg(rEnd.y);
    }
    if (bClosed)
        aPath += QLatin1Char('Z');
    return aPath;
}
