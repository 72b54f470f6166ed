/*
 * Drives the editor's commands through a real main window and checks the shape's new state, the
 * page's bytes and the undo step. Helpers build a path or table on the current page, mark it,
 * select points or cells and give a command by menu, toolbar or direct trigger. init() provides a
 * fresh page and a dialog handler that rejects, so a test that needs a dialog answered sets its
 * own handler before giving the command. Snapshots are taken after the setup, so they measure the
 * command alone. The last test follows an edited page through saving, loading and the running
 * program.
 */
#include "projectfixture.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/dialogs/cgvtablesplitdlg.h"
#include "Panelwright/editor/tview.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvphdl.h"
#include "shapes/table/gvpcell.h"
#include "shapes/table/gvxnewtableshape.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolBar>

#include <functional>
#include <memory>

// Lets a list of points be a column of a test table, as closeAndOpenDistances_data() uses it.
Q_DECLARE_METATYPE(QVector<GVPPoint>)

// The page editor's path, point and table-cell commands as a user gives
// them: from the main window's menu entries, toolbar buttons and the
// actions of the page view's menus, on the shapes marked in the active page
// window; each change is one undo step that Undo and Redo take back and
// forth byte for byte.
class tst_PathTableCommands : public QObject, public PageWindowFixture
{
    Q_OBJECT

    enum How { Menu, Toolbar, PageMenu };
    // The starting shape together with what is marked or selected on it. Open5 and Open10 name the
    // distance between the path's two ends.
    enum Setup { Open5, Open10, ClosedPolygon, PolylinePoint, CurvePoint, TableBlock, TableRow, TableColumn };
    // Angular, Asymmetric and Symmetric must stay adjacent and in this order, because commands()
    // subtracts Angular from the value to index its table of flags.
    enum Check {
        OnFirst, Appended, Opened, FrameHandles, InsertMode, PointGone, Ripped, Curved, Angular, Asymmetric,
        Symmetric, Merged, RowAdded, ColumnAdded, RowGone, ColumnGone, Split
    };

    // Puts a path with a single outline at the end of the page and returns it, or null when the
    // factory yields no path shape. Type 9 is used here for open outlines and type 8 for closed
    // ones, where the caller repeats the first point as the last. The line and fill colours are
    // the ones the last test looks for in the program's picture.
    CGVPathShape *path(quint16 type, const QVector<GVPPoint> &points)
    {
        auto *shape = dynamic_cast<CGVPathShape *>(PVDraw()->MakeNewObject(100, type, page(), model()));
        if (!shape)
            return nullptr;
        YPLXPolygon poly(quint16(points.size()));
        for (int i = 0; i < points.size(); ++i)
            poly.Insert(quint16(i), points.at(i), XPOLY_NORMAL);
        YPLXPolyPolygon outlines;
        outlines.Insert(poly);
        shape->NbcSetPathPoly(outlines);
        shape->SetLineColor(GVPColor(0x2020C0));
        shape->SetLineWidth(3);
        shape->SetBkColor(GVPColor(0xE03030));
        shape->SetBrushType(1);
        page()->InsertObject(shape, 0xFFFF);
        return shape;
    }

