/*
 * Holds a colour that is either literal or refers to a name, and converts it to and from one
 * 32-bit number.
 */
#include "Panelwright/kernel/colornode.h"

namespace model {

ColorNode::ColorNode()
    : m_color(QColor::fromRgba(0))
{
}

ColorNode::ColorNode(const QColor& color)
    : m_color(color)
{
}

ColorNode::ColorNode(const QString& name)
    : m_bByName(true)
    , m_color(QColor::fromRgba(0))
    , m_strName(name)
{
}

ColorNode::ColorNode(bool byName, const QColor& color, const QString& name)
    : m_bByName(byName)
    , m_color(color)
    , m_strName(name)
{
}

ColorNode::ColorNode(bool byName, unsigned int rgba, const QString& name)
    : m_bByName(byName)
    , m_strName(name)
{
    // Unpacked by hand because QRgb keeps alpha in the top byte, here the lowest: 0x0277EAFF gives
    // red 2, green 119, blue 234, alpha 255.
    m_color.setRgb(int((rgba >> 24) & 0xFF), int((rgba >> 16) & 0xFF), int((rgba >> 8) & 0xFF), int(rgba & 0xFF));
}

bool ColorNode::operator==(const ColorNode& other) const
{
    // The name counts even when both colours are literal.
    return m_bByName == other.m_bByName && m_color == other.m_color && m_strName == other.m_strName;
}

unsigned int ColorNode::rgba() const
{
    return (unsigned(m_color.red()) << 24) | (unsigned(m_color.green()) << 16) | (unsigned(m_color.blue()) << 8)
        | unsigned(m_color.alpha());
}

} // namespace model
