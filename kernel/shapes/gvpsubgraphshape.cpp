/*
 * Implements a group shape that paints no children and answers mouse input like a pressable
 * control. The three mouse handlers share m_bInside and m_bDown: a press sets both, moves update
 * the first while the second holds, and a release clears both, with UpdateControl() asking for the
 * redraw. Painting runs from Paint() through DoDraw() to the glue points, while the SVG methods
 * work from the snap rectangle alone. Type tests compare function addresses, so no separate type
 * table is involved.
 */
#include "kernel/shapes/gvpsubgraphshape.h"

#include "kernel/items/baseproperties.h"
#include "kernel/items/gvglobal.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtGui/QPainter>

CGVPSubGraphShape::CGVPSubGraphShape()
{
    SetObjType(170);
}

CGVPSubGraphShape::~CGVPSubGraphShape() = default;

// Creates nothing: the function's address is the type's identity, returned by Type() and compared
// in IsOf().
CGVDrawShape* CGVPSubGraphShape::CreateType()
{
    return nullptr;
}

bool CGVPSubGraphShape::IsOf(GVPShapeType type)
{
    // Passing the test on to the group makes a sub-graph also count as a group and as whatever a
    // group counts as.
    return type == &CGVPSubGraphShape::CreateType || CGVGroupShape::IsOf(type);
}

GVPShapeType CGVPSubGraphShape::Type() const
{
    return &CGVPSubGraphShape::CreateType;
}

bool CGVPSubGraphShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

yplx::properties::BaseProperties* CGVPSubGraphShape::CreateObjectSpecificProperties()
{
    return new yplx::properties::RectangleProperties(*this);
}

QString CGVPSubGraphShape::GetBaseName() const
{
    return QStringLiteral("subgraph");
}

GVPObjGeoData* CGVPSubGraphShape::NewGeoData() const
{
    return new CGVPSubGraphShapeGeoData;
}

void CGVPSubGraphShape::OnLButtonDown(unsigned, CPoint)
{
    // The point is not tested; a press counts as inside until a move proves otherwise.
    m_bInside = 1;
    m_bDown = 1;
    UpdateControl();
}

void CGVPSubGraphShape::OnLButtonUp(unsigned, CPoint)
{
    m_bInside = 0;
    m_bDown = 0;
    UpdateControl();
}

void CGVPSubGraphShape::OnMouseMove(unsigned, CPoint pt)
{
    // Kept as exactly 0 or 1 so that it compares with m_bInside. After a press (1), the first move
    // outside gives 0, is stored and may repaint; further moves outside compare 0 with 0 and
    // return early.
    const int inside = GetBoundRect().IsInside(GVPPoint(pt)) ? 1 : 0;
    if (!m_bDown || inside == m_bInside)
        return;
    m_bInside = inside;
    if (m_bHoverRepaint)
        UpdateControl();
}

void CGVPSubGraphShape::TakeObjInfo(quint8 (&info)[3]) const
{
    // byte 0: move 1, free resize 2, proportional resize 3
    info[0] |= 0x0C;
    // byte 1: 90-degree mirror 0, transparency 1, gradient 2, shear 3,
    // corner radius 4, convert to path 7
    if (!m_bReserved)
        info[1] |= 0x01;
    else
        info[1] &= quint8(~0x01);
    // Clears bits 1, 2, 3, 4 and 7 and keeps the rest: 0xFF becomes 0x61. The bytes are modified,
    // not filled, so the caller must hand them in initialised.
    info[1] &= quint8(~(0x02 | 0x04 | 0x08 | 0x10 | 0x80));
    // byte 2: convert to poly 0, contour 1, path line to area 2, poly line to area 3
    const bool poly = info[2] & 0x01;
    info[2] &= quint8(~(0x04 | 0x08));
    if (poly || LineGeometryUsageIsNecessary())
        info[2] |= 0x02;
    else
        info[2] &= quint8(~0x02);
}

namespace {

GVPRect shrunk(const GVPRect& r, int by)
{
    return GVPRect(r.left + by, r.top + by, r.right - by, r.bottom - by);
}

} // namespace

void CGVPSubGraphShape::SVG_Gen(QString& out, int fill)
{
    const GVPRect r = GetSnapRect();
    const QString noFill = fill == 0 ? QStringLiteral(" fill=\"none\"") : QString();
    // SVG_Rect() has to leave its element open, because the attributes and the closing "/>" are
    // appended here.
    out += SVG_Rect(r) + noFill + QStringLiteral("/>");
    out += SVG_Rect(shrunk(r, 4)) + noFill + QStringLiteral("/>");
}

void CGVPSubGraphShape::SVG_GenFill(QString& out, const QString& prefix, const QString& suffix)
{
    const GVPRect r = GetSnapRect();
    out += SVG_Rect(r) + prefix + suffix + QStringLiteral("/>");
    // The fill text takes blue, green, red; the colour is stored red first.
    const quint32 rgb = quint32(GetBkColor());
    // Swaps the outer two bytes and drops anything above the low 24 bits: 0x9DC4E6 becomes
    // 0xE6C49D.
    const quint32 bgr = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    out += SVG_Rect(shrunk(r, 2)) + prefix + suffix + QLatin1Char(' ') + SVG_Fill(bgr, 100) + QStringLiteral("/>");
}

int CGVPSubGraphShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    if ((info.nPaintMode & 1) && m_bPlaceholder)
        return 1;
    // The children are not painted; only the glue points show.
    PrepareDC(painter);
    if (IsVisible())
        DoDraw(painter);
    return PaintGluePoints(painter, info);
}

void CGVPSubGraphShape::DoDraw(FXPainter& painter) const
{
    // The designer names the node below it, as a group's caption.
    if (GV_GLOBAL::IsDesignerForm()) {
        PaintCaption(painter, GetSnapRect());
        return;
    }
    QPainter* dc = painter.GetDC();
    if (!dc)
        return;
    const GVPRect r = GetSnapRect();
    const bool empty = r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
    const GVPPoint c = empty ? GVPPoint(r.left, r.top)
                             : GVPPoint(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
    dc->translate(c.x, c.y);
    dc->translate(-c.x, -c.y);
}

CGVDrawShape& CGVPSubGraphShape::operator=(const CGVDrawShape& src)
{
    CGVGroupShape::operator=(src);
    // The press state belongs to a running gesture, so it is reset instead of copied; hover
    // repainting is switched on whatever the source had.
    m_bInside = 0;
    m_bDown = 0;
    m_bHoverRepaint = 1;
    return *this;
}

GVPHdl* CGVPSubGraphShape::GetHdl(quint16 index) const
{
    // Index 0 asks for the text frame's handle 1. Naming CGVTextShape bypasses any handle logic of
    // the group.
    return CGVTextShape::GetHdl(quint16(index + 1));
}

int CGVPSubGraphShape::HitOnIt2(const GVPPoint& pt, quint16 tolerance) const
{
    return CheckHit(pt, tolerance, nullptr) ? 1 : 0;
}
