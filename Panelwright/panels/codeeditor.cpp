/*
 * Draws a line-number gutter in the left viewport margin of a plain-text editor and a band behind
 * the cursor's line. Signals of the base class drive it: a new block count resets the margin, an
 * update request scrolls or repaints the gutter, and a cursor move rebuilds the band. The gutter
 * widget holds no text of its own; its paint event calls back into the editor, which knows the
 * block geometry.
 */
#include "Panelwright/panels/codeeditor.h"

#include <QtGui/QPainter>
#include <QtGui/QTextBlock>

CodeEditor::CodeEditor(QWidget *parent) : QPlainTextEdit(parent), m_lineNumberArea(new LineNumberArea(this))
{
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CodeEditor::updateLineNumberAreaWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &CodeEditor::updateLineNumberArea);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CodeEditor::highlightCurrentLine);
    // The signals fire on later changes, so the margin and the band for the still empty document
    // are set by hand.
    updateLineNumberAreaWidth(0);
    highlightCurrentLine();
}

int CodeEditor::lineNumberAreaWidth() const
{
    // Counts decimal digits by repeated division: 120 blocks go 120, 12, 1, which gives 3 digits
    // and a width of 3 pixels plus three times a "9".
    int n = qMax(1, blockCount());
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return 3 + digits * fontMetrics().horizontalAdvance(QLatin1Char('9'));
}

void CodeEditor::updateLineNumberAreaWidth(int)
{
    setViewportMargins(lineNumberAreaWidth(), 0, 0, 0);
}

void CodeEditor::updateLineNumberArea(const QRect &rect, int dy)
{
    // A vertical scroll shifts the pixels already painted, so just the strip that comes into view
    // needs painting; otherwise the changed band of rows is repainted.
    if (dy != 0)
        m_lineNumberArea->scroll(0, dy);
    else
        m_lineNumberArea->update(0, rect.y(), m_lineNumberArea->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        updateLineNumberAreaWidth(0);
}

void CodeEditor::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    // No layout manages the gutter, so it is placed by hand over the margin after the base class
    // has handled the resize.
    const QRect contents = contentsRect();
    m_lineNumberArea->setGeometry(QRect(contents.left(), contents.top(), lineNumberAreaWidth(), contents.height()));
}

void CodeEditor::highlightCurrentLine()
{
    QList<QTextEdit::ExtraSelection> selections;
    if (!isReadOnly()) {
        QTextEdit::ExtraSelection selection;
        selection.format.setBackground(QColor(Qt::lightGray).lighter(120));
        selection.format.setProperty(QTextFormat::FullWidthSelection, true);
        selection.cursor = textCursor();
        // Without a selection the full-width format marks the cursor's own line, even while the
        // user has several lines selected.
        selection.cursor.clearSelection();
        selections.append(selection);
    }
    setExtraSelections(selections);
}

void CodeEditor::lineNumberAreaPaintEvent(QPaintEvent *event)
{
    QPainter painter(m_lineNumberArea);
    const QRect area = event->rect();
    painter.fillRect(area, Qt::lightGray);

    QTextBlock block = firstVisibleBlock();
    int number = block.blockNumber();
    int top = int(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + int(blockBoundingRect(block).height());
    const int textHeight = fontMetrics().height();
    painter.setPen(Qt::black);
    while (block.isValid() && top <= area.bottom()) {
        // Hidden blocks are not drawn but still advance the number, so the lines after them keep
        // their true numbers.
        if (block.isVisible() && bottom >= area.top())
            painter.drawText(0, top, m_lineNumberArea->width(), textHeight, Qt::AlignRight,
                             QString::number(number + 1));
        block = block.next();
        top = bottom;
        bottom = top + int(blockBoundingRect(block).height());
        ++number;
    }
}

QSize LineNumberArea::sizeHint() const
{
    return QSize(m_editor->lineNumberAreaWidth(), 0);
}

void LineNumberArea::paintEvent(QPaintEvent *event)
{
    m_editor->lineNumberAreaPaintEvent(event);
}