    // Fills the cells with a column letter and a row number counted from 1, so a text tells where
    // a cell stood before a command moved it: column 2, row 2 holds C3. Columns come first in the
    // arguments, as in SetCellText().
    GVXNewTableShape *table(const GVPRect &rect, int columns, int rows)
    {
        auto *t = dynamic_cast<GVXNewTableShape *>(PVDraw()->MakeNewObject(100, 172, page(), model()));
        t->Create(rect, columns, rows, QStringLiteral("T"));
        t->updateTableObject();
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c)
                t->SetCellText(c, r, QStringLiteral("%1%2").arg(QChar('A' + c)).arg(r + 1));
        }
        page()->InsertObject(t, 0xFFFF);
        return t;
    }

    // Adds to what is already marked, which is how the tests get two marked shapes.
    void mark(CGVDrawShape *shape) { kernel()->MarkObj(shape, kernel()->GetPageViewPvNum(0)); }

    // The cells from column c0, row r0 to c1, r1 selected and no others,
    // as a drag over them selects them.
    static void select(GVXNewTableShape *t, int c0, int r0, int c1, int r1)
    {
        // Without the reset, cells from an earlier selection could remain beside the new block.
        // Both corners belong to the block, so 0,0 to 1,1 is four cells.
        t->ResetAllSelection();
        t->setSelectedGVPCells(GVPCellPos(c0, r0), GVPCellPos(c1, r1));
    }

    // Marks the point handles of the ids, as clicking them does.
    bool markPoints(CGVPathShape *shape, const QList<int> &ids)
    {
        // Handles exist for marked shapes, so mark() has to come first. The count makes the result
        // false when an id has no matching handle or the kernel declines to mark it. Plus handles
        // and handles of other shapes are passed over.
        int marked = 0;
        GVPHdlList &list = kernel()->GetHdlList();
        for (quint32 i = 0; i < list.GetHdlCount(); ++i) {
            GVPHdl *hdl = list.GetObject(i);
            if (hdl->GetKind() == GVP_HDL_POLY && !hdl->IsPlusHdl() && hdl->GetObj() == shape
                && ids.contains(hdl->GetObjHdlNum()) && kernel()->MarkPoint(*hdl))
                ++marked;
        }
        return marked == ids.size();
    }

    // Gives the points of the first outline only, control points included. A shape that is not a
    // path, or a path without outlines, gives an empty list. The points are copied, so a list
    // taken before a command can be compared with one taken after it.
    static QVector<GVPPoint> outline(const CGVDrawShape *shape)
    {
        QVector<GVPPoint> points;
        const auto *p = dynamic_cast<const CGVPathShape *>(shape);
        if (!p || !p->GetPathPoly().Count())
            return points;
        const YPLXPolygon &poly = *p->GetPathPoly().GetObject(0);
        for (quint16 i = 0; i < poly.GetPointCount(); ++i)
            points << poly[i];
        return points;
    }

    // From the menu bar with the mouse; a toolbar button; or the action as
    // the page view's menu gives it.
    bool give(MainWindow &w, QAction *action, How how)
    {
        // The enabled state is tested first, so a command that the user could not choose counts as
        // a failure and not as a command without effect.
        if (how == PageMenu) {
            if (!action->isEnabled())
                return false;
            action->trigger();
            return true;
        }
        if (how == Toolbar) {
            // A toolbar that does not hold the action returns no widget for it, so the search
            // moves on to the next one. A real click is used, which also toggles a checkable
            // button.
            for (int i = 0; i < 4; ++i) {
                if (QWidget *button = w.ToolBar(i)->widgetForAction(action)) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return true;
                }
            }
            return false;
        }
        // The menu has to be found before it can be opened, so an action that is in no menu gives
        // false here.
        QMenu *menu = menuHolding(action);
        return menu && fromMenuBar(menu, action);
    }

    // Point distances measured by shapely: each line "ax ay bx by" gives the
    // distance from a to b, and with "cx cy" after it also the distance of
    // b from the segment a-c.
    static QList<double> shapelyDistances(const QStringList &lines)
    {
        // The lines travel as one argument joined by semicolons, and the script prints one number
        // per output line: one for four values, two for six. Measuring outside the program keeps
        // the expected distances independent of the kernel's own arithmetic.
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys\nfrom shapely.geometry import LineString, Point\n"
                                "for line in sys.argv[1].split(';'):\n"
                                "    v = list(map(float, line.split()))\n"
                                "    a, b = Point(v[0], v[1]), Point(v[2], v[3])\n"
                                "    print(a.distance(b))\n"
                                "    if len(v) == 6:\n"
                                "        print(LineString([(v[0], v[1]), (v[4], v[5])]).distance(b))\n"),
                 lines.join(QLatin1Char(';'))});
        // A missing interpreter, a timeout after 30 seconds or a script error gives an empty list.
        // The callers therefore compare the list's size before they read from it.
        QList<double> out;
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return out;
        for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
            if (!line.trimmed().isEmpty())
                out << line.toDouble();
        }
        return out;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void commands_data();
    void commands();
    void closeAndOpenDistances_data();
    void closeAndOpenDistances();
    void commandsThatChangeNothing_data();
    void commandsThatChangeNothing();
    void insertPointTwiceGoesBack();
    void tableInsertPlaces_data();
    void tableInsertPlaces();
    void tableSplitThroughItsDialog_data();
    void tableSplitThroughItsDialog();
    void savedPageReadsBackInRuntime();
};

void tst_PathTableCommands::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    // Every toolbar shows all of its buttons.
    showWindow(1900, 1100);
    // Key sequences and mouse clicks are sent to this window later, so the tests wait until it is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&w()));
}

void tst_PathTableCommands::cleanupTestCase()
{
    forgetChanges();
    m_w.reset();
}

// Runs before each test function and each of its data rows. Emptying messages and shown lets a
// test compare them as a whole, and the rejecting handler undoes any handler that the previous row
// installed.
void tst_PathTableCommands::init()
{
    m_fx.messages.clear();
    m_fx.shown.clear();
    m_fx.other = [](QDialog &) { return int(QDialog::Rejected); };
    QVERIFY(freshPage());
}

// An empty title marks a command that changes the view's state and not the page, so commands()
// then expects no undo step and unchanged bytes.
void tst_PathTableCommands::commands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("check");
    const struct
    {
        const char *name;
        const char *command;
        How how;
        Setup setup;
        const char *title;
        Check check;
    } rows[] = {
        {"close shape, end 5 from start", "Closed shape", Menu, Open5, "Close Shape", OnFirst},
        {"close shape, end 10 from start", "Closed shape", Menu, Open10, "Close Shape", Appended},
        {"close shape opens a polygon", "Closed shape", Menu, ClosedPolygon, "Close Shape", Opened},
        {"close path, end 10 from start", "Close Graphic", PageMenu, Open10, "Close Path", OnFirst},
        {"close path opens a polygon", "Close Graphic", PageMenu, ClosedPolygon, "Close Path", Opened},
        {"vertex edit, menu", "Vertex Edit", Menu, PolylinePoint, "", FrameHandles},
        {"vertex edit, toolbar", "Vertex Edit", Toolbar, PolylinePoint, "", FrameHandles},
        {"insert point, toolbar", "Insert Point", Toolbar, PolylinePoint, "", InsertMode},
        {"delete point, toolbar", "Delete point", Toolbar, PolylinePoint, "Delete Marked Points", PointGone},
        {"delete point, page menu", "Delete point", PageMenu, PolylinePoint, "Delete Marked Points", PointGone},
        {"break point", "Break point", PageMenu, PolylinePoint, "RipUp Points", Ripped},
        {"segment line to curve", "Segment line/Curve", PageMenu, PolylinePoint, "Set Kind", Curved},
        {"angular", "Angular", PageMenu, CurvePoint, "Smooth", Angular},
        {"asymmetric", "Asymmetric", PageMenu, CurvePoint, "Smooth", Asymmetric},
        {"symmetric", "Symmetric", PageMenu, CurvePoint, "Smooth", Symmetric},
        {"merge cells", "Merge cells", PageMenu, TableBlock, "Merge Table Cells", Merged},
        {"insert row", "Insert row", PageMenu, TableRow, "Insert Table Row", RowAdded},
        {"insert column", "Insert column", PageMenu, TableColumn, "Insert Table Column", ColumnAdded},
        {"delete row", "Delete row", PageMenu, TableRow, "Delete Table Column", RowGone},
        {"delete column", "Delete column", PageMenu, TableColumn, "Delete Table Column", ColumnGone},
        {"split cell", "Split cell", PageMenu, TableBlock, "Split Table Cell", Split},
    };
    for (const auto &row : rows) {
        QTest::newRow(row.name) << QString::fromLatin1(row.command) << int(row.how) << int(row.setup)
                                << QString::fromLatin1(row.title) << int(row.check);
    }
}

