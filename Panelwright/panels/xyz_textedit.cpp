#include "Panelwright/panels/xyz_textedit.h"

#include <QtCore/QDebug>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QScrollBar>

XYZ_TextEdit::XYZ_TextEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

void XYZ_TextEdit::installCompleter(QCompleter *completer)
{
    if (m_completer)
        m_completer->disconnect(this);
    m_completer = completer;
    if (!completer)
        return;
    completer->setWidget(this);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    connect(completer, QOverload<const QString &>::of(&QCompleter::activated), this, &XYZ_TextEdit::insertCompletion);
}

QCompleter *XYZ_TextEdit::currentCompleter() const
{
    return m_completer;
}

void XYZ_TextEdit::insertCompletion(const QString &completion)
{
    if (!m_completer || m_completer->widget() != this)
        return;
    QTextCursor cursor = textCursor();
    const int extra = completion.length() - m_completer->completionPrefix().length();
    cursor.movePosition(QTextCursor::Left);
    cursor.movePosition(QTextCursor::EndOfWord);
    cursor.insertText(completion.right(extra));
    setTextCursor(cursor);

    // Every other spelling of the word, as a whole word, takes the
    // completion's, as one undo step. The search goes on after each
    // replacement, so the replacement itself is never found again.
    auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    QTextDocument *doc = document();
    QTextCursor edit(doc);
    edit.beginEditBlock();
    QTextCursor found = doc->find(completion, 0);
    while (!found.isNull()) {
        const int start = found.selectionStart();
        const int end = found.selectionEnd();
        const bool whole = (start == 0 || !isWordChar(doc->characterAt(start - 1)))
                           && !isWordChar(doc->characterAt(end));
        if (whole && found.selectedText() != completion)
            found.insertText(completion);
        else
            found.setPosition(end);
        found = doc->find(completion, found);
    }
    edit.endEditBlock();
}

void XYZ_TextEdit::focusInEvent(QFocusEvent *event)
{
    if (m_completer)
        m_completer->setWidget(this);
    QTextEdit::focusInEvent(event);
}

QString XYZ_TextEdit::wordBeforeCursor() const
{
    QTextCursor cursor = textCursor();
    while (!cursor.atStart() && !cursor.atBlockStart()
           && !cursor.selectedText().startsWith(QLatin1Char('[')))
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
    return cursor.selectedText().trimmed().remove(QLatin1Char('['));
}

void XYZ_TextEdit::keyPressEvent(QKeyEvent *event)
{
    if (m_completer && m_completer->popup()->isVisible()) {
        switch (event->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            event->ignore();
            return;
        default:
            break;
        }
    }
    const bool shortcut = (event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_E;
    if (!m_completer || !shortcut)
        QTextEdit::keyPressEvent(event);

    const bool ctrlOrShift = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    if (!m_completer || (ctrlOrShift && event->text().isEmpty()))
        return;

    const QString prefix = wordBeforeCursor();
    qDebug() << "completion prefix" << prefix;

    static const QString wordEnd = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?,/;']\\-=");
    const bool otherModifier = event->modifiers() & ~(Qt::ControlModifier | Qt::ShiftModifier);
    if (!shortcut
        && (otherModifier || event->text().isEmpty() || prefix.length() < 3
            || wordEnd.contains(event->text().right(1)))) {
        m_completer->popup()->hide();
        return;
    }
    if (prefix != m_completer->completionPrefix()) {
        m_completer->setCompletionPrefix(prefix);
        m_completer->popup()->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    }
    QRect rect = cursorRect();
    rect.setWidth(m_completer->popup()->sizeHintForColumn(0)
                  + m_completer->popup()->verticalScrollBar()->sizeHint().width());
    m_completer->complete(rect);
}
