/*
 * Drives the table shape the way a user of the designer does: simulated mouse and key events go to
 * an editor widget, and the tests read the resulting table, cell editor, undo count and pixels.
 * init() sets the global form, builds a Fixture and installs a dialog hook; Fixture::draw() then
 * creates the table, and during that drag the size dialog opens and the hook answers it. What the
 * dialog showed comes back through pointers to members of the test object. The form, the hook and
 * the size function are global state, so cleanup() resets them.
 */
#include "Panelwright/dialogs/cgvnewtabledlg.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/table/gvtableshapes.h"
#include "shapes/table/gvxnewtableshape.h"
#include "shapes/table/gvxtablemodel.h"
#include "tests/kernel/view/designereditor.h"
#include "tests/kernel/view/viewtestkit.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextOption>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTextEdit>
#include <QtTest/QtTest>

#include <memory>

namespace {

// The page editor's double-click on a table: the table becomes the edited
// shape of this view and opens its cell editor at the point.
class TableEditor : public DesignerEditor
{
public:
    using DesignerEditor::DesignerEditor;
    CGVPage* page = nullptr;

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // The event carries widget pixels while snap rectangles are in page units, so the point is
        // converted first. At a zoom of 2 a click at pixel 200 has to be compared as 100.
        GVPPoint p(e->pos().x(), e->pos().y());
        drawView()->GVDPtoLP(&p, 1);
        for (unsigned long i = 0; page && i < page->count(); ++i) {
            auto* table = dynamic_cast<GVXNewTableShape*>(page->GetObj(i));
            // The first table whose frame holds the point takes the event, even when the point
            // misses the cells and no editor opens; the return keeps the base class from handling
            // that click too.
            if (table && table->GetSnapRect().IsInside(p)) {
                table->SetParentWnd(this);
                table->DoHitEditLabel(p, this);
                return;
            }
        }
        DesignerEditor::mouseDoubleClickEvent(e);
    }
};

// The designer's main window, as the parent of the size dialog.
QWidget* s_mainWindow = nullptr;

bool AskOverMainWindow(int& rows, int& columns)
{
    return CGVNewTableDlg::AskTableSize(s_mainWindow, rows, columns);
}

// The union of the model's cell rectangles.
GVPRect CellsUnion(GVXNewTableShape* table)
{
    GVPRect all;
    GVXTableModel* model = table->getTable();
    for (int r = 0; r < model->getRowCount(); ++r)
        for (int c = 0; c < model->getColumnCount(); ++c)
            all.Union(model->getGVPCellByPosition(c, r)->GetCurrentBoundRect());
    return all;
}

// The cells tile the snap rectangle less 4 on each side; the layouter's
// cell rectangles reach one past the table rectangle's right edge.
bool CellsFitInside(GVXNewTableShape* table, QString& why)
{
    GVPRect inner = table->GetSnapRect();
    inner.DeflateRect(4, 4, 4, 4);
    // For a table drawn from (100, 80) to (500, 330) inner is (104, 84, 496, 326), so the cells
    // must reach from (104, 84) to (497, 326). Only the right edge has the extra one.
    const GVPRect want(inner.left, inner.top, inner.right + 1, inner.bottom);
    const GVPRect got = CellsUnion(table);
    why = QStringLiteral("cells (%1, %2, %3, %4), inner (%5, %6, %7, %8)")
              .arg(got.left).arg(got.top).arg(got.right).arg(got.bottom)
              .arg(inner.left).arg(inner.top).arg(inner.right).arg(inner.bottom);
    if (got != want || table->GetTableRect() != inner)
        return false;
    // Neighbours share their edge: no gap and no overlap.
    GVXTableModel* model = table->getTable();
    // Right edges are exclusive, so touching cells have equal numbers: one ends at 160 and the
    // next starts at 160. Column 0 has no left neighbour, hence the start at 1.
    for (int r = 0; r < model->getRowCount(); ++r)
        for (int c = 1; c < model->getColumnCount(); ++c)
            if (model->getGVPCellByPosition(c, r)->GetCurrentBoundRect().left
                != model->getGVPCellByPosition(c - 1, r)->GetCurrentBoundRect().right)
                return false;
    return true;
}

