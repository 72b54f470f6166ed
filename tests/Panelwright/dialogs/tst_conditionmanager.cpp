// The condition manager as an engineer drives it: its table, menus, New,
// Copy, Modify, Delete, the type chosen in the cell and the sub dialog's
// pickers, judged by the project's conditions and by the project file read
// back.
#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Panelwright/dialogs/chmiconditionmanagerdlg.h"
#include "Panelwright/dialogs/chmiconditionsetdlg.h"
#include "Panelwright/dialogs/chmisubcondidlg.h"
#include "Panelwright/dialogs/chmitagexpressdlg.h"
#include "Panelwright/dialogs/comboboxdelegate2.h"
#include "Panelwright/dialogs/tagconditonmodel.h"
#include "Vantor/core/workspaceobj.h"
#include "dialogdriver.h"
#include "kernel/items/conditionobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <memory>

namespace {

// One condition in plain values. result is the first action text, which the table does not show,
// and action is the second, which it does.
struct Row
{
    QString expression;
    int type;
    QString result;
    QString action;
};

// Goes straight to the project, past the model and the dialogs. The condition is created here and
// not deleted here; the project's list hands out the same pointer later.
void appendRow(CWorkSpaceObj &project, const Row &row)
{
    auto *condition = new CConditionObj;
    condition->m_strExpression = row.expression;
    condition->m_nConditionType = row.type;
    condition->m_strResult = row.result;
    condition->m_strAction = row.action;
    project.AddCondition(condition);
}

// The starting project of each test. The rows differ in every way the tests compare: both types
// occur, and the middle row has an empty first action text while the others have one, so a lost or
// swapped field shows up.
const Row kRows[] = {
    {"Level>90", 0, "hit", "high,1"},
    {"Level<10", 1, "", "low,1"},
    {"Pump==1", 0, "run", "count,count+1"},
};

// Each condition as "expression|type|first action|second action".
QStringList rows(const QList<CConditionObj *> &list)
{
    // The two texts go in through one arg() call, which fills %3 and %4 in a single pass, so a
    // percent sign in the first action text is not taken for a place to fill. The second starting
    // row reads "Level<10|1||low,1".
    QStringList out;
    for (const CConditionObj *c : list)
        out << QStringLiteral("%1|%2|%3|%4").arg(c->m_strExpression).arg(c->m_nConditionType).arg(c->m_strResult,
                                                                                                 c->m_strAction);
    return out;
}

// Built from the constants and not from the project, so a comparison with rows() notices a change
// that reached the project.
QStringList startRows()
{
    QStringList out;
    for (const Row &r : kRows)
        out << QStringLiteral("%1|%2|%3|%4").arg(r.expression).arg(r.type).arg(r.result, r.action);
    return out;
}

// Clicks the real button, so the dialog's own checks run. A dialog that refuses the entry stays
// visible and is reported as rejected; otherwise its own result is passed on.
int pressOk(QDialog &d)
{
    QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    return d.isVisible() ? int(QDialog::Rejected) : d.result();
}

// No visibility check is made here: the dialog's result is returned as it stands after the click.
int pressCancel(QDialog &d)
{
    QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    return d.result();
}

// What an engineer types into the sub dialog.
struct SubEntry
{
    // The type is given as the combo box's text, "=True" or "=False", while the condition stores
    // the entry's position, 0 or 1.
    QString condition;
    QString type;
    QString action;
};

// The sub dialog's fields as it opened: "condition|type|action".
QString subFields(QDialog &d)
{
    // Reads the widgets and not the members, so it tells what the user would see. A sub dialog
    // opened for a new condition gives "|=True|".
    return QStringLiteral("%1|%2|%3")
        .arg(DialogDriver::child<QLineEdit>(d, "editCondition")->text(),
             DialogDriver::child<QComboBox>(d, "comboType")->currentText(),
             DialogDriver::child<QLineEdit>(d, "editExpress")->text());
}

// The fields are filled in before Cancel as well, so a cancelled case proves that real input was
// dropped and not merely that nothing was typed.
int fillSub(QDialog &d, const SubEntry &e, bool ok = true)
{
    DialogDriver::type(d, "editCondition", e.condition);
    DialogDriver::choose(d, "comboType", e.type);
    DialogDriver::type(d, "editExpress", e.action);
    return ok ? pressOk(d) : pressCancel(d);
}

} // namespace

