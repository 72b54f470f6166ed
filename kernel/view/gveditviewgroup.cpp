// The edit view: grouping, ungrouping and conversion of the marked shapes.
#include "kernel/view/gveditview.h"

#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvundoaction.h"
#include "kernel/items/gvundoobjlist.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/model/gvpobjlistiter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/view/gvpageview.h"

namespace {

// Turns the marked shapes into groups, breaks groups up again, and replaces marked shapes by path
// or polygon versions. The public commands sort the mark list, open an undo step, work on a copy
// of the marks because the live list changes underneath, and close the step again. Both grouping
// commands record the removal of the shapes themselves and leave the rest to one shared helper,
// which builds a group per page view. Both conversion commands run through one loop that swaps
// each shape in its own list. Positions come from order numbers, so a stale list is renumbered
// before grouping reads them.
FANY boolValue(bool on)
{
    FANY v;
    v.nKind = 0;
    v.bVal = on ? 1 : 0;
    return v;
}

// Kind 4 goes with the dVal member, as kind 0 goes with bVal above; kind and member have to be set
// as a pair.
FANY doubleValue(double d)
{
    FANY v;
    v.nKind = 4;
    v.dVal = d;
    return v;
}

// Order numbers are used as list positions below, so they must be current before a shape is
// removed by its number. A null list is accepted.
void renumberIfDirty(GVPObjList* list)
{
    if (list && list->IsObjOrdNumsDirty())
        list->RecalcObjOrdNums();
}

// The state presets of a group made by GroupMarkedWithState: hit children,
// two-click button, two states, cycling animation, then the range.
void applyStatePresets(CGVDrawShape& group, int kind)
{
    struct Preset
    {
        bool twoClick;
        bool twoStatus;
        bool cycle;
        bool range;
    };
    static const Preset presets[] = {
        { false, false, false, false },
        { true, true, false, true },
        { false, true, false, true },
        { false, false, true, true },
    };
    // An unknown kind leaves the group's properties as they were; the caller still sets the state
    // string and type.
    if (kind < 0 || kind > 3)
        return;
    // Kind 1, for example, turns on two-click and two-status, leaves cycling off and sets the
    // range 0 to 100. Kind 0 switches the three flags off and writes no range.
    const Preset& p = presets[kind];
    group.PutPropValue(P_ID_ALLOW_HIT_CHILD, boolValue(false));
    group.PutPropValue(P_ID_WITH_TWO_BUTTONCLICK, boolValue(p.twoClick));
    group.PutPropValue(P_ID_WITH_TWO_STATUS, boolValue(p.twoStatus));
    group.PutPropValue(P_ID_WITH_CYCLE_ANIMATE, boolValue(p.cycle));
    if (p.range) {
        group.PutPropValue(P_ID_EXT_MINVALUE, doubleValue(0.0));
        group.PutPropValue(P_ID_EXT_MAXVALUE, doubleValue(100.0));
    }
}

// Both grouping commands: the template (or a new group) per page view, and
// for the state group the member names and presets.
void groupMarks(GVPMarkList& marks, CGVDataModel& model,
                       const QVector<CGVPageView*>& pageViews, const CGVDrawShape* templ, const int* stateKind,
                       const QString& stateString, const QString& stateType)
{
    GVPMarkList newMarks;
    // Marks are deleted from the live list while the loop runs, so the indexes used here come from
    // a copy.
    GVPMarkList work(marks);
    for (CGVPageView* pv : pageViews) {
        GVPObjList* pageList = pv->GetObjList();
        GVPObjList* page = pv->GetPage();
        if (!pageList)
            continue;
        renumberIfDirty(pageList);
        // Appending is the fallback: it stays in force when none of the marked shapes sits
        // directly in the page view's list.
        unsigned long insPos = pageList->count();
        bool pending = true;
        CGVDrawShape* group = nullptr;
        GVPObjList* members = nullptr;
        CGVDrawShape* top = nullptr;
        CGVDrawShape* topOnPage = nullptr;
        GVPObjList* previous = nullptr;
        // Running from the last mark to the first means that removing a shape leaves the order
        // numbers of those still to come in the same list unchanged.
        for (unsigned long i = work.GetMarkCount(); i-- > 0;) {
            const GVPMark* mark = work.GetMark(i);
            if (mark->GetPageView() != pv)
                continue;
            CGVDrawShape* shape = mark->GetObj();
            GVPObjList* own = shape->GetObjList();
            if (!own)
                continue;
            if (!group) {
                // The state group ignores a template. A clone without a sub-list could not take
                // members, so it is dropped and a plain group shape is used instead.
                if (templ && !stateKind)
                    group = templ->Clone();
                if (group && !group->GetSubList()) {
                    delete group;
                    group = nullptr;
                }
                if (!group)
                    group = new CGVGroupShape;
                members = group->GetSubList();
            }
            if (own != previous)
                renumberIfDirty(own);
            previous = own;
            // The first shape met in the page list fixes the spot just above it, and each removal
            // from that list then lowers it by one. With marks at 2, 5 and 7 the position goes 8,
            // 7, 6, 5, so the group lands where shape 7 stood relative to the unmarked shapes.
            if (own == pageList && pending) {
                insPos = shape->GetOrdNum() + 1;
                pending = false;
            }
            own->RemoveObject(shape->GetOrdNum());
            if (own == pageList)
                --insPos;
            // The name is made unique among the members already moved, so it has to be set before
            // this shape joins them. Existing names are kept.
            if (stateKind && shape->GetKeyId1().isEmpty())
                shape->SetKeyId1(members->GetUniqueName(shape));
            GVXInsertReason reason;
            reason.eReason = 5;
            // Inserting at the front while walking backwards restores the original stacking order
            // inside the group.
            members->InsertObject(shape, 0, &reason);
            const unsigned long at = marks.FindObject(shape);
            if (at != 0xFFFF)
                marks.DeleteMark(at);
            if (!top)
                top = shape;
            if (own == page && !topOnPage)
                topOnPage = shape;
        }
        // No group was made if this page view had no marked shape that belongs to a list.
        if (!group)
            continue;
        if (stateKind) {
            group->SetStateString(stateString);
            applyStatePresets(*group, *stateKind);
            group->SetStateType(stateType);
        }
        newMarks.InsertEntry(GVPMark(group, pv));
        const unsigned long n = members->count();
        group->SetRectsDirty(0);
        // The name is chosen against the page list before the group itself is in it.
        group->SetKeyId1(pageList->GetUniqueName(group));
        GVXInsertReason reason;
        reason.eReason = 5;
        // A shape taken straight from the page is preferred as reference; one from another list
        // serves if there is none.
        reason.pRefObj = topOnPage ? topOnPage : top;
        pageList->InsertObject(group, insPos, &reason);
        // The group is recorded first, then its members from front to back. Together with the
        // removals recorded by the caller this covers the whole move.
        model.AddUndo(new CGVUndoNewObj(*group, 1));
        for (unsigned long k = 0; k < n; ++k)
            model.AddUndo(new CGVUndoInsertObj(*members->GetObj(k)));
    }
    // The new groups are marked after the loop, so they never become members themselves.
    marks.Merge(newMarks, 0);
}

} // namespace

