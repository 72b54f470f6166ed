/*
 * Paints a bar of choice items, highlights the one picked by the shape's value and turns a click
 * into a new value. On each paint DoDraw refreshes the colours, selection and layout flag, and
 * InitItems rebuilds the list with empty rectangles. drawText then sets each rectangle as it lays
 * the items out, and calls drawBar beneath the selected one. OnLButtonUp tests the same
 * rectangles, so a click goes by the geometry of the last paint. The helpers share this state
 * through mutable members and rely on DoDraw's order.
 */
#include "shapes/hmi/hminavbuttonshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvhmiwidgetframe.h"
#include "shapes/hmi/gvhmiwidgettools.h"

#include <QtCore/QStringList>
#include <QtGui/QFontMetrics>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>

#include <cmath>

namespace {

// Kind 2 puts the value in nVal and other kinds put it in bVal, so the on/off flags are passed as
// kind 0.
GVP_CUST_PROP custom(int id, int kind, int value)
{
    GVP_CUST_PROP p;
    p.nId = id;
    p.defValue.nKind = kind;
    if (kind == 2)
        p.defValue.nVal = value;
    else
        p.defValue.bVal = value;
    return p;
}

// Rounds halves upward.
int roundUp(double v)
{
    // 2.5 gives 3 and -2.5 gives -2, whereas a plain cast would cut both towards zero.
    return int(std::floor(v + 0.5));
}

QLinearGradient selectedGradient(const QRect& box)
{
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, QColor(70, 165, 220));
    g.setColorAt(1, QColor(70, 165, 226));
    return g;
}

void drawCheck(QPainter* painter, const QRect& box, const QColor& colour)
{
    // The 25 by 25 hit box shrinks to 11 by 11. For a box from (4, 18) to (28, 42) the tick runs
    // from (11, 30) down to (16, 35) and up to (21, 25).
    const QRect c = box.adjusted(7, 7, -7, -7);
    painter->setPen(QPen(colour, 4));
    painter->setBrush(Qt::NoBrush);
    const QPoint left(c.left(), c.center().y());
    const QPoint bottom(c.center().x(), c.bottom());
    painter->drawLine(left, bottom);
    painter->drawLine(bottom, c.topRight());
}

} // namespace

CHMINavButtonShape::CHMINavButtonShape()
{
    m_szPreferred = GVPSize(200, 80);
}

CHMINavButtonShape::~CHMINavButtonShape() = default;

void CHMINavButtonShape::DoAddCustProp()
{
    CGVHmiWidget::DoAddCustProp();
    m_lstCustProps.append(custom(P_ID_RADIO_HORIZ_SHOW, 0, 0));
    m_lstCustProps.append(custom(P_ID_RADIO_BUTTON_RIGHT, 0, 0));
    m_lstCustProps.append(custom(P_ID_CHECKBOX_STYLE, 2, 0));
}

// The index is stored unchecked as the style; drawText and drawBar both switch on it and simply
// draw less for a number they have no case for.
void CHMINavButtonShape::DoSubMenuChange(const int& index, const QString& text)
{
    SetStateType(text);
    SetCheckStyle(index);
}

int CHMINavButtonShape::GetCheckStyle() const
{
    // The fallback 4 is a real style here: a rounded hit box with a filled inner square when
    // selected, and no bar.
    int style = 4;
    if (!GetPropIntValue(style, P_ID_CHECKBOX_STYLE))
        return 4;
    return style;
}

void CHMINavButtonShape::SetCheckStyle(int style)
{
    FANY value;
    value.nKind = 2;
    value.nVal = style;
    PutPropValue(P_ID_CHECKBOX_STYLE, value);
}

int CHMINavButtonShape::IsHorzShow() const
{
    int on = 0;
    if (!GetPropBoolValue(on, P_ID_RADIO_HORIZ_SHOW))
        return 0;
    return on ? 1 : 0;
}

void CHMINavButtonShape::SetHorzShow(int on)
{
    PutPropBoolValue(P_ID_RADIO_HORIZ_SHOW, on);
}

int CHMINavButtonShape::IsHitBoxRight() const
{
    int on = 0;
    if (!GetPropBoolValue(on, P_ID_RADIO_BUTTON_RIGHT))
        return 0;
    return on ? 1 : 0;
}

void CHMINavButtonShape::SetHitBoxRight(int on)
{
    PutPropBoolValue(P_ID_RADIO_BUTTON_RIGHT, on);
}

