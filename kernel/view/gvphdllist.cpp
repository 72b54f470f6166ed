#include "kernel/view/gvphdllist.h"

GVPHdlList::GVPHdlList(GVPMarkView* view)
    : m_pView(view)
    , m_aList(1024, 32, 32)
{
}

GVPHdlList::~GVPHdlList()
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        delete static_cast<GVPHdl*>(m_aList.GetObject(i));
}

GVPHdl* GVPHdlList::GetObject(quint32 index) const
{
    return index < m_aList.Count() ? static_cast<GVPHdl*>(m_aList.GetObject(index)) : nullptr;
}

GVPHdl* GVPHdlList::GetHdl(GVPHdlKind kind) const
{
    for (quint32 i = 0, n = GetHdlCount(); i < n; ++i)
        if (GetObject(i)->GetKind() == kind)
            return GetObject(i);
    return nullptr;
}

quint32 GVPHdlList::GetHdlNum(const GVPHdl* hdl) const
{
    if (hdl)
        for (quint32 i = 0, n = GetHdlCount(); i < n; ++i)
            if (GetObject(i) == hdl)
                return i;
    return 0xFFFF;
}

void GVPHdlList::AddHdl(GVPHdl* hdl, int atFront)
{
    if (!hdl)
        return;
    m_aList.Insert(hdl, atFront ? 0UL : m_aList.Count());
    hdl->SetHdlList(this);
}

GVPHdl* GVPHdlList::RemoveHdl(quint32 index)
{
    return index < m_aList.Count() ? static_cast<GVPHdl*>(m_aList.Remove(index)) : nullptr;
}

void GVPHdlList::Clear()
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        delete static_cast<GVPHdl*>(m_aList.GetObject(i));
    m_aList.Clear();
    SetRotateShear(false);
    SetDistortShear(false);
}

GVPHdl* GVPHdlList::GetFocusHdl() const
{
    return m_nFocusIndex == 0xFFFF ? nullptr : GetObject(m_nFocusIndex);
}

void GVPHdlList::SetFocusHdl(GVPHdl* hdl)
{
    if (!hdl || hdl == GetFocusHdl())
        return;
    const quint32 index = GetHdlNum(hdl);
    if (index == 0xFFFF)
        return;
    GVPHdl* previous = GetFocusHdl();
    m_nFocusIndex = index;
    if (previous)
        previous->Touch();
    hdl->Touch();
}

void GVPHdlList::ResetFocusHdl()
{
    GVPHdl* previous = GetFocusHdl();
    m_nFocusIndex = 0xFFFF;
    if (previous)
        previous->Touch();
}

GVPHdl* GVPHdlList::HitTest(const GVPPoint& p, int fromFirst, int afterGiven, const GVPHdl* given) const
{
    const quint32 n = GetHdlCount();
    bool skipping = afterGiven != 0;
    const GVPSize size(m_nHdlSize, m_nHdlSize);
    for (quint32 k = 0; k < n; ++k) {
        GVPHdl* hdl = GetObject(fromFirst ? k : n - 1 - k);
        if (skipping) {
            if (hdl == given)
                skipping = false;
            continue;
        }
        if (hdl->IsHit(p, size))
            return hdl;
    }
    return nullptr;
}

void GVPHdlList::TouchAll()
{
    for (quint32 i = 0, n = GetHdlCount(); i < n; ++i)
        GetObject(i)->Touch();
}

void GVPHdlList::SetHdlSize(quint16 size)
{
    if (size == m_nHdlSize)
        return;
    m_nHdlSize = size;
    TouchAll();
}

void GVPHdlList::SetMoveOutside(bool on)
{
    if (on == IsMoveOutside())
        return;
    SetFlag(4, on);
    TouchAll();
}

void GVPHdlList::SetFineHdl(bool on)
{
    if (on == IsFineHdl())
        return;
    SetFlag(8, on);
    TouchAll();
}
