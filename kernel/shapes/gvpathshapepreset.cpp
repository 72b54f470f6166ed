// The path shape's forty preset figures fitted into a rectangle.
#include "kernel/shapes/gvpathshape.h"

#include "kernel/geometry/yplxpolygon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A right or bottom edge with this value marks a rectangle without width or height. It is compared
// for equality only, so other negative edges are ordinary coordinates.
constexpr qint32 kEmptyEdge = -32767;

// One outline of a table: points in table units and their point codes
// (6 start, 2 line end, 4 bezier point), one code character per point.
struct PresetOutline
{
    // Runs of code 4 come in threes, two control points and an end point. Preset 9, "644422444",
    // starts at (50, 75), curves to (100, 100), goes straight to (50, 0) and (0, 100), then curves
    // back to (50, 75).
    std::vector<GVPPoint> points;
    const char* codes;
};

// The reference points of the rectangle the figures are built from.
struct RectRefs
{
    explicit RectRefs(const GVPRect& r)
    {
        const qint32 l = r.left, t = r.top;
        const bool emptyR = r.right == kEmptyEdge;
        const bool emptyB = r.bottom == kEmptyEdge;
        // An empty edge falls back to the left or top, so the corners on that side coincide with
        // their opposite ones.
        const qint32 rr = emptyR ? l : r.right;
        const qint32 bb = emptyB ? t : r.bottom;
        tl = GVPPoint(l, t);
        tr = GVPPoint(rr, t);
        bl = GVPPoint(l, bb);
        br = GVPPoint(rr, bb);
        // One empty edge is enough to collapse the four middle points onto the top-left corner,
        // even if the other direction has an extent.
        if (emptyR || emptyB) {
            tc = bc = c = rc = tl;
        } else {
            // The rectangle may be reversed. midX starts from the smaller edge and c from the left
            // one, and halving truncates, so they can differ by one: for left 101 and right 0,
            // midX is 0 + 50 = 50 while c.x is 101 - 50 = 51. tc and bc are sorted into upper and
            // lower, whereas the corners keep the edges as given.
            const qint32 midX = std::min(l, r.right) + std::abs(r.right - l) / 2;
            tc = GVPPoint(midX, std::min(t, r.bottom));
            bc = GVPPoint(midX, std::max(t, r.bottom));
            c = GVPPoint(l + (r.right - l) / 2, t + (r.bottom - t) / 2);
            rc = GVPPoint(std::max(l, r.right), t + (r.bottom - t) / 2);
        }
        w = Inclusive(l, r.right);
        h = Inclusive(t, r.bottom);
    }

    // Counts both edges and keeps the direction as the sign: 0 to 99 gives 100, 99 to 0 gives
    // -100, and 10 to 10 gives 1. Zero is returned only for the empty marker.
    static qint32 Inclusive(qint32 lo, qint32 hi)
    {
        if (hi == kEmptyEdge)
            return 0;
        return hi >= lo ? hi - lo + 1 : hi - lo - 1;
    }

    // Half the inclusive extent, the radius of the figures that fill it.
    static qint32 Half(qint32 lo, qint32 hi) { return Inclusive(lo, hi) / 2; }

    GVPPoint tl, tr, bl, br, tc, bc, c, rc;
    qint32 w = 0;
    qint32 h = 0;
};

GVPPoint Offset(const GVPPoint& p, qint32 dx, qint32 dy)
{
    return GVPPoint(p.x + dx, p.y + dy);
}

// An outline of the points with the flags given point by point.
YPLXPolygon FlaggedOutline(const std::vector<GVPPoint>& points, const std::vector<quint8>& flags)
{
    YPLXPolygon poly(quint16(points.size() + 1), 16);
    // flags is read with the index of points, so it must be at least as long. Callers that add or
    // drop a point have to do the same with its flag.
    for (size_t i = 0; i < points.size(); ++i)
        poly.Insert(quint16(i), points[i], XPolyFlags(flags[i]));
    return poly;
}

