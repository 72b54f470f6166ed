/*
 * Draws the pieces of round gauges (pointers, discs, ticks, scale numbers, a highlight) and
 * follows presses on them as angles. Dial parts are laid out around the painter's origin, so a
 * caller moves that to the dial's centre first; scale angles run clockwise from straight down,
 * with startAngle and endAngle the gaps left on either side of the bottom. Pointers are drawn anew
 * on each call, whereas ticks, numbers and the overlay can go through a GVHmiFace, which keeps
 * their drawing under a key. An input that changes such a drawing must therefore be part of its
 * key. Memos in the face spare making texts and keys again while their inputs stay the same.
 */
#include "shapes/hmi/gvhmigauge.h"

#include "kernel/geometry/gvprect.h"
#include "kernel/items/gvpropids.h"
#include "kernel/shape/gvdrawshape.h"
#include "shapes/hmi/gvhmiface.h"
#include "shapes/hmi/gvhmiwidgetframe.h"

#include <QtCore/QLineF>
#include <QtCore/QVarLengthArray>
#include <QtCore/QVector>
#include <QtGui/QFontMetrics>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace GVGauge {

// Half the shorter side, by integer division: a 101 by 300 rectangle gives 50.
int Radius(const GVPRect& snap)
{
    return std::min(snap.right - snap.left, snap.bottom - snap.top) / 2;
}

int Part(int r, double f)
{
    return GVHmi::ToInt32(double(r) * f, 0);
}

// Despite its name, transparency is used as the alpha itself: 255 is opaque and 0 invisible. Only
// its low eight bits count, so 256 gives 0.
QColor WithAlpha(GVPColor colour, qint32 transparency)
{
    QColor c = UToCr(colour);
    c.setAlpha(transparency & 0xFF);
    return c;
}

// Works out the turn from the start of the scale, not from the bottom: with gaps of 45 and 45 the
// sweep is 270, so 50 on a scale of 0 to 100 gives 135 degrees. The value is not clamped, so one
// outside the scale turns past its ends. On false, degrees is left untouched.
bool PointerTurn(double value, double minimum, double maximum, int startAngle, int endAngle, double& degrees)
{
    if (!GVHmi::HasRange(minimum, maximum))
        return false;
    const int sweep = 360 - startAngle - endAngle;
    degrees = (value - minimum) * sweep / (maximum - minimum);
    return true;
}

// Leaves the painter turned so that its positive y axis points at the value; callers save the
// painter before and restore it after. On false nothing was turned, and the pointer functions then
// draw nothing.
bool TurnToValue(QPainter* p, const Dial& dial)
{
    double degrees = 0;
    if (!PointerTurn(dial.value, dial.minimum, dial.maximum, dial.startAngle, dial.endAngle, degrees))
        return false;
    p->rotate(dial.startAngle);
    p->rotate(degrees);
    return true;
}

void DrawPointerDot(QPainter* p, const Dial& dial, const QColor& colour, int r, int d)
{
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(colour);
    // The dot lies outside radius r with a gap of half its size: r = 80 and d = 10 put it between
    // 85 and 95 from the centre.
    if (TurnToValue(p, dial))
        p->drawEllipse(QRect(-d / 2, r + d / 2, d, d));
    p->restore();
}

// A triangle with its base of 2 * w across the centre and its point at radius r. The opacity
// replaces the painter's own until the restore; it is not multiplied with it.
void DrawPointerNeedle(QPainter* p, const Dial& dial, const QPen& pen, const QColor& fill, double opacity, int w, int r)
{
    p->save();
    p->setOpacity(opacity);
    p->setPen(pen);
    p->setBrush(fill);
    if (TurnToValue(p, dial)) {
        const QPoint pts[3] = { QPoint(-w, 0), QPoint(w, 0), QPoint(0, r) };
        p->drawConvexPolygon(pts, 3);
    }
    p->restore();
}

void DrawPointerNeedleLine(QPainter* p, const Dial& dial, const QColor& colour, double opacity, int w, int r,
                           double lineWidth)
{
    p->save();
    p->setOpacity(opacity);
    QPen pen(colour);
    pen.setWidth(1);
    p->setPen(pen);
    p->setBrush(colour);
    if (TurnToValue(p, dial)) {
        const QPoint pts[3] = { QPoint(-w, 0), QPoint(w, 0), QPoint(0, r) };
        p->drawConvexPolygon(pts, 3);
        // The same pen is widened and set again, since the painter holds a copy of the one given
        // before. The line runs over the triangle from the centre to its point, and its round cap
        // reaches half of lineWidth beyond r.
        pen.setWidthF(lineWidth);
        pen.setCapStyle(Qt::RoundCap);
        p->setPen(pen);
        p->drawLine(0, 0, 0, r);
    }
    p->restore();
}

