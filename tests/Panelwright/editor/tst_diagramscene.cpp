/*
 * Drives a DiagramScene, bare or inside a TView, with mouse and key events and compares the
 * resulting geometry, marked-object counts and pixels with fixed numbers. The tests that build a
 * TView first create a TestEditorHost, declared ahead of the view so that it outlives it, and read
 * back from it the page names and zoom entries it was given. No scene or view is carried from one
 * test to the next; the library set-up and the overlay values are shared by the whole run.
 */
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/fuldrawshape.h"
#include "Panelwright/editor/tview.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "testeditorhost.h"

#include <QtTest/QtTest>

// The page scene and the page editor view's set-up: page size, repaint
// requests, the tracker line, Ctrl+A, and the first page of a new view.
class tst_DiagramScene : public QObject
{
    Q_OBJECT

private:
private slots:
    // QtTest calls the private slots in order of declaration, this one once before the tests. A
    // slot whose name ends in _data is not a test: it fills the table of rows for the test of the
    // same name, which then runs once per row.
    void initTestCase();
    void sizeAndSceneRect();
    void redrawRect_data();
    void redrawRect();
    void trackerLine();
    void trackerLineBoundingRect();
    void keys_data();
    void keys();
    void newViewHasFirstPage();
    void loadAndCurrentFile();
    void viewRectSetsOverlay_data();
    void viewRectSetsOverlay();
    void paintsPage();
};

void tst_DiagramScene::initTestCase()
{
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
}

void tst_DiagramScene::sizeAndSceneRect()
{
    DiagramScene scene;
    QCOMPARE(scene.GetSize().cx, 2000);
    QCOMPARE(scene.GetSize().cy, 2000);
    QCOMPARE(scene.sceneRect(), QRectF(0, 0, 2000, 2000));
    scene.SetSize(GVPSize(800, 480));
    QCOMPARE(scene.sceneRect(), QRectF(0, 0, 800, 480));
    QCOMPARE(scene.itemIndexMethod(), QGraphicsScene::NoIndex);
}

void tst_DiagramScene::redrawRect_data()
{
    QTest::addColumn<QRect>("edges"); // left, top, right, bottom as x, y, width, height
    QTest::addColumn<QRectF>("area");
    // The third and fourth numbers are the right and bottom edges, so the expected width is 300 -
    // 100 = 200 and the height 200 - 50 = 150.
    QTest::newRow("ordered edges") << QRect(100, 50, 300, 200) << QRectF(100, 50, 200, 150);
    // The same corners given in reverse must yield the same area, not one of negative size.
    QTest::newRow("swapped edges") << QRect(300, 200, 100, 50) << QRectF(100, 50, 200, 150);
}

void tst_DiagramScene::redrawRect()
{
    QFETCH(QRect, edges);
    QFETCH(QRectF, area);
    DiagramScene scene;
    // The scene reports what it asks its views to repaint.
    QList<QRectF> seen;
    // QGraphicsScene emits changed() from the event loop, not from within the call that caused it,
    // so both checks below have to wait.
    connect(&scene, &QGraphicsScene::changed, this, [&seen](const QList<QRectF> &r) { seen += r; });
    // The new scene's own first full update goes first.
    QTRY_VERIFY(!seen.isEmpty());
    seen.clear();
    // width() and height() return the numbers stored in the row unchanged, here the right and
    // bottom edges.
    scene.RedrawRect(GVPRect(edges.x(), edges.y(), edges.width(), edges.height()));
    // The exact rectangle has to be among those reported; further ones do no harm.
    QTRY_VERIFY(seen.contains(area));
}

void tst_DiagramScene::trackerLine()
{
    DiagramScene scene;
    QGraphicsView view(&scene);
    view.resize(600, 600);
    view.setSceneRect(0, 0, 600, 600);
    // Moves without a button reach the scene, as in the page editor.
    view.setMouseTracking(true);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    FULDrawShape *first = scene.GetTrackShape();
    QCOMPARE(first->line(), QLineF(0, 0, 100, 100));
    // The line exists before any press but belongs to no scene yet. The later checks show that
    // this same object is added, once, and reused for each press.
    QVERIFY(!first->scene());
    QCOMPARE(first->type(), int(QGraphicsItem::UserType + 6));

    // A right press makes no line.
    QTest::mousePress(view.viewport(), Qt::RightButton, {}, QPoint(50, 50));
    QTest::mouseRelease(view.viewport(), Qt::RightButton, {}, QPoint(50, 50));
    QCOMPARE(scene.items().size(), 0);

    // Three left presses: one tracker line follows the mouse from the last press.
    for (const QPoint &p : {QPoint(10, 10), QPoint(100, 40), QPoint(200, 120)}) {
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, p);
    }
    QCOMPARE(scene.items().size(), 1);
    QCOMPARE(scene.GetTrackShape(), first);
    // Positions go through the view's own mapping, so a frame or scroll offset does not upset the
    // comparison.
    const QPointF press = view.mapToScene(QPoint(200, 120));
    QCOMPARE(first->line().p1(), press);
    QTest::mouseMove(view.viewport(), QPoint(300, 250));
    QTRY_COMPARE(first->line().p2(), view.mapToScene(QPoint(300, 250)));
    QCOMPARE(first->line().p1(), press);
    QCOMPARE(first->pen().width(), 2);
}

