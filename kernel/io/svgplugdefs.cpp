// SVG import: gradients, patterns, markers, clip paths and filters.

#include "kernel/io/svgplug.h"

#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"

#include <cmath>

// Turns SVG definition elements into entries of lookup tables keyed by their id, for other
// elements to find by name. Gradients and patterns share gradientTable, where the type tells them
// apart: 6 is linear, 7 radial and 8 a pattern. Pattern and marker content is parsed into shapes
// that the importer owns, and the target page, when there is one, gets a named entry for it. Clip
// paths and filters have a table each, which the two Attr methods search for the id inside a
// url(#id) attribute. A gradient's href copies values only from an entry already in the table, so
// the order of definitions matters.
void SVGPlug::parseGradient(const QDomElement& e)
{
    FPGradientHelper r;
    r.gradient.clearStops();
    r.gradient.setRepeatMethod(0);
    // Dropping the first character turns "#a" into the table key "a". A missing attribute gives an
    // empty string, which counts as no reference.
    const QString href = e.attribute(QStringLiteral("xlink:href")).mid(1);
    if (!href.isEmpty()) {
        if (gradientTable.contains(href)) {
            r = gradientTable.value(href);
        }
        // Set after the copy, which would otherwise leave the target's own reference in place of
        // the target's id.
        r.reference = href;
    }
    const QString id = e.attribute(QStringLiteral("id"));
    // A gradient naming itself refers to nothing.
    if (r.reference == id)
        r.reference.clear();
    if (parseTagName(e) == QLatin1String("linearGradient")) {
        // Writes only when the attribute is present, so a coordinate and flag copied through the
        // href survive where this element is silent.
        auto read = [&](const char* name, double& v, bool& valid) {
            if (e.hasAttribute(QLatin1String(name))) {
                v = parseUnit(e.attribute(QLatin1String(name)));
                valid = true;
            }
        };
        read("x1", r.x1, r.x1Valid);
        read("y1", r.y1, r.y1Valid);
        read("x2", r.x2, r.x2Valid);
        read("y2", r.y2, r.y2Valid);
        // A copied radial gradient may have brought a focus with it, which a linear one does not
        // use.
        r.fx = 0;
        r.fy = 0;
        r.type = 6;
        r.typeValid = true;
    } else {
        auto read = [&](const char* name, bool* valid) {
            if (!e.hasAttribute(QLatin1String(name)))
                return 0.0;
            if (valid)
                *valid = true;
            return parseUnit(e.attribute(QLatin1String(name)));
        };
        const double cx = read("cx", &r.x1Valid);
        const double cy = read("cy", &r.y1Valid);
        const double rad = read("r", &r.x2Valid);
        // A focus coordinate that is not given falls back to the centre.
        double fx = e.hasAttribute(QStringLiteral("fx")) ? read("fx", nullptr) : cx;
        double fy = e.hasAttribute(QStringLiteral("fy")) ? read("fy", nullptr) : cy;
        const double d2 = (fx - cx) * (fx - cx) + (fy - cy) * (fy - cy);
        // A focus outside the circle is pulled back onto its edge along the line to the centre.
        // With centre (0, 0), radius 5 and focus (6, 8), d2 is 100 against 25, d is 10 and the
        // focus becomes (3, 4). Here d is above zero, so the division holds even for a zero
        // radius.
        if (d2 > rad * rad) {
            const double d = std::sqrt(d2);
            fx = cx + (fx - cx) * rad / d;
            fy = cy + (fy - cy) * rad / d;
        }
        r.x1 = cx;
        r.y1 = cy;
        // The radius is kept as a point on the circle, not as a length: centre (10, 20) and radius
        // 5 store (15, 20). The fill code measures from the centre to this point, after mapping
        // both when it needs page lengths.
        r.x2 = cx + rad;
        r.y2 = cy;
        r.fx = fx;
        r.fy = fy;
        r.fxValid = r.fyValid = r.y2Valid = true;
        r.type = 7;
        r.typeValid = true;
    }
    const QString units = e.attribute(QStringLiteral("gradientUnits"));
    // False covers both objectBoundingBox and a missing attribute; userSpaceValid keeps the two
    // apart.
    r.userSpace = units == QLatin1String("userSpaceOnUse");
    r.userSpaceValid = !units.isEmpty();
    const QString transform = e.attribute(QStringLiteral("gradientTransform"));
    r.matrixValid = !transform.isEmpty();
    if (r.matrixValid)
        r.matrix = parseTransform(transform);
    const QString spread = e.attribute(QStringLiteral("spreadMethod"));
    // RampAt reads these numbers: 1 mirrors the ramp, 2 restarts it, and 0 holds the end colours.
    r.gradient.setRepeatMethod(spread == QLatin1String("reflect") ? 1 : spread == QLatin1String("repeat") ? 2 : 0);
    // Must come before the table entry is written, since it fills r through the pointer and may
    // set gradientValid.
    parseColorStops(&r, e);
    gradientTable[id] = r;
    // The flag may also have come through the href, so a gradient with no stops of its own can
    // still reach the page.
    if (r.gradientValid && targetPage) {
        QString name = id;
        if (targetPage->addGradient(name, r.gradient))
            newGradientNames.append(name);
        gradientNameMap[id] = name;
    }
}

