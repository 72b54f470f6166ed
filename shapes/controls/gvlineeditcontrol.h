#pragma once

#include "shapes/controls/gvqtcontrol.h"

#include <QLineEdit>

// The single-line text control of the edit box shape.
class CGVLineEditControl : public CGVQtControl<QLineEdit>
{
public:
    CGVLineEditControl(QWidget* parent, CGVDrawShape* shape);
    ~CGVLineEditControl() override;

    void GetWindowText(QString& text) const override;

protected:
    void ApplyWindowText(const QString& text) override;
    void ClearWidget() override;
};
