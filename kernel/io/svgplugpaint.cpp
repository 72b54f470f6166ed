// SVG import: gradient paint carried into the fills and lines the kernel
// paints and the page file keeps.

#include "kernel/io/svgplug.h"

#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvpropids.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QLineF>
#include <QtCore/QPointF>

#include <algorithm>
#include <cmath>

namespace
{

struct Sample
{
    double r = 0, g = 0, b = 0, a = 1;
};

// The ramp at t, spread beyond 0..1 as the gradient asks.
Sample RampAt(const VGradient& ramp, double t)
{
    const QList<VColorStop*>& stops = ramp.colorStops();
    Sample s;
    if (stops.isEmpty())
        return s;
    if (!std::isfinite(t))
        t = 1;
    if (ramp.repeatMethod() == 1) {
        t = std::fmod(std::fabs(t), 2.0);
        if (t > 1)
            t = 2 - t;
    } else if (ramp.repeatMethod() == 2) {
        t -= std::floor(t);
    }
    t = std::clamp(t, 0.0, 1.0);
    const VColorStop* lo = stops.first();
    const VColorStop* hi = stops.last();
    for (const VColorStop* stop : stops) {
        if (stop->position <= t)
            lo = stop;
        if (stop->position >= t) {
            hi = stop;
            break;
        }
    }
    const double span = hi->position - lo->position;
    const double f = span > 0 ? (t - lo->position) / span : 0;
    s.r = lo->color.redF() + (hi->color.redF() - lo->color.redF()) * f;
    s.g = lo->color.greenF() + (hi->color.greenF() - lo->color.greenF()) * f;
    s.b = lo->color.blueF() + (hi->color.blueF() - lo->color.blueF()) * f;
    const double a0 = std::isfinite(lo->opacity) ? std::clamp(lo->opacity, 0.0, 1.0) : 1.0;
    const double a1 = std::isfinite(hi->opacity) ? std::clamp(hi->opacity, 0.0, 1.0) : 1.0;
    s.a = a0 + (a1 - a0) * f;
    return s;
}

GVPColor ColourOf(const Sample& s)
{
    auto channel = [](double v) { return quint32(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return GVPColor(channel(s.r) << 16 | channel(s.g) << 8 | channel(s.b));
}

double Distance(const Sample& a, const Sample& b)
{
    return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)
        + (a.a - b.a) * (a.a - b.a);
}

Sample Mix(const Sample& a, const Sample& b, double f)
{
    Sample s;
    s.r = a.r + (b.r - a.r) * f;
    s.g = a.g + (b.g - a.g) * f;
    s.b = a.b + (b.b - a.b) * f;
    s.a = a.a + (b.a - a.a) * f;
    return s;
}

// Where a page point falls on the SVG's ramp.
struct Field
{
    QTransform toGradient;
    bool radial = false;
    QPointF start, end; // linear: start and end; radial: centre and a point on the circle
    const VGradient* ramp = nullptr;

    double at(const QPointF& page) const
    {
        const QPointF p = toGradient.map(page);
        if (radial) {
            const double r = std::hypot(end.x() - start.x(), end.y() - start.y());
            return std::hypot(p.x() - start.x(), p.y() - start.y()) / r;
        }
        const QPointF d = end - start;
        return QPointF::dotProduct(p - start, d) / QPointF::dotProduct(d, d);
    }
    Sample colourAt(const QPointF& page) const { return RampAt(*ramp, at(page)); }
};

// The kernel's gradient rows of three colours at 0, the middle and 1 over
// the shape's frame, as the shape painter draws them: brush type, where the
// background (B), pattern (P) and third (S) colours stand, and the middle.
struct Row
{
    int brushType;
    enum Axis { Horizontal, Vertical, Diagonal, AntiDiagonal, Radial } axis;
    const char* colours;
    double middle;
};

const Row kRows[] = {
    { 33, Row::Horizontal, "BPS", 0.5 },
    { 34, Row::Vertical, "PBS", 0.5 },
    { 36, Row::Diagonal, "BPS", 0.5 },
    { 35, Row::AntiDiagonal, "BPS", 0.5 },
    { 30, Row::Radial, "BPS", 0.4 },
};

// The row's position 0..1 of a point, and the points of its 0, middle and 1,
// over the frame (x1, y1)-(x2, y2) the painter takes.
struct RowGeometry
{
    const Row& row;
    double x1, y1, x2, y2;

    QPointF pointAt(double f) const
    {
        switch (row.axis) {
        case Row::Horizontal: return QPointF(x1 + (x2 - x1) * f, y1);
        case Row::Vertical: return QPointF(x1, y1 + (y2 - y1) * f);
        case Row::Diagonal: return QPointF(x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
        case Row::AntiDiagonal: return QPointF(x2 + (x1 - x2) * f, y1 + (y2 - y1) * f);
        case Row::Radial: break;
        }
        const QPointF c(std::floor((x1 + x2) / 2), std::floor((y1 + y2) / 2));
        return c + QPointF(std::floor((x2 - x1 + 1) / 2) * f, 0);
    }
    double positionOf(const QPointF& p) const
    {
        if (row.axis == Row::Radial) {
            const QPointF c = pointAt(0);
            const double r = pointAt(1).x() - c.x();
            return r > 0 ? std::hypot(p.x() - c.x(), p.y() - c.y()) / r : 1;
        }
        const QPointF a = pointAt(0), d = pointAt(1) - a;
        const double len = QPointF::dotProduct(d, d);
        return len > 0 ? QPointF::dotProduct(p - a, d) / len : 0;
    }
};

} // namespace

void SVGPlug::carryGradientFill(CGVDrawShape* shape, const SvgStyle& gc, const VGradient& ramp)
{
    const QList<VColorStop*>& stops = ramp.colorStops();
    const double alpha = std::isfinite(gc.fillOpacity * gc.opacity) ? std::clamp(gc.fillOpacity * gc.opacity, 0.0, 1.0) : 1.0;
    // A text run (a value text) has no box to fill: its glyphs take the
    // ramp's middle.
    const bool text = shape->GetObjIdentifier() == 27;
    auto plain = [&](const Sample& s) {
        if (text) {
            shape->SetFontColor(ColourOf(s));
            return;
        }
        shape->SetBrushType(1);
        shape->SetBkColor(ColourOf(s));
        shape->SetTransparentValue(static_cast<unsigned char>(std::lround(alpha * s.a * 255.0)));
    };
    if (stops.isEmpty())
        return;
    if (stops.size() == 1) {
        plain(RampAt(ramp, 0));
        return;
    }
    if (text) {
        plain(RampAt(ramp, 0.5));
        return;
    }

    // The ramp's own space: user space or the shape's box, each under the
    // gradient's transform.
    const GVPRect frame = shape->GetSnapRect();
    const double x1 = frame.left, y1 = frame.top, x2 = frame.right - 1, y2 = frame.bottom - 1;
    if (!(x2 > x1) || !(y2 > y1)) {
        plain(RampAt(ramp, 0.5));
        return;
    }
    QTransform toPage = gc.fillGradientMatrix;
    if (gc.fillGradientUserSpace)
        toPage = toPage * gc.matrix;
    else
        toPage = toPage * QTransform(frame.right - frame.left, 0, 0, frame.bottom - frame.top, frame.left, frame.top);
    bool invertible = false;
    Field field;
    field.toGradient = toPage.inverted(&invertible);
    field.radial = gc.fillGradientType == 7;
    field.start = QPointF(gc.fillX1, gc.fillY1);
    field.end = QPointF(gc.fillX2, gc.fillY2);
    field.ramp = &ramp;
    const QPointF d = field.end - field.start;
    // A ramp of no length paints its last colour.
    if (!invertible || !std::isfinite(d.x()) || !std::isfinite(d.y()) || QPointF::dotProduct(d, d) <= 1e-12) {
        plain(RampAt(ramp, 1));
        return;
    }
    if (carryOwnGradient(shape, gc, ramp, toPage, alpha))
        return;
    // What the kernel's own gradient cannot hold comes nearest as a row.

    // The SVG's colours over a grid of the frame, against each row's and a
    // plain fill's: the nearest wins.
    constexpr int kGrid = 9;
    Sample want[kGrid][kGrid];
    QPointF where[kGrid][kGrid];
    Sample mean;
    mean.r = mean.g = mean.b = mean.a = 0;
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            where[i][j] = QPointF(x1 + (x2 - x1) * i / (kGrid - 1), y1 + (y2 - y1) * j / (kGrid - 1));
            want[i][j] = field.colourAt(where[i][j]);
            mean.r += want[i][j].r, mean.g += want[i][j].g, mean.b += want[i][j].b, mean.a += want[i][j].a;
        }
    const double n = kGrid * kGrid;
    mean.r /= n, mean.g /= n, mean.b /= n, mean.a /= n;

    double plainError = 0;
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j)
            plainError += Distance(want[i][j], mean);
    const Row* chosen = nullptr;
    double best = 0;
    Sample chosenColours[3];
    for (const Row& row : kRows) {
        const RowGeometry g { row, x1, y1, x2, y2 };
        const Sample colours[3] = { field.colourAt(g.pointAt(0)), field.colourAt(g.pointAt(row.middle)),
                                    field.colourAt(g.pointAt(1)) };
        double error = 0;
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j) {
                const double f = std::clamp(g.positionOf(where[i][j]), 0.0, 1.0);
                const Sample have = f <= row.middle ? Mix(colours[0], colours[1], f / row.middle)
                                                    : Mix(colours[1], colours[2], (f - row.middle) / (1 - row.middle));
                error += Distance(want[i][j], have);
            }
        if (!chosen || error < best) {
            best = error;
            chosen = &row;
            std::copy(colours, colours + 3, chosenColours);
        }
    }
    // A plain fill where the ramp hardly changes over the shape, or where no
    // row comes nearer.
    if (plainError < 1e-4 * n || best >= plainError * 0.9)
        chosen = nullptr;
    if (plainError >= 1e-4 * n)
        leaveOut(stops.size() > 2 ? QStringLiteral("gradients of more than two colours (drawn simplified)")
                                  : QStringLiteral("gradients the kernel cannot draw as given (drawn simplified)"));
    if (!chosen) {
        plain(mean);
        return;
    }
    for (int k = 0; k < 3; ++k) {
        const GVPColor c = ColourOf(chosenColours[k]);
        switch (chosen->colours[k]) {
        case 'B': shape->SetBkColor(c); break;
        case 'P': shape->SetPatternColor(c); break;
        default: shape->SetShadowPatternColor(c); break;
        }
    }
    // One alpha for the whole shape: the ramp's mean opacity.
    shape->SetBrushType(chosen->brushType);
    shape->SetTransparentValue(static_cast<unsigned char>(std::lround(alpha * mean.a * 255.0)));
}

