#ifndef VANTOR_HISTORY_DATAUNIT_H
#define VANTOR_HISTORY_DATAUNIT_H

#include <QObject>
#include <QString>

// One history record handed to the history writer.
class CDataUnit : public QObject
{
public:
    enum Type { DayStatistic = 1, HourValue = 2, CurveValue = 3, MinuteValue = 4 };

    CDataUnit() = default;
    ~CDataUnit() override;

    QString m_strName;
    int m_nType = 0;
    int m_nYear = 0;
    int m_nMonth = 0;
    int m_nDay = 0;
    int m_nHour = 0;
    int m_nMinute = 0;
    int m_nSecond = 0;
    double m_dMax = 0;     // value 1
    double m_dMin = 0;     // value 2
    double m_dAvg = 0;     // value 3
    double m_dAccu = 0;    // value 4
    double m_dValue = 0;   // value 5
};

#endif
