#ifndef VGRADIENT_H
#define VGRADIENT_H

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>

// One stop of a gradient: where along the ramp (0..1), which colour and how
// opaque.
struct VColorStop
{
    double rampPoint = 0;
    QColor color;
    double opacity = 1;
    QString name;

    bool operator==(const VColorStop& o) const
    {
        return rampPoint == o.rampPoint && color == o.color && opacity == o.opacity && name == o.name;
    }
};

// A gradient as imported from vector artwork: its colour stops in ramp order.
class VGradient
{
public:
    void addStop(const VColorStop& stop);
    const QList<VColorStop>& colorStops() const { return m_aStops; }
    void clearStops() { m_aStops.clear(); }
    // Equal when the stops are.
    bool operator==(const VGradient& o) const { return m_aStops == o.m_aStops; }
    bool operator!=(const VGradient& o) const { return !(*this == o); }

private:
    QList<VColorStop> m_aStops;
};

#endif // VGRADIENT_H
