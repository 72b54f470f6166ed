/*
 * Drives a toolbox file dialog with simulated mouse and key input, then checks which files it
 * listed and which string it hands back. Every data row works in its own folder below a temporary
 * root, and the toolbox is pointed there before the dialog is constructed. A host registered for
 * the whole run supplies the titles of open pages. RunHMIDialog reaches a hook that records the
 * list, performs the row's actions and presses OK or Cancel. Save is called only after acceptance,
 * and the result is compared last.
 */
#include "Panelwright/dialogs/chmitoolboxfiledlg.h"
#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "Panelwright/panels/toolboxhost.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "tests/filebytes.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtTest/QtTest>

#include <memory>

namespace {

// The main window's part the chooser asks: the titles of the open pages.
class PagesHost : public ToolBoxHost
{
public:
    // Replaced by choose() for each data row, before the dialog is constructed.
    QStringList pages;
    bool EditToolBoxSymbol(QWidget *, QString &, QString &, int &, bool &) override { return false; }
    bool EditToolBoxStates(QWidget *, CGVDrawShape *, QString &) override { return false; }
    void EditToolBoxProperties(QWidget *, CGVDrawShape *) override {}
    bool AskToolBoxPorts(QWidget *, ToolBoxPortRequest &) override { return false; }
    // Appends to the caller's list and leaves existing entries in place. The other overrides do
    // nothing, and those with a result return false.
    void GetDrawerPageNames(QStringList &names) const override { names += pages; }
};

// Ticking and selecting are separate states of a list item, and the tests have to show that only
// selection counts. Click and DoubleClick use the mouse, Tick the keyboard.
enum Step { Click, DoubleClick, Tick };
struct Action
{
    Step step;
    // Position in the list as displayed, which is sorted over both folders, not in the test data's
    // file lists.
    int row;
};

} // namespace

// Lets a QList<Action> be stored in a test data column. The macro specialises a Qt template and so
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Action>)

// The toolbox file chooser as a user drives it, over a program folder and
// a user data folder of the test: the files of both listed once each but
// those an open page is titled after; the selected ones, never the ticked
// ones, joined by "," in list order.
class tst_ToolBoxFileDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void form();
    void choose_data();
    void choose();

private:
    QTemporaryDir m_root;
    PagesHost m_host;
};

void tst_ToolBoxFileDlg::initTestCase()
{
    // If this fails, Qt Test skips the test functions, so none of them runs without a usable root
    // folder.
    QVERIFY(m_root.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneDraw"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneDraw"));
    qputenv("XDG_CONFIG_HOME", m_root.filePath(QStringLiteral("config")).toUtf8());
    ToolBoxHost::Register(&m_host);
}

void tst_ToolBoxFileDlg::cleanupTestCase()
{
    // The registration, the folder override and the hook are all global, so each is taken back
    // once the tests are done.
    ToolBoxHost::Register(nullptr);
    CGVToolBoxWnd::SetAppDirForTest(QString());
    SetHMIDialogHook(nullptr);
}

void tst_ToolBoxFileDlg::form()
{
    // Set before the dialog exists, because the constructor already fills in the folders compared
    // below. Nothing creates this folder, and the dialog must still come up.
    CGVToolBoxWnd::SetAppDirForTest(m_root.filePath(QStringLiteral("form/program")));
    CHMIToolBoxFileDlg dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("CHMIToolBoxFileDlg"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("ToolBox"));
    QCOMPARE(dialog.size(), QSize(400, 512));
    QCOMPARE(dialog.m_sFiles, QString());
    QCOMPARE(dialog.m_sFilter, QStringLiteral("*.trs"));
    QCOMPARE(dialog.m_sFolder, m_root.filePath(QStringLiteral("form/program")) + QStringLiteral("/Shapes/"));
    QCOMPARE(dialog.m_sUserFolder, CGVToolBoxWnd::UserFolder());
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("Select an open Trs file:"));
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listShapes"));
    QVERIFY(list);
    // With this mode a click toggles one row and leaves the others alone. The cases with two
    // clicks in choose_data() depend on it.
    QCOMPARE(list->selectionMode(), QAbstractItemView::MultiSelection);
}

