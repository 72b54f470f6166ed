/*
 * Builds default items and item flags for a range of which-ids and hands them to the CGVItemPool
 * base. The base starts with null tables; GVBaseItemPool::Ctor allocates one slot per id and fills
 * it, and InstallLocal makes both arrays the active ones. GVXItemPool adds its shape defaults to
 * those same arrays before installing them, so its Ctor depends on the base constructor having
 * run. The destructors call Delete first and release the defaults afterwards. EditEngineItemPool
 * passes ready-made tables to the base and has no local arrays.
 */
#include "kernel/items/gvxitempool.h"

#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"

namespace {

bool InRange(unsigned short which, unsigned short first, unsigned short last)
{
    return which >= first && which <= last;
}

const GVPXItemInfo gEditEngineInfos[2] = {{0, 0}, {0, 0}};

} // namespace

GVBaseItemPool::GVBaseItemPool(unsigned short first, unsigned short last, int loadRefCounts)
    : CGVItemPool(QStringLiteral("GVBaseItemPool"), first, last, nullptr, nullptr, loadRefCounts)
{
    Ctor(nullptr, first, last);
}

GVBaseItemPool::GVBaseItemPool(CGVItemPool* master, unsigned short first, unsigned short last, int loadRefCounts)
    : CGVItemPool(QStringLiteral("GVBaseItemPool"), first, last, nullptr, nullptr, loadRefCounts)
{
    Ctor(master, first, last);
}

// Both local array pointers keep their null initialisers here, so the destructor of a copy skips
// the release of defaults.
GVBaseItemPool::GVBaseItemPool(const GVBaseItemPool& other)
    : CGVItemPool(other, 1)
{
}

GVBaseItemPool::~GVBaseItemPool()
{
    // Runs while the default items and the info array still exist; both go in the steps below.
    Delete();
    if (m_ppLocalDefaults) {
        unsigned short n = static_cast<unsigned short>(m_nLocalEnd - m_nLocalStart + 1);
        // Installed defaults are released through the pool's own table. An array that was never
        // installed is unknown to the base and is passed explicitly with its length.
        if (GetStaticDefaults() == m_ppLocalDefaults)
            ReleaseDefaults(1);
        else
            ReleaseDefaults(m_ppLocalDefaults, n, 1);
        m_ppLocalDefaults = nullptr;
    }
    // Stops the base destructor from seeing a pointer to the array freed next.
    if (m_pItemInfos == m_pLocalItemInfos)
        m_pItemInfos = nullptr;
    delete[] m_pLocalItemInfos;
}

CGVItemPool* GVBaseItemPool::Clone() const
{
    return new GVBaseItemPool(*this);
}

void GVBaseItemPool::SetLocalDefault(unsigned short which, GVPPoolItem* item)
{
    // Ownership of item passes in on both paths. An id outside the range has its item deleted, so
    // Ctor can offer its whole list to a narrower pool.
    if (!InRange(which, m_nLocalStart, m_nLocalEnd)) {
        delete item;
        return;
    }
    // In a pool that starts at 1000, id 1003 lands in slot 3.
    GVPPoolItem*& slot = m_ppLocalDefaults[which - m_nLocalStart];
    delete slot;
    slot = item;
}

