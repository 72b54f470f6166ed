/*
 * Paints a page view from back to front: background, master pages, the page's shapes, then any
 * grid and help lines set to lie in front. InitRedraw runs the whole sequence, RedrawOneLayer
 * paints the shapes of a single layer, and PrintDraw fills the page colour and calls the page's
 * own print drawing. They borrow the view's FXPainter, pointing mpPainter at the painter in use
 * and back at the window painter when done. Paper, grid and help lines add m_aOffset themselves,
 * while shapes get it through the FXPainter's offset. A single master page may go through a cache
 * held by the view.
 */
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvdesignerhints.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplregion.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/fxvirpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/painter/impfxhdcmerk.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpmasterpagecache.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtGui/QImage>

#include <cstring>
#include <memory>

namespace {

// The sentinel in one far edge is enough to make a rectangle empty. ImpCheckRect and DrawGrid test
// for it before they shift or grow a rectangle, since arithmetic would turn the sentinel into an
// ordinary coordinate.
bool IsEmptyRect(const GVPRect& r)
{
    return r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
}

// The first value not below bound that lies on start's raster of step.
qint64 FirstAtLeast(qint64 start, qint64 step, qint64 bound)
{
    // The step must be above zero. From start 0 with step 10, bound 25 gives n = 3 and the result
    // 30, while bound -25 gives n = -2 and the result -20, which is still not below the bound.
    qint64 d = bound - start;
    qint64 n = d >= 0 ? (d + step - 1) / step : -((-d) / step);
    return start + n * step;
}

GVSetOfByte Intersect(GVSetOfByte a, const GVSetOfByte& b)
{
    a &= b;
    return a;
}

// x1, 2 x1, 5 x1, 10 x1, 20 x1, 50 x1, ... until at least the minimum.
qint64 Widen(qint64 v, qint64 minimum)
{
    // The value passed in must be above zero, since zero never grows and the loop would not end.
    // beforeDoubling keeps the value that the factor 5 applies to: 3 with a minimum of 8 goes 3,
    // 6, 15.
    qint64 beforeDoubling = v;
    int step = 0;
    while (v < minimum) {
        if (step % 3 == 1) {
            v = 5 * beforeDoubling;
        } else {
            beforeDoubling = v;
            v *= 2;
        }
        ++step;
    }
    return v;
}

} // namespace

GVPRect CGVPageView::ImpCheckRect(GVBasePainter& painter, const GVPRect& paintRect) const
{
    GVPRect r(paintRect);
    if (IsEmptyRect(r))
        return r;
    const GVPSize one = painter.PixelToLogic(GVPSize(1, 1));
    // Takes the page view's offset off and adds one pixel on each side. With an offset of 30 and a
    // pixel of 2 units, left 100 and right 200 become 68 and 172.
    r.left -= one.cx + m_aOffset.x;
    r.top -= one.cy + m_aOffset.y;
    r.right += one.cx - m_aOffset.x;
    r.bottom += one.cy - m_aOffset.y;
    return r;
}

quint16 CGVPageView::ImpPaintMode(quint16 mode, bool printing) const
{
    // Draft settings add bits to the caller's mode and clear none. Printer and screen have
    // separate switches, and bit 0x40 is added by the screen branch alone.
    const CGVBaseView& v = *m_pView;
    if (printing) {
        if (v.IsLineDraftPrn())
            mode |= 0x80;
        if (v.IsFillDraftPrn())
            mode |= 0x100;
        if (v.IsTextDraftPrn())
            mode |= 0x04;
        if (v.IsGrafDraftPrn())
            mode |= 0x08;
    } else {
        if (v.IsLineDraft())
            mode |= 0x80;
        if (v.IsFillDraft())
            mode |= 0x100;
        if (v.IsTextDraft())
            mode |= 0x04;
        if (v.IsGrafDraft())
            mode |= 0x08;
        if (v.IsHideGrafDraft())
            mode |= 0x40;
    }
    return mode;
}

