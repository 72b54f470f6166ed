/*
 * Runs the animation dialog modally and lets queued answers play the user: an outer answer works
 * on the dialog's live widgets and queues a further answer just before each click that opens a row
 * dialog or the tag picker. What an answer sees is carried out in captured locals or in m_problems
 * and is checked after RunHMIDialog() returns. A test fills m_sAnimation and, where it matters,
 * m_sTag, calls UpdateData() to bring them into the widgets, and reads the members back after the
 * run. Expected rows come from a small parser here instead of the dialog's own, so the two check
 * each other.
 */
#include "dialogdriver.h"
#include "statevaluefixture.h"

#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Panelwright/dialogs/chmianimatesetdlg.h"
#include "Panelwright/dialogs/chmivaluecolordialog.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/items/gvglobal.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtTest/QtTest>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableWidget>

// The value animation dialog as a user drives it: rows added through the
// five buttons and their row dialogs, edited by a double click, moved,
// deleted, OK and Cancel; the text it hands back, read by the runtime.
namespace {

using Cells = QList<QStringList>;

// The rows of an animation text as the dialog is to read them: elements at
// "@", empty ones skipped; cell 0 before the first "$", cell 1 after it;
// without "$" the element in both cells.
Cells expectedRows(const QString &text)
{
    Cells rows;
    int from = 0;
    // The "<=" gives an empty text one pass, whose empty element is skipped. "a$b$c@x" gives {a,
    // b$c} from positions 0 to 5, then {x, x}; with no further "@", at is the size 7 and from
    // becomes 8, which ends the loop.
    while (from <= text.size()) {
        int at = text.indexOf(QLatin1Char('@'), from);
        if (at < 0)
            at = text.size();
        const QString element = text.mid(from, at - from);
        from = at + 1;
        if (element.isEmpty())
            continue;
        const int dollar = element.indexOf(QLatin1Char('$'));
        if (dollar < 0)
            rows << QStringList{element, element};
        else
            rows << QStringList{element.left(dollar), element.mid(dollar + 1)};
    }
    return rows;
}

// Not a strict inverse of expectedRows(): an element "abc" without "$" is read into both cells and
// comes back as "abc$abc", and the empty elements of "@@@" are gone.
QString joinRows(const Cells &rows)
{
    QStringList elements;
    for (const QStringList &row : rows)
        elements << row.at(0) + QLatin1Char('$') + row.at(1);
    return elements.join(QLatin1Char('@'));
}

QTableWidget *table(QDialog &d)
{
    return DialogDriver::child<QTableWidget>(d, "condiList");
}

Cells shownRows(QDialog &d)
{
    Cells rows;
    QTableWidget *t = table(d);
    // A cell without an item counts as empty text, so it shows up as a difference in the
    // comparison instead of a null access.
    for (int r = 0; r < t->rowCount(); ++r)
        rows << QStringList{t->item(r, 0) ? t->item(r, 0)->text() : QString(),
                            t->item(r, 1) ? t->item(r, 1)->text() : QString()};
    return rows;
}

// Asked for as a standard button of the box, so the lookup does not depend on the text the button
// shows.
QPushButton *okButton(QDialog &d)
{
    return d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
}

QPushButton *cancelButton(QDialog &d)
{
    return d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Cancel);
}

// The plain click comes first because a user's double click begins with one, and it makes the row
// current. The events go to the viewport, whose coordinates visualItemRect() uses. The cell must
// hold an item; column 0 is passed to reach the range instead of the parameters.
void doubleClickRow(QDialog &d, int row, int column = 1)
{
    QTableWidget *t = table(d);
    const QPoint at = t->visualItemRect(t->item(row, column)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
}

// Makes the row current, which is the row that the Up and Delete buttons then act on.
void clickRow(QDialog &d, int row)
{
    QTableWidget *t = table(d);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(row, 0)).center());
}

