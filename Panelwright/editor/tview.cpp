/*
 * Joins one page window to the kernel: it creates the data model and kernel view that the scene
 * then holds, and turns Qt's paint, scroll, zoom and timer events into calls on them. The getters
 * reach model, view and page through the scene each time and give null when a link is missing.
 * Painting runs through drawBackground, where the kernel draws into a picture that is copied to
 * the viewport. Scrolling, zoom steps and resizing end in UpdateRulers. While a scroll bar is
 * dragged at scale 1 or below, a snapshot of the page is used.
 */
#include "Panelwright/editor/tview.h"

#include "Panelwright/dialogs/chmisearchdlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/editorhost.h"
#include "Panelwright/editor/flexiblescrollbar.h"
#include "Panelwright/editor/qtrulebar.h"
#include "Panelwright/editor/zoomable.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplregion.h"
#include "kernel/geometry/yplcontainer.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/fxvirpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvxpaintinforec.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtGui/QCursor>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QScrollBar>
#include <QtGui/QCloseEvent>
#include <QtCore/QTimerEvent>

#include <cmath>

// Scene length that 20 viewport pixels cover, rewritten by whichever view last ran
// OnViewRectChanged. The starting value is that of scale 1.
double OverlayReferenceLength = 20;
int OverlayPenWidth = 2;

namespace {
// The picture the kernel paints into, of the size: kept from one paint to
// the next, as a new one costs a fresh page from the system for every 4 KB
// of it; for a paint within a paint the spare, made anew.
QImage &Picture(const QSize &size, QImage &spare)
{
    // One picture serves all views of the process and still holds the pixels of the last paint, so
    // the caller has to cover all of it.
    static QImage kept;
    if (kept.paintingActive()) {
        spare = QImage(size, QImage::Format_ARGB32_Premultiplied);
        return spare;
    }
    // A copy that still shares the pixels would make Qt duplicate them at the first stroke; a new
    // picture avoids copying what is painted over anyway.
    if (kept.size() != size || !kept.isDetached())
        kept = QImage(size, QImage::Format_ARGB32_Premultiplied);
    return kept;
}

// The rectangle filled with the opaque colour round the hole, which keeps
// what it holds.
void FillRound(QPainter &dc, const QRect &all, const QRect &hole, const QColor &colour)
{
    // Four strips that do not overlap: full width above and below, then left and right between
    // them. For 0 to 99 with a hole from 20 to 79, the top strip is rows 0 to 19 and the left one
    // columns 0 to 19 of rows 20 to 79. A hole at an edge leaves an empty strip there.
    const QRect keep = hole & all;
    if (keep.isEmpty()) {
        dc.fillRect(all, colour);
        return;
    }
    dc.fillRect(QRect(QPoint(all.left(), all.top()), QPoint(all.right(), keep.top() - 1)), colour);
    dc.fillRect(QRect(QPoint(all.left(), keep.bottom() + 1), QPoint(all.right(), all.bottom())), colour);
    dc.fillRect(QRect(QPoint(all.left(), keep.top()), QPoint(keep.left() - 1, keep.bottom())), colour);
    dc.fillRect(QRect(QPoint(keep.right() + 1, keep.top()), QPoint(all.right(), keep.bottom())), colour);
}

// Shared by every page view of the process; never reset.
int g_untitledCounter = 1;
// Shape type of the clock gauge a new page starts with.
const quint16 kClockGaugeId = 174;
// Thickness of the rulers and the corner box.
const int kRuler = 25;
// One 64th, the lower bound that ZoomAt and FitRect put on the scale.
const double kMinScale = 0.015625;
// Debug output only: a line per paint would flood any log it reached.
Q_LOGGING_CATEGORY(lcPaint, "default", QtInfoMsg)
}

TView::TView(QWidget *parent)
    : MapView(parent)
{
    // The page's picture covers the viewport: paintEvent lays a background
    // only where it would not.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    MakeRulers();
    m_savedDragMode = int(dragMode());
    MakeCursors();
    m_autoScrollTimer.setInterval(100);
    connect(&m_autoScrollTimer, &QTimer::timeout, this, &TView::onScrollTimeout);
}

void TView::MakeRulers()
{
    // Children of the view and not of its viewport, so scrolling the viewport does not carry them
    // along. Qt deletes them with the view, and resizeEvent gives them their places.
    m_hRuler = new QtRuleBar(1, this, this);
    m_vRuler = new QtRuleBar(2, this, this);
    m_cornerBox = new QtCornerBox(this);
}

