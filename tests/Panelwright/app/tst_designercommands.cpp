/*
 * Runs a real MainWindow under Qt Test, giving commands by key, mouse or action and then reading
 * the result from the window, the active page view, its model or a saved file. The static helpers
 * chain together: showActive gives a window with an active page, addRect and mark put a shape
 * there and select it, and trigger sends a command by one of four routes. Table tests take their
 * rows from the slots named with _data, and several run each command both with and without a page
 * window. One ProjectFixture is shared by all tests; it holds the temporary directory, the file
 * name given to a save, and the records of dialogs and messages. Since those records, the settings
 * file and the shape class's names switch outlive a single window, init resets them before every
 * test row.
 */
#include "projectfixture.h"

#include "Panelwright/kernel/designersettings.h"
#include "Panelwright/app/lc_centralwidget.h"
#include "Panelwright/app/mainwindow.h"
#include "Panelwright/app/mdichild.h"
#include "Panelwright/app/minimap.h"
#include "Panelwright/dialogs/cgvpagesetdlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/editor/zoomable.h"
#include "Panelwright/panels/cgvfillimagebox.h"
#include "Panelwright/panels/cgvfillstylecombox.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "Panelwright/panels/objectstreeview.h"
#include "Panelwright/panels/qarrowstylecombox.h"
#include "Panelwright/panels/qpencombobox.h"
#include "Panelwright/panels/qpenstylecombox.h"
#include "Panelwright/panels/qpropertyeditorwidget.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/view/gvphdl.h"
#include "kernel/shapes/gvpathshape.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtTest/QtTest>

#include <memory>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidgetAction>

// The designer's command set as a user drives it: commands from their
// shortcuts, menu entries and toolbar buttons on the real main window, the
// states that follow the page, the project and the marks, the toolbars and
// palette, the mini map and the per-type defaults of new shapes.
class tst_DesignerCommands : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

    // PageMenu: the action as the page view's context menu gives it.
    enum How { Shortcut, Menu, Toolbar, PageMenu };
    // The order matters: forwarding() builds a marked polyline for the values from PathClosed to
    // PointDeleted by comparing numbers. A new value placed between those two gets the polyline as
    // well, and one that needs it must be placed there.
    enum Effect {
        ZoomedIn, ZoomedOut, Fitted, Undone, Redone, NameTags, PageSettings, Saved, PathClosed, FrameHandles,
        InsertMode, PointDeleted, TableRowAdded, SelectionFitted, ShapeDeleted, ShapePasted
    };

    // Commands act on the active page window: the window is shown and active,
    // wide enough that every toolbar shows all of its buttons.
    static bool showActive(MainWindow &w, bool wide = true)
    {
        // With wide false the window keeps the state it was built with. fullScreen() needs that,
        // as it expects the maximised bit to survive; setting WindowNoState here would clear it.
        if (wide) {
            w.setWindowState(Qt::WindowNoState);
            w.resize(1900, 1100);
        }
        // Qt hands shortcuts only to an active window, so showing it is not enough. The call waits
        // for activation and reports false when it does not come, which lets a test stop at the
        // setup instead of failing later on a key that went nowhere.
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w))
            return false;
        // An MDI area can hold windows with none of them active. The last in the list is then made
        // active, so that the active page the tests ask for exists.
        if (!w.MdiArea()->activeSubWindow() && !w.MdiArea()->subWindowList().isEmpty())
            w.MdiArea()->setActiveSubWindow(w.MdiArea()->subWindowList().last());
        // False also when the area holds no page window at all, so a test that has closed its
        // pages must call newFile() before coming here again.
        return w.MdiArea()->activeSubWindow() != nullptr;
    }

    // The window shown, the map page prepared in it and the map floating;
    // null when the window or the page's first paint never came.
    static MiniMap *openMap(MainWindow &w, TView *&view);

    // Closes every page window without a save question.
    static void closeAllPages(MainWindow &w)
    {
        // The modified flag is cleared on each model first, because a changed page would otherwise
        // ask about saving as it closes. Changes made by the test are lost on purpose; a test that
        // wants them on disk has to save before this call.
        for (QMdiSubWindow *window : w.MdiArea()->subWindowList()) {
            if (auto *child = qobject_cast<MdiChild *>(window))
                child->GetView()->GetModel()->SetChanged(0);
        }
        // Closing only posts the deletion of the windows. Sending the deferred delete events now
        // makes the pages and their shapes really gone on return, which callers rely on when they
        // check that no panel still points to a shape.
        w.MdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Gives the first menu that lists the action itself, not one with the same text. Null for a
    // command found in no menu, such as "Display variable...", and clickMenuEntry then reports
    // false.
    static QMenu *menuHolding(MainWindow &w, QAction *action)
    {
        for (QMenu *menu : w.Menus()) {
            if (menu->actions().contains(action))
                return menu;
        }
        return nullptr;
    }

    // The window has four toolbars, numbered 0 to 3. Null when none of them lists the action, in
    // which case trigger() reports that the toolbar route does not exist.
    static QToolBar *toolBarHolding(MainWindow &w, QAction *action)
    {
        for (int i = 0; i < 4; ++i) {
            if (w.ToolBar(i)->actions().contains(action))
                return w.ToolBar(i);
        }
        return nullptr;
    }

    // Opens the menu from the menu bar with the mouse and clicks the entry.
    static bool clickMenuEntry(MainWindow &w, QAction *action)
    {
        QMenu *menu = menuHolding(w, action);
        if (!menu)
            return false;
        QMenuBar *bar = w.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
        // The entry's position is asked for only once the menu is on screen, where its layout is
        // settled. If it has not appeared within five seconds, the click counts as not made.
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000))
            return false;
        // The Window menu is rebuilt as it opens: look the entry up again.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        // A disabled entry keeps the menu open.
        if (menu->isVisible())
            menu->close();
        // The main window takes the keys again.
        w.activateWindow();
        // Waits for the activation to arrive, since tests often send a shortcut right after a menu
        // click and the key would miss a window that is still inactive.
        return QTest::qWaitForWindowActive(&w);
    }

    // The result tells whether the route could be used, not whether the command did anything. A
    // caller must check the effect itself, and the rows without a page depend on this: there the
    // route works and nothing may follow.
    static bool trigger(MainWindow &w, QAction *action, How how)
    {
        switch (how) {
        // No popup is opened for this route; the action is triggered directly, which stands for
        // choosing it in the page view's context menu.
        case PageMenu:
            action->trigger();
            return true;
        case Shortcut:
            // A command without a key is reported as a failure, since sending an empty sequence
            // would look like a command that was given and did nothing. Where an action has
            // several keys, shortcut() is the first of them.
            if (action->shortcut().isEmpty())
                return false;
            QTest::keySequence(&w, action->shortcut());
            return true;
        case Menu:
            return clickMenuEntry(w, action);
        case Toolbar: {
            QToolBar *bar = toolBarHolding(w, action);
            // The click goes to the button the toolbar made for the action, so it passes through
            // the enabled state as a user's click would. The call reports success even if the
            // button is disabled.
            QWidget *button = bar ? bar->widgetForAction(action) : nullptr;
            if (!button)
                return false;
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
        }
        return false;
    }

    // Makes a filled shape through the factory and puts it on the page without recording an undo
    // step. Type 3 is the rectangle the tests use by default. The returned pointer is for looking
    // only: the shape belongs to the page from here on, unless a test takes it out with
    // RemoveObject and deletes it.
    static CGVDrawShape *addRect(TView *view, const GVPRect &rect, quint32 fill, quint16 type = 3)
    {
        CGVPage *page = view->GetPage();
        CGVDrawShape *shape = PVDraw()->MakeNewObject(100, type, page, view->GetModel());
        shape->NbcSetLogicRect(rect);
        shape->SetBkColor(GVPColor(fill));
        shape->SetBrushType(1);
        // 0xFFFF puts the shape at the end of the page's list. objectsTreeFollowsItsTab depends on
        // this when it removes the newest shape by the index count() - 1.
        page->InsertObject(shape, 0xFFFF);
        view->Redraw();
        return shape;
    }

    // Marks through the kernel view, on its first page view, as a selection with the mouse would
    // end up doing. Marks add up: two calls with different shapes leave two marked, so a test that
    // wants a single mark has to unmark first.
    static void mark(TView *view, CGVDrawShape *shape)
    {
        CGVDrawView *kernel = view->GetDrawView();
        kernel->MarkObj(shape, kernel->GetPageViewPvNum(0));
    }

    // The scene point under the middle pixel of the viewport. The pixel is a whole number, so an
    // even width or height puts it half a pixel off the true middle, and callers compare with a
    // tolerance of one or two units.
    static QPointF viewCentre(TView *view)
    {
        return view->mapToScene(view->viewport()->rect().center());
    }

    // Counts red pixels of the drawn view inside an area given in scene units. The thresholds let
    // a softened red such as (200, 60, 60) count, while the blue fill 0x0000C0 has no red in it
    // and never does. That is why the name tag tests use this fill.
    static int redPixels(TView *view, const QRectF &sceneArea)
    {
        const QImage image = view->viewport()->grab().toImage();
        // The area is cut to the picture, as pixelColor() must not be asked outside it. An area
        // scrolled out of sight gives an empty rectangle, the loops do not run and the result is
        // 0, so callers must first bring the area into view.
        const QRect area = view->mapFromScene(sceneArea).boundingRect() & image.rect();
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 110 && c.blue() < 110)
                    ++n;
            }
        }
        return n;
    }

    // The texts a user would see in a menu, with "-" for a separator. Hidden actions are left out,
    // among them unused recent project entries and the window list's separator when no page is
    // open, so the list can be shorter than the menu's actions().
    static QStringList entries(const QList<QAction *> &actions)
    {
        QStringList list;
        for (QAction *action : actions) {
            if (!action->isVisible())
                continue;
            list << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return list;
    }

    // Commands present but disabled until their page-view operation is
    // built; a row goes when its command is connected and enabled.
    static QStringList notBuilt()
    {
        // While this is empty, the window may have no pending command at all:
        // notBuiltCommandsStayDisabled compares the two lists for equality. A text added here also
        // makes actionStates expect that command to be disabled in all of its rows.
        return {};
    }

private slots:
    // Qt Test runs the private slots in the order they are declared. initTestCase runs once at the
    // start, init and cleanup surround each row, and a slot ending in _data supplies the rows of
    // its namesake. The order shows in one place: menusAgainstTables may find recent projects left
    // by the slots before it.
    void initTestCase();
    void init();
    void cleanup();
    void forwarding_data();
    void forwarding();
    void closePageSavesThenCloses();
    void variableNamesWithoutPage();
    void fileAndHelpCommands();
    void twoWindowsOnlyActiveOneActs();
    void palette_data();
    void palette();
    void paletteArmsTheTool_data();
    void paletteArmsTheTool();
    void toolCommands_data();
    void toolCommands();
    void paletteLayout();
    void actionStates_data();
    void actionStates();
    void notBuiltCommandsStayDisabled();
    void markedShapeReachesPanels();
    void objectsTreeFollowsItsTab();
    void shapeDefaults();
    void shapeDefaultsKeptInAppSet();
    void miniMapDrawsPageScaledAndCentred();
    void miniMapMovesTheView();
    void miniMapTimer();
    void menusAgainstTables();
    void shortcutsAndTips();
    void windowMenu();
    void toolBars();
    void formatControls();
    void fullScreen();
};

void tst_DesignerCommands::initTestCase()
{
    // Without the temporary directory no test could save anything. A failure here makes Qt Test
    // skip all the test slots instead of failing each of them.
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    // A dialog that reaches this hook counts as cancelled, so the command that opened it goes on
    // at once instead of waiting for a user.
    m_fx.other = [](QDialog &) { return int(QDialog::Rejected); };
}

void tst_DesignerCommands::init()
{
    // The records are emptied so that a test can compare them with exact counts, as
    // closePageSavesThenCloses does with its single dialog. A row therefore never sees what an
    // earlier one opened.
    m_fx.messages.clear();
    m_fx.shown.clear();
    m_fx.chosenFile.clear();
    m_fx.answer = QMessageBox::Yes;
    // A main window loads the stored shape defaults from this file when it is built. Left in
    // place, defaults stored by one test would change the number of entries and the look of new
    // shapes in the next.
    QFile::remove(DesignerSettings::AppSetPath());
    CGVDrawShape::SetShowNames(false);
}

void tst_DesignerCommands::cleanup()
{
    // Also runs after a row that failed halfway, so the names switch is off again however the test
    // ended.
    CGVDrawShape::SetShowNames(false);
}

void tst_DesignerCommands::forwarding_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("effect");
    QTest::addColumn<bool>("withPage");
    const struct
    {
        const char *name;
        const char *command;
        How how;
        Effect effect;
    } rows[] = {
        {"zoom in, menu", "Zoom", Menu, ZoomedIn},
        {"zoom in, toolbar", "Zoom", Toolbar, ZoomedIn},
        {"zoom out, menu", "Zoom out", Menu, ZoomedOut},
        {"zoom out, toolbar", "Zoom out", Toolbar, ZoomedOut},
        {"fit all, menu", "Zoom to the whole screen...", Menu, Fitted},
        {"fit all, toolbar", "Zoom to the whole screen...", Toolbar, Fitted},
        {"undo, shortcut", "&Undo", Shortcut, Undone},
        {"undo, menu", "&Undo", Menu, Undone},
        {"redo, shortcut", "&Repeat", Shortcut, Redone},
        {"redo, toolbar", "&Repeat", Toolbar, Redone},
        {"variable names, toolbar", "Display variable...", Toolbar, NameTags},
        {"page settings, menu", "Page Set...", Menu, PageSettings},
        {"save, shortcut", "&Save", Shortcut, Saved},
        {"save, toolbar", "&Save", Toolbar, Saved},
        {"close shape, menu", "Closed shape", Menu, PathClosed},
        {"close graphic, page menu", "Close Graphic", PageMenu, PathClosed},
        {"vertex edit, menu", "Vertex Edit", Menu, FrameHandles},
        {"vertex edit, toolbar", "Vertex Edit", Toolbar, FrameHandles},
        {"insert point, toolbar", "Insert Point", Toolbar, InsertMode},
        {"delete point, toolbar", "Delete point", Toolbar, PointDeleted},
        {"insert row, page menu", "Insert row", PageMenu, TableRowAdded},
        {"fit selection, menu", "Zoom to selection object", Menu, SelectionFitted},
        {"delete, shortcut", "Delete", Shortcut, ShapeDeleted},
        {"delete, menu", "Delete", Menu, ShapeDeleted},
        {"cut, shortcut", "&Cut", Shortcut, ShapeDeleted},
        {"cut, menu", "&Cut", Menu, ShapeDeleted},
        {"paste, shortcut", "&Paste", Shortcut, ShapePasted},
        {"paste, toolbar", "&Paste", Toolbar, ShapePasted},
    };
    // Each row is used twice, first with a page window and then without. The tag gets the same
    // ending, for example "zoom in, menu, page" and "zoom in, menu, no page", which keeps the tags
    // distinct; forwarding() also builds its file name from them.
    for (bool withPage : {true, false}) {
        for (const auto &row : rows) {
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(row.name),
                                                                   withPage ? QStringLiteral("page")
                                                                            : QStringLiteral("no page"))))
                << QString::fromLatin1(row.command) << int(row.how) << int(row.effect) << withPage;
        }
    }
}

