/*
 * Pins down the paper size table and the conversion between twips and 1/100 mm. The data functions
 * supply rows and the matching test functions run once for each row, comparing sizes by index,
 * looking papers up by size and converting there and back. Exact numbers matter, because lookup
 * compares a size with the stored table and a change of a single twip turns an exact match into
 * the user-defined paper.
 */
#include "kernel/model/gvpaperinfo.h"

#include <QtTest/QtTest>

// Test data columns travel in a QVariant, so the type must be known to the meta-type system before
// addColumn<GVPSize> is used.
Q_DECLARE_METATYPE(GVPSize)

class tst_GVPaperInfo : public QObject
{
    Q_OBJECT

private slots:
    void storedSizes_data();
    void storedSizes();
    void lookup_data();
    void lookup();
    void sizeIn100thMM_data();
    void sizeIn100thMM();
    void conversions_data();
    void conversions();
    void everyRowFindsItselfUnlessEarlierTwin();
    void nameIsAlwaysA4();
};

// The sizes stored pages carry, all 39 rows. Some differ from the published
// size by a few twips (US Legal, the C envelopes); pages hold these numbers.
void tst_GVPaperInfo::storedSizes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("0 ISO A0") << 0 << 47678 << 67407;
    QTest::newRow("1 ISO A1") << 1 << 33675 << 47678;
    QTest::newRow("2 ISO A2") << 2 << 23811 << 33675;
    QTest::newRow("3 ISO A3") << 3 << 16837 << 23811;
    // There are 1440 twips to the inch, so 210 mm gives 11905.5 and 297 mm gives 16837.8; the
    // table holds these without the fraction.
    QTest::newRow("4 ISO A4") << 4 << 11905 << 16837;
    QTest::newRow("5 ISO A5") << 5 << 8390 << 11905;
    QTest::newRow("6 ISO B4") << 6 << 14173 << 20012;
    QTest::newRow("7 ISO B5") << 7 << 9977 << 14173;
    QTest::newRow("8 US Letter") << 8 << 12240 << 15840;
    QTest::newRow("9 US Legal") << 9 << 12240 << 20163;
    QTest::newRow("10 tabloid") << 10 << 15850 << 24450;
    // Row 11 has no size of its own. It is also the answer of a lookup that matches nothing, as
    // the lookup rows show.
    QTest::newRow("11 user-defined size") << 11 << 0 << 0;
    QTest::newRow("12 ISO B6") << 12 << 7086 << 9977;
    QTest::newRow("13 ISO C4 envelope") << 13 << 12983 << 18368;
    QTest::newRow("14 ISO C5 envelope") << 14 << 9184 << 12983;
    QTest::newRow("15 ISO C6 envelope") << 15 << 6463 << 9184;
    QTest::newRow("16 envelope 114 x 227 mm") << 16 << 6463 << 12870;
    QTest::newRow("17 DL envelope") << 17 << 6236 << 12472;
    QTest::newRow("18 180 x 270 mm") << 18 << 10206 << 15309;
    QTest::newRow("19 210 x 280 mm") << 19 << 11905 << 15874;
    // The same numbers as row 8, 8.5 x 1440 = 12240 and 11 x 1440 = 15840. A lookup by size can
    // therefore never return this row.
    QTest::newRow("20 ANSI A") << 20 << 12240 << 15840;
    QTest::newRow("21 ANSI B") << 21 << 15840 << 24480;
    QTest::newRow("22 ANSI C") << 22 << 24480 << 31680;
    QTest::newRow("23 ANSI D") << 23 << 31680 << 48960;
    QTest::newRow("24 ANSI E") << 24 << 48960 << 63360;
    QTest::newRow("25 Executive") << 25 << 10440 << 15120;
    QTest::newRow("26 8.5 x 13 in") << 26 << 12240 << 18720;
    QTest::newRow("27 Monarch envelope") << 27 << 5580 << 10800;
    QTest::newRow("28 No. 6 3/4 envelope") << 28 << 5220 << 9360;
    QTest::newRow("29 No. 9 envelope") << 29 << 5580 << 12780;
    QTest::newRow("30 No. 10 envelope") << 30 << 5940 << 13680;
    QTest::newRow("31 No. 11 envelope") << 31 << 6480 << 14940;
    QTest::newRow("32 No. 12 envelope") << 32 << 6840 << 15840;
    QTest::newRow("33 16K") << 33 << 10433 << 14742;
    QTest::newRow("34 32K") << 34 << 7371 << 10433;
    QTest::newRow("35 big 32K") << 35 << 7938 << 11510;
    QTest::newRow("36 JIS B4") << 36 << 14570 << 20636;
    QTest::newRow("37 JIS B5") << 37 << 10318 << 14570;
    QTest::newRow("38 JIS B6") << 38 << 7256 << 10318;
}

