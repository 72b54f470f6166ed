// The "Page Layout" window of the running designer over three page windows
// of a copy of the demo project: pages moved, resized, nudged, aligned,
// centred and hidden with the mouse, keys and the scene's menu; what is
// written into the pages, saved, read back and played by the runtime.
#include "projectfixture.h"

#include "Panelwright/app/mainwindow.h"
#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/chmilayoutview.h"
#include "Panelwright/editor/chmipagelayoutdlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/drawscene.h"
#include "Panelwright/editor/layoutitems.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/diatreewidget.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/history/custommessagehandler.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "tests/peerrequired.h"

#include <QtCore/QLoggingCategory>
#include <QtTest/QtTest>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

namespace {

// The order matters: openPages() pairs each name with the rectangle of the same index, gestures()
// acts on the first one, and the page opened last lies highest on the canvas.
const char *const kPages[] = {"main.pvg", "page2.pvg", "input.pvg"};

// Traces of the layout editor seen while a test runs.
QStringList g_traces;
// Handler that was in place before traceCatcher(). Each message is passed on to it, so catching
// traces does not swallow the test's normal output.
QtMessageHandler g_previous = nullptr;
// Matches the category by prefix, so "panelwright.layout" and anything below it, such as
// "panelwright.layout.trace", is collected. The null check comes first because a message can
// arrive without a category.
void traceCatcher(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (context.category && QLatin1String(context.category).startsWith(QLatin1String("panelwright.layout")))
        g_traces << text;
    if (g_previous)
        g_previous(type, context, text);
}

} // namespace

// Every test gets its own project copy and main window from init(). The test itself calls
// openPages(), creates m_dlg and scrolls the view, in that order, before it sends any gesture.
// Gestures are given in scene units, where one unit is one pixel of the running screen, and at()
// turns them into viewport pixels.
class tst_PageLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensFromProjectTree();
    void gestures_data();
    void gestures();
    void movingShowsOutlineAndSnapshots();
    void twoSelectedMoveTogether();
    void hiddenAndOpen();
    void zoomKeepsPointAndPans();
    void closesWithCtrlN();
    void traceStaysOutOfDailyLog();
    void movedStartPageIsSavedAndPlayed();

private:
    // A copy of the demo, windowed, on a 1024 x 768 screen.
    QString copyDemo();
    void openPages(const QList<QRect> &places);
    MdiChild *child(const char *name) const;
    GraphicsRectItem *item(const char *name) const;
    // Depends on the current scroll position and zoom, so a point must be converted after
    // centerOn(). The result is a whole pixel: at zoom 0.5 one pixel covers two scene units, and a
    // scene distance of 120 becomes 60 pixels.
    QPoint at(const QPointF &scene) const { return m_dlg->view->mapFromScene(scene); }
    // A graphics view takes its mouse input through the viewport, so events and pictures use this
    // widget and not the view.
    QWidget *port() const { return m_dlg->view->viewport(); }
    void mouseMove(const QPoint &p, Qt::MouseButtons held);
    void drag(const QPointF &from, const QPointF &to, bool hoverFirst = false);
    void click(const QPointF &p, Qt::KeyboardModifiers m = Qt::NoModifier);
    // Right click at the point, then the menu entry of that text.
    bool menuEntry(const QPointF &p, const QString &text);
    QImage grab() const;

    // Shared by all tests of the run. Its chosenFile and other members feed dialogs, so a test or
    // cleanup() has to reset them before the next use.
    ProjectFixture m_fx;
    QString m_project;
    MainWindow *m_w = nullptr;
    // Null while no layout window exists. It is created with m_w as its argument and goes before
    // m_w in cleanup().
    CHMIPageLayoutDlg *m_dlg = nullptr;
};

void tst_PageLayout::initTestCase()
{
    m_fx.setUp();
    g_previous = qInstallMessageHandler(traceCatcher);
}

QString tst_PageLayout::copyDemo()
{
    // Numbers the copies demo1, demo2 and so on inside one temporary folder. QFile::copy does not
    // overwrite, so with a fixed name later tests would keep working on pages saved by earlier
    // ones.
    static int n = 0;
    const QString project = m_fx.dir.filePath(QStringLiteral("demo%1").arg(++n));
    QDir().mkpath(project + QStringLiteral("/pagefiles"));
    QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/main.dat"), project + QStringLiteral("/main.dat"));
    for (const QString &page : QDir(QStringLiteral(GV_SOURCE_DIR "/demo/pagefiles")).entryList({"*.pvg"}))
        QFile::copy(QStringLiteral(GV_SOURCE_DIR "/demo/pagefiles/") + page, project + QStringLiteral("/pagefiles/") + page);
    // The project file is not copied but loaded, changed and saved under the new path. The run
    // size set here is the screen frame that the alignment and centring rows calculate with.
    CWorkSpaceObj demo;
    demo.OpenDocument(QStringLiteral(GV_SOURCE_DIR "/demo/demo.dcp"));
    demo.m_bFullScreen = false;
    demo.m_nRunWidth = 1024;
    demo.m_nRunHeight = 768;
    demo.SaveDocument(project + QStringLiteral("/demo.dcp"));
    return project;
}

void tst_PageLayout::init()
{
    g_traces.clear();
    m_project = copyDemo();
    m_w = new MainWindow;
    // Clears any maximised or full-screen state, so that the size set next takes effect and the
    // layout has a known amount of room.
    m_w->setWindowState(Qt::WindowNoState);
    m_w->resize(1400, 950);
    m_w->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_w));
    // OpenProj() takes no path; the fixture supplies it from chosenFile. It is cleared straight
    // afterwards so that no later file prompt is answered with the project.
    m_fx.chosenFile = m_project + QStringLiteral("/demo.dcp");
    m_w->OpenProj();
    m_fx.chosenFile.clear();
    QVERIFY2(m_w->IsProjectOpen(), qPrintable(m_fx.messages.join(';')));
    QCOMPARE(m_w->Project()->m_nRunWidth, 1024);
}

