// The barcode frame (build protocols, primitive list, render loop) and the
// Qt renderer, judged by a recording renderer and by pixels.

#include "Panelwright/import/gvbarcode.h"
#include "Panelwright/import/gvbarcodecode39.h"
#include "Panelwright/import/gvbarcodeqtrenderer.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

namespace {

// Writes one line per call so that the order of the draw calls shows.
class RecordingRenderer : public gvbarcode::Renderer
{
public:
    // Numbers are written in their shortest form, so 40.0 appears as 40 in the expected lists.
    QStringList calls;
    void beginDrawing(double w, double h) override { calls << QStringLiteral("begin %1 %2").arg(w).arg(h); }
    void endDrawing() override { calls << QStringLiteral("end"); }
    void drawLine(double x, double y, double w, double h) override
    {
        calls << QStringLiteral("line %1 %2 %3 %4").arg(x).arg(y).arg(w).arg(h);
    }
    void drawBox(double x, double y, double w, double h) override
    {
        calls << QStringLiteral("box %1 %2 %3 %4").arg(x).arg(y).arg(w).arg(h);
    }
    void drawText(double x, double y, double size, const std::string& text) override
    {
        // The text is inserted last, because a % followed by a digit in it would otherwise be
        // taken for a place marker by the next arg().
        calls << QStringLiteral("text %1 %2 %3 %4").arg(x).arg(y).arg(size).arg(QString::fromStdString(text));
    }
    void drawRing(double x, double y, double r, double w) override
    {
        calls << QStringLiteral("ring %1 %2 %3 %4").arg(x).arg(y).arg(r).arg(w);
    }
    void drawHexagon(double x, double y, double h) override
    {
        calls << QStringLiteral("hexagon %1 %2 %3").arg(x).arg(y).arg(h);
    }
};

// A kind of primitive that the render loop has no draw call for.
class OtherPrimitive : public gvbarcode::DrawingPrimitive
{
public:
    OtherPrimitive() : DrawingPrimitive(1, 1) {}
};

// A linear symbology that lays out one of each primitive kind, and logs the
// order of its build steps.
class AllKinds : public gvbarcode::Barcode1dBase
{
public:
    // Grows over several builds until a test clears it.
    QStringList steps;

protected:
    // Refuses one word, so that a test can reach the rejected path at will.
    bool validate(const std::string& raw) override
    {
        steps << "validate";
        return raw != "bad";
    }
    // The added ! marks the prepared form, and encode() adds the angle brackets. The arguments
    // logged by layOut() then show which form of the data arrived where.
    std::string prepareData(const std::string& raw) override
    {
        steps << "prepareData";
        return raw + "!";
    }
    std::string encode(const std::string& prepared) override
    {
        steps << "encode";
        return "<" + prepared + ">";
    }
    // Gets the raw data, so no ! appears in the text.
    std::string makeDisplayText(const std::string& raw) override
    {
        steps << "makeDisplayText";
        return raw;
    }
    // w and h come in as the requested size and go out as the real one.
    void layOut(const std::string& coded, const std::string& text, const std::string& prepared, double& w,
                double& h) override
    {
        steps << QStringLiteral("layOut %1 %2 %3 %4 %5")
                     .arg(QString::fromStdString(coded), QString::fromStdString(text),
                          QString::fromStdString(prepared))
                     .arg(w)
                     .arg(h);
        // The kinds are mixed on purpose in this order: a renderer that draws them grouped by kind
        // would show in the recorded calls.
        addHexagon(1, 2, 3);
        addLine(4, 5, 6, 7);
        addRing(8, 9, 10, 11);
        addText(12, 13, 14, text);
        addBox(15, 16, 17, 18);
        // Differs from the sizes the tests request, so it is clear which of the two the barcode
        // reports.
        w = 40;
        h = 30;
    }
};

// An encoder that fails after it has filled the matrix. layOut() would leave a box and a size of
// 5, so calling it in spite of the failure would show in matrixEncoderFailure().
class FailingMatrix : public gvbarcode::Barcode2dBase
{
protected:
    bool validate(const std::string&) override { return true; }
    bool encode(const std::string&, gvbarcode::ModuleMatrix& m) override
    {
        m.resize(3, 3);
        return false;
    }
    void layOut(const gvbarcode::ModuleMatrix&, double& w, double& h) override
    {
        addBox(0, 0, 1, 1);
        w = h = 5;
    }
};

int DarkColumns(const QImage& image, int row)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        n += qGray(image.pixel(x, row)) < 128;
    return n;
}

} // namespace

