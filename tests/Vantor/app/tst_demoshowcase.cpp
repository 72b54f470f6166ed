#include "tests/peerrequired.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

// The demo as a new user meets it: the run command plays it from a copy
// outside the checkout, and the screenshot script pictures every page.
class tst_DemoShowcase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void runCommandLeavesTheCheckoutAlone();
    void screenshotsShowEveryPage_data();
    void screenshotsShowEveryPage();
    void tableCellsFollowTheTags();
    void clockShowsTheRunningTime();

private:
    static QString gitStatus();
    // Two screenshots of the running program, 2 and 9 s after the logon;
    // the session is played once for the tests that look at them.
    bool playedShots();
    QTemporaryDir m_work;
    QImage m_first;
    QImage m_second;
    QString m_playOutput;
    bool m_played = false;
    QTemporaryDir m_shots;
    bool m_shot = false;
};

namespace {
bool have(const char *program)
{
    return !QStandardPaths::findExecutable(QLatin1String(program)).isEmpty();
}
} // namespace

QString tst_DemoShowcase::gitStatus()
{
    QProcess git;
    git.setWorkingDirectory(QStringLiteral(GV_SOURCE_DIR));
    git.start(QStringLiteral("git"), { QStringLiteral("status"), QStringLiteral("--porcelain"),
                                       QStringLiteral("--untracked-files=all") });
    git.waitForFinished(30000);
    return git.exitCode() == 0 ? QString::fromUtf8(git.readAllStandardOutput()) : QStringLiteral("no git");
}

void tst_DemoShowcase::initTestCase()
{
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
}

void tst_DemoShowcase::runCommandLeavesTheCheckoutAlone()
{
    GV_REQUIRE_PEER(have("git") && QDir(QStringLiteral(GV_SOURCE_DIR "/.git")).exists(), "git (git) and a git checkout",
                    "that the run command leaves the checkout alone");
    const QString before = gitStatus();
    QTemporaryDir dir;
    // The session script starts "<program> <project>": the program here is
    // the run command without a folder, so the demo path is taken.
    const QString wrapper = dir.filePath(QStringLiteral("run-demo"));
    QFile script(wrapper);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexec " GV_SOURCE_DIR "/scripts/run.sh\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("GV_RUN_NO_BUILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("GV_BUILD_DIR"), QStringLiteral(GV_BUILD_DIR));
    // The runtime keeps its daily log in the copy it plays.
    env.insert(QStringLiteral("VANTOR_SESSION_LOGS"), dir.filePath(QStringLiteral("data/Orvane/demo")));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("xvfb-run"),
                  { QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1024x768x24"),
                    QStringLiteral(GV_SOURCE_DIR "/tests/Vantor/app/vantor_session.sh"), wrapper, QString(),
                    QStringLiteral("logon"), QStringLiteral("operator"), QStringLiteral("operator") });
    // The session's own waits give up within two minutes, saying so.
    const bool ended = process.waitForFinished(170000);
    const QString output = QString::fromUtf8(process.readAll());
    QVERIFY2(ended, qPrintable(QStringLiteral("the session did not end within 170 s: ") + output));
    QVERIFY2(output.contains(QStringLiteral("exit=0")), qPrintable(output));

    // The copy holds the project, the history and the day's log; the
    // generator's sources and the Modbus variant stay behind.
    const QDir copy(dir.filePath(QStringLiteral("data/Orvane/demo")));
    for (const char *name : { "main.dat", "demo.dcp", "pagefiles/main.pvg", "pagefiles/charts.pvg", "demo.db" })
        QVERIFY2(copy.exists(QLatin1String(name)), name);
    const QString log = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".txt");
    QVERIFY2(copy.exists(log), qPrintable(copy.entryList().join(QLatin1Char(' '))));
    QFile day(copy.filePath(log));
    QVERIFY(day.open(QIODevice::ReadOnly));
    QVERIFY(day.readAll().contains("Event 1001 login: operator"));
    QVERIFY(!copy.exists(QStringLiteral("makedemo.cpp")));
    QVERIFY(!copy.exists(QStringLiteral("modbus")));
    QVERIFY(QDir(dir.path()).entryList({ QStringLiteral("*.txt") }).isEmpty());
    QCOMPARE(gitStatus(), before);
}

void tst_DemoShowcase::screenshotsShowEveryPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QRgb>("title");
    QTest::newRow("overview") << "overview" << qRgb(0x1F, 0x38, 0x64);
    QTest::newRow("trends") << "trends" << qRgb(0x37, 0x56, 0x23);
    QTest::newRow("alarms") << "alarms" << qRgb(0xC0, 0x00, 0x00);
    QTest::newRow("input") << "input" << qRgb(0x70, 0x30, 0xA0);
    QTest::newRow("charts") << "charts" << qRgb(0xBF, 0x8F, 0x00);
}

