/*
 * These free functions carry the behaviour that widget shapes have in common: converting values,
 * tracking a press, framing a paint and fitting a rectangle. They keep no state; the caller passes
 * in its shape and its own press state. A press runs from PressDown through PressMove calls to
 * PressUp, and mousePressed decides whether the later two do anything. PaintBegin goes before a
 * class's own drawing and PaintEnd after it.
 */
#include "shapes/hmi/gvhmiwidgetframe.h"

#include "kernel/geometry/gvprect.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvxhostview.h"
#include "kernel/shapes/gvwidgetframe.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <cmath>

namespace GVHmi {

qint32 ToInt32(double value, qint32 invalid)
{
    // Tested before the cast: converting NaN or an out-of-range double is
    // undefined in C++.
    if (std::isnan(value))
        return invalid;
    // Truncating before the range test accepts 2147483647.9 as 2147483647, while 2147483648.0
    // gives `invalid`.
    const double t = std::trunc(value);
    if (t < double(std::numeric_limits<qint32>::min()) || t > double(std::numeric_limits<qint32>::max()))
        return invalid;
    return qint32(t);
}

bool HasRange(double minimum, double maximum)
{
    // The ends may run backwards: 100 to 0 is a range, 5 to 5 is not.
    return !std::isnan(minimum) && !std::isnan(maximum) && maximum != minimum;
}

double DraggedValue(const CGVDrawShape& shape, double value)
{
    // The cast gives null for a missing parent as well as for a parent of another type, so both
    // return value unchanged.
    auto* host = dynamic_cast<GVXHostView*>(shape.GetParentWnd());
    return host ? host->DraggedValue(&shape, value) : value;
}

void PressDown(CGVDrawShape& shape, GVHmiPressState& state)
{
    state.mouseInside = 1;
    state.mousePressed = 1;
    shape.UpdateControl();
}

void PressUp(CGVDrawShape& shape, GVHmiPressState& state)
{
    // A release that ends a press begun elsewhere is not this shape's.
    if (!state.mousePressed)
        return;
    state.mouseInside = 0;
    state.mousePressed = 0;
    shape.UpdateControl();
}

void PressMove(CGVDrawShape& shape, GVHmiPressState& state, const GVPRect& hit, const CPoint& point, bool everyMove)
{
    if (!state.mousePressed)
        return;
    const qint32 inside = hit.PtInRect(GVPPoint(point.x, point.y)) ? 1 : 0;
    // Without everyMove only crossing the edge of `hit` gets past here, so moves that stay on one
    // side cost no repaint.
    if (!everyMove && inside == state.mouseInside)
        return;
    state.mouseInside = inside;
    // mouseInside is already updated here; a trackMouse other than 1 withholds only the repaint.
    if (state.trackMouse == 1)
        shape.UpdateControl();
}

bool PaintBegin(const CGVDrawShape& shape, FXPainter& painter, const GVXPaintInfoRec& info)
{
    if ((info.nPaintMode & GVX_PAINTMODE_MASTERPAGE) && shape.m_bPlaceholder)
        return false;
    // Hidden shapes are prepared too: the glue points draw with this pen.
    shape.PrepareDC(painter);
    return true;
}

void PaintEnd(const CGVDrawShape& shape, FXPainter& painter, const GVXPaintInfoRec& info)
{
    shape.PaintGluePoints(painter, info);
}

namespace {

// Width or height counted inclusively; 0 for the empty marker.
int inclusiveExtent(int from, int to)
{
    if (to == GVP_RECT_EMPTY)
        return 0;
    // From 10 to 19 counts 10 and from 19 to 10 counts -10. Neither branch gives 0, so 0 is left
    // to mean the marker alone.
    return to >= from ? to - from + 1 : to - from - 1;
}

} // namespace

void AdjustToMaxRect(CGVDrawShape& shape, const GVPRect& rect, int keepPosition)
{
    const int w = inclusiveExtent(rect.left, rect.right);
    const int h = inclusiveExtent(rect.top, rect.bottom);
    if (w == 0 || h == 0)
        return;
    int newW = w;
    int newH = h;
    GVPPoint anchor;
    if (keepPosition == 0) {
        // Single precision on purpose: the height can come out one short.
        const float ratio = float(w) / float(h);
        // Extents of opposite sign give a negative ratio and leave newH at h.
        if (ratio > 0.0f)
            newH = ToInt32(double(float(w) / ratio), h);
        anchor = rect.Center();
    } else {
        const GVPRect& logic = shape.GetLogicRect();
        anchor = GVPPoint(logic.left, logic.top);
    }
    // The halving is integer division: a newW of 5 at anchor 100 gives left 98 and right 103.
    const int left = anchor.x - newW / 2;
    const int top = anchor.y - newH / 2;
    shape.SetLogicRect(GVPRect(left, top, left + newW, top + newH));
}

void SvgGen(CGVDrawShape& shape, QString& out, int fill)
{
    GVWidgetFrame::SvgGen(shape, out, fill);
}

void SvgGenFill(CGVDrawShape& shape, QString& out, const QString& a, const QString& b)
{
    GVWidgetFrame::SvgGenFill(shape, out, a, b);
}

void TakeObjInfo(const CGVDrawShape& shape, quint8 (&info)[3])
{
    GVWidgetFrame::TakeObjInfo(shape, info);
}

} // namespace GVHmi
