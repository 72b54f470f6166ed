// The file time stamp and the source file that carries one. Times are set on
// the files explicitly, so no test depends on how fast the disk ticks.
#include "Panelwright/panels/timestamp.h"

#include <QtTest>

namespace
{
// Whole seconds in UTC, seven apart: the times survive a file system that drops fractions, and the
// local time zone does not matter.
const QDateTime kFirst(QDate(2024, 3, 1), QTime(10, 0, 0), Qt::UTC);
const QDateTime kSecond(QDate(2024, 3, 1), QTime(10, 0, 7), Qt::UTC);

// Writes the content and then sets the modification time while the file is still open, as
// setFileTime() requires. Any failing step returns false, so callers wrap it in QVERIFY.
bool writeFile(const QString &path, const QByteArray &content, const QDateTime &modified)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Written out first: a later flush would stamp the file anew.
    if (f.write(content) != content.size() || !f.flush())
        return false;
    return f.setFileTime(modified, QFileDevice::FileModificationTime);
}
}

class TestTimeStamp : public QObject
{
    Q_OBJECT

private slots:
    // A short interval makes several checks fit into the waits of the slots below. It is set
    // before the first stamp is made and put back after the last slot.
    void initTestCase() { TimeStamp::setCheckIntervalForTests(20); }
    void cleanupTestCase() { TimeStamp::setCheckIntervalForTests(TimeStamp::CheckInterval); }
    void init() { QVERIFY(m_dir.isValid()); }

    void isUnchanged_data();
    void isUnchanged();
    void changedFileIsAnnouncedUntilTaken();
    void missingFileIsNeverAnnounced();
    void autoCheckOffAnnouncesNothing();
    void setFileName();
    void sourceFile();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // One folder for the whole run, so files outlive the slot or data row that wrote them. Slots
    // therefore use different file names.
    QTemporaryDir m_dir;
};

void TestTimeStamp::isUnchanged_data()
{
    QTest::addColumn<bool>("existsAtStart");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("unchanged");
    QTest::addColumn<QDateTime>("remembered");

    QTest::newRow("untouched") << true << "none" << true << kFirst;
    QTest::newRow("rewritten, same time") << true << "same time" << true << kFirst;
    QTest::newRow("modified later") << true << "new time" << false << kFirst;
    // An earlier time counts as a change too: the check is for a different time, not a newer one.
    QTest::newRow("modified earlier") << true << "old time" << false << kFirst;
    QTest::newRow("deleted") << true << "delete" << true << kFirst;
    // Has to come after the "deleted" row. The rows share page.js, and this one and the next
    // expect it to be absent, which that row's removal brings about.
    QTest::newRow("never there") << false << "none" << true << QDateTime();
    QTest::newRow("created later") << false << "new time" << false << QDateTime();
}

void TestTimeStamp::isUnchanged()
{
    QFETCH(bool, existsAtStart);
    QFETCH(QString, change);
    QFETCH(bool, unchanged);
    QFETCH(QDateTime, remembered);

    const QString file = path("page.js");
    if (existsAtStart)
        QVERIFY(writeFile(file, "a", kFirst));
    TimeStamp stamp(nullptr, file);
    QCOMPARE(stamp.fileName(), file);
    QVERIFY(stamp.isUnchanged());

    if (change == "same time")
        QVERIFY(writeFile(file, "b", kFirst));
    else if (change == "new time")
        QVERIFY(writeFile(file, "b", kSecond));
    else if (change == "old time")
        QVERIFY(writeFile(file, "b", kFirst.addSecs(-60)));
    else if (change == "delete")
        QVERIFY(QFile::remove(file));

    // Asking does not take the new time: after a change the stamp still holds the remembered one
    // until updateTimeStamp().
    QCOMPARE(stamp.isUnchanged(), unchanged);
    QCOMPARE(stamp.lastModified(), remembered);
    // Taking the time again: a present file is caught up, a missing one
    // keeps what was remembered.
    stamp.updateTimeStamp();
    QVERIFY(stamp.isUnchanged());
    if (QFile::exists(file))
        QCOMPARE(stamp.lastModified(), QFileInfo(file).lastModified());
    else
        QCOMPARE(stamp.lastModified(), remembered);
}

void TestTimeStamp::changedFileIsAnnouncedUntilTaken()
{
    const QString file = path("project.js");
    QVERIFY(writeFile(file, "a", kFirst));
    QObject owner;
    auto *stamp = new TimeStamp(&owner, file);
    QCOMPARE(stamp->parent(), &owner);
    QSignalSpy spy(stamp, &TimeStamp::timeStampChanged);
    stamp->setAutoCheck(true);
    QVERIFY(stamp->autoCheck());

    QVERIFY(writeFile(file, "b", kSecond));
    QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 1, 10000);
    // Not taken: the check keeps saying so.
    QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 3, 10000);
    QCOMPARE(stamp->lastModified(), kFirst);

    // Takes the new time before the count is cleared, so the ticks during the wait find nothing
    // different. qWait() runs the event loop, without which the timer could not fire and a count
    // of 0 would prove nothing.
    stamp->updateTimeStamp();
    spy.clear();
    QTest::qWait(200);
    QCOMPARE(spy.count(), 0);

    // The slot itself, without the timer.
    stamp->setAutoCheck(false);
    // The remembered time is kSecond by now, so going back to kFirst is a change. With the timer
    // off, the direct call gives exactly one signal.
    QVERIFY(writeFile(file, "c", kFirst));
    stamp->autoCheckTimeStamp();
    QCOMPARE(spy.count(), 1);
}