// The table's open cell editor; closed ones may linger until deleted.
QLineEdit *cellEditor(QDialog &d)
{
    for (QLineEdit *editor : table(d)->findChildren<QLineEdit *>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

// An in-place editor a double click left open is closed unchanged.
void closeEditor(QDialog &d)
{
    if (QLineEdit *editor = cellEditor(d))
        QTest::keyClick(editor, Qt::Key_Escape);
}

// Indexed by the same kind as the classes in rowAnswer() and the codes in eachCode(), so the
// orders must stay in step: kind 3 is btnState, CHMIStateValueDlg and "L_S".
const char *const kButtons[] = {"btnNew", "btnLine", "btnText", "btnState", "btnCaption"};

} // namespace

Q_DECLARE_METATYPE(Cells)

class tst_AnimateSetDlg : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Tests refill answers, and read back shown and messages to see which dialogs opened and what
    // the user was told.
    DialogDriver m_driver;
    QStringList m_problems;

    // QtTest's checks leave the function with a bare return, which does not fit an answer that has
    // to return an int. Answers therefore note trouble here, and the test compares the list with
    // an empty one once the dialog has closed.
    void problem(const QString &what) { m_problems << what; }

    // The answer of the row dialog of the kind (0-4: "C_C" ... "W_T"): it
    // must have the title and show the seed (start, end, value); it gets the
    // range typed and the value entered (a colour through the colour dialog,
    // a state chosen, a caption typed), then OK or Cancel.
    DialogDriver::Answer rowAnswer(int kind, const QString &title, const QStringList &seed, const QString &start,
                                   const QString &end, const QString &value, bool accept = true)
    {
        // Captured by value because the answer runs later, when the temporaries passed as
        // arguments may be gone.
        return [=](QDialog &d) {
            // Kinds 0 to 2 share one class, so only the title check below tells a back, line or
            // text colour dialog apart. A wrong class is rejected before any field is looked up,
            // since the value fields differ between the classes.
            static const char *const classes[] = {"CHMIValueColorDialog", "CHMIValueColorDialog",
                                                  "CHMIValueColorDialog", "CHMIStateValueDlg",
                                                  "CHMICaptionValueDlg"};
            if (QLatin1String(d.metaObject()->className()) != QLatin1String(classes[kind])) {
                problem(QStringLiteral("opened %1").arg(QLatin1String(d.metaObject()->className())));
                return int(QDialog::Rejected);
            }
            if (d.windowTitle() != title)
                problem(QStringLiteral("title %1").arg(d.windowTitle()));
            // The seed is read before anything is typed, because the typing below overwrites the
            // fields it is compared with.
            QString shownValue;
            if (kind <= 2)
                shownValue = DialogDriver::child<QLineEdit>(d, "editColor")->text();
            else if (kind == 3)
                shownValue = DialogDriver::child<QComboBox>(d, "comboStates")->currentText();
            else
                shownValue = DialogDriver::child<QLineEdit>(d, "editCap")->text();
            const QStringList shown{DialogDriver::child<QLineEdit>(d, "editStart")->text(),
                                    DialogDriver::child<QLineEdit>(d, "editEnd")->text(), shownValue};
            if (shown != seed)
                problem(QStringLiteral("seeded %1").arg(shown.join(QLatin1Char('|'))));
            DialogDriver::type(d, "editStart", start);
            DialogDriver::type(d, "editEnd", end);
            if (kind <= 2) {
                // The click on btnColor runs the colour dialog before it returns, so this answer
                // goes to the front of the queue, ahead of answers meant for later dialogs.
                m_driver.answers.prepend([value](QDialog &c) {
                    auto *colours = qobject_cast<QColorDialog *>(&c);
                    if (!colours)
                        return int(QDialog::Rejected);
                    colours->setCurrentColor(GVColorFromText(value));
                    return int(QDialog::Accepted);
                });
                DialogDriver::click(d, "btnColor");
            } else if (kind == 3) {
                // An empty value leaves the list alone; this serves the case without a group,
                // where there is no state to choose.
                if (!value.isEmpty() && !DialogDriver::choose(d, "comboStates", value))
                    problem(QStringLiteral("no state %1").arg(value));
            } else {
                DialogDriver::type(d, "editCap", value);
            }
            QTest::mouseClick(accept ? okButton(d) : cancelButton(d), Qt::LeftButton);
            // The result set by the button just clicked. If OK did not close the dialog, it is
            // still 0, which equals Rejected.
            return d.result();
        };
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_driver.start(m_dir);
        // The form is set ahead of GVInit(), so the initialisation already runs as the designer.
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        GVInit();
    }
    void cleanupTestCase() { DialogDriver::stop(); }
    // QtTest calls this before each data row too, so answers or problems left by one row cannot
    // spill into the next.
    void init()
    {
        m_driver.next();
        m_problems.clear();
    }

    void construction();
    // QtTest pairs a slot ending in _data with the test of the same name and runs that test once
    // for each row it adds.
    void roundTrip_data();
    void roundTrip();
    void eachCode_data();
    void eachCode();
    void editStoredRow_data();
    void editStoredRow();
    void nothingAdded_data();
    void nothingAdded();
    void typedInPlace();
    void moveAndDelete();
    void cancelKeepsText();
    void tagPicker_data();
    void tagPicker();
};

