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

class IntVector : public GVTableVector
{
public:
    IntVector() = default;
    explicit IntVector(quint32 n) : GVTableVector(n) {}
    // The base copy runs before this class exists: copy through our hooks.
    IntVector(const IntVector& other) : GVTableVector() { *this = other; }
    IntVector& operator=(const IntVector& other)
    {
        GVTableVector::operator=(other);
        return *this;
    }
    ~IntVector() override { clear(); }

    mutable HookCounts counts;

    QList<int> values() const
    {
        QList<int> out;
        for (quint32 i = 0; i < size(); ++i)
            out << (at(i) ? *static_cast<int*>(at(i)) : -1);
        return out;
    }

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

class IntList : public GVTableList
{
public:
    IntList() = default;
    IntList(const IntList& other) : GVTableList() { *this = other; }
    IntList& operator=(const IntList& other)
    {
        GVTableList::operator=(other);
        return *this;
    }
    ~IntList() override { clear(); }

    HookCounts counts;

    QList<int> values() const
    {
        QList<int> out;
        GVTableListIterator it(*this);
        while (void* p = it())
            out << *static_cast<int*>(p);
        return out;
    }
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

// Borrowed items with the default pointer comparison; counts DeleteItem only.
class RefVector : public GVTableVector
{
public:
    explicit RefVector(quint32 n = 0) : GVTableVector(n) {}
    ~RefVector() override { clear(); }
    int nDeleted = 0;

protected:
    void DeleteItem(void*) override { ++nDeleted; }
};

class RefList : public GVTableList
{
public:
    ~RefList() override { clear(); }
    int nDeleted = 0;

protected:
    void DeleteItem(void*) override { ++nDeleted; }
};
