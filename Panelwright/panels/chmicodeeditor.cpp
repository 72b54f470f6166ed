/*
 * Gives scripts a text editor with a line gutter, bracket matching, automatic indentation and
 * pairing, a completion list and a context menu of snippets. Selecting a word puts zero-size
 * object characters into the document itself, each drawn as a frame around an occurrence, so the
 * script text has to be read through scriptText(), which leaves them out. One style object feeds
 * the highlighter, the gutter, the frames and the extra selections. The syntax check wraps the
 * script and runs it under a time limit in an engine of its own, where host objects are replaced
 * by members that do nothing. Its error lines are mapped back to the lines of the editor.
 */
#include "Panelwright/panels/chmicodeeditor.h"

#include "Panelwright/panels/qlinenumberarea.h"
#include "Panelwright/panels/qsciscilistbox.h"
#include "Panelwright/panels/qstylesyntaxhighlighter.h"
#include "Panelwright/panels/qsyntaxstyle.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvmessagebox.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/script/hmishapecomphost.h"
#include "Vantor/script/hmivarhost.h"
#include "Vantor/script/myobj.h"
#include "Vantor/script/rptscriptengine.h"
#include "Vantor/script/runscript.h"
#include "Vantor/script/scriptfunctions.h"
#include "Vantor/script/scriptprogram.h"
#include "Vantor/script/scripttimeguard.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QTextStream>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QFontDatabase>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtScript/QScriptEngine>
#include <QtScript/QScriptSyntaxCheckResult>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QScrollBar>

namespace
{
// For the two quotes open and close are the same text; keyPressEvent tests for that to treat them
// apart from real brackets.
struct BracketPair
{
    QString open;
    QString close;
};

// Built on the first call and shared by the bracket highlighting and the key handling. The order
// counts: updateExtraSelection stops at the first pair that fits.
const QVector<BracketPair> &BracketPairs()
{
    static const QVector<BracketPair> pairs = {
        {QStringLiteral("("), QStringLiteral(")")}, {QStringLiteral("{"), QStringLiteral("}")},
        {QStringLiteral("["), QStringLiteral("]")}, {QStringLiteral("\""), QStringLiteral("\"")},
        {QStringLiteral("'"), QStringLiteral("'")},
    };
    return pairs;
}

// In milliseconds, and shared by all editors, since checkScript reads it whichever editor asks.
int g_checkTimeLimit = RunScript::DefaultTimeLimit;
// While set, it takes the place of the blocking menu.exec() in mousePressEvent: it gets the
// finished menu and returns the action to trigger, or null for none.
std::function<QAction *(QMenu *)> g_menuHook;

// The character that stands for an inline object in a Qt text document. Where it occurs with an
// object type in its format, the layout asks the handler registered for that type for size and
// drawing.
constexpr ushort ObjectReplacement = 0xFFFC;

// Goes by the object type in the format, not by the character, so an object replacement character
// that is part of the script's own text is not taken for a mark.
bool IsMark(const QTextCharFormat &format)
{
    return format.objectType() == CHMICodeEditor::OccurrenceObject;
}

// Through the message-box layer, so that an unattended run answers it.
void ShowBox(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    GVMessageBox(nullptr, int(icon), title, text, QMessageBox::Ok);
}

// Whether a quote typed at index of the line starts a string: not right
// after a name or a number, and not closing one already open on the line.
bool QuoteOpensString(const QString &line, int index, QChar quote)
{
    // In don't the quote follows a letter, so it stays single.
    if (index > 0) {
        const QChar before = line.at(index - 1);
        if (before.isLetterOrNumber() || before == QLatin1Char('_'))
            return false;
    }
    // An even number of the same quote before it means that no string is open. In "a" + " the last
    // quote has two before it and opens a string; in "a" the second has one before it and closes.
    return line.left(qMax(0, index)).count(quote) % 2 == 0;
}

// Counts the line breaks within the white space at the front, which is what trimmed() cuts off
// there. checkScript adds the number back to the lines it reports.
int LeadingLineBreaks(const QString &text)
{
    int n = 0;
    while (n < text.size() && text.at(n).isSpace())
        ++n;
    return ScriptLineBreaks(text.left(n));
}
}

// ---- the frame of an occurrence ----

QFramedTextAttribute::QFramedTextAttribute(QObject *parent) : QObject(parent)
{
}

// A mark takes no room in its line, so the text does not shift when marks come and go.
QSizeF QFramedTextAttribute::intrinsicSize(QTextDocument *, int, const QTextFormat &)
{
    return {0, 0};
}

// The rectangle passed in has no size of its own, because intrinsicSize is zero. The frame is
// therefore measured from the occurrence's text, which onSelectionChanged stored in the format,
// and runs to the right over the word that follows the mark.
void QFramedTextAttribute::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int,
                                      const QTextFormat &format)
{
    const QTextCharFormat charFormat = format.toCharFormat();
    const QFontMetrics metrics(charFormat.font());
    const QString text = format.property(CHMICodeEditor::OccurrenceText).toString();
    const QRect size = metrics.boundingRect(text);
    // The lower edge lies 4 pixels below the top of the rectangle: with a top of 100 and a text
    // height of 16 the frame reaches from 88 to 104.
    const QRectF frame(rect.left(), rect.top() - size.height() + 4, size.width(), size.height());
    painter->save();
    // Black is used as long as no style is set. With a style, the outline takes the background
    // colour of its "Occurrences" format, as the frame is not filled.
    QColor colour = Qt::black;
    if (m_syntaxStyle)
        colour = m_syntaxStyle->formatOfStyle(QStringLiteral("Occurrences")).background().color();
    painter->setPen(colour);
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawRoundedRect(frame, 4, 4);
    painter->restore();
}

