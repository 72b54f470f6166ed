#include "shapes/hmi/gvhmiarcmask.h"

#include "kernel/painter/gvkeptpixels.h"
#include "shapes/hmi/gvhmiface.h"

#include <QtCore/QHash>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QVarLengthArray>
#include <QtCore/QVector>
#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPainterPathStroker>
#include <QtGui/QRegion>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool g_shared = true;
thread_local GVHmiArcMask::Counts t_tally;

using GVKeptPixels::Mask;
using GVKeptPixels::MaskPtr;

// The sets of a thread's widgets, shared between them.
GVKeptPixels::Store& shared()
{
    static thread_local GVKeptPixels::Store s(4 << 20);
    return s;
}

// A widget's own sets, the last one used first.
const int kRecent = 6;
// The far parts a widget keeps: four quarters of a few arcs.
const int kPieces = 16;

int outlineBytes(const QPainterPath& outline)
{
    return 64 * outline.elementCount() + 256;
}

// The outline of the arc Qt's stroker makes, kept by the arc and pen for the
// thread's widgets (see GVKeptPixels::Turns).
const QPainterPath& outlineOf(const GVHmiArcMask::Part& part)
{
    static thread_local GVKeptPixels::Turns<QPainterPath, outlineBytes> outlines(8 << 20);
    const double words[] = { part.box.x(), part.box.y(), part.box.width(), part.box.height(),
                             double(part.start), double(part.span), part.pen.widthF(), part.pen.miterLimit(),
                             double(part.pen.capStyle() | part.pen.joinStyle() << 8) };
    const QByteArray key = QByteArray::fromRawData(reinterpret_cast<const char*>(words), int(sizeof words));
    if (const QPainterPath* kept = outlines.Find(key))
        return *kept;
    // As QPainter::drawArc builds the arc's path, stroked by the same
    // stroker the painter strokes it with.
    const QRectF box = part.box.normalized();
    QPainterPath arc;
    arc.arcMoveTo(box, part.start / 16.0);
    arc.arcTo(box, part.start / 16.0, part.span / 16.0);
    return outlines.Add(key, QPainterPathStroker(part.pen).createStroke(arc));
}

// Whether filling the arc's outline sets what drawing the arc does: without
// antialiasing and scaling, the painter strokes a solid pen wider than a
// pixel and not cosmetic (a thinner one takes another way) with that same
// stroker, and fills the outline with the pen's brush.
bool strokedAsOutline(const QPainter* p, const QPen& pen)
{
    return pen.style() == Qt::SolidLine && !pen.isCosmetic() && pen.widthF() > 1
        && pen.brush().style() == Qt::SolidPattern && !p->testRenderHint(QPainter::Antialiasing)
        && p->combinedTransform().type() <= QTransform::TxTranslate;
}

// With `keep` (where kept drawings may stand for drawing at all), the
// outlines of the arcs are kept for the next time.
void drawParts(QPainter* p, const GVHmiArcMask::Part* parts, int count, bool keep)
{
    p->save();
    for (int i = 0; i < count; ++i) {
        const GVHmiArcMask::Part& part = parts[i];
        if (part.pie) {
            p->setPen(Qt::NoPen);
            p->setBrush(part.fill);
            p->drawPie(part.box, part.start, part.span);
        } else if (keep && strokedAsOutline(p, part.pen)) {
            // The outline kept: other widgets draw the same arcs elsewhere.
            p->fillPath(outlineOf(part), part.pen.brush());
        } else {
            p->setBrush(Qt::NoBrush);
            p->setPen(part.pen);
            p->drawArc(part.box, part.start, part.span);
        }
    }
    p->restore();
}

// How far the parts reach around the painter's origin; 0 where a part is
// not opaque and solid, or lies too far.
int reachOf(const GVHmiArcMask::Part* parts, int count)
{
    double reach = 0;
    for (int i = 0; i < count; ++i) {
        const GVHmiArcMask::Part& part = parts[i];
        const QRectF& b = part.box;
        double far = std::max({ std::abs(b.left()), std::abs(b.right()), std::abs(b.top()), std::abs(b.bottom()) });
        if (part.pie) {
            if (part.fill.alpha() != 255 || part.fill.spec() == QColor::Invalid)
                return 0;
        } else {
            const QPen& pen = part.pen;
            if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern || pen.color().alpha() != 255)
                return 0;
            // Half the pen across the arc; a square cap reaches past its end.
            const double half = std::max(1.0, pen.widthF()) / 2;
            far += pen.capStyle() == Qt::SquareCap ? half * M_SQRT2 : half;
        }
        if (!(far < GVKeptPixels::kScratchLimit))
            return 0;
        reach = std::max(reach, far);
    }
    return int(std::ceil(reach)) + 2;
}

