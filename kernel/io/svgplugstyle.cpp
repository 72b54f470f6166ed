// SVG import: style contexts and presentation attributes.

#include "kernel/io/svgplug.h"

#include <QtGui/QGuiApplication>

#include <algorithm>
#include <cmath>

namespace
{

// The name a url(...) value refers to.
QString UrlName(const QString& value)
{
    // A value such as "url(#g1)" has its hash at 4 and its bracket at 7, so the two characters
    // from 5 on, "g1", are the name. Without a closing bracket the rest of the text after the hash
    // is taken.
    const int hash = value.indexOf(QLatin1Char('#'));
    const int close = value.lastIndexOf(QLatin1Char(')'));
    const int start = hash >= 0 ? hash + 1 : 0;
    return close >= start ? value.mid(start, close - start) : value.mid(start);
}

} // namespace

// Fills the style in two passes, first from the presentation attributes and then from the style
// attribute. Both passes go through parsePA on the same object, so a property given in both ends
// with the value of the style attribute.
void SVGPlug::parseStyle(SvgStyle* style, const QDomElement& e)
{
    m_styled = e;
    // The order matters: "color" stands before "fill" and "stroke", because parsePA copies the
    // current colour at the moment it meets currentColor. With color="red" and fill="currentColor"
    // the fill becomes red only because color was read first.
    static const char* const names[] = { "display", "color", "fill", "stroke", "stroke-width",
                                         "stroke-linejoin", "stroke-linecap", "stroke-dasharray",
                                         "stroke-dashoffset", "stroke-opacity", "fill-rule", "fill-opacity",
                                         "opacity", "font-family", "font-style", "font-weight", "font-stretch",
                                         "font-size", "text-anchor", "text-decoration", "filter", "marker-end",
                                         "marker-start" };
    for (const char* n : names) {
        const QString name = QLatin1String(n);
        const QString value = e.attribute(name);
        // An attribute that is absent or empty leaves the property as the style already had it.
        if (value.isEmpty())
            continue;
        // An inherited colour is only marked, and on the context at the top of the stack rather
        // than on the style passed in. The word never reaches parsePA, which would try to read it
        // as a colour name.
        if (name == QLatin1String("color") && value == QLatin1String("inherit")) {
            if (SvgStyle* t = top())
                t->inheritColor = true;
            continue;
        }
        parsePA(style, name, value);
    }
    const QString text = e.attribute(QStringLiteral("style")).simplified();
    const QStringList declarations = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& d : declarations) {
        // A declaration needs a name and a value, so "fill:" yields one piece and is passed over.
        // Declarations apply in written order, and the later of two for the same property wins.
        const QStringList pieces = d.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (pieces.size() >= 2)
            parsePA(style, pieces[0].trimmed(), pieces[1].trimmed());
    }
}

