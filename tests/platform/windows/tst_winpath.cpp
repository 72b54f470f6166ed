/*
 * Checks GetLongPathNameW on files made in a temporary folder: what it returns, what it writes to
 * the buffer and which error it leaves. initTestCase runs first and creates the files; the rows of
 * lengths_data then drive lengths, each with a buffer sized relative to its path. Two more tests
 * cover one buffer used as input and output, and a null or empty path. Lengths are in UTF-16
 * units, as QString::size counts them.
 */
#include "platform/windows/wincalls.h"
#include "platform/windows/winpath.h"

#include <QtTest/QtTest>

#include <vector>

namespace {

std::vector<WCHAR> wide(const QString &s)
{
    // size() leaves out the terminator, so it is added by hand; without it the callee could not
    // tell where the path ends.
    std::vector<WCHAR> out(s.utf16(), s.utf16() + s.size());
    out.push_back(0);
    return out;
}

QString text(const WCHAR *s)
{
    return QString::fromUtf16(s);
}

} // namespace

// Long path names: an existing path comes back as given, with the Windows
// length rules; a missing one fails.
class tst_WinPath : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lengths_data();
    void lengths();
    void sameBufferInAndOut();
    void nullPathFails();

private:
    QTemporaryDir m_dir;
};

void tst_WinPath::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The folder has to exist before the loop, as QFile::open creates a file but not its parent
    // folder.
    QDir(m_dir.path()).mkdir(QStringLiteral("Programme Dateien"));
    for (const QString &name : {QStringLiteral("file.txt"), QStringLiteral("Programme Dateien/größe.png")}) {
        QFile f(m_dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
}

void tst_WinPath::lengths_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<int>("extra");
    QTest::addColumn<bool>("exists");
    // extra: buffer size minus the path's length.
    QTest::newRow("file, roomy buffer") << "file.txt" << 40 << true;
    QTest::newRow("file, room for the NUL exactly") << "file.txt" << 1 << true;
    QTest::newRow("file, no room for the NUL") << "file.txt" << 0 << true;
    QTest::newRow("file, buffer far too small") << "file.txt" << -5 << true;
    QTest::newRow("directory with a space") << "Programme Dateien" << 1 << true;
    QTest::newRow("non-ASCII name") << "Programme Dateien/größe.png" << 3 << true;
    QTest::newRow("missing file") << "nothing.txt" << 40 << false;
    QTest::newRow("missing directory") << "nowhere/file.txt" << 40 << false;
}

void tst_WinPath::lengths()
{
    QFETCH(QString, relative);
    QFETCH(int, extra);
    QFETCH(bool, exists);
    const QString path = m_dir.filePath(relative);
    const std::vector<WCHAR> in = wide(path);
    const int n = path.size();
    // At least one element, so that out[0] can be read for any row; the '#' filling shows whether
    // a failed call wrote to the buffer.
    std::vector<WCHAR> out(size_t(qMax(1, n + extra)), WCHAR(u'#'));
    GvWinResetCallCounts();
    SetLastError(0);
    const DWORD r = GetLongPathNameW(in.data(), out.data(), DWORD(qMax(0, n + extra)));
    QCOMPARE(GvWinCallCount(GVWIN_GET_LONG_PATH_NAME), 1ul);
    if (!exists) {
        QCOMPARE(r, DWORD(0));
        QCOMPARE(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
        return;
    }
    // For a path of 30 units, extra 1 passes a size of 31 and expects 30 back; extra 0 passes 30
    // and expects 31, with the buffer untouched.
    if (extra >= 1) {
        QCOMPARE(r, DWORD(n));
        QCOMPARE(text(out.data()), path);
    } else {
        QCOMPARE(r, DWORD(n + 1)); // the size needed, with the NUL
        QCOMPARE(out[0], WCHAR(u'#'));
    }
}

void tst_WinPath::sameBufferInAndOut()
{
    const QString path = m_dir.filePath(QStringLiteral("file.txt"));
    std::vector<WCHAR> buffer = wide(path);
    // Ten spare units after the terminator, so the result is sure to fit.
    buffer.resize(buffer.size() + 10);
    QCOMPARE(GetLongPathNameW(buffer.data(), buffer.data(), DWORD(buffer.size())), DWORD(path.size()));
    QCOMPARE(text(buffer.data()), path);
}

void tst_WinPath::nullPathFails()
{
    WCHAR out[8];
    QCOMPARE(GetLongPathNameW(nullptr, out, 8), DWORD(0));
    QCOMPARE(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    // An empty path is told apart from a null one by its error code.
    const WCHAR empty[1] = {0};
    QCOMPARE(GetLongPathNameW(empty, out, 8), DWORD(0));
    QCOMPARE(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

QTEST_GUILESS_MAIN(tst_WinPath)
#include "tst_winpath.moc"