void CGVPageView::ImpPaintBehind(GVBasePainter& painter, const GVPRect& checkRect)
{
    if (GV_GLOBAL::IsDesignerForm()) {
        ImpDesignerPaintBehind(painter, checkRect);
        return;
    }
    const CGVBaseView& v = *m_pView;
    if (v.IsPageVisible()) {
        DrawPaper(painter);
        if (v.IsPageBorderVisible())
            DrawPaperBorder(painter);
    }
    if (v.IsBordVisible())
        DrawBorder(painter);
    if (v.IsGridVisible() && !v.IsGridFront())
        DrawGrid(painter, checkRect, v.GetGridColor());
    if (v.IsHlplVisible() && !v.IsHlplFront())
        DrawHelplines(painter);
}

void CGVPageView::InitRedraw(GVBasePainter* painter, const YPLRegion& region, QWidget* widget, quint16 paintMode,
                             const YPLLink* link)
{
    if (!m_pPage)
        return;
    if (!painter)
        painter = m_pView->GetWinPainter();
    if (!painter)
        return;
    CGVDataModel* model = m_pView->GetModel();
    if (model)
        model->m_pPaintingPageView = this;
    const bool printing = painter->GetOutputKind() == 2;
    const quint64 drawMode = painter->GetDrawMode();
    // The background is painted with draw mode 0. The caller's mode is put back before the master
    // pages and shapes are painted.
    painter->SetDrawMode(0);
    FXPainter& fx = *m_pView->GetFxPainter();
    fx.mpPainter = painter;

    const GVPRect paintRect = region.GetBoundRect();
    const GVPRect checkRect = ImpCheckRect(*painter, paintRect);

    std::unique_ptr<ImpFxHdcMerk> saved;
    if (m_pView->IsRestoreColors())
        saved.reset(new ImpFxHdcMerk(*painter, 7));

    // A printer gets no paper, grid or help lines, neither here nor in the front pass after the
    // shapes.
    if (!printing)
        ImpPaintBehind(*painter, checkRect);

    fx.SetOffset(m_aOffset);
    painter->SetDrawMode(drawMode);

    GVXPaintInfoRec info;
    info.aPaintLayer = printing ? m_aLayerPrn : m_aLayerVisi;
    info.aDirtyRect = paintRect;
    info.aCheckRect = checkRect;
    info.pPaintProc = link;
    info.bPrinter = printing ? 1 : 0;
    const quint16 mode = ImpPaintMode(paintMode, printing);

    // Master pages first, under the page's own shapes.
    const quint16 masters = m_pPage->GetMasterPageCount();
    bool mastersDone = false;
    // The cache is tried on the screen for exactly one master page. If DoCachedMasterPaint returns
    // 0, mastersDone stays false and the loop below paints the master directly.
    if (!printing && masters == 1 && m_pView->IsMasterPagePaintCaching()) {
        const CGVPage* master = m_pPage->GetMasterPage(0);
        if (master && master->count() && MasterShouldBeCached(master)) {
            GVXPaintInfoRec mi(info);
            // Working on a copy keeps the narrowed layers and the master page bit out of the info
            // that the page's own shapes are painted with.
            mi.aPaintLayer = Intersect(info.aPaintLayer, m_pPage->GetMasterPageDescriptor(0).GetVisibleLayers());
            mi.nPaintMode = quint16(mode | GVX_PAINTMODE_MASTERPAGE);
            mastersDone = DoCachedMasterPaint(master, fx, mi, (unsigned long)m_pView->GetMasterPagePaintCacheMode());
        }
    }
    if (!mastersDone) {
        for (quint16 i = 0; i < masters; ++i) {
            const CGVPage* master = m_pPage->GetMasterPage(i);
            if (!master || !master->count())
                continue;
            GVXPaintInfoRec mi(info);
            // A layer of the master shows when both the view's layer set and this page's
            // descriptor for that master include it.
            mi.aPaintLayer = Intersect(info.aPaintLayer, m_pPage->GetMasterPageDescriptor(i).GetVisibleLayers());
            mi.nPaintMode = quint16(mode | GVX_PAINTMODE_MASTERPAGE);
            master->Paint(fx, mi, widget, m_pView->IsRestoreColors());
        }
    }

    info.nPaintMode = mode;
    // Set after the master pages, so they are painted without the entered group's list.
    if (m_pAktGroup)
        info.pEnteredList = m_pAktList;
    if (!printing && m_pView->ImpIsGlueVisible())
        info.nPaintMode |= GVX_PAINTMODE_GLUEPOINTS;
    m_pPage->Paint(fx, info, widget, m_pView->IsRestoreColors());

    fx.SetOffset(GVPPoint(0, 0));

    if (!printing) {
        if (m_pView->IsGridVisible() && m_pView->IsGridFront())
            DrawGrid(*painter, checkRect, m_pView->GetGridColor());
        if (m_pView->IsHlplVisible() && m_pView->IsHlplFront())
            DrawHelplines(*painter);
    }
    if (saved)
        saved->Restore(*painter, 15);
    // The caller's painter may not outlive the paint.
    fx.mpPainter = m_pView->GetWinPainter();
    m_pView->PostPaint();
}