bool SVGPlug::carryOwnGradient(CGVDrawShape* shape, const SvgStyle& gc, const VGradient& ramp, const QTransform& toPage,
                               double alpha)
{
    // Two colours of one opacity, padded beyond the ends: the kernel's own
    // linear or radial gradient holds them.
    const QList<VColorStop*>& stops = ramp.colorStops();
    if (stops.size() != 2 || std::fabs(stops[0]->opacity - stops[1]->opacity) > 0.05)
        return false;
    const GVPRect frame = shape->GetSnapRect();
    const double w = frame.right - frame.left, h = frame.bottom - frame.top;
    const QPointF centre(frame.left + w / 2.0, frame.top + h / 2.0);
    const Sample first = RampAt(ramp, 0), last = RampAt(ramp, 1);
    auto put = [&](int type, const Sample& start, const Sample& end, double angle, double border, double cx, double cy) {
        // A gradient row of the same two colours stands where the shape's
        // own gradient is not read: the start colour above the end, or the
        // end colour in the middle.
        shape->SetBrushType(type == 3 ? 29 : 17);
        shape->SetBkColor(ColourOf(start));
        shape->SetPatternColor(ColourOf(end));
        shape->PutPropIntValue(P_ID_GRADIENT_TYPE, type);
        shape->PutPropIntValue(P_ID_GRADIENT_ANGLE, int(std::lround(angle * 10)) % 3600);
        shape->PutPropIntValue(P_ID_GRADIENT_BORDER, int(std::lround(std::clamp(border, 0.0, 1.0) * 100)));
        shape->PutPropIntValue(P_ID_GRADIENT_CENTERX, int(std::lround(std::clamp(cx, 0.0, 1.0) * 100)));
        shape->PutPropIntValue(P_ID_GRADIENT_CENTERY, int(std::lround(std::clamp(cy, 0.0, 1.0) * 100)));
        shape->SetTransparentValue(static_cast<unsigned char>(std::lround(alpha * (start.a + end.a) / 2 * 255.0)));
    };
    const bool padded = ramp.repeatMethod() == 0;
    if (gc.fillGradientType == 7) {
        // A circle on the page, its focus at its centre.
        const QPointF c = toPage.map(QPointF(gc.fillX1, gc.fillY1));
        const QPointF f = toPage.map(QPointF(gc.fillFX, gc.fillFY));
        const double rx = QLineF(c, toPage.map(QPointF(gc.fillX2, gc.fillY2))).length();
        const double ry = QLineF(c, toPage.map(QPointF(gc.fillX1, gc.fillY1 + (gc.fillX2 - gc.fillX1)))).length();
        if (!(rx > 0) || std::fabs(rx - ry) > 0.02 * rx || QLineF(c, f).length() > 0.02 * rx || w <= 0 || h <= 0)
            return false;
        const double cx = (c.x() - frame.left) / w, cy = (c.y() - frame.top) / h;
        if (cx < 0 || cx > 1 || cy < 0 || cy > 1)
            return false;
        // A reflected or repeated ramp that turns within the frame.
        const double farthest = std::hypot(std::max(c.x() - frame.left, frame.right - c.x()),
                                           std::max(c.y() - frame.top, frame.bottom - c.y()));
        if (!padded && farthest > rx)
            return false;
        // The kernel's circle is half the frame's diagonal, less the border.
        const double reach = std::hypot(w, h) / 2.0;
        if (rx <= reach)
            put(3, last, first, 0, 1 - rx / reach, cx, cy);
        else
            put(3, RampAt(ramp, reach / rx), first, 0, 0, cx, cy);
        return true;
    }
    // Linear: the page's direction of the ramp and where the frame's far
    // sides fall on it.
    bool invertible = false;
    const QTransform back = toPage.inverted(&invertible);
    if (!invertible)
        return false;
    const QPointF p1(gc.fillX1, gc.fillY1), p2(gc.fillX2, gc.fillY2);
    const QPointF dv = p2 - p1;
    const double len2 = QPointF::dotProduct(dv, dv);
    // t(page) = (back(page) - p1) . dv / |dv|^2, whose page gradient is the
    // transpose of back's linear part applied to dv.
    const QPointF g((back.m11() * dv.x() + back.m12() * dv.y()) / len2, (back.m21() * dv.x() + back.m22() * dv.y()) / len2);
    const double gl = std::hypot(g.x(), g.y());
    if (!(gl > 0) || !std::isfinite(gl))
        return false;
    const QPointF u = g / gl;
    const double half = (w * std::fabs(u.x()) + h * std::fabs(u.y())) / 2.0;
    const double tc = QPointF::dotProduct(back.map(centre) - p1, dv) / len2;
    double t0 = tc - gl * half, t1 = tc + gl * half;
    if (!padded && (t0 < -0.01 || t1 > 1.01))
        return false;
    double angle = std::atan2(u.x(), u.y()) * 180.0 / M_PI;
    // The kernel pads the start only: the far end is put where the ramp
    // pads longer, a pad at both ends keeps the longer one.
    const double before = std::max(0.0, -t0), after = std::max(0.0, t1 - 1);
    Sample start = first, end = last;
    if (after > before) {
        angle += 180;
        std::swap(start, end);
        t0 = 1 - t0;
        t1 = 1 - t1;
        std::swap(t0, t1);
    }
    if (std::min(before, after) > 0.1 * (t1 - t0))
        leaveOut(QStringLiteral("gradients padded at both ends (drawn simplified)"));
    const double a0 = std::clamp(t0, 0.0, 1.0), a1 = std::clamp(t1, 0.0, 1.0);
    // The whole frame in one pad: one colour.
    if (a1 - a0 < 1e-3)
        return false;
    const VGradient* r = &ramp;
    auto at = [&](double t) { return after > before ? RampAt(*r, 1 - t) : RampAt(*r, t); };
    start = at(a0);
    end = at(a1);
    const double border = t1 - t0 > 0 ? (a0 - t0) / (t1 - t0) : 0;
    if (angle < 0)
        angle += 360;
    put(1, start, end, std::fmod(angle, 360.0), border, 0.5, 0.5);
    return true;
}

void SVGPlug::carryGradientStroke(CGVDrawShape* shape, const VGradient& ramp)
{
    // A line has one colour: a ramp gives its middle.
    if (ramp.colorStops().isEmpty())
        return;
    shape->SetLineColor(ColourOf(RampAt(ramp, ramp.colorStops().size() == 1 ? 0 : 0.5)));
}
