/*
 * Types into a CodeEditor with simulated keys and checks the width and paint of its line-number
 * gutter, the band behind the current line and the colours a Highlighter gives the text. The
 * Editor fixture supplies a shown, focused window, and spans() turns a block's formats into short
 * strings for comparison. Expected gutter widths are worked out from the font's own metrics, so
 * they hold for whichever font the machine has.
 */
#include "Panelwright/panels/codeeditor.h"
#include "Panelwright/panels/highlighter.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>
#include <QtTest/QtTest>

// The line-numbered editor and the fixed-pattern highlighter, typed into and
// judged by the gutter's pixels and the formats on the document's blocks.
class tst_CodeEditor : public QObject
{
    Q_OBJECT

private slots:
    void gutterWidth();
    void gutterPixels();
    void currentLineBand_data();
    void currentLineBand();
    void highlighterSpans_data();
    void highlighterSpans();
    void multiLineComment();
};

namespace {

struct Editor
{
    CodeEditor edit;
    Editor()
    {
        edit.resize(300, 300);
        edit.show();
        QTest::qWaitForWindowExposed(&edit);
        edit.setFocus();
    }
    // The gutter is expected to be 3 pixels plus this advance for each digit of the line count.
    int nine() const { return edit.fontMetrics().horizontalAdvance(QLatin1Char('9')); }
};

// "start+length" of the ranges of the colour on the block.
QStringList spans(const QTextBlock &block, const QColor &color)
{
    // Only the foreground colour is compared, so text recoloured by a later rule shows up under
    // the colour that won.
    QStringList out;
    for (const QTextLayout::FormatRange &r : block.layout()->formats())
        if (r.format.foreground().color() == color)
            out << QStringLiteral("%1+%2").arg(r.start).arg(r.length);
    return out;
}

} // namespace

void tst_CodeEditor::gutterWidth()
{
    Editor e;
    QCOMPARE(e.edit.lineNumberAreaWidth(), 3 + e.nine());
    // The viewport's offset without the frame is the left margin, so this shows that the computed
    // width was really applied to the layout.
    QCOMPARE((e.edit.viewport()->x() - e.edit.frameWidth()), 3 + e.nine());
    QCOMPARE(e.edit.lineNumberArea()->sizeHint(), QSize(3 + e.nine(), 0));

    // An empty document already has one block, so nine presses make ten lines and a second digit.
    // The next loop adds ninety for a hundred lines and three digits.
    for (int i = 1; i < 10; ++i)
        QTest::keyClick(&e.edit, Qt::Key_Return);
    QCOMPARE(e.edit.blockCount(), 10);
    QCOMPARE((e.edit.viewport()->x() - e.edit.frameWidth()), 3 + 2 * e.nine());
    for (int i = 10; i < 100; ++i)
        QTest::keyClick(&e.edit, Qt::Key_Return);
    QCOMPARE(e.edit.lineNumberAreaWidth(), 3 + 3 * e.nine());
    QCOMPARE((e.edit.viewport()->x() - e.edit.frameWidth()), 3 + 3 * e.nine());

    // Lines removed again: the gutter narrows.
    QTest::keyClick(&e.edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&e.edit, Qt::Key_Delete);
    QCOMPARE((e.edit.viewport()->x() - e.edit.frameWidth()), 3 + e.nine());
}

void tst_CodeEditor::gutterPixels()
{
    Editor e;
    QTest::keyClicks(&e.edit, QStringLiteral("a"));
    QTest::keyClick(&e.edit, Qt::Key_Return);
    QTest::keyClicks(&e.edit, QStringLiteral("b"));
    // The fixture is 300 wide, so 310 is a real change of size and sends a resize event.
    e.edit.resize(310, 300);
    e.edit.lineNumberArea()->repaint();
    const QImage gutter = e.edit.lineNumberArea()->grab().toImage();
    QCOMPARE(gutter.width(), 3 + e.nine());
    QCOMPARE(QColor(gutter.pixel(0, gutter.height() - 2)), QColor(Qt::lightGray));

    // Dark number pixels in the first two line bands, none below; right-aligned,
    // so the leftmost columns stay grey.
    const int h = e.edit.fontMetrics().height();
    const int top = e.edit.cursorRect(QTextCursor(e.edit.document()->firstBlock())).top();
    // Counts pixels darker than grey 100 from column x0 to the right edge, with the rows clamped
    // to the image. The light grey background is 192 and is not counted.
    auto dark = [&](int y0, int y1, int x0) {
        int n = 0;
        for (int y = qMax(0, y0); y < qMin(gutter.height(), y1); ++y)
            for (int x = x0; x < gutter.width(); ++x)
                n += qGray(gutter.pixel(x, y)) < 100 ? 1 : 0;
        return n;
    };
    QVERIFY(dark(top, top + h, 0) > 0);
    QVERIFY(dark(top + h, top + 2 * h, 0) > 0);
    QCOMPARE(dark(top + 2 * h, gutter.height(), 0), 0);
    // Both counts can only be equal if columns 0 and 1 hold no dark pixel.
    QCOMPARE(dark(0, gutter.height(), 0) , dark(0, gutter.height(), 2));
}

