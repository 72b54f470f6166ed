// Printing the shown page: one page unit per printer device pixel, cut into
// sheet-sized tiles printed row by row, one tile per sheet, through the
// print dialog and the print preview; the PDF file holds the page on one
// sheet, fitted, painted through the print engine, with a picture only
// where a shape paints with what the engine lacks.
#include "Panelwright/editor/tview.h"

#include "Panelwright/editor/diagramscene.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <QtGui/QRegion>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Full-page printing in screen resolution: the sheet's device pixels are
// the units of the tiles.
void SetUpPrinter(QPrinter &printer)
{
    printer.setFullPage(true);
}

// The resolution on the sheet of a shape that goes in as a picture, and the
// largest picture made of one.
const double kPictureDpi = 300.0;
const double kMaxPicturePixels = 4096.0 * 4096.0;

// What the PDF engine draws: everything but composition modes, conical
// gradients and perspective; and it lays gradients that fade out opaque.
const QPaintEngine::PaintEngineFeatures kPdfFeatures = QPaintEngine::PaintEngineFeatures(QPaintEngine::AllFeatures)
    & ~QPaintEngine::PaintEngineFeatures(QPaintEngine::PorterDuff | QPaintEngine::PerspectiveTransform
                                         | QPaintEngine::ObjectBoundingModeGradients
                                         | QPaintEngine::ConicalGradientFill);

// A paint engine that draws nothing and notes whether the painting asked
// for what the PDF engine cannot draw.
class PrintProbeEngine : public QPaintEngine
{
public:
    PrintProbeEngine()
        : QPaintEngine(kPdfFeatures)
    {
    }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        const QPaintEngine::DirtyFlags dirty = state.state();
        if ((dirty & DirtyBrush) && Unprintable(state.brush()))
            lacking = true;
        if ((dirty & DirtyPen) && Unprintable(state.pen().brush()))
            lacking = true;
        if ((dirty & DirtyCompositionMode) && state.compositionMode() != QPainter::CompositionMode_SourceOver)
            lacking = true;
        if ((dirty & DirtyTransform) && state.transform().type() == QTransform::TxProject)
            lacking = true;
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF &, const QTextItem &) override {}
    Type type() const override { return QPaintEngine::User; }

    bool lacking = false;

private:
    static bool Unprintable(const QBrush &brush)
    {
        if (brush.style() == Qt::ConicalGradientPattern)
            return true;
        const QGradient *gradient = brush.gradient();
        if (!gradient)
            return false;
        const QGradientStops stops = gradient->stops();
        return std::any_of(stops.begin(), stops.end(), [](const QGradientStop &stop) { return stop.second.alpha() < 255; });
    }
};

// The device of the probe, measured as the sheet's printer.
class PrintProbeDevice : public QPaintDevice
{
public:
    explicit PrintProbeDevice(const QPrinter &printer)
        : m_printer(printer)
    {
    }
    QPaintEngine *paintEngine() const override { return &m_engine; }
    int devType() const override { return QInternal::Printer; }
    bool Lacking() const { return m_engine.lacking; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_printer.width();
        case PdmHeight: return m_printer.height();
        case PdmWidthMM: return m_printer.widthMM();
        case PdmHeightMM: return m_printer.heightMM();
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX: return m_printer.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY: return m_printer.logicalDpiY();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QPrinter &m_printer;
    mutable PrintProbeEngine m_engine;
};

// Whether the shape, painted as the page prints it, asks for what the print
// engine lacks.
bool PaintsBeyondPrintEngine(CGVDrawView &view, CGVDrawShape &shape, const QPrinter &printer, const GVPRect &page)
{
    FXPainter *fx = view.GetFxPainter();
    if (!fx)
        return false;
    PrintProbeDevice probe(printer);
    {
        CDC dc(&probe);
        GVBasePainter device;
        device.SetDC(&dc);
        GVBasePainter *shown = fx->mpPainter;
        fx->mpPainter = &device;
        GVXPaintInfoRec info;
        info.aDirtyRect = page;
        info.aCheckRect = page;
        info.bPrinter = 1;
        shape.m_bSelected = 0;
        shape.DoPreProp();
        shape.Paint(*fx, info);
        fx->mpPainter = shown;
    }
    return probe.Lacking();
}


// coordinates of the page.
void PrintPagePart(CGVDrawView &view, QPainter &painter, const GVPSize &size)
{
    GVBasePainter device;
    device.SetDC(static_cast<CDC *>(&painter));
    view.DoPrint(&device, GVPRect(0, 0, size.cx, size.cy), 0);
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
    PrintFitted(&printer);
}

void TView::PrintFitted(QPrinter *printer)
{
    EndEditing(0, CPoint(0, 0));
    const GVPSize size = GetPageSize();
    CGVDrawView *view = GetModel() ? GetDrawView() : nullptr;
    CGVPage *page = GetPage();
    if (!printer || !view || !page || size.cx <= 0 || size.cy <= 0)
        return;
    printer->setFullPage(true);
    printer->setPageOrientation(size.cx > size.cy ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    const QRect sheet = printer->pageLayout().fullRectPixels(printer->resolution());
    const double fit = std::min(sheet.width() / double(size.cx), sheet.height() / double(size.cy));
    const QPointF origin(sheet.left() + (sheet.width() - size.cx * fit) / 2,
                         sheet.top() + (sheet.height() - size.cy * fit) / 2);
    // The shapes that paint with what the print engine lacks go in as
    // pictures of their part of the page; the rest is painted through it.
    const QRect pageRect(0, 0, size.cx, size.cy);
    const GVPRect whole(0, 0, size.cx, size.cy);
    QVector<QRect> pictures;
    QRegion painted(pageRect);
    for (unsigned long i = 0; i < page->count(); ++i) {
        CGVDrawShape *shape = page->GetObj(i);
        if (!shape || !whole.IsOver(shape->GetBoundRect()) || !PaintsBeyondPrintEngine(*view, *shape, *printer, whole))
            continue;
        const GVPRect &b = shape->GetBoundRect();
        const QRect part = QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom)).adjusted(-1, -1, 1, 1) & pageRect;
        if (part.isEmpty())
            continue;
        pictures << part;
        painted -= part;
    }
    CDC painter;
    if (!painter.begin(printer))
        return;
    painter.translate(origin);
    painter.scale(fit, fit);
    painter.save();
    painter.setClipRegion(painted);
    PrintPagePart(*view, painter, size);
    painter.restore();
    // Pixels per page unit for the picture resolution on the sheet.
    const double pixels = fit * kPictureDpi / printer->resolution();
    for (const QRect &part : qAsConst(pictures)) {
        const double scale = std::min(pixels, std::sqrt(kMaxPicturePixels / (double(part.width()) * part.height())));
        QImage picture(std::max(1, int(std::ceil(part.width() * scale))), std::max(1, int(std::ceil(part.height() * scale))),
                       QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            CDC dc(&picture);
            dc.setRenderHint(QPainter::Antialiasing, true);
            dc.scale(picture.width() / double(part.width()), picture.height() / double(part.height()));
            dc.translate(-part.topLeft());
            dc.setClipRect(part);
            PrintPagePart(*view, dc, size);
        }
        painter.drawImage(QRectF(part), picture);
    }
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
