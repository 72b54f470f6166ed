/*
 * Turns a shape's cached colours, widths and style numbers into Qt pens and brushes, and builds
 * line geometry from its outline. Paint calls PrepareDC, which takes the pen from GetDrawPen and
 * the brush from GetDrawBrush and swaps in a marking pen while the shape is selected. GetDrawBrush
 * picks by number range between solid fills, hatches, gradients and images, with the two gradient
 * helpers doing the geometry. The caches must be current before painting, since nothing here
 * refreshes them. CreateLinePoly works apart from the pens, from the outline and the merged item
 * set.
 */
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvsvgpresentation.h"

#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvxlinegeometry.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtGui/QBrush>
#include <QtGui/QLinearGradient>
#include <QtGui/QRadialGradient>
#include <QtGui/QPen>
#include <QtGui/QPixmap>

#include <algorithm>
#include <cmath>

namespace {

// The colour is read as 0xRRGGBB, so 0x800000 gives red 128, and its top byte is ignored. Alpha
// comes from the second argument, masked to 8 bits to stay in the range QColor accepts.
QColor cachedColor(GVPColor c, qint32 alpha)
{
    const quint32 v = c;
    return QColor(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF), int(alpha & 0xFF));
}

// Qt hatch styles of brush types 1-15, by type - 1; Dense7 is never used.
const Qt::BrushStyle kHatchStyles[15] = {
    Qt::SolidPattern,    Qt::SolidPattern,   Qt::Dense1Pattern, Qt::Dense2Pattern, Qt::Dense3Pattern,
    Qt::Dense4Pattern,   Qt::Dense5Pattern,  Qt::Dense6Pattern, Qt::HorPattern,    Qt::HorPattern,
    Qt::VerPattern,      Qt::CrossPattern,   Qt::BDiagPattern,  Qt::FDiagPattern,  Qt::DiagCrossPattern
};

// Radial and Conical build their own gradient kinds in gradientBrush; the other four differ just
// in the end points of a linear one.
enum GradientAxis { Vertical, Horizontal, Diagonal, AntiDiagonal, Radial, Conical };

struct GradientRow
{
    GradientAxis axis;
    // Colours by letter: 'B' background, 'P' pattern, 'S' shadow pattern.
    const char* colours;
    // One stop per letter of colours. Rows with two letters leave the third entry at 0, and it is
    // not read because the loop ends with the string.
    double stops[3];
    // Read for the linear axes alone, as the radial and conical cases return before it is looked
    // at.
    bool reflect;
};

// Brush types 16-48.
const GradientRow kGradients[33] = {
    { Vertical, "PB", { 0, 1 }, false },           { Vertical, "BP", { 0, 1 }, false },
    { Horizontal, "PB", { 0, 1 }, false },         { Horizontal, "BP", { 0, 1 }, false },
    { Vertical, "PBP", { 0, 0.5, 1 }, false },     { Vertical, "BPB", { 0, 0.5, 1 }, false },
    { Horizontal, "PBP", { 0, 0.5, 1 }, false },   { Horizontal, "BPB", { 0, 0.5, 1 }, false },
    { Diagonal, "PB", { 0, 1 }, false },           { Diagonal, "BP", { 0, 1 }, false },
    { AntiDiagonal, "PB", { 0, 1 }, false },       { AntiDiagonal, "BP", { 0, 1 }, false },
    { Radial, "BPB", { 0, 0.4, 1 }, false },       { Radial, "PBP", { 0, 0.4, 1 }, false },
    { Radial, "BPS", { 0, 0.4, 1 }, false },       { Radial, "PBS", { 0, 0.4, 1 }, false },
    { Horizontal, "PBS", { 0, 0.5, 1 }, false },   { Horizontal, "BPS", { 0, 0.5, 1 }, false },
    { Vertical, "PBS", { 0, 0.5, 1 }, false },     { AntiDiagonal, "BPS", { 0, 0.5, 1 }, false },
    { Diagonal, "BPS", { 0, 0.5, 1 }, false },     { Vertical, "BPS", { 0, 0.2, 1 }, true },
    { Horizontal, "BPS", { 0, 0.2, 1 }, true },    { Diagonal, "BPS", { 0, 0.2, 1 }, true },
    { AntiDiagonal, "BPS", { 0, 0.2, 1 }, true },  { Vertical, "BPS", { 0, 0.8, 1 }, true },
    { Horizontal, "BPS", { 0, 0.8, 1 }, true },    { Diagonal, "BPS", { 0, 0.8, 1 }, true },
    { AntiDiagonal, "BPS", { 0, 0.8, 1 }, true },  { Radial, "PBS", { 0, 0.8, 1 }, false },
    { Radial, "BPS", { 0, 0.2, 1 }, false },       { Conical, "PBS", { 0, 0.5, 1 }, false },
    { Horizontal, "BPS", { 0, 0.33, 1 }, true },
};