// Finds the smallest k whose square exceeds n, then scales it by 1.4 and cuts the fraction: n = 9
// stops at k = 4, and 5.6 gives 5. Zero and negative n give 1.
int CHMINavButtonShape::initStep(int n)
{
    if (n <= 0)
        return 1;
    int k = 1;
    while (k * k <= n)
        ++k;
    return int(k * 1.4);
}

void CHMINavButtonShape::InitItems() const
{
    // The raw text is kept as well as the split items, because drawText measures the longest line
    // from it.
    m_strItems = GetChoiceList();
    m_lstItems.clear();
    for (const QString& line : GVHmi::ChoiceLines(m_strItems))
        m_lstItems.append(qMakePair(line, QRectF(0, 0, 0, 0)));
}

void CHMINavButtonShape::DoDraw(FXPainter& painter) const
{
    QPainter* dc = painter.GetDC();
    if (!dc)
        return;
    const GVPRect& r = GetSnapRect();
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    dc->save();
    dc->translate(r.left, r.top);

    GVPColor blink = 0xFF0000;
    GetPropColorValue(blink, P_ID_BLINK_COLOR);
    m_crBgTop = GVHmi::ShapeColor(*this, m_crBkCache);
    m_crBgBottom = GVHmi::ShapeColor(*this, m_crPatternCache);
    m_crText = GVHmi::ShapeColor(*this, m_crFontCache);
    m_crBarMarker = GVHmi::ShapeColor(*this, m_crLineCache);
    // The blink colour serves both the selected item's text and the outline of the hit boxes.
    m_crSelectedText = GVHmi::ShapeColor(*this, blink);
    m_crBarTop = UToCr(m_crShadowCache);
    m_crBarBottom = UToCr(m_crShadowPatternCache);
    m_crHitOutline = GVHmi::ShapeColor(*this, blink);
    m_crHitFill = GVHmi::ShapeColor(*this, m_crShadowPatternCache);

    m_nSelected = GVHmi::ToInt32(GetCurrentValue(), -1);
    m_bHorizontal = IsHorzShow() != 0;
    // Has to run before drawText, which fills in the rectangles of the list built here.
    InitItems();

    dc->setFont(GetDrawFont());
    dc->setPen(UToCr(m_crFontCache));
    drawBg(dc);
    // Set after drawBg, so it limits just the items. An item that runs past the shape is cut off
    // on screen, but its rectangle is still stored in full.
    dc->setClipRect(QRect(0, 0, w, h));
    drawText(dc);
    dc->translate(-r.left, -r.top);
    dc->restore();
}

void CHMINavButtonShape::drawBg(QPainter* painter) const
{
    // Brush type 0 means no background; drawBar applies the same test to the bar of styles 8 and
    // 9.
    if (GetBrushType() == 0)
        return;
    const GVPRect& r = GetSnapRect();
    painter->save();
    painter->setPen(Qt::NoPen);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_crBgTop);
    gradient.setColorAt(1, m_crBgBottom);
    painter->setBrush(gradient);
    painter->drawRoundedRect(QRect(0, 0, r.right - r.left, r.bottom - r.top), m_nBgRadius, m_nBgRadius);
    painter->restore();
}