void tst_GVPaperInfo::storedSizes()
{
    QFETCH(int, index);
    QFETCH(int, width);
    QFETCH(int, height);
    // The index is cast straight to the enum, so the order of the enumerators has to follow the
    // order of the rows. Inserting one in the middle would shift every paper after it.
    const GVPSize s = CGVPaperInfo::GetPaperSize(CGVPaper(index), MAP_TWIP);
    QCOMPARE(s.cx, width);
    QCOMPARE(s.cy, height);
}

void tst_GVPaperInfo::lookup_data()
{
    QTest::addColumn<GVPSize>("size");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("sloppy");
    QTest::addColumn<int>("paper");

    QTest::newRow("A4 twips") << GVPSize(11905, 16837) << int(MAP_TWIP) << 0 << 4;
    QTest::newRow("A4 twips sloppy") << GVPSize(11905, 16837) << int(MAP_TWIP) << 1 << 4;
    QTest::newRow("A4 off by 3 and 2, exact") << GVPSize(11908, 16835) << int(MAP_TWIP) << 0 << 11;
    QTest::newRow("A4 off by 3 and 2, sloppy") << GVPSize(11908, 16835) << int(MAP_TWIP) << 1 << 4;
    // Together with the next row this fixes the tolerance: a difference of 5 twips per side is
    // accepted, 6 is not.
    QTest::newRow("A4 off by 5, sloppy") << GVPSize(11910, 16832) << int(MAP_TWIP) << 1 << 4;
    QTest::newRow("A4 off by 6, sloppy") << GVPSize(11911, 16837) << int(MAP_TWIP) << 1 << 11;
    // Converted to twips this is 11906 x 16838, one more than the stored size on each side. It
    // therefore fails the exact comparison and passes the sloppy one.
    QTest::newRow("A4 in 1/100 mm, exact") << GVPSize(21000, 29700) << int(MAP_100TH_MM) << 0 << 11;
    QTest::newRow("A4 in 1/100 mm, sloppy") << GVPSize(21000, 29700) << int(MAP_100TH_MM) << 1 << 4;
    QTest::newRow("letter: first index wins over ANSI A") << GVPSize(12240, 15840) << int(MAP_TWIP) << 0 << 8;
    QTest::newRow("zero size is the user row") << GVPSize(0, 0) << int(MAP_TWIP) << 0 << 11;
    QTest::newRow("nothing matches") << GVPSize(1000, 2000) << int(MAP_TWIP) << 1 << 11;
    // Width and height are compared in the given order and not swapped, so a caller with a
    // landscape page has to turn the size first.
    QTest::newRow("landscape A4 is not A4") << GVPSize(16837, 11905) << int(MAP_TWIP) << 1 << 11;
    // Only 1/100 mm is converted before the comparison; with MAP_INCH the numbers are used as they
    // are and match A4.
    QTest::newRow("other unit taken as twips") << GVPSize(11905, 16837) << int(MAP_INCH) << 0 << 4;
    QTest::newRow("stored legal, exact") << GVPSize(12240, 20163) << int(MAP_TWIP) << 0 << 9;
    QTest::newRow("published legal, exact") << GVPSize(12240, 20160) << int(MAP_TWIP) << 0 << 11;
    QTest::newRow("published legal, sloppy") << GVPSize(12240, 20160) << int(MAP_TWIP) << 1 << 9;
    // 21590 and 35560 convert to 12240 x 20160. The stored height is 20163, so the difference of 3
    // is within the tolerance.
    QTest::newRow("legal in 1/100 mm, sloppy") << GVPSize(21590, 35560) << int(MAP_100TH_MM) << 1 << 9;
    QTest::newRow("stored C4, exact") << GVPSize(12983, 18368) << int(MAP_TWIP) << 0 << 13;
    QTest::newRow("published C4, exact") << GVPSize(12982, 18368) << int(MAP_TWIP) << 0 << 11;
    QTest::newRow("stored C5, exact") << GVPSize(9184, 12983) << int(MAP_TWIP) << 0 << 14;
    QTest::newRow("stored C6, exact") << GVPSize(6463, 9184) << int(MAP_TWIP) << 0 << 15;
    QTest::newRow("JIS B5") << GVPSize(10318, 14570) << int(MAP_TWIP) << 0 << 37;
}

