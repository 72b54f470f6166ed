/*
 * Runs the System V side of Sharememory against real kernel segments and judges it by return
 * values, by the exact text printed and by what ipcsRow() reports for the key. Names are
 * registered with forget() before a segment is made, and cleanup() removes what is left of them
 * after each test. Forked children play the other process where attachment or ownership matters,
 * and report by exit status or through a pipe. StdoutCapture is started just before the calls
 * whose messages are checked.
 */
#include "Vantor/core/sharememory.h"

#include "ipcsrow.h"
#include "stdoutcapture.h"

#include <QtTest/QtTest>

#include <pwd.h>
#include <signal.h>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Segment keys are system wide, so the process id keeps parallel runs apart and the suffix keeps
// the tests of one run apart. Process 4711 with suffix "table" gets "tst_sharememory.4711.table".
QByteArray uniqueName(const char *suffix)
{
    return QByteArray("tst_sharememory.") + QByteArray::number(getpid()) + '.' + suffix;
}

} // namespace

class tst_Sharememory : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void keyIsStringHash_data();
    void keyIsStringHash();
    void runtimeTableKey();
    void createShowsKeySizeAndOwnerOnlyPerms();
    void createFailures_data();
    void createFailures();
    void secondProcessOpensSameSegment();
    void openWithoutSegment();
    void setNameDetaches();
    void destroyWithoutIdDoesNothing();
    void segmentOfAnotherOwnerIsNotAttached();
    void segmentOpenToOthersIsNotAttached();
    void segmentMadeByAnotherUserIsNotAttached();
    void staleSegmentIsReplaced();
    void segmentAttachedElsewhereIsLeftAlone();

private:
    // Call this before the segment is made, so that a check failing in between still leaves the
    // name to cleanup(). A name that never got a segment is skipped there.
    void forget(const QByteArray &name) { m_names.append(name); }
    QList<QByteArray> m_names;
};

// Qt Test calls this after every test function and every data row, failed ones included. System V
// segments outlive the process that made them, so without it a failed test would leave its segment
// in the kernel.
void tst_Sharememory::cleanup()
{
    for (const QByteArray &n : qAsConst(m_names)) {
        // Size 0 without IPC_CREAT only looks the key up. The result is -1 when the test has
        // already removed its segment.
        const int id = shmget(Sharememory::keyOf(n), 0, 0);
        // A segment's creator may remove it even after giving it to another user, so this also
        // works for the segment handed to uid 65534.
        if (id != -1)
            shmctl(id, IPC_RMID, nullptr);
    }
    m_names.clear();
}

// MurmurHash64A eats eight-byte blocks and then a tail of up to seven bytes. The rows cover no
// input, a tail alone, whole blocks alone and both: "runtime.rtdb" has 12 bytes, one block and a
// tail of four. The last row has bytes above 0x7f, which would hash differently if they were read
// as signed.
void tst_Sharememory::keyIsStringHash_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("a");
    QTest::newRow("seven bytes, tail only") << QByteArray("abcdefg");
    QTest::newRow("eight bytes, one block") << QByteArray("abcdefgh");
    QTest::newRow("block and tail") << QByteArray("runtime.rtdb");
    QTest::newRow("two blocks") << QByteArray("0123456789abcdef");
    QTest::newRow("service name") << QByteArray("LindrelTime.MemoryMessageService");
    QTest::newRow("high bytes") << QStringLiteral("变量表\xff").toUtf8();
}

// The platform's string hash is the same MurmurHash64A with the same seed.
void tst_Sharememory::keyIsStringHash()
{
    QFETCH(QByteArray, name);
    const size_t expected = std::hash<std::string>{}(std::string(name.constData(), size_t(name.size())));
    // The key is the low half of the 64-bit hash, taken as signed: a hash of 0x1122334489abcdef
    // would give 0x89abcdef, which is -1985229329.
    QCOMPARE(Sharememory::keyOf(name), qint32(quint32(quint64(expected))));
}

void tst_Sharememory::runtimeTableKey()
{
    // A fixed number catches a change that the comparison with std::hash would miss if both sides
    // changed together. It is compared unsigned because its top bit is set, which makes the qint32
    // key negative.
    QCOMPARE(quint32(Sharememory::keyOf("runtime.rtdb")), 0x9a6fe886u);
}

