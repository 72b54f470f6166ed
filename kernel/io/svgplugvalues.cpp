// SVG values: numbers, lengths, colours and transforms.

#include "kernel/io/svgplug.h"

#include "kernel/geometry/sccolor.h"
#include "kernel/model/gvpage.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QColor>

#include <cmath>

// Reads one number and leaves p at the first character that does not belong to it, which lets
// parseNumbersList read "10-5" as 10 and -5.
double SVGPlug::xtoDoubleC(const QChar*& p, const QChar* end)
{
    // At most 255 characters are collected, which leaves room for the closing zero.
    char buf[256];
    int n = 0;
    bool exponent = false;
    auto at = [&](QChar c) { return p < end && *p == c; };
    auto digit = [&] { return p < end && XisDigit(*p); };
    auto put = [&](char c) {
        if (n < 255)
            buf[n++] = c;
    };
    if (at(QLatin1Char('-')))
        put('-'), ++p;
    else if (at(QLatin1Char('+')))
        ++p;
    while (digit() && n < 255)
        put(char(p->unicode())), ++p;
    if (at(QLatin1Char('.')) && n < 255) {
        put('.'), ++p;
        while (digit() && n < 255)
            put(char(p->unicode())), ++p;
    }
    if ((at(QLatin1Char('e')) || at(QLatin1Char('E'))) && n < 255) {
        // An "e" without exponent digits belongs to what follows.
        const QChar* q = p + 1;
        if (q < end && (*q == QLatin1Char('+') || *q == QLatin1Char('-')))
            ++q;
        if (q < end && XisDigit(*q)) {
            exponent = true;
            put('e'), ++p;
            if (at(QLatin1Char('-')))
                put('-'), ++p;
            else if (at(QLatin1Char('+')))
                ++p;
            while (digit() && n < 255)
                put(char(p->unicode())), ++p;
        }
    }
    buf[n] = 0;
    // Up to nine characters without an exponent fit easily into an integer, and a single division
    // sets the point. "-1.25" collects 125 with two fraction digits, and 125 / 100 gives 1.25
    // before the sign is put back.
    if (!exponent && n < 10) {
        long long whole = 0;
        int fraction = -1;
        bool negative = false;
        for (int i = 0; i < n; ++i) {
            const char c = buf[i];
            if (c == '-')
                negative = true;
            else if (c == '.')
                fraction = 0;
            else {
                whole = whole * 10 + (c - '0');
                if (fraction >= 0)
                    ++fraction;
            }
        }
        double v = double(whole);
        if (fraction > 0)
            v /= std::pow(10.0, fraction);
        return negative ? -v : v;
    }
    // Longer numbers and those with an exponent go to the library conversion, and a text it
    // rejects counts as 0.
    bool ok = false;
    const double v = QByteArray(buf, n).toDouble(&ok);
    return ok ? v : 0.0;
}