// Each command as a user gives it: with a page window it reaches that
// window's page view; without one it changes nothing and shows nothing.
void tst_DesignerCommands::forwarding()
{
    QFETCH(QString, command);
    QFETCH(int, how);
    QFETCH(int, effect);
    QFETCH(bool, withPage);
    MainWindow w;
    QVERIFY(showActive(w));
    QAction *action = w.Command(command);
    QVERIFY2(action, qPrintable(command));
    // Each row saves under its own name: the tag "save, shortcut, page" gives
    // "forwarded-save,_shortcut,_page.pvg". A file found there afterwards can only come from this
    // row, as any older one is removed first.
    const QString savePath = m_fx.dir.filePath(QStringLiteral("forwarded-%1.pvg").arg(QTest::currentDataTag()))
                                 .replace(QLatin1Char(' '), QLatin1Char('_'));
    QFile::remove(savePath);

    if (!withPage) {
        closeAllPages(w);
        QVERIFY(!w.activeMdiChild());
        // Read before the command is given, because the switch belongs to the shape class and not
        // to a page. It is the one thing a command may change here.
        const bool names = CGVDrawShape::IsShowNames();
        // A file name is supplied although no save is expected. If a save did go through without a
        // page, it would leave a file at this path, and the check below would find it.
        m_fx.chosenFile = savePath;
        QVERIFY(trigger(w, action, How(how)));
        // Gives anything the command has queued the chance to appear before the window list, the
        // dialogs and the messages are checked.
        QCoreApplication::processEvents();
        QVERIFY(w.MdiArea()->subWindowList().isEmpty());
        QVERIFY(m_fx.shown.isEmpty());
        QVERIFY(m_fx.messages.isEmpty());
        QVERIFY(!QFileInfo::exists(savePath));
        // The names switch flips even without a page.
        QCOMPARE(CGVDrawShape::IsShowNames(), effect == NameTags ? !names : names);
        return;
    }

    TView *view = w.activeMdiChild()->GetView();
    // The first paint fits the page; the rows zoom from there.
    QTRY_VERIFY(view->GetScale() < 1);
    CGVDataModel *model = view->GetModel();
    // A blue rectangle whose width is 200 and height 100. Later steps use its numbers: the
    // selection row fits it to the viewport, the name tag is looked for along its top, and its
    // name is read again from the pasted copy.
    CGVDrawShape *shape = addRect(view, GVPRect(100, 100, 300, 200), 0x0000C0);
    shape->SetKeyId3(QStringLiteral("tank7"));
    // An open polyline marked, its second point too; or a marked table.
    CGVPathShape *polyline = nullptr;
    GVXNewTableShape *table = nullptr;
    // The polyline's last point lies 5 units from its first (4 one way and 3 the other), and the
    // outline is open all the same. Closing it must change the kind of the shape, which the
    // PathClosed check reads afterwards.
    if (effect >= PathClosed && effect <= PointDeleted) {
        // The cast is unchecked and holds only as long as type 9 is made as a path shape. Another
        // type here would compile and then fail at run time.
        polyline = static_cast<CGVPathShape *>(PVDraw()->MakeNewObject(100, 9, view->GetPage(), model));
        YPLXPolygon poly(4);
        const GVPPoint points[] = {GVPPoint(400, 400), GVPPoint(700, 400), GVPPoint(700, 600), GVPPoint(404, 403)};
        for (quint16 i = 0; i < 4; ++i)
            poly.Insert(i, points[i], XPOLY_NORMAL);
        YPLXPolyPolygon outlines;
        outlines.Insert(poly);
        polyline->NbcSetPathPoly(outlines);
        view->GetPage()->InsertObject(polyline, 0xFFFF);
        // Marked after insertion, because the handle list read next is the one the kernel view
        // builds for what is marked.
        mark(view, polyline);
        GVPHdlList &handles = view->GetDrawView()->GetHdlList();
        for (quint32 i = 0; i < handles.GetHdlCount(); ++i) {
            GVPHdl *hdl = handles.GetObject(i);
            // Handles count the points from 0, so number 1 is the second point, (700, 400). The
            // plus handles are skipped, as they are not the point itself. With this point marked,
            // the delete command takes exactly it and leaves three of the four.
            if (hdl->GetKind() == GVP_HDL_POLY && !hdl->IsPlusHdl() && hdl->GetObjHdlNum() == 1)
                QVERIFY(view->GetDrawView()->MarkPoint(*hdl));
        }
    }
    if (effect == TableRowAdded) {
        // As with the polyline, the cast depends on the type id, here 172. The table starts with
        // three rows and three columns, so one inserted row has to give four.
        table = static_cast<GVXNewTableShape *>(PVDraw()->MakeNewObject(100, 172, view->GetPage(), model));
        table->Create(GVPRect(400, 400, 700, 550), 3, 3, QStringLiteral("T"));
        view->GetPage()->InsertObject(table, 0xFFFF);
        mark(view, table);
    }
    // Taken after all shapes are in place and before the command. Shapes are counted against this
    // number, and it is also the index at which a single pasted shape must appear.
    const unsigned long shapesBefore = view->GetPage()->count();
    if (effect == ShapeDeleted || effect == ShapePasted) {
        mark(view, shape);
        // Fills the clipboard through the view itself, so that the paste row tests only the paste.
        // The rectangle stays on the page and the copy comes on top of it.
        if (effect == ShapePasted)
            view->Copy();
    }
    const GVPRect before(100, 100, 300, 200);
    const GVPRect after(400, 300, 600, 400);
    if (effect == Undone || effect == Redone) {
        // One step as the page editor's commands record it.
        model->BegUndo(QStringLiteral("Undo Geo"));
        // The undo object records the geometry as it is when it is built, so it must be made
        // before SetLogicRect. Made afterwards it would hold the new rectangle, and undoing would
        // leave the shape where it is.
        model->AddUndo(new CGVUndoGeoObj(*shape));
        shape->SetLogicRect(after);
        model->EndUndo();
        // The step was written directly into the model, past the view's own commands, so the view
        // is told to bring the undo and redo actions up to date. Without this the undo action
        // would not yet be known as enabled.
        view->UpdateUndoActions();
        QVERIFY(w.UndoAction()->isEnabled());
        // Redo needs something that was undone, so this row first undoes the step by key and
        // checks that the rectangle is back. The command under test then has to bring the moved
        // rectangle again.
        if (effect == Redone) {
            QTest::keySequence(&w, w.UndoAction()->shortcut());
            QCOMPARE(shape->GetSnapRect(), before);
            QVERIFY(w.RedoAction()->isEnabled());
        }
    }
    // At scale 1 one scene unit is one pixel, and centring on the rectangle brings the searched
    // strip of 200 by 40 into sight. Outside the viewport redPixels would answer 0 both before and
    // after.
    if (effect == NameTags) {
        view->SetScale(1);
        view->centerOn(QPointF(200, 150));
    }
    // Far more than a whole page can be shown at, so fitting must bring the scale down and the
    // check cannot pass by chance.
    if (effect == Fitted)
        view->SetScale(8);
    if (effect == SelectionFitted)
        mark(view, shape);
    // Read after the row's own preparation, so the zoom checks compare with the scale the command
    // really started from.
    const double scale = view->GetScale();
    const int tagsBefore = effect == NameTags ? redPixels(view, QRectF(100, 100, 200, 40)) : 0;
    m_fx.chosenFile = savePath;

    QVERIFY(trigger(w, action, How(how)));

    switch (Effect(effect)) {
    case ZoomedIn:
        QVERIFY2(view->GetScale() > scale, qPrintable(QString::number(view->GetScale())));
        break;
    case ZoomedOut:
        QVERIFY2(view->GetScale() < scale, qPrintable(QString::number(view->GetScale())));
        break;
    case Fitted: {
        // The page's middle in the middle, nearly all of it in sight.
        QVERIFY(view->GetScale() < scale);
        // The part of the page in sight, in scene units. Its smaller side is the one compared,
        // because that is where the page would be cut off first.
        const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
        const QPointF c = viewCentre(view);
        QVERIFY2(qAbs(c.x() - 1000) <= 2 && qAbs(c.y() - 1000) <= 2,
                 qPrintable(QStringLiteral("%1 %2").arg(c.x()).arg(c.y())));
        // The page's middle is at (1000, 1000), so it is 2000 units wide and high. At least 1800
        // of them, or 90 percent, must fit along the viewport's shorter side.
        QVERIFY2(qMin(visible.width(), visible.height()) >= 1800,
                 qPrintable(QStringLiteral("%1 %2").arg(visible.width()).arg(visible.height())));
        break;
    }
    case Undone:
        QCOMPARE(shape->GetSnapRect(), before);
        // Only one step was recorded, so undoing it leaves nothing more to undo and exactly one
        // step to redo.
        QVERIFY(!w.UndoAction()->isEnabled());
        QVERIFY(w.RedoAction()->isEnabled());
        break;
    case Redone:
        QCOMPARE(shape->GetSnapRect(), after);
        QVERIFY(w.UndoAction()->isEnabled());
        QVERIFY(!w.RedoAction()->isEnabled());
        break;
    case NameTags:
        QVERIFY(CGVDrawShape::IsShowNames());
        QCOMPARE(tagsBefore, 0);
        // The view repaints later, through the event loop, so the check is repeated until the tag
        // shows. More than 20 pixels are asked for, so that a few stray ones do not pass for text.
        QTRY_VERIFY2(redPixels(view, QRectF(100, 100, 200, 40)) > 20, "no name tag in red");
        break;
    case PageSettings:
        QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CGVPageSetDlg")});
        break;
    case PathClosed:
        QVERIFY(CGVPathShape::IsClosedKind(polyline->GetObjIdentifier()));
        QVERIFY(w.UndoAction()->isEnabled());
        break;
    case FrameHandles:
        // "Vertex Edit" is checked when the window starts, so giving it once switches vertex
        // editing off. The marked polyline then has the handles of its frame, and the command is
        // no longer checked.
        QCOMPARE(view->GetDrawView()->IsFrameHandles(), 1);
        QVERIFY(!action->isChecked());
        break;
    case InsertMode:
        QCOMPARE(view->BezierMode(), 1002);
        QVERIFY(action->isChecked());
        break;
    case PointDeleted:
        QCOMPARE(polyline->GetPointCount(), 3u);
        QVERIFY(w.UndoAction()->isEnabled());
        break;
    case TableRowAdded:
        QCOMPARE(table->GetRows(), 4);
        QVERIFY(w.UndoAction()->isEnabled());
        break;
    case SelectionFitted: {
        // The marked rectangle's middle in the middle, its width (edges
        // included) nearly filling the viewport.
        const QSize vp = view->viewport()->size();
        // The rectangle counts as 201 by 101 with its edges. For a viewport of 1005 by 808 the
        // width allows 1005 / 201 = 5 and the height 808 / 101 = 8; the smaller one rules, and 95
        // percent of it gives a scale of 4.75.
        const double expected = 0.95 * qMin(vp.width() / 201.0, vp.height() / 101.0);
        QVERIFY2(qAbs(view->GetScale() - expected) < 1e-6, qPrintable(QString::number(view->GetScale())));
        const QPointF c = viewCentre(view);
        QVERIFY2(qAbs(c.x() - 200) <= 2 && qAbs(c.y() - 150) <= 2,
                 qPrintable(QStringLiteral("%1 %2").arg(c.x()).arg(c.y())));
        break;
    }
    case ShapeDeleted:
        QCOMPARE(view->GetPage()->count(), shapesBefore - 1);
        // Serves the delete rows and the cut rows alike. The pointer is only compared and never
        // followed, since the shape is no longer on the page.
        for (unsigned long i = 0; i < view->GetPage()->count(); ++i)
            QVERIFY(view->GetPage()->GetObj(i) != shape);
        QVERIFY(w.UndoAction()->isEnabled());
        break;
    case ShapePasted:
        QCOMPARE(view->GetPage()->count(), shapesBefore + 1);
        // A pasted shape goes to the end of the page, so its index is the old count. The name
        // travels with it through the clipboard.
        QCOMPARE(view->GetPage()->GetObj(shapesBefore)->GetKeyId3(), QStringLiteral("tank7"));
        QVERIFY(w.UndoAction()->isEnabled());
        break;
    case Saved: {
        QVERIFY(QFileInfo::exists(savePath));
        // Read into a fresh model, so the check covers what is in the file and not what the open
        // page still holds in memory. Two shapes are expected although this row adds one, because
        // a new page already brings a shape of its own.
        CGVDataModel reread;
        QVERIFY(reread.OpenDocument(savePath));
        QCOMPARE(reread.GetPage(0)->count(), 2UL);
        break;
    }
    }
}

