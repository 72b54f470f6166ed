#ifndef CREATEDXF_H
#define CREATEDXF_H

#include <QtGlobal>

class QColor;
class QLineF;
class QPen;
class QPointF;
class QPolygonF;
class QRectF;
class QString;

// Writes line drawings as release 10 ("AC1006") DXF text files. dxfBegin
// starts a file, every drawing call appends its entity to the named file,
// dxfEnd finishes it. Page coordinates (y downward) go through xScale and
// yScale onto a sheet of 4000 x 2700 with y upward.
//
// Every call returns false when it could not write the file, after one
// message box; an empty file name writes nothing and returns false.
class Createdxf
{
public:
    static double xScale;
    static double yScale;
    static const double sheetHeight;
    static const double sheetWidth;
    // RGB value (0xRRGGBB) of each DXF colour number.
    static const qint64 RGBcodeTable[255];

    static bool dxfBegin(const QString& file);
    static bool dxfEnd(const QString& file);

    // Sheet coordinates.
    static bool drawCircle(const QString& file, double radius, double x, double y, int colour);
    static bool drawLine(const QString& file, double x1, double y1, double x2, double y2, int colour);
    static bool drawArc(const QString& file, double x, double y, double radius, double startAngle,
                        double endAngle, int colour);
    static bool drawText(const QString& file, const QString& text, double x, double y, double height,
                         double rotation, int colour, double widthFactor = 1.0);
    static bool drawTextAligned(const QString& file, const QString& text, double x, double y, double height,
                                double rotation, double oblique, int horizontal, int vertical, double alignX,
                                double widthFactor, int colour);
    // Points as they are (preScaled) or as page coordinates.
    static bool drawPolyline(const QString& file, const QPolygonF& points, int colour, bool preScaled);
    static bool drawRectangle(const QString& file, double x, double y, double width, double height, int colour);
    static bool drawArcEllipse(const QString& file, double x, double y, double width, double height, double start,
                               double span, double hotspotX, double hotspotY, double rotation, int colour);

    // Page coordinates.
    static bool drawCircle(const QString& file, const QPointF& centre, double radius, int colour);
    static bool drawLine(const QString& file, const QLineF& line, int colour);
    static bool drawText(const QString& file, const QString& text, const QPointF& position, double height,
                         double rotation, int colour, double widthFactor = 1.0);
    static bool drawRectangle(const QString& file, const QRectF& rect, int colour);
    // Closes the outline when its last point is not its first; an empty
    // polygon writes nothing.
    static bool drawPolygon(const QString& file, const QPolygonF& points, int colour);
    static bool drawEllipse(const QString& file, const QRectF& rect, int colour);
    static bool drawArcEllipse(const QString& file, const QRectF& rect, double start, double span,
                               const QPointF& hotspot, double rotation, int colour);

    // The nearest DXF colour number; entry 254 is never chosen.
    static int getcolorCode(qint64 red, qint64 green, qint64 blue);
    static int dxfColor(const QColor& colour);
    static int dxfColor(const QPen& pen);
};

#endif // CREATEDXF_H
