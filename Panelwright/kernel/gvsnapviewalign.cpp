// Designer members of the snap view: its start values and the alignment
// snapping of moved shapes with the guide state the drag feedback draws.
#include "kernel/view/gvsnapview.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvdrawshapeset.h"
#include "kernel/shape/gvphithelper.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/view/gvdesignerhost.h"
#include "kernel/view/gvpageview.h"

#include <QtCore/QVector>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Half the width of the bands in which alignment partners are looked for.
constexpr int kBandHalf = 10;
// More candidates than this give no alignment at all.
constexpr long kMaxCandidates = 200;

} // namespace

// Gives a missing side the value of its opposite, so a rectangle with left 40 and no right becomes
// one of zero width at 40. If both sides of an axis are missing, both stay GVP_RECT_EMPTY.
GVPRect CGVSnapView::ImpFilledRect(const GVPRect& r)
{
    GVPRect f = r;
    if (f.right == GVP_RECT_EMPTY)
        f.right = f.left;
    if (f.left == GVP_RECT_EMPTY)
        f.left = f.right;
    if (f.bottom == GVP_RECT_EMPTY)
        f.bottom = f.top;
    if (f.top == GVP_RECT_EMPTY)
        f.top = f.bottom;
    return f;
}

void CGVSnapView::ImpDesignerClearVars()
{
    // Grid snap off and shape snap points on; the rest as the kernel starts.
    SetGridSnap(0);
    SetOPntSnap(1);
    SetSnapEnabled(1);
    SetBordSnap(1);
    SetHlplSnap(1);
    SetOFrmSnap(1);
    SetSnapCentreLines(1);
    SetAngleSnapEnabled(0);
    SetOrtho(0);
    SetBigOrtho(1);
    m_aMagnSiz = GVPSize(10, 10);
    m_aSnapSiz = GVPSize(10, 10);
    // The guide starts inactive with its points reset, so nothing from an earlier drag is taken
    // for a current guide.
    m_bGuideActive = 0;
    m_aGuidePoint = GVPPoint();
    m_aGuideVertical = GVPPoint();
    m_aGuideHorizontal = GVPPoint();
    m_nGuideKind = 0;
    ClearSnapMarker();
}

// Can be const because the two flags are mutable drawing state, not part of the snap settings.
void CGVSnapView::ClearSnapMarker() const
{
    m_bSnapMarker = 0;
    m_bSnapTarget2 = 0;
}

int CGVSnapView::GetDesignerSnapDistance() const
{
    return gvSnapDistance(GetWnd());
}