TView::TView(DiagramScene *scene, QWidget *parent)
    : MapView(parent)
    , m_scene(scene)
{
    SetScene(scene);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()}) {
        // These two signals bracket a drag of the slider with the mouse. Scrolling by wheel or
        // keys does not send them and so takes no snapshot.
        connect(bar, &QScrollBar::sliderPressed, this, &TView::StartDragScroll);
        connect(bar, &QScrollBar::sliderReleased, this, &TView::EndDragScroll);
    }
    MakeRulers();
    // Needs m_scene, which receives the model and the kernel view made there.
    InitDocument();
    setMouseTracking(true);
    m_autoScrollTimer.setInterval(100);
    connect(&m_autoScrollTimer, &QTimer::timeout, this, &TView::onScrollTimeout);
    installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    setRenderHint(QPainter::Antialiasing, true);
    setOptimizationFlags(QGraphicsView::DontAdjustForAntialiasing);
    m_savedDragMode = int(dragMode());
    MakeCursors();
    // Outside the page.
    setBackgroundBrush(QColor(0xA0, 0xA0, 0xA0));
    m_searchDialog = new CHMISearchDlg(this);
    setFocus();
}

TView::~TView()
{
    // Detaches the zoom steps from the host's combo box before this view goes away.
    GetZoomable()->SetComboBox(nullptr);
    delete m_floatingSymbol;
    m_floatingSymbol = nullptr;
    // The page holds a bare pointer to the snapshot, so it is cleared here while the page can
    // still be reached.
    StopDragScroll();
    for (auto it = m_shapeTimers.cbegin(); it != m_shapeTimers.cend(); ++it)
        killTimer(it.key());
    m_shapeTimers.clear();
}

void TView::InitDocument()
{
    auto *model = new CGVDataModel(nullptr, 0);
    // GetModel and GetDrawView read from the scene, so the model and later the kernel view are
    // stored there as soon as they exist and later calls find them.
    m_scene->m_pModel = model;
    model->SetDesignMode(1);
    setAcceptDrops(true);

    auto *page = new CGVPage(model, 0);
    page->SetSize(m_scene->GetSize());
    page->SetBorder(0, 0, 0, 0);
    page->SetName(QStringLiteral("Page0"));
    model->InsertPage(page, 0xFFFF);
    if (CGVDrawShape *clock = PVDraw()->MakeNewObject(100, kClockGaugeId, page, model)) {
        clock->NbcSetLogicRect(GVPRect(250, 50, 400, 200));
        clock->SetModel(model);
        page->InsertObject(clock, 0xFFFF);
    }
    // Comes after the page and the clock are inserted, so that a fresh document does not count as
    // changed.
    model->SetChanged(0);

    auto *view = new CGVDrawView(model, this);
    m_scene->m_pView = view;
    view->ShowPage(page, GVPPoint(0, 0));
    view->SetCurrentObj(0, 100);
    view->SetGridSize(GVPSize(32, 32));
    view->SetGridWidth(YPLFraction(32, 1), YPLFraction(32, 1));
    view->SetGridFine(GVPSize(16, 16));
    view->SetGridVisible(0);
    view->SetGridSnap(0);

    // GetPage answers through the kernel view's first page view, so the current page name is known
    // only after ShowPage above.
    UpdatePageCombo();
    if (EditorHost *host = EditorHost::Get())
        GetZoomable()->SetComboBox(host->ZoomComboBox());
    OnViewRectChanged();
}

DiagramScene *TView::GetScene() const
{
    return m_scene;
}

CGVDataModel *TView::GetModel() const
{
    return m_scene ? m_scene->m_pModel : nullptr;
}

CGVDrawView *TView::GetDrawView() const
{
    return m_scene ? m_scene->m_pView : nullptr;
}

CGVPage *TView::GetPage() const
{
    // No page view need exist between HideAllPages and ShowPage, so callers have to expect null
    // here.
    CGVDrawView *view = GetDrawView();
    if (!view || view->GetPageViewCount() == 0)
        return nullptr;
    CGVPageView *pageView = view->GetPageViewPvNum(0);
    return pageView ? pageView->GetPage() : nullptr;
}

CRect TView::GetPageRect() const
{
    CGVPage *page = GetPage();
    if (!page)
        return CRect(0, 0, GVP_RECT_EMPTY, GVP_RECT_EMPTY);
    return CRect(0, 0, page->GetWdt(), page->GetHgt());
}

QRectF TView::GetPageRectF() const
{
    CGVPage *page = GetPage();
    if (!page)
        return QRectF();
    const GVPSize size = page->GetSize();
    return QRectF(0, 0, size.cx, size.cy);
}

