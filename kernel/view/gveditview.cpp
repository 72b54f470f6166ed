// The edit view: possibilities, the view's end of an undo group, deleting,
// inserting, replacing and copying the marked shapes.
#include "kernel/view/gveditview.h"

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvmultishapepropaction.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvsetofbyte.h"
#include "kernel/items/gvundoobjlist.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvlayer.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/model/gvpobjlistiter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/yplclonelist.h"

namespace {

// Bits of the transformation record, byte and bit.
struct InfoBit
{
    // Index into the three record bytes, 0 to 2; bit counts from the least significant end, so {
    // 1, 2 } is tested as (b[1] >> 2) & 1.
    int byte;
    int bit;
};
constexpr InfoBit kMove{ 0, 1 };
constexpr InfoBit kResizeFree{ 0, 2 };
constexpr InfoBit kResizeProp{ 0, 3 };
constexpr InfoBit kRotateFree{ 0, 4 };
constexpr InfoBit kRotate90{ 0, 5 };
constexpr InfoBit kMirrorFree{ 0, 6 };
constexpr InfoBit kMirror45{ 0, 7 };
constexpr InfoBit kMirror90{ 1, 0 };
constexpr InfoBit kTransparence{ 1, 1 };
constexpr InfoBit kGradient{ 1, 2 };
constexpr InfoBit kShear{ 1, 3 };
constexpr InfoBit kEdgeRadius{ 1, 4 };
// This bit and kNoContortion say no when set, the reverse of the others, so code testing them must
// read a set bit as a restriction.
constexpr InfoBit kNoOrtho{ 1, 5 };
constexpr InfoBit kNoContortion{ 1, 6 };
constexpr InfoBit kToPath{ 1, 7 };
constexpr InfoBit kToPoly{ 2, 0 };
constexpr InfoBit kToContour{ 2, 1 };
constexpr InfoBit kPathLineToArea{ 2, 2 };
constexpr InfoBit kPolyLineToArea{ 2, 3 };

struct TransformInfo
{
    quint8 b[3];
    bool operator()(InfoBit f) const { return (b[f.byte] >> f.bit) & 1; }
};

// Every permission granted except convert to contour, then narrowed by the
// shape.
TransformInfo takeInfo(const CGVDrawShape& shape)
{
    // A shape that leaves the record untouched keeps every bit at 1, which also means kNoOrtho and
    // kNoContortion are set until TakeObjInfo clears them.
    TransformInfo info{ { 0xFF, 0xFF, 0xFF } };
    // Clears bit 1 of the third byte, 0xFF becoming 0xFD, so a shape has to grant contour
    // conversion itself. The cast is needed because ~ works on a promoted, wider integer.
    info.b[kToContour.byte] = quint8(info.b[kToContour.byte] & ~(1u << kToContour.bit));
    shape.TakeObjInfo(info.b);
    return info;
}

bool isOpenPathKind(unsigned kind)
{
    return kind == 2 || kind == 9 || kind == 10 || kind == 12 || kind == 14 || kind == 23;
}

bool canDismantleOutline(const YPLXPolyPolygon& outline, int lines)
{
    // Several polygons can be taken apart into single ones whatever the lines argument says; a
    // lone polygon counts only when it may be split into its segments.
    if (outline.Count() > 1)
        return true;
    if (!lines || outline.Count() != 1)
        return false;
    const YPLXPolygon& poly = *outline.GetObject(0);
    const quint16 n = poly.GetPointCount();
    // A lone polygon needs at least two segments. Two points are one line, and four points with a
    // control point at index 1 are one curve, so both give false. Three points without a control
    // point at index 1 are two lines and give true, as does a count of five or more.
    return n > 4 || (n > 2 && !poly.IsControl(1));
}

} // namespace

CGVEditView::CGVEditView(CGVDataModel* model, QWidget* widget)
    : GVPMarkView(model, widget)
{
    // The flags are bit-fields without initialisers, so they hold garbage until set here.
    // ImpClearPossibilities leaves out the dirty bit and the combine error, which therefore get
    // their own lines.
    ImpClearPossibilities();
    m_bPossibilitiesDirty = 1;
    m_bCombineError = 0;
}