// Each test gets a fresh project with the three starting rows. open() puts a manager on it, and
// the test then drives it by clicks and menu commands. Dialogs that a command opens are answered
// inside that command by the functions queued in m_driver.answers, so these must be queued
// beforehand. The driver's shown and messages record what came up, and the results are read from
// the project as well as from the table.
class tst_ConditionManager : public QObject
{
    Q_OBJECT
private:
    // Holds the project file that savedAndReopened() writes; the directory is removed with the
    // test object.
    QTemporaryDir m_dir;
    DialogDriver m_driver;
    // The dialog works on this project through a plain pointer, and the tester watches the
    // dialog's model. The three therefore have to go in reverse order, as cleanup() does.
    std::unique_ptr<CWorkSpaceObj> m_project;
    std::unique_ptr<CHMIConditionManagerDlg> m_dlg;
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    // Replaces the manager and its tester. The helpers below use m_dlg directly, so a test has to
    // call this before them.
    CHMIConditionManagerDlg &open()
    {
        m_dlg.reset(new CHMIConditionManagerDlg(m_project.get()));
        // The tester checks the model's consistency whenever it signals a change, and reports a
        // breach as a failure of the running test.
        m_tester.reset(new QAbstractItemModelTester(m_dlg->m_pModel,
                                                    QAbstractItemModelTester::FailureReportingMode::QtTest));
        m_dlg->show();
        m_dlg->activateWindow();
        // Key input and focus need an active window. A window that does not become active only
        // gives a warning here; the tests that depend on focus check it themselves.
        if (!QTest::qWaitForWindowActive(m_dlg.get()))
            qWarning("manager not active");
        return *m_dlg;
    }
    QTableView &table() { return *m_dlg->listVars; }
    // Finds the editor open in a cell, or null. Item views make their editors children of the
    // viewport, and a closed editor can linger there hidden until its deferred deletion, hence the
    // test for visibility.
    QWidget *openEditor()
    {
        for (QWidget *w : table().viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w->isVisible() && (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)))
                return w;
        }
        return nullptr;
    }
    // The centre in viewport coordinates, which is why the clicks go to the viewport and not to
    // the table itself.
    QPoint cell(int row, int column)
    {
        return table().visualRect(m_dlg->m_pModel->index(row, column)).center();
    }
    // The keys let a later click extend the selection with Ctrl instead of replacing it.
    void clickCell(int row, int column, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mouseClick(table().viewport(), Qt::LeftButton, keys, cell(row, column));
    }
    // A right click on the table: its menu entry of that text, clicked.
    bool contextEntry(const QString &text)
    {
        // The event is sent to the viewport directly, with the position given both locally and on
        // the screen. sendEvent() returns with the menu still open, so the menu can be looked up
        // and clicked afterwards.
        const QPoint at = table().rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, table().viewport()->mapToGlobal(at));
        QApplication::sendEvent(table().viewport(), &event);
        const QList<QMenu *> menus = m_dlg->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
        if (menus.isEmpty())
            return false;
        // Menus of earlier right clicks may still be children of the dialog, so the last one is
        // taken as the newest.
        QMenu *menu = menus.last();
        if (!QTest::qWaitForWindowExposed(menu))
            return false;
        for (QAction *action : menu->actions()) {
            if (action->text() == text) {
                // A real click at the entry's place, so a disabled entry would not fire. True says
                // that the entry was there and was clicked, not that it had an effect.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return true;
            }
        }
        return false;
    }