enum Change
{
    Move,
    Resize,
    Rotate,
    Mirror,
    Shear,
    SnapRect,
    RuntimeResize
};

} // namespace

// Lets Change travel through addColumn and QFETCH. The macro specialises a template of the global
// namespace, so it has to stand outside the unnamed one.
Q_DECLARE_METATYPE(Change)

// The table in the designer: drawn with the table tool (its size asked for
// in the new-table dialog), re-fitted after every geometric change and its
// cells edited in an editor laid over the cell.
class tst_GVXTableDesigner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest calls init() and cleanup() around each data row, not just around each function, so a
    // row starts with a new page and view.
    void init();
    void cleanup();
    void drawAsksForTheSize_data();
    void drawAsksForTheSize();
    void noDialogRegisteredGives3x3();
    void sizeDialogForm();
    void refitsAfterEveryChange_data();
    void refitsAfterEveryChange();
    void cellEditorOverTheCell_data();
    void cellEditorOverTheCell();
    void typingAndEnterIsOneUndoStep();
    void doubleClickBesideTheCellsEditsNothing();
    void autoEditTakesTheCurrentHitCell();
    void editorLinesTakeTheTableAlignment_data();
    void editorLinesTakeTheTableAlignment();
    void cellTextOption_data();
    void cellTextOption();

private:
    // Model, editor widget, page and view wired together for one test. Members are destroyed in
    // reverse order of declaration, so the view, declared last, goes before the editor and the
    // model it was built on.
    struct Fixture
    {
        Fixture()
        {
            vm.model->SetDesignMode(1);
            page = vm.addPage(800, 600);
            view = std::make_unique<CGVDrawView>(vm.model.get(), &editor);
            editor.view = view.get();
            editor.page = page;
            editor.resize(800, 600);
            editor.show();
            view->ShowPage(page, GVPPoint(0, 0));
            view->SetActiveLayer(QStringLiteral("A"));
        }
        ~Fixture()
        {
            // The editor keeps a plain pointer to the view, so it is cleared before the view is
            // deleted; otherwise it would be left pointing at a dead object.
            editor.view = nullptr;
            view.reset();
        }
        // Draws with the table tool from one corner to the other.
        GVXNewTableShape* draw(const QPoint& from, const QPoint& to)
        {
            const unsigned long before = page->count();
            // Create mode and the tool are set before the press. Edit mode comes back after the
            // release, so that later drags and double-clicks act on the table instead of drawing
            // another one.
            view->SetEditMode(GVPEDITMODE_CREATE);
            view->SetCurrentObj(172, 100);
            QTest::mousePress(&editor, Qt::LeftButton, Qt::NoModifier, from);
            // Multiplying before dividing makes the last step land exactly on the end point: from
            // x 100 to 500 the moves go to 200, 300, 400 and 500.
            for (int i = 1; i <= 4; ++i)
                editor.moveTo(from + (to - from) * i / 4);
            QTest::mouseRelease(&editor, Qt::LeftButton, Qt::NoModifier, to);
            view->SetEditMode(GVPEDITMODE_EDIT);
            // The result is null unless exactly one object was added and that object is a table,
            // so callers check it first.
            if (page->count() != before + 1)
                return nullptr;
            return dynamic_cast<GVXNewTableShape*>(page->GetObj(page->count() - 1));
        }
        void drag(const QPoint& from, const QPoint& to)
        {
            QTest::mousePress(&editor, Qt::LeftButton, Qt::NoModifier, from);
            for (int i = 1; i <= 4; ++i)
                editor.moveTo(from + (to - from) * i / 4);
            QTest::mouseRelease(&editor, Qt::LeftButton, Qt::NoModifier, to);
        }
        // Looks the box up anew at each call; null means that no cell is being edited.
        QTextEdit* cellEditor() const { return editor.findChild<QTextEdit*>(); }
        ViewModel vm;
        DesignerHostDouble host;
        TableEditor editor;
        CGVPage* page = nullptr;
        std::unique_ptr<CGVDrawView> view;
    };
    std::unique_ptr<Fixture> f;
    QWidget mainWindow;
    // What the size dialog showed and how it was answered.
    QString dialogTitle;
    QWidget* dialogParent = nullptr;
    int shownRows = 0, shownColumns = 0;
};