CGVEditView::~CGVEditView() = default;

// Sets all derived flags to "not possible". A new possibility flag has to be added here as well,
// or a stale value survives the next recomputation.
void CGVEditView::ImpClearPossibilities()
{
    m_bReadOnly = 0;
    m_bGroupPossible = 0;
    m_bUnGroupPossible = 0;
    m_bGrpEnterPossible = 0;
    m_bDeletePossible = 0;
    m_bToTopPossible = 0;
    m_bToBtmPossible = 0;
    m_bReverseOrderPossible = 0;
    m_bCombinePossible = 0;
    m_bDismantlePossible = 0;
    m_bCombineNoPolyPolyPossible = 0;
    m_bDismantleMakeLinesPossible = 0;
    m_bOrthoDesiredOnMarked = 0;
    m_bMoreThanOneNotMovable = 0;
    m_bOneOrMoreMovable = 0;
    m_bMoreThanOneNoMovRot = 0;
    m_bContortionPossible = 0;
    m_bMoveAllowed = 0;
    m_bResizeFreeAllowed = 0;
    m_bResizePropAllowed = 0;
    m_bRotateFreeAllowed = 0;
    m_bRotate90Allowed = 0;
    m_bMirrorFreeAllowed = 0;
    m_bMirror45Allowed = 0;
    m_bMirror90Allowed = 0;
    m_bShearAllowed = 0;
    m_bEdgeRadiusAllowed = 0;
    m_bTransparenceAllowed = 0;
    m_bGradientAllowed = 0;
    m_bCanConvToPath = 0;
    m_bCanConvToPoly = 0;
    m_bCanConvToContour = 0;
    m_bCanConvToPathLineToArea = 0;
    m_bCanConvToPolyLineToArea = 0;
    m_bMoveProtect = 0;
    m_bResizeProtect = 0;
}

void CGVEditView::ModelHasChanged()
{
    GVPMarkView::ModelHasChanged();
    // Nothing is computed here; the next query does it through ImpForcePossibilities, so a burst
    // of changes costs one recomputation.
    m_bPossibilitiesDirty = 1;
}

void CGVEditView::MarkListHasChanged()
{
    GVPMarkView::MarkListHasChanged();
    m_bPossibilitiesDirty = 1;
}

void CGVEditView::ImpForcePossibilities() const
{
    // The queries are const but fill the flags on demand, hence the cast. The call is virtual, so
    // a derived view's CheckPossibilities is the one that runs.
    if (m_bPossibilitiesDirty)
        const_cast<CGVEditView*>(this)->CheckPossibilities();
}

// ---- possibilities ----

bool CGVEditView::ImpCanConvertForCombine1(const CGVDrawShape* shape) const
{
    const TransformInfo info = takeInfo(*shape);
    // Convertible to a path or a polygon is enough; failing that, a path shape of one of the open
    // kinds is accepted as it stands.
    if (info(kToPath) || info(kToPoly))
        return true;
    const auto* path = dynamic_cast<const CGVPathShape*>(shape);
    return path && isOpenPathKind(path->m_nPathKind);
}

bool CGVEditView::ImpCanConvertForCombine(const CGVDrawShape* shape) const
{
    if (!shape->GetSubList())
        return ImpCanConvertForCombine1(shape);
    // For a group, one member that cannot be converted rules out the whole group. A group that
    // yields no members passes.
    GVPObjListIter it(*shape, GVX_IM_DEEPNOGROUPS);
    while (it.IsMore())
        if (!ImpCanConvertForCombine1(it.Next()))
            return false;
    return true;
}

