// The edit view: merging, combining and dismantling outlines.
#include "kernel/view/gveditview.h"

#include "kernel/geometry/gvpcompletewatcher.h"
#include "kernel/geometry/vector3d.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvundoaction.h"
#include "kernel/items/gvundoobjlist.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/model/gvpobjlistiter.h"
#include "kernel/painter/gvxtextparaobject.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/view/gvpageview.h"

#include <cstdlib>
#include <memory>

namespace {

// Joins marked shapes into one outline and splits outlines into separate shapes. Merging applies a
// boolean operation to two sets of polygons, combining collects polygons into one path and can
// chain them into a single line, and dismantling goes the other way. Each command runs inside one
// undo step, creates and marks its result first, and takes the sources out afterwards, because
// attributes are still copied from them. The combine path shares the m_bCombineError flag, which
// the outline getters and the chaining step set when a size limit is exceeded.
constexpr quint32 kMaxPolygons = 0xFFFF;
// Sums are formed in 32 bits before they are compared with these limits. 40000 plus 30000 points
// gives 70000 and is refused; in 16 bits it would wrap to 4464 and pass.
constexpr quint32 kMaxPoints = 65520;

// Sum of the horizontal and vertical distances, so (0,0) to (3,4) gives 7 and not 5. The
// tolerances below are measured this way.
long manhattan(const GVPPoint& a, const GVPPoint& b)
{
    return std::labs(long(a.x) - b.x) + std::labs(long(a.y) - b.y);
}

quint32 pointTotal(const YPLXPolyPolygon& outline)
{
    quint32 n = 0;
    for (quint16 i = 0; i < outline.Count(); ++i)
        n += outline.GetObject(i)->GetPointCount();
    return n;
}

// The first and last point of a polygon must not be left flagged as control points after pieces
// were cut or joined. An empty polygon returns early because n - 1 would wrap to 65535.
void normalEnds(YPLXPolygon& poly)
{
    const quint16 n = poly.GetPointCount();
    if (!n)
        return;
    poly.SetFlags(0, XPOLY_NORMAL);
    poly.SetFlags(quint16(n - 1), XPOLY_NORMAL);
}

// The points of s in order or reversed, without the point next to the
// polygon it joins when that lies within the tolerance.
YPLXPolygon joinPiece(const YPLXPolygon& s, bool reversed, bool dropFirst, bool dropLast)
{
    YPLXPolygon piece;
    const quint16 n = s.GetPointCount();
    for (quint16 k = 0; k < n; ++k) {
        // First and last refer to the order of the output, after any reversal, not to the order in
        // s.
        if ((k == 0 && dropFirst) || (k == n - 1 && dropLast))
            continue;
        // With four points reversed, the source indexes run 3, 2, 1, 0, and each flag travels with
        // its point.
        const quint16 at = reversed ? quint16(n - 1 - k) : k;
        piece.Insert(piece.GetPointCount(), s[at], s.GetFlags(at));
    }
    return piece;
}

// Each path is given a common direction before it joins the target. Subtracting relies on this, as
// it flips one whole operand against the other.
void addCutterPolygons(GVPCompleteWatcher& target, const CGVPathShape& path)
{
    GVPCompleteWatcher polys(path.GetPathPoly(), 1.0);
    polys.SetDirections(Vector3D(0.0, 0.0, 1.0));
    target.Insert(polys);
}

// The name is made unique before the shape enters the list, and the undo action is built once it
// is in.
void insertNewShape(CGVDataModel& model, GVPObjList& list, unsigned long pos, CGVDrawShape* shape,
                    const CGVDrawShape* ref, int storedPosition)
{
    shape->SetKeyId1(list.GetUniqueName(shape));
    GVXInsertReason reason;
    reason.eReason = 5;
    reason.pRefObj = ref;
    list.InsertObject(shape, pos, &reason);
    model.AddUndo(new CGVUndoNewObj(*shape, storedPosition));
}

} // namespace

