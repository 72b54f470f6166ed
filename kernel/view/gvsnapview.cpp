/*
 * Corrects points and rectangles to nearby help lines, page borders, shapes and the grid, and runs
 * two interactive gestures: placing the page origin and dragging a help line. SnapPos does the
 * snapping; GetSnapPos and SnapRect build on it, and both gestures pass their points through
 * GetSnapPos. A gesture goes through Beg, Mov and then End or Brk, sharing m_aDragStat and
 * m_pActionPainter, so starting one first breaks whatever is running. Feedback is inverted on
 * screen: Show and Hide must alternate, and Hide must run before the point, the line or the
 * gesture flag changes.
 */
#include "kernel/view/gvsnapview.h"

#include "kernel/items/gvglobal.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlistiter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvrollrect.h"

#include <QtCore/QDataStream>

#include <cmath>
#include <utility>

namespace {

// No correction found yet.
constexpr qint64 NONE = 0x7FFFFFFF;

// Flags are stored as 32-bit -1 or 0; ReadFlag looks at the lowest bit only, which is set in -1,
// so a stored 1 reads back as on too.
void WriteFlag(QDataStream& s, int on)
{
    s << qint32(on ? -1 : 0);
}

int ReadFlag(QDataStream& s)
{
    qint32 n = 0;
    s >> n;
    return n & 1;
}

using EdgePair = std::pair<qint64, qint64>;

// One axis of two rectangles: of first's (lo, middle, hi) and second's
// (hi, middle, lo), the closest pair; the first of equally close pairs wins.
EdgePair ClosestEdgePair(qint64 lo1, qint64 hi1, qint64 lo2, qint64 hi2)
{
    // For 0..10 and 12..20 the candidates are 0, 5, 10 against 20, 16, 12, and the pair (10, 12)
    // wins with distance 2. The 64-bit sums keep the middle of 32-bit coordinates from
    // overflowing.
    const qint64 a[3] = { lo1, (lo1 + hi1) / 2, hi1 };
    const qint64 b[3] = { hi2, (lo2 + hi2) / 2, lo2 };
    qint64 best = -1;
    EdgePair pair(0, 0);
    for (qint64 u : a)
        for (qint64 v : b)
            if (best < 0 || qAbs(u - v) < best) {
                best = qAbs(u - v);
                pair = EdgePair(u, v);
            }
    return pair;
}

// A candidate replaces the running best only when strictly closer, so the
// first of equally close candidates wins.
void TryAxis(qint64 a, qint64 limit, qint64& best)
{
    // Here a is position minus target, so the correction to add is -a: at 103 with a target at
    // 100, a is 3 and best becomes -3. The limit is inclusive.
    if (qAbs(a) <= limit && qAbs(a) < qAbs(best))
        best = -a;
}

// Rounds to the nearest grid line by pushing v half a step away from the origin and then
// truncating towards zero. With step 40 and origin 0, 47 becomes 67 / 40 = 1.675, so 40; -30
// becomes -50 / 40 = -1.25, so -40. The step must not be zero; SnapPos checks that before calling.
qint64 SnapToGrid(qint64 v, double step, qint64 origin)
{
    const double t = v - origin >= 0 ? v + step / 2 : v - step / 2;
    return qint64(std::trunc(std::trunc((t - origin) / step) * step + origin));
}

GVPPoint RectCentre(const GVPRect& r)
{
    return GVPPoint(int((qint64(r.left) + r.right) / 2), int((qint64(r.top) + r.bottom) / 2));
}

} // namespace

CGVSnapView::CGVSnapView(CGVDataModel* model, QWidget* widget)
    : CGVBaseView(model, widget)
{
    ClearVars();
}

CGVSnapView::~CGVSnapView()
{
    BrkSetPageOrg();
    BrkDragHelpLine();
}

void* CGVSnapView::CreateType()
{
    return nullptr;
}

bool CGVSnapView::IsOf(GVPHintType type)
{
    return type == &CGVSnapView::CreateType;
}

GVPHintType CGVSnapView::Type() const
{
    return &CGVSnapView::CreateType;
}

bool CGVSnapView::IsA(GVPHintType type) const
{
    return IsOf(type) || CGVBaseView::IsA(type);
}