void tst_DiagramScene::trackerLineBoundingRect()
{
    FULDrawShape line(200, 100, 50, 40);
    // The end points run from right to left and upwards, yet the rectangle is normalised: x from
    // 50 to 200 and y from 40 to 100, widened by a margin of 5 on each side.
    QCOMPARE(line.boundingRect(), QRectF(45, 35, 160, 70));
    line.m_nMarginX = 800;
    line.m_nMarginY = 480;
    // The margins count on both sides: 50 - 800 = -750 and 150 + 2 * 800 = 1750 across, 40 - 480 =
    // -440 and 60 + 2 * 480 = 1020 down.
    QCOMPARE(line.boundingRect(), QRectF(-750, -440, 1750, 1020));
    // Nothing is ever drawn.
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    line.paint(&painter, nullptr, nullptr);
    painter.end();
    QCOMPARE(image.pixel(100, 70) & 0xFFFFFF, 0xFFFFFFu);
}

void tst_DiagramScene::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("marksAll");
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << true;
    QTest::newRow("A alone") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
    QTest::newRow("Ctrl+B") << int(Qt::Key_B) << int(Qt::ControlModifier) << false;
}

void tst_DiagramScene::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, marksAll);
    TestEditorHost host;
    auto *scene = new DiagramScene;
    TView view(scene);
    host.m_current = &view;
    CGVDrawView *drawView = view.GetDrawView();
    QVERIFY(drawView);
    QCOMPARE(drawView->GetMarkedObjCount(), 0u);
    // Sent straight to the scene, so the view needs neither to be shown nor to have the focus.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(scene, &press);
    // A new page holds one object, so marking all gives a count of 1; the other rows pass when the
    // count is not 1.
    QCOMPARE(drawView->GetMarkedObjCount() == 1, marksAll);
    // Here the scene goes before the view, the reverse of newViewHasFirstPage, and drawView goes
    // with it.
    delete scene;
}

void tst_DiagramScene::newViewHasFirstPage()
{
    TestEditorHost host;
    // On the heap, so that it can outlive the view's block and be deleted by hand afterwards.
    auto *scene = new DiagramScene;
    {
        TView view(scene);
        CGVDataModel *model = view.GetModel();
        QVERIFY(model);
        QCOMPARE(scene->m_pModel, model);
        QCOMPARE(scene->m_pView, view.GetDrawView());
        QCOMPARE(model->GetPageCount(), quint16(1));
        CGVPage *page = view.GetPage();
        QVERIFY(page);
        QCOMPARE(page->GetName(), QStringLiteral("Page0"));
        QCOMPARE(page->GetWdt(), 2000);
        QCOMPARE(page->GetHgt(), 2000);
        QCOMPARE(page->count(), 1UL);
        QCOMPARE(page->GetObj(0)->GetObjIdentifier(), quint16(174));
        const GVPRect r = page->GetObj(0)->GetSnapRect();
        QCOMPARE(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), QRect(250, 50, 150, 150));
        QVERIFY(!view.GetDrawView()->IsGridVisible());
        // Building the first page, with its object, must not count as an edit.
        QVERIFY(!model->IsModified());
        QCOMPARE(host.m_pageNames, QStringList{QStringLiteral("Page0")});
        QCOMPARE(host.m_zoom.count(), 25);
    }
    // The view leaves the scene its model and draw view; the scene deletes them.
    QVERIFY(scene->m_pModel);
    delete scene;
}