// Each command on its shape: the change it makes, its undo title, and
// Undo and Redo giving the page's record before and after it.
void tst_PathTableCommands::commands()
{
    QFETCH(QString, command);
    QFETCH(int, how);
    QFETCH(int, setup);
    QFETCH(QString, title);
    QFETCH(int, check);

    CGVPathShape *p = nullptr;
    GVXNewTableShape *t = nullptr;
    switch (Setup(setup)) {
    case Open5:
        // The end is 4 right of and 3 below the start, a distance of 5, so closing can move it
        // onto the start.
        p = path(9, {GVPPoint(100, 100), GVPPoint(400, 100), GVPPoint(400, 300), GVPPoint(104, 103)});
        break;
    case Open10:
        // The end is 8 right of and 6 below the start, a distance of 10. That is beyond the limit
        // of Closed shape but within that of Close Graphic, so the same path is expected to gain a
        // point from one and not from the other.
        p = path(9, {GVPPoint(100, 100), GVPPoint(400, 100), GVPPoint(400, 300), GVPPoint(108, 106)});
        break;
    case ClosedPolygon:
        p = path(8, {GVPPoint(100, 100), GVPPoint(400, 100), GVPPoint(400, 300), GVPPoint(100, 100)});
        break;
    case PolylinePoint:
    case CurvePoint:
        // A staircase of four points. Point 1 gets marked below, which is an inner point with a
        // neighbour on both sides, so it can be deleted, split at or smoothed.
        p = path(9, {GVPPoint(100, 100), GVPPoint(300, 100), GVPPoint(300, 300), GVPPoint(500, 300)});
        break;
    case TableBlock:
    case TableRow:
    case TableColumn:
        t = table(GVPRect(100, 100, 400, 250), 3, 3);
        break;
    }
    CGVDrawShape *shape = p ? static_cast<CGVDrawShape *>(p) : t;
    QVERIFY(shape);
    mark(shape);
    // The shape is already marked here, so its point handles are there to be found.
    if (setup == PolylinePoint || setup == CurvePoint)
        QVERIFY(markPoints(p, {1}));
    if (setup == CurvePoint) {
        // Smoothing is tested on a curve, so the segment at the marked point is converted first.
        // That conversion records its own step.
        kernel()->SetMarkedSegmentsKind(GVPPATHSEGMENT_CURVE);
        // Each smoothing starts from another kind than its own.
        if (check == Angular)
            kernel()->SetMarkedPointsSmooth(GVPPATHSMOOTH_SYMMETRIC);
        // Drops the steps of this preparation, so that the count of one below is the tested
        // command's own.
        model()->ClearUndoBuffer();
    }
    // A block of two by two cells in the corner. The row and column setups below select the middle
    // row or the middle column over its full length, which leaves a neighbour on both sides to
    // check.
    if (setup == TableBlock)
        select(t, 0, 0, 1, 1);
    if (setup == TableRow)
        select(t, 0, 1, 2, 1);
    if (setup == TableColumn)
        select(t, 1, 0, 1, 2);
    // The handler has to be in place before the command is given, because the dialog is answered
    // while the command runs. It accepts the dialog with the values it opens with.
    if (check == Split) {
        m_fx.other = [](QDialog &dialog) {
            if (!qobject_cast<CGVTableSplitDlg *>(&dialog))
                return int(QDialog::Rejected);
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            return dialog.result();
        };
    }
    view()->Redraw();
    // From here to the command nothing may change the page, or the comparisons with these values
    // would include the setup.
    const QVector<GVPPoint> before = outline(shape);
    const int rows = t ? t->GetRows() : 0;
    const int columns = t ? t->GetColumns() : 0;
    const unsigned long shapes = page()->count();
    const QByteArray recordBefore = pageBytes();
    const int frameHandles = kernel()->IsFrameHandles();

    QAction *action = w().Command(command);
    QVERIFY2(action, qPrintable(command));
    QVERIFY(give(w(), action, How(how)));

    const QVector<GVPPoint> after = outline(shape);
    switch (Check(check)) {
    case OnFirst:
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.last(), after.first());
        // The kind is asked from the shape again, because closing turns an open path's type into a
        // closed one and not just its points.
        QVERIFY(CGVPathShape::IsClosedKind(p->GetObjIdentifier()));
        break;
    case Appended:
        QCOMPARE(after.size(), before.size() + 1);
        // The old end stays where it was and the start is repeated after it, so four points become
        // five.
        QCOMPARE(after.mid(0, before.size()), before);
        QCOMPARE(after.last(), after.first());
        QVERIFY(CGVPathShape::IsClosedKind(p->GetObjIdentifier()));
        break;
    case Opened:
        QCOMPARE(after.size(), before.size());
        // Opening keeps the number of points: the last one is moved off the start and not removed.
        QVERIFY(after.last() != after.first());
        QVERIFY(!CGVPathShape::IsClosedKind(p->GetObjIdentifier()));
        break;
    case FrameHandles:
        // The command toggles, so the expected value is the opposite of the state before it.
        QCOMPARE(kernel()->IsFrameHandles(), frameHandles ? 0 : 1);
        break;
    case InsertMode:
        QCOMPARE(view()->BezierMode(), 1002);
        QVERIFY(kernel()->IsInsPointMode());
        QCOMPARE(action->isChecked(), true);
        break;
    case PointGone:
        // Point 1 was marked, so points 0, 2 and 3 remain in their order.
        QCOMPARE(after, (QVector<GVPPoint>{before.at(0), before.at(2), before.at(3)}));
        break;
    case Ripped:
        // The polyline parts at the point: a second shape carries the rest.
        QCOMPARE(page()->count(), shapes + 1);
        // The marked point ends up in both parts. The first shape keeps 100,100 and 300,100, and
        // the new one, last on the page, starts again at 300,100 and goes on to 300,300 and
        // 500,300.
        QCOMPARE(after, before.mid(0, 2));
        QCOMPARE(outline(page()->GetObj(page()->count() - 1)), before.mid(1));
        break;
    case Curved:
        QVERIFY(after.size() > before.size());
        // Point 1 keeps its index and the first control of the new curve follows it directly, at
        // index 2.
        QVERIFY(p->GetPathPoly().GetObject(0)->IsControl(2));
        break;
    case Angular:
    case Asymmetric:
    case Symmetric: {
        // The order matches that of the Check values: Asymmetric minus Angular is 1 and picks
        // XPOLY_SMOOTH.
        const XPolyFlags flags[] = {XPOLY_NORMAL, XPOLY_SMOOTH, XPOLY_SYMMTR};
        quint16 o = 0, pnt = 0;
        // Handle number 1 is translated into an outline and a point index, because the control
        // points inserted in the outline shift the indices behind them.
        QVERIFY(p->FindPolyPnt(1, o, pnt));
        QCOMPARE(int(p->GetPathPoly().GetObject(o)->GetFlags(pnt)), int(flags[check - Angular]));
        break;
    }
    case Merged:
        // The top left cell carries the span of the whole block, and the cells it covers stay in
        // the grid as merged ones.
        QCOMPARE(t->cell(0, 0)->getColumnSpan(), 2);
        QCOMPARE(t->cell(0, 0)->getRowSpan(), 2);
        QVERIFY(t->cell(1, 1)->isMerged());
        break;
    case RowAdded:
        QCOMPARE(t->GetRows(), rows + 1);
        // Row 1 was selected, so the new row takes index 2 and the old third row, with A3, moves
        // to index 3.
        QCOMPARE(t->GetCellText(0, 3), QStringLiteral("A3"));
        break;
    case ColumnAdded:
        QCOMPARE(t->GetColumns(), columns + 1);
        // Column 1 was selected, so the new column takes index 2 and C1 moves to column 3.
        QCOMPARE(t->GetCellText(3, 0), QStringLiteral("C1"));
        break;
    case RowGone:
        QCOMPARE(t->GetRows(), rows - 1);
        // With row 1 gone, the third row moves up to index 1 and brings A3 with it.
        QCOMPARE(t->GetCellText(0, 1), QStringLiteral("A3"));
        break;
    case ColumnGone:
        QCOMPARE(t->GetColumns(), columns - 1);
        QCOMPARE(t->GetCellText(1, 0), QStringLiteral("C1"));
        break;
    case Split:
        QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CGVTableSplitDlg")});
        // The block covers two rows and two columns. Splitting into 2 adds one line for each of
        // the two, so 3 + 3 becomes 8 in total, whichever direction the dialog opens with.
        QCOMPARE(t->GetRows() + t->GetColumns(), rows + columns + 2);
        break;
    }

    // Taken before Undo, as it is the state that Redo has to bring back.
    const QByteArray recordAfter = pageBytes();
    if (title.isEmpty()) {
        // The view's own states: no undo step, nothing in the page.
        QCOMPARE(model()->GetUndoActionCount(), 0UL);
        QCOMPARE(recordAfter, recordBefore);
        return;
    }
    // Makes the byte comparisons below mean something: if the command had left the record alone,
    // Undo and Redo would match without doing any work.
    QVERIFY(recordAfter != recordBefore);
    QCOMPARE(model()->GetUndoActionCount(), 1UL);
    QCOMPARE(undoTitle(), title);
    QVERIFY(w().UndoAction()->isEnabled());
    // Undo and Redo go through the window's shortcuts, so their key bindings are tested along with
    // the steps.
    QTest::keySequence(&w(), w().UndoAction()->shortcut());
    QCOMPARE(pageBytes(), recordBefore);
    QVERIFY(w().RedoAction()->isEnabled());
    QTest::keySequence(&w(), w().RedoAction()->shortcut());
    QCOMPARE(pageBytes(), recordAfter);
    QVERIFY(m_fx.messages.isEmpty());
}

