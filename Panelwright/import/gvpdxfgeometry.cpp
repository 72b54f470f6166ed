// Geometry entities of a drawing to path and circle shapes.
#include "gvpdxfconverter.h"

#include "Panelwright/import/gvpdxfentities.h"
#include "Panelwright/import/gvpdxfhatchentity.h"
#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvpathshape.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const double kTwoPi = 6.28318530718;

CGVPDXFPoint At(double x, double y, double z)
{
    CGVPDXFPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

// Compares exactly, with no tolerance: it serves to spot a corner that the drawing repeats, where
// both copies hold the same numbers.
bool SamePoint(const CGVPDXFPoint& a, const CGVPDXFPoint& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Brought into 0 < sweep <= 360 in one step, whatever the angles' size.
double Sweep(double start, double end)
{
    // Equal angles give a full turn, not an empty arc. From 350 to 10 the difference is -340,
    // which one added turn makes 20.
    double sweep = end - start;
    if (!std::isfinite(sweep))
        return 360.0;
    // The remainder keeps the sign of the difference and stays below one turn in size, so adding
    // 360 once is enough.
    sweep = std::fmod(sweep, 360.0);
    if (sweep <= 0.0)
        sweep += 360.0;
    return sweep;
}

// The same direction within one turn, so that steps along an arc keep
// their precision.
double Turned(double degrees)
{
    return std::isfinite(degrees) ? std::fmod(degrees, 360.0) : 0.0;
}

// Fifty points to a full turn, rounded to the nearest: 90 degrees gives 13. At least two are
// returned because the callers divide by the count less one.
int ArcPointCount(double sweep)
{
    const int n = int(50.0 * sweep / 360.0 + 0.5);
    return n < 2 ? 2 : n;
}

// The constructor takes a plain pointer to non-const points, hence the cast.
YPLXPolygon Outline(const QVector<GVPPoint>& points, bool close)
{
    return YPLXPolygon(const_cast<GVPPoint*>(points.constData()), nullptr, points.size(), close ? 1 : 0);
}

} // namespace

void CGVPDXFConverter::AddLine(const CGVPDXFBasicEntity& e, const GVPPoint& a, const GVPPoint& b)
{
    // Attributes go on after AddShape has accepted the shape; on a refusal the pointer is not
    // touched again here.
    auto* shape = new CGVPathShape(a, b);
    if (AddShape(shape))
        ApplyLineAttributes(e, shape, 0);
}

void CGVPDXFConverter::AddPath(const CGVPDXFBasicEntity& e, unsigned kind, const YPLXPolygon& outline)
{
    auto* shape = new CGVPathShape(kind, outline);
    if (AddShape(shape))
        ApplyLineAttributes(e, shape, 0);
}

// Adds the points as one path when they fit within XPOLY_MAXPOINTS, otherwise as several paths. A
// caller therefore can't count on exactly one new shape for a long outline.
void CGVPDXFConverter::AddPathPoints(const CGVPDXFBasicEntity& e, unsigned kind, const QVector<GVPPoint>& points)
{
    const int limit = XPOLY_MAXPOINTS;
    const bool closed = CGVPathShape::IsClosedKind(kind);
    // A closed kind needs room for one more point, the one that leads back to the start.
    if (points.size() + (closed ? 1 : 0) <= limit) {
        AddPath(e, kind, Outline(points, closed));
        return;
    }
    // Too long for one outline: open pieces, each starting where the one
    // before it ended.
    QVector<GVPPoint> all = points;
    // Open pieces don't close themselves, so the way back to the start has to be among the points.
    // An outline that already ends on its first point gets no second copy.
    if (closed && !(all.first() == all.last()))
        all.append(all.first());
    const unsigned open = kind == 8 ? 9u : kind;
    // Stepping by one less than the limit makes neighbours share a point. With a limit of 5 and 9
    // points the pieces are 0 to 4 and 4 to 8, and the loop ends at 8 because a single leftover
    // point draws nothing.
    for (int first = 0; first < all.size() - 1 && m_ok == 1; first += limit - 1) {
        const int count = std::min(limit, all.size() - first);
        AddPath(e, open, Outline(all.mid(first, count), false));
    }
}

void CGVPDXFConverter::AddArcPoints(const CGVPDXFBasicEntity&, const CGVPDXFPoint& centre, double radius,
                                    double start, double sweep, int count, const CGVPDXFMatrix& t,
                                    QVector<GVPPoint>& out)
{
    // Dividing by count - 1 puts the last point on the end angle itself: 13 points over 90 degrees
    // lie 7.5 degrees apart. The count must be at least 2, which ArcPointCount ensures.
    for (int i = 0; i < count; ++i) {
        const double a = (start + i * sweep / (count - 1)) * GV_DXF_DEGREE;
        out.append(Device(t, At(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), centre.z)));
    }
}