void SVGPlug::parseColorStops(FPGradientHelper* r, const QDomElement& e)
{
    QString color = QStringLiteral("Black");
    double offset = 0;
    SvgStyle svgStyle;
    // Read from the gradient element itself, to resolve a stop whose colour is currentColor.
    parseStyle(&svgStyle, e);
    QVector<VColorStop> stops;
    // Only stop elements are stops: the white space and comments between
    // them are not.
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QDomElement stop = n.toElement();
        if (parseTagName(stop) != QLatin1String("stop"))
            continue;
        QString text = stop.attribute(QStringLiteral("offset"));
        // Percentages and plain numbers end on the same scale: "25%" and "0.25" both give 0.25.
        if (text.contains(QLatin1Char('%'))) {
            text.chop(1);
            offset = xtoDoubleC2(text) / 100.0;
        } else {
            offset = xtoDoubleC2(text);
        }
        if (!std::isfinite(offset))
            offset = 0;
        double opacity = stop.hasAttribute(QStringLiteral("stop-opacity"))
                             ? fromPercentage(stop.attribute(QStringLiteral("stop-opacity")))
                             : 1.0;
        if (stop.hasAttribute(QStringLiteral("stop-color"))) {
            const QString c = stop.attribute(QStringLiteral("stop-color"));
            color = c == QLatin1String("currentColor") ? svgStyle.currentColor : parseColor(c);
        } else if (!stop.hasAttribute(QStringLiteral("style"))) {
            color = QStringLiteral("Black");
        }
        // The style's declarations win over the attributes, as in every
        // other element.
        const QStringList parts = stop.attribute(QStringLiteral("style")).simplified().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& part : parts) {
            const QStringList pieces = part.split(QLatin1Char(':'), Qt::SkipEmptyParts);
            // A declaration without a value, such as "stop-color:", splits into one piece and is
            // passed over.
            if (pieces.size() < 2)
                continue;
            const QString name = pieces[0].trimmed(), value = pieces[1].trimmed();
            if (name == QLatin1String("stop-color"))
                color = value == QLatin1String("currentColor") ? svgStyle.currentColor : parseColor(value);
            else if (name == QLatin1String("stop-opacity"))
                opacity = fromPercentage(value);
        }
        // Checked after the style has been read, so a bad number from either source counts as
        // opaque.
        if (!std::isfinite(opacity))
            opacity = 1.0;
        stops.append(VColorStop(offset, 0.5, colorOfKey(color), opacity, color, 100));
        // One stop is enough; carryGradientFill paints such a ramp as a plain colour.
        r->gradientValid = true;
    }
    r->gradient.addStops(stops);
    if (r->gradientValid)
        r->gradient.filterStops();
}

