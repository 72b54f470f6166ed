/*
 * Keeps a shape's name, title and description in a plus-data block that is created on the first
 * non-empty write. The setters share one path that skips unchanged text, records undo if the shape
 * has a model, stores the text and then broadcasts. The rest moves properties between item pools
 * and brackets a text change with repaints.
 */
#include "kernel/shape/gvdrawshape.h"

#include "kernel/items/baseproperties.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/painter/gvxtextparaobject.h"
#include "kernel/shape/gvpobjplusdata.h"

namespace {

QString* identityText(GVPObjPlusData* plus, int kind)
{
    if (!plus)
        return nullptr;
    switch (kind) {
    case CGVUndoObjStrAttr::OBJ_NAME: return &plus->aObjName;
    case CGVUndoObjStrAttr::OBJ_TITLE: return &plus->aObjTitle;
    case CGVUndoObjStrAttr::OBJ_DESCRIPTION: return &plus->aObjDesc;
    default: return nullptr;
    }
}

} // namespace

QString CGVDrawShape::GetName() const
{
    return m_pPlusData ? m_pPlusData->aObjName : QString();
}

QString CGVDrawShape::GetTitle() const
{
    return m_pPlusData ? m_pPlusData->aObjTitle : QString();
}

QString CGVDrawShape::GetDesc() const
{
    return m_pPlusData ? m_pPlusData->aObjDesc : QString();
}

void CGVDrawShape::SetName(const QString& s)
{
    ImpSetStrAttr(CGVUndoObjStrAttr::OBJ_NAME, s, 1);
}

void CGVDrawShape::SetTitle(const QString& s)
{
    ImpSetStrAttr(CGVUndoObjStrAttr::OBJ_TITLE, s, 1);
}

void CGVDrawShape::SetDesc(const QString& s)
{
    ImpSetStrAttr(CGVUndoObjStrAttr::OBJ_DESCRIPTION, s, 1);
}

void CGVDrawShape::ImpSetStrAttr(int kind, const QString& s, int recordUndo)
{
    // identityText returns null for a kind it does not know, and its result is dereferenced
    // unchecked below.
    if (kind < CGVUndoObjStrAttr::OBJ_NAME || kind > CGVUndoObjStrAttr::OBJ_DESCRIPTION)
        return;
    if (!m_pPlusData) {
        // A missing block already reads as empty text, so storing an empty string needs none.
        if (s.isEmpty())
            return;
        m_pPlusData = NewPlusData();
        if (!m_pPlusData)
            return;
    }
    QString* stored = identityText(m_pPlusData, kind);
    if (*stored == s)
        return;
    if (recordUndo && m_pModel) {
        // Must be built before the assignment, while stored still holds the old text.
        auto* action = new CGVUndoObjStrAttr(*this, CGVUndoObjStrAttr::ObjStrAttrType(kind), *stored, s);
        m_pModel->BegUndo(action->GetComment());
        m_pModel->AddUndo(action);
        *stored = s;
        m_pModel->EndUndo();
    } else {
        *stored = s;
    }
    SetChanged();
    BroadcastObjectChange();
}

void CGVDrawShape::MigrateItemPool(CGVItemPool* from, CGVItemPool* to, CGVDataModel* model)
{
    if (from && to && from != to)
        GetProperties().MoveToItemPool(from, to, model);
}

void CGVDrawShape::SetGVXTextParaObject(GVXTextParaObject* text)
{
    // Taken before the change, so that the comparison at the end can tell whether the bounds
    // moved.
    const GVPRect old = m_pUserCall ? GetBoundRect() : GVPRect();
    SendRepaintBroadcast(0);
    NbcSetGVXTextParaObject(text);
    SetChanged();
    SendRepaintBroadcast(0);
    if (old != GetBoundRect())
        SendUserCall(GVP_USERCALL_RESIZE, old);
}

// Keeps no text here: the object is consumed, so the caller must not use the pointer afterwards.
void CGVDrawShape::NbcSetGVXTextParaObject(GVXTextParaObject* text)
{
    delete text;
}