// Groups are judged more strictly than single shapes: each member must be a path shape that grants
// kToPath, and at least one must have an outline that can be split. An empty group gives false. A
// single path shape may also qualify through kToPoly or its open kind.
bool CGVEditView::ImpCanDismantle(const CGVDrawShape* shape, int lines) const
{
    if (shape->GetSubList()) {
        bool any = false;
        GVPObjListIter it(*shape, GVX_IM_DEEPNOGROUPS);
        while (it.IsMore()) {
            const CGVDrawShape* member = it.Next();
            const auto* path = dynamic_cast<const CGVPathShape*>(member);
            if (!path || !takeInfo(*path)(kToPath))
                return false;
            if (canDismantleOutline(path->GetPathPoly(), lines))
                any = true;
        }
        return any;
    }
    if (const auto* path = dynamic_cast<const CGVPathShape*>(shape)) {
        const TransformInfo info = takeInfo(*path);
        return canDismantleOutline(path->GetPathPoly(), lines)
               && (info(kToPath) || info(kToPoly) || isOpenPathKind(path->m_nPathKind));
    }
    return false;
}

// Recomputes all flags from the marks. The dirty bit stays set until the hooks near the end have
// run, so code called from here, such as an override of ImpCheckPolyPossibilities, must read the
// members directly: a query like IsMoveAllowed would come back into this method without end.
void CGVEditView::CheckPossibilities()
{
    if (!m_bPossibilitiesDirty)
        return;
    // The combine error is the outcome of a command and cannot be derived from the marks, so its
    // value is carried across the reset.
    const quint32 combineError = m_bCombineError;
    ImpClearPossibilities();
    m_bCombineError = combineError;
    // The order checks below compare each mark with its neighbour and rely on the marks being
    // sorted.
    m_aMark.ForceSort();
    const unsigned long n = m_aMark.GetMarkCount();
    if (n > 0) {
        CGVDrawShape* first = m_aMark.GetMark(0)->GetObj();
        m_bGroupPossible = m_bReverseOrderPossible = m_bCombinePossible = n > 1;
        // A single mark can still be combined when it is a group, whose members supply the
        // outlines, or when it has a text object.
        if (n == 1)
            m_bCombinePossible = first->GetSubList() || first->GetGVXTextParaObject();
        m_bCombineNoPolyPolyPossible = m_bCombinePossible;
        m_bDeletePossible = 1;
        // These flags start granted and the loop withdraws them as soon as one shape refuses.
        // Flags left at 0 here, such as edge radius or the path conversions, work the other way:
        // one shape that allows them is enough.
        m_bContortionPossible = m_bMoveAllowed = m_bResizeFreeAllowed = m_bResizePropAllowed = 1;
        m_bRotateFreeAllowed = m_bRotate90Allowed = m_bMirrorFreeAllowed = 1;
        m_bMirror45Allowed = m_bMirror90Allowed = m_bShearAllowed = 1;
        m_bTransparenceAllowed = n == 1;
        m_bCanConvToContour = 1;
        // The permission is tested before the item is read, and the cast relies on item 1018 being
        // a CntEnumItem.
        m_bGradientAllowed = n == 1 && takeInfo(*first)(kGradient)
                             && static_cast<const CntEnumItem&>(first->GetItem(1018)).GetValue() == 2;
        unsigned long movable = 0;
        bool oneFixed = false;
        const CGVPageView* prevPv = nullptr;
        for (unsigned long i = 0; i < n; ++i) {
            const GVPMark* mark = m_aMark.GetMark(i);
            CGVDrawShape* shape = mark->GetObj();
            const CGVPageView* pv = mark->GetPageView();
            // Neighbouring marks mostly share a page view, so the read-only test is made when the
            // page view changes. One read-only page view makes the whole selection read-only.
            if (pv != prevPv) {
                if (pv && pv->IsReadOnly())
                    m_bReadOnly = 1;
                prevPv = pv;
            }
            const TransformInfo info = takeInfo(*shape);
            // Protection is recorded apart from permission: a protected shape does not count as
            // movable, yet m_bMoveAllowed stays as the shape's own record leaves it. Callers that
            // care about protection combine the two flags.
            if (shape->m_bMoveProtect)
                m_bMoveProtect = 1;
            else if (info(kMove))
                ++movable;
            if (shape->m_bResizeProtect)
                m_bResizeProtect = 1;
            if (!info(kMove)) m_bMoveAllowed = 0;
            if (!info(kResizeFree)) m_bResizeFreeAllowed = 0;
            if (!info(kResizeProp)) m_bResizePropAllowed = 0;
            if (!info(kRotateFree)) m_bRotateFreeAllowed = 0;
            if (!info(kRotate90)) m_bRotate90Allowed = 0;
            if (!info(kMirrorFree)) m_bMirrorFreeAllowed = 0;
            if (!info(kMirror45)) m_bMirror45Allowed = 0;
            if (!info(kMirror90)) m_bMirror90Allowed = 0;
            if (!info(kShear)) m_bShearAllowed = 0;
            if (!info(kTransparence)) m_bTransparenceAllowed = 0;
            if (!info(kToContour)) m_bCanConvToContour = 0;
            if (info(kEdgeRadius)) m_bEdgeRadiusAllowed = 1;
            if (info(kNoContortion)) m_bContortionPossible = 0;
            // The first shape that lacks move or free resize sets oneFixed, the second finds it
            // set and raises the flag. Testing before setting keeps a single such shape from
            // counting twice.
            if ((!info(kMove) || !info(kResizeFree)) && !m_bMoreThanOneNoMovRot) {
                if (oneFixed)
                    m_bMoreThanOneNoMovRot = 1;
                oneFixed = true;
            }
            if (!m_bUnGroupPossible && shape->GetSubList())
                m_bUnGroupPossible = 1;
            if (info(kToPath)) m_bCanConvToPath = 1;
            if (info(kToPoly)) m_bCanConvToPoly = 1;
            if (info(kPathLineToArea)) m_bCanConvToPathLineToArea = 1;
            if (info(kPolyLineToArea)) m_bCanConvToPolyLineToArea = 1;
            // Tested only while still possible, so the first shape that cannot be converted
            // settles it for both combine flags.
            if (m_bCombinePossible)
                m_bCombinePossible = m_bCombineNoPolyPolyPossible = ImpCanConvertForCombine(shape);
            // One shape that can be dismantled is enough, so the test stops after the first
            // success; the same holds for the variant that makes lines.
            if (!m_bDismantlePossible)
                m_bDismantlePossible = ImpCanDismantle(shape, 0);
            if (!m_bDismantleMakeLinesPossible)
                m_bDismantleMakeLinesPossible = ImpCanDismantle(shape, 1);
            // A shape without the kNoOrtho bit wants ortho, and one such shape decides for the
            // whole selection.
            if (!m_bOrthoDesiredOnMarked && !info(kNoOrtho))
                m_bOrthoDesiredOnMarked = 1;
        }
        // True when at least two shapes cannot move. With three marks, one movable shape gives 2 <
        // 3 and true, two give 3 < 3 and false.
        m_bMoreThanOneNotMovable = movable + 1 < n;
        m_bOneOrMoreMovable = movable > 0;
        m_bGrpEnterPossible = m_bUnGroupPossible;
    }
    ImpCheckToTopBtmPossible();
    ImpCheckPolyPossibilities();
    m_bPossibilitiesDirty = 0;
    // Comes after all other checks so that it also wipes what they granted. Entering a group is
    // the one permission that survives, and the read-only flag must be set again because the reset
    // clears it.
    if (m_bReadOnly) {
        const quint32 enter = m_bGrpEnterPossible;
        ImpClearPossibilities();
        m_bReadOnly = 1;
        m_bGrpEnterPossible = enter;
    }
    // A single connector attached to a node at either end cannot be moved freely, whatever its
    // record says. With several marks this exception does not apply.
    if (m_bMoveAllowed && n == 1) {
        const CGVDrawShape* shape = m_aMark.GetMark(0)->GetObj();
        if (shape->IsEdge() && (shape->GetConnectedNode(1) || shape->GetConnectedNode(0)))
            m_bMoveAllowed = 0;
    }
}

