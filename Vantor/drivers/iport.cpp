#include "Vantor/drivers/iport.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>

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
        const int slice = int(qMin<qint64>(20, quietMs - quiet.elapsed()));
        const qint64 before = clock.elapsed();
        const int n = read(sink, int(sizeof sink), slice);
        if (n > 0) {
            dropped += n;
            quiet.restart();
        } else if (clock.elapsed() - before < slice) {
            QThread::msleep(ulong(slice)); // a port that does not wait out its time-out
        }
    }
    return dropped;
}

void IPort::replied() {}

int IPort::getPortType()
{
    return PortUnknown;
}

int IPort::transferMs(int) const
{
    return 0;
}
