#include "Panelwright/editor/tview.h"

#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/editorhost.h"
#include "Panelwright/editor/zoomable.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplregion.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"

#include <QtCore/QFileInfo>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QScrollBar>

#include <cmath>

double OverlayReferenceLength = 20;
int OverlayPenWidth = 2;

namespace {
// Shared by every page view of the process; never reset.
int g_untitledCounter = 1;
// Shape type of the clock gauge a new page starts with.
const quint16 kClockGaugeId = 174;
}

TView::TView(QWidget *parent)
    : MapView(parent)
{
}

TView::TView(DiagramScene *scene, QWidget *parent)
    : MapView(parent)
    , m_scene(scene)
{
    SetScene(scene);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    InitDocument();
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setRenderHint(QPainter::Antialiasing, true);
    setOptimizationFlags(QGraphicsView::DontAdjustForAntialiasing);
    // Outside the page.
    setBackgroundBrush(QColor(0xA0, 0xA0, 0xA0));
    setFocus();
}

TView::~TView()
{
    GetZoomable()->SetComboBox(nullptr);
}

void TView::InitDocument()
{
    auto *model = new CGVDataModel(nullptr, 0);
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

    UpdatePageCombo();
    if (EditorHost *host = EditorHost::Get())
        GetZoomable()->SetComboBox(host->ZoomComboBox());
    OnViewRectChanged();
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
    CGVDrawView *view = GetDrawView();
    if (!view || view->GetPageViewCount() == 0)
        return nullptr;
    CGVPageView *pageView = view->GetPageViewPvNum(0);
    return pageView ? pageView->GetPage() : nullptr;
}

GVPSize TView::GetPageSize() const
{
    CGVPage *page = GetPage();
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
    m_currentFile = tr("drawing%1.pvg").arg(g_untitledCounter++);
    // Kept, not set on the widget: the page window shows its own title.
    m_title = m_currentFile + QStringLiteral("[*]");
}

void TView::SetCurrentFile(const QString &path)
{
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
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CGVDataModel *model = GetModel();
    CGVDrawView *view = GetDrawView();
    if (view)
        view->HideAllPages();
    const bool loaded = model && model->OpenDocument(path);
    SetCurrentFile(path);
    if (view && model && model->GetPageCount() > 0)
        view->ShowPage(model->GetPage(0), GVPPoint(0, 0));
    m_currentPage = 0;
    QApplication::restoreOverrideCursor();
    return loaded;
}

bool TView::SetCurrentPage(int number)
{
    CGVDataModel *model = GetModel();
    CGVDrawView *view = GetDrawView();
    m_currentPage = quint16(number);
    if (m_updatingPages || !model || !view || model->GetPageCount() == 0)
        return false;
    int index = quint16(number);
    if (index >= model->GetPageCount())
        index = model->GetPageCount() - 1;
    CGVPage *page = model->GetPage(quint16(index));
    if (!page)
        return false;
    view->HideAllPages();
    view->ShowPage(page, GVPPoint(0, 0));
    if (m_scene)
        m_scene->SetSize(page->GetSize());
    UpdateSceneRect();
    Redraw();
    return true;
}

void TView::UpdateObjectsTree()
{
    if (EditorHost *host = EditorHost::Get())
        host->ShowPageShapes(GetPage());
}

void TView::UpdatePageCombo()
{
    CGVDataModel *model = GetModel();
    if (!model)
        return;
    m_updatingPages = true;
    QStringList names;
    model->GetAllPages(names);
    if (EditorHost *host = EditorHost::Get())
        host->SetPageNames(names);
    GetZoomable()->UpdateScale();
    if (GetPage())
        m_updatingPages = false;
}

void TView::OnViewRectChanged()
{
    const QPointF a = mapToScene(QPoint(20, 20));
    const QPointF b = mapToScene(QPoint(0, 0));
    OverlayReferenceLength = std::fabs(a.x() - b.x());
    OverlayPenWidth = qBound(2, int(OverlayReferenceLength / 10), 6);
}

void TView::drawBackground(QPainter *painter, const QRectF &rect)
{
    painter->fillRect(rect, backgroundBrush());
    CGVPage *page = GetPage();
    CGVDrawView *view = GetDrawView();
    if (!page || !view)
        return;
    const QRectF part = rect & QRectF(0, 0, page->GetWdt(), page->GetHgt());
    if (part.isEmpty())
        return;
    // The kernel paints onto its own drawing context: paint the exposed part
    // into a picture at the view's scale and put that on the viewport.
    const QTransform toDevice = painter->transform();
    const QRect device = toDevice.mapRect(part).toAlignedRect();
    if (device.isEmpty())
        return;
    QImage image(device.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgb(QRgb(quint32(page->GetBackgroundColor()))));
    {
        CDC dc(&image);
        dc.setRenderHint(QPainter::Antialiasing, true);
        dc.setTransform(toDevice * QTransform::fromTranslate(-device.x(), -device.y()));
        GVBasePainter kernelPainter;
        kernelPainter.SetDC(&dc);
        kernelPainter.SetLineColor(GVPColor(0x00FF00));
        const YPLRegion region(GVPRect(int(std::floor(part.left())), int(std::floor(part.top())),
                                       int(std::ceil(part.right())), int(std::ceil(part.bottom()))));
        view->InitRedraw(&kernelPainter, this, region, 0);
    }
    painter->save();
    painter->resetTransform();
    painter->drawImage(device.topLeft(), image);
    painter->restore();
}

void TView::mouseMoveEvent(QMouseEvent *e)
{
    MapView::mouseMoveEvent(e);
    const QPointF scenePos = mapToScene(e->pos());
    if (EditorHost *host = EditorHost::Get())
        host->ShowPosition(std::round(scenePos.x()), std::round(scenePos.y()));
}

void TView::focusInEvent(QFocusEvent *e)
{
    // The objects tree follows the page in focus.
    UpdateObjectsTree();
    QGraphicsView::focusInEvent(e);
}
