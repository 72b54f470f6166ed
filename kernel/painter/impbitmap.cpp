/*
 * Backs a bitmap with a QImage whose format follows from the bit count, and describes the same
 * bytes to pixel code through a BitmapPixelBuffer. ImplCreate has to succeed first, as it sets up
 * the image together with the buffer's size, format and palette. After that ImplAcquireBuffer
 * gives access to the live bytes, while ImplGetImage builds a separate image for display from
 * those bytes and the buffer's palette.
 */
#include "kernel/painter/impbitmap.h"

#include <QtCore/QtEndian>
#include <QtCore/QVector>

namespace {

// Returns exactly nMax entries: surplus palette colours are dropped and missing ones become black,
// so a 16-colour palette with nMax 256 is followed by 240 blacks and no pixel value lacks an
// entry.
QVector<QRgb> ColourTable(const BitmapPalette& rPal, int nMax)
{
    QVector<QRgb> aTable;
    for (quint16 i = 0; i < rPal.GetEntryCount() && i < nMax; ++i)
        aTable << qRgb(rPal[i].GetRed(), rPal[i].GetGreen(), rPal[i].GetBlue());
    while (aTable.size() < nMax)
        aTable << qRgb(0, 0, 0);
    return aTable;
}

} // namespace

bool ImpBitmap::ImplIsSupported(quint16 nBitCount)
{
    switch (nBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32:
        return true;
    default:
        return false;
    }
}

bool ImpBitmap::ImplCreate(const GVPSize& rSize, quint16 nBitCount, const BitmapPalette& rPal)
{
    const int w = rSize.cx, h = rSize.cy;
    if (w <= 0 || h <= 0)
        return false;
    const bool bLittle = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    quint32 nFormat = 0;
    switch (nBitCount) {
    case 1:
        maImage = QImage(w, h, QImage::Format_Mono);
        nFormat = BMP_FORMAT_1BIT_MSB_PAL;
        break;
    // An odd width rounds up, so 5 pixels take 3 bytes; mnWidth below still records 5.
    case 4:
        // Two pixels per byte; the QImage only holds the bytes.
        maImage = QImage((w + 1) / 2, h, QImage::Format_Indexed8);
        nFormat = BMP_FORMAT_4BIT_MSN_PAL;
        break;
    case 8:
        maImage = QImage(w, h, QImage::Format_Indexed8);
        nFormat = BMP_FORMAT_8BIT_PAL;
        break;
    case 16: {
        maImage = QImage(w, h, QImage::Format_RGB16);
        nFormat = bLittle ? BMP_FORMAT_16BIT_TC_LSB_MASK : BMP_FORMAT_16BIT_TC_MSB_MASK;
        // The shifts bring a channel to the top of a byte, a negative one moving left: full red
        // 0xF800 >> 8 is 0xF8. The Or values pick the top bits that refill the low ones: (0xF8 &
        // 0xE0) >> 5 is 7, making 0xFF.
        GVPColorMask& m = maBuffer.maColorMask;
        m.mnRMask = 0xF800;
        m.mnGMask = 0x07E0;
        m.mnBMask = 0x001F;
        m.mnRShift = 8;
        m.mnGShift = 3;
        m.mnBShift = -3;
        m.mnROr = 0xE0;
        m.mnGOr = 0xC0;
        m.mnBOr = 0xE0;
        m.mnROrShift = 5;
        m.mnGOrShift = 6;
        m.mnBOrShift = 5;
        break;
    }
    case 24:
        maImage = QImage(w, h, QImage::Format_RGB888);
        nFormat = BMP_FORMAT_24BIT_TC_RGB;
        break;
    case 32:
        maImage = QImage(w, h, QImage::Format_RGB32);
        nFormat = bLittle ? BMP_FORMAT_32BIT_TC_BGRA : BMP_FORMAT_32BIT_TC_ARGB;
        break;
    default:
        return false;
    }
    if (maImage.isNull())
        return false;
    if (maImage.format() == QImage::Format_Indexed8 || maImage.format() == QImage::Format_Mono)
        maImage.setColorTable(ColourTable(rPal, nBitCount == 1 ? 2 : 256));
    // QImage leaves new pixel memory unset.
    maImage.fill(0);
    maBuffer.mnFormat = nFormat;
    maBuffer.mnWidth = w;
    maBuffer.mnHeight = h;
    maBuffer.mnScanlineSize = quint64(maImage.bytesPerLine());
    maBuffer.mnBitCount = nBitCount;
    maBuffer.maPalette = rPal;
    return true;
}

BitmapPixelBuffer* ImpBitmap::ImplAcquireBuffer()
{
    if (maImage.isNull())
        return nullptr;
    // Fetched anew on each call, because detaching moves the pixels and makes an earlier pointer
    // stale.
    maBuffer.mpBits = maImage.bits(); // a store copied from another detaches here
    return &maBuffer;
}

QImage ImpBitmap::ImplGetImage() const
{
    const BitmapPalette& rPal = maBuffer.maPalette;
    switch (maBuffer.mnBitCount) {
    case 1:
    case 8: {
        QImage aImage = maImage.copy();
        // The palette in the buffer may have been changed since ImplCreate set the image's own
        // table, so the table is built again.
        aImage.setColorTable(ColourTable(rPal, maBuffer.mnBitCount == 1 ? 2 : 256));
        return aImage;
    }
    case 4: {
        QImage aImage(int(maBuffer.mnWidth), int(maBuffer.mnHeight), QImage::Format_Indexed8);
        aImage.setColorTable(ColourTable(rPal, 256));
        for (int y = 0; y < aImage.height(); ++y) {
            const uchar* pSrc = maImage.constScanLine(y);
            uchar* pDst = aImage.scanLine(y);
            // Pixels 4 and 5 share pSrc[2]: a byte 0xA7 there gives 0xA for pixel 4 and 7 for
            // pixel 5.
            for (int x = 0; x < aImage.width(); ++x)
                pDst[x] = (x & 1) ? (pSrc[x >> 1] & 0x0F) : (pSrc[x >> 1] >> 4);
        }
        return aImage;
    }
    case 32: {
        // The free byte of each pixel is 0 here; a QImage wants it opaque.
        QImage aImage = maImage.copy();
        for (int y = 0; y < aImage.height(); ++y) {
            QRgb* p = reinterpret_cast<QRgb*>(aImage.scanLine(y));
            for (int x = 0; x < aImage.width(); ++x)
                p[x] |= 0xFF000000u;
        }
        return aImage;
    }
    default:
        return maImage.copy();
    }
}
