#include "Panelwright/dialogs/chmiprojectdownloaddialog.h"
#include "Panelwright/dialogs/chmiprojectuploaddialog.h"
#include "Panelwright/forms/ui_chmiprojectdownloaddialog.h"
#include "Panelwright/forms/ui_chmiprojectuploaddialog.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/stationports.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "tarmembers.h"
#include "tests/Panelwright/stationlisten.h"
#include "tests/peerrequired.h"

#include <QtGui/QImage>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

// The designer's dialogs against the runtime program itself, on the demo
// under Xvfb: the operator answers on the panel through xdotool.
class tst_RuntimeTransfer : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_control;
    QProcess m_session;
    QStringList m_messages;
    QString m_output;

    // The demo with a window instead of the full screen; a start page and
    // a tag setting of its own when given.
    QString demoCopy(const QString &folder, const QString &startPage, double setpoint)
    {
        const QString project = m_dir.filePath(folder);
        QDir().mkpath(project + QStringLiteral("/pagefiles"));
        QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/main.dat"), project + QStringLiteral("/main.dat"));
        const QStringList pages = QDir(QStringLiteral(GV_SOURCE_DIR "/demo/pagefiles")).entryList({QStringLiteral("*.pvg")});
        for (const QString &page : pages)
            QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/pagefiles/") + page, project + QStringLiteral("/pagefiles/") + page);
        CWorkSpaceObj demo;
        if (demo.OpenDocument(QStringLiteral(GV_SOURCE_DIR "/demo/demo.dcp"))) {
            demo.m_bFullScreen = false;
            if (!startPage.isEmpty())
                demo.m_strStartPages = startPage;
            if (CGVParamObj *tag = demo.FindParamByName(QStringLiteral("Setpoint")))
                tag->m_dInitValue = setpoint;
            demo.SaveDocument(project + QStringLiteral("/demo.dcp"));
        }
        return project;
    }
    // The changed copy: one new page as the start page and one new tag.
    // The page is a grey block that turns magenta once the tag is 1, and
    // the project's timer script sets it to 1: the colour shows the page
    // and the tag live.
    QString changedCopy(const QString &folder)
    {
        const QString project = demoCopy(folder, QStringLiteral("probe.pvg"), 42);
        {
            CGVDataModel model;
            CGVPage *page = model.AllocPage(0);
            page->SetSize(GVPSize(800, 600));
            page->SetName(QStringLiteral("Probe"));
            model.InsertPage(page);
            CGVDrawShape *block = PVDraw()->MakeNewObject(100, 3, page, nullptr);
            block->NbcSetLogicRect(GVPRect(100, 100, 700, 500));
            block->SetKeyId1(QStringLiteral("ProbeBlock"));
            block->SetBkColor(GVPColor(0x808080));
            block->SetMaxValue(1);
            FANY tag;
            tag.nKind = 1;
            tag.strVal = QStringLiteral("Probe");
            if (!block->PutPropValue(P_ID_VALUE_CONDITION, tag))
                block->AddNewPropertyPtr(new CGVUserProperties(quint16(P_ID_VALUE_CONDITION), tag));
            block->SetValueChangeScript(QStringLiteral("0,0.5$C_C,0,808080@0.51,1$C_C,0,FF00FF"));
            page->InsertObject(block);
            if (!model.SaveDocument(project + QStringLiteral("/pagefiles/probe.pvg")))
                qWarning("probe page not written");
        }
        CWorkSpaceObj demo;
        if (demo.OpenDocument(project + QStringLiteral("/demo.dcp"))) {
            auto *probe = new CGVParamObj;
            probe->m_nID = 16;
            probe->m_strIDText = QStringLiteral("16");
            probe->m_strTagName = QStringLiteral("Probe");
            probe->m_strName = QStringLiteral("Probe");
            probe->m_nKind = CGVParamObj::KindGlobal;
            probe->m_Value.nKind = 2;
            probe->m_strSignalClass = QStringLiteral("Analog");
            demo.AddParam(probe);
            demo.m_strTimerScript += QStringLiteral("app.SetDGTag(\"Probe\", 1);\n");
            demo.SaveDocument(project + QStringLiteral("/demo.dcp"));
        }
        return project;
    }
    // Pixels of the shot near magenta.
    static int magenta(const QImage &image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2) {
                const QColor c = image.pixelColor(x, y);
                count += c.red() > 220 && c.green() < 40 && c.blue() > 220;
            }
        }
        return count;
    }
    QString pack(const QString &folder)
    {
        const QString archive = m_dir.filePath(QFileInfo(folder).fileName() + QStringLiteral(".tar"));
        const QString tree = m_dir.filePath(QStringLiteral("pack"));
        QDir(tree).removeRecursively();
        QDir().mkpath(tree);
        QProcess::execute(QStringLiteral("/bin/cp"), {QStringLiteral("-r"), folder, tree + QStringLiteral("/RunApp")});
        QProcess::execute(QStringLiteral("/bin/tar"), {QStringLiteral("-C"), tree, QStringLiteral("-cf"), archive, QStringLiteral("RunApp")});
        return archive;
    }
    bool waitOutput(const QString &word, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            m_output += QString::fromUtf8(m_session.readAll());
            if (m_output.contains(word))
                return true;
            if (m_session.state() == QProcess::NotRunning)
                return false;
            QTest::qWait(50);
        }
        return false;
    }
    void touch(const QString &name, const QByteArray &text = QByteArray())
    {
        QFile file(m_control + QLatin1Char('/') + name);
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }
    QImage shot()
    {
        QFile::remove(m_control + QStringLiteral("/shot.png"));
        touch(QStringLiteral("shot"));
        QElapsedTimer clock;
        clock.start();
        while (!QFileInfo::exists(m_control + QStringLiteral("/shot.png")) && clock.elapsed() < 10000)
            QTest::qWait(50);
        return QImage(m_control + QStringLiteral("/shot.png"));
    }
    static int differing(const QImage &a, const QImage &b)
    {
        if (a.size() != b.size())
            return -1;
        int count = 0;
        for (int y = 0; y < a.height(); y += 2)
            for (int x = 0; x < a.width(); x += 2)
                count += a.pixel(x, y) != b.pixel(x, y);
        return count;
    }
    // The folder packed and sent with the download dialog, the panel's
    // operator answering; waits until the dialog closes or reports. The
    // dialog's result, -1 while it stays open.
    int download(const QString &folder, const QByteArray &answer)
    {
        CWorkSpaceObj project;
        project.m_strStationAddress = QStringLiteral("127.0.0.1");
        CHMIProjectDownloadDialog dialog(&project);
        dialog.SetFileName(pack(folder));
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.show();
        touch(QStringLiteral("answer"), answer);
        QTest::mouseClick(dialog.Form()->btnOk, Qt::LeftButton);
        QTest::qWaitFor([&] { return !finished.isEmpty() || !m_messages.isEmpty(); }, 70000);
        return finished.isEmpty() ? -1 : finished.first().first().toInt();
    }
    // The runtime's project holds every file of the sent one, unchanged.
    static bool holds(const QString &runtime, const QString &sent)
    {
        const QStringList have = TarMembers::OfFolder(runtime, QStringLiteral("RunApp"));
        for (const QString &line : TarMembers::OfFolder(sent, QStringLiteral("RunApp"))) {
            if (!have.contains(line))
                return false;
        }
        return true;
    }