private slots:
    void initTestCase() { m_driver.start(m_dir); }
    void cleanupTestCase() { DialogDriver::stop(); }
    void init()
    {
        // One driver serves the whole class, so it is moved on before each test; the tests compare
        // shown and messages as complete lists.
        m_driver.next();
        m_project.reset(new CWorkSpaceObj);
        for (const Row &r : kRows)
            appendRow(*m_project, r);
        // The rows were just added by hand. Clearing the flag lets IsModified() later speak only
        // of what the test did.
        m_project->m_bModified = false;
    }
    void cleanup()
    {
        // The tester goes first because it watches the dialog's model, and the dialog goes before
        // the project it points to.
        m_tester.reset();
        m_dlg.reset();
        m_project.reset();
    }

    // The model on its own, watched while it is edited, grown and cut.
    void modelThroughChanges()
    {
        TagConditonModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.SetConditions(m_project->Conditions());
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 3);
        // The table is flat: a cell has no rows or columns beneath it. A model that gave its full
        // count here would look like an endless tree to views and to the tester.
        QCOMPARE(model.rowCount(model.index(0, 0)), 0);
        QCOMPARE(model.columnCount(model.index(0, 0)), 0);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("condition"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Type"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("math expression"));
        // There is no sixth column, so the plain numbering from 1 answers: section 5 gives 6.
        QCOMPARE(model.headerData(5, Qt::Horizontal).toInt(), 6);
        QCOMPARE(model.headerData(0, Qt::Vertical).toInt(), 1);
        QCOMPARE(model.headerData(2, Qt::Vertical).toInt(), 3);
        QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("Level<10"));
        QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("1"));
        QCOMPARE(model.data(model.index(1, 2), Qt::EditRole).toString(), QStringLiteral("low,1"));
        // The first action text is not shown.
        for (int column = 0; column < 3; ++column)
            QVERIFY(model.data(model.index(0, column)).toString() != QLatin1String("hit"));
        QVERIFY(!model.data(model.index(1, 2), Qt::ToolTipRole).isValid());
        // Row 3 lies past the end, so index() gives an invalid index and data() must answer it
        // with an invalid value.
        QVERIFY(!model.data(model.index(3, 0)).isValid());
        // The hint has to hold the whole text in the application font, as the table does not wrap
        // words; it may be larger.
        const QSize hint = model.data(model.index(2, 2), Qt::SizeHintRole).toSize();
        QVERIFY(hint.height() >= QFontMetrics(QApplication::font()).height());
        QVERIFY(hint.width() >= QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("count,count+1")));
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
        QVERIFY(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
        QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsSelectable);
        QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsEnabled);

        // Two blank rows go in before row 1, so "Level<10" moves from row 1 to row 3. A blank row
        // has an empty expression and type 0.
        QVERIFY(model.insertRows(1, 2));
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.data(model.index(1, 0)).toString(), QString());
        QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("0"));
        QCOMPARE(model.data(model.index(3, 0)).toString(), QStringLiteral("Level<10"));
        // Inserted rows are the model's own: the project keeps its three.
        QCOMPARE(m_project->Conditions().size(), 3);
        // Writing to a blank row before removing it shows that the model's own rows can be edited
        // like the others.
        QVERIFY(model.setData(model.index(1, 2), QStringLiteral("blank,1")));
        QVERIFY(model.removeRows(1, 2));
        QCOMPARE(model.rowCount(), 3);
        // Ranges that do not fit entirely are refused as a whole: rows 2 and 3 are asked for where
        // the last is 2, a negative start is refused, and with three rows the last place to insert
        // is 3.
        QVERIFY(!model.removeRows(2, 2));
        QVERIFY(!model.removeRows(-1, 1));
        QVERIFY(!model.insertRows(4, 1));
        // The same pointer, not an equal copy: after growing and shrinking, the model still works
        // on the project's own conditions.
        QCOMPARE(model.Condition(1), m_project->Conditions().at(1));

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // With three rows, row 3 does not exist. The call must pass without a signal, as views
        // would otherwise refresh a missing row.
        model.UpdateCondition(3, m_project->Conditions().at(0));
        QCOMPARE(changed.count(), 0);
        model.UpdateCondition(1, m_project->Conditions().at(0));
        // One signal for each of the three columns. Row 1 now shows the first condition, the same
        // one as row 0.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("Level>90"));

        auto *more = new CConditionObj;
        more->m_strExpression = QStringLiteral("ticks>5");
        // The test gives the new condition to both sides, because the model was handed the list of
        // conditions and not the project.
        m_project->AddCondition(more);
        model.AppendCondition(more);
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.data(model.index(3, 0)).toString(), QStringLiteral("ticks>5"));
    }

    void setDataCells_data()
    {
        // The value is a QVariant because the type may arrive as a number or as text. An empty
        // "after" stands for a row that does not exist; the test then compares the whole project
        // with its starting rows.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("after");   // the row's condition afterwards
        QTest::newRow("expression") << 1 << 0 << QVariant(QStringLiteral("Level<5")) << int(Qt::EditRole) << true
                                    << "Level<5|1||low,1";
        QTest::newRow("expression emptied") << 1 << 0 << QVariant(QString()) << int(Qt::EditRole) << true
                                            << "|1||low,1";
        QTest::newRow("type as number") << 1 << 1 << QVariant(0) << int(Qt::EditRole) << true << "Level<10|0||low,1";
        QTest::newRow("type as text") << 0 << 1 << QVariant(QStringLiteral("1")) << int(Qt::EditRole) << true
                                      << "Level>90|1|hit|high,1";
        QTest::newRow("action") << 0 << 2 << QVariant(QStringLiteral("high,2#low,0")) << int(Qt::EditRole) << true
                                << "Level>90|0|hit|high,2#low,0";
        QTest::newRow("display role refused") << 0 << 2 << QVariant(QStringLiteral("x,1")) << int(Qt::DisplayRole)
                                              << false << "Level>90|0|hit|high,1";
        QTest::newRow("column beyond") << 0 << 3 << QVariant(QStringLiteral("x,1")) << int(Qt::EditRole) << false
                                       << "Level>90|0|hit|high,1";
        QTest::newRow("row beyond") << 3 << 2 << QVariant(QStringLiteral("x,1")) << int(Qt::EditRole) << false << "";
    }
    void setDataCells()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(int, role);
        QFETCH(bool, stored);
        QFETCH(QString, after);
        TagConditonModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.SetConditions(m_project->Conditions());
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // For "row beyond" and "column beyond" index() already gives an invalid index, so these
        // cases test that setData() refuses it.
        QCOMPARE(model.setData(model.index(row, column), value, role), stored);
        // A stored cell signals once, unlike UpdateCondition(), which signals for the three
        // columns. A refused one must stay silent.
        QCOMPARE(changed.count(), stored ? 1 : 0);
        // The case with row 3 has no condition to look up, so at(row) must not be reached for it.
        if (!after.isEmpty())
            QCOMPARE(rows(m_project->Conditions()).at(row), after);
        else
            QCOMPARE(rows(m_project->Conditions()), startRows());
    }

    // The window as it opens: its parts, menus and the rows of the project;
    // Quit only closes.
    void managerWindow()
    {
        CHMIConditionManagerDlg &dlg = open();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Condition Manager"));
        QCOMPARE(dlg.size(), QSize(855, 590));
        QCOMPARE(dlg.frmMenu->frameShape(), QFrame::StyledPanel);
        QCOMPARE(dlg.frmMenu->frameShadow(), QFrame::Raised);
        // The menu bar covers its frame.
        QTRY_COMPARE(dlg.m_pMenuBar->geometry(), dlg.frmMenu->geometry());
        QVERIFY(dlg.m_pMenuBar->isVisible());
        QVERIFY(dlg.frmMenu->geometry().bottom() < dlg.listVars->geometry().top());
        QStringList titles;
        QStringList entries;
        // The entries of both menus go into one list, with "-" for a separator, so the single
        // comparison below also fixes which menu comes first.
        for (QAction *top : dlg.m_pMenuBar->actions()) {
            titles << top->text();
            for (QAction *a : top->menu()->actions()) {
                entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
                if (!a->isSeparator())
                    QVERIFY2(!a->icon().pixmap(16).isNull(), qPrintable(a->text()));
            }
        }
        QCOMPARE(titles, (QStringList{"File", "Edit"}));
        QCOMPARE(entries, (QStringList{"Open...", "Save...", "Quit...", "New condition...", "Copy condition...",
                                       "Modify condition...", "Delete...", "-", "Select all..."}));
        QCOMPARE(dlg.m_pActOpen->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_O));
        // Open and Save have nothing to do: shown, not offered.
        QVERIFY(!dlg.m_pActOpen->isEnabled());
        QVERIFY(!dlg.m_pActSave->isEnabled());

        // Read through the table's own model, so this also proves that the view was given the
        // model with the project's rows.
        QCOMPARE(table().model()->rowCount(), 3);
        QCOMPARE(table().model()->index(2, 0).data().toString(), QStringLiteral("Pump==1"));
        QCOMPARE(table().selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(!table().wordWrap());
        QVERIFY(table().horizontalHeader()->stretchLastSection());
        QVERIFY(!table().horizontalHeader()->highlightSections());
        auto *delegate = qobject_cast<ComboBoxDelegate2 *>(table().itemDelegateForColumn(1));
        QVERIFY(delegate);
        // The order matters: an entry's position is the stored type, so "=True" is 0 and "=False"
        // is 1.
        QCOMPARE(delegate->m_lstEntries, (QStringList{"=True", "=False"}));

        QVERIFY(DialogDriver::command(*m_dlg, QStringLiteral("File"), QStringLiteral("Quit...")));
        QTRY_VERIFY(!dlg.isVisible());
        // Quit ends with Accepted although nothing is saved or asked, so the result says nothing
        // about whether a change was made.
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(rows(m_project->Conditions()), startRows());
        QVERIFY(!m_project->IsModified());
        QVERIFY(m_driver.messages.isEmpty());
    }

    // Closing by the frame asks nothing and changes nothing.
    void closedByFrame()
    {
        CHMIConditionManagerDlg &dlg = open();
        // close() returns true only if the dialog accepts the close event, so a refusal would fail
        // here before visibility is looked at.
        QVERIFY(dlg.close());
        QVERIFY(!dlg.isVisible());
        QVERIFY(m_driver.messages.isEmpty());
        QCOMPARE(rows(m_project->Conditions()), startRows());
    }

    // The right click's menu: entries, tips, icons and Select All.
    void contextMenu()
    {
        CHMIConditionManagerDlg &dlg = open();
        QVERIFY(contextEntry(QStringLiteral("Select All")));
        // contextEntry() has already clicked the entry, so the selection can be read at once. The
        // menu object is still there afterwards and is examined next.
        QCOMPARE(table().selectionModel()->selectedRows().size(), 3);
        QMenu *menu = dlg.findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly).last();
        QStringList entries;
        QStringList tips;
        for (const QAction *a : menu->actions()) {
            entries << a->text();
            tips << a->statusTip();
            QVERIFY2(!a->icon().pixmap(16).isNull(), qPrintable(a->text()));
        }
        QCOMPARE(entries, (QStringList{"Add", "Copy", "Edit", "Delete", "Select All"}));
        QCOMPARE(tips, (QStringList{"Add New Tag...", "Copy", "Edit", "Delete", "Select All"}));
        // Select All from the menu bar too: every row marked in the picture.
        table().clearSelection();
        QVERIFY(DialogDriver::command(*m_dlg, QStringLiteral("Edit"), QStringLiteral("Select all...")));
        const QImage image = table().viewport()->grab().toImage();
        for (int row = 0; row < 3; ++row) {
            // Column 2 is the last and is stretched, and its texts are short, so a point 4 pixels
            // from its right edge shows the background and not a letter.
            const QRect r = table().visualRect(table().model()->index(row, 2));
            QCOMPARE(image.pixelColor(r.right() - 4, r.center().y()),
                     table().palette().color(QPalette::Active, QPalette::Highlight));
        }
    }

    // New condition: the sub dialog opens empty on "=True"; an accepted
    // entry is appended with its type and action, a cancelled one is not.
    void addCondition_data()
    {
        // "via" names the entry to use: "Add" is on the context menu, anything else is looked up
        // in the Edit menu. "added" is the expected new row, empty when none may appear.
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("added");
        QTest::newRow("=True from the context menu") << "Add" << "Level > 50" << "=True" << "Pump,1" << true
                                                     << "Level > 50|0||Pump,1";
        QTest::newRow("=False from the menu bar") << "New condition..." << "Pump" << "=False" << "count,count+1"
                                                  << true << "Pump|1||count,count+1";
        // Empty fields are accepted as they are: the condition is added with type 0 and three
        // empty texts.
        QTest::newRow("empty fields stored") << "Add" << "" << "=True" << "" << true << "|0||";
        QTest::newRow("cancelled") << "Add" << "Level > 50" << "=False" << "Pump,1" << false << "";
    }
    void addCondition()
    {
        QFETCH(QString, via);
        QFETCH(QString, condition);
        QFETCH(QString, type);
        QFETCH(QString, action);
        QFETCH(bool, ok);
        QFETCH(QString, added);
        open();
        QString opened;
        QString title;
        // Title and fields are read before fillSub() changes them. The answer is queued before the
        // command, since the sub dialog opens and closes within it.
        m_driver.answers << [&](QDialog &d) {
            title = d.windowTitle();
            opened = subFields(d);
            return fillSub(d, {condition, type, action}, ok);
        };
        if (via == QLatin1String("Add"))
            QVERIFY(contextEntry(via));
        else
            QVERIFY(DialogDriver::command(*m_dlg, QStringLiteral("Edit"), via));
        QCOMPARE(m_driver.shown, QStringList{"CHMISubCondiDlg"});
        QCOMPARE(title, QStringLiteral("Sub Condition"));
        QCOMPARE(opened, QStringLiteral("|=True|"));
        // The starting rows must stay as they were, with the new one behind them, so the whole
        // list is compared and not just its end.
        QStringList expected = startRows();
        if (!added.isEmpty())
            expected << added;
        QCOMPARE(rows(m_project->Conditions()), expected);
        QCOMPARE(table().model()->rowCount(), expected.size());
        // Cancelling must leave the project unmodified, even though the sub dialog was open and
        // filled in.
        QCOMPARE(m_project->IsModified(), ok);
        if (ok) {
            QCOMPARE(table().model()->index(3, 0).data().toString(), condition);
            // Takes the second field of the expected row: "Pump|1||count,count+1" gives "1", the
            // type as the table shows it.
            QCOMPARE(table().model()->index(3, 1).data().toString(), added.section(QLatin1Char('|'), 1, 1));
            QCOMPARE(table().model()->index(3, 2).data().toString(), action);
        }
    }

    // Copy takes the current row with every field, the first action text
    // too, whichever row is last.
    void copyCurrentRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("first row") << 0;
        QTest::newRow("middle row") << 1;
        QTest::newRow("last row") << 2;
    }
    void copyCurrentRow()
    {
        QFETCH(int, row);
        open();
        // The click makes the row current, which is what Copy goes by.
        clickCell(row, 2);
        QVERIFY(contextEntry(QStringLiteral("Copy")));
        QCOMPARE(m_project->Conditions().size(), 4);
        QCOMPARE(rows(m_project->Conditions()).last(), startRows().at(row));
        // The copy must be another object, or deleting or editing one of the two rows would hit
        // both.
        QVERIFY(m_project->Conditions().last() != m_project->Conditions().at(row));
        QCOMPARE(table().model()->index(3, 0).data().toString(), QLatin1String(kRows[row].expression.toLatin1()));
        QVERIFY(m_project->IsModified());
        QVERIFY(m_driver.shown.isEmpty());
        // The copy is its own: a change to it leaves its source.
        QVERIFY(table().model()->setData(table().model()->index(3, 2), QStringLiteral("other,1")));
        QCOMPARE(rows(m_project->Conditions()).at(row), startRows().at(row));
    }

    // Without conditions there is no current row: Copy, Modify and Delete
    // do nothing, Delete still asks.
    void withoutRows()
    {
        // The rows are cleared before open(), so the manager starts on an empty model.
        m_project->ClearAllCondition();
        CHMIConditionManagerDlg &dlg = open();
        QVERIFY(contextEntry(QStringLiteral("Copy")));
        QVERIFY(DialogDriver::command(*m_dlg, QStringLiteral("Edit"), QStringLiteral("Modify condition...")));
        // Yes is the harder case: even a confirmed Delete must cope with there being no row.
        m_driver.messageAnswer = QMessageBox::Yes;
        dlg.VariableDelete();
        QCOMPARE(m_driver.messages.size(), 1);
        QVERIFY(m_project->Conditions().isEmpty());
        QCOMPARE(table().model()->rowCount(), 0);
        QVERIFY(m_driver.shown.isEmpty());
    }

    // Modify and the double click fill the sub dialog from the row; an
    // accepted edit goes into that condition, a cancelled one leaves it.
    void modifyCondition_data()
    {
        // "opened" is what the sub dialog must show at first, and "after" is the whole condition
        // afterwards. The sub dialog has no field for the first action text, so "hit" and "run"
        // have to survive an accepted edit.
        QTest::addColumn<QString>("via");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("after");
        QTest::newRow("Edit on the current row") << "Edit" << 1 << "Level<10|=False|low,1" << true
                                                 << "Level<=10|0||low,2";
        QTest::newRow("menu bar keeps the first action text") << "Modify condition..." << 0
                                                             << "Level>90|=True|high,1" << true
                                                             << "Level<=10|0|hit|low,2";
        QTest::newRow("double click") << "double" << 2 << "Pump==1|=True|count,count+1" << true
                                      << "Level<=10|0|run|low,2";
        QTest::newRow("cancelled") << "Edit" << 1 << "Level<10|=False|low,1" << false << "Level<10|1||low,1";
    }
    void modifyCondition()
    {
        QFETCH(QString, via);
        QFETCH(int, row);
        QFETCH(QString, opened);
        QFETCH(bool, ok);
        QFETCH(QString, after);
        CHMIConditionManagerDlg &dlg = open();
        QString shown;
        QString title;
        m_driver.answers << [&](QDialog &d) {
            title = d.windowTitle();
            shown = subFields(d);
            // The same input is used for every row. On row 0 it turns "Level>90|0|hit|high,1" into
            // "Level<=10|0|hit|low,2".
            return fillSub(d, {QStringLiteral("Level<=10"), QStringLiteral("=True"), QStringLiteral("low,2")}, ok);
        };
        // The spy starts once the manager is open, so signals from filling the model are not
        // counted.
        QSignalSpy changed(dlg.m_pModel, &QAbstractItemModel::dataChanged);
        if (via == QLatin1String("double")) {
            clickCell(row, 0);
            QTest::mouseDClick(table().viewport(), Qt::LeftButton, {}, cell(row, 0));
        } else {
            clickCell(row, 0);
            if (via == QLatin1String("Edit"))
                QVERIFY(contextEntry(via));
            else
                QVERIFY(DialogDriver::command(*m_dlg, QStringLiteral("Edit"), via));
        }
        QCOMPARE(m_driver.shown, QStringList{"CHMISubCondiDlg"});
        QCOMPARE(title, QStringLiteral("Sub Condition"));
        QCOMPARE(shown, opened);
        QStringList expected = startRows();
        // Only the one row is replaced in the expectation, so an edit that landed in another
        // condition would fail here.
        expected[row] = after;
        QCOMPARE(rows(m_project->Conditions()), expected);
        QCOMPARE(m_project->Conditions().size(), 3);
        // An accepted edit refreshes the three cells of the row, one signal each. A cancelled one
        // must give none.
        QCOMPARE(changed.count(), ok ? 3 : 0);
        QCOMPARE(table().model()->index(row, 0).data().toString(), after.section(QLatin1Char('|'), 0, 0));
        QCOMPARE(m_project->IsModified(), ok);
    }

    // Delete asks first; each selected row goes once, highest first.
    void deleteConditions_data()
    {
        // In the points x is the row and y the column. "left" lists the starting positions of the
        // rows that remain, so {0, 2} means that the middle one went.
        QTest::addColumn<QList<QPoint>>("clicks");   // (row, column), the later ones with Ctrl
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<int>>("left");
        QTest::newRow("nothing selected") << QList<QPoint>{} << int(QMessageBox::Yes) << QList<int>{0, 1, 2};
        QTest::newRow("answered No") << QList<QPoint>{{1, 0}} << int(QMessageBox::No) << QList<int>{0, 1, 2};
        QTest::newRow("two cells of one row") << QList<QPoint>{{1, 0}, {1, 2}} << int(QMessageBox::Yes)
                                              << QList<int>{0, 2};
        QTest::newRow("rows 1 and 3") << QList<QPoint>{{0, 1}, {2, 1}} << int(QMessageBox::Yes) << QList<int>{1};
        QTest::newRow("every row") << QList<QPoint>{{2, 0}, {0, 0}, {1, 0}} << int(QMessageBox::Yes) << QList<int>{};
    }
    void deleteConditions()
    {
        QFETCH(QList<QPoint>, clicks);
        QFETCH(int, answer);
        QFETCH(QList<int>, left);
        open();
        // With single cells selectable, two cells of one row stay two.
        table().setSelectionBehavior(QAbstractItemView::SelectItems);
        // The first click selects afresh and the later ones add to it. In "every row" the clicks
        // come out of order, so the selection is not sorted for the dialog.
        for (int i = 0; i < clicks.size(); ++i)
            clickCell(clicks[i].x(), clicks[i].y(), i ? Qt::ControlModifier : Qt::NoModifier);
        // Makes sure of the premise: in "two cells of one row" two cells really are selected, and
        // the row must still be removed once. Removing it twice would take the row that moved up.
        QCOMPARE(table().selectionModel()->selectedIndexes().size(), clicks.size());
        m_driver.messageAnswer = answer;
        QVERIFY(contextEntry(QStringLiteral("Delete")));
        // The question comes up even when nothing is selected, so this holds for every case.
        QCOMPARE(m_driver.messages, QStringList{"Do you really need to delete all selected conditions? The deleted "
                                                "conditions cannot be recovered!"});
        QStringList expected;
        // Rows have to go from the highest down: with rows 0 and 2 selected, removing 0 first
        // would move the other to 1 and leave position 2 pointing past the end.
        for (int row : left)
            expected << startRows().at(row);
        QCOMPARE(rows(m_project->Conditions()), expected);
        QCOMPARE(table().model()->rowCount(), left.size());
        for (int row = 0; row < left.size(); ++row)
            QCOMPARE(table().model()->index(row, 0).data().toString(), expected.at(row).section(QLatin1Char('|'), 0, 0));
        // The project counts as changed only if a condition really went; No or an empty selection
        // leaves three rows and a clear flag.
        QCOMPARE(m_project->IsModified(), left.size() != 3);
    }

    // The type in the cell: a double click opens the sub dialog (cancelled
    // here), then the cell's editor; the combo box opens on the type and
    // stores the chosen entry's position. The action cell edits as text.
    void typeInCell_data()
    {
        // "key" moves the combo box in the type column and is 0 where no combo box opens. "=False
        // stays" presses Down on the last entry, which must not wrap round to the first.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        QTest::newRow("=True to =False") << 0 << 1 << "=True" << int(Qt::Key_Down) << "Level>90|1|hit|high,1";
        QTest::newRow("=False to =True") << 1 << 1 << "=False" << int(Qt::Key_Up) << "Level<10|0||low,1";
        QTest::newRow("=False stays") << 1 << 1 << "=False" << int(Qt::Key_Down) << "Level<10|1||low,1";
        QTest::newRow("action as text") << 2 << 2 << "count,count+1" << 0 << "Pump==1|0|run|count,2";
        QTest::newRow("expression not in place") << 2 << 0 << "" << 0 << "Pump==1|0|run|count,count+1";
    }
    void typeInCell()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, opened);
        QFETCH(int, key);
        QFETCH(QString, after);
        open();
        // The double click opens the sub dialog before the cell's editor. Cancelling it leaves the
        // condition alone, so the change checked below comes from the cell.
        m_driver.answers << [](QDialog &d) { return pressCancel(d); };
        clickCell(row, column);
        QTest::mouseDClick(table().viewport(), Qt::LeftButton, {}, cell(row, column));
        QCOMPARE(m_driver.shown, QStringList{"CHMISubCondiDlg"});
        // The expression column is not editable, so no editor may open there.
        if (column == 0) {
            QVERIFY(!openEditor());
        } else if (column == 1) {
            auto *box = qobject_cast<QComboBox *>(openEditor());
            QVERIFY(box);
            QTRY_VERIFY(box->hasFocus());
            QCOMPARE(box->count(), 2);
            QCOMPARE(box->currentText(), opened);
            // The arrow key only moves the choice in the box; Enter commits it to the model and
            // closes the editor.
            QTest::keyClick(box, Qt::Key(key));
            QTest::keyClick(box, Qt::Key_Enter);
        } else {
            auto *edit = qobject_cast<QLineEdit *>(openEditor());
            QVERIFY(edit);
            QTRY_VERIFY(edit->hasFocus());
            QCOMPARE(edit->text(), opened);
            DialogDriver::retype(edit, QStringLiteral("count,2"));
            QTest::keyClick(edit, Qt::Key_Return);
        }
        // The editor closes with some delay, so the test waits for that before it reads the
        // result.
        QTRY_VERIFY(!openEditor());
        QCOMPARE(rows(m_project->Conditions()).at(row), after);
        QCOMPARE(table().model()->index(row, 1).data().toString(), after.section(QLatin1Char('|'), 1, 1));
        // A committed cell counts as a change, the same value too.
        QCOMPARE(m_project->IsModified(), column != 0);
    }

    // The delegate's parts on their own.
    void typeDelegate()
    {
        open();
        auto *delegate = qobject_cast<ComboBoxDelegate2 *>(table().itemDelegateForColumn(1));
        const QModelIndex second = table().model()->index(1, 1);
        // The rectangle is all the delegate needs from the option here: the editor is expected to
        // fill exactly that cell.
        QStyleOptionViewItem option;
        option.rect = table().visualRect(second);
        // The viewport is the editor's parent, but the pointer deletes it first, at the end of the
        // test; Qt then takes it off the parent's list.
        std::unique_ptr<QWidget> editor(delegate->createEditor(table().viewport(), option, second));
        auto *box = qobject_cast<QComboBox *>(editor.get());
        QVERIFY(box);
        delegate->setEditorData(box, second);
        QCOMPARE(box->currentText(), QStringLiteral("=False"));
        delegate->updateEditorGeometry(box, option, second);
        QCOMPARE(box->geometry(), option.rect);
        // Choosing position 0 and handing the box to setModelData() must store 0 in the project's
        // own condition, which had type 1.
        box->setCurrentIndex(0);
        delegate->setModelData(box, table().model(), second);
        QCOMPARE(m_project->Conditions().at(1)->m_nConditionType, 0);
    }

    // A condition added with "=False" and a copy are saved in the project
    // file; read back, the types and both action texts are as made.
    void savedAndReopened()
    {
        open();
        m_driver.answers << [](QDialog &d) {
            return fillSub(d, {QStringLiteral("Level > 50"), QStringLiteral("=False"), QStringLiteral("Pump,0")});
        };
        QVERIFY(contextEntry(QStringLiteral("Add")));
        // A click makes the first row current again, whatever Add left behind, so the copy is
        // known to come from row 0.
        clickCell(0, 0);
        QVERIFY(contextEntry(QStringLiteral("Copy")));
        // Taken before saving, so the file is compared with what the dialogs made and not with the
        // starting rows.
        const QStringList made = rows(m_project->Conditions());
        QCOMPARE(made.size(), 5);
        QCOMPARE(made.at(3), QStringLiteral("Level > 50|1||Pump,0"));
        QCOMPARE(made.at(4), startRows().at(0));
        const QString file = m_dir.filePath(QStringLiteral("conditions.dcp"));
        QVERIFY(m_project->SaveDocument(file));
        CWorkSpaceObj again;
        QVERIFY(again.OpenDocument(file));
        QCOMPARE(rows(again.Conditions()), made);
        // Checked as a number too, since the type is what a wrongly read file could drop back to
        // its default of 0.
        QCOMPARE(again.Conditions().at(3)->m_nConditionType, 1);
        // And shown so when the manager opens on it again.
        CHMIConditionManagerDlg reopened(&again);
        QCOMPARE(reopened.m_pModel->index(3, 1).data().toString(), QStringLiteral("1"));
    }

    // A page's own conditions: the page's list is edited and its document
    // marked changed; the project's list stays as it was.
    void pageConditions()
    {
        // The data model is declared before the dialog, so the dialog, which holds the page's
        // pointer, is destroyed first.
        CGVDataModel model;
        auto *page = new CGVPage(&model, 0);
        model.InsertPage(page);
        // Inserting the page may count as a change, so the flag is cleared for IsModified() below
        // to tell of the added condition alone.
        model.SetChanged(0);
        CHMIConditionManagerDlg dlg(page, nullptr);
        QCOMPARE(dlg.m_pPage, page);
        QCOMPARE(dlg.m_pModel->rowCount(), 0);
        // The action holds a comma and quotation marks, which have to reach the page's condition
        // unaltered.
        m_driver.answers << [](QDialog &d) {
            return fillSub(d, {QStringLiteral("ticks>3"), QStringLiteral("=False"), QStringLiteral("message,\"x\"")});
        };
        // The manager is not shown in this test, so its commands are called directly instead of
        // through a menu.
        dlg.VariableAdd();
        QCOMPARE(rows(page->GetConditions()), QStringList{"ticks>3|1||message,\"x\""});
        QVERIFY(model.IsModified());
        QCOMPARE(rows(m_project->Conditions()), startRows());
        QVERIFY(!m_project->IsModified());
        dlg.listVars->selectAll();
        m_driver.messageAnswer = QMessageBox::Yes;
        dlg.VariableDelete();
        QVERIFY(page->GetConditions().isEmpty());
    }

    // The tag picker of the sub dialog adds the picked tag after what was
    // typed; closed without a pick it leaves the field as it was.
    void pickTag_data()
    {
        // What counts is whether a name was picked, not how the picker was closed: "Pump ==" with
        // "Pump" picked becomes "Pump == Pump" even after Cancel. A single space joins the two,
        // and none is put before a tag in an empty field.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<int>("closed");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty field, picked") << "" << "Level" << int(QDialog::Accepted) << "Level";
        QTest::newRow("after the typed text") << "Level >" << "LevelHigh" << int(QDialog::Accepted)
                                              << "Level > LevelHigh";
        QTest::newRow("closed by Cancel with a pick") << "Pump ==" << "Pump" << int(QDialog::Rejected) << "Pump == Pump";
        QTest::newRow("closed without a pick") << "Level > 50" << "" << int(QDialog::Rejected) << "Level > 50";
        QTest::newRow("empty and no pick") << "" << "" << int(QDialog::Rejected) << "";
    }
    void pickTag()
    {
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        QFETCH(int, closed);
        QFETCH(QString, after);
        // This dialog stands alone, without a manager. UpdateData() fills its widgets from the
        // members before it is shown.
        CHMISubCondiDlg dlg;
        dlg.UpdateData();
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        DialogDriver::type(dlg, "editCondition", typed);
        bool single = false;
        m_driver.answers << [&](QDialog &d) {
            auto *picker = qobject_cast<CGVVarManagerDlg *>(&d);
            if (!picker)
                return int(QDialog::Rejected);
            // The picker must open in its mode for choosing a single tag; the flag is kept here
            // and checked once the dialog has closed.
            single = picker->m_bSelectOne;
            // The name is set directly in place of a selection in the picker's table, as only the
            // way it is taken over is under test.
            picker->m_strSelName = picked;
            return closed;
        };
        DialogDriver::click(dlg, "btnVar");
        QCOMPARE(m_driver.shown, QStringList{"CGVVarManagerDlg"});
        QVERIFY(single);
        QCOMPARE(DialogDriver::child<QLineEdit>(dlg, "editCondition")->text(), after);
        // Until Save() the text is in the field alone; this brings it into the member that a
        // caller reads.
        dlg.Save();
        QCOMPARE(dlg.m_sCondition, after);
    }

    // The action's "..." opens the condition dialog on the member: a row
    // made there comes back on OK; Cancel leaves the field as typed.
    void actionList_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("after");
        QTest::newRow("row added") << true << "high,1#Pump,1";
        QTest::newRow("cancelled") << false << "typed,2";
    }
    void actionList()
    {
        QFETCH(bool, ok);
        QFETCH(QString, after);
        // The members are filled before UpdateData(), which is why type 1 shows as "=False" in the
        // check below.
        CHMISubCondiDlg dlg;
        dlg.m_sCondition = QStringLiteral("Level > 50");
        dlg.m_sExpress = QStringLiteral("high,1");
        dlg.m_nType = 1;
        dlg.UpdateData();
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(subFields(dlg), QStringLiteral("Level > 50|=False|high,1"));
        QCOMPARE(DialogDriver::child<QLineEdit>(dlg, "editCondition")->font().pointSize(), 13);
        QCOMPARE(DialogDriver::child<QLineEdit>(dlg, "editExpress")->font().pointSize(), 13);
        // Makes the field differ from the member, so the test can tell which of them is handed on.
        DialogDriver::type(dlg, "editExpress", QStringLiteral("typed,2"));
        QString title;
        QString given;
        // The answers are used in the order the dialogs open: this one takes the condition dialog,
        // and its click on btnNew opens the tag dialog that the next answer fills in.
        m_driver.answers << [&](QDialog &d) {
            title = d.windowTitle();
            given = static_cast<CHMIConditionSetDlg &>(d).m_sConditions;
            if (!ok)
                return pressCancel(d);
            QTest::mouseClick(DialogDriver::child<QPushButton>(d, "btnNew"), Qt::LeftButton);
            return pressOk(d);
        };
        m_driver.answers << [](QDialog &d) {
            if (!qobject_cast<CHMITagExpressDlg *>(&d))
                return int(QDialog::Rejected);
            DialogDriver::type(d, "tagFirst", QStringLiteral("Pump"));
            DialogDriver::type(d, "tagEdit", QStringLiteral("1"));
            return pressOk(d);
        };
        DialogDriver::click(dlg, "pushButton");
        // value(0) gives an empty string when no dialog came up, so this fails cleanly instead of
        // reading past an empty list.
        QCOMPARE(m_driver.shown.value(0), QStringLiteral("CHMIConditionSetDlg"));
        QCOMPARE(title, QStringLiteral("Left Button Down Conditions"));
        // The list as filled in, not as typed since.
        QCOMPARE(given, QStringLiteral("high,1"));
        // On OK the field takes the dialog's list, so "high,1" with the new row becomes
        // "high,1#Pump,1" and replaces "typed,2". On Cancel "typed,2" stays.
        QCOMPARE(DialogDriver::child<QLineEdit>(dlg, "editExpress")->text(), after);
        QVERIFY(m_driver.messages.isEmpty());
        dlg.Save();
        QCOMPARE(dlg.m_sExpress, after);
        // Working on the action must not touch the type, which was set to 1 at the start.
        QCOMPARE(dlg.m_nType, 1);
    }
};

QTEST_MAIN(tst_ConditionManager)
#include "tst_conditionmanager.moc"
