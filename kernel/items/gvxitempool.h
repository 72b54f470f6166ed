#pragma once

#include "kernel/items/gvitempool.h"

// Pool of the line and fill attributes (1000-1066) with their defaults.
class GVBaseItemPool : public CGVItemPool
{
public:
    GVBaseItemPool(unsigned short first, unsigned short last, int loadRefCounts);
    GVBaseItemPool(CGVItemPool* master, unsigned short first, unsigned short last, int loadRefCounts);
    GVBaseItemPool(const GVBaseItemPool& other);
    ~GVBaseItemPool() override;
    CGVItemPool* Clone() const override;

protected:
    void Ctor(CGVItemPool* master, unsigned short first, unsigned short last);
    void InstallLocal();
    // The local default of which, replaced (the old one is deleted).
    void SetLocalDefault(unsigned short which, GVPPoolItem* item);

    GVPPoolItem** m_ppLocalDefaults = nullptr;
    GVPXItemInfo* m_pLocalItemInfos = nullptr;
    unsigned short m_nLocalStart = 0;
    unsigned short m_nLocalEnd = 0;
};

// Pool of the shape attributes, built over 1000-1294.
class GVXItemPool : public GVBaseItemPool
{
public:
    GVXItemPool(unsigned short first, unsigned short last, int loadRefCounts);
    GVXItemPool(CGVItemPool* master, unsigned short first, unsigned short last, int loadRefCounts);
    GVXItemPool(const GVXItemPool& other);
    ~GVXItemPool() override;
    CGVItemPool* Clone() const override;

    // The pool names no items: returns the length of the name given.
    static int TakeItemName(unsigned short which, QString& name);

private:
    void Ctor(CGVItemPool* master, unsigned short first, unsigned short last);
};

// Text attribute pool over 100-101.
class EditEngineItemPool : public CGVItemPool
{
public:
    explicit EditEngineItemPool(int loadRefCounts);
    ~EditEngineItemPool() override;
    CGVItemPool* Clone() const override;
};