GVPSize TView::GetPageSize() const
{
    CGVPage *page = GetPage();
    // Without a page the size still spans an area, so UpdateSceneRect does not set an empty scene
    // rectangle.
    if (!page)
        return GVPSize(1000, 1000);
    return page->GetSize();
}

void TView::UpdateSceneRect()
{
    const GVPSize size = GetPageSize();
    MapView::UpdateSceneRect(QRectF(0, 0, size.cx, size.cy));
}

void TView::Redraw()
{
    if (m_scene)
        m_scene->Redraw();
}

void TView::RedrawRect(const GVPRect &rect)
{
    if (m_scene)
        m_scene->RedrawRect(rect);
}

void TView::NewFile()
{
    m_untitled = true;
    // The counter moves on with each call, so two new pages in one process get different names. In
    // the title, "[*]" is the place where Qt window titles show the mark for unsaved changes.
    m_currentFile = tr("drawing%1.pvg").arg(g_untitledCounter++);
    // Kept, not set on the widget: the page window shows its own title.
    m_title = m_currentFile + QStringLiteral("[*]");
}

void TView::SetCurrentFile(const QString &path)
{
    // The file has to exist by now: canonicalFilePath gives an empty string for a missing one,
    // which would leave GetFileName empty too. m_pageFilePath keeps the path as it was given.
    m_currentFile = QFileInfo(path).canonicalFilePath();
    m_untitled = false;
    m_pageFilePath = path;
    m_title = QFileInfo(m_currentFile).fileName() + QStringLiteral("[*]");
}

QString TView::GetFileName() const
{
    return QFileInfo(m_currentFile).fileName();
}

bool TView::LoadFile(const QString &path)
{
    CGVDataModel *model = GetModel();
    CGVDrawView *view = GetDrawView();
    if (!model)
        return false;
    // Override cursors stack in Qt, so each way out from here on has to restore exactly once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An unreadable file leaves the model as it was; the view must not take
    // the file as its own, or a later save would write over it.
    if (!model->OpenDocument(path)) {
        QApplication::restoreOverrideCursor();
        return false;
    }
    // The old page views go before the first loaded page is shown, so that GetPage finds the new
    // page as page view 0. A document without pages still loads and returns true, with no page
    // shown.
    if (view)
        view->HideAllPages();
    // The loaded pages are new: the next switch rebuilds and centres.
    m_shownPage = nullptr;
    SetCurrentFile(path);
    if (view && model->GetPageCount() > 0)
        view->ShowPage(model->GetPage(0), GVPPoint(0, 0));
    m_currentPage = 0;
    QApplication::restoreOverrideCursor();
    return true;
}

void TView::SwitchPageByName(const QString &name)
{
    CGVDataModel *model = GetModel();
    if (!model || name.size() < 2)
        return;
    const int index = model->GetPageIndexByName(name);
    // Both sides are cut to 16 bits, the width handed to SetCurrentPage, so -1 and 65535 compare
    // as equal. Choosing the current page again does nothing.
    if (quint16(index) == quint16(m_currentPage))
        return;
    SetCurrentPage(quint16(index));
    Redraw();
}

void TView::UpdatePageCombo()
{
    CGVDataModel *model = GetModel();
    if (!model)
        return;
    // Holds page switching back while the host's list of names is refilled, so the refill itself
    // does not change the page.
    m_updatingPages = true;
    QStringList names;
    model->GetAllPages(names);
    EditorHost *host = EditorHost::Get();
    if (host)
        host->SetPageNames(names);
    GetZoomable()->UpdateScale();
    if (CGVPage *page = GetPage()) {
        if (host)
            host->ShowCurrentPageName(page->GetName());
    }
    // Cleared also without a page shown: page switching would stay blocked.
    m_updatingPages = false;
}

void TView::OnViewRectChanged()
{
    // Taking the difference of two mapped points cancels the scroll position. At scale 2 the 20
    // pixels are 10 units and the pen, 1, is raised to 2; at 0.5 they are 40 units and the pen is
    // 4; at 0.25 they are 80 units and the pen, 8, is held at 6.
    const QPointF a = mapToScene(QPoint(20, 20));
    const QPointF b = mapToScene(QPoint(0, 0));
    OverlayReferenceLength = std::fabs(a.x() - b.x());
    OverlayPenWidth = qBound(2, int(OverlayReferenceLength / 10), 6);
    gvSetOverlayPenWidth(OverlayPenWidth);
    // The kernel view's tolerances and contrast colour follow.
    if (CGVDrawView *view = GetDrawView())
        view->SetActualWin(view->GetWinPainter());
}

