// Path building of FPointArray: moves, lines, cubics, arcs and closes as
// four-point segments, SVG path data and painter paths in, path text out.

#include "kernel/geometry/fpointarray.h"

#include "kernel/geometry/fpointarraysvg.h"
#include "kernel/geometry/gvstringhelpers.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QPainterPath>

#include <cmath>

void FPointArray::svgInit()
{
    if (!m_pSvgState)
        m_pSvgState.reset(new SvgPathState);
    *m_pSvgState = SvgPathState();
}

// Only notes the move. appendSegment writes the marker between sub-paths once a segment follows,
// so a trailing move adds no points and several moves in a row lead to one marker.
void FPointArray::svgMoveTo(double x, double y)
{
    SvgPathState* s = m_pSvgState.get();
    if (!s)
        return;
    s->curX = s->startX = x;
    s->curY = s->startY = y;
    s->pathLength = 0;
    s->movePending = true;
}

// Stores start, first control, end, second control, in that order. Lines pass checkAll and are
// compared with the last four stored points, whichever sub-path those belong to; cubics are
// compared only once the current sub-path has counted four.
void FPointArray::appendSegment(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& p4,
                                bool checkAll)
{
    SvgPathState* s = m_pSvgState.get();
    if (!s)
        return;
    // The first segment after svgInit needs no marker before it. Later markers count as four
    // points in pathLength.
    if (!s->firstMove && s->movePending) {
        s->pathLength += 4;
        setMarker();
    }
    s->firstMove = false;
    s->movePending = false;
    // An exact repeat of the last segment is dropped. From (0,0), three lines to (5,5) store two
    // segments: the real one and one of zero length, which the third then repeats.
    if (checkAll ? size() > 3 : s->pathLength > 3) {
        const FPoint* last = constData() + size() - 4;
        if (last[0] == p1 && last[1] == p2 && last[2] == p3 && last[3] == p4)
            return;
    }
    addQuadPoint(p1, p2, p3, p4);
    s->pathLength += 4;
    s->curX = p3.x();
    s->curY = p3.y();
}

void FPointArray::svgLineTo(double x, double y)
{
    if (!m_pSvgState)
        return;
    // Each control lies on its own end point, which is the form SegmentWalk::isLine looks for.
    const FPoint from(m_pSvgState->curX, m_pSvgState->curY), to(x, y);
    appendSegment(from, from, to, to, true);
}

void FPointArray::svgCurveToCubic(double x1, double y1, double x2, double y2, double x3, double y3)
{
    if (!m_pSvgState)
        return;
    const FPoint from(m_pSvgState->curX, m_pSvgState->curY);
    // The end goes before the second control, so the last two points swap places against the
    // argument order.
    appendSegment(from, FPoint(x1, y1), FPoint(x3, y3), FPoint(x2, y2), false);
}

void FPointArray::svgArcTo(double rx, double ry, double angle, bool largeArc, bool sweep, double x, double y)
{
    if (!m_pSvgState)
        return;
    // Local copies take calculateArc's updates; the path state itself moves on through the
    // segments the arc adds.
    double cx = m_pSvgState->curX, cy = m_pSvgState->curY;
    calculateArc(false, cx, cy, angle, x, y, rx, ry, largeArc, sweep);
}

