/*
 * Drives the real main window through its four colour buttons and checks each choice on the
 * shapes' properties, the undo count, the serialized model and, for the fill, the page's pixels.
 * One window serves the whole run, and init() gives every test row a new document with three
 * shapes, the first two marked and the undo buffer empty. Menus and dialogs block while they are
 * open, so the tests install what is to happen inside them beforehand: inMenu() queues a step for
 * the drop-down, and m_fx.other answers the dialog that the step opens. Coordinates in the tests
 * are page coordinates, turned into widget or screen positions at the moment of use.
 */
#include "tests/Panelwright/app/projectfixture.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "Panelwright/panels/colors/colorgrid.h"
#include "Panelwright/panels/colors/colorpickerwidget.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/view/gvdrawview.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidgetAction>

#include <functional>
#include <memory>

// The format toolbar's four colour buttons in the running designer, on two
// marked rectangles: each picker opened from its button and chosen in by
// click and by keys, the screen picker on the page itself. The shapes hold
// the colour, the page shows it, one choice is one undo step that gives
// back the page's bytes, and the runtime reads the saved page back.
class tst_ColorToolbar : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;
    // Built in initTestCase() and released in cleanupTestCase(). It is declared after m_fx, so it
    // is also destroyed before the fixture.
    std::unique_ptr<MainWindow> m_w;
    // These pointers do not own their shapes: shape() puts them into the page, and init() sets
    // them anew for each test row once the old document has been closed.
    CGVDrawShape *m_a = nullptr;
    CGVDrawShape *m_b = nullptr;
    // Unmarked, filled with a colour no palette has: the screen picker's target.
    CGVDrawShape *m_source = nullptr;

    MainWindow &w() { return *m_w; }
    TView *view() { return w().activeMdiChild()->GetView(); }
    CGVDrawView *kernel() { return view()->GetDrawView(); }
    CGVPage *page() { return view()->GetPage(); }
    CGVDataModel *model() { return view()->GetModel(); }

    // The alpha byte is zero, so values read from pixels or properties are masked to 24 bits
    // before they are compared with it.
    static constexpr QRgb kSource = 0x123456;

    // An id that has no case of its own gets the fill button, which is how P_ID_BK_COLOR is
    // served.
    ColorButton *button(int id)
    {
        switch (id) {
        case P_ID_LINE_COLOR: return w().LineColorButton();
        case P_ID_FONT_COLOR: return w().TextColorButton();
        case P_ID_PATTERNCOLOR: return w().PatternColorButton();
        default: return w().FillColorButton();
        }
    }

    // The order of the calls matters beyond this helper: savedPageReadsBackInRuntime() finds the
    // shapes again by index 0, 1 and 2, in the order init() creates them.
    CGVDrawShape *shape(const GVPRect &r, QRgb fill)
    {
        CGVDrawShape *s = PVDraw()->MakeNewObject(100, 40, page(), model());
        s->NbcSetLogicRect(r);
        s->SetModel(model());
        s->SetBkColor(GVPColor(fill));
        s->SetBrushType(1);
        s->SetLineColor(GVPColor(0x202020));
        // Each colour the buttons write is the shape's own value, so that
        // undo gives back the same bytes.
        for (int id : {P_ID_FONT_COLOR, P_ID_PATTERNCOLOR, P_ID_LINE_COLOR, P_ID_BK_COLOR}) {
            // Flipping the lowest bit makes the first write a real change, and the second write
            // puts the old value back. The line colour, for example, goes 0x202020, 0x202021,
            // 0x202020.
            GVPColor current;
            s->GetPropColorValue(current, id);
            s->PutPropColorValue(id, GVPColor(quint32(current) ^ 1));
            s->PutPropColorValue(id, current);
        }
        page()->InsertObject(s, 0xFFFF);
        return s;
    }

    // Mapped through the view on every call, so the result follows the current scroll position and
    // scale.
    QPoint at(int x, int y) { return view()->mapFromScene(QPointF(x, y)); }
    QPoint screenAt(int x, int y) { return view()->viewport()->mapToGlobal(at(x, y)); }
    void click(int x, int y, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, m, at(x, y));
    }
    // Redraws and lets pending events run before grabbing, as the grab would otherwise show the
    // page as it was before the last change. The alpha byte is cut off so that the result compares
    // directly with 0xRRGGBB constants. The viewport point serves as the image index, which fits a
    // device pixel ratio of 1.
    QRgb pixel(int x, int y)
    {
        view()->Redraw();
        QCoreApplication::processEvents();
        return view()->viewport()->grab().toImage().pixel(at(x, y)) & 0xFFFFFF;
    }
    // Serializes the whole model, so two equal results mean that undo or redo restored everything
    // the model writes and not just the one colour under test.
    QByteArray pageBytes()
    {
        QByteArray bytes;
        QDataStream s(&bytes, QIODevice::WriteOnly);
        model()->WriteData(s);
        return bytes;
    }
    // Drops the top byte, so only red, green and blue take part in the comparisons.
    static quint32 colourProp(const CGVDrawShape *s, int id)
    {
        GVPColor c;
        s->GetPropColorValue(c, id);
        return quint32(c) & 0xFFFFFFu;
    }

    // Opens the button's drop-down with a press on its arrow and runs the
    // step in it.
    static bool inMenu(ColorButton *b, const std::function<void(QMenu *)> &step)
    {
        // The step is queued before the press because an open menu can keep the press from
        // returning; the zero timer then fires in the menu's own event loop. The lambda refers to
        // this local and to the step, so it has to run before the function returns. If the menu is
        // not exposed in time, the step is skipped and the result is false.
        bool shown = false;
        QTimer::singleShot(0, b, [&] {
            QMenu *menu = b->menu();
            shown = QTest::qWaitForWindowExposed(menu);
            if (shown)
                step(menu);
            // A step that leaves the menu open would keep the press below waiting, so the menu is
            // closed here.
            if (menu->isVisible())
                menu->hide();
        });
        // Three pixels from the right edge is in the arrow part; a press further left would hit
        // the button's face.
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(b->width() - 3, b->height() / 2));
        return shown;
    }

    // The menu's order is fixed for these tests: action 0 starts the screen picker, action 1
    // carries the grid and action 2 opens the colour dialog. The static_cast relies on action 1
    // being a QWidgetAction.
    static ColorGrid *gridOf(QMenu *menu)
    {
        return qobject_cast<ColorGrid *>(static_cast<QWidgetAction *>(menu->actions().at(1))->defaultWidget());
    }

    // Cells are one pixel further apart than their size. With 12 cells in a row and a cell size of
    // 12, say, the step is 13, and index 38 is column 2, row 3, with its centre at (2 * 13 + 6, 3
    // * 13 + 6) = (32, 45).
    static QPoint cellCentre(const ColorGrid *grid, int index)
    {
        const int step = grid->cellSize() + 1;
        return QPoint((index % grid->widthInCells()) * step + step / 2, (index / grid->widthInCells()) * step + step / 2);
    }

    // The screen picker's run answered on the page: the pointer over the
    // source shape, then the key or click.
    bool m_pickerSeen = false;
    // Only installs the answer; it runs later, when the picker opens, which is why the lambda
    // keeps its own copy of the word. "click" and "escape" are told apart and every other word
    // presses Return. m_pickerSeen is not cleared here, so a caller that waits for it has to clear
    // it first.
    void answerPicker(const QString &how)
    {
        m_fx.other = [this, how](QDialog &dialog) {
            auto *picker = qobject_cast<ColorPickerWidget *>(&dialog);
            if (!picker)
                return int(QDialog::Rejected);
            m_pickerSeen = QTest::qWaitForWindowExposed(picker);
            // From a point beside it, so that the move is seen also when the
            // pointer rests on the target already.
            auto *where = picker->findChild<QLabel *>(QStringLiteral("locationLabel"));
            // The centre of the source shape, which init() places from (520, 260) to (600, 340).
            const QPoint target = screenAt(560, 300);
            for (const QPoint p : {target + QPoint(6, 6), target}) {
                QCursor::setPos(p);
                // The label's text tells when the picker has taken in the new position. Answering
                // earlier could pick the colour of the previous point.
                const QString wanted = QStringLiteral("X=%1 , Y=%2").arg(p.x()).arg(p.y());
                QTest::qWaitFor([&] { return where->text() == wanted; }, 10000);
            }
            // The click goes straight to the picker widget, so the screen position is first mapped
            // into its coordinates.
            if (how == QLatin1String("click"))
                QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, picker->mapFromGlobal(target));
            else
                QTest::keyClick(picker, how == QLatin1String("escape") ? Qt::Key_Escape : Qt::Key_Return);
            // The key or click closes the picker; waiting for that keeps the handler from
            // returning while it is still on the screen.
            QTest::qWaitFor([&] { return !picker->isVisible(); }, 10000);
            return int(QDialog::Rejected);
        };
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void choices_data();
    void choices();
    void cancelledPickChangesNothing();
    void savedPageReadsBackInRuntime();
};

