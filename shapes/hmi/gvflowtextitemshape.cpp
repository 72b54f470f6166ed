/*
 * Lays a card out from top to bottom, the second list starting from where the first one ends. Each
 * list is one string property, split into rows anew whenever the card is drawn or measured.
 * Drawing does not resize the card, so UpdateItemPos has to run after the lists or heights change,
 * and its sum has to match the offsets in DoDraw.
 */
#include "shapes/hmi/gvflowtextitemshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"

#include <QtCore/QDataStream>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>

namespace {

// The string "a@b" gives two rows, so an item cannot contain this character itself.
const QChar kSeparator = QLatin1Char('@');

} // namespace

CGVFlowTextItemShape::CGVFlowTextItemShape()
{
    // A placed card keeps its size and angle: no resize or rotation handles.
    SetResizeProtect(1);
    m_bNoRotate = 1;
}

CGVFlowTextItemShape::~CGVFlowTextItemShape() = default;

void CGVFlowTextItemShape::AssignOwn(const CGVDrawShape& src)
{
    // The cast below holds only for this type; any other source leaves the heights as they are.
    if (!src.IsA(&CreateType))
        return;
    const auto& from = static_cast<const CGVFlowTextItemShape&>(src);
    m_nTitleHeight = from.m_nTitleHeight;
    m_nItemHeight = from.m_nItemHeight;
}

void CGVFlowTextItemShape::WriteData(QDataStream& s)
{
    CGVHmiWidget::WriteData(s);
    s << m_nTitleHeight << m_nItemHeight;
}

void CGVFlowTextItemShape::ReadData(QDataStream& s)
{
    // The stream is read by position, so the order has to stay that of WriteData.
    CGVHmiWidget::ReadData(s);
    s >> m_nTitleHeight >> m_nItemHeight;
}

void CGVFlowTextItemShape::DoDraw(FXPainter& painter) const
{
    const GVPRect& s = GetSnapRect();
    const int w = s.right - s.left;
    const int h = s.bottom - s.top;
    QPainter* qp = painter.GetDC();
    qp->translate(s.left, s.top);
    painter.OnDrawRect(GVPRect(0, 0, w, h), 5, 5);
    const int yh = m_nTitleHeight;
    painter.OnDrawLine(GVPPoint(2, yh), GVPPoint(w - 2, yh));

    QFont title;
    title.setWeight(75);
    title.setPixelSize(20);
    qp->setFont(title);
    const QString caption = GetObjectCaption();
    const QFontMetrics titleMetrics = qp->fontMetrics();
    const GVPPoint c = GVPRect(0, 0, w, yh).Center();
    qp->drawText(QPoint(c.x - titleMetrics.horizontalAdvance(caption) / 2, c.y + titleMetrics.height() / 2), caption);

    const QFont itemFont = GetDrawFont();
    const QColor itemColour = UToCr(GetFontColor());
    const int rh = m_nItemHeight;
    // Rows of one list from y; answers where the list ends.
    auto drawList = [&](int listProp, int y) {
        QString list;
        GetPropStringValue(list, listProp);
        if (list.isEmpty())
            return y;
        const QStringList rows = list.split(kSeparator);
        for (int k = 0; k < rows.size(); ++k) {
            // Measured before the item font is set: the first row of the
            // first list is placed by the title font.
            const int th = qp->fontMetrics().height();
            qp->setPen(itemColour);
            qp->setFont(itemFont);
            qp->drawText(QPoint(rh, y + th + k * rh), rows.at(k));
            if (m_nItemLines)
                painter.OnDrawLine(GVPPoint(2, y + k * rh + rh), GVPPoint(w - 2, y + k * rh + rh));
        }
        return y + int(rows.size()) * rh;
    };
    // With the default heights 40 and 30, three rows start at 50 and end at 140, the divider falls
    // at 150 and the second list starts at 160.
    const int ye = drawList(P_ID_EXT_CHOICELIST, yh + 10);
    if (!m_nItemLines)
        painter.OnDrawLine(GVPPoint(2, ye + 10), GVPPoint(w - 2, ye + 10));
    drawList(kSecondListProp, ye + 20);
    qp->translate(-s.left, -s.top);
}

void CGVFlowTextItemShape::UpdateItemPos()
{
    QString first;
    QString second;
    GetPropStringValue(first, P_ID_EXT_CHOICELIST);
    GetPropStringValue(second, kSecondListProp);
    const int parts = int(first.split(kSeparator).size() + second.split(kSeparator).size());
    GVPRect r = GetSnapRect();
    // An empty string still splits into one part, so an empty list counts as one row. The 40 is
    // the gaps of 10 and 20 plus 10 below: three and two rows give 40 + 150 + 40 = 230.
    r.bottom = r.top + m_nTitleHeight + std::max(1, parts) * m_nItemHeight + 40;
    SetLogicRect(r);
}
