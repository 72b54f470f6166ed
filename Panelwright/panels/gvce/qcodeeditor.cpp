#include "Panelwright/panels/gvce/qcodeeditor.h"

#include "Panelwright/panels/gvce/qcodeeditorhighlighter.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtGui/QTextBlock>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QScrollBar>

namespace gvce {

namespace {

const QString kIndent = QStringLiteral("    ");
const QString kWordEnd = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?,./;'[]\\-=");

// Style sheets take colours as their ARGB number without leading zeros.
QString hex(const QColor &color)
{
    return QString::number(color.rgba(), 16);
}

QString popupSheet(const QCodeEditorDesign &d, const QColor &selectionBorder, const QColor &selectionBack)
{
    QString sheet = QStringLiteral(
            "QListView {   border-top: %tpx solid #%border;   border-left: %lpx solid #%border;"
            "   border-right: %rpx solid #%border;   border-bottom: %bpx solid #%border;"
            "   background-color: #%back;   color: #%text;   outline: %focus;}"
            "QListView::item:selected {   padding: -1px;   border: 1px solid #%selbrd;"
            "   background-color: #%selback;   color: #%text;}"
            "QListView::item:!selected:hover {   background: transparent;}");
    const QMargins &b = d.intelliboxborder();
    sheet.replace(QStringLiteral("%border"), hex(d.intelliboxbordercolor()))
            .replace(QStringLiteral("%back"), hex(d.intelliboxbackcolor()))
            .replace(QStringLiteral("%text"), hex(d.intelliboxtextcolor()))
            .replace(QStringLiteral("%focus"), d.showfocusrect() ? QStringLiteral("dotted") : QStringLiteral("none"))
            .replace(QStringLiteral("%selbrd"), hex(selectionBorder))
            .replace(QStringLiteral("%selback"), hex(selectionBack))
            .replace(QStringLiteral("%t"), QString::number(b.top()))
            .replace(QStringLiteral("%r"), QString::number(b.right()))
            .replace(QStringLiteral("%b"), QString::number(b.bottom()))
            .replace(QStringLiteral("%l"), QString::number(b.left()));
    return sheet;
}

} // namespace

QCodeEditor::QCodeEditor(QWidget *parent) : QPlainTextEdit(parent)
{
    setAutoFillBackground(true);
    setFrameStyle(QFrame::NoFrame);
    QFont font(QStringLiteral("Monospace"), 10);
    font.setKerning(true);
    font.setStyleHint(QFont::TypeWriter);
    font.setStyleStrategy(QFont::PreferAntialias);
    setFont(font);

    m_highlighter = new QCodeEditorHighlighter(this);
    m_popup = new QCodeEditorPopup(this);
    m_completer = new QCompleter();
    m_completer->setWidget(this);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_completer->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
    m_completer->setPopup(m_popup);
    m_keywords = new QStandardItemModel(0, 1);
    m_filter = new QSortFilterProxyModel();
    m_filter->setSourceModel(m_keywords);
    m_filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_filter->setDynamicSortFilter(false);
    m_lineWidget = new QCodeEditorLineWidget(this);
    updateLineColumn(0);

    connect(m_completer, QOverload<const QString &>::of(&QCompleter::activated), this, &QCodeEditor::completeWord);
    connect(this, &QPlainTextEdit::updateRequest, this, &QCodeEditor::scrollLineColumn);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &QCodeEditor::updateLineColumn);
    connect(this, &QPlainTextEdit::textChanged, this, &QCodeEditor::textChanged);
}

QCodeEditor::~QCodeEditor()
{
    // The base class still changes the text while it is torn down; nothing
    // of this editor may answer that.
    disconnect(this, &QPlainTextEdit::textChanged, this, &QCodeEditor::textChanged);
    disconnect(this, &QPlainTextEdit::updateRequest, this, &QCodeEditor::scrollLineColumn);
    disconnect(this, &QPlainTextEdit::blockCountChanged, this, &QCodeEditor::updateLineColumn);
    // The highlighter refers to the rules and the design, and the completer
    // (which owns the popup) to the filter and the keyword model.
    delete m_highlighter;
    delete m_completer;
    delete m_filter;
    delete m_keywords;
}