// ---- the editor ----

CHMICodeEditor::CHMICodeEditor(QWidget *parent)
    : QTextEdit(parent), m_lineNumberArea(new QLineNumberArea(this)), m_framedAttribute(new QFramedTextAttribute(this))
{
    setAcceptRichText(false);
    // The layout finds the drawing object by this number, so the handler has to be registered with
    // this document's layout before a mark can be drawn.
    document()->documentLayout()->registerHandler(OccurrenceObject, m_framedAttribute);

    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setFixedPitch(true);
    fixed.setPointSize(10);
    setFont(fixed);

    connect(document(), &QTextDocument::blockCountChanged, this, &CHMICodeEditor::updateLineNumberAreaWidth);
    // The gutter is the context object, so the connection ends with it. Scrolling moves the text
    // without changing it, and the numbers have to be redrawn to follow.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_lineNumberArea, [this] { m_lineNumberArea->update(); });
    connect(this, &QTextEdit::cursorPositionChanged, this, &CHMICodeEditor::updateExtraSelection);
    connect(this, &QTextEdit::selectionChanged, this, &CHMICodeEditor::onSelectionChanged);

    // The same pointer goes to every part that draws with it. No highlighter exists yet at this
    // point; attachHighlighter hands it the style later.
    QSyntaxStyle *style = QSyntaxStyle::defaultSyntaxStyle();
    m_syntaxStyle = style;
    m_lineNumberArea->setSyntaxStyle(style);
    m_framedAttribute->setSyntaxStyle(style);
    updateStyle();

    struct Entry
    {
        const char *text;
        void (CHMICodeEditor::*slot)();
    };
    // The text is the label and also the key by which mousePressEvent finds the action. Slot names
    // do not follow the labels: the slot Clear appends the integer snippet, while the label
    // "Clear" runs DoDelete.
    static const Entry entries[] = {
        {"Var", &CHMICodeEditor::Clear},          {"float var", &CHMICodeEditor::Code2},
        {"int var", &CHMICodeEditor::Code1},      {"string var", &CHMICodeEditor::Code3},
        {"bool var", &CHMICodeEditor::Code4},     {"if", &CHMICodeEditor::Code5},
        {"for", &CHMICodeEditor::Code6},          {"while", &CHMICodeEditor::Code7},
        {"switch", &CHMICodeEditor::Code8},       {"Syntaxcheck", &CHMICodeEditor::Code9},
        {"Cut", &CHMICodeEditor::DoCut},          {"Copy", &CHMICodeEditor::DoCopy},
        {"Paste", &CHMICodeEditor::DoPaste},      {"Clear", &CHMICodeEditor::DoDelete},
        {"Select All", &CHMICodeEditor::DoSelectAll},
    };
    for (const Entry &entry : entries) {
        // The editor is the parent, so the actions outlive the temporary menus that show them.
        auto *action = new QAction(tr(entry.text), this);
        connect(action, &QAction::triggered, this, entry.slot);
        m_actions.append(action);
    }
    updateLineNumberAreaWidth(0);
}

CHMICodeEditor::~CHMICodeEditor()
{
    // Disconnecting comes first, so that a closed signal sent while the list is being deleted
    // cannot reach the handler of an editor that is itself being destroyed.
    if (m_completer) {
        m_completer->disconnect(this);
        delete m_completer;
    }
}

// Passing null just detaches the present highlighter. The former one is taken off the document
// before the new one comes, or both would format the same blocks.
void CHMICodeEditor::attachHighlighter(QStyleSyntaxHighlighter *highlighter)
{
    if (m_highlighter)
        m_highlighter->setDocument(nullptr);
    m_highlighter = highlighter;
    if (m_highlighter) {
        // The style is set before the document, because attaching to a document starts the
        // highlighting, which needs the style.
        m_highlighter->setSyntaxStyle(m_syntaxStyle);
        m_highlighter->setDocument(document());
    }
}

void CHMICodeEditor::setStyleScheme(QSyntaxStyle *style)
{
    // All holders get the new pointer before updateStyle repaints, so that no part draws with the
    // former style. With null the palette stays as it is and the line and bracket highlights are
    // dropped.
    m_syntaxStyle = style;
    m_framedAttribute->setSyntaxStyle(style);
    m_lineNumberArea->setSyntaxStyle(style);
    if (m_highlighter)
        m_highlighter->setSyntaxStyle(style);
    updateStyle();
}

void CHMICodeEditor::setCheckTimeLimit(int ms)
{
    // Zero and negative values bring back the default; 500 is taken as 500 ms.
    g_checkTimeLimit = ms > 0 ? ms : int(RunScript::DefaultTimeLimit);
}

int CHMICodeEditor::checkTimeLimit()
{
    return g_checkTimeLimit;
}

void CHMICodeEditor::setMenuHook(std::function<QAction *(QMenu *)> hook)
{
    // An empty function brings back the normal menu.
    g_menuHook = std::move(hook);
}

// ---- style and marks ----

void CHMICodeEditor::updateStyle()
{
    if (m_highlighter)
        m_highlighter->rehighlight();
    if (m_syntaxStyle) {
        // Text and background colours are fixed here; from the style comes just the colour of the
        // selection.
        QPalette pal = palette();
        pal.setBrush(QPalette::All, QPalette::Text, QBrush(QColor(221, 221, 221)));
        pal.setBrush(QPalette::All, QPalette::Base, QBrush(QColor(21, 21, 21)));
        pal.setBrush(QPalette::All, QPalette::Highlight,
                     QBrush(m_syntaxStyle->formatOfStyle(QStringLiteral("Selection")).background().color()));
        setPalette(pal);
    }
    // The extra selections hold copies of the style's formats, so they have to be built anew after
    // a change of style.
    updateExtraSelection();
}

