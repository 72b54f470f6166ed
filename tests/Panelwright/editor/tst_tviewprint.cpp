#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "testeditorhost.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QtTest>
#include <QtWidgets/QFileDialog>

#include <functional>
#include <memory>

namespace {

const QColor kBack(0, 160, 0);
const QColor kRed(220, 0, 0);
const QColor kBlue(0, 0, 220);
const QColor kYellow(230, 230, 0);
const QColor kPaper(255, 255, 255);

GVPColor G(const QColor &c)
{
    return GVPColor(quint32(c.red()) << 16 | quint32(c.green()) << 8 | quint32(c.blue()));
}

// The sheet of a full-page PDF printer in screen resolution, as the
// commands make it.
QSize SheetSize(bool a4 = false)
{
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setFullPage(true);
    printer.setOutputFormat(QPrinter::PdfFormat);
    if (a4)
        printer.setPageSize(QPageSize(QPageSize::A4));
    const QRect full = printer.pageLayout().fullRectPixels(printer.resolution());
    return full.size();
}

int RoundDown16(int v)
{
    return v - v % 16;
}

// A page of w x h on a green background with a red band across the first
// tile's right edge and a blue band across its bottom edge (tiles of tw x th),
// and yellow stripes just past those edges: a tile rounded up would lose
// them between the sheet's edge and its own.
struct PrintEditor
{
    PrintEditor(int w, int h, int tw, int th)
    {
        page = view.GetPage();
        while (page->count())
            delete page->RemoveObject(0);
        page->SetSize(GVPSize(w, h));
        scene.SetSize(GVPSize(w, h));
        page->SetBackColor(G(kBack));
        add(GVPRect(tw - 40, 100, tw + 40, 300), kRed);
        add(GVPRect(100, th - 40, 300, th + 40), kBlue);
        add(GVPRect(tw + 1, 500, tw + 12, 700), kYellow);
        add(GVPRect(350, th + 1, 700, th + 12), kYellow);
        view.UpdateSceneRect();
    }
    void add(const GVPRect &r, const QColor &colour)
    {
        CGVDrawShape *shape = PVDraw()->MakeNewObject(100, 3, page, view.GetModel());
        shape->NbcSetLogicRect(r);
        shape->SetModel(view.GetModel());
        shape->SetBkColor(G(colour));
        shape->SetLineColor(G(colour));
        shape->SetBrushType(1);
        page->InsertObject(shape, 0xFFFF);
        colours << colour;
    }
    // The colour the page has at p, or paper outside it.
    QColor pageColour(int x, int y) const
    {
        const GVPSize size = page->GetSize();
        if (x < 0 || y < 0 || x >= size.cx || y >= size.cy)
            return kPaper;
        for (unsigned long i = page->count(); i-- > 0;) {
            const GVPRect r = page->GetObj(i)->GetSnapRect();
            if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom)
                return colours.value(int(i));
        }
        return kBack;
    }

    TestEditorHost host;
    DiagramScene scene;
    TView view{&scene};
    CGVPage *page = nullptr;
    QVector<QColor> colours;
};

bool Close(const QColor &a, const QColor &b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
            && qAbs(a.blue() - b.blue()) <= tolerance;
}

int PdfPages(const QString &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(60000) || info.exitCode() != 0)
        return -1;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(QString::fromLatin1(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Sheet n (1-based) rendered by pdftoppm at the printer's resolution.
QImage PdfSheet(const QString &pdf, int n, int dpi)
{
    const QString stem = pdf + QStringLiteral(".sheet%1").arg(n);
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"), QString::number(n),
                  QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                  pdf, stem});
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return QImage();
    return QImage(stem + QStringLiteral(".png"));
}

