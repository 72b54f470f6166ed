/*
 * Checks the contract shared by four dialogs: the caller sets the members, UpdateData carries them
 * into the widgets, the dialog runs, and Save carries the widgets back. Each test queues an answer
 * that types, picks and presses a button while RunHMIDialog is running, then compares members,
 * widgets and recorded messages. Colour dialogs opened from inside an answer get their own answer
 * through queueColour. Most tests are table-driven, with integer columns choosing the dialog or
 * the marking.
 */
#include "dialogdriver.h"
#include "statevaluefixture.h"

#include "Panelwright/dialogs/chmicaptionvaluedlg.h"
#include "Panelwright/dialogs/chmifillcolorstatedlg.h"
#include "Panelwright/dialogs/chmistatevaluedlg.h"
#include "Panelwright/dialogs/chmivaluecolordialog.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "kernel/items/gvglobal.h"

#include <QtTest/QtTest>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>

// The four small dialogs of one animation or state row, driven as a user
// does: run through the dialog runner, typed into, their colour dialogs
// answered through the runner, OK or Cancel, the members read back.
namespace {

// How a test answers the colour dialog a "Color..." click opens.
enum Pick { NoPick, PickAccepted, PickCancelled };

// Relies on the button box being named buttonBox, which holds for the four dialogs here, whether
// built from a form or in code.
QPushButton *button(QDialog &d, QDialogButtonBox::StandardButton which)
{
    return d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which);
}

QString text(QDialog &d, const char *edit)
{
    return DialogDriver::child<QLineEdit>(d, edit)->text();
}

QStringList entries(QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// Pixels of the picture in the colour.
int pixelsOf(const QImage &image, const QColor &colour)
{
    // QColor built from a pixel is opaque and the comparison is exact, so a colour with an alpha
    // below ff would match nothing. Each match adds 1, as true converts to 1.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += QColor(image.pixel(x, y)) == colour;
    return n;
}

} // namespace

