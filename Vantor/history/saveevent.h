#ifndef VANTOR_HISTORY_SAVEEVENT_H
#define VANTOR_HISTORY_SAVEEVENT_H

#include <QObject>
#include <QString>

// One row of a day event table.
class CSaveEvent : public QObject
{
public:
    CSaveEvent() = default;
    ~CSaveEvent() override;

    int m_nYear = 0;
    int m_nMonth = 0;
    int m_nDay = 0;
    int m_nHour = 0;
    int m_nMinute = 0;
    int m_nSecond = 0;
    int m_nType = 0;     // the event's code
    QString m_strContent; // source text
    QString m_strTag;     // message text
    QString m_strDevice;  // logged-on user
};

#endif
