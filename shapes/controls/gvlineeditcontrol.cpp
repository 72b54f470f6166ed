/*
 * Adapts a QLineEdit to the common control interface by reading, writing and clearing its text.
 */
#include "shapes/controls/gvlineeditcontrol.h"

CGVLineEditControl::CGVLineEditControl(QWidget* parent, CGVDrawShape* shape)
    : CGVQtControl<QLineEdit>(parent, shape)
{
}

CGVLineEditControl::~CGVLineEditControl() = default;

void CGVLineEditControl::GetWindowText(QString& text) const
{
    // The parameter hides the member function text(), so the call needs the class name.
    text = QLineEdit::text();
}

void CGVLineEditControl::ApplyWindowText(const QString& text)
{
    setText(text);
}

void CGVLineEditControl::ClearWidget()
{
    setText(QString());
}
