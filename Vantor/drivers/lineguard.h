#pragma once

class IPort;

// Keeps the requests and replies of a serial line in step where replies
// carry nothing that names their request: the wait for a reply (the
// device's own reply time-out where it sets one), the quiet the line must
// fall into after an exchange that went wrong, and the check that nothing
// follows an accepted reply.
class LineGuard
{
public:
    // The least quiet after a failed exchange: a reply that comes this late
    // after the request's wait ran out is still dropped.
    enum { SettleFloorMs = 1000, SettleMaxMs = 5000, TrailingQuietMs = 10 };

    void setReplyTimeoutMs(int ms) { m_replyTimeoutMs = ms > 0 ? ms : 0; }
    int replyTimeoutMs() const { return m_replyTimeoutMs; }
    // The device's reply time-out, or the protocol's own figure.
    int replyWaitMs(int fixedMs) const { return m_replyTimeoutMs > 0 ? m_replyTimeoutMs : fixedMs; }

    // Before each request: after a failed exchange, whatever still arrives
    // belongs to an earlier request and is dropped until the line is quiet.
    void beforeRequest(IPort *port, int waitMs);
    // Called as a request goes out; the exchange counts as failed until
    // accepted.
    void sent() { m_unsettled = true; }
    // A reply passed its checks: true when no further bytes follow it, as a
    // second reply would after a late one; else the exchange failed.
    bool accept(IPort *port);

private:
    int m_replyTimeoutMs = 0;
    bool m_unsettled = false;
};