// Finds out whether the marks could still move up or down in drawing order. It expects sorted
// marks and flags that were cleared beforehand, since it only ever sets the flags for several
// marks and never resets them.
void CGVEditView::ImpCheckToTopBtmPossible()
{
    const unsigned long n = m_aMark.GetMarkCount();
    if (!n)
        return;
    if (n == 1) {
        CGVDrawShape* shape = m_aMark.GetMark(0)->GetObj();
        GVPObjList* list = shape->GetObjList();
        if (!list)
            return;
        const unsigned long pos = shape->GetOrdNum();
        unsigned long top = list->count();
        unsigned long btm = 0;
        if (CGVDrawShape* limit = GetMaxToTopObj(shape))
            top = limit->GetOrdNum();
        if (CGVDrawShape* limit = GetMaxToBtmObj(shape))
            btm = limit->GetOrdNum();
        // top is one past the highest reachable position: the list's count, or the position of the
        // shape that must not be passed. In a list of five, position 3 gives 4 < 5 and can rise,
        // position 4 gives 5 < 5 and cannot.
        m_bToTopPossible = pos + 1 < top;
        m_bToBtmPossible = pos > btm;
        return;
    }
    const GVPObjList* prevList = nullptr;
    // Starting at -1 makes position 0 the expected first one, which is why the positions are
    // signed here.
    long prev = -1;
    for (unsigned long i = 0; i < n && !m_bToBtmPossible; ++i) {
        CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
        GVPObjList* list = shape->GetObjList();
        // A shape outside a list ends the whole check; flags set up to this point stay.
        if (!list)
            return;
        if (list != prevList) {
            prev = -1;
            prevList = list;
        }
        const long pos = long(shape->GetOrdNum());
        // A gap below a mark means there is an unmarked shape it can sink under. Marks at 0 and 1
        // leave no gap, marks at 0 and 2 do, because 2 > 0 + 1.
        if (pos > prev + 1)
            m_bToBtmPossible = 1;
        prev = pos;
    }
    prevList = nullptr;
    long limit = 0;
    // The mirror image of the pass above, from the last mark down. In a list of five, marks at 3
    // and 4 fill the top and give nothing; marks at 2 and 4 do, because 2 + 1 < 4.
    for (unsigned long i = n; i-- > 0 && !m_bToTopPossible;) {
        CGVDrawShape* shape = m_aMark.GetMark(i)->GetObj();
        GVPObjList* list = shape->GetObjList();
        if (!list)
            return;
        if (list != prevList) {
            // Replaces the starting 0 at the first mark and begins afresh for each list, as
            // positions in different lists cannot be compared.
            limit = long(list->count());
            prevList = list;
        }
        const long pos = long(shape->GetOrdNum());
        if (pos + 1 < limit)
            m_bToTopPossible = 1;
        limit = pos;
    }
}

