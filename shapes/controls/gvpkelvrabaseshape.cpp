/*
 * Paints an input field as a rectangle with text and, while it is edited, keeps a live control
 * over it. DoStartEdit has ImplementEditBox create the control, then gives it the current text,
 * place and font. m_pControl carries the state: while it is set, Paint draws nothing, and the
 * other edit methods do nothing without it. UpdateCompCaption copies the typed text back into the
 * shape and must run before DoEndEdit or EndEditAndRepaint, since neither of these fetches it.
 */
#include "shapes/controls/gvpkelvrabaseshape.h"

#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvxlinegeometry.h"
#include "kernel/view/gvxpaintinforec.h"
#include "kernel/shape/gvxhostview.h"
#include "shapes/controls/gvcontrolface.h"
#include "shapes/controls/gveditcontrol.h"
#include "shapes/controls/gvinputshapetype.h"

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QPainter>
#include <QWidget>

#include <memory>

CGVPKelvraBaseShape::CGVPKelvraBaseShape()
    : CGVRectShape()
{
    SetObjType(101);
    m_nTextFlags |= GVP_TEXT_NOSHEAR;
}

// A shape destroyed in the middle of an edit still owns its control; deleting null is harmless
// otherwise.
CGVPKelvraBaseShape::~CGVPKelvraBaseShape()
{
    delete m_pControl;
}

CGVDrawShape* CGVPKelvraBaseShape::CreateType()
{
    return new CGVPKelvraBaseShape;
}

bool CGVPKelvraBaseShape::IsOf(GVPShapeType type)
{
    return type == &CGVPKelvraBaseShape::CreateType || CGVRectShape::IsOf(type);
}

GVPShapeType CGVPKelvraBaseShape::Type() const
{
    return &CGVPKelvraBaseShape::CreateType;
}

bool CGVPKelvraBaseShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

// The identifier follows m_nObjType instead of being a constant, so it changes with the object
// type.
unsigned short CGVPKelvraBaseShape::GetObjIdentifier() const
{
    return static_cast<unsigned short>(m_nObjType);
}

QString CGVPKelvraBaseShape::GetBaseName() const
{
    return QStringLiteral("kelvraobj");
}

yplx::properties::BaseProperties* CGVPKelvraBaseShape::CreateObjectSpecificProperties()
{
    return CGVRectShape::CreateObjectSpecificProperties();
}

// The outline is marked stale before the base class reacts, so that whatever it does with the hint
// starts from the mark.
void CGVPKelvraBaseShape::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    SetXPolyDirty();
    CGVRectShape::Notify(b, hint);
}

// Goes straight to CGVDrawShape and so passes over the rectangle class in between.
void CGVPKelvraBaseShape::AfterRead()
{
    CGVDrawShape::AfterRead();
}

void CGVPKelvraBaseShape::TakeObjInfo(quint8 (&info)[3]) const
{
    GVTakeWidgetObjInfo(info, m_aGeo.rotation, m_bReserved, LineGeometryUsageIsNecessary());
}

CGVDrawShape* CGVPKelvraBaseShape::CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers) const
{
    // The live widget covers the whole frame, so the frame is hit as filled.
    return ImpCheckHit(pt, tolerance, layers, 1, 0);
}

// Indices 0 to 7, the range GetHdlCount allows, become the rectangle's handles 1 to 8.
GVPHdl* CGVPKelvraBaseShape::GetHdl(quint16 index) const
{
    // The frame handles without the corner-radius one.
    return CGVRectShape::GetHdl(quint16(index + 1));
}

GVPObjGeoData* CGVPKelvraBaseShape::NewGeoData() const
{
    return new CGVPKelvraBaseShapeGeoData;
}

// The text is taken only from a source of this family. The control is not assigned here: each
// shape owns its own, and sharing the pointer would delete it twice.
CGVDrawShape& CGVPKelvraBaseShape::operator=(const CGVDrawShape& src)
{
    CGVRectShape::operator=(src);
    if (const auto* other = dynamic_cast<const CGVPKelvraBaseShape*>(&src))
        m_strCurrentText = other->m_strCurrentText;
    return *this;
}

