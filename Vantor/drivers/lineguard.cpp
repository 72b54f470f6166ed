#include "Vantor/drivers/lineguard.h"

#include "Vantor/drivers/iport.h"

#include <QtCore/QtGlobal>

void LineGuard::beforeRequest(IPort *port, int waitMs)
{
    if (!m_unsettled)
        return;
    port->settle(qMax(waitMs, int(SettleFloorMs)), SettleMaxMs);
    m_unsettled = false;
}

bool LineGuard::accept(IPort *port)
{
    uchar extra = 0;
    if (port->read(&extra, 1, TrailingQuietMs) > 0)
        return false;
    m_unsettled = false;
    return true;
}
