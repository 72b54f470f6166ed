/*
 * Undoable changes of a single shape property, with one action class for each kind of value. A
 * constructor reads the present value through currentValue and stores it beside the new one; Undo
 * and Redo then wrap one of the two in a FANY and write it by property id. The kind number goes
 * with one FANY member: 0 bVal, 1 strVal, 2 nVal, 3 fVal, 4 dVal, 5 crVal, 6 dwVal. Bool and int
 * actions finish with refreshTail, while the others end once the value is written and the page
 * shown.
 */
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
    // The caller reads just the member that belongs to this kind, so the kind is set before
    // GetPropValue fills the value.
    v.nKind = kind;
    shape.GetPropValue(v, id);
    return v;
}

// Undo brings the shape's page into view before it writes the old value,
// Redo after it writes the new one.
void undoTo(CGVUndoObj& action, int id, const FANY& value)
{
    action.ImpShowPageOfThisObject();
    action.GetShape()->PutPropValue(id, value);
}

void redoTo(CGVUndoObj& action, int id, const FANY& value)
{
    action.GetShape()->PutPropValue(id, value);
    action.ImpShowPageOfThisObject();
}

// Bool and int changes may need the shape to lay itself out again.
void refreshTail(CGVDrawShape& shape, int relayout)
{
    GVBroadcastItemChange record(shape);
    // Read before the relayout and handed back unchanged below, so the layout is asked for with
    // the rectangle the shape already has.
    const GVPRect snap = shape.GetSnapRect();
    if (relayout) {
        shape.NbcSetSnapRect(snap);
        shape.SetChanged();
        shape.SetRectsDirty(0);
        shape.SendRepaintBroadcast(0);
    }
    // Sent whether or not a relayout was asked for, and after it, so listeners hear of the change
    // once the new layout is in place.
    shape.BroadcastItemChange(record);
}

} // namespace

// The kind and the member are not checked against each other, so the caller must pass a matching
// pair. T is deduced from both the member and the value, so their types must be the same: a double
// passed for fVal does not compile.
template <class T>
FANY GVMakeKindValue(qint32 kind, T FANY::*member, const T& value)
{
    FANY v;
    v.nKind = kind;
    v.*member = value;
    return v;
}

// The template's body is in this file, so other files can link only against the types listed here.
// Bool and int share the qint32 one. A new value type needs its own line.
template FANY GVMakeKindValue<qint32>(qint32, qint32 FANY::*, const qint32&);
template FANY GVMakeKindValue<QString>(qint32, QString FANY::*, const QString&);
template FANY GVMakeKindValue<float>(qint32, float FANY::*, const float&);
template FANY GVMakeKindValue<double>(qint32, double FANY::*, const double&);
template FANY GVMakeKindValue<GVPColor>(qint32, GVPColor FANY::*, const GVPColor&);
template FANY GVMakeKindValue<quint64>(qint32, quint64 FANY::*, const quint64&);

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
    // Undo and Redo write stored values and do not look at the present one. After a change from 0
    // to 1, Undo writes 0 and Redo writes 1, however often they are repeated.
    undoTo(*this, m_nPropId, GVMakeKindValue(0, &FANY::bVal, m_bOldValue));
    // The relayout flag was copied when the action was built, so the caller's variable may change
    // or go away afterwards.
    refreshTail(*m_pShape, m_bRelayout);
}

void CGVShapeBoolAction::Redo()
{
    redoTo(*this, m_nPropId, GVMakeKindValue(0, &FANY::bVal, m_bNewValue));
    refreshTail(*m_pShape, m_bRelayout);
}

QString CGVShapeBoolAction::GetComment() const
{
    // A fixed text that names neither the shape nor the property id.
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
    // nVal and bVal have the same C++ type, so the compiler would not notice a mix-up; kind 2 has
    // to go with nVal.
    undoTo(*this, m_nPropId, GVMakeKindValue(2, &FANY::nVal, m_nOldValue));
    refreshTail(*m_pShape, m_bRelayout);
}

void CGVShapeIntAction::Redo()
{
    redoTo(*this, m_nPropId, GVMakeKindValue(2, &FANY::nVal, m_nNewValue));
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
    // FANY's own QString constructor builds the value here, so no kind number is passed.
    undoTo(*this, m_nPropId, FANY(m_strOldValue));
}

void CGVShapeStringAction::Redo()
{
    redoTo(*this, m_nPropId, FANY(m_strNewValue));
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
    undoTo(*this, m_nPropId, GVMakeKindValue(3, &FANY::fVal, m_fOldValue));
}

void CGVShapeFloatAction::Redo()
{
    redoTo(*this, m_nPropId, GVMakeKindValue(3, &FANY::fVal, m_fNewValue));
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
    undoTo(*this, m_nPropId, GVMakeKindValue(4, &FANY::dVal, m_dOldValue));
}

void CGVShapeDoubleAction::Redo()
{
    redoTo(*this, m_nPropId, GVMakeKindValue(4, &FANY::dVal, m_dNewValue));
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
    undoTo(*this, m_nPropId, GVMakeKindValue(5, &FANY::crVal, m_crOldValue));
}

void CGVShapeColorAction::Redo()
{
    redoTo(*this, m_nPropId, GVMakeKindValue(5, &FANY::crVal, m_crNewValue));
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
    // The old value is kept in 64 bits, the width of dwVal, so nothing is cut off between reading
    // it and writing it back.
    undoTo(*this, m_nPropId, GVMakeKindValue(6, &FANY::dwVal, m_nOldValue));
}

void CGVShapeDWordAction::Redo()
{
    redoTo(*this, m_nPropId, GVMakeKindValue(6, &FANY::dwVal, m_nNewValue));
}

QString CGVShapeDWordAction::GetComment() const
{
    return QStringLiteral("Property DWORD");
}