class tst_StateValueDlgs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DialogDriver m_driver;

    // The colour dialog's answer: it must open on the colour and with the
    // title and alpha of the rows' colour choice.
    void queueColour(Pick pick, const QColor &colour, const QColor &expectedStart)
    {
        // Everything is captured by value because the answer runs after this method has returned.
        // A QVERIFY would not compile here, as it returns without a value, so a mismatch warns and
        // rejects. Where a picked colour was expected, the row then keeps its old one and the
        // later comparison fails. The colours are compared through rgb(), which leaves alpha out.
        m_driver.answers << [pick, colour, expectedStart](QDialog &d) {
            auto *colours = qobject_cast<QColorDialog *>(&d);
            if (!colours || d.windowTitle() != QLatin1String("Color")
                || !colours->testOption(QColorDialog::ShowAlphaChannel)
                || colours->currentColor().rgb() != expectedStart.rgb()) {
                qWarning("unexpected colour dialog");
                return int(QDialog::Rejected);
            }
            if (pick == PickCancelled)
                return int(QDialog::Rejected);
            colours->setCurrentColor(colour);
            return int(QDialog::Accepted);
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
    void cleanupTestCase() { DialogDriver::stop(); }
    // Runs before each data row, and the tests count on finding only that row's answers and
    // messages in the driver.
    void init() { m_driver.next(); }

    void builtForms_data();
    void builtForms();
    void valueColor_data();
    void valueColor();
    void refusedNumbers_data();
    void refusedNumbers();
    void cancelKeepsMembers_data();
    void cancelKeepsMembers();
    void stateChoices_data();
    void stateChoices();
    void caption();
    void fillColorState_data();
    void fillColorState();
};

void tst_StateValueDlgs::builtForms_data()
{
    // Dialog 0 is the state dialog and 1 the caption dialog. A cell is row, column, row span,
    // column span, so {3, 0, 1, 2} is a widget in the fourth row across both columns. The text
    // column is compared for labels only.
    QTest::addColumn<int>("dialog");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("cell");
    using Cell = QList<int>;
    QTest::newRow("state: start label") << 0 << "label" << "QLabel" << "Start value:" << Cell{0, 0, 1, 1};
    QTest::newRow("state: start") << 0 << "editStart" << "QLineEdit" << "" << Cell{0, 1, 1, 1};
    QTest::newRow("state: end label") << 0 << "label_3" << "QLabel" << "End value:" << Cell{1, 0, 1, 1};
    QTest::newRow("state: end") << 0 << "editEnd" << "QLineEdit" << "" << Cell{1, 1, 1, 1};
    QTest::newRow("state: states label") << 0 << "label_2" << "QLabel" << "Status Type:" << Cell{2, 0, 1, 1};
    QTest::newRow("state: states") << 0 << "comboStates" << "QComboBox" << "" << Cell{3, 0, 1, 2};
    QTest::newRow("state: buttons") << 0 << "buttonBox" << "QDialogButtonBox" << "" << Cell{4, 0, 1, 2};
    QTest::newRow("caption: start label") << 1 << "label" << "QLabel" << "Start value:" << Cell{0, 0, 1, 1};
    QTest::newRow("caption: start") << 1 << "editStart" << "QLineEdit" << "" << Cell{0, 1, 1, 1};
    QTest::newRow("caption: end label") << 1 << "label_3" << "QLabel" << "Technical value:" << Cell{1, 0, 1, 1};
    QTest::newRow("caption: end") << 1 << "editEnd" << "QLineEdit" << "" << Cell{1, 1, 1, 1};
    QTest::newRow("caption: caption label") << 1 << "label_2" << "QLabel" << "Title text:" << Cell{2, 0, 1, 2};
    QTest::newRow("caption: caption") << 1 << "editCap" << "QLineEdit" << "" << Cell{3, 0, 1, 2};
    QTest::newRow("caption: buttons") << 1 << "buttonBox" << "QDialogButtonBox" << "" << Cell{4, 0, 1, 2};
}

// The two dialogs without a form build their widget trees themselves.
void tst_StateValueDlgs::builtForms()
{
    QFETCH(int, dialog);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QList<int>, cell);
    CHMIStateValueDlg state;
    CHMICaptionValueDlg caption;
    // The conditional needs one common type for its two branches; casting the first to the base
    // class lets the second convert to it.
    QDialog &d = dialog == 0 ? static_cast<QDialog &>(state) : caption;
    QCOMPARE(d.objectName(), QLatin1String(dialog == 0 ? "CHMIStateValueDlg" : "CHMICaptionValueDlg"));
    QCOMPARE(d.size(), dialog == 0 ? QSize(388, 177) : QSize(389, 175));
    auto *grid = d.findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    QVERIFY(grid);
    QWidget *w = d.findChild<QWidget *>(name);
    QVERIFY(w);
    // The class name is compared exactly, so a subclass of the expected widget would fail as well.
    QCOMPARE(QLatin1String(w->metaObject()->className()), kind);
    if (auto *label = qobject_cast<QLabel *>(w))
        QCOMPARE(label->text(), text);
    if (auto *box = qobject_cast<QDialogButtonBox *>(w)) {
        QCOMPARE(box->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(box->orientation(), Qt::Horizontal);
    }
    // indexOf finds only widgets placed directly in this grid, so one nested in another layout
    // gives a negative index and fails here instead of at the cell comparison.
    const int index = grid->indexOf(w);
    QVERIFY(index >= 0);
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    QCOMPARE((QList<int>{row, column, rowSpan, columnSpan}), cell);
}

void tst_StateValueDlgs::valueColor_data()
{
    // The first four columns say what the user does and the last three what Save must deliver.
    // With NoPick or PickCancelled the colour is not used, hence the invalid QColor().
    QTest::addColumn<QString>("typeStart");
    QTest::addColumn<QString>("typeEnd");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("color");
    QTest::newRow("defaults untouched") << "" << "" << int(NoPick) << QColor() << "1" << "1" << "ffff00ff";
    QTest::newRow("range typed, green picked")
        << "10" << "20" << int(PickAccepted) << QColor(Qt::green) << "10" << "20" << "ff00ff00";
    QTest::newRow("colour dialog cancelled")
        << "10" << "20" << int(PickCancelled) << QColor() << "10" << "20" << "ffff00ff";
    // The picked colour has alpha 80, yet the saved text starts with ff: the red, green and blue
    // parts are kept and the alpha is made opaque.
    QTest::newRow("picked alpha dropped")
        << "" << "" << int(PickAccepted) << QColor(0x12, 0x34, 0x56, 0x80) << "1" << "1" << "ff123456";
    // The bounds are valid numbers, 2.5 and 100, but they are stored as the text typed, with the
    // leading space and the exponent, and not reformatted.
    QTest::newRow("bounds stay as typed")
        << " 2.50" << "1e2" << int(PickAccepted) << QColor(Qt::black) << " 2.50" << "1e2" << "ff000000";
}

void tst_StateValueDlgs::valueColor()
{
    QFETCH(QString, typeStart);
    QFETCH(QString, typeEnd);
    QFETCH(int, pick);
    QFETCH(QColor, colour);
    // The dialog starts with its own window title, different from its m_sTitle. The member reaches
    // the title bar only through UpdateData, which is why the title is compared again after that
    // call.
    CHMIValueColorDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Value Color"));
    QCOMPARE(text(dialog, "editColor"), QStringLiteral("ffff00ff"));
    QCOMPARE(dialog.m_sTitle, QStringLiteral("Color"));
    dialog.m_sTitle = QStringLiteral("Back Color State Setting");
    dialog.UpdateData();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Back Color State Setting"));
    QCOMPARE(text(dialog, "editStart"), QStringLiteral("1"));
    QCOMPARE(text(dialog, "editEnd"), QStringLiteral("1"));

    // The lambda may capture by reference because RunHMIDialog uses it up before this function
    // ends. Empty start or end columns skip the typing, so the dialog's own value is what gets
    // tested.
    m_driver.answers << [&](QDialog &d) {
        if (!typeStart.isEmpty())
            DialogDriver::type(d, "editStart", typeStart);
        if (!typeEnd.isEmpty())
            DialogDriver::type(d, "editEnd", typeEnd);
        if (pick != NoPick) {
            // The colour dialog opens inside the click, so its answer has to be queued first. It
            // is expected to open on magenta, the ffff00ff the colour field showed at the start.
            queueColour(Pick(pick), colour, QColor(Qt::magenta));
            DialogDriver::click(d, "btnColor");
        }
        QTest::mouseClick(button(d, QDialogButtonBox::Ok), Qt::LeftButton);
        return d.result();
    };
    QCOMPARE(RunHMIDialog(dialog), int(QDialog::Accepted));
    QVERIFY(m_driver.answers.isEmpty());
    QVERIFY(m_driver.messages.isEmpty());
    // The members are read only after Save, which takes over the contents of the widgets. QTEST
    // then compares each with the column of that name.
    dialog.Save();
    QTEST(dialog.m_sStart, "start");
    QTEST(dialog.m_sEnd, "end");
    QTEST(dialog.m_sColor, "color");
    QTEST(text(dialog, "editColor"), "color");
}

void tst_StateValueDlgs::refusedNumbers_data()
{
    // Kind 0 is the value colour dialog, 1 the state dialog and 2 the caption dialog. Only kind 0
    // has a colour field, so the colour column is ignored for the others.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("message");
    // A default-constructed string, used as the message of rows that must be accepted.
    const QString ok;
    QTest::newRow("start no number") << 0 << "abc" << "10" << "ffff0000" << "Start value \"abc\" is not a number.";
    // The numbers are read with a decimal point whatever the user's locale, so 1,5 is refused and
    // not taken as one and a half.
    QTest::newRow("end with a decimal comma")
        << 0 << "0" << "1,5" << "ffff0000" << "End value \"1,5\" is not a number.";
    QTest::newRow("empty start") << 0 << "" << "10" << "ffff0000" << "Start value \"\" is not a number.";
    QTest::newRow("infinite end") << 0 << "0" << "inf" << "ffff0000" << "End value \"inf\" is not a number.";
    QTest::newRow("start above end") << 0 << "20" << "10" << "ffff0000" << "Start value 20 is above End value 10.";
    QTest::newRow("colour a word")
        << 0 << "0" << "10" << "red" << "New color \"red\" is not a colour of eight hexadecimal digits.";
    QTest::newRow("colour of seven digits")
        << 0 << "0" << "10" << "ff0000f" << "New color \"ff0000f\" is not a colour of eight hexadecimal digits.";
    // The range may be a single value: 5 to 5 passes, and only a start greater than the end is
    // refused.
    QTest::newRow("equal bounds") << 0 << "5" << "5" << "ffff0000" << ok;
    // The bounds are compared as numbers: -1e3 is -1000 and lies below 2.5, and the leading space
    // does no harm.
    QTest::newRow("exponent and sign") << 0 << "-1e3" << " 2.5" << "ffff0000" << ok;
    QTest::newRow("upper-case colour") << 0 << "0" << "1" << "FF00FF00" << ok;
    QTest::newRow("state: end no number") << 1 << "0" << "x" << "" << "End value \"x\" is not a number.";
    QTest::newRow("state: start above end") << 1 << "3" << "-3" << "" << "Start value 3 is above End value -3.";
    QTest::newRow("state: range") << 1 << "0.5" << "3" << "" << ok;
    QTest::newRow("caption: start no number") << 2 << "1.2.3" << "9" << "" << "Start value \"1.2.3\" is not a number.";
    // The message names the field as its dialog labels it, so the caption dialog says Technical
    // value where the others say End value.
    QTest::newRow("caption: start above end")
        << 2 << "9" << "1" << "" << "Start value 9 is above Technical value 1.";
    QTest::newRow("caption: range") << 2 << "-9" << "1" << "" << ok;
}

// A refused OK says which field and leaves the dialog open with the
// caller's members as they were; Cancel then gives them back untouched.
void tst_StateValueDlgs::refusedNumbers()
{
    QFETCH(int, kind);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, colour);
    QFETCH(QString, message);
    // Exactly one of the three typed pointers is set, and the unique_ptr takes over that object.
    // The typed pointers are kept for reaching the members, which the QDialog base does not have.
    std::unique_ptr<QDialog> dialog;
    auto *valueColour = kind == 0 ? new CHMIValueColorDialog : nullptr;
    auto *state = kind == 1 ? new CHMIStateValueDlg : nullptr;
    auto *caption = kind == 2 ? new CHMICaptionValueDlg : nullptr;
    if (valueColour) {
        dialog.reset(valueColour);
        // 7 and 8 are neither the dialogs' defaults nor typed by any row, so finding them
        // afterwards proves that the members were left alone. The members are set before
        // UpdateData, which shows them.
        valueColour->m_sStart = QStringLiteral("7");
        valueColour->m_sEnd = QStringLiteral("8");
        valueColour->m_sColor = QStringLiteral("ff010203");
        valueColour->UpdateData();
    } else if (state) {
        dialog.reset(state);
        state->m_sStart = QStringLiteral("7");
        state->m_sEnd = QStringLiteral("8");
        state->UpdateData();
    } else {
        dialog.reset(caption);
        caption->m_sStart = QStringLiteral("7");
        caption->m_sEnd = QStringLiteral("8");
        caption->m_sCaption = QStringLiteral("Hot");
        caption->UpdateData();
    }
    bool stayedOpen = false;
    m_driver.answers << [&](QDialog &d) {
        DialogDriver::type(d, "editStart", start);
        DialogDriver::type(d, "editEnd", end);
        if (kind == 0)
            DialogDriver::type(d, "editColor", colour);
        QTest::mouseClick(button(d, QDialogButtonBox::Ok), Qt::LeftButton);
        // A refused OK leaves the dialog visible. It must then be cancelled here, since it would
        // otherwise still be open when the answer ends.
        stayedOpen = d.isVisible();
        if (stayedOpen)
            QTest::mouseClick(button(d, QDialogButtonBox::Cancel), Qt::LeftButton);
        return d.result();
    };
    const int result = RunHMIDialog(*dialog);
    if (message.isEmpty()) {
        QVERIFY(m_driver.messages.isEmpty());
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(!stayedOpen);
        if (valueColour) {
            // An accepted colour keeps its spelling: FF00FF00 is saved in upper case, just as it
            // was typed.
            valueColour->Save();
            QCOMPARE(valueColour->m_sStart, start);
            QCOMPARE(valueColour->m_sEnd, end);
            QCOMPARE(valueColour->m_sColor, colour);
        } else if (state) {
            state->Save();
            QCOMPARE(state->m_sEnd, end);
        } else {
            caption->Save();
            QCOMPARE(caption->m_sStart, start);
        }
        return;
    }
    // Exactly one message is expected, so a dialog that complained about both the start and the
    // end would fail.
    QCOMPARE(m_driver.messages, QStringList{message});
    QVERIFY(stayedOpen);
    QCOMPARE(result, int(QDialog::Rejected));
    // Save is not called on this path, so these comparisons show that neither the refused OK nor
    // Cancel writes to the members.
    if (valueColour) {
        QCOMPARE(valueColour->m_sStart, QStringLiteral("7"));
        QCOMPARE(valueColour->m_sEnd, QStringLiteral("8"));
        QCOMPARE(valueColour->m_sColor, QStringLiteral("ff010203"));
    } else if (state) {
        QCOMPARE(state->m_sStart, QStringLiteral("7"));
        QCOMPARE(state->m_sEnd, QStringLiteral("8"));
    } else {
        QCOMPARE(caption->m_sStart, QStringLiteral("7"));
        QCOMPARE(caption->m_sEnd, QStringLiteral("8"));
        QCOMPARE(caption->m_sCaption, QStringLiteral("Hot"));
    }
}

