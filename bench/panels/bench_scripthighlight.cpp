// The script highlighter in a script editor's text widget: a 10,000-line
// script set into the editor with the highlighter and the shared scheme
// attached, and one typed character re-highlighted (the highlighter's own
// work for the keystroke). The whole keystroke in the editor, text layout
// included, is recorded beside it. The floor is the same editor with a bare
// highlighter that gives each word and number of a block one format: the
// open aims at 3 times it and the typed character at 50 times it (well
// under 500 ms and 5 ms on a quiet machine). The panels' older
// fixed-pattern highlighter's figures are printed beside them.
// Usage: bench_scripthighlight [lines] [runs]   (default 10000 and 7)

#include "bench/benchresult.h"
#include "Panelwright/panels/highlighter.h"
#include "Panelwright/panels/qstylesyntaxhighlighter.h"
#include "Panelwright/panels/qsyntaxstyle.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QSyntaxHighlighter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Adds up the time spent colouring blocks.
template <class Base>
class Timed : public Base
{
public:
    using Base::Base;
    qint64 nsecs = 0;

protected:
    void highlightBlock(const QString &text) override
    {
        QElapsedTimer timer;
        timer.start();
        Base::highlightBlock(text);
        nsecs += timer.nsecsElapsed();
    }
};

// The least a highlighter does: one pass over the block's characters that
// gives every word and number a format of its own.
class Bare : public QSyntaxHighlighter
{
public:
    explicit Bare(QTextDocument *document) : QSyntaxHighlighter(document) { m_format.setForeground(Qt::darkBlue); }

protected:
    void highlightBlock(const QString &text) override
    {
        for (int i = 0; i < text.size();) {
            if (!text.at(i).isLetterOrNumber()) {
                ++i;
                continue;
            }
            const int start = i;
            while (i < text.size() && (text.at(i).isLetterOrNumber() || text.at(i) == QLatin1Char('_')))
                ++i;
            setFormat(start, i - start, m_format);
        }
    }

private:
    QTextCharFormat m_format;
};

// The aims as times the bare highlighter's figures.
const double kOpenTimes = 3;
const double kTypedTimes = 50;

QString Script(int lines)
{
    static const char *const kinds[] = {
        "var level%1 = app.GetTagValue(%1) * 1'000 + 0x1F;",
        "    form.ShowMsg(\"line %1: \" + level%1.toFixed(2)); // show it",
        "function step%1(a, b) { return a * 2.5e-3 + b; }",
        "/* block %1 starts",
        "   and ends here */ var s%1 = \"done\";",
        "if (app.GetDTag(\"Tank%1\") > 3.75) { app.SetDGTag(\"Pump%1\", 1); }",
        "#include \"lib%1.js\"",
        "int  count%1 = 0; count%1 = count%1 + 017;",
    };
    QStringList out;
    out.reserve(lines);
    for (int i = 0; i < lines; ++i)
        out << QString::fromLatin1(kinds[i % 8]).arg(i);
    return out.join(QLatin1Char('\n'));
}

// Milliseconds of one text set into an editor whose highlighter is made by
// attach; the editor is kept for the typing runs.
double OpenOnce(QTextEdit &edit, const QString &text)
{
    QElapsedTimer timer;
    timer.start();
    edit.setPlainText(text);
    return timer.nsecsElapsed() / 1e6;
}

// One character typed in the middle of the script, then taken back: the
// keystroke's milliseconds and those of its colouring.
template <class H>
std::pair<double, double> TypeOnce(QTextEdit &edit, H &highlighter, int block)
{
    QTextCursor cursor(edit.document()->findBlockByNumber(block));
    cursor.movePosition(QTextCursor::EndOfBlock);
    edit.setTextCursor(cursor);
    highlighter.nsecs = 0;
    QElapsedTimer timer;
    timer.start();
    cursor.insertText(QStringLiteral("7"));
    const double ms = timer.nsecsElapsed() / 1e6;
    const double colouring = highlighter.nsecs / 1e6;
    cursor.deletePreviousChar();
    return {ms, colouring};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    const QString text = Script(lines);

    QSyntaxStyle *style = QSyntaxStyle::defaultSyntaxStyle();
    if (!style->isLoaded()) {
        std::fprintf(stderr, "the shared scheme did not load\n");
        return 1;
    }

    QTextEdit edit;
    edit.resize(900, 700);
    edit.show();
    Timed<QStyleSyntaxHighlighter> highlighter;
    highlighter.setSyntaxStyle(style);
    highlighter.setDocument(edit.document());

    QTextEdit peerEdit;
    peerEdit.resize(900, 700);
    peerEdit.show();
    Timed<Highlighter> peer(peerEdit.document());
    QTextEdit bareEdit;
    bareEdit.resize(900, 700);
    bareEdit.show();
    Timed<Bare> bare(bareEdit.document());
    QApplication::processEvents();

    std::vector<double> open, peerOpen, bareOpen, typed, peerTyped, bareTyped, keystroke, peerKeystroke, bareKeystroke;
    for (int run = 0; run < runs; ++run) {
        edit.clear();
        peerEdit.clear();
        bareEdit.clear();
        QApplication::processEvents();
        open.push_back(OpenOnce(edit, text));
        peerOpen.push_back(OpenOnce(peerEdit, text));
        bareOpen.push_back(OpenOnce(bareEdit, text));
        QApplication::processEvents();
    }
    // Every block coloured once the text is in: the last line is a definition.
    const QTextBlock last = edit.document()->lastBlock();
    if (last.layout()->formats().isEmpty()) {
        std::fprintf(stderr, "the script was not highlighted\n");
        return 1;
    }
    for (int i = 0; i < 50 * runs; ++i) {
        const int block = lines / 2 + i % 8;
        const auto ours = TypeOnce(edit, highlighter, block);
        const auto theirs = TypeOnce(peerEdit, peer, block);
        const auto least = TypeOnce(bareEdit, bare, block);
        bareKeystroke.push_back(least.first);
        bareTyped.push_back(least.second);
        keystroke.push_back(ours.first);
        typed.push_back(ours.second);
        peerKeystroke.push_back(theirs.first);
        peerTyped.push_back(theirs.second);
    }

    std::printf("%d lines, %d runs; open %.1f ms (bare %.1f, older highlighter %.1f), typed character"
                " re-highlighted %.4f ms (bare %.4f, older %.4f), whole keystroke %.3f ms (bare %.3f, older %.3f)\n",
                lines, runs, BenchMedian(open), BenchMedian(bareOpen), BenchMedian(peerOpen), BenchMedian(typed),
                BenchMedian(bareTyped), BenchMedian(peerTyped), BenchMedian(keystroke), BenchMedian(bareKeystroke),
                BenchMedian(peerKeystroke));
    BenchResult("open_10000_lines_highlighted", BenchMedian(open), BenchMedian(bareOpen), "ratio", 1 / kOpenTimes);
    BenchResult("typed_character_rehighlighted", BenchMedian(typed), BenchMedian(bareTyped), "ratio",
                1 / kTypedTimes);
    BenchResult("typed_character_whole_keystroke", BenchMedian(keystroke), BenchMedian(bareKeystroke), "none", 0);
    return 0;
}
