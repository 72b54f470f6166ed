/*
 * Lays one Qt widget over a rectangle shape and gives subclasses a static face to paint in its
 * place. DoStartEdit takes the host, has the subclass make the widget in CreateWnd and places it
 * through UpdateCtrlBox; UpdateEdit and DrawEdit repeat that placement, and DestroyWnd removes the
 * widget. Two members carry the state: m_pWidget tells whether a widget is alive, m_bStarted
 * whether creation has been tried.
 */
#include "shapes/controls/gvhostedwidgetshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvxlinegeometry.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/controls/gvcontrolface.h"
#include "shapes/controls/gvinputshapetype.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <memory>

CGVHostedWidgetShape::CGVHostedWidgetShape()
    : CGVRectShape()
{
    m_nTextFlags |= GVP_TEXT_NOSHEAR;
    NbcSetSnapRect(GVPRect(0, 0, 250, 250));
}

CGVHostedWidgetShape::~CGVHostedWidgetShape()
{
    // The guarded pointer is null if the host window has already deleted the widget, and deleting
    // null does nothing.
    delete m_pWidget.data();
}

void CGVHostedWidgetShape::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    SetXPolyDirty();
    CGVRectShape::Notify(b, hint);
}

void CGVHostedWidgetShape::TakeObjInfo(quint8 (&info)[3]) const
{
    GVTakeWidgetObjInfo(info, m_aGeo.rotation, m_bReserved, LineGeometryUsageIsNecessary());
}

CGVDrawShape* CGVHostedWidgetShape::CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers) const
{
    return ImpCheckHit(pt, tolerance, layers, 1, 0);
}

yplx::properties::BaseProperties* CGVHostedWidgetShape::CreateObjectSpecificProperties()
{
    return CGVRectShape::CreateObjectSpecificProperties();
}

void CGVHostedWidgetShape::SVG_Gen(QString& out, int brushType)
{
    GVControlFace::SvgFrame(*this, out, brushType);
}

void CGVHostedWidgetShape::SVG_GenFill(QString& out, const QString& extra1, const QString& extra2)
{
    GVControlFace::SvgFrameFill(*this, out, extra1, extra2);
}

void CGVHostedWidgetShape::UpdateEdit(QWidget* parent)
{
    // The parent is only tested, not used. The widget gets the full snap rectangle here, while
    // DrawEdit keeps it inside the line.
    if (m_pWidget && parent)
        UpdateCtrlBox(GetSnapRect(), QString());
}

void CGVHostedWidgetShape::DrawEdit(CDC*, GVPRect rect)
{
    if (!m_pWidget)
        return;
    // UpdateCtrlBox ends by enabling the widget, so a disabled shape has to return before reaching
    // it.
    int disabled = 0;
    GetPropBoolValue(disabled, P_ID_DISABLED);
    if (disabled)
        return;
    GVControlFace::InsideLine(*this, rect);
    UpdateCtrlBox(rect, QString());
}

QFont CGVHostedWidgetShape::ControlFont() const
{
    return GVControlFace::Font(*this, m_pHostWnd != nullptr);
}

void CGVHostedWidgetShape::UpdateCtrlBox(const GVPRect& rect, const QString&) const
{
    if (!m_pWidget)
        return;
    m_pWidget->hide();
    // The right and bottom edges count as part of the rectangle, hence the + 1: left 0 and right
    // 250 give a width of 251. Without a host window the widget shrinks to zero size.
    if (m_pHostWnd)
        m_pWidget->setGeometry(int(rect.left), int(rect.top), int(rect.right - rect.left + 1),
                               int(rect.bottom - rect.top + 1));
    else
        m_pWidget->setGeometry(0, 0, 0, 0);
    m_pWidget->setFont(ControlFont());
    m_pWidget->show();
    m_pWidget->raise();
    // Overrides any earlier disabled state, which is why DoStartEdit applies its own after this
    // call.
    m_pWidget->setEnabled(true);
}

void CGVHostedWidgetShape::UpdateCompCaption()
{
    if (m_pWidget)
        m_strCurrentText.clear();
}

int CGVHostedWidgetShape::DoStartEdit(QWidget* host)
{
    // A null host returns before m_bStarted is set, so a later paint can try again.
    if (!host)
        return 0;
    int disabled = 0;
    GetPropBoolValue(disabled, P_ID_DISABLED);
    m_pEditParent = host;
    SetParentWnd(host);
    const int made = CreateWnd(host, 0);
    if (made && m_pWidget) {
        UpdateCtrlBox(GetSnapRect(), QString());
        m_pWidget->setEnabled(!disabled);
    }
    // Set even when CreateWnd returned 0, so a paint that checks this flag does not repeat a
    // failed creation.
    m_bStarted = 1;
    return made;
}

// Leaves m_bStarted set. Code that wants the widget rebuilt on the next paint must clear the flag
// too, as CGVPlayerWidgetShape::operator= does.
void CGVHostedWidgetShape::DestroyWnd(QWidget*)
{
    delete m_pWidget.data();
    m_pWidget = nullptr;
    m_pEditParent = nullptr;
}

int CGVHostedWidgetShape::GetCurValue()
{
    bool ok = false;
    const int v = m_strCurrentText.toInt(&ok);
    // "12" gives 12; an empty text or one such as "1.5" is no whole number and gives 0.
    return ok ? v : 0;
}

void CGVHostedWidgetShape::SetCurValue(const int& value)
{
    m_strCurrentText = QString::number(value);
}

int CGVHostedWidgetShape::PaintPlaceholder(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    if ((info.nPaintMode & GVX_PAINTMODE_MASTERPAGE) && m_bPlaceholder)
        return 1;
    const long radius = GetEckenradius();
    // Owned here and possibly null. It is drawn after DoDraw, so it lies over the face.
    std::unique_ptr<GVXLineGeometry> geometry(ImpPrepareLineGeometry(painter, 0));
    PrepareDC(painter);
    PaintNeedsXPoly(radius);
    if (IsVisible())
        DoDraw(painter);
    if (geometry)
        ImpDrawColorLineGeometry(painter, *geometry);
    return PaintGluePoints(painter, info);
}

void CGVHostedWidgetShape::DrawCentredText(FXPainter& painter, const GVPRect& rect) const
{
    QPainter* qp = painter.GetDC();
    if (!qp || m_strEditText.isEmpty() || !IsVisible())
        return;
    qp->save();
    const QFont font = GetDrawFont();
    qp->setFont(font);
    qp->setPen(UToCr(GetFontColor()));
    const QFontMetrics fm(font);
    const int tw = fm.horizontalAdvance(m_strEditText);
    const int th = fm.height();
    const double cx = (rect.left + rect.right) / 2.0;
    const double cy = (rect.top + rect.bottom) / 2.0;
    // Moving the origin to the centre first makes the text turn about that point. The angle is in
    // hundredths of a degree and QPainter turns clockwise for positive values, so 9000 becomes
    // -90, a quarter turn anticlockwise.
    qp->translate(cx, cy);
    qp->rotate(-double(GetRotateAngle() / 100));
    // Relative to the new origin, a text 80 wide and 20 high starts at -40, -10.
    qp->drawText(QRectF(-tw / 2.0, -th / 2.0, tw, th), Qt::AlignCenter, m_strEditText);
    qp->restore();
}

QWidget* CGVHostedWidgetShape::GetCurControl() const
{
    return m_pWidget;
}
