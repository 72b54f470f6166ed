// Shapes brought onto the page from outside the view: symbol files that
// follow the mouse until placed, and symbols dragged from the toolbox.
#include "Panelwright/editor/tview.h"

#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/panels/cgvtoolboxio.h"
#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvppropertycache.h"
#include "kernel/items/gvundoobjlist.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/hmi/hmichartshape.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QGuiApplication>

#include <memory>

namespace {

const char kInsertTitle[] = "Insert New";

// The drag position in whole viewport pixels.
CPoint DragPoint(const QDropEvent *e)
{
    const QPointF p = e->posF();
    return CPoint(qRound(p.x()), qRound(p.y()));
}

GVPRect Widened(const GVPRect &r, int by)
{
    return GVPRect(r.left - by, r.top - by, r.right + by, r.bottom + by);
}

} // namespace

// ---- symbol files ----

void TView::loadSymbolFile()
{
    CGVPage *page = GetPage();
    if (!page)
        return;
    const QString path = GVChooseOpenFile(this, tr("Open File"), QString(), tr("Symbol File(*.sym)"));
    if (QFileInfo(path).baseName().isEmpty())
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QList<CGVDrawShape *> shapes;
    QString why;
    const bool whole = CGVDataModel::LoadSymbol(path, shapes, page, &why);
    QGuiApplication::restoreOverrideCursor();
    // A file read only in part is not placed: the symbol it meant is not
    // what the part holds. The pending symbol stays as it was.
    if (!whole) {
        qDeleteAll(shapes);
        QString text = tr("The symbol file %1 cannot be loaded.").arg(QDir::toNativeSeparators(path));
        if (!why.isEmpty())
            text += QLatin1Char('\n') + why;
        AfxMessageBox1(text);
        return;
    }
    if (shapes.isEmpty())
        return;
    auto *symbol = new CGVGroupShape;
    symbol->SetPage(page);
    symbol->SetModel(GetModel());
    for (CGVDrawShape *shape : shapes)
        symbol->AddShape(shape);
    symbol->SetRectsDirty(0);
    // Replaces (and deletes) a symbol loaded before.
    SetFloatingSymbol(symbol);
    Redraw();
}

// ---- toolbox drops ----

CGVDrawShape *TView::DropPreviewShape() const
{
    return m_dragInside && m_dropPreview.size() == 1 ? m_dropPreview.first() : nullptr;
}

CGVDrawShape *TView::ReadDroppedShape(const QByteArray &payload, const CPoint &at, bool *damaged) const
{
    *damaged = true;
    QBuffer buffer;
    buffer.setData(payload);
    if (!buffer.open(QIODevice::ReadOnly))
        return nullptr;
    QDataStream s(&buffer);
    // The property table is the process's one; whatever happens it is
    // left empty, as after every toolbox read.
    struct Clean
    {
        ~Clean() { gfxCache.ClearAndClean(); }
    } clean;
    if (!gfxCache.Serialize(s, 0) || s.status() != QDataStream::Ok)
        return nullptr;
    qint32 type = 0, split = 0, count = 0;
    QString caption, description;
    s >> type;
    if (s.status() != QDataStream::Ok || !ToolBoxIO::ReadText(s, caption) || !ToolBoxIO::ReadText(s, description))
        return nullptr;
    s >> split >> count;
    if (s.status() != QDataStream::Ok)
        return nullptr;
    // A symbol of shapes carries a record of at least a type id and an
    // inventor's length; none (or fewer) means a symbol without shapes.
    if (count > 0 && ToolBoxIO::BytesLeft(s) < 8)
        return nullptr;
    count = qMax(count, 0);

    CGVVisualProxy *factory = PVDraw();
    std::unique_ptr<CGVDrawShape> shape;
    if (count == 0) {
        *damaged = false;
        if (!factory || type < 0 || type > 0xFFFF)
            return nullptr;
        shape.reset(factory->MakeNewObject(quint32(type), quint16(type), nullptr, nullptr));
        if (!shape)
            return nullptr;
        const GVPSize size = shape->DefaultSize();
        shape->SetLogicRect(GVPRect(at.x - size.cx / 2, at.y - size.cy / 2, at.x + size.cx / 2, at.y + size.cy / 2));
        return shape.release();
    }
    if (count == 1) {
        qint32 identifier = 0, inventor = 0;
        s >> identifier >> inventor;
        if (s.status() != QDataStream::Ok)
            return nullptr;
        *damaged = false;
        // A wider id must not be cut down to one that happens to exist.
        if (!factory || identifier < 0 || identifier > 0xFFFF)
            return nullptr;
        shape.reset(factory->MakeNewObject(quint32(inventor), quint16(identifier), nullptr, nullptr));
        if (!shape)
            return nullptr;
    } else {
        shape.reset(new CGVGroupShape);
    }
    shape->ReadData(s);
    if (s.status() != QDataStream::Ok) {
        *damaged = true;
        return nullptr;
    }
    *damaged = false;
    shape->MoveCenterTo(at.x, at.y);
    return shape.release();
}

