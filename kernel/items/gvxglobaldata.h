#pragma once

#include "kernel/geometry/yplcontainer.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/items/gvppoolitem.h"

#include <QtCore/QString>

class CGVOleShape;

// Engine defaults of the kernel's global-data record.
class CGVEngineDefaults
{
public:
    CGVEngineDefaults();

    QString m_strText;
    qint32 m_nValue;
    GVPMapUnit m_eMapUnit;
    qint32 m_nFlags;
    YPLFraction m_aScale;
};

// Most-recently-used list of embedded-object shapes; it owns none of them.
class OLEObjCache
{
public:
    OLEObjCache();
    ~OLEObjCache();

    void SetSize(unsigned long n) { m_nSize = n; }
    unsigned long GetSize() const { return m_nSize; }
    void InsertObj(CGVOleShape* shape);
    void RemoveObj(CGVOleShape* shape);
    bool UnloadObj(CGVOleShape* shape);

    YPLContainer m_aObjects;
    unsigned long m_nSize;
};

// The kernel's global-data record.
class GVXGlobalData
{
public:
    GVXGlobalData();
    ~GVXGlobalData();
    GVXGlobalData(const GVXGlobalData&) = delete;
    GVXGlobalData& operator=(const GVXGlobalData&) = delete;

    GVXLinkList m_aUserMakeObjHdl;
    GVXLinkList m_aUserMakeObjUserDataHdl;
    CGVEngineDefaults* m_pDefaults;
    QString* m_pResStrings;
    size_t m_nResStringCount;
    OLEObjCache m_aOLEObjCache;
};

// No kernel-wide list of user factory hooks exists: both return null.
GVXLinkList* ImpGetUserMakeObjHdl();
GVXLinkList* ImpGetUserMakeObjUserDataHdl();
