// The SVG fragment of a shape: a group with its fill and stroke, its own
// elements, its outline, its text and the pattern or gradient it uses.
#include "kernel/shape/gvdrawshape.h"

#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/shape/gvsvgexportcontext.h"
#include "kernel/shape/gvsvgtext.h"
#include "kernel/shapes/gvtextshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

const auto Num = &GVSvgText::Num;

// A picture past this side (a damaged page's extent) is left out.
const qint64 kMaxPictureSide = 16384;
const int kPictureMargin = 8;

// Colours carry red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. Higher bits are masked
// off.
int Red(quint32 rgb) { return int((rgb >> 16) & 0xFF); }
int Green(quint32 rgb) { return int((rgb >> 8) & 0xFF); }
int Blue(quint32 rgb) { return int(rgb & 0xFF); }

unsigned long ToBgr(quint32 rgb)
{
    // Swaps red and blue, because SVG_Fill takes blue in the high byte: 0x112233 becomes 0x332211.
    return (unsigned long)(Blue(rgb)) << 16 | (unsigned long)(Green(rgb)) << 8 | (unsigned long)(Red(rgb));
}

QString Rgb(quint32 rgb)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(Red(rgb)).arg(Green(rgb)).arg(Blue(rgb));
}

QString Hex4(quint32 rgb)
{
    // Two digits a channel and a constant FF give eight characters whatever the colour, so two of
    // them side by side in an id stay unambiguous: 0x00A0FF gives 00A0FFFF.
    return QStringLiteral("%1%2%3FF")
        .arg(Red(rgb), 2, 16, QLatin1Char('0'))
        .arg(Green(rgb), 2, 16, QLatin1Char('0'))
        .arg(Blue(rgb), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// CSS separates decoration keywords by blanks.
QString Decoration(bool underline, bool strikeout)
{
    return GVSvgText::Decoration(underline, strikeout, QLatin1Char(' '));
}

// One colour stop. It names the pattern or the background colour instead of holding one, so the
// same stop lists serve every pair of colours.
struct Stop
{
    double offset;
    bool pattern;
};

struct GradientKind
{
    bool radial;
    QVector<Stop> stops;
};

// False for brush types without a gradient definition.
bool LookUpGradient(int type, GradientKind& g)
{
    // The names spell the colours in order, p for pattern and b for background: pbp has the
    // pattern colour at both ends and the background at 0.5.
    const QVector<Stop> pb{ { 0, true }, { 1, false } };
    const QVector<Stop> bp{ { 0, false }, { 1, true } };
    const QVector<Stop> pbp{ { 0, true }, { 0.5, false }, { 1, true } };
    const QVector<Stop> bpb{ { 0, false }, { 0.5, true }, { 1, false } };
    g.radial = false;
    if (type == 42 || type == 45 || type == 59 || type == 60)
        g.stops = pb;
    else if (type == 43 || type == 44 || type == 58 || type == 61)
        g.stops = bp;
    else if (type == 46 || type == 49 || (type >= 94 && type <= 99))
        g.stops = pbp;
    else if (type == 47 || type == 48 || type == 93)
        g.stops = bpb;
    else if ((type >= 50 && type <= 53) || type == 55 || type == 56) {
        g.radial = true;
        g.stops = pb;
    } else if (type == 54 || type == 57) {
        g.radial = true;
        g.stops = bp;
    } else if (type >= 100 && type <= 108)
        g.stops = { { 0.5, false }, { 0, true }, { 0.5, false } };
    else
        return false;
    return true;
}

} // namespace

QString CGVDrawShape::SVG_HtmlFilter(QString text)
{
    return GVSvgText::Escape(text, GVSvgText::EscapeAll);
}

QString CGVDrawShape::SVG_Poly(GVPPoint* pts, int count)
{
    // The element is left open so that the caller can append attributes; the caller must also
    // close it. The same holds for the line, polyline, ellipse and path builders below.
    // Coordinates go out unconverted here, unlike in SVG_Bezier.
    QString s = QStringLiteral("\n<polygon points=\"");
    for (int i = 0; i < count; ++i)
        s += QStringLiteral("%1 %2 ").arg(pts[i].x).arg(pts[i].y);
    return s + QLatin1Char('"');
}

QString CGVDrawShape::SVG_Line(const GVPPoint& p1, const GVPPoint& p2)
{
    return QStringLiteral("\n<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"").arg(p1.x).arg(p1.y).arg(p2.x).arg(p2.y);
}

QString CGVDrawShape::SVG_Polyline(GVPPoint* pts, int count)
{
    QString s = QStringLiteral("\n<polyline points=\"");
    for (int i = 0; i < count; ++i)
        s += QStringLiteral("%1 %2 ").arg(pts[i].x).arg(pts[i].y);
    return s + QLatin1Char('"');
}

QString CGVDrawShape::SVG_Rect(const GVPRect& rect)
{
    return GVSvgText::Rect(rect);
}

QString CGVDrawShape::SVG_Ellipse(const GVPRect& rect)
{
    // Integer halves: left 0 and right 5 give rx 2 and cx 2. The sides must be in order, or the
    // radii come out negative.
    const int rx = (rect.right - rect.left) / 2;
    const int ry = (rect.bottom - rect.top) / 2;
    return QStringLiteral("\n<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\"")
        .arg(rect.left + rx)
        .arg(rect.top + ry)
        .arg(rx)
        .arg(ry);
}

QString CGVDrawShape::SVG_Bezier(GVPPoint* pts, int count)
{
    QString s = QStringLiteral("\n<path d=\"");
    // Curve points are converted from pixels to points and keep two decimals.
    auto point = [this](const GVPPoint& p) {
        return QStringLiteral("%1 %2 ")
            .arg(PixXToPoint(p.x), 0, 'f', 2)
            .arg(PixYToPoint(p.y), 0, 'f', 2);
    };
    if (count > 0) {
        s += QStringLiteral("\tM ") + point(pts[0]);
        // The first point starts the path and each further three make one curve, two control
        // points and an end point: 7 points give one move and two curves. The test on k keeps a
        // short last group from reading past the array.
        for (int i = 1; i < count; i += 3) {
            s += QStringLiteral("\tC ");
            for (int k = i; k < count && k < i + 3; ++k)
                s += point(pts[k]);
        }
    }
    return s + QStringLiteral(" \"");
}

QString CGVDrawShape::SVG_Fill(unsigned long bgr, int percent)
{
    return GVSvgText::Fill(bgr, percent);
}

// Adds nothing at this level. ExportToSVG calls it first inside the group, so elements added here
// lie beneath the outline and the text.
void CGVDrawShape::SVG_Gen(QString&, int)
{
}

QString CGVDrawShape::SVG_Path()
{
    YPLXPolyPolygon poly;
    // The outline is whatever polygons TakeXorPoly delivers. GetPathString gets 1 for an open
    // shape and 0 for a closed one. SVG_GenFill closes the element.
    TakeXorPoly(poly, 0);
    return QStringLiteral("\n<path d=\"") + poly.GetPathString(m_bClosed ? 0 : 1) + QStringLiteral(" \"");
}

void CGVDrawShape::SVG_GenFill(QString& out, const QString& extra1, const QString& extra2)
{
    out += SVG_Path();
    // The path inherits fill and stroke from the group around it, and that group is given a stroke
    // whatever the pen. A shape without a visible line must therefore switch the stroke off here.
    if (GetPenStyle() == 0 || IsNullPen() || GetLineWidth() == 0)
        out += QStringLiteral(" stroke=\"none\"");
    out += extra1;
    out += extra2;
    out += QStringLiteral("/>");
}

QString CGVDrawShape::SVG_Hatch(QString* defs)
{
    const quint32 bk = GetBkColor();
    const quint32 pat = GetPatternColor();
    const int type = GetBrushType();
    // Both colours and the type are in the id, so shapes with the same hatch ask for the same name
    // and can share one definition.
    QString id = QStringLiteral("_Hatch") + Hex4(bk) + Hex4(pat) + QString::number(type) + QLatin1Char('_');
    bool write = true;
    // The context settles the final id and reports through write whether the definition still has
    // to go out. Without a context each call writes its own.
    if (m_pSvgContext)
        id = m_pSvgContext->DefinitionId(id, &write);
    if (write && defs) {
        // The lines take the background colour; the tile behind them is filled with the pattern
        // colour.
        const QString stroke = Rgb(bk);
        auto line = [&stroke](const char* attrs, const char* width) {
            return QStringLiteral("  <line %1 stroke-width=\"%2\" stroke=\"%3\" stroke-opacity=\"1.0\"/>\n")
                .arg(QLatin1String(attrs), QLatin1String(width), stroke);
        };
        // The tile is 8 by 8 user units and repeats across the shape. Passing all strings to one
        // arg() call replaces them in a single pass, so a percent sign in the id is not mistaken
        // for a place marker.
        QString s = QStringLiteral("<pattern id=\"%1\"%2 patternUnits=\"userSpaceOnUse\" width=\"8\" height=\"8\" "
                                   "viewBox=\"0 0 8 8\">\n  <rect width=\"8\" height=\"8\" fill=\"%3\" "
                                   "fill-opacity=\"1.0\"/>\n")
                        .arg(SVG_HtmlFilter(id), QStringLiteral(" "), Rgb(pat));
        const QString horz = line("x2=\"8\"", "2");
        const QString falling = line("x2=\"8\" y2=\"8\"", "0.5");
        const QString rising = line("y1=\"8\" x2=\"8\"", "0.5");
        // 3 is horizontal, 4 vertical, 5 falling, 6 rising and 7 an upright cross. ExportToSVG
        // sends types 3 to 15 here, so 8 to 15 share the diagonal cross.
        switch (type) {
        case 3: s += horz; break;
        case 4: s += line("y2=\"8\"", "2"); break;
        case 5: s += falling; break;
        case 6: s += rising; break;
        case 7: s += horz + line("x1=\"8\" x2=\"8\" y2=\"8\"", "2"); break;
        default: s += falling + rising; break;
        }
        s += QStringLiteral("</pattern>\n");
        *defs += s;
    }
    return QStringLiteral("url(#%1)").arg(SVG_HtmlFilter(id));
}

QString CGVDrawShape::SVG_Gradient(QString* defs)
{
    const quint32 bk = GetBkColor();
    const quint32 pat = GetPatternColor();
    const int type = GetBrushType();
    // The brush type is part of the id: equal ids must mean equal definitions.
    QString id = QStringLiteral("_GradL") + Hex4(bk) + Hex4(pat) + QStringLiteral("0NA") + QString::number(type)
        + QLatin1Char('_');
    GradientKind g;
    const bool known = LookUpGradient(type, g);
    bool write = true;
    if (m_pSvgContext)
        id = m_pSvgContext->DefinitionId(id, &write);
    if (known && write && defs) {
        const QString element = g.radial ? QStringLiteral("radialGradient") : QStringLiteral("linearGradient");
        // Types 42 to 47 run from the top right corner to the bottom left. The others name no
        // direction and get the SVG default: left to right for a linear gradient, centre outwards
        // for a radial one.
        const QString direction = type <= 47 ? QStringLiteral("x1=\"1\" y1=\"0\" x2=\"0\" y2=\"1\"") : QString();
        QString s = QStringLiteral("<%1 id=\"%2\" %3>\n").arg(element, SVG_HtmlFilter(id), direction);
        for (const Stop& stop : g.stops)
            s += QStringLiteral("  <stop offset=\"%1\" stop-color=\"%2\" stop-opacity=\"1.0\"/>\n")
                     .arg(stop.offset, 0, 'f', 3)
                     .arg(Rgb(stop.pattern ? pat : bk));
        s += QStringLiteral("</%1>\n").arg(element);
        *defs += s;
    }
    const QString ref = QStringLiteral("url(#%1)").arg(SVG_HtmlFilter(id));
    // Without a definition the reference would dangle: fall back to the background.
    return known ? ref : ref + QLatin1Char(' ') + Rgb(bk);
}

QString CGVDrawShape::SVG_AddTextHeader()
{
    // Opens the text group; SVG_AddText writes its closing tag, so the two must be used together.
    return GVSvgText::TextGroup(SVG_HtmlFilter(GetFaceName()), SVG_Fill(ToBgr(GetFontColor()), 100),
                                double(GetPointSize()), GetWeight(), GetItalic());
}

GVPRect CGVDrawShape::GetSVGTextPosition(QPainter*, int&)
{
    GVPRect r = GetBoundRect();
    QFont font(GetFaceName());
    // QFont does not accept a point size of zero or less; such a shape keeps the default size.
    if (GetPointSize() > 0)
        font.setPointSize(GetPointSize());
    // 75 and 50 are QFont's bold and normal on its 0 to 99 scale: a stored weight of 501 is bold,
    // 500 is still normal.
    font.setWeight(GetWeight() > 500 ? 75 : 50);
    font.setItalic(GetItalic() != 0);
    font.setUnderline(GetUnderline() != 0);
    font.setStrikeOut(GetStrikeout() != 0);
    const bool empty = r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
    // An empty rectangle is marked by a special value in right or bottom, so subtracting would
    // give a meaningless width. It counts as 0 and is raised to 1 for the measuring.
    const int width = empty ? 0 : std::abs(r.right - r.left);
    const QFontMetrics metrics(font);
    // The height limit is far out of reach, so only the width makes the text wrap.
    const int height =
        metrics.boundingRect(0, 0, qMax(width, 1), INT_MAX / 2, Qt::TextWordWrap, GetTitleText()).height();
    const GVPPoint c = r.Center();
    // Only top and bottom change: a height of 40 around a centre at 100 gives 80 to 120.
    r.top = c.y - height / 2;
    r.bottom = r.top + height;
    return r;
}

QString CGVDrawShape::SVGGenDrawText(QPainter* painter, const QString& text, const GVPRect&, unsigned int,
                                     const unsigned long&, const int&, const int&, const QString& id)
{
    if (text.isEmpty())
        return QString();
    int flags = 0;
    // Only the left and right sides of this rectangle count below; the vertical place is worked
    // out from the frame and the number of lines.
    GVPRect r = GetSVGTextPosition(painter, flags);
    r.Justify();
    // Placed as the page painting places a shape's text: the first baseline
    // two thirds of a line pitch (at least 25 units) into a block centred in
    // the frame or on its top, anchored where the alignment puts it, so the
    // drawing shows the text where the picture of the page does.
    QFont font(GetFaceName());
    if (GetPointSize() > 0)
        font.setPointSize(GetPointSize());
    font.setWeight(GetWeight() > 500 ? 75 : 50);
    font.setItalic(GetItalic() != 0);
    const QFontMetrics metrics(font);
    const int pitch = qMax(25, metrics.height());
    const int lineCount = text.count(QLatin1Char('\n')) + 1;
    const int total = pitch * lineCount;
    const GVPRect frame = GetBoundRect();
    // Alignment 0 hangs the block from the frame's upper edge, any other value centres it. Two
    // lines at pitch 25 in a frame from 0 to 100 make a total of 50 and a top of 25, so y below
    // becomes 25 + 16 + 1 = 42.
    const int top = GetTextVertAlignment() == 0 ? qMin(frame.top, frame.bottom)
                                                : (frame.top + frame.bottom) / 2 - total / 2;
    const unsigned horz = GetTextHorzAlignment();
    // Text shapes keep their text off the frame's sides.
    const auto* textShape = dynamic_cast<const CGVTextShape*>(this);
    const int inset = textShape ? int(textShape->GetTextLeftDistance()) : 0;
    // This is the anchor point, not the left edge of the text. With the anchors middle and end the
    // viewer measures the text itself, so its width is not needed here.
    const int x = horz == 1 ? r.left + (r.right - r.left) / 2
                            : horz == 2 ? r.right - (textShape ? int(textShape->GetTextRightDistance()) + 1 : 0)
                                        : r.left + inset;
    const QString anchor = horz == 1 ? QStringLiteral("middle") : horz == 2 ? QStringLiteral("end")
                                                                            : QStringLiteral("start");
    const QString attributes = QStringLiteral("text-anchor=\"%1\" ").arg(anchor)
        + Decoration(GetUnderline(), GetStrikeout());
    const int y = top + (2 * pitch) / 3 + 1;
    return GVSvgText::TextElement(id, GVSvgText::EscapeAll, x, y, attributes, text, GVSvgText::EscapeAll);
}

void CGVDrawShape::SVG_AddText(QString& out)
{
    // Derived from the shape's key, then passed through UniqueId, because an id may occur only
    // once in an SVG document.
    QString id = GetKeyId1() + QStringLiteral("_text");
    if (m_pSvgContext)
        id = m_pSvgContext->UniqueId(id);
    out += QLatin1Char('\n');
    out += SVG_AddTextHeader();
    // The text the shape shows: a text frame's caption, a button's label.
    out += SVGGenDrawText(nullptr, GetTitleText(), GetBoundRect(), 0, 0, 0, 0, id);
    out += QStringLiteral("\n</g>");
}

QString CGVDrawShape::SVG_Image(QString path, GVPRect rect)
{
    // The value none stretches the picture to the rectangle without keeping its proportions.
    return QStringLiteral("\n<image x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" preserveAspectRatio=\"none meet\" ")
               .arg(rect.left)
               .arg(rect.top)
               .arg(rect.right - rect.left)
               .arg(rect.bottom - rect.top)
        + QStringLiteral("xlink:href=\"%1\"> </image>\n").arg(SVG_HtmlFilter(path));
}

QString CGVDrawShape::SVG_SimpleText(const QString& text, int x, int y, int underline, int strikeout)
{
    // The last two strings go into one arg() call, so a marker such as %1 inside the user's text
    // stays as typed.
    return QStringLiteral("\n<text x=\"%1\" y=\"%2\" %3>%4</text>")
        .arg(x)
        .arg(y)
        .arg(Decoration(underline, strikeout), SVG_HtmlFilter(text));
}

QString CGVDrawShape::SVG_Picture()
{
    GVPRect area = GetBoundRect();
    // Without an extent there is nothing to paint, and ExportToSVG then writes a group with no
    // picture in it.
    if (area.right == GVP_RECT_EMPTY || area.bottom == GVP_RECT_EMPTY)
        return QString();
    area.Justify();
    // Room for the outline's outer half and the edges of texts and marks
    // that a widget sets on its frame.
    const int margin = std::max(0, std::min(GetLineWidth(), 64)) + kPictureMargin;
    area = GVPRect(area.left - margin, area.top - margin, area.right + margin, area.bottom + margin);
    // Taken in 64 bits so that far-apart sides cannot wrap round and pass the size test. The limit
    // includes the margin: with line width 0 the bounds may be 16368 units wide, as 16368 + 2 * 8
    // = 16384.
    const qint64 width = qint64(area.right) - area.left;
    const qint64 height = qint64(area.bottom) - area.top;
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return QString();
    QImage picture(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels. Transparent ones let the rest of the drawing show around
    // the shape.
    picture.fill(Qt::transparent);
    {
        // Painted as the picture export paints the page: the shape's own
        // attributes, unmarked, one page unit a pixel.
        CDC dc(&picture);
        // Puts the area's upper left corner on pixel 0,0, so that Paint can go on using page
        // coordinates.
        dc.translate(-area.left, -area.top);
        GVBasePainter device;
        device.SetDC(&dc);
        FXPainter painter(&device);
        GVXPaintInfoRec info;
        info.aDirtyRect = area;
        info.aCheckRect = area;
        info.bPrinter = 1;
        // The flag is cleared for the painting only and put back right after Paint, as an export
        // must not change the user's selection.
        const auto selected = m_bSelected;
        m_bSelected = 0;
        DoPreProp();
        Paint(painter, info);
        m_bSelected = selected;
    }
    // The block above has ended the painting, so the image is complete when it is saved.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return QString();
    // The PNG is embedded as base64 text, so the fragment needs no second file beside it.
    return QStringLiteral("\n<image x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                          "preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64,")
               .arg(area.left)
               .arg(area.top)
               .arg(width)
               .arg(height)
        + QString::fromLatin1(png.toBase64()) + QStringLiteral("\"/>");
}

void CGVDrawShape::ExportToSVG(QString* out)
{
    if (!out)
        return;
    // Serves when no caller has set a context; ids are then unique within this call only. The
    // earlier pointer must be restored on both ways out, because this object dies with the call.
    GVSvgExportContext local;
    GVSvgExportContext* saved = m_pSvgContext;
    if (!m_pSvgContext)
        m_pSvgContext = &local;
    // A shape without an SVG form is written as a group holding its painted picture, with no
    // separate outline or text.
    if (!HasSvgForm()) {
        const QString key = GetKeyId1();
        const QString groupId = m_pSvgContext->UniqueId(key.isEmpty() ? QStringLiteral("Object_") : key);
        *out += QStringLiteral("\n<g id=\"%1\">").arg(SVG_HtmlFilter(groupId)) + SVG_Picture()
            + QStringLiteral("\n</g>\n");
        m_pSvgContext = saved;
        return;
    }

    const int brush = GetBrushType();
    // Matters for the plain fill only: brush 1 takes the background colour, 2 and 16 to 41 the
    // pattern colour. Hatches and gradients fetch both colours themselves.
    const quint32 fillColor = (brush >= 2 && brush <= 41) ? quint32(GetPatternColor()) : quint32(GetBkColor());
    QString defs;
    QString fill;
    int genBrush = brush;
    // An open shape gets no fill whatever its brush, and SVG_Gen is told the same through brush 0.
    if (!m_bClosed || brush == 0) {
        fill = QStringLiteral(" fill=\"none\"");
        genBrush = 0;
    } else if (brush >= 3 && brush <= 15) {
        fill = QStringLiteral(" fill=\"%1\" fill-opacity=\"1\" fill-rule=\"evenodd\"").arg(SVG_Hatch(&defs));
    } else if (brush > 41) {
        fill = QStringLiteral(" fill=\"%1\" fill-opacity=\"1\" fill-rule=\"evenodd\"").arg(SVG_Gradient(&defs));
    } else {
        fill = QLatin1Char(' ') + SVG_Fill(ToBgr(fillColor), 100);
    }

    // Dash lengths grow with the line width: width 3 in style 4 gives 6, 6, 0, 6. The zero entries
    // are dashes without length, which SVG shows as dots only with round or square line caps.
    const double w = GetLineWidth();
    QString dash;
    switch (GetPenStyle()) {
    case 2: dash = QStringLiteral("stroke-dasharray=\"%1, %2\" ").arg(Num(2 * w), Num(2 * w)); break;
    case 3: dash = QStringLiteral("stroke-dasharray=\"%1, %2\" ").arg(Num(0), Num(2 * w)); break;
    case 4:
        dash = QStringLiteral("stroke-dasharray=\"%1, %2, %3, %4\" ").arg(Num(2 * w), Num(2 * w), Num(0), Num(2 * w));
        break;
    case 5:
        dash = QStringLiteral("stroke-dasharray=\"%1, %2, %3, %4, %5, %6\" ")
                   .arg(Num(2 * w), Num(2 * w), Num(0), Num(2 * w), Num(0), Num(2 * w));
        break;
    default: break;
    }
    const QString stroke = GVSvgText::Stroke(Rgb(GetLineColor()), w, dash);

    const QString key = GetKeyId1();
    // Shapes without a key all ask for the same fallback name, so it is UniqueId that has to tell
    // them apart.
    const QString groupId = m_pSvgContext->UniqueId(key.isEmpty() ? QStringLiteral("Object_") : key);
    QString s = QStringLiteral("\n<g id=\"%1\"").arg(SVG_HtmlFilter(groupId)) + fill + QLatin1Char(' ') + stroke
        + QLatin1Char('>');
    // This is the painting order: the shape's own elements at the bottom, then the outline, then
    // the text on top.
    SVG_Gen(s, genBrush);
    SVG_GenFill(s, QString(), QString());
    SVG_AddText(s);
    s += QStringLiteral("\n</g>\n");
    // Definitions were collected while the fill was built and follow the group that uses them; SVG
    // allows references to later elements.
    if (!defs.isEmpty())
        s += QStringLiteral("<defs>\n") + defs + QStringLiteral("</defs>\n");
    *out += s;
    m_pSvgContext = saved;
}

void CGVDrawShape::ExportToSVG(QString* out, GVSvgExportContext& context)
{
    // Replaces even a context that is already set, whereas the overloads without this parameter
    // keep one they find.
    GVSvgExportContext* saved = m_pSvgContext;
    m_pSvgContext = &context;
    ExportToSVG(out);
    m_pSvgContext = saved;
}

namespace {

// The context of the document being written into one open file; shapes that
// write to the same file share it, and closing the file starts a new one.
class FileContext : public QObject
{
public:
    // As a child of the file the holder is deleted together with it.
    explicit FileContext(QFile* file)
        : QObject(file)
    {
        // The class has no Q_OBJECT, so findChild cannot tell it by type. ContextOf goes by this
        // name and casts, so no other direct child of the file may bear it.
        setObjectName(QStringLiteral("gvSvgExportContext"));
        // A file that is closed and opened again therefore starts with no ids or definitions
        // taken.
        connect(file, &QIODevice::aboutToClose, this, [this] { context = GVSvgExportContext(); });
    }
    GVSvgExportContext context;
};

GVSvgExportContext& ContextOf(QFile* file)
{
    auto* holder = static_cast<FileContext*>(
        file->findChild<QObject*>(QStringLiteral("gvSvgExportContext"), Qt::FindDirectChildrenOnly));
    if (!holder)
        holder = new FileContext(file);
    return holder->context;
}

} // namespace

int CGVDrawShape::ExportToSVG(QFile* file)
{
    if (!file || !file->isOpen() || !file->isWritable())
        return 0;
    GVSvgExportContext* saved = m_pSvgContext;
    // Must be set before the string overload runs. That one would otherwise use a context of its
    // own for each shape, and ids could repeat within the file.
    if (!m_pSvgContext)
        m_pSvgContext = &ContextOf(file);
    QString fragment;
    ExportToSVG(&fragment);
    m_pSvgContext = saved;
    // Success is judged in bytes, not characters, because UTF-8 can need several bytes for one
    // character.
    const QByteArray bytes = fragment.toUtf8();
    // A full disk shows only when the buffer is flushed.
    return file->write(bytes) == bytes.size() && file->flush() ? 1 : 0;
}

int CGVDrawShape::ExportToSVG(QFile* file, GVSvgExportContext& context)
{
    GVSvgExportContext* saved = m_pSvgContext;
    m_pSvgContext = &context;
    // The context is already set here, so the file overload does not turn to the one kept with the
    // file.
    const int ok = ExportToSVG(file);
    m_pSvgContext = saved;
    return ok;
}