void tst_AnimateSetDlg::construction()
{
    CHMIAnimateSetDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("animation settings"));
    QCOMPARE(dialog.m_sTitle, QStringLiteral("Value Animate"));
    QCOMPARE(dialog.m_sTips, QStringLiteral("Value Change Animate"));
    QVERIFY(dialog.m_sTag.isEmpty() && dialog.m_sAnimation.isEmpty());
    QTableWidget *t = table(dialog);
    QCOMPARE(t->columnCount(), 2);
    QCOMPARE(t->rowCount(), 0);
    QCOMPARE(t->horizontalHeaderItem(0)->text(), QStringLiteral("Status Type"));
    QCOMPARE(t->horizontalHeaderItem(1)->text(), QStringLiteral("Connection Parameters"));
    QCOMPARE(t->columnWidth(0), 80);
    QCOMPARE(t->columnWidth(1), 450);
    QVERIFY(t->horizontalScrollBar()->styleSheet().startsWith(QLatin1String("QScrollBar{background:transparent;")));
    // Up to here the window has the constructor's title; UpdateData() replaces it with m_sTitle
    // and fills the label and the tag field from the members.
    dialog.UpdateData();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Value Animate"));
    QCOMPARE(DialogDriver::child<QLabel>(dialog, "labelTips")->text(), QStringLiteral("Value Change Animate"));
    auto *tag = DialogDriver::child<QLineEdit>(dialog, "tagEdit");
    QCOMPARE(tag->font().pointSize(), 13);
    QVERIFY(tag->text().isEmpty());
    // A shape without animation: OK gives an empty expression and text.
    m_driver.answers << [](QDialog &d) {
        QTest::mouseClick(okButton(d), Qt::LeftButton);
        return d.result();
    };
    QCOMPARE(RunHMIDialog(dialog), int(QDialog::Accepted));
    // Other tests read m_sAnimation straight after an accepted run, so this is a further call, and
    // it has to leave both members empty.
    dialog.Save();
    QVERIFY(dialog.m_sTag.isEmpty());
    QVERIFY(dialog.m_sAnimation.isEmpty());
    QVERIFY(m_driver.messages.isEmpty());
}

// The test branches on refused alone: text there means that OK must be refused with that message.
// An empty written is a real expectation, as for "@@@", where both columns are empty and OK is
// accepted.
void tst_AnimateSetDlg::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("refused");
    const QString none;
    QTest::newRow("two rows") << "0,10$C_C,back,ffff0000@11,20$L_S,STATE_1"
                              << "0,10$C_C,back,ffff0000@11,20$L_S,STATE_1" << none;
    QTest::newRow("every code")
        << "0,1$C_C,back,ff000000@1,2$L_C,line,ff00ff00@2,3$L_F,text,ff0000ff@3,4$L_S,STATE_0@4,5$W_T,caption,Hot"
        << "0,1$C_C,back,ff000000@1,2$L_C,line,ff00ff00@2,3$L_F,text,ff0000ff@3,4$L_S,STATE_0@4,5$W_T,caption,Hot"
        << none;
    // Three fields are a complete row already, so neither "fill" nor an empty word is replaced by
    // the usual one.
    QTest::newRow("a word of its own kept") << "0,1$C_C,fill,ffff0000@1,2$W_T,,Hot"
                                            << "0,1$C_C,fill,ffff0000@1,2$W_T,,Hot" << none;
    // With two fields the word goes between code and value: "C_C,ffff0000" becomes
    // "C_C,back,ffff0000". "L_S" has no word, so its two fields are already complete.
    QTest::newRow("earlier two-field rows get their word")
        << "0,10$C_C,ffff0000@11,20$L_S,STATE_1@20,30$L_C,ff00ff00@30,40$L_F,ff0000ff@40,50$W_T,Hot"
        << "0,10$C_C,back,ffff0000@11,20$L_S,STATE_1@20,30$L_C,line,ff00ff00@30,40$L_F,text,ff0000ff@40,50$W_T,"
           "caption,Hot"
        << none;
    // The code is recognised despite lower case or a leading blank, and just the word is inserted;
    // " W_T" stays as it was typed.
    QTest::newRow("an earlier row's code keeps its spelling") << "0,10$l_f,ff00ff00@1,2$ W_T,Hot"
                                                              << "0,10$l_f,text,ff00ff00@1,2$ W_T,caption,Hot"
                                                              << none;
    // The comma makes this a row of two fields with an empty value, so it gets its word; compare
    // the last row of this table, where a code stands without a comma.
    QTest::newRow("an earlier empty caption") << "0,1$W_T," << "0,1$W_T,caption," << none;
    QTest::newRow("empty text") << "" << "" << none;
    QTest::newRow("only row separators") << "@@@" << "" << none;
    QTest::newRow("empty elements skipped") << "@0,1$C_C,back,ffff0000@@" << "0,1$C_C,back,ffff0000" << none;
    QTest::newRow("caption with a comma") << "0,1$W_T,caption,Hot,Cold" << "0,1$W_T,caption,Hot,Cold" << none;
    // Only the first "$" parts the cells, so the second one stays in the caption.
    QTest::newRow("a dollar stays in cell 1") << "0,1$W_T,caption,a$b" << "0,1$W_T,caption,a$b" << none;
    QTest::newRow("unknown code kept") << "0,1$X_Y,3" << "0,1$X_Y,3" << none;
    // Bounds are read as numbers, not as whole digits: "1e3" is 1000 and lies above 0. The
    // spelling of bounds and colour is handed back unchanged, upper case included.
    QTest::newRow("negative and decimal bounds") << "-10.5,0$L_S,Low@0,1e3$L_F,text,FF123456"
                                                 << "-10.5,0$L_S,Low@0,1e3$L_F,text,FF123456" << none;
    // The cells are "a" and "b$c", and the message is about the first, since "a" has no two
    // bounds.
    QTest::newRow("first and rest") << "a$b$c" << none
                                    << "Row 1, Status Type: \"a\" is not a value range \"low,high\" of two "
                                       "numbers, low first.";
    // "abc" lands in both cells and fails as a range. The message counts rows from 1, so the
    // second element is "Row 2"; the first one is valid and is not mentioned.
    QTest::newRow("no separator") << "0,1$L_S,On@abc" << none
                                  << "Row 2, Status Type: \"abc\" is not a value range \"low,high\" of two "
                                     "numbers, low first.";
    QTest::newRow("low above high") << "20,10$C_C,back,ffff0000" << none
                                    << "Row 1, Status Type: \"20,10\" is not a value range \"low,high\" of two "
                                       "numbers, low first.";
    QTest::newRow("a bound no number") << "0,ten$C_C,back,ffff0000" << none
                                       << "Row 1, Status Type: \"0,ten\" is not a value range \"low,high\" of "
                                          "two numbers, low first.";
    // The lower-case code still counts as a colour row, so "zz" is checked and refused instead of
    // passing as an unknown code.
    QTest::newRow("colour row of a lower-case code")
        << "0,10$l_f,text,zz" << none
        << "Row 1, Connection Parameters: \"l_f,text,zz\" holds no colour of eight hexadecimal digits.";
    QTest::newRow("colour a word") << "0,10$C_C,back,red" << none
                                   << "Row 1, Connection Parameters: \"C_C,back,red\" holds no colour of eight "
                                      "hexadecimal digits.";
    // With three fields the colour is looked for in the last one; a valid colour in the place of
    // the word does not help.
    QTest::newRow("colour in field 1 of three, none in field 2")
        << "0,10$C_C,ffff0000,red" << none
        << "Row 1, Connection Parameters: \"C_C,ffff0000,red\" holds no colour of eight hexadecimal digits.";
    // With two fields the second is the value, not a word, so "red" is judged as a colour and no
    // word is inserted to rescue the row.
    QTest::newRow("an earlier colour row with a word for its colour")
        << "0,10$L_C,red" << none
        << "Row 1, Connection Parameters: \"L_C,red\" holds no colour of eight hexadecimal digits.";
    QTest::newRow("a colour code alone") << "0,10$C_C" << none
                                         << "Row 1, Connection Parameters: \"C_C\" holds no colour of eight "
                                            "hexadecimal digits.";
}

