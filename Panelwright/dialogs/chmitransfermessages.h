#pragma once

#include <QtCore/QByteArray>

class QString;
class QTcpSocket;

// The designer's end of a project transfer: the 8-byte messages (length 8,
// code, int32 little-endian) as they come in pieces or several at once, and
// what the download and the upload dialog both do with the panel's link.
class CHMITransferMessages
{
public:
    enum { MessageSize = 8, CodeDone = 0, CodeDownload = 1, CodeUpload = 3, CodeGoOn = 4, CodeRefused = 5 };

    static QByteArray Message(int code);

    void Append(const QByteArray &bytes) { m_pending.append(bytes); }
    // The next message's code; false when no whole message is waiting.
    // A message whose length field is not 8 is skipped, and so are
    // replication frames.
    bool Take(int *code);
    // Bytes not yet taken as messages; the upload reads its blocks here.
    QByteArray &Pending() { return m_pending; }
    void Clear() { m_pending.clear(); }

    // What a panel's refusal, close or silence most likely means.
    static QString LikelyCause();
    // Closes the link to the panel; a panel that does not close is let go
    // after a few seconds.
    static void LetGo(QTcpSocket *socket);

private:
    QByteArray m_pending;
};
