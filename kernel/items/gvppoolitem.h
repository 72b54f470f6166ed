#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class FANY;
class GVPPoolItem;
class QDataStream;

// Class token of the item family: the address of the class's CreateType.
typedef GVPPoolItem* (*GVPItemType)();

enum GVPXItemPresentation : int {};
enum GVPMapUnit : quint32 {};

// How a pool may find an item's equals: by comparing with each item
// (None), by a hash of what operator== compares (Hash), or not at all, as
// the item equals no other (Unequal).
enum class GVPPoolKey { None, Hash, Unequal };

// Reference-counted base of every attribute and property item.
class GVPPoolItem
{
public:
    explicit GVPPoolItem(unsigned short which);
    GVPPoolItem(const GVPPoolItem& other);
    GVPPoolItem& operator=(const GVPPoolItem& other);

    static GVPPoolItem* CreateType();
    static bool IsOf(GVPItemType type);

    unsigned short GetPropId() const { return m_nWhich; }
    void SetPropId(int id) { m_nWhich = static_cast<unsigned short>(id); }
    // Whoever keeps an item raises its count and calls Release when done.
    size_t AddRef() { return ++m_nRefCount; }
    size_t GetRefCount() const { return m_nRefCount; }
    static void JustDeleteMe(GVPPoolItem* item) { delete item; }

    virtual size_t Release();
    virtual void GetVersion() const {}
    virtual GVPItemType Type() const;
    virtual bool IsA(GVPItemType type) const;
    virtual ~GVPPoolItem();
    virtual bool operator==(const GVPPoolItem& other) const = 0;
    bool operator!=(const GVPPoolItem& other) const { return !(*this == other); }
    virtual int Compare(const GVPPoolItem& other) const;
    virtual int Compare(const GVPPoolItem& other, const int& flag) const;
    virtual int GetPresentation(GVPXItemPresentation kind, GVPMapUnit core, GVPMapUnit shown,
                                QString& text, const int* intl) const;
    virtual unsigned short GetVersion(unsigned short fileVersion) const;
    virtual int ScaleMetrics(long mul, long div);
    virtual int HasMetrics() const;
    virtual void DoBackUp(GVPPoolItem* source);
    virtual void TakeItemName(int, QString& out);
    virtual void TakeItemValue(QList<int>& ids);
    virtual bool IsEqual(GVPPoolItem* other);
    virtual bool QueryValue(FANY& value, unsigned char member) const;
    virtual bool PutValue(const FANY& value, unsigned char member);
    virtual GVPPoolItem* Create(QDataStream& stream, unsigned short version) const;
    virtual QDataStream& Store(QDataStream& stream, unsigned short version) const;
    virtual bool PutValue(const int& id, const FANY& value);
    // Answers only for the item's own id (GetPropId): shapes look items up
    // by their id before asking.
    virtual bool GetValue(FANY& value, const int& id);
    virtual GVPPoolItem* Clone() const = 0;
    // Two items of one class that compare equal give the same hash. A class
    // that redefines operator== redefines this too.
    virtual GVPPoolKey PoolKey(uint& hash) const;

    size_t m_nRefCount;
    unsigned short m_nWhich;
    short m_nKind;
    // Where the pool keeps the item, for the pool to check; not copied.
    quint16 m_nPoolSlot = 0xFFFF;
    QString m_strName;
    QString m_strName2;
};

// An empty placeholder for a which-id.
class CGVXVoidItem : public GVPPoolItem
{
public:
    explicit CGVXVoidItem(unsigned short which) : GVPPoolItem(which) {}
    CGVXVoidItem(const CGVXVoidItem& other) : GVPPoolItem(other) {}

    static GVPPoolItem* CreateType();
    static bool IsOf(GVPItemType type);
    GVPItemType Type() const override;
    bool IsA(GVPItemType type) const override;

    bool operator==(const GVPPoolItem&) const override { return true; }
    int GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString&, const int*) const override
    {
        return 2;
    }
    GVPPoolItem* Clone() const override { return new CGVXVoidItem(*this); }
};