void TestTimeStamp::missingFileIsNeverAnnounced()
{
    const QString file = path("gone.js");
    QVERIFY(writeFile(file, "a", kFirst));
    TimeStamp stamp(nullptr, file);
    QSignalSpy spy(&stamp, &TimeStamp::timeStampChanged);
    stamp.setAutoCheck(true);

    QVERIFY(QFile::remove(file));
    QTest::qWait(200);
    // Called directly as well, so the silence does not depend on a tick having fallen into the
    // wait.
    stamp.autoCheckTimeStamp();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(stamp.lastModified(), kFirst);

    // Back with its old time it is the same file; with a new time it is not.
    QVERIFY(writeFile(file, "a", kFirst));
    stamp.autoCheckTimeStamp();
    QCOMPARE(spy.count(), 0);
    QVERIFY(writeFile(file, "b", kSecond));
    QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 1, 10000);
}

void TestTimeStamp::autoCheckOffAnnouncesNothing()
{
    const QString file = path("quiet.js");
    QVERIFY(writeFile(file, "a", kFirst));
    TimeStamp stamp(nullptr, file);
    QSignalSpy spy(&stamp, &TimeStamp::timeStampChanged);
    QVERIFY(!stamp.autoCheck());
    QVERIFY(writeFile(file, "b", kSecond));
    QTest::qWait(200);
    QCOMPARE(spy.count(), 0);

    // Switched on and off again before a tick could run.
    stamp.setAutoCheck(true);
    stamp.setAutoCheck(false);
    QVERIFY(!stamp.autoCheck());
    QTest::qWait(200);
    QCOMPARE(spy.count(), 0);
    // Shows that the file had really changed, so the silence above comes from the switch and not
    // from an unchanged file.
    QVERIFY(!stamp.isUnchanged());
}

void TestTimeStamp::setFileName()
{
    const QString first = path("one.js"), second = path("two.js");
    QVERIFY(writeFile(first, "a", kFirst));
    QVERIFY(writeFile(second, "b", kSecond));
    TimeStamp stamp(nullptr, first);
    // Takes the time of the new file at once. Had kFirst been kept, the stamp would report a
    // change straight away.
    stamp.setFileName(second);
    QCOMPARE(stamp.fileName(), second);
    QCOMPARE(stamp.lastModified(), kSecond);
    QVERIFY(stamp.isUnchanged());

    // A missing new path keeps the time of the old one.
    stamp.setFileName(path("none.js"));
    QCOMPARE(stamp.lastModified(), kSecond);
    // A missing file counts as unchanged, so the kept time raises no alarm.
    QVERIFY(stamp.isUnchanged());
}

void TestTimeStamp::sourceFile()
{
    const QString file = path("lib.js");
    QVERIFY(writeFile(file, "a", kFirst));
    SourceFile source(file, true);
    QCOMPARE(source.fileName(), file);
    QVERIFY(source.flag());
    QVERIFY(!source.secondFlag());
    QVERIFY(source.thirdFlag());
    QVERIFY(source.text().isEmpty());
    source.setText("Library");
    QCOMPARE(source.text(), QString("Library"));
    QVERIFY(!SourceFile(file, false).flag());

    // Held by reference, so the checks below see what refreshTimeStamp() does to the source file's
    // own stamp.
    TimeStamp &stamp = source.timeStamp();
    QCOMPARE(stamp.parent(), nullptr);
    QCOMPARE(stamp.fileName(), file);
    QCOMPARE(stamp.lastModified(), kFirst);
    QSignalSpy spy(&stamp, &TimeStamp::timeStampChanged);

    QVERIFY(writeFile(file, "b", kSecond));
    QVERIFY(!stamp.isUnchanged());
    source.refreshTimeStamp();
    QVERIFY(stamp.isUnchanged());
    QCOMPARE(stamp.lastModified(), kSecond);
    QVERIFY(QFile::remove(file));
    // Refreshing with the file gone keeps the last known time, as updateTimeStamp() does.
    source.refreshTimeStamp();
    QCOMPARE(stamp.lastModified(), kSecond);
    // Neither refresh announced anything, although the first one found a new time.
    QCOMPARE(spy.count(), 0);
}

// Timers and signals need an event loop but no windows, so the test also runs without a display.
QTEST_GUILESS_MAIN(TestTimeStamp)
#include "tst_timestamp.moc"
