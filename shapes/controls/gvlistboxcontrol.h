#pragma once

#include "shapes/controls/gvqtcontrol.h"

#include <QListWidget>

// The list widget control: its text is the current row in decimal.
class CGVListBoxControl : public CGVQtControl<QListWidget>
{
public:
    CGVListBoxControl(QWidget* parent, CGVDrawShape* shape);
    ~CGVListBoxControl() override;

    void GetWindowText(QString& text) const override;
    // Items from a text split at line feeds, carriage returns and bars.
    void SetPromptText(const QString& text) override;

protected:
    void ApplyWindowText(const QString& text) override;
    void ClearWidget() override;
};
