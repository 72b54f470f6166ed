/*
 * Paints the line numbers beside the script editor, in step with its scrolling. It finds the first
 * text block in view, then walks down block by block, adding up heights, until it passes the area
 * to repaint. The width comes from sizeHint, so the numbers line up with the space the gutter asks
 * for.
 */
#include "Panelwright/panels/qlinenumberarea.h"

#include "Panelwright/panels/chmicodeeditor.h"
#include "Panelwright/panels/qsyntaxstyle.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtWidgets/QScrollBar>

QLineNumberArea::QLineNumberArea(CHMICodeEditor *editor) : QWidget(editor), m_codeEditParent(editor)
{
}

QSize QLineNumberArea::sizeHint() const
{
    if (!m_codeEditParent)
        return QWidget::sizeHint();
    int digits = 1;
    int max = qMax(1, m_codeEditParent->document()->blockCount());
    // Counts the decimal digits: 250 goes to 25, then 2, giving 3 digits.
    while (max >= 10) {
        max /= 10;
        ++digits;
    }
    const int space = 13 + QFontMetrics(m_codeEditParent->font()).horizontalAdvance(QLatin1Char('9')) * digits;
    return {space, 0};
}

void QLineNumberArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(215, 215, 215));

    QTextDocument *document = m_codeEditParent->document();
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    const int scroll = m_codeEditParent->verticalScrollBar()->value();
    const QRect viewport = m_codeEditParent->viewport()->geometry();

    // The first block whose layout rectangle, placed on the viewport, meets it.
    QTextBlock block = document->firstBlock();
    // Block and index must move together, as the index gives both the printed number and the match
    // with the cursor's line. If no block meets the viewport, both stay at the first one.
    int index = 0;
    for (QTextBlock b = document->firstBlock(); b.isValid(); b = b.next()) {
        QRectF r = layout->blockBoundingRect(b).translated(viewport.topLeft()).translated(0, -scroll);
        if (viewport.intersects(r.toRect())) {
            block = b;
            index = b.blockNumber();
            break;
        }
    }
    if (!block.isValid())
        return;

    int top = int(layout->blockBoundingRect(block).top() - scroll);
    int bottom = top + int(layout->blockBoundingRect(block).height());
    const int current = m_codeEditParent->textCursor().blockNumber();
    const int width = sizeHint().width();
    const int lineHeight = QFontMetrics(m_codeEditParent->font()).height();
    painter.setFont(m_codeEditParent->font());
    while (block.isValid() && top <= event->rect().bottom()) {
        // Hidden blocks and those above the repainted area draw nothing but still advance the
        // index, so later numbers stay right.
        if (block.isVisible() && bottom >= event->rect().top()) {
            QColor colour;
            if (m_syntaxStyle)
                colour = m_syntaxStyle
                             ->formatOfStyle(index == current ? QStringLiteral("CurrentLineNumber")
                                                              : QStringLiteral("LineNumber"))
                             .foreground()
                             .color();
            painter.setPen(colour);
            // Starting at -5 with the full width leaves 5 pixels free to the right of the
            // right-aligned number.
            painter.drawText(-5, top, width, lineHeight, Qt::AlignRight, QString::number(index + 1));
        }
        block = block.next();
        // Checked before the layout is asked for the next block's height, as the last block has no
        // successor.
        if (!block.isValid())
            break;
        top = bottom;
        bottom = top + int(layout->blockBoundingRect(block).height());
        ++index;
    }
}
