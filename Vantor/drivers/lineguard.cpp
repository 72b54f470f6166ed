/*
 * Times one request and reply at a time, and has the line drained before the next request whenever
 * the last exchange was not accepted.
 */
#include "Vantor/drivers/lineguard.h"

#include "Vantor/drivers/iport.h"

#include <QtCore/QtGlobal>

#include <limits>

void LineGuard::setReplyTimeoutMs(int ms)
{
    m_replyTimeoutMs = qBound(0, ms, int(MaxAnswerMs));
}

void LineGuard::beforeRequest(IPort *port, int waitMs)
{
    if (!m_unsettled)
        return;
    port->settle(qMax(waitMs, int(SettleFloorMs)), SettleMaxMs);
    m_unsettled = false;
}

void LineGuard::sent(const IPort *port, int answerMs, int requestBytes, int replyBytes)
{
    m_unsettled = true;
    m_waitMs = qint64(qMax(answerMs, 0)) + (port ? port->transferMs(requestBytes + replyBytes) : 0);
    m_sentAt.start();
}

int LineGuard::leftMs() const
{
    if (!m_sentAt.isValid())
        return 0;
    // Clamped at both ends, so an overdue reply gives 0, not a negative timeout.
    const qint64 left = qBound<qint64>(0, m_waitMs - m_sentAt.elapsed(), m_waitMs);
    return int(qMin<qint64>(left, std::numeric_limits<int>::max()));
}

bool LineGuard::accept(IPort *port)
{
    uchar extra = 0;
    // Returning here leaves m_unsettled set, so the next beforeRequest waits for quiet.
    if (port->read(&extra, 1, TrailingQuietMs) > 0)
        return false;
    m_unsettled = false;
    return true;
}