void tst_StateValueDlgs::cancelKeepsMembers_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("value colour") << 0;
    QTest::newRow("state") << 1;
    QTest::newRow("caption") << 2;
    QTest::newRow("colour state") << 3;
}

// Whatever was typed or picked, Cancel gives the caller's members back.
void tst_StateValueDlgs::cancelKeepsMembers()
{
    QFETCH(int, kind);
    // The editor is declared before the dialogs because its view is their parent. Locals are
    // destroyed in reverse order, so the dialogs go first and the parent never tries to delete
    // objects that live on the stack.
    StateEditor editor;
    CGVGroupShape *group = editor.group({QStringLiteral("Lamp"), QStringLiteral("Label1")}, 10,
                                        QStringLiteral("STATE_0$C_C,Lamp,ff00ff00@STATE_1$C_C,Lamp,ffff0000"));
    QVERIFY(group);
    CHMIValueColorDialog valueColour(&editor.view);
    CHMIStateValueDlg state(&editor.view);
    CHMICaptionValueDlg caption(&editor.view);
    CHMIFillColorStateDlg fill(&editor.view);
    // The group and the row text are set before UpdateData, which fills the member list from the
    // group and splits the row into name and colour.
    fill.m_pShape = group;
    fill.m_sValue = QStringLiteral("Lamp,ffff0000");
    state.m_sState = QStringLiteral("STATE_0");
    caption.m_sCaption = QStringLiteral("Hot");
    // The order matches the kind column, so kind indexes the array directly. All four dialogs are
    // built for every row, but one is run.
    QDialog *dialogs[] = {&valueColour, &state, &caption, &fill};
    QDialog &dialog = *dialogs[kind];
    valueColour.UpdateData();
    state.UpdateData();
    caption.UpdateData();
    fill.UpdateData();
    m_driver.answers << [&](QDialog &d) {
        if (kind != 3) {
            DialogDriver::type(d, "editStart", QStringLiteral("3"));
            DialogDriver::type(d, "editEnd", QStringLiteral("4"));
        }
        if (kind == 1)
            DialogDriver::choose(d, "comboStates", QStringLiteral("STATE_1"));
        if (kind == 2)
            DialogDriver::type(d, "editCap", QStringLiteral("Cold"));
        if (kind == 3)
            DialogDriver::choose(d, "comboShapes", QStringLiteral("Label1"));
        if (kind == 0 || kind == 3) {
            // The colour dialog must open on the row's present colour: magenta, the default, for
            // the value colour dialog, and red from Lamp,ffff0000 for the fill dialog. Green is
            // accepted there, so that Cancel has a real change to throw away.
            queueColour(PickAccepted, Qt::green, kind == 0 ? QColor(Qt::magenta) : QColor(Qt::red));
            DialogDriver::click(d, "btnColor");
        }
        QTest::mouseClick(button(d, QDialogButtonBox::Cancel), Qt::LeftButton);
        return d.result();
    };
    QCOMPARE(RunHMIDialog(dialog), int(QDialog::Rejected));
    QVERIFY(m_driver.answers.isEmpty());
    QCOMPARE(valueColour.m_sStart, QStringLiteral("1"));
    QCOMPARE(valueColour.m_sEnd, QStringLiteral("1"));
    QCOMPARE(state.m_sStart, QStringLiteral("1"));
    QCOMPARE(state.m_sState, QStringLiteral("STATE_0"));
    QCOMPARE(caption.m_sEnd, QStringLiteral("1"));
    QCOMPARE(caption.m_sCaption, QStringLiteral("Hot"));
    QCOMPARE(fill.m_sValue, QStringLiteral("Lamp,ffff0000"));
    // The test never sets this member: UpdateData took Lamp out of the row text, and choosing
    // Label1 before Cancel must not have changed it.
    QCOMPARE(fill.m_sShapeName, QStringLiteral("Lamp"));
}

