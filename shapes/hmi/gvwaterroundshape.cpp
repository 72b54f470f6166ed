/*
 * Paints the tank polygon in the shadow colour, paints it again with the shape's brush inside the
 * filled part, and then puts the shape's text over it. All of this happens in DoDraw, which asks
 * GVHmiLevelRect for the filled part on each call. The polygon goes through the shape painter,
 * whereas clipping and text go straight to the QPainter.
 */
#include "shapes/hmi/gvwaterroundshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvhmilevel.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QTextOption>

CGVWaterRoundShape::CGVWaterRoundShape()
{
    m_dCurrentValue = 20.0;
    m_szPreferred = GVPSize(60, 200);
}

CGVWaterRoundShape::~CGVWaterRoundShape() = default;

void CGVWaterRoundShape::DoDraw(FXPainter& painter) const
{
    const GVPRect snap = GetSnapRect();
    QPainter* dc = painter.GetDC();
    const QPen pen = GetDrawPen();
    QColor shadow = UToCr(m_crShadowCache);
    shadow.setAlpha(m_nTransparencyCache & 0xFF);
    // The shape painter draws with the pen and brush it was last given.
    dc->save();
    painter.SetPen(pen);
    painter.SetBrush(QBrush(shadow, Qt::SolidPattern));
    painter.OnDrawYPLXPolygon(GetXPoly());
    dc->restore();

    int orientation = 0;
    GetPropIntValue(orientation, P_ID_BORDER_TYPE);
    GVPRect level;
    const bool filled =
        GVHmiLevelRect(snap, GetMinValue(), GetMaxValue(), GetCurrentValue(), orientation == 1, level);
    if (!filled) {
        // restore() covers only the QPainter's state, so PrepareDC follows the last SetPen and
        // SetBrush on this path as on the filled one.
        PrepareDC(painter);
        return;
    }
    dc->save();
    // The two-point QRect includes its last row and column, so 1 is taken off the right and bottom
    // edges.
    dc->setClipRect(QRect(QPoint(level.left, level.top), QPoint(level.right - 1, level.bottom - 1)));
    painter.SetPen(pen);
    painter.SetBrush(GetDrawBrush());
    painter.OnDrawYPLXPolygon(GetXPoly());
    dc->restore();
    PrepareDC(painter);

    const QString text = GetEditText();
    if (text.isEmpty())
        return;
    dc->save();
    const QFont font = GetDrawFont();
    const QTextOption option = GetTextOption();
    dc->setPen(UToCr(m_crFontCache));
    dc->setFont(font);
    const GVPPoint centre = snap.Center();
    // Moving the origin to the centre first makes the text turn about the middle of the tank. The
    // angle is in hundredths of a degree, and QPainter turns clockwise for positive values, so
    // 9000 becomes -90, a quarter turn counter-clockwise.
    dc->translate(centre.x, centre.y);
    dc->rotate(-double(GetRotateAngle() / 100));
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    gv_draw_text(font, QRectF(-w / 2, -h / 2, w, h), 0, &option, text, nullptr, 0, nullptr, 0, dc);
    dc->restore();
}
