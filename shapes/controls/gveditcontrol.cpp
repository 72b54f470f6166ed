/*
 * Adapts a QTextEdit to the common control interface and reports focus and text changes to
 * overridable hooks. m_strPrevText links setText and selfChanged: it holds what the next change
 * reports as the old text.
 */
#include "shapes/controls/gveditcontrol.h"

#include <QEvent>

CGVEditControl::CGVEditControl(QWidget* parent, CGVDrawShape* shape)
    : CGVQtControl<QTextEdit>(parent, shape)
{
}

CGVEditControl::~CGVEditControl() = default;

int CGVEditControl::CreateControl(QWidget*, int, unsigned long, GVPRect rect)
{
    // GVP_RECT_EMPTY in right or bottom leaves m_rcControl as it was; the call still succeeds.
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

bool CGVEditControl::event(QEvent* e)
{
    // QTextEdit goes first, so the hooks run after its own focus handling.
    const bool handled = QTextEdit::event(e);
    if (e->type() == QEvent::FocusIn)
        focusChanged(FocusIn);
    else if (e->type() == QEvent::FocusOut)
        focusChanged(FocusOut);
    return handled;
}

void CGVEditControl::selfChanged(const QString& text)
{
    // The hook must run before the member is overwritten, or it would get the new text twice.
    textChangedWithOld(text, m_strPrevText);
    m_strPrevText = text;
}

void CGVEditControl::ApplyWindowText(const QString& text)
{
    // Takes markup literally, where QTextEdit::setText would guess the format.
    setPlainText(text);
}

void CGVEditControl::ClearWidget()
{
    setPlainText(QString());
}
