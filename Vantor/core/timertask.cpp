/*
 * Runs the one-second tick that refreshes system, simulated and cyclic tags and then hands over to
 * the host. timerUpdate calls Data_TimerFunction first, then advances the counters, steps the
 * cyclic tags and writes the date and time to RealTimeDB. The host's expression and conditions
 * come last, so they work on the values of this tick. The counters live in the host and the tags
 * in the project.
 */
#include "Vantor/core/timertask.h"

#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/core/tagdatatype.h"
#include "Vantor/core/timertaskhost.h"
#include "Vantor/core/workspaceobj.h"

#include <QDateTime>
#include <QTimer>

#include <cstdlib>

namespace
{
// The old value has to be saved before it is overwritten, so that the two fields hold the last two
// assignments.
void SetLive(CGVParamObj *tag, double value)
{
    tag->m_dPrevValue = tag->m_dCurrentValue;
    tag->m_dCurrentValue = value;
}

void SetNumber(CGVParamObj *tag, int value)
{
    tag->m_Value.nVal = value;
    SetLive(tag, value);
}

// Text system tags have the live value 0: expressions see them as 0.
void SetText(CGVParamObj *tag, const QString &text)
{
    tag->m_Value.strVal = text;
    SetLive(tag, 0);
}

// One draw from 0 to 99 serves all kinds; kind 0 makes it 0 below 50 and 1 from 50 up. Unlike
// SetLive, this sets previous and current to the same number, so a simulated tag shows no change
// between them.
void Simulate(CGVParamObj *tag)
{
    const int r = std::rand() % 100;
    double d = r;
    switch (tag->m_Value.nKind) {
    case 0:
        d = r < 50 ? 0 : 1;
        tag->m_Value.bVal = int(d);
        break;
    case 1:
        tag->m_Value.strVal = QString::number(r, 'g', 6);
        break;
    case 2:
        tag->m_Value.nVal = r;
        break;
    case 3:
        tag->m_Value.fVal = float(r);
        break;
    default:
        break;
    }
    tag->m_Value.dVal = d;
    tag->m_dCurrentValue = d;
    tag->m_dPrevValue = d;
}

// Reaching the maximum exactly is allowed: with maximum 10, step 3 and initial value 1, a tag runs
// 1, 4, 7, 10 and then 1 again.
void StepCyclic(CGVParamObj *tag)
{
    double e = tag->m_dCurrentValue + tag->m_nCycleStep;
    // Past the maximum the tag restarts at its initial value, not one step on.
    if (e > tag->m_dMaxValue)
        e = tag->m_dInitValue;
    switch (tag->m_Value.nKind) {
    case 0:
        tag->m_Value.bVal = e != 0 ? 1 : 0;
        break;
    case 1:
        tag->m_Value.strVal = QString::asprintf("%.2f", double(float(e)));
        break;
    case 2:
        // The stored integer drops a fraction, but the live value keeps it, and the next step
        // starts from the live value.
        tag->m_Value.nVal = int(e);
        break;
    case 3:
        tag->m_Value.fVal = float(e);
        break;
    case 4:
        tag->m_Value.dVal = e;
        break;
    default:
        break;
    }
    SetLive(tag, e);
}
}

// The timer has no QObject parent, so the destructor must delete it.
TimerTask::TimerTask(QObject *parent, CTimerTaskHost *host)
    : QObject(parent), m_pTimer(new QTimer), m_pHost(host)
{
    connect(m_pTimer, &QTimer::timeout, this, &TimerTask::timerUpdate);
    m_pTimer->start(1000);
}

TimerTask::~TimerTask()
{
    if (m_pTimer->isActive())
        m_pTimer->stop();
    delete m_pTimer;
}

// Looked up on each call, so without an explicit host a change of the registered one takes effect
// at the next tick.
CTimerTaskHost *TimerTask::Host() const
{
    return m_pHost ? m_pHost : CTimerTaskHost::instance();
}

QDateTime TimerTask::Now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

