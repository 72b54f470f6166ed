#include "kernel/model/gvbroadcaster.h"

#include "kernel/model/gvhint.h"

CGVBroadcaster::~CGVBroadcaster()
{
    const CGVSimpleHint dying(1);
    Broadcast(dying);
    Clear();
}

void CGVBroadcaster::Broadcast(const CGVBaseHint& hint)
{
    // Listeners may detach while being told; their slots turn null.
    for (int i = 0; i < m_aListeners.size(); ++i)
        if (CGVListener* l = m_aListeners.at(i))
            l->Notify(*this, hint);
    m_aListeners.removeAll(nullptr);
}

bool CGVBroadcaster::HasListeners() const
{
    for (CGVListener* l : m_aListeners)
        if (l)
            return true;
    return false;
}

void CGVBroadcaster::Clear()
{
    for (CGVListener*& l : m_aListeners) {
        if (l)
            l->m_aBroadcasters.removeAll(this);
        l = nullptr;
    }
    m_aListeners.clear();
}

CGVListener::~CGVListener()
{
    for (CGVBroadcaster* b : m_aBroadcasters) {
        for (CGVListener*& l : b->m_aListeners)
            if (l == this)
                l = nullptr;
    }
}

int CGVListener::StartListening(CGVBroadcaster& b, int preventDuplicates)
{
    if (preventDuplicates && m_aBroadcasters.contains(&b))
        return 0;
    m_aBroadcasters.append(&b);
    b.m_aListeners.append(this);
    return 1;
}

int CGVListener::EndListening(CGVBroadcaster& b, int all)
{
    int found = 0;
    while (m_aBroadcasters.removeOne(&b)) {
        for (CGVListener*& l : b.m_aListeners) {
            if (l == this) {
                l = nullptr;
                break;
            }
        }
        found = 1;
        if (!all)
            break;
    }
    return found;
}

void CGVListener::Notify(CGVBroadcaster&, const CGVBaseHint&)
{
}
