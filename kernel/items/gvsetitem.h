/*
 * Wraps an item set as one pool item, so a group of attributes travels under a single which-id.
 * The base class owns the set; the macro derives classes that fix the which-id and the range
 * covered. Such an item builds a new set in a pool, adopts a ready one or copies another item's.
 */
#pragma once

#include "kernel/items/gvitemtype.h"

class CGVItemPool;
class GVPXItemSet;

// A pool item that carries a whole item set, owned.
class CGVSetItem : public GVPPoolItem
{
public:
    CGVSetItem(unsigned short which, const GVPXItemSet& set);
    // Adopts the pointer, where the reference overload clones: the set must come from new, be
    // non-null and not be deleted by the caller.
    CGVSetItem(unsigned short which, GVPXItemSet* set);
    // The default argument makes this the copy constructor too, so two items never end up deleting
    // one set.
    CGVSetItem(const CGVSetItem& other, CGVItemPool* pool = nullptr);
    ~CGVSetItem() override;
    GV_ITEM_TYPE(CGVSetItem, GVPPoolItem)

    const GVPXItemSet& GetItemSet() const { return *m_pSet; }
    GVPXItemSet& GetItemSet() { return *m_pSet; }

    bool operator==(const GVPPoolItem& other) const override;
    int GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString&, const int*) const override
    {
        return 0;
    }
    QDataStream& Store(QDataStream& stream, unsigned short version) const override;

protected:
    GVPXItemSet* m_pSet;
};

// Which lies just past the range: XLineAttrSetItem is 1017 and its set covers 1000 to 1016, 17
// ids.
#define GV_SET_ITEM(Cls, Which, First, Last)                                                      \
    class Cls : public CGVSetItem                                                                 \
    {                                                                                             \
    public:                                                                                       \
        enum { WHICH = Which, FIRST = First, LAST = Last };                                       \
        explicit Cls(CGVItemPool* pool);                                                          \
        explicit Cls(GVPXItemSet* set) : CGVSetItem(Which, set) {}                                \
        Cls(const Cls& other, CGVItemPool* pool = nullptr) : CGVSetItem(other, pool) {}           \
        GV_ITEM_TYPE(Cls, CGVSetItem)                                                             \
        GVPPoolItem* Create(QDataStream& stream, unsigned short version) const override;          \
        GVPPoolItem* Clone() const override { return new Cls(*this); }                           \
    };

// Line attributes 1000-1016, fill 1018-1046, circle 1172-1178, graphic 1229-1242.
GV_SET_ITEM(XLineAttrSetItem, 1017, 1000, 1016)
GV_SET_ITEM(XFillAttrSetItem, 1047, 1018, 1046)
GV_SET_ITEM(GVXCircSetItem, 1179, 1172, 1178)
GV_SET_ITEM(GVXGrafSetItem, 1243, 1229, 1242)
