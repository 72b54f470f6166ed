/*
 * Brings shapes into an edit view and takes marked ones out of it. Both pastes first settle the
 * target list, its page view and a position within the work area, and only then touch the marks or
 * the list. A pasted model is cloned shape by shape, while pasted text becomes one frame that
 * ImpPasteObject sizes, inserts and marks. Copying to a new model and painting both sort the marks
 * and walk them in the order given by ImpMarksControlsLast, so the two agree on which shape lies
 * on top.
 */
#include "kernel/view/gvexchangeview.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/gvmapfactor.h"
#include "kernel/geometry/yplbigint.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvundoobjlist.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/painter/mapmode.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvxpaintinforec.h"
#include "kernel/view/gvdragmethod.h"
#include "kernel/view/yplclonelist.h"

#include <QtCore/QList>

namespace
{
GVXInsertReason PasteReason()
{
    GVXInsertReason reason;
    reason.eReason = 5;
    return reason;
}

} // namespace

CGVExchangeView::CGVExchangeView(CGVDataModel* model, QWidget* widget)
    : CGVObjEditView(model, widget)
{
}

CGVExchangeView::~CGVExchangeView() = default;

bool CGVExchangeView::IsExchangeFormatSupported(unsigned long format) const
{
    return format == 1 || format == 2 || format == 3 || format == 4 || format == 10;
}

// Takes half the output size in logical units and subtracts the map origin. A width of 1000 with
// an origin of -200 gives 500 + 200 = 700. Without a given painter the window's is used, and with
// neither the result is the zero point.
GVPPoint CGVExchangeView::GetViewCenter(const GVBasePainter* painter) const
{
    const GVBasePainter* p = painter ? painter : GetWinPainter();
    if (!p)
        return GVPPoint(0, 0);
    const GVPSize size = p->PixelToLogic(p->GetOutputSizePixel());
    const GVPPoint& origin = p->GetMapMode().GetOrigin();
    return GVPPoint(size.cx / 2 - origin.x, size.cy / 2 - origin.y);
}

// A list with a page gives the middle of that page; the view's centre only serves when there is
// none.
GVPPoint CGVExchangeView::GetPastePos(GVPObjList* list, GVBasePainter* painter)
{
    GVPPoint pos = GetViewCenter(painter);
    if (list && list->GetPage()) {
        const GVPSize size = list->GetPage()->GetSize();
        pos = GVPPoint(size.cx / 2, size.cy / 2);
    }
    return pos;
}

// Clamps a position to the work area and returns whether it had to change. An empty area sets no
// limit.
bool CGVExchangeView::ImpLimitToWorkArea(GVPPoint& pos, const CGVPageView* pageView) const
{
    const GVPRect& area = GetWorkArea();
    if (GVPIsEmptyRect(area))
        return false;
    const GVPPoint off = pageView ? pageView->GetOffset() : GVPPoint(0, 0);
    // The position is relative to the page view but the area is not, so the offset is added for
    // the test and taken off again. With a right edge of 100 and an offset of 30, 90 becomes 120,
    // is clamped to 100 and returns as 70.
    GVPPoint p(pos.x + off.x, pos.y + off.y);
    const GVPPoint before = p;
    if (p.x < area.left)
        p.x = area.left;
    else if (p.x > area.right)
        p.x = area.right;
    if (p.y < area.top)
        p.y = area.top;
    else if (p.y > area.bottom)
        p.y = area.bottom;
    pos = GVPPoint(p.x - off.x, p.y - off.y);
    return p != before;
}

// Finds a list only if the caller gave none, and then also shifts the position into that page
// view's coordinates. With a given list the position is taken as already relative to it. If no
// page view is hit the list stays null, and both pastes give up.
void CGVExchangeView::ImpGetPasteObjList(GVPPoint& pos, GVPObjList*& list)
{
    if (list)
        return;
    CGVPageView* pv = GetPageView(pos);
    if (!pv)
        return;
    list = pv->GetObjList();
    pos.x -= pv->GetOffset().x;
    pos.y -= pv->GetOffset().y;
}

