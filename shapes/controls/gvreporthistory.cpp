#include "shapes/controls/gvreporthistory.h"

namespace {
GVReportHistory* s_pHistory = nullptr;
}

GVReportHistory::~GVReportHistory() = default;

void GVReportHistory::Register(GVReportHistory* history)
{
    s_pHistory = history;
}

GVReportHistory* GVReportHistory::Get()
{
    return s_pHistory;
}
