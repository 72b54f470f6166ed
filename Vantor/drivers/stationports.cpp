#include "Vantor/drivers/stationports.h"

#include <atomic>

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

void StationPorts::SetForTest(int station, int remoteWrite)
{
    g_station = station;
    g_remoteWrite = remoteWrite;
}