// The slots here share no state: the barcodes, images and painters are local to each test.
class TestBarcodeFrame : public QObject
{
    Q_OBJECT

private slots:
    void buildOrderAndRenderOrder();
    void emptyAndRejectedData();
    void rebuildReplacesPrimitives();
    void flagsTakeEffectAtNextBuild();
    void matrixEncoderFailure();
    void moduleMatrix();
    void renderSkipsUnknownPrimitives();
    void rendererWithoutPainterDrawsNothing();
    void barFillsExactlyItsWidth_data();
    void barFillsExactlyItsWidth();
    void ringLineCentredOnRadius();
    void boxAndHexagon();
    void painterStateRestored();
    void textCentredOnBaseline();
};

void TestBarcodeFrame::buildOrderAndRenderOrder()
{
    AllKinds barcode;
    barcode.build("ab", 12, 34);
    // The last entry reads: coded <ab!>, display text ab, prepared ab!, requested size 12 x 34.
    // The display text is made although showText was not set.
    QCOMPARE(barcode.steps, QStringList({ "validate", "prepareData", "encode", "makeDisplayText",
                                          "layOut <ab!> ab ab! 12 34" }));
    QVERIFY(!barcode.isEmpty());
    QVERIFY(barcode.isDataValid());
    QCOMPARE(barcode.width(), 40.0);
    QCOMPARE(barcode.height(), 30.0);

    RecordingRenderer r;
    barcode.render(r);
    // The draw calls come in the order in which layOut() added the primitives, framed by begin and
    // end with the final size.
    QCOMPARE(r.calls, QStringList({ "begin 40 30", "hexagon 1 2 3", "line 4 5 6 7", "ring 8 9 10 11",
                                    "text 12 13 14 ab", "box 15 16 17 18", "end" }));
}

void TestBarcodeFrame::emptyAndRejectedData()
{
    AllKinds barcode;
    // A good build comes first, so that a size or primitives left over from it would be noticed.
    barcode.build("ab");
    barcode.build("");
    QVERIFY(barcode.isEmpty());
    QVERIFY(!barcode.isDataValid());
    QCOMPARE(barcode.width(), 0.0);
    QCOMPARE(barcode.height(), 0.0);
    QVERIFY(barcode.primitives().empty());
    RecordingRenderer r;
    barcode.render(r);
    // A symbol without primitives still begins and ends the drawing.
    QCOMPARE(r.calls, QStringList({ "begin 0 0", "end" }));

    barcode.build("ab");
    // Drops the steps of the good build, so that the list below holds those of the rejected one
    // alone.
    barcode.steps.clear();
    barcode.build("bad", 10, 10);
    // A refusal by validate() ends the build before any other step runs.
    QCOMPARE(barcode.steps, QStringList({ "validate" }));
    QVERIFY(!barcode.isEmpty());
    QVERIFY(!barcode.isDataValid());
    QCOMPARE(barcode.width(), 0.0);
    QVERIFY(barcode.primitives().empty());
}

void TestBarcodeFrame::rebuildReplacesPrimitives()
{
    gvbarcode::BarcodeCode39 barcode;
    barcode.build("ABCDEFGH");
    // Copied before the second build, which replaces the list.
    const std::size_t longCount = barcode.primitives().size();
    barcode.build("A");
    // start, A and stop: five bars each
    QCOMPARE(barcode.primitives().size(), std::size_t(15));
    QVERIFY(longCount > 15);
}

void TestBarcodeFrame::flagsTakeEffectAtNextBuild()
{
    gvbarcode::BarcodeCode39 barcode;
    barcode.build("A");
    const std::size_t count = barcode.primitives().size();
    const double width = barcode.width();
    // The setters return the barcode, so they can be chained. They store the flags and leave the
    // finished symbol as it is.
    barcode.setShowText(true).setChecksum(true);
    QVERIFY(barcode.showText());
    QVERIFY(barcode.checksum());
    QCOMPARE(barcode.primitives().size(), count);
    QCOMPARE(barcode.width(), width);
    barcode.build("A");
    QCOMPARE(barcode.primitives().size(), count + 5 + 1); // check character bars and the text
    QVERIFY(barcode.width() > width);
}

void TestBarcodeFrame::matrixEncoderFailure()
{
    FailingMatrix barcode;
    // The requested size must not be reported after a failure, so both sides are expected to be 0.
    barcode.build("x", 100, 100);
    QVERIFY(!barcode.isEmpty());
    QVERIFY(!barcode.isDataValid());
    QCOMPARE(barcode.width(), 0.0);
    QCOMPARE(barcode.height(), 0.0);
    QVERIFY(barcode.primitives().empty());
}

