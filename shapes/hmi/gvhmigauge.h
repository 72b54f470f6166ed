#pragma once

#include "kernel/geometry/gvpcolor.h"

#include <QtCore/QtGlobal>

#include <functional>

class CGVDrawShape;
class GVPRect;
class QColor;
class QPainter;
class QPointF;
class QString;

// What the round gauges share: their radius rule, the tick frame, the
// number placement, the pointer turn and the angle under a pointer press.
namespace GVGauge {

// Half the smaller side of the snap rectangle, integer division.
int Radius(const GVPRect& snap);
// trunc(f x r): the double product truncated toward zero.
int Part(int r, double f);
// A cached 0x00RRGGBB colour with the low 8 bits of transparency as alpha.
QColor WithAlpha(GVPColor colour, qint32 transparency);

// The turn of a pointer drawn along +y: start angle, then the value's share
// of the sweep. False for an open range: the pointer is then not drawn.
bool PointerTurn(double value, double minimum, double maximum, int startAngle, int endAngle, double& degrees);

// The tick frame: n = major x minor ticks from the start angle, the ones at
// a multiple of minor drawn from majorFrom, the others from minorFrom to minorTo.
struct Ticks
{
    int majorSteps;
    int minorSteps;
    int majorFrom;
    int majorTo;
    double majorWidth;
    int minorFrom;
    int minorTo;
    double minorWidth;
};
void DrawTicks(QPainter* p, int startAngle, int endAngle, const Ticks& ticks, const QColor& colour);

// Scale numbers on radius r, centred on their angle, in the painter's font.
void DrawNumbers(QPainter* p, int startAngle, int endAngle, int majorSteps, int r, double minimum, double maximum,
                 const QColor& colour, const std::function<QString(double)>& text);

// The glassy crescent over a dial of radius R; colour keeps alpha 30 after.
void DrawOverlay(QPainter* p, int R, QColor& colour);

// atan2(-dx, -dy) of point around the rectangle's centre: 0 above, positive
// to the left, -pi exactly below (the signed zero of -dx).
double PressAngle(const QPointF& point, const GVPRect& rect);

// Whether the shape refuses operator input (property 1733).
bool IsDisabled(const CGVDrawShape& shape);

} // namespace GVGauge
