/*
 * Draws an analogue clock and keeps it running with a timer. A timer tick reads the time into the
 * hour, minute and second fields, and DoDraw turns these into hand angles. The shape's value acts
 * as a switch: positive starts the timer, zero stops it, negative leaves it alone. Painting
 * separates the face, which stays the same between ticks, from the hands and hub, and reuses kept
 * images where their keys still match. The time comes from one source shared by the clocks, which
 * can be replaced.
 */
#include "shapes/hmi/hmigaugeclockshape.h"

#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvhmigauge.h"
#include "shapes/hmi/gvhmiface.h"
#include "shapes/hmi/gvhmitextrun.h"

#include <QtCore/QTime>
#include <QtCore/QTimer>
#include <QtCore/QVector>
#include <QtGui/QConicalGradient>
#include <QtGui/QFontMetrics>
#include <QtGui/QPaintDevice>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include <cmath>

namespace {

// Shared by the clocks in the process; null means the system time.
CHMIGaugeClockShape::TimeSource s_timeSource = nullptr;

// How far the hands reach from the centre, whatever the size: the longest
// one and its pen.
const int kHandReach = 74;

QTime now()
{
    return s_timeSource ? s_timeSource() : QTime::currentTime();
}

} // namespace

CHMIGaugeClockShape::CHMIGaugeClockShape()
{
    m_szPreferred = GVPSize(200, 200);
    // The hands show the time the clock was made until the first tick.
    updateTime();
}

CHMIGaugeClockShape::~CHMIGaugeClockShape() = default;

// Takes effect on a clock at its next updateTime, so hands already set stay until then. Passing
// null goes back to the system time.
void CHMIGaugeClockShape::SetTimeSource(TimeSource source)
{
    s_timeSource = source;
}

void CHMIGaugeClockShape::DoAddCustProp()
{
    // The base class runs first, and the property for the running state is appended to its list.
    CGVHmiWidget::DoAddCustProp();
    GVP_CUST_PROP running;
    running.nId = P_ID_GAUGE_AUTO_START;
    running.defValue = FANY(0);
    m_lstCustProps.append(running);
}

void CHMIGaugeClockShape::SetCurrentValue(const double& v)
{
    m_dCurrentValue = v;
    const qint32 n = GVHmi::ToInt32(v);
    // A negative value leaves both the remembered state and the timer as they were. DoDraw reads
    // this field to decide whether it may start the timer itself.
    if (n >= 0)
        m_nValueRun = n > 0 ? 1 : 0;
    if (n > 0) {
        PutPropBoolValue(P_ID_GAUGE_AUTO_START, 1);
        // One timer while the value is positive: a second positive value
        // must not toggle the running one off.
        if (m_nFlashTimerId <= 0)
            StartFlashTimer();
    } else if (n == 0) {
        PutPropBoolValue(P_ID_GAUGE_AUTO_START, 0);
        if (m_nFlashTimerId != -1) {
            UnregisterTimerEvent(m_nFlashTimerId);
            // Marks the timer as gone, so that the next positive value or paint can start a new
            // one.
            m_nFlashTimerId = -1;
        }
    }
    // Both calls happen for negative values too and pass on the value as given, not the converted
    // integer.
    DoCurrentValueChange(v);
    NotifyValueChange(v);
}

void CHMIGaugeClockShape::DoAnimate()
{
    updateTime();
}

void CHMIGaugeClockShape::OnTimer(int timerId)
{
    // Ticks of other timers are ignored.
    if (timerId == m_nFlashTimerId)
        DoAnimate();
}

void CHMIGaugeClockShape::updateTime()
{
    const QTime t = now();
    hour = t.hour();
    min = t.minute();
    sec = t.second();
    msec = t.msec();
    // Style 3 has no second hand, so its angle is left alone.
    if (secondStyle == 3)
        return;
    // Six degrees a second, with milliseconds included: 15.5 seconds give 93 degrees. Style 1 puts
    // the hand 5 degrees further, at 98, and starts secondTimer if there is one.
    const double a = (sec + msec / 1000.0) * 6;
    if (secondStyle == 1) {
        secondAngle = a + 5;
        if (secondTimer)
            secondTimer->start();
    } else {
        secondAngle = a;
    }
}

