/*
 * Replaces a project folder with the contents of a tar archive, and packs such a folder into an
 * archive. Prepare checks the archive, lets tar unpack exactly the checked names into a temporary
 * folder and records where the project lies in it; Commit then swaps the entries by renaming, and
 * moves them back if a rename fails. Both temporary folders belong to the Prepared object, so it
 * must live until Commit has returned. A failing step leaves its reason in the error string, which
 * may be null.
 */
#include "Vantor/drivers/projectinstaller.h"

#include "Vantor/drivers/packageassembler.h"
#include "Vantor/drivers/tarcheck.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTemporaryFile>

#include <sys/resource.h>

namespace
{
QString g_tarProgram = QStringLiteral("/bin/tar");
// Off the thread that plays the project, a package of many members may take
// its time; a designer waits 75 s for the outcome.
const int TarTimeoutMs = 60000;

// The result is false in every case, so a bool caller can refuse and give its reason in one return
// statement.
bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// What tar wrote must be what was checked: plain files and folders only,
// no more bytes than the checked members hold.
bool onlyFilesAndFolders(const QString &root, qint64 bytes, QString *error)
{
    // Hidden and System matter here: without them dot files, FIFOs, sockets, devices and broken
    // links would not be listed and so would pass unseen. Links are not followed, so the walk
    // stays inside root.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    qint64 written = 0;
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // The link test is needed beside the others because isFile and isDir answer for the target
        // of a link: a link to a plain file would count as a file.
        if (info.isSymLink() || !(info.isFile() || info.isDir()))
            return fail(error, QStringLiteral("the unpacked %1 is not a plain file").arg(info.fileName()));
        if (info.isFile())
            written += info.size();
    }
    if (written > bytes)
        return fail(error, QStringLiteral("tar wrote %1 bytes where the package holds %2").arg(written).arg(bytes));
    return true;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Moves the named entries of one folder into another, never over an entry
// already there; moved, when given, gets those that went, for the way back.
bool moveEntries(const QString &from, const QString &to, const QStringList &names, QStringList *moved)
{
    bool all = true;
    for (const QString &name : names) {
        if (!QFile::rename(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name)) {
            all = false;
            // With moved given, the first failure ends the run, since the caller will undo what
            // went so far. Without it the run is itself the undoing, and goes on past a failure to
            // bring back as many entries as it can.
            if (moved)
                return false;
            continue;
        }
        if (moved)
            moved->append(name);
    }
    return all;
}

// Tar may write no file larger than the largest checked member.
class BoundedProcess : public QProcess
{
public:
    explicit BoundedProcess(qint64 largest) : m_nLargest(largest) {}

protected:
    // Runs in the child between fork and exec, so the limit binds tar and not the station. A write
    // past it raises SIGXFSZ, which by default ends tar, and Prepare then sees an abnormal exit.
    void setupChildProcess() override
    {
        struct rlimit limit;
        limit.rlim_cur = rlim_t(m_nLargest);
        limit.rlim_max = rlim_t(m_nLargest);
        setrlimit(RLIMIT_FSIZE, &limit);
    }

private:
    qint64 m_nLargest;
};
}

QString ProjectInstaller::TarProgram()
{
    return g_tarProgram;
}

void ProjectInstaller::SetTarProgram(const QString &path)
{
    g_tarProgram = path;
}

// Defined here, where QTemporaryDir is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
ProjectInstaller::Prepared::~Prepared() = default;

bool ProjectInstaller::Install(const QString &archive, const QString &projectDir, QString *error)
{
    // Commit runs only on a prepared project, so error holds the reason of the step that failed.
    // The temporary folders go when this function returns.
    const std::unique_ptr<Prepared> prepared = Prepare(archive, projectDir, error);
    return prepared && Commit(*prepared, error);
}

