/*
 * Counts the users of each watched path on top of one QFileSystemWatcher and merges bursts of
 * change notices. Only paths whose count starts or ends reach the system watcher. Each notice is
 * passed on at once, stored in m_changedPaths, and restarts the timer whose timeout re-adds
 * replaced files and emits the set.
 */
#include "Panelwright/app/filesystemwatcher.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileSystemWatcher>

FileSystemWatcher::FileSystemWatcher(QObject *parent)
    : QObject(parent)
    , m_pWatcher(new QFileSystemWatcher(this))
{
    connect(m_pWatcher, &QFileSystemWatcher::fileChanged, this, &FileSystemWatcher::onFileChanged);
    connect(m_pWatcher, &QFileSystemWatcher::directoryChanged, this, &FileSystemWatcher::onDirectoryChanged);
    m_timer.setInterval(500);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &FileSystemWatcher::pathsChangedTimeout);
}

void FileSystemWatcher::addPaths(const QStringList &paths)
{
    QStringList added;
    for (const QString &path : paths) {
        if (!QFile::exists(path))
            continue;
        // A path added twice stands at 2 and needs two removals before its system watch ends.
        auto it = m_watchCounts.find(path);
        if (it != m_watchCounts.end()) {
            ++it.value();
            continue;
        }
        m_watchCounts.insert(path, 1);
        added << path;
    }
    if (!added.isEmpty())
        m_pWatcher->addPaths(added);
}

void FileSystemWatcher::removePaths(const QStringList &paths)
{
    QStringList removed;
    for (const QString &path : paths) {
        auto it = m_watchCounts.find(path);
        if (it == m_watchCounts.end()) {
            if (QFile::exists(path))
                qWarning() << "FileSystemWatcher: Path was never added:" << path;
            continue;
        }
        if (--it.value() == 0) {
            m_watchCounts.erase(it);
            removed << path;
        }
    }
    if (!removed.isEmpty())
        m_pWatcher->removePaths(removed);
}

void FileSystemWatcher::clear()
{
    const QStringList files = m_pWatcher->files();
    if (!files.isEmpty())
        m_pWatcher->removePaths(files);
    const QStringList folders = m_pWatcher->directories();
    if (!folders.isEmpty())
        m_pWatcher->removePaths(folders);
    m_watchCounts.clear();
}

void FileSystemWatcher::onFileChanged(const QString &path)
{
    m_changedPaths.insert(path);
    // Restarting moves the timeout back: notices at 0, 300 and 600 ms give one pathsChanged at
    // about 1100 ms.
    m_timer.start();
    emit fileChanged(path);
}

void FileSystemWatcher::onDirectoryChanged(const QString &path)
{
    m_changedPaths.insert(path);
    m_timer.start();
    emit directoryChanged(path);
}

void FileSystemWatcher::pathsChangedTimeout()
{
    const QStringList changed = m_changedPaths.values();
    // A file replaced by moving another over it is no longer watched.
    const QStringList watched = m_pWatcher->files() + m_pWatcher->directories();
    for (const QString &path : changed) {
        // Only paths still counted are watched again; one removed during the wait stays out.
        if (m_watchCounts.contains(path) && !watched.contains(path) && QFile::exists(path))
            m_pWatcher->addPath(path);
    }
    // Emptied before the emit: notices that arrive while a receiver runs a nested event loop
    // belong to the next burst.
    m_changedPaths.clear();
    emit pathsChanged(changed);
}
