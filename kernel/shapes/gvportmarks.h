#pragma once

// What the port markers of the runtime and of the designer draw alike.
// Included by the two sources that draw ports.

#include "kernel/geometry/yplpolygon.h"
#include "kernel/painter/gvbasepainter.h"

#include <initializer_list>

namespace GVPortMarks {

// A filled polygon through up to four points, closed back to the first.
inline void ClosedPolygon(GVBasePainter& painter, std::initializer_list<GVPPoint> points)
{
    GVPPoint ring[5];
    int n = 0;
    for (const GVPPoint& p : points)
        ring[n++] = p;
    ring[n++] = ring[0];
    painter.SDrawPolygon(YPLPolygon(quint16(n), ring));
}

// The four strokes of the cross around a port, drawn by the painter's line.
inline void Cross(GVBasePainter& painter, int x, int y, void (GVBasePainter::*line)(const GVPPoint&, const GVPPoint&))
{
    (painter.*line)(GVPPoint(x - 2, y - 3), GVPPoint(x + 3, y + 2));
    (painter.*line)(GVPPoint(x - 3, y - 2), GVPPoint(x + 2, y + 3));
    (painter.*line)(GVPPoint(x - 3, y + 2), GVPPoint(x + 2, y - 3));
    (painter.*line)(GVPPoint(x - 2, y + 3), GVPPoint(x + 3, y - 2));
}

// The short ticks beside a port on its alignment sides (low byte 1 left,
// 2 right; high byte 1 top, 2 bottom), each drawn by the painter's line.
inline void AlignTicks(GVBasePainter& painter, quint16 align, int x, int y,
                       void (GVBasePainter::*line)(const GVPPoint&, const GVPPoint&))
{
    const int horz = align & 0xFF;
    const int vert = align >> 8;
    if (horz == 1)
        (painter.*line)(GVPPoint(x - 3, y - 1), GVPPoint(x - 3, y + 1));
    else if (horz == 2)
        (painter.*line)(GVPPoint(x + 3, y - 1), GVPPoint(x + 3, y + 1));
    if (vert == 1)
        (painter.*line)(GVPPoint(x - 1, y - 3), GVPPoint(x + 1, y - 3));
    else if (vert == 2)
        (painter.*line)(GVPPoint(x - 1, y + 3), GVPPoint(x + 1, y + 3));
}

} // namespace GVPortMarks
