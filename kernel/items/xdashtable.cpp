/*
 * Provides the dash palettes: a table without built-in entries and a list with three samples and a
 * preview. CreateBitmapForUI looks up the entry, then lets XPreviewTools::Render run a drawing
 * callback with shared item sets, painter and area. The tools are kept through m_pPreview, so the
 * callback separates fixed attributes from those of the current entry.
 */
#include "kernel/items/xdashtable.h"

#include "kernel/items/xpreviewtools.h"
#include "kernel/items/xpropertyentry.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvxitempool.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/fxvirpainter.h"

#include <QtGui/QImage>
#include <QtGui/QPen>

XDashTable::XDashTable(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                       unsigned short resize)
    : XTypedPalette(path, pool, initSize, resize, true)
{
}

bool XDashTable::Create()
{
    return false;
}

XDashList::XDashList(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                     unsigned short resize)
    : XTypedPalette(path, pool, initSize, resize, true)
{
}

bool XDashList::Create()
{
    const QString strName = QStringLiteral("GVX_RES( RID_GVSTR_LINESTYLE )");
    const YPLXDashStyle eRect = YPLXDashStyle(0);
    // The three entries share one name, so they differ only by index and dash values.
    Insert(new XDashEntry(YPLXDash(eRect, 1, 50, 1, 50, 50), strName));
    Insert(new XDashEntry(YPLXDash(eRect, 1, 500, 1, 500, 500), strName));
    Insert(new XDashEntry(YPLXDash(eRect, 2, 50, 3, 250, 120), strName));
    return true;
}

QImage* XDashList::CreateBitmapForUI(long index, int dropTools)
{
    const XDashEntry* entry = Get(index);
    if (!entry)
        return nullptr;
    return XPreviewTools::Render(m_pPreview, GetPool(), 64, 12, true, MAP_100TH_MM, dropTools,
                                 [entry](XPreviewTools& tools, bool fresh) {
        GVPXItemSet& fill = tools.GetFillSet();
        GVPXItemSet& line = tools.GetLineSet();
        // These attributes are the same for each entry and are put only on fresh tools.
        if (fresh) {
            fill.Put(XFillColorItem(QString(), GVPColor(0xFFFFFF)));
            line.Put(XLineStyleItem(YPLXLineStyle(2)));
            line.Put(XLineWidthItem(30L));
        }
        const GVPRect area = tools.GetArea();

        FXPainter& painter = tools.GetPainter();
        // Put on each call, since reused tools still hold the dash of the entry drawn before.
        line.Put(XLineDashItem(QString(), entry->GetDash()));
        // The line attributes switch the device's outline off: the background
        // gets none.
        painter.SetLineAttr(line);
        painter.SetFillAttr(fill);
        painter.DrawRect(area);
        // Halfway down the area: a top of 0 and a bottom of 300 give 150.
        const int mid = area.top + (area.bottom - area.top) / 2;
        // Set after the background is drawn, so that the dashed pen applies to the line alone.
        painter.SetPen(tools.GetLinePen());
        painter.OnDrawLine(GVPPoint(area.left, mid), GVPPoint(area.right, mid));
    });
}
