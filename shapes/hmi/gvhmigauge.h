#pragma once

#include "kernel/geometry/gvpcolor.h"

#include <QtCore/QtGlobal>

#include <functional>
#include <initializer_list>

class CGVDrawShape;
class GVHmiFace;
class GVHmiFaceKey;
class QByteArray;
class GVPRect;
class QBrush;
class QColor;
class QFont;
class QPainter;
class QPen;
class QPointF;
class QRectF;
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

// What turns a pointer: the value in its range and the scale's free angles.
struct Dial
{
    double value;
    double minimum;
    double maximum;
    int startAngle;
    int endAngle;
};

// Turns the painter to the pointer's angle; false for an open range.
bool TurnToValue(QPainter* p, const Dial& dial);

// The pointer styles the round gauges share, each drawn turned to the value
// and leaving the painter as found. The opacity replaces the painter's: pass
// p->opacity() to keep it.
// Style 0: a dot of diameter d whose near edge lies d/2 past radius r.
void DrawPointerDot(QPainter* p, const Dial& dial, const QColor& colour, int r, int d);
// Style 1: a needle from the hub to radius r, half width w at the hub.
void DrawPointerNeedle(QPainter* p, const Dial& dial, const QPen& pen, const QColor& fill, double opacity, int w,
                       int r);
// Style 2: the needle outlined, a round-capped line of lineWidth down its middle.
void DrawPointerNeedleLine(QPainter* p, const Dial& dial, const QColor& colour, double opacity, int w, int r,
                           double lineWidth);
// Style 3: a tip from radius r outward by t, half width w at its base.
void DrawPointerTip(QPainter* p, const Dial& dial, const QPen& pen, const QColor& fill, int w, int r, int t);

// A disc of radius r around the centre, without outline.
void DrawDisc(QPainter* p, int r, const QBrush& brush);
void DrawDisc(QPainter* p, int r, const QBrush& brush, double opacity);

// A text in its own pen and font, leaving the painter's as found.
void DrawText(QPainter* p, const QRectF& box, int flags, const QColor& colour, const QFont& font, const QString& text);
// The same with the text laid out once through the face.
void DrawText(QPainter* p, const GVHmiFace& face, const QRectF& box, int flags, const QColor& colour, const QFont& font,
              const QString& text);
// The default font at a pixel size.
QFont PixelFont(int pixels);
// Numbers with a fixed count of decimals, as the scales and values show them.
QString Fixed(double number, int decimals);
std::function<QString(double)> FixedText(int decimals);
// The number at that many decimals (0 to 15), half away from zero: what a
// dragged pointer stands for, so that the value written is the one shown.
double AtDecimals(double number, int decimals);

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
// With partDone, it is told the device area of each tick right after it is drawn.
void DrawTicks(QPainter* p, int startAngle, int endAngle, const Ticks& ticks, const QColor& colour,
               const std::function<void(const QRectF&)>& partDone = nullptr);
// DrawTicks through the face: its ticks kept as a stacked image.
void DrawKeptTicks(QPainter* p, const GVHmiFace& face, int layer, int radius, int startAngle, int endAngle,
                   const Ticks& ticks, const QColor& colour);

// Scale numbers on radius r, centred on their angle, in the painter's font;
// with a face, kept as a stacked image in layer kNumbersLayer.
const int kNumbersLayer = 8;
void DrawNumbers(QPainter* p, int startAngle, int endAngle, int majorSteps, int r, double minimum, double maximum,
                 const QColor& colour, const std::function<QString(double)>& text, const GVHmiFace* face = nullptr);

// The ticks, then the numbers (on numberRadius, in the painter's font, with
// `decimals` decimals, or with shortest in their shortest form), kept as one
// stacked image in layer `layer`.
void DrawKeptScale(QPainter* p, const GVHmiFace& face, int layer, int startAngle, int endAngle, const Ticks& ticks,
                   const QColor& tickColour, int numberRadius, double minimum, double maximum,
                   const QColor& numberColour, int decimals, bool shortest = false);

// How far a widget's face may reach from the centre of its snap rectangle.
int Reach(const GVPRect& snap);
// Whether every colour is opaque: only then may overlapping parts be kept as one image.
bool Opaque(std::initializer_list<QColor> colours);

// The glassy crescent over a dial of radius R, kept in the face's layer
// kOverlayLayer; colour keeps alpha 30 after.
const int kOverlayLayer = 10;
void DrawOverlay(QPainter* p, const GVHmiFace& face, int R, QColor& colour);

// atan2(-dx, -dy) of point around the rectangle's centre: 0 above, positive
// to the left, -pi exactly below (the signed zero of -dx).
double PressAngle(const QPointF& point, const GVPRect& rect);

// A pointer turned by a drag, in degrees clockwise from the scale's start
// (0) to its end (the sweep). From the press on, each move is followed the
// short way round from the last: past an end the turn counts on, so the
// value stays at that end until the pointer comes back the way it went, and
// it never crosses the gap below the scale to the other end.
class DragTurn
{
public:
    // The pointer taken at turn `at`.
    void Take(double at);
    // The turn of a pointer now at `at` on a scale of `sweep` degrees;
    // without a press, `at` itself.
    double Follow(double at, double sweep);
    void Release();

private:
    double m_turn = 0.0;
    bool m_taken = false;
};

// Whether the shape refuses operator input (property 1733).
bool IsDisabled(const CGVDrawShape& shape);

// The layer of GVHmiFace::Under for a gauge's face and scale, and its key:
// `base` (what draws the face) followed by what draws the scale on it.
const int kUnderLayer = 9;
QByteArray ScaleKey(QPainter* p, const GVHmiFace& face, const QByteArray& base, int startAngle, int endAngle,
                   int majorSteps, int minorSteps, int decimals, double minimum, double maximum,
                   std::initializer_list<QColor> colours);

} // namespace GVGauge