// Tries to draw the arc as one curved outline. False means nothing was added and the arc can still
// be flattened into points; true means it is dealt with, which includes an arc dropped for lying
// outside the page range.
bool CGVPDXFConverter::AddKernelArc(const CGVPDXFBasicEntity& e, const CGVPDXFPoint& centre, double radius,
                                    double start, double sweep, const CGVPDXFMatrix& t, unsigned kind,
                                    int brushType)
{
    double rx = 0.0;
    double ry = 0.0;
    // Written as a negation so that a sweep that is not a number is turned down too. Sweeps up to
    // 5 degrees, and transforms for which CircleRadii finds no radii, are left to the caller.
    if (!(sweep > 5.0) || !t.CircleRadii(radius, rx, ry))
        return false;
    const double s = start / 180.0 * GV_DXF_PI;
    const double f = (start + sweep) / 180.0 * GV_DXF_PI;
    GVPPoint first = Device(t, At(centre.x + radius * std::cos(s), centre.y + radius * std::sin(s), centre.z));
    GVPPoint second = Device(t, At(centre.x + radius * std::cos(f), centre.y + radius * std::sin(f), centre.z));
    // A mirroring transform reverses the sense in which the arc runs, so the order of the two end
    // points handed to the outline depends on it.
    if (!t.IsMirrored())
        std::swap(first, second);
    const CGVPDXFPoint c = t.TransformPoint(centre);
    // Tested before the frame is built, since converting a double too large for an int is
    // undefined. Returning true keeps the caller from flattening an arc that is off the page.
    if (!InPageRange(c.x - rx) || !InPageRange(c.x + rx) || !InPageRange(c.y - ry) || !InPageRange(c.y + ry))
        return true;
    const GVPRect frame(int(c.x - rx + 0.5), int(c.y - ry + 0.5), int(c.x + rx + 0.5), int(c.y + ry + 0.5));
    // A frame too small for the kernel's arc gives no outline: the caller
    // flattens such an arc into points instead.
    const YPLXPolygon outline(frame, first, second, 1);
    if (outline.GetPointCount() == 0)
        return false;
    auto* shape = new CGVPathShape(kind, outline);
    if (AddShape(shape)) {
        ApplyLineAttributes(e, shape, 0);
        // A negative brush type, as ConvertArc passes, leaves the shape's brush as it is.
        if (brushType >= 0)
            shape->SetBrushType(brushType);
    }
    return true;
}

void CGVPDXFConverter::ConvertLine(const CGVPDXFBasicEntity& entity, const CGVPDXFMatrix& t)
{
    // The cast is unchecked here and in the other Convert methods: the caller must have picked the
    // method by the entity's kind.
    const auto& e = static_cast<const CGVPDXFLineEntity&>(entity);
    AddLine(e, Device(t, e.m_start), Device(t, e.m_end));
}

