/*
 * Drives nested modal dialogs from a queue of answer lambdas: an answer is queued before the click
 * that opens its dialog, and the answers built by colourRow and hideRow fill in the innermost
 * dialogs. The designer half ends by saving the page, and the runtime half loads that file, so the
 * states and colours checked at the end have been through saving and loading. The application form
 * has to match the half that is running, so it is switched between the two.
 */
#include "tests/Panelwright/democopy.h"
#include "dialogdriver.h"
#include "statevaluefixture.h"

#include "Panelwright/dialogs/chmifillcolorstatedlg.h"
#include "Panelwright/dialogs/chmihidesetdlg.h"
#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "tests/Vantor/app/runtimepagereader.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"

#include <QtTest/QtTest>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

// A group of three members gets two states through the state designer in
// the designer's page editor, the page is saved into a copy of the demo
// project, and the runtime's page shows it in its first state: the lamp
// red, the pump hidden. The group's tag then steps it through its states.
namespace {

// Returns the result the dialog itself recorded instead of a fixed Accepted, so an OK that the
// dialog refuses is not reported as accepted.
int press(QDialog &d)
{
    QTest::mouseClick(d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    return d.result();
}

} // namespace

class tst_StateDesignPlay : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DialogDriver m_driver;

    QString demoCopy() { return CopyDemoProject(m_dir.filePath(QStringLiteral("project")), false); }

