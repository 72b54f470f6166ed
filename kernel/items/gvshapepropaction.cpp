#include "kernel/items/gvshapepropaction.h"

#include "kernel/items/fany.h"
#include "kernel/shape/gvbroadcastitemchange.h"
#include "kernel/shape/gvdrawshape.h"

namespace {

// The shape's value of the id as the member of kind: its own, else the
// default, else what a fresh value holds.
FANY currentValue(const CGVDrawShape& shape, int id, qint32 kind)
{
    FANY v;
    v.nKind = kind;
    shape.GetPropValue(v, id);
    return v;
}

FANY valueOf(qint32 kind)
{
    FANY v;
    v.nKind = kind;
    return v;
}

// Bool and int changes may need the shape to lay itself out again.
void refreshTail(CGVDrawShape& shape, int relayout)
{
    GVBroadcastItemChange record(shape);
    const GVPRect snap = shape.GetSnapRect();
    if (relayout) {
        shape.NbcSetSnapRect(snap);
        shape.SetChanged();
        shape.SetRectsDirty(0);
        shape.SendRepaintBroadcast(0);
    }
    shape.BroadcastItemChange(record);
}

} // namespace

// ---- bool ----

CGVShapeBoolAction::CGVShapeBoolAction(CGVDrawShape* shape, int id, int newValue, const int& relayout)
    : CGVUndoObj(*shape)
    , m_bNewValue(newValue)
    , m_bOldValue(currentValue(*shape, id, 0).bVal)
    , m_nPropId(id)
    , m_bRelayout(relayout)
{
}

void CGVShapeBoolAction::Undo()
{
    ImpShowPageOfThisObject();
    FANY v = valueOf(0);
    v.bVal = m_bOldValue;
    m_pShape->PutPropValue(m_nPropId, v);
    refreshTail(*m_pShape, m_bRelayout);
}

void CGVShapeBoolAction::Redo()
{
    FANY v = valueOf(0);
    v.bVal = m_bNewValue;
    m_pShape->PutPropValue(m_nPropId, v);
    ImpShowPageOfThisObject();
    refreshTail(*m_pShape, m_bRelayout);
}

QString CGVShapeBoolAction::GetComment() const
{
    return QStringLiteral("Property Bool");
}

// ---- int ----

CGVShapeIntAction::CGVShapeIntAction(CGVDrawShape* shape, int id, int newValue, const int& relayout)
    : CGVUndoObj(*shape)
    , m_nNewValue(newValue)
    , m_nOldValue(currentValue(*shape, id, 2).nVal)
    , m_nPropId(id)
    , m_bRelayout(relayout)
{
}

void CGVShapeIntAction::Undo()
{
    ImpShowPageOfThisObject();
    FANY v = valueOf(2);
    v.nVal = m_nOldValue;
    m_pShape->PutPropValue(m_nPropId, v);
    refreshTail(*m_pShape, m_bRelayout);
}

void CGVShapeIntAction::Redo()
{
    FANY v = valueOf(2);
    v.nVal = m_nNewValue;
    m_pShape->PutPropValue(m_nPropId, v);
    ImpShowPageOfThisObject();
    refreshTail(*m_pShape, m_bRelayout);
}

QString CGVShapeIntAction::GetComment() const
{
    return QStringLiteral("Property int");
}

// ---- string ----

CGVShapeStringAction::CGVShapeStringAction(CGVDrawShape* shape, int id, QString newValue)
    : CGVUndoObj(*shape)
    , m_strNewValue(std::move(newValue))
    , m_strOldValue(currentValue(*shape, id, 1).strVal)
    , m_nPropId(id)
{
}

void CGVShapeStringAction::Undo()
{
    ImpShowPageOfThisObject();
    m_pShape->PutPropValue(m_nPropId, FANY(m_strOldValue));
}

void CGVShapeStringAction::Redo()
{
    m_pShape->PutPropValue(m_nPropId, FANY(m_strNewValue));
    ImpShowPageOfThisObject();
}

QString CGVShapeStringAction::GetComment() const
{
    return QStringLiteral("Property CString");
}

// ---- float ----

CGVShapeFloatAction::CGVShapeFloatAction(CGVDrawShape* shape, int id, float newValue)
    : CGVUndoObj(*shape)
    , m_fNewValue(newValue)
    , m_fOldValue(currentValue(*shape, id, 3).fVal)
    , m_nPropId(id)
{
}

void CGVShapeFloatAction::Undo()
{
    ImpShowPageOfThisObject();
    FANY v = valueOf(3);
    v.fVal = m_fOldValue;
    m_pShape->PutPropValue(m_nPropId, v);
}

void CGVShapeFloatAction::Redo()
{
    FANY v = valueOf(3);
    v.fVal = m_fNewValue;
    m_pShape->PutPropValue(m_nPropId, v);
    ImpShowPageOfThisObject();
}

QString CGVShapeFloatAction::GetComment() const
{
    return QStringLiteral("Property float");
}

// ---- double ----

CGVShapeDoubleAction::CGVShapeDoubleAction(CGVDrawShape* shape, int id, double newValue)
    : CGVUndoObj(*shape)
    , m_dNewValue(newValue)
    , m_dOldValue(currentValue(*shape, id, 4).dVal)
    , m_nPropId(id)
{
}

void CGVShapeDoubleAction::Undo()
{
    ImpShowPageOfThisObject();
    FANY v = valueOf(4);
    v.dVal = m_dOldValue;
    m_pShape->PutPropValue(m_nPropId, v);
}

void CGVShapeDoubleAction::Redo()
{
    FANY v = valueOf(4);
    v.dVal = m_dNewValue;
    m_pShape->PutPropValue(m_nPropId, v);
    ImpShowPageOfThisObject();
}

QString CGVShapeDoubleAction::GetComment() const
{
    return QStringLiteral("Property double");
}

// ---- colour ----

CGVShapeColorAction::CGVShapeColorAction(CGVDrawShape* shape, int id, GVPColor newValue)
    : CGVUndoObj(*shape)
    , m_crNewValue(newValue)
    , m_crOldValue(currentValue(*shape, id, 5).crVal)
    , m_nPropId(id)
{
}

void CGVShapeColorAction::Undo()
{
    ImpShowPageOfThisObject();
    FANY v = valueOf(5);
    v.crVal = m_crOldValue;
    m_pShape->PutPropValue(m_nPropId, v);
}

void CGVShapeColorAction::Redo()
{
    FANY v = valueOf(5);
    v.crVal = m_crNewValue;
    m_pShape->PutPropValue(m_nPropId, v);
    ImpShowPageOfThisObject();
}

QString CGVShapeColorAction::GetComment() const
{
    return QStringLiteral("Property GVPColor");
}

// ---- double word ----

CGVShapeDWordAction::CGVShapeDWordAction(CGVDrawShape* shape, int id, quint64 newValue)
    : CGVUndoObj(*shape)
    , m_nNewValue(newValue)
    , m_nOldValue(currentValue(*shape, id, 6).dwVal)
    , m_nPropId(id)
{
}

void CGVShapeDWordAction::Undo()
{
    ImpShowPageOfThisObject();
    FANY v = valueOf(6);
    v.dwVal = m_nOldValue;
    m_pShape->PutPropValue(m_nPropId, v);
}

void CGVShapeDWordAction::Redo()
{
    FANY v = valueOf(6);
    v.dwVal = m_nNewValue;
    m_pShape->PutPropValue(m_nPropId, v);
    ImpShowPageOfThisObject();
}

QString CGVShapeDWordAction::GetComment() const
{
    return QStringLiteral("Property DWORD");
}
