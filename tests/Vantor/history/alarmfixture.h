#pragma once

#include "Vantor/history/gvpwarningdata.h"
#include "Vantor/history/hmialarmmodel.h"

#include <QtCore/QList>

// An alarm list standing in for the main window's, hooked to the alarm
// model for the life of the fixture.
struct AlarmListFixture
{
    AlarmListFixture() { CHMIAlarmModel::SetAlarmList(&alarms); }
    ~AlarmListFixture()
    {
        if (CHMIAlarmModel::AlarmList() == &alarms)
            CHMIAlarmModel::SetAlarmList(nullptr);
    }

    // Appends a record the way the main window does, then refreshes views.
    GVP_WARNINGDATA &add(const QString &time, int type, const QString &name = QStringLiteral("T1"),
                         const QString &description = QStringLiteral("high"), int confirm = 0)
    {
        GVP_WARNINGDATA alarm;
        alarm.time = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        alarm.nType = type;
        alarm.strName = name;
        alarm.strDescription = description;
        alarm.strOperator = QStringLiteral("op");
        alarm.dCurrentValue = 12.5;
        alarm.dLimitValue = 10;
        alarm.nConfirm = confirm;
        alarms.append(alarm);
        CHMIAlarmModel::instance()->DoUpdate();
        return alarms.last();
    }

    QList<GVP_WARNINGDATA> alarms;
};
