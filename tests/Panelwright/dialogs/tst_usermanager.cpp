// The user manager as an engineer drives it: its table, New, Copy, Modify,
// Delete and the in-place edits, judged by the project's users and by the
// project file the runtime reads back.
#include "Panelwright/dialogs/chmiusersetdlg.h"
#include "Panelwright/dialogs/comboboxdelegate3.h"
#include "Panelwright/dialogs/qhmiusermanagerdlg.h"
#include "Panelwright/dialogs/tagusermodel.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"
#include "dialogdriver.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <memory>

namespace {

// Fills a user and hands it to the project. The group number goes into m_nID, and the description
// is derived from the name, "alice" giving "alice desc", which later comparisons rely on.
CUserObj *addUser(CWorkSpaceObj &project, const QString &name, const QString &password, int group = 0)
{
    auto *user = new CUserObj;
    user->m_strName = name;
    user->SetPassword(password);
    user->m_nID = group;
    user->m_strDescription = name + QStringLiteral(" desc");
    project.AddUser(user);
    return user;
}

// alice (User), bob (Manager), carol (Operator).
void threeUsers(CWorkSpaceObj &project)
{
    addUser(project, QStringLiteral("alice"), QStringLiteral("alice-pw"), 0);
    addUser(project, QStringLiteral("bob"), QStringLiteral("bob-pw1"), 1);
    addUser(project, QStringLiteral("carol"), QStringLiteral("carol-pw"), 2);
    // Adding the users is setup and not a change by the manager. With the flag cleared,
    // IsModified() tells afterwards whether the dialog under test changed the project.
    project.m_bModified = false;
}

// The names in the project's own order, which the table's rows are expected to follow.
QStringList names(const CWorkSpaceObj &project)
{
    QStringList list;
    for (const CUserObj *user : project.Users())
        list << user->m_strName;
    return list;
}

// Every line edit's text in the dialog.
QString allTexts(QWidget &w)
{
    // Empty edits still count: six of them give five bars, "|||||". The order is that of the child
    // widgets, so adding or moving a line edit in the dialog changes the expected strings.
    QStringList texts;
    for (const QLineEdit *edit : w.findChildren<QLineEdit *>())
        texts << edit->text();
    return texts.join(QLatin1Char('|'));
}

// Kept as an aggregate so that callers can pass the three texts in braces; again is the repetition
// of the password.
struct UserEntry
{
    QString name;
    QString pass;
    QString again;
};

// Types a user's name and passwords and presses OK.
int fillAndOk(QDialog &d, const UserEntry &e)
{
    // The name and both passwords are typed even when empty, so a field already filled, such as
    // the name in Modify, is replaced. A refused OK leaves the dialog visible, and the caller then
    // has to close it.
    DialogDriver::type(d, "editName", e.name);
    DialogDriver::type(d, "editPass", e.pass);
    DialogDriver::type(d, "editPassAgain", e.again);
    return DialogDriver::ok(d, "btnOK");
}

} // namespace

// Each test works on a fresh project and usually calls open() for the manager. Answers for the
// dialogs it brings up are queued in m_driver beforehand, because they run while the click that
// opens the dialog is still being handled. What was shown and which messages came up is read from
// m_driver afterwards.
class tst_UserManager : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    DialogDriver m_driver;
    // The dialog gets a plain pointer to the project and the tester watches the dialog's model.
    // Declared in this order, the three are destroyed from the tester back to the project.
    std::unique_ptr<CWorkSpaceObj> m_project;
    std::unique_ptr<QHMIUserManagerDlg> m_dlg;
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    // The manager shown on the project, its model watched.
    QHMIUserManagerDlg &open()
    {
        m_dlg.reset(new QHMIUserManagerDlg(m_project.get()));
        // In this mode a broken model rule, such as a wrong row signal, becomes a failure of the
        // running test.
        m_tester.reset(new QAbstractItemModelTester(m_dlg->m_pModel,
                                                    QAbstractItemModelTester::FailureReportingMode::QtTest));
        m_dlg->show();
        m_dlg->activateWindow();
        // QVERIFY returns without a value, so it cannot be used in a function that returns a
        // reference. An inactive window is therefore only reported as a warning.
        if (!QTest::qWaitForWindowActive(m_dlg.get()))
            qWarning("manager not active");
        return *m_dlg;
    }
    QTableView &table() { return *m_dlg->listVars; }
    // The table's open cell editor, if any.
    QWidget *openEditor()
    {
        // The view makes cell editors direct children of its viewport, so deeper widgets, like an
        // edit inside a combo box, are left out. The visibility check skips an editor that was
        // closed but is not deleted yet.
        for (QWidget *w : table().viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w->isVisible() && (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)))
                return w;
        }
        return nullptr;
    }
    // The centre of the cell in viewport coordinates, which is what the mouse events need. For a
    // cell that does not exist the rectangle is empty and the point comes out as (0, 0), so a menu
    // can still be asked for on an empty table.
    QPoint cell(int row, int column)
    {
        return table().visualRect(m_dlg->m_pModel->index(row, column)).center();
    }
    // The first click of a selection goes without a modifier and replaces it; with Ctrl a further
    // cell is added.
    void clickCell(int row, int column, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mouseClick(table().viewport(), Qt::LeftButton, keys, cell(row, column));
    }
    // A right click on the table: its menu entry of that text, clicked.
    bool menuEntry(const QString &text)
    {
        const QPoint at = cell(0, 0);
        // The event is sent on its own, without a mouse press, so it does not move the current
        // row. The menu can thus open over row 0 and still act on the row clicked before.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, table().viewport()->mapToGlobal(at));
        QApplication::sendEvent(table().viewport(), &event);
        const QList<QMenu *> menus = m_dlg->findChildren<QMenu *>();
        if (menus.isEmpty())
            return false;
        // Menus from earlier right clicks may still be children of the dialog. Children are listed
        // in the order they were added, so the last one is the menu just opened.
        QMenu *menu = menus.last();
        // The entry's place is known for certain once the menu is on screen, so the wait comes
        // before the click.
        if (!QTest::qWaitForWindowExposed(menu))
            return false;
        for (QAction *action : menu->actions()) {
            if (action->text() == text) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return true;
            }
        }
        return false;
    }

