#include "tests/Panelwright/democopy.h"
#include "dialogdriver.h"
#include "statevaluefixture.h"

#include "Panelwright/dialogs/chmianimatesetdlg.h"
#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

// A lamp group gets its value animation through the dialog in the designer,
// the page is saved into a copy of the demo project, and the runtime's page
// plays it: the lamp shows green at a level of 10 and red at 60.
class tst_AnimateSetDlgPlay : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DialogDriver m_driver;

    QString demoCopy() { return CopyDemoProject(m_dir.filePath(QStringLiteral("project")), false); }

    // The state row dialog's answer: the range typed, the state chosen, OK.
    DialogDriver::Answer stateRow(const QString &start, const QString &end, const QString &state, bool &chosen)
    {
        return [=, &chosen](QDialog &d) {
            DialogDriver::type(d, "editStart", start);
            DialogDriver::type(d, "editEnd", end);
            chosen = DialogDriver::choose(d, "comboStates", state);
            QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return d.result();
        };
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_driver.start(m_dir);
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        GVInit();
    }
    void cleanupTestCase()
    {
        DialogDriver::stop();
        GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    }

    void lampTurnsRedAbove50();
};

void tst_AnimateSetDlgPlay::lampTurnsRedAbove50()
{
    const QString project = demoCopy();
    const QString pageFile = project + QStringLiteral("/pagefiles/lamp.pvg");
    {
        StateEditor editor;
        CGVGroupShape *lamp = editor.group({QStringLiteral("Lamp"), QStringLiteral("Frame")}, 100,
                                           QStringLiteral("OFF$C_C,Lamp,ff00ff00@ON$C_C,Lamp,ffff0000"));
        QVERIFY(lamp);
        CGVDrawShape *bulb = lamp->FindShapeWithKey1(QStringLiteral("Lamp"));
        bulb->SetBkColor(GVPColor(0x808080));
        bulb->SetBrushType(1);
        lamp->SetKeyId1(QStringLiteral("LampGroup"));

        // As the behaviour dialog opens it over the page editor.
        CHMIAnimateSetDlg dialog(&editor.view);
        dialog.UpdateData();
        bool offChosen = false;
        bool onChosen = false;
        m_driver.answers << [&](QDialog &d) {
            DialogDriver::type(d, "tagEdit", QStringLiteral("Level"));
            m_driver.answers << stateRow(QStringLiteral("0"), QStringLiteral("50"), QStringLiteral("OFF"), offChosen);
            DialogDriver::click(d, "btnState");
            m_driver.answers << stateRow(QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("ON"), onChosen);
            DialogDriver::click(d, "btnState");
            QTest::mouseClick(d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
            return d.result();
        };
        QCOMPARE(RunHMIDialog(dialog), int(QDialog::Accepted));
        QVERIFY(offChosen && onChosen);
        dialog.Save();
        QCOMPARE(dialog.m_sTag, QStringLiteral("Level"));
        QCOMPARE(dialog.m_sAnimation, QStringLiteral("0,50$L_S,OFF@50,100$L_S,ON"));
        // Where the page editor stores them.
        lamp->PutPropStringValue(P_ID_VALUE_CONDITION, dialog.m_sTag);
        lamp->SetValueChangeScript(dialog.m_sAnimation);
        QVERIFY(editor.view.GetModel()->SaveDocument(pageFile));
    }

    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    MainWindow window;
    QVERIFY(window.Project()->OpenDocument(project + QStringLiteral("/demo.dcp")));
    CGVParamObj *level = window.Project()->FindParamByName(QStringLiteral("Level"));
    QVERIFY(level);
    window.InitParser();
    GraphPage page;
    page.resize(800, 600);
    QVERIFY(page.loadFile(pageFile));
    QVERIFY(page.SwitchPage(0));
    CGVDrawShape *group = page.GetCurPage()->FindShapeWithKey1(QStringLiteral("LampGroup"));
    QVERIFY(group);
    QCOMPARE(group->GetValueChangeScript(), QStringLiteral("0,50$L_S,OFF@50,100$L_S,ON"));
    const auto lampPixel = [&](double value) {
        level->m_dCurrentValue = value;
        page.UpdateParamData(page.GetCurPage());
        const QImage image = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return image.pixel(125, 35) & 0xFFFFFFu;
    };
    QCOMPARE(lampPixel(10), 0x00FF00u);
    QCOMPARE(lampPixel(60), 0xFF0000u);
    QCOMPARE(lampPixel(50), 0x00FF00u);
    // The frame beside it keeps its look.
    const QImage image = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY((image.pixel(185, 35) & 0xFFFFFFu) != 0xFF0000u);
}

QTEST_MAIN(tst_AnimateSetDlgPlay)
#include "tst_animatesetdlgplay.moc"
