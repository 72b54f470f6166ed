// The connector's painting with arrows and label, the label's place on the
// track, its rectangles, transforms, points and hit test.
#include "kernel/shapes/gvlinkshape.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/gvpolylinewalk.h"
#include "kernel/geometry/xpolyflatten.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvsetofbyte.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvpolyhit.h"
#include "kernel/shape/gvxlinegeometry.h"
#include "kernel/shapes/impgvshapepaint.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QTextOption>
#include <QtWidgets/QTextEdit>

#include <climits>
#include <cmath>
#include <memory>

namespace {

// Flattening turns curve pieces into straight ones, so the label code below can measure lengths
// along a plain polyline. An empty track gives an empty list, which GetLabel1Pt checks for.
QList<GVPPoint> FlatPoints(const YPLXPolygon& track)
{
    const YPLPolygon flat = XToSimple(track);
    QList<GVPPoint> points;
    for (quint16 i = 0; i < flat.GetSize(); ++i)
        points.append(flat.GetPoint(i));
    return points;
}

// Kind 5 in the Windows forms: a smooth curve through the track's points
// as they stand, before any shortening for arrow heads.
YPLXPolygon CurveThrough(const YPLXPolygon& track)
{
    const quint16 n = track.GetPointCount();
    QVector<GVPPoint> points(n);
    for (quint16 i = 0; i < n; ++i)
        points[i] = track[i];
    GVPPoint* smooth = nullptr;
    int count = 0;
    CGVDrawHelper::MakeLinkArrowPoints(points.constData(), n, smooth, count);
    if (!smooth)
        return track;
    // Polygon counts are 16 bits wide, so the count is capped at 0xFFF0 before the cast; an
    // uncapped 65536 would wrap to 0.
    YPLXPolygon curve(smooth, quint16(qMin(count, 0xFFF0)), 1, 0);
    delete[] smooth;
    return curve;
}

} // namespace

bool CGVLinkShape::IsCurved() const
{
    return GV_GLOBAL::IsWindowsForm() && GetLinkStyle() == 5;
}

// ---- label geometry on point lists ----

void xGVGetLabelPointNew(const QList<GVPPoint>& points, GVPPoint& a, GVPPoint& b, double& rest, double d)
{
    GVWalkPolyline(points, a, b, rest, d);
}

void xGVCountCenterNew(const QList<GVPPoint>& points, double d, GVPPoint& out)
{
    GVPPoint a, b;
    double rest = 0.0;
    xGVGetLabelPointNew(points, a, b, rest, d);
    out = GVPointAlongSegment(a, b, rest);
}

// The argument n is the index of the point where measuring stops: GetLabel1Pt passes size - 1 for
// the whole track, UpdateLabel1 the index of a segment's first point.
// CGVDrawHelper::CalcLineLength, in contrast, gets the number of points there.
double xGVXCalcLineLengthNew(const QList<GVPPoint>& points, int n)
{
    return GVPolylineLength(points, n);
}

// The label's place is stored as a fraction of the track's length, so it keeps its relative
// position when the track changes. With m_fLabelPos 0.25 and a length of 400 the point lies 100
// units from the start. The track is read as it stands, without routing.
GVPPoint CGVLinkShape::GetLabel1Pt() const
{
    const QList<GVPPoint> points = FlatPoints(*m_pEdgeTrack);
    if (points.isEmpty())
        return GVPPoint(0, 0);
    const double total = xGVXCalcLineLengthNew(points, points.size() - 1);
    const double d = double(m_fLabelPos) * total;
    if (total > d) {
        GVPPoint p;
        xGVCountCenterNew(points, d, p);
        return p;
    }
    // Reached when the fraction is 1 or more, which gives the last point, or when the track has no
    // length. A fraction of zero or less on a track with length gives total > d and takes the walk
    // above.
    return m_fLabelPos <= 0.0f ? points.first() : points.last();
}

