// The condition manager in the running designer, on a copy of the demo:
// opened from the project tree for a project condition and from the page
// editor for a page condition, both saved; the runtime program plays the
// project condition "Level > 50" with "Pump,1": the demo's pipe turns green.
#include "tests/Panelwright/app/projectfixture.h"

#include "Panelwright/dialogs/chmiconditionmanagerdlg.h"
#include "Panelwright/panels/diatreewidget.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/items/conditionobj.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

namespace {

// A dialog that refuses its input is still visible after the click; it is reported as Rejected,
// because its result would not yet come from the OK button.
int pressOk(QDialog &d)
{
    QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    return d.isVisible() ? int(QDialog::Rejected) : d.result();
}

// Fills the named line edit with key events, as a user would, so that whatever listens to the edit
// sees each change. The dialog must have a QLineEdit of that object name.
void type(QWidget &d, const char *name, const QString &text)
{
    auto *edit = d.findChild<QLineEdit *>(QLatin1String(name));
    edit->setFocus();
    edit->selectAll();
    // Deleting the selection empties the field even when the new text is empty, in which case
    // keyClicks sends nothing.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// The manager's context menu entry "Add", clicked.
bool clickAdd(CHMIConditionManagerDlg &manager)
{
    QTableView *table = manager.listVars;
    const QPoint at = table->rect().center();
    // The event goes to the viewport, where a real right click on the table would land. The menu
    // has to open without blocking, since it is looked up only after sendEvent returns.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, table->mapToGlobal(at));
    QApplication::sendEvent(table->viewport(), &event);
    QMenu *menu = manager.findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly).value(0);
    if (!menu || !QTest::qWaitForWindowExposed(menu))
        return false;
    QAction *add = menu->actions().value(0);
    if (!add || add->text() != QLatin1String("Add"))
        return false;
    // The sub dialog comes up as a result of this click and is answered by the same hook, while
    // the manager's own answer is still running.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(add).center());
    return true;
}

// One row per condition, as expression|type|action. A condition "Level > 50" on "=True" with
// "Pump,1" gives "Level > 50|0|Pump,1"; "=False" gives type 1.
QStringList conditionRows(const QList<CConditionObj *> &list)
{
    QStringList out;
    for (const CConditionObj *c : list)
        out << QStringLiteral("%1|%2|%3").arg(c->m_strExpression).arg(c->m_nConditionType).arg(c->m_strAction);
    return out;
}

} // namespace

