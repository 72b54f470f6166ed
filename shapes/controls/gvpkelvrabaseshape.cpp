#include "shapes/controls/gvpkelvrabaseshape.h"

#include "kernel/items/gvpropids.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvxhostview.h"
#include "shapes/controls/gveditcontrol.h"

#include <QFont>
#include <QPainter>
#include <QWidget>

const char* const gvDefaultComboItem = "List item0\r\nList item1\r\nList item2\r\nList item3";

CGVPKelvraBaseShape::CGVPKelvraBaseShape()
    : CGVRectShape()
{
    SetObjType(101);
    m_nTextFlags |= GVP_TEXT_NOSHEAR;
}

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

void CGVPKelvraBaseShape::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    SetXPolyDirty();
    CGVRectShape::Notify(b, hint);
}

void CGVPKelvraBaseShape::AfterRead()
{
    CGVDrawShape::AfterRead();
}

void CGVPKelvraBaseShape::TakeObjInfo(quint8 (&info)[3]) const
{
    auto put = [&info](int byte, int bit, bool on) {
        info[byte] = quint8(on ? info[byte] | (1u << bit) : info[byte] & ~(1u << bit));
    };
    put(0, 2, m_aGeo.rotation % 9000 == 0);
    put(0, 3, true);
    info[1] &= quint8((1u << 5) | (1u << 6));
    put(1, 0, !m_bReserved);
    put(2, 2, false);
    put(2, 3, false);
    put(2, 1, (info[2] & 1u) || LineGeometryUsageIsNecessary());
}

CGVDrawShape* CGVPKelvraBaseShape::CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers) const
{
    // The live widget covers the whole frame, so the frame is hit as filled.
    return ImpCheckHit(pt, tolerance, layers, 1, 0);
}

GVPHdl* CGVPKelvraBaseShape::GetHdl(quint16 index) const
{
    // The frame handles without the corner-radius one.
    return CGVRectShape::GetHdl(quint16(index + 1));
}

GVPObjGeoData* CGVPKelvraBaseShape::NewGeoData() const
{
    return new CGVPKelvraBaseShapeGeoData;
}

CGVDrawShape& CGVPKelvraBaseShape::operator=(const CGVDrawShape& src)
{
    CGVRectShape::operator=(src);
    if (const auto* other = dynamic_cast<const CGVPKelvraBaseShape*>(&src))
        m_strCurrentText = other->m_strCurrentText;
    return *this;
}

void CGVPKelvraBaseShape::SetCurrentValue(const double& value)
{
    m_dCurrentValue = value;
    m_strCurrentText = QStringLiteral("%1").arg(value);
    m_strEditText = QString::number(value, 'f', 2);
    DoCurrentValueChange(value);
    NotifyValueChange(value);
}

void CGVPKelvraBaseShape::SetSimpleValue(const double& value)
{
    if (value == m_dCurrentValue)
        return;
    m_dCurrentValue = value;
    m_strCurrentText = QStringLiteral("%1").arg(value);
    if (auto* host = dynamic_cast<GVXHostView*>(m_pHostWnd))
        host->DoEventDragSlider(this, value);
}

void CGVPKelvraBaseShape::SetEditText(const QString& text)
{
    if (m_pControl)
        m_pControl->SetCurrentText(text);
}

void CGVPKelvraBaseShape::DoDraw(FXPainter& painter) const
{
    const GVPRect rect = GetSnapRect();
    painter.OnDrawRect(rect, 2, 2);
    if (m_strEditText.isEmpty())
        return;
    QPainter* qp = painter.GetDC();
    if (!qp)
        return;
    qp->save();
    const QFont font = GetDrawFont();
    qp->setFont(font);
    int color = 0;
    GetPropIntValue(color, P_ID_FONT_COLOR);
    qp->setPen(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    if (IsVisible()) {
        qp->translate(rect.left, rect.top);
        qp->rotate(-double(GetRotateAngle() / 100));
        qp->drawText(4, QFontMetrics(font).height(), m_strEditText);
    }
    qp->restore();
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
    int w = 0;
    GetPropIntValue(w, P_ID_LINE_WIDTH);
    const int lo = qMax(1, w / 2);
    const int hi = qMax(1, w - w / 2);
    rect.DeflateRect(lo, lo, hi, hi);
    QString text;
    m_pControl->GetCurrentText(text);
    UpdateCtrlBox(rect, text);
    m_pControl->DoInit(GetSnapRect());
}

QFont CGVPKelvraBaseShape::ControlFont() const
{
    QString face;
    GetPropStringValue(face, P_ID_FONT_FACENAME);
    int size = 0, weight = 0, italic = 0, underline = 0, strike = 0;
    GetPropIntValue(size, P_ID_FONT_POINTSIZE);
    GetPropIntValue(weight, P_ID_FONT_WEIGHT);
    GetPropIntValue(italic, P_ID_FONT_ITALIC);
    GetPropIntValue(underline, P_ID_FONT_UNDERLINE);
    GetPropIntValue(strike, P_ID_FONT_STRIKEOUT);
    if (m_pHostWnd)
        size = qMax(size, 6);
    QFont font(face);
    if (size > 0)
        font.setPointSize(size);
    font.setWeight(weight > 500 ? 75 : 50);
    font.setItalic(italic != 0);
    font.setUnderline(underline != 0);
    font.setStrikeOut(strike != 0);
    return font;
}

void CGVPKelvraBaseShape::UpdateCtrlBox(const GVPRect& rect, const QString& text) const
{
    if (!m_pControl)
        return;
    m_pControl->Hide();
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
    if (!made) {
        delete m_pControl;
        m_pControl = nullptr;
        return 0;
    }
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
    m_pControl = nullptr;
    delete control;
}

int CGVPKelvraBaseShape::ImplementEditBox(QWidget* parent, unsigned long style)
{
    if (m_pControl)
        return 1;
    if (!parent)
        return 0;
    auto* control = new CGVEditControl(parent, this);
    m_pControl = control;
    return control->CreateControl(parent, 0, style, GetSnapRect());
}

int CGVPKelvraBaseShape::GetCurValue()
{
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

void CGVPKelvraBaseShape::SetCurrentTextValue(const QString& text)
{
    SetCurrentEditText(text);
}
