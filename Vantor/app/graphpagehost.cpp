// The page as host of its shapes: callbacks and the per-tick animations.
#include "Vantor/app/graphpage.h"

#include "Vantor/app/graphpagegeometry.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/app/shapeactions.h"
#include "Vantor/app/tagentry.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "shapes/hmi/gvpmovepathshape.h"
#include "shapes/hmi/gvpscalerefshape.h"
#include "shapes/hmi/gvpslidershape.h"
#include "shapes/hmi/hmigaugedialshape.h"
#include "shapes/hmi/hmigaugeminishape.h"

#include <QtCore/QTimer>
#include <QtCore/QTimerEvent>

#include <cmath>

namespace {

// Carries values between the project's tags and the shapes of the current page, in both
// directions. On the way to the screen, UpdateParamData takes each shape through value, blink,
// visibility, disable and rotation, each driven by an expression kept in a property of the shape.
// On the way back, DoEventDragSlider and DoAllExpresses write tags through the main window's
// operator check, or directly with StoreTagValue when there is no main window. The last state
// applied is kept in the shape itself, so a tick that changes nothing does little work. The timer
// map and the highlighted shape are held as plain pointers to shapes.
bool evaluate(const QString &text, double &value)
{
    // Without a main window nothing can be evaluated, so callers get false and decide for
    // themselves what a missing value means.
    MainWindow *app = theApp();
    return app && app->GetExpressValue(text, value);
}

// Guards the static_casts to CGVPMovePathShape below, which are valid only after this test.
bool isMovePath(const CGVDrawShape *shape)
{
    return shape->IsA(&CGVPMovePathShape::CreateType);
}

bool isScaleRef(const CGVDrawShape *shape)
{
    return shape->IsA(&CGVPScaleRefShape::CreateType);
}

// The tag a dragged or switched shape writes: the one its key id 3 names
// before any ";".
CGVParamObj *draggedTag(const CGVDrawShape *shape)
{
    // A key of "Level;x" gives "Level". An empty name skips the project lookup and yields null, as
    // an unknown tag does.
    const QString name = shape->GetKeyId3().section(QLatin1Char(';'), 0, 0);
    CWorkSpaceObj *workspace = name.isEmpty() ? nullptr : theProject();
    return workspace ? workspace->FindParamByName(name) : nullptr;
}

// Accepts kinds 0, 2, 3 and 4. Kind 1 holds text, and a kind outside 0 to 4 has no numeric field
// that StoreTagValue would fill.
bool isNumberTag(const CGVParamObj *tag)
{
    return tag->m_Value.nKind >= 0 && tag->m_Value.nKind <= 4 && tag->m_Value.nKind != 1;
}

} // namespace

void GraphPage::StoreTagValue(CGVParamObj *tag, double value)
{
    // The old number must be saved before the switch, since every path through it ends by
    // overwriting m_dCurrentValue.
    tag->m_dPrevValue = tag->m_dCurrentValue;
    switch (tag->m_Value.nKind) {
    // A switch tag keeps only 0 or 1, in both fields: 5 is stored as 1, and 0 or -3 as 0. It
    // returns early so that the raw value is not copied over the 0 or 1 below.
    case 0:
        tag->m_Value.bVal = value > 0 ? 1 : 0;
        tag->m_dCurrentValue = value > 0 ? 1 : 0;
        return;
    case 1:
        tag->m_Value.strVal = QString::number(value, 'g', 6);
        break;
    // Truncates toward zero: 7.9 gives 7 and -7.9 gives -7. m_dCurrentValue still receives the
    // untruncated number.
    case 2:
        tag->m_Value.nVal = qint32(std::trunc(value));
        break;
    case 3:
        tag->m_Value.fVal = float(value);
        break;
    case 4:
        tag->m_Value.dVal = value;
        break;
    default:
        break;
    }
    tag->m_dCurrentValue = value;
}

// ---- host view interface ----

void GraphPage::OnDataChange(CGVDrawShape *shape)
{
    MainWindow *app = theApp();
    if (!shape || (app && !app->ShapeRight(shape)))
        return;
    // The expression rows run before the script, so the script starts after their writes have been
    // attempted.
    if (shape->FindProperty(P_SHAPE_DATA_EXP))
        DoAllExpresses(shape, stringProp(shape, P_SHAPE_DATA_EXP));
    if (!shape->m_strDataChangeScript.isEmpty())
        RunCode(shape->m_strDataChangeScript, true);
}

