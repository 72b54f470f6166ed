/*
 * Drives the on-screen keyboard panel with clicks on its keys and with hardware key events, and
 * checks what arrives in the widgets of an InputWindow. The panel is a singleton that follows the
 * focus: a widget it serves becomes the target and brings the panel up, and another one may hide
 * it. Every test begins with a new dictionary, window and panel, in lower case and with the focus
 * on a button that is not served. Letters typed in Chinese mode collect in labPY, and the ten
 * labels labCh0 to labCh9 show the words found for them.
 */
#include "Vantor/app/inputmethodalphabet.h"

#include "keyboardfixture.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QLabel>

using namespace kbtest;

class tst_InputMethodAlphabet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void construction();
    void candidatePaging_data();
    void candidatePaging();
    void modeCycle_data();
    void modeCycle();
    void typesWithOnScreenKeys_data();
    void typesWithOnScreenKeys();
    void hardwareKeyboardTypesWhileThePanelIsUp();
    void physicalKeysGoThroughTheKeys();
    void composesChinese();
    void servedWidgets_data();
    void servedWidgets();
    void fixedComboKeepsTheTarget();
    void unservedWidgetHidesAndResets();
    void deleteReachesEditorsAsDeleteKey_data();
    void deleteReachesEditorsAsDeleteKey();
    void placement_data();
    void placement();
    void heldKeyRepeats();
    void heldKeyRepeatsInRealTime();
    void dragsByHand();
    void brokenDictionaryGivesNoCandidates_data();
    void brokenDictionaryGivesNoCandidates();
    void dictionaryHasItsOwnBoundConnection();
    void grabShowsTheKeyLayout();

private:
    InputMethodAlphabet *panel() const { return InputMethodAlphabet::instance(); }
    // Keys are found by object name, which stays the same while the caption changes with the mode.
    // The result is null for an unknown name.
    QPushButton *key(const QString &name) const
    {
        return panel()->findChild<QPushButton *>(name);
    }
    QLabel *label(const QString &name) const { return panel()->findChild<QLabel *>(name); }
    // QVERIFY2 in a helper leaves only the helper: the test is marked as failed but its next
    // statement still runs.
    void click(const QString &name)
    {
        QPushButton *k = key(name);
        QVERIFY2(k, qPrintable(name));
        QTest::mouseClick(k, Qt::LeftButton);
    }
    // Takes lower-case letters, since the object names are lower-case in every mode: "ni" clicks
    // btnn and then btni.
    void typeLetters(const QString &letters)
    {
        for (QChar c : letters)
            click(QStringLiteral("btn") + c);
    }
    // Counts on the panel being in its starting mode: the first click leads to upper case, the
    // second to Chinese. From upper case the same two clicks would end in lower case.
    void toChinese()
    {
        click(QStringLiteral("btnType"));
        click(QStringLiteral("btnType"));
    }
    QStringList candidates() const
    {
        QStringList shown;
        for (int i = 0; i < 10; ++i)
            shown << label(QStringLiteral("labCh%1").arg(i))->text();
        // Only the empty labels at the end are cut off, so a hole between two candidates stays in
        // the list and fails the comparison.
        while (!shown.isEmpty() && shown.last().isEmpty())
            shown.removeLast();
        return shown;
    }
    void startPanel();

    InputWindow *input = nullptr;
};

// Builds the expected labels for the words from to to. The number in front starts at 0 on each
// page, and the word's own number has two digits: page("n", 20, 24) gives "0.n20" up to "4.n24".
static QStringList page(const QString &prefix, int from, int to)
{
    QStringList words;
    for (int i = from; i <= to; ++i)
        words << QStringLiteral("%1.%2%3").arg(i - from).arg(prefix).arg(i, 2, 10, QLatin1Char('0'));
    return words;
}

// Also called by tests that have deleted the panel, in which case instance() has to make a new
// one.
void tst_InputMethodAlphabet::startPanel()
{
    InputMethodAlphabet *p = panel();
    p->init(QStringLiteral("control"), QStringLiteral("silvery"), 14, 14);
    p->installInputMethod();
}

// The dictionary is put in place before the panel starts. The focus goes to the button first, so
// that a test's first focus on a field is a real change that the panel can react to.
void tst_InputMethodAlphabet::init()
{
    QVERIFY(makeFixtureDictionary());
    input = new InputWindow;
    QVERIFY(input->show());
    input->focus(input->button);
    startPanel();
}

// The panel goes first, because its target may still be a widget of the window deleted next.
void tst_InputMethodAlphabet::cleanup()
{
    InputMethodAlphabet::deleteInstance();
    delete input;
    input = nullptr;
}