void CGVSnapView::ClearVars()
{
    m_nFlagsA = 0xBF;
    m_nFlagsB = 0x4F;
    m_nFlagsC = 0x80;
    m_aMagnSiz = GVPSize(40, 40);
    m_aSnapSiz = GVPSize(40, 40);
    // A zero step switches the grid off for that axis in SnapPos, even while IsGridSnap is on.
    m_aSnapWdtX = YPLFraction(0, 1);
    m_aSnapWdtY = YPLFraction(0, 1);
    m_nMagnSizPix = 4;
    m_nSnapAngle = 1500;
    m_nEliminatePolyPointLimitAngle = 0;
    m_nBendMode = 0;
    m_pDragHelpLinePV = nullptr;
    m_nDragHelpLineNum = 0xFFFF;
    m_aDragHelpLine = GVPHelpLine();
    if (GV_GLOBAL::IsDesignerForm())
        ImpDesignerClearVars();
}

// ---- snapping ----

quint16 CGVSnapView::SnapPos(GVPPoint& point, const CGVPageView* pageView, int moving) const
{
    // Sources are tried in a fixed order: centre lines, help lines, page borders, shapes, grid.
    // The result holds 1 for a hit on x and 2 for one on y, combined when both hit; a hit that
    // needs no movement counts too. Without snapping or a page view the point stays as it is and 0
    // is returned.
    if (!IsSnapEnabled())
        return 0;
    const CGVPageView* pv = pageView ? pageView : GetPageView(point);
    if (!pv)
        return 0;
    const GVPPoint off = pv->GetOffset();
    // x and y are relative to the page from here on; the offset is added back at the end. 64 bits
    // keep the differences from overflowing.
    qint64 x = qint64(point.x) - off.x;
    qint64 y = qint64(point.y) - off.y;
    const qint64 mx = m_aMagnSiz.cx;
    const qint64 my = m_aMagnSiz.cy;
    qint64 dx = NONE;
    qint64 dy = NONE;

    if (moving && IsSnapCentreLines()) {
        QList<CGVDrawShape*> marked;
        GetAllSelectShapes(marked);
        GVPPoint offset, snapped, xc, yc;
        int xFound = 0, yFound = 0;
        // A centre line match ends the search and moves one axis only, y before x, so help lines,
        // borders and grid are not consulted.
        if (PickNearestPointOnlyForMove(marked, point, point, GVPRect(), offset, snapped, xc, yc, xFound, yFound, 0)
            == 1) {
            if (yFound) {
                point.y += offset.y;
                return 2;
            }
            point.x += offset.x;
            return 1;
        }
    }

    // The stored line stays in the list until the drag ends, so without the last test a dragged
    // line would be pulled back to its old place.
    if (IsHlplVisible() && IsHlplSnap() && !IsDragHelpLine()) {
        const GVPHelpLineList& lines = pv->GetHelpLines();
        for (int i = lines.GetCount() - 1; i >= 0; --i) {
            const GVPHelpLine& line = lines[quint16(i)];
            const GVPPoint& p = line.GetPos();
            switch (line.GetKind()) {
            case GVPHELPLINE_VERTICAL:
                TryAxis(x - p.x, mx, dx);
                break;
            case GVPHELPLINE_HORIZONTAL:
                TryAxis(y - p.y, my, dy);
                break;
            default: {
                const qint64 a = x - p.x;
                const qint64 b = y - p.y;
                // Other kinds attract as a point: they correct both axes or neither, and must beat
                // the best of both, otherwise x and y could come from different targets.
                if (qAbs(a) <= mx && qAbs(b) <= my && qAbs(a) < qAbs(dx) && qAbs(b) < qAbs(dy)) {
                    dx = -a;
                    dy = -b;
                }
            }
            }
        }
    }

    const CGVPage* page = pv->GetPage();
    if (page && IsBordVisible() && IsBordSnap()) {
        const qint64 w = page->GetWdt(), h = page->GetHgt();
        // Margins come before the page edges and so win ties. With width 1000 and a right border
        // of 100 the target is 900, and x = 905 gives dx = -5.
        for (qint64 c : { qint64(page->GetLftBorder()), w - page->GetRgtBorder(), qint64(0), w })
            TryAxis(x - c, mx, dx);
        for (qint64 c : { qint64(page->GetUppBorder()), h - page->GetLwrBorder(), qint64(0), h })
            TryAxis(y - c, my, dy);
    }

    // The snap point last taken, for the designer's snap marker.
    bool pointTaken = false;
    GVPPoint pointTarget;
    if (page && (IsOFrmSnap() || IsOPntSnap())) {
        int pointBudget = 200;
        int frameBudget = 200;
        GVPObjListIter iter(*page, GVX_IM_DEEPNOGROUPS, 1);
        while (iter.IsMore() && (pointBudget > 0 || frameBudget > 0)) {
            const CGVDrawShape* shape = iter.Next();
            // The containment tests take the point as given, not page-relative.
            GVPRect bound = shape->GetBoundRect();
            bound.left -= mx;
            bound.right += mx;
            bound.top -= my;
            bound.bottom += my;
            if (!bound.IsInside(point))
                continue;
            if (IsOPntSnap() && pointBudget > 0) {
                const quint32 n = shape->GetSnapPointCount();
                for (quint32 i = 0; i < n && pointBudget > 0; ++i, --pointBudget) {
                    const GVPPoint p = shape->GetSnapPoint(quint16(i));
                    const qint64 a = x - p.x;
                    const qint64 b = y - p.y;
                    if (qAbs(a) <= mx && qAbs(b) <= my && qAbs(a) < qAbs(dx) && qAbs(b) < qAbs(dy)) {
                        dx = -a;
                        dy = -b;
                        pointTaken = true;
                        pointTarget = p;
                    }
                }
            }
            if (IsOFrmSnap() && frameBudget > 0) {
                --frameBudget;
                const GVPRect& snap = shape->GetSnapRect();
                GVPRect grown = snap;
                grown.left -= mx;
                grown.right += mx;
                grown.top -= my;
                grown.bottom += my;
                if (grown.IsInside(point)) {
                    TryAxis(x - snap.left, mx, dx);
                    TryAxis(x - snap.right, mx, dx);
                    TryAxis(y - snap.top, my, dy);
                    TryAxis(y - snap.bottom, my, dy);
                }
            }
        }
    }

    if (IsGridSnap()) {
        const double sx = double(m_aSnapWdtX);
        const double sy = double(m_aSnapWdtY);
        // The grid is the fallback for an axis nothing else has claimed. x is moved directly, so
        // dx is set to 0: that marks the axis as snapped without correcting it twice.
        if (dx == NONE && sx != 0) {
            x = SnapToGrid(x, sx, pv->GetPageOrigin().x);
            dx = 0;
        }
        if (dy == NONE && sy != 0) {
            y = SnapToGrid(y, sy, pv->GetPageOrigin().y);
            dy = 0;
        }
    }

    quint16 result = 0;
    if (dx != NONE)
        result |= 1;
    if (dy != NONE)
        result |= 2;
    // With offset 1000 and point.x 1103, x is 103; a border at 100 gives dx = -3 and point.x =
    // 1000 + 103 - 3 = 1100.
    point.x = int(off.x + x + (dx == NONE ? 0 : dx));
    point.y = int(off.y + y + (dy == NONE ? 0 : dy));
    // A later frame edge may have replaced one axis after the point was taken, so the marker is
    // set only if the final position is still that point.
    if (GV_GLOBAL::IsDesignerForm() && pointTaken && dx != NONE && dy != NONE && x + dx == pointTarget.x
        && y + dy == pointTarget.y) {
        m_bSnapMarker = 1;
        m_aSnapMarkerPos = GVPPoint(off.x + pointTarget.x, off.y + pointTarget.y);
    }
    return result;
}

