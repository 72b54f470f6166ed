/*
 * Tests the output dialog, which shows a project's target, station role and addresses together
 * with a program name and a folder, and writes edits back to them. Each dialog test builds the
 * dialog on m_pProject, m_exe and m_folder, calls UpdateData() to fill the fields, and then acts
 * on the widgets. A message hook stands in for the boxes: it collects the texts in m_messages and
 * returns m_answer. init() renews all this state before each test and row, so a changed answer or
 * target does not reach the next one.
 */
#include "dialogdriver.h"

#include "Panelwright/dialogs/chmioutputdlg.h"
#include "Panelwright/forms/ui_chmioutputdlg.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

using ChooserOutputDlg = FolderAnswered<CHMIOutputDlg>;

class tst_OutputDlg : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QStringList m_messages;
    int m_answer = QMessageBox::Yes;
    // Owned by the test: made in init(), deleted in cleanup(). A dialog is given the bare pointer
    // and has to be gone before that, which its place on the test's stack ensures.
    CWorkSpaceObj *m_pProject = nullptr;
    // Passed to the dialog by address, as m_folder is. The dialog writes into both, so they are
    // members that outlive it.
    QString m_exe;
    QString m_folder;

    QString folder(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        // mkpath() also succeeds for a folder that exists, so several rows can ask for the same
        // name.
        QDir().mkpath(path);
        return path;
    }

