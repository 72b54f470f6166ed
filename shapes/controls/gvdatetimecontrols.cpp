/*
 * Converts the values of the time, date and date-time editors to text and back. Each control pairs
 * GetWindowText with ApplyWindowText, and the two agree on one form, so a text read from a control
 * can be written back to it.
 */
#include "shapes/controls/gvdatetimecontrols.h"

namespace {

const QString kTimeForm = QStringLiteral("hh:mm:ss");
const QString kDateForm = QStringLiteral("yyyy-MM-dd");
const QString kDateTimeForm = QStringLiteral("yyyy-MM-dd hh:mm:ss");

} // namespace

CGVTimeEditControl::CGVTimeEditControl(QWidget* parent, CGVDrawShape* shape)
    : CGVDateTimeControlBase<QTimeEdit>(parent, shape)
{
}

CGVTimeEditControl::~CGVTimeEditControl() = default;

void CGVTimeEditControl::GetWindowText(QString& text) const
{
    // Qt::TextDate writes HH:mm:ss, so 7:05:09 becomes 07:05:09, which kTimeForm reads back.
    text = time().toString(Qt::TextDate);
}

void CGVTimeEditControl::ApplyWindowText(const QString& text)
{
    // Qt ignores an invalid time.
    setTime(QTime::fromString(text, kTimeForm));
}

CGVDateEditControl::CGVDateEditControl(QWidget* parent, CGVDrawShape* shape)
    : CGVDateTimeControlBase<QDateEdit>(parent, shape)
{
}

CGVDateEditControl::~CGVDateEditControl() = default;

void CGVDateEditControl::GetWindowText(QString& text) const
{
    text = date().toString(kDateForm);
}

void CGVDateEditControl::ApplyWindowText(const QString& text)
{
    // A text that does not parse, such as a 30th of February, gives an invalid date, which setDate
    // ignores.
    setDate(QDate::fromString(text, kDateForm));
}

CGVDateTimeEditControl::CGVDateTimeEditControl(QWidget* parent, CGVDrawShape* shape)
    : CGVDateTimeControlBase<QDateTimeEdit>(parent, shape)
{
}

CGVDateTimeEditControl::~CGVDateTimeEditControl() = default;

void CGVDateTimeEditControl::GetWindowText(QString& text) const
{
    text = dateTime().toString(kDateTimeForm);
}

void CGVDateTimeEditControl::ApplyWindowText(const QString& text)
{
    // A date without a time does not match the form, so the value stays.
    setDateTime(QDateTime::fromString(text, kDateTimeForm));
}
