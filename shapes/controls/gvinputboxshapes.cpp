/*
 * Implements three entry shapes that differ in their painted face and in the live control they
 * open: a line edit, a combo box and a spin box. DoDraw paints the face, and ImplementEditBox
 * creates the control and keeps it in m_pControl. Each control is configured from the shape's
 * properties before CreateControl runs. An existing control is left as it is, so ImplementEditBox
 * does not carry later property changes over to it.
 */
#include "shapes/controls/gvinputboxshapes.h"

#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/controls/gvcombocontrol.h"
#include "shapes/controls/gvlineeditcontrol.h"
#include "shapes/controls/gvspineditcontrol.h"

namespace {

// A range end as whatever number kind the page file holds it in.
double rangeEnd(const CGVDrawShape& shape, int id, double fallback)
{
    // The stored kind decides which member holds the number. A missing property or a kind outside
    // 2 to 4, such as the kind 0 used with bVal in DoAddCustProp, yields the fallback.
    FANY value;
    if (shape.GetPropValue(value, id) != 1)
        return fallback;
    switch (value.nKind) {
    case 2: return value.nVal;
    case 3: return value.fVal;
    case 4: return value.dVal;
    default: return fallback;
    }
}

} // namespace

// ---- edit box ----

CGVEditBoxShape::CGVEditBoxShape()
{
    SetObjType(102);
}

CGVEditBoxShape::~CGVEditBoxShape() = default;

GV_INPUT_SHAPE_TYPE(CGVEditBoxShape, CGVPKelvraBaseShape)

QString CGVEditBoxShape::GetBaseName() const
{
    return QStringLiteral("editbox");
}

GVPObjGeoData* CGVEditBoxShape::NewGeoData() const
{
    return new CGVEditBoxShapeData;
}

bool CGVEditBoxShape::IsPassword() const
{
    int lock = 0;
    GetPropBoolValue(lock, P_ID_LOCK);
    return lock != 0;
}

int CGVEditBoxShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    return PaintInput(painter, info, false);
}

void CGVEditBoxShape::DoDraw(FXPainter& painter) const
{
    painter.OnDrawRect(GetSnapRect(), 2, 2);
    QString text = m_strEditText.isEmpty() ? QStringLiteral(" ") : m_strEditText;
    // fill keeps the length, so abc shows as ***. It changes only the local copy; m_strEditText
    // keeps the real entry.
    if (IsPassword())
        text.fill(QLatin1Char('*'));
    DrawFaceText(painter, text);
}

void CGVEditBoxShape::DoEndEdit(QWidget*)
{
    EndEditAndRepaint();
}

int CGVEditBoxShape::ImplementEditBox(QWidget* parent, unsigned long style)
{
    // An existing control counts as success, so repeated calls make no second one. Without a
    // parent nothing is made and the result is 0.
    if (m_pControl)
        return 1;
    if (!parent)
        return 0;
    auto* control = new CGVLineEditControl(parent, this);
    m_pControl = control;
    // Set before CreateControl, so that any text arriving during that call is already masked.
    if (IsPassword())
        control->setEchoMode(QLineEdit::Password);
    return control->CreateControl(parent, 0, style, GetSnapRect());
}

// ---- combo box ----

CGVComboBoxShape::CGVComboBoxShape()
{
    SetObjType(103);
}

CGVComboBoxShape::~CGVComboBoxShape() = default;

GV_INPUT_SHAPE_TYPE(CGVComboBoxShape, CGVPKelvraBaseShape)

QString CGVComboBoxShape::GetBaseName() const
{
    return QStringLiteral("combobox");
}

GVPObjGeoData* CGVComboBoxShape::NewGeoData() const
{
    return new CGVComboBoxShapeData;
}

void CGVComboBoxShape::DoAddCustProp()
{
    // The base class fills the list first and the mode is appended to it, so the inherited
    // properties stay. The default of kind 0 with bVal 1 means text mode.
    CGVPKelvraBaseShape::DoAddCustProp();
    GVP_CUST_PROP mode;
    mode.nId = ID_PROP_COMBOTYPE;
    mode.defValue.nKind = 0;
    mode.defValue.bVal = 1;
    m_lstCustProps.append(mode);
}

int CGVComboBoxShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    return PaintInput(painter, info, false);
}

void CGVComboBoxShape::DoDraw(FXPainter& painter) const
{
    painter.OnDrawRect(GetSnapRect(), 2, 2);
    // The strip is an argument of DrawArrowDown, so it is painted before the arrow, and its result
    // tells the arrow where to go. Painting it later would cover the arrow.
    DrawArrowDown(painter, DrawButtonStrip(painter));
    DrawFaceText(painter, m_strEditText.isEmpty() ? QStringLiteral("None") : m_strEditText);
}

void CGVComboBoxShape::DoEndEdit(QWidget*)
{
    EndEditAndRepaint();
}

int CGVComboBoxShape::ImplementEditBox(QWidget* parent, unsigned long style)
{
    if (m_pControl)
        return 1;
    if (!parent)
        return 0;
    auto* control = new CGVComboControl(parent, this);
    m_pControl = control;
    int textMode = 0;
    const bool read = GetPropBoolValue(textMode, ID_PROP_COMBOTYPE) != 0;
    // Text mode needs a property that was read and is true. A failed read gives 1, a false value
    // gives 1, and only a true value gives 0.
    control->m_bIndexMode = !read || !textMode ? 1 : 0;
    QString items;
    // The choice list travels as one text through SetPromptText; the control gets it, like the
    // mode, before CreateControl.
    GetPropStringValue(items, P_ID_EXT_CHOICELIST);
    control->SetPromptText(items);
    return control->CreateControl(parent, 0, style, GetSnapRect());
}

// ---- spin box ----

CGVSpinBoxShape::CGVSpinBoxShape()
{
    SetObjType(105);
}

CGVSpinBoxShape::~CGVSpinBoxShape() = default;

GV_INPUT_SHAPE_TYPE(CGVSpinBoxShape, CGVPKelvraBaseShape)

QString CGVSpinBoxShape::GetBaseName() const
{
    return QStringLiteral("spinbox");
}

GVPObjGeoData* CGVSpinBoxShape::NewGeoData() const
{
    return new CGVSpinBoxShapeData;
}

int CGVSpinBoxShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    return PaintInput(painter, info, true);
}

void CGVSpinBoxShape::DoDraw(FXPainter& painter) const
{
    DrawSpinFace(painter, QStringLiteral("0"));
}

void CGVSpinBoxShape::DoEndEdit(QWidget*)
{
    EndEditAndRepaint();
}

int CGVSpinBoxShape::ImplementEditBox(QWidget* parent, unsigned long style)
{
    if (m_pControl)
        return 1;
    if (!parent)
        return 0;
    auto* control = new CGVSpinEditControl(parent, this);
    m_pControl = control;
    // Without usable properties the range is 0 to 100. The ends pass through float, which holds
    // every whole number exactly only up to 16777216.
    control->SetRange(float(rangeEnd(*this, P_ID_EXT_MINVALUE, 0)), float(rangeEnd(*this, P_ID_EXT_MAXVALUE, 100)));
    return control->CreateControl(parent, 0, style, GetSnapRect());
}
