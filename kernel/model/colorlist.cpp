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

void ColorList::ensureBlack()
{
    const QString name = QStringLiteral("Black");
    auto it = find(name);
    if (it == end()) {
        insert(name, ScColor(0, 0, 0, 255));
        return;
    }
    ScColor& c = it.value();
    double v[4];
    switch (c.getColorModel()) {
    case ScColor::colorModelRGB:
        c.getRGB(v[0], v[1], v[2]);
        if (v[0] != 0 || v[1] != 0 || v[2] != 0)
            c.setRgbColorF(0, 0, 0);
        break;
    case ScColor::colorModelCMYK:
        c.getCMYK(v[0], v[1], v[2], v[3]);
        if (v[0] != 0 || v[1] != 0 || v[2] != 0 || v[3] != 1)
            c.setCmykColorF(0, 0, 0, 1);
        break;
    case ScColor::colorModelLab:
        c.getLab(v[0], v[1], v[2]);
        if (v[0] != 0 || v[1] != 0 || v[2] != 0)
            c.setLabColor(0, 0, 0);
        break;
    default:
        c.setCmykColorF(0, 0, 0, 1);
    }
}

void ColorList::ensureWhite()
{
    const QString name = QStringLiteral("White");
    auto it = find(name);
    if (it == end()) {
        insert(name, ScColor(0, 0, 0, 0));
        return;
    }
    ScColor& c = it.value();
    double v[4];
    switch (c.getColorModel()) {
    case ScColor::colorModelRGB:
        c.getRGB(v[0], v[1], v[2]);
        if (v[0] != 1 || v[1] != 1 || v[2] != 1)
            c.setRgbColorF(1, 1, 1);
        break;
    case ScColor::colorModelCMYK:
        c.getCMYK(v[0], v[1], v[2], v[3]);
        if (v[0] != 0 || v[1] != 0 || v[2] != 0 || v[3] != 0)
            c.setCmykColorF(0, 0, 0, 0);
        break;
    case ScColor::colorModelLab:
        c.getLab(v[0], v[1], v[2]);
        if (v[0] != 100 || v[1] != 0 || v[2] != 0)
            c.setLabColor(100, 0, 0);
        break;
    default:
        c.setCmykColorF(0, 0, 0, 0);
    }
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
