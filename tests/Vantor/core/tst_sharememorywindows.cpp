/*
 * Runs Sharememory, and RealTimeDB on top of it, in the Windows runtime form, where a block is a
 * named file mapping backed by a file at shmPath(). Besides results and messages, the tests read
 * the GvWin counters for calls made, handles open and views mapped, which shows what each method
 * costs and whether it lets go of what it held. Call counts add up until GvWinResetCallCounts(),
 * so they are reset right before the step being measured. Children from runChild() act as other
 * processes, and cleanup() ends those still running before it deletes the backing files.
 */
#include "Vantor/core/realtimedb.h"
#include "Vantor/core/sharememory.h"
#include "Vantor/core/sharememoryhandle.h"
#include "platform/windows/wincalls.h"
#include "platform/windows/winmapping.h"
#include "kernel/items/gvglobal.h"

#include "recordinghost.h"
#include "stdoutcapture.h"
#include "tests/platform/windows/childprocess.h"

#include <QtTest/QtTest>

#include <cstring>

using namespace WinTest;

namespace {

// The texts are compared whole, spelling included, so a message changed in the class must be
// changed here as well.
const char kTooSmall[] = "[Sharememory::create] can not create sharememory,size you pass must greater than 0.";
const char kCreatedTwice[] = "[Sharememory::create] the sharememory you want is existed.";
const char kCreateFailed[] =
    "[Sharememory::create] create sharememory failed,maybe it is existed or an unkown error occurs.";
const char kNotExisting[] = "[Sharememory::open] open sharememory failed,maybe it is not existed.";

// A child that makes the block, writes a mark into it and holds it.
Child holdBlock(const QByteArray &name, unsigned size)
{
    // The child uses the Windows calls directly, so the block's size and content do not depend on
    // the class under test. It answers 'y' only after the mark is written, so a caller that has
    // seen 'y' can count on finding it.
    return runChild([=]() -> char {
        // Neither this handle nor the view is released here; they keep the block alive until the
        // child is reaped.
        HANDLE h = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name.constData());
        auto *p = h ? static_cast<char *>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0)) : nullptr;
        if (!p)
            return 'n';
        std::strcpy(p, "held");
        return 'y';
    }, true);
}

} // namespace

// The tag table's shared memory in the Windows runtime form: a named file
// mapping of the portable Windows layer, with the class's messages.
class tst_SharememoryWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void createFailures_data();
    void createFailures();
    void existingBlockIsOpenedAfterFailedCreate();
    void openTwiceMapsOnce();
    void openOfAMissingName();
    void setNameUnmapsAndClosesTheHeldMapping();
    void everyPathClosesTheHandle_data();
    void everyPathClosesTheHandle();
    void freshObjectMakesNoCall();
    void tagTableAcrossProcesses();

private:
    // Registers each name it hands out, so that cleanup() deletes the backing file even when a
    // check fails midway.
    QByteArray name(const char *suffix)
    {
        const QByteArray n = uniqueName(suffix);
        m_names.append(n);
        return n;
    }
    QList<QByteArray> m_names;
};

void tst_SharememoryWindows::initTestCase()
{
    // Qt Test runs this once before the first test, so the form is set before any test builds a
    // Sharememory.
    GV_GLOBAL::SetForm(GV_FORM_WINDOWS_RUNTIME);
}

void tst_SharememoryWindows::cleanup()
{
    // Children go first, since one still alive would hold its block while the file is deleted.
    // Removing a file that is already gone only returns false.
    killLeftChildren();
    for (const QByteArray &n : qAsConst(m_names))
        QFile::remove(shmPath(n));
    m_names.clear();
}

// The calls column is what the failing create() may cost. Size 0 and a second create() on the same
// object are refused before any Windows call; a name held elsewhere has to be tried, which takes
// one.
void tst_SharememoryWindows::createFailures_data()
{
    QTest::addColumn<unsigned>("size");
    QTest::addColumn<bool>("createdBefore");
    QTest::addColumn<bool>("heldElsewhere");
    QTest::addColumn<QString>("message");
    QTest::addColumn<unsigned long>("calls");
    QTest::newRow("size 0, no call") << 0u << false << false << kTooSmall << 0ul;
    QTest::newRow("second create, no call") << 64u << true << false << kCreatedTwice << 0ul;
    QTest::newRow("held by another process") << 64u << false << true << kCreateFailed << 1ul;
}

