/*
 * Drives one live main window over a copied project, with dialogs answered by the callback that a
 * test puts in m_fx.other before it calls openManager(). The callback shows the dialog, works it
 * by mouse and menu, closes it and returns its result, so the checks after openManager() see what
 * the dialog left behind. Window, project and files are shared by the tests, which Qt Test runs in
 * the order of their declaration. Labels saved by the first test are therefore still in the page
 * file for the next one, and object counts are compared with a count taken beforehand, not with
 * fixed numbers.
 */
#include "dialogdriver.h"
#include "tests/Panelwright/app/projectfixture.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/dialogs/cgvtageditdlg.h"
#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Panelwright/dialogs/chmitagfiltermodel.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/diatreewidget.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtTest/QtTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <memory>

// The variable manager opened from the designer's project tree over the
// demo project: labels on the active page, the remembered category and
// value type, and the saved project as the runtime reads it.
class tst_VarManagerPage : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;
    // Held by pointer so that the window can be built after m_fx.setUp() and destroyed in
    // cleanupTestCase(), while the fixture is still alive.
    std::unique_ptr<MainWindow> m_w;
    QString m_project;

    MainWindow &w() { return *m_w; }

    // View of the sub window created last, or null when no page is open.
    TView *view()
    {
        const QList<QMdiSubWindow *> windows = w().MdiArea()->subWindowList();
        return windows.isEmpty() ? nullptr : qobject_cast<MdiChild *>(windows.last())->GetView();
    }

    void closePages()
    {
        for (QMdiSubWindow *window : w().MdiArea()->subWindowList()) {
            // With the changed mark cleared, closing the page has nothing to offer for saving.
            if (auto *child = qobject_cast<MdiChild *>(window))
                child->GetView()->GetModel()->SetChanged(0);
        }
        w().MdiArea()->closeAllSubWindows();
        // Deferred deletes otherwise wait for an event loop; sending them now destroys windows
        // closed with deleteLater() before the next step looks for pages.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    bool openPage()
    {
        if (!w().OpenPageFile(m_project + QStringLiteral("/pagefiles/main.pvg")))
            return false;
        w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().last());
        // The main window's idea of the active page must agree with view(), since the tests
        // inspect view() while the manager works on the active page.
        return w().ActivePageView() == view();
    }

    // A double click on the project tree's "Variable Manager".
    void openManager() { ProjectFixture::openTreeEntry(w(), QStringLiteral("Variable Manager")); }

    static QTableView *table(QDialog &d) { return d.findChild<QTableView *>(QStringLiteral("listVars")); }

    // Clicks the first rows of the view, Ctrl held after the first.
    static void selectRows(CGVVarManagerDlg &d, int count)
    {
        // The click positions come from the laid-out rows, so the dialog must already be shown.
        // Rows count in the filter model's order, not the project's.
        QTableView *t = table(d);
        for (int r = 0; r < count; ++r) {
            const QPoint at = t->visualRect(d.Filter()->index(r, 0)).center();
            QTest::mouseClick(t->viewport(), Qt::LeftButton, r ? Qt::ControlModifier : Qt::NoModifier, at);
        }
    }

    // Null if the dialog is of another type or does not appear in time; callers then return
    // Rejected, and their later checks fail.
    static CGVVarManagerDlg *shownManager(QDialog &dialog)
    {
        auto *d = qobject_cast<CGVVarManagerDlg *>(&dialog);
        if (!d)
            return nullptr;
        d->show();
        if (!QTest::qWaitForWindowExposed(d))
            return nullptr;
        return d;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.dir.isValid());
        m_fx.setUp();
        m_w = std::make_unique<MainWindow>();
        w().setWindowState(Qt::WindowNoState);
        w().resize(1600, 1000);
        w().show();
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        m_project = m_fx.copyDemo();
        QVERIFY(!m_project.isEmpty());
        // The path is set just for OpenProj() and cleared straight after it.
        m_fx.chosenFile = m_project + QStringLiteral("/demo.dcp");
        w().OpenProj();
        m_fx.chosenFile.clear();
        QVERIFY(w().IsProjectOpen());
        // labelsOnActivePage() selects three rows, so fewer variables would not do.
        QVERIFY(w().Project()->Params().size() >= 3);
        QCOMPARE(VarManagerHost::Get(), static_cast<VarManagerHost *>(&w()));
        // Starting values that the later tests rely on and put back after changing them.
        QCOMPARE(w().m_nLastVarType, 0);
        QCOMPARE(w().m_nLastValueType, 2);
    }
    void cleanupTestCase()
    {
        closePages();
        m_w.reset();
        // Destroying the window must also take it off as the host.
        QCOMPARE(VarManagerHost::Get(), nullptr);
    }
    // Runs before each test, so m_fx.shown lists the dialogs of the current test alone. Replacing
    // the callback also drops the previous one, which holds references to that test's finished
    // locals.
    void init()
    {
        m_fx.messages.clear();
        m_fx.shown.clear();
        m_fx.answer = QMessageBox::Yes;
        m_fx.other = [](QDialog &) { return int(QDialog::Rejected); };
    }

    void labelsOnActivePage();
    void noPageNoLabels();
    void categoryRemembered();
    void savedProjectReadBack();
};

