/*
 * Turns a tar archive and a folder into comparable lists, so that a test can check one against the
 * other with a plain comparison of string lists. The archive is read by a Python child process,
 * independently of the program's own code, while the folder is walked and hashed in this process.
 * Both lists are sorted by the same QString order, so the order of members in the archive or of
 * the folder walk makes no difference.
 */
#pragma once

#include <QtCore/QCryptographicHash>
#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

// An archive's files as Python's tarfile reads them, and a folder's files
// in the same form: "name sha1" per file, sorted, directories left out.
namespace TarMembers {

inline QStringList OfArchive(const QString &archive)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import hashlib, sys, tarfile\n"
                                 "with tarfile.open(sys.argv[1]) as t:\n"
                                 "    for m in t.getmembers():\n"
                                 "        if m.isfile():\n"
                                 "            print(m.name, hashlib.sha1(t.extractfile(m).read()).hexdigest())\n"
                                 "        elif not m.isdir():\n"
                                 "            print(m.name, 'not-a-file')\n"),
                  archive});
    python.waitForFinished(20000);
    QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A non-zero exit code adds a line with Python's error text, so a later comparison of the
    // lists fails and shows the reason.
    if (python.exitCode() != 0)
        lines.append(QStringLiteral("python failed: ") + QString::fromUtf8(python.readAllStandardError()));
    lines.sort();
    return lines;
}

inline QStringList OfFolder(const QString &folder, const QString &top)
{
    QStringList lines;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        // The path is made relative to the folder and put under top, the archive's root name:
        // "a/b.txt" with top "out" becomes "out/a/b.txt" and the hash.
        lines.append(top + QLatin1Char('/') + QDir(folder).relativeFilePath(path) + QLatin1Char(' ')
                     + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex()));
    }
    lines.sort();
    return lines;
}

} // namespace TarMembers
