// The page editor's ways out of and into a page: the current page as SVG, as
// a picture or as DXF lines, the marked shapes as a symbol file, and an SVG
// drawing imported into the page.
#include "Panelwright/editor/tview.h"

#include "Panelwright/dialogs/chmiexportdlg.h"
#include "Panelwright/editor/importoutcome.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/xpolyflatten.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/io/createdxf.h"
#include "kernel/io/svgplug.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLineF>
#include <QtCore/QVector>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QImageWriter>
#include <QtWidgets/QMdiSubWindow>

#include <algorithm>
#include <cmath>

namespace {

// The union of the snap rectangles of the shapes from index from on, false
// when none has one.
bool UnionFrom(const CGVPage *page, unsigned long from, unsigned long to, QRectF &out)
{
    bool any = false;
    for (unsigned long i = from; i < to; ++i) {
        const CGVDrawShape *shape = page->GetObj(i);
        if (!shape)
            continue;
        GVPRect r = shape->GetSnapRect();
        if (r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY)
            continue;
        r.Justify();
        const QRectF f(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
        out = any ? out.united(f) : f;
        any = true;
    }
    return any;
}

// Whether the place is taken by one of the shapes already on the page, by
// their frames: one it would cover, wholly or in part. A shape it lies
// wholly inside (a background) is not in the way.
bool Taken(const QVector<QRectF> &frames, const QRectF &place)
{
    for (const QRectF &r : frames) {
        if (r.contains(place) && r != place)
            continue;
        if (r.intersects(place) || r == place)
            return true;
    }
    return false;
}

// Imported shapes land in the middle of what the user sees of the page,
// keeping their places among each other: a drawing's own coordinates put a
// small icon on the page corner, out of sight or under the rulers. What
// stands on the drawing's own sheet is placed, not strays beyond it. Where
// an earlier shape is in the way, they go to the nearest free place in
// sight, and failing one a step aside, so imports in a row never stack up.
void PlaceInSight(const TView *view, CGVPage *page, unsigned long from, const QRectF &sheetOfDrawing)
{
    QRectF drawing;
    if (!UnionFrom(page, from, page->count(), drawing))
        return;
    if (drawing.intersects(sheetOfDrawing))
        drawing &= sheetOfDrawing;
    const QRectF sheet(0, 0, page->GetWdt(), page->GetHgt());
    QRectF seen = view->GetVisibleSceneRect() & sheet;
    if (seen.isEmpty())
        seen = sheet;
    const QPointF centre(qRound(seen.center().x() - drawing.width() / 2.0), qRound(seen.center().y() - drawing.height() / 2.0));
    auto placeAt = [&](const QPointF &topLeft) { return QRectF(topLeft, drawing.size()); };
    QVector<QRectF> frames;
    for (unsigned long i = 0; i < from; ++i) {
        QRectF r;
        if (UnionFrom(page, i, i + 1, r))
            frames << r;
    }
    QPointF to = centre;
    if (Taken(frames, placeAt(to))) {
        // Places a drawing and a gap apart, nearest to the middle first.
        const double gap = 10;
        const double stepX = drawing.width() + gap, stepY = drawing.height() + gap;
        const int rings = int(qBound(0.0, std::max(seen.width() / std::max(stepX, 1.0), seen.height() / std::max(stepY, 1.0)), 64.0));
        bool found = false;
        for (int ring = 1; ring <= rings && !found; ++ring) {
            QList<QPointF> places;
            for (int j = -ring; j <= ring; ++j)
                for (int i = -ring; i <= ring; ++i)
                    if (std::max(std::abs(i), std::abs(j)) == ring)
                        places << centre + QPointF(i * stepX, j * stepY);
            std::stable_sort(places.begin(), places.end(), [&](const QPointF &a, const QPointF &b) {
                const QPointF da = a - centre, db = b - centre;
                return QPointF::dotProduct(da, da) < QPointF::dotProduct(db, db);
            });
            for (const QPointF &p : qAsConst(places)) {
                if (seen.contains(placeAt(p)) && !Taken(frames, placeAt(p))) {
                    to = p;
                    found = true;
                    break;
                }
            }
        }
        // Nothing free in sight: a step aside from every earlier place.
        for (int n = 1; !found && n <= 100; ++n) {
            to = centre + QPointF(20 * n, 20 * n);
            found = std::none_of(frames.cbegin(), frames.cend(), [&](const QRectF &r) { return r.topLeft() == to; });
        }
    }
    const GVPSize by(qRound(to.x() - drawing.left()), qRound(to.y() - drawing.top()));
    if (by.cx == 0 && by.cy == 0)
        return;
    for (unsigned long i = from, n = page->count(); i < n; ++i) {
        if (CGVDrawShape *shape = page->GetObj(i))
            shape->NbcMove(by);
    }
}

// The file dialogs belong to the page window the view sits in.
QWidget *PageWindowOf(QWidget *view)
{
    for (QWidget *w = view; w; w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow *>(w))
            return w;
    }
    return view;
}

void WriteFailed(const QString &path, const QString &reason = QString())
{
    QString text = QObject::tr("Failed to write %1!").arg(QDir::toNativeSeparators(path));
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    AfxMessageBox1(text);
}

// The scales divide by the size less the 40 units of margin.
const int kDxfMargin = 40;

} // namespace

void TView::exportPageSvg()
{
    CGVPage *page = GetPage();
    if (!page)
        return;
    const QString path =
        GVChooseSaveFile(PageWindowOf(this), tr("Export To SVG"), QString(), tr("SVG File(*.svg)"));
    if (path.isEmpty())
        return;
    const GVPSize size = page->GetSize();
    if (!page->ExportToSVG(path, GVPRect(0, 0, size.cx, size.cy)))
        WriteFailed(path);
}

