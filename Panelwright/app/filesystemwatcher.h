#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

class QFileSystemWatcher;

// Watches files and folders for outside changes: counts the users of each
// path and gathers a burst of notices into one pathsChanged, 500 ms after
// the last of them.
class FileSystemWatcher : public QObject
{
    Q_OBJECT
public:
    explicit FileSystemWatcher(QObject *parent = nullptr);

    void addPaths(const QStringList &paths);
    void removePaths(const QStringList &paths);
    void clear();

    // Paths watched now, for the owner's checks.
    QStringList watchedPaths() const { return m_watchCounts.keys(); }

signals:
    void fileChanged(const QString &path);
    void directoryChanged(const QString &path);
    void pathsChanged(const QStringList &paths);

private slots:
    void onFileChanged(const QString &path);
    void onDirectoryChanged(const QString &path);
    void pathsChangedTimeout();

private:
    QFileSystemWatcher *m_pWatcher = nullptr;
    QMap<QString, int> m_watchCounts;
    QSet<QString> m_changedPaths;
    QTimer m_timer;
};
