#include "Panelwright/panels/xyz_texteditor.h"

#include "Panelwright/forms/ui_xyz_texteditor.h"
#include "Panelwright/panels/xyz_textedit.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextList>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QColorDialog>

XYZ_TextEditor::XYZ_TextEditor(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui_XYZ_TextEditor)
{
    m_ui->setupUi(this);

    connect(m_ui->btnTextBold, &QAbstractButton::clicked, this, [this] { textBold(); });
    connect(m_ui->btnTextItalic, &QAbstractButton::clicked, this, [this] { textItalic(); });
    connect(m_ui->btnUnderline, &QAbstractButton::clicked, this, [this] { textUnderline(); });
    // textAlign tells the buttons apart by sender().
    connect(m_ui->btnAlignLeft, SIGNAL(clicked()), this, SLOT(textAlign()));
    connect(m_ui->btnAlignCenter, SIGNAL(clicked()), this, SLOT(textAlign()));
    connect(m_ui->btnAlignRight, SIGNAL(clicked()), this, SLOT(textAlign()));
    connect(m_ui->btnAlignJustify, SIGNAL(clicked()), this, SLOT(textAlign()));
    connect(m_ui->btnTextColor, &QAbstractButton::clicked, this, [this] { textColor(); });

    m_ui->comboStyle->addItem(tr("Standard"));
    m_ui->comboStyle->addItem(tr("Bullet List (Disc)"));
    m_ui->comboStyle->addItem(tr("Bullet List (Circle)"));
    m_ui->comboStyle->addItem(tr("Bullet List (Square)"));
    m_ui->comboStyle->addItem(tr("Ordered List (Decimal)"));
    m_ui->comboStyle->addItem(tr("Ordered List (Alpha lower)"));
    m_ui->comboStyle->addItem(tr("Ordered List (Alpha upper)"));
    connect(m_ui->comboStyle, QOverload<int>::of(&QComboBox::activated), this, &XYZ_TextEditor::textStyle);

    connect(m_ui->comboFont, QOverload<const QString &>::of(&QComboBox::activated), this,
            &XYZ_TextEditor::textFamily);

    m_ui->comboSize->clear();
    const QList<int> sizes = QFontDatabase::standardSizes();
    for (int size : sizes)
        m_ui->comboSize->addItem(QString::number(size));
    connect(m_ui->comboSize, QOverload<const QString &>::of(&QComboBox::activated), this,
            &XYZ_TextEditor::textSize);
    m_ui->comboSize->setCurrentIndex(
        m_ui->comboSize->findText(QString::number(QApplication::font().pointSize())));

    textEdit = m_ui->textEdit;
    syncFontControls(textEdit->font());
    syncAlignmentButtons(textEdit->alignment());
    textEdit->setFocus(Qt::OtherFocusReason);

    m_alignGroup = new QButtonGroup(this);
    m_alignGroup->setExclusive(true);
    m_alignGroup->addButton(m_ui->btnAlignLeft);
    m_alignGroup->addButton(m_ui->btnAlignCenter);
    m_alignGroup->addButton(m_ui->btnAlignRight);
    m_alignGroup->addButton(m_ui->btnAlignJustify);

    connect(textEdit, &QTextEdit::currentCharFormatChanged, this, &XYZ_TextEditor::currentCharFormatChanged);
    connect(textEdit, &QTextEdit::cursorPositionChanged, this, &XYZ_TextEditor::cursorPositionChanged);
    connect(m_ui->btnCut, &QAbstractButton::clicked, textEdit, &QTextEdit::cut);
    connect(m_ui->btnCopy, &QAbstractButton::clicked, textEdit, &QTextEdit::copy);
    connect(m_ui->btnPaste, &QAbstractButton::clicked, textEdit, &QTextEdit::paste);
    connect(m_ui->btnTextDirection, &QAbstractButton::clicked, this, [this] { textDirection(); });
}

XYZ_TextEditor::~XYZ_TextEditor()
{
    delete m_ui;
}

void XYZ_TextEditor::installCompleter(QCompleter *completer)
{
    textEdit->installCompleter(completer);
}

QCompleter *XYZ_TextEditor::currentCompleter() const
{
    return textEdit->currentCompleter();
}

void XYZ_TextEditor::applyCharFormat(const QTextCharFormat &format)
{
    QTextCursor cursor = textEdit->textCursor();
    const bool selected = cursor.hasSelection();
    if (!selected)
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    textEdit->mergeCurrentCharFormat(format);
    // Text typed next carries only what this format holds. With a selection
    // that would replace the selected text's whole format, so it keeps the
    // merged one.
    if (!selected)
        textEdit->setCurrentCharFormat(format);
}

void XYZ_TextEditor::textBold()
{
    QTextCharFormat format = textEdit->currentCharFormat();
    format.setFontWeight(m_ui->btnTextBold->isChecked() ? QFont::Bold : QFont::Normal);
    applyCharFormat(format);
}

