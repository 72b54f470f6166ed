/*
 * Drives the project settings dialog of a real main window with simulated mouse and keyboard
 * input, then compares the project's members, the message texts and a copy of the project reopened
 * from disk. The dialogs are answered by functions waiting in m_answers: init() installs a hook
 * that gives each dialog to the answer at the front, so a test queues an answer before the click
 * that opens the dialog. Window and project are shared by the tests; init() puts back the members
 * they depend on and saves, so that each test starts from an unmodified project.
 */
#include "tests/Panelwright/app/projectfixture.h"

#include "Panelwright/panels/diatreewidget.h"
#include "Panelwright/dialogs/cgvprojectsetdlg.h"
#include "Panelwright/dialogs/chmiconditionsetdlg.h"
#include "Panelwright/dialogs/chmitagexpressdlg.h"
#include "Panelwright/dialogs/chmiwindowsdlg.h"
#include "Panelwright/panels/chmiscripteditordlg.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvpagefolder.h"

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QHostInfo>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidgetItemIterator>

// The project settings opened from the project tree and driven as a user:
// what reaches the project on OK, what on Cancel, and what the runtime's
// project object reads from the saved file.
class tst_ProjectSetDlg : public QObject
{
    Q_OBJECT

    using Answer = std::function<int(QDialog &)>;
    // Its shown and messages lists record the dialogs and message texts of the running test; the
    // tests compare them whole, so an extra dialog or message fails too.
    ProjectFixture m_fx;
    std::unique_ptr<MainWindow> m_w;
    QString m_dcp;
    // Answers in the order in which the dialogs will appear. An answer is taken off before it
    // runs, so it may queue others for the dialogs it opens itself.
    QList<Answer> m_answers;

    CWorkSpaceObj &project() { return *m_w->Project(); }

