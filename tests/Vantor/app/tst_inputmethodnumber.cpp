/*
 * Drives the on-screen number panel through simulated mouse presses, focus changes and key events,
 * and checks what reaches the editors of a helper window. Every test starts with a new window and
 * a panel styled "silvery" at 14 points, with the focus on a button, so nothing is being edited
 * yet. A test then usually moves the focus to an editor, which brings the panel up, presses panel
 * keys found by object name, and reads the editor's text, the panel's geometry or its signals. The
 * panel is a single shared instance, so it is deleted after every test to keep state from leaking
 * into the next.
 */
#include "Vantor/app/inputmethodnumber.h"

#include "keyboardfixture.h"

using namespace kbtest;

class tst_InputMethodNumber : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after each test function, and again for each row of
    // a data-driven one, so rows don't see each other's text or panel state.
    void init();
    void cleanup();

    void construction();
    void typesDigits_data();
    void typesDigits();
    void enterEmitsOnceAndHides();
    void closeEmitsAndHides();
    void physicalKeysPassUntouched();
    void hardwareKeyboardTypesWhileThePanelIsUp_data();
    void hardwareKeyboardTypesWhileThePanelIsUp();
    void keysWithoutTargetDoNothing();
    void placementBelowTheWidget_data();
    void placementBelowTheWidget();
    void unservedWidgetHides();
    void fixedComboKeepsTheTarget();
    void deleteReachesEditorsAsDeleteKey_data();
    void deleteReachesEditorsAsDeleteKey();
    void heldKeyRepeats();
    void heldKeyRepeatsInRealTime();
    void styleSheet_data();
    void styleSheet();
    void grabShowsTheKeyLayout();

private:
    // Fetched anew on each call because the instance can be deleted in mid-test, as styleSheet()
    // does; a stored pointer would then dangle.
    InputMethodNumber *panel() const { return InputMethodNumber::instance(); }
    // Searches by object name through all descendants and gives null when no button has that name.
    QPushButton *key(const QString &name) const { return panel()->findChild<QPushButton *>(name); }
    void click(const QString &name)
    {
        // A failed check here returns from this helper only. The test is marked as failed, but its
        // remaining lines still run.
        QPushButton *k = key(name);
        QVERIFY2(k, qPrintable(name));
        QTest::mouseClick(k, Qt::LeftButton);
    }

    // Owned by the fixture: created in init(), deleted in cleanup(), and null in between.
    InputWindow *input = nullptr;
};

void tst_InputMethodNumber::init()
{
    input = new InputWindow;
    QVERIFY(input->show());
    // The button is not an editor, so the panel is installed with no target.
    // keysWithoutTargetDoNothing() depends on this starting point.
    input->focus(input->button);
    panel()->init(QStringLiteral("silvery"), 14);
    panel()->installInputMethod();
}

void tst_InputMethodNumber::cleanup()
{
    // The panel goes first, while the widgets it has been serving still exist.
    InputMethodNumber::deleteInstance();
    delete input;
    input = nullptr;
}

void tst_InputMethodNumber::construction()
{
    InputMethodNumber *p = panel();
    QCOMPARE(p->objectName(), QStringLiteral("InputMethodNumber"));
    QCOMPARE(p->size(), QSize(301, 239));
    QCOMPARE(p->windowTitle(), QStringLiteral("数字键盘"));
    QVERIFY(p->isWindow());
    QVERIFY(p->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!p->isVisible());
    // Sixteen keys fill the four by four grid that grabShowsTheKeyLayout() walks through.
    const auto keys = p->findChildren<QPushButton *>();
    QCOMPARE(keys.size(), 16);
    for (QPushButton *k : keys) {
        // A key that accepted focus would take it from the editor on the first press, and the
        // panel follows the focus.
        QCOMPARE(k->focusPolicy(), Qt::NoFocus);
        // Ignored drops the caption's width hint, so a long caption can't make its column wider
        // than the others.
        QCOMPARE(k->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        QCOMPARE(k->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    }
    QVERIFY(InputMethodNumber::instance() == p);
}

void tst_InputMethodNumber::typesDigits_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("text");
    // Twelve presses give thirteen characters, as btn00 adds two zeros at once.
    QTest::newRow("digits, double zero and point")
        << QStringList{"btn1", "btn2", "btn3", "btn4", "btn5", "btn6", "btn7", "btn8", "btn9", "btn0", "btn00", "btnDot"}
        << "123456789000.";
    QTest::newRow("space") << QStringList{"btn1", "btnSpace", "btn2"} << "1 2";
    // The cursor stands at the end after "12", where a forward delete would remove nothing and
    // leave "123". Getting "13" shows that the key removes the character before the cursor.
    QTest::newRow("delete is backspace") << QStringList{"btn1", "btn2", "btnDelete", "btn3"} << "13";
    QTest::newRow("delete on empty") << QStringList{"btnDelete", "btn9"} << "9";
}

void tst_InputMethodNumber::typesDigits()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, text);
    input->focus(input->field);
    QVERIFY(panel()->isVisible());
    for (const QString &k : keys)
        click(k);
    QCOMPARE(input->field->text(), text);
}

