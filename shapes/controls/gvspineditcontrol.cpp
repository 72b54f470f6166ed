/*
 * Adapts an integer spin box to float-based text and ranges, so whole numbers beyond 16777216 may
 * lose exactness.
 */
#include "shapes/controls/gvspineditcontrol.h"

CGVSpinEditControl::CGVSpinEditControl(QWidget* parent, CGVDrawShape* shape)
    : CGVQtControl<QSpinBox>(parent, shape)
{
}

CGVSpinEditControl::~CGVSpinEditControl() = default;

void CGVSpinEditControl::GetWindowText(QString& text) const
{
    // Six significant digits, as a float holds it: 1234567 reads 1.23457e+06.
    text = QStringLiteral("%1").arg(double(float(value())));
}

void CGVSpinEditControl::SetRange(const float& minimum, const float& maximum)
{
    // Both casts drop the fraction: -2.5 to 7.9 becomes -2 to 7.
    setRange(int(minimum), int(maximum));
}

QValidator::State CGVSpinEditControl::validate(QString& input, int& pos) const
{
    // An Invalid result would make the editor refuse the keystroke; Intermediate lets it stand.
    const QValidator::State state = QSpinBox::validate(input, pos);
    return state == QValidator::Invalid ? QValidator::Intermediate : state;
}

void CGVSpinEditControl::ApplyWindowText(const QString& text)
{
    // Unparsable text yields 0, which setValue then clamps into the range.
    setValue(int(text.toFloat()));
}

void CGVSpinEditControl::ClearWidget()
{
    clear();
}
