#include "kernel/model/gvpaperinfo.h"

#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <QtTest/QtTest>

Q_DECLARE_METATYPE(GVPSize)

class tst_GVPaperInfo : public QObject
{
    Q_OBJECT

private slots:
    void publishedSizes_data();
    void publishedSizes();
    void lookup_data();
    void lookup();
    void sizeIn100thMM_data();
    void sizeIn100thMM();
    void conversions_data();
    void conversions();
    void everyRowFindsItselfUnlessEarlierTwin();
    void nameIsAlwaysA4();
};

// paper_table.txt comes from fixtures/gen_paper_table.py.
void tst_GVPaperInfo::publishedSizes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QFile f(QStringLiteral(GV_TEST_DATA_DIR "/fixtures/paper_table.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&f);
    int rows = 0;
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char(' '));
        if (parts.size() < 4)
            continue;
        const QString name = parts.mid(3).join(QLatin1Char(' '));
        QTest::newRow(qPrintable(name)) << parts[0].toInt() << parts[1].toInt() << parts[2].toInt();
        ++rows;
    }
    QCOMPARE(rows, 30);
}

void tst_GVPaperInfo::publishedSizes()
{
    QFETCH(int, index);
    QFETCH(int, width);
    QFETCH(int, height);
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
    QTest::newRow("A4 off by 5, sloppy") << GVPSize(11910, 16832) << int(MAP_TWIP) << 1 << 4;
    QTest::newRow("A4 off by 6, sloppy") << GVPSize(11911, 16837) << int(MAP_TWIP) << 1 << 11;
    QTest::newRow("A4 in 1/100 mm, exact") << GVPSize(21000, 29700) << int(MAP_100TH_MM) << 0 << 11;
    QTest::newRow("A4 in 1/100 mm, sloppy") << GVPSize(21000, 29700) << int(MAP_100TH_MM) << 1 << 4;
    QTest::newRow("letter: first index wins over ANSI A") << GVPSize(12240, 15840) << int(MAP_TWIP) << 0 << 8;
    QTest::newRow("zero size is the user row") << GVPSize(0, 0) << int(MAP_TWIP) << 0 << 11;
    QTest::newRow("nothing matches") << GVPSize(1000, 2000) << int(MAP_TWIP) << 1 << 11;
    QTest::newRow("landscape A4 is not A4") << GVPSize(16837, 11905) << int(MAP_TWIP) << 1 << 11;
    QTest::newRow("other unit taken as twips") << GVPSize(11905, 16837) << int(MAP_INCH) << 0 << 4;
    QTest::newRow("exact legal") << GVPSize(12240, 20160) << int(MAP_TWIP) << 0 << 9;
    QTest::newRow("JIS B5") << GVPSize(10318, 14570) << int(MAP_TWIP) << 0 << 37;
}

void tst_GVPaperInfo::lookup()
{
    QFETCH(GVPSize, size);
    QFETCH(int, unit);
    QFETCH(int, sloppy);
    QFETCH(int, paper);
    QCOMPARE(int(CGVPaperInfo::GetPaper(size, MapUnit(unit), sloppy)), paper);
    QCOMPARE(int(CGVPaperInfo::GetCGVPaper(size, MapUnit(unit), sloppy)), paper);
}

void tst_GVPaperInfo::sizeIn100thMM_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<GVPSize>("size");
    // 20999.7 and 29698.9 round to 21000 and 29699; 29699 moves up to 29700.
    QTest::newRow("A4") << 4 << GVPSize(21000, 29700);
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
    QCOMPARE(&r, &s);
    QCOMPARE(s.cx, hundMM);
    QCOMPARE(CGVPaperInfo::ConvertToTwips(s).cy, backToTwips);
}

void tst_GVPaperInfo::everyRowFindsItselfUnlessEarlierTwin()
{
    for (int i = 0; i < PAPER_COUNT; ++i) {
        const GVPSize s = CGVPaperInfo::GetPaperSize(CGVPaper(i), MAP_TWIP);
        const int found = CGVPaperInfo::GetPaper(s, MAP_TWIP, 0);
        if (i == PAPER_A)
            QCOMPARE(found, int(PAPER_LETTER));
        else
            QCOMPARE(found, i);
    }
}

void tst_GVPaperInfo::nameIsAlwaysA4()
{
    QCOMPARE(CGVPaperInfo::GetName(PAPER_LETTER), QStringLiteral("A4"));
    QCOMPARE(CGVPaperInfo::GetName(PAPER_B6_JIS), QStringLiteral("A4"));
}

QTEST_MAIN(tst_GVPaperInfo)
#include "tst_gvpaperinfo.moc"