// Follows the references of a gradient record and gathers the result in the fill or the stroke
// half of the style. The referenced records are read first and the record named by start last, so
// what start defines itself wins over anything it refers to.
void SVGPlug::resolvePaint(SvgStyle* obj, const QString& start, bool fill)
{
    qint32& type = fill ? obj->fillGradientType : obj->strokeGradientType;
    QTransform& gm = fill ? obj->fillGradientMatrix : obj->strokeGradientMatrix;
    QString& gname = fill ? obj->fillGradientName : obj->strokeGradientName;
    bool anyStops = false;
    // Copies only the fields a record really defines, told by its valid flags. A field a record
    // leaves open keeps what an earlier record of the walk supplied.
    auto copyValues = [&](const FPGradientHelper& r) {
        if (r.gradientValid) {
            (fill ? obj->fillGradient : obj->strokeGradient) = r.gradient;
            // A single record with stops anywhere in the walk is enough to keep the gradient; the
            // check at the end relies on this flag.
            anyStops = true;
        }
        if (r.userSpaceValid)
            (fill ? obj->fillGradientUserSpace : obj->strokeGradientUserSpace) = r.userSpace;
        if (r.x1Valid)
            (fill ? obj->fillX1 : obj->strokeX1) = r.x1;
        if (r.y1Valid)
            (fill ? obj->fillY1 : obj->strokeY1) = r.y1;
        if (r.x2Valid)
            (fill ? obj->fillX2 : obj->strokeX2) = r.x2;
        if (r.y2Valid)
            (fill ? obj->fillY2 : obj->strokeY2) = r.y2;
        if (r.fxValid)
            (fill ? obj->fillFX : obj->strokeFX) = r.fx;
        if (r.fyValid)
            (fill ? obj->fillFY : obj->strokeFY) = r.fy;
        if (r.matrixValid)
            gm = r.matrix;
    };

    QString key = start;
    // The style may still hold a paint from an earlier property, such as a fill attribute followed
    // by a fill in the style attribute. Its type and matrix must not leak into the new one.
    type = 0;
    gm = QTransform();
    bool firstMatrix = false;
    // A matrix on the starting record is kept as it is: firstMatrix stops the walk from
    // multiplying the matrices of type 8 records into it.
    if (gradientTable[key].matrixValid) {
        gm = gradientTable[key].matrix;
        firstMatrix = true;
    }
    // The chain of references ends at a cycle or a bound.
    QSet<QString> visited { key };
    // For a record a that names b, while b names a again, the set starts with a, b is visited and
    // read, and the second sight of a ends the walk. What b supplied is kept.
    while (!gradientTable[key].reference.isEmpty()) {
        const QString ref = gradientTable[key].reference;
        if (visited.contains(ref) || visited.size() > kMaxReferenceDepth) {
            addUnsupported(QStringLiteral("reference cycle"));
            break;
        }
        visited.insert(ref);
        const FPGradientHelper r = gradientTable[ref];
        if (r.typeValid)
            type = r.type;
        gname = ref;
        // Records of type 8 contribute no stops or coordinates, only their matrix. The type
        // carries over from one record to the next, so a record without a type of its own is
        // treated like the one before it.
        if (type == 8) {
            if (r.matrixValid && !firstMatrix)
                gm = gm * r.matrix;
        } else {
            copyValues(r);
        }
        key = ref;
    }
    // When the walk ended at type 8 the result is complete. Otherwise the starting record, which
    // the walk itself never copied, is applied now and may also set the type.
    if (type != 8) {
        const FPGradientHelper r0 = gradientTable[start];
        if (r0.typeValid)
            type = r0.type;
        // A record that names no other is found under its own name.
        const QString n = r0.reference.isEmpty() ? start : r0.reference;
        if (type == 8) {
            gname = n;
            if (gradientTable[n].matrixValid)
                gm = gradientTable[n].matrix;
        } else {
            // This replaces the name the walk left, that of the last record reached, with the one
            // start refers to directly, or with start itself.
            copyValues(r0);
            gname = n;
        }
    }
    // A gradient without a stop of its own or of those it names paints
    // nothing, as fill none.
    if (type != 8 && !anyStops)
        type = 0;
    (fill ? obj->fillColor : obj->strokeColor) = QString();
}

