#pragma once

#include "shapes/controls/gvqtcontrol.h"

#include <QDateTimeEdit>

// The time, date and date-time controls. Each reads and writes its value
// in one text form; a text that is not in that form leaves the value.
class CGVTimeEditControl : public CGVQtControl<QTimeEdit>
{
public:
    CGVTimeEditControl(QWidget* parent, CGVDrawShape* shape);
    ~CGVTimeEditControl() override;

    void GetWindowText(QString& text) const override;
    void SetPromptText(const QString& text) override { m_strPromptText = text; }
    void SetRange(const float&, const float&) {}

protected:
    void ApplyWindowText(const QString& text) override;
    void ClearWidget() override { clear(); }
};

class CGVDateEditControl : public CGVQtControl<QDateEdit>
{
public:
    CGVDateEditControl(QWidget* parent, CGVDrawShape* shape);
    ~CGVDateEditControl() override;

    void GetWindowText(QString& text) const override;
    void SetPromptText(const QString& text) override { m_strPromptText = text; }
    void SetRange(const float&, const float&) {}

protected:
    void ApplyWindowText(const QString& text) override;
    void ClearWidget() override { clear(); }
};

class CGVDateTimeEditControl : public CGVQtControl<QDateTimeEdit>
{
public:
    CGVDateTimeEditControl(QWidget* parent, CGVDrawShape* shape);
    ~CGVDateTimeEditControl() override;

    void GetWindowText(QString& text) const override;
    void SetPromptText(const QString& text) override { m_strPromptText = text; }
    void SetRange(const float&, const float&) {}

protected:
    void ApplyWindowText(const QString& text) override;
    void ClearWidget() override { clear(); }
};