// Works on a copy and drops the hit bits, so a caller cannot tell a missed snap from a point
// already in place. Passing 0 for moving leaves the centre lines out.
GVPPoint CGVSnapView::GetSnapPos(const GVPPoint& point, const CGVPageView* pageView) const
{
    GVPPoint p(point);
    SnapPos(p, pageView, 0);
    return p;
}

// Keeps the smallest correction per axis over several calls; the caller zeroes the found flags
// before the first one. The bits from SnapPos decide, not the distance, so a corner already
// aligned counts with correction 0 and no later corner can beat it.
void CGVSnapView::CheckSnap(const GVPPoint& point, const CGVPageView* pageView, qint32& bestDx, qint32& bestDy,
                            int& xFound, int& yFound) const
{
    GVPPoint p(point);
    const quint16 r = SnapPos(p, pageView, 0);
    const qint32 dx = p.x - point.x;
    const qint32 dy = p.y - point.y;
    if (r & 1) {
        if (!xFound || qAbs(dx) < qAbs(bestDx)) {
            bestDx = dx;
            xFound = 1;
        }
    }
    if (r & 2) {
        if (!yFound || qAbs(dy) < qAbs(bestDy)) {
            bestDy = dy;
            yFound = 1;
        }
    }
}

// Tests the corners and returns the correction that moves the whole rectangle. If the left corners
// need +5 and the right ones -2, dx is -2. x and y may come from different corners, and on a tie
// the earlier corner wins, top left first. An axis without a hit gets 0.
quint16 CGVSnapView::SnapRect(const GVPRect& rect, const CGVPageView* pageView, qint32& dx, qint32& dy) const
{
    qint32 bx = 0, by = 0;
    int xFound = 0, yFound = 0;
    const qint32 right = rect.right == GVP_RECT_EMPTY ? rect.left : rect.right;
    const qint32 bottom = rect.bottom == GVP_RECT_EMPTY ? rect.top : rect.bottom;
    CheckSnap(GVPPoint(rect.left, rect.top), pageView, bx, by, xFound, yFound);
    if (!IsMoveSnapOnlyTopLeft()) {
        CheckSnap(GVPPoint(right, rect.top), pageView, bx, by, xFound, yFound);
        CheckSnap(GVPPoint(rect.left, bottom), pageView, bx, by, xFound, yFound);
        CheckSnap(GVPPoint(right, bottom), pageView, bx, by, xFound, yFound);
    }
    dx = xFound ? bx : 0;
    dy = yFound ? by : 0;
    return quint16((xFound ? 1 : 0) | (yFound ? 2 : 0));
}

