/*
 * A two-state switch drawn in one of eight styles, with an image cache in front of the drawing.
 * Its state changes through SetCurrentValue, a mouse release, assignment or reading from a stream.
 * DoDraw asks lookKey for a description of what affects the look; when it matches the key kept for
 * that state the stored image is used, otherwise makeLook renders a new one, and drawLook paints
 * directly where no exact image can be had. Whatever drawLook comes to depend on must therefore
 * also enter the key. In the designer, clicks and values change the state without being reported.
 */
#include "shapes/hmi/gvcheckshape.h"

#include "kernel/items/fany.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvxhostview.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/painter/yplcorepainter.h"
#include "shapes/hmi/gvhmiface.h"
#include "shapes/hmi/gvhmigauge.h"

#include <QtCore/QDataStream>
#include <QtWidgets/QWidget>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTextOption>

#include <algorithm>
#include <cmath>

namespace {

const GVPColor kDark = 0x151515;
const GVPColor kLight = 0xF2F2F2;

// trunc(x) of a float product or quotient.
int tr(float x)
{
    // Drops the fraction toward zero, for either sign: 6.9 gives 6 and -6.9 gives -6.
    return int(std::trunc(x));
}

QBrush solid(GVPColor c)
{
    return QBrush(UToCr(c), Qt::SolidPattern);
}

// The box of styles 6 and 7: 32 x 32 centred on the square at the left end.
GVPRect checkBox(const GVPRect& s)
{
    // The box keeps its 32 units whatever the height of the shape, so on a shape lower than that
    // it reaches past the top and bottom edges.
    const GVPRect square(s.left - 1, s.top, s.left + (s.bottom - s.top), s.bottom);
    const GVPPoint c = square.Center();
    return GVPRect(c.x - 16, c.y - 16, c.x + 16, c.y + 16);
}

void pill(FXPainter& painter, const GVPRect& r, double k)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top), k, k, Qt::AbsoluteSize);
    painter.GetDC()->drawPath(path.simplified());
}

QLinearGradient checkGradient(const GVPRect& s)
{
    // Runs across the whole shape and not just the box it fills, so the box shows the part of the
    // gradient that falls on it.
    QLinearGradient gradient(s.left, s.top, s.right, s.bottom);
    gradient.setColorAt(0, QColor(70, 165, 220));
    gradient.setColorAt(1, QColor(70, 165, 226));
    return gradient;
}

} // namespace

CGVCheckShape::CGVCheckShape()
{
    m_strCaption = QStringLiteral("Check");
}

CGVCheckShape::~CGVCheckShape() = default;

void CGVCheckShape::AssignOwn(const CGVDrawShape& src)
{
    // Hovering belongs to this shape on screen, so it is cleared and not copied. The state is
    // taken over only from another check shape.
    m_bPtInside = 0;
    if (const auto* check = dynamic_cast<const CGVCheckShape*>(&src))
        m_bChecked = check->m_bChecked;
}

// Without a readable property the style is 4, although DoAddCustProp registers 1 as the default.
int CGVCheckShape::GetCheckStyle() const
{
    FANY value;
    if (GetPropValue(value, P_ID_CHECKBOX_STYLE) == 1)
        return value.nVal;
    return 4;
}

void CGVCheckShape::SetCheckStyle(const int& style)
{
    FANY value;
    value.nKind = 2;
    value.nVal = style;
    PutPropValue(P_ID_CHECKBOX_STYLE, value);
}

void CGVCheckShape::DoAddCustProp()
{
    CGVHmiWidget::DoAddCustProp();
    GVP_CUST_PROP style;
    style.nId = P_ID_CHECKBOX_STYLE;
    style.defValue.nKind = 2;
    style.defValue.nVal = 1;
    m_lstCustProps.append(style);
}

