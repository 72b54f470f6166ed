/*
 * Draws a progress bar with an optional ruler along its top or bottom edge, and cuts the cost of
 * repainting by reusing pixels. DoDraw first tries drawKept, which copies ready rows of pixels
 * into the device image: one set without the bar and one with it, joined at the bar's current end.
 * Where that can't be done, DoDraw paints box, bar and ruler in turn, with the box and the ruler
 * marks going through m_face and the labels through one glyph run. Both ways must give the same
 * picture, so a change to one has to hold in the other.
 */
#include "shapes/hmi/hmirulerprogressshape.h"

#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvkeptpixels.h"
#include "shapes/hmi/gvhmigauge.h"
#include "shapes/hmi/gvhmiface.h"
#include "shapes/hmi/gvhmitextrun.h"

#include <QtCore/QVector>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QRegion>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

CHMIRulerProgressShape::CHMIRulerProgressShape()
{
    m_szPreferred = GVPSize(180, 60);
    // A new bar shows 20 before any value arrives.
    m_dCurrentValue = 20.0;
}

CHMIRulerProgressShape::~CHMIRulerProgressShape() = default;

namespace {

// The box must lie inside an image of 32-bit pixels; right and bottom are inclusive, as in QRect,
// hence the + 1 for std::fill.
void fillBox(QImage& image, const QRect& box, QRgb v)
{
    for (int row = box.top(); row <= box.bottom(); ++row) {
        QRgb* pixels = reinterpret_cast<QRgb*>(image.scanLine(row));
        std::fill(pixels + box.left(), pixels + box.right() + 1, v);
    }
}

// The device's pixels in box, and back (without detaching the image a
// painter draws on).
QImage pixelsOf(const QImage& device, const QRect& box)
{
    return device.copy(box);
}

void putBack(QImage& device, const QRect& box, const QImage& pixels)
{
    uchar* bits = const_cast<uchar*>(device.constBits());
    // Rows are copied one by one because the two images have different line lengths. Both must
    // hold 4 bytes a pixel, and pixels must be at least as large as box.
    for (int row = 0; row < box.height(); ++row)
        std::memcpy(bits + (box.top() + row) * device.bytesPerLine() + 4 * box.left(), pixels.constScanLine(row),
                    size_t(4 * box.width()));
}

// Kept pixels at device box `at`: runs of opaque ones along its rows, the
// rest clear.
struct KeptPixels
{
    struct Span
    {
        int row;
        int from;
        int length;
    };
    QRect at;
    QImage image;
    QVector<Span> spans;

    // A pixel value of 0 counts as clear, anything else as kept. A row of 0, A, A, 0, B gives two
    // spans: from 1 with length 2, and from 4 with length 1.
    void take(const QImage& pixels, const QRect& box)
    {
        at = box;
        image = pixels;
        spans.clear();
        for (int row = 0; row < image.height(); ++row) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
            for (int col = 0; col < image.width();) {
                if (!line[col]) {
                    ++col;
                    continue;
                }
                const int from = col;
                while (col < image.width() && line[col])
                    ++col;
                spans.append({ row, from, col - from });
            }
        }
        // Like rulers elsewhere on the page keep the same pixels: held once.
        GVKeptPixels::ShareEqual(image);
        // Sharing works because lay only reads the image and the spans; code that wrote to them
        // would part them from the shared copy.
        GVKeptPixels::ShareEqual(spans);
    }

    // Lays them down on the device in place of its own, but those in
    // `hole` (device pixels).
    void lay(QImage& device, const QRect& hole = QRect()) const
    {
        // The hole comes in device pixels while spans count from the image's own corner, so it is
        // moved by the image's position. The default empty hole stays empty and lets whole spans
        // through.
        const QRect skip = hole.translated(-at.topLeft());
        uchar* bits = const_cast<uchar*>(device.constBits());
        const qsizetype perLine = device.bytesPerLine();
        // Copies the columns from `from` up to but without `to`. An empty or reversed range does
        // nothing, so the calls below needn't check whether a span lies left of the hole, right of
        // it or inside it.
        const auto put = [&](const Span& span, int from, int to) {
            if (from < to)
                std::memcpy(bits + (at.top() + span.row) * perLine + 4 * (at.left() + from),
                            image.constScanLine(span.row) + 4 * from, size_t(4 * (to - from)));
        };
        for (const Span& span : spans) {
            const int end = span.from + span.length;
            if (skip.isEmpty() || span.row < skip.top() || span.row > skip.bottom()) {
                put(span, span.from, end);
                continue;
            }
            // A span over columns 2 to 9 with a hole over 4 to 6 is laid as 2 to 3 and 7 to 9. One
            // wholly inside the hole gives two reversed ranges and so nothing.
            put(span, span.from, std::min(end, skip.left()));
            put(span, std::max(span.from, skip.right() + 1), end);
        }
    }
};

