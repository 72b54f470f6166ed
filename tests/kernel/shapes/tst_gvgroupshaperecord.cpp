// Groups saved by the designer, read by the runtime's page reader and
// written back: the same bytes, and the group's rectangle in its record is
// its members' snap rectangle in both builds.
#include "kernel/io/svgplug.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "tests/kernel/view/markviewkit.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <functional>

using Build = std::function<void(CGVDrawView&, CGVPage*, const QString&)>;
// Lets a QVariant hold the function, which QTest needs to use it as a data column.
Q_DECLARE_METATYPE(Build)

class tst_GVGroupShapeRecord : public QObject
{
    Q_OBJECT

private slots:
    // The text shapes the importer makes.
    void initTestCase() { GVControlsRegisterShapes(); }
    void cleanup();
    void designerFileRoundTrips_data();
    void designerFileRoundTrips();
    void recordTakesSnapNotBound();
    void importedDrawingsRoundTrip_data();
    void importedDrawingsRoundTrip();
};

namespace {

CGVRectShape* lined(CGVPage* page, const GVPRect& r, int width)
{
    // The page takes the shape and the returned pointer only refers to it.
    auto* shape = new CGVRectShape(r);
    shape->SetModel(page->GetModel());
    shape->SetLineWidth(width);
    page->InsertObject(shape, 0xFFFF);
    return shape;
}

// The shapes marked and grouped as the page editor's Group command does.
void group(CGVDrawView& view, const QList<CGVDrawShape*>& shapes)
{
    // Shapes still marked from an earlier step would otherwise be pulled into the new group.
    view.UnmarkAll();
    for (CGVDrawShape* s : shapes)
        view.MarkObj(s, view.GetPageViewPvNum(0));
    view.GroupMarked(nullptr);
}

// A file that cannot be opened gives an empty array. Two such files would compare equal, so
// callers first check that the expected bytes are not empty.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The rectangle in the base record of a shape's record.
GVPRect recordRect(CGVDrawShape& shape)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        shape.WriteData(out);
    }
    CGVDrawShape probe;
    QDataStream in(bytes);
    // The qualified call reads the base part alone, from the start of the record, and leaves the
    // rest of the bytes unread. The probe then holds the rectangle as it was written, not one
    // worked out from members.
    probe.CGVDrawShape::ReadData(in);
    return probe.GetSnapRect();
}

// Every group at any depth, depth first.
void groups(GVPObjList* list, QList<CGVGroupShape*>& out)
{
    for (unsigned long i = 0; i < list->count(); ++i)
        if (auto* g = dynamic_cast<CGVGroupShape*>(list->GetObj(i))) {
            // A group is listed before the groups inside it. The order depends only on the tree,
            // so the same index names the same group before saving and after loading.
            out << g;
            groups(g->GetSubList(), out);
        }
}

} // namespace

// Runs after every row, also one that failed while the designer form was set, so the next test
// starts in the runtime form.
void tst_GVGroupShapeRecord::cleanup()
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
}

void tst_GVGroupShapeRecord::designerFileRoundTrips_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<int>("groupCount");
    // A QVERIFY that fails in here leaves only this function, not the test, so the test asks for
    // the failure after the build.
    QTest::newRow("imported from svg") << Build([](CGVDrawView&, CGVPage* page, const QString& dir) {
        const QString svg = dir + QStringLiteral("/drawing.svg");
        QFile f(svg);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"400\">\n"
                "  <rect x=\"100\" y=\"100\" width=\"200\" height=\"100\" fill=\"#00c000\"/>\n"
                "  <circle cx=\"450\" cy=\"250\" r=\"50\" fill=\"#2040e0\"/>\n"
                "  <rect x=\"20\" y=\"300\" width=\"60\" height=\"40\" fill=\"none\" stroke=\"#000\" stroke-width=\"9\"/>\n"
                "</svg>\n");
        f.close();
        SVGImportPlugin plugin;
        plugin.targetPage = page;
        QVERIFY(plugin.loadFile(svg, 0, 0));
    }) << 1;
    QTest::newRow("lined shapes grouped") << Build([](CGVDrawView& view, CGVPage* page, const QString&) {
        // Elements in braces are evaluated left to right, so the shapes enter the page in the
        // order written.
        group(view, { lined(page, GVPRect(100, 100, 300, 200), 4), lined(page, GVPRect(400, 200, 500, 300), 7) });
    }) << 1;
    QTest::newRow("nested groups") << Build([](CGVDrawView& view, CGVPage* page, const QString&) {
        group(view, { lined(page, GVPRect(10, 10, 60, 40), 5), lined(page, GVPRect(70, 10, 120, 40), 3) });
        // The group just made is the last object on the page. It goes into the next group, so
        // three groups end up inside one another.
        CGVDrawShape* inner = page->GetObj(page->count() - 1);
        group(view, { inner, lined(page, GVPRect(10, 60, 120, 90), 11) });
        CGVDrawShape* middle = page->GetObj(page->count() - 1);
        group(view, { middle, lined(page, GVPRect(200, 200, 210, 210), 2) });
    }) << 3;
}

