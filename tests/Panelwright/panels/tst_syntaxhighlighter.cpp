/*
 * Checks a syntax highlighter at three levels. First its regular expressions are run through Qt
 * and through pcre2grep and must match at the same places; then the ranges and block states it
 * leaves in a QTextDocument are compared with lists written by hand; last, pixels of a shown
 * QTextEdit are counted by colour. The shared default style has to be loaded first, because the
 * expected formats and colours are looked up in it. Block states carry an open comment from one
 * line to the next, so the editing tests change the first line and look at the ones below.
 */
#include "Panelwright/panels/qstylesyntaxhighlighter.h"
#include "Panelwright/panels/qsyntaxstyle.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>
#include <QtTest/QtTest>
#include <QtWidgets/QTextEdit>

// The script highlighter over the shipped scheme: its patterns against
// pcre2grep, the formats it leaves on sample lines, the colours on screen.
class tst_SyntaxHighlighter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void patternsAgainstPcre2_data();
    void patternsAgainstPcre2();
    void formatsOfLines_data();
    void formatsOfLines();
    void blockCommentsAcrossBlocks_data();
    void blockCommentsAcrossBlocks();
    void editingReopensAComment();
    void noSchemeLeavesTextPlain();
    void grabShowsTheColours();
    void typingACommentRecolours();
};

namespace {

// The style names the tests can recognise. A format from any other style shows up as "?" in
// rangesOf, so a new style has to be added here before a test can expect it.
const QStringList &usedStyles()
{
    static const QStringList names = {"Number", "String", "Type", "Function", "Preprocessor", "Comment"};
    return names;
}

// The block's coloured ranges as "start+length Style", the style found by
// comparing each range's format with the scheme's.
QStringList rangesOf(const QTextBlock &block)
{
    const QSyntaxStyle *style = QSyntaxStyle::defaultSyntaxStyle();
    QStringList out;
    // The highlighter puts its formats into the block's layout and not into the document's text,
    // so they are read from there. They exist only once the block has been highlighted.
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        QString name = QStringLiteral("?");
        for (const QString &candidate : usedStyles()) {
            // There is no break, so if two styles had equal formats the later name in usedStyles
            // would win.
            if (style->formatOfStyle(candidate) == range.format)
                name = candidate;
        }
        out << QStringLiteral("%1+%2 %3").arg(range.start).arg(range.length).arg(name);
    }
    return out;
}

// The include and function patterns have accessors of their own; other names are looked up among
// the rules by format name, where the first rule with that name is returned.
QRegularExpression patternNamed(const QStyleSyntaxHighlighter &h, const QString &name)
{
    if (name == QLatin1String("include"))
        return h.includePattern();
    if (name == QLatin1String("function"))
        return h.functionPattern();
    for (const QStyleSyntaxHighlighter::QHighlightRule &rule : h.highlightRules()) {
        if (rule.formatName == name)
            return rule.pattern;
    }
    return QRegularExpression();
}

QString runGrep(const QStringList &arguments, const QString &line)
{
    QProcess grep;
    grep.start(QStringLiteral("pcre2grep"), arguments);
    // The marker text is unlike any expected output, so a missing program shows up by name in the
    // failed comparison.
    if (!grep.waitForStarted())
        return QStringLiteral("<pcre2grep did not start>");
    grep.write(line.toUtf8() + '\n');
    // pcre2grep reads standard input until its end; without closing the channel it would wait for
    // more and the call would run into the timeout.
    grep.closeWriteChannel();
    grep.waitForFinished(30000);
    // The exit code is not looked at, since pcre2grep also reports "no match" through it. Empty
    // output is then the right answer and equals an empty expectation.
    return QString::fromUtf8(grep.readAllStandardOutput());
}

} // namespace

// Stops the run early if the scheme is missing, because the later tests would otherwise compare
// against formats and colours that were not loaded.
void tst_SyntaxHighlighter::initTestCase()
{
    QVERIFY(QSyntaxStyle::defaultSyntaxStyle()->isLoaded());
}