// "Close" of the page view's context menu saves the page, then closes it.
void tst_DesignerCommands::closePageSavesThenCloses()
{
    MainWindow w;
    QVERIFY(showActive(w));
    // A QPointer becomes null by itself when the child is destroyed, so it can be tested after the
    // close. A plain pointer would still hold the old address.
    QPointer<MdiChild> child(w.activeMdiChild());
    const QString path = m_fx.dir.filePath(QStringLiteral("closed.pvg"));
    QFile::remove(path);
    m_fx.chosenFile = path;
    // The context menus come with the page editor's mouse handling.
    w.Command(QStringLiteral("Close"))->trigger();
    // The window is deleted by a posted event. It is delivered here so that the next check sees
    // the finished deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(child.isNull());
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(m_fx.messages.isEmpty());
    // Without a page window it does nothing.
    w.Command(QStringLiteral("Close"))->trigger();
    // The one entry comes from the first close. Had the second call opened a dialog, there would
    // be two.
    QVERIFY(m_fx.shown.size() == 1);
}

// The names switch flips without a page window; a page opened later shows
// the names as the switch stands.
void tst_DesignerCommands::variableNamesWithoutPage()
{
    MainWindow w;
    QVERIFY(showActive(w));
    closeAllPages(w);
    QAction *names = w.Command(QStringLiteral("Display variable..."));
    // init() leaves the switch off, so the first click turns it on and the second off again. The
    // third, below, leaves it on for the page that is opened afterwards.
    QVERIFY(trigger(w, names, Toolbar));
    QVERIFY(trigger(w, names, Toolbar));
    QVERIFY(!CGVDrawShape::IsShowNames());
    QVERIFY(trigger(w, names, Toolbar));
    QVERIFY(CGVDrawShape::IsShowNames());
    // Opened only after the switch has been set, so the new page has to read its state; no change
    // of the switch happens while this page is open.
    w.newFile();
    QVERIFY(showActive(w));
    TView *view = w.activeMdiChild()->GetView();
    // The first paint fits the page; the names are looked at after it.
    QTRY_VERIFY(view->GetScale() < 1);
    CGVDrawShape *shape = addRect(view, GVPRect(100, 100, 300, 200), 0x0000C0);
    shape->SetKeyId3(QStringLiteral("level"));
    view->SetScale(1);
    view->centerOn(QPointF(200, 150));
    QTRY_VERIFY2(redPixels(view, QRectF(100, 100, 200, 40)) > 20, "no name tag in red");
}

// Exit closes the window, the layout switch twice comes back to left to
// right, the About box goes through the message hook.
void tst_DesignerCommands::fileAndHelpCommands()
{
    MainWindow w;
    QVERIFY(showActive(w));
    QAction *about = w.Command(QStringLiteral("About Orvane Panelwright"));
    QVERIFY(clickMenuEntry(w, about));
    // Just one message, with the product's name in it. The fixture records it in place of showing
    // a box that someone would have to close.
    QCOMPARE(m_fx.messages.size(), 1);
    QVERIFY(m_fx.messages.first().contains(QStringLiteral("Orvane Panelwright")));

    QAction *layout = nullptr;
    for (QAction *action : w.Menus().first()->actions()) {
        if (action->text() == QStringLiteral("Switch screen style"))
            layout = action;
    }
    QVERIFY(layout);
    // The layout direction belongs to the whole application, not to this window. The second click
    // is therefore also what puts it back, so that later tests again find their windows laid out
    // left to right.
    QVERIFY(clickMenuEntry(w, layout));
    QCOMPARE(QApplication::layoutDirection(), Qt::RightToLeft);
    QVERIFY(clickMenuEntry(w, layout));
    QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);

    // The pages go first, without a save question, so the key that follows only has to close the
    // window.
    closeAllPages(w);
    QTest::keySequence(&w, QKeySequence(QStringLiteral("Ctrl+Q")));
    QTRY_VERIFY(!w.isVisible());
}

// Zoom and the page switcher act on the current page view and no other.
void tst_DesignerCommands::twoWindowsOnlyActiveOneActs()
{
    MainWindow w;
    QVERIFY(showActive(w));
    w.newFile();
    const QList<QMdiSubWindow *> windows = w.MdiArea()->subWindowList();
    QCOMPARE(windows.size(), 2);
    auto *first = qobject_cast<MdiChild *>(windows.at(0));
    auto *second = qobject_cast<MdiChild *>(windows.at(1));
    // Both models get a second page with the same name. If the switcher moved the wrong window,
    // the names read from the two views would show it.
    for (MdiChild *child : {first, second}) {
        CGVDataModel *model = child->GetView()->GetModel();
        auto *page = new CGVPage(model, 0);
        page->SetSize(GVPSize(800, 600));
        page->SetName(QStringLiteral("Second"));
        model->InsertPage(page, 0xFFFF);
    }
    // Going to the first window and back makes the second one become active anew, after its page
    // was added. The switcher then lists both pages.
    w.MdiArea()->setActiveSubWindow(first);
    w.MdiArea()->setActiveSubWindow(second);
    QCOMPARE(w.activeMdiChild(), second);
    // The second window's first paint fits its page and changes the scale. Waiting for it keeps
    // that change from being taken for the effect of a zoom command.
    QTRY_VERIFY(second->GetView()->GetScale() < 1);
    QComboBox *pages = w.PageBox();
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->currentText(), QStringLiteral("Page0"));

    const double firstScale = first->GetView()->GetScale();
    const double secondScale = second->GetView()->GetScale();
    QVERIFY(clickMenuEntry(w, w.Command(QStringLiteral("Zoom"))));
    QVERIFY(second->GetView()->GetScale() > secondScale);
    QCOMPARE(first->GetView()->GetScale(), firstScale);
    // Two steps out after one step in: a single one would only undo the zoom above, and the scale
    // could not be expected to fall below where it started.
    QVERIFY(clickMenuEntry(w, w.Command(QStringLiteral("Zoom out"))));
    QVERIFY(clickMenuEntry(w, w.Command(QStringLiteral("Zoom out"))));
    QVERIFY(second->GetView()->GetScale() < secondScale);
    QCOMPARE(first->GetView()->GetScale(), firstScale);

    // The user picks the second page in the switcher.
    QTest::keyClick(pages, Qt::Key_Down);
    QCOMPARE(pages->currentText(), QStringLiteral("Second"));
    QCOMPARE(second->GetView()->GetPage()->GetName(), QStringLiteral("Second"));
    QCOMPARE(first->GetView()->GetPage()->GetName(), QStringLiteral("Page0"));

    // The switcher shows the page of whichever window becomes active.
    w.MdiArea()->setActiveSubWindow(first);
    QCOMPARE(pages->currentText(), QStringLiteral("Page0"));
    QCOMPARE(second->GetView()->GetPage()->GetName(), QStringLiteral("Second"));
    w.MdiArea()->setActiveSubWindow(second);
    QCOMPARE(pages->currentText(), QStringLiteral("Second"));
    // Back to the first page in the second window. The first window stayed on its own first page
    // all along, so both names agree again.
    QTest::keyClick(pages, Qt::Key_Up);
    QCOMPARE(second->GetView()->GetPage()->GetName(), QStringLiteral("Page0"));
    QCOMPARE(first->GetView()->GetPage()->GetName(), QStringLiteral("Page0"));
}

void tst_DesignerCommands::palette_data()
{
    QTest::addColumn<int>("id");
    for (int id = 1; id <= 29; ++id)
        QTest::newRow(qPrintable(QStringLiteral("button %1").arg(id))) << id;
}

// CheckToolButton leaves exactly that button checked; every tool is
// enabled.
void tst_DesignerCommands::palette()
{
    QFETCH(int, id);
    MainWindow w;
    QButtonGroup *group = w.ToolGroup();
    // No tool is chosen when the window is built, so the group starts with nothing checked. An
    // exclusive group allows that only until the first button is checked.
    QCOMPARE(group->buttons().size(), 29);
    for (QAbstractButton *button : group->buttons())
        QVERIFY(!button->isChecked());
    // Another button first, so that the change shows.
    w.CheckToolButton(id == 5 ? 6 : 5);
    w.CheckToolButton(id);
    // Every id is looked at, not just the chosen one, so a second button left checked or a gap in
    // the ids 1 to 29 is found.
    for (int other = 1; other <= 29; ++other) {
        QAbstractButton *button = group->button(other);
        QVERIFY(button);
        QCOMPARE(button->isChecked(), other == id);
        QVERIFY(button->isEnabled());
    }
    QCOMPARE(group->checkedId(), id);
}

namespace {
// The type id each palette button arms, by button id.
const int kPaletteTypes[29] = {0,  2,  40,  3,   4,   16, 12, 13, 5,  6,  7,  9,   8,   10, 11,
                               28, 18, 123, 124, 125, 21, 25, 20, 29, 30, 31, 172, 198, 197};
} // namespace

void tst_DesignerCommands::paletteArmsTheTool_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("withPage");
    // Every button is clicked with a page window and without one, which gives 58 rows.
    for (bool withPage : {true, false}) {
        for (int id = 1; id <= 29; ++id)
            QTest::newRow(qPrintable(QStringLiteral("button %1, %2").arg(id).arg(withPage ? "page" : "no page")))
                << id << withPage;
    }
}

// A click on a palette button arms its tool on the active page window's
// view: the view's tool and the kernel's type to create; a shape tool
// unmarks the page. Without a page window nothing happens.
void tst_DesignerCommands::paletteArmsTheTool()
{
    QFETCH(int, id);
    QFETCH(bool, withPage);
    MainWindow w;
    QVERIFY(showActive(w));
    if (!withPage) {
        closeAllPages(w);
        QTest::mouseClick(w.ToolGroup()->button(id), Qt::LeftButton);
        QVERIFY(w.MdiArea()->subWindowList().isEmpty());
        QVERIFY(m_fx.messages.isEmpty());
        // The button takes its checked state from the exclusive group even though there is no view
        // to take the tool. The check mark alone does not mean that a tool is armed.
        QVERIFY(w.ToolGroup()->button(id)->isChecked());
        return;
    }
    TView *view = w.activeMdiChild()->GetView();
    CGVDrawShape *shape = addRect(view, GVPRect(100, 100, 200, 200), 0xFF0000);
    mark(view, shape);
    // The view starts with tool 1003. No entry of kPaletteTypes has that value, so the tool id has
    // to change for every button.
    QCOMPARE(view->ToolId(), 1003);
    QTest::mouseClick(w.ToolGroup()->button(id), Qt::LeftButton);
    // Ids count from 1 and the table from 0. Button 4 reads entry 3 and gives 3, the type of the
    // rectangle addRect makes; button 18 reads entry 17 and gives 123.
    const int type = kPaletteTypes[id - 1];
    QCOMPARE(view->ToolId(), type);
    QCOMPARE(view->CreateType(), type);
    CGVDrawView *kernel = view->GetDrawView();
    // The view and the kernel each keep the type to create. Both are read, since the view could
    // report the new tool while the kernel would still create the old shape.
    QCOMPARE(int(kernel->GetCurrentObjIdentifier()), type);
    QCOMPARE(kernel->GetCurrentObjInventor(), 100u);
    QCOMPARE(int(kernel->GetEditMode()), int(GVPEDITMODE_CREATE));
    QCOMPARE(int(kernel->GetMarkedObjCount()), 0);
    QCOMPARE(w.ToolGroup()->checkedId(), id);
}

void tst_DesignerCommands::toolCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("dragMode");
    QTest::addColumn<bool>("withPage");
    // The tool id is needed next to the drag mode because several commands share one: "Distorted",
    // "Slanted Pull" and "Stretch" all drag with GVPDRAG_CROOK and differ only in 1009, 1010 and
    // 1011. "Move canvas" expects 1003, the tool the view starts with, as it changes how a drag
    // scrolls and not the tool.
    const struct
    {
        const char *command;
        How how;
        int tool;
        int dragMode;
    } rows[] = {
        {"Rotate", Menu, 1004, GVPDRAG_ROTATE},       {"Mirror", Menu, 1005, GVPDRAG_MIRROR},
        {"Deformation", Menu, 1008, GVPDRAG_SHEAR},   {"Distorted", Menu, 1009, GVPDRAG_CROOK},
        {"Slanted Pull", Menu, 1010, GVPDRAG_CROOK},  {"Stretch", Menu, 1011, GVPDRAG_CROOK},
        {"Move", Menu, 1012, GVPDRAG_MOVE},           {"Port Edit", Menu, 1013, GVPDRAG_MOVE},
        {"Port Edit", Toolbar, 1013, GVPDRAG_MOVE},   {"Move canvas", Menu, 1003, GVPDRAG_MOVE},
        {"Move canvas", Toolbar, 1003, GVPDRAG_MOVE},
    };
    for (bool withPage : {true, false}) {
        for (const auto &row : rows) {
            QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                         .arg(QLatin1String(row.command), row.how == Menu ? "menu" : "toolbar",
                                              withPage ? "page" : "no page")))
                << QString::fromLatin1(row.command) << int(row.how) << row.tool << row.dragMode << withPage;
        }
    }
}

