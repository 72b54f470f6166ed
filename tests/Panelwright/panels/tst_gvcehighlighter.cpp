/*
 * Drives a code editor with text and rules and checks what its highlighter leaves on the document.
 * Results are read straight after setRules(), setDesign() or an edit, with no event loop in
 * between, so highlighting has to happen within those calls. rule() builds the rules, and spans()
 * turns the colour ranges of a block into short strings that can be compared. marksAndSignals()
 * follows one mark, kept as the block's user data, through matching, repeated highlighting and
 * editing. The last test needs no editor: it compares Qt's matches with those of pcre2grep.
 */
#include "Panelwright/panels/gvce/qcodeeditor.h"
#include "Panelwright/panels/gvce/qcodeeditorhighlighter.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>
#include <QtTest/QtTest>

// The rule highlighter as the editor runs it: formats are read back from the
// document's blocks, spans from the block states, marks from the signals.
class tst_GvceHighlighter : public QObject
{
    Q_OBJECT

private slots:
    void globalAndFirstMatch_data();
    void globalAndFirstMatch();
    void spanOverLines_data();
    void spanOverLines();
    void formatsFollowRuleAndDesign();
    void marksAndSignals();
    void rulePatternsAgainstPcre2_data();
    void rulePatternsAgainstPcre2();
};

namespace {

// Builds either kind of rule. With an empty close the regex is an ordinary expression for one
// line; otherwise it opens a span that close ends, possibly on a later line.
gvce::QSyntaxRule rule(const QString &regex, bool global, const QColor &fore, const QString &close = QString())
{
    gvce::QSyntaxRule r;
    if (close.isEmpty()) {
        r.setRegex(regex);
    } else {
        r.setStartregex(regex);
        r.setCloseregex(close);
    }
    r.setGlobal(global);
    r.setForecolor(fore);
    return r;
}

// "start+length" of the ranges in the given colour on the block.
QStringList spans(const QTextBlock &block, const QColor &color)
{
    QStringList out;
    // The highlighter puts its ranges on the block's layout, not into the character formats of the
    // text, so this is the place to read them.
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (range.format.foreground().color() == color)
            out << QStringLiteral("%1+%2").arg(range.start).arg(range.length);
    }
    return out;
}

} // namespace

void tst_GvceHighlighter::globalAndFirstMatch_data()
{
    QTest::addColumn<bool>("global");
    QTest::addColumn<QStringList>("expected");
    // In "a1 b22 c333" the digits start at 1, 4 and 8 and run for 1, 2 and 3 characters.
    QTest::newRow("global colours every match") << true << QStringList{"1+1", "4+2", "8+3"};
    QTest::newRow("not global colours the first") << false << QStringList{"1+1"};
}

void tst_GvceHighlighter::globalAndFirstMatch()
{
    QFETCH(bool, global);
    QFETCH(QStringList, expected);

    gvce::QCodeEditor editor;
    editor.setPlainText(QStringLiteral("a1 b22 c333"));
    // The text is already there, so setting the rules must highlight existing lines as well.
    editor.setRules({rule(QStringLiteral("[0-9]+"), global, Qt::blue)});
    QCOMPARE(spans(editor.document()->firstBlock(), Qt::blue), expected);
}

void tst_GvceHighlighter::spanOverLines_data()
{
    QTest::addColumn<bool>("global");
    QTest::addColumn<QString>("text");
    // One state for each line: 1 when the comment is still open at its end, -1 when nothing is.
    QTest::addColumn<QList<int>>("states");
    // Opening and closing lines colour only the mark. In "x (* open" that is 2+2 and in "end *) y"
    // it is 4+2, while the line between them is coloured whole, 0+8 for "middle 7".
    QTest::addColumn<QStringList>("coloured");

    // Rule 0 colours numbers in red, rule 1 is the comment in blue.
    QTest::newRow("three lines") << false << "x (* open\nmiddle 7\nend *) y"
                                 << QList<int>{1, 1, -1} << QStringList{"2+2", "0+8", "4+2"};
    QTest::newRow("both marks on one line") << false << "a (* b *) c\nd"
                                            << QList<int>{-1, -1} << QStringList{"2+2", ""};
    // The span stays open past the close mark, so the next line is inside it.
    QTest::newRow("global opens even when closed") << true << "a (* b *) c\nd"
                                                   << QList<int>{1, 1} << QStringList{"2+2", "0+1"};
    QTest::newRow("global span closes on a later line") << true << "(* a\nb\nc *)"
                                                        << QList<int>{1, 1, -1} << QStringList{"0+2", "0+1", "2+2"};
}

