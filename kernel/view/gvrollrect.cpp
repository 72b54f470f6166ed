/*
 * Draws a dashed frame, lines from its corners to the device edges, or a cross, by inverting
 * pixels. DrawRect turns the two logic points into device pixels and picks the lines by mode;
 * DrawHor and DrawVer pass their line to DrawDashes, which clips the dashes and hands them to
 * GVXorInverter. Erasing means repeating the call with the same points, mode, phase and dash
 * length.
 */
#include "kernel/view/gvrollrect.h"

#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvxorinverter.h"

#include <algorithm>

void GVRollRect::DrawRect(GVBasePainter& painter, int dots) const
{
    const GVPPoint a = painter.LogicToPixel(m_aP1);
    const GVPPoint b = painter.LogicToPixel(m_aP2);
    const long x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    const GVPSize out = painter.GetOutputSizePixel();
    const long w = out.cx, h = out.cy;

    if (m_nMode & GVROLLRECT_EXTEND) {
        DrawHor(painter, x1, 0, y1, dots);
        DrawHor(painter, x2, w, y1, dots);
        // With equal y the second pair would invert the first pair again and erase it.
        if (y1 != y2) {
            DrawHor(painter, x1, 0, y2, dots);
            DrawHor(painter, x2, w, y2, dots);
        }
        DrawVer(painter, x1, y1, 0, dots);
        DrawVer(painter, x1, y2, h, dots);
        if (x1 != x2) {
            DrawVer(painter, x2, y1, 0, dots);
            DrawVer(painter, x2, y2, h, dots);
        }
    } else if (m_nMode & GVROLLRECT_CROSS) {
        DrawHor(painter, x1, 0, y1, dots);
        DrawHor(painter, x1, w, y1, dots);
        DrawVer(painter, x1, y1, 0, dots);
        DrawVer(painter, x1, y1, h, dots);
    } else if (x1 != x2) {
        // The edges run around the frame in one direction.
        DrawHor(painter, x1, x2, y1, dots);
        if (y1 != y2) {
            DrawHor(painter, x2, x1, y2, dots);
            DrawVer(painter, x1, y1, y2, dots);
            DrawVer(painter, x2, y2, y1, dots);
        }
    } else if (y1 != y2) {
        DrawVer(painter, x1, y1, y2, dots);
    }
}

void GVRollRect::DrawHor(GVBasePainter& painter, long x1, long x2, long y, int dots) const
{
    DrawDashes(painter, x1, x2, y, false, dots);
}

void GVRollRect::DrawVer(GVBasePainter& painter, long x, long y1, long y2, int dots) const
{
    DrawDashes(painter, y1, y2, x, true, dots);
}

void GVRollRect::DrawDashes(GVBasePainter& painter, long from, long to, long at, bool vertical, int dots) const
{
    const long c = m_nDashLen;
    const long d = m_nPhase;
    const long e = 2 * c;
    // A dash length of 0 would divide by zero below and never advance the loops.
    if (e <= 0)
        return;
    const bool backward = to < from;
    long start, high, low;
    if (backward) {
        // Aligns the pattern so that at phase 0 a full dash ends at from: from 20, to 0 and c 8
        // give m = 45 % 16 = 13, so the dashes are 13..20 and -3..4, the latter clipped to 0..4.
        long m = (from + c + e - to + 1) % e;
        if (m < 0)
            m += e;
        start = m + e - d;
        high = from;
        low = to;
    } else {
        start = d;
        high = to;
        low = from;
    }
    while (start > 0)
        start -= e;
    start += low;

    GVXorInverter inverter(painter);
    auto invert = [&](long p0, long p1) {
        if (vertical)
            inverter.Invert(at, p0, at, p1);
        else
            inverter.Invert(p0, at, p1, at);
    };
    // Runs to high + 1 because a backward dash starting there still has its first dot at high.
    for (long s = start; s <= high + 1; s += e) {
        if (!dots) {
            const long a = std::max(s, low);
            const long b = std::min(s + c - 1, high);
            if (a <= b)
                invert(a, b);
        } else {
            const long p = backward ? s - 1 : s;
            const long q = backward ? s + c - 1 : s + c;
            if (p >= low && p <= high)
                invert(p, p);
            if (q >= low && q <= high)
                invert(q, q);
        }
    }
}

void FrameAnimator::Invert(GVBasePainter* painter)
{
    m_pPainter = painter;
    if (painter)
        DrawRect(*painter, 0);
}