namespace {

// Answers the new-table dialog by typing into its spin boxes and pressing a
// button, as the user does; empty texts leave a box as it is.
void AnswerSizeDialog(const QString& rows, const QString& columns, bool ok, QString* title, QWidget** parent,
                      int* shownRows, int* shownColumns)
{
    // The lambda runs later, when a dialog opens, so it captures the texts and pointers by value.
    // The pointers must still be valid then; the callers pass members of the test object.
    SetHMIDialogHook([=](QDialog& dialog) {
        *title = dialog.windowTitle();
        *parent = dialog.parentWidget();
        auto* spinRows = dialog.findChild<QSpinBox*>(QStringLiteral("spinRows"));
        auto* spinCols = dialog.findChild<QSpinBox*>(QStringLiteral("spinCols"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (!spinRows || !spinCols || !buttons)
            return int(QDialog::Rejected);
        *shownRows = spinRows->value();
        *shownColumns = spinCols->value();
        // selectAll() makes the typed digits replace the shown value: 4 typed over 3 gives 4 and
        // not 34.
        auto type = [](QSpinBox* box, const QString& text) {
            if (text.isEmpty())
                return;
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Tab);
        };
        type(spinRows, rows);
        type(spinCols, columns);
        QTest::mouseClick(buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
        return dialog.result();
    });
}

} // namespace

void tst_GVXTableDesigner::initTestCase()
{
    GVTableRegisterShapes();
    s_mainWindow = &mainWindow;
    GVXNewTableShape::SetSizeDialog(&AskOverMainWindow);
}

void tst_GVXTableDesigner::init()
{
    // Set before the Fixture is built, so that view and table are created in the designer form.
    // One row of refitsAfterEveryChange() switches to the runtime form midway.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    f = std::make_unique<Fixture>();
    dialogTitle.clear();
    dialogParent = nullptr;
    // The default answer: both boxes stay as they are and OK is pressed, which gives 3 x 3. Tests
    // that need another size install their own answer before drawing.
    AnswerSizeDialog(QString(), QString(), true, &dialogTitle, &dialogParent, &shownRows, &shownColumns);
}

void tst_GVXTableDesigner::cleanup()
{
    // QtTest runs this even when a test function has failed, so the global state is reset here and
    // not at the end of a test.
    f.reset();
    SetHMIDialogHook(nullptr);
    GVXNewTableShape::SetSizeDialog(&AskOverMainWindow);
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
}

void tst_GVXTableDesigner::drawAsksForTheSize_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("wantRows");
    QTest::addColumn<int>("wantColumns");
    QTest::newRow("4 x 5") << "4" << "5" << true << 4 << 5;
    QTest::newRow("accepted unchanged") << QString() << QString() << true << 3 << 3;
    // Cancel does not stop the table from being made: the typed 6 and 7 are dropped and it gets 3
    // x 3.
    QTest::newRow("cancelled") << "6" << "7" << false << 3 << 3;
    QTest::newRow("the smallest, 2 x 2") << "2" << "2" << true << 2 << 2;
}

void tst_GVXTableDesigner::drawAsksForTheSize()
{
    QFETCH(QString, rows);
    QFETCH(QString, columns);
    QFETCH(bool, ok);
    QFETCH(int, wantRows);
    QFETCH(int, wantColumns);
    AnswerSizeDialog(rows, columns, ok, &dialogTitle, &dialogParent, &shownRows, &shownColumns);
    GVXNewTableShape* table = f->draw(QPoint(100, 80), QPoint(500, 330));
    QVERIFY(table);
    QCOMPARE(dialogTitle, QStringLiteral("New Table"));
    QCOMPARE(dialogParent, &mainWindow);
    QCOMPARE(shownRows, 3);
    QCOMPARE(shownColumns, 3);
    QCOMPARE(table->GetRows(), wantRows);
    QCOMPARE(table->GetColumns(), wantColumns);
    QCOMPARE(table->GetSnapRect(), GVPRect(100, 80, 500, 330));
    QString why;
    QVERIFY2(CellsFitInside(table, why), qPrintable(why));
    // The initial look, through the property setters.
    QCOMPARE(quint32(table->GetPatternColor()), 0x85A446u);
    QCOMPARE(quint32(table->GetBkColor()), 0xEEEEF4u);
    QCOMPARE(table->GetBrushType(), 1);
    QCOMPARE(quint32(table->GetLineColor()), 0xADB7BCu);
    QCOMPARE(table->GetLineWidth(), 1);
    QCOMPARE(int(table->GetTextHorzAlignment()), 1);
    QCOMPARE(int(table->GetTextVertAlignment()), 1);
    // Drawn inside the frame: the first cell shows in the table's grey line.
    const QImage shot = f->editor.shot();
    // x 104 is the frame's left edge 100 plus the margin of 4, where the first column's left
    // border runs, and y 200 lies between the cells' top 84 and bottom 326. The expected pixel is
    // the line colour checked above.
    QCOMPARE(ViewHost::at(shot, 104, 200), QRgb(0xADB7BC));
}

void tst_GVXTableDesigner::noDialogRegisteredGives3x3()
{
    GVXNewTableShape::SetSizeDialog(nullptr);
    GVXNewTableShape* table = f->draw(QPoint(100, 80), QPoint(400, 280));
    QVERIFY(table);
    // The hook from init() is still in place and would have stored the title, so an empty one
    // shows that no dialog opened.
    QVERIFY(dialogTitle.isEmpty());
    QCOMPARE(table->GetRows(), 3);
    QCOMPARE(table->GetColumns(), 3);
}

void tst_GVXTableDesigner::sizeDialogForm()
{
    // The dialog is not executed; UpdateData() and Save() are called directly. UpdateData() copies
    // the members into the boxes and Save() copies the boxes back.
    CGVNewTableDlg dialog(&mainWindow);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("New Table"));
    QCOMPARE(dialog.m_nRows, 3);
    QCOMPARE(dialog.m_nCols, 3);
    auto* spinRows = dialog.findChild<QSpinBox*>(QStringLiteral("spinRows"));
    auto* spinCols = dialog.findChild<QSpinBox*>(QStringLiteral("spinCols"));
    QVERIFY(spinRows && spinCols);
    QCOMPARE(spinRows->minimum(), 2);
    QCOMPARE(spinCols->minimum(), 2);
    QCOMPARE(spinRows->maximum(), 99);
    QCOMPARE(spinCols->maximum(), 99);
    // The form's own start value, before UpdateData.
    QCOMPARE(spinCols->value(), 2);
    dialog.m_nRows = 7;
    dialog.m_nCols = 1;
    // m_nCols is 1, below the box's minimum of 2, so the box shows 2 and Save() later carries that
    // 2 back. In the same way the 150 set for the rows is capped at 99.
    dialog.UpdateData();
    QCOMPARE(spinRows->value(), 7);
    QCOMPARE(spinCols->value(), 2);
    spinRows->setValue(150);
    dialog.Save();
    QCOMPARE(dialog.m_nRows, 99);
    QCOMPARE(dialog.m_nCols, 2);
}

