// Code 39 and Code 39 extended: check characters, geometry, and read back by
// zbarimg from the symbol the Qt renderer draws.

#include "Panelwright/import/gvbarcodecode39.h"

#include "barcodetestutil.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <cstring>
#include <QtTest/QtTest>

namespace {

// Opens protected members for the tests.
class Code39 : public gvbarcode::BarcodeCode39
{
public:
    using BarcodeCode39::encode;
    using BarcodeCode39::makeDisplayText;
};

// Opens prepareData(), so that fullAsciiTable() can compare the shift pairs as text, without
// building or reading a symbol.
class Code39Ext : public gvbarcode::BarcodeCode39Ext
{
public:
    using BarcodeCode39Ext::prepareData;
};

// A character's position is its value in the check sum: 0 to 9 for the digits, 10 for A, 36 for -,
// 42 for %. The check character is alphabet[sum % 43], so a changed order would break the expected
// strings below.
const char* const alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// zbarimg reads plain Code 39: turn its full-ASCII pairs back into bytes.
QByteArray FromFullAscii(const QByteArray& pairs)
{
    QByteArray out;
    for (int i = 0; i < pairs.size(); ++i) {
        const char c = pairs[i];
        // A shift sign at the very end has no partner and goes through unchanged in the last
        // branch. Otherwise ++i consumes the partner letter, so that it is not taken for data in
        // the next round.
        if ((c == '$' || c == '%' || c == '/' || c == '+') && i + 1 < pairs.size()) {
            const char n = pairs[++i];
            // The letter counts as an offset from A: $A gives byte 1, +A gives 'a', /A gives '!'
            // and /Z gives ':'.
            if (c == '$')
                out += char(n - 'A' + 1);
            else if (c == '+')
                out += char(n - 'A' + 'a');
            else if (c == '/')
                out += n == 'Z' ? ':' : char(n - 'A' + '!');
            else {
                // The letters A to T index these 20 bytes, so %T takes the last one, 0x7f. U to Z
                // are tested before the table is reached, which keeps the index below 20.
                static const QByteArray percent = QByteArray("\x1b\x1c\x1d\x1e\x1f;<=>?[\\]^_{|}~\x7f", 20);
                if (n == 'U')
                    out += char(0);
                else if (n == 'V')
                    out += '@';
                else if (n == 'W')
                    out += '`';
                else if (n >= 'X')
                    out += char(0x7f); // %X to %Z also stand for DEL
                else
                    out += percent[n - 'A'];
            }
        } else {
            out += c;
        }
    }
    return out;
}

// Draws the symbol, saves it and returns what zbarimg prints. A failure comes back as text in
// angle brackets, so the caller's comparison fails and shows which step went wrong; < is not in
// the Code 39 alphabet, so no symbol can read like that.
QByteArray Decode(const gvbarcode::Barcode& barcode, const QString& dir)
{
    // four pixels a narrow element, a margin of ten narrow elements
    const QImage image = BarcodeTest::Render(barcode, 4 / 0.54, 5.4);
    // The name is fixed, so a later call overwrites the picture of an earlier one.
    const QString path = dir + "/code39.png";
    if (!image.save(path))
        return "<not saved>";
    bool ok = false;
    // --raw leaves out the symbology name that zbarimg otherwise prints before the data.
    QByteArray out = BarcodeTest::Run("zbarimg", { "--raw", "-q", "-Scode39.enable", path }, &ok);
    // zbarimg ends the data with a line feed that is not part of the symbol.
    if (out.endsWith('\n'))
        out.chop(1);
    return ok ? out : "<not read>";
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, after initTestCase(), and
// calls a slot once for each row that its _data partner adds.
class TestBarcodeCode39 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void checkCharacter_data();
    void checkCharacter();
    void validation_data();
    void validation();
    void fullAsciiTable();
    void geometry();
    void scaledWidth();
    void text();
    void zbarReadsCode39_data();
    void zbarReadsCode39();
    void zbarReadsEveryCharacter();
    void zbarReadsExtended_data();
    void zbarReadsExtended();

private:
    // Holds the picture passed to zbarimg, and is removed with its contents when the test object
    // goes.
    QTemporaryDir m_dir;
};

// A failure here stops the whole class, so without zbarimg the tests that need no reader do not
// run either.
void TestBarcodeCode39::initTestCase()
{
    QVERIFY2(BarcodeTest::HasTool("zbarimg"), "zbar-tools is a test peer (scripts/install-deps.sh --tests)");
    QVERIFY(m_dir.isValid());
}

void TestBarcodeCode39::checkCharacter_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<char>("check");
    // C, O, D, E, 3 and 9 count 12 + 24 + 13 + 14 + 3 + 9 = 75, and 75 % 43 is 32, the position of
    // W.
    QTest::newRow("CODE39") << QByteArray("CODE39") << 'W';
    QTest::newRow("0A") << QByteArray("0A") << 'A';
    // The value 42 is below 43, so a lone % is its own check character.
    QTest::newRow("%") << QByteArray("%") << '%';
    QTest::newRow("A") << QByteArray("A") << 'A';
    QTest::newRow("lower case counts as upper") << QByteArray("code39") << 'W';
}

