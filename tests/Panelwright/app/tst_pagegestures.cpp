#include "pagewindow.h"
#include "projectfixture.h"

#include "Panelwright/app/mainwindow.h"
#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvundoaction.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvcaptionshape.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "kernel/view/gvdesignerhost.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphelpline.h"
#include "Panelwright/editor/qtrulebar.h"
#include "shapes/controls/gvcontrolbase.h"
#include "shapes/controls/gvpkelvrabaseshape.h"
#include "shapes/hmi/gvpmovepathshape.h"
#include "shapes/table/gvpcell.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTextEdit>

// The page editor as an engineer draws on it: mouse gestures on the real
// page window of the designer's main window, offscreen, each judged by the
// page it leaves (the page record's bytes before and after, through undo
// and redo), by its undo title and by what the view shows meanwhile.
class tst_PageGestures : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

private slots:
    void initTestCase();
    void init();
    void gestures_data();
    void gestures();
    void modifiersOfOneGesture();
    void rightReleaseLeavesTheTool();
    void contextMenu();
    void feedbackDuringDrag_data();
    void feedbackDuringDrag();
    void handlesAtTheCorners();
    void clickMarksInPlace_data();
    void clickMarksInPlace();
    void portHighlight();
    void portFeedbackWithoutAutoLink_data();
    void portFeedbackWithoutAutoLink();
    void cursors();
    void resizeCornerCursors_data();
    void resizeCornerCursors();
    void cornerBoxAddsHelpLine_data();
    void cornerBoxAddsHelpLine();
    void doubleClickReachesGroupMember_data();
    void doubleClickReachesGroupMember();
    void cellInEditTakesTheChange_data();
    void cellInEditTakesTheChange();
    void testModePressDrivesTheMovePath();
    void textInPlace_data();
    void textInPlace();
    void typedTextShownAndSaved_data();
    void typedTextShownAndSaved();
    void testModeShowsTheControl();
    void symbolPlacement();
    void newShapeLook();
};

namespace {

QByteArray RectText(const GVPRect &r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom).toLatin1();
}

// Rectangles compared with both shown on a failure.
#define RECT_COMPARE(actual, expected)                                                                            \
    QVERIFY2((actual) == (expected), RectText(actual) + " wanted " + RectText(expected))

bool Similar(const QColor &a, const QColor &b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

int CountColour(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 40)
{
    int n = 0;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            n += Similar(image.pixelColor(x, y), colour, tolerance);
    }
    return n;
}

// The bounds of the table's cell in that column of the first row; the
// selection the probe leaves is cleared.
// The runtime's form while it lives: pages read as the runtime reads them.
struct RuntimeForm
{
    RuntimeForm() { GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME); }
    ~RuntimeForm() { GV_GLOBAL::SetForm(GV_FORM_DESIGNER); }
};

GVPRect CellOfFirstRow(GVXNewTableShape *table, int column)
{
    const GVPRect inside = table->GetInsideRect();
    GVPRect found(0, 0, GVP_RECT_EMPTY, GVP_RECT_EMPTY);
    int seen = -1;
    GVPCell *last = nullptr;
    for (int x = inside.left + 2; x < inside.right && seen < column; x += 2) {
        GVPCell *cell = table->HitTestGrid(GVPPoint(x, inside.top + 30));
        if (cell && cell != last) {
            last = cell;
            ++seen;
            found = cell->GetCurrentBoundRect();
        }
    }
    table->RemoveSelection();
    return found;
}

bool ThreeByFour(int &rows, int &columns)
{
    rows = 3;
    columns = 4;
    return true;
}

// What one row of the gesture table does and what it must leave.
enum Gesture {
    DragCreate,     // press, drag, release
    ClickCreate,    // a plain click
    ArcCreate,      // press, drag, release, then the start and the end angle
    PolyCreate,     // press, drag, release, then a double click
    FreeCreate,     // press, a wavy drag, release
    SelectClick,
    SelectShiftClick,
    SelectAltClick,
    RubberBand,
    DragMove,
    CtrlReleaseCopy,
    HandleResize,
    RotateByHandle,
    InsertPoint,
    GluePointMove,
    MiddlePan,
    PageCorner,
    TableColumn,
    TableRow,
    PictureFit,
};

struct Row
{
    const char *name;
    Gesture gesture;
    int tool;        // the type id armed, -1 the select tool
    int newShapes;   // shapes the gesture adds
    int type;        // the type id of the new shape
    const char *title; // the undo title, null when the gesture records none
};

// The creating tools' undo title is the kernel's insert step.
const char *const kInsert = "Undo New";

const Row kRows[] = {
    {"line", DragCreate, 2, 1, 2, kInsert},
    {"round rectangle", DragCreate, 3, 1, 3, kInsert},
    {"ellipse", DragCreate, 4, 1, 4, kInsert},
    {"text frame", DragCreate, 16, 1, 16, kInsert},
    {"picture", DragCreate, 18, 1, 18, kInsert},
    {"connector", DragCreate, 20, 1, 20, kInsert},
    {"caption", DragCreate, 21, 1, 21, kInsert},
    {"measure", DragCreate, 25, 1, 25, kInsert},
    {"button", DragCreate, 28, 1, 28, kInsert},
    {"bezier connector", DragCreate, 29, 1, 29, kInsert},
    {"corner connector", DragCreate, 30, 1, 30, kInsert},
    {"simple connector", DragCreate, 31, 1, 31, kInsert},
    {"rectangle", DragCreate, 40, 1, 40, kInsert},
    {"table", DragCreate, 172, 1, 172, kInsert},
    {"event list", DragCreate, 197, 1, 197, kInsert},
    {"report", DragCreate, 198, 1, 198, kInsert},
    {"sector", ArcCreate, 5, 1, 5, kInsert},
    {"arc", ArcCreate, 6, 1, 6, kInsert},
    {"pie", ArcCreate, 7, 1, 7, kInsert},
    {"polygon", PolyCreate, 8, 1, 8, kInsert},
    {"polyline", PolyCreate, 9, 1, 9, kInsert},
    // Drawn with corners only, a bezier path stays a polyline or polygon.
    {"bezier path", PolyCreate, 10, 1, 9, kInsert},
    {"closed bezier path", PolyCreate, 11, 1, 8, kInsert},
    {"spline", PolyCreate, 14, 1, 14, kInsert},
    {"filled spline", PolyCreate, 15, 1, 15, kInsert},
    {"move path", PolyCreate, 123, 1, 123, kInsert},
    {"water line", PolyCreate, 124, 1, 124, kInsert},
    {"water level", PolyCreate, 125, 1, 125, kInsert},
    // A freehand line is kept as the bezier path that follows the hand.
    {"freehand line", FreeCreate, 12, 1, 10, kInsert},
    {"closed freehand line", FreeCreate, 13, 1, 11, kInsert},
    {"rectangle, plain click", ClickCreate, 40, 1, 40, kInsert},
    {"text frame, plain click", ClickCreate, 16, 1, 16, kInsert},
    {"line, plain click", ClickCreate, 2, 0, 0, nullptr},
    {"select, click", SelectClick, -1, 0, 0, nullptr},
    {"select, Shift+click", SelectShiftClick, -1, 0, 0, nullptr},
    {"select, Alt+click", SelectAltClick, -1, 0, 0, nullptr},
    {"select, rubber band", RubberBand, -1, 0, 0, nullptr},
    {"select, drag", DragMove, -1, 0, 0, "Move Shapes"},
    {"select, Ctrl at the release copies", CtrlReleaseCopy, -1, 1, 40, "Move Shapes"},
    {"select, handle resize", HandleResize, -1, 0, 0, "Undo Geo"},
    {"select, rotate handle", RotateByHandle, -1, 0, 0, "Rotate"},
    {"insert mode on a marked path", InsertPoint, -1, 0, 0, "Insert Point"},
    {"glue point editing", GluePointMove, -1, 0, 0, "Undo Geo"},
    {"middle-button pan", MiddlePan, -1, 0, 0, nullptr},
    {"page resize corner", PageCorner, -1, 0, 0, nullptr},
    {"table column border", TableColumn, -1, 0, 0, "Move Table Column"},
    {"table row border", TableRow, -1, 0, 0, "Move Table Column"},
    {"picture sized to its file", PictureFit, -1, 0, 0, "Undo Geo"},
};

} // namespace