void TestBarcodeFrame::moduleMatrix()
{
    gvbarcode::ModuleMatrix m;
    QCOMPARE(m.columns(), 0);
    QCOMPARE(m.rows(), 0);
    QVERIFY(m.cells().empty());
    m.resize(3, 2);
    // The column comes first. Cells are stored row by row, so column 2 of row 1 in a matrix 3 wide
    // is cell 1 * 3 + 2 = 5.
    m.set(2, 1, 1);
    QCOMPARE(m.cells().size(), std::size_t(6));
    QCOMPARE(int(m.cells()[5]), 1);
    // Resizing clears the cells; the module set before must not turn up in the smaller matrix.
    m.resize(2, 2);
    QCOMPARE(m.cells(), std::vector<unsigned char>(4, 0));
    // One negative side makes both of them 0, not a matrix of 0 x 5.
    m.resize(-1, 5);
    QCOMPARE(m.columns(), 0);
    QCOMPARE(m.rows(), 0);
}

void TestBarcodeFrame::renderSkipsUnknownPrimitives()
{
    std::list<gvbarcode::DrawingPrimitive*> list;
    // Both primitives live on the stack, so the list must not delete them.
    OtherPrimitive other;
    gvbarcode::DrawingPrimitiveBox box(1, 2, 3, 4);
    // The unknown primitive comes first, to show that the loop goes on to the box after it.
    list.push_back(&other);
    list.push_back(&box);
    RecordingRenderer r;
    r.render(5, 6, list);
    QCOMPARE(r.calls, QStringList({ "begin 5 6", "box 1 2 3 4", "end" }));
}

void TestBarcodeFrame::rendererWithoutPainterDrawsNothing()
{
    AllKinds barcode;
    barcode.build("ab");
    gvbarcode::QtRenderer renderer;
    QCOMPARE(renderer.painter(), static_cast<QPainter*>(nullptr));
    barcode.render(renderer); // must not crash

    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QCOMPARE(renderer.setPainter(&painter).painter(), &painter);
    // The renderer keeps a plain pointer, so the painter can be taken away again while it is still
    // active on the image.
    renderer.setPainter(nullptr);
    barcode.render(renderer);
    painter.end();
    QImage white(50, 50, QImage::Format_RGB32);
    white.fill(Qt::white);
    // The image had a painter for a while, yet not one pixel may have changed.
    QCOMPARE(image, white);
}

void TestBarcodeFrame::barFillsExactlyItsWidth_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("w");
    QTest::newRow("narrow") << 10.0 << 1.0;
    QTest::newRow("wide") << 7.0 << 5.0;
    // A bar drawn as a line centred on x would lose its left half outside the image here.
    QTest::newRow("at zero") << 0.0 << 3.0;
}

void TestBarcodeFrame::barFillsExactlyItsWidth()
{
    QFETCH(double, x);
    QFETCH(double, w);
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    gvbarcode::QtRenderer renderer(&painter);
    renderer.beginDrawing(40, 40);
    // x is the left edge of the bar. The wide row with x = 7 and w = 5 has to darken columns 7 to
    // 11, and no others.
    renderer.drawLine(x, 5, w, 20);
    renderer.endDrawing();
    painter.end();
    for (int px = 0; px < 40; ++px) {
        const bool inside = px >= x && px < x + w;
        // Row 15 is about half way down the bar, away from both of its ends.
        QCOMPARE(qGray(image.pixel(px, 15)) < 128, inside);
    }
    // flat caps: the bar ends at its length
    QVERIFY(qGray(image.pixel(int(x), 4)) > 128);
    // The bar starts at 5 and is 20 long, so it fills rows 5 to 24. Square caps would also darken
    // rows 4 and 25, half the bar's width further out.
    QVERIFY(qGray(image.pixel(int(x), 5)) < 128);
    QVERIFY(qGray(image.pixel(int(x), 24)) < 128);
    QVERIFY(qGray(image.pixel(int(x), 25)) > 128);
}

void TestBarcodeFrame::ringLineCentredOnRadius()
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    gvbarcode::QtRenderer renderer(&painter);
    renderer.beginDrawing(100, 100);
    renderer.drawRing(50, 50, 30, 6);
    renderer.endDrawing();
    painter.end();
    // along the row through the centre the line spans 27 to 33 from the centre on both sides
    for (int d = 0; d < 50; ++d) {
        // The pixels 26, 27, 33 and 34 from the centre are not judged, because the curved edge may
        // cover them in part.
        const bool onLine = d >= 28 && d <= 32;
        const bool offLine = d <= 25 || d >= 35;
        if (onLine) {
            QVERIFY2(qGray(image.pixel(50 + d, 50)) < 128, qPrintable(QString::number(d)));
            // The centre lies on the border between pixels 49 and 50, so 49 - d is the mirror
            // image of 50 + d.
            QVERIFY2(qGray(image.pixel(49 - d, 50)) < 128, qPrintable(QString::number(d)));
        }
        if (offLine) {
            QVERIFY2(qGray(image.pixel(50 + d, 50)) > 128, qPrintable(QString::number(d)));
            QVERIFY2(qGray(image.pixel(49 - d, 50)) > 128, qPrintable(QString::number(d)));
        }
    }
}