int QCodeEditor::lineCount() const
{
    return document()->blockCount();
}

QString QCodeEditor::lineText(int line) const
{
    return document()->findBlockByLineNumber(line).text();
}

void QCodeEditor::setKeywordModel(QStandardItemModel *model)
{
    m_filter->setSourceModel(model);
    m_completer->setModel(m_filter);
}

void QCodeEditor::rehighlight()
{
    m_highlighter->rehighlight();
}

int QCodeEditor::lineColumnWidth() const
{
    int n = qMax(1, document()->blockCount());
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return m_design.linecolumnpadding().first + m_design.linecolumnpadding().second
            + digits * fontMetrics().horizontalAdvance(QLatin1Char('0'));
}

void QCodeEditor::setRules(const QList<QSyntaxRule> &rules)
{
    m_rules = rules;
    m_highlighter->rebuildFormats();
    m_highlighter->rehighlight();
}

void QCodeEditor::setDesign(const QCodeEditorDesign &design)
{
    m_design = design;
    setFont(m_design.editorfont());

    QPalette palette;
    palette.setBrush(QPalette::All, QPalette::Base, QBrush(m_design.editorbackcolor()));
    palette.setBrush(QPalette::All, QPalette::Text, QBrush(m_design.editortextcolor()));
    setPalette(palette);

    QString sheet = QStringLiteral(
            "QPlainTextEdit {   border-top: %tpx solid #%c;   border-right: %rpx solid #%c;"
            "   border-bottom: %bpx solid #%c;   border-left: %lpx solid #%c;}");
    const QMargins &b = m_design.editorborder();
    sheet.replace(QStringLiteral("%t"), QString::number(b.top()))
            .replace(QStringLiteral("%r"), QString::number(b.right()))
            .replace(QStringLiteral("%b"), QString::number(b.bottom()))
            .replace(QStringLiteral("%l"), QString::number(b.left()))
            .replace(QStringLiteral("%c"), hex(m_design.editorbordercolor()));
    setStyleSheet(sheet);

    m_popup->restyle();
    m_highlighter->rebuildFormats();
}

void QCodeEditor::addKeywords(const QStringList &keywords)
{
    for (const QString &keyword : keywords)
        m_keywords->appendRow(new QStandardItem(keyword));
    m_filter->setSourceModel(m_keywords);
    m_filter->sort(0, Qt::AscendingOrder);
    m_completer->setModel(m_filter);
}

void QCodeEditor::addKeyword(const QString &keyword)
{
    if (containsKeyword(keyword))
        return;
    m_keywords->appendRow(new QStandardItem(keyword));
    m_filter->sort(0, Qt::AscendingOrder);
}

void QCodeEditor::removeKeyword(const QString &keyword)
{
    const QList<QStandardItem *> found = m_keywords->findItems(keyword, Qt::MatchExactly | Qt::MatchCaseSensitive, 0);
    if (found.size() == 1)
        m_keywords->removeRow(found.first()->row());
}

bool QCodeEditor::containsKeyword(const QString &keyword) const
{
    return !m_keywords->findItems(keyword, Qt::MatchExactly | Qt::MatchCaseSensitive, 0).isEmpty();
}

void QCodeEditor::updateLineColumn(int)
{
    setViewportMargins(m_design.haslinecolumn() ? lineColumnWidth() : 0, 0, 0, 0);
}

void QCodeEditor::scrollLineColumn(const QRect &view, int scroll)
{
    if (!m_design.haslinecolumn()) {
        setViewportMargins(0, 0, 0, 0);
        return;
    }
    if (scroll != 0)
        m_lineWidget->scroll(0, scroll);
    else
        m_lineWidget->update(0, view.y(), m_lineWidget->width(), view.height());
    setViewportMargins(lineColumnWidth(), 0, 0, 0);
}