// Inverse of GetLabel1Pt: p is projected onto the track, and the length up to that spot is divided
// by the total. With segments of 100 and 300 and the nearest spot 50 into the second, the fraction
// is (100 + 50) / 400 = 0.375.
void CGVLinkShape::UpdateLabel1(const GVPPoint& p)
{
    const QList<GVPPoint> points = FlatPoints(*m_pEdgeTrack);
    const QVector<GVPPoint> arr = points.toVector();
    const int n = arr.size();
    const GVPPoint near = CGVDrawHelper::GetNearToPolygonPoint(arr.constData(), n, 0, 0.0, &p);
    const int b = CGVDrawHelper::GetPointOnPoly2(arr.constData(), n, near, 0);
    const double total = CGVDrawHelper::CalcLineLength(arr.constData(), n);
    // Without a segment under the point or without any length, b could not index arr or the
    // division would have a zero divisor, so the label goes to the middle.
    if (b < 0 || total <= 0.0) {
        m_fLabelPos = 0.5f;
        return;
    }
    m_fLabelPos = float((xGVXCalcLineLengthNew(points, b) + CGVDrawHelper::Distance(arr[b], near)) / total);
}

// ---- painting ----

int CGVLinkShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    if ((info.nPaintMode & GVX_PAINTMODE_MASTERPAGE) && m_bPlaceholder)
        return 1;
    const_cast<CGVLinkShape*>(this)->ImpUndirtyEdgeTrack();
    const YPLXPolygon& track = *m_pEdgeTrack;
    if (!IsHideContour()) {
        std::unique_ptr<GVXLineGeometry> geometry(ImpPrepareLineGeometry(painter, 0));
        const bool visible = IsVisible() != 0;
        if (GetShadow()) {
            PrepareShadowDC(painter);
            if (visible) {
                YPLXPolygon shadow(IsCurved() ? CurveThrough(track) : track);
                shadow.Move(GetShadowOffsetX(), GetShadowOffsetY());
                painter.OnDrawXPolyLine(shadow);
            }
            if (geometry)
                ImpDrawShadowLineGeometry(painter, *geometry);
        }
        PrepareDC(painter);
        if (visible) {
            int start = 0, end = 0;
            GetPropIntValue(start, P_ID_STARTARROW);
            GetPropIntValue(end, P_ID_ENDARROW);
            if (IsCurved()) {
                // Arrow heads are placed by the track, not by the smoothed curve, and need their
                // own call here; DrawArrowedLine in the other branch draws line and heads
                // together.
                painter.OnDrawXPolyLine(CurveThrough(track));
                ImpGVShapePaint::DrawArrowHeads(*this, painter, track, start, end);
            } else {
                ImpGVShapePaint::DrawArrowedLine(*this, painter, track, start, end);
            }
        }
        if (!m_strCaption.isEmpty()) {
            QPainter* dc = painter.mpPainter ? painter.mpPainter->GetDC() : nullptr;
            if (dc && dc->isActive()) {
                QTextOption option;
                const unsigned h = GetTextHorzAlignment();
                Qt::Alignment align = h == 1 ? Qt::AlignHCenter : h == 2 ? Qt::AlignRight : Qt::AlignLeft;
                switch (GetTextVertAlignment()) {
                case 0: align |= Qt::AlignTop; break;
                case 1: align |= Qt::AlignVCenter; break;
                case 2: align |= Qt::AlignBottom; break;
                default: break;
                }
                option.setAlignment(align);
                option.setWrapMode(IsMultiLine() ? QTextOption::WordWrap : QTextOption::NoWrap);
                dc->save();
                dc->setFont(GetDrawFont());
                const QFontMetrics fm(dc->font());
                const GVPRect r = ImpLabelRect(GetLabelPoint(), fm.horizontalAdvance(m_strCaption), fm.height());
                dc->setPen(UToCr(GetFontColor()));
                PrepareDC(painter);
                int show = 1;
                GetPropBoolValue(show, P_ID_LABEL_SHOW);
                if (visible && show) {
                    const GVPSize size = const_cast<CGVLinkShape*>(this)->GetTrueTextSize(dc);
                    GVPRect back;
                    // The corners are added in 64 bits because ImpLabelRect can return values at
                    // the ends of the int range, where an int sum would overflow.
                    back.CreateFromCenter(GVPPoint(int((qint64(r.left) + r.right) / 2), int((qint64(r.top) + r.bottom) / 2)),
                                          size);
                    painter.OnDrawRect(back);
                    const GVPPoint o = painter.GetOffset();
                    dc->setPen(UToCr(GetFontColor()));
                    // The text goes straight to the QPainter, so the offset is added by hand.
                    // Rectangles include their right and bottom edges, hence the + 1: 70 to 129 is
                    // a width of 60.
                    dc->drawText(QRectF(r.left + o.x, r.top + o.y, r.right - r.left + 1, r.bottom - r.top + 1),
                                 m_strCaption, option);
                }
                dc->restore();
            }
        }
        if (geometry)
            ImpDrawColorLineGeometry(painter, *geometry);
    }
    return PaintGluePoints(painter, info);
}

