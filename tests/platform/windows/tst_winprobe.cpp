/*
 * Runs the probe program as a child process and passes when it exits normally with code 0. One
 * test starts the program named by GV_WINPROBE, the other builds winprobe.cpp with MinGW and
 * starts the result through wine. Both hand over this process's id, which the probe works into its
 * object and file names, and a temporary working directory, where it writes its file.
 */
#include "tests/peerrequired.h"

#include <QtTest/QtTest>

// The same probe against this tree's layer and, where a Windows compiler
// and wine are installed, against the real system.
class tst_WinProbe : public QObject
{
    Q_OBJECT

private slots:
    void layerAnswersAsWindows();
    void windowsAnswersUnderWine();

private:
    static void runProbe(const QString &program, const QStringList &arguments, const QString &dir,
                         const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());
};

// A failing QVERIFY2 returns from this helper only, not from the test that called it, so a call
// belongs at the end of a test.
void tst_WinProbe::runProbe(const QString &program, const QStringList &arguments, const QString &dir,
                            const QProcessEnvironment &env)
{
    QProcess probe;
    probe.setWorkingDirectory(dir);
    probe.setProcessEnvironment(env);
    probe.start(program, arguments);
    // Wine makes its prefix at the first start, which a loaded machine stretches.
    QVERIFY2(probe.waitForFinished(300000), qPrintable(program));
    const QByteArray said = probe.readAllStandardOutput();
    // The probe prints its failed checks to standard output, so that text serves as the failure
    // message.
    QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0, said.constData());
}

void tst_WinProbe::layerAnswersAsWindows()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    runProbe(QStringLiteral(GV_WINPROBE), {QString::number(QCoreApplication::applicationPid())}, dir.path());
}

void tst_WinProbe::windowsAnswersUnderWine()
{
    const QString compiler = QStandardPaths::findExecutable(QStringLiteral("x86_64-w64-mingw32-g++"));
    const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    GV_REQUIRE_PROGRAMS("the probe built for Windows and run under wine", "x86_64-w64-mingw32-g++", "wine");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString exe = dir.filePath(QStringLiteral("winprobe.exe"));
    QProcess build;
    // Linked statically, so the program does not need the compiler's runtime DLLs, which wine
    // might not find.
    build.start(compiler, {QStringLiteral("-std=c++17"), QStringLiteral("-static"), QStringLiteral("-O1"),
                           QStringLiteral(GV_TEST_DATA_DIR "/winprobe.cpp"), QStringLiteral("-o"), exe});
    QVERIFY(build.waitForFinished(180000));
    QVERIFY2(build.exitCode() == 0, build.readAllStandardError().constData());
    // Wine keeps its prefix in the test's folder, not in the home.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WINEPREFIX"), dir.filePath(QStringLiteral("wine")));
    env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    // Wine is the program started here; the exe is its first argument, and the id after it reaches
    // the probe as argv[1].
    runProbe(wine, {exe, QString::number(QCoreApplication::applicationPid())}, dir.path(), env);
}

QTEST_GUILESS_MAIN(tst_WinProbe)
#include "tst_winprobe.moc"