void XYZ_TextEditor::textItalic()
{
    QTextCharFormat format = textEdit->currentCharFormat();
    format.setFontItalic(m_ui->btnTextItalic->isChecked());
    applyCharFormat(format);
}

void XYZ_TextEditor::textUnderline()
{
    QTextCharFormat format = textEdit->currentCharFormat();
    format.setFontUnderline(m_ui->btnUnderline->isChecked());
    applyCharFormat(format);
}

void XYZ_TextEditor::textFamily(const QString &family)
{
    QTextCharFormat format = textEdit->currentCharFormat();
    format.setFontFamily(family);
    format.setFontPointSize(m_ui->comboSize->currentText().toDouble());
    applyCharFormat(format);
}

void XYZ_TextEditor::textSize(const QString &size)
{
    const double points = size.toDouble();
    if (!(points > 0))
        return;
    QTextCharFormat format = textEdit->currentCharFormat();
    format.setFontFamily(m_ui->comboFont->currentFont().family());
    format.setFontPointSize(points);
    applyCharFormat(format);
}

void XYZ_TextEditor::textColor()
{
    auto *dialog = new QColorDialog(this);
    if (dialog->exec() == QDialog::Accepted) {
        QTextCharFormat format;
        format.setForeground(QBrush(dialog->selectedColor()));
        applyCharFormat(format);
    }
    delete dialog;
}

void XYZ_TextEditor::textAlign()
{
    const QString name = sender() ? sender()->objectName() : QString();
    if (name == QLatin1String("btnAlignLeft"))
        textEdit->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    else if (name == QLatin1String("btnAlignCenter"))
        textEdit->setAlignment(Qt::AlignHCenter);
    else if (name == QLatin1String("btnAlignRight"))
        textEdit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    else if (name == QLatin1String("btnAlignJustify"))
        textEdit->setAlignment(Qt::AlignJustify);
}

void XYZ_TextEditor::textStyle(int styleIndex)
{
    QTextCursor cursor = textEdit->textCursor();
    if (styleIndex == 0) {
        // Merging an object index of -1 clears nothing, so the block is
        // taken out of its list directly.
        if (QTextList *list = cursor.currentList()) {
            cursor.beginEditBlock();
            list->remove(cursor.block());
            cursor.endEditBlock();
        }
        return;
    }
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    switch (styleIndex) {
    case 2: style = QTextListFormat::ListCircle; break;
    case 3: style = QTextListFormat::ListSquare; break;
    case 4: style = QTextListFormat::ListDecimal; break;
    case 5: style = QTextListFormat::ListLowerAlpha; break;
    case 6: style = QTextListFormat::ListUpperAlpha; break;
    default: break;
    }
    cursor.beginEditBlock();
    QTextBlockFormat block = cursor.blockFormat();
    QTextListFormat list;
    if (cursor.currentList()) {
        list = cursor.currentList()->format();
    } else {
        list.setIndent(block.indent() + 1);
        block.setIndent(0);
        cursor.setBlockFormat(block);
    }
    list.setStyle(style);
    cursor.createList(list);
    cursor.endEditBlock();
}

void XYZ_TextEditor::textDirection()
{
    QTextCursor cursor = textEdit->textCursor();
    QTextBlockFormat block = cursor.blockFormat();
    QTextOption option = textEdit->document()->defaultTextOption();
    const Qt::LayoutDirection direction
        = m_ui->btnTextDirection->isChecked() ? Qt::RightToLeft : Qt::LeftToRight;
    option.setTextDirection(direction);
    block.setLayoutDirection(direction);
    textEdit->document()->setDefaultTextOption(option);
    cursor.setBlockFormat(block);
}

void XYZ_TextEditor::currentCharFormatChanged(const QTextCharFormat &format)
{
    syncFontControls(format.font());
}

void XYZ_TextEditor::cursorPositionChanged()
{
    syncAlignmentButtons(textEdit->alignment());
    m_ui->btnTextDirection->setChecked(textEdit->textCursor().blockFormat().layoutDirection() == Qt::RightToLeft);
}

void XYZ_TextEditor::syncFontControls(const QFont &font)
{
    m_ui->comboFont->setCurrentIndex(m_ui->comboFont->findText(QFontInfo(font).family()));
    m_ui->comboSize->setCurrentIndex(m_ui->comboSize->findText(QString::number(font.pointSizeF())));
    m_ui->btnTextBold->setChecked(font.weight() > 57);
    m_ui->btnTextItalic->setChecked(font.style() != QFont::StyleNormal);
    m_ui->btnUnderline->setChecked(font.underline());
}

void XYZ_TextEditor::syncAlignmentButtons(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignLeft)
        m_ui->btnAlignLeft->setChecked(true);
    else if (alignment & Qt::AlignHCenter)
        m_ui->btnAlignCenter->setChecked(true);
    else if (alignment & Qt::AlignRight)
        m_ui->btnAlignRight->setChecked(true);
    else if (alignment & Qt::AlignJustify)
        m_ui->btnAlignJustify->setChecked(true);
}