void tst_PageLayout::cleanup()
{
    // The dialog goes first, while the main window and the pages it works on still exist. Deleting
    // null is harmless, so tests without a dialog need no special case.
    delete m_dlg;
    m_dlg = nullptr;
    if (m_w) {
        // Takes the modified mark off every open page before the main window is destroyed, so no
        // page counts as unsaved while the windows are torn down.
        for (QMdiSubWindow *window : m_w->MdiArea()->subWindowList())
            if (auto *c = qobject_cast<MdiChild *>(window))
                c->GetView()->GetModel()->SetChanged(0);
    }
    delete m_w;
    m_w = nullptr;
    // The callbacks stored here capture locals of the test function by reference. Those are gone
    // once the test has returned, so the callback must not survive into the next test.
    m_fx.other = nullptr;
}

// The three demo pages open, each placed and sized as given, none modified.
void tst_PageLayout::openPages(const QList<QRect> &places)
{
    // Runs over the three names of kPages. A QVERIFY that fails in here returns from this helper
    // only, not from the calling test.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(m_w->OpenPageFile(m_w->GetPvgPath() + QLatin1String(kPages[i])));
        MdiChild *c = child(kPages[i]);
        QVERIFY(c);
        CGVPage *page = c->GetView()->GetPage();
        const QRect r = places.value(i);
        // The position lives in the page alone, but the size is kept by both the page and the
        // scene of its window. Both are set to the same value, and the view's scene rectangle is
        // refreshed after that.
        page->m_ptWindowPos = GVPPoint(r.x(), r.y());
        page->SetSize(GVPSize(r.width(), r.height()));
        c->GetScene()->SetSize(GVPSize(r.width(), r.height()));
        c->GetView()->UpdateSceneRect();
        // Comes last, so that nothing done above leaves a mark. The tests compare IsModified()
        // against this clean state.
        c->GetView()->GetModel()->SetChanged(0);
    }
}

// Finds a page window by its title, the bare file name. Hidden windows are passed over, so a
// window that is closed but not yet deleted counts as gone. Returns null if there is no match.
MdiChild *tst_PageLayout::child(const char *name) const
{
    for (QMdiSubWindow *window : m_w->MdiArea()->subWindowList())
        if (auto *page = qobject_cast<MdiChild *>(window))
            if (page->PageTitle() == QLatin1String(name) && !window->isHidden())
                return page;
    return nullptr;
}

// Finds the canvas rectangle by its caption. The type is checked before the cast because the scene
// can hold other kinds of items too. Null means the page is not on the canvas, which
// hiddenAndOpen() relies on.
GraphicsRectItem *tst_PageLayout::item(const char *name) const
{
    for (QGraphicsItem *i : m_dlg->scene->items())
        if (i->type() == GraphicsRectItem::Type && static_cast<GraphicsRectItem *>(i)->caption == QLatin1String(name))
            return static_cast<GraphicsRectItem *>(i);
    return nullptr;
}

void tst_PageLayout::mouseMove(const QPoint &p, Qt::MouseButtons held)
{
    // Built by hand because QTest::mouseMove has no parameter for held buttons, and a drag is
    // recognised by the button reported with the move. sendEvent returns after the event is
    // handled, so no waiting is needed.
    QMouseEvent e(QEvent::MouseMove, QPointF(p), port()->mapToGlobal(p), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(port(), &e);
}

void tst_PageLayout::drag(const QPointF &from, const QPointF &to, bool hoverFirst)
{
    // Both ends are converted before the press, so scrolling during the drag could not shift the
    // target.
    const QPoint a = at(from), b = at(to);
    // Lets the view see the pointer over the start point before the button goes down. Drags of a
    // size handle ask for this; drags of a page body do not.
    if (hoverFirst)
        mouseMove(a, Qt::NoButton);
    QTest::mousePress(port(), Qt::LeftButton, Qt::NoModifier, a);
    // Four steps, the last exactly on b, so the release adds no movement of its own. For 120 by 60
    // scene units at zoom 0.5 the pixel offsets are (15, 8), (30, 15), (45, 23) and (60, 30).
    for (int i = 1; i <= 4; ++i)
        mouseMove(a + (b - a) * i / 4, Qt::LeftButton);
    QTest::mouseRelease(port(), Qt::LeftButton, Qt::NoModifier, b);
}

void tst_PageLayout::click(const QPointF &p, Qt::KeyboardModifiers m)
{
    QTest::mouseClick(port(), Qt::LeftButton, m, at(p));
}

bool tst_PageLayout::menuEntry(const QPointF &p, const QString &text)
{
    bool found = false;
    // Started before the click, because a menu that runs its own event loop keeps sendEvent()
    // below from returning. The entry then has to be clicked from within that loop.
    QTimer::singleShot(50, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *a : menu->actions()) {
            if (a->text() == text) {
                found = true;
                // Clicks the middle of the entry as a user would, instead of triggering the
                // action. The function returns at once, since the click ends the menu.
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(a).center());
                return;
            }
        }
        // Without a matching entry the menu is closed, so the caller gets false back instead of
        // hanging in an open menu.
        menu->close();
    });
    const QPoint v = at(p);
    // QTest delivers just the press and the release to the viewport. The context menu event that
    // the window system would add is sent by hand below, at the same point.
    QTest::mouseClick(port(), Qt::RightButton, Qt::NoModifier, v);
    QContextMenuEvent e(QContextMenuEvent::Mouse, v, port()->mapToGlobal(v));
    QApplication::sendEvent(port(), &e);
    QCoreApplication::processEvents();
    return found;
}

