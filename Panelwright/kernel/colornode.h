#pragma once

// The colour value the designer's colour palette and colour buttons pass:
// a literal colour, or a colour named by reference.

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtGui/QColor>

namespace model {

class ColorNode
{
public:
    // Transparent black, no name.
    ColorNode();
    explicit ColorNode(const QColor& color);
    // A reference by name: the colour stays transparent black.
    explicit ColorNode(const QString& name);
    ColorNode(bool byName, const QColor& color, const QString& name);
    // The colour packed as 0xRRGGBBAA.
    ColorNode(bool byName, unsigned int rgba, const QString& name);

    bool operator==(const ColorNode& other) const;
    bool operator!=(const ColorNode& other) const { return !(*this == other); }

    bool isByName() const { return m_bByName; }
    void setByName(bool byName) { m_bByName = byName; }
    const QColor& color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }
    const QString& name() const { return m_strName; }
    void setName(const QString& name) { m_strName = name; }
    // 0xRRGGBBAA, the inverse of the packed constructor.
    unsigned int rgba() const;

private:
    bool m_bByName = false;
    QColor m_color;
    QString m_strName;
};

} // namespace model

Q_DECLARE_METATYPE(model::ColorNode)