void GraphPage::DoAllExpresses(CGVDrawShape *shape, const QString &text)
{
    if (!shape || text.isEmpty())
        return;
    MainWindow *app = theApp();
    CWorkSpaceObj *workspace = theProject();
    // Each row is the operator's write: a shape they may not operate, or one
    // switched off, sets nothing.
    int disabled = 0;
    if (shape->FindProperty(P_ID_DISABLED))
        shape->GetPropBoolValue(disabled, P_ID_DISABLED);
    if (!workspace || disabled || (app && !app->ShapeRight(shape)))
        return;
    QStringList refused;
    // The text is a list of rows such as "A,1#B,A+1": "#" separates rows and "," separates the
    // tag's name from the expression. Rows run from left to right.
    const QStringList entries = text.split(QLatin1Char('#'));
    for (const QString &entry : entries) {
        const QStringList parts = entry.split(QLatin1Char(','));
        // A row needs exactly two non-empty parts. Anything else is skipped without a message,
        // including an expression that itself contains a comma.
        if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty())
            continue;
        CGVParamObj *tag = workspace->FindParamByName(parts[0]);
        if (!tag) {
            // The release text holds the shape's actions too; any other row names a tag.
            if (app && ParseShapeActions(entry).isEmpty())
                refused << app->UnknownTagRefusal(parts[0], parts[1]);
            continue;
        }
        // m_strRefused is the page's shared refusal text. It is emptied before the call so that it
        // holds only this row's reason, and again after it so that the reason collected here is
        // not told a second time.
        if (tag->m_Value.nKind == 1) {
            // A text goes the way of a typed one.
            m_strRefused.clear();
            UpdateTextVar(nullptr, parts[0], parts[1]);
            if (!m_strRefused.isEmpty())
                refused << m_strRefused;
            m_strRefused.clear();
            continue;
        }
        double value = 0;
        // A row whose expression cannot be evaluated writes nothing, and the rows after it still
        // run.
        if (!evaluate(parts[1], value))
            continue;
        QString why;
        // One write to the device, checked as the operator's typed number.
        if (!app)
            StoreTagValue(tag, value);
        else if (!app->WriteAsOperator(tag, value, TagNumberText(value), &why))
            refused << why;
    }
    // Only schedules a repaint. The message below is posted with the page as its context, so Qt
    // drops it if the page is destroyed first, and the text is captured by value because the list
    // is gone by then.
    update();
    // Told once the pointer's event is handled: a box opened in the middle
    // of a press would take its release.
    if (!refused.isEmpty())
        QTimer::singleShot(0, this, [text = refused.join(QLatin1Char('\n'))] { AfxMessageBox1(text); });
}

// The Windows form: each blinking shape runs its own 500 ms timer.
static int DoBlinkShapeOnTimer(CGVDrawShape *shape, const QString &condition)
{
    if (!shape || condition.isEmpty())
        return 1;
    double value = 0;
    const bool evaluated = evaluate(condition, value);
    if (evaluated && value > 0) {
        // Both flags are set along with the timer, so code that reads them sees the same state in
        // either form of blinking.
        shape->StartBlink();
        shape->m_bBlinking = 1;
        shape->m_bBlinkActive = 1;
        return 0;
    }
    // An expression that cannot be evaluated stops the blinking as a false one does.
    shape->StopBlink();
    shape->m_bBlinking = 0;
    shape->m_bBlinkActive = 0;
    return 1;
}

// Returns 0 while the shape is to blink and 1 otherwise. Outside the Windows form it only sets the
// flags, and DoBlinkAnimate then calls DoBlink. An expression that cannot be evaluated leaves the
// flags as they were.
int GraphPage::DoBlinkShape(CGVDrawShape *shape, const QString &condition)
{
    if (GV_GLOBAL::IsWindowsForm())
        return DoBlinkShapeOnTimer(shape, condition);
    double value = 0;
    if (!shape || condition.isEmpty() || !evaluate(condition, value))
        return true;
    if (value > 0) {
        shape->m_bBlinkActive = 1;
        shape->m_bBlinking = 1;
        return false;
    }
    // The old flag is read before it is cleared, because the saved look may be restored only on
    // the tick that ends the blinking. Restoring on each tick would overwrite colours set since
    // then.
    const bool wasBlinking = shape->m_bBlinkActive != 0;
    shape->m_bBlinkActive = 0;
    shape->m_bBlinking = 0;
    if (wasBlinking) {
        // m_crSavedLine holds the font colour for shapes that blink their text and the line colour
        // for the others, so it must go back to the matching property.
        if (shape->BlinksFontColor())
            shape->SetFontColor(shape->m_crSavedLine);
        else
            shape->SetLineColor(shape->m_crSavedLine);
        shape->SetBkColor(shape->m_crSavedBk);
        shape->SetPatternColor(shape->m_crSavedPattern);
        shape->SetLineWidth(shape->m_nSavedLineWidth);
        shape->SetVisible(shape->m_bSavedVisible);
    }
    return true;
}

