/*
 * Sets the starting values of a defaults record and a global data holder, which frees its defaults
 * and strings when destroyed, and keeps a list of OLE shapes ordered by their latest insertion.
 */
#include "kernel/items/gvxglobaldata.h"

CGVEngineDefaults::CGVEngineDefaults()
    : m_nValue(-1)
    , m_eMapUnit(GVPMapUnit(9))
    , m_nFlags(0)
    , m_aScale(1, 1)
{
}

OLEObjCache::OLEObjCache()
    : m_aObjects(0UL)
    , m_nSize(0)
{
}

OLEObjCache::~OLEObjCache() = default;

bool OLEObjCache::UnloadObj(CGVOleShape*)
{
    return false;
}

void OLEObjCache::InsertObj(CGVOleShape* shape)
{
    unsigned long count = m_aObjects.Count();
    if (count >= m_nSize) {
        // Runs from the back, so removing an entry does not shift the positions still to be
        // visited.
        for (unsigned long pos = count; pos-- > m_nSize;) {
            auto* entry = static_cast<CGVOleShape*>(m_aObjects.GetObject(pos));
            if (entry != shape && UnloadObj(entry))
                m_aObjects.Remove(pos);
        }
    }
    // An earlier entry is taken out first, so reinserting a shape moves it to the front instead of
    // listing it twice.
    if (m_aObjects.Find(shape))
        m_aObjects.Remove(m_aObjects.GetPos(shape));
    m_aObjects.Insert(shape, 0UL);
}

void OLEObjCache::RemoveObj(CGVOleShape* shape)
{
    CGVOleShape* removed = nullptr;
    if (m_aObjects.Find(shape))
        removed = static_cast<CGVOleShape*>(m_aObjects.Remove(m_aObjects.GetPos(shape)));
    UnloadObj(removed);
}

GVXGlobalData::GVXGlobalData()
    : m_pDefaults(nullptr)
    , m_pResStrings(nullptr)
    , m_nResStringCount(0)
{
}

GVXGlobalData::~GVXGlobalData()
{
    delete m_pDefaults;
    delete[] m_pResStrings;
    m_aUserMakeObjUserDataHdl.Clear();
    m_aUserMakeObjHdl.Clear();
}

GVXLinkList* ImpGetUserMakeObjHdl()
{
    return nullptr;
}

GVXLinkList* ImpGetUserMakeObjUserDataHdl()
{
    return nullptr;
}
