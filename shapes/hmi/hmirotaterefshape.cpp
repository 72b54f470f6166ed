/*
 * Turns another shape, found by the name held in a property, about that shape's own rotation
 * centre in equal steps. SetCurrentValue starts or stops the timer, looks the link up and passes
 * the value on. Ticks then run from OnTimer into DoAnimate, which works out the next angle and
 * puts it in place of the old one. The auto-start property mirrors whether the timer should run,
 * so SetTimerSpeed can restart it with a new period.
 */
#include "shapes/hmi/hmirotaterefshape.h"

#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/items/gvpropids.h"

CHMIRotateRefShape::CHMIRotateRefShape()
{
    m_szPreferred = GVPSize(150, 150);
}

CHMIRotateRefShape::~CHMIRotateRefShape()
{
    StopTimer();
}

QString CHMIRotateRefShape::GetLinkPathShape() const
{
    QString name;
    if (!GetPropStringValue(name, P_ID_LINK_MOVE_PATH_SHAPE))
        return QString();
    return name;
}

void CHMIRotateRefShape::SetLinkPathShape(const QString& name)
{
    PutPropStringValue(P_ID_LINK_MOVE_PATH_SHAPE, name);
}

void CHMIRotateRefShape::DoAddCustProp()
{
    CGVHmiWidget::DoAddCustProp();
    GVHmiAddCustProp(m_lstCustProps, P_ID_GAUGE_AUTO_START, 0, 0);
    GVHmiAddCustProp(m_lstCustProps, P_ID_REVERSE_FLOW, 0, 0);
}

void CHMIRotateRefShape::AssignOwn(const CGVDrawShape& src)
{
    if (src.IsA(&CreateType))
        m_nTimerPeriod = static_cast<const CHMIRotateRefShape&>(src).m_nTimerPeriod;
    // The old link may not fit the assigned name; the next changed value looks it up again.
    m_link.Drop();
}

void CHMIRotateRefShape::StopTimer()
{
    if (m_nTimerId == -1)
        return;
    UnregisterTimerEvent(m_nTimerId);
    m_nTimerId = -1;
}

void CHMIRotateRefShape::SetCurrentValue(const double& value)
{
    // An unchanged value ends here, so sending 1 twice neither restarts the timer nor reaches the
    // linked shape again.
    if (value == m_dCurrentValue)
        return;
    m_dCurrentValue = value;
    m_strEditText.SetNumber(GVHmiClampValue(*this, value));
    switch (GVHmi::ToInt32(value, -1)) {
    case 1:
        PutPropBoolValue(P_ID_GAUGE_AUTO_START, 1);
        DoStartTimer();
        break;
    case 0:
        PutPropBoolValue(P_ID_GAUGE_AUTO_START, 0);
        StopTimer();
        break;
    default:
        break;
    }
    NotifyValueChange(value);
    if (CGVDrawShape* linked = m_link.Resolve(*this, GetLinkPathShape()))
        linked->SetCurrentValue(value);
}

void CHMIRotateRefShape::DoStartTimer()
{
    if (m_nTimerId > 0) {
        UnregisterTimerEvent(m_nTimerId);
        m_nTimerId = -1;
    }
    m_nTimerId = RegisterTimerEvent(this, m_nTimerPeriod);
}

void CHMIRotateRefShape::SetTimerSpeed(const int& ms)
{
    m_nTimerPeriod = ms;
    StopTimer();
    int running = 0;
    GetPropBoolValue(running, P_ID_GAUGE_AUTO_START);
    if (running)
        DoStartTimer();
}

void CHMIRotateRefShape::OnTimer(int id)
{
    // Other ids are the blink timer's, which the page delivers itself.
    if (id != m_nTimerId)
        return;
    DoAnimate();
    UpdateControl();
}

void CHMIRotateRefShape::DoAnimate()
{
    CGVDrawShape* linked = m_link.Sync();
    if (!linked)
        return;
    // A maximum below 1 gives no steps to divide a turn into.
    const qint32 n = GVHmi::ToInt32(GetMaxValue(), 0);
    if (n < 1)
        return;
    const qint32 old = linked->m_nRotateState;
    // Hundredths of a degree: a maximum of 8 gives 4500, so step 3 stands at 13500.
    const qint32 stepAngle = 36000 / n;
    int reverse = 0;
    GetPropBoolValue(reverse, P_ID_REVERSE_FLOW);
    const qint32 target = reverse ? -stepAngle * m_nStep : m_nStep * stepAngle;
    if (target != old) {
        linked->m_nRotateState = target;
        const GVPPoint c = linked->m_ptRotateCenter;
        if (old != 0) {
            const GVPRect before = linked->GetSnapRect();
            // Taking the old turn back first leaves the shape at target rather than at the sum of
            // both turns.
            linked->RotateShape(-old, c.x, c.y);
            linked->RotateShape(target, c.x, c.y);
            InvalRect(CGVDrawHelper::GetMaxRectExt(before, linked->GetBoundRect()));
        }
    }
    // Step n is a full turn, so counting goes on at 1: step 0 would show the same angle twice.
    m_nStep = n < m_nStep + 1 ? 1 : m_nStep + 1;
}