// Turns the value of a move path or scale shape into the position or size of the shape it links
// to, then stores the value in the tag. Other shapes are ignored. Each early return below also
// skips the tag update and the conditions.
void GraphPage::DoCurrentValueChange(CGVDrawShape *shape, const double &value)
{
    if (!shape)
        return;
    const bool movePath = isMovePath(shape);
    const bool scaleRef = !movePath && isScaleRef(shape);
    if (!movePath && !scaleRef)
        return;
    const QString name = movePath ? static_cast<CGVPMovePathShape *>(shape)->GetLinkPathShape()
                                  : static_cast<CGVPScaleRefShape *>(shape)->GetLinkPathShape();
    if (name.isEmpty())
        return;
    CGVDrawShape *&stored = movePath ? static_cast<CGVPMovePathShape *>(shape)->m_pLinkShape
                                     : static_cast<CGVPScaleRefShape *>(shape)->m_pLinkShape;
    // The pointer already held by the shape wins over the name. A shape found by name is used for
    // this call only and is not stored back.
    CGVDrawShape *linked = stored;
    if (!linked) {
        CGVPage *page = GetCurPage();
        linked = page ? page->FindShapeWithKey1(name) : nullptr;
        // The designer's scale dialog links by caption.
        if (!linked && scaleRef && page)
            linked = page->FindByCaption(name);
    }
    if (!linked)
        return;
    const double minimum = shape->GetMinValue();
    const double range = shape->GetMaxValue() - minimum;
    // Both branches divide by the range, so an empty one must stop here.
    if (range == 0)
        return;
    // Measured from the range's minimum, as the shapes themselves do.
    const double v = value - minimum;

    if (movePath) {
        QList<GVPPoint> points;
        static_cast<CGVPMovePathShape *>(shape)->GetPoints(points);
        if (points.isEmpty())
            return;
        const double length = CGVDrawHelper::CalcLineLength2(&points);
        GVPPoint target = points.last();
        // With a range of 20 to 120 and a value of 45, v is 25 and the fraction 0.25, which on a
        // path 400 long is the point 100 from its start. At or past the maximum the target stays
        // the last point.
        if (range > v)
            GVCountCenter2(points, v / range, target, length);
        const GVPRect snap = linked->GetSnapRect();
        GVPRect placed;
        GVCountPosition2(target, placed, snap.right - snap.left, snap.bottom - snap.top);
        const GVPPoint centre = placed.Center();
        linked->MoveCenterTo(centre.x, centre.y);
    } else {
        const GVPRect r = shape->GetSnapRect();
        // Starts from the linked shape's own rectangle, so an axis that the scale type leaves out
        // keeps its position and size.
        GVPRect t = linked->GetSnapRect();
        // A width of 200 with v at 25 of 100 gives 50. The floor of 4 keeps the linked shape from
        // shrinking to nothing at the minimum.
        const int w = qMax(4, CGVDrawHelper::RoundValue((r.right - r.left) * v / range));
        const int h = qMax(4, CGVDrawHelper::RoundValue((r.bottom - r.top) * v / range));
        int type = 0;
        int origin = 0;
        shape->GetPropIntValue(type, P_ID_SCALE_TYPE);
        shape->GetPropIntValue(origin, P_ID_SCALE_ORIGIN);
        // Type 0 scales the height, 1 the width and 2 both. Origin 0 holds the top or left edge, 1
        // the bottom or right edge, and 2 the centre. For a top of 100, a bottom of 300 and h of
        // 50, these give 100 to 150, 250 to 300 and 175 to 225.
        if (type < 0 || type > 2 || origin < 0 || origin > 2)
            return;
        const int cx = (r.left + r.right) / 2;
        const int cy = (r.top + r.bottom) / 2;
        if (type == 0 || type == 2) {
            if (origin == 0) {
                t.top = r.top;
                t.bottom = r.top + h;
            } else if (origin == 1) {
                t.bottom = r.bottom;
                t.top = r.bottom - h;
            } else {
                t.top = cy - h / 2;
                t.bottom = cy + h / 2;
            }
        }
        if (type == 1 || type == 2) {
            if (origin == 0) {
                t.left = r.left;
                t.right = r.left + w;
            } else if (origin == 1) {
                t.right = r.right;
                t.left = r.right - w;
            } else {
                t.left = cx - w / 2;
                t.right = cx + w / 2;
            }
        }
        linked->PositionShape(t);
    }

    // The value goes on to the shape's tag, in memory only: it follows the
    // shape's value, and the operator's drag is written by DoEventDragSlider.
    CWorkSpaceObj *workspace = theProject();
    CGVParamObj *tag = workspace ? workspace->FindParamByName(shape->GetKeyId3()) : nullptr;
    if (!tag)
        return;
    StoreTagValue(tag, value);
    if (MainWindow *app = theApp()) {
        app->DoAllConditions();
        // A value change that arrives while the window conditions are running does not start them
        // again, which would nest one run inside another.
        if (!m_bConditionsRunning)
            DoWindowConditions();
    }
}