void tst_InputMethodNumber::enterEmitsOnceAndHides()
{
    QSignalSpy enter(panel(), &InputMethodNumber::enterPressed);
    QSignalSpy closed(panel(), &InputMethodNumber::closePressed);
    input->focus(input->field);
    click(QStringLiteral("btn4"));
    click(QStringLiteral("btnEnter"));
    QCOMPARE(input->field->text(), QStringLiteral("4"));
    QVERIFY(!panel()->isVisible());
    QCOMPARE(enter.count(), 1);
    // Hiding through Enter must not count as closing, so listeners can tell the two apart.
    QCOMPARE(closed.count(), 0);
    // A press elsewhere leaves it hidden; a press on the target brings it
    // back while the target lives.
    input->pressBackground();
    QVERIFY(!panel()->isVisible());
    QTest::mouseClick(input->field, Qt::LeftButton);
    QVERIFY(panel()->isVisible());
}

void tst_InputMethodNumber::closeEmitsAndHides()
{
    QSignalSpy enter(panel(), &InputMethodNumber::enterPressed);
    QSignalSpy closed(panel(), &InputMethodNumber::closePressed);
    input->focus(input->field);
    click(QStringLiteral("btnClose"));
    QVERIFY(!panel()->isVisible());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(enter.count(), 0);
    QCOMPARE(input->field->text(), QString());
}

void tst_InputMethodNumber::physicalKeysPassUntouched()
{
    input->focus(input->field);
    QVERIFY(panel()->isVisible());
    // The text goes "7a", then "7" after the backspace, then "7b". Escape changes neither the text
    // nor the panel's visibility.
    QTest::keyClicks(input->field, QStringLiteral("7a"));
    QTest::keyClick(input->field, Qt::Key_Backspace);
    QTest::keyClicks(input->field, QStringLiteral("b"));
    QTest::keyClick(input->field, Qt::Key_Escape);
    QCOMPARE(input->field->text(), QStringLiteral("7b"));
    QVERIFY(panel()->isVisible());
}

void tst_InputMethodNumber::hardwareKeyboardTypesWhileThePanelIsUp_data()
{
    QTest::addColumn<bool>("panelKeyFirst");
    QTest::newRow("as the panel comes up") << false;
    QTest::newRow("after a key of the panel") << true;
}

void tst_InputMethodNumber::hardwareKeyboardTypesWhileThePanelIsUp()
{
    QFETCH(bool, panelKeyFirst);
    // The operator presses into the field: the panel comes up below it.
    QTest::mouseClick(input->field, Qt::LeftButton);
    QTRY_VERIFY(panel()->isVisible());
    if (panelKeyFirst)
        click(QStringLiteral("btn4"));
    // The box keeps the focus and its window the activation.
    QCOMPARE(QApplication::focusWidget(), input->field);
    QCOMPARE(QGuiApplication::focusWindow(), input->window.windowHandle());
    // Keys of a keyboard go to the window that has the activation.
    for (const char c : {'1', '2', '.', '5'})
        QTest::keyClick(QGuiApplication::focusWindow(), c);
    // With the panel's 4 typed first, the physical keys continue the same text: "4" and "12.5"
    // make "412.5".
    QCOMPARE(input->field->text(), panelKeyFirst ? QStringLiteral("412.5") : QStringLiteral("12.5"));
    QVERIFY(panel()->isVisible());
}