private slots:
    void initTestCase()
    {
        // m_answer is read when a box comes up, not when the hook is set, so a test can choose its
        // answer at any time before the click.
        GVSetMessageBoxHook([this](const QString &text, int) {
            m_messages.append(text);
            return m_answer;
        });
    }
    void cleanupTestCase() { GVSetMessageBoxHook({}); }
    void init()
    {
        m_messages.clear();
        m_answer = QMessageBox::Yes;
        delete m_pProject;
        m_pProject = new CWorkSpaceObj;
        m_exe = QStringLiteral("myplayer.exe");
        m_folder = QStringLiteral("c:\\Temp\\");
    }
    void cleanup()
    {
        delete m_pProject;
        m_pProject = nullptr;
    }

    void fillsAndSaves()
    {
        // Target 0 keeps the program name that was handed in. With target 1 the field would show
        // "Lindrel" instead, as targetChoiceIsKept() checks.
        m_pProject->m_nTargetPlatform = 0;
        m_pProject->m_nStationRole = 2;
        m_pProject->m_strServerAddress = QStringLiteral("10.0.0.1");
        m_pProject->m_nServerPort = 2016;
        m_pProject->m_strBackupAddress = QStringLiteral("10.0.0.2");
        m_pProject->m_nBackupPort = 2019;
        ChooserOutputDlg dialog(m_pProject, &m_exe, &m_folder);
        dialog.UpdateData();
        const Ui_CHMIOutputDlg &ui = *dialog.Form();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Output"));
        QCOMPARE(ui.comboType->currentIndex(), 2);
        QCOMPARE(ui.editMainName->text(), QStringLiteral("10.0.0.1"));
        QCOMPARE(ui.spinBackPort->value(), 2019);
        QCOMPARE(ui.editExeName->text(), QStringLiteral("myplayer.exe"));
        QCOMPARE(ui.editPath->text(), QStringLiteral("c:\\Temp\\"));
        dialog.show();

        // Values are stored before the folder check; Cancel keeps them.
        DialogDriver::retype(ui.editMainName, QStringLiteral("192.168.0.7"));
        DialogDriver::retype(ui.editExeName, QStringLiteral("station"));
        // A file where the folder should be is refused.
        const QString file = m_dir.filePath(QStringLiteral("a-file"));
        {
            // The inner block closes the file before the dialog looks at the path.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        DialogDriver::retype(ui.editPath, file);
        QTest::mouseClick(ui.btnOK, Qt::LeftButton);
        QCOMPARE(m_messages, QStringList{QStringLiteral("The output folder %1 is a file, not a folder.").arg(file)});
        QVERIFY(dialog.isVisible());
        // Cancel after a refused OK ends as Rejected but takes nothing back: address, program name
        // and even the refused path have already been written.
        QTest::mouseClick(ui.btnCel, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(m_pProject->m_strServerAddress, QStringLiteral("192.168.0.7"));
        QCOMPARE(m_exe, QStringLiteral("station"));
        QCOMPARE(m_folder, file);
    }

    // A folder that does not exist yet is taken: the release makes it.
    void missingFolderIsTaken()
    {
        ChooserOutputDlg dialog(m_pProject, &m_exe, &m_folder);
        dialog.UpdateData();
        dialog.show();
        // Two levels are missing, so neither the folder nor its parent exists, and OK must still
        // accept without a message.
        const QString missing = m_dir.filePath(QStringLiteral("missing/deeper"));
        DialogDriver::retype(dialog.Form()->editPath, missing);
        QTest::mouseClick(dialog.Form()->btnOK, Qt::LeftButton);
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(m_folder, missing);
        // Accepting only records the path; the dialog itself must not make the folder.
        QVERIFY(!QFileInfo::exists(missing));
    }

    // A new project releases for the platform the designer runs on.
    void defaultTargetIsThisPlatform()
    {
#ifdef Q_OS_WIN
        const int own = 0;
        const QString runtime = QStringLiteral("myplayer.exe");
#else
        const int own = 1;
        const QString runtime = QStringLiteral("Lindrel");
#endif
        QCOMPARE(m_pProject->m_nTargetPlatform, own);
        ChooserOutputDlg dialog(m_pProject, &m_exe, &m_folder);
        dialog.UpdateData();
        dialog.show();
        QCOMPARE(dialog.Form()->comboTar->currentIndex(), own);
        // init() hands in "myplayer.exe" on every platform. Where the default target is 1, the
        // field replaces it with that target's name.
        QCOMPARE(dialog.Form()->editExeName->text(), runtime);
        QTest::mouseClick(dialog.Form()->btnCel, Qt::LeftButton);
        QCOMPARE(m_pProject->m_nTargetPlatform, own);
    }

    void targetChoiceIsKept()
    {
        // Set explicitly, because the default depends on the platform and the Down key has to move
        // from 0 to 1.
        m_pProject->m_nTargetPlatform = 0;
        ChooserOutputDlg dialog(m_pProject, &m_exe, &m_folder);
        dialog.UpdateData();
        dialog.show();
        QComboBox *combo = dialog.Form()->comboTar;
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentText(), QStringLiteral("Linux"));
        QCOMPARE(dialog.Form()->editExeName->text(), QStringLiteral("Lindrel"));
        // Already changed by the key press, before any button is clicked; that is why Cancel
        // further down cannot undo it.
        QCOMPARE(m_pProject->m_nTargetPlatform, 1);
        QTest::keyClick(combo, Qt::Key_Up);
        // Going back to 0 brings that target's own name, not the "myplayer.exe" the dialog was
        // opened with.
        QCOMPARE(dialog.Form()->editExeName->text(), QStringLiteral("Vantor.exe"));
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::mouseClick(dialog.Form()->btnCel, Qt::LeftButton);
        QCOMPARE(m_pProject->m_nTargetPlatform, 1);

        // A stored Linux target shows its runtime name.
        ChooserOutputDlg again(m_pProject, &m_exe, &m_folder);
        // UpdateData() alone fills the fields, so this dialog need not be shown.
        again.UpdateData();
        QCOMPARE(again.Form()->comboTar->currentIndex(), 1);
        QCOMPARE(again.Form()->editExeName->text(), QStringLiteral("Lindrel"));
    }

    void chooser_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        // A chosen folder is shown with "/" as separator and one at the end: "C:\rel\out" becomes
        // "C:/rel/out/". An empty answer means cancelled and leaves the field as it was,
        // backslashes included.
        QTest::newRow("chosen") << "/srv/out" << "/srv/out/";
        QTest::newRow("backslashes") << "C:\\rel\\out" << "C:/rel/out/";
        QTest::newRow("cancelled") << "" << "c:\\Temp\\";
    }
    void chooser()
    {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        ChooserOutputDlg dialog(m_pProject, &m_exe, &m_folder);
        dialog.UpdateData();
        // The answer is laid down before the click, and the wrapper class hands it to the dialog
        // in place of a real chooser.
        dialog.answer = answer;
        dialog.show();
        QTest::mouseClick(dialog.Form()->btnSel, Qt::LeftButton);
        // The same start is asked for in each row, although the path field holds "c:\Temp\".
        QCOMPARE(dialog.asked, QStringLiteral(":home/Myworkspace/data/"));
        QCOMPARE(dialog.Form()->editPath->text(), shown);
    }

    void folderCheck_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("allowed");
        const QString project = m_dir.filePath(QStringLiteral("work/project"));
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << "  " << false;
        QTest::newRow("relative") << "out" << false;
        QTest::newRow("root") << "/" << false;
        // Resolves to "/", so the check has to work on the resolved path and not on the text.
        QTest::newRow("root with dots") << "/tmp/.." << false;
        QTest::newRow("home") << QDir::homePath() << false;
        QTest::newRow("home with slash") << QDir::homePath() + QLatin1Char('/') << false;
        QTest::newRow("designer's folder") << QCoreApplication::applicationDirPath() << false;
        QTest::newRow("holds the designer") << QFileInfo(QCoreApplication::applicationDirPath()).absolutePath() << false;
        QTest::newRow("project folder") << project << false;
        QTest::newRow("inside the project") << project + QStringLiteral("/out") << false;
        // Refusal works in both directions: a folder inside the project and one that contains it
        // are both turned down.
        QTest::newRow("holds the project") << m_dir.filePath(QStringLiteral("work")) << false;
        // The folder x is not made, so the dots have to be resolved in the text of the path.
        QTest::newRow("project through dots") << m_dir.filePath(QStringLiteral("work/x/../project")) << false;
        // A symbolic link to the project, made in folderCheck(); its own name says nothing about
        // where it leads.
        QTest::newRow("project through a link") << m_dir.filePath(QStringLiteral("link")) << false;
        // Begins with the same characters as "work/project" but lies beside it. Comparing the
        // start of the text without a separator would refuse it wrongly.
        QTest::newRow("beside the project") << m_dir.filePath(QStringLiteral("work/project2")) << true;
        // Allowed although nothing makes it: a folder need not exist to pass.
        QTest::newRow("elsewhere") << m_dir.filePath(QStringLiteral("release")) << true;
    }
    void folderCheck()
    {
        QFETCH(QString, folder);
        QFETCH(bool, allowed);
        const QString project = m_dir.filePath(QStringLiteral("work/project"));
        QDir().mkpath(project);
        QDir().mkpath(m_dir.filePath(QStringLiteral("work/project2")));
        // From the second row on the link is already there and link() fails. The result is
        // ignored, since the first link still points to the same folder.
        QFile::link(project, m_dir.filePath(QStringLiteral("link")));
        QString reason;
        QCOMPARE(CHMIOutputDlg::CheckOutputFolder(folder, project, &reason), allowed);
        // A reason is given exactly when the folder is refused.
        QCOMPARE(reason.isEmpty(), allowed);
    }

    void okChecksTheFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accepted");
        // Counts message boxes of either kind, a question about files in the folder as well as a
        // plain refusal.
        QTest::addColumn<int>("asked");
        QTest::newRow("empty folder") << "empty" << int(QMessageBox::Yes) << true << 0;
        // The answer is No on purpose: a stamped folder must be accepted without a question, so
        // the No is not used.
        QTest::newRow("earlier release") << "stamped" << int(QMessageBox::No) << true << 0;
        QTest::newRow("files, Yes") << "files" << int(QMessageBox::Yes) << true << 1;
        QTest::newRow("files, No") << "files" << int(QMessageBox::No) << false << 1;
        // Yes does not help here; the one message is a refusal, and the dialog stays open.
        QTest::newRow("project folder") << "project" << int(QMessageBox::Yes) << false << 1;
    }
    void okChecksTheFolder()
    {
        QFETCH(QString, kind);
        QFETCH(int, answer);
        QFETCH(bool, accepted);
        QFETCH(int, asked);
        const QString project = folder(QStringLiteral("ok/project"));
        QString target = folder(QStringLiteral("ok/") + kind);
        if (kind == QLatin1String("project"))
            target = project;
        QFile file(target + QStringLiteral("/keep.txt"));
        // Each kind but "empty" gets a file. For "stamped" it lies beside the release stamp, so it
        // is the stamp and not an empty folder that spares the question.
        if (kind != QLatin1String("empty")) {
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
        }
        if (kind == QLatin1String("stamped"))
            QVERIFY(CHMIOutputDlg::WriteReleaseStamp(target));
        m_answer = answer;
        ChooserOutputDlg dialog(m_pProject, &m_exe, &m_folder);
        // Passed separately from the constructor, and before the click, because the check on OK
        // compares the typed folder with it.
        dialog.SetProjectFolder(project);
        dialog.UpdateData();
        dialog.show();
        DialogDriver::retype(dialog.Form()->editPath, target);
        QTest::mouseClick(dialog.Form()->btnOK, Qt::LeftButton);
        QCOMPARE(m_messages.size(), asked);
        // An open dialog that was not accepted still has the result 0, which is Rejected, so both
        // checks also hold for the refused rows.
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        QCOMPARE(dialog.isVisible(), !accepted);
        // Nothing in the folder was touched.
        QCOMPARE(QFileInfo::exists(file.fileName()), kind != QLatin1String("empty"));
    }
};

QTEST_MAIN(tst_OutputDlg)
#include "tst_outputdlg.moc"