void tst_InputMethodAlphabet::construction()
{
    InputMethodAlphabet *p = panel();
    QCOMPARE(p->objectName(), QStringLiteral("InputMethodAlphabet"));
    QCOMPARE(p->size(), QSize(635, 251));
    QCOMPARE(p->windowTitle(), QStringLiteral("中英文输入法"));
    QVERIFY(p->isWindow());
    QVERIFY(p->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(p->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!p->isVisible());
    QCOMPARE(label(QStringLiteral("labInfo"))->text(), QStringLiteral("中文输入法--小写"));
    // In a button caption "&&" is shown as a single ampersand, while one "&" would mark a
    // shortcut. The key types just one "&", as the typing test below checks.
    QCOMPARE(key(QStringLiteral("btnOther7"))->text(), QStringLiteral("&&"));
    const auto keys = p->findChildren<QPushButton *>();
    QCOMPARE(keys.size(), 65);
    // A key that accepted focus would take it from the field on every click, and the typed text
    // would lose its target.
    for (QPushButton *k : keys)
        QCOMPARE(k->focusPolicy(), Qt::NoFocus);
    QVERIFY(InputMethodAlphabet::instance() == p);
}

// The dictionary has 25 words for "ni", 11 for "hao", 3 for "zhong" and none for "zz". In steps,
// ">" and "<" click the paging keys, and other characters are typed on the hardware keyboard.
void tst_InputMethodAlphabet::candidatePaging_data()
{
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("25: first page") << "ni" << "" << page("n", 0, 9);
    QTest::newRow("25: second page") << "ni" << ">" << page("n", 10, 19);
    QTest::newRow("25: third page, five words") << "ni" << ">>" << page("n", 20, 24);
    // Paging past either end must neither wrap round nor leave the labels blank.
    QTest::newRow("25: next on the last page stays") << "ni" << ">>>" << page("n", 20, 24);
    QTest::newRow("25: back from the third") << "ni" << ">><" << page("n", 10, 19);
    QTest::newRow("25: back from the second") << "ni" << "><" << page("n", 0, 9);
    QTest::newRow("25: back on the first stays") << "ni" << "<" << page("n", 0, 9);
    QTest::newRow("25: twice back from the third") << "ni" << ">><<" << page("n", 0, 9);
    // "+" and "=" both go forward and "-" goes back: from page 1 to 2, to 3, and back to 2, which
    // holds words 10 to 19.
    QTest::newRow("25: physical + = - keys") << "ni" << "+=-" << page("n", 10, 19);
    QTest::newRow("11: first page") << "hao" << "" << page("h", 0, 9);
    // The eleventh word is alone on page 2 and is number 0 there, though it is called h10.
    QTest::newRow("11: eleventh alone") << "hao" << ">" << QStringList{"0.h10"};
    QTest::newRow("11: back to the first") << "hao" << "><" << page("h", 0, 9);
    QTest::newRow("3 candidates") << "zhong" << ">" << QStringList{"0.中", "1.种", "2.重"};
    QTest::newRow("no candidates") << "zz" << ">" << QStringList{};
}

void tst_InputMethodAlphabet::candidatePaging()
{
    QFETCH(QString, pinyin);
    QFETCH(QString, steps);
    QFETCH(QStringList, shown);

    input->focus(input->field);
    toChinese();
    typeLetters(pinyin);
    QCOMPARE(label(QStringLiteral("labPY"))->text(), pinyin);
    for (QChar step : steps) {
        if (step == QLatin1Char('>'))
            click(QStringLiteral("btnNext"));
        else if (step == QLatin1Char('<'))
            click(QStringLiteral("btnPre"));
        else
            QTest::keyClicks(input->field, QString(step));
    }
    QCOMPARE(candidates(), shown);
    // Neither the letters nor the paging keys may reach the field while the pinyin is pending.
    QCOMPARE(input->field->text(), QString());
}

// In actions, "t" clicks the type key, "s" presses Shift and "c" presses Caps Lock. The column
// letter is the caption expected on btnq, and comma the one on btnOther17, which changes only in
// Chinese mode.
void tst_InputMethodAlphabet::modeCycle_data()
{
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("typeCaption");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("comma");

    const QString lower = QStringLiteral("中文输入法--小写");
    const QString upper = QStringLiteral("中文输入法--大写");
    const QString chinese = QStringLiteral("中文输入法--中文");
    QTest::newRow("starts in min") << "" << "小写" << lower << "q" << ",";
    QTest::newRow("min to max") << "t" << "大写" << upper << "Q" << ",";
    QTest::newRow("max to chinese") << "tt" << "中文" << chinese << "q" << "，";
    QTest::newRow("chinese to min") << "ttt" << "小写" << lower << "q" << ",";
    // Shift is the hardware keyboard's own: it changes no mode.
    QTest::newRow("shift leaves the mode") << "ss" << "小写" << lower << "q" << ",";
    QTest::newRow("shift leaves upper case") << "tss" << "大写" << upper << "Q" << ",";
    QTest::newRow("caps lock: min to max") << "c" << "大写" << upper << "Q" << ",";
    QTest::newRow("caps lock: max to min") << "tc" << "小写" << lower << "q" << ",";
    // Caps Lock turns to upper case from any mode but upper case itself, which it turns to lower
    // case.
    QTest::newRow("caps lock: chinese to max") << "ttc" << "大写" << upper << "Q" << ",";
}

void tst_InputMethodAlphabet::modeCycle()
{
    QFETCH(QString, actions);
    QFETCH(QString, typeCaption);
    QFETCH(QString, info);
    QFETCH(QString, letter);
    QFETCH(QString, comma);

    input->focus(input->field);
    for (QChar a : actions) {
        if (a == QLatin1Char('t'))
            click(QStringLiteral("btnType"));
        else if (a == QLatin1Char('s'))
            QTest::keyClick(input->field, Qt::Key_Shift);
        else
            QTest::keyClick(input->field, Qt::Key_CapsLock);
    }
    QCOMPARE(key(QStringLiteral("btnType"))->text(), typeCaption);
    QCOMPARE(label(QStringLiteral("labInfo"))->text(), info);
    QCOMPARE(key(QStringLiteral("btnq"))->text(), letter);
    // Checks a second letter, so that a case change reaching only btnq would not pass.
    QCOMPARE(key(QStringLiteral("btnm"))->text(), QString(letter == QLatin1String("Q") ? "M" : "m"));
    QCOMPARE(key(QStringLiteral("btnOther17"))->text(), comma);
    QCOMPARE(input->field->text(), QString());
}

void tst_InputMethodAlphabet::typesWithOnScreenKeys_data()
{
    QTest::addColumn<int>("typeClicks");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("text");

    // In order the keys give h, i, &, a double quote, a backslash, a space, 00, a point and 7, so
    // a single key can insert two characters.
    QTest::newRow("letters, symbols and digits")
        << 0 << QStringList{"btnh", "btni", "btnOther7", "btnOther21", "btnOther18", "btnSpace", "btn00", "btnDot", "btn7"}
        << "hi&\"\\ 00.7";
    QTest::newRow("upper case") << 1 << QStringList{"btnh", "btni", "btnOther12"} << "HI/";
    QTest::newRow("delete is backspace") << 0 << QStringList{"btna", "btnb", "btnDelete", "btnc"} << "ac";
    // The same keys type other signs in this mode: btnOther12 gives "/" in upper case above and
    // "。" here. With no pinyin pending the digits type themselves instead of choosing a word.
    QTest::newRow("chinese punctuation without pinyin")
        << 2 << QStringList{"btnOther17", "btnOther12", "btnOther21", "btn00", "btn3"} << "，。“003";
    QTest::newRow("type and close keys insert nothing")
        << 0 << QStringList{"btnx", "btnClose", "btnPre", "btnNext"} << "x";
}

void tst_InputMethodAlphabet::typesWithOnScreenKeys()
{
    QFETCH(int, typeClicks);
    QFETCH(QStringList, keys);
    QFETCH(QString, text);

    input->focus(input->field);
    // Focus alone brings the panel up; no press on the field is needed.
    QVERIFY(panel()->isVisible());
    for (int i = 0; i < typeClicks; ++i)
        click(QStringLiteral("btnType"));
    for (const QString &k : keys)
        click(k);
    QCOMPARE(input->field->text(), text);
}

void tst_InputMethodAlphabet::hardwareKeyboardTypesWhileThePanelIsUp()
{
    // The operator presses into the field: the panel comes up and keeps
    // neither the focus nor the activation from it.
    QTest::mouseClick(input->field, Qt::LeftButton);
    QTRY_VERIFY(panel()->isVisible());
    QCOMPARE(QApplication::focusWidget(), input->field);
    // The keys go to whichever window has the focus, not straight to the field, so the test fails
    // if the panel has drawn the activation to itself.
    for (const char c : {'a', 'b', '5'})
        QTest::keyClick(QGuiApplication::focusWindow(), c);
    QCOMPARE(QGuiApplication::focusWindow(), input->window.windowHandle());
    QCOMPARE(input->field->text(), QStringLiteral("ab5"));
    QVERIFY(panel()->isVisible());
}

void tst_InputMethodAlphabet::physicalKeysGoThroughTheKeys()
{
    QSignalSpy enter(panel(), &InputMethodAlphabet::enterPressed);
    input->focus(input->field);
    // Keys go in as typed: "B" matches no key of the lower case and
    // "&" no caption; each reaches the field itself, once.
    QTest::keyClicks(input->field, QStringLiteral("aB!&5"));
    QCOMPARE(input->field->text(), QStringLiteral("aB!&5"));
    // Only the last character, the 5, goes: a backspace that was handled twice would take the "&"
    // as well.
    QTest::keyClick(input->field, Qt::Key_Backspace);
    QCOMPARE(input->field->text(), QStringLiteral("aB!&"));
    QTest::keyClick(input->field, Qt::Key_Return);
    // Return is reported through the signal and leaves the text as it is.
    QCOMPARE(enter.count(), 1);
    QCOMPARE(input->field->text(), QStringLiteral("aB!&"));
    QTest::keyClick(input->field, Qt::Key_Escape);
    QVERIFY(!panel()->isVisible());
    // Hidden, the panel leaves the keys alone.
    QTest::keyClicks(input->field, QStringLiteral("Z"));
    QCOMPARE(input->field->text(), QStringLiteral("aB!&Z"));
    // A press elsewhere leaves it hidden; a press on the target brings it
    // back while a target exists.
    input->pressBackground();
    QVERIFY(!panel()->isVisible());
    QTest::mouseClick(input->field, Qt::LeftButton);
    QVERIFY(panel()->isVisible());
}

// Goes through one long composition in a single field. The expected text grows from step to step,
// so each comparison also proves that nothing typed earlier was changed.
void tst_InputMethodAlphabet::composesChinese()
{
    QSignalSpy enter(panel(), &InputMethodAlphabet::enterPressed);
    input->focus(input->field);
    toChinese();
    QLineEdit *field = input->field;
    QLabel *py = label(QStringLiteral("labPY"));

    typeLetters(QStringLiteral("zhong"));
    QCOMPARE(py->text(), QStringLiteral("zhong"));
    QCOMPARE(candidates(), (QStringList{"0.中", "1.种", "2.重"}));
    click(QStringLiteral("btn00"));    // nothing while pinyin is pending
    click(QStringLiteral("btnDot"));   // nor a symbol
    click(QStringLiteral("btn5"));     // beyond the candidates: nothing chosen
    QCOMPARE(field->text(), QString());
    QCOMPARE(py->text(), QStringLiteral("zhong"));
    click(QStringLiteral("btnSpace")); // the on-screen space still types
    QCOMPARE(field->text(), QStringLiteral(" "));
    // Digits choose by the number in front of the word: 1 takes the second one, 种. The choice
    // clears the pinyin and the candidates.
    click(QStringLiteral("btn1"));
    QCOMPARE(field->text(), QStringLiteral(" 种"));
    QCOMPARE(py->text(), QString());
    QCOMPARE(candidates(), QStringList());

    typeLetters(QStringLiteral("ni"));
    QTest::keyClick(field, Qt::Key_Space); // the physical space bar picks the first
    QCOMPARE(field->text(), QStringLiteral(" 种n00"));

    typeLetters(QStringLiteral("hao"));
    QTest::keyClicks(field, QStringLiteral("A")); // upper case passes on unchanged
    QCOMPARE(field->text(), QStringLiteral(" 种n00A"));
    QTest::keyClicks(field, QStringLiteral("o")); // lower case adds to the pinyin
    QCOMPARE(py->text(), QStringLiteral("haoo"));
    // While pinyin is pending, delete takes letters from it and not from the field: "haoo" becomes
    // "hao" and then "ha".
    click(QStringLiteral("btnDelete"));
    click(QStringLiteral("btnDelete"));
    QCOMPARE(py->text(), QStringLiteral("ha"));
    // Words are found by the whole key, not by its beginning: "hao" has eleven, but "ha" has none.
    QCOMPARE(candidates(), QStringList());
    QTest::keyClick(field, Qt::Key_Return); // commits the letters
    QCOMPARE(field->text(), QStringLiteral(" 种n00Aha"));
    QCOMPARE(py->text(), QString());
    // Return commits the pending letters and still emits the signal once.
    QCOMPARE(enter.count(), 1);

    typeLetters(QStringLiteral("ni"));
    // A click on a label chooses that word just as its digit would: labCh2 holds n02.
    QTest::mouseClick(label(QStringLiteral("labCh2")), Qt::LeftButton);
    QCOMPARE(field->text(), QStringLiteral(" 种n00Ahan02"));
    QCOMPARE(candidates(), QStringList());
    QTest::mouseClick(label(QStringLiteral("labCh0")), Qt::LeftButton); // empty label
    QCOMPARE(field->text(), QStringLiteral(" 种n00Ahan02"));

    // A mode change drops the pending pinyin and the candidates.
    typeLetters(QStringLiteral("ni"));
    click(QStringLiteral("btnType"));
    QCOMPARE(py->text(), QString());
    QCOMPARE(candidates(), QStringList());
    QCOMPARE(field->text(), QStringLiteral(" 种n00Ahan02"));
}

enum Served { Browser, Plain, EditCombo, Other };
// addColumn and QFETCH carry values in a QVariant, so the enum must be known to Qt's type system.
Q_DECLARE_METATYPE(Served)

void tst_InputMethodAlphabet::servedWidgets_data()
{
    QTest::addColumn<Served>("widget");
    QTest::newRow("a text browser is served as a text edit") << Browser;
    QTest::newRow("plain text edit") << Plain;
    QTest::newRow("editable combo box types into its line edit") << EditCombo;
    QTest::newRow("a second line edit") << Other;
}

void tst_InputMethodAlphabet::servedWidgets()
{
    QFETCH(Served, widget);
    QWidget *w = nullptr;
    // Each kind of widget has its own getter, so the row supplies a function that reads the text
    // back.
    std::function<QString()> text;
    switch (widget) {
    case Browser:
        w = input->browser;
        text = [this] { return input->browser->toPlainText(); };
        break;
    case Plain:
        w = input->plain;
        text = [this] { return input->plain->toPlainText(); };
        break;
    case EditCombo:
        w = input->editCombo;
        text = [this] { return input->editCombo->currentText(); };
        break;
    case Other:
        w = input->other;
        text = [this] { return input->other->text(); };
        break;
    }
    // The panel first serves the field and then moves on to w; the empty field at the end shows
    // that the target went along.
    input->focus(input->field);
    input->focus(w);
    QVERIFY(panel()->isVisible());
    // Types x, y and z, deletes the z and adds a 7, so delete has to work in every kind of target
    // as well.
    for (const char *k : {"btnx", "btny", "btnz", "btnDelete", "btn7"})
        click(QLatin1String(k));
    QCOMPARE(text(), QStringLiteral("xy7"));
    QCOMPARE(input->field->text(), QString());
}

// A combo box without a line edit takes no text. The panel stays up with the earlier target, so
// btnb still types into the field although the focus is on the combo box.
void tst_InputMethodAlphabet::fixedComboKeepsTheTarget()
{
    input->focus(input->field);
    click(QStringLiteral("btna"));
    const QPoint before = panel()->pos();
    input->focus(input->fixedCombo);
    QVERIFY(panel()->isVisible());
    click(QStringLiteral("btnb"));
    QCOMPARE(input->field->text(), QStringLiteral("ab"));
    // Only the placement follows the combo box: above it, the panel too tall
    // for the screen below it, and shifted left to keep within the screen's
    // right edge.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::right() is the last column inside, hence the + 1: on a screen 1280 wide starting at
    // 0, x is 1279 + 1 - 635 = 645. The panel's 251 pixels end 25 above the box, so a box at y =
    // 700 gives y = 424.
    const QPoint corner(area.right() + 1 - 635, input->fixedCombo->mapToGlobal(QPoint()).y() - 25 - 251);
    QCOMPARE(panel()->pos(), corner);
    QVERIFY(area.contains(panel()->frameGeometry()));
    QVERIFY(panel()->pos() != before);
}

void tst_InputMethodAlphabet::unservedWidgetHidesAndResets()
{
    QSignalSpy closed(panel(), &InputMethodAlphabet::closePressed);
    input->focus(input->field);
    click(QStringLiteral("btnType"));
    QCOMPARE(key(QStringLiteral("btnType"))->text(), QStringLiteral("大写"));
    // Focus on a widget that is not served hides the panel, emits closePressed once, returns it to
    // lower case and drops the target.
    input->focus(input->button);
    QVERIFY(!panel()->isVisible());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(key(QStringLiteral("btnType"))->text(), QStringLiteral("小写"));
    // Without a target the keys type nothing, and a press shows nothing.
    click(QStringLiteral("btna"));
    input->pressBackground();
    QVERIFY(!panel()->isVisible());
    QCOMPARE(input->field->text(), QString());
    // The close key hides but keeps the target; it emits nothing.
    input->focus(input->field);
    click(QStringLiteral("btnClose"));
    QVERIFY(!panel()->isVisible());
    QCOMPARE(closed.count(), 1);
    // The click is sent straight to the key, so it works although the panel is hidden. The "q" in
    // the field shows that the target was kept.
    click(QStringLiteral("btnq"));
    QCOMPARE(input->field->text(), QStringLiteral("q"));
}

void tst_InputMethodAlphabet::deleteReachesEditorsAsDeleteKey_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<bool>("physical");
    // The order must match the array editors in the test below, which is indexed by the same
    // number.
    const char *names[] = {"spin box", "double spin box", "date edit", "time edit"};
    for (int i = 0; i < 4; ++i) {
        QTest::newRow(qPrintable(QStringLiteral("%1, on-screen key").arg(names[i]))) << i << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, physical backspace").arg(names[i]))) << i << true;
    }
}

