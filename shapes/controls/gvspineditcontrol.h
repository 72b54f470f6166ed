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

protected:
    void ApplyWindowText(const QString& text) override;
    void ClearWidget() override;
};