void tst_StateValueDlgs::stateChoices_data()
{
    QTest::addColumn<int>("marking");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("choose");
    QTest::addColumn<QString>("saved");
    const QStringList both{QStringLiteral("STATE_0"), QStringLiteral("STATE_1")};
    // marking: 0 no page editor, 1 a rectangle marked, 2 the group marked,
    // 3 the group and a rectangle marked.
    QTest::newRow("no page editor") << 0 << "STATE_1" << QStringList() << "" << "" << "";
    QTest::newRow("no group marked") << 1 << "STATE_1" << QStringList() << "" << "" << "";
    QTest::newRow("two shapes marked") << 3 << "STATE_1" << QStringList() << "" << "" << "";
    QTest::newRow("stored state current") << 2 << "STATE_1" << both << "STATE_1" << "" << "STATE_1";
    // The three rows with a usable stored name and the two without differ in one point: when no
    // listed state has exactly the stored name, the first one, STATE_0, becomes current and is
    // what OK saves.
    QTest::newRow("another state chosen") << 2 << "STATE_1" << both << "STATE_1" << "STATE_0" << "STATE_0";
    QTest::newRow("a state the group lost") << 2 << "GONE" << both << "STATE_0" << "" << "STATE_0";
    QTest::newRow("names compared exactly") << 2 << "state_1" << both << "STATE_0" << "" << "STATE_0";
}

