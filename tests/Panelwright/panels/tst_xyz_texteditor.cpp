#include "Panelwright/panels/xyz_textedit.h"
#include "Panelwright/panels/xyz_texteditor.h"

#include <QtCore/QStringListModel>
#include <QtCore/QTimer>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextList>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <functional>
#include <memory>

// The rich-text editor as a user drives it: typing into the text area, the
// toolbar's buttons and boxes, the colour dialog answered, a completer.
// Judged by the formats the text holds and by the toolbar's state.
class tst_XYZTextEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void setUp();
    void formatButtons_data();
    void formatButtons();
    void toolbarFollowsCursor();
    void alignment_data();
    void alignment();
    void listStyles_data();
    void listStyles();
    void sizeBox_data();
    void sizeBox();
    void familyWithoutSize();
    void colourResetsFormat_data();
    void colourResetsFormat();
    void colourOnSelection();
    void textDirection();
    void cutAndPaste();
    void completerKeys_data();
    void completerKeys();
    void completionWholeWords_data();
    void completionWholeWords();
    void completionContainingPrefixEnds();

private:
    std::unique_ptr<XYZ_TextEditor> m_editor;

    XYZ_TextEditor &editor() { return *m_editor; }
    XYZ_TextEdit *text() { return m_editor->textEdit; }
    template <class T = QToolButton>
    T *tool(const char *name)
    {
        return m_editor->findChild<T *>(QLatin1String(name));
    }
    void clickTool(const char *name)
    {
        QToolButton *button = tool(name);
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The format of the character just before the position.
    QTextCharFormat formatAt(int position)
    {
        QTextCursor cursor(text()->document());
        cursor.setPosition(position);
        return cursor.charFormat();
    }
    int indexOf(const QString &needle) { return text()->toPlainText().indexOf(needle); }
    // A size typed into the size box and given with Return.
    void typeInto(QComboBox *box, const QString &value)
    {
        box->setFocus();
        box->lineEdit()->selectAll();
        if (!value.isEmpty())
            QTest::keyClicks(box->lineEdit(), value);
        else
            QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        text()->setFocus();
    }
    // The next colour dialog answered once it is shown.
    static void answerColourDialog(const QColor &colour, bool accept)
    {
        auto *timer = new QTimer;
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [timer, colour, accept] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            dialog->setCurrentColor(colour);
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        timer->start();
    }
};

void tst_XYZTextEditor::init()
{
    m_editor = std::make_unique<XYZ_TextEditor>();
    m_editor->resize(893, 383);
    m_editor->show();
    m_editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
    text()->setFocus();
}

void tst_XYZTextEditor::cleanup()
{
    m_editor.reset();
}

// The boxes filled, the text area's own font shown, the focus in the text.
void tst_XYZTextEditor::setUp()
{
    auto *style = tool<QComboBox>("comboStyle");
    QStringList styles;
    for (int i = 0; i < style->count(); ++i)
        styles << style->itemText(i);
    QCOMPARE(styles, QStringList({"Standard", "Bullet List (Disc)", "Bullet List (Circle)", "Bullet List (Square)",
                                  "Ordered List (Decimal)", "Ordered List (Alpha lower)",
                                  "Ordered List (Alpha upper)"}));
    auto *size = tool<QComboBox>("comboSize");
    QStringList sizes;
    for (int i = 0; i < size->count(); ++i)
        sizes << size->itemText(i);
    QStringList standard;
    for (int s : QFontDatabase::standardSizes())
        standard << QString::number(s);
    QCOMPARE(sizes, standard);
    // The text area's font (10 points), shown over the application's.
    QCOMPARE(size->currentText(), QStringLiteral("10"));
    QCOMPARE(tool<QFontComboBox>("comboFont")->currentText(), QFontInfo(text()->font()).family());
    QVERIFY(tool("btnAlignLeft")->isChecked());
    QVERIFY(!tool("btnTextBold")->isChecked());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(text()));
    QCOMPARE(editor().currentCompleter(), static_cast<QCompleter *>(nullptr));
}

void tst_XYZTextEditor::formatButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("property");
    QTest::addColumn<QVariant>("on");
    QTest::newRow("bold") << "btnTextBold" << int(QTextFormat::FontWeight) << QVariant(int(QFont::Bold));
    QTest::newRow("italic") << "btnTextItalic" << int(QTextFormat::FontItalic) << QVariant(true);
    QTest::newRow("underline") << "btnUnderline" << int(QTextFormat::TextUnderlineStyle)
                               << QVariant(int(QTextCharFormat::SingleUnderline));
}

