#pragma once

#include "kernel/items/gvitemtype.h"

// Pool item holding one int32 value; base of the signed 32-bit attribute items.
// Its equality never holds, so sets and pools treat every put as a change.
class CGVCntInt32Item : public GVPPoolItem
{
public:
    explicit CGVCntInt32Item(unsigned short which = 0, qint32 value = 0);
    CGVCntInt32Item(unsigned short which, QDataStream& stream);
    CGVCntInt32Item(const CGVCntInt32Item& other);

    GV_ITEM_TYPE(CGVCntInt32Item, GVPPoolItem)

    qint32 GetValue() const { return m_nValue; }
    void SetValue(qint32 value) { m_nValue = value; }

    bool operator==(const GVPPoolItem& other) const override;
    GVPPoolKey PoolKey(uint& hash) const override;
    int Compare(const GVPPoolItem& other) const override;
    int GetPresentation(GVPXItemPresentation kind, GVPMapUnit core, GVPMapUnit shown, QString& text,
                        const int* intl) const override;
    bool QueryValue(FANY& value, unsigned char member) const override;
    bool PutValue(const FANY& value, unsigned char member) override;
    GVPPoolItem* Create(QDataStream& stream, unsigned short version) const override;
    QDataStream& Store(QDataStream& stream, unsigned short version) const override;
    GVPPoolItem* Clone() const override;
    using GVPPoolItem::PutValue;

    virtual qint32 GetMin() const;
    virtual qint32 GetMax() const;
    virtual int GetUnit() const;

protected:
    qint32 m_nValue;
};