void tst_CodeEditor::currentLineBand_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("editable shows the band") << false;
    QTest::newRow("read-only shows none") << true;
}

void tst_CodeEditor::currentLineBand()
{
    QFETCH(bool, readOnly);
    CodeEditor edit;
    edit.resize(300, 200);
    edit.setReadOnly(readOnly);
    edit.setPlainText(QStringLiteral("one\ntwo\nthree"));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // Moving the cursor re-runs the band.
    QTextCursor c(edit.document()->findBlockByNumber(1));
    edit.setTextCursor(c);

    const QColor band = QColor(Qt::lightGray).lighter(120);
    const QImage view = edit.viewport()->grab().toImage();
    const QRect line = edit.cursorRect();
    const int y = line.center().y();
    // Close to the right edge and past the short texts, so the pixel shows background and not part
    // of a letter.
    const int x = view.width() - 5;
    // One comparison covers both rows: the colours must match when editable and differ when
    // read-only.
    QCOMPARE(view.pixel(x, y) == band.rgb(), !readOnly);
    // The other lines keep the base colour.
    QVERIFY(view.pixel(x, y - line.height()) != band.rgb());
    QCOMPARE(edit.extraSelections().size(), readOnly ? 0 : 1);
}

void tst_CodeEditor::highlighterSpans_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("keywords") << "int f(int a)" << QColor(Qt::darkBlue) << QStringList{"0+3", "6+3"};
    QTest::newRow("function") << "int f(int a)" << QColor(Qt::blue) << QStringList{"4+1"};
    QTest::newRow("keyword inside a word") << "integer x" << QColor(Qt::darkBlue) << QStringList{};
    QTest::newRow("class") << "QString s; Qt" << QColor(Qt::darkMagenta) << QStringList{"0+7", "11+2"};
    // The pattern runs from the first quote to the last: columns 2 to 10 make nine characters,
    // with the bare c between the strings included.
    QTest::newRow("string greedy") << "a \"b\" c \"d\" e" << QColor(Qt::darkGreen) << QStringList{"2+9"};
    // The keyword inside the comment turns red too, since the one range covers all eight
    // characters.
    QTest::newRow("line comment") << "x; // int y" << QColor(Qt::red) << QStringList{"3+8"};
    // The comment closed at column 8 ends its range there; the second one never closes and is
    // coloured to the end of the line, 12+4.
    QTest::newRow("closed block comment") << "a /* b */ c /* d" << QColor(Qt::red) << QStringList{"2+7", "12+4"};
}

void tst_CodeEditor::highlighterSpans()
{
    QFETCH(QString, line);
    QFETCH(QColor, color);
    QFETCH(QStringList, expected);

    Editor e;
    Highlighter highlighter(e.edit.document());
    QTest::keyClicks(&e.edit, line);
    // The expected offsets only mean something if the text arrived exactly as typed.
    QCOMPARE(e.edit.toPlainText(), line);
    QCOMPARE(spans(e.edit.document()->firstBlock(), color), expected);
}

void tst_CodeEditor::multiLineComment()
{
    Editor e;
    Highlighter highlighter(e.edit.document());
    QTest::keyClicks(&e.edit, QStringLiteral("a /* open"));
    QTest::keyClick(&e.edit, Qt::Key_Return);
    QTest::keyClicks(&e.edit, QStringLiteral("int middle"));
    QTest::keyClick(&e.edit, Qt::Key_Return);
    QTest::keyClicks(&e.edit, QStringLiteral("end */ int"));

    const QTextDocument *doc = e.edit.document();
    // State 1 marks a line that ends inside an open comment, 0 one that ends outside; the next
    // line starts from it.
    QCOMPARE(doc->findBlockByNumber(0).userState(), 1);
    QCOMPARE(doc->findBlockByNumber(1).userState(), 1);
    QCOMPARE(doc->findBlockByNumber(2).userState(), 0);
    QCOMPARE(spans(doc->findBlockByNumber(0), Qt::red), QStringList{"2+7"});
    // The comment runs over the keyword: the whole line is red.
    QCOMPARE(spans(doc->findBlockByNumber(1), Qt::red), QStringList{"0+10"});
    QCOMPARE(spans(doc->findBlockByNumber(2), Qt::red), QStringList{"0+6"});
    QCOMPARE(spans(doc->findBlockByNumber(2), Qt::darkBlue), QStringList{"7+3"});

    // Closing the comment on the first line ends the span for the lines after it.
    QTextCursor c(doc->findBlockByNumber(0));
    c.movePosition(QTextCursor::EndOfBlock);
    e.edit.setTextCursor(c);
    // Only the first block is edited, but its state drops from 1 to 0, which makes
    // QSyntaxHighlighter go on to the following blocks.
    QTest::keyClicks(&e.edit, QStringLiteral(" */"));
    QCOMPARE(doc->findBlockByNumber(0).userState(), 0);
    QCOMPARE(doc->findBlockByNumber(1).userState(), 0);
    QCOMPARE(spans(doc->findBlockByNumber(1), Qt::darkBlue), QStringList{"0+3"});
}

QTEST_MAIN(tst_CodeEditor)
#include "tst_codeeditor.moc"