void CGVPDXFConverter::ConvertPoint(const CGVPDXFBasicEntity& entity, const CGVPDXFMatrix& t)
{
    const auto& e = static_cast<const CGVPDXFPointEntity&>(entity);
    const GVPPoint at = Device(t, e.m_location);
    // The thickness raises the point along z, before the transform. Comparing the transformed
    // points also catches a thickness seen end on, which has no length on the page and gets the
    // same small mark, 4 units wide, as a flat point.
    const GVPPoint raised = Device(t, At(e.m_location.x, e.m_location.y, e.m_location.z + e.m_thickness));
    if (e.m_thickness == 0.0 || raised == at) {
        GVPRect frame;
        frame.CreateFromCenter(at, GVPSize(4, 4));
        auto* shape = new CGVArcCircShape(4, frame);
        if (AddShape(shape))
            ApplyLineAttributes(e, shape, 0);
        return;
    }
    AddLine(e, at, raised);
}

// Draws one circle shape where the transform yields two radii for it; otherwise the circle is
// flattened into a ring of points, with a second ring and connecting lines if its thickness shows.
void CGVPDXFConverter::ConvertCircle(const CGVPDXFBasicEntity& entity, const CGVPDXFMatrix& t)
{
    const auto& e = static_cast<const CGVPDXFCircleEntity&>(entity);
    const CGVPDXFPoint c = t.TransformPoint(e.m_center);
    double rx = 0.0;
    double ry = 0.0;
    if (t.CircleRadii(e.m_radius, rx, ry)) {
        // A circle reaching outside the page range is left out whole, and the conversions to int
        // below stay within bounds.
        if (!InPageRange(c.x - rx) || !InPageRange(c.x + rx) || !InPageRange(c.y - ry) || !InPageRange(c.y + ry))
            return;
        GVPRect frame;
        frame.CreateFromCenter(GVPPoint(int(c.x), int(c.y)), GVPSize(int(2.0 * rx), int(2.0 * ry)));
        auto* shape = new CGVArcCircShape(4, frame);
        if (AddShape(shape))
            ApplyLineAttributes(e, shape, 0);
        return;
    }
    const int n = m_curvePoints;
    // Builds the circle at a given height. The last of the n points repeats the first, so n - 1 of
    // them are distinct; m_curvePoints must be at least 2 for the division.
    auto ring = [&](double z) {
        QVector<GVPPoint> points;
        for (int i = 0; i < n; ++i) {
            const double a = i * kTwoPi / (n - 1);
            points.append(Device(t, At(e.m_center.x + e.m_radius * std::cos(a), e.m_center.y + e.m_radius * std::sin(a), z)));
        }
        // kTwoPi is rounded and so are the sines, so the last point could land one unit beside the
        // first. Copying it closes the ring exactly.
        points.last() = points.first();
        return points;
    };
    const QVector<GVPPoint> low = ring(e.m_center.z);
    AddPathPoints(e, 10, low);
    const QVector<GVPPoint> high = ring(e.m_center.z + e.m_thickness);
    // The raised copy only where the thickness shows on the page: a flat
    // drawing's circles stay single.
    if (e.m_thickness != 0.0 && high != low) {
        AddPathPoints(e, 10, high);
        // Stops before the last point, which is the first again and would draw the same line
        // twice.
        for (int i = 0; i < n - 1 && m_ok == 1; ++i)
            AddLine(e, low.at(i), high.at(i));
    }
}

void CGVPDXFConverter::ConvertArc(const CGVPDXFBasicEntity& entity, const CGVPDXFMatrix& t)
{
    const auto& e = static_cast<const CGVPDXFArcEntity&>(entity);
    // An arc whose angles are equal comes out as a full turn. The start is reduced separately, so
    // the end is formed as start plus sweep and not read from the entity again.
    const double sweep = Sweep(e.m_startAngle, e.m_endAngle);
    const double start = Turned(e.m_startAngle);
    if (AddKernelArc(e, e.m_center, e.m_radius, start, sweep, t, 10, -1))
        return;
    // Both heights use the same count, so points with equal index lie above each other and can be
    // joined below.
    const int n = ArcPointCount(sweep);
    QVector<GVPPoint> low;
    AddArcPoints(e, e.m_center, e.m_radius, start, sweep, n, t, low);
    AddPathPoints(e, 10, low);
    CGVPDXFPoint up = e.m_center;
    up.z += e.m_thickness;
    QVector<GVPPoint> high;
    AddArcPoints(e, up, e.m_radius, start, sweep, n, t, high);
    if (e.m_thickness != 0.0 && high != low) {
        AddPathPoints(e, 10, high);
        // Runs to the very end, unlike the circle's loop: for less than a full turn the last point
        // is the arc's other end and needs its own line.
        for (int i = 0; i < n && m_ok == 1; ++i)
            AddLine(e, low.at(i), high.at(i));
    }
}