void tst_GvceHighlighter::spanOverLines()
{
    QFETCH(bool, global);
    QFETCH(QString, text);
    QFETCH(QList<int>, states);
    QFETCH(QStringList, coloured);

    gvce::QCodeEditor editor;
    editor.setPlainText(text);
    editor.setRules({rule(QStringLiteral("[0-9]+"), true, Qt::red),
                     rule(QStringLiteral("\\(\\*"), global, Qt::blue, QStringLiteral("\\*\\)"))});
    // Also keeps the loop in step with the text, since it counts by the expected states.
    QCOMPARE(editor.lineCount(), states.size());
    for (int i = 0; i < states.size(); ++i) {
        const QTextBlock block = editor.document()->findBlockByNumber(i);
        // The state is how an open span reaches the next line: a highlighter starts each block
        // from the state of the one before.
        QCOMPARE(block.userState(), states[i]);
        QCOMPARE(spans(block, Qt::blue).join(QLatin1Char(',')), coloured[i]);
    }
    // The open span covers the whole line, numbers included.
    if (QTest::currentDataTag() == QByteArray("three lines"))
        QVERIFY(spans(editor.document()->findBlockByNumber(1), Qt::red).isEmpty());
}

void tst_GvceHighlighter::formatsFollowRuleAndDesign()
{
    gvce::QCodeEditor editor;
    // Transparent stands for a rule without a colour of its own.
    gvce::QSyntaxRule plain = rule(QStringLiteral("x"), true, QColor(Qt::transparent));
    gvce::QSyntaxRule styled = rule(QStringLiteral("y"), true, Qt::green);
    QFont bold(QStringLiteral("DejaVu Sans Mono"), 14);
    bold.setBold(true);
    styled.setFont(bold);
    styled.setBackcolor(Qt::yellow);
    editor.setRules({plain, styled});

    const QVector<QTextCharFormat> &formats = editor.highlighter()->formats();
    QCOMPARE(formats.size(), 2);
    // Without a colour of its own the rule takes the design's text colour and the editor's font.
    QCOMPARE(formats[0].foreground().color(), QColor(0x33, 0x33, 0x33));
    QCOMPARE(formats[0].font().family(), editor.font().family());
    QCOMPARE(formats[0].background().color().alpha(), 0);
    QCOMPARE(formats[1].foreground().color(), QColor(Qt::green));
    QCOMPARE(formats[1].background().color(), QColor(Qt::yellow));
    QVERIFY(formats[1].font().bold());
    QCOMPARE(formats[1].font().pointSize(), 14);

    gvce::QCodeEditorDesign design;
    design.setEditortextcolor(Qt::darkRed);
    editor.setDesign(design);
    // A new design must rebuild the formats although the rules are not set again.
    QCOMPARE(editor.highlighter()->formats()[0].foreground().color(), QColor(Qt::darkRed));
}

