/*
 * Draws a button in one of five looks and switches to pressed colours while the left button is
 * held on it. The pointer handlers change only m_bPressed and m_bTracking and then call
 * UpdateControl; DoDraw reads m_bPressed when the button is next painted. Paint hands DoDraw to
 * GVWidgetFrame as a callback, and the SVG methods are passed on to the same helper. The look
 * itself is a custom property, so it is read afresh at each drawing.
 */
#include "kernel/shapes/gvbuttonshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/baseproperties.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shapes/gvwidgetframe.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainterPath>

namespace {

const QColor kPressedLine(255, 255, 0);
const QColor kShadow(72, 72, 72);
const QColor kDisabledLabel(192, 192, 192);
const QColor kHighlightLabel(255, 0, 0);

GVPRect moved(const GVPRect& r, int dx, int dy)
{
    GVPRect m = r;
    m.OffsetRect(dx, dy);
    return m;
}

QPainterPath pillPath(const GVPRect& r)
{
    // Half the height rounds the short sides fully; the division is in integers, so a height of 25
    // gives a radius of 12.
    const double radius = (r.bottom - r.top) / 2;
    QPainterPath path;
    path.addRoundedRect(QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top), radius, radius, Qt::AbsoluteSize);
    return path.simplified();
}

bool isDisabled(const CGVDrawShape& shape)
{
    int v = 0;
    // A property that cannot be read counts as enabled.
    return shape.GetPropBoolValue(v, P_ID_DISABLED) && v;
}

} // namespace

GVPPoint GVFrameCentre(const GVPRect& r)
{
    // An empty edge holds a marker instead of a coordinate, so no centre can be worked out from
    // it.
    if (r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY)
        return GVPPoint(r.left, r.top);
    // Half the extent is added to the near edge: from 10 to 31 the centre is 10 + 21 / 2 = 20.
    return GVPPoint(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
}

CGVButtonShape::CGVButtonShape()
{
    m_nTextFlags |= GVP_TEXT_NOSHEAR;
    // The shape's own label, not a caption: a button never edited keeps
    // its record as the rectangle's.
    CGVDrawShape::SetEditText(QStringLiteral("Button"));
    SetObjType(28);
}

CGVButtonShape::~CGVButtonShape() = default;

CGVDrawShape* CGVButtonShape::CreateType()
{
    return new CGVButtonShape;
}

bool CGVButtonShape::IsOf(GVPShapeType type)
{
    return type == &CGVButtonShape::CreateType || CGVRectShape::IsOf(type);
}

GVPShapeType CGVButtonShape::Type() const
{
    return &CGVButtonShape::CreateType;
}

bool CGVButtonShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

void CGVButtonShape::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    // The outline is marked dirty for any hint, even one that the attribute shape goes on to
    // ignore.
    SetXPolyDirty();
    CGVRectShape::Notify(b, hint);
}

yplx::properties::BaseProperties* CGVButtonShape::CreateObjectSpecificProperties()
{
    return new yplx::properties::RectangleProperties(*this);
}

QString CGVButtonShape::GetBaseName() const
{
    return QStringLiteral("button");
}

unsigned short CGVButtonShape::GetObjIdentifier() const
{
    return 28;
}

void CGVButtonShape::TakeObjInfo(quint8 (&info)[3]) const
{
    GVWidgetFrame::TakeObjInfo(*this, info);
}

void CGVButtonShape::DoAddCustProp()
{
    GVP_CUST_PROP style;
    style.nId = P_ID_CHECKBOX_STYLE;
    // Kind 2 has to match the kind that GetCheckStyle and SetCheckStyle put in their values. The
    // default look is 0, unlike the 4 that GetCheckStyle returns when the property cannot be read.
    style.defValue.nKind = 2;
    style.defValue.nVal = 0;
    m_lstCustProps.append(style);
}

GVPObjGeoData* CGVButtonShape::NewGeoData() const
{
    return new CGVButtonShapeGeoData;
}

