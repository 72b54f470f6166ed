/*
 * Checks SVGPlug::getLongPathName in two ways: the name must come back as it was given, and the
 * Windows layer must have counted the expected number of calls. Each data row gives a form, a kind
 * of path and that number. The test builds the path from its kind, switches the global form,
 * clears the counters and only then asks for the long name. The form outlives a row, so cleanup
 * puts the Linux runtime back after each one.
 */
#include "platform/windows/wincalls.h"
#include "kernel/io/svgplug.h"
#include "kernel/items/gvglobal.h"

#include <QtTest/QtTest>

// The importer's long file names: the Windows forms ask the portable
// Windows layer's GetLongPathNameW with a buffer of 260; the Linux runtime
// returns the name untouched. Linux has no short names, so a name that the
// layer expands comes back as it went in.
class tst_SvgLongPath : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void longPathName_data();
    void longPathName();
};

namespace {

// An existing file whose full name is exactly length characters long.
QString FileOfLength(const QTemporaryDir& dir, int length)
{
    QString path = dir.path();
    int n = 0;
    // Folders of up to 100 characters until one file name finishes the length.
    while (length - path.size() - 1 > 120) {
        // A pass adds a slash, 100 letters and a counter, 102 characters while the counter has one
        // digit. It runs only with at least 121 characters still to fill, so 18 or more are left
        // for the file name.
        path += QLatin1Char('/') + QString(100, QLatin1Char('d')) + QString::number(n++);
        QDir().mkpath(path);
    }
    // The size is read before the slash is added, hence the extra 1. With a folder path of 40 and
    // a length of 48 the name gets 7 letters. The length must exceed the folder's by at least 2,
    // or no name remains.
    path += QLatin1Char('/') + QString(length - path.size() - 1, QLatin1Char('f'));
    QFile file(path);
    // A file that cannot be made gives a null path, which the numbered kinds catch by their size
    // check.
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    return path;
}

} // namespace

void tst_SvgLongPath::cleanup()
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
}

void tst_SvgLongPath::longPathName_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("calls");
    for (const auto& f : { qMakePair(int(GV_FORM_DESIGNER), QStringLiteral("designer")),
                           qMakePair(int(GV_FORM_WINDOWS_RUNTIME), QStringLiteral("windows runtime")) }) {
        const QByteArray form = f.second.toLatin1();
        QTest::newRow(form + ": existing file comes back whole") << f.first << QStringLiteral("short") << 1;
        // No call is expected here: a name that does not exist is handed back without asking the
        // layer.
        QTest::newRow(form + ": missing file, no call") << f.first << QStringLiteral("missing") << 0;
        QTest::newRow(form + ": missing file keeps its backslashes") << f.first << QStringLiteral("backslashes") << 0;
        QTest::newRow(form + ": empty name") << f.first << QStringLiteral("empty") << 0;
        QTest::newRow(form + ": long name of 259 fits") << f.first << QStringLiteral("259") << 1;
        // A buffer of 260 holds 259 characters and the closing null. From 260 on the call is still
        // made and counted, but the caller must get its own path back.
        QTest::newRow(form + ": long name of 260 does not fit") << f.first << QStringLiteral("260") << 1;
        QTest::newRow(form + ": long name of 400 does not fit") << f.first << QStringLiteral("400") << 1;
        QTest::newRow(form + ": folder") << f.first << QStringLiteral("folder") << 1;
    }
    QTest::newRow("linux runtime: existing file untouched") << int(GV_FORM_LINUX_RUNTIME) << QStringLiteral("short") << 0;
    QTest::newRow("linux runtime: missing file untouched") << int(GV_FORM_LINUX_RUNTIME) << QStringLiteral("backslashes") << 0;
    QTest::newRow("linux runtime: long name untouched") << int(GV_FORM_LINUX_RUNTIME) << QStringLiteral("400") << 0;
}

void tst_SvgLongPath::longPathName()
{
    QFETCH(int, form);
    QFETCH(QString, kind);
    QFETCH(int, calls);
    QTemporaryDir dir;
    // Stays null for the kind "empty". QString treats null and empty as equal, so either one
    // passes as the result.
    QString path;
    if (kind == QLatin1String("short"))
        path = FileOfLength(dir, dir.path().size() + 8);
    else if (kind == QLatin1String("missing"))
        path = dir.filePath(QStringLiteral("none/picture.png"));
    else if (kind == QLatin1String("backslashes"))
        path = QStringLiteral("C:\\PROGRA~1\\none\\pic.png");
    else if (kind == QLatin1String("folder"))
        path = dir.path();
    else if (!kind.isEmpty() && kind != QLatin1String("empty"))
        path = FileOfLength(dir, kind.toInt());
    // The kinds 259, 260 and 400 are also the lengths to build. A path of another length would
    // miss the edge of the buffer, so the fixture is checked before the call.
    if (kind.at(0).isDigit()) {
        QCOMPARE(path.size(), kind.toInt());
        QVERIFY(QFileInfo::exists(path));
    }
    GV_GLOBAL::SetForm(GVKernelForm(form));
    // Cleared last, so that the counts below hold nothing but the calls of the one conversion.
    GvWinResetCallCounts();
    const QString result = SVGPlug::getLongPathName(path);
    QCOMPARE(result, path);
    QCOMPARE(int(GvWinCallCount(GVWIN_GET_LONG_PATH_NAME)), calls);
    QCOMPARE(int(GvWinCallCount()), calls);
}

QTEST_MAIN(tst_SvgLongPath)
#include "tst_svglongpath.moc"