QBrush gradientBrush(const GradientRow& row, const QRect& r, const QColor& b, const QColor& p, const QColor& s)
{
    const int x1 = r.left();
    const int y1 = r.top();
    const int x2 = r.right();
    const int y2 = r.bottom();
    // Integer division, and QRect's right is left + width - 1: a frame from 0 to 9 is centred on
    // 4, not 4.5.
    const QPointF centre((x1 + x2) / 2, (y1 + y2) / 2);

    QGradientStops stops;
    // The letters drive the loop, so a row's string must not be longer than its three stops. A
    // letter other than B or P takes the shadow pattern colour.
    for (int i = 0; row.colours[i]; ++i) {
        const char c = row.colours[i];
        stops << QGradientStop(row.stops[i], c == 'B' ? b : c == 'P' ? p : s);
    }

    switch (row.axis) {
    case Radial: {
        // The radius is half the width, whatever the height: 5 for a frame from 0 to 9. Beyond it
        // Qt's default spread continues the last colour.
        QRadialGradient g(centre, (x2 - x1 + 1) / 2, centre);
        g.setStops(stops);
        return QBrush(g);
    }
    case Conical: {
        QConicalGradient g(centre, 45);
        g.setStops(stops);
        return QBrush(g);
    }
    default: break;
    }

    QLinearGradient g;
    switch (row.axis) {
    case Vertical: g = QLinearGradient(x1, y1, x1, y2); break;
    case Horizontal: g = QLinearGradient(x1, y1, x2, y1); break;
    case Diagonal: g = QLinearGradient(x1, y1, x2, y2); break;
    // The anti-diagonal runs from the top right to the bottom left; the radial and conical axes
    // have already returned.
    default: g = QLinearGradient(x2, y1, x1, y2); break;
    }
    g.setStops(stops);
    if (row.reflect)
        g.setSpread(QGradient::ReflectSpread);
    return QBrush(g);
}

