#pragma once

#include "shapes/controls/gvqtcontrol.h"

#include <QSpinBox>

// The whole-number control of the spin box shape.
class CGVSpinEditControl : public CGVQtControl<QSpinBox>
{
public:
    CGVSpinEditControl(QWidget* parent, CGVDrawShape* shape);
    ~CGVSpinEditControl() override;

    void GetWindowText(QString& text) const override;
    // Stored only; the spin box shows no prompt.
    void SetPromptText(const QString& text) override { m_strPromptText = text; }
    // Both ends truncated toward zero.
    void SetRange(const float& minimum, const float& maximum);
    // What the operator types stands as typed, in range or not: the page
    // judges it when the entry ends and refuses it there, rather than keys
    // vanishing (a typed 200 becoming 20 with a range of 0 to 100).
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    void ApplyWindowText(const QString& text) override;
    void ClearWidget() override;
};