// Builds the whole list of highlights on each cursor move, as setExtraSelections replaces the
// former list. They lie over the text and leave the document and its formats unchanged.
void CHMICodeEditor::updateExtraSelection()
{
    QList<QTextEdit::ExtraSelection> extra;
    if (!isReadOnly() && m_syntaxStyle) {
        QTextEdit::ExtraSelection line;
        line.format = m_syntaxStyle->formatOfStyle(QStringLiteral("CurrentLine"));
        // Without a foreground of its own the current line keeps its syntax colours.
        line.format.setForeground(QBrush());
        line.format.setProperty(QTextFormat::FullWidthSelection, true);
        line.cursor = textCursor();
        // The full-width highlight marks the line of the cursor, so a selection must not stretch
        // it over several lines.
        line.cursor.clearSelection();
        extra.append(line);
    }

    const QString at = charUnderCursor(0);
    const QString before = charUnderCursor(-1);
    const int position = textCursor().position();
    // An opening bracket counts when it is right of the cursor, a closing one when it is left of
    // it. With ")" on the left and "{" on the right, the round pair comes first in the list and
    // wins.
    for (const BracketPair &pair : BracketPairs()) {
        bool forward;
        QString active, counterpart;
        int p;
        if (at == pair.open) {
            forward = true;
            active = pair.open;
            counterpart = pair.close;
            p = position;
        } else if (before == pair.close) {
            forward = false;
            active = pair.close;
            counterpart = pair.open;
            p = position - 1;
        } else {
            continue;
        }
        // The counter starts at one for the bracket at the cursor and is zero at its partner. In
        // (a(b)) with the cursor at 0, the inner "(" at 2 raises it to 2, the ")" at 4 lowers it
        // to 1 and the one at 5 to 0, so p ends at 5.
        int counter = 1;
        const int count = document()->characterCount();
        // Forward from the document's first character too: only the
        // direction of the search bounds it.
        while (counter != 0 && (forward ? p < count - 1 : p > 0)) {
            p += forward ? 1 : -1;
            const QString c = QString(document()->characterAt(p));
            if (c == active)
                ++counter;
            else if (c == counterpart)
                --counter;
        }
        if (counter == 0 && m_syntaxStyle) {
            const QTextCharFormat format = m_syntaxStyle->formatOfStyle(QStringLiteral("Parentheses"));
            QTextEdit::ExtraSelection match;
            match.format = format;
            match.cursor = textCursor();
            match.cursor.clearSelection();
            // The distance is taken from the cursor, not from the bracket: going back from
            // position 6 to a partner at 0 takes 6 steps. The partner is then always selected to
            // the right.
            match.cursor.movePosition(forward ? QTextCursor::Right : QTextCursor::Left, QTextCursor::MoveAnchor,
                                      qAbs(position - p));
            match.cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 1);
            extra.append(match);
            QTextEdit::ExtraSelection own;
            own.format = format;
            own.cursor = textCursor();
            own.cursor.clearSelection();
            // Selects the bracket at the cursor itself: the character after it when searching
            // forward, the one before it when searching back.
            own.cursor.movePosition(forward ? QTextCursor::Right : QTextCursor::Left, QTextCursor::KeepAnchor, 1);
            extra.append(own);
        }
        break;
    }
    setExtraSelections(extra);
}

// Offset 0 is the character right of the cursor, -1 the one left of it. It does not look beyond
// the line: at either end it gives the null character, which equals no bracket.
QChar CHMICodeEditor::charUnderCursor(int offset) const
{
    const QTextBlock block = textCursor().block();
    const int index = textCursor().positionInBlock() + offset;
    const QString text = block.text();
    if (index < 0 || index >= text.size())
        return QChar();
    return text.at(index);
}

void CHMICodeEditor::removeOccurrenceMarks()
{
    QTextCursor cursor(document());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        int removed = 0;
        // Positions are collected first and the characters removed afterwards, since a removal
        // would upset the fragment iterator of the block.
        QList<int> marks;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!IsMark(fragment.charFormat()))
                continue;
            // Neighbouring characters with the same format share one fragment, so a fragment may
            // hold more than one mark.
            for (int i = 0; i < fragment.length(); ++i)
                marks.append(fragment.position() + i);
        }
        for (int position : qAsConst(marks)) {
            // Each removal moves the later marks of the block one place forward: marks at 3 and 8
            // are deleted at 3 and then at 7. The next block is read after these removals, so its
            // count starts at zero again.
            cursor.setPosition(position - removed);
            cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 1);
            cursor.removeSelectedText();
            ++removed;
        }
    }
}

