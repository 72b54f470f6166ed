/*
 * Keeps a stack of undo actions in which a list action can hold a stack of its own. Each array has
 * a position that splits undoable actions from redoable ones; Undo lowers it, Redo raises it and
 * adding cuts off what lies beyond it. New actions go into m_pCurArray, which EnterListAction
 * points at a fresh list and LeaveListAction returns to the father, so the two calls must be
 * paired. Arrays own their actions, and deleting the root frees open lists as well. A link action
 * forwards to a step of the manager it was given.
 */
#include "kernel/items/gvundomanager.h"

GVPUndoArray::GVPUndoArray(int maxCount, GVPUndoArray* father)
    : m_aActions(20, 20)
    , m_nMaxCount(maxCount)
    , m_pFather(father)
{
}

GVPUndoArray::~GVPUndoArray()
{
    DeleteFrom(0);
}

void GVPUndoArray::DeleteFrom(int pos)
{
    // Out of the array before the delete, so an action's destructor never
    // meets itself in it.
    for (int n = Count(); n > pos; n = Count())
        DeleteAt(n - 1);
    // DeleteAt leaves the position alone, so it is pulled back here when actions below it went
    // too: position 3 with pos 1 ends at 1.
    if (m_nCurPos > Count())
        m_nCurPos = Count();
}

void GVPUndoArray::DeleteAt(int pos)
{
    // Doesn't touch m_nCurPos; a caller that deletes below the position has to lower it by one.
    CGVBaseUndoAction* action = At(pos);
    m_aActions.Remove(quint16(pos));
    delete action;
}

// ---- list action ----

GVPListUndoAction::GVPListUndoAction(const QString& comment, QString repeatComment, int id, GVPUndoArray* father)
    : GVPUndoArray(65535, father)
    , m_nId(id)
    , m_strComment(comment)
    , m_strRepeatComment(std::move(repeatComment))
{
}

void* GVPListUndoAction::CreateType()
{
    return nullptr;
}

bool GVPListUndoAction::IsOf(GVPUndoType type)
{
    return type == &GVPListUndoAction::CreateType;
}

GVPUndoType GVPListUndoAction::Type() const
{
    return &GVPListUndoAction::CreateType;
}

bool GVPListUndoAction::IsA(GVPUndoType type) const
{
    return IsOf(type);
}

void GVPListUndoAction::Undo()
{
    // Starts at the position, not the end, so actions already undone aren't undone again.
    for (int i = m_nCurPos - 1; i >= 0; --i)
        At(i)->Undo();
    m_nCurPos = 0;
}

void GVPListUndoAction::Redo()
{
    for (int i = m_nCurPos; i < Count(); ++i)
        At(i)->Redo();
    m_nCurPos = Count();
}

void GVPListUndoAction::Repeat(CGVRepeatTarget& target)
{
    for (int i = 0; i < m_nCurPos; ++i)
        At(i)->Repeat(target);
}

int GVPListUndoAction::CanRepeat(CGVRepeatTarget& target) const
{
    for (int i = 0; i < m_nCurPos; ++i)
        if (!At(i)->CanRepeat(target))
            return 0;
    return 1;
}

// ---- link action ----

GVPLinkUndoAction::GVPLinkUndoAction(CGVUndoManager* manager)
    : m_pManager(manager)
{
    if (m_pManager && m_pManager->GetMaxUndoActionCount() != 0 && m_pManager->GetUndoActionCount() > 0) {
        GVPUndoArray* array = m_pManager->m_pCurArray;
        m_pAction = array->At(array->m_nCurPos - 1);
        // The top undoable action sits one below the position. Marking it as linked keeps
        // SetMaxUndoActionCount and ImpAdd from trimming it at the ends of the array, and the
        // entry in m_aLinkedBy gives it a way back to this link.
        m_pAction->SetLinked(1);
        m_pAction->m_aLinkedBy.append(this);
    }
}

GVPLinkUndoAction::~GVPLinkUndoAction()
{
    if (m_pAction) {
        m_pAction->SetLinked(0);
        m_pAction->m_aLinkedBy.removeAll(this);
    }
}

void* GVPLinkUndoAction::CreateType()
{
    return nullptr;
}

bool GVPLinkUndoAction::IsOf(GVPUndoType type)
{
    return type == &GVPLinkUndoAction::CreateType;
}

GVPUndoType GVPLinkUndoAction::Type() const
{
    return &GVPLinkUndoAction::CreateType;
}

bool GVPLinkUndoAction::IsA(GVPUndoType type) const
{
    return IsOf(type);
}