// The handle modes, port editing and hand scrolling from their menu entries
// and toolbar buttons: the marked shape stays marked and gets the mode's
// handles; port editing and hand scrolling check their command.
void tst_DesignerCommands::toolCommands()
{
    QFETCH(QString, command);
    QFETCH(int, how);
    QFETCH(int, tool);
    QFETCH(int, dragMode);
    QFETCH(bool, withPage);
    MainWindow w;
    QVERIFY(showActive(w));
    QAction *action = w.Command(command);
    QVERIFY(action);
    // These commands stay enabled without a page, unlike those that follow the page or the
    // selection. Clicking them then has to be harmless, which is what the first branch checks.
    QVERIFY(action->isEnabled());
    if (!withPage) {
        closeAllPages(w);
        QVERIFY(trigger(w, action, How(how)));
        QVERIFY(w.MdiArea()->subWindowList().isEmpty());
        QVERIFY(m_fx.messages.isEmpty());
        // Two of these commands can be checked. Without a page their click must not leave a check
        // mark for a mode that no view is in.
        QVERIFY(!action->isChecked());
        return;
    }
    TView *view = w.activeMdiChild()->GetView();
    // A path bends as it is: no conversion step for the crook modes.
    CGVDrawShape *shape = addRect(view, GVPRect(100, 100, 300, 200), 0xFF0000, 8);
    mark(view, shape);
    QVERIFY(trigger(w, action, How(how)));
    QCOMPARE(view->ToolId(), tool);
    CGVDrawView *kernel = view->GetDrawView();
    QCOMPARE(int(kernel->GetDragMode()), dragMode);
    // Unlike a palette tool, which unmarks the page, these modes work on the marked shape and so
    // have to keep it.
    QCOMPARE(int(kernel->GetMarkedObjCount()), 1);
    if (command == QLatin1String("Port Edit")) {
        QVERIFY(action->isChecked());
        QCOMPARE(int(kernel->GetEditMode()), int(GVPEDITMODE_GLUEPOINTEDIT));
        // Twice: back to what it was, the select family again.
        QVERIFY(trigger(w, action, How(how)));
        QCOMPARE(view->ToolId(), 1003);
        QCOMPARE(int(kernel->GetEditMode()), int(GVPEDITMODE_EDIT));
        QVERIFY(!action->isChecked());
    } else if (command == QLatin1String("Move canvas")) {
        QVERIFY(action->isChecked());
        QCOMPARE(view->dragMode(), QGraphicsView::ScrollHandDrag);
        // A view that is not interactive passes no mouse events on to its scene. A drag then
        // scrolls the page instead of moving the marked shape, and the second click must make the
        // view interactive again.
        QVERIFY(!view->isInteractive());
        QVERIFY(trigger(w, action, How(how)));
        QVERIFY(!action->isChecked());
        QCOMPARE(view->dragMode(), QGraphicsView::NoDrag);
        QVERIFY(view->isInteractive());
    }
}

void tst_DesignerCommands::paletteLayout()
{
    MainWindow w;
    // Two buttons to a row, filled from the left: id 18 belongs in row 17 / 2 = 8, column 17 % 2 =
    // 1, and id 29 stands alone in row 14. The points are used as (row, column), not as x and y.
    const QPoint cells[29] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {4, 0}, {4, 1},
                              {5, 0}, {5, 1}, {6, 0}, {6, 1}, {7, 0}, {7, 1}, {8, 0}, {8, 1}, {9, 0}, {9, 1},
                              {10, 0}, {10, 1}, {11, 0}, {11, 1}, {12, 0}, {12, 1}, {13, 0}, {13, 1}, {14, 0}};
    QDockWidget *dock = w.DrawingDock();
    QCOMPARE(dock->windowTitle(), QStringLiteral("Drawing"));
    QCOMPARE(dock->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    QCOMPARE(w.dockWidgetArea(dock), Qt::RightDockWidgetArea);
    auto *grid = qobject_cast<QGridLayout *>(dock->widget()->layout());
    QVERIFY(grid);
    for (int id = 1; id <= 29; ++id) {
        QAbstractButton *button = w.ToolGroup()->button(id);
        // The grid is asked where the button lies, which works without showing the window. An
        // index below 0 would mean that the button is not in this layout at all.
        const int index = grid->indexOf(button);
        QVERIFY(index >= 0);
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        QCOMPARE(QPoint(row, column), cells[id - 1]);
        QVERIFY(button->isCheckable());
        // Only its picture tells the tool.
        QVERIFY(!button->icon().pixmap(24, 24).isNull());
        QVERIFY(button->toolTip().isEmpty());
        QVERIFY(button->text().isEmpty());
    }
    QVERIFY(w.ToolGroup()->exclusive());
    QCOMPARE(w.dockWidgetArea(w.MapDock()), Qt::RightDockWidgetArea);
    QVERIFY(w.MapDock()->isHidden());
    QCOMPARE(w.MapDock()->windowTitle(), QStringLiteral("Mini Map"));
    QCOMPARE(w.MapDock()->objectName(), QStringLiteral("miniMapDock"));
    QCOMPARE(w.MapDock()->Map()->sizeHint(), QSize(200, 200));
    QCOMPARE(w.MapDock()->Map()->minimumSize(), QSize(50, 50));

    // The page windows' area inside its sunken frame.
    auto *central = qobject_cast<LC_CentralWidget *>(w.centralWidget());
    // A cast that fails gives null, so this also checks the class of the central widget before
    // anything is read from it.
    QVERIFY(central);
    QCOMPARE(central->mdiArea(), w.MdiArea());
    QCOMPARE(central->frameShape(), QFrame::StyledPanel);
    QCOMPARE(central->frameShadow(), QFrame::Sunken);
    QCOMPARE(w.MdiArea()->objectName(), QStringLiteral("mdi_area"));
    QCOMPARE(w.MdiArea()->activationOrder(), QMdiArea::ActivationHistoryOrder);
    QVERIFY(w.MdiArea()->tabsMovable());
    QVERIFY(w.MdiArea()->tabsClosable());
    QVERIFY(w.MdiArea()->documentMode());
}

void tst_DesignerCommands::actionStates_data()
{
    QTest::addColumn<bool>("page");
    QTest::addColumn<int>("marks");
    QTest::addColumn<bool>("project");
    // The rows combine page, marks and project as far as they make sense: without a page there is
    // nothing to mark, so those rows have 0 marks.
    QTest::newRow("no page") << false << 0 << false;
    QTest::newRow("page, nothing marked") << true << 0 << false;
    QTest::newRow("page, one mark") << true << 1 << false;
    QTest::newRow("page, two marks") << true << 2 << false;
    QTest::newRow("project open, no page") << false << 0 << true;
    QTest::newRow("project open, page, one mark") << true << 1 << true;
    QTest::newRow("project open, page, two marks") << true << 2 << true;
}

// The enabled state of every group in each situation; commands not built
// yet stay disabled whatever the group says.
void tst_DesignerCommands::actionStates()
{
    QFETCH(bool, page);
    QFETCH(int, marks);
    QFETCH(bool, project);
    MainWindow w;
    QVERIFY(showActive(w));
    // Marks and page go into the project's name, as in "States11" or "States21", so that each of
    // the rows with a project makes its own.
    if (project)
        m_fx.newProject(w, QStringLiteral("States%1%2").arg(marks).arg(page));
    // The window starts with a page of its own. All pages are closed here, whatever has opened
    // them, so that the row alone decides whether there is one.
    closeAllPages(w);
    if (page) {
        w.newFile();
        QVERIFY(showActive(w));
        TView *view = w.activeMdiChild()->GetView();
        CGVDrawShape *a = addRect(view, GVPRect(100, 100, 200, 200), 0xFF0000);
        CGVDrawShape *b = addRect(view, GVPRect(300, 100, 400, 200), 0x00FF00);
        if (marks >= 1)
            mark(view, a);
        if (marks >= 2)
            mark(view, b);
        QCOMPARE(int(view->GetDrawView()->GetMarkedObjCount()), marks);
        // With two marks the shape marked first stays the current one. With none, the current
        // shape is null.
        QCOMPARE(w.CurrentShape(), marks ? a : nullptr);
    }
    QCOMPARE(w.IsProjectOpen(), project);
    QCOMPARE(w.activeMdiChild() != nullptr, page);

    const QStringList projectGroup = {QStringLiteral("Save project"), QStringLiteral("Close the project"),
                                      QStringLiteral("Importing external files..."), QStringLiteral("Run"),
                                      QStringLiteral("Find in files..."), QStringLiteral("Replace in files..."),
                                      QStringLiteral("Output"), QStringLiteral("Resolution adjustment..."),
                                      QStringLiteral("Quickly bind HMI variables"),
                                      QStringLiteral("Download to the lower computer..."),
                                      QStringLiteral("Upload from the lower computer...")};
    // These follow the page window alone. "&Paste" is among them, and not with the selection
    // commands, since pasting needs a page but nothing marked.
    const QStringList windowGroup = {QStringLiteral("&Save"), QStringLiteral("Save As&..."), QStringLiteral("&Paste"),
                                     QStringLiteral("Close file"), QStringLiteral("Close all"), QStringLiteral("Tile"),
                                     QStringLiteral("Overlap"), QStringLiteral("Next"), QStringLiteral("Previous"),
                                     QStringLiteral("Page Set..."), QStringLiteral("Page Condition Expression..."),
                                     QStringLiteral("Export as image..."), QStringLiteral("Import Svg..."),
                                     QStringLiteral("Import DXF..."), QStringLiteral("Add a new page"),
                                     QStringLiteral("Delete Page"), QStringLiteral("Clone page...")};
    const QStringList selectionGroup = {QStringLiteral("&Cut"), QStringLiteral("&Copy"), QStringLiteral("Delete"),
                                        QStringLiteral("Multiple clones..."),
                                        QStringLiteral("Multiple rotation clone..."), QStringLiteral("Group"),
                                        QStringLiteral("Ungroup"), QStringLiteral("Enter group editing"),
                                        QStringLiteral("Composite Graphics Settings..."),
                                        QStringLiteral("Multi-State Builder..."), QStringLiteral("Graphic state..."),
                                        QStringLiteral("Name..."), QStringLiteral("Shape Properties..."),
                                        QStringLiteral("New Port..."), QStringLiteral("Port Setting...")};
    const QStringList pending = notBuilt();
    // Looks a command up and compares its enabled state. A failed check leaves only this lambda,
    // so the row is marked as failed but the remaining commands are still looked at, and one run
    // names all that are wrong.
    const auto expect = [&](const QString &text, bool on) {
        QAction *action = w.Command(text);
        QVERIFY2(action, qPrintable(text));
        const bool enabled = on && !pending.contains(text);
        // The message names the command and the state it was found in: " disabled" when it should
        // have been enabled, and the other way round.
        QVERIFY2(action->isEnabled() == enabled, qPrintable(text + (enabled ? " disabled" : " enabled")));
    };
    for (const QString &text : projectGroup)
        expect(text, project);
    for (const QString &text : windowGroup)
        expect(text, page);
    // Of the selection commands "Group", the clipboard, duplication, name,
    // port, composite and shape-settings ones are built: they follow the
    // marks (rectangles here, never a group), the others stay off.
    const QStringList built = {QStringLiteral("&Cut"), QStringLiteral("&Copy"), QStringLiteral("Delete"),
                               QStringLiteral("Multiple clones..."), QStringLiteral("Multiple rotation clone..."),
                               QStringLiteral("Name..."), QStringLiteral("New Port..."),
                               QStringLiteral("Port Setting..."), QStringLiteral("Composite Graphics Settings..."),
                               QStringLiteral("Graphic state..."), QStringLiteral("Shape Properties...")};
    // "Group" is expected on from the first mark, not only from two. "Ungroup" and "Enter group
    // editing" are expected off even with two marks, because plain rectangles are no group.
    for (const QString &text : selectionGroup)
        expect(text, (text == QLatin1String("Group") || built.contains(text)) && page && marks > 0);
    QCOMPARE(w.DeleteItemAction()->isEnabled(), page && marks > 0);
    // The rectangles went straight onto the page without an undo step, so there is nothing to undo
    // or redo, whether or not a page is open.
    QVERIFY(!w.UndoAction()->isEnabled());
    QVERIFY(!w.RedoAction()->isEnabled());
    // The separator divides the fixed entries of the Window menu from the page windows listed
    // below it, and with no windows there is nothing to divide.
    QCOMPARE(w.WindowListSeparator()->isVisible(), page);
    // Commands of no group are enabled in every situation.
    for (const QString &text : {QStringLiteral("New(&N)"), QStringLiteral("Save all"), QStringLiteral("Zoom"),
                                QStringLiteral("Display variable..."), QStringLiteral("Fullscreen"),
                                QStringLiteral("Option...")})
        expect(text, true);
}

// Every command in the table of those not built yet is disabled, and stays
// so with a page and marks and with a project open; its shortcut does
// nothing. No other command is pending.
void tst_DesignerCommands::notBuiltCommandsStayDisabled()
{
    MainWindow w;
    QVERIFY(showActive(w));
    QStringList pendingTexts;
    for (QAction *action : w.PendingCommands())
        pendingTexts << action->text();
    QStringList expected = notBuilt();
    // Both lists are sorted, so only their contents have to agree and not the order in which the
    // window registers its commands.
    pendingTexts.sort();
    expected.sort();
    QCOMPARE(pendingTexts, expected);

    const auto allDisabled = [&w](const QString &situation) {
        // Only direct children of the window are searched. These are its own commands; actions
        // that menus or panels own for themselves are left out.
        for (QAction *action : w.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (notBuilt().contains(action->text()))
                QVERIFY2(!action->isEnabled(), qPrintable(action->text() + QStringLiteral(": ") + situation));
        }
    };
    allDisabled(QStringLiteral("a page"));
    closeAllPages(w);
    allDisabled(QStringLiteral("no page"));
    w.newFile();
    QVERIFY(showActive(w));
    TView *view = w.activeMdiChild()->GetView();
    mark(view, addRect(view, GVPRect(100, 100, 200, 200), 0xFF0000));
    mark(view, addRect(view, GVPRect(300, 100, 400, 200), 0x00FF00));
    allDisabled(QStringLiteral("two marks"));
    // The page was changed by the two shapes. Clearing the flag keeps the new project from running
    // into a question about saving it.
    view->GetModel()->SetChanged(0);
    m_fx.newProject(w, QStringLiteral("Pending"));
    QVERIFY(w.IsProjectOpen());
    allDisabled(QStringLiteral("a project"));
    w.newFile();
    QVERIFY(showActive(w));
    view = w.activeMdiChild()->GetView();
    mark(view, addRect(view, GVPRect(100, 100, 200, 200), 0xFF0000));
    allDisabled(QStringLiteral("a project, a page and a mark"));
    // Their shortcuts do nothing.
    const int windows = w.MdiArea()->subWindowList().size();
    const int shapes = int(view->GetPage()->count());
    const int dialogs = m_fx.shown.size();
    for (QAction *action : w.PendingCommands()) {
        if (!action->shortcut().isEmpty())
            QTest::keySequence(&w, action->shortcut());
    }
    QCOMPARE(w.MdiArea()->subWindowList().size(), windows);
    QCOMPARE(int(view->GetPage()->count()), shapes);
    QVERIFY(m_fx.messages.isEmpty());
    QCOMPARE(m_fx.shown.size(), dialogs);
}

