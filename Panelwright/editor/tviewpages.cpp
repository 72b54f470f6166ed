// Which page the view shows, zooming to the page or the marked shape, and
// what the view's visible area and page picture are.
#include "Panelwright/editor/tview.h"

#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/editorhost.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>

bool TView::SetCurrentPage(int number)
{
    m_currentPage = quint16(number);
    if (m_updatingPages)
        return false;
    CGVDataModel *model = GetModel();
    CGVDrawView *view = GetDrawView();
    int index = quint16(number);
    if (index == 0xFFFF)
        index = 0;
    const int count = model ? model->GetPageCount() : 0;
    if (index >= count && count >= 1)
        index = count - 1;
    CGVPage *page = model && index < count ? model->GetPage(quint16(index)) : nullptr;
    // The page already shown costs nothing.
    if (m_shownPage && page && view && view->GetPageViewCount() > 0 && view->GetPageViewPvNum(0)
        && view->GetPageViewPvNum(0)->GetPage() == page)
        return true;
    if (view)
        EndInPlaceEdit();
    m_shownPage = page;
    for (int i = 0; i < count; ++i)
        model->GetPage(quint16(i))->m_bCurrentPage = 0;
    if (!m_shownPage && count > 0)
        m_shownPage = model->GetPage(0);
    if (m_shownPage && view) {
        m_shownPage->m_bCurrentPage = 1;
        if (view->GetPageViewCount() == 0 && m_scene)
            m_scene->SetSize(m_shownPage->GetSize());
        view->HideAllPages();
        view->ShowPage(m_shownPage, GVPPoint(0, 0));
        m_shownPage->RebuildWidgets(this);
        const int w2 = m_shownPage->GetWdt() / 2;
        const int h2 = m_shownPage->GetHgt() / 2;
        UpdateSceneRect();
        centerOn(QPointF(w2 * 0.5, h2 * 0.5));
    }
    if (view)
        view->VisAreaChanged(static_cast<const GVBasePainter *>(nullptr));
    // The objects tree follows the page of the window in front.
    if (EditorHost *host = EditorHost::Get()) {
        if (host->CurrentPageView() == this)
            UpdateObjectsTree();
    }
    Redraw();
    return true;
}

void TView::FitSel()
{
    CGVDrawView *view = GetDrawView();
    CGVDrawShape *shape = view ? view->GetCurrentSelectComp() : nullptr;
    if (!shape)
        return;
    // The snap rectangle as the shape paints it: its right and bottom edges
    // included, which at a high zoom is a good share of the view.
    GVPRect snap = shape->GetSnapRect();
    if (snap.right == GVP_RECT_EMPTY || snap.bottom == GVP_RECT_EMPTY)
        return;
    snap.Justify();
    FitRect(CRect(snap.left, snap.top, snap.right, snap.bottom));
}

QRectF TView::GetVisibleSceneRect() const
{
    const QTransform toScene = viewportTransform().inverted();
    const QSize size = viewport()->size();
    const QPointF a = toScene.map(QPointF(0, 0));
    const QPointF b = toScene.map(QPointF(size.width(), size.height()));
    return QRectF(a.x(), a.y(), b.x() - a.x(), b.y() - a.y());
}

GVPRect TView::GetVisibleLogicRect() const
{
    const QRectF r = GetVisibleSceneRect();
    const auto up = [](double v) { return long(std::floor(v + 0.5)); };
    const long left = up(r.x());
    const long top = up(r.y());
    return GVPRect(left, top, up(r.x() + r.width()) - 1, up(r.y() + r.height()) - 1);
}

QImage *TView::GrabPageImage()
{
    CGVPage *page = GetPage();
    if (!page)
        return nullptr;
    const int w = qMax(1, int(page->GetWdt()));
    const int h = qMax(1, int(page->GetHgt()));
    auto *image = new QImage(w, h, QImage::Format_RGB32);
    image->fill(backgroundBrush().color());
    QPainter painter(image);
    m_grabbingPage = true;
    drawBackground(&painter, QRectF(0, 0, w, h));
    m_grabbingPage = false;
    return image;
}

int TView::GetHandleSceneSize() const
{
    CPoint points[2] = {CPoint(10, 10), CPoint(0, 0)};
    MapToScene(points, 2);
    return qMax(8, int(std::abs(points[0].x - points[1].x)));
}