// Leaves two results: a page pattern built from the content, and a type 8 entry in gradientTable
// that lets a fill find the pattern by id like a gradient. The second is written even when the
// content yields no shapes.
void SVGPlug::parsePattern(const QDomElement& e)
{
    FPGradientHelper r;
    const QString href = e.attribute(QStringLiteral("xlink:href")).mid(1);
    if (!href.isEmpty()) {
        if (gradientTable.contains(href)) {
            const FPGradientHelper& o = gradientTable[href];
            r.type = o.type;
            r.gradientValid = o.gradientValid;
            r.typeValid = o.typeValid;
            r.matrix = o.matrix;
            r.matrixValid = o.matrixValid;
        }
        r.reference = href;
    }
    const QString id = e.attribute(QStringLiteral("id"));
    if (id.isEmpty())
        return;
    if (r.reference == id)
        r.reference.clear();
    // A refused entry ends the work here. After an accepted one there is no return before
    // leaveReference, and a new early exit would have to call it too.
    if (!enterReference(id))
        return;
    // Starts high so that the first shape's edge replaces it in the minimum below.
    shapeMinX = 999999;
    shapeMinY = 999999;
    const double width = parseUnit(e.attribute(QStringLiteral("width"), QStringLiteral("0")));
    const double height = parseUnit(e.attribute(QStringLiteral("height"), QStringLiteral("0")));
    QList<CGVDrawShape*> shapes = parseGroup(e);
    if (!shapes.isEmpty()) {
        for (CGVDrawShape* s : qAsConst(shapes)) {
            const GVPRect b = s->GetSnapRect();
            shapeMinX = std::min<double>(shapeMinX, b.left);
            shapeMinY = std::min<double>(shapeMinY, b.top);
        }
        ScPattern p;
        // Only content reaching left of or above the origin needs an offset: left edges of 4 and
        // -3 give -3, while 2 and 5 give 0.
        p.xoffset = shapeMinX < 0 ? shapeMinX : 0;
        p.yoffset = shapeMinY < 0 ? shapeMinY : 0;
        p.width = width;
        p.height = height;
        p.items.append(shapes.first());
        // The importer owns the tiles; the page entry only names them.
        m_aOwnedShapes.append(shapes);
        if (targetPage) {
            QString name = id;
            targetPage->addPattern(name, p);
            newPatternNames.append(name);
            patternNameMap[id] = name;
        }
    }
    // Lets a later reference find the element by its id.
    idTable[id] = e;
    const QString transform = e.attribute(QStringLiteral("patternTransform"));
    r.matrixValid = !transform.isEmpty();
    if (r.matrixValid)
        r.matrix = parseTransform(transform);
    r.gradientValid = true;
    r.gradient.clearStops();
    r.gradient.setRepeatMethod(0);
    r.type = 8;
    r.typeValid = true;
    gradientTable[id] = r;
    leaveReference(id);
}

// Stores the marker's content as a page pattern, with its reference point and size beside it in
// markerTable. The early return comes before setupNode, so the context is popped only when it was
// set up.
void SVGPlug::parseMarker(const QDomElement& e)
{
    const QString id = e.attribute(QStringLiteral("id"));
    if (id.isEmpty() || !enterReference(id))
        return;
    shapeMinX = 999999;
    shapeMinY = 999999;
    markerDesc desc;
    desc.refX = parseUnit(e.attribute(QStringLiteral("refX"), QStringLiteral("0")));
    desc.refY = parseUnit(e.attribute(QStringLiteral("refY"), QStringLiteral("0")));
    desc.markerWidth = parseUnit(e.attribute(QStringLiteral("markerWidth"), QStringLiteral("3")));
    desc.markerHeight = parseUnit(e.attribute(QStringLiteral("markerHeight"), QStringLiteral("3")));
    setupNode(e);
    // The content is laid out in the marker's own coordinates, free of any transform in force
    // where it is defined.
    top()->matrix = QTransform();
    QList<CGVDrawShape*> shapes = parseGroup(e);
    if (!shapes.isEmpty()) {
        ScPattern p;
        p.doc = targetPage;
        CGVDrawShape* s = shapes.first();
        const GVPRect b = s->GetSnapRect();
        // Shifts the shape by its frame's corner, so that the frame starts at (0, 0). The frame
        // was read before the move, but width and height are differences and stay right: edges at
        // 5 and 17 give 12.
        s->MoveTo(s->xPos() - b.left, s->yPos() - b.top);
        p.width = double(b.right) - b.left;
        p.height = double(b.bottom) - b.top;
        // The content is the importer's; it is freed with it.
        m_aOwnedShapes.append(shapes);
        if (targetPage) {
            QString name = id;
            targetPage->addPattern(name, p);
            newPatternNames.append(name);
            patternNameMap[id] = name;
            // Keyed by the page's pattern name, not by the SVG id; patternNameMap leads from one
            // to the other.
            markerTable[name] = desc;
        }
    }
    idTable[id] = e;
    popContext();
    leaveReference(id);
}