// Marking a shape through the kernel hands it to the property editor and
// writes its format into the toolbar, and nothing flows back to the shape.
void tst_DesignerCommands::markedShapeReachesPanels()
{
    MainWindow w;
    QVERIFY(showActive(w));
    TView *view = w.activeMdiChild()->GetView();
    CGVDataModel *model = view->GetModel();
    // Each colour set here is different, so a value that lands in the wrong button shows up in the
    // checks below.
    CGVDrawShape *rect = addRect(view, GVPRect(100, 100, 300, 200), 0x336699);
    rect->SetLineWidth(7);
    rect->SetLineColor(GVPColor(0x00AA00));
    rect->SetFontColor(GVPColor(0x112233));
    rect->SetPatternColor(GVPColor(0x445566));
    rect->SetPenStyle(3);
    CGVDrawShape *other = addRect(view, GVPRect(400, 100, 500, 200), 0xFF0000);
    // Building the shape may have set the modified flag. It is cleared after the last change, so a
    // set flag later on can only come from marking.
    model->SetChanged(0);
    const unsigned long undoSteps = model->GetUndoActionCount();

    QTabWidget *tabs = w.SideTabs();
    // Tab 3 holds the property editor, which takes over a newly marked shape only while this tab
    // is the one shown.
    tabs->setCurrentIndex(3);
    mark(view, rect);
    QCOMPARE(w.CurrentShape(), rect);
    QCOMPARE(w.PropertyEditor()->Shape(), rect);
    QCOMPARE(w.PenWidthBox()->GetPenWidth(), 7);
    QCOMPARE(w.PenStyleBox()->GetPenStyle(), 3);
    // Colours are written with red in the highest byte: 0x336699 becomes (0x33, 0x66, 0x99). The
    // same holds wherever the tests build a GVPColor from a number.
    QCOMPARE(w.LineColorButton()->color(), QColor(0x00, 0xAA, 0x00));
    QCOMPARE(w.FillColorButton()->color(), QColor(0x33, 0x66, 0x99));
    QCOMPARE(w.TextColorButton()->color(), QColor(0x11, 0x22, 0x33));
    QCOMPARE(w.PatternColorButton()->color(), QColor(0x44, 0x55, 0x66));
    // Nothing applied back.
    QCOMPARE(rect->GetLineWidth(), 7);
    QCOMPARE(quint32(rect->GetLineColor()), 0x00AA00u);
    // Setting a control from code can send the same change signal as a user's choice. If that
    // reached the shape, marking alone would write the values back, set the modified flag and
    // record an undo step.
    QVERIFY(!model->IsModified());
    QCOMPARE(model->GetUndoActionCount(), undoSteps);

    // With the property tab hidden the editor keeps what it shows; the tab
    // shows the shape marked meanwhile.
    tabs->setCurrentIndex(0);
    view->GetDrawView()->UnmarkAllObj();
    mark(view, other);
    QCOMPARE(w.CurrentShape(), other);
    QCOMPARE(w.PropertyEditor()->Shape(), rect);
    tabs->setCurrentIndex(3);
    QCOMPARE(w.PropertyEditor()->Shape(), other);
    view->GetDrawView()->UnmarkAllObj();
    // Unmarking while the property tab shows has to empty the editor at once, not only at the next
    // tab switch.
    QCOMPARE(w.CurrentShape(), static_cast<CGVDrawShape *>(nullptr));
    QCOMPARE(w.PropertyEditor()->Shape(), static_cast<CGVDrawShape *>(nullptr));

    // A closing page window takes its shapes out of the shell.
    mark(view, rect);
    QCOMPARE(w.PropertyEditor()->Shape(), rect);
    model->SetChanged(0);
    closeAllPages(w);
    QCOMPARE(w.CurrentShape(), static_cast<CGVDrawShape *>(nullptr));
    QCOMPARE(w.PropertyEditor()->Shape(), static_cast<CGVDrawShape *>(nullptr));
    // Leaving the tab and coming back makes the editor ask for the current shape again. It must
    // find none, since the marked one was destroyed with its page.
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(3);
    QCOMPARE(w.PropertyEditor()->Shape(), static_cast<CGVDrawShape *>(nullptr));
}

// The objects tree is refilled while its tab shows, from the tab switch and
// from the kernel's hints about inserted and removed shapes.
void tst_DesignerCommands::objectsTreeFollowsItsTab()
{
    MainWindow w;
    QVERIFY(showActive(w));
    TView *view = w.activeMdiChild()->GetView();
    CGVPage *page = view->GetPage();
    QTabWidget *tabs = w.SideTabs();
    // The tree's own tab is number 2. With another tab in front and the list emptied, anything
    // that appears in the tree would come from a refill that should not happen.
    tabs->setCurrentIndex(0);
    w.ObjectsTree()->SetShapes({});
    w.ObjectsTree()->UpdateTree();
    CGVDrawShape *a = addRect(view, GVPRect(100, 100, 200, 200), 0xFF0000);
    CGVHint inserted(*a);
    // Here kind 8 is the hint about an inserted shape and 9 the one about a removed shape. The
    // test broadcasts them by hand to reach the refill directly.
    inserted.m_nKind = 8;
    view->GetModel()->Broadcast(inserted);
    QVERIFY(w.ObjectsTree()->Shapes().isEmpty());

    tabs->setCurrentIndex(2);
    QList<CGVDrawShape *> all;
    // The tree has to hold the shapes in the page's own order, so the expected list is read from
    // the page by index, including the shape a new page brings along.
    for (unsigned long i = 0; i < page->count(); ++i)
        all << page->GetObj(i);
    QCOMPARE(w.ObjectsTree()->Shapes(), all);
    QCOMPARE(w.ObjectsTree()->topLevelItemCount(), all.size());

    CGVDrawShape *b = addRect(view, GVPRect(300, 100, 400, 200), 0x00FF00);
    all << b;
    CGVHint hint(*b);
    hint.m_nKind = 8;
    view->GetModel()->Broadcast(hint);
    QCOMPARE(w.ObjectsTree()->Shapes(), all);
    // RemoveObject hands the shape back and leaves deleting it to the caller. The shape b was
    // inserted last, so its index is count() - 1; any other index would delete a shape that the
    // expected list still names.
    delete page->RemoveObject(page->count() - 1);
    all.removeLast();
    CGVHint removed(9);
    // The shape no longer exists, so the hint carries the page in its place.
    removed.m_pPage = page;
    view->GetModel()->Broadcast(removed);
    QCOMPARE(w.ObjectsTree()->Shapes(), all);
    // Other hints leave the tree alone.
    w.ObjectsTree()->SetShapes({});
    // Built from the shape without setting a kind, so it is neither 8 nor 9. The list was emptied
    // just before and has to stay empty, which shows that nothing was refilled.
    CGVHint changed(*a);
    view->GetModel()->Broadcast(changed);
    QVERIFY(w.ObjectsTree()->Shapes().isEmpty());

    // Without a page window the tab switch keeps the tree as it is.
    tabs->setCurrentIndex(0);
    closeAllPages(w);
    // This shape belongs to no page and no model, so a refill could never put it in the list. If
    // it is still there after the tab switch, the tree was left alone.
    std::unique_ptr<CGVDrawShape> loose(PVDraw()->MakeNewObject(100, 3, nullptr, nullptr));
    w.ObjectsTree()->SetShapes({loose.get()});
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(2);
    QCOMPARE(w.ObjectsTree()->Shapes(), QList<CGVDrawShape *>{loose.get()});
}

namespace {

// A copy of the attributes that a shape default covers, taken so that two shapes can be compared
// as a whole. The comparison is made on text(), where a failure prints both value lists next to
// each other.
struct Attributes
{
    int multiLine, vert, horz;
    QString face;
    int size, weight, italic, underline;
    quint32 font;
    int penStyle, lineWidth;
    quint32 line;
    int startArrow, endArrow, brush;
    quint32 back, pattern;
    int shadow, shadowBrush;
    quint32 shadowColour, shadowPattern;
    int offsetX, offsetY;

    // The braces fill the members in the order they are declared. A new attribute has to take the
    // same place in the declaration and in this list, and needs a place in text() too, or a
    // difference in it would go unseen.
    static Attributes of(const CGVDrawShape *s)
    {
        return {s->IsMultiLine(),
                int(s->GetTextVertAlignment()),
                int(s->GetTextHorzAlignment()),
                s->GetFaceName(),
                s->GetPointSize(),
                s->GetWeight(),
                s->GetItalic(),
                s->GetUnderline(),
                quint32(s->GetFontColor()),
                s->GetPenStyle(),
                s->GetLineWidth(),
                quint32(s->GetLineColor()),
                s->GetStartArrowType(),
                s->GetEndArrowType(),
                s->GetBrushType(),
                quint32(s->GetBkColor()),
                quint32(s->GetPatternColor()),
                s->GetShadow(),
                s->GetShadowBrushType(),
                quint32(s->GetShadowColor()),
                quint32(s->GetShadowPatternColor()),
                s->GetShadowOffsetX(),
                s->GetShadowOffsetY()};
    }
    QString text() const
    {
        // The text is put together from three pieces so that the place marks start again at %1 in
        // each and stay single digits. Colours are written as six hex digits: 0x00AA00 gives
        // "00aa00".
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 ").arg(multiLine).arg(vert).arg(horz).arg(face).arg(size)
                   .arg(weight).arg(italic).arg(underline).arg(font, 6, 16, QLatin1Char('0'))
            + QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 ").arg(penStyle).arg(lineWidth).arg(line, 6, 16, QLatin1Char('0'))
                  .arg(startArrow).arg(endArrow).arg(brush).arg(back, 6, 16, QLatin1Char('0'))
                  .arg(pattern, 6, 16, QLatin1Char('0'))
            + QStringLiteral("%1 %2 %3 %4 %5 %6").arg(shadow).arg(shadowBrush)
                  .arg(shadowColour, 6, 16, QLatin1Char('0')).arg(shadowPattern, 6, 16, QLatin1Char('0'))
                  .arg(offsetX).arg(offsetY);
    }
};

// Sets every attribute that Attributes reads. The line width is a parameter so that two defaults
// stored for the same type can be told apart. The values come back as decimal numbers in
// shapeDefaultsKeptInAppSet, so a change here needs one there too.
void styleShape(CGVDrawShape *s, int lineWidth)
{
    s->SetMultiLine(1);
    s->SetFontColor(GVPColor(0x123456));
    s->SetTextVertAlignment(2);
    s->SetTextHorzAlignment(1);
    s->SetFaceName(QStringLiteral("DejaVu Sans"));
    s->SetPointSize(17);
    s->SetWeight(700);
    s->SetItalic(1);
    s->SetUnderline(1);
    s->SetPenStyle(2);
    s->SetLineWidth(lineWidth);
    s->SetLineColor(GVPColor(0x00AA00));
    s->SetStartArrowType(1);
    s->SetEndArrowType(2);
    s->SetBrushType(3);
    s->SetBkColor(GVPColor(0xCC3300));
    s->SetPatternColor(GVPColor(0x0000CC));
    s->SetShadow(1);
    s->SetShadowBrushType(1);
    s->SetShadowColor(GVPColor(0x444444));
    s->SetShadowPatternColor(GVPColor(0x555555));
    s->SetShadowOffsetX(7);
    s->SetShadowOffsetY(9);
}

// Runs a script outside the program, so the file is read by code that shares nothing with the
// writer. The error output is appended, which puts a Python traceback into the failed comparison.
// Without an interpreter the result is empty after the wait and the comparison fails.
QString python(const QString &script, const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed();
}

} // namespace

// A new shape made as the page editor makes it (factory, then the stored
// default) takes the attributes stored for its type; one entry per type,
// the latest at the end; other types are left alone.
void tst_DesignerCommands::shapeDefaults()
{
    MainWindow w;
    // The shapes are made with neither page nor model, so they belong to the test and the smart
    // pointers delete them.
    std::unique_ptr<CGVDrawShape> rect(PVDraw()->MakeNewObject(100, 3, nullptr, nullptr));
    std::unique_ptr<CGVDrawShape> ellipse(PVDraw()->MakeNewObject(100, 4, nullptr, nullptr));
    std::unique_ptr<CGVDrawShape> plainEllipse(PVDraw()->MakeNewObject(100, 4, nullptr, nullptr));
    QVERIFY(rect && ellipse && plainEllipse);
    // Recorded before any default is stored, so it shows how the factory makes an ellipse. The
    // stored rectangle must not change that.
    const QString untouched = Attributes::of(plainEllipse.get()).text();
    styleShape(rect.get(), 5);
    w.AddShapeDefault(rect.get());
    QCOMPARE(w.ShapeDefaults().size(), 1);

    std::unique_ptr<CGVDrawShape> newRect(PVDraw()->MakeNewObject(100, 3, nullptr, nullptr));
    w.ApplyShapeDefault(newRect.get());
    QCOMPARE(Attributes::of(newRect.get()).text(), Attributes::of(rect.get()).text());
    // No entry for ellipses: the new one keeps its start values.
    w.ApplyShapeDefault(plainEllipse.get());
    QCOMPARE(Attributes::of(plainEllipse.get()).text(), untouched);

    ellipse->SetLineWidth(11);
    ellipse->SetBkColor(GVPColor(0x00FFFF));
    w.AddShapeDefault(ellipse.get());
    styleShape(rect.get(), 9);
    w.AddShapeDefault(rect.get());
    // Three calls have stored rectangle 5, ellipse 11 and rectangle 9. The third replaced the
    // first entry and moved to the end, so the list is ellipse (type 4) and then rectangle (type
    // 3, width 9).
    QCOMPARE(w.ShapeDefaults().size(), 2);
    QCOMPARE(w.ShapeDefaults().at(0).m_nType, 4);
    QCOMPARE(w.ShapeDefaults().at(0).m_nLineWidth, 11);
    QCOMPARE(w.ShapeDefaults().at(0).m_crBack, 0x00FFFFu);
    QCOMPARE(w.ShapeDefaults().at(1).m_nType, 3);
    QCOMPARE(w.ShapeDefaults().at(1).m_nLineWidth, 9);
    std::unique_ptr<CGVDrawShape> thirdRect(PVDraw()->MakeNewObject(100, 3, nullptr, nullptr));
    w.ApplyShapeDefault(thirdRect.get());
    QCOMPARE(thirdRect->GetLineWidth(), 9);
    std::unique_ptr<CGVDrawShape> newEllipse(PVDraw()->MakeNewObject(100, 4, nullptr, nullptr));
    w.ApplyShapeDefault(newEllipse.get());
    QCOMPARE(Attributes::of(newEllipse.get()).text(), Attributes::of(ellipse.get()).text());
    // Both calls accept a null shape and leave the list as it is.
    w.ApplyShapeDefault(nullptr);
    w.AddShapeDefault(nullptr);
    QCOMPARE(w.ShapeDefaults().size(), 2);
}