// Sets the state from the whole-number form of the value: above 0 is on, 0 is off, and a negative
// number leaves the switch as it was. So 3 turns it on, 0 off, and -5 changes nothing, though
// outside the designer it is still reported.
void CGVCheckShape::SetCurrentValue(const double& value)
{
    if (GVHmi::IsDesignerForm()) {
        // The designer shows the state only: no text, no report.
        if (value == m_dCurrentValue)
            return;
        m_dCurrentValue = value;
        const qint32 n = GVHmi::ToInt32(value, -1);
        if (n > 0)
            m_bChecked = 1;
        else if (n == 0)
            m_bChecked = 0;
        return;
    }
    m_dCurrentValue = value;
    const qint32 n = GVHmi::ToInt32(value);
    if (n > 0)
        m_bChecked = 1;
    else if (n == 0)
        m_bChecked = 0;
    // A stored state other than 0 and 1 counts as on, as it draws. The
    // Windows forms leave the text alone.
    if (!GV_GLOBAL::IsWindowsForm())
        m_strCaption = m_bChecked != 0 ? QStringLiteral("1") : QStringLiteral("0");
    DoCurrentValueChange(value);
    NotifyValueChange(value);
}

void CGVCheckShape::OnLButtonUp(unsigned, CPoint point)
{
    // Only the release of a press this switch received acts.
    const bool pressed = m_press.mousePressed != 0;
    m_press.mouseInside = 0;
    m_press.mousePressed = 0;
    m_bPtInside = 0;
    if (GVHmi::IsDesignerForm()) {
        // The designer toggles on any release inside and reports to no host.
        if (GetSnapRect().PtInRect(GVPPoint(point.x, point.y)))
            m_bChecked = m_bChecked == 0 ? 1 : 0;
        UpdateControl();
        return;
    }
    if (pressed && GetSnapRect().PtInRect(GVPPoint(point.x, point.y)) && !GVGauge::IsDisabled(*this)) {
        const qint32 old = m_bChecked;
        m_bChecked = old == 0 ? 1 : 0;
        // The host receives the new state, 1.0 after switching on and 0.0 after switching off,
        // once m_bChecked already holds it. Under a parent that is no host the switch still
        // toggles, with no event.
        if (auto* host = dynamic_cast<GVXHostView*>(GetParentWnd()))
            host->DoEventDragSlider(this, old == 0 ? 1.0 : 0.0);
    }
    UpdateControl();
}

// Works out from the point whether the pointer is still inside, and repaints only when that
// differs from what was remembered.
void CGVCheckShape::OnMouseLeave(unsigned, CPoint point)
{
    const qint32 inside = GetSnapRect().PtInRect(GVPPoint(point.x, point.y)) ? 1 : 0;
    if (inside != m_bPtInside) {
        m_bPtInside = inside;
        UpdateControl();
    }
}

// The state follows the base class's data as one 32-bit integer. ReadData must take both in the
// same order.
void CGVCheckShape::WriteData(QDataStream& s)
{
    CGVHmiWidget::WriteData(s);
    s << m_bChecked;
}

void CGVCheckShape::ReadData(QDataStream& s)
{
    CGVHmiWidget::ReadData(s);
    qint32 checked = 0;
    s >> checked;
    // A stream that ends before this field leaves the present state untouched.
    if (s.status() == QDataStream::Ok)
        m_bChecked = checked;
}

