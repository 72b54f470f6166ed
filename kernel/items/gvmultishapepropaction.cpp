/*
 * Gathers a property change on one or more shapes into a single undo group. The typed adders wrap
 * their value in an FANY with a matching kind number and end up in AddShape, directly or through
 * the list form AddShapes. AddShape walks down into groups, skips a shape that already has the
 * value, and adds one action whose class follows from the kind. Undo and Redo then run over the
 * actions gathered this way, so a change has to be added before it can be reversed here.
 */
#include "kernel/items/gvmultishapepropaction.h"

#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvshapepropaction.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"

namespace {

// Line, shadow and fill (not the flat flag, layer or layer name), and the
// gradient.
bool reachesChildren(int id)
{
    // Both ranges include their ends and depend on the numeric order of the ids, so an id placed
    // between two ends also starts to reach group members.
    return (id >= P_ID_LINE_WIDTH && id <= P_ID_TRANSPARENTVALUE)
        || (id >= P_ID_GRADIENT_TYPE && id <= P_ID_GRADIENT_CENTERY);
}

} // namespace

// The relayout flag is handed to bool and int actions alone; the other kinds are built without it.
CGVMultiShapePropAction::CGVMultiShapePropAction(CGVDataModel& model, const int& relayout)
    : CGVUndoGroup(model)
    , m_bRelayout(relayout)
{
}

CGVMultiShapePropAction::CGVMultiShapePropAction(CGVDataModel& model, const QString& comment, const int& relayout)
    : CGVUndoGroup(model, comment)
    , m_bRelayout(relayout)
{
}

void CGVMultiShapePropAction::Undo()
{
    ImpUndoActions();
}

void CGVMultiShapePropAction::Redo()
{
    ImpRedoActions();
}

void CGVMultiShapePropAction::AddShape(CGVDrawShape* shape, const FANY& value, const int& id)
{
    // Null entries in a shape list are passed over here, so callers need not filter them.
    if (!shape)
        return;
    // Only a group has a member list.
    if (GVPObjList* sub = shape->GetSubList(); sub && reachesChildren(id)) {
        // Members come before their group: for a group G of A and B the order is A, B, G. Nested
        // groups are handled by the recursion. This runs ahead of the equality test below, because
        // a group that already reports the value may still have members that differ.
        const unsigned long n = sub->count();
        for (unsigned long i = 0; i < n; ++i)
            AddShape(sub->GetObj(i), value, id);
    }
    // A shape that cannot report the property still gets an action; just a successful read of an
    // equal value skips it.
    FANY current;
    if (shape->GetPropValue(current, id) && value.IsEqual(&current))
        return;
    // The kind selects both the FANY member read and the action class, so these numbers must agree
    // with those given to GVMakeKindValue below. Another kind adds nothing.
    switch (value.nKind) {
    case 0: AddAction(new CGVShapeBoolAction(shape, id, value.bVal, m_bRelayout)); break;
    case 1: AddAction(new CGVShapeStringAction(shape, id, value.strVal)); break;
    case 2: AddAction(new CGVShapeIntAction(shape, id, value.nVal, m_bRelayout)); break;
    case 3: AddAction(new CGVShapeFloatAction(shape, id, value.fVal)); break;
    case 4: AddAction(new CGVShapeDoubleAction(shape, id, value.dVal)); break;
    case 5: AddAction(new CGVShapeColorAction(shape, id, value.crVal)); break;
    // Recorded, so that a double-word change can be undone like the others.
    case 6: AddAction(new CGVShapeDWordAction(shape, id, value.dwVal)); break;
    default: break;
    }
}

void CGVMultiShapePropAction::AddShapeBool(CGVDrawShape* shape, const int& value, const int& id)
{
    AddShape(shape, GVMakeKindValue(0, &FANY::bVal, value), id);
}