void tst_InputMethodAlphabet::deleteReachesEditorsAsDeleteKey()
{
    QFETCH(int, editor);
    QFETCH(bool, physical);
    QWidget *editors[] = {input->spin, input->doubleSpin, input->date, input->time};
    QWidget *w = editors[editor];
    // Records the key events that reach the editor itself. It is installed before the focus
    // change, so nothing sent from then on escapes it.
    KeySpy spy;
    w->installEventFilter(&spy);
    input->focus(w);
    QVERIFY(panel()->isVisible());
    if (physical)
        QTest::keyClick(w, Qt::Key_Backspace);
    else
        click(QStringLiteral("btnDelete"));
    // Exactly one Delete with no text must arrive, whichever way it began. With the physical key
    // the Backspace itself must not get through, or the list would have a second entry.
    QCOMPARE(spy.keys, QList<int>{Qt::Key_Delete});
    QCOMPARE(spy.texts, QStringList{QString()});
    // Digits arrive as key presses with key code 0 and the text.
    spy.keys.clear();
    spy.texts.clear();
    click(QStringLiteral("btn4"));
    QCOMPARE(spy.keys, QList<int>{0});
    QCOMPARE(spy.texts, QStringList{"4"});
    // Physical keys pass on to the editor untouched.
    spy.keys.clear();
    QTest::keyClick(w, Qt::Key_3);
    QCOMPARE(spy.keys, QList<int>{Qt::Key_3});
}

