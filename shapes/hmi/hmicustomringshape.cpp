/*
 * Draws two concentric rings of slices with a title and a two-column legend. List texts are parsed
 * into slices that carry value, label and colour, and appended slices join the same lists. DoDraw
 * refreshes the cached colours, then paints discs and pies from the largest to the smallest, so
 * that each one covers the middle of the one before and only rings remain. Painting also stores an
 * outline path in each slice, which is why const methods can change the slice lists.
 */
#include "shapes/hmi/hmicustomringshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvhmiwidgettools.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Builds the slices of a list text; part i takes colour i, skipped parts
// included.
QList<CHMICustomRingShape::RingData> parseSlices(const QString& text, const QList<QColor>& colours)
{
    QList<CHMICustomRingShape::RingData> slices;
    const QList<GVHmi::InfoPart> parts = GVHmi::ParseInfos(text);
    for (int i = 0; i < parts.size(); ++i) {
        if (!parts.at(i).valid)
            continue;
        CHMICustomRingShape::RingData data;
        data.value = parts.at(i).value;
        data.text = parts.at(i).label;
        // Parts beyond the end of the colour list share one fixed colour.
        data.color = i < colours.size() ? colours.at(i) : QColor(0, 176, 180);
        slices.append(data);
    }
    return slices;
}

} // namespace

CHMICustomRingShape::CHMICustomRingShape()
    : m_lstOutColors(GVHmi::PiePalette())
{
    // The palettes have to be in place before the texts are set, because parsing copies a colour
    // into each slice. The inner ring uses the reversed palette, so the two rings start with
    // colours from opposite ends.
    m_lstInColors = m_lstOutColors;
    std::reverse(m_lstInColors.begin(), m_lstInColors.end());
    setOutPieInfos(QStringLiteral("State 1,60|State 2,30|State 3,10"));
    setInPieInfos(QStringLiteral("State 4,40|State 5,30|State 6,30"));
}

CHMICustomRingShape::~CHMICustomRingShape() = default;

void CHMICustomRingShape::setOutPieInfos(const QString& text)
{
    // The same text again is not parsed, so appended slices and changed slice data survive such a
    // call.
    if (text == m_strOutInfos)
        return;
    m_lstOut = parseSlices(text, m_lstOutColors);
    m_strOutInfos = text;
}

void CHMICustomRingShape::setInPieInfos(const QString& text)
{
    if (text == m_strInInfos)
        return;
    m_lstIn = parseSlices(text, m_lstInColors);
    m_strInInfos = text;
}

void CHMICustomRingShape::appendOutPie(const RingData& data)
{
    m_lstOut.append(data);
}

void CHMICustomRingShape::appendInPie(const RingData& data)
{
    m_lstIn.append(data);
}

void CHMICustomRingShape::clearOutPie()
{
    m_lstOut.clear();
}

void CHMICustomRingShape::clearInPie()
{
    m_lstIn.clear();
}

void CHMICustomRingShape::setOutPieColors(const QList<QColor>& colors)
{
    // Used by the next text that is parsed; slices already in the ring keep the colour they were
    // given.
    m_lstOutColors = colors;
}

void CHMICustomRingShape::setInPieColors(const QList<QColor>& colors)
{
    m_lstInColors = colors;
}

int CHMICustomRingShape::halfSide() const
{
    const GVPRect& r = GetSnapRect();
    // Half the shorter side, the unit of every ring radius, so the rings stay round in an oblong
    // shape.
    return qMin(r.right - r.left, r.bottom - r.top) / 2;
}

void CHMICustomRingShape::DoDraw(FXPainter& painter) const
{
    QPainter* dc = painter.GetDC();
    if (!dc)
        return;
    const GVPRect& r = GetSnapRect();
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    GVPColor blink = 0xFF0000;
    GetPropColorValue(blink, P_ID_BLINK_COLOR);
    m_crBackground = GVHmi::ShapeColor(*this, m_crBkCache);
    m_crInCircle = GVHmi::ShapeColor(*this, m_crPatternCache);
    m_crOutCircle = GVHmi::ShapeColor(*this, m_crLineCache);
    m_crText = GVHmi::ShapeColor(*this, m_crFontCache);
    m_crRaisedText = GVHmi::ShapeColor(*this, blink);

    dc->save();
    dc->setFont(GetDrawFont());
    dc->setPen(UToCr(GetFontColor()));
    const GVPPoint c = r.Center();
    dc->translate(c.x, c.y);
    const QPoint centre((w - 1) / 2,
                        (h - 1 - (m_bShowLegend ? m_nLegendWidth : 0) + (m_bShowTitle ? m_nTitleHeight : 0)) / 2);
    // From here to drawInCircle the order matters. With a half side of 100 the radii are 90, 75,
    // 50, 35 and 10, so the outer slices stay visible between 50 and 75 and the inner ones between
    // 10 and 35.
    drawBg(dc);
    drawOutCircle(dc);
    drawOutPie(dc, 1.0, centre);
    drawMidCircle(dc);
    drawInPie(dc, 1.0, centre);
    drawInCircle(dc);
    // Title and legend stand inside the shape, from its top-left corner.
    dc->translate(r.left - c.x, r.top - c.y);
    if (m_bShowTitle)
        drawTitle(dc);
    if (m_bShowLegend)
        drawLegendText(dc, 1.0);
    dc->translate(-r.left, -r.top);
    dc->restore();
}

void CHMICustomRingShape::drawBg(QPainter* painter) const
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_crBackground);
    painter->restore();
}

void CHMICustomRingShape::drawDisc(QPainter* painter, int radius, const QColor& colour) const
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawEllipse(QRect(-radius, -radius, 2 * radius, 2 * radius));
}