void tst_ColorToolbar::initTestCase()
{
    // The picker tests need a platform where the screen can be grabbed and the pointer moved.
    GV_REQUIRE_PEER(QGuiApplication::platformName() == QLatin1String("xcb"), "an X display (xvfb-run, xvfb)",
                    "the screen grabbed and the pointer moved");
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    m_w = std::make_unique<MainWindow>();
    w().setWindowState(Qt::WindowNoState);
    w().setGeometry(0, 0, 1900, 1100);
    // Every toolbar on a row of its own, as a user drags them, so that no
    // colour button hides behind a toolbar's extension.
    for (QToolBar *bar : w().findChildren<QToolBar *>()) {
        // Toolbars docked elsewhere stay as they are; the break goes before each bar in the top
        // area.
        if (w().toolBarArea(bar) == Qt::TopToolBarArea)
            w().insertToolBarBreak(bar);
    }
    w().show();
    w().activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&w()));
}

void tst_ColorToolbar::cleanupTestCase()
{
    // The window is missing when initTestCase() ended before creating it.
    if (!m_w)
        return;
    for (QMdiSubWindow *window : w().MdiArea()->subWindowList()) {
        // Clearing the changed flag lets the window close without unsaved work to ask about.
        if (auto *child = qobject_cast<MdiChild *>(window))
            child->GetView()->GetModel()->SetChanged(0);
    }
    m_w.reset();
}

