/*
 * Tests the main window's logon by answering its modal dialog from a timer, then checking the
 * current user, the event list and the messages. A test calls answerDialog() before UserLogon(),
 * because UserLogon() does not return until the dialog closes and the queued answer has to run
 * meanwhile. The maintenance account is stored once for the run in a temporary settings directory,
 * while the project user "Op" is added to a new window before each test.
 */
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/maintenanceuser.h"
#include "kernel/geometry/gvmessagebox.h"
#include "projectfixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

using namespace Fixture;

// The main window's logon, driven through the real dialog as an operator
// types into it.
class tst_Logon : public QObject
{
    Q_OBJECT
private:
    // Keeps the run away from the user's real settings; the directory is removed together with the
    // test object.
    QTemporaryDir m_settingsDir;
    QStringList m_messages;
    MainWindow *m_window = nullptr;

    // Types name and password into the dialog once it is up and presses a button.
    void answerDialog(const QString &name, const QString &password, const char *button = "btnOK")
    {
        // A zero timer fires in the dialog's own event loop, after this function has returned. The
        // lambda therefore copies its arguments; the button name is a string literal and stays
        // valid.
        QTimer::singleShot(0, this, [=] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("comboName"));
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("editPass"));
            // Selecting first makes the typed name replace one the dialog may have filled in.
            combo->lineEdit()->selectAll();
            QTest::keyClicks(combo->lineEdit(), name);
            QTest::keyClicks(edit, password);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
            if (dialog->isVisible())   // a refused logon: give up
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
        });
    }

private slots:
    void initTestCase()
    {
        // The path must be set before the QSettings object is created, since setPath() does not
        // affect existing ones.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
        QSettings settings(MainWindow::SettingsFile(), QSettings::IniFormat);
        CMaintenanceUser::Store(settings, QStringLiteral("service"), QStringLiteral("s3rvice"));
    }
    void init()
    {
        m_messages.clear();
        GVSetMessageBoxHook([this](const QString &text, int) {
            m_messages.append(text);
            return int(QMessageBox::Yes);
        });
        m_window = new MainWindow;
        addUser(m_window->Project(), QStringLiteral("Op"), QStringLiteral("pw1"));
    }
    void cleanup()
    {
        delete m_window;
        GVSetMessageBoxHook({});
    }

    void projectUserLogsOn()
    {
        answerDialog(QStringLiteral("Op"), QStringLiteral("pw1"));
        QVERIFY(m_window->UserLogon());
        // The same object is compared, not just the name: the current user is the one owned by the
        // project.
        QCOMPARE(m_window->CurrentUser(), m_window->Project()->Users().first());
        QCOMPARE(m_window->Events().size(), 1);
        QCOMPARE(m_window->Events().first().name, QStringLiteral("login"));
        QCOMPARE(m_window->Events().first().code, 1001);
        QCOMPARE(m_window->Events().first().text, QStringLiteral("Op"));
        QVERIFY(m_messages.isEmpty());
    }

    void wrongNameCaseIsRefused()
    {
        // Project names are compared with case, unlike the maintenance name, which
        // maintenanceUserTwice() enters in capitals.
        answerDialog(QStringLiteral("op"), QStringLiteral("pw1"));
        QVERIFY(!m_window->UserLogon());
        QVERIFY(!m_window->CurrentUser());
        QCOMPARE(m_messages, QStringList{QStringLiteral("This user is not exist!")});
    }

    void cancelKeepsTheUser()
    {
        answerDialog(QStringLiteral("Op"), QStringLiteral("pw1"));
        QVERIFY(m_window->UserLogon());
        CUserObj *before = m_window->CurrentUser();
        // Name and password are correct, so the result depends on the button alone: no new event,
        // and the earlier user stays.
        answerDialog(QStringLiteral("Op"), QStringLiteral("pw1"), "btnCancel");
        QVERIFY(!m_window->UserLogon());
        QCOMPARE(m_window->CurrentUser(), before);
        QCOMPARE(m_window->Events().size(), 1);
    }

    void maintenanceUserTwice()
    {
        answerDialog(QStringLiteral("SERVICE"), QStringLiteral("s3rvice"));
        QVERIFY(m_window->UserLogon());
        // The QPointer shows whether the second logon deletes the object made by the first.
        QPointer<CUserObj> first = m_window->CurrentUser();
        QVERIFY(first);
        QVERIFY(m_window->IsMaintenanceUser());
        // The user carries the stored spelling, not the capitals that were typed.
        QCOMPARE(first->m_strName, QStringLiteral("service"));
        QVERIFY(m_window->HasRight(-1));
        answerDialog(QStringLiteral("service"), QStringLiteral("s3rvice"));
        QVERIFY(m_window->UserLogon());
        QVERIFY(!first);   // the first maintenance object is gone
        QVERIFY(m_window->IsMaintenanceUser());
        QCOMPARE(m_window->Events().size(), 2);
        // Then a project user replaces it.
        answerDialog(QStringLiteral("Op"), QStringLiteral("pw1"));
        QVERIFY(m_window->UserLogon());
        QVERIFY(!m_window->IsMaintenanceUser());
    }

    void maintenanceWrongPasswordRefused()
    {
        answerDialog(QStringLiteral("Service"), QStringLiteral("wrong"));
        QVERIFY(!m_window->UserLogon());
        // The password message, not the one for an unknown user, shows that the name was
        // recognised despite its capital letter.
        QCOMPARE(m_messages, QStringList{QStringLiteral("Password is not correct, try again!")});
    }

    void settingsKeepOnlyTheHash()
    {
        // The file is read raw from disk. The QSettings object of initTestCase() was flushed when
        // it went out of scope, and finding the name proves that this is the file it wrote.
        QFile file(MainWindow::SettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("service"));
        QVERIFY(!text.contains("s3rvice"));
    }
};

QTEST_MAIN(tst_Logon)
#include "tst_logon.moc"
