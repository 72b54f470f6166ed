/*
 * Drives a real TView over a small page and checks what its design-mode switch and its two test
 * commands do to marks, tools, shapes and connectors. Each view test builds its own ModeEditor,
 * which empties and sizes the page, then puts shapes on it and calls the view or sends mouse
 * clicks. The connector tests also save the model to a temporary file and load it through
 * ReadAsRuntime. The designer/runtime form is global state shared by all of this, so it is set to
 * designer first and put back after every switch.
 */
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "testeditorhost.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

// A rectangle that records the presses the view hands to it.
class RecordingRect : public CGVRectShape
{
public:
    explicit RecordingRect(const GVPRect &rect) : CGVRectShape(rect) {}
    // The base class handler is not called, so a press leaves a trace here and starts nothing else
    // in the shape.
    void OnLButtonDown(unsigned, CPoint point) override { presses << QPoint(point.x, point.y); }
    QList<QPoint> presses;
};

QRect R(const GVPRect &r)
{
    // QRect built from two points counts both corners as inside, so 100 to 200 gives a width of
    // 101. Both sides of a comparison have to be built from corner points for this to cancel out.
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

// A shown page window of 800 x 600 over a page of 800 x 600, with the
// design-mode action on a tool button.
struct ModeEditor
{
    ModeEditor()
    {
        host.m_current = &view;
        host.m_actions.insert(QStringLiteral("Design Mode"), &action);
        action.setCheckable(true);
        action.setChecked(true);
        // The signal is triggered, not toggled: setChecked() never emits it, so only a user-style
        // activation such as a click on the button reaches DesignMode.
        QObject::connect(&action, &QAction::triggered, &view, &TView::DesignMode);
        button.setDefaultAction(&action);
        page = view.GetPage();
        // Removing at index 0 until the count is zero clears whatever a new page starts with, so
        // tests can rely on exact counts and indexes. RemoveObject hands the shape back, and it is
        // deleted here.
        while (page->count())
            delete page->RemoveObject(0);
        page->SetSize(GVPSize(800, 600));
        scene.SetSize(GVPSize(800, 600));
        view.UpdateSceneRect();
    }
    // Shape needs a constructor taking a rectangle. The index 0xFFFF puts the shape after those
    // already there, so shapes keep the order in which they were added, and tests find them by
    // that order.
    template <typename Shape = CGVRectShape>
    Shape *add(const GVPRect &rect)
    {
        auto *shape = new Shape(rect);
        shape->SetModel(model());
        shape->SetKeyId1(page->GetUniqueName(shape));
        page->InsertObject(shape, 0xFFFF);
        return shape;
    }
    void show()
    {
        view.resize(800, 600);
        view.show();
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // at() maps through the view's current transform, so a position taken before the scale has
        // settled below 1 would point elsewhere once it changes.
        QTRY_VERIFY(view.GetScale() < 1);
    }
    void mark(CGVDrawShape *shape) { drawView()->MarkObj(shape, drawView()->GetPageViewPvNum(0)); }
    // The result is in viewport coordinates, which is why clicks are sent to view.viewport() and
    // not to the view itself. It is rounded to whole pixels.
    QPoint at(int x, int y) const { return view.mapFromScene(QPointF(x, y)); }
    CGVDataModel *model() const { return view.GetModel(); }
    CGVDrawView *drawView() const { return view.GetDrawView(); }
    quint32 marks() const { return drawView()->GetMarkedObjCount(); }
    // Looks at the page's top-level objects only; a connector inside a group would not be found.
    QList<CGVLinkShape *> links() const
    {
        QList<CGVLinkShape *> found;
        for (unsigned long i = 0; i < page->count(); ++i)
            if (auto *link = dynamic_cast<CGVLinkShape *>(page->GetObj(i)))
                found << link;
        return found;
    }

    // Declaration order matters: the view is constructed with the address of the scene, so the
    // scene comes first. Destruction runs backwards, so the button goes before its action and the
    // view before its scene and the host that points to it.
    TestEditorHost host;
    DiagramScene scene;
    TView view{&scene};
    QAction action{QStringLiteral("Design Mode"), nullptr};
    QToolButton button;
    CGVPage *page = nullptr;
};

// The page file read back as the runtime reads it.
std::unique_ptr<CGVDataModel> ReadAsRuntime(const QString &path)
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    auto back = std::make_unique<CGVDataModel>();
    const bool read = back->OpenDocument(path);
    // Restored before the result is looked at, so a failed read also leaves the designer form in
    // place.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    if (!read)
        return nullptr;
    return back;
}

} // namespace