// A format button with no selection takes the word under the cursor and the
// text typed next; pressed again it ends for the text after.
void tst_XYZTextEditor::formatButtons()
{
    QFETCH(QString, button);
    QFETCH(int, property);
    QFETCH(QVariant, on);
    const QByteArray name = button.toLatin1();
    auto has = [&](const QString &word) {
        const QTextCharFormat f = formatAt(indexOf(word) + 1);
        return f.property(property) == on;
    };
    QTest::keyClicks(text(), QStringLiteral("Tank level"));
    clickTool(name.constData());
    QVERIFY(tool(name.constData())->isChecked());
    QVERIFY(has(QStringLiteral("level")));
    QVERIFY(!has(QStringLiteral("Tank")));
    QTest::keyClicks(text(), QStringLiteral(" high"));
    QVERIFY(has(QStringLiteral("high")));
    // Off again at the end of a word: the word under the cursor ends it too.
    QTest::keyClicks(text(), QStringLiteral(" low"));
    clickTool(name.constData());
    QVERIFY(!tool(name.constData())->isChecked());
    QVERIFY(!has(QStringLiteral("low")));
    QTest::keyClicks(text(), QStringLiteral(" now"));
    QCOMPARE(text()->toPlainText(), QStringLiteral("Tank level high low now"));
    QVERIFY(!has(QStringLiteral("Tank")));
    QVERIFY(has(QStringLiteral("level")));
    QVERIFY(has(QStringLiteral("high")));
    QVERIFY(!has(QStringLiteral("now")));
    // The button follows the cursor into the formatted words and out.
    QTest::keyClick(text(), Qt::Key_Home);
    QTest::keyClick(text(), Qt::Key_Right);
    QVERIFY(!tool(name.constData())->isChecked());
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(text(), Qt::Key_Right);
    QVERIFY(tool(name.constData())->isChecked());
    // What the shape is given holds it.
    QTextDocument back;
    back.setHtml(text()->toHtml());
    QTextCursor c(&back);
    c.setPosition(back.toPlainText().indexOf(QStringLiteral("high")) + 1);
    QCOMPARE(c.charFormat().property(property), on);
}

// Moving the cursor shows the format there in the buttons and boxes.
void tst_XYZTextEditor::toolbarFollowsCursor()
{
    text()->setHtml(QStringLiteral("<p><span style=\"font-size:20pt; font-weight:600\">Big</span> "
                                   "<i><u>small</u></i></p>"));
    text()->moveCursor(QTextCursor::Start);
    QTest::keyClick(text(), Qt::Key_Right);
    QVERIFY(tool("btnTextBold")->isChecked());
    QVERIFY(!tool("btnTextItalic")->isChecked());
    QCOMPARE(tool<QComboBox>("comboSize")->currentText(), QStringLiteral("20"));
    QTest::keyClick(text(), Qt::Key_End);
    QVERIFY(!tool("btnTextBold")->isChecked());
    QVERIFY(tool("btnTextItalic")->isChecked());
    QVERIFY(tool("btnUnderline")->isChecked());
    QCOMPARE(tool<QComboBox>("comboSize")->currentText(), QStringLiteral("10"));
    // A size the list lacks selects nothing.
    text()->setHtml(QStringLiteral("<p><span style=\"font-size:13pt\">odd</span></p>"));
    text()->moveCursor(QTextCursor::End);
    QTest::keyClick(text(), Qt::Key_Left);
    QCOMPARE(tool<QComboBox>("comboSize")->currentIndex(), -1);
}

void tst_XYZTextEditor::alignment_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("alignment");
    QTest::newRow("left") << "btnAlignLeft" << int(Qt::AlignLeft | Qt::AlignAbsolute);
    QTest::newRow("centre") << "btnAlignCenter" << int(Qt::AlignHCenter);
    QTest::newRow("right") << "btnAlignRight" << int(Qt::AlignRight | Qt::AlignAbsolute);
    QTest::newRow("justify") << "btnAlignJustify" << int(Qt::AlignJustify);
}