QImage tst_PageLayout::grab() const
{
    // Lets pending repaints and updates happen first. The picture starts at the viewport's corner,
    // so a point from at() can be used as a pixel position in it.
    QCoreApplication::processEvents();
    return port()->grab().toImage();
}

// Double-clicking "Screen Layout" runs the window over every open page,
// each at its dialog position and size, at zoom 0.5.
void tst_PageLayout::opensFromProjectTree()
{
    openPages({QRect(10, 20, 300, 200), QRect(400, 30, 320, 240), QRect(50, 400, 640, 300)});
    QList<QRect> seen;
    QStringList captions;
    double zoom = 0;
    // Runs while the layout window is open. What the test needs is copied into locals, because the
    // dialog is not available after it has closed. Any other dialog is rejected.
    m_fx.other = [&](QDialog &dialog) {
        auto *dlg = qobject_cast<CHMIPageLayoutDlg *>(&dialog);
        if (!dlg)
            return int(QDialog::Rejected);
        zoom = dlg->view->currentScale;
        // Ascending order goes from the bottom of the stack to the top, which gives the pages in
        // the order they were added. That is why the captions can be compared as a fixed list.
        for (QGraphicsItem *i : dlg->scene->items(Qt::AscendingOrder))
            if (i->type() == GraphicsRectItem::Type) {
                seen << DrawScene::IntRect(i);
                captions << static_cast<GraphicsRectItem *>(i)->caption;
            }
        return int(QDialog::Accepted);
    };
    DiaTreeWidget *tree = m_w->findChild<DiaTreeWidget *>();
    QVERIFY(tree);
    const QList<QTreeWidgetItem *> found = tree->findItems(QStringLiteral("Screen Layout"), Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    QVERIFY(found.first()->flags() & Qt::ItemIsEnabled);
    // The item has to be scrolled into view before its rectangle is asked for, because a tree
    // gives an empty rectangle for an item that is not laid out. The checks below make sure the
    // click will land on it.
    tree->scrollToItem(found.first());
    QTRY_VERIFY(tree->isVisible());
    const QPoint p = tree->visualItemRect(found.first()).center();
    QVERIFY(tree->viewport()->rect().contains(p));
    QCOMPARE(tree->itemAt(p), found.first());
    // An item view accepts a double click only on the item that was pressed before, so a plain
    // click comes first.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QVERIFY2(m_fx.shown.contains(QStringLiteral("CHMIPageLayoutDlg")), qPrintable(m_fx.shown.join(';')));
    QCOMPARE(zoom, 0.5);
    QCOMPARE(captions, QStringList({"main.pvg", "page2.pvg", "input.pvg"}));
    QCOMPARE(seen, QList<QRect>({QRect(10, 20, 300, 200), QRect(400, 30, 320, 240), QRect(50, 400, 640, 300)}));
}

void tst_PageLayout::gestures_data()
{
    // Three pages; the gesture acts on "main.pvg" (the first).
    QTest::addColumn<QList<QRect>>("places");
    // The first word selects the branch in gestures(): "move dx dy", "click", "keys", "handle n"
    // or "two" followed by a menu text. Any other string is taken whole as the text of a menu
    // entry.
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QRect>("canvas");  // main's rectangle on the canvas afterwards
    QTest::addColumn<QRect>("written"); // main's dialog position and size afterwards
    QTest::addColumn<bool>("modified");
    // Largest allowed difference of each edge in scene units. The handle rows use 1, because the
    // grabbed point is rounded to a pixel that covers two units at zoom 0.5.
    QTest::addColumn<int>("tolerance");
    // Neither neighbour crosses main's centre row 250 or centre column 400, so an alignment finds
    // no page and goes to the screen border.
    const QList<QRect> apart = {QRect(300, 200, 200, 100), QRect(700, 500, 100, 100), QRect(900, 700, 50, 50)};
    // 300 + 120 = 420 and 200 + 60 = 260. A single page that was dragged is written back on the
    // release.
    QTest::newRow("move") << apart << "move 120 60" << QRect(420, 260, 200, 100) << QRect(420, 260, 200, 100) << true << 0;
    QTest::newRow("click without movement writes back unchanged")
        << apart << "click" << QRect(300, 200, 200, 100) << QRect(300, 200, 200, 100) << false << 0;
    // Two steps right and one up give 302, 199 on the canvas, while the page itself keeps 300,
    // 200.
    QTest::newRow("arrow keys move the canvas only")
        << apart << "keys" << QRect(302, 199, 200, 100) << QRect(300, 200, 200, 100) << false << 0;
    // Each handle dragged by (40, 20) scene units.
    QTest::newRow("handle 1") << apart << "handle 1" << QRect(340, 220, 160, 80) << QRect(340, 220, 160, 80) << true << 1;
    // Handles count clockwise from the top left corner, so 2 is the middle of the top edge. The 40
    // units sideways are ignored and the bottom edge stays: top 200 + 20 = 220, height 100 - 20 =
    // 80.
    QTest::newRow("handle 2") << apart << "handle 2" << QRect(300, 220, 200, 80) << QRect(300, 220, 200, 80) << true << 1;
    QTest::newRow("handle 3") << apart << "handle 3" << QRect(300, 220, 240, 80) << QRect(300, 220, 240, 80) << true << 1;
    QTest::newRow("handle 4") << apart << "handle 4" << QRect(300, 200, 240, 100) << QRect(300, 200, 240, 100) << false << 1;
    QTest::newRow("handle 5") << apart << "handle 5" << QRect(300, 200, 240, 120) << QRect(300, 200, 240, 120) << false << 1;
    QTest::newRow("handle 6") << apart << "handle 6" << QRect(300, 200, 200, 120) << QRect(300, 200, 200, 120) << false << 1;
    // Bottom left corner: the left edge goes to 340 and the width shrinks to 160, while the height
    // grows to 120. The top and right edges stay.
    QTest::newRow("handle 7") << apart << "handle 7" << QRect(340, 200, 160, 120) << QRect(340, 200, 160, 120) << true << 1;
    QTest::newRow("handle 8") << apart << "handle 8" << QRect(340, 200, 160, 100) << QRect(340, 200, 160, 100) << true << 1;

    // Aligning moves one edge and leaves the opposite one, so the page is stretched rather than
    // shifted. The right column stays at 499 and the left goes to 0, which makes the width 500.
    QTest::newRow("left align to the screen")
        << apart << "Left Align" << QRect(0, 200, 500, 100) << QRect(0, 200, 500, 100) << true << 0;
    // The right edge lands on column 1024 itself, not 1023: 1024 - 300 + 1 = 725.
    QTest::newRow("right align to the screen width")
        << apart << "Right Align" << QRect(300, 200, 725, 100) << QRect(300, 200, 725, 100) << true << 0;
    QTest::newRow("top align to the screen")
        << apart << "Top Align" << QRect(300, 0, 200, 300) << QRect(300, 0, 200, 300) << true << 0;
    // The bottom edge lands on row 768: 768 - 200 + 1 = 569.
    QTest::newRow("bottom align to the screen height")
        << apart << "Align Bottom" << QRect(300, 200, 200, 569) << QRect(300, 200, 200, 569) << true << 0;
    // Page2 on the left covers main's centre line (row 250): main's left
    // edge goes onto page2's right column.
    QTest::newRow("left align to a neighbour")
        << QList<QRect>{QRect(300, 200, 200, 100), QRect(50, 240, 100, 100), QRect(900, 700, 50, 50)}
        << "Left Align" << QRect(149, 200, 351, 100) << QRect(149, 200, 351, 100) << true << 0;
    // Two on the left: input, added last, is higher in the stacking order
    // and wins though page2 is nearer.
    QTest::newRow("higher neighbour wins")
        << QList<QRect>{QRect(300, 200, 200, 100), QRect(150, 240, 100, 100), QRect(20, 200, 50, 100)}
        << "Left Align" << QRect(69, 200, 431, 100) << QRect(69, 200, 431, 100) << true << 0;
    // Centre row 250: a neighbour ending on it counts, one starting on it not.
    QTest::newRow("neighbour ending on the centre line counts")
        << QList<QRect>{QRect(300, 200, 200, 100), QRect(600, 151, 100, 100), QRect(900, 700, 50, 50)}
        << "Right Align" << QRect(300, 200, 301, 100) << QRect(300, 200, 301, 100) << true << 0;
    // Page2 covers rows 250 to 349 and is skipped, so the width is 725 as without a neighbour. In
    // the row before it covers 151 to 250 and counts: main's right edge goes onto column 600, and
    // 600 - 300 + 1 = 301.
    QTest::newRow("neighbour starting on the centre line does not")
        << QList<QRect>{QRect(300, 200, 200, 100), QRect(600, 250, 100, 100), QRect(900, 700, 50, 50)}
        << "Right Align" << QRect(300, 200, 725, 100) << QRect(300, 200, 725, 100) << true << 0;
    // A neighbour overlapping beyond main's right edge is not taken: the
    // page is never turned inside out; the screen border is used.
    QTest::newRow("overlapping neighbour is passed over")
        << QList<QRect>{QRect(300, 200, 200, 100), QRect(250, 240, 400, 40), QRect(900, 700, 50, 50)}
        << "Left Align" << QRect(0, 200, 500, 100) << QRect(0, 200, 500, 100) << true << 0;
    // Entirely left of the screen: the left edge stops on the right column.
    QTest::newRow("left align never collapses below one unit")
        << QList<QRect>{QRect(-300, 200, 200, 100), QRect(700, 500, 100, 100), QRect(900, 700, 50, 50)}
        << "Left Align" << QRect(-101, 200, 1, 100) << QRect(-101, 200, 1, 100) << true << 0;
    // (1024 - 800) / 2 = 112 and (768 - 480) / 2 = 144.
    QTest::newRow("center 800 x 480 on 1024 x 768")
        << QList<QRect>{QRect(17, 33, 800, 480), QRect(900, 700, 50, 50), QRect(950, 700, 50, 50)}
        << "Center" << QRect(112, 144, 800, 480) << QRect(112, 144, 800, 480) << true << 0;
    // The numbers fit whole half sizes laid around the screen centre 512, 384: 801 / 2 gives 400
    // and 481 / 2 gives 240. So the page starts at 112, 144 and measures 800 x 480.
    QTest::newRow("center 801 x 481 loses one unit")
        << QList<QRect>{QRect(17, 33, 801, 481), QRect(900, 700, 50, 50), QRect(950, 700, 50, 50)}
        << "Center" << QRect(112, 144, 800, 480) << QRect(112, 144, 800, 480) << true << 0;
    // The menu entry is still there and gets clicked, but with two pages selected it must change
    // neither of them.
    QTest::newRow("two selected: no alignment")
        << apart << "two Left Align" << QRect(300, 200, 200, 100) << QRect(300, 200, 200, 100) << false << 0;
    QTest::newRow("two selected: no center")
        << apart << "two Center" << QRect(300, 200, 200, 100) << QRect(300, 200, 200, 100) << false << 0;
}

void tst_PageLayout::gestures()
{
    QFETCH(QList<QRect>, places);
    QFETCH(QString, gesture);
    QFETCH(QRect, canvas);
    QFETCH(QRect, written);
    QFETCH(bool, modified);
    QFETCH(int, tolerance);
    openPages(places);
    // Created after the pages are placed, because its constructor already builds the rectangles
    // from the open pages.
    m_dlg = new CHMIPageLayoutDlg(m_w);
    m_dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg));
    // Brings the pages into the viewport. It must come before the first conversion by at().
    m_dlg->view->centerOn(QPointF(500, 400));
    GraphicsRectItem *main = item("main.pvg");
    QVERIFY(main);
    const QRect start = places.first();
    // A point at 30 percent, here (360, 230), keeps clear of handles and of pages lying on top. In
    // the "overlapping neighbour" row page2 covers rows 240 to 279 above main, so a click on
    // main's centre would select page2 instead.
    const QPointF inside = QPointF(start.x() + start.width() * 0.3, start.y() + start.height() * 0.3);
    const QStringList words = gesture.split(QLatin1Char(' '));
    if (words.first() == QLatin1String("move")) {
        click(inside);
        drag(inside, inside + QPointF(words.at(1).toInt(), words.at(2).toInt()));
    } else if (gesture == QLatin1String("click")) {
        click(inside);
    } else if (gesture == QLatin1String("keys")) {
        click(inside);
        m_dlg->view->setFocus();
        int emitted = 0;
        QPointF sum;
        // A null item in the signal means that the selection moved as a whole, not one page. The
        // arrow keys report this way too, even with one page selected.
        connect(m_dlg->scene, &DrawScene::itemMoved, this, [&](QGraphicsItem *i, QPointF d) {
            QVERIFY(!i);
            sum = d;
            ++emitted;
        });
        QTest::keyPress(port(), Qt::Key_Right);
        QTest::keyPress(port(), Qt::Key_Right);
        QTest::keyPress(port(), Qt::Key_Up);
        QTest::keyRelease(port(), Qt::Key_Up);
        // Three presses but a single release: the steps are added up and reported once, when the
        // key is let go.
        QCOMPARE(emitted, 1);
        QCOMPARE(sum, QPointF(2, -1));
    } else if (words.first() == QLatin1String("handle")) {
        click(inside);
        const int number = words.at(1).toInt();
        QPointF h;
        // Looked up after the click has selected the page. The handle's own origin mapped to the
        // scene is the point to grab.
        for (SizeHandleRect *handle : main->handles)
            if (handle->handleNumber == number)
                h = handle->mapToScene(QPointF(0, 0));
        drag(h, h + QPointF(40, 20), true);
    } else if (words.first() == QLatin1String("two")) {
        GraphicsRectItem *other = item("page2.pvg");
        click(inside);
        // Ctrl adds page2 to the selection; a plain click would replace main.
        click(other->sceneBoundingRect().center(), Qt::ControlModifier);
        QCOMPARE(m_dlg->scene->selectedItems().size(), 2);
        // mid(4) cuts off "two " and leaves the text of the menu entry. The right click falls on a
        // selected page and must keep both selected.
        QVERIFY(menuEntry(inside, gesture.mid(4)));
        QCOMPARE(DrawScene::IntRect(other), places.at(1));
    } else {
        click(inside);
        QVERIFY(menuEntry(inside, gesture));
        if (gesture == QLatin1String("Center")) {
            // Centring writes back on the next single release.
            QCOMPARE(child("main.pvg")->GetView()->GetPage()->m_ptWindowPos, GVPPoint(start.x(), start.y()));
            // The click falls on the page at its new place, for example (511, 383) for 800 x 480
            // at 112, 144. Its release writes the centred position into the page.
            click(QPointF(canvas.center()));
        }
    }
    const QRect r = DrawScene::IntRect(main);
    // Compares the four edges and not position and size, so a rounding of the dragged edge cannot
    // hide a shift of the edge that should have stayed.
    const auto near = [tolerance](const QRect &a, const QRect &b) {
        return qAbs(a.left() - b.left()) <= tolerance && qAbs(a.top() - b.top()) <= tolerance
            && qAbs(a.right() - b.right()) <= tolerance && qAbs(a.bottom() - b.bottom()) <= tolerance;
    };
    QVERIFY2(near(r, canvas), qPrintable(QStringLiteral("canvas %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
    CGVPage *page = child("main.pvg")->GetView()->GetPage();
    const QRect w(page->m_ptWindowPos.x, page->m_ptWindowPos.y, page->GetWdt(), page->GetHgt());
    QVERIFY2(near(w, written), qPrintable(QStringLiteral("page %1,%2 %3x%4").arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height())));
    // The scene of the page's own window has to follow the new size as well, not just the page.
    QCOMPARE(child("main.pvg")->GetScene()->GetSize(), GVPSize(w.width(), w.height()));
    // With a tolerance the "modified" column is not read: those rows are resizes, and a resize has
    // to mark the page as modified.
    if (tolerance == 0)
        QCOMPARE(child("main.pvg")->GetView()->GetModel()->IsModified(), modified);
    else
        QCOMPARE(child("main.pvg")->GetView()->GetModel()->IsModified(), true);
    // The other pages are not touched.
    QVERIFY(!child("input.pvg")->GetView()->GetModel()->IsModified());
    // The trace stays off.
    QVERIFY2(g_traces.isEmpty(), qPrintable(g_traces.join('\n')));
}

// One page moved: only the red outline follows the pointer, the page's
// snapshot stays until the release; the frame of the screen and its red
// size text are drawn behind.
void tst_PageLayout::movingShowsOutlineAndSnapshots()
{
    openPages({QRect(100, 100, 300, 200), QRect(700, 500, 100, 100), QRect(900, 700, 50, 50)});
    m_dlg = new CHMIPageLayoutDlg(m_w);
    m_dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg));
    m_dlg->view->centerOn(QPointF(500, 400));
    const QColor background(250, 250, 230);
    // A strong red pixel in the scene area.
    const auto hasRed = [&](const QImage &image, const QRectF &area) {
        // Converts the scene area into pixels and clips it to the picture, because pixel() must
        // not be called outside the image.
        const QRect v = QRect(at(area.topLeft()), at(area.bottomRight())).intersected(image.rect());
        for (int x = v.left(); x <= v.right(); ++x)
            for (int y = v.top(); y <= v.bottom(); ++y) {
                const QColor c(image.pixel(x, y));
                if (c.red() > 200 && c.green() < 100 && c.blue() < 100)
                    return true;
            }
        return false;
    };
    const auto colour = [&](const QImage &image, const QPointF &scene) {
        return QColor(image.pixel(at(scene)));
    };
    // Taken before anything is selected, so no handle or outline can be mistaken for the frame or
    // the red text.
    QImage before = grab();
    // Screen frame lines and the red text below its far corner.
    const auto dark = [](const QColor &c) { return c.red() < 110 && c.green() < 110 && c.blue() < 110; };
    // Points on the top, right and left frame lines that no page covers. The point at 1100 lies
    // outside the frame and must not be dark, and the text must be near the right corner only.
    QVERIFY(dark(colour(before, QPointF(512, 0))));
    QVERIFY(dark(colour(before, QPointF(1024, 300))));
    QVERIFY(dark(colour(before, QPointF(0, 300))));
    QVERIFY(!dark(colour(before, QPointF(1100, 300))));
    QVERIFY(hasRed(before, QRectF(960, 780, 240, 40)));
    QVERIFY(!hasRed(before, QRectF(500, 780, 240, 40)));
    // The snapshot of main inside its rectangle: what the page view grabs.
    GraphicsRectItem *main = item("main.pvg");
    QVERIFY(main->image && !main->image->isNull());
    QVERIFY(colour(before, QPointF(250, 200)) != background);
    QCOMPARE(colour(before, QPointF(600, 200)), background);

    const QPoint a = at(QPointF(200, 150));
    click(QPointF(200, 150));
    // Press and moves are sent singly and the release is held back, so the canvas can be grabbed
    // in the middle of the drag. 200 pixels at zoom 0.5 are 400 scene units.
    QTest::mousePress(port(), Qt::LeftButton, Qt::NoModifier, a);
    mouseMove(a + QPoint(100, 0), Qt::LeftButton);
    mouseMove(a + QPoint(200, 0), Qt::LeftButton);
    const QImage during = grab();
    // The page stays, the outline is at +400 scene units.
    QCOMPARE(DrawScene::IntRect(main), QRect(100, 100, 300, 200));
    // The outline's left edge is expected at 100 + 400 = 500, inside the strip from 494 to 506.
    // The same strip around the old edge at 100 must show no red.
    QVERIFY(hasRed(during, QRectF(494, 110, 12, 20)));
    QVERIFY(!hasRed(during, QRectF(94, 110, 12, 20)));
    // Inside the outline the bare canvas still shows: the snapshot does not travel with it.
    QCOMPARE(colour(during, QPointF(650, 200)), background);
    QTest::mouseRelease(port(), Qt::LeftButton, Qt::NoModifier, a + QPoint(200, 0));
    QCOMPARE(DrawScene::IntRect(main), QRect(500, 100, 300, 200));
    const QImage after = grab();
    QCOMPARE(colour(after, QPointF(250, 200)), background);
    QVERIFY(colour(after, QPointF(650, 200)) != background);
    CGVPage *page = child("main.pvg")->GetView()->GetPage();
    QCOMPARE(page->m_ptWindowPos, GVPPoint(500, 100));
}