    // Looks a widget up by object name and class together: a child of the right name but another
    // class is not found either and gives the warning and null.
    template <class T = QWidget>
    static T *child(QWidget &w, const char *name)
    {
        T *c = w.findChild<T *>(QLatin1String(name));
        if (!c)
            qWarning("no child %s", name);
        return c;
    }
    static void click(QWidget &w, const char *name)
    {
        auto *button = child<QAbstractButton>(w, name);
        // A click without a position lands in the middle of the widget. A check box stretched
        // wider than its label does not react there, so the click is aimed at the indicator.
        if (auto *box = qobject_cast<QCheckBox *>(button)) {
            QStyleOptionButton option;
            option.initFrom(box);
            const QRect r = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
            QTest::mouseClick(box, Qt::LeftButton, {}, r.center());
            return;
        }
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void type(QWidget &w, const char *name, const QString &text)
    {
        // Fetched as a plain QWidget because spin boxes and line edits both come here and share no
        // base class that has selectAll().
        QWidget *field = child(w, name);
        field->setFocus();
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
            spin->selectAll();
        else
            qobject_cast<QLineEdit *>(field)->selectAll();
        // Deleting first makes an empty text work: keyClicks() then sends nothing and the field is
        // left empty, as the "blink emptied" row needs.
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    // Steps the choice with the arrow keys to the entry.
    static bool choose(QWidget &w, const char *name, const QString &text)
    {
        auto *box = child<QComboBox>(w, name);
        box->setFocus();
        // Starting from the first entry means that stepping down is enough. The entries passed on
        // the way are selected for a moment too, so the dialog reacts to each of them.
        QTest::keyClick(box, Qt::Key_Home);
        // The count bounds the steps, so a text that is not in the list ends the loop and returns
        // false.
        for (int i = 0; i < box->count() && box->currentText() != text; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        return box->currentText() == text;
    }
    static bool activate(QDialog &d)
    {
        // Keyboard focus works only in the active window; without this the keys sent by type() and
        // choose() could miss their field.
        QApplication::setActiveWindow(&d);
        return QTest::qWaitForWindowActive(&d);
    }
    static QAbstractButton *boxButton(QDialog &d, QDialogButtonBox::StandardButton which)
    {
        return d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which);
    }
    // OK pressed: Rejected while a refused OK keeps the dialog open.
    static int pressOk(QDialog &d)
    {
        QTest::mouseClick(boxButton(d, QDialogButtonBox::Ok), Qt::LeftButton);
        // Rejected stands here both for a refused OK and for a dialog closed with that result; a
        // test that must tell them apart also asks isVisible(), as refusedNumbers() does.
        return d.isVisible() ? int(QDialog::Rejected) : d.result();
    }
    static int pressCancel(QDialog &d)
    {
        QTest::mouseClick(boxButton(d, QDialogButtonBox::Cancel), Qt::LeftButton);
        return d.result();
    }
    static bool checked(QDialog &d, const char *name) { return child<QCheckBox>(d, name)->isChecked(); }

    // The project settings answered by the step, from the project tree.
    void openSettings(const std::function<int(QDialog &)> &step)
    {
        // The step is copied into the queued answer. It may hold references to the test's locals,
        // since it runs before the emit below returns. Another dialog, or a window that does not
        // become active, is rejected without running the step, and the test's variables keep their
        // first values.
        m_answers << [step](QDialog &d) {
            if (!qobject_cast<CGVProjectSetDlg *>(&d) || !activate(d))
                return int(QDialog::Rejected);
            return step(d);
        };
        QTreeWidgetItem *entry = nullptr;
        for (QTreeWidgetItemIterator it(m_w->ProjectTree()); *it; ++it) {
            if ((*it)->text(0) == QLatin1String("Project Settings"))
                entry = *it;
        }
        // A failure here leaves this helper only; the calling test goes on to its own checks.
        QVERIFY(entry);
        // The signal is emitted directly, so the entry need not be expanded or scrolled into view.
        // The tests read their results right after this call and so rely on the dialog being
        // opened and answered within it.
        emit m_w->ProjectTree()->itemDoubleClicked(entry, 0);
    }

    // The script editor answered with the text, saved with its button.
    static Answer script(const QString &text)
    {
        // The text is captured by value because the answer runs after script() has returned.
        return [text](QDialog &d) {
            if (!qobject_cast<CHMIScriptEditorDlg *>(&d))
                return int(QDialog::Rejected);
            auto *edit = d.findChild<QTextEdit *>(QStringLiteral("widgetEditor"));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, text);
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
            // Accepted only if the button closed the dialog with that result; a dialog left open
            // still has its initial Rejected.
            return d.result();
        };
    }
    // The condition dialog with one assignment row added through its
    // expression dialog, then OK.
    Answer assignment(const QString &tag, const QString &expression)
    {
        return [this, tag, expression](QDialog &d) {
            if (!qobject_cast<CHMIConditionSetDlg *>(&d))
                return int(QDialog::Rejected);
            // Put at the front, since the expression dialog opens during the click below and must
            // get this answer before anything already waiting. With only the assignment queued,
            // the list is empty while it runs, holds this one answer, and is empty again after the
            // click.
            m_answers.prepend([tag, expression](QDialog &e) {
                if (!qobject_cast<CHMITagExpressDlg *>(&e))
                    return int(QDialog::Rejected);
                type(e, "tagFirst", tag);
                type(e, "tagEdit", expression);
                return pressOk(e);
            });
            click(d, "btnNew");
            return pressOk(d);
        };
    }

    // The project as saved, read by the runtime's project object.
    std::unique_ptr<CWorkSpaceObj> saved()
    {
        // Saving and reopening with a second object shows what is in the file, not what the
        // window's project holds in memory. Null means that the file could not be opened, so
        // callers verify the pointer first.
        m_w->SaveProj();
        auto runtime = std::make_unique<CWorkSpaceObj>();
        if (!runtime->OpenDocument(m_dcp))
            return nullptr;
        return runtime;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.dir.isValid());
        m_fx.setUp();
        m_w = std::make_unique<MainWindow>();
        // As the program does: the window names the page folder.
        GVPageFolderProvider::Register(m_w.get());
        m_w->show();
        // saved() later reopens this path, so the window must go on saving to the same file.
        m_dcp = m_fx.newProject(*m_w, QStringLiteral("Settings"));
        QVERIFY(QFile::exists(m_dcp));
    }
    void init()
    {
        m_fx.reset();
        m_answers.clear();
        // takeFirst() removes the answer before calling it, which lets assignment() prepend to the
        // list while it runs. A dialog nobody expected finds the list empty and is rejected, so
        // the test goes on and fails in its comparisons.
        m_fx.other = [this](QDialog &d) { return m_answers.isEmpty() ? int(QDialog::Rejected) : m_answers.takeFirst()(d); };
        CWorkSpaceObj &p = project();
        p.m_strStartScript.clear();
        p.m_strStartExpression.clear();
        p.m_strTimerExpression.clear();
        p.m_strExitExpression.clear();
        p.m_strStartPages = QStringLiteral("Main.pvg");
        p.m_strStationAddress = QStringLiteral("192.168.1.1");
        // These values differ from those the tests type, such as 800 against 1280 and 500 against
        // 250, so a comparison shows whether OK wrote the field.
        p.m_nPageWidth = 800;
        p.m_nBlinkInterval = 500;
        p.m_nStationRole = 0;
        p.m_bFullScreen = true;
        // Saving clears the modified flag after the direct writes above. The tests read that flag
        // at their end, so it has to be clear at their start.
        m_w->SaveProj();
        QVERIFY(!p.IsModified());
    }
    void cleanupTestCase()
    {
        // The provider is registered as a plain pointer to the window and is therefore withdrawn
        // before the window is destroyed.
        GVPageFolderProvider::Register(nullptr);
        m_w.reset();
        SetHMIDialogHook({});
        GVSetMessageBoxHook({});
    }