void tst_PageGestures::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    m_fx.other = [](QDialog &) { return int(QDialog::Rejected); };
    GVXNewTableShape::SetSizeDialog(ThreeByFour);
}

void tst_PageGestures::init()
{
    m_fx.messages.clear();
    m_fx.shown.clear();
}

void tst_PageGestures::gestures_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(sizeof kRows / sizeof kRows[0]); ++i)
        QTest::newRow(kRows[i].name) << i;
}

// Each gesture as a hand makes it; afterwards Undo brings back the page's
// bytes from before it and Redo those after it, under the gesture's title.
void tst_PageGestures::gestures()
{
    QFETCH(int, row);
    const Row &r = kRows[row];
    PageWindow pw(m_fx);
    TView *view = pw.view;
    CGVDrawView *kernel = pw.kernel;
    CGVDrawShape *a = nullptr;
    CGVDrawShape *b = nullptr;
    GVXNewTableShape *table = nullptr;
    GVPRect tableCell;
    QTemporaryDir pictures;
    // The page each gesture starts from.
    switch (r.gesture) {
    case SelectClick:
    case DragMove:
    case CtrlReleaseCopy:
    case HandleResize:
    case RotateByHandle:
        a = pw.add(40, GVPRect(200, 200, 400, 300));
        break;
    case SelectShiftClick:
        a = pw.add(40, GVPRect(100, 100, 200, 200));
        b = pw.add(40, GVPRect(300, 100, 400, 200));
        break;
    case SelectAltClick:
        a = pw.add(40, GVPRect(100, 100, 300, 300));
        b = pw.add(40, GVPRect(150, 150, 350, 350));
        break;
    case RubberBand:
        a = pw.add(40, GVPRect(150, 150, 200, 200));
        b = pw.add(40, GVPRect(250, 150, 300, 200));
        pw.add(40, GVPRect(600, 150, 650, 200));
        break;
    case InsertPoint: {
        a = pw.add(9, GVPRect(100, 100, 400, 300));
        GVPPoint points[3] = {GVPPoint(100, 100), GVPPoint(400, 100), GVPPoint(400, 300)};
        YPLXPolyPolygon outline;
        outline.Insert(YPLXPolygon(points, 3));
        static_cast<CGVPathShape *>(a)->SetPathPoly(outline);
        break;
    }
    case GluePointMove:
        a = pw.add(40, GVPRect(100, 100, 400, 300));
        a->AddPort(0.5, 0.0, 4);
        break;
    case TableColumn:
    case TableRow:
        // Drawn with its tool, as a table gets its cells.
        view->DrawTable();
        pw.drag(QPoint(100, 100), QPoint(500, 400));
        table = dynamic_cast<GVXNewTableShape *>(pw.page->GetObj(0));
        QVERIFY(table);
        tableCell = CellOfFirstRow(table, 0);
        QVERIFY(tableCell.right != GVP_RECT_EMPTY);
        break;
    case PictureFit: {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor(20, 160, 60));
        auto *picture = static_cast<CGVImageShape *>(pw.add(18, GVPRect(120, 140, 320, 300)));
        picture->SetGraphic(image);
        a = picture;
        break;
    }
    default:
        break;
    }
    if (r.tool >= 0)
        view->setShapeCreateType(r.tool);
    else
        view->DrawSelect();
    if (r.gesture == HandleResize || r.gesture == RotateByHandle || r.gesture == DragMove
        || r.gesture == CtrlReleaseCopy)
        pw.mark(a);
    if (r.gesture == InsertPoint) {
        pw.mark(a);
        // As the insert-point command leaves the view.
        kernel->SetInsPointMode(1);
    }
    if (r.gesture == GluePointMove) {
        pw.mark(a);
        view->DoGlueEdit();
    }
    view->Redraw();
    QCoreApplication::processEvents();
    const unsigned long shapesBefore = pw.page->count();
    const unsigned long undoBefore = pw.model->GetUndoActionCount();
    const QByteArray before = pw.bytes();
    const int hBefore = view->horizontalScrollBar()->value();
    const int vBefore = view->verticalScrollBar()->value();

    switch (r.gesture) {
    case DragCreate:
        pw.drag(QPoint(200, 200), QPoint(360, 300));
        break;
    case ClickCreate:
        pw.click(200, 200);
        break;
    case ArcCreate:
        pw.drag(QPoint(200, 200), QPoint(360, 300));
        pw.moveTo(300, 150);
        pw.click(300, 150);
        QVERIFY(pw.kernel->IsCreateObj());
        pw.moveTo(380, 260);
        pw.click(380, 260);
        break;
    case PolyCreate:
        pw.drag(QPoint(200, 200), QPoint(360, 300));
        pw.moveTo(420, 220);
        pw.click(420, 220);
        pw.moveTo(300, 380);
        pw.doubleClick(300, 380);
        break;
    case FreeCreate:
        pw.press(200, 200);
        for (int i = 1; i <= 20; ++i)
            pw.moveTo(200 + 8 * i, 200 + int(40 * std::sin(i / 3.0)));
        pw.release(360, 200);
        break;
    case SelectClick:
        pw.click(300, 250);
        QCOMPARE(int(kernel->GetMarkedObjCount()), 1);
        QCOMPARE(kernel->GetMarkedObjByIndex(0), a);
        break;
    case SelectShiftClick:
        pw.click(150, 150);
        pw.click(350, 150, Qt::ShiftModifier);
        QCOMPARE(int(kernel->GetMarkedObjCount()), 2);
        break;
    case SelectAltClick:
        pw.click(200, 200);
        QCOMPARE(kernel->GetMarkedObjByIndex(0), b);
        pw.click(200, 200, Qt::AltModifier);
        QCOMPARE(int(kernel->GetMarkedObjCount()), 1);
        QCOMPARE(kernel->GetMarkedObjByIndex(0), a);
        break;
    case RubberBand:
        pw.drag(QPoint(120, 120), QPoint(330, 230));
        QCOMPARE(int(kernel->GetMarkedObjCount()), 2);
        QVERIFY(kernel->IsObjMarked(a) && kernel->IsObjMarked(b));
        break;
    case DragMove:
        // Clear of every alignment guide on the way.
        pw.drag(QPoint(300, 250), QPoint(450, 400));
        RECT_COMPARE(a->GetSnapRect(), GVPRect(350, 350, 550, 450));
        break;
    case CtrlReleaseCopy:
        pw.drag(QPoint(300, 250), QPoint(450, 400), Qt::NoModifier, Qt::ControlModifier);
        RECT_COMPARE(a->GetSnapRect(), GVPRect(200, 200, 400, 300));
        RECT_COMPARE(pw.page->GetObj(1)->GetSnapRect(), GVPRect(350, 350, 550, 450));
        break;
    case HandleResize:
        pw.drag(QPoint(400, 300), QPoint(460, 350));
        RECT_COMPARE(a->GetSnapRect(), GVPRect(200, 200, 460, 350));
        break;
    case RotateByHandle: {
        const GVPPoint c = kernel->GetRotateHandleRect().Center();
        QVERIFY(kernel->HitTestRotate(c));
        pw.drag(QPoint(c.x, c.y), QPoint(500, 250));
        QVERIFY(a->GetRotateAngle() != 0);
        QCOMPARE(int(kernel->GetDragMode()), int(GVPDRAG_MOVE));
        break;
    }
    case InsertPoint: {
        auto *path = static_cast<CGVPathShape *>(a);
        const quint32 points = path->GetPointCount();
        const GVPPoint p0 = path->GetPointAt(0);
        const GVPPoint p1 = path->GetPointAt(1);
        // A quarter along the first segment: its middle is a port, where a
        // press would start a connector.
        const QPoint mid((3 * p0.x + p1.x) / 4, (3 * p0.y + p1.y) / 4);
        pw.drag(mid, mid + QPoint(0, 40));
        QCOMPARE(path->GetPointCount(), points + 1);
        break;
    }
    case GluePointMove: {
        QVERIFY(kernel->HasMarkableGluePoints());
        CGVDrawViewEvent record;
        GVPPoint glue;
        bool found = false;
        for (int x = 100; x <= 400 && !found; x += 2) {
            for (int y = 100; y <= 300 && !found; y += 2) {
                CGVDrawShape *obj = nullptr;
                quint16 id = 0;
                CGVPageView *pv = nullptr;
                if (kernel->PickGluePoint(GVPPoint(x, y), obj, id, pv)) {
                    glue = GVPPoint(x, y);
                    found = true;
                }
            }
        }
        QVERIFY(found);
        pw.drag(QPoint(glue.x, glue.y), QPoint(glue.x + 30, glue.y + 30));
        break;
    }
    case MiddlePan:
        pw.press(400, 400, Qt::NoModifier, Qt::MiddleButton);
        for (int i = 1; i <= 5; ++i)
            pw.moveTo(400 - 20 * i, 400 - 10 * i);
        pw.release(300, 350);
        QVERIFY(view->horizontalScrollBar()->value() != hBefore || view->verticalScrollBar()->value() != vBefore);
        break;
    case PageCorner:
        view->centerOn(QPointF(1000, 800));
        QCoreApplication::processEvents();
        pw.drag(QPoint(1000, 800), QPoint(800, 600));
        QCOMPARE(pw.page->GetSize(), GVPSize(800, 600));
        QCOMPARE(view->GetScene()->GetSize(), GVPSize(800, 600));
        break;
    case TableColumn: {
        const int border = tableCell.right;
        const int y = (tableCell.top + tableCell.bottom) / 2;
        pw.drag(QPoint(border, y), QPoint(border + 30, y));
        const GVPRect cell = CellOfFirstRow(table, 0);
        QCOMPARE(cell.right - cell.left, tableCell.right - tableCell.left + 30);
        QCOMPARE(cell.bottom - cell.top, tableCell.bottom - tableCell.top);
        QCOMPARE(kernel->GetMarkedObjByIndex(0), table);
        break;
    }
    case TableRow: {
        const int border = tableCell.bottom;
        const int x = (tableCell.left + tableCell.right) / 2;
        pw.drag(QPoint(x, border), QPoint(x, border + 25));
        const GVPRect cell = CellOfFirstRow(table, 0);
        QCOMPARE(cell.bottom - cell.top, tableCell.bottom - tableCell.top + 25);
        QCOMPARE(cell.right - cell.left, tableCell.right - tableCell.left);
        break;
    }
    case PictureFit:
        pw.doubleClick(200, 200);
        RECT_COMPARE(a->GetSnapRect(), GVPRect(120, 140, 184, 188));
        break;
    }
    QCoreApplication::processEvents();
    const QByteArray after = pw.bytes();
    QCOMPARE(int(pw.page->count()), int(shapesBefore) + r.newShapes);
    if (r.newShapes)
        QCOMPARE(int(pw.page->GetObj(pw.page->count() - 1)->GetObjIdentifier()), r.type);
    QVERIFY(m_fx.messages.isEmpty());
    if (!r.title) {
        QCOMPARE(pw.model->GetUndoActionCount(), undoBefore);
        if (r.gesture != PageCorner)
            QCOMPARE(after, before);
        return;
    }
    QCOMPARE(pw.model->GetUndoActionCount(), undoBefore + 1);
    QVERIFY(after != before);
    QVERIFY2(pw.undoTitle().startsWith(QLatin1String(r.title)), qPrintable(pw.undoTitle()));
    QVERIFY(pw.w.UndoAction()->isEnabled());
    QTest::keySequence(&pw.w, pw.w.UndoAction()->shortcut());
    QCOMPARE(pw.bytes(), before);
    QVERIFY(pw.w.RedoAction()->isEnabled());
    QTest::keySequence(&pw.w, pw.w.RedoAction()->shortcut());
    QCOMPARE(pw.bytes(), after);
}