void tst_InputMethodAlphabet::placement_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<bool>("spin");
    QTest::addColumn<QRect>("expected");

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The panel goes 25 pixels below the widget: 200 + 30 + 25 = 255 for the field, and 200 + 40 +
    // 25 = 265 for the taller spin box.
    QTest::newRow("control: 30-pixel field at (100, 200)") << "control" << false << QRect(100, 255, 635, 251);
    // From the box's left edge, unless that would reach past the screen's.
    QTest::newRow("control: 40-pixel spin box at (400, 200)")
        << "control" << true << QRect(qMin(400, area.right() + 1 - 635), 265, 635, 251);
    // Each half is rounded down on its own: 635 / 2 = 317 and 251 / 2 = 125. On a screen 1280 wide
    // x is 640 - 317 = 323.
    QTest::newRow("center") << "center" << false
                            << QRect(area.width() / 2 - 635 / 2, area.height() / 2 - 251 / 2, 635, 251);
    // Here the panel is stretched to the full width of the screen and only its height stays.
    QTest::newRow("bottom") << "bottom" << false << QRect(0, area.height() - 251, area.width(), 251);
    // The position is compared with its case: "Control" is not "control", so the panel stays at
    // the (7, 9) the test has put it.
    QTest::newRow("unknown position leaves it") << "Control" << false << QRect(7, 9, 635, 251);
}