// Looks for shape centres within 20 units of the point, separately for x and y. For point (100,
// 100) and centres (110, 400) and (700, 95) the offset is (10, -5) and snapped is (110, 95).
// Returns 0 when nothing is found or when both offsets are 0; in that last case the found flags
// can still be set, so callers must test the return value first.
int CGVSnapView::PickNearestPointOnlyForMove(const QList<CGVDrawShape*>& marked, const GVPPoint& point,
                                             const GVPPoint&, const GVPRect&, GVPPoint& offset, GVPPoint& snapped,
                                             GVPPoint& xCentre, GVPPoint& yCentre, int& xFound, int& yFound,
                                             int) const
{
    QList<CGVDrawShape*> near;
    GetShapesIn(near, GVPRect(point.x - 1500, point.y - 1500, point.x + 1500, point.y + 1500));
    qint64 bx = 0, by = 0;
    xFound = yFound = 0;
    for (int i = near.size() - 1; i >= 0; --i) {
        const CGVDrawShape* shape = near[i];
        // Marked shapes are the ones being moved and would otherwise match their own centres.
        if (!shape->IsVisible() || marked.contains(near[i]) || shape->IsEdge())
            continue;
        const GVPPoint c = RectCentre(shape->GetSnapRect());
        const qint64 ax = qint64(c.x) - point.x;
        if (qAbs(ax) <= 20 && (!xFound || qAbs(ax) < qAbs(bx))) {
            bx = ax;
            xCentre = c;
            xFound = 1;
        }
        const qint64 ay = qint64(c.y) - point.y;
        if (qAbs(ay) <= 20 && (!yFound || qAbs(ay) < qAbs(by))) {
            by = ay;
            yCentre = c;
            yFound = 1;
        }
    }
    if ((!xFound && !yFound) || (bx == 0 && by == 0))
        return 0;
    offset = GVPPoint(int(bx), int(by));
    snapped = GVPPoint(int(point.x + bx), int(point.y + by));
    return 1;
}

// Works for a single marked shape: its ports are shifted by dragOffset and compared with the ports
// of visible shapes around the point. The first pair within 13 units on either axis ends the
// search, even if a later one is closer. A shifted port at (120, 50) and another at (125, 300)
// give the offset (5, 0), with only xFound set.
int CGVSnapView::PickNearestPortOnlyForMove(const QList<CGVDrawShape*>& marked, const GVPPoint& point,
                                            const GVPPoint& dragOffset, const GVPRect&, GVPPoint& offset,
                                            GVPPoint& snapped, GVPPoint& xCentre, GVPPoint& yCentre, int& xFound,
                                            int& yFound, int) const
{
    xFound = yFound = 0;
    if (marked.size() != 1)
        return 0;
    QList<CGVDrawShape*> near;
    GetShapesIn(near, GVPRect(point.x - 200, point.y - 200, point.x + 200, point.y + 200));
    if (near.size() > 200)
        return 0;
    QList<GVPPoint> own;
    marked.first()->GetAllPortsCenters(own);
    qint64 bx = 0, by = 0;
    for (const GVPPoint& o : own) {
        const GVPPoint pc(o.x + dragOffset.x, o.y + dragOffset.y);
        for (int i = near.size() - 1; i >= 0; --i) {
            const CGVDrawShape* shape = near[i];
            if (!shape->IsVisible() || marked.contains(near[i]))
                continue;
            QList<GVPPoint> ports;
            shape->GetAllPortsCenters(ports);
            for (const GVPPoint& c : ports) {
                const qint64 ax = qint64(c.x) - pc.x;
                const qint64 ay = qint64(c.y) - pc.y;
                if (qAbs(ax) <= 13) {
                    bx = ax;
                    xCentre = c;
                    xFound = 1;
                    if (qAbs(ay) <= 13) {
                        by = ay;
                        yCentre = c;
                        yFound = 1;
                    }
                } else if (qAbs(ay) <= 13) {
                    by = ay;
                    yCentre = c;
                    yFound = 1;
                }
                if (xFound || yFound) {
                    offset = GVPPoint(int(bx), int(by));
                    snapped = GVPPoint(int(point.x + bx), int(point.y + by));
                    return 1;
                }
            }
        }
    }
    return 0;
}