void TView::UpdateRulers()
{
    // SetScene in the constructor runs before MakeRulers, and a scroll it causes can arrive here
    // before there are rulers.
    if (!m_hRuler || !m_vRuler)
        return;
    const double s = transform().m11();
    if (s == 0)
        return;
    // Where the scene's origin lies in the viewport.
    const QPointF origin = viewportTransform().map(QPointF(0, 0));
    // For a view 825 wide at scale 2 with the origin at pixel 100, the horizontal ruler runs from
    // -50 to (800 - 100) / 2 = 350, a size of 400. The vertical ruler uses the same scale, so both
    // directions have to be scaled alike.
    const double vx = origin.x();
    const double vy = origin.y();
    const int w = width();
    const int h = height();
    // A ruler whose range stays, as the horizontal one while scrolling
    // up and down, shows the same.
    if (m_hRuler->setRange(-vx / s, (w - kRuler - vx) / s, (w - kRuler) / s))
        m_hRuler->update();
    if (m_vRuler->setRange(-vy / s, (h - kRuler - vy) / s, (h - kRuler) / s))
        m_vRuler->update();
}

void TView::MapToScene(CPoint *points, int count) const
{
    for (int i = 0; i < count; ++i) {
        const QPointF p = mapToScene(QPoint(points[i].x, points[i].y));
        // The points are replaced in place by whole scene units. Zoomed in, several viewport
        // pixels fall on one unit, so mapping back need not give the starting pixel.
        points[i].x = qRound(p.x());
        points[i].y = qRound(p.y());
    }
}

void TView::MapFromScene(CPoint *points, int count) const
{
    for (int i = 0; i < count; ++i) {
        const QPoint p = mapFromScene(QPointF(points[i].x, points[i].y));
        points[i].x = p.x();
        points[i].y = p.y();
    }
}

void TView::MapFromScene(CPoint *a, CPoint *b) const
{
    MapFromScene(a, 1);
    MapFromScene(b, 1);
}

void TView::MapFromScene(YPLXPolygon &polygon) const
{
    for (quint16 i = 0, n = polygon.GetPointCount(); i < n; ++i) {
        // Taken by reference, so the caller's polygon itself is changed from scene to viewport
        // coordinates.
        GVPPoint &point = polygon[i];
        const QPoint p = mapFromScene(QPointF(point.x, point.y));
        point.x = p.x();
        point.y = p.y();
    }
}

void TView::MapFromScene(YPLXPolyPolygon &polygons) const
{
    for (quint16 i = 0, n = polygons.Count(); i < n; ++i)
        MapFromScene(polygons[i]);
}

void TView::ZoomIn()
{
    StepZoomIn();
}

void TView::ZoomOut()
{
    StepZoomOut();
}

void TView::StepZoomIn()
{
    GetZoomable()->zoomIn();
    EndEditing(0, CPoint(0, 0));
    UpdateRulers();
}

void TView::StepZoomOut()
{
    GetZoomable()->zoomOut();
    EndEditing(0, CPoint(0, 0));
    UpdateRulers();
}

void TView::ZoomAt(const CPoint &point, double scale)
{
    // Centred before scaling: with AnchorViewCenter, which the scene constructor sets, Qt keeps
    // the middle of the view in place when the transform changes.
    centerOn(QPointF(point.x, point.y));
    SetScale(qMax(kMinScale, scale));
    EndEditing(0, CPoint(0, 0));
    UpdateRulers();
}

void TView::FitRect(const CRect &rect)
{
    if (rect.top > rect.bottom || rect.left > rect.right)
        return;
    // Edges are inclusive, so 0 to 99 is 100 wide. That is also why the centre below adds 1 before
    // halving.
    const double rw = rect.right - rect.left + 1;
    const double rh = rect.bottom - rect.top + 1;
    // The viewport, not the widget: the rulers and scroll bars take their
    // share, and a rectangle fitted to the widget runs past the view. The
    // scale stays within what the zoom box offers.
    const QSize vp = viewport()->size();
    // A rectangle of 200 by 100 in a viewport of 800 by 600 gives 0.95 * min(4, 6) = 3.8, which
    // leaves a small margin round it.
    const double s = 0.95 * qMin(vp.width() / rw, vp.height() / rh);
    const QVector<double> &steps = Zoomable::Steps();
    SetScale(qBound(qMax(kMinScale, steps.first()), s, steps.last()));
    // Centred once the scale has settled the scene rectangle.
    centerOn(QPointF((rect.left + rect.right + 1) / 2.0, (rect.top + rect.bottom + 1) / 2.0));
    UpdateRulers();
}

