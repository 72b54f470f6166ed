/*
 * Drives the designer's download and upload dialogs with real button clicks against a TcpServer
 * living in the same process. Before each data row init() rebuilds the old project on disk and
 * starts a new server, and the dialogs reach it through the port handed to StationPorts. One
 * message box hook answers both sides, so m_messages holds the panel's question first and then
 * whatever the dialog reports; the tests tell success from refusal by counting those messages and
 * by comparing project folder and archive member by member.
 */
#include "Panelwright/dialogs/chmiprojectdownloaddialog.h"
#include "Panelwright/dialogs/chmiprojectuploaddialog.h"
#include "Panelwright/forms/ui_chmiprojectdownloaddialog.h"
#include "Panelwright/forms/ui_chmiprojectuploaddialog.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/stationports.h"
#include "Vantor/drivers/tcpserver.h"
#include "kernel/geometry/gvmessagebox.h"
#include "tarmembers.h"
#include "tests/Vantor/drivers/stationkit.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

using namespace StationKit;

// The designer's dialogs against the runtime's own station server: what
// the designer sends the panel installs, and what the panel sends back is
// its project file by file.
class tst_StationDialogs : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_project;
    QStringList m_messages;
    int m_answer = QMessageBox::Yes;
    TcpServer *m_pServer = nullptr;
    // What the designer's dialog shows while the panel's operator is asked.
    QLabel *m_pWatched = nullptr;
    QString m_strShownWhenAsked;

    // The designer's package: a RunApp tree packed by GNU tar.
    QString package()
    {
        const QString path = m_dir.filePath(QStringLiteral("RunApp.tar"));
        // The 'N' filler differs in byte and length from the 'O' and 'a' fillers init() uses, so
        // new content can't pass for old.
        WriteFile(path, PackedNewProject(m_dir.filePath(QStringLiteral("src")), QByteArray(5000, 'N')));
        return path;
    }

private slots:
    void initTestCase()
    {
        // QStandardPaths resolves its data location from this variable on Unix, so such lookups
        // land in the temporary folder.
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        m_project = m_dir.filePath(QStringLiteral("RunApp"));
        GVSetMessageBoxHook([this](const QString &text, int buttons) {
            // Only the first message takes a snapshot of the label; a later error box must not
            // overwrite what stood there during the panel's question.
            if (m_pWatched && m_messages.isEmpty())
                m_strShownWhenAsked = m_pWatched->text();
            m_messages.append(text);
            // Only a box offering Yes gets the row's answer. Plain notices get Ok, so a "No" row
            // still dismisses the dialog's error normally.
            return (buttons & QMessageBox::Yes) ? m_answer : int(QMessageBox::Ok);
        });
    }
    void cleanupTestCase() { GVSetMessageBoxHook({}); }
    void init()
    {
        // An installed download replaces this folder, so every row needs the old project written
        // again.
        OldProject(m_project, QByteArray(1200, 'O'), QByteArray(700, 'a'));
        m_messages.clear();
        m_answer = QMessageBox::Yes;
        m_pServer = new TcpServer(nullptr, 100);
        QVERIFY(Serve(*m_pServer, m_project));
        StationPorts::SetForTest(m_pServer->serverPort(), 0);
    }
    void cleanup() { Drop(m_pServer); }

    void download_data()
    {
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("installed");
        QTest::newRow("allowed") << "127.0.0.1" << int(QMessageBox::Yes) << true;
        QTest::newRow("operator says No") << "127.0.0.1" << int(QMessageBox::No) << false;
        // The dialog connects over loopback, which this list leaves out. The answer stays Yes to
        // show that the list alone decides.
        QTest::newRow("not on the station list") << "10.9.9.9" << int(QMessageBox::Yes) << false;
    }
    void download()
    {
        QFETCH(QString, allowed);
        QFETCH(int, answer);
        QFETCH(bool, installed);
        m_pServer->SetAllowList(StationAllowList(QStringList{allowed}));
        m_answer = answer;
        const QString archive = package();
        CWorkSpaceObj project;
        project.m_strStationAddress = QStringLiteral("127.0.0.1");
        CHMIProjectDownloadDialog dialog(&project);
        dialog.SetFileName(archive);
        dialog.SetReplyTimeout(5000);
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.show();
        m_pWatched = dialog.Form()->labelMsg;
        m_strShownWhenAsked.clear();
        QTest::mouseClick(dialog.Form()->btnOk, Qt::LeftButton);
        // Messages that come from the panel and must not end the wait. With "No" the question is
        // message one and the dialog's error message two, so the wait ends at two; an unlisted
        // station is never asked, so its first message ends it.
        const int panelQuestions = allowed == QLatin1String("127.0.0.1") ? 1 : 0;
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() || m_messages.size() > panelQuestions, 15000);
        m_pWatched = nullptr;
        if (allowed == QLatin1String("127.0.0.1"))
            QCOMPARE(m_strShownWhenAsked, QString::fromUtf8("Waiting for confirmation on the panel\u2026"));
        if (installed) {
            QCOMPARE(m_messages.size(), 1); // the panel's question
            QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
            // Both sides are listed under the "RunApp" prefix, which makes the member names
            // comparable.
            QCOMPARE(TarMembers::OfFolder(m_project, QStringLiteral("RunApp")), TarMembers::OfArchive(archive));
            return;
        }
        // A refused download leaves the dialog open, and both kinds of refusal are expected to
        // mention the station list.
        QVERIFY(finished.isEmpty());
        QVERIFY(dialog.isVisible());
        QVERIFY2(m_messages.last().contains(QStringLiteral("station list")), qPrintable(m_messages.last()));
        // The old project must survive whole: its three members, old.dcp among them.
        QCOMPARE(TarMembers::OfFolder(m_project, QStringLiteral("RunApp")).size(), 3);
        QVERIFY(QFileInfo::exists(m_project + QStringLiteral("/old.dcp")));
    }

    void upload_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("allowed") << int(QMessageBox::Yes);
        QTest::newRow("operator says No") << int(QMessageBox::No);
    }
    void upload()
    {
        QFETCH(int, answer);
        m_answer = answer;
        // The "allowed" row leaves an archive here, which would break the later check that a
        // refusal writes none.
        QFile::remove(CHMIProjectUploadDialog::ArchivePath());
        CHMIProjectUploadDialog dialog(nullptr, QString());
        dialog.SetReplyTimeout(5000);
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.show();
        QTest::mouseClick(dialog.Form()->btnOK, Qt::LeftButton);
        // Message one is the panel's question, so a second one means the dialog has reported a
        // failure.
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() || m_messages.size() > 1, 15000);
        if (answer != QMessageBox::Yes) {
            QVERIFY(finished.isEmpty());
            QVERIFY2(m_messages.last().contains(QStringLiteral("refused")), qPrintable(m_messages.last()));
            QVERIFY(!QFileInfo::exists(CHMIProjectUploadDialog::ArchivePath()));
            return;
        }
        QCOMPARE(m_messages.size(), 1); // the panel's question
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
        QCOMPARE(TarMembers::OfArchive(CHMIProjectUploadDialog::ArchivePath()),
                 TarMembers::OfFolder(m_project, QStringLiteral("RunApp")));
    }
};

QTEST_MAIN(tst_StationDialogs)
#include "tst_stationdialogs.moc"