// Runs on every change of the selection: it takes out the old marks and sets new ones if exactly
// one whole word is selected. The selected text and the word are read before the document is
// changed.
void CHMICodeEditor::onSelectionChanged()
{
    const QString selected = textCursor().selectedText();
    if (textCursor().isNull())
        return;
    QTextCursor word = textCursor();
    // After selecting a word forwards the cursor stands behind it; one step left brings it inside,
    // so that WordUnderCursor finds this word and not the next.
    word.movePosition(QTextCursor::Left);
    word.select(QTextCursor::WordUnderCursor);

    // Changing the text moves the cursor and could emit selectionChanged again, which would lead
    // back into this slot. The document's own signals are not blocked by this.
    const bool blocked = blockSignals(true);
    removeOccurrenceMarks();
    // A single character gets no frames, and an empty selection just clears the old ones.
    if (selected.size() >= 2 && selected == word.selectedText()) {
        const QTextCursor remembered = textCursor();
        // Without find flags the search ignores case and also hits inside longer words: selecting
        // var frames the start of variable as well.
        QTextCursor found = document()->find(selected, 0);
        while (!found.isNull()) {
            QTextCursor insert(document());
            insert.setPosition(qMin(found.selectionStart(), found.selectionEnd()));
            QTextCharFormat format;
            format.setObjectType(OccurrenceObject);
            // The text as found is stored, not the selected one, because its case and so its width
            // may differ.
            format.setProperty(OccurrenceText, found.selectedText());
            insert.insertText(QString(QChar(ObjectReplacement)), format);
            // The insertion has moved the found cursor along with its word, so its end still lies
            // behind this occurrence and the search does not hit it again.
            found = document()->find(selected, found.selectionEnd());
        }
        // The copy was adjusted by the document during the insertions, so the selection still
        // covers the same word.
        setTextCursor(remembered);
    }
    // Restores the state found on entry, so a caller that had blocked the signals itself keeps
    // them blocked.
    blockSignals(blocked);
}

// Returns the text from one document position up to, but not including, the other. For the lines
// ab and cd, the range 1 to 4 gives "b", a line break and "c".
QString CHMICodeEditor::textWithoutMarks(int from, int to) const
{
    QString text;
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        // A block that starts after from has its preceding line break within the range; the first
        // block has none to add.
        if (block.position() > from)
            text += QLatin1Char('\n');
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (IsMark(fragment.charFormat()))
                continue;
            // Cuts the fragment to the range. For a fragment wholly outside, start is not below
            // end and nothing is added.
            const int start = qMax(from, fragment.position());
            const int end = qMin(to, fragment.position() + fragment.length());
            if (start < end)
                text += fragment.text().mid(start - fragment.position(), end - start);
        }
    }
    // As the plain text reads: no-break spaces as spaces.
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    return text;
}

QString CHMICodeEditor::scriptText() const
{
    // The character count includes the closing paragraph separator and so lies past the last
    // character; the range is cut to the fragments, so this takes in the whole text.
    return textWithoutMarks(0, document()->characterCount());
}

// QTextEdit calls this for copy, cut and drag. Only plain text without marks is offered, so the
// object characters do not get into other programs or back in by pasting. The caller owns the
// returned object.
QMimeData *CHMICodeEditor::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    const QTextCursor cursor = textCursor();
    data->setText(textWithoutMarks(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

// Pasted and dropped data arrive here. Only the text is taken, so foreign formats stay out, and it
// replaces the current selection.
void CHMICodeEditor::insertFromMimeData(const QMimeData *source)
{
    if (!source)
        return;
    QString text = source->text();
    textCursor().insertText(text);
}

// ---- gutter ----

void CHMICodeEditor::updateLineNumberAreaWidth(int)
{
    // The count sent by the signal is not used; the gutter works out its own width. The left
    // margin keeps the text clear of the space where the gutter lies.
    setViewportMargins(m_lineNumberArea->sizeHint().width(), 0, 0, 0);
}

void CHMICodeEditor::placeLineNumberArea()
{
    // The gutter is not part of the scrolled viewport, so it has to be placed by hand over the
    // left margin whenever the size changes.
    const QRect cr = contentsRect();
    m_lineNumberArea->setGeometry(QRect(cr.left(), cr.top(), m_lineNumberArea->sizeHint().width(), cr.height()));
}

void CHMICodeEditor::updateLineNumberArea(const QRect &rect)
{
    m_lineNumberArea->update(0, rect.y(), m_lineNumberArea->sizeHint().width(), rect.height());
    placeLineNumberArea();
    // When the whole viewport is repainted, as after a font change, the margin is fitted to the
    // gutter's width again.
    if (rect.contains(viewport()->rect()))
        updateLineNumberAreaWidth(0);
}

void CHMICodeEditor::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    placeLineNumberArea();
}

void CHMICodeEditor::paintEvent(QPaintEvent *event)
{
    // Every repaint of the text carries the same vertical strip over to the gutter, which keeps
    // the numbers level with their lines.
    updateLineNumberArea(event->rect());
    QTextEdit::paintEvent(event);
}

// ---- keys and mouse ----

int CHMICodeEditor::leadingIndentation() const
{
    // Measures the white space at the start of the cursor's line in columns of average character
    // width. With a width of 8 and a tab stop of 80 pixels a tab counts as 10, so a tab and two
    // spaces give 12.
    const QString text = textCursor().block().text();
    // The lower bound of 1 keeps the division below from failing when the font reports no width.
    const int average = qMax(1, QFontMetrics(font()).averageCharWidth());
    const int tabStop = int(tabStopDistance());
    int indentation = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char(' '))
            indentation += 1;
        else if (c == QLatin1Char('\t'))
            indentation = indentation + tabStop / average;
        else
            break;
    }
    return indentation;
}