// The table outline with its codes turned into flags, closed; fitted into
// rect when one is given.
YPLXPolygon CodedOutline(const PresetOutline& o, const GVPRect* rect)
{
    const int n = int(o.points.size());
    std::vector<quint8> flags(size_t(n), 0);
    std::vector<quint8> codes(size_t(n), 0);
    // The digit characters become numbers, '6' turning into 6. The loop ends at the shorter of the
    // two lists, and points without a code keep 0.
    for (int i = 0; i < n && o.codes[i]; ++i)
        codes[size_t(i)] = quint8(o.codes[i] - '0');
    CGVPathShape::ConvertToBasicFlags(codes.data(), flags.data(), n);
    // The tables are static and shared by all calls, so the polygon is built from a copy of the
    // points.
    std::vector<GVPPoint> pts = o.points;
    // With a rect this single outline is fitted on its own. Without one it stays in table units,
    // and the caller fits the whole figure later.
    if (rect)
        return YPLXPolygon(*rect, pts.data(), flags.data(), n, 1);
    return YPLXPolygon(pts.data(), flags.data(), n, 1);
}

YPLXPolygon Line(const GVPPoint& a, const GVPPoint& b)
{
    YPLXPolygon poly(2, 16);
    poly.Insert(0, a, XPOLY_NORMAL);
    poly.Insert(1, b, XPOLY_NORMAL);
    return poly;
}

// The points are taken by value, so callers can pass a braced list and data() still gives a
// writable pointer.
void AddPolygon(YPLXPolyPolygon& outlines, std::vector<GVPPoint> points)
{
    outlines.AddPolygon(points.data(), int(points.size()));
}

// The bounding rectangle of every point, control points included, mapped
// onto rect about its top-left corner, truncating. The library's LimitToRect scales about the origin and
// would put a figure outside any rectangle away from (0, 0).
void FitWholeFigure(YPLXPolyPolygon& outlines, const GVPRect& rect)
{
    // Control points count: the library's bound rectangle is the curve's.
    qint64 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The first point seeds all four bounds. Starting from the zeros instead would stretch the box
    // to the origin for a figure such as preset 36, whose points begin at x 25 and y 20.
    bool first = true;
    for (quint16 o = 0, n = outlines.Count(); o < n; ++o) {
        const YPLXPolygon& poly = *outlines.GetObject(o);
        for (quint16 i = 0, m = poly.GetPointCount(); i < m; ++i) {
            const GVPPoint& p = poly[i];
            x0 = first ? p.x : std::min<qint64>(x0, p.x);
            y0 = first ? p.y : std::min<qint64>(y0, p.y);
            x1 = first ? p.x : std::max<qint64>(x1, p.x);
            y1 = first ? p.y : std::max<qint64>(y1, p.y);
            first = false;
        }
    }
    const GVPRect b{ qint32(x0), qint32(y0), qint32(x1), qint32(y1) };
    // A figure without width or height keeps factor 1 in that direction, which avoids dividing by
    // zero. The differences are taken in 64 bits so that distant edges do not overflow. A reversed
    // rect gives a negative factor and mirrors the figure.
    const double fx = b.right != b.left ? double(qint64(rect.right) - rect.left) / double(qint64(b.right) - b.left) : 1.0;
    const double fy = b.bottom != b.top ? double(qint64(rect.bottom) - rect.top) / double(qint64(b.bottom) - b.top) : 1.0;
    for (quint16 o = 0, n = outlines.Count(); o < n; ++o) {
        YPLXPolygon& poly = outlines[o];
        for (quint16 i = 0, m = poly.GetPointCount(); i < m; ++i) {
            GVPPoint& p = poly[i];
            // Preset 34 spans x 0 to 40 and y 5 to 45. In a rect from (100, 100) to (200, 300) the
            // factors are 2.5 and 5, so point (15, 20) goes to x = 100 + trunc(37.5) = 137 and y =
            // 100 + 15 * 5 = 175.
            p.x = rect.left + qint32(std::trunc(double(qint64(p.x) - b.left) * fx));
            p.y = rect.top + qint32(std::trunc(double(qint64(p.y) - b.top) * fy));
        }
    }
}