// Unlike the needles, the triangle starts at radius r and points outwards to r + t, leaving the
// inside of the dial free.
void DrawPointerTip(QPainter* p, const Dial& dial, const QPen& pen, const QColor& fill, int w, int r, int t)
{
    p->save();
    p->setPen(pen);
    p->setBrush(fill);
    if (TurnToValue(p, dial)) {
        const QPoint pts[3] = { QPoint(-w, r), QPoint(w, r), QPoint(0, r + t) };
        p->drawConvexPolygon(pts, 3);
    }
    p->restore();
}

void DrawDisc(QPainter* p, int r, const QBrush& brush)
{
    // Passing on the painter's current opacity keeps it in force, as the other overload sets the
    // opacity outright.
    DrawDisc(p, r, brush, p->opacity());
}

void DrawDisc(QPainter* p, int r, const QBrush& brush, double opacity)
{
    p->save();
    p->setOpacity(opacity);
    p->setPen(Qt::NoPen);
    p->setBrush(brush);
    p->drawEllipse(QRect(-r, -r, 2 * r, 2 * r));
    p->restore();
}

void DrawText(QPainter* p, const QRectF& box, int flags, const QColor& colour, const QFont& font, const QString& text)
{
    p->save();
    p->setPen(colour);
    p->setFont(font);
    p->drawText(box, flags, text);
    p->restore();
}

void DrawText(QPainter* p, const GVHmiFace& face, const QRectF& box, int flags, const QColor& colour, const QFont& font,
              const QString& text)
{
    p->save();
    p->setPen(colour);
    p->setFont(font);
    face.BoxText(p, box, flags, text);
    p->restore();
}

// A size in pixels stays the same on devices of any resolution, unlike one in points. Qt ignores a
// size of zero or less with a warning, which leaves the default font's size.
QFont PixelFont(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

QString Fixed(double number, int decimals)
{
    return QStringLiteral("%1").arg(number, 0, 'f', decimals, QLatin1Char(' '));
}

// Rounds halves away from zero: 3.14159 at 2 decimals becomes 314.159, then 314, then 3.14.
// Negative decimals count as 0 and more than 15 as 15.
double AtDecimals(double number, int decimals)
{
    const double scale = std::pow(10.0, std::clamp(decimals, 0, 15));
    const double scaled = std::round(number * scale) / scale;
    // Too large to take that many decimals: it has none to lose.
    return std::isfinite(scaled) ? scaled : number;
}

std::function<QString(double)> FixedText(int decimals)
{
    // Captured by value, so the function stays valid after this call returns.
    return [decimals](double n) { return Fixed(n, decimals); };
}

void DrawTicks(QPainter* p, int startAngle, int endAngle, const Ticks& t, const QColor& colour,
               const std::function<void(const QRectF&)>& partDone)
{
    p->save();
    p->rotate(startAngle);
    const int n = t.majorSteps * t.minorSteps;
    const double step = double(360 - startAngle - endAngle) / n;
    QPen pen;
    pen.setColor(colour);
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i <= n; ++i) {
        const bool major = i % t.minorSteps == 0;
        const QLineF line = major ? QLineF(QPointF(0, t.majorFrom), QPointF(0, t.majorTo))
                                  : QLineF(QPointF(0, t.minorFrom), QPointF(0, t.minorTo));
        pen.setWidthF(major ? t.majorWidth : t.minorWidth);
        p->setPen(pen);
        p->drawLine(line.p1(), line.p2());
        if (partDone) {
            // The area is told in device pixels, from the transform this tick was drawn with, so
            // it has to be taken before the next rotate. A margin of the full pen width, at least
            // one pixel, takes in the round caps and soft edges; normalized() is needed because a
            // turned line may run leftwards or upwards.
            const double w = std::max(1.0, pen.widthF());
            const QLineF device = p->transform().map(line);
            partDone(QRectF(device.p1(), device.p2()).normalized().adjusted(-w, -w, w, w));
        }
        p->rotate(step);
    }
    p->restore();
}