void CGVEditView::GroupMarked(const CGVDrawShape* templ)
{
    if (!m_aMark.GetMarkCount() || !m_pModel)
        return;
    m_pModel->BegUndo(QStringLiteral("Make Group"));
    m_aMark.ForceSort();
    // The removals are recorded while each shape still sits in its old list, because groupMarks
    // takes it out. Shapes without a list are skipped here and there alike.
    for (unsigned long i = m_aMark.GetMarkCount(); i-- > 0;)
        if (m_aMark.GetMark(i)->GetObj()->GetObjList())
            m_pModel->AddUndo(new CGVUndoRemoveObj(*m_aMark.GetMark(i)->GetObj()));
    groupMarks(m_aMark, *m_pModel, m_aPageViews, templ, nullptr, QString(), QString());
    MarkListHasChanged();
    EndUndo();
}

void CGVEditView::GroupMarkedWithState(int kind, const QString& stateString, const QString& stateType)
{
    if (!m_aMark.GetMarkCount() || !m_pModel)
        return;
    m_pModel->BegUndo(QStringLiteral("Make Group"));
    m_aMark.ForceSort();
    for (unsigned long i = m_aMark.GetMarkCount(); i-- > 0;)
        if (m_aMark.GetMark(i)->GetObj()->GetObjList())
            m_pModel->AddUndo(new CGVUndoRemoveObj(*m_aMark.GetMark(i)->GetObj()));
    // Passing the address of kind selects the state variant, so kind 0 still differs from the
    // plain command's null pointer.
    groupMarks(m_aMark, *m_pModel, m_aPageViews, nullptr, &kind, stateString, stateType);
    MarkListHasChanged();
    EndUndo();
}

