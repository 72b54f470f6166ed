/*
 * Paints a round button or lamp in one of three looks chosen by a stored style number.
 * DoAddCustProp registers that number as a custom property, DoSubMenuChange writes it through
 * SetCheckStyle, and DoDraw reads it back on each paint. Style 0 is stacked from separate layers
 * that must be painted from the outermost inwards, while styles 1 and 2 are one method each. All
 * of them draw around the origin, which DoDraw first moves to the centre of the snap rectangle.
 */
#include "shapes/hmi/hmilightbuttonshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>

CHMILightButtonShape::CHMILightButtonShape()
{
    NbcSetText(QStringLiteral("Button"));
    m_szPreferred = GVPSize(48, 48);
}

CHMILightButtonShape::~CHMILightButtonShape() = default;

void CHMILightButtonShape::DoAddCustProp()
{
    CGVHmiWidget::DoAddCustProp();
    GVP_CUST_PROP style;
    style.nId = P_ID_CHECKBOX_STYLE;
    // Kind 2 goes with the integer field nVal; SetCheckStyle stores the same kind, so the default
    // and later values are alike.
    style.defValue.nKind = 2;
    style.defValue.nVal = 0;
    m_lstCustProps.append(style);
}

void CHMILightButtonShape::DoInit()
{
    SetStateString(QStringLiteral("Style1@Style2@Style3"));
    SetStateType(QStringLiteral("Style1"));
}

// The index becomes the style unchanged, so the order of the names in DoInit has to agree with the
// cases in DoDraw.
void CHMILightButtonShape::DoSubMenuChange(const int& index, const QString& text)
{
    SetStateType(text);
    SetCheckStyle(index);
}

int CHMILightButtonShape::GetCheckStyle() const
{
    int style = 4;
    if (!GetPropIntValue(style, P_ID_CHECKBOX_STYLE))
        return 4;
    return style;
}

void CHMILightButtonShape::SetCheckStyle(int style)
{
    FANY value;
    value.nKind = 2;
    value.nVal = style;
    PutPropValue(P_ID_CHECKBOX_STYLE, value);
}

int CHMILightButtonShape::halfSide() const
{
    const GVPRect& r = GetSnapRect();
    // Halves are cut to whole pixels: a 49 by 60 shape gives 24, so its circles are 48 across.
    return qMin(r.right - r.left, r.bottom - r.top) / 2;
}

void CHMILightButtonShape::DoDraw(FXPainter& painter) const
{
    QPainter* dc = painter.GetDC();
    if (!dc)
        return;
    const GVPRect& r = GetSnapRect();
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    // No save and restore surrounds the switch, so the shift is undone by hand at the end; a
    // return in between would leave the painter moved for whatever is drawn next.
    dc->translate(cx, cy);
    switch (GetCheckStyle()) {
    case 0:
        drawBorderOut(dc);
        drawBorderIn(dc);
        drawBg(dc);
        drawText(dc);
        drawOverlay(dc);
        break;
    case 1:
        PrepareDC(painter);
        drawFlat(dc);
        break;
    case 2:
        PrepareDC(painter);
        draw3D(dc);
        break;
    default: break;
    }
    dc->translate(-cx, -cy);
}

void CHMILightButtonShape::drawBorderOut(QPainter* painter) const
{
    const int m = halfSide();
    painter->save();
    painter->setPen(Qt::NoPen);
    QLinearGradient gradient(0, -m, 0, m);
    gradient.setColorAt(0, m_crBorderOutTop);
    gradient.setColorAt(1, m_crBorderOutBottom);
    painter->setBrush(gradient);
    painter->drawEllipse(QRect(-m, -m, 2 * m, 2 * m));
    painter->restore();
}

void CHMILightButtonShape::drawBorderIn(QPainter* painter) const
{
    // Leaves a rim 4 wide of the outer disc. With the default colours this gradient runs from dark
    // to light, against the outer one, which makes the rim look bevelled.
    const int e = halfSide() - 4;
    painter->save();
    painter->setPen(Qt::NoPen);
    QLinearGradient gradient(0, -e, 0, e);
    gradient.setColorAt(0, m_crBorderInTop);
    gradient.setColorAt(1, m_crBorderInBottom);
    painter->setBrush(gradient);
    painter->drawEllipse(QRect(-e, -e, 2 * e, 2 * e));
    painter->restore();
}

void CHMILightButtonShape::drawBg(QPainter* painter) const
{
    const int r = halfSide() - 6;
    // Only a value of exactly 1 turns green; 0.5 or 2 still shows the background colour.
    const QColor light = GetCurrentValue() == 1.0 ? QColor(0, 255, 0) : UToCr(GetBkColor());
    painter->save();
    painter->setPen(Qt::NoPen);
    QLinearGradient gradient(-r, -r, r, r);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(0.7, light);
    painter->setBrush(gradient);
    painter->drawEllipse(QRect(-r, -r, 2 * r, 2 * r));
    painter->restore();
}