// Looks for the nearest partner on each axis separately and returns 1 only if the moved rectangle
// has to shift. Only then are offset and aligned written; the found flags and the two partner
// points may already be set when it returns 0, so a caller must test the result first.
int CGVSnapView::ImpPickNearestForMove(ImpAlignRef kind, const QList<CGVDrawShape*>& moving, const GVPRect& rect,
                                       GVPPoint& offset, GVPPoint& aligned, GVPPoint& vertical,
                                       GVPPoint& horizontal, int& xFound, int& yFound, int includeMarked) const
{
    xFound = 0;
    yFound = 0;
    const CGVPageView* pageView = GetPageViewPvNum(0);
    CGVPage* page = pageView ? pageView->GetPage() : nullptr;
    if (!page || page->count() == 0)
        return 0;

    // The same function yields the point of the moved rectangle and of every partner, so like is
    // compared with like, such as top left with top left.
    auto refOf = [kind](const GVPRect& r) {
        const GVPRect f = ImpFilledRect(r);
        switch (kind) {
        case ALIGN_TOPLEFT:
            return GVPPoint(f.left, f.top);
        case ALIGN_BOTTOMRIGHT:
            return GVPPoint(f.right, f.bottom);
        default:
            return f.CenterPoint();
        }
    };
    const GVPPoint ref = refOf(rect);

    // Stays empty when marked shapes are to be included; the limit is then exactly 200 and nothing
    // is removed later.
    QList<CGVDrawShape*> marked;
    if (!includeMarked)
        GetAllSelectShapes(marked);
    CGVPHitHelper* index = page->GetHitHelper();
    if (!index)
        return 0;
    // More candidates than the limit even without the marked ones: no need
    // to look further, in this band or the other.
    const int limit = int(kMaxCandidates) + marked.size();
    // One strip spans the page's width around ref.y, the other its height around ref.x, each 20
    // thick. They only gather candidates: the loop below tests both axes of every shape, whichever
    // strip found it.
    GVPRect across(0, ref.y - kBandHalf, page->GetWdt(), ref.y + kBandHalf);
    GVPRect along(ref.x - kBandHalf, 0, ref.x + kBandHalf, page->GetHgt());
    across.NormalizeRect();
    along.NormalizeRect();
    // On a crowded page the bands' sides alone tell most often.
    if (index->SurelyMoreThan(across, limit) || index->SurelyMoreThan(along, limit))
        return 0;
    // The buffers outlive the call so their memory is reused. Nothing called while they are in use
    // may enter this method again on the same thread, or it would change the lists being walked.
    static thread_local QVector<CGVDrawShape*> candidates;
    static thread_local QVector<CGVDrawShape*> band;
    if (!index->OutRectItemsUpTo(&candidates, across, limit) || !index->OutRectItemsUpTo(&band, along, limit))
        return 0;
    if (!band.isEmpty()) {
        // The second band adds the shapes the first did not find; each band
        // finds a shape once.
        static thread_local std::vector<CGVDrawShape*> first;
        // The lookup needs sorted pointers, but candidates must keep the order found, since the
        // last of equal partners wins. Hence the sorting is done on a copy.
        first.assign(candidates.cbegin(), candidates.cend());
        std::sort(first.begin(), first.end());
        for (CGVDrawShape* shape : qAsConst(band))
            if (!std::binary_search(first.begin(), first.end(), shape))
                candidates.append(shape);
    }
    // Removing this way keeps the order of the remaining shapes, which the tie rule depends on.
    if (!marked.isEmpty())
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                        [&marked](CGVDrawShape* s) { return marked.contains(s); }),
                         candidates.end());
    // Here the limit holds for the real candidates: 203 found with 3 marked among them leaves 200,
    // which still passes.
    if (candidates.size() > kMaxCandidates || candidates.isEmpty())
        return 0;

    // Partners are taken far to near, a strictly nearer one on an axis
    // replacing the one taken: of equally near ones on an axis the farthest
    // from the centre wins, and of those equally far the last found.
    const GVPPoint centre = ImpFilledRect(rect).CenterPoint();
    // The distances are kept in 64 bits so that the difference of two far apart coordinates cannot
    // overflow.
    const qint64 d = GetDesignerSnapDistance();
    qint64 bestDx = 0;
    qint64 bestDy = 0;
    double xFar = 0;
    double yFar = 0;
    for (CGVDrawShape* shape : qAsConst(candidates)) {
        // Connectors are no alignment partners.
        if (!shape || shape->IsA(&CGVLinkShape::CreateType))
            continue;
        // Whether it would be taken before whether it may be: most
        // candidates are too far on both axes or beaten already.
        const GVPRect& snap = shape->GetSnapRect();
        const GVPPoint partner = refOf(snap);
        const qint64 dx = qint64(partner.x) - ref.x;
        const qint64 dy = qint64(partner.y) - ref.y;
        const bool xNear = qAbs(dx) <= d;
        const bool yNear = qAbs(dy) <= d;
        if (!xNear && !yNear)
            continue;
        const double far = CGVDrawHelper::Distance(centre, snap.CenterPoint());
        // With d = 8, a partner at dx 5 and distance 100 gives way to one at dx -5 and distance
        // 300, and that one to a partner at dx 3, however close it lies. The y axis is judged on
        // its own, so the two guides may belong to different shapes.
        const bool takeX = xNear && (!xFound || qAbs(dx) < qAbs(bestDx) || (qAbs(dx) == qAbs(bestDx) && far >= xFar));
        const bool takeY = yNear && (!yFound || qAbs(dy) < qAbs(bestDy) || (qAbs(dy) == qAbs(bestDy) && far >= yFar));
        // A moving shape must not serve as its own partner, even when marked shapes are included.
        if ((!takeX && !takeY) || !shape->IsVisible() || moving.contains(shape))
            continue;
        if (takeX) {
            bestDx = dx;
            xFound = 1;
            xFar = far;
            vertical = partner;
        }
        if (takeY) {
            bestDy = dy;
            yFound = 1;
            yFar = far;
            horizontal = partner;
        }
    }
    if (!xFound)
        bestDx = 0;
    if (!yFound)
        bestDy = 0;
    // A rectangle already in line counts as no result, which lets the caller try the next
    // reference point. A dx of 0 together with a dy of 4 does count, and then both axes remain
    // found.
    if ((!xFound && !yFound) || (bestDx == 0 && bestDy == 0))
        return 0;
    // With ref (100, 50), a best dx of -3 and no partner on y, aligned is (97, 50) and offset (-3,
    // 0).
    aligned = GVPPoint(int(ref.x + bestDx), int(ref.y + bestDy));
    offset = GVPPoint(int(bestDx), int(bestDy));
    return 1;
}

