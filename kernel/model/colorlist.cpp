#include "kernel/model/colorlist.h"

ColorList::ColorList(CGVPage* document, bool retainDocument)
    : m_pDocument(document)
    , m_bRetainDocument(retainDocument)
{
}

ColorList::ColorList(const ColorList& other)
    : QMap<QString, ScColor>()
    , m_pDocument(other.m_pDocument)
    , m_bRetainDocument(other.m_bRetainDocument)
{
    addColors(other, true);
}

ColorList& ColorList::operator=(const ColorList& other)
{
    if (this == &other)
        return *this;
    clear();
    if (!m_bRetainDocument)
        m_pDocument = other.m_pDocument;
    addColors(other, true);
    return *this;
}

QString ColorList::tryAddColor(QString name, const ScColor& color)
{
    if (contains(name))
        return name;
    for (auto it = constBegin(); it != constEnd(); ++it) {
        if (it.value() == color)
            return it.key();
    }
    insert(name, color);
    return name;
}

void ColorList::addColors(const ColorList& other, bool overwrite)
{
    for (auto it = other.constBegin(); it != other.constEnd(); ++it) {
        if (overwrite || !contains(it.key()))
            insert(it.key(), it.value());
    }
}

void ColorList::copyColors(const ColorList& other, bool overwrite)
{
    clear();
    addColors(other, overwrite);
}

namespace {

// Puts the named colour right in whatever model it is held in.
void ensureNamed(ColorList& list, const QString& name, const ScColor& fresh, const double rgb[3],
                 const double cmyk[4], const double lab[3])
{
    auto it = list.find(name);
    if (it == list.end()) {
        list.insert(name, fresh);
        return;
    }
    ScColor& c = it.value();
    double v[4];
    switch (c.getColorModel()) {
    case ScColor::colorModelRGB:
        c.getRGB(&v[0], &v[1], &v[2]);
        if (v[0] != rgb[0] || v[1] != rgb[1] || v[2] != rgb[2])
            c.setRgbColorF(rgb[0], rgb[1], rgb[2]);
        break;
    case ScColor::colorModelCMYK:
        c.getCMYK(&v[0], &v[1], &v[2], &v[3]);
        if (v[0] != cmyk[0] || v[1] != cmyk[1] || v[2] != cmyk[2] || v[3] != cmyk[3])
            c.setCmykColorF(cmyk[0], cmyk[1], cmyk[2], cmyk[3]);
        break;
    case ScColor::colorModelLab:
        c.getLab(&v[0], &v[1], &v[2]);
        if (v[0] != lab[0] || v[1] != lab[1] || v[2] != lab[2])
            c.setLabColor(lab[0], lab[1], lab[2]);
        break;
    default:
        c.setCmykColorF(cmyk[0], cmyk[1], cmyk[2], cmyk[3]);
    }
}

} // namespace

void ColorList::ensureBlack()
{
    static const double rgb[3] = {0, 0, 0}, cmyk[4] = {0, 0, 0, 1}, lab[3] = {0, 0, 0};
    ensureNamed(*this, QStringLiteral("Black"), ScColor(0, 0, 0, 255), rgb, cmyk, lab);
}

void ColorList::ensureWhite()
{
    static const double rgb[3] = {1, 1, 1}, cmyk[4] = {0, 0, 0, 0}, lab[3] = {100, 0, 0};
    ensureNamed(*this, QStringLiteral("White"), ScColor(0, 0, 0, 0), rgb, cmyk, lab);
}

void ColorList::ensureRegistration()
{
    ScColor reg(255, 255, 255, 255);
    reg.setRegistrationColor(true);
    insert(QStringLiteral("Registration"), reg);
}

void ColorList::ensureDefaultColors()
{
    ensureBlack();
    ensureWhite();
    ensureRegistration();
}