// The shape's own gradient (type 1 linear, 2 axial, 3 radial, the styles
// of the kernel's gradient fill plus one): start colour b, end colour p,
// angle in tenths of a degree, border and centre in percent of the frame.
QBrush ownGradientBrush(int type, const QRect& r, const QColor& b, const QColor& p, int angle, int border, int cx, int cy)
{
    const double w = r.width(), h = r.height();
    // The share of the ramp left beside the border: 25 percent gives 0.75. Clamping keeps values
    // outside 0 to 100 from turning the ramp round or stretching it.
    const double keep = 1.0 - std::clamp(border, 0, 100) / 100.0;
    const QPointF centre(r.left() + w / 2.0, r.top() + h / 2.0);
    if (type == 3) {
        // From the end colour at the centre out to the start colour.
        const QPointF c(r.left() + w * std::clamp(cx, 0, 100) / 100.0, r.top() + h * std::clamp(cy, 0, 100) / 100.0);
        // Half the frame's diagonal, shortened by the border: a 30 by 40 frame with border 20
        // gives 25 * 0.8 = 20. The floor of 0.5 keeps a full border or an empty frame from giving
        // a zero radius.
        QRadialGradient g(c, std::max(0.5, std::hypot(w, h) / 2.0 * keep));
        g.setColorAt(0, p);
        g.setColorAt(1, b);
        return QBrush(g);
    }
    // Angle 0 runs down the frame, the angle turning it anticlockwise; the
    // ramp spans the frame's extent that way.
    const double a = (angle % 3600) * M_PI / 1800.0;
    const QPointF d(std::sin(a), std::cos(a));
    const double half = (w * std::fabs(d.x()) + h * std::fabs(d.y())) / 2.0;
    QLinearGradient g;
    // The border shortens the axis at both ends alike, and Qt's padding fills the rest with the
    // end colour.
    if (type == 2) {
        // The end colour at both ends, the start colour in the middle.
        g = QLinearGradient(centre - d * half * keep, centre + d * half * keep);
        g.setColorAt(0, p);
        g.setColorAt(0.5, b);
        g.setColorAt(1, p);
    } else {
        // The border holds the start colour before the ramp.
        g = QLinearGradient(centre - d * half * (1 - 2 * (1 - keep)), centre + d * half);
        g.setColorAt(0, b);
        g.setColorAt(1, p);
    }
    return QBrush(g);
}

} // namespace

QRect UToQ1(const GVPRect& rect)
{
    return UToQr(rect);
}

int CGVDrawShape::Paint(FXPainter& painter, const GVXPaintInfoRec&) const
{
    // Sets the shape's own pen and brush first; the fixed override colours follow for the plain
    // bound rectangle drawn here.
    PrepareDC(painter);
    painter.OverrideLineColor(GVPColor(0x800000));
    painter.OverrideFillColor(GVPColor(0xFFFF00));
    painter.OnDrawRect(GetBoundRect(), 0, 0);
    return 1;
}

void CGVDrawShape::PrepareDC(FXPainter& painter) const
{
    QPen pen = GetDrawPen();
    // The marking pen is built afresh, taking over width and dashes but not the caps and joins. A
    // shape without a line gets a solid one so that its selection still shows; at width 0 Qt draws
    // that as a one pixel line.
    if (m_bSelected) {
        const QColor mark = m_bAltSelectColor ? QColor(255, 51, 120, 255) : QColor(255, 0, 255, 255);
        QPen selection(mark);
        selection.setWidth(m_nLineWidthCache);
        // Custom dashes are copied as a pattern, since the style value alone does not carry their
        // lengths.
        if (pen.style() == Qt::CustomDashLine)
            selection.setDashPattern(pen.dashPattern());
        else
            selection.setStyle(pen.style() == Qt::NoPen ? Qt::SolidLine : pen.style());
        pen = selection;
    }
    painter.SetPen(pen);
    painter.SetBrush(GetDrawBrush());
}

void CGVDrawShape::PrepareShadowDC(FXPainter& painter) const
{
    // A shadow has no outline, just a solid fill in the shadow colour with the same alpha as the
    // shape itself.
    QPen pen(Qt::NoPen);
    pen.setWidth(0);
    painter.SetPen(pen);
    painter.SetBrush(QBrush(cachedColor(m_crShadowCache, m_nTransparencyCache), Qt::SolidPattern));
}