// Builds one outline from the first child element, following use elements to their target. Only
// path and rect add points; with anything else the outline stays empty and no entry is made.
void SVGPlug::parseClipPath(const QDomElement& e)
{
    const QString id = e.attribute(QStringLiteral("id"));
    if (id.isEmpty())
        return;
    YPLXPolygon o;
    QDomElement c = e.firstChildElement();
    // A chain of uses ends at a cycle or a bound.
    QSet<QString> visited;
    while (!c.isNull() && c.nodeName() == QLatin1String("use")) {
        const QString href = c.attribute(QStringLiteral("xlink:href")).mid(1);
        if (visited.contains(href) || visited.size() > kMaxReferenceDepth) {
            addUnsupported(QStringLiteral("reference cycle"));
            c = QDomElement();
            break;
        }
        visited.insert(href);
        // An unknown id gives a null element, which ends the loop and then the method.
        c = idTable.value(href);
    }
    if (c.isNull())
        return;
    if (c.nodeName() == QLatin1String("path")) {
        o.ParsePathSvg(c.attribute(QStringLiteral("d")), true);
    } else if (c.nodeName() == QLatin1String("rect")) {
        const double x = parseUnit(c.attribute(QStringLiteral("x"), QStringLiteral("0.0")));
        const double y = parseUnit(c.attribute(QStringLiteral("y"), QStringLiteral("0.0")));
        const double w = parseUnit(c.attribute(QStringLiteral("width")));
        const double h = parseUnit(c.attribute(QStringLiteral("height")));
        // Each side is a curve whose control points lie on its ends, which makes it straight. The
        // four run from the top left corner through the top right and back to the start, closing
        // the outline.
        o.addQuadPoint(x, y, x, y, x + w, y, x + w, y);
        o.addQuadPoint(x + w, y, x + w, y, x + w, y + h, x + w, y + h);
        o.addQuadPoint(x + w, y + h, x + w, y + h, x, y + h, x, y + h);
        o.addQuadPoint(x, y + h, x, y + h, x, y, x, y);
    }
    if (c.hasAttribute(QStringLiteral("transform")))
        o.map(parseTransform(c.attribute(QStringLiteral("transform"))));
    // Fewer than two points enclose nothing, so the id stays unlisted and parseClipPathAttr
    // returns an empty outline for it.
    if (o.size() > 1)
        clipPathTable[id] = o;
}

// The caller's outline is always replaced, and is empty when there is no url(...) value or the id
// is not in the table.
void SVGPlug::parseClipPathAttr(const QDomElement& e, YPLXPolygon& outline)
{
    outline = YPLXPolygon();
    const QString attr = e.attribute(QStringLiteral("clip-path"));
    if (!attr.startsWith(QLatin1String("url(")))
        return;
    const int hash = attr.indexOf(QLatin1Char('#'));
    const int close = attr.lastIndexOf(QLatin1Char(')'));
    // Takes the text between the hash and the last bracket: in "url(#clip1)" they stand at 4 and
    // 10, so five characters from 5 give "clip1".
    const QString key = attr.mid(hash + 1, close - hash - 1);
    if (clipPathTable.contains(key))
        outline = clipPathTable.value(key);
}

void SVGPlug::parseFilter(const QDomElement& e)
{
    const QString id = e.attribute(QStringLiteral("id"));
    if (id.isEmpty())
        return;
    filterSpec spec;
    const QDomElement first = e.firstChildElement();
    // A filter without children gives a null element with an empty tag name, so the spec keeps its
    // defaults and is stored all the same.
    if (first.tagName() == QLatin1String("feBlend")) {
        const QString mode = first.attribute(QStringLiteral("mode"));
        if (mode == QLatin1String("darken"))
            spec.blendMode = 1;
        else if (mode == QLatin1String("lighten"))
            spec.blendMode = 2;
        else if (mode == QLatin1String("multiply"))
            spec.blendMode = 3;
        else if (mode == QLatin1String("screen"))
            spec.blendMode = 4;
    }
    filterTable[id] = spec;
    idTable[id] = e;
}

void SVGPlug::parseFilterAttr(const QDomElement& e, CGVDrawShape*)
{
    // Filters are read but give shapes nothing.
    const QString attr = e.attribute(QStringLiteral("filter"));
    if (attr.startsWith(QLatin1String("url("))) {
        // The id is cut out as in parseClipPathAttr, and value() leaves the table unchanged when
        // the id is unknown.
        const int hash = attr.indexOf(QLatin1Char('#'));
        const int close = attr.lastIndexOf(QLatin1Char(')'));
        (void)filterTable.value(attr.mid(hash + 1, close - hash - 1));
    }
}