// Two pages selected move together and neither is written back.
void tst_PageLayout::twoSelectedMoveTogether()
{
    openPages({QRect(100, 100, 300, 200), QRect(500, 100, 200, 200), QRect(900, 700, 50, 50)});
    m_dlg = new CHMIPageLayoutDlg(m_w);
    m_dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg));
    m_dlg->view->centerOn(QPointF(500, 400));
    click(QPointF(200, 200));
    click(QPointF(600, 200), Qt::ControlModifier);
    QCOMPARE(m_dlg->scene->selectedItems().size(), 2);
    QPointF moved;
    // For a group the signal carries no item, just the common offset. The drag from (200, 200) to
    // (260, 240) gives (60, 40), and both rectangles must shift by that.
    connect(m_dlg->scene, &DrawScene::itemMoved, this, [&](QGraphicsItem *i, QPointF d) {
        QVERIFY(!i);
        moved = d;
    });
    drag(QPointF(200, 200), QPointF(260, 240));
    QCOMPARE(moved, QPointF(60, 40));
    QCOMPARE(DrawScene::IntRect(item("main.pvg")), QRect(160, 140, 300, 200));
    QCOMPARE(DrawScene::IntRect(item("page2.pvg")), QRect(560, 140, 200, 200));
    // Unlike the release of a single page, this one leaves both pages where they were, although
    // their rectangles have moved on the canvas.
    QCOMPARE(child("main.pvg")->GetView()->GetPage()->m_ptWindowPos, GVPPoint(100, 100));
    QCOMPARE(child("page2.pvg")->GetView()->GetPage()->m_ptWindowPos, GVPPoint(100 + 400, 100));
    QVERIFY(!child("main.pvg")->GetView()->GetModel()->IsModified());
}