void CGVPKelvraBaseShape::SetCurrentValue(const double& value)
{
    if (GV_GLOBAL::IsDesignerForm()) {
        // The designer keeps the value and its text; it reports nothing.
        if (value == m_dCurrentValue)
            return;
        m_dCurrentValue = value;
        m_strCurrentText = QStringLiteral("%1").arg(value);
        NotifyValueChange(value);
        return;
    }
    // At runtime an equal value is not filtered out, so writing the same value again notifies
    // again. Value and texts are set first, so that a listener reads the new state.
    m_dCurrentValue = value;
    // The number is written with six significant digits: 12.5 gives "12.5", but 1234567 gives
    // "1.23457e+06".
    m_strCurrentText = QStringLiteral("%1").arg(value);
    m_strEditText.SetNumber(value);
    DoCurrentValueChange(value);
    NotifyValueChange(value);
}

void CGVPKelvraBaseShape::SetSimpleValue(const double& value)
{
    // Dropping an equal value keeps a repeated setting from being reported to the host again.
    // Unlike SetCurrentValue, this leaves the face text alone and does not call NotifyValueChange.
    if (value == m_dCurrentValue)
        return;
    m_dCurrentValue = value;
    m_strCurrentText = QStringLiteral("%1").arg(value);
    if (GV_GLOBAL::IsDesignerForm())
        return;
    if (auto* host = dynamic_cast<GVXHostView*>(m_pHostWnd))
        host->DoEventDragSlider(this, value);
}

// Reaches only the open control; neither the face text nor m_strCurrentText changes.
void CGVPKelvraBaseShape::SetEditText(const QString& text)
{
    if (m_pControl)
        m_pControl->SetCurrentText(text);
}

// The face shows m_strEditText while DoStartEdit begins with GetCurrentText, so a new current text
// alone does not alter the face.
void CGVPKelvraBaseShape::DoDraw(FXPainter& painter) const
{
    painter.OnDrawRect(GetSnapRect(), 2, 2);
    if (!m_strEditText.isEmpty())
        DrawFaceText(painter, m_strEditText);
}

void CGVPKelvraBaseShape::DrawFaceText(FXPainter& painter, const QString& text) const
{
    QPainter* qp = painter.GetDC();
    if (!qp)
        return;
    const GVPRect& rect = GetSnapRect();
    qp->save();
    const QFont font = GetDrawFont();
    qp->setFont(font);
    qp->setPen(UToCr(GetFontColor()));
    if (IsVisible()) {
        // Moving the origin to the frame's corner first makes the text turn about that corner.
        qp->translate(rect.left, rect.top);
        // The angle is divided down from hundredths of a degree and negated because Qt turns
        // clockwise for positive angles: 9000 becomes -90.
        qp->rotate(-double(GetRotateAngle() / 100));
        qp->drawText(4, QFontMetrics(font).height(), text);
        qp->translate(-rect.left, -rect.top);
    }
    // Needed to end the rotation, which the translation back leaves in place.
    qp->restore();
}

GVPRect CGVPKelvraBaseShape::DrawButtonStrip(FXPainter& painter) const
{
    const GVPRect& rect = GetSnapRect();
    // A frame ending at x = 200 and reaching from y = 10 to 40 gives 175 to 200, and after the
    // inset 177 to 198 by 12 to 38. The arrows are placed from this inset rectangle.
    GVPRect strip(rect.right - 25, rect.top, rect.right, rect.bottom);
    strip.DeflateRect(2, 2, 2, 2);
    painter.SetPen(QPen(Qt::NoPen));
    painter.SetBrush(QBrush(QColor(250, 250, 250)));
    painter.OnDrawRect(strip, 5, 5);
    return strip;
}