// The same outlines run through both commands with their own limits, 8 for Closed shape and 12 for
// Close Graphic. An end 10 away therefore gains a point with the first and is moved with the
// second, while 5 is moved and 13 gains a point with both.
void tst_PathTableCommands::closeAndOpenDistances_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QVector<GVPPoint>>("points");
    const QVector<GVPPoint> square{GVPPoint(100, 100), GVPPoint(400, 100), GVPPoint(400, 300)};
    for (const char *command : {"Closed shape", "Close Graphic"}) {
        const int limit = QByteArray(command) == "Closed shape" ? 8 : 12;
        const QString c = QString::fromLatin1(command);
        const auto open = [&](const char *name, const GVPPoint &end) {
            QTest::newRow(qPrintable(c + QLatin1String(name))) << c << limit << (square + QVector<GVPPoint>{end});
        };
        // The offsets are chosen so that the distances are whole: 3 and 4 give 5, 6 and 8 give 10,
        // 5 and 12 give 13. The 8 sits exactly on the first command's limit.
        open(", open, end 5 away", GVPPoint(103, 104));
        open(", open, end 8 away", GVPPoint(100, 108));
        open(", open, end 10 away", GVPPoint(106, 108));
        open(", open, end 13 away", GVPPoint(105, 112));
        // The last edge runs straight up from 100,300 to 100,100, so the opened end moves along
        // one axis. The slanted row below ends with an edge from 400,300, where both coordinates
        // change and get rounded.
        QTest::newRow(qPrintable(c + QStringLiteral(", closed, last edge straight")))
            << c << limit
            << QVector<GVPPoint>{GVPPoint(100, 100), GVPPoint(400, 100), GVPPoint(100, 300), GVPPoint(100, 100)};
        QTest::newRow(qPrintable(c + QStringLiteral(", closed, last edge slanted")))
            << c << limit << (square + QVector<GVPPoint>{GVPPoint(100, 100)});
    }
}

