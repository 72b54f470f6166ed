#pragma once

#include <QtWidgets/QWidget>

class QButtonGroup;
class QCompleter;
class QTextCharFormat;
class Ui_XYZ_TextEditor;
class XYZ_TextEdit;

// Rich-text editor: a format toolbar above an XYZ_TextEdit, the toolbar kept
// in step with the format at the cursor. Callers load and read the HTML
// through textEdit.
class XYZ_TextEditor : public QWidget
{
    Q_OBJECT
public:
    explicit XYZ_TextEditor(QWidget *parent = nullptr);
    ~XYZ_TextEditor() override;

    void installCompleter(QCompleter *completer);
    QCompleter *currentCompleter() const;

    XYZ_TextEdit *textEdit = nullptr;

public slots:
    void textBold();
    void textItalic();
    void textUnderline();
    void textAlign();
    void textColor();
    void textStyle(int styleIndex);
    void textFamily(const QString &family);
    void textSize(const QString &size);
    void currentCharFormatChanged(const QTextCharFormat &format);
    void cursorPositionChanged();
    void textDirection();

private:
    void applyCharFormat(const QTextCharFormat &format);
    void syncFontControls(const QFont &font);
    void syncAlignmentButtons(Qt::Alignment alignment);

    Ui_XYZ_TextEditor *m_ui = nullptr;
    QButtonGroup *m_alignGroup = nullptr;
};
