#pragma once

#include "kernel/items/gvppoolitem.h"
#include "kernel/model/gvbroadcaster.h"

#include <QtCore/QtGlobal>

class CGVItemPool;
class CGVRepeatTarget;
class CGVStyleSheet;
class CGVStyleSheetBasePool;
class CGVUndoAction;
class CGVUndoGroup;
class GVPXItemSet;
class QString;
class YPLContainer;
enum gvpRepeatFunc : int;

// The document of one page file.
class CGVDataModel : public CGVBroadcaster
{
public:
    // Without a pool the model builds its own chain of attribute pools.
    explicit CGVDataModel(CGVItemPool* pool = nullptr);
    ~CGVDataModel() override;
    CGVDataModel(const CGVDataModel&) = delete;
    CGVDataModel& operator=(const CGVDataModel&) = delete;

    // Sets (1) or clears (0) the modified mark.
    void SetChanged(int changed) { m_bChanged = changed ? 1 : 0; }
    int IsChanged() const { return m_bChanged; }
    // While set, shapes send no change hints.
    void setLock(int lock) { m_bLocked = lock; }
    int IsLocked() const { return m_bLocked; }
    int IsInDestruction() const { return m_bInDestruction; }

    // Attribute items of the model's shapes.
    CGVItemPool* GetItemPool() const { return m_pItemPool; }
    GVPMapUnit GetScaleUnit() const { return m_eScaleUnit; }
    void SetScaleUnit(GVPMapUnit unit);
    CGVStyleSheetBasePool* GetStyleSheetPool() const { return m_pStyleSheetPool; }
    void SetStyleSheetPool(CGVStyleSheetBasePool* pool) { m_pStyleSheetPool = pool; }
    CGVStyleSheet* GetDefaultStyleSheet() const { return m_pDefaultStyleSheet; }
    void SetDefaultStyleSheet(CGVStyleSheet* sheet) { m_pDefaultStyleSheet = sheet; }
    // Puts every item the source holds itself into the target.
    static void MigrateItemSet(const GVPXItemSet* from, GVPXItemSet* to, CGVDataModel* model);

    // Bit 0 is set while the model is edited in the designer.
    quint8 m_nModeFlags = 0;

    // ---- undo grouping (gvdatamodelundo.cpp) ----
    // Only the outermost BegUndo makes the group and only the matching
    // EndUndo posts it; actions added at any depth go into that group.
    void BegUndo();
    void BegUndo(const QString& comment);
    void BegUndo(const QString& comment, const QString& description, gvpRepeatFunc func);
    void BegUndo(CGVUndoGroup* group);
    void EndUndo();
    // The model owns the action from now on.
    void AddUndo(CGVUndoAction* action);
    void SetUndoComment(const QString& comment);
    void SetUndoComment(const QString& comment, const QString& description);
    quint16 GetUndoLevel() const { return m_nUndoLevel; }
    int Undo();
    int Redo();
    int Repeat(CGVRepeatTarget& target);
    void SetMaxUndoActionCount(unsigned long n);
    unsigned long GetMaxUndoActionCount() const { return m_nMaxUndoCount; }
    void ClearUndoBuffer();
    // Index 0 is the action that Undo (Redo) takes next.
    unsigned long GetUndoActionCount() const;
    CGVUndoAction* GetUndoAction(unsigned long n) const;
    unsigned long GetRedoActionCount() const;
    CGVUndoAction* GetRedoAction(unsigned long n) const;
    // Tells the views to refresh their selection marks.
    void UpdateSelMarks();
    void ImpPostUndoAction(CGVUndoAction* action);
    // When set, posted actions go to the handler, which then owns them,
    // instead of onto the undo stack. Null removes it.
    using GVUndoHdl = void (*)(void* instance, CGVUndoAction* action);
    void SetNotifyUndoActionHdl(void* instance, GVUndoHdl hdl);

private:
    qint32 m_bChanged = 0;
    qint32 m_bLocked = 0;
    qint32 m_bInDestruction = 0;
    CGVItemPool* m_pItemPool = nullptr;
    bool m_bMyPool = false;
    GVPMapUnit m_eScaleUnit = GVPMapUnit(9);
    CGVStyleSheetBasePool* m_pStyleSheetPool = nullptr;
    CGVStyleSheet* m_pDefaultStyleSheet = nullptr;
    // Undo stacks and the open group; DestroyUndo frees them with the model.
    void DestroyUndo();
    YPLContainer* m_pUndoStack = nullptr;
    YPLContainer* m_pRedoStack = nullptr;
    CGVUndoGroup* m_pUndoGroup = nullptr;
    quint16 m_nUndoLevel = 0;
    quint32 m_nMaxUndoCount = 16;
    void* m_pUndoHdlInst = nullptr;
    GVUndoHdl m_pUndoHdl = nullptr;
};
