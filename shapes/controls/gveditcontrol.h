#pragma once

#include "shapes/controls/gvqtcontrol.h"

#include <QTextEdit>

// The multi-line text control of the input-control base shape and of the
// window-control shape.
class CGVEditControl : public CGVQtControl<QTextEdit>
{
public:
    enum FocusState { FocusOut = 0, FocusIn = 1 };

    CGVEditControl(QWidget* parent, CGVDrawShape* shape);
    ~CGVEditControl() override;

    int CreateControl(QWidget* parent, int id, unsigned long style, GVPRect rect) override;
    void GetWindowText(QString& text) const override;
    virtual void setText(const QString& text);

    bool event(QEvent* e) override;
    // Hooks for the owner; they do nothing here.
    virtual void focusChanged(FocusState) {}
    virtual void textChangedWithOld(const QString&, const QString&) {}
    void selfChanged(const QString& text);

    GVPRect m_rcControl;
    QString m_strPrevText;

protected:
    void ApplyWindowText(const QString& text) override;
    void ClearWidget() override;
};
