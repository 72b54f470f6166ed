/*
 * Checks the main window without a running station: rights, locating and loading a project, the
 * event list, writes to live tags and the ways to exit. init() gives each test a new window and a
 * hook that answers messages with Yes; tests that load a project save one to a temporary
 * directory, name it in main.dat and call LoadMainData() before InitApp(). The project path, the
 * live tag maps and the engine pointer are globals, so tests put them back for the next one.
 */
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/realtimedb.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/shape/gvdrawshape.h"
#include "projectfixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>

using namespace Fixture;

namespace {
// A shape whose rights property holds a given text.
class RightsShape : public CGVDrawShape
{
public:
    // Lets a test state the rights text directly, without building a real property on a shape.
    explicit RightsShape(const QString &rights) : m_rights(rights) {}
    // Answers id 2301 with the stored text and passes other ids to the base class, so the rest of
    // the shape behaves normally. The 1 reports that a value was supplied.
    int GetPropStringValue(QString &v, const int &id) const override
    {
        if (id != 2301)
            return CGVDrawShape::GetPropStringValue(v, id);
        v = m_rights;
        return 1;
    }
    QString m_rights;
};

// The file is closed, and so flushed, when f goes out of scope; the caller can have the window
// read it right after this returns.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}

// Rights, project load, events, writes and the exit sequences.
class tst_MainWindow : public QObject
{
    Q_OBJECT
private:
    QStringList m_messages;
    MainWindow *m_window = nullptr;

private slots:
    void init()
    {
        m_messages.clear();
        // Set before the window is built so that its messages are caught from the start. Tests
        // compare the complete list, which also proves that nothing else was shown.
        GVSetMessageBoxHook([this](const QString &text, int) {
            m_messages.append(text);
            return int(QMessageBox::Yes);
        });
        m_window = new MainWindow;
    }
    void cleanup()
    {
        delete m_window;
        // Deleting a null pointer does nothing, so a test may delete the window itself as long as
        // it sets the member to null.
        m_window = nullptr;
        GVSetMessageBoxHook({});
        // The path is static and points to a temporary directory that is gone by now; left set, it
        // would affect the next test.
        LindrelTime::m_sProjectPath.clear();
    }

    void shapeRight_data()
    {
        QTest::addColumn<QString>("shapeRights");
        QTest::addColumn<QList<int>>("userRights");
        QTest::addColumn<bool>("allowed");
        // Splits into "7", an empty item and "x". The user lacks 7, the empty item is passed over,
        // and "x" counts as right 0, which the user holds.
        QTest::newRow("empty item skipped, letter is 0") << QStringLiteral("7,,x") << QList<int>{0, 3} << true;
        QTest::newRow("none matches") << QStringLiteral("7,8") << QList<int>{1, 2} << false;
        QTest::newRow("user without rights") << QStringLiteral("7,8") << QList<int>{} << false;
        QTest::newRow("no restriction") << QString() << QList<int>{} << true;
        QTest::newRow("second item matches") << QStringLiteral("7,2") << QList<int>{2} << true;
        // -1 means no restriction, so even a user with an empty list of rights passes.
        QTest::newRow("negative always allowed") << QStringLiteral("-1") << QList<int>{} << true;
    }
    void shapeRight()
    {
        QFETCH(QString, shapeRights);
        QFETCH(QList<int>, userRights);
        QFETCH(bool, allowed);
        RightsShape shape(shapeRights);
        // Without a logged-on user the shape is allowed whatever its list says; the same shape is
        // judged by its rights once a user is set.
        QVERIFY(m_window->ShapeRight(&shape));   // nobody logged on
        CUserObj *user = addUser(m_window->Project(), QStringLiteral("Op"), QStringLiteral("pw"), userRights);
        m_window->SetCurrentUser(user);
        QCOMPARE(m_window->ShapeRight(&shape), allowed);
        // No shape means nothing to restrict, so null is allowed.
        QVERIFY(m_window->ShapeRight(nullptr));
    }