// The words of everything that draws the parts at a place.
using KeyWords = QVarLengthArray<quint64, 64>;

void keyOf(KeyWords& k, const QPainter* p, const GVHmiArcMask::Part* parts, int count, int placeX, int placeY)
{
    const auto bits = GVKeptPixels::KeyBits;
    k.append(quint64(p->renderHints()));
    k.append(quint64(qint64(placeX)));
    k.append(quint64(qint64(placeY)));
    for (int i = 0; i < count; ++i) {
        const GVHmiArcMask::Part& part = parts[i];
        k.append(part.pie);
        k.append(bits(part.box.x()));
        k.append(bits(part.box.y()));
        k.append(bits(part.box.width()));
        k.append(bits(part.box.height()));
        k.append(quint64(qint64(part.start)));
        k.append(quint64(qint64(part.span)));
        if (part.pie) {
            k.append(part.fill.rgba64());
        } else {
            k.append(bits(part.pen.widthF()));
            k.append(quint64(part.pen.capStyle()) | quint64(part.pen.joinStyle()) << 16
                     | quint64(part.pen.isCosmetic()) << 32);
            k.append(bits(part.pen.miterLimit()));
            k.append(part.pen.color().rgba64());
        }
    }
}

// The runs the parts set, drawn in the scratch as the page's painter would
// draw them with the device box `box` moved to `at`, relative to the
// painter's device origin.
MaskPtr make(QPainter* p, const GVHmiArcMask::Part* parts, int count, const QRect& box, const QPoint& at,
             const QPoint& origin)
{
    // Drawn once: no outline kept.
    return GVKeptPixels::Make(p, box, at, origin, [&](QPainter* q) { drawParts(q, parts, count, false); });
}

int floorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// An arc drawn in two: `far` over the quarters of the circle the moving end
// has left, laid down as kept without the pixels of quarter `quarter`, and
// `near` in that quarter, drawn. Qt cuts an arc into curves at whole
// quarters (at multiples of 90 degrees), so `near` is the very curve the
// whole arc has there and `far` the ones it has elsewhere; without
// antialiasing a pixel of the arc is set by the curve of the quarter its
// centre lies in. The quarters meet on whole pixel edges where the centre of
// the arc's box is a whole point.
struct Split
{
    GVHmiArcMask::Part far;
    GVHmiArcMask::Part near;
    int quarter = 0;
};

bool splitOf(const GVHmiArcMask::Part& part, Split& split)
{
    using Held = GVHmiArcMask::Held;
    const int quarter = 90 * 16;
    if (part.held == Held::None || part.span <= 0 || part.span >= 4 * quarter)
        return false;
    const QPointF c = part.box.center();
    if (c.x() != std::floor(c.x()) || c.y() != std::floor(c.y()))
        return false;
    // A pen as wide as the circle reaches across its centre into the other
    // quarters.
    const double half = part.pie ? 0.0 : std::max(1.0, part.pen.widthF()) / 2;
    if (!(std::min(part.box.width(), part.box.height()) / 2 - half >= 2))
        return false;
    const int from = part.start, to = part.start + part.span;
    const int first = floorDiv(from, quarter), last = floorDiv(to - 1, quarter);
    split.far = part;
    split.near = part;
    split.far.held = split.near.held = Held::None;
    // The far quarters must not come round to the near one's place again.
    if (part.held == Held::End) {
        const int q = first;
        if (last - q < 1 || last - q > 3)
            return false;
        split.quarter = q;
        split.near.span = (q + 1) * quarter - from;
        split.far.start = (q + 1) * quarter;
        split.far.span = to - split.far.start;
    } else {
        const int q = last;
        if (q - first < 1 || q - first > 3)
            return false;
        split.quarter = q;
        split.near.start = q * quarter;
        split.near.span = to - split.near.start;
        split.far.span = q * quarter - from;
    }
    return true;
}

