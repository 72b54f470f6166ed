/*
 * Holds one page view's scale and keeps the main window's zoom box in step with it. Steps, wheel,
 * pinch, picked entries and typed text all end in ApplyScale, which stores the scale, refreshes
 * the box and then emits scaleChanged. The box is fetched from the host at the first change if
 * none was set, and input from it counts only while the owner is the current page view.
 */
#include "Panelwright/editor/zoomable.h"

#include "Panelwright/editor/editorhost.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGesture>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QLineEdit>

#include <cmath>

Zoomable::Zoomable(QObject *owner)
    : QObject(owner)
    , m_owner(qobject_cast<QWidget *>(owner))
    , m_percent(QStringLiteral("^\\s*(\\d+)\\s*%?\\s*$"))
{
}

// Must stay in ascending order: zoomIn and zoomOut stop at the first match, and the first and last
// entries serve as the limits.
const QVector<double> &Zoomable::Steps()
{
    static const QVector<double> steps{0.015625, 0.03125, 0.0625, 0.125, 0.25, 0.33, 0.5, 0.75, 1,
                                       1.5, 2, 3, 4, 5.5, 8, 11, 16, 23, 32, 45, 64, 90, 128, 180, 256};
    return steps;
}

// The percentage is cut, not rounded: 0.125 shows as "12 %" and 0.015625 as "1 %".
QString Zoomable::ScaleToString(double s)
{
    return QStringLiteral("%1 %").arg(int(s * 100));
}

double Zoomable::Limit(double s)
{
    return qBound(Steps().first(), s, Steps().last());
}

void Zoomable::SetScale(double s)
{
    if (s != m_scale)
        ApplyScale(s);
}

void Zoomable::ApplyScale(double s)
{
    m_scale = s;
    if (!m_combo) {
        // SetComboBox refreshes the box itself, hence UpdateScale only in the other branch.
        if (EditorHost *host = EditorHost::Get())
            SetComboBox(host->ZoomComboBox());
    } else {
        UpdateScale();
    }
    emit scaleChanged(s);
}

void Zoomable::zoomIn()
{
    for (double step : Steps()) {
        // Strictly greater, so a scale between steps goes to the next one: 0.4 becomes 0.5. At 256
        // nothing happens.
        if (step > m_scale) {
            ApplyScale(step);
            return;
        }
    }
}

void Zoomable::zoomOut()
{
    const QVector<double> &steps = Steps();
    for (int i = steps.size() - 1; i >= 0; --i) {
        if (steps[i] < m_scale) {
            ApplyScale(steps[i]);
            return;
        }
    }
}

void Zoomable::resetZoom()
{
    if (m_scale != 1.0)
        ApplyScale(1.0);
}

void Zoomable::UpdateScale()
{
    if (!m_combo)
        return;
    int found = -1;
    for (int i = 0; i < m_combo->count(); ++i) {
        if (m_combo->itemData(i).toDouble() == m_scale) {
            found = i;
            break;
        }
    }
    // Index -1 clears the text, so the edit text must be set afterwards.
    m_combo->setCurrentIndex(found);
    m_combo->setEditText(ScaleToString(m_scale));
}

void Zoomable::SetComboBox(QComboBox *box)
{
    // Only this object's connections are cut; other users of the shared box keep theirs.
    if (m_combo) {
        disconnect(m_combo, nullptr, this, nullptr);
        if (QLineEdit *edit = m_combo->lineEdit())
            disconnect(edit, nullptr, this, nullptr);
        m_combo->setValidator(nullptr);
    }
    m_combo = box;
    if (!box)
        return;
    // Editable first, so that a scale between the steps shows as typed text.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->clear();
    for (double step : Steps())
        box->addItem(ScaleToString(step), step);
    UpdateScale();
    connect(box, QOverload<int>::of(&QComboBox::activated), this, &Zoomable::OnActivated);
    connect(box->lineEdit(), &QLineEdit::editingFinished, this, &Zoomable::OnEditingFinished);
    if (!m_validator)
        m_validator = new QRegularExpressionValidator(m_percent, this);
    box->setValidator(m_validator);
}

bool Zoomable::IsCurrentView() const
{
    EditorHost *host = EditorHost::Get();
    return host && m_owner && host->CurrentPageView() == m_owner;
}

void Zoomable::OnActivated(int index)
{
    if (!IsCurrentView() || !m_combo)
        return;
    const double s = m_combo->itemData(index).toDouble();
    if (s != m_scale)
        ApplyScale(s);
}

void Zoomable::OnEditingFinished()
{
    if (!IsCurrentView() || !m_combo)
        return;
    const QRegularExpressionMatch match = m_percent.match(m_combo->currentText());
    // "150 %" gives 1.5. Text that does not match gives 0 and so ends at the smallest step.
    double s = match.hasMatch() ? match.captured(1).toDouble() / 100 : 0;
    if (s > Steps().last())
        s = Steps().last();
    else if (s <= Steps().first())
        s = Steps().first();
    if (s != m_scale)
        ApplyScale(s);
}

void Zoomable::HandleWheelDelta(int delta)
{
    if (delta <= -120) {
        zoomOut();
        return;
    }
    if (delta >= 120) {
        zoomIn();
        return;
    }
    // Below a full notch the zoom is smooth: a delta of 60 gives the factor 1.15, and -60 its
    // inverse, so 1.0 becomes 0.8696 after rounding to four decimals.
    double factor = 1 + 0.3 * std::fabs(delta * 0.125 / 15);
    if (delta < 0)
        factor = 1 / factor;
    const double s = std::floor(Limit(m_scale * factor) * 10000 + 0.5) / 10000;
    if (s != m_scale)
        ApplyScale(s);
}

void Zoomable::HandlePinchGesture(QPinchGesture *gesture)
{
    if (!(gesture->changeFlags() & QPinchGesture::ScaleFactorChanged))
        return;
    if (gesture->state() == Qt::GestureStarted)
        m_gestureStart = m_scale;
    if (gesture->state() != Qt::GestureStarted && gesture->state() != Qt::GestureUpdated)
        return;
    // The total factor is applied to the scale at the start of the gesture, so rounding does not
    // add up: 1.5 times 1.2 gives 1.8.
    const double s = std::floor(Limit(m_gestureStart * gesture->totalScaleFactor()) * 10000 + 0.5) / 10000;
    if (s != m_scale)
        ApplyScale(s);
}