// "appset.dat" keeps the per-type defaults between runs, after the record
// the file held before; a python decoder reads the entries back.
void tst_DesignerCommands::shapeDefaultsKeptInAppSet()
{
    std::unique_ptr<CGVDrawShape> rect(PVDraw()->MakeNewObject(100, 3, nullptr, nullptr));
    styleShape(rect.get(), 6);
    {
        // The inner block ends the window's life before the file is read, so the entry has to be
        // on disk by the time the window is gone.
        MainWindow w;
        w.AddShapeDefault(rect.get());
    }
    // The script starts at byte 25 with the number of entries. An entry is 16 bytes for type,
    // multi-line flag and the two alignments, then the face name with its length in bytes, then 19
    // values of four bytes each, 76 in all. "DejaVu Sans" has 11 letters and so takes 22 bytes.
    // All numbers are big-endian.
    const QString decoded = python(QStringLiteral(R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
at = 25
count, = struct.unpack_from('>i', data, at); at += 4
for _ in range(count):
    head = struct.unpack_from('>iiII', data, at); at += 16
    n, = struct.unpack_from('>I', data, at); at += 4
    face = data[at:at + n].decode('utf-16-be'); at += n
    tail = struct.unpack_from('>iiiiIiiIiiiIIiIIIii', data, at); at += 76
    print(count, head, face, tail)
print(len(data) - at)
)"),
                                   {DesignerSettings::AppSetPath()});
    // The values are those of styleShape in decimal: 1193046 is 0x123456, 43520 is 0x00AA00,
    // 13382400 is 0xCC3300, and the 6 is the line width passed above. The last line is the number
    // of bytes left over; 0 means that the file ends with the entries.
    QCOMPARE(decoded, QStringLiteral("1 (3, 1, 2, 1) DejaVu Sans (17, 700, 1, 1, 1193046, 2, 6, 43520, 1, 2, 3, "
                                     "13382400, 204, 1, 1, 4473924, 5592405, 7, 9)\n0"));
    // A second window, built after the file was written, has to start with the stored default and
    // apply it to a new shape in full.
    MainWindow again;
    QCOMPARE(again.ShapeDefaults().size(), 1);
    std::unique_ptr<CGVDrawShape> newRect(PVDraw()->MakeNewObject(100, 3, nullptr, nullptr));
    again.ApplyShapeDefault(newRect.get());
    QCOMPARE(Attributes::of(newRect.get()).text(), Attributes::of(rect.get()).text());
}

namespace {

// A page of 2000 x 1000 in blue-grey with a red block, the view zoomed in
// on its lower left.
TView *prepareMapPage(MainWindow &w)
{
    MdiChild *child = w.activeMdiChild();
    TView *view = child->GetView();
    // After the first paint, which fits the page.
    if (!QTest::qWaitFor([view] { return view->GetScale() < 1; }, 5000))
        return nullptr;
    CGVPage *page = view->GetPage();
    // Page and scene each keep a size of their own, so both are set, and the view then takes up
    // the new scene area. With only the page changed, the view could not be centred as the map
    // tests expect.
    page->SetSize(GVPSize(2000, 1000));
    page->SetBackColor(GVPColor(0x336699));
    child->GetScene()->SetSize(GVPSize(2000, 1000));
    view->UpdateSceneRect();
    // Runs from the last shape to the first, so taking one out never shifts those still to come.
    // The counter is unsigned and stops at 0, with i - 1 as the index, since counting down to
    // index 0 with i >= 0 would never end.
    for (unsigned long i = page->count(); i > 0; --i)
        delete page->RemoveObject(i - 1);
    CGVDrawShape *block = PVDraw()->MakeNewObject(100, 3, page, view->GetModel());
    block->NbcSetLogicRect(GVPRect(1000, 200, 1400, 600));
    block->SetBkColor(GVPColor(0xFF0000));
    block->SetLineColor(GVPColor(0xFF0000));
    block->SetBrushType(1);
    page->InsertObject(block, 0xFFFF);
    // At four times the size the view shows only a small part of the page. Centred on (300, 800),
    // that part lies in the left half, away from the red block, which starts at x = 1000, so the
    // frame on the map cannot be confused with the block.
    view->SetScale(4);
    view->centerOn(QPointF(300, 800));
    view->Redraw();
    return view;
}

MiniMap *showMap(MainWindow &w)
{
    MiniMap *map = w.MapDock()->Map();
    // Floating, the dock is a window of its own, and the main window's layout does not press the
    // map into another size.
    w.MapDock()->setFloating(true);
    w.MapDock()->show();
    const int frame = map->frameWidth();
    // The fixed size includes the border on both sides, so that the area inside is exactly 200 by
    // 200. With a border of 1 the widget is 202 wide. All positions in the map tests count from
    // inside this border.
    map->setFixedSize(200 + 2 * frame, 200 + 2 * frame);
    return map;
}

// Compares red, green and blue one by one and ignores the alpha value. Scaling the page down can
// blend neighbouring colours a little, which the default tolerance allows for; a tolerance of 0
// asks for the exact colour.
bool near(QRgb c, QRgb want, int tolerance = 24)
{
    return qAbs(qRed(c) - qRed(want)) <= tolerance && qAbs(qGreen(c) - qGreen(want)) <= tolerance
        && qAbs(qBlue(c) - qBlue(want)) <= tolerance;
}

} // namespace

MiniMap *tst_DesignerCommands::openMap(MainWindow &w, TView *&view)
{
    // The page is prepared only if the window became active, as the fit that prepareMapPage waits
    // for comes with the first paint. When this returns null the view may be null too, so callers
    // check the map before they use the view.
    if (!showActive(w) || !(view = prepareMapPage(w)))
        return nullptr;
    return showMap(w);
}

// 2000 x 1000 into 200 x 200: a 200 x 100 image centred, 50 pixels of white
// above and below, the shown part framed in red.
void tst_DesignerCommands::miniMapDrawsPageScaledAndCentred()
{
    MainWindow w;
    TView *view = nullptr;
    MiniMap *map = openMap(w, view);
    QVERIFY(map);
    const int f = map->frameWidth();
    // The longer side decides: 2000 units into 200 pixels is one tenth, so the height of 1000
    // becomes 100. The image is drawn after an update, hence the repeated check.
    QTRY_COMPARE(map->PageImage().size(), QSize(200, 100));
    QTRY_COMPARE(map->ImageRect(), QRect(f, f + 50, 200, 100));
    // An open request would mean that the picture may still change, so the screenshot waits until
    // it has been dealt with.
    QTRY_VERIFY(!map->IsRedrawRequested());
    const QImage shot = map->grab().toImage();
    // Reads a pixel counted from inside the border. The image starts 50 below that, so at(120, 90)
    // is image point (120, 40) and page point (1200, 400), inside the red block; at(160, 90) is
    // page point (1600, 400), to the right of it.
    const auto at = [&](int x, int y) { return shot.pixel(f + x, f + y); };
    QVERIFY(near(at(100, 20), qRgb(255, 255, 255), 0));
    QVERIFY(near(at(100, 180), qRgb(255, 255, 255), 0));
    QVERIFY(near(at(5, 49), qRgb(255, 255, 255), 0));
    // The page fills the image: its colour at both ends, the block inside.
    QVERIFY(near(at(180, 52), qRgb(0x33, 0x66, 0x99)));
    QVERIFY(near(at(2, 147), qRgb(0x33, 0x66, 0x99)));
    QVERIFY(near(at(120, 90), qRgb(255, 0, 0)));
    QVERIFY(near(at(160, 90), qRgb(0x33, 0x66, 0x99)));
    // The frame around what the view shows.
    const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
    const QRect frame = map->viewportRect();
    // The whole sum is cut to an integer at the end. With the view's left edge at 125 and a border
    // of 1, it is 200 * 125 / 2000 + 1 = 13.5, which gives 13. The top works the same way with 100
    // pixels for 1000 units, plus the 50 white rows.
    QCOMPARE(frame.left(), int(200 * visible.x() / 2000 + f));
    QCOMPARE(frame.top(), int(100 * visible.y() / 1000 + f + 50));
    QVERIFY(frame.width() >= 3 && frame.right() < 100 + f);
    // The outline is thin, so one pixel in the middle of its left side and one of its top side are
    // read. The wider tolerance allows for page colour blended into the line.
    QVERIFY(near(shot.pixel(frame.left(), frame.center().y()), qRgb(255, 0, 0), 40));
    QVERIFY(near(shot.pixel(frame.center().x(), frame.top()), qRgb(255, 0, 0), 40));

    // A page without area leaves the map blank.
    view->GetPage()->SetSize(GVPSize(0, 1000));
    map->RequestRedraw();
    // repaint() draws at once, so the next check does not have to wait. With a page width of 0
    // there is no scale to draw at, and the map must end up without an image.
    map->repaint();
    QVERIFY(map->PageImage().isNull());
}

// A click beside the frame centres the view there; a press and release in
// the frame moves nothing; the wheel centres and never zooms.
void tst_DesignerCommands::miniMapMovesTheView()
{
    MainWindow w;
    TView *view = nullptr;
    MiniMap *map = openMap(w, view);
    QVERIFY(map);
    const int f = map->frameWidth();
    QTRY_COMPARE(map->ImageRect(), QRect(f, f + 50, 200, 100));
    const double scale = view->GetScale();

    // The click at (150, 70) is image point (150, 20) once the 50 white rows are taken off. Ten
    // page units to a pixel make that (1500, 200), which must become the view's centre.
    QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, QPoint(f + 150, f + 70));
    QPointF c = viewCentre(view);
    QVERIFY2(qAbs(c.x() - 1500) <= 1 && qAbs(c.y() - 200) <= 1,
             qPrintable(QStringLiteral("%1 %2").arg(c.x()).arg(c.y())));
    QCOMPARE(view->GetScale(), scale);
    QVERIFY(!view->GetPage()->m_bDragScroll);

    // Taken after the click above, because the frame has moved with the view. A point from before
    // would lie beside the frame, and pressing there would centre the view instead of taking hold
    // of the frame.
    const QPoint inside = map->viewportRect().center();
    QTest::mousePress(map, Qt::LeftButton, Qt::NoModifier, inside);
    QTest::mouseRelease(map, Qt::LeftButton, Qt::NoModifier, inside);
    const QPointF still = viewCentre(view);
    QVERIFY2(qAbs(still.x() - c.x()) <= 1 && qAbs(still.y() - c.y()) <= 1,
             qPrintable(QStringLiteral("%1 %2").arg(still.x()).arg(still.y())));

    // Dragging the frame carries the view along; the grabbed point stays
    // under the mouse.
    QTest::mousePress(map, Qt::LeftButton, Qt::NoModifier, inside);
    const QPoint to = inside + QPoint(-20, 10);
    // The event is built by hand so that it carries the left button as held down, which is what
    // makes the move a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(map, &move);
    QTest::mouseRelease(map, Qt::LeftButton, Qt::NoModifier, to);
    // One map pixel is ten page units, so the tolerance of 1 below leaves no room for being a
    // single pixel off. The expected centre is therefore taken from the map's own conversion.
    const QPointF dragged = map->mapToScene(to + QPoint(1, 1));
    c = viewCentre(view);
    QVERIFY2(qAbs(c.x() - dragged.x()) <= 1 && qAbs(c.y() - dragged.y()) <= 1,
             qPrintable(QStringLiteral("%1 %2").arg(c.x()).arg(c.y())));
    // The drag goes 20 pixels to the left, about 200 units on the page. Asking for more than 100
    // shows that the view has really followed.
    QVERIFY(qAbs(c.x() - still.x()) > 100);

    // One notch of the wheel over (40, 60), which is image point (40, 10) and page point (400,
    // 100). The view must be centred there with its scale unchanged.
    QWheelEvent wheel(QPointF(f + 40, f + 60), QPointF(map->mapToGlobal(QPoint(f + 40, f + 60))), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(map, &wheel);
    c = viewCentre(view);
    QVERIFY2(qAbs(c.x() - 400) <= 1 && qAbs(c.y() - 100) <= 1,
             qPrintable(QStringLiteral("%1 %2").arg(c.x()).arg(c.y())));
    QCOMPARE(view->GetScale(), scale);

    // Without a page window clicks move nothing and the last image stays.
    const QImage last = map->PageImage();
    closeAllPages(w);
    QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, QPoint(f + 10, f + 60));
    map->RequestRedraw();
    map->repaint();
    QCOMPARE(map->PageImage(), last);
    QCOMPARE(map->viewportRect(), QRect(0, 0, 1, 1));
}