void CGVEditView::ImpCopyAttributes(const CGVDrawShape* source, CGVDrawShape* destination) const
{
    // A group is represented by its first leaf shape; a group without leaves leaves the
    // destination unchanged.
    if (source && source->GetSubList()) {
        GVPObjListIter it(*source, GVX_IM_DEEPNOGROUPS);
        source = it.IsMore() ? it.Next() : nullptr;
    }
    if (!source || !destination || !m_pModel)
        return;
    // A copy keeps the source's which-id ranges; an empty set on the pool
    // would take none of its items.
    const GVPXItemSet set(source->GetItemSet());
    // Clearing first keeps items the destination already had from surviving where the source sets
    // none.
    destination->ClearItem(0);
    destination->SetItemSet(set);
    destination->NbcSetLayer(quint8(source->GetLayer()));
    destination->NbcSetStyleSheet(source->GetStyleSheet(), 1);
}

// Nothing marked, or no page view to take the result: nothing happens and
// nothing is recorded, instead of an empty path or a crash.
void CGVEditView::MergeMarkedObjects(GVPMergeMode mode)
{
    CGVPageView* pv = GetPageViewPvNum(0);
    if (!m_pModel || !pv || !pv->GetPage() || !m_aMark.GetMarkCount())
        return;
    m_aMark.ForceSort();
    m_pModel->BegUndo();
    // The conversion opens its own undo step inside this one and exchanges the marked shapes,
    // which is why the marks are sorted and counted again afterwards.
    ConvertMarkedToPolyObj(1);
    m_aMark.ForceSort();
    if (!m_aMark.GetMarkCount()) {
        EndUndo();
        return;
    }
    GVPCompleteWatcher a;
    GVPCompleteWatcher b;
    bool firstComplete = false;
    GVPMarkList removal;
    const CGVDrawShape* attrSource = nullptr;
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const GVPMark* mark = m_aMark.GetMark(i);
        CGVDrawShape* shape = mark->GetObj();
        // Shapes feed the first operand until it holds a polygon; those after that go to the
        // second. If the first mark yields nothing and the second does, the second becomes the
        // base and the third is merged with, cut from or intersected with it.
        GVPCompleteWatcher& target = firstComplete ? b : a;
        if (shape->GetSubList()) {
            // The paths inside a group go to the same operand, so the group acts as one shape.
            GVPObjListIter it(*shape, GVX_IM_DEEPWITHGROUPS);
            while (it.IsMore())
                if (const auto* path = dynamic_cast<const CGVPathShape*>(it.Next()))
                    addCutterPolygons(target, *path);
        } else if (const auto* path = dynamic_cast<const CGVPathShape*>(shape)) {
            addCutterPolygons(target, *path);
        }
        if (!firstComplete)
            firstComplete = a.Count() > 0;
        removal.InsertEntry(GVPMark(shape, mark->GetPageView()));
        if (!attrSource)
            attrSource = shape;
    }
    const CGVDrawShape* last = m_aMark.GetMark(m_aMark.GetMarkCount() - 1)->GetObj();
    CGVPage* page = pv->GetPage();
    // The result goes directly above the last marked shape. The page count caps the position,
    // because that shape's number may come from a different list than the page.
    const unsigned long insPos = qMin<unsigned long>(last->GetOrdNum() + 1, page->count());

    switch (mode) {
    case GVPMERGE_MERGE:
        a.Insert(b);
        a.Merge(false, false);
        break;
    case GVPMERGE_SUBTRACT:
        // Each operand is merged on its own first, then the second is flipped so that its area
        // counts against the first when the two are joined.
        a.Merge(false, false);
        b.Merge(false, false);
        b.FlipDirections();
        a.Insert(b);
        a.Merge(false, false);
        a.Merge(false, false);
        break;
    case GVPMERGE_INTERSECT:
        a.Merge(false, false);
        b.Merge(false, false);
        a.Insert(b);
        // Intersection differs from union in this second argument, after each operand has been
        // merged by itself.
        a.Merge(false, true);
        break;
    }

    auto* result = new CGVPathShape(11, a.GetXPolyPolygon());
    // This must come before DeleteMarked below, since the attributes and the reference come from a
    // shape that is about to go.
    ImpCopyAttributes(attrSource, result);
    insertNewShape(*m_pModel, *page, insPos, result, attrSource, 0);
    // Only the result stays marked; the merged shapes leave their lists.
    for (unsigned long i = 0; i < removal.GetMarkCount(); ++i) {
        const unsigned long at = m_aMark.FindObject(removal.GetMark(i)->GetObj());
        if (at != 0xFFFF)
            m_aMark.DeleteMark(at);
    }
    MarkObj(result, pv);
    removal.ForceSort();
    // Indexed by mode, so the order of the entries must follow the enumerators.
    static const char* const titles[] = { "Merge", "Substract", "Intersect" };
    if (mode >= GVPMERGE_MERGE && mode <= GVPMERGE_INTERSECT)
        m_pModel->SetUndoComment(QString::fromLatin1(titles[mode]), removal.GetMarkDescription());
    DeleteMarked(removal);
    EndUndo();
    MarkListHasChanged();
}

