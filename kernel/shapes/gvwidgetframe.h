#pragma once

#include <QtCore/QtGlobal>

#include <functional>

class CGVDrawShape;
class FXPainter;
class GVPRect;
class QString;
struct GVXPaintInfoRec;

// The members the framed, widget-like shapes share (push button, picture and
// the widget shapes above the kernel).
namespace GVWidgetFrame {

// The paint frame of the framed shapes: the skip test, the prepared pen and
// brush, draw when the shape is visible, its line geometry and glue points.
int Paint(const CGVDrawShape& shape, FXPainter& painter, const GVXPaintInfoRec& info,
          const std::function<void(FXPainter&)>& draw);

// The SVG placeholder: the snap rectangle and the rectangle 4 inside it,
// both unfilled when fill is 0.
void SvgGen(CGVDrawShape& shape, QString& out, int fill);
// The snap rectangle with the attributes a and b, then the rectangle 2
// inside it filled with the background colour.
void SvgGenFill(CGVDrawShape& shape, QString& out, const QString& a, const QString& b);
// The same filled with the given colour (red in the low byte).
void SvgGenFill(CGVDrawShape& shape, QString& out, const QString& a, const QString& b, quint32 background);

// Resize, rotation and mirroring as the views preset them; free resize only
// at right angles; no shear, corner radius or conversion to paths.
void TakeObjInfo(const CGVDrawShape& shape, quint8 (&info)[3]);

// Fits a wanted size of wantW x wantH into maxRect keeping its proportions
// and makes it the shape's logic rectangle, centred on maxRect's centre; with
// shrinkOnly, a size that fits is kept and the shape's top-left corner is the
// centre. Nothing happens when a side of the wanted size is 0.
void FitToMaxRect(CGVDrawShape& shape, const GVPRect& maxRect, int shrinkOnly, int wantW, int wantH);
// The inclusive extent of one side of a rectangle; 0 for the empty marker.
int InclusiveExtent(int from, int to);

// Sets one capability bit of a transform record.
inline void PutInfo(quint8 (&info)[3], int byte, int bit, bool on)
{
    info[byte] = quint8(on ? info[byte] | (1u << bit) : info[byte] & ~(1u << bit));
}

} // namespace GVWidgetFrame