void TestBarcodeCode39::checkCharacter()
{
    QFETCH(QByteArray, data);
    QFETCH(char, check);
    Code39 with;
    with.setChecksum(true);
    Code39 without;
    const std::string a = with.encode(data.toStdString());
    const std::string b = without.encode(data.toStdString());
    // A character takes ten elements in the coded string: five bars, four spaces and the gap to
    // the next character.
    QCOMPARE(a.size(), b.size() + 10);
    // the check character's pattern sits before the stop character
    Code39 single;
    // Encoding the check character as data gives its expected pattern. The start character fills
    // positions 0 to 9, so the pattern is at 10 to 19.
    const std::string checkOnly = single.encode(std::string(1, check));
    // The stop character has no gap after it and takes nine elements, so the check pattern starts
    // 10 + 9 = 19 from the end.
    QCOMPARE(a.substr(a.size() - 19, 10), checkOnly.substr(10, 10));
}

void TestBarcodeCode39::validation_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("code39");
    QTest::addColumn<bool>("extended");
    // Lower case is valid for plain Code 39 too, because it is encoded as upper case.
    QTest::newRow("abc-12") << QByteArray("abc-12") << true << true;
    QTest::newRow("at sign") << QByteArray("A@B") << false << true;
    QTest::newRow("control") << QByteArray("\x01") << false << true;
    QTest::newRow("byte 128") << QByteArray("A\x80") << false << false;
    // The star is the start and stop character of Code 39, so it can't be plain data. The extended
    // type writes it as the pair /J.
    QTest::newRow("star") << QByteArray("*") << false << true;
}

void TestBarcodeCode39::validation()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, code39);
    QFETCH(bool, extended);
    gvbarcode::BarcodeCode39 a;
    gvbarcode::BarcodeCode39Ext b;
    QCOMPARE(a.build(data.toStdString()).isDataValid(), code39);
    QCOMPARE(b.build(data.toStdString()).isDataValid(), extended);
    // Rejected data must leave neither a size nor any bars behind.
    if (!code39) {
        QCOMPARE(a.width(), 0.0);
        QVERIFY(a.primitives().empty());
    }
}

void TestBarcodeCode39::fullAsciiTable()
{
    Code39Ext ext;
    // The length is given because the string starts with a NUL, where a C string would end. The
    // six bytes become %U, $A, /A, %V, +A and %T in turn.
    QCOMPARE(ext.prepareData(std::string("\0\x01!@a\x7f", 6)), std::string("%U$A/A%V+A%T"));
    // every byte's text is one alphabet character or a shift pair, and maps back
    for (int c = 0; c < 128; ++c) {
        const std::string text = ext.prepareData(std::string(1, char(c)));
        QVERIFY(text.size() == 1 || text.size() == 2);
        for (char t : text)
            QVERIFY(std::strchr(alphabet, t));
        // The way back through a separate table also shows that no two bytes share a text, since
        // one of them would then come back wrong.
        QCOMPARE(FromFullAscii(QByteArray::fromStdString(text)), QByteArray(1, char(c)));
    }
}