// The runs without the pixels whose centres lie in quarter q of the circle
// around the whole point c: 0 to the upper right, on counterclockwise.
std::shared_ptr<Mask> withoutQuarter(const Mask& mask, int q, const QPoint& c)
{
    auto out = std::make_shared<Mask>();
    out->colours = mask.colours;
    out->keep = mask.keep;
    const int k = (q % 4 + 4) % 4;
    const bool upper = k <= 1, right = k == 0 || k == 3;
    for (const Mask::Run& run : mask.runs) {
        if (upper != (run.y < c.y())) {
            out->runs.append(run);
            continue;
        }
        int from = run.x, to = run.x + run.n;
        if (right)
            to = std::min(to, c.x());
        else
            from = std::max(from, c.x());
        if (to > from)
            out->runs.append({ run.y, qint16(from), qint16(to - from), run.colour });
    }
    out->runs.squeeze();
    return out;
}

// Whether the masks laid one after the other set the same pixels in the
// same colours as `whole`, all within the box `box` around the origin.
bool setsAsWhole(const Mask& whole, std::initializer_list<const Mask*> laid, const QRect& box)
{
    QImage a(box.size(), QImage::Format_ARGB32_Premultiplied);
    a.fill(Qt::transparent);
    QImage b = a.copy();
    const QPoint shift = -box.topLeft();
    GVKeptPixels::LayDown(a, shift, whole);
    for (const Mask* m : laid)
        GVKeptPixels::LayDown(b, shift, *m);
    return a == b;
}

} // namespace

struct GVHmiArcMask::Kept
{
    struct Entry
    {
        QByteArray key;
        MaskPtr mask;
    };
    QVector<Entry> recent;
    // The keys drawn lately without keeping their runs, by their hash.
    QVector<uint> seen;
    // The far parts of arcs drawn in pieces, the last one used first; one
    // not kept where the pieces do not set what the whole arc sets.
    QVector<Entry> pieces;

    // Whether the key was drawn lately; it counts as drawn from now on.
    bool drawnBefore(uint hash)
    {
        if (seen.contains(hash))
            return true;
        if (seen.size() >= 2 * kRecent)
            seen.removeLast();
        seen.prepend(hash);
        return false;
    }

    // The mask kept in `list` under the key, moved first; none if not kept.
    static MaskPtr find(QVector<Entry>& list, const QByteArray& key)
    {
        for (int i = 0; i < list.size(); ++i) {
            if (list[i].key == key) {
                std::rotate(list.begin(), list.begin() + i, list.begin() + i + 1);
                return list.first().mask;
            }
        }
        return MaskPtr();
    }

    // Keeps the mask first in `list` under a copy of the key, dropping the
    // last one where `list` holds `cap`.
    static void remember(QVector<Entry>& list, int cap, const QByteArray& key, const MaskPtr& mask)
    {
        if (list.size() >= cap)
            list.removeLast();
        list.prepend({ QByteArray(key.constData(), key.size()), mask });
    }
};

GVHmiArcMask::Part GVHmiArcMask::Part::Arc(const QRectF& box, int start, int span, const QPen& pen, Held held)
{
    Part part;
    part.box = box;
    part.start = start;
    part.span = span;
    part.pen = pen;
    part.held = held;
    return part;
}

GVHmiArcMask::Part GVHmiArcMask::Part::Pie(const QRectF& box, int start, int span, const QColor& fill, Held held)
{
    Part part;
    part.held = held;
    part.box = box;
    part.start = start;
    part.span = span;
    part.fill = fill;
    part.pie = true;
    return part;
}

GVHmiArcMask::GVHmiArcMask() = default;

GVHmiArcMask::~GVHmiArcMask() = default;

GVHmiArcMask::GVHmiArcMask(const GVHmiArcMask&) {}

GVHmiArcMask& GVHmiArcMask::operator=(const GVHmiArcMask&)
{
    Clear();
    return *this;
}

void GVHmiArcMask::Clear()
{
    m_kept.reset();
}

void GVHmiArcMask::SetShared(bool on)
{
    g_shared = on;
}

bool GVHmiArcMask::IsShared()
{
    return g_shared;
}

GVHmiArcMask::Counts GVHmiArcMask::Tally()
{
    return t_tally;
}

void GVHmiArcMask::ResetTally()
{
    t_tally = Counts();
}