    void okAndCancelAfterEdits_data();
    void okAndCancelAfterEdits();
    void masterServer_data();
    void masterServer();
    void untickedConditions_data();
    void untickedConditions();
    void refusedNumbers_data();
    void refusedNumbers();
    void startScreen();
    void hostAddress();
};

void tst_ProjectSetDlg::okAndCancelAfterEdits_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("ok") << true;
    QTest::newRow("cancel") << false;
}

// Script and condition edits reach the project at once and stay after
// Cancel, so they mark it modified either way; the other fields change only
// on OK.
void tst_ProjectSetDlg::okAndCancelAfterEdits()
{
    QFETCH(bool, ok);
    bool initChecked = false;
    bool s1Checked = false;
    openSettings([&](QDialog &d) {
        // The blanks around the text show that it is stored trimmed: the project is expected to
        // hold "var a = 1;".
        m_answers << script(QStringLiteral("  var a = 1;  "));
        click(d, "btnStartScript");
        // Only the condition dialog's answer is queued here; it adds the one for the expression
        // dialog itself.
        m_answers << assignment(QStringLiteral("Pump"), QStringLiteral("1"));
        click(d, "btnInit");
        // Read while the dialog is still open: the boxes must be ticked by the edits themselves,
        // before OK or Cancel.
        initChecked = checked(d, "checkInit");
        s1Checked = checked(d, "checkS1");
        type(d, "boxWidth", QStringLiteral("1280"));
        type(d, "spinBlink", QStringLiteral("250"));
        type(d, "ipEdit", QStringLiteral("10.1.1.7"));
        choose(d, "comboType", QStringLiteral("Backup Server"));
        // init() set full screen to true, so this click turns it off and OK stores false; hence
        // the !ok in the comparisons.
        click(d, "checkFullScreen");
        return ok ? pressOk(d) : pressCancel(d);
    });
    QCOMPARE(m_fx.shown,
             (QStringList{"CGVProjectSetDlg", "CHMIScriptEditorDlg", "CHMIConditionSetDlg", "CHMITagExpressDlg"}));
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join('\n')));
    QVERIFY(initChecked);
    QVERIFY(s1Checked);
    CWorkSpaceObj &p = project();
    QCOMPARE(p.m_strStartScript, QStringLiteral("var a = 1;"));
    QCOMPARE(p.m_strStartExpression, QStringLiteral("Pump,1"));
    QCOMPARE(p.m_nPageWidth, ok ? 1280 : 800);
    QCOMPARE(p.m_nBlinkInterval, ok ? 250 : 500);
    QCOMPARE(p.m_strStationAddress, ok ? QStringLiteral("10.1.1.7") : QStringLiteral("192.168.1.1"));
    QCOMPARE(p.m_nStationRole, ok ? 2 : 0);
    QCOMPARE(p.m_bFullScreen, !ok);
    // After Cancel the width, blink, address, role and full screen are unchanged, so the flag then
    // comes from the script and the condition.
    QVERIFY(p.IsModified());

    // The next opening shows both as present.
    openSettings([&](QDialog &d) {
        initChecked = checked(d, "checkInit");
        s1Checked = checked(d, "checkS1");
        // Cancelled, so that this second opening adds no change before the project is saved.
        return pressCancel(d);
    });
    QVERIFY(initChecked);
    QVERIFY(s1Checked);

    // The save writes the project as it stands. After Cancel the file therefore holds the new
    // script and expression beside the old width of 800.
    const auto runtime = saved();
    QVERIFY(runtime);
    QCOMPARE(runtime->m_strStartScript, QStringLiteral("var a = 1;"));
    QCOMPARE(runtime->m_strStartExpression, QStringLiteral("Pump,1"));
    QCOMPARE(runtime->m_nPageWidth, ok ? 1280 : 800);
    QCOMPARE(runtime->m_nBlinkInterval, ok ? 250 : 500);
    QCOMPARE(runtime->m_nStationRole, ok ? 2 : 0);
    QCOMPARE(runtime->m_bFullScreen, !ok);
}