std::unique_ptr<ProjectInstaller::Prepared> ProjectInstaller::Prepare(const QString &archive, const QString &projectDir,
                                                                      QString *error)
{
    std::unique_ptr<Prepared> none;
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("the package cannot be read"));
        return none;
    }
    QString reason;
    QStringList members;
    qint64 bytes = 0;
    qint64 largest = 0;
    // The check yields what bounds tar later: members is the list it may unpack, largest the size
    // limit of one file, and bytes the total that the unpacked files may not exceed.
    if (!TarCheck::Check(file.readAll(), &reason, &members, &bytes, &largest)) {
        fail(error, reason);
        return none;
    }
    file.close();
    if (!QFileInfo(g_tarProgram).isExecutable()) {
        fail(error, QStringLiteral("%1 is missing").arg(g_tarProgram));
        return none;
    }

    // cleanPath drops a trailing slash, which would leave fileName empty. For "/srv/app/" the
    // target is "/srv/app", the parent "/srv" and the unpacking folder "/srv/app.incoming-" with
    // six random characters. Sharing the parent normally keeps all of them on one file system,
    // which the renames of whole folders in Commit need.
    const QString target = QDir::cleanPath(QFileInfo(projectDir).absoluteFilePath());
    const QString parent = QFileInfo(target).absolutePath();
    QDir().mkpath(parent);
    const QString stem = parent + QLatin1Char('/') + QFileInfo(target).fileName();
    auto prepared = std::make_unique<Prepared>();
    prepared->m_incoming = std::make_unique<QTemporaryDir>(stem + QStringLiteral(".incoming-XXXXXX"));
    prepared->m_previous = std::make_unique<QTemporaryDir>(stem + QStringLiteral(".previous-XXXXXX"));
    prepared->m_target = target;
    const QTemporaryDir &incoming = *prepared->m_incoming;
    if (!incoming.isValid() || !prepared->m_previous->isValid()) {
        fail(error, QStringLiteral("no folder for unpacking beside %1").arg(target));
        return none;
    }
    // Tar unpacks the checked members and nothing else. They are listed in
    // the archive's order, and tar told so: it then holds one name at a time
    // instead of looking each member up in the whole list, which for a
    // package of 100,000 members takes it minutes.
    QTemporaryFile list(stem + QStringLiteral(".members-XXXXXX"));
    // Each name ends in a zero byte, as --null expects, so a name with a line break in it stays
    // one name: "a" and "b" become a, zero, b, zero. The flush is needed because tar opens the
    // list by its path while this object still holds it open.
    if (!list.open() || list.write(members.join(QChar(0)).toUtf8() + '\0') < 0 || !list.flush()) {
        fail(error, QStringLiteral("no room for the member list beside %1").arg(target));
        return none;
    }

    BoundedProcess tar(largest);
    tar.setWorkingDirectory(incoming.path());
    tar.setProcessChannelMode(QProcess::MergedChannels);
    // --no-recursion keeps a listed folder from bringing in members below it that are not listed
    // themselves. --null has to stand before -T, because it governs how the lists named after it
    // are read.
    tar.start(g_tarProgram, {QStringLiteral("-x"), QStringLiteral("-f"), QFileInfo(archive).absoluteFilePath(),
                             QStringLiteral("-C"), incoming.path(), QStringLiteral("--no-recursion"),
                             QStringLiteral("--same-order"), QStringLiteral("--null"), QStringLiteral("-T"),
                             list.fileName()});
    if (!tar.waitForStarted(30000)) {
        fail(error, QStringLiteral("tar does not start"));
        return none;
    }
    if (!tar.waitForFinished(TarTimeoutMs)) {
        // The second wait lets the killed tar end before the folder it writes into is removed with
        // prepared.
        tar.kill();
        tar.waitForFinished();
        fail(error, QStringLiteral("tar does not finish"));
        return none;
    }
    if (tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0) {
        fail(error, QStringLiteral("tar failed: %1").arg(QString::fromLocal8Bit(tar.readAll()).trimmed()));
        return none;
    }
    if (!onlyFilesAndFolders(incoming.path(), bytes, error))
        return none;

    // The designer packs the project inside a "RunApp" folder.
    QString root = incoming.path();
    const QStringList top = QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // RunApp counts as the wrapper only when it is the single entry. A package with main.dat and a
    // RunApp folder side by side is taken from its top.
    if (top == QStringList{QStringLiteral("RunApp")} && QFileInfo(root + QStringLiteral("/RunApp")).isDir())
        root += QStringLiteral("/RunApp");
    if (!QFileInfo(root + QStringLiteral("/main.dat")).isFile()) {
        fail(error, QStringLiteral("the package holds no main.dat"));
        return none;
    }
    // Set last, after all checks: Commit takes an empty root as a sign that nothing was unpacked.
    prepared->m_root = root;
    return prepared;
}

