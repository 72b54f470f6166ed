/*
 * Checks the parser's text helpers against small, hand-worked values: removing spaces, splitting,
 * searching, replacing, number checks, the conversions between numbers and text, and the bits of
 * the NaN constant. Where a test has a _data slot, Qt Test runs the slot of the same name once for
 * each row. Several output arguments go in filled with leftovers, so a helper that added to them
 * instead of replacing them would fail. The tests share no state and can run in any order.
 */
#include "parser/hmitools.h"

#include <QtTest/QtTest>

#include <cmath>
#include <cstdint>
#include <cstring>

using StringList = std::vector<std::string>;
// Qt Test stores row values by metatype; this gives the vector one, so that addColumn and QFETCH
// can carry it.
Q_DECLARE_METATYPE(StringList)

class tst_HMITools : public QObject
{
    Q_OBJECT

private slots:
    void removeSpaces_data();
    void removeSpaces();
    void parseString_data();
    void parseString();
    void isOnlyNum_data();
    void isOnlyNum();
    void findAndReplace();
    void isStrBegin();
    void findCharPos();
    void numbersAsText_data();
    void numbersAsText();
    void myitoa_data();
    void myitoa();
    void nanBitPattern();
    void wideTextRoundTrip();
    void searchFileFindsNothing();
};

void tst_HMITools::removeSpaces_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    // Entry i is the index in the input of output character i: in " a b" the letters stand at 1
    // and 3.
    QTest::addColumn<QList<int>>("positions");
    QTest::newRow("spaces around letters") << " a b" << "ab" << QList<int>{1, 3};
    QTest::newRow("spaces only") << "   " << "" << QList<int>{};
    // Only the space at index 2 goes; 'a' keeps 0, the tab 1 and 'b' 3.
    QTest::newRow("tabs stay") << "a\t b" << "a\tb" << QList<int>{0, 1, 3};
    QTest::newRow("no spaces") << "x+1" << "x+1" << QList<int>{0, 1, 2};
}

void tst_HMITools::removeSpaces()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QList<int>, positions);
    // Both outputs start with leftovers: the helper has to clear them, also where nothing is left
    // to return, as in the row "spaces only".
    std::vector<unsigned> pos{99};
    std::string out = "junk";
    HMITools::removeSpaces(input.toStdString(), pos, out);
    QCOMPARE(QString::fromStdString(out), output);
    QList<int> got;
    for (unsigned p : pos)
        got << int(p);
    QCOMPARE(got, positions);
}

void tst_HMITools::parseString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<StringList>("pieces");
    // Neither the gap between the two commas nor the end after the last one gives a piece.
    QTest::newRow("empty pieces dropped") << "a,,b," << StringList{"a", "b"};
    QTest::newRow("no separator") << "abc" << StringList{"abc"};
    QTest::newRow("empty text") << "" << StringList{};
    QTest::newRow("leading separator") << ",x" << StringList{"x"};
}

void tst_HMITools::parseString()
{
    QFETCH(QString, text);
    QFETCH(StringList, pieces);
    StringList got{"stale"};
    HMITools::parseString(text.toStdString(), ',', got);
    QCOMPARE(got, pieces);
}

void tst_HMITools::isOnlyNum_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("two points") << "1.2.3" << false;
    QTest::newRow("letter") << "1a" << false;
    QTest::newRow("decimal") << "12.5" << true;
    // Empty text and a lone point pass: the check only asks for digits and at most one point, not
    // for a readable number. A caller that needs a value has to test for these itself.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("point alone") << "." << true;
    QTest::newRow("minus is no digit") << "-1" << false;
}

void tst_HMITools::isOnlyNum()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(HMITools::isOnlyNum(text.toStdString(), '.'), expected);
}

void tst_HMITools::findAndReplace()
{
    // 99 is no index of the texts below, so the 2 can only come from the call.
    unsigned pos = 99;
    QVERIFY(HMITools::findSubStr("xxab", "ab", pos));
    QCOMPARE(pos, 2u);
    QVERIFY(!HMITools::findSubStr("ab", "abc", pos));
    QVERIFY(!HMITools::findSubStr("abc", "z", pos));
    // An empty text is found at the very start, as std::string::find does it.
    QVERIFY(HMITools::findSubStr("abc", "", pos));
    QCOMPARE(pos, 0u);

    std::string text = "aXbX";
    // Only the first match is replaced, so the second X stays.
    HMITools::replaceSubStr(text, "X", "Y");
    QCOMPARE(text, std::string("aYbX"));
    HMITools::replaceSubStr(text, "Q", "Z");
    QCOMPARE(text, std::string("aYbX"));
}

