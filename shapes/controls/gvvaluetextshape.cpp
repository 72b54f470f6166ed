/*
 * Holds the behaviour the value, time and moving texts share, together with the value text's own
 * painting. A number enters through SetCurrentValue, becomes the caption with a set count of
 * decimals, and is read back from that caption by GetCurrentValue. Painting starts with
 * PaintFrameStart, which draws the shadow and prepares the drawing state; then come the frame, the
 * line geometry and the text. The mirrored flag travels beside the rectangle's geometry through
 * saving, restoring and assignment. The clock is a single function pointer shared by the whole
 * program.
 */
#include "shapes/controls/gvvaluetextshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvxlinegeometry.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/controls/gvinputshapetype.h"
#include "shapes/controls/gvmovetextshape.h"
#include "shapes/controls/gvtimetextshape.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>

#include <charconv>
#include <limits>
#include <memory>

namespace {

QDateTime systemNow()
{
    return QDateTime::currentDateTime();
}

// Never null, so GVTextShapeNow can call it without a test.
QDateTime (*gClock)() = &systemNow;

GVPRect moved(const GVPRect& r, int dx, int dy)
{
    GVPRect m = r;
    m.OffsetRect(dx, dy);
    return m;
}

} // namespace

QDateTime GVTextShapeNow()
{
    return gClock();
}

// A null clock brings the system clock back, which is how a replacement is undone.
void GVSetTextShapeClock(QDateTime (*clock)())
{
    gClock = clock ? clock : &systemNow;
}

// ---- the shared template ----

template <class Self, unsigned short Id, class GeoData>
CGVValueTextTemplate<Self, Id, GeoData>::CGVValueTextTemplate()
{
    ImpInit();
}

template <class Self, unsigned short Id, class GeoData>
CGVValueTextTemplate<Self, Id, GeoData>::CGVValueTextTemplate(const GVPRect& rect)
    : CGVRectShape(rect)
{
    ImpInit();
}

// Called by both constructors, so a shape built from a rectangle starts with the same type,
// caption and default size as an empty one.
template <class Self, unsigned short Id, class GeoData>
void CGVValueTextTemplate<Self, Id, GeoData>::ImpInit()
{
    SetObjType(Id);
    m_nTextFlags |= GVP_TEXT_NOSHEAR;
    NbcSetText(QStringLiteral("Label"));
    m_szDefault = GVPSize(120, 35);
}

template <class Self, unsigned short Id, class GeoData>
QString CGVValueTextTemplate<Self, Id, GeoData>::GetBaseName() const
{
    if (!GV_GLOBAL::IsDesignerForm())
        return QStringLiteral("valuetext");
    // The id is a template argument, so the answer is fixed for each concrete class; outside the
    // designer the switch is not reached.
    switch (Id) {
    case 201: return QStringLiteral("timetext");
    case 202: return QStringLiteral("movetext");
    default: return QStringLiteral("valuetext");
    }
}

template <class Self, unsigned short Id, class GeoData>
void CGVValueTextTemplate<Self, Id, GeoData>::DoInit()
{
    // The designer offers only the styles the time and moving texts draw.
    QString styles = QStringLiteral("Style1@Style2@Style3@Style4@Style5");
    if (GV_GLOBAL::IsDesignerForm() && Id == 201)
        styles = QStringLiteral("Style1@Style2@Style3@Style4");
    else if (GV_GLOBAL::IsDesignerForm() && Id == 202)
        styles = QStringLiteral("Style1@Style2");
    SetStateString(styles);
    SetStateType(QStringLiteral("Style1"));
    SetBkColor(GVPColor(0x000000));
    SetFontColor(GVPColor(0xFFFF00));
    // The property is tried first, and the radius is set on the shape directly only when that call
    // reports failure.
    if (!PutPropIntValue(P_ID_ECKENRADIUS, 2))
        NbcSetEckenradius(2);
}

template <class Self, unsigned short Id, class GeoData>
void CGVValueTextTemplate<Self, Id, GeoData>::DoSubMenuChange(const int& style, const QString& name)
{
    SetStateType(name);
    SetCheckStyle(style);
}