QPen CGVDrawShape::GetDrawPen() const
{
    QPen pen(cachedColor(m_crLineCache, m_nTransparencyCache));
    pen.setWidth(m_nLineWidthCache);
    // Width 0 has to be turned into no line explicitly, because Qt would draw such a pen one pixel
    // wide.
    const bool none = m_nLineWidthCache == 0 || m_bNullPenCache;
    const int style = m_nPenStyleCache;
    // Styles 1 to 5 are cast straight to Qt::PenStyle, solid to dash-dot-dot. Style 6 takes its
    // own pattern, measured in pen widths: at width 3 the dashes and gaps are 6 long. Other
    // numbers draw no line.
    if (none || style < 1 || style > 6)
        pen.setStyle(Qt::NoPen);
    else if (style == 6)
        pen.setDashPattern(QVector<qreal>{ 2, 2, 2, 2 });
    else
        pen.setStyle(Qt::PenStyle(style));
    // Caps and joins a shape was given (an imported drawing's); others keep
    // the square caps and bevelled joins of the defaults.
    int cap = Qt::SquareCap, join = Qt::BevelJoin;
    GetPropIntValue(cap, P_ID_LINE_CAP);
    GetPropIntValue(join, P_ID_LINE_JOIN);
    // Just the listed values reach the pen, so an unknown number from the property leaves QPen's
    // default instead of being cast to an invalid enum value.
    if (cap == Qt::FlatCap || cap == Qt::RoundCap)
        pen.setCapStyle(Qt::PenCapStyle(cap));
    if (join == Qt::MiterJoin || join == Qt::RoundJoin || join == Qt::SvgMiterJoin)
        pen.setJoinStyle(Qt::PenJoinStyle(join));
    // SVG's miters: bevelled once four times as long as the line is wide.
    if (join == Qt::SvgMiterJoin)
        pen.setMiterLimit(4);
    return pen;
}

QBrush CGVDrawShape::GetDrawBrush() const
{
    const QColor b = cachedColor(m_crBkCache, m_nTransparencyCache);
    const QColor p = cachedColor(m_crPatternCache, m_nTransparencyCache);
    const QColor s = cachedColor(m_crShadowPatternCache, m_nTransparencyCache);
    // Unsigned on purpose of the range tests below: a stored -1 becomes a very large number,
    // passes them all and ends in the solid fill at the bottom.
    const quint32 t = quint32(m_nBrushTypeCache);

    if (t == 0)
        return QBrush(b, Qt::NoBrush);
    if (t == 1)
        return QBrush(b, Qt::SolidPattern);
    if (t == 2)
        return QBrush(p, Qt::SolidPattern);
    // Type 3 reads entry 2, Dense1Pattern. Types 1 and 2 have returned already, so their table
    // entries just keep the numbering.
    if (t <= 15)
        return QBrush(b, kHatchStyles[t - 1]);
    if (t <= 48) {
        // A gradient of the shape's own (an imported drawing's) stands in
        // for the row; shapes without one paint the row.
        int own = 0;
        GetPropIntValue(own, P_ID_GRADIENT_TYPE);
        // Looked at inside the gradient range alone, so a gradient property on a shape with a
        // solid, hatched or image brush has no effect. Without a centre property the initial 50
        // and 50 stand for the middle of the frame.
        if (own >= 1 && own <= 3) {
            int angle = 0, border = 0, cx = 50, cy = 50;
            GetPropIntValue(angle, P_ID_GRADIENT_ANGLE);
            GetPropIntValue(border, P_ID_GRADIENT_BORDER);
            GetPropIntValue(cx, P_ID_GRADIENT_CENTERX);
            GetPropIntValue(cy, P_ID_GRADIENT_CENTERY);
            return ownGradientBrush(own, UToQ1(GetSnapRect()), b, p, angle, border, cx, cy);
        }
        // Type 16 is row 0 and type 48 row 32, the last; the table and the range test above must
        // change together.
        return gradientBrush(kGradients[t - 16], UToQ1(GetSnapRect()), b, p, s);
    }

    // Types past the built-in images (negative ones included) fill solid.
    const quint32 index = t - 49;
    QPixmap* image = index < 0x7FFFFFFF ? gfxData.GetFillAt(int(index)) : nullptr;
    if (!image)
        return QBrush(b, Qt::SolidPattern);
    QBrush brush(b, *image);
    return brush;
}

int CGVDrawShape::HasFillStyle() const
{
    // The cast is unchecked, so id 1018 must stay bound to a fill style item. Style value 0 means
    // no fill.
    return static_cast<const XFillStyleItem&>(GetItem(1018)).GetValue() != 0 ? 1 : 0;
}

