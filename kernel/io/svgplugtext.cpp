// SVG import: text elements become value texts with the glyph outlines.

#include "kernel/io/svgplug.h"

#include "kernel/items/gvshapefactorytable.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvsvgpresentation.h"
#include "kernel/shapes/gvtextshape.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainterPath>

#include <cmath>

namespace
{

// The value text comes from the shape factory, so this library needs no
// control shapes; null when no library registered it.
CGVDrawShape* MakeValueText()
{
    // The count is filled in by the call through its reference, and the rows are searched for the
    // identifier 27. When it is not there, parseTextNode reports the text as left out.
    int count = 0;
    const GVShapeFactoryRow* rows = GVShapeFactoryRows(count);
    for (int i = 0; i < count; ++i)
        if (rows[i].nIdentifier == 27)
            return rows[i].pMake();
    return nullptr;
}

int ClampInt(double v)
{
    // Rounding a NaN, an infinity or a number beyond the integer range has no defined result, so
    // the first two become 0 and the rest is limited before it is rounded. Halves go away from
    // zero: 2.5 gives 3 and -2.5 gives -3.
    if (!std::isfinite(v))
        return 0;
    return int(std::lround(std::clamp(v, -1.0e8, 1.0e8)));
}

// Character data of a node, white space collapsed.
QString RunText(const QDomNode& n)
{
    // The ends are trimmed too, so a node of nothing but white space gives an empty string, and
    // the callers skip it.
    return n.nodeValue().simplified();
}

} // namespace

// Returns the pen position for an element. A text element starts at the origin, a span at the
// position handed in, and coordinates without an attribute stay as they were.
FPoint SVGPlug::parseTextPosition(const QDomElement& e, const FPoint* start)
{
    FPoint p = start ? *start : FPoint(0, 0);
    // The absolute values come before the offsets so that the offsets add to them. From a pen at
    // 3, x="10" with dx="5" gives 15, and dx="5" alone gives 8.
    static const char* const names[] = { "x", "y", "dx", "dy" };
    for (int i = 0; i < 4; ++i) {
        if (!e.hasAttribute(QLatin1String(names[i])))
            continue;
        QString v = e.attribute(QLatin1String(names[i]));
        // Of a list with one position per character only the first counts: "10 20 30" places the
        // whole run at 10.
        if (v.contains(QLatin1Char(',')) || v.contains(QLatin1Char(' '))) {
            const QStringList parts = v.replace(QLatin1Char(','), QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            v = parts.isEmpty() ? QString() : parts.first();
        }
        const double d = parseUnit(v);
        switch (i) {
        case 0: p.setX(d); break;
        case 1: p.setY(d); break;
        case 2: p.setX(p.x() + d); break;
        default: p.setY(p.y() + d); break;
        }
    }
    return p;
}

// Adds to width the advance of all runs up to the next span with its own x or y, which begins a
// new chunk. The result is true when such a span was met, and it passes up through the recursion
// so that the outer levels stop as well.
bool SVGPlug::getTextChunkWidth(const QDomElement& e, double& width)
{
    bool ended = false;
    setupNode(e);
    for (QDomNode n = e.firstChild(); !n.isNull() && !ended; n = n.nextSibling()) {
        // Measuring runs counts against the bounds like making them.
        if (!enterElement())
            break;
        if (n.isElement() && parseTagName(n.toElement()) == QLatin1String("tspan")) {
            const QDomElement span = n.toElement();
            if (span.hasAttribute(QStringLiteral("x")) || span.hasAttribute(QStringLiteral("y")))
                ended = true;
            else if (m_nDepth < kMaxDepth + kMaxReferenceDepth) {
                ++m_nDepth;
                ended = getTextChunkWidth(span, width);
                --m_nDepth;
            }
        } else if (n.isText()) {
            const QString t = RunText(n);
            if (t.isEmpty())
                continue;
            QFont font = getFontFromStyle(*top());
            const double size = font.pointSizeF();
            // The size is read before it is overwritten. Measuring at 100 points matches how
            // parseTextNode draws: a run 250 wide at 100 points counts 30 at 12 points.
            font.setPointSize(100);
            width += size / 100.0 * QFontMetricsF(font).horizontalAdvance(t);
        }
    }
    popContext();
    return ended;
}

// Walks the children in order and hands one pen position through all of them, so each run starts
// where the last one ended.
QList<CGVDrawShape*> SVGPlug::parseText(const QDomElement& e)
{
    QList<CGVDrawShape*> out;
    setupNode(e);
    double chunk = 0;
    FPoint p = parseTextPosition(e, nullptr);
    // The anchor shifts every run by the width of the whole chunk, so the width must be known
    // before the first run is made. Text anchored at its start needs no shift.
    if (top()->textAnchor != QLatin1String("start"))
        getTextChunkWidth(e, chunk);
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement()) {
            const QString tag = parseTagName(n.toElement());
            if (tag == QLatin1String("tspan")) {
                out.append(parseTextSpan(n.toElement(), p, chunk));
            } else if (tag == QLatin1String("textPath")) {
                // The text path replaces the runs before it; those are freed.
                deleteShapes(out);
                if (m_nDepth < kMaxDepth + kMaxReferenceDepth) {
                    ++m_nDepth;
                    // The nested call takes its position from the text path element alone, not
                    // from the pen reached so far. Whatever follows the text path is not read.
                    out = parseText(n.toElement());
                    --m_nDepth;
                }
                break;
            }
        } else if (n.isText()) {
            out.append(parseTextNode(n.toText(), p, chunk));
        }
    }
    popContext();
    return out;
}