void tst_DiagramScene::loadAndCurrentFile()
{
    TestEditorHost host;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tank.pvg"));
    {
        // Written by a model of its own that is gone before the view loads the file. Name and size
        // differ from the Page0 of 2000 x 2000 that a new view starts with, so a load that did
        // nothing would show.
        CGVDataModel model;
        auto *page = new CGVPage(&model, 0);
        page->SetSize(GVPSize(800, 480));
        page->SetName(QStringLiteral("Tank"));
        model.InsertPage(page);
        QVERIFY(model.SaveDocument(path));
    }
    DiagramScene scene;
    TView view(&scene);
    view.NewFile();
    QVERIFY(view.IsUntitled());
    QVERIFY(view.ViewTitle().startsWith(QStringLiteral("drawing")));
    // [*] is Qt's place holder in window titles for the mark of unsaved changes.
    QVERIFY(view.ViewTitle().endsWith(QStringLiteral(".pvg[*]")));
    QVERIFY(view.LoadFile(path));
    QVERIFY(!view.IsUntitled());
    QCOMPARE(view.GetFileName(), QStringLiteral("Tank.pvg"));
    QCOMPARE(view.ViewTitle(), QStringLiteral("Tank.pvg[*]"));
    QCOMPARE(view.PageFilePath(), path);
    QCOMPARE(view.GetPage()->GetName(), QStringLiteral("Tank"));
    QCOMPARE(view.GetPageSize().cx, 800);
    view.UpdatePageCombo();
    QCOMPARE(host.m_pageNames, QStringList{QStringLiteral("Tank")});

    // An unreadable file is reported, and the view keeps what it showed.
    const QString broken = dir.filePath(QStringLiteral("broken.pvg"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a page");
    file.close();
    QVERIFY(!view.LoadFile(broken));
    QVERIFY(!view.GetModel()->LoadError().isEmpty());
    QCOMPARE(view.GetPage()->GetName(), QStringLiteral("Tank"));
}

void tst_DiagramScene::viewRectSetsOverlay_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("length");
    QTest::addColumn<int>("pen");
    // The length is 20 divided by the scale, so it looks equally long at any zoom: 20 / 0.25 = 80,
    // 20 / 4 = 5. The pen is 2 divided by the scale, kept within 2 to 6: 8 becomes 6 at 25 %, 0.5
    // becomes 2 at 400 %.
    QTest::newRow("100 %") << 1.0 << 20.0 << 2;
    QTest::newRow("25 %, pen held to 6") << 0.25 << 80.0 << 6;
    QTest::newRow("50 %") << 0.5 << 40.0 << 4;
    QTest::newRow("400 %") << 4.0 << 5.0 << 2;
}

void tst_DiagramScene::viewRectSetsOverlay()
{
    QFETCH(double, scale);
    QFETCH(double, length);
    QFETCH(int, pen);
    TestEditorHost host;
    DiagramScene scene;
    TView view(&scene);
    view.resize(600, 400);
    host.m_current = &view;
    // Starts from a different scale, so that the next call is a real change. The overlay values
    // belong to no object here and could otherwise still be those of the row before.
    view.SetScale(scale == 1.0 ? 2.0 : 1.0);
    view.SetScale(scale);
    QVERIFY(qAbs(OverlayReferenceLength - length) < 1e-9);
    QCOMPARE(OverlayPenWidth, pen);
}

void tst_DiagramScene::paintsPage()
{
    TestEditorHost host;
    DiagramScene scene;
    TView view(&scene);
    host.m_current = &view;
    view.resize(700, 500);
    view.GetPage()->SetBackColor(GVPColor(0x00FF00));
    scene.SetSize(GVPSize(2000, 2000));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The first paint fits the page: the page's colour fills the middle,
    // the area outside the page is grey.
    QTRY_VERIFY(view.GetScale() < 1);
    const QImage shot = view.viewport()->grab().toImage();
    // Halfway across and well below the page's first object, which ends at y = 200, so the page
    // colour is what shows.
    const QPoint page = view.mapFromScene(QPointF(1000, 1500));
    QCOMPARE(shot.pixelColor(page).rgb() & 0xFFFFFF, 0x00FF00u);
    // The page is square and the view wider than high, so the fit leaves a strip at the sides;
    // this point lies 20 units into the left one.
    const QPoint outside = view.mapFromScene(QPointF(-20, 1000));
    QCOMPARE(shot.pixelColor(outside).rgb() & 0xFFFFFF, 0xA0A0A0u);
}

// Supplies main() with a QApplication. The moc output is included below because the Q_OBJECT class
// is declared in a source file, not in a header.
QTEST_MAIN(tst_DiagramScene)
#include "tst_diagramscene.moc"