// Describes as bytes what decides the picture, so that equal keys mean the kept image can be
// reused. An empty result means the look must be drawn each time. An input of drawLook that is
// missing here would leave an outdated image on screen.
QByteArray CGVCheckShape::lookKey(QPainter* p, int style) const
{
    // The looks of styles 6 and 7 take a gradient and the switch's state
    // texts: drawn each time.
    if (style < 0 || style > 5)
        return QByteArray();
    // The painter's pen and brush, and the shape's own that PrepareDC sets.
    const QPen pen = p->pen();
    const QBrush brush = p->brush();
    const QPen own = GetDrawPen();
    const QBrush ownBrush = GetDrawBrush();
    // The key records a pen or brush by its colour and style, which cannot tell two gradients or
    // textures apart, so such looks are not kept.
    for (const QPen& each : { pen, own })
        if (each.style() != Qt::NoPen && each.brush().style() != Qt::SolidPattern)
            return QByteArray();
    for (const QBrush& each : { brush, ownBrush })
        if (each.style() != Qt::NoBrush && each.style() != Qt::SolidPattern)
            return QByteArray();
    const QFont font = GetDrawFont();
    // A serial number stands for the font in the key. Changing from one font to another and back
    // counts twice, which costs a fresh rendering but cannot match an image made with the wrong
    // font.
    if (!(font == m_lookFont)) {
        m_lookFont = font;
        ++m_lookFontSerial;
    }
    const QTextOption option = GetTextOption();
    const GVPRect& s = GetSnapRect();
    GVHmiFaceKey key;
    // The rectangle enters with its position and not just its size, because the kept image has a
    // fixed origin on the page. Moving the shape therefore renders it anew. The state enters as on
    // or off, the same test drawLook makes.
    key << s.left << s.top << s.right << s.bottom << style << (m_bChecked != 0) << pen.color() << pen.widthF()
        << int(pen.style()) << int(pen.capStyle()) << int(pen.joinStyle()) << pen.isCosmetic() << brush.color()
        << int(brush.style()) << QColor(UToCr(m_crBkCache)) << QColor(UToCr(m_crPatternCache))
        << QColor(UToCr(GetFontColor())) << GetTransparentValue() << m_lookFontSerial << int(option.alignment())
        << int(option.wrapMode()) << int(option.flags()) << int(option.textDirection()) << qint64(GetRotateAngle())
        << int(p->renderHints()) << int(p->layoutDirection()) << p->device()->logicalDpiX()
        << p->device()->logicalDpiY();
    key << own.color() << own.widthF() << int(own.style()) << ownBrush.color() << int(ownBrush.style()) << m_bSelected
        << m_bAltSelectColor;
    for (const QPen& each : { pen, own }) {
        // The count goes before the dashes so that the lists of the two pens cannot run into each
        // other: 4, 2 and then nothing differs from 4 and then 2.
        key << each.dashPattern().size();
        for (qreal dash : each.dashPattern())
            key << dash;
    }
    return key.Bytes();
}

