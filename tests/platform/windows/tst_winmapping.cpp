/*
 * Tests named shared memory, which the layer keeps as files under /dev/shm, from this process and
 * from forked children. Each test takes its names from name(), which notes them, and children come
 * from runChild, which notes their ids. cleanup() uses both lists to clear away what a failed test
 * left, then demands that no handle and no view is open. A passing test must therefore unmap and
 * close everything it opened. What a mapping does depends on who still holds it, so the order of
 * open, close and kill is the point of many tests.
 */
#include "platform/windows/wincalls.h"
#include "platform/windows/winmapping.h"
#include "childprocess.h"

#include <QtTest/QtTest>

#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>

using namespace WinTest;


// The named mappings against second processes: what one writes the other
// reads, names live while held, stale names go, other users stay out.
class tst_WinMapping : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and after each row of a table.
    void cleanup();
    void freshCreateIsPrivateAndEmpty();
    void childWritesParentReads();
    void existingNameKeepsOldSize_data();
    void existingNameKeepsOldSize();
    void openMissingName();
    void nameLivesWhileHeld_data();
    void nameLivesWhileHeld();
    void killedHolderLeavesStaleName_data();
    void killedHolderLeavesStaleName();
    void otherUsersNamesAreRefused_data();
    void otherUsersNamesAreRefused();
    void ourNameIsClosedToOtherUsers();
    void misuseFails_data();
    void misuseFails();
    void readOnlyHandleRefusesWriteView();
    void unnamedMappingIsNobodysElse();
    void namesAreEscaped();
    void callsAreCounted();
    void lastErrorIsPerThread();
    void stricmp_data();
    void stricmp();

private:
    // Gives a name that holds the process id, so parallel runs do not meet, and notes it for
    // cleanup(). A name made without it would not be removed after a failure.
    QByteArray name(const char *suffix)
    {
        const QByteArray n = uniqueName(suffix);
        m_names.append(n);
        return n;
    }
    QList<QByteArray> m_names;
};

void tst_WinMapping::cleanup()
{
    // Children go first: one still alive would go on holding its mapping while the files are
    // removed.
    killLeftChildren();
    // Most names are already gone after a test that passed, so the result of the removal does not
    // matter.
    for (const QByteArray &n : qAsConst(m_names))
        QFile::remove(shmPath(n));
    m_names.clear();
    // A leak fails the row that caused it instead of disturbing a later one.
    QCOMPARE(GvWinOpenHandles(), 0ul);
    QCOMPARE(GvWinMappedViews(), 0ul);
}

void tst_WinMapping::freshCreateIsPrivateAndEmpty()
{
    const QByteArray n = name("fresh");
    // An old error value: a successful create must reset it, because callers learn from it whether
    // the name was new.
    SetLastError(77);
    HANDLE h = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 840000, n.constData());
    QVERIFY(h);
    QCOMPARE(GetLastError(), DWORD(ERROR_SUCCESS));
    struct stat info;
    QCOMPARE(stat(QFile::encodeName(shmPath(n)).constData(), &info), 0);
    // Only the owner may read or write, which keeps other users out at the level of the file too.
    QCOMPARE(int(info.st_mode & 0777), 0600);
    QCOMPARE(info.st_uid, geteuid());
    // The file has the size asked for, not rounded up to whole pages.
    QCOMPARE(qint64(info.st_size), qint64(840000));

    auto *p = static_cast<const char *>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    QVERIFY(p);
    QVERIFY(std::all_of(p, p + 840000, [](char c) { return c == 0; }));
    // View and handle each keep the name alive, so it may only be gone after both calls.
    QVERIFY(UnmapViewOfFile(p));
    QVERIFY(CloseHandle(h));
    QVERIFY(!QFile::exists(shmPath(n))); // the last holder took the name with it
}

