#pragma once

#include "kernel/items/gvtablelist.h"
#include "kernel/items/gvtablevector.h"

#include <QtCore/QList>

// Collections of heap ints that own their items: entering copies the int,
// leaving deletes it, and items compare by value. Each counts its hooks.
struct HookCounts
{
    int nNew = 0;
    int nDeleted = 0;
};

// The int hooks over either collection. The hooks live here, so this level
// clears in its destructor and copies through them.
template <class TCollection>
class IntItems : public TCollection
{
public:
    IntItems() = default;
    using TCollection::TCollection;
    // The base copy runs before this class exists: copy through our hooks.
    IntItems(const IntItems& other) : TCollection() { *this = other; }
    IntItems& operator=(const IntItems& other)
    {
        TCollection::operator=(other);
        return *this;
    }
    ~IntItems() override { this->clear(); }

    mutable HookCounts counts;

    static int value(void* p) { return p ? *static_cast<int*>(p) : -1; }

protected:
    void* NewItem(void* item) override
    {
        ++counts.nNew;
        return new int(*static_cast<int*>(item));
    }
    void DeleteItem(void* item) override
    {
        ++counts.nDeleted;
        delete static_cast<int*>(item);
    }
    int CompareItems(void* a, void* b) override
    {
        const int x = *static_cast<int*>(a);
        const int y = *static_cast<int*>(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
};

class IntVector : public IntItems<GVTableVector>
{
public:
    using IntItems::IntItems;

    // Free slots read as -1.
    QList<int> values() const
    {
        QList<int> out;
        for (quint32 i = 0; i < size(); ++i)
            out << value(at(i));
        return out;
    }
};

class IntList : public IntItems<GVTableList>
{
public:
    QList<int> values() const
    {
        QList<int> out;
        GVTableListIterator it(*this);
        while (void* p = it())
            out << *static_cast<int*>(p);
        return out;
    }
};

// Borrowed items with the default pointer comparison; counts DeleteItem only.
template <class TCollection>
class RefItems : public TCollection
{
public:
    using TCollection::TCollection;
    ~RefItems() override { this->clear(); }
    int nDeleted = 0;

protected:
    void DeleteItem(void*) override { ++nDeleted; }
};

class RefVector : public RefItems<GVTableVector>
{
public:
    explicit RefVector(quint32 n = 0) : RefItems(n) {}
};

class RefList : public RefItems<GVTableList>
{
};
