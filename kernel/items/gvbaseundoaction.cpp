/*
 * Tells undo actions and repeat targets apart at run time by comparing CreateType addresses, and
 * breaks the links to an action when it dies.
 */
#include "kernel/items/gvbaseundoaction.h"

#include "kernel/items/gvundomanager.h"

CGVRepeatTarget::~CGVRepeatTarget() = default;

// Its address serves as the type token, so a call creates nothing.
void* CGVRepeatTarget::CreateType()
{
    return nullptr;
}

bool CGVRepeatTarget::IsOf(GVPRepeatType type)
{
    return type == &CGVRepeatTarget::CreateType;
}

GVPRepeatType CGVRepeatTarget::Type() const
{
    return &CGVRepeatTarget::CreateType;
}

bool CGVRepeatTarget::IsA(GVPRepeatType type) const
{
    return IsOf(type);
}

void* CGVBaseUndoAction::CreateType()
{
    return nullptr;
}

bool CGVBaseUndoAction::IsOf(GVPUndoType type)
{
    return type == &CGVBaseUndoAction::CreateType;
}

GVPUndoType CGVBaseUndoAction::Type() const
{
    return &CGVBaseUndoAction::CreateType;
}

bool CGVBaseUndoAction::IsA(GVPUndoType type) const
{
    return IsOf(type);
}

CGVBaseUndoAction::~CGVBaseUndoAction()
{
    // Links hold raw pointers to this action; clearing them keeps a link that outlives it from
    // using freed memory.
    for (GVPLinkUndoAction* link : qAsConst(m_aLinkedBy))
        link->m_pAction = nullptr;
}

QString CGVBaseUndoAction::GetComment() const
{
    return QString();
}

QString CGVBaseUndoAction::GetRepeatComment(CGVRepeatTarget&) const
{
    return GetComment();
}