// Renders the look off screen and keeps it if it can be replayed exactly. Each early return leaves
// exact false, and since DoDraw has already stored the key, the failed attempt is not repeated
// until the key changes; until then the look is drawn directly.
void CGVCheckShape::makeLook(Look& look, QPainter* p) const
{
    look.exact = false;
    look.image = QImage();
    const GVPRect& s = GetSnapRect();
    // The look and what its pen and texts may reach past the rectangle.
    const int margin = 16 + int(std::ceil(p->pen().widthF()));
    // Computed in 64 bits so that extreme coordinates cannot overflow before the size is checked.
    // The limit of 1024 bounds the memory one look can take.
    const qint64 w = qint64(s.right) - s.left + 2 * margin, h = qint64(s.bottom) - s.top + 2 * margin;
    if (w <= 0 || h <= 0 || w > 1024 || h > 1024)
        return;
    const QRect box(s.left - margin, s.top - margin, int(w), int(h));
    // Drawn on black and on white: where both agree the look covers the
    // pixel, where both kept their ground it is untouched; anything else
    // blends with what lies below and is not kept.
    // In the page's own format where it is an image (texts are drawn in
    // grey or in colour fringes by it), otherwise as a window's.
    QImage::Format format = QImage::Format_RGB32;
    if (p->device()->devType() == QInternal::Image) {
        format = static_cast<const QImage*>(p->device())->format();
        if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
            && format != QImage::Format_ARGB32_Premultiplied)
            return;
    }
    QImage grounds[2];
    QPen endPen;
    QBrush endBrush;
    for (int i = 0; i < 2; ++i) {
        QImage& image = grounds[i];
        image = QImage(box.size(), format);
        // Images store dots per metre, and an inch is 0.0254 m: 96 dpi becomes 3780. Rounding may
        // not lead back to the same dpi, and texts would then come out at another size, so a
        // mismatch gives up.
        image.setDotsPerMeterX(qRound(p->device()->logicalDpiX() / 0.0254));
        image.setDotsPerMeterY(qRound(p->device()->logicalDpiY() / 0.0254));
        if (image.logicalDpiX() != p->device()->logicalDpiX() || image.logicalDpiY() != p->device()->logicalDpiY())
            return;
        image.fill(i == 0 ? Qt::black : Qt::white);
        CDC dc(&image);
        // The new painter starts with Qt's defaults, so hints, direction, font, pen and brush are
        // carried over from the page's painter to get the same pixels.
        dc.setRenderHints(p->renderHints());
        dc.setLayoutDirection(p->layoutDirection());
        dc.setFont(p->font());
        dc.setPen(p->pen());
        dc.setBrush(p->brush());
        // Lets the shape draw at its page coordinates while the box's top left corner lands on
        // pixel 0, 0.
        dc.translate(-box.left(), -box.top());
        GVBasePainter device;
        device.SetDC(&dc);
        FXPainter fx(&device);
        PrepareDC(fx);
        drawLook(fx);
        // What the drawing leaves as pen and brush is recorded, because replaying the image must
        // leave the page's painter in the same state.
        if (YPLCorePainter* core = device.GetCorePainter()) {
            endPen = core->GetPen();
            endBrush = core->GetBrush();
        }
        dc.end();
    }
    // One common format, so that the comparison below can test whole pixel values, opaque black
    // being 0xFF000000 and opaque white 0xFFFFFFFF.
    for (QImage& image : grounds)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage kept(box.size(), QImage::Format_ARGB32_Premultiplied);
    // Starts as an inverted box that the first covered pixel sets right; right still at -1
    // afterwards means nothing was drawn.
    int left = kept.width(), top = kept.height(), right = -1, bottom = -1;
    for (int y = 0; y < kept.height(); ++y) {
        const QRgb* dark = reinterpret_cast<const QRgb*>(grounds[0].constScanLine(y));
        const QRgb* light = reinterpret_cast<const QRgb*>(grounds[1].constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(kept.scanLine(y));
        const bool edge = y == 0 || y == kept.height() - 1;
        for (int x = 0; x < kept.width(); ++x) {
            // A half-covered red edge gives a dark red on black but a pink on white. The two
            // differ, so the whole look is given up, as a stored image could not blend that pixel
            // exactly as direct drawing does.
            const bool untouched = dark[x] == 0xFF000000u && light[x] == 0xFFFFFFFFu;
            // A look reaching the margin's edge may have been cut there.
            if (!untouched && (dark[x] != light[x] || edge || x == 0 || x == kept.width() - 1))
                return;
            // Zero is fully transparent, so the page shows through wherever the look drew nothing.
            to[x] = untouched ? 0u : dark[x];
            if (!untouched) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                // Rows are visited downward, so the latest covered row is the lowest and needs no
                // comparison.
                bottom = y;
            }
        }
    }
    // Only what the look covers is kept.
    if (right >= 0) {
        look.image = kept.copy(left, top, right - left + 1, bottom - top + 1);
        look.origin = box.topLeft() + QPoint(left, top);
    }
    look.endPen = endPen;
    look.endBrush = endBrush;
    look.exact = true;
}

// Uses the kept image when it is exact and otherwise falls through to drawLook, which is also the
// way for a painter GVHmiFace does not accept.
void CGVCheckShape::DoDraw(FXPainter& painter) const
{
    // Each state's look stays until the switch changes: kept as an image
    // where every pixel it draws covers what lies below.
    QPainter* p = painter.GetDC();
    if (GVHmiFace::Usable(p)) {
        const QByteArray key = lookKey(p, GetCheckStyle());
        if (!key.isEmpty()) {
            // One slot for each state, so switching back and forth finds both images again while
            // nothing else changes.
            Look& look = m_looks[m_bChecked != 0 ? 1 : 0];
            if (look.key != key) {
                look.key = key;
                makeLook(look, p);
            }
            if (look.exact) {
                if (!look.image.isNull())
                    p->drawImage(look.origin, look.image);
                // As drawing it would have left them.
                painter.SetPen(look.endPen);
                painter.SetBrush(look.endBrush);
                return;
            }
        }
    }
    drawLook(painter);
}