void tst_SyntaxHighlighter::patternsAgainstPcre2_data()
{
    QTest::addColumn<QString>("pattern");
    // The rows hold no expected matches, as those come from pcre2grep at run time. Keep the lines
    // to ASCII: pcre2grep counts bytes here and Qt counts UTF-16 units, and the two agree only
    // then.
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("group"); // a capture compared beside the whole matches, 0 for none

    QTest::newRow("hex, separators, exponents") << "Number" << "x = 0x1F; y = 1'000 + 2.5e-3 - 6.02E+23;" << 0;
    QTest::newRow("floats with suffixes") << "Number" << "a(1.f, .5, 3., 7.25L, 1e9f)" << 0;
    QTest::newRow("hex floats") << "Number" << "p = 0x1.8p3 + 0X.Ap-2 + 0xA.p1f;" << 0;
    QTest::newRow("integer suffixes and bases") << "Number" << "n = 12ul + 7LLU + 0b1010u + 017 + 0x7'FF;" << 0;
    QTest::newRow("digits inside names are no numbers") << "Number" << "x1 = a2b + _3 + 4x;" << 0;
    QTest::newRow("broken separators and octal") << "Number" << "q = 1''2 + 08 + 1'a + 0b12;" << 0;
    // The include rows compare capture group 1 and the function rows group 2, so renumbering the
    // groups of either pattern means changing these rows too.
    QTest::newRow("angle include") << "include" << "#include <stdio.h>" << 1;
    QTest::newRow("quoted include, blanks") << "include" << "  #  include \"my file.js\" // lib" << 1;
    QTest::newRow("include with a colon is none") << "include" << "#include <c:lib.h>" << 1;
    QTest::newRow("member call") << "function" << "app.GetTagValue(1); form.ShowMsg (\"x\");" << 2;
    QTest::newRow("typed and scoped names") << "function" << "int  ns :: Cls::method(a, b(c)) if(x)" << 2;
    QTest::newRow("no call") << "function" << "var a = b + c;" << 2;
}

void tst_SyntaxHighlighter::patternsAgainstPcre2()
{
    QFETCH(QString, pattern);
    QFETCH(QString, line);
    QFETCH(int, group);

    QStyleSyntaxHighlighter highlighter;
    const QRegularExpression re = patternNamed(highlighter, pattern);
    QVERIFY(re.isValid());

    // Built in the output format of --line-offsets, which is line number, start and length. The
    // input is a single line, so the number is 1, and a match of four characters at column 4
    // becomes "1:4,4".
    QString offsets;
    QString captures;
    for (auto it = re.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        offsets += QStringLiteral("1:%1,%2\n").arg(m.capturedStart()).arg(m.capturedLength());
        // A group that took no part in a match has length 0 and adds no line, so the list holds
        // only text that was really captured.
        if (group > 0 && m.capturedLength(group) > 0)
            captures += m.captured(group) + QLatin1Char('\n');
    }
    QCOMPARE(runGrep({QStringLiteral("--line-offsets"), QStringLiteral("-e"), re.pattern()}, line), offsets);
    if (group > 0) {
        // A second run prints just the captured group, one per line. It can differ even where the
        // whole matches agree, for instance if a blank moved from one group to another.
        QCOMPARE(runGrep({QStringLiteral("-o%1").arg(group), QStringLiteral("-e"), re.pattern()}, line),
                 captures);
    }
}

void tst_SyntaxHighlighter::formatsOfLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("ranges");

    QTest::newRow("hex number") << "x = 0x1F;" << QStringList{"4+4 Number"};
    // The quote inside the number belongs to it: "1'000" is five characters from column 4, and not
    // a 1 followed by an opened string.
    QTest::newRow("digit separator is one number") << "n = 1'000;" << QStringList{"4+5 Number"};
    QTest::newRow("app stays plain, the member is a function")
        << "app.GetTagValue(1);" << QStringList{"4+11 Function", "16+1 Number"};
    QTest::newRow("double quotes only, var is a type")
        << "var s = 'a' + \"b\";" << QStringList{"0+3 Type", "14+3 String"};
    // Before a call the type range takes in the two blanks, so it is 0+5 and the function follows
    // at 5. In the definition two rows below, the range ends with the word, at 0+3.
    QTest::newRow("typed call: type then function")
        << "int  main(void)" << QStringList{"0+5 Type", "5+4 Function"};
    QTest::newRow("definition with a blank run") << "int  count = 0;" << QStringList{"0+3 Type", "13+1 Number"};
    QTest::newRow("form takes back the definition type")
        << "form x = 2;" << QStringList{"9+1 Number"};
    // "#include" has eight characters, and the ninth in the first range is the blank after it. The
    // file name with its brackets then starts at column 9.
    QTest::newRow("include: preprocessor and file")
        << "#include <stdio.h>" << QStringList{"0+9 Preprocessor", "9+9 String"};
    QTest::newRow("preprocessor word") << "#define N 10" << QStringList{"0+7 Preprocessor", "10+2 Number"};
    // The comment wins over what the other rules would find in it: the number, the string and the
    // call after column 5 leave no range of their own.
    QTest::newRow("line comment over everything")
        << "a(); // app 12 \"s\" f()" << QStringList{"0+1 Function", "5+17 Comment"};
    QTest::newRow("string over a number inside") << "t = \"12 x\";" << QStringList{"4+6 String"};
    QTest::newRow("one-line block comment") << "a /* b 1 */ 2" << QStringList{"2+9 Comment", "12+1 Number"};
    QTest::newRow("two block comments") << "/*a*/ 3 /*b*/" << QStringList{"0+5 Comment", "6+1 Number", "8+5 Comment"};
    // The end is looked for from the comment's first character on.
    QTest::newRow("slash star slash closes at once")
        << "/*/ x */ 4" << QStringList{"0+3 Comment", "9+1 Number"};
    QTest::newRow("digits in names") << "x1 = a2;" << QStringList{};
}

