#include "../core/recordinghost.h"
#include "Vantor/drivers/tcpserver.h"
#include "kernel/geometry/gvmessagebox.h"
#include "stationpeer.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

#include <memory>
#include <vector>

using StationPeer::Peer;

namespace
{
// Kilobytes of a "/proc/self/status" line: "VmRSS", "VmHWM".
qint64 statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Starts the peak count anew from what the process holds now.
bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}
}

// Several listed stations sending large project packages at once: the
// station server holds one unfinished package at a time, and every package
// still arrives whole.
class tst_StationDownloadMemory : public QObject
{
    Q_OBJECT
private:
    RecordingHost m_host;
    QTemporaryDir m_dir;
    QString m_project;
    const StationAllowList m_loopback{QStringList{QStringLiteral("127.0.0.1")}};

    // A project archive whose main.dat names the sender and whose big file
    // is its own; gives the big file's hash.
    QByteArray makeArchive(int sender, qint64 bytes, const QString &archive)
    {
        const QString source = m_dir.filePath(QStringLiteral("source%1").arg(sender));
        QDir().mkpath(source);
        QFile main(source + QStringLiteral("/main.dat"));
        if (!main.open(QIODevice::WriteOnly))
            return QByteArray();
        main.write(QByteArray::number(sender) + ".dcp\n");
        main.close();
        QFile big(source + QStringLiteral("/big.bin"));
        if (!big.open(QIODevice::WriteOnly))
            return QByteArray();
        QRandomGenerator random(quint32(1000 + sender));
        QCryptographicHash hash(QCryptographicHash::Sha1);
        QByteArray chunk(1 << 20, '\0');
        for (qint64 left = bytes; left > 0; left -= chunk.size()) {
            chunk.resize(int(qMin<qint64>(left, 1 << 20)));
            random.fillRange(reinterpret_cast<quint32 *>(chunk.data()), chunk.size() / 4);
            hash.addData(chunk);
            big.write(chunk);
        }
        big.close();
        StationPeer::run({QStringLiteral("tar"), QStringLiteral("good"), archive, source});
        QDir(source).removeRecursively();
        return QFileInfo(archive).size() > bytes ? hash.result() : QByteArray();
    }

    static QByteArray fileHash(const QString &path)
    {
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Sha1);
        return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        m_project = m_dir.filePath(QStringLiteral("RunApp"));
        GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
    }
    void cleanupTestCase() { GVSetMessageBoxHook({}); }

    // Eight stations send at once. Before, each link put its package
    // together beside the others, so the runtime held all eight.
    void eightStationsSendAtOnce()
    {
        // GV_STATION_PACKAGE_MB sizes the packages for a measurement by hand.
        const qint64 megabytes = qEnvironmentVariableIsSet("GV_STATION_PACKAGE_MB")
                                     ? qEnvironmentVariableIntValue("GV_STATION_PACKAGE_MB")
                                     : 24;
        const qint64 bytes = megabytes << 20;
        const int senders = 8;
        QVector<QByteArray> hashes;
        QStringList archives;
        for (int i = 0; i < senders; ++i) {
            archives << m_dir.filePath(QStringLiteral("package%1.tar").arg(i));
            hashes << makeArchive(i, bytes, archives.last());
            QVERIFY2(!hashes.last().isEmpty(), qPrintable(archives.last()));
        }

        TcpServer server(nullptr, 10000);
        // Every sender is 127.0.0.1 here.
        server.SetLinkLimits(senders, senders);
        server.SetAllowList(m_loopback);
        server.SetProjectDir(m_project);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QStringList installed;
        QStringList wrong;
        connect(&server, &TcpServer::packageInstalled, this, [&](const QString &dir) {
            QFile main(dir + QStringLiteral("/main.dat"));
            main.open(QIODevice::ReadOnly);
            const int sender = main.readAll().split('.').first().toInt();
            installed << QString::number(sender);
            if (sender < 0 || sender >= senders || fileHash(dir + QStringLiteral("/big.bin")) != hashes.at(sender))
                wrong << QString::number(sender);
        });
        QSignalSpy refused(&server, &TcpServer::packageRefused);

        std::vector<std::unique_ptr<Peer>> peers;
        for (int i = 0; i < senders; ++i) {
            peers.emplace_back(new Peer(QStringLiteral("connect"), server.serverPort()));
            QVERIFY(peers.back()->waitFor(QStringLiteral("connected")));
        }
        QTRY_COMPARE(server.StationCount(), senders);

        QVERIFY(resetPeak());
        const qint64 before = statusKb("VmRSS");
        for (int i = 0; i < senders; ++i)
            peers[size_t(i)]->command(QStringLiteral("sendpkg ") + archives.at(i));
        QTRY_VERIFY_WITH_TIMEOUT(installed.size() + refused.size() == senders, 180000);
        const qint64 peak = statusKb("VmHWM");
        const qint64 grown = (peak - before) >> 10;
        qInfo("%d packages of %lld MB: resident %lld MB before, peak %lld MB, grown by %lld MB", senders, megabytes,
              before >> 10, peak >> 10, grown);

        QVERIFY2(refused.isEmpty(), refused.isEmpty() ? "" : qPrintable(refused.first().first().toString()));
        installed.sort();
        QCOMPARE(installed, (QStringList{"0", "1", "2", "3", "4", "5", "6", "7"}));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char(' '))));
        // One package at a time: the one being put together, and the copy
        // that is checked and unpacked, with some room for the rest.
        QVERIFY2(grown < 3 * megabytes + 32, qPrintable(QStringLiteral("grew by %1 MB").arg(grown)));
    }
};

QTEST_MAIN(tst_StationDownloadMemory)
#include "tst_stationdownloadmemory.moc"
