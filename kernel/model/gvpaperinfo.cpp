/*
 * Converts between paper kinds and page sizes, both ways, through one table in twips. Sizes given
 * in 1/100 mm are converted to twips before a search and from twips after a lookup.
 */
#include "kernel/model/gvpaperinfo.h"

#include "kernel/painter/gvbasepainter.h"

#include <cstdlib>

namespace {

// Width and height in twips, indexed by CGVPaper. These are the sizes that
// stored pages carry; a few (US Legal, the C envelopes) are off the published
// size by a twip or three, and must stay so for stored pages to be recognised.
const int kPaperTwips[PAPER_COUNT][2] = {
    { 47678, 67407 }, { 33675, 47678 }, { 23811, 33675 }, { 16837, 23811 }, { 11905, 16837 },
    { 8390, 11905 },  { 14173, 20012 }, { 9977, 14173 },  { 12240, 15840 }, { 12240, 20163 },
    { 15850, 24450 }, { 0, 0 },         { 7086, 9977 },   { 12983, 18368 }, { 9184, 12983 },
    { 6463, 9184 },   { 6463, 12870 },  { 6236, 12472 },  { 10206, 15309 }, { 11905, 15874 },
    { 12240, 15840 }, { 15840, 24480 }, { 24480, 31680 }, { 31680, 48960 }, { 48960, 63360 },
    { 10440, 15120 }, { 12240, 18720 }, { 5580, 10800 },  { 5220, 9360 },   { 5580, 12780 },
    { 5940, 13680 },  { 6480, 14940 },  { 6840, 15840 },  { 10433, 14742 }, { 7371, 10433 },
    { 7938, 11510 },  { 14570, 20636 }, { 10318, 14570 }, { 7256, 10318 },
};

// Allowed difference for each side in a sloppy search. Conversion loses a little: a width of 21000
// in 1/100 mm is about 11905.5 twips, while the A4 row has 11905.
const int kSloppyTwips = 5;

} // namespace

GVPSize CGVPaperInfo::GetPaperSize(CGVPaper ePaper, MapUnit eUnit)
{
    // An index past the table is treated as PAPER_USER, whose row is 0 by 0.
    if (ePaper >= PAPER_COUNT)
        ePaper = PAPER_USER;
    GVPSize aSize(kPaperTwips[ePaper][0], kPaperTwips[ePaper][1]);
    if (eUnit == MAP_100TH_MM)
        ConvertTo100thMM(aSize);
    return aSize;
}

quint16 CGVPaperInfo::GetPaper(const GVPSize& rSize, MapUnit eUnit, int bSloppy)
{
    return GetPaper_Impl(rSize, eUnit, bSloppy);
}

quint16 CGVPaperInfo::GetCGVPaper(const GVPSize& rSize, MapUnit eUnit, int bSloppy)
{
    return GetPaper_Impl(rSize, eUnit, bSloppy);
}

QString CGVPaperInfo::GetName(CGVPaper)
{
    return QStringLiteral("A4");
}

long CGVPaperInfo::TwipsTo100thMM(long nTwips)
{
    // Rounded up to a full tenth of a millimetre: 11905 twips are about 20999 and become 21000,
    // the usual width of A4.
    long n = long(GVBasePainter::LogicToLogic(nTwips, MAP_TWIP, MAP_100TH_MM));
    if (n % 10)
        n = n - n % 10 + 10;
    return n;
}

long CGVPaperInfo::HundMMToTwips(long nHundMM)
{
    return long(GVBasePainter::LogicToLogic(nHundMM, MAP_100TH_MM, MAP_TWIP));
}

// Changes the size in place and returns the same object.
GVPSize& CGVPaperInfo::ConvertTo100thMM(GVPSize& rSize)
{
    rSize.cx = int(TwipsTo100thMM(rSize.cx));
    rSize.cy = int(TwipsTo100thMM(rSize.cy));
    return rSize;
}

GVPSize& CGVPaperInfo::ConvertToTwips(GVPSize& rSize)
{
    rSize.cx = int(HundMMToTwips(rSize.cx));
    rSize.cy = int(HundMMToTwips(rSize.cy));
    return rSize;
}

quint16 CGVPaperInfo::GetPaper_Impl(const GVPSize& rSize, MapUnit eUnit, int bSloppy)
{
    GVPSize aSize(rSize);
    if (eUnit == MAP_100TH_MM)
        ConvertToTwips(aSize);
    // The first matching row wins. PAPER_LETTER and PAPER_A have the same size, so 12240 by 15840
    // yields PAPER_LETTER. Width and height are compared as given, so a landscape A4 does not
    // match the A4 row.
    for (quint16 i = 0; i < PAPER_COUNT; ++i) {
        const int w = kPaperTwips[i][0];
        const int h = kPaperTwips[i][1];
        if (aSize.cx == w && aSize.cy == h)
            return i;
        if (bSloppy && std::abs(aSize.cx - w) <= kSloppyTwips && std::abs(aSize.cy - h) <= kSloppyTwips)
            return i;
    }
    return PAPER_USER;
}
