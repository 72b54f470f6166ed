// The edit view: attribute items, style sheets and geometry items of the
// marked shapes.
#include "kernel/view/gveditview.h"

#include "kernel/geometry/yplfraction.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvstylesheet.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/shape/gvbroadcastitemchange.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "kernel/view/gvpageview.h"

#include <cmath>
#include <memory>

namespace {

// Reads the attributes, style sheet and geometry of the marked shapes into item sets and writes
// such sets back. With nothing marked, the attribute and style sheet entry points pass the call on
// to GVPMarkView. The geometry pair speaks in page-relative coordinates: the getter subtracts the
// page origin, and the setter adds it back before it calls the resize, rotate and shear methods.
// That setter reads the whole request and works out all its steps before it changes a shape.
// Writes to shapes record their undo action first, within a bracket opened here or by the caller.
enum : unsigned short
{
    kLeft = 10088,
    kTop = 10089,
    kWidth = 10090,
    kHeight = 10091,
    kRotCentreX = 10093,
    kRotCentreY = 10094,
    kRotAngle = 10095,
    kMoveProtect = 10236,
    kResizeProtect = 10237,
    kShearAngle = 10304,
    kShearRefX = 10305,
    kShearRefY = 10306,
    kShearVertical = 10307,
    kResizeRefX = 10308,
    kResizeRefY = 10309,
    kAutoGrowWidth = 10310,
    kAutoGrowHeight = 10311,
    kCornerRadius = 1097
};

// The state must be exactly GV_ITEM_SET. A don't-care item, which stands for shapes that disagree,
// counts as not given, so the setters leave that property alone.
bool isSet(const GVPXItemSet& set, unsigned short which)
{
    return set.GetItemState(which, 0) == GV_ITEM_SET;
}

// The cast is unchecked, so which must name an item stored as CGVCntInt32Item. Width and height
// are unsigned items and are read with their own cast.
qint32 int32Of(const GVPXItemSet& set, unsigned short which)
{
    return static_cast<const CGVCntInt32Item&>(set.Get(which)).GetValue();
}

// One of nine reference points of a rectangle: 0 top left ... 8 bottom right.
GVPPoint ImpGetPoint(const GVPRect& r, int kind)
{
    // An empty rectangle has no usable right or bottom edge, so its top left corner answers for
    // each kind.
    if (r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY)
        return GVPPoint(r.left, r.top);
    // Integer division drops the half: for left 10 and right 15 the centre is 12.
    const int cx = r.left + (r.right - r.left) / 2;
    const int cy = r.top + (r.bottom - r.top) / 2;
    switch (kind) {
    case 0: return GVPPoint(r.left, r.top);
    case 1: return GVPPoint(cx, r.top);
    case 2: return GVPPoint(r.right, r.top);
    case 3: return GVPPoint(r.left, cy);
    case 4: return GVPPoint(cx, cy);
    case 5: return GVPPoint(r.right, cy);
    case 6: return GVPPoint(r.left, r.bottom);
    case 7: return GVPPoint(cx, r.bottom);
    case 8: return GVPPoint(r.right, r.bottom);
    default: return GVPPoint(0, 0);
    }
}

// Halves go away from zero on both sides: 2.5 gives floor(3.0) = 3 and -2.5 gives ceil(-3.0) = -3.
// A plain cast would cut both to 2 and -2.
long roundHalfAway(double v)
{
    return long(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}

// The shear step that takes a horizontal shear from current to wanted.
long shearStep(long wanted, long current)
{
    // With one of the angles at 0 the tangent formula comes down to the plain difference, so no
    // rounding is needed.
    if (wanted == 0 || current == 0)
        return wanted - current;
    // Angles are hundredths of a degree, and k turns them into radians. Successive horizontal
    // shears add their tangents, not their angles. From 4500 to -4500 the tangents differ by -1 -
    // 1 = -2, so the step is -6343 and not -9000.
    const double k = M_PI / 18000.0;
    return roundHalfAway(std::atan(std::tan(wanted * k) - std::tan(current * k)) / k);
}

// Turns a page-relative point back into a view point when b is the page origin.
GVPPoint plus(const GVPPoint& a, const GVPPoint& b)
{
    return GVPPoint(a.x + b.x, a.y + b.y);
}

} // namespace

// ---- attributes ----

bool CGVEditView::GetAttributes(GVPXItemSet& target, int onlyHard) const
{
    // Without marks there is no shape to ask, so the base class answers.
    if (!m_aMark.GetMarkCount())
        return GVPMarkView::GetAttributes(target, onlyHard);
    // GetAttrFromMarked hands over a new set, which is freed here once its items are in target. A
    // null result leaves target as it was.
    std::unique_ptr<GVPXItemSet> merged(GetAttrFromMarked(onlyHard));
    if (merged)
        target.Put(*merged, 0);
    return true;
}

// The caller owns the returned set. The result is null when there is no model or the model has no
// item pool.
GVPXItemSet* CGVEditView::GetAttrFromMarked(int onlyHard) const
{
    if (!m_pModel || !m_pModel->GetItemPool())
        return nullptr;
    auto* set = new GVPXItemSet(*m_pModel->GetItemPool(), quint16(1000), quint16(1294));
    MergeAttrFromMarked(*set, onlyHard);
    return set;
}

// Folds the shapes into target one after the other, so target must not hold values of its own that
// should stay out of the merge. The walk over a set ends when the iterator returns which id 0.
void CGVEditView::MergeAttrFromMarked(GVPXItemSet& target, int onlyHard) const
{
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
        const GVPXItemSet& set = shape->GetMergedItemSet();
        CGVWhichIter it(set);
        for (unsigned short which = it.FirstWhich(); which; which = it.NextWhich()) {
            const unsigned short state = set.GetItemState(which, 0);
            // With onlyHard, items that are merely inherited or default are passed over, and so
            // are don't-care items. Otherwise a single don't-care item makes the merged entry
            // don't-care as well.
            if (onlyHard) {
                if (state == GV_ITEM_SET)
                    target.MergeValue(set.Get(which, 0), 1);
            } else if (state == GV_ITEM_DONTCARE) {
                target.InvalidateItem(which);
            } else {
                // An empty target entry stands for the default, so defaults
                // are ignored: the first shape's value is taken as it is.
                target.MergeValue(set.Get(which, 1), 1);
            }
        }
    }
}

