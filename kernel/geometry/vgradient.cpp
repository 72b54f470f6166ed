#include "kernel/geometry/vgradient.h"

void VGradient::addStop(const VColorStop& stop)
{
    // Equal ramp points keep the order they were added in.
    int i = m_aStops.size();
    while (i > 0 && m_aStops.at(i - 1).rampPoint > stop.rampPoint)
        --i;
    m_aStops.insert(i, stop);
}
