#include "kernel/painter/fxvirpainter.h"

YPLCorePainter* fxVirDevice::GetGraphics()
{
    if (mbGraphics || !mpGraphics)
        return nullptr;
    mbGraphics = 1;
    return mpGraphics;
}

void fxVirDevice::ReleaseGraphics(YPLCorePainter*)
{
    mbGraphics = 0;
}

bool fxVirDevice::SetSize(qint64, qint64)
{
    return true;
}

FXVirPainter::FXVirPainter(quint16) {}

FXVirPainter::FXVirPainter(const GVBasePainter&, quint16) {}

FXVirPainter::~FXVirPainter() = default;

// Only a virtual device could take the size, and none is ever made: the
// output size stays as it is.
bool FXVirPainter::SetOutputSizePixel(const GVPSize&, qint32)
{
    return false;
}

void FXVirPainter::SetReferenceDevice()
{
    mnDPIX = 600;
    mnDPIY = 600;
}