// Ctrl and Shift act for the gesture they are held in: the stored snap
// and orthogonal settings come back at the release, and a second Shift
// gesture constrains as the first did.
void tst_PageGestures::modifiersOfOneGesture()
{
    PageWindow pw(m_fx);
    CGVDrawView *kernel = pw.kernel;
    CGVDrawShape *a = pw.add(40, GVPRect(200, 200, 400, 300));
    pw.view->DrawSelect();
    pw.mark(a);
    QVERIFY(!kernel->IsGridSnap());
    QVERIFY(!kernel->IsOrtho());
    pw.press(300, 250);
    for (int i = 1; i <= 5; ++i) {
        pw.moveTo(300 + 20 * i, 250 + 3 * i, Qt::ShiftModifier);
        QVERIFY2(kernel->IsOrtho(), "a move with Shift flipped the switch back");
    }
    pw.release(400, 265, Qt::ShiftModifier);
    QVERIFY(!kernel->IsOrtho());
    // Held to one axis: only the horizontal offset stays.
    QCOMPARE(a->GetSnapRect().top, 200);
    QVERIFY(a->GetSnapRect().left > 200);
    // Ctrl snaps while the gesture runs and leaves snapping as it was.
    const bool frameSnap = kernel->IsOFrmSnap();
    const bool pointSnap = kernel->IsOPntSnap();
    pw.view->DrawRect();
    pw.press(600, 500, Qt::ControlModifier);
    QVERIFY(kernel->IsGridSnap() && kernel->IsBordSnap() && kernel->IsHlplSnap() && kernel->IsOFrmSnap()
            && kernel->IsOPntSnap() && kernel->IsOConSnap());
    pw.release(700, 560, Qt::ControlModifier);
    QVERIFY(!kernel->IsGridSnap());
    QCOMPARE(bool(kernel->IsOFrmSnap()), frameSnap);
    QCOMPARE(bool(kernel->IsOPntSnap()), pointSnap);
    // Two modifiers together carry neither.
    pw.press(600, 300, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!kernel->IsGridSnap());
    QVERIFY(!kernel->IsOrtho());
    pw.release(700, 360, Qt::ControlModifier | Qt::ShiftModifier);
}

