// Export to PDF from the File menu of the designer's page window: the page
// goes through the print engine, its texts as text and its lines as lines,
// and only a widget that paints with what the engine lacks goes in as a
// picture, at 300 dpi or more; poppler's pdftotext, pdfimages and pdftoppm
// read the file back.
#include "filecommands.h"
#include "pagewindow.h"

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/shapes/gvpathshape.h"
#include "tests/peerrequired.h"

#include <QtCore/QRegularExpression>

namespace {

// Pixels whose channels differ by more than the tolerance.
int Differing(const QImage &a, const QImage &b, int tolerance)
{
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) > tolerance || qAbs(qGreen(p) - qGreen(q)) > tolerance
                || qAbs(qBlue(p) - qBlue(q)) > tolerance)
                ++count;
        }
    return count;
}

struct PdfImage
{
    QSize pixels;
    int xPpi = 0;
    int yPpi = 0;
};

// The pictures pdfimages -list names, masks included.
QList<PdfImage> PdfImages(const QByteArray &list)
{
    QList<PdfImage> images;
    for (const QString &line : QString::fromLatin1(list).split(QLatin1Char('\n'))) {
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        bool page = false;
        if (f.size() < 14 || (f.at(0).toInt(&page), !page))
            continue;
        images.append({QSize(f.at(3).toInt(), f.at(4).toInt()), f.at(12).toInt(), f.at(13).toInt()});
    }
    return images;
}

} // namespace

class tst_PdfExport : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.dir.isValid());
        m_fx.setUp();
    }
    void init() { m_fx.reset(); }
    void pageGoesThroughThePrintEngine_data();
    void pageGoesThroughThePrintEngine();
};

void tst_PdfExport::pageGoesThroughThePrintEngine_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1600 x 1000") << QSize(1600, 1000);
    QTest::newRow("400 x 300") << QSize(400, 300);
}

// Two texts, a line, a filled rectangle and a gauge: the texts are text in
// the file, the sheet shows the page's own painting, and no picture in it
// is below 300 dpi or as large as the page.
void tst_PdfExport::pageGoesThroughThePrintEngine()
{
    QFETCH(QSize, size);
    GV_REQUIRE_PROGRAMS("the PDF export", "pdftotext", "pdfimages", "pdftoppm");
    PageWindow p(m_fx);
    p.page->SetSize(GVPSize(size.width(), size.height()));
    p.view->GetScene()->SetSize(GVPSize(size.width(), size.height()));
    p.page->SetBackColor(GVPColor(0xF0F0E0));
    const int u = size.width() / 40; // one fortieth of the page's width
    const auto text = [&](const QString &words, const QRect &r) {
        CGVDrawShape *shape = p.add(16, GVPRect(r.left(), r.top(), r.right(), r.bottom()));
        shape->SetEditText(words);
        shape->SetPointSize(std::max(8, u));
        shape->SetFontColor(GVPColor(0x000000));
        return shape;
    };
    text(QStringLiteral("Tank level"), QRect(2 * u, 2 * u, 14 * u, 3 * u));
    text(QStringLiteral("Pump running"), QRect(2 * u, 6 * u, 14 * u, 3 * u));
    auto *line = static_cast<CGVPathShape *>(PVDraw()->MakeNewObject(100, 9, p.page, p.model));
    YPLXPolygon poly(2);
    poly.Insert(0, GVPPoint(2 * u, size.height() - 3 * u), XPOLY_NORMAL);
    poly.Insert(1, GVPPoint(20 * u, size.height() - 8 * u), XPOLY_NORMAL);
    YPLXPolyPolygon outlines;
    outlines.Insert(poly);
    line->NbcSetPathPoly(outlines);
    line->SetModel(p.model);
    line->SetLineWidth(std::max(2, u / 4));
    line->SetLineColor(GVPColor(0x2040E0));
    p.page->InsertObject(line, 0xFFFF);
    CGVDrawShape *block = p.add(3, GVPRect(2 * u, 11 * u, 10 * u, 15 * u));
    block->SetBkColor(GVPColor(0xD02020));
    block->SetBrushType(1);
    const int side = std::min(size.width() / 3, size.height() / 2);
    const QRect dial(size.width() - side - 2 * u, 2 * u, side, side);
    CGVDrawShape *gauge = p.add(134, GVPRect(dial.left(), dial.top(), dial.right(), dial.bottom()));
    gauge->DoInit();
    gauge->SetCurrentValue(60);
    p.view->Redraw();

    m_fx.chosenFile = m_fx.dir.filePath(QStringLiteral("page.png"));
    QVERIFY(Choose(p.w, QStringLiteral("Export as image...")));
    const QImage painting = QImage(m_fx.chosenFile).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!painting.isNull());
    const QString pdf = m_fx.dir.filePath(QStringLiteral("page.pdf"));
    QFile::remove(pdf);
    m_fx.chosenFile = pdf;
    QVERIFY(Choose(p.w, QStringLiteral("Export to PDF...")));
    QVERIFY(QFileInfo::exists(pdf));
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(QLatin1Char('\n'))));

    // The texts as text.
    QByteArray words;
    QVERIFY(Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &words));
    QVERIFY2(words.contains("Tank level") && words.contains("Pump running"), words.constData());

    // Pictures only of what needs one: each at 300 dpi or more, none of the
    // whole page.
    QByteArray list;
    QVERIFY(Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}, &list));
    const QList<PdfImage> images = PdfImages(list);
    const QString listed = QString::fromLatin1(list);
    for (const PdfImage &image : images) {
        QVERIFY2(image.xPpi >= 300 && image.yPpi >= 300, qPrintable(listed));
        // Its extent on the sheet, in inches, against the page's.
        QVERIFY2(image.pixels.width() / double(image.xPpi) < 0.6 * 11.7
                     && image.pixels.height() / double(image.yPpi) < 0.8 * 8.3,
                 qPrintable(listed));
    }

    // The sheet drawn by pdftoppm is the page's own painting, scaled into
    // place, region by region.
    const PdfSheet sheet(pdf, m_fx.dir.filePath(QStringLiteral("sheet")), size);
    QVERIFY2(!sheet.image.isNull(), "pdftoppm drew no sheet");
    QVERIFY(sheet.image.width() > sheet.image.height());
    const QImage expected = painting.scaled(sheet.fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage shown = sheet.page();
    const struct
    {
        const char *what;
        QRect area;
    } regions[] = {
        {"texts", QRect(2 * u, 2 * u, 14 * u, 7 * u)},
        {"line", QRect(2 * u, size.height() - 8 * u, 18 * u, 5 * u)},
        {"block", QRect(2 * u, 11 * u, 8 * u, 4 * u)},
        {"gauge", dial},
        {"page", QRect(20 * u, dial.bottom() + u, size.width() - 22 * u, size.height() - dial.bottom() - 2 * u)},
    };
    for (const auto &region : regions) {
        const QRect area = sheet.scaled(region.area).intersected(shown.rect());
        QVERIFY(!area.isEmpty());
        // Painted at the sheet's resolution against a scaled picture: edges
        // differ, faces do not.
        const int differing = Differing(shown.copy(area), expected.copy(area), 64);
        QVERIFY2(differing <= area.width() * area.height() / 10,
                 qPrintable(QStringLiteral("%1: %2 of %3 pixels").arg(QLatin1String(region.what)).arg(differing)
                                .arg(area.width() * area.height())));
    }
}

QTEST_MAIN(tst_PdfExport)
#include "tst_pdfexport.moc"