// "Master Server" disables both server addresses and ports, from the stored
// role on and as the user chooses.
void tst_ProjectSetDlg::masterServer_data()
{
    // The stored roles are 0 for Workstation, 1 for Master Server and 2 for Backup Server; the
    // fields start enabled for any but 1.
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("enabledAtStart");
    QTest::addColumn<bool>("enabledAfter");
    QTest::newRow("workstation to master") << 0 << "Master Server" << true << false;
    QTest::newRow("master to workstation") << 1 << "Workstation" << false << true;
    QTest::newRow("master to backup") << 1 << "Backup Server" << false << true;
    QTest::newRow("backup to master") << 2 << "Master Server" << true << false;
}

void tst_ProjectSetDlg::masterServer()
{
    QFETCH(int, stored);
    QFETCH(QString, chosen);
    QFETCH(bool, enabledAtStart);
    QFETCH(bool, enabledAfter);
    // Set before the opening, so the first states show what the dialog makes of the stored role
    // with no choice made yet.
    project().m_nStationRole = stored;
    QList<bool> atStart;
    QList<bool> after;
    const auto states = [](QDialog &d) {
        QList<bool> s;
        for (const char *name : {"editMainName", "spinMainPort", "editBackName", "spinBackPort"})
            s << child(d, name)->isEnabled();
        return s;
    };
    openSettings([&](QDialog &d) {
        atStart = states(d);
        // Going from master to backup starts at the first entry and steps down, so the fields must
        // follow the last choice and not one passed on the way.
        choose(d, "comboType", chosen);
        after = states(d);
        return pressOk(d);
    });
    // Comparing whole lists also fails when the step never ran, because both lists are then empty.
    QCOMPARE(atStart, (QList<bool>{enabledAtStart, enabledAtStart, enabledAtStart, enabledAtStart}));
    QCOMPARE(after, (QList<bool>{enabledAfter, enabledAfter, enabledAfter, enabledAfter}));
    // The position in this list is the stored number: "Backup Server" gives 2.
    QCOMPARE(project().m_nStationRole, QStringList({"Workstation", "Master Server", "Backup Server"}).indexOf(chosen));
}

