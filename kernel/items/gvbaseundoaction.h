#pragma once

#include <QtCore/QString>
#include <QtCore/QVector>

class CGVRepeatTarget;
class GVPLinkUndoAction;

// Run-time type tokens of the undo family and of repeat targets: the
// address of the class's CreateType.
typedef void* (*GVPUndoType)();
typedef void* (*GVPRepeatType)();

// A type that undo actions can repeat their edit on.
class CGVRepeatTarget
{
public:
    CGVRepeatTarget() = default;
    virtual ~CGVRepeatTarget();

    static void* CreateType();
    static bool IsOf(GVPRepeatType type);
    virtual GVPRepeatType Type() const;
    virtual bool IsA(GVPRepeatType type) const;
};

// The root of every undo action.
class CGVBaseUndoAction
{
public:
    CGVBaseUndoAction() = default;
    CGVBaseUndoAction(const CGVBaseUndoAction&) = delete;
    CGVBaseUndoAction& operator=(const CGVBaseUndoAction&) = delete;

    static void* CreateType();
    static bool IsOf(GVPUndoType type);
    virtual GVPUndoType Type() const;
    virtual bool IsA(GVPUndoType type) const;
    virtual ~CGVBaseUndoAction();

    virtual int IsLinked() const { return m_bLinked; }
    virtual void SetLinked(int linked) { m_bLinked = linked; }
    virtual void Undo() {}
    virtual void Redo() {}
    virtual void Repeat(CGVRepeatTarget&) {}
    virtual int CanRepeat(CGVRepeatTarget&) const { return 1; }
    virtual int Merge(CGVBaseUndoAction*) { return 0; }
    virtual QString GetComment() const;
    virtual QString GetRepeatComment(CGVRepeatTarget&) const;
    virtual int GetId() const { return 0; }

private:
    friend class GVPLinkUndoAction;

    qint32 m_bLinked = 0;
    // The link actions that point at this action; each is told when it goes,
    // whoever deletes it.
    QVector<GVPLinkUndoAction*> m_aLinkedBy;
};