void CHMIGaugeClockShape::DoDraw(FXPainter& painter) const
{
    // A clock shown at run time keeps the time unless its value stopped it:
    // one without a value runs from its first paint. Painting never stops
    // a running timer, so the hands follow every redraw.
    if (!IsDesignMode() && m_nFlashTimerId <= 0
        && (m_nValueRun < 0 ? m_strValueCondition.isEmpty() : m_nValueRun > 0))
        const_cast<CHMIGaugeClockShape*>(this)->StartFlashTimer();
    QPainter* p = painter.GetDC();
    m_face.Resolution(p);
    p->save();
    const GVPPoint c = GetSnapRect().Center();
    p->translate(c.x, c.y);
    const qint32 alpha = GetTransparentValue();
    bgColor = GVGauge::WithAlpha(m_crBkCache, alpha);
    crownColorStart = GVGauge::WithAlpha(m_crPatternCache, alpha);
    crownColorEnd = GVGauge::WithAlpha(m_crLineCache, alpha);
    scaleColor = GVGauge::WithAlpha(m_crFontCache, alpha);
    GVPColor blink = 0xFF0000;
    GetPropColorValue(blink, P_ID_BLINK_COLOR);
    // The three hands share one colour, which is why the key and the opacity test below name
    // hourColor alone.
    hourColor = minColor = secColor = GVGauge::WithAlpha(blink, alpha);
    // The crown, the dial and the ticks and numbers on it stay while the
    // hands turn: kept with the page's pixels they were drawn over.
    p->setFont(GetDrawFont());
    p->setPen(UToCr(GetFontColor()));
    const int R = GVGauge::Radius(GetSnapRect());
    // Decides for this whole paint whether the face and the resting hands may come from kept
    // images.
    const bool keep = GVHmiFace::Usable(p);
    const auto face = [this](QPainter* q) {
        drawCrown(q);
        drawBg(q);
        drawScale(q);
        drawScaleNum(q);
    };
    if (keep)
        m_face.Under(p, 0,
                     GVGauge::ScaleKey(p, m_face, (GVHmiFaceKey() << R).Bytes(), 0, 0, 12, 5, 0, 0, 12,
                                       { crownColorStart, crownColorEnd, bgColor, scaleColor }),
                     R + 8, face);
    else
        face(p);
    // Hands that stand where they stood at the last paint are laid down
    // with the hub from one image (opaque, they cover alike, and the hub's
    // one translucent disc blends over them as drawn); moving ones are drawn.
    const double angles[3] = { hourAngle(), minuteAngle(), secondStyle == 3 ? -1.0 : secondAngle };
    // The comparison is exact, so the smallest movement counts. A hidden second hand is entered as
    // -1, which keeps it from ever counting as moved.
    const bool still = angles[0] == m_handAngles[0] && angles[1] == m_handAngles[1] && angles[2] == m_handAngles[2];
    // Stored after the comparison, ready for the next paint; storing first would make the hands
    // always look still.
    for (int i = 0; i < 3; ++i)
        m_handAngles[i] = angles[i];
    if (keep && still && GVGauge::Opaque({ crownColorStart, crownColorEnd, bgColor, scaleColor, hourColor })) {
        // The key holds angles and colours but no radius, because the hands and the hub are drawn
        // in fixed pixel sizes.
        m_face.Layer(p, 2,
                     (GVHmiFaceKey() << angles[0] << angles[1] << angles[2] << hourColor << bgColor << scaleColor)
                         .Bytes(),
                     kHandReach, [this](QPainter* q) {
                         drawHour(q);
                         drawMin(q);
                         drawSec(q);
                         drawDot(q);
                     });
    } else {
        drawHour(p);
        drawMin(p);
        drawSec(p);
        // The hub lies over the hands but stays the same: its one
        // translucent disc kept as an image.
        m_face.Layer(p, 1, (GVHmiFaceKey() << bgColor << scaleColor).Bytes(), 8, [this](QPainter* q) { drawDot(q); });
    }
    p->translate(-c.x, -c.y);
    p->restore();
}