int CGVSnapView::PickNearestCenterForMove(const QList<CGVDrawShape*>& moving, const GVPRect& rect, GVPPoint& offset,
                                          GVPPoint& aligned, GVPPoint& vertical, GVPPoint& horizontal, int& xFound,
                                          int& yFound, int includeMarked) const
{
    return ImpPickNearestForMove(ALIGN_CENTER, moving, rect, offset, aligned, vertical, horizontal, xFound, yFound,
                                 includeMarked);
}

// Compares left edges with left edges and top edges with top edges; a left edge is never matched
// to another shape's right edge.
int CGVSnapView::PickNearestTopLeftForMove(const QList<CGVDrawShape*>& moving, const GVPRect& rect,
                                           GVPPoint& offset, GVPPoint& aligned, GVPPoint& vertical,
                                           GVPPoint& horizontal, int& xFound, int& yFound, int includeMarked) const
{
    return ImpPickNearestForMove(ALIGN_TOPLEFT, moving, rect, offset, aligned, vertical, horizontal, xFound, yFound,
                                 includeMarked);
}

// The counterpart for right and bottom edges, again only with the same edges of the partner.
int CGVSnapView::PickNearestBottomRightForMove(const QList<CGVDrawShape*>& moving, const GVPRect& rect,
                                               GVPPoint& offset, GVPPoint& aligned, GVPPoint& vertical,
                                               GVPPoint& horizontal, int& xFound, int& yFound,
                                               int includeMarked) const
{
    return ImpPickNearestForMove(ALIGN_BOTTOMRIGHT, moving, rect, offset, aligned, vertical, horizontal, xFound,
                                 yFound, includeMarked);
}

// Returns the shift that brings rect into line and records the guide belonging to it; (0, 0) means
// there is nothing to correct.
GVPPoint CGVSnapView::GetAlignSnapOffset(const GVPRect& rect)
{
    if (!IsSnapEnabled())
        return GVPPoint(0, 0);
    if (!IsSnapCentreLines()) {
        m_bGuideActive = 0;
        return GVPPoint(0, 0);
    }
    QList<CGVDrawShape*> moving;
    GetAllSelectShapes(moving);
    GVPPoint offset, aligned, vertical, horizontal;
    int xFound = 0, yFound = 0;
    // The first success ends the search, so a centre match with a shift of 6 wins over a top left
    // match with a shift of 1. Stopping there also matters for the outputs: each attempt resets
    // the found flags, and a later one would overwrite those of the match.
    const bool found
        = PickNearestCenterForMove(moving, rect, offset, aligned, vertical, horizontal, xFound, yFound, 0) == 1
          || PickNearestTopLeftForMove(moving, rect, offset, aligned, vertical, horizontal, xFound, yFound, 0) == 1
          || PickNearestBottomRightForMove(moving, rect, offset, aligned, vertical, horizontal, xFound, yFound, 0)
                 == 1;
    if (!found) {
        m_bGuideActive = 0;
        return GVPPoint(0, 0);
    }
    m_bGuideActive = 1;
    m_aGuidePoint = aligned;
    // Kind 0 has both guides, 1 only the vertical and 2 only the horizontal one. The point of the
    // other guide keeps its older value, so whoever draws must look at the kind first.
    if (xFound && yFound) {
        m_nGuideKind = 0;
        m_aGuideVertical = vertical;
        m_aGuideHorizontal = horizontal;
    } else if (xFound) {
        m_nGuideKind = 1;
        m_aGuideVertical = vertical;
    } else {
        m_nGuideKind = 2;
        m_aGuideHorizontal = horizontal;
    }
    return offset;
}

