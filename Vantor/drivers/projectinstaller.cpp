#include "Vantor/drivers/projectinstaller.h"

#include "Vantor/drivers/packageassembler.h"
#include "Vantor/drivers/tarcheck.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

namespace
{
QString g_tarProgram = QStringLiteral("/bin/tar");

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// What tar wrote must be what was checked: plain files and folders only.
bool onlyFilesAndFolders(const QString &root, QString *error)
{
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.isSymLink() || !(info.isFile() || info.isDir()))
            return fail(error, QStringLiteral("the unpacked %1 is not a plain file").arg(info.fileName()));
    }
    return true;
}
}

QString ProjectInstaller::TarProgram()
{
    return g_tarProgram;
}

void ProjectInstaller::SetTarProgram(const QString &path)
{
    g_tarProgram = path;
}

bool ProjectInstaller::Install(const QString &archive, const QString &projectDir, QString *error)
{
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("the package cannot be read"));
    QString reason;
    if (!TarCheck::Check(file.readAll(), &reason))
        return fail(error, reason);
    file.close();
    if (!QFileInfo(g_tarProgram).isExecutable())
        return fail(error, QStringLiteral("%1 is missing").arg(g_tarProgram));

    const QString target = QDir::cleanPath(QFileInfo(projectDir).absoluteFilePath());
    const QString parent = QFileInfo(target).absolutePath();
    QDir().mkpath(parent);
    QTemporaryDir incoming(parent + QLatin1Char('/') + QFileInfo(target).fileName() + QStringLiteral(".incoming-XXXXXX"));
    if (!incoming.isValid())
        return fail(error, QStringLiteral("no folder for unpacking beside %1").arg(target));

    QProcess tar;
    tar.setWorkingDirectory(incoming.path());
    tar.setProcessChannelMode(QProcess::MergedChannels);
    tar.start(g_tarProgram, {QStringLiteral("-xf"), QFileInfo(archive).absoluteFilePath(), QStringLiteral("-C"),
                             incoming.path()});
    if (!tar.waitForStarted(30000))
        return fail(error, QStringLiteral("tar does not start"));
    if (!tar.waitForFinished(30000)) {
        tar.kill();
        tar.waitForFinished();
        return fail(error, QStringLiteral("tar does not finish"));
    }
    if (tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0)
        return fail(error, QStringLiteral("tar failed: %1").arg(QString::fromLocal8Bit(tar.readAll()).trimmed()));
    if (!onlyFilesAndFolders(incoming.path(), error))
        return false;

    // The designer packs the project inside a "RunApp" folder.
    QString root = incoming.path();
    const QStringList top = QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (top == QStringList{QStringLiteral("RunApp")} && QFileInfo(root + QStringLiteral("/RunApp")).isDir())
        root += QStringLiteral("/RunApp");
    if (!QFileInfo(root + QStringLiteral("/main.dat")).isFile())
        return fail(error, QStringLiteral("the package holds no main.dat"));

    const QString previous = target + QStringLiteral(".previous");
    QDir(previous).removeRecursively();
    const bool hadProject = QFileInfo::exists(target);
    if (hadProject && !QDir().rename(target, previous))
        return fail(error, QStringLiteral("the running project cannot be moved aside"));
    if (!QDir().rename(root, target)) {
        if (hadProject)
            QDir().rename(previous, target);
        return fail(error, QStringLiteral("the new project cannot take its place"));
    }
    QDir(previous).removeRecursively();
    return true;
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
    tar.start(g_tarProgram, {QStringLiteral("-cf"), QStringLiteral("-"), QStringLiteral("-C"), source,
                             QStringLiteral("--transform"), QStringLiteral("s,^\\.,RunApp,"), QStringLiteral(".")});
    if (!tar.waitForStarted(30000)) {
        fail(error, QStringLiteral("tar does not start"));
        return QByteArray();
    }
    QByteArray archive;
    QElapsedTimer clock;
    clock.start();
    while (tar.state() != QProcess::NotRunning && clock.elapsed() < 30000) {
        tar.waitForReadyRead(1000);
        archive += tar.readAllStandardOutput();
        if (archive.size() > PackageAssembler::MaxPackageBytes)
            break;
    }
    if (tar.state() != QProcess::NotRunning) {
        tar.kill();
        tar.waitForFinished();
        fail(error, archive.size() > PackageAssembler::MaxPackageBytes ? QStringLiteral("the project is too large to send")
                                                                       : QStringLiteral("tar does not finish"));
        return QByteArray();
    }
    archive += tar.readAllStandardOutput();
    if (tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0 || archive.isEmpty()) {
        fail(error, QStringLiteral("tar failed: %1").arg(QString::fromLocal8Bit(tar.readAllStandardError()).trimmed()));
        return QByteArray();
    }
    if (archive.size() > PackageAssembler::MaxPackageBytes) {
        fail(error, QStringLiteral("the project is too large to send"));
        return QByteArray();
    }
    return archive;
}
