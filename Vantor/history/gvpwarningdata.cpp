#include "Vantor/history/gvpwarningdata.h"

std::atomic<qint32> GVP_WARNINGDATA::mNextIssueId{1};

namespace
{
// Records travel in variants (the alarm model's user role) and queued calls.
const int g_nWarningDataType = qRegisterMetaType<GVP_WARNINGDATA>("GVP_WARNINGDATA");
}

GVP_WARNINGDATA::GVP_WARNINGDATA() : nID(mNextIssueId++) {}

GVP_WARNINGDATA::~GVP_WARNINGDATA() = default;

void GVP_WARNINGDATA::Confirm(const QString &operatorName) const
{
    nConfirm = 1;
    strOperator = operatorName;
}
