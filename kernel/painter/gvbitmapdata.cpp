#include "kernel/painter/gvbitmapdata.h"

#include "kernel/painter/impbitmap.h"

namespace {

quint8 Channel(quint32 v, quint64 nMask, qint64 nShift, quint64 nOr, qint64 nOrShift)
{
    quint64 t = v & nMask;
    t = nShift >= 0 ? t >> nShift : t << -nShift;
    t &= 0xFF;
    t |= (t & nOr) >> nOrShift;
    return quint8(t);
}

quint32 Place(quint8 c, quint64 nMask, qint64 nShift)
{
    const quint64 t = nShift >= 0 ? quint64(c) << nShift : quint64(c) >> -nShift;
    return quint32(t & nMask);
}

} // namespace

BitmapGVPColor GVPColorMask::Decode(quint32 v) const
{
    return BitmapGVPColor(Channel(v, mnRMask, mnRShift, mnROr, mnROrShift),
                          Channel(v, mnGMask, mnGShift, mnGOr, mnGOrShift),
                          Channel(v, mnBMask, mnBShift, mnBOr, mnBOrShift));
}

quint32 GVPColorMask::Encode(const BitmapGVPColor& c) const
{
    return Place(c.GetRed(), mnRMask, mnRShift) | Place(c.GetGreen(), mnGMask, mnGShift)
           | Place(c.GetBlue(), mnBMask, mnBShift);
}

// --- pixel functions, one getter and one setter per scanline format --------

BitmapGVPColor GVBitmapData::GetPixelFor_1BIT_MSB_PAL(const quint8* p, qint64 x, const GVPColorMask&)
{
    return BitmapGVPColor(quint8((p[x >> 3] >> (7 - (x & 7))) & 1));
}

void GVBitmapData::SetPixelFor_1BIT_MSB_PAL(quint8* p, qint64 x, const BitmapGVPColor& c, const GVPColorMask&)
{
    const quint8 nBit = quint8(1 << (7 - (x & 7)));
    p[x >> 3] = (c.GetIndex() & 1) ? (p[x >> 3] | nBit) : (p[x >> 3] & ~nBit);
}

BitmapGVPColor GVBitmapData::GetPixelFor_1BIT_LSB_PAL(const quint8* p, qint64 x, const GVPColorMask&)
{
    return BitmapGVPColor(quint8((p[x >> 3] >> (x & 7)) & 1));
}

void GVBitmapData::SetPixelFor_1BIT_LSB_PAL(quint8* p, qint64 x, const BitmapGVPColor& c, const GVPColorMask&)
{
    const quint8 nBit = quint8(1 << (x & 7));
    p[x >> 3] = (c.GetIndex() & 1) ? (p[x >> 3] | nBit) : (p[x >> 3] & ~nBit);
}

BitmapGVPColor GVBitmapData::GetPixelFor_4BIT_MSN_PAL(const quint8* p, qint64 x, const GVPColorMask&)
{
    return BitmapGVPColor(quint8((x & 1) ? (p[x >> 1] & 0x0F) : (p[x >> 1] >> 4)));
}

void GVBitmapData::SetPixelFor_4BIT_MSN_PAL(quint8* p, qint64 x, const BitmapGVPColor& c, const GVPColorMask&)
{
    quint8& b = p[x >> 1];
    const quint8 n = c.GetIndex() & 0x0F;
    b = (x & 1) ? quint8((b & 0xF0) | n) : quint8((b & 0x0F) | (n << 4));
}

BitmapGVPColor GVBitmapData::GetPixelFor_4BIT_LSN_PAL(const quint8* p, qint64 x, const GVPColorMask&)
{
    return BitmapGVPColor(quint8((x & 1) ? (p[x >> 1] >> 4) : (p[x >> 1] & 0x0F)));
}

void GVBitmapData::SetPixelFor_4BIT_LSN_PAL(quint8* p, qint64 x, const BitmapGVPColor& c, const GVPColorMask&)
{
    quint8& b = p[x >> 1];
    const quint8 n = c.GetIndex() & 0x0F;
    b = (x & 1) ? quint8((b & 0x0F) | (n << 4)) : quint8((b & 0xF0) | n);
}

BitmapGVPColor GVBitmapData::GetPixelFor_8BIT_PAL(const quint8* p, qint64 x, const GVPColorMask&)
{
    return BitmapGVPColor(p[x]);
}

void GVBitmapData::SetPixelFor_8BIT_PAL(quint8* p, qint64 x, const BitmapGVPColor& c, const GVPColorMask&)
{
    p[x] = c.GetIndex();
}