void GVHmiArcMask::Draw(QPainter* p, const Part* parts, int count) const
{
    if (count <= 0)
        return;
    const bool usable = GVHmiFace::Usable(p);
    const int reach = usable ? reachOf(parts, count) : 0;
    QImage* target = nullptr;
    QPoint shift;
    QRect box;
    if (reach > 0) {
        const QTransform t = p->deviceTransform();
        shift = QPoint(int(t.dx()), int(t.dy()));
        box = QRect(shift.x() - reach, shift.y() - reach, 2 * reach + 1, 2 * reach + 1);
        target = GVKeptPixels::Target(p, box);
    }
    if (!target) {
        ++t_tally.drawn;
        drawParts(p, parts, count, usable);
        return;
    }
    // The runs serve wherever the box lies within the same powers of two.
    int placeX = 0, placeY = 0;
    const QPoint scratchAt(GVKeptPixels::PlaceOf(box.left(), box.right(), placeX),
                           GVKeptPixels::PlaceOf(box.top(), box.bottom(), placeY));
    KeyWords words;
    keyOf(words, p, parts, count, placeX, placeY);
    // Looked up in place; copied where it is kept.
    const QByteArray key = QByteArray::fromRawData(reinterpret_cast<const char*>(words.constData()),
                                                   int(words.size() * sizeof(quint64)));
    if (!m_kept)
        m_kept.reset(new Kept);
    MaskPtr mask = Kept::find(m_kept->recent, key);
    const bool own = bool(mask);
    if (!mask && g_shared) {
        mask = shared().Find(key);
        if (mask) {
            Kept::remember(m_kept->recent, kRecent, key, mask);
            if (mask->keep)
                ++t_tally.shared;
        }
    }
    // Drawn as always, or arc by arc in pieces where it may.
    const auto draw = [&] {
        bool split = false;
        for (int i = 0; i < count; ++i) {
            Split pieces;
            if (!splitOf(parts[i], pieces)) {
                drawParts(p, parts + i, 1, true);
                continue;
            }
            KeyWords farWords;
            keyOf(farWords, p, &pieces.far, 1, placeX, placeY);
            farWords.append(quint64(qint64(pieces.quarter)));
            const QByteArray farKey = QByteArray::fromRawData(reinterpret_cast<const char*>(farWords.constData()),
                                                              int(farWords.size() * sizeof(quint64)));
            MaskPtr cut = Kept::find(m_kept->pieces, farKey);
            if (!cut) {
                // Made once for each quarter the moving end comes to, where
                // no other widget has made it, and used only where the
                // pieces set what the whole arc does.
                cut = g_shared ? shared().Find(farKey) : MaskPtr();
                if (!cut) {
                    const QPoint centre = pieces.far.box.center().toPoint();
                    const MaskPtr whole = make(p, parts + i, 1, box, scratchAt, shift);
                    const MaskPtr far = make(p, &pieces.far, 1, box, scratchAt, shift);
                    const MaskPtr near = make(p, &pieces.near, 1, box, scratchAt, shift);
                    std::shared_ptr<Mask> made;
                    if (whole->keep && far->keep && near->keep) {
                        made = withoutQuarter(*far, pieces.quarter, centre);
                        if (!setsAsWhole(*whole, { made.get(), near.get() }, box.translated(-shift)))
                            made.reset();
                    }
                    if (!made) {
                        made = std::make_shared<Mask>();
                        made->keep = false;
                    }
                    cut = made;
                    if (g_shared)
                        shared().Add(farKey, cut);
                }
                Kept::remember(m_kept->pieces, kPieces, farKey, cut);
            }
            if (!cut->keep) {
                drawParts(p, parts + i, 1, true);
                continue;
            }
            GVKeptPixels::LayDown(*target, shift, *cut);
            drawParts(p, &pieces.near, 1, true);
            ++t_tally.pieces;
            split = true;
        }
        if (!split)
            ++t_tally.drawn;
    };
    if (!mask) {
        // Kept from the second time a widget draws it on: a value shown
        // once is drawn.
        if (!m_kept->drawnBefore(qHash(key))) {
            draw();
            return;
        }
        mask = make(p, parts, count, box, scratchAt, shift);
        Kept::remember(m_kept->recent, kRecent, key, mask);
        if (g_shared)
            shared().Add(key, mask);
        if (mask->keep)
            ++t_tally.made;
    } else if (own && mask->keep) {
        ++t_tally.laid;
    }
    if (!mask->keep) {
        draw();
        return;
    }
    GVKeptPixels::LayDown(*target, shift, *mask);
}