// The text through the real dialog: rows shown as the rules read them, OK
// without changes writes the rows as the runtime reads them (an earlier
// designer's two-field rows with their word); rows the runtime would
// misread are refused at OK with the text left as it was. The runtime's
// own reader splits the written text into the same rows.
void tst_AnimateSetDlg::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    QFETCH(QString, refused);
    CHMIAnimateSetDlg dialog;
    dialog.m_sAnimation = text;
    dialog.m_sTag = QStringLiteral("Level");
    dialog.UpdateData();
    const Cells rows = expectedRows(text);
    QCOMPARE(shownRows(dialog), rows);
    QCOMPARE(CHMIAnimateSetDlg::ParseAnimation(text).size(), rows.size());
    // Before OK the text follows the cells as they stand: a stored "C_C,ffff0000" still has no
    // word here and gets it in m_sAnimation once OK is accepted.
    QCOMPARE(dialog.GetAnimationText(), joinRows(rows));
    m_driver.answers << [&](QDialog &d) {
        QTest::mouseClick(okButton(d), Qt::LeftButton);
        // A refused OK leaves the dialog open, and Cancel then ends the run; after an accepted OK
        // it is hidden and Cancel is not clicked.
        if (d.isVisible())
            QTest::mouseClick(cancelButton(d), Qt::LeftButton);
        return d.result();
    };
    const int result = RunHMIDialog(dialog);
    // This branch returns before Save(), so the text is checked just as the refused OK and the
    // Cancel left it.
    if (!refused.isEmpty()) {
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(m_driver.messages, QStringList{refused});
        QCOMPARE(dialog.m_sAnimation, text);
        return;
    }
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(m_driver.messages.isEmpty());
    dialog.Save();
    QCOMPARE(dialog.m_sTag, QStringLiteral("Level"));
    QCOMPARE(dialog.m_sAnimation, written);

    // The runtime reads the value animation with the kernel's reader.
    const Cells writtenRows = expectedRows(written);
    // Inserting a word changes a cell but not the number of rows; for "@@@" both counts are 0.
    QCOMPARE(writtenRows.size(), rows.size());
    CGVDrawShape shape;
    shape.SetValueChangeScript(dialog.m_sAnimation);
    QList<tagGVP_STATE> states;
    shape.GetValueStateListEx(&states);
    QCOMPARE(states.size(), writtenRows.size());
    for (int i = 0; i < writtenRows.size(); ++i) {
        // For "0,1$W_T,caption,a$b" the condition is "0,1" in both readings, while the command is
        // "W_T,caption,a" here and "W_T,caption,a$b" in the dialog's cell.
        QCOMPARE(states.at(i).strCondition, writtenRows.at(i).at(0));
        // The runtime stops a row's change at a further "$".
        QCOMPARE(states.at(i).strCommand, writtenRows.at(i).at(1).section(QLatin1Char('$'), 0, 0));
    }
}