void tst_WinMapping::childWritesParentReads()
{
    const QByteArray n = name("record");
    // 5000 records of 168 bytes, 840000 bytes in all.
    HANDLE h = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 5000 * 168, n.constData());
    QVERIFY(h);
    auto *table = static_cast<char *>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    QVERIFY(table);

    // The child opens the mapping by its name instead of using the inherited view, so the lookup
    // across processes is tested too. It ends without closing anything.
    const Child child = runChild([&]() -> char {
        HANDLE mine = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, n.constData());
        auto *p = mine ? static_cast<char *>(MapViewOfFile(mine, FILE_MAP_ALL_ACCESS, 0, 0, 0)) : nullptr;
        if (!p)
            return 'n';
        // Record 7 starts at byte 7 * 168 = 1176; the four bytes go 64 further on, to 1240.
        std::strcpy(p + 168 * 7, "Boiler_Temp");
        std::memcpy(p + 168 * 7 + 64, "\x01\x02\x03\x04", 4);
        return 'y';
    }, false);
    QCOMPARE(child.said, 'y');
    QCOMPARE(reap(child, false), 0);
    // Read through the view made before the child ran. The data stays after the child's end, as
    // this process still holds the mapping.
    QCOMPARE(QByteArray(table + 168 * 7), QByteArray("Boiler_Temp"));
    QCOMPARE(QByteArray(table + 168 * 7 + 64, 4), QByteArray("\x01\x02\x03\x04"));
    QVERIFY(UnmapViewOfFile(table));
    QVERIFY(CloseHandle(h));
}

void tst_WinMapping::existingNameKeepsOldSize_data()
{
    QTest::addColumn<bool>("otherProcess");
    QTest::addColumn<DWORD>("askedSize");
    QTest::newRow("held here, asked larger") << false << DWORD(65536 * 2);
    QTest::newRow("held by a child, asked larger") << true << DWORD(65536 * 2);
    QTest::newRow("held by a child, asked smaller") << true << DWORD(100);
}