// "hidden" takes the rectangle off and keeps the window; "Open..." offers
// only pages not on the canvas and brings the chosen one back.
void tst_PageLayout::hiddenAndOpen()
{
    openPages({QRect(100, 100, 300, 200), QRect(500, 100, 200, 200), QRect(100, 400, 200, 100)});
    m_dlg = new CHMIPageLayoutDlg(m_w);
    m_dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg));
    m_dlg->view->centerOn(QPointF(500, 400));
    click(QPointF(600, 200));
    QVERIFY(menuEntry(QPointF(600, 200), QStringLiteral("hidden")));
    QVERIFY(!item("page2.pvg"));
    // child() skips hidden windows, so this also shows that the page window itself was not hidden.
    QVERIFY(child("page2.pvg"));
    QStringList offered;
    // Plays the user in the page chooser, which is recognised by its list's object name. It notes
    // what is offered, then selects one page that was taken off the canvas and one that was never
    // opened.
    m_fx.other = [&](QDialog &dialog) {
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listWin"));
        if (!list)
            return int(QDialog::Rejected);
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(list->item(i)->text() == QLatin1String("page2.pvg")
                                       || list->item(i)->text() == QLatin1String("alarms.pvg"));
        return int(QDialog::Accepted);
    };
    // A spot on the empty canvas, left of and above every page, so the menu opens with no page
    // under the pointer.
    QVERIFY(menuEntry(QPointF(-200, -200), QStringLiteral("Open...")));
    // Sorted because the order of the list is not part of the check. main.pvg and input.pvg are on
    // the canvas and must be missing.
    offered.sort();
    QCOMPARE(offered, QStringList({"alarms.pvg", "charts.pvg", "page2.pvg"}));
    QVERIFY(item("page2.pvg"));
    // page2 comes back at the place still stored in its page. alarms.pvg was not open before, so
    // choosing it has to open its window as well.
    QCOMPARE(DrawScene::IntRect(item("page2.pvg")), QRect(500, 100, 200, 200));
    QVERIFY(item("alarms.pvg"));
    QVERIFY(child("alarms.pvg"));
}

