#include "kernel/painter/bitmap.h"

#include "kernel/painter/gvbitmapdata.h"
#include "kernel/painter/impbitmap.h"

#include <cstdlib>

namespace {

// Default palette of new 4- and 8-bit bitmaps.
BitmapPalette DefaultPalette(quint16 nBitCount)
{
    static const quint8 aStd[16][3] = {
        {0, 0, 0}, {0, 0, 128}, {0, 128, 0}, {0, 128, 128}, {128, 0, 0}, {128, 0, 128},
        {128, 128, 0}, {128, 128, 128}, {192, 192, 192}, {0, 0, 255}, {0, 255, 0},
        {0, 255, 255}, {255, 0, 0}, {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    if (nBitCount == 1) {
        BitmapPalette aPal(2);
        aPal[1] = BitmapGVPColor(255, 255, 255);
        return aPal;
    }
    if (nBitCount != 4 && nBitCount != 8)
        return BitmapPalette();
    BitmapPalette aPal(nBitCount == 4 ? 16 : 256);
    for (quint16 i = 0; i < 16; ++i)
        aPal[i] = BitmapGVPColor(aStd[i][0], aStd[i][1], aStd[i][2]);
    if (nBitCount == 8) {
        for (quint16 b = 0; b < 6; ++b)
            for (quint16 g = 0; g < 6; ++g)
                for (quint16 r = 0; r < 6; ++r)
                    aPal[quint16(16 + 36 * b + 6 * g + r)] =
                        BitmapGVPColor(quint8(r * 51), quint8(g * 51), quint8(b * 51));
        aPal[232] = BitmapGVPColor(0, 184, 255);
    }
    return aPal;
}

} // namespace

quint16 BitmapGVPColor::GetColorError(const BitmapGVPColor& rColor) const
{
    return quint16(std::abs(int(mcRed) - rColor.mcRed) + std::abs(int(mcGreen) - rColor.mcGreen)
                   + std::abs(int(mcBlueOrIndex) - rColor.mcBlueOrIndex));
}

bool BitmapGVPColor::operator==(const BitmapGVPColor& rColor) const
{
    if (mcBlueOrIndex != rColor.mcBlueOrIndex)
        return false;
    if (rColor.mbIndex)
        return mbIndex != 0;
    return mcGreen == rColor.mcGreen && mcRed == rColor.mcRed;
}

// ---------------------------------------------------------------------------

BitmapPalette::BitmapPalette(quint16 nCount)
{
    SetEntryCount(nCount);
}

BitmapPalette::BitmapPalette(const BitmapPalette& rPal)
{
    *this = rPal;
}

BitmapPalette& BitmapPalette::operator=(const BitmapPalette& rPal)
{
    if (this == &rPal)
        return *this;
    delete[] mpColors;
    mpColors = nullptr;
    mnCount = rPal.mnCount;
    if (rPal.mpColors && mnCount) {
        mpColors = new BitmapGVPColor[mnCount];
        for (quint16 i = 0; i < mnCount; ++i)
            mpColors[i] = rPal.mpColors[i];
    }
    return *this;
}

BitmapPalette::~BitmapPalette()
{
    delete[] mpColors;
}

void BitmapPalette::SetEntryCount(quint16 nCount)
{
    BitmapGVPColor* pNew = nCount ? new BitmapGVPColor[nCount] : nullptr;
    for (quint16 i = 0; i < qMin(nCount, mnCount); ++i)
        pNew[i] = mpColors[i];
    delete[] mpColors;
    mpColors = pNew;
    mnCount = nCount;
}

bool BitmapPalette::operator==(const BitmapPalette& rPal) const
{
    if (mnCount != rPal.mnCount)
        return false;
    for (quint16 i = 0; i < mnCount; ++i)
        if (!(mpColors[i] == rPal.mpColors[i]))
            return false;
    return true;
}

// ---------------------------------------------------------------------------

Bitmap::Bitmap() : mpImpBmp(nullptr) {}

Bitmap::Bitmap(const GVPSize& rSizePixel, quint16 nBitCount, const BitmapPalette* pPal)
    : mpImpBmp(nullptr)
{
    if (!rSizePixel.cx || !rSizePixel.cy || !ImpBitmap::ImplIsSupported(nBitCount))
        return;
    BitmapPalette aPal;
    if (nBitCount <= 8)
        aPal = pPal ? *pPal : DefaultPalette(nBitCount);
    ImpBitmap* pImpBmp = new ImpBitmap;
    if (pImpBmp->ImplCreate(rSizePixel, nBitCount, aPal))
        mpImpBmp = pImpBmp;
    else
        delete pImpBmp;
}

Bitmap::Bitmap(const Bitmap& rBitmap)
    : mpImpBmp(rBitmap.mpImpBmp), maPrefMapMode(rBitmap.maPrefMapMode), maPrefSize(rBitmap.maPrefSize)
{
    if (mpImpBmp)
        ++mpImpBmp->mnRefCount;
}

Bitmap& Bitmap::operator=(const Bitmap& rBitmap)
{
    if (rBitmap.mpImpBmp)
        ++rBitmap.mpImpBmp->mnRefCount;
    ImplReleaseRef();
    mpImpBmp = rBitmap.mpImpBmp;
    maPrefMapMode = rBitmap.maPrefMapMode;
    maPrefSize = rBitmap.maPrefSize;
    return *this;
}

Bitmap::~Bitmap()
{
    ImplReleaseRef();
}

void Bitmap::ImplReleaseRef()
{
    if (!mpImpBmp)
        return;
    if (mpImpBmp->mnRefCount == 1)
        delete mpImpBmp;
    else
        --mpImpBmp->mnRefCount;
    mpImpBmp = nullptr;
}

void Bitmap::ImplMakeUnique()
{
    if (!mpImpBmp || mpImpBmp->mnRefCount == 1)
        return;
    ImpBitmap* pCopy = new ImpBitmap(*mpImpBmp);
    pCopy->mnRefCount = 1;
    --mpImpBmp->mnRefCount;
    mpImpBmp = pCopy;
}

void Bitmap::SetEmpty()
{
    maPrefMapMode = MapMode();
    maPrefSize = GVPSize();
    ImplReleaseRef();
}

GVPSize Bitmap::GetSizePixel() const
{
    return mpImpBmp ? mpImpBmp->ImplGetSize() : GVPSize();
}

quint16 Bitmap::GetBitCount() const
{
    return mpImpBmp ? mpImpBmp->ImplGetBitCount() : 0;
}

bool Bitmap::IsEqual(const Bitmap& rBitmap) const
{
    if (mpImpBmp == rBitmap.mpImpBmp)
        return true;
    return GetSizePixel() == rBitmap.GetSizePixel() && GetBitCount() == rBitmap.GetBitCount()
           && GetChecksum() == rBitmap.GetChecksum();
}

bool Bitmap::HasGreyPalette() const
{
    const quint16 nBits = GetBitCount();
    if (nBits == 1)
        return true;
    if (nBits != 4 && nBits != 8)
        return false;
    GVBitmapData* pAcc = const_cast<Bitmap*>(this)->AcquireReadAccess();
    if (!pAcc)
        return false;
    const bool bGrey = pAcc->HasPalette() && pAcc->GetPalette() == GetGreyPalette(quint16(1 << nBits));
    const_cast<Bitmap*>(this)->ReleaseAccess(pAcc);
    return bGrey;
}

const BitmapPalette& Bitmap::GetGreyPalette(quint16 nEntries)
{
    static BitmapPalette aGrey2;
    auto build = [](BitmapPalette& rPal, quint16 nCount, int nStep) {
        rPal.SetEntryCount(nCount);
        for (quint16 i = 0; i < nCount; ++i)
            rPal[i] = BitmapGVPColor(quint8(i * nStep), quint8(i * nStep), quint8(i * nStep));
    };
    switch (nEntries) {
    case 2:
        if (!aGrey2.GetEntryCount())
            build(aGrey2, 2, 255);
        return aGrey2;
    case 4: {
        static const BitmapPalette aGrey4 = [&] { BitmapPalette p; build(p, 4, 85); return p; }();
        return aGrey4;
    }
    case 16: {
        static const BitmapPalette aGrey16 = [&] { BitmapPalette p; build(p, 16, 17); return p; }();
        return aGrey16;
    }
    case 256: {
        static const BitmapPalette aGrey256 = [&] { BitmapPalette p; build(p, 256, 1); return p; }();
        return aGrey256;
    }
    default:
        return aGrey2;
    }
}

namespace {

// An access that got no pixel buffer is refused.
template <typename Access>
Access* ImplAcquire(Bitmap& rBitmap)
{
    Access* pAcc = new Access(rBitmap);
    if (!pAcc->IsValid()) {
        delete pAcc;
        return nullptr;
    }
    return pAcc;
}

} // namespace

GVBitmapData* Bitmap::AcquireReadAccess()
{
    return ImplAcquire<GVBitmapData>(*this);
}

BitmapWriteAccess* Bitmap::AcquireWriteAccess()
{
    return ImplAcquire<BitmapWriteAccess>(*this);
}

void Bitmap::ReleaseAccess(GVBitmapData* pAccess)
{
    delete pAccess;
}

bool Bitmap::Read(const QString&)
{
    return LoadImageData(nullptr);
}

bool Bitmap::LoadImageData(CFile*)
{
    return true;
}

int Bitmap::Stretch(CDC*, int, int, int, int, int, int, int, int, unsigned long)
{
    return -1;
}

bool Bitmap::Save(const QString&)
{
    return true;
}

Bitmap Bitmap::CreateDisplayBitmap(CDC*)
{
    return *this;
}

void Bitmap::ImplSetImpBitmap(ImpBitmap* pImpBmp)
{
    if (pImpBmp == mpImpBmp)
        return;
    ImplReleaseRef();
    mpImpBmp = pImpBmp;
}

void Bitmap::ImplAssignWithSize(const Bitmap& rBitmap)
{
    const GVPSize aOld = GetSizePixel();
    const GVPSize aNew = rBitmap.GetSizePixel();
    const MapMode aMode = maPrefMapMode;
    GVPSize aPref = maPrefSize;
    if (!(aOld == aNew) && aOld.cx && aOld.cy) {
        aPref.cx = int(qint64(aPref.cx) * aNew.cx / aOld.cx);
        aPref.cy = int(qint64(aPref.cy) * aNew.cy / aOld.cy);
    }
    *this = rBitmap;
    maPrefMapMode = aMode;
    maPrefSize = aPref;
}