// The whole text must be a number, so "12px" gives 0 and callers strip the unit first. The words
// "inf" and "nan" are accepted by Qt, so a result need not be finite.
double SVGPlug::xtoDoubleC2(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// Reads numbers separated by white space, by a comma or by nothing, and stops at the first
// character that cannot begin a number: "10,20 abc 5" gives 10 and 20.
QVector<double> SVGPlug::parseNumbersList(const QString& text)
{
    QVector<double> out;
    if (text.isEmpty())
        return out;
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    auto skipSpace = [&] {
        while (p < end && p->isSpace())
            ++p;
    };
    skipSpace();
    while (p < end && (XisDigit(*p) || *p == QLatin1Char('-') || *p == QLatin1Char('.') || *p == QLatin1Char('+'))) {
        const QChar* before = p;
        out.append(xtoDoubleC(p, end));
        // A lone sign or point reads nothing more; step over it.
        if (p == before)
            ++p;
        skipSpace();
        // Only one comma is stepped over between numbers, so a second one in a row ends the list.
        if (p < end && *p == QLatin1Char(','))
            ++p;
        skipSpace();
    }
    return out;
}

// Reads a number from a zero-terminated string and returns the position after it, one following
// space included. "-1.5e2 " gives -150.
const char* SVGPlug::getCoord(const char* p, double& value)
{
    int sign = 1;
    if (*p == '+')
        ++p;
    else if (*p == '-')
        sign = -1, ++p;
    qint64 whole = 0;
    while (*p >= '0' && *p <= '9') {
        // Further digits are stepped over but not added, which keeps the integer below 10 to the
        // power 12 and so far from overflow.
        if (whole < 100000000000LL)
            whole = whole * 10 + (*p - '0');
        ++p;
    }
    double fraction = 0, step = 0.1;
    if (*p == '.') {
        ++p;
        // Each digit counts a tenth of the one before: ".25" adds 2 times 0.1 and 5 times 0.01.
        while (*p >= '0' && *p <= '9') {
            fraction += (*p - '0') * step;
            step *= 0.1;
            ++p;
        }
    }
    int exponent = 0;
    if (*p == 'e' || *p == 'E') {
        ++p;
        int esign = 1;
        if (*p == '+')
            ++p;
        else if (*p == '-')
            esign = -1, ++p;
        while (*p >= '0' && *p <= '9') {
            // The exponent stops growing at five digits, so it cannot overflow however long the
            // text is.
            if (exponent < 10000)
                exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        exponent *= esign;
    }
    value = sign * (double(whole) + fraction) * std::pow(10.0, exponent);
    if (*p == ' ')
        ++p;
    return p;
}

// Gives a fraction: "50%" and "0.5" both return 0.5. A semicolon left at the end of a declaration
// is dropped first.
double SVGPlug::fromPercentage(const QString& text)
{
    QString s = text;
    if (s.endsWith(QLatin1Char(';')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('%'))) {
        s.chop(1);
        return xtoDoubleC2(s) / 100.0;
    }
    return xtoDoubleC2(s);
}

// Converts a length to points, 72 to the inch: "2.54cm" and "25.4mm" both give 72, and "10px"
// gives 8. Points and bare numbers pass unchanged, and text with any other unit gives 0.
double SVGPlug::parseUnit(const QString& text)
{
    static const char* const units[] = { "pt", "cm", "mm", "in", "px" };
    QString s = text;
    int unit = -1;
    for (int i = 0; i < 5; ++i) {
        if (s.endsWith(QLatin1String(units[i]))) {
            unit = i;
            s.remove(QLatin1String(units[i]));
            break;
        }
    }
    const double v = xtoDoubleC2(s);
    // The cases are positions in the units table above, so the two must be changed together.
    switch (unit) {
    case 1: return v / 2.54 * 72.0;
    case 2: return v / 25.4 * 72.0;
    case 3: return v * 72.0;
    case 4: return v * 0.8;
    default: return v;
    }
}

// Unlike parseUnit this gives pixels, not points: "3pt" becomes 4 and "1in" becomes 96.
double SVGPlug::userUnits(const QString& text)
{
    // CSS units of 96 pixels to the inch; a percentage is no length here.
    static const struct { const char* unit; double pixels; } units[] = {
        { "px", 1.0 }, { "pt", 96.0 / 72.0 }, { "pc", 16.0 }, { "mm", 96.0 / 25.4 }, { "cm", 96.0 / 2.54 }, { "in", 96.0 },
    };
    const QString s = text.trimmed();
    if (s.isEmpty() || s.endsWith(QLatin1Char('%')))
        return 0;
    // Every suffix in the table has two letters, which is what the chopping by two relies on.
    for (const auto& u : units)
        if (s.endsWith(QLatin1String(u.unit)))
            return xtoDoubleC2(s.chopped(2)) * u.pixels;
    return xtoDoubleC2(s);
}

// Lets callers compare plain names whether or not the file uses the prefix: "svg:tspan" and
// "tspan" both give "tspan". Other prefixes are kept.
QString SVGPlug::parseTagName(const QDomElement& e)
{
    QString name = e.tagName();
    if (name.startsWith(QLatin1String("svg:")))
        name.remove(0, 4);
    return name;
}

// Returns an empty rectangle when the attribute is missing or has fewer than four parts, so
// callers test the size before they use it.
QRectF SVGPlug::parseViewBox(const QDomElement& e)
{
    QString box = e.attribute(QStringLiteral("viewBox"));
    if (box.isEmpty())
        return QRectF(0, 0, 0, 0);
    const QStringList parts = box.replace(QLatin1Char(','), QLatin1Char(' ')).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 4)
        return QRectF(0, 0, 0, 0);
    // Non-finite values become 0 and the rest is limited before the fraction is cut off.
    auto trunc = [](double v) { return std::isfinite(v) ? std::trunc(std::clamp(v, -1e9, 1e9)) : 0.0; };
    const double x = xtoDoubleC2(parts[0]), y = xtoDoubleC2(parts[1]);
    const double w = xtoDoubleC2(parts[2]), h = xtoDoubleC2(parts[3]);
    const double l = trunc(x), t = trunc(y);
    // The edges are truncated, not the size. With x 0.5 and width 10.7 the left edge is 0 and the
    // right edge, 11.2, becomes 11, so the width is 11.
    return QRectF(l, t, trunc(x + w) - l, trunc(y + h) - t);
}

QSizeF SVGPlug::parseWidthHeight(const QDomElement& e)
{
    // A missing size counts as 100%, which takes the full view box, or 550 by 841 when there is no
    // usable one.
    const QString wText = e.attribute(QStringLiteral("width"), QStringLiteral("100%"));
    const QString hText = e.attribute(QStringLiteral("height"), QStringLiteral("100%"));
    const bool wPercent = wText.endsWith(QLatin1Char('%'));
    const bool hPercent = hText.endsWith(QLatin1Char('%'));
    // For a percentage this is still a fraction and is multiplied by the reference size further
    // down: "50%" with a view box 200 wide gives 0.5 and then 100.
    double w = wText.isEmpty() ? 550.0 : (wPercent ? fromPercentage(wText) : parseUnit(wText));
    double h = hText.isEmpty() ? 841.0 : (hPercent ? fromPercentage(hText) : parseUnit(hText));
    double vw = 550.0, vh = 841.0;
    if (!e.attribute(QStringLiteral("viewBox")).isEmpty()) {
        const QRectF box = parseViewBox(e);
        // A view box counts only when both its sides are positive.
        if (box.width() > 0 && box.height() > 0)
            vw = box.width(), vh = box.height();
    }
    if (wPercent)
        w *= vw;
    if (hPercent)
        h *= vh;
    // Sizes from hostile files stay finite and positive.
    if (!std::isfinite(w) || w < 0)
        w = 0;
    if (!std::isfinite(h) || h < 0)
        h = 0;
    // Oversized drawings are shrunk so that the longer side becomes 842 and the proportions stay:
    // 20000 by 10000 gives 842 by 421.
    if (w > 10000 || h > 10000) {
        const double f = 842.0 / std::max(w, h);
        w *= f;
        h *= f;
    }
    return QSizeF(w, h);
}

// Expects five parts between the brackets, a leading one that is not used and four colour values.
// Anything else returns an empty string, on which parseColor goes on to read the text as an
// ordinary colour.
QString SVGPlug::parseIccColor(const QString& text)
{
    const int at = text.indexOf(QLatin1String("icc-color"));
    if (at < 0)
        return QString();
    const int open = text.indexOf(QLatin1Char('('), at);
    const int close = text.indexOf(QLatin1Char(')'), at);
    if (open < 0 || close < 0 || close < open)
        return QString();
    QStringList parts = text.mid(open + 1, close - open - 1).trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parts.size() != 5)
        return QString();
    double v[4];
    for (int i = 0; i < 4; ++i) {
        QString part = parts[i + 1];
        // A percentage is turned into a fraction as text first, so "50%" and "0.5" reach the
        // conversion in the same form.
        if (part.contains(QLatin1Char('%'))) {
            part.chop(1);
            part = QString::number(xtoDoubleC2(part) / 100.0, 'g', 6);
        }
        v[i] = xtoDoubleC2(part);
    }
    ScColor color;
    color.setColorF(v[0], v[1], v[2], v[3]);
    color.setSpotColor(false);
    color.setRegistrationColor(false);
    const QString name = QStringLiteral("FromSVG") + color.name();
    if (!targetPage)
        return name;
    // This has to be asked before the colour is added, since afterwards the name may be there in
    // either case.
    const bool existed = targetPage->m_aColorList.contains(name);
    const QString key = targetPage->m_aColorList.tryAddColor(name, color);
    if (key == name && (!existed || newColourNameSet.contains(name)))
        noteNewColour(name);
    return key;
}