// Besides allowing drags to be ended on release, this lets DoValueChangeAnimate fall back to the
// tag in key id 3 for shapes without a value expression.
bool GraphPage::IsDraggedToAValue(const CGVDrawShape *shape)
{
    return shape
        && (shape->IsA(&CGVPSliderShape::CreateType) || shape->IsA(&CHMIGaugeDialShape::CreateType)
            || shape->IsA(&CHMIGaugeMiniShape::CreateType) || isMovePath(shape));
}

// Gives the number a shape should show while it is dragged. Without a number tag the value comes
// back unchanged.
double GraphPage::DraggedValue(const CGVDrawShape *shape, double value)
{
    CGVParamObj *tag = shape ? draggedTag(shape) : nullptr;
    if (tag && isNumberTag(tag))
        TakeDraggedNumber(tag, value);
    return value;
}

void GraphPage::DoEventDragSlider(CGVDrawShape *shape, const double &value)
{
    if (!shape)
        return;
    MainWindow *app = theApp();
    if (app && !app->ShapeRight(shape))
        return;
    // A move path gets its linked shape when a press is handed to it. With none, there is nothing
    // being dragged and so nothing to write.
    if (isMovePath(shape) && !static_cast<CGVPMovePathShape *>(shape)->m_pLinkShape)
        return;
    CGVParamObj *tag = draggedTag(shape);
    if (!tag)
        return;
    // The dragged shapes showed this number already: they ask DraggedValue.
    double taken = value;
    // Applies the same adjustment as DraggedValue, so the number written matches the number shown.
    if (isNumberTag(tag))
        TakeDraggedNumber(tag, taken);
    // The switched or dragged value goes the way of a typed number: the
    // user's right and the tag's range, then one write to its device.
    if (!app) {
        StoreTagValue(tag, taken);
    } else if (!app->WriteAsOperator(tag, taken, TagNumberText(taken), &m_strRefused)) {
        // Told once the button is up; the shape shows the tag's value again.
        shape->SetCurrentValue(tag->m_dCurrentValue);
        UpdateCanvas();
        return;
    }
    // The page's shapes take up the new value first; only then do this shape's own data-change
    // expressions and script run.
    if (CGVPage *page = GetCurPage())
        UpdateParamData(page);
    OnDataChange(shape);
    UpdateCanvas();
}

int GraphPage::RegisterTimerEvent(CGVDrawShape *shape, int periodMs)
{
    // Periods under 200 ms are raised to 200, so a request for 50 fires every 200. A result of 0
    // means Qt started no timer; it is returned but not mapped. The map does not own the shape, so
    // the entry must be removed before the shape is destroyed.
    const int id = startTimer(qMax(periodMs, 200), Qt::CoarseTimer);
    if (id != 0)
        m_mapTimers.insert(quint32(id), shape);
    return id;
}

void GraphPage::UnregisterTimerEvent(int timerId)
{
    // Only ids registered through this map are killed, which leaves the page's other timers alone.
    if (!m_mapTimers.contains(quint32(timerId)))
        return;
    killTimer(timerId);
    m_mapTimers.remove(quint32(timerId));
}

