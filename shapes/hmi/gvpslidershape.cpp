/*
 * Draws a slider and turns pointer drags into values. Each paint copies the range, colours and
 * sizes into mutable members, lays out the rule and then places the knob on it. The mouse handlers
 * work against that last painted geometry, so the knob cannot be taken before a first paint. A
 * drag changes only the knob position and the dragged value, and the stored value is left alone
 * until the release.
 */
#include "shapes/hmi/gvpslidershape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvhmilink.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPolygonF>

#include <cmath>

namespace {

QColor withAlpha(GVPColor c, int alpha)
{
    QColor q = UToCr(c);
    q.setAlpha(alpha);
    return q;
}

} // namespace

CGVPSliderShape::CGVPSliderShape()
{
    m_szPreferred = GVPSize(200, 80);
}

CGVPSliderShape::~CGVPSliderShape() = default;

void CGVPSliderShape::DoAddCustProp()
{
    CGVHmiWidget::DoAddCustProp();
    GVHmiAddCustProp(m_lstCustProps, P_ID_CHECKBOX_STYLE, 2, 0);
}

int CGVPSliderShape::GetCheckStyle() const
{
    int style = 4;
    // Style 4 gets the rounded bar in drawRule but matches no case in drawSlider, so no knob is
    // painted for it.
    if (!GetPropIntValue(style, P_ID_CHECKBOX_STYLE))
        return 4;
    return style;
}

void CGVPSliderShape::SetCheckStyle(int style)
{
    PutPropIntValue(P_ID_CHECKBOX_STYLE, style);
}

void CGVPSliderShape::SetCurrentValue(const double& value)
{
    // A repeat of the stored value ends here, with no notification and no repaint.
    if (value == m_dCurrentValue)
        return;
    m_dCurrentValue = GVHmiClampValue(*this, value);
    m_strEditText.SetNumber(m_dCurrentValue);
    NotifyValueChange(value);
    UpdateControl();
}

void CGVPSliderShape::OnLButtonDown(unsigned, CPoint point)
{
    // The press is recorded even on a disabled slider; being disabled only stops the knob from
    // being taken.
    m_press.mouseInside = 1;
    m_press.mousePressed = 1;
    int disabled = 0;
    GetPropBoolValue(disabled, P_ID_DISABLED);
    if (disabled)
        return;
    const GVPRect snap = GetSnapRect();
    // The knob rectangle is shape-local, so the snap origin comes off first: with the left edge at
    // 100, a press at 130 is tested as 30.
    if (m_rcKnob.contains(QPointF(point.x - snap.left, point.y - snap.top))) {
        m_bPressed = true;
        m_bDragged = false;
        UpdateControl();
    }
}

void CGVPSliderShape::OnMouseMove(unsigned, CPoint point)
{
    if (m_bPressed) {
        const double rule = m_dRuleEnd - m_dRuleStart;
        const double span = m_dMaximum - m_dMinimum;
        // Past an end of the rule the knob stands at that end.
        const double x = qBound(m_dRuleStart, double(point.x - GetSnapRect().left), m_dRuleEnd);
        // A rule of no length or an empty range has no value to give.
        if (rule > 0 && span != 0 && !std::isnan(span)) {
            // The knob follows the pointer exactly, while the value below is adjusted and rounded,
            // so the two may differ slightly.
            m_dKnobX = x;
            // The value is the one the tip shows, as the page takes it.
            const double scale = std::pow(10.0, qBound(0, m_nPrecision, 15));
            // With a rule from 20 to 180 and a range of 0 to 100, a pointer at 60 gives 40 / 160 *
            // 100 = 25 before DraggedValue adjusts it. At precision 1 the scale is 10, so 33.33
            // would become 33.3.
            const double at = GVHmi::DraggedValue(*this, (x - m_dRuleStart) / rule * span + m_dMinimum);
            m_dDragValue = std::round(at * scale) / scale;
            m_bDragged = true;
            UpdateControl();
        }
    }
    GVHmi::PressMove(*this, m_press, GetBoundRect(), point);
}

void CGVPSliderShape::OnLButtonUp(unsigned, CPoint)
{
    // Read before the flags are cleared. They are cleared before SetSimpleValue so that a paint it
    // causes already sees the knob as released.
    const bool dragged = m_bPressed && m_bDragged;
    m_press.mouseInside = 0;
    m_press.mousePressed = 0;
    m_bPressed = false;
    m_bDragged = false;
    // One value for the whole drag, when the knob is let go.
    if (dragged)
        SetSimpleValue(m_dDragValue);
    UpdateControl();
}