// Compares bits rather than values: a NaN limit then equals itself and doesn't force a rebuild on
// each paint, while 0.0 and -0.0 count as different, which costs no more than one rebuild.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// What drawKept remembers from one paint to the next. `valid` says that `look` has been tried,
// `usable` that the try gave pixels to lay down. A look that failed stays valid but not usable, so
// the costly trial isn't repeated until something in the look changes.
struct CHMIRulerProgressShape::Kept
{
    // Everything the kept pixels come from but the value.
    struct Look
    {
        QRect r;
        int style = 0;
        QPen pen;
        QColor fill;
        QBrush bar;
        QFont font;
        double minimum = 0;
        double maximum = 0;
        qint32 major = 0;
        qint32 step = 0;
        qint32 decimals = 0;
        // Where the painter's origin lies on the device. The kept boxes are in device pixels, so a
        // scrolled page needs new ones.
        QPoint shift;
        QSize device;
        int format = 0;
        // The resolution decides how large a font in points comes out, so the labels depend on it.
        int dpiX = 0;
        int dpiY = 0;
        int hints = 0;
        int direction = 0;
        int clipKind = 0;

        bool operator==(const Look& o) const
        {
            // The plain numbers are compared before the pen, brush and font, which take more work
            // to compare. A new field must be added here as well, or stale pixels would be laid
            // down after it changes.
            return r == o.r && style == o.style && shift == o.shift && device == o.device && format == o.format
                && clipKind == o.clipKind && sameBits(minimum, o.minimum) && sameBits(maximum, o.maximum)
                && major == o.major && step == o.step && decimals == o.decimals && dpiX == o.dpiX && dpiY == o.dpiY
                && hints == o.hints && direction == o.direction && fill == o.fill && pen == o.pen && bar == o.bar
                && font == o.font;
        }
    };
    Look look;
    bool valid = false;
    // Whether the pixels below stand for drawWhole's at this look.
    bool usable = false;
    // Drawn without the bar (clear where nothing was drawn), and drawn with
    // the bar filling `barReach` columns: the bar's part.
    KeptPixels face;
    KeptPixels bar;
    int barReach = 0;
};

// Defined after Kept, so that its full type is known where the slot lets go of it.
CHMIRulerProgressShape::KeptSlot::KeptSlot() = default;
CHMIRulerProgressShape::KeptSlot::~KeptSlot() = default;
// A copied shape starts without kept pixels and makes its own at its first paint.
CHMIRulerProgressShape::KeptSlot::KeptSlot(const KeptSlot&) {}

// The assigned shape may look different now, so its pixels are dropped and none are taken from the
// source.
CHMIRulerProgressShape::KeptSlot& CHMIRulerProgressShape::KeptSlot::operator=(const KeptSlot&)
{
    kept.reset();
    return *this;
}

void CHMIRulerProgressShape::DoAddCustProp()
{
    // The base class adds its own properties first; the style then joins the same list with a
    // default of 0, the ruler along the top edge.
    CGVHmiWidget::DoAddCustProp();
    GVP_CUST_PROP style;
    style.nId = P_ID_CHECKBOX_STYLE;
    style.defValue.nKind = 2;
    style.defValue.nVal = 0;
    m_lstCustProps.append(style);
}

// Style 0 puts the ruler at the top, 1 at the bottom, and 3 rounds the corners without a ruler.
// Any other number, such as the 4 returned when the property can't be read, gives a plain box and
// bar.
int CHMIRulerProgressShape::GetCheckStyle() const
{
    FANY value;
    if (GetPropValue(value, P_ID_CHECKBOX_STYLE) == 1)
        return value.nVal;
    return 4;
}

