/*
 * Drives the login dialog through its own widgets, typing and clicking as a user would, and then
 * looks at the result, the window state and the messages. A host double with a real project of
 * three users answers the dialog's questions; it is built once and shared, while the dialog, the
 * message list and the maintenance user are renewed around each slot. A message box hook records
 * the texts and answers Yes, so no modal box halts the run, except in the one slot that removes
 * the hook. A maintenance user has to be in place before Open, so that the name list can show it.
 */
#include "Vantor/core/hmilogindialog.h"
#include "Vantor/core/logonhost.h"
#include "Vantor/core/maintenanceuser.h"
#include "Vantor/core/passwordhash.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtTest/QtTest>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

// The main window's checks as the runtime does them: exact names, hashed
// passwords.
class TestLogonHost : public CLogonHost
{
public:
    CWorkSpaceObj project;
    // Null stands for no maintenance user. A slot that sets it leaves the deletion to cleanup.
    CMaintenanceUser *maintenance = nullptr;

    // The getter is const but has to hand out a project that can be changed, hence the cast.
    CWorkSpaceObj *GetWorkSpace() const override { return const_cast<CWorkSpaceObj *>(&project); }
    // The comparison is case-sensitive: with a user "Op", the name "op" gives false.
    bool CheckUser(const QString &name) const override
    {
        for (CUserObj *u : project.Users())
            if (u->m_strName == name)
                return true;
        return false;
    }
    // The logon switch plays no part here. Guest with the right password gets true, so the refusal
    // for a switched-off logon has to come from the dialog's side.
    bool CheckUserPassword(const QString &name, const QString &password) const override
    {
        for (CUserObj *u : project.Users())
            if (u->m_strName == name && u->CheckPassword(password))
                return true;
        return false;
    }
    const CMaintenanceUser *GetMaintenanceUser() const override { return maintenance; }

    // A logon of 0 makes a user who exists and has a password but may not log on; tries is the
    // number of wrong passwords allowed before the dialog locks.
    void AddUser(const QString &name, const QString &password, int tries, int logon = 1)
    {
        auto *u = new CUserObj;
        u->m_strName = name;
        u->SetPassword(password);
        u->m_nLogonTries = tries;
        u->m_nLogon = logon;
        project.AddUser(u);
    }
};

class tst_HMILoginDialog : public QObject
{
    Q_OBJECT

    QStringList m_messages;
    TestLogonHost *m_host = nullptr;
    CHMILoginDialog *m_dlg = nullptr;

    // The three finders go by object name, so renaming a widget in the dialog makes findChild
    // return null and breaks the slots here.
    QComboBox *Name() { return m_dlg->findChild<QComboBox *>("comboName"); }
    QLineEdit *Pass() { return m_dlg->findChild<QLineEdit *>("editPass"); }
    QPushButton *OK() { return m_dlg->findChild<QPushButton *>("btnOK"); }

    // Uses key events instead of setText, so the dialog sees the edits as it would from a
    // keyboard. The old text is selected and erased first; an empty name therefore leaves the
    // field blank.
    void TypeName(const QString &name)
    {
        QLineEdit *edit = Name()->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, name);
    }
    void TypePassword(const QString &password)
    {
        Pass()->setFocus();
        Pass()->selectAll();
        QTest::keyClick(Pass(), Qt::Key_Backspace);
        QTest::keyClicks(Pass(), password);
    }
    void ClickOK() { QTest::mouseClick(OK(), Qt::LeftButton); }

    void Open()
    {
        m_dlg = new CHMILoginDialog(nullptr, m_host);
        // The dialog is filled before it is shown, and the wait makes sure that the window is on
        // screen before keys and clicks are sent to it.
        m_dlg->UpdateData();
        m_dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dlg));
    }

