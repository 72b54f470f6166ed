#pragma once

#include "kernel/items/gvbaseundoaction.h"
#include "kernel/painter/fxptrarr.h"

class CGVUndoManager;

// An owning array of undo actions with a position: actions below it can be
// undone, those at or beyond it redone.
class GVPUndoArray
{
public:
    explicit GVPUndoArray(int maxCount, GVPUndoArray* father = nullptr);
    GVPUndoArray(const GVPUndoArray&) = delete;
    GVPUndoArray& operator=(const GVPUndoArray&) = delete;
    // Deletes the actions, last first.
    ~GVPUndoArray();

    int Count() const { return m_aActions.Count(); }
    // Deletes the actions from the end down to pos, last first.
    void DeleteFrom(int pos);
    // Takes the action at pos out and deletes it.
    void DeleteAt(int pos);
    CGVBaseUndoAction* At(int n) const { return static_cast<CGVBaseUndoAction*>(m_aActions[quint16(n)]); }

    FXPtrarr m_aActions;
    qint32 m_nMaxCount;
    qint32 m_nCurPos = 0;
    GVPUndoArray* m_pFather;
};

// The actions recorded while it was open, undone and redone as one.
class GVPListUndoAction : public CGVBaseUndoAction, public GVPUndoArray
{
public:
    GVPListUndoAction(const QString& comment, QString repeatComment, int id, GVPUndoArray* father);

    static void* CreateType();
    static bool IsOf(GVPUndoType type);
    GVPUndoType Type() const override;
    bool IsA(GVPUndoType type) const override;

    void Undo() override;
    void Redo() override;
    void Repeat(CGVRepeatTarget& target) override;
    int CanRepeat(CGVRepeatTarget& target) const override;
    QString GetComment() const override { return m_strComment; }
    QString GetRepeatComment(CGVRepeatTarget&) const override { return m_strRepeatComment; }
    int GetId() const override { return m_nId; }

    qint32 m_nId;
    QString m_strComment;
    QString m_strRepeatComment;
};

// Stands for the top undoable action of a manager at the time it was built
// and undoes or redoes through that manager.
class GVPLinkUndoAction : public CGVBaseUndoAction
{
public:
    explicit GVPLinkUndoAction(CGVUndoManager* manager);
    ~GVPLinkUndoAction() override;

    static void* CreateType();
    static bool IsOf(GVPUndoType type);
    GVPUndoType Type() const override;
    bool IsA(GVPUndoType type) const override;

    void Undo() override;
    void Redo() override;
    void Repeat(CGVRepeatTarget& target) override;
    int CanRepeat(CGVRepeatTarget& target) const override;
    QString GetComment() const override;
    QString GetRepeatComment(CGVRepeatTarget& target) const override;
    int GetId() const override;

    // The linked action; null once it has been deleted.
    CGVBaseUndoAction* GetAction() const { return m_pAction; }

private:
    friend class CGVBaseUndoAction;

    CGVUndoManager* m_pManager;
    CGVBaseUndoAction* m_pAction = nullptr;
};

// A stand-alone undo stack with nested list actions.
class CGVUndoManager
{
public:
    explicit CGVUndoManager(int maxCount);
    CGVUndoManager(const CGVUndoManager&) = delete;
    CGVUndoManager& operator=(const CGVUndoManager&) = delete;
    virtual ~CGVUndoManager();

    virtual void SetMaxUndoActionCount(int n);
    virtual int GetMaxUndoActionCount() const;
    virtual void Clear();
    virtual void AddUndoAction(CGVBaseUndoAction* action, int tryMerge);
    virtual int GetUndoActionCount() const;
    virtual int GetUndoActionId(int n) const;
    virtual QString GetUndoActionComment(int n) const;
    virtual int Undo(int count);
    virtual void Undo(CGVBaseUndoAction& action);
    virtual int GetRedoActionCount() const;
    virtual int GetRedoActionId(int n) const;
    virtual QString GetRedoActionComment(int n) const;
    virtual int Redo(int count);
    virtual void Redo(CGVBaseUndoAction& action);
    virtual int GetRepeatActionCount() const;
    virtual QString GetRepeatActionComment(CGVRepeatTarget& target, int n) const;
    virtual int Repeat(CGVRepeatTarget& target, int, int);
    virtual void Repeat(CGVRepeatTarget& target, CGVBaseUndoAction& action);
    virtual int CanRepeat(CGVRepeatTarget& target, int n) const;
    virtual int CanRepeat(CGVRepeatTarget& target, CGVBaseUndoAction& action) const;
    virtual void EnterListAction(const QString& comment, const QString& repeatComment, int id);
    virtual void LeaveListAction();

    void ClearRedo();

private:
    friend class GVPLinkUndoAction;

    // False, with the action deleted, when the array did not take it.
    bool ImpAdd(CGVBaseUndoAction* action, int tryMerge);

    GVPUndoArray* m_pRootArray;
    GVPUndoArray* m_pCurArray;
};
