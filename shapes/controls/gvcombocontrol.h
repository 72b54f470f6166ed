#pragma once

#include "shapes/controls/gvqtcontrol.h"

#include <QComboBox>

// The choice control of the combo box shape. In index mode its text is the
// decimal index of the current item, otherwise the item's text.
class CGVComboControl : public CGVQtControl<QComboBox>
{
public:
    CGVComboControl(QWidget* parent, CGVDrawShape* shape);
    ~CGVComboControl() override;

    void GetWindowText(QString& text) const override;
    // Items from a text split at line feeds, carriage returns and bars.
    void SetPromptText(const QString& text) override;

    int m_bIndexMode = 0;

protected:
    void ApplyWindowText(const QString& text) override;
    void ClearWidget() override;
};