void CHMICodeEditor::openCompletion()
{
    // The word is read while the cursor still stands behind it; keyPressEvent calls this before
    // the dot gets into the text.
    const QString word = QsciSciListBox::wordAtCursor(this);
    closeCompletion();
    // A tag the scripts see as an object of its own offers its members.
    const CWorkSpaceObj *project = CWorkSpaceObj::Active();
    const bool tag = project && project->IsVarHostTag(word);
    m_completer = QsciSciListBox::openFor(this, QsciSciListBox::entriesFor(word, tag, m_wordList));
    // The handler compares with the list it was made for, so a late closed signal from an earlier
    // list does not clear the pointer to a newer one.
    QPointer<QsciSciListBox> list(m_completer);
    connect(m_completer, &QsciSciListBox::closed, this, [this, list] {
        if (m_completer == list)
            m_completer = nullptr;
    });
}

void CHMICodeEditor::closeCompletion()
{
    if (!m_completer)
        return;
    QsciSciListBox *list = m_completer;
    // The member is cleared before the list is closed, so that anything called back during closing
    // finds no open list.
    m_completer = nullptr;
    list->closeList();
}

// Special keys are dealt with first and return early; the rest go to QTextEdit, and indentation
// and pairing then work on the text with the key already in it.
void CHMICodeEditor::keyPressEvent(QKeyEvent *event)
{
    const int average = qMax(1, QFontMetrics(font()).averageCharWidth());
    const int tabStop = int(tabStopDistance());
    const int defaultIndent = tabStop / average;

    if (m_replaceTab && event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier) {
        insertPlainText(m_tabReplace);
        return;
    }
    // Has to be read before the key is handled: after Return the cursor is on the new line, which
    // has no indentation yet.
    const int indentation = leadingIndentation();

    if (event->text() == QLatin1String("."))
        openCompletion();

    // An open completion list takes its keys before they get here and
    // follows the cursor for the rest: what is typed lands in the text.
    const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Turns columns back into whole tabs: 20 columns of 8 pixels with a tab stop of 80 give 2.
    const int tabCount = indentation * average / qMax(1, tabStop);

    // Return between "{" and "}" opens the block over three lines. With replaced tabs, an
    // indentation of 4 and a step of 4, it inserts a break, 8 spaces, a break and 4 spaces in
    // front of the closing brace.
    if (m_autoIndentation && returnKey && charUnderCursor(0) == QLatin1Char('}')
        && charUnderCursor(-1) == QLatin1Char('{')) {
        QString text = QStringLiteral("\n");
        if (m_replaceTab)
            text += QString(indentation + defaultIndent, QLatin1Char(' '));
        else
            text += QString(tabCount + 1, QLatin1Char('\t'));
        text += QLatin1Char('\n');
        if (m_replaceTab)
            text += QString(indentation, QLatin1Char(' '));
        else
            text += QString(tabCount, QLatin1Char('\t'));
        insertPlainText(text);
        QTextCursor cursor = textCursor();
        // Goes back over the closing brace's indentation and one line break, 5 steps for 4 spaces,
        // to the end of the indented middle line.
        cursor.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor,
                            m_replaceTab ? indentation + 1 : tabCount + 1);
        setTextCursor(cursor);
        return;
    }

    if (m_replaceTab && event->key() == Qt::Key_Backtab) {
        QTextCursor cursor = textCursor();
        cursor.movePosition(QTextCursor::StartOfLine);
        // Takes away at most one replacement's length and no more than the indentation: with 2
        // leading spaces and a replacement of 4 characters, 2 are removed, and an unindented line
        // stays as it is.
        cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, qMin(indentation, m_tabReplace.size()));
        cursor.removeSelectedText();
        return;
    }

    QTextEdit::keyPressEvent(event);

    // QTextEdit has made the new line by now; it gets the indentation measured on the old one.
    if (m_autoIndentation && returnKey) {
        if (m_replaceTab)
            insertPlainText(QString(indentation, QLatin1Char(' ')));
        else
            insertPlainText(QString(tabCount, QLatin1Char('\t')));
    }

    if (m_autoParentheses && !event->text().isEmpty()) {
        for (const BracketPair &pair : BracketPairs()) {
            if (pair.open == pair.close && pair.open == event->text()) {
                // A quote steps over the one it closes, pairs only where a
                // string can start, and else stays alone: the text is what
                // was typed.
                if (QString(charUnderCursor(0)) == pair.close) {
                    // The typed character is already in front of an equal one. Deleting it and
                    // stepping right has the effect of moving over the existing one, so no double
                    // is left.
                    textCursor().deletePreviousChar();
                    moveCursor(QTextCursor::Right);
                } else if (QuoteOpensString(textCursor().block().text(), textCursor().positionInBlock() - 1,
                                            pair.open.at(0))) {
                    insertPlainText(pair.close);
                    moveCursor(QTextCursor::Left);
                }
                break;
            }
            if (pair.open == event->text()) {
                // The closing bracket goes in behind the cursor, which then steps back between the
                // two. This sets up the case that Return handles above.
                insertPlainText(pair.close);
                moveCursor(QTextCursor::Left);
                break;
            }
            if (pair.close == event->text()) {
                // Typing ")" in front of an existing ")" steps over it; anywhere else it stays as
                // typed.
                if (QString(charUnderCursor(0)) == pair.close) {
                    textCursor().deletePreviousChar();
                    moveCursor(QTextCursor::Right);
                }
                break;
            }
        }
    }
}