// Relies on init() leaving the focus on the button: no editor has had it, so the keys have nowhere
// to send text and Enter emits nothing.
void tst_InputMethodNumber::keysWithoutTargetDoNothing()
{
    QSignalSpy enter(panel(), &InputMethodNumber::enterPressed);
    for (const char *k : {"btn1", "btnEnter", "btnClose", "btnDelete"})
        QTest::mouseClick(key(QLatin1String(k)), Qt::LeftButton);
    QCOMPARE(enter.count(), 0);
    QCOMPARE(input->field->text(), QString());
    input->pressBackground();
    QVERIFY(!panel()->isVisible());
}

void tst_InputMethodNumber::placementBelowTheWidget_data()
{
    QTest::addColumn<bool>("spin");
    QTest::addColumn<QPoint>("corner");
    // The window is at (100, 200); the spin box 40 pixels high at (300, 0) of it.
    QTest::newRow("30-pixel line edit") << false << QPoint(100, 255);
    QTest::newRow("40-pixel spin box") << true << QPoint(400, 265);
}

void tst_InputMethodNumber::placementBelowTheWidget()
{
    QFETCH(bool, spin);
    QFETCH(QPoint, corner);
    QCOMPARE(input->spin->mapToGlobal(QPoint()), QPoint(400, 200));
    // The two branches have different pointer types, so one is cast to the common base to let the
    // conditional compile.
    QWidget *w = spin ? static_cast<QWidget *>(input->spin) : input->field;
    input->focus(w);
    QVERIFY(panel()->isVisible());
    QCOMPARE(panel()->pos(), corner);
    QCOMPARE(panel()->size(), QSize(301, 239));
    // A resized panel keeps its size.
    panel()->resize(280, 200);
    input->focus(input->other);
    // Moving to another editor repositions the panel without restoring 301 by 239.
    QCOMPARE(panel()->geometry(), QRect(100, 295, 280, 200));
}

void tst_InputMethodNumber::unservedWidgetHides()
{
    QSignalSpy closed(panel(), &InputMethodNumber::closePressed);
    input->focus(input->field);
    QVERIFY(panel()->isVisible());
    input->focus(input->button);
    QVERIFY(!panel()->isVisible());
    // Losing the target hides the panel silently; closePressed belongs to the close key.
    QCOMPARE(closed.count(), 0);
    // Placement follows whatever took the focus: above the button, which
    // leaves too little of the screen below it.
    QCOMPARE(panel()->pos(), input->button->mapToGlobal(QPoint(0, -25 - panel()->height())));
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(panel()->frameGeometry()));
    // The field was the last editor served, yet it gets nothing, so the target is dropped along
    // with the panel.
    click(QStringLiteral("btn1"));
    QCOMPARE(input->field->text(), QString());
}

void tst_InputMethodNumber::fixedComboKeepsTheTarget()
{
    input->focus(input->field);
    click(QStringLiteral("btn1"));
    input->focus(input->fixedCombo);
    QVERIFY(panel()->isVisible());
    // The combo box has the focus now, but the digit still goes to the field, giving "12".
    click(QStringLiteral("btn2"));
    QCOMPARE(input->field->text(), QStringLiteral("12"));
    // Above the combo box: the panel would reach past the screen's bottom
    // below it.
    QCOMPARE(panel()->pos(), input->fixedCombo->mapToGlobal(QPoint(0, -25 - panel()->height())));
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(panel()->frameGeometry()));
}

// Line edits get a backspace from this key, as typesDigits() shows; these editors get a real
// Delete key instead.
void tst_InputMethodNumber::deleteReachesEditorsAsDeleteKey_data()
{
    QTest::addColumn<int>("editor");
    QTest::newRow("spin box") << 0;
    QTest::newRow("double spin box") << 1;
    QTest::newRow("date edit") << 2;
    QTest::newRow("time edit") << 3;
}