// Closing moves the end onto the start up to the limit and adds a point
// beyond it; opening moves the end back from the start by the limit along
// the last edge. Distances as shapely measures them.
void tst_PathTableCommands::closeAndOpenDistances()
{
    QFETCH(QString, command);
    QFETCH(int, limit);
    QFETCH(QVector<GVPPoint>, points);
    // Decides the path's type as well as the branch of checks below, so a row needs no column for
    // it.
    const bool closed = points.first() == points.last();
    CGVPathShape *p = path(closed ? 8 : 9, points);
    mark(p);
    view()->Redraw();
    QVERIFY(give(w(), w().Command(command), command == QLatin1String("Closed shape") ? Menu : PageMenu));
    const QVector<GVPPoint> after = outline(p);
    const GVPPoint first = points.first();
    if (!closed) {
        const GVPPoint end = points.last();
        const QList<double> d =
            shapelyDistances({QStringLiteral("%1 %2 %3 %4").arg(first.x).arg(first.y).arg(end.x).arg(end.y)});
        QCOMPARE(d.size(), 1);
        QVERIFY(CGVPathShape::IsClosedKind(p->GetObjIdentifier()));
        QCOMPARE(after.last(), first);
        // The limit itself still counts as near: with Closed shape an end exactly 8 away is moved
        // and not kept.
        if (d.first() <= limit) {
            QCOMPARE(after.size(), points.size());
            QCOMPARE(after.mid(0, points.size() - 1), points.mid(0, points.size() - 1));
        } else {
            QCOMPARE(after.size(), points.size() + 1);
            QCOMPARE(after.mid(0, points.size()), points);
        }
    } else {
        // The corner before the old end, which gives the direction in which the path is opened.
        // For the slanted edge and a limit of 8 the exact place is about 106.66,104.44. The whole
        // point 106,104 is 7.21 from the start and passes, while 107,104 would be 8.06 away and
        // fail.
        const GVPPoint prev = points.at(points.size() - 2);
        const GVPPoint end = after.last();
        const QList<double> d = shapelyDistances({QStringLiteral("%1 %2 %3 %4 %5 %6")
                                                      .arg(first.x)
                                                      .arg(first.y)
                                                      .arg(end.x)
                                                      .arg(end.y)
                                                      .arg(prev.x)
                                                      .arg(prev.y)});
        QCOMPARE(d.size(), 2);
        QVERIFY(!CGVPathShape::IsClosedKind(p->GetObjIdentifier()));
        QCOMPARE(after.size(), points.size());
        // Whole units: the end may fall short by the rounding, never more.
        QVERIFY2(d.at(0) > limit - 1.5 && d.at(0) <= limit, qPrintable(QString::number(d.at(0))));
        // The moved end must also lie on the old last edge, with less than one unit of sideways
        // error from rounding.
        QVERIFY2(d.at(1) < 1.0, qPrintable(QString::number(d.at(1))));
    }
}

void tst_PathTableCommands::commandsThatChangeNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("close shape, a rectangle marked first") << 0;
    QTest::newRow("close shape during a rubber band") << 1;
    QTest::newRow("close path, two paths marked") << 2;
    QTest::newRow("close shape, nothing marked") << 3;
    QTest::newRow("table command, two tables marked") << 4;
    QTest::newRow("delete row, every row selected") << 5;
    QTest::newRow("delete column, every column selected") << 6;
    QTest::newRow("split cell, cancelled") << 7;
    QTest::newRow("point commands, no point marked") << 8;
}