// Switching between design mode and test mode with the design-mode action,
// and the two test commands that join shapes with connectors, read back by
// the runtime.
class tst_TViewDesignMode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void testModeAndBack();
    void collectNames();
    void onTest();
    void onTest1_data();
    void onTest1();
};

void tst_TViewDesignMode::initTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
}

// Qt Test calls this after each test function and each data row, even when a check failed and the
// test returned early.
void tst_TViewDesignMode::cleanup()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

// Test mode unmarks everything, shows no ports and arms select; a click
// then reaches the shape under the mouse and marks nothing. Back in design
// mode the select tool marks the shape clicked.
void tst_TViewDesignMode::testModeAndBack()
{
    ModeEditor editor;
    auto *a = editor.add(GVPRect(100, 100, 200, 200));
    auto *b = editor.add<RecordingRect>(GVPRect(400, 300, 500, 400));
    editor.show();
    // One mark, an armed ellipse tool and visible ports give the switch something to reset;
    // without them the checks after the click would hold trivially.
    editor.mark(a);
    editor.view.DrawEllipse();
    QCOMPARE(editor.view.ToolId(), 4);
    editor.drawView()->SetGlueVisible(1);
    QVERIFY(editor.model()->IsDesignMode());

    QTest::mouseClick(&editor.button, Qt::LeftButton);
    QVERIFY(!editor.model()->IsDesignMode());
    QVERIFY(!editor.action.isChecked());
    QCOMPARE(editor.marks(), 0u);
    QCOMPARE(editor.view.ToolId(), 0);
    QCOMPARE(editor.view.CreateType(), 0);
    QVERIFY(!editor.drawView()->IsGlueVisible());
    QCOMPARE(int(editor.page->count()), 2);

    QTest::mouseClick(editor.view.viewport(), Qt::LeftButton, Qt::NoModifier, editor.at(450, 350));
    QCOMPARE(b->presses.size(), 1);
    // The point went from page to whole pixels and back at a scale below 1, so it may be a few
    // units off.
    QVERIFY((b->presses.first() - QPoint(450, 350)).manhattanLength() <= 4);
    QCOMPARE(editor.drawView()->GetCurrentShape(), static_cast<CGVDrawShape *>(b));
    QCOMPARE(editor.marks(), 0u);
    // The rectangle is unchanged, so the click did not move or resize the shape.
    QCOMPARE(R(b->GetSnapRect()), QRect(QPoint(400, 300), QPoint(500, 400)));
    // A click on empty page reaches no shape.
    QTest::mouseClick(editor.view.viewport(), Qt::LeftButton, Qt::NoModifier, editor.at(700, 100));
    QCOMPARE(b->presses.size(), 1);

    QTest::mouseClick(&editor.button, Qt::LeftButton);
    QVERIFY(editor.model()->IsDesignMode());
    QVERIFY(editor.action.isChecked());
    QVERIFY(editor.view.IsSelectTool(editor.view.ToolId()));
    QCOMPARE(editor.marks(), 0u);
    QTest::mouseClick(editor.view.viewport(), Qt::LeftButton, Qt::NoModifier, editor.at(150, 150));
    QCOMPARE(editor.marks(), 1u);
    QCOMPARE(editor.drawView()->GetMarkList().GetMark(0)->GetObj(), static_cast<CGVDrawShape *>(a));
    QCOMPARE(b->presses.size(), 1);
    QCOMPARE(R(a->GetSnapRect()), QRect(QPoint(100, 100), QPoint(200, 200)));
}

