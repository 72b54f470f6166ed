/*
 * Supplies behaviour shared by framed shapes as free functions that take the shape as an argument:
 * a paint frame around a caller's drawing function, SVG output, transform capabilities and fitting
 * into a rectangle. The SVG functions append to the string passed in and derive nested rectangles
 * from the snap rectangle. Fitting measures the maximum rectangle through InclusiveExtent and ends
 * in one SetLogicRect call. No state is kept here between calls.
 */
#include "kernel/shapes/gvwidgetframe.h"

#include "kernel/geometry/gvprect.h"
#include "kernel/shape/gvxlinegeometry.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtCore/QString>

namespace GVWidgetFrame {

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

// Swaps the lowest and third bytes and keeps the middle one, so 0x112233 becomes 0x332211; bits
// above the low 24 are dropped.
unsigned long toBgr(quint32 rgb)
{
    return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

const QString kEnd = QStringLiteral("/>");
const QString kNoFill = QStringLiteral(" fill=\"none\"");

} // namespace

int Paint(const CGVDrawShape& shape, FXPainter& painter, const GVXPaintInfoRec& info,
          const std::function<void(FXPainter&)>& draw)
{
    if ((info.nPaintMode & GVX_PAINTMODE_MASTERPAGE) && shape.m_bPlaceholder)
        return 1;
    // May be null; otherwise this function owns it and must delete it after drawing.
    GVXLineGeometry* line = shape.ImpPrepareLineGeometry(painter, 0);
    shape.PrepareDC(painter);
    if (shape.IsVisible())
        draw(painter);
    if (line) {
        shape.ImpDrawColorLineGeometry(painter, *line);
        delete line;
    }
    return shape.PaintGluePoints(painter, info);
}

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
    SvgGenFill(shape, out, a, b, quint32(shape.GetBkColor()));
}

void SvgGenFill(CGVDrawShape& shape, QString& out, const QString& a, const QString& b, quint32 background)
{
    const GVPRect snap = shape.GetSnapRect();
    out += shape.SVG_Rect(shrunk(snap, 0)) + a + b + kEnd;
    out += shape.SVG_Rect(shrunk(snap, 2)) + a + b + QLatin1Char(' ') + shape.SVG_Fill(toBgr(background), 100) + kEnd;
}

// Both ends count and a reversed side keeps its sign: 10 to 19 gives 10, 19 to 10 gives -10.
int InclusiveExtent(int from, int to)
{
    if (to == GVP_RECT_EMPTY)
        return 0;
    return to >= from ? to - from + 1 : to - from - 1;
}

void FitToMaxRect(CGVDrawShape& shape, const GVPRect& maxRect, int shrinkOnly, int wantW, int wantH)
{
    const int tw = InclusiveExtent(maxRect.left, maxRect.right);
    const int th = InclusiveExtent(maxRect.top, maxRect.bottom);
    int sw = wantW;
    int sh = wantH;
    if (sw == 0 || sh == 0)
        return;
    GVPPoint ref(maxRect.left, maxRect.top);
    // With extents of 100 x 50, a wanted 40 x 40 has rs 1 and rt 2, so the height limits and the
    // result is 50 x 50. A wanted 400 x 100 has rs 4, so the width limits and the result is 100 x
    // 25.
    if (!(shrinkOnly && sw <= tw && sh <= th)) {
        // Single precision on purpose: a side can come out one short.
        const float rs = float(sw) / float(sh);
        const float rt = th != 0 ? float(tw) / float(th) : 0.0f;
        if (rt > rs) {
            sw = int(float(th) * rs);
            sh = th;
        } else if (rs > 0.0f) {
            sh = int(float(tw) / rs);
            sw = tw;
        }
        if (maxRect.right != GVP_RECT_EMPTY && maxRect.bottom != GVP_RECT_EMPTY)
            ref = maxRect.Center();
    }
    if (shrinkOnly) {
        // The corner is copied out before SetLogicRect changes the shape, and it replaces a centre
        // chosen above.
        const GVPRect& logic = shape.GetLogicRect();
        ref = GVPPoint(logic.left, logic.top);
    }
    const int left = ref.x - sw / 2;
    const int top = ref.y - sh / 2;
    shape.SetLogicRect(GVPRect(left, top, left + sw, top + sh));
}

void TakeObjInfo(const CGVDrawShape& shape, quint8 (&info)[3])
{
    PutInfo(info, 0, 2, shape.GetRotateAngle() % 9000 == 0);
    PutInfo(info, 0, 3, true);
    PutInfo(info, 1, 0, !shape.m_bReserved);
    PutInfo(info, 1, 1, false);
    PutInfo(info, 1, 2, false);
    PutInfo(info, 1, 3, false);
    PutInfo(info, 1, 4, false);
    PutInfo(info, 1, 7, false);
    // Bit 0 of byte 2 is read as the caller preset it, so the record must be filled before this
    // call.
    PutInfo(info, 2, 1, (info[2] & 1) || shape.LineGeometryUsageIsNecessary());
    PutInfo(info, 2, 2, false);
    PutInfo(info, 2, 3, false);
}

} // namespace GVWidgetFrame