// Turns an elliptical arc into at most four cubics by working on a unit circle and mapping the
// results back. cx and cy are the current point on entry and the exact arc end on return.
void FPointArray::calculateArc(bool relative, double& cx, double& cy, double angle, double x, double y, double rx,
                               double ry, bool largeArc, bool sweep)
{
    if (!m_pSvgState)
        return;
    const double ex = relative ? cx + x : x;
    const double ey = relative ? cy + y : y;
    // Path data takes the radii's magnitudes, and an arc without a radius
    // is a straight line to its end.
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if ((rx == 0 || ry == 0) && (ex != cx || ey != cy)) {
        svgLineTo(ex, ey);
        cx = ex;
        cy = ey;
        return;
    }
    const double s = std::sin(angle * 0.017453292519943295);
    const double c = std::cos(angle * 0.017453292519943295);
    const double dx = relative ? -x / 2 : (cx - x) / 2;
    const double dy = relative ? -y / 2 : (cy - y) / 2;
    const double x1p = c * dx + s * dy;
    const double y1p = -s * dx + c * dy;
    // Above 1 the ellipse is too small to span both ends, so both radii grow until the chord is a
    // diameter. From (0,0) to (10,0) with radii 3, k is 25/9 and the radii become 5.
    const double k = x1p * x1p / (rx * rx) + y1p * y1p / (ry * ry);
    if (k > 1) {
        rx *= std::sqrt(k);
        ry *= std::sqrt(k);
    }
    const double a00 = c / rx, a01 = s / rx, a10 = -s / ry, a11 = c / ry;
    const double x0 = a00 * cx + a01 * cy, y0 = a10 * cx + a11 * cy;
    const double x1 = a00 * ex + a01 * ey, y1 = a10 * ex + a11 * ey;
    const double d = (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
    // Squared distance from the chord's middle to the centre, in chord lengths. Rounding can push
    // it just below zero when the chord is a diameter, hence the clamp.
    double f2 = 1 / d - 0.25;
    if (f2 < 0)
        f2 = 0;
    double f = std::sqrt(f2);
    // Two circles pass through both ends; the flags pick the side on which the centre lies.
    if (sweep == largeArc)
        f = -f;
    const double xc = (x0 + x1) / 2 - f * (y1 - y0);
    const double yc = (y0 + y1) / 2 + f * (x1 - x0);
    const double th0 = std::atan2(y0 - yc, x0 - xc);
    const double th1 = std::atan2(y1 - yc, x1 - xc);
    double delta = th1 - th0;
    if (delta < 0 && sweep)
        delta += 6.283185307179586;
    else if (delta > 0 && !sweep)
        delta -= 6.283185307179586;
    // An arc to its own start has no finite segment count: it adds nothing.
    const double pieces = std::ceil(std::fabs(delta / 1.5717963267948964));
    // The divisor used for pieces is slightly more than a quarter turn, so rounding cannot split
    // an exact quarter in two, and a full turn still fits in four.
    const int n = std::isfinite(pieces) && pieces <= 4 ? int(pieces) : 0;
    for (int i = 0; i < n; ++i) {
        const double a = th0 + i * delta / n;
        const double b = th0 + (i + 1) * delta / n;
        const double h = (b - a) / 2;
        // Equals 4/3 * tan(h / 2), about 0.5523 for a quarter turn. It is negative when the arc
        // runs backwards, which turns the tangents round as well.
        const double t = (8.0 / 3.0) * std::sin(h / 2) * std::sin(h / 2) / std::sin(h);
        const double q1x = xc + std::cos(a) - t * std::sin(a);
        const double q1y = yc + std::sin(a) + t * std::cos(a);
        const double q3x = xc + std::cos(b);
        const double q3y = yc + std::sin(b);
        const double q2x = q3x + t * std::sin(b);
        const double q2y = q3y - t * std::cos(b);
        // Undoes the a00..a11 mapping: scales by the radii, then rotates by the angle.
        auto back = [&](double u, double v) { return FPoint(c * rx * u - s * ry * v, s * rx * u + c * ry * v); };
        const FPoint p1 = back(q1x, q1y), p2 = back(q2x, q2y), p3 = back(q3x, q3y);
        svgCurveToCubic(p1.x(), p1.y(), p2.x(), p2.y(), p3.x(), p3.y());
    }
    // Hands back the requested end rather than the computed one, so rounding does not build up in
    // the caller's position.
    cx = ex;
    cy = ey;
}

void FPointArray::svgClosePath()
{
    SvgPathState* s = m_pSvgState.get();
    if (!s || s->pathLength < 3)
        return;
    // The third of the last four points is the end of the last segment.
    const FPoint e = at(size() - 2);
    const FPoint start(s->startX, s->startY);
    // The closing line goes in directly, without appendSegment, so pathLength stays as it was. A
    // pathLength of exactly 4 gets the line even if its end already meets the start.
    if (s->pathLength == 4 || e.x() != start.x() || e.y() != start.y())
        addQuadPoint(e, e, start, start);
    // What follows a close without a move starts where the outline began.
    s->curX = s->startX;
    s->curY = s->startY;
}

void FPointArray::fromQPainterPath(const QPainterPath& path, bool closed)
{
    resize(0);
    svgInit();
    const int n = path.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            svgMoveTo(e.x, e.y);
            break;
        case QPainterPath::LineToElement:
            svgLineTo(e.x, e.y);
            break;
        case QPainterPath::CurveToElement:
            // A curve takes three elements: this control, the second control and the end. The two
            // data elements that follow fall into the default case when the loop reaches them.
            if (i + 2 < n) {
                const QPainterPath::Element& c2 = path.elementAt(i + 1);
                const QPainterPath::Element& to = path.elementAt(i + 2);
                svgCurveToCubic(e.x, e.y, c2.x, c2.y, to.x, to.y);
            }
            break;
        default:
            break;
        }
    }
    // Closes the last sub-path only.
    if (closed)
        svgClosePath();
}