// Returns the coordinate on the second rectangle, not a distance: left 0, right 10 against left
// 12, right 20 gives 12.
qint32 CGVSnapView::GVPCompareTwoRectX(const GVPRect& first, const GVPRect& second)
{
    return qint32(ClosestEdgePair(first.left, first.right, second.left, second.right).second);
}

qint32 CGVSnapView::GVPCompareTwoRectY(const GVPRect& first, const GVPRect& second)
{
    return qint32(ClosestEdgePair(first.top, first.bottom, second.top, second.bottom).second);
}

void CGVSnapView::GVPCompareTwoRect(const GVPRect& first, const GVPRect& second, GVPPoint& firstOut,
                                    GVPPoint& secondOut)
{
    const EdgePair x = ClosestEdgePair(first.left, first.right, second.left, second.right);
    const EdgePair y = ClosestEdgePair(first.top, first.bottom, second.top, second.bottom);
    firstOut = GVPPoint(int(x.first), int(y.first));
    secondOut = GVPPoint(int(x.second), int(y.second));
}

// ---- action protocol ----

bool CGVSnapView::IsAction() const
{
    return IsSetPageOrg() || IsDragHelpLine() || CGVBaseView::IsAction();
}

void CGVSnapView::MovAction(const GVPPoint& point)
{
    CGVBaseView::MovAction(point);
    if (IsSetPageOrg())
        MovSetPageOrg(point);
    if (IsDragHelpLine())
        MovDragHelpLine(point);
}

void CGVSnapView::EndAction()
{
    if (IsSetPageOrg())
        EndSetPageOrg();
    if (IsDragHelpLine())
        EndDragHelpLine();
    CGVBaseView::EndAction();
}

void CGVSnapView::BckAction()
{
    BrkSetPageOrg();
    BrkDragHelpLine();
    CGVBaseView::BckAction();
}

void CGVSnapView::BrkAction()
{
    BrkSetPageOrg();
    BrkDragHelpLine();
    CGVBaseView::BrkAction();
}

void CGVSnapView::TakeActionRect(GVPRect& rect) const
{
    if (IsSetPageOrg() || IsDragHelpLine()) {
        const GVPPoint& p = m_aDragStat.GetCurrentPoint();
        rect = GVPRect(p.x, p.y, p.x, p.y);
        return;
    }
    CGVBaseView::TakeActionRect(rect);
}

// The gestures are drawn directly, not through Show or Hide, so the shown state stays unchanged.
void CGVSnapView::ToggleShownXor(GVBasePainter* painter, const YPLRegion* region)
{
    CGVBaseView::ToggleShownXor(painter, region);
    // Only what is on screen is drawn again, so the XOR stays balanced.
    if (IsSetPageOrg() && m_aDragStat.IsShown())
        DrawSetPageOrg(painter);
    if (IsDragHelpLine() && m_aDragStat.IsShown())
        DrawDragHelpLine(painter);
}

// ---- view record ----

void CGVSnapView::WriteRecords(QDataStream& s) const
{
    // ReadRecord takes the fields back in exactly this order and width, after the base part; a
    // field added or moved here has to be matched there, or all later values shift.
    CGVBaseView::WriteRecords(s);
    s << m_aMagnSiz << m_aSnapSiz;
    WriteFlag(s, IsSnapCentreLines());
    WriteFlag(s, IsSnapEnabled());
    WriteFlag(s, IsGridSnap());
    WriteFlag(s, IsBordSnap());
    WriteFlag(s, IsHlplSnap());
    WriteFlag(s, IsOFrmSnap());
    WriteFlag(s, IsOPntSnap());
    WriteFlag(s, IsOConSnap());
    for (int i = 0; i < 4; ++i)
        WriteFlag(s, IsMoveSnap(i));
    WriteFlag(s, IsHlplFixed());
    s << m_nMagnSizPix;
    WriteFlag(s, IsOPntSnap1Pix());
    WriteFlag(s, IsMoveSnapOnlyTopLeft());
    s << m_aSnapWdtX << m_aSnapWdtY;
    WriteFlag(s, IsOrtho());
    WriteFlag(s, IsBigOrtho());
    s << m_nSnapAngle;
    WriteFlag(s, IsAngleSnapEnabled());
    WriteFlag(s, IsMoveOnlyDragging());
    WriteFlag(s, IsSlantButShear());
    WriteFlag(s, IsCrookNoContortion());
    s << qint16(m_nBendMode);
}

