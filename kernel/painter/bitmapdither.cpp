/*
 * Dithers a bitmap in one of three ways, chosen by flag in Bitmap::Dither. The matrix and Floyd
 * methods write 8 bit indices into a colour cube with 6 levels per channel, while the third keeps
 * 24 bits and reduces each channel to 32 levels. The cube methods work through the lookup tables
 * built here, whose scales and offsets have to agree with the shifts in the loops that use them.
 * Both error diffusing methods keep two rows in memory and swap them after each line.
 */
#include "kernel/painter/bitmap.h"
#include "kernel/painter/bitmapdithertables.h"
#include "kernel/painter/bitmaphelpers.h"

#include <array>
#include <utility>
#include <vector>

namespace {

std::array<qint64, 256> ImplMakePalLut()
{
    std::array<qint64, 256> a{};
    // 1286 * v is the level from 0 to 5 times 65536. White gives 327930, and with the largest
    // dither value of 65280 the sum is 393210, just below 6 * 65536 = 393216. A factor of 1287
    // would already give level 6 and read past the level tables.
    for (int v = 0; v < 256; ++v)
        a[size_t(v)] = 1286 * v;
    return a;
}

qint64 ImplDitherBits(int nX, int nY)
{
    // Bit pair weight: (x bit, y bit) 00 -> 0, 10 -> 3, 01 -> 2, 11 -> 1.
    static const int aB[2][2] = {{0, 2}, {3, 1}};
    // The lowest bits of x and y are taken first and so end up with the highest weight, which
    // keeps neighbours far apart: (0, 0) gives 0, (1, 0) gives 192, (0, 1) gives 128 and (1, 1)
    // gives 64. Over the 16 x 16 square each value from 0 to 255 occurs once.
    qint64 n = 0;
    for (int k = 0; k < 4; ++k)
        n = n * 4 + aB[(nX >> k) & 1][(nY >> k) & 1];
    return n;
}

std::array<qint64, 256> ImplMakeDitherLut()
{
    std::array<qint64, 256> a{};
    // Scaled to less than one level step of 65536, so dithering raises a colour by one level at
    // most.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            a[size_t(y * 16 + x)] = 256 * ImplDitherBits(x, y);
    return a;
}

std::array<quint8, 256> ImplMakeFloydMap()
{
    std::array<quint8, 256> a{};
    // Rounds to the nearest cube level, which lie 51 apart: 25 gives 0, 26 gives 1 and 255 gives
    // 5.
    for (int v = 0; v < 256; ++v)
        a[size_t(v)] = quint8((v + 25) / 51);
    return a;
}

// Share n / 16 of an error, times 4096 as in the row buffers, hence the factor 256. The index is
// the error plus 30, so that it is never negative.
std::array<qint64, 61> ImplMakeFloydError(qint64 n)
{
    std::array<qint64, 61> a{};
    for (int k = 0; k < 61; ++k)
        a[size_t(k)] = (k - 30) * n * 256;
    return a;
}

} // namespace

// The extern declarations in the included header give these const tables external linkage; without
// them they would be local to this file.
const std::array<qint64, 256> nPalLut = ImplMakePalLut();
// The cube starts at index 16 and ends at 21 + 30 + 180 = 231. Levels (2, 3, 1) give 18 + 18 + 36
// = 72.
const std::array<qint64, 6> nPalRLut = {16, 17, 18, 19, 20, 21};
const std::array<qint64, 6> nPalGLut = {0, 6, 12, 18, 24, 30};
const std::array<qint64, 6> nPalBLut = {0, 36, 72, 108, 144, 180};
const std::array<qint64, 256> nPalDitherLut = ImplMakeDitherLut();
const std::array<quint8, 256> FloydMap = ImplMakeFloydMap();
// Level times 51, less 30. Subtracting this from a value yields the error already offset for the
// FloydError tables. As the rounding error is at most 25 either way, the index stays within 5 to
// 55.
const std::array<qint64, 6> FloydIndexMap = {-30, 21, 72, 123, 174, 225};
const std::array<qint64, 61> FloydError1 = ImplMakeFloydError(1);
const std::array<qint64, 61> FloydError3 = ImplMakeFloydError(3);
const std::array<qint64, 61> FloydError5 = ImplMakeFloydError(5);
const std::array<qint64, 61> FloydError7 = ImplMakeFloydError(7);

