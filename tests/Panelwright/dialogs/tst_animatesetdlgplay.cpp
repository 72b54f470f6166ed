/*
 * Drives the value animation dialog with clicks and typed text, stores the resulting script on
 * shapes, saves the page and checks how the reloaded page reacts to values. The driver holds a
 * queue of answers, functions that work a dialog once it is open. An answer has to be queued
 * before the click that opens its dialog, and a running answer may queue more for nested dialogs.
 * Answers report through bool references that the test checks once the outer dialog has closed.
 * Each test edits inside a block and then reads the page back from disk, so only what was saved
 * counts.
 */
#include "tests/Panelwright/democopy.h"
#include "dialogdriver.h"
#include "statevaluefixture.h"

#include "Panelwright/dialogs/chmianimatesetdlg.h"
#include "Panelwright/dialogs/chmivaluecolordialog.h"
#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "tests/Vantor/app/runtimepagereader.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"

#include <QtTest/QtTest>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

// A lamp group gets its value animation through the dialog in the designer,
// the page is saved into a copy of the demo project, and the runtime's page
// plays it: the lamp shows green at a level of 10 and red at 60. Rows of
// each kind, and rows of an earlier designer's text accepted again, change
// the shapes read back from the saved page when a value enters their range.
class tst_AnimateSetDlgPlay : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Shared by both tests, so an answer left unused in one would still be queued in the next.
    DialogDriver m_driver;

    QString demoCopy() { return CopyDemoProject(m_dir.filePath(QStringLiteral("project")), false); }

    // The state row dialog's answer: the range typed, the state chosen, OK.
    DialogDriver::Answer stateRow(const QString &start, const QString &end, const QString &state, bool &chosen)
    {
        // The strings are captured by value because the answer runs after this call has returned
        // and its arguments may be gone. The flag is captured by reference, so the caller's bool
        // must outlive the dialog.
        return [=, &chosen](QDialog &d) {
            DialogDriver::type(d, "editStart", start);
            DialogDriver::type(d, "editEnd", end);
            chosen = DialogDriver::choose(d, "comboStates", state);
            QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            // The click is handled before mouseClick returns, so the result is already set here.
            // It is Accepted only if the dialog took the row.
            return d.result();
        };
    }

    static QPushButton *okButton(QDialog &d)
    {
        return d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
    }

    // A row dialog's answer: the range typed, then the value given as a
    // user gives it (a colour through the colour dialog, a state chosen, a
    // caption typed), OK.
    DialogDriver::Answer row(const QString &start, const QString &end, const QString &value, bool &given)
    {
        // Besides the copied strings this captures the test object, whose driver is needed while
        // the row dialog is open.
        return [=, &given](QDialog &d) {
            DialogDriver::type(d, "editStart", start);
            DialogDriver::type(d, "editEnd", end);
            // The class name of the open dialog decides how the value is given. A dialog that is
            // neither the colour nor the state one is taken as the caption dialog.
            const QString kind = QLatin1String(d.metaObject()->className());
            if (kind == QLatin1String("CHMIValueColorDialog")) {
                // Prepended, not appended: the colour dialog is the next to open, so its answer
                // must come before any still waiting. It is queued before the click on btnColor
                // for the same reason.
                m_driver.answers.prepend([value, &given](QDialog &c) {
                    auto *colours = qobject_cast<QColorDialog *>(&c);
                    // If some other dialog turns up, given stays false and the test fails at its
                    // check of the flags.
                    if (!colours)
                        return int(QDialog::Rejected);
                    colours->setCurrentColor(GVColorFromText(value));
                    given = true;
                    return int(QDialog::Accepted);
                });
                DialogDriver::click(d, "btnColor");
            } else if (kind == QLatin1String("CHMIStateValueDlg")) {
                given = DialogDriver::choose(d, "comboStates", value);
            } else {
                DialogDriver::type(d, "editCap", value);
                // Typing gives no result to pass on, so reaching this line counts as given.
                given = true;
            }
            QTest::mouseClick(okButton(d), Qt::LeftButton);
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
    void rowsChangeTheShape();
};

void tst_AnimateSetDlgPlay::lampTurnsRedAbove50()
{
    const QString project = demoCopy();
    const QString pageFile = project + QStringLiteral("/pagefiles/lamp.pvg");
    {
        // The block ends the editor and the dialog before the runtime part starts, which then has
        // only the saved page to go by.
        StateEditor editor;
        CGVGroupShape *lamp = editor.group({QStringLiteral("Lamp"), QStringLiteral("Frame")}, 100,
                                           QStringLiteral("OFF$C_C,Lamp,ff00ff00@ON$C_C,Lamp,ffff0000"));
        QVERIFY(lamp);
        CGVDrawShape *bulb = lamp->FindShapeWithKey1(QStringLiteral("Lamp"));
        // A grey start that is neither of the state colours, so green or red seen later must come
        // from a played state.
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
            // Queued from inside the running answer, just before the click that opens the row
            // dialog. Both rows follow this pattern, so each answer meets its own dialog.
            m_driver.answers << stateRow(QStringLiteral("0"), QStringLiteral("50"), QStringLiteral("OFF"), offChosen);
            DialogDriver::click(d, "btnState");
            m_driver.answers << stateRow(QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("ON"), onChosen);
            DialogDriver::click(d, "btnState");
            QTest::mouseClick(d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
            return d.result();
        };
        QCOMPARE(RunHMIDialog(dialog), int(QDialog::Accepted));
        // The flags are checked here and not in the answers, because QVERIFY returns without a
        // value and cannot stand in a function that returns int.
        QVERIFY(offChosen && onChosen);
        dialog.Save();
        QCOMPARE(dialog.m_sTag, QStringLiteral("Level"));
        // Each row reads start,end$change, and rows are joined by @ in the order they were
        // entered. Both ranges contain 50.
        QCOMPARE(dialog.m_sAnimation, QStringLiteral("0,50$L_S,OFF@50,100$L_S,ON"));
        // Where the page editor stores them.
        lamp->PutPropStringValue(P_ID_VALUE_CONDITION, dialog.m_sTag);
        lamp->SetValueChangeScript(dialog.m_sAnimation);
        QVERIFY(editor.view.GetModel()->SaveDocument(pageFile));
    }

    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    RuntimePageReader reader;
    QVERIFY(reader.open(pageFile, project + QStringLiteral("/demo.dcp")));
    GraphPage &page = reader.page();
    CGVParamObj *level = reader.window().Project()->FindParamByName(QStringLiteral("Level"));
    QVERIFY(level);
    CGVDrawShape *group = page.GetCurPage()->FindShapeWithKey1(QStringLiteral("LampGroup"));
    QVERIFY(group);
    QCOMPARE(group->GetValueChangeScript(), QStringLiteral("0,50$L_S,OFF@50,100$L_S,ON"));
    // The order matters: the value is set on the parameter, UpdateParamData carries it to the
    // page's shapes, and only then is the page drawn. The mask drops the alpha byte, so the pixel
    // compares with a plain RRGGBB number.
    const auto lampPixel = [&](double value) {
        level->m_dCurrentValue = value;
        page.UpdateParamData(page.GetCurPage());
        const QImage image = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return image.pixel(125, 35) & 0xFFFFFFu;
    };
    QCOMPARE(lampPixel(10), 0x00FF00u);
    QCOMPARE(lampPixel(60), 0xFF0000u);
    // 50 lies in both rows, and green means the earlier row, 0 to 50, takes it with its end
    // included. Asked after 60, the green cannot be left over from the check at 10.
    QCOMPARE(lampPixel(50), 0x00FF00u);
    // The frame beside it keeps its look.
    const QImage image = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY((image.pixel(185, 35) & 0xFFFFFFu) != 0xFF0000u);
}

void tst_AnimateSetDlgPlay::rowsChangeTheShape()
{
    // No project copy is needed here, as the values are set straight on the shapes.
    const QString pageFile = m_dir.filePath(QStringLiteral("rows.pvg"));
    // An earlier designer's text: each change in two fields.
    const QString oldText = QStringLiteral("0,10$C_C,ff0000ff@11,20$W_T,Cold@21,30$L_S,OFF@31,40$L_C,ff00ff00"
                                           "@41,50$L_F,ff123456");
    {
        // The premise: the runtime passes over such rows.
        CGVDrawShape plain;
        plain.SetBkColor(GVPColor(0x808080));
        plain.SetValueChangeScript(oldText);
        plain.SetCurrentValue(5);
        // 5 lies inside 0,10, yet the fill stays grey, since the row's change has no field naming
        // what to colour.
        QCOMPARE(quint32(plain.GetBkColor()), 0x808080u);
    }
    {
        StateEditor editor;
        CGVDrawShape *old = editor.add(GVPRect(300, 10, 350, 60), QStringLiteral("OldBox"));
        old->SetValueChangeScript(oldText);
        CGVGroupShape *lamp = editor.group({QStringLiteral("Lamp"), QStringLiteral("Frame")}, 100,
                                           QStringLiteral("OFF$C_C,Lamp,ff00ff00@ON$C_C,Lamp,ffff0000"));
        QVERIFY(lamp);
        lamp->SetKeyId1(QStringLiteral("LampGroup"));

        CHMIAnimateSetDlg dialog(&editor.view);
        dialog.UpdateData();
        bool colour = false, caption = false, state = false;
        m_driver.answers << [&](QDialog &d) {
            DialogDriver::type(d, "tagEdit", QStringLiteral("Level"));
            m_driver.answers << row(QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("ffff0000"), colour);
            DialogDriver::click(d, "btnNew");
            m_driver.answers << row(QStringLiteral("11"), QStringLiteral("20"), QStringLiteral("Hot"), caption);
            DialogDriver::click(d, "btnCaption");
            m_driver.answers << row(QStringLiteral("21"), QStringLiteral("30"), QStringLiteral("ON"), state);
            DialogDriver::click(d, "btnState");
            QTest::mouseClick(okButton(d), Qt::LeftButton);
            return d.result();
        };
        QCOMPARE(RunHMIDialog(dialog), int(QDialog::Accepted));
        QVERIFY(colour && caption && state);
        QVERIFY(m_driver.messages.isEmpty());
        dialog.Save();
        // Colour and caption rows carry a third field for the part they change, back or caption. A
        // state row keeps two fields.
        QCOMPARE(dialog.m_sAnimation,
                 QStringLiteral("0,10$C_C,back,ffff0000@11,20$W_T,caption,Hot@21,30$L_S,ON"));
        lamp->PutPropStringValue(P_ID_VALUE_CONDITION, dialog.m_sTag);
        lamp->SetValueChangeScript(dialog.m_sAnimation);

        // The old shape's rows opened and accepted unchanged.
        editor.mark(old);
        // Built after old is marked, and given the shape's text before UpdateData, so that its
        // rows come from the old script.
        CHMIAnimateSetDlg again(&editor.view);
        again.m_sAnimation = old->GetValueChangeScript();
        again.UpdateData();
        m_driver.answers << [](QDialog &d) {
            QTest::mouseClick(okButton(d), Qt::LeftButton);
            return d.result();
        };
        QCOMPARE(RunHMIDialog(again), int(QDialog::Accepted));
        QVERIFY(m_driver.messages.isEmpty());
        // Accepting is enough to rewrite the rows: 0,10$C_C,ff0000ff becomes
        // 0,10$C_C,back,ff0000ff. W_T gains caption, L_C gains line and L_F gains text, while the
        // L_S row stays as it was. Ranges, values and order are kept.
        QCOMPARE(again.m_sAnimation, QStringLiteral("0,10$C_C,back,ff0000ff@11,20$W_T,caption,Cold@21,30$L_S,OFF"
                                                    "@31,40$L_C,line,ff00ff00@41,50$L_F,text,ff123456"));
        old->SetValueChangeScript(again.m_sAnimation);
        QVERIFY(editor.view.GetModel()->SaveDocument(pageFile));
    }

    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    CGVDataModel back;
    // The outcome is kept and checked further down. Each lookup yields null when the step before
    // it failed, so nothing is dereferenced too early.
    const bool read = back.OpenDocument(pageFile);
    CGVPage *page = read ? back.GetPage(0) : nullptr;
    CGVDrawShape *lamp = page ? page->FindShapeWithKey1(QStringLiteral("LampGroup")) : nullptr;
    CGVDrawShape *old = page ? page->FindShapeWithKey1(QStringLiteral("OldBox")) : nullptr;
    // Applies one value and returns the look after it. Colours lose their alpha byte and are
    // written in hex without leading zeros, so 0000ff reads "ff" and 00ff00 reads "ff00".
    const auto played = [](CGVDrawShape *shape, double value) {
        shape->SetCurrentValue(value);
        return QStringList{QString::number(quint32(shape->GetBkColor()) & 0xFFFFFFu, 16),
                           QString::number(quint32(shape->GetLineColor()) & 0xFFFFFFu, 16),
                           QString::number(quint32(shape->GetFontColor()) & 0xFFFFFFu, 16),
                           shape->GetObjectCaption(), shape->GetStateType()};
    };
    QList<QStringList> lampSteps, oldSteps;
    if (lamp && old) {
        // A known start look, so that every later difference can be traced to a row.
        lamp->SetBkColor(GVPColor(0x808080));
        lamp->SetObjectCaption(QStringLiteral("Idle"));
        // One value from the middle of each row: 5 in 0 to 10, 15 in 11 to 20, 25 in 21 to 30.
        for (double v : {5.0, 15.0, 25.0})
            lampSteps << played(lamp, v);
        old->SetBkColor(GVPColor(0x808080));
        old->SetLineColor(GVPColor(0x111111));
        old->SetFontColor(GVPColor(0x222222));
        old->SetObjectCaption(QStringLiteral("Idle"));
        for (double v : {5.0, 15.0, 25.0, 35.0, 45.0})
            oldSteps << played(old, v);
    }
    // Put back before the first check, because a failing check leaves the function at once and
    // would skip this line.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QVERIFY2(read, qPrintable(back.LoadError()));
    QVERIFY(lamp && old);
    QCOMPARE(lamp->GetValueChangeScript(),
             QStringLiteral("0,10$C_C,back,ffff0000@11,20$W_T,caption,Hot@21,30$L_S,ON"));
    // Fill, line, text colour, caption, state after each value.
    const QString line = QString::number(quint32(lamp->GetLineColor()) & 0xFFFFFFu, 16);
    // The lamp's line and text colours were not set above and no row names them, so its own
    // current ones are expected in all three steps.
    const QString text = QString::number(quint32(lamp->GetFontColor()) & 0xFFFFFFu, 16);
    // Changes add up: leaving a range does not undo its row. At 15 the fill is still the ff0000
    // set at 5, and at 25 the caption is still Hot.
    QCOMPARE(lampSteps, (QList<QStringList>{{"ff0000", line, text, "Idle", ""},
                                            {"ff0000", line, text, "Hot", ""},
                                            {"ff0000", line, text, "Hot", "ON"}}));
    // The same holds for the rewritten rows: 35 turns the line from 111111 to ff00, 45 turns the
    // text from 222222 to 123456, and the earlier fill, caption and state remain.
    QCOMPARE(oldSteps, (QList<QStringList>{{"ff", "111111", "222222", "Idle", ""},
                                           {"ff", "111111", "222222", "Cold", ""},
                                           {"ff", "111111", "222222", "Cold", "OFF"},
                                           {"ff", "ff00", "222222", "Cold", "OFF"},
                                           {"ff", "ff00", "123456", "Cold", "OFF"}}));
}

QTEST_MAIN(tst_AnimateSetDlgPlay)
#include "tst_animatesetdlgplay.moc"
