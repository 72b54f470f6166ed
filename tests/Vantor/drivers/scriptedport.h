#pragma once

// Test double of a port: records what is written and hands out scripted
// reply bytes, which appear once a request has been written.

#include "Vantor/drivers/iport.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QStringList>

#include <algorithm>
#include <cstring>

class ScriptedPort : public IPort
{
public:
    bool open(QString, QStringList) override { return true; }
    int read(uchar *buffer, int length, int) override
    {
        const int n = std::min(length, int(m_incoming.size()));
        std::memcpy(buffer, m_incoming.constData(), size_t(n));
        m_incoming.remove(0, n);
        return n;
    }
    int write(uchar *buffer, int length, int) override
    {
        m_incoming.clear(); // a real port drops what is pending before it sends
        written.append(QByteArray(reinterpret_cast<const char *>(buffer), length));
        if (!replies.isEmpty())
            m_incoming = replies.takeFirst();
        return length;
    }
    bool close() override { return true; }

    QList<QByteArray> replies; // one per request written
    QList<QByteArray> written;

private:
    QByteArray m_incoming;
};