// Leaves each test row with the same start: a single new document, three known shapes, two of them
// marked, and no undo steps. Dialogs that a test does not expect are rejected, so none of them can
// hold up the run.
void tst_ColorToolbar::init()
{
    m_fx.messages.clear();
    m_fx.other = [](QDialog &) { return int(QDialog::Rejected); };
    for (QMdiSubWindow *window : w().MdiArea()->subWindowList()) {
        if (auto *child = qobject_cast<MdiChild *>(window))
            child->GetView()->GetModel()->SetChanged(0);
    }
    w().MdiArea()->closeAllSubWindows();
    // Objects waiting for deleteLater() are deleted now; processEvents() alone does not promise
    // that, and old child windows could linger into the next row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w().newFile();
    if (!w().MdiArea()->activeSubWindow())
        w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().last());
    QVERIFY(w().activeMdiChild());
    w().activeMdiChild()->showMaximized();
    // RemoveObject(0) hands the shape back to the caller, who deletes it. Index 0 is right each
    // time because the rest move down.
    while (page()->count())
        delete page()->RemoveObject(0);
    // At scale 1 the three shapes and their centres (160, 175), (400, 175) and (560, 300) lie well
    // inside the maximized window.
    view()->SetScale(1);
    view()->centerOn(QPointF(400, 300));
    QCoreApplication::processEvents();
    m_a = shape(GVPRect(60, 100, 260, 250), 0xE03030);
    m_b = shape(GVPRect(300, 100, 500, 250), 0x30E030);
    m_source = shape(GVPRect(520, 260, 600, 340), kSource);
    view()->Redraw();
    // The plain click marks m_a and the Shift click adds m_b. The order counts, since the fill
    // button shows the colour of the shape marked first.
    click(160, 175);
    click(400, 175, Qt::ShiftModifier);
    QCOMPARE(int(kernel()->GetMarkedObjCount()), 2);
    // Drops the steps that building the shapes may have recorded, so that the tests can expect an
    // exact count of undo steps.
    model()->ClearUndoBuffer();
    // Retried because the page may be painted a little later; the screen picker depends on this
    // colour really being visible.
    QTRY_COMPARE(pixel(560, 300), kSource);
}

void tst_ColorToolbar::choices_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("how");
    QTest::addColumn<quint32>("expected");
    // The palette's cell 38 is "#ff0000"; Right, Right, Down from no
    // highlight reaches cell 13, "#ff6600"; the dialog gives #102030.
    for (const int id : {int(P_ID_BK_COLOR), int(P_ID_LINE_COLOR), int(P_ID_FONT_COLOR), int(P_ID_PATTERNCOLOR)}) {
        // The name only labels the rows. The word after it selects the branch in choices(), where
        // everything behind "pick-" is handed to answerPicker().
        const QByteArray name = id == P_ID_BK_COLOR ? "fill" : id == P_ID_LINE_COLOR ? "line"
                                : id == P_ID_FONT_COLOR ? "text" : "pattern";
        QTest::newRow(name + ": grid click") << id << "click" << 0xFF0000u;
        QTest::newRow(name + ": grid keys") << id << "keys" << 0xFF6600u;
        QTest::newRow(name + ": dialog, new colour") << id << "dialog" << 0x102030u;
        QTest::newRow(name + ": screen pick by Return") << id << "pick-return" << quint32(kSource);
    }
    QTest::newRow("fill: screen pick by click") << int(P_ID_BK_COLOR) << "pick-click" << quint32(kSource);
    // The button shows the first marked shape's fill; chosen again in the
    // dialog it is announced once and reaches the other shape.
    QTest::newRow("fill: dialog, the shown colour again") << int(P_ID_BK_COLOR) << "dialog-same" << 0xE03030u;
}

