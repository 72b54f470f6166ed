// Printing the shown page: one page unit per printer device pixel, cut into
// sheet-sized tiles printed row by row, one tile per sheet, through the
// print dialog and the print preview; the PDF file holds the page on one
// sheet, fitted.
#include "Panelwright/editor/tview.h"

#include "Panelwright/editor/diagramscene.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvdrawview.h"

#include <QtGui/QImage>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>

#include <algorithm>
#include <cmath>

namespace {

// Full-page printing in screen resolution: the sheet's device pixels are
// the units of the tiles.
void SetUpPrinter(QPrinter &printer)
{
    printer.setFullPage(true);
}

// The largest picture of the page a PDF sheet is made from.
const double kMaxPrintPixels = 4096.0 * 4096.0;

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
    PrintFitted(&printer);
}

void TView::PrintFitted(QPrinter *printer)
{
    EndEditing(0, CPoint(0, 0));
    const GVPSize size = GetPageSize();
    CGVDrawView *view = GetModel() ? GetDrawView() : nullptr;
    if (!printer || !view || size.cx <= 0 || size.cy <= 0)
        return;
    printer->setFullPage(true);
    printer->setPageOrientation(size.cx > size.cy ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    const QRect sheet = printer->pageLayout().fullRectPixels(printer->resolution());
    const double fit = std::min(sheet.width() / double(size.cx), sheet.height() / double(size.cy));
    const QRectF target(sheet.left() + (sheet.width() - size.cx * fit) / 2,
                        sheet.top() + (sheet.height() - size.cy * fit) / 2, size.cx * fit, size.cy * fit);
    // Painted as the screen and the picture export paint it, into a picture
    // of at least one pixel per sheet pixel (a print engine lacks some of
    // what the widgets draw with), within a bounded size.
    const double pixels = double(size.cx) * size.cy;
    const double scale = std::min(std::max(1.0, fit), std::sqrt(kMaxPrintPixels / pixels));
    QImage picture(std::max(1, int(size.cx * scale)), std::max(1, int(size.cy * scale)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        CDC dc(&picture);
        dc.scale(picture.width() / double(size.cx), picture.height() / double(size.cy));
        GVBasePainter device;
        device.SetDC(&dc);
        view->DoPrint(&device, GVPRect(0, 0, size.cx, size.cy), 0);
    }
    CDC painter;
    if (!painter.begin(printer))
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, picture);
    painter.end();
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