// A right release with a creation tool armed only returns to the select
// tool and checks its palette button.
void tst_PageGestures::rightReleaseLeavesTheTool()
{
    PageWindow pw(m_fx);
    pw.w.ToolGroup()->button(5)->click();
    QCOMPARE(pw.view->ToolId(), 4);
    pw.press(300, 300, Qt::NoModifier, Qt::RightButton);
    pw.release(300, 300);
    QCOMPARE(pw.view->ToolId(), 0);
    QCOMPARE(int(pw.kernel->GetCurrentObjIdentifier()), 0);
    QCOMPARE(pw.w.ToolGroup()->checkedId(), 1);
    QVERIFY(!pw.view->findChild<QMenu *>(QStringLiteral("pageContextMenu")));
    QCOMPARE(pw.page->count(), 0UL);
    // Escape does the same.
    pw.view->DrawRect();
    QTest::keyClick(pw.view, Qt::Key_Escape);
    QCOMPARE(pw.view->ToolId(), 0);
}

// A right click on empty page space with the select tool opens the
// context menu; "HMI settings..." is not built and stays disabled.
void tst_PageGestures::contextMenu()
{
    PageWindow pw(m_fx);
    pw.view->DrawSelect();
    pw.press(300, 300, Qt::NoModifier, Qt::RightButton);
    pw.release(300, 300);
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = pw.view->findChild<QMenu *>(QStringLiteral("pageContextMenu"))) != nullptr);
    QTRY_VERIFY(menu->isVisible());
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text();
    QVERIFY(texts.contains(pw.w.Command(QStringLiteral("HMI settings..."))->text()));
    QVERIFY(texts.contains(tr("Operator")));
    QVERIFY(texts.contains(pw.w.Command(QStringLiteral("Page Set..."))->text()));
    QVERIFY(!pw.w.Command(QStringLiteral("HMI settings..."))->isEnabled());
    QVERIFY(pw.w.Command(QStringLiteral("Page Set..."))->isEnabled());
    menu->close();
}

void tst_PageGestures::feedbackDuringDrag_data()
{
    QTest::addColumn<bool>("creating");
    QTest::newRow("rubber band") << false;
    QTest::newRow("rectangle being drawn") << true;
}

// While the mouse drags, the band or the shape being created shows as a
// frame in the page's contrast colour; after the release it is gone.
void tst_PageGestures::feedbackDuringDrag()
{
    QFETCH(bool, creating);
    PageWindow pw(m_fx);
    if (creating)
        pw.view->DrawRect();
    else
        pw.view->DrawSelect();
    const QColor contrast = gvBorderContrastColor();
    const QRect area(pw.at(200, 200), pw.at(400, 320));
    const int before = CountColour(pw.grab(), area.adjusted(-3, -3, 3, 3), contrast, 30);
    pw.press(200, 200);
    for (int i = 1; i <= 6; ++i)
        pw.moveTo(200 + 200 * i / 6, 200 + 120 * i / 6);
    const QImage during = pw.grab();
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
        during.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")));
    const int frame = CountColour(during, area.adjusted(-3, -3, 3, 3), contrast, 30);
    // Along the frame's right edge, where no page content is.
    const int edge = CountColour(during, QRect(area.right() - 3, area.top() + 10, 7, area.height() - 20), contrast, 30);
    pw.release(400, 320);
    const int after = CountColour(pw.grab(), QRect(area.right() - 3, area.top() + 10, 7, area.height() - 20),
                                  contrast, 30);
    QVERIFY2(frame > before + 100, qPrintable(QStringLiteral("%1 %2").arg(before).arg(frame)));
    QVERIFY2(edge > area.height() / 2, qPrintable(QString::number(edge)));
    if (!creating)
        QCOMPARE(after, 0);
    else
        QVERIFY2(after < edge / 4, qPrintable(QString::number(after)));
}

// A marked shape shows its handles at its corners.
void tst_PageGestures::handlesAtTheCorners()
{
    PageWindow pw(m_fx);
    CGVDrawShape *a = pw.add(40, GVPRect(200, 200, 400, 300));
    a->SetBrushType(0);
    pw.view->DrawSelect();
    const QImage plain = pw.grab();
    pw.click(300, 200);
    QCOMPARE(pw.kernel->GetMarkedObjByIndex(0), a);
    const QImage marked = pw.grab();
    for (const QPoint corner : {pw.at(200, 200), pw.at(400, 200), pw.at(200, 300), pw.at(400, 300)}) {
        int changed = 0;
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx)
                changed += plain.pixel(corner + QPoint(dx, dy)) != marked.pixel(corner + QPoint(dx, dy));
        }
        QVERIFY2(changed > 15, qPrintable(QStringLiteral("%1,%2: %3").arg(corner.x()).arg(corner.y()).arg(changed)));
    }
    // Half way along the top edge between corner and middle: no handle.
    const QPoint between = pw.at(250, 215);
    QCOMPARE(marked.pixel(between), plain.pixel(between));
}

