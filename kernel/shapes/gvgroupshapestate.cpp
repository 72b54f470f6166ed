/*
 * Turns a group's value and its pointer events into named states, and runs the command strings
 * that states and value ranges carry. Commands are separated by '#' and the parts of one command
 * by ','. The left-button and move handlers read the mode properties afresh for each event and
 * then treat the group as a button, as a switch, or as a plain container that passes the event to
 * its children. Press, move, release and cancel share m_bPressed and m_bArmed, and a move has an
 * effect on a button only while it is armed.
 */
#include "kernel/shapes/gvgroupshape.h"

#include "kernel/geometry/gvstringhelpers.h"
#include "kernel/items/gvpropids.h"

#include <QtCore/QStringList>

#include <cmath>
#include <limits>

namespace {

QStringList split(const QString& text, const QString& sep)
{
    QStringList parts;
    GVStringToStringArray(text, sep, parts);
    return parts;
}

bool boolProp(const CGVDrawShape& shape, int id)
{
    // Starting from 0 makes a property that the getter leaves untouched read as off;
    // IsAllowHitChild starts from 1 for the opposite default.
    int v = 0;
    shape.GetPropBoolValue(v, id);
    return v != 0;
}

// A value as a state index: truncated toward zero, 0 for negatives, NaN and
// anything outside the signed 32-bit range.
int stateIndex(double v)
{
    // The range test has to precede the cast, because converting an out-of-range double to an
    // integer is undefined. So 2.9 gives 2, while -3.7, 3e9 and infinity give 0.
    if (std::isnan(v) || v < double(std::numeric_limits<qint32>::min())
        || v > double(std::numeric_limits<qint32>::max()))
        return 0;
    const qint32 i = qint32(std::trunc(v));
    return i < 0 ? 0 : i;
}

// The group's custom properties, in the order the property layer lists them.
const struct
{
    int id;
    int value;
} kCustProps[] = {
    { P_ID_GAUGE_AUTO_START, 0 },          { P_ID_COMPOSITE_ALLOWLABEL_SELECT, 1 },
    { P_ID_COMPOSITE_HITLABEL_VISIBLE, 1 }, { P_ID_WITH_TWO_STATUS, 1 },
    { P_ID_ALLOW_HIT_CHILD, 1 },           { P_ID_WITH_TWO_BUTTONCLICK, 0 },
    { P_ID_WITH_CYCLE_ANIMATE, 0 },        { 1007, 0 },
};

} // namespace

// Appends the whole table to what m_lstCustProps already holds, without looking for entries of the
// same id.
void CGVGroupShape::DoAddCustProp()
{
    for (const auto& p : kCustProps) {
        GVP_CUST_PROP prop;
        prop.nId = p.id;
        prop.defValue = FANY(p.value);
        m_lstCustProps.append(prop);
    }
}

void CGVGroupShape::DoGroupValue(const std::function<void(CGVDrawShape*)>& animate) const
{
    ForEachChild(animate);
}

// ---- states ----

void CGVGroupShape::DoCurrentValueChange(const double& value)
{
    QList<tagGVP_STATE> ranges;
    GetValueStateListEx(&ranges);
    // Without ranges the value itself is the index of the state: 1.7 selects state 1.
    if (ranges.isEmpty()) {
        // A button takes its state from the pointer handlers, so a value does not move it here.
        if (boolProp(*this, P_ID_WITH_TWO_BUTTONCLICK))
            return;
        QList<tagGVP_STATE> states;
        GetStateListEx(&states);
        const int index = stateIndex(value);
        // An index past the end leaves the state alone, whereas a negative value has already
        // become 0 and selects the first state. With two states, 5 does nothing and -4 selects
        // state 0.
        if (index < states.size())
            SetStateType(states.at(index).strCondition);
        return;
    }
    QStringList commands;
    for (const tagGVP_STATE& range : qAsConst(ranges)) {
        const QStringList bounds = split(range.strCondition, QStringLiteral(","));
        if (bounds.size() < 2)
            continue;
        // A bound that is not a number reads as 0, so "abc,10" covers 0 to 10.
        const double lower = bounds.at(0).trimmed().toDouble();
        const double upper = bounds.at(1).trimmed().toDouble();
        // Both ends belong to the range and the first match wins: with "0,10" before "10,20", the
        // value 10 runs the first one's commands. A matching range without a command does not end
        // the search, so a later overlapping one can still serve.
        if (lower <= value && value <= upper && !range.strCommand.isEmpty()) {
            commands = split(range.strCommand, QStringLiteral("#"));
            break;
        }
    }
    // Value ranges act on the group itself, not on its children.
    for (const QString& command : qAsConst(commands))
        if (!command.isEmpty())
            HandleValueChange(command);
}