void CGVPageView::InitRedraw(const YPLRegion& region, QWidget* widget, quint16 paintMode, const YPLLink* link)
{
    if (m_pView->GetWinPainter())
        InitRedraw(m_pView->GetWinPainter(), region, widget, paintMode, link);
}

// Paints the page's own shapes on one layer, without background, master pages or the grid and help
// lines in front. With no page, no shapes or no painter it returns before the shared FXPainter is
// changed.
void CGVPageView::RedrawOneLayer(quint8 layer, const GVPRect& rect, GVBasePainter* painter, quint16 paintMode,
                                 const YPLLink* link)
{
    if (!m_pPage || !m_pPage->count())
        return;
    if (!painter)
        painter = m_pView->GetWinPainter();
    if (!painter)
        return;
    const bool printing = painter->GetOutputKind() == 2;
    std::unique_ptr<ImpFxHdcMerk> saved;
    if (m_pView->IsRestoreColors())
        saved.reset(new ImpFxHdcMerk(*painter, 7));
    FXPainter& fx = *m_pView->GetFxPainter();
    fx.mpPainter = painter;
    fx.SetOffset(m_aOffset);
    GVXPaintInfoRec info;
    // Layers are bits in a byte array, cleared first so that no other layer is painted. Layer 10
    // sets 1 << 2, or 0x04, in byte 1, and the highest layer, 255, falls in byte 31.
    std::memset(info.aPaintLayer.aData, 0, sizeof info.aPaintLayer.aData);
    info.aPaintLayer.aData[layer / 8] = quint8(1u << (layer % 8));
    info.aDirtyRect = rect;
    info.aCheckRect = ImpCheckRect(*painter, rect);
    info.pPV = this;
    info.pPaintProc = link;
    info.bPrinter = printing ? 1 : 0;
    if (m_pAktGroup)
        info.pEnteredList = m_pAktList;
    info.nPaintMode = ImpPaintMode(paintMode, printing);
    if (!printing && m_pView->ImpIsGlueVisible())
        info.nPaintMode |= GVX_PAINTMODE_GLUEPOINTS;
    m_pPage->Paint(fx, info, nullptr, m_pView->IsRestoreColors());
    fx.SetOffset(GVPPoint(0, 0));
    if (saved)
        saved->Restore(*painter, 15);
    fx.mpPainter = m_pView->GetWinPainter();
}

