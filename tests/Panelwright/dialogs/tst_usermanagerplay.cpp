// Users made in the user manager on a copy of the demo log on to the
// runtime: through its password check on the saved project, and at the
// logon dialog of the runtime program under X.
#include "tests/Panelwright/democopy.h"
#include "tests/Vantor/app/runtimesession.h"
#include "Panelwright/dialogs/chmiwindowsdlg.h"
#include "Panelwright/dialogs/qhmiusermanagerdlg.h"
#include "Vantor/app/graphpagemanager.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/lindreltime.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/items/gvglobal.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"
#include "dialogdriver.h"
#include "tests/peerrequired.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace {

// The demo in its windowed form; its project file.
QString demoCopy(const QTemporaryDir &dir)
{
    return CopyDemoProject(dir.filePath(QStringLiteral("project")), true) + QStringLiteral("/demo.dcp");
}

// The designer's page folder: the one of the project copy under test.
class PageFolder : public GVPageFolderProvider
{
public:
    // GetPvgPath hands this out unchanged, so it is filled in, with its closing slash, before the
    // object is registered.
    QString path;
    QString GetPvgPath() const override { return path; }
};

} // namespace

// Qt Test runs initTestCase first and then the other slots in the order they are declared. The
// later tests depend on that: two of them read the project that initTestCase saved, while the page
// test works on copies of its own.
class tst_UserManagerPlay : public QObject
{
    Q_OBJECT
private:
    // Each project copy and the session's work folder lie below this directory, which is removed
    // with the test object.
    QTemporaryDir m_dir;
    DialogDriver m_driver;
    // Set by initTestCase to the copy holding the users nightop and nightop_2; the password and
    // logon tests only read it.
    QString m_dcp;