// The repeating 200 ms timer refreshes the map only while its dock shows.
void tst_DesignerCommands::miniMapTimer()
{
    MainWindow w;
    QVERIFY(showActive(w));
    QVERIFY(w.MapTimer()->isActive());
    QCOMPARE(w.MapTimer()->interval(), 200);
    QVERIFY(!w.MapTimer()->isSingleShot());
    MiniMap *map = w.MapDock()->Map();
    QVERIFY(w.MapDock()->isHidden());
    // Long enough for three periods of 200 ms. If the timer did not look at whether the dock
    // shows, a request or an image would be there by now.
    QTest::qWait(700);
    QVERIFY(!map->IsRedrawRequested());
    QVERIFY(map->PageImage().isNull());
    w.MapDock()->show();
    // Nothing asks for a redraw by hand here, so the first image has to come through showing the
    // dock and the running timer.
    QTRY_VERIFY_WITH_TIMEOUT(!map->PageImage().isNull(), 10000);
    // A call for an update in between must neither stop the timer nor change its period.
    w.scheduleMapImageUpdate();
    QVERIFY(w.MapTimer()->isActive());
    QCOMPARE(w.MapTimer()->interval(), 200);
}

// The seven menus and their entries in the order of the command tables.
void tst_DesignerCommands::menusAgainstTables()
{
    MainWindow w;
    QVERIFY(showActive(w));
    QStringList titles;
    for (QAction *action : w.menuBar()->actions())
        titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(titles, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Project"),
                                  QStringLiteral("&Alignment"), QStringLiteral("&Format"), QStringLiteral("&Window"),
                                  QStringLiteral("-"), QStringLiteral("&Help")}));
    const QString s = QStringLiteral("-");
    const QList<QStringList> expected = {
        {QStringLiteral("VEVArav example"), s, QStringLiteral("New(&N)"), QStringLiteral("&Open..."), s,
         QStringLiteral("New project..."), QStringLiteral("Open project..."), QStringLiteral("Save project"),
         QStringLiteral("Close the project"), s, QStringLiteral("&Save"), QStringLiteral("Save As&..."),
         QStringLiteral("Save all"), s, QStringLiteral("Save metafile..."), QStringLiteral("Open metafile..."),
         QStringLiteral("Import Svg..."), QStringLiteral("Import DXF..."), s, QStringLiteral("Export as SVG..."),
         QStringLiteral("Export as image..."), QStringLiteral("Export as DXF..."),
         QStringLiteral("View the screen in Web"), QStringLiteral("Export as Html..."), s,
         QStringLiteral("Print(&P)..."), QStringLiteral("Print Preview(&v)..."), QStringLiteral("Export to PDF..."), s,
         QStringLiteral("Switch screen style"), QStringLiteral("(recent)"), QStringLiteral("Exit(&X)"), s},
        {QStringLiteral("&Undo"), QStringLiteral("&Repeat"), s, QStringLiteral("&Cut"), QStringLiteral("&Copy"),
         QStringLiteral("&Paste"), QStringLiteral("Multiple clones..."), QStringLiteral("Multiple rotation clone..."), s,
         QStringLiteral("Search..."), QStringLiteral("Delete"), QStringLiteral("Select all"),
         QStringLiteral("Cancel all selections"), s, QStringLiteral("Show all invisible graphics"),
         QStringLiteral("Show gridlines"), QStringLiteral("Show Helplines"), QStringLiteral("Vertex Edit"),
         QStringLiteral("Modify composite graphics color..."), QStringLiteral("Guid Line"),
         QStringLiteral("Close all snapping..."), s, QStringLiteral("Advanced selection..."),
         QStringLiteral("Find in files..."), QStringLiteral("Replace in files..."),
         QStringLiteral("Quickly bind HMI variables")},
        {QStringLiteral("Add a new page"), QStringLiteral("Delete Page"), QStringLiteral("Clone page..."), s,
         QStringLiteral("Zoom"), QStringLiteral("Zoom out"), QStringLiteral("Zoom to the whole screen..."),
         QStringLiteral("Zoom to selection object"), s, QStringLiteral("Page Set..."),
         QStringLiteral("Page Condition Expression..."), s, QStringLiteral("Design Mode"),
         QStringLiteral("Importing external files..."), QStringLiteral("Color Configuration"),
         QStringLiteral("Lock page"), QStringLiteral("Move canvas"), s,
         QStringLiteral("Download to the lower computer..."), QStringLiteral("Upload from the lower computer..."), s,
         QStringLiteral("Run"), QStringLiteral("Output"), s, QStringLiteral("Resolution adjustment..."), s,
         QStringLiteral("Styles..."), QStringLiteral("Option...")},
        {QStringLiteral("Align left"), QStringLiteral("Center horizontally"), QStringLiteral("Align right"),
         QStringLiteral("Align top"), QStringLiteral("Vertical center"), QStringLiteral("Align bottom"), s,
         QStringLiteral("Horizontal spacing is consistent"), QStringLiteral("Consistent vertical spacing"),
         QStringLiteral("Horizontal Link"), QStringLiteral("Vertical Link"), QStringLiteral("Width = Height"), s,
         QStringLiteral("Distribute..."), QStringLiteral("Horizontal mirror"), QStringLiteral("Vertical mirror"), s,
         QStringLiteral("The horizontal width is the same..."), QStringLiteral("Consistent vertical height..."),
         QStringLiteral("Same size..."), s, QStringLiteral("Group"), QStringLiteral("Ungroup"), s,
         QStringLiteral("Enter group editing"), QStringLiteral("Leave group editing"),
         QStringLiteral("Exit all group editing")},
        {QStringLiteral("Move to the front"), QStringLiteral("Forward"), QStringLiteral("Backward"),
         QStringLiteral("Move to the end"), QStringLiteral("Reverse position"), QStringLiteral("Rotate"),
         QStringLiteral("Mirror"), QStringLiteral("Deformation"), QStringLiteral("Distorted"),
         QStringLiteral("Slanted Pull"), QStringLiteral("Stretch"), QStringLiteral("Move"), QStringLiteral("Port Edit"),
         QStringLiteral("Layered layout"), QStringLiteral("Table Layout"), s, QStringLiteral("Convert to path"),
         QStringLiteral("Convert to polyline"), QStringLiteral("Convert to inclusive line"),
         QStringLiteral("Area Combine"), QStringLiteral("Union"), QStringLiteral("Substract"),
         QStringLiteral("Intersect"), QStringLiteral("Separate"), QStringLiteral("Line connection"),
         QStringLiteral("Breakline"), QStringLiteral("Closed shape"), s, QStringLiteral("import xml"),
         QStringLiteral("&Test2"), QStringLiteral("&Test1")},
        {QStringLiteral("Fullscreen"), s, QStringLiteral("Close file"), QStringLiteral("Close all"), s,
         QStringLiteral("Tile"), QStringLiteral("Overlap"), s, QStringLiteral("Next"), QStringLiteral("Previous"), s,
         QStringLiteral("&1 drawing%1.pvg")},
        {QStringLiteral("Online Help"), QStringLiteral("About Orvane Panelwright")},
    };
    const QList<QMenu *> menus = w.Menus();
    QCOMPARE(menus.size(), 7);
    for (int i = 0; i < menus.size(); ++i) {
        // The window list is filled in when the menu is about to open. Sending that signal does
        // the same without popping the menu up.
        if (i == 5)
            emit menus.at(i)->aboutToShow();
        QStringList want = expected.at(i);
        if (i == 5) {
            const QString name = w.activeMdiChild()->GetView()->GetFileName();
            // The name of the open page is known only at run time, so the last entry of the table
            // just holds the place and is replaced here.
            want.last() = QStringLiteral("&1 ") + name;
        }
        if (i == 0) {
            // The recent projects of earlier rows, in front of "Exit(&X)".
            int at = want.indexOf(QStringLiteral("(recent)"));
            // The "(recent)" mark is taken out and the visible recent projects are put in its
            // place, in their own order because the index moves on with each one. With no recent
            // project the mark simply disappears and "Exit(&X)" moves up.
            want.removeAt(at);
            for (QAction *recent : w.RecentFileActions()) {
                if (recent->isVisible())
                    want.insert(at++, recent->text());
            }
        }
        QCOMPARE(entries(menus.at(i)->actions()), want);
    }
    // Menus and toolbars hold the window's one command of each text.
    QVERIFY(w.ToolBar(1)->actions().contains(w.Command(QStringLiteral("Zoom"))));
    QVERIFY(menus.at(2)->actions().contains(w.Command(QStringLiteral("Zoom"))));
}

void tst_DesignerCommands::shortcutsAndTips()
{
    MainWindow w;
    // The standard keys differ between platforms and may be several for one command. The whole
    // list is fetched from Qt, so the table holds on every platform.
    const auto keys = [](QKeySequence::StandardKey key) { return QKeySequence::keyBindings(key); };
    const QList<QPair<QString, QList<QKeySequence>>> shortcuts = {
        {QStringLiteral("New(&N)"), keys(QKeySequence::New)},
        {QStringLiteral("&Open..."), keys(QKeySequence::Open)},
        {QStringLiteral("&Save"), keys(QKeySequence::Save)},
        {QStringLiteral("Save As&..."), keys(QKeySequence::SaveAs)},
        {QStringLiteral("Print(&P)..."), keys(QKeySequence::Print)},
        {QStringLiteral("Export to PDF..."), {QKeySequence(Qt::CTRL + Qt::Key_D)}},
        {QStringLiteral("Exit(&X)"), {QKeySequence(QStringLiteral("Ctrl+Q"))}},
        {QStringLiteral("&Undo"), keys(QKeySequence::Undo)},
        {QStringLiteral("&Repeat"), keys(QKeySequence::Redo)},
        {QStringLiteral("&Cut"), keys(QKeySequence::Cut)},
        {QStringLiteral("&Copy"), keys(QKeySequence::Copy)},
        {QStringLiteral("&Paste"), keys(QKeySequence::Paste)},
        {QStringLiteral("Delete"), {QKeySequence(Qt::Key_Delete)}},
        {QStringLiteral("Fullscreen"), {QKeySequence(QStringLiteral("Ctrl+Shift+F"))}},
        {QStringLiteral("Close file"), {QKeySequence(QStringLiteral("Ctrl+F4"))}},
        {QStringLiteral("Next"), keys(QKeySequence::NextChild)},
        {QStringLiteral("Previous"), keys(QKeySequence::PreviousChild)},
        {QStringLiteral("Bold"), {QKeySequence(QStringLiteral("Ctrl+B"))}},
        {QStringLiteral("Italic"), {QKeySequence(QStringLiteral("Ctrl+I"))}},
        {QStringLiteral("Underline"), {QKeySequence(QStringLiteral("Ctrl+U"))}},
    };
    QMap<QString, QAction *> withKeys;
    for (const auto &row : shortcuts) {
        QAction *action = w.Command(row.first);
        QVERIFY2(action, qPrintable(row.first));
        // The full list is compared, in its order, so an additional or missing second key is found
        // as well.
        QCOMPARE(action->shortcuts(), row.second);
        withKeys.insert(row.first, action);
    }
    // No other command has a shortcut, and no key reaches two commands.
    QMap<QString, QString> owners;
    // Goes the other way, from the window's commands to the table, to find keys that the table
    // does not know about.
    for (QAction *action : w.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (action->shortcuts().isEmpty())
            continue;
        const bool listed = withKeys.values().contains(action);
        QVERIFY2(listed, qPrintable(action->text()));
        for (const QKeySequence &key : action->shortcuts()) {
            const QString text = key.toString();
            // When two enabled commands share a key, Qt treats it as ambiguous and triggers
            // neither. The message names the key, the command that had it first and the second
            // one.
            QVERIFY2(!owners.contains(text), qPrintable(text + " " + owners.value(text) + " " + action->text()));
            owners.insert(text, action->text());
        }
    }
    const QList<QPair<QString, QString>> tips = {
        {QStringLiteral("New(&N)"), QStringLiteral("Create a new file")},
        {QStringLiteral("&Open..."), QStringLiteral("Open an existing file")},
        {QStringLiteral("&Save"), QStringLiteral("Save the document to disk")},
        {QStringLiteral("Save As&..."), QStringLiteral("Save the document under a new name")},
        {QStringLiteral("Exit(&X)"), QStringLiteral("Exit the application")},
        {QStringLiteral("&Undo"), QStringLiteral("Undo...")},
        {QStringLiteral("&Repeat"), QStringLiteral("Redo...")},
        {QStringLiteral("&Cut"), QStringLiteral("Cut the current selection's contents to the clipboard")},
        {QStringLiteral("&Copy"), QStringLiteral("Copy the current selection's contents to the clipboard")},
        {QStringLiteral("&Paste"), QStringLiteral("Paste the clipboard's contents into the current selection")},
        {QStringLiteral("Delete"), QStringLiteral("Delete item from diagram")},
        {QStringLiteral("Vertex Edit"), QStringLiteral("Edit point...")},
        {QStringLiteral("Fullscreen"), QStringLiteral("Switch to full screen mode")},
        {QStringLiteral("Close file"), QStringLiteral("Close the active window")},
        {QStringLiteral("Close all"), QStringLiteral("Close all the windows")},
        {QStringLiteral("Tile"), QStringLiteral("Tile the windows")},
        {QStringLiteral("Overlap"), QStringLiteral("Cascade the windows")},
        {QStringLiteral("Next"), QStringLiteral("Move the focus to the next window")},
        {QStringLiteral("Previous"), QStringLiteral("Move the focus to the previous window")},
        {QStringLiteral("About Orvane Panelwright"), QStringLiteral("Show the application's About box")},
        {QStringLiteral("Big Font"), QStringLiteral("Make font more bigger Font")},
        {QStringLiteral("&Small font"), QStringLiteral("Make font more bigger Font")},
    };
    for (const auto &row : tips)
        QCOMPARE(w.Command(row.first)->statusTip(), row.second);
    QCOMPARE(w.Command(QStringLiteral("Zoom"))->statusTip(), QString());
    // Checkable commands, and those checked at start.
    // "Close all snapping..." shows the page's snapping, which is on.
    const QStringList checked = {QStringLiteral("Design Mode"), QStringLiteral("Vertex Edit"),
                                 QStringLiteral("Display variable...")};
    // The complete set: any command not named here must not be checkable, so a new checkable
    // command has to be added to this list, and to the one above if it starts checked.
    const QStringList checkable = checked
        + QStringList{QStringLiteral("Close all snapping..."), QStringLiteral("Lock page"),
                      QStringLiteral("Move canvas"), QStringLiteral("Port Edit"),
                      QStringLiteral("Bold"), QStringLiteral("Italic"), QStringLiteral("Underline"),
                      QStringLiteral("Text left..."), QStringLiteral("Text center alignment..."),
                      QStringLiteral("Text Alignment Right..."), QStringLiteral("Insert Point")};
    for (QAction *action : w.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        QCOMPARE(action->isCheckable(), checkable.contains(action->text()));
        QCOMPARE(action->isChecked(), checked.contains(action->text()));
    }
    QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Ready"));
}