void tst_ToolBoxFileDlg::choose_data()
{
    QTest::addColumn<QStringList>("shipped");   // files beside the program
    QTest::addColumn<QStringList>("own");       // files in the user's folder
    QTest::addColumn<QStringList>("pages");     // titles of the open pages
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QList<Action>>("actions");
    QTest::addColumn<bool>("accept");           // OK, or Cancel
    QTest::addColumn<QString>("start");         // m_sFiles before
    QTest::addColumn<QString>("files");         // m_sFiles after

    // "a.txt" fails the *.trs filter. The page title " Pumps " hides "pumps.trs", so surrounding
    // spaces and case don't count, while "Pumps2.trs" is a different name and stays.
    const QStringList pumps{"pumps.trs", "Pumps2.trs", "a.txt"};
    const QStringList own{"own.trs"};
    const QStringList open{" Pumps "};
    // Sorted without regard to case: by character code the capital P of "Pumps2.trs" would come
    // before "own.trs".
    const QStringList offered{"own.trs", "Pumps2.trs"};
    QTest::newRow("both selected, the later first") << pumps << own << open << offered
                                                    << QList<Action>{{Click, 1}, {Click, 0}} << true << "before"
                                                    << "own.trs,Pumps2.trs";
    QTest::newRow("one selected") << pumps << own << open << offered << QList<Action>{{Click, 1}} << true
                                  << "before" << "Pumps2.trs";
    // With nothing selected, Save leaves the earlier string as it was instead of emptying it.
    QTest::newRow("ticks alone") << pumps << own << open << offered << QList<Action>{{Tick, 0}, {Tick, 1}} << true
                                 << "before" << "before";
    QTest::newRow("one ticked, the other selected") << pumps << own << open << offered
                                                    << QList<Action>{{Tick, 0}, {Click, 1}} << true << "before"
                                                    << "Pumps2.trs";
    QTest::newRow("a second click unselects") << pumps << own << open << offered
                                              << QList<Action>{{Click, 0}, {Click, 0}} << true << "before"
                                              << "before";
    QTest::newRow("nothing selected") << pumps << own << open << offered << QList<Action>{} << true << "before"
                                      << "before";
    QTest::newRow("double click does not accept")
        << pumps << own << open << offered << QList<Action>{{DoubleClick, 0}} << true << "before" << "own.trs";
    QTest::newRow("cancelled") << pumps << own << open << offered << QList<Action>{{Click, 0}} << false << "before"
                               << "before";
    QTest::newRow("no page open") << pumps << own << QStringList() << QStringList{"own.trs", "pumps.trs", "Pumps2.trs"}
                                  << QList<Action>{{Click, 1}} << true << QString() << "pumps.trs";
    // "Pipes.trs" lies in both folders but appears once, and the names of the two folders are
    // sorted together. Rows 2 and 0 are therefore "Pipes.trs" and "HMI Control.trs", returned in
    // list order.
    QTest::newRow("the user's copy listed once")
        << QStringList{"Pipes.trs", "HMI Control.trs"} << QStringList{"Pipes.trs", "Mine.trs"} << QStringList()
        << QStringList{"HMI Control.trs", "Mine.trs", "Pipes.trs"} << QList<Action>{{Click, 2}, {Click, 0}} << true
        << QString() << "HMI Control.trs,Pipes.trs";
    // The page title "TANK" hides both files, so a file name is compared only up to its first dot:
    // "tank.v2.trs" counts as "tank".
    QTest::newRow("a page of a dotted name") << QStringList{"tank.v2.trs", "tank.trs"} << QStringList()
                                             << QStringList{"TANK"} << QStringList() << QList<Action>{} << true
                                             << QString() << QString();
    QTest::newRow("no Shapes folders") << QStringList() << QStringList() << open << QStringList()
                                       << QList<Action>{} << true << QString() << QString();
}

