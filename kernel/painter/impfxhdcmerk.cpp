/*
 * Copies the painter settings picked by a bit mask to the heap and sets them on a painter again
 * when asked. Save replaces what was held before, and Restore applies the bits that both its own
 * mask and the constructor's contain. Restore frees nothing, so it can be repeated, and
 * destruction does not call it.
 */
#include "kernel/painter/impfxhdcmerk.h"

#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/yplregion.h"
#include "kernel/painter/gvbasepainter.h"

struct ImpColorMerk
{
    GVPColor maLineColor;
    GVPColor maFillColor;
    quint32 mnBits = 0;
};

struct ImpClipMerk
{
    YPLRegion maClip;
    quint32 mnBits = 1;
};

// With bSaveNow 0 nothing is held, and Restore changes nothing until Save is called.
ImpFxHdcMerk::ImpFxHdcMerk(const GVBasePainter& rPainter, quint16 nMask, int bSaveNow) : mnMask(qint16(nMask))
{
    if (bSaveNow)
        Save(rPainter);
}

ImpFxHdcMerk::~ImpFxHdcMerk()
{
    ImpFree();
}

void ImpFxHdcMerk::ImpFree()
{
    delete mpColor;
    mpColor = nullptr;
    delete mpClip;
    mpClip = nullptr;
    delete mpLineColor;
    mpLineColor = nullptr;
}

void ImpFxHdcMerk::Save(const GVBasePainter& rPainter)
{
    ImpFree();
    if (mnMask & 0x08) {
        mpClip = new ImpClipMerk;
        mpClip->maClip = rPainter.GetClipRegion();
    }
    const qint16 nColors = mnMask & 0x07;
    // The line colour alone is kept as a bare colour; other colour masks use the pair, with
    // GVPColor(0) for a colour not asked for.
    if (nColors == 0x01) {
        mpLineColor = new GVPColor(rPainter.GetLineColor());
    } else if (nColors) {
        mpColor = new ImpColorMerk;
        mpColor->maLineColor = (nColors & 0x01) ? rPainter.GetLineColor() : GVPColor(0);
        mpColor->maFillColor = (nColors & 0x02) ? rPainter.GetFillColor() : GVPColor(0);
    }
}

void ImpFxHdcMerk::Restore(GVBasePainter& rPainter, quint16 nMask) const
{
    const quint16 f = quint16(nMask & quint16(mnMask) & 0xFF);
    const quint16 nColors = f & 0x07;
    // The line colour may sit in either place: saved with mask 0x03 and restored with 0x01, it
    // comes from mpColor.
    if (nColors == 0x01) {
        if (mpLineColor)
            rPainter.SetLineColor(*mpLineColor);
        else if (mpColor)
            rPainter.SetLineColor(mpColor->maLineColor);
    } else if (nColors && mpColor) {
        if (f & 0x01)
            rPainter.SetLineColor(mpColor->maLineColor);
        if (f & 0x02)
            rPainter.SetFillColor(mpColor->maFillColor);
    }
    if ((f & 0x08) && mpClip)
        rPainter.SetClipRegion(mpClip->maClip);
}
