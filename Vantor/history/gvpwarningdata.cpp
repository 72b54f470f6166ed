#include "Vantor/history/gvpwarningdata.h"

#include <atomic>

namespace
{
std::atomic<qint32> g_nNextAlarmId{0};
}

GVP_WARNINGDATA::GVP_WARNINGDATA() : nID(++g_nNextAlarmId) {}