// Replaces each marked group by its members, one level deep: a group inside the group comes out
// whole. Marked shapes that are not groups stay marked and untouched.
void CGVEditView::UnGroupMarked()
{
    if (!m_pModel)
        return;
    GVPMarkList newMarks;
    m_pModel->BegUndo(QStringLiteral("Ungroup"), QStringLiteral("Ungroup"), GVP_REPEAT_UNGROUP);
    m_aMark.ForceSort();
    const GVPMarkList work(m_aMark);
    unsigned long dissolved = 0;
    for (unsigned long i = work.GetMarkCount(); i-- > 0;) {
        const GVPMark* mark = work.GetMark(i);
        CGVDrawShape* group = mark->GetObj();
        GVPObjList* members = group->GetSubList();
        GVPObjList* list = group->GetObjList();
        if (!members || !list)
            continue;
        ++dissolved;
        unsigned long p = group->GetOrdNum();
        const unsigned long n = members->count();
        for (unsigned long k = n; k-- > 0;)
            m_pModel->AddUndo(new CGVUndoRemoveObj(*members->GetObj(k)));
        // Members are taken from the front and placed from the group's position upwards, which
        // pushes the group up. A group at 4 with three members leaves them at 4, 5 and 6 and ends
        // at 7 itself.
        for (unsigned long k = 0; k < n; ++k) {
            CGVDrawShape* member = members->RemoveObject(0);
            GVXInsertReason reason;
            reason.eReason = 5;
            reason.pRefObj = group;
            list->InsertObject(member, p, &reason);
            m_pModel->AddUndo(new CGVUndoInsertObj(*member, 1));
            newMarks.InsertEntry(GVPMark(member, mark->GetPageView()), 0);
            ++p;
        }
        auto* del = new CGVUndoDelObj(*group);
        m_pModel->AddUndo(del);
        // The group's number is read afresh because the inserted members have moved it. The undo
        // action becomes owner once the list has let the group go.
        list->RemoveObject(group->GetOrdNum());
        del->SetOwner(1);
        const unsigned long at = m_aMark.FindObject(group);
        if (at != 0xFFFF)
            m_aMark.DeleteMark(at);
    }
    if (dissolved)
        m_pModel->SetUndoComment(QStringLiteral("Ungroup"));
    EndUndo();
    if (dissolved) {
        m_aMark.Merge(newMarks, 1);
        MarkListHasChanged();
    }
}

void CGVEditView::ConvertMarkedToPathObj(int lineToArea)
{
    ImpConvertTo(1, lineToArea);
}

void CGVEditView::ConvertMarkedToPolyObj(int lineToArea)
{
    ImpConvertTo(0, lineToArea);
}

// Converts marked shapes in place, with path choosing between path and polygon. For a group the
// leaves inside are converted and the group stays, so its mark needs no change.
void CGVEditView::ImpConvertTo(int path, int lineToArea)
{
    if (!m_aMark.GetMarkCount() || !m_pModel)
        return;
    const QString title = lineToArea ? QStringLiteral("Convert To") : path ? QStringLiteral("Path") : QStringLiteral("Line");
    m_pModel->BegUndo(title);
    m_aMark.ForceSort();
    const GVPMarkList work(m_aMark);
    QList<CGVDrawShape*> made;
    bool replaced = false;
    for (unsigned long i = work.GetMarkCount(); i-- > 0;) {
        const GVPMark* mark = work.GetMark(i);
        CGVDrawShape* shape = mark->GetObj();
        if (shape->GetSubList()) {
            GVPObjListIter it(*shape, GVX_IM_DEEPNOGROUPS);
            while (it.IsMore())
                if (CGVDrawShape* converted = ImpConvertOneObj(it.Next(), path, lineToArea))
                    made << converted;
            continue;
        }
        CGVDrawShape* converted = ImpConvertOneObj(shape, path, lineToArea);
        if (!converted)
            continue;
        const unsigned long at = m_aMark.FindObject(shape);
        if (at != 0xFFFF) {
            // Copying the mark keeps its page view and other settings; just the shape is
            // exchanged.
            GVPMark mark2(*mark);
            mark2.SetObj(converted);
            m_aMark.ReplaceMark(mark2, at);
        }
        made << converted;
        replaced = true;
    }
    MarkShapes(made);
    EndUndo();
    // Handles and listeners are refreshed here when a directly marked shape was exchanged, not
    // when the changes were all inside groups.
    if (replaced) {
        AdjustMarkHdl(1);
        MarkListHasChanged();
    }
}

// Returns the replacement now standing in the shape's list, or null if the shape is null, cannot
// be converted or has no list.
CGVDrawShape* CGVEditView::ImpConvertOneObj(CGVDrawShape* shape, int path, int lineToArea)
{
    CGVDrawShape* converted = shape ? shape->ConvertToPolyObj(path, lineToArea) : nullptr;
    if (!converted)
        return nullptr;
    GVPObjList* list = shape->GetObjList();
    if (!list) {
        // Nobody would own a conversion of a shape outside any list.
        delete converted;
        return nullptr;
    }
    // The undo action is built while the old shape is still in its list, before the exchange.
    m_pModel->AddUndo(new CGVUndoReplaceObj(*shape, *converted));
    list->ReplaceObject(converted, shape->GetOrdNum());
    return converted;
}