bool Bitmap::Dither(quint32 nDitherFlags, const BitmapPalette* pDitherPal)
{
    const GVPSize aSize(GetSizePixel());
    // An image one pixel wide or high counts as done and is left as it is, whatever the flags say.
    if (aSize.cx == 1 || aSize.cy == 1)
        return true;
    // The flags are tested in order, so the matrix wins if several are set. The 16 bit style
    // method accepts 24 bit images only, and without a usable flag the result is false.
    if (nDitherFlags & BMP_DITHER_MATRIX)
        return ImplDitherMatrix(pDitherPal);
    if (nDitherFlags & BMP_DITHER_FLOYD)
        return ImplDitherFloyd(pDitherPal);
    if ((nDitherFlags & BMP_DITHER_FLOYD_16) && GetBitCount() == 24)
        return ImplDitherFloyd16();
    return false;
}

bool Bitmap::ImplDitherMatrix(const BitmapPalette*)
{
    return ImplWriteNewImage(
        *this, Bitmap(GetSizePixel(), 8), [](GVBitmapData* pReadAcc, BitmapWriteAccess* pWriteAcc) {
        for (qint64 y = 0; y < pReadAcc->Height(); ++y)
            for (qint64 x = 0; x < pReadAcc->Width(); ++x) {
                const BitmapGVPColor c(ImplGetColor(*pReadAcc, y, x));
                // The low four bits of y and x select the entry, so the pattern repeats every 16
                // pixels.
                const qint64 d = nPalDitherLut[size_t(((y & 15) << 4) + (x & 15))];
                const qint64 nR = (nPalLut[c.GetRed()] + d) >> 16;
                const qint64 nG = (nPalLut[c.GetGreen()] + d) >> 16;
                const qint64 nB = (nPalLut[c.GetBlue()] + d) >> 16;
                pWriteAcc->SetPixel(y, x, BitmapGVPColor(quint8(nPalRLut[size_t(nR)] + nPalGLut[size_t(nG)]
                                                                + nPalBLut[size_t(nB)])));
            }
    });
}

bool Bitmap::ImplDitherFloyd(const BitmapPalette*)
{
    const GVPSize aSize(GetSizePixel());
    // The edge cases in the loop below take a right neighbour in column 0 for granted, which this
    // minimum width guarantees.
    if (aSize.cx < 4 || aSize.cy < 3)
        return false;
    return ImplWriteNewImage(
        *this, Bitmap(aSize, 8), [](GVBitmapData* pReadAcc, BitmapWriteAccess* pWriteAcc) {
        const qint64 nWidth = pReadAcc->Width();
        const qint64 nHeight = pReadAcc->Height();
        // Blue, green, red per pixel, times 4096.
        std::vector<qint64> aBuf1(static_cast<size_t>(nWidth * 3)), aBuf2(static_cast<size_t>(nWidth * 3));
        std::vector<qint64>* p1 = &aBuf1;
        std::vector<qint64>* p2 = &aBuf2;
        auto load = [&](qint64 nY, std::vector<qint64>& rBuf) {
            for (qint64 x = 0; x < nWidth; ++x) {
                const BitmapGVPColor c(ImplGetColor(*pReadAcc, nY, x));
                rBuf[size_t(x * 3)] = qint64(c.GetBlue()) << 12;
                rBuf[size_t(x * 3 + 1)] = qint64(c.GetGreen()) << 12;
                rBuf[size_t(x * 3 + 2)] = qint64(c.GetRed()) << 12;
            }
        };
        // Row 0 goes into the second buffer because the loop begins with a swap. nY therefore runs
        // one ahead, and the row being written is nY - 1.
        load(0, *p2);
        for (qint64 nY = 1; nY <= nHeight; ++nY) {
            std::swap(p1, p2);
            if (nY < nHeight)
                load(nY, *p2);
            std::vector<qint64>& rCur = *p1;
            std::vector<qint64>& rNext = *p2;
            for (qint64 x = 0; x < nWidth; ++x) {
                qint64 aLevel[3];
                qint64 aErr[3];
                for (int ch = 0; ch < 3; ++ch) {
                    const qint64 v = ImplClamp<qint64>(rCur[size_t(x * 3 + ch)] >> 12, 0, 255);
                    aLevel[ch] = FloydMap[size_t(v)];
                    // A value of 100 gets level 2, which stands for 102. The index is 100 - 72 =
                    // 28, and FloydError7[28] is -2 * 7 * 256 = -3584, seven sixteenths of -2 *
                    // 4096.
                    aErr[ch] = v - FloydIndexMap[size_t(aLevel[ch])];
                }
                // The buffers hold blue first, so level 2 is red and level 0 is blue.
                pWriteAcc->SetPixel(nY - 1, x, BitmapGVPColor(quint8(nPalRLut[size_t(aLevel[2])]
                                                                     + nPalGLut[size_t(aLevel[1])]
                                                                     + nPalBLut[size_t(aLevel[0])])));
                for (int ch = 0; ch < 3; ++ch) {
                    const size_t e = size_t(aErr[ch]);
                    auto add = [&](std::vector<qint64>& rBuf, qint64 nX, const std::array<qint64, 61>& rTab) {
                        rBuf[size_t(nX * 3 + ch)] += rTab[e];
                    };
                    // Shares that would fall outside the row are dropped: the 3 in the first
                    // column, the 7 and the 1 in the last.
                    if (x == 0) {
                        add(rCur, x + 1, FloydError7);
                        add(rNext, x + 1, FloydError1);
                        add(rNext, x, FloydError5);
                    } else if (x < nWidth - 1) {
                        add(rCur, x + 1, FloydError7);
                        add(rNext, x - 1, FloydError3);
                        add(rNext, x, FloydError5);
                        add(rNext, x + 1, FloydError1);
                    } else {
                        add(rNext, x - 1, FloydError3);
                        add(rNext, x, FloydError5);
                    }
                }
            }
        }
    });
}

