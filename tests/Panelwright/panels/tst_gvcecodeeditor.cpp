/*
 * Sends key events to a real editor window and compares the resulting text, cursor, margins, popup
 * and painted line column. Most tests build an Editor, which shows the widget at a fixed size,
 * then place the cursor with select() and type. The pixel tests grab the line column and count
 * colours in bands one text line high, so they depend on the font height and the first line's
 * position. The keyword and style sheet tests need no window and use a bare editor.
 */
#include "Panelwright/panels/gvce/qcodeeditor.h"

#include <QtGui/QTextBlock>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>

// The code editor driven by keys: indentation, completion and its line column,
// judged by the text, the undo stack and grabs of the column.
class tst_GvceCodeEditor : public QObject
{
    Q_OBJECT

private slots:
    void typingAndTab();
    void blockIndent_data();
    void blockIndent();
    void lineColumnWidth();
    void lineColumnOff();
    void lineColumnPixels();
    void firstLineNumber();
    void completionThreshold();
    void completionFilter_data();
    void completionFilter();
    void completionPick();
    void keywordList();
    void styleSheetsWithoutLeadingZeros();
};

namespace {

struct Editor
{
    gvce::QCodeEditor edit;
    explicit Editor(const QString &text = QString())
    {
        edit.resize(300, 240);
        edit.setPlainText(text);
        edit.show();
        QTest::qWaitForWindowExposed(&edit);
        edit.activateWindow();
        edit.setFocus();
    }
    // Selects from (line, column) to (line, column).
    void select(int l0, int c0, int l1, int c1)
    {
        // The anchor goes to the first point and the cursor to the second; equal points give a
        // plain cursor without a selection. Columns are added to the block's start, so one beyond
        // the line's end would land in a later line.
        QTextCursor c(edit.document());
        c.setPosition(edit.document()->findBlockByNumber(l0).position() + c0);
        c.setPosition(edit.document()->findBlockByNumber(l1).position() + c1, QTextCursor::KeepAnchor);
        edit.setTextCursor(c);
    }
    // Measured from the editor's own font, so expected widths hold whatever font the platform
    // picks.
    int digitWidth() const { return edit.fontMetrics().horizontalAdvance(QLatin1Char('0')); }
};

// Adds up the three channel differences and ignores alpha: differences of 10, 20 and 5 make 35 and
// pass the default of 40. A tolerance of 0 demands the same red, green and blue.
bool near(QRgb a, const QColor &b, int tolerance = 40)
{
    return qAbs(qRed(a) - b.red()) + qAbs(qGreen(a) - b.green()) + qAbs(qBlue(a) - b.blue()) <= tolerance;
}

// Pixels of a horizontal band of the image close to the colour.
int countNear(const QImage &image, int top, int bottom, const QColor &color)
{
    int n = 0;
    // The band is clipped to the image and excludes its bottom row, so adjacent bands share no
    // pixels. The rightmost pixel of each row is left out because the separator is drawn there.
    for (int y = qMax(0, top); y < qMin(image.height(), bottom); ++y)
        for (int x = 0; x < image.width() - 1; ++x)
            n += near(image.pixel(x, y), color, 60) ? 1 : 0;
    return n;
}

} // namespace

void tst_GvceCodeEditor::typingAndTab()
{
    Editor e;
    // Outlived by the editor: a destroyed editor must report no more lines.
    QList<int> changedLines;
    QObject::connect(&e.edit, &gvce::QCodeEditor::lineChanged,
                     [&](const QTextBlock &block) { changedLines << block.blockNumber(); });
    QTest::keyClicks(&e.edit, QStringLiteral("ab"));
    QCOMPARE(changedLines, (QList<int>{0, 0}));
    QTest::keyClick(&e.edit, Qt::Key_Tab);
    QTest::keyClicks(&e.edit, QStringLiteral("c"));
    // Tab adds four spaces even from column 2; it does not fill up to the next multiple of four,
    // which would add only two.
    QCOMPARE(e.edit.toPlainText(), QStringLiteral("ab    c"));

    // Tab over a selection inside one line changes nothing.
    e.select(0, 0, 0, 2);
    QTest::keyClick(&e.edit, Qt::Key_Tab);
    QCOMPARE(e.edit.toPlainText(), QStringLiteral("ab    c"));
    QCOMPARE(e.edit.textCursor().selectedText(), QStringLiteral("ab"));
    QTest::keyClick(&e.edit, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(e.edit.toPlainText(), QStringLiteral("ab    c"));

    // Tab in an empty line inserts exactly four spaces.
    QTest::keyClick(&e.edit, Qt::Key_End);
    QTest::keyClick(&e.edit, Qt::Key_Return);
    QTest::keyClick(&e.edit, Qt::Key_Tab);
    QCOMPARE(e.edit.lineText(1), QStringLiteral("    "));
    QCOMPARE(changedLines.last(), 1);
}

void tst_GvceCodeEditor::blockIndent_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // The fourth line lies outside the selection in every row and must come through unchanged.
    QTest::newRow("tab over three lines") << int(Qt::Key_Tab) << "one\ntwo\nthree\nfour"
                                          << "    one\n    two\n    three\nfour";
    // Up to four leading blanks go from each line: 2 becomes 0, 6 becomes 2, and 0 stays 0.
    QTest::newRow("shift+tab over 2, 6 and 0 spaces") << int(Qt::Key_Backtab) << "  one\n      two\nthree\nfour"
                                                      << "one\n  two\nthree\nfour";
    // A tab counts as one character towards the four: the tab and two spaces before "y" are all
    // removed.
    QTest::newRow("shift+tab stops at text") << int(Qt::Key_Backtab) << " \tx\n\t  y\nz\nfour"
                                             << "x\ny\nz\nfour";
}