void CGVGroupShape::DoStateChange(const QString& name)
{
    QList<tagGVP_STATE> states;
    GetStateListEx(&states);
    if (states.isEmpty())
        return;
    // The reset comes before the name is looked up, so a name that no state carries still resets
    // the children. A group without states is left untouched.
    ResetHandleDataX();
    QStringList commands;
    // The last state of that name wins.
    for (const tagGVP_STATE& state : qAsConst(states))
        if (IsStrEq(state.strCondition, name) && !state.strCommand.isEmpty())
            commands = split(state.strCommand, QStringLiteral("#"));
    // The commands run in the order written, so a later one can override an earlier one on the
    // same child.
    for (const QString& command : qAsConst(commands))
        if (!command.isEmpty())
            HandleStateChange(command);
}

// Carries out one command, which is either a code with a key and an argument, or a plain list of
// keys to hide. With the list "k1,k2", the children k1 and k2 disappear, a child k3 is shown, and
// a child without a key stays as it is.
void CGVGroupShape::HandleStateChange(const QString& command)
{
    const QStringList tokens = split(command, QStringLiteral(","));
    if (tokens.isEmpty())
        return;
    const QString& code = tokens.at(0);
    // A code's position here is its case number in the switch below, so the table, the loop bound
    // and the cases have to change together.
    static const char* const kCodes[] = { "C_C", "L_C", "L_F", "C_P", "F_T", "L_W" };
    int coded = -1;
    for (int i = 0; i < 6; ++i)
        if (IsStrEq(code, QLatin1String(kCodes[i])))
            coded = i;
    if (coded < 0) {
        // Anything else is a list of keys to hide; every other keyed child shows.
        ForEachChild([&tokens](CGVDrawShape* c) {
            const QString key = c->GetKeyId1();
            if (!key.isEmpty())
                c->SetVisible(GVP_FindInString(tokens, key) ? 0 : 1);
        });
        return;
    }
    // A coded command needs code, key and argument; further parts are ignored.
    if (tokens.size() < 3)
        return;
    const QString& key = tokens.at(1);
    // The argument is read both as a hexadecimal colour and as a decimal number, and the code
    // decides which is used. Text that does not parse gives 0.
    const GVPColor colour(tokens.at(2).trimmed().toUInt(nullptr, 16));
    const int number = tokens.at(2).trimmed().toInt(nullptr, 10);
    ForEachChild([&](CGVDrawShape* c) {
        const QString own = c->GetKeyId1();
        // Several children may share a key, and each of them gets the change.
        if (own.isEmpty() || !IsStrEq(own, key))
            return;
        switch (coded) {
        case 0: c->SetBkColor(colour); break;
        case 1: c->SetLineColor(colour); break;
        case 2: c->SetFontColor(colour); break;
        case 3: c->SetPatternColor(colour); break;
        case 4: c->SetBrushType(number); break;
        default: c->SetLineWidth(number); break;
        }
    });
}

void CGVGroupShape::ResetHandleDataX()
{
    ForEachChild([](CGVDrawShape* c) {
        // A nested group is entered instead of being reset itself, so the reset reaches the leaves
        // at whatever depth they lie.
        if (c->IsA(&CGVGroupShape::CreateType))
            static_cast<CGVGroupShape*>(c)->ResetHandleDataX();
        else
            c->ResetHandleData();
    });
}

void CGVGroupShape::SelectFirstState()
{
    QList<tagGVP_STATE> states;
    GetStateListEx(&states);
    if (!states.isEmpty())
        SetStateType(states.first().strCondition);
}

// Returns 1 for a group in switch mode without touching its state, and 1 after a cycle step; 0
// means there is nothing to animate.
int CGVGroupShape::DoCycleAnimate()
{
    if (boolProp(*this, P_ID_WITH_TWO_BUTTONCLICK))
        return 0;
    if (boolProp(*this, P_ID_WITH_TWO_STATUS))
        return 1;
    if (!boolProp(*this, P_ID_WITH_CYCLE_ANIMATE))
        return 0;
    QList<tagGVP_STATE> states;
    GetStateListEx(&states);
    if (states.size() != 2)
        return 0;
    const QString current = GetStateType();
    // Only the first state leads to the second. An empty or unknown current state goes to the
    // first, so the cycle starts there.
    const bool atFirst = !current.isEmpty() && IsStrEq(current, states.at(0).strCondition);
    SetStateType(states.at(atFirst ? 1 : 0).strCondition);
    return 1;
}