// A right click is not passed to QTextEdit, so the cursor and the selection stay in place for Cut
// and Copy.
void CHMICodeEditor::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton) {
        QTextEdit::mousePressEvent(event);
        return;
    }
    // Looks an action up by its translated label and gives null if there is none. A label used in
    // the lists below therefore has to be in the constructor's table too.
    auto action = [this](const char *text) {
        for (QAction *a : qAsConst(m_actions))
            if (a->text() == tr(text))
                return a;
        return static_cast<QAction *>(nullptr);
    };
    QMenu menu(this);
    for (const char *text : {"Cut", "Copy", "Paste"})
        menu.addAction(action(text));
    menu.addSeparator();
    for (const char *text : {"Clear", "Select All"})
        menu.addAction(action(text));
    menu.addSeparator();
    for (const char *text : {"Var", "int var", "float var", "string var", "bool var", "if", "for", "while", "switch",
                             "Syntaxcheck"})
        menu.addAction(action(text));
    if (g_menuHook) {
        if (QAction *chosen = g_menuHook(&menu))
            chosen->trigger();
        return;
    }
    // Blocks until the menu closes; the chosen action runs its own slot, so the result is not
    // needed.
    menu.exec(QCursor::pos());
}

// ---- snippets ----

void CHMICodeEditor::appendSnippet(const QString &snippet)
{
    // The snippet goes to the end of the script, not to the cursor, and the whole document is set
    // anew. Starting from scriptText() keeps the marks from turning into script text.
    setText(scriptText() + snippet);
}

// Empties nothing: it appends an integer declaration. "Var" calls it directly and "int var"
// through Code1.
void CHMICodeEditor::Clear()
{
    appendSnippet(QStringLiteral("%1\n%2\n").arg(QStringLiteral("// type Integer"), QStringLiteral("var tInt = 0;")));
}

void CHMICodeEditor::Code1()
{
    Clear();
}

void CHMICodeEditor::Code2()
{
    appendSnippet(
        QStringLiteral("%1\n%2\n").arg(QStringLiteral("// type Float"), QStringLiteral("var tFloat = 0.0;")));
}

void CHMICodeEditor::Code3()
{
    appendSnippet(
        QStringLiteral("%1\n%2\n").arg(QStringLiteral("// type String"), QStringLiteral("var tString = \"\";")));
}

void CHMICodeEditor::Code4()
{
    appendSnippet(
        QStringLiteral("%1\n%2\n").arg(QStringLiteral("// type Bool"), QStringLiteral("var tBool = false;")));
}

void CHMICodeEditor::Code5()
{
    appendSnippet(QStringLiteral("\n%1%2%3\n")
                      .arg(QStringLiteral("if(condition1)\n{\n\tstatement1;\n}\n"),
                           QStringLiteral("else if(condition2)\n{\n\tstatement2;\n}\n"),
                           QStringLiteral("else\n{\n\tstatement3;\n}\n")));
}

void CHMICodeEditor::Code6()
{
    appendSnippet(QStringLiteral("\n%1%2%3%4\n")
                      .arg(QStringLiteral("for (initialization; expression; post-loop-expression)"),
                           QStringLiteral("\n{"), QStringLiteral("\n\tstatement;"), QStringLiteral("\n}")));
}

void CHMICodeEditor::Code7()
{
    appendSnippet(QStringLiteral("\n%1%2%3%4\n")
                      .arg(QStringLiteral("while (expression)"), QStringLiteral("\n{"),
                           QStringLiteral("\n\tstatement;"), QStringLiteral("\n}")));
}

void CHMICodeEditor::Code8()
{
    // The first call fills %1 to %8 and leaves %9 for the second. The second call searches the
    // text already filled in, so the pieces must not contain a place marker of their own.
    appendSnippet(QStringLiteral("\n%1%2%3%4%5%6%7%8%9\n")
                      .arg(QStringLiteral("switch (expression)"), QStringLiteral("\n{"),
                           QStringLiteral("\n\tcase value: statement;"), QStringLiteral("\n\t\tbreak;"),
                           QStringLiteral("\n\tcase value: statement;"), QStringLiteral("\n\t\tbreak;"),
                           QStringLiteral("\n\tdefault: statement;"), QStringLiteral("\n\t\tbreak;"))
                      .arg(QStringLiteral("\n}")));
}

// ---- the syntax check ----

namespace
{
// What a stand-in gives back: an empty value of the type the runtime's
// member returns, so that code using the result runs on.
QScriptValue EmptyOf(QScriptEngine *engine, int type)
{
    switch (type) {
    case QMetaType::Void:
        return QScriptValue(QScriptValue::UndefinedValue);
    case QMetaType::Bool:
        return QScriptValue(false);
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return QScriptValue(QString());
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        return engine->newArray();
    case QMetaType::QVariantMap:
        return engine->newObject();
    default:
        // Enumerations reach scripts as numbers, so they share the zero of the number types below.
        if (QMetaType::typeFlags(type) & (QMetaType::IsEnumeration))
            return QScriptValue(0);
        if (type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::Double ||
            type == QMetaType::Float || type == QMetaType::Long || type == QMetaType::LongLong ||
            type == QMetaType::ULong || type == QMetaType::ULongLong || type == QMetaType::Short ||
            type == QMetaType::UShort || type == QMetaType::Char || type == QMetaType::UChar)
            return QScriptValue(0);
        // Other types, object pointers among them, give undefined; a script that reads a member of
        // such a result gets an error in the check.
        return QScriptValue(QScriptValue::UndefinedValue);
    }
}

// The type number travels in the pointer argument of newFunction, so this one function serves
// every member and needs no memory of its own.
QScriptValue Inert(QScriptContext *, QScriptEngine *engine, void *type)
{
    return EmptyOf(engine, int(reinterpret_cast<quintptr>(type)));
}

QScriptValue InertMember(QScriptEngine *engine, int returnType, bool signal)
{
    QScriptValue function = engine->newFunction(Inert, reinterpret_cast<void *>(quintptr(returnType)));
    // A signal's connections are made and broken on the object itself.
    if (signal) {
        // Connecting a script function to a signal thus succeeds without effect: the signal is
        // never sent, and the connected function is not run by it.
        const QScriptValue none = engine->newFunction(Inert, reinterpret_cast<void *>(quintptr(QMetaType::Void)));
        function.setProperty(QStringLiteral("connect"), none);
        function.setProperty(QStringLiteral("disconnect"), none);
    }
    return function;
}

// The members a runtime object offers scripts, from the given depth of its
// class on, each doing nothing: the check runs the script, and the designer
// has no plant to act on.
void AddMembers(QScriptEngine *engine, QScriptValue &object, const QMetaObject &meta, bool inherited)
{
    // Without inherited members the loop starts at the class's own methods; with them it starts at
    // index 0 and takes in all base classes. The same holds for the properties below.
    for (int i = inherited ? 0 : meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.access() != QMetaMethod::Public)
            continue;
        const QString name = QString::fromLatin1(method.name());
        // The first entry of a name stays: overloads share one function, and members the caller
        // has set before are kept.
        if (!object.property(name).isValid())
            object.setProperty(name, InertMember(engine, method.returnType(),
                                                 method.methodType() == QMetaMethod::Signal));
    }
    for (int i = inherited ? 0 : meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        // Properties are plain values, set without asking, so one replaces a method of the same
        // name. A script can assign to it, and nothing else happens.
        object.setProperty(QString::fromLatin1(property.name()), EmptyOf(engine, property.userType()));
    }
}