void CHMINavButtonShape::drawText(QPainter* painter) const
{
    const GVPRect& r = GetSnapRect();
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    painter->save();
    painter->setFont(GetDrawFont());
    // The offset adds up over the items, so each paint has to start it at 0 again.
    m_dOffset = 0;
    const int s = GetCheckStyle();

    // The longest line is chosen by its number of characters, not its drawn width, and all items
    // share the size that comes from it.
    QString longest;
    for (const QString& line : GVHmi::ChoiceLines(m_strItems))
        if (line.size() > longest.size())
            longest = line;
    const QFontMetrics metrics(painter->font());
    double size = 0;
    if (m_bHorizontal)
        size = metrics.horizontalAdvance(longest) + (s == 0 || s == 5 || s == 6 ? 0 : 20);
    else
        size = metrics.height();

    int align = Qt::AlignLeft;
    switch (GetTextHorzAlignment()) {
    case 1: align = Qt::AlignHCenter; break;
    case 2: align = Qt::AlignRight; break;
    default: break;
    }
    for (int i = 0; i < m_lstItems.size(); ++i) {
        const double o = m_dOffset;
        // Items fill the bar's full height or width and line up along the other axis. In a
        // vertical bar with a font height of 16 and spacing 20 they start at 0, 36, 72 and so on.
        const QRectF item = m_bHorizontal ? QRectF(o, 0, size + m_nSpacing, h) : QRectF(0, o, w, size + m_nSpacing);
        m_lstItems[i].second = item;
        const bool selected = i == m_nSelected;
        if (selected) {
            // The bar is painted before the text and the hit box, which would otherwise be covered
            // by it.
            m_rcBar = item;
            drawBar(painter);
            painter->setPen(m_crSelectedText);
        } else {
            painter->setPen(m_crText);
        }

        // A negative style leaves the items without text.
        if (s >= 0) {
            // The inset of 45 clears the hit box, which ends at x + 28; styles 0, 5, 6 and 7 draw
            // none and start their text at 20.
            const double inset = (s == 0 || s == 5 || s == 6 || s == 7) ? 20 : 45;
            const QRectF textRect(item.x() + inset, item.y(), item.width() - inset, item.height());
            painter->drawText(textRect, Qt::AlignVCenter | align, m_lstItems.at(i).first);
        }

        // The hit box sits left in the item whatever the style.
        const int x = int(item.x());
        // Of this column only the vertical centre is used. An item at y = 0 with height 36 gives 5
        // to 31, so cy is 18 and the box runs from 6 to 30.
        QRect column(QPoint(x + 5, int(item.y())), QPoint(x + 45, int(item.y() + item.height())));
        column.adjust(5, 5, -5, -5);
        const int cy = (column.top() + column.bottom()) / 2;
        const QRect box(QPoint(x + 4, cy - 12), QPoint(x + 28, cy + 12));
        painter->save();
        const QPen outline(m_crHitOutline, 2);
        // Styles 1 to 4 outline a box for each item and add a mark to the selected one: a disc in
        // 1 and 2, a white tick in 3, a rounded square in 4. Styles 8 and 9 draw the mark alone,
        // and the rest draw nothing here.
        switch (s) {
        case 1:
            painter->setPen(outline);
            painter->setBrush(m_crHitFill);
            painter->drawEllipse(box);
            if (selected) {
                painter->setPen(Qt::NoPen);
                const QRect inner = box.adjusted(3, 3, -3, -3);
                painter->setBrush(selectedGradient(inner));
                painter->drawEllipse(inner);
            }
            break;
        case 2:
        case 3:
        case 4:
            painter->setPen(outline);
            painter->setBrush(m_crHitFill);
            painter->drawRoundedRect(box, 5, 5);
            if (selected && s == 2) {
                painter->setPen(Qt::NoPen);
                const QRect inner = box.adjusted(3, 3, -3, -3);
                painter->setBrush(selectedGradient(inner));
                painter->drawEllipse(inner);
            } else if (selected && s == 3) {
                drawCheck(painter, box, Qt::white);
            } else if (selected && s == 4) {
                painter->setPen(Qt::NoPen);
                const QRect inner = box.adjusted(4, 4, -4, -4);
                painter->setBrush(selectedGradient(inner));
                painter->drawRoundedRect(inner, 5, 5);
            }
            break;
        case 8:
            if (selected)
                drawCheck(painter, box, QColor(70, 165, 220));
            break;
        case 9:
            if (selected) {
                painter->setPen(Qt::NoPen);
                const QRect inner = box.adjusted(4, 4, -4, -4);
                painter->setBrush(selectedGradient(inner));
                painter->drawRoundedRect(inner, 5, 5);
            }
            break;
        default: break;
        }
        painter->restore();
        m_dOffset += size + m_nSpacing;
    }
    painter->restore();
}

