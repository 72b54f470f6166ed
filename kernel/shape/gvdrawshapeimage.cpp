#include "kernel/shape/gvdrawshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/fxvirpainter.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvxlinegeometry.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtGui/QBrush>
#include <QtGui/QPen>
#include <QtGui/QPixmap>

#include <algorithm>
#include <memory>

namespace {

// Paint mode of off-screen pictures of single shapes.
const quint16 kPictureMode = 12;
// Free border around the drawing, in shape units.
const qint64 kBorder = 4;
// Extents past this (from a damaged or hostile page file) leave the
// preview clear: nothing of the shape would show at that scale.
const qint64 kMaxExtent = qint64(1) << 26;

} // namespace

QPixmap CGVDrawShape::image(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QPixmap();
    QPixmap result(width, height);
    result.fill(Qt::transparent);

    GVPRect area = GetSnapRect();
    if (area.right == GVP_RECT_EMPTY || area.bottom == GVP_RECT_EMPTY)
        return result;
    area.NormalizeRect();
    // In 64 bits: a line width from a page file can overflow an int sum.
    const qint64 lw = std::max(GetLineWidth(), 0);
    const qint64 left = qint64(area.left) - lw - kBorder;
    const qint64 top = qint64(area.top) - lw - kBorder;
    const qint64 pw = qint64(area.right) - area.left + 2 * (lw + kBorder);
    const qint64 ph = qint64(area.bottom) - area.top + 2 * (lw + kBorder);
    if (pw <= 0 || ph <= 0 || pw > kMaxExtent || ph > kMaxExtent)
        return result;

    // One scale for both directions keeps the proportions.
    const double scale = std::min(double(width) / pw, double(height) / ph);
    const int dw = std::max(1, int(pw * scale));
    const int dh = std::max(1, int(ph * scale));

    // The shape is painted straight into the preview under a transform, so
    // the cost follows the preview's size, not the shape's; moving the shape
    // instead would mark the model modified and re-index the page.
    CDC dc(&result);
    const QRect box((width - dw) / 2, (height - dh) / 2, dw, dh);
    dc.setClipRect(box);
    dc.translate(box.left(), box.top());
    dc.scale(double(dw) / pw, double(dh) / ph);
    dc.translate(double(-left), double(-top));
    FXVirPainter device(0);
    device.SetDC(&dc);
    FXPainter painter(&device);
    painter.SetPen(QPen(Qt::black));
    painter.SetBrush(QBrush(Qt::white, Qt::SolidPattern));
    DoPreProp();
    GVXPaintInfoRec info;
    info.nPaintMode = kPictureMode;
    Paint(painter, info);
    return result;
}

CGVDrawShape* CGVDrawShape::ConvertToPolyObj(int bezier, int lineToArea) const
{
    CGVDrawShape* r = DoConvertToPolyObj(bezier);
    if (r && lineToArea) {
        CGVDrawShape* contour = ConvertToContourObj(r, 0);
        delete r;
        r = contour;
    }
    if (!r)
        return nullptr;
    if (r->GetLayer() != GetLayer())
        r->SetLayer(quint8(GetLayer()));
    return r;
}

CGVDrawShape* CGVDrawShape::ConvertToContourObj(CGVDrawShape* shape, int forceLineDash) const
{
    if (!shape)
        return nullptr;
    if (shape->IsA(&CGVGroupShape::CreateType)) {
        // One converted shape per member, in order.
        auto* group = new CGVGroupShape;
        group->SetModel(shape->GetModel());
        for (unsigned long i = 0, n = static_cast<CGVGroupShape*>(shape)->GetCompCount(); i < n; ++i)
            if (CGVDrawShape* converted = ConvertToContourObj(static_cast<CGVGroupShape*>(shape)->GetObj(i), forceLineDash))
                group->AddShape(converted);
        return group;
    }
    CGVDrawShape* r = ImpConvertToContourObj(shape, forceLineDash);
    if (r && r->GetLayer() != GetLayer())
        r->SetLayer(quint8(GetLayer()));
    return r;
}

CGVDrawShape* CGVDrawShape::ImpConvertToContourObj(CGVDrawShape* shape, int forceLineDash) const
{
    if (!shape)
        return nullptr;
    if (!shape->LineGeometryUsageIsNecessary())
        return shape->Clone();
    FXVirPainter device(0);
    std::unique_ptr<GVXLineGeometry> line(shape->CreateLinePoly(device, 0, 0, 0));
    if (!line || (line->aLinePolyPolygon.Count() == 0 && (!forceLineDash || line->aAreaPolyPolygon.Count() == 0)))
        return shape->Clone();
    // A filled closed path keeps its area and its line together in a group.
    if (shape->IsA(&CGVPathShape::CreateType)
        && CGVPathShape::IsClosedKind(static_cast<CGVPathShape*>(shape)->m_nPathKind)
        && static_cast<const XFillStyleItem&>(shape->GetItem(1018)).GetValue() != 0) {
        auto* group = new CGVGroupShape;
        group->GetSubList()->NbcInsertObject(shape->Clone());
        return group;
    }
    // Lines are not turned into areas here: the shape comes back as a copy.
    return shape->Clone();
}

void CGVDrawShape::TakeContour(YPLXPolyPolygon& contour) const
{
    // The base shape draws its bound rectangle; classes with other outlines override.
    contour.Clear();
    const GVPRect& r = GetBoundRect();
    if (r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY)
        return;
    contour.Insert(YPLXPolygon(r, 0, 0));
}