void tst_WinMapping::existingNameKeepsOldSize()
{
    QFETCH(bool, otherProcess);
    QFETCH(DWORD, askedSize);
    // The row's title is part of the name, so each row works on an object of its own.
    const QByteArray n = name(QTest::currentDataTag());
    const DWORD oldSize = 4096;
    HANDLE first = nullptr;
    Child child;
    // The first holder must still be there when the second create comes, or the name would count
    // as stale and be made afresh. Hence the child stays until it is killed.
    if (otherProcess) {
        child = runChild([&]() -> char {
            HANDLE h = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, oldSize, n.constData());
            auto *p = h ? static_cast<char *>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0)) : nullptr;
            // Also makes sure that the child really made the name and did not join an old one.
            if (!p || GetLastError() != ERROR_SUCCESS)
                return 'n';
            // Marks the last byte of the old size; finding it later proves that the second create
            // joined the same memory.
            p[oldSize - 1] = 'Z';
            return 'y';
        }, true);
        QCOMPARE(child.said, 'y');
    } else {
        first = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, oldSize, n.constData());
        QVERIFY(first);
        auto *p = static_cast<char *>(MapViewOfFile(first, FILE_MAP_ALL_ACCESS, 0, 0, 0));
        p[oldSize - 1] = 'Z';
        QVERIFY(UnmapViewOfFile(p));
    }

    HANDLE second = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, askedSize, n.constData());
    // Read at once, before another call can change it. The create succeeds and reports an error
    // value at the same time: handle and last error must both be looked at.
    const DWORD error = GetLastError();
    QVERIFY(second);
    QCOMPARE(error, DWORD(ERROR_ALREADY_EXISTS));
    // Neither the larger nor the smaller size asked for changes the object.
    QCOMPARE(QFileInfo(shmPath(n)).size(), qint64(oldSize));
    // A view longer than the old size is refused; the whole one is the old size.
    QVERIFY(!MapViewOfFile(second, FILE_MAP_ALL_ACCESS, 0, 0, oldSize + 1));
    QCOMPARE(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    auto *q = static_cast<char *>(MapViewOfFile(second, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    QVERIFY(q);
    QCOMPARE(q[oldSize - 1], 'Z');
    QVERIFY(UnmapViewOfFile(q));
    QVERIFY(CloseHandle(second));
    if (first)
        QVERIFY(CloseHandle(first));
    // -1 means ended by a signal: the child was still holding the name up to this point.
    if (otherProcess)
        QCOMPARE(reap(child, true), -1);
}

void tst_WinMapping::openMissingName()
{
    const QByteArray n = name("missing");
    // Clears the last error, so the value checked below comes from the open.
    SetLastError(0);
    QVERIFY(!OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, n.constData()));
    QCOMPARE(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    // A failed open must not create the name on the way.
    QVERIFY(!QFile::exists(shmPath(n)));
}

void tst_WinMapping::nameLivesWhileHeld_data()
{
    QTest::addColumn<QString>("holder");
    QTest::newRow("a view after its handle closed") << "view";
    QTest::newRow("a second handle") << "handle";
    QTest::newRow("a child process") << "child";
}

// The name outlives the creator's handle for as long as anything holds it,
// and goes with the last holder.
void tst_WinMapping::nameLivesWhileHeld()
{
    QFETCH(QString, holder);
    const QByteArray n = name(QTest::currentDataTag());
    HANDLE h = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, n.constData());
    QVERIFY(h);
    void *view = nullptr;
    HANDLE other = nullptr;
    Child child;
    // Each branch sets up one more holder besides h; from here on it alone has to keep the name
    // alive.
    if (holder == "view") {
        view = MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0);
        QVERIFY(view);
        static_cast<char *>(view)[0] = 'v';
    } else if (holder == "handle") {
        other = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, n.constData());
        QVERIFY(other);
    } else {
        // The child opens for reading only, which must be enough to hold the name.
        child = runChild([&]() -> char { return OpenFileMappingA(FILE_MAP_READ, FALSE, n.constData()) ? 'y' : 'n'; },
                         true);
        QCOMPARE(child.said, 'y');
    }
    // The creator lets go; the name now depends on the second holder.
    QVERIFY(CloseHandle(h));

    HANDLE again = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, n.constData());
    QVERIFY(again);
    // The letter written before shows that this is the same memory and not a new object of the
    // same name.
    if (view) {
        auto *p = static_cast<char *>(MapViewOfFile(again, FILE_MAP_READ, 0, 0, 0));
        QCOMPARE(p[0], 'v');
        QVERIFY(UnmapViewOfFile(p));
    }
    // Closing this extra handle must not take the name away, because the second holder is still
    // there.
    QVERIFY(CloseHandle(again));
    QVERIFY(QFile::exists(shmPath(n)));

    if (view)
        QVERIFY(UnmapViewOfFile(view));
    if (other)
        QVERIFY(CloseHandle(other));
    if (holder == "child") {
        // A killed process cannot tidy up, so the file stays behind. The next open finds that
        // nobody holds it, removes it and reports it as missing.
        QCOMPARE(reap(child, true), -1);
        // Killed: its name is stale until someone looks.
        QVERIFY(QFile::exists(shmPath(n)));
        QVERIFY(!OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, n.constData()));
        QCOMPARE(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    }
    // Here the three cases meet again: with the last holder gone, file and name are gone too.
    QVERIFY(!QFile::exists(shmPath(n)));
    QVERIFY(!OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, n.constData()));
    QCOMPARE(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

void tst_WinMapping::killedHolderLeavesStaleName_data()
{
    QTest::addColumn<bool>("create");
    QTest::newRow("create makes it afresh") << true;
    QTest::newRow("open finds nothing") << false;
}

void tst_WinMapping::killedHolderLeavesStaleName()
{
    QFETCH(bool, create);
    const QByteArray n = name(create ? "stale.create" : "stale.open");
    // The child stays and is then killed, so its mapping is never closed in the regular way.
    const Child child = runChild([&]() -> char {
        HANDLE h = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 32, n.constData());
        auto *p = h ? static_cast<char *>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0)) : nullptr;
        if (!p)
            return 'n';
        std::strcpy(p, "old");
        return 'y';
    }, true);
    QCOMPARE(child.said, 'y');
    QCOMPARE(reap(child, true), -1);
    QVERIFY(QFile::exists(shmPath(n)));
    // The old object is still there at its old size, so the checks below can tell a fresh one from
    // it.
    QCOMPARE(QFileInfo(shmPath(n)).size(), qint64(32));

    if (!create) {
        // An abandoned name counts as missing, and the attempt to open it also removes the file.
        QVERIFY(!OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, n.constData()));
        QCOMPARE(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
        QVERIFY(!QFile::exists(shmPath(n)));
        return;
    }
    HANDLE h = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 128, n.constData());
    QVERIFY(h);
    // Success instead of "already exists", and 128 bytes instead of 32: the name was made anew,
    // not joined.
    QCOMPARE(GetLastError(), DWORD(ERROR_SUCCESS));
    QCOMPARE(QFileInfo(shmPath(n)).size(), qint64(128));
    auto *p = static_cast<char *>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    QVERIFY(p);
    QCOMPARE(p[0], '\0'); // nothing of the dead one's data
    QVERIFY(UnmapViewOfFile(p));
    QVERIFY(CloseHandle(h));
}

