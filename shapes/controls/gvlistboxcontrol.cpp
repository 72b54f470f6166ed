/*
 * Presents the current row of a QListWidget as the control's text and rebuilds the items from the
 * prompt text.
 */
#include "shapes/controls/gvlistboxcontrol.h"

#include <QStringList>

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
    // Without this the new items would follow the old ones.
    clear();
    addItems(GVPromptItems(text));
}

void CGVListBoxControl::ApplyWindowText(const QString& text)
{
    // Text that is no number converts to 0, the first row; -1 selects none.
    setCurrentRow(text.toInt());
}

void CGVListBoxControl::ClearWidget()
{
    clear();
}