// One Ctrl+wheel notch zooms 0.5 -> 0.5833 and keeps the scene point under
// the pointer; a right drag pans without a menu, a right click shows it.
void tst_PageLayout::zoomKeepsPointAndPans()
{
    openPages({QRect(100, 100, 300, 200), QRect(500, 100, 200, 200), QRect(100, 400, 200, 100)});
    m_dlg = new CHMIPageLayoutDlg(m_w);
    m_dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg));
    CHMILayoutView *view = m_dlg->view;
    view->centerOn(QPointF(700, 500));
    // Deliberately off the centre: zooming around the middle of the view would move the scene
    // point under this pixel far beyond the tolerance.
    const QPoint p(port()->width() / 3, port()->height() / 4);
    const QPointF s0 = view->mapToScene(p);
    QWheelEvent wheel(QPointF(p), QPointF(port()->mapToGlobal(p)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(port(), &wheel);
    QVERIFY(qAbs(view->currentScale - 0.5 * 7 / 6) < 1e-9);
    const QPointF s1 = view->mapToScene(p);
    // Scroll bars move in whole pixels, and at zoom 0.5833 one pixel is about 1.7 scene units, so
    // an exact match cannot be expected.
    QVERIFY2(qAbs(s1.x() - s0.x()) <= 3 && qAbs(s1.y() - s0.y()) <= 3,
             qPrintable(QStringLiteral("%1,%2 -> %3,%4").arg(s0.x()).arg(s0.y()).arg(s1.x()).arg(s1.y())));

    // Read after the zoom, which moves the scroll bar too. Dragging 120 pixels to the left must
    // then raise the value.
    const int h0 = view->horizontalScrollBar()->value();
    const QPoint a(port()->width() / 2, port()->height() / 2);
    QTest::mousePress(port(), Qt::RightButton, Qt::NoModifier, a);
    for (int i = 1; i <= 4; ++i)
        mouseMove(a + QPoint(-30 * i, 0), Qt::RightButton);
    QTest::mouseRelease(port(), Qt::RightButton, Qt::NoModifier, a + QPoint(-120, 0));
    QVERIFY(view->horizontalScrollBar()->value() > h0);
    // The menu request that follows a right button release is sent by hand. After a pan it must
    // not open anything.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, a, port()->mapToGlobal(a));
    QApplication::sendEvent(port(), &menu);
    QVERIFY(!QApplication::activePopupWidget());
    // The policy comes back a little later, not within the release, so the test waits for it. A
    // right click before that would show no menu.
    QTRY_COMPARE(view->contextMenuPolicy(), Qt::DefaultContextMenu);
    QVERIFY(menuEntry(view->mapToScene(QPoint(20, 20)), QStringLiteral("Center")));
}

void tst_PageLayout::closesWithCtrlN()
{
    openPages({QRect(100, 100, 300, 200), QRect(500, 100, 200, 200), QRect(100, 400, 200, 100)});
    m_dlg = new CHMIPageLayoutDlg(m_w);
    m_dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg));
    // A key shortcut works in the active window, so the test waits for activation before it sends
    // the key.
    m_dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dlg));
    QTest::keyClick(m_dlg, Qt::Key_N, Qt::ControlModifier);
    QTRY_VERIFY(!m_dlg->isVisible());
    QCOMPARE(m_dlg->result(), int(QDialog::Accepted));
}

