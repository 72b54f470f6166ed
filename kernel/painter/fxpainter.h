#ifndef FXPAINTER_H
#define FXPAINTER_H

#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplxdash.h"

class CDC;
class GVBasePainter;
class GVPXItemSet;
class MapMode;
class QBrush;
class QPen;
class QPoint;
class QRect;
class QSize;
class QColor;
class QFont;
class QString;
class YPLPolygon;
class YPLPolyPolygon;
class YPLXLineParam;
class YPLXPolygon;
class YPLXPolyPolygon;

// The painter through which shapes draw their outlines and fills. Every
// primitive comes twice: the On family draws with the Qt pen and brush last
// set, the Draw family with the line and fill attributes of this painter.
class FXPainter
{
public:
    explicit FXPainter(GVBasePainter* pPainter);
    virtual ~FXPainter();
    FXPainter(const FXPainter&) = delete;
    FXPainter& operator=(const FXPainter&) = delete;

    // Attribute state
    void SetLineAttr(const GVPXItemSet& rSet);
    void SetFillAttr(const GVPXItemSet& rSet);
    void OverrideLineColor(const GVPColor& rColor);
    void OverrideFillColor(const GVPColor& rColor);

    void SetOffset(const GVPPoint& rOffset);
    const GVPPoint& GetOffset() const { return maOffset; }
    MapMode GetMapMode() const;
    void SetMapMode(const MapMode& rMapMode);

    // Current pen and brush
    void SetPen(const QPen& rPen);
    void SetBrush(const QBrush& rBrush);
    void SetPenAttr(const GVPColor& rColor, qint32 nWidth, qint32 nStyle);
    void SetBrushAttr(qint32 nStyle, const GVPColor& rColor, const GVPColor& rColor2);
    // Overlapping outlines filled by the winding rule instead of even-odd,
    // until set back.
    void SetWindingFill(bool bOn);
    CDC* GetDC() const;

    // Text at the device point (x, y), its baseline origin.
    virtual void DrawText(int nX, int nY, const QString& rText);
    // Text reading bottom to top: the QPainter's world matrix turned by -90
    // degrees, the text right-aligned and centred in the rectangle of width
    // by height at (x, y) of the turned system. The QPainter's state is
    // restored afterwards.
    virtual void DrawVerticalText(int nX, int nY, int nWidth, int nHeight, const QString& rText);
    // Fills with a solid brush of the colour, the rectangle ending one unit
    // before its right and bottom edges; the current pen and brush stay.
    void FillRect(const GVPRect& rRect, const QColor& rColor);
    // Replaces the QPainter's clip, the rectangle ending as in FillRect.
    void SetClipRect(const GVPRect& rRect);
    void SetFont(const QFont& rFont);
    // A closed polygon or an open line through the line and fill attributes.
    void DrawPointPolygon(const GVPPoint* pPoints, int nCount);
    void DrawPointPolyLine(const GVPPoint* pPoints, quint16 nCount);

    // Attribute family
    void DrawLine(const GVPPoint& rStart, const GVPPoint& rEnd);
    void DrawRect(const GVPRect& rRect, quint64 nHorzRadius = 0, quint64 nVertRadius = 0);
    void DrawEllipse(const GVPRect& rRect);
    void DrawArc(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd);
    void DrawPie(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd);
    void DrawPolyLine(const YPLPolygon& rPoly);
    void DrawPolygon(const YPLPolygon& rPoly);
    void DrawPolyPolygon(const YPLPolyPolygon& rPolyPoly);
    void DrawYPLXPolygon(const YPLXPolygon& rXPoly);
    void DrawYPLXPolyPolygon(const YPLXPolyPolygon& rXPolyPoly);
    void DrawXPolyLine(const YPLXPolygon& rXPoly);

    void DrawFillPolyPolygon(const YPLPolyPolygon& rPolyPoly, int bRect);
    void DrawLinePolygon(const YPLPolygon& rPoly, int bClosed);
    void ImpDrawFillPolyPolygon(const YPLPolyPolygon& rPolyPoly, int bRect);
    void ImpDrawLinePolygon(const YPLPolygon& rPoly, int bClosed);
    void DrawLineStartEnd(const YPLPolygon& rPoly);

    // Current-pen family
    void OnDrawLine(const GVPPoint& rStart, const GVPPoint& rEnd);
    void OnDrawRect(const GVPRect& rRect, quint64 nHorzRadius = 0, quint64 nVertRadius = 0);
    void OnDrawEllipse(const GVPRect& rRect);
    void OnDrawArc(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd);
    void OnDrawPie(const GVPRect& rRect, const GVPPoint& rStart, const GVPPoint& rEnd);
    void OnDrawPolyLine(const YPLPolygon& rPoly);
    void OnDrawPolygon(const YPLPolygon& rPoly);
    void OnDrawPolyPolygon(const YPLPolyPolygon& rPolyPoly);
    void OnDrawYPLXPolygon(const YPLXPolygon& rXPoly);
    void OnDrawYPLXPolyPolygon(const YPLXPolyPolygon& rXPolyPoly);
    void OnDrawXPolyLine(const YPLXPolygon& rXPoly);

