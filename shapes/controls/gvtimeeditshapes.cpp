/*
 * Three spin-style entry shapes, for time, date, and date with time, that differ in object type,
 * sample face text, geometry data class and the live control they create. The constructor stamps
 * the object type, Paint hands over to the shared PaintInput, and DoDraw supplies the face. When
 * editing starts, ImplementEditBox fills the control slot through makeControl; DoEndEdit then ends
 * the entry and repaints.
 */
#include "shapes/controls/gvtimeeditshapes.h"

#include "shapes/controls/gvdatetimecontrols.h"

namespace {

// Creates the editor at most once per slot. A filled slot returns 1 straight away, so repeated
// calls keep the first control, and a null parent returns 0 with the slot still empty, so a later
// call can try again.
template <class Control>
int makeControl(CGVPKelvraBaseShape* shape, CGVControlBase*& slot, QWidget* parent, unsigned long style)
{
    if (slot)
        return 1;
    if (!parent)
        return 0;
    auto* control = new Control(parent, shape);
    // The slot is filled before CreateControl runs, so code reached from that call already finds
    // the control through the shape.
    slot = control;
    return control->CreateControl(parent, 0, style, shape->GetSnapRect());
}

} // namespace

// ---- time ----

CGVTimeEditShape::CGVTimeEditShape()
{
    SetObjType(106);
}

CGVTimeEditShape::~CGVTimeEditShape() = default;

GV_INPUT_SHAPE_TYPE(CGVTimeEditShape, CGVPKelvraBaseShape)

QString CGVTimeEditShape::GetBaseName() const
{
    return QStringLiteral("timeedit");
}

GVPObjGeoData* CGVTimeEditShape::NewGeoData() const
{
    return new CGVTimeEditShapeData;
}

int CGVTimeEditShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    return PaintInput(painter, info, true);
}

void CGVTimeEditShape::DoDraw(FXPainter& painter) const
{
    // The text is a constant sample, not the entered value.
    DrawSpinFace(painter, QStringLiteral("0:00"));
}

void CGVTimeEditShape::DoEndEdit(QWidget*)
{
    EndEditAndRepaint();
}

int CGVTimeEditShape::ImplementEditBox(QWidget* parent, unsigned long style)
{
    return makeControl<CGVTimeEditControl>(this, m_pControl, parent, style);
}

// ---- date ----

CGVDateEditShape::CGVDateEditShape()
{
    SetObjType(107);
}

CGVDateEditShape::~CGVDateEditShape() = default;

GV_INPUT_SHAPE_TYPE(CGVDateEditShape, CGVPKelvraBaseShape)

QString CGVDateEditShape::GetBaseName() const
{
    return QStringLiteral("dateedit");
}

GVPObjGeoData* CGVDateEditShape::NewGeoData() const
{
    return new CGVDateEditShapeData;
}

int CGVDateEditShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    return PaintInput(painter, info, true);
}

void CGVDateEditShape::DoDraw(FXPainter& painter) const
{
    DrawSpinFace(painter, QStringLiteral("2000/1/2"));
}

void CGVDateEditShape::DoEndEdit(QWidget*)
{
    EndEditAndRepaint();
}

int CGVDateEditShape::ImplementEditBox(QWidget* parent, unsigned long style)
{
    return makeControl<CGVDateEditControl>(this, m_pControl, parent, style);
}

// ---- date and time ----

CGVDateTimeEditShape::CGVDateTimeEditShape()
{
    SetObjType(108);
}

CGVDateTimeEditShape::~CGVDateTimeEditShape() = default;

GV_INPUT_SHAPE_TYPE(CGVDateTimeEditShape, CGVPKelvraBaseShape)

QString CGVDateTimeEditShape::GetBaseName() const
{
    return QStringLiteral("datetimeedit");
}

GVPObjGeoData* CGVDateTimeEditShape::NewGeoData() const
{
    return new CGVDateTimeEditShapeData;
}

int CGVDateTimeEditShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    // Passes false where the time and date shapes pass true.
    return PaintInput(painter, info, false);
}

void CGVDateTimeEditShape::DoDraw(FXPainter& painter) const
{
    DrawSpinFace(painter, QStringLiteral("2000/1/2:2"));
}

void CGVDateTimeEditShape::UpdateCtrlBox(const GVPRect& rect, const QString& text) const
{
    // Grows a copy, since the caller's rectangle is const, and leaves the rest of the placement to
    // the base class.
    GVPRect larger = rect;
    larger.InflateRect(0, 0, 1, 1);
    CGVPKelvraBaseShape::UpdateCtrlBox(larger, text);
}

void CGVDateTimeEditShape::DoEndEdit(QWidget*)
{
    EndEditAndRepaint();
}

int CGVDateTimeEditShape::ImplementEditBox(QWidget* parent, unsigned long style)
{
    return makeControl<CGVDateTimeEditControl>(this, m_pControl, parent, style);
}
