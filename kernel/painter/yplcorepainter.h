#ifndef YPLCOREPAINTER_H
#define YPLCOREPAINTER_H

#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QPen>

class CDC;
class GVPPoint;
class QPainterPath;
struct tagPOINT;
struct XTwoRect;

// Lowest drawing layer: device-pixel primitives onto the QPainter of a CDC.
class YPLCorePainter
{
public:
    YPLCorePainter();
    virtual ~YPLCorePainter();

    void SetDC(CDC* pDC) { mpDC = pDC; }
    CDC* GetDC() const { return mpDC; }

    void SetLineColor();
    void SetLineColor(quint32 nColor);
    void SetFillColor();
    void SetFillColor(quint32 nColor);
    void SetPen(const QPen& rPen);
    void SetBrush(const QBrush& rBrush);
    void SetXORMode(qint32 nMode) { mnXORMode = nMode; }
    qint32 GetXORMode() const { return mnXORMode; }
    void SetROPLineColor(quint16 n);
    void SetROPFillColor(quint16 n);

    const QPen& GetPen() const { return maPen; }
    const QBrush& GetBrush() const { return maBrush; }
    const QColor& GetLineColor() const { return maLineColor; }

    virtual void DrawPixel(qint64 nX, qint64 nY);
    virtual void DrawPixel(qint64 nX, qint64 nY, const QColor& rColor);
    virtual void DrawLine(qint64 nX1, qint64 nY1, qint64 nX2, qint64 nY2);
    virtual void DrawRect(qint64 nX, qint64 nY, qint64 nWidth, qint64 nHeight);
    virtual void DrawPolyLine(quint64 nPoints, const GVPPoint* pPtAry);
    virtual void DrawPolygon(quint64 nPoints, const GVPPoint* pPtAry);
    virtual void DrawPolyPolygon(const QPainterPath& rPath);
    virtual bool DrawPolyLineBezier(quint64 nPoints, const GVPPoint* pPtAry, const quint8* pFlgAry);
    virtual bool DrawPolygonBezier(quint64 nPoints, const GVPPoint* pPtAry, const quint8* pFlgAry);
    virtual bool DrawPolyPolygonBezier(const QPainterPath& rPath);
    virtual bool DrawEPS(qint64 nX, qint64 nY, qint64 nWidth, qint64 nHeight, void* pData, quint64 nSize);
    virtual void CopyBits(const XTwoRect* pPosAry, YPLCorePainter* pSrc);
    virtual quint32 GetPixel(qint64 nX, qint64 nY);
    virtual void Invert(qint64 nX, qint64 nY, qint64 nWidth, qint64 nHeight, quint16 nFlags);
    virtual void Invert(quint64 nPoints, const GVPPoint* pPtAry, quint16 nFlags);

    // The core painter never clips; these keep the selection protocol.
    void ResetClipRegion() {}
    void BeginSetClipRegion(quint64) {}
    bool UnionClipRegion(qint64, qint64, qint64, qint64) { return true; }
    void EndSetClipRegion() {}

    quint16 GetBitCount() const { return 8; }
    void GetResolution(qint64& rX, qint64& rY);
    static void GetScreenFontResolution(qint64& rX, qint64& rY);

private:
    void ImplApplyPenBrush();

    CDC* mpDC = nullptr;
    QBrush maBrush;
    QPen maPen;
    QColor maLineColor;
    qint32 mnXORMode = 0;
};

// Draws an open bezier polyline (flags 2 mark control points).
void ImplRenderPath(CDC* pDC, quint64 nPoints, const GVPPoint* pPtAry, const quint8* pFlgAry);
// Flagged polygons to one list of typed points (6 move, 2 line, 4 bezier,
// plus 1 to close the figure).
void ImplPreparePolyDraw(bool bClose, quint64 nPoly, const quint64* pPoints,
                         const GVPPoint* const* pPtAry, const quint8* const* pFlgAry,
                         tagPOINT* pPolyDrawPts, quint8* pPolyDrawTypes);
void XGVPPolyDrawG(CDC* pDC, const tagPOINT* pPts, const quint8* pTypes, qint32 nCount);
bool ImplIsSysColorEntry(quint32 nColor);

#endif // YPLCOREPAINTER_H
