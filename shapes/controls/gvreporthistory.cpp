/*
 * Holds the one registered history as a plain pointer: Register replaces it without deleting, and
 * Get may return null.
 */
#include "shapes/controls/gvreporthistory.h"

#include <QDateTime>

namespace {
GVReportHistory* s_pHistory = nullptr;
}

GVReportHistory::~GVReportHistory() = default;

QDateTime GVReportHistory::Now() const
{
    return QDateTime::currentDateTime();
}

void GVReportHistory::Register(GVReportHistory* history)
{
    s_pHistory = history;
}

GVReportHistory* GVReportHistory::Get()
{
    return s_pHistory;
}