void TView::dragEnterEvent(QDragEnterEvent *e)
{
    // A drag that never left nor dropped does not leave its shape behind.
    if (m_dragInside)
        WithdrawDropPreview();
    m_dropPreview.clear();
    const QString format = QLatin1String(CGVToolBoxWnd::DragMimeType());
    // Drags of this program come from a toolbox page only; drags from
    // outside carry no source and are read with the toolbox's checks.
    QObject *source = e->source();
    if ((source && !qobject_cast<CGVToolBoxWnd *>(source)) || !e->mimeData() || !e->mimeData()->hasFormat(format)) {
        e->ignore();
        return;
    }
    CGVPage *page = GetPage();
    CGVDataModel *model = GetModel();
    if (!page || !model) {
        e->ignore();
        return;
    }
    CPoint p = DragPoint(e);
    MapToScene(&p, 1);
    bool damaged = false;
    CGVDrawShape *shape = ReadDroppedShape(e->mimeData()->data(format), p, &damaged);
    if (damaged) {
        e->ignore();
        return;
    }
    m_modifiedBeforeDrag = model->IsModified();
    if (shape) {
        shape->SetParentWnd(this);
        shape->SetObjectCaption(page->GetUniqueName(shape));
        m_dropPreview << shape;
        page->InsertObject(shape, 0xFFFF);
        if (auto *chart = dynamic_cast<CHMIChartShape *>(shape))
            chart->AfterRead();
        // The undo step is recorded when the shape is dropped: a drag that
        // leaves again changes neither the page nor its undo lists.
        shape->MoveCenterTo(p.x, p.y);
        RedrawRect(Widened(shape->GetBoundRect(), 20));
    }
    m_dragInside = true;
    e->setDropAction(Qt::MoveAction);
    e->accept();
}

void TView::dragMoveEvent(QDragMoveEvent *e)
{
    CPoint p = DragPoint(e);
    MapToScene(&p, 1);
    if (CGVDrawShape *shape = DropPreviewShape()) {
        GVPRect area = shape->GetBoundRect();
        shape->MoveCenterTo(p.x, p.y);
        area.Union(shape->GetBoundRect());
        RedrawRect(Widened(area, 20));
    }
    e->setDropAction(Qt::MoveAction);
    e->accept();
}

void TView::WithdrawDropPreview()
{
    CGVDrawShape *shape = DropPreviewShape();
    CGVPage *page = GetPage();
    if (shape && page && page->GetShapeIndex(shape) >= 0) {
        const GVPRect area = Widened(shape->GetBoundRect(), 20);
        page->RemoveShape(shape);
        delete shape;
        if (CGVDataModel *model = GetModel())
            model->SetChanged(m_modifiedBeforeDrag);
        RedrawRect(area);
    }
    m_dropPreview.clear();
    m_dragInside = false;
}

void TView::dragLeaveEvent(QDragLeaveEvent *e)
{
    WithdrawDropPreview();
    e->accept();
}

void TView::dropEvent(QDropEvent *e)
{
    CPoint p = DragPoint(e);
    MapToScene(&p, 1);
    CGVDrawShape *shape = DropPreviewShape();
    CGVDataModel *model = GetModel();
    CGVDrawView *view = GetDrawView();
    if (shape && model && view) {
        SetNewShapeAttributes(shape);
        shape->MoveCenterTo(p.x, p.y);
        // Once more one unit further out, so that the shape lays itself out
        // for its place; a group keeps the size of its members.
        if (!dynamic_cast<CGVGroupShape *>(shape)) {
            GVPRect r = shape->GetSnapRect();
            r.right += 1;
            r.bottom += 1;
            shape->NbcSetSnapRect(r);
        }
        model->BegUndo(QLatin1String(kInsertTitle));
        model->AddUndo(new CGVUndoNewObj(*shape));
        view->EndUndo();
        view->UnmarkAllObj(nullptr);
        view->MarkObj(shape, view->GetPageViewPvNum(0));
        UpdateUndoActions();
        UpdateObjectsTree();
    }
    Redraw();
    m_dragInside = false;
    MapView::dropEvent(e);
    e->setDropAction(Qt::MoveAction);
    e->accept();
}