bool CGVEditView::IsResizeAllowed(int proportional) const
{
    ImpForcePossibilities();
    if (m_bResizeProtect)
        return false;
    return proportional ? m_bResizePropAllowed : m_bResizeFreeAllowed;
}

bool CGVEditView::IsRotateAllowed(int by90) const
{
    ImpForcePossibilities();
    // Turning a shape changes its position too, so move protection blocks it even when the shape's
    // record permits rotation.
    if (m_bMoveProtect)
        return false;
    return by90 ? m_bRotate90Allowed : m_bRotateFreeAllowed;
}

bool CGVEditView::IsMirrorAllowed(int by45, int by90) const
{
    ImpForcePossibilities();
    if (m_bMoveProtect)
        return false;
    // by90 wins when both arguments are set; with neither, the free mirror permission decides.
    if (by90)
        return m_bMirror90Allowed;
    if (by45)
        return m_bMirror45Allowed;
    return m_bMirrorFreeAllowed;
}

bool CGVEditView::IsTransparenceAllowed() const
{
    ImpForcePossibilities();
    return m_bTransparenceAllowed;
}

bool CGVEditView::IsGradientAllowed() const
{
    ImpForcePossibilities();
    return m_bGradientAllowed;
}

bool CGVEditView::IsShearAllowed() const
{
    ImpForcePossibilities();
    return !m_bResizeProtect && m_bShearAllowed;
}

