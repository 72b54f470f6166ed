/*
 * Paints widgets into small in-memory images and checks the pixels, then checks the SVG text that
 * widgets write. Each paint test sets up a shape, calls DoPreProp and passes the shape to paint(),
 * which returns the image and, on request, what Paint gave back. Images start out plain grey, so
 * results are judged by counting pixels of one exact colour or by comparing whole images. The SVG
 * tests collect SVG_Gen and SVG_GenFill in one string, in that order, and the last one has outside
 * tools parse and render it.
 */
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/hmi/gvpmovepathshape.h"
#include "shapes/hmi/gvwaterlineshape.h"
#include "shapes/hmi/hmiframeshape.h"
#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

namespace {

const QRgb kGrey = qRgb(128, 128, 128);

// A frame whose drawing fills its snap rectangle red and counts itself.
class DrawnFrame : public CHMIFrameShape
{
public:
    void DoDraw(FXPainter& painter) const override
    {
        ++draws;
        const GVPRect& r = GetSnapRect();
        // Right and bottom are exclusive here: edges at 10 and 50 fill pixels 10 to 49, which is
        // 40. Whole-pixel edges leave no blended colours, so the tests can compare exact counts.
        painter.GetDC()->fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), Qt::red);
    }
    mutable int draws = 0;
};

QImage greyCanvas()
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(kGrey);
    return image;
}

int count(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// Starts from a fresh canvas on each call; result is written only if given.
QImage paint(const CGVDrawShape& shape, quint16 mode, int* result = nullptr)
{
    QImage image = greyCanvas();
    PaintOnShapePainter(image, [&](FXPainter& painter) {
        GVXPaintInfoRec info;
        info.nPaintMode = mode;
        const int r = shape.Paint(painter, info);
        if (result)
            *result = r;
    });
    return image;
}

QImage gluePointsOnly(const CGVDrawShape& shape)
{
    QImage image = greyCanvas();
    PaintOnShapePainter(image, [&](FXPainter& painter) { shape.PaintGluePoints(painter, GVXPaintInfoRec()); });
    return image;
}

} // namespace

// The widgets' paint frame, drawn into images, and their SVG placeholder.
class tst_HmiWidgetPaint : public QObject
{
    Q_OBJECT

private slots:
    void visibleDrawsOnlyItsOwnLook();
    void hiddenDrawsOnlyGluePoints();
    void masterPassHidesFlaggedShape_data();
    void masterPassHidesFlaggedShape();
    void movePathShowsInDesignOnly();
    void svgFragment_data();
    void svgFragment();
    void svgNeverNegative();
    void pathWidgetWritesFillRectanglesOnly();
    void svgRendersWithPeers();
};

void tst_HmiWidgetPaint::visibleDrawsOnlyItsOwnLook()
{
    DrawnFrame frame;
    frame.NbcSetLogicRect(GVPRect(10, 10, 50, 50));
    // Line, shadow and text are set so that a paint path drawing them would leave pixels behind.
    // The line is blue, in the byte order that turns 0x336699 into rgb(51,102,153), so it cannot
    // pass for the red drawing.
    frame.SetLineWidth(4);
    frame.SetLineColor(GVPColor(0x0000FF));
    frame.SetShadow(1);
    frame.NbcSetText(QStringLiteral("Text"));
    frame.DoPreProp();
    int result = 0;
    const QImage image = paint(frame, 0, &result);
    QCOMPARE(result, 1);
    QCOMPARE(frame.draws, 1);
    // Red where the drawing went, grey elsewhere: no outline, shadow or text.
    QCOMPARE(count(image, qRgb(255, 0, 0)), 40 * 40);
    // 1600 red and 2000 grey pixels make up all 3600, which leaves no room for a third colour.
    QCOMPARE(count(image, kGrey), 60 * 60 - 40 * 40);
}

void tst_HmiWidgetPaint::hiddenDrawsOnlyGluePoints()
{
    DrawnFrame frame;
    frame.NbcSetLogicRect(GVPRect(10, 10, 50, 50));
    // Gives PaintGluePoints something to draw. The count check below makes sure it did, since two
    // plain grey images would be equal as well.
    frame.AddPort(0.5, 0.5, 0);
    frame.SetVisible(0);
    frame.DoPreProp();
    int result = 0;
    const QImage image = paint(frame, 0, &result);
    QCOMPARE(result, 1);
    QCOMPARE(frame.draws, 0);
    const QImage glue = gluePointsOnly(frame);
    QVERIFY(count(glue, kGrey) < 60 * 60);
    QCOMPARE(image, glue);
}