// Falls back to 4 when the property cannot be read, which is not the default of 0 that
// DoAddCustProp registers. The value text draws 4 as a capsule with a shadow, and the clock shows
// it as the plain time.
template <class Self, unsigned short Id, class GeoData>
int CGVValueTextTemplate<Self, Id, GeoData>::GetCheckStyle() const
{
    FANY value;
    if (GetPropValue(value, P_ID_CHECKBOX_STYLE) != 1)
        return 4;
    int style = 0;
    GetPropIntValue(style, P_ID_CHECKBOX_STYLE);
    return style;
}

template <class Self, unsigned short Id, class GeoData>
void CGVValueTextTemplate<Self, Id, GeoData>::SetCheckStyle(int style)
{
    FANY value;
    value.nKind = 2;
    value.nVal = style;
    PutPropValue(P_ID_CHECKBOX_STYLE, value);
}

template <class Self, unsigned short Id, class GeoData>
void CGVValueTextTemplate<Self, Id, GeoData>::DoAddCustProp()
{
    CGVRectShape::DoAddCustProp();
    GVP_CUST_PROP style;
    style.nId = P_ID_CHECKBOX_STYLE;
    style.defValue.nKind = 2;
    style.defValue.nVal = 0;
    m_lstCustProps.append(style);
}

// Turns the value into text and then reports it. The text is set first, so a listener that calls
// GetCurrentValue during either report reads the new number and not the old one.
template <class Self, unsigned short Id, class GeoData>
void CGVValueTextTemplate<Self, Id, GeoData>::SetCurrentValue(const double& value)
{
    QString format;
    int decimals = 2;
    if (GetPropStringValue(format, P_ID_EXT_CHOICELIST) && !format.isEmpty()) {
        const int dot = format.indexOf(QLatin1Char('.'));
        // Counts the characters after the point: "0.000" has its point at 1 and 5 characters, so 3
        // decimals. A format without a point gives none, and a missing or empty one keeps 2.
        decimals = dot < 0 ? 0 : format.size() - dot - 1;
    }
    // Rounded from the exact binary value, as C's "%.*f" does.
    char digits[400];
    // The largest double has 309 digits before the point, so with sign and point the buffer still
    // takes 89 decimals. A longer result makes to_chars report an error, and the text then comes
    // from QString::number. As an example of the rounding, 2.675 is stored slightly below that
    // value and becomes "2.67".
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    // to_chars writes no terminating zero, so the length has to come from the end pointer.
    NbcSetText(end.ec == std::errc() ? QString::fromLatin1(digits, int(end.ptr - digits))
                                     : QString::number(value, 'f', decimals));
    m_dCurrentValue = value;
    DoCurrentValueChange(value);
    NotifyValueChange(value);
}

// The result carries the rounding of the text: after setting 3.14159 with two decimals this
// returns 3.14, while m_dCurrentValue keeps the full value.
template <class Self, unsigned short Id, class GeoData>
double CGVValueTextTemplate<Self, Id, GeoData>::GetCurrentValue() const
{
    bool number = false;
    const double shown = m_strCaption.toDouble(&number);
    return number ? shown : std::numeric_limits<double>::quiet_NaN();
}

template <class Self, unsigned short Id, class GeoData>
void CGVValueTextTemplate<Self, Id, GeoData>::SetName(const QString& name)
{
    m_strObjName = name;
    SetChanged();
}

template <class Self, unsigned short Id, class GeoData>
void CGVValueTextTemplate<Self, Id, GeoData>::TakeObjInfo(quint8 (&info)[3]) const
{
    GVTakeWidgetObjInfo(info, m_aGeo.rotation, m_bReserved, LineGeometryUsageIsNecessary());
}

template <class Self, unsigned short Id, class GeoData>
void CGVValueTextTemplate<Self, Id, GeoData>::NbcResize(const GVPPoint& ref, const YPLFraction& xFact,
                                                         const YPLFraction& yFact)
{
    CGVRectShape::NbcResize(ref, xFact, yFact);
    // A negative factor on one axis mirrors the shape, while negative factors on both amount to a
    // half turn. So -1 and 1 flip the flag, but -1 and -1 leave it.
    if ((double(xFact) < 0) != (double(yFact) < 0))
        m_bMirrored = !m_bMirrored;
}

template <class Self, unsigned short Id, class GeoData>
void CGVValueTextTemplate<Self, Id, GeoData>::NbcMirror(const GVPPoint& p1, const GVPPoint& p2)
{
    CGVRectShape::NbcMirror(p1, p2);
    // Toggled rather than set, because a second mirroring cancels the first.
    m_bMirrored = !m_bMirrored;
}

