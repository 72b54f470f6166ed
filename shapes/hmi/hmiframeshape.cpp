/*
 * Paints a rounded border and a filled title band inside the shape's snap rectangle. DoDraw moves
 * the origin to the top left corner and refreshes the colours and the title, then the two draw
 * methods work in local coordinates from those fields.
 */
#include "shapes/hmi/hmiframeshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvhmiwidgettools.h"

#include <QtGui/QPainter>

CHMIFrameShape::CHMIFrameShape()
{
    m_strEditText = QStringLiteral("Frame");
}

CHMIFrameShape::~CHMIFrameShape() = default;

void CHMIFrameShape::DoDraw(FXPainter& painter) const
{
    QPainter* dc = painter.GetDC();
    if (!dc)
        return;
    const GVPRect& r = GetSnapRect();
    dc->translate(r.left, r.top);
    m_crFrame = GVHmi::ShapeColor(*this, m_crBkCache);
    m_crTitle = GVHmi::ShapeColor(*this, m_crFontCache);
    m_strTitle = m_strEditText;
    drawBorder(dc);
    drawTitle(dc);
    // The move is undone by hand, which works because drawBorder and drawTitle each restore the
    // painter they change.
    dc->translate(-r.left, -r.top);
}

void CHMIFrameShape::drawBorder(QPainter* painter) const
{
    const int b = m_nBorderWidth;
    // Without this return a width of 0 would still give a line, since Qt draws a pen of width 0
    // one pixel wide.
    if (b <= 0)
        return;
    const GVPRect& r = GetSnapRect();
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    painter->save();
    painter->setPen(QPen(m_crFrame, b));
    painter->setBrush(Qt::NoBrush);
    // The pen is centred on the outline, so the rectangle is inset by half its width. With a
    // border of 4 and a shape 100 wide, the outline runs from 2 to 98 and the ink from 0 to 100.
    painter->drawRoundedRect(QRect(b / 2, b / 2, w - b, h - b), m_nRadius, m_nRadius, Qt::AbsoluteSize);
    painter->restore();
}

void CHMIFrameShape::drawTitle(QPainter* painter) const
{
    const GVPRect& r = GetSnapRect();
    const int w = r.right - r.left;
    const int b = m_nBorderWidth;
    // The band starts two thirds into the border, overlapping its inner edge: a border of 3 gives
    // 2.
    const int i = b - b / 3;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_crFrame);
    painter->drawRect(QRect(QPoint(i, i), QPoint(w - i - 1, i + m_nTitleHeight - 1)));
    painter->setFont(GetDrawFont());
    painter->setPen(UToCr(GetFontColor()));
    // Stays in force for an alignment outside 0 to 2.
    int flags = Qt::AlignLeft | Qt::AlignTop;
    switch (m_nTitleAlign) {
    case 0: flags = Qt::AlignLeft | Qt::AlignVCenter; break;
    case 1: flags = Qt::AlignCenter; break;
    case 2: flags = Qt::AlignRight | Qt::AlignVCenter; break;
    default: break;
    }
    painter->drawText(QRect(QPoint(3 * b, 0), QPoint(w - 3 * b - 1, m_nTitleHeight - 1)), flags, m_strTitle);
    painter->restore();
}
