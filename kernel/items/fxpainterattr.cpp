// The shape painter's attribute family: line and fill attributes taken from
// an item set. It lives with the items, above the painter library.

#include "kernel/painter/fxpainter.h"

#include "kernel/items/gvpxitemset.h"
#include "kernel/items/xnameditems.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/painter/gvbasepainter.h"

// Fills the line members from the set and passes the line colour on to the painter. The items are
// cast unchecked, so the set must return the expected class under each id.
void FXPainter::SetLineAttr(const GVPXItemSet& rSet)
{
    maLineColor = static_cast<const XColorItem&>(rSet.Get(1003)).GetValue();
    // Has to come before mpDashArray is overwritten below, or the array of an earlier call would
    // be lost.
    ImplFreeDash();
    mnLineWidth = 3;
    // A plain line reads neither style nor dash: mnLineStyle keeps its earlier value and the width
    // becomes 0.
    if (mbPlainLine) {
        mnLineWidth = 0;
        mpPainter->SetLineColor(maLineColor);
        return;
    }
    mnLineStyle = static_cast<const XLineStyleItem&>(rSet.Get(1000)).GetValue();
    if (mbBlackLine) {
        // Replaces the style just read, so a dash in the set is ignored.
        mnLineStyle = 1;
        mpPainter->SetLineColor(GVPColor(0));
    }
    if (mnLineStyle == 2) {
        const YPLXDash& rDash = static_cast<const XLineDashItem&>(rSet.Get(1001)).GetValue();
        const qint64 nUnit = mnLineWidth;
        qint64 nDotLen = qint64(rDash.nDotLen);
        qint64 nDashLen = qint64(rDash.nDashLen);
        qint64 nDistance = qint64(rDash.nDistance);
        // For these two styles the lengths are percentages of the width 3: 200 gives 6, while 20
        // gives 0, which is raised to 3 below for dots and dashes but stays 0 for the distance.
        if (rDash.eStyle == 2 || rDash.eStyle == 3) {
            nDotLen = nDotLen * nUnit / 100;
            nDashLen = nDashLen * nUnit / 100;
            nDistance = nDistance * nUnit / 100;
        }
        if (!nDotLen)
            nDotLen = nUnit;
        if (!nDashLen)
            nDashLen = nUnit;
        if (!rDash.nDots && !rDash.nDashes) {
            mnLineStyle = 1;
        } else {
            // Counted in 32 bits: many dots and dashes must not wrap the
            // allocation below the entries written.
            const quint32 nEntries = 2u * rDash.nDots + 2u * rDash.nDashes + 1u;
            // One dot and one dash take 5 entries: dot, distance, dash, distance and a closing 0.
            // mnDashCount includes that 0 and stops at 65535.
            mpDashArray = new qint64[nEntries];
            mnDashCount = quint16(qMin<quint32>(nEntries, 0xFFFF));
            qint64* p = mpDashArray;
            for (quint32 i = 0; i < rDash.nDots; ++i) {
                *p++ = nDotLen;
                *p++ = nDistance;
            }
            for (quint32 i = 0; i < rDash.nDashes; ++i) {
                *p++ = nDashLen;
                *p++ = nDistance;
            }
            *p = 0;
        }
    }
    mpPainter->SetLineColor();
}

void FXPainter::SetFillAttr(const GVPXItemSet& rSet)
{
    // With mbNoFill set the style item is not read. Style 0 leaves the colour, gradient and hatch
    // members as they were.
    mnFillStyle = mbNoFill ? 0 : static_cast<const XFillStyleItem&>(rSet.Get(1018)).GetValue();
    if (mnFillStyle == 0) {
        mpPainter->SetFillColor();
        return;
    }
    maFillColor = static_cast<const XColorItem&>(rSet.Get(1019)).GetValue();
    mpPainter->SetFillColor(maFillColor);
    if (mnFillStyle == 2) {
        maFillGradient = static_cast<const XFillGradientItem&>(rSet.Get(1020)).GetValue();
        // Must follow the gradient assignment, which would overwrite the count.
        maFillGradient.nStepCount = static_cast<const XGradientStepCountItem&>(rSet.Get(1024)).GetValue();
    } else if (mnFillStyle == 3) {
        mbHatchBackground = static_cast<const XFillBackgroundItem&>(rSet.Get(1043)).GetValue();
        maFillHatch = static_cast<const XFillHatchItem&>(rSet.Get(1021)).GetValue();
    }
}