template <class Self, unsigned short Id, class GeoData>
void CGVValueTextTemplate<Self, Id, GeoData>::SaveGeoData(GVPObjGeoData& geo) const
{
    CGVRectShape::SaveGeoData(geo);
    // Geometry data of another class has no place for the flag; the rectangle part is still saved.
    if (auto* data = dynamic_cast<CGVValueTextShapeGeoData*>(&geo))
        data->m_bMirrored = m_bMirrored;
}

template <class Self, unsigned short Id, class GeoData>
void CGVValueTextTemplate<Self, Id, GeoData>::RestGeoData(const GVPObjGeoData& geo)
{
    CGVRectShape::RestGeoData(geo);
    if (const auto* data = dynamic_cast<const CGVValueTextShapeGeoData*>(&geo))
        m_bMirrored = data->m_bMirrored;
}

template <class Self, unsigned short Id, class GeoData>
CGVDrawShape& CGVValueTextTemplate<Self, Id, GeoData>::operator=(const CGVDrawShape& src)
{
    CGVRectShape::operator=(src);
    // The cast succeeds only for the same instantiation. A value text assigned from a clock
    // therefore takes what the rectangle shape copies and keeps its own name and mirrored flag.
    if (const auto* other = dynamic_cast<const CGVValueTextTemplate*>(&src)) {
        m_strObjName = other->m_strObjName;
        m_bMirrored = other->m_bMirrored;
    }
    return *this;
}

template <class Self, unsigned short Id, class GeoData>
bool CGVValueTextTemplate<Self, Id, GeoData>::PaintFrameStart(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    // A placeholder on a master page is skipped before anything is drawn; the value text and the
    // clock answer this false by returning 1.
    if ((info.nPaintMode & GVX_PAINTMODE_MASTERPAGE) && m_bPlaceholder)
        return false;
    if (IsTextFrame() && m_aGeo.shear != 0) {
        // Painting is const, yet a sheared text frame needs its shear checked and its rectangles
        // marked dirty before the outline is measured below, hence the cast.
        auto* self = const_cast<CGVValueTextTemplate*>(this);
        self->ImpCheckShear();
        self->SetRectsDirty(0);
    }
    const long radius = GetEckenradius();
    const int sx = GetShadowOffsetX();
    const int sy = GetShadowOffsetY();
    // The shadow goes down before the frame so that the frame covers it. A shadow with both
    // offsets at 0 would lie wholly beneath the frame and is left out.
    if (GetShadow() && (sx != 0 || sy != 0)) {
        PrepareShadowDC(painter);
        if (IsVisible()) {
            if (PaintNeedsXPoly(radius)) {
                YPLXPolygon shadow(GetXPoly());
                shadow.Move(sx, sy);
                painter.OnDrawYPLXPolygon(shadow);
            } else {
                painter.OnDrawRect(moved(m_rcText, sx, sy), 2 * radius, 2 * radius);
            }
        }
    }
    // Has to follow the shadow, whose drawing state would otherwise remain for the frame.
    PrepareDC(painter);
    return true;
}

template <class Self, unsigned short Id, class GeoData>
void CGVValueTextTemplate<Self, Id, GeoData>::PaintPlainFrame(FXPainter& painter) const
{
    const long radius = GetEckenradius();
    if (PaintNeedsXPoly(radius))
        painter.OnDrawYPLXPolygon(GetXPoly());
    else
        painter.OnDrawRect(m_rcText, 2 * radius, 2 * radius);
}

