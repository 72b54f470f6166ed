/*
 * Provides the line-end palettes: a table without built-in entries and a list with an arrow, a
 * square and a circle. The preview draws a horizontal line through the middle of the area and puts
 * the entry's outline on both ends. PlaceLineEnd scales, turns and moves that outline, and the
 * callback given to XPreviewTools::Render paints the result as a filled shape.
 */
#include "kernel/items/xlineendtable.h"

#include "kernel/items/xpreviewtools.h"
#include "kernel/items/xpropertyentry.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvxitempool.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/fxvirpainter.h"

#include <QtGui/QImage>
#include <QtGui/QBrush>
#include <QtGui/QPen>

XLineEndTable::XLineEndTable(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                             unsigned short resize)
    : XTypedPalette(path, pool, initSize, resize, true)
{
}

bool XLineEndTable::Create()
{
    return false;
}

XLineEndList::XLineEndList(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                           unsigned short resize)
    : XTypedPalette(path, pool, initSize, resize, true)
{
}

bool XLineEndList::Create()
{
    // Outlines point upwards, with the tip in the middle of the top edge; PlaceLineEnd relies on
    // this. The arrow's tip is (10, 0).
    GVPPoint aArrow[3] = {GVPPoint(10, 0), GVPPoint(0, 30), GVPPoint(20, 30)};
    GVPPoint aSquare[4] = {GVPPoint(0, 0), GVPPoint(10, 0), GVPPoint(10, 10), GVPPoint(0, 10)};
    Insert(new XLineEndEntry(YPLXPolygon(aArrow, 3), QStringLiteral("GVX_RESSTR( RID_GVSTR_ARROW )")));
    Insert(new XLineEndEntry(YPLXPolygon(aSquare, 4), QStringLiteral("GVX_RESSTR( RID_GVSTR_SQUARE ) ")));
    Insert(new XLineEndEntry(YPLXPolygon(GVPPoint(0, 0), 100, 100, 0, 3600, 1),
                             QStringLiteral("GVX_RESSTR( RID_GVSTR_CIRCLE ) ")));
    return true;
}

namespace {

// The line end as wide as width, turned so that it points along (dx, dy),
// with its tip (or, centred, its middle) on the point. The shape painter
// draws no line ends, so the preview places them itself.
YPLXPolygon PlaceLineEnd(const YPLXPolygon& outline, const GVPPoint& at, int dx, int dy, qint64 width, bool centred)
{
    const GVPRect b = outline.GetBoundRect();
    // An outline without extent or a width of zero or less yields an empty polygon.
    if (b.right == GVP_RECT_EMPTY || b.bottom == GVP_RECT_EMPTY || width <= 0)
        return YPLXPolygon();
    // Scales by width alone, so proportions are kept. The lower bound of 1 prevents division by
    // zero for an outline with no horizontal extent.
    const double s = double(width) / double(qMax(1, b.right - b.left));
    const double tipX = b.left + (b.right - b.left) / 2.0;
    // For an arrow whose bounds run from 0 to 30, the anchor is 0, or 15 when centred.
    const double tipY = centred ? b.top + (b.bottom - b.top) / 2.0 : double(b.top);
    YPLXPolygon placed(outline);
    for (quint16 i = 0; i < placed.GetPointCount(); ++i) {
        // u runs across the line, v back from the tip.
        const double u = (outline[i].x - tipX) * s;
        const double v = (outline[i].y - tipY) * s;
        // The direction must have length 1, or the shape is scaled again. With the arrow, width
        // 40, at (500, 50) and direction (1, 0), the scale is 2: the tip lands on (500, 50) and
        // (0, 30), with u = -20 and v = 60, on (440, 30).
        placed[i] = GVPPoint(qRound(at.x - v * dx - u * dy), qRound(at.y - v * dy + u * dx));
    }
    return placed;
}

} // namespace

QImage* XLineEndList::CreateBitmapForUI(long index, int dropTools)
{
    const XLineEndEntry* entry = Get(index);
    if (!entry)
        return nullptr;
    return XPreviewTools::Render(m_pPreview, GetPool(), 64, 12, true, MAP_100TH_MM, dropTools,
                                 [entry](XPreviewTools& tools, bool fresh) {
        const GVPRect area = tools.GetArea();
        GVPXItemSet& fill = tools.GetFillSet();
        GVPXItemSet& line = tools.GetLineSet();
        if (fresh) {
            fill.Put(XFillStyleItem(YPLXFillStyle(1)));
            fill.Put(XFillColorItem(QString(), GVPColor(0xFFFFFF)));
            // Makes both ends as wide as the area is high.
            line.Put(XLineStartWidthItem(long(area.bottom - area.top)));
            line.Put(XLineEndWidthItem(long(area.bottom - area.top)));
        }

        FXPainter& painter = tools.GetPainter();
        // Put on each call, because the later change to style 1 remains in reused tools.
        line.Put(XLineStyleItem(YPLXLineStyle(0)));
        painter.SetLineAttr(line);
        painter.SetFillAttr(fill);
        painter.DrawRect(area);

        // Switches to the style for the line itself, now that the background is done.
        line.Put(XLineStyleItem(YPLXLineStyle(1)));
        line.Put(XLineStartItem(QString(), entry->GetLineEnd()));
        line.Put(XLineEndItem(QString(), entry->GetLineEnd()));
        painter.SetLineAttr(line);
        const int mid = area.top + (area.bottom - area.top) / 2;
        const GVPPoint from(area.left, mid);
        const GVPPoint to(area.right, mid);
        painter.SetPen(tools.GetLinePen());
        painter.OnDrawLine(from, to);

        // The ends are only filled; a pen would add to their width.
        painter.SetPen(QPen(Qt::NoPen));
        painter.SetBrush(QBrush(UColor(painter.GetLineColor())));
        // The casts are unchecked, so each id must match the item type that GVBaseItemPool::Ctor
        // registers for it.
        const qint64 startWidth = static_cast<const XLineStartWidthItem&>(line.Get(1006)).GetValue();
        const qint64 endWidth = static_cast<const XLineEndWidthItem&>(line.Get(1007)).GetValue();
        const bool startCentred = static_cast<const XLineStartCenterItem&>(line.Get(1008)).GetValue();
        const bool endCentred = static_cast<const XLineEndCenterItem&>(line.Get(1009)).GetValue();
        // The start points left and the end points right, so both tips touch the area's edges and
        // the shapes extend inwards.
        painter.OnDrawYPLXPolygon(PlaceLineEnd(entry->GetLineEnd(), from, -1, 0, startWidth, startCentred));
        painter.OnDrawYPLXPolygon(PlaceLineEnd(entry->GetLineEnd(), to, 1, 0, endWidth, endCentred));
    });
}