int CGVDrawShape::LineGeometryUsageIsNecessary() const
{
    // Same unchecked cast, here for the line style under id 1000. Contour conversion relies on a 0
    // to copy a shape without building any line geometry.
    return static_cast<const XLineStyleItem&>(GetItem(1000)).GetValue() != 0 ? 1 : 0;
}

void CGVDrawShape::setPatternTransform(double sx, double sy, double dx, double dy, double angle, double v6, double v7)
{
    // Stored in argument order, so readers of the array find the angle at index 4.
    const double values[7] = { sx, sy, dx, dy, angle, v6, v7 };
    for (int i = 0; i < 7; ++i)
        m_aPatternTransform[i] = values[i];
}

GVXLineGeometry* CGVDrawShape::ImpPrepareLineGeometry(FXPainter&, int) const
{
    return nullptr;
}

void CGVDrawShape::ImpDrawShadowLineGeometry(FXPainter& painter, GVXLineGeometry& geometry) const
{
    GVPColor colour = GetShadowColor();
    // Draws the given geometry moved by the shadow offsets; the line itself goes through the same
    // call with offsets of 0.
    ImpDrawLineGeometry(painter, colour, 0, geometry, GetShadowOffsetX(), GetShadowOffsetY());
}

void CGVDrawShape::ImpDrawColorLineGeometry(FXPainter& painter, GVXLineGeometry& geometry) const
{
    GVPColor colour = GetLineColor();
    ImpDrawLineGeometry(painter, colour, 0, geometry, 0, 0);
}

void CGVDrawShape::ImpPrepareLocalItemSetForDraftLine(GVPXItemSet& set) const
{
    // Writes into the caller's set and leaves the shape's own items alone, so a draft drawing does
    // not change the model.
    set.Put(XLineStyleItem(YPLXLineStyle(1)));
    set.Put(XLineWidthItem(0));
    set.Put(XLineColorItem(QString(), GVPColor(0xC0C0C0)));
    set.Put(XLineTransparenceItem(0));
}

int CGVDrawShape::MoreNear(float x) const
{
    // Rounds the magnitude and restores the sign afterwards, so halves go away from zero on both
    // sides: 2.5 gives 3, -2.5 gives -3 and 2.4 gives 2.
    const float a = std::fabs(x);
    const int n = int(a);
    const int r = (a - float(n) >= 0.5f) ? n + 1 : n;
    return x < 0 ? -r : r;
}

// Builds the line geometry from the polygons of TakeXorPoly, one after the other. The result is
// newly allocated and belongs to the caller, as in ImpConvertToContourObj, which holds it in a
// unique_ptr.
GVXLineGeometry* CGVDrawShape::CreateLinePoly(GVBasePainter&, int forceOnePixel, int forceTwoPixel,
                                              int lineDraft) const
{
    YPLXPolyPolygon outline;
    TakeXorPoly(outline, 1);
    const ImpLineStyleParameterPack pack(GetMergedItemSet(), forceOnePixel || forceTwoPixel || lineDraft);
    YPLXPolyPolygon linePoly;
    YPLXPolyPolygon areaPoly;
    ImpLineGeometryCreator creator(pack, linePoly, areaPoly, lineDraft);
    for (quint16 i = 0; i < outline.Count(); ++i) {
        if (const YPLXPolygon* poly = outline.GetObject(i))
            creator.ImpCreateLineGeometry(*poly);
    }
    // Without line polygons the result is null, even if areaPoly was filled, so callers must check
    // before using it.
    if (!linePoly.Count())
        return nullptr;
    return new GVXLineGeometry(linePoly, areaPoly, pack, forceOnePixel, forceTwoPixel);
}

GVSvgPresentation& CGVDrawShape::SvgPresentation()
{
    // Created at the first request; later calls return a reference to the same object, so changes
    // made through it persist.
    if (!m_pSvgPresentation)
        m_pSvgPresentation = new GVSvgPresentation;
    return *m_pSvgPresentation;
}