void CGVPageView::PrintDraw(GVBasePainter* painter, const GVPRect& rect)
{
    if (!m_pPage)
        return;
    if (!painter)
        painter = m_pView->GetWinPainter();
    if (!painter)
        return;
    // The designer branch leaves before the shared FXPainter is redirected, so there is nothing to
    // put back.
    if (GV_GLOBAL::IsDesignerForm()) {
        ImpDesignerPrintDraw(*painter, rect);
        return;
    }
    FXPainter& fx = *m_pView->GetFxPainter();
    fx.mpPainter = painter;
    // Called without a colour, SetLineColor switches the outline off, so the page colour fills the
    // rectangle without a frame.
    painter->SetLineColor();
    painter->SetFillColor(m_pPage->GetBackgroundColor());
    painter->DrawRect(rect);
    GVXPaintInfoRec info;
    info.aDirtyRect = rect;
    info.aCheckRect = rect;
    info.bPrinter = 1;
    m_pPage->PrintDraw(fx, info);
    fx.mpPainter = m_pView->GetWinPainter();
    m_pView->PostPaint();
}

// The paper sits at the page view's offset, like the grid and the shapes.
void CGVPageView::DrawPaper(GVBasePainter& painter)
{
    if (!m_pPage)
        return;
    if (GV_GLOBAL::IsDesignerForm()) {
        ImpDesignerDrawPaper(painter);
        return;
    }
    const int w = m_pPage->GetWdt();
    const int h = m_pPage->GetHgt();
    // The shadow is 1/256 of the paper's size: a width of 21000 gives 82. Below 256 the shift
    // gives 0, and that side's strip is left out.
    const int dx = w >> 8;
    const int dy = h >> 8;
    const int ox = m_aOffset.x;
    const int oy = m_aOffset.y;
    painter.SetLineColor();

    const CGVDrawShape* first = m_pPage->count() ? m_pPage->GetObj(0) : nullptr;
    // On a master page whose first shape is its background object, a nonzero value in item 1018
    // leaves the paper's fill to that shape.
    const bool backgroundShape = m_pPage->IsMasterPage() && first && first->IsMasterPageBackgroundObject()
            && static_cast<const GVPEnumItemInterface&>(first->GetMergedItem(1018)).GetEnumValue() != 0;
    if (!backgroundShape) {
        painter.SetFillColor(m_pPage->GetBackgroundColor());
        painter.DrawRect(GVPRect(ox, oy, ox + w, oy + h));
    }

    const QImage& picture = m_pPage->GetBackgroundImage();
    CDC* dc = painter.GetDC();
    // Without an active device the picture is skipped, but the fill and the shadow are still
    // drawn.
    if (!picture.isNull() && dc && dc->isActive()) {
        dc->save();
        // QRect takes a width and not a right edge, so w + 1 puts its last column at ox + w, the
        // same edge the fill is given.
        const QRect paper(ox, oy, w + 1, h + 1);
        const int pw = picture.width();
        const int ph = picture.height();
        switch (m_pPage->m_nImageMode) {
        case 0:
            dc->drawImage(QPoint(ox, oy), picture);
            break;
        case 1: {
            // Centres the picture at its own size: on paper 1000 wide, a picture 300 wide starts
            // at ox + 500 - 150, or ox + 350.
            const QPoint c(ox + w / 2, oy + h / 2);
            dc->drawImage(QPoint(c.x() - pw / 2, c.y() - ph / 2), picture);
            break;
        }
        case 2:
            dc->drawImage(paper, picture);
            break;
        default:
            // Paper 100 wide and a picture 40 wide give columns at 0, 40 and 80. The test for 0
            // draws one tile even on paper of zero size. A picture that is not null has a width
            // and height above zero, so both loops advance.
            for (int y = 0; y == 0 || y < h; y += ph)
                for (int x = 0; x == 0 || x < w; x += pw)
                    dc->drawImage(QPoint(ox + x, oy + y), picture);
            break;
        }
        dc->restore();
    }

    painter.SetFillColor(GVPColor(0xBFBFBF));
    // The right strip starts dy down and runs dy below the paper, which takes in the corner. The
    // bottom strip ends at the paper's right edge, so the two do not overlap.
    if (dx > 0)
        painter.DrawRect(GVPRect(ox + w + 1, oy + dy, ox + w + dx, oy + h + dy));
    if (dy > 0 && dx <= w)
        painter.DrawRect(GVPRect(ox + dx, oy + h + 1, ox + w, oy + h + dy));
}