// Returns the outline of one shape that is not a group. A path without text is read directly when
// combine is set; anything else goes through a temporary conversion, which is freed on return. No
// conversion gives an empty outline.
YPLXPolyPolygon CGVEditView::ImpGetXPolyPoly1(const CGVDrawShape* shape, int combine)
{
    const auto* path = dynamic_cast<const CGVPathShape*>(shape);
    if (path && !path->GetGVXTextParaObject() && combine)
        return path->GetPathPoly();
    YPLXPolyPolygon result;
    std::unique_ptr<CGVDrawShape> converted(shape->ConvertToPolyObj(combine, 0));
    if (!converted)
        return result;
    if (converted->GetSubList()) {
        GVPObjListIter it(*converted, GVX_IM_DEEPNOGROUPS);
        while (it.IsMore()) {
            const auto* member = dynamic_cast<const CGVPathShape*>(it.Next());
            if (!member)
                continue;
            // On overflow the flag is set and the part gathered so far is returned, so callers
            // have to check the flag.
            if (quint32(result.Count()) + member->GetPathPoly().Count() > kMaxPolygons) {
                m_bCombineError = 1;
                break;
            }
            result.Insert(member->GetPathPoly());
        }
    } else if (const auto* p = dynamic_cast<const CGVPathShape*>(converted.get())) {
        result = p->GetPathPoly();
    }
    return result;
}

// For a group, gathers the outlines of its leaves in order and stops as soon as the error flag is
// set.
YPLXPolyPolygon CGVEditView::ImpGetXPolyPoly(const CGVDrawShape* shape, int combine)
{
    if (!shape->GetSubList())
        return ImpGetXPolyPoly1(shape, combine);
    YPLXPolyPolygon result;
    GVPObjListIter it(*shape, GVX_IM_DEEPNOGROUPS);
    while (it.IsMore() && !m_bCombineError) {
        const YPLXPolyPolygon part = ImpGetXPolyPoly1(it.Next(), combine);
        if (quint32(result.Count()) + part.Count() > kMaxPolygons) {
            m_bCombineError = 1;
            break;
        }
        result.Insert(part);
    }
    return result;
}