CGVDrawShape& CGVButtonShape::operator=(const CGVDrawShape& src)
{
    if (&src == this)
        return *this;
    CGVRectShape::operator=(src);
    // The press belongs to a gesture on the source, so the copy starts released. Redrawing while
    // tracking is switched on again even if the source had it off.
    m_bPressed = 0;
    m_bTracking = 0;
    m_bTrackRedraw = 1;
    return *this;
}

int CGVButtonShape::GetCheckStyle() const
{
    FANY v;
    v.nKind = 2;
    if (!GetPropValue(v, P_ID_CHECKBOX_STYLE))
        return 4;
    return v.nVal;
}

void CGVButtonShape::SetCheckStyle(int style)
{
    FANY v;
    v.nKind = 2;
    v.nVal = style;
    PutPropValue(P_ID_CHECKBOX_STYLE, v);
}

void CGVButtonShape::DoSubMenuChange(const int& style, const QString& state)
{
    SetStateType(state);
    SetCheckStyle(style);
}

void CGVButtonShape::AdjustToMaxRect(const GVPRect& rect, int shrinkOnly)
{
    GVWidgetFrame::FitToMaxRect(*this, rect, shrinkOnly, GVWidgetFrame::InclusiveExtent(rect.left, rect.right),
                                GVWidgetFrame::InclusiveExtent(rect.top, rect.bottom));
}

// ---- pointer ----

void CGVButtonShape::OnLButtonDown(unsigned, CPoint)
{
    // The designer shows the press of a disabled button as well.
    if (!GV_GLOBAL::IsDesignerForm() && isDisabled(*this))
        return;
    // Two flags are needed: m_bTracking lasts for the whole gesture, while m_bPressed follows the
    // pointer in and out of the button.
    m_bPressed = 1;
    m_bTracking = 1;
    UpdateControl();
}

void CGVButtonShape::OnLButtonUp(unsigned, CPoint)
{
    // There is no test for a disabled button here, so one that is disabled during a press is still
    // released.
    m_bPressed = 0;
    m_bTracking = 0;
    UpdateControl();
}

void CGVButtonShape::OnMouseMove(unsigned, CPoint pt)
{
    if (!m_bTracking)
        return;
    // Exactly 0 or 1, so that it can be compared with m_bPressed; while the pointer stays on one
    // side, moves cause no redraw.
    const qint32 inside = GetBoundRect().PtInRect(GVPPoint(pt.x, pt.y)) ? 1 : 0;
    if (inside == m_bPressed)
        return;
    // Stored even when m_bTrackRedraw is off, so the next painting shows the right state.
    m_bPressed = inside;
    if (m_bTrackRedraw)
        UpdateControl();
}

// ---- painting ----

int CGVButtonShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    return GVWidgetFrame::Paint(*this, painter, info, [this](FXPainter& p) { DoDraw(p); });
}

