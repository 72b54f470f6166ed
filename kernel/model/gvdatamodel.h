#pragma once

#include "kernel/items/gvppoolitem.h"
#include "kernel/model/gvbroadcaster.h"

#include <QtCore/QtGlobal>

class CGVItemPool;
class CGVStyleSheet;
class CGVStyleSheetBasePool;
class GVPXItemSet;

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

private:
    qint32 m_bChanged = 0;
    qint32 m_bLocked = 0;
    qint32 m_bInDestruction = 0;
    CGVItemPool* m_pItemPool = nullptr;
    bool m_bMyPool = false;
    GVPMapUnit m_eScaleUnit = GVPMapUnit(9);
    CGVStyleSheetBasePool* m_pStyleSheetPool = nullptr;
    CGVStyleSheet* m_pDefaultStyleSheet = nullptr;
};
