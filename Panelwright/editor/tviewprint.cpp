// Printing the shown page: one page unit per printer device pixel, cut into
// sheet-sized tiles printed row by row, one tile per sheet; the print
// dialog, the print preview and the PDF file.
#include "Panelwright/editor/tview.h"

#include "Panelwright/editor/diagramscene.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvdrawview.h"

#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>

namespace {

// Full-page printing in screen resolution: the sheet's device pixels are
// the units of the tiles.
void SetUpPrinter(QPrinter &printer)
{
    printer.setFullPage(true);
}

// A tile side rounded down to a multiple of 16; a rounded-up side would
// run past the sheet and its last pixels would never print.
int RoundTileSide(int side)
{
    const int rounded = side & ~15;
    return rounded > 0 ? rounded : side;
}

} // namespace

QSize TView::PrintTileSize(QPrinter *printer, bool round16)
{
    if (!printer)
        return QSize(0, 0);
    const int resolution = printer->resolution();
    const QPageLayout layout = printer->pageLayout();
    int width = layout.paintRectPixels(resolution).width();
    int height = layout.fullRectPixels(resolution).height();
    if (round16) {
        width = RoundTileSide(width);
        height = RoundTileSide(height);
    }
    return QSize(width, height);
}

int TView::PrintTileCount(const GVPSize &page, const QSize &tile)
{
    if (tile.height() <= 0)
        return 1;
    const qint64 columns = tile.width() > 0 ? (qint64(page.cx) + tile.width() - 1) / tile.width() : 0;
    const qint64 rows = (qint64(page.cy) + tile.height() - 1) / tile.height();
    return int(qBound<qint64>(1, columns * rows, INT_MAX));
}

void TView::printPage()
{
    QPrinter printer(QPrinter::ScreenResolution);
    SetUpPrinter(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Orvane Print"));
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return;
    PrintTiles(&printer, PrintTileSize(&printer, false), false);
}

void TView::PrintPreview()
{
    QPrinter printer(QPrinter::ScreenResolution);
    SetUpPrinter(printer);
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintPreviewDialog dialog(&printer, this, windowFlags() | Qt::WindowMinMaxButtonsHint);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, &TView::printPreview);
    RunHMIDialog(dialog);
}

void TView::printPagePdf()
{
    const QString file = GVChooseSaveFile(window(), tr("Save to PDF"), QString(),
                                          QStringLiteral("%1 (*.pdf)").arg(tr("Orvane")));
    if (file.isEmpty())
        return;
    QPrinter printer(QPrinter::ScreenResolution);
    SetUpPrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printPreview(&printer);
}

void TView::printPreview(QPrinter *printer)
{
    if (!printer)
        return;
    EndEditing(0, CPoint(0, 0));
    printer->setFullPage(true);
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    PrintTiles(printer, PrintTileSize(printer, true), true);
}

void TView::PrintTiles(QPrinter *printer, const QSize &tile, bool clip)
{
    CDC painter;
    if (!painter.begin(printer))
        return;
    const int tw = tile.width();
    const int th = tile.height();
    const GVPSize size = GetPageSize();
    // Window and viewport alike: one page unit per device pixel.
    const QRect sheet(0, 0, tw, th);
    painter.setWindow(sheet);
    painter.setViewport(sheet);
    painter.scale(1, 1);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (clip)
        painter.setClipRect(sheet);
    CGVDrawView *view = GetModel() ? GetDrawView() : nullptr;
    const GVPSize paper(tw, th);
    const int count = PrintTileCount(size, tile);
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            printer->newPage();
        GVPRect r(0, 0, 0, 0);
        if (tw > 0 && th > 0 && view)
            r = view->GetCurrentPrintPosition(size, paper, i);
        painter.setViewport(sheet);
        if (m_scene)
            m_scene->render(&painter, QRectF(0, 0, tw, th), QRectF(r.left, r.top, tw, th), Qt::KeepAspectRatio);
        if (view) {
            painter.save();
            painter.translate(-r.left, -r.top);
            GVBasePainter device;
            device.SetDC(&painter);
            view->DoPrint(&device, GVPRect(r.left, r.top, qMin(r.right, int(size.cx)), qMin(r.bottom, int(size.cy))),
                          0);
            painter.restore();
        }
    }
    painter.end();
}