void GraphPage::Highlit(CGVDrawShape *shape)
{
    // At most one shape is highlighted through here. The old one is switched off before the new
    // one is switched on, and passing null just clears it.
    if (shape == m_pHighlitShape)
        return;
    if (m_pHighlitShape)
        m_pHighlitShape->Highlit(0);
    m_pHighlitShape = shape;
    if (shape)
        shape->Highlit(1);
}

void GraphPage::DoTimerEvent(const int &timerId)
{
    CGVDrawShape *shape = m_mapTimers.value(quint32(timerId), nullptr);
    if (!shape)
        return;
    // The same pointer is used for both calls, so OnTimer must not destroy the shape.
    shape->OnTimer(timerId);
    shape->OnFlashTimer(timerId);
}

// ---- per-tick update ----

void GraphPage::UpdateParamData(CGVPage *page)
{
    if (!page)
        return;
    for (unsigned long i = 0; i < page->count(); ++i) {
        CGVDrawShape *shape = page->GetObj(i);
        if (!shape)
            continue;
        // The value comes first, so the four steps after it work on a shape that already has this
        // tick's value.
        DoValueChangeAnimate(shape);
        DoBlinkAnimate(shape);
        DoVisibleAnimate(shape);
        DoDisableAnimate(shape);
        DoRotateAnimate(shape);
    }
}

void GraphPage::DoValueChangeAnimate(CGVDrawShape *shape)
{
    if (!shape)
        return;
    bool numericOnly = false;
    // An event list is finished after its own refresh. An alarm list goes on to the value
    // expression, and tables and trends go on too but take numbers only.
    switch (shape->GetRunValueKind()) {
    case CGVDrawShape::GVX_VALUE_ALARM_LIST:
        shape->AddOtherWarning();
        break;
    case CGVDrawShape::GVX_VALUE_EVENT_LIST:
        shape->AddOtherWarning();
        return;
    case CGVDrawShape::GVX_VALUE_TABLE:
        shape->UpdateVar();
        numericOnly = true;
        break;
    case CGVDrawShape::GVX_VALUE_TREND:
        shape->UpdateLineData();
        numericOnly = true;
        break;
    default:
        break;
    }
    // Groups pass the value step down to their members, nested groups included, and then take a
    // value of their own.
    if (!numericOnly && shape->IsA(&CGVGroupShape::CreateType))
        static_cast<CGVGroupShape *>(shape)->DoGroupValue([this](CGVDrawShape *member) {
            DoValueChangeAnimate(member);
        });
    QString text = stringProp(shape, P_ID_VALUE_CONDITION);
    if (text.isEmpty() && IsDraggedToAValue(shape))
        text = shape->GetKeyId3().section(QLatin1Char(';'), 0, 0);
    if (text.isEmpty())
        return;
    MainWindow *app = theApp();
    if (!app)
        return;
    if (!numericOnly) {
        QString textValue;
        // Text is tried before a number. An empty text is shown as a single space, so
        // m_strEditText is never left empty here.
        if (app->CheckStringVar(text, textValue)) {
            shape->m_strEditText = textValue.isEmpty() ? QStringLiteral(" ") : textValue;
            return;
        }
    }
    double value = 0;
    if (!app->GetExpressValue(text, value))
        return;
    // Setting only on a change spares the shape the work of an identical value on every tick.
    if (value != shape->GetCurrentValue())
        shape->SetCurrentValue(value);
}

void GraphPage::DoBlinkAnimate(CGVDrawShape *shape)
{
    if (!shape)
        return;
    const QString condition = stringProp(shape, P_ID_BLINK_CONDITION);
    if (condition.isEmpty())
        return;
    DoBlinkShape(shape, condition);
    // The Windows form's shapes blink on their own timers.
    if (!GV_GLOBAL::IsWindowsForm())
        shape->DoBlink();
}

void GraphPage::DoVisibleAnimate(CGVDrawShape *shape)
{
    if (!shape)
        return;
    const QString condition = stringProp(shape, P_ID_VISIBLE_CONDITION);
    if (condition.isEmpty())
        return;
    int visible = shape->IsVisible();
    // m_nTrackedVisible is the state the condition last settled on. If something else has changed
    // the visibility since, it is put back first, and this holds even when the expression then
    // fails.
    if (visible != shape->m_nTrackedVisible) {
        shape->SetVisible(shape->m_nTrackedVisible);
        visible = shape->IsVisible();
    }
    double value = 0;
    if (!evaluate(condition, value))
        return;
    // The condition hides: exactly 1 makes the shape invisible, and any other result, such as 0 or
    // 2, shows it.
    if (value == 1) {
        if (shape->m_nTrackedVisible) {
            shape->SetVisible(0);
            shape->m_nTrackedVisible = 0;
        }
    } else {
        // Setting what already holds would only cost a property write.
        if (!visible)
            shape->SetVisible(1);
        shape->m_nTrackedVisible = 1;
    }
}