bool CGVSnapView::ReadRecord(QDataStream& s)
{
    CGVBaseView::ReadRecord(s);
    s >> m_aMagnSiz >> m_aSnapSiz;
    SetSnapCentreLines(ReadFlag(s));
    SetSnapEnabled(ReadFlag(s));
    SetGridSnap(ReadFlag(s));
    SetBordSnap(ReadFlag(s));
    SetHlplSnap(ReadFlag(s));
    SetOFrmSnap(ReadFlag(s));
    SetOPntSnap(ReadFlag(s));
    SetOConSnap(ReadFlag(s));
    for (int i = 0; i < 4; ++i)
        SetMoveSnap(i, ReadFlag(s));
    SetHlplFixed(ReadFlag(s));
    s >> m_nMagnSizPix;
    SetOPntSnap1Pix(ReadFlag(s));
    SetMoveSnapOnlyTopLeft(ReadFlag(s));
    s >> m_aSnapWdtX >> m_aSnapWdtY;
    SetOrtho(ReadFlag(s));
    SetBigOrtho(ReadFlag(s));
    s >> m_nSnapAngle;
    SetAngleSnapEnabled(ReadFlag(s));
    SetMoveOnlyDragging(ReadFlag(s));
    SetSlantButShear(ReadFlag(s));
    SetCrookNoContortion(ReadFlag(s));
    qint16 bend = 0;
    s >> bend;
    m_nBendMode = bend;
    return true;
}

// ---- gestures ----

qint16 CGVSnapView::ImpMinMove(qint16 minMove) const
{
    const qint16 logic = ImpGetMinMovLogic(minMove);
    return logic == 0 ? 1 : logic;
}

bool CGVSnapView::BegSetPageOrg(const GVPPoint& point, GVBasePainter* painter, qint16 minMove)
{
    // Comes first because it hides the old feedback with the old painter and point, which the
    // lines below overwrite.
    BrkAction();
    ImpFrameAnimator().SetMode(GVROLLRECT_CROSS);
    ImpFrameAnimator().SetDashLength(8);
    ImpFrameAnimator().SetPhase(0);
    m_aDragStat.Reset(GetSnapPos(point, nullptr));
    m_aDragStat.SetMinMove(quint16(ImpMinMove(minMove)));
    if (minMove == 0)
        m_aDragStat.SetMinMoved(1);
    m_aDragStat.NextPoint();
    SetFlag(m_nFlagsC, 0x08, 1);
    m_pActionPainter = painter;
    if (m_aDragStat.IsMinMoved())
        ShowSetPageOrg(painter);
    return true;
}

void CGVSnapView::MovSetPageOrg(const GVPPoint& point)
{
    if (!IsSetPageOrg())
        return;
    const GVPPoint p = GetSnapPos(point, nullptr);
    // The cross is erased at the old point before NextMove replaces it; afterwards it would be
    // inverted at the new place and the old one would stay visible.
    if (m_aDragStat.IsMinMoved())
        HideSetPageOrg(m_pActionPainter);
    m_aDragStat.NextMove(p);
    if (m_aDragStat.CheckMinMoved(p))
        ShowSetPageOrg(m_pActionPainter);
}

bool CGVSnapView::EndSetPageOrg()
{
    if (!IsSetPageOrg())
        return false;
    // Must precede clearing the flag, since HideSetPageOrg ignores calls once the gesture is over.
    HideSetPageOrg(m_pActionPainter);
    SetFlag(m_nFlagsC, 0x08, 0);
    const GVPPoint p = m_aDragStat.GetCurrentPoint();
    CGVPageView* pv = HitPage(p);
    if (!pv)
        pv = GetPageViewPvNum(0);
    if (!pv)
        return false;
    // The origin is kept relative to the page: point (1200, 800) on a page at offset (1000, 500)
    // gives (200, 300). SnapPos counts its grid lines from this value.
    pv->SetPageOrigin(GVPPoint(p.x - pv->GetOffset().x, p.y - pv->GetOffset().y));
    return true;
}

void CGVSnapView::BrkSetPageOrg()
{
    if (!IsSetPageOrg())
        return;
    HideSetPageOrg(m_pActionPainter);
    SetFlag(m_nFlagsC, 0x08, 0);
}

void CGVSnapView::ShowSetPageOrg(GVBasePainter* painter)
{
    if (!IsSetPageOrg() || m_aDragStat.IsShown())
        return;
    DrawSetPageOrg(painter);
    m_aDragStat.SetShown(1);
}

