/*
 * Paints a shape list in z-order and finds the shape under a point. Paint sets up the draw mode,
 * decides between one and two layer passes and puts the device and record state back, while
 * paintPass runs the loop over the shapes. Both the painting and the hit test first compare
 * against the bounding rectangle of the whole list, then against that of the single shape. A shape
 * with a sub-list is exempt from the layer test in both, since its members may lie on other
 * layers.
 */
#include "kernel/model/gvpobjlist.h"

#include "kernel/items/gvglobal.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvsetofbyte.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/painter/impfxhdcmerk.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QPen>

namespace {

const qint32 kEmptyEdge = -32767;
// Line, fill, text, bitmap and gradient drawn ghosted.
const quint64 kGhostedDrawMode = 0x3E000;

bool isEmptyRect(const GVPRect& r)
{
    // One marked edge, right or bottom, is enough. Paint takes an empty check rectangle to mean no
    // clipping, so everything is painted.
    return r.right == kEmptyEdge || r.bottom == kEmptyEdge;
}

bool hasLayer(const GVSetOfByte& set, int id)
{
    // One bit per layer, lowest bit first: layer 10 is bit 2 of byte 1. An id outside 0 to 255 is
    // in no set.
    return id >= 0 && id < 256 && (set.aData[id / 8] & (1u << (id % 8)));
}

void setLayer(GVSetOfByte& set, int id, bool on)
{
    if (id < 0 || id > 255)
        return;
    if (on)
        set.aData[id / 8] |= quint8(1u << (id % 8));
    else
        set.aData[id / 8] &= quint8(~(1u << (id % 8)));
}

bool hasOtherLayer(const GVSetOfByte& set, int id)
{
    for (int i = 0; i < 256; ++i)
        if (i != id && hasLayer(set, i))
            return true;
    return false;
}

// The pen, brush and font of the device, and its line and fill colours, as
// they stood before the list started painting.
class SavedLook
{
public:
    explicit SavedLook(GVBasePainter* device)
        : m_pDevice(device)
        , m_aColors(*device, 0x03)
    {
        // Without a QPainter only the line and fill colours are kept, and Restore likewise skips
        // pen, brush and font.
        if (QPainter* dc = device->GetDC()) {
            m_aPen = dc->pen();
            m_aBrush = dc->brush();
            m_aFont = dc->font();
        }
    }
    void Restore() const
    {
        m_aColors.Restore(*m_pDevice, 0x03);
        if (QPainter* dc = m_pDevice->GetDC()) {
            dc->setPen(m_aPen);
            dc->setBrush(m_aBrush);
            dc->setFont(m_aFont);
        }
    }

private:
    GVBasePainter* m_pDevice;
    ImpFxHdcMerk m_aColors;
    QPen m_aPen;
    QBrush m_aBrush;
    QFont m_aFont;
};

int paintPass(const GVPObjList& list, FXPainter& painter, const GVXPaintInfoRec& info, const GVSetOfByte& layers,
              QWidget* widget, int restoreColors, bool& colorsChanged, const SavedLook& saved);

} // namespace

int GVPObjList::Paint(FXPainter& painter, const GVXPaintInfoRec& info, QWidget* widget, int restoreColors) const
{
    GVBasePainter* device = painter.mpPainter;
    // The record is written to despite the const reference, because it carries state from one
    // Paint call to the next.
    auto& rec = const_cast<GVXPaintInfoRec&>(info);
    // Only the first list painted with this record stores the device's mode; later calls with it
    // reuse that value instead of whatever is set by then.
    if (!rec.bOriginalDrawModeSet) {
        rec.bOriginalDrawModeSet = 1;
        rec.nOriginalDrawMode = quint32(device->GetDrawMode());
    }
    const quint64 entryDrawMode = device->GetDrawMode();
    // A master page is always painted as entered; the view's current list is
    // known only to the page view.
    const bool entered = (rec.nPaintMode & GVX_PAINTMODE_MASTERPAGE) != 0;
    // Cleared for the duration of a master page and set again at the end, so the caller gets the
    // record back as it was.
    const bool wasNotActive = entered && rec.bNotActive;
    if (wasNotActive)
        rec.bNotActive = 0;
    // A list that is not active in a page view keeps the mode the device came in with; every other
    // list starts from the stored original mode.
    if (!(rec.pPV && rec.bNotActive))
        device->SetDrawMode(rec.nOriginalDrawMode);

    int result = 1;
    if (m_aList.Count()) {
        SavedLook saved(device);
        bool colorsChanged = false;
        const GVPRect& check = rec.aCheckRect;
        // A list wholly outside the check rectangle is skipped and still counts as success.
        if (isEmptyRect(check) || check.IsOver(GetAllObjBoundRect())) {
            // The list of a group may have no model of its own, so the owning group's is asked.
            CGVDataModel* model = m_pModel ? m_pModel : (m_pOwnerObj ? m_pOwnerObj->GetModel() : nullptr);
            int control = 0;
            if (model) {
                const CGVLayerAdmin& admin = model->GetLayerAdmin();
                const int id = admin.GetLayerID(admin.GetControlLayerName());
                // If the model has no such layer, 255 stands in; with no model at all the control
                // layer stays 0.
                control = id < 0 ? 255 : id;
            }
            GVSetOfByte layers = rec.aPaintLayer;
            bool twoPasses = false;
            const bool pageAllows = !m_pPage || !m_pPage->IsMasterPage();
            // A second pass is made only when it can alter the order: both the control layer and
            // some other layer must be painted, and one of the list's own shapes must lie on the
            // control layer. Master pages take a single pass.
            if (pageAllows && hasLayer(layers, control) && hasOtherLayer(layers, control)) {
                for (unsigned long i = 0; i < m_aList.Count() && !twoPasses; ++i)
                    twoPasses = GetObj(i)->GetLayer() == control;
            }
            // The saved look and the changed flag are shared by both passes, so the second knows
            // what the first left on the device.
            auto pass = [&](const GVSetOfByte& passLayers) {
                return paintPass(*this, painter, rec, passLayers, widget, restoreColors, colorsChanged, saved);
            };
            if (twoPasses) {
                GVSetOfByte first = layers;
                setLayer(first, control, false);
                GVSetOfByte second;
                setLayer(second, control, true);
                result = pass(first);
                // A failure in the first pass suppresses the second.
                if (result)
                    result = pass(second);
            } else {
                result = pass(layers);
            }
        }
    }

    // Reached on every path, failed passes included, so the caller's draw mode survives.
    device->SetDrawMode(entryDrawMode);
    if (wasNotActive)
        rec.bNotActive = 1;
    return result;
}