QScriptValue StandIn(QScriptEngine *engine, const QMetaObject &meta)
{
    QScriptValue object = engine->newObject();
    AddMembers(engine, object, meta, false);
    return object;
}

// A page's "form": the page widget, a widget with the members the runtime
// declares for its pages.
QScriptValue FormStandIn(QScriptEngine *engine)
{
    QScriptValue form = engine->newObject();
    for (const QString &member : RptScriptEngine::FormMembers()) {
        // Splits a declaration into type and name. From "signal void opened(int)" the first 7
        // characters go; the space is then at 4 and the bracket at 11, which gives the type void
        // and the name opened.
        QString signature = member;
        const bool signal = signature.startsWith(QLatin1String("signal "));
        if (signal)
            signature.remove(0, 7);
        const int space = signature.indexOf(QLatin1Char(' '));
        const int paren = signature.indexOf(QLatin1Char('('));
        const QString name = signature.mid(space + 1, paren - space - 1);
        const int type = QMetaType::type(signature.left(space).toLatin1());
        // A type name unknown to Qt's type system is treated as void, so the member returns
        // undefined.
        form.setProperty(name, InertMember(engine, type == QMetaType::UnknownType ? int(QMetaType::Void) : type,
                                           signal));
    }
    // Comes after the declared members, so that a widget method of the same name does not displace
    // them.
    AddMembers(engine, form, QWidget::staticMetaObject, true);
    // Every object of the runtime's answers these.
    form.setProperty(QStringLiteral("findChild"), InertMember(engine, QMetaType::Void, false));
    form.setProperty(QStringLiteral("findChildren"), InertMember(engine, QMetaType::QVariantList, false));
    return form;
}

// The names the runtime declares for a script of this kind, in the order it
// declares them: a later name takes the place of an earlier one.
void DeclareHosts(QScriptEngine *engine, ScriptWrap how, const QStringList &pageShapes)
{
    // Sets everything as properties of the global object. For a page, a shape named form would
    // replace the page object, and a variable with the name of a shape would replace the shape.
    QScriptValue global = engine->globalObject();
    if (how == ScriptWrap::Application) {
        for (const QString &name : GlobalScriptFunctionNames())
            global.setProperty(name, engine->newFunction(Inert, reinterpret_cast<void *>(quintptr(QMetaType::Void))));
    } else {
        // Pure functions of text and numbers: the check runs the runtime's own.
        RptScriptEngine::AddPageFunctions(engine);
    }
    global.setProperty(QStringLiteral("app"), StandIn(engine, MYObj::staticMetaObject));
    if (how == ScriptWrap::Page) {
        global.setProperty(QStringLiteral("form"), FormStandIn(engine));
        for (const QString &name : pageShapes)
            global.setProperty(name, StandIn(engine, CHMIShapeCompHost::staticMetaObject));
    }
    // The project's variables that scripts see as objects of their own.
    if (const CWorkSpaceObj *project = CWorkSpaceObj::Active()) {
        for (const CGVParamObj *tag : project->Params())
            if (tag && project->IsVarHostTag(tag->m_strName))
                global.setProperty(tag->m_strName, StandIn(engine, CHMIVarHost::staticMetaObject));
    }
}
}