// The select tool's trace lines never reach the runtime's daily log file;
// enabled by a logging rule they do.
void tst_PageLayout::traceStaysOutOfDailyLog()
{
    openPages({QRect(100, 100, 300, 200), QRect(500, 100, 200, 200), QRect(100, 400, 200, 100)});
    m_dlg = new CHMIPageLayoutDlg(m_w);
    m_dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg));
    m_dlg->view->centerOn(QPointF(500, 400));
    const QString logs = m_fx.dir.filePath(QStringLiteral("logs"));
    // A fresh folder made the current directory: the handler's log lands there, and exactly one
    // file can be expected afterwards.
    QVERIFY(QDir().mkpath(logs));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(logs));
    // Takes the place of traceCatcher() until it is restored below, so the messages of both drags
    // go to the log handler.
    const QtMessageHandler previous = qInstallMessageHandler(customMessageHandler);
    // Shows that the handler does write debug lines; without it, missing traces would prove
    // nothing.
    qDebug("plain debug line");
    drag(QPointF(200, 200), QPointF(240, 220));
    // The first drag ran with the category off, this rule turns it on for the second. The empty
    // rule string afterwards removes it again, so later tests run without traces.
    QLoggingCategory::setFilterRules(QStringLiteral("panelwright.layout.trace.debug=true"));
    drag(QPointF(240, 220), QPointF(200, 200));
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    QDir::setCurrent(before);
    const QStringList files = QDir(logs).entryList({"*.txt"});
    QCOMPARE(files.size(), 1);
    QFile file(logs + QLatin1Char('/') + files.first());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The plain line first, then only the traces of the second gesture.
    QCOMPARE(lines.first(), QStringLiteral("plain debug line"));
    // Exactly one of each line: the second gesture left its traces, the first one none.
    QCOMPARE(lines.filter(QStringLiteral("item count:")).size(), 1);
    QCOMPARE(lines.filter(QStringLiteral("select release selectMode:")).size(), 1);
}