void tst_WinMapping::otherUsersNamesAreRefused_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("holderAlive");
    QTest::newRow("theirs, private, held") << 0600 << true;
    QTest::newRow("theirs, private, nobody holds it") << 0600 << false;
    QTest::newRow("theirs, open to all") << 0666 << true;
}

// Another user's object under our name is neither opened, nor joined by
// create, nor removed as stale. CI runs as root, which the file modes do
// not stop: the layer's own owner check must.
void tst_WinMapping::otherUsersNamesAreRefused()
{
    QFETCH(int, mode);
    QFETCH(bool, holderAlive);
    // Only root can change to another user, which the child has to do.
    if (geteuid() != 0)
        QSKIP("a child that changes its user needs root");
    const QByteArray n = name(QTest::currentDataTag());
    // Cuts off the 8 characters of "/dev/shm", as shm_open wants the name with its leading slash
    // only.
    const QByteArray path = QFile::encodeName(shmPath(n)).mid(8); // "/gvwin...."
    // Makes the object without the layer, as a foreign program would. The answer tells which step
    // failed: 'u' changing the user, 'n' making the object, 'l' taking the lock.
    const Child child = runChild([&]() -> char {
        if (!becomeNobody())
            return 'u';
        const int fd = shm_open(path.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
        // The mode is set by fchmod because the umask would take bits away from one given to
        // shm_open.
        if (fd == -1 || fchmod(fd, mode_t(mode)) != 0 || ftruncate(fd, 64) != 0)
            return 'n';
        // Held the way the layer holds it: a read lock on the first byte.
        struct flock lock = {};
        // The fields left at zero matter: the range starts at byte 0 of the file, and this kind of
        // lock wants a process id of 0.
        lock.l_type = F_RDLCK;
        lock.l_len = 1;
        // The lock belongs to the open file, so it lasts while the child lives and goes when the
        // child ends.
        return fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 'y' : 'l';
    }, holderAlive);
    QCOMPARE(child.said, 'y');
    // The child has ended and its lock with it: the object now looks stale, yet it must not be
    // removed, since it belongs to someone else.
    if (!holderAlive)
        QCOMPARE(reap(child, false), 0);

    QVERIFY(!OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, n.constData()));
    QCOMPARE(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    QVERIFY(!CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, n.constData()));
    QCOMPARE(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    struct stat info;
    // After both refusals the file is still there and still has its owner, so nothing was removed
    // or replaced.
    QCOMPARE(stat(QFile::encodeName(shmPath(n)).constData(), &info), 0);
    QCOMPARE(info.st_uid, uid_t(65534));
    if (holderAlive)
        QCOMPARE(reap(child, true), -1);
}

// The reverse case: this process holds the name, and a child that has become another user must get
// it neither by open nor by create. The answers 'o' and 'c' tell which of the two went wrong.
void tst_WinMapping::ourNameIsClosedToOtherUsers()
{
    if (geteuid() != 0)
        QSKIP("a child that changes its user needs root");
    const QByteArray n = name("ours");
    HANDLE h = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, n.constData());
    QVERIFY(h);
    const Child child = runChild([&]() -> char {
        if (!becomeNobody())
            return 'u';
        // Even reading alone is refused, and the reason must be denied access, not a missing name.
        if (OpenFileMappingA(FILE_MAP_READ, FALSE, n.constData()) || GetLastError() != ERROR_ACCESS_DENIED)
            return 'o';
        if (CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, n.constData())
            || GetLastError() != ERROR_ACCESS_DENIED)
            return 'c';
        return 'y';
    }, false);
    QCOMPARE(child.said, 'y');
    QCOMPARE(reap(child, false), 0);
    // Held until the child is done, so its refusals concern a living object.
    QVERIFY(CloseHandle(h));
}

