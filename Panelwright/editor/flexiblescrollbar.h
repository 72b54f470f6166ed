#pragma once

#include <QtWidgets/QScrollBar>

// A scroll bar that keeps its value when the view shrinks its range: the
// range reaches out to the value until the user scrolls back inside.
class FlexibleScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    FlexibleScrollBar(Qt::Orientation orientation, QWidget *parent);

    void SetValueExtendingRange(int v);
    int DesiredMinimum() const { return m_desiredMin; }
    int DesiredMaximum() const { return m_desiredMax; }

protected:
    void sliderChange(SliderChange change) override;

private:
    void SetRangeInternal(int lo, int hi);

    int m_appliedMin = 0;
    int m_appliedMax = 0;
    int m_desiredMin = 0;
    int m_desiredMax = 0;
    bool m_internal = false;
};