void tst_InputMethodNumber::deleteReachesEditorsAsDeleteKey()
{
    QFETCH(int, editor);
    QWidget *editors[] = {input->spin, input->doubleSpin, input->date, input->time};
    QWidget *w = editors[editor];
    KeySpy spy;
    w->installEventFilter(&spy);
    input->focus(w);
    click(QStringLiteral("btnDelete"));
    click(QStringLiteral("btn00"));
    // Delete arrives with a key code and no text. The double zero is one event with key code 0 and
    // the text "00", not two separate zeros.
    QCOMPARE(spy.keys, (QList<int>{Qt::Key_Delete, 0}));
    QCOMPARE(spy.texts, (QStringList{QString(), "00"}));
}

void tst_InputMethodNumber::heldKeyRepeats()
{
    input->focus(input->field);
    auto *timer = panel()->findChild<QTimer *>();
    QVERIFY(timer);
    const QPoint before = panel()->pos();
    QPushButton *five = key(QStringLiteral("btn5"));
    QTest::mousePress(five, Qt::LeftButton);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 500);
    // Invoked by name to step the repeat without waiting. The first call also shortens the
    // interval from the initial 500 ms delay to 100 ms.
    QMetaObject::invokeMethod(panel(), "reClicked");
    QCOMPARE(timer->interval(), 100);
    QMetaObject::invokeMethod(panel(), "reClicked");
    QMetaObject::invokeMethod(panel(), "reClicked");
    // Three repeats give three digits, so the press itself typed nothing.
    QCOMPARE(input->field->text(), QStringLiteral("555"));
    QTest::mouseRelease(five, Qt::LeftButton);
    QVERIFY(!timer->isActive());
    // The release after a repeat must not add a fourth digit, though the release of a short click
    // is what types.
    QCOMPARE(input->field->text(), QStringLiteral("555"));
    QCOMPARE(panel()->pos(), before);

    // Enter and close never repeat.
    for (const char *k : {"btnEnter", "btnClose"}) {
        QTest::mousePress(key(QLatin1String(k)), Qt::LeftButton);
        QVERIFY2(!timer->isActive(), k);
        QTest::mouseRelease(key(QLatin1String(k)), Qt::LeftButton);
    }
}

void tst_InputMethodNumber::heldKeyRepeatsInRealTime()
{
    input->focus(input->field);
    QPushButton *five = key(QStringLiteral("btn5"));
    QTest::mouseClick(five, Qt::LeftButton);
    // Longer than the 500 ms delay, so a timer still running after the click would have typed a
    // second 5.
    QTest::qWait(650);
    QCOMPARE(input->field->text(), QStringLiteral("5"));

    input->field->clear();
    QTest::mousePress(five, Qt::LeftButton);
    // Still within the initial delay, so the field must be empty.
    QTest::qWait(300);
    QCOMPARE(input->field->text(), QString());
    // Repeats are due at about 500, 600 and 700 ms; the wide timeout allows for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(input->field->text().size() >= 3, 3000);
    QTest::mouseRelease(five, Qt::LeftButton);
    const QString held = input->field->text();
    QCOMPARE(held.count(QLatin1Char('5')), held.size());
    // Covers about three repeat intervals, enough to show that the release stopped the timer.
    QTest::qWait(300);
    QCOMPARE(input->field->text(), held);
}

void tst_InputMethodNumber::styleSheet_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("firstRule");
    QTest::newRow("silvery")
        << "silvery"
        << "QWidget#InputMethodNumber{background:qlineargradient(spread:pad,x1:0,y1:0,x2:0,y2:1,stop:0 #E1E4E6,stop:1 #CCD3D9);}";
    QTest::newRow("black")
        << "black"
        << "QWidget#InputMethodNumber{background:qlineargradient(spread:pad,x1:0,y1:0,x2:0,y2:1,stop:0 #4D4D4D,stop:1 #292929);}";
    // Names are case-sensitive. An unknown one leaves the whole sheet alone, so the earlier "blue"
    // stays at 12 points although 14 was asked for.
    QTest::newRow("unknown name keeps the sheet") << "Silvery" << QString();
}