void tst_HMITools::isStrBegin()
{
    QVERIFY(HMITools::isStrBegin("<=", "<=3", 2, 2));
    QVERIFY(!HMITools::isStrBegin("<", "<=", 1, 2));
    // With 0 as the last argument nothing is compared, so even unlike texts match.
    QVERIFY(HMITools::isStrBegin("abc", "xyz", 3, 0));
    QVERIFY(!HMITools::isStrBegin("ab", "ac", 2, 2));
}

void tst_HMITools::findCharPos()
{
    unsigned pos = 0;
    // Occurrences count from 1: the second comma of "a,b,c" stands at index 3. Asking for more
    // than there are gives false.
    QVERIFY(HMITools::findCharPos("a,b,c", 2, ',', pos));
    QCOMPARE(pos, 3u);
    QVERIFY(!HMITools::findCharPos("a,b", 3, ',', pos));
    QVERIFY(!HMITools::findCharPos("abc", 0, ',', pos));
}

void tst_HMITools::numbersAsText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("point");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two digits") << 1.5 << "." << 2 << "1.50";
    // The whole part is 0 and has no sign of its own, so the minus must be written separately.
    QTest::newRow("negative fraction keeps sign") << -0.25 << "." << 1 << "-0.2";
    // The decimal point is written even when no digits follow it.
    QTest::newRow("no digits, comma") << 3.0 << "," << 0 << "3,";
    // The double nearest to 2.3 lies just below it, so the first digit, cut off and not rounded,
    // is 2.
    QTest::newRow("truncated not rounded") << 2.3 << "." << 1 << "2.2";
    // 7.05 is stored slightly too small as well: the fraction gives 49 thousandths, filled up to
    // three digits as 049.
    QTest::newRow("leading zeros kept") << 7.05 << "." << 3 << "7.049";
    QTest::newRow("negative whole") << -12.5 << "." << 1 << "-12.5";
}

void tst_HMITools::numbersAsText()
{
    QFETCH(double, value);
    QFETCH(QString, point);
    QFETCH(int, digits);
    QFETCH(QString, expected);
    const char decimalPoint = point.at(0).toLatin1();
    QCOMPARE(QString::fromStdString(HMITools::doubleToS(value, decimalPoint, unsigned(digits))), expected);
}

void tst_HMITools::myitoa_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("expected");  // null: refused
    // The size counts the terminating zero: 12345 needs 6, while 1234 just fits in 5.
    QTest::newRow("too small") << 12345 << 5 << QString();
    QTest::newRow("fits exactly") << 1234 << 5 << "1234";
    QTest::newRow("negative") << -7 << 3 << "-7";
    QTest::newRow("size above 30") << 1 << 31 << QString();
    QTest::newRow("size 0") << 1 << 0 << QString();
}

void tst_HMITools::myitoa()
{
    QFETCH(int, value);
    QFETCH(int, size);
    QFETCH(QString, expected);
    // Larger than each size in the rows, so a refusal comes from the size argument and not from
    // the real room.
    char buffer[64];
    // The :: is needed: inside the class the plain name means this test slot.
    const char *result = ::myitoa(value, buffer, size);
    if (expected.isNull()) {
        QVERIFY(!result);
    } else {
        QVERIFY(result == buffer);
        QCOMPARE(QString::fromLatin1(result), expected);
    }
    QVERIFY(!::myitoa(1, nullptr, 10));
    QCOMPARE(QString::fromStdString(HMITools::longToS(-1)), QString("-1"));
    QCOMPARE(QString::fromStdString(HMITools::longToS(0)), QString("0"));
}

void tst_HMITools::nanBitPattern()
{
    const double nan = HMITools::generateNaN();
    std::uint64_t bits;
    // NaN is unequal to itself, so the bits are compared: sign clear, all exponent and fraction
    // bits set.
    std::memcpy(&bits, &nan, sizeof bits);
    QCOMPARE(bits, std::uint64_t(0x7FFFFFFFFFFFFFFFull));
    QVERIFY(std::isnan(nan));
    std::memcpy(&bits, &HMITools::NaN, sizeof bits);
    QCOMPARE(bits, std::uint64_t(0x7FFFFFFFFFFFFFFFull));
}

void tst_HMITools::wideTextRoundTrip()
{
    QCOMPARE(HMIUnicodeToANSI(L"abc"), std::string("abc"));
    QCOMPARE(HMIANSIToUnicode("abc"), std::wstring(L"abc"));
    QVERIFY(HMIUnicodeToANSI(nullptr).empty());
    QVERIFY(HMIANSIToUnicode(nullptr).empty());
}

void tst_HMITools::searchFileFindsNothing()
{
    // The old entry must be gone afterwards, although the search adds nothing.
    std::vector<std::string> result{"old"};
    GVSearchFile::search({std::string(GV_TEST_DATA_DIR)}, {"*.cpp"}, result);
    QVERIFY(result.empty());
}

QTEST_APPLESS_MAIN(tst_HMITools)
#include "tst_hmitools.moc"
