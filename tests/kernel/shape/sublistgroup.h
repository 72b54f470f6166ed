#ifndef SUBLISTGROUP_H
#define SUBLISTGROUP_H

#include "kernel/model/gvpobjlist.h"

#include <utility>

// Test double: a group of the shape class Base, holding its members in a
// sub-list of its own.
template <class Base>
class SubListGroup : public Base
{
public:
    template <class... Args>
    explicit SubListGroup(Args&&... args)
        : Base(std::forward<Args>(args)...)
        , m_list(nullptr, nullptr)
    {
        m_list.m_nListKind = 1;
        m_list.m_pOwnerObj = this;
    }
    ~SubListGroup() override { m_list.Clear(); }
    GVPObjList* GetSubList() const override { return const_cast<GVPObjList*>(&m_list); }
    GVPObjList m_list;
};

#endif // SUBLISTGROUP_H