void tst_StateValueDlgs::stateChoices()
{
    QFETCH(int, marking);
    QFETCH(QString, stored);
    QFETCH(QStringList, listed);
    QFETCH(QString, current);
    QFETCH(QString, choose);
    StateEditor editor;
    // A shape outside the group, used to replace the group's mark or to be marked along with it.
    CGVDrawShape *lone = editor.add(GVPRect(300, 10, 350, 60), QStringLiteral("Lone"));
    // An unnamed state between the two is not offered.
    CGVGroupShape *group = editor.group({QStringLiteral("Lamp"), QStringLiteral("Label1")}, 10,
                                        QStringLiteral("STATE_0$C_C,Lamp,ff00ff00@$x@STATE_1$C_C,Lamp,ffff0000"));
    QVERIFY(group);
    // Marking 2 needs no call here, so it relies on the group being marked since it was made.
    // Marking 3 adds the lone shape to that mark, leaving no single selection to take states from.
    if (marking == 1)
        editor.mark(lone);
    if (marking == 3)
        editor.kernel()->MarkObj(lone, editor.kernel()->GetPageViewPvNum(0));
    // A plain parent widget with no page editor behind it. It is declared before the dialog so
    // that it outlives it.
    QWidget alone;
    CHMIStateValueDlg dialog(marking == 0 ? &alone : static_cast<QWidget *>(&editor.view));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Status Setting"));
    dialog.m_sTitle = QStringLiteral("State Setting");
    dialog.m_sState = stored;
    dialog.m_sStart = QStringLiteral("11");
    dialog.m_sEnd = QStringLiteral("20");
    dialog.UpdateData();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("State Setting"));
    // The list is not editable, so a stored name that is missing from it cannot be shown as free
    // text.
    auto *box = DialogDriver::child<QComboBox>(dialog, "comboStates");
    QVERIFY(!box->isEditable());
    QCOMPARE(entries(box), listed);
    QCOMPARE(box->currentText(), current);
    m_driver.answers << [&](QDialog &d) {
        if (!choose.isEmpty())
            DialogDriver::choose(d, "comboStates", choose);
        QTest::mouseClick(button(d, QDialogButtonBox::Ok), Qt::LeftButton);
        return d.result();
    };
    QCOMPARE(RunHMIDialog(dialog), int(QDialog::Accepted));
    dialog.Save();
    QTEST(dialog.m_sState, "saved");
    // The bounds were not touched, so Save must return them as they were set, whichever state was
    // chosen.
    QCOMPARE(dialog.m_sStart, QStringLiteral("11"));
    QCOMPARE(dialog.m_sEnd, QStringLiteral("20"));
}