bool CGVEditView::IsEdgeRadiusAllowed() const
{
    ImpForcePossibilities();
    return m_bEdgeRadiusAllowed;
}

bool CGVEditView::IsCrookAllowed(int noContortion) const
{
    ImpForcePossibilities();
    // Without contortion the shapes are only moved and turned, so those two permissions and move
    // protection decide. With contortion their outlines are bent, so resize protection counts
    // instead.
    if (noContortion)
        return m_bRotateFreeAllowed && m_bMoveAllowed && !m_bMoveProtect;
    return m_bContortionPossible && !m_bResizeProtect;
}

bool CGVEditView::IsDistortAllowed(int noContortion) const
{
    ImpForcePossibilities();
    // Distorting always deforms the outline, so a request without contortion is refused outright.
    return !noContortion && m_bContortionPossible && !m_bResizeProtect;
}

bool CGVEditView::IsCombinePossible(int onePolygon) const
{
    ImpForcePossibilities();
    return onePolygon ? m_bCombineNoPolyPolyPossible : m_bCombinePossible;
}

bool CGVEditView::IsDismantlePossible(int toLines) const
{
    ImpForcePossibilities();
    return toLines ? m_bDismantleMakeLinesPossible : m_bDismantlePossible;
}

bool CGVEditView::IsAlignPossible() const
{
    ImpForcePossibilities();
    const unsigned long n = m_aMark.GetMarkCount();
    if (!n)
        return false;
    // One mark must itself be movable; among several it is enough that one can move.
    return n == 1 ? m_bMoveAllowed : m_bOneOrMoreMovable;
}

// ---- the view's end of an undo group ----

void CGVEditView::EndUndo()
{
    // Connectors are repaired only when the outermost group closes; nested groups leave it to that
    // one. It has to happen before the model's EndUndo, so that the records made here still belong
    // to the group.
    if (m_pModel && m_pModel->GetUndoLevel() == 1) {
        ForceEdgesOfMarkedNodes();
        const unsigned long all = m_aAllMarkedObjects.Count();
        for (unsigned long i = 0; i < all; ++i) {
            auto* edge = static_cast<CGVDrawShape*>(m_aAllMarkedObjects.GetObject(i));
            if (!edge || !edge->IsEdge())
                continue;
            for (int end = 0; end < 2; ++end) {
                CGVDrawShape* node = edge->GetConnectedNode(end);
                // An end whose node is marked as well stays attached. For other nodes
                // CheckNodeConnection decides whether the connection still holds.
                if (!node || m_aAllMarkedObjects.GetPos(node) != YPL_NO_POSITION)
                    continue;
                if (edge->CheckNodeConnection(end))
                    continue;
                // The record is made before the disconnect so that it captures the connector while
                // it is still attached.
                m_pModel->AddUndo(new CGVUndoGeoObj(*edge));
                edge->DisconnectFromNode(end);
            }
        }
        for (unsigned long i = 0; i < m_aMarkedEdgesOfMarkedNodes.GetMarkCount(); ++i)
            if (CGVDrawShape* edge = m_aMarkedEdgesOfMarkedNodes.GetMark(i)->GetObj())
                edge->SetEdgeTrackDirty();
    }
    // Runs at each nesting level, and also without a model.
    AdjustMarkHdl(1);
    if (m_pModel)
        m_pModel->EndUndo();
}

// ---- deleting, inserting and replacing ----