void tst_AnimateSetDlg::eachCode_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("defaults");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("edited");
    // What a row dialog shows when a button opens it for a new row, in the order rowAnswer()
    // compares: start, end, value.
    const QStringList colourDefaults{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("ffff00ff")};
    QTest::newRow("C_C back colour") << 0 << "Back Color State Setting" << colourDefaults << "ffff0000"
                                     << "ff00ff00";
    QTest::newRow("L_C line colour") << 1 << "Line Color State Setting" << colourDefaults << "ff0000ff"
                                     << "ff102030";
    QTest::newRow("L_F text colour") << 2 << "Text Color State Setting" << colourDefaults << "ff808080"
                                     << "ffffffff";
    // Both state names come from the state string that eachCode() gives its group; STATE_0 is the
    // one preset for a new row.
    QTest::newRow("L_S state") << 3 << "State Setting"
                               << QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("STATE_0")}
                               << "STATE_1" << "STATE_0";
    QTest::newRow("W_T caption") << 4 << "Caption Setting"
                                 << QStringList{QStringLiteral("1"), QStringLiteral("1"), QString()} << "Hot,Cold"
                                 << "Warm";
}

// Each code's button adds a row through its row dialog; a double click
// edits it through the same dialog, seeded from the row; OK hands back the
// text with the earlier row kept in front.
void tst_AnimateSetDlg::eachCode()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QStringList, defaults);
    QFETCH(QString, added);
    QFETCH(QString, edited);
    // The code as the runtime reads it: with its word, "L_S" without one.
    static const char *const codes[] = {"C_C,back", "L_C,line", "L_F,text", "L_S", "W_T,caption"};
    const QString code = QLatin1String(codes[kind]);
    StateEditor editor;
    // The group stays marked after it is made, and the dialog is built over this view, which is
    // how the state dialog gets names to offer.
    QVERIFY(editor.group({QStringLiteral("Lamp"), QStringLiteral("Label1")}, 10,
                         QStringLiteral("STATE_0$C_C,Lamp,ff00ff00@STATE_1$C_C,Lamp,ffff0000")));
    CHMIAnimateSetDlg dialog(&editor.view);
    dialog.m_sTag = QStringLiteral("Level");
    // A row already present shows that the new one is appended as row 1 and that adding and
    // editing leave row 0 alone.
    dialog.m_sAnimation = QStringLiteral("-5,0$L_S,STATE_0");
    dialog.UpdateData();

    // A caption keeps its comma in the row; a double click offers only
    // the text before it, as the runtime shows it.
    const QString addedRow = code + QLatin1Char(',') + added;
    const QString seededValue = kind == 4 ? added.section(QLatin1Char(','), 0, 0) : added;
    Cells afterAdd, afterEdit;
    m_driver.answers << [&](QDialog &d) {
        // Queued before the click, because the click runs the row dialog to its end before it
        // returns.
        m_driver.answers << rowAnswer(kind, title, defaults, QStringLiteral("0"), QStringLiteral("10"), added);
        QTest::mouseClick(DialogDriver::child<QPushButton>(d, kButtons[kind]), Qt::LeftButton);
        // Copied now, since the edit that follows changes the same row.
        afterAdd = shownRows(d);
        if (table(d)->currentRow() != 1)
            problem(QStringLiteral("the new row is not current"));
        m_driver.answers << rowAnswer(kind, title, {QStringLiteral("0"), QStringLiteral("10"), seededValue},
                                      QStringLiteral("10.5"), QStringLiteral("20"), edited);
        doubleClickRow(d, 1);
        // The double click may have opened the cell as well. An editor left open would write its
        // own text into the cell when the OK click takes the focus, over what the row dialog
        // stored.
        closeEditor(d);
        afterEdit = shownRows(d);
        QTest::mouseClick(okButton(d), Qt::LeftButton);
        return d.result();
    };
    QCOMPARE(RunHMIDialog(dialog), int(QDialog::Accepted));
    QCOMPARE(m_problems, QStringList());
    // An answer left over would mean that a dialog did not open, such as the one expected from the
    // double click.
    QVERIFY(m_driver.answers.isEmpty());
    QVERIFY(m_driver.messages.isEmpty());
    QCOMPARE(afterAdd, (Cells{{QStringLiteral("-5,0"), QStringLiteral("L_S,STATE_0")},
                              {QStringLiteral("0,10"), addedRow}}));
    // value() gives an empty list when the row is absent, so the comparison fails cleanly instead
    // of indexing past the end.
    QCOMPARE(afterEdit.value(1), (QStringList{QStringLiteral("10.5,20"), code + QLatin1Char(',') + edited}));
    dialog.Save();
    QCOMPARE(dialog.m_sTag, QStringLiteral("Level"));
    QCOMPARE(dialog.m_sAnimation,
             QStringLiteral("-5,0$L_S,STATE_0@10.5,20$") + code + QLatin1Char(',') + edited);
}