// p is the middle of the top edge, not the centre. For p (100, 40), w 60 and h 14 the result is
// left 70, top 40, right 129, bottom 53.
GVPRect CGVLinkShape::ImpLabelRect(const GVPPoint& p, int w, int h)
{
    // A track point from a damaged file may stand at the end of the range.
    const auto fit = [](qint64 v) { return int(qBound<qint64>(INT_MIN, v, INT_MAX)); };
    const qint64 left = qint64(p.x) - w / 2;
    return GVPRect(fit(left), p.y, fit(left + w - 1), fit(qint64(p.y) + h - 1));
}

void CGVLinkShape::TakeXorPoly(YPLXPolyPolygon& poly, int) const
{
    const_cast<CGVLinkShape*>(this)->ImpUndirtyEdgeTrack();
    poly.Clear();
    poly.Insert(*m_pEdgeTrack);
}

CGVDrawShape* CGVLinkShape::DoConvertToPolyObj(int bezier) const
{
    YPLXPolyPolygon outline;
    outline.Insert(*m_pEdgeTrack);
    return ImpConvertAddText(ImpConvertMakeObj(outline, 0, bezier, 0), bezier);
}

void CGVLinkShape::TakeObjInfo(quint8 (&info)[3]) const
{
    CGVTextShape::TakeObjInfo(info);
    auto put = [&info](int byte, int bit, bool on) {
        info[byte] = quint8(on ? info[byte] | (1u << bit) : info[byte] & ~(1u << bit));
    };
    // No rotation, mirroring, shear, corner radius, transparency or gradient.
    put(0, 4, false);
    put(0, 5, false);
    put(0, 6, false);
    put(0, 7, false);
    put(1, 0, false);
    put(1, 1, false);
    put(1, 2, false);
    put(1, 3, false);
    put(1, 4, false);
    const bool conv = !HasEditText() || (m_pParaObj && m_pModel && !IsFontwork());
    put(1, 7, conv);
    put(2, 0, conv);
    put(2, 1, conv || LineGeometryUsageIsNecessary());
}

CGVDrawShape* CGVLinkShape::CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers) const
{
    // The layer set holds one bit per layer: layer 10 is byte 1, mask 4. A layer above 255 has no
    // bit in the set, so with a filter given it is never hit.
    if (layers && (m_nLayer > 255 || !(layers->aData[m_nLayer / 8] & (1u << (m_nLayer % 8)))))
        return nullptr;
    const_cast<CGVLinkShape*>(this)->ImpUndirtyEdgeTrack();
    const long t = qMax<long>(tolerance, ImpGetLineWdt() / 2);
    const GVPRect area(int(pt.x - t), int(pt.y - t), int(pt.x + t), int(pt.y + t));
    if (IsRectTouchesLine(XToSimple(*m_pEdgeTrack), area))
        return const_cast<CGVLinkShape*>(this);
    if (HasEditText() && CGVTextShape::CheckHit(pt, tolerance, layers))
        return const_cast<CGVLinkShape*>(this);
    return nullptr;
}

// ---- text editing ----

GVPRect CGVLinkShape::GetCurrentEditPos() const
{
    const GVPRect& s = GetSnapRect();
    GVPRect r;
    r.CreateFromCenter(GetLabelPoint(), GVPSize(s.right - s.left, s.bottom - s.top));
    return r;
}