void CHMIRulerProgressShape::DoDraw(FXPainter& painter) const
{
    const GVPRect& s = GetSnapRect();
    const QRect r(QPoint(s.left, s.top), QPoint(s.right - 1, s.bottom - 1));
    QPainter* p = painter.GetDC();
    m_face.Resolution(p);
    const int style = GetCheckStyle();
    // Rounded bars don't go the kept way: their right end is curved and moves with the value, so a
    // longer bar's columns can't simply be cut off at the current length.
    if (style != 3 && drawKept(p, r, style))
        return;
    p->save();
    // The box stays while the bar moves: kept as an image where its outline
    // and fill are opaque.
    const QPen pen = GetDrawPen();
    QColor fill = UToCr(m_crShadowCache);
    fill.setAlpha(m_nTransparencyCache & 0xFF);
    if (GVHmiFace::Usable(p) && fill.alpha() == 255 && opaquePen(pen))
        m_face.Layer(p, 1,
                     (GVHmiFaceKey() << r.left() << r.top() << r.width() << r.height() << (style == 3) << fill
                                     << pen.color() << pen.widthF() << int(pen.style()))
                         .Bytes(),
                     reach(pen), [this, &r](QPainter* q) { drawBg(q, r); }, centre().x(), centre().y());
    else
        drawBg(p, r);
    // The bar goes over the box and under the ruler, so that ticks and labels stay readable where
    // the bar has passed them. drawWhole keeps the same order.
    drawBar(p, r, style == 3, 0, barLength(r));
    p->setPen(UToCr(GetFontColor()));
    p->setFont(GetDrawFont());
    switch (style) {
    case 0: drawRulerTop(p, r); break;
    case 1: drawRulerBottom(p, r); break;
    default: break;
    }
    p->restore();
}

// The picture DoDraw makes, painted directly without m_face's layers or the glyph run. drawKept
// calls it for its trials, with a length of 0 for the face without a bar and with barReach for the
// bar's part.
void CHMIRulerProgressShape::drawWhole(QPainter* p, const QRect& r, int style, int from, int length) const
{
    p->save();
    drawBg(p, r);
    drawBar(p, r, style == 3, from, length);
    p->setPen(UToCr(GetFontColor()));
    p->setFont(GetDrawFont());
    if (style == 0 || style == 1)
        drawRulerMarks(p, r, style == 0, true, true);
    p->restore();
}

// No pen at all passes too, since it leaves no half-transparent pixels behind.
bool CHMIRulerProgressShape::opaquePen(const QPen& pen)
{
    return pen.style() == Qt::NoPen || (pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255);
}

QPoint CHMIRulerProgressShape::centre() const
{
    const GVPPoint c = GetSnapRect().Center();
    return QPoint(c.x, c.y);
}

int CHMIRulerProgressShape::reach(const QPen& pen) const
{
    // Half the box's larger side from its centre, and the pen's width.
    const GVPRect& s = GetSnapRect();
    // Worked out in 64 bits, so that far-apart edges can't overflow the difference. A box of 180
    // by 60 with a pen 1 wide gives 90 + 1 + 8 = 99, and the cap keeps the result within an int.
    const qint64 side = std::max(std::abs(qint64(s.right) - s.left), std::abs(qint64(s.bottom) - s.top));
    return int(std::min<qint64>(side / 2 + qint64(std::ceil(pen.widthF())) + 8, 1 << 20));
}

void CHMIRulerProgressShape::drawBg(QPainter* p, const QRect& r) const
{
    p->save();
    p->setPen(GetDrawPen());
    QColor fill = UToCr(m_crShadowCache);
    fill.setAlpha(m_nTransparencyCache & 0xFF);
    p->setBrush(fill);
    // A quarter of the height, the same as in drawBar, so that the rounded bar follows the corners
    // of its box.
    const int radius = r.height() / 4;
    if (GetCheckStyle() == 3)
        p->drawRoundedRect(QRectF(r.left(), r.top(), r.width(), r.height()), radius, radius, Qt::AbsoluteSize);
    else
        p->drawRect(r);
    p->restore();
}