// Paints the style from the snap rectangle. A square counts as landscape. Coordinates that reach 1
// past the rectangle, such as Rt + 1, are part of the looks, and makeLook's margin leaves room for
// them. A style outside 0 to 7 paints nothing.
void CGVCheckShape::drawLook(FXPainter& painter) const
{
    const GVPRect& s = GetSnapRect();
    const int L = s.left, T = s.top, Rt = s.right, B = s.bottom;
    const int Wi = Rt - L, Hi = B - T;
    const float Wf = float(Wi), Hf = float(Hi);
    const int cx = L + (Rt - L) / 2, cy = T + (B - T) / 2;
    const bool on = m_bChecked != 0;
    const bool landscape = Hf <= Wf;
    switch (GetCheckStyle()) {
    case 0: {
        painter.OnDrawRect(s, 4, 4);
        if (on) {
            // A trapezoid above the middle that narrows downward: 60 wide and 120 high gives a top
            // edge of 40, 20 below the shape's top, and a lower edge of 20 at the centre. The off
            // state mirrors it below the middle.
            const GVPRect k(cx - tr(Wf / 3), T + tr(Hf / 6), cx + tr(Wf / 3), cy);
            // The fifth point repeats the first to close the outline.
            const GVPPoint pts[5] = { GVPPoint(k.left + tr(Wf / 6), k.bottom), GVPPoint(k.right - tr(Wf / 6), k.bottom),
                                      GVPPoint(k.right, k.top), GVPPoint(k.left, k.top),
                                      GVPPoint(k.left + tr(Wf / 6), k.bottom) };
            painter.FillPoly(pts, 5, 0x00FF00);
            DoDrawText(painter, QStringLiteral("On"), GVPRect(cx - tr(0.5f * Wf), cy, cx + tr(0.5f * Wf), B));
        } else {
            const GVPRect k(cx - tr(Wf / 3), cy, cx + tr(Wf / 3), B - tr(Hf / 6));
            const GVPPoint pts[5] = { GVPPoint(k.left + tr(Wf / 6), k.top), GVPPoint(k.right - tr(Wf / 6), k.top),
                                      GVPPoint(k.right, k.bottom), GVPPoint(k.left, k.bottom),
                                      GVPPoint(k.left + tr(Wf / 6), k.top) };
            painter.FillPoly(pts, 5, 0xFF0000);
            DoDrawText(painter, QStringLiteral("Off"),
                       GVPRect(cx - tr(0.5f * Wf), T + tr(Hf / 6), cx + tr(0.5f * Wf), cy));
        }
        break;
    }
    case 1: {
        painter.OnDrawRect(s, 4, 4);
        // A small slot in the middle, a lever from it and a knob at the lever's end, drawn in that
        // order so that each overlaps the one before.
        const int sw = tr(Wf / 3), sh = tr(Hf / 6);
        painter.OnDrawRect(GVPRect(cx - sw / 2, cy - sh / 2, cx + sw / 2, cy + sh / 2), 2, 2);
        const int lw = tr(0.125f * Wf);
        if (on)
            painter.OnDrawRect(GVPRect(cx - lw, cy - tr(Hf / 3), cx + lw, cy + tr(Hf / 18)), 0, 0);
        else
            painter.OnDrawRect(GVPRect(cx - lw, cy - tr(Hf / 18), cx + lw, cy + tr(Hf / 3)), 0, 0);
        // Moves the knob up for on and down for off. At a height of 90 it shifts by 30, so in the
        // on state the knob runs from 39 to 19 above the centre.
        const int d = on ? -tr(Hf / 3) : tr(Hf / 3);
        const GVPRect knob(cx - tr(0.25f * Wf), cy - tr(Hf / 10) + d, cx + tr(0.25f * Wf), cy + tr(0.125f * Hf) + d);
        const GVPPoint pts[4] = { GVPPoint(knob.left, knob.top), GVPPoint(knob.right, knob.top),
                                  GVPPoint(knob.right, knob.bottom), GVPPoint(knob.left, knob.bottom) };
        painter.FillPoly(pts, 4, on ? 0x00FF00 : 0xFF0000);
        if (on)
            DoDrawText(painter, QStringLiteral("On"), GVPRect(cx - tr(0.5f * Wf), cy, cx + tr(0.5f * Wf), B));
        else
            DoDrawText(painter, QStringLiteral("Off"),
                       GVPRect(cx - tr(0.5f * Wf), T + tr(Hf / 6), cx + tr(0.5f * Wf), cy));
        break;
    }
    case 2: {
        // Splits the face at the middle: landscape colours the right half for on and the left half
        // for off, leaving the text to the other half.
        const int mx = (L + Rt) / 2, my = (T + B) / 2;
        if (landscape) {
            painter.SetBrush(solid(kLight));
            painter.OnDrawRect(GVPRect(L + 1, T, Rt - 1, B), 0, 0);
            if (on) {
                painter.SetBrush(solid(m_crBkCache));
                painter.OnDrawRect(GVPRect(mx + 1, T, Rt + 1, B), 0, 0);
                DoDrawText(painter, QStringLiteral("On"), GVPRect(L, T, mx - 2, B));
            } else {
                painter.SetBrush(solid(kDark));
                painter.OnDrawRect(GVPRect(L - 1, T, mx - 1, B), 0, 0);
                DoDrawText(painter, QStringLiteral("Off"), GVPRect(mx + 2, T, Rt, B));
            }
        } else if (on) {
            painter.OnDrawRect(GVPRect(L + 1, T + 3, Rt - 1, B - 3), 0, 0);
            painter.SetBrush(solid(m_crPatternCache));
            // The knob is about two thirds of the width high: with a width of 29 and the bottom at
            // 100 it runs from 81 to 101.
            painter.OnDrawRect(GVPRect(L, tr(B - 2 * (Wi + 1) / 3.0f) + 1, Rt, B + 1), 0, 0);
            DoDrawText(painter, QStringLiteral("On"), GVPRect(L, T, Rt, my));
        } else {
            painter.SetBrush(solid(kDark));
            painter.OnDrawRect(GVPRect(L + 1, T + 3, Rt - 1, B - 3), 0, 0);
            painter.SetBrush(solid(m_crPatternCache));
            painter.OnDrawRect(GVPRect(L, T - 1, Rt, my - 1), 0, 0);
            DoDrawText(painter, QStringLiteral("Off"), GVPRect(L, my + 2, Rt, B));
        }
        break;
    }
    case 3:
    case 5: {
        if (landscape) {
            GVPRect track(L + 3, T, Rt - 3, B);
            // Style 5 narrows the track by a sixth at top and bottom: a height of 60 leaves a
            // track of 40 with end radius 20, while the knob keeps the full height.
            if (GetCheckStyle() == 5)
                track = GVPRect(L + 3, T + Hi / 6, Rt - 3, B - Hi / 6);
            painter.SetBrush(solid(on ? m_crBkCache : kDark));
            pill(painter, track, (track.bottom - track.top) / 2);
            painter.SetBrush(solid(m_crPatternCache));
            if (on) {
                // The knob is drawn after the track so that it covers the track's end. The text
                // gets the space left beside it, less a gap of 3.
                painter.OnDrawEllipse(GVPRect(Rt - Hi, T, Rt + 1, B));
                DoDrawText(painter, QStringLiteral("On"), GVPRect(L, T, Rt - Hi - 3, B));
            } else {
                painter.OnDrawEllipse(GVPRect(L - 1, T, L + Hi, B));
                DoDrawText(painter, QStringLiteral("Off"), GVPRect(L + Hi + 3, T, Rt, B));
            }
        } else if (GetCheckStyle() == 3) {
            pill(painter, GVPRect(L + 8, T + 3, Rt - 8, B - 3), (Hi - 6) / 2);
            painter.SetBrush(solid(m_crPatternCache));
            painter.OnDrawEllipse(on ? GVPRect(L, B - Wi, Rt, B + 1) : GVPRect(L, T - 1, Rt, T + Wi));
        } else {
            // Rounded to the nearest whole unit, unlike the truncated sizes elsewhere here: a
            // height of 90 gives 22.5 and so 23.
            const int k = int(std::lround(Hf * 0.25));
            painter.OnDrawRect(GVPRect(L + 4, T + 8, Rt - 4, B - 8), k, k);
            painter.OnDrawEllipse(on ? GVPRect(L, B - Wi, Rt, B + 1) : GVPRect(L, T - 1, Rt, T + Wi));
        }
        break;
    }
    case 4: {
        if (landscape) {
            painter.SetBrush(solid(kDark));
            painter.OnDrawRect(GVPRect(L + 1, T + 6, Rt - 1, B - 6), 0, 0);
            painter.SetBrush(solid(m_crPatternCache));
            if (on) {
                // For a right edge at 200 and a height of 29 the knob runs from 181 to 201, and
                // the text ends at 178, 3 short of it.
                const GVPRect knob(tr(Rt - 2 * (Hi + 1) / 3.0f) + 1, T, Rt + 1, B);
                painter.OnDrawRect(knob, 5, 5);
                DoDrawText(painter, QStringLiteral("On"), GVPRect(L, T, knob.left - 3, B));
            } else {
                const GVPRect knob(L - 1, T, tr(L + 2 * (Hi + 1) / 3.0f) - 1, B);
                painter.OnDrawRect(knob, 5, 5);
                DoDrawText(painter, QStringLiteral("Off"), GVPRect(knob.right + 3, T, Rt, B));
            }
        } else {
            painter.OnDrawRect(GVPRect(L + 1, T + 3, Rt - 1, B - 3), 5, 5);
            painter.SetBrush(solid(kDark));
            painter.OnDrawRect(GVPRect(L + 5, T + 7, Rt - 5, B - 7), 0, 0);
            // The same two-thirds size as in landscape, taken from the width: the knob sits at the
            // bottom for on and at the top for off. It is drawn with the dark brush still set from
            // the channel.
            painter.OnDrawRect(on ? GVPRect(L, tr(B - 2 * (Wi + 1) / 3.0f) + 1, Rt, B + 1)
                                  : GVPRect(L, T - 1, Rt, tr(T + 2 * (Wi + 1) / 3.0f) - 1),
                               5, 5);
        }
        break;
    }
    case 6:
    case 7: {
        const GVPRect box = checkBox(s);
        // Six units in from each side, which leaves a 20 by 20 square for the tick or the filled
        // mark.
        const GVPRect inner(box.left + 6, box.top + 6, box.right - 6, box.bottom - 6);
        if (!on) {
            painter.SetBrush(solid(m_crPatternCache));
            painter.OnDrawRect(box, 3, 3);
            DoDrawText3(painter, m_strCaption, GVPRect(box.right + 3, T, Rt, B));
        } else if (GetCheckStyle() == 6) {
            painter.SetBrush(QBrush(checkGradient(s)));
            painter.OnDrawRect(box, 3, 3);
            painter.SetPen(QPen(QBrush(Qt::white), 4));
            const int mx = inner.left + (inner.right - inner.left) / 2;
            const int my = inner.top + (inner.bottom - inner.top) / 2;
            // The tick goes from the middle of the left side down to the middle of the bottom,
            // then up to the top right corner, so both strokes meet at one point.
            painter.OnDrawLine(GVPPoint(inner.left, my), GVPPoint(mx, inner.bottom));
            painter.OnDrawLine(GVPPoint(mx, inner.bottom), GVPPoint(inner.right, inner.top));
            // The inner edge plus 9 equals the box's edge plus 3, so the caption starts at the
            // same place as in the other branches and does not jump when the state changes.
            DoDrawText3(painter, m_strCaption, GVPRect(inner.right + 9, T, Rt, B));
        } else {
            painter.SetBrush(solid(m_crPatternCache));
            painter.OnDrawRect(box, 3, 3);
            painter.SetBrush(QBrush(checkGradient(s)));
            // The mark inside the box is filled without an outline, so the pen is taken away only
            // after the box itself has been drawn with it.
            painter.SetPen(QPen(Qt::NoPen));
            painter.OnDrawRect(inner, 3, 3);
            DoDrawText3(painter, m_strCaption, GVPRect(box.right + 3, T, Rt, B));
        }
        break;
    }
    default:
        break;
    }
}