// Commands that find nothing to act on leave the page as it was; those
// that act on a table that refuses still record their step.
void tst_PathTableCommands::commandsThatChangeNothing()
{
    QFETCH(int, kind);
    // Put on the page in every case, though some cases leave it unmarked. Its end is 5 from its
    // start, so Closed shape would change it if the command reached it.
    CGVPathShape *open = path(9, {GVPPoint(100, 100), GVPPoint(400, 100), GVPPoint(400, 300), GVPPoint(104, 103)});
    QStringList commands{QStringLiteral("Closed shape")};
    QString recorded;
    switch (kind) {
    case 0: {
        CGVDrawShape *rect = PVDraw()->MakeNewObject(100, 3, page(), model());
        rect->NbcSetLogicRect(GVPRect(500, 100, 600, 200));
        page()->InsertObject(rect, 0xFFFF);
        mark(rect);
        mark(open);
        // Confirms the premise of this case: the rectangle, and not the path, is the first marked
        // shape.
        QCOMPARE(kernel()->GetMarkedObjByIndex(0), rect);
        break;
    }
    case 1:
        mark(open);
        // Starts a selection frame at an empty place and leaves it running, so the command arrives
        // in the middle of a mouse action.
        QVERIFY(kernel()->BegMarkObj(GVPPoint(700, 700)));
        QVERIFY(kernel()->IsAction());
        break;
    case 2:
        mark(open);
        mark(path(9, {GVPPoint(500, 100), GVPPoint(700, 100), GVPPoint(700, 300)}));
        commands = QStringList{QStringLiteral("Close Graphic")};
        break;
    case 3:
        commands << QStringLiteral("Close Graphic");
        break;
    case 4:
        // Both tables stay marked while the six commands are given one after another. None of them
        // may choose one table for itself.
        mark(table(GVPRect(100, 400, 300, 500), 3, 3));
        mark(table(GVPRect(400, 400, 600, 500), 3, 3));
        commands = QStringList{QStringLiteral("Merge cells"), QStringLiteral("Insert row"),
                               QStringLiteral("Insert column"), QStringLiteral("Delete row"),
                               QStringLiteral("Delete column"), QStringLiteral("Split cell")};
        break;
    case 5:
    case 6: {
        GVXNewTableShape *t = table(GVPRect(100, 400, 300, 500), 3, 3);
        mark(t);
        // Covers the whole 3 by 3 grid, so deleting would leave no row or column. The table keeps
        // them, yet the command still records its step, which is why a title is expected here.
        select(t, 0, 0, 2, 2);
        commands = QStringList{kind == 5 ? QStringLiteral("Delete row") : QStringLiteral("Delete column")};
        recorded = QStringLiteral("Delete Table Column");
        break;
    }
    case 7: {
        GVXNewTableShape *t = table(GVPRect(100, 400, 300, 500), 3, 3);
        mark(t);
        select(t, 0, 0, 1, 1);
        // The handler from init() is still in place and rejects the dialog, which stands for the
        // user's cancel.
        commands = QStringList{QStringLiteral("Split cell")};
        break;
    }
    case 8:
        // The shape is marked but none of its points, so these commands have no point to work on.
        mark(open);
        commands = QStringList{QStringLiteral("Delete point"), QStringLiteral("Break point"),
                               QStringLiteral("Segment line/Curve"), QStringLiteral("Angular"),
                               QStringLiteral("Asymmetric"), QStringLiteral("Symmetric")};
        break;
    }
    // Taken after the switch, so the shapes added there belong to the starting state.
    const QByteArray before = pageBytes();
    // Given this way, a command has to be enabled even where it finds nothing to act on, because
    // give() reports a disabled action as a failure.
    for (const QString &command : commands)
        QVERIFY(give(w(), w().Command(command), PageMenu));
    QCOMPARE(pageBytes(), before);
    QCOMPARE(model()->GetUndoActionCount(), recorded.isEmpty() ? 0UL : 1UL);
    if (!recorded.isEmpty())
        QCOMPARE(undoTitle(), recorded);
    // The list was emptied in init(), so this also shows that no other case opened a dialog.
    QCOMPARE(m_fx.shown, kind == 7 ? QStringList{QStringLiteral("CGVTableSplitDlg")} : QStringList());
    // Ends the selection frame begun above, so that it does not reach into the next row.
    if (kind == 1)
        kernel()->BrkAction();
}

// The toolbar's "Insert Point" twice: back to moving points, the kernel's
// insertion flag clear, the button unchecked.
void tst_PathTableCommands::insertPointTwiceGoesBack()
{
    QAction *insert = w().Command(QStringLiteral("Insert Point"));
    // The page is fresh from init(), and 1001 is the mode a new page view starts in. Insert Point
    // switches to 1002 and a second click switches back.
    QCOMPARE(view()->BezierMode(), 1001);
    QVERIFY(!kernel()->IsInsPointMode());
    QVERIFY(give(w(), insert, Toolbar));
    QCOMPARE(view()->BezierMode(), 1002);
    QVERIFY(kernel()->IsInsPointMode());
    QVERIFY(give(w(), insert, Toolbar));
    QCOMPARE(view()->BezierMode(), 1001);
    QVERIFY(!kernel()->IsInsPointMode());
    QVERIFY(!insert->isChecked());
    // Each page window has its own mode.
    QVERIFY(give(w(), insert, Toolbar));
    // Keeps the first window's view, because view() follows the active window and gives the new
    // one after newFile().
    TView *first = view();
    w().newFile();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    QVERIFY(view() != first);
    QCOMPARE(view()->BezierMode(), 1001);
    // The older view still has insertion on, so opening a window did not reset it.
    QCOMPARE(first->BezierMode(), 1002);
}

void tst_PathTableCommands::tableInsertPlaces_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QRect>("selection");
    // The index at which the empty row or column is expected afterwards, counted from 0. With four
    // of them, 4 is the place behind the last.
    QTest::addColumn<int>("newIndex");
    // Rows 2 and 3 (indexes 1 and 2) of four: the new row comes after row 3.
    const QString row = QStringLiteral("Insert row");
    const QString column = QStringLiteral("Insert column");
    QTest::newRow("row after a selection of rows 2 to 3") << row << QRect(QPoint(0, 1), QPoint(1, 2)) << 3;
    QTest::newRow("row after the last row without a selection") << row << QRect() << 4;
    QTest::newRow("column after a selection of columns 1 to 2") << column << QRect(QPoint(0, 0), QPoint(1, 3)) << 2;
    QTest::newRow("column after the last column without a selection") << column << QRect() << 4;
}

