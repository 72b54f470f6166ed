/*
 * Keeps the two port numbers in atomics, so they can be read while another thread sets them, and
 * derives the link limit from the process's descriptor limit.
 */
#include "Vantor/drivers/stationports.h"

#include <QtCore/QtGlobal>

#include <atomic>
#include <limits>

#include <sys/resource.h>

namespace
{
std::atomic<int> g_station{6000};
std::atomic<int> g_remoteWrite{5657};
}

int StationPorts::Station()
{
    return g_station.load();
}

int StationPorts::RemoteWrite()
{
    return g_remoteWrite.load();
}

int StationPorts::LinkRoom()
{
    rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<int>::max();
    // A limit of 1024 gives 256; a limit of 3 gives 0, raised to 1.
    return int(qMax<rlim_t>(1, qMin<rlim_t>(limit.rlim_cur / 4, std::numeric_limits<int>::max())));
}

void StationPorts::SetForTest(int station, int remoteWrite)
{
    g_station = station;
    g_remoteWrite = remoteWrite;
}