// The caption field is the one to type into; a comma stays in the text.
void tst_StateValueDlgs::caption()
{
    CHMICaptionValueDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Caption Setting"));
    dialog.m_sCaption = QStringLiteral("Hot");
    dialog.m_sStart = QStringLiteral("0");
    dialog.m_sEnd = QStringLiteral("10");
    dialog.UpdateData();
    // The field is fetched once and used again inside the answer, to test that this very widget
    // has the focus.
    auto *cap = DialogDriver::child<QLineEdit>(dialog, "editCap");
    QCOMPARE(cap->font().pointSize(), 13);
    QCOMPARE(cap->text(), QStringLiteral("Hot"));
    m_driver.answers << [&](QDialog &d) {
        // There is no focus widget until the window is active, so the wait comes first. If the
        // focus is elsewhere nothing is typed, and the comparison with Hot,Cold fails.
        if (!QTest::qWaitForWindowActive(&d) || QApplication::focusWidget() != cap)
            qWarning("the caption field has no focus");
        else {
            // End clears a selection the focus may have made and puts the cursor last, so the
            // typing adds to Hot instead of replacing it.
            QTest::keyClick(cap, Qt::Key_End);
            QTest::keyClicks(cap, QStringLiteral(",Cold"));
        }
        DialogDriver::type(d, "editEnd", QStringLiteral("12.5"));
        QTest::mouseClick(button(d, QDialogButtonBox::Ok), Qt::LeftButton);
        return d.result();
    };
    QCOMPARE(RunHMIDialog(dialog), int(QDialog::Accepted));
    dialog.Save();
    QCOMPARE(dialog.m_sCaption, QStringLiteral("Hot,Cold"));
    QCOMPARE(dialog.m_sStart, QStringLiteral("0"));
    QCOMPARE(dialog.m_sEnd, QStringLiteral("12.5"));
}