private slots:
    // Hashing is slow on purpose: the users are made once.
    void initTestCase()
    {
        m_host = new TestLogonHost;
        // The limits matter below: Op locks after three wrong passwords, and Guest has its logon
        // switched off.
        m_host->AddUser("Op", "secret", 3);
        m_host->AddUser("Admin", "admin-pw", 5);
        m_host->AddUser("Guest", "guest-pw", 5, 0);
    }
    void cleanupTestCase() { delete m_host; }
    void init()
    {
        m_messages.clear();
        // The hook captures this test object and writes to its list, so cleanup removes it after
        // each slot.
        GVSetMessageBoxHook([this](const QString &text, int) {
            m_messages << text;
            return int(QMessageBox::Yes);
        });
    }
    void cleanup()
    {
        // The dialog goes first because it works with the host, whose maintenance user is deleted
        // next. Both pointers are set to null so that the next slot starts without them; deleting
        // null does nothing.
        delete m_dlg;
        m_dlg = nullptr;
        delete m_host->maintenance;
        m_host->maintenance = nullptr;
        GVSetMessageBoxHook({});
    }

    void form()
    {
        Open();
        QCOMPARE(m_dlg->windowTitle(), QStringLiteral("User Login"));
        QCOMPARE(m_dlg->size(), QSize(549, 161));
        QVERIFY(m_dlg->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(Name()->count(), 0);   // no maintenance user
        QCOMPARE(Pass()->echoMode(), QLineEdit::Password);
        // The key picture drawn on the grey square.
        const QImage shot = m_dlg->findChild<QLabel *>("previewLabel")->grab().toImage();
        // Each comparison adds 0 or 1, so these are counts of pixels in exactly the two colours.
        // Lower bounds prove that square and key are painted without fixing the outline or the
        // number of blended edge pixels.
        int grey = 0, key = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c(shot.pixel(x, y));
                grey += c == QColor(205, 205, 205);
                key += c == QColor(46, 84, 140);
            }
        QVERIFY2(grey > 1000 && key > 500, qPrintable(QStringLiteral("%1 %2").arg(grey).arg(key)));
    }

    void retriesThenLimit()
    {
        Open();
        TypeName("Op");
        for (int i = 0; i < 3; ++i) {
            QVERIFY(OK()->isEnabled());
            TypePassword("wrong");
            ClickOK();
        }
        // The third wrong password brings two messages: the usual one and then the limit. The
        // dialog stays open but its OK button is disabled.
        QCOMPARE(m_messages, QStringList({"Password is not correct, try again!",
                                          "Password is not correct, try again!",
                                          "Password is not correct, try again!",
                                          "You had tried too many times, please change a new user for testing!"}));
        QVERIFY(!OK()->isEnabled());
        QVERIFY(m_dlg->isVisible());
        // The same user again keeps the lock; another user lifts it.
        TypeName("op");
        // "op" differs from "Op" only in case and so counts as the same user for the lock,
        // although the host would not accept it as a user name.
        QVERIFY(!OK()->isEnabled());
        TypeName("Admin");
        QVERIFY(OK()->isEnabled());
        TypePassword("admin-pw");
        // Return in the password field has to act like a click on OK.
        QTest::keyClick(Pass(), Qt::Key_Return);
        QCOMPARE(m_dlg->result(), int(QDialog::Accepted));
        QCOMPARE(m_dlg->UserName(), QStringLiteral("Admin"));
    }

    void logon_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("exact name, right password") << "Op" << "secret" << true << QStringList();
        QTest::newRow("other case is no user for the check")
            << "op" << "secret" << false << QStringList({"This user is not exist!"});
        QTest::newRow("unknown user") << "Nobody" << "x" << false << QStringList({"This user is not exist!"});
        QTest::newRow("wrong password") << "Op" << "Secret" << false
                                        << QStringList({"Password is not correct, try again!"});
        // The password is right here, so the reason given is the switched-off logon and not a
        // wrong password.
        QTest::newRow("may not log on is told why") << "Guest" << "guest-pw" << false
                                                   << QStringList({"The user Guest may not log on: the logon is switched off"});
        QTest::newRow("empty name does nothing") << "" << "x" << false << QStringList();
    }
    void logon()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        QFETCH(QStringList, messages);
        Open();
        TypeName(name);
        TypePassword(password);
        ClickOK();
        // A dialog that has not been answered also reports Rejected, so this check alone cannot
        // tell refusal from cancelling; the visibility check after it does.
        QCOMPARE(m_dlg->result() == QDialog::Accepted, accepted);
        QCOMPARE(m_dlg->isVisible(), !accepted);
        QCOMPARE(m_messages, messages);
    }

    // Without an answer hook the real box comes up: on the logon dialog and
    // kept on top as the dialog is, so it is not hidden behind it.
    void messageIsInFrontOfTheDialog()
    {
        GVSetMessageBoxHook({});
        Open();
        TypeName("Nobody");
        TypePassword("x");
        QString text;
        QWidget *parent = nullptr;
        bool onTop = false;
        bool transient = false;
        QTimer poll;
        // ClickOK does not return while the modal box is open, so a timer has to find the box,
        // read it and press its button from inside the box's event loop.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Everything is copied to locals before the click, since the box may be gone once
            // ClickOK returns.
            text = box->text();
            parent = box->parentWidget();
            onTop = box->windowFlags() & Qt::WindowStaysOnTopHint;
            // windowHandle() is null until a native window exists, hence the check before asking
            // for the transient parent.
            transient = box->windowHandle() && box->windowHandle()->transientParent() == m_dlg->windowHandle();
            box->button(QMessageBox::Yes)->click();
        });
        poll.start(20);
        ClickOK();
        poll.stop();
        QCOMPARE(text, QStringLiteral("This user is not exist!"));
        QCOMPARE(parent, static_cast<QWidget *>(m_dlg));
        QVERIFY(onTop);
        QVERIFY(transient);
        QVERIFY(m_dlg->isVisible());
    }

    void caseInsensitiveNameCountsForTheSameUser()
    {
        Open();
        // "op" and "Op" share one retry count: the third wrong try hits the limit.
        TypeName("Op");
        TypePassword("bad");
        ClickOK();
        TypeName("op");
        ClickOK();   // refused as unknown, counts nothing
        TypeName("OP");
        TypeName("Op");
        // These are tries two and three for Op. Passing through "op" and "OP" in between neither
        // adds to the count nor resets it.
        ClickOK();
        ClickOK();
        QCOMPARE(m_messages.count("Password is not correct, try again!"), 3);
        QCOMPARE(m_messages.last(), QStringLiteral("You had tried too many times, please change a new user for testing!"));
        QVERIFY(!OK()->isEnabled());
    }

    void maintenanceUserFromSettings()
    {
        QTemporaryDir dir;
        QSettings settings(dir.filePath("runtime.ini"), QSettings::IniFormat);
        settings.setValue("maintenance/user", "Service");
        settings.setValue("maintenance/password", "svc-pass");   // clear text gets hashed on reading
        m_host->maintenance = new CMaintenanceUser(settings);
        // Reading the clear password has to replace it in the settings store itself, not just in
        // memory.
        QVERIFY(PasswordHash::IsHashed(settings.value("maintenance/password").toString()));
        Open();
        // The list holds the maintenance user alone; the three project users are not offered.
        QCOMPARE(Name()->count(), 1);
        QCOMPARE(Name()->currentText(), QStringLiteral("Service"));
        // Any case of the name with a wrong password is an ordinary wrong try.
        TypeName("SERVICE");
        // One character short of the password. The message must be the one for a wrong password
        // and not for an unknown user, so the name is matched without regard to case, unlike
        // project users.
        TypePassword("svc-pas");
        ClickOK();
        QCOMPARE(m_messages, QStringList({"Password is not correct, try again!"}));
        QVERIFY(m_dlg->isVisible());
        TypePassword("svc-pass");
        ClickOK();
        QCOMPARE(m_dlg->result(), int(QDialog::Accepted));
        // The combo's completer may give the typed name the item's case.
        QCOMPARE(m_dlg->UserName().toLower(), QStringLiteral("service"));
    }

    void onlyCancelGivesUp()
    {
        Open();
        // Neither closing the window nor Escape may end the dialog.
        m_dlg->close();
        QTest::keyClick(m_dlg, Qt::Key_Escape);
        QVERIFY(m_dlg->isVisible());
        QTest::mouseClick(m_dlg->findChild<QPushButton *>("btnCancel"), Qt::LeftButton);
        // Rejected is also the result before any answer, so the hidden window is what proves that
        // Cancel worked.
        QVERIFY(!m_dlg->isVisible());
        QCOMPARE(m_dlg->result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(tst_HMILoginDialog)
#include "tst_hmilogindialog.moc"