    void OnDrawFillPolyPolygon(const YPLPolyPolygon& rPolyPoly, int bRect);
    void OnDrawLinePolygon(const YPLPolygon& rPoly, int bClosed);
    void OnImpDrawFillPolyPolygon(const YPLPolyPolygon& rPolyPoly, int bRect);
    void OnImpDrawLinePolygon(const YPLPolygon& rPoly, int bClosed);
    void OnDrawLineStartEnd(const YPLPolygon& rPoly);

    void FillPoly(const GVPPoint* pPoints, qint32 nCount, const GVPColor& rColor);
    static void DrawXorLine(CDC* pDC, const YPLXPolygon& rXPoly);

    // Line ends, wide and dashed lines
    static qint64 InitLineStartEnd(YPLXPolygon& rLineEnd, qint64 nWidth, qint32 bCentered);
    void DrawStartEndPoly(const GVPPoint& rPoint, const YPLXPolygon& rLineEnd, const YPLXLineParam& rParam);
    void OnDrawStartEndPoly(const GVPPoint& rPoint, const YPLXPolygon& rLineEnd, const YPLXLineParam& rParam);
    void CalcFatLineJoin(const GVPPoint& rPoint, const GVPPoint& rNext, YPLXLineParam& rParam);
    void DrawFatLine(const GVPPoint& rStart, const GVPPoint& rEnd, const GVPPoint* pNext, YPLXLineParam& rParam);
    void DrawPatternLine(const GVPPoint& rStart, const GVPPoint& rEnd, YPLXLineParam& rParam);

    // State read by tests and by the views
    qint32 GetLineStyle() const { return mnLineStyle; }
    const GVPColor& GetLineColor() const { return maLineColor; }
    qint64 GetLineWidth() const { return mnLineWidth; }
    void SetLineWidth(qint64 nWidth) { mnLineWidth = nWidth; }
    qint32 GetFillStyle() const { return mnFillStyle; }
    const GVPColor& GetFillColor() const { return maFillColor; }
    qint32 GetHatchBackground() const { return mbHatchBackground; }
    const YPLXGradient& GetFillGradient() const { return maFillGradient; }
    const YPLXHatch& GetFillHatch() const { return maFillHatch; }
    const qint64* GetDashArray() const { return mpDashArray; }
    quint16 GetDashCount() const { return mnDashCount; }
    void SetPlainLine(qint32 bOn) { mbPlainLine = bOn; }
    void SetBlackLine(qint32 bOn) { mbBlackLine = bOn; }
    void SetNoFill(qint32 bOn) { mbNoFill = bOn; }

private:
    void ImplFreeDash();
    void ImplDrawFlattened(const YPLXPolygon& rXPoly, bool bOn, bool bFill, bool bClosed);
    void ImplDrawFlattenedPolyPolygon(const YPLXPolyPolygon& rXPolyPoly, bool bOn);
    // OnDrawFillPolyPolygon of a figure whose outline rOutline follows.
    void ImplOnFillBeforeOutline(const YPLPolyPolygon& rFill, int bRect, const YPLPolygon& rOutline);
    // Windows forms: bezier geometry as one Qt path, never flattened.
    void ImplDrawXPath(const YPLXPolygon& rXPoly, bool bFill);
    void ImplDrawXPath(const YPLXPolyPolygon& rXPolyPoly, bool bFill);

    qint64* mpDashArray = nullptr;
    quint16 mnDashCount = 0;
    qint32 mnLineStyle = 1;
    GVPColor maLineColor = 0;
    qint64 mnLineWidth = 0;
    qint32 mnFillStyle = 1;
    GVPColor maFillColor = 0;
    qint32 mbHatchBackground = 0;
    YPLXGradient maFillGradient;
    YPLXHatch maFillHatch;
    qint32 mbPlainLine = 0;
    qint32 mbBlackLine = 0;
    qint32 mbNoFill = 0;

public:
    GVBasePainter* mpPainter;
    GVPPoint maOffset;
};

// Kernel values as Qt values. URect reads right and bottom as width and
// height: it serves rectangles at the origin, such as the page paper.
QRect URect(const GVPRect& rRect);
QPoint UPoint(const GVPPoint& rPoint);
QSize USize(const GVPSize& rSize);
QColor UColor(const GVPColor& rColor);

#endif // FXPAINTER_H
