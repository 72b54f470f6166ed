/*
 * Maintains a gradient's colour stops as a list of heap objects that the gradient owns, ordered by
 * position. Single additions go through a sorted insert and bulk additions through one sort, with
 * equal positions kept in order of arrival. Copying duplicates every stop, and each removal
 * deletes the object it takes out, so no two gradients share a stop.
 */
#include "kernel/geometry/vgradient.h"

#include "kernel/geometry/gvstringhelpers.h"

#include <QtGui/QTransform>

#include <algorithm>

namespace {

// Above 0 the smaller of the value and 1; anything else, NaN included, 0.
double clamp01(double v)
{
    return v > 0 ? std::min(v, 1.0) : 0.0;
}

} // namespace

// A new gradient is not empty: it starts with a red stop at 0 and a yellow one at 1. Callers that
// want only their own stops clear these first.
VGradient::VGradient(VGradientType kind)
    : gradientType(kind)
    , spreadMethod(3)
    , thirdPoint(0, 50)
{
    addStop(QColor(255, 0, 0), 0.0, 0.5, 1.0, QString(), 100);
    addStop(QColor(255, 255, 0), 1.0, 0.5, 1.0, QString(), 100);
}

VGradient::VGradient(const VGradient& other)
    : gradientType(other.gradientType)
    , spreadMethod(other.spreadMethod)
    , firstPoint(other.firstPoint)
    , secondPoint(other.secondPoint)
    , thirdPoint(other.thirdPoint)
{
    copyStopsFrom(other);
}

VGradient& VGradient::operator=(const VGradient& other)
{
    // Without this check, self-assignment would delete the stops it is about to copy.
    if (this == &other)
        return *this;
    gradientType = other.gradientType;
    spreadMethod = other.spreadMethod;
    firstPoint = other.firstPoint;
    secondPoint = other.secondPoint;
    thirdPoint = other.thirdPoint;
    clearStops();
    copyStopsFrom(other);
    return *this;
}

VGradient::~VGradient()
{
    clearStops();
}

void VGradient::copyStopsFrom(const VGradient& other)
{
    // Only the copied pointer list is sorted, so the source keeps its order; stops at equal
    // positions keep theirs in the copy.
    QList<VColorStop*> sorted = other.stopList;
    std::stable_sort(sorted.begin(), sorted.end(), compareStops<VColorStop>);
    for (const VColorStop* s : sorted)
        stopList.append(new VColorStop(*s));
}

int VGradient::compareItems(const VColorStop* a, const VColorStop* b)
{
    if (a->position == b->position)
        return 0;
    return a->position < b->position ? -1 : 1;
}

// With stops at 0, 0.5, 0.5 and 1, a new one at 0.5 goes to index 3, behind its equals. The
// halving relies on the list already being sorted.
void VGradient::inSort(VColorStop* stop)
{
    // After the last stop not behind it, found by halving.
    const auto at = std::upper_bound(stopList.begin(), stopList.end(), stop,
                                     [](const VColorStop* a, const VColorStop* b) { return compareItems(a, b) < 0; });
    stopList.insert(at, stop);
}

// Takes position and midpoint as they are; the overload with separate values clamps both to 0..1.
void VGradient::addStop(const VColorStop& stop)
{
    inSort(new VColorStop(stop));
}

void VGradient::addStop(const QColor& color, double position, double midPoint, double opacity,
                        const QString& name, int shade)
{
    inSort(new VColorStop(clamp01(position), clamp01(midPoint), color, opacity, name, shade));
}

void VGradient::addStops(const QVector<VColorStop>& stops)
{
    // One stable sort for all, which puts each where inSort would have: a
    // stop by stop insert is quadratic in a ramp of thousands.
    for (const VColorStop& s : stops) {
        auto* stop = new VColorStop(s);
        stop->position = clamp01(s.position);
        stop->midPoint = clamp01(s.midPoint);
        stopList.append(stop);
    }
    std::stable_sort(stopList.begin(), stopList.end(),
                     [](const VColorStop* a, const VColorStop* b) { return compareItems(a, b) < 0; });
}

// Replaces the first stop at exactly this position, or just adds one if there is none.
void VGradient::setStop(const QColor& color, double position, double midPoint, double opacity,
                        const QString& name, int shade)
{
    for (int i = 0; i < stopList.size(); ++i) {
        if (stopList.at(i)->position == position) {
            delete stopList.takeAt(i);
            break;
        }
    }
    addStop(color, position, midPoint, opacity, name, shade);
}

// The index must lie within the list; it is not checked here.
void VGradient::removeStop(int index)
{
    delete stopList.takeAt(index);
}

// Finds the stop by address, not by value, so an equal copy removes nothing. After a removal the
// caller's reference is no longer valid.
void VGradient::removeStop(VColorStop& stop)
{
    const int i = stopList.indexOf(&stop);
    if (i >= 0)
        delete stopList.takeAt(i);
}

void VGradient::clearStops()
{
    while (!stopList.isEmpty())
        delete stopList.takeFirst();
}

// Leaves at most one stop at each end: the last of those at 0 and the first of those at 1.
// Positions 0, 0, 0.4, 1, 1 keep indices 1, 2 and 3.
void VGradient::filterStops()
{
    bool seen = false;
    // Running backwards, a removal shifts only entries already visited.
    for (int i = stopList.size() - 1; i >= 0; --i) {
        if (stopList.at(i)->position != 0)
            continue;
        if (seen)
            delete stopList.takeAt(i);
        seen = true;
    }
    seen = false;
    for (int i = 0; i < stopList.size();) {
        if (stopList.at(i)->position == 1) {
            if (seen) {
                delete stopList.takeAt(i);
                // The next stop has moved into slot i, so the index must not advance.
                continue;
            }
            seen = true;
        }
        ++i;
    }
}

void VGradient::transform(const QTransform& m)
{
    // Both new coordinates are computed before setXY runs, so y still sees the old x. Only the
    // affine part of the matrix is used.
    for (FPoint* p : { &firstPoint, &secondPoint, &thirdPoint })
        p->setXY(m.m11() * p->x() + m.m21() * p->y() + m.dx(), m.m12() * p->x() + m.m22() * p->y() + m.dy());
}

// Compares stops pairwise in list order; kind, spread method, the three points and the midpoints
// take no part.
bool VGradient::operator==(const VGradient& o) const
{
    if (stopList.size() != o.stopList.size())
        return false;
    for (int i = 0; i < stopList.size(); ++i) {
        const VColorStop& a = *stopList.at(i);
        const VColorStop& b = *o.stopList.at(i);
        // The colour counts: the page's gradient table keeps gradients
        // apart by this comparison.
        if (a.position != b.position || a.opacity != b.opacity || a.name != b.name || a.shade != b.shade
            || a.color != b.color)
            return false;
    }
    return true;
}