namespace {

const GVPColor kArrowColour(0x474747);

void FillArrow(FXPainter& painter, int right, int cy, bool up)
{
    // y grows downwards, so d = 1 puts the middle point below the other two and -1 puts it above.
    // With right = 198 the arrow spans x from 184 to 190, the middle of the strip.
    const int d = up ? -1 : 1;
    const GVPPoint points[3] = { GVPPoint(right - 14, cy - 2 * d), GVPPoint(right - 11, cy + d),
                                 GVPPoint(right - 8, cy - 2 * d) };
    painter.FillPoly(points, 3, kArrowColour);
}

} // namespace

void CGVPKelvraBaseShape::DrawArrowDown(FXPainter& painter, const GVPRect& strip) const
{
    FillArrow(painter, strip.right, (strip.top + strip.bottom) / 2, false);
}

void CGVPKelvraBaseShape::DrawSpinFace(FXPainter& painter, const QString& placeholder) const
{
    painter.OnDrawRect(GetSnapRect(), 2, 2);
    const GVPRect strip = DrawButtonStrip(painter);
    // Each arrow sits in the middle of its half: a strip from 12 to 38 has its middle at 25 and
    // the arrows at 18 and 31.
    const int middle = (strip.top + strip.bottom) / 2;
    FillArrow(painter, strip.right, (strip.top + middle) / 2, true);
    FillArrow(painter, strip.right, (middle + strip.bottom) / 2, false);
    DrawFaceText(painter, m_strEditText.isEmpty() ? placeholder : m_strEditText);
}

int CGVPKelvraBaseShape::PaintInput(FXPainter& painter, const GVXPaintInfoRec& info, bool underWidget) const
{
    if ((info.nPaintMode & GVX_PAINTMODE_MASTERPAGE) && m_bPlaceholder)
        return 1;
    // The control covers the frame, so the face is drawn beneath it only on request.
    if (m_pControl && !underWidget)
        return 1;
    const long radius = GetEckenradius();
    std::unique_ptr<GVXLineGeometry> geometry(ImpPrepareLineGeometry(painter, 0));
    const bool visible = IsVisible() != 0;
    if (!IsHideContour()) {
        PrepareDC(painter);
        PaintNeedsXPoly(radius);
        if (visible)
            DoDraw(painter);
        // Drawn after the face to lie on top, and also for a shape whose face is not visible.
        if (geometry)
            ImpDrawColorLineGeometry(painter, *geometry);
    }
    return PaintGluePoints(painter, info);
}

int CGVPKelvraBaseShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    return PaintInput(painter, info, false);
}

void CGVPKelvraBaseShape::SVG_Gen(QString& out, int brushType)
{
    GVControlFace::SvgFrame(*this, out, brushType);
}

void CGVPKelvraBaseShape::SVG_GenFill(QString& out, const QString& extra1, const QString& extra2)
{
    GVControlFace::SvgFrameFill(*this, out, extra1, extra2);
}

QString CGVPKelvraBaseShape::GetCurrentText() const
{
    return m_strCurrentText;
}

void CGVPKelvraBaseShape::SetCurrentText(const QString& text)
{
    m_strCurrentText = text;
}

CGVControlBase* CGVPKelvraBaseShape::GetCurControl() const
{
    return m_pControl;
}

// The text is read out first because UpdateCtrlBox writes a text into the control; handing back
// the same one keeps what the operator has typed.
void CGVPKelvraBaseShape::UpdateEdit(QWidget* parent)
{
    if (!m_pControl || !parent)
        return;
    QString text;
    m_pControl->GetCurrentText(text);
    m_pControl->SetCurrentText(text);
    UpdateCtrlBox(GetSnapRect(), text);
}