void tst_GvceCodeEditor::blockIndent()
{
    QFETCH(int, key);
    QFETCH(QString, before);
    QFETCH(QString, after);

    Editor e(before);
    // From inside line 1 to inside line 3.
    e.select(0, 1, 2, 1);
    // Shift goes along with Backtab, as it does when a user presses Shift+Tab.
    QTest::keyClick(&e.edit, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(e.edit.toPlainText(), after);
    // The touched lines stay selected from the start of the first one.
    const QTextCursor c = e.edit.textCursor();
    // The selection now runs backwards, with the cursor at the start of the text and the anchor in
    // the third line.
    QCOMPARE(c.position(), 0);
    QCOMPARE(e.edit.document()->findBlock(c.anchor()).blockNumber(), 2);

    // One undo step takes the whole block change back.
    QTest::keyClick(&e.edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e.edit.toPlainText(), before);
}

void tst_GvceCodeEditor::lineColumnWidth()
{
    Editor e;
    // Two fixed parts of 16 pixels plus the width of one digit; an empty document still counts as
    // one line.
    const int one = 16 + 16 + e.digitWidth();
    QCOMPARE(e.edit.lineColumnWidth(), one);
    QCOMPARE(e.edit.viewport()->x(), one);
    QCOMPARE(e.edit.lineWidget()->width(), one);

    QTest::keyClicks(&e.edit, QStringLiteral("1"));
    for (int i = 2; i <= 9; ++i) {
        QTest::keyClick(&e.edit, Qt::Key_Return);
        QTest::keyClicks(&e.edit, QString::number(i));
    }
    QCOMPARE(e.edit.lineCount(), 9);
    // Nine lines still need one digit, so the margin has not moved.
    QCOMPARE(e.edit.viewport()->x(), one);

    // The tenth line widens the margin at once; the column follows at the next resize.
    QTest::keyClick(&e.edit, Qt::Key_Return);
    // The count 10 has two digits, so the margin grows by exactly one digit width.
    QCOMPARE(e.edit.viewport()->x(), one + e.digitWidth());
    e.edit.resize(310, 240);
    QCOMPARE(e.edit.lineWidget()->width(), one + e.digitWidth());

    // Removing it narrows the margin again.
    QTest::keyClick(&e.edit, Qt::Key_Backspace);
    QCOMPARE(e.edit.lineCount(), 9);
    QCOMPARE(e.edit.viewport()->x(), one);
}

void tst_GvceCodeEditor::lineColumnOff()
{
    gvce::QCodeEditorDesign design;
    design.setHaslinecolumn(false);
    Editor e;
    e.edit.setDesign(design);
    e.edit.resize(320, 240);
    QCOMPARE(e.edit.viewport()->x(), 0);
    QVERIFY(e.edit.lineWidget()->geometry().isEmpty());
    // Twelve returns make 13 lines, enough to widen a visible column; a hidden one must keep the
    // margin at 0.
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(&e.edit, Qt::Key_Return);
    QCOMPARE(e.edit.viewport()->x(), 0);
    QCOMPARE(e.edit.lineWidget()->sizeHint(), QSize(0, 0));
}

void tst_GvceCodeEditor::lineColumnPixels()
{
    Editor e(QStringLiteral("a\nb\nc"));
    // The cursor on the second line.
    e.select(1, 0, 1, 0);
    e.edit.lineWidget()->repaint();
    const QImage column = e.edit.lineWidget()->grab().toImage();
    const gvce::QCodeEditorDesign &d = e.edit.design();
    // Three pixels above the bottom edge is well below the three short lines, so plain background
    // is expected there.
    QVERIFY(near(column.pixel(2, column.height() - 3), d.linecolumnbackcolor(), 0));
    QVERIFY(near(column.pixel(column.width() - 1, column.height() - 3), d.linecolumnseparatorcolor(), 0));

    const int lineHeight = e.edit.fontMetrics().height();
    const QRect first = e.edit.cursorRect(QTextCursor(e.edit.document()->findBlockByNumber(0)));
    auto band = [&](int line) { return first.top() + line * lineHeight; };
    // The active number is orange, the others in the column's text colour.
    QCOMPARE(countNear(column, band(0), band(1), d.activelinecolor()), 0);
    QVERIFY(countNear(column, band(0), band(1), d.linecolumntextcolor()) > 0);
    QVERIFY(countNear(column, band(1), band(2), d.activelinecolor()) > 0);
    QCOMPARE(countNear(column, band(1), band(2), d.linecolumntextcolor()), 0);
    QVERIFY(countNear(column, band(2), band(3), d.linecolumntextcolor()) > 0);
    // Nothing below the last line.
    QCOMPARE(countNear(column, band(3), column.height(), d.linecolumntextcolor()), 0);
}

void tst_GvceCodeEditor::firstLineNumber()
{
    // "1" on the first line counted from one looks like "1" on the second
    // line counted from zero; the cursor sits on the last line in both.
    auto numberBand = [](bool firstLineOne, int line) {
        gvce::QCodeEditorDesign design;
        design.setFirstlineone(firstLineOne);
        Editor e(QStringLiteral("a\nb\nc\nd"));
        e.edit.setDesign(design);
        e.edit.resize(300, 240);
        e.select(3, 0, 3, 0);
        e.edit.lineWidget()->repaint();
        const QImage column = e.edit.lineWidget()->grab().toImage();
        const int h = e.edit.fontMetrics().height();
        const int top = e.edit.cursorRect(QTextCursor(e.edit.document()->firstBlock())).top() + line * h;
        // Cuts out one line's band without the separator, so both images have equal size and can
        // be compared whole.
        return column.copy(0, top, column.width() - 1, h);
    };
    QCOMPARE(numberBand(true, 0), numberBand(false, 1));
    // Guards the comparison above: two blank or identical bands would satisfy it without any
    // number being drawn correctly.
    QVERIFY(numberBand(true, 0) != numberBand(false, 0));
}

void tst_GvceCodeEditor::completionThreshold()
{
    Editor e;
    // The mixed case matters: lower-case typing has to find "Begin" and "Bool".
    e.edit.addKeywords({QStringLiteral("Begin"), QStringLiteral("beta"), QStringLiteral("Bool")});
    QAbstractItemView *popup = e.edit.popup();

    QTest::keyClicks(&e.edit, QStringLiteral("be"));
    // Two characters are not enough with the default threshold; the third one opens the list.
    QVERIFY(!popup->isVisible());
    QTest::keyClicks(&e.edit, QStringLiteral("g"));
    QVERIFY(popup->isVisible());
    // Of the three keywords only "Begin" starts with "beg".
    QCOMPARE(popup->model()->rowCount(), 1);

    // Shift+Left moves the cursor and leaves the popup as it is.
    QTest::keyClick(&e.edit, Qt::Key_Left, Qt::ShiftModifier);
    QVERIFY(popup->isVisible());
    QCOMPARE(e.edit.textCursor().selectedText(), QStringLiteral("g"));
    // End clears the selected "g", so the full stop typed next is appended instead of replacing
    // it.
    QTest::keyClick(&e.edit, Qt::Key_End);

    // A word-end character hides it.
    QTest::keyClicks(&e.edit, QStringLiteral("."));
    QVERIFY(!popup->isVisible());
    QCOMPARE(e.edit.toPlainText(), QStringLiteral("beg."));

    // Backspace into a blank hides it too.
    QTest::keyClicks(&e.edit, QStringLiteral(" bool"));
    QVERIFY(popup->isVisible());
    // Four backspaces remove "bool" and leave the cursor right behind the blank.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&e.edit, Qt::Key_Backspace);
    QVERIFY(!popup->isVisible());
}

void tst_GvceCodeEditor::completionFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("be") << "be" << QStringList{"Begin", "beta"};
    QTest::newRow("BO any case") << "BO" << QStringList{"Bool"};
    QTest::newRow("bz none") << "bz" << QStringList{};
    // "b" would match all three keywords, so an empty result here comes from the threshold of 2
    // and not from the filter.
    QTest::newRow("b below threshold") << "b" << QStringList{};
}