// Unticking a condition box empties that list at once, also when the
// dialog is then cancelled; ticking it again brings nothing back.
void tst_ProjectSetDlg::untickedConditions_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("emptied"); // 0 start, 1 timer, 2 exit
    QTest::newRow("start") << "checkS1" << 0;
    QTest::newRow("timer") << "checkT1" << 1;
    QTest::newRow("exit") << "checkE1" << 2;
}

void tst_ProjectSetDlg::untickedConditions()
{
    QFETCH(QString, box);
    QFETCH(int, emptied);
    CWorkSpaceObj &p = project();
    // Pointers into the live project, so the step can read a list while the dialog is still open
    // and see that it was emptied at once.
    QString *lists[] = {&p.m_strStartExpression, &p.m_strTimerExpression, &p.m_strExitExpression};
    *lists[0] = QStringLiteral("A,1");
    *lists[1] = QStringLiteral("B,2");
    *lists[2] = QStringLiteral("C,3");
    QString afterUntick;
    bool tickedAgain = false;
    openSettings([&](QDialog &d) {
        // Kept in a variable because the pointers from constData() are valid only as long as the
        // byte array lives.
        const QByteArray name = box.toLatin1();
        // All three lists are filled before the opening, so the box starts ticked: the first click
        // unticks it and the second ticks it again.
        click(d, name.constData());
        afterUntick = *lists[emptied];
        click(d, name.constData());
        tickedAgain = checked(d, name.constData());
        return pressCancel(d);
    });
    QCOMPARE(afterUntick, QString());
    // afterUntick is empty from the start, so this check is also the one that shows the step ran.
    QVERIFY(tickedAgain);
    const QStringList kept = {QStringLiteral("A,1"), QStringLiteral("B,2"), QStringLiteral("C,3")};
    // Only the chosen list may be empty: the timer row leaves "A,1", an empty list and "C,3".
    for (int i = 0; i < 3; ++i)
        QCOMPARE(*lists[i], i == emptied ? QString() : kept.at(i));
}

// A number field left with no whole number in its range is refused at OK
// with a message naming it; the dialog stays open and nothing is written.
void tst_ProjectSetDlg::refusedNumbers_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("enter"); // OK by the Enter key in the field, else by a click
    QTest::newRow("refresh below range")
        << "spinScreen" << "50" << "Screen refresh interval must be a whole number from 100 to 10000!" << false;
    QTest::newRow("refresh below range, Enter")
        << "spinScreen" << "50" << "Screen refresh interval must be a whole number from 100 to 10000!" << true;
    QTest::newRow("collection letters")
        << "spinData" << "abc" << "Data collection interval must be a whole number from 100 to 10000!" << false;
    QTest::newRow("blink emptied")
        << "spinBlink" << "" << "Blink Interval must be a whole number from 100 to 10000!" << false;
    QTest::newRow("width below range")
        << "boxWidth" << "99" << "Default width must be a whole number from 100 to 15000!" << true;
    QTest::newRow("port zero")
        << "spinMainPort" << "0" << "Main server port must be a whole number from 1 to 65535!" << false;
}

