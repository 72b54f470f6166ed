#pragma once

#include <QtCore/QtGlobal>

#include <limits>

class CGVDrawShape;
class CPoint;
class FXPainter;
class GVPRect;
class QString;
struct GVXPaintInfoRec;

// The press state every widget keeps while a pointer button is held on it;
// it is never stored and every copy starts idle.
struct GVHmiPressState
{
    qint32 mouseInside = 0;
    qint32 mousePressed = 0;
    qint32 trackMouse = 1;
};

// The members every HMI widget shares, written once over the shape base;
// the widget classes reach them through CGVHmiWidget.
namespace GVHmi {

// True in the designer's form of the shared shapes.
bool IsDesignerForm();

// A value as int32, truncated toward zero. NaN and values outside the int32
// range give `invalid`: the most negative int32 unless a caller needs another.
qint32 ToInt32(double value, qint32 invalid = std::numeric_limits<qint32>::min());

// Whether a minimum and maximum span a range a value can be placed in. An
// open range (equal ends, or a NaN end) has no value part and takes no drag.
bool HasRange(double minimum, double maximum);

// The value a drag of the shape to value stands for on its page, which
// narrows it to what the bound tag holds: what the shape shows while it is
// held and gives at the release. Without a page, value itself.
double DraggedValue(const CGVDrawShape& shape, double value);

// The press members. Down starts a press; Up ends only the press the shape
// received; Move tracks the pointer against `hit` while pressed. With
// `everyMove` (the dragged gauges) each pressed move repaints.
void PressDown(CGVDrawShape& shape, GVHmiPressState& state);
void PressUp(CGVDrawShape& shape, GVHmiPressState& state);
void PressMove(CGVDrawShape& shape, GVHmiPressState& state, const GVPRect& hit, const CPoint& point,
               bool everyMove = false);

// The paint frame's tests and glue points around a class's drawing: false
// when the master-page pass hides the shape. Paint always answers 1.
bool PaintBegin(const CGVDrawShape& shape, FXPainter& painter, const GVXPaintInfoRec& info);
void PaintEnd(const CGVDrawShape& shape, FXPainter& painter, const GVXPaintInfoRec& info);

// Fits the shape into rect: the rectangle's own size centred on its centre,
// or, with keepPosition, centred on the shape's top-left corner.
void AdjustToMaxRect(CGVDrawShape& shape, const GVPRect& rect, int keepPosition);

// The SVG placeholder: two outline rectangles, then two filled ones.
void SvgGen(CGVDrawShape& shape, QString& out, int fill);
void SvgGenFill(CGVDrawShape& shape, QString& out, const QString& a, const QString& b);

// The transform capabilities of a widget: resize, rotation and mirroring
// as the views preset them; no shear, corner radius or conversion to paths.
void TakeObjInfo(const CGVDrawShape& shape, quint8 (&info)[3]);

} // namespace GVHmi