// The bar's width in pixels: in a box 180 wide with a range of 0 to 100, the value 20 gives 1.8 *
// 20 = 36. The result isn't clamped to the box; a negative one is left undrawn by drawBar.
int CHMIRulerProgressShape::barLength(const QRect& r) const
{
    const double minimum = GetMinValue();
    const double maximum = GetMaxValue();
    // An open range has no share to fill.
    if (!GVHmi::HasRange(minimum, maximum))
        return 0;
    return GVHmi::ToInt32(r.width() / (maximum - minimum) * (GetCurrentValue() - minimum), 0);
}

void CHMIRulerProgressShape::drawProgress(QPainter* p, const QRect& r) const
{
    drawBar(p, r, GetCheckStyle() == 3, 0, barLength(r));
}

// `length` is counted from the box's left edge, not from `from`: with 180 and 200 the columns 180
// to 199 are filled. The rounded form starts at the left edge whatever `from` says, and its
// callers pass 0.
void CHMIRulerProgressShape::drawBar(QPainter* p, const QRect& r, bool rounded, int from, int length) const
{
    if (length <= from)
        return;
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(GetDrawBrush());
    const int radius = r.height() / 4;
    if (rounded)
        p->drawRoundedRect(QRectF(r.left(), r.top(), length, r.height()), radius, radius, Qt::AbsoluteSize);
    else
        p->drawRect(QRect(r.left() + from, r.top(), length - from, r.height()));
    p->restore();
}

void CHMIRulerProgressShape::drawRulerTop(QPainter* p, const QRect& r) const
{
    drawRuler(p, r, true);
}

void CHMIRulerProgressShape::drawRulerBottom(QPainter* p, const QRect& r) const
{
    drawRuler(p, r, false);
}

void CHMIRulerProgressShape::drawRuler(QPainter* p, const QRect& r, bool top) const
{
    // The line and the ticks do not move with the value: kept as an image
    // (an opaque pen only, as the ticks may touch), the labels laid out once.
    const QPen pen = GetDrawPen();
    // NoPen needs no case of its own here: its brush isn't a solid pattern or it draws nothing,
    // and the marks come out the same either way.
    const bool keep = GVHmiFace::Usable(p) && pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255;
    if (!keep) {
        drawRulerMarks(p, r, top, true, true);
        return;
    }
    m_face.Layer(p, 0,
                 (GVHmiFaceKey() << r.left() << r.top() << r.width() << r.height() << top << GetMinValue() << GetMaxValue()
                                 << majorInterval << tickStep << pen.color() << pen.widthF() << int(pen.style()))
                     .Bytes(),
                 reach(pen), [this, &r, top](QPainter* q) { drawRulerMarks(q, r, top, true, false); }, centre().x(),
                 centre().y());
    // A label never reaches a tick: the labels may come after all ticks,
    // in one run of glyphs.
    if (labelsRun(p, r, top)) {
        // In the marks' pen, as drawRulerMarks draws them.
        p->save();
        p->setPen(pen);
        p->drawGlyphRun(QPointF(), m_labelRun);
        p->restore();
    } else
        drawRulerMarks(p, r, top, false, true);
}

// Lays the labels out again only when the key or the font has changed, and returns whether
// m_labelRun can be drawn. A failure is remembered as well, so the caller goes on drawing single
// labels without a new attempt at each paint.
bool CHMIRulerProgressShape::labelsRun(QPainter* p, const QRect& r, bool top) const
{
    const QFont font = p->font();
    // Resolution and layout direction belong in the key because they change the glyphs' sizes and
    // order even when the shape stays as it is.
    const QByteArray key = (GVHmiFaceKey() << r.left() << r.top() << r.width() << r.height() << top << GetMinValue()
                                           << GetMaxValue() << majorInterval << tickStep << labelDecimals
                                           << int(p->layoutDirection()) << p->device()->logicalDpiX()
                                           << p->device()->logicalDpiY())
                               .Bytes();
    if (key == m_labelKey && font == m_labelFont)
        return m_labelRunMade;
    m_labelKey = key;
    m_labelFont = font;
    QVector<QPointF> points;
    QVector<QString> texts;
    labels(r, top, font, points, texts);
    m_labelRunMade = GVHmiTextRun(font, p->layoutDirection(), points, texts, m_labelRun);
    return m_labelRunMade;
}

