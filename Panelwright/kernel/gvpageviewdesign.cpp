// Designer painting of a page view: the sheet on a grey board with a drop
// shadow, the resize cross and size label at the bottom-right corner, the
// dashed background grid, the outline, the scroll snapshot and the print
// drawing of page pictures. No paper border and no page borders.
#include "kernel/view/gvpageview.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvbaseview.h"
#include "kernel/view/gvphelpline.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtGui/QTransform>

#include "kernel/view/gvdesignerhints.h"

#include <cmath>

namespace {


// A rectangle of four edges as the Qt rectangle it covers.
QRect Covered(const GVPRect& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

QColor Rgb(const GVPColor& c)
{
    return QColor(QRgb(quint32(c) & 0xFFFFFF));
}

// The board's margin round the sheet.
int BoardMargin(const CGVBaseView& view)
{
    return view.IsPageBorderVisible() ? 50 : 1;
}

// The device pixels lying well inside r, pixels in page coordinates: three
// pixels in from its edge, whatever the rounding of a scale. None when the
// painter turns or maps through a window.
QRect WellInside(const QPainter& dc, const QRect& r)
{
    const QTransform t = dc.transform();
    if (r.isEmpty() || t.type() > QTransform::TxScale || dc.combinedTransform() != t)
        return QRect();
    const QRectF d = t.mapRect(QRectF(r)).adjusted(3, 3, -3, -3);
    if (d.isEmpty())
        return QRect();
    return QRect(QPoint(int(std::ceil(d.left())), int(std::ceil(d.top()))),
                 QPoint(int(std::floor(d.right())) - 1, int(std::floor(d.bottom())) - 1));
}

// The rectangle in the painter's pen and brush, but for the pixels well
// inside over, which an opaque picture laid on afterwards covers wholly:
// the fill goes down in the four bands round them, each clipped to its band
// (a clip changes no pixel within it), the frame over it whole, as Qt draws
// a framed rectangle.
void DrawRectOutside(QPainter& dc, const QRect& r, const QRect& over)
{
    const QRect hole = WellInside(dc, over);
    if (hole.isEmpty() || dc.brush().style() == Qt::NoBrush) {
        dc.drawRect(r);
        return;
    }
    const QTransform t = dc.transform();
    const int far = 1 << 26;
    const QRect bands[] = { QRect(QPoint(-far, -far), QPoint(far, hole.top() - 1)),
                            QRect(QPoint(-far, hole.bottom() + 1), QPoint(far, far)),
                            QRect(QPoint(-far, hole.top()), QPoint(hole.left() - 1, hole.bottom())),
                            QRect(QPoint(hole.right() + 1, hole.top()), QPoint(far, hole.bottom())) };
    dc.save();
    dc.setPen(Qt::NoPen);
    for (const QRect& band : bands) {
        dc.save();
        dc.setWorldTransform(QTransform());
        dc.setClipRect(band, Qt::IntersectClip);
        dc.setWorldTransform(t);
        dc.drawRect(r);
        dc.restore();
    }
    dc.restore();
    dc.save();
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(r);
    dc.restore();
}

// The page's background paints itself through its background shape.
bool HasBackgroundShape(const CGVPage& page)
{
    const CGVDrawShape* first = page.count() ? page.GetObj(0) : nullptr;
    return page.IsMasterPage() && first && first->IsMasterPageBackgroundObject()
            && static_cast<const GVPEnumItemInterface&>(first->GetMergedItem(1018)).GetEnumValue() != 0;
}

// The page's background picture by its mode, inside the rectangle.
void DrawBackgroundImage(QPainter& dc, const CGVPage& page, const GVPRect& r, const GVPPoint& centre)
{
    const QImage& picture = page.GetBackgroundImage();
    if (picture.isNull())
        return;
    const int pw = picture.width();
    const int ph = picture.height();
    dc.save();
    switch (page.m_nImageMode) {
    case 0:
        dc.drawImage(QPoint(0, 0), picture);
        break;
    case 1:
        dc.drawImage(QPoint(centre.x - pw / 2, centre.y - ph / 2), picture);
        break;
    case 2:
        dc.drawImage(Covered(r), picture);
        break;
    default: {
        const int w = r.right - r.left;
        const int h = r.bottom - r.top;
        for (int y = 0; y == 0 || y < h; y += ph)
            for (int x = 0; x == 0 || x < w; x += pw)
                dc.drawImage(QPoint(x, y), picture);
        break;
    }
    }
    dc.restore();
}

} // namespace

void CGVPageView::ImpDesignerPaintBehind(GVBasePainter& painter, const GVPRect& checkRect)
{
    const CGVBaseView& v = *m_pView;
    if (v.IsPageVisible())
        DrawPaper(painter);
    if (v.IsGridVisible() && !v.IsGridFront()) {
        DrawBackgroundGrid(painter.GetDC(), checkRect, v.GetGridColor());
        DrawPageOutline(painter);
    }
    if (v.IsHlplVisible() && !v.IsHlplFront())
        DrawHelplines(painter);
}

QRect CGVPageView::DesignerBoardArea(bool fromSnapshot) const
{
    if (!m_pPage || HasBackgroundShape(*m_pPage))
        return QRect();
    // From its shapes the page is painted behind them, while no snapshot
    // stands in for it and the page shows.
    if (!fromSnapshot && (!GV_GLOBAL::IsDesignerForm() || m_pPage->m_bDragScroll || !m_pView->IsPageVisible()))
        return QRect();
    // The board's rectangle with the frame drawn round it.
    const int m = BoardMargin(*m_pView);
    return QRect(QPoint(-m, -m), QPoint(m_pPage->GetWdt() + m, m_pPage->GetHgt() + m));
}

void CGVPageView::ImpDesignerBoard(QPainter& dc, const QRect& over) const
{
    const int w = m_pPage->GetWdt();
    const int h = m_pPage->GetHgt();
    const int m = BoardMargin(*m_pView);
    const GVPRect board(-m, -m, w + m, h + m);
    const GVPRect shadow(board.left + 12, board.top + 12, board.right + 12, board.bottom + 12);
    GVDesignerHints hints(&dc);
    dc.setPen(Qt::NoPen);
    dc.setBrush(QColor(128, 128, 128));
    dc.drawRect(Covered(GVPRect(board.right - 2, shadow.top, shadow.right, shadow.bottom)));
    dc.drawRect(Covered(GVPRect(shadow.left, board.bottom - 2, shadow.right, shadow.bottom)));
    // The sheet with its frame covers the board's middle.
    const QRect sheet(0, 0, w + 1, h + 1);
    dc.setPen(QPen(QColor(79, 79, 79), 1));
    dc.setBrush(Qt::white);
    DrawRectOutside(dc, Covered(board), over | sheet);
    dc.setPen(QPen(QColor(121, 121, 121), 1));
    dc.setBrush(Rgb(m_pPage->GetBackgroundColor()));
    DrawRectOutside(dc, Covered(GVPRect(0, 0, w, h)), over);
}

void CGVPageView::ImpDesignerDrawPaper(GVBasePainter& painter)
{
    painter.SetLineColor();
    CDC* dc = painter.GetDC();
    if (!dc || !dc->isActive())
        return;
    const int w = m_pPage->GetWdt();
    const int h = m_pPage->GetHgt();
    const GVPRect page(0, 0, w, h);
    if (!HasBackgroundShape(*m_pPage))
        ImpDesignerBoard(*dc);
    DrawBackgroundImage(*dc, *m_pPage, page, GVPPoint(w / 2, h / 2));
    if (m_pView->IsBordVisible()) {
        dc->save();
        dc->setPen(QPen(Qt::red, 2));
        for (int x = 120; x < w; x += 100)
            for (int y = 120; y < h; y += 100)
                dc->drawPoint(x, y);
        dc->restore();
    }
    // The resize cross: the square the page mover answers to.
    const GVPRect cross(w - 20, h - 20, w + 20, h + 20);
    const QPen crossPen(QColor(121, 121, 121), 6, Qt::SolidLine);
    painter.SetPen(crossPen);
    dc->setPen(crossPen);
    dc->drawLine(w, cross.bottom, w, cross.top);
    dc->drawLine(cross.right, h, cross.left, h);
    dc->save();
    QFont font = dc->font();
    font.setPointSize(22);
    dc->setFont(font);
    dc->drawText(QPoint(cross.left - 20, cross.bottom - 50),
                 QStringLiteral("%1 x %2").arg(w).arg(h));
    dc->restore();
}

void CGVPageView::BackgroundGridPositions(int step, int end, QVector<int>& major, QVector<int>& minor)
{
    major.clear();
    minor.clear();
    if (step <= 0)
        return;
    for (qint64 x = 0, k = 0; x < end; x += step, ++k) {
        if (k % 8 == 0) {
            if (major.size() < kMaxGridLines)
                major.append(int(x));
        } else if (k % 4 == 0) {
            if (minor.size() < kMaxGridLines)
                minor.append(int(x));
        }
        // Both lists are full: the rest would be dropped anyway.
        if (major.size() >= kMaxGridLines && minor.size() >= kMaxGridLines)
            break;
    }
}

void CGVPageView::DrawBackgroundGrid(QPainter* dc, const GVPRect& rect, const GVPColor& colour)
{
    if (!m_pPage)
        return;
    GVDesignerHints hints(dc);
    if (!hints.dc())
        return;
    GVPSize step = m_pView->GetGridFine();
    if (step.cx <= 0 || step.cy <= 0)
        step = m_pView->GetGridSize();
    if (step.cx <= 0 || step.cy <= 0)
        return;
    GVPRect r(rect);
    if (r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY)
        r = GVPRect(0, 0, m_pPage->GetWdt(), m_pPage->GetHgt());

    QPaintDevice* device = dc->device();
    const qreal ratio = device ? device->devicePixelRatioF() : 1.0;
    const int dpi = device ? device->logicalDpiX() : 96;
    const qreal d = std::ceil(2.0 * dpi / 96.0);
    QColor a = Rgb(colour);
    a.setAlpha(96);
    QPen penA(QBrush(a), ratio, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    penA.setCosmetic(true);
    penA.setDashPattern({ d, d });
    QPen penB(penA);
    QColor b = a;
    b.setAlpha(192);
    penB.setColor(b);

    QVector<int> majorX, minorX, majorY, minorY;
    BackgroundGridPositions(step.cx, r.right, majorX, minorX);
    BackgroundGridPositions(step.cy, r.bottom, majorY, minorY);
    // Every line starts at the page's edge whatever part is painted: the
    // dashes keep their places, so a partial repaint and the scroll snapshot
    // show the same picture. The painter clips what lies outside.
    if (r.bottom < 0 || r.right < 0)
        return;
    auto draw = [&](const QPen& pen, const QVector<int>& xs, const QVector<int>& ys) {
        QVector<QLine> batch;
        batch.reserve(200);
        for (int x : xs)
            batch.append(QLine(x, 1, x, r.bottom));
        for (int y : ys)
            batch.append(QLine(1, y, r.right, y));
        dc->setPen(pen);
        dc->drawLines(batch);
    };
    draw(penA, majorX, majorY);
    draw(penB, minorX, minorY);
}

void CGVPageView::DrawPageOutline(GVBasePainter& painter)
{
    if (!m_pPage)
        return;
    GVDesignerHints hints(painter.GetDC());
    QPainter* dc = hints.dc();
    if (!dc)
        return;
    const GVPRect r = GetPageRect();
    dc->setPen(QPen(QColor(179, 179, 179), 1, Qt::SolidLine));
    const QVector<QLine> outline = { QLine(r.left, r.top, r.right, r.top), QLine(r.right, r.top, r.right, r.bottom),
                                     QLine(r.right, r.bottom, r.left, r.bottom),
                                     QLine(r.left, r.bottom, r.left, r.top) };
    dc->drawLines(outline);
}

void CGVPageView::PaintDesigner(GVBasePainter& painter)
{
    if (!m_pPage)
        return;
    painter.SetLineColor();
    CDC* dc = painter.GetDC();
    if (!dc || !dc->isActive() || HasBackgroundShape(*m_pPage))
        return;
    const int w = m_pPage->GetWdt();
    const int h = m_pPage->GetHgt();
    dc->save();
    const QImage* snapshot = m_pPage->m_bDragScroll ? m_pPage->m_pDragSnapshot : nullptr;
    // An opaque snapshot covers the sheet and the board's edge next to it.
    const QRect covered = snapshot && !snapshot->hasAlphaChannel()
            ? QRect(0, 0, w + 2, h + 2) & snapshot->rect() : QRect();
    ImpDesignerBoard(*dc, covered);
    if (snapshot) {
        {
            GVDesignerHints hints(dc);
            dc->drawImage(QPoint(0, 0), *snapshot, QRect(0, 0, w + 2, h + 2));
        }
        const CGVBaseView& v = *m_pView;
        if (v.IsGridVisible() && !v.IsGridFront()) {
            DrawBackgroundGrid(dc, GVPRect(0, 0, w, h), v.GetGridColor());
            DrawPageOutline(painter);
        }
        if (v.IsHlplVisible() && !v.IsHlplFront())
            DrawHelplines(painter);
    }
    dc->restore();
}

void CGVPageView::ImpDesignerPrintDraw(GVBasePainter& painter, const GVPRect& rect)
{
    FXPainter& fx = *m_pView->GetFxPainter();
    fx.mpPainter = &painter;
    GVXPaintInfoRec info;
    SetAllLayers(info.aPaintLayer, 1);
    info.aDirtyRect = rect;
    info.aCheckRect = rect;
    info.bPrinter = 1;
    painter.SetLineColor();
    painter.SetFillColor(m_pPage->GetBackgroundColor());
    painter.DrawRect(rect);
    CDC* dc = painter.GetDC();
    if (dc && dc->isActive()) {
        const bool empty = rect.right == GVP_RECT_EMPTY || rect.bottom == GVP_RECT_EMPTY;
        const GVPPoint centre = empty ? GVPPoint(rect.left, rect.top)
                                      : GVPPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        DrawBackgroundImage(*dc, *m_pPage, rect, centre);
    }
    m_pPage->PrintDraw(fx, info, 0);
    fx.mpPainter = m_pView->GetWinPainter();
    m_pView->PostPaint();
}