    // A colour row: the member chosen, the colour picked, OK.
    DialogDriver::Answer colourRow(const QString &member, const QColor &colour)
    {
        // The lambda runs later, once the dialog is open, so member and colour are captured by
        // value. The colour dialog's answer goes to the front of the queue because that dialog is
        // the next one to open.
        return [this, member, colour](QDialog &d) {
            DialogDriver::choose(d, "comboShapes", member);
            m_driver.answers.prepend([colour](QDialog &c) {
                qobject_cast<QColorDialog *>(&c)->setCurrentColor(colour);
                return int(QDialog::Accepted);
            });
            DialogDriver::click(d, "btnColor");
            return press(d);
        };
    }
    // A hide row: the member ticked, OK.
    static DialogDriver::Answer hideRow(const QString &member)
    {
        return [member](QDialog &d) {
            // The item's rectangle is meaningful only once the list is laid out, so the dialog is
            // shown and exposed before any position is worked out.
            d.show();
            QTest::qWaitForWindowExposed(&d);
            auto *list = d.findChild<QListWidget *>(QStringLiteral("listShapes"));
            for (QListWidgetItem *item : list->findItems(member, Qt::MatchExactly)) {
                // A click on the item's text would select it without ticking it, so the style is
                // asked where the check indicator lies. The option needs the item's rectangle and
                // HasCheckIndicator, or the style has no indicator to place.
                QStyleOptionViewItem option;
                option.initFrom(list->viewport());
                option.rect = list->visualItemRect(item);
                option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
                const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
            }
            return press(d);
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
        // A failed check returns from the test early, perhaps with the designer form still set, so
        // the runtime form is set here in any case.
        GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    }
    void groupShownInItsFirstState();
};

void tst_StateDesignPlay::groupShownInItsFirstState()
{
    const QString project = demoCopy();
    const QString pageFile = project + QStringLiteral("/pagefiles/states.pvg");
    // States are separated by @, a state's name from its rows by $, rows by # and fields by
    // commas. Alarm thus has a C_C row giving Lamp ffff0000 and an H_H row for Pump.
    const QString text = QStringLiteral("Alarm$C_C,Lamp,ffff0000#H_H,Pump@Normal$C_C,Lamp,ff00ff00#H_H,Label1");
    {
        // The editor lives in this block alone, so it is gone before the form changes.
        StateEditor editor;
        CGVGroupShape *group = editor.group({QStringLiteral("Lamp"), QStringLiteral("Pump"), QStringLiteral("Label1")},
                                            100);
        QVERIFY(group);
        for (unsigned long i = 0; i < group->GetCompCount(); ++i) {
            // The members all start in the same grey, so a pixel still grey later means a member
            // that is shown and not recoloured.
            group->GetObj(i)->SetBrushType(1);
            group->GetObj(i)->SetBkColor(GVPColor(0x808080));
        }
        // The runtime half finds the loaded group by this key.
        group->SetKeyId1(QStringLiteral("Panel"));
        editor.mark(group);
        m_driver.answers << [this](QDialog &d) {
            // The inner dialog runs inside the click on btnNew, so its answer must be queued
            // before the click.
            m_driver.answers << [this](QDialog &s) {
                DialogDriver::type(s, "nameEdit", QStringLiteral("Alarm"));
                m_driver.answers << colourRow(QStringLiteral("Lamp"), Qt::red);
                DialogDriver::click(s, "btnBack");
                m_driver.answers << hideRow(QStringLiteral("Pump"));
                DialogDriver::click(s, "btnNew");
                return press(s);
            };
            DialogDriver::click(d, "btnNew");
            m_driver.answers << [this](QDialog &s) {
                DialogDriver::type(s, "nameEdit", QStringLiteral("Normal"));
                m_driver.answers << colourRow(QStringLiteral("Lamp"), Qt::green);
                DialogDriver::click(s, "btnBack");
                m_driver.answers << hideRow(QStringLiteral("Label1"));
                DialogDriver::click(s, "btnNew");
                return press(s);
            };
            DialogDriver::click(d, "btnNew");
            return press(d);
        };
        editor.view.StateDesign();
        QVERIFY(m_driver.answers.isEmpty());
        QCOMPARE(group->GetStateString(), text);
        // The first state is the current one, although Normal was designed last.
        QCOMPARE(group->GetStateType(), QStringLiteral("Alarm"));
        // The runtime steps the states by the group's tag.
        group->PutPropStringValue(P_ID_VALUE_CONDITION, QStringLiteral("Level"));
        QVERIFY(editor.view.GetModel()->SaveDocument(pageFile));
    }

    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    RuntimePageReader reader;
    QVERIFY(reader.open(pageFile, project + QStringLiteral("/demo.dcp")));
    GraphPage &page = reader.page();
    CGVParamObj *level = reader.window().Project()->FindParamByName(QStringLiteral("Level"));
    QVERIFY(level);
    CGVDrawShape *group = page.GetCurPage()->FindShapeWithKey1(QStringLiteral("Panel"));
    QVERIFY(group);
    QCOMPARE(group->GetStateString(), text);
    QCOMPARE(group->GetStateType(), QStringLiteral("Alarm"));

    // Members at x 100, 160 and 220, 50 wide, from y 10 to 60.
    const auto colours = [&page] {
        // Each sample is the middle of a member: x 125 is 100 + 25, and y 35 is halfway from 10 to
        // 60. The mask drops the alpha byte that pixel() returns.
        const QImage image = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QList<quint32> out;
        for (int x : {125, 185, 245})
            out << (image.pixel(x, 35) & 0xFFFFFFu);
        return out;
    };
    const quint32 grey = 0x808080u;
    const QList<quint32> first = colours();
    QCOMPARE(first.at(0), 0xFF0000u);
    // The hidden pump lets the page show through. The page's own colour is not fixed here, so the
    // check is just that the grey is gone.
    QVERIFY(first.at(1) != grey);
    QCOMPARE(first.at(2), grey);

    // The value is written straight into the parameter, so UpdateParamData has to be called for
    // the group to take up the state: 1 selects Normal, 0 selects Alarm.
    level->m_dCurrentValue = 1;
    page.UpdateParamData(page.GetCurPage());
    QCOMPARE(group->GetStateType(), QStringLiteral("Normal"));
    const QList<quint32> second = colours();
    QCOMPARE(second.at(0), 0x00FF00u);
    QCOMPARE(second.at(1), grey);
    QVERIFY(second.at(2) != grey);

    level->m_dCurrentValue = 0;
    page.UpdateParamData(page.GetCurPage());
    QCOMPARE(group->GetStateType(), QStringLiteral("Alarm"));
    // The whole list is compared, so Lamp, the spot behind Pump and Label1 must all return to
    // their first colours.
    QCOMPARE(colours(), first);
}

QTEST_MAIN(tst_StateDesignPlay)
#include "tst_statedesignplay.moc"
