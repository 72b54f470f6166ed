/*
 * Regenerates the demo project into a temporary folder and compares it byte for byte with the
 * committed copies, once per data row for the plain and the Modbus variant. A second check loads a
 * committed page through the data model and holds its label against the report's own settings. The
 * last one covers the generator's failure result. A change to the generator therefore has to be
 * committed together with the files it writes.
 */
#include "demo/demoproject.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvtextshape.h"
#include "shapes/controls/gvreportshape.h"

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
        // Takes no variant flag, so both committed folders must hold identical page files.
        QVERIFY(WriteDemoPages(dir.path()));
        const QStringList files = QStringList{"main.dat", "demo.dcp"} + DemoPageFiles();
        // Two fixed names plus five pages; a shorter list would otherwise let the loop pass while
        // comparing less.
        QCOMPARE(files.size(), 7);
        for (const QString &name : files) {
            QFile made(dir.filePath(name));
            QFile kept(committed + QLatin1Char('/') + name);
            QVERIFY(made.open(QIODevice::ReadOnly));
            QVERIFY2(kept.open(QIODevice::ReadOnly), qPrintable(kept.fileName()));
            QCOMPARE(made.readAll().toHex(), kept.readAll().toHex());
        }
    }
    // The Trends page names the history report by the rows it shows.
    void historyTitleSaysWhatTheReportShows_data()
    {
        QTest::addColumn<QString>("committed");
        QTest::newRow("plain") << QStringLiteral(GV_SOURCE_DIR "/demo");
        QTest::newRow("modbus") << QStringLiteral(GV_SOURCE_DIR "/demo/modbus");
    }
    void historyTitleSaysWhatTheReportShows()
    {
        QFETCH(QString, committed);
        QTemporaryDir dir;
        QVERIFY(WriteDemoPages(dir.path()));
        CGVDataModel model;
        QVERIFY(model.OpenDocument(committed + QStringLiteral("/pagefiles/page2.pvg")));
        CGVPage *page = model.GetPage(0);
        QVERIFY(page);
        auto *report = dynamic_cast<CHMIReportShape *>(page->FindShapeWithKey1(QStringLiteral("History")));
        QVERIFY(report);
        QCOMPARE(report->reportType, int(CHMIReportShape::Minute));
        // The label just above the report.
        QStringList titles;
        // Keeps labels whose bottom edge lies less than 20 above the report's top: with the top at
        // 100, a bottom of 85 or 100 counts, 80 does not.
        for (unsigned long i = 0; i < page->count(); ++i) {
            auto *label = dynamic_cast<CGVTextShape *>(page->GetObj(i));
            const GVPRect r = label ? label->GetSnapRect() : GVPRect();
            if (label && r.bottom <= report->GetSnapRect().top && r.bottom > report->GetSnapRect().top - 20)
                titles << label->GetObjectCaption();
        }
        // Comparing the whole list also fails when no label, or a second one, sits in that band.
        QCOMPARE(titles, QStringList{QStringLiteral("History, every %1 minutes").arg(report->minuteStep)});
    }
    void unwritableFolderFails()
    {
        // Nothing can create folders under /proc, not even root, so the write fails for every
        // user.
        QVERIFY(!WriteDemoProject(QStringLiteral("/proc/no/such/folder"), false));
    }
};

QTEST_MAIN(tst_DemoProject)
#include "tst_demoproject.moc"