bool ProjectInstaller::Commit(Prepared &prepared, QString *error)
{
    const QString &root = prepared.m_root;
    const QString &target = prepared.m_target;
    if (root.isEmpty())
        return fail(error, QStringLiteral("nothing was unpacked"));
    // With no project folder yet there is nothing to keep or to put back, so the whole unpacked
    // folder takes the place in one rename.
    if (!QFileInfo::exists(target)) {
        if (!QDir().rename(root, target))
            return fail(error, QStringLiteral("the new project cannot take its place"));
        return true;
    }
    // The folder itself stays: the runtime works in it, and its history
    // database and daily logs stay open and in place. Only the project's
    // own entries are swapped; a package's copies of station data are not
    // this station's and are dropped.
    for (const QString &name : entries(root)) {
        // remove deals with files and fails on a folder, which removeRecursively then takes. An
        // entry left here could meet the station's own of the same name, and as moves never
        // overwrite, the whole install would be undone.
        if (IsStationData(name) && !QFile::remove(root + QLatin1Char('/') + name))
            QDir(root + QLatin1Char('/') + name).removeRecursively();
    }
    const QString previous = prepared.m_previous->path();
    QStringList old;
    for (const QString &name : entries(target)) {
        if (!IsStationData(name))
            old.append(name);
    }
    QStringList moved;
    if (!moveEntries(target, previous, old, &moved)) {
        // Only the entries that did move are brought back; the others never left the target.
        moveEntries(previous, target, moved, nullptr);
        return fail(error, QStringLiteral("the running project cannot be moved aside"));
    }
    QStringList installed;
    if (!moveEntries(root, target, entries(root), &installed)) {
        // The order matters: the new entries must leave first, or an old main.dat would find the
        // new one in its place and could not return.
        moveEntries(target, root, installed, nullptr);
        moveEntries(previous, target, moved, nullptr);
        return fail(error, QStringLiteral("the new project cannot take its place"));
    }
    return true;
}

bool ProjectInstaller::IsStationData(const QString &fileName)
{
    // "history.db", "history.db-wal" and "2024-05-01.txt" match; "notes.txt" does not, nor does a
    // bare ".db", since a character must come before the dot. The pattern is anchored at both
    // ends, so "history.db.bak" belongs to the project.
    static const QRegularExpression pattern(
        QStringLiteral("^(.+\\.db(-wal|-shm|-journal)?|\\d{4}-\\d{2}-\\d{2}\\.txt)$"));
    return pattern.match(fileName).hasMatch();
}

QByteArray ProjectInstaller::Pack(const QString &projectDir, QString *error)
{
    const QString source = QDir::cleanPath(QFileInfo(projectDir).absoluteFilePath());
    if (!QFileInfo(source).isDir()) {
        fail(error, QStringLiteral("there is no project folder %1").arg(source));
        return QByteArray();
    }
    if (!QFileInfo(g_tarProgram).isExecutable()) {
        fail(error, QStringLiteral("%1 is missing").arg(g_tarProgram));
        return QByteArray();
    }
    QProcess tar;
    // The archive goes to standard output. Members are named from ".", and the transform replaces
    // that leading dot: "./main.dat" is stored as "RunApp/main.dat".
    tar.start(g_tarProgram, {QStringLiteral("-cf"), QStringLiteral("-"), QStringLiteral("-C"), source,
                             QStringLiteral("--transform"), QStringLiteral("s,^\\.,RunApp,"), QStringLiteral(".")});
    if (!tar.waitForStarted(30000)) {
        fail(error, QStringLiteral("tar does not start"));
        return QByteArray();
    }
    QByteArray archive;
    QElapsedTimer clock;
    clock.start();
    // Output is taken as it comes, so that the size can be checked while tar still runs and a huge
    // project is cut off early. Each wait lasts at most a second, which keeps the 30 s limit in
    // view when tar is silent.
    while (tar.state() != QProcess::NotRunning && clock.elapsed() < 30000) {
        tar.waitForReadyRead(1000);
        archive += tar.readAllStandardOutput();
        if (archive.size() > PackageAssembler::MaxPackageBytes)
            break;
    }
    // Tar still running means the loop ended on size or on time; the bytes gathered so far tell
    // which reason to give.
    if (tar.state() != QProcess::NotRunning) {
        tar.kill();
        tar.waitForFinished();
        fail(error, archive.size() > PackageAssembler::MaxPackageBytes ? QStringLiteral("the project is too large to send")
                                                                       : QStringLiteral("tar does not finish"));
        return QByteArray();
    }
    // Tar may have ended with output still buffered; without this read the end of the archive
    // could be missing.
    archive += tar.readAllStandardOutput();
    if (tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0 || archive.isEmpty()) {
        fail(error, QStringLiteral("tar failed: %1").arg(QString::fromLocal8Bit(tar.readAllStandardError()).trimmed()));
        return QByteArray();
    }
    // Asked again because tar may end by itself with the very read that passes the limit, and then
    // the branch that kills it is not taken.
    if (archive.size() > PackageAssembler::MaxPackageBytes) {
        fail(error, QStringLiteral("the project is too large to send"));
        return QByteArray();
    }
    return archive;
}