bool CGVEditView::SetAttributes(const GVPXItemSet& set, int replaceAll)
{
    if (!m_aMark.GetMarkCount())
        return GVPMarkView::SetAttributes(set, replaceAll);
    SetAttrToMarked(set, replaceAll);
    return true;
}

void CGVEditView::SetAttrToMarked(const GVPXItemSet& set, int replaceAll)
{
    if (!m_aMark.GetMarkCount() || !m_pModel)
        return;
    // One set item in the range 1098 to 1118 is enough to make each shape record its geometry as
    // well, and the search stops at the first hit.
    bool geometry = false;
    for (unsigned short which = 1098; which <= 1118 && !geometry; ++which)
        geometry = isSet(set, which);
    m_pModel->BegUndo(QStringLiteral("Edit Attributes"));
    // Don't-care items become defaults in the copy.
    GVPXItemSet copy(*set.GetPool(), set.GetRanges());
    copy.Put(set, 1);
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
        // Both undo objects are built from the shape as it still is, so they must come before
        // ClearItem and SetItemSet.
        if (geometry)
            m_pModel->AddUndo(new CGVUndoGeoObj(*shape));
        // The third argument of the attribute undo is true for text shapes, and for any shape once
        // a geometry item is in the set.
        const bool text = geometry || dynamic_cast<CGVTextShape*>(shape);
        m_pModel->AddUndo(new CGVUndoAttrObj(*shape, 0, text));
        // Built before the change and handed to BroadcastItemChange after it, so keep it ahead of
        // ClearItem.
        GVBroadcastItemChange change(*shape);
        // Clearing has to precede SetItemSet, or it would remove the new values again.
        if (replaceAll)
            shape->ClearItem(0);
        shape->SetItemSet(copy);
        shape->BroadcastItemChange(change);
    }
    // Takes the caller's set and not the copy, because don't-care items have become defaults in
    // the copy and would then look like set values. It runs before EndUndo so that its geometry
    // undo actions land in the same step.
    SetNotPersistAttrToMarked(set, replaceAll);
    EndUndo();
}