// Reports presence as 1 or 0, not a position. An empty text is never found, even if the list has
// an empty entry.
int CGVGroupShape::GVP_FindInString(const QStringList& list, const QString& text)
{
    if (text.isEmpty())
        return 0;
    for (const QString& entry : list)
        if (IsStrEq(entry, text))
            return 1;
    return 0;
}

// ---- pointer ----

int CGVGroupShape::IsAllowHitChild() const
{
    // A group with a state string keeps the pointer to itself, whatever the property says.
    if (!GetStateString().isEmpty())
        return 0;
    int allow = 1;
    if (GetPropBoolValue(allow, P_ID_ALLOW_HIT_CHILD))
        return allow;
    return 1;
}

// Gives the event to each visible child whose bounding rectangle holds the point, so overlapping
// children all receive it. The result false tells the caller to use the base class's handler
// instead.
bool CGVGroupShape::ForwardToChildren(CPoint pt, const std::function<void(CGVDrawShape*)>& fn)
{
    if (!IsAllowHitChild() || !GetCompCount())
        return false;
    const GVPPoint p(pt);
    bool served = false;
    ForEachChild([&](CGVDrawShape* c) {
        if (c->IsVisible() && c->GetBoundRect().IsInside(p)) {
            fn(c);
            served = true;
        }
    });
    return served;
}

// The callers pass the state's position as the value: 1.0 with the second state, 0.0 with the
// first.
void CGVGroupShape::SwitchState(const QString& state, double value)
{
    SetStateType(state);
    SetSimpleValue(value);
    UpdateControl();
}

namespace {

// The modes and states as they stood when one pointer event began.
struct Modes
{
    bool button;
    bool twoState;
    bool disabled;
    QList<tagGVP_STATE> states;
};

Modes modesOf(CGVGroupShape& g)
{
    Modes m;
    m.button = boolProp(g, P_ID_WITH_TWO_BUTTONCLICK);
    m.twoState = boolProp(g, P_ID_WITH_TWO_STATUS);
    m.disabled = boolProp(g, P_ID_DISABLED);
    g.GetStateListEx(&m.states);
    return m;
}

} // namespace

void CGVGroupShape::OnLButtonDown(unsigned flags, CPoint pt)
{
    const Modes m = modesOf(*this);
    // With fewer than two states HandleTwoButton returns 0, and the press goes on to the children
    // like that of a plain group.
    if (m.button) {
        // A disabled button neither switches nor writes.
        if (m.disabled || HandleTwoButton(pt))
            return;
    } else if (m.twoState && m.states.size() >= 2) {
        // A switch toggles on release, so its press is swallowed here and reaches neither the
        // children nor the base class.
        return;
    }
    if (!ForwardToChildren(pt, [&](CGVDrawShape* c) { c->OnLButtonDown(flags, pt); }))
        CGVTextShape::OnLButtonDown(flags, pt);
}

void CGVGroupShape::OnMouseMove(unsigned flags, CPoint pt)
{
    const Modes m = modesOf(*this);
    if (m.button) {
        if (!m.disabled)
            DoButtonMouseMove(pt);
        return;
    }
    if (m.twoState && m.states.size() >= 2)
        return;
    if (!ForwardToChildren(pt, [&](CGVDrawShape* c) { c->OnMouseMove(flags, pt); }))
        CGVTextShape::OnMouseMove(flags, pt);
}

void CGVGroupShape::OnLButtonUp(unsigned flags, CPoint pt)
{
    const Modes m = modesOf(*this);
    if (m.button) {
        // The flags are cleared before the disabled test, so a button that is disabled while held
        // does not stay armed.
        m_bPressed = 0;
        m_bArmed = 0;
        if (m.disabled || m.states.size() < 2)
            return;
        // A drag out of the button may already have brought back the first state; the comparison
        // then avoids a second write of 0.
        if (GetStateType() != m.states.at(0).strCondition)
            SwitchState(m.states.at(0).strCondition, 0.0);
        return;
    }
    if (m.twoState) {
        // A switch keeps its releases, even with fewer than two states.
        if (!m.disabled)
            HandleTwoStatus(pt);
        CGVTextShape::OnLButtonUp(flags, pt);
        return;
    }
    if (!ForwardToChildren(pt, [&](CGVDrawShape* c) { c->OnLButtonUp(flags, pt); }))
        CGVTextShape::OnLButtonUp(flags, pt);
}

