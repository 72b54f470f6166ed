#pragma once

#include <QtCore/QElapsedTimer>

class IPort;

// Keeps the requests and replies of a serial line in step where replies
// carry nothing that names their request: the wait for a reply (the time
// the request and the expected reply take on the wire, plus the device's
// answer time), the quiet the line must fall into after an exchange that
// went wrong, and the check that nothing follows an accepted reply.
class LineGuard
{
public:
    // The least quiet after a failed exchange: a reply that comes this late
    // after the request's wait ran out is still dropped.
    enum { SettleFloorMs = 1000, SettleMaxMs = 5000, TrailingQuietMs = 10 };
    // The longest answer time a device may set: beyond it one silent device
    // would hold its line for minutes per polling pass.
    enum { MaxAnswerMs = 10000 };

    // The device's answer time; 0 (or a figure outside 0 to MaxAnswerMs
    // from a damaged file, brought into that range) keeps the protocol's.
    void setReplyTimeoutMs(int ms);
    int replyTimeoutMs() const { return m_replyTimeoutMs; }
    // The device's answer time, or the protocol's own figure.
    int replyWaitMs(int fixedMs) const { return m_replyTimeoutMs > 0 ? m_replyTimeoutMs : fixedMs; }

    // Before each request: after a failed exchange, whatever still arrives
    // belongs to an earlier request and is dropped until the line is quiet.
    void beforeRequest(IPort *port, int waitMs);
    // Called as a request of requestBytes characters goes out: the reply of
    // replyBytes characters is waited for as long as both take on the line,
    // plus answerMs. The exchange counts as failed until accepted.
    void sent(const IPort *port, int answerMs, int requestBytes, int replyBytes);
    // What is left of the wait for the reply; 0 once it has run out.
    int leftMs() const;
    // A reply passed its checks: true when no further bytes follow it, as a
    // second reply would after a late one; else the exchange failed.
    bool accept(IPort *port);

private:
    int m_replyTimeoutMs = 0;
    bool m_unsettled = false;
    qint64 m_waitMs = 0;
    QElapsedTimer m_sentAt;
};
