#include "dialogdriver.h"
#include "netdeviceanswer.h"
#include "tests/Panelwright/app/projectfixture.h"
#include "tests/Vantor/drivers/stationpeer.h"
#include "tests/Vantor/history/pysqlite.h"
#include "tests/modbuspeer.h"

#include "Panelwright/dialogs/cgvtageditdlg.h"
#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

#include <functional>

// Tags made from scratch in the variable manager of a new project, as an
// engineer makes them: a real-time tag kept in memory, one left simulated
// and one with a high limit. The designer saves, the runtime program plays
// the project against a pymodbus slave that logs every write, and its
// history file is read back with Python's sqlite3.
class tst_TagKindsPlay : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

    // The IO Device Manager from the project tree: a new TCP/IP device
    // "ModbusTCP" at the port.
    void addDevice(MainWindow &w, int port)
    {
        m_fx.other = newNetDeviceAnswer(port);
        ProjectFixture::openTreeEntry(w, QStringLiteral("IO Device Manager"));
        m_fx.other = nullptr;
    }

    // One New of the variable manager opened from the project tree, the tag
    // editor filled by the function; the manager's table afterwards.
    QStringList newTag(MainWindow &w, const QString &name, const std::function<void(CGVTagEditDlg &)> &fill,
                       QString *note = nullptr)
    {
        QStringList row;
        m_fx.other = [&](QDialog &dialog) -> int {
            if (auto *e = qobject_cast<CGVTagEditDlg *>(&dialog)) {
                e->show();
                if (!QTest::qWaitForWindowExposed(e))
                    return int(QDialog::Rejected);
                DialogDriver::type(*e, "editVariableName", name);
                DialogDriver::type(*e, "editBatchNum", QStringLiteral("1"));
                fill(*e);
                if (note) {
                    auto *tabs = DialogDriver::child<QTabWidget>(*e, "tabWidget");
                    tabs->setCurrentIndex(0);
                    *note = DialogDriver::child<QLabel>(*e, "labelKindNote")->text();
                }
                return DialogDriver::ok(*e);
            }
            auto *d = qobject_cast<CGVVarManagerDlg *>(&dialog);
            if (!d)
                return int(QDialog::Rejected);
            d->show();
            if (!QTest::qWaitForWindowExposed(d)
                || !DialogDriver::command(*d, QStringLiteral("Edit"), QStringLiteral("New variable...")))
                return int(QDialog::Rejected);
            // The new row as the table shows it.
            QAbstractItemModel *model = d->findChild<QTableView *>(QStringLiteral("listVars"))->model();
            for (int r = 0; r < model->rowCount(); ++r) {
                if (model->index(r, 0).data().toString() != name)
                    continue;
                for (int c = 0; c < model->columnCount(); ++c)
                    row << model->index(r, c).data().toString();
            }
            d->close();
            return d->result();
        };
        ProjectFixture::openTreeEntry(w, QStringLiteral("Variable Manager"));
        m_fx.other = nullptr;
        return row;
    }

    static void page(CGVTagEditDlg &e, const QString &title)
    {
        auto *tabs = DialogDriver::child<QTabWidget>(e, "tabWidget");
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == title)
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
        }
    }

    static void memory(CGVTagEditDlg &e)
    {
        page(e, QStringLiteral("IO interface"));
        DialogDriver::click(e, "chkIsSelfVariable");
    }

    static void onDevice(CGVTagEditDlg &e, const QString &address)
    {
        page(e, QStringLiteral("IO interface"));
        DialogDriver::click(e, "chkIsIOConnect");
        DialogDriver::choose(e, "cboDeviceName", QStringLiteral("ModbusTCP"));
        DialogDriver::choose(e, "cboRegisterSection", QStringLiteral("AO"));
        DialogDriver::choose(e, "cboIODataType", QStringLiteral("Word16"));
        DialogDriver::type(e, "editRegisterAddress", address);
    }

    // The slave's write log: the values written to the holding register.
    static QList<int> written(const ModbusPeer::WriteLogSlave &slave, int address)
    {
        QList<int> values;
        const QString prefix = QStringLiteral("hr %1 ").arg(address);
        for (const QString &line : slave.writes()) {
            if (line.startsWith(prefix))
                values << line.mid(prefix.size()).toInt();
        }
        return values;
    }

    // The runtime program on the project, logged on as the maintenance
    // user and kept up while the check has not held, at most a minute after
    // the logon; on giving up, what the session printed and logged and what
    // the check saw.
    void play(const QString &project, const std::function<bool()> &done, const std::function<QString()> &seen)
    {
        QProcess runtime;
        const QString stop = m_fx.dir.filePath(QStringLiteral("stop"));
        QFile::remove(stop);
        QProcessEnvironment keepUp;
        keepUp.insert(QStringLiteral("VANTOR_SESSION_UNTIL"), stop);
        m_fx.startRuntime(runtime, QStringLiteral(VANTOR_EXE),
                          {project, QStringLiteral("logon"), QString(), QStringLiteral("operator")}, keepUp);
        // The session ends also when a check below gives up.
        struct Stop
        {
            QString file;
            QProcess &runtime;
            ~Stop()
            {
                QFile flag(file);
                flag.open(QIODevice::WriteOnly);
                flag.close();
                runtime.waitForFinished(60000);
            }
        } ending{stop, runtime};
        QVERIFY(runtime.waitForStarted());
        QString output;
        // The X session, the program's start and the logon (the password's
        // derivation among them) take most of a loaded run: the check's own
        // minute starts once the logon is in the daily log. The log of the
        // fixture's earlier sessions holds their logons.
        const QString logon = QStringLiteral("Event 1001 login");
        const int before = RuntimeSession::dailyLog(m_fx.dir.path()).count(logon);
        QElapsedTimer clock;
        clock.start();
        bool loggedOn = false;
        while (!(loggedOn = RuntimeSession::dailyLog(m_fx.dir.path()).count(logon) > before)
               && runtime.state() == QProcess::Running && clock.elapsed() < 120000) {
            runtime.waitForReadyRead(100);
            output += QString::fromUtf8(runtime.readAll());
        }
        const qint64 toLogon = clock.elapsed();
        clock.restart();
        bool held = false;
        while (loggedOn && !(held = done()) && runtime.state() == QProcess::Running && clock.elapsed() < 60000) {
            runtime.waitForReadyRead(100);
            output += QString::fromUtf8(runtime.readAll());
        }
        const qint64 waited = clock.elapsed();
        {
            QFile flag(stop);
            QVERIFY(flag.open(QIODevice::WriteOnly));
        }
        const bool ended = runtime.waitForFinished(60000);
        output += QString::fromUtf8(runtime.readAll());
        const QString told = QStringLiteral("the logon %1 after %2 ms; %3 ms later the check %4; the check saw: %5\n"
                                            "the session printed:\n%6\nits daily log:\n%7")
                                 .arg(loggedOn ? QStringLiteral("came") : QStringLiteral("had not come"))
                                 .arg(toLogon)
                                 .arg(waited)
                                 .arg(held ? QStringLiteral("held") : QStringLiteral("had not held"), seen(), output,
                                      RuntimeSession::dailyLog(m_fx.dir.path()));
        QVERIFY2(held, qPrintable(told));
        QVERIFY2(ended, qPrintable(QStringLiteral("the session did not end within a minute of the stop; ") + told));
        QVERIFY2(output.contains(QStringLiteral("exit=0")), qPrintable(told));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.dir.isValid());
        m_fx.setUp();
    }
    void init() { m_fx.reset(); }

    // "Memory" keeps what the project's script writes; a real-time tag left
    // without a device keeps its simulation, and both editor and table say
    // so. The script counts a memory tag up and writes it to the slave:
    // the log holds 1, 2, 3, ... where a simulated tag gives noise.
    void memoryTagKeepsWhatIsWritten()
    {
        GV_REQUIRE_PROGRAMS("the runtime played on an X display", "xvfb-run", "xdotool");
        GV_REQUIRE_PEER(QFile::exists(QStringLiteral("/usr/bin/python3")), "/usr/bin/python3 (python3)",
                        "the runtime played on an X display");
        const int port = StationPeer::freePort();
        QVERIFY(port > 0);
        ModbusPeer::WriteLogSlave slave(m_fx.dir.filePath(QStringLiteral("memory.log")));
        QVERIFY(slave.start(port));

        QString dcp;
        {
            MainWindow w;
            w.show();
            dcp = m_fx.newProject(w, QStringLiteral("Plant2"));
            QVERIFY(w.IsProjectOpen());
            addDevice(w, port);
            const int before = w.Project()->Params().size();
            QCOMPARE(w.Project()->Devices().list().size(), 1);

            QString note;
            const QStringList count = newTag(w, QStringLiteral("Count"), [](CGVTagEditDlg &e) {
                DialogDriver::choose(e, "comboBox", QStringLiteral("int"));
                memory(e);
            }, &note);
            QVERIFY2(note.contains(QStringLiteral("keeps the value")), qPrintable(note));
            QCOMPARE(count.value(5), QStringLiteral("Memory"));
            const QStringList noise = newTag(w, QStringLiteral("Noise"), [](CGVTagEditDlg &e) {
                DialogDriver::choose(e, "comboBox", QStringLiteral("int"));
            }, &note);
            QVERIFY2(note.contains(QStringLiteral("simulated")), qPrintable(note));
            QCOMPARE(noise.value(5), QStringLiteral("Simulated"));
            newTag(w, QStringLiteral("Out"), [](CGVTagEditDlg &e) {
                DialogDriver::choose(e, "comboBox", QStringLiteral("int"));
                onDevice(e, QStringLiteral("101"));
            });
            newTag(w, QStringLiteral("OutNoise"), [](CGVTagEditDlg &e) {
                DialogDriver::choose(e, "comboBox", QStringLiteral("int"));
                onDevice(e, QStringLiteral("102"));
            });
            QCOMPARE(w.Project()->Params().size(), before + 4);
            QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join('\n')));
            w.Project()->m_strTimerScript =
                QStringLiteral("app.WriteVar(\"Count\", app.GetDTag(\"Count\") + 1);"
                               "app.WriteVar(\"Out\", app.GetDTag(\"Count\"));"
                               "app.WriteVar(\"OutNoise\", app.GetDTag(\"Noise\") + 1000);");
            ProjectFixture::action(w, QStringLiteral("Save project"))->trigger();
        }
        {
            CWorkSpaceObj saved;
            QVERIFY2(saved.OpenDocument(dcp), qPrintable(saved.LastError()));
            QCOMPARE(saved.FindParamByName(QStringLiteral("Count"))->m_strIOConnect,
                     CGVParamObj::MemoryConnection());
            QVERIFY(saved.FindParamByName(QStringLiteral("Noise"))->IsSimulated());
        }

        play(QFileInfo(dcp).absolutePath(),
             [&] { return written(slave, 101).size() >= 5 && written(slave, 102).size() >= 5; },
             [&] { return slave.writes().join(QStringLiteral(", ")); });
        const QList<int> counted = written(slave, 101);
        QStringList log;
        for (int v : counted)
            log << QString::number(v);
        for (int i = 1; i < counted.size(); ++i)
            QVERIFY2(counted.at(i) == counted.at(i - 1) + 1, qPrintable(log.join(' ')));
        QVERIFY(counted.first() <= 2);
        // The simulation is kept: the other tag's values are 0 to 99 and
        // change.
        const QList<int> noise = written(slave, 102);
        QSet<int> distinct;
        for (int v : noise) {
            QVERIFY2(v >= 1000 && v <= 1099, qPrintable(QString::number(v)));
            distinct.insert(v);
        }
        QVERIFY(distinct.size() > 1);
    }

    void highLimitRaisesItsAlarm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("alarm");
        QTest::newRow("its own text") << "Temp high" << "Temp high";
        QTest::newRow("the form's text") << "" << "Maximum limit";
        QTest::newRow("no text") << " " << "High warning";
    }

    // A high limit given on the tag editor's Alarm page is raised by the
    // runtime with the tag's value and the limit, under the high alarm text
    // typed for it (the state's name when it has none); another tag's limit
    // that is not crossed raises nothing and clears nothing.
    void highLimitRaisesItsAlarm()
    {
        QFETCH(QString, text);
        QFETCH(QString, alarm);
        static int round = 0;
        const QString name = QStringLiteral("Plant3_%1").arg(++round);
        GV_REQUIRE_PROGRAMS("the runtime played on an X display", "xvfb-run", "xdotool");
        GV_REQUIRE_PEER(QFile::exists(QStringLiteral("/usr/bin/python3")), "/usr/bin/python3 (python3)",
                        "the runtime played on an X display");
        QString dcp;
        {
            MainWindow w;
            w.show();
            dcp = m_fx.newProject(w, name);
            QVERIFY(w.IsProjectOpen());
            const QStringList temp = newTag(w, QStringLiteral("Temp"), [&](CGVTagEditDlg &e) {
                DialogDriver::choose(e, "comboBox", QStringLiteral("double"));
                memory(e);
                page(e, QStringLiteral("Alarm"));
                DialogDriver::click(e, "checkIsAlarm");
                DialogDriver::choose(e, "cboAIAlarmMode", QStringLiteral("Exceeded upper limit alarm"));
                DialogDriver::type(e, "editAlarmHValue", QStringLiteral("50"));
                if (!text.isEmpty())
                    DialogDriver::type(e, "editAlarmHShow", text);
            });
            QCOMPARE(temp.value(6), QStringLiteral("Alarm Linked"));
            newTag(w, QStringLiteral("Level"), [](CGVTagEditDlg &e) {
                DialogDriver::choose(e, "comboBox", QStringLiteral("double"));
                DialogDriver::type(e, "lineEditInit", QStringLiteral("20"));
                memory(e);
                page(e, QStringLiteral("Alarm"));
                DialogDriver::click(e, "checkIsAlarm");
                DialogDriver::choose(e, "cboAIAlarmMode", QStringLiteral("Lower limit warning"));
                DialogDriver::type(e, "editAlarmLValue", QStringLiteral("10"));
            });
            QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join('\n')));
            w.Project()->m_strTimerScript = QStringLiteral("app.WriteVar(\"Temp\", 75.5);");
            ProjectFixture::action(w, QStringLiteral("Save project"))->trigger();
        }
        {
            CWorkSpaceObj saved;
            QVERIFY2(saved.OpenDocument(dcp), qPrintable(saved.LastError()));
            const CGVParamObj *temp = saved.FindParamByName(QStringLiteral("Temp"));
            QVERIFY(temp->m_bWarning && temp->m_bWarningHigh && !temp->m_bWarningHighHigh);
            QCOMPARE(temp->m_dHighValue, 50.0);
        }
        const QString db = QFileInfo(dcp).absolutePath() + QLatin1Char('/') + name + QStringLiteral(".db");
        const QString held = QStringLiteral("SELECT TagName, CurrentValue, LimitValue, Description, ClearTime FROM Alarm");
        // Held for a few history ticks: raised once and not cleared.
        QDateTime raised;
        QString last = QStringLiteral("no history file");
        play(QFileInfo(dcp).absolutePath(), [&] {
            if (!QFileInfo::exists(db))
                return false;
            if (PySqlite::query(db, held).isEmpty()) {
                last = QStringLiteral("no alarm row; tables: ") + PySqlite::tables(db).join(QLatin1Char(' '));
                return false;
            }
            last = QStringLiteral("the alarm row");
            if (!raised.isValid())
                raised = QDateTime::currentDateTime();
            return raised.secsTo(QDateTime::currentDateTime()) >= 3;
        }, [&] { return last; });
        const QList<QStringList> rows = PySqlite::query(db, held);
        QStringList shown;
        for (const QStringList &row : rows)
            shown << row.join(QLatin1Char('|'));
        QVERIFY2(rows.size() == 1, qPrintable(shown.join('\n')));
        QCOMPARE(rows.at(0), (QStringList{alarm, "75.5", "50.0", " tag:<Temp> Value 50.00", "None"}));
    }
};

QTEST_MAIN(tst_TagKindsPlay)
#include "tst_tagkindsplay.moc"