BitmapGVPColor GVBitmapData::GetPixelFor_8BIT_TC_MASK(const quint8* p, qint64 x, const GVPColorMask& m)
{
    return m.Decode(p[x]);
}

void GVBitmapData::SetPixelFor_8BIT_TC_MASK(quint8* p, qint64 x, const BitmapGVPColor& c, const GVPColorMask& m)
{
    p[x] = quint8(m.Encode(c));
}

BitmapGVPColor GVBitmapData::GetPixelFor_24BIT_TC_BGR(const quint8* p, qint64 x, const GVPColorMask&)
{
    p += 3 * x;
    return BitmapGVPColor(p[2], p[1], p[0]);
}

void GVBitmapData::SetPixelFor_24BIT_TC_BGR(quint8* p, qint64 x, const BitmapGVPColor& c, const GVPColorMask&)
{
    p += 3 * x;
    p[0] = c.GetBlue();
    p[1] = c.GetGreen();
    p[2] = c.GetRed();
}

BitmapGVPColor GVBitmapData::GetPixelFor_24BIT_TC_RGB(const quint8* p, qint64 x, const GVPColorMask&)
{
    p += 3 * x;
    return BitmapGVPColor(p[0], p[1], p[2]);
}

void GVBitmapData::SetPixelFor_24BIT_TC_RGB(quint8* p, qint64 x, const BitmapGVPColor& c, const GVPColorMask&)
{
    p += 3 * x;
    p[0] = c.GetRed();
    p[1] = c.GetGreen();
    p[2] = c.GetBlue();
}

BitmapGVPColor GVBitmapData::GetPixelFor_24BIT_TC_MASK(const quint8* p, qint64 x, const GVPColorMask& m)
{
    p += 3 * x;
    return m.Decode(quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16));
}

void GVBitmapData::SetPixelFor_24BIT_TC_MASK(quint8* p, qint64 x, const BitmapGVPColor& c, const GVPColorMask& m)
{
    const quint32 v = m.Encode(c);
    p += 3 * x;
    p[0] = quint8(v);
    p[1] = quint8(v >> 8);
    p[2] = quint8(v >> 16);
}

// The 32-bit layouts: where red, green and blue lie; the free byte is 0.
#define GV_PIXEL_32(name, r, g, b, free)                                                           \
    BitmapGVPColor GVBitmapData::GetPixelFor_##name(const quint8* p, qint64 x, const GVPColorMask&) \
    {                                                                                              \
        p += 4 * x;                                                                                \
        return BitmapGVPColor(p[r], p[g], p[b]);                                                   \
    }                                                                                              \
    void GVBitmapData::SetPixelFor_##name(quint8* p, qint64 x, const BitmapGVPColor& c,            \
                                          const GVPColorMask&)                                     \
    {                                                                                              \
        p += 4 * x;                                                                                \
        p[r] = c.GetRed();                                                                         \
        p[g] = c.GetGreen();                                                                       \
        p[b] = c.GetBlue();                                                                        \
        p[free] = 0;                                                                               \
    }

GV_PIXEL_32(32BIT_TC_ABGR, 3, 2, 1, 0)
GV_PIXEL_32(32BIT_TC_ARGB, 1, 2, 3, 0)
GV_PIXEL_32(32BIT_TC_BGRA, 2, 1, 0, 3)
GV_PIXEL_32(32BIT_TC_RGBA, 0, 1, 2, 3)

#undef GV_PIXEL_32

BitmapGVPColor GVBitmapData::GetPixelFor_32BIT_TC_MASK(const quint8* p, qint64 x, const GVPColorMask& m)
{
    p += 4 * x;
    return m.Decode(quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24));
}

void GVBitmapData::SetPixelFor_32BIT_TC_MASK(quint8* p, qint64 x, const BitmapGVPColor& c, const GVPColorMask& m)
{
    const quint32 v = m.Encode(c);
    p += 4 * x;
    p[0] = quint8(v);
    p[1] = quint8(v >> 8);
    p[2] = quint8(v >> 16);
    p[3] = quint8(v >> 24);
}

BitmapGVPColor GVBitmapData::GetPixelFor_16BIT_TC_MSB_MASK(const quint8* p, qint64 x, const GVPColorMask& m)
{
    p += 2 * x;
    return m.Decode((quint32(p[0]) << 8) | p[1]);
}

void GVBitmapData::SetPixelFor_16BIT_TC_MSB_MASK(quint8* p, qint64 x, const BitmapGVPColor& c, const GVPColorMask& m)
{
    const quint32 v = m.Encode(c);
    p += 2 * x;
    p[0] = quint8(v >> 8);
    p[1] = quint8(v);
}