void tst_SyntaxHighlighter::formatsOfLines()
{
    QFETCH(QString, line);
    QFETCH(QStringList, ranges);

    QTextDocument document;
    document.documentLayout(); // edits are reported (and coloured) once a layout exists
    QStyleSyntaxHighlighter highlighter;
    // Style and document are both set before the text, so setPlainText itself triggers the one
    // highlighting that is checked.
    highlighter.setSyntaxStyle(QSyntaxStyle::defaultSyntaxStyle());
    highlighter.setDocument(&document);
    document.setPlainText(line);
    QCOMPARE(rangesOf(document.firstBlock()), ranges);
    // State 0 says that no block comment is open at the end of the line. It holds for every row,
    // including those whose comments are closed on the same line.
    QCOMPARE(document.firstBlock().userState(), 0);
}

void tst_SyntaxHighlighter::blockCommentsAcrossBlocks_data()
{
    QTest::addColumn<QString>("text");
    // One state per block: 1 if the block ends inside a block comment, 0 if not. The highlighter
    // of the next block starts from this value.
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QStringList>("ranges"); // "block: start+length Style"

    QTest::newRow("open, inside, closed")
        << "a = 1; /* x\ny = 2;\nz */ b = 3;" << QList<int>{1, 1, 0}
        << QStringList{"0: 4+1 Number", "0: 7+4 Comment", "1: 0+6 Comment", "2: 0+4 Comment", "2: 9+1 Number"};
    // The empty middle block has nothing to colour and therefore no range in the list, but it must
    // still hand state 1 on to the third block.
    QTest::newRow("never closed runs to the end")
        << "/* a\n\nint b = 5;" << QList<int>{1, 1, 1}
        << QStringList{"0: 0+4 Comment", "2: 0+10 Comment"};
    // The middle block both closes and opens a comment. Its state describes only its end, so it is
    // 1 although the first comment ended at column 2.
    QTest::newRow("closed and reopened in one block")
        << "/* a\n*/ 1 /* b\nc */" << QList<int>{1, 1, 0}
        << QStringList{"0: 0+4 Comment", "1: 0+2 Comment", "1: 3+1 Number", "1: 5+4 Comment", "2: 0+4 Comment"};
    // Block comments are found on their own, also behind "//".
    QTest::newRow("behind a line comment")
        << "// /* a\n3" << QList<int>{1, 1} << QStringList{"0: 0+7 Comment", "1: 0+1 Comment"};
}

void tst_SyntaxHighlighter::blockCommentsAcrossBlocks()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, states);
    QFETCH(QStringList, ranges);

    QTextDocument document;
    // Unlike in formatsOfLines, the highlighter is attached before the layout exists. The layout
    // still has to be there before the text is set.
    QStyleSyntaxHighlighter highlighter(&document);
    highlighter.setSyntaxStyle(QSyntaxStyle::defaultSyntaxStyle());
    document.documentLayout();
    document.setPlainText(text);

    QList<int> gotStates;
    QStringList gotRanges;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        gotStates << block.userState();
        // The block number is put in front so that all ranges fit in one flat list. A block
        // without ranges adds nothing to it, which is why the states are compared separately.
        for (const QString &range : rangesOf(block))
            gotRanges << QStringLiteral("%1: %2").arg(block.blockNumber()).arg(range);
    }
    QCOMPARE(gotStates, states);
    QCOMPARE(gotRanges, ranges);
}

