#pragma once

#include "shapes/controls/gvqtcontrol.h"

#include <QTextEdit>

// The multi-line text control of the input-control base shape.
class CGVEditControl : public CGVQtControl<QTextEdit>
{
public:
    CGVEditControl(QWidget* parent, CGVDrawShape* shape);
    ~CGVEditControl() override;

    int CreateControl(QWidget* parent, int id, unsigned long style, GVPRect rect) override;
    void GetWindowText(QString& text) const override;
    virtual void setText(const QString& text);

    GVPRect m_rcControl;
    QString m_strPrevText;

protected:
    void ApplyWindowText(const QString& text) override;
};