void tst_HmiWidgetPaint::masterPassHidesFlaggedShape_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("hidden");
    QTest::addColumn<int>("draws");
    // The flag alone changes nothing: the shape stays undrawn only when flag and master page mode
    // come together.
    QTest::newRow("own page") << 0 << 1 << 1;
    QTest::newRow("master pass, flagged") << int(GVX_PAINTMODE_MASTERPAGE) << 1 << 0;
    QTest::newRow("master pass, not flagged") << int(GVX_PAINTMODE_MASTERPAGE) << 0 << 1;
}

void tst_HmiWidgetPaint::masterPassHidesFlaggedShape()
{
    QFETCH(int, mode);
    QFETCH(int, hidden);
    QFETCH(int, draws);
    DrawnFrame frame;
    frame.NbcSetLogicRect(GVPRect(10, 10, 50, 50));
    frame.AddPort(0.5, 0.5, 0);
    frame.m_bPlaceholder = quint32(hidden);
    frame.DoPreProp();
    int result = 0;
    const QImage image = paint(frame, quint16(mode), &result);
    QCOMPARE(result, 1);
    QCOMPARE(frame.draws, draws);
    if (!draws)
        QCOMPARE(count(image, kGrey), 60 * 60); // not even glue points
}

void tst_HmiWidgetPaint::movePathShowsInDesignOnly()
{
    // Declared before path so that it is destroyed after it, because path is given its address
    // below.
    CGVDataModel model;
    CGVPMovePathShape path;
    GVPPoint points[] = { GVPPoint(5, 30), GVPPoint(55, 30) , GVPPoint(55, 50)};
    YPLXPolyPolygon outlines;
    outlines.Insert(YPLXPolygon(points, nullptr, 3, 0));
    path.NbcSetPathPoly(outlines);
    path.SetLineWidth(3);
    path.SetLineColor(GVPColor(0xFF0000));
    path.DoPreProp();
    int result = 0;
    // Without a model the shape is not in design mode: it runs.
    QCOMPARE(count(paint(path, 0, &result), kGrey), 60 * 60);
    QCOMPARE(result, 1);
    // The same path is now painted with a model in design mode. DoPreProp runs again after
    // SetModel, and the check asks only that some pixel changed.
    model.SetDesignMode(1);
    path.SetModel(&model);
    path.DoPreProp();
    QVERIFY(count(paint(path, 0), kGrey) < 60 * 60);
}

void tst_HmiWidgetPaint::svgFragment_data()
{
    QTest::addColumn<int>("fill");
    QTest::addColumn<QString>("expected");
    // The frame from 10,20 to 110,70 is 100 wide and 50 high. The second element is inset by 4 on
    // each side: 100 - 8 = 92 and 50 - 8 = 42.
    const QString filled = QStringLiteral("\n<rect x=\"10\" y=\"20\" width=\"100\" height=\"50\"/>"
                                          "\n<rect x=\"14\" y=\"24\" width=\"92\" height=\"42\"/>");
    const QString unfilled = QStringLiteral("\n<rect x=\"10\" y=\"20\" width=\"100\" height=\"50\" fill=\"none\"/>"
                                            "\n<rect x=\"14\" y=\"24\" width=\"92\" height=\"42\" fill=\"none\"/>");
    // SVG_GenFill repeats the outer rectangle and adds one inset by 2 on each side: 100 - 4 = 96
    // and 50 - 4 = 46. Both rows share this part, because the fill argument goes to SVG_Gen alone.
    const QString fillPart = QStringLiteral(
        "\n<rect x=\"10\" y=\"20\" width=\"100\" height=\"50\"/>"
        "\n<rect x=\"12\" y=\"22\" width=\"96\" height=\"46\" fill=\"rgb(51,102,153)\" fill-opacity=\"1\" "
        "fill-rule=\"evenodd\"/>");
    QTest::newRow("brush 1") << 1 << filled + fillPart;
    QTest::newRow("brush 0") << 0 << unfilled + fillPart;
}