// Sample points of one sheet against the page area of its tile (left, top)
// and the paper beyond the tile or the page.
QString CompareSheet(const QImage &sheet, const PrintEditor &editor, int left, int top, int tw, int th,
                     bool clipped)
{
    const QVector<int> xs = {3, 200, tw / 2, tw - 3, tw + 4};
    const QVector<int> ys = {3, 200, th / 2, th - 3, th + 2};
    const GVPSize size = editor.page->GetSize();
    for (int y : ys) {
        for (int x : xs) {
            if (x >= sheet.width() || y >= sheet.height())
                continue;
            const bool beyondTile = x >= tw || y >= th;
            if (beyondTile && !clipped)
                continue;
            // Anything past the page's edge, within three pixels, may blend.
            const int px = left + x, py = top + y;
            if (qAbs(px - size.cx) < 3 || qAbs(py - size.cy) < 3)
                continue;
            const QColor expected = beyondTile ? kPaper : editor.pageColour(px, py);
            const QColor got = sheet.pixelColor(x, y);
            if (!Close(got, expected))
                return QStringLiteral("sheet (%1, %2), page (%3, %4): %5 instead of %6")
                    .arg(x)
                    .arg(y)
                    .arg(px)
                    .arg(py)
                    .arg(got.name(), expected.name());
        }
    }
    return QString();
}

} // namespace

// Printing the page in sheet-sized tiles: the tile sizes, the preview
// painted through its paintRequested and plain printing; the PDF command's
// page on one sheet; each checked by pdfinfo's page count and pdftoppm's
// pixels.
class tst_TViewPrint : public QObject
{
    Q_OBJECT
    std::function<int(QDialog &)> m_dialog;
    QStringList m_shown;

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void tileSize();
    void tileCount_data();
    void tileCount();
    void pdfOnOneSheet_data();
    void pdfOnOneSheet();
    void pdfCancelled();
    void previewPaintRequested();
    void plainPrintUnrounded();
    void printCancelled();
};

void tst_TViewPrint::initTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
    SetHMIDialogHook([this](QDialog &dialog) {
        m_shown << QLatin1String(dialog.metaObject()->className());
        return m_dialog ? m_dialog(dialog) : int(QDialog::Rejected);
    });
}

void tst_TViewPrint::init()
{
    m_dialog = nullptr;
    m_shown.clear();
}

void tst_TViewPrint::cleanupTestCase()
{
    SetHMIDialogHook({});
}

// Preview and PDF tiles are the sheet rounded down to multiples of 16,
// never past the sheet; plain printing takes the sheet as it is.
void tst_TViewPrint::tileSize()
{
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setFullPage(true);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QSize sheet = printer.pageLayout().fullRectPixels(printer.resolution()).size();
    QCOMPARE(TView::PrintTileSize(&printer, false), sheet);
    const QSize rounded = TView::PrintTileSize(&printer, true);
    QCOMPARE(rounded, QSize(RoundDown16(sheet.width()), RoundDown16(sheet.height())));
    QVERIFY(rounded.width() <= sheet.width() && rounded.height() <= sheet.height());
    // A4 at 96 dpi: 793 or 794 by 1123 as the pixels are rounded.
    if (printer.resolution() == 96)
        QCOMPARE(rounded, QSize(784, 1120));
    QCOMPARE(TView::PrintTileSize(nullptr, true), QSize(0, 0));
}

void tst_TViewPrint::tileCount_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QSize>("tile");
    QTest::addColumn<int>("count");
    QTest::newRow("smaller than the sheet") << QSize(300, 200) << QSize(784, 1120) << 1;
    QTest::newRow("exactly one tile") << QSize(784, 1120) << QSize(784, 1120) << 1;
    QTest::newRow("one pixel past both edges") << QSize(785, 1121) << QSize(784, 1120) << 4;
    QTest::newRow("2000 square, rounded tiles") << QSize(2000, 2000) << QSize(784, 1120) << 6;
    QTest::newRow("2000 square, plain tiles") << QSize(2000, 2000) << QSize(794, 1123) << 6;
    QTest::newRow("wide strip") << QSize(1600, 500) << QSize(784, 1120) << 3;
    QTest::newRow("no tile width") << QSize(2000, 2000) << QSize(0, 1120) << 1;
    QTest::newRow("no tile height") << QSize(2000, 2000) << QSize(784, 0) << 1;
    QTest::newRow("empty page") << QSize(0, 0) << QSize(784, 1120) << 1;
}

void tst_TViewPrint::tileCount()
{
    QFETCH(QSize, page);
    QFETCH(QSize, tile);
    QFETCH(int, count);
    QCOMPARE(TView::PrintTileCount(GVPSize(page.width(), page.height()), tile), count);
}