void CGVMultiShapePropAction::AddShapeInt(CGVDrawShape* shape, const int& value, const int& id)
{
    AddShape(shape, GVMakeKindValue(2, &FANY::nVal, value), id);
}

void CGVMultiShapePropAction::AddShapeUint(CGVDrawShape* shape, const unsigned& value, const int& id)
{
    // Unsigned values share the signed int kind: 4294967295 is carried as -1, with the same 32
    // bits.
    AddShape(shape, GVMakeKindValue(2, &FANY::nVal, qint32(value)), id);
}

void CGVMultiShapePropAction::AddShapeString(CGVDrawShape* shape, const QString& value, const int& id)
{
    AddShape(shape, GVMakeKindValue(1, &FANY::strVal, value), id);
}

void CGVMultiShapePropAction::AddShapeFloat(CGVDrawShape* shape, const float& value, const int& id)
{
    AddShape(shape, GVMakeKindValue(3, &FANY::fVal, value), id);
}

void CGVMultiShapePropAction::AddShapeDouble(CGVDrawShape* shape, const double& value, const int& id)
{
    AddShape(shape, GVMakeKindValue(4, &FANY::dVal, value), id);
}

void CGVMultiShapePropAction::AddShapeDWord(CGVDrawShape* shape, const unsigned long& value, const int& id)
{
    // The width of unsigned long differs between platforms, 32 or 64 bits; widening to quint64
    // keeps the value on both.
    AddShape(shape, GVMakeKindValue(6, &FANY::dwVal, quint64(value)), id);
}

void CGVMultiShapePropAction::AddShapeColor(CGVDrawShape* shape, const GVPColor& value, const int& id)
{
    AddShape(shape, GVMakeKindValue(5, &FANY::crVal, value), id);
}

void CGVMultiShapePropAction::AddShapes(const QList<CGVDrawShape*>& shapes, const FANY& value, const int& id)
{
    // An empty list adds nothing. A shape listed beside its own group is visited twice.
    for (CGVDrawShape* shape : shapes)
        AddShape(shape, value, id);
}

void CGVMultiShapePropAction::AddShapesBool(const QList<CGVDrawShape*>& shapes, const int& value, const int& id)
{
    AddShapes(shapes, GVMakeKindValue(0, &FANY::bVal, value), id);
}

void CGVMultiShapePropAction::AddShapesInt(const QList<CGVDrawShape*>& shapes, const int& value, const int& id)
{
    AddShapes(shapes, GVMakeKindValue(2, &FANY::nVal, value), id);
}

void CGVMultiShapePropAction::AddShapesUint(const QList<CGVDrawShape*>& shapes, const unsigned& value, const int& id)
{
    AddShapes(shapes, GVMakeKindValue(2, &FANY::nVal, qint32(value)), id);
}

void CGVMultiShapePropAction::AddShapesString(const QList<CGVDrawShape*>& shapes, const QString& value, const int& id)
{
    AddShapes(shapes, GVMakeKindValue(1, &FANY::strVal, value), id);
}

void CGVMultiShapePropAction::AddShapesFloat(const QList<CGVDrawShape*>& shapes, const float& value, const int& id)
{
    AddShapes(shapes, GVMakeKindValue(3, &FANY::fVal, value), id);
}

void CGVMultiShapePropAction::AddShapesDouble(const QList<CGVDrawShape*>& shapes, const double& value, const int& id)
{
    AddShapes(shapes, GVMakeKindValue(4, &FANY::dVal, value), id);
}

void CGVMultiShapePropAction::AddShapesDWord(const QList<CGVDrawShape*>& shapes, const unsigned long& value, const int& id)
{
    AddShapes(shapes, GVMakeKindValue(6, &FANY::dwVal, quint64(value)), id);
}

void CGVMultiShapePropAction::AddShapesColor(const QList<CGVDrawShape*>& shapes, const GVPColor& value, const int& id)
{
    AddShapes(shapes, GVMakeKindValue(5, &FANY::crVal, value), id);
}