void TView::centerOn(const QPointF &point)
{
    QGraphicsView::centerOn(point);
    const QPointF p = transform().map(point);
    // The casts are unchecked: both bars must be FlexibleScrollBar objects by the time anything
    // centres the view.
    auto *hBar = static_cast<FlexibleScrollBar *>(horizontalScrollBar());
    auto *vBar = static_cast<FlexibleScrollBar *>(verticalScrollBar());
    const QSize vp = viewport()->size();
    // QGraphicsView has already centred within the present range of the bars. The values are
    // worked out again and handed to SetValueExtendingRange, as plain setValue would clamp them. A
    // bar ranging from 0 to 0 is left alone.
    if (hBar->minimum() != 0 || hBar->maximum() != 0) {
        int value = int(p.x() - vp.width() / 2.0);
        // Right to left, the horizontal bar counts from the other end: in a range of 0 to 500 the
        // value 120 becomes 380.
        if (layoutDirection() == Qt::RightToLeft)
            value = hBar->minimum() + hBar->maximum() - value;
        hBar->SetValueExtendingRange(value);
    }
    if (vBar->minimum() != 0 || vBar->maximum() != 0)
        vBar->SetValueExtendingRange(int(p.y() - vp.height() / 2.0));
}

void TView::Undo()
{
    if (CGVDataModel *model = GetModel())
        model->Undo();
    // Undone inserts and deletes reach the objects tree too.
    UpdateObjectsTree();
    Redraw();
    UpdateUndoActions();
}

void TView::Redo()
{
    if (CGVDataModel *model = GetModel())
        model->Redo();
    // Undone inserts and deletes reach the objects tree too.
    UpdateObjectsTree();
    Redraw();
    UpdateUndoActions();
}

void TView::UpdateUndoActions()
{
    // Sent before the tests, so listeners hear of the edit even without a host or a model.
    emit editEnded();
    EditorHost *host = EditorHost::Get();
    CGVDataModel *model = GetModel();
    if (!host || !model)
        return;
    const bool undo = model->GetUndoActionCount() > 0;
    const bool redo = model->GetRedoActionCount() > 0;
    // The actions are found by their text, including the mnemonic mark; if a menu text changes,
    // the string here has to change with it or the action keeps its state.
    if (QAction *action = host->FindAction(QStringLiteral("&Undo")))
        if (action->isEnabled() != undo)
            action->setEnabled(undo);
    if (QAction *action = host->FindAction(QStringLiteral("&Repeat")))
        if (action->isEnabled() != redo)
            action->setEnabled(redo);
}

void TView::FitAll()
{
    FitInView();
}

int TView::RegisterTimerEvent(CGVDrawShape *shape, int periodMs)
{
    // startTimer returns 0 on failure; nothing is stored then, and the caller gets the 0. The
    // table does not own the shape, so the shape has to be unregistered before it is deleted, as
    // DoTimerEvent calls through the stored pointer.
    const int id = startTimer(periodMs, Qt::CoarseTimer);
    if (id)
        m_shapeTimers.insert(id, shape);
    return id;
}

void TView::UnregisterTimerEvent(int timerId)
{
    // Only timers from the table are stopped here; 0, an unknown id or a timer of the view itself
    // has no effect.
    if (!m_shapeTimers.contains(timerId))
        return;
    killTimer(timerId);
    m_shapeTimers.remove(timerId);
}

void TView::DoTimerEvent(const int &timerId)
{
    const auto it = m_shapeTimers.constFind(timerId);
    if (it == m_shapeTimers.cend())
        return;
    CGVDrawShape *shape = it.value();
    // Copied because the reference may name storage that goes away when OnTimer unregisters the
    // timer. For the same reason the iterator is not used after that call.
    const int id = timerId;
    shape->OnTimer(id);
    // OnTimer may have unregistered it.
    if (m_shapeTimers.contains(id))
        shape->OnFlashTimer(id);
}

void TView::timerEvent(QTimerEvent *e)
{
    // Timers that belong to Qt's own classes are not in the table and have to reach the base
    // class.
    if (m_shapeTimers.contains(e->timerId()))
        DoTimerEvent(e->timerId());
    else
        MapView::timerEvent(e);
}