void CGVEditView::DeleteMarked(GVPMarkList& list)
{
    // Deletes in two passes, first an undo record for each shape, then the removals. The group
    // opened here nests inside a caller's group if there is one.
    const unsigned long n = list.GetMarkCount();
    if (!n || !m_pModel)
        return;
    list.ForceSort();
    m_pModel->BegUndo();
    QVector<CGVUndoDelObj*> actions(int(n), nullptr);
    for (unsigned long i = n; i-- > 0;) {
        CGVDrawShape* shape = list.GetMark(i)->GetObj();
        // Made while all shapes are still in their lists, before a removal can change positions.
        actions[int(i)] = new CGVUndoDelObj(*shape);
        m_pModel->AddUndo(actions[int(i)]);
    }
    if (GVPObjList* firstList = list.GetMark(0)->GetObj()->GetObjList())
        if (firstList->IsObjOrdNumsDirty())
            firstList->RecalcObjOrdNums();
    // Goes from the last mark to the first so that a removal does not shift positions still to be
    // used: with marks at 1 and 3, taking out 3 first leaves 1 valid.
    for (unsigned long i = n; i-- > 0;) {
        CGVDrawShape* shape = list.GetMark(i)->GetObj();
        if (GVPObjList* own = shape->GetObjList()) {
            own->RemoveObject(shape->GetOrdNum());
            // Once out of its list the shape has no owner there, so the undo action takes it over.
            // A shape that had no list is not handed over.
            actions[int(i)]->SetOwner(1);
        }
    }
    EndUndo();
}

void CGVEditView::DeleteMarkedObj()
{
    if (!m_aMark.GetMarkCount() || !m_pModel)
        return;
    // A running interaction may refer to the shapes about to go, so it is ended before the marks
    // are touched.
    BrkAction();
    HideMarkHdl();
    // The step repeats as this command on the marks of the moment.
    m_pModel->BegUndo(QStringLiteral("Delete Marked Obj"), m_aMark.GetMarkDescription(), GVP_REPEAT_DELETE);
    // The marks go before the shapes, so that no mark outlives its shape.
    GVPMarkList marks(m_aMark);
    m_aMark.Clear();
    m_aHdl.Clear();
    // Works on the copied marks and opens a nested group, so the connector repair waits for the
    // EndUndo below.
    DeleteMarked(marks);
    EndUndo();
    // The mark list was cleared directly, so the change has to be announced by hand; this also
    // makes the possibilities dirty.
    MarkListHasChanged();
}

quint8 CGVEditView::ImpActiveLayerId(const CGVLayerAdmin& admin) const
{
    const int id = admin.GetLayerID(GetActiveLayer(), 1);
    // Accepts ids 0 to 254; a negative id and 255 or more all become layer 0.
    return id < 0 || id >= 255 ? 0 : quint8(id);
}

bool CGVEditView::ImpLayerOpen(const CGVPageView& pageView, quint8 id)
{
    return pageView.GetVisibleLayers().Contains(id) && !pageView.GetLockedLayers().Contains(id);
}

// Returns 1 when the shape was taken in and 0 otherwise. Option bits: 1 leaves the shape unmarked,
// 2 keeps the existing marks, 4 applies the default style sheet and attributes, 8 puts it on the
// active layer, 16 inserts through NbcInsertObject.
int CGVEditView::InsertObject(CGVDrawShape* shape, CGVPageView* pageView, unsigned options)
{
    if (!shape || !pageView || !m_pModel)
        return 0;
    if (options & 8) {
        const quint8 id = ImpActiveLayerId(m_pModel->GetLayerAdmin());
        const CGVLayer* layer = m_pModel->GetLayerAdmin().GetLayerPerID(id);
        const QString name = layer ? layer->GetName() : GetActiveLayer();
        if ((layer && pageView->IsLayerLocked(name)) || (layer && !pageView->IsLayerVisible(name))) {
            // A locked or hidden layer refuses the shape, and it is destroyed here; the caller
            // must not touch it after this 0. The other returns of 0 do not delete it.
            delete shape;
            return 0;
        }
        shape->NbcSetLayer(id);
    }
    if (options & 4) {
        if (CGVStyleSheet* sheet = GetDefaultStyleSheet())
            shape->NbcSetStyleSheet(sheet, 0);
        if (const GVPXItemSet* attr = GetDefaultAttr())
            shape->SetItemSet(*attr);
    }
    // A shape that already sits in a list is not inserted again, but it still gets its undo record
    // and its mark.
    if (!shape->GetObjList()) {
        GVPObjList* list = pageView->GetObjList();
        if (!list)
            return 0;
        shape->SetKeyId1(list->GetUniqueName(shape));
        GVXInsertReason reason;
        reason.eReason = 5;
        if (options & 16)
            list->NbcInsertObject(shape, 0xFFFF, &reason);
        else
            list->InsertObject(shape, 0xFFFF, &reason);
    }
    m_pModel->AddUndo(new CGVUndoNewObj(*shape));
    if (options & 1)
        return 1;
    if (!(options & 2))
        UnmarkAllObj(nullptr);
    MarkObj(shape, pageView);
    return 1;
}