void tst_PageGestures::clickMarksInPlace_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("60 %") << 0.6;
}

// A click on a shape of a zoomed and scrolled page: everything the view
// shows for it afterwards (handles, the frame and ports of the shape under
// the mouse) lies at the shape, nothing at its unzoomed place.
void tst_PageGestures::clickMarksInPlace()
{
    QFETCH(double, zoom);
    PageWindow pw(m_fx);
    pw.add(40, GVPRect(500, 500, 700, 560));
    pw.view->DrawSelect();
    pw.view->SetScale(zoom);
    pw.view->centerOn(QPointF(600, 530));
    QCoreApplication::processEvents();
    // The page before the mouse comes over the shape.
    pw.moveTo(300, 300);
    const QImage before = pw.grab();
    pw.moveTo(600, 530);
    pw.click(600, 530);
    QCOMPARE(int(pw.kernel->GetMarkedObjCount()), 1);
    const QImage after = pw.grab();
    // The handles, the rotate handles and the arrow keep within this.
    const QRect near = QRect(pw.at(500, 500), pw.at(700, 560)).adjusted(-70, -70, 70, 70);
    int changed = 0, astray = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) == after.pixel(x, y))
                continue;
            ++changed;
            astray += !near.contains(x, y);
        }
    }
    QVERIFY(changed > 50);
    QCOMPARE(astray, 0);
}

// Over a port of a marked shape the view rings it in orange.
void tst_PageGestures::portHighlight()
{
    PageWindow pw(m_fx);
    CGVDrawShape *a = pw.add(40, GVPRect(200, 200, 400, 300));
    a->AddPort(1.0, 0.5, 2);
    pw.view->DrawSelect();
    pw.mark(a);
    const QColor orange(255, 127, 2);
    QCOMPARE(CountColour(pw.grab(), QRect(pw.at(380, 230), pw.at(420, 270)), orange, 10), 0);
    pw.moveTo(398, 250);
    const CRect h = pw.view->PortHighlight();
    QVERIFY(h.right != GVP_RECT_EMPTY);
    QVERIFY(QRect(QPoint(h.left, h.top), QPoint(h.right, h.bottom)).contains(QPoint(400, 250)));
    QVERIFY(CountColour(pw.grab(), QRect(pw.at(380, 230), pw.at(420, 270)), orange, 10) > 20);
    pw.moveTo(600, 600);
    QCOMPARE(pw.view->PortHighlight().right, GVP_RECT_EMPTY);
    QCOMPARE(CountColour(pw.grab(), QRect(pw.at(380, 230), pw.at(420, 270)), orange, 10), 0);
}

void tst_PageGestures::portFeedbackWithoutAutoLink_data()
{
    QTest::addColumn<bool>("autoLink");
    QTest::newRow("autoconnect on") << true;
    QTest::newRow("autoconnect off") << false;
}

// A port of a marked shape shows its square and its pointer whatever the
// option; only a press on it with the option on starts a connector.
void tst_PageGestures::portFeedbackWithoutAutoLink()
{
    QFETCH(bool, autoLink);
    const qint32 kept = gfxData.m_nAutoLink;
    gfxData.m_nAutoLink = autoLink ? 1 : 0;
    PageWindow pw(m_fx);
    CGVDrawShape *a = pw.add(40, GVPRect(200, 200, 400, 300));
    a->AddPort(0.75, 0.5, 2);
    pw.view->DrawSelect();
    pw.mark(a);
    const QColor orange(255, 127, 2);
    pw.moveTo(350, 250);
    const CRect h = pw.view->PortHighlight();
    const bool lit = h.right != GVP_RECT_EMPTY
                     && QRect(QPoint(h.left, h.top), QPoint(h.right, h.bottom)).contains(QPoint(350, 250));
    const int orangeShown = CountColour(pw.grab(), QRect(pw.at(330, 230), pw.at(370, 270)), orange, 10);
    const qint64 cursor = pw.port()->cursor().pixmap().cacheKey();
    pw.drag(QPoint(350, 250), QPoint(600, 500));
    int links = 0;
    for (unsigned long i = 0; i < pw.page->count(); ++i)
        links += dynamic_cast<CGVLinkShape *>(pw.page->GetObj(i)) ? 1 : 0;
    gfxData.m_nAutoLink = kept;
    QVERIFY(lit);
    QVERIFY(orangeShown > 20);
    QCOMPARE(cursor, pw.view->PortCursor().pixmap().cacheKey());
    QCOMPARE(links, autoLink ? 1 : 0);
}

// The pointer over the page follows the tool and what lies under it.
void tst_PageGestures::cursors()
{
    PageWindow pw(m_fx);
    const auto cursorKey = [&pw]() { return pw.port()->cursor().pixmap().cacheKey(); };
    pw.view->DrawEllipse();
    pw.moveTo(600, 500);
    QCOMPARE(cursorKey(), pw.view->LineCursor().pixmap().cacheKey());
    QVERIFY(!pw.view->LineCursor().pixmap().isNull());

    pw.view->DrawSelect();
    CGVDrawShape *a = pw.add(40, GVPRect(200, 200, 400, 300));
    pw.mark(a);
    pw.view->Redraw();
    QCoreApplication::processEvents();
    pw.grab();
    const GVPPoint c = pw.kernel->GetRotateHandleRect().Center();
    pw.moveTo(c.x, c.y);
    QCOMPARE(cursorKey(), pw.view->RotateCursor().pixmap().cacheKey());

    pw.view->DrawTable();
    pw.drag(QPoint(500, 100), QPoint(900, 400));
    auto *table = dynamic_cast<GVXNewTableShape *>(pw.page->GetObj(pw.page->count() - 1));
    QVERIFY(table);
    pw.view->DrawSelect();
    const GVPRect cell = CellOfFirstRow(table, 0);
    QVERIFY(cell.right != GVP_RECT_EMPTY);
    pw.moveTo(cell.right, (cell.top + cell.bottom) / 2);
    QCOMPARE(pw.port()->cursor().shape(), Qt::SplitHCursor);
    pw.moveTo((cell.left + cell.right) / 2, cell.bottom);
    QCOMPARE(pw.port()->cursor().shape(), Qt::SplitVCursor);

    pw.view->centerOn(QPointF(1000, 800));
    QCoreApplication::processEvents();
    pw.moveTo(1000, 800);
    QCOMPARE(pw.port()->cursor().shape(), Qt::DragMoveCursor);
}