// Walks the range just as drawRulerMarks does and must stay in step with it: the glyph run and the
// directly drawn labels have to land on the same places.
void CHMIRulerProgressShape::labels(const QRect& r, bool top, const QFont& font, QVector<QPointF>& points,
                                    QVector<QString>& texts) const
{
    const double minimum = GetMinValue();
    const double maximum = GetMaxValue();
    const double edge = top ? r.top() : r.bottom();
    const double scale = GVHmi::HasRange(minimum, maximum) ? r.width() / (maximum - minimum) : 0.0;
    const QFontMetrics metrics(font);
    // 64 bits let v step past a maximum near the upper end of qint32 without overflowing. The loop
    // relies on a positive tickStep to come to an end.
    qint64 v = GVHmi::ToInt32(minimum, 0);
    double x = r.left();
    while (maximum >= double(v)) {
        if (v % majorInterval == 0 && double(v) != minimum && double(v) != maximum) {
            const QString text = QString::number(double(v), 'f', labelDecimals);
            const double w = m_face.Advance(font, text);
            const double h = metrics.height();
            const double y = top ? edge + h + 15 : edge - 0.5 * h - 15;
            points.append(QPointF(x - 0.5 * w, y));
            texts.append(text);
        }
        v += tickStep;
        x += tickStep * scale;
    }
}

// `marks` and `labels` choose what is drawn, so that drawRuler can cache the line and ticks and
// add the labels apart, while drawWhole asks for both in one walk.
void CHMIRulerProgressShape::drawRulerMarks(QPainter* p, const QRect& r, bool top, bool marks, bool labels) const
{
    const double minimum = GetMinValue();
    const double maximum = GetMaxValue();
    p->save();
    p->setPen(GetDrawPen());
    if (marks) {
        if (top)
            p->drawLine(QPointF(r.left(), r.top()), QPointF(r.right() + 1, r.top()));
        else
            p->drawLine(QPointF(r.left(), r.bottom()), QPointF(r.right(), r.bottom()));
    }
    const double edge = top ? r.top() : r.bottom();
    // Ticks point into the box: y grows downwards, so those at the top edge go down and those at
    // the bottom edge go up.
    const double dir = top ? 1.0 : -1.0;
    // An open range draws its single tick at the left edge.
    const double scale = GVHmi::HasRange(minimum, maximum) ? r.width() / (maximum - minimum) : 0.0;
    const QFont font = p->font();
    const QFontMetrics metrics(font);
    qint64 v = GVHmi::ToInt32(minimum, 0);
    double x = r.left();
    // A majorInterval of 1 makes this 0, but then each v is a major tick and the division by half
    // below isn't reached.
    const qint64 half = majorInterval / 2;
    while (maximum >= double(v)) {
        if (v % majorInterval != 0) {
            // With a majorInterval of 20, the tick at 4 is 6 long, the one at 10 is 10 long and
            // the one at 20 is 15 long.
            const int length = v % half != 0 ? 6 : 10;
            if (marks)
                p->drawLine(QPointF(x, edge), QPointF(x, edge + dir * length));
        } else {
            if (marks)
                p->drawLine(QPointF(x, edge), QPointF(x, edge + dir * 15));
            // The values at both ends get no label, as half of it would hang over the side of the
            // box. A range of 0 to 100 with a majorInterval of 20 shows 20, 40, 60 and 80.
            if (labels && double(v) != minimum && double(v) != maximum) {
                const QString text = QString::number(double(v), 'f', labelDecimals);
                // Half the width to the left of the tick centres the label on it.
                const double w = m_face.Advance(font, text);
                const double h = metrics.height();
                const double y = top ? edge + h + 15 : edge - 0.5 * h - 15;
                m_face.Text(p, QPointF(x - 0.5 * w, y), text);
            }
        }
        v += tickStep;
        x += tickStep * scale;
    }
    p->restore();
}