void tst_SyntaxHighlighter::editingReopensAComment()
{
    // Typing "/*" on the first line colours the following lines; deleting it
    // takes the colouring back.
    QTextDocument document;
    document.documentLayout();
    QStyleSyntaxHighlighter highlighter(&document);
    highlighter.setSyntaxStyle(QSyntaxStyle::defaultSyntaxStyle());
    document.setPlainText(QStringLiteral("a\nb = 1;\nc */ 2"));
    QCOMPARE(rangesOf(document.findBlockByNumber(1)), QStringList{"4+1 Number"});

    QTextCursor cursor(&document);
    // A new cursor stands at position 0, so this moves it to the end of the first line.
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(QStringLiteral(" /*"));
    QCOMPARE(rangesOf(document.findBlockByNumber(1)), QStringList{"0+6 Comment"});
    QCOMPARE(rangesOf(document.findBlockByNumber(2)), (QStringList{"0+4 Comment", "5+1 Number"}));

    // Each call removes one character, first the star and then the slash. The blank stays, and the
    // first line ends as "a " with no comment open.
    cursor.deletePreviousChar();
    cursor.deletePreviousChar();
    QCOMPARE(rangesOf(document.findBlockByNumber(1)), QStringList{"4+1 Number"});
    QCOMPARE(document.findBlockByNumber(0).userState(), 0);
}

void tst_SyntaxHighlighter::noSchemeLeavesTextPlain()
{
    QTextDocument document;
    document.documentLayout();
    QStyleSyntaxHighlighter highlighter(&document);
    QCOMPARE(highlighter.syntaxStyle(), static_cast<QSyntaxStyle *>(nullptr));
    document.setPlainText(QStringLiteral("int a = 0x1F; // c\n/* d"));
    QVERIFY(document.firstBlock().layout()->formats().isEmpty());
    // The text has no colours, but the comment is still tracked: the second line opens one and
    // ends in state 1.
    QCOMPARE(document.lastBlock().userState(), 1);

    // A scheme without the styles (a missing resource) colours nothing either.
    QSyntaxStyle empty;
    highlighter.setSyntaxStyle(&empty);
    // Changing the text would highlight it again anyway; here only the style changed, so the pass
    // is asked for explicitly and the empty result belongs to the new style.
    highlighter.rehighlight();
    QVERIFY(document.firstBlock().layout()->formats().isEmpty());
}

// Compares pixels instead of formats, to show that the colours reach the screen. A large
// fixed-width font gives strokes with enough solid pixels, and the palette is set explicitly so
// that the plain text colour is known.
void tst_SyntaxHighlighter::grabShowsTheColours()
{
    QTextEdit edit;
    edit.setFrameShape(QFrame::NoFrame);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(28);
    edit.setFont(font);
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, QColor(21, 21, 21));
    palette.setColor(QPalette::Text, QColor(221, 221, 221));
    edit.setPalette(palette);
    edit.resize(900, 120);
    QStyleSyntaxHighlighter highlighter;
    highlighter.setSyntaxStyle(QSyntaxStyle::defaultSyntaxStyle());
    highlighter.setDocument(edit.document());
    const QString line = QStringLiteral("int  Go(\"MM\", 88); // WW");
    edit.setPlainText(line);
    edit.show();
    // Cursor rectangles and the picture depend on the final layout, so nothing is measured before
    // the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    // The viewport is grabbed and not the whole widget, because cursorRect gives viewport
    // coordinates, which then serve directly as pixel columns.
    const QImage shot = edit.viewport()->grab().toImage();
    const QSyntaxStyle *style = QSyntaxStyle::defaultSyntaxStyle();
    // The left edge of the character at a position, read from where a cursor in front of it would
    // be drawn.
    auto x0 = [&](int pos) {
        QTextCursor c(edit.document());
        c.setPosition(pos);
        return edit.cursorRect(c).left();
    };
    struct Token
    {
        // Positions in the line, with "to" one past the last character: 5 to 7 is "Go", and the
        // bracket follows as 7 to 8.
        int from, to;
        QColor colour;
    };
    const QList<Token> tokens = {
        {0, 3, style->formatOfStyle(QStringLiteral("Type")).foreground().color()},
        {5, 7, style->formatOfStyle(QStringLiteral("Function")).foreground().color()},
        {8, 12, style->formatOfStyle(QStringLiteral("String")).foreground().color()},
        {14, 16, style->formatOfStyle(QStringLiteral("Number")).foreground().color()},
        {18, 23, style->formatOfStyle(QStringLiteral("Comment")).foreground().color()},
        {7, 8, QColor(221, 221, 221)}, // the bracket keeps the text colour
    };
    // The sum of the three channel differences has to stay below 24. For the text colour 221, a
    // grey of 214 still passes with 3 * 7 = 21, and 213 fails with exactly 24. Most blended pixels
    // at the edges of letters match nothing and are ignored.
    auto near = [](QRgb a, const QColor &b) {
        return qAbs(qRed(a) - b.red()) + qAbs(qGreen(a) - b.green()) + qAbs(qBlue(a) - b.blue()) < 24;
    };
    for (const Token &token : tokens) {
        const int left = x0(token.from);
        const int right = x0(token.to);
        QVERIFY(right > left);
        int own = 0;
        int other = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = left; x < right; ++x) {
                const QRgb p = shot.pixel(x, y);
                if (near(p, token.colour)) {
                    ++own;
                    continue;
                }
                for (const Token &t : tokens) {
                    // Tokens that share the searched colour are not counted as foreign, so two
                    // styles of equal colour in the scheme would not fail the test.
                    if (t.colour != token.colour && near(p, t.colour))
                        ++other;
                }
            }
        }
        // More than 20 pixels have to show the token's own colour, and none may show another
        // token's. The first check catches missing colour, the second a range that is off by some
        // characters.
        QVERIFY2(own > 20, qPrintable(QStringLiteral("%1 pixels of %2 in columns %3-%4")
                                          .arg(own).arg(token.colour.name()).arg(left).arg(right)));
        QCOMPARE(other, 0);
    }
}

