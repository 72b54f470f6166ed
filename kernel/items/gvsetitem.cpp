/*
 * Passes the work of a set-valued item on to the set it holds: copying clones the set, and
 * comparing and storing use the set's own operations. The macro at the end generates each concrete
 * class's pool constructor and stream loader. Store and the generated Create form a pair, both
 * with direct 0, so a change to one must be matched in the other.
 */
#include "kernel/items/gvsetitem.h"

#include "kernel/items/gvitempool.h"
#include "kernel/items/gvpxitemset.h"

#include <QtCore/QDataStream>

CGVSetItem::CGVSetItem(unsigned short which, const GVPXItemSet& set)
    : GVPPoolItem(which)
    , m_pSet(set.Clone(1, nullptr))
{
}

CGVSetItem::CGVSetItem(unsigned short which, GVPXItemSet* set)
    : GVPPoolItem(which)
    , m_pSet(set)
{
}

CGVSetItem::CGVSetItem(const CGVSetItem& other, CGVItemPool* pool)
    : GVPPoolItem(other)
    , m_pSet(other.m_pSet->Clone(1, pool))
{
}

CGVSetItem::~CGVSetItem()
{
    delete m_pSet;
}

GVPPoolItem* CGVSetItem::CreateType()
{
    return nullptr;
}

// The type test must come first, because && then skips the cast for an item of another type.
bool CGVSetItem::operator==(const GVPPoolItem& other) const
{
    return other.IsA(&CGVSetItem::CreateType) && *m_pSet == *static_cast<const CGVSetItem&>(other).m_pSet;
}

QDataStream& CGVSetItem::Store(QDataStream& stream, unsigned short) const
{
    return m_pSet->Store(stream, 0);
}

// Create takes the pool from the set of the item it is called on. The loaded set passes to the new
// item, which deletes it.
#define GV_SET_ITEM_BODY(Cls)                                                                     \
    Cls::Cls(CGVItemPool* pool)                                                                   \
        : CGVSetItem(WHICH, new GVPXItemSet(*pool, quint16(FIRST), quint16(LAST)))                \
    {                                                                                             \
    }                                                                                             \
    GVPPoolItem* Cls::CreateType() { return nullptr; }                                            \
    GVPPoolItem* Cls::Create(QDataStream& stream, unsigned short) const                           \
    {                                                                                             \
        auto* set = new GVPXItemSet(*m_pSet->GetPool(), quint16(FIRST), quint16(LAST));           \
        set->Load(stream, 0, nullptr);                                                            \
        return new Cls(set);                                                                      \
    }

GV_SET_ITEM_BODY(XLineAttrSetItem)
GV_SET_ITEM_BODY(XFillAttrSetItem)
GV_SET_ITEM_BODY(GVXCircSetItem)
GV_SET_ITEM_BODY(GVXGrafSetItem)