void TView::DrawMiniMap(QImage *image, int width, int height)
{
    CGVPage *page = GetPage();
    if (!image || !page || page->m_bDragScroll)
        return;
    const GVPSize size = page->GetSize();
    if (size.cx <= 0 || size.cy <= 0)
        return;
    // The smaller ratio keeps the whole page in view. A page of 2000 by 1000 in an image of 200 by
    // 200 gets scale 0.1, covers 200 by 100 and starts 50 pixels from the top; the bands above and
    // below keep the fill colour.
    const double scale = qMin(double(height) / size.cy, double(width) / size.cx);
    image->fill(QColor(0, 255, 0));
    CDC dc(image);
    dc.setRenderHint(QPainter::SmoothPixmapTransform, true);
    dc.translate((image->width() - qRound(size.cx * scale)) / 2, (image->height() - qRound(size.cy * scale)) / 2);
    dc.scale(scale, scale);
    if (CGVDrawView *view = GetModel() ? GetDrawView() : nullptr) {
        GVBasePainter painter;
        painter.SetDC(&dc);
        view->DoPrint(&painter, GVPRect(0, 0, size.cx, size.cy), 0);
    }
}

void TView::MakePageSnapshot()
{
    CGVPage *page = GetPage();
    CGVDrawView *view = GetDrawView();
    // The page must no longer point to the old picture at this moment; StartDragScrollMode clears
    // its pointer before calling.
    delete m_scrollSnapshot;
    m_scrollSnapshot = nullptr;
    if (!page || !view)
        return;
    const int w = page->GetWdt();
    const int h = page->GetHgt();
    // Taken at one pixel per page unit whatever the zoom, so the memory grows with the page: 1000
    // by 800 units need 1002 by 802 pixels of 4 bytes, about 3.2 MB.
    m_scrollSnapshot = new QImage(w + 2, h + 2, QImage::Format_RGB32);
    m_scrollSnapshot->fill(Qt::white);
    CDC dc(m_scrollSnapshot);
    dc.setRenderHints(renderHints());
    GVBasePainter painter;
    painter.SetDC(&dc);
    view->DoPrint(&painter, GVPRect(0, 0, w, h), 0);
}

void TView::StartDragScrollMode()
{
    CGVPage *page = GetPage();
    if (page) {
        page->m_bDragScroll = 0;
        page->m_pDragSnapshot = nullptr;
    }
    delete m_scrollSnapshot;
    m_scrollSnapshot = nullptr;
    // Above scale 1 the snapshot would have to be enlarged, so dragging then goes on without one.
    if (!page || GetScale() > 1)
        return;
    MakePageSnapshot();
    if (!m_scrollSnapshot)
        return;
    // The page only borrows the picture. This view keeps it and has to clear the page's pointer
    // before deleting it, as StopDragScroll does.
    page->m_pDragSnapshot = m_scrollSnapshot;
    page->m_bDragScroll = 1;
}

void TView::StopDragScroll()
{
    if (CGVPage *page = GetPage()) {
        page->m_bDragScroll = 0;
        page->m_pDragSnapshot = nullptr;
    }
    delete m_scrollSnapshot;
    m_scrollSnapshot = nullptr;
}

void TView::StartDragScroll()
{
    StartDragScrollMode();
}

void TView::EndDragScroll()
{
    StopDragScroll();
    // Replaces what was painted from the snapshot with a full drawing of the page.
    Redraw();
}

void TView::onScrollTimeout()
{
    if (!m_leftDown)
        return;
    // In global coordinates, like the cursor. QRect::right is the last column inside, so for
    // columns 0 to 799 scrolling to the right starts at 800.
    const QRect area(viewport()->mapToGlobal(QPoint(0, 0)), viewport()->size());
    const QPoint cursor = QCursor::pos();
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    // Each tick moves a bar by 100, and setValue stops at the ends of its range. The axes are
    // tested apart, so a pointer beyond a corner scrolls both ways at once.
    if (cursor.x() >= area.right() + 1)
        h->setValue(h->value() + 100);
    else if (cursor.x() < area.left())
        h->setValue(h->value() - 100);
    if (cursor.y() >= area.bottom() + 1)
        v->setValue(v->value() + 100);
    else if (cursor.y() < area.top())
        v->setValue(v->value() - 100);
}

void TView::setVisualisationMode()
{
    setDragMode(QGraphicsView::ScrollHandDrag);
    setInteractive(false);
}

void TView::setSelectionMode()
{
    setDragMode(QGraphicsView::RubberBandDrag);
    setInteractive(true);
}