void TimerTask::timerUpdate()
{
    CTimerTaskHost *host = Host();
    CWorkSpaceObj *project = host ? host->GetWorkSpace() : nullptr;
    if (!project)
        return;
    Data_TimerFunction();

    // References into the host: the changes below outlast this tick and are seen by the host.
    double &cycle = host->CycleCounter();
    int &seconds = host->SecondsCounter();
    cycle += 1.0;
    seconds += 1;
    // With a loop count of 10 the counter runs from 1 to 10 and then returns to 1, never showing
    // 0.
    if (cycle > project->m_nLoopCount)
        cycle = 1.0;

    for (CGVParamObj *tag : host->CyclicParams())
        StepCyclic(tag);
    // If this is a system tag, Data_TimerFunction has already given it the count from before the
    // increment. Setting it again leaves, for example, 4 as the previous and 5 as the current
    // value.
    if (CGVParamObj *tag = project->FindParamByID(30019)) {
        tag->m_Value.nVal = int(cycle);
        SetLive(tag, cycle);
    }
    // Id 30032 is shared by the step counter "xallstep" and the event text
    // "xeventtext": the counter takes the seconds wherever it stands in the
    // list; a lone event-text tag carries them as before.
    bool counted = false;
    for (CGVParamObj *tag : project->Params()) {
        if (tag->m_nID == 30032 && tag->m_nKind != CGVParamObj::KindSystem) {
            SetNumber(tag, seconds);
            counted = true;
        }
    }
    if (!counted) {
        if (CGVParamObj *tag = project->FindParamByID(30032))
            SetNumber(tag, seconds);
    }

    // One reading serves all six parts, so they cannot straddle a change of minute or day.
    const QDateTime now = Now();
    const int parts[6] = {now.date().year(), now.date().month(), now.date().day(),
                          now.time().hour(), now.time().minute(), now.time().second()};
    // The names count from 1: the year goes to sys.1 and the second to sys.6.
    for (int i = 0; i < 6; ++i)
        RealTimeDB::SetTypeAndData(QStringLiteral("sys.%1").arg(i + 1), TAG_DT_WORD16, parts[i]);

    host->ExeConditionExp(project->m_strTimerExpression);
    host->DoAllConditions();
    host->OnConnectTimer();
    host->HandleData();
}

void TimerTask::Data_TimerFunction()
{
    CTimerTaskHost *host = Host();
    CWorkSpaceObj *project = host ? host->GetWorkSpace() : nullptr;
    if (!project)
        return;
    const QDateTime now = Now();
    const QDate date = now.date();
    const QTime time = now.time();
    for (CGVParamObj *tag : project->Params()) {
        if (tag->m_nKind == CGVParamObj::KindRealTime) {
            // Real-time tags that are not simulated are left untouched here.
            if (tag->IsSimulated())
                Simulate(tag);
            continue;
        }
        if (tag->m_nKind != CGVParamObj::KindSystem)
            continue;
        switch (tag->m_nID) {
        case 30011: SetNumber(tag, date.year()); break;
        case 30012: SetNumber(tag, date.month()); break;
        case 30013: SetNumber(tag, date.day()); break;
        case 30014: {
            // Hours as a position on a twelve-hour dial: 15:30 gives 15.5 and then 3.5, and noon
            // gives 0. Id 30031 carries the plain hour of 0 to 23.
            double dial = time.hour() + time.minute() / 60.0;
            if (dial >= 12.0)
                dial -= 12.0;
            tag->m_Value.dVal = dial;
            SetLive(tag, dial);
            break;
        }
        case 30015: SetNumber(tag, time.minute()); break;
        case 30016: SetNumber(tag, time.second()); break;
        case 30019: SetNumber(tag, int(host->CycleCounter())); break;
        case 30023: {
            const QDate today = Now().date();
            // Month first and without leading zeros, unlike the text of 30027.
            SetText(tag, QString::asprintf("%d-%d-%d", today.month(), today.day(), today.year()));
            break;
        }
        case 30024: SetText(tag, Now().toString(QStringLiteral("hh:mm:ss"))); break;
        case 30025: SetText(tag, Now().toString(QStringLiteral("dddd"))); break;
        case 30026: SetText(tag, Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))); break;
        case 30027: SetText(tag, Now().toString(QStringLiteral("yyyy-MM-dd"))); break;
        case 30028: SetText(tag, QString()); break;
        case 30029: SetText(tag, host->CurrentPageText()); break;
        case 30031: SetNumber(tag, time.hour()); break;
        // Sets the live value to 0; timerUpdate may then replace it with the seconds if no
        // non-system tag has this id.
        case 30032: SetText(tag, host->LastEventText()); break;
        default: break;
        }
    }
}