void QCodeEditor::completeWord(const QString &word)
{
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::Left);
    cursor.movePosition(QTextCursor::StartOfWord);
    cursor.select(QTextCursor::WordUnderCursor);
    cursor.removeSelectedText();
    cursor.insertText(word);
    setTextCursor(cursor);
}

void QCodeEditor::textChanged()
{
    emit lineChanged(textCursor().block());
}

void QCodeEditor::keyPressEvent(QKeyEvent *event)
{
    if (m_popup->isVisible()) {
        switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->ignore();
            return;
        default:
            break;
        }
    }

    const bool selection = textCursor().hasSelection();
    if (event->key() == Qt::Key_Tab && selection) {
        indentSelection();
        return;
    }
    if (event->key() == Qt::Key_Backtab && selection) {
        unindentSelection();
        return;
    }
    if (event->key() == Qt::Key_Tab) {
        QTextCursor cursor = textCursor();
        cursor.insertText(kIndent);
        setTextCursor(cursor);
        return;
    }

    QPlainTextEdit::keyPressEvent(event);
    QTextCursor word = textCursor();
    word.select(QTextCursor::WordUnderCursor);
    offerCompletion(event, word.selectedText());
}

void QCodeEditor::offerCompletion(QKeyEvent *event, const QString &word)
{
    if (event->key() == Qt::Key_Backspace && word.trimmed().isEmpty()) {
        m_popup->hide();
        return;
    }
    if ((event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) && event->text().isEmpty())
        return;
    if (event->text().isEmpty() || word.length() < m_threshold || kWordEnd.contains(event->text().right(1))) {
        m_popup->hide();
        return;
    }

    m_filter->setFilterRegularExpression(
            QRegularExpression(QLatin1Char('^') + word, QRegularExpression::CaseInsensitiveOption));
    m_popup->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    if (!m_popup->model() || m_popup->model()->rowCount() == 0) {
        m_popup->hide();
        return;
    }
    if (!m_popup->isVisible()) {
        QRect rect = cursorRect();
        rect.translate(lineColumnWidth() - fontMetrics().horizontalAdvance(word), 4);
        rect.setWidth(m_popup->sizeHintForColumn(0) + m_popup->verticalScrollBar()->sizeHint().width());
        m_completer->complete(rect);
    }
}

// The lines the selection touches.
static int selectedLines(const QTextCursor &cursor)
{
    return cursor.selectedText().count(QChar(QChar::ParagraphSeparator)) + 1;
}

void QCodeEditor::indentSelection()
{
    QTextCursor cursor = textCursor();
    const int lines = selectedLines(cursor);
    if (lines == 1)
        return;
    cursor.setPosition(cursor.selectionStart());
    cursor.movePosition(QTextCursor::StartOfBlock);
    const int blockStart = cursor.position();
    const int first = cursor.blockNumber();
    cursor.beginEditBlock();
    for (int i = 0; i < lines; ++i) {
        cursor.insertText(kIndent);
        cursor.movePosition(QTextCursor::NextBlock);
    }
    cursor.endEditBlock();

    const QTextBlock last = document()->findBlockByNumber(first + lines - 1);
    QTextCursor selected(document());
    selected.setPosition(last.position() + last.length() - 1);
    selected.setPosition(blockStart, QTextCursor::KeepAnchor);
    setTextCursor(selected);
}

void QCodeEditor::unindentSelection()
{
    QTextCursor cursor = textCursor();
    const int lines = selectedLines(cursor);
    if (lines == 1)
        return;
    const QTextBlock firstBlock = document()->findBlock(cursor.selectionStart());
    const int first = firstBlock.blockNumber();
    cursor.beginEditBlock();
    for (int i = 0; i < lines; ++i) {
        const QTextBlock block = document()->findBlockByNumber(first + i);
        const QString text = block.text();
        int n = 0;
        while (n < 4 && n < text.size() && text.at(n).isSpace())
            ++n;
        if (n == 0)
            continue;
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + n, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();

    const QTextBlock last = document()->findBlockByNumber(first + lines - 1);
    QTextCursor selected(document());
    selected.setPosition(last.position() + last.length() - 1);
    selected.setPosition(document()->findBlockByNumber(first).position(), QTextCursor::KeepAnchor);
    setTextCursor(selected);
}

void QCodeEditor::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Tab)
        return;
    QPlainTextEdit::keyReleaseEvent(event);
}

