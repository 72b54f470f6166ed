#ifndef FXVIRPAINTER_H
#define FXVIRPAINTER_H

#include "kernel/painter/gvbasepainter.h"

class YPLCorePainter;

// The virtual device an off-screen painter would draw into.
class fxVirDevice
{
public:
    fxVirDevice() {}
    ~fxVirDevice() {}
    fxVirDevice(const fxVirDevice&) = delete;
    fxVirDevice& operator=(const fxVirDevice&) = delete;

    YPLCorePainter* GetGraphics();
    void ReleaseGraphics(YPLCorePainter* pGraphics);
    bool SetSize(qint64 nWidth, qint64 nHeight);

    YPLCorePainter* mpGraphics = nullptr;
    qint32 mbGraphics = 0;
};

// A device painter with no drawing context of its own, for measuring, layout
// and previews. It has no virtual device, so it cannot be given an output size.
class FXVirPainter : public GVBasePainter
{
public:
    explicit FXVirPainter(quint16 nBitCount = 0);
    FXVirPainter(const GVBasePainter& rCompDev, quint16 nBitCount = 0);
    ~FXVirPainter() override;

    bool SetOutputSizePixel(const GVPSize& rNewSize, qint32 bErase = 1);
    void SetReferenceDevice();

    fxVirDevice* mpVirDev = nullptr;
};

#endif // FXVIRPAINTER_H