void tst_VarManagerPage::labelsOnActivePage()
{
    closePages();
    QVERIFY(openPage());
    CGVPage *page = view()->GetPage();
    QVERIFY(page);
    const unsigned long before = page->count();
    // Starts from an unmodified page, so that IsModified() below can be put down to the new
    // labels.
    view()->GetModel()->SetChanged(0);
    QStringList expected;
    bool stayed = false;
    m_fx.other = [&](QDialog &dialog) {
        CGVVarManagerDlg *d = shownManager(dialog);
        if (!d)
            return int(QDialog::Rejected);
        selectRows(*d, 3);
        QList<int> rows;
        for (const QModelIndex &i : table(*d)->selectionModel()->selectedRows())
            rows << d->Filter()->mapToSource(i).row();
        // Labels are expected from the highest project row down: with rows 0, 1 and 2 selected,
        // the first label carries the variable of row 2 and the last that of row 0.
        std::sort(rows.begin(), rows.end(), std::greater<int>());
        for (int r : rows)
            expected << w().Project()->Params().at(r)->m_strTagName;
        DialogDriver::command(*d, QStringLiteral("Edit"), QStringLiteral("Create label graphic..."));
        stayed = d->isVisible();
        d->close();
        return d->result();
    };
    openManager();
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CGVVarManagerDlg")});
    QVERIFY(stayed);
    QCOMPARE(expected.size(), 3);
    QCOMPARE(page->count(), before + 3);
    // The page window offers to save them.
    QVERIFY(view()->GetModel()->IsModified());
    // New objects are appended, so label i sits at before + i. Each is 34 high and starts 36 below
    // the one above: tops at 20, 56 and 92, bottoms at 54, 90 and 126.
    for (int i = 0; i < 3; ++i) {
        CGVDrawShape *label = page->GetObj(before + i);
        QCOMPARE(int(label->GetObjIdentifier()), 27);
        QCOMPARE(label->GetSnapRect(), GVPRect(100, 20 + 36 * i, 200, 54 + 36 * i));
        QCOMPARE(label->m_strValueCondition, expected.at(i));
        QVERIFY(w().Project()->FindParamByName(label->m_strValueCondition));
    }

    // Saved with Ctrl+S, the runtime's page reader finds the three labels.
    w().activateWindow();
    // Shortcuts reach only the active window, and the closed dialog may have held the activation.
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().last());
    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!view()->GetModel()->IsModified());
    // The form is global state. No check stands between here and the switch back, because a
    // failing QVERIFY returns at once and would leave the runtime form set for later tests.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    QStringList read;
    {
        CGVDataModel back;
        const bool opened = back.OpenDocument(m_project + QStringLiteral("/pagefiles/main.pvg"));
        CGVPage *readPage = opened ? back.GetPage(0) : nullptr;
        // If the file could not be opened, readPage is null, the loop is skipped and the
        // comparison below fails on an empty list.
        for (unsigned long i = 0; readPage && i < readPage->count(); ++i) {
            CGVDrawShape *shape = readPage->GetObj(i);
            for (int k = 0; k < 3; ++k) {
                // Labels are found by place, not by index, and noted as "0:name" and so on.
                // Sorting then makes the order of objects in the file irrelevant, while a
                // duplicate would add an entry and fail.
                if (shape->GetObjIdentifier() == 27 && shape->GetSnapRect() == GVPRect(100, 20 + 36 * k, 200, 54 + 36 * k))
                    read << QStringLiteral("%1:%2").arg(k).arg(shape->m_strValueCondition);
            }
        }
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    read.sort();
    QCOMPARE(read, (QStringList{"0:" + expected.at(0), "1:" + expected.at(1), "2:" + expected.at(2)}));
}