// Returns the key of a colour in the page's list and adds the colour if needed. Without a target
// page only the name is built and nothing is stored.
QString SVGPlug::parseColor(const QString& text)
{
    if (text.length() > 11 && text.contains(QLatin1String("icc-color"))) {
        const QString key = parseIccColor(text);
        if (!key.isEmpty())
            return key;
    }
    QColor c;
    if (text.startsWith(QLatin1String("rgb("))) {
        const QStringList parts = text.trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Fewer than three parts is no colour; it reads as black.
        if (parts.size() >= 3) {
            // Splitting "rgb(255, 50%, 0)" at the commas leaves "rgb(" on the first part and the
            // closing bracket on the last; both are cut off here.
            QString comp[3] = { parts[0].mid(4), parts[1], parts[2] };
            comp[2].chop(1);
            int v[3];
            for (int i = 0; i < 3; ++i) {
                QString s = comp[i].trimmed();
                if (s.contains(QLatin1Char('%'))) {
                    s.chop(1);
                    // A percentage is scaled to 255 and its fraction dropped, so 50% gives 127.
                    // The limit keeps the conversion to an integer defined for huge numbers.
                    const double d = xtoDoubleC2(s) * 255.0 / 100.0;
                    s = QString::number(qint64(std::isfinite(d) ? std::clamp(d, -1e9, 1e9) : 0.0));
                }
                bool ok = false;
                v[i] = s.trimmed().toInt(&ok);
                if (!ok)
                    v[i] = 0;
            }
            c.setRgb(v[0], v[1], v[2], 255);
        }
    } else {
        c.setNamedColor(text.trimmed());
    }
    ScColor color;
    color.fromQColor(c);
    color.setSpotColor(false);
    color.setRegistrationColor(false);
    // The name comes from the colour's value, so "red", "#f00" and "rgb(255,0,0)" all share one
    // entry, FromSVG#ff0000. Text that gives no valid colour shares the entry for black.
    const QString name = QStringLiteral("FromSVG") + (c.isValid() ? c.name() : QStringLiteral("#000000"));
    if (!c.isValid())
        color.setRgbColor(0, 0, 0);
    if (!targetPage)
        return name;
    // Names the page held before the import are not the import's own.
    const bool existed = targetPage->m_aColorList.contains(name);
    const QString key = targetPage->m_aColorList.tryAddColor(name, color);
    // A colour is noted as the import's own only if the list kept it under this name, and the name
    // was either new or already noted by this import.
    if (key == name && (!existed || newColourNameSet.contains(name)))
        noteNewColour(name);
    return key;
}