// Presets 9 to 25, fitted outline by outline, and the single bezier
// outlines of 36 and 38 to 40, fitted as a whole figure.
const PresetOutline* TableOutline(unsigned preset)
{
    // The position in this array is the preset number minus 9, so the order of the entries must
    // not change. Each outline repeats its start as its last point, and its code string needs one
    // character for each point. Being static, the array outlives the call and the returned pointer
    // stays valid.
    static const PresetOutline tables[] = {
        // 9
        { { { 50, 75 }, { 67, 75 }, { 85, 80 }, { 100, 100 }, { 50, 0 }, { 0, 100 }, { 15, 80 }, { 33, 75 }, { 50, 75 } },
          "644422444" },
        // 10
        { { { 25, 50 }, { 25, 67 }, { 20, 85 }, { 0, 100 }, { 100, 50 }, { 0, 0 }, { 20, 15 }, { 25, 33 }, { 25, 50 } },
          "644422444" },
        // 11
        { { { 50, 25 }, { 33, 25 }, { 15, 20 }, { 0, 0 }, { 50, 100 }, { 100, 0 }, { 85, 20 }, { 67, 25 }, { 50, 25 } },
          "644422444" },
        // 12
        { { { 75, 50 }, { 75, 33 }, { 80, 15 }, { 100, 0 }, { 0, 50 }, { 100, 100 }, { 80, 85 }, { 75, 67 }, { 75, 50 } },
          "644422444" },
        // 13
        { { { 100, 100 }, { 100, 50 }, { 100, 25 }, { 75, 0 }, { 50, 0 }, { 25, 0 }, { 0, 25 }, { 0, 50 }, { 0, 100 },
            { 100, 100 } },
          "6244444422" },
        // 14
        { { { 0, 0 }, { 50, 0 }, { 75, 0 }, { 100, 25 }, { 100, 50 }, { 100, 75 }, { 75, 100 }, { 50, 100 }, { 0, 100 },
            { 0, 0 } },
          "6244444422" },
        // 15
        { { { 0, 0 }, { 0, 50 }, { 0, 75 }, { 25, 100 }, { 50, 100 }, { 75, 100 }, { 100, 75 }, { 100, 50 }, { 100, 0 },
            { 0, 0 } },
          "6244444422" },
        // 16
        { { { 100, 0 }, { 50, 0 }, { 25, 0 }, { 0, 25 }, { 0, 50 }, { 0, 75 }, { 25, 100 }, { 50, 100 }, { 100, 100 },
            { 100, 0 } },
          "6244444422" },
        // 17
        { { { 100, 100 }, { 100, 33 }, { 100, 15 }, { 75, 0 }, { 50, 0 }, { 25, 0 }, { 0, 15 }, { 0, 33 }, { 0, 100 },
            { 0, 85 }, { 25, 67 }, { 50, 67 }, { 75, 67 }, { 100, 85 }, { 100, 100 } },
          "624444442444444" },
        // 18
        { { { 0, 0 }, { 0, 67 }, { 0, 85 }, { 25, 100 }, { 50, 100 }, { 75, 100 }, { 100, 85 }, { 100, 67 }, { 100, 0 },
            { 100, 15 }, { 75, 33 }, { 50, 33 }, { 25, 33 }, { 0, 15 }, { 0, 0 } },
          "624444442444444" },
        // 19
        { { { 100, 0 }, { 33, 0 }, { 15, 0 }, { 0, 25 }, { 0, 50 }, { 0, 75 }, { 15, 100 }, { 33, 100 }, { 100, 100 },
            { 85, 100 }, { 67, 75 }, { 67, 50 }, { 67, 25 }, { 85, 0 }, { 100, 0 } },
          "624444442444444" },
        // 20
        { { { 0, 0 }, { 100, 0 }, { 100, 90 }, { 90, 80 }, { 85, 80 }, { 75, 80 }, { 65, 80 }, { 35, 100 }, { 25, 100 },
            { 15, 100 }, { 10, 100 }, { 0, 90 }, { 0, 0 } },
          "6224444444442" },
        // 21
        { { { 0, 100 }, { 100, 100 }, { 85, 100 }, { 67, 75 }, { 67, 50 }, { 67, 25 }, { 85, 0 }, { 100, 0 }, { 0, 0 },
            { 15, 0 }, { 33, 25 }, { 33, 50 }, { 33, 75 }, { 15, 100 }, { 0, 100 } },
          "624444442444444" },
        // 22
        { { { 0, 0 }, { 0, 100 }, { 0, 85 }, { 25, 67 }, { 50, 67 }, { 75, 67 }, { 100, 85 }, { 100, 100 }, { 100, 0 },
            { 100, 15 }, { 75, 33 }, { 50, 33 }, { 25, 33 }, { 0, 15 }, { 0, 0 } },
          "624444442444444" },
        // 23
        { { { 33, 100 }, { 67, 100 }, { 80, 100 }, { 100, 75 }, { 100, 50 }, { 100, 25 }, { 85, 0 }, { 67, 0 }, { 33, 0 },
            { 15, 0 }, { 0, 25 }, { 0, 50 }, { 0, 75 }, { 15, 100 }, { 33, 100 } },
          "624444442444444" },
        // 24
        { { { 0, 33 }, { 0, 67 }, { 0, 80 }, { 25, 100 }, { 50, 100 }, { 75, 100 }, { 100, 85 }, { 100, 67 }, { 100, 33 },
            { 100, 15 }, { 75, 0 }, { 50, 0 }, { 25, 0 }, { 0, 15 }, { 0, 33 } },
          "624444442444444" },
        // 25
        { { { 50, 20 }, { 50, 5 }, { 65, 0 }, { 75, 0 }, { 85, 0 }, { 100, 10 }, { 100, 25 }, { 100, 50 }, { 67, 75 },
            { 50, 100 }, { 33, 75 }, { 0, 50 }, { 0, 25 }, { 0, 10 }, { 15, 0 }, { 25, 0 }, { 35, 0 }, { 50, 5 },
            { 50, 20 } },
          "6444444444444444444" },
    };
    // This outline and the ones below each use a scale and offset of their own. That does no harm,
    // because FitWholeFigure measures the real bounds: x 25 to 65 and y 20 to 60 here.
    static const PresetOutline p36 = {
        { { 45, 20 }, { 45, 30 }, { 55, 40 }, { 65, 40 }, { 55, 40 }, { 45, 50 }, { 45, 60 }, { 45, 50 }, { 35, 40 },
          { 25, 40 }, { 35, 40 }, { 45, 30 }, { 45, 20 } },
        "6444444444444"
    };
    static const PresetOutline p38 = {
        { { 40, 0 }, { 40, 0 }, { 20, 0 }, { 20, 40 }, { 20, 80 }, { 40, 80 }, { 40, 80 }, { 40, 80 }, { 0, 80 },
          { 0, 40 }, { 0, 0 }, { 40, 0 }, { 40, 0 } },
        "6444444444444"
    };
    // One start and sixteen curves of three points make 49 codes. Both presets 39 and 40 share the
    // string, so a change to the point count of either needs a separate one.
    static const char* const codes49 = "6444444444444444444444444444444444444444444444444";
    static const PresetOutline p39 = {
        { { 80, 40 }, { 110, 40 }, { 100, 40 }, { 120, 40 }, { 140, 40 }, { 90, 80 }, { 140, 80 }, { 190, 80 },
          { 140, 40 }, { 160, 40 }, { 180, 40 }, { 190, 40 }, { 200, 40 }, { 200, 50 }, { 200, 60 }, { 200, 80 },
          { 200, 100 }, { 240, 50 }, { 240, 100 }, { 240, 150 }, { 200, 100 }, { 200, 120 }, { 200, 140 },
          { 200, 150 }, { 200, 160 }, { 190, 160 }, { 180, 160 }, { 160, 160 }, { 140, 160 }, { 190, 200 },
          { 140, 200 }, { 90, 200 }, { 140, 160 }, { 120, 160 }, { 100, 160 }, { 90, 160 }, { 80, 160 },
          { 80, 150 }, { 80, 140 }, { 80, 120 }, { 80, 100 }, { 120, 150 }, { 120, 100 }, { 120, 50 }, { 80, 100 },
          { 80, 80 }, { 80, 60 }, { 80, 50 }, { 80, 40 } },
        codes49
    };
    static const PresetOutline p40 = {
        { { 8, 4 }, { 11, 4 }, { 10, 4 }, { 12, 4 }, { 14, 4 }, { 9, 0 }, { 14, 0 }, { 19, 0 }, { 14, 4 }, { 16, 4 },
          { 18, 4 }, { 19, 4 }, { 20, 4 }, { 20, 5 }, { 20, 6 }, { 20, 8 }, { 20, 10 }, { 24, 5 }, { 24, 10 },
          { 24, 15 }, { 20, 10 }, { 20, 12 }, { 20, 14 }, { 20, 15 }, { 20, 16 }, { 19, 16 }, { 18, 16 }, { 16, 16 },
          { 14, 16 }, { 19, 12 }, { 14, 12 }, { 9, 12 }, { 14, 16 }, { 12, 16 }, { 10, 16 }, { 9, 16 }, { 8, 16 },
          { 8, 15 }, { 8, 14 }, { 8, 12 }, { 8, 10 }, { 4, 15 }, { 4, 10 }, { 4, 5 }, { 8, 10 }, { 8, 8 }, { 8, 6 },
          { 8, 5 }, { 8, 4 } },
        codes49
    };
    if (preset >= 9 && preset <= 25)
        return &tables[preset - 9];
    switch (preset) {
    case 36: return &p36;
    case 38: return &p38;
    case 39: return &p39;
    case 40: return &p40;
    // Null tells the constructor that presets 27 to 35 and 37 have no table and must be built by
    // BuildHandMade.
    default: return nullptr;
    }
}