CGVPageView* CGVExchangeView::ImpPageViewOfList(const GVPObjList* list) const
{
    // A null list ends the loop at once and gives a null page view.
    for (quint16 i = 0; list && i < GetPageViewCount(); ++i)
        if (GetPageViewPvNum(i)->GetObjList() == list)
            return GetPageViewPvNum(i);
    return nullptr;
}

// Succeeds only if the list's page is shown in this view and the active layer is open there. The
// layer is filled in even when the result is false, so callers must check the result.
bool CGVExchangeView::ImpGetPasteLayer(const GVPObjList* list, unsigned char& layer) const
{
    layer = 0;
    CGVPage* page = list ? list->GetPage() : nullptr;
    if (!page)
        return false;
    layer = ImpActiveLayerId(page->GetLayerAdmin());
    const CGVPageView* pv = GetPageView(page);
    return pv && ImpLayerOpen(*pv, layer);
}

int CGVExchangeView::Paste(const CGVDataModel& model, const GVPPoint& pos, GVPObjList* list, unsigned int options)
{
    // The source must be another model, since its pages are read while this one's list grows.
    if (&model == m_pModel || !m_pModel)
        return 0;
    GVPPoint p = pos;
    ImpGetPasteObjList(p, list);
    // Looked up before the clamping, which needs the page view's offset.
    CGVPageView* markPV = ImpPageViewOfList(list);
    ImpLimitToWorkArea(p, markPV);
    if (!list)
        return 0;
    const bool textEdit = IsTextEdit();
    if (!(options & (GVPPASTE_DONTMARK | GVPPASTE_KEEPMARKS)) && !textEdit)
        UnmarkAllObj();
    YPLFraction xf(1, 1), yf(1, 1);
    if (model.GetScaleUnit() != m_pModel->GetScaleUnit()) {
        const YPLFractionPair f = GetMapFactor(MapUnit(model.GetScaleUnit()), MapUnit(m_pModel->GetScaleUnit()));
        xf = f.x;
        yf = f.y;
    }
    const bool scale = !(xf == YPLFraction(1, 1)) || !(yf == YPLFraction(1, 1));
    const GVPPoint origin(0, 0);
    CGVPage* target = list->GetPage();
    m_pModel->BegUndo(QStringLiteral("paste"));
    for (quint16 pg = 0; pg < model.GetPageCount(); ++pg) {
        const CGVPage* source = model.GetPage(pg);
        if (!source)
            continue;
        GVPRect r = source->GetAllObjSnapRect();
        // The clones are scaled too, so the centre must come from the scaled rectangle.
        if (scale)
            ResizeRect(r, origin, xf, yf);
        const GVPPoint c = GVPIsEmptyRect(r) ? GVPPoint(r.left, r.top)
                                          : GVPPoint(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
        // Each source page is centred on the paste position by itself; the shapes of several pages
        // therefore end up over one another in the one list.
        const GVPSize d(p.x - c.x, p.y - c.y);
        const bool mark = markPV && !textEdit && !(options & GVPPASTE_DONTMARK);
        YPLCloneList pairs;
        for (unsigned long i = 0; i < source->count(); ++i) {
            CGVDrawShape* original = source->GetObj(i);
            CGVDrawShape* clone = original ? original->Clone(target, m_pModel) : nullptr;
            if (!clone)
                continue;
            if (scale) {
                // The flag is raised only for the duration of this resize.
                m_pModel->m_bPasteResize = 1;
                clone->NbcResize(origin, xf, yf);
                m_pModel->m_bPasteResize = 0;
            }
            // The move follows the resize because its distance was worked out from scaled
            // coordinates; the other way round it would be scaled as well.
            clone->NbcMove(d);
            if (target)
                clone->SetLayer(ImpActiveLayerId(target->GetLayerAdmin()));
            clone->SetKeyId1(list->GetUniqueName(clone));
            const GVXInsertReason reason = PasteReason();
            list->InsertObject(clone, GVPObjList::kAtEnd, &reason);
            m_pModel->AddUndo(new CGVUndoNewObj(*clone));
            if (mark)
                MarkObj(clone, markPV, 0, 1);
            pairs.AddPair(original, clone);
        }
        // Connections can be carried over only when all clones of the page exist, as a connected
        // shape may come later in the list.
        pairs.CopyConnections();
    }
    EndUndo();
    return 1;
}

// Gives the shape its final size around the centre, then inserts it, records it for undo and marks
// it if the options and text editing allow. The caller needs a model and an open target list.
void CGVExchangeView::ImpPasteObject(CGVDrawShape* shape, GVPObjList& list, const GVPPoint& centre,
                                     const GVPSize& size, const MapMode& mapMode, unsigned int options)
{
    const YPLFractionPair f = GetMapFactor(mapMode.GetMapUnit(), MapUnit(m_pModel->GetScaleUnit()));
    const YPLFraction& own = m_pModel->GetScaleFraction();
    // Multiplies everything before dividing, so little is lost to truncation, and uses big
    // integers so that the products cannot overflow. A value of 500 with a factor of 1/1 and both
    // scales at 1/2 becomes 1000 and then 500 again. A result that is still too big becomes 0.
    auto convert = [&own](long value, const YPLFraction& factor, const YPLFraction& scale) -> long {
        YPLBigInt v(value);
        v *= YPLBigInt(factor.GetNumerator());
        v *= YPLBigInt(scale.GetNumerator());
        v *= YPLBigInt(own.GetDenominator());
        v /= YPLBigInt(factor.GetDenominator());
        v /= YPLBigInt(scale.GetDenominator());
        v /= YPLBigInt(own.GetNumerator());
        return v.IsBig() ? 0 : long(v);
    };
    const long w = convert(size.cx, f.x, mapMode.GetScaleX());
    const long h = convert(size.cy, f.y, mapMode.GetScaleY());
    const int left = int(centre.x - w / 2), top = int(centre.y - h / 2);
    shape->SetLogicRect(GVPRect(left, top, int(left + w), int(top + h)));
    shape->SetKeyId1(list.GetUniqueName(shape));
    const GVXInsertReason reason = PasteReason();
    list.InsertObject(shape, GVPObjList::kAtEnd, &reason);
    m_pModel->AddUndo(new CGVUndoNewObj(*shape));
    CGVPageView* pv = ImpPageViewOfList(&list);
    if (pv && !IsTextEdit() && !(options & GVPPASTE_DONTMARK))
        MarkObj(shape, pv, 0, 0);
}

int CGVExchangeView::Paste(const QString& text, const GVPPoint& pos, GVPObjList* list, unsigned int options)
{
    if (text.isEmpty() || !m_pModel)
        return 0;
    GVPPoint p = pos;
    ImpGetPasteObjList(p, list);
    CGVPageView* markPV = ImpPageViewOfList(list);
    ImpLimitToWorkArea(p, markPV);
    unsigned char layer = 0;
    // The checks come before the unmarking, so a paste that is refused leaves the marks alone.
    if (!list || !ImpGetPasteLayer(list, layer))
        return 0;
    if (!(options & (GVPPASTE_DONTMARK | GVPPASTE_KEEPMARKS)) && !IsTextEdit())
        UnmarkAllObj();
    // The size is only a starting value, as the frame is fitted to its text further down.
    GVPRect r(0, 0, 500, 500);
    if (list->GetPage())
        r.SetSize(list->GetPage()->GetSize());
    auto* frame = new CGVRectShape(16, r);
    frame->SetModel(m_pModel);
    frame->SetLayer(layer);
    frame->NbcSetText(text);
    if (CGVStyleSheet* sheet = GetDefaultStyleSheet())
        frame->NbcSetStyleSheet(sheet, 0);
    if (const GVPXItemSet* attr = GetDefaultAttr())
        frame->SetItemSet(*attr);
    if (m_pModel->GetItemPool()) {
        GVPXItemSet none(*m_pModel->GetItemPool(), quint16(1000), quint16(1294));
        none.Put(XLineStyleItem(YPLXLineStyle(0)));
        none.Put(XFillStyleItem(YPLXFillStyle(0)));
        // Applied after the style sheet and the default attributes, so that these line and fill
        // styles win over both.
        frame->SetItemSet(none);
    }
    // Has to follow the text and the attributes, because the fitted size depends on them.
    frame->FitFrameToTextSize();
    const GVPRect& lr = frame->GetLogicRect();
    // Counts both edges: 0 to 99 gives 100, and 0 to -99 gives -100. An empty side gives 0, so its
    // sentinel is not used as a coordinate.
    auto extent = [](int lo, int hi, bool empty) {
        if (empty)
            return 0;
        const int d = hi - lo;
        return d >= 0 ? d + 1 : d - 1;
    };
    const GVPSize s(extent(lr.left, lr.right, lr.right == GVP_RECT_EMPTY),
                    extent(lr.top, lr.bottom, lr.bottom == GVP_RECT_EMPTY));
    const YPLFraction& scale = m_pModel->GetScaleFraction();
    // The model's own scale is passed for both directions, so it cancels out in the conversion.
    ImpPasteObject(frame, *list, p, s, MapMode(MapUnit(m_pModel->GetScaleUnit()), GVPPoint(0, 0), scale, scale),
                   options);
    return 1;
}

// Lists the marks with those on the control layer at the end, each group in its marked order.
// Marks without a shape are dropped, so callers can use the shape unchecked.
QList<const GVPMark*> CGVExchangeView::ImpMarksControlsLast() const
{
    const int control = m_pModel ? m_pModel->GetLayerAdmin().GetLayerID(
                                       m_pModel->GetLayerAdmin().GetControlLayerName(), 0)
                                 : -1;
    QList<const GVPMark*> first, last;
    for (unsigned long i = 0; i < m_aMark.GetMarkCount(); ++i) {
        const GVPMark* mark = m_aMark.GetMark(i);
        if (!mark->GetObj())
            continue;
        // Both -1 and 255 stand for no control layer here, and all marks then stay in the first
        // group.
        const bool onControls = control >= 0 && control != 255 && mark->GetObj()->GetLayer() == control;
        (onControls ? last : first) << mark;
    }
    return first + last;
}

CGVDataModel* CGVExchangeView::GetMarkedObjModel() const
{
    // Sorting changes the mark list, hence the cast in a const method. Without it the copies would
    // follow the order of marking, not of drawing.
    const_cast<GVPMarkList&>(m_aMark).ForceSort();
    CGVDataModel* model = m_pModel->AllocModel();
    CGVPage* page = model->AllocPage(0);
    model->InsertPage(page, 0xFFFF);
    YPLCloneList pairs;
    for (const GVPMark* mark : ImpMarksControlsLast()) {
        // A page thumbnail is copied like any other shape, page number and all.
        CGVDrawShape* clone = mark->GetObj()->Clone(page, model);
        if (!clone)
            continue;
        const GVPPoint off = mark->GetPageView() ? mark->GetPageView()->GetOffset() : GVPPoint(0, 0);
        // All shapes land on one page, so the page view's offset is built into each clone to keep
        // their distances.
        if (off.x || off.y)
            clone->NbcMove(GVPSize(off.x, off.y));
        clone->SetKeyId1(page->GetUniqueName(clone));
        const GVXInsertReason reason = PasteReason();
        page->InsertObject(clone, GVPObjList::kAtEnd, &reason);
        pairs.AddPair(mark->GetObj(), clone);
    }
    pairs.CopyConnections();
    // The new model goes to the caller; nothing here keeps or deletes it.
    return model;
}

void CGVExchangeView::DrawMarkedObj(GVBasePainter& painter, const GVPPoint& origin) const
{
    const_cast<GVPMarkList&>(m_aMark).ForceSort();
    FXPainter fx(&painter);
    GVXPaintInfoRec info;
    info.nPaintMode |= 0x20;
    for (const GVPMark* mark : ImpMarksControlsLast()) {
        const GVPPoint off = mark->GetPageView() ? mark->GetPageView()->GetOffset() : GVPPoint(0, 0);
        // Adds the page view's offset and takes off the origin, so that a point at the origin is
        // painted at zero.
        const GVPPoint shift(off.x - origin.x, off.y - origin.y);
        if (shift != fx.GetOffset())
            fx.SetOffset(shift);
        mark->GetObj()->DoPreProp();
        mark->GetObj()->Paint(fx, info);
    }
    // Puts the offset back to zero after the last shape.
    fx.SetOffset(GVPPoint(0, 0));
}