void TestBarcodeFrame::boxAndHexagon()
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Not black, so that a shape filled with a fixed colour or with the painter's brush would be
    // noticed.
    painter.setPen(QColor(200, 0, 0));
    gvbarcode::QtRenderer renderer(&painter);
    renderer.beginDrawing(60, 60);
    renderer.drawBox(2, 2, 10, 10);
    // x is the middle of the hexagon, y its top vertex and the last value its height, so it
    // reaches from 10 to 50 with its centre at 40,30.
    renderer.drawHexagon(40, 10, 40);
    renderer.endDrawing();
    painter.end();
    // everything in the pen colour
    QCOMPARE(image.pixelColor(2, 2), QColor(200, 0, 0));
    // The box starts at 2 and is 10 wide, so 11 is its last pixel and 12 is already outside.
    QCOMPARE(image.pixelColor(11, 11), QColor(200, 0, 0));
    QCOMPARE(image.pixelColor(12, 12), QColor(Qt::white));
    QCOMPARE(image.pixelColor(40, 30), QColor(200, 0, 0)); // centre of the hexagon
    QCOMPARE(image.pixelColor(55, 12), QColor(Qt::white)); // outside its corner
    QCOMPARE(image.pixelColor(40, 8), QColor(Qt::white)); // above the top vertex
}

void TestBarcodeFrame::painterStateRestored()
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Colour, width, style, cap and join all differ from a plain black bar pen, so a setting that
    // is not put back makes the comparison fail.
    const QPen pen(QColor(10, 20, 30), 3, Qt::DashLine, Qt::RoundCap, Qt::MiterJoin);
    const QBrush brush(QColor(1, 2, 3), Qt::Dense4Pattern);
    painter.setPen(pen);
    painter.setBrush(brush);
    const QFont font = painter.font();
    // Draws one primitive of each kind, so a single render() covers the state changes of all the
    // draw calls.
    AllKinds barcode;
    barcode.build("ab");
    gvbarcode::QtRenderer renderer(&painter);
    barcode.render(renderer);
    QCOMPARE(painter.pen(), pen);
    QCOMPARE(painter.brush(), brush);
    QCOMPARE(painter.font(), font);
    painter.end();
}

void TestBarcodeFrame::textCentredOnBaseline()
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    gvbarcode::QtRenderer renderer(&painter);
    renderer.beginDrawing(200, 100);
    // x is the centre of the text and y its baseline. H has straight edges and nothing below the
    // baseline, which makes it easy to measure.
    renderer.drawText(100, 60, 40, "HHHH");
    renderer.endDrawing();
    painter.end();

    // Start values outside the image on the opposite side, so that the first dark pixel sets all
    // four. If nothing is drawn, right stays at -1 and the check after the loop fails.
    int left = 200, right = -1, bottom = -1, top = 100;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    QVERIFY(right > left);
    // capital H sits on the baseline and is centred on x
    QVERIFY2(qAbs((left + right + 1) / 2.0 - 100) <= 3, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
    // The row just above the baseline is 59; the range leaves room for hinting and smoothed edges.
    QVERIFY2(bottom >= 57 && bottom <= 60, qPrintable(QString::number(bottom)));
    // point size 30 (0.75 of 40): a cap height well below 40 pixels
    QFont font;
    // The font has to be set up like the one the renderer uses, or the cap heights can't be
    // compared.
    font.setStyleHint(QFont::Monospace, QFont::PreferDefault);
    font.setFamily(QStringLiteral("monospace"));
    font.setPointSizeF(30);
    // The image is passed in so that points are turned into pixels at its resolution, as they are
    // when drawing on it.
    const double capHeight = QFontMetricsF(font, &image).capHeight();
    // Both rows belong to the letter, hence the + 1 when its height is counted.
    QVERIFY2(qAbs((bottom - top + 1) - capHeight) <= 3, qPrintable(QStringLiteral("%1 %2").arg(bottom - top + 1).arg(capHeight)));
}

QTEST_MAIN(TestBarcodeFrame)
#include "tst_barcodeframe.moc"