BitmapGVPColor GVBitmapData::GetPixelFor_16BIT_TC_LSB_MASK(const quint8* p, qint64 x, const GVPColorMask& m)
{
    p += 2 * x;
    return m.Decode(quint32(p[0]) | (quint32(p[1]) << 8));
}

void GVBitmapData::SetPixelFor_16BIT_TC_LSB_MASK(quint8* p, qint64 x, const BitmapGVPColor& c, const GVPColorMask& m)
{
    const quint32 v = m.Encode(c);
    p += 2 * x;
    p[0] = quint8(v);
    p[1] = quint8(v >> 8);
}

// --- access ----------------------------------------------------------------

GVBitmapData::GVBitmapData(Bitmap& rBitmap) : GVBitmapData(rBitmap, 0) {}

GVBitmapData::GVBitmapData(Bitmap& rBitmap, int bModify) : mbModify(bModify)
{
    ImplCreate(rBitmap);
}

GVBitmapData::~GVBitmapData()
{
    ImplDestroy();
}

void GVBitmapData::ImplCreate(Bitmap& rBitmap)
{
    if (mbModify)
        rBitmap.ImplMakeUnique();
    maBitmap = rBitmap;
    ImpBitmap* pImpBmp = maBitmap.ImplGetImpBitmap();
    if (!pImpBmp)
        return;
    mpBuffer = pImpBmp->ImplAcquireBuffer();
    if (!mpBuffer)
        return;
    if (!ImplSetAccessPointers(mpBuffer->mnFormat & BMP_FORMAT_MASK)) {
        mpBuffer = nullptr;
        return;
    }
    maColorMask = mpBuffer->maColorMask;
    mpScanBuf = new quint8*[size_t(mpBuffer->mnHeight)];
    for (qint64 y = 0; y < mpBuffer->mnHeight; ++y)
        mpScanBuf[y] = mpBuffer->mpBits + y * qint64(mpBuffer->mnScanlineSize);
}

void GVBitmapData::ImplDestroy()
{
    delete[] mpScanBuf;
    mpScanBuf = nullptr;
    mpBuffer = nullptr;
}

bool GVBitmapData::ImplSetAccessPointers(unsigned long nFormat)
{
#define GV_CASE(name)                                                                              \
    case BMP_FORMAT_##name:                                                                        \
        mFncGetPixel = GetPixelFor_##name;                                                         \
        mFncSetPixel = SetPixelFor_##name;                                                         \
        return true;
    switch (nFormat) {
        GV_CASE(1BIT_MSB_PAL)
        GV_CASE(1BIT_LSB_PAL)
        GV_CASE(4BIT_MSN_PAL)
        GV_CASE(4BIT_LSN_PAL)
        GV_CASE(8BIT_PAL)
        GV_CASE(8BIT_TC_MASK)
        GV_CASE(24BIT_TC_BGR)
        GV_CASE(24BIT_TC_RGB)
        GV_CASE(24BIT_TC_MASK)
        GV_CASE(32BIT_TC_ABGR)
        GV_CASE(32BIT_TC_ARGB)
        GV_CASE(32BIT_TC_BGRA)
        GV_CASE(32BIT_TC_RGBA)
        GV_CASE(32BIT_TC_MASK)
        GV_CASE(16BIT_TC_MSB_MASK)
        GV_CASE(16BIT_TC_LSB_MASK)
    default:
        return false;
    }
#undef GV_CASE
}

quint16 GVBitmapData::GetBestPaletteIndex(const BitmapGVPColor& rColor) const
{
    if (!HasPalette())
        return 0;
    const BitmapPalette& rPal = mpBuffer->maPalette;
    const quint16 n = rPal.GetEntryCount();
    for (quint16 i = 0; i < n; ++i)
        if (rPal[i] == rColor)
            return i;
    quint16 nBest = quint16(n - 1);
    quint16 nBestErr = rPal[nBest].GetColorError(rColor);
    for (int i = int(n) - 2; i >= 0; --i) {
        const quint16 nErr = rPal[quint16(i)].GetColorError(rColor);
        if (nErr < nBestErr) {
            nBest = quint16(i);
            nBestErr = nErr;
        }
    }
    return nBest;
}

BitmapGVPColor GVBitmapData::GetBestMatchingColor(const GVPColor& rColor) const
{
    if (HasPalette())
        return BitmapGVPColor(quint8(GetBestPaletteIndex(BitmapGVPColor(rColor))));
    return BitmapGVPColor(rColor);
}

BitmapWriteAccess::BitmapWriteAccess(Bitmap& rBitmap) : GVBitmapData(rBitmap, 1) {}

BitmapWriteAccess::~BitmapWriteAccess()
{
    delete mpLineColor;
    delete mpFillColor;
}
