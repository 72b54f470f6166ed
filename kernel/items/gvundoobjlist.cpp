/*
 * Records shapes being put into, taken out of or replaced in an object list, and steps those
 * changes back and forth. An action reads the list and position from its shape when it is built,
 * so it must be created while that shape is still in place. Insert and remove steps share two
 * helpers that check the shape's inserted flag first, while a replacement swaps two shapes in one
 * step. The deleting, creating and replacing actions also pass ownership along, so a shape left
 * outside the list goes away with its action.
 */
#include "kernel/items/gvundoobjlist.h"

#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"

namespace {

quint32 ordNumOf(const CGVDrawShape& shape, int direct)
{
    return direct ? shape.m_nOrdNum : shape.GetOrdNum();
}

// The shape's place in the list: the recorded one while it holds the shape,
// else where the shape actually is, so that a stale number never takes out
// another shape.
unsigned long placeOf(GVPObjList& list, const CGVDrawShape& shape, quint32 recorded)
{
    // The bound is tested first because GetObj is asked for that index. With 3 objects a recorded
    // 3 fails here, and a shape now at 1 yields 1 below.
    if (recorded < list.count() && list.GetObj(recorded) == &shape)
        return recorded;
    if (shape.GetObjList() == &list)
        return shape.GetOrdNum();
    // Callers treat a result that is not below the list's count as not found.
    return YPL_NO_POSITION;
}

} // namespace

// List and position are read once, here, and not refreshed later. The owner flag starts at 0 until
// SetOwner or an owning subclass's step changes it.
CGVUndoObjList::CGVUndoObjList(CGVDrawShape& shape, int ordNumDirect)
    : CGVUndoObj(shape)
    , m_pObjList(shape.GetObjList())
    , m_nOrdNum(ordNumOf(shape, ordNumDirect))
{
}

CGVUndoObjList::~CGVUndoObjList()
{
    if (m_pShape && m_bOwner) {
        m_bOwner = 0;
        delete m_pShape;
    }
}

// Does nothing for a shape already in a list, so a repeated step cannot insert it twice.
void CGVUndoObjList::ImpInsertShape()
{
    if (!m_pObjList || m_pShape->IsInserted())
        return;
    GVPPoint anchor(0, 0);
    // If the list is the sub-list of an owning shape, that shape's anchor is handed to the
    // returning shape after the insertion; an anchor of (0, 0) is not applied.
    if (m_pObjList->m_pOwnerObj && m_pObjList->m_pOwnerObj->GetSubList() == m_pObjList)
        anchor = m_pObjList->m_pOwnerObj->GetAnchorPos();
    GVXInsertReason reason;
    reason.eReason = 2;
    m_pObjList->InsertObject(m_pShape, m_nOrdNum, &reason);
    if (anchor != GVPPoint(0, 0))
        m_pShape->NbcSetAnchorPos(anchor);
}

void CGVUndoObjList::ImpRemoveShape()
{
    if (!m_pObjList || !m_pShape->IsInserted())
        return;
    // A shape that now sits in some other list gets no valid position here and stays where it is.
    const unsigned long pos = placeOf(*m_pObjList, *m_pShape, m_nOrdNum);
    if (pos < m_pObjList->count())
        m_pObjList->RemoveObject(pos);
}

// The action owns the shape exactly while it is out of every list, so a step
// that found nothing to do never leaves it owned twice or by no one.
void CGVUndoObjList::ImpOwnWhileOut()
{
    SetOwner(m_pShape->IsInserted() ? 0 : 1);
}

// Leaves the owner flag alone; CGVUndoDelObj settles it after calling this.
void CGVUndoRemoveObj::Undo()
{
    ImpShowPageOfThisObject();
    ImpInsertShape();
}

void CGVUndoRemoveObj::Redo()
{
    ImpRemoveShape();
    ImpShowPageOfThisObject();
}

void CGVUndoDelObj::Undo()
{
    CGVUndoRemoveObj::Undo();
    // Must follow the base step, because ownership is read from the inserted flag that step
    // changes.
    ImpOwnWhileOut();
}

void CGVUndoDelObj::Redo()
{
    CGVUndoRemoveObj::Redo();
    ImpOwnWhileOut();
}

QString CGVUndoDelObj::GetComment() const
{
    return QStringLiteral("Undo Delete");
}

void CGVUndoInsertObj::Undo()
{
    ImpShowPageOfThisObject();
    ImpRemoveShape();
}

void CGVUndoInsertObj::Redo()
{
    ImpInsertShape();
    ImpShowPageOfThisObject();
}