void CHMILightButtonShape::drawText(QPainter* painter) const
{
    if (m_strLampCaption.isEmpty())
        return;
    const int m = halfSide();
    painter->save();
    QFont font;
    font.setPixelSize(85);
    painter->setFont(font);
    painter->setPen(m_crCaption);
    // The corners are inclusive: with m = 24 the box runs from -26 to 25, which is 52 wide and
    // centred on the origin.
    painter->drawText(QRect(QPoint(-m - 2, -m - 2), QPoint(m + 1, m + 1)), Qt::AlignCenter, m_strLampCaption);
    painter->restore();
}

void CHMILightButtonShape::drawOverlay(QPainter* painter) const
{
    if (!m_bShowOverlay)
        return;
    const int r = halfSide() - 7;
    painter->save();
    QPainterPath disc;
    disc.addEllipse(QRectF(-r, -r, 2 * r, 2 * r));
    QPainterPath below;
    // A circle of twice the disc's radius centred at (0, 140), so its top edge lies at 140 - 2 *
    // r. With r = 80 that is -20 and the glare is the cap above it; with r = 17 it is 106, below
    // the disc, so nothing is cut away.
    below.addEllipse(QRectF(-2 * r, 140 - 2 * r, 4 * r, 4 * r));
    const QPainterPath glare = disc - below;
    painter->setPen(Qt::NoPen);
    QColor top = m_crOverlay;
    top.setAlpha(30);
    QColor bottom = m_crOverlay;
    bottom.setAlpha(100);
    QLinearGradient gradient(0, -r, 0, 0);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter->setBrush(gradient);
    // The rotation tilts the path and its gradient together, since the brush follows the painter's
    // transform.
    painter->rotate(-20);
    painter->drawPath(glare);
    painter->restore();
}

// Sets no pen, so the outline uses the one the painter holds after PrepareDC.
void CHMILightButtonShape::drawFlat(QPainter* painter) const
{
    const GVPRect& s = GetSnapRect();
    const int d = qMin(s.right - s.left, s.bottom - s.top);
    const QColor light = GetCurrentValue() == 1.0 ? QColor(0, 255, 0) : UToCr(GetBkColor());
    painter->save();
    QLinearGradient gradient(-d / 2, -d / 2, d / 2, d / 2);
    gradient.setColorAt(0, QColor(255, 255, 255));
    gradient.setColorAt(0.7, light);
    painter->setBrush(gradient);
    painter->drawEllipse(QRect(-d / 2, -d / 2, d, d));
    painter->restore();
}

void CHMILightButtonShape::draw3D(QPainter* painter) const
{
    const GVPRect& s = GetSnapRect();
    const int r = qMin((s.right - s.left) / 2, (s.bottom - s.top) / 2);
    // Any nonzero value counts as on here, so 2 lights green in this style but not in the other
    // two.
    const bool on = GetCurrentValue() != 0.0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::transparent);

    // Three discs follow, each covering the middle of the one before: radius r, then r - 4 with
    // the gradient reversed, then the coloured body at r - 7. A 48 by 48 shape gives 24, 20 and
    // 17.
    QLinearGradient outer(0, -r, 0, r);
    outer.setColorAt(0, QColor(255, 255, 255));
    outer.setColorAt(1, QColor(166, 166, 166));
    painter->setBrush(outer);
    painter->drawEllipse(QRect(-r, -r, 2 * r, 2 * r));

    QLinearGradient inner(0, 4 - r, 0, r - 4);
    inner.setColorAt(0, QColor(166, 166, 166));
    inner.setColorAt(1, QColor(255, 255, 255));
    painter->setBrush(inner);
    painter->drawEllipse(QRect(4 - r, 4 - r, 2 * r - 8, 2 * r - 8));

    const int t = r - 7;
    QRadialGradient body(0, 0, t);
    if (on) {
        body.setColorAt(0, QColor(0, 245, 0));
        body.setColorAt(0.6, QColor(0, 210, 0));
        body.setColorAt(1, QColor(0, 166, 0));
    } else {
        body.setColorAt(0, QColor(245, 0, 0));
        body.setColorAt(0.6, QColor(210, 0, 0));
        body.setColorAt(1, QColor(166, 0, 0));
    }
    painter->setBrush(body);
    painter->drawEllipse(QRect(-t, -t, 2 * t, 2 * t));

    // Sets where the shine ends: with t = 17, q is 34 / 4 = 8, so the cutting circle tops out at y
    // = -8 and only the cap of the disc above it remains.
    const int q = 2 * t / 4;
    QPainterPath disc;
    disc.addEllipse(QRectF(-t, -t, 2 * t, 2 * t));
    QPainterPath cut;
    cut.addEllipse(QRectF(-2 * t, -q, 4 * t, 4 * t));
    QColor shineTop = on ? QColor(200, 255, 200) : QColor(255, 200, 200);
    QColor shineBottom = shineTop;
    shineTop.setAlpha(180);
    shineBottom.setAlpha(100);
    // The gradient reaches twice as far as the disc, so the shine fades gently: its alpha is 160
    // at the top of the disc, not 180.
    QLinearGradient shine(0, -2 * t, 0, 2 * t);
    shine.setColorAt(0, shineTop);
    shine.setColorAt(1, shineBottom);
    painter->setBrush(shine);
    painter->drawPath(disc - cut);
    painter->restore();
}