// Chains the polygons into one, attaching each at whichever end lies nearer and reversing it if
// needed. If the points would exceed the limit, the flag is set and outline stays as it was.
void CGVEditView::ImpCombineToSinglePoly(YPLXPolyPolygon& outline, long tolerance)
{
    if (outline.Count() < 2)
        return;
    YPLXPolygon d(*outline.GetObject(0));
    normalEnds(d);
    for (quint16 i = 1; i < outline.Count(); ++i) {
        const YPLXPolygon& s = *outline.GetObject(i);
        if (quint32(d.GetPointCount()) + s.GetPointCount() > kMaxPoints) {
            m_bCombineError = 1;
            return;
        }
        if (!d.GetPointCount() || !s.GetPointCount()) {
            d.Insert(d.GetPointCount(), s);
        } else {
            // The four end points are copied before d changes. In the distances below the first
            // digit stands for the end of s and the second for the end of d, 0 being the start.
            const GVPPoint d0 = d[0];
            const GVPPoint d1 = d[quint16(d.GetPointCount() - 1)];
            const GVPPoint s0 = s[0];
            const GVPPoint s1 = s[quint16(s.GetPointCount() - 1)];
            const long d00 = manhattan(s0, d0);
            const long d10 = manhattan(s1, d0);
            const long d01 = manhattan(s0, d1);
            const long d11 = manhattan(s1, d1);
            // The start of s is nearest to the end of d, so s is appended, or reversed if its own
            // end is nearer still. With d ending at (100,0) and s starting at (103,4) the gap is
            // 7; at tolerance 10 that first point of s is dropped.
            if (d01 <= d00 && d01 <= d10) {
                if (d11 < d01)
                    d.Insert(d.GetPointCount(), joinPiece(s, true, d11 <= tolerance, false));
                else
                    d.Insert(d.GetPointCount(), joinPiece(s, false, d01 <= tolerance, false));
            } else if (d11 <= d00 && d11 <= d10) {
                d.Insert(d.GetPointCount(), joinPiece(s, true, d11 <= tolerance, false));
            } else if (d00 < d10) {
                // Here s goes in front of d, so the point that may be dropped is the last one of
                // the piece, the one touching the old start.
                d.Insert(0, joinPiece(s, true, false, d00 <= tolerance));
            } else {
                d.Insert(0, joinPiece(s, false, false, d10 <= tolerance));
            }
        }
        normalEnds(d);
    }
    outline.Clear();
    outline.Insert(d);
}