// Makes one choice by the way the row names, then checks the same results for all of them: button,
// marked shapes, unmarked shape, undo and redo.
void tst_ColorToolbar::choices()
{
    QFETCH(int, id);
    QFETCH(QString, how);
    QFETCH(quint32, expected);
    ColorButton *b = button(id);
    // A hidden or disabled button would not open its menu, and the test would then fail far from
    // the cause.
    QVERIFY(b->isVisible() && b->isEnabled());
    QVERIFY(qobject_cast<QToolBar *>(b->parentWidget()));
    // Values and bytes are taken before the choice, as undo is measured against them at the end.
    const quint32 startA = colourProp(m_a, id);
    const quint32 sourceBefore = colourProp(m_source, id);
    const QByteArray before = pageBytes();
    QSignalSpy changed(b, &ColorButton::colorChanged);
    if (how == QLatin1String("click") || how == QLatin1String("keys")) {
        // A failing check inside the lambda leaves only the lambda, yet QtTest still records the
        // failure for this row.
        QVERIFY(inMenu(b, [&](QMenu *menu) {
            ColorGrid *grid = gridOf(menu);
            if (how == QLatin1String("click")) {
                QTest::mouseMove(grid, cellCentre(grid, 38));
                // The pointer's move reaches the grid through the X server:
                // click once the cell under it is highlighted.
                QTRY_COMPARE(grid->currentIndex(), 38);
                QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, cellCentre(grid, 38));
            } else {
                QEvent leave(QEvent::Leave); // no cell under the pointer
                QApplication::sendEvent(grid, &leave);
                for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return})
                    QTest::keyClick(grid, key);
            }
        }));
        QCOMPARE(changed.count(), 1);
    } else if (how.startsWith(QLatin1String("dialog"))) {
        const bool same = how == QLatin1String("dialog-same");
        if (same)
            QCOMPARE(b->color().rgb() & 0xFFFFFFu, expected);
        // Sets the colour and accepts without any click in the dialog. The handler gets other
        // kinds of dialog too, and those are rejected.
        m_fx.other = [expected](QDialog &dialog) {
            auto *colours = qobject_cast<QColorDialog *>(&dialog);
            if (!colours)
                return int(QDialog::Rejected);
            colours->setCurrentColor(QColor(QRgb(expected)));
            return int(QDialog::Accepted);
        };
        QVERIFY(inMenu(b, [&](QMenu *menu) {
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(menu->actions().at(2)).center());
        }));
        // A new colour from the dialog is announced twice, the same once.
        QCOMPARE(changed.count(), same ? 1 : 2);
    } else {
        // The flag may still be true from an earlier row, and the wait below would then succeed
        // without a picker.
        m_pickerSeen = false;
        // "pick-" is five characters long, so "pick-return" becomes "return".
        answerPicker(how.mid(5));
        QVERIFY(inMenu(b, [&](QMenu *menu) {
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(menu->actions().at(0)).center());
        }));
        // The picker may run after the menu has closed and inMenu() has returned, so both its
        // appearance and the announcement are waited for.
        QTRY_VERIFY(m_pickerSeen);
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(w().pickedColor, QColor(QRgb(expected)));
    }
    QCOMPARE(b->color().rgb() & 0xFFFFFFu, expected);
    for (const CGVDrawShape *s : {m_a, m_b})
        QCOMPARE(colourProp(s, id), expected);
    QCOMPARE(colourProp(m_source, id), sourceBefore); // not marked
    // One choice, one step, also when it was announced twice.
    QCOMPARE(model()->GetUndoActionCount(), 1UL);
    // The centre of a shape shows its fill, so the pixel check is made for the fill colour only.
    if (id == P_ID_BK_COLOR) {
        QCOMPARE(pixel(160, 175), expected);
        QCOMPARE(pixel(400, 175), expected);
    }
    const QByteArray after = pageBytes();
    // This holds for "dialog-same" as well: m_a keeps 0xE03030, but m_b changes from 0x30E030 to
    // it.
    QVERIFY(after != before);
    // Undo goes through the window's shortcut, so the action and its key are tested along with the
    // model.
    QTest::keySequence(&w(), w().UndoAction()->shortcut());
    QCOMPARE(pageBytes(), before);
    QCOMPARE(colourProp(m_a, id), startA);
    if (id == P_ID_BK_COLOR)
        QCOMPARE(pixel(160, 175), 0xE03030u);
    QTest::keySequence(&w(), w().RedoAction()->shortcut());
    QCOMPARE(pageBytes(), after);
    // init() empties the list, so an entry here would come from this row.
    QVERIFY(m_fx.messages.isEmpty());
}

