#include "kernel/geometry/sccolor.h"

#include <algorithm>
#include <cmath>

namespace {

// sRGB (D65) companding and the CIE Lab transfer, for the cross-model getters.
double toLinear(double v)
{
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double fromLinear(double v)
{
    v = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return std::min(1.0, std::max(0.0, v));
}

double labF(double t)
{
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116;
}

double labFInv(double t)
{
    const double t3 = t * t * t;
    return t3 > 216.0 / 24389.0 ? t3 : (116 * t - 16) / (24389.0 / 27.0);
}

const double kXn = 0.95047, kYn = 1.0, kZn = 1.08883;

} // namespace

ScColor::ScColor() = default;

ScColor::ScColor(int c, int m, int y, int k)
    : m_eModel(colorModelCMYK)
    , m_d{ c / 255.0, m / 255.0, y / 255.0, k / 255.0 }
{
}

void ScColor::getRGB(double& r, double& g, double& b) const
{
    switch (m_eModel) {
    case colorModelRGB:
        r = m_d[0], g = m_d[1], b = m_d[2];
        return;
    case colorModelCMYK:
        r = (1 - m_d[0]) * (1 - m_d[3]);
        g = (1 - m_d[1]) * (1 - m_d[3]);
        b = (1 - m_d[2]) * (1 - m_d[3]);
        return;
    case colorModelLab: {
        const double fy = (m_d[0] + 16) / 116;
        const double x = kXn * labFInv(fy + m_d[1] / 500);
        const double y = kYn * labFInv(fy);
        const double z = kZn * labFInv(fy - m_d[2] / 200);
        r = fromLinear(3.2404542 * x - 1.5371385 * y - 0.4985314 * z);
        g = fromLinear(-0.9692660 * x + 1.8760108 * y + 0.0415560 * z);
        b = fromLinear(0.0556434 * x - 0.2040259 * y + 1.0572252 * z);
        return;
    }
    }
}

void ScColor::getCMYK(double& c, double& m, double& y, double& k) const
{
    if (m_eModel == colorModelCMYK) {
        c = m_d[0], m = m_d[1], y = m_d[2], k = m_d[3];
        return;
    }
    double r, g, b;
    getRGB(r, g, b);
    k = 1 - std::max(r, std::max(g, b));
    if (k >= 1) {
        c = m = y = 0;
        return;
    }
    c = (1 - r - k) / (1 - k);
    m = (1 - g - k) / (1 - k);
    y = (1 - b - k) / (1 - k);
}

void ScColor::getLab(double& L, double& a, double& b) const
{
    if (m_eModel == colorModelLab) {
        L = m_d[0], a = m_d[1], b = m_d[2];
        return;
    }
    double r, g, bl;
    getRGB(r, g, bl);
    r = toLinear(r), g = toLinear(g), bl = toLinear(bl);
    const double fx = labF((0.4124564 * r + 0.3575761 * g + 0.1804375 * bl) / kXn);
    const double fy = labF((0.2126729 * r + 0.7151522 * g + 0.0721750 * bl) / kYn);
    const double fz = labF((0.0193339 * r + 0.1191920 * g + 0.9503041 * bl) / kZn);
    L = 116 * fy - 16;
    a = 500 * (fx - fy);
    b = 200 * (fy - fz);
}

void ScColor::setRgbColorF(double r, double g, double b)
{
    m_eModel = colorModelRGB;
    m_d[0] = r, m_d[1] = g, m_d[2] = b, m_d[3] = 0;
}

void ScColor::setCmykColorF(double c, double m, double y, double k)
{
    m_eModel = colorModelCMYK;
    m_d[0] = c, m_d[1] = m, m_d[2] = y, m_d[3] = k;
}

void ScColor::setLabColor(double L, double a, double b)
{
    m_eModel = colorModelLab;
    m_d[0] = L, m_d[1] = a, m_d[2] = b, m_d[3] = 0;
}

bool ScColor::operator==(const ScColor& o) const
{
    return m_eModel == o.m_eModel && m_bRegistration == o.m_bRegistration && m_d[0] == o.m_d[0]
        && m_d[1] == o.m_d[1] && m_d[2] == o.m_d[2] && m_d[3] == o.m_d[3];
}