// Shapes that yield no outline are left as they are; when none yields one
// the command changes nothing and records nothing.
int CGVEditView::CombineMarkedObjects(int onePolygon)
{
    if (!m_pModel)
        return 1;
    m_aMark.ForceSort();
    {
        // This first pass merely asks whether any shape yields an outline. The flag is put back so
        // that the trial leaves no trace in it.
        const quint32 overflow = m_bCombineError;
        bool any = false;
        for (unsigned long i = 0; i < m_aMark.GetMarkCount() && !any; ++i)
            any = ImpGetXPolyPoly(m_aMark.GetMark(i)->GetObj(), 1).Count() > 0;
        m_bCombineError = overflow;
        if (!any)
            return 1;
    }
    m_pModel->BegUndo(QString(), QString(), onePolygon ? GVP_REPEAT_COMBINE_ONEPOLY : GVP_REPEAT_COMBINE);
    ConvertMarkedToPathObj(1);
    m_bCombineError = 0;
    YPLXPolyPolygon outline;
    m_aMark.ForceSort();
    GVPMarkList removal;
    quint32 points = 0;
    GVPObjList* insList = nullptr;
    unsigned long insPos = 0;
    CGVPageView* insPV = nullptr;
    const CGVDrawShape* attrSource = nullptr;
    const GVPMarkList work(m_aMark);
    // The marks are walked backwards and each part is inserted at the front, so the polygons end
    // up in mark order. The list, position and page view come from the last mark that yields an
    // outline, the attributes from the first.
    for (unsigned long i = work.GetMarkCount(); i-- > 0 && !m_bCombineError;) {
        const GVPMark* mark = work.GetMark(i);
        CGVDrawShape* shape = mark->GetObj();
        const YPLXPolyPolygon part = ImpGetXPolyPoly(shape, 1);
        if (!part.Count())
            continue;
        const quint32 partPoints = pointTotal(part);
        // Checked before anything is added, so the outline never grows beyond either limit.
        if (quint32(outline.Count()) + part.Count() > kMaxPolygons || points + partPoints > kMaxPoints) {
            m_bCombineError = 1;
            break;
        }
        points += partPoints;
        outline.Insert(part, 0);
        if (!insList) {
            insList = shape->GetObjList();
            insPos = shape->GetOrdNum() + 1;
            insPV = mark->GetPageView();
        }
        removal.InsertEntry(GVPMark(shape, mark->GetPageView()));
        attrSource = shape;
    }
    if (onePolygon && !m_bCombineError)
        ImpCombineToSinglePoly(outline, 10);
    if (outline.Count() && !m_bCombineError && insList) {
        unsigned kind = 10;
        if (outline.Count() >= 2) {
            // With two or more polygons each one is closed by repeating its first point, and the
            // result gets kind 11.
            for (quint16 k = 0; k < outline.Count(); ++k) {
                YPLXPolygon& poly = outline[k];
                const quint16 n = poly.GetPointCount();
                if (n && poly[0] != poly[quint16(n - 1)])
                    poly.Insert(n, GVPPoint(poly[0]), XPOLY_NORMAL);
            }
            kind = 11;
        } else {
            YPLXPolygon& poly = outline[0];
            const quint16 n = poly.GetPointCount();
            // A single polygon gets kind 11 if its ends meet, and otherwise keeps 10. Two points
            // or fewer are not tested for closing.
            if (n > 2) {
                const GVPPoint first = poly[0];
                const GVPPoint last = poly[quint16(n - 1)];
                if (first == last) {
                    kind = 11;
                } else if (manhattan(first, last) <= 10) {
                    // Ends within 10 of each other are pulled to their rounded midpoint: (0,0) and
                    // (6,3) are 9 apart and both become (3,2).
                    const GVPPoint mid((first.x + last.x + 1) / 2, (first.y + last.y + 1) / 2);
                    poly[0] = mid;
                    poly[quint16(n - 1)] = mid;
                    kind = 11;
                }
            }
        }
        auto* result = new CGVPathShape(kind, outline);
        ImpCopyAttributes(attrSource, result);
        if (static_cast<const XLineStyleItem&>(result->GetItem(1000)).GetValue() == 0)
            result->SetItem(XLineStyleItem(YPLXLineStyle(1)));
        insertNewShape(*m_pModel, *insList, insPos, result, attrSource, 0);
        MarkObj(result, insPV);
    }
    // After an overflow no result has been inserted, so the sources are neither unmarked nor
    // deleted.
    if (!m_bCombineError) {
        removal.ForceSort();
        m_pModel->SetUndoComment(QStringLiteral("Combine"));
        for (unsigned long i = 0; i < removal.GetMarkCount(); ++i) {
            const unsigned long at = m_aMark.FindObject(removal.GetMark(i)->GetObj());
            if (at != 0xFFFF)
                m_aMark.DeleteMark(at);
        }
        DeleteMarked(removal);
        MarkListHasChanged();
    }
    EndUndo();
    return !m_bCombineError;
}

