#include "shapes/hmi/gvcheckshape.h"

#include "kernel/items/fany.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvxhostview.h"
#include "shapes/hmi/gvhmigauge.h"

#include <QtCore/QDataStream>
#include <QtWidgets/QWidget>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace {

const GVPColor kDark = 0x151515;
const GVPColor kLight = 0xF2F2F2;

// trunc(x) of a float product or quotient.
int tr(float x)
{
    return int(std::trunc(x));
}

QBrush solid(GVPColor c)
{
    return QBrush(UToCr(c), Qt::SolidPattern);
}

// The box of styles 6 and 7: 32 x 32 centred on the square at the left end.
GVPRect checkBox(const GVPRect& s)
{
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
    m_bPtInside = 0;
    if (const auto* check = dynamic_cast<const CGVCheckShape*>(&src))
        m_bChecked = check->m_bChecked;
}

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
        if (auto* host = dynamic_cast<GVXHostView*>(GetParentWnd()))
            host->DoEventDragSlider(this, old == 0 ? 1.0 : 0.0);
    }
    UpdateControl();
}

void CGVCheckShape::OnMouseLeave(unsigned, CPoint point)
{
    const qint32 inside = GetSnapRect().PtInRect(GVPPoint(point.x, point.y)) ? 1 : 0;
    if (inside != m_bPtInside) {
        m_bPtInside = inside;
        UpdateControl();
    }
}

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
    if (s.status() == QDataStream::Ok)
        m_bChecked = checked;
}

void CGVCheckShape::DoDraw(FXPainter& painter) const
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
            const GVPRect k(cx - tr(Wf / 3), T + tr(Hf / 6), cx + tr(Wf / 3), cy);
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
        const int sw = tr(Wf / 3), sh = tr(Hf / 6);
        painter.OnDrawRect(GVPRect(cx - sw / 2, cy - sh / 2, cx + sw / 2, cy + sh / 2), 2, 2);
        const int lw = tr(0.125f * Wf);
        if (on)
            painter.OnDrawRect(GVPRect(cx - lw, cy - tr(Hf / 3), cx + lw, cy + tr(Hf / 18)), 0, 0);
        else
            painter.OnDrawRect(GVPRect(cx - lw, cy - tr(Hf / 18), cx + lw, cy + tr(Hf / 3)), 0, 0);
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
            if (GetCheckStyle() == 5)
                track = GVPRect(L + 3, T + Hi / 6, Rt - 3, B - Hi / 6);
            painter.SetBrush(solid(on ? m_crBkCache : kDark));
            pill(painter, track, (track.bottom - track.top) / 2);
            painter.SetBrush(solid(m_crPatternCache));
            if (on) {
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
            painter.OnDrawRect(on ? GVPRect(L, tr(B - 2 * (Wi + 1) / 3.0f) + 1, Rt, B + 1)
                                  : GVPRect(L, T - 1, Rt, tr(T + 2 * (Wi + 1) / 3.0f) - 1),
                               5, 5);
        }
        break;
    }
    case 6:
    case 7: {
        const GVPRect box = checkBox(s);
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
            painter.OnDrawLine(GVPPoint(inner.left, my), GVPPoint(mx, inner.bottom));
            painter.OnDrawLine(GVPPoint(mx, inner.bottom), GVPPoint(inner.right, inner.top));
            DoDrawText3(painter, m_strCaption, GVPRect(inner.right + 9, T, Rt, B));
        } else {
            painter.SetBrush(solid(m_crPatternCache));
            painter.OnDrawRect(box, 3, 3);
            painter.SetBrush(QBrush(checkGradient(s)));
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