// Presets 1 to 8: one outline from the rectangle's reference points.
// Returns the kind the preset sets.
unsigned BuildFromRefs(unsigned preset, const GVPRect& rect, YPLXPolyPolygon& outlines)
{
    const RectRefs p(rect);
    // The plain c is the control point flag, while p.c is the centre of the rectangle. Both appear
    // in the lists below.
    const quint8 c = XPOLY_CONTROL;
    switch (preset) {
    case 1: {
        // The radii come from the inclusive extents: a rect from (0, 0) to (99, 49) gives 50 and
        // 25.
        const qint32 rx = RectRefs::Half(rect.left, rect.right);
        const qint32 ry = RectRefs::Half(rect.top, rect.bottom);
        outlines.Insert(YPLXPolygon(p.c, rx, ry, 0, 3600, 1));
        return 11;
    }
    case 2:
        // Two curves run from the bottom-left corner to the top-right one and meet in the centre.
        // bc and tc are each given twice because both control points of a curve lie on the same
        // spot.
        outlines.Insert(FlaggedOutline({ p.bl, p.bc, p.bc, p.c, p.tc, p.tc, p.tr }, { 0, c, c, XPOLY_SYMMTR, c, c, 0 }));
        return 10;
    case 3:
    case 4: {
        // The curve runs from bl through the centre to tr, with tl, tc, bc and br as control
        // points. The final br is an ordinary point that adds a straight side down from tr. Preset
        // 4 drops it together with its flag, keeping the two lists in step.
        std::vector<GVPPoint> pts = { p.bl, p.tl, p.tc, p.c, p.bc, p.br, p.tr, p.br };
        std::vector<quint8> flags = { 0, c, c, XPOLY_SMOOTH, c, c, 0, 0 };
        if (preset == 4) {
            pts.pop_back();
            flags.pop_back();
        }
        outlines.Insert(FlaggedOutline(pts, flags));
        return preset == 3 ? 11 : 12;
    }
    case 5:
    case 6: {
        std::vector<GVPPoint> pts = { p.bl, p.tl, p.tc, p.c, p.rc, p.br };
        if (preset == 6)
            pts.push_back(p.bc);
        // The flags are sized after the optional point is added, so their number matches for both
        // presets.
        outlines.Insert(FlaggedOutline(pts, std::vector<quint8>(pts.size(), 0)));
        return preset == 5 ? 8 : 10;
    }
    case 7:
    case 8: {
        const qint32 w = p.w, h = p.h;
        // The points are percentages of the inclusive size, measured from the top-left corner. For
        // a rect from (0, 0) to (99, 199), w is 100 and h is 200, so the second to fourth points
        // are (30, 140), (0, 30) and (65, 0). Multiplying before dividing matters, since 30 / 100
        // in integers would be 0.
        std::vector<GVPPoint> pts = { p.bl,
                                      Offset(p.tl, w * 30 / 100, h * 70 / 100),
                                      Offset(p.tl, 0, h * 15 / 100),
                                      Offset(p.tl, w * 65 / 100, 0),
                                      Offset(p.tl, w, h * 30 / 100),
                                      Offset(p.tl, w * 80 / 100, h / 2),
                                      Offset(p.tl, w * 80 / 100, h * 75 / 100),
                                      p.br };
        if (preset == 8)
            pts.push_back(p.bc);
        outlines.Insert(FlaggedOutline(pts, std::vector<quint8>(pts.size(), 0)));
        return preset == 7 ? 11 : 10;
    }
    default:
        return 11;
    }
}