GVPRect TView::UnionBoundRect(const QList<CGVDrawShape *> &shapes) const
{
    GVPRect r;
    // Null entries are skipped; an empty list returns the rectangle as constructed.
    for (CGVDrawShape *shape : shapes)
        if (shape)
            r.Union(shape->GetBoundRect());
    return r;
}

CGVBaseView *TView::EditorKernelView() const
{
    return GetDrawView();
}

bool TView::InvalidateScene(const GVPRect *rect)
{
    if (!m_scene)
        return false;
    // A null rectangle asks for the whole scene to be redrawn.
    if (rect)
        m_scene->RedrawRect(*rect);
    else
        m_scene->Redraw();
    return true;
}

bool TView::PaintsWholeViewport() const
{
    // paintEvent and drawBackground both go by this answer and leave out their own fill when it is
    // true. A brush that lets something through would then leave old pixels visible, hence the
    // test for a solid, opaque one.
    const QBrush backdrop = backgroundBrush();
    return scene() && GetPage() && GetDrawView() && backdrop.style() == Qt::SolidPattern && backdrop.isOpaque();
}

void TView::drawBackground(QPainter *painter, const QRectF &rect)
{
    const QTransform toDevice = painter->transform();
    const QRect device = toDevice.mapRect(rect).toAlignedRect();
    // The opaque picture below covers the rectangle: the background need
    // not be laid down under it.
    const bool covered = PaintsWholeViewport() && !device.isEmpty() && painter->opacity() == 1
            && painter->compositionMode() == QPainter::CompositionMode_SourceOver;
    if (!covered)
        painter->fillRect(rect, backgroundBrush());
    CGVPage *page = GetPage();
    CGVDrawView *view = GetDrawView();
    if (!page || !view)
        return;
    // The kernel paints onto its own drawing context: paint the exposed part
    // into a picture at the view's scale and put that on the viewport.
    if (device.isEmpty())
        return;
    // Moves the corner of the exposed device rectangle to the picture's origin: with device
    // starting at 120, 80, that pixel becomes 0, 0.
    const QTransform toImage = toDevice * QTransform::fromTranslate(-device.x(), -device.y());
    CGVPageView *pageView = view->GetPageViewPvNum(0);
    const bool fromSnapshot = page->m_bDragScroll && page->m_pDragSnapshot && pageView;
    // The board paints all of its area opaquely: an opaque background is
    // laid only round it, and up to three pixels into its edge whatever the
    // rounding of the scale.
    QRect board;
    // Under a rotation or shear the board would not be an upright rectangle, so the hole is worked
    // out only for scaling and moving. An area from 10.4 to 200.6 leaves a hole from 14 to 196,
    // both included.
    if (covered && pageView && (fromSnapshot || GetModel()) && toImage.type() <= QTransform::TxScale) {
        const QRectF area = toImage.mapRect(QRectF(pageView->DesignerBoardArea(fromSnapshot)));
        if (!area.isEmpty())
            board = QRect(QPoint(int(std::ceil(area.left())) + 3, int(std::ceil(area.top())) + 3),
                          QPoint(int(std::floor(area.right())) - 4, int(std::floor(area.bottom())) - 4));
    }
    QImage spare;
    QImage &image = Picture(device.size(), spare);
    // The picture still holds an earlier paint, so without a hole all of it is filled before the
    // kernel draws.
    if (board.isEmpty())
        image.fill(backgroundBrush().color());
    {
        // The enclosing block ends this painter before the picture is drawn onto the viewport, and
        // lets Picture hand out the same image for the next paint.
        CDC dc(&image);
        if (!board.isEmpty())
            FillRound(dc, image.rect(), board, backgroundBrush().color());
        dc.setRenderHints(renderHints());
        dc.setTransform(toImage);
        GVBasePainter kernelPainter;
        kernelPainter.SetDC(&dc);
        kernelPainter.SetLineColor(GVPColor(0x00FF00));
        if (fromSnapshot)
            pageView->PaintDesigner(kernelPainter);
        const QRectF visibleScene = mapToScene(viewport()->rect()).boundingRect();
        const QRect visible(QPoint(qRound(visibleScene.left()), qRound(visibleScene.top())),
                            QPoint(qRound(visibleScene.right()) - 1, qRound(visibleScene.bottom()) - 1));
        const QRect whole(0, 0, page->GetWdt(), page->GetHgt());
        // Grabbing takes the whole page, as the parts scrolled out of the viewport are wanted then
        // too.
        const QRect pagePart = m_grabbingPage ? whole : whole & visible;
        const QRect exposed = QRect(QPoint(int(rect.left()), int(rect.top())),
                                    QPoint(int(rect.right()), int(rect.bottom()))) & pagePart;
        if (GetModel()) {
            // Outside the page only the board shows: the paper paints it
            // whatever the region.
            const QRect part = exposed.isEmpty() ? device.isEmpty() ? QRect() : QRect(0, 0, 1, 1) : exposed;
            // Kernel drawing may change the painter's state; the symbol and the port mark below
            // still need the transform set above.
            dc.save();
            m_lastExposed = exposed;
            // The right and bottom of part lie inside it, while the region is given edges one
            // further: the single pixel at 0, 0 is passed as 0, 0, 1, 1.
            const YPLRegion region(GVPRect(part.left(), part.top(), part.right() + 1, part.bottom() + 1));
            view->InitRedraw(&kernelPainter, this, region, 0);
            dc.restore();
        }
        // Painted after the page, so the symbol lies over the shapes, and the port mark over both.
        if (m_floatingSymbol) {
            FXVirPainter device(0);
            device.SetDC(&dc);
            FXPainter symbolPainter(&device);
            m_floatingSymbol->Paint(symbolPainter, GVXPaintInfoRec());
        }
        if (m_portHighlight.right != GVP_RECT_EMPTY && m_portHighlight.bottom != GVP_RECT_EMPTY && m_toolId != 1013) {
            dc.setPen(Qt::NoPen);
            dc.setBrush(QColor(255, 127, 2));
            dc.drawEllipse(QRect(QPoint(m_portHighlight.left, m_portHighlight.top),
                                 QPoint(m_portHighlight.right, m_portHighlight.bottom)));
        }
    }
    painter->save();
    // The picture is already in device pixels, so it is drawn without the view's transform, which
    // would scale it a second time.
    painter->resetTransform();
    painter->drawImage(device.topLeft(), image);
    painter->restore();
}

