// Attribute resolution of the drawing converter.
#include "gvpdxfconverter.h"

#include "Panelwright/import/gvpdxfbasicentity.h"
#include "Panelwright/import/gvpdxffile.h"
#include "kernel/shape/gvdrawshape.h"

#include <cmath>

namespace {

// Colour channels as fractions from 0 to 1, scaled to bytes in ColorIndexToRgb.
struct Rgb
{
    double r, g, b;
};

// Computes a palette colour from its number instead of storing the whole table. The index must lie
// in 0 to 255, which the quint8 parameter of ColorIndexToRgb ensures; a negative one would read
// before the array.
Rgb AciUnit(int index)
{
    static const Rgb first[10] = { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 },     { 0, 1, 1 },
                                   { 0, 0, 1 }, { 1, 0, 1 }, { 1, 1, 1 }, { .5, .5, .5 }, { .75, .75, .75 } };
    if (index < 10)
        return first[index];
    if (index >= 250) {
        // The six greys rise in even steps from 0.33 at index 250 to about 1.0 at 255.
        const double grey = 0.33 + 0.134 * (index - 250);
        return { grey, grey, grey };
    }
    // 24 hue groups of ten: full and half-saturated colours at five levels.
    const int group = index / 10 - 1;
    // The last digit selects the shade. Index 35 is group 2 with hue 30, giving { 1, 0.5, 0 }; the
    // odd digit 5 lightens it to { 1, 0.75, 0.5 } and factor 0.5 darkens it to { 0.5, 0.375, 0.25
    // }.
    const int k = index % 10;
    const double hue = 15.0 * group;
    const double h = hue / 60.0;
    const int sector = int(h) % 6;
    const double f = h - int(h);
    Rgb c { 0, 0, 0 };
    switch (sector) {
    case 0: c = { 1, f, 0 }; break;
    case 1: c = { 1 - f, 1, 0 }; break;
    case 2: c = { 0, 1, f }; break;
    case 3: c = { 0, 1 - f, 1 }; break;
    case 4: c = { f, 0, 1 }; break;
    default: c = { 1, 0, 1 - f }; break;
    }
    static const double factor[10] = { 1.0, 1.0, 0.65, 0.65, 0.5, 0.5, 0.3, 0.3, 0.15, 0.15 };
    if (k % 2)
        c = { 0.5 + 0.5 * c.r, 0.5 + 0.5 * c.g, 0.5 + 0.5 * c.b };
    return { c.r * factor[k], c.g * factor[k], c.b * factor[k] };
}

// The list must end with a null pointer. The comparison is exact, so callers pass a trimmed
// upper-case key.
bool IsName(const QByteArray& name, const char* const* list)
{
    for (; *list; ++list) {
        if (name == *list)
            return true;
    }
    return false;
}

} // namespace