void tst_PageGestures::resizeCornerCursors_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("shape");
    QTest::newRow("the corner") << QPoint(1000, 800) << int(Qt::DragMoveCursor);
    QTest::newRow("beside the corner") << QPoint(1004, 796) << int(Qt::DragMoveCursor);
    QTest::newRow("the right edge, above") << QPoint(1000, 785) << int(Qt::SizeHorCursor);
    QTest::newRow("the right edge, below") << QPoint(1002, 816) << int(Qt::SizeHorCursor);
    QTest::newRow("the bottom edge, left") << QPoint(985, 800) << int(Qt::SizeVerCursor);
    QTest::newRow("the bottom edge, right") << QPoint(1016, 801) << int(Qt::SizeVerCursor);
}

// Over the page's resize square the pointer tells which way it resizes.
void tst_PageGestures::resizeCornerCursors()
{
    QFETCH(QPoint, at);
    QFETCH(int, shape);
    PageWindow pw(m_fx);
    pw.view->DrawSelect();
    pw.view->centerOn(QPointF(1000, 800));
    QCoreApplication::processEvents();
    pw.moveTo(at.x(), at.y());
    QCOMPARE(int(pw.port()->cursor().shape()), shape);
}

void tst_PageGestures::cornerBoxAddsHelpLine_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("kind");
    QTest::newRow("point") << 0 << true << int(GVPHELPLINE_POINT);
    QTest::newRow("vertical") << 1 << true << int(GVPHELPLINE_VERTICAL);
    QTest::newRow("horizontal") << 2 << true << int(GVPHELPLINE_HORIZONTAL);
    QTest::newRow("cancelled") << 1 << false << -1;
}

// A double click on the rulers' corner box asks for a help line and adds
// the kind chosen to the page.
void tst_PageGestures::cornerBoxAddsHelpLine()
{
    QFETCH(int, row);
    QFETCH(bool, ok);
    QFETCH(int, kind);
    PageWindow pw(m_fx);
    CGVPageView *pageView = pw.kernel->GetPageViewPvNum(0);
    const int before = pageView->GetHelpLines().GetCount();
    QString asked;
    m_fx.other = [&](QDialog &d) -> int {
        asked = QString::fromLatin1(d.metaObject()->className());
        auto *list = d.findChild<QListWidget *>(QStringLiteral("listOpt"));
        if (!list || row >= list->count())
            return int(QDialog::Rejected);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        auto *box = d.findChild<QDialogButtonBox *>();
        QTest::mouseClick(box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
        return d.result();
    };
    QtCornerBox *corner = pw.view->CornerBox();
    QVERIFY(corner && corner->isVisible());
    QTest::mouseDClick(corner, Qt::LeftButton, {}, QPoint(12, 12));
    m_fx.other = [](QDialog &) { return int(QDialog::Rejected); };
    QCOMPARE(asked, QStringLiteral("CHMIHelpLineSetDlg"));
    const GVPHelpLineList &lines = pageView->GetHelpLines();
    QCOMPARE(int(lines.GetCount()), before + (ok ? 1 : 0));
    if (ok)
        QCOMPARE(int(lines[lines.GetCount() - 1].GetKind()), kind);
    // A right double click asks nothing.
    asked.clear();
    QTest::mouseDClick(corner, Qt::RightButton, {}, QPoint(12, 12));
    QVERIFY(asked.isEmpty());
}

void tst_PageGestures::doubleClickReachesGroupMember_data()
{
    QTest::addColumn<bool>("picture");
    QTest::newRow("text frame in a group") << false;
    QTest::newRow("picture in a group") << true;
}

// A double click on a member of a group edits that member: a text frame
// opens its editor and takes the typed text, a picture takes its own
// size; the saved page keeps the member's change.
void tst_PageGestures::doubleClickReachesGroupMember()
{
    QFETCH(bool, picture);
    PageWindow pw(m_fx);
    pw.view->DrawSelect();
    CGVDrawShape *member = nullptr;
    if (picture) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::green);
        auto *shape = new CGVImageShape(image, GVPRect(200, 200, 400, 300));
        shape->SetModel(pw.model);
        pw.page->InsertObject(shape, 0xFFFF);
        member = shape;
    } else {
        member = pw.add(16, GVPRect(200, 200, 400, 260));
        member->SetEditText(QStringLiteral("Pump"));
    }
    CGVDrawShape *other = pw.add(40, GVPRect(450, 200, 600, 300));
    pw.mark(member);
    pw.mark(other);
    pw.view->Group();
    QCOMPARE(int(pw.page->count()), 1);
    auto *group = dynamic_cast<CGVGroupShape *>(pw.page->GetObj(0));
    QVERIFY(group);
    QCOMPARE(member->GetUpGroup(), static_cast<CGVDrawShape *>(group));
    pw.click(700, 600);
    pw.click(300, 230);
    pw.doubleClick(300, 230);
    if (picture) {
        const GVPRect r = member->GetLogicRect();
        QCOMPARE(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), QRect(200, 200, 64, 48));
        QCOMPARE(pw.undoTitle(), QStringLiteral("Undo Geo"));
    } else {
        QCOMPARE(pw.view->EditShape(), member);
        QTextEdit *box = member->m_pEditBox;
        QVERIFY(box);
        QCOMPARE(box->toPlainText(), QStringLiteral("Pump"));
        QTest::keyClicks(box, QStringLiteral(" 2"));
        pw.click(700, 600);
        QVERIFY(!member->m_pEditBox);
        QCOMPARE(member->GetEditText(), QStringLiteral("Pump 2"));
    }
    QCOMPARE(other->GetEditText(), QString());

    const QString path = m_fx.dir.filePath(QStringLiteral("groupmember.pvg"));
    QVERIFY(pw.model->SaveDocument(path));
    const RuntimeForm runtime;
    CGVDataModel back;
    QVERIFY2(back.OpenDocument(path), qPrintable(back.LoadError()));
    auto *read = dynamic_cast<CGVGroupShape *>(back.GetPage(0)->GetObj(0));
    QVERIFY(read && read->GetSubList() && read->GetSubList()->count() == 2);
    CGVDrawShape *again = read->GetSubList()->GetObj(0);
    if (picture) {
        QCOMPARE(again->GetLogicRect().right - again->GetLogicRect().left, 64);
    } else {
        QCOMPARE(again->GetObjectCaption(), QStringLiteral("Pump 2"));
    }
}

void tst_PageGestures::cellInEditTakesTheChange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("typed at the end") << "X" << "PumpX";
    QTest::newRow("emptied") << "" << "";
}