// The page's first keys, a group's members after the group.
void tst_TViewDesignMode::collectNames()
{
    ModeEditor editor;
    auto *a = editor.add(GVPRect(10, 10, 50, 50));
    a->SetKeyId1(QStringLiteral("Pump"));
    // Built by hand because add() passes a rectangle to the constructor. The member is put into
    // the group's own list, not the page's, so it can be reached only through the group.
    auto *group = new CGVGroupShape;
    group->SetModel(editor.model());
    group->SetKeyId1(QStringLiteral("Tank"));
    auto *inner = new CGVRectShape(GVPRect(100, 100, 150, 150));
    inner->SetModel(editor.model());
    inner->SetKeyId1(QStringLiteral("Level"));
    group->GetSubList()->InsertObject(inner, 0xFFFF);
    editor.page->InsertObject(group, 0xFFFF);
    auto *b = editor.add(GVPRect(200, 10, 250, 50));
    b->SetKeyId1(QStringLiteral("Valve"));
    // The list starts with one entry to show that CollectNames appends and does not clear what the
    // caller already has.
    QStringList names(QStringLiteral("kept"));
    editor.page->CollectNames(names);
    QCOMPARE(names, (QStringList{QStringLiteral("kept"), QStringLiteral("Pump"), QStringLiteral("Tank"),
                                 QStringLiteral("Level"), QStringLiteral("Valve")}));
}

// On an empty page: two rectangles with ports, an empty picture (its file
// is not there) and a connector of style 3 between the rectangles, with no
// undo step; the runtime reads the connector back.
void tst_TViewDesignMode::onTest()
{
    ModeEditor editor;
    editor.view.OnTest();
    CGVPage *page = editor.page;
    QCOMPARE(int(page->count()), 4);
    auto *first = page->GetObj(0);
    auto *second = page->GetObj(1);
    auto *picture = dynamic_cast<CGVImageShape *>(page->GetObj(2));
    auto *link = dynamic_cast<CGVLinkShape *>(page->GetObj(3));
    QVERIFY(picture && link);
    QCOMPARE(R(first->GetSnapRect()), QRect(QPoint(40, 40), QPoint(120, 120)));
    QCOMPARE(R(second->GetSnapRect()), QRect(QPoint(340, 290), QPoint(420, 370)));
    QCOMPARE(R(picture->GetSnapRect()), QRect(QPoint(240, 390), QPoint(320, 470)));
    QVERIFY(picture->GetGraphic().isNull());
    QCOMPARE(link->FromNode(), first);
    QCOMPARE(link->ToNode(), second);
    QCOMPARE(link->GetLinkStyle(), 3);
    const YPLXPolygon &track = link->GetEdgeTrack();
    QVERIFY(track.GetPointCount() >= 2);
    // From the middle of the first one's right edge to the second one's left.
    QVERIFY(qAbs(track[0].x - 121) <= 1 && qAbs(track[0].y - 80) <= 1);
    const GVPPoint end = track[quint16(track.GetPointCount() - 1)];
    QVERIFY(qAbs(end.x - 340) <= 1 && qAbs(end.y - 330) <= 1);
    QStringList keys;
    page->GetAllKeys(keys);
    // The set drops duplicates, so two objects sharing a key would bring the size below 4.
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 4);
    QCOMPARE(editor.model()->GetUndoActionCount(), 0ul);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("test.pvg"));
    QVERIFY(editor.model()->SaveDocument(path));
    std::unique_ptr<CGVDataModel> back = ReadAsRuntime(path);
    QVERIFY(back);
    CGVPage *read = back->GetPage(0);
    QCOMPARE(int(read->count()), 4);
    auto *readLink = dynamic_cast<CGVLinkShape *>(read->GetObj(3));
    QVERIFY(readLink);
    // Compared with the shapes of the loaded page, not the original ones: the connector must be
    // bound again to the objects read with it.
    QCOMPARE(readLink->FromNode(), read->GetObj(0));
    QCOMPARE(readLink->ToNode(), read->GetObj(1));
    QCOMPARE(readLink->GetLinkStyle(), 3);
    QVERIFY(dynamic_cast<CGVImageShape *>(read->GetObj(2)));
}

