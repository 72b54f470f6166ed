/*
 * Turns a rectangle or a polygon outline into one sorted list of x positions per row. The
 * scanner's constructors take the bounds, let ImplAlloc create a scanline for each row, and then
 * fill the rows through Set or InsertLine. A reader fetches a row with operator[] and walks it
 * with GetFirstSegment and GetNextSegment, which pair up neighbouring positions. An empty
 * rectangle or a polygon without points allocates nothing, and each row lookup then gives null.
 */
#include "kernel/geometry/yplpolyscanner.h"

#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/yplpolypolygon.h"

YPLPolyScanline::~YPLPolyScanline()
{
    Clear();
}

void YPLPolyScanline::Clear()
{
    while (mpFirst) {
        Node* pNext = mpFirst->mpNext;
        delete mpFirst;
        mpFirst = pNext;
    }
    // The cursor is dropped too, so GetNextSegment returns false after a clear instead of reading
    // a deleted node.
    mpLast = mpAct = nullptr;
}

void YPLPolyScanline::Insert(qint64 nX)
{
    Node* pNew = new Node{nX, nullptr};
    // The first entry sets both limits outright, because Clear leaves the old minimum and maximum
    // in place.
    if (!mpFirst) {
        mpFirst = mpLast = pNew;
        mnMinX = mnMaxX = nX;
        return;
    }
    if (nX <= mpFirst->mnX) {
        pNew->mpNext = mpFirst;
        mpFirst = pNew;
    } else if (nX >= mnMaxX) {
        mpLast->mpNext = pNew;
        mpLast = pNew;
    } else {
        // Here nX lies strictly between the first x and the maximum, so the walk stops before the
        // tail and mpLast stays right. With 5 and 10 stored, inserting 7 stops at 5 and gives 5,
        // 7, 10. Duplicates are kept, as segments depend on the number of entries.
        Node* p = mpFirst;
        while (p->mpNext && p->mpNext->mnX < nX)
            p = p->mpNext;
        pNew->mpNext = p->mpNext;
        p->mpNext = pNew;
    }
    mnMinX = qMin(mnMinX, nX);
    mnMaxX = qMax(mnMaxX, nX);
}

void YPLPolyScanline::Set(qint64 nX1, qint64 nX2)
{
    Clear();
    Insert(qMin(nX1, nX2));
    Insert(qMax(nX1, nX2));
}

bool YPLPolyScanline::GetFirstSegment(YPLPolyScanSegment& rSegment)
{
    mpAct = mpFirst;
    return GetNextSegment(rSegment);
}

bool YPLPolyScanline::GetNextSegment(YPLPolyScanSegment& rSegment)
{
    if (!mpAct)
        return false;
    rSegment.mnStart = mpAct->mnX;
    mpAct = mpAct->mpNext;
    if (mpAct) {
        rSegment.mnEnd = mpAct->mnX;
        mpAct = mpAct->mpNext;
    } else {
        // An odd entry left at the end becomes a segment of one position: 2, 5, 9 gives 2 to 5,
        // then 9 to 9.
        rSegment.mnEnd = rSegment.mnStart;
    }
    return true;
}

YPLPolyScanner::YPLPolyScanner(const GVPRect& rRect)
{
    if (rRect.right == GVP_RECT_EMPTY || rRect.bottom == GVP_RECT_EMPTY)
        return;
    GVPRect r(rRect);
    r.NormalizeRect();
    mnLeft = r.left;
    mnRight = r.right;
    ImplAlloc(r.top, r.bottom);
    for (qint64 y = mnTop; y <= mnBottom; ++y)
        mpArray[y - mnTop].Set(mnLeft, mnRight);
}

YPLPolyScanner::YPLPolyScanner(const YPLPolygon& rPoly)
{
    const quint16 n = rPoly.GetSize();
    if (!n)
        return;
    GVPRect r = rPoly.GetBoundRect();
    r.NormalizeRect();
    mnLeft = r.left;
    mnRight = r.right;
    ImplAlloc(r.top, r.bottom);
    // A polygon whose points all coincide has no edge to insert, so its single pixel is stored
    // directly.
    if (mnLeft == mnRight && mnTop == mnBottom) {
        mpArray[0].Set(mnLeft, mnLeft);
        return;
    }
    for (quint16 i = 0; i < n; ++i) {
        const GVPPoint& a = rPoly.GetPoint(i);
        // The modulo joins the last point back to the first; if the outline already repeats its
        // first point, the a != b test drops that empty edge.
        const GVPPoint& b = rPoly.GetPoint(quint16((i + 1) % n));
        if (a != b)
            InsertLine(a.x, a.y, b.x, b.y);
    }
}

YPLPolyScanner::YPLPolyScanner(const YPLPolyPolygon&) {}

YPLPolyScanner::~YPLPolyScanner()
{
    delete[] mpArray;
}

void YPLPolyScanner::ImplAlloc(qint64 nTop, qint64 nBottom)
{
    mnTop = nTop;
    mnBottom = nBottom;
    // Both rows are included, so rows 3 to 7 need five scanlines.
    mpArray = new YPLPolyScanline[size_t(nBottom - nTop + 1)];
}

void YPLPolyScanner::InsertLine(qint64 nX1, qint64 nY1, qint64 nX2, qint64 nY2)
{
    if (nY1 == nY2) {
        // Only the start x is stored; the end x is the start of the following edge, which stores
        // it itself.
        if (YPLPolyScanline* p = (*this)[nY1])
            p->Insert(nX1);
        return;
    }
    // One x per row from the start row up to, not including, the end row.
    const qint64 nStep = nY2 > nY1 ? 1 : -1;
    for (qint64 y = nY1; y != nY2; y += nStep) {
        // Each x is computed from the start point, not from the previous row, so rounding errors
        // don't add up. An edge from (0,0) to (4,4) stores 0, 1, 2, 3 in rows 0 to 3, and the next
        // edge supplies row 4, so a shared corner is stored once.
        const double fX = nX1 + double(nX2 - nX1) * double(y - nY1) / double(nY2 - nY1);
        if (YPLPolyScanline* p = (*this)[y])
            p->Insert(CGVDrawHelper::RoundValue(fX));
    }
}

YPLPolyScanline* YPLPolyScanner::operator[](qint64 nRow) const
{
    if (!mpArray || nRow < mnTop || nRow > mnBottom)
        return nullptr;
    return &mpArray[nRow - mnTop];
}