// seed is the value the row dialog must show for the stored row, and written is the whole
// parameter cell after the edit.
void tst_AnimateSetDlg::editStoredRow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("written");
    QTest::newRow("earlier back colour row") << 0 << "C_C,ffff0000" << "ffff0000" << "ff00ff00"
                                             << "C_C,back,ff00ff00";
    QTest::newRow("earlier caption row") << 4 << "W_T,Hot" << "Hot" << "Warm" << "W_T,caption,Warm";
    // Editing replaces the row's own word "fill" by "text", whereas OK without an edit keeps such
    // a word, as roundTrip() checks.
    QTest::newRow("a word of its own") << 2 << "L_F,fill,ff123456" << "ff123456" << "ffffffff"
                                       << "L_F,text,ffffffff";
    // The dialog is offered "Hot" alone, so ",Cold" is gone from the row after the edit.
    QTest::newRow("a caption after its word") << 4 << "W_T,caption,Hot,Cold" << "Hot" << "Warm"
                                              << "W_T,caption,Warm";
}

// A double click seeds the row dialog with the value the runtime shows for
// the row, read from either form, and writes the row back in the runtime's.
void tst_AnimateSetDlg::editStoredRow()
{
    QFETCH(int, kind);
    QFETCH(QString, stored);
    QFETCH(QString, seed);
    QFETCH(QString, edited);
    static const char *const titles[] = {"Back Color State Setting", "Line Color State Setting",
                                         "Text Color State Setting", "State Setting", "Caption Setting"};
    // No editor view is given: the rows here are colours and captions, which need no group to take
    // states from.
    CHMIAnimateSetDlg dialog;
    dialog.m_sAnimation = QStringLiteral("0,10$") + stored;
    dialog.UpdateData();
    m_driver.answers << [&](QDialog &d) {
        m_driver.answers << rowAnswer(kind, QLatin1String(titles[kind]),
                                      {QStringLiteral("0"), QStringLiteral("10"), seed}, QStringLiteral("5"),
                                      QStringLiteral("15"), edited);
        doubleClickRow(d, 0);
        closeEditor(d);
        QTest::mouseClick(okButton(d), Qt::LeftButton);
        return d.result();
    };
    QCOMPARE(RunHMIDialog(dialog), int(QDialog::Accepted));
    QCOMPARE(m_problems, QStringList());
    QVERIFY(m_driver.answers.isEmpty());
    QVERIFY(m_driver.messages.isEmpty());
    QFETCH(QString, written);
    // Range and value both come from the row dialog: "0,10" has become "5,15", and nothing of the
    // stored row is left beside it.
    QCOMPARE(dialog.m_sAnimation, QStringLiteral("5,15$") + written);
}

// An empty message means that the row dialog ends without a word to the user; in each case the
// table keeps its one row.
void tst_AnimateSetDlg::nothingAdded_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("withGroup");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty caption") << 4 << true << "" << true << "";
    // Without a marked group the state list shows nothing, so OK has no state to add.
    QTest::newRow("no state without a group") << 3 << false << "" << true << "";
    QTest::newRow("row dialog cancelled") << 0 << true << "ff00ff00" << false << "";
    // Stored as typed, "2,3$W_T,caption,Hot@Cold" would be read as two elements, the second being
    // "Cold".
    QTest::newRow("caption holding the row separator")
        << 4 << true << "Hot@Cold" << true
        << "\"@\" cannot be used in \"Connection Parameters\": it separates the rows and fields of the list, and "
           "the runtime would read the row only up to it.";
    // A caption "1$2" would be cut to "1" by the runtime. The refusal concerns what is entered in
    // the row dialog; a stored caption "a$b" still passes OK in roundTrip().
    QTest::newRow("caption holding the field separator")
        << 4 << true << "1$2" << true
        << "\"$\" cannot be used in \"Connection Parameters\": it separates the rows and fields of the list, and "
           "the runtime would read the row only up to it.";
}