void tst_VarManagerPage::noPageNoLabels()
{
    closePages();
    QVERIFY(openPage());
    // Counted from the file, which may already hold labels saved by an earlier test.
    const unsigned long before = view()->GetPage()->count();
    closePages();
    QVERIFY(!w().ActivePageView());
    bool stayed = false;
    m_fx.other = [&](QDialog &dialog) {
        CGVVarManagerDlg *d = shownManager(dialog);
        if (!d)
            return int(QDialog::Rejected);
        // Rows are selected so that the missing page is what keeps labels from being made, not an
        // empty selection.
        selectRows(*d, 2);
        DialogDriver::command(*d, QStringLiteral("Edit"), QStringLiteral("Create label graphic..."));
        stayed = d->isVisible();
        d->close();
        return d->result();
    };
    openManager();
    QVERIFY(stayed);
    QVERIFY(w().MdiArea()->subWindowList().isEmpty());
    // The page file on disk has no new labels either.
    QVERIFY(openPage());
    QCOMPARE(view()->GetPage()->count(), before);
}

void tst_VarManagerPage::categoryRemembered()
{
    // Opens the manager twice with one callback: the first time it finds row 0 and clicks row 1,
    // the second time it must find row 1 already current.
    int seen = -1;
    m_fx.other = [&](QDialog &dialog) {
        CGVVarManagerDlg *d = shownManager(dialog);
        if (!d)
            return int(QDialog::Rejected);
        auto *list = d->findChild<QListWidget *>(QStringLiteral("listType"));
        seen = list->currentRow();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        d->close();
        return d->result();
    };
    openManager();
    QCOMPARE(seen, 0);
    QCOMPARE(w().m_nLastVarType, 1);
    openManager();
    QCOMPARE(seen, 1);
    w().m_nLastVarType = 0;
}

void tst_VarManagerPage::savedProjectReadBack()
{
    const int count = w().Project()->Params().size();
    m_fx.other = [&](QDialog &dialog) {
        // The callback is entered twice, nested: the manager's "New variable..." command opens the
        // edit dialog while the manager's own call is still running.
        if (auto *e = qobject_cast<CGVTagEditDlg *>(&dialog)) {
            e->show();
            if (!QTest::qWaitForWindowExposed(e))
                return int(QDialog::Rejected);
            DialogDriver::type(*e, "editVariableName", QStringLiteral("Flow"));
            DialogDriver::type(*e, "editBatchNum", QStringLiteral("1"));
            DialogDriver::type(*e, "editDescription", QStringLiteral("flow rate"));
            DialogDriver::choose(*e, "comboType", QStringLiteral("Global"));
            DialogDriver::choose(*e, "comboBox", QStringLiteral("float"));
            return DialogDriver::ok(*e);
        }
        CGVVarManagerDlg *d = shownManager(dialog);
        if (!d)
            return int(QDialog::Rejected);
        DialogDriver::command(*d, QStringLiteral("Edit"), QStringLiteral("New variable..."));
        d->close();
        return d->result();
    };
    openManager();
    QCOMPARE(m_fx.shown, (QStringList{"CGVVarManagerDlg", "CGVTagEditDlg"}));
    QCOMPARE(w().Project()->Params().size(), count + 1);
    // Choosing float moves the remembered value type from 2 to 3, and Global moves the category
    // from 0 to 1.
    QCOMPARE(w().m_nLastValueType, 3);
    QCOMPARE(w().m_nLastVarType, 1);
    QVERIFY(w().Project()->IsModified());
    w().SaveProj();

    // A separate object reads the file, so the checks cover what was written and not what the
    // designer holds in memory.
    CWorkSpaceObj runtime;
    QVERIFY(runtime.OpenDocument(m_project + QStringLiteral("/demo.dcp")));
    QCOMPARE(runtime.Params().size(), count + 1);
    const CGVParamObj *flow = runtime.FindParamByName(QStringLiteral("Flow"));
    QVERIFY(flow);
    QCOMPARE(flow->m_nKind, 1);
    QCOMPARE(flow->m_Value.nKind, 3);
    QCOMPARE(flow->m_strDefDescription, QStringLiteral("flow rate"));
    w().m_nLastVarType = 0;
    w().m_nLastValueType = 2;
}

QTEST_MAIN(tst_VarManagerPage)
#include "tst_varmanagerpage.moc"