void GraphPage::DoDisableAnimate(CGVDrawShape *shape)
{
    if (!shape)
        return;
    const QString condition = stringProp(shape, P_ID_DISABLE_CONDITION);
    if (condition.isEmpty())
        return;
    int disabled = 0;
    shape->GetPropBoolValue(disabled, P_ID_DISABLED);
    // Compared as true or false, since two different non-zero values both mean disabled. The
    // tracked state wins over a property changed elsewhere.
    if ((disabled != 0) != (shape->m_bDisabledState != 0)) {
        shape->PutPropBoolValue(P_ID_DISABLED, shape->m_bDisabledState);
        disabled = shape->m_bDisabledState;
    }
    double value = 0;
    if (!evaluate(condition, value))
        return;
    // Exactly 1 disables and any other number enables. The property is written only when it
    // differs, and the tracked state is updated with it.
    if (value == 1) {
        if (!shape->m_bDisabledState) {
            shape->PutPropBoolValue(P_ID_DISABLED, 1);
            shape->m_bDisabledState = 1;
        }
    } else {
        if (disabled)
            shape->PutPropBoolValue(P_ID_DISABLED, 0);
        shape->m_bDisabledState = 0;
    }
}

void GraphPage::DoRotateAnimate(CGVDrawShape *shape)
{
    if (!shape)
        return;
    const QString condition = stringProp(shape, P_SHAPE_ROTATE_CONDITION);
    if (condition.isEmpty())
        return;
    int start = 0;
    int end = 0;
    shape->GetPropIntValue(start, P_SHAPE_ROTATE_ANGLE_START);
    shape->GetPropIntValue(end, P_SHAPE_ROTATE_ANGLE_END);
    if (start == end)
        return;
    // A range of 0 would divide by zero, so it counts as 1.
    double range = shape->GetMaxValue() - shape->GetMinValue();
    if (range == 0)
        range = 1;
    const int step = CGVDrawHelper::RoundValue((end - start) / range);
    double value = 0;
    // A failed expression counts as 0, which turns the shape back to its start angle instead of
    // leaving it where it was.
    if (!evaluate(condition, value))
        value = 0;
    // With angles 10 to 190 and a range of 0 to 90, the step is 2, and a value of 30 gives 70.
    const int angle = CGVDrawHelper::RoundValue(step * value) + start;
    if (angle == shape->m_nRotateState)
        return;
    const int previous = shape->m_nRotateState;
    shape->m_nRotateState = angle;
    // RotateShape is given the difference, not the angle: going from 50 to 70 turns by 20.
    // m_nRotateState must therefore match the turn already applied, or the error would stay in
    // every later position.
    shape->RotateShape(angle - previous, shape->m_ptRotateCenter.x, shape->m_ptRotateCenter.y);
}

// ---- alarm and event fan-out ----

void GraphPage::UpdateEventControl(const tagEventData &event)
{
    CGVPage *page = GetCurPage();
    if (!page)
        return;
    // Only the shapes the page itself lists are asked; this loop does not go into the members of
    // groups.
    for (unsigned long i = 0; i < page->count(); ++i) {
        CGVDrawShape *shape = page->GetObj(i);
        if (shape && shape->GetRunValueKind() == CGVDrawShape::GVX_VALUE_EVENT_LIST)
            shape->AddNewEvent(event);
    }
}

void GraphPage::UpdateAlarmContrl(const GVP_WARNINGDATA &alarm)
{
    CGVPage *page = GetCurPage();
    if (!page)
        return;
    // Goes through the page as UpdateEventControl does, but delivers to alarm lists only.
    for (unsigned long i = 0; i < page->count(); ++i) {
        CGVDrawShape *shape = page->GetObj(i);
        if (shape && shape->GetRunValueKind() == CGVDrawShape::GVX_VALUE_ALARM_LIST)
            shape->AddNewAlarm(alarm);
    }
}