void tst_StateValueDlgs::fillColorState_data()
{
    // Current and shownColour are what the dialog must show after UpdateData. The next three
    // columns are the user's steps, and saved is the row text after Save.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("shownColour");
    QTest::addColumn<QString>("typeColour");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("choose");
    QTest::addColumn<QString>("saved");
    QTest::newRow("stored row, OK unchanged")
        << "Lamp,ffff0000" << "Lamp" << "ffff0000" << "" << int(NoPick) << "" << "Lamp,ffff0000";
    // The colour field only displays: text typed into it is ignored, and the row keeps the colour
    // it had. A new colour comes in through the colour dialog.
    QTest::newRow("a colour typed is not used")
        << "Lamp,ffff0000" << "Lamp" << "ffff0000" << "ff00ff00" << int(NoPick) << "" << "Lamp,ffff0000";
    QTest::newRow("colour picked, other member")
        << "Lamp,ffff0000" << "Lamp" << "ffff0000" << "" << int(PickAccepted) << "Label1" << "Label1,ff00ff00";
    QTest::newRow("colour dialog cancelled")
        << "Label1,ff0000ff" << "Label1" << "ff0000ff" << "" << int(PickCancelled) << "" << "Label1,ff0000ff";
    // La,mp,ffff0000 splits into three parts, not a name and a colour, so the whole text is
    // dropped and the dialog starts with no member and magenta. OK is still accepted.
    QTest::newRow("a name with a comma is no row")
        << "La,mp,ffff0000" << "" << "ffff00ff" << "" << int(NoPick) << "" << ",ffff00ff";
    QTest::newRow("new row") << "" << "" << "ffff00ff" << "" << int(NoPick) << "Lamp" << "Lamp,ffff00ff";
}