// Each button aligns the paragraph it is pressed on; the buttons are one
// exclusive group and follow the cursor from paragraph to paragraph.
void tst_XYZTextEditor::alignment()
{
    QFETCH(QString, button);
    QFETCH(int, alignment);
    const QByteArray name = button.toLatin1();
    QTest::keyClicks(text(), QStringLiteral("first"));
    QTest::keyClick(text(), Qt::Key_Return);
    QTest::keyClicks(text(), QStringLiteral("second"));
    if (button == QLatin1String("btnAlignLeft"))
        clickTool("btnAlignRight");
    clickTool(name.constData());
    QCOMPARE(int(text()->document()->lastBlock().blockFormat().alignment()), alignment);
    QVERIFY(!text()->document()->firstBlock().blockFormat().hasProperty(QTextFormat::BlockAlignment));
    int checked = 0;
    for (const char *b : {"btnAlignLeft", "btnAlignCenter", "btnAlignRight", "btnAlignJustify"})
        checked += tool(b)->isChecked() ? 1 : 0;
    QCOMPARE(checked, 1);
    QVERIFY(tool(name.constData())->isChecked());
    QTest::keyClick(text(), Qt::Key_Up);
    QVERIFY(tool("btnAlignLeft")->isChecked());
    QTest::keyClick(text(), Qt::Key_Down);
    QVERIFY(tool(name.constData())->isChecked());
    QTextDocument back;
    back.setHtml(text()->toHtml());
    // HTML keeps the side, not the absolute flag.
    QCOMPARE(int(back.lastBlock().blockFormat().alignment() & ~Qt::AlignAbsolute), alignment & ~Qt::AlignAbsolute);
}

void tst_XYZTextEditor::listStyles_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("style");
    QTest::newRow("disc") << 1 << int(QTextListFormat::ListDisc);
    QTest::newRow("circle") << 2 << int(QTextListFormat::ListCircle);
    QTest::newRow("square") << 3 << int(QTextListFormat::ListSquare);
    QTest::newRow("decimal") << 4 << int(QTextListFormat::ListDecimal);
    QTest::newRow("lower letters") << 5 << int(QTextListFormat::ListLowerAlpha);
    QTest::newRow("upper letters") << 6 << int(QTextListFormat::ListUpperAlpha);
    QTest::newRow("7 is a disc") << 7 << int(QTextListFormat::ListDisc);
    QTest::newRow("99 is a disc") << 99 << int(QTextListFormat::ListDisc);
}

// A list style chosen from the box makes the paragraph a list of it (an
// index past the box's entries a disc list); "Standard" takes it out again.
void tst_XYZTextEditor::listStyles()
{
    QFETCH(int, index);
    QFETCH(int, style);
    auto *box = tool<QComboBox>("comboStyle");
    QTest::keyClicks(text(), QStringLiteral("Pump"));
    if (index < box->count()) {
        box->setFocus();
        box->setCurrentIndex(index - 1);
        QSignalSpy activated(box, QOverload<int>::of(&QComboBox::activated));
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(activated.count(), 1);
    } else {
        editor().textStyle(index);
    }
    QTextList *list = text()->textCursor().currentList();
    QVERIFY(list);
    QCOMPARE(int(list->format().style()), style);
    QCOMPARE(list->format().indent(), 1);
    QCOMPARE(text()->textCursor().blockFormat().indent(), 0);
    // Typed on, the next paragraph joins the list.
    text()->setFocus();
    QTest::keyClick(text(), Qt::Key_Return);
    QTest::keyClicks(text(), QStringLiteral("Valve"));
    QCOMPARE(list->count(), 2);
    // Another style starts from the list's format: the paragraph moves to a
    // new list of that style, the earlier one keeps its list.
    const int other = index == 4 ? 1 : 4;
    editor().textStyle(other);
    QTextList *moved = text()->textCursor().currentList();
    QVERIFY(moved && moved != list);
    QCOMPARE(int(moved->format().style()), other == 4 ? int(QTextListFormat::ListDecimal)
                                                       : int(QTextListFormat::ListDisc));
    QCOMPARE(moved->format().indent(), 1);
    QCOMPARE(list->count(), 1);
    const int movedStyle = int(moved->format().style());
    // "Standard" takes the paragraph out of its list.
    box->setFocus();
    box->setCurrentIndex(1);
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->currentIndex(), 0);
    QVERIFY(!text()->textCursor().currentList());
    QCOMPARE(text()->document()->firstBlock().textList(), list);
    QCOMPARE(text()->toPlainText(), QStringLiteral("Pump\nValve"));
    // Out of the list as one undo step, back in with undo.
    text()->undo();
    QTextBlock valve = text()->document()->lastBlock();
    QVERIFY(valve.textList());
    QCOMPARE(int(valve.textList()->format().style()), movedStyle);
    QCOMPARE(text()->toPlainText(), QStringLiteral("Pump\nValve"));
}