void CGVPDXFConverter::ConvertTrace(const CGVPDXFBasicEntity& entity, const CGVPDXFMatrix& t)
{
    const auto& e = static_cast<const CGVPDXFTraceEntity&>(entity);
    // The corners are stored in zigzag order, the last two swapped against a walk round the edge.
    // Taken as 0, 1, 2, 3 the outline would cross itself like a bow tie.
    const QVector<GVPPoint> points = { Device(t, e.m_corners[0]), Device(t, e.m_corners[1]), Device(t, e.m_corners[3]),
                                       Device(t, e.m_corners[2]) };
    AddPathPoints(e, 8, points);
    // A trace is a filled band, as a solid is.
    if (m_ok == 1 && !m_shapes.isEmpty())
        ApplyFillAttributes(e, m_shapes.last());
}

void CGVPDXFConverter::ConvertSolid(const CGVPDXFBasicEntity& entity, const CGVPDXFMatrix& t)
{
    const auto& e = static_cast<const CGVPDXFSolidEntity&>(entity);
    QVector<GVPPoint> points = { Device(t, e.m_corners[0]), Device(t, e.m_corners[1]), Device(t, e.m_corners[3]) };
    // A triangle is stored with its third corner repeated as the fourth. The copy is left out,
    // giving corners 0, 1, 3.
    if (!SamePoint(e.m_corners[3], e.m_corners[2]))
        points.append(Device(t, e.m_corners[2]));
    AddPathPoints(e, 8, points);
    // AddPathPoints hands back no shape, so the one it just added is fetched from the end of
    // m_shapes.
    if (m_ok == 1 && !m_shapes.isEmpty())
        ApplyFillAttributes(e, m_shapes.last());
}

void CGVPDXFConverter::Convert3DFace(const CGVPDXFBasicEntity& entity, const CGVPDXFMatrix& t)
{
    const auto& e = static_cast<const CGVPDXF3DFaceEntity&>(entity);
    // These corners are stored in order round the edge, so no swap is needed as for a trace or
    // solid.
    const int corners = SamePoint(e.m_corners[3], e.m_corners[2]) ? 3 : 4;
    QVector<GVPPoint> points;
    for (int i = 0; i < corners; ++i)
        points.append(Device(t, e.m_corners[i]));
    // Bit k hides the edge from corner k to the next one. With no bit set a single closed path
    // does; otherwise the visible edges become separate lines. For four corners and the value 5,
    // the edges 1 to 2 and 3 to 0 are drawn.
    const int hidden = e.m_invisibleEdges & 0xF;
    if (!hidden) {
        AddPathPoints(e, 8, points);
        return;
    }
    for (int k = 0; k < corners && m_ok == 1; ++k) {
        if (!(hidden & (1 << k)))
            AddLine(e, points.at(k), points.at((k + 1) % corners));
    }
}