// The cell whose text the editor shows takes the edited text, text and
// expression together, as one undo step; undo gives the old text back, and
// the saved page holds the new one.
void tst_PageGestures::cellInEditTakesTheChange()
{
    QFETCH(QString, typed);
    QFETCH(QString, result);
    PageWindow pw(m_fx);
    pw.view->DrawTable();
    pw.drag(QPoint(200, 100), QPoint(600, 400));
    auto *table = dynamic_cast<GVXNewTableShape *>(pw.page->GetObj(pw.page->count() - 1));
    QVERIFY(table);
    pw.view->DrawSelect();
    const GVPRect r = CellOfFirstRow(table, 1);
    QVERIFY(r.right != GVP_RECT_EMPTY);
    const QPoint c((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    GVPCell *cell = table->HitTestGrid(GVPPoint(c.x(), c.y()));
    QVERIFY(cell);
    cell->m_strText = QStringLiteral("Pump");
    cell->m_strExpression = QStringLiteral("Pump");
    table->RemoveSelection();
    pw.click(c.x(), c.y());
    pw.doubleClick(c.x(), c.y());
    QTextEdit *box = table->m_pEditBox;
    QVERIFY(box);
    QCOMPARE(table->GetEditCell(), cell);
    QCOMPARE(box->toPlainText(), QStringLiteral("Pump"));
    const QByteArray before = pw.bytes();
    const unsigned long undo = pw.model->GetUndoActionCount();
    box->moveCursor(QTextCursor::End);
    if (typed.isEmpty()) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
    } else {
        QTest::keyClicks(box, typed);
    }
    pw.click(900, 700);
    QVERIFY(!table->m_pEditBox);
    QCOMPARE(cell->m_strText, result);
    QCOMPARE(cell->m_strExpression, result);
    QCOMPARE(pw.model->GetUndoActionCount(), undo + 1);
    const QByteArray after = pw.bytes();
    pw.view->Undo();
    QCOMPARE(pw.bytes(), before);
    pw.view->Redo();
    QCOMPARE(pw.bytes(), after);

    const QString path = m_fx.dir.filePath(QStringLiteral("cell.pvg"));
    QVERIFY(pw.model->SaveDocument(path));
    const RuntimeForm runtime;
    CGVDataModel back;
    QVERIFY2(back.OpenDocument(path), qPrintable(back.LoadError()));
    auto *read = dynamic_cast<GVXNewTableShape *>(back.GetPage(0)->GetObj(back.GetPage(0)->count() - 1));
    QVERIFY(read);
    read->updateTableObject();
    GVPCell *again = read->HitTestGrid(GVPPoint(c.x(), c.y()));
    QVERIFY(again);
    QCOMPARE(again->m_strText, result);
}

// In test mode a press on a shape that names a move path drags it along
// that path, as on a running page.
void tst_PageGestures::testModePressDrivesTheMovePath()
{
    PageWindow pw(m_fx);
    auto *path = new CGVPMovePathShape(GVPPoint(100, 300), GVPPoint(700, 300));
    path->SetModel(pw.model);
    path->SetKeyId1(QStringLiteral("Track"));
    path->SetLinkPathShape(QStringLiteral("Cart"));
    path->SetMinValue(0);
    path->SetMaxValue(100);
    pw.page->InsertObject(path, 0xFFFF);
    CGVDrawShape *cart = pw.add(40, GVPRect(80, 280, 120, 320));
    cart->SetKeyId1(QStringLiteral("Cart"));
    cart->PutPropStringValue(P_ID_LINK_MOVE_PATH_SHAPE, QStringLiteral("Track"));
    pw.view->DrawSelect();
    pw.model->SetDesignMode(0);
    pw.drag(QPoint(100, 300), QPoint(400, 300));
    pw.model->SetDesignMode(1);
    QCOMPARE(path->m_pLinkShape, cart);
    const GVPRect r = cart->GetSnapRect();
    QVERIFY2(qAbs((r.left + r.right) / 2 - 400) <= 8, qPrintable(QString::number((r.left + r.right) / 2)));
    QCOMPARE((r.top + r.bottom) / 2, 300);
    QVERIFY(qAbs(path->GetCurrentValue() - 50) <= 2);
}

void tst_PageGestures::textInPlace_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("zoom");
    QTest::newRow("typed at 100 %") << QStringLiteral(" running") << 1.0;
    QTest::newRow("typed at 200 %") << QStringLiteral(" stopped") << 2.0;
    QTest::newRow("nothing typed") << QString() << 1.0;
}

// A double click on a text frame opens the editor at the zoomed font; the
// text typed and a click beside it are one undo step; an unchanged text
// records none.
void tst_PageGestures::textInPlace()
{
    QFETCH(QString, typed);
    QFETCH(double, zoom);
    PageWindow pw(m_fx);
    auto *text = static_cast<CGVTextShape *>(pw.add(16, GVPRect(200, 200, 400, 260)));
    text->SetEditText(QStringLiteral("Pump"));
    text->SetPointSize(12);
    pw.view->DrawSelect();
    pw.view->SetScale(zoom);
    pw.view->centerOn(QPointF(300, 230));
    QCoreApplication::processEvents();
    const QByteArray before = pw.bytes();
    const unsigned long undo = pw.model->GetUndoActionCount();
    pw.doubleClick(300, 230);
    QTextEdit *box = text->m_pEditBox;
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->parentWidget(), static_cast<QWidget *>(pw.view));
    QCOMPARE(box->font().pointSize(), qRound(12 * zoom));
    QCOMPARE(box->toPlainText(), QStringLiteral("Pump"));
    if (!typed.isEmpty())
        QTest::keyClicks(box, typed);
    pw.click(700, 600);
    QVERIFY(!text->m_pEditBox);
    if (typed.isEmpty()) {
        QCOMPARE(pw.model->GetUndoActionCount(), undo);
        QCOMPARE(text->GetEditText(), QStringLiteral("Pump"));
        return;
    }
    QCOMPARE(text->GetEditText(), QStringLiteral("Pump") + typed);
    QCOMPARE(pw.model->GetUndoActionCount(), undo + 1);
    const QByteArray after = pw.bytes();
    pw.view->Undo();
    QCOMPARE(text->GetEditText(), QStringLiteral("Pump"));
    QCOMPARE(pw.bytes(), before);
    pw.view->Redo();
    QCOMPARE(pw.bytes(), after);
}

void tst_PageGestures::typedTextShownAndSaved_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("text frame") << 16;
    QTest::newRow("rectangle") << 40;
    QTest::newRow("ellipse") << 4;
}

