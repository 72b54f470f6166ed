#ifndef YPLCOREPAINTER_H
#define YPLCOREPAINTER_H

#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPen>

#include <functional>

class CDC;
class GVPPoint;
class GVPRect;
class QString;
class QPainterPath;
class QPainter;
class QPoint;
class QRect;
class QRectF;
struct tagPOINT;
struct XTwoRect;

// Lowest drawing layer: device-pixel primitives onto the QPainter of a CDC.
class YPLCorePainter
{
public:
    YPLCorePainter();
    virtual ~YPLCorePainter();

    // The Windows forms (designer and Windows runtime) draw with Qt's own
    // primitives and the pen and brush the QPainter holds; the Linux runtime
    // applies the stored pen and brush to every figure. Set by the program's
    // form before anything is painted.
    static void SetWindowsForm(bool bOn);
    static bool IsWindowsForm();
    // How many polylines were laid down on this thread as the pixels they
    // set (see ImplKeptOutline).
    static qint64 KeptOutlinesLaid();
    // The same for filled figures (see ImplKeptFigure).
    static qint64 KeptFiguresLaid();

    void SetDC(CDC* pDC) { mpDC = pDC; }
    CDC* GetDC() const { return mpDC; }

    void SetLineColor();
    void SetLineColor(quint32 nColor);
    void SetFillColor();
    void SetFillColor(quint32 nColor);
    void SetPen(const QPen& rPen);
    void SetBrush(const QBrush& rBrush);
    // Stored, and set on the QPainter when a device is attached.
    void SetFont(const QFont& rFont);
    const QFont& GetFont() const { return maFont; }
    // Windows forms: while set, polygons and coloured pixels apply the
    // stored pen and brush before drawing.
    void SetApply(qint32 bApply) { mbApply = bApply; }
    qint32 IsApply() const { return mbApply; }
    void SetXORMode(qint32 nMode) { mnXORMode = nMode; }
    qint32 GetXORMode() const { return mnXORMode; }
    void SetROPLineColor(quint16 n);
    void SetROPFillColor(quint16 n);

    const QPen& GetPen() const { return maPen; }
    // Whether a closed polyline in the stored pen covers every pixel the same
    // pen strokes round a polygon's edge: an opaque solid pen with the default
    // caps and joins, painted without antialiasing, blending or scaling. A
    // polygon followed by its outline may then be filled without the pen,
    // which leaves the same pixels and strokes the edge once instead of twice.
    bool OutlineCoversEdgeStroke() const;
    // While set, polygons are filled without the pen.
    void SetFillOnly(bool bOn) { mbFillOnly = bOn; }
    // How polygons and paths are filled where their outlines overlap:
    // even-odd unless a shape asks for the winding rule.
    void SetFillRule(Qt::FillRule eRule) { meFillRule = eRule; }
    Qt::FillRule GetFillRule() const { return meFillRule; }
    const QBrush& GetBrush() const { return maBrush; }
    const QColor& GetLineColor() const { return maLineColor; }

    virtual void DrawPixel(qint64 nX, qint64 nY);
    virtual void DrawPixel(qint64 nX, qint64 nY, const QColor& rColor);
    virtual void DrawLine(qint64 nX1, qint64 nY1, qint64 nX2, qint64 nY2);
    virtual void DrawRect(qint64 nX, qint64 nY, qint64 nWidth, qint64 nHeight);
    // Rectangles end one unit before their right and bottom edges. The Fill
    // forms draw with the current pen and brush, the Frame forms without a
    // brush. Round corners: Qt::RelativeSize takes roundness values (0-99,
    // percent of the half sides), Qt::AbsoluteSize radii in device pixels.
    virtual void FillRect(const GVPRect& rRect);
    virtual void FrameRect(const GVPRect& rRect);
    virtual void FillEllipse(const GVPRect& rRect);
    virtual void FrameEllipse(const GVPRect& rRect);
    virtual void FillRoundRect(const GVPRect& rRect, qint64 nXRound, qint64 nYRound,
                               Qt::SizeMode eMode = Qt::RelativeSize);
    virtual void FrameRoundRect(const GVPRect& rRect, qint64 nXRound, qint64 nYRound,
                                Qt::SizeMode eMode = Qt::RelativeSize);
    virtual void DrawPolyLine(quint64 nPoints, const GVPPoint* pPtAry);
    virtual void DrawPolygon(quint64 nPoints, const GVPPoint* pPtAry);
    virtual void DrawPolyPolygon(const QPainterPath& rPath);
    // The stored font, the text's baseline origin at (x, y).
    virtual void DrawText(qint64 nX, qint64 nY, const QString& rText);
    virtual bool DrawPolyLineBezier(quint64 nPoints, const GVPPoint* pPtAry, const quint8* pFlgAry);
    virtual bool DrawPolygonBezier(quint64 nPoints, const GVPPoint* pPtAry, const quint8* pFlgAry);
    // Filled with the current brush and outlined with the current pen.
    virtual bool DrawPath(const QPainterPath& rPath);
    // Windows forms: the outline alone.
    virtual bool DrawPolyPolygonBezier(const QPainterPath& rPath);
    virtual bool FillPath(const QPainterPath& rPath);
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
    // A closed axis-parallel rectangle outline in a wide solid pen, filled as
    // the rectangles of the pixels Qt's raster engine would stroke; false
    // where it leaves the stroke to Qt.
    bool ImplFillRectOutline(quint64 nPoints, const GVPPoint* pPtAry) const;
    // A small aliased polyline in an opaque solid pen on a raster image (a
    // rotated shape's outline), laid down as the pixels it sets where the
    // same outline was drawn before at a place that moves its pixels along
    // unchanged (see GVKeptPixels), kept from the second time on; false
    // where it leaves the outline to Qt, whose stroker costs far more.
    bool ImplKeptOutline(const QPoint* pPts, int nCount) const;
    // The same for a figure drawn with the QPainter's pen and brush where
    // both are opaque solid or none: a polygon, a rectangle, an ellipse, a
    // rounded rectangle or a path of whole units; under a scale or
    // antialiased, at the very place it was drawn at before (see
    // GVKeptPixels::MakeInPlace). False where it is left to Qt.
    bool ImplKeptPolygon(const QPoint* pPts, int nCount, Qt::FillRule eRule) const;
    bool ImplKeptRect(const QRect& rRect) const;
    bool ImplKeptEllipse(const QRect& rRect) const;
    bool ImplKeptRoundRect(const QRectF& rRect, qreal fXRound, qreal fYRound, Qt::SizeMode eMode) const;
    bool ImplKeptPath(const QPainterPath& rPath) const;
    void ImplDrawPathByRule(const QPainterPath& rPath);
    // Lays down the pixels `draw` sets for a figure whose points lie in
    // rBounds, its shape told by the kind and the geometry words (relative
    // to the top left of rBounds), kept the second time it is drawn.
    bool ImplKeptFigure(const QRect& rBounds, int eKind, const quint64* pGeometry, int nWords,
                        const std::function<void(QPainter*)>& draw) const;
    // Draws with no brush, then gives the QPainter its brush back.
    template <typename Draw> void ImplOutline(Draw draw);

    CDC* mpDC = nullptr;
    QBrush maBrush;
    QPen maPen;
    QFont maFont;
    QColor maLineColor;
    qint32 mnXORMode = 0;
    qint32 mbApply = 0;
    bool mbFillOnly = false;
    Qt::FillRule meFillRule = Qt::OddEvenFill;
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