void CGVPDXFConverter::ConvertPolyline(const CGVPDXFBasicEntity& entity, const CGVPDXFMatrix& t)
{
    const auto& e = static_cast<const CGVPDXFPolyLineEntity&>(entity);
    QVector<GVPPoint> points;
    // The vertices are entities of their own, linked directly behind the polyline; the first
    // entity of another kind ends the run.
    for (const CGVPDXFBasicEntity* v = e.m_pNext; v && v->m_kind == DXF_VERTEX; v = v->m_pNext)
        points.append(Device(t, static_cast<const CGVPDXFVertexEntity*>(v)->m_location));
    if (points.size() < 2)
        return;
    // Bit 1 of the flags closes the polyline, which selects the closed kind 8 instead of the open
    // 9.
    AddPathPoints(e, (e.m_flags & 1) ? 8 : 9, points);
}

void CGVPDXFConverter::ConvertLWPolyline(const CGVPDXFBasicEntity& entity, const CGVPDXFMatrix& t)
{
    const auto& e = static_cast<const CGVPDXFLWPolyLineEntity&>(entity);
    if (e.m_vertexCount == 0 || e.m_vertices.isEmpty())
        return;
    const bool closed = e.m_flags & 1;
    const int n = e.m_vertices.size();
    QVector<GVPPoint> points;
    for (int i = 0; i < n; ++i) {
        const CGVPDXFLWVertex& a = e.m_vertices.at(i);
        points.append(Device(t, At(a.x, a.y, a.z)));
        const bool last = i == n - 1;
        // The bulge belongs to the segment that leaves this vertex. An open polyline has no
        // segment after its last vertex, so a bulge there is ignored.
        if (a.bulge == 0.0 || !std::isfinite(a.bulge) || (last && !closed))
            continue;
        // A bulged segment is an arc of included angle 4 atan |bulge|, to
        // the left of the chord for a positive bulge.
        const CGVPDXFLWVertex& b = e.m_vertices.at(last ? 0 : i + 1);
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double chord = std::sqrt(dx * dx + dy * dy);
        // Two vertices on the same spot have no chord to build an arc on.
        if (chord == 0.0)
            continue;
        const double included = 4.0 * std::atan(std::fabs(a.bulge));
        // For a chord from (0,0) to (2,0) and a bulge of 0.5, the half angle has a sine of 0.8, so
        // the radius is 1.25. The offset is 0.375, which puts the centre at (1, 0.75).
        const double radius = chord / (2.0 * std::sin(included / 2.0));
        // Signed distance of the centre from the middle of the chord, as a fraction of the chord's
        // length. It is zero for a half circle and changes sign beyond that, so arcs above and
        // below a half circle, and both signs of bulge, share one formula.
        const double offset = (1.0 - a.bulge * a.bulge) / (4.0 * a.bulge);
        const double cx = (a.x + b.x) / 2.0 - dy * offset;
        const double cy = (a.y + b.y) / 2.0 + dx * offset;
        const double startAngle = std::atan2(a.y - cy, a.x - cx);
        const double sweep = a.bulge > 0.0 ? included : -included;
        const int count = ArcPointCount(included * 180.0 / GV_DXF_PI);
        // Both ends are skipped: the vertices themselves are appended exactly, without the
        // rounding of sine and cosine. A half circle counts 25 points and so adds 23 here.
        for (int k = 1; k < count - 1; ++k) {
            const double u = startAngle + sweep * k / (count - 1);
            points.append(Device(t, At(cx + radius * std::cos(u), cy + radius * std::sin(u), a.z)));
        }
    }
    if (closed)
        points.append(points.first());
    AddPathPoints(e, closed ? 8 : 9, points);
}