namespace {

int paintPass(const GVPObjList& list, FXPainter& painter, const GVXPaintInfoRec& info, const GVSetOfByte& layers,
              QWidget* widget, int restoreColors, bool& colorsChanged, const SavedLook& saved)
{
    const bool checkAll = isEmptyRect(info.aCheckRect);
    int result = 1;
    for (unsigned long i = 0; i < list.count(); ++i) {
        // The shapes lie apart in memory: what the next ones read first is
        // fetched while this one paints.
        const unsigned long count = list.count();
        // Each shape is prefetched in three stages over the three preceding turns: shape 5 gets
        // stage 0 at i = 2, stage 1 at i = 3 and stage 2 at i = 4.
        if (i + 3 < count)
            list.GetObj(i + 3)->PrefetchForPaint(0);
        if (i + 2 < count)
            list.GetObj(i + 2)->PrefetchForPaint(1);
        if (i + 1 < count)
            list.GetObj(i + 1)->PrefetchForPaint(2);
        CGVDrawShape* shape = list.GetObj(i);
        if (!checkAll && !info.aCheckRect.IsOver(shape->GetBoundRect()))
            continue;
        // A group filters its members itself.
        if (!shape->GetSubList()) {
            if (info.bPrinter && shape->m_bNotPrintable)
                continue;
            if (!hasLayer(layers, shape->GetLayer()))
                continue;
        }
        // Shapes not marked for restoring are assumed to alter the colours. The next marked shape
        // then puts the saved look back once, and a run of marked shapes after it costs nothing
        // more. With restoreColors at 0 nothing is put back.
        if (shape->m_bNeedColorRestore) {
            if (colorsChanged && restoreColors) {
                saved.Restore();
                colorsChanged = false;
            }
        } else {
            colorsChanged = true;
        }
        // The paint procedure of a view is not built yet; shapes paint themselves.
        shape->m_bSelected = 0;
        if (widget)
            shape->SetParentWnd(widget);
        // Comes before the visibility test, so hidden shapes go through it too.
        shape->DoPreProp();
        if (shape->IsVisible()) {
            shape->m_nPaintPos = qint32(i);
            result = shape->Paint(painter, info);
            // The designer has no tips; it names the shapes instead.
            if (GV_GLOBAL::IsDesignerForm())
                shape->PaintNameTags(painter, info);
            else
                shape->DrawTips(painter, info);
            // Name tags or tips are still drawn for the failing shape; then the loop ends and the
            // shapes above it stay unpainted.
            if (!result)
                return 0;
        }
    }
    return result;
}

} // namespace

int GVPObjList::PrintDraw(FXPainter& painter, const GVXPaintInfoRec& info, int) const
{
    // One pass in list order, without the separate turn Paint gives the control layer.
    for (unsigned long i = 0; i < m_aList.Count(); ++i) {
        CGVDrawShape* shape = GetObj(i);
        if (!info.aCheckRect.IsOver(shape->GetBoundRect()))
            continue;
        shape->m_bSelected = 0;
        shape->DoPreProp();
        // Prints and exports show the page as the runtime does: no name tags.
        shape->Paint(painter, info);
    }
    return 1;
}

CGVDrawShape* GVPObjList::CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers,
                                   int backwards) const
{
    // The point becomes a square: (100, 50) with tolerance 3 tests 97, 47 to 103, 53.
    const GVPRect test(pt.x - tolerance, pt.y - tolerance, pt.x + tolerance, pt.y + tolerance);
    if (!test.IsOver(GetAllObjBoundRect()))
        return nullptr;
    const unsigned long n = m_aList.Count();
    for (unsigned long k = 0; k < n; ++k) {
        // The list runs bottom first, so the topmost shape is read from the end: with four shapes
        // 3, 2, 1, 0, or 0 to 3 with backwards.
        const CGVDrawShape* shape = GetObj(backwards ? k : n - 1 - k);
        if (!test.IsOver(shape->GetBoundRect()))
            continue;
        // Null layers switch the filter off.
        if (!shape->GetSubList() && layers && !hasLayer(*layers, shape->GetLayer()))
            continue;
        // The rectangle only preselects; the shape itself decides, and on null the search goes on
        // to the next one.
        if (CGVDrawShape* hit = shape->CheckHit(pt, tolerance, layers))
            return hit;
    }
    return nullptr;
}

int GVPObjList::GetFillColor(const GVPPoint&, const GVSetOfByte&, int, GVPColor&) const
{
    // The search finds text shapes whose colour query yields none.
    return 0;
}