// Items 1210 to 1213 move the two reference points of the view, one axis each. Every step reads
// the current point again, so setting x and then y keeps both. The method opens no undo bracket of
// its own; SetAttrToMarked calls it inside one.
void CGVEditView::SetNotPersistAttrToMarked(const GVPXItemSet& set, int)
{
    if (isSet(set, 1210))
        SetRef1(GVPPoint(int32Of(set, 1210), GetRef1().y));
    if (isSet(set, 1211))
        SetRef1(GVPPoint(GetRef1().x, int32Of(set, 1211)));
    if (isSet(set, 1212))
        SetRef2(GVPPoint(int32Of(set, 1212), GetRef2().y));
    if (isSet(set, 1213))
        SetRef2(GVPPoint(GetRef2().x, int32Of(set, 1213)));
    // The reference points above belong to the view and are set even without a model. The shapes
    // need one for their undo actions.
    if (!m_pModel)
        return;
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
        m_pModel->AddUndo(new CGVUndoGeoObj(*shape));
        shape->ApplyNotPersistAttr(set);
    }
}

void CGVEditView::MergeNotPersistAttrFromMarked(GVPXItemSet&, int) const
{
    // Nothing to add: no caller asks this layer for its own shape data.
}

// ---- style sheets ----

CGVStyleSheet* CGVEditView::GetStyleSheet(bool& ok) const
{
    if (!m_aMark.GetMarkCount())
        return GVPMarkView::GetStyleSheet(ok);
    // True says that the marks gave the answer, even if that answer is null because the shapes use
    // different sheets.
    ok = true;
    return GetStyleSheetFromMarked();
}

// Null has three meanings here: nothing is marked, the shapes disagree, or they all have no style
// sheet.
CGVStyleSheet* CGVEditView::GetStyleSheetFromMarked() const
{
    const unsigned long n = m_aMark.GetMarkCount();
    if (!n)
        return nullptr;
    CGVStyleSheet* sheet = m_aMark.GetMark(0)->GetObj()->GetStyleSheet();
    for (unsigned long i = 1; i < n; ++i)
        if (m_aMark.GetMark(i)->GetObj()->GetStyleSheet() != sheet)
            return nullptr;
    return sheet;
}

bool CGVEditView::SetStyleSheet(CGVStyleSheet* sheet, int keepHardAttributes)
{
    if (!m_aMark.GetMarkCount())
        return GVPMarkView::SetStyleSheet(sheet, keepHardAttributes);
    SetStyleSheetToMarked(sheet, keepHardAttributes);
    return true;
}

void CGVEditView::SetStyleSheetToMarked(CGVStyleSheet* sheet, int keepHardAttributes)
{
    if (!m_aMark.GetMarkCount() || !m_pModel)
        return;
    m_pModel->BegUndo(QStringLiteral("Change Style Sheet"));
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
        // Geometry and attributes are both recorded before the sheet is applied, since the new
        // sheet may alter either.
        m_pModel->AddUndo(new CGVUndoGeoObj(*shape));
        m_pModel->AddUndo(new CGVUndoAttrObj(*shape, 1, 1));
        shape->SetStyleSheet(sheet, keepHardAttributes);
    }
    EndUndo();
}

// ---- geometry items ----

