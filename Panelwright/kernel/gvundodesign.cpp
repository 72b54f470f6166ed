// The designer's own undo steps: a shape's snap rectangle, and the text of
// an in-place edit.
#include "kernel/items/gvundoobj.h"

#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvtextshape.h"

// Takes the rectangle to go back to at construction, so the step has to be made before the shape
// is resized.
CGVUndoSizeObj::CGVUndoSizeObj(CGVDrawShape& shape)
    : CGVUndoObj(shape)
    , m_rcBefore(shape.GetSnapRect())
{
}

void CGVUndoSizeObj::Undo()
{
    ImpShowPageOfThisObject();
    // The rectangle for Redo is captured only here, just before it is overwritten; m_rcAfter holds
    // no result until Undo has run once.
    m_rcAfter = m_pShape->GetSnapRect();
    m_pShape->NbcSetSnapRect(m_rcBefore);
}

void CGVUndoSizeObj::Redo()
{
    m_rcBefore = m_pShape->GetSnapRect();
    m_pShape->NbcSetSnapRect(m_rcAfter);
    ImpShowPageOfThisObject();
}

QString CGVUndoSizeObj::GetComment() const
{
    return QStringLiteral("Undo Size");
}

// Accepts a resize only for an unrotated, unsheared text shape without sub-shapes, and only for
// positive factors: 0.5 and 2 can pass, while 0 (a collapse) or -1 (a mirroring) is refused.
bool CGVUndoSizeObj::RestoresResize(const CGVDrawShape& shape, double xFact, double yFact)
{
    if (xFact <= 0 || yFact <= 0 || !shape.IsA(&CGVTextShape::CreateType))
        return false;
    // Ruled out even when the text shape test above has let them through.
    if (shape.IsA(&CGVPathShape::CreateType) || shape.IsA(&CGVArcCircShape::CreateType) || shape.IsEdge())
        return false;
    if (const GVPObjList* sub = shape.GetSubList(); sub && sub->count() > 0)
        return false;
    return shape.GetRotateAngle() == 0 && shape.GetShearAngle() == 0;
}

CGVLabelAction::CGVLabelAction(CGVDrawShape* shape, const QString& oldText, const QString& newText)
    : CGVUndoObj(*shape)
    , m_strOld(oldText)
    , m_strNew(newText)
{
}

void CGVLabelAction::Undo()
{
    ImpShowPageOfThisObject();
    m_pShape->SetEditText(m_strOld);
}

void CGVLabelAction::Redo()
{
    m_pShape->SetEditText(m_strNew);
    ImpShowPageOfThisObject();
}