// Double clicks and the right-button events below do not look at the button and switch modes;
// ForwardToChildren alone decides whether the children or the base class get them.
void CGVGroupShape::OnLButtonDblClk(unsigned flags, CPoint pt)
{
    if (!ForwardToChildren(pt, [&](CGVDrawShape* c) { c->OnLButtonDblClk(flags, pt); }))
        CGVTextShape::OnLButtonDblClk(flags, pt);
}

void CGVGroupShape::OnRButtonDown(unsigned flags, CPoint pt)
{
    if (!ForwardToChildren(pt, [&](CGVDrawShape* c) { c->OnRButtonDown(flags, pt); }))
        CGVTextShape::OnRButtonDown(flags, pt);
}

void CGVGroupShape::OnRButtonUp(unsigned flags, CPoint pt)
{
    if (!ForwardToChildren(pt, [&](CGVDrawShape* c) { c->OnRButtonUp(flags, pt); }))
        CGVTextShape::OnRButtonUp(flags, pt);
}

void CGVGroupShape::OnRButtonDblClk(unsigned flags, CPoint pt)
{
    if (!ForwardToChildren(pt, [&](CGVDrawShape* c) { c->OnRButtonDblClk(flags, pt); }))
        CGVTextShape::OnRButtonDblClk(flags, pt);
}

int CGVGroupShape::HandleTwoButton(CPoint)
{
    // Both flags are set even if the state count then makes this return 0.
    m_bPressed = 1;
    m_bArmed = 1;
    QList<tagGVP_STATE> states;
    GetStateListEx(&states);
    if (states.size() < 2)
        return 0;
    // The button tests compare exactly, unlike keys.
    if (GetStateType() != states.at(1).strCondition)
        SwitchState(states.at(1).strCondition, 1.0);
    return 1;
}

// Only tells whether the group works as a switch; it changes nothing.
int CGVGroupShape::DoMMoveStatus(CPoint)
{
    QList<tagGVP_STATE> states;
    GetStateListEx(&states);
    return boolProp(*this, P_ID_WITH_TWO_STATUS) && states.size() >= 2 ? 1 : 0;
}

int CGVGroupShape::HandleTwoStatus(CPoint)
{
    QList<tagGVP_STATE> states;
    GetStateListEx(&states);
    if (!boolProp(*this, P_ID_WITH_TWO_STATUS) || states.size() < 2)
        return 0;
    const QString current = GetStateType();
    // From the first state the switch goes to the second and writes 1; from the second, an empty
    // or an unknown state it goes to the first and writes 0.
    if (!current.isEmpty() && IsStrEq(current, states.at(0).strCondition))
        SwitchState(states.at(1).strCondition, 1.0);
    else
        SwitchState(states.at(0).strCondition, 0.0);
    return 1;
}

int CGVGroupShape::DoButtonMouseMove(CPoint pt)
{
    if (!boolProp(*this, P_ID_WITH_TWO_BUTTONCLICK))
        return 0;
    const int inside = GetBoundRect().IsInside(GVPPoint(pt)) ? 1 : 0;
    // While the button is held, m_bPressed records whether the pointer was last inside. An equal
    // value means that the edge was not crossed, so the work below runs once per crossing and not
    // on every move.
    if (!m_bArmed || inside == m_bPressed)
        return 1;
    m_bPressed = inside;
    // Without drag feedback the crossing is only recorded, and the state waits for the release.
    if (!m_bDragFeedback)
        return 1;
    QList<tagGVP_STATE> states;
    GetStateListEx(&states);
    if (states.size() < 2)
        return 1;
    const QString current = GetStateType();
    if (inside && current != states.at(1).strCondition)
        SwitchState(states.at(1).strCondition, 1.0);
    else if (!inside && current != states.at(0).strCondition)
        SwitchState(states.at(0).strCondition, 0.0);
    return 1;
}

// Ends the tracking of a press, so that later moves are ignored until the next one. The repaint is
// skipped if no press was under way.
void CGVGroupShape::OnCancelMode()
{
    if (!boolProp(*this, P_ID_WITH_TWO_BUTTONCLICK) || (!m_bPressed && !m_bArmed))
        return;
    m_bPressed = 0;
    m_bArmed = 0;
    UpdateControl();
}