void tst_InputMethodAlphabet::placement()
{
    QFETCH(QString, position);
    QFETCH(bool, spin);
    QFETCH(QRect, expected);

    // The expected rectangles are worked out from this place and height, so a window put elsewhere
    // is reported here and not as a wrong panel position.
    QCOMPARE(input->field->mapToGlobal(QPoint()), QPoint(100, 200));
    QCOMPARE(input->field->height(), 30);
    panel()->setGeometry(7, 9, 635, 251);
    // Set before the focus changes, because gaining a target is what places the panel.
    panel()->init(position, QStringLiteral("silvery"), 14, 14);
    input->focus(spin ? static_cast<QWidget *>(input->spin) : input->field);
    QVERIFY(panel()->isVisible());
    QCOMPARE(panel()->geometry(), expected);
}

// Calls the timer's slot by hand instead of waiting, so the steps of a repeat can be checked
// without depending on real time.
void tst_InputMethodAlphabet::heldKeyRepeats()
{
    input->focus(input->field);
    auto *timer = panel()->findChild<QTimer *>();
    QVERIFY(timer);
    const QPoint before = panel()->pos();
    QPushButton *five = key(QStringLiteral("btn5"));
    QTest::mousePress(five, Qt::LeftButton);
    QVERIFY(timer->isActive());
    // The first repeat waits 500 ms, and the slot then shortens the interval to 100 ms. The press
    // itself types nothing yet.
    QCOMPARE(timer->interval(), 500);
    QCOMPARE(input->field->text(), QString());
    QMetaObject::invokeMethod(panel(), "reClicked");
    QCOMPARE(input->field->text(), QStringLiteral("5"));
    QCOMPARE(timer->interval(), 100);
    QMetaObject::invokeMethod(panel(), "reClicked");
    QCOMPARE(input->field->text(), QStringLiteral("55"));
    QTest::mouseRelease(five, Qt::LeftButton);
    QVERIFY(!timer->isActive());
    // The release after a repeat adds no click and does not drag the panel.
    QCOMPARE(input->field->text(), QStringLiteral("55"));
    QCOMPARE(panel()->pos(), before);
    // A tick that comes after the release must type nothing more.
    QMetaObject::invokeMethod(panel(), "reClicked");
    QCOMPARE(input->field->text(), QStringLiteral("55"));

    // Keys without a role never repeat.
    QTest::mousePress(key(QStringLiteral("btnType")), Qt::LeftButton);
    QVERIFY(!timer->isActive());
    QTest::mouseRelease(key(QStringLiteral("btnType")), Qt::LeftButton);
}