void CHMIGaugeClockShape::drawCrown(QPainter* p) const
{
    // The crown is a full disc shaded from top to bottom. drawBg covers it out to 0.92 of the
    // radius, which leaves a rim.
    const int d = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.99);
    p->save();
    p->setPen(Qt::NoPen);
    QLinearGradient gradient(0, -d, 0, d);
    gradient.setColorAt(0, crownColorStart);
    gradient.setColorAt(1, crownColorEnd);
    p->setBrush(gradient);
    p->drawEllipse(QRect(-d, -d, 2 * d, 2 * d));
    p->restore();
}

void CHMIGaugeClockShape::drawBg(QPainter* p) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.92);
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(bgColor);
    p->drawEllipse(QRect(-r, -r, 2 * r, 2 * r));
    p->restore();
}

void CHMIGaugeClockShape::drawScale(QPainter* p) const
{
    drawScale(p, nullptr);
}

// Draws upright ticks below the centre and turns the painter 6 degrees after each, with every
// fifth tick longer and thicker. If partDone is given, it receives the device rectangle of each
// tick as it is drawn.
void CHMIGaugeClockShape::drawScale(QPainter* p, const std::function<void(const QRectF&)>& partDone) const
{
    const int e = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.9);
    p->save();
    QPen pen;
    pen.setColor(scaleColor);
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i <= 60; ++i) {
        const QLine line = i % 5 == 0 ? QLine(0, e - 10, 0, e) : QLine(0, e - 5, 0, e);
        pen.setWidthF(i % 5 == 0 ? 1.5 : 0.5);
        p->setPen(pen);
        p->drawLine(line.x1(), line.y1(), line.x2(), line.y2());
        if (partDone)
            {
            // Mapped before the rotation below, while the transform is still the one this tick was
            // drawn with. The rectangle is normalized because a turned line may run left or up,
            // and widened by 2 pixels for the pen.
            const QLineF device = p->transform().map(QLineF(line));
            partDone(QRectF(device.p1(), device.p2()).normalized().adjusted(-2, -2, 2, 2));
        }
        p->rotate(6);
    }
    p->restore();
}

// Returns the text of hour i and sets the baseline start that roughly centres it on a circle of
// 0.7 of the radius.
QString CHMIGaugeClockShape::numberAt(int i, const QFont& font, const QFontMetrics& metrics, QPointF& at) const
{
    const int r = GVGauge::Part(GVGauge::Radius(GetSnapRect()), 0.7);
    const QString s = QStringLiteral("%1").arg(i);
    // Hours go clockwise while the angle counts counter-clockwise from the right: 1 is at 60
    // degrees, 3 at 0 and 12 at -270, the top. The factor turns degrees into radians.
    const double t = (60 - (i - 1) * 30) * 0.017453292519943295;
    const double w = m_face.Advance(font, s);
    const double h = metrics.height();
    // Moves left by half the text width and down by a quarter of the line height, with the sine
    // subtracted because y grows downwards. For hour 3 with r 70, width 8 and height 16 the result
    // is (66, 4). Truncation keeps the numbers on whole pixels.
    at = QPointF(std::trunc(r * std::cos(t) - 0.5 * w), std::trunc(0.25 * h - r * std::sin(t)));
    return s;
}

void CHMIGaugeClockShape::drawScaleNum(QPainter* p) const
{
    p->save();
    p->setPen(scaleColor);
    // One glyph run replaces twelve text calls when it can be made. Both ways take their positions
    // from numberAt, so the numbers stay in place whichever is used.
    if (GVHmiFace::Usable(p) && numbersRun(p)) {
        p->drawGlyphRun(QPointF(), m_numberRun);
    } else {
        const QFont font = p->font();
        const QFontMetrics metrics(font);
        for (int i = 1; i <= 12; ++i) {
            QPointF at;
            const QString s = numberAt(i, font, metrics, at);
            m_face.Text(p, at, s);
        }
    }
    p->restore();
}