void QCodeEditor::paintEvent(QPaintEvent *event)
{
    QPlainTextEdit::paintEvent(event);
}

void QCodeEditor::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    if (m_design.haslinecolumn()) {
        const QRect contents = contentsRect();
        setViewportMargins(lineColumnWidth(), 0, 0, 0);
        m_lineWidget->setGeometry(QRect(contents.left(), contents.top(), lineColumnWidth(), contents.height()));
    } else {
        setViewportMargins(0, 0, 0, 0);
        m_lineWidget->setGeometry(QRect(0, 0, 0, 0));
    }
}

QCodeEditorLineWidget::QCodeEditorLineWidget(QCodeEditor *editor)
    : QWidget(editor), m_editor(editor), m_viewport(editor->viewport())
{
}

QSize QCodeEditorLineWidget::sizeHint() const
{
    return m_editor->design().haslinecolumn() ? QSize(m_editor->lineColumnWidth(), 0) : QSize(0, 0);
}

void QCodeEditorLineWidget::paintEvent(QPaintEvent *event)
{
    const QCodeEditorDesign &design = m_editor->design();
    if (!design.haslinecolumn())
        return;

    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, design.linecolumnbackcolor());
    painter.setPen(design.linecolumnseparatorcolor());
    const int x = area.right() - area.left();
    painter.drawLine(x, 0, x, height() - 1);

    painter.setPen(design.linecolumntextcolor());
    const int offset = design.firstlineone() ? 1 : 0;
    const int cursorLine = m_editor->textCursor().blockNumber();
    QTextBlock block = m_editor->firstVisibleBlock();
    int number = block.blockNumber() + offset;
    int top = int(m_editor->blockBoundingGeometry(block).translated(m_editor->contentOffset()).top());
    int bottom = top + int(m_editor->blockBoundingRect(block).height());
    const int textHeight = fontMetrics().height();
    while (block.isValid() && top <= area.bottom()) {
        if (block.isVisible() && bottom >= area.top()) {
            const bool current = number == cursorLine + offset;
            if (current)
                painter.setPen(design.activelinecolor());
            painter.drawText(QRect(0, top, width(), textHeight), Qt::AlignCenter, QString::number(number));
            if (current)
                painter.setPen(design.linecolumntextcolor());
        }
        block = block.next();
        top = bottom;
        bottom = top + int(m_editor->blockBoundingRect(block).height());
        ++number;
    }
}

QCodeEditorPopup::QCodeEditorPopup(QCodeEditor *editor) : QListView(editor), m_editor(editor)
{
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    restyle();
}

void QCodeEditorPopup::restyle()
{
    const QCodeEditorDesign &d = m_editor->design();
    m_normalSheet = popupSheet(d, d.intelliboxselectionbordercolor(), d.intelliboxselectionbackcolor());
    m_pressedSheet = popupSheet(d, d.intelliboxpressbordercolor(), d.intelliboxpressbackcolor());
    setStyleSheet(m_normalSheet);
    setFixedSize(d.popupsize());
    setFont(d.intelliboxfont());
}

bool QCodeEditorPopup::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QModelIndex index = indexAt(static_cast<QMouseEvent *>(event)->pos());
        if (index.isValid()) {
            setCurrentIndex(index);
            selectionModel()->clearSelection();
            selectionModel()->select(index, QItemSelectionModel::Select);
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (selectionModel() && selectionModel()->hasSelection())
            setStyleSheet(m_pressedSheet);
        break;
    case QEvent::MouseButtonRelease:
        setStyleSheet(m_normalSheet);
        break;
    default:
        break;
    }
    return QListView::viewportEvent(event);
}

} // namespace gvce
