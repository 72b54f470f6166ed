#ifndef PANELWRIGHT_PANELS_TIMESTAMP_H
#define PANELWRIGHT_PANELS_TIMESTAMP_H

#include <QDateTime>
#include <QObject>
#include <QString>

class QTimer;

// Remembers a file's modification time and, when asked to, looks at the file
// every few seconds and says when someone else changed it.
class TimeStamp : public QObject
{
    Q_OBJECT

public:
    enum { CheckInterval = 5000 };

    explicit TimeStamp(QObject *parent = nullptr, const QString &fileName = QString());

    void setFileName(const QString &fileName);
    QString fileName() const { return m_strFileName; }
    QDateTime lastModified() const { return m_lastModified; }

    // Takes the file's current time; a missing file keeps the old one.
    void updateTimeStamp();
    // True for a missing file: nothing to reload from.
    bool isUnchanged() const;
    void setAutoCheck(bool on);
    bool autoCheck() const { return m_bAutoCheck; }

    // Tests only: the period of the automatic check, in ms.
    static void setCheckIntervalForTests(int ms);

signals:
    void timeStampChanged();

public slots:
    // Announces a change without taking the new time: the owner decides
    // when it has caught up (updateTimeStamp), until then it repeats.
    void autoCheckTimeStamp();

private:
    QString m_strFileName;
    QDateTime m_lastModified;
    bool m_bAutoCheck = false;
    QTimer *m_pTimer = nullptr;
};

// A named source file with the time stamp of its path.
class SourceFile : public QObject
{
public:
    SourceFile(const QString &fileName, bool flag);

    QString fileName() const { return m_strFileName; }
    QString text() const { return m_strText; }
    void setText(const QString &text) { m_strText = text; }
    bool flag() const { return m_bFlag; }
    bool secondFlag() const { return m_bSecondFlag; }
    bool thirdFlag() const { return m_bThirdFlag; }
    TimeStamp &timeStamp() { return m_timeStamp; }

    // Takes the file's new time when it changed; no signal.
    void refreshTimeStamp();

private:
    QString m_strFileName;
    QString m_strText;
    bool m_bFlag;
    TimeStamp m_timeStamp;
    bool m_bSecondFlag = false;
    bool m_bThirdFlag = true;
};

#endif
