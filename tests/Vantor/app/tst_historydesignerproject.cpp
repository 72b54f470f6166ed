#include "tests/Vantor/history/pysqlite.h"

#include "Vantor/app/mainwindow.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/stationports.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

// A project the designer's writer saved, with tags of every kind marked for
// history, played by the runtime engine: each marked tag gets its minute and
// curve rows in the history file, read back by Python's sqlite3.
class tst_HistoryDesignerProject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyMarkedTagIsRecorded();

private:
    QTemporaryDir m_dir;
};

namespace {

struct DesignerTag {
    const char *name;
    int kind;
    const char *io;
    bool save;
    double written;
};

// As the designer's tag editor makes them: ids "io.group0.N" and no number,
// memory tags with the IO tab's "Memory" box or without IO, a global tag,
// a device tag and one not marked for history.
const DesignerTag kTags[] = {
    { "Flow", 0, "1,0,0,MODBUSTCP_1,读写,1,9999,AO,0,0,0,Word16,1,0,0", true, 12 },
    { "MemBox", 0, "1,1,0,,读写,1,9999,AO,0,0,0,Word16,1,0,0", true, 21 },
    { "MemPlain", 0, "", true, 33 },
    { "MemGlobal", 1, "", true, 44 },
    { "NotKept", 0, "", false, 55 },
};

bool writeDesignerProject(const QString &dir)
{
    CWorkSpaceObj::SetDesignerForms(true);
    bool ok = false;
    {
        CWorkSpaceObj project;
        project.m_bFullScreen = false;
        project.m_strStartPages = QString();
        int n = 1;
        for (const DesignerTag &t : kTags) {
            auto *tag = new CGVParamObj;
            tag->m_strIDText = QStringLiteral("io.group0.%1").arg(n++);
            tag->m_strSignalClass = QStringLiteral("Analog");
            tag->m_strTagName = tag->m_strName = QString::fromLatin1(t.name);
            tag->m_Value.nKind = 4;
            tag->m_nKind = t.kind;
            tag->m_bSaveData = t.save;
            tag->m_strIOConnect = QString::fromUtf8(t.io);
            tag->m_strText11 = QStringLiteral("Global");
            project.AddParam(tag);
        }
        ok = project.SaveDocument(dir + QStringLiteral("/p.dcp"));
    }
    CWorkSpaceObj::SetDesignerForms(false);
    QFile main(dir + QStringLiteral("/main.dat"));
    return ok && main.open(QIODevice::WriteOnly) && main.write("p.dcp\n") == 6;
}

} // namespace

void tst_HistoryDesignerProject::initTestCase()
{
    GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
    LindrelTimeHost::setFactory([]() -> LindrelTimeHost * { return MainWindow::instance(); });
    StationPorts::SetForTest(0, 0);
}

void tst_HistoryDesignerProject::cleanupTestCase()
{
    delete theApp();
    LindrelTimeHost::setFactory(nullptr);
    GVSetMessageBoxHook({});
}

void tst_HistoryDesignerProject::everyMarkedTagIsRecorded()
{
    QVERIFY(writeDesignerProject(m_dir.path()));
    LindrelTime engine(m_dir.path());
    QVERIFY(engine.Load(0));
    QVERIFY(engine.Start());
    MainWindow *window = theApp();
    QVERIFY(window);
    // What the operator writes to a real-time tag, or a script to a global
    // one, is what the history keeps.
    for (const DesignerTag &t : kTags) {
        if (t.kind == CGVParamObj::KindRealTime)
            window->WriteData(QLatin1String(t.name), t.written);
        else
            window->Project()->FindParamByName(QLatin1String(t.name))->m_dCurrentValue = t.written;
    }
    for (const DesignerTag &t : kTags)
        QCOMPARE(window->Project()->FindParamByName(QLatin1String(t.name))->m_dCurrentValue, t.written);
    QDateTime now(QDate(2026, 3, 5), QTime(10, 4, 0));
    window->SetClock([&now] { return now; });
    window->HandleData();
    now = now.addSecs(60);
    window->HandleData();
    engine.Stop();
    engine.Unload();

    const QString file = m_dir.filePath(QStringLiteral("p.db"));
    QStringList expected;
    for (const int minute : { 4, 5 })
        for (const DesignerTag &t : kTags)
            if (t.save)
                expected << QStringLiteral("%1|%2|4|%3").arg(QLatin1String(t.name)).arg(minute).arg(t.written);
    for (const DesignerTag &t : kTags)
        if (t.save)
            expected << QStringLiteral("%1|5|3|%2").arg(QLatin1String(t.name)).arg(t.written);
    QStringList got;
    for (const QStringList &row :
         PySqlite::query(file, QStringLiteral("SELECT VARIANTNAME, VALMINUTE, TYPE, DATA FROM DAY20260305 "
                                              "ORDER BY TYPE DESC, VALMINUTE, ONLYNUM"))) {
        QStringList r = row;
        r[3] = QString::number(r[3].toDouble());
        got << r.join(QLatin1Char('|'));
    }
    QCOMPARE(got, expected);
}

QTEST_MAIN(tst_HistoryDesignerProject)
#include "tst_historydesignerproject.moc"