void TestBarcodeCode39::geometry()
{
    gvbarcode::BarcodeCode39 barcode;
    // The start and stop stars make this *AB*. A character has six narrow and three wide elements,
    // and 6 + 3 * 2.5 is 13.5, so the data is 30.78 wide and the symbol 41.58.
    barcode.build("AB");
    // 4 characters of 13.5 narrow widths, 3 gaps, quiet zones of 5.4
    const double dataWidth = 4 * 13.5 * 0.54 + 3 * 0.54;
    QVERIFY(qFuzzyCompare(barcode.width(), dataWidth + 10.8));
    // 15 % of 30.78 is about 4.6, so the minimum height applies here.
    QVERIFY(qFuzzyCompare(barcode.height(), 14.1732));
    // The list holds base class pointers, so the cast also checks that the bars are line
    // primitives.
    const auto* first = dynamic_cast<const gvbarcode::DrawingPrimitiveLine*>(barcode.primitives().front());
    QVERIFY(first);
    QVERIFY(qFuzzyCompare(first->x(), 5.4));
    QVERIFY(qFuzzyCompare(first->w(), 0.54));
    const auto* last = dynamic_cast<const gvbarcode::DrawingPrimitiveLine*>(barcode.primitives().back());
    QVERIFY(qFuzzyCompare(last->x() + last->w(), dataWidth + 5.4));

    // long data: bars 15 % of the data width
    barcode.build(std::string(40, 'A'));
    // 40 characters with start and stop are 42, with 41 gaps between them: 328.32 wide, which
    // gives a height of about 49.2, well above the minimum.
    const double longWidth = 42 * 13.5 * 0.54 + 41 * 0.54;
    QVERIFY(qFuzzyCompare(barcode.height(), 0.15 * longWidth));
    // a requested height wins when taller
    barcode.build("A", 0, 50);
    QCOMPARE(barcode.height(), 50.0);
}

void TestBarcodeCode39::scaledWidth()
{
    gvbarcode::BarcodeCode39 barcode;
    barcode.build("AB");
    const double natural = barcode.width();
    // A width below the natural one is ignored, since the bars are not squeezed. A height of 0
    // asks for the natural height.
    barcode.build("AB", natural / 2, 0);
    QCOMPARE(barcode.width(), natural);
    // Twice the width scales the quiet zone as well as the bars: 5.4 becomes 10.8 and 0.54 becomes
    // 1.08.
    barcode.build("AB", 2 * natural, 0);
    QVERIFY(qFuzzyCompare(barcode.width(), 2 * natural));
    const auto* first = dynamic_cast<const gvbarcode::DrawingPrimitiveLine*>(barcode.primitives().front());
    QVERIFY(qFuzzyCompare(first->x(), 10.8));
    QVERIFY(qFuzzyCompare(first->w(), 1.08));
}

void TestBarcodeCode39::text()
{
    gvbarcode::BarcodeCode39 barcode;
    barcode.setShowText(true);
    barcode.build("abc-12", 0, 40);
    // The text is added after the bars, so it is the last primitive.
    const auto* text = dynamic_cast<const gvbarcode::DrawingPrimitiveText*>(barcode.primitives().back());
    QVERIFY(text);
    QCOMPARE(text->text(), std::string("*ABC-12*"));
    QCOMPARE(text->size(), 8.0);
    QCOMPARE(barcode.height(), 40.0);
    QVERIFY(qFuzzyCompare(text->x(), barcode.width() / 2));
    // The bars end at 28, which leaves a strip of 12 for the text. Letters of 0.7 * 8 = 5.6 are
    // centred in it, which puts the baseline at 36.8.
    QVERIFY(qFuzzyCompare(text->y(), 28 + (0.7 * 8 + 12) / 2));

    // The extended type shows the data as it was given: neither in upper case nor as the encoded
    // pairs +A+B.
    gvbarcode::BarcodeCode39Ext ext;
    ext.setShowText(true);
    ext.build("ab");
    QCOMPARE(dynamic_cast<const gvbarcode::DrawingPrimitiveText*>(ext.primitives().back())->text(),
             std::string("*ab*"));
}

