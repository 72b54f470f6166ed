/*
 * Both handlers implement IVendorProtocol with hooks that report success, and put the real work
 * into the read and write calls. The scripted one appends a line per call to a single list, so a
 * test can check the order across hooks, and takes its results from queues the test fills
 * beforehand. The peer one sends a request through the port and waits for the answer. Its read
 * leaves two bytes in the vendor's read buffer and the after-read hook decodes them, so that hook
 * must run before the buffer is used again.
 */
#pragma once

// Test handlers for the vendor base: a scripted one that records its calls,
// and one that speaks the small request/reply protocol of vendor_peer.py
// over a real port.

#include "Vantor/core/ivendorprotocol.h"
#include "Vantor/core/vendor.h"
#include "Vantor/drivers/iotag.h"
#include "Vantor/drivers/iport.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <functional>

class ScriptedVendorProtocol : public IVendorProtocol
{
public:
    bool initialize(Vendor *v) override { return note(QStringLiteral("initialize %1").arg(v ? "vendor" : "0")); }
    bool initializeDone(Vendor *v) override { return note(QStringLiteral("initializeDone %1").arg(v ? "vendor" : "0")); }
    bool close(Vendor *v) override { return note(QStringLiteral("close %1").arg(v ? "vendor" : "0")); }
    bool closeDone(Vendor *v) override { return note(QStringLiteral("closeDone %1").arg(v ? "vendor" : "0")); }
    bool beforeWriteIOTag(Vendor *, IOTag *t) override { return note(QStringLiteral("beforeWrite ") + t->GetTagID()); }
    int writeIOTag(Vendor *, IPort *, IOTag *t) override
    {
        note(QStringLiteral("write ") + t->GetTagID());
        // Copies the bytes, so the record stays as it was at this call even if the tag's buffer
        // changes later.
        written.append(QByteArray(reinterpret_cast<const char *>(t->GetWriteBuffer()), t->GetTagBufferLength()));
        return writeResults.isEmpty() ? 1 : writeResults.takeFirst();
    }
    bool afterWriteIOTag(Vendor *, IOTag *t) override { return note(QStringLiteral("afterWrite ") + t->GetTagID()); }
    bool beforeReadIOTag(Vendor *, IOTag *t) override { return note(QStringLiteral("beforeRead ") + t->GetTagID()); }
    int readIOTag(Vendor *, IPort *, IOTag *t) override
    {
        note(QStringLiteral("read ") + t->GetTagID());
        // Runs after the call is logged and before a result is taken, so the callback can still
        // change the tag or append the result for this very read.
        if (duringRead)
            duringRead(t);
        return readResults.isEmpty() ? 1 : readResults.takeFirst();
    }
    bool afterReadIOTag(Vendor *, IOTag *t) override { return note(QStringLiteral("afterRead ") + t->GetTagID()); }

    QStringList calls;
    QList<int> readResults;  // one per read; 1 once they run out
    QList<int> writeResults; // one per write; 1 once they run out
    QList<QByteArray> written;
    std::function<void(IOTag *)> duringRead;

private:
    // Returns true so that a hook can log itself and report success in one expression.
    bool note(const QString &call)
    {
        calls.append(call);
        return true;
    }
};

// b"R" + address (>H) gives a 16-bit value; b"W" + address + value gives "K".
class PeerVendorProtocol : public IVendorProtocol
{
public:
    bool initialize(Vendor *) override { return true; }
    bool initializeDone(Vendor *) override { return true; }
    bool close(Vendor *) override { return true; }
    bool closeDone(Vendor *) override { return true; }
    bool beforeWriteIOTag(Vendor *, IOTag *) override { return true; }
    int writeIOTag(Vendor *v, IPort *port, IOTag *t) override
    {
        // The frame is built in the vendor's own write buffer, high address byte first: address
        // 0x0102 goes out as 'W', 01, 02 and two value bytes. The tag's write buffer must hold at
        // least two bytes.
        uchar *out = v->writeBuffer();
        const int address = t->GetRegisterAddress();
        out[0] = 'W';
        out[1] = uchar(address >> 8);
        out[2] = uchar(address);
        out[3] = t->GetWriteBuffer()[0];
        out[4] = t->GetWriteBuffer()[1];
        if (port->write(out, 5, 500) != 5)
            return -2;
        uchar answer = 0;
        // A missing answer or any byte other than 'K' gives 0, while a frame that could not be
        // sent in full has already returned -2.
        return port->read(&answer, 1, 500) == 1 && answer == 'K' ? 1 : 0;
    }
    bool afterWriteIOTag(Vendor *, IOTag *) override { return true; }
    bool beforeReadIOTag(Vendor *, IOTag *) override { return true; }
    int readIOTag(Vendor *v, IPort *port, IOTag *t) override
    {
        uchar request[3] = {'R', uchar(t->GetRegisterAddress() >> 8), uchar(t->GetRegisterAddress())};
        if (port->write(request, 3, 500) != 3)
            return -2;
        return port->read(v->readBuffer(), 2, 500) == 2 ? 1 : -2;
    }
    bool afterReadIOTag(Vendor *v, IOTag *t) override
    {
        // High byte first: 01 2C is stored as 300. A later read of the same tag id replaces the
        // entry.
        lastValue[t->GetTagID()] = (v->readBuffer()[0] << 8) | v->readBuffer()[1];
        return true;
    }

    QMap<QString, int> lastValue;
};