// Window entries "&1" to "&9", then "10" to "12" without a mnemonic; one
// check mark, on the active window; never duplicated.
void tst_DesignerCommands::windowMenu()
{
    MainWindow w;
    QVERIFY(showActive(w));
    closeAllPages(w);
    QMenu *menu = w.WindowMenu();
    emit menu->aboutToShow();
    // The ten fixed entries, separators included. The eleventh action, the separator in front of
    // the window list, is hidden now and therefore not counted.
    QCOMPARE(entries(menu->actions()).size(), 10);
    QVERIFY(!w.WindowListSeparator()->isVisible());
    // Twelve windows, so that the numbers go past 9, where the form of the label changes.
    for (int i = 0; i < 12; ++i)
        w.newFile();
    QVERIFY(showActive(w));
    const QList<QMdiSubWindow *> windows = w.MdiArea()->subWindowList();
    w.MdiArea()->setActiveSubWindow(windows.at(4));
    // The menu is refreshed three times in a row. If old entries were not removed first, the count
    // below would be 11 + 36 instead of 11 + 12.
    for (int round = 0; round < 3; ++round)
        emit menu->aboutToShow();
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), 11 + 12);
    QVERIFY(w.WindowListSeparator()->isVisible());
    for (int i = 0; i < 12; ++i) {
        QAction *entry = actions.at(11 + i);
        const QString name = qobject_cast<MdiChild *>(windows.at(i))->GetView()->GetFileName();
        // The ninth window gets "&9 name" and the tenth "10 name". With "&10" the mnemonic would
        // be the 1, which already belongs to the first window.
        const QString label = i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(name)
                                    : QStringLiteral("%1 %2").arg(i + 1).arg(name);
        QCOMPARE(entry->text(), label);
        QVERIFY(entry->isCheckable());
        QCOMPARE(entry->isChecked(), i == 4);
    }
    // Choosing an entry activates its window; the mark follows.
    actions.at(11 + 10)->trigger();
    QCOMPARE(w.MdiArea()->activeSubWindow(), windows.at(10));
    // The check mark is brought up to date as the menu opens, so the signal is sent again before
    // the entries are read.
    emit menu->aboutToShow();
    int marks = 0;
    for (QAction *entry : menu->actions().mid(11))
        marks += entry->isChecked() ? 1 : 0;
    QCOMPARE(marks, 1);
    QVERIFY(menu->actions().at(11 + 10)->isChecked());
    // Ctrl+F4 closes the active window.
    QTest::keySequence(&w, QKeySequence(QStringLiteral("Ctrl+F4")));
    // Until the posted deletion has run, the closed window could still be in the area's list, and
    // the count would be 12.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w.MdiArea()->subWindowList().size(), 11);
}

void tst_DesignerCommands::toolBars()
{
    MainWindow w;
    // Describes a toolbar by the text of its commands. Widgets placed in it, such as the font box,
    // have no useful text and appear as their class name; a plain action without text becomes
    // "(label)". Two buttons of the same class look alike here, so only their place is checked.
    const auto contents = [](QToolBar *bar) {
        QStringList list;
        for (QAction *action : bar->actions()) {
            if (action->isSeparator())
                list << QStringLiteral("-");
            else if (qobject_cast<QWidgetAction *>(action))
                list << QLatin1String(bar->widgetForAction(action)->metaObject()->className());
            else
                list << (action->text().isEmpty() ? QStringLiteral("(label)") : action->text());
        }
        return list;
    };
    const QString s = QStringLiteral("-");
    QCOMPARE(contents(w.ToolBar(0)),
             (QStringList{QStringLiteral("New(&N)"), QStringLiteral("&Open..."), QStringLiteral("&Save"),
                          QStringLiteral("Save all"), QStringLiteral("Print(&P)..."), QStringLiteral("&Undo"),
                          QStringLiteral("&Repeat"), QStringLiteral("&Cut"), QStringLiteral("&Copy"),
                          QStringLiteral("&Paste")}));
    QCOMPARE(contents(w.ToolBar(1)),
             (QStringList{QStringLiteral("QFontComboBox"), QStringLiteral("QComboBox"), QStringLiteral("Bold"),
                          QStringLiteral("Italic"), QStringLiteral("Underline"), s, QStringLiteral("Text left..."),
                          QStringLiteral("Text center alignment..."), QStringLiteral("Text Alignment Right..."),
                          QStringLiteral("Text Alignment Top..."), QStringLiteral("Text Alignment Middle..."),
                          QStringLiteral("Big Font"), QStringLiteral("&Small font"), s, QStringLiteral("ColorButton"),
                          QStringLiteral("Move canvas"), QStringLiteral("Lock page"), QStringLiteral("Insert Point"),
                          QStringLiteral("Delete point"), QStringLiteral("Display variable..."), QStringLiteral("Zoom"),
                          QStringLiteral("Zoom out"), QStringLiteral("Zoom to the whole screen..."), s,
                          QStringLiteral("Download to the lower computer..."),
                          QStringLiteral("Upload from the lower computer..."), QStringLiteral("Run")}));
    QCOMPARE(contents(w.ToolBar(2)),
             (QStringList{QStringLiteral("Horizontal mirror"), QStringLiteral("Vertical mirror"),
                          QStringLiteral("Rotate left 90 degrees"), QStringLiteral("Rotate 90 degrees to the right"), s,
                          QStringLiteral("(label)"), QStringLiteral("ColorButton"), QStringLiteral("ColorButton"),
                          QStringLiteral("CGVFillStyleCombox"), QStringLiteral("CGVFillImageBox"),
                          QStringLiteral("QComboBox"), QStringLiteral("QComboBox"), QStringLiteral("Add a new page")}));
    QCOMPARE(contents(w.ToolBar(3)),
             (QStringList{QStringLiteral("QPenCombobox"), QStringLiteral("QPenStyleCombox"),
                          QStringLiteral("QArrowStyleCombox"), s, QStringLiteral("ColorButton"), s,
                          QStringLiteral("Vertex Edit"), QStringLiteral("Port Edit"), s, QStringLiteral("Align left"),
                          QStringLiteral("Center horizontally"), QStringLiteral("Align right"),
                          QStringLiteral("Align top"), QStringLiteral("Vertical center"),
                          QStringLiteral("Align bottom"), QStringLiteral("Horizontal spacing is consistent"),
                          QStringLiteral("Consistent vertical spacing"),
                          QStringLiteral("The horizontal width is the same..."),
                          QStringLiteral("Consistent vertical height..."), QStringLiteral("Same size..."),
                          QStringLiteral("Move to the front"), QStringLiteral("Forward"), QStringLiteral("Backward"),
                          QStringLiteral("Move to the end"), QStringLiteral("Reverse position"),
                          QStringLiteral("Group"), QStringLiteral("Ungroup"), QStringLiteral("Color Configuration"),
                          QStringLiteral("Layered layout"), QStringLiteral("Table Layout")}));
    const QStringList titles = {QStringLiteral("Edit"), QStringLiteral("Font"), QStringLiteral("Color"),
                                QStringLiteral("Line")};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(w.ToolBar(i)->windowTitle(), titles.at(i));
        // Only the "Font" bar, number 1, is fixed in place; the other three can be moved.
        QCOMPARE(w.ToolBar(i)->isMovable(), i != 1);
        QCOMPARE(w.toolBarArea(w.ToolBar(i)), Qt::TopToolBarArea);
    }
    // "Edit" and "Font" form the first row.
    QVERIFY(w.toolBarBreak(w.ToolBar(2)));
    // A break belongs to the bar that starts a new row. Bar 2 has one, and bar 1 must have none so
    // that it stays beside bar 0.
    QVERIFY(!w.toolBarBreak(w.ToolBar(1)));
    // The same command object in menu and toolbar.
    QVERIFY(w.ToolBar(0)->actions().contains(w.UndoAction()));
    QVERIFY(w.ToolBar(3)->actions().contains(w.Command(QStringLiteral("Group"))));
}

// The format controls: their ranges, start values and what the selection
// writes into them; those whose handlers are not built yet are disabled.
void tst_DesignerCommands::formatControls()
{
    MainWindow w;
    QComboBox *size = w.FontSizeBox();
    QCOMPARE(size->count(), 26);
    QCOMPARE(size->itemText(0), QStringLiteral("8"));
    QCOMPARE(size->itemText(25), QStringLiteral("58"));
    QCOMPARE(size->currentText(), QStringLiteral("8"));
    QVERIFY(size->isEditable());
    const QValidator *validator = size->validator();
    QVERIFY(validator);
    // validate() takes its text by reference and may change it, so it gets a copy.
    const auto state = [validator](const QString &text) {
        QString t = text;
        int pos = 0;
        return validator->validate(t, pos);
    };
    QVERIFY(state(QStringLiteral("1")) != QValidator::Acceptable);
    QVERIFY(state(QStringLiteral("65")) != QValidator::Acceptable);
    // Three digits can never become a size from 2 to 64, so the text is rejected while it is being
    // typed. "1" and "65" only have to be not acceptable; whether they count as unfinished or as
    // invalid is left open.
    QCOMPARE(state(QStringLiteral("650")), QValidator::Invalid);
    QCOMPARE(state(QStringLiteral("2")), QValidator::Acceptable);
    QCOMPARE(state(QStringLiteral("33")), QValidator::Acceptable);
    QCOMPARE(state(QStringLiteral("64")), QValidator::Acceptable);
    QCOMPARE(w.FontBox()->currentFont().family(), QApplication::font().family());

    QCOMPARE(w.PenWidthBox()->GetPenWidth(), 1);
    QCOMPARE(w.PenWidthBox()->GetWidthList().size(), 30);
    QCOMPARE(w.PenWidthBox()->toolTip(), QStringLiteral("Line Width"));
    QCOMPARE(w.PenWidthBox()->width(), 120);
    QCOMPARE(w.PenStyleBox()->GetPenStyle(), 1);
    QCOMPARE(w.PenStyleBox()->GetStyleList(), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    QCOMPARE(w.ArrowStyleBox()->GetArrowStyle(), 1);
    QCOMPARE(w.ArrowStyleBox()->GetStyleList().size(), 11);
    QCOMPARE(w.ArrowStyleBox()->width(), 150);
    QCOMPARE(w.ArrowStyleBox()->iconSize(), QSize(32, 24));
    QCOMPARE(w.FillStyleBox()->m_nKind, 1);
    QCOMPARE(w.FillImageBox()->m_nKind, 1);
    QCOMPARE(w.PageBox()->width(), 150);
    QVERIFY(!w.PageBox()->isEditable());
    for (QWidget *control : std::initializer_list<QWidget *>{
             w.FontBox(), size, w.PenWidthBox(), w.PenStyleBox(), w.ArrowStyleBox(), w.TextColorButton(),
             w.FillColorButton(), w.LineColorButton(), w.PatternColorButton(), w.FillStyleBox(), w.FillImageBox()})
        QVERIFY(control->isEnabled());
    QVERIFY(w.PageBox()->isEnabled());
    QVERIFY(w.ZoomComboBox()->isEnabled());
    // The page view owns the zoom box now: its own steps, its scale shown.
    QCOMPARE(w.ZoomComboBox()->count(), Zoomable::Steps().size());
}

void tst_DesignerCommands::fullScreen()
{
    MainWindow w;
    // The window is not resized, so it keeps the maximised state it starts with. The last check
    // needs that: leaving full screen must clear only the full screen bit.
    QVERIFY(showActive(w, false));
    QAction *action = w.FullScreenAction();
    QCOMPARE(action->text(), QStringLiteral("Fullscreen"));
    QTest::keySequence(&w, QKeySequence(QStringLiteral("Ctrl+Shift+F")));
    // The window system may change the state some time after the key, so the state and the text
    // that follows it are checked repeatedly.
    QTRY_VERIFY(w.windowState() & Qt::WindowFullScreen);
    QTRY_COMPARE(action->text(), QStringLiteral("Exit fullscreen"));
    QCOMPARE(action->statusTip(), QStringLiteral("Exit full screen"));
    // The text and the tip change with the state but the key stays, and the same key then has to
    // lead back out.
    QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F")));
    QTest::keySequence(&w, QKeySequence(QStringLiteral("Ctrl+Shift+F")));
    QTRY_VERIFY(!(w.windowState() & Qt::WindowFullScreen));
    QTRY_COMPARE(action->text(), QStringLiteral("Fullscreen"));
    QCOMPARE(action->statusTip(), QStringLiteral("Switch to full screen mode"));
    // The other state bits stay.
    QVERIFY(w.windowState() & Qt::WindowMaximized);
}

// Provides main() with a QApplication, which the widgets need. The class with Q_OBJECT stands in
// this source file and not in a header, so its generated meta-object code has to be included at
// the end, after the class is known.
QTEST_MAIN(tst_DesignerCommands)
#include "tst_designercommands.moc"
