/*
 * Draws a polyline and its arrow heads in two passes: the line is shortened on a copy, while the
 * heads take tip and direction from the original points.
 */
#include "kernel/shapes/impgvshapepaint.h"

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvdrawshape.h"

namespace ImpGVShapePaint {

void DrawArrowedLine(const CGVDrawShape& shape, FXPainter& painter, const YPLXPolygon& line, int start, int end)
{
    const quint16 n = line.GetPointCount();
    if ((start <= 0 && end <= 0) || n < 2) {
        painter.OnDrawXPolyLine(line);
        return;
    }
    // With an arrow length of 200 and a line width of 10, each end with a head loses 220.
    const long cut = long(shape.GetArrowLength()) + 2L * shape.GetLineWidth();
    YPLXPolygon shortened(line);
    if (start > 0)
        shortened.ShortStartArrow(cut);
    if (end > 0)
        shortened.ShortEndArrow(cut);
    painter.OnDrawXPolyLine(shortened);
    DrawArrowHeads(shape, painter, line, start, end);
}

void DrawArrowHeads(const CGVDrawShape& shape, FXPainter& painter, const YPLXPolygon& line, int start, int end)
{
    // A head needs a second point for its direction, so shorter lines get none.
    const quint16 n = line.GetPointCount();
    if (n < 2)
        return;
    if (start > 0) {
        GVPPoint tip = line[0];
        GVPPoint from = line[1];
        shape.OnDrawArrow(painter, tip, from, start);
    }
    if (end > 0) {
        GVPPoint tip = line[quint16(n - 1)];
        GVPPoint from = line[quint16(n - 2)];
        shape.OnDrawArrow(painter, tip, from, end);
    }
}

} // namespace ImpGVShapePaint
