#pragma once

#include "shapes/controls/gvqtcontrol.h"

#include <QDateTimeEdit>

// The time, date and date-time controls. Each reads and writes its value
// in one text form; a text that is not in that form leaves the value. The
// prompt is kept but not shown, and they take no range.
template <class Edit>
class CGVDateTimeControlBase : public CGVQtControl<Edit>
{
public:
    using CGVQtControl<Edit>::CGVQtControl;

    void SetPromptText(const QString& text) override { this->m_strPromptText = text; }
    void SetRange(const float&, const float&) {}

protected:
    void ClearWidget() override { this->clear(); }
};

class CGVTimeEditControl : public CGVDateTimeControlBase<QTimeEdit>
{
public:
    CGVTimeEditControl(QWidget* parent, CGVDrawShape* shape);
    ~CGVTimeEditControl() override;

    void GetWindowText(QString& text) const override;

protected:
    void ApplyWindowText(const QString& text) override;
};

class CGVDateEditControl : public CGVDateTimeControlBase<QDateEdit>
{
public:
    CGVDateEditControl(QWidget* parent, CGVDrawShape* shape);
    ~CGVDateEditControl() override;

    void GetWindowText(QString& text) const override;

protected:
    void ApplyWindowText(const QString& text) override;
};

class CGVDateTimeEditControl : public CGVDateTimeControlBase<QDateTimeEdit>
{
public:
    CGVDateTimeEditControl(QWidget* parent, CGVDrawShape* shape);
    ~CGVDateTimeEditControl() override;

    void GetWindowText(QString& text) const override;

protected:
    void ApplyWindowText(const QString& text) override;
};
