/*
 * Runs whole project transfers over local TCP between the two dialogs and a test panel, and
 * compares the files, the frames the panel noted and the messages shown. A transfer test builds a
 * source archive, starts a TransferPanel with a named behaviour, points the dialogs at its port
 * with reach(), presses OK and waits for the dialog to finish or a message to arrive. An empty
 * failure column stands for success; otherwise it is a text the message must contain. Message
 * boxes are answered by a hook that collects their texts in m_messages, which init() empties
 * before each test.
 */
#include "Panelwright/dialogs/chmiprojectdownloaddialog.h"
#include "Panelwright/dialogs/chmiprojectuploaddialog.h"
#include "Panelwright/forms/ui_chmiprojectdownloaddialog.h"
#include "Panelwright/forms/ui_chmiprojectuploaddialog.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/stationports.h"
#include "kernel/geometry/gvmessagebox.h"
#include "dialogdriver.h"
#include "transferpanel.h"

#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

// The download and upload dialogs driven as a user does, against a Python
// panel that decodes and builds the frames on its own.
class tst_ProjectTransfer : public QObject
{
    Q_OBJECT
private:
    // Holds the archives, the received file and the user data folder of the run, and is deleted
    // with the test object.
    QTemporaryDir m_dir;
    QStringList m_messages;