void CGVPageView::DrawPaperBorder(GVBasePainter&)
{
}

// The grey frame of the usable area is prepared but, as ever, not drawn.
void CGVPageView::DrawBorder(GVBasePainter& painter)
{
    if (!m_pPage)
        return;
    if (!m_pPage->GetLftBorder() && !m_pPage->GetUppBorder() && !m_pPage->GetRgtBorder()
        && !m_pPage->GetLwrBorder())
        return;
    painter.SetLineColor(GVPColor(0xBFBFBF));
    painter.SetFillColor();
}

void CGVPageView::DrawGrid(GVBasePainter& painter, const GVPRect& area, const GVPColor& colour)
{
    if (!m_pPage)
        return;
    const GVPSize big = m_pView->GetGridSize();
    const GVPSize fine = m_pView->GetGridFine();
    qint64 x1 = big.cx, y1 = big.cy, x2 = fine.cx, y2 = fine.cy;
    // A zero step borrows a value, first from the other step on its axis and then from the other
    // axis. A coarse step of 1000 by 0 with a fine step of 0 by 0 ends as 1000 for all four.
    if (!x1)
        x1 = x2;
    if (!x2)
        x2 = x1;
    if (!y1)
        y1 = y2;
    if (!y2)
        y2 = y1;
    if (!x1) {
        x1 = y1;
        x2 = y2;
    }
    if (!y1) {
        y1 = x1;
        y2 = x2;
    }
    x1 = qAbs(x1);
    x2 = qAbs(x2);
    y1 = qAbs(y1);
    y2 = qAbs(y2);
    // After the borrowing, x1 is zero only if all four steps were zero. Past this point no step is
    // zero, which Widen and the divisions below depend on.
    if (!x1)
        return;

    // Wider outputs get larger limits: 4 and 8 from 160 pixels on, 3 and 6 from 103 to 159 pixels,
    // and 2 and 4 below that.
    const qint64 w10 = qint64(painter.GetOutputSizePixel().cx) * 10;
    qint64 minDot = 2, minLine = 4;
    if (w10 > 1599) {
        minDot = 4;
        minLine = 8;
    } else if (w10 >= 1024) {
        minDot = 3;
        minLine = 6;
    }
    const bool horSolid = x2 < minDot;
    const bool verSolid = y2 < minDot;
    x1 = Widen(x1, minLine);
    y1 = Widen(y1, minLine);
    // Compared after widening. Equal steps of 5 with a minLine of 8 become 10 over 5, so the fine
    // positions between the widened lines are still drawn.
    const bool horFine = x2 < x1;
    const bool verFine = y2 < y1;
    // When neither axis has a finer step or counts as solid, the horizontal pass alone draws the
    // grid, which avoids drawing it twice. At least one pass runs in each case, because !verFine
    // selects the first and verFine the second.
    const bool horPass = horSolid || horFine || !verFine;
    const bool verPass = verSolid || verFine;

    const GVPColor oldColour = painter.GetLineColor();
    // Whether a line colour was set is kept apart from the colour itself, so that a painter
    // without an outline is left without one at the end.
    const bool hadLine = painter.IsLineColor();
    painter.SetLineColor(colour);
    // The designer draws its grid without smoothing, whatever the view does.
    GVDesignerHints hints(GV_GLOBAL::IsDesignerForm() ? painter.GetDC() : nullptr);

    GVPRect usable(m_pPage->GetLftBorder() + 1, m_pPage->GetUppBorder() + 1,
                   m_pPage->GetWdt() - m_pPage->GetRgtBorder() - 1, m_pPage->GetHgt() - m_pPage->GetLwrBorder() - 1);
    bool empty = usable.right < usable.left || usable.bottom < usable.top;
    // An empty area sets no limit, and the grid then covers the whole page inside its borders.
    // Otherwise the area is put in order and grown by a pixel before it cuts the usable rectangle
    // down.
    if (!empty && !IsEmptyRect(area)) {
        GVPRect a(area);
        a.Justify();
        const GVPSize one = painter.PixelToLogic(GVPSize(1, 1));
        a.InflateRect(one.cx, one.cy, one.cx, one.cy);
        usable.left = qMax(usable.left, a.left);
        usable.top = qMax(usable.top, a.top);
        usable.right = qMin(usable.right, a.right);
        usable.bottom = qMin(usable.bottom, a.bottom);
        empty = usable.right < usable.left || usable.bottom < usable.top;
    }

    if (!empty) {
        const qint64 xBig = FirstAtLeast(m_aPageOrigin.x, x1, usable.left);
        const qint64 yBig = FirstAtLeast(m_aPageOrigin.y, y1, usable.top);
        // The fine raster is anchored on the coarse one but may begin before it. With origin 0,
        // steps 1000 and 250 and a left edge of 300, xBig is 1000 and xFine is 500.
        const qint64 xFine = FirstAtLeast(xBig, x2, usable.left);
        const qint64 yFine = FirstAtLeast(yBig, y2, usable.top);
        const qint64 ox = m_aOffset.x, oy = m_aOffset.y;
        if (horPass) {
            const qint64 steps = qMax<qint64>(x1 / x2, 1);
            // Spreads what the fine step leaves over, counted in thousandths of a unit. Steps 1000
            // and 300 give three passes and a rest of 33333, so the passes start 0, 333 and 666
            // units from xFine instead of drifting away from the coarse lines.
            const qint64 rest = (x1 * 1000) / steps - x2 * 1000;
            qint64 acc = 0, corr = 0;
            for (qint64 a = 0; a < steps; ++a) {
                painter.DrawGrid(GVPRect(int(xFine + a * x2 + corr + ox), int(yBig + oy), usable.right, usable.bottom),
                                 GVPSize(int(x1), int(y1)), horSolid ? 2 : 1);
                acc += rest;
                while (acc >= 1000) {
                    acc -= 1000;
                    ++corr;
                }
            }
        }
        if (verPass) {
            // The same split along y: the coarse x raster stays in place while the start moves
            // down by the fine y step.
            const qint64 steps = qMax<qint64>(y1 / y2, 1);
            const qint64 rest = (y1 * 1000) / steps - y2 * 1000;
            qint64 acc = 0, corr = 0;
            for (qint64 a = 0; a < steps; ++a) {
                painter.DrawGrid(GVPRect(int(xBig + ox), int(yFine + a * y2 + corr + oy), usable.right, usable.bottom),
                                 GVPSize(int(x1), int(y1)), verSolid ? 4 : 1);
                acc += rest;
                while (acc >= 1000) {
                    acc -= 1000;
                    ++corr;
                }
            }
        }
    }

    if (hadLine)
        painter.SetLineColor(oldColour);
    else
        painter.SetLineColor();
}