GVPRect CGVLinkShape::GetEditTextRect()
{
    const GVPRect& s = GetSnapRect();
    const int h = qBound(30, s.bottom - s.top, 70);
    GVPRect r;
    r.CreateFromCenter(GetLabelPoint(), GVPSize(s.right - s.left, h));
    return r;
}

void CGVLinkShape::WhenEndEdit(QWidget* widget)
{
    CGVTextShape::WhenEndEdit(widget);
    // The old rectangle is taken before the track is marked dirty, because afterwards GetBoundRect
    // would route again and return the new one.
    const GVPRect old = m_pUserCall ? GetBoundRect() : GVPRect();
    if (m_bEdgeTrackDirty == 0)
        SendRepaintBroadcast();
    m_bEdgeTrackDirty = 1;
    SendRepaintBroadcast();
    SendUserCall(GVP_USERCALL_RESIZE, old);
    SetRectsDirty(0);
}

// ---- rectangles ----

const GVPRect& CGVLinkShape::GetBoundRect() const
{
    // Rectangles are read through this lazy routing. During a routing run the guard in
    // ImpRecalcEdgeTrack returns at once, so a nested call gets the present rectangle instead of
    // recursing.
    if (m_bEdgeTrackDirty)
        const_cast<CGVLinkShape*>(this)->ImpRecalcEdgeTrack();
    return CGVTextShape::GetBoundRect();
}

const GVPRect& CGVLinkShape::GetSnapRect() const
{
    if (m_bEdgeTrackDirty)
        const_cast<CGVLinkShape*>(this)->ImpRecalcEdgeTrack();
    return CGVTextShape::GetSnapRect();
}

void CGVLinkShape::RecalcSnapRect()
{
    m_rcSnap = m_pEdgeTrack->GetBoundRect();
}

void CGVLinkShape::RecalcBoundRect()
{
    m_rcBound = GetSnapRect();
    const long w = qMax(ImpGetLineWdt(), ImpGetLineEndAdd());
    // An empty rectangle is marked by GVP_RECT_EMPTY in right or bottom; adding w would destroy
    // the mark.
    if (m_rcBound.right != GVP_RECT_EMPTY && m_rcBound.bottom != GVP_RECT_EMPTY)
        m_rcBound = GVPRect(int(m_rcBound.left - w), int(m_rcBound.top - w), int(m_rcBound.right + w),
                            int(m_rcBound.bottom + w));
    ImpAddShadowToBoundRect();
}

void CGVLinkShape::NbcSetSnapRect(const GVPRect& rect)
{
    const GVPRect old = GetSnapRect();
    if (rect == old)
        return;
    if ((m_rcText.right == GVP_RECT_EMPTY || m_rcText.bottom == GVP_RECT_EMPTY) && m_pEdgeTrack->GetPointCount() == 0) {
        m_rcText = rect;
        m_rcSnap = rect;
        return;
    }
    // A track with no width or height cannot be scaled in that direction, and factor 1 avoids a
    // zero divisor. From 100..300 to 50..450 the factor is 400/200.
    const YPLFraction xf = old.right == old.left ? YPLFraction(1, 1)
                                                 : YPLFraction(rect.right - rect.left, old.right - old.left);
    const YPLFraction yf = old.bottom == old.top ? YPLFraction(1, 1)
                                                 : YPLFraction(rect.bottom - rect.top, old.bottom - old.top);
    // Scaling about the old top-left corner leaves that corner in place, so the move afterwards is
    // just the difference of the corners. old has to be a copy because the resize changes the
    // rectangle.
    NbcResize(GVPPoint(old.left, old.top), xf, yf);
    NbcMove(GVPSize(rect.left - old.left, rect.top - old.top));
}

// ---- transforms ----

void CGVLinkShape::NbcMove(const GVPSize& size)
{
    CGVTextShape::NbcMove(size);
    MoveXPoly(*m_pEdgeTrack, size);
    SetRectsDirty(0);
}

