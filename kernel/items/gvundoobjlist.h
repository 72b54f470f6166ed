#pragma once

#include "kernel/items/gvundoobj.h"

class GVPObjList;

// A shape and its place in its list. While the owner flag is set the
// action owns the shape and deletes it with itself.
class CGVUndoObjList : public CGVUndoObj
{
public:
    CGVUndoObjList(CGVDrawShape& shape, int ordNumDirect = 0);
    ~CGVUndoObjList() override;

    void SetOwner(int owner) { m_bOwner = owner; }
    int IsOwner() const { return m_bOwner; }
    GVPObjList* GetObjList() const { return m_pObjList; }
    quint32 GetOrdNum() const { return m_nOrdNum; }

protected:
    // Puts the shape back at its place (remove undone, insert redone).
    void ImpInsertShape();
    // Takes the shape out of the list (remove redone, insert undone).
    void ImpRemoveShape();
    // Owner exactly while the shape is out of its list.
    void ImpOwnWhileOut();

    qint32 m_bOwner = 0;
    GVPObjList* m_pObjList;
    quint32 m_nOrdNum;
};

// A shape taken out of a list; another list of the same edit holds it.
class CGVUndoRemoveObj : public CGVUndoObjList
{
public:
    using CGVUndoObjList::CGVUndoObjList;

    void Undo() override;
    void Redo() override;
};

// A deleted shape; the action owns it while it is deleted.
class CGVUndoDelObj : public CGVUndoRemoveObj
{
public:
    using CGVUndoRemoveObj::CGVUndoRemoveObj;

    void Undo() override;
    void Redo() override;
    QString GetComment() const override;
    QString GetGVRepeatComment(CGVDrawView& view) const override;
    int CanGVRepeat(CGVDrawView& view) const override;
    void GVRepeat(CGVDrawView& view) override;
};

// A shape put into a list; it came from another list of the same edit.
class CGVUndoInsertObj : public CGVUndoObjList
{
public:
    using CGVUndoObjList::CGVUndoObjList;

    void Undo() override;
    void Redo() override;
};

// A newly created shape; the action owns it while its creation is undone.
class CGVUndoNewObj : public CGVUndoInsertObj
{
public:
    using CGVUndoInsertObj::CGVUndoInsertObj;

    void Undo() override;
    void Redo() override;
    QString GetComment() const override;
};

// A shape created as a copy.
class CGVUndoCopyObj : public CGVUndoNewObj
{
public:
    using CGVUndoNewObj::CGVUndoNewObj;

    QString GetComment() const override;
};

// A shape replaced by another at the same place; the action owns whichever
// of the two is out of the list.
class CGVUndoReplaceObj : public CGVUndoObj
{
public:
    CGVUndoReplaceObj(CGVDrawShape& oldShape, CGVDrawShape& newShape, int ordNumDirect = 0);
    ~CGVUndoReplaceObj() override;

    void Undo() override;
    void Redo() override;

    // Moving the owned shape's items into the global pool keeps them alive
    // apart from the document.
    void SetOldOwner(int owner);
    void SetNewOwner(int owner);
    int IsOldOwner() const { return m_bOldOwner; }
    int IsNewOwner() const { return m_bNewOwner; }

private:
    void ImpSetOwner(CGVDrawShape* shape, qint32& flag, int owner);
    bool ImpReplaceWith(CGVDrawShape* in, CGVDrawShape* out);

    qint32 m_bOldOwner = 0;
    qint32 m_bNewOwner = 0;
    GVPObjList* m_pObjList;
    quint32 m_nOrdNum;
    CGVDrawShape* m_pNewShape;
};
