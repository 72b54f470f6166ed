/*
 * Paints a vessel outline twice: first whole in the background colour, then again in the pattern
 * colour, clipped to the part the current value fills. The constructors set a starting value of
 * 20, DoAddCustProp registers the property that selects the fill direction, and DoDraw reads both
 * on each paint. GVHmiLevelRect turns value and range into the clip rectangle.
 */
#include "shapes/hmi/gvwaterhighshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvhmilevel.h"
#include "shapes/hmi/gvhmilink.h"

#include <QtGui/QPainter>
#include <QtGui/QPolygon>

CGVWaterHighShape::CGVWaterHighShape(unsigned kind)
    : CGVHmiWidget(kind)
{
    m_dCurrentValue = 20.0;
}

CGVWaterHighShape::CGVWaterHighShape(unsigned kind, const YPLXPolyPolygon& outlines)
    : CGVHmiWidget(kind, outlines)
{    m_dCurrentValue = 20.0;
}

CGVWaterHighShape::CGVWaterHighShape(unsigned kind, const YPLXPolygon& outline)
    : CGVHmiWidget(kind, outline)
{    m_dCurrentValue = 20.0;
}

CGVWaterHighShape::CGVWaterHighShape(const GVPPoint& a, const GVPPoint& b)
    : CGVHmiWidget(a, b)
{    m_dCurrentValue = 20.0;
}

CGVWaterHighShape::CGVWaterHighShape(unsigned kind, GVPPoint* points, int count, const int& closed)
    : CGVHmiWidget(kind, points, count, closed)
{    m_dCurrentValue = 20.0;
}

CGVWaterHighShape::~CGVWaterHighShape() = default;

void CGVWaterHighShape::DoAddCustProp()
{
    CGVHmiWidget::DoAddCustProp();
    GVHmiAddCustProp(m_lstCustProps, P_ID_BORDER_TYPE, 2, 0);
}

void CGVWaterHighShape::DoDraw(FXPainter& painter) const
{
    QList<GVPPoint> points;
    GetPoints(points);
    if (points.isEmpty())
        return;
    QPolygon vessel;
    for (const GVPPoint& p : qAsConst(points))
        vessel << QPoint(p.x, p.y);
    QPainter* dc = painter.GetDC();
    QColor fill = UToCr(m_crBkCache);
    // The mask keeps the alpha within the 0 to 255 that QColor accepts.
    fill.setAlpha(m_nTransparencyCache & 0xFF);
    dc->save();
    dc->setPen(GetDrawPen());
    dc->setBrush(QBrush(fill, Qt::SolidPattern));
    dc->drawPolygon(vessel, Qt::OddEvenFill);
    dc->restore();

    int orientation = 0;
    GetPropIntValue(orientation, P_ID_BORDER_TYPE);
    GVPRect level;
    // Without a level rectangle the vessel painted above stays as the whole picture.
    if (!GVHmiLevelRect(GetSnapRect(), GetMinValue(), GetMaxValue(), GetCurrentValue(), orientation == 1, level))
        return;
    dc->save();
    // A QRect built from two points includes its bottom right corner, hence the - 1: edges 0 and
    // 10 cover pixels 0 to 9. Clipping the full polygon lets the filling follow any outline, and
    // restore() lifts the clip again.
    dc->setClipRect(QRect(QPoint(level.left, level.top), QPoint(level.right - 1, level.bottom - 1)));
    dc->setPen(GetDrawPen());
    dc->setBrush(QBrush(UToCr(m_crPatternCache), Qt::SolidPattern));
    dc->drawPolygon(vessel, Qt::OddEvenFill);
    dc->restore();
}
