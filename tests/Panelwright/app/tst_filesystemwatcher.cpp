/*
 * Watches paths in a fresh temporary folder, lets /bin/sh change them and compares the lists
 * delivered by pathsChanged with the expected ones. Two tests check only how often a path is held
 * and need no event loop. The others attach a signal spy before the shell runs and wait on it
 * afterwards, because run() blocks until the command has ended and the notices are collected while
 * the spy waits.
 */
#include "Panelwright/app/filesystemwatcher.h"

#include <QtTest/QtTest>

// The watcher against real changes made by the shell's tools.
class tst_FileSystemWatcher : public QObject
{
    Q_OBJECT

    static void run(const QString &command)
    {
        // A check that fails in here returns from run() alone; the calling test goes on, though
        // QtTest has already recorded the failure.
        QProcess process;
        process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 0);
    }

private slots:
    void counting();
    void oneNoticePerBurst_data();
    void oneNoticePerBurst();
    void removedPathGivesNoNotice();
    void replacedFileStaysWatched();
    void clearRestartsCounts();
};

// Every user of a path holds it; missing paths count nothing and give no
// warning; an unknown existing path gives one.
void tst_FileSystemWatcher::counting()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    // The temporary QFile creates the empty file and closes it again at the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    const QString missing = dir.filePath(QStringLiteral("missing"));
    FileSystemWatcher watcher;
    // The file is held twice but listed once, so the first removal below leaves it watched and the
    // second lets it go.
    watcher.addPaths({file, file, missing});
    QCOMPARE(watcher.watchedPaths(), QStringList{file});
    watcher.removePaths({file});
    QCOMPARE(watcher.watchedPaths(), QStringList{file});
    watcher.removePaths({file});
    QVERIFY(watcher.watchedPaths().isEmpty());
    watcher.removePaths({missing});
    // ignoreMessage() must come before the call that warns, and it fails the test if the warning
    // never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^FileSystemWatcher: Path was never added: .*a\\.txt")));
    watcher.removePaths({file});
    QVERIFY(watcher.watchedPaths().isEmpty());
}

void tst_FileSystemWatcher::oneNoticePerBurst_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("reported");
    QTest::newRow("touch") << "touch a.txt" << "a.txt";
    // The rename puts another file under the watched name, unlike touch, which changes the file in
    // place.
    QTest::newRow("mv over the file") << "echo new > b.tmp && mv b.tmp a.txt" << "a.txt";
    QTest::newRow("rm") << "rm a.txt" << "a.txt";
    QTest::newRow("burst of 50") << "for i in $(seq 1 50); do echo $i >> a.txt; done" << "a.txt";
    QTest::newRow("new file in the folder") << "touch c.txt" << ".";
}

void tst_FileSystemWatcher::oneNoticePerBurst()
{
    QFETCH(QString, command);
    QFETCH(QString, reported);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("old\n");
    f.close();
    FileSystemWatcher watcher;
    // "." stands for the folder itself, whose path is known only once the temporary folder exists.
    watcher.addPaths({reported == QLatin1String(".") ? dir.path() : file});
    QSignalSpy batches(&watcher, &FileSystemWatcher::pathsChanged);
    run(QStringLiteral("cd '%1' && %2").arg(dir.path(), command));
    QVERIFY(batches.wait(3000));
    // Nothing more follows the batch.
    QVERIFY(!batches.wait(800));
    QCOMPARE(batches.count(), 1);
    const QString expected = reported == QLatin1String(".") ? dir.path() : file;
    QCOMPARE(batches.at(0).at(0).toStringList(), QStringList{expected});
}

void tst_FileSystemWatcher::removedPathGivesNoNotice()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    QFile(file).open(QIODevice::WriteOnly);
    FileSystemWatcher watcher;
    watcher.addPaths({file, dir.path()});
    watcher.removePaths({file, dir.path()});
    QSignalSpy batches(&watcher, &FileSystemWatcher::pathsChanged);
    // One existing file changes and one new file appears, so a leftover watch on either the file
    // or the folder would report.
    run(QStringLiteral("cd '%1' && touch a.txt && touch b.txt").arg(dir.path()));
    QVERIFY(!batches.wait(900));
}

// After a move over it, the batch puts the file back under watch, so the
// next change is seen too.
void tst_FileSystemWatcher::replacedFileStaysWatched()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    QFile(file).open(QIODevice::WriteOnly);
    FileSystemWatcher watcher;
    watcher.addPaths({file});
    QSignalSpy batches(&watcher, &FileSystemWatcher::pathsChanged);
    run(QStringLiteral("cd '%1' && echo 1 > n.tmp && mv n.tmp a.txt").arg(dir.path()));
    // The second change must wait for this batch, since the batch is what puts the new file under
    // watch.
    QVERIFY(batches.wait(3000));
    run(QStringLiteral("cd '%1' && echo 2 >> a.txt").arg(dir.path()));
    QVERIFY(batches.wait(3000));
    QCOMPARE(batches.count(), 2);
}

void tst_FileSystemWatcher::clearRestartsCounts()
{
    QTemporaryDir dir;
    FileSystemWatcher watcher;
    watcher.addPaths({dir.path(), dir.path()});
    watcher.clear();
    QVERIFY(watcher.watchedPaths().isEmpty());
    // Had clear() kept the old count of two, this one add and one remove would leave the folder
    // watched.
    watcher.addPaths({dir.path()});
    watcher.removePaths({dir.path()});
    QVERIFY(watcher.watchedPaths().isEmpty());
}

QTEST_GUILESS_MAIN(tst_FileSystemWatcher)
#include "tst_filesystemwatcher.moc"
