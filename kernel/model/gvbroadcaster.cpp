/*
 * Links broadcasters and listeners from both sides: a registration is one slot in the broadcaster
 * plus one entry in the listener, and both are added and dropped together. StartListening and
 * EndListening drive this from the listener's side. A listener that leaves turns its slot to null
 * instead of closing the gap, so a pass running by index in Forward keeps its place. Whichever
 * side dies first removes itself from the other.
 */
#include "kernel/model/gvbroadcaster.h"

#include "kernel/model/gvhint.h"

CGVBroadcaster::CGVBroadcaster(const CGVBroadcaster& src)
{
    for (CGVListener* l : src.m_aListeners)
        if (l)
            l->StartListening(*this, 0);
}

CGVBroadcaster::~CGVBroadcaster()
{
    // Virtual calls made from here reach this class's own versions, so a listener leaving during
    // the hint triggers the empty ListenersGone.
    Broadcast(CGVSimpleHint(1));
    // Detach without calling back: the broadcaster is going.
    for (CGVListener* l : qAsConst(m_aListeners))
        if (l)
            l->m_aBroadcasters.removeOne(this);
    m_aListeners.clear();
    m_nHoles = 0;
}

void CGVBroadcaster::Broadcast(const CGVBaseHint& hint)
{
    Forward(*this, hint);
}

void CGVBroadcaster::Forward(CGVBroadcaster& origin, const CGVBaseHint& hint)
{
    // The count is read again on every step: a listener may register or
    // leave while it is being told.
    for (int i = 0; i < m_aListeners.size(); ++i)
        if (CGVListener* l = m_aListeners.at(i))
            l->Notify(origin, hint);
}

int CGVBroadcaster::HasListeners() const
{
    return m_aListeners.size() > m_nHoles ? 1 : 0;
}

void CGVBroadcaster::Clear()
{
    for (CGVListener*& l : m_aListeners) {
        if (l)
            l->m_aBroadcasters.removeOne(this);
        l = nullptr;
    }
    m_nHoles = m_aListeners.size();
}

int CGVBroadcaster::AddListener(CGVListener& l)
{
    if (m_nHoles > 0) {
        // A positive hole count guarantees that a null is found, so the index cannot be -1.
        m_aListeners[m_aListeners.indexOf(nullptr)] = &l;
        --m_nHoles;
        return 1;
    }
    if (m_aListeners.size() >= MaxListenerSlots)
        return 0;
    m_aListeners.append(&l);
    return 1;
}

void CGVBroadcaster::RemoveListener(CGVListener& l)
{
    const int i = m_aListeners.indexOf(&l);
    if (i < 0)
        return;
    m_aListeners[i] = nullptr;
    ++m_nHoles;
    if (!HasListeners())
        ListenersGone();
}

CGVListener::CGVListener(const CGVListener& src)
{
    for (CGVBroadcaster* b : src.m_aBroadcasters)
        StartListening(*b, 0);
}

CGVListener::~CGVListener()
{
    EndListeningAll();
}

int CGVListener::StartListening(CGVBroadcaster& b, int preventDuplicates)
{
    if (preventDuplicates && IsListening(b))
        return 0;
    // The broadcaster goes first: if it refuses, no entry is made and both sides still agree.
    if (!b.AddListener(*this))
        return 0;
    m_aBroadcasters.append(&b);
    return 1;
}

int CGVListener::EndListening(CGVBroadcaster& b, int all)
{
    if (!IsListening(b))
        return 0;
    do {
        b.RemoveListener(*this);
        m_aBroadcasters.removeOne(&b);
    } while (all && IsListening(b));
    return 1;
}

void CGVListener::EndListening(quint16 index)
{
    if (index >= m_aBroadcasters.size())
        return;
    CGVBroadcaster* b = m_aBroadcasters.takeAt(index);
    // This empties the listener's first slot there; double registrations are interchangeable, so
    // the counts still match.
    b->RemoveListener(*this);
}

void CGVListener::EndListeningAll()
{
    while (!m_aBroadcasters.isEmpty())
        EndListening(quint16(0));
}

void CGVListener::Notify(CGVBroadcaster&, const CGVBaseHint&)
{
}