void tst_SyntaxHighlighter::typingACommentRecolours()
{
    // Typed "/*" on the first line colours the next line as comment on
    // screen; Backspace twice brings its number colour back.
    QTextEdit edit;
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(28);
    edit.setFont(font);
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, QColor(21, 21, 21));
    palette.setColor(QPalette::Text, QColor(221, 221, 221));
    edit.setPalette(palette);
    edit.resize(600, 160);
    QStyleSyntaxHighlighter highlighter;
    highlighter.setSyntaxStyle(QSyntaxStyle::defaultSyntaxStyle());
    highlighter.setDocument(edit.document());
    edit.setPlainText(QStringLiteral("a\nn = 88;"));
    edit.show();
    edit.activateWindow();
    // The window has to be active before setFocus can give the editor the keyboard focus.
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    edit.setFocus();

    const QSyntaxStyle *style = QSyntaxStyle::defaultSyntaxStyle();
    const QColor number = style->formatOfStyle(QStringLiteral("Number")).foreground().color();
    const QColor comment = style->formatOfStyle(QStringLiteral("Comment")).foreground().color();
    // Pixels of a colour over the "88" of the second line.
    auto pixelsOf = [&](const QColor &colour) {
        QTextCursor c(edit.document()->findBlockByNumber(1));
        // The digits of "n = 88;" are at columns 4 and 5. The cursor goes to 4 for the left edge
        // and two further for the right one, and the height of its rectangle limits the search to
        // this line.
        c.setPosition(c.position() + 4);
        const QRect from = edit.cursorRect(c);
        c.setPosition(c.position() + 2);
        const QRect to = edit.cursorRect(c);
        // Grabbed anew in every call, so each count shows the screen after the latest keystrokes.
        const QImage shot = edit.viewport()->grab().toImage();
        int n = 0;
        for (int y = from.top(); y <= from.bottom(); ++y) {
            for (int x = from.left(); x < to.left(); ++x) {
                const QRgb p = shot.pixel(x, y);
                // The comparison binds before the addition, so each pixel adds 1 or 0.
                n += qAbs(qRed(p) - colour.red()) + qAbs(qGreen(p) - colour.green()) + qAbs(qBlue(p) - colour.blue())
                    < 24;
            }
        }
        return n;
    };
    QVERIFY(pixelsOf(number) > 20);
    QCOMPARE(pixelsOf(comment), 0);

    // Ctrl+Home goes to the start of the text and End to the end of the first line, wherever the
    // cursor was before.
    QTest::keyClick(&edit, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClicks(&edit, QStringLiteral(" /*"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("a /*\nn = 88;"));
    QVERIFY(pixelsOf(comment) > 20);
    // Besides the new colour appearing, the old one has to be gone entirely, which a partly
    // repainted line would not satisfy.
    QCOMPARE(pixelsOf(number), 0);

    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QVERIFY(pixelsOf(number) > 20);
    QCOMPARE(pixelsOf(comment), 0);
}

QTEST_MAIN(tst_SyntaxHighlighter)
#include "tst_syntaxhighlighter.moc"