void tst_XYZTextEditor::sizeBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("points");
    QTest::newRow("14") << "14" << 14.0;
    QTest::newRow("fraction") << "9.5" << 9.5;
    QTest::newRow("zero changes nothing") << "0" << -1.0;
    QTest::newRow("negative changes nothing") << "-3" << -1.0;
    QTest::newRow("letters change nothing") << "big" << -1.0;
}

// A size typed into the size box applies to the word and carries the
// family shown in the font box; 0 and non-numbers are ignored.
void tst_XYZTextEditor::sizeBox()
{
    QFETCH(QString, typed);
    QFETCH(double, points);
    QTest::keyClicks(text(), QStringLiteral("Level"));
    const QString before = text()->toHtml();
    const QTextCharFormat current = text()->currentCharFormat();
    typeInto(tool<QComboBox>("comboSize"), typed);
    if (points < 0) {
        QCOMPARE(text()->toHtml(), before);
        QCOMPARE(text()->currentCharFormat(), current);
        return;
    }
    const QTextCharFormat f = formatAt(3);
    QCOMPARE(f.fontPointSize(), points);
    QCOMPARE(f.fontFamily(), tool<QFontComboBox>("comboFont")->currentFont().family());
    QTest::keyClicks(text(), QStringLiteral("s"));
    QCOMPARE(formatAt(text()->toPlainText().length()).fontPointSize(), points);
}

// A family picked from the font box's list while the size box shows no
// number applies the size 0; with a number shown it applies that.
void tst_XYZTextEditor::familyWithoutSize()
{
    QTest::keyClicks(text(), QStringLiteral("Level"));
    auto *size = tool<QComboBox>("comboSize");
    auto *font = tool<QFontComboBox>("comboFont");
    auto pick = [font](int row) {
        font->showPopup();
        QAbstractItemView *list = font->view();
        const QModelIndex index = font->model()->index(row, 0);
        list->scrollTo(index);
        if (!QTest::qWaitFor([list] { return list->isVisible(); }))
            return QString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        QTest::qWaitFor([list] { return !list->isVisible(); });
        return font->itemText(row);
    };
    size->setEditText(QStringLiteral("big"));
    QSignalSpy activated(font, QOverload<const QString &>::of(&QComboBox::activated));
    const QString family = pick(font->count() - 1);
    QCOMPARE(activated.count(), 1);
    QTextCharFormat f = formatAt(3);
    QCOMPARE(f.fontFamily(), family);
    QVERIFY(f.hasProperty(QTextFormat::FontPointSize));
    QCOMPARE(f.doubleProperty(QTextFormat::FontPointSize), 0.0);

    size->setEditText(QStringLiteral("16"));
    const QString first = pick(0);
    f = formatAt(3);
    QCOMPARE(f.fontFamily(), first);
    QCOMPARE(f.fontPointSize(), 16.0);
}

void tst_XYZTextEditor::colourResetsFormat_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("colour chosen") << true;
    QTest::newRow("dialog cancelled") << false;
}

// A colour chosen in the dialog colours the word; text typed on has the
// colour but neither the bold nor the family set before. Cancelled, the
// dialog changes nothing.
void tst_XYZTextEditor::colourResetsFormat()
{
    QFETCH(bool, accept);
    auto *font = tool<QFontComboBox>("comboFont");
    const QString family = font->itemText(font->count() - 1);
    QTest::keyClicks(text(), QStringLiteral("Hot"));
    clickTool("btnTextBold");
    editor().textFamily(family);
    QCOMPARE(formatAt(2).fontFamily(), family);
    const QString before = text()->toHtml();

    answerColourDialog(QColor(0xC0, 0x10, 0x20), accept);
    clickTool("btnTextColor");
    QTRY_VERIFY(!QApplication::activeModalWidget());
    if (!accept) {
        QCOMPARE(text()->toHtml(), before);
        QCOMPARE(editor().findChildren<QColorDialog *>().size(), 0);
        return;
    }
    QCOMPARE(editor().findChildren<QColorDialog *>().size(), 0);
    // The word keeps its bold and family and takes the colour.
    QCOMPARE(formatAt(2).foreground().color(), QColor(0xC0, 0x10, 0x20));
    QCOMPARE(formatAt(2).fontWeight(), int(QFont::Bold));
    QCOMPARE(formatAt(2).fontFamily(), family);
    text()->setFocus();
    QTest::keyClicks(text(), QStringLiteral(" water"));
    const QTextCharFormat next = formatAt(indexOf(QStringLiteral("water")) + 2);
    QCOMPARE(next.foreground().color(), QColor(0xC0, 0x10, 0x20));
    QVERIFY(!next.hasProperty(QTextFormat::FontWeight));
    QVERIFY(!next.hasProperty(QTextFormat::FontFamily));
    QVERIFY(!tool("btnTextBold")->isChecked());
}