void TView::exportPageImage()
{
    CGVPage *page = GetPage();
    CGVDrawView *view = GetDrawView();
    if (!page || !view)
        return;
    const QString path =
        GVChooseSaveFile(PageWindowOf(this), tr("Export To Image"), QString(), tr("Image File(*.png)"));
    if (path.isEmpty())
        return;
    // The suffix chooses the picture format; one no writer knows gives no file.
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (suffix.isEmpty() || !QImageWriter::supportedImageFormats().contains(suffix)) {
        AfxMessageBox1(tr("No picture format is known for the suffix of %1!").arg(QDir::toNativeSeparators(path)));
        return;
    }
    const GVPSize size = page->GetSize();
    if (size.cx <= 0 || size.cy <= 0)
        return;
    QImage image(size.cx, size.cy, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CDC dc(&image);
        GVBasePainter painter;
        painter.SetDC(&dc);
        view->DoPrint(&painter, GVPRect(0, 0, size.cx, size.cy), 0);
    }
    if (!image.save(path))
        WriteFailed(path);
}

void TView::exportPageDxf()
{
    if (!GetPage())
        return;
    CHMIExportDlg dlg(PageWindowOf(this));
    // Beside the page file (a page never saved: the home folder), so that
    // accepting the dialog as it opens writes into a real folder.
    const QString file = PageFilePath();
    dlg.SetFolder((file.isEmpty() ? QDir::homePath() : QFileInfo(file).absolutePath()) + QLatin1Char('/'));
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    const QString path = QDir(dlg.m_strPath).absoluteFilePath(dlg.m_strName);
    const QFileInfo info(path);
    if (info.exists() && !info.isWritable()) {
        AfxMessageBox(tr("File is not writable!"));
        return;
    }
    writePageDxf(dlg.m_nWidth, dlg.m_nHeight, path);
}

bool TView::writePageDxf(int width, int height, const QString &path)
{
    CGVPage *page = GetPage();
    if (!page)
        return false;
    if (width <= kDxfMargin || height <= kDxfMargin) {
        AfxMessageBox1(tr("The width and the height of the DXF drawing must be greater than %1!").arg(kDxfMargin));
        return false;
    }
    Createdxf::xScale = 4000.0 / (width - kDxfMargin);
    Createdxf::yScale = 2700.0 / (height - kDxfMargin);
    // The writer has told the user already when a call fails.
    if (!Createdxf::dxfBegin(path))
        return false;
    const GVPSize size = page->GetSize();
    if (!Createdxf::drawRectangle(path, 20, 20, size.cx - 20, size.cy - 20, 0))
        return false;
    for (unsigned long i = 0, n = page->count(); i < n; ++i) {
        CGVDrawShape *shape = page->GetObj(i);
        if (!shape)
            continue;
        YPLXPolyPolygon outline;
        shape->TakeXorPoly(outline, 1);
        for (quint16 j = 0; j < outline.Count(); ++j) {
            YPLPolygon points = XToSimple(outline[j]);
            // Consecutive points only: a closed outline already ends where it began.
            for (quint16 k = 1; k < points.GetSize(); ++k) {
                const QLineF line(points[k - 1].x, points[k - 1].y, points[k].x, points[k].y);
                if (!Createdxf::drawLine(path, line, 0))
                    return false;
            }
        }
    }
    return Createdxf::dxfEnd(path);
}

void TView::saveSymbolFile()
{
    CGVDrawView *view = GetDrawView();
    CGVDataModel *model = GetModel();
    if (!view || !model)
        return;
    QList<CGVDrawShape *> shapes;
    for (quint32 i = view->GetMarkedObjCount(); i > 0; --i) {
        if (CGVDrawShape *shape = view->GetMarkedObjByIndex(i - 1))
            shapes << shape;
    }
    // Nothing marked, nothing to write: no dialog either.
    if (shapes.isEmpty())
        return;
    const QString path =
        GVChooseSaveFile(PageWindowOf(this), tr("Save Symbol File"), QString(), tr("Symbol File(*.sym)"));
    if (path.isEmpty())
        return;
    if (!model->SaveSymbol(path, shapes))
        WriteFailed(path, model->SaveError());
}

void TView::ImportSvg()
{
    CGVPage *page = GetPage();
    if (!page)
        return;
    const QString path = GVChooseOpenFile(PageWindowOf(this), tr("Open File"), QString(), tr("Svg File(*.svg)"));
    if (QFileInfo(path).baseName().isEmpty())
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const unsigned long before = page->count();
    QString said;
    QStringList leftOut;
    QRectF sheet;
    {
        SVGImportPlugin plugin;
        plugin.targetPage = page;
        plugin.context = GetModel();
        const bool imported = plugin.loadFile(path, 0, 0);
        said = plugin.errorText;
        leftOut = plugin.leftOut;
        sheet = plugin.canvas;
        if (!imported && said.isEmpty())
            said = tr("The SVG file %1 was not imported.").arg(QDir::toNativeSeparators(path));
    }
    QGuiApplication::restoreOverrideCursor();
    PlaceInSight(this, page, before, sheet);
    // A file that gave nothing, or only part of itself, or that left
    // something out, says so once the wait cursor is gone.
    TellImportOutcome(path, said, leftOut);
    // The page marked the file changed as the shapes went in; the import
    // itself is no undo step.
    if (page->count() != before)
        UpdateObjectsTree();
    Redraw();
}