// Splits one path into a shape per polygon or, with toLines, per line or curve segment. New shapes
// are stacked upwards from position, which is advanced for the caller so that the next path
// continues above them. A source that is not a path adds nothing.
void CGVEditView::ImpDismantleOneObject(const CGVDrawShape* source, GVPObjList& list, unsigned long& position,
                                        CGVPageView* pageView, int toLines)
{
    const auto* path = dynamic_cast<const CGVPathShape*>(source);
    if (!path || !m_pModel)
        return;
    CGVDrawShape* last = nullptr;
    const auto make = [&](unsigned kind, const YPLXPolygon& poly) {
        auto* shape = new CGVPathShape(kind, poly);
        ImpCopyAttributes(source, shape);
        insertNewShape(*m_pModel, list, position, shape, source, 1);
        MarkObj(shape, pageView);
        ++position;
        last = shape;
    };
    const YPLXPolyPolygon& outlines = path->GetPathPoly();
    bool lines = toLines != 0;
    for (quint16 i = 0; i < outlines.Count(); ++i) {
        const YPLXPolygon& poly = *outlines.GetObject(i);
        const quint16 count = poly.GetPointCount();
        if (!count)
            continue;
        if (count <= 1)
            lines = false;
        if (!lines) {
            make(path->GetObjIdentifier(), poly);
            continue;
        }
        // Each segment starts on the point where the previous one ended. Five points whose second
        // and third are control points give a curve from points 0 to 3 and then a line from 3 to
        // 4.
        for (quint16 n = 0;;) {
            YPLXPolygon segment;
            unsigned kind = 9;
            // A curve needs four points, its two ends and the two controls between; if fewer
            // remain, a line is made.
            if (poly.IsControl(quint16(n + 1)) && n + 3 < count) {
                for (quint16 k = 0; k < 4; ++k)
                    segment.Insert(k, poly[quint16(n + k)], poly.GetFlags(quint16(n + k)));
                kind = 10;
                // Moves on by two, and the increment at the end of the loop adds the third step to
                // the end point of the curve.
                n = quint16(n + 2);
            } else {
                segment.Insert(0, poly[n], XPOLY_NORMAL);
                segment.Insert(1, poly[quint16(n + 1)], poly.GetFlags(quint16(n + 1)));
            }
            normalEnds(segment);
            make(kind, segment);
            if (n + 2 >= count)
                break;
            ++n;
        }
    }
    // The source's text goes with its last piece rather than with the source.
    if (last && path->GetGVXTextParaObject()) {
        last->SetObjectCaption(path->GetObjectCaption());
        last->SetGVXTextParaObject(path->GetGVXTextParaObject()->Clone());
    }
}

void CGVEditView::DismantleMarkedObjects(int toLines)
{
    if (!m_pModel)
        return;
    m_aMark.ForceSort();
    m_pModel->BegUndo(QString(), QString(), toLines ? GVP_REPEAT_DISMANTLE_LINES : GVP_REPEAT_DISMANTLE);
    const GVPMarkList work(m_aMark);
    GVPObjList* previous = nullptr;
    for (unsigned long i = work.GetMarkCount(); i-- > 0;) {
        const GVPMark* mark = work.GetMark(i);
        CGVDrawShape* shape = mark->GetObj();
        GVPObjList* list = shape->GetObjList();
        if (!list)
            continue;
        // Positions are read from order numbers, so a list is renumbered if needed when the loop
        // enters it.
        if (list != previous && list->IsObjOrdNumsDirty())
            list->RecalcObjOrdNums();
        previous = list;
        if (!ImpCanDismantle(shape, toLines))
            continue;
        // The pieces start directly above the source, which keeps its own number until it is
        // removed.
        unsigned long pos = shape->GetOrdNum() + 1;
        if (!shape->GetSubList()) {
            ImpDismantleOneObject(shape, *list, pos, mark->GetPageView(), toLines);
        } else {
            // Pieces from inside a group go into the list that holds the group, because the group
            // is removed as a whole afterwards.
            GVPObjListIter it(*shape, GVX_IM_DEEPNOGROUPS);
            while (it.IsMore())
                ImpDismantleOneObject(it.Next(), *list, pos, mark->GetPageView(), toLines);
        }
        // The action is created while the shape is still in the list, and takes ownership after
        // the removal.
        auto* del = new CGVUndoDelObj(*shape);
        m_pModel->AddUndo(del);
        list->RemoveObject(shape->GetOrdNum());
        del->SetOwner(1);
        const unsigned long at = m_aMark.FindObject(shape);
        if (at != 0xFFFF)
            m_aMark.DeleteMark(at);
    }
    m_pModel->SetUndoComment(QStringLiteral("Dismantle_Lines"));
    EndUndo();
    MarkListHasChanged();
}