void CHMICustomRingShape::drawOutCircle(QPainter* painter) const
{
    drawDisc(painter, int(halfSide() * 0.9), m_crOutCircle);
}

void CHMICustomRingShape::drawMidCircle(QPainter* painter) const
{
    drawDisc(painter, int(halfSide() * 0.5), m_crMidCircle);
}

void CHMICustomRingShape::drawInCircle(QPainter* painter) const
{
    drawDisc(painter, int(halfSide() * 0.1), m_crInCircle);
}

void CHMICustomRingShape::drawOutPie(QPainter* painter, double scale, QPoint centre) const
{
    drawBand(painter, m_lstOut, 0.75, scale, centre);
}

void CHMICustomRingShape::drawInPie(QPainter* painter, double scale, QPoint centre) const
{
    drawBand(painter, m_lstIn, 0.35, scale, centre);
}

void CHMICustomRingShape::drawBand(QPainter* painter, QList<RingData>& slices, double factor, double scale,
                                   QPoint centre) const
{
    const int radius = int(halfSide() * factor);
    if (slices.isEmpty())
        return;
    int start = 0;
    for (RingData& slice : slices) {
        // The value is taken as a percentage, 3.6 degrees per unit in sixteenths of a degree: 60
        // gives 3456, which is 216 degrees. Values are not scaled to their sum, so only a total of
        // 100 closes the ring exactly.
        const int span = int(slice.value * 16 * 3.6);
        painter->setPen(Qt::NoPen);
        const int t = int(radius * scale);
        QPainterPath path;
        // Path angles are in whole degrees, unlike those of drawPie, hence the division by 16. The
        // path starts at the origin, so the outline runs from there to the start of the arc.
        path.arcTo(QRectF(-t, -t, 2 * t, 2 * t), start / 16, span / 16);
        // The pie is drawn around the painter's origin, but the stored path is shifted by centre.
        path.translate(centre);
        QColor colour = slice.color;
        colour.setAlpha(255);
        painter->setBrush(colour);
        painter->drawPie(QRect(-radius, -radius, 2 * radius, 2 * radius), start, span);
        // A raised slice gets a second, larger pie of the same colour on top. Over the opaque
        // slice it makes no difference, so what shows is a rim of slice.raise units with the raise
        // alpha.
        if (slice.raise > 0) {
            const int raised = radius + slice.raise;
            colour.setAlpha(m_nRaiseAlpha);
            painter->setBrush(colour);
            painter->drawPie(QRect(-raised, -raised, 2 * raised, 2 * raised), start, span);
        }
        slice.path = path;
        // Adding the truncated span makes the next slice start exactly where this one ended.
        start += span;
    }
}

void CHMICustomRingShape::drawTitle(QPainter* painter) const
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_crTitleMark);
    // Inclusive corners make a mark 3 wide and m_nTitleHeight high; the text beside it has the
    // same height and so stays level with it.
    painter->drawRect(QRect(QPoint(10, 10), QPoint(12, m_nTitleHeight + 9)));
    QFont font;
    font.setPointSize(m_nTitleFontSize);
    painter->setFont(font);
    painter->setPen(m_crText);
    painter->drawText(QRect(QPoint(18, 10), QPoint(137, m_nTitleHeight + 9)), Qt::AlignLeft | Qt::AlignVCenter,
                      GetTitleText());
    painter->restore();
}

void CHMICustomRingShape::drawLegendColumn(QPainter* painter, const QList<RingData>& slices, int x,
                                           double scale) const
{
    QFont font;
    font.setPointSize(m_nLegendFontSize);
    const int line = QFontMetrics(font).height() + 3;
    const int h = height();
    // The column grows upwards from the bottom edge, so the first slice is the lowest entry. With
    // a height of 200, a line of 20 and scale 1 it stands at y = 177 and the next at 157. Adding
    // 0.5 before floor rounds to the nearest whole number.
    int y = int(std::floor((h - int(line * scale)) / scale + 0.5)) - 3;
    for (const RingData& slice : slices) {
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(slice.color);
        painter->drawRoundedRect(QRect(x, y, 12, 12), 2, 2);
        painter->restore();
        const bool raised = slice.raise >= 1;
        // In Qt 5's weight scale 75 is bold and 50 normal. The font object is reused, so the
        // weight is set for each entry.
        font.setWeight(raised ? 75 : 50);
        painter->setFont(font);
        painter->setPen(raised ? m_crRaisedText : m_crText);
        // Starts 18 to the right of x, which leaves a gap of 6 after the 12 wide colour mark.
        painter->drawText(QRect(QPoint(x + 18, y - 2), QPoint(x + 137, y + 11)), Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("%1-%2%").arg(slice.text).arg(slice.value));
        y -= line;
    }
}

void CHMICustomRingShape::drawLegendText(QPainter* painter, double scale) const
{
    painter->save();
    drawLegendColumn(painter, m_lstOut, 10, scale);
    QFont font;
    font.setPointSize(m_nLegendFontSize);
    const QFontMetrics metrics(font);
    int widest = 0;
    // qAsConst keeps the loop from detaching, and so copying, a shared list.
    for (const RingData& slice : qAsConst(m_lstIn))
        widest = qMax(widest, metrics.horizontalAdvance(slice.text));
    // Places the inner column by its widest label. The 60 makes room for the colour mark and for
    // the value after the label, which is not measured. A width of 300 and a widest label of 40
    // give x = 200.
    const int x = int(std::floor(width() / scale - widest - 60 + 0.5));
    drawLegendColumn(painter, m_lstIn, x, scale);
    painter->restore();
}
