#pragma once

#include "kernel/geometry/yplcontainer.h"
#include "kernel/items/gvbaseundoaction.h"

class CGVDataModel;
class CGVDrawView;

// What a group's edit does again when repeated; the edit commands give
// their groups these codes.
enum gvpRepeatFunc : int
{
    GVP_REPEAT_NONE = 0,
    GVP_REPEAT_MOVE = 1,
    GVP_REPEAT_RESIZE = 2,
    GVP_REPEAT_ROTATE = 5,
    GVP_REPEAT_DELETE = 13,
    GVP_REPEAT_COMBINE = 14,
    GVP_REPEAT_COMBINE_ONEPOLY = 15,
    GVP_REPEAT_DISMANTLE = 16,
    GVP_REPEAT_DISMANTLE_LINES = 17,
    GVP_REPEAT_CONVERT_POLY = 18,
    GVP_REPEAT_CONVERT_PATH = 19,
    GVP_REPEAT_GROUP = 20,
    GVP_REPEAT_UNGROUP = 21,
    GVP_REPEAT_PUT_TO_TOP = 22,
    GVP_REPEAT_PUT_TO_BTM = 23,
    GVP_REPEAT_MOVE_TO_TOP = 24,
    GVP_REPEAT_MOVE_TO_BTM = 25,
    GVP_REPEAT_REVERSE_ORDER = 26
};

// Base of the drawing undo actions that the document model stacks. Their
// edits repeat only on a draw view; any other target gets the title "Undo"
// and cannot repeat.
class CGVUndoAction : public CGVBaseUndoAction
{
public:
    static void* CreateType();
    static bool IsOf(GVPUndoType type);
    GVPUndoType Type() const override;
    bool IsA(GVPUndoType type) const override;

    void Repeat(CGVRepeatTarget& target) override;
    int CanRepeat(CGVRepeatTarget& target) const override;
    QString GetRepeatComment(CGVRepeatTarget& target) const override;

    // Repeating the edit on the marks of a draw view.
    virtual QString GetGVRepeatComment(CGVDrawView& view) const;
    virtual int CanGVRepeat(CGVDrawView& view) const;
    virtual void GVRepeat(CGVDrawView& view);
};

// The actions of one edit command, undone last first and redone first last.
// Owns them.
class CGVUndoGroup : public CGVUndoAction
{
public:
    explicit CGVUndoGroup(CGVDataModel& model);
    CGVUndoGroup(CGVDataModel& model, const QString& comment);
    // A group of a shape that may have no model: it refreshes no marks then.
    explicit CGVUndoGroup(CGVDataModel* model);
    ~CGVUndoGroup() override;

    void Undo() override;
    void Redo() override;
    QString GetComment() const override { return m_strComment; }
    QString GetGVRepeatComment(CGVDrawView&) const override { return m_strComment; }
    int CanGVRepeat(CGVDrawView& view) const override;
    void GVRepeat(CGVDrawView& view) override;

    void AddAction(CGVUndoAction* action);
    // Deletes every action.
    void Clear();
    unsigned long GetActionCount() const { return m_aActions.Count(); }
    CGVUndoAction* GetAction(unsigned long n) const { return static_cast<CGVUndoAction*>(m_aActions.GetObject(n)); }

    void SetComment(const QString& s) { m_strComment = s; }
    const QString& GetObjDescription() const { return m_strObjDescription; }
    void SetObjDescription(const QString& s) { m_strObjDescription = s; }
    gvpRepeatFunc GetRepeatFunction() const { return m_eRepeatFunc; }
    void SetRepeatFunction(gvpRepeatFunc f) { m_eRepeatFunc = f; }
    CGVDataModel* GetModel() const { return m_pModel; }

protected:
    void ImpUndoActions();
    void ImpRedoActions();

    CGVDataModel* m_pModel;
    YPLContainer m_aActions;
    QString m_strComment;
    QString m_strObjDescription;
    gvpRepeatFunc m_eRepeatFunc = GVP_REPEAT_NONE;
};