// Preset 26: two mirrored arcs and the short stroke between their ends,
// built in the rectangle itself.
void BuildPreset26(const GVPRect& rect, YPLXPolyPolygon& outlines)
{
    const RectRefs p(rect);
    // Both radii come from the width, so the arcs do not stretch with the height of the rectangle.
    // The figure is also not passed through FitWholeFigure.
    const qint32 q = RectRefs::Half(rect.left, rect.right);
    YPLXPolygon arcA(p.c, -q, q, 50, 1750, 0);
    YPLXPolygon arcB(p.c, -q, q, 1850, 3550, 0);
    // The ends of arcB are read before the closing point is appended below. Afterwards its last
    // point would equal its first and the stroke would have no length. An arc without points falls
    // back to the centre.
    const GVPPoint lastB = arcB.GetPointCount() ? arcB[quint16(arcB.GetPointCount() - 1)] : p.c;
    const GVPPoint firstB = arcB.GetPointCount() ? arcB[0] : p.c;
    if (arcA.GetPointCount())
        arcA.Insert(arcA.GetPointCount(), arcA[0], XPOLY_NORMAL);
    if (arcB.GetPointCount())
        arcB.Insert(arcB.GetPointCount(), arcB[0], XPOLY_NORMAL);
    outlines.Insert(arcA);
    // The stroke goes to the other end and back, which gives a closed outline without area.
    outlines.Insert(FlaggedOutline({ lastB, firstB, lastB }, { 0, 0, 0 }));
    outlines.Insert(arcB);
}