// The earlier successful pick is what gives this test its point: an Escape must not let the colour
// from the line button's picker reach the fill.
void tst_ColorToolbar::cancelledPickChangesNothing()
{
    // A pick first, so that the main window holds a picked colour.
    ColorButton *line = w().LineColorButton();
    answerPicker(QStringLiteral("return"));
    QVERIFY(inMenu(line, [&](QMenu *menu) {
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(menu->actions().at(0)).center());
    }));
    QTRY_COMPARE(line->color().rgb() & 0xFFFFFFu, quint32(kSource));
    QCOMPARE(model()->GetUndoActionCount(), 1UL);
    const QByteArray before = pageBytes();
    // Escape on the fill button's picker: nothing stored, nothing applied.
    ColorButton *fill = w().FillColorButton();
    const QColor fillBefore = fill->color();
    QSignalSpy changed(fill, &ColorButton::colorChanged);
    m_pickerSeen = false;
    answerPicker(QStringLiteral("escape"));
    QVERIFY(inMenu(fill, [&](QMenu *menu) {
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(menu->actions().at(0)).center());
    }));
    QTRY_VERIFY(m_pickerSeen);
    // An absent signal cannot be waited for, so a late one is given 200 ms to arrive before the
    // count is checked.
    QTest::qWait(200);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(fill->color(), fillBefore);
    // The first pick left a valid colour here; after the Escape it has to be gone.
    QVERIFY(!w().pickedColor.isValid());
    QCOMPARE(pageBytes(), before);
    QCOMPARE(model()->GetUndoActionCount(), 1UL);
    QCOMPARE(colourProp(m_a, P_ID_BK_COLOR), 0xE03030u);
    QCOMPARE(pixel(160, 175), 0xE03030u);
}

// Changes the fill by setColor() and the line through the dialog, saves, and loads the file into a
// second model under the runtime form.
void tst_ColorToolbar::savedPageReadsBackInRuntime()
{
    w().FillColorButton()->setColor(QColor(0x20, 0xC0, 0x40));
    m_fx.other = [](QDialog &dialog) {
        auto *colours = qobject_cast<QColorDialog *>(&dialog);
        if (!colours)
            return int(QDialog::Rejected);
        colours->setCurrentColor(QColor(0x40, 0x50, 0x60));
        return int(QDialog::Accepted);
    };
    QVERIFY(inMenu(w().LineColorButton(), [&](QMenu *menu) {
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(menu->actions().at(2)).center());
    }));
    // One step for the fill and one for the line, so a colour set from code is recorded like one
    // chosen in the dialog.
    QCOMPARE(model()->GetUndoActionCount(), 2UL);
    const QString path = m_fx.dir.filePath(QStringLiteral("colours.pvg"));
    QVERIFY(model()->SaveDocument(path));
    // The form is a global setting, so it is switched before the runtime model is created. The
    // inner block destroys that model before the designer form is set again.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel runtime;
        QVERIFY2(runtime.OpenDocument(path), qPrintable(runtime.LoadError()));
        CGVPage *read = runtime.GetPage(0);
        QCOMPARE(read->count(), 3);
        for (int i : {0, 1}) {
            QCOMPARE(colourProp(read->GetObj(i), P_ID_BK_COLOR), 0x20C040u);
            QCOMPARE(colourProp(read->GetObj(i), P_ID_LINE_COLOR), 0x405060u);
        }
        // The third shape was not marked, so it comes back with the fill and line that shape()
        // gave it.
        QCOMPARE(colourProp(read->GetObj(2), P_ID_BK_COLOR), quint32(kSource));
        QCOMPARE(colourProp(read->GetObj(2), P_ID_LINE_COLOR), 0x202020u);
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

QTEST_MAIN(tst_ColorToolbar)
#include "tst_colortoolbar.moc"