// After this the shape is outside the list, so the action deletes it if destroyed before a redo.
void CGVUndoNewObj::Undo()
{
    CGVUndoInsertObj::Undo();
    ImpOwnWhileOut();
}

void CGVUndoNewObj::Redo()
{
    CGVUndoInsertObj::Redo();
    ImpOwnWhileOut();
}

QString CGVUndoNewObj::GetComment() const
{
    return QStringLiteral("Undo New");
}

QString CGVUndoCopyObj::GetComment() const
{
    return QStringLiteral("Undo Copy");
}

// ---- replace ----

CGVUndoReplaceObj::CGVUndoReplaceObj(CGVDrawShape& oldShape, CGVDrawShape& newShape, int ordNumDirect)
    : CGVUndoObj(oldShape)
    , m_pObjList(oldShape.GetObjList())
    , m_nOrdNum(ordNumOf(oldShape, ordNumDirect))
    , m_pNewShape(&newShape)
{
    // Owning the old shape from the start also moves its items to the global pool; the new shape
    // begins unowned.
    SetOldOwner(1);
}

CGVUndoReplaceObj::~CGVUndoReplaceObj()
{
    if (m_pShape && m_bOldOwner) {
        // Giving up ownership moves the items back to the model's pool, so the model must still be
        // alive when an owned shape is deleted.
        SetOldOwner(0);
        delete m_pShape;
    }
    if (m_pNewShape && m_bNewOwner) {
        SetNewOwner(0);
        delete m_pNewShape;
    }
}

void CGVUndoReplaceObj::ImpSetOwner(CGVDrawShape* shape, qint32& flag, int owner)
{
    // Without this test a repeated call would migrate the items out of a pool they have already
    // left.
    if (owner == flag)
        return;
    if (shape && m_pModel) {
        CGVItemPool* modelPool = m_pModel->GetItemPool();
        CGVItemPool* global = &CGVDrawShape::GetGlobalDrawObjectItemPool();
        if (owner)
            shape->MigrateItemPool(modelPool, global, nullptr);
        else
            shape->MigrateItemPool(global, modelPool, nullptr);
    }
    flag = owner;
}

void CGVUndoReplaceObj::SetOldOwner(int owner)
{
    ImpSetOwner(m_pShape, m_bOldOwner, owner);
}

void CGVUndoReplaceObj::SetNewOwner(int owner)
{
    ImpSetOwner(m_pNewShape, m_bNewOwner, owner);
}

// Looks the outgoing shape up again, so a position gone stale since recording still leads to the
// right shape.
bool CGVUndoReplaceObj::ImpReplaceWith(CGVDrawShape* in, CGVDrawShape* out)
{
    if (!m_pObjList)
        return false;
    const unsigned long pos = placeOf(*m_pObjList, *out, m_nOrdNum);
    if (pos >= m_pObjList->count())
        return false;
    m_pObjList->ReplaceObject(in, pos);
    return true;
}

// The flags change only with a swap that can be made: whichever shape is out
// of the list stays owned.
void CGVUndoReplaceObj::Undo()
{
    ImpShowPageOfThisObject();
    // The flags start as old 1, new 0; this swap makes them 0 and 1, and Redo turns them back. A
    // second Undo in a row fails the test and leaves the list as it is.
    if (m_bOldOwner == 1 && m_bNewOwner == 0 && m_pObjList
        && placeOf(*m_pObjList, *m_pNewShape, m_nOrdNum) < m_pObjList->count()) {
        SetOldOwner(0);
        SetNewOwner(1);
        ImpReplaceWith(m_pShape, m_pNewShape);
    }
}

void CGVUndoReplaceObj::Redo()
{
    if (m_bOldOwner == 0 && m_bNewOwner == 1 && m_pObjList
        && placeOf(*m_pObjList, *m_pShape, m_nOrdNum) < m_pObjList->count()) {
        SetOldOwner(1);
        SetNewOwner(0);
        ImpReplaceWith(m_pNewShape, m_pShape);
    }
    ImpShowPageOfThisObject();
}

QString CGVUndoDelObj::GetGVRepeatComment(CGVDrawView&) const
{
    return QStringLiteral("Redo Delete");
}

int CGVUndoDelObj::CanGVRepeat(CGVDrawView& view) const
{
    return view.AreObjectsMarked();
}

// Works on whatever is marked in the given view, not on the recorded shape.
void CGVUndoDelObj::GVRepeat(CGVDrawView& view)
{
    if (CanGVRepeat(view))
        view.DeleteMarked();
}