// Builds the run of twelve numbers again when the radius, layout direction, resolution or font has
// changed. The colour is not part of the key, since the pen supplies it when the run is drawn.
bool CHMIGaugeClockShape::numbersRun(QPainter* p) const
{
    const QFont font = p->font();
    const QByteArray key = (GVHmiFaceKey() << GVGauge::Radius(GetSnapRect()) << int(p->layoutDirection())
                                           << p->device()->logicalDpiX() << p->device()->logicalDpiY())
                               .Bytes();
    // A failed attempt is remembered as well, so it is not repeated at each paint with the same
    // inputs.
    if (key == m_runKey && font == m_runFont)
        return m_runMade;
    m_runKey = key;
    m_runFont = font;
    const QFontMetrics metrics(font);
    QVector<QPointF> points(12);
    QVector<QString> texts(12);
    for (int i = 0; i < 12; ++i)
        texts[i] = numberAt(i + 1, font, metrics, points[i]);
    m_runMade = GVHmiTextRun(font, p->layoutDirection(), points, texts, m_numberRun);
    return m_runMade;
}

namespace {

// Takes a shape pointing up and turns it clockwise about the origin, so 0 degrees is twelve
// o'clock. The caller must have moved the origin to the centre.
void hand(QPainter* p, const QColor& colour, double degrees, const QPoint (&pts)[4])
{
    p->save();
    p->setPen(QPen(colour, 1));
    p->setBrush(colour);
    p->rotate(degrees);
    p->drawConvexPolygon(pts, 4);
    p->restore();
}

} // namespace

double CHMIGaugeClockShape::hourAngle() const
{
    // The hand creeps on with the minutes. At 15:30 this gives 465, one full turn plus 105;
    // rotation does not need the turn removed.
    return (hour + min / 60.0) * 30;
}

double CHMIGaugeClockShape::minuteAngle() const
{
    // Includes the seconds: 10 minutes 30 seconds give 63 degrees.
    return (min + sec / 60.0) * 6;
}

void CHMIGaugeClockShape::drawHour(QPainter* p) const
{
    // In pixels from the centre, 40 up and a tail of 8 down, whatever the size of the clock.
    const QPoint pts[4] = { QPoint(-3, 8), QPoint(3, 8), QPoint(2, -40), QPoint(-2, -40) };
    hand(p, hourColor, hourAngle(), pts);
}

void CHMIGaugeClockShape::drawMin(QPainter* p) const
{
    const QPoint pts[4] = { QPoint(-2, 8), QPoint(2, 8), QPoint(1, -60), QPoint(-1, -60) };
    hand(p, minColor, minuteAngle(), pts);
}

void CHMIGaugeClockShape::drawSec(QPainter* p) const
{
    if (secondStyle == 3)
        return;
    p->save();
    p->setPen(QPen(secColor, 1));
    p->setBrush(secColor);
    p->rotate(secondAngle);
    // The tip at 70 is the farthest point of the hands, so kHandReach has to grow if this one
    // does.
    const QPoint pts[3] = { QPoint(-1, 10), QPoint(1, 10), QPoint(0, -70) };
    p->drawConvexPolygon(pts, 3);
    p->restore();
}

void CHMIGaugeClockShape::drawDot(QPainter* p) const
{
    p->save();
    // The sweep starts at the bottom in bgColor, reaches scaleColor at the top and returns, so the
    // two ends meet without a seam.
    QConicalGradient gradient(0, 0, -90);
    gradient.setColorAt(0, bgColor);
    gradient.setColorAt(0.5, scaleColor);
    gradient.setColorAt(1, bgColor);
    // Sets the painter's opacity outright instead of multiplying it; the restore below brings the
    // former one back.
    p->setOpacity(0.9);
    p->setPen(Qt::NoPen);
    p->setBrush(gradient);
    p->drawEllipse(QRect(-5, -5, 10, 10));
    p->restore();
}