CHMICodeEditor::CheckResult CHMICodeEditor::checkScript(const QString &text, bool projectScript,
                                                        const QString &library, const QString &functionFile,
                                                        const QStringList &pageShapes)
{
    CheckResult result;
    const int editorLines = ScriptLineBreaks(text) + 1;

    QScriptEngine engine;
    // Lets Qt handle pending events about every 100 ms during evaluation, so that windows stay
    // responsive and timers can fire while a script runs long.
    engine.setProcessEventsInterval(100);
    ScriptTimeGuard guard(&engine);
    DeclareHosts(&engine, projectScript ? ScriptWrap::Application : ScriptWrap::Page, pageShapes);

    // Has to be asked before the errors are looked at: an evaluation that was cut off may leave an
    // exception, which would otherwise be reported as the script's own mistake.
    auto stopped = [&] {
        if (!guard.Expired())
            return false;
        engine.clearExceptions();
        result.verdict = CheckResult::TimeLimit;
        result.message = QCoreApplication::translate("CHMICodeEditor",
                                                     "The script was stopped at the time limit of %1 ms.")
                             .arg(g_checkTimeLimit);
        return true;
    };

    // The functions beside the program come first; its lines follow the editor's.
    if (!functionFile.isEmpty()) {
        // A syntax check runs nothing and gives a column as well; failures during evaluation are
        // reported with a line only.
        const QScriptSyntaxCheckResult syntax = QScriptEngine::checkSyntax(functionFile);
        if (syntax.state() != QScriptSyntaxCheckResult::Valid) {
            result.verdict = CheckResult::SyntaxError;
            result.line = editorLines + syntax.errorLineNumber();
            result.column = syntax.errorColumnNumber();
            result.message = syntax.errorMessage();
            return result;
        }
        // The functions and the script are armed separately, each with the full limit, so a check
        // may take about twice that time.
        guard.Arm(g_checkTimeLimit);
        const QScriptValue value = engine.evaluate(functionFile);
        guard.Disarm();
        if (stopped())
            return result;
        if (value.isError() || engine.hasUncaughtException()) {
            // An uncaught exception is preferred to the returned value, which may be an error
            // object without anything having been thrown.
            const QScriptValue error = engine.hasUncaughtException() ? engine.uncaughtException() : value;
            result.verdict = CheckResult::EvaluationError;
            result.line = editorLines + error.property(QStringLiteral("lineNumber")).toInt32();
            result.message = error.toString();
            engine.clearExceptions();
            return result;
        }
    }

    // The runtime runs nothing of a blank script.
    const QString body = projectScript ? text.trimmed() : text;
    if (body.trimmed().isEmpty())
        return result;
    const int skipped = projectScript ? LeadingLineBreaks(text) : 0;
    const ScriptProgram program =
        WrapScript(body, library, projectScript ? ScriptWrap::Application : ScriptWrap::Page);
    // Lines past the script's end (the wrapper's close) count as its last.
    const int bodyLines = ScriptLineBreaks(body) + 1;
    auto editorLine = [&](int programLine) {
        const int line = program.ScriptLine(programLine);
        return line >= 1 ? qMin(line, bodyLines) + skipped : line;
    };

    const QScriptSyntaxCheckResult syntax = QScriptEngine::checkSyntax(program.text);
    if (syntax.state() != QScriptSyntaxCheckResult::Valid) {
        result.verdict = CheckResult::SyntaxError;
        result.line = editorLine(syntax.errorLineNumber());
        result.column = syntax.errorColumnNumber();
        result.message = syntax.errorMessage();
        return result;
    }

    guard.Arm(g_checkTimeLimit);
    QScriptValue value = engine.evaluate(program.text, QString(), 1);
    // main() is called only after the program has loaded without error and within the limit. Both
    // evaluations run under the same arming, so they share one limit.
    if (!value.isError() && !engine.hasUncaughtException() && program.callMain && !guard.Expired())
        value = engine.evaluate(QStringLiteral("main()"));
    guard.Disarm();
    if (stopped())
        return result;
    if (value.isError() || engine.hasUncaughtException()) {
        const QScriptValue error = engine.hasUncaughtException() ? engine.uncaughtException() : value;
        result.verdict = CheckResult::EvaluationError;
        result.line = editorLine(error.property(QStringLiteral("lineNumber")).toInt32());
        result.message = error.toString();
        engine.clearExceptions();
    }
    return result;
}

// If the function file cannot be opened, its text stays empty and checkScript leaves that step
// out; without an active project the library is empty too.
void CHMICodeEditor::Code9()
{
    QString functions;
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/Config/ScriptFunc.js"));
    if (file.open(QIODevice::ReadOnly)) {
        QTextStream stream(&file);
        functions = stream.readAll();
    }
    const CWorkSpaceObj *project = CWorkSpaceObj::Active();
    const QString library = project ? project->m_strScriptLib : QString();
    // Takes scriptText(), since the object characters of the marks would count as syntax errors.
    const CheckResult result = checkScript(scriptText(), m_bProjectScript, library, functions, m_pageShapes);
    switch (result.verdict) {
    case CheckResult::SyntaxError:
        ShowBox(QMessageBox::Critical, tr("Error"),
                QStringLiteral("%1 %2 %3").arg(result.line).arg(result.column).arg(result.message));
        break;
    case CheckResult::EvaluationError:
        ShowBox(QMessageBox::Critical, tr("Tips"), QStringLiteral("%1: %2").arg(result.line).arg(result.message));
        break;
    case CheckResult::TimeLimit:
        ShowBox(QMessageBox::Critical, tr("Tips"), result.message);
        break;
    case CheckResult::Ok:
        ShowBox(QMessageBox::Information, tr("Tips"), QStringLiteral("%0").arg(tr("It's OK\uFF01")));
        break;
    }
}

// ---- clipboard ----

void CHMICodeEditor::DoCut()
{
    // Fetches its text through createMimeDataFromSelection, so marks within the selection are not
    // copied along.
    cut();
}

void CHMICodeEditor::DoCopy()
{
    copy();
}

void CHMICodeEditor::DoPaste()
{
    paste();
}

void CHMICodeEditor::DoDelete()
{
    // Empties the whole document, not just the selection, and QTextEdit drops the undo history
    // with it.
    clear();
}

void CHMICodeEditor::DoSelectAll()
{
    selectAll();
}