private slots:
    // Ends the session also when a check failed halfway: the runtime and
    // its display must not outlive the test.
    void cleanup()
    {
        GVSetMessageBoxHook({});
        if (m_session.state() == QProcess::NotRunning)
            return;
        touch(QStringLiteral("quit"));
        if (!m_session.waitForFinished(20000)) {
            m_session.kill();
            m_session.waitForFinished();
        }
    }

    void transfers()
    {
        GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
        GVSetMessageBoxHook([this](const QString &text, int) {
            m_messages.append(text);
            return int(QMessageBox::Ok);
        });
        StationPorts::SetForTest(6000, 5657);
        // The designer's upload staging and the runtime's data stay here.
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        m_control = m_dir.filePath(QStringLiteral("control"));
        QDir().mkpath(m_control);
        const QString config = m_dir.filePath(QStringLiteral("config"));
        QDir().mkpath(config + QStringLiteral("/Orvane"));
        {
            QFile ini(config + QStringLiteral("/Orvane/Vantor.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[stations]\nallowed=127.0.0.1\n");
        }
        const QString runtime = demoCopy(QStringLiteral("RunApp"), QString(), 60);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        m_session.setProcessEnvironment(env);
        m_session.setWorkingDirectory(m_dir.path());
        m_session.setProcessChannelMode(QProcess::MergedChannels);
        m_session.start(QStringLiteral("xvfb-run"),
                        {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1024x768x24"),
                         QStringLiteral(GV_SOURCE_DIR "/tests/Panelwright/dialogs/vantor_transfer.sh"),
                         QStringLiteral(VANTOR_EXE), runtime, m_control});
        // The logon gives up within two minutes, saying what the log held.
        QVERIFY2(waitOutput(QStringLiteral("ready"), 150000), qPrintable(m_output));
        // Ready once the station server keeps a listed station's link: the
        // runtime sets up its server after the logon window has gone.
        const bool listening = StationServerListening(6000);
        QVERIFY2(listening, qPrintable(m_output));
        QTest::qWait(500);
        const QImage before = shot();
        QVERIFY(!before.isNull());

        // ---- a changed copy goes down, the operator allows it ----
        const QString changed = changedCopy(QStringLiteral("changed"));
        {
            const int result = download(changed, "yes");
            QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('|')) + m_output));
            QCOMPARE(result, int(QDialog::Accepted));
        }
        QVERIFY(holds(runtime, changed));
        QCOMPARE(magenta(before), 0);
        // The restarted runtime shows the new start page, its block turned
        // by the new tag the script sets: a quarter of the page's area.
        QImage after;
        for (int attempt = 0; attempt < 20; ++attempt) {
            QTest::qWait(1000);
            after = shot();
            if (magenta(after) > 20000)
                break;
        }
        if (qEnvironmentVariableIsSet("GV_KEEP_SHOT")) {
            before.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")) + QStringLiteral("-before.png"));
            after.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")) + QStringLiteral("-after.png"));
        }
        QVERIFY2(magenta(after) > 20000, qPrintable(QString::number(magenta(after)) + m_output));
        QVERIFY2(differing(before, after) > 2000, qPrintable(QString::number(differing(before, after))));

        // ---- the operator says No: nothing changes ----
        const QString refused = demoCopy(QStringLiteral("refused"), QStringLiteral("input.pvg"), 7);
        {
            const int result = download(refused, "no");
            QVERIFY2(!m_messages.isEmpty(), qPrintable(m_output));
            QCOMPARE(result, -1);
            QVERIFY2(m_messages.first().contains(QStringLiteral("refused")), qPrintable(m_messages.first()));
        }
        QVERIFY(holds(runtime, changed));
        // Still the same program on the same page.
        QVERIFY(magenta(shot()) > 20000);
        m_messages.clear();

        // ---- the running project comes back up ----
        {
            QFile::remove(CHMIProjectUploadDialog::ArchivePath());
            CHMIProjectUploadDialog dialog(nullptr, QString());
            QSignalSpy finished(&dialog, &QDialog::finished);
            dialog.show();
            touch(QStringLiteral("answer"), "yes");
            QTest::mouseClick(dialog.Form()->btnOK, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() || !m_messages.isEmpty(), 70000);
            QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('|'))));
            // The running runtime keeps writing its history database, so of
            // those files only the names can agree with the folder afterwards.
            const auto settled = [](QStringList lines) {
                for (QString &line : lines) {
                    const QString name = line.section(QLatin1Char(' '), 0, 0);
                    if (name.endsWith(QLatin1String(".db")) || name.endsWith(QLatin1String(".db-wal"))
                        || name.endsWith(QLatin1String(".db-shm")))
                        line = name;
                }
                return lines;
            };
            QCOMPARE(settled(TarMembers::OfArchive(CHMIProjectUploadDialog::ArchivePath())),
                     settled(TarMembers::OfFolder(runtime, QStringLiteral("RunApp"))));
        }

        touch(QStringLiteral("quit"));
        QVERIFY2(waitOutput(QStringLiteral("exit="), 20000), qPrintable(m_output));
        QVERIFY2(m_output.contains(QStringLiteral("exit=0")), qPrintable(m_output));
    }
};

QTEST_MAIN(tst_RuntimeTransfer)
#include "tst_runtimetransfer.moc"