    void tagRight_data()
    {
        QTest::addColumn<int>("zone");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("no restriction") << -1 << true;
        QTest::newRow("right held") << 3 << true;
        QTest::newRow("right missing") << 4 << false;
        // Zone 0 is a real right that must be held; -1 is the value that lifts the restriction.
        QTest::newRow("zone 0 missing") << 0 << false;
    }
    void tagRight()
    {
        QFETCH(int, zone);
        QFETCH(bool, allowed);
        CGVParamObj *tag = addTag(m_window->Project(), QStringLiteral("t"), Double, 0);
        tag->m_nSafetyZone = zone;
        // Asked before the logon, a tag of zone 4 is still allowed. The refusal in the table
        // applies once a user without that right is logged on.
        QVERIFY(m_window->TagRight(tag));
        m_window->SetCurrentUser(addUser(m_window->Project(), QStringLiteral("Op"), QStringLiteral("pw"), {3}));
        QCOMPARE(m_window->TagRight(tag), allowed);
    }

    void userChecksAreExact()
    {
        addUser(m_window->Project(), QStringLiteral("Op"), QStringLiteral("secret"));
        QVERIFY(m_window->CheckUser(QStringLiteral("Op")));
        // A trailing space makes a different name: the input is not trimmed before the comparison.
        QVERIFY(!m_window->CheckUser(QStringLiteral("Op ")));
        QVERIFY(!m_window->CheckUser(QStringLiteral("op")));
        QVERIFY(!m_window->CheckUser(QString()));
        QVERIFY(m_window->CheckUserPassword(QStringLiteral("Op"), QStringLiteral("secret")));
        QVERIFY(!m_window->CheckUserPassword(QStringLiteral("op"), QStringLiteral("secret")));
        QVERIFY(!m_window->CheckUserPassword(QStringLiteral("Op"), QStringLiteral("Secret")));
        // Stored hashed, never in clear.
        QVERIFY(!m_window->Project()->Users().first()->GetPassword().contains(QStringLiteral("secret")));
        QVERIFY(m_window->HasRight(-1));
        // Nobody is logged on here, and HasRight(0) is false, whereas ShapeRight() and TagRight()
        // let the same situation pass. The three are not interchangeable.
        QVERIFY(!m_window->HasRight(0));
    }

    void allowOpen()
    {
        // With no user logged on a page opens without a check.
        QVERIFY(m_window->AllowOpen(QStringLiteral("any.pvg")));
        CUserObj *user = addUser(m_window->Project(), QStringLiteral("Op"), QStringLiteral("pw"));
        // The list of pages applies when this is 1; its names are separated by an ampersand and
        // the requested name must be among them.
        user->m_nRestrictPages = 1;
        user->m_strAllowPages = QStringLiteral("main.pvg&tanks.pvg");
        m_window->SetCurrentUser(user);
        QVERIFY(m_window->AllowOpen(QStringLiteral("tanks.pvg")));
        // A permitted page opens silently; the message belongs to the refusal below.
        QVERIFY(m_messages.isEmpty());
        QVERIFY(!m_window->AllowOpen(QStringLiteral("setup.pvg")));
        QCOMPARE(m_messages, QStringList{QStringLiteral("You do not have the right to open this page.")});
    }

    void mainDataFirstNonEmptyLine()
    {
        QTemporaryDir dir;
        // The first line is empty and the second holds blanks, so the third counts, with its
        // spaces trimmed: "demo.dcp". The name after it is ignored.
        writeFile(dir.filePath(QStringLiteral("main.dat")), QByteArray("\n   \n  demo.dcp  \nother.dcp\n"));
        LindrelTime::m_sProjectPath = dir.path();
        QVERIFY(m_window->LoadMainData());
        QCOMPARE(m_window->DataFileName(), QStringLiteral("demo.dcp"));
    }

    void missingMainDataShowsMessage()
    {
        QTemporaryDir dir;
        LindrelTime::m_sProjectPath = dir.path();
        QVERIFY(!m_window->LoadMainData());
        QCOMPARE(m_messages, QStringList{QStringLiteral("main.dat file is not exist, correct it and try again!")});
    }