// Follows one segment through its life: create() makes it without attaching, the first open()
// attaches, a second open() returns the same pointer without raising the count, and destroy() with
// resetHandle() makes it vanish.
void tst_Sharememory::createShowsKeySizeAndOwnerOnlyPerms()
{
    const QByteArray name = uniqueName("table");
    forget(name);
    Sharememory mem(name);
    QVERIFY(mem.create(840000));
    const IpcsRow row = ipcsRow(Sharememory::keyOf(name));
    QVERIFY(row.found);
    QCOMPARE(row.perms, QStringLiteral("600"));
    QCOMPARE(row.bytes, qint64(840000));
    QCOMPARE(row.nattch, 0);
    // Only the first ten characters of the user name are compared, so a longer name still matches
    // the owner column.
    QCOMPARE(row.owner, QString::fromLocal8Bit(getpwuid(geteuid())->pw_name).left(10));

    auto *p = static_cast<unsigned char *>(mem.open());
    QVERIFY(p);
    QCOMPARE(ipcsRow(Sharememory::keyOf(name)).nattch, 1);
    QCOMPARE(mem.open(), static_cast<void *>(p)); // attached once
    QCOMPARE(ipcsRow(Sharememory::keyOf(name)).nattch, 1);
    // The last byte lies beyond 205 pages of 4096 bytes (839680), so this write would fault if the
    // mapping ended a page short.
    p[839999] = 0x5a;

    // The kernel keeps a segment marked for removal until its last detach, so the row can be
    // expected to be gone only after both calls.
    mem.destroy();
    mem.resetHandle();
    QVERIFY(!ipcsRow(Sharememory::keyOf(name)).found);
}

// createTwice makes a first create() on the same object succeed; leftOver plants a segment under
// the key before the object exists.
void tst_Sharememory::createFailures_data()
{
    QTest::addColumn<unsigned>("size");
    QTest::addColumn<bool>("createTwice");
    QTest::addColumn<bool>("leftOver");
    QTest::addColumn<QString>("message");
    QTest::newRow("size 0") << 0u << false << false
        << "[Sharememory::create] can not create sharememory,size you pass must greater than 0.";
    QTest::newRow("same object twice") << 64u << true << false
        << "[Sharememory::create] the sharememory you want is existed.";
    // Stale segments of this user are replaced (see staleSegmentIsReplaced);
    // one open to others is not.
    QTest::newRow("left over, open to the group") << 64u << false << true
        << "[Sharememory::create] create sharememory failed,maybe it is existed or an unkown error occurs.";
}

void tst_Sharememory::createFailures()
{
    QFETCH(unsigned, size);
    QFETCH(bool, createTwice);
    QFETCH(bool, leftOver);
    QFETCH(QString, message);
    // The row's tag becomes part of the name, so each row works on a key of its own.
    const QByteArray name = uniqueName(QTest::currentDataTag());
    forget(name);
    // The planted segment has 32 bytes while the row asks for 64, so the size read back later
    // tells whether it was replaced.
    if (leftOver)
        QVERIFY(shmget(Sharememory::keyOf(name), 32, IPC_CREAT | IPC_EXCL | 0660) != -1);
    Sharememory mem(name);
    if (createTwice)
        QVERIFY(mem.create(size));

    // Starts after the first create(), so that only the output of the failing one is compared.
    StdoutCapture out;
    QVERIFY(!mem.create(size));
    QCOMPARE(out.finish(), message);

    if (leftOver) // the left-over segment is still there, untouched
        QCOMPARE(ipcsRow(Sharememory::keyOf(name)).bytes, qint64(32));
    if (size == 0) { // nothing known: a later create still works
        QVERIFY(mem.create(16));
        QVERIFY(ipcsRow(Sharememory::keyOf(name)).found);
    }
}

void tst_Sharememory::secondProcessOpensSameSegment()
{
    const QByteArray name = uniqueName("shared");
    forget(name);
    Sharememory mine(name);
    QVERIFY(mine.create(4096));
    // The child changes this memory behind the compiler's back; volatile makes the parent really
    // read p[1] after the wait.
    auto *p = static_cast<volatile char *>(mine.open());
    QVERIFY(p);
    // Written before the fork, so the child cannot look before it lands.
    p[0] = 'A';

    const pid_t child = fork();
    // The child reports through its exit status, as a failed Qt check there would not reach the
    // parent. _exit() skips destructors, so the child's copy of mine does not act on the segment.
    if (child == 0) {
        Sharememory theirs(name);
        const bool created = theirs.create(4096);
        auto *q = static_cast<char *>(theirs.open());
        if (!created && q && q[0] == 'A') {
            q[1] = 'B';
            _exit(0);
        }
        _exit(1);
    }
    int status = 0;
    // Besides reaping the child, the wait makes sure its write of 'B' has happened before p[1] is
    // compared.
    waitpid(child, &status, 0);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(p[1], 'B');
}

