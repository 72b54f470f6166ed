#pragma once

#include "kernel/model/gvbroadcaster.h"

#include <QtCore/QtGlobal>

// The document of one page file.
class CGVDataModel : public CGVBroadcaster
{
public:
    CGVDataModel() = default;

    // Sets (1) or clears (0) the modified mark.
    void SetChanged(int changed) { m_bChanged = changed ? 1 : 0; }
    int IsChanged() const { return m_bChanged; }
    // While set, shapes send no change hints.
    void setLock(int lock) { m_bLocked = lock; }
    int IsLocked() const { return m_bLocked; }

    // Bit 0 is set while the model is edited in the designer.
    quint8 m_nModeFlags = 0;

private:
    qint32 m_bChanged = 0;
    qint32 m_bLocked = 0;
};