void tst_TViewPrint::pdfOnOneSheet_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("smaller than the sheet") << QSize(500, 400) << true;
    QTest::newRow("2000 square") << QSize(2000, 2000) << false;
    QTest::newRow("wide") << QSize(1600, 1000) << true;
    QTest::newRow("high") << QSize(700, 1500) << false;
}

// The PDF command: the whole page on one sheet, landscape when wider than
// high, scaled to fill the sheet and centred on it; every band of the page
// shows where the scaled page puts it and the paper around it stays white.
void tst_TViewPrint::pdfOnOneSheet()
{
    QFETCH(QSize, page);
    QFETCH(bool, landscape);
    PrintEditor editor(page.width(), page.height(), 400, 300);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    QString caption, filter;
    m_dialog = [&](QDialog &dialog) {
        auto *files = qobject_cast<QFileDialog *>(&dialog);
        if (!files)
            return int(QDialog::Rejected);
        caption = files->windowTitle();
        filter = files->nameFilters().join(QLatin1Char(';'));
        files->selectFile(pdf);
        return int(QDialog::Accepted);
    };
    editor.view.printPagePdf();
    QCOMPARE(m_shown, QStringList{QStringLiteral("QFileDialog")});
    QCOMPARE(caption, QStringLiteral("Save to PDF"));
    QCOMPARE(filter, QStringLiteral("Orvane (*.pdf)"));
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(PdfPages(pdf), 1);
    const int dpi = QPrinter(QPrinter::ScreenResolution).resolution();
    const QImage sheet = PdfSheet(pdf, 1, dpi);
    QVERIFY(!sheet.isNull());
    QCOMPARE(sheet.width() > sheet.height(), landscape);
    const QSize portrait = SheetSize();
    const QSize expectedSheet = landscape ? portrait.transposed() : portrait;
    QVERIFY(qAbs(sheet.width() - expectedSheet.width()) <= 1 && qAbs(sheet.height() - expectedSheet.height()) <= 1);
    const double fit = std::min(sheet.width() / double(page.width()), sheet.height() / double(page.height()));
    const QPointF at((sheet.width() - page.width() * fit) / 2, (sheet.height() - page.height() * fit) / 2);
    QVERIFY(at.x() < 1.5 || at.y() < 1.5);
    // Samples away from colour edges: the page's colour, scaled into place.
    const int margin = int(std::ceil(4 / fit)) + 1;
    for (int j = 1; j < 40; ++j) {
        for (int i = 1; i < 40; ++i) {
            const int px = page.width() * i / 40, py = page.height() * j / 40;
            const QColor expected = editor.pageColour(px, py);
            bool plain = true;
            for (const QPoint &d : {QPoint(-margin, 0), QPoint(margin, 0), QPoint(0, -margin), QPoint(0, margin)})
                plain = plain && editor.pageColour(px + d.x(), py + d.y()) == expected;
            if (!plain)
                continue;
            const QPoint s(int(at.x() + px * fit), int(at.y() + py * fit));
            QVERIFY2(Close(sheet.pixelColor(s), expected),
                     qPrintable(QStringLiteral("page (%1, %2) at (%3, %4): %5 instead of %6")
                                    .arg(px).arg(py).arg(s.x()).arg(s.y())
                                    .arg(sheet.pixelColor(s).name(), expected.name())));
        }
    }
    // Beside a page of other proportions, the paper.
    if (at.x() > 4)
        QVERIFY(Close(sheet.pixelColor(int(at.x()) / 2, sheet.height() / 2), kPaper));
    if (at.y() > 4)
        QVERIFY(Close(sheet.pixelColor(sheet.width() / 2, int(at.y()) / 2), kPaper));
}