void GVBaseItemPool::Ctor(CGVItemPool* master, unsigned short first, unsigned short last)
{
    // Appends this pool to the end of master's chain, keeping the secondary pools already linked
    // there.
    if (master) {
        CGVItemPool* tail = master;
        while (tail->GetSecondaryPool())
            tail = tail->GetSecondaryPool();
        tail->SetSecondaryPool(this);
    }
    m_nLocalStart = first;
    m_nLocalEnd = last;
    // Both ends count: 1000 to 1066 gives 67 slots. The trailing () nulls them, which the delete
    // in SetLocalDefault and the gap filling below rely on.
    unsigned short n = static_cast<unsigned short>(last - first + 1);
    m_ppLocalDefaults = new GVPPoolItem*[n]();

    SetLocalDefault(1000, new XLineStyleItem(YPLXLineStyle(1)));
    SetLocalDefault(1001, new XLineDashItem(this));
    SetLocalDefault(1002, new XLineWidthItem(0L));
    SetLocalDefault(1003, new XLineColorItem(QString(), GVPColor(0x000000)));
    SetLocalDefault(1004, new XLineStartItem(this));
    SetLocalDefault(1005, new XLineEndItem(this));
    SetLocalDefault(1006, new XLineStartWidthItem(200L));
    SetLocalDefault(1007, new XLineEndWidthItem(200L));
    SetLocalDefault(1008, new XLineStartCenterItem(0));
    SetLocalDefault(1009, new XLineEndCenterItem(0));
    SetLocalDefault(1010, new XLineTransparenceItem(0));
    SetLocalDefault(1011, new XLineJointItem(YPLXLineJoint(4)));
    SetLocalDefault(1018, new XFillStyleItem(YPLXFillStyle(1)));
    SetLocalDefault(1019, new XFillColorItem(QString(), GVPColor(0x00B8FF)));
    SetLocalDefault(1020, new XFillGradientItem(this, GVDefaultGradient()));
    SetLocalDefault(1021, new XFillHatchItem(this));
    SetLocalDefault(1023, new XFillTransparenceItem(0));
    SetLocalDefault(1024, new XGradientStepCountItem(0));
    SetLocalDefault(1029, new XFillFloatTransparenceItem(this, GVDefaultGradient(), 0));
    SetLocalDefault(1043, new XFillBackgroundItem(0));
    // Ids without a default above, such as 1012, get a void item, so no slot stays null.
    for (unsigned short i = 0; i < n; ++i)
        if (!m_ppLocalDefaults[i])
            m_ppLocalDefaults[i] = new CGVXVoidItem(static_cast<unsigned short>(first + i));

    // Every which-id shares equal items, except those GVXItemPool clears.
    m_pLocalItemInfos = new GVPXItemInfo[n];
    for (unsigned short i = 0; i < n; ++i)
        m_pLocalItemInfos[i] = GVPXItemInfo{0, GV_ITEMFLAG_SHAREABLE};

    // Other ranges stay uninstalled here; GVXItemPool installs at the end of its own Ctor.
    if (first == 1000 && last == 1066)
        InstallLocal();
}

void GVBaseItemPool::InstallLocal()
{
    SetDefaults(m_ppLocalDefaults);
    m_pItemInfos = m_pLocalItemInfos;
}

GVXItemPool::GVXItemPool(unsigned short first, unsigned short last, int loadRefCounts)
    : GVBaseItemPool(first, last, loadRefCounts)
{
    // The base constructor has already linked the master and allocated the arrays, so this Ctor
    // ignores its first parameter.
    Ctor(nullptr, first, last);
}

GVXItemPool::GVXItemPool(CGVItemPool* master, unsigned short first, unsigned short last, int loadRefCounts)
    : GVBaseItemPool(master, first, last, loadRefCounts)
{
    Ctor(master, first, last);
}

GVXItemPool::GVXItemPool(const GVXItemPool& other)
    : GVBaseItemPool(other)
{
}

GVXItemPool::~GVXItemPool()
{
    Delete();
    SetSecondaryPool(nullptr);
}

CGVItemPool* GVXItemPool::Clone() const
{
    return new GVXItemPool(*this);
}

int GVXItemPool::TakeItemName(unsigned short, QString& name)
{
    return name.length();
}

void GVXItemPool::Ctor(CGVItemPool*, unsigned short first, unsigned short last)
{
    // Zero removes the shareable flag. With first at 1000 this touches entries 180 to 228.
    for (unsigned short w = 1180; w <= 1228; ++w)
        if (InRange(w, first, last))
            m_pLocalItemInfos[w - first]._nFlags = 0;

    // Each call replaces the void item that the base Ctor left in the slot.
    SetLocalDefault(1097, new GVXEckenradiusItem(20));
    SetLocalDefault(1172, new GVXCircKindItem(0));
    SetLocalDefault(1173, new GVXCircStartAngleItem(0));
    SetLocalDefault(1174, new GVXCircEndAngleItem(36000));
    SetLocalDefault(1183, new CGVLayerIdItem(0));
    SetLocalDefault(1184, new CGVLayerNameItem(QString()));
    SetLocalDefault(1210, new GVXTransformRef1XItem(10));
    SetLocalDefault(1211, new GVXTransformRef1YItem(10));
    SetLocalDefault(1212, new GVXTransformRef2XItem(0));
    SetLocalDefault(1213, new GVXTransformRef2YItem(10));
    InstallLocal();
}

EditEngineItemPool::EditEngineItemPool(int loadRefCounts)
    : CGVItemPool(QStringLiteral("EditEngineItemPool"), 100, 101, gEditEngineInfos, GetDefItems(nullptr),
                  loadRefCounts)
{
}

// The two placeholder defaults are this pool's own.
EditEngineItemPool::~EditEngineItemPool()
{
    Delete();
    ReleaseDefaults(1);
}

CGVItemPool* EditEngineItemPool::Clone() const
{
    // The copy is a plain CGVItemPool, so the destructor above does not run for it.
    return new CGVItemPool(*this, 1);
}