void CGVSnapView::DrawSnapMarker(GVBasePainter& painter, const GVPPoint& point) const
{
    if (!IsSnapEnabled())
        return;
    QPainter* qp = painter.GetDC();
    if (qp)
        qp->save();
    // The raster operation is fetched and put back through the painter wrapper, in addition to the
    // state saved on the QPainter.
    const RasterOp previous = painter.GetRasterOp();
    painter.SetRasterOp(ROP_INVERT);
    GVPPoint p = point;
    // The point is converted in place; without a host it is used as given.
    if (GVDesignerHost* host = GVDesignerHost::Get())
        host->MapFromScene(GetWnd(), &p, 1);
    const int d = GetDesignerSnapDistance();
    if (qp) {
        qp->setBrush(Qt::NoBrush);
        // The square reaches twice the snap distance to each side, so a distance of 5 gives an
        // edge of 20.
        const int l = p.x - 2 * d, t = p.y - 2 * d, r = p.x + 2 * d, b = p.y + 2 * d;
        qp->drawPolygon(QPolygon({ QPoint(l, t), QPoint(r, t), QPoint(r, b), QPoint(l, b) }));
    }
    painter.SetRasterOp(previous);
    if (qp)
        qp->restore();
}

// Removes the nearest shape from the set and returns it, or null for an empty set. Distance is
// measured to the centre of the snap rectangle.
CGVDrawShape* TakeNearestShape(const GVPPoint& point, CGVDrawShapeSet& set)
{
    const long n = set.GetCount();
    if (n == 0)
        return nullptr;
    long best = 0;
    double bestDistance = 0;
    for (long i = 0; i < n; ++i) {
        CGVDrawShape* shape = set.GetAt(i);
        const double d = CGVDrawHelper::Distance(point, shape->GetSnapRect().CenterPoint());
        // The first shape sets the mark to beat. The strict comparison keeps the earlier of two
        // equally near shapes, the order SortShapesByDistance also gives.
        if (i == 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return set.RemoveAt(best);
}

void SortShapesByDistance(const GVPPoint& point, CGVDrawShapeSet& set)
{
    const long n = set.GetCount();
    if (n < 2)
        return;
    // Taking the nearest again and again, the earlier of two equally near
    // first, is a stable sort by distance.
    std::vector<std::pair<double, CGVDrawShape*>> order;
    order.reserve(size_t(n));
    for (long i = 0; i < n; ++i) {
        CGVDrawShape* shape = set.GetAt(i);
        order.emplace_back(CGVDrawHelper::Distance(point, shape->GetSnapRect().CenterPoint()), shape);
    }
    // Only the distance is compared, never the pointer: distances 5, 2, 5 become 2, 5, 5 with the
    // two fives in their former order.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The pairs hold every shape by now, so the set can be emptied and filled again in the new
    // order.
    set.RemoveAll();
    for (const auto& entry : order)
        set.AddTail(entry.second);
}

GVPPoint SnapPointToGrid(double stepX, double stepY, const GVPPoint& point)
{
    return GVPPoint(CGVDrawHelper::RoundValue(CGVDrawHelper::RoundValue(point.x / stepX) * stepX),
                    CGVDrawHelper::RoundValue(CGVDrawHelper::RoundValue(point.y / stepY) * stepY));
}
