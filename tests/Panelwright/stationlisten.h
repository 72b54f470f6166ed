#pragma once

// Waiting for a runtime's station server in tests that start the runtime.

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QtTest>

// Whether the station server on the local port keeps a link within about
// half a minute: the runtime sets its server up after the logon window has
// gone, and a link it drops at once does not count.
inline bool StationServerListening(quint16 port)
{
    bool listening = false;
    for (int attempt = 0; attempt < 40 && !listening; ++attempt) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        if (probe.waitForConnected(500)) {
            QTest::qWait(300);
            listening = probe.state() == QAbstractSocket::ConnectedState;
        }
        if (!listening)
            QTest::qWait(250);
    }
    return listening;
}
