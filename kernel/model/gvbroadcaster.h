#pragma once

#include <QtCore/QVector>

class CGVBaseHint;
class CGVListener;

// Sending side of change notification.
class CGVBroadcaster
{
public:
    CGVBroadcaster() = default;
    CGVBroadcaster(const CGVBroadcaster&) = delete;
    CGVBroadcaster& operator=(const CGVBroadcaster&) = delete;
    // Tells the listeners it goes away and detaches them.
    virtual ~CGVBroadcaster();

    // Calls Notify on every listener in registration order.
    virtual void Broadcast(const CGVBaseHint& hint);
    bool HasListeners() const;
    // Every listener stops listening to this broadcaster.
    void Clear();
    // The listener slots in registration order; a slot may be null.
    quint16 GetListenerCount() const { return quint16(m_aListeners.size()); }
    CGVListener* GetListener(quint16 index) const { return m_aListeners.value(index); }

private:
    friend class CGVListener;
    // Empty slots (null) are left where listeners went during a broadcast.
    QVector<CGVListener*> m_aListeners;
};

// Receiving side of change notification.
class CGVListener
{
public:
    CGVListener() = default;
    CGVListener(const CGVListener&) = delete;
    CGVListener& operator=(const CGVListener&) = delete;
    virtual ~CGVListener();

    int StartListening(CGVBroadcaster& b, int preventDuplicates = 1);
    int EndListening(CGVBroadcaster& b, int all = 0);
    virtual void Notify(CGVBroadcaster& b, const CGVBaseHint& hint);
    // The broadcasters listened to, in registration order.
    quint16 GetBroadcasterCount() const { return quint16(m_aBroadcasters.size()); }
    CGVBroadcaster* GetBroadcaster(quint16 index) const { return m_aBroadcasters.value(index); }

private:
    friend class CGVBroadcaster;
    QVector<CGVBroadcaster*> m_aBroadcasters;
};