void CGVEditView::ReplaceObject(CGVDrawShape* oldShape, CGVPageView* pageView, CGVDrawShape* newShape, int mark)
{
    if (!oldShape || !newShape || !m_pModel)
        return;
    GVPObjList* list = oldShape->GetObjList();
    if (!list)
        return;
    // Created before the swap, while the old shape still has its list and position. No undo group
    // is opened here, so grouping is up to the caller.
    m_pModel->AddUndo(new CGVUndoReplaceObj(*oldShape, *newShape));
    list->ReplaceObject(newShape, oldShape->GetOrdNum());
    if (mark && pageView)
        MarkObj(newShape, pageView);
}

// The list must not contain null pointers, as each entry is used unchecked. An empty list leaves
// no undo step behind.
void CGVEditView::ChangeShapesPropAction(const QList<CGVDrawShape*>& shapes, const FANY& value, int propId)
{
    if (shapes.isEmpty() || !m_pModel)
        return;
    m_pModel->BegUndo(QString());
    auto* action = new CGVMultiShapePropAction(*m_pModel, 0);
    // The actions read the old values, so they are made before the writes.
    action->AddShapes(shapes, value, propId);
    for (CGVDrawShape* shape : shapes)
        shape->PutPropValue(propId, value);
    // Added before EndUndo so that it falls into the group opened above.
    m_pModel->AddUndo(action);
    EndUndo();
}

void CGVEditView::CopyMarkedObj()
{
    if (!m_pModel)
        return;
    m_aMark.ForceSort();
    ForceEdgesOfMarkedNodes();
    // A separate copy is needed because m_aMark is emptied and refilled with the clones below.
    GVPMarkList source(m_aMark);
    for (unsigned long i = 0; i < m_aEdgesOfMarkedNodes.GetMarkCount(); ++i) {
        GVPMark edge(*m_aEdgesOfMarkedNodes.GetMark(i));
        // User value 1 tags connectors that come along because a node they touch is marked; the
        // loop below copies them but does not mark the copies.
        edge.SetUser(1);
        source.InsertEntry(edge);
    }
    // Sorted again after adding the connectors, so that the clones are inserted in the order of
    // their originals.
    source.ForceSort();
    m_aMark.Clear();
    YPLCloneList clones;
    for (unsigned long i = 0; i < source.GetMarkCount(); ++i) {
        const GVPMark* mark = source.GetMark(i);
        CGVDrawShape* clone = mark->GetObj()->Clone();
        if (!clone)
            continue;
        GVPObjList* list = mark->GetPageView() ? mark->GetPageView()->GetObjList() : mark->GetObj()->GetObjList();
        if (!list) {
            // The clone belongs to no list yet, so it would leak if it were just skipped.
            delete clone;
            continue;
        }
        clone->SetKeyId1(list->GetUniqueName(clone));
        GVXInsertReason reason;
        reason.eReason = 5;
        list->InsertObject(clone, 0xFFFF, &reason);
        m_pModel->AddUndo(new CGVUndoCopyObj(*clone));
        clones.AddPair(mark->GetObj(), clone);
        if (mark->GetUser() == 0) {
            GVPMark copy(*mark);
            copy.SetObj(clone);
            m_aMark.InsertEntry(copy);
        }
    }
    // Has to wait until all clones exist, since a connector and its nodes may be cloned in either
    // order.
    clones.CopyConnections();
    MarkListHasChanged();
}

GVPPoint CGVEditView::ImpOffset(const GVPMark& mark)
{
    return mark.GetPageView() ? mark.GetPageView()->GetOffset() : GVPPoint(0, 0);
}