void CGVPSliderShape::placeKnob() const
{
    const double rule = m_dRuleEnd - m_dRuleStart;
    const double span = m_dMaximum - m_dMinimum;
    // Kept in step with the stored value, so a press without a move shows that value in the tip.
    m_dDragValue = m_dCurrentValue;
    // The negated comparisons also catch NaN. In these cases the knob rests at the start of the
    // rule.
    if (!(rule > 0) || !(span != 0) || !std::isfinite(span) || !std::isfinite(m_dCurrentValue)) {
        m_dKnobX = m_dRuleStart;
        return;
    }
    // For a range of 0 to 200 on a rule from 20 to 180, the value 50 gives 0.25 and x = 60; 250 is
    // held to 1 and x = 180. A descending range works too, as both differences change sign.
    const double at = qBound(0.0, (m_dCurrentValue - m_dMinimum) / span, 1.0);
    m_dKnobX = m_dRuleStart + at * rule;
}

void CGVPSliderShape::DoDraw(FXPainter& painter) const
{
    const GVPRect snap = GetSnapRect();
    const int h = snap.bottom - snap.top;
    QPainter* p = painter.GetDC();
    p->save();
    m_dMinimum = GetMinValue();
    m_dMaximum = GetMaxValue();
    // Whole-number divisions: a height of 80 gives 16, 11, 11 and 13.
    m_dLongTick = h / 5;
    m_dShortTick = h / 7;
    m_dPointerHeight = h / 7;
    m_dKnobHeight = h / 6;
    const int a = m_nTransparencyCache & 0xFF;
    GVPColor blink = 0;
    GetPropColorValue(blink, P_ID_BLINK_COLOR);
    m_crBgStart = withAlpha(blink, a);
    m_crBgEnd = withAlpha(m_crPatternCache, a);
    m_crLine = withAlpha(m_crLineCache, a);
    m_crSliderTop = UToCr(m_crShadowCache);
    m_crSliderBottom = UToCr(m_crShadowPatternCache);
    m_crTipBg = withAlpha(m_crShadowPatternCache, a);
    m_crTipText = withAlpha(m_crFontCache, a);
    p->translate(snap.left, snap.top);
    drawBg(p);
    // Must run before placeKnob, which needs the rule ends set here; drawSlider in turn sets the
    // rectangle drawTip uses.
    drawRule(p);
    // Not held, the knob stands at the value.
    if (!m_bPressed)
        placeKnob();
    drawSlider(p);
    drawTip(p);
    p->translate(-snap.left, -snap.top);
    p->restore();
}

void CGVPSliderShape::drawBg(QPainter* p) const
{
    // Type 0 leaves the background unpainted; every other type gets the same vertical gradient.
    if (m_nBrushTypeCache == 0)
        return;
    const GVPRect snap = GetSnapRect();
    const int w = snap.right - snap.left;
    const int h = snap.bottom - snap.top;
    p->save();
    p->setPen(Qt::NoPen);
    QLinearGradient gradient(0, 0, 0, h);
    gradient.setColorAt(0, m_crBgStart);
    gradient.setColorAt(1, m_crBgEnd);
    p->setBrush(gradient);
    p->drawRect(QRect(0, 0, w, h));
    p->restore();
}

void CGVPSliderShape::drawRule(QPainter* p) const
{
    const GVPRect snap = GetSnapRect();
    const int w = snap.right - snap.left;
    const int h = snap.bottom - snap.top;
    p->save();
    p->setPen(m_crLine);
    const QFont font = GetDrawFont();
    p->setFont(font);
    // Set ahead of the style branch because knob placement and dragging need the rule in every
    // style. A width of 200 with a space of 20 gives 20 to 180.
    m_dRuleStart = m_nSpace;
    m_dRuleY = h * 0.5;
    m_dRuleEnd = w - m_nSpace;
    const double y = m_dRuleY;
    if (GetCheckStyle() != 0) {
        p->setPen(UToCr(m_crLineCache));
        p->setBrush(QBrush(UToCr(m_crShadowCache), Qt::SolidPattern));
        p->drawRoundedRect(QRect(QPoint(int(m_dRuleStart), int(y - 5)), QPoint(int(m_dRuleEnd), int(y + 5))), 4, 4);
        p->restore();
        return;
    }
    p->drawLine(QLineF(m_dRuleStart, y, m_dRuleEnd, y));
    drawTicks(p, w - 2.0 * m_nSpace);
    p->restore();
}

