#pragma once

#include "kernel/geometry/gvprect.h"
#include "shapes/controls/gvcontrolbase.h"

#include <QFont>
#include <QString>
#include <QWidget>

// What every control does the same way over its Qt widget W: placing,
// showing, the clipboard answers and the text protocol. A class derives
// from this and converts between the widget's value and text in
// GetWindowText / ApplyWindowText, and clears the widget in ClearWidget.
template <class W>
class CGVQtControl : public W, public CGVControlBase
{
public:
    CGVQtControl(QWidget* parent, CGVDrawShape* shape) : W(parent), CGVControlBase(parent, shape) {}

    QWidget* GetWndPtr() const override { return const_cast<CGVQtControl*>(this); }
    void Postion(const GVPPoint& topLeft, const GVPSize& size) override
    {
        W::move(topLeft.x, topLeft.y);
        W::resize(size.cx, size.cy);
    }
    void Show() override
    {
        W::show();
        W::raise();
        W::setEnabled(true);
        W::setFocus(Qt::OtherFocusReason);
    }
    void SetFont(QFont& font) override { W::setFont(font); }
    void Hide() override { W::hide(); }
    void GetCurrentText(QString& text) override { GetWindowText(text); }
    void SetCurrentText(const QString& text) override
    {
        if (!IsControlActive())
            SetControlActive(1);
        if (!UpdateControlText(text))
            return;
        SetWindowText(text);
        SetModify(1);
    }
    // Nothing reaches the clipboard.
    int Copy() override { return 1; }
    int Paste() override { return 0; }
    int Cut() override { return IsControlActive() && Copy() ? 1 : 0; }
    int IsCanCopy() override { return 1; }
    int IsCanCut() override { return 1; }
    int IsCanPaste() override { return 1; }
    int Clear() override
    {
        ClearWidget();
        return 1;
    }

    // The widget exists from construction; nothing to create.
    virtual int CreateControl(QWidget*, int, unsigned long, GVPRect) { return 1; }
    virtual void GetWindowText(QString& text) const = 0;
    void SetWindowText(const QString& text)
    {
        // An empty text would wipe what the operator sees: ignored.
        if (m_bIgnoreEmpty && (text.isEmpty() || text.at(0).isNull()))
            return;
        ApplyWindowText(text);
    }
    virtual void SetPromptText(const QString&) {}

    int m_bIgnoreEmpty = 1;
    QString m_strPromptText;

protected:
    virtual void ApplyWindowText(const QString& text) = 0;
    virtual void ClearWidget() {}
};