void tst_ToolBoxFileDlg::choose()
{
    QFETCH(QStringList, shipped);
    QFETCH(QStringList, own);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, listed);
    QFETCH(QList<Action>, actions);
    QFETCH(bool, accept);
    QFETCH(QString, start);
    QFETCH(QString, files);

    // A folder named after the data row keeps files written for earlier rows out of this row's
    // list.
    const QString root = m_root.filePath(QString::fromLatin1(QTest::currentDataTag()));
    // Has to come before the loop below, whose header already asks for the user folder.
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toUtf8());
    CGVToolBoxWnd::SetAppDirForTest(root + QStringLiteral("/program"));
    // An empty list leaves the folder out altogether.
    for (const auto &[folder, names] : {std::make_pair(CGVToolBoxWnd::ShippedFolder(), shipped),
                                        std::make_pair(CGVToolBoxWnd::UserFolder(), own)}) {
        if (names.isEmpty())
            continue;
        QVERIFY(QDir().mkpath(folder));
        // Only the names matter to this test, so the content is a single byte. The folder paths
        // end in a slash, which is why the name can simply be appended.
        for (const QString &name : names)
            QVERIFY(WriteBytes(folder + name, "x"));
    }
    m_host.pages = pages;

    CHMIToolBoxFileDlg dialog;
    dialog.m_sFiles = start;
    dialog.UpdateData();
    QStringList seen;
    bool openAfterDoubleClick = true;
    // The hook returns int, so the QVERIFY and QCOMPARE macros, which leave the function with a
    // plain return, can't be used inside it. Problems are added to "seen" as extra entries
    // instead, and the comparison with "listed" then fails.
    SetHMIDialogHook([&](QDialog &d) {
        auto *list = d.findChild<QListWidget *>(QStringLiteral("listShapes"));
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            seen << item->text();
            if (item->checkState() != Qt::Unchecked || !(item->flags() & Qt::ItemIsUserCheckable)
                || item->icon().isNull())
                seen << QStringLiteral("(item not as listed)");
        }
        list->setFocus();
        for (const Action &action : actions) {
            QListWidgetItem *item = list->item(action.row);
            // visualItemRect() gives viewport coordinates, so the mouse events go to the viewport
            // and not to the list widget itself.
            const QPoint at = list->visualItemRect(item).center();
            switch (action.step) {
            case Click:
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                break;
            case DoubleClick:
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                // The dialog must still be visible with its initial result 0. The value is kept in
                // a variable and verified after the dialog has closed.
                openAfterDoubleClick = d.isVisible() && d.result() == 0;
                break;
            case Tick: {
                // The keys move the current row without selecting it; the
                // space bar ticks it.
                list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
                // Remembered so that the check after the key press shows that ticking changed the
                // check mark and left the selection alone.
                const bool selected = item->isSelected();
                QTest::keyClick(list, Qt::Key_Space);
                if (item->checkState() != Qt::Checked || item->isSelected() != selected)
                    seen << QStringLiteral("(tick failed)");
                break;
            }
            }
        }
        auto *buttons = d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QTest::mouseClick(buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
        return d.result();
    });
    // The hook clicks at real item positions, which need a window that is shown and laid out,
    // hence the wait for exposure.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int result = RunHMIDialog(dialog);
    SetHMIDialogHook(nullptr);
    QCOMPARE(seen, listed);
    QVERIFY(openAfterDoubleClick);
    QCOMPARE(result, accept ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // As the toolbox's command does: Save after acceptance only.
    if (result == QDialog::Accepted)
        dialog.Save();
    // For a cancelled dialog this is still the start value, since Save was not called.
    QCOMPARE(dialog.m_sFiles, files);
}

QTEST_MAIN(tst_ToolBoxFileDlg)
#include "tst_toolboxfiledlg.moc"
