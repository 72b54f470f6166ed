/*
 * Builds each page in the kernel's designer form, saves it to a temporary file and reads it back
 * in the Linux runtime form. SavePage draws a red rectangle first and then the far shapes, which
 * come as Far callbacks, so one routine serves both the data rows and the whole-program run. The
 * global form has to be switched before drawing and again before reading. The red rectangle is
 * what shows that a page was really painted, since the far shapes lie mostly outside the visible
 * area.
 */
#include "designershotkit.h"
#include "runtimepagereader.h"

#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/io/svgplug.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"
#include "shapes/table/gvxnewtableshape.h"
#include "tests/kernel/view/designerpagekit.h"
#include "tests/peerrequired.h"

#include <QtCore/QFile>
#include <QtTest/QtTest>

#include <functional>

// Pages the designer saves with shapes at and past the kernel's coordinate
// range, or with as many outlines as a path holds, open again in the
// runtime: its page reader takes them and the Vantor program plays them.
class tst_DesignerFarPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void runtimeReaderOpensThePage_data();
    void runtimeReaderOpensThePage();
    void farPageInVantor();
};

namespace {

using Far = std::function<CGVDrawShape*(DesignerDrawing&, const QTemporaryDir&)>;

// The red rectangle that shows the page played.
const QRect kNear(100, 140, 200, 120);

// The marked shape moved by offset as the designer moves it: one undoable
// move of the marked shapes.
void MoveMarked(DesignerDrawing& d, CGVDrawShape* shape, int offset)
{
    // Anything still marked would move along, and the near rectangle has to stay where RedPixels
    // later counts it.
    d.view->UnmarkAllObj();
    d.view->MarkObj(shape, d.view->GetPageViewPvNum(0));
    d.view->MoveMarkedObj(GVPSize(offset, offset));
}

CGVDrawShape* DrawnAndMoved(DesignerDrawing& d, int id, int offset)
{
    // The cell ends at x = 420 + 120 = 540, so an offset of 1000000 - 540 = 999460 brings that
    // edge to 1,000,000.
    CGVDrawShape* shape = d.draw(id, QRect(420, 300, 120, 90));
    if (shape)
        MoveMarked(d, shape, offset);
    return shape;
}

// A path of n outlines of two points each.
CGVDrawShape* ManyOutlines(DesignerDrawing& d, int n)
{
    YPLXPolyPolygon outlines(16, 16);
    // The remainders keep every outline on the 800 x 600 page and clear of the near rectangle: x
    // runs from 500 to 709, y from 300 to 409. Outline 250 goes from (550, 350) to (560, 360).
    for (int i = 0; i < n; ++i) {
        YPLXPolygon line(16, 16);
        line.Insert(0, GVPPoint(500 + i % 200, 300 + i % 100), XPOLY_NORMAL);
        line.Insert(1, GVPPoint(510 + i % 200, 310 + i % 100), XPOLY_NORMAL);
        outlines.Insert(line);
    }
    auto* path = new CGVPathShape(9, outlines);
    d.page->InsertObject(path);
    return path;
}

// A drawing whose square stands at 2,000,000, imported into the page.
CGVDrawShape* ImportedFar(DesignerDrawing& d, const QTemporaryDir& dir)
{
    const QString svg = dir.filePath(QStringLiteral("far.svg"));
    QFile f(svg);
    if (!f.open(QIODevice::WriteOnly))
        return nullptr;
    f.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
            "<path d=\"M2000000 2000000 L2000080 2000000 L2000080 2000080 Z\" fill=\"#0000ff\"/></svg>");
    // Closed before the import, so that buffered bytes are on disk when the plugin opens the file
    // by name.
    f.close();
    const unsigned before = d.page->count();
    SVGImportPlugin plugin;
    plugin.targetPage = d.page;
    // Exactly one new shape counts as success, which also makes the last index below valid.
    if (!plugin.loadFile(svg, 0, 0) || d.page->count() != before + 1)
        return nullptr;
    return d.page->GetObj(d.page->count() - 1);
}

// The size the designer's new-table dialog is answered with.
bool TwoByTwo(int& rows, int& columns)
{
    rows = 2;
    columns = 2;
    return true;
}

// Draws the near rectangle and the far shape and saves the page.
bool SavePage(const QString& file, const QTemporaryDir& dir, const QList<Far>& fars)
{
    // The rectangle goes in before the far shapes; the reader test relies on this when it takes
    // object 1 as the far one.
    DesignerDrawing d(800, 600, QStringLiteral("Main"));
    CGVDrawShape* near = d.draw(3, kNear);
    if (!near)
        return false;
    // Only this shape is given the red line, so red pixels near kNear come from it.
    near->SetLineColor(GVPColor(0xC00000));
    near->SetLineWidth(3);
    for (const Far& far : fars)
        if (!far(d, dir))
            return false;
    return d.model.SaveDocument(file);
}

// Both ends of a QRect are inclusive, hence <=. The area has to lie inside the image.
int RedPixels(const QImage& image, const QRect& area)
{
    int red = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            red += IsLineRed(image.pixel(x, y));
    return red;
}

} // namespace

// QFETCH and addColumn need Far as a metatype, and the macro has to stand outside the namespace.
Q_DECLARE_METATYPE(Far)

