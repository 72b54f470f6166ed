#ifndef VANTOR_CORE_HMIOPENLIST_H
#define VANTOR_CORE_HMIOPENLIST_H

#include "kernel/geometry/yplcontainer.h"

#include <QDateTime>
#include <QString>

// One page history record: the page and when it was opened.
struct GV_OPEN_WIN
{
    QString m_strName;
    QDateTime m_time;
};

// The runtime's history of opened pages behind "previous" and "next".
class CHMIOpenList
{
public:
    enum { MaxRecords = 50 };

    CHMIOpenList();
    ~CHMIOpenList();
    CHMIOpenList(const CHMIOpenList &) = delete;
    CHMIOpenList &operator=(const CHMIOpenList &) = delete;

    void InsertOpenFile(const GV_OPEN_WIN &record);
    GV_OPEN_WIN GetCurrentOpenFile() const;
    GV_OPEN_WIN GetPreviousOpenFile();
    GV_OPEN_WIN GetNextOpenFile();
    bool IsPreviousPossible() const;
    bool IsNextPossible() const;

    unsigned long Count() const { return m_list.Count(); }
    unsigned long CurrentPos() const { return m_nCurrent; }
    const GV_OPEN_WIN *At(unsigned long pos) const;

private:
    YPLContainer m_list;
    unsigned long m_nCurrent = 0;
};

#endif