// The pen is a reference, so moves made inside the span carry on after it. The chunk width is a
// copy, so a new chunk in here does not disturb the caller's.
QList<CGVDrawShape*> SVGPlug::parseTextSpan(const QDomElement& e, FPoint& p, double chunk)
{
    QList<CGVDrawShape*> out;
    // Each part of a text counts against the import's bounds like an element.
    if (!enterElement())
        return out;
    ++m_nDepth;
    setupNode(e);
    p = parseTextPosition(e, &p);
    // A span with its own x or y begins a new chunk and is aligned by its own width; any other
    // span keeps using the width of the chunk it stands in.
    if ((e.hasAttribute(QStringLiteral("x")) || e.hasAttribute(QStringLiteral("y")))
        && top()->textAnchor != QLatin1String("start")) {
        chunk = 0;
        getTextChunkWidth(e, chunk);
    }
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement() && parseTagName(n.toElement()) == QLatin1String("tspan"))
            out.append(parseTextSpan(n.toElement(), p, chunk));
        else if (n.isText())
            out.append(parseTextNode(n.toText(), p, chunk));
    }
    popContext();
    --m_nDepth;
    return out;
}

QList<CGVDrawShape*> SVGPlug::parseTextNode(const QDomText& node, FPoint& p, double chunk)
{
    QList<CGVDrawShape*> out;
    const QString t = RunText(node);
    if (t.isEmpty() || !enterElement())
        return out;
    SvgStyle* gc = top();
    const QFont font = getFontFromStyle(*gc);
    const int advance = QFontMetrics(font).horizontalAdvance(t);
    double x = p.x(), y = p.y();
    // With the pen at 50 and a chunk of 100, "middle" starts the run at 0 and "end" at -50. Only
    // the local x moves: the pen stays unshifted, so all runs of the chunk shift alike.
    if (gc->textAnchor == QLatin1String("middle"))
        x -= chunk * 0.5;
    else if (gc->textAnchor == QLatin1String("end"))
        x -= chunk;

    QFont big = font;
    // Outlines are taken at 100 points and scaled down, by 0.12 for a 12 point font, which keeps
    // the rounding of small glyph sizes out of the shape.
    big.setPointSize(100);
    QPainterPath path;
    path.addText(0, 0, big, t);
    const double k = font.pointSizeF() / 100.0;
    // QTransform puts each new step before the earlier ones, so points are scaled first and then
    // moved. The context's matrix comes last.
    QTransform place;
    place.translate(x, y);
    place.scale(k, k);
    // The run stands where the context's transform puts it, scaled by it.
    const QPainterPath mapped = (place * gc->matrix).map(path);
    YPLXPolygon outline;
    // A run placed beyond the page's coordinate range is left out.
    const QRectF extent = mapped.controlPointRect();
    // The rectangle covers the control points of the curves too, so no coordinate handed to the
    // polygon lies outside the limit.
    const bool placeable = std::isfinite(extent.left()) && std::isfinite(extent.top()) && std::isfinite(extent.right())
        && std::isfinite(extent.bottom()) && std::fabs(extent.left()) < 1e8 && std::fabs(extent.right()) < 1e8
        && std::fabs(extent.top()) < 1e8 && std::fabs(extent.bottom()) < 1e8;
    if (placeable) {
        outline.fromQPainterPath(const_cast<QPainterPath&>(mapped), false);
        m_nTextPoints += outline.GetPointCount();
    }
    else {
        addUnsupported(QStringLiteral("text position"));
        leaveOut(QStringLiteral("texts placed beyond the page's range"));
    }
    if (!outline.empty()) {
        CGVDrawShape* shape = MakeValueText();
        if (shape) {
            double sx = 1, sy = 1;
            getScaleFromMatrix(gc->matrix, sx, sy);
            // The size follows the mean of both scales and is at least 1: 12 points under a scale
            // of 2 by 1 give 18.
            const int size = std::max(1, ClampInt(font.pointSizeF() * (sx + sy) * 0.5));
            if (auto* text = dynamic_cast<CGVTextShape*>(shape))
                text->NbcSetText(t);
            shape->MoveTo(0, 0);
            shape->SvgPresentation().auxOutline = outline;
            // The face name is reduced to Latin-1 and cut at the first null character.
            QString face = QString::fromLatin1(font.family().toLatin1());
            const int zero = face.indexOf(QChar(0));
            if (zero >= 0)
                face.truncate(zero);
            shape->SetFaceName(face);
            shape->SetPointSize(size);
            shape->SetHeight(size);
            shape->SetWeight(font.weight() > 57 ? 700 : 500);
            shape->SetItalic(font.style() != QFont::StyleNormal ? 1 : 0);
            shape->SetUnderline(font.underline() ? 1 : 0);
            shape->SetFontColor(GVPColor(colorOfKey(gc->fillColor).rgb() & 0xFFFFFF));
            // A text run has no box of its own to fill.
            shape->SetBrushType(0);
            shape->SetLineWidth(std::max(0, ClampInt(gc->strokeWidth)));
            // Without a stroke colour, or with a width of exactly zero, the pen is switched off.
            if (gc->strokeWidth == 0 || gc->strokeColor.isEmpty() || gc->strokeColor == QLatin1String("None"))
                shape->SetNullPen(1);
            const GVPRect bounds = outline.boundingRect();
            // The outline is already in page coordinates, so its bounds serve directly as the
            // shape's rectangle.
            shape->NbcSetLogicRect(bounds);
            finishNode(node, shape);
            out.append(shape);
        } else {
            addUnsupported(QStringLiteral("text"));
            leaveOut(QStringLiteral("texts"));
        }
    }
    // The pen moves on even when no shape was made, so the runs that follow keep their places.
    p.setX(p.x() + advance);
    return out;
}