void tst_TViewDesignMode::onTest1_data()
{
    // The first column is how many of the three shapes are marked, taken in order, and the last is
    // whether a connector is expected.
    QTest::addColumn<int>("marked");
    QTest::addColumn<bool>("firstPort");
    QTest::addColumn<bool>("secondPort");
    QTest::addColumn<bool>("joined");
    QTest::newRow("two with ports") << 2 << true << true << true;
    QTest::newRow("nothing marked") << 0 << true << true << false;
    QTest::newRow("one marked") << 1 << true << true << false;
    QTest::newRow("three marked") << 3 << true << true << false;
    QTest::newRow("first without port") << 2 << false << true << false;
    QTest::newRow("second without port") << 2 << true << false << false;
}

// Exactly two marked shapes with ports are joined, first port to first
// port, by a connector of style 2 that the runtime reads back; anything
// else changes nothing.
void tst_TViewDesignMode::onTest1()
{
    QFETCH(int, marked);
    QFETCH(bool, firstPort);
    QFETCH(bool, secondPort);
    QFETCH(bool, joined);
    ModeEditor editor;
    // The first shape lies to the right of the second, so its left port at x 400 faces the other's
    // right port at x 200. From and to must therefore follow the marking order, not the position
    // on the page.
    auto *a = editor.add(GVPRect(400, 100, 500, 200));
    auto *b = editor.add(GVPRect(100, 300, 200, 400));
    auto *c = editor.add(GVPRect(600, 400, 700, 500));
    if (firstPort)
        a->AddLeftPort();
    if (secondPort)
        b->AddRightPort();
    // The third shape has a port in every row, so the row with three marks is refused for the
    // number of marks and not for a missing port.
    c->AddTopPort();
    CGVDrawShape *order[] = {a, b, c};
    for (int i = 0; i < marked; ++i)
        editor.mark(order[i]);
    QCOMPARE(int(editor.marks()), marked);
    editor.view.OnTest1();
    const QList<CGVLinkShape *> links = editor.links();
    QCOMPARE(links.size(), joined ? 1 : 0);
    QCOMPARE(int(editor.page->count()), joined ? 4 : 3);
    // Rows without a connector end here, after the counts have shown that the page still holds
    // just its three shapes.
    if (!joined)
        return;
    QCOMPARE(links.first()->FromNode(), static_cast<CGVDrawShape *>(a));
    QCOMPARE(links.first()->ToNode(), static_cast<CGVDrawShape *>(b));
    QCOMPARE(links.first()->GetLinkStyle(), 2);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("joined.pvg"));
    QVERIFY(editor.model()->SaveDocument(path));
    std::unique_ptr<CGVDataModel> back = ReadAsRuntime(path);
    QVERIFY(back);
    CGVPage *read = back->GetPage(0);
    QCOMPARE(int(read->count()), 4);
    // The connector was inserted after the three shapes, so it is read back at index 3.
    auto *link = dynamic_cast<CGVLinkShape *>(read->GetObj(3));
    QVERIFY(link);
    QCOMPARE(link->FromNode(), read->GetObj(0));
    QCOMPARE(link->ToNode(), read->GetObj(1));
    QCOMPARE(link->GetLinkStyle(), 2);
}

// Supplies main() with an application object. The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_TViewDesignMode)
#include "tst_tviewdesignmode.moc"
