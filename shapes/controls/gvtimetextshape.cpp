/*
 * Draws a clock line inside the frame shared with the value text. Paint runs the shared frame
 * start, the plain frame, the clock and the outline in that order, then ends with the designer's
 * text step or with the glue points alone. ClockText builds the line from a time passed in, while
 * drawClock takes that time from the replaceable clock at each paint, so the text moves on only
 * when the shape is repainted.
 */
#include "shapes/controls/gvtimetextshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvxlinegeometry.h"

#include <QDateTime>
#include <QPainter>

#include <memory>

// The template's constructor has already stored "Label", which the designer would otherwise paint
// over the clock.
CGVTimeTextShape::CGVTimeTextShape()
{
    // The designer's time text starts without a text of its own.
    if (GV_GLOBAL::IsDesignerForm())
        NbcSetText(QString());
}

CGVTimeTextShape::~CGVTimeTextShape() = default;

int CGVTimeTextShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    if (!PaintFrameStart(painter, info))
        return 1;
    // Prepared before the frame but drawn after it, so the coloured outline lies on top; it may be
    // null.
    std::unique_ptr<GVXLineGeometry> geometry(ImpPrepareLineGeometry(painter, 0));
    if (IsVisible()) {
        PaintPlainFrame(painter);
        if (QPainter* qp = painter.GetDC())
            drawClock(qp);
    }
    if (geometry)
        ImpDrawColorLineGeometry(painter, *geometry);
    if (GV_GLOBAL::IsDesignerForm())
        return PaintDesignerText(painter, info);
    return PaintGluePoints(painter, info);
}

QString CGVTimeTextShape::ClockText(const QDateTime& now) const
{
    static const QString days[7] = { QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"),
                                     QStringLiteral("星期四"), QStringLiteral("星期五"), QStringLiteral("星期六"),
                                     QStringLiteral("星期日") };
    // The Windows forms name the days in English.
    static const QString english[7] = { QStringLiteral("Monday"),   QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                                        QStringLiteral("Thursday"), QStringLiteral("Friday"),  QStringLiteral("Saturday"),
                                        QStringLiteral("Sunday") };
    // Qt counts Monday as 1 and Sunday as 7, and gives 0 for an invalid date. Sunday becomes index
    // 6; 0 is raised to 1 and so reads the first name instead of running off the array.
    const int d = qBound(1, now.date().dayOfWeek(), 7) - 1;
    const QString day = GV_GLOBAL::IsWindowsForm() ? english[d] : days[d];
    const QString full = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    switch (GetCheckStyle()) {
    case 1:
        return full;
    case 2:
        return now.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ') + day;
    case 3:
        return full + QLatin1Char(' ') + day;
    // Also taken by style 0 and by 4, which GetCheckStyle returns when the property cannot be
    // read.
    default:
        return now.toString(QStringLiteral("hh:mm:ss"));
    }
}

void CGVTimeTextShape::drawClock(QPainter* painter) const
{
    const QString text = ClockText(GVTextShapeNow());
    int horz = 1, vert = 1;
    GetPropIntValue(horz, P_ID_TEXT_HORZ);
    GetPropIntValue(vert, P_ID_TEXT_VERT);
    int flags = horz == 1 ? Qt::AlignHCenter : horz == 2 ? Qt::AlignRight : Qt::AlignLeft;
    flags |= vert == 0 ? Qt::AlignTop : vert == 2 ? Qt::AlignBottom : Qt::AlignVCenter;
    const GVPRect& r = GetSnapRect();
    // Normalized before the inset, so that the 2 units shrink the area even when the rectangle's
    // edges are swapped: 100 by 30 leaves 96 by 26.
    const QRectF area = QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top).normalized().adjusted(2, 2, -2, -2);
    painter->save();
    // The line colour, not the font colour, colours the clock.
    painter->setPen(UToCr(GetLineColor()));
    painter->setBrush(Qt::NoBrush);
    painter->setFont(GetDrawFont());
    painter->drawText(area, flags, text);
    painter->restore();
}