int CGVPageView::MasterShouldBeCached(const CGVPage* master) const
{
    if (!master || !master->count())
        return 0;
    // More than ten shapes decide for the cache at once. A smaller master is searched for one
    // shape that calls for it, and placeholders do not count. If none is found, the result is 0
    // and InitRedraw paints the master directly.
    if (master->count() > 10)
        return 1;
    for (unsigned long i = 0; i < master->count(); ++i) {
        const CGVDrawShape* shape = master->GetObj(i);
        if (shape->m_bPlaceholder)
            continue;
        if (shape->GetObjInventor() == 100 && IsCacheShape(shape->GetObjIdentifier()))
            return 1;
        if (shape->GetGVXTextParaObject() || shape->GetSubList())
            return 1;
        if (static_cast<const GVPEnumItemInterface&>(shape->GetMergedItem(1000)).GetEnumValue() > 1
            || static_cast<const GVPEnumItemInterface&>(shape->GetMergedItem(1018)).GetEnumValue() > 1)
            return 1;
    }
    return 0;
}

int CGVPageView::DoCachedMasterPaint(const CGVPage* master, FXPainter& painter, const GVXPaintInfoRec& info,
                                     unsigned long cacheMode)
{
    if (!master || !m_pPage || m_pPage->GetBackgroundObj())
        return 0;
    GVBasePainter& win = *painter.mpPainter;
    const MapMode& map = win.GetMapMode();

    const GVPPoint origin = map.GetOrigin();
    const GVPSize out = win.PixelToLogic(GVPSize(win.GetOutputSizePixel().cx + 1, win.GetOutputSizePixel().cy + 1));
    // The visible area starts at the negated map origin, so an origin of -500 makes its left edge
    // 500.
    const GVPRect visible(-origin.x, -origin.y, -origin.x + out.cx, -origin.y + out.cy);
    const GVPRect shapes = master->GetAllObjBoundRect();
    GVPRect needed(visible);
    needed.Intersection(shapes);
    // If the window is at least as wide as the shapes, their full width is cached even when part
    // of it is scrolled out of sight. With a window of 2000 and shapes of 1500, sideways scrolling
    // then leaves this range unchanged. Height is treated the same way below.
    if (visible.right - visible.left >= shapes.right - shapes.left) {
        needed.left = shapes.left;
        needed.right = shapes.right;
    }
    if (visible.bottom - visible.top >= shapes.bottom - shapes.top) {
        needed.top = shapes.top;
        needed.bottom = shapes.bottom;
    }

    GVPMasterPageCache* cache = m_pView->GetMasterPageCache();
    // The cache is reused while the page number, both scales, all 32 layer bytes and the paint
    // mode match and the stored area encloses the needed one. Scrolling within that area needs no
    // refresh, but a change of scale does.
    const bool current = cache && cache->nMasterPageNum == master->GetPageNum() && cache->aScaleX == map.GetScaleX()
            && cache->aScaleY == map.GetScaleY() && !std::memcmp(cache->aLayers.aData, info.aPaintLayer.aData, 32)
            && cache->nPaintMode == info.nPaintMode && !IsEmptyRect(needed) && cache->aRect.IsInside(needed);
    // A refresh paints the master twice, first on the cache's painter with 1 or 3 and then on the
    // caller's with 2 or 4. Cache mode 2 selects 3 and 4.
    const int stateA = cacheMode == 2 ? 3 : 1;
    if (!current) {
        master->ForceSwapInObjects();
        if (!cache) {
            cache = new GVPMasterPageCache;
            m_pView->SetMasterPageCache(cache);
        }
        if (!cache->pPainter)
            cache->pPainter = new FXVirPainter(win);
        cache->pPainter->SetMapMode(map);
        const GVPSize px = win.LogicToPixel(needed.GetSize());
        // If nothing is needed or the virtual painter refuses the size, the cache is dropped and 0
        // sends the caller back to direct painting.
        if (IsEmptyRect(needed) || !cache->pPainter->SetOutputSizePixel(GVPSize(px.cx + 1, px.cy + 1))) {
            m_pView->ReleaseMasterPagePaintCache();
            return 0;
        }
        FXPainter cachePainter(cache->pPainter);
        ImpPaintBehind(*cache->pPainter, GVPRect());
        GVXPaintInfoRec ci(info);
        master->Paint(cachePainter, ci, nullptr, stateA);
        // These fields are the key that the test for current compares. A new condition has to be
        // added in both places, or an outdated cache would pass as current.
        cache->aRect = needed;
        cache->nMasterPageNum = master->GetPageNum();
        cache->aScaleX = map.GetScaleX();
        cache->aScaleY = map.GetScaleY();
        cache->aLayers = info.aPaintLayer;
        cache->nPaintMode = info.nPaintMode;
    }
    master->Paint(painter, info, nullptr, cacheMode == 2 ? 4 : 2);
    return 1;
}

void CGVPageView::ImpPaintCGVXOther(GVBasePainter&, const GVPRect&)
{
}
