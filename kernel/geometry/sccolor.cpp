/*
 * Converts colours between integer, fractional RGB and HSV forms, and keeps page colours in the
 * model they were set in. Setters store fractions and mark the model; the plain getters hand back
 * those fractions, scaled to 255 for integers, whatever the model, while the raw RGB getters
 * convert. Names are built from the same components as hexadecimal pairs. Because the integer
 * setters do not clamp, range limits are applied by some of the outputs and not by others.
 */
#include "kernel/geometry/sccolor.h"

#include <QtCore/QDebug>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <cmath>

namespace {

// Below 1 the larger of the value and 0; anything else, NaN included, 1.
double clamp01(double v)
{
    return v < 1 ? (v > 0 ? v : 0.0) : 1.0;
}

// Rounds to the nearest step, halves upward: 0.5 becomes 127.5 and then 128. It does not clamp, so
// callers that need 0 to 255 limit the value themselves.
int to255(double v)
{
    return int(std::floor(v * 255 + 0.5));
}

// Two hexadecimal digits at least; values outside 0..255 as they come.
QString hex2(int v)
{
    QString s = v < 0 ? QLatin1Char('-') + QString::number(-qint64(v), 16) : QString::number(v, 16);
    if (s.length() < 2)
        s.prepend(QLatin1Char('0'));
    return s;
}

// A pair that does not parse as hexadecimal counts as 0 instead of rejecting the whole name.
int hexPair(const QString& text, int at)
{
    bool ok = false;
    const int v = text.mid(at, 2).toInt(&ok, 16);
    return ok ? v : 0;
}

} // namespace

void RGBColor::getRgb(RGBColorF& out) const
{
    out.r = r / 255.0;
    out.g = g / 255.0;
    out.b = b / 255.0;
}

void RGBColorF::getRgb(RGBColor& out) const
{
    out.r = to255(clamp01(r));
    out.g = to255(clamp01(g));
    out.b = to255(clamp01(b));
}

// Works on clamped copies of the channels. For red 1, green 0, blue 0.5 the spread is 1, the hue
// is -30 + 360 = 330 degrees, stored as 0.9167, and saturation and value are both 1.
void RGBColorF::toHsv(HSVColorF& out) const
{
    const double red = clamp01(r), green = clamp01(g), blue = clamp01(b);
    const double hi = std::max(red, std::max(green, blue));
    const double lo = std::min(red, std::min(green, blue));
    const double d = hi - lo;
    double hue = 0;
    // Greys have no spread to divide by; their hue stays 0.
    if (hi != lo) {
        if (hi == red)
            hue = std::fmod(60 * (green - blue) / d + 360, 360) / 360;
        else if (hi == green)
            hue = (60 * (blue - red) / d + 120) / 360;
        else
            hue = (60 * (red - green) / d + 240) / 360;
    }
    out.h = hue;
    // Black would divide by zero, so its saturation is set to 0.
    out.s = hi == 0 ? 0 : 1 - lo / hi;
    out.v = hi;
}

// Splits the colour circle into six sectors; i is the sector and f the position within it. Hue
// 0.25 at full saturation and value gives x = 1.5, sector 1, f = 0.5 and so red 0.5, green 1, blue
// 0.
void HSVColorF::toRgb(RGBColorF& out) const
{
    const double hue = clamp01(h), sat = clamp01(s), val = clamp01(v);
    const double p = (1 - sat) * val;
    if (hue == 1) {
        out.r = val, out.g = p, out.b = p;
        return;
    }
    const double x = 6 * hue;
    const int i = int(x) % 6;
    const double f = x - int(x);
    const double q = (1 - sat * f) * val;
    const double t = (1 - sat * (1 - f)) * val;
    switch (i) {
    case 0: out.r = val, out.g = t, out.b = p; break;
    case 1: out.r = q, out.g = val, out.b = p; break;
    case 2: out.r = p, out.g = val, out.b = t; break;
    case 3: out.r = p, out.g = q, out.b = val; break;
    case 4: out.r = t, out.g = p, out.b = val; break;
    default: out.r = val, out.g = p, out.b = q; break;
    }
}

// Needs no clamp of its own, since the other overload limits hue, saturation and value before it
// computes.
void HSVColorF::toRgb(RGBColor& out) const
{
    RGBColorF f;
    toRgb(f);
    out.r = to255(f.r);
    out.g = to255(f.g);
    out.b = to255(f.b);
}

ScColor::ScColor() = default;

// The number and type of arguments choose the model: four integers mean CMYK, three integers RGB,
// three doubles Lab.
ScColor::ScColor(int c, int m, int y, int k)
    : cr(0)
    , mg(0)
    , yb(0)
{
    setColor(c, m, y, k);
}

ScColor::ScColor(int r, int g, int b)
    : cr(0)
    , mg(0)
    , yb(0)
{
    setRgbColor(r, g, b);
}

// The shared components keep their member defaults here, and those are what getRawRGBColor works
// from for such a colour.
ScColor::ScColor(double L, double a, double b)
    : labL(L)
    , labA(a)
    , labB(b)
    , colorModel(colorModelLab)
{
}

void ScColor::setColor(int c, int m, int y, int kk)
{
    colorModel = colorModelCMYK;
    cr = c / 255.0;
    mg = m / 255.0;
    yb = y / 255.0;
    k = kk / 255.0;
}

void ScColor::setColorF(double c, double m, double y, double kk)
{
    cr = clamp01(c);
    mg = clamp01(m);
    yb = clamp01(y);
    k = clamp01(kk);
    colorModel = colorModelCMYK;
}