void tst_GvceCodeEditor::completionFilter()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, offered);

    Editor e;
    e.edit.setCompletionThreshold(2);
    e.edit.addKeywords({QStringLiteral("Begin"), QStringLiteral("beta"), QStringLiteral("Bool")});
    QTest::keyClicks(&e.edit, typed);
    QAbstractItemView *popup = e.edit.popup();
    QCOMPARE(popup->isVisible(), !offered.isEmpty());
    // With nothing offered, the popup's rows are not part of the expectation, so they are not
    // read.
    if (offered.isEmpty())
        return;
    QStringList shown;
    for (int r = 0; r < popup->model()->rowCount(); ++r)
        shown << popup->model()->index(r, 0).data().toString();
    QCOMPARE(shown, offered);
    // The first match is preselected, so Return can accept it without arrow keys.
    QCOMPARE(popup->currentIndex().row(), 0);
}

void tst_GvceCodeEditor::completionPick()
{
    Editor e(QStringLiteral("x "));
    // setPlainText() leaves the cursor at the start; typing there would put the word in front of
    // "x ".
    e.edit.moveCursor(QTextCursor::End);
    e.edit.addKeywords({QStringLiteral("Begin"), QStringLiteral("beta")});
    QTest::keyClicks(&e.edit, QStringLiteral("bet"));
    QAbstractItemView *popup = e.edit.popup();
    QVERIFY(popup->isVisible());

    // Return in the editor is left to the list; picking in the list completes the word.
    QTest::keyClick(&e.edit, Qt::Key_Return);
    QCOMPARE(e.edit.toPlainText(), QStringLiteral("x bet"));
    QTest::keyClick(popup, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    // Only the word at the cursor is completed: "bet" becomes "beta" while "x " in front of it
    // stays.
    QCOMPARE(e.edit.toPlainText(), QStringLiteral("x beta"));

    // Escape in the list closes it and keeps the text.
    QTest::keyClicks(&e.edit, QStringLiteral(" Beg"));
    QVERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
    QCOMPARE(e.edit.toPlainText(), QStringLiteral("x beta Beg"));
}

void tst_GvceCodeEditor::keywordList()
{
    gvce::QCodeEditor edit;
    // Equal entries in one list are both kept, which sets up the refused removal below.
    edit.addKeywords({QStringLiteral("IF"), QStringLiteral("IF")});
    QVERIFY(edit.containsKeyword(QStringLiteral("IF")));
    QVERIFY(!edit.containsKeyword(QStringLiteral("if")));
    // Two equal entries: removing is refused.
    edit.removeKeyword(QStringLiteral("IF"));
    QVERIFY(edit.containsKeyword(QStringLiteral("IF")));

    edit.addKeyword(QStringLiteral("THEN"));
    edit.addKeyword(QStringLiteral("THEN"));
    // Unlike the list above, two single additions of the same word are undone by one removal.
    edit.removeKeyword(QStringLiteral("THEN"));
    QVERIFY(!edit.containsKeyword(QStringLiteral("THEN")));
}

void tst_GvceCodeEditor::styleSheetsWithoutLeadingZeros()
{
    gvce::QCodeEditorDesign design;
    // Alpha 0x0A is written as "a", not "0a", so the colour reads #a123456 with seven digits.
    design.setEditorbordercolor(QColor(0x12, 0x34, 0x56, 0x0A));
    // QMargins takes left, top, right, bottom, hence 2px at the top and 1px at the left in the
    // expected sheet.
    design.setEditorborder(QMargins(1, 2, 3, 4));
    // Alpha 4 loses its leading zero, but the inner channels keep theirs: 04 01 02 03 becomes
    // #4010203.
    design.setIntelliboxselectionbackcolor(QColor(1, 2, 3, 4));
    design.setShowfocusrect(true);
    gvce::QCodeEditor edit;
    edit.setDesign(design);
    QCOMPARE(edit.styleSheet(), QStringLiteral(
            "QPlainTextEdit {   border-top: 2px solid #a123456;   border-right: 3px solid #a123456;"
            "   border-bottom: 4px solid #a123456;   border-left: 1px solid #a123456;}"));
    QVERIFY(edit.popup()->normalSheet().contains(QStringLiteral("background-color: #4010203;")));
    QVERIFY(edit.popup()->normalSheet().contains(QStringLiteral("outline: dotted;")));
    // This colour and the next are not set above, so they come from the design's defaults; full
    // alpha prints as "ff".
    QVERIFY(edit.popup()->normalSheet().contains(QStringLiteral("border-top: 1px solid #ffb9b9b9;")));
    QVERIFY(edit.popup()->pressedSheet().contains(QStringLiteral("border: 1px solid #ff60b0f9;")));
    // Until something is pressed, the popup wears its normal sheet.
    QCOMPARE(edit.popup()->styleSheet(), edit.popup()->normalSheet());
    QCOMPARE(edit.palette().color(QPalette::Base), design.editorbackcolor());
}

// Supplies main() with an application object and runs the slots; the moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_GvceCodeEditor)
#include "tst_gvcecodeeditor.moc"