// What is typed in place into one of the kernel's own shapes is the text
// it shows and the page file keeps; a shape read from a file opens the
// editor with the text it shows, and undo gives that text back.
void tst_PageGestures::typedTextShownAndSaved()
{
    QFETCH(int, type);
    PageWindow pw(m_fx);
    CGVDrawShape *shape = pw.add(quint16(type), GVPRect(200, 200, 500, 300));
    shape->SetBrushType(0);
    shape->SetFontColor(GVPColor(0xC00000));
    shape->SetPointSize(20);
    shape->SetObjectCaption(QStringLiteral("Old"));
    pw.view->DrawSelect();
    pw.view->Redraw();
    const QRect inside(pw.at(230, 215), pw.at(470, 285));
    const QColor red(0xC0, 0, 0);
    const int before = CountColour(pw.grab(), inside, red, 60);
    QVERIFY2(before > 20, qPrintable(QString::number(before)));
    pw.doubleClick(350, 250);
    QVERIFY(shape->m_pEditBox);
    QCOMPARE(shape->m_pEditBox->toPlainText(), QStringLiteral("Old"));
    // The old text selected and typed over.
    QTest::keyClick(shape->m_pEditBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(shape->m_pEditBox, QStringLiteral("Pump running"));
    pw.click(800, 700);
    QVERIFY(!shape->m_pEditBox);
    QCOMPARE(shape->GetObjectCaption(), QStringLiteral("Pump running"));
    // Longer text, more of it in red.
    const int after = CountColour(pw.grab(), inside.adjusted(-40, 0, 40, 0), red, 60);
    QVERIFY2(after > before * 2, qPrintable(QStringLiteral("%1 %2").arg(before).arg(after)));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("typed.pvg"));
    QVERIFY(pw.model->SaveDocument(file));
    pw.model->SetChanged(0);
    {
        CGVDataModel back;
        QVERIFY(back.OpenDocument(file));
        CGVPage *page = back.GetPage(0);
        QCOMPARE(page->count(), 1UL);
        QCOMPARE(page->GetObj(0)->GetObjectCaption(), QStringLiteral("Pump running"));
    }
    pw.view->Undo();
    QCOMPARE(shape->GetObjectCaption(), QStringLiteral("Old"));
    pw.view->Redo();
    QCOMPARE(shape->GetObjectCaption(), QStringLiteral("Pump running"));
}

// In test mode a click reaches the shape: an input control shows its
// widget over it and nothing is marked.
void tst_PageGestures::testModeShowsTheControl()
{
    PageWindow pw(m_fx);
    CGVDrawShape *edit = pw.add(102, GVPRect(200, 200, 400, 240));
    pw.view->DrawSelect();
    pw.model->SetDesignMode(0);
    pw.click(300, 220);
    QCOMPARE(pw.view->WidgetShape(), edit);
    QCOMPARE(int(pw.kernel->GetMarkedObjCount()), 0);
    auto *input = static_cast<CGVPKelvraBaseShape *>(edit);
    QVERIFY(input->GetCurControl());
    QWidget *widget = input->GetCurControl()->GetWndPtr();
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    QCOMPARE(widget->window(), pw.w.window());
    // A click elsewhere closes it again.
    pw.click(700, 600);
    QVERIFY(!pw.view->WidgetShape());
    pw.model->SetDesignMode(1);
}

// A loaded symbol follows the mouse; every left press drops one copy as
// its own undo step, a right release ends the placement.
void tst_PageGestures::symbolPlacement()
{
    PageWindow pw(m_fx);
    auto *symbol = static_cast<CGVGroupShape *>(PVDraw()->MakeNewObject(100, 1, pw.page, pw.model));
    CGVDrawShape *member = PVDraw()->MakeNewObject(100, 40, pw.page, pw.model);
    member->NbcSetLogicRect(GVPRect(0, 0, 60, 40));
    symbol->GetSubList()->InsertObject(member, 0xFFFF);
    symbol->RecalcSnapRect();
    pw.view->DrawSelect();
    pw.view->SetFloatingSymbol(symbol);
    QCOMPARE(pw.view->Gesture(), 6);
    pw.moveTo(300, 300);
    QCOMPARE(symbol->GetSnapRect().Center(), GVPPoint(300, 300));
    pw.click(300, 300);
    pw.moveTo(500, 300);
    pw.click(500, 300);
    QCOMPARE(pw.page->count(), 2UL);
    QCOMPARE(pw.model->GetUndoActionCount(), 2UL);
    QCOMPARE(pw.undoTitle(), QStringLiteral("Undo Dup"));
    pw.press(500, 300, Qt::NoModifier, Qt::RightButton);
    pw.release(500, 300);
    QCOMPARE(pw.view->Gesture(), 0);
    QVERIFY(!pw.view->FloatingSymbol());
    QCOMPARE(pw.page->count(), 2UL);
}

// A new shape starts with its class's look, then its type's stored
// default, then the page's colour theme: the theme's face, and on an open
// line the theme's arrow ends; a caption starts with its 160 x 40 tail.
void tst_PageGestures::newShapeLook()
{
    PageWindow pw(m_fx);
    CGVPShapeDefaultStyle theme(pw.page->GetDefaultStyle());
    theme.m_strFaceName = QStringLiteral("Arial");
    theme.m_nStartArrow = 2;
    theme.m_nEndArrow = 3;
    theme.m_crLine = QColor(10, 20, 30);
    theme.m_crOpenLine = QColor(200, 10, 10);
    theme.m_nOpenLineWidth = 5;
    pw.page->SetDefaultStyle(theme);
    pw.view->DrawLine();
    pw.drag(QPoint(100, 100), QPoint(300, 200));
    CGVDrawShape *line = pw.page->GetObj(pw.page->count() - 1);
    QCOMPARE(line->GetFaceName(), QStringLiteral("Arial"));
    QCOMPARE(line->GetStartArrowType(), 2);
    QCOMPARE(line->GetEndArrowType(), 3);
    QCOMPARE(quint32(line->GetLineColor()) & 0xFFFFFF, 0xC80A0Au);
    QCOMPARE(line->GetLineWidth(), 5);
    pw.view->DrawRect();
    pw.drag(QPoint(400, 100), QPoint(600, 200));
    CGVDrawShape *rect = pw.page->GetObj(pw.page->count() - 1);
    QCOMPARE(quint32(rect->GetLineColor()) & 0xFFFFFF, 0x0A141Eu);
    QCOMPARE(rect->GetFaceName(), QStringLiteral("Arial"));
    pw.view->DrawCaption();
    pw.drag(QPoint(100, 400), QPoint(300, 500));
    auto *caption = dynamic_cast<CGVCaptionShape *>(pw.page->GetObj(pw.page->count() - 1));
    QVERIFY(caption);
}

QTEST_MAIN(tst_PageGestures)
#include "tst_pagegestures.moc"