void CGVLinkShape::NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact)
{
    CGVTextShape::NbcResize(ref, xFact, yFact);
    ResizeXPoly(*m_pEdgeTrack, ref, xFact, yFact);
    // Segment offsets are plain distances and are not scaled here, so a resize drops them unless
    // the model's m_bPasteResize is set.
    if (!m_pModel || !m_pModel->m_bPasteResize)
        m_aEdgeInfo.ClearOffsets();
    SetRectsDirty(0);
}

// A user-defined track is never re-routed, so it has to be transformed whole. Otherwise only ends
// that are not glued to a shape on this page are moved; the points between them come from the next
// routing.
template <typename PointFn, typename WholeFn>
void CGVLinkShape::ImpTransformFreeEnds(PointFn move, WholeFn whole)
{
    if (m_bEdgeTrackUserDefined) {
        whole();
        SetRectsDirty(0);
        return;
    }
    const int n = m_pEdgeTrack->GetPointCount();
    auto joined = [this](const GVPObjConnection& con) { return con.pObj && con.pObj->GetPage() == GetPage(); };
    if (n > 0 && !joined(m_aCon1)) {
        move((*m_pEdgeTrack)[0]);
        ImpDirtyEdgeTrack();
    }
    if (n > 0 && !joined(m_aCon2)) {
        move((*m_pEdgeTrack)[quint16(n - 1)]);
        ImpDirtyEdgeTrack();
    }
    SetRectsDirty(0);
}

void CGVLinkShape::NbcRotate(const GVPPoint& ref, long angle, double sn, double cs)
{
    ImpTransformFreeEnds(
        [&](GVPPoint& p) {
            // Both differences are taken before p is overwritten, as each new coordinate needs
            // both old ones. With y growing downwards, ref (100, 100), p (110, 100) and 90 degrees
            // (sn 1, cs 0) give (100, 90).
            const double dx = double(p.x) - ref.x;
            const double dy = double(p.y) - ref.y;
            p = GVPPoint(ref.x + int(GVRound(cs * dx + sn * dy)), ref.y + int(GVRound(cs * dy - sn * dx)));
        },
        [&]() {
            CGVTextShape::NbcRotate(ref, angle, sn, cs);
            RotateXPoly(*m_pEdgeTrack, ref, sn, cs);
        });
}

void CGVLinkShape::NbcMirror(const GVPPoint& p1, const GVPPoint& p2)
{
    ImpTransformFreeEnds([&](GVPPoint& p) { MirrorPoint(p, p1, p2); },
                         [&]() {
                             CGVTextShape::NbcMirror(p1, p2);
                             MirrorXPoly(*m_pEdgeTrack, p1, p2);
                         });
}

void CGVLinkShape::NbcShear(const GVPPoint& ref, long angle, double tn, int vertical)
{
    ImpTransformFreeEnds(
        [&](GVPPoint& p) {
            if (vertical)
                p.y = int(p.y - GVRound((double(p.x) - ref.x) * tn));
            else
                p.x = int(p.x - GVRound((double(p.y) - ref.y) * tn));
        },
        [&]() {
            CGVTextShape::NbcShear(ref, angle, tn, vertical);
            ShearXPoly(*m_pEdgeTrack, ref, tn, vertical);
        });
}

void CGVLinkShape::NbcSetAnchorPos(const GVPPoint& p)
{
    CGVTextShape::NbcSetAnchorPos(p);
    m_bEdgeTrackDirty = 1;
}

// ---- points ----

GVPPoint CGVLinkShape::GetSnapPoint(quint16 index) const
{
    return GetPoint(index);
}

GVPPoint CGVLinkShape::GetPoint(quint16 index) const
{
    const_cast<CGVLinkShape*>(this)->ImpUndirtyEdgeTrack();
    const int n = m_pEdgeTrack->GetPointCount();
    if (n == 0)
        return GVPPoint(0, 0);
    return (*m_pEdgeTrack)[quint16(index == 0 ? 0 : n - 1)];
}

