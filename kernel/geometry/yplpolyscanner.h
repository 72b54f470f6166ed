/*
 * Declares the row-by-row view of a shape: a scanner owns an array of scanlines, and each scanline
 * owns a linked list of sorted x positions. Callers index the scanner by absolute row, test the
 * pointer for null, and read that row as start and end pairs.
 */
#ifndef YPLPOLYSCANNER_H
#define YPLPOLYSCANNER_H

#include <QtCore/QtGlobal>

class GVPRect;
class YPLPolygon;
class YPLPolyPolygon;

struct YPLPolyScanSegment
{
    qint64 mnStart = 0;
    qint64 mnEnd = 0;
};

// Sorted x positions of one scanline.
class YPLPolyScanline
{
public:
    YPLPolyScanline() = default;
    ~YPLPolyScanline();
    YPLPolyScanline(const YPLPolyScanline&) = delete;
    YPLPolyScanline& operator=(const YPLPolyScanline&) = delete;

    void Insert(qint64 nX);
    void Set(qint64 nX1, qint64 nX2);
    // Rewinds the scanline's cursor and must come before GetNextSegment. The cursor is stored in
    // the scanline, so two walks over the same row disturb each other.
    bool GetFirstSegment(YPLPolyScanSegment& rSegment);
    bool GetNextSegment(YPLPolyScanSegment& rSegment);

    // Meaningful only once a position has been inserted; before that both limits are 0.
    qint64 GetMinX() const { return mnMinX; }
    qint64 GetMaxX() const { return mnMaxX; }

private:
    struct Node
    {
        qint64 mnX;
        Node* mpNext;
    };
    void Clear();

    Node* mpFirst = nullptr;
    Node* mpLast = nullptr;
    Node* mpAct = nullptr;
    qint64 mnMinX = 0;
    qint64 mnMaxX = 0;
};

// One scanline per row of a rectangle or a polygon.
class YPLPolyScanner
{
public:
    explicit YPLPolyScanner(const GVPRect& rRect);
    explicit YPLPolyScanner(const YPLPolygon& rPoly);
    explicit YPLPolyScanner(const YPLPolyPolygon& rPolyPoly);
    ~YPLPolyScanner();
    YPLPolyScanner(const YPLPolyScanner&) = delete;
    YPLPolyScanner& operator=(const YPLPolyScanner&) = delete;

    // Takes the row in the shape's own coordinates, not an array index. The scanner keeps
    // ownership of the scanline it returns.
    YPLPolyScanline* operator[](qint64 nRow) const;
    qint64 GetLeft() const { return mnLeft; }
    qint64 GetTop() const { return mnTop; }
    qint64 GetRight() const { return mnRight; }
    qint64 GetBottom() const { return mnBottom; }

private:
    void ImplAlloc(qint64 nTop, qint64 nBottom);
    void InsertLine(qint64 nX1, qint64 nY1, qint64 nX2, qint64 nY2);

    YPLPolyScanline* mpArray = nullptr;
    qint64 mnLeft = 0;
    qint64 mnTop = 0;
    // With top and left at 0, the -1 defaults describe an empty range, so a loop from GetTop() to
    // GetBottom() runs no times when nothing was allocated.
    qint64 mnRight = -1;
    qint64 mnBottom = -1;
};

#endif // YPLPOLYSCANNER_H