void tst_WinMapping::misuseFails_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<DWORD>("error");
    QTest::newRow("create of size 0") << "size0" << DWORD(ERROR_INVALID_PARAMETER);
    QTest::newRow("create over a file handle") << "file" << DWORD(ERROR_INVALID_HANDLE);
    QTest::newRow("create with execute protection") << "protect" << DWORD(ERROR_INVALID_PARAMETER);
    QTest::newRow("open without a name") << "openNull" << DWORD(ERROR_INVALID_PARAMETER);
    QTest::newRow("name too long") << "long" << DWORD(ERROR_FILENAME_EXCED_RANGE);
    QTest::newRow("view of a null handle") << "viewNull" << DWORD(ERROR_INVALID_HANDLE);
    // The row uses offset 4096, a whole page but no multiple of 65536, and that is not enough.
    QTest::newRow("view at an unaligned offset") << "unaligned" << DWORD(ERROR_MAPPED_ALIGNMENT);
    // The offset is aligned here and equal to the size, so the only thing wrong is that no byte is
    // left to map.
    QTest::newRow("view past the end") << "pastEnd" << DWORD(ERROR_ACCESS_DENIED);
    QTest::newRow("unmap of an unknown address") << "unmap" << DWORD(ERROR_INVALID_ADDRESS);
    QTest::newRow("close of an unknown handle") << "close" << DWORD(ERROR_INVALID_HANDLE);
    QTest::newRow("close twice") << "closeTwice" << DWORD(ERROR_INVALID_HANDLE);
}

void tst_WinMapping::misuseFails()
{
    QFETCH(QString, call);
    QFETCH(DWORD, error);
    const QByteArray n = name("misuse");
    // Two steps of 65536 bytes, so that an offset can be aligned and still lie at the end.
    HANDLE good = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 65536 * 2, n.constData());
    QVERIFY(good);
    // Its address serves as a value that is neither a view nor a handle of the layer.
    int local = 0;
    bool failed = false;
    if (call == "size0")
        failed = !CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 0, "tst_win.zero");
    else if (call == "file")
        failed = !CreateFileMappingA(reinterpret_cast<HANDLE>(3), nullptr, PAGE_READWRITE, 0, 64, "tst_win.f");
    else if (call == "protect")
        failed = !CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, 0x40, 0, 64, "tst_win.x");
    else if (call == "openNull")
        failed = !OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, nullptr);
    else if (call == "long")
        failed = !CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64,
                                     QByteArray(300, 'n').constData());
    else if (call == "viewNull")
        failed = !MapViewOfFile(nullptr, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    else if (call == "unaligned")
        failed = !MapViewOfFile(good, FILE_MAP_ALL_ACCESS, 0, 4096, 0);
    else if (call == "pastEnd")
        failed = !MapViewOfFile(good, FILE_MAP_ALL_ACCESS, 0, 65536 * 2, 0);
    else if (call == "unmap")
        failed = !UnmapViewOfFile(&local);
    else if (call == "close")
        failed = !CloseHandle(&local);
    // This row uses up the good handle itself; the others must close it once, or cleanup() would
    // count it as open.
    if (call == "closeTwice") {
        QVERIFY(CloseHandle(good));
        failed = !CloseHandle(good);
    } else {
        // The last error is read after this, so a close that succeeds must leave the value of the
        // failed call in place.
        QVERIFY(CloseHandle(good));
    }
    QVERIFY(failed);
    QCOMPARE(GetLastError(), error);
}

void tst_WinMapping::readOnlyHandleRefusesWriteView()
{
    const QByteArray n = name("readonly");
    HANDLE h = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, n.constData());
    // The rights belong to the handle and not to the object: h may write, this second handle may
    // not.
    HANDLE reader = OpenFileMappingA(FILE_MAP_READ, FALSE, n.constData());
    QVERIFY(h && reader);
    QVERIFY(!MapViewOfFile(reader, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    QCOMPARE(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    // The handle itself is good, so the refusal above was about writing only.
    const void *p = MapViewOfFile(reader, FILE_MAP_READ, 0, 0, 0);
    QVERIFY(p);
    QVERIFY(UnmapViewOfFile(p));
    QVERIFY(CloseHandle(reader));
    QVERIFY(CloseHandle(h));
}

void tst_WinMapping::unnamedMappingIsNobodysElse()
{
    // Compared with the listing taken while the mapping is open: without a name, no file may
    // appear.
    const QStringList before = QDir(QStringLiteral("/dev/shm")).entryList(QDir::Files);
    HANDLE h = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, nullptr);
    QVERIFY(h);
    QCOMPARE(GetLastError(), DWORD(ERROR_SUCCESS));
    auto *p = static_cast<char *>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    QVERIFY(p);
    // Writes the last byte, to show that the whole size can be used although no file is to be
    // seen.
    p[4095] = 'u';
    QCOMPARE(QDir(QStringLiteral("/dev/shm")).entryList(QDir::Files), before);
    QVERIFY(UnmapViewOfFile(p));
    QVERIFY(CloseHandle(h));
}

void tst_WinMapping::namesAreEscaped()
{
    // A slash would make a path of the name; the namespace prefix is dropped.
    const QByteArray n = name("a/b c");
    HANDLE h = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, n.constData());
    QVERIFY(h);
    // Takes the 5 characters of "a/b c" off the name and adds them in escaped form: the slash
    // becomes %2F, the space %20.
    QVERIFY(QFile::exists(QStringLiteral("/dev/shm/gvwin.") + QString::fromLatin1(n.left(n.size() - 5)) + "a%2Fb%20c"));
    // With the prefix dropped, both spellings lead to the same object.
    HANDLE local = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, (QByteArray("Local\\") + n).constData());
    QVERIFY(local);
    QVERIFY(CloseHandle(local));
    QVERIFY(CloseHandle(h));
}