// Returns true once the whole shape is on the device, and false with the device's pixels as they
// were, so that DoDraw can paint normally. A changed look is first drawn on trial and checked
// pixel by pixel; after that a new value costs just a few row copies.
bool CHMIRulerProgressShape::drawKept(QPainter* p, const QRect& r, int style) const
{
    if (!GVHmiFace::Usable(p))
        return false;
    QImage* device = GVHmiFace::DeviceImage(p);
    if (!device)
        return false;
    Kept::Look look;
    look.r = r;
    look.style = style;
    look.pen = GetDrawPen();
    look.fill = UToCr(m_crShadowCache);
    look.fill.setAlpha(m_nTransparencyCache & 0xFF);
    look.bar = GetDrawBrush();
    // The bar must cover its columns whole, in one colour at any length.
    if (look.bar.style() != Qt::SolidPattern || look.bar.color().alpha() != 255)
        return false;
    look.font = GetDrawFont();
    look.minimum = GetMinValue();
    look.maximum = GetMaxValue();
    look.major = majorInterval;
    look.step = tickStep;
    look.decimals = labelDecimals;
    const QTransform t = p->deviceTransform();
    look.shift = QPoint(int(t.dx()), int(t.dy()));
    look.device = device->size();
    look.format = int(device->format());
    look.dpiX = device->logicalDpiX();
    look.dpiY = device->logicalDpiY();
    look.hints = int(p->renderHints());
    look.direction = int(p->layoutDirection());
    QRegion clip;
    // Just the kind of clip is part of the look. The region itself may differ from paint to paint
    // and is tested against the boxes each time.
    look.clipKind = GVHmiFace::DeviceClip(p, clip);
    if (!m_kept.kept)
        m_kept.kept.reset(new Kept);
    Kept& kept = *m_kept.kept;
    const QPoint shift = look.shift;
    // The device box of the bar at the current value.
    const int length = barLength(r);
    const int barLeft = r.left() + shift.x();
    // Summed in 64 bits and cut at the device's right edge, though not below barLeft, so the width
    // can't be negative. With barLeft 10, length 36 and a device 800 wide the end is 46, and
    // barNow covers columns 10 to 45.
    const int barEnd = int(std::min<qint64>(qint64(barLeft) + std::max(length, 0), std::max(barLeft, device->width())));
    const QRect barNow(barLeft, r.top() + shift.y(), barEnd - barLeft, r.height());
    // Copying rows takes no notice of the painter's clip, so a box counts as free only when no
    // part of it lies outside the clip.
    const auto clipHolds = [&](const QRect& box) {
        return look.clipKind == 0 || QRegion(box).subtracted(clip).isEmpty();
    };
    if (!kept.valid || !(kept.look == look)) {
        // Start from an empty record, so that usable stays false on every way out of the trial
        // except full success.
        kept = Kept();
        kept.look = look;
        kept.valid = true;
        // Everything the box, ticks and labels may reach, with one ring
        // around it that must stay untouched.
        const QFontMetrics metrics(look.font);
        // Ticks reach 15 past the edge, labels centred on them two lines.
        const int pen = int(std::ceil(look.pen.widthF())) + 4;
        // The limit with more digits gives the widest label. abs drops the sign, so a minus is put
        // in front to leave room for one.
        const int widest = metrics.horizontalAdvance(
            QLatin1Char('-')
            + QString::number(std::max(std::abs(look.minimum), std::abs(look.maximum)), 'f', labelDecimals));
        const int across = pen + widest / 2 + metrics.maxWidth();
        const int along = pen + 15 + 2 * metrics.height();
        const QRect reached = QRect(r.topLeft() + shift, r.size()).adjusted(-across, -along, across + 1, along + 1);
        const QRect area = reached & device->rect();
        // The size limit bounds the memory and time of the trial, which copies this area several
        // times and visits its pixels.
        if (area.isEmpty() || reached.width() > 4096 || reached.height() > 4096 || !clipHolds(area))
            return false;
        // The ring: the rows and columns of the reached box's edges on the device.
        QVector<QRect> ring;
        // An edge that falls outside the device is left out, as there are no pixels on it to
        // check.
        for (const QRect& edge : { QRect(reached.left(), reached.top(), reached.width(), 1),
                                   QRect(reached.left(), reached.bottom(), reached.width(), 1),
                                   QRect(reached.left(), reached.top(), 1, reached.height()),
                                   QRect(reached.right(), reached.top(), 1, reached.height()) })
            if (!(edge & area).isEmpty())
                ring.append((edge & area).translated(-area.topLeft()));
        // The trial paints on the real device, so the page's pixels are saved here and put back at
        // the end, whether or not it succeeds.
        const QImage before = pixelsOf(*device, area);
        // On black and on white: a pixel alike on both is opaque and comes
        // out so on any page, one left alone shows each; any other blends.
        const QRgb under[2] = { 0xFF000000u, 0xFFFFFFFFu };
        QImage drawn[2];
        bool stray = false;
        for (int pass = 0; pass < 2; ++pass) {
            fillBox(*device, area, under[pass]);
            drawWhole(p, r, style, 0, 0);
            drawn[pass] = pixelsOf(*device, area);
            // A changed pixel on the ring means the drawing may reach further than was reckoned.
            // Keeping it would cut something off, so the look is given up.
            for (const QRect& edge : qAsConst(ring))
                for (int row = edge.top(); row <= edge.bottom(); ++row) {
                    const QRgb* pixels = reinterpret_cast<const QRgb*>(drawn[pass].constScanLine(row));
                    for (int col = edge.left(); col <= edge.right(); ++col)
                        stray |= pixels[col] != under[pass];
                }
        }
        QRect touched;
        QImage face(area.size(), QImage::Format_ARGB32_Premultiplied);
        // A stray pixel already decides the matter, and the scan is skipped.
        bool blends = stray;
        for (int row = 0; row < area.height() && !blends; ++row) {
            const QRgb* a = reinterpret_cast<const QRgb*>(drawn[0].constScanLine(row));
            const QRgb* b = reinterpret_cast<const QRgb*>(drawn[1].constScanLine(row));
            QRgb* to = reinterpret_cast<QRgb*>(face.scanLine(row));
            int left = area.width(), right = -1;
            for (int col = 0; col < area.width(); ++col) {
                // Opaque black equals the first ground but not the second, so it isn't taken for
                // untouched and falls to the next branch. A half-transparent black edge gives
                // black on one and grey on the other, fits neither branch and ends the scan.
                if (a[col] == under[0] && b[col] == under[1]) {
                    to[col] = 0;
                } else if (a[col] == b[col] && qAlpha(a[col]) == 255) {
                    to[col] = a[col];
                    left = std::min(left, col);
                    right = col;
                } else {
                    blends = true;
                    break;
                }
            }
            if (right >= 0)
                touched |= QRect(area.left() + left, area.top() + row, right - left + 1, 1);
        }
        // If something blends or nothing was drawn, usable stays false and DoDraw goes on painting
        // this look itself.
        if (!blends && !touched.isEmpty()) {
            // The bar's columns reach past everything the box and ruler drew
            // on its rows: drawn that far, and further straight on the page.
            kept.barReach = std::max(r.width(), touched.right() + 1 - barLeft);
            // Limited to the bar's own rows; what the ruler or outline draws above and below them
            // comes from the face.
            const QRect barBox = QRect(barLeft, r.top() + shift.y(), kept.barReach, r.height()) & area;
            // One ground is enough this time: the bar is opaque and covers barBox, so the black
            // doesn't show through.
            fillBox(*device, area, under[0]);
            drawWhole(p, r, style, 0, kept.barReach);
            kept.bar.take(pixelsOf(*device, barBox), barBox);
            // Cropped to the touched part, so that the empty margin around it isn't stored.
            kept.face.take(face.copy(touched.translated(-area.topLeft())), touched);
            kept.usable = true;
        }
        putBack(*device, area, before);
    }
    if (!kept.usable)
        return false;
    // The part of the bar that kept pixels can supply; a bar longer than barReach has its rest
    // painted below.
    const QRect barKept = barNow & kept.bar.at;
    const QRect& face = kept.face.at;
    if (!clipHolds(face | barKept))
        return false;
    // The box and ruler where the bar is not, the bar where it is.
    kept.face.lay(*device, barNow);
    // The hole takes away the columns past the current end. With kept columns 10 to 190 and a bar
    // ending at 45, it starts at 46 and is 190 - 45 = 145 wide; at full length it is empty and the
    // whole bar is laid.
    if (!barKept.isEmpty())
        kept.bar.lay(*device, QRect(barKept.right() + 1, barKept.top(), kept.bar.at.right() - barKept.right(),
                                    barKept.height()));
    // A value beyond the maximum can carry the bar past the kept columns. No tick or label lies on
    // its rows there, so a plain fill is enough, and the painter applies its own clip to it.
    if (barNow.width() > kept.barReach)
        drawBar(p, r, false, kept.barReach, barNow.width());
    return true;
}