void tst_InputMethodAlphabet::heldKeyRepeatsInRealTime()
{
    input->focus(input->field);
    QPushButton *five = key(QStringLiteral("btn5"));
    QTest::mouseClick(five, Qt::LeftButton);
    // Longer than the 500 ms before a first repeat, so a timer left running by the short click
    // would show as a second 5.
    QTest::qWait(650);
    QCOMPARE(input->field->text(), QStringLiteral("5")); // a short press types once

    input->field->clear();
    QTest::mousePress(five, Qt::LeftButton);
    QTest::qWait(300);
    QCOMPARE(input->field->text(), QString()); // nothing before 500 ms
    QTRY_VERIFY_WITH_TIMEOUT(input->field->text().size() >= 3, 3000); // 500, 600, 700 ms ...
    QTest::mouseRelease(five, Qt::LeftButton);
    const QString held = input->field->text();
    QVERIFY(held.count(QLatin1Char('5')) == held.size());
    // Three repeat intervals of 100 ms, time enough for a timer that was not stopped to add to the
    // text.
    QTest::qWait(300);
    QCOMPARE(input->field->text(), held); // the release stopped it
}

void tst_InputMethodAlphabet::dragsByHand()
{
    input->focus(input->field);
    QLabel *info = label(QStringLiteral("labInfo"));
    const QPoint start = panel()->pos();
    const QPoint from = info->mapToGlobal(QPoint(5, 5));
    // Takes global points and maps them into the label at the moment of sending. The label moves
    // with the panel, so a local point worked out beforehand would be wrong after the first move.
    auto send = [info](QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, info->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(info, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
    // For a move Qt gives no single button; the one being held appears only in the set of buttons.
    send(QEvent::MouseMove, from + QPoint(30, 40), Qt::NoButton, Qt::RightButton);
    QCOMPARE(panel()->pos(), start + QPoint(30, 40));
    // The label moved with the panel; positions are global.
    send(QEvent::MouseMove, from + QPoint(50, 45), Qt::NoButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, from + QPoint(50, 45), Qt::RightButton, Qt::NoButton);
    // Offsets count from the press, not from the last move: after (30, 40) and (50, 45) the panel
    // is at start + (50, 45), not at start + (80, 85).
    QCOMPARE(panel()->pos(), start + QPoint(50, 45));
}

void tst_InputMethodAlphabet::brokenDictionaryGivesNoCandidates_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("sql");
    // A null array with no SQL means that no file is made. The row "empty file" passes
    // QByteArray(""), which is empty but not null, so there a file of zero bytes is written.
    QTest::newRow("missing") << QByteArray() << QString();
    QTest::newRow("not a database") << QByteArray("this is not an sqlite file, just some text\n").repeated(40) << QString();
    QTest::newRow("empty file") << QByteArray("") << QString();
    QTest::newRow("no table pinyin") << QByteArray() << "create table words (pinyin text, word text);"
                                                        "insert into words values ('ni', 'n00');";
    QTest::newRow("other columns") << QByteArray() << "create table pinyin (key text, words text);"
                                                      "insert into pinyin values ('ni', 'n00');";
}

void tst_InputMethodAlphabet::brokenDictionaryGivesNoCandidates()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, sql);

    // The panel goes before its dictionary is replaced, so the new one cannot go on with a
    // connection to the old file.
    InputMethodAlphabet::deleteInstance();
    const QString path = dictionaryPath();
    QFile::remove(path);
    const bool missing = content.isNull() && sql.isEmpty();
    if (!sql.isEmpty()) {
        QProcess sqlite;
        // Needs the sqlite3 command-line tool on the search path.
        sqlite.start(QStringLiteral("sqlite3"), {path, sql});
        QVERIFY(sqlite.waitForFinished(30000));
        QCOMPARE(sqlite.exitCode(), 0);
    } else if (!missing) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    startPanel();

    input->focus(input->other);
    input->focus(input->field);
    toChinese();
    typeLetters(QStringLiteral("ni"));
    QCOMPARE(candidates(), QStringList());
    click(QStringLiteral("btn0"));
    QTest::keyClick(input->field, Qt::Key_Space);
    // With no candidates neither the digit nor the space bar has a word to choose, and the pending
    // pinyin keeps both from typing themselves.
    QCOMPARE(input->field->text(), QString());
    QTest::keyClick(input->field, Qt::Key_Return);
    // Return commits the letters as typed, so the panel stays usable without a dictionary.
    QCOMPARE(input->field->text(), QStringLiteral("ni"));
    QCOMPARE(QFile::exists(path), !missing); // a missing dictionary is not made
}

