/*
 * Passes repeat requests on to draw views and runs a group of undo actions as one step. Repeat,
 * CanRepeat and GetRepeatComment turn the target into a CGVDrawView and call the matching GV
 * method, which subclasses override. A group keeps its actions in the order AddAction receives
 * them, walks them backwards in Undo and forwards in Redo, then refreshes the model's selection
 * marks. To repeat, it ignores the stored actions and runs the view command its repeat code
 * selects.
 */
#include "kernel/items/gvundoaction.h"

#include "kernel/model/gvdatamodel.h"
#include "kernel/view/gvdrawview.h"

// The address of this function is the class's type tag; Type and IsOf use the address, not the
// result. CGVUndoGroup defines no tag of its own, so a group reports this one too.
void* CGVUndoAction::CreateType()
{
    return nullptr;
}

bool CGVUndoAction::IsOf(GVPUndoType type)
{
    return type == &CGVUndoAction::CreateType || CGVBaseUndoAction::IsOf(type);
}

GVPUndoType CGVUndoAction::Type() const
{
    return &CGVUndoAction::CreateType;
}

bool CGVUndoAction::IsA(GVPUndoType type) const
{
    return IsOf(type);
}

namespace {

CGVDrawView* DrawViewOf(CGVRepeatTarget& target)
{
    return target.IsA(&CGVDrawView::CreateType) ? static_cast<CGVDrawView*>(&target) : nullptr;
}

} // namespace

void CGVUndoAction::Repeat(CGVRepeatTarget& target)
{
    // CanRepeat isn't asked here. CGVUndoManager::Repeat asks it beforehand, and
    // CGVUndoGroup::GVRepeat makes no check of its own, so a direct caller should ask first.
    if (CGVDrawView* view = DrawViewOf(target))
        GVRepeat(*view);
}

int CGVUndoAction::CanRepeat(CGVRepeatTarget& target) const
{
    CGVDrawView* view = DrawViewOf(target);
    return view ? CanGVRepeat(*view) : 0;
}

QString CGVUndoAction::GetRepeatComment(CGVRepeatTarget& target) const
{
    CGVDrawView* view = DrawViewOf(target);
    return view ? GetGVRepeatComment(*view) : QStringLiteral("Undo");
}

QString CGVUndoAction::GetGVRepeatComment(CGVDrawView&) const
{
    return QStringLiteral("Redo");
}

int CGVUndoAction::CanGVRepeat(CGVDrawView&) const
{
    return 0;
}

void CGVUndoAction::GVRepeat(CGVDrawView&) {}

// ---- group ----

CGVUndoGroup::CGVUndoGroup(CGVDataModel& model)
    : CGVUndoGroup(&model)
{
}

CGVUndoGroup::CGVUndoGroup(CGVDataModel& model, const QString& comment)
    : CGVUndoGroup(&model)
{
    m_strComment = comment;
}

CGVUndoGroup::CGVUndoGroup(CGVDataModel* model)
    : m_pModel(model)
    , m_aActions(1024, 32, 32)
{
}

CGVUndoGroup::~CGVUndoGroup()
{
    Clear();
}

void CGVUndoGroup::AddAction(CGVUndoAction* action)
{
    // Dropping null here lets the Undo and Redo loops call through GetAction unchecked.
    if (action)
        m_aActions.Insert(action, m_aActions.Count());
}

void CGVUndoGroup::Clear()
{
    // Last first, each out of the list before it goes.
    while (m_aActions.Count() > 0)
        delete static_cast<CGVUndoAction*>(m_aActions.Remove(m_aActions.Count() - 1));
}

void CGVUndoGroup::ImpUndoActions()
{
    // The counter is unsigned, so it runs one above the index: three actions give i = 3, 2, 1 and
    // indexes 2, 1, 0, and an empty group ends at once without wrapping below zero.
    for (unsigned long i = m_aActions.Count(); i > 0; --i)
        GetAction(i - 1)->Undo();
}

void CGVUndoGroup::ImpRedoActions()
{
    for (unsigned long i = 0, n = m_aActions.Count(); i < n; ++i)
        GetAction(i)->Redo();
}

void CGVUndoGroup::Undo()
{
    ImpUndoActions();
    if (m_pModel)
        m_pModel->UpdateSelMarks();
}

void CGVUndoGroup::Redo()
{
    ImpRedoActions();
    if (m_pModel)
        m_pModel->UpdateSelMarks();
}

// ---- repeating a group's command ----

int CGVUndoGroup::CanGVRepeat(CGVDrawView& view) const
{
    // Each case must name the test for the command GVRepeat runs under the same code, with the
    // same 0 or 1 for combine and dismantle. Codes without a case, such as GVP_REPEAT_MOVE, can't
    // be repeated.
    switch (m_eRepeatFunc) {
    case GVP_REPEAT_DELETE: return view.AreObjectsMarked();
    case GVP_REPEAT_COMBINE: return view.IsCombinePossible(0);
    case GVP_REPEAT_COMBINE_ONEPOLY: return view.IsCombinePossible(1);
    case GVP_REPEAT_DISMANTLE: return view.IsDismantlePossible(0);
    case GVP_REPEAT_DISMANTLE_LINES: return view.IsDismantlePossible(1);
    case GVP_REPEAT_CONVERT_POLY: return view.IsConvertToPolyObjPossible();
    case GVP_REPEAT_CONVERT_PATH: return view.IsConvertToPathObjPossible();
    case GVP_REPEAT_GROUP: return view.IsGroupPossible();
    case GVP_REPEAT_UNGROUP: return view.IsUnGroupPossible();
    case GVP_REPEAT_PUT_TO_TOP:
    case GVP_REPEAT_MOVE_TO_TOP: return view.IsToTopPossible();
    case GVP_REPEAT_PUT_TO_BTM:
    case GVP_REPEAT_MOVE_TO_BTM: return view.IsToBtmPossible();
    case GVP_REPEAT_REVERSE_ORDER: return view.IsReverseOrderPossible();
    default: return 0;
    }
}

void CGVUndoGroup::GVRepeat(CGVDrawView& view)
{
    switch (m_eRepeatFunc) {
    case GVP_REPEAT_DELETE: view.DeleteMarked(); break;
    case GVP_REPEAT_COMBINE: view.CombineMarkedObjects(0); break;
    case GVP_REPEAT_COMBINE_ONEPOLY: view.CombineMarkedObjects(1); break;
    case GVP_REPEAT_DISMANTLE: view.DismantleMarkedObjects(0); break;
    case GVP_REPEAT_DISMANTLE_LINES: view.DismantleMarkedObjects(1); break;
    case GVP_REPEAT_CONVERT_POLY: view.ConvertMarkedToPolyObj(0); break;
    case GVP_REPEAT_CONVERT_PATH: view.ConvertMarkedToPathObj(0); break;
    case GVP_REPEAT_GROUP: view.GroupMarked(nullptr); break;
    case GVP_REPEAT_UNGROUP: view.UnGroupMarked(); break;
    case GVP_REPEAT_PUT_TO_TOP: view.PutMarkedToTop(); break;
    case GVP_REPEAT_PUT_TO_BTM: view.PutMarkedToBtm(); break;
    case GVP_REPEAT_MOVE_TO_TOP: view.MovMarkedToTop(); break;
    case GVP_REPEAT_MOVE_TO_BTM: view.MovMarkedToBtm(); break;
    case GVP_REPEAT_REVERSE_ORDER: view.ReverseOrderOfMarked(); break;
    default: break;
    }
}
