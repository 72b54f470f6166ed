#pragma once

#include <QtCore/QVector>

class CGVBaseHint;
class CGVListener;

// Sending side of change notification.
class CGVBroadcaster
{
public:
    CGVBroadcaster() = default;
    // The copy gets every listener of the source, without duplicate checks.
    CGVBroadcaster(const CGVBroadcaster& src);
    CGVBroadcaster& operator=(const CGVBroadcaster&) = delete;
    // Tells the listeners it goes away (simple hint 1) and detaches them.
    virtual ~CGVBroadcaster();

    // Calls Notify on every listener slot by slot; listeners that register
    // during the pass are reached in it, ones that leave are skipped.
    void Broadcast(const CGVBaseHint& hint);
    // Nothing is queued: both send at once.
    void BroadcastDelayed(const CGVBaseHint& hint) { Broadcast(hint); }
    void BroadcastInIdle(const CGVBaseHint& hint) { Broadcast(hint); }
    // Sends to this broadcaster's listeners as if the hint came from origin.
    void Forward(CGVBroadcaster& origin, const CGVBaseHint& hint);
    int HasListeners() const;
    // Every listener stops listening to this broadcaster.
    void Clear();

    // Called by StartListening only. Reuses the first empty slot; refuses
    // (0) when 65534 slots are in use.
    int AddListener(CGVListener& l);
    // Empties the slot of the first registration; the array keeps its length.
    void RemoveListener(CGVListener& l);

    // The listener slots in registration order; a slot may be null.
    quint16 GetListenerCount() const { return quint16(m_aListeners.size()); }
    CGVListener* GetListener(quint16 index) const { return m_aListeners.value(index); }

    static constexpr int MaxListenerSlots = 65534;

protected:
    // The last listener has left.
    virtual void ListenersGone() {}

private:
    friend class CGVListener;
    // Never shrinks while the broadcaster lives: removal leaves a null slot.
    QVector<CGVListener*> m_aListeners;
    // Null slots, so that registering and asking stay cheap with many listeners.
    int m_nHoles = 0;
};

// Receiving side of change notification.
class CGVListener
{
public:
    CGVListener() = default;
    // The copy registers with every broadcaster of the source, once per entry.
    CGVListener(const CGVListener& src);
    CGVListener& operator=(const CGVListener&) = delete;
    virtual ~CGVListener();

    int StartListening(CGVBroadcaster& b, int preventDuplicates = 1);
    // One registration, or all of them with the flag.
    int EndListening(CGVBroadcaster& b, int all = 0);
    void EndListening(quint16 index);
    void EndListeningAll();
    int IsListening(const CGVBroadcaster& b) const { return m_aBroadcasters.contains(const_cast<CGVBroadcaster*>(&b)) ? 1 : 0; }
    quint16 GetBroadcasterCount() const { return quint16(m_aBroadcasters.size()); }
    CGVBroadcaster* GetBroadcaster(quint16 index) const { return m_aBroadcasters.value(index); }
    virtual void Notify(CGVBroadcaster& b, const CGVBaseHint& hint);

private:
    friend class CGVBroadcaster;
    // One entry per registration, without holes.
    QVector<CGVBroadcaster*> m_aBroadcasters;
};