// No file name: no file and nothing printed.
void tst_TViewPrint::pdfCancelled()
{
    PrintEditor editor(2000, 2000, 784, 1120);
    QTemporaryDir dir;
    m_dialog = [](QDialog &) { return int(QDialog::Rejected); };
    editor.view.printPagePdf();
    QCOMPARE(m_shown, QStringList{QStringLiteral("QFileDialog")});
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// The preview dialog shows one preview page per tile, and a PDF printer
// handed to its paintRequested gets the same tiles.
void tst_TViewPrint::previewPaintRequested()
{
    const QSize sheet = SheetSize();
    const int tw = RoundDown16(sheet.width());
    const int th = RoundDown16(sheet.height());
    PrintEditor editor(2 * tw + 100, th + 100, tw, th);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
    int previewPages = -1;
    Qt::WindowFlags flags;
    m_dialog = [&](QDialog &dialog) {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(&dialog);
        if (!preview)
            return int(QDialog::Rejected);
        flags = preview->windowFlags();
        auto *widget = preview->findChild<QPrintPreviewWidget *>();
        if (!widget)
            return int(QDialog::Rejected);
        widget->updatePreview();
        previewPages = widget->pageCount();
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        emit preview->paintRequested(&printer);
        return int(QDialog::Accepted);
    };
    editor.view.PrintPreview();
    QCOMPARE(m_shown, QStringList{QStringLiteral("QPrintPreviewDialog")});
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint) && flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(previewPages, 3 * 2);
    QCOMPARE(PdfPages(pdf), 3 * 2);
    const int dpi = QPrinter(QPrinter::ScreenResolution).resolution();
    // Sheet 4 starts the second row: the page from (0, th) on.
    const QImage fourth = PdfSheet(pdf, 4, dpi);
    QVERIFY(!fourth.isNull());
    QVERIFY(Close(fourth.pixelColor(200, 3), kBlue));
    QVERIFY(Close(fourth.pixelColor(tw / 2, 50), kBack));
    QVERIFY(Close(fourth.pixelColor(tw / 2, 150), kPaper));
    const QString why = CompareSheet(PdfSheet(pdf, 2, dpi), editor, tw, 0, tw, th, true);
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

// Plain printing cuts the page into sheets as they are: a page one rounded
// tile and a bit wide takes two columns, not three, and the first sheet
// prints up to its own edge.
void tst_TViewPrint::plainPrintUnrounded()
{
    const QSize sheet = SheetSize(true);
    const int tw = sheet.width();
    const int th = sheet.height();
    const int rounded = RoundDown16(tw);
    QVERIFY(rounded < tw);
    // Wider than two rounded tiles, narrower than two sheets.
    const int w = 2 * rounded + (tw - rounded) / 2 + 1;
    PrintEditor editor(w, th / 2, tw, th);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    QString title;
    m_dialog = [&](QDialog &dialog) {
        auto *print = qobject_cast<QPrintDialog *>(&dialog);
        if (!print)
            return int(QDialog::Rejected);
        title = print->windowTitle();
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        print->printer()->setPageSize(QPageSize(QPageSize::A4));
        return int(QDialog::Accepted);
    };
    editor.view.printPage();
    QCOMPARE(m_shown, QStringList{QStringLiteral("QPrintDialog")});
    QCOMPARE(title, QStringLiteral("Orvane Print"));
    QCOMPARE(PdfPages(pdf), 2);
    const int dpi = QPrinter(QPrinter::ScreenResolution).resolution();
    const QImage first = PdfSheet(pdf, 1, dpi);
    QVERIFY(!first.isNull());
    QString why = CompareSheet(first, editor, 0, 0, tw, th, false);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    // The red band runs to the sheet's last columns.
    QVERIFY(Close(first.pixelColor(tw - 3, 200), kRed));
    why = CompareSheet(PdfSheet(pdf, 2, dpi), editor, tw, 0, tw, th, false);
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

// A cancelled print dialog prints nothing.
void tst_TViewPrint::printCancelled()
{
    PrintEditor editor(2000, 2000, 794, 1123);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("never.pdf"));
    m_dialog = [&](QDialog &dialog) {
        if (auto *print = qobject_cast<QPrintDialog *>(&dialog)) {
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
        }
        return int(QDialog::Rejected);
    };
    editor.view.printPage();
    QCOMPARE(m_shown, QStringList{QStringLiteral("QPrintDialog")});
    QVERIFY(!QFile::exists(pdf));
}

QTEST_MAIN(tst_TViewPrint)
#include "tst_tviewprint.moc"