GVPXItemSet* CGVEditView::GetGeoAttrFromMarked() const
{
    // Null means no model or no item pool. In the other cases the caller gets a set it must
    // delete.
    if (!m_pModel || !m_pModel->GetItemPool())
        return nullptr;
    // The ranges are pairs of first and last id in ascending order, closed by 0. An item outside
    // them has no place in the set, so a new geometry id needs a range here too.
    auto* out = new GVPXItemSet(*m_pModel->GetItemPool(), kCornerRadius, kCornerRadius, int(kLeft), int(kRotAngle),
                                int(kMoveProtect), int(kResizeProtect), int(kShearAngle), int(kAutoGrowHeight), 0);
    const unsigned long n = m_aMark.GetMarkCount();
    // No marks give an empty set, not null.
    if (!n)
        return out;
    std::unique_ptr<GVPXItemSet> merged(GetAttrFromMarked(0));
    GVPRect r = GetMarkedObjRect();
    // The page origin is taken off only when exactly one page view is shown. With several there is
    // no single origin, and positions stay in view coordinates.
    const GVPPoint origin = GetPageViewCount() == 1 ? GetPageViewPvNum(0)->GetPageOrigin() : GVPPoint(0, 0);
    r.OffsetRect(-origin.x, -origin.y);
    const bool rotateMode = m_eDragMode == GVPDRAG_ROTATE;
    const GVPPoint ref1 = GetRef1();
    const GVPPoint ref1Shifted(ref1.x - origin.x, ref1.y - origin.y);
    out->Put(CGVXInt32Item(kLeft, r.left));
    out->Put(CGVXInt32Item(kTop, r.top));
    out->Put(CGVXUInt32Item(kWidth, quint32(r.right - r.left)));
    out->Put(CGVXUInt32Item(kHeight, quint32(r.bottom - r.top)));
    out->Put(CGVXInt32Item(kResizeRefX, rotateMode ? ref1.x : r.left));
    out->Put(CGVXInt32Item(kResizeRefY, rotateMode ? ref1.y : r.top));
    // Also 0 when the marked shapes have different angles, so 0 does not prove that they are
    // unrotated.
    out->Put(CGVXInt32Item(kRotAngle, qint32(GetMarkedObjRotate())));
    // In rotate mode the centre is the first reference point that the user can drag, made
    // page-relative. In other modes it is the middle of the marked rectangle.
    const GVPPoint centre = rotateMode ? ref1Shifted : ImpGetPoint(r, 4);
    out->Put(CGVXInt32Item(kRotCentreX, centre.x));
    out->Put(CGVXInt32Item(kRotCentreY, centre.y));
    out->Put(CGVXInt32Item(kShearAngle, qint32(GetMarkedObjShear())));
    // Outside rotate mode the shear is anchored at the bottom left corner, the same point that
    // SetGeoAttrToMarked falls back to.
    out->Put(CGVXInt32Item(kShearRefX, rotateMode ? ref1Shifted.x : r.left));
    out->Put(CGVXInt32Item(kShearRefY, rotateMode ? ref1Shifted.y : r.bottom));

    const CGVDrawShape* first = m_aMark.GetMark(0)->GetObj();
    const bool moveProt = first->m_bMoveProtect;
    const bool sizeProt = first->m_bResizeProtect;
    bool moveDiffers = false;
    bool sizeDiffers = false;
    // The first shape sets the values to compare with, so the walk starts at 1. It ends early once
    // both flags are known to differ.
    for (unsigned long i = 1; i < n && !(moveDiffers && sizeDiffers); ++i) {
        const CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
        if (bool(shape->m_bMoveProtect) != moveProt)
            moveDiffers = true;
        if (bool(shape->m_bResizeProtect) != sizeProt)
            sizeDiffers = true;
    }
    // A mixed selection is reported as don't-care. Putting the first shape's flag would show a
    // value that does not hold for the others.
    if (moveDiffers)
        out->InvalidateItem(kMoveProtect);
    else
        out->Put(CGVXBoolItem(kMoveProtect, moveProt));
    if (sizeDiffers)
        out->InvalidateItem(kResizeProtect);
    else
        out->Put(CGVXBoolItem(kResizeProtect, sizeProt));

    if (merged) {
        const auto fromAutoGrow = [&](unsigned short source, unsigned short target) {
            const unsigned short state = merged->GetItemState(source, 0);
            if (state == GV_ITEM_DONTCARE)
                out->InvalidateItem(target);
            else if (state == GV_ITEM_SET)
                out->Put(CGVXBoolItem(target, 0));
        };
        fromAutoGrow(1109, kAutoGrowWidth);
        fromAutoGrow(1099, kAutoGrowHeight);
        // Don't-care is passed on as it is. A radius that is neither set nor don't-care leaves its
        // entry in the result empty.
        const unsigned short radius = merged->GetItemState(kCornerRadius, 0);
        if (radius == GV_ITEM_DONTCARE)
            out->InvalidateItem(kCornerRadius);
        else if (radius == GV_ITEM_SET)
            out->Put(GVXEckenradiusItem(int32Of(*merged, kCornerRadius)));
    }
    return out;
}