void CGVSnapView::HideSetPageOrg(GVBasePainter* painter)
{
    if (!IsSetPageOrg() || !m_aDragStat.IsShown())
        return;
    ImpStopFrameAnimator();
    DrawSetPageOrg(painter);
    m_aDragStat.SetShown(0);
}

void CGVSnapView::DrawSetPageOrg(GVBasePainter* painter)
{
    if (!IsSetPageOrg())
        return;
    ImpFrameAnimator().SetFirstPoint(m_aDragStat.GetCurrentPoint());
    ImpFrameAnimator().Invert(painter);
}

// Starts moving a stored line. When help lines are fixed it refuses before BrkAction, so a running
// action goes on; a missing page view or bad index is refused after it, with that action already
// broken.
bool CGVSnapView::BegDragHelpLine(quint16 index, CGVPageView* pageView, GVBasePainter* painter, qint16 minMove)
{
    if (IsHlplFixed())
        return false;
    BrkAction();
    if (!pageView || index >= pageView->GetHelpLines().GetCount())
        return false;
    m_pDragHelpLinePV = pageView;
    m_nDragHelpLineNum = index;
    // The drag works on a copy in view coordinates; the stored line is not written before
    // EndDragHelpLine, so breaking off needs no restore.
    m_aDragHelpLine = pageView->GetHelpLines()[index];
    const GVPPoint& off = pageView->GetOffset();
    const GVPPoint& rel = m_aDragHelpLine.GetPos();
    m_aDragHelpLine.SetPos(GVPPoint(rel.x + off.x, rel.y + off.y));
    m_pActionPainter = painter;
    m_aDragStat.Reset(GetSnapPos(m_aDragHelpLine.GetPos(), pageView));
    m_aDragStat.SetMinMove(quint16(ImpMinMove(minMove)));
    if (minMove == 0)
        m_aDragStat.SetMinMoved(1);
    m_aDragStat.NextPoint();
    SetFlag(m_nFlagsC, 0x10, 1);
    if (m_aDragStat.IsMinMoved())
        ShowDragHelpLine(painter);
    return true;
}

bool CGVSnapView::BegDragHelpLine(const GVPPoint& point, GVPHelpLineKind kind, GVBasePainter* painter,
                                  qint16 minMove)
{
    BrkAction();
    if (GetPageViewCount() == 0)
        return false;
    // These two values tell EndDragHelpLine that the line is new and its page is still to be
    // found.
    m_nDragHelpLineNum = 0xFFFF;
    m_pDragHelpLinePV = nullptr;
    m_aDragStat.Reset(GetSnapPos(point, nullptr));
    m_aDragStat.SetMinMove(quint16(ImpMinMove(minMove)));
    if (minMove == 0)
        m_aDragStat.SetMinMoved(1);
    m_aDragStat.NextPoint();
    m_aDragHelpLine = GVPHelpLine(m_aDragStat.GetCurrentPoint(), kind);
    SetFlag(m_nFlagsC, 0x10, 1);
    m_pActionPainter = painter;
    if (m_aDragStat.IsMinMoved())
        ShowDragHelpLine(painter);
    return true;
}

void CGVSnapView::MovDragHelpLine(const GVPPoint& point)
{
    // The threshold is tested with the raw point, before snapping can pull it back to the start.
    if (!IsDragHelpLine() || !m_aDragStat.CheckMinMoved(point))
        return;
    const GVPPoint p = GetSnapPos(point, nullptr);
    if (p == m_aDragStat.GetCurrentPoint())
        return;
    HideDragHelpLine(m_pActionPainter);
    m_aDragStat.NextMove(p);
    m_aDragHelpLine.SetPos(m_aDragStat.GetCurrentPoint());
    ShowDragHelpLine(m_pActionPainter);
}

bool CGVSnapView::EndDragHelpLine()
{
    if (!IsDragHelpLine())
        return false;
    // A click without real movement changes nothing and counts as broken off.
    if (!m_aDragStat.IsMinMoved()) {
        BrkDragHelpLine();
        return false;
    }
    HideDragHelpLine(m_pActionPainter);
    SetFlag(m_nFlagsC, 0x10, 0);
    const GVPPoint p = m_aDragStat.GetCurrentPoint();
    CGVPageView* pv = m_pDragHelpLinePV;
    m_pDragHelpLinePV = nullptr;
    // A stored line goes back to its own page view under the index taken at the start, even if
    // dropped elsewhere, so the list must not be reordered or shortened during the drag.
    if (pv && m_nDragHelpLineNum != 0xFFFF) {
        GVPHelpLine line(m_aDragHelpLine);
        line.SetPos(GVPPoint(p.x - pv->GetOffset().x, p.y - pv->GetOffset().y));
        pv->SetHelpLine(m_nDragHelpLineNum, line);
        return true;
    }
    // A new line dropped beside every page is not kept.
    pv = HitPage(p);
    if (!pv)
        return false;
    GVPHelpLine line(m_aDragHelpLine);
    line.SetPos(GVPPoint(p.x - pv->GetOffset().x, p.y - pv->GetOffset().y));
    m_nDragHelpLineNum = pv->GetHelpLines().GetCount();
    pv->InsertHelpLine(line);
    return true;
}

