// A project condition made in the condition manager on the demo project,
// saved, and checked by the runtime's condition pass: "Level > 50" on
// "=True" with the list "Pump,1" switches the pump on once the level is
// above 50, and only then.
#include "Panelwright/dialogs/chmiconditionmanagerdlg.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "dialogdriver.h"
#include "kernel/items/conditionobj.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace {

// Ends each answer below. A dialog still open after the click counts as Rejected, so a refused
// input does not pass for an accepted one.
int pressOk(QDialog &d)
{
    QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    return d.isVisible() ? int(QDialog::Rejected) : d.result();
}

} // namespace

// The condition is made and saved once in initTestCase; each data row then loads that file into a
// window of its own, so no row sees values left by another.
class tst_ConditionManagerRuntime : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    DialogDriver m_driver;
    // Set at the end of initTestCase; the data rows depend on it.
    QString m_dcp;
    int m_demoConditions = 0;

private slots:
    // The condition added through the manager's context menu, its list
    // made in the condition dialog, then the project saved.
    void initTestCase()
    {
        m_driver.start(m_dir);
        CWorkSpaceObj project;
        // The demo is opened in the source tree but saved under the temporary directory, so the
        // original stays as it is.
        QVERIFY(project.OpenDocument(QStringLiteral(GV_SOURCE_DIR "/demo/demo.dcp")));
        QVERIFY(project.FindParamByName(QStringLiteral("Level")));
        QVERIFY(project.FindParamByName(QStringLiteral("Pump")));
        m_demoConditions = project.Conditions().size();
        CHMIConditionManagerDlg dlg(&project);
        // Shown without exec, so that the test itself can go on and work the manager.
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));

        // The three answers are queued before the first click because the dialogs nest: a button
        // pressed in one answer opens the next dialog, which has to be answered before the outer
        // one can press OK.
        m_driver.answers << [](QDialog &d) {
            DialogDriver::type(d, "editCondition", QStringLiteral("Level > 50"));
            DialogDriver::choose(d, "comboType", QStringLiteral("=True"));
            DialogDriver::click(d, "pushButton");
            return pressOk(d);
        };
        m_driver.answers << [](QDialog &d) {
            QTest::mouseClick(DialogDriver::child<QPushButton>(d, "btnNew"), Qt::LeftButton);
            return pressOk(d);
        };
        // The two fields become one entry of the list: Pump and 1 arrive in the condition as
        // "Pump,1".
        m_driver.answers << [](QDialog &d) {
            DialogDriver::type(d, "tagFirst", QStringLiteral("Pump"));
            DialogDriver::type(d, "tagEdit", QStringLiteral("1"));
            return pressOk(d);
        };
        const QPoint at = dlg.listVars->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, dlg.listVars->mapToGlobal(at));
        QApplication::sendEvent(dlg.listVars->viewport(), &event);
        QMenu *menu = dlg.findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly).value(0);
        QVERIFY(menu);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QAction *add = menu->actions().value(0);
        QCOMPARE(add->text(), QStringLiteral("Add"));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(add).center());
        QCOMPARE(m_driver.shown, (QStringList{"CHMISubCondiDlg", "CHMIConditionSetDlg", "CHMITagExpressDlg"}));
        QVERIFY2(m_driver.messages.isEmpty(), qPrintable(m_driver.messages.join(';')));
        QCOMPARE(project.Conditions().size(), m_demoConditions + 1);
        // A new condition is appended, so it is the last one.
        const CConditionObj *made = project.Conditions().last();
        QCOMPARE(made->m_strExpression, QStringLiteral("Level > 50"));
        // Type 0 is what the choice "=True" is stored as.
        QCOMPARE(made->m_nConditionType, 0);
        QCOMPARE(made->m_strAction, QStringLiteral("Pump,1"));
        QVERIFY(made->m_strResult.isEmpty());
        m_dcp = m_dir.filePath(QStringLiteral("demo.dcp"));
        QVERIFY(project.SaveDocument(m_dcp));
        DialogDriver::stop();
    }

    // The rows sit around the limit of the strict comparison: 50 leaves the pump at 0, 50.5
    // switches it to 1. The row 95 also passes the limit of 90 that is checked for the tag high.
    void pumpFollowsLevel_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<int>("pump");
        QTest::newRow("40: below") << 40.0 << 0;
        QTest::newRow("50: not above") << 50.0 << 0;
        QTest::newRow("50.5: above") << 50.5 << 1;
        QTest::newRow("95: above, the demo's own conditions too") << 95.0 << 1;
    }
    void pumpFollowsLevel()
    {
        QFETCH(double, level);
        QFETCH(int, pump);
        // Message boxes are answered with Yes, so none waits for a user; the hook is emptied again
        // at the end of the row.
        GVSetMessageBoxHook([](const QString &, int) { return int(QMessageBox::Yes); });
        MainWindow window;
        QVERIFY(window.Project()->OpenDocument(m_dcp));
        // As the runtime starts: the tags become the parser's variables.
        window.InitParser();
        QCOMPARE(window.Project()->Conditions().size(), m_demoConditions + 1);
        CGVParamObj *levelTag = window.Project()->FindParamByName(QStringLiteral("Level"));
        CGVParamObj *pumpTag = window.Project()->FindParamByName(QStringLiteral("Pump"));
        CGVParamObj *high = window.Project()->FindParamByName(QStringLiteral("high"));
        QVERIFY(levelTag && pumpTag && high);
        levelTag->m_dCurrentValue = level;
        // The pump starts at 0 in both of its value fields, so a 1 found afterwards comes from the
        // condition pass.
        pumpTag->m_dCurrentValue = 0;
        pumpTag->m_Value.bVal = 0;
        window.DoAllConditions();
        QCOMPARE(pumpTag->m_dCurrentValue, double(pump));
        // The pass has to keep both fields in step: at level 50.5 the number reads 1.0 and bVal
        // reads 1.
        QCOMPARE(int(pumpTag->m_Value.bVal), pump);
        // The demo's conditions on the same pass are as before.
        QCOMPARE(high->m_dCurrentValue, level > 90 ? 1.0 : 0.0);
        GVSetMessageBoxHook({});
    }
};

QTEST_MAIN(tst_ConditionManagerRuntime)
#include "tst_conditionmanagerruntime.moc"
