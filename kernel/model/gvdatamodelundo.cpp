/*
 * Keeps a model's undo history: actions are gathered into a group while one is open and otherwise
 * posted singly, either to an installed handler or onto the undo stack. Index 0 is the top of both
 * stacks, so the oldest action sits at the end. Undo and redo run the top action and pass it to
 * the other stack, while a newly posted action empties the redo stack. Begin and end calls must
 * pair up, as only the outermost end posts the group.
 */
#include "kernel/model/gvdatamodel.h"

#include "kernel/geometry/yplcontainer.h"
#include "kernel/items/gvundoaction.h"
#include "kernel/model/gvhint.h"

namespace {

YPLContainer* newStack()
{
    return new YPLContainer(1024, 16, 16);
}

// Deletes the stack's actions from the last to the first and empties it.
void deleteActions(YPLContainer* stack)
{
    if (!stack)
        return;
    while (stack->Count() > 0)
        delete static_cast<CGVUndoAction*>(stack->Remove(stack->Count() - 1));
}

// Runs the top action of one stack and puts it on top of the other. Off its
// stack before it runs, so that it is the one that moves even if running it
// posts something.
void moveTop(YPLContainer* from, YPLContainer*& to, void (CGVUndoAction::*step)())
{
    if (!from || from->Count() == 0)
        return;
    auto* action = static_cast<CGVUndoAction*>(from->Remove(0ul));
    (action->*step)();
    // The stack is passed by reference, so one created here becomes the model's own.
    if (!to)
        to = newStack();
    to->Insert(action, 0ul);
}

} // namespace

void CGVDataModel::BegUndo()
{
    // A nested call only raises the level; its actions join the group already open, and as many
    // end calls are needed to close it.
    if (m_pUndoGroup) {
        ++m_nUndoLevel;
        return;
    }
    m_pUndoGroup = new CGVUndoGroup(*this);
    m_nUndoLevel = 1;
}

void CGVDataModel::BegUndo(const QString& comment)
{
    BegUndo();
    // Level 1 means this call opened the group; a nested comment is dropped so that the outermost
    // one stands.
    if (m_nUndoLevel == 1)
        m_pUndoGroup->SetComment(comment);
}

void CGVDataModel::BegUndo(const QString& comment, const QString& description, gvpRepeatFunc func)
{
    BegUndo();
    if (m_nUndoLevel == 1) {
        m_pUndoGroup->SetComment(comment);
        m_pUndoGroup->SetObjDescription(description);
        m_pUndoGroup->SetRepeatFunction(func);
    }
}

void CGVDataModel::BegUndo(CGVUndoGroup* group)
{
    // The group passed in belongs to the model from here on. Inside an open group it is deleted at
    // once, so the caller must not use the pointer afterwards.
    if (m_pUndoGroup) {
        delete group;
        ++m_nUndoLevel;
        return;
    }
    if (!group)
        group = new CGVUndoGroup(*this);
    m_pUndoGroup = group;
    m_nUndoLevel = 1;
}

void CGVDataModel::EndUndo()
{
    // Without an open group the level is left alone, so a surplus call cannot drive it below zero.
    if (m_pUndoGroup && --m_nUndoLevel == 0) {
        CGVUndoGroup* group = m_pUndoGroup;
        // Cleared before posting, so that an action added by the handler is posted by itself and
        // not put into a group already handed over.
        m_pUndoGroup = nullptr;
        // An empty group is not posted, which also leaves the redo stack intact.
        if (group->GetActionCount() > 0)
            ImpPostUndoAction(group);
        else
            delete group;
    }
    UpdateSelMarks();
}

void CGVDataModel::AddUndo(CGVUndoAction* action)
{
    if (!action)
        return;
    if (m_pUndoGroup)
        m_pUndoGroup->AddAction(action);
    else
        ImpPostUndoAction(action);
}

void CGVDataModel::SetUndoComment(const QString& comment)
{
    if (m_pUndoGroup && m_nUndoLevel == 1)
        m_pUndoGroup->SetComment(comment);
}