// Selected text coloured keeps its other formats: bold, size and family.
void tst_XYZTextEditor::colourOnSelection()
{
    text()->setHtml(
        QStringLiteral("<p>cold <span style=\"font-family:'%1'; font-size:20pt; font-weight:600\">hot</span></p>")
            .arg(tool<QFontComboBox>("comboFont")->itemText(0)));
    text()->moveCursor(QTextCursor::End);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(text(), Qt::Key_Left);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(text(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(text()->textCursor().selectedText(), QStringLiteral("hot"));
    QVERIFY(tool("btnTextBold")->isChecked());
    const QTextCharFormat was = formatAt(7);
    answerColourDialog(QColor(0x10, 0x80, 0x20), true);
    clickTool("btnTextColor");
    QTRY_VERIFY(!QApplication::activeModalWidget());
    const QTextCharFormat now = formatAt(7);
    QCOMPARE(now.foreground().color(), QColor(0x10, 0x80, 0x20));
    QCOMPARE(now.fontWeight(), was.fontWeight());
    QCOMPARE(now.fontPointSize(), 20.0);
    QCOMPARE(now.fontFamily(), was.fontFamily());
    // The word before keeps its own colour.
    QVERIFY(formatAt(2).foreground().color() != QColor(0x10, 0x80, 0x20));
    QVERIFY(tool("btnTextBold")->isChecked());
}

// The direction button switches the paragraph and the document's default,
// and shows the direction of the paragraph the cursor is in.
void tst_XYZTextEditor::textDirection()
{
    QTest::keyClicks(text(), QStringLiteral("one"));
    QTest::keyClick(text(), Qt::Key_Return);
    QTest::keyClicks(text(), QStringLiteral("two"));
    clickTool("btnTextDirection");
    QVERIFY(tool("btnTextDirection")->isChecked());
    QTextDocument *doc = text()->document();
    QCOMPARE(doc->lastBlock().blockFormat().layoutDirection(), Qt::RightToLeft);
    QCOMPARE(doc->defaultTextOption().textDirection(), Qt::RightToLeft);
    QCOMPARE(doc->firstBlock().blockFormat().layoutDirection(), Qt::LayoutDirectionAuto);
    QTest::keyClick(text(), Qt::Key_Up);
    QVERIFY(!tool("btnTextDirection")->isChecked());
    QTest::keyClick(text(), Qt::Key_Down);
    QVERIFY(tool("btnTextDirection")->isChecked());
    // Pressed again: back to left to right, default included.
    clickTool("btnTextDirection");
    QVERIFY(!tool("btnTextDirection")->isChecked());
    QCOMPARE(doc->lastBlock().blockFormat().layoutDirection(), Qt::LeftToRight);
    QCOMPARE(doc->defaultTextOption().textDirection(), Qt::LeftToRight);
}

void tst_XYZTextEditor::cutAndPaste()
{
    QTest::keyClicks(text(), QStringLiteral("Tank Level"));
    QTest::keyClick(text(), Qt::Key_Home);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(text(), Qt::Key_Right, Qt::ShiftModifier);
    clickTool("btnCut");
    QCOMPARE(text()->toPlainText(), QStringLiteral("Level"));
    QTest::keyClick(text(), Qt::Key_End);
    QTest::keyClicks(text(), QStringLiteral(" "));
    clickTool("btnPaste");
    QCOMPARE(text()->toPlainText(), QStringLiteral("Level Tank "));
    text()->selectAll();
    clickTool("btnCopy");
    QTest::keyClick(text(), Qt::Key_End);
    clickTool("btnPaste");
    QCOMPARE(text()->toPlainText(), QStringLiteral("Level Tank Level Tank "));
}

void tst_XYZTextEditor::completerKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("open");
    QTest::newRow("two letters") << "[ta" << false;
    QTest::newRow("three letters") << "[tan" << true;
    QTest::newRow("after a name part") << "[tank1." << true;
    QTest::newRow("into the name") << "[tank1.l" << true;
    QTest::newRow("closing bracket") << "[tank1]" << false;
    QTest::newRow("hyphen") << "[tank1-" << false;
    QTest::newRow("equals") << "[tank=" << false;
    QTest::newRow("comma") << "[tank," << false;
    QTest::newRow("a new bracket starts over") << "[tank1.l[" << false;
    QTest::newRow("three after the new bracket") << "[x [tan" << true;
}

// Through the editor's completer: the popup opens from the third letter of
// a name and stays open over a full stop; word-end characters close it.
void tst_XYZTextEditor::completerKeys()
{
    QFETCH(QString, typed);
    QFETCH(bool, open);
    QStringListModel words({QStringLiteral("Tank1.Level"), QStringLiteral("Tank1.Low"), QStringLiteral("Speed")});
    QCompleter completer(&words);
    editor().installCompleter(&completer);
    QCOMPARE(editor().currentCompleter(), &completer);
    QTest::keyClicks(text(), typed);
    QCOMPARE(text()->toPlainText(), typed);
    if (open)
        QTRY_VERIFY(completer.popup()->isVisible());
    else
        QVERIFY(!completer.popup()->isVisible());
    editor().installCompleter(nullptr);
}

void tst_XYZTextEditor::completionWholeWords_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("any case") << "tank TANK Tank tAnK" << "Tank Tank Tank Tank";
    QTest::newRow("inside words untouched") << "stanks tanks atank" << "stanks tanks atank";
    QTest::newRow("names and words") << "tank1 tank_a (tank) tank.x" << "tank1 tank_a (Tank) Tank.x";
    QTest::newRow("lines") << "tank\ntank\n" << "Tank\nTank\n";
}