void GVPLinkUndoAction::Undo()
{
    // Steps the manager instead of calling the action, so that the manager's position follows.
    // What gets undone is the manager's top action at that moment.
    if (m_pAction)
        m_pManager->Undo(1);
}

void GVPLinkUndoAction::Redo()
{
    if (m_pAction)
        m_pManager->Redo(1);
}

void GVPLinkUndoAction::Repeat(CGVRepeatTarget& target)
{
    if (m_pAction)
        m_pManager->Repeat(target, *m_pAction);
}

int GVPLinkUndoAction::CanRepeat(CGVRepeatTarget& target) const
{
    return m_pAction ? m_pManager->CanRepeat(target, *m_pAction) : 0;
}

QString GVPLinkUndoAction::GetComment() const
{
    return m_pAction ? m_pAction->GetComment() : QString();
}

QString GVPLinkUndoAction::GetRepeatComment(CGVRepeatTarget& target) const
{
    return m_pAction ? m_pAction->GetRepeatComment(target) : QString();
}

int GVPLinkUndoAction::GetId() const
{
    return m_pAction ? m_pAction->GetId() : 0;
}

// ---- manager ----

CGVUndoManager::CGVUndoManager(int maxCount)
    : m_pRootArray(new GVPUndoArray(maxCount))
    , m_pCurArray(m_pRootArray)
{
}

CGVUndoManager::~CGVUndoManager()
{
    delete m_pRootArray;
}

void CGVUndoManager::SetMaxUndoActionCount(int n)
{
    // Trims from both ends in turn, the newest redoable action and then the oldest undoable one,
    // until n are left. With 5 actions, position 3 and n = 2, the last, the first and again the
    // last go, which leaves two actions and position 2. A linked action at an end isn't deleted,
    // so more than n can remain.
    GVPUndoArray& a = *m_pCurArray;
    while (a.Count() > n) {
        bool deleted = false;
        if (a.Count() > a.m_nCurPos && !a.At(a.Count() - 1)->IsLinked()) {
            a.DeleteAt(a.Count() - 1);
            deleted = true;
        }
        if (a.Count() > n && a.m_nCurPos > 0 && !a.At(0)->IsLinked()) {
            a.DeleteAt(0);
            --a.m_nCurPos;
            deleted = true;
        }
        if (!deleted)
            break;
    }
    a.m_nMaxCount = n;
}

int CGVUndoManager::GetMaxUndoActionCount() const
{
    return m_pCurArray->m_nMaxCount;
}

void CGVUndoManager::Clear()
{
    m_pCurArray->DeleteFrom(0);
    m_pCurArray->m_nCurPos = 0;
}

void CGVUndoManager::ClearRedo()
{
    m_pCurArray->DeleteFrom(m_pCurArray->m_nCurPos);
}

bool CGVUndoManager::ImpAdd(CGVBaseUndoAction* action, int tryMerge)
{
    if (!action)
        return false;
    GVPUndoArray& a = *m_pCurArray;
    // A new action invalidates the undone ones. This also makes Count() equal the position, so the
    // trimming below can't reach redoable actions.
    a.DeleteFrom(a.m_nCurPos);
    if (a.m_nMaxCount == 0) {
        delete action;
        return false;
    }
    if (a.m_nCurPos > 0 && tryMerge && a.At(a.m_nCurPos - 1)->Merge(action)) {
        delete action;
        return false;
    }
    // Nested lists aren't trimmed: losing its oldest actions would leave a list undoing only part
    // of its edit. With a maximum of 3 and 3 actions stored, one goes and the insert brings the
    // count back to 3.
    if (&a == m_pRootArray) {
        // A linked oldest action stays; the array then grows past its maximum.
        while (a.Count() >= a.m_nMaxCount && a.Count() > 0 && !a.At(0)->IsLinked()) {
            a.DeleteAt(0);
            --a.m_nCurPos;
        }
    }
    if (!a.m_aActions.Insert(action, quint16(a.m_nCurPos))) {
        delete action;
        return false;
    }
    ++a.m_nCurPos;
    return true;
}

void CGVUndoManager::AddUndoAction(CGVBaseUndoAction* action, int tryMerge)
{
    ImpAdd(action, tryMerge);
}

int CGVUndoManager::GetUndoActionCount() const
{
    return m_pCurArray->m_nCurPos;
}

int CGVUndoManager::GetUndoActionId(int n) const
{
    // n counts back from the newest undoable action. Past the oldest the value wraps: position 3
    // and n = 3 give -1, stored as 65535, which fails the range test and yields 0.
    const quint16 pos = quint16(m_pCurArray->m_nCurPos - 1 - n);
    return pos < m_pCurArray->Count() ? m_pCurArray->At(pos)->GetId() : 0;
}