void CGVPKelvraBaseShape::DrawEdit(CDC*, GVPRect rect)
{
    if (!m_pControl)
        return;
    int disabled = 0;
    GetPropBoolValue(disabled, P_ID_DISABLED);
    if (disabled)
        return;
    // rect is the method's own copy, so fitting it inside the line leaves the caller's rectangle
    // as it was.
    GVControlFace::InsideLine(*this, rect);
    QString text;
    m_pControl->GetCurrentText(text);
    UpdateCtrlBox(rect, text);
    m_pControl->DoInit(GetSnapRect());
}

QFont CGVPKelvraBaseShape::ControlFont() const
{
    return GVControlFace::Font(*this, m_pHostWnd != nullptr);
}

void CGVPKelvraBaseShape::UpdateCtrlBox(const GVPRect& rect, const QString& text) const
{
    if (!m_pControl)
        return;
    // Hidden while text and place change, so the operator does not see the control jump.
    m_pControl->Hide();
    // SetFont takes a non-const reference and therefore needs a named font.
    QFont font = ControlFont();
    m_pControl->SetCurrentText(text);
    m_pControl->Postion(GVPPoint(rect.left, rect.top), GVPSize(rect.right - rect.left, rect.bottom - rect.top));
    m_pControl->Show();
    m_pControl->SetFont(font);
}

void CGVPKelvraBaseShape::UpdateCompCaption()
{
    if (!m_pControl)
        return;
    QString text;
    m_pControl->GetCurrentText(text);
    SetCurrentText(text);
}

int CGVPKelvraBaseShape::DoStartEdit(QWidget* page, GVPPoint)
{
    int disabled = 0;
    GetPropBoolValue(disabled, P_ID_DISABLED);
    if (disabled)
        return 1;
    SetParentWnd(page);
    const int made = ImplementEditBox(page, 0);
    // ImplementEditBox stores the control before creating it, so a failure can leave a useless one
    // behind. It is removed here, or Paint would go on drawing nothing.
    if (!made) {
        delete m_pControl;
        m_pControl = nullptr;
        return 0;
    }
    // An override may report success without having made a control.
    if (!m_pControl)
        return made;
    m_pControl->SetOwnerSlot(&m_pControl);
    const QString text = GetCurrentText();
    m_pControl->SetCurrentText(text);
    UpdateCtrlBox(GetSnapRect(), text);
    m_pControl->DoInit(GetSnapRect());
    return made;
}

void CGVPKelvraBaseShape::DoEndEdit(QWidget*)
{
    if (!m_pControl)
        return;
    CGVControlBase* control = m_pControl;
    // The pointer is cleared before the delete, so anything the destructor sets off finds no
    // control and cannot delete it again.
    m_pControl = nullptr;
    delete control;
}

void CGVPKelvraBaseShape::EndEditAndRepaint()
{
    if (!m_pControl)
        return;
    CGVControlBase* control = m_pControl;
    m_pControl = nullptr;
    delete control;
    // Comes after the pointer is cleared, as Paint skips the face while a control is set.
    UpdateControl();
}

int CGVPKelvraBaseShape::ImplementEditBox(QWidget* parent, unsigned long style)
{
    // A second call keeps the running edit and counts as success.
    if (m_pControl)
        return 1;
    if (!parent)
        return 0;
    auto* control = new CGVEditControl(parent, this);
    m_pControl = control;
    control->SetOwnerSlot(&m_pControl);
    return control->CreateControl(parent, 0, style, GetSnapRect());
}

int CGVPKelvraBaseShape::GetCurValue()
{
    // A text that is not a whole number yields 0, and so does "12.5".
    return GetCurrentText().toInt(nullptr, 10);
}

void CGVPKelvraBaseShape::SetCurValue(const int& value)
{
    SetCurrentText(QString::number(value));
}

void CGVPKelvraBaseShape::SetCurrentEditText(const QString& text)
{
    SetCurrentText(text);
}

// Passes through both virtual setters, so an override of SetCurrentEditText or SetCurrentText
// takes effect here too.
void CGVPKelvraBaseShape::SetCurrentTextValue(const QString& text)
{
    SetCurrentEditText(text);
}