// Presets 27 to 35 and 37 in table units, before the whole figure is fitted.
void BuildHandMade(unsigned preset, YPLXPolyPolygon& outlines)
{
    // This frame has the same extent as the outlines fitted to it, so it fixes only the
    // proportions and keeps them aligned with the lines added in table units. The final size comes
    // from FitWholeFigure.
    const GVPRect frame(0, 0, 250, 200);
    const PresetOutline rectangle = { { { 0, 0 }, { 250, 0 }, { 250, 200 }, { 0, 200 } }, "6222" };
    switch (preset) {
    case 27:
        outlines.Insert(CodedOutline(rectangle, &frame));
        // The two lines stand a tenth of the width in from each side: in a rect from x 0 to 500
        // they land at 50 and 450.
        outlines.Insert(Line(GVPPoint(25, 0), GVPPoint(25, 200)));
        outlines.Insert(Line(GVPPoint(225, 0), GVPPoint(225, 200)));
        break;
    case 28:
        outlines.AddEllipse(GVPRect(0, 0, 100, 100));
        // The diagonals end just inside the circle of radius 50: 35 units both ways from the
        // centre is a distance of about 49.5.
        outlines.Insert(Line(GVPPoint(15, 15), GVPPoint(85, 85)));
        outlines.Insert(Line(GVPPoint(85, 15), GVPPoint(15, 85)));
        break;
    case 29:
        outlines.Insert(CodedOutline({ { { 0, 0 }, { 250, 0 }, { 225, 100 }, { 250, 200 }, { 0, 200 } }, "62222" },
                                     &frame));
        break;
    case 30:
        outlines.Insert(CodedOutline(rectangle, &frame));
        outlines.Insert(Line(GVPPoint(25, 0), GVPPoint(25, 200)));
        break;
    case 31:
        outlines.Insert(Line(GVPPoint(10, 100), GVPPoint(50, 60)));
        outlines.Insert(Line(GVPPoint(50, 60), GVPPoint(90, 100)));
        outlines.Insert(Line(GVPPoint(10, 100), GVPPoint(90, 100)));
        outlines.Insert(Line(GVPPoint(30, 0), GVPPoint(110, 80)));
        outlines.Insert(Line(GVPPoint(70, 40), GVPPoint(120, 0)));
        // No rect is passed, because this curve must stay in the same units as the lines around
        // it. Its control points (5, 25) and (85, 105) lie outside all the lines and set the left
        // and bottom bounds of the figure when it is fitted.
        outlines.Insert(CodedOutline({ { { 30, 0 }, { 5, 25 }, { 85, 105 }, { 110, 80 } }, "6444" }, nullptr));
        break;
    case 32:
        // Polygon points are listed once here, without the repeated start that the tables carry.
        AddPolygon(outlines, { { 40, 10 }, { 20, 10 }, { 20, 0 }, { 0, 20 }, { 20, 40 }, { 20, 30 }, { 40, 30 },
                               { 30, 20 } });
        break;
    case 33:
        AddPolygon(outlines, { { 60, 20 }, { 70, 20 }, { 50, 0 }, { 30, 20 }, { 40, 20 }, { 40, 40 }, { 20, 40 },
                               { 20, 30 }, { 0, 50 }, { 20, 70 }, { 20, 60 }, { 60, 60 } });
        break;
    case 34:
        AddPolygon(outlines, { { 0, 25 }, { 15, 20 }, { 20, 5 }, { 25, 20 }, { 40, 25 }, { 25, 30 }, { 20, 45 },
                               { 15, 30 } });
        break;
    case 35:
        AddPolygon(outlines, { { 0, 75 }, { 50, 65 }, { 25, 25 }, { 65, 50 }, { 75, 0 }, { 85, 50 }, { 125, 25 },
                               { 100, 65 }, { 150, 75 }, { 100, 85 }, { 125, 125 }, { 85, 100 }, { 75, 150 },
                               { 65, 100 }, { 25, 125 }, { 50, 85 } });
        break;
    case 37:
        // The tips at (35, 0), (35, 70), (0, 35) and (70, 35) alone define the 70 by 70 bounds.
        // Moving one of them rescales the disc and all the other triangles too.
        AddPolygon(outlines, { { 35, 0 }, { 40, 10 }, { 30, 10 } });
        outlines.AddEllipse(GVPRect(15, 15, 55, 55));
        AddPolygon(outlines, { { 35, 70 }, { 40, 60 }, { 30, 60 } });
        AddPolygon(outlines, { { 0, 35 }, { 10, 40 }, { 10, 30 } });
        AddPolygon(outlines, { { 70, 35 }, { 60, 40 }, { 60, 30 } });
        AddPolygon(outlines, { { 20, 15 }, { 15, 20 }, { 10, 10 } });
        AddPolygon(outlines, { { 55, 50 }, { 50, 55 }, { 60, 60 } });
        AddPolygon(outlines, { { 55, 20 }, { 50, 15 }, { 60, 10 } });
        AddPolygon(outlines, { { 20, 55 }, { 15, 50 }, { 10, 60 } });
        break;
    default:
        break;
    }
}

} // namespace