// Accepting a completion from the popup respells the whole-word
// occurrences of the word in any case, not the words it is part of, and one
// undo step puts the old spellings back.
void tst_XYZTextEditor::completionWholeWords()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QStringListModel words({QStringLiteral("Tank"), QStringLiteral("TankLevel")});
    QCompleter completer(&words);
    editor().installCompleter(&completer);
    text()->setPlainText(before + QLatin1Char(' '));
    text()->moveCursor(QTextCursor::End);
    QTest::keyClicks(text(), QStringLiteral("[tan"));
    QTRY_VERIFY(completer.popup()->isVisible());
    QCOMPARE(completer.currentCompletion(), QStringLiteral("Tank"));
    QTest::keyClick(completer.popup(), Qt::Key_Return);
    QTRY_VERIFY(!completer.popup()->isVisible());
    QCOMPARE(text()->toPlainText(), after + QStringLiteral(" [Tank"));
    QCOMPARE(text()->textCursor().position(), text()->toPlainText().length());
    text()->undo();
    QCOMPARE(text()->toPlainText(), before + QStringLiteral(" [tank"));
    text()->redo();
    QCOMPARE(text()->toPlainText(), after + QStringLiteral(" [Tank"));
    editor().installCompleter(nullptr);
}

// A completion contains its prefix; respelling it must not find its own
// replacement again, and ends over a long text.
void tst_XYZTextEditor::completionContainingPrefixEnds()
{
    QStringListModel words({QStringLiteral("TankTank")});
    QCompleter completer(&words);
    editor().installCompleter(&completer);
    QStringList many;
    for (int i = 0; i < 300; ++i)
        many << QStringLiteral("tanktank");
    text()->setPlainText(many.join(QLatin1Char(' ')) + QStringLiteral(" tanktanktank "));
    text()->moveCursor(QTextCursor::End);
    QTest::keyClicks(text(), QStringLiteral("[tanktan"));
    QTRY_VERIFY(completer.popup()->isVisible());
    QTest::keyClick(completer.popup(), Qt::Key_Return);
    const QString plain = text()->toPlainText();
    QCOMPARE(plain.count(QStringLiteral("TankTank")), 301);
    QVERIFY(plain.contains(QStringLiteral(" tanktanktank ")));
    QVERIFY(plain.endsWith(QStringLiteral("[TankTank")));
    text()->undo();
    QCOMPARE(text()->toPlainText().count(QStringLiteral("TankTank")), 0);
    editor().installCompleter(nullptr);
}

QTEST_MAIN(tst_XYZTextEditor)
#include "tst_xyz_texteditor.moc"