// The members offered are those of the group being designed, even while the
// page editor has another group marked.
void tst_StateValueDlgs::fillColorState()
{
    QFETCH(QString, value);
    QFETCH(QString, current);
    QFETCH(QString, shownColour);
    QFETCH(QString, typeColour);
    QFETCH(int, pick);
    QFETCH(QString, choose);
    StateEditor editor;
    // The middle member has no name. A row refers to a member by its name, so the list must hold
    // Lamp and Label1 only.
    CGVGroupShape *lamp = editor.group({QStringLiteral("Lamp"), QString(), QStringLiteral("Label1")}, 10);
    CGVGroupShape *other = editor.group({QStringLiteral("Other1"), QStringLiteral("Other2")}, 300);
    QVERIFY(lamp && other);
    editor.mark(other);

    CHMIFillColorStateDlg dialog(&editor.view);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Color Fill"));
    QCOMPARE(text(dialog, "editColor"), QStringLiteral("ffff00ff"));
    QCOMPARE(dialog.m_sColor, QStringLiteral("ffff00ff"));
    // The group to design is handed over here, not taken from the page's marks; Other1 or Other2
    // in the list would mean that the marks were used.
    dialog.m_pShape = lamp;
    dialog.m_sTitle = QStringLiteral("background color");
    dialog.m_sValue = value;
    dialog.UpdateData();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("background color"));
    auto *box = DialogDriver::child<QComboBox>(dialog, "comboShapes");
    QCOMPARE(entries(box), (QStringList{QStringLiteral("Lamp"), QStringLiteral("Label1")}));
    QVERIFY(!box->isEditable());
    QCOMPARE(box->currentText(), current);
    QCOMPARE(text(dialog, "editColor"), shownColour);
    // Two widgets have similar names: btnColor_2 is the swatch that shows the colour, btnColor the
    // button that opens the colour dialog.
    auto *swatch = DialogDriver::child<ColorButton>(dialog, "btnColor_2");
    QCOMPARE(GVColorText(swatch->color()), shownColour);

    m_driver.answers << [&](QDialog &d) {
        // The colour button shows the row's colour.
        if (pixelsOf(swatch->grab().toImage(), GVColorFromText(shownColour)) < 20)
            qWarning("the colour button does not show the colour");
        else
            d.setProperty("swatchShown", true);
        if (!typeColour.isEmpty())
            DialogDriver::type(d, "editColor", typeColour);
        // The colour is picked before the member is chosen, so the row that does both also shows
        // that changing the member keeps the new colour.
        if (pick != NoPick) {
            queueColour(Pick(pick), Qt::green, GVColorFromText(shownColour));
            DialogDriver::click(d, "btnColor");
        }
        if (!choose.isEmpty())
            DialogDriver::choose(d, "comboShapes", choose);
        QTest::mouseClick(button(d, QDialogButtonBox::Ok), Qt::LeftButton);
        return d.result();
    };
    QCOMPARE(RunHMIDialog(dialog), int(QDialog::Accepted));
    // The swatch is examined while the dialog is running, inside the answer, where a QVERIFY
    // cannot stand. The property carries the outcome out to this check.
    QVERIFY(dialog.property("swatchShown").toBool());
    QVERIFY(m_driver.answers.isEmpty());
    if (pick == PickAccepted) {
        // An accepted pick must reach both the text field and the swatch. Twenty pixels are
        // enough, as the colour need not fill the whole button.
        QCOMPARE(text(dialog, "editColor"), QStringLiteral("ff00ff00"));
        QVERIFY(pixelsOf(swatch->grab().toImage(), Qt::green) >= 20);
    }
    dialog.Save();
    QTEST(dialog.m_sValue, "saved");
    // The row text is the name, a comma and the colour, which is why a name that contains a comma
    // cannot be read back.
    QCOMPARE(dialog.m_sValue, dialog.m_sShapeName + QLatin1Char(',') + dialog.m_sColor);
}

QTEST_MAIN(tst_StateValueDlgs)
#include "tst_statevaluedlgs.moc"