    // A project directory with its own "main.dat" is read from there;
    // otherwise the program's folder holds the project.
    void readingLocation()
    {
        QTemporaryDir dir;
        LindrelTime::m_sProjectPath = dir.path();
        // The directory exists but has no main.dat yet, so a project path alone is not enough to
        // move the reading location.
        QCOMPARE(m_window->GetAppPath(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
        QCOMPARE(m_window->GetPvgPath(), QCoreApplication::applicationDirPath() + QStringLiteral("/pagefiles/"));
        writeFile(dir.filePath(QStringLiteral("main.dat")), "p.dcp\n");
        const QString own = QDir(dir.path()).absolutePath() + QLatin1Char('/');
        // The same window now gives another answer: the location is worked out at the call and not
        // kept from the first one.
        QCOMPARE(m_window->GetAppPath(), own);
        QCOMPARE(m_window->GetScriptPath(), own + QStringLiteral("srcfiles/"));
        QCOMPARE(m_window->GetMediaPath(), own + QStringLiteral("resfiles/"));
    }

    void initApp_data()
    {
        QTest::addColumn<int>("refresh");
        QTest::addColumn<int>("interval");
        // 50 is raised to 200, while 0 means unset and gives 1000. Zero therefore has to be
        // recognised before the lower limit is applied, or it would become 200 as well.
        QTest::newRow("too fast") << 50 << 200;
        QTest::newRow("as set") << 750 << 750;
        QTest::newRow("unset") << 0 << 1000;
    }
    void initApp()
    {
        QFETCH(int, refresh);
        QFETCH(int, interval);
        QTemporaryDir dir;
        {
            // The project lives in its own block and is destroyed after saving, so what the window
            // shows later was read from the file.
            CWorkSpaceObj project;
            project.m_nRefreshInterval = refresh;
            project.m_bFullScreen = false;
            // The current value of 4 checked below comes from this initial value, which shows that
            // InitApp() starts the tags from it.
            addTag(&project, QStringLiteral("a"), Double, 0, CGVParamObj::KindRealTime, 1)->m_dInitValue = 4;
            CGVParamObj *cyc = addTag(&project, QStringLiteral("c"), Double, 0, CGVParamObj::KindGlobal, 2);
            cyc->m_bCycle = true;
            cyc->m_nCycleStep = 10;
            // A cyclic tag like "c", but of the system kind: it must not join the simple list,
            // where "c" is the single entry.
            CGVParamObj *counter = addTag(&project, QStringLiteral("n"), Integer, 0, CGVParamObj::KindSystem, 30019);
            counter->m_bCycle = true;
            QVERIFY(project.SaveDocument(dir.filePath(QStringLiteral("p.dcp"))));
        }
        writeFile(dir.filePath(QStringLiteral("main.dat")), "p.dcp\n");
        LindrelTime::m_sProjectPath = dir.path();
        // Reads the data file's name from main.dat; InitApp() then opens that file, so the order
        // matters.
        QVERIFY(m_window->LoadMainData());
        QVERIFY(m_window->InitApp());
        QVERIFY(m_window->RedrawActive());
        QCOMPARE(m_window->RedrawInterval(), interval);
        QCOMPARE(m_window->m_lstHistoryParams.size(), 1);
        QCOMPARE(m_window->m_lstSimpleParams.size(), 1);
        QCOMPARE(m_window->m_lstSimpleParams.first()->m_strName, QStringLiteral("c"));
        QCOMPARE(m_window->Project()->FindParamByName(QStringLiteral("a"))->m_dCurrentValue, 4.0);
        QCOMPARE(m_window->pos(), QPoint(0, 0));
    }

    // A data file that is missing or cannot be read is named on the screen.
    void missingDataFileIsTold()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("main.dat")), "absent.dcp\n");
        LindrelTime::m_sProjectPath = dir.path();
        QVERIFY(m_window->LoadMainData());
        QVERIFY(!m_window->InitApp());
        QCOMPARE(m_messages, QStringList{QStringLiteral("The project cannot start: the project data file absent.dcp "
                                                        "named in main.dat does not exist in the project folder ")
                                         + QDir(dir.path()).absolutePath()});
        m_messages.clear();
        // Two bytes that are no project file. InitApp() is called again without LoadMainData(),
        // since the window still holds the name, and now reports a failed read in place of a
        // missing file.
        writeFile(dir.filePath(QStringLiteral("absent.dcp")), "\x01\x02");
        QVERIFY(!m_window->InitApp());
        QCOMPARE(m_messages, QStringList{QStringLiteral("Failed to open project data file!")});
    }