// One row or column, after the selection or after the last one; the cells
// around it keep their texts and the new one is empty.
void tst_PathTableCommands::tableInsertPlaces()
{
    QFETCH(QString, command);
    QFETCH(QRect, selection);
    QFETCH(int, newIndex);
    GVXNewTableShape *t = table(GVPRect(100, 100, 500, 300), 4, 4);
    mark(t);
    // A null rectangle stands for no selection. The others are built from two corner points, so
    // right() and bottom() give back the last selected column and row themselves and can be passed
    // on unchanged.
    if (!selection.isNull())
        select(t, selection.left(), selection.top(), selection.right(), selection.bottom());
    else {
        t->ResetAllSelection();
        t->RemoveSelection();
    }
    QVERIFY(give(w(), w().Command(command), PageMenu));
    const bool rows = command == QLatin1String("Insert row");
    QCOMPARE(rows ? t->GetRows() : t->GetColumns(), 5);
    for (int i = 0; i < 5; ++i) {
        // Walks down the first column for rows and along the first row for columns.
        const QString text = rows ? t->GetCellText(0, i) : t->GetCellText(i, 0);
        // Before the new line the texts match their index, and behind it they lag by one. With a
        // new row at 3, index 2 holds A3 and index 4 holds A4; with a new column at 2, index 1
        // holds B1 and index 3 holds C1.
        if (i == newIndex)
            QVERIFY2(text.isEmpty(), qPrintable(text));
        else
            QCOMPARE(text, rows ? QStringLiteral("A%1").arg(i < newIndex ? i + 1 : i)
                                : QStringLiteral("%1%2").arg(QChar('A' + (i < newIndex ? i : i - 1))).arg(1));
    }
    QCOMPARE(undoTitle(), rows ? QStringLiteral("Insert Table Row") : QStringLiteral("Insert Table Column"));
}

void tst_PathTableCommands::tableSplitThroughItsDialog_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("quantity");
    // The three columns are the wanted direction, the text typed into the box and the quantity
    // that the split should really use. The last two differ when the box corrects the text.
    QTest::newRow("horizontal into 3") << true << QStringLiteral("3") << 3;
    QTest::newRow("vertical into 4") << false << QStringLiteral("4") << 4;
    // The box takes no quantity below 2.
    QTest::newRow("1 typed splits into 2") << true << QStringLiteral("1") << 2;
}

// The split dialog opens on a horizontal split into 2; what the user sets
// in it splits the one selected cell; the table of a quantity below 2 is
// left as it was.
void tst_PathTableCommands::tableSplitThroughItsDialog()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, typed);
    QFETCH(int, quantity);
    GVXNewTableShape *t = table(GVPRect(100, 100, 400, 250), 3, 3);
    mark(t);
    // The middle cell alone, so the split touches one row and one column.
    select(t, 1, 1, 1, 1);
    bool opened = false;
    m_fx.other = [&](QDialog &dialog) {
        auto *check = dialog.findChild<QCheckBox *>(QStringLiteral("checkHor"));
        auto *spin = dialog.findChild<QSpinBox *>(QStringLiteral("spinNumber"));
        if (!check || !spin)
            return int(QDialog::Rejected);
        // The opening state is noted before anything is changed, and it is verified after the
        // command, since the handler has to return a result and cannot use QVERIFY.
        opened = check->isChecked() && spin->value() == 2 && dialog.windowTitle() == QLatin1String("Table Split");
        // The click lands near the left end at half height, on the box itself, and is made only
        // when the wanted direction differs from the one shown.
        if (check->isChecked() != horizontal)
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
        // The old number is selected so that the typed text replaces it and is not added to it.
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, typed);
        // Leaving the box ends the editing, and text that is not an accepted value is corrected
        // then: a typed 1 becomes 2.
        QTest::keyClick(spin, Qt::Key_Tab);
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return dialog.result();
    };
    QVERIFY(give(w(), w().Command(QStringLiteral("Split cell")), PageMenu));
    QVERIFY(opened);
    // One line gives way to as many as the quantity, so 3 rows split into 3 at the middle cell
    // make 5, and the columns stay at 3. A vertical split into 4 makes 6 columns.
    QCOMPARE(t->GetRows(), horizontal ? 3 + quantity - 1 : 3);
    QCOMPARE(t->GetColumns(), horizontal ? 3 : 3 + quantity - 1);
    QCOMPARE(undoTitle(), QStringLiteral("Split Table Cell"));

    // The table itself splits nothing into 1, the step aside.
    const QByteArray before = pageBytes();
    select(t, 0, 0, 0, 0);
    t->SplitMarkedCells(horizontal, 1);
    t->updateTableObject();
    QCOMPARE(pageBytes(), before);
}

