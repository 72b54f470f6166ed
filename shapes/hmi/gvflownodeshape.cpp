/*
 * Paints the box through the FXPainter, then the caption through the QPainter behind it, centred
 * on the snap rectangle and turned with the shape.
 */
#include "shapes/hmi/gvflownodeshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/painter/fxpainter.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QTextOption>

CGVFlowNodeShape::CGVFlowNodeShape()
{
    // A placed node keeps its size and angle: no resize or rotation handles.
    SetResizeProtect(1);
    m_bNoRotate = 1;
}

CGVFlowNodeShape::~CGVFlowNodeShape() = default;

void CGVFlowNodeShape::DoDraw(FXPainter& painter) const
{
    const GVPRect& s = GetSnapRect();
    // The box is inset by 15 on the left and right but not in height: a snap rectangle 100 wide
    // gives a box 70 wide.
    painter.OnDrawRect(GVPRect(s.left + 15, s.top, s.right - 15, s.bottom), 15, 15);
    const QString text = GetObjectCaption();
    if (text.isEmpty())
        return;
    QPainter* qp = painter.GetDC();
    qp->save();
    const QFont font = GetDrawFont();
    const QTextOption option = GetTextOption();
    qp->setPen(UToCr(GetFontColor()));
    qp->setFont(font);
    const GVPPoint c = s.Center();
    // With the origin at the centre, the text turns about its own middle.
    qp->translate(c.x, c.y);
    qp->rotate(-double(GetRotateAngle() / 100));
    const QFontMetrics fm = qp->fontMetrics();
    const int tw = fm.horizontalAdvance(text);
    const int th = fm.height();
    gv_draw_text(font, QRectF(-tw / 2, -th / 2, tw, th), 0, &option, text, nullptr, 0, nullptr, 0, qp);
    qp->translate(-c.x, -c.y);
    qp->restore();
}