    // Bytes that differ from block to block and never end in zeros.
    QString archive(int size)
    {
        QByteArray bytes(size, '\0');
        // The values run from 1 to 251, so none is zero. The i / 512 term shifts each block: byte
        // 0 is 1 and byte 512 is 1 + 3585 % 251 = 72. A lost, repeated or swapped block therefore
        // shows in the comparison.
        for (int i = 0; i < size; ++i)
            bytes[i] = char(1 + (i * 7 + i / 512) % 251);
        // The size makes the name: archive(1000) writes a1000.tar, the name the rows of
        // downloadRefusesBeforeSending_data() use.
        const QString path = m_dir.filePath(QStringLiteral("a%1.tar").arg(size));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    // A project tree packed by GNU tar under "RunApp".
    QString tarTree()
    {
        const QString tree = m_dir.filePath(QStringLiteral("tree"));
        // Starts from an empty tree, since both the download and the upload rows build it.
        QDir(tree).removeRecursively();
        QDir().mkpath(tree + QStringLiteral("/RunApp/pagefiles"));
        // Neither 3001 nor 777 is a multiple of 512, so tar pads these files with zeros, and it
        // ends the archive with zero blocks. This covers what archive() leaves out: zeros that
        // belong to the file and must arrive.
        const QList<QPair<QString, QByteArray>> files{{QStringLiteral("main.dat"), "plant.dcp\n"},
                                                      {QStringLiteral("plant.dcp"), QByteArray(3001, 'P')},
                                                      {QStringLiteral("pagefiles/Main.pvg"), QByteArray(777, 'M')}};
        for (const auto &f : files) {
            QFile file(tree + QStringLiteral("/RunApp/") + f.first);
            file.open(QIODevice::WriteOnly);
            file.write(f.second);
        }
        const QString path = m_dir.filePath(QStringLiteral("tree.tar"));
        QFile::remove(path);
        // With -C the entries are named from RunApp on, without the path of the temporary folder.
        QProcess::execute(QStringLiteral("/bin/tar"), {QStringLiteral("-C"), tree, QStringLiteral("-cf"), path, QStringLiteral("RunApp")});
        return path;
    }
    // Size 0 or more: that many bytes; -1: a GNU tar archive, whose size
    // the size then takes.
    QString source(int &size)
    {
        // The size is changed in place, so that the callers' block counts hold for the tar archive
        // too, whose length is known only once it is packed.
        const QString path = size < 0 ? tarTree() : archive(size);
        size = int(QFileInfo(path).size());
        return path;
    }
    // The panel's port, which the dialogs then reach; 0 when it never
    // listened.
    static int reach(TransferPanel &panel)
    {
        const int port = panel.Port();
        // Must come before the dialog connects. Callers check that the result is above 0, so a
        // panel that failed to start ends the test there.
        StationPorts::SetForTest(port, 0);
        return port;
    }
    // The columns of a transfer case, and the sizes both directions carry.
    static void sizeRows()
    {
        // Called first in both data functions, because columns must exist before rows are added.
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QString>("failure");
        // The sizes lie around the 512-byte block: 1 byte makes one block, 1000 make a full and a
        // partial one, 1024 make two full ones, and 1025 make three, the last with a single byte.
        QTest::newRow("1 byte") << 1 << "" << "";
        QTest::newRow("1000 bytes") << 1000 << "" << "";
        QTest::newRow("1024 bytes") << 1024 << "" << "";
        QTest::newRow("1025 bytes") << 1025 << "" << "";
        QTest::newRow("RunApp tree by GNU tar") << -1 << "" << "";
    }
    // The two files are the same, as cmp finds.
    static bool same(const QString &a, const QString &b)
    {
        // A file that never arrived gives false without starting cmp. A cmp that cannot be started
        // gives a negative result and so counts as different.
        return QFileInfo(a).isFile() && QProcess::execute(QStringLiteral("/usr/bin/cmp"), {a, b}) == 0;
    }

private slots:
    // The data folder is redirected before any dialog is made, so the tests leave the user's own
    // folder alone; upload() checks that the archive path lies in it.
    void initTestCase()
    {
        // The upload's staging folder lives in the user's data folder.
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        // Answers Ok at once, so no box waits for a user and the code that asked goes on.
        GVSetMessageBoxHook([this](const QString &text, int) {
            m_messages.append(text);
            return int(QMessageBox::Ok);
        });
    }
    // The hook holds a pointer to this object and is taken out before the object goes.
    void cleanupTestCase() { GVSetMessageBoxHook({}); }
    void init() { m_messages.clear(); }

    void download_data()
    {
        sizeRows();
        // TCP keeps no message borders: the 8 bytes of a reply may come in two reads, and two
        // replies in one. These two rows make the dialog cut the stream itself.
        QTest::newRow("replies split 3 + 5") << 1000 << "split" << "";
        QTest::newRow("two replies in one segment") << 1000 << "joined" << "";
        QTest::newRow("{12, 4} ignored") << 1025 << "bogus" << "";
        QTest::newRow("replication frames skipped") << 1025 << "frames" << "";
        QTest::newRow("request refused") << 1000 << "refuse-request" << "refused";
        QTest::newRow("refused after the last block") << 1000 << "refuse" << "refused";
        QTest::newRow("closed after the last block") << 1000 << "close" << "closed";
        // Ends through the reply timeout that download() sets, not through anything the panel
        // sends.
        QTest::newRow("silent after the last block") << 1000 << "silent" << "did not answer";
    }
    void download()
    {
        QFETCH(int, size);
        QFETCH(QString, behaviour);
        QFETCH(QString, failure);
        // Written with this-> because the new variable hides the method of the same name. The call
        // also replaces a size of -1 by the real length.
        const QString source = this->source(size);
        const QString received = m_dir.filePath(QStringLiteral("received"));
        // A file left by an earlier row could otherwise pass for the one received now.
        QFile::remove(received);
        TransferPanel panel(QStringLiteral("download"), received, behaviour);
        QVERIFY(reach(panel) > 0);

        // Declared before the dialog, which is given its address, so that it outlives the dialog.
        CWorkSpaceObj project;
        project.m_strStationAddress = QStringLiteral("127.0.0.1");
        CHMIProjectDownloadDialog dialog(&project);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Project Download"));
        QCOMPARE(dialog.Form()->labelAddress->text(), QStringLiteral("127.0.0.1"));
        dialog.SetFileName(source);
        // One second lets the silent row end well within the ten seconds waited below.
        dialog.SetReplyTimeout(1000);
        QSignalSpy finished(&dialog, &QDialog::finished);
        // Shown and not executed, so the test keeps control and can press the button and wait.
        dialog.show();
        QTest::mouseClick(dialog.Form()->btnOk, Qt::LeftButton);
        // Success ends with finished() and failure with a message while the dialog stays open, so
        // either one ends the wait.
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() || !m_messages.isEmpty(), 10000);
        const QStringList lines = panel.Lines();

        QCOMPARE(TransferPanel::Starting(lines, QStringLiteral("request")), QStringList{QStringLiteral("0800000001000000")});
        if (!failure.isEmpty()) {
            QVERIFY(finished.isEmpty());
            QVERIFY(dialog.isVisible());
            QCOMPARE(m_messages.size(), 1);
            QVERIFY2(m_messages.first().contains(failure), qPrintable(m_messages.first()));
            // The likely cause is named.
            QVERIFY(m_messages.first().contains(QStringLiteral("station list")));
            // OK must work again after a failure, so that the user can retry in the same dialog.
            QVERIFY(dialog.Form()->btnOk->isEnabled());
            // No head may have been sent: the dialog has to wait for the answer to its request
            // before it sends the first block.
            if (behaviour == QLatin1String("refuse-request"))
                QVERIFY(TransferPanel::Starting(lines, QStringLiteral("head")).isEmpty());
            return;
        }
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('|'))));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
        QVERIFY(same(received, source));
        // Rounds up to whole blocks: 1000 gives 1511 / 512 = 2 and 1025 gives 1536 / 512 = 3,
        // while 1024 stays at 2.
        const int count = (size + 511) / 512;
        const QStringList heads = TransferPanel::Starting(lines, QStringLiteral("head"));
        QCOMPARE(heads.size(), count);
        // The bar counts blocks from 0, so three blocks end at 2 and a single block at 0.
        QCOMPARE(dialog.Form()->progressBar->maximum(), count - 1);
        QCOMPARE(dialog.Form()->progressBar->value(), count - 1);
        if (size == 1000) {
            QCOMPARE(heads.at(0), QStringLiteral("10020000010000000200000000000000"));
            QCOMPARE(heads.at(1), QStringLiteral("28000000010000000200000001000000"));
            // 1000 bytes leave 488 for the second block, 24 short of 512. Two digits a byte make
            // 48 zeros, and as archive() writes no zero byte, they are fill and not file content.
            QCOMPARE(TransferPanel::Starting(lines, QStringLiteral("tail")).last(), QString(48, QLatin1Char('0')));
        }
        // 1024 bytes end exactly on a block, so the last head must begin like that of a full
        // block, as the first head of the 1000-byte case does.
        if (size == 1024)
            QVERIFY(heads.at(1).startsWith(QStringLiteral("10020000")));
    }

    void downloadRefusesBeforeSending_data()
    {
        QTest::addColumn<bool>("withProject");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("no project") << false << "127.0.0.1" << "a1000.tar"
                                    << "No project exists, please use new project to create a new project at first!";
        QTest::newRow("missing archive") << true << "127.0.0.1" << "none.tar" << "missing or empty";
        QTest::newRow("empty archive") << true << "127.0.0.1" << "a0.tar" << "missing or empty";
        QTest::newRow("bad address") << true << "192.168.1.300" << "a1000.tar" << "Project's IP Address is wrong!";
    }
    void downloadRefusesBeforeSending()
    {
        QFETCH(bool, withProject);
        QFETCH(QString, address);
        QFETCH(QString, file);
        QFETCH(QString, message);
        // Makes a0.tar and a1000.tar, which the rows name; none.tar is not created and stands for
        // the missing file.
        archive(0);
        archive(1000);
        TransferPanel panel(QStringLiteral("download"), m_dir.filePath(QStringLiteral("received")), QString());
        const int port = reach(panel);
        {
            // The inner block destroys the dialog, and with it any connection it might hold,
            // before the probe connects.
            CWorkSpaceObj project;
            project.m_strStationAddress = address;
            CHMIProjectDownloadDialog dialog(withProject ? &project : nullptr);
            // Set by hand so that the row without a project shows a good address too, and only the
            // missing project can be the reason for its refusal.
            dialog.Form()->labelAddress->setText(address);
            dialog.SetFileName(m_dir.filePath(file));
            dialog.show();
            QTest::mouseClick(dialog.Form()->btnOk, Qt::LeftButton);
            // Checked straight after the click, with no wait: the refusal has to come within it.
            QCOMPARE(m_messages.size(), 1);
            QVERIFY2(m_messages.first().contains(message), qPrintable(m_messages.first()));
            QVERIFY(dialog.isVisible());
        }
        // The panel never heard a request: the first it hears is the probe's.
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(port));
        probe.waitForConnected(1000);
        // The length is passed because the bytes contain zeros, at the first of which a plain
        // string would end. The fifth byte is 5, where a download's request has 1, so the panel's
        // notes tell the two apart.
        probe.write("\x08\x00\x00\x00\x05\x00\x00\x00", 8);
        // No event loop runs here, so the write is carried out by waiting for it.
        probe.waitForBytesWritten(1000);
        probe.disconnectFromHost();
        const QStringList lines = panel.Lines();
        // Exactly one request line, the probe's; one sent by the dialog would stand before it.
        QCOMPARE(TransferPanel::Starting(lines, QStringLiteral("request")), QStringList{QStringLiteral("0800000005000000")});
    }

    void downloadWithoutPanel()
    {
        StationPorts::SetForTest(StationPortsFree(), 0);
        CWorkSpaceObj project;
        project.m_strStationAddress = QStringLiteral("127.0.0.1");
        CHMIProjectDownloadDialog dialog(&project);
        // A real archive, so that the check for a missing or empty file passes and the connection
        // is what fails.
        dialog.SetFileName(archive(1000));
        dialog.show();
        QTest::mouseClick(dialog.Form()->btnOk, Qt::LeftButton);
        // Read without waiting, so the failed connection must be reported before the click
        // returns.
        QCOMPARE(m_messages, QStringList{QStringLiteral("Failed to connect to device, please check IP address.")});
        QVERIFY(dialog.isVisible());
    }

    void cancelCloses()
    {
        // Both dialogs are built without a project, so Cancel must work with nothing loaded.
        CHMIProjectDownloadDialog download(nullptr);
        QSignalSpy downloadDone(&download, &QDialog::finished);
        download.show();
        QTest::mouseClick(download.Form()->btnCancal, Qt::LeftButton);
        // Exactly one finished() signal, emitted within the click.
        QCOMPARE(downloadDone.size(), 1);
        QCOMPARE(downloadDone.first().first().toInt(), int(QDialog::Rejected));

        CHMIProjectUploadDialog upload(nullptr, QString());
        QSignalSpy uploadDone(&upload, &QDialog::finished);
        upload.show();
        QTest::mouseClick(upload.Form()->btnCancel, Qt::LeftButton);
        QCOMPARE(uploadDone.size(), 1);
        QCOMPARE(uploadDone.first().first().toInt(), int(QDialog::Rejected));
    }

    void upload_data()
    {
        sizeRows();
        QTest::newRow("blocks in pieces") << 1025 << "pieces" << "";
        QTest::newRow("replication frame first") << 1000 << "frames" << "";
        // The heads compared in download() are 16 bytes long, and a block carries up to 512, which
        // makes 16 to 528 in all. 15 and 529 lie just outside on either side.
        QTest::newRow("length 15") << 1025 << "len15" << "damaged";
        QTest::newRow("length 529") << 1025 << "len529" << "damaged";
        QTest::newRow("wrong command") << 1025 << "cmd1" << "damaged";
        QTest::newRow("index out of order") << 1025 << "order" << "damaged";
        QTest::newRow("huge count") << 1025 << "hugecount" << "damaged";
        QTest::newRow("refused") << 1000 << "refuse" << "refused";
        QTest::newRow("announces a download") << 1000 << "announce1" << "code 1";
    }
    void upload()
    {
        QFETCH(int, size);
        QFETCH(QString, behaviour);
        QFETCH(QString, failure);
        const QString source = this->source(size);
        // Clears what an earlier row received, so the checks below speak of this run only, both
        // that the archive is there and that it is not.
        QFile::remove(CHMIProjectUploadDialog::ArchivePath());
        // Staged in the user's data folder, never beside the program.
        QVERIFY(CHMIProjectUploadDialog::ArchivePath().startsWith(m_dir.filePath(QStringLiteral("data/"))));
        TransferPanel panel(QStringLiteral("upload"), source, behaviour);
        QVERIFY(reach(panel) > 0);

        // The named file does not exist: an upload must work without a project on this side.
        CHMIProjectUploadDialog dialog(nullptr, m_dir.filePath(QStringLiteral("none.dcp")));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Project Uploading"));
        // Asked relative to the dialog, because isVisible() is false for every child until the
        // dialog is shown.
        QVERIFY(!dialog.Form()->editPassword->isVisibleTo(&dialog));
        QCOMPARE(dialog.ReceiveFolder(), CHMIProjectUploadDialog::StagingFolder());
        dialog.SetReplyTimeout(3000);
        // Both spies are set before OK is pressed, so that no signal is missed.
        QSignalSpy finished(&dialog, &QDialog::finished);
        QSignalSpy progress(&dialog, &CHMIProjectUploadDialog::sigUpdateProcessBar);
        dialog.show();
        DialogDriver::retype(dialog.Form()->editAddress, QStringLiteral("127.0.0.1"));
        QTest::mouseClick(dialog.Form()->btnOK, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() || !m_messages.isEmpty(), 10000);
        const QStringList lines = panel.Lines();
        // value(0) gives an empty string when the panel noted nothing, so the comparison fails
        // instead of reading past the list.
        QCOMPARE(TransferPanel::Starting(lines, QStringLiteral("got")).value(0), QStringLiteral("8 3"));
        const int count = (size + 511) / 512;
        if (!failure.isEmpty()) {
            QVERIFY(finished.isEmpty());
            QCOMPARE(m_messages.size(), 1);
            QVERIFY2(m_messages.first().contains(failure), qPrintable(m_messages.first()));
            // A failed upload must leave no partial archive behind that could be taken for a whole
            // one.
            QVERIFY(!QFileInfo::exists(CHMIProjectUploadDialog::ArchivePath()));
            // When the dialog itself gives up, the last thing the panel hears must be "8 5"; the
            // row in which the panel refuses is left out of this check.
            if (behaviour != QLatin1String("refuse"))
                QCOMPARE(TransferPanel::Starting(lines, QStringLiteral("got")).last(), QStringLiteral("8 5"));
            return;
        }
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('|'))));
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
        QVERIFY(same(CHMIProjectUploadDialog::ArchivePath(), source));
        // One line for the request and one for each block: 1025 bytes give 1 + 3 = 4.
        QCOMPARE(TransferPanel::Starting(lines, QStringLiteral("got")).size(), 1 + count);
        QCOMPARE(TransferPanel::Starting(lines, QStringLiteral("final")), QStringList{QStringLiteral("8 0")});
        QCOMPARE(progress.size(), count);
        // The arguments are the bar's lowest, highest and current value; for three blocks the last
        // signal carries 0, 2 and 2.
        QCOMPARE(progress.last(), (QList<QVariant>{0, count - 1, count - 1}));
        QCOMPARE(dialog.Form()->progressBar->value(), count - 1);
    }

    void uploadChecksItsFields_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        // Each row has one wrong field, and the whole message list is compared, so a failed check
        // must also stop those after it.
        QTest::newRow("no path") << "" << "127.0.0.1" << "Please set the upload project file path correctly!";
        QTest::newRow("no address") << "/tmp" << "" << "Please set the IP address of the runner correctly!";
        QTest::newRow("bad address") << "/tmp" << "300.1.1.1" << "Communication connection failed!";
    }
    void uploadChecksItsFields()
    {
        QFETCH(QString, path);
        QFETCH(QString, address);
        QFETCH(QString, message);
        CHMIProjectUploadDialog dialog(nullptr, QString());
        // With no project file to read, the address field starts with the local host.
        QCOMPARE(dialog.Form()->editAddress->text(), QStringLiteral("127.0.0.1"));
        dialog.show();
        DialogDriver::retype(dialog.Form()->editPath, path);
        DialogDriver::retype(dialog.Form()->editAddress, address);
        QTest::mouseClick(dialog.Form()->btnOK, Qt::LeftButton);
        QCOMPARE(m_messages, QStringList{message});
        QVERIFY(dialog.isVisible());
    }

    void uploadFolderChooser_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message"); // of OK after the choice
        // The message of OK shows how far it got: a chosen folder passes the path check and fails
        // at the address, while a cancelled choice fails at the path.
        QTest::newRow("chosen") << "/srv/projects" << "Communication connection failed!";
        QTest::newRow("cancelled") << "" << "Please set the upload project file path correctly!";
    }
    void uploadFolderChooser()
    {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        // The folder question is answered with answer instead of a real chooser, and asked keeps
        // the folder it was to start in.
        FolderAnswered<CHMIProjectUploadDialog> dialog(nullptr, QString());
        dialog.answer = answer;
        dialog.show();
        QTest::mouseClick(dialog.Form()->btnSelectPath, Qt::LeftButton);
        QCOMPARE(dialog.asked, CHMIProjectUploadDialog::StagingFolder());
        // The folder must exist after the button was pressed, so that the chooser has a place to
        // start.
        QVERIFY(QFileInfo(CHMIProjectUploadDialog::StagingFolder()).isDir());
        QCOMPARE(dialog.Form()->editPath->text(), answer);
        // An empty path falls back to the staging folder, so a cancelled choice still leaves a
        // folder to receive into.
        QCOMPARE(dialog.ReceiveFolder(), answer.isEmpty() ? CHMIProjectUploadDialog::StagingFolder() : answer);
        // A bad address ends OK with a message before any transfer begins.
        DialogDriver::retype(dialog.Form()->editAddress, QStringLiteral("300.1.1.1"));
        QTest::mouseClick(dialog.Form()->btnOK, Qt::LeftButton);
        QCOMPARE(m_messages, QStringList{message});
    }

    void uploadTakesTheProjectAddress()
    {
        const QString file = m_dir.filePath(QStringLiteral("p.dcp"));
        CWorkSpaceObj project;
        project.m_strStationAddress = QStringLiteral("10.1.2.3");
        QVERIFY(project.SaveDocument(file));
        // Only the file is handed over and no project, so the address shown must have been read
        // from the file.
        CHMIProjectUploadDialog dialog(nullptr, file);
        QCOMPARE(dialog.Form()->editAddress->text(), QStringLiteral("10.1.2.3"));
        // Reading the file leaves the open project the active one.
        QCOMPARE(CWorkSpaceObj::Active(), &project);
    }

private:
    static int StationPortsFree()
    {
        // Listening on port 0 lets the system pick an unused port. The server closes when this
        // function returns, so nothing answers on that number and the connection in
        // downloadWithoutPanel() fails.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }
};

QTEST_MAIN(tst_ProjectTransfer)
#include "tst_projecttransfer.moc"