// Applies one property to the style, for attributes and style declarations alike. Keyword
// properties with a word not listed here mostly keep the value the style had, so an inherited
// setting survives an unreadable one.
void SVGPlug::parsePA(SvgStyle* obj, const QString& command, const QString& params)
{
    if (command == QLatin1String("display")) {
        obj->display = params != QLatin1String("none");
    } else if (command == QLatin1String("stroke-opacity")) {
        // The three opacities accept "50%" as well as "0.5" and store 0.5 for both. They are not
        // limited to the range 0 to 1 here.
        obj->strokeOpacity = fromPercentage(params);
    } else if (command == QLatin1String("fill-opacity")) {
        obj->fillOpacity = fromPercentage(params);
    } else if (command == QLatin1String("opacity")) {
        obj->opacity = fromPercentage(params);
    } else if (command == QLatin1String("fill") || command == QLatin1String("stroke")) {
        const bool fill = command == QLatin1String("fill");
        QString& color = fill ? obj->fillColor : obj->strokeColor;
        qint32& type = fill ? obj->fillGradientType : obj->strokeGradientType;
        if (params == QLatin1String("currentColor")) {
            color = obj->currentColor;
        } else if (params == QLatin1String("none")) {
            // An empty colour name stands for no paint. The gradient type has to go back to 0 as
            // well, or a gradient set before would still count.
            color = QString();
            type = 0;
        } else if (params.startsWith(QLatin1String("url("))) {
            resolvePaint(obj, UrlName(params), fill);
        } else {
            // What is stored is a key into the page's colour list, not a colour value; colorOfKey
            // turns it back into a QColor.
            color = parseColor(params);
            type = 0;
        }
    } else if (command == QLatin1String("fill-rule")) {
        obj->fillRule = params;
    } else if (command == QLatin1String("color")) {
        // Setting color to currentColor refers to itself, so the colour the style already carries
        // stays in force.
        if (params == QLatin1String("none") || params.startsWith(QLatin1String("url(")))
            obj->currentColor = QString();
        else if (params != QLatin1String("currentColor"))
            obj->currentColor = parseColor(params);
    } else if (command == QLatin1String("stroke-width")) {
        // A px of a width is a user unit: the drawing's own scale sizes it.
        const QString v = params.trimmed();
        // "2px" gives 2 here, whereas parseUnit would scale it to 1.6. Other units go through
        // parseUnit, so "1in" gives 72.
        obj->strokeWidth = v.endsWith(QLatin1String("px")) ? xtoDoubleC2(v.chopped(2)) : parseUnit(v);
        // Widths relative to a font or a viewport are not read: such a
        // line is drawn without, and the user is told.
        obj->strokeWidthUnread = v.endsWith(QLatin1Char('%')) || v.endsWith(QLatin1String("em"))
            || v.endsWith(QLatin1String("ex"));
    } else if (command == QLatin1String("stroke-linejoin")) {
        if (params == QLatin1String("miter"))
            obj->joinStyle = 0;
        else if (params == QLatin1String("round"))
            obj->joinStyle = 128;
        else if (params == QLatin1String("bevel"))
            obj->joinStyle = 64;
    } else if (command == QLatin1String("stroke-linecap")) {
        if (params == QLatin1String("butt"))
            obj->capStyle = 0;
        else if (params == QLatin1String("round"))
            obj->capStyle = 32;
        else if (params == QLatin1String("square"))
            obj->capStyle = 16;
    } else if (command == QLatin1String("stroke-dasharray")) {
        QVector<double> array;
        if (params != QLatin1String("none")) {
            QString text = params.simplified();
            const QStringList parts = text.replace(QLatin1Char(','), QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // A list whose first entry is zero or unreadable leaves the array empty. "5,3" and "5
            // 3" both give the entries 5 and 3, since commas are turned into spaces first.
            if (!parts.isEmpty() && parseUnit(parts.first()) != 0)
                for (const QString& p : parts)
                    array.append(parseUnit(p));
        }
        // The array is stored in every case, so "none" clears dashes the style held before.
        obj->dashArray = array;
    } else if (command == QLatin1String("stroke-dashoffset")) {
        obj->dashOffset = xtoDoubleC2(params);
    } else if (command == QLatin1String("font-family")) {
        obj->fontFamily = params;
    } else if (command == QLatin1String("font-style")) {
        obj->fontStyle = params;
    } else if (command == QLatin1String("font-weight")) {
        obj->fontWeight = params;
    } else if (command == QLatin1String("font-stretch")) {
        obj->fontStretch = params;
    } else if (command == QLatin1String("font-size")) {
        obj->fontSize = parseFontSize(params);
    } else if (command == QLatin1String("text-anchor")) {
        obj->textAnchor = params;
    } else if (command == QLatin1String("text-decoration")) {
        obj->textDecoration = params;
    } else if (command == QLatin1String("clip-path")) {
        if (params.startsWith(QLatin1String("url("))) {
            const QString key = UrlName(params);
            // The clip path must already be in the table when the property is read. An unknown
            // name leaves the clip the style had.
            if (clipPathTable.contains(key))
                obj->clipPath = clipPathTable.value(key);
        }
    } else if (command == QLatin1String("filter")) {
        // Only the name is kept here, as for the markers below; nothing checks that it exists.
        if (params.startsWith(QLatin1String("url(")))
            obj->filter = UrlName(params);
    } else if (command == QLatin1String("marker-end")) {
        if (params.startsWith(QLatin1String("url(")))
            obj->markerEnd = UrlName(params);
    } else if (command == QLatin1String("marker-start")) {
        if (params.startsWith(QLatin1String("url(")))
            obj->markerStart = UrlName(params);
    } else {
        // A property with no branch above is recorded twice, by its name alone and together with
        // its value.
        addUnsupported(command);
        leaveOutProperty(command, params);
    }
}

// Gives the size in points. A bare "12" is taken as pixels and becomes 9.6. For "12px" parseUnit
// has already applied the factor 0.8, so units it knows are left out of the second scaling.
double SVGPlug::parseFontSize(const QString& text) const
{
    double v = parseUnit(text);
    const QString unit = text.right(2);
    if (unit != QLatin1String("pt") && unit != QLatin1String("cm") && unit != QLatin1String("mm")
        && unit != QLatin1String("in") && unit != QLatin1String("px"))
        v *= 0.8;
    return v;
}

// Builds the font used both for measuring and for drawing a run, so the two agree. It starts from
// the application font, which therefore supplies every property the style leaves open, and it
// needs a running QGuiApplication.
QFont SVGPlug::getFontFromStyle(const SvgStyle& style) const
{
    QFont font = QGuiApplication::font();
    // The runs are turned into painter paths, for which outline fonts are needed.
    font.setStyleStrategy(QFont::PreferOutline);
    if (!style.fontFamily.isEmpty())
        font.setFamily(style.fontFamily);
    if (style.fontStyle == QLatin1String("normal"))
        font.setStyle(QFont::StyleNormal);
    else if (style.fontStyle == QLatin1String("italic"))
        font.setStyle(QFont::StyleItalic);
    else if (style.fontStyle == QLatin1String("oblique"))
        font.setStyle(QFont::StyleOblique);
    // Weights are on the 0 to 99 scale of QFont, not the 100 to 900 of the file. parseTextNode
    // later takes everything above 57 as bold, so 63, 75 and 87 count as bold and 25 and 50 do
    // not.
    const QString& w = style.fontWeight;
    if (w == QLatin1String("normal"))
        font.setWeight(50);
    else if (w == QLatin1String("bold"))
        font.setWeight(75);
    else if (w == QLatin1String("bolder"))
        font.setWeight(63);
    else if (w == QLatin1String("lighter"))
        font.setWeight(25);
    else {
        bool ok = false;
        const int n = w.toInt(&ok);
        if (ok) {
            // Only full hundreds are mapped, so 700 gives 75, while a number such as 450 keeps the
            // weight of the application font.
            if (n == 100 || n == 200)
                font.setWeight(25);
            else if (n == 300 || n == 400)
                font.setWeight(50);
            else if (n == 500 || n == 600)
                font.setWeight(63);
            else if (n == 700 || n == 800)
                font.setWeight(75);
            else if (n == 900)
                font.setWeight(87);
        }
    }
    // Stretch is in percent of the normal width. The relative words "narrower" and "wider" get
    // fixed values, without regard to the stretch of the parent element.
    static const struct { const char* name; int stretch; } stretches[] = {
        { "normal", 100 }, { "ultra-condensed", 50 }, { "extra-condensed", 62 }, { "condensed", 75 },
        { "semi-condensed", 87 }, { "semi-expanded", 112 }, { "expanded", 125 }, { "extra-expanded", 150 },
        { "ultra-expanded", 200 }, { "narrower", 87 }, { "wider", 112 },
    };
    for (const auto& s : stretches)
        if (style.fontStretch == QLatin1String(s.name))
            font.setStretch(s.stretch);
    // An empty decoration keeps the flags of the application font; "none" matches no word and so
    // clears all three.
    if (!style.textDecoration.isEmpty()) {
        const QString& d = style.textDecoration;
        font.setUnderline(d == QLatin1String("underline"));
        font.setOverline(d == QLatin1String("overline"));
        font.setStrikeOut(d == QLatin1String("line-through"));
    }
    // Sizes from hostile files stay within what a font takes.
    const double size = std::isfinite(style.fontSize) ? std::clamp(style.fontSize, 0.0, 10000.0) : 0.0;
    // QFont takes only sizes above zero, so a zero, negative or non-finite size leaves the
    // application font's own size in place.
    if (size > 0)
        font.setPointSizeF(size);
    return font;
}