void CGVSnapView::BrkDragHelpLine()
{
    if (!IsDragHelpLine())
        return;
    HideDragHelpLine(m_pActionPainter);
    SetFlag(m_nFlagsC, 0x10, 0);
    m_pDragHelpLinePV = nullptr;
}

void CGVSnapView::SetDraggedHelpLineKind(GVPHelpLineKind kind)
{
    if (!IsDragHelpLine())
        return;
    // The old kind must be erased before the change, because erasing repeats the same drawing.
    HideDragHelpLine(m_pActionPainter);
    m_aDragHelpLine.SetKind(kind);
    // Changing the kind counts as movement, so the line shows at once and EndDragHelpLine does not
    // break it off for lack of dragging.
    m_aDragStat.SetMinMoved(1);
    ShowDragHelpLine(m_pActionPainter);
}

void CGVSnapView::ShowDragHelpLine(GVBasePainter* painter)
{
    if (!IsDragHelpLine() || m_aDragStat.IsShown())
        return;
    DrawDragHelpLine(painter);
    m_aDragStat.SetShown(1);
}

void CGVSnapView::HideDragHelpLine(GVBasePainter* painter)
{
    if (!IsDragHelpLine() || !m_aDragStat.IsShown())
        return;
    DrawDragHelpLine(painter);
    m_aDragStat.SetShown(0);
}

void CGVSnapView::DrawDragHelpLine(GVBasePainter* painter)
{
    if (!IsDragHelpLine())
        return;
    GVBasePainter* pnt = painter ? painter : m_pActualPainter;
    if (!pnt)
        return;
    // A line that already lies there on screen is not drawn over.
    if (const CGVPageView* pv = GetPageView(m_aDragStat.GetCurrentPoint())) {
        // Show and Hide both run this test, so the page's lines must not change in between, or one
        // of the two would draw alone. EndDragHelpLine therefore has to hide before it stores the
        // line.
        const GVPHelpLineList& lines = pv->GetHelpLines();
        const GVPPoint& off = pv->GetOffset();
        for (quint16 i = 0; i < lines.GetCount(); ++i) {
            GVPHelpLine abs(lines[i]);
            abs.SetPos(GVPPoint(abs.GetPos().x + off.x, abs.GetPos().y + off.y));
            if (abs.IsVisibleEqual(m_aDragHelpLine, *pnt))
                return;
        }
    }
    const RasterOp rop = pnt->GetRasterOp();
    const GVPColor colour = pnt->GetLineColor();
    pnt->SetRasterOp(ROP_INVERT);
    pnt->SetLineColor(GVPColor(0x470000));
    m_aDragHelpLine.Draw(*pnt, GVPPoint(0, 0));
    pnt->SetRasterOp(rop);
    pnt->SetLineColor(colour);
}

bool CGVSnapView::PickHelpLine(const GVPPoint& point, qint16 tolerance, quint16& index,
                               CGVPageView*& pageView) const
{
    const quint16 tol = quint16(ImpGetHitTolLogic(tolerance));
    // Later page views are tested first and win where several would match.
    for (int i = GetPageViewCount() - 1; i >= 0; --i) {
        CGVPageView* pv = GetPageViewPvNum(quint16(i));
        const GVPPoint p(point.x - pv->GetOffset().x, point.y - pv->GetOffset().y);
        const GVPHelpLineList& lines = pv->GetHelpLines();
        // The designer selects the line it picks, and only that one.
        if (GV_GLOBAL::IsDesignerForm())
            for (quint16 k = 0; k < lines.GetCount(); ++k)
                lines[k].SetSelected(0);
        const int hit = lines.HitTest(p, tol);
        if (hit >= 0) {
            if (GV_GLOBAL::IsDesignerForm())
                lines[quint16(hit)].SetSelected(1);
            index = quint16(hit);
            pageView = pv;
            return true;
        }
    }
    // On a miss index keeps its old value; only pageView is reset.
    pageView = nullptr;
    return false;
}