// Draws the caption, if there is one, and then the glue points. A failed text paint returns 0 and
// leaves the glue points out.
template <class Self, unsigned short Id, class GeoData>
int CGVValueTextTemplate<Self, Id, GeoData>::PaintDesignerText(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    if (HasEditText()) {
        // A text longer than the frame ends at its edges; a turned or
        // sheared frame has no rectangle to cut to.
        QPainter* qp = m_aGeo.rotation == 0 && m_aGeo.shear == 0 ? painter.GetDC() : nullptr;
        if (qp) {
            qp->save();
            // A QRect built from two points includes the second one, so edges at 0 and 100 clip to
            // 101 pixels. A clip already set is intersected, which keeps the drawing inside what
            // the caller allowed.
            qp->setClipRect(QRect(QPoint(m_rcText.left, m_rcText.top), QPoint(m_rcText.right, m_rcText.bottom)),
                            qp->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        }
        const bool painted = CGVTextShape::Paint(painter, info);
        // Restored before the result is tested, so that the early return cannot leave the clip
        // behind on the painter.
        if (qp)
            qp->restore();
        if (!painted)
            return 0;
    }
    return PaintGluePoints(painter, info);
}

// The template's longer bodies are in this source file, so other sources can link only against the
// instantiations listed here. A further shape built on the template needs its own line, with its
// class definition included above.
template class CGVValueTextTemplate<CGVValueTextShape, 27, CGVValueTextShapeGeoData>;
template class CGVValueTextTemplate<CGVTimeTextShape, 201, CGVTimeTextShapeGeoData>;
template class CGVValueTextTemplate<CGVMoveTextShape, 202, CGVMoveTextShapeGeoData>;

// ---- value text ----

CGVValueTextShape::CGVValueTextShape() = default;

CGVValueTextShape::CGVValueTextShape(const GVPRect& rect)
    : CGVValueTextTemplate(rect)
{
}

CGVValueTextShape::~CGVValueTextShape() = default;

// Follows the shared order of painting, but chooses between the styled frame and the plain rounded
// rectangle itself.
int CGVValueTextShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    if (!PaintFrameStart(painter, info))
        return 1;
    std::unique_ptr<GVXLineGeometry> geometry(ImpPrepareLineGeometry(painter, 0));
    const long radius = GetEckenradius();
    if (IsVisible()) {
        // The styles apply only while the outline needs a polygon.
        if (PaintNeedsXPoly(radius))
            PaintStyledFrame(painter);
        else
            painter.OnDrawRect(m_rcText, 2 * radius, 2 * radius);
    }
    if (geometry)
        ImpDrawColorLineGeometry(painter, *geometry);
    return PaintDesignerText(painter, info);
}

// Draws the frame for the current style. Styles 0 and 3 go through the shape painter; 1, 2 and 4
// build paths for the QPainter and draw nothing when there is none. A style outside 0 to 4 leaves
// the text without a frame.
void CGVValueTextShape::PaintStyledFrame(FXPainter& painter) const
{
    const GVPRect& r = m_rcText;
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    QPainter* qp = painter.GetDC();
    const QColor shadow(72, 72, 72);
    auto capsule = [&](int dx, int dy) {
        QPainterPath path;
        // The radius uses whole-number division: a frame 35 high gets corners of 17.
        path.addRoundedRect(QRectF(r.left + dx, r.top + dy, w, h), h / 2, h / 2);
        return path.simplified();
    };
    auto fillPath = [&](const QPainterPath& path, const QPen& pen, const QBrush& brush) {
        if (!qp)
            return;
        // The save and restore keep the pen and brush of one path from reaching the next, or the
        // text drawn afterwards.
        qp->save();
        qp->setPen(pen);
        qp->setBrush(brush);
        qp->drawPath(path);
        qp->restore();
    };
    switch (GetCheckStyle()) {
    case 0:
        painter.OnDrawYPLXPolygon(GetXPoly());
        break;
    case 1:
        fillPath(capsule(0, 0), GetDrawPen(), GetDrawBrush());
        break;
    case 2: {
        // A circle as wide as the frame is high, in its middle: at 120 by 35 the diameter is 35
        // and both sides stay bare. An empty or reversed rectangle uses its top left corner as the
        // centre.
        const GVPPoint c = (w > 0 && h > 0) ? r.CenterPoint() : GVPPoint(r.left, r.top);
        QPainterPath path;
        path.addEllipse(QRectF(c.x - h / 2.0, c.y - h / 2.0, h, h));
        fillPath(path.simplified(), GetDrawPen(), GetDrawBrush());
        break;
    }
    case 3:
        painter.SetPen(QPen(Qt::NoPen));
        painter.SetBrush(QBrush(shadow));
        painter.OnDrawRect(moved(r, 3, 3), 5, 5);
        // The shadow changed the painter's pen and brush, so the shape's own are put back before
        // the face is drawn.
        painter.SetPen(GetDrawPen());
        painter.SetBrush(GetDrawBrush());
        painter.OnDrawRect(r, 5, 5);
        break;
    case 4:
        // The shadow lies 3 units right and down, and is drawn first so that the face covers all
        // but its edge.
        fillPath(capsule(3, 3), QPen(Qt::NoPen), QBrush(shadow));
        fillPath(capsule(0, 0), GetDrawPen(), GetDrawBrush());
        break;
    default:
        break;
    }
}
