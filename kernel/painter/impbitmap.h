#ifndef IMPBITMAP_H
#define IMPBITMAP_H

#include "kernel/painter/bitmap.h"

#include <QtGui/QImage>

// The image store behind Bitmap, kept in a QImage: 1 bit as MSB-first
// palette pixels, 4 bits as two palette pixels per byte (high nibble
// first), 8 bits as palette pixels, 16 bits as 5-6-5 words lowest byte
// first, 24 bits as red, green, blue bytes and 32 bits as blue, green, red
// and a free byte. Rows lie top-down; new pixels are 0.
class ImpBitmap
{
public:
    ImpBitmap() = default;
    ImpBitmap(const ImpBitmap& rImpBmp) = default;
    ImpBitmap& operator=(const ImpBitmap&) = delete;

    static bool ImplIsSupported(quint16 nBitCount);
    bool ImplCreate(const GVPSize& rSize, quint16 nBitCount, const BitmapPalette& rPal);

    GVPSize ImplGetSize() const { return GVPSize(int(maBuffer.mnWidth), int(maBuffer.mnHeight)); }
    quint16 ImplGetBitCount() const { return maBuffer.mnBitCount; }
    BitmapPixelBuffer* ImplAcquireBuffer();

    // The pixels as a QImage for display (palette applied, 4 bits unpacked).
    QImage ImplGetImage() const;

    quint32 mnRefCount = 1;

private:
    QImage maImage;
    BitmapPixelBuffer maBuffer;
};

#endif // IMPBITMAP_H