// Items missing from the set leave their property alone. The values are read first and the steps
// then run in a fixed order: radius, resize, rotate, shear, move, protection.
void CGVEditView::SetGeoAttrToMarked(const GVPXItemSet& set)
{
    if (!m_aMark.GetMarkCount() || !m_pModel)
        return;
    // Must match the rule in GetGeoAttrFromMarked, or a set read there and written back here would
    // shift the shapes.
    const GVPPoint origin = GetPageViewCount() == 1 ? GetPageViewPvNum(0)->GetPageOrigin() : GVPPoint(0, 0);
    GVPRect r = GetMarkedObjRect();
    r.OffsetRect(-origin.x, -origin.y);
    // Both angles are read before any step runs, as the deltas below are taken against the
    // starting state.
    const long rotate = GetMarkedObjRotate();
    const long shear = GetMarkedObjShear();
    const bool rotateMode = m_eDragMode == GVPDRAG_ROTATE;
    const GVPPoint defaultCentre = rotateMode ? GVPPoint(GetRef1().x - origin.x, GetRef1().y - origin.y)
                                              : GVPPoint(0, 0);

    const bool hasPos = isSet(set, kLeft) || isSet(set, kTop);
    // The item holds a target position, while MoveMarkedObj wants an offset. With the page origin
    // at 1000 and the marked left edge at 3000, r.left is 2000, and an item of 2500 gives dx 500.
    const long dx = isSet(set, kLeft) ? int32Of(set, kLeft) - r.left : 0;
    const long dy = isSet(set, kTop) ? int32Of(set, kTop) - r.top : 0;

    // A missing size item leaves its axis as it is.
    const long oldW = long(r.right) - r.left;
    const long oldH = long(r.bottom) - r.top;
    const bool hasSize = isSet(set, kWidth) || isSet(set, kHeight);
    const long newW = isSet(set, kWidth) ? long(static_cast<const CGVCntUInt32Item&>(set.Get(kWidth)).GetValue()) : oldW;
    const long newH = isSet(set, kHeight) ? long(static_cast<const CGVCntUInt32Item&>(set.Get(kHeight)).GetValue()) : oldH;

    GVPPoint centre = defaultCentre;
    if (isSet(set, kRotCentreX))
        centre.x = int32Of(set, kRotCentreX);
    if (isSet(set, kRotCentreY))
        centre.y = int32Of(set, kRotCentreY);
    long rotateDelta = 0;
    // The item is the angle wanted in the end, and RotateMarkedObj turns by a difference: 3000
    // wanted with 1000 present turns by 2000.
    if (isSet(set, kRotAngle) && int32Of(set, kRotAngle) != rotate)
        rotateDelta = int32Of(set, kRotAngle) - rotate;

    long shearDelta = 0;
    long wanted = shear;
    int vertical = 0;
    GVPPoint shearRef(0, 0);
    if (isSet(set, kShearAngle)) {
        // Kept within 89 degrees either way, because the tangent grows without bound towards 90.
        wanted = std::max(-8900L, std::min(8900L, long(int32Of(set, kShearAngle))));
        if (wanted != shear) {
            vertical = isSet(set, kShearVertical)
                           ? static_cast<const GVXCntBoolItem&>(set.Get(kShearVertical)).GetValue() != 0
                           : 0;
            // GetMarkedObjShear reads the horizontal angle only, so a vertical shear has no
            // present value to subtract and is applied in full.
            shearDelta = vertical ? wanted : shearStep(wanted, shear);
            if (shearDelta) {
                // Kind 6 is the bottom left corner. Each coordinate can be replaced on its own by
                // its item.
                shearRef = ImpGetPoint(r, 6);
                if (isSet(set, kShearRefX))
                    shearRef.x = int32Of(set, kShearRefX);
                if (isSet(set, kShearRefY))
                    shearRef.y = int32Of(set, kShearRefY);
            }
        }
    }

    std::unique_ptr<GVPXItemSet> radiusSet;
    // The radius travels in a set of its own, so SetAttrToMarked applies just this one item and
    // none of the geometry items.
    if (IsEdgeRadiusAllowed() && isSet(set, kCornerRadius)) {
        radiusSet.reset(new GVPXItemSet(*m_pModel->GetItemPool(), quint16(1000), quint16(1294)));
        radiusSet->Put(GVXEckenradiusItem(int32Of(set, kCornerRadius)));
    }

    ImpForcePossibilities();
    m_pModel->BegUndo(QStringLiteral("Change Geometery of Shapes"));
    // This call and the transforms below open and close their own undo brackets inside the one
    // opened above, so the whole change is meant to be undone as one step.
    if (radiusSet)
        SetAttrToMarked(*radiusSet, 0);
    if (hasSize && (IsResizeAllowed(0) || IsResizeAllowed(1))) {
        // An extent of 0 cannot be the denominator, so that axis keeps the factor 1/1. Otherwise
        // 200 going to 300 gives 300/200.
        const YPLFraction fx = oldW ? YPLFraction(newW, oldW) : YPLFraction(1, 1);
        const YPLFraction fy = oldH ? YPLFraction(newH, oldH) : YPLFraction(1, 1);
        ResizeMarkedObj(plus(ImpGetPoint(r, 4), origin), fx, fy);
    }
    if (rotateDelta && (IsRotateAllowed(0) || IsRotateAllowed(1)))
        RotateMarkedObj(plus(centre, origin), rotateDelta);
    // In rotate mode the first reference point is the visible centre, so it follows when the set
    // named another one.
    if (rotateMode && centre != defaultCentre)
        SetRef1(plus(centre, origin));
    if (shearDelta && IsShearAllowed()) {
        ShearMarkedObj(plus(shearRef, origin), shearDelta, vertical);
        if (!vertical) {
            // The step was worked out from the angle read at the start, and the resize and
            // rotation in between can change it. The result is read back and the remainder sheared
            // once more. A reading of 0 also stands for differing angles and gets no second step.
            const long now = GetMarkedObjShear();
            if (now != 0 && now != wanted) {
                const long step = shearStep(wanted, now);
                if (step)
                    ShearMarkedObj(plus(shearRef, origin), step, vertical);
            }
        }
    }
    if (hasPos && IsMoveAllowed())
        MoveMarkedObj(GVPSize(int(dx), int(dy)));
    if (isSet(set, kMoveProtect)) {
        const bool on = static_cast<const GVXCntBoolItem&>(set.Get(kMoveProtect)).GetValue() != 0;
        for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
            CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
            // The geometry snapshot carries the protection flags, so undo
            // gives them back too.
            m_pModel->AddUndo(new CGVUndoGeoObj(*shape));
            shape->SetMoveProtect(on);
            // Move protection brings resize protection with it. Switching it off does not lift the
            // resize protection again.
            if (on)
                shape->SetResizeProtect(1);
        }
        // The view's own flags follow the shapes, and the test below relies on the value just
        // stored here.
        m_bMoveProtect = on;
        if (on)
            m_bResizeProtect = 1;
    }
    // While move protection is on, a resize item is ignored, so the set cannot undo the pairing
    // made above.
    if (!m_bMoveProtect && isSet(set, kResizeProtect)) {
        const bool on = static_cast<const GVXCntBoolItem&>(set.Get(kResizeProtect)).GetValue() != 0;
        for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
            CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
            m_pModel->AddUndo(new CGVUndoGeoObj(*shape));
            shape->SetResizeProtect(on);
        }
        m_bResizeProtect = on;
    }
    EndUndo();
}