void tst_GVXTableDesigner::refitsAfterEveryChange_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("refits");
    QTest::newRow("move by dragging") << Move << true;
    QTest::newRow("resize by the corner handle") << Resize << true;
    QTest::newRow("rotate a quarter") << Rotate << true;
    QTest::newRow("mirror") << Mirror << true;
    QTest::newRow("shear") << Shear << true;
    QTest::newRow("new snap rectangle") << SnapRect << true;
    // The runtime lays out again only after a move, a drag and the creation.
    QTest::newRow("runtime resize keeps the grid") << RuntimeResize << false;
}

void tst_GVXTableDesigner::refitsAfterEveryChange()
{
    QFETCH(Change, change);
    QFETCH(bool, refits);
    AnswerSizeDialog(QStringLiteral("4"), QStringLiteral("5"), true, &dialogTitle, &dialogParent, &shownRows,
                     &shownColumns);
    GVXNewTableShape* table = f->draw(QPoint(100, 80), QPoint(400, 280));
    QVERIFY(table);
    f->view->MarkObj(table, f->view->GetPageViewPvNum(0));
    QCOMPARE(f->view->GetMarkedObjCount(), 1u);
    const GVPRect before = table->GetSnapRect();
    switch (change) {
    case Move:
        f->drag(QPoint(250, 180), QPoint(330, 250));
        break;
    case Resize:
        f->drag(QPoint(400, 280), QPoint(520, 400));
        break;
    case Rotate:
        f->view->RotateMarked90();
        break;
    case Mirror:
        // The axis x = 450 lies right of the table, so the span 100 to 400 lands around 500 to
        // 800. An axis through the middle at 250 would leave the frame where it was.
        f->view->MirrorMarkedObj(GVPPoint(450, 0), GVPPoint(450, 100));
        break;
    case Shear:
        f->view->ShearMarkedObj(GVPPoint(100, 80), 1500);
        break;
    case SnapRect:
        table->NbcSetSnapRect(GVPRect(50, 60, 250, 500));
        break;
    case RuntimeResize:
        // Switched only now, so the creation still laid the grid out in the designer form. The
        // resize takes the frame from 300 x 200 to 600 x 300, while the table rectangle stays
        // (104, 84, 396, 276).
        GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
        table->NbcResize(GVPPoint(100, 80), YPLFraction(2, 1), YPLFraction(3, 2));
        break;
    }
    // Without this guard a change that did nothing would pass as a refit, since the grid fitted
    // before.
    QVERIFY2(table->GetSnapRect() != before, "the change changed nothing");
    QString why;
    QVERIFY2(CellsFitInside(table, why) == refits, qPrintable(why));
    if (!refits) {
        // Still where the creation left it.
        GVPRect inner = before;
        inner.DeflateRect(4, 4, 4, 4);
        QCOMPARE(table->GetTableRect(), inner);
    }
}