void DrawKeptTicks(QPainter* p, const GVHmiFace& face, int layer, int radius, int startAngle, int endAngle,
                   const Ticks& t, const QColor& colour)
{
    // Each tick input used by DrawTicks goes in; one left out would let an outdated image stand
    // after it changed.
    const QByteArray key = (GVHmiFaceKey() << radius << startAngle << endAngle << t.majorSteps << t.minorSteps
                                           << t.majorFrom << t.majorTo << t.majorWidth << t.minorFrom << t.minorTo
                                           << t.minorWidth << colour)
                               .Bytes();
    // The farthest tick end plus the pen width rounded up plus 8: an end at 90 with a pen of 2.5
    // gives 90 + 3 + 8 = 101.
    const int reach = std::max({ std::abs(t.majorFrom), std::abs(t.majorTo), std::abs(t.minorFrom), std::abs(t.minorTo) })
        + int(std::ceil(std::max(t.majorWidth, t.minorWidth))) + 8;
    face.Stacked(p, layer, key, reach, [&](QPainter* q, const std::function<void(const QRectF&)>& done) {
        DrawTicks(q, startAngle, endAngle, t, colour, done);
    });
}

namespace {

// The scale numbers of one paint, their texts worked out once.
struct Numbers
{
    int startAngle;
    int endAngle;
    int majorSteps;
    int r;
    QColor colour;
    const GVHmiFace* face;
    QVector<QString> texts;

    // The face may be null, in which case draw measures and draws with Qt directly. A negative
    // majorSteps gives no texts, and the loops over them do not run.
    Numbers(int startAngle, int endAngle, int majorSteps, int r, double minimum, double maximum, const QColor& colour,
            const std::function<QString(double)>& text, const GVHmiFace* face)
        : startAngle(startAngle)
        , endAngle(endAngle)
        , majorSteps(majorSteps)
        , r(r)
        , colour(colour)
        , face(face)
        , texts(std::max(0, majorSteps + 1))
    {
        // Both ends are included: 0 to 100 in 5 steps gives the six numbers 0, 20, 40, 60, 80 and
        // 100.
        for (int i = 0; i <= majorSteps; ++i)
            texts[i] = text((maximum - minimum) / majorSteps * i + minimum);
    }

    // With partDone, it is told the device area of each number after it is drawn.
    void draw(QPainter* q, const std::function<void(const QRectF&)>& partDone) const
    {
        q->save();
        q->setPen(colour);
        const double rad = 0.017453292519943295;
        // These angles are mathematical ones, with y negated below: 270 degrees is straight down
        // and subtracting goes clockwise on screen. That matches the painter's rotation in
        // DrawTicks, so each number falls on the ray of its major tick while the text itself stays
        // upright.
        const double a0 = (270 - startAngle) * rad;
        const double d = double(360 - startAngle - endAngle) / majorSteps * rad;
        const QFont font = q->font();
        const QFontMetrics metrics(font);
        const double h = metrics.height();
        for (int i = 0; i <= majorSteps; ++i) {
            const double angle = a0 - d * i;
            const QString& s = texts[i];
            const double w = face ? face->Advance(font, s) : metrics.horizontalAdvance(s);
            // Centres the text on its point, with the baseline a quarter of the font height below
            // it, and cuts to whole units. With r = 70, an angle of 225 degrees, w = 14 and h =
            // 16, x is -49.5 - 7, cut to -56, and y is 4 + 49.5, cut to 53.
            const QPointF at(std::trunc(r * std::cos(angle) - 0.5 * w), std::trunc(0.25 * h - r * std::sin(angle)));
            if (face)
                face->Text(q, at, s);
            else
                q->drawText(at, s);
            // Wider than the text by a font height on each side, and from two heights above the
            // baseline to one below, so that glyphs reaching beyond their advance are still
            // inside.
            if (partDone)
                partDone(q->transform().mapRect(QRectF(at.x() - h, at.y() - 2 * h, w + 2 * h, 3 * h)));
        }
        q->restore();
    }

    // Everything that places and draws them on p.
    void addKey(GVHmiFaceKey& key, QPainter* p) const
    {
        // The texts stand in for minimum, maximum and the text function, so scales that read the
        // same and lie the same share a key. The font comes from p, as draw also takes it from its
        // painter.
        key << r << startAngle << endAngle << majorSteps << colour << p->font() << int(p->layoutDirection());
        for (const QString& s : texts)
            key << s;
    }