void tst_AnimateSetDlg::nothingAdded()
{
    QFETCH(int, kind);
    QFETCH(bool, withGroup);
    QFETCH(QString, value);
    QFETCH(bool, accept);
    StateEditor editor;
    if (withGroup)
        QVERIFY(editor.group({QStringLiteral("Lamp")}, 10, QStringLiteral("STATE_0$C_C,Lamp,ff00ff00")));
    CHMIAnimateSetDlg dialog(&editor.view);
    dialog.m_sAnimation = QStringLiteral("0,1$C_C,back,ffff0000");
    dialog.UpdateData();
    static const char *const titles[] = {"Back Color State Setting", "", "", "State Setting", "Caption Setting"};
    // Only the colour dialog has a preset value. The caption starts empty, and the state is empty
    // too because the one case of kind 3 has no group.
    const QStringList seed{QStringLiteral("1"), QStringLiteral("1"),
                           kind == 0 ? QStringLiteral("ffff00ff") : QString()};
    m_driver.answers << [&](QDialog &d) {
        m_driver.answers << rowAnswer(kind, QLatin1String(titles[kind]), seed, QStringLiteral("2"),
                                      QStringLiteral("3"), value, accept);
        QTest::mouseClick(DialogDriver::child<QPushButton>(d, kButtons[kind]), Qt::LeftButton);
        // OK of the main dialog must still go through, since the row that was not added leaves
        // nothing behind to be refused.
        QTest::mouseClick(okButton(d), Qt::LeftButton);
        return d.result();
    };
    QCOMPARE(RunHMIDialog(dialog), int(QDialog::Accepted));
    QCOMPARE(m_problems, QStringList());
    QFETCH(QString, message);
    QCOMPARE(m_driver.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(dialog.m_sAnimation, QStringLiteral("0,1$C_C,back,ffff0000"));
}

// A double click on a row of an unknown code opens no dialog, only the
// cell; a range typed there that is no range is refused at OK, naming the
// row, and once mended the rows are written.
void tst_AnimateSetDlg::typedInPlace()
{
    CHMIAnimateSetDlg dialog;
    dialog.m_sAnimation = QStringLiteral("0,1$X_Y,3@1,2$C_C,back,ffff0000");
    dialog.UpdateData();
    QStringList messagesAtFirstOk;
    bool openAfterFirstOk = false;
    m_driver.answers << [&](QDialog &d) {
        // Focus changes reach the widgets of an active window, and the first OK click below relies
        // on one to make the cell take its text.
        d.activateWindow();
        if (!QTest::qWaitForWindowActive(&d))
            problem(QStringLiteral("the dialog is not active"));
        doubleClickRow(d, 0, 0);
        QLineEdit *editor = cellEditor(d);
        if (!editor) {
            problem(QStringLiteral("no cell editor"));
            return int(QDialog::Rejected);
        }
        // Typed, then OK clicked: the cell takes the text as the editor loses the focus.
        DialogDriver::retype(editor, QStringLiteral("5"));
        QTest::mouseClick(okButton(d), Qt::LeftButton);
        // Copied before the second OK, so the message is known to come from the first.
        messagesAtFirstOk = m_driver.messages;
        openAfterFirstOk = d.isVisible();
        doubleClickRow(d, 0, 0);
        // Looked up again, because the first editor was closed when the cell took its text.
        editor = cellEditor(d);
        if (!editor) {
            problem(QStringLiteral("no cell editor the second time"));
            return int(QDialog::Rejected);
        }
        DialogDriver::retype(editor, QStringLiteral("5,6"));
        // Tab commits the cell through the keyboard, so both ways out of an editor are used:
        // losing the focus to OK, and this.
        QTest::keyClick(editor, Qt::Key_Tab);
        QTest::mouseClick(okButton(d), Qt::LeftButton);

        return d.result();
    };
    QCOMPARE(RunHMIDialog(dialog), int(QDialog::Accepted));
    QCOMPARE(m_problems, QStringList());
    QVERIFY(openAfterFirstOk);
    // "5" is one number without a comma and so has no upper bound; "5,6" mends it.
    QCOMPARE(messagesAtFirstOk, QStringList{QStringLiteral(
                                    "Row 1, Status Type: \"5\" is not a value range \"low,high\" of two numbers, "
                                    "low first.")});
    // Only the dialog runner's answer ran: no row dialog for "X_Y".
    QCOMPARE(m_driver.shown, QStringList{QStringLiteral("CHMIAnimateSetDlg")});
    QCOMPARE(dialog.m_sAnimation, QStringLiteral("5,6$X_Y,3@1,2$C_C,back,ffff0000"));
}

// Up and Down carry the current row; Delete takes it without a question;
// Delete all empties the table; Up without a current row says so.
void tst_AnimateSetDlg::moveAndDelete()
{
    CHMIAnimateSetDlg dialog;
    dialog.m_sAnimation = QStringLiteral("0,1$C_C,back,ff000001@1,2$C_C,back,ff000002@2,3$C_C,back,ff000003");
    dialog.UpdateData();
    QString afterMoves, afterDelete;
    m_driver.answers << [&](QDialog &d) {
        clickRow(d, 2);
        DialogDriver::click(d, "btnUp");
        DialogDriver::click(d, "btnUp");
        // Row 2 goes to 1 and then to 0, and this third Up finds no row above. The order stays 3,
        // 1, 2, and no message appears.
        DialogDriver::click(d, "btnUp");
        afterMoves = static_cast<CHMIAnimateSetDlg &>(d).GetAnimationText();
        // The moved row is still the current one, now at 0, so Delete takes "2,3" with ff000003
        // and not the row that stood at 0 at the start.
        DialogDriver::click(d, "btnDel");
        afterDelete = static_cast<CHMIAnimateSetDlg &>(d).GetAnimationText();
        DialogDriver::click(d, "btnDelAll");
        // The table is empty, so there is no current row; this click gives the single message
        // checked below.
        DialogDriver::click(d, "btnUp");
        QTest::mouseClick(okButton(d), Qt::LeftButton);
        return d.result();
    };
    QCOMPARE(RunHMIDialog(dialog), int(QDialog::Accepted));
    QCOMPARE(afterMoves,
             QStringLiteral("2,3$C_C,back,ff000003@0,1$C_C,back,ff000001@1,2$C_C,back,ff000002"));
    QCOMPARE(afterDelete, QStringLiteral("0,1$C_C,back,ff000001@1,2$C_C,back,ff000002"));
    QCOMPARE(m_driver.messages, QStringList{QStringLiteral("No data selected!")});
    // OK on an empty table hands back an empty text and so clears the stored animation.
    QVERIFY(dialog.m_sAnimation.isEmpty());
}

// Rows added, edited and deleted, the tag retyped: Cancel hands nothing back.
void tst_AnimateSetDlg::cancelKeepsText()
{
    CHMIAnimateSetDlg dialog;
    // An earlier designer's rows: Cancel does not rewrite them either.
    const QString text = QStringLiteral("0,10$C_C,ffff0000@11,20$W_T,Hot");
    dialog.m_sAnimation = text;
    dialog.m_sTag = QStringLiteral("Level");
    dialog.UpdateData();
    m_driver.answers << [&](QDialog &d) {
        DialogDriver::type(d, "tagEdit", QStringLiteral("Other"));
        m_driver.answers << rowAnswer(4, QStringLiteral("Caption Setting"), {QStringLiteral("1"), QStringLiteral("1"), QString()},
                                      QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("Cold"));
        DialogDriver::click(d, "btnCaption");
        // The seed is the value of the stored two-field row "C_C,ffff0000", read although the row
        // has no word.
        m_driver.answers << rowAnswer(0, QStringLiteral("Back Color State Setting"),
                                      {QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("ffff0000")},
                                      QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("ff00ff00"));
        doubleClickRow(d, 0);
        closeEditor(d);
        clickRow(d, 1);
        DialogDriver::click(d, "btnDel");
        // Two stored rows, one added and one deleted make two again.
        if (shownRows(d).size() != 2)
            problem(QStringLiteral("rows not changed"));
        QTest::mouseClick(cancelButton(d), Qt::LeftButton);
        return d.result();
    };
    QCOMPARE(RunHMIDialog(dialog), int(QDialog::Rejected));
    QCOMPARE(m_problems, QStringList());
    QCOMPARE(dialog.m_sAnimation, text);
    QCOMPARE(dialog.m_sTag, QStringLiteral("Level"));
}

void tst_AnimateSetDlg::tagPicker_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("field");
    QTest::newRow("a word replaced") << "Level" << "Pump1" << "Pump1";
    // A field ending in an operator is continued with a blank and the name, while a field holding
    // a single word is replaced.
    QTest::newRow("an expression extended") << "Level +" << "Pump1" << "Level + Pump1";
    QTest::newRow("empty field") << "" << "Pump1" << "Pump1";
    QTest::newRow("no pick keeps a word") << "Level" << "" << "Level";
    // The blank is added even when the picker returns no name, so the field ends in one.
    QTest::newRow("no pick extends an expression by a blank") << "Level +" << "" << "Level + ";
}