void CGVLinkShape::NbcSetPoint(const GVPPoint& p, quint16 index)
{
    // Routing comes first so that the new end goes into a current track. Marking it dirty
    // afterwards makes the next read route from the moved end; an index above 1 moves nothing but
    // still marks the track.
    ImpUndirtyEdgeTrack();
    const int n = m_pEdgeTrack->GetPointCount();
    if (n > 0 && index == 0)
        (*m_pEdgeTrack)[0] = p;
    else if (n > 0 && index == 1)
        (*m_pEdgeTrack)[quint16(n - 1)] = p;
    m_bEdgeTrackDirty = 1;
    SetRectsDirty(0);
}

void CGVLinkShape::GetPoints(QList<GVPPoint>& points) const
{
    points.clear();
    for (quint16 i = 0; i < m_pEdgeTrack->GetPointCount(); ++i)
        points.append((*m_pEdgeTrack)[i]);
}

GVPPoint CGVLinkShape::GetPointAt(int index) const
{
    if (index < 0 || index >= m_pEdgeTrack->GetPointCount())
        return GVPPoint(0, 0);
    return (*m_pEdgeTrack)[quint16(index)];
}

void CGVLinkShape::SetPoints(const QList<GVPPoint>& points)
{
    YPLXPolygon t(quint16(qMin(points.size(), 0xFFF0)), 16);
    for (int i = 0; i < points.size() && i < 0xFFF0; ++i)
        t.Insert(quint16(i), points[i], XPOLY_NORMAL);
    *m_pEdgeTrack = t;
    SetChanged();
    SetRectsDirty(0);
    SendRepaintBroadcast();
}

GVPPoint CGVLinkShape::GetTailPoint(int tail) const
{
    const int n = m_pEdgeTrack->GetPointCount();
    // A nonzero tail means the start of the track. Without points the corners of the bounding
    // rectangle stand in, and an empty side uses left or top instead of the marker.
    if (n > 0)
        return (*m_pEdgeTrack)[quint16(tail ? 0 : n - 1)];
    if (tail)
        return GVPPoint(m_rcBound.left, m_rcBound.top);
    return GVPPoint(m_rcBound.right == GVP_RECT_EMPTY ? m_rcBound.left : m_rcBound.right,
                    m_rcBound.bottom == GVP_RECT_EMPTY ? m_rcBound.top : m_rcBound.bottom);
}

void CGVLinkShape::SetTailPoint(int tail, const GVPPoint& p)
{
    ImpSetTailPoint(tail, p);
    SetChanged();
}

void CGVLinkShape::ImpSetTailPoint(int tail, const GVPPoint& p)
{
    YPLXPolygon& t = *m_pEdgeTrack;
    const int n = t.GetPointCount();
    // Routing takes its ends from the first and last point, so both must exist before
    // ImpRecalcEdgeTrack runs: an empty track gets p twice, and a single point gets p before it
    // for the start or after it for the end.
    if (n == 0) {
        t.Insert(0, p, XPOLY_NORMAL);
        t.Insert(1, p, XPOLY_NORMAL);
    } else if (n == 1) {
        t.Insert(quint16(tail ? 0 : 1), p, XPOLY_NORMAL);
    } else {
        t[quint16(tail ? 0 : n - 1)] = p;
    }
    ImpRecalcEdgeTrack();
    SetRectsDirty(0);
}

int CGVLinkShape::GetDistance(const GVPPoint& p, const GVPPoint& q) const
{
    const float dx = float(q.x) - float(p.x);
    const float dy = float(q.y) - float(p.y);
    return int(GVRound(double(std::sqrt(dx * dx + dy * dy))));
}

int CGVLinkShape::GetTotalDistance() const
{
    const YPLPolygon flat = XToSimple(*m_pEdgeTrack);
    if (flat.GetSize() < 2)
        return 0;
    int sum = 0;
    // Each segment is rounded before adding: three segments of (1, 1) count 1 each and give 3,
    // although their exact sum of 4.24 would round to 4.
    for (quint16 i = 1; i < flat.GetSize(); ++i)
        sum += GetDistance(flat.GetPoint(quint16(i - 1)), flat.GetPoint(i));
    return sum;
}
