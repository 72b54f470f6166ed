/*
 * Drives a real main window through Qt Test: shapes are put on a fresh page and marked, a command
 * is given by menu, toolbar or action, and the page is then compared with worked-out rectangles,
 * order, undo titles and pixels. Table rows name the command, the starting shapes and the expected
 * result, and one shared routine plays them. The fixture's m_fx holds state that tests share: the
 * handler that answers dialogs and the lists of dialogs and messages seen, all put back by init()
 * before a test. A dialog handler must be installed before the command that opens the dialog,
 * since it runs while the command is still going. Steps made by a setup have to be cleared from
 * the undo list before commands are counted.
 */
#include "projectfixture.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/dialogs/chmihelplinesetdlg.h"
#include "Panelwright/dialogs/chmispacesetdlg.h"
#include "Panelwright/editor/tview.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphelpline.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

#include <memory>

// Lets a list of rectangles be a test data column, which Qt Test stores and fetches as a metatype.
Q_DECLARE_METATYPE(QList<QRect>)

namespace {

// Fill colours of the three shapes A, B and C.
const QRgb kColours[] = {0xD02020, 0x20A040, 0x2040D0};

// Built from two corners, so right and bottom are kept as they are. QRect counts its last pixel,
// so a shape from 100 to 180 has a QRect width of 81; that is why expected values given as
// position and size say 81 for an 80 wide shape.
QRect ToQRect(const GVPRect &r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

// Compares channel by channel and ignores alpha. The limit is inclusive: with the default of 40, a
// red of 208 still matches 168 but not 167.
bool Similar(QRgb a, QRgb b, int tolerance = 40)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
           && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

// The page editor's arrange, size, spacing and distribution commands as a
// user gives them, from the main window's menus and toolbars on the shapes
// marked in the active page window: where the shapes end up, the undo
// title, the page record after Undo and Redo, and the page as it is shown.
class tst_ArrangeCommands : public QObject, public PageWindowFixture
{
    Q_OBJECT

    enum How { Menu, Toolbar, Trigger };
    // What else a row checks beyond the rectangles.
    enum Check { Rects, OrderFront, OrderForward, OrderBackward, OrderEnd, OrderReversed, Grouped, Ungrouped,
                 OneShape, Converted, Split };
    // Three, TwoOverlapping and TwoLines leave their shapes marked, MiddleMarked leaves B alone
    // marked, and OneGroup and Combined start from a single object made through the kernel.
    enum Setup { Three, MiddleMarked, TwoOverlapping, OneGroup, TwoLines, Combined };

    // Puts a filled rectangle straight on the page without a command, so it adds no undo step; the
    // tests count on that when they expect exactly one step afterwards.
    CGVDrawShape *rect(const QRect &r, QRgb fill, quint16 type = 40)
    {
        CGVDrawShape *shape = PVDraw()->MakeNewObject(100, type, page(), model());
        shape->NbcSetLogicRect(GVPRect(r.left(), r.top(), r.right(), r.bottom()));
        shape->SetModel(model());
        // Fill and outline get the same colour, so the pixel counts in share() see one flat colour
        // right up to the edge.
        shape->SetBkColor(GVPColor(fill));
        shape->SetBrushType(1);
        shape->SetLineColor(GVPColor(fill));
        // New shapes land behind those already in the list, so creation order is page order, and a
        // shape made later is drawn over earlier ones.
        page()->InsertObject(shape, 0xFFFF);
        return shape;
    }

    // Makes an open path from the points in the order given, with no fill set. Like rect() it goes
    // straight on the page and leaves no undo step.
    CGVDrawShape *polyline(const QVector<GVPPoint> &points, QRgb colour)
    {
        auto *shape = dynamic_cast<CGVPathShape *>(PVDraw()->MakeNewObject(100, 9, page(), model()));
        YPLXPolygon poly(quint16(points.size()));
        for (int i = 0; i < points.size(); ++i)
            poly.Insert(quint16(i), points.at(i), XPOLY_NORMAL);
        // The path shape takes a set of outlines, so the single polygon is wrapped in one before
        // it is handed over.
        YPLXPolyPolygon outlines;
        outlines.Insert(poly);
        shape->NbcSetPathPoly(outlines);
        shape->SetLineColor(GVPColor(colour));
        shape->SetLineWidth(3);
        page()->InsertObject(shape, 0xFFFF);
        return shape;
    }

    // A (60 x 40), B (80 x 80) and C (40 x 100), apart from each other,
    // marked in that order.
    QList<CGVDrawShape *> three()
    {
        // The list order, the page order and the marking order are the same here. Several
        // expectations rest on that: C is the reference for the size commands because it is marked
        // last, and index 1 is B throughout.
        QList<CGVDrawShape *> shapes{rect(QRect(QPoint(100, 100), QPoint(160, 140)), kColours[0]),
                                     rect(QRect(QPoint(220, 180), QPoint(300, 260)), kColours[1]),
                                     rect(QRect(QPoint(400, 120), QPoint(440, 220)), kColours[2])};
        for (CGVDrawShape *shape : shapes)
            mark(shape);
        return shapes;
    }

    // Reads the rectangles afresh from the shapes, in the order of the list passed in and not of
    // the page, so the result can be compared index by index even after a command has reordered
    // the page.
    QList<QRect> rects(const QList<CGVDrawShape *> &shapes)
    {
        QList<QRect> out;
        for (CGVDrawShape *shape : shapes)
            out << ToQRect(shape->GetSnapRect());
        return out;
    }

    // The share of pixels inside the page rectangle (shrunk by 4) that
    // have the colour, leaving out those under the covering rectangles.
    double share(const QImage &image, const QRect &r, QRgb colour, const QList<QRect> &covering = {},
                 double nothingLeft = 1.0)
    {
        // The rectangle is shrunk in page units and then mapped by at() to pixels of the view, so
        // the blurred or rounded edge of a shape does not count against it.
        const QRect inner(at(r.left() + 4, r.top() + 4), at(r.right() - 4, r.bottom() - 4));
        // Covering rectangles are grown by 2 where the measured one is shrunk by 4, so edge pixels
        // of a shape on top are left out too.
        QList<QRect> hidden;
        for (const QRect &c : covering)
            hidden << QRect(at(c.left() - 2, c.top() - 2), at(c.right() + 2, c.bottom() + 2));
        int hit = 0, all = 0;
        for (int y = inner.top(); y <= inner.bottom(); ++y) {
            for (int x = inner.left(); x <= inner.right(); ++x) {
                // A pixel under at least one covering shape counts neither as hit nor as miss; the
                // share is taken over the visible remainder.
                bool under = false;
                for (const QRect &h : hidden)
                    under = under || h.contains(x, y);
                if (under)
                    continue;
                ++all;
                hit += Similar(image.pixel(x, y), colour);
            }
        }
        // With the whole area covered there is nothing to measure, and the caller picks the answer
        // that passes: 1.0 when it asks whether a shape is there, 0.0 when it asks whether a shape
        // has gone.
        return all ? double(hit) / all : nothingLeft;
    }

    // From the menu bar with the mouse, a toolbar button, or the action
    // itself.
    bool give(MainWindow &w, QAction *action, How how)
    {
        // A missing or disabled action fails at once, so each successful call also shows that the
        // command was available at that moment.
        if (!action || !action->isEnabled())
            return false;
        if (how == Trigger) {
            action->trigger();
            return true;
        }
        if (how == Toolbar) {
            // An action may sit on any of the four bars. widgetForAction gives null on a bar
            // without it, and a button that is hidden, for example because the bar is too narrow,
            // cannot be clicked and is passed over.
            for (int i = 0; i < 4; ++i) {
                QWidget *button = w.ToolBar(i)->widgetForAction(action);
                if (button && button->isVisible()) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return true;
                }
            }
            return false;
        }
        // An action that no menu holds gives a null menu and so false, before any click is tried.
        QMenu *menu = menuHolding(action);
        return menu && fromMenuBar(menu, action);
    }

    // Answers the spacing dialog with the rows, checking it opened on the
    // first rows.
    void answerSpacing(int horizontal, int vertical, bool *opened)
    {
        // Installed now but run later, when the command opens the dialog. The pointer is captured
        // by value, so the caller's bool has to live until the command has been given.
        m_fx.other = [=](QDialog &dialog) {
            // Looked up by object name; a different dialog, or one without these lists, is
            // rejected, and opened then keeps the false it started with.
            auto *horz = dialog.findChild<QListWidget *>(QStringLiteral("listHorz"));
            auto *vert = dialog.findChild<QListWidget *>(QStringLiteral("listVert"));
            if (!qobject_cast<CHMISpaceSetDlg *>(&dialog) || !horz || !vert)
                return int(QDialog::Rejected);
            *opened = horz->currentRow() == 0 && vert->currentRow() == 0;
            // Item views receive the mouse on their viewport, and visualItemRect is in viewport
            // coordinates, so the click goes there and not to the list widget itself.
            QTest::mouseClick(horz->viewport(), Qt::LeftButton, {},
                              horz->visualItemRect(horz->item(horizontal)).center());
            QTest::mouseClick(vert->viewport(), Qt::LeftButton, {},
                              vert->visualItemRect(vert->item(vertical)).center());
            // Clicking the button runs the dialog's own accept path; its result is then read back
            // and returned as the handler's answer.
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            return dialog.result();
        };
    }

private slots:
    // Qt Test finds the slots by name: the first two run once around everything, init() runs
    // before each test row, and a slot ending in _data fills the table for its namesake.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void commands_data();
    void commands();
    void alignOneShapeToPage();
    void spacingCases_data();
    void spacingCases();
    void sameSizeReference();
    void sameSizeUndoKeepsHitIndex();
    void tooFewMarks_data();
    void tooFewMarks();
    void groupEditing();
    void onlyActiveWindowActs();
    void viewSwitches();
    void lockedPageDoesNotDrag();
    void helpLineThroughItsDialog_data();
    void helpLineThroughItsDialog();
    void savedPagePlaysInRuntime();
};

void tst_ArrangeCommands::initTestCase()
{
    // If the temporary directory cannot be made, nothing below can work, so the whole run stops
    // here.
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    showWindow(1900, 1100);
    // Shortcuts such as those for Undo, Redo and Ctrl+S reach their actions only in an active
    // window, so the tests wait for activation first.
    QVERIFY(QTest::qWaitForWindowActive(&w()));
}

void tst_ArrangeCommands::cleanupTestCase()
{
    forgetChanges();
    m_w.reset();
}

void tst_ArrangeCommands::init()
{
    // Tests compare these lists as a whole, so entries left by an earlier row would make the next
    // one fail.
    m_fx.messages.clear();
    m_fx.shown.clear();
    // The default answer is to reject. It also drops the handler of the previous test, which may
    // point at a local variable that no longer exists. A test that wants a dialog accepted
    // installs its own handler.
    m_fx.other = [](QDialog &) { return int(QDialog::Rejected); };
    // A new page for each row keeps page counts and undo counts starting from zero; it also brings
    // back a page window after a test that closed them all. When this fails, Qt Test does not run
    // the row.
    QVERIFY(freshPage());
}

void tst_ArrangeCommands::commands_data()
{
    // The order of the columns must match the order in which the row helper streams its values.
    // The enums travel as int and are cast back in commands().
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("check");
    QTest::addColumn<QList<QRect>>("after");
    // Holds the list rows to click in the spacing dialog, across in x and down in y. A null point,
    // (0, 0), means that no dialog is expected.
    QTest::addColumn<QPoint>("spacing");

    // Takes the four edges, not a size, so the numbers can be compared directly with the edges of
    // the shapes.
    const auto r = [](int l, int t, int rr, int b) { return QRect(QPoint(l, t), QPoint(rr, b)); };
    const QRect a = r(100, 100, 160, 140), b = r(220, 180, 300, 260), c = r(400, 120, 440, 220);
    // Rows that check something other than rectangles leave after empty, and rows without the
    // dialog leave spacing null.
    const auto row = [](const char *name, const char *command, How how, Setup setup, const char *title, Check check,
                        const QList<QRect> &after = {}, QPoint spacing = QPoint()) {
        QTest::newRow(name) << QString::fromLatin1(command) << int(how) << int(setup) << QString::fromLatin1(title)
                            << int(check) << after << spacing;
    };
    // The marked shapes span (100, 100)-(440, 260).
    row("align left", "Align left", Menu, Three, "Align Left", Rects,
        {a, b.translated(-120, 0), c.translated(-300, 0)});
    // The right edge of the span is 440: A moves by 440 - 160 = 280 and B by 440 - 300 = 140,
    // while C is already there.
    row("align right", "Align right", Menu, Three, "Align Right", Rects,
        {a.translated(280, 0), b.translated(140, 0), c});
    // The middle of 100 to 440 is 270. The centres lie at 130, 260 and 420, which gives shifts of
    // 140, 10 and -150.
    row("align centre", "Center horizontally", Menu, Three, "Align Center", Rects,
        {a.translated(140, 0), b.translated(10, 0), c.translated(-150, 0)});
    row("align top", "Align top", Menu, Three, "Align Top", Rects, {a, b.translated(0, -80), c.translated(0, -20)});
    // The bottom of the span is 260, set by B, so A moves 120 down and C 40.
    row("align bottom", "Align bottom", Menu, Three, "Align Bottom", Rects,
        {a.translated(0, 120), b, c.translated(0, 40)});
    // The middle of 100 to 260 is 180, against centres at 120, 220 and 170. The undo title is the
    // same as for centring across, so the rectangles tell the two apart.
    row("align middle", "Vertical center", Menu, Three, "Align Center", Rects,
        {a.translated(0, 60), b.translated(0, -40), c.translated(0, 10)});
    // C, marked last, gives its 40 x 100.
    row("same width", "The horizontal width is the same...", Menu, Three, "Make Same Width", Rects,
        {r(100, 100, 140, 140), r(220, 180, 260, 260), c});
    // The top edges stay and the bottoms move: A becomes 100 to 200 and B 180 to 280.
    row("same height", "Consistent vertical height...", Menu, Three, "Make Same Height", Rects,
        {r(100, 100, 160, 200), r(220, 180, 300, 280), c});
    row("same size", "Same size...", Menu, Three, "Make Same Size", Rects,
        {r(100, 100, 140, 200), r(220, 180, 260, 280), c});
    // The width is kept and the height follows it: A is 60 wide and grows to 60 high, C is 40 wide
    // and shrinks to 40 high. B is square already and stays.
    row("width = height", "Width = Height", Menu, Three, "Undo Width = Height", Rects,
        {r(100, 100, 160, 160), b, r(400, 120, 440, 160)});
    // Gaps 60 and 100 across: 80 each, B starts at 160 + 80.
    row("space across", "Horizontal spacing is consistent", Menu, Three, "Undo Space Cross", Rects,
        {a, b.translated(20, 0), c});
    // Down by centres A, C, B: gaps -20 and -40 give -30, C starts at 140 - 30.
    row("space down", "Consistent vertical spacing", Menu, Three, "Undo Space Vert", Rects,
        {a, b, c.translated(0, -10)});
    // Linking closes the gaps to zero from the first shape on: B starts at A's right edge 160 and
    // ends at 240, where C starts. The vertical positions do not change.
    row("link across", "Horizontal Link", Menu, Three, "Undo Space Cross", Rects,
        {a, r(160, 180, 240, 260), r(240, 120, 280, 220)});
    // Sorted by centre the order is A (120), C (170), B (220). C therefore joins A's bottom at 140
    // and ends at 240, where B starts.
    row("link down", "Vertical Link", Menu, Three, "Undo Space Vert", Rects,
        {a, r(220, 240, 300, 320), r(400, 140, 440, 240)});
    // The left edges are 100, 220 and 400. Equal steps of 150 put B at 250, which is 30 further
    // right; row 0 for the other direction leaves the vertical positions alone.
    row("distribute left edges at equal steps", "Distribute...", Menu, Three, "DistributeMarkedObjects", Rects,
        {a, b.translated(30, 0), c}, QPoint(1, 0));
    // Down by centres A, C, B: A's top to B's bottom holds 220 of shapes in
    // 160, so C starts 30 above A's bottom.
    row("distribute equal gaps down", "Distribute...", Menu, Three, "DistributeMarkedObjects", Rects,
        {a, b, c.translated(0, -10)}, QPoint(0, 3));
    // Centres 130, 260, 420 across; down they are evenly apart already.
    row("distribute centres both ways", "Distribute...", Menu, Three, "DistributeMarkedObjects", Rects,
        {a, b.translated(15, 0), c}, QPoint(2, 2));
    // B of A, B, C marked alone.
    row("to the front", "Move to the front", Menu, MiddleMarked, "Move Front Of Shape", OrderFront);
    // Only C lies above B, so one step forward gives the same order as moving to the front; the
    // undo title is what differs. The two rows after this one mirror that with A below.
    row("forward", "Forward", Menu, MiddleMarked, "Move Top", OrderForward);
    row("backward", "Backward", Menu, MiddleMarked, "Move Bottom", OrderBackward);
    row("to the end", "Move to the end", Menu, MiddleMarked, "Move Behind of Shape", OrderEnd);
    row("reverse order", "Reverse position", Menu, Three, "Reverse Order", OrderReversed);
    // A quarter turn about the centre of the marked span.
    // A quarter turn clockwise on the screen, then counter-clockwise.
    row("rotate left", "Rotate left 90 degrees", Toolbar, Three, "Rotate Shapes", Rects,
        {r(310, 10, 350, 70), r(190, 130, 270, 210), r(230, 310, 330, 350)});
    // Turning about (270, 180), a point goes to (270 + dy, 180 - dx). A's corner (100, 100) has dx
    // -170 and dy -80 and lands on (190, 350), the lower left corner of the expected rectangle.
    row("rotate right", "Rotate 90 degrees to the right", Toolbar, Three, "Rotate Shapes", Rects,
        {r(190, 290, 230, 350), r(270, 150, 350, 230), r(210, 10, 310, 50)});
    // Mirrored about x = 270, so x becomes 540 - x: A's 100 to 160 turns into 380 to 440, and the
    // order across is reversed.
    row("mirror across", "Horizontal mirror", Toolbar, Three, "Mirror Horizontal", Rects,
        {r(380, 100, 440, 140), r(240, 180, 320, 260), r(100, 120, 140, 220)});
    // Mirrored about y = 180, so y becomes 360 - y: A's 100 to 140 turns into 220 to 260.
    row("mirror down", "Vertical mirror", Menu, Three, "Mirror Vertical", Rects,
        {r(100, 220, 160, 260), r(220, 100, 300, 180), r(400, 140, 440, 240)});
    row("group", "Group", Menu, Three, "Make Group", Grouped);
    row("ungroup", "Ungroup", Menu, OneGroup, "Ungroup", Ungrouped);
    // These four rows look for a single remaining shape and the title, not for its outline.
    // Commands are looked up by their text and titles compared as strings, so the spellings here
    // must match the program's exactly.
    row("area combine", "Area Combine", Menu, TwoOverlapping, "Combine", OneShape);
    row("union", "Union", Menu, TwoOverlapping, "Merge", OneShape);
    row("subtract", "Substract", Menu, TwoOverlapping, "Substract", OneShape);
    row("intersect", "Intersect", Menu, TwoOverlapping, "Intersect", OneShape);
    // A conversion replaces each marked shape by a new object and keeps their number.
    row("convert to path", "Convert to path", Menu, Three, "Path", Converted);
    row("convert to polyline", "Convert to polyline", Menu, Three, "Line", Converted);
    row("convert to filled outline", "Convert to inclusive line", Menu, Three, "Convert To", Converted);
    row("line connection", "Line connection", Menu, TwoLines, "Combine", OneShape);
    // Both commands start from the same combined shape and record the same title; the number of
    // objects they leave tells them apart.
    row("separate", "Separate", Menu, Combined, "Dismantle_Lines", Split);
    row("break into lines", "Breakline", Menu, Combined, "Dismantle_Lines", Split);
}

// Each command on its shapes: where they are, the title of its one undo
// step, the page record after Undo and Redo, and the shapes shown at their
// new places.
void tst_ArrangeCommands::commands()
{
    // QFETCH goes by name and type, so these declarations have to agree with the columns of
    // commands_data().
    QFETCH(QString, command);
    QFETCH(int, how);
    QFETCH(int, setup);
    QFETCH(QString, title);
    QFETCH(int, check);
    QFETCH(QList<QRect>, after);
    QFETCH(QPoint, spacing);

    QList<CGVDrawShape *> shapes;
    switch (Setup(setup)) {
    case Three:
        shapes = three();
        break;
    case TwoOverlapping:
        // The two share the area from (180, 160) to (260, 220), so an intersection has something
        // to leave behind.
        shapes << rect(QRect(QPoint(100, 100), QPoint(260, 220)), kColours[0])
               << rect(QRect(QPoint(180, 160), QPoint(340, 300)), kColours[1]);
        for (CGVDrawShape *shape : shapes)
            mark(shape);
        break;
    case OneGroup:
        shapes = three();
        // The list keeps pointing at the three shapes, now members of the group. The undo list is
        // cleared so that the later count of one belongs to the command alone.
        kernel()->GroupMarked(nullptr);
        model()->ClearUndoBuffer();
        break;
    case TwoLines:
        // The first line ends at (300, 200), exactly where the second begins, so that they can be
        // joined.
        shapes << polyline({GVPPoint(100, 100), GVPPoint(300, 100), GVPPoint(300, 200)}, kColours[0])
               << polyline({GVPPoint(300, 200), GVPPoint(500, 200), GVPPoint(500, 120)}, kColours[1]);
        for (CGVDrawShape *shape : shapes)
            mark(shape);
        break;
    case Combined:
        mark(rect(QRect(QPoint(100, 100), QPoint(200, 200)), kColours[0]));
        mark(rect(QRect(QPoint(300, 100), QPoint(400, 200)), kColours[1]));
        // Combining replaces the two rectangles by one object. The list is filled from the page
        // afterwards, so it holds that object and not its sources.
        kernel()->CombineMarkedObjects(0);
        model()->ClearUndoBuffer();
        QCOMPARE(page()->count(), 1UL);
        shapes << page()->GetObj(0);
        break;
    case MiddleMarked:
        shapes = three();
        // three() has marked everything, so the marks are dropped before B is marked alone.
        kernel()->UnmarkAllObj(nullptr);
        mark(shapes.at(1));
        break;
    }
    // The handler writes here through the pointer while the command runs, so the variable is
    // declared outside the if and outlives the call.
    bool opened = false;
    if (!spacing.isNull())
        answerSpacing(spacing.x(), spacing.y(), &opened);
    // The shapes were put on the page directly, so the view is drawn again before the first
    // picture is taken.
    view()->Redraw();
    // Everything to compare against is taken before the command, since the command changes the
    // same objects in place. Pictures are taken just for the rows that compare rectangles.
    const QList<QRect> before = rects(shapes);
    const unsigned long count = page()->count();
    const QByteArray recordBefore = pageBytes();
    const QImage shotBefore = check == Rects ? grab() : QImage();

    QAction *action = w().Command(command);
    QVERIFY2(action, qPrintable(command));
    QVERIFY2(give(w(), action, How(how)), qPrintable(command));
    if (!spacing.isNull()) {
        // True only if the handler met the expected dialog with both lists on their first rows.
        // The list of shown dialogs then proves that it came up once and that no other did.
        QVERIFY(opened);
        QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CHMISpaceSetDlg")});
    }

    switch (Check(check)) {
    case Rects:
        QCOMPARE(rects(shapes), after);
        break;
    case OrderFront:
    case OrderForward:
    case OrderBackward:
    case OrderEnd:
    case OrderReversed: {
        // Read from the page, lowest shape first, and compared as pointers, so it is the objects
        // themselves that must have changed places.
        QList<CGVDrawShape *> order;
        for (unsigned long i = 0; i < page()->count(); ++i)
            order << page()->GetObj(i);
        CGVDrawShape *a = shapes.at(0), *b = shapes.at(1), *c = shapes.at(2);
        // From A, B, C, reversing gives C, B, A; bringing B up gives A, C, B; sending B down gives
        // B, A, C.
        const QList<CGVDrawShape *> wanted = check == OrderReversed ? QList<CGVDrawShape *>{c, b, a}
                                             : check == OrderFront || check == OrderForward
                                                 ? QList<CGVDrawShape *>{a, c, b}
                                                 : QList<CGVDrawShape *>{b, a, c};
        QCOMPARE(order, wanted);
        break;
    }
    case Grouped: {
        QCOMPARE(page()->count(), 1UL);
        auto *group = dynamic_cast<CGVGroupShape *>(page()->GetObj(0));
        QVERIFY(group);
        QCOMPARE(group->GetSubList()->count(), 3UL);
        // The three pointers now lead to the group's members, and grouping must not have shifted
        // them.
        QCOMPARE(rects(shapes), before);
        QVERIFY(w().Command(QStringLiteral("Ungroup"))->isEnabled());
        break;
    }
    case Ungrouped:
        QCOMPARE(page()->count(), 3UL);
        QVERIFY(!dynamic_cast<CGVGroupShape *>(page()->GetObj(0)));
        // The released shapes stay marked, so a further command would act on the same three.
        QCOMPARE(kernel()->GetMarkedObjCount(), 3U);
        break;
    case OneShape:
        QCOMPARE(page()->count(), 1UL);
        break;
    case Converted:
        QCOMPARE(page()->count(), count);
        // Compares pointers without looking into the old shapes, which are no longer on the page.
        for (unsigned long i = 0; i < page()->count(); ++i)
            QVERIFY(!shapes.contains(page()->GetObj(i)));
        break;
    case Split:
        // The two rectangles again, or their eight edges as lines.
        QCOMPARE(page()->count(), command == QLatin1String("Separate") ? 2UL : 8UL);
        break;
    }

    const QByteArray recordAfter = pageBytes();
    // Guards the undo checks below: if the command had changed nothing, Undo and Redo would match
    // trivially.
    QVERIFY(recordAfter != recordBefore);
    QCOMPARE(model()->GetUndoActionCount(), 1UL);
    QCOMPARE(undoTitle(), title);
    QVERIFY(m_fx.messages.isEmpty());

    if (check == Rects) {
        // Each shape shows in its colour at its new place; where a shape
        // left and no shape came, the page shows again.
        const QImage shot = grab();
        // When set, the value is used as a path prefix: with /tmp/x the pictures go to
        // /tmp/x-before.png and /tmp/x-after.png. The names are the same for every row, so it
        // serves best when a single row is run.
        if (qEnvironmentVariableIsSet("GV_KEEP_SHOT")) {
            shotBefore.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")) + QStringLiteral("-before.png"));
            shot.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")) + QStringLiteral("-after.png"));
        }
        // Later shapes are drawn over earlier ones.
        for (int i = 0; i < shapes.size(); ++i) {
            // mid(i + 1) names the shapes drawn over shape i. The third check covers all new
            // places, the shape's own included, because a short move overlaps the old place; for a
            // shape that did not move nothing is left to measure, and 0.0 passes.
            const QString which = QString::number(i);
            QVERIFY2(share(shotBefore, before.at(i), kColours[i], before.mid(i + 1)) > 0.9, qPrintable(which));
            QVERIFY2(share(shot, after.at(i), kColours[i], after.mid(i + 1)) > 0.9, qPrintable(which));
            QVERIFY2(share(shot, before.at(i), kColours[i], after, 0.0) < 0.05, qPrintable(which));
        }
    }

    QVERIFY(w().UndoAction()->isEnabled());
    // Sent as keys to the window, so the shortcut is tested along with the action. The page record
    // must come back byte for byte, not just the rectangles.
    QTest::keySequence(&w(), w().UndoAction()->shortcut());
    QCOMPARE(pageBytes(), recordBefore);
    QVERIFY(w().RedoAction()->isEnabled());
    QTest::keySequence(&w(), w().RedoAction()->shortcut());
    QCOMPARE(pageBytes(), recordAfter);
}

// One marked shape aligns against the page inside its borders.
void tst_ArrangeCommands::alignOneShapeToPage()
{
    // With this size and these borders the right edge to align to is 1000 - 40 = 960, the top is
    // 30 and the bottom is 800 - 50 = 750.
    page()->SetSize(GVPSize(1000, 800));
    page()->SetBorder(20, 30, 40, 50);
    // A and C remain on the page unmarked, so the results also show that unmarked neighbours do
    // not serve as a reference.
    CGVDrawShape *b = three().at(1);
    kernel()->UnmarkAllObj(nullptr);
    mark(b);
    QVERIFY(give(w(), w().Command(QStringLiteral("Align right")), Menu));
    // B stays 80 wide, so its left edge is 960 - 80 = 880, and the vertical position is untouched.
    QCOMPARE(ToQRect(b->GetSnapRect()), QRect(QPoint(880, 180), QPoint(960, 260)));
    QVERIFY(give(w(), w().Command(QStringLiteral("Align top")), Menu));
    QCOMPARE(ToQRect(b->GetSnapRect()), QRect(QPoint(880, 30), QPoint(960, 110)));
    // The middle of 30 to 750 is 390.
    QVERIFY(give(w(), w().Command(QStringLiteral("Vertical center")), Menu));
    QCOMPARE(ToQRect(b->GetSnapRect()), QRect(QPoint(880, 350), QPoint(960, 430)));
    // One step for each of the three commands; they are not merged although they act on the same
    // shape.
    QCOMPARE(model()->GetUndoActionCount(), 3UL);
}

void tst_ArrangeCommands::spacingCases_data()
{
    // marks holds indices into shapes, in the order of marking, so one geometry can be tried with
    // different orders.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<QRect>>("shapes");
    QTest::addColumn<QList<int>>("marks");
    QTest::addColumn<QList<QRect>>("after");
    const auto r = [](int l, int t, int rr, int b) { return QRect(QPoint(l, t), QPoint(rr, b)); };
    const QString down = QStringLiteral("Consistent vertical spacing");
    const QString across = QStringLiteral("Horizontal spacing is consistent");
    // Tops 0, 30 and 100, heights 10: gaps 20 and 60 make 40.
    const QList<QRect> tops{r(0, 0, 20, 10), r(30, 30, 50, 40), r(60, 100, 80, 110)};
    // The middle shape starts 40 below the first one's bottom at 10, so at 50. It ends at 60, and
    // another 40 reaches 100, where the last one already is.
    const QList<QRect> spaced{tops.at(0), r(30, 50, 50, 60), tops.at(2)};
    QTest::newRow("down, gaps 20 and 60") << down << tops << QList<int>{0, 1, 2} << spaced;
    // Marking the last shape first must give the same result, as position and not marking decides.
    QTest::newRow("down, marked in another order") << down << tops << QList<int>{2, 0, 1} << spaced;
    // Gaps -21 and -40: the mean truncates toward zero, to -30.
    QTest::newRow("across, overlaps")
        << across << QList<QRect>{r(0, 0, 100, 10), r(79, 20, 129, 30), r(89, 40, 139, 50)} << QList<int>{0, 1, 2}
        << QList<QRect>{r(0, 0, 100, 10), r(70, 20, 120, 30), r(89, 40, 139, 50)};
    // The widths are kept while the gaps of 40 and 30 vanish: 0 to 10, 10 to 30 and 30 to 60.
    QTest::newRow("link across, widths 10, 20, 30")
        << QStringLiteral("Horizontal Link")
        << QList<QRect>{r(0, 0, 10, 10), r(50, 0, 70, 10), r(100, 0, 130, 10)} << QList<int>{0, 1, 2}
        << QList<QRect>{r(0, 0, 10, 10), r(10, 0, 30, 10), r(30, 0, 60, 10)};
    // A and B share a centre: B, marked later, comes first.
    QTest::newRow("link down, equal centres")
        << QStringLiteral("Vertical Link")
        << QList<QRect>{r(0, 0, 10, 20), r(20, 5, 30, 15), r(40, 50, 50, 60)} << QList<int>{0, 1, 2}
        << QList<QRect>{r(0, 15, 10, 35), r(20, 5, 30, 15), r(40, 35, 50, 45)};
}

// Spacing by the order of the centres, whatever the marking order; the
// working list starts with the shape marked last.
void tst_ArrangeCommands::spacingCases()
{
    QFETCH(QString, command);
    QFETCH(QList<QRect>, shapes);
    QFETCH(QList<int>, marks);
    QFETCH(QList<QRect>, after);
    QList<CGVDrawShape *> made;
    // Colours are taken by index from a table of three, so a row can hold at most three shapes.
    for (int i = 0; i < shapes.size(); ++i)
        made << rect(shapes.at(i), kColours[i]);
    // Marking order matters for ties. In the row with equal centres B comes first and keeps 5 to
    // 15, A follows at 15 to 35, and C at 35 to 45.
    for (int i : marks)
        mark(made.at(i));
    QVERIFY(give(w(), w().Command(command), Trigger));
    // The outer shapes of a spacing command keep their places. In the overlap row, stepping on by
    // -30 would put C at 90, but it is expected to stay at 89.
    QCOMPARE(rects(made), after);
}

// The reference of the same-size commands: the shape marked last, or the
// one Ctrl+clicked among the marked; a size all share already records
// nothing.
void tst_ArrangeCommands::sameSizeReference()
{
    const QList<CGVDrawShape *> shapes = three();
    // The click below goes through the view, so the shapes must be drawn and pending events
    // handled first.
    view()->Redraw();
    QCoreApplication::processEvents();
    // Ctrl+click on B, which is marked.
    QTest::mouseClick(port(), Qt::LeftButton, Qt::ControlModifier, at(260, 220));
    // Ctrl+click on a marked shape makes it the reference and does not unmark it.
    QCOMPARE(kernel()->GetMarkedObjCount(), 3U);
    QVERIFY(shapes.at(1)->m_bReferenceMark);
    QVERIFY(give(w(), w().Command(QStringLiteral("Same size...")), Menu));
    // B's 80 x 80 wins over C, which was marked last. The top left corners stay where they were.
    QCOMPARE(rects(shapes),
             (QList<QRect>{QRect(100, 100, 81, 81), QRect(220, 180, 81, 81), QRect(400, 120, 81, 81)}));
    QCOMPARE(undoTitle(), QStringLiteral("Make Same Size"));

    // All of one width already: no record, the page as it was.
    model()->ClearUndoBuffer();
    // The widths are all equal now, so neither the record nor the undo list may change.
    const QByteArray before = pageBytes();
    QVERIFY(give(w(), w().Command(QStringLiteral("The horizontal width is the same...")), Trigger));
    QCOMPARE(pageBytes(), before);
    QCOMPARE(model()->GetUndoActionCount(), 0UL);

    // Ctrl+click on A now: the reference moves there alone.
    QCOMPARE(kernel()->GetMarkedObjCount(), 3U);
    // Makes sure A has grown, because (140, 140) is its middle only at the new size.
    QCOMPARE(ToQRect(shapes.at(0)->GetSnapRect()), QRect(100, 100, 81, 81));
    view()->Redraw();
    // In its middle, away from its ports.
    QTest::mouseClick(port(), Qt::LeftButton, Qt::ControlModifier, at(140, 140));
    QVERIFY(shapes.at(0)->m_bReferenceMark);
    QVERIFY(!shapes.at(1)->m_bReferenceMark);
    // Set directly, without an undo step. While all three had one size, the next command could not
    // have shown which one was the reference; now A's height of 50 must reach B and C, whose
    // widths stay.
    shapes.at(0)->NbcSetSnapRect(GVPRect(100, 100, 130, 150));
    QVERIFY(give(w(), w().Command(QStringLiteral("Consistent vertical height...")), Trigger));
    QCOMPARE(rects(shapes),
             (QList<QRect>{QRect(100, 100, 31, 51), QRect(220, 180, 81, 51), QRect(400, 120, 81, 51)}));
}

// Undoing a size change puts the shape back into the page's hit index at
// its old rectangle: the point only the wider shape covered hits nothing.
void tst_ArrangeCommands::sameSizeUndoKeepsHitIndex()
{
    const QList<CGVDrawShape *> shapes = three();
    // A gets B's 80 x 80 when B is marked last.
    kernel()->UnmarkAllObj(nullptr);
    // A first and B last, so that B gives the size and A is the shape that changes.
    mark(shapes.at(0));
    mark(shapes.at(1));
    QVERIFY(give(w(), w().Command(QStringLiteral("Same size...")), Menu));
    QCOMPARE(ToQRect(shapes.at(0)->GetSnapRect()), QRect(100, 100, 81, 81));
    CGVDrawShape *hit = nullptr;
    CGVPageView *pageView = nullptr;
    // (170, 170) lies inside A only at its new size of 100 to 180. The old A ended at (160, 140)
    // and B begins at (220, 180), so a hit here can only mean the wider A.
    QVERIFY(kernel()->PickObj(GVPPoint(170, 170), 2, hit, pageView, 0));
    QCOMPARE(hit, shapes.at(0));
    QTest::keySequence(&w(), w().UndoAction()->shortcut());
    // Cleared so that the pointer from the previous pick cannot be taken for a new hit.
    hit = nullptr;
    QVERIFY(!kernel()->PickObj(GVPPoint(170, 170), 2, hit, pageView, 0) || hit != shapes.at(0));
    // The centre of the old rectangle must still find A: undoing has to move its entry in the
    // index, not merely remove it.
    QVERIFY(kernel()->PickObj(GVPPoint(130, 120), 2, hit, pageView, 0));
    QCOMPARE(hit, shapes.at(0));
    QTest::keySequence(&w(), w().RedoAction()->shortcut());
    QVERIFY(kernel()->PickObj(GVPPoint(170, 170), 2, hit, pageView, 0));
    QCOMPARE(hit, shapes.at(0));
}

void tst_ArrangeCommands::tooFewMarks_data()
{
    // The sign of marks carries a second meaning: its absolute value is how many shapes to mark,
    // and a negative value runs with the dialog rejected.
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<int>("marks");
    const QStringList spacing{QStringLiteral("Horizontal spacing is consistent"),
                              QStringLiteral("Consistent vertical spacing"), QStringLiteral("Horizontal Link"),
                              QStringLiteral("Vertical Link")};
    // Two shapes have a single gap between them, so there is nothing to even out.
    QTest::newRow("spacing and links with two marks") << spacing << 2;
    QTest::newRow("same sizes with one mark")
        << QStringList{QStringLiteral("The horizontal width is the same..."),
                       QStringLiteral("Consistent vertical height..."), QStringLiteral("Same size...")}
        << 1;
    QTest::newRow("width = height and distribute with none")
        << QStringList{QStringLiteral("Width = Height"), QStringLiteral("Distribute...")} << 0;
    QTest::newRow("distribute with two marks, dialog accepted") << QStringList{QStringLiteral("Distribute...")} << 2;
    // Three marks would be enough for a change, so here it is the rejected dialog alone that must
    // keep the page as it is.
    QTest::newRow("distribute cancelled") << QStringList{QStringLiteral("Distribute...")} << -3;
    QTest::newRow("break a rectangle into lines") << QStringList{QStringLiteral("Breakline")} << 1;
}

// Commands short of marks, or cancelled, leave the page and the undo list
// as they were; the spacing dialog opens only with a mark.
void tst_ArrangeCommands::tooFewMarks()
{
    QFETCH(QStringList, commands);
    QFETCH(int, marks);
    const QList<CGVDrawShape *> shapes = three();
    kernel()->UnmarkAllObj(nullptr);
    for (int i = 0; i < qAbs(marks); ++i)
        mark(shapes.at(i));
    bool opened = false;
    // Other rows keep the rejecting handler from init(). The row with the spacing and link
    // commands gets this one as well, but they open no dialog and it is not called.
    if (marks == 2)
        answerSpacing(3, 3, &opened);
    const QByteArray before = pageBytes();
    // give() needs enabled actions, so these commands can be given even with too few marks and
    // must themselves do nothing. They run one after another on the same page, and one comparison
    // at the end covers the lot.
    for (const QString &command : commands)
        QVERIFY2(give(w(), w().Command(command), Trigger), qPrintable(command));
    QCOMPARE(pageBytes(), before);
    QCOMPARE(model()->GetUndoActionCount(), 0UL);
    // The exact list is compared, so a dialog that comes up without marks, or twice, fails the
    // row.
    const bool dialog = commands.contains(QStringLiteral("Distribute...")) && marks != 0;
    QCOMPARE(m_fx.shown, dialog ? QStringList{QStringLiteral("CHMISpaceSetDlg")} : QStringList());
}

// A group of two groups entered level by level from the menu, left one
// level, then left altogether; entering a marked non-group does nothing.
void tst_ArrangeCommands::groupEditing()
{
    CGVPageView *pageView = kernel()->GetPageViewPvNum(0);
    QList<CGVDrawShape *> shapes = three();
    kernel()->UnmarkAllObj(nullptr);
    mark(shapes.at(0));
    // With an ordinary shape marked the command is disabled, so it cannot be given at all.
    QVERIFY(!w().Command(QStringLiteral("Enter group editing"))->isEnabled());
    mark(shapes.at(1));
    QVERIFY(give(w(), w().Command(QStringLiteral("Group")), Menu));
    // Grouping leaves the new group marked, which is how its pointer is obtained.
    auto *inner = dynamic_cast<CGVGroupShape *>(kernel()->GetMarkedObjByIndex(0));
    QVERIFY(inner);
    // Adds C to the marked inner group, so the next grouping holds a group and a plain shape.
    mark(shapes.at(2));
    QVERIFY(give(w(), w().Command(QStringLiteral("Group")), Menu));
    auto *outer = dynamic_cast<CGVGroupShape *>(kernel()->GetMarkedObjByIndex(0));
    QVERIFY(outer);
    QCOMPARE(page()->count(), 1UL);

    QVERIFY(give(w(), w().Command(QStringLiteral("Enter group editing")), Menu));
    QCOMPARE(pageView->GetAktGroup(), outer);
    QCOMPARE(pageView->GetEnteredLevel(), quint16(1));
    // Once inside the outer group, its members can be marked one by one; entering again then goes
    // one level deeper.
    mark(inner);
    QVERIFY(give(w(), w().Command(QStringLiteral("Enter group editing")), Menu));
    QCOMPARE(pageView->GetAktGroup(), inner);
    QCOMPARE(pageView->GetEnteredLevel(), quint16(2));
    // Goes up one level and makes the outer group current again, unlike the last command of this
    // test, which goes from level 2 straight to 0.
    QVERIFY(give(w(), w().Command(QStringLiteral("Leave group editing")), Menu));
    QCOMPARE(pageView->GetAktGroup(), outer);
    mark(inner);
    QVERIFY(give(w(), w().Command(QStringLiteral("Enter group editing")), Menu));
    QCOMPARE(pageView->GetEnteredLevel(), quint16(2));
    QVERIFY(give(w(), w().Command(QStringLiteral("Exit all group editing")), Menu));
    QCOMPARE(pageView->GetEnteredLevel(), quint16(0));
    QCOMPARE(pageView->GetAktGroup(), static_cast<CGVDrawShape *>(nullptr));
    // Entering and leaving change views, not the page.
    QCOMPARE(model()->GetUndoActionCount(), 2UL);
}

// With two page windows, a command changes the active one only.
void tst_ArrangeCommands::onlyActiveWindowActs()
{
    const QList<CGVDrawShape *> first = three();
    TView *firstView = view();
    // Taken while the first window is still active, since the fixture's helpers follow the active
    // page.
    const QByteArray firstBytes = pageBytes();
    w().newFile();
    w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    // From here view(), page() and kernel() mean the second window; the first is reached through
    // the pointer saved above.
    QVERIFY(view() != firstView);
    const QList<CGVDrawShape *> second = three();
    QVERIFY(give(w(), w().Command(QStringLiteral("Align left")), Menu));
    // C starts at 400 on both pages, so a left edge of 100 here and 400 there shows which page was
    // changed.
    QCOMPARE(ToQRect(second.at(2)->GetSnapRect()).left(), 100);
    QCOMPARE(ToQRect(first.at(2)->GetSnapRect()).left(), 400);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Written out by hand because pageBytes() would now give the second page.
    firstView->GetPage()->WriteData(out);
    QCOMPARE(bytes, firstBytes);
    QCOMPARE(firstView->GetModel()->GetUndoActionCount(), 0UL);
}

// The grid and help-line switches flip their display flag and come back
// when given twice; Show all invisible graphics shows a hidden shape; with
// no page window every command does nothing.
void tst_ArrangeCommands::viewSwitches()
{
    const quint16 flags = kernel()->GetDisplayFlags();
    QVERIFY(give(w(), w().Command(QStringLiteral("Show gridlines")), Menu));
    // Exclusive or flips that one bit whatever its first state, so the check also fails if another
    // flag changes along with it.
    QCOMPARE(kernel()->GetDisplayFlags(), quint16(flags ^ 0x0020));
    QVERIFY(give(w(), w().Command(QStringLiteral("Show gridlines")), Menu));
    QCOMPARE(kernel()->GetDisplayFlags(), flags);
    QVERIFY(give(w(), w().Command(QStringLiteral("Show Helplines")), Menu));
    QCOMPARE(kernel()->GetDisplayFlags(), quint16(flags ^ 0x0100));
    QVERIFY(give(w(), w().Command(QStringLiteral("Show Helplines")), Menu));
    QCOMPARE(kernel()->GetDisplayFlags(), flags);

    // A hidden shape, and a hidden member of a group, which stays hidden.
    mark(rect(QRect(QPoint(500, 300), QPoint(560, 360)), kColours[0]));
    mark(rect(QRect(QPoint(580, 300), QPoint(640, 360)), kColours[1]));
    kernel()->GroupMarked(nullptr);
    kernel()->UnmarkAllObj(nullptr);
    // Grouping in the setup has recorded a step; with the list cleared, the count of zero further
    // down speaks for the command alone.
    model()->ClearUndoBuffer();
    auto *group = dynamic_cast<CGVGroupShape *>(page()->GetObj(0));
    QVERIFY(group);
    CGVDrawShape *member = group->GetSubList()->GetObj(0);
    member->SetVisible(0);
    const QRect place(QPoint(300, 300), QPoint(420, 380));
    CGVDrawShape *hidden = rect(place, kColours[2]);
    hidden->SetVisible(0);
    // Confirms that the shape really is out of sight first, otherwise the check after the command
    // would prove nothing.
    QCOMPARE(share(grab(), place, kColours[2]), 0.0);
    QVERIFY(give(w(), w().Command(QStringLiteral("Show all invisible graphics")), Menu));
    QVERIFY(hidden->IsVisible());
    QVERIFY(!member->IsVisible());
    QVERIFY(share(grab(), place, kColours[2]) > 0.9);
    QCOMPARE(model()->GetUndoActionCount(), 0UL);

    // Select all and cancel all selections.
    three();
    kernel()->UnmarkAllObj(nullptr);
    QVERIFY(!w().Command(QStringLiteral("Group"))->isEnabled());
    QVERIFY(give(w(), w().Command(QStringLiteral("Select all")), Menu));
    // The group counts as one object: with the blue rectangle and the three new shapes that makes
    // five.
    QCOMPARE(kernel()->GetMarkedObjCount(), 5U);
    QVERIFY(w().Command(QStringLiteral("Group"))->isEnabled());
    QVERIFY(give(w(), w().Command(QStringLiteral("Cancel all selections")), Menu));
    QCOMPARE(kernel()->GetMarkedObjCount(), 0U);

    // Nothing happens without a page window.
    model()->SetChanged(0);
    w().MdiArea()->closeAllSubWindows();
    // Deferred deletes normally wait for the event loop; sending them now makes sure the closed
    // windows are really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w().activeMdiChild());
    // No page, no selection.
    QVERIFY(!w().Command(QStringLiteral("Group"))->isEnabled());
    // Triggered directly because give() refuses disabled actions. For an action that is disabled,
    // such as Group here, trigger() does nothing; the others must cope without a page.
    for (const char *command : {"Align left", "Same size...", "Consistent vertical spacing", "Distribute...",
                                "Group", "Show gridlines", "Lock page", "Guid Line", "Rotate left 90 degrees"})
        w().Command(QLatin1String(command))->trigger();
    // The lock's check mark does not flip without a page to lock.
    QVERIFY(!w().Command(QStringLiteral("Lock page"))->isChecked());
    QVERIFY(m_fx.shown.isEmpty());
    QVERIFY(m_fx.messages.isEmpty());
}

// "Lock page" checks itself while the page is locked; a drag on a marked
// shape then moves nothing, and after unlocking it moves the shape.
void tst_ArrangeCommands::lockedPageDoesNotDrag()
{
    CGVDrawShape *shape = rect(QRect(QPoint(200, 200), QPoint(300, 280)), kColours[0]);
    mark(shape);
    view()->Redraw();
    QAction *lock = w().Command(QStringLiteral("Lock page"));
    QVERIFY(!lock->isChecked());
    QVERIFY(give(w(), lock, Menu));
    QVERIFY(lock->isChecked());
    QVERIFY(view()->IsPageLocked());

    // The moves are sent straight to the view with the left button held, so they do not depend on
    // the real pointer. Six steps in whole numbers go from (250, 240) by (266, 250) and so on, and
    // the last one lands exactly on the target.
    const auto drag = [this](QPoint a, QPoint b) {
        QTest::mousePress(port(), Qt::LeftButton, Qt::NoModifier, at(a.x(), a.y()));
        for (int i = 1; i <= 6; ++i) {
            const QPoint p = at(a.x() + (b.x() - a.x()) * i / 6, a.y() + (b.y() - a.y()) * i / 6);
            QMouseEvent e(QEvent::MouseMove, QPointF(p), port()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(port(), &e);
        }
        QTest::mouseRelease(port(), Qt::LeftButton, Qt::NoModifier, at(b.x(), b.y()));
    };
    drag(QPoint(250, 240), QPoint(350, 300));
    QCOMPARE(ToQRect(shape->GetSnapRect()), QRect(QPoint(200, 200), QPoint(300, 280)));
    QCOMPARE(model()->GetUndoActionCount(), 0UL);

    // The same command unlocks again, and both its check mark and the view's state must follow.
    QVERIFY(give(w(), lock, Menu));
    QVERIFY(!lock->isChecked());
    QVERIFY(!view()->IsPageLocked());
    // Marked again so that the second drag starts from a marked shape whatever the first press did
    // to the marks.
    mark(shape);
    drag(QPoint(250, 240), QPoint(350, 300));
    // Moved by the drag, give or take the rounding of the zoom.
    const QPoint moved = ToQRect(shape->GetSnapRect()).topLeft() - QPoint(300, 260);
    // The drag was by (100, 60), so the corner should come from (200, 200) to (300, 260); moved is
    // what remains, and x and y together may be off by 3.
    QVERIFY2(moved.manhattanLength() <= 3, qPrintable(QStringLiteral("%1 %2").arg(moved.x()).arg(moved.y())));
}

void tst_ArrangeCommands::helpLineThroughItsDialog_data()
{
    // The number is the row to click in the dialog and, further down, also the expected kind of
    // the line. -1 stands for cancelling.
    QTest::addColumn<int>("row");
    QTest::newRow("point") << 0;
    QTest::newRow("vertical") << 1;
    QTest::newRow("horizontal") << 2;
    QTest::newRow("cancelled") << -1;
}

// The help-line dialog opens on its first row; the chosen kind is added
// at (0, 0) to the page view's lines, without an undo step.
void tst_ArrangeCommands::helpLineThroughItsDialog()
{
    QFETCH(int, row);
    CGVPageView *pageView = kernel()->GetPageViewPvNum(0);
    QVERIFY(pageView);
    const quint16 lines = pageView->GetHelpLines().GetCount();
    bool firstRow = false;
    // Captures by reference, which holds because the command below runs the handler before this
    // function returns; init() replaces it before the next row.
    m_fx.other = [&](QDialog &dialog) {
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listOpt"));
        if (!qobject_cast<CHMIHelpLineSetDlg *>(&dialog) || !list)
            return int(QDialog::Rejected);
        // Noted before the click and before the cancelled case leaves, so that the first row is
        // checked in all four rows of the table.
        firstRow = list->currentRow() == 0;
        if (row < 0)
            return int(QDialog::Rejected);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return dialog.result();
    };
    QVERIFY(give(w(), w().Command(QStringLiteral("Guid Line")), Menu));
    QVERIFY(firstRow);
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CHMIHelpLineSetDlg")});
    if (row < 0) {
        QCOMPARE(pageView->GetHelpLines().GetCount(), lines);
        return;
    }
    QCOMPARE(pageView->GetHelpLines().GetCount(), quint16(lines + 1));
    // A new line is appended, so the old count is its index.
    const GVPHelpLine &line = pageView->GetHelpLines()[lines];
    QCOMPARE(int(line.GetKind()), row);
    QCOMPARE(line.GetPos(), GVPPoint(0, 0));
    QCOMPARE(model()->GetUndoActionCount(), 0UL);
}

// A project page arranged with the commands and saved with Ctrl+S: the
// runtime's page reader finds the shapes where the commands put them, and
// the Vantor program shows them there.
void tst_ArrangeCommands::savedPagePlaysInRuntime()
{
    // The fresh page from init() is marked unchanged so that opening a project has nothing to ask
    // about.
    model()->SetChanged(0);
    const QString dcp = m_fx.newProject(w(), QStringLiteral("Arrange"));
    QVERIFY(w().IsProjectOpen());
    const QString pagePath = QFileInfo(dcp).absolutePath() + QStringLiteral("/pagefiles/Main.pvg");
    QVERIFY(w().OpenPageFile(pagePath));
    w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    // subWindowList() gives windows in order of creation, so the last is the page just opened; the
    // path compared below confirms it.
    w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().last());
    QVERIFY(w().activeMdiChild());
    QCOMPARE(view()->PageFilePath(), pagePath);

    // Three of different sizes, made the same size as C, aligned at the
    // top and spaced evenly across.
    const QList<CGVDrawShape *> shapes{rect(QRect(QPoint(60, 80), QPoint(160, 140)), kColours[0]),
                                       rect(QRect(QPoint(300, 200), QPoint(380, 300)), kColours[1]),
                                       rect(QRect(QPoint(600, 120), QPoint(720, 240)), kColours[2])};
    for (CGVDrawShape *shape : shapes)
        mark(shape);
    QVERIFY(give(w(), w().Command(QStringLiteral("Same size...")), Menu));
    QVERIFY(give(w(), w().Command(QStringLiteral("Align top")), Menu));
    QVERIFY(give(w(), w().Command(QStringLiteral("Horizontal spacing is consistent")), Menu));
    // C gives 120 x 120 and the top edge is A's 80. Across, A ends at 180, B spans 300 to 420 and
    // C starts at 600, so gaps of 120 and 180 become 150 and B starts at 330.
    const QList<QRect> placed{QRect(60, 80, 121, 121), QRect(330, 80, 121, 121), QRect(600, 80, 121, 121)};
    QCOMPARE(rects(shapes), placed);
    kernel()->UnmarkAllObj(nullptr);
    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    // Shows that the shortcut really saved the page, so the file read below holds the arranged
    // shapes.
    QVERIFY(!model()->IsModified());
    QVERIFY(m_fx.messages.isEmpty());

    // The page is read back in the runtime's form. The inner block ends the life of that model
    // before the form is set back to the designer's.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        CGVPage *read = back.GetPage(0);
        QCOMPARE(read->count(), page()->count());
        // A new project's page may hold objects of its own; the three shapes were added last, so
        // they are counted from the end.
        const unsigned long first = read->count() - 3;
        for (int i = 0; i < 3; ++i)
            QCOMPARE(ToQRect(read->GetObj(first + i)->GetSnapRect()), placed.at(i));
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);

    // The record has been checked by now; just the part below needs these programs.
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QString output;
    const QImage image = m_fx.operatorShot(QStringLiteral(VANTOR_EXE), QFileInfo(dcp).absolutePath(), output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    // Pixels are read at page coordinates without at(), since the picture shows the page unscaled
    // from its corner. The placed shapes end at y = 200, so the point checked after the loop,
    // inside B's first rectangle, must show the page.
    for (int i = 0; i < 3; ++i) {
        const QPoint centre = placed.at(i).center();
        QVERIFY2(Similar(image.pixel(centre), kColours[i], 10), qPrintable(QString::number(i)));
    }
    // Where B was drawn first the page shows.
    QVERIFY(Similar(image.pixel(340, 260), 0xFFF0C0, 10));
}

// Provides main() with a QApplication. The class is declared in a source file, so the moc output
// has to be included after it.
QTEST_MAIN(tst_ArrangeCommands)
#include "tst_arrangecommands.moc"