void tst_Sharememory::openWithoutSegment()
{
    // No forget() is needed, since nothing here makes a segment.
    Sharememory mem(uniqueName("nobody"));
    StdoutCapture out;
    QVERIFY(!mem.open());
    QCOMPARE(out.finish(), QStringLiteral("[Sharememory::open] open sharememory failed,maybe it is not existed."));
    mem.destroy(); // no id: nothing happens
}

void tst_Sharememory::setNameDetaches()
{
    const QByteArray first = uniqueName("first");
    const QByteArray second = uniqueName("second");
    forget(first);
    forget(second);
    Sharememory a(first), b(second);
    QVERIFY(a.create(64));
    QVERIFY(b.create(128));
    auto *pa = static_cast<char *>(a.open());
    auto *pb = static_cast<char *>(b.open());
    QVERIFY(pa && pb);
    pb[0] = 'S';
    QCOMPARE(ipcsRow(Sharememory::keyOf(first)).nattch, 1);

    a.setName(second);
    QCOMPARE(a.getName(), second);
    QCOMPARE(ipcsRow(Sharememory::keyOf(first)).nattch, 0);
    // a never called create() for the second name, so open() has to find the segment by name. The
    // 'S' written through b shows it is the same memory, and the count of 2 is b's attachment plus
    // a's.
    auto *pa2 = static_cast<char *>(a.open());
    QVERIFY(pa2);
    QCOMPARE(pa2[0], 'S');
    QCOMPARE(ipcsRow(Sharememory::keyOf(second)).nattch, 2);
}

void tst_Sharememory::destroyWithoutIdDoesNothing()
{
    const QByteArray name = uniqueName("kept");
    forget(name);
    Sharememory owner(name);
    QVERIFY(owner.create(64));
    {
        Sharememory other(name);
        // destroy() goes by the id the object holds, not by its name. other shares the name but
        // has neither created nor opened anything, so the owner's segment has to survive both this
        // call and other's destructor.
        other.destroy();
    }
    QVERIFY(ipcsRow(Sharememory::keyOf(name)).found);
}

void tst_Sharememory::segmentOfAnotherOwnerIsNotAttached()
{
    const QByteArray name = uniqueName("foreign");
    forget(name);
    // Mode 0666 lets the kernel admit anyone, so the refusal has to come from the check inside
    // open().
    const int id = shmget(Sharememory::keyOf(name), 64, IPC_CREAT | IPC_EXCL | 0666);
    QVERIFY(id != -1);
    shmid_ds info;
    // IPC_SET writes owner, group and mode together, so the current values are read first and only
    // the uid is changed.
    QCOMPARE(shmctl(id, IPC_STAT, &info), 0);
    info.shm_perm.uid = 65534;
    if (shmctl(id, IPC_SET, &info) != 0)
        QSKIP("giving a segment to another user needs root");
    QCOMPARE(ipcsRow(Sharememory::keyOf(name)).owner, QStringLiteral("nobody"));

    Sharememory mem(name);
    StdoutCapture out;
    QVERIFY(!mem.open());
    QCOMPARE(out.finish(), QStringLiteral("[Sharememory::open] open sharememory failed,it belongs to another user."));
    QCOMPARE(ipcsRow(Sharememory::keyOf(name)).nattch, 0);
}

void tst_Sharememory::segmentOpenToOthersIsNotAttached()
{
    const QByteArray name = uniqueName("groupreadable");
    forget(name);
    // The owner is this user and the only extra bit is group read, so this shows that a single bit
    // beyond 0600 is enough for a refusal.
    QVERIFY(shmget(Sharememory::keyOf(name), 64, IPC_CREAT | IPC_EXCL | 0640) != -1);
    Sharememory mem(name);
    StdoutCapture out;
    QVERIFY(!mem.open());
    QCOMPARE(out.finish(), QStringLiteral("[Sharememory::open] open sharememory failed,other users may read or write it."));
    QCOMPARE(ipcsRow(Sharememory::keyOf(name)).nattch, 0);
}

