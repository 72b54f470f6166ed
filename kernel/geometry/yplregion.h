/*
 * Declares a set of pixels that can be combined with rectangles and other regions, queried, and
 * listed as rectangles. YPLRegion is a thin handle on a shared record; the record stays a polygon
 * list until a band-based call converts it. Rectangles can be read out through two separate
 * cursors: YPLRegionInfo, which the caller keeps, and YPLRegionEnumState, which is allocated and
 * freed by the region.
 */
#ifndef YPLREGION_H
#define YPLREGION_H

#include "kernel/geometry/gvprect.h"

// YPLPolyPolygon is returned by value from GetPolyPolygon, so callers of that method must include
// its full declaration themselves.
class YPLPolygon;
class YPLPolyPolygon;
class YPLImplRegion;
class YPLRegionBandImpl;
struct YPLBandSpan;

enum RegionType
{
    REGION_NULL = 0,
    REGION_EMPTY = 1,
    REGION_RECTANGLE = 2,
    REGION_COMPLEX = 3
};

// Result of GetOverlapType.
enum RegionOverlapType
{
    REGION_INSIDE = 0,
    REGION_OVER = 1,
    REGION_OUTSIDE = 2
};

// Cursor of ImplGetFirstRect / ImplGetNextRect.
struct YPLRegionInfo
{
    // These pointers don't keep the region alive; they hold only as long as the region isn't
    // changed, converted or destroyed during the walk.
    YPLRegionBandImpl* mpCurrBand = nullptr;
    YPLBandSpan* mpCurrSep = nullptr;
};

struct YPLRegionEnumState;

// Pixel set in horizontal bands of disjoint spans; a polygon region stays a
// poly-polygon until an operation needs bands. Copy-on-write handle.
class YPLRegion
{
public:
    YPLRegion();
    // Only REGION_NULL gives a null region; any other value gives an empty one.
    explicit YPLRegion(RegionType eType);
    explicit YPLRegion(const GVPRect& rRect);
    explicit YPLRegion(const YPLPolygon& rPoly);
    explicit YPLRegion(const YPLPolyPolygon& rPolyPoly);
    YPLRegion(const YPLRegion& rRegion);
    ~YPLRegion();

    YPLRegion& operator=(const YPLRegion& rRegion);
    YPLRegion& operator=(const GVPRect& rRect);

    void SetEmpty();
    void SetNull();

    void Move(qint64 nHorzMove, qint64 nVertMove);
    void Scale(double fScaleX, double fScaleY);

    // These combining calls return true on every path, including those that leave the region as it
    // was, so the result doesn't show whether anything changed.
    bool Union(const GVPRect& rRect);
    bool Intersect(const GVPRect& rRect);
    bool Exclude(const GVPRect& rRect);
    bool XOr(const GVPRect& rRect);
    bool Union(const YPLRegion& rRegion);
    bool Intersect(const YPLRegion& rRegion);
    bool Exclude(const YPLRegion& rRegion);
    bool XOr(const YPLRegion& rRegion);

    RegionType GetType() const;
    bool IsEmpty() const { return GetType() == REGION_EMPTY; }
    bool IsNull() const { return GetType() == REGION_NULL; }

    GVPRect GetBoundRect() const;
    quint64 GetRectCount() const;
    bool HasPolyPolygon() const;
    // For a region in band form this is a fresh list; no outline is rebuilt from the spans.
    YPLPolyPolygon GetPolyPolygon() const;

    bool IsInside(const GVPPoint& rPoint) const;
    bool IsInside(const GVPRect& rRect) const;
    bool IsOver(const GVPRect& rRect) const;
    RegionOverlapType GetOverlapType(const GVPRect& rRect) const;

    bool operator==(const YPLRegion& rRegion) const;
    bool operator!=(const YPLRegion& rRegion) const { return !(*this == rRegion); }

    bool ImplGetFirstRect(YPLRegionInfo& rInfo, qint64& rX, qint64& rY, qint64& rWidth,
                          qint64& rHeight) const;
    bool ImplGetNextRect(YPLRegionInfo& rInfo, qint64& rX, qint64& rY, qint64& rWidth,
                         qint64& rHeight) const;

    // Returns null for an empty or null region, which the two calls below accept. Each state
    // returned must be handed to EndEnumRects, or it and the region handle in it leak.
    YPLRegionEnumState* BeginEnumRects();
    bool GetEnumRects(YPLRegionEnumState* pState, GVPRect& rRect);
    void EndEnumRects(YPLRegionEnumState* pState);

    // Rebuilding from rectangles that arrive in band order.
    void ImplBeginAddRect();
    // Must run between ImplBeginAddRect, which installs a new record, and ImplEndAddRect, which
    // sets the rectangle count. Bands may arrive top-down or bottom-up.
    bool ImplAddRect(const GVPRect& rRect);
    void ImplEndAddRect();

    void ImplPolyPolyRegionToBandRegion();

private:
    void ImplCreateRectRegion(const GVPRect& rRect);
    void ImplCreatePolyPolyRegion(const YPLPolyPolygon& rPolyPoly);
    void ImplPolyPolyRegionToBandRegionFunc();
    void ImplRelease();
    void ImplSetImpl(YPLImplRegion* pImpl);
    void ImplMakeUnique();
    void ImplMakeBands();
    void ImplFinish();
    bool ImplIsStatic() const;
    template <typename Op> bool ImplCombine(const YPLRegion& rRegion, Op op);
    template <typename Op> bool ImplCombineRect(const GVPRect& rRect, Op op);

    // Points at a static record or a counted one and is dereferenced without a null test.
    YPLImplRegion* mpImplRegion;
};

struct YPLRegionEnumState
{
    // Owned by this state and deleted by EndEnumRects; it keeps the bands behind the two pointers
    // below alive.
    YPLRegion* mpRegion = nullptr;
    YPLRegionBandImpl* mpCurrBand = nullptr;
    YPLBandSpan* mpCurrSep = nullptr;
    qint32 mbFirst = 1;
};

#endif // YPLREGION_H