void tst_GVPaperInfo::lookup()
{
    QFETCH(GVPSize, size);
    QFETCH(int, unit);
    QFETCH(int, sloppy);
    QFETCH(int, paper);
    QCOMPARE(int(CGVPaperInfo::GetPaper(size, MapUnit(unit), sloppy)), paper);
    // Two entry points for the same lookup; each row holds them to the same answer.
    QCOMPARE(int(CGVPaperInfo::GetCGVPaper(size, MapUnit(unit), sloppy)), paper);
}

void tst_GVPaperInfo::sizeIn100thMM_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<GVPSize>("size");
    // 20999.7 and 29698.9 round to 21000 and 29699; 29699 moves up to 29700.
    QTest::newRow("A4") << 4 << GVPSize(21000, 29700);
    // 12240 x 2540 / 1440 is exactly 21590 and 15840 gives 27940. Both are multiples of 10
    // already, so the step that moves values up must leave them alone.
    QTest::newRow("letter: 21590 and 27940 stay") << 8 << GVPSize(21590, 27940);
    QTest::newRow("user size") << 11 << GVPSize(0, 0);
    QTest::newRow("A0: 84099.9, 118899.9") << 0 << GVPSize(84100, 118900);
    QTest::newRow("B5: 17598.4 up to 17600, 24999.6 to 25000") << 7 << GVPSize(17600, 25000);
}

void tst_GVPaperInfo::sizeIn100thMM()
{
    QFETCH(int, paper);
    QFETCH(GVPSize, size);
    const GVPSize s = CGVPaperInfo::GetPaperSize(CGVPaper(paper), MAP_100TH_MM);
    QCOMPARE(s.cx, size.cx);
    QCOMPARE(s.cy, size.cy);
    // Every other unit answers twips.
    const GVPSize t = CGVPaperInfo::GetPaperSize(CGVPaper(paper), MAP_MM);
    QCOMPARE(t.cx, CGVPaperInfo::GetPaperSize(CGVPaper(paper), MAP_TWIP).cx);
}

void tst_GVPaperInfo::conversions_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("hundMM");
    QTest::addColumn<int>("backToTwips");
    // twips -> 1/100 mm rounds, then moves up to a multiple of 10.
    QTest::newRow("1440 twips = 2540") << 1440 << 2540 << 1440;
    // The way back is 10 x 1440 / 2540 = 5.67, rounded to 6. Converting there and back does not
    // restore the start value in general, so sizes should not be converted repeatedly.
    QTest::newRow("1 twip: 1.76 rounds to 2, up to 10") << 1 << 10 << 6;
    QTest::newRow("zero") << 0 << 0 << 0;
    QTest::newRow("16837: 29699 up to 29700") << 16837 << 29700 << 16838;
    QTest::newRow("11905: 21000") << 11905 << 21000 << 11906;
}

void tst_GVPaperInfo::conversions()
{
    QFETCH(int, twips);
    QFETCH(int, hundMM);
    QFETCH(int, backToTwips);
    QCOMPARE(int(CGVPaperInfo::TwipsTo100thMM(twips)), hundMM);
    QCOMPARE(int(CGVPaperInfo::HundMMToTwips(hundMM)), backToTwips);

    GVPSize s(twips, twips);
    GVPSize& r = CGVPaperInfo::ConvertTo100thMM(s);
    // The size is changed in place and the same object is returned, which the comparison of
    // addresses proves. A caller who still needs the twips must keep a copy.
    QCOMPARE(&r, &s);
    QCOMPARE(s.cx, hundMM);
    // Relies on s now holding 1/100 mm from the call above; the order of the two conversions
    // cannot be swapped.
    QCOMPARE(CGVPaperInfo::ConvertToTwips(s).cy, backToTwips);
}

void tst_GVPaperInfo::everyRowFindsItselfUnlessEarlierTwin()
{
    for (int i = 0; i < PAPER_COUNT; ++i) {
        const GVPSize s = CGVPaperInfo::GetPaperSize(CGVPaper(i), MAP_TWIP);
        const int found = CGVPaperInfo::GetPaper(s, MAP_TWIP, 0);
        // The one row that does not find itself: the search takes the first match, and row 8 has
        // the same size. A new row with a size already in the table would need a similar
        // exception.
        if (i == PAPER_A)
            QCOMPARE(found, int(PAPER_LETTER));
        else
            QCOMPARE(found, i);
    }
}

void tst_GVPaperInfo::nameIsAlwaysA4()
{
    // The name does not depend on the paper: two papers that are not A4 both answer "A4".
    QCOMPARE(CGVPaperInfo::GetName(PAPER_LETTER), QStringLiteral("A4"));
    QCOMPARE(CGVPaperInfo::GetName(PAPER_B6_JIS), QStringLiteral("A4"));
}

QTEST_MAIN(tst_GVPaperInfo)
#include "tst_gvpaperinfo.moc"