void tst_Sharememory::segmentMadeByAnotherUserIsNotAttached()
{
    // Another local user makes the segment open to all and hands it to us;
    // its creator stays theirs.
    if (geteuid() != 0)
        QSKIP("a child that changes its user needs root");
    const QByteArray name = uniqueName("planted");
    forget(name);
    const uid_t me = geteuid();
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group.
        if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)
            _exit(2);
        const int id = shmget(Sharememory::keyOf(name), 64, IPC_CREAT | IPC_EXCL | 0666);
        shmid_ds info;
        if (id == -1 || shmctl(id, IPC_STAT, &info) != 0)
            _exit(3);
        info.shm_perm.uid = me;
        _exit(shmctl(id, IPC_SET, &info) == 0 ? 0 : 4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    QVERIFY(WIFEXITED(status));
    // The status names the step that failed: 2 for changing user, 3 for making or reading the
    // segment, 4 for handing it over.
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(ipcsRow(Sharememory::keyOf(name)).owner, QString::fromLocal8Bit(getpwuid(me)->pw_name));

    // The owner uid is now ours, so only the creator uid, which IPC_SET cannot change, gives the
    // segment away. Its mode is 0666 too, so the expected message also pins that ownership is
    // judged before the mode.
    Sharememory mem(name);
    StdoutCapture out;
    QVERIFY(!mem.open());
    QVERIFY(!mem.create(64)); // not ours to remove either
    // Both calls print into one capture; only the first line, from open(), is pinned.
    const QStringList lines = out.finish().split('\n');
    QCOMPARE(lines.first(), QStringLiteral("[Sharememory::open] open sharememory failed,it belongs to another user."));
    QCOMPARE(ipcsRow(Sharememory::keyOf(name)).nattch, 0);
    QVERIFY(ipcsRow(Sharememory::keyOf(name)).found);
}

namespace {

// A child process that creates and attaches the segment, tells the parent
// through a pipe and then waits to be killed.
pid_t holdSegment(const QByteArray &name)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        ::close(ready[0]);
        Sharememory mem(name);
        // The answer is sent after both calls, so a parent that has read 'y' knows the segment
        // exists and is attached.
        const char ok = mem.create(32) && mem.open() ? 'y' : 'n';
        if (::write(ready[1], &ok, 1) != 1)
            _exit(1);
        // pause() returns after a handled signal, hence the loop.
        for (;;)
            pause();
    }
    ::close(ready[1]);
    // With the parent's write end closed, a child that dies before writing causes end of file:
    // read() returns 0 instead of blocking, and the result is -1.
    char ok = 'n';
    const bool told = ::read(ready[0], &ok, 1) == 1;
    ::close(ready[0]);
    return told && ok == 'y' ? child : -1;
}

// SIGKILL leaves the child no chance to run destructors, so its segment stays. The kernel detaches
// it as the process ends, and the wait makes that visible to the caller.
void killAndReap(pid_t child)
{
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

} // namespace

void tst_Sharememory::staleSegmentIsReplaced()
{
    const QByteArray name = uniqueName("stale");
    forget(name);
    const pid_t child = holdSegment(name);
    QVERIFY(child > 0);
    killAndReap(child); // a runtime that was killed
    IpcsRow row = ipcsRow(Sharememory::keyOf(name));
    QVERIFY(row.found);
    QCOMPARE(row.nattch, 0);
    QCOMPARE(row.bytes, qint64(32));

    Sharememory mem(name);
    StdoutCapture out;
    // Asking for 64 bytes where the child left 32 lets the size check below tell a new segment
    // from the old one.
    QVERIFY(mem.create(64));
    QCOMPARE(out.finish(), QStringLiteral("[Sharememory::create] removed a stale sharememory nobody had attached."));
    QVERIFY(mem.open());
    row = ipcsRow(Sharememory::keyOf(name));
    QCOMPARE(row.bytes, qint64(64));
    QCOMPARE(row.perms, QStringLiteral("600"));
}

void tst_Sharememory::segmentAttachedElsewhereIsLeftAlone()
{
    const QByteArray name = uniqueName("inuse");
    forget(name);
    const pid_t child = holdSegment(name);
    QVERIFY(child > 0);
    Sharememory mem(name);
    StdoutCapture out;
    // Everything is gathered while the child still holds the segment, and the child is killed
    // before the first check on it, because a failing check returns at once and would leave it
    // running.
    const bool created = mem.create(64);
    const QString said = out.finish();
    const IpcsRow row = ipcsRow(Sharememory::keyOf(name));
    killAndReap(child);
    QVERIFY(!created);
    QCOMPARE(said.split('\n').first(),
             QStringLiteral("[Sharememory::create] the sharememory is still attached by another process, left alone."));
    QCOMPARE(row.nattch, 1);
    QCOMPARE(row.bytes, qint64(32));
}

QTEST_MAIN(tst_Sharememory)
#include "tst_sharememory.moc"