void CGVDataModel::SetUndoComment(const QString& comment, const QString& description)
{
    if (m_pUndoGroup && m_nUndoLevel == 1) {
        m_pUndoGroup->SetComment(comment);
        m_pUndoGroup->SetObjDescription(description);
    }
}

void CGVDataModel::SetNotifyUndoActionHdl(void* instance, GVUndoHdl hdl)
{
    m_pUndoHdlInst = instance;
    m_pUndoHdl = hdl;
}

void CGVDataModel::ImpPostUndoAction(CGVUndoAction* action)
{
    if (!action)
        return;
    // A handler takes the place of both stacks: the action is left to it, and neither the limit
    // nor the redo stack is touched.
    if (m_pUndoHdl) {
        m_pUndoHdl(m_pUndoHdlInst, action);
        return;
    }
    if (!m_pUndoStack)
        m_pUndoStack = newStack();
    m_pUndoStack->Insert(action, 0ul);
    // Drops the oldest actions; with a limit of 3, the fourth one posted pushes out the first.
    while (m_pUndoStack->Count() > m_nMaxUndoCount)
        delete static_cast<CGVUndoAction*>(m_pUndoStack->Remove(m_pUndoStack->Count() - 1));
    // A new edit discards what could be redone.
    deleteActions(m_pRedoStack);
}

int CGVDataModel::Undo()
{
    moveTop(m_pUndoStack, m_pRedoStack, &CGVUndoAction::Undo);
    UpdateSelMarks();
    return 0;
}

int CGVDataModel::Redo()
{
    moveTop(m_pRedoStack, m_pUndoStack, &CGVUndoAction::Redo);
    UpdateSelMarks();
    return 0;
}

int CGVDataModel::Repeat(CGVRepeatTarget& target)
{
    CGVUndoAction* top = GetUndoAction(0);
    // The action stays on top of the undo stack, so it can be repeated again.
    if (top && top->CanRepeat(target)) {
        top->Repeat(target);
        UpdateSelMarks();
        return 1;
    }
    UpdateSelMarks();
    return 0;
}

void CGVDataModel::SetMaxUndoActionCount(unsigned long n)
{
    // At least one step is kept; a limit of 0 would delete each action as soon as it was posted.
    m_nMaxUndoCount = quint32(n ? n : 1);
    while (m_pUndoStack && m_pUndoStack->Count() > m_nMaxUndoCount)
        delete static_cast<CGVUndoAction*>(m_pUndoStack->Remove(m_pUndoStack->Count() - 1));
}

void CGVDataModel::ClearUndoBuffer()
{
    deleteActions(m_pUndoStack);
    deleteActions(m_pRedoStack);
    delete m_pUndoStack;
    delete m_pRedoStack;
    m_pUndoStack = nullptr;
    m_pRedoStack = nullptr;
}

// Also discards a group still open and resets the level, so a later end call posts nothing.
void CGVDataModel::DestroyUndo()
{
    ClearUndoBuffer();
    delete m_pUndoGroup;
    m_pUndoGroup = nullptr;
    m_nUndoLevel = 0;
    m_nMaxUndoCount = 1;
}

unsigned long CGVDataModel::GetUndoActionCount() const
{
    return m_pUndoStack ? m_pUndoStack->Count() : 0;
}

CGVUndoAction* CGVDataModel::GetUndoAction(unsigned long n) const
{
    // 0 gives the action the next undo would run; a number out of range, or no stack yet, gives
    // null.
    return m_pUndoStack && n < m_pUndoStack->Count() ? static_cast<CGVUndoAction*>(m_pUndoStack->GetObject(n)) : nullptr;
}

unsigned long CGVDataModel::GetRedoActionCount() const
{
    return m_pRedoStack ? m_pRedoStack->Count() : 0;
}

CGVUndoAction* CGVDataModel::GetRedoAction(unsigned long n) const
{
    return m_pRedoStack && n < m_pRedoStack->Count() ? static_cast<CGVUndoAction*>(m_pRedoStack->GetObject(n)) : nullptr;
}

void CGVDataModel::UpdateSelMarks()
{
    Broadcast(CGVHint(7));
}
