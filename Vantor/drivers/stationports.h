#pragma once

// The TCP ports of the station links. Tests move them to free ports
// through SetForTest; the product never does.
class StationPorts
{
public:
    static int Station();     // replication and project download, 6000
    static int RemoteWrite(); // remote-write records, 5657

    // The most links one of the two station servers may hold: a quarter of
    // the descriptors the process may have, so both together leave half of
    // them to the devices, files and databases. At least 1.
    static int LinkRoom();

    static void SetForTest(int station, int remoteWrite);
};
