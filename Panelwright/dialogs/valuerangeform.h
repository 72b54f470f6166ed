#pragma once

class QDialog;
class QLineEdit;
class QString;
class QWidget;

// The value dialogs' form, built in code: the start and end value boxes
// ("editStart", "editEnd") with their labels, the third value's label
// ("label_2", across both columns when spanned) and its widget under it,
// and OK and Cancel wired to accept and reject.
struct ValueRangeForm
{
    QLineEdit *start;
    QLineEdit *end;
};

ValueRangeForm BuildValueRangeForm(QDialog *dialog, const QString &startText, const QString &endText,
                                   const QString &thirdText, QWidget *third, bool labelSpans);
