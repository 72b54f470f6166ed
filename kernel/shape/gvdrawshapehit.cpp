/*
 * Answers whether a point hits the shape, by its bound rectangle widened by a tolerance and
 * filtered by layer, or by a small square near the top right corner of the snap rectangle.
 */
#include "kernel/shape/gvdrawshape.h"

#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/items/gvsetofbyte.h"

CGVDrawShape* CGVDrawShape::CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers) const
{
    if (layers) {
        // The set holds one bit per layer: layer 10 is bit 2 of byte 1. Layers above 255 have no
        // bit and count as not in the set.
        if (m_nLayer > 255 || !(layers->aData[m_nLayer / 8] & (1u << (m_nLayer % 8))))
            return nullptr;
    }
    GVPRect r = GetBoundRect();
    // Widening would turn the empty marker into a real, huge rectangle.
    if (r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY)
        return nullptr;
    r.InflateRect(tolerance, tolerance, tolerance, tolerance);
    return r.IsInside(pt) ? const_cast<CGVDrawShape*>(this) : nullptr;
}

bool CGVDrawShape::HitHideButton(GVPPoint pt) const
{
    const GVPRect& snap = GetSnapRect();
    GVPRect button;
    // With right 100 and top 50 the square is centred on (90, 50), so half of it lies above the
    // shape.
    button.CreateFromCenter(GVPPoint(snap.right - 10, snap.top), GVPSize(20, 20));
    return CGVDrawHelper::GVPtInRect(pt, button);
}
