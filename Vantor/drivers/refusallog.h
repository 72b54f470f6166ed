#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QTimer>

// Logs what a station is refused once per interval: the first refusal at
// once, the others of the interval as one line with their count, so a
// station that keeps sending cannot grow the event list, the log or the
// history without bound. Lives on its owner's thread.
class RefusalLog : public QObject
{
    Q_OBJECT
public:
    explicit RefusalLog(QObject *parent = nullptr);

    void SetInterval(int ms);
    int Interval() const { return m_nIntervalMs; }
    // One refusal of the kind ("remote writes", "links") from the station;
    // text is its own event line, told under the event source and code.
    void Refuse(const QString &station, const QString &kind, const QString &text,
                const QString &source = QStringLiteral("Server"), int code = 1004);

private:
    void flush();

    struct Entry
    {
        QString station;
        QString kind;
        QString source;
        int code = 0;
        QElapsedTimer since;
        int count = 0;
        QString last;
    };
    QHash<QString, Entry> m_entries;
    QTimer m_timer;
    int m_nIntervalMs = 60000;
};