void tst_GVXTableDesigner::cellEditorOverTheCell_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("fontPoints");
    QTest::newRow("at 100 %") << 1.0 << 12 << 12;
    QTest::newRow("10 points at 200 %") << 2.0 << 10 << 20;
    // 10 points at 0.2 would be 2, which is raised to the floor of 3.
    QTest::newRow("never below 3 points") << 0.2 << 10 << 3;
}

void tst_GVXTableDesigner::cellEditorOverTheCell()
{
    QFETCH(double, zoom);
    QFETCH(int, points);
    QFETCH(int, fontPoints);
    AnswerSizeDialog(QStringLiteral("4"), QStringLiteral("5"), true, &dialogTitle, &dialogParent, &shownRows,
                     &shownColumns);
    GVXNewTableShape* table = f->draw(QPoint(40, 40), QPoint(340, 240));
    QVERIFY(table);
    GVPCell* cell = table->cell(1, 2);
    cell->m_nPointSize = points;
    cell->m_nWeight = 700;
    cell->m_bItalic = 1;
    cell->m_strText = QStringLiteral("abc");
    // The editor's view at the zoom: widget = scene x zoom.
    f->host.zoom = zoom;
    // The zoom changes after the drawing, so this rectangle is in page units and has to be scaled
    // for the click and the expected box.
    const GVPRect r = cell->GetCurrentBoundRect();
    const QPoint centre(int(std::lround((r.left + r.right) / 2 * zoom)), int(std::lround((r.top + r.bottom) / 2 * zoom)));
    QTest::mouseDClick(&f->editor, Qt::LeftButton, Qt::NoModifier, centre);
    QTextEdit* box = f->cellEditor();
    QVERIFY(box);
    QCOMPARE(table->GetEditCell(), cell);
    QVERIFY(box->isVisible());
    QCOMPARE(box->parentWidget(), &f->editor);
    // The corners in view pixels, moved by 23; one pixel more than their span.
    const int left = int(std::lround(r.left * zoom)), top = int(std::lround(r.top * zoom));
    // Each corner is rounded by itself. With left 103 and right 161 at 0.2 they become 21 and 32
    // and the box is 12 wide; rounding the span 59 x 0.2 = 11.8 would give 13.
    const int right = int(std::lround(r.right * zoom)), bottom = int(std::lround(r.bottom * zoom));
    QCOMPARE(box->pos(), QPoint(left + 23, top + 23));
    QCOMPARE(box->size(), QSize(right - left + 1, bottom - top + 1));
    QCOMPARE(box->font().pointSize(), fontPoints);
    QVERIFY(box->font().bold());
    QVERIFY(box->font().italic());
    QCOMPARE(box->font().family(), QStringLiteral("Arial"));
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(box->toPlainText(), QStringLiteral("abc"));
    QCOMPARE(box->textCursor().position(), 3);
}