void CGVButtonShape::DoDraw(FXPainter& painter) const
{
    CDC* dc = painter.GetDC();
    if (!dc)
        return;
    const int look = GetCheckStyle();
    // Any other look draws nothing at all, not even the label.
    if (look < 0 || look > 4)
        return;
    // Released looks 0 to 2 set no pen or brush of their own and draw with what the painter holds
    // after this call.
    PrepareDC(painter);
    const GVPRect r = GetSnapRect();

    // The pressed look's pen and gradient, made only for a pressed button.
    auto pressedPen = [&]() {
        QPen pen(kPressedLine);
        pen.setWidth(m_nLineWidthCache);
        return pen;
    };
    auto pressedBrush = [&]() {
        QLinearGradient gradient(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
        gradient.setColorAt(0, QColor(216, 224, 231));
        gradient.setColorAt(1, QColor(241, 243, 246));
        return QBrush(gradient);
    };

    auto pressedRect = [&]() {
        // Shifted by 1 and then shrunk by 5 on each side: (0, 0, 100, 40) becomes (6, 6, 96, 36).
        GVPRect p = moved(r, 1, 1);
        p.InflateRect(-5, -5, -5, -5);
        painter.SetPen(pressedPen());
        painter.SetBrush(pressedBrush());
        painter.OnDrawRect(p, 5, 5);
    };
    auto pressedPill = [&]() {
        dc->setPen(pressedPen());
        dc->setBrush(pressedBrush());
        dc->drawPath(pillPath(moved(r, 2, 2)));
    };
    auto shadowed = [&]() { return m_nBrushTypeCache != 0; };

    switch (look) {
    case 0:
        if (m_bPressed)
            pressedRect();
        else
            painter.OnDrawRect(r, 5, 5);
        break;
    case 1:
        if (m_bPressed)
            pressedPill();
        else
            dc->drawPath(pillPath(r));
        break;
    case 2: {
        GVPRect square;
        // The height alone sets the circle's size: a button of 100 by 40 gets a circle 40 across.
        square.CreateFromCenter(GVFrameCentre(r), GVPSize(r.bottom - r.top, r.bottom - r.top));
        QPainterPath path;
        path.addEllipse(QRectF(square.left, square.top, square.right - square.left, square.bottom - square.top));
        if (m_bPressed) {
            dc->setPen(pressedPen());
            dc->setBrush(pressedBrush());
        }
        dc->drawPath(path.simplified());
        break;
    }
    case 3:
        if (m_bPressed) {
            pressedRect();
            break;
        }
        // The shadow goes first, so that the face drawn after it leaves only the offset strip
        // visible.
        if (shadowed()) {
            painter.SetPen(QPen(Qt::NoPen));
            painter.SetBrush(QBrush(kShadow));
            painter.OnDrawRect(moved(r, 3, 3), 5, 5);
        }
        painter.SetPen(GetDrawPen());
        painter.SetBrush(GetDrawBrush());
        painter.OnDrawRect(r, 5, 5);
        break;
    case 4:
        if (m_bPressed) {
            pressedPill();
            break;
        }
        if (shadowed()) {
            painter.SetPen(QPen(Qt::NoPen));
            painter.SetBrush(QBrush(kShadow));
            dc->drawPath(pillPath(moved(r, 3, 3)));
        }
        // Set after the shadow, which has put its own pen and brush in the painter.
        painter.SetPen(GetDrawPen());
        painter.SetBrush(GetDrawBrush());
        dc->drawPath(pillPath(r));
        break;
    }
    // The label uses the unshifted rectangle, so it stays in place while the frame moves with a
    // press.
    if (!GetEditText().isEmpty())
        ImpDrawLabel(*dc, r);
}

void CGVButtonShape::ImpDrawLabel(QPainter& dc, const GVPRect& r) const
{
    dc.save();
    const QFont font = GetDrawFont();
    const QTextOption option = GetTextOption();
    QColor colour = UToCr(GetFontColor());
    if (isDisabled(*this))
        colour = kDisabledLabel;
    // Tested last, so a highlighted button keeps this colour even when it is disabled.
    if (m_bHighlight)
        colour = kHighlightLabel;
    dc.setPen(colour);
    dc.setFont(font);
    const GVPPoint c = GVFrameCentre(r);
    dc.translate(c.x, c.y);
    // The angle counts hundredths of a degree. QPainter turns clockwise for positive angles, hence
    // the minus: 9000 is a quarter turn anticlockwise.
    dc.rotate(-double(GetRotateAngle() / 100));
    const QString text = GetEditText();
    // The text is centred on the rectangle's centre taken to whole pixels,
    // which for one of the text's size round the origin is the origin
    // whatever the size: the text need not be measured for it.
    gv_draw_text(font, QRectF(), 0, &option, text, nullptr, 0, nullptr, 0, &dc);
    dc.translate(-c.x, -c.y);
    dc.restore();
}

CGVDrawShape* CGVButtonShape::CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers) const
{
    return ImpCheckHit(pt, tolerance, layers, 1, 0);
}

GVPHdl* CGVButtonShape::GetHdl(quint16 index) const
{
    // The rectangle's handle 0 is left out: the button's indices 0 to 7 are the rectangle's 1 to
    // 8.
    return CGVRectShape::GetHdl(quint16(index + 1));
}

void CGVButtonShape::SVG_Gen(QString& out, int fill)
{
    GVWidgetFrame::SvgGen(*this, out, fill);
}

void CGVButtonShape::SVG_GenFill(QString& out, const QString& a, const QString& b)
{
    GVWidgetFrame::SvgGenFill(*this, out, a, b);
}