    // The centre of column 0 in viewport coordinates, which is why the clicks using it go to the
    // table's viewport() and not to the table itself.
    QPoint cell(QTableView &table, int row) const
    {
        return table.visualRect(table.model()->index(row, 0)).center();
    }

private slots:
    // New, Copy and Modify in the manager on the demo, then saved.
    void initTestCase()
    {
        m_driver.start(m_dir);
        m_dcp = demoCopy(m_dir);
        CWorkSpaceObj project;
        QVERIFY(project.OpenDocument(m_dcp));
        // The count also serves as a row number: a new user is expected at the end, so nightop is
        // at row before and its copy at row before + 1.
        const int before = project.Users().size();
        QHMIUserManagerDlg dlg(&project);
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));

        // The answer is queued ahead of the click that opens the dialog, because the user count is
        // checked as soon as that click returns.
        m_driver.answers << [](QDialog &d) {
            DialogDriver::choose(d, "comboType", QStringLiteral("Operator"));
            DialogDriver::type(d, "editName", QStringLiteral("nightop"));
            DialogDriver::type(d, "editPass", QStringLiteral("night-pw7"));
            DialogDriver::type(d, "editPassAgain", QStringLiteral("night-pw7"));
            return DialogDriver::ok(d, "btnOK");
        };
        QTest::mouseClick(dlg.btnAdd, Qt::LeftButton);
        QCOMPARE(project.Users().size(), before + 1);

        // The copy of the new row, then its description changed with the
        // password left empty.
        QTest::mouseClick(dlg.listVars->viewport(), Qt::LeftButton, {}, cell(*dlg.listVars, before));
        // Works on the row selected by the click just before. No answer is queued for it, since
        // copying is expected to open no dialog.
        dlg.VariableRowCopy();
        QCOMPARE(project.Users().size(), before + 2);
        m_driver.answers << [](QDialog &d) {
            DialogDriver::type(d, "editDesc", QStringLiteral("copied"));
            return DialogDriver::ok(d, "btnOK");
        };
        QTest::mouseClick(dlg.listVars->viewport(), Qt::LeftButton, {}, cell(*dlg.listVars, before + 1));
        QTest::mouseDClick(dlg.listVars->viewport(), Qt::LeftButton, {}, cell(*dlg.listVars, before + 1));
        // One dialog for New and one for Modify; an extra entry here would mean the copy had asked
        // for something too.
        QCOMPARE(m_driver.shown, (QStringList{"CHMIUserSetDlg", "CHMIUserSetDlg"}));
        QVERIFY(m_driver.messages.isEmpty());
        // The copy is the last user and gets its source's name with a suffix, nightop giving
        // nightop_2.
        QCOMPARE(project.Users().last()->m_strName, QStringLiteral("nightop_2"));
        QCOMPARE(project.Users().last()->m_strDescription, QStringLiteral("copied"));
        QVERIFY(project.SaveDocument(m_dcp));
        DialogDriver::stop();
    }

    // The runtime's password check on the saved project.
    void runtimeChecksPasswords_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("new user") << "nightop" << "night-pw7" << true;
        QTest::newRow("new user, wrong password") << "nightop" << "night-pw8" << false;
        QTest::newRow("new user, password's case") << "nightop" << "NIGHT-PW7" << false;
        // The copy was modified with both password fields left empty, so this row shows that an
        // empty field keeps the old password and does not blank it.
        QTest::newRow("copy, its source's password kept") << "nightop_2" << "night-pw7" << true;
        QTest::newRow("copy, wrong password") << "nightop_2" << "night-pw" << false;
        QTest::newRow("demo's user untouched") << "operator" << "operator" << true;
        // The password is a valid one of another user, so only the unknown name can cause the
        // refusal.
        QTest::newRow("no such user") << "nightop_3" << "night-pw7" << false;
    }
    void runtimeChecksPasswords()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        // Answers each message box at once, so that none waits for a user during the run.
        GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
        MainWindow window;
        QVERIFY(window.Project()->OpenDocument(m_dcp));
        QCOMPARE(window.CheckUserPassword(name, password), accepted);
        // The stored form must not contain the password as plain text. For nightop_3 the lookup
        // gives null and this check is skipped.
        if (CUserObj *user = window.Project()->FindUserByName(name))
            QVERIFY(!user->GetPassword().contains(password));
        const CUserObj *night = window.Project()->FindUserByName(QStringLiteral("nightop"));
        QVERIFY(night);
        QCOMPARE(night->m_nID, 2);
        QCOMPARE(night->m_nLogon, 1);
        GVSetMessageBoxHook({});
    }

    // A user allowed two pages, made in the user manager (the pages chosen
    // in the page chooser or typed), opens those two in the runtime and no
    // third.
    void allowedPagesInTheRuntime_data()
    {
        QTest::addColumn<QString>("typed");
        // An empty text stands for the way through the chooser; the other rows type their text
        // into the field.
        QTest::newRow("chosen in the chooser") << QString();
        QTest::newRow("typed with &") << QStringLiteral("main.pvg&alarms.pvg");
        QTest::newRow("typed with |, blanks") << QStringLiteral(" main.pvg | alarms.pvg ");
    }
    void allowedPagesInTheRuntime()
    {
        QFETCH(QString, typed);
        // The row's tag is part of the folder name, so each row starts from a fresh demo without
        // the tankop of the row before.
        const QString folder = m_dir.filePath(QStringLiteral("pages-") + QTest::currentDataTag());
        const QString dcp = CopyDemoProject(folder, true) + QStringLiteral("/demo.dcp");
        QVERIFY(QFileInfo(dcp).isFile());
        PageFolder pages;
        pages.path = folder + QStringLiteral("/pagefiles/");
        // The provider is a local object, so it is unregistered below before it goes out of scope.
        GVPageFolderProvider::Register(&pages);
        DialogDriver driver;
        driver.install();
        {
            // The inner scope closes the dialog and the designer's project before the runtime part
            // opens the saved file.
            CWorkSpaceObj project;
            QVERIFY(project.OpenDocument(dcp));
            QHMIUserManagerDlg dlg(&project);
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            QString field;
            // With an empty text the click on btnSel opens the chooser while this answer is still
            // running, and the next queued answer serves it. The field is therefore read only
            // afterwards, when the chooser has filled it.
            driver.answers << [&typed, &field](QDialog &d) {
                DialogDriver::type(d, "editName", QStringLiteral("tankop"));
                DialogDriver::type(d, "editPass", QStringLiteral("tank-pw7"));
                DialogDriver::type(d, "editPassAgain", QStringLiteral("tank-pw7"));
                if (typed.isEmpty())
                    DialogDriver::click(d, "btnSel");
                else
                    DialogDriver::type(d, "editAllowPage", typed);
                field = DialogDriver::child<QLineEdit>(d, "editAllowPage")->text();
                return DialogDriver::ok(d, "btnOK");
            };
            // Queued for each row but used only when the chooser opens. The cast relies on this
            // order: the second dialog shown is the CHMIWindowsDlg.
            driver.answers << [](QDialog &d) {
                auto &chooser = static_cast<CHMIWindowsDlg &>(d);
                for (const QString &name : {QStringLiteral("main.pvg"), QStringLiteral("alarms.pvg")}) {
                    const QList<QListWidgetItem *> items = chooser.listWin->findItems(name, Qt::MatchExactly);
                    // A page that is missing or listed twice ends the answer as rejected, before
                    // OK is clicked.
                    if (items.size() != 1)
                        return int(QDialog::Rejected);
                    const QRect r = chooser.listWin->visualItemRect(items.first());
                    // Clicked without a modifier key, yet both pages must stay selected: the field
                    // is later expected to hold main.pvg&alarms.pvg.
                    QTest::mouseClick(chooser.listWin->viewport(), Qt::LeftButton, {}, r.center());
                }
                QTest::mouseClick(chooser.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
                return d.result();
            };
            QTest::mouseClick(dlg.btnAdd, Qt::LeftButton);
            QCOMPARE(driver.shown, typed.isEmpty() ? (QStringList{"CHMIUserSetDlg", "CHMIWindowsDlg"})
                                                   : (QStringList{"CHMIUserSetDlg"}));
            if (typed.isEmpty())
                QCOMPARE(field, QStringLiteral("main.pvg&alarms.pvg"));
            QVERIFY(project.SaveDocument(dcp));
        }
        DialogDriver::stop();
        GVPageFolderProvider::Register(nullptr);

        QStringList messages;
        GVSetMessageBoxHook([&messages](const QString &text, int) {
            messages << text;
            return int(QMessageBox::Yes);
        });
        // The project path and the form are global state, so both are set before the window is
        // made and put back at the end of the test.
        LindrelTime::m_sProjectPath = folder;
        GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
        // The demo's pages hold shapes of every library.
        GVHmiRegisterShapes();
        GVControlsRegisterShapes();
        GVTableRegisterShapes();
        {
            MainWindow window;
            window.GetAppPath();
            QVERIFY(window.Project()->OpenDocument(dcp));
            CUserObj *user = window.Project()->FindUserByName(QStringLiteral("tankop"));
            QVERIFY(user);
            // All three rows must end in this one form: " main.pvg | alarms.pvg " loses its blanks
            // and has its | turned into &.
            QCOMPARE(user->m_strAllowPages, QStringLiteral("main.pvg&alarms.pvg"));
            // Set directly, without a password check, and before any page is opened, as the right
            // to open a page depends on the current user.
            window.SetCurrentUser(user);
            for (const char *name : {"main.pvg", "alarms.pvg", "charts.pvg"})
                window.openGraphPage(QLatin1String(name));
            GraphPageManager *manager = GraphPageManager::getInstance();
            // The manager knows a page by its name without the .pvg ending.
            QVERIFY(manager->getGraphPageById(QStringLiteral("main")));
            QVERIFY(manager->getGraphPageById(QStringLiteral("alarms")));
            QVERIFY(!manager->getGraphPageById(QStringLiteral("charts")));
            QCOMPARE(manager->getGraphPageList().size(), 2);
            // Three pages were asked for and exactly one message came, so the two allowed pages
            // opened without complaint.
            QCOMPARE(messages, QStringList{QStringLiteral("You do not have the right to open this page.")});
            // The pages are unloaded while the window still exists; the manager itself is released
            // only after the window is gone.
            window.unLoadGraphPages();
        }
        GraphPageManager::releaseInstance();
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        LindrelTime::m_sProjectPath.clear();
        // The hook holds a reference to the local messages list, so it must be removed before this
        // function returns.
        GVSetMessageBoxHook({});
    }

    // The runtime program on the saved project takes the new user at its
    // logon dialog.
    void runtimeLogsOnUnderX()
    {
        GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool");
        const QString work = m_dir.filePath(QStringLiteral("session"));
        QDir().mkpath(work);
        // The program is given the project's folder, not the .dcp file, followed by the action and
        // the name and password as typed in initTestCase.
        const RuntimeSession::Ended session =
            RuntimeSession::run(QStringLiteral(VANTOR_EXE), work,
                                {QFileInfo(m_dcp).path(), QStringLiteral("logon"), QStringLiteral("nightop"),
                                 QStringLiteral("night-pw7")});
        QVERIFY2(session.ended, qPrintable(QStringLiteral("the session did not end; it printed: ") + session.output + session.log));
        QVERIFY2(session.output.contains(QStringLiteral("exit=0")), qPrintable(session.output));
        // The exit code alone would not show who logged on; the login event in the log names the
        // user.
        QVERIFY2(session.log.contains(QStringLiteral("Event 1001 login: nightop")),
                 qPrintable(session.log + session.output));
    }
};

QTEST_MAIN(tst_UserManagerPlay)
#include "tst_usermanagerplay.moc"