void tst_GvceHighlighter::marksAndSignals()
{
    gvce::QCodeEditor editor;
    QStringList events;
    QList<QUuid> removed;
    // Both signals write into one list, so the test can check their order relative to each other.
    connect(editor.highlighter(), &gvce::QCodeEditorHighlighter::onMatch, &editor,
            [&](const gvce::QSyntaxRule &r, const QString &seq, const QTextBlock &block) {
                events << QStringLiteral("match %1 '%2' line %3").arg(r.id(), seq).arg(block.blockNumber());
            });
    connect(editor.highlighter(), &gvce::QCodeEditorHighlighter::onRemove, &editor,
            [&](gvce::QCodeEditorBlockData *data) {
                // The text and the uuid are copied while the signal runs; the data object may be
                // replaced right afterwards.
                events << QStringLiteral("remove %1").arg(data->regex());
                removed << data->uuid();
            });
    // Gives null for a line without a mark. The cast is unchecked and relies on the highlighter
    // being the one that sets user data on these blocks.
    auto markOf = [&](int line) {
        return static_cast<gvce::QCodeEditorBlockData *>(editor.document()->findBlockByNumber(line).userData());
    };

    gvce::QSyntaxRule ifRule = rule(QStringLiteral("\\bIF\\b"), true, Qt::blue);
    ifRule.setId(QStringLiteral("if"));
    gvce::QSyntaxRule thenRule = rule(QStringLiteral("THEN"), false, Qt::blue);
    thenRule.setId(QStringLiteral("then"));
    editor.setPlainText(QStringLiteral("IF a THEN\nb\nc"));
    editor.setRules({ifRule, thenRule});

    // The first rule marks line 0; the second finds the mark of another rule and leaves it.
    QCOMPARE(events, QStringList{"match if 'IF' line 0"});
    gvce::QCodeEditorBlockData *first = markOf(0);
    QVERIFY(first);
    const QUuid firstUuid = first->uuid();
    // The uuid is listed for as long as the mark exists; the check after the next highlighting
    // shows it gone.
    QVERIFY(gvce::QCodeEditorBlockData::liveUuids().contains(firstUuid));
    QVERIFY(!markOf(1));

    // Re-highlighting replaces the mark with a new one.
    events.clear();
    editor.rehighlight();
    // The old mark is reported before its replacement, so a listener can let go of it first.
    QCOMPARE(events, (QStringList{"remove \\bIF\\b", "match if 'IF' line 0"}));
    QCOMPARE(removed, QList<QUuid>{firstUuid});
    const QUuid secondUuid = markOf(0)->uuid();
    QVERIFY(secondUuid != firstUuid);
    QVERIFY(!gvce::QCodeEditorBlockData::liveUuids().contains(firstUuid));

    // Editing the line so the rule no longer matches reports the mark at every
    // highlighting; the mark stays on the block.
    events.clear();
    removed.clear();
    QTextCursor cursor(editor.document()->firstBlock());
    // Selects the whole line, so the insertion replaces "IF a THEN" by "x a" as a single edit.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("x a"));
    editor.rehighlight();
    // One report comes from the edit, which highlights the line by itself, and one from
    // rehighlight(). Both carry the same uuid because the mark was not replaced.
    QCOMPARE(events, (QStringList{"remove \\bIF\\b", "remove \\bIF\\b"}));
    QCOMPARE(removed, (QList<QUuid>{secondUuid, secondUuid}));
    QCOMPARE(markOf(0)->uuid(), secondUuid);

    // Typing the word again brings a fresh mark.
    events.clear();
    QTextCursor again(editor.document()->firstBlock());
    // The line is now "IF x a". The stale mark is reported once more and then gives way to the new
    // one.
    again.insertText(QStringLiteral("IF "));
    QCOMPARE(events, (QStringList{"remove \\bIF\\b", "match if 'IF' line 0"}));
    QVERIFY(markOf(0)->uuid() != secondUuid);
}

void tst_GvceHighlighter::rulePatternsAgainstPcre2_data()
{
    QTest::addColumn<QString>("regex");
    QTest::addColumn<QString>("line");
    QTest::newRow("numbers") << "[0-9]+" << "a1 b22 c333";
    QTest::newRow("comment open") << "\\(\\*" << "x (* a (* b";
    QTest::newRow("comment close") << "\\*\\)" << "a *) b*)";
    // The underscore is a word character, so \b does not let the IF inside END_IF match
    // separately. IFX is refused because no boundary follows its F.
    QTest::newRow("keywords") << gvce::QSyntaxRule::buildKeywordRegex({"IF", "THEN", "END_IF"}, false)
                              << "IF a THEN b END_IF; IFX";
    // The matches include the whitespace in front: "IF", " THEN", " IF" and "\tTHEN".
    QTest::newRow("keywords at start") << gvce::QSyntaxRule::buildKeywordRegex({"IF", "THEN"}, true)
                                       << "IF a THEN b  IF\tTHEN";
}

void tst_GvceHighlighter::rulePatternsAgainstPcre2()
{
    QFETCH(QString, regex);
    QFETCH(QString, line);

    QStringList qt;
    QRegularExpressionMatchIterator it = QRegularExpression(regex).globalMatch(line);
    while (it.hasNext())
        qt << it.next().captured(0);
    // Without this, two empty lists would count as agreement.
    QVERIFY(!qt.isEmpty());

    QProcess grep;
    grep.start(QStringLiteral("pcre2grep"), {QStringLiteral("-o"), QStringLiteral("-e"), regex});
    QVERIFY(grep.waitForStarted());
    grep.write(line.toUtf8() + '\n');
    // grep exits only once its input has ended, so this must come before the wait.
    grep.closeWriteChannel();
    QVERIFY(grep.waitForFinished());
    QCOMPARE(QString::fromUtf8(grep.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts), qt);
}

QTEST_MAIN(tst_GvceHighlighter)
#include "tst_gvcehighlighter.moc"
