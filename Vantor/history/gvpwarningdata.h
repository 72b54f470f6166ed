#ifndef VANTOR_HISTORY_GVPWARNINGDATA_H
#define VANTOR_HISTORY_GVPWARNINGDATA_H

#include <QtCore/QDateTime>
#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <atomic>

// One alarm. Each record made draws the next id of a process-wide counter,
// copies keep the id of their original.
struct GVP_WARNINGDATA
{
    GVP_WARNINGDATA();
    GVP_WARNINGDATA(const GVP_WARNINGDATA &) = default;
    GVP_WARNINGDATA &operator=(const GVP_WARNINGDATA &) = default;
    virtual ~GVP_WARNINGDATA();

    // Marks the record confirmed by that operator. Const, so that views
    // reading records through const references can still confirm the
    // stored one.
    void Confirm(const QString &operatorName = QString()) const;

    QDateTime time;
    qint32 nType = 0;          // 0 general, 1 low, 2 high, 3 urgent
    QString strName;
    QString strDescription;
    mutable QString strOperator; // who raised it, then who confirmed it
    double dCurrentValue = 0;
    double dLimitValue = 0;
    mutable qint32 nConfirm = 0;   // non-zero: confirmed
    qint32 nGroup = 0;
    qint32 nZone = 0;
    qint32 nID = 0;

    static std::atomic<qint32> mNextIssueId;
};

Q_DECLARE_METATYPE(GVP_WARNINGDATA)

#endif