void tst_ProjectSetDlg::refusedNumbers()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, enter);
    CWorkSpaceObj &p = project();
    // Copies of the values before the opening, compared again after the refused OK.
    const QList<int> before = {p.m_nPageWidth, p.m_nPageHeight, p.m_nRefreshInterval, p.m_nCollectInterval,
                               p.m_nBlinkInterval, p.m_nServerPort};
    bool stayed = false;
    QString shown;
    openSettings([&](QDialog &d) {
        // Also a change elsewhere is not written.
        type(d, "boxHeight", QStringLiteral("900"));
        const QByteArray name = field.toLatin1();
        type(d, name.constData(), typed);
        // A plain spin box replaces an unfinished value on Return and on losing focus, which would
        // turn 50 into an acceptable number before OK sees it. Both ways to OK are therefore tried
        // with the same text.
        if (enter) {
            QTest::keyClick(child(d, name.constData()), Qt::Key_Return);
            stayed = d.isVisible();
        } else {
            // pressOk() returns Rejected for a closed dialog as well, so the visibility decides.
            stayed = pressOk(d) == QDialog::Rejected && d.isVisible();
        }
        // The text is read, not the value, since no valid value belongs to it. Letters are not
        // accepted by the field, so after "abc" it is as empty as the Delete key left it.
        shown = child<QSpinBox>(d, name.constData())->text();
        return pressCancel(d);
    });
    QVERIFY(stayed);
    QCOMPARE(m_fx.messages, QStringList{message});
    // The refused text is shown again for the user to mend.
    QCOMPARE(shown, typed == QLatin1String("abc") ? QString() : typed);
    QCOMPARE((QList<int>{p.m_nPageWidth, p.m_nPageHeight, p.m_nRefreshInterval, p.m_nCollectInterval,
                         p.m_nBlinkInterval, p.m_nServerPort}),
             before);
    // Had the height been 900 already, writing the typed 900 would have gone unnoticed.
    QVERIFY(before.at(1) != 900);
    QVERIFY(!p.IsModified());
}

// The chooser starts from the start-screen member and its answer replaces
// field and member; OK stores it.
void tst_ProjectSetDlg::startScreen()
{
    // A second page gives the chooser something to change to.
    m_w->CreatePageFile(QStringLiteral("Other.pvg"));
    QString before;
    QString after;
    QStringList offered;
    openSettings([&](QDialog &d) {
        before = child<QLineEdit>(d, "startPage")->text();
        // Queued before the click on btnSelect, which opens the chooser, and run while the
        // settings dialog is still open.
        m_answers << [&](QDialog &c) {
            auto *chooser = qobject_cast<CHMIWindowsDlg *>(&c);
            if (!chooser)
                return int(QDialog::Rejected);
            QListWidget *list = chooser->listWin;
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem *item = list->item(i);
                // Noted before the entry is clicked, with a star for a selected one, so the list
                // shows the state the chooser opened with: "Main.pvg*" and "Other.pvg".
                offered << item->text() + (item->isSelected() ? QStringLiteral("*") : QString());
                // A click toggles the entry: Main.pvg off, Other.pvg on.
                if (item->text() == QLatin1String("Main.pvg") || item->text() == QLatin1String("Other.pvg"))
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            }
            return pressOk(c);
        };
        click(d, "btnSelect");
        // Read before OK, as the field must change as soon as the chooser is accepted.
        after = child<QLineEdit>(d, "startPage")->text();
        return pressOk(d);
    });
    QCOMPARE(before, QStringLiteral("Main.pvg"));
    QCOMPARE(offered, (QStringList{"Main.pvg*", "Other.pvg"}));
    QCOMPARE(after, QStringLiteral("Other.pvg"));
    QCOMPARE(project().m_strStartPages, QStringLiteral("Other.pvg"));
    const auto runtime = saved();
    QVERIFY(runtime);
    QCOMPARE(runtime->StartPages(), QStringList{QStringLiteral("Other.pvg")});
}

// The host name at once, the last IPv4 address of its lookup when the
// answer has come.
void tst_ProjectSetDlg::hostAddress()
{
    const QString host = QHostInfo::localHostName();
    QString expected;
    // Each match overwrites the one before, so with two IPv4 addresses the second is expected;
    // other protocols are passed over.
    for (const QHostAddress &a : QHostInfo::fromName(host).addresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            expected = a.toString();
    }
    // Built directly and never shown: the labels are filled without the dialog being opened.
    CGVProjectSetDlg d(&project());
    QCOMPARE(child<QLabel>(d, "labelName")->text(), host);
    // The skip comes after the name check, which needs no address and so runs on every host.
    if (expected.isEmpty())
        QSKIP("this host name has no IPv4 address here");
    // The lookup's answer arrives through the event loop, which this macro keeps running for up to
    // 20 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(d, "labelIP")->text(), expected, 20000);
}

// Creates the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(tst_ProjectSetDlg)
#include "tst_projectsetdlg.moc"
