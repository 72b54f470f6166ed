/*
 * Keeps a map of named colours tied to a page and avoids adding the same RGB or CMYK colour under
 * a second name. tryAddColor looks colours up in m_firstName, a hash index from colour to name.
 * The index is current only while the map still shares its data with the copy in m_indexed: a
 * write to the map detaches it from that copy, and the next lookup that needs the index rebuilds
 * it.
 */
#include "kernel/model/colorlist.h"

#include <cmath>
#include <cstring>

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
    // Only the colours are copied; the index is built when tryAddColor first needs it.
    addColors(other, true);
}

ColorList& ColorList::operator=(const ColorList& other)
{
    // Without this test, clear() would empty the source before it is read.
    if (this == &other)
        return *this;
    dropIndex();
    clear();
    if (!m_bRetainDocument)
        m_pDocument = other.m_pDocument;
    addColors(other, true);
    return *this;
}

bool ColorList::ColorKey::operator==(const ColorKey& o) const
{
    return model == o.model && spot == o.spot && registration == o.registration && c[0] == o.c[0] && c[1] == o.c[1]
        && c[2] == o.c[2] && c[3] == o.c[3];
}

std::size_t ColorList::ColorKeyHash::operator()(const ColorKey& key) const
{
    // The model takes the low bits, spot bit 8 and registration bit 9, so model value 1 with spot
    // set gives 257.
    quint64 h = quint64(key.model) | quint64(key.spot) << 8 | quint64(key.registration) << 9;
    for (double v : key.c) {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 0x9E3779B97F4A7C15ULL;
        // Multiplication carries changes only upwards; the shift brings them back to the low bits.
        h ^= h >> 29;
    }
    return std::size_t(h);
}

// Returns false for models other than RGB and CMYK and for NaN, which never equals itself. Such
// colours are not matched, and the key must then be ignored.
bool ColorList::keyOf(const ScColor& color, ColorKey& key)
{
    key.model = color.getColorModel();
    key.spot = color.isSpotColor();
    key.registration = color.isRegistrationColor();
    // RGB fills three components, so the fourth needs a fixed value for equal colours to give
    // equal keys.
    key.c[3] = 0;
    if (key.model == ScColor::colorModelRGB)
        color.getRGB(&key.c[0], &key.c[1], &key.c[2]);
    else if (key.model == ScColor::colorModelCMYK)
        color.getCMYK(&key.c[0], &key.c[1], &key.c[2], &key.c[3]);
    else
        return false;
    for (double& v : key.c) {
        if (std::isnan(v))
            return false;
        v += 0.0; // -0 becomes 0
    }
    return true;
}

void ColorList::rebuildIndex()
{
    m_firstName.clear();
    m_firstName.reserve(size_t(size()));
    ColorKey key;
    for (auto it = constBegin(); it != constEnd(); ++it) {
        // emplace keeps an existing entry, so of several names for one colour the first in map
        // order wins.
        if (keyOf(it.value(), key))
            m_firstName.emplace(key, it.key());
    }
    m_indexed = *this;
}

void ColorList::dropIndex()
{
    m_firstName.clear();
    m_indexed = QMap<QString, ScColor>();
}

QString ColorList::tryAddColor(QString name, const ScColor& color)
{
    // A taken name is returned even if its colour differs from the one passed in. Callers must go
    // on with the returned name.
    if (contains(name))
        return name;
    if (!isSharedWith(m_indexed))
        rebuildIndex();
    ColorKey key;
    const bool comparable = keyOf(color, key);
    if (comparable) {
        const auto found = m_firstName.find(key);
        if (found != m_firstName.end())
            return found->second;
    }
    // Let go of the copy first, or the insert would copy the whole map.
    m_indexed = QMap<QString, ScColor>();
    insert(name, color);
    if (comparable)
        m_firstName.emplace(key, name);
    // Sharing again marks the index as current, so a run of additions needs no rebuild.
    m_indexed = *this;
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
    // The list is empty from here on, so either value of overwrite gives the same result.
    clear();
    addColors(other, overwrite);
}

namespace {

// Puts the named colour right in whatever model it is held in.
void ensureNamed(ColorList& list, const QString& name, const ScColor& fresh, const double rgb[3],
                 const double cmyk[4], const double lab[3])
{
    // The non-const find() detaches the map from m_indexed, so the edits below can't leave a stale
    // index in use.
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
        // Any other model is replaced by the CMYK values.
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
    // White is full light in RGB, no ink in CMYK and lightness 100 in Lab.
    static const double rgb[3] = {1, 1, 1}, cmyk[4] = {0, 0, 0, 0}, lab[3] = {100, 0, 0};
    ensureNamed(*this, QStringLiteral("White"), ScColor(0, 0, 0, 0), rgb, cmyk, lab);
}

void ColorList::ensureRegistration()
{
    ScColor reg(255, 255, 255, 255);
    reg.setRegistrationColor(true);
    // Replaces an existing entry outright, unlike black and white, which keep a known model.
    insert(QStringLiteral("Registration"), reg);
}

void ColorList::ensureDefaultColors()
{
    ensureBlack();
    ensureWhite();
    ensureRegistration();
}
