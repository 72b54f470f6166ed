#include "demo/demoproject.h"

#include <QtTest/QtTest>

// The committed demo files are exactly what the generator writes.
class tst_DemoProject : public QObject
{
    Q_OBJECT
private slots:
    void generatorReproducesCommittedFiles_data()
    {
        QTest::addColumn<bool>("modbus");
        QTest::addColumn<QString>("committed");
        QTest::newRow("plain") << false << QStringLiteral(GV_SOURCE_DIR "/demo");
        QTest::newRow("modbus") << true << QStringLiteral(GV_SOURCE_DIR "/demo/modbus");
    }
    void generatorReproducesCommittedFiles()
    {
        QFETCH(bool, modbus);
        QFETCH(QString, committed);
        QTemporaryDir dir;
        QVERIFY(WriteDemoProject(dir.path(), modbus));
        QVERIFY(WriteDemoPages(dir.path()));
        for (const char *name : {"main.dat", "demo.dcp", "pagefiles/main.pvg", "pagefiles/page2.pvg"}) {
            QFile made(dir.filePath(QLatin1String(name)));
            QFile kept(committed + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(made.open(QIODevice::ReadOnly));
            QVERIFY2(kept.open(QIODevice::ReadOnly), qPrintable(kept.fileName()));
            QCOMPARE(made.readAll().toHex(), kept.readAll().toHex());
        }
    }
    void unwritableFolderFails()
    {
        QVERIFY(!WriteDemoProject(QStringLiteral("/proc/no/such/folder"), false));
    }
};

QTEST_MAIN(tst_DemoProject)
#include "tst_demoproject.moc"