QString CGVUndoManager::GetUndoActionComment(int n) const
{
    const quint16 pos = quint16(m_pCurArray->m_nCurPos - 1 - n);
    return pos < m_pCurArray->Count() ? m_pCurArray->At(pos)->GetComment() : QString();
}

int CGVUndoManager::Undo(int)
{
    if (m_pCurArray->m_nCurPos == 0)
        return 0;
    // Lowered first, so the position already names the action to undo and the count excludes it
    // while it runs.
    --m_pCurArray->m_nCurPos;
    Undo(*m_pCurArray->At(m_pCurArray->m_nCurPos));
    return 1;
}

void CGVUndoManager::Undo(CGVBaseUndoAction& action)
{
    action.Undo();
}

int CGVUndoManager::GetRedoActionCount() const
{
    return m_pCurArray->Count() - m_pCurArray->m_nCurPos;
}

int CGVUndoManager::GetRedoActionId(int n) const
{
    const quint16 pos = quint16(m_pCurArray->m_nCurPos + n);
    return pos < m_pCurArray->Count() ? m_pCurArray->At(pos)->GetId() : 0;
}

QString CGVUndoManager::GetRedoActionComment(int n) const
{
    const quint16 pos = quint16(m_pCurArray->m_nCurPos + n);
    return pos < m_pCurArray->Count() ? m_pCurArray->At(pos)->GetComment() : QString();
}

int CGVUndoManager::Redo(int)
{
    GVPUndoArray& a = *m_pCurArray;
    if (a.m_nCurPos >= a.Count())
        return 0;
    Redo(*a.At(a.m_nCurPos));
    ++a.m_nCurPos;
    return 1;
}

void CGVUndoManager::Redo(CGVBaseUndoAction& action)
{
    action.Redo();
}

int CGVUndoManager::GetRepeatActionCount() const
{
    return m_pCurArray->Count();
}

QString CGVUndoManager::GetRepeatActionComment(CGVRepeatTarget& target, int n) const
{
    const quint16 pos = quint16(m_pCurArray->Count() - 1 - n);
    return pos < m_pCurArray->Count() ? m_pCurArray->At(pos)->GetRepeatComment(target) : QString();
}

int CGVUndoManager::Repeat(CGVRepeatTarget& target, int, int)
{
    if (m_pCurArray->Count() == 0)
        return 0;
    Repeat(target, *m_pCurArray->At(m_pCurArray->Count() - 1));
    return 1;
}

void CGVUndoManager::Repeat(CGVRepeatTarget& target, CGVBaseUndoAction& action)
{
    if (action.CanRepeat(target))
        action.Repeat(target);
}

int CGVUndoManager::CanRepeat(CGVRepeatTarget& target, int n) const
{
    if (n < 0 || n >= m_pCurArray->Count())
        return 0;
    return m_pCurArray->At(m_pCurArray->Count() - 1 - n)->CanRepeat(target);
}

int CGVUndoManager::CanRepeat(CGVRepeatTarget& target, CGVBaseUndoAction& action) const
{
    return action.CanRepeat(target);
}

void CGVUndoManager::EnterListAction(const QString& comment, const QString& repeatComment, int id)
{
    if (m_pRootArray->m_nMaxCount == 0)
        return;
    auto* list = new GVPListUndoAction(comment, repeatComment, id, m_pCurArray);
    // On failure ImpAdd has already deleted the list, so m_pCurArray must stay where it is.
    if (ImpAdd(list, 0))
        m_pCurArray = list;
}

void CGVUndoManager::LeaveListAction()
{
    if (m_pRootArray->m_nMaxCount == 0 || m_pCurArray == m_pRootArray)
        return;
    auto* list = static_cast<GVPListUndoAction*>(m_pCurArray);
    m_pCurArray = list->m_pFather;
    // An empty list would be an undo step that does nothing, so it is removed again.
    if (list->m_nCurPos == 0) {
        GVPUndoArray& a = *m_pCurArray;
        // The array holds the address of the CGVBaseUndoAction part. In a class with two bases a
        // part's address need not be the object's own, so the search must use the same one.
        const int pos = a.m_aActions.GetPos(static_cast<CGVBaseUndoAction*>(list));
        if (pos >= 0) {
            a.DeleteAt(pos);
            if (pos < a.m_nCurPos)
                --a.m_nCurPos;
        }
    }
}
