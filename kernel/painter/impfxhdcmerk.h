#ifndef IMPFXHDCMERK_H
#define IMPFXHDCMERK_H

#include <QtGlobal>

class GVBasePainter;
class GVPColor;
struct ImpColorMerk;
struct ImpClipMerk;

// A device painter's line colour, fill colour and clip region, taken before
// a painting pass changes them and put back after it. Mask bits: 0x01 line
// colour, 0x02 fill colour, 0x08 clip region.
class ImpFxHdcMerk
{
public:
    ImpFxHdcMerk(const GVBasePainter& rPainter, quint16 nMask = 0xFFFF, int bSaveNow = 1);
    ~ImpFxHdcMerk();
    ImpFxHdcMerk(const ImpFxHdcMerk&) = delete;
    ImpFxHdcMerk& operator=(const ImpFxHdcMerk&) = delete;

    void Save(const GVBasePainter& rPainter);
    void Restore(GVBasePainter& rPainter, quint16 nMask = 0xFFFF) const;

    bool IsColorSaved() const { return mpColor != nullptr; }
    bool IsClipSaved() const { return mpClip != nullptr; }
    bool IsLineColorSaved() const { return mpLineColor != nullptr; }

private:
    void ImpFree();

    ImpColorMerk* mpColor = nullptr;
    ImpClipMerk* mpClip = nullptr;
    GVPColor* mpLineColor = nullptr;
    qint16 mnMask;
};

#endif // IMPFXHDCMERK_H
