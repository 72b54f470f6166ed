#include "shapes/controls/gvlistboxcontrol.h"

#include <QRegularExpression>

CGVListBoxControl::CGVListBoxControl(QWidget* parent, CGVDrawShape* shape)
    : CGVQtControl<QListWidget>(parent, shape)
{
}

CGVListBoxControl::~CGVListBoxControl() = default;

void CGVListBoxControl::GetWindowText(QString& text) const
{
    text = QString::number(currentRow());
}

void CGVListBoxControl::SetPromptText(const QString& text)
{
    m_strPromptText = text;
    static const QRegularExpression separators(QStringLiteral("[\\n|\\r]"));
    clear();
    addItems(text.split(separators, Qt::SkipEmptyParts));
}

void CGVListBoxControl::ApplyWindowText(const QString& text)
{
    setCurrentRow(text.toInt());
}