    // Needs a face, as the widths come from its Advance; the drawing without a face never calls
    // this.
    int reach(QPainter* p) const
    {
        int widest = 0;
        for (const QString& s : texts)
            widest = std::max(widest, face->Advance(p->font(), s));
        // A number lies within half its width and a line's height of its
        // point on the radius.
        return std::abs(r) + (widest + 1) / 2 + QFontMetrics(p->font()).height() + 4;
    }
};

} // namespace

void DrawNumbers(QPainter* p, int startAngle, int endAngle, int majorSteps, int r, double minimum, double maximum,
                 const QColor& colour, const std::function<QString(double)>& text, const GVHmiFace* face)
{
    // The texts are formatted on every call here; DrawKeptScale avoids that with a memo. In the
    // kept case Resolution has to run before reach measures the texts, or widths from a device of
    // another resolution could be used.
    const Numbers numbers(startAngle, endAngle, majorSteps, r, minimum, maximum, colour, text, face);
    if (!face) {
        numbers.draw(p, nullptr);
        return;
    }
    // The numbers stay where they are while the scale does: kept in order.
    face->Resolution(p);
    GVHmiFaceKey key;
    numbers.addKey(key, p);
    // A font in points compares equal on two devices yet comes out in different pixel sizes, so
    // the resolution is part of the key.
    key << p->device()->logicalDpiX() << p->device()->logicalDpiY();
    face->Stacked(p, kNumbersLayer, key.Bytes(), numbers.reach(p),
                  [&numbers](QPainter* q, const std::function<void(const QRectF&)>& done) { numbers.draw(q, done); });
}

// Puts ticks and numbers into one layer, with two levels of keeping: the memo holds the key and
// reach, and Stacked holds the drawing under that key. While nothing changes, a paint only
// compares the inputs and lays down what is kept.
void DrawKeptScale(QPainter* p, const GVHmiFace& face, int layer, int startAngle, int endAngle, const Ticks& t,
                   const QColor& tickColour, int numberRadius, double minimum, double maximum,
                   const QColor& numberColour, int decimals, bool shortest)
{
    // With shortest set, decimals has no effect on the texts: the 'g' format with precision -1
    // gives up to six significant digits, so 0.5 reads 0.5 and 1234567 reads 1.23457e+06.
    const std::function<QString(double)> text = !shortest
        ? FixedText(decimals)
        : std::function<QString(double)>([](double n) { return QStringLiteral("%1").arg(n, 0, 'g', -1, QLatin1Char(' ')); });
    // The texts, key and reach are worked out again only when what gives
    // them changes (fonts in points take their size from the device's
    // resolution); the inputs are compared as they lie, without a key.
    const qint64 whole[] = { startAngle,
                             endAngle,
                             t.majorSteps,
                             t.minorSteps,
                             t.majorFrom,
                             t.majorTo,
                             t.minorFrom,
                             t.minorTo,
                             numberRadius,
                             decimals,
                             shortest,
                             int(p->layoutDirection()),
                             p->device()->logicalDpiX(),
                             p->device()->logicalDpiY(),
                             qint64(quint64(tickColour.rgba64())),
                             qint64(quint64(numberColour.rgba64())) };
    const double real[] = { t.majorWidth, t.minorWidth, minimum, maximum };
    // Both arrays hold eight-byte values without padding, so all 160 bytes are defined and can be
    // compared as they are. Comparing bits also makes a NaN equal to itself, where == would have
    // the memo made again on every paint.
    char inputs[sizeof whole + sizeof real];
    std::memcpy(inputs, whole, sizeof whole);
    std::memcpy(inputs + sizeof whole, real, sizeof real);
    face.Resolution(p);
    GVHmiFace::Memo& memo = face.Recall(layer);
    // The size is tested first because a new memo has empty inputs, which memcmp would read past.
    // The fonts' resolve masks, which tell the attributes set explicitly, are compared apart since
    // == does not look at them.
    if (memo.inputs.size() != int(sizeof inputs) || std::memcmp(memo.inputs.constData(), inputs, sizeof inputs) != 0
        || !(memo.font == p->font()) || memo.font.resolve() != p->font().resolve()) {
        const Numbers numbers(startAngle, endAngle, t.majorSteps, numberRadius, minimum, maximum, numberColour, text,
                              &face);
        GVHmiFaceKey key;
        key << t.majorSteps << t.minorSteps << t.majorFrom << t.majorTo << t.majorWidth << t.minorFrom << t.minorTo
            << t.minorWidth << tickColour;
        numbers.addKey(key, p);
        key << p->device()->logicalDpiX() << p->device()->logicalDpiY();
        const int ticksReach =
            std::max({ std::abs(t.majorFrom), std::abs(t.majorTo), std::abs(t.minorFrom), std::abs(t.minorTo) })
            + int(std::ceil(std::max(t.majorWidth, t.minorWidth))) + 8;
        memo.inputs = QByteArray(inputs, int(sizeof inputs));
        memo.font = p->font();
        memo.key = key.Bytes();
        // One layer holds both, so it must reach as far as the farther of the two.
        memo.reach = std::max(ticksReach, numbers.reach(p));
        memo.texts = numbers.texts;
    }
    // Drawn only when the stack is made: one capture, so that the function
    // holds it without allocating.
    const auto drawScale = [&](QPainter* q, const std::function<void(const QRectF&)>& done) {
        // Ticks come first so that the numbers lie over them where they meet; Stacked keeps the
        // parts in this order.
        DrawTicks(q, startAngle, endAngle, t, tickColour, done);
        Numbers numbers(startAngle, endAngle, t.majorSteps, numberRadius, minimum, maximum, numberColour, text, &face);
        numbers.draw(q, done);
    };
    face.Stacked(p, layer, memo.key, memo.reach,
                 [&drawScale](QPainter* q, const std::function<void(const QRectF&)>& done) { drawScale(q, done); });
}