void tst_WinMapping::callsAreCounted()
{
    const QByteArray n = name("counted");
    // The counts run on through the whole program, so earlier tests have to be wiped out first.
    GvWinResetCallCounts();
    QCOMPARE(GvWinCallCount(), 0ul);
    HANDLE h = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, n.constData());
    HANDLE o = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, n.constData());
    void *p = MapViewOfFile(o, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    UnmapViewOfFile(p);
    CloseHandle(o);
    CloseHandle(h);
    CloseHandle(h); // refused, still a call
    QCOMPARE(GvWinCallCount(GVWIN_CREATE_FILE_MAPPING), 1ul);
    QCOMPARE(GvWinCallCount(GVWIN_OPEN_FILE_MAPPING), 1ul);
    QCOMPARE(GvWinCallCount(GVWIN_MAP_VIEW_OF_FILE), 1ul);
    QCOMPARE(GvWinCallCount(GVWIN_UNMAP_VIEW_OF_FILE), 1ul);
    QCOMPARE(GvWinCallCount(GVWIN_CLOSE_HANDLE), 3ul);
    // The total adds up the kinds: 1 + 1 + 1 + 1 + 3 = 7, the refused close included.
    QCOMPARE(GvWinCallCount(), 7ul);
}

void tst_WinMapping::lastErrorIsPerThread()
{
    SetLastError(ERROR_ALREADY_EXISTS);
    // Starts at 1, so the 0 expected below must have been read in the new thread, which begins
    // with no error.
    DWORD seen = 1;
    std::thread other([&seen]() {
        seen = GetLastError();
        SetLastError(ERROR_FILE_NOT_FOUND);
    });
    // seen may only be read once the other thread has ended.
    other.join();
    QCOMPARE(seen, DWORD(0));
    // What the other thread set last must not reach this one.
    QCOMPARE(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
}

void tst_WinMapping::stricmp_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    // Only the sign of the result is fixed, not how large it is.
    QTest::addColumn<int>("sign");
    QTest::newRow("equal ignoring case") << QByteArray("Tank_Level") << QByteArray("tANK_lEVEL") << 0;
    QTest::newRow("both empty") << QByteArray("") << QByteArray("") << 0;
    QTest::newRow("prefix is less") << QByteArray("tank") << QByteArray("TANK2") << -1;
    QTest::newRow("longer is greater") << QByteArray("TANK2") << QByteArray("tank") << 1;
    // Letters compare as lower case, so '_' (0x5F) sorts before 'a' (0x61).
    QTest::newRow("underscore before letters") << QByteArray("_") << QByteArray("A") << -1;
    // The second bytes are 0xA4 and 0x84. Bytes beyond ASCII are not folded, so the two forms of
    // one letter stay different and the first is greater.
    QTest::newRow("high bytes as they are") << QByteArray("\xc3\xa4") << QByteArray("\xc3\x84") << 1;
}

void tst_WinMapping::stricmp()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(int, sign);
    const int r = _stricmp(a.constData(), b.constData());
    // Brings the result down to -1, 0 or 1, so it can be compared with the column.
    QCOMPARE(r < 0 ? -1 : r > 0 ? 1 : 0, sign);
}

QTEST_GUILESS_MAIN(tst_WinMapping)
#include "tst_winmapping.moc"