void tst_DesignerFarPage::initTestCase()
{
    GVInit();
    GVHmiRegisterShapes();
    GVTableRegisterShapes();
    // Answers the size question for tool 172 without a dialog; it stays set for all tests here.
    GVXNewTableShape::SetSizeDialog(&TwoByTwo);
}

void tst_DesignerFarPage::cleanup()
{
    // Runs after every data row, also when a failed QVERIFY left the function while the designer
    // form was set.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
}

// The outlines column is compared only if the shape read back is a CGVPathShape.
void tst_DesignerFarPage::runtimeReaderOpensThePage_data()
{
    QTest::addColumn<Far>("far");
    QTest::addColumn<int>("outlines");
    QTest::newRow("polygon moved to the limit")
        << Far([](DesignerDrawing& d, const QTemporaryDir&) { return DrawnAndMoved(d, 8, 1000000 - 540); }) << 1;
    QTest::newRow("polygon moved to two million")
        << Far([](DesignerDrawing& d, const QTemporaryDir&) { return DrawnAndMoved(d, 8, 2000000); }) << 1;
    QTest::newRow("polyline moved to minus two million")
        << Far([](DesignerDrawing& d, const QTemporaryDir&) { return DrawnAndMoved(d, 9, -2000000); }) << 1;
    QTest::newRow("bezier path moved to two million")
        << Far([](DesignerDrawing& d, const QTemporaryDir&) { return DrawnAndMoved(d, 11, 2000000); }) << 1;
    QTest::newRow("table moved to two million")
        << Far([](DesignerDrawing& d, const QTemporaryDir&) { return DrawnAndMoved(d, 172, 2000000); }) << 0;
    QTest::newRow("drawing imported at two million") << Far(&ImportedFar) << 1;
    // 32,767 is the largest signed 16-bit number; 40,000 in the next row is beyond it but still
    // fits 16 bits unsigned.
    QTest::newRow("path of 32,767 outlines")
        << Far([](DesignerDrawing& d, const QTemporaryDir&) { return ManyOutlines(d, 32767); }) << 32767;
    QTest::newRow("path of 40,000 outlines")
        << Far([](DesignerDrawing& d, const QTemporaryDir&) { return ManyOutlines(d, 40000); }) << 40000;
}

void tst_DesignerFarPage::runtimeReaderOpensThePage()
{
    QFETCH(Far, far);
    QFETCH(int, outlines);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("far.pvg"));
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QVERIFY(SavePage(file, dir, { far }));
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);

    // The runtime's reader takes the page, every shape within the range.
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(file), qPrintable(back.LoadError()));
        CGVPage* page = back.GetPage(0);
        QCOMPARE(page->count(), 2u);
        CGVDrawShape* shape = page->GetObj(1);
        const GVPRect r = shape->GetSnapRect();
        // Checks that the edges are within the range, not that they equal the position the
        // designer moved the shape to.
        for (const int v : { r.left, r.top, r.right, r.bottom })
            QVERIFY2(GVPCoordHeld(v), qPrintable(QString::number(v)));
        // No outline may be lost on the way: 40,000 saved have to be 40,000 read.
        if (auto* path = dynamic_cast<CGVPathShape*>(shape))
            QCOMPARE(int(path->GetPathPoly().Count()), outlines);
    }

    // The runtime's page widget shows it.
    RuntimePageReader reader;
    QVERIFY(reader.open(file));
    GraphPage &runtime = reader.page();
    const QImage got = runtime.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The outline is 2 * (200 + 120) = 640 pixels long and 3 wide, about 1,900 red pixels, so 300
    // leaves room for drawing differences. The margin of 6 takes in the part of the line outside
    // the rectangle.
    QVERIFY2(RedPixels(got, kNear.adjusted(-6, -6, 6, 6)) > 300,
             qPrintable(QString::number(RedPixels(got, kNear.adjusted(-6, -6, 6, 6)))));
}

void tst_DesignerFarPage::farPageInVantor()
{
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QTemporaryDir dir;
    const QString project = DemoCopy(dir);
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    // Overwrites the start page in the copied project with one page holding four far shapes, moved
    // both ways.
    QVERIFY(SavePage(project + QStringLiteral("/pagefiles/main.pvg"), dir,
                     { [](DesignerDrawing& d, const QTemporaryDir&) { return DrawnAndMoved(d, 8, 2000000); },
                       [](DesignerDrawing& d, const QTemporaryDir&) { return DrawnAndMoved(d, 172, -2000000); },
                       &ImportedFar,
                       [](DesignerDrawing& d, const QTemporaryDir&) { return ManyOutlines(d, 40000); } }));
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);

    QString output;
    const QImage image = VantorShot(dir, project, output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    // The picture alone is not enough: the program's output must not report damage either.
    QVERIFY2(!output.contains(QStringLiteral("damaged")), qPrintable(output));
    const int red = RedPixels(image, kNear.adjusted(-6, -6, 6, 6));
    QVERIFY2(red > 300, qPrintable(QStringLiteral("%1 red pixels\n%2").arg(red).arg(output)));
}

QTEST_MAIN(tst_DesignerFarPage)
#include "tst_designerfarpage.moc"