// The longer side plus 16, at most 1048576: 200 by 120 gives 216. Widening before the subtraction
// keeps far-apart coordinates from overflowing, and std::abs accepts a rectangle with swapped
// sides.
int Reach(const GVPRect& snap)
{
    const qint64 w = std::abs(qint64(snap.right) - snap.left);
    const qint64 h = std::abs(qint64(snap.bottom) - snap.top);
    return int(std::min<qint64>(std::max(w, h) + 16, 1 << 20));
}

// An empty list counts as opaque.
bool Opaque(std::initializer_list<QColor> colours)
{
    for (const QColor& c : colours)
        if (c.alpha() != 255)
            return false;
    return true;
}

// Changes the caller's colour: it comes back with alpha 30. The alpha it came with has no effect,
// as it is set to 100 before the lookup.
void DrawOverlay(QPainter* p, const GVHmiFace& face, int R, QColor& colour)
{
    // The crescent and its shading, made once per radius and colour: the
    // boolean operation on the two circles costs more than filling it.
    struct Look
    {
        int a;
        quint64 rgb;
        QPainterPath highlight;
        QBrush brush;
    };
    // One list per thread, so no locking is needed.
    static thread_local QVector<Look> looks;
    const int a = Part(R, 0.9) - 1;
    colour.setAlpha(100);
    const quint64 rgb = colour.rgba64();
    const auto same = [&](const Look& l) { return l.a == a && l.rgb == rgb; };
    auto look = std::find_if(looks.begin(), looks.end(), same);
    if (look == looks.end()) {
        QPainterPath small;
        small.addEllipse(QRectF(-a, -a, 2 * a, 2 * a));
        QPainterPath big;
        // The big circle has twice the small one's radius and its centre 140 units below the
        // origin. With a = 89 its top is at 140 - 178 = -38, so the crescent is 51 units high in
        // the middle, from -89 to -38. The gradient fades from alpha 100 at the top to 30 at the
        // centre.
        big.addEllipse(QRectF(-2 * a, 140 - 2 * a, 4 * a, 4 * a));
        QLinearGradient gradient(0, -a, 0, 0);
        gradient.setColorAt(0.0, colour);
        QColor faint = colour;
        faint.setAlpha(30);
        gradient.setColorAt(1.0, faint);
        // A page holds a handful of gauge sizes.
        if (looks.size() >= 16)
            looks.clear();
        // Appending may move the entries, so the iterator is taken anew, and the references below
        // are bound only after this.
        looks.append({ a, rgb, small - big, QBrush(gradient) });
        look = looks.end() - 1;
    }
    colour.setAlpha(30);
    // Laid over the pointer and the value as the blends it leaves, kept.
    const QPainterPath& highlight = look->highlight;
    const QBrush& brush = look->brush;
    const QByteArray key = (GVHmiFaceKey() << a << qint64(rgb)).Bytes();
    face.Stacked(p, kOverlayLayer, key, 2 * a + 8, [&](QPainter* q, const std::function<void(const QRectF&)>& done) {
        q->save();
        q->setPen(Qt::NoPen);
        q->setBrush(brush);
        q->rotate(-20);
        q->drawPath(highlight);
        // The area has to be told before the restore, while the transform still holds the tilt of
        // 20 degrees counter-clockwise; the extra pixel takes in soft edges.
        done(q->transform().mapRect(highlight.boundingRect()).adjusted(-1, -1, 1, 1));
        q->restore();
    });
}