void tst_SharememoryWindows::createFailures()
{
    QFETCH(unsigned, size);
    QFETCH(bool, createdBefore);
    QFETCH(bool, heldElsewhere);
    QFETCH(QString, message);
    QFETCH(unsigned long, calls);
    const QByteArray n = name("failures");
    Child child;
    if (heldElsewhere) {
        child = holdBlock(n, 4096);
        QCOMPARE(child.said, 'y');
    }
    Sharememory mem(n);
    if (createdBefore)
        QVERIFY(mem.create(size));
    // Leaves out the calls of the first create(), which the "second create" row makes above.
    GvWinResetCallCounts();
    StdoutCapture out;
    // Result, output and call count are stored and the child is reaped before the checks, because
    // a failing check leaves the function at once.
    const bool created = mem.create(size);
    const QString said = out.finish();
    const unsigned long made = GvWinCallCount();
    if (heldElsewhere)
        reap(child, true);
    QVERIFY(!created);
    QCOMPARE(said, message);
    QCOMPARE(made, calls);
}

// The failed create keeps the handle to the block that was there, so open()
// maps that block without looking the name up again.
void tst_SharememoryWindows::existingBlockIsOpenedAfterFailedCreate()
{
    const QByteArray n = name("existing");
    const Child child = holdBlock(n, 4096);
    QCOMPARE(child.said, 'y');
    Sharememory mem(n);
    // For a name already in use, Windows returns a handle to the existing mapping and ignores the
    // requested size, so the block keeps its 4096 bytes although 840000 were asked for.
    QVERIFY(!mem.create(840000));
    QVERIFY(mem.windowsHandle()->hMapping);
    GvWinResetCallCounts();
    auto *p = static_cast<char *>(mem.open());
    QVERIFY(p);
    QCOMPARE(QByteArray(p), QByteArray("held"));
    // No open call and one map call together show that the kept handle was used.
    QCOMPARE(GvWinCallCount(GVWIN_OPEN_FILE_MAPPING), 0ul);
    QCOMPARE(GvWinCallCount(GVWIN_MAP_VIEW_OF_FILE), 1ul);
    QCOMPARE(QFileInfo(shmPath(n)).size(), qint64(4096)); // the old size
    reap(child, true);
}

void tst_SharememoryWindows::openTwiceMapsOnce()
{
    const QByteArray n = name("twice");
    Sharememory mem(n);
    QVERIFY(mem.create(4096));
    void *p = mem.open();
    QVERIFY(p);
    GvWinResetCallCounts();
    // The second open() hands back the stored pointer: no call is made and there is still one
    // view.
    QCOMPARE(mem.open(), p);
    QCOMPARE(GvWinCallCount(), 0ul);
    QCOMPARE(GvWinMappedViews(), 1ul);
}

void tst_SharememoryWindows::openOfAMissingName()
{
    Sharememory mem(name("missing"));
    GvWinResetCallCounts();
    StdoutCapture out;
    QVERIFY(!mem.open());
    QCOMPARE(out.finish(), QString::fromLatin1(kNotExisting));
    // The count for opening equals the total below, so nothing was mapped or closed after the
    // failed lookup.
    QCOMPARE(GvWinCallCount(GVWIN_OPEN_FILE_MAPPING), 1ul);
    QCOMPARE(GvWinCallCount(), 1ul);
    QVERIFY(!mem.windowsHandle()->hMapping);
}

// Fault mended: setName used to forget the mapping handle without closing it.
void tst_SharememoryWindows::setNameUnmapsAndClosesTheHeldMapping()
{
    const QByteArray first = name("first");
    const QByteArray second = name("second");
    // This object holds the second block throughout, so the block is still there when mem switches
    // to its name.
    Sharememory other(second);
    QVERIFY(other.create(128));
    static_cast<char *>(other.open())[0] = 'S';

    Sharememory mem(first);
    QVERIFY(mem.create(64));
    QVERIFY(mem.open());
    // One handle and one view each for other and mem; setName() has to bring both counts down to
    // 1.
    QCOMPARE(GvWinOpenHandles(), 2ul);
    QCOMPARE(GvWinMappedViews(), 2ul);

    mem.setName(second);
    QCOMPARE(mem.getName(), second);
    QVERIFY(!mem.windowsHandle()->hMapping);
    QVERIFY(!mem.windowsHandle()->pView);
    QCOMPARE(GvWinOpenHandles(), 1ul);
    QCOMPARE(GvWinMappedViews(), 1ul);
    QVERIFY(!QFile::exists(shmPath(first))); // its only holder let go

    // setName() leaves the record empty and does not open the new name, so the lookup is counted
    // in the next open().
    GvWinResetCallCounts();
    auto *p = static_cast<char *>(mem.open());
    QVERIFY(p);
    QCOMPARE(p[0], 'S');
    QCOMPARE(GvWinCallCount(GVWIN_OPEN_FILE_MAPPING), 1ul);
}

// The strings select the branches in everyPathClosesTheHandle(). "destructor" has no branch there,
// as nothing is called before the scope ends.
void tst_SharememoryWindows::everyPathClosesTheHandle_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("resetHandle") << "reset";
    QTest::newRow("release") << "release";
    QTest::newRow("destroy, then the destructor") << "destroy";
    QTest::newRow("the destructor") << "destructor";
}