// Delegation sets up an ordinary shape first, then the preset's range decides how the outlines are
// built and who fits them. A number outside 1 to 40 leaves the outlines empty.
CGVPathShape::CGVPathShape(unsigned int const& preset, GVPRect const& rect)
    : CGVPathShape(11u)
{
    // Only presets 1 to 8 can replace this kind.
    unsigned kind = 11;
    if (preset >= 1 && preset <= 8) {
        kind = BuildFromRefs(preset, rect, m_aOutlines);
    } else if (preset >= 9 && preset <= 25) {
        // TableOutline has an entry for each preset from 9 to 25, so the result can be
        // dereferenced without a test.
        m_aOutlines.Insert(CodedOutline(*TableOutline(preset), &rect));
    } else if (preset == 26) {
        BuildPreset26(rect, m_aOutlines);
    } else if (preset >= 27 && preset <= 40) {
        if (const PresetOutline* table = TableOutline(preset))
            m_aOutlines.Insert(CodedOutline(*table, nullptr));
        else
            BuildHandMade(preset, m_aOutlines);
        // Fitting has to wait until all outlines are inserted. They share one scale and offset,
        // which keeps their positions relative to each other, such as the lines inside the frame
        // of preset 27.
        FitWholeFigure(m_aOutlines, rect);
    }
    // The kind is stored before ImpForceKind runs, so that call works with the final kind and the
    // finished outlines.
    m_nPathKind = kind;
    ImpForceKind();
}
