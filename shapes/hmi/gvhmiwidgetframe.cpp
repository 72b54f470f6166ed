#include "shapes/hmi/gvhmiwidgetframe.h"

#include "kernel/geometry/gvprect.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtCore/QString>

#include <cmath>

namespace GVHmi {

qint32 ToInt32(double value, qint32 invalid)
{
    // Tested before the cast: converting NaN or an out-of-range double is
    // undefined in C++.
    if (std::isnan(value))
        return invalid;
    const double t = std::trunc(value);
    if (t < double(std::numeric_limits<qint32>::min()) || t > double(std::numeric_limits<qint32>::max()))
        return invalid;
    return qint32(t);
}

bool HasRange(double minimum, double maximum)
{
    return !std::isnan(minimum) && !std::isnan(maximum) && maximum != minimum;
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
    if (!everyMove && inside == state.mouseInside)
        return;
    state.mouseInside = inside;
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
        if (ratio > 0.0f)
            newH = ToInt32(double(float(w) / ratio), h);
        anchor = rect.Center();
    } else {
        const GVPRect& logic = shape.GetLogicRect();
        anchor = GVPPoint(logic.left, logic.top);
    }
    const int left = anchor.x - newW / 2;
    const int top = anchor.y - newH / 2;
    shape.SetLogicRect(GVPRect(left, top, left + newW, top + newH));
}

namespace {

// A rectangle shrunk by d on every side; a side that would turn over stays
// at zero length, so no negative size reaches the SVG.
GVPRect shrunk(const GVPRect& r, int d)
{
    GVPRect s(r.left + d, r.top + d, r.right - d, r.bottom - d);
    if (s.right < s.left)
        s.right = s.left;
    if (s.bottom < s.top)
        s.bottom = s.top;
    return s;
}

unsigned long toBgr(quint32 rgb)
{
    return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

const QString kEnd = QStringLiteral("/>");
const QString kNoFill = QStringLiteral(" fill=\"none\"");

} // namespace

void SvgGen(CGVDrawShape& shape, QString& out, int fill)
{
    const GVPRect snap = shape.GetSnapRect();
    for (const GVPRect& r : { shrunk(snap, 0), shrunk(snap, 4) }) {
        out += shape.SVG_Rect(r);
        if (fill == 0)
            out += kNoFill;
        out += kEnd;
    }
}

void SvgGenFill(CGVDrawShape& shape, QString& out, const QString& a, const QString& b)
{
    const GVPRect snap = shape.GetSnapRect();
    out += shape.SVG_Rect(shrunk(snap, 0)) + a + b + kEnd;
    out += shape.SVG_Rect(shrunk(snap, 2)) + a + b + QLatin1Char(' ')
        + shape.SVG_Fill(toBgr(quint32(shape.GetBkColor())), 100) + kEnd;
}

void TakeObjInfo(const CGVDrawShape& shape, quint8 (&info)[3])
{
    auto put = [&info](int byte, int bit, bool on) {
        info[byte] = quint8(on ? info[byte] | (1u << bit) : info[byte] & ~(1u << bit));
    };
    put(0, 2, shape.GetRotateAngle() % 9000 == 0);
    put(0, 3, true);
    put(1, 0, !shape.m_bReserved);
    put(1, 1, false);
    put(1, 2, false);
    put(1, 3, false);
    put(1, 4, false);
    put(1, 7, false);
    put(2, 1, (info[2] & 1) || shape.LineGeometryUsageIsNecessary());
    put(2, 2, false);
    put(2, 3, false);
}

} // namespace GVHmi