bool Bitmap::ImplDitherFloyd16()
{
    return ImplWriteNewImage(
        *this, Bitmap(GetSizePixel(), 24), [](GVBitmapData* pReadAcc, BitmapWriteAccess* pWriteAcc) {
        const qint64 nWidth = pReadAcc->Width();
        const qint64 nHeight = pReadAcc->Height();
        struct Quad
        {
            qint64 n[4];
        };
        std::vector<Quad> aBuf1(static_cast<size_t>(nWidth)), aBuf2(static_cast<size_t>(nWidth));
        std::vector<Quad>* p1 = &aBuf1;
        std::vector<Quad>* p2 = &aBuf2;
        auto load = [&](qint64 nY, std::vector<Quad>& rBuf) {
            for (qint64 x = 0; x < nWidth; ++x) {
                // The pixel is read directly as a colour, which holds because Dither lets only 24
                // bit images through.
                const BitmapGVPColor c(pReadAcc->GetPixel(nY, x));
                rBuf[size_t(x)] = {{qint64(c.GetRed()) << 5, qint64(c.GetGreen()) << 5, qint64(c.GetBlue()) << 5, 0}};
            }
        };
        load(0, *p1);
        if (nHeight > 1)
            load(1, *p2);
        for (qint64 y = 0; y < nHeight; ++y) {
            std::vector<Quad>& rCur = *p1;
            std::vector<Quad>& rNext = *p2;
            for (qint64 x = 0; x < nWidth; ++x) {
                qint64 aC[3], aQ[3];
                for (int ch = 0; ch < 3; ++ch) {
                    aC[ch] = ImplClamp<qint64>(rCur[size_t(x)].n[ch], 0, 8160) >> 5;
                    // Keeps the upper five bits and sets the lower three, so the levels are 7, 15
                    // and so on up to 255. The error is thus between -7 and 0: 100 becomes 103 and
                    // leaves -3.
                    aQ[ch] = aC[ch] | 7;
                }
                pWriteAcc->SetPixel(y, x, BitmapGVPColor(quint8(aQ[0]), quint8(aQ[1]), quint8(aQ[2])));
                // Edge columns are written but spread no error, so both neighbours exist below.
                if (x == 0 || x == nWidth - 1)
                    continue;
                for (int ch = 0; ch < 3; ++ch) {
                    // Times 32 like the buffers. An error of -3 becomes -96 and is split without
                    // loss into -42, -18, -30 and -6.
                    const qint64 e = (aC[ch] - aQ[ch]) * 32;
                    rCur[size_t(x + 1)].n[ch] += (e * 7) >> 4;
                    rNext[size_t(x - 1)].n[ch] += (e * 3) >> 4;
                    rNext[size_t(x)].n[ch] += (e * 5) >> 4;
                    rNext[size_t(x + 1)].n[ch] += e >> 4;
                }
            }
            std::swap(p1, p2);
            if (y + 2 < nHeight)
                load(y + 2, *p2);
        }
    });
}