void tst_GVXTableDesigner::typingAndEnterIsOneUndoStep()
{
    AnswerSizeDialog(QStringLiteral("4"), QStringLiteral("5"), true, &dialogTitle, &dialogParent, &shownRows,
                     &shownColumns);
    GVXNewTableShape* table = f->draw(QPoint(40, 40), QPoint(340, 240));
    QVERIFY(table);
    GVPCell* cell = table->cell(2, 3);
    cell->m_strText = QStringLiteral("Line");
    const GVPRect r = cell->GetCurrentBoundRect();
    // Taken after the drawing and the direct write to m_strText, so the difference counts the edit
    // alone.
    const unsigned long undos = f->vm.model->GetUndoActionCount();
    QTest::mouseDClick(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    QTextEdit* box = f->cellEditor();
    QVERIFY(box);
    QTest::keyClicks(box, QStringLiteral(" 7 & <ok>"));
    QTest::keyClick(box, Qt::Key_Return);
    // Waits with the event loop running, because the box may be deleted only after the key event
    // has returned.
    QTRY_VERIFY(!f->cellEditor());
    QCOMPARE(cell->m_strText, QStringLiteral("Line 7 & <ok>"));
    QCOMPARE(cell->m_strExpression, QStringLiteral("Line 7 & <ok>"));
    QCOMPARE(f->vm.model->GetUndoActionCount(), undos + 1);
    // The page shows the text in the cell.
    const QImage shot = f->editor.shot();
    int dark = 0;
    // At a zoom of 1 the cell rectangle is also its pixel area, and the insets skip the border
    // lines. The table's line colour has a qGray of 180, above the limit of 100, so it would not
    // count as text anyway.
    for (int y = r.top + 2; y < r.bottom - 1; ++y)
        for (int x = r.left + 2; x < r.right - 1; ++x)
            dark += qGray(shot.pixel(x, y)) < 100;
    QVERIFY2(dark > 20, qPrintable(QString::number(dark)));
    f->vm.model->Undo();
    QCOMPARE(table->cell(2, 3)->m_strText, QStringLiteral("Line"));
}

void tst_GVXTableDesigner::doubleClickBesideTheCellsEditsNothing()
{
    GVXNewTableShape* table = f->draw(QPoint(40, 40), QPoint(340, 240));
    QVERIFY(table);
    // Inside the frame, but in the band of 4 around the cells.
    QTest::mouseDClick(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint(42, 150));
    // x 42 is inside the frame that starts at 40 but short of the cells, which start at 44. The
    // editor still hands the click to the table, so it is the table that declines.
    QVERIFY(!f->cellEditor());
    QVERIFY(!table->GetEditCell());
}

void tst_GVXTableDesigner::autoEditTakesTheCurrentHitCell()
{
    GVXNewTableShape* table = f->draw(QPoint(40, 40), QPoint(340, 240));
    QVERIFY(table);
    table->SetParentWnd(&f->editor);
    table->HitTestGrid(GVPPoint(10, 10));
    // DoAutoEditLabel() gets no point and works on the cell the last HitTestGrid() found. (10, 10)
    // misses the table at (40, 40), so there is nothing to edit.
    QVERIFY(!table->DoAutoEditLabel(&f->editor));
    QVERIFY(!f->cellEditor());
    QVERIFY(!table->GetEditCell());
    GVPCell* cell = table->cell(1, 1);
    const GVPRect r = cell->GetCurrentBoundRect();
    QCOMPARE(table->HitTestGrid(GVPPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)), cell);
    QVERIFY(table->DoAutoEditLabel(&f->editor));
    QCOMPARE(table->GetEditCell(), cell);
    QVERIFY(f->cellEditor());
    QCOMPARE(f->cellEditor()->pos(), QPoint(r.left + 23, r.top + 23));
}