// Fault mended: resetHandle and release never closed the mapping handle,
// and destroy left the closed handle in the record.
void tst_SharememoryWindows::everyPathClosesTheHandle()
{
    QFETCH(QString, path);
    const QByteArray n = name("paths");
    {
        // The inner scope makes the destructor run before the final counts, which must be zero on
        // all four paths.
        Sharememory mem(n);
        QVERIFY(mem.create(4096));
        QVERIFY(mem.open());
        QCOMPARE(GvWinOpenHandles(), 1ul);
        GvWinResetCallCounts();
        if (path == "reset") {
            mem.resetHandle();
            QVERIFY(!mem.windowsHandle()->hMapping && !mem.windowsHandle()->pView);
            QCOMPARE(GvWinMappedViews(), 0ul);
        } else if (path == "release") {
            // release() drops the whole record, so windowsHandle() is null afterwards, whereas
            // resetHandle() keeps the record and empties it.
            mem.release();
            QVERIFY(!mem.windowsHandle());
            QCOMPARE(GvWinMappedViews(), 0ul);
        } else if (path == "destroy") {
            // In Windows a view stays valid after its mapping handle is closed, so the handle may
            // go first and the view later.
            mem.destroy();
            QVERIFY(!mem.windowsHandle()->hMapping);
            QVERIFY(mem.windowsHandle()->pView); // the view stays until release
            QCOMPARE(GvWinMappedViews(), 1ul);
        }
        if (path != "destructor") {
            QCOMPARE(GvWinOpenHandles(), 0ul);
            // Exactly one close: a method that closed the same handle again would give 2.
            QCOMPARE(GvWinCallCount(GVWIN_CLOSE_HANDLE), 1ul);
        }
    }
    QCOMPARE(GvWinOpenHandles(), 0ul);
    QCOMPARE(GvWinMappedViews(), 0ul);
    QVERIFY(!QFile::exists(shmPath(n)));
}

void tst_SharememoryWindows::freshObjectMakesNoCall()
{
    // Counted across both blocks, so the two destructors are included: one runs after release()
    // has dropped the record, the other after resetHandle() on an object that never mapped
    // anything.
    GvWinResetCallCounts();
    {
        Sharememory mem;
        QVERIFY(mem.windowsHandle());
        mem.release();
        QVERIFY(!mem.windowsHandle());
    }
    {
        Sharememory mem(name("fresh"));
        mem.resetHandle();
    }
    QCOMPARE(GvWinCallCount(), 0ul);
}

// The tag database makes "runtime.rtdb"; another process of ours writes a
// record into it and the database finds it by name.
void tst_SharememoryWindows::tagTableAcrossProcesses()
{
    // This name is fixed, not unique to the run, so a table that is already there may be in use by
    // another process. The check must come before instance(), which makes the table itself.
    if (QFile::exists(shmPath("runtime.rtdb")))
        QSKIP("a Windows-form tag table exists already on this machine");
    // The host has to be in place before instance() is called, or the three messages about making
    // the table would not be recorded.
    RecordingHost host;
    RealTimeDB &db = RealTimeDB::instance();
    QCOMPARE(host.events(), QStringList({"Info|create sharememory[runtime.rtdb] success!|1003",
                                         "Info|get sharememory[runtime.rtdb] pointer success!|1003",
                                         "Info|clear sharememory[runtime.rtdb] success!|1003"}));
    struct stat info;
    QCOMPARE(stat("/dev/shm/gvwin.runtime.rtdb", &info), 0);
    QCOMPARE(qint64(info.st_size), qint64(840000));
    // The mask strips the file type bits from st_mode and leaves the permissions.
    QCOMPARE(int(info.st_mode & 0777), 0600);

    // The answer names the step that went wrong: 'c' when create() succeeded although the table
    // exists, 'o' when open() gave no pointer.
    const Child child = runChild([]() -> char {
        Sharememory table("runtime.rtdb");
        // The table is there: create fails, open maps it.
        if (table.create(RealTimeDB::TableSize))
            return 'c';
        auto *p = static_cast<char *>(table.open());
        if (!p)
            return 'o';
        // Index 12 is the thirteenth record. The child writes nothing into the twelve before it,
        // so the lookup has to get past them.
        std::strcpy(p + RealTimeDB::RecordSize * 12, "Pump_Speed");
        return 'y';
    }, false);
    QCOMPARE(child.said, 'y');
    QCOMPARE(reap(child, false), 0);

    // The tag is asked for in other letter case than it was stored, and the record returned still
    // holds "Pump_Speed" as written. The last check shows that a mere prefix does not match.
    char *record = db.getDBTagObject(QStringLiteral("pump_SPEED"));
    QVERIFY(record);
    QVERIFY(db.isFound());
    QCOMPARE(QByteArray(record), QByteArray("Pump_Speed"));
    QVERIFY(!db.getDBTagObject(QStringLiteral("Pump")));
}

QTEST_MAIN(tst_SharememoryWindows)
#include "tst_sharememorywindows.moc"
