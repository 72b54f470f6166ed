/*
 * Stands in for the host that shapes call back, turning most calls into lines of text that a test
 * can compare. Timers are real: registering one maps its id to a shape, and the widget's timer
 * event looks the shape up and forwards the tick. Blinking has no timer here; a test drives it
 * tick by tick through blinkTick. Shapes are held as plain pointers, so a shape's timers must be
 * unregistered before it is destroyed.
 */
#pragma once

#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvxhostview.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtCore/QTimerEvent>
#include <QtWidgets/QWidget>

// A page widget stand-in: records every host call, runs real timers and
// blinks shapes the way the runtime page does.
class TestHostView : public QWidget, public GVXHostView
{
public:
    void OnDataChange(CGVDrawShape* shape) override { log << QStringLiteral("OnDataChange %1").arg(name(shape)); }
    void DoAllExpresses(CGVDrawShape* shape, const QString& e) override
    {
        log << QStringLiteral("DoAllExpresses %1 %2").arg(name(shape), e);
    }
    int DoBlinkShape(CGVDrawShape* shape, const QString& condition) override
    {
        // An empty condition leaves the shape untouched, even one that is blinking.
        if (condition.isEmpty())
            return 1;
        // Text that is no number converts to 0 and so takes the stop path below, as "0" and "-1"
        // do; "1" starts blinking.
        if (condition.toDouble() > 0) {
            shape->m_bBlinking = 1;
            shape->m_bBlinkColors = 1;
            return 0;
        }
        // Read before the flags are cleared: the saved look is put back only if blinking had been
        // applied, so a second stop tick changes nothing.
        const bool applied = shape->m_bBlinkColors;
        shape->m_bBlinking = 0;
        shape->m_bBlinkColors = 0;
        if (applied) {
            shape->SetLineColor(shape->m_crSavedLine);
            shape->SetBkColor(shape->m_crSavedBk);
            shape->SetPatternColor(shape->m_crSavedPattern);
            shape->SetLineWidth(shape->m_nSavedLineWidth);
            shape->SetVisible(shape->m_nSavedVisible);
        }
        return 1;
    }
    void DoCurrentValueChange(CGVDrawShape* shape, const double& value) override
    {
        log << QStringLiteral("DoCurrentValueChange %1 %2").arg(name(shape)).arg(value);
    }
    void DoEventDragSlider(CGVDrawShape* shape, const double& value) override
    {
        log << QStringLiteral("DoEventDragSlider %1 %2").arg(name(shape)).arg(value);
    }
    int RegisterTimerEvent(CGVDrawShape* shape, int periodMs) override
    {
        // Periods under 200 ms are raised to 200, while the log keeps the requested one: 50 runs
        // at 200 and is logged as 50.
        const int id = startTimer(qMax(periodMs, 200), Qt::CoarseTimer);
        timers.insert(id, shape);
        log << QStringLiteral("RegisterTimerEvent %1 %2").arg(name(shape)).arg(periodMs);
        return id;
    }
    void UnregisterTimerEvent(int id) override
    {
        log << QStringLiteral("UnregisterTimerEvent %1").arg(id);
        // An unknown id is logged but kills no timer.
        if (timers.remove(id))
            killTimer(id);
    }
    void Highlit(CGVDrawShape* shape) override
    {
        // Repeated calls for the same shape stop here, so each change switches the old shape off
        // once and the new one on once. Null just clears the highlight.
        if (shape == highlighted)
            return;
        if (highlighted)
            highlighted->Highlit(0);
        highlighted = shape;
        if (shape)
            shape->Highlit(1);
    }
    void DoTimerEvent(const int& id) override
    {
        // An id that is not registered yields null and the tick is dropped.
        if (CGVDrawShape* shape = timers.value(id)) {
            shape->OnTimer(id);
            shape->OnFlashTimer(id);
        }
    }
    void DoAfterTextEnter(CGVDrawShape* shape, QString& text) override
    {
        log << QStringLiteral("DoAfterTextEnter %1 %2").arg(name(shape), text);
    }

    // One redraw tick of a shape with a blink condition.
    void blinkTick(CGVDrawShape* shape, const QString& condition)
    {
        // Runs first so that the blink flags are up to date when DoBlink is called.
        DoBlinkShape(shape, condition);
        shape->DoBlink();
    }

    QStringList log;
    QMap<int, CGVDrawShape*> timers;
    CGVDrawShape* highlighted = nullptr;

protected:
    void timerEvent(QTimerEvent* e) override { DoTimerEvent(e->timerId()); }

private:
    static QString name(const CGVDrawShape* shape) { return shape ? shape->m_strName : QStringLiteral("-"); }
};
