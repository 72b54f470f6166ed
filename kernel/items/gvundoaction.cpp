#include "kernel/items/gvundoaction.h"

#include "kernel/model/gvdatamodel.h"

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

// The kernel has no draw view yet, so no target can take a repeat.
void CGVUndoAction::Repeat(CGVRepeatTarget&) {}

int CGVUndoAction::CanRepeat(CGVRepeatTarget&) const
{
    return 0;
}

QString CGVUndoAction::GetRepeatComment(CGVRepeatTarget&) const
{
    return QStringLiteral("Undo");
}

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
