/*
 * Checks which peer addresses a StationAllowList admits and how its addresses are read from and
 * written to an INI file. The table tests build the list straight from strings, or write raw INI
 * bytes to a temporary file and pass a QSettings on it to FromSettings. The last test sends a list
 * through Store and reads it back with a second QSettings on the same path.
 */
#include "Vantor/core/stationallowlist.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QHostAddress>
#include <QtTest/QtTest>

// The installation's list of stations a runtime takes links from.
class tst_StationAllowList : public QObject
{
    Q_OBJECT
private slots:
    void allowed_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("peer");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("empty list refuses loopback") << QStringList{} << "127.0.0.1" << false;
        QTest::newRow("listed") << QStringList{QStringLiteral("192.168.1.20")} << "192.168.1.20" << true;
        QTest::newRow("not listed") << QStringList{QStringLiteral("192.168.1.20")} << "192.168.1.21" << false;
        QTest::newRow("IPv4 through an IPv6 socket") << QStringList{QStringLiteral("127.0.0.1")} << "::ffff:127.0.0.1" << true;
        QTest::newRow("IPv6 loopback is another address") << QStringList{QStringLiteral("127.0.0.1")} << "::1" << false;
        QTest::newRow("blanks around an entry") << QStringList{QStringLiteral(" 10.0.0.5 ")} << "10.0.0.5" << true;
        // The entry is not resolved to the loopback address, so it admits nobody here.
        QTest::newRow("a name is no address") << QStringList{QStringLiteral("localhost")} << "127.0.0.1" << false;
    }
    void allowed()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, peer);
        QFETCH(bool, allowed);
        QCOMPARE(StationAllowList(list).IsAllowed(QHostAddress(peer)), allowed);
    }

    void settings_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("addresses");
        QTest::newRow("missing") << QByteArray() << QStringList{};
        QTest::newRow("one") << QByteArray("[stations]\nallowed=10.0.0.1\n") << QStringList{QStringLiteral("10.0.0.1")};
        QTest::newRow("written by hand") << QByteArray("[stations]\nallowed=10.0.0.1, 10.0.0.2\n")
                                         << QStringList{QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")};
        // QSettings splits an unquoted value at its commas but returns a quoted one as a single
        // string, which still has to end up as the same two addresses.
        QTest::newRow("quoted with commas") << QByteArray("[stations]\nallowed=\"10.0.0.1,10.0.0.2\"\n")
                                            << QStringList{QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")};
    }
    void settings()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, addresses);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantor.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini);
        // Closing flushes the bytes to disk; QSettings opens the file by its path and could
        // otherwise miss them.
        file.close();
        QSettings settings(path, QSettings::IniFormat);
        QCOMPARE(StationAllowList::FromSettings(settings).Addresses(), addresses);
    }

    void storeAndRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantor.ini"));
        {
            // The inner block ends this object's life before the file is opened again, and the
            // QSettings destructor writes out changes still pending.
            QSettings settings(path, QSettings::IniFormat);
            StationAllowList::Store(settings, {QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.9")});
        }
        QSettings settings(path, QSettings::IniFormat);
        QCOMPARE(StationAllowList::FromSettings(settings).Addresses(),
                 (QStringList{QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.9")}));
    }
};

QTEST_GUILESS_MAIN(tst_StationAllowList)
#include "tst_stationallowlist.moc"