void tst_InputMethodAlphabet::dictionaryHasItsOwnBoundConnection()
{
    // Another part of the program owns the default connection.
    InputMethodAlphabet::deleteInstance();
    {
        // The handle lives only in this block, while the connection stays registered under the
        // default name. No handle may be left when removeDatabase is called at the end.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        other.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(other.open());
    }
    startPanel();
    QVERIFY(QSqlDatabase::connectionNames().contains(InputMethodAlphabet::dictionaryConnection()));
    // The argument false asks for the connection without opening it, so the check does not change
    // its state.
    QCOMPARE(QSqlDatabase::database(InputMethodAlphabet::dictionaryConnection(), false).databaseName(),
             dictionaryPath());
    QCOMPARE(QSqlDatabase::database().databaseName(), QStringLiteral(":memory:"));

    input->focus(input->field);
    toChinese();
    typeLetters(QStringLiteral("ni"));
    QCOMPARE(candidates().size(), 10);
    // A key that would rewrite a pasted-together statement matches nothing.
    label(QStringLiteral("labPY"))->setText(QStringLiteral("x' or 'a'='ab"));
    // The text set above has one character too many: delete removes the final "b" and then looks
    // up the rest. Between quotes in a statement that rest would be true for every row, but as a
    // bound value it is just a key no word has.
    click(QStringLiteral("btnDelete"));
    QCOMPARE(label(QStringLiteral("labPY"))->text(), QStringLiteral("x' or 'a'='a"));
    QCOMPARE(candidates(), QStringList());

    InputMethodAlphabet::deleteInstance();
    QVERIFY(!QSqlDatabase::connectionNames().contains(InputMethodAlphabet::dictionaryConnection()));
    // Removes the default connection again, so later tests do not find it.
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
}

