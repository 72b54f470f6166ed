#include "Vantor/drivers/iport.h"

#include <QtCore/QElapsedTimer>

IPort::~IPort() = default;

bool IPort::reOpen()
{
    return true;
}

int IPort::settle(int quietMs, int maxMs)
{
    QElapsedTimer clock;
    QElapsedTimer quiet;
    clock.start();
    quiet.start();
    uchar sink[256];
    int dropped = 0;
    while (quiet.elapsed() < quietMs && clock.elapsed() < maxMs) {
        // Short slices, so that the quiet is timed from the last byte.
        const int n = read(sink, int(sizeof sink), int(qMin<qint64>(20, quietMs - quiet.elapsed())));
        if (n > 0) {
            dropped += n;
            quiet.restart();
        }
    }
    return dropped;
}

int IPort::getPortType()
{
    return PortUnknown;
}
