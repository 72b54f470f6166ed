#ifndef VANTOR_HISTORY_GVPWARNINGDATA_H
#define VANTOR_HISTORY_GVPWARNINGDATA_H

#include <QtCore/QDateTime>
#include <QtCore/QString>

// One alarm. Each record made draws the next id of a process-wide counter,
// copies keep the id of their original.
struct GVP_WARNINGDATA
{
    GVP_WARNINGDATA();

    qint32 nID = 0;
    QDateTime time;
    qint32 nType = 0;
    QString strName;
    QString strDescription;
    QString strOperator;
    double dCurrentValue = 0;
    double dLimitValue = 0;
    qint32 nConfirm = 0;   // non-zero: confirmed
    qint32 nGroup = 0;
    qint32 nZone = 0;
};

#endif