namespace {

bool startsNumber(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Numbers each command reads; every other character reads none.
int numbersOf(char command)
{
    // Setting bit 0x20 folds upper case into lower case. The number after 'f' is read but has no
    // effect, since parseSVG has no case for that letter.
    switch (command | 0x20) {
    case 'm': case 'l': case 't': return 2;
    case 'h': case 'v': case 'f': return 1;
    case 's': case 'q': return 4;
    case 'c': return 6;
    case 'a': return 7;
    default: return 0;
    }
}

} // namespace

// Returns false for empty text and for a single closed outline, true for other paths. "M0 0 L10 0
// L10 10 Z" gives false, "M0 0 L10 0" gives true.
bool FPointArray::parseSVG(const QString& data)
{
    QString text = data;
    text.replace(QLatin1Char(','), QLatin1Char(' '));
    if (text.isEmpty())
        return false;
    const QByteArray bytes = text.simplified().toLatin1();
    svgInit();
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    double cx = 0, cy = 0, sx = 0, sy = 0, kx = 0, ky = 0;
    int moves = 0;
    char last = 0;
    char command = *p++;
    // The test includes end because a final letter such as Z is already in command while p stands
    // on the terminating zero; it still has to run.
    while (p <= end) {
        if (*p == ' ')
            ++p;
        double v[7] = { 0, 0, 0, 0, 0, 0, 0 };
        const int count = numbersOf(command);
        const bool arc = (command | 0x20) == 'a';
        // Arc flags are read separately because path data may pack them against the next number,
        // as in "0110".
        for (int i = 0; i < count; ++i)
            p = arc && (i == 3 || i == 4) ? getFlag(p, v[i]) : getCoord(p, v[i]);
        const bool rel = command >= 'a' && command <= 'z';
        const double bx = rel ? cx : 0, by = rel ? cy : 0;
        switch (command | 0x20) {
        case 'm':
            cx = sx = bx + v[0];
            cy = sy = by + v[1];
            svgMoveTo(cx, cy);
            ++moves;
            break;
        case 'l':
            cx = bx + v[0];
            cy = by + v[1];
            svgLineTo(cx, cy);
            break;
        case 'h':
            cx = bx + v[0];
            svgLineTo(cx, cy);
            break;
        case 'v':
            cy = by + v[0];
            svgLineTo(cx, cy);
            break;
        case 'c':
            svgCurveToCubic(bx + v[0], by + v[1], bx + v[2], by + v[3], bx + v[4], by + v[5]);
            kx = bx + v[2];
            ky = by + v[3];
            cx = bx + v[4];
            cy = by + v[5];
            break;
        case 's': {
            // Only a cubic before leaves a control point to reflect.
            if ((last | 0x20) != 'c' && (last | 0x20) != 's')
                kx = cx, ky = cy;
            svgCurveToCubic(2 * cx - kx, 2 * cy - ky, bx + v[0], by + v[1], bx + v[2], by + v[3]);
            kx = bx + v[0];
            ky = by + v[1];
            cx = bx + v[2];
            cy = by + v[3];
            break;
        }
        case 'q':
        case 't': {
            double qx, qy;
            int at = 0;
            if ((command | 0x20) == 'q') {
                qx = bx + v[0];
                qy = by + v[1];
                // The end point follows the control in v for q, while t has only the end point.
                at = 2;
            } else {
                // Only a quadratic before leaves a control point to reflect.
                if ((last | 0x20) != 'q' && (last | 0x20) != 't')
                    kx = cx, ky = cy;
                qx = 2 * cx - kx;
                qy = 2 * cy - ky;
            }
            const double x = bx + v[at], y = by + v[at + 1];
            const double third = 0.3333333333333333;
            // Raises the quadratic to a cubic. Start (0,0), control (3,6) and end (6,0) give the
            // controls (2,4) and (4,4). The quadratic's own control is kept for a following t.
            svgCurveToCubic((cx + 2 * qx) * third, (cy + 2 * qy) * third, (2 * qx + x) * third,
                            (2 * qy + y) * third, x, y);
            kx = qx;
            ky = qy;
            cx = x;
            cy = y;
            break;
        }
        case 'a':
            // Path data lists radii, rotation, flags, end. The end is passed without the offset,
            // as calculateArc adds the current point itself when rel is set.
            calculateArc(rel, cx, cy, v[2], v[5], v[6], v[0], v[1], v[3] == 1, v[4] == 1);
            break;
        case 'z':
            cx = sx;
            cy = sy;
            svgClosePath();
            break;
        default:
            break;
        }
        const char lower = char(command | 0x20);
        if (lower != 'c' && lower != 's' && lower != 't' && lower != 'q')
            kx = cx, ky = cy;
        last = command;
        // A number where a letter could stand repeats the command; after a move, the further pairs
        // are lines.
        if (startsNumber(*p)) {
            if (count == 0) {
                // A command without numbers would repeat here for ever:
                // stray numbers after it are skipped.
                while (startsNumber(*p)) {
                    double ignored;
                    const char* next = getCoord(p, ignored);
                    // Steps at least one character, so an unreadable number cannot stall the loop.
                    p = next > p ? next : p + 1;
                }
                command = *p++;
            } else if (command == 'M') {
                command = 'L';
            } else if (command == 'm') {
                command = 'l';
            }
        } else {
            command = *p++;
        }
    }
    const bool closedLast = last == 'Z' || last == 'z';
    if (moves <= 1 && closedLast)
        return false;
    // An outline drawn back to its first point counts as closed even without a Z.
    if (moves == 1 && size() > 2) {
        const FPoint& a = at(0);
        const FPoint& b = at(size() - 2);
        if (a.x() == b.x() && a.y() == b.y())
            return false;
    }
    return true;
}

namespace {

QString number(double v)
{
    return QString::number(v, 'g', 6);
}

} // namespace

QString FPointArray::svgPath(bool closed) const
{
    QString text;
    if (size() < 4)
        return text;
    forEachSegment(*this, [&](const SegmentWalk& w) {
        if (w.startsSubPath) {
            // A finished sub-path gets its Z only if its ends meet; the last one gets it below
            // whenever closed is set.
            if (closed && w.previousEnd && *w.previousEnd == *w.previousStart)
                text += QLatin1String("Z ");
            text += QLatin1Char('M') + number(w.p[0].x()) + QLatin1Char(' ') + number(w.p[0].y())
                + QLatin1Char(' ');
        }
        if (w.isLine()) {
            text += QLatin1Char('L') + number(w.p[2].x()) + QLatin1Char(' ') + number(w.p[2].y())
                + QLatin1Char(' ');
        } else {
            // Path text wants both controls before the end, hence the index order 1, 3, 2.
            text += QLatin1Char('C') + number(w.p[1].x()) + QLatin1Char(' ') + number(w.p[1].y())
                + QLatin1Char(' ') + number(w.p[3].x()) + QLatin1Char(' ') + number(w.p[3].y())
                + QLatin1Char(' ') + number(w.p[2].x()) + QLatin1Char(' ') + number(w.p[2].y())
                + QLatin1Char(' ');
        }
    });
    if (closed)
        text += QLatin1Char('Z');
    return text;
}