// The picker opens on the open project for one tag, without a preset.
void tst_AnimateSetDlg::tagPicker()
{
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    CWorkSpaceObj project;
    // The picker takes the active project, and its Project() is compared with this very object
    // below.
    CWorkSpaceObj::SetActive(&project);
    CHMIAnimateSetDlg dialog;
    dialog.m_sTag = typed;
    dialog.UpdateData();
    m_driver.answers << [&](QDialog &d) {
        m_driver.answers << [&](QDialog &p) {
            auto *picker = qobject_cast<CGVVarManagerDlg *>(&p);
            if (!picker || !picker->m_bSelectOne || picker->m_bSelectMany || picker->Project() != &project
                || !picker->m_strSelName.isEmpty()) {
                problem(QStringLiteral("not a one-tag picker"));
                return int(QDialog::Rejected);
            }
            // The name is set directly instead of by clicking a row, as this project is given no
            // tags to click.
            picker->m_strSelName = picked;
            return int(picked.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
        };
        DialogDriver::click(d, "btnSelect");
        QTest::mouseClick(okButton(d), Qt::LeftButton);
        return d.result();
    };
    QCOMPARE(RunHMIDialog(dialog), int(QDialog::Accepted));
    // The project is a local of this function, so the active pointer is cleared before the object
    // goes out of scope.
    CWorkSpaceObj::SetActive(nullptr);
    QCOMPARE(m_problems, QStringList());
    QCOMPARE(m_driver.shown, (QStringList{QStringLiteral("CHMIAnimateSetDlg"), QStringLiteral("CGVVarManagerDlg")}));
    dialog.Save();
    // QTEST compares with the "field" column of the current data row, so no QFETCH is needed for
    // it.
    QTEST(dialog.m_sTag, "field");
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_AnimateSetDlg)
#include "tst_animatesetdlg.moc"
