/*
 * Provides the gradient palettes: a table without built-in entries and a list with six samples and
 * a preview. Create builds each sample from a row of constants. CreateBitmapForUI passes a
 * callback to XPreviewTools::Render, which fills the preview area with the gradient of the chosen
 * entry.
 */
#include "kernel/items/xgradienttable.h"

#include "kernel/items/xpreviewtools.h"
#include "kernel/items/xpropertyentry.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvxitempool.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/fxvirpainter.h"

#include <QtGui/QImage>

XGradientTable::XGradientTable(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                               unsigned short resize)
    : XTypedPalette(path, pool, initSize, resize, true)
{
}

bool XGradientTable::Create()
{
    // Reports that nothing was created; the samples belong to XGradientList.
    return false;
}

XGradientList::XGradientList(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                             unsigned short resize)
    : XTypedPalette(path, pool, initSize, resize, true)
{
}

bool XGradientList::Create()
{
    // The fields follow the argument order of the YPLXGradient constructor call below.
    struct Row
    {
        GVPColor crStart, crEnd;
        qint32 nStyle;
        long nAngle;
        unsigned short nOfsX, nOfsY, nBorder, nIntensStart, nIntensEnd, nSteps;
    };
    // One row for each style value from 0 to 5. The second, for example, runs from 0x000080 to
    // 0x800000 with style 1, angle 300, both offsets 20 and border 10.
    static const Row aRows[6] = {
        {0x000000, 0xFFFFFF, 0, 0, 10, 10, 0, 100, 100, 0},
        {0x000080, 0x800000, 1, 300, 20, 20, 10, 100, 100, 0},
        {0x800000, 0xFFFF00, 2, 600, 30, 30, 20, 100, 100, 0},
        {0xFFFF00, 0x008000, 3, 900, 40, 40, 30, 100, 100, 0},
        {0x008000, 0x800080, 4, 1200, 50, 50, 40, 100, 100, 0},
        {0x800080, 0xFFFF00, 5, 1900, 60, 60, 50, 100, 100, 0},
    };
    const QString strName = QStringLiteral("GVX_RES( RID_GVSTR_GRADIENT )");
    for (const Row& r : aRows) {
        // The list receives a newly allocated entry for each row, all under the same name.
        Insert(new XGradientEntry(YPLXGradient(r.crStart, r.crEnd, YPLXGradientStyle(r.nStyle), r.nAngle,
                                               r.nOfsX, r.nOfsY, r.nBorder, r.nIntensStart, r.nIntensEnd,
                                               r.nSteps),
                                  strName));
    }
    return true;
}

QImage* XGradientList::CreateBitmapForUI(long index, int dropTools)
{
    // An index without an entry gives null before any preview tools are touched.
    const XGradientEntry* entry = Get(index);
    if (!entry)
        return nullptr;
    GVBaseItemPool* pool = GetPool();
    return XPreviewTools::Render(m_pPreview, pool, 32, 12, false, MAP_PIXEL, dropTools,
                                 [entry, pool](XPreviewTools& tools, bool fresh) {
        // The fill style is fixed and put once on fresh tools; the gradient below changes with the
        // entry and is put on each call.
        GVPXItemSet& fill = tools.GetFillSet();
        if (fresh)
            fill.Put(XFillStyleItem(YPLXFillStyle(2)));

        FXPainter& painter = tools.GetPainter();
        fill.Put(XFillGradientItem(pool, entry->GetGradient()));
        painter.SetFillAttr(fill);
        // Called without a colour after the fill attributes are set, so the rectangle shows the
        // gradient alone.
        tools.GetDevice().SetLineColor();
        painter.DrawRect(tools.GetArea());
    });
}