void tst_GVXTableDesigner::editorLinesTakeTheTableAlignment_data()
{
    QTest::addColumn<int>("tableAlign");
    QTest::addColumn<int>("lineAlign");
    QTest::newRow("0 left") << 0 << int(Qt::AlignLeft);
    QTest::newRow("1 centre both ways") << 1 << int(Qt::AlignCenter);
    QTest::newRow("2 right") << 2 << int(Qt::AlignRight);
    QTest::newRow("other right") << 5 << int(Qt::AlignRight);
}

void tst_GVXTableDesigner::editorLinesTakeTheTableAlignment()
{
    QFETCH(int, tableAlign);
    QFETCH(int, lineAlign);
    GVXNewTableShape* table = f->draw(QPoint(40, 40), QPoint(340, 240));
    QVERIFY(table);
    table->SetTextHorzAlignment(unsigned(tableAlign));
    GVPCell* cell = table->cell(0, 0);
    // The cell's own alignment does not count.
    cell->m_nHAlign = 0;
    // The line break makes two text blocks. Alignment belongs to a block, so the loop below checks
    // both.
    cell->m_strText = QStringLiteral("first\nsecond");
    const GVPRect r = cell->GetCurrentBoundRect();
    QTest::mouseDClick(&f->editor, Qt::LeftButton, Qt::NoModifier, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    QTextEdit* box = f->cellEditor();
    QVERIFY(box);
    QCOMPARE(box->toPlainText(), QStringLiteral("first\nsecond"));
    QCOMPARE(box->document()->blockCount(), 2);
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        QCOMPARE(int(b.blockFormat().alignment()), lineAlign);
}

void tst_GVXTableDesigner::cellTextOption_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("align");
    // Horizontal 1 brings AlignVCenter along by itself, and the vertical value then adds its own
    // flag, so vertical 0 ends up with AlignVCenter and AlignTop. Left and right bring no vertical
    // flag.
    QTest::newRow("centre, top: both vertical flags") << 1 << 0 << int(Qt::AlignHCenter | Qt::AlignVCenter | Qt::AlignTop);
    QTest::newRow("centre, middle") << 1 << 1 << int(Qt::AlignHCenter | Qt::AlignVCenter);
    QTest::newRow("centre, bottom") << 1 << 2 << int(Qt::AlignHCenter | Qt::AlignVCenter | Qt::AlignBottom);
    QTest::newRow("right, middle") << 2 << 1 << int(Qt::AlignRight | Qt::AlignVCenter);
    QTest::newRow("left, top") << 0 << 0 << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("left, bottom") << 0 << 2 << int(Qt::AlignLeft | Qt::AlignBottom);
    QTest::newRow("other values: left, no vertical flag") << 7 << 9 << int(Qt::AlignLeft);
}

void tst_GVXTableDesigner::cellTextOption()
{
    QFETCH(int, h);
    QFETCH(int, v);
    QFETCH(int, align);
    CGVPNewTableCell cell;
    cell.m_nHAlign = h;
    cell.m_nVAlign = v;
    const QTextOption option = GVXNewTableShape::GetCellTextOption(cell);
    QCOMPARE(int(option.alignment()), align);
    QCOMPARE(option.wrapMode(), QTextOption::NoWrap);
}

QTEST_MAIN(tst_GVXTableDesigner)
#include "tst_gvxtabledesigner.moc"
