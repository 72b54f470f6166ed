/*
 * Declares the paper kinds and the conversions between a kind and its size, all static and without
 * state. A size that matches no kind is reported as PAPER_USER.
 */
#pragma once

#include "kernel/geometry/gvprect.h"
#include "kernel/painter/mapmode.h"

#include <QtCore/QString>

// Index into the paper table.
enum CGVPaper : quint16
{
    // The values are row numbers in the size table, so a kind added or moved here needs the same
    // change there.
    PAPER_A0 = 0,
    PAPER_A1,
    PAPER_A2,
    PAPER_A3,
    PAPER_A4,
    PAPER_A5,
    PAPER_B4,
    PAPER_B5,
    PAPER_LETTER,
    PAPER_LEGAL,
    PAPER_TABLOID,
    // Stands for a size of its own and has no measure: its table row is 0 by 0.
    PAPER_USER,
    PAPER_B6,
    PAPER_C4,
    PAPER_C5,
    PAPER_C6,
    PAPER_C65,
    PAPER_DL,
    PAPER_DIA,
    PAPER_SCREEN,
    PAPER_A,
    PAPER_B,
    PAPER_C,
    PAPER_D,
    PAPER_E,
    PAPER_EXECUTIVE,
    PAPER_LEGAL2,
    PAPER_MONARCH,
    PAPER_COM675,
    PAPER_COM9,
    PAPER_COM10,
    PAPER_COM11,
    PAPER_COM12,
    PAPER_KAI16,
    PAPER_KAI32,
    PAPER_KAI32BIG,
    PAPER_B4_JIS,
    PAPER_B5_JIS,
    PAPER_B6_JIS,
    // Gives the number of table rows and ends the search, so it must stay last.
    PAPER_COUNT
};

// Paper kinds and their sizes in twips; sizes in 1/100 mm are converted.
class CGVPaperInfo
{
public:
    static GVPSize GetPaperSize(CGVPaper ePaper, MapUnit eUnit);
    static quint16 GetPaper(const GVPSize& rSize, MapUnit eUnit, int bSloppy);
    static quint16 GetCGVPaper(const GVPSize& rSize, MapUnit eUnit, int bSloppy);
    static QString GetName(CGVPaper ePaper);

    static long TwipsTo100thMM(long nTwips);
    static long HundMMToTwips(long nHundMM);
    static GVPSize& ConvertTo100thMM(GVPSize& rSize);
    static GVPSize& ConvertToTwips(GVPSize& rSize);

private:
    // Shared by GetPaper and GetCGVPaper, which give the same answer. It works on a copy of the
    // size, so the caller's stays as it was.
    static quint16 GetPaper_Impl(const GVPSize& rSize, MapUnit eUnit, int bSloppy);
};
