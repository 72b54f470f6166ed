/*
 * Provides the hatch palettes: a table without built-in entries and a list with three samples and
 * a preview. The preview is drawn in two stages on one device: first a frame in pixels, then the
 * hatch inside it in hundredths of a millimetre. Coordinates taken in the first stage are
 * converted for the second.
 */
#include "kernel/items/xhatchtable.h"

#include "kernel/items/xpreviewtools.h"
#include "kernel/items/xpropertyentry.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvxitempool.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/fxvirpainter.h"

#include <QtGui/QImage>

XHatchTable::XHatchTable(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                         unsigned short resize)
    : XTypedPalette(path, pool, initSize, resize, true)
{
}

bool XHatchTable::Create()
{
    return false;
}

XHatchList::XHatchList(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                       unsigned short resize)
    : XTypedPalette(path, pool, initSize, resize, true)
{
}

bool XHatchList::Create()
{
    const QString strName = QStringLiteral("GVX_RES( RID_GVSTR_HATCH )");
    // The samples use the style values 0, 1 and 2, one each, and share one name.
    Insert(new XHatchEntry(YPLXHatch(0x000000, YPLXHatchStyle(0), 100, 0), strName));
    Insert(new XHatchEntry(YPLXHatch(0x800000, YPLXHatchStyle(1), 80, 450), strName));
    Insert(new XHatchEntry(YPLXHatch(0x000080, YPLXHatchStyle(2), 120, 0), strName));
    return true;
}

QImage* XHatchList::CreateBitmapForUI(long index, int dropTools)
{
    const XHatchEntry* entry = Get(index);
    if (!entry)
        return nullptr;
    return XPreviewTools::Render(m_pPreview, GetPool(), 32, 12, false, MAP_PIXEL, dropTools,
                                 [entry](XPreviewTools& tools, bool fresh) {
        GVPXItemSet& fill = tools.GetFillSet();
        // Fixed for all entries, so it is put only on fresh tools; the hatch itself is put on each
        // call.
        if (fresh)
            fill.Put(XFillStyleItem(YPLXFillStyle(3)));

        GVBasePainter& device = tools.GetDevice();
        // Read before the map unit changes, so these are pixel values.
        const GVPRect frame = tools.GetArea();
        device.SetLineColor(GVPColor(0x000000));
        device.SetFillColor(GVPColor(0xFFFFFF));
        // The stroke lies one pixel outside the rectangle on the right and bottom.
        device.DrawRect(GVPRect(frame.left, frame.top, frame.right - 2, frame.bottom - 2));

        // From here on the device no longer counts in pixels, so the frame must already be drawn.
        tools.SetMapUnit(MAP_100TH_MM);
        FXPainter& painter = tools.GetPainter();
        fill.Put(XFillHatchItem(QString(), entry->GetHatch()));
        painter.SetFillAttr(fill);
        // Replaces the black set for the frame, which would otherwise also outline the hatched
        // area.
        device.SetLineColor();
        // Inset by one pixel on each side to keep the frame visible: a frame from 0 to 32 gives 1
        // to 31, converted to the new unit.
        painter.DrawRect(
            tools.PixelToLogic(GVPRect(frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1)));
    });
}
