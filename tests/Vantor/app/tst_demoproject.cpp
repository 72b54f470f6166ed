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
        const QStringList files = QStringList{"main.dat", "demo.dcp"} + DemoPageFiles();
        QCOMPARE(files.size(), 7);
        for (const QString &name : files) {
            QFile made(dir.filePath(name));
            QFile kept(committed + QLatin1Char('/') + name);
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