void CGVPDXFConverter::ConvertSpline(const CGVPDXFBasicEntity& entity, const CGVPDXFMatrix& t)
{
    const auto& e = static_cast<const CGVPDXFSplineEntity&>(entity);
    if (e.m_controlCount == 0 || e.m_controlPoints.isEmpty())
        return;
    QVector<GVPPoint> points;
    for (const CGVPDXFPoint& p : e.m_controlPoints)
        points.append(Device(t, p));
    const bool closed = e.m_flags & 1;
    // Kind 15 needs a closed spline of degree 2 or 3; other splines are drawn as the open kind
    // 141.
    const unsigned kind = closed && (e.m_degree == 2 || e.m_degree == 3) ? 15 : 141;
    GVPPoint* curve = nullptr;
    int count = 0;
    // The helper is called for two points or more. A lone point gets an array of its own, so that
    // both branches leave something for the owner below to free.
    if (points.size() >= 2) {
        CGVDrawHelper::MakeLinkArrowPoints(points.constData(), points.size(), curve, count);
    } else {
        curve = new GVPPoint[1];
        curve[0] = points.first();
        count = 1;
    }
    std::unique_ptr<GVPPoint[]> owner(curve);
    const int limit = XPOLY_MAXPOINTS - 1;
    if (count <= limit) {
        AddPath(e, kind, YPLXPolygon::BuildLinkPath(curve, count, 1, closed ? 1 : 0));
        return;
    }
    // Pieces of whole cubic segments, each starting where the last ended.
    const int step = (limit - 1) / 3 * 3;
    // A cubic segment adds three points to the one it starts from, so the step is rounded down to
    // a multiple of 3. A limit of 11 would give steps of 9 and pieces of 10 points, three segments
    // each.
    for (int first = 0; first < count - 1 && m_ok == 1; first += step) {
        const int n = std::min(step + 1, count - first);
        AddPath(e, 141, YPLXPolygon::BuildLinkPath(curve + first, n, 1, 0));
    }
}

void CGVPDXFConverter::ConvertLeader(const CGVPDXFBasicEntity& entity, const CGVPDXFMatrix& t)
{
    const auto& e = static_cast<const CGVPDXFLeaderEntity&>(entity);
    if (e.m_vertexCount == 0 || e.m_vertices.isEmpty())
        return;
    QVector<GVPPoint> points;
    for (const CGVPDXFPoint& p : e.m_vertices)
        points.append(Device(t, p));
    // The leader record keeps no flags of its own: it is always open.
    AddPathPoints(e, 9, points);
}

// Gathers the boundary paths into one filled shape, so that the fill rule can treat inner
// boundaries as holes. Outlines too long for a polygon are cut up for filling, and their edges are
// then drawn separately.
void CGVPDXFConverter::ConvertHatch(const CGVPDXFBasicEntity& entity, const CGVPDXFMatrix& t)
{
    const auto& e = static_cast<const CGVPDXFHatchEntity&>(entity);
    if (e.m_paths.isEmpty())
        return;
    const int brush = e.m_solidFill ? 1 : 8;
    // Points of one filled outline, leaving room for its closing point.
    const int piece = XPOLY_MAXPOINTS - 1;
    YPLXPolyPolygon outlines;
    QVector<QVector<GVPPoint>> boundaries;
    bool split = false;
    for (const CGVPDXFBoundaryPath* path : e.m_paths) {
        QVector<GVPPoint> points;
        if (path->m_isPolyline || (path->m_flags & 2)) {
            for (const CGVPDXFPoint& v : path->m_vertices)
                points.append(Device(t, v));
        } else {
            for (const CGVPDXFEdgeType* edge : path->m_edges) {
                // Arc edges add shapes while the paths are still being gathered, so the conversion
                // may have to stop in the middle of a path.
                if (m_ok != 1)
                    return;
                if (edge->m_type == 1) {
                    const auto* line = static_cast<const CGVPDXFEdgeTypeLine*>(edge);
                    points.append(Device(t, line->m_start));
                    points.append(Device(t, line->m_end));
                } else if (edge->m_type == 2) {
                    const auto* arc = static_cast<const CGVPDXFEdgeTypeCircularArc*>(edge);
                    AddKernelArc(e, arc->m_center, arc->m_radius, Turned(arc->m_startAngle),
                                 Sweep(arc->m_startAngle, arc->m_endAngle), t, 9, brush);
                }
            }
        }
        // A path that gathered no points, such as one made up of arc edges alone, adds nothing to
        // the filled outlines.
        if (points.isEmpty())
            continue;
        boundaries.append(points);
        if (points.size() > piece) {
            // Longer than a polygon holds (closing point included): a fan
            // of pieces from the first point, each closed back to it. The
            // chords run once each way, so the filled area is the outline's
            // under either fill rule.
            split = true;
            // The first point plus the run from first to last makes at most piece points. With a
            // piece of 5 and 10 points the runs are 1 to 4, 4 to 7 and 7 to 9, each behind point
            // 0.
            for (int first = 1; first < points.size() - 1;) {
                const int last = std::min(first + piece - 2, int(points.size()) - 1);
                QVector<GVPPoint> fan{ points.first() };
                fan += points.mid(first, last - first + 1);
                outlines.Insert(Outline(fan, false));
                first = last;
            }
        } else {
            outlines.Insert(Outline(points, false));
        }
    }
    if (m_ok != 1 || outlines.Count() == 0)
        return;
    auto* shape = new CGVPathShape(11, outlines);
    if (!AddShape(shape))
        return;
    ApplyLineAttributes(e, shape, 0);
    ApplyFillAttributes(e, shape);
    // Set after the fill attributes, so the brush chosen above is the one that stays.
    shape->SetBrushType(brush);
    if (!split)
        return;
    // The chords of the pieces are no edges: the fill draws no line, and
    // each boundary is drawn as lines of its own.
    shape->SetNullPen(1);
    for (const QVector<GVPPoint>& points : qAsConst(boundaries)) {
        if (m_ok != 1)
            return;
        AddPathPoints(e, 8, points);
    }
}