// In radians, 0 straight above the centre and growing counter-clockwise: a press directly to the
// left gives pi / 2, one to the right -pi / 2. The jump between pi and -pi lies straight below.
// DragTurn counts in degrees.
double PressAngle(const QPointF& point, const GVPRect& rect)
{
    const GVPPoint c = rect.Center();
    const double dx = point.x() - c.x;
    const double dy = point.y() - c.y;
    return std::atan2(-dx, -dy);
}

// Sets where the drag starts; until then Follow hands its angle back unchanged.
void DragTurn::Take(double at)
{
    m_turn = at;
    m_taken = true;
}

double DragTurn::Follow(double at, double sweep)
{
    if (!m_taken)
        return at;
    // Adds the shorter way round, at most 180 degrees, so the turn runs on through the wrap
    // instead of jumping: from 350, an angle of 10 gives a remainder of 20 and a turn of 370. The
    // result is not clamped to the sweep, so a drag past an end stays past it until it comes back
    // the same way.
    m_turn += std::remainder(at - m_turn, 360.0);
    // More than a whole turn past an end is just past it.
    if (m_turn > 360 + sweep)
        m_turn -= 360;
    else if (m_turn < -360)
        m_turn += 360;
    return m_turn;
}

void DragTurn::Release()
{
    m_taken = false;
}

// The call's result is not looked at: a shape counts as enabled unless a nonzero value is written.
bool IsDisabled(const CGVDrawShape& shape)
{
    int disabled = 0;
    shape.GetPropBoolValue(disabled, P_ID_DISABLED);
    return disabled != 0;
}

QByteArray ScaleKey(QPainter* p, const GVHmiFace& face, const QByteArray& base, int startAngle, int endAngle,
                   int majorSteps, int minorSteps, int decimals, double minimum, double maximum,
                   std::initializer_list<QColor> colours)
{
    // Worked out again only when an input or the painter's font changes:
    // the font's key is costly to make on every paint.
    const auto bits = [](double v) {
        qint64 b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    // Ten words plus two for each colour, so up to three colours fit without allocating. The spec
    // is kept beside rgba64 because colours of different specs can give the same RGBA value.
    QVarLengthArray<qint64, 16> words;
    words << startAngle << endAngle << majorSteps << minorSteps << decimals << bits(minimum) << bits(maximum)
          << int(p->layoutDirection()) << p->device()->logicalDpiX() << p->device()->logicalDpiY();
    for (const QColor& c : colours)
        words << qint64(c.rgba64()) << int(c.spec());
    const int size = int(words.size() * sizeof(qint64));
    GVHmiFace::Memo& memo = face.Recall(kUnderLayer);
    // The inputs lie as base followed by the words. Checking the total size first keeps both
    // memcmp calls within the kept bytes.
    if (memo.inputs.size() != base.size() + size
        || std::memcmp(memo.inputs.constData(), base.constData(), size_t(base.size())) != 0
        || std::memcmp(memo.inputs.constData() + base.size(), words.constData(), size_t(size)) != 0
        || !(memo.font == p->font()) || memo.font.resolve() != p->font().resolve()) {
        GVHmiFaceKey key;
        key << base << startAngle << endAngle << majorSteps << minorSteps << decimals << minimum << maximum;
        for (const QColor& c : colours)
            key << c;
        key << p->font() << int(p->layoutDirection()) << p->device()->logicalDpiX() << p->device()->logicalDpiY();
        memo.inputs = base + QByteArray(reinterpret_cast<const char*>(words.constData()), size);
        memo.font = p->font();
        memo.key = key.Bytes();
    }
    return memo.key;
}

} // namespace GVGauge
