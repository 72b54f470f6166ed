/*
 * Checks the files written by customMessageHandler: the line format, one file per date, a file
 * that cannot be opened, many threads, and processes that die. The handler writes into the current
 * directory, so the tests make a temporary folder current, fix the time with SetLogClock where it
 * matters, and read the result through LogOf() and ReadLines(). Cases that need a process without
 * an application object, or one that crashes, start this same executable again in a child mode,
 * which main() handles before it creates QCoreApplication.
 */
#include "Vantor/history/custommessagehandler.h"

#include <QtTest/QtTest>

#include <csignal>
#include <thread>
#include <vector>

// Child modes run before any application object exists, as the runtime's
// entry does: "--child-before-app <dir>" logs and exits, "--child-kill <dir>
// <n>" logs n lines, says "ready" and waits to be killed.
static int RunChild(int argc, char **argv)
{
    const QString mode = QString::fromLocal8Bit(argv[1]);
    // Comes before the first message, because the log lands in the current directory. main() has
    // checked that argv[2] exists.
    QDir::setCurrent(QString::fromLocal8Bit(argv[2]));
    qInstallMessageHandler(customMessageHandler);
    if (mode == QLatin1String("--child-before-app")) {
        qWarning("before the application object");
        qDebug("plain debug");
        return 0;
    }
    const int n = argc > 3 ? atoi(argv[3]) : 100;
    for (int i = 0; i < n; ++i)
        qWarning("line %d of the killed child", i);
    // Written with stdio, so it does not pass through the handler. Standard output is a pipe here
    // and therefore buffered; without the flush the parent would wait in vain.
    fputs("ready\n", stdout);
    fflush(stdout);
    // Never returns, so no exit code or destructor gets a chance to write out lines still held in
    // memory.
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

class tst_CustomMessageHandler : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_oldDir;

    // A missing file gives an empty list, just like an empty one. Text that ends in a newline
    // splits into one empty part too many, and that part is dropped.
    QStringList ReadLines(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // 9 March 2026 gives 2026-03-09.txt, the name the handler must choose for that day.
    QString LogOf(const QDate &day) { return m_dir.filePath(day.toString(QStringLiteral("yyyy-MM-dd")) + ".txt"); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_oldDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }
    void cleanupTestCase()
    {
        SetLogClock({});
        // Leaves the temporary folder before m_dir removes it.
        QDir::setCurrent(m_oldDir);
    }
    void cleanup()
    {
        // The clock set by eachDateItsOwnFile() refers to a local variable, so it must not outlive
        // that test.
        SetLogClock({});
        // Three tests let a child write to today's file and count its lines exactly, so nothing
        // may stay from the test before.
        for (const QString &f : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(f));
    }

    void lineByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("function");
        QTest::addColumn<QString>("expected");
        QTest::newRow("debug is the bare text") << int(QtDebugMsg) << QByteArray("a.cpp") << 12
                                                << QByteArray("f()") << "value 5";
        QTest::newRow("warning with milliseconds")
            << int(QtWarningMsg) << QByteArray("page.cpp") << 77 << QByteArray("void Open()")
            << "09:05:03.007:Warning: at:page.cpp,77 on void Open(); value 5";
        QTest::newRow("critical") << int(QtCriticalMsg) << QByteArray("x.cpp") << 3 << QByteArray("g")
                                  << "09:05:03.007:Critical: at:x.cpp,3 on g; value 5";
        QTest::newRow("info") << int(QtInfoMsg) << QByteArray("y.cpp") << 9 << QByteArray("h")
                              << "09:05:03.007:Info: at:y.cpp,9 on h; value 5";
        QTest::newRow("source file without its folders")
            << int(QtWarningMsg) << QByteArray("/home/build/panel/Vantor/app/page.cpp") << 77
            << QByteArray("void Open()") << "09:05:03.007:Warning: at:page.cpp,77 on void Open(); value 5";
        QTest::newRow("relative source file") << int(QtCriticalMsg) << QByteArray("../Vantor/app/x.cpp") << 3
                                              << QByteArray("g") << "09:05:03.007:Critical: at:x.cpp,3 on g; value 5";
        QTest::newRow("context without names") << int(QtWarningMsg) << QByteArray() << 0 << QByteArray()
                                               << "09:05:03.007:Warning: at:,0 on ; value 5";
    }
    void lineByType()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, file);
        QFETCH(int, line);
        QFETCH(QByteArray, function);
        QFETCH(QString, expected);
        // Small numbers throughout, so that missing zero padding would show: 9, 5, 3 and 7 become
        // 09:05:03.007.
        const QDateTime at(QDate(2026, 3, 9), QTime(9, 5, 3, 7));
        SetLogClock([at] { return at; });
        // Empty names become null pointers, which is what Qt passes when a build leaves out the
        // message context; the expected line shows them as empty text.
        const QMessageLogContext context(file.isEmpty() ? nullptr : file.constData(), line,
                                         function.isEmpty() ? nullptr : function.constData(), "default");
        customMessageHandler(QtMsgType(type), context, QStringLiteral("value 5"));
        // A second line shows that the first ended with a newline and that the file is appended
        // to.
        customMessageHandler(QtDebugMsg, context, QStringLiteral("second"));
        QCOMPARE(ReadLines(LogOf(at.date())), QStringList({expected, QStringLiteral("second")}));
        // The handler may not leave the process in another folder. The expected path is made
        // canonical because the temporary folder may be reached through a link.
        QCOMPARE(QDir::currentPath(), QDir(m_dir.path()).canonicalPath());
    }

    void eachDateItsOwnFile()
    {
        QDateTime now(QDate(2026, 5, 31), QTime(23, 59, 59, 999));
        // Captured by reference, so assigning now below moves the handler's clock, here by one
        // millisecond across midnight.
        SetLogClock([&now] { return now; });
        qInstallMessageHandler(customMessageHandler);
        qWarning("before midnight");
        now = QDateTime(QDate(2026, 6, 1), QTime(0, 0, 0, 0));
        qWarning("after midnight");
        // Takes the handler out before the checks, so that later messages do not go to the log.
        qInstallMessageHandler(nullptr);
        const QStringList before = ReadLines(LogOf(QDate(2026, 5, 31)));
        const QStringList after = ReadLines(LogOf(QDate(2026, 6, 1)));
        QCOMPARE(before.size(), 1);
        // Only the start and the end are compared: the file, line and function in between depend
        // on the build.
        QVERIFY(before[0].startsWith("23:59:59.999:Warning: at:"));
        QVERIFY(before[0].endsWith("; before midnight"));
        QCOMPARE(after.size(), 1);
        QVERIFY(after[0].startsWith("00:00:00.000:Warning: at:"));
        QVERIFY(after[0].endsWith("; after midnight"));
    }

    void unwritableFileLosesOnlyThatLine()
    {
        const QDateTime at(QDate(2026, 7, 1), QTime(12, 0));
        SetLogClock([at] { return at; });
        const QMessageLogContext context;
        // A directory in the file's place cannot be opened for writing,
        // whoever runs the test.
        QVERIFY(QDir(m_dir.path()).mkdir("2026-07-01.txt"));
        customMessageHandler(QtWarningMsg, context, QStringLiteral("lost"));
        QVERIFY(QDir(m_dir.path()).rmdir("2026-07-01.txt"));
        // With the folder gone the very next message must get through, so one failure may not
        // switch logging off.
        customMessageHandler(QtDebugMsg, context, QStringLiteral("kept"));
        QCOMPARE(ReadLines(LogOf(at.date())), QStringList({QStringLiteral("kept")}));
        QCOMPARE(QDir::currentPath(), QDir(m_dir.path()).canonicalPath());
    }

    void threadsNeverInterleave()
    {
        const QDateTime at(QDate(2026, 8, 2), QTime(8, 0));
        SetLogClock([at] { return at; });
        enum { Threads = 8, Lines = 300 };
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t) {
            threads.emplace_back([t] {
                // Long lines make a torn write likely if lines were split.
                const QString body = QString(400, QChar('a' + t));
                const QMessageLogContext context;
                for (int i = 0; i < Lines; ++i)
                    customMessageHandler(QtDebugMsg, context, QStringLiteral("%1:%2:%3").arg(t).arg(i).arg(body));
            });
        }
        for (std::thread &th : threads)
            th.join();
        const QStringList lines = ReadLines(LogOf(at.date()));
        // 8 threads with 300 lines each must give exactly 2400 lines.
        QCOMPARE(lines.size(), Threads * Lines);
        QVector<int> next(Threads, 0);
        for (const QString &line : lines) {
            const QStringList parts = line.split(':');
            QCOMPARE(parts.size(), 3);
            const int t = parts[0].toInt();
            QVERIFY(t >= 0 && t < Threads);
            // Lines of different threads may mix in any order, but each thread's own numbers must
            // run 0, 1, 2 and on without a gap.
            QCOMPARE(parts[1].toInt(), next[t]++);
            QCOMPARE(parts[2], QString(400, QChar('a' + t)));
        }
    }

    void beforeApplicationObject()
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--child-before-app", m_dir.path()});
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitCode(), 0);
        // The child sets no clock of its own, so its file bears today's date.
        const QStringList lines = ReadLines(LogOf(QDate::currentDate()));
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].contains(":Warning: at:"));
        QVERIFY(lines[0].endsWith("; before the application object"));
        QCOMPARE(lines[1], QStringLiteral("plain debug"));
    }

    void killedChildKeepsEveryLine()
    {
        enum { Lines = 500 };
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {"--child-kill", m_dir.path(), QString::number(Lines)});
        QVERIFY(child.waitForStarted(10000));
        QByteArray said;
        // Output may arrive in pieces, so it is gathered until the word is complete; a timeout or
        // an ended child also leaves the loop.
        while (!said.contains("ready") && child.waitForReadyRead(10000))
            said += child.readAllStandardOutput();
        QVERIFY2(said.contains("ready"), said.constData());
        QCOMPARE(child.state(), QProcess::Running);
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QStringList lines = ReadLines(LogOf(QDate::currentDate()));
        // SIGKILL cannot be caught, so the 500 lines are there only if each had been handed to the
        // system before the kill.
        QCOMPARE(lines.size(), int(Lines));
        for (int i = 0; i < Lines; ++i)
            QVERIFY2(lines[i].endsWith(QStringLiteral("; line %1 of the killed child").arg(i)), qPrintable(lines[i]));
    }

    void fatalWritesThenAborts()
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--child-fatal", m_dir.path()});
        QVERIFY(child.waitForFinished(10000));
        // qFatal() ends in an abort, which QProcess reports as a crash; the line has to be written
        // before that.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QStringList lines = ReadLines(LogOf(QDate::currentDate()));
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].contains(":Fatal: at:"));
        QVERIFY(lines[0].endsWith("; the end"));
    }
};

int main(int argc, char **argv)
{
    // Has to come ahead of QCoreApplication below, as the children log without one. qFatal() does
    // not return, so this branch never reaches RunChild().
    if (argc >= 3 && QByteArray(argv[1]) == "--child-fatal") {
        QDir::setCurrent(QString::fromLocal8Bit(argv[2]));
        qInstallMessageHandler(customMessageHandler);
        qFatal("the end");
    }
    if (argc >= 3 && QByteArray(argv[1]).startsWith("--child-"))
        return RunChild(argc, argv);
    QCoreApplication app(argc, argv);
    tst_CustomMessageHandler test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_custommessagehandler.moc"