private slots:
    void initTestCase() { m_driver.start(m_dir); }
    void cleanupTestCase() { DialogDriver::stop(); }
    // Runs before each test function and again for each data row, so changes made by one row do
    // not reach the next.
    void init()
    {
        m_driver.next();
        m_project.reset(new CWorkSpaceObj);
        threeUsers(*m_project);
    }
    void cleanup()
    {
        // The tester goes first because it refers to the model of the dialog, and the project last
        // because the dialog still points to it.
        m_tester.reset();
        m_dlg.reset();
        m_project.reset();
    }

    // The model on its own, watched while it is edited, grown and cut.
    void modelThroughChanges()
    {
        TagUserModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.SetUsers(m_project->Users());
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 3);
        // A cell has no children, so asking for the rows below it must give 0 even though the
        // table has three.
        QCOMPARE(model.rowCount(model.index(0, 0)), 0);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("name"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Type"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("description"));
        // A section without a title shows its number counted from 1, so section 4 gives 5. Row
        // headers count the same way.
        QCOMPARE(model.headerData(4, Qt::Horizontal).toInt(), 5);
        QCOMPARE(model.headerData(0, Qt::Vertical).toInt(), 1);
        QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
        QCOMPARE(model.data(model.index(2, 0)).toString(), QStringLiteral("carol"));
        // The model gives the group as its number, here carol's 2, and not as the word "Operator".
        QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("2"));
        QCOMPARE(model.data(model.index(2, 2), Qt::EditRole).toString(), QStringLiteral("carol desc"));
        QVERIFY(!model.data(model.index(2, 2), Qt::ToolTipRole).isValid());
        QVERIFY(model.data(model.index(0, 2), Qt::SizeHintRole).toSize().height() > 0);
        // The flags keep the view from opening an editor on the name. The model itself still takes
        // a name through setData, as the "name" row of setDataCells shows.
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
        QVERIFY(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
        QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsSelectable);

        // Two blank rows go in before row 1, which moves bob from row 1 to row 3.
        QVERIFY(model.insertRows(1, 2));
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.data(model.index(1, 0)).toString(), QString());
        QCOMPARE(model.data(model.index(3, 0)).toString(), QStringLiteral("bob"));
        // Inserted rows are the model's own: the project keeps its three.
        QCOMPARE(m_project->Users().size(), 3);
        QVERIFY(model.setData(model.index(1, 2), QStringLiteral("blank")));
        QVERIFY(model.removeRows(1, 2));
        QCOMPARE(model.rowCount(), 3);
        // Rows 2 and 3 are asked for but the last row is 2. The call is refused as a whole and
        // does not remove the one row that exists.
        QVERIFY(!model.removeRows(2, 2));
        QVERIFY(!model.removeRows(-1, 1));
        QVERIFY(!model.insertRows(4, 1));
        QCOMPARE(model.User(1), m_project->Users().at(1));

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Row 3 is past the end, so nothing is stored and no signal is sent.
        model.SetUser(3, m_project->Users().at(0));
        QCOMPARE(changed.count(), 0);
        model.SetUser(1, m_project->Users().at(0));
        // One replaced user gives three signals, matching the three columns. modifyUser counts on
        // the same number.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("alice"));

        auto *dave = new CUserObj;
        dave->m_strName = QStringLiteral("dave");
        m_project->AddUser(dave);
        // The model and the project keep separate lists, so a new user has to be added to both.
        model.AppendUser(dave);
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.data(model.index(3, 0)).toString(), QStringLiteral("dave"));
        // SetUser above changed only the model's row, so reading the project's list again brings
        // bob back to row 1.
        model.SetUsers(m_project->Users());
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("bob"));
    }

    void setDataCells_data()
    {
        // The column stored is what setData must return, and shown is the text of the cell
        // afterwards, which for a refused value is the old one.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("name") << 0 << 0 << QVariant(QStringLiteral("anna")) << int(Qt::EditRole) << true << "anna";
        QTest::newRow("name empty as typed") << 0 << 0 << QVariant(QString()) << int(Qt::EditRole) << true << "";
        // The name of a group is turned into its position, "Manager" giving 1. Numbers and decimal
        // text are taken as they are.
        QTest::newRow("group text") << 0 << 1 << QVariant(QStringLiteral("Manager")) << int(Qt::EditRole) << true << "1";
        QTest::newRow("group number") << 0 << 1 << QVariant(2) << int(Qt::EditRole) << true << "2";
        QTest::newRow("group decimal text") << 0 << 1 << QVariant(QStringLiteral("1")) << int(Qt::EditRole) << true << "1";
        // A text that is neither a group's name nor a number is refused, and alice stays in group
        // 0 instead of being reset by a failed conversion.
        QTest::newRow("group nonsense kept") << 0 << 1 << QVariant(QStringLiteral("boss")) << int(Qt::EditRole) << false << "0";
        QTest::newRow("group empty kept") << 0 << 1 << QVariant(QString()) << int(Qt::EditRole) << false << "0";
        QTest::newRow("description") << 0 << 2 << QVariant(QStringLiteral("night")) << int(Qt::EditRole) << true << "night";
        QTest::newRow("display role") << 0 << 2 << QVariant(QStringLiteral("x")) << int(Qt::DisplayRole) << false << "alice desc";
        // The rows run from 0 to 2 and so do the columns, so this index and the next one are
        // invalid and read back as empty text.
        QTest::newRow("row beyond") << 3 << 2 << QVariant(QStringLiteral("x")) << int(Qt::EditRole) << false << "";
        QTest::newRow("column beyond") << 0 << 3 << QVariant(QStringLiteral("x")) << int(Qt::EditRole) << false << "";
    }
    void setDataCells()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(int, role);
        QFETCH(bool, stored);
        QFETCH(QString, shown);
        TagUserModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.SetUsers(m_project->Users());
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        const QModelIndex index = model.index(row, column);
        QCOMPARE(model.setData(index, value, role), stored);
        // A refused value must not send dataChanged, or views would refresh and listeners would
        // take it for an edit.
        QCOMPARE(changed.count(), stored ? 1 : 0);
        QCOMPARE(model.data(index).toString(), shown);
        // The model edits the project's own user objects, so the new group must be in the project
        // without any further step.
        if (stored && column == 1)
            QCOMPARE(m_project->Users().at(row)->m_nID, shown.toInt());
    }

    // The window as it opens: its parts, the rows of the project.
    void managerWindow()
    {
        QHMIUserManagerDlg &dlg = open();
        QCOMPARE(dlg.objectName(), QStringLiteral("QHMIUserManagerDlg"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("User Manager"));
        QVERIFY(dlg.isSizeGripEnabled());
        QCOMPARE(dlg.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("User Manager:"));
        QCOMPARE(dlg.btnAdd->text(), QStringLiteral("New User..."));
        QCOMPARE(dlg.btnEdit->text(), QStringLiteral("Edit User..."));
        QCOMPARE(dlg.btnDelete->text(), QStringLiteral("Delete User"));
        QCOMPARE(table().model()->rowCount(), 3);
        QCOMPARE(table().selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(table().horizontalHeader()->stretchLastSection());
        // The order of the entries matters: an entry's position is the number stored in m_nID, so
        // reordering them would change the group of existing users.
        QVERIFY(qobject_cast<ComboBoxDelegate3 *>(table().itemDelegateForColumn(1)));
        QCOMPARE(qobject_cast<ComboBoxDelegate3 *>(table().itemDelegateForColumn(1))->m_lstEntries,
                 (QStringList{QStringLiteral("User"), QStringLiteral("Manager"), QStringLiteral("Operator")}));
        // OK and Cancel only close: nothing of the project changes.
        QTest::mouseClick(dlg.buttonBox->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(names(*m_project), (QStringList{"alice", "bob", "carol"}));
        QVERIFY(!m_project->IsModified());
    }

    // The right click's menu: entries, tips, and Select All.
    void contextMenu()
    {
        QHMIUserManagerDlg &dlg = open();
        QVERIFY(menuEntry(QStringLiteral("Select All")));
        QCOMPARE(table().selectionModel()->selectedRows().size(), 3);
        // The menu is read after its entry was clicked, so it has to remain a child of the dialog
        // once it has closed.
        QMenu *menu = dlg.findChildren<QMenu *>().last();
        QStringList entries;
        QStringList tips;
        for (const QAction *a : menu->actions()) {
            entries << a->text();
            tips << a->statusTip();
        }
        QCOMPARE(entries, (QStringList{"Add new user", "Copy User", "edit", "delete", "Select All"}));
        QCOMPARE(tips, (QStringList{"Add New Tag...", "Copy", "Edit", "Delete", "Select All"}));
    }

    // What the table shows: one clicked row marked across, then every row
    // after Select All.
    void selectionPicture()
    {
        open();
        // Grabs the table and compares one pixel with the highlight colour of the active window.
        // This checks what is painted and not merely what the selection model says, and it needs
        // the window to be active.
        const auto marked = [this](int row) {
            const QImage image = table().viewport()->grab().toImage();
            const QRect r = table().visualRect(table().model()->index(row, 2));
            // The free right end of the description cell.
            const QColor shown = image.pixelColor(r.right() - 4, r.center().y());
            return shown == table().palette().color(QPalette::Active, QPalette::Highlight);
        };
        // The click is in column 0 and the pixel in column 2, so the mark has to run across the
        // whole row.
        clickCell(1, 0);
        QVERIFY(!marked(0));
        QVERIFY(marked(1));
        QVERIFY(!marked(2));
        QVERIFY(menuEntry(QStringLiteral("Select All")));
        QVERIFY(marked(0));
        QVERIFY(marked(1));
        QVERIFY(marked(2));
    }

    // New User with every field set lands in the project in the runtime's
    // fields; the password only as a hash.
    void newUserFields()
    {
        QHMIUserManagerDlg &dlg = open();
        bool fresh = false;
        // Runs inside the click on btnAdd. The lambda must return a dialog result, which rules out
        // QVERIFY, so the first look at the fields is kept in fresh and checked after the click.
        m_driver.answers << [&fresh](QDialog &d) {
            fresh = d.windowTitle() == QStringLiteral("User Setting")
                && DialogDriver::child<QCheckBox>(d, "checkDesigner")->isChecked()
                && DialogDriver::child<QCheckBox>(d, "checkPlayer")->isChecked()
                && DialogDriver::child<QCheckBox>(d, "checkExit")->isChecked()
                && DialogDriver::child<QComboBox>(d, "comboType")->currentIndex() == 0
                && allTexts(d) == QStringLiteral("|||||");
            DialogDriver::choose(d, "comboType", QStringLiteral("Operator"));
            DialogDriver::type(d, "editTrueName", QStringLiteral("Dave Miller"));
            DialogDriver::type(d, "editDesc", QStringLiteral("line 2"));
            DialogDriver::type(d, "editAllowPage", QStringLiteral("main.pvg&page2.pvg"));
            // Both boxes start ticked, so a click clears them while checkPlayer stays on. That
            // fits the values expected below: m_nNumber1 and m_nExit 0, m_nLogon 1.
            DialogDriver::click(d, "checkDesigner");
            DialogDriver::click(d, "checkExit");
            return fillAndOk(d, {QStringLiteral("dave"), QStringLiteral("dave-pw"), QStringLiteral("dave-pw")});
        };
        QTest::mouseClick(dlg.btnAdd, Qt::LeftButton);
        QCOMPARE(m_driver.shown, QStringList{"CHMIUserSetDlg"});
        QVERIFY(fresh);
        QVERIFY(m_driver.messages.isEmpty());
        QCOMPARE(names(*m_project), (QStringList{"alice", "bob", "carol", "dave"}));
        QVERIFY(m_project->IsModified());
        const CUserObj *dave = m_project->Users().last();
        QCOMPARE(dave->m_strFullName, QStringLiteral("Dave Miller"));
        QCOMPARE(dave->m_strDescription, QStringLiteral("line 2"));
        QCOMPARE(dave->m_nID, 2);
        QCOMPARE(dave->m_nNumber1, 0);
        QCOMPARE(dave->m_nLogon, 1);
        QCOMPARE(dave->m_nExit, 0);
        // No box was set for this: filling in the list of pages is what turns the restriction on.
        QCOMPARE(dave->m_nRestrictPages, 1);
        QCOMPARE(dave->m_strAllowPages, QStringLiteral("main.pvg&page2.pvg"));
        // The & separates the pages, so page2.pvg opens on its own and setup.pvg, which is not
        // listed, does not.
        QVERIFY(dave->AllowOpen(QStringLiteral("page2.pvg")));
        QVERIFY(!dave->AllowOpen(QStringLiteral("setup.pvg")));
        QVERIFY(!dave->GetPassword().contains(QStringLiteral("dave-pw")));
        QVERIFY(dave->CheckPassword(QStringLiteral("dave-pw")));
        QCOMPARE(table().model()->rowCount(), 4);
        QCOMPARE(table().model()->index(3, 1).data().toString(), QStringLiteral("2"));

        // Saved and read as the runtime reads the project.
        const QString file = m_dir.filePath(QStringLiteral("users.dcp"));
        QVERIFY(m_project->SaveDocument(file));
        // The file is read into a second project, so the values compared below come from disk and
        // not from the objects still in memory.
        CWorkSpaceObj again;
        QVERIFY(again.OpenDocument(file));
        QCOMPARE(names(again), names(*m_project));
        const CUserObj *read = again.FindUserByName(QStringLiteral("dave"));
        QVERIFY(read);
        QCOMPARE(read->m_nID, 2);
        QCOMPARE(read->m_nNumber1, 0);
        QCOMPARE(read->m_nExit, 0);
        QCOMPARE(read->m_nRestrictPages, 1);
        QCOMPARE(read->m_strAllowPages, QStringLiteral("main.pvg&page2.pvg"));
        QVERIFY(read->CheckPassword(QStringLiteral("dave-pw")));
        // Passwords are compared with their case, unlike the names of users.
        QVERIFY(!read->CheckPassword(QStringLiteral("dave-pW")));
        QVERIFY(again.FindUserByName(QStringLiteral("carol"))->CheckPassword(QStringLiteral("carol-pw")));
    }

    // A refused OK keeps the dialog open and says why; Cancel then adds
    // nothing.
    void newUserRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("message"); // empty: accepted
        const QString shortPass = QStringLiteral("The password must have at least 6 characters!");
        const QString differs = QStringLiteral("The two passwords differ, please enter the password again!");
        const QString noName = QStringLiteral("Please enter the user's name!");
        // %1 takes the name without surrounding blanks but in the case typed: " bob " is reported
        // as bob, and "BOB" as BOB.
        const QString taken = QStringLiteral("A user named %1 exists already!");
        // This row and the next fix the limit: five characters are refused and six are accepted.
        QTest::newRow("password of 5") << "dave" << "abcde" << "abcde" << shortPass;
        QTest::newRow("password of 6") << "dave" << "abcdef" << "abcdef" << QString();
        // A new user needs a password, so an empty one counts as too short. In modifyUser an empty
        // one means that the old password is kept.
        QTest::newRow("no password") << "dave" << "" << "" << shortPass;
        QTest::newRow("repetition differs") << "dave" << "abcdef" << "abcdeg" << differs;
        QTest::newRow("repetition differs in case") << "dave" << "abcdef" << "ABCDEF" << differs;
        QTest::newRow("repetition empty") << "dave" << "abcdef" << "" << differs;
        QTest::newRow("empty name") << "" << "abcdef" << "abcdef" << noName;
        QTest::newRow("blank name") << "   " << "abcdef" << "abcdef" << noName;
        QTest::newRow("name taken") << "bob" << "abcdef" << "abcdef" << taken.arg("bob");
        // Names count as equal whatever their case, so BOB collides with bob.
        QTest::newRow("name taken, other case") << "BOB" << "abcdef" << "abcdef" << taken.arg("BOB");
        QTest::newRow("name taken, blanks around") << " bob " << "abcdef" << "abcdef" << taken.arg("bob");
        // Blanks are ignored when a name is checked but stay in the name that is stored, so "
        // bobby" is saved with its leading blank.
        QTest::newRow("name kept as typed") << " bobby" << "abcdef" << "abcdef" << QString();
    }
    void newUserRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, pass);
        QFETCH(QString, again);
        QFETCH(QString, message);
        const bool accepted = message.isEmpty();
        QHMIUserManagerDlg &dlg = open();
        bool stayedOpen = false;
        m_driver.answers << [&](QDialog &d) {
            const int result = fillAndOk(d, {name, pass, again});
            // A dialog that is still visible after OK has refused the entry. It is then cancelled
            // here so that the manager gets control back.
            stayedOpen = d.isVisible();
            if (stayedOpen)
                DialogDriver::click(d, "btnCancel");
            return stayedOpen ? d.result() : result;
        };
        QTest::mouseClick(dlg.btnAdd, Qt::LeftButton);
        QCOMPARE(m_driver.messages, accepted ? QStringList() : QStringList{message});
        QCOMPARE(stayedOpen, !accepted);
        QCOMPARE(m_project->Users().size(), accepted ? 4 : 3);
        // The table must follow the project in both cases, with 4 rows after an accepted user and
        // 3 after a refused one.
        QCOMPARE(table().model()->rowCount(), m_project->Users().size());
        QCOMPARE(m_project->IsModified(), accepted);
        if (accepted) {
            QCOMPARE(m_project->Users().last()->m_strName, name);
            QVERIFY(m_project->Users().last()->CheckPassword(pass));
        }
    }

    // Copy takes the current row, under a free name, with its password.
    void copyCurrentRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("copy");
        QTest::newRow("first row") << 0 << "" << "alice_2";
        QTest::newRow("middle row") << 1 << "" << "bob_2";
        // The name ALICE_2 is in use, and since case is ignored it blocks alice_2 too, so the copy
        // becomes alice_3.
        QTest::newRow("next free number") << 0 << "ALICE_2" << "alice_3";
    }
    void copyCurrentRow()
    {
        QFETCH(int, row);
        QFETCH(QString, taken);
        QFETCH(QString, copy);
        if (!taken.isEmpty())
            addUser(*m_project, taken, QStringLiteral("taken-pw"));
        // The count before the copy, 3 or 4, is also the row in which the copy must appear.
        const int before = m_project->Users().size();
        open();
        // Makes the row current, which is what Copy goes by. The menu itself is opened over row 0,
        // so the middle row would fail if the copy took the row under the pointer.
        clickCell(row, 2);
        QVERIFY(menuEntry(QStringLiteral("Copy User")));
        QCOMPARE(m_project->Users().size(), before + 1);
        const CUserObj *source = m_project->Users().at(row);
        const CUserObj *made = m_project->Users().last();
        QCOMPARE(made->m_strName, copy);
        QCOMPARE(made->m_nID, source->m_nID);
        QCOMPARE(made->m_strDescription, source->m_strDescription);
        // Only bob's password ends in -pw1. The copy must accept the password of its source,
        // although the project does not hold it in plain text.
        QVERIFY(made->CheckPassword(source->m_strName + (row == 1 ? QStringLiteral("-pw1") : QStringLiteral("-pw"))));
        QCOMPARE(table().model()->index(before, 0).data().toString(), copy);
        QVERIFY(m_driver.shown.isEmpty());
    }

    // Without users there is no current row: Copy and Modify do nothing.
    void copyAndModifyWithoutRow()
    {
        m_project->ClearAllUser();
        QHMIUserManagerDlg &dlg = open();
        // The entry can still be chosen on an empty table, so the menu opens there and the action
        // itself has to cope with the missing row.
        QVERIFY(menuEntry(QStringLiteral("Copy User")));
        QTest::mouseClick(dlg.btnEdit, Qt::LeftButton);
        QVERIFY(m_project->Users().isEmpty());
        QCOMPARE(table().model()->rowCount(), 0);
        QVERIFY(m_driver.shown.isEmpty());
    }

    // Modify on the current row: the dialog shows the user without its
    // password; an empty password stays as it was.
    void modifyUser_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("again");
        QTest::addColumn<bool>("accepted");
        // The password that must work after the dialog has closed. For a refused change this is
        // the old one.
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message"); // what a refusal says
        // The name changes while both password fields stay empty, so the renamed user must keep
        // bob-pw1.
        QTest::newRow("password left empty") << "bobby" << "" << "" << true << "bob-pw1" << QString();
        QTest::newRow("new password") << "bob" << "fresh-pw" << "fresh-pw" << true << "fresh-pw" << QString();
        QTest::newRow("new password short") << "bob" << "short" << "short" << false << "bob-pw1"
                                            << QStringLiteral("The password must have at least 6 characters!");
        QTest::newRow("new password repetition differs")
            << "bob" << "fresh-pw" << "fresh-pW" << false << "bob-pw1"
            << QStringLiteral("The two passwords differ, please enter the password again!");
        // The check for a name in use must leave out the user being edited, or bob could not
        // change the case of his own name.
        QTest::newRow("own name in other case") << "BOB" << "" << "" << true << "bob-pw1" << QString();
        QTest::newRow("another user's name") << "carol" << "" << "" << false << "bob-pw1"
                                             << QStringLiteral("A user named carol exists already!");
        QTest::newRow("empty name") << "" << "" << "" << false << "bob-pw1"
                                    << QStringLiteral("Please enter the user's name!");
    }
    void modifyUser()
    {
        QFETCH(QString, name);
        QFETCH(QString, pass);
        QFETCH(QString, again);
        QFETCH(bool, accepted);
        QFETCH(QString, password);
        QFETCH(QString, message);
        CUserObj *bob = m_project->Users().at(1);
        // Set before the manager opens, so that the dialog has values to show or to carry through.
        // Each differs from what a plain new user would be expected to have, so a field that was
        // reset shows up.
        bob->m_strFullName = QStringLiteral("Bob Stone");
        bob->m_nExit = 0;
        bob->m_nRestrictPages = 1;
        bob->m_strAllowPages = QStringLiteral("main.pvg");
        bob->m_nLogonTries = 3;
        // The stored form of the password, used below to see that it does not appear in the dialog
        // and is not rewritten when no new password is given.
        const QString stored = bob->GetPassword();
        QHMIUserManagerDlg &dlg = open();
        clickCell(1, 0);
        QString shownTexts;
        QString title;
        int group = -1;
        bool exitChecked = true;
        m_driver.answers << [&](QDialog &d) {
            title = d.windowTitle();
            shownTexts = allTexts(d);
            group = DialogDriver::child<QComboBox>(d, "comboType")->currentIndex();
            exitChecked = DialogDriver::child<QCheckBox>(d, "checkExit")->isChecked();
            // Typed before OK, so a refused and cancelled dialog has a pending change that must
            // not reach the user.
            DialogDriver::type(d, "editDesc", QStringLiteral("changed"));
            const int result = fillAndOk(d, {name, pass, again});
            if (d.isVisible())
                DialogDriver::click(d, "btnCancel");
            return result;
        };
        // Created after open(), so signals from filling the table are not counted.
        QSignalSpy changed(dlg.m_pModel, &QAbstractItemModel::dataChanged);
        QTest::mouseClick(dlg.btnEdit, Qt::LeftButton);
        QCOMPARE(m_driver.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(title, QStringLiteral("User Edit"));
        // Name, full name, description, two empty password fields, pages.
        QCOMPARE(shownTexts, QStringLiteral("bob|Bob Stone|bob desc|||main.pvg"));
        QVERIFY(!shownTexts.contains(stored));
        QCOMPARE(group, 1);
        QVERIFY(!exitChecked);
        QCOMPARE(m_project->Users().size(), 3);
        // The same object must still be in the project: the edit changes the user in place and
        // does not swap in a new one, which would leave other pointers to it stale.
        QCOMPARE(m_project->Users().at(1), bob);
        QCOMPARE(bob->m_strName, accepted ? name : QStringLiteral("bob"));
        QCOMPARE(bob->m_strDescription, accepted ? QStringLiteral("changed") : QStringLiteral("bob desc"));
        QVERIFY(bob->CheckPassword(password));
        // Accepting the old password is not enough here. The stored text must be identical, so it
        // may not be hashed again.
        if (password == QLatin1String("bob-pw1"))
            QCOMPARE(bob->GetPassword(), stored);
        // Fields the dialog does not show come through.
        QCOMPARE(bob->m_nExit, 0);
        QCOMPARE(bob->m_nRestrictPages, 1);
        QCOMPARE(bob->m_nLogonTries, 3);
        // An accepted change refreshes the three cells of bob's row, and a refused one sends
        // nothing.
        QCOMPARE(changed.count(), accepted ? 3 : 0);
        QCOMPARE(table().model()->index(1, 0).data().toString(), bob->m_strName);
        QCOMPARE(m_project->IsModified(), accepted);
    }

    // Clearing the pages lifts the restriction.
    void modifyEdgeCases()
    {
        CUserObj *carol = m_project->Users().at(2);
        carol->m_nRestrictPages = 1;
        carol->m_strAllowPages = QStringLiteral("main.pvg");
        open();
        clickCell(2, 1);
        m_driver.answers << [](QDialog &d) {
            // The other fields stay untouched, including the empty password fields, so carol-pw
            // must go on working while the restriction drops from 1 to 0.
            DialogDriver::type(d, "editAllowPage", QString());
            return DialogDriver::ok(d, "btnOK");
        };
        // The menu entry must lead to the same dialog as the btnEdit button used in modifyUser.
        QVERIFY(menuEntry(QStringLiteral("edit")));
        QCOMPARE(m_driver.shown, QStringList{"CHMIUserSetDlg"});
        QCOMPARE(carol->m_nRestrictPages, 0);
        QVERIFY(carol->AllowOpen(QStringLiteral("setup.pvg")));
        QVERIFY(carol->CheckPassword(QStringLiteral("carol-pw")));
    }

    // A double click edits the clicked row, then leaves columns 1 and 2
    // open for editing in place: the group by its combo box, the
    // description as text. The name is edited in the dialog only.
    void doubleClickAndInPlace_data()
    {
        // The column is the one clicked in bob's row; group and desc are what the project must
        // hold at the end.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("desc");
        QTest::newRow("name") << 0 << "1" << "bob desc";
        QTest::newRow("group") << 1 << "2" << "bob desc";
        QTest::newRow("description") << 2 << "1" << "night shift";
    }
    void doubleClickAndInPlace()
    {
        QFETCH(int, column);
        QFETCH(QString, group);
        QFETCH(QString, desc);
        open();
        QString edited;
        // The dialog is rejected, so a change found afterwards can come only from the editor in
        // the cell.
        m_driver.answers << [&edited](QDialog &d) {
            edited = DialogDriver::child<QLineEdit>(d, "editName")->text();
            return int(QDialog::Rejected);
        };
        QTest::mouseClick(table().viewport(), Qt::LeftButton, {}, cell(1, column));
        // The dialog opens and is answered during this call. When it returns, the editor of column
        // 1 or 2 must already be open.
        QTest::mouseDClick(table().viewport(), Qt::LeftButton, {}, cell(1, column));
        QCOMPARE(m_driver.shown, QStringList{"CHMIUserSetDlg"});
        QCOMPARE(edited, QStringLiteral("bob"));
        if (column == 0) {
            QVERIFY(!openEditor());
        } else if (column == 1) {
            auto *box = qobject_cast<QComboBox *>(openEditor());
            QVERIFY(box);
            // The editor gets the focus with a delay after the dialog has closed, so the keys wait
            // for it.
            QTRY_VERIFY(box->hasFocus());
            QCOMPARE(box->currentText(), QStringLiteral("Manager"));
            // Down moves from Manager, position 1, to Operator, position 2. Enter then commits the
            // choice, which gives the expected group "2".
            QTest::keyClick(box, Qt::Key_Down);
            QCOMPARE(box->currentText(), QStringLiteral("Operator"));
            QTest::keyClick(box, Qt::Key_Enter);
        } else {
            auto *edit = qobject_cast<QLineEdit *>(openEditor());
            QVERIFY(edit);
            QTRY_VERIFY(edit->hasFocus());
            DialogDriver::retype(edit, QStringLiteral("night shift"));
            QTest::keyClick(edit, Qt::Key_Return);
        }
        // Closing the editor can take another pass of the event loop, so this is polled.
        QTRY_VERIFY(!openEditor());
        const CUserObj *bob = m_project->Users().at(1);
        QCOMPARE(QString::number(bob->m_nID), group);
        QCOMPARE(bob->m_strDescription, desc);
        QCOMPARE(table().model()->index(1, 1).data().toString(), group);
        // A value edited in the cell has to mark the project as modified just as the dialogs do.
        // For the name column nothing was changed, so the flag stays off.
        QCOMPARE(m_project->IsModified(), column != 0);
    }

    // Delete asks first; each selected row goes once, highest first.
    void deleteUsers_data()
    {
        QTest::addColumn<QList<QPoint>>("clicks");   // (row, column), the later ones with Ctrl
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        // The question is asked even when nothing is selected; answering Yes then removes nobody.
        QTest::newRow("nothing selected") << QList<QPoint>{} << int(QMessageBox::Yes)
                                          << QStringList{"alice", "bob", "carol"};
        QTest::newRow("answered No") << QList<QPoint>{{1, 0}} << int(QMessageBox::No)
                                     << QStringList{"alice", "bob", "carol"};
        // Both cells belong to bob. If row 1 were removed once per cell, the second pass would
        // take carol, who has moved up into it.
        QTest::newRow("two cells of one row") << QList<QPoint>{{1, 0}, {1, 2}} << int(QMessageBox::Yes)
                                              << QStringList{"alice", "carol"};
        // Row 2 has to go before row 0. The other way round, carol would have moved to row 1 and
        // row 2 would no longer exist.
        QTest::newRow("first and last rows") << QList<QPoint>{{0, 1}, {2, 1}} << int(QMessageBox::Yes)
                                             << QStringList{"bob"};
        QTest::newRow("every row") << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}} << int(QMessageBox::Yes)
                                   << QStringList{};
    }
    void deleteUsers()
    {
        QFETCH(QList<QPoint>, clicks);
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        QHMIUserManagerDlg &dlg = open();
        // With single cells selectable, two cells of one row stay two.
        table().setSelectionBehavior(QAbstractItemView::SelectItems);
        for (int i = 0; i < clicks.size(); ++i)
            clickCell(clicks[i].x(), clicks[i].y(), i ? Qt::ControlModifier : Qt::NoModifier);
        // Makes sure that the clicks selected separate cells, without which the case of two cells
        // in one row would prove nothing.
        QCOMPARE(table().selectionModel()->selectedIndexes().size(), clicks.size());
        m_driver.messageAnswer = answer;
        QTest::mouseClick(dlg.btnDelete, Qt::LeftButton);
        QCOMPARE(m_driver.messages,
                 QStringList{"Do you really need to delete all selected users? Deleted users cannot be recovered!"});
        QCOMPARE(names(*m_project), left);
        QCOMPARE(table().model()->rowCount(), left.size());
        for (int row = 0; row < left.size(); ++row)
            QCOMPARE(table().model()->index(row, 0).data().toString(), left.at(row));
        // The flag must be set exactly when someone was removed, so it stays off after No and
        // after an empty selection.
        QCOMPARE(m_project->IsModified(), left.size() != 3);
    }

    // The group's editor opens on the user's group and stores the chosen
    // entry's position.
    void groupDelegate()
    {
        open();
        ComboBoxDelegate3 *delegate = qobject_cast<ComboBoxDelegate3 *>(table().itemDelegateForColumn(1));
        const QModelIndex carol = table().model()->index(2, 1);
        QStyleOptionViewItem option;
        option.rect = table().visualRect(carol);
        // The delegate is called directly, without the view, so the test owns the editor. It is
        // deleted at the end of the slot, before cleanup() destroys the table that is its parent.
        std::unique_ptr<QWidget> editor(delegate->createEditor(table().viewport(), option, carol));
        auto *box = qobject_cast<QComboBox *>(editor.get());
        QVERIFY(box);
        QCOMPARE(box->count(), 3);
        delegate->setEditorData(box, carol);
        // carol's m_nID is 2, so the third entry must be chosen.
        QCOMPARE(box->currentIndex(), 2);
        delegate->updateEditorGeometry(box, option, carol);
        QCOMPARE(box->geometry(), option.rect);
        box->setCurrentIndex(1);
        delegate->setModelData(box, table().model(), carol);
        QCOMPARE(m_project->Users().at(2)->m_nID, 1);
        // Nothing is chosen in the box now. Storing that must leave the 1 from the step before and
        // not write -1 as a group.
        box->setCurrentIndex(-1);
        delegate->setModelData(box, table().model(), carol);
        QCOMPARE(m_project->Users().at(2)->m_nID, 1);
    }
};

QTEST_MAIN(tst_UserManager)
#include "tst_usermanager.moc"