void tst_InputMethodAlphabet::grabShowsTheKeyLayout()
{
    // The key grid, row by row: grid column and key.
    struct Key
    {
        int row, column;
        const char *name;
    };
    // Within a row the entries must go from left to right, because each key is compared with the
    // one before it. The row number only groups the keys: the numbers used are 0, 1, 2 and 4,
    // which makes four groups.
    const Key grid[] = {
        {0, 0, "btnOther1"}, {0, 1, "btnOther2"}, {0, 2, "btnOther3"}, {0, 3, "btnOther4"}, {0, 4, "btnOther5"},
        {0, 5, "btnOther6"}, {0, 6, "btnOther7"}, {0, 7, "btnOther8"}, {0, 8, "btnOther19"}, {0, 9, "btnOther20"},
        {0, 10, "btnOther9"}, {0, 12, "btnOther11"}, {0, 13, "btnDelete"}, {0, 15, "btn7"}, {0, 16, "btn8"},
        {0, 17, "btn9"},
        {1, 0, "btnq"}, {1, 1, "btnw"}, {1, 2, "btne"}, {1, 3, "btnr"}, {1, 4, "btnt"}, {1, 5, "btny"},
        {1, 6, "btnu"}, {1, 7, "btni"}, {1, 8, "btno"}, {1, 9, "btnp"}, {1, 10, "btnOther10"},
        {1, 12, "btnOther12"}, {1, 13, "btnOther13"}, {1, 15, "btn4"}, {1, 16, "btn5"}, {1, 17, "btn6"},
        {2, 0, "btna"}, {2, 1, "btns"}, {2, 2, "btnd"}, {2, 3, "btnf"}, {2, 4, "btng"}, {2, 5, "btnh"},
        {2, 6, "btnj"}, {2, 7, "btnk"}, {2, 8, "btnl"}, {2, 9, "btnOther14"}, {2, 10, "btnOther21"},
        {2, 12, "btnOther15"}, {2, 13, "btnOther16"}, {2, 15, "btn1"}, {2, 16, "btn2"}, {2, 17, "btn3"},
        {4, 0, "btnz"}, {4, 1, "btnx"}, {4, 2, "btnc"}, {4, 3, "btnv"}, {4, 4, "btnb"}, {4, 5, "btnn"},
        {4, 6, "btnm"}, {4, 7, "btnOther17"}, {4, 8, "btnOther18"}, {4, 9, "btnSpace"}, {4, 12, "btnType"},
        {4, 15, "btn0"}, {4, 16, "btn00"}, {4, 17, "btnDot"},
    };
    input->focus(input->field);
    QVERIFY(panel()->isVisible());
    const QImage image = panel()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // An image of exactly the panel's size means that one pixel is one widget unit, so widget
    // rectangles can be used on it directly.
    QCOMPARE(image.size(), QSize(635, 251));
    const QColor top(0xE1, 0xE4, 0xE6), bottom(0xCC, 0xD3, 0xD9), border(0xB2, 0xB6, 0xB9);
    const QColor ink(Qt::black);
    auto *main = panel()->findChild<QWidget *>(QStringLiteral("widgetMain"));

    QMap<int, QList<QRect>> rows;
    for (const Key &k : grid) {
        QPushButton *b = key(QLatin1String(k.name));
        QVERIFY2(b, k.name);
        // Keys can sit inside nested widgets, so their place is mapped to the panel, which is also
        // the image's coordinate system.
        const QRect r(b->mapTo(panel(), QPoint()), b->size());
        QVERIFY2(main->isAncestorOf(b), k.name);
        // Border on the top edge, caption ink inside.
        QVERIFY2(near(image.pixel(r.center().x(), r.top()), border), k.name);
        // Three pixels are left out on each side, so that the border cannot be counted as part of
        // the caption.
        QVERIFY2(inkPixels(image, r.adjusted(3, 3, -3, -3), ink) > 0, k.name);
        QList<QRect> &row = rows[k.row];
        if (!row.isEmpty()) {
            const QRect &left = row.last();
            QCOMPARE(r.top(), left.top());
            // right() is the last column inside the key, so a larger left() means no overlap. For
            // keys ending at 44 and starting at 47 the loop below looks at columns 45 and 46.
            QVERIFY2(r.left() > left.right(), k.name);
            // Between neighbours the panel's gradient shows.
            for (int x = left.right() + 1; x < r.left(); ++x)
                QVERIFY2(onGradient(image.pixel(x, r.center().y()), top, bottom), k.name);
        }
        row.append(r);
    }
    QCOMPARE(rows.size(), 4);
    QVERIFY(rows[0].first().top() < rows[1].first().top());
    QVERIFY(rows[1].first().top() < rows[2].first().top());
    QVERIFY(rows[2].first().top() < rows[4].first().top());
    // The spacer parts the digit block from the rest.
    const QRect del = rows[0].at(12), seven = rows[0].at(13);
    // The 12 and 13 used above are positions in the list, not grid columns: columns 11 and 14 have
    // no key, so btnDelete comes thirteenth and btn7 fourteenth.
    QVERIFY(seven.left() - del.right() > 15);
    // The two-column keys are as wide as two keys and the gap between.
    const int keyWidth = rows[4].at(0).width();
    // The gap counts as 2 pixels, and 2 more are allowed for rounding: with keys 33 wide, 2 * 33 +
    // 2 = 68, so widths from 66 to 70 pass.
    QVERIFY(qAbs(key(QStringLiteral("btnSpace"))->width() - (2 * keyWidth + 2)) <= 2);
    QVERIFY(qAbs(key(QStringLiteral("btnType"))->width() - (2 * keyWidth + 2)) <= 2);
    // Above the keys, the mode text in the panel's text colour.
    QLabel *info = label(QStringLiteral("labInfo"));
    QVERIFY(inkPixels(image, QRect(info->mapTo(panel(), QPoint()), info->size()), ink) > 0);
}

QTEST_MAIN(tst_InputMethodAlphabet)
#include "tst_inputmethodalphabet.moc"