void TestBarcodeCode39::zbarReadsCode39_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("checksum");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("CODE39") << QByteArray("CODE39") << false << QByteArray("CODE39");
    // zbarimg doesn't strip the check character, so it appears at the end of the data.
    QTest::newRow("CODE39 check") << QByteArray("CODE39") << true << QByteArray("CODE39W");
    QTest::newRow("lower case") << QByteArray("abc-12") << false << QByteArray("ABC-12");
    QTest::newRow("0A check") << QByteArray("0A") << true << QByteArray("0AA");
    // The values add up to 258, which is 6 * 43, so the check character is the one at position 0,
    // the digit 0.
    QTest::newRow("spaces and signs") << QByteArray("A B$/+%.") << true << QByteArray("A B$/+%.") + alphabet[(10 + 38 + 11 + 39 + 40 + 41 + 42 + 37) % 43];
    QTest::newRow("leading zeros") << QByteArray("0007") << false << QByteArray("0007");
}

void TestBarcodeCode39::zbarReadsCode39()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, checksum);
    QFETCH(QByteArray, expected);
    gvbarcode::BarcodeCode39 barcode;
    // The flag has to be set before build(), which is where it takes effect.
    barcode.setChecksum(checksum);
    barcode.build(data.toStdString());
    QCOMPARE(Decode(barcode, m_dir.path()), expected);
}

void TestBarcodeCode39::zbarReadsEveryCharacter()
{
    // all 43 characters in one symbol, then with the check character
    gvbarcode::BarcodeCode39 barcode;
    barcode.build(alphabet);
    QCOMPARE(Decode(barcode, m_dir.path()), QByteArray(alphabet));
    // 0 to 42 add up to 903, which is 21 * 43, so the check character is 0 again.
    int sum = 0;
    for (int i = 0; i < 43; ++i)
        sum += i;
    barcode.setChecksum(true);
    barcode.build(alphabet);
    QCOMPARE(Decode(barcode, m_dir.path()), QByteArray(alphabet) + alphabet[sum % 43]);
}

void TestBarcodeCode39::zbarReadsExtended_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("checksum");
    QTest::newRow("lower case") << QByteArray("Hello, world!") << false;
    // The four shift signs are data here and must be written as pairs themselves. A bare $ before
    // the +C of the next letter would be read as the start of a pair.
    QTest::newRow("at sign and signs") << QByteArray("a@b$c%d+e/f") << true;
    QTest::newRow("control characters") << QByteArray("\x01\t\x1f\x7f", 4) << false;
    // Without the length the data would end at the NUL and be just "x".
    QTest::newRow("nul") << QByteArray("x\0y", 3) << false;
    QTest::newRow("brackets") << QByteArray("[{|}]~`^_") << true;
}

void TestBarcodeCode39::zbarReadsExtended()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, checksum);
    gvbarcode::BarcodeCode39Ext barcode;
    barcode.setChecksum(checksum);
    barcode.build(data.toStdString());
    QVERIFY(barcode.isDataValid());
    QByteArray read = Decode(barcode, m_dir.path());
    if (checksum)
        read.chop(1); // the check character is a plain Code 39 character
    // The pairs are translated after the check character is gone; left in place, it would add a
    // byte that is not in the data.
    QCOMPARE(FromFullAscii(read), data);
}

// Supplies main() and the application object. The moc output is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestBarcodeCode39)
#include "tst_barcodecode39.moc"
