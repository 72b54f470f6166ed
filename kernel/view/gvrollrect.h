#pragma once

#include "kernel/geometry/gvprect.h"

class CGVDrawView;
class GVBasePainter;

// Mode bits of GVRollRect.
enum : quint8
{
    GVROLLRECT_EXTEND = 0x01, // lines from both corners out to the device edges
    GVROLLRECT_CROSS = 0x02   // lines through the first corner only
};

// A dashed frame drawn by inverting device pixels, so that drawing it a
// second time removes it.
class GVRollRect
{
public:
    GVRollRect() = default;

    const GVPPoint& GetFirstPoint() const { return m_aP1; }
    void SetFirstPoint(const GVPPoint& p) { m_aP1 = p; }
    const GVPPoint& GetSecondPoint() const { return m_aP2; }
    void SetSecondPoint(const GVPPoint& p) { m_aP2 = p; }
    quint16 GetPhase() const { return m_nPhase; }
    void SetPhase(quint16 n) { m_nPhase = n; }
    quint16 GetDashLength() const { return m_nDashLen; }
    void SetDashLength(quint16 n) { m_nDashLen = n; }
    quint8 GetMode() const { return m_nMode; }
    void SetMode(quint8 n) { m_nMode = n & 3; }

    // With dots only the two end pixels of each dash are inverted.
    void DrawRect(GVBasePainter& painter, int dots) const;
    // One dashed line in device pixels from the first coordinate to the
    // second; the dashes run in that direction.
    void DrawHor(GVBasePainter& painter, long x1, long x2, long y, int dots) const;
    void DrawVer(GVBasePainter& painter, long x, long y1, long y2, int dots) const;

private:
    void DrawDashes(GVBasePainter& painter, long from, long to, long at, bool vertical, int dots) const;

    GVPPoint m_aP1 = GVPPoint(0, 0);
    GVPPoint m_aP2 = GVPPoint(0, 0);
    quint16 m_nPhase = 0;
    quint16 m_nDashLen = 8;
    quint8 m_nMode = 0;
};

// The rubber band frame a view keeps; the dash pattern does not move.
class FrameAnimator : public GVRollRect
{
public:
    explicit FrameAnimator(CGVDrawView* view) : m_pView(view) {}

    // Remembers the painter and, when there is one, draws the frame.
    void Invert(GVBasePainter* painter);
    void Start() {}
    void Stop() {}

    GVBasePainter* GetPainter() const { return m_pPainter; }
    CGVDrawView* GetView() const { return m_pView; }

private:
    GVBasePainter* m_pPainter = nullptr;
    CGVDrawView* m_pView = nullptr;
};
