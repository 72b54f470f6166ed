#pragma once

// The TCP ports of the station links. Tests move them to free ports
// through SetForTest; the product never does.
class StationPorts
{
public:
    static int Station();     // replication and project download, 6000
    static int RemoteWrite(); // remote-write records, 5657

    static void SetForTest(int station, int remoteWrite);
};
