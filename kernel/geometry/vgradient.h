#ifndef VGRADIENT_H
#define VGRADIENT_H

#include "kernel/geometry/fpoint.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QColor>

class QTransform;

// One stop of a colour ramp. name is the key of the stop's colour in the
// page's colour table; color is taken from that entry.
class VColorStop
{
public:
    VColorStop() = default;
    VColorStop(double position, double midPoint, const QColor& color, double opacity, const QString& name,
               int shade)
        : color(color)
        , position(position)
        , midPoint(midPoint)
        , opacity(opacity)
        , shade(shade)
        , name(name)
    {
    }

    QColor color;
    double position = 0;
    double midPoint = 0.5;
    double opacity = 1;
    int shade = 100;
    QString name;
};

// A colour ramp: its stops, owned and kept in ascending position (equal
// positions in the order they were added), a kind, a spread method and
// three geometry points. Copies never share stops.
class VGradient
{
public:
    enum VGradientType { linear = 0, radial = 1 };

    explicit VGradient(VGradientType kind = linear);
    VGradient(const VGradient& other);
    VGradient& operator=(const VGradient& other);
    ~VGradient();

    VGradientType type() const { return gradientType; }
    // 1 reflect, 2 repeat; 0 and 3 pad.
    unsigned repeatMethod() const { return spreadMethod; }
    void setRepeatMethod(unsigned method) { spreadMethod = method & 7u; }
    FPoint origin() const { return firstPoint; }
    FPoint vector() const { return secondPoint; }
    FPoint focalPoint() const { return thirdPoint; }
    void setOrigin(const FPoint& p) { firstPoint = p; }
    void setVector(const FPoint& p) { secondPoint = p; }
    void setFocalPoint(const FPoint& p) { thirdPoint = p; }

    const QList<VColorStop*>& colorStops() const { return stopList; }
    // 0 at equal positions, -1 when a comes first, +1 otherwise (NaN too).
    static int compareItems(const VColorStop* a, const VColorStop* b);
    // Takes the stop and inserts it after every stop at its position or
    // before it.
    void inSort(VColorStop* stop);
    // Adds a copy as it stands.
    void addStop(const VColorStop& stop);
    // Position and midpoint clamped into 0..1 (NaN gives 0).
    void addStop(const QColor& color, double position, double midPoint, double opacity,
                 const QString& name = QString(), int shade = 100);
    // Adds copies of all, each placed as addStop places it, in one sort.
    void addStops(const QVector<VColorStop>& stops);
    // Replaces the first stop at exactly this position, or adds one.
    void setStop(const QColor& color, double position, double midPoint, double opacity,
                 const QString& name = QString(), int shade = 100);
    void removeStop(int index);
    // Only this very stop object; a stop of another gradient is left alone.
    void removeStop(VColorStop& stop);
    void clearStops();
    // At most one stop at 0 (the last of them) and one at 1 (the first).
    void filterStops();

    // Maps the three points; perspective terms are not used.
    void transform(const QTransform& m);

    // Same stops in position, opacity, name, shade and colour; kind,
    // spread, points and midpoints do not count.
    bool operator==(const VGradient& o) const;
    bool operator!=(const VGradient& o) const { return !(*this == o); }

private:
    void copyStopsFrom(const VGradient& other);

    QList<VColorStop*> stopList;
    VGradientType gradientType = linear;
    unsigned spreadMethod : 3;
    FPoint firstPoint;
    FPoint secondPoint;
    FPoint thirdPoint;
};

#endif // VGRADIENT_H
