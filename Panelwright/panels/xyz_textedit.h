#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QTextEdit>

class QCompleter;

// Text area of the rich-text editor. With a completer installed it offers
// completions of the word before the cursor (tag names after "["), and an
// accepted completion gives every occurrence of the word its spelling.
class XYZ_TextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit XYZ_TextEdit(QWidget *parent = nullptr);

    // Not owned; nullptr removes the completion.
    void installCompleter(QCompleter *completer);
    QCompleter *currentCompleter() const;

public slots:
    void insertCompletion(const QString &completion);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString wordBeforeCursor() const;

    QPointer<QCompleter> m_completer;
};