    void eventsFromOtherThreadsArriveOnTheGuiThread()
    {
        CUserObj *user = addUser(m_window->Project(), QStringLiteral("Op"), QStringLiteral("pw"));
        // Raised before the logon, so its operator name stays empty; the operator is recorded with
        // the event and not filled in later.
        m_window->AddNewEvent(QStringLiteral("Info"), QStringLiteral("no user"), 1003);
        m_window->SetCurrentUser(user);
        QThread *worker = QThread::create([this] {
            m_window->AddNewEvent(QStringLiteral("Run_Logger"), QStringLiteral("port down"), 1002);
        });
        worker->start();
        // wait() blocks this thread without running its event loop, so the worker's event can be
        // queued but not delivered. The list still has one entry after it and reaches two when
        // QTRY_COMPARE lets events through.
        QVERIFY2(worker->wait(60000), "the thread that logs an event did not end in 60 s");
        delete worker;
        QCOMPARE(m_window->Events().size(), 1);
        QTRY_COMPARE(m_window->Events().size(), 2);
        QCOMPARE(m_window->Events().at(0).operatorName, QString());
        QCOMPARE(m_window->Events().at(1).name, QStringLiteral("Run_Logger"));
        QCOMPARE(m_window->Events().at(1).code, 1002);
        QCOMPARE(m_window->Events().at(1).operatorName, QStringLiteral("Op"));
        // The last event is kept as name and text joined by a colon and a space.
        QCOMPARE(m_window->m_strLastEvent, QStringLiteral("Run_Logger: port down"));
    }

    // However many events a station raises, the list in memory keeps the
    // latest ones only, and the pages still number them from the start.
    void eventListKeepsTheLatest()
    {
        // Counted first because building the window may already have raised events.
        const qint64 before = m_window->EventsRaised();
        const int raised = MainWindow::KeptEvents + 5;
        for (int i = 0; i < raised; ++i)
            m_window->AddNewEvent(QStringLiteral("Server"), QStringLiteral("refused %1").arg(i), 1004);
        QCOMPARE(m_window->Events().size(), int(MainWindow::KeptEvents));
        // Five more than the limit were raised, so the oldest five, "refused 0" to "refused 4",
        // were dropped from the front.
        QCOMPARE(m_window->Events().first().text, QStringLiteral("refused 5"));
        QCOMPARE(m_window->Events().last().text, QStringLiteral("refused %1").arg(raised - 1));
        QCOMPARE(m_window->EventsRaised(), before + raised);
    }