// A project page closed, split and merged with the commands, saved with
// Ctrl+S: the runtime's page reader gets the same record, and the Vantor
// program shows the closed outline filled and the table's merged cell.
void tst_PathTableCommands::savedPageReadsBackInRuntime()
{
    // The untitled page of init goes without a question.
    model()->SetChanged(0);
    const QString dcp = m_fx.newProject(w(), QStringLiteral("PathTable"));
    QVERIFY(w().IsProjectOpen());
    const QString pagePath = QFileInfo(dcp).absolutePath() + QStringLiteral("/pagefiles/Main.pvg");
    QVERIFY(w().OpenPageFile(pagePath));
    w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    // The window list is in order of creation, so the last one holds the page just opened. It has
    // to be the active one, because view(), page() and model() work on the active window.
    w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().last());
    QVERIFY(w().activeMdiChild());
    QCOMPARE(view()->PageFilePath(), pagePath);

    // An open outline whose end lies 5 from its start, closed from the menu.
    CGVPathShape *outlineShape =
        path(9, {GVPPoint(60, 60), GVPPoint(340, 60), GVPPoint(340, 300), GVPPoint(60, 300), GVPPoint(63, 64)});
    // 63,64 lies 5 from 60,60 and so within the limit of 8. The end is moved onto the start and
    // the path stays at five points.
    mark(outlineShape);
    QVERIFY(give(w(), w().Command(QStringLiteral("Closed shape")), Menu));
    QVERIFY(CGVPathShape::IsClosedKind(outlineShape->GetObjIdentifier()));
    // The path must not stay marked beside the table, since the table commands that follow are
    // meant for a single marked table.
    kernel()->UnmarkAllObj(nullptr);

    // A table whose first two cells of the first row are merged and whose
    // last row is deleted.
    GVXNewTableShape *t = table(GVPRect(420, 60, 740, 300), 3, 4);
    // The whole first row gets one background colour, so that a grid line drawn through the merged
    // cell would stand out in the picture.
    for (int c = 0; c < 3; ++c)
        t->SetCellBkColor(c, 0, GVPColor(0x30A030));
    mark(t);
    select(t, 0, 0, 1, 0);
    QVERIFY(give(w(), w().Command(QStringLiteral("Merge cells")), PageMenu));
    // The last of the four rows, index 3, over its full width.
    select(t, 0, 3, 2, 3);
    QVERIFY(give(w(), w().Command(QStringLiteral("Delete row")), PageMenu));
    QCOMPARE(t->GetRows(), 3);
    kernel()->UnmarkAllObj(nullptr);
    QCOMPARE(t->cell(0, 0)->getColumnSpan(), 2);

    // Read from the designer's shape before saving, as the reference for the loaded one.
    const QVector<GVPPoint> closedOutline = outline(outlineShape);
    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    // The cleared flag shows that the key press reached the window and the page was saved.
    QVERIFY(!model()->IsModified());
    QVERIFY(m_fx.messages.isEmpty());

    // The runtime's reader finds the closed outline and the table as the
    // commands left them.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        // Lives in its own block, so the runtime's copy of the page is gone before the form goes
        // back to the designer's.
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        CGVPage *read = back.GetPage(0);
        QCOMPARE(read->count(), page()->count());
        // The path was inserted before the table, so they are the last two objects of the page in
        // that order.
        const CGVDrawShape *path = read->GetObj(read->count() - 2);
        // The path was made with type 9. Closing it changed the type to 8, and the file has kept
        // that.
        QCOMPARE(int(path->GetObjIdentifier()), 8);
        QCOMPARE(outline(path), closedOutline);
        auto *table = dynamic_cast<GVXNewTableShape *>(read->GetObj(read->count() - 1));
        QVERIFY(table);
        QCOMPARE(table->GetRows(), 3);
        QCOMPARE(table->GetColumns(), 3);
        QCOMPARE(table->cell(0, 0)->getColumnSpan(), 2);
        // cell() takes the row first and the column second, unlike GetCellText(): this is row 0,
        // column 1, the cell covered by the merge.
        QVERIFY(table->cell(0, 1)->isMerged());
        // The deleted row was the fourth, so C3 keeps its place.
        QCOMPARE(table->GetCellText(2, 2), QStringLiteral("C3"));
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);

    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QString output;
    const QImage image = m_fx.operatorShot(QStringLiteral(VANTOR_EXE), QFileInfo(dcp).absolutePath(), output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    // Drops the alpha byte, so that the pixels compare with plain colour numbers.
    const auto rgb = [&image](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    // The closed outline is filled inside, edged in its line colour, with
    // the page around it.
    QCOMPARE(rgb(200, 180), 0xE03030u);
    // Close to the lower left corner, so the fill is shown to reach beyond the middle.
    QCOMPARE(rgb(100, 280), 0xE03030u);
    QCOMPARE(rgb(200, 60), 0x2020C0u);
    // On the left edge, from 60,300 up to 60,60, which is the one that the closing completed.
    QCOMPARE(rgb(60, 180), 0x2020C0u);
    QCOMPARE(rgb(200, 30), 0xFFF0C0u);
    // The merged cell spans the first two columns: the grid line between
    // them in the second row does not cross the first.
    const GVPRect inside = t->GetInsideRect();
    // The table was 240 high with four rows, 60 each. 90 lies in the second row whether the
    // remaining three rows keep that height or share the full 240 at 80 each.
    const int rowTwo = t->GetTableRect().top + 90;
    int border = -1;
    // The search starts 20 inside to get past the table's left border and stops 20 beyond the
    // middle. The first line between columns, at about a third of the width, falls within that
    // range and the second does not.
    for (int x = inside.left + 20; x < inside.left + (inside.right - inside.left) / 2 + 20 && border < 0; ++x) {
        const QRgb c = image.pixel(x, rowTwo);
        // A grid line is recognised by being dark in all three channels, and the first such pixel
        // ends the loop.
        if (qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80)
            border = x;
    }
    QVERIFY2(border > 0, "no grid line in the second row");
    // Straight above that line, 8 below the table's top edge and so in the first row, the cell's
    // own background must show.
    QCOMPARE(rgb(border, t->GetTableRect().top + 8), 0x30A030u);
}

QTEST_MAIN(tst_PathTableCommands)
#include "tst_pathtablecommands.moc"
