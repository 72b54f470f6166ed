/*
 * Keeps a scroll bar's range wide enough to hold its current value. A range set from outside
 * becomes the desired range in sliderChange, and the range really in force is that one stretched
 * to the value. Each value change recomputes the stretch, so it shrinks again as the user scrolls
 * back.
 */
#include "Panelwright/editor/flexiblescrollbar.h"

FlexibleScrollBar::FlexibleScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
}

void FlexibleScrollBar::SetRangeInternal(int lo, int hi)
{
    m_appliedMin = lo;
    m_appliedMax = hi;
    // Saving the old flag lets nested calls, which setRange can cause through sliderChange, hand
    // the outer call its state back.
    const bool was = m_internal;
    m_internal = true;
    setRange(lo, hi);
    m_internal = was;
}

void FlexibleScrollBar::SetValueExtendingRange(int v)
{
    // Widen first, since setValue clamps to the range in force.
    SetRangeInternal(qMin(minimum(), v), qMax(maximum(), v));
    setValue(v);
}

void FlexibleScrollBar::sliderChange(SliderChange change)
{
    if (change == SliderValueChange) {
        // With a desired range of 0 to 100, value 150 gives 0 to 150, and scrolling back to 80
        // gives 0 to 100.
        SetRangeInternal(qMin(m_desiredMin, value()), qMax(m_desiredMax, value()));
        QScrollBar::sliderChange(change);
        return;
    }
    if (change != SliderRangeChange || m_internal) {
        QScrollBar::sliderChange(change);
        return;
    }
    // The view asked for a new range: remember it, but never throw the
    // current position away.
    m_desiredMin = minimum();
    m_desiredMax = maximum();
    // A request for 0 to 0 is taken as it is, without stretching to the old value.
    if (m_desiredMin == 0 && m_desiredMax == 0) {
        m_appliedMin = m_appliedMax = 0;
        QScrollBar::sliderChange(change);
    } else if (value() < m_desiredMin) {
        SetRangeInternal(value(), m_desiredMax);
    } else if (value() > m_desiredMax) {
        SetRangeInternal(m_desiredMin, value());
    } else {
        m_appliedMin = m_desiredMin;
        m_appliedMax = m_desiredMax;
        QScrollBar::sliderChange(change);
    }
}
