#pragma once

#include <QtGui/QTransform>

class GVBasePainter;

// Inverts device pixels of a painter's drawing context so that a second
// pass restores them. The device painter's own Invert only outlines in
// black, which would leave feedback on the screen.
class GVXorInverter
{
public:
    explicit GVXorInverter(GVBasePainter& painter);
    ~GVXorInverter();
    GVXorInverter(const GVXorInverter&) = delete;
    GVXorInverter& operator=(const GVXorInverter&) = delete;

    // The inclusive box (x1, y1)-(x2, y2) in logical units of the painter,
    // which for a device painter are pixels moved by its output offset.
    void Invert(long x1, long y1, long x2, long y2);

private:
    GVBasePainter& m_rPainter;
    class QPainter* m_pDC = nullptr;
    QTransform m_World;
};