class tst_ConditionManagerPlay : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

    // Answers the manager and its sub dialog: one condition added with the
    // fields given; the list typed into the sub dialog as it stands.
    void answerManager(QStringList &shown, const QString &condition, const QString &typeText, const QString &action,
                       const QWidget *&parent)
    {
        // The hook holds shown and parent by reference, so both must outlive it, while the three
        // texts are copied. It serves both dialogs and tells them apart by class; calling
        // answerManager again replaces it.
        m_fx.other = [&shown, &parent, condition, typeText, action](QDialog &d) -> int {
            shown << QLatin1String(d.metaObject()->className());
            if (auto *manager = qobject_cast<CHMIConditionManagerDlg *>(&d)) {
                parent = manager->parentWidget();
                if (!clickAdd(*manager))
                    return int(QDialog::Rejected);
                // The manager is closed through its own menu bar: the first menu is opened by a
                // click and its quit entry clicked, so the result returned is the one that entry
                // leaves behind.
                QTest::mouseClick(manager->m_pMenuBar, Qt::LeftButton, {},
                                  manager->m_pMenuBar->actionGeometry(manager->m_pMenuBar->actions().at(0)).center());
                QMenu *file = manager->m_pFileMenu;
                if (!QTest::qWaitForWindowExposed(file))
                    return int(QDialog::Rejected);
                QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(manager->m_pActQuit).center());
                return d.result();
            }
            if (d.inherits("CHMISubCondiDlg")) {
                type(d, "editCondition", condition);
                auto *box = d.findChild<QComboBox *>(QStringLiteral("comboType"));
                box->setFocus();
                // Home picks the first entry of the box and End the last. Only the text "=True"
                // leads to the first; other texts lead to the last.
                QTest::keyClick(box, typeText == QLatin1String("=True") ? Qt::Key_Home : Qt::Key_End);
                type(d, "editExpress", action);
                return pressOk(d);
            }
            // An unexpected dialog is turned away, but its class name is already in shown, so the
            // comparison in the test fails and names it.
            return int(QDialog::Rejected);
        };
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.dir.isValid());
        m_fx.setUp();
        m_fx.reset();
    }
    void cleanupTestCase()
    {
        // Both hooks are global and are emptied here, so that no later dialog or message box calls
        // into the fixture.
        SetHMIDialogHook({});
        GVSetMessageBoxHook({});
    }

    void projectAndPageConditions()
    {
        const QString project = m_fx.copyDemo();
        QVERIFY(!project.isEmpty());
        const QString dcp = project + QStringLiteral("/demo.dcp");
        // The counts are taken relative to the demo's own conditions, so the test holds when the
        // demo gains or loses some. The block closes this workspace before the main window opens
        // the same file.
        int before = 0;
        {
            CWorkSpaceObj demo;
            QVERIFY(demo.OpenDocument(dcp));
            QVERIFY(demo.FindParamByName(QStringLiteral("Level")) && demo.FindParamByName(QStringLiteral("Pump")));
            before = demo.Conditions().size();
        }
        {
            MainWindow w;
            w.resize(1280, 900);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // The chosen file is set only around OpenProj, so that a later file choice does not
            // get the project file again.
            m_fx.chosenFile = dcp;
            w.OpenProj();
            m_fx.chosenFile.clear();
            QVERIFY(w.IsProjectOpen());

            // The project tree's entry, double-clicked.
            QStringList shown;
            const QWidget *parent = nullptr;
            answerManager(shown, QStringLiteral("Level > 50"), QStringLiteral("=True"), QStringLiteral("Pump,1"), parent);
            QTreeWidgetItem *entry = nullptr;
            for (QTreeWidgetItem *item : w.ProjectTree()->findItems(QStringLiteral("Condition Manager"),
                                                                    Qt::MatchExactly | Qt::MatchRecursive))
                entry = item;
            QVERIFY(entry);
            // Scrolling also expands collapsed parents; without it visualItemRect could be empty
            // and the click would miss the entry.
            w.ProjectTree()->scrollToItem(entry);
            const QPoint at = w.ProjectTree()->visualItemRect(entry).center();
            QTest::mouseClick(w.ProjectTree()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(w.ProjectTree()->viewport(), Qt::LeftButton, {}, at);
            // Both dialogs have been answered by the time the double click returns, so the results
            // can be compared at once.
            QCOMPARE(shown, (QStringList{"CHMIConditionManagerDlg", "CHMISubCondiDlg"}));
            // The parent shows which way the manager was opened: the main window for the project's
            // list, the page view for the page's list.
            QCOMPARE(parent, static_cast<QWidget *>(&w));
            QCOMPARE(w.Project()->Conditions().size(), before + 1);
            QVERIFY(w.Project()->IsModified());
            ProjectFixture::action(w, QStringLiteral("Save project"))->trigger();

            // The page editor's command on the first page: the page's own list.
            QVERIFY(w.OpenPageFile(project + QStringLiteral("/pagefiles/main.pvg")));
            // The list is in order of creation, so the last sub window is the page just opened. It
            // is made active because the view and the command are taken from the active page.
            w.MdiArea()->setActiveSubWindow(w.MdiArea()->subWindowList().last());
            TView *view = w.ActivePageView();
            QVERIFY(view);
            const int pageBefore = view->GetPage()->GetConditions().size();
            // The hook appends to the list, so the names of the first run have to go.
            shown.clear();
            answerManager(shown, QStringLiteral("ticks > 2"), QStringLiteral("=False"), QStringLiteral("message,\"wait\""),
                          parent);
            QAction *command = w.Command(QStringLiteral("Page Condition Expression..."));
            QVERIFY(command && command->isEnabled());
            command->trigger();
            QCOMPARE(shown, (QStringList{"CHMIConditionManagerDlg", "CHMISubCondiDlg"}));
            QCOMPARE(parent, static_cast<QWidget *>(view));
            QCOMPARE(view->GetPage()->GetConditions().size(), pageBefore + 1);
            // The page's condition must not end up in the project's list, which stays at the size
            // it had after the first part.
            QCOMPARE(w.Project()->Conditions().size(), before + 1);
            QVERIFY(view->GetModel()->IsModified());
            QAction *save = w.Command(QStringLiteral("&Save"));
            QVERIFY(save);
            save->trigger();
            QVERIFY(!view->GetModel()->IsModified());
            QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(';')));
            // The hook refers to shown and parent, which go out of scope before the window does;
            // it is removed first, so that a dialog during the window's closing cannot reach them.
            m_fx.other = nullptr;
        }

        // What the runtime reads: the project's condition and the page's.
        {
            // A new workspace reads the file from disk, so this checks what was saved and not what
            // the window held in memory.
            CWorkSpaceObj saved;
            QVERIFY(saved.OpenDocument(dcp));
            QCOMPARE(saved.Conditions().size(), before + 1);
            QCOMPARE(conditionRows(saved.Conditions()).last(), QStringLiteral("Level > 50|0|Pump,1"));
        }
        // The form is global state: the page is loaded under the runtime's form, and the
        // designer's is put back afterwards.
        GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
        {
            CGVDataModel page;
            QVERIFY2(page.OpenDocument(project + QStringLiteral("/pagefiles/main.pvg")), qPrintable(page.LoadError()));
            QVERIFY(page.GetPage(0));
            // This also guards the next line: an empty list gives an empty string here and fails,
            // before last() is called on a list without entries.
            QCOMPARE(conditionRows(page.GetPage(0)->GetConditions()).value(0).isEmpty(), false);
            QCOMPARE(conditionRows(page.GetPage(0)->GetConditions()).last(), QStringLiteral("ticks > 2|1|message,\"wait\""));
        }
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);

        // The checks of the saved files come first, so they have run before the external programs
        // are asked for.
        GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
        // The level swings around the setpoint 60 once a minute and stays
        // below 50 for at most 25 seconds of it: within 28 seconds a
        // condition pass finds it above 50, the pump goes on and stays on, and
        // the pipe from the tank is green.
        const QString shot = m_fx.dir.filePath(QStringLiteral("shot"));
        QProcess process;
        // The last argument returns in the name of the picture: shot with 28 is read back as
        // shot-28.png.
        m_fx.startRuntime(process, QStringLiteral(VANTOR_EXE),
                          {project, QStringLiteral("shot"), QString(), QStringLiteral("operator"), shot,
                           QStringLiteral("1"), QStringLiteral("28")});
        QString output;
        QVERIFY2(!ProjectFixture::sessionShot(process, shot, output).isNull(), qPrintable(output));
        const QImage image(shot + QStringLiteral("-28.png"));
        QVERIFY2(!image.isNull(), qPrintable(output));
        // The variable holds a path, to which a copy of the picture is written for a look after
        // the run.
        if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
            image.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")));
        // The point is fixed in the picture, so moving the pipe or resizing the page needs a new
        // one. A mismatch is printed in hex with the alpha first: the exact green would read
        // ff00b050.
        const QRgb pipe = image.pixel(290, 260);
        QVERIFY2(PageWindowFixture::similar(pipe, 0x00B050, 30), qPrintable(QString::number(pipe, 16)));
    }
};

QTEST_MAIN(tst_ConditionManagerPlay)
#include "tst_conditionmanagerplay.moc"
