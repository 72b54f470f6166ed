#pragma once

#include "kernel/items/gvppoolitem.h"

// Class token, type test and IsA of one item class.
#define GV_ITEM_TYPE(Cls, Base)                                                                   \
    static GVPPoolItem* CreateType();                                                             \
    static bool IsOf(GVPItemType type) { return type == &Cls::CreateType || Base::IsOf(type); }  \
    GVPItemType Type() const override { return &Cls::CreateType; }                                \
    bool IsA(GVPItemType type) const override { return IsOf(type); }

// Kind words of pool defaults and the count they carry: defaults are never counted.
constexpr short GV_KIND_STATIC_DEFAULT = short(65534);
constexpr short GV_KIND_POOL_DEFAULT = short(65535);
constexpr size_t GV_DEFAULT_REFCOUNT = 0xFFFFFFFFu;

inline bool GVIsDefaultItem(const GVPPoolItem& item)
{
    return item.m_nKind == GV_KIND_STATIC_DEFAULT || item.m_nKind == GV_KIND_POOL_DEFAULT;
}