void tst_HmiWidgetPaint::svgFragment()
{
    QFETCH(int, fill);
    QFETCH(QString, expected);
    CHMIFrameShape frame;
    frame.NbcSetLogicRect(GVPRect(10, 20, 110, 70));
    frame.SetBkColor(GVPColor(0x336699));
    QString out;
    frame.SVG_Gen(out, fill);
    // Has to append: the expected text is the output of both calls joined, so clearing the string
    // would lose the first part.
    frame.SVG_GenFill(out, QString(), QString());
    QCOMPARE(out, expected);
}

void tst_HmiWidgetPaint::svgNeverNegative()
{
    CHMIFrameShape frame;
    // Only 3 wide, so the insets exceed the width: 3 - 8 = -5 and 3 - 4 = -1 must both be written
    // as 0. The height of 50 still gives 42 and 46.
    frame.NbcSetLogicRect(GVPRect(10, 20, 13, 70));
    QString out;
    frame.SVG_Gen(out, 1);
    frame.SVG_GenFill(out, QString(), QString());
    QVERIFY2(!out.contains(QStringLiteral("=\"-")), qPrintable(out));
    QVERIFY(out.contains(QStringLiteral("<rect x=\"14\" y=\"24\" width=\"0\" height=\"42\"/>")));
    QVERIFY(out.contains(QStringLiteral("<rect x=\"12\" y=\"22\" width=\"0\" height=\"46\" fill=")));
}

void tst_HmiWidgetPaint::pathWidgetWritesFillRectanglesOnly()
{
    CGVWaterLineShape line;
    // A triangle spanning 10,20 to 110,70. The first fill rectangle is expected to cover that
    // whole extent, not to follow the outline.
    GVPPoint points[] = { GVPPoint(10, 20), GVPPoint(110, 70) , GVPPoint(10, 70)};
    YPLXPolyPolygon outlines;
    outlines.Insert(YPLXPolygon(points, nullptr, 3, 0));
    line.NbcSetPathPoly(outlines);
    QString out;
    line.SVG_Gen(out, 1);
    QVERIFY(out.isEmpty());
    line.SVG_GenFill(out, QString(), QString());
    QCOMPARE(out.count(QStringLiteral("<rect")), 2);
    QVERIFY(out.startsWith(QStringLiteral("\n<rect x=\"10\" y=\"20\" width=\"100\" height=\"50\"/>")));
}

// Needs xmllint and rsvg-convert on the search path. If one cannot start, waitForFinished returns
// false and the test fails; it does not skip.
void tst_HmiWidgetPaint::svgRendersWithPeers()
{
    CHMIFrameShape frame;
    frame.NbcSetLogicRect(GVPRect(10, 20, 110, 70));
    frame.SetBkColor(GVPColor(0x336699));
    QString body;
    frame.SVG_Gen(body, 1);
    frame.SVG_GenFill(body, QString(), QString());
    // The unfilled elements take the group's fill: none here.
    const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"80\">"
                                       "<g fill=\"none\">%1\n</g></svg>\n")
                            .arg(body);
    QTemporaryDir dir;
    const QString file = dir.filePath("widget.svg");
    const QString png = dir.filePath("widget.png");
    {
        // Leaving this block closes the file, so its buffered text is written before xmllint opens
        // it.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(svg.toUtf8());
    }
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), { QStringLiteral("--noout"), file });
    QVERIFY(lint.waitForFinished(10000));
    QCOMPARE(lint.exitCode(), 0);
    QProcess render;
    render.start(QStringLiteral("rsvg-convert"), { QStringLiteral("-o"), png, file });
    QVERIFY(render.waitForFinished(10000));
    QCOMPARE(render.exitCode(), 0);
    QImage image(png);
    QVERIFY(!image.isNull());
    // The centre of the frame: (10 + 110) / 2 = 60 and (20 + 70) / 2 = 45. The background colour
    // must show here, uncovered by the unfilled elements.
    QCOMPARE(QColor(image.pixel(60, 45)), QColor(51, 102, 153));
}

QTEST_MAIN(tst_HmiWidgetPaint)
#include "tst_hmiwidgetpaint.moc"