void CGVPDXFConverter::ConvertEllipse(const CGVPDXFBasicEntity& entity, const CGVPDXFMatrix& t)
{
    const auto& e = static_cast<const CGVPDXFEllipseEntity&>(entity);
    const CGVPDXFPoint& major = e.m_majorAxis;
    // Without a major axis there is no direction to draw in, and values that are not finite would
    // spread into the points.
    if (major.Length() == 0.0 || !std::isfinite(e.m_ratio) || !std::isfinite(e.m_startParam)
        || !std::isfinite(e.m_endParam))
        return;
    // Parameters count in whole turns: taken modulo one turn (exact for
    // any size), the sweep is at most a turn and the points at most 630.
    const double turn = 2.0 * M_PI;
    const double start = std::fmod(e.m_startParam, turn);
    // The difference of two remainders can still exceed a turn, hence the outer remainder. From
    // 1.5 pi to 0.5 pi it is -pi, which becomes pi below.
    double sweep = std::fmod(std::fmod(e.m_endParam, turn) - start, turn);
    if (sweep <= 0.0)
        sweep += turn;
    // A full turn written with 2 pi rounded (6.28318530718) is a hair past
    // or short of it: the ellipse is whole, not a dot.
    const double fullTolerance = 1e-9;
    if (sweep < fullTolerance || sweep > turn - fullTolerance)
        sweep = turn;
    const double step = 0.01;
    // Rounded up so the last step may be shorter than the rest: a full turn of 6.283 gives 629
    // steps and 630 points.
    const int steps = int(std::ceil(sweep / step));
    // The minor axis turns the major a quarter to the left in the plane.
    const CGVPDXFPoint minor = At(-major.y * e.m_ratio, major.x * e.m_ratio, 0.0);
    QVector<GVPPoint> points;
    points.reserve(steps + 1);
    for (int i = 0; i <= steps && m_ok == 1; ++i) {
        // The last point is taken from the sweep itself; 629 whole steps would overshoot a full
        // turn and the ellipse would not meet its start.
        const double v = i < steps ? start + i * step : start + sweep;
        points.append(Device(t, At(e.m_center.x + major.x * std::cos(v) + minor.x * std::sin(v),
                                   e.m_center.y + major.y * std::cos(v) + minor.y * std::sin(v),
                                   e.m_center.z + major.z * std::cos(v))));
    }
    if (m_ok == 1)
        AddPathPoints(e, 10, points);
}
