#pragma once

#include "kernel/items/fany.h"
#include "kernel/items/gvppoolitem.h"

// A property item: one FANY value under a property id, with an item name.
class CGVUserProperties : public GVPPoolItem
{
public:
    CGVUserProperties();
    CGVUserProperties(unsigned short id, const FANY& value);
    CGVUserProperties(const CGVUserProperties& other);

    // Doubles as the factory of an empty item.
    static GVPPoolItem* CreateType();
    static bool IsOf(GVPItemType type);
    GVPItemType Type() const override;
    bool IsA(GVPItemType type) const override;

    bool operator==(const GVPPoolItem& other) const override;
    int Compare(const GVPPoolItem&) const override { return 1; }
    int GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString&, const int*) const override
    {
        return 2;
    }
    void DoBackUp(GVPPoolItem* source) override;
    void TakeItemName(int, QString& out) override { out = m_strName; }
    void TakeItemValue(QList<int>& ids) override { ids.append(GetPropId()); }
    bool IsEqual(GVPPoolItem* other) override;
    bool QueryValue(FANY& value, unsigned char member) const override;
    bool PutValue(const FANY& value, unsigned char member) override;
    bool PutValue(const int& id, const FANY& value) override;
    bool GetValue(FANY& value, const int& id) override;
    GVPPoolItem* Clone() const override { return new CGVUserProperties(*this); }

    // The record of the page file's property table. Returns false when the
    // value could not be stored in full or the record could not be read.
    virtual bool Serialize(QDataStream& stream, const int& store);
    virtual CGVUserProperties& operator=(const CGVUserProperties& other);
    virtual bool operator==(const CGVUserProperties& other) const;
    virtual int GetUnit() const { return 0; }

    const FANY& Value() const { return m_Value; }

    FANY m_Value;
};