void tst_DemoShowcase::screenshotsShowEveryPage()
{
    QFETCH(QString, page);
    QFETCH(QRgb, title);
    if (!m_shot) {
        m_shot = true;
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_shots.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("GV_BUILD_DIR"), QStringLiteral(GV_BUILD_DIR));
        env.insert(QStringLiteral("GV_SHOTS_SETTLE"), QStringLiteral("1"));
        env.insert(QStringLiteral("GV_SHOTS_TREND"), QStringLiteral("0"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(GV_SOURCE_DIR "/scripts/screenshots.sh"), { m_shots.path() });
        QVERIFY(process.waitForFinished(120000));
        QVERIFY2(process.exitCode() == 0, process.readAll().constData());
    }
    const QImage image(m_shots.filePath(QStringLiteral("demo-%1.png").arg(page)));
    QVERIFY2(!image.isNull(), qPrintable(page));
    QCOMPARE(image.size(), QSize(800, 600));
    // The title bar in the page's colour, beside its white text.
    QCOMPARE(image.pixel(40, 20) & 0xFFFFFF, title & 0xFFFFFF);
    QCOMPARE(image.pixel(760, 50) & 0xFFFFFF, title & 0xFFFFFF);
    // Not blank below it: the page's shapes bring many colours.
    QSet<QRgb> colours;
    for (int y = 70; y < 530; y += 4)
        for (int x = 20; x < 780; x += 4)
            colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() > 20, qPrintable(QString::number(colours.size())));
    // The navigation bar marks this page's button.
    const int index = QStringList{ "overview", "trends", "alarms", "input", "charts" }.indexOf(page);
    QCOMPARE(image.pixel(40 + 154 * index, 550) & 0xFFFFFF, 0x1F3864u);
}

bool tst_DemoShowcase::playedShots()
{
    if (m_played)
        return !m_first.isNull() && !m_second.isNull();
    m_played = true;
    for (const char *name : { "demo.dcp", "main.dat" })
        if (!QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/") + QLatin1String(name), m_work.filePath(QLatin1String(name))))
            return false;
    if (!QDir(m_work.path()).mkpath(QStringLiteral("pagefiles")))
        return false;
    for (const QString &page : QDir(QStringLiteral(GV_SOURCE_DIR "/demo/pagefiles")).entryList(QDir::Files))
        if (!QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/pagefiles/") + page,
                         m_work.filePath(QStringLiteral("pagefiles/") + page)))
            return false;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_work.filePath(QStringLiteral("config")));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(m_work.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString shot = m_work.filePath(QStringLiteral("shot"));
    process.start(QStringLiteral("xvfb-run"),
                  { QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1024x768x24"),
                    QStringLiteral(GV_SOURCE_DIR "/tests/Vantor/app/vantor_session.sh"), QStringLiteral(VANTOR_EXE),
                    m_work.path(), QStringLiteral("shot"), QStringLiteral("operator"), QStringLiteral("operator"), shot,
                    QStringLiteral("2"), QStringLiteral("9") });
    // The session's own waits give up within two minutes, saying so.
    if (!process.waitForFinished(170000)) {
        m_playOutput = QStringLiteral("the session did not end within 170 s: ") + QString::fromUtf8(process.readAll());
        return false;
    }
    m_playOutput = QString::fromUtf8(process.readAll());
    if (!m_playOutput.contains(QStringLiteral("exit=0")))
        return false;
    m_first = QImage(shot + QStringLiteral("-2.png"));
    m_second = QImage(shot + QStringLiteral("-9.png"));
    return !m_first.isNull() && !m_second.isNull();
}

// The main page's table shows the simulated tags: its value cells change
// between two screenshots of the running program while the name cells
// stay.
void tst_DemoShowcase::tableCellsFollowTheTags()
{
    QVERIFY2(playedShots(), qPrintable(m_playOutput));
    // The table fills (30, 445) to (250, 530): names on the left, values
    // with their units on the right, under a dark header row.
    QCOMPARE(m_first.pixel(60, 455) & 0xFFFFFF, 0x1F3864u);
    const QRect names(40, 476, 90, 48);
    const QRect values(146, 476, 96, 48);
    QCOMPARE(m_first.copy(names), m_second.copy(names));
    QVERIFY(m_first.copy(values) != m_second.copy(values));
}

// The panel's clock has no value: it shows the running time, its hands
// turned on between the two screenshots while its crown stays.
void tst_DemoShowcase::clockShowsTheRunningTime()
{
    QVERIFY2(playedShots(), qPrintable(m_playOutput));
    // The clock fills (540, 310) to (700, 470): the hands within 74 of its
    // centre, the crown's edge outside the dial.
    const QRect hands(620 - 74, 390 - 74, 148, 148);
    const QRect crown(542, 385, 8, 10);
    QCOMPARE(m_first.copy(crown), m_second.copy(crown));
    int moved = 0;
    for (int y = hands.top(); y <= hands.bottom(); ++y)
        for (int x = hands.left(); x <= hands.right(); ++x)
            moved += m_first.pixel(x, y) != m_second.pixel(x, y);
    QVERIFY2(moved > 40, qPrintable(QString::number(moved)));
}

QTEST_MAIN(tst_DemoShowcase)
#include "tst_demoshowcase.moc"