    void writeDataSetsTheLiveTag_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<double>("expected");
        QTest::newRow("server") << 1 << 42.0;
        QTest::newRow("standby") << 2 << 42.0;
        // A client leaves its own live tag alone, so 42 must not show up there; the server and the
        // standby store it.
        QTest::newRow("client") << 0 << 0.0;
    }
    void writeDataSetsTheLiveTag()
    {
        QFETCH(int, role);
        QFETCH(double, expected);
        auto *live = new DBTagObject(QStringLiteral("77"), TAG_DT_FLOAT, PERMISSION_READWRITE, 4,
                                     QVariant(0.0), TAG_TYPE_IO, nullptr);
        // A write by name takes two steps: varNameMapId turns "Speed" into the id "77", and rtdb
        // turns the id into the live object. Both entries are needed.
        RealTimeDB::rtdb.insert(QStringLiteral("77"), live);
        RealTimeDB::varNameMapId.insert(QStringLiteral("Speed"), QStringLiteral("77"));
        m_window->m_nStationRole = role;
        m_window->WriteData(QStringLiteral("Speed"), 42);
        // An unknown name must pass without effect on the live tag.
        m_window->WriteData(QStringLiteral("NoSuchTag"), 5);
        QCOMPARE(live->GetData().toDouble(), expected);
        // The maps are static and hold a plain pointer, so the entries are removed before the
        // object is deleted.
        RealTimeDB::rtdb.remove(QStringLiteral("77"));
        RealTimeDB::varNameMapId.remove(QStringLiteral("Speed"));
        delete live;
    }

    // The local operator needs the tag's right; a remote write does not.
    void operatorWritesNeedTheTagRight()
    {
        auto *live = new DBTagObject(QStringLiteral("78"), TAG_DT_FLOAT, PERMISSION_READWRITE, 4,
                                     QVariant(0.0), TAG_TYPE_IO, nullptr);
        RealTimeDB::rtdb.insert(QStringLiteral("78"), live);
        RealTimeDB::varNameMapId.insert(QStringLiteral("Valve"), QStringLiteral("78"));
        // The id 78 ties the project tag, which carries the safety zone, to the live tag of the
        // same name, which carries the value.
        CGVParamObj *tag = addTag(m_window->Project(), QStringLiteral("Valve"), Double, 0, CGVParamObj::KindRealTime, 78);
        tag->m_nSafetyZone = 5;
        m_window->SetCurrentUser(addUser(m_window->Project(), QStringLiteral("Op"), QStringLiteral("pw"), {1}));
        // The user holds right 1 and the zone is 5: the call returns false and the live value
        // stays 0.
        QVERIFY(!m_window->WriteDataAsOperator(QStringLiteral("Valve"), 3));
        QCOMPARE(live->GetData().toDouble(), 0.0);
        m_window->WriteData(QStringLiteral("Valve"), 4);
        QCOMPARE(live->GetData().toDouble(), 4.0);
        // The right is added to the logged-on user in place and counts at the next write, without
        // a new logon.
        m_window->CurrentUser()->m_lstRights << 5;
        QVERIFY(m_window->WriteDataAsOperator(QStringLiteral("Valve"), 6));
        QCOMPARE(live->GetData().toDouble(), 6.0);
        RealTimeDB::rtdb.remove(QStringLiteral("78"));
        RealTimeDB::varNameMapId.remove(QStringLiteral("Valve"));
        delete live;
    }

    void userWithoutQuitRightCannotClose()
    {
        // The final 0 creates a user who may not quit; the window must then refuse to close by
        // each of the three ways tried below.
        CUserObj *user = addUser(m_window->Project(), QStringLiteral("Op"), QStringLiteral("pw"), {}, 0);
        m_window->SetCurrentUser(user);
        QPointer<MainWindow> guard(m_window);
        QVERIFY(!m_window->close());
        // Runs a deferred deletion now if close() had requested one. Without this the guard could
        // still be set merely because the deletion was pending.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard);
        QVERIFY(!m_window->DoDel());
        QVERIFY(m_window->Events().isEmpty());
        m_window->closePage();
        QVERIFY(m_window->CurrentUser());
        QVERIFY(m_window->Events().isEmpty());
    }

    void exitActionAnsweredNoDoesNothing()
    {
        m_messages.clear();
        // Replaces the hook from init() so that the exit question is answered No. The user may
        // quit, so the answer alone stops the exit.
        GVSetMessageBoxHook([this](const QString &text, int) {
            m_messages.append(text);
            return int(QMessageBox::No);
        });
        CUserObj *user = addUser(m_window->Project(), QStringLiteral("Op"), QStringLiteral("pw"));
        m_window->SetCurrentUser(user);
        m_window->closePage();
        QCOMPARE(m_messages, QStringList{QStringLiteral("您真的需要退出此应用程序吗？")});
        QVERIFY(m_window->Events().isEmpty());
        QCOMPARE(m_window->CurrentUser(), user);
    }

    // The exit action runs the same sequence as closing the window: the
    // exit expression, the exit event, the user forgotten.
    void exitActionRunsTheExitSequence()
    {
        CGVParamObj *running = addTag(m_window->Project(), QStringLiteral("running"), Digital, 1);
        // Target tag and value separated by a comma: the tag "running" starts at 1 and is set to 0
        // on exit.
        m_window->Project()->m_strExitExpression = QStringLiteral("running,0");
        CUserObj *user = addUser(m_window->Project(), QStringLiteral("Op"), QStringLiteral("pw"));
        m_window->SetCurrentUser(user);
        // The engine reaches the window through this host factory, which has to be set before the
        // engine is created.
        LindrelTimeHost::setFactory([]() -> LindrelTimeHost * { return theApp(); });
        LindrelTime engine(QStringLiteral("/nonexistent"));
        g_pLindrelTime = &engine;
        m_window->closePage();
        // The engine is a local object, so the global pointer is cleared before it goes out of
        // scope.
        g_pLindrelTime = nullptr;
        LindrelTimeHost::setFactory(nullptr);
        QCOMPARE(running->m_dCurrentValue, 0.0);
        // The exit event was raised last; closing the database then wrote
        // the queued events and emptied the event list.
        QCOMPARE(m_window->m_strLastEvent, QStringLiteral("Exit Application: Exit by Op"));
        QVERIFY(m_window->Events().isEmpty());
        QVERIFY(g_SaveEventList.isEmpty());
        QVERIFY(!m_window->CurrentUser());
    }

    // Every road out runs the project's exit script before the engine stops.
    void exitScriptRuns_data()
    {
        QTest::addColumn<bool>("exitAction");
        QTest::newRow("exit action") << true;
        QTest::newRow("page exit command") << false;
    }
    void exitScriptRuns()
    {
        QFETCH(bool, exitAction);
        QTemporaryDir dir;
        {
            CWorkSpaceObj project;
            project.m_bFullScreen = false;
            // The script sets counter to 7 and the expression then copies counter into seen. Since
            // both start at 0, seen can be 7 only if the script ran before the expression.
            project.m_strExitScript = QStringLiteral("counter.value = 7;");
            project.m_strExitExpression = QStringLiteral("seen,counter");
            addTag(&project, QStringLiteral("counter"), Double, 0, CGVParamObj::KindGlobal, 1);
            addTag(&project, QStringLiteral("seen"), Double, 0, CGVParamObj::KindGlobal, 2);
            addUser(&project, QStringLiteral("Op"), QStringLiteral("pw"));
            QVERIFY(project.SaveDocument(dir.filePath(QStringLiteral("p.dcp"))));
        }
        writeFile(dir.filePath(QStringLiteral("main.dat")), "p.dcp\n");
        LindrelTime::m_sProjectPath = dir.path();
        QVERIFY(m_window->LoadMainData());
        QVERIFY(m_window->InitApp());
        // The script object and a host for each of the two tags exist after InitApp(); the checks
        // at the end show that leaving removes them.
        QVERIFY(m_window->Script());
        QCOMPARE(m_window->GetVarHosts().size(), 2);
        LindrelTimeHost::setFactory([]() -> LindrelTimeHost * { return theApp(); });
        LindrelTime engine(dir.path());
        g_pLindrelTime = &engine;
        if (exitAction)
            m_window->closePage();
        else
            QVERIFY(m_window->DoDel());
        g_pLindrelTime = nullptr;
        LindrelTimeHost::setFactory(nullptr);
        QCOMPARE(m_window->Project()->FindParamByName(QStringLiteral("counter"))->m_dCurrentValue, 7.0);
        QCOMPARE(m_window->Project()->FindParamByName(QStringLiteral("seen"))->m_dCurrentValue, 7.0);
        QVERIFY(!m_window->Script());
        QVERIFY(m_window->GetVarHosts().isEmpty());
    }

    // Once the window is gone nothing reaches it through a stale pointer.
    void closingClearsTheSingleton()
    {
        // The window from init() is deleted first, so that instance() has to create one. Setting
        // the member to null keeps cleanup() from deleting it a second time.
        delete m_window;
        m_window = nullptr;
        MainWindow *window = MainWindow::instance();
        QCOMPARE(MainWindow::instance(), window);
        QCOMPARE(theApp(), window);
        // The singleton deletes itself on closing, so its pointer must not be used after the next
        // two lines.
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(window->close());
        // Closing posts the deletion for later; this runs it at once, so the test need not enter
        // an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!theApp());
        MainWindow *next = MainWindow::instance();
        QVERIFY(next);
        QCOMPARE(theApp(), next);
        delete next;
        // A direct delete clears the pointer as well, so this does not depend on the window being
        // closed.
        QVERIFY(!theApp());
    }

    void rightClickOpensTheContextMenu()
    {
        m_window->show();
        // The window must be on screen before the click, or the menu might have nothing to open
        // on.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QTest::mouseClick(m_window, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
        // The menu is a child of the window and still open when the click returns, which is what
        // lets the test read it here.
        QMenu *menu = m_window->findChild<QMenu *>();
        QVERIFY(menu);
        QStringList texts;
        for (QAction *a : menu->actions())
            texts << a->text();
        // Order counts, and a separator would show up as an empty text, so the menu has exactly
        // these five entries.
        QCOMPARE(texts, (QStringList{QStringLiteral("打开新画面.."), QStringLiteral("关闭画面..."),
                                     QStringLiteral("登录..."), QStringLiteral("退出程序"),
                                     QStringLiteral("关于Orvane Vantor...")}));
        menu->close();
    }
};

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
