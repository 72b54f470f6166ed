#include "shapes/hmi/gvhmilevel.h"

#include "kernel/geometry/gvprect.h"
#include "shapes/hmi/gvhmiwidgetframe.h"

#include <algorithm>

namespace {

qint32 toInt32(qint64 v)
{
    return qint32(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

} // namespace

bool GVHmiLevelRect(const GVPRect& snap, double minimum, double maximum, double value, bool fromLeft, GVPRect& level)
{
    const qint64 min = GVHmi::ToInt32(minimum, 0);
    const qint64 max = GVHmi::ToInt32(maximum, 0);
    const qint64 v = GVHmi::ToInt32(value, qint32(min));
    level = snap;
    // Truncated ranges such as 0.2..0.9 have no span to divide by.
    if (max == min)
        return false;
    const qint64 along = v - min;
    // Products first, then the division, truncating toward zero.
    if (fromLeft)
        level.right = toInt32(level.left + qint64(snap.right - snap.left) * along / (max - min));
    else
        level.top = toInt32(level.bottom - qint64(snap.bottom - snap.top) * along / (max - min));
    return along > 1;
}
