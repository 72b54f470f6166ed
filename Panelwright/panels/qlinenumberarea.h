#pragma once

#include <QtWidgets/QWidget>

class CHMICodeEditor;
class QSyntaxStyle;

// The line-number gutter at the left edge of the script editor.
class QLineNumberArea : public QWidget
{
    Q_OBJECT

public:
    explicit QLineNumberArea(CHMICodeEditor *editor);

    // 13 pixels plus one "9" per decimal digit of the line count.
    QSize sizeHint() const override;

    void setSyntaxStyle(QSyntaxStyle *style) { m_syntaxStyle = style; }
    QSyntaxStyle *syntaxStyle() const { return m_syntaxStyle; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CHMICodeEditor *m_codeEditParent;
    QSyntaxStyle *m_syntaxStyle = nullptr;
};