void CGVPSliderShape::drawTicks(QPainter* p, double ruleLength) const
{
    const double span = m_dMaximum - m_dMinimum;
    const double first = std::trunc(m_dMinimum);
    // No ticks for an empty range, a rule of no length or a step that never advances.
    if (!(span > 0) || m_nShortStep <= 0 || !(ruleLength > 0) || !(std::fabs(first) < 9e15))
        return;
    // The extra one counts the first tick: 0 to 100 in steps of 1 makes 101.
    const double count = std::floor((m_dMaximum - first) / m_nShortStep) + 1;
    if (!(count >= 1))
        return;
    const double y = m_dRuleY;
    const double perTick = m_nShortStep * ruleLength / span;
    const QFontMetrics metrics(p->font());
    auto tick = [&](qint64 i) {
        const qint64 n = qint64(first) + i * m_nShortStep;
        const double x = m_dRuleStart + double(i) * perTick;
        // Tested on the number, not the index, so long ticks fall on multiples: from 5 with a long
        // step of 10, the first is at 10. A long step of 0 never reaches the remainder.
        if (m_nLongStep > 0 && n % m_nLongStep == 0) {
            p->drawLine(QLineF(x, y - m_dLongTick, x, y));
            const QString label = QString::number(double(n), 'f', m_nPrecision);
            p->drawText(QPointF(x - metrics.horizontalAdvance(label) / 2, y + metrics.height()), label);
        } else {
            p->drawLine(QLineF(x, y - m_dShortTick, x, y));
        }
    };
    // At most one tick per logical unit of rule: a wide range thins out.
    if (count <= ruleLength + 1) {
        for (qint64 i = 0; i < qint64(count); ++i)
            tick(i);
        return;
    }
    qint64 last = -1;
    for (int px = 0; px <= int(ruleLength); ++px) {
        // Picks the first tick at or after each unit. With 1001 ticks on a rule of 160, perTick is
        // 0.16, so units 0, 1 and 2 give ticks 0, 7 and 13; a tick already drawn is skipped.
        const qint64 i = qint64(std::ceil(px / perTick));
        if (i <= last || double(i) >= count)
            continue;
        last = i;
        tick(i);
    }
}

void CGVPSliderShape::drawSlider(QPainter* p) const
{
    const GVPRect snap = GetSnapRect();
    const int w = snap.right - snap.left;
    const int h = snap.bottom - snap.top;
    const double x = m_dKnobX;
    const double y = m_dRuleY;
    const double m = m_dLongTick;
    const int half = w / 100;
    p->save();
    switch (GetCheckStyle()) {
    case 0: {
        const double top = y - m / 4;
        QPolygonF pointer;
        pointer << QPointF(x, top) << QPointF(x - half, top + m_dPointerHeight)
                << QPointF(x + half, top + m_dPointerHeight);
        p->setPen(m_crSliderTop);
        p->setBrush(QBrush(m_crSliderTop, Qt::SolidPattern));
        p->drawPolygon(pointer);
        // Only this rectangle takes a press, not the pointer above it. At height 80 the pointer
        // spans 36 to 47 and the rectangle 47 to 60.
        m_rcKnob = QRectF(x - half, top + m_dPointerHeight, 2 * half, m_dKnobHeight);
        p->setPen(m_crSliderBottom);
        p->setBrush(QBrush(m_crSliderBottom, Qt::SolidPattern));
        p->drawRect(m_rcKnob);
        const QFontMetrics metrics(GetDrawFont());
        const QString text = QString::number(m_dDragValue, 'f', m_nPrecision);
        m_rcTip = QRectF(m_rcKnob.right() + 2, m_rcKnob.top(), metrics.horizontalAdvance(text) + 10,
                         metrics.height() + 5);
        break;
    }
    case 1:
    case 2: {
        const bool box = GetCheckStyle() == 1;
        const int cx = int(x);
        const int cy = box ? int(y - m / 4) : int(h * 0.5);
        const int bh = box ? 72 : 32;
        const QRect r(cx - 16, cy - bh / 2, 32, bh);
        // The whole rectangle takes the press, including the corners that the triangle or circle
        // leaves unpainted.
        m_rcKnob = r;
        QLinearGradient gradient(0, 0, 0, bh);
        gradient.setColorAt(0, UToCr(m_crShadowCache));
        gradient.setColorAt(1, UToCr(m_crShadowPatternCache));
        p->setPen(QColor(71, 71, 71));
        p->setBrush(gradient);
        if (box)
            p->drawPolygon(QPolygon() << r.center() << r.bottomLeft() << r.bottomRight());
        else
            p->drawEllipse(r);
        break;
    }
    default:
        break;
    }
    p->restore();
}

void CGVPSliderShape::drawTip(QPainter* p) const
{
    if (!m_bPressed)
        return;
    p->save();
    p->setPen(m_crTipText);
    p->setBrush(QBrush(m_crTipBg, Qt::SolidPattern));
    p->drawRect(m_rcTip);
    p->setFont(GetDrawFont());
    p->drawText(m_rcTip, Qt::AlignCenter, QStringLiteral("%1").arg(m_dDragValue, 0, 'f', m_nPrecision));
    p->restore();
}