// main.pvg moved and resized in the layout window, saved: the file keeps
// place and size, the reopened window shows them, and the runtime shows the
// start page there.
void tst_PageLayout::movedStartPageIsSavedAndPlayed()
{
    openPages({QRect(0, 0, 500, 300), QRect(600, 400, 100, 100), QRect(800, 600, 100, 100)});
    m_dlg = new CHMIPageLayoutDlg(m_w);
    m_dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg));
    m_dlg->view->centerOn(QPointF(500, 400));
    click(QPointF(200, 100));
    drag(QPointF(200, 100), QPointF(320, 180));
    GraphicsRectItem *main = item("main.pvg");
    QCOMPARE(DrawScene::IntRect(main), QRect(120, 80, 500, 300));
    // Resized by its bottom-right handle to about 600 x 400.
    QPointF h;
    for (SizeHandleRect *handle : main->handles)
        if (handle->handleNumber == 5)
            h = handle->mapToScene(QPointF(0, 0));
    // From 500 x 300 to about 600 x 400. The handle's point is rounded to a pixel, so later checks
    // compare with the rectangle actually reached and not with these numbers.
    drag(h, h + QPointF(100, 100), true);
    const QRect placed = DrawScene::IntRect(main);
    QVERIFY(qAbs(placed.width() - 600) <= 1 && qAbs(placed.height() - 400) <= 1);
    QCOMPARE(placed.topLeft(), QPoint(120, 80));
    m_dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dlg));
    QTest::keyClick(m_dlg, Qt::Key_N, Qt::ControlModifier);
    QTRY_VERIFY(!m_dlg->isVisible());
    MdiChild *c = child("main.pvg");
    QVERIFY(c->GetView()->GetModel()->IsModified());
    QVERIFY(c->save());
    QVERIFY(!c->GetView()->GetModel()->IsModified());
    const QString path = m_w->GetPvgPath() + QStringLiteral("main.pvg");
    {
        // Read into a separate model, so the values come from the file and not from the page still
        // open in the window.
        CGVDataModel back;
        QVERIFY(back.OpenDocument(path));
        CGVPage *page = back.GetPage(0);
        QCOMPARE(page->m_ptWindowPos, GVPPoint(placed.x(), placed.y()));
        QCOMPARE(page->GetSize(), GVPSize(placed.width(), placed.height()));
    }
    QVERIFY(m_w->ClosePageWindow(QStringLiteral("main.pvg")));
    // Deleting a closed window is deferred. The pending deletions are carried out here, so that
    // the reopened page gets a new window instead of meeting the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!child("main.pvg"));
    QVERIFY(m_w->OpenPageFile(path));
    QCOMPARE(child("main.pvg")->GetView()->GetPage()->m_ptWindowPos, GVPPoint(placed.x(), placed.y()));
    // The closed dialog still exists and is deleted before its pointer is overwritten. The new one
    // is not shown, since its rectangles are there after construction.
    delete m_dlg;
    m_dlg = new CHMIPageLayoutDlg(m_w);
    QCOMPARE(DrawScene::IntRect(item("main.pvg")), placed);

    // Stands after the checks of the designer, so those run on a machine without these programs
    // too.
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    const QString shot = m_fx.dir.filePath(QStringLiteral("layoutshot"));
    QProcess process;
    m_fx.startRuntime(process, QStringLiteral(VANTOR_EXE),
                      {m_project, QStringLiteral("shot"), QString(), QStringLiteral("operator"), shot,
                       QStringLiteral("1")});
    QString output;
    const QImage image = ProjectFixture::sessionShot(process, shot, output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    // The variable's value is the file name under which the picture is kept, for looking at a
    // failed run.
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
        image.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")));
    // Left of and above the page the window's own background, inside the
    // page's background along its edges.
    const auto px = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    // right() and bottom() are the last column and row inside the rectangle: for 120, 80 with 600
    // x 400 that is 719 and 479. So r + 1 and b + 1 are the first ones outside.
    const int l = placed.left(), t = placed.top(), r = placed.right(), b = placed.bottom();
    const QRgb outside = px(5, 5);
    const QRgb pageBack = px(l + 3, t + 3);
    // If both colours were equal, none of the edge checks below would prove anything.
    QVERIFY(pageBack != outside);
    // Each edge exactly where the layout put it: the page's last column and
    // row are its own, the next ones the window's.
    QCOMPARE(px(l - 1, t + 3), outside);
    QCOMPARE(px(l, t + 3), pageBack);
    QCOMPARE(px(l + 3, t - 1), outside);
    QCOMPARE(px(l + 3, t), pageBack);
    QCOMPARE(px(r + 1, t + 3), outside);
    QCOMPARE(px(r, t + 3), pageBack);
    QCOMPARE(px(l + 3, b + 1), outside);
    QCOMPARE(px(l + 3, b), pageBack);
    // The pixel diagonally beyond the bottom right corner belongs to the window as well.
    QCOMPARE(px(r + 1, b + 1), outside);
}

// Creates the QApplication that the widgets need and runs the slots. The class is declared in this
// source file, so its moc output has to be included after it.
QTEST_MAIN(tst_PageLayout)
#include "tst_pagelayout.moc"
