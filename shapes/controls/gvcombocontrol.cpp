/*
 * Lets a combo box exchange its value as text, either the item's wording or its index, depending
 * on m_bIndexMode.
 */
#include "shapes/controls/gvcombocontrol.h"

#include <QIcon>
#include <QStringList>

CGVComboControl::CGVComboControl(QWidget* parent, CGVDrawShape* shape)
    : CGVQtControl<QComboBox>(parent, shape)
{
}

CGVComboControl::~CGVComboControl() = default;

void CGVComboControl::GetWindowText(QString& text) const
{
    // In index mode a box without a selection gives "-1".
    text = m_bIndexMode ? QString::number(currentIndex()) : currentText();
}

void CGVComboControl::SetPromptText(const QString& text)
{
    m_strPromptText = text;
    const QIcon icon(QStringLiteral(":/images/next.png"));
    clear();
    for (const QString& item : GVPromptItems(text))
        addItem(icon, item);
}

void CGVComboControl::ApplyWindowText(const QString& text)
{
    // Text that is no number converts to 0 and so selects the first item.
    if (m_bIndexMode)
        setCurrentIndex(text.toInt(nullptr, 10));
    else
        setCurrentText(text);
}

void CGVComboControl::ClearWidget()
{
    clear();
}
