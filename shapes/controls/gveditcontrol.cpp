#include "shapes/controls/gveditcontrol.h"

CGVEditControl::CGVEditControl(QWidget* parent, CGVDrawShape* shape)
    : CGVQtControl<QTextEdit>(parent, shape)
{
}

CGVEditControl::~CGVEditControl() = default;

int CGVEditControl::CreateControl(QWidget*, int, unsigned long, GVPRect rect)
{
    if (rect.right != GVP_RECT_EMPTY && rect.bottom != GVP_RECT_EMPTY)
        m_rcControl = rect;
    return 1;
}

void CGVEditControl::GetWindowText(QString& text) const
{
    text = toPlainText();
}

void CGVEditControl::setText(const QString& text)
{
    m_strPrevText = text;
    QTextEdit::setText(text);
}

void CGVEditControl::ApplyWindowText(const QString& text)
{
    setPlainText(text);
}