void tst_InputMethodNumber::styleSheet()
{
    QFETCH(QString, style);
    QFETCH(QString, firstRule);
    // init() has already applied "silvery"; a new instance is needed to see the empty sheet before
    // any style is set.
    InputMethodNumber::deleteInstance();
    QCOMPARE(panel()->styleSheet(), QString());
    panel()->init(QStringLiteral("blue"), 12);
    const QString blue = panel()->styleSheet();
    QVERIFY(blue.contains(QStringLiteral("QLabel,QPushButton{font-size:12pt;color:#386487;}")));
    panel()->init(style, 14);
    if (firstRule.isEmpty()) {
        QCOMPARE(panel()->styleSheet(), blue);
    } else {
        QVERIFY(panel()->styleSheet().startsWith(firstRule + QStringLiteral("QPushButton{padding:5px;border-radius:3px;}")));
        QVERIFY(panel()->styleSheet().contains(QStringLiteral("font-size:14pt;")));
    }
}

void tst_InputMethodNumber::grabShowsTheKeyLayout()
{
    const char *grid[4][4] = {
        {"btn7", "btn8", "btn9", "btnClose"},
        {"btn4", "btn5", "btn6", "btnSpace"},
        {"btn1", "btn2", "btn3", "btnEnter"},
        {"btn0", "btn00", "btnDot", "btnDelete"},
    };
    input->focus(input->field);
    QVERIFY(panel()->isVisible());
    // A fixed 32-bit format lets pixels be compared as plain RGB values whatever format the grab
    // returns.
    const QImage image = panel()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(301, 239));
    const QColor top(0xE1, 0xE4, 0xE6), bottom(0xCC, 0xD3, 0xD9), border(0xB2, 0xB6, 0xB9);
    // Filled row by row, so the left and upper neighbours are known before a key is compared with
    // them.
    QRect cells[4][4];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            QPushButton *b = key(QLatin1String(grid[row][column]));
            QVERIFY2(b, grid[row][column]);
            const QRect r = b->geometry();
            cells[row][column] = r;
            // Sampled at the middle of the edges because the corners are rounded.
            QVERIFY2(near(image.pixel(r.center().x(), r.top()), border), grid[row][column]);
            QVERIFY2(near(image.pixel(r.left(), r.center().y()), border), grid[row][column]);
            // The 3-pixel inset keeps the border out, so the ink found must come from the key's
            // face.
            QVERIFY2(inkPixels(image, r.adjusted(3, 3, -3, -3), Qt::black) > 0, grid[row][column]);
            if (column > 0) {
                const QRect &left = cells[row][column - 1];
                QCOMPARE(r.top(), left.top());
                // The grid shares the width; a spare pixel goes to some columns.
                QCOMPARE(r.height(), left.height());
                QVERIFY(qAbs(r.width() - left.width()) <= 1);
                // QRect::right() is the last column inside the rectangle. A key ending at 70 needs
                // a neighbour starting at 72 or later, which leaves at least column 71 to show the
                // background.
                QVERIFY(r.left() > left.right() + 1);
                for (int x = left.right() + 1; x < r.left(); ++x)
                    QVERIFY2(onGradient(image.pixel(x, r.center().y()), top, bottom), grid[row][column]);
            }
            if (row > 0) {
                const QRect &above = cells[row - 1][column];
                QCOMPARE(r.left(), above.left());
                QVERIFY(r.top() > above.bottom() + 1);
                for (int y = above.bottom() + 1; y < r.top(); ++y)
                    QVERIFY2(onGradient(image.pixel(r.center().x(), y), top, bottom), grid[row][column]);
            }
        }
    }
    // The panel's own margin shows the gradient at its corners.
    QVERIFY(onGradient(image.pixel(2, 2), top, bottom));
    QVERIFY(onGradient(image.pixel(image.width() - 3, image.height() - 3), top, bottom));
}

// Supplies a main() with the QApplication that widgets need. The .moc include below is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_InputMethodNumber)
#include "tst_inputmethodnumber.moc"