void tst_GVGroupShapeRecord::designerFileRoundTrips()
{
    QFETCH(Build, build);
    QFETCH(int, groupCount);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("designer.pvg"));
    const QString second = dir.filePath(QStringLiteral("runtime.pvg"));
    QList<GVPRect> snaps;
    {
        // The form is set before the fixture is made, and the block ends the fixture before the
        // runtime form is chosen. The two builds never share a live model here.
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        MarkFixture fx(600, 400);
        build(*fx.view, fx.page, dir.path());
        if (QTest::currentTestFailed())
            return;
        QList<CGVGroupShape*> made;
        groups(fx.page, made);
        QCOMPARE(made.size(), groupCount);
        for (CGVGroupShape* g : made) {
            // Kept by value, because the groups are gone once this block ends.
            snaps << g->GetSnapRect();
            QCOMPARE(recordRect(*g), g->GetSnapRect());
        }
        QVERIFY(fx.vm.model->SaveDocument(first));
        fx.view->UnmarkAll();
    }

    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    CGVDataModel back;
    QVERIFY2(back.OpenDocument(first), qPrintable(back.LoadError()));
    QList<CGVGroupShape*> read;
    groups(back.GetPage(0), read);
    // Checked before the loop, which uses the same index for both lists.
    QCOMPARE(read.size(), groupCount);
    for (int i = 0; i < read.size(); ++i) {
        CGVGroupShape* g = read[i];
        QCOMPARE(g->GetSnapRect(), snaps[i]);
        // The group's rectangle must still be the union of its members after loading, not just a
        // number taken from the file.
        QCOMPARE(g->GetSnapRect(), g->GetSubList()->GetAllObjSnapRect());
        // The runtime's bound rectangle takes the pens in; the record does not.
        const GVPRect& bound = g->GetBoundRect();
        // Only containment is asked for, so the test does not depend on how far a pen reaches past
        // the shape.
        QVERIFY(bound.left <= snaps[i].left && bound.top <= snaps[i].top && bound.right >= snaps[i].right
                && bound.bottom >= snaps[i].bottom);
        QCOMPARE(recordRect(*g), snaps[i]);
    }
    QVERIFY(back.SaveDocument(second));
    const QByteArray want = fileBytes(first);
    QVERIFY(!want.isEmpty());
    QCOMPARE(fileBytes(second), want);
}

// A runtime group of lined members reports its pens in the bound rectangle
// while its record keeps the snap rectangle, and a group without members
// keeps its own rectangle.
void tst_GVGroupShapeRecord::recordTakesSnapNotBound()
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    auto* g = new CGVGroupShape;
    page->InsertObject(g);
    auto* a = new CGVRectShape(GVPRect(100, 100, 300, 200));
    a->SetLineWidth(4);
    auto* b = new CGVRectShape(GVPRect(400, 200, 500, 300));
    b->SetLineWidth(8);
    g->AddShape(a);
    g->AddShape(b);
    // The union of the two rectangles without their pens: left and top from the first, right and
    // bottom from the second.
    const GVPRect snap(100, 100, 500, 300);
    QCOMPARE(g->GetSnapRect(), snap);
    const GVPRect bound = g->GetBoundRect();
    QVERIFY(bound != snap);
    QVERIFY(bound.left <= snap.left && bound.top <= snap.top && bound.right >= snap.right
            && bound.bottom >= snap.bottom);
    // Compared before and after the record is written, so a write that changed the stored bound
    // rectangle would show.
    QCOMPARE(g->GetCurrentBoundRect(), bound);
    QCOMPARE(recordRect(*g), snap);
    // Writing leaves the bound rectangle to the callers that repaint.
    QCOMPARE(g->GetCurrentBoundRect(), bound);

    CGVGroupShape empty;
    empty.NbcSetSnapRect(GVPRect(5, 6, 7, 8));
    QCOMPARE(recordRect(empty), GVPRect(5, 6, 7, 8));
}

// Every drawing of the importer's fixtures, imported in the designer, comes
// back from the runtime's reader and writer byte for byte, whatever shapes
// it gave.
void tst_GVGroupShapeRecord::importedDrawingsRoundTrip_data()
{
    QTest::addColumn<QString>("svg");
    const QDir fixtures(QStringLiteral(GV_TEST_DATA_DIR "/../io/svg"));
    const QStringList names = fixtures.entryList({ QStringLiteral("*.svg") }, QDir::Files, QDir::Name);
    // A wrong directory would give an empty list and a test without rows; the minimum turns that
    // into a failure.
    QVERIFY(names.size() >= 20);
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << fixtures.filePath(name);
}

void tst_GVGroupShapeRecord::importedDrawingsRoundTrip()
{
    QFETCH(QString, svg);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("designer.pvg"));
    const QString second = dir.filePath(QStringLiteral("runtime.pvg"));
    // Declared outside the block, since it is compared after the designer's page is gone.
    unsigned long count = 0;
    {
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        MarkFixture fx(600, 400);
        SVGImportPlugin plugin;
        plugin.targetPage = fx.page;
        QVERIFY(plugin.loadFile(svg, 0, 0));
        count = fx.page->count();
        // A drawing that imports as nothing would make the round trip pass without testing
        // anything.
        QVERIFY(count > 0);
        QVERIFY(fx.vm.model->SaveDocument(first));
    }
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    CGVDataModel back;
    QVERIFY2(back.OpenDocument(first), qPrintable(back.LoadError()));
    QCOMPARE(back.GetPage(0)->count(), count);
    QVERIFY(back.SaveDocument(second));
    // The designer's file is the reference; the runtime's file must repeat it exactly.
    const QByteArray want = fileBytes(first);
    QVERIFY(!want.isEmpty());
    QCOMPARE(fileBytes(second), want);
}

QTEST_MAIN(tst_GVGroupShapeRecord)
#include "tst_gvgroupshaperecord.moc"
