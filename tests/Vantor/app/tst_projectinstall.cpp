/*
 * Takes a project folder through a package install while its history is open, and then through a
 * restart simulated by replacing the window. Alarms and events go in through the window and are
 * read back from p.db by a separate reader, so the checks see what reached the file and not what
 * the window holds in memory. The order matters: the first records must be in the file before the
 * install, and the old window must be closed before the new one loads. Both windows work on the
 * same temporary folder.
 */
#include "historywindow.h"
#include "tests/Vantor/history/pysqlite.h"

#include "Vantor/drivers/projectinstaller.h"
#include "Vantor/history/hmidatabase.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

// A project downloaded into the folder a server station runs: the history
// file (read back by Python's sqlite3) keeps what the runtime records
// before the install, between the install and the restart that loads the
// new project, and after it; the station's daily log stays beside it.
class TestProjectInstall : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The hook answers Yes in place of an operator, so a question passed to it needs no one at
        // the screen.
        GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
        m_window = newWindow();
    }
    void cleanup()
    {
        if (m_window)
            m_window->DoDel();
        delete m_window;
        m_window = nullptr;
        // These lists are global and outlive the window, as do the hook and the project path, so
        // they are reset here.
        g_SaveAlarmList.clear();
        g_SaveEventList.clear();
        GVSetMessageBoxHook({});
        LindrelTime::m_sProjectPath.clear();
    }

    void historyAndLogOutliveTheInstall()
    {
        QVERIFY(Fixture::loadProject(m_window, m_dir));
        m_window->AddWarning(QStringLiteral("Pump"), QDateTime::currentDateTime(), 3, QStringLiteral("no flow"), 0, 1, 0,
                             0, 0, QString());
        m_window->AddNewEvent(QStringLiteral("Operator"), QStringLiteral("before"), 1003);
        // The record may reach the file after the call returns, so the query is repeated until it
        // matches or the time runs out.
        QTRY_COMPARE(rows(QStringLiteral("SELECT TagName FROM Alarm")), QStringList{QStringLiteral("Pump")});
        QTRY_COMPARE(operatorEvents(), QStringList{QStringLiteral("before")});
        const QString log = m_dir.filePath(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + ".txt");
        write(log, "earlier\n");

        // The new project: the same data file and a new page.
        QTemporaryDir source;
        // main.dat names p.dcp, the data file copied from the running project on the next line, so
        // the new project goes on with the history in p.db.
        write(source.filePath(QStringLiteral("RunApp/main.dat")), "p.dcp\n");
        QVERIFY(QFile::copy(m_dir.filePath(QStringLiteral("p.dcp")), source.filePath(QStringLiteral("RunApp/p.dcp"))));
        write(source.filePath(QStringLiteral("RunApp/pagefiles/new.pvg")), "page");
        const QString package = source.filePath(QStringLiteral("RunApp.tar"));
        QProcess tar;
        // With -C the archive's paths begin at RunApp/. The install is expected to drop that
        // level, as new.pvg is then looked for directly under pagefiles in the project folder.
        tar.start(QStringLiteral("/bin/tar"), {QStringLiteral("-C"), source.path(), QStringLiteral("-cf"), package,
                                               QStringLiteral("RunApp")});
        QVERIFY(tar.waitForFinished(20000));
        QString why;
        QVERIFY2(ProjectInstaller::Install(package, m_dir.path(), &why), qPrintable(why));
        QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("pagefiles/new.pvg"))).isFile());

        // The open history goes on in the folder.
        m_window->AddNewEvent(QStringLiteral("Operator"), QStringLiteral("between"), 1003);
        QTRY_COMPARE(operatorEvents(), (QStringList{QStringLiteral("before"), QStringLiteral("between")}));

        // The restart loads the new project on the same history.
        QVERIFY(m_window->DoDel());
        delete m_window;
        m_window = newWindow();
        QVERIFY(m_window->LoadMainData() && m_window->InitApp());
        QStringList alarms;
        for (const GVP_WARNINGDATA &alarm : m_window->Alarms())
            alarms.append(alarm.strName);
        // No alarm is added to the new window, so "Pump" must come from what was kept before the
        // restart.
        QCOMPARE(alarms, QStringList{QStringLiteral("Pump")});
        m_window->AddNewEvent(QStringLiteral("Operator"), QStringLiteral("after"), 1003);
        QTRY_COMPARE(operatorEvents(),
                     (QStringList{QStringLiteral("before"), QStringLiteral("between"), QStringLiteral("after")}));
        QFile kept(log);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("earlier\n"));
    }

private:
    // Closing must not free the window, because the test deletes it itself after DoDel.
    static HistoryWindow *newWindow()
    {
        auto *window = new HistoryWindow;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        return window;
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList rows(const QString &sql) const
    {
        QStringList out;
        for (const QStringList &row : PySqlite::query(m_dir.filePath(QStringLiteral("p.db")), sql))
            out.append(row.join(QLatin1Char('|')));
        return out;
    }
    // Events lie in one table per day, so the name is built from today's date. The filter leaves
    // out events from other sources, and rowid gives the order of insertion.
    QStringList operatorEvents() const
    {
        const QDate today = QDate::currentDate();
        return rows(QStringLiteral("SELECT TAG FROM %1 WHERE CONTENT='Operator' ORDER BY rowid")
                        .arg(CHMIDatabase::EventTableName(today.year(), today.month(), today.day())));
    }

    QTemporaryDir m_dir;
    HistoryWindow *m_window = nullptr;
};

QTEST_MAIN(TestProjectInstall)
#include "tst_projectinstall.moc"