QColor SVGPlug::colorOfKey(const QString& key)
{
    if (!targetPage)
        return QColor(0, 0, 0);
    ColorList& table = targetPage->m_aColorList;
    // A key the list does not hold is added with a default colour and noted as new, so a call that
    // only asks for a colour can change the page.
    if (!table.contains(key)) {
        table.insert(key, ScColor());
        noteNewColour(key);
    }
    return xgetRGBColor(table.value(key), targetPage);
}

void SVGPlug::noteNewColour(const QString& name)
{
    // The list gets an entry for each call, repeats included, while the set holds each name once
    // and answers the lookups in parseColor and parseIccColor.
    newColourNames.append(name);
    newColourNameSet.insert(name);
}

// Turns a list of transform functions into one matrix. Empty text, or text with no readable
// function, gives the identity.
QTransform SVGPlug::parseTransform(const QString& text)
{
    QTransform result;
    if (text.isEmpty())
        return result;
    const QStringList pieces = text.simplified().split(QLatin1Char(')'), Qt::SkipEmptyParts);
    for (const QString& piece : pieces) {
        QTransform t;
        const QStringList parts = piece.split(QLatin1Char('('), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        QString name = parts[0].trimmed().toLower();
        if (name.startsWith(QLatin1Char(';')) || name.startsWith(QLatin1Char(',')))
            name.remove(0, 1);
        const QVector<double> p = parseNumbersList(parts.size() > 1 ? parts[1].simplified() : QString());
        const int n = p.size();
        bool ok = true;
        // Functions with too few numbers are skipped; the rest still applies.
        if (name == QLatin1String("rotate") && n >= 1) {
            // With a centre, as in rotate(90, 50, 50), the origin is moved to the centre, turned
            // and moved back, so the point 50, 50 stays where it is.
            if (n == 3) {
                t.translate(p[1], p[2]);
                t.rotate(p[0]);
                t.translate(-p[1], -p[2]);
            } else {
                t.rotate(p[0]);
            }
        } else if (name == QLatin1String("translate") && n >= 1) {
            // A missing second number means 0 for a shift, but the same factor as the first for a
            // scale.
            t.translate(p[0], n == 2 ? p[1] : 0.0);
        } else if (name == QLatin1String("scale") && n >= 1) {
            t.scale(p[0], n == 2 ? p[1] : p[0]);
        } else if (name == QLatin1String("skewx") && n >= 1) {
            // Angles are in degrees, while std::tan takes radians: skewx(45) shears by 1.
            t.shear(std::tan(p[0] * M_PI / 180.0), 0);
        } else if (name == QLatin1String("skewy") && n >= 1) {
            t.shear(0, std::tan(p[0] * M_PI / 180.0));
        } else if (name == QLatin1String("matrix") && n > 5) {
            t = QTransform(p[0], p[1], p[2], p[3], p[4], p[5]);
        } else {
            ok = false;
        }
        // The new function goes in front, so the one written last acts on a point first. Under
        // "translate(10,0) scale(2)" an x of 1 becomes 2 and then 12.
        if (ok)
            result = t * result;
    }
    return result;
}

void SVGPlug::setupTransform(const QDomElement& e)
{
    SvgStyle* gc = top();
    const QString text = e.attribute(QStringLiteral("transform"));
    // The element's own transform acts first and the one of the context around it afterwards;
    // swapping the factors would move nested elements. The element's context must already be on
    // top of the stack.
    if (gc && !text.isEmpty())
        gc->matrix = parseTransform(text) * gc->matrix;
}

// ---------------------------------------------------------------------------
// Colours and matrices

void xgetRGBValues(const ScColor& color, CGVPage*, RGBColor& rgb)
{
    switch (color.getColorModel()) {
    case ScColor::colorModelRGB: {
        double r = 0, g = 0, b = 0;
        color.getRGB(&r, &g, &b);
        // Channels run from 0 to 1 and are rounded to the nearest step of 255, so 0.5 gives 128.
        auto round = [](double v) { return int(std::floor(v * 255.0 + 0.5)); };
        rgb.r = round(r);
        rgb.g = round(g);
        rgb.b = round(b);
        break;
    }
    case ScColor::colorModelCMYK:
        rgb.r = rgb.g = rgb.b = 0;
        break;
    default:
        break;
    }
}

QColor xgetRGBColor(const ScColor& color, CGVPage* page)
{
    RGBColor rgb;
    xgetRGBValues(color, page, rgb);
    // QColor treats a channel outside 0 to 255 as invalid, hence the limits.
    return QColor(std::clamp(rgb.r, 0, 255), std::clamp(rgb.g, 0, 255), std::clamp(rgb.b, 0, 255));
}

// Returns the angle in radians if the matrix is a rotation with a uniform scale, and def for
// everything else, such as mirrored, sheared or flattened matrices.
double getRotationFromMatrix(const QTransform& m, double def)
{
    const double s = std::sqrt(std::fabs(m.determinant()));
    // Written as a negation so that a NaN also ends here, before the divisions.
    if (!(s > 1e-7))
        return def;
    const double a = m.m11() / s, b = m.m12() / s, c = m.m21() / s, d = m.m22() / s;
    // In a rotation no entry exceeds 1 once the scale is divided out. A scale of 2 by 1 gives 1.41
    // for the first entry and is turned away.
    if (std::fabs(a) > 1 || std::fabs(b) > 1 || std::fabs(c) > 1 || std::fabs(d) > 1)
        return def;
    const QTransform r(a, b, c, d, 0, 0);
    if (!(std::fabs(r.determinant() - 1) < 1e-5 && b == -c))
        return def;
    const double angle = std::acos(a);
    // The cosine alone cannot tell the direction, so the sign comes from m21. A matrix made with
    // rotate(90) has -1 there and gives minus half pi.
    return c >= 0 ? angle : -angle;
}

// Measures how long the two unit vectors become. Shifts cancel out, and since lengths are never
// negative, a mirrored axis looks like a plain one.
void getScaleFromMatrix(const QTransform& m, double& sx, double& sy)
{
    const QLineF x = m.map(QLineF(0, 0, 1, 0));
    const QLineF y = m.map(QLineF(0, 0, 0, 1));
    sx = x.length();
    sy = y.length();
}

double getRotationDFromMatrix(const QTransform& m)
{
    // The angle is in degrees from 0 up to 360 and counts counter-clockwise on a y axis that
    // points down, so a matrix made with rotate(90) gives 270.
    return m.map(QLineF(0, 0, 1, 0)).angle();
}

void getTransformValuesFromMatrix(const QTransform& m, double& scaleX, double& scaleY, double& rotation,
                                  double& dx, double& dy)
{
    getScaleFromMatrix(m, scaleX, scaleY);
    rotation = getRotationDFromMatrix(m);
    // The origin is moved only by the translation, so its image is the shift itself.
    const QPointF o = m.map(QPointF(0, 0));
    dx = o.x();
    dy = o.y();
}

bool compareDouble(double a, double b)
{
    // Within this range values are equal when their first four decimals agree after truncation.
    // 1.23451 and 1.23458 match, but 1.23459 and 1.23461 do not, though they lie closer together.
    // Outside it the comparison is exact.
    if (a > -21473 && a < 21474 && b > -21473 && b < 21474)
        return qint64(a * 10000) == qint64(b * 10000);
    return a == b;
}

double constrainAngle(double angle, double step)
{
    // Only one turn is added, so the angle should not lie below -360; the step must not be zero.
    if (angle < 0)
        angle += 360;
    const double q = std::floor(angle / step + 0.5);
    const double r = q * step;
    // With a step of 15, 50 snaps to 45 and 355 snaps to 360, which is returned as 0 so that a
    // full turn has one value.
    return r == 360 ? 0 : r;
}
