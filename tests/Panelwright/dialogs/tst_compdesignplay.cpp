/*
 * Builds a composite of two shapes in the designer form, saves it to a page file and loads that
 * file again in the runtime form, so the file is all that passes between the two halves. The form
 * is set globally: initTestCase picks the designer, the test itself switches to the runtime
 * halfway, and cleanupTestCase sets the runtime form again in case the test stopped before its
 * switch. The composite command brings up a dialog, so the answer to it is queued in the driver
 * before the command is called.
 */
#include "tests/Panelwright/democopy.h"
#include "dialogdriver.h"
#include "statevaluefixture.h"

#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "tests/Vantor/app/runtimepagereader.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

// Two lamps, red and green, become a "Button style" composite through the
// page editor's composite command; the page is saved into a copy of the
// demo project, and the runtime's page plays it: the red lamp shows, a
// press on it shows the green one instead, the release the red one again.
class tst_CompDesignPlay : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DialogDriver m_driver;

    QString demoCopy() { return CopyDemoProject(m_dir.filePath(QStringLiteral("project")), false); }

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
    void buttonStyleSwitchesOnAClick();
};

void tst_CompDesignPlay::buttonStyleSwitchesOnAClick()
{
    const QString project = demoCopy();
    QVERIFY(QFile::exists(project + QStringLiteral("/demo.dcp")));
    const QString pageFile = project + QStringLiteral("/pagefiles/lamps.pvg");
    // Each state names the lamp that is not seen in it: LampOn under STATE_0, where the pixels
    // below show red, and LampOff under STATE_1, where they show green.
    const QString states = QStringLiteral("STATE_0$H_H,LampOn@STATE_1$H_H,LampOff");
    {
        StateEditor editor;
        CGVDrawShape *off = editor.add(GVPRect(100, 100, 160, 160), QStringLiteral("LampOff"));
        CGVDrawShape *on = editor.add(GVPRect(200, 100, 260, 160), QStringLiteral("LampOn"));
        const QList<QPair<CGVDrawShape *, quint32>> fills{{off, 0xFF0000u}, {on, 0x00FF00u}};
        for (const auto &f : fills) {
            f.first->SetBrushType(1);
            f.first->SetBkColor(GVPColor(f.second));
        }
        editor.kernel()->UnmarkAll();
        editor.kernel()->MarkObj(off, editor.kernel()->GetPageViewPvNum(0));
        editor.kernel()->MarkObj(on, editor.kernel()->GetPageViewPvNum(0));
        m_driver.answers << [](QDialog &d) {
            auto *list = DialogDriver::child<QListWidget>(d, "listOpt");
            const QList<QListWidgetItem *> rows = list->findItems(QStringLiteral("Button style"), Qt::MatchExactly);
            // Anything but exactly one matching entry rejects the dialog, so no other style is
            // picked by accident.
            if (rows.size() != 1)
                return int(QDialog::Rejected);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows.first()).center());
            QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return d.result();
        };
        editor.view.CompDesign();
        // An empty queue proves that the command really brought up its dialog and took the answer.
        QVERIFY(m_driver.answers.isEmpty());
        auto *group = dynamic_cast<CGVGroupShape *>(off->GetUpGroup());
        QVERIFY(group);
        // The key has to be set before saving, because the runtime half finds the composite by it.
        group->SetKeyId1(QStringLiteral("Lamp"));
        QCOMPARE(group->GetStateString(), states);
        QVERIFY(editor.view.GetModel()->SaveDocument(pageFile));
    }

    // The editor's block has ended, so the StateEditor is destroyed before the form changes.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    RuntimePageReader reader;
    QVERIFY(reader.open(pageFile, project + QStringLiteral("/demo.dcp")));
    GraphPage &page = reader.page();
    CGVDrawShape *lamp = page.GetCurPage()->FindShapeWithKey1(QStringLiteral("Lamp"));
    QVERIFY(lamp);
    QCOMPARE(lamp->GetStateString(), states);
    QCOMPARE(lamp->GetStateType(), QStringLiteral("STATE_0"));
    int button = 0;
    lamp->GetPropBoolValue(button, P_ID_WITH_TWO_BUTTONCLICK);
    QVERIFY(button);

    // The lamps' middles: red one, green one.
    const auto shown = [&page] {
        // In this format pixel() returns opaque alpha in the top byte; the mask removes it, so
        // plain red reads as 0xFF0000. The points are the centres of the two 60 wide rectangles,
        // for instance 130 between 100 and 160.
        const QImage image = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return qMakePair(image.pixel(130, 130) & 0xFFFFFFu, image.pixel(230, 130) & 0xFFFFFFu);
    };
    const auto first = shown();
    QCOMPARE(first.first, 0xFF0000u);
    // Only "not green" is asked for, since what lies behind the hidden lamp is not fixed here.
    QVERIFY(first.second != 0x00FF00u);

    QTest::mousePress(&page, Qt::LeftButton, {}, QPoint(130, 130));
    QCOMPARE(lamp->GetStateType(), QStringLiteral("STATE_1"));
    const auto held = shown();
    QVERIFY(held.first != 0xFF0000u);
    QCOMPARE(held.second, 0x00FF00u);

    QTest::mouseRelease(&page, Qt::LeftButton, {}, QPoint(130, 130));
    QCOMPARE(lamp->GetStateType(), QStringLiteral("STATE_0"));
    // Comparing with the whole first pair also checks that the green lamp's place looks as it did
    // at the start.
    QCOMPARE(shown(), first);
}

QTEST_MAIN(tst_CompDesignPlay)
#include "tst_compdesignplay.moc"