// Out-of-range input survives: 300 is stored as about 1.18 and getRGB returns 300 again. The black
// component is left alone, as RGB does not use it.
void ScColor::setRgbColor(int r, int g, int b)
{
    colorModel = colorModelRGB;
    cr = r / 255.0;
    mg = g / 255.0;
    yb = b / 255.0;
}

void ScColor::setRgbColorF(double r, double g, double b)
{
    cr = clamp01(r);
    mg = clamp01(g);
    yb = clamp01(b);
    colorModel = colorModelRGB;
}

void ScColor::setLabColor(double L, double a, double b)
{
    colorModel = colorModelLab;
    labL = L;
    labA = a;
    labB = b;
}

// A colour in any spec but CMYK is read through its RGB channels; alpha is not kept.
void ScColor::fromQColor(const QColor& color)
{
    if (color.spec() == QColor::Cmyk) {
        setColor(color.cyan(), color.magenta(), color.yellow(), color.black());
    } else {
        setRgbColor(color.red(), color.green(), color.blue());
    }
}

// The length alone selects the model, and the first character is skipped without being checked.
void ScColor::setNamedColor(const QString& name)
{
    if (name.length() == 9)
        setColor(hexPair(name, 1), hexPair(name, 3), hexPair(name, 5), hexPair(name, 7));
    else if (name.length() == 7)
        setRgbColor(hexPair(name, 1), hexPair(name, 3), hexPair(name, 5));
}

// A model mismatch is only logged; the outputs are still filled with the stored components,
// whatever they mean in the colour's own model.
void ScColor::getRGB(int* r, int* g, int* b) const
{
    if (colorModel != colorModelRGB)
        qDebug("calling getRGB with a cmyk color");
    *r = to255(cr);
    *g = to255(mg);
    *b = to255(yb);
}

void ScColor::getRGB(double* r, double* g, double* b) const
{
    if (colorModel != colorModelRGB)
        qDebug("calling getRGB with a cmyk color");
    *r = cr;
    *g = mg;
    *b = yb;
}

void ScColor::getCMYK(int* c, int* m, int* y, int* kk) const
{
    if (colorModel != colorModelCMYK)
        qDebug("calling getCMYK with a rgb color");
    *c = to255(cr);
    *m = to255(mg);
    *y = to255(yb);
    *kk = to255(k);
}

void ScColor::getCMYK(double* c, double* m, double* y, double* kk) const
{
    if (colorModel != colorModelCMYK)
        qDebug("calling getCMYK with a rgb color");
    *c = cr;
    *m = mg;
    *y = yb;
    *kk = k;
}

void ScColor::getLab(double* L, double* a, double* b) const
{
    if (colorModel != colorModelLab)
        qDebug("calling getLab with a non Lab color");
    *L = labL;
    *a = labA;
    *b = labB;
}

void ScColor::getRawRGBColor(RGBColorF* rgb) const
{
    if (colorModel == colorModelRGB) {
        rgb->r = cr, rgb->g = mg, rgb->b = yb;
        return;
    }
    // Every other model goes through the plain CMYK rule on its first four
    // components; no Lab conversion is defined.
    rgb->r = cr + k > 1 ? 0 : 1 - (cr + k);
    rgb->g = mg + k > 1 ? 0 : 1 - (mg + k);
    rgb->b = yb + k > 1 ? 0 : 1 - (yb + k);
}

void ScColor::getRawRGBColor(int* r, int* g, int* b) const
{
    RGBColorF f;
    getRawRGBColor(&f);
    *r = to255(f.r);
    *g = to255(f.g);
    *b = to255(f.b);
}

QColor ScColor::getRawRGBColor() const
{
    RGBColorF f;
    getRawRGBColor(&f);
    return QColor::fromRgbF(f.r, f.g, f.b, 1.0);
}

QString ScColor::name() const
{
    if (colorModel == colorModelRGB)
        return QLatin1Char('#') + hex2(to255(cr)) + hex2(to255(mg)) + hex2(to255(yb));
    if (colorModel == colorModelCMYK)
        return QLatin1Char('#') + hex2(to255(cr)) + hex2(to255(mg)) + hex2(to255(yb)) + hex2(to255(k));
    return QString();
}

// Unlike name(), this converts other models to RGB and bounds each channel, so the result has two
// digits per channel.
QString ScColor::nameRGB() const
{
    if (colorModel != colorModelRGB)
        qDebug("calling nameRGB with a cmyk color");
    int r, g, b;
    getRawRGBColor(&r, &g, &b);
    return QLatin1Char('#') + hex2(qBound(0, r, 255)) + hex2(qBound(0, g, 255)) + hex2(qBound(0, b, 255));
}

// Clamps but does not convert: the four stored components are written out even if the colour is
// not CMYK.
QString ScColor::nameCMYK() const
{
    if (colorModel != colorModelCMYK)
        qDebug("calling nameCMYK with a rgb color");
    const double v[4] = { cr, mg, yb, k };
    QString text(QLatin1Char('#'));
    for (double c : v)
        text += hex2(to255(clamp01(c)));
    return text;
}

bool ScColor::operator==(const ScColor& o) const
{
    if (colorModel != o.colorModel || spotColor != o.spotColor || registrationColor != o.registrationColor)
        return false;
    // Black is left out for RGB because it may still hold a value from an earlier CMYK setting.
    if (colorModel == colorModelRGB)
        return cr == o.cr && mg == o.mg && yb == o.yb;
    if (colorModel == colorModelCMYK)
        return cr == o.cr && mg == o.mg && yb == o.yb && k == o.k;
    return false;
}
