#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

// One runtime event: when, its code, where it came from, what it says and
// who was logged on.
struct tagEventData
{
    QDateTime time;
    qint32 code = 0;
    qint32 unused = 0;
    QString name;
    QString text;
    QString operatorName;
};