quint32 CGVPDXFConverter::ColorIndexToRgb(quint8 index)
{
    const Rgb c = AciUnit(index);
    // The fraction is cut off, not rounded: 0.5 becomes 127. Red ends up in the highest of the
    // three bytes.
    const auto channel = [](double unit) { return quint32(unit * 255.0); };
    return (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

bool CGVPDXFConverter::IsLayerKnown(const QByteArray& layer) const
{
    return m_pFile && m_pFile->m_tables.FindLayer(layer);
}

// Follows BYLAYER (256) or BYBLOCK (0) one step to a colour number. Entities on layer "0" or on a
// layer the file does not define take m_layer0Color, which ConvertInsert changes while it expands
// a block. A negative number, from the entity or from a layer, comes out as 1.
qint32 CGVPDXFConverter::ResolveColorIndex(const CGVPDXFBasicEntity& entity) const
{
    qint32 c = entity.m_color;
    if (c == 256) {
        if (entity.m_layer == "0") {
            c = m_layer0Color;
        } else if (const auto* layer = m_pFile ? m_pFile->m_tables.FindLayer(entity.m_layer) : nullptr) {
            c = layer->m_color;
        } else {
            c = m_layer0Color;
        }
    } else if (c == 0) {
        c = m_blockColor;
    }
    return c < 0 ? 1 : c;
}

int CGVPDXFConverter::LineTypeToPenStyle(const QByteArray& name) const
{
    static const char* const solid[] = { "CONTINUOUS", "ACAD_ISO01W100", nullptr };
    static const char* const dot[] = { "ACAD_ISO07W100", "DOT", "DOT2", "DOTX2", nullptr };
    static const char* const dash[] = { "ACAD_ISO02W100", "ACAD_ISO03W100", "DASHED",   "HIDDEN",
                                        "DASHED2",        "HIDDEN2",        "DASHEDX2", "HIDDENX2", nullptr };
    static const char* const dashDot[] = { "ACAD_ISO10W100", "DASHDOT", "DASHDOT2", "ACAD_ISO04W100",
                                           "DASHDOTX2", nullptr };
    static const char* const dashDotDot[] = { "ACAD_ISO12W100", "DIVIDE",         "DIVIDE2",
                                              "ACAD_ISO06W100", "ACAD_ISO08W100", "ACAD_ISO09W100",
                                              "ACAD_ISO11W100", "ACAD_ISO13W100", "ACAD_ISO14W100",
                                              "ACAD_ISO15W100", "ACAD_ISO05W100", "DIVIDEX2",       nullptr };
    static const char* const centre[] = { "CENTER",   "CENTER2", "CENTERX2", "PHANTOM", "PHANTOM2",
                                          "PHANTOMX2", "BORDER", "BORDER2",  "BORDERX2", nullptr };
    const QByteArray key = name.trimmed().toUpper();
    if (IsName(key, solid))
        return 1;
    if (IsName(key, dot))
        return 3;
    if (IsName(key, dash))
        return 2;
    if (IsName(key, dashDot))
        return 4;
    if (IsName(key, dashDotDot))
        return 5;
    if (IsName(key, centre))
        return 4;
    // Names outside the lists are judged by the pattern the drawing defines; an undefined type or
    // one with fewer than two elements is drawn solid.
    const auto* type = m_pFile ? m_pFile->m_tables.FindLType(name) : nullptr;
    if (!type || type->m_elementCount < 2)
        return 1;
    // A first element shorter than a quarter of the pattern counts as a dot: pattern 0.75 with
    // first element 0.5 is a dash, pattern 0.25 with first element 0 is a dot.
    if (type->m_elementCount == 2)
        return std::fabs(type->m_patternLength) > 4.0 * std::fabs(type->m_elements[0]) ? 3 : 2;
    return 4;
}

// Mirrors ResolveColorIndex for line types: layer "0" and undefined layers use m_layer0PenStyle,
// BYBLOCK uses the style of the insert being expanded, and other names are looked up directly.
int CGVPDXFConverter::ResolvePenStyle(const CGVPDXFBasicEntity& entity) const
{
    const QByteArray key = entity.m_lineType.trimmed().toUpper();
    if (key == "BYLAYER") {
        if (entity.m_layer == "0")
            return m_layer0PenStyle;
        if (const auto* layer = m_pFile ? m_pFile->m_tables.FindLayer(entity.m_layer) : nullptr)
            return LineTypeToPenStyle(layer->m_lineType);
        return m_layer0PenStyle;
    }
    if (key == "BYBLOCK")
        return m_blockPenStyle;
    return LineTypeToPenStyle(entity.m_lineType);
}

// Maps the entity's thickness to one of a fixed set of weights. The size check comes before the
// cast because converting an out-of-range double to an integer is undefined; NaN ends up as the
// widest weight, 211.
qint32 CGVPDXFConverter::ResolveLineWeight(const CGVPDXFBasicEntity& entity) const
{
    const double t = entity.m_thickness;
    // Truncation toward zero; values far out of range count as the widest.
    const qint32 w = std::isfinite(t) && std::fabs(t) < 1e9 ? qint32(t) : (t < 0 ? -1000000 : 1000000);
    if (w == -3 || w == -2)
        return w;
    if (w == -1)
        return IsLayerKnown(entity.m_layer) ? 0 : 1;
    static const struct
    {
        qint32 upTo, weight;
    } ranges[] = { { 2, 0 },     { 6, 5 },     { 10, 9 },    { 13, 13 },   { 15, 15 },   { 18, 18 },
                   { 21, 20 },   { 26, 25 },   { 31, 30 },   { 36, 35 },   { 44, 40 },   { 51, 50 },
                   { 56, 53 },   { 64, 60 },   { 74, 70 },   { 84, 80 },   { 94, 90 },   { 102, 100 },
                   { 111, 106 }, { 129, 120 }, { 148, 140 }, { 179, 158 }, { 204, 200 } };
    // The upper bounds ascend, so the first match is the right one: 25 passes 21, stops at 26 and
    // gives 25. Values below -3 fall into the first range and give 0.
    for (const auto& range : ranges) {
        if (w <= range.upTo)
            return range.weight;
    }
    return 211;
}

bool CGVPDXFConverter::ApplyLineAttributes(const CGVPDXFBasicEntity& entity, CGVDrawShape* shape, int)
{
    const quint32 rgb = ColorIndexToRgb(quint8(ResolveColorIndex(entity) & 0xFF));
    const int style = ResolvePenStyle(entity);
    qint32 width = ResolveLineWeight(entity);
    // ResolveLineWeight may return 0, -2 or -3; the shape gets a width of at least 1.
    if (width <= 0)
        width = 1;
    m_penColor = rgb;
    shape->SetLineColor(GVPColor(rgb));
    // Every shape starts unfilled: what the entity before it was filled
    // with is not carried over.
    m_fillColor = 0xFFFFFF;
    shape->SetBkColor(GVPColor(0xFFFFFF));
    shape->SetBrushType(0);
    shape->SetPenStyle(style);
    shape->SetLineWidth(width);
    shape->SetTransparent(true);
    return true;
}

// Line and background get the same colour, so the outline does not stand out from the fill. Pen
// style and line width stay as the shape had them.
bool CGVPDXFConverter::ApplyFillAttributes(const CGVPDXFBasicEntity& entity, CGVDrawShape* shape)
{
    const quint32 rgb = ColorIndexToRgb(quint8(ResolveColorIndex(entity) & 0xFF));
    m_penColor = rgb;
    shape->SetLineColor(GVPColor(rgb));
    shape->SetBkColor(GVPColor(rgb));
    shape->SetBrushType(1);
    shape->SetTransparent(false);
    m_fillColor = 0xFFFFFF;
    return true;
}

bool CGVPDXFConverter::ApplyTextAttributes(const CGVPDXFBasicEntity& entity, CGVDrawShape* shape, qint32 rotation,
                                           quint16 size, double)
{
    shape->SetFontColor(GVPColor(ColorIndexToRgb(quint8(ResolveColorIndex(entity) & 0xFF))));
    shape->SetTransparent(true);
    // A size of 10 is set as 11, and size 0, meaning none is given, becomes 9.
    shape->SetPointSize(size != 0 ? int(size) + 1 : 9);
    const qint16 turn = qint16(rotation);
    // The sign is turned around for the shape: 900, a quarter turn counter-clockwise, is passed as
    // -900.
    if (turn != 0)
        shape->SetInitRotate(-int(turn));
    return true;
}