void TView::paintEvent(QPaintEvent *e)
{
    // The viewport lays down no background of its own: what does not paint
    // all of it gets the one it would have laid.
    if (!PaintsWholeViewport()) {
        QWidget *port = viewport();
        // Lives only inside this block, since the base class opens its own painter on the same
        // viewport below.
        QPainter painter(port);
        const QBrush fill = port->palette().brush(port->backgroundRole());
        for (const QRect &r : e->region())
            painter.fillRect(r, fill);
    }
    MapView::paintEvent(e);
    qCDebug(lcPaint) << "Paint now";
}

void TView::resizeEvent(QResizeEvent *e)
{
    MapView::resizeEvent(e);
    // The margins change the size of the viewport, which is why the base class runs once before
    // and once more after them.
    setViewportMargins(kRuler - 1, kRuler - 1, 0, 0);
    const int w = width();
    const int h = height();
    if (m_hRuler) {
        m_hRuler->setGeometry(kRuler, 0, w - kRuler - 1, kRuler);
        m_vRuler->setGeometry(0, kRuler, kRuler, h - kRuler - 1);
        m_cornerBox->setGeometry(0, 0, kRuler, kRuler);
    }
    UpdateRulers();
    MapView::resizeEvent(e);
}

void TView::wheelEvent(QWheelEvent *e)
{
    EndEditing(0, CPoint(0, 0));
    MapView::wheelEvent(e);
    UpdateRulers();
}

void TView::scrollContentsBy(int dx, int dy)
{
    MapView::scrollContentsBy(dx, dy);
    // Qt comes through here whenever a scroll bar's value moves, whether by wheel, keys or
    // centring, so the rulers follow every such scroll.
    UpdateRulers();
}

void TView::focusInEvent(QFocusEvent *e)
{
    // The objects tree follows the page in focus.
    UpdateObjectsTree();
    QGraphicsView::focusInEvent(e);
}

void TView::closeEvent(QCloseEvent *e)
{
    // Editing ends while the view is still whole; the close is then accepted without a question.
    EndEditing(0, CPoint(0, 0));
    e->accept();
}

int HMIVertSort::Compare(const void *first, const void *second) const
{
    const auto *a = static_cast<const CGVDrawShape *>(first);
    const auto *b = static_cast<const CGVDrawShape *>(second);
    if (!a && !b)
        return 1;
    // A null entry counts as a shape with its top at 0, so it sorts before a shape at 10 and after
    // one at -5.
    const int ta = a ? a->GetSnapRect().top : 0;
    const int tb = b ? b->GetSnapRect().top : 0;
    return ta < tb ? -1 : 1;
}