// Highlights the rectangle in m_rcBar, which drawText sets just before the call. Styles 2, 3 and 4
// have no case, so their selection shows only in the hit box and the text colour.
void CHMINavButtonShape::drawBar(QPainter* painter) const
{
    const int s = GetCheckStyle();
    const double x = m_rcBar.x();
    const double y = m_rcBar.y();
    const double w = m_rcBar.width();
    const double h = m_rcBar.height();
    painter->save();
    // Anchored to the bar's own top and bottom, so the shading is the same whichever item is
    // selected.
    QLinearGradient gradient(x, y, x, y + h);
    gradient.setColorAt(0, m_crBarTop);
    gradient.setColorAt(1, m_crBarBottom);
    const QBrush bar(gradient);
    const double radius = m_nBarRadius;
    auto plainBar = [&] {
        painter->setPen(Qt::NoPen);
        painter->setBrush(bar);
        painter->drawRoundedRect(m_rcBar, radius, radius);
    };
    auto edgeLine = [&](const QPointF& a, const QPointF& b) {
        painter->setPen(QPen(m_crBarMarker, 3));
        painter->drawLine(QPoint(int(a.x()), int(a.y())), QPoint(int(b.x()), int(b.y())));
    };
    // A triangle of base 16 centred on an edge, its apex 8 into the bar.
    auto marker = [&](bool farEdge) {
        const QRect rc = m_rcBar.toRect();
        QPolygon triangle;
        if (m_bHorizontal) {
            const int cx = rc.center().x();
            if (farEdge) {
                // y() + height() is one past QRect's last row, so the base lies on the outer edge:
                // a bar at 0 with height 36 has its base at 36 and its apex at 28.
                const int cy = rc.y() + rc.height();
                triangle << QPoint(cx - 8, cy) << QPoint(cx + 8, cy) << QPoint(cx, cy - 8);
            } else {
                const int cy = rc.y();
                triangle << QPoint(cx - 8, cy) << QPoint(cx + 8, cy) << QPoint(cx, cy + 8);
            }
        } else {
            const int cy = rc.center().y();
            if (farEdge) {
                const int cx = rc.x() + rc.width();
                triangle << QPoint(cx, cy - 8) << QPoint(cx, cy + 8) << QPoint(cx - 8, cy);
            } else {
                const int cx = rc.x();
                triangle << QPoint(cx, cy - 8) << QPoint(cx, cy + 8) << QPoint(cx + 8, cy);
            }
        }
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_crBarMarker);
        painter->drawPolygon(triangle);
    };
    switch (s) {
    // The line marks the lower edge of a horizontal bar or the left edge of a vertical one. It
    // sits 2 inside so that the pen of width 3 stays within the bar. Style 5 marks the opposite
    // edges.
    case 0:
        plainBar();
        if (m_bHorizontal)
            edgeLine(QPointF(x, y + h - 2), QPointF(x + w, y + h - 2));
        else
            edgeLine(QPointF(x + 2, y), QPointF(x + 2, y + h));
        break;
    case 1:
        // The gradient colours the pen here, so this bar is a frame without a fill.
        painter->setPen(QPen(bar, m_nBarLineWidth));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(m_rcBar, radius, radius);
        break;
    case 5:
        plainBar();
        if (m_bHorizontal)
            edgeLine(QPointF(x, y + 2), QPointF(x + w, y + 2));
        else
            edgeLine(QPointF(x + w - 2, y), QPointF(x + w - 2, y + h));
        break;
    // One marker on the far edge, which is the bottom of a horizontal bar or the right of a
    // vertical one; style 7 adds a second on the near edge.
    case 6:
        plainBar();
        marker(true);
        break;
    case 7:
        plainBar();
        marker(true);
        marker(false);
        break;
    case 8:
    case 9:
        if (GetBrushType() != 0)
            plainBar();
        break;
    default: break;
    }
    painter->restore();
}

void CHMINavButtonShape::OnLButtonUp(unsigned, CPoint point)
{
    // Cleared before the disabled check, so that a release ends the press even when the bar takes
    // no click.
    m_press.mouseInside = 0;
    m_press.mousePressed = 0;
    // A disabled bar is shown, not operated.
    int disabled = 0;
    GetPropBoolValue(disabled, P_ID_DISABLED);
    if (disabled)
        return;
    const GVPRect& r = GetSnapRect();
    for (int i = 0; i < m_lstItems.size(); ++i) {
        const QRectF& f = m_lstItems.at(i).second;
        // The stored rectangles are relative to the shape, so its corner is added back. The - 1
        // makes right and bottom inclusive and keeps neighbours apart: items at 0 to 36 and 36 to
        // 72 take rows 0 to 35 and 36 to 71.
        const int left = roundUp(f.x()) + r.left;
        const int top = roundUp(f.y()) + r.top;
        const int right = roundUp(f.x() + f.width()) - 1 + r.left;
        const int bottom = roundUp(f.y() + f.height()) - 1 + r.top;
        if (point.x >= left && point.x <= right && point.y >= top && point.y <= bottom) {
            // Holds only until the next paint, when DoDraw derives the selection from the value
            // again.
            m_nSelected = i;
            SetSimpleValue(double(i));
            UpdateControl();
            return;
        }
    }
}
