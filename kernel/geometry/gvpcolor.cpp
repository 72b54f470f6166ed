/*
 * Adjusts packed colours and converts them to and from QColor and streams. The luminance and
 * contrast changes pull out the three 8-bit channels, work on them as ints, limit the results to
 * 0..255 and pack them back with the top byte untouched. Assigning a QColor, by contrast, clears
 * the top byte.
 */
#include "kernel/geometry/gvpcolor.h"

#include "kernel/geometry/gvprect.h"

#include <QtCore/QDataStream>
#include <QtGui/QColor>

#include <algorithm>
#include <cstdlib>

namespace {

int channel(quint32 v, int shift)
{
    return static_cast<int>((v >> shift) & 0xFF);
}

quint32 withChannels(quint32 v, int r, int g, int b)
{
    return (v & 0xFF000000u) | (quint32(r) << 16) | (quint32(g) << 8) | quint32(b);
}

// Stretches (m > 1) or squeezes (m < 1) the channels about 128.
quint32 applyContrast(quint32 v, double m)
{
    // The offset keeps 128 fixed: m = 2 gives b = -128, so 128 stays 128 and 200 becomes 272, cut
    // to 255.
    const double b = 128.0 - m * 128.0;
    auto adjust = [&](int c) { return std::clamp(RoundValue(c * m + b), 0, 255); };
    return withChannels(v, adjust(channel(v, 16)), adjust(channel(v, 8)), adjust(channel(v, 0)));
}

} // namespace

GVPColor& GVPColor::operator=(const QColor& c)
{
    m_value = (quint32(c.red()) << 16) | (quint32(c.green()) << 8) | quint32(c.blue());
    return *this;
}

qint64 GVPColor::GetColorError(const GVPColor& o) const
{
    const int sum = std::abs(channel(m_value, 16) - channel(o.m_value, 16))
            + std::abs(channel(m_value, 8) - channel(o.m_value, 8))
            + std::abs(channel(m_value, 0) - channel(o.m_value, 0));
    // Mean difference per channel: black against white sums to 765 and gives 255.
    return RoundValue(sum * 0.3333333333);
}

void GVPColor::IncreaseLuminance(quint8 n)
{
    m_value = withChannels(m_value, std::min(channel(m_value, 16) + n, 255),
                           std::min(channel(m_value, 8) + n, 255),
                           std::min(channel(m_value, 0) + n, 255));
}

void GVPColor::DecreaseLuminance(quint8 n)
{
    m_value = withChannels(m_value, std::max(channel(m_value, 16) - n, 0),
                           std::max(channel(m_value, 8) - n, 0),
                           std::max(channel(m_value, 0) - n, 0));
}

void GVPColor::IncreaseContrast(quint8 n)
{
    if (n == 0)
        return;
    // At n = 255 the divisor is 128 - 127.1175 = 0.8825, so it stays above zero.
    m_value = applyContrast(m_value, 128.0 / (128.0 - n * 0.4985));
}

void GVPColor::DecreaseContrast(quint8 n)
{
    if (n == 0)
        return;
    m_value = applyContrast(m_value, (128.0 - n * 0.4985) / 128.0);
}

void GVPColor::Invert()
{
    m_value = (m_value & 0xFF000000u) | (~m_value & 0x00FFFFFFu);
}

QColor UToCr(GVPColor c)
{
    const quint32 v = c;
    return QColor(channel(v, 16), channel(v, 8), channel(v, 0), 255);
}

QDataStream& operator<<(QDataStream& s, const GVPColor& c)
{
    return s << static_cast<qint32>(quint32(c));
}

QDataStream& operator>>(QDataStream& s, GVPColor& c)
{
    qint32 v = 0;
    s >> v;
    c = GVPColor(static_cast<quint32>(v));
    return s;
}

double GVBrushInfo::GetVal() const
{
    const quint32 v = color;
    // Red and blue trade places: 0xFF0000 becomes 0x0000FF, so with style 1 the result is 255 *
    // 100 + 1 = 25501.
    const quint32 bgr = (quint32(channel(v, 0)) << 16) | (v & 0xFF00u) | quint32(channel(v, 16));
    return double(bgr) * 100.0 + style;
}
