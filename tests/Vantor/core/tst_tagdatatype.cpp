/*
 * Checks the TagData conversions between raw tag bytes, QVariant values and text, with the data
 * type given as a number. All tests but one are table driven: a _data slot fills the rows and the
 * slot of the same name runs once per row. Decoded values are encoded again where a row asks for
 * it, which ties bytesToValue to valueToBytes. The remaining test sends pseudo-random buffers to a
 * Python script and compares its answers with bytesToValue. In the tables a null QByteArray and an
 * empty one mean different things.
 */
#include "Vantor/core/tagdatatype.h"

#include <QtTest/QtTest>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Lets the tables spell bytes in memory order: "34 12" becomes the byte 0x34 followed by 0x12.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace

// Makes the enumeration usable in a QVariant. The tables still carry the type as int, which lets a
// row use a number such as 40 as well.
Q_DECLARE_METATYPE(eTagDataType)

class tst_TagDataType : public QObject
{
    Q_OBJECT

private slots:
    void bytesToValue_data();
    void bytesToValue();
    void valueToBytes_data();
    void valueToBytes();
    void decodingAgreesWithPythonStruct();
    void typeFromText_data();
    void typeFromText();
    void textToValue_data();
    void textToValue();
    void valueToText_data();
    void valueToText();
};

// Most buffers are longer than the type needs, and some carry nonzero bytes after the value, so
// reading too far changes the result. The expected QVariant fixes the C++ type as well as the
// number: 1u asks for an unsigned int, 128 for a signed one.
void tst_TagDataType::bytesToValue_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVariant>("expected");
    // An empty but non-null array is checked: it says that encoding the value yields no bytes.
    QTest::addColumn<QByteArray>("writtenBack"); // null: not checked

    // Must hold the same text as the fallback that bytesToValue() passes in, because rows
    // expecting it check that the previous value comes back untouched.
    const QVariant current(QStringLiteral("kept"));
    QTest::newRow("raw takes the tag's length") << 0 << 3 << hex("01 02 03 04 05 06 07 08")
                                                << QVariant(hex("01 02 03")) << hex("01 02 03");
    QTest::newRow("Bit1 01") << 1 << 1 << hex("01 00 00 00 00 00 00 00") << QVariant(1u) << hex("01");
    // Reading takes the whole byte, so FF becomes 255, while writing accepts just 0 and 1. This
    // value therefore cannot make the round trip.
    QTest::newRow("Bit1 FF is 255, no bit to write back") << 1 << 1 << hex("FF 00 00 00 00 00 00 00") << QVariant(255u) << QByteArray("");
    // The byte is read without a sign, giving 128 and not -128, yet the value is held in a signed
    // int.
    QTest::newRow("Char8 80 is 128") << 2 << 1 << hex("80 00 00 00 00 00 00 00") << QVariant(128) << hex("80");
    QTest::newRow("Byte8 FE") << 3 << 1 << hex("FE 11 00 00 00 00 00 00") << QVariant(254u) << hex("FE");
    QTest::newRow("Short16 FF FF is -1") << 4 << 2 << hex("FF FF 00 00 00 00 00 00") << QVariant(-1) << hex("FF FF");
    QTest::newRow("Short16 00 80 is -32768") << 4 << 2 << hex("00 80 00 00 00 00 00 00") << QVariant(-32768) << hex("00 80");
    QTest::newRow("Short16 is least significant first") << 4 << 2 << hex("34 12 FF FF 00 00 00 00") << QVariant(0x1234) << hex("34 12");
    QTest::newRow("Word16 FF FF is 65535") << 5 << 2 << hex("FF FF 00 00 00 00 00 00") << QVariant(65535u) << hex("FF FF");
    QTest::newRow("Long32 FF FF FF FF is -1") << 6 << 4 << hex("FF FF FF FF 00 00 00 00") << QVariant(-1) << hex("FF FF FF FF");
    QTest::newRow("Long32 12345678") << 6 << 4 << hex("78 56 34 12 FF FF FF FF") << QVariant(0x12345678) << hex("78 56 34 12");
    QTest::newRow("Dword32 FF FF FF FF") << 7 << 4 << hex("FF FF FF FF 00 00 00 00") << QVariant(4294967295u) << hex("FF FF FF FF");
    // The low four bytes alone would read as -1 in a 32-bit signed type. With the four zero bytes
    // above them the value is 4294967295.
    QTest::newRow("LongLong64 reads all 8 bytes") << 8 << 8 << hex("FF FF FF FF 00 00 00 00")
                                                  << QVariant(qlonglong(4294967295LL)) << hex("FF FF FF FF 00 00 00 00");
    QTest::newRow("LongLong64 -1") << 8 << 8 << hex("FF FF FF FF FF FF FF FF") << QVariant(qlonglong(-1)) << hex("FF FF FF FF FF FF FF FF");
    QTest::newRow("LongLong64 2^32") << 8 << 8 << hex("00 00 00 00 01 00 00 00") << QVariant(qlonglong(1) << 32) << hex("00 00 00 00 01 00 00 00");
    QTest::newRow("DwordDword64 all ones") << 9 << 8 << hex("FF FF FF FF FF FF FF FF")
                                           << QVariant(qulonglong(~0ULL)) << hex("FF FF FF FF FF FF FF FF");
    // The low word is 1 and the high word is 2, so the value is 2 * 2^32 + 1 = 8589934593. Swapped
    // words would give 4294967298.
    QTest::newRow("DwordDword64 high word") << 9 << 8 << hex("01 00 00 00 02 00 00 00")
                                            << QVariant(qulonglong(0x0000000200000001ULL)) << hex("01 00 00 00 02 00 00 00");
    QTest::newRow("Float 1.5") << 10 << 4 << hex("00 00 C0 3F 00 00 00 00") << QVariant(1.5f) << hex("00 00 C0 3F");
    QTest::newRow("Float -0.1") << 10 << 4 << hex("CD CC CC BD 00 00 00 00") << QVariant(-0.1f) << hex("CD CC CC BD");
    QTest::newRow("Double 1.5") << 11 << 8 << hex("00 00 00 00 00 00 F8 3F") << QVariant(1.5) << hex("00 00 00 00 00 00 F8 3F");
    // The first character lands in the low byte: 'A' is 0x41 and 'B' is 0x42, which together make
    // 0x4241.
    QTest::newRow("ASCII2 'AB'") << 12 << 2 << hex("41 42 00 00 00 00 00 00") << QVariant(0x4241u) << hex("41 42");
    // A zero byte does not end the string. The tag length of 4 does, so the fifth byte is dropped
    // and the 00 stays inside the value.
    QTest::newRow("String keeps its length") << 13 << 4 << hex("41 42 00 43 44") << QVariant(hex("41 42 00 43")) << hex("41 42 00 43");
    QTest::newRow("BCD is not decoded") << 14 << 2 << hex("12 34 56 78 00 00 00 00") << QVariant(hex("12 34")) << hex("12 34");
    QTest::newRow("block type keeps the value") << 15 << 8 << hex("01 02 03 04 05 06 07 08") << current << QByteArray("");
    QTest::newRow("type above 15 keeps the value") << 40 << 8 << hex("01 02 03 04 05 06 07 08") << current << QByteArray("");
    // Type 11 needs eight bytes and gets three. The column is null here because the value is still
    // the text "kept", which is no number to encode.
    QTest::newRow("too few bytes keep the value") << 11 << 8 << hex("00 00 F8 3F") << current << QByteArray();
}

void tst_TagDataType::bytesToValue()
{
    QFETCH(int, type);
    QFETCH(int, length);
    QFETCH(QByteArray, bytes);
    QFETCH(QVariant, expected);
    QFETCH(QByteArray, writtenBack);

    const QVariant value = TagData::bytesToValue(type, bytes, length, QVariant(QStringLiteral("kept")));
    // QVariant's == converts between numeric types, so an int 1 equals an unsigned 1. Comparing
    // the type first catches a value that is right but stored in the wrong type.
    QCOMPARE(value.userType(), expected.userType());
    QCOMPARE(value, expected);
    if (!writtenBack.isNull())
        QCOMPARE(TagData::valueToBytes(type, value), writtenBack);
}

// Rows come in pairs around the limits of a type where possible: the last value that fits and the
// first that does not. A value that does not fit is refused as a whole, not wrapped, clamped or
// rounded.
void tst_TagDataType::valueToBytes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("bytes"); // null: refused

    QTest::newRow("raw is the value's bytes") << 0 << QVariant(hex("00 FF 10")) << hex("00 FF 10");
    QTest::newRow("Bit1 1 gives 01") << 1 << QVariant(1) << hex("01");
    QTest::newRow("Bit1 0 gives 00") << 1 << QVariant(0) << hex("00");
    QTest::newRow("Bit1 true gives 01") << 1 << QVariant(true) << hex("01");
    QTest::newRow("Bit1 from text") << 1 << QVariant(QStringLiteral("1")) << hex("01");
    QTest::newRow("Bit1 refuses 7") << 1 << QVariant(7) << QByteArray();
    QTest::newRow("Bit1 refuses text 2") << 1 << QVariant(QStringLiteral("2")) << QByteArray();
    QTest::newRow("Char8 255") << 2 << QVariant(255) << hex("FF");
    // Cutting -1 down to one byte would give FF, the same as the valid 255 above, so the refusal
    // keeps the two apart.
    QTest::newRow("Char8 refuses -1") << 2 << QVariant(-1) << QByteArray();
    QTest::newRow("Char8 refuses 300") << 2 << QVariant(300) << QByteArray();
    QTest::newRow("Byte8 refuses 511") << 3 << QVariant(511u) << QByteArray();
    QTest::newRow("Short16 -2") << 4 << QVariant(-2) << hex("FE FF");
    QTest::newRow("Short16 -32768") << 4 << QVariant(-32768) << hex("00 80");
    QTest::newRow("Short16 refuses 32768") << 4 << QVariant(32768) << QByteArray();
    QTest::newRow("Short16 refuses -32769") << 4 << QVariant(-32769.0) << QByteArray();
    QTest::newRow("Word16 0x1234") << 5 << QVariant(0x1234u) << hex("34 12");
    // A double is accepted when it holds a whole number in range; the 12.7 row below shows that a
    // fraction is refused instead of being rounded.
    QTest::newRow("Word16 65535 from double") << 5 << QVariant(65535.0) << hex("FF FF");
    QTest::newRow("Word16 refuses 70000") << 5 << QVariant(70000.0) << QByteArray();
    QTest::newRow("Word16 refuses -5") << 5 << QVariant(-5) << QByteArray();
    QTest::newRow("Word16 refuses 12.7") << 5 << QVariant(12.7) << QByteArray();
    // C++ leaves the conversion of a double to an integer type undefined when the value does not
    // fit, so the range has to be judged before any cast.
    QTest::newRow("Word16 refuses 1e300") << 5 << QVariant(1e300) << QByteArray();
    QTest::newRow("Word16 refuses nan") << 5 << QVariant(std::nan("")) << QByteArray();
    QTest::newRow("Word16 refuses letters") << 5 << QVariant(QStringLiteral("abc")) << QByteArray();
    // An empty text and an invalid QVariant are refused and not written as 0. textToValue is more
    // lenient: there, text that does not parse becomes 0.
    QTest::newRow("Word16 refuses an empty text") << 5 << QVariant(QString()) << QByteArray();
    QTest::newRow("Word16 refuses no value") << 5 << QVariant() << QByteArray();
    QTest::newRow("Long32 -2") << 6 << QVariant(-2) << hex("FE FF FF FF");
    QTest::newRow("Long32 refuses 2^31") << 6 << QVariant(2147483648.0) << QByteArray();
    QTest::newRow("Dword32 from double") << 7 << QVariant(305419896.0) << hex("78 56 34 12");
    QTest::newRow("Dword32 refuses 2^32") << 7 << QVariant(qlonglong(1) << 32) << QByteArray();
    QTest::newRow("LongLong64 -1 gives eight FF") << 8 << QVariant(qlonglong(-1)) << hex("FF FF FF FF FF FF FF FF");
    QTest::newRow("LongLong64 2^40") << 8 << QVariant(qlonglong(1) << 40) << hex("00 00 00 00 00 01 00 00");
    // A double has 53 bits of precision and would round 2^63 - 1 up to 2^63. The exact bytes show
    // that a 64-bit integer does not pass through a double on its way out.
    QTest::newRow("LongLong64 max stays exact") << 8 << QVariant(std::numeric_limits<qlonglong>::max())
                                                << hex("FF FF FF FF FF FF FF 7F");
    // This is one above the largest qlonglong, and a double holds it exactly. Comparing with the
    // maximum converted to double would not catch it, since that maximum rounds to the same 2^63.
    QTest::newRow("LongLong64 refuses 2^63") << 8 << QVariant(9223372036854775808.0) << QByteArray();
    // Reinterpreted as signed, this pattern would be -1 and would encode without complaint, hence
    // the row.
    QTest::newRow("LongLong64 refuses 2^64-1") << 8 << QVariant(qulonglong(~0ULL)) << QByteArray();
    QTest::newRow("DwordDword64 max") << 9 << QVariant(qulonglong(~0ULL)) << hex("FF FF FF FF FF FF FF FF");
    QTest::newRow("DwordDword64 refuses -1") << 9 << QVariant(qlonglong(-1)) << QByteArray();
    QTest::newRow("Float 1.5") << 10 << QVariant(1.5) << hex("00 00 C0 3F");
    // The value is finite as a double but far above the largest float, about 3.4e38, and would
    // turn into infinity when narrowed.
    QTest::newRow("Float refuses 1e300") << 10 << QVariant(1e300) << QByteArray();
    QTest::newRow("Float refuses infinity") << 10 << QVariant(std::numeric_limits<double>::infinity()) << QByteArray();
    QTest::newRow("Float refuses nan") << 10 << QVariant(std::nan("")) << QByteArray();
    QTest::newRow("Double -2.25") << 11 << QVariant(-2.25) << hex("00 00 00 00 00 00 02 C0");
    QTest::newRow("Double refuses nan") << 11 << QVariant(std::nan("")) << QByteArray();
    QTest::newRow("ASCII2") << 12 << QVariant(0x4241u) << hex("41 42");
    QTest::newRow("String has its own length") << 13 << QVariant(QStringLiteral("Pump")) << QByteArray("Pump");
    QTest::newRow("BCD is not encoded") << 14 << QVariant(QStringLiteral("12")) << QByteArray("12");
    // Empty and not null: the call reports success although there is nothing to write.
    QTest::newRow("block type gives nothing") << 15 << QVariant(5) << QByteArray("");
}

// Calls valueToBytes with and without the ok pointer, and both calls must return the same bytes.
void tst_TagDataType::valueToBytes()
{
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, bytes);
    // Starts as false, so a row that expects success passes only if the call sets it.
    bool ok = false;
    // Hex text makes a mismatch readable in the log. It also turns a null and an empty array into
    // equal text, so the check of ok has to tell a refusal from an empty result.
    QCOMPARE(TagData::valueToBytes(type, value, &ok).toHex(' '), bytes.toHex(' '));
    // A null expectation is a refusal; the block type's empty bytes are not.
    QCOMPARE(ok, !bytes.isNull());
    QCOMPARE(TagData::valueToBytes(type, value).toHex(' '), bytes.toHex(' '));
}

// Python's struct decodes the same bytes independently of our reading.
void tst_TagDataType::decodingAgreesWithPythonStruct()
{
    // A fixed seed gives the same buffers on each run, so a failing row can be reproduced.
    QRandomGenerator rng(20261217);
    QList<QPair<int, QByteArray>> rows;
    // Later types such as String and BCD yield bytes instead of numbers and are left out of this
    // comparison.
    for (int type = TAG_DT_BIT1; type <= TAG_DT_ASCII2; ++type) {
        for (int i = 0; i < 40; ++i) {
            QByteArray b(8, '\0');
            for (char &c : b)
                c = char(rng.bounded(256));
            // The first two buffers are all ones and all zeros, edge cases that random bytes would
            // hardly ever hit.
            if (i == 0)
                b.fill('\xff');
            if (i == 1)
                b.fill('\0');
            // With the least significant byte first, b[3] holds the sign and the top seven
            // exponent bits. All seven set covers NaN and infinity, along with the largest finite
            // floats. A NaN never equals itself, so the == below would fail; the all-FF buffer
            // becomes FF FF FF 3F, just under 2.
            if (type == TAG_DT_FLOAT && (b[3] & 0x7f) == 0x7f)
                b[3] = 0x3f; // keep NaN payloads out of the comparison
            // The same for eight bytes, where b[7] holds the sign and the top seven of eleven
            // exponent bits.
            if (type == TAG_DT_DOUBLE && (b[7] & 0x7f) == 0x7f)
                b[7] = 0x3f;
            rows.append({type, b});
        }
    }
    // The script gets one line per row, the type number and then the hex bytes, for example "4
    // ffff000000000000".
    QByteArray input;
    for (const auto &r : rows)
        input += QByteArray::number(r.first) + ' ' + r.second.toHex() + '\n';

    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(GV_TEST_DATA_DIR "/tagbytes.py")});
    QVERIFY(py.waitForStarted());
    py.write(input);
    // Signals the end of input. A script that reads until then would otherwise keep waiting until
    // the timeout below.
    py.closeWriteChannel();
    QVERIFY(py.waitForFinished(20000));
    QCOMPARE(py.exitCode(), 0);
    // Without trimming, the final newline would produce an extra empty element and upset the
    // count.
    const QList<QByteArray> lines = py.readAllStandardOutput().trimmed().split('\n');
    // Also guards the loop below, which indexes both lists with the same i; a failed QCOMPARE
    // leaves the function.
    QCOMPARE(lines.size(), rows.size());

    for (int i = 0; i < rows.size(); ++i) {
        const int type = rows[i].first;
        // A length of 8 is passed for all types, so the narrower ones must go by their own width
        // and ignore the rest of the buffer.
        const QVariant v = TagData::bytesToValue(type, rows[i].second, 8, QVariant());
        const QByteArray &want = lines[i];
        const QByteArray context = QByteArray::number(type) + " " + rows[i].second.toHex(' ') + " -> " + want;
        if (type == TAG_DT_FLOAT || type == TAG_DT_DOUBLE) {
            // Widening a float to double is exact, so the values are compared with == and no
            // tolerance.
            const double expected = std::strtod(want.constData(), nullptr);
            const double got = type == TAG_DT_FLOAT ? double(v.toFloat()) : v.toDouble();
            QVERIFY2(got == expected, context.constData());
        } else if (type == TAG_DT_DWORDDWORD64) {
            // Values of 2^63 and above do not fit a qlonglong, so this type is compared as
            // unsigned.
            QVERIFY2(v.toULongLong() == want.toULongLong(), context.constData());
        } else {
            QVERIFY2(v.toLongLong() == want.toLongLong(), context.constData());
        }
    }
}

// The length is the one that comes with the type name. For String and BCD it is a default, 256 and
// 8 bytes; the decoding tests pass other lengths for these types.
void tst_TagDataType::typeFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("length");
    QTest::newRow("Bit1") << "Bit1" << true << 1 << 1;
    QTest::newRow("Char8") << "Char8" << true << 2 << 1;
    QTest::newRow("Byte8") << "Byte8" << true << 3 << 1;
    QTest::newRow("Short16") << "Short16" << true << 4 << 2;
    QTest::newRow("Word16") << "Word16" << true << 5 << 2;
    QTest::newRow("ASCII2") << "ASCII2" << true << 12 << 2;
    QTest::newRow("Long32") << "Long32" << true << 6 << 4;
    QTest::newRow("Dword32") << "Dword32" << true << 7 << 4;
    QTest::newRow("Float") << "Float" << true << 10 << 4;
    QTest::newRow("String") << "String" << true << 13 << 256;
    QTest::newRow("Double") << "Double" << true << 11 << 8;
    QTest::newRow("BCD") << "BCD" << true << 14 << 8;
    QTest::newRow("LongLong64") << "LongLong64" << true << 8 << 8;
    QTest::newRow("DwordDword64") << "DwordDword64" << true << 9 << 8;
    // Names are matched exactly, with neither case folding nor trimming.
    QTest::newRow("lower case is unknown") << "float" << false << 0 << 0;
    QTest::newRow("blank around is unknown") << " Float" << false << 0 << 0;
    QTest::newRow("empty") << "" << false << 0 << 0;
}

void tst_TagDataType::typeFromText()
{
    QFETCH(QString, text);
    QFETCH(bool, known);
    QFETCH(int, type);
    QFETCH(int, length);
    // For an unknown name the row expects 0 and 0, which holds whether the call leaves these
    // starting values alone or resets them.
    eTagDataType t = TAG_DT_NONE;
    int len = 0;
    QCOMPARE(TagData::typeFromText(text, &t, &len), known);
    QCOMPARE(int(t), type);
    QCOMPARE(len, length);
}

// Text that does not parse gives 0 in the type's own QVariant type, so the caller cannot tell it
// from a typed 0. The text types keep their input unchanged, blanks included, while a number may
// have a blank in front.
void tst_TagDataType::textToValue_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("raw keeps the text") << 0 << "a,b" << QVariant(QStringLiteral("a,b"));
    QTest::newRow("String keeps the text") << 13 << " x " << QVariant(QStringLiteral(" x "));
    QTest::newRow("BCD keeps the text") << 14 << "1234" << QVariant(QStringLiteral("1234"));
    QTest::newRow("Long32 abc is 0") << 6 << "abc" << QVariant(0);
    QTest::newRow("Long32 negative") << 6 << "-12" << QVariant(-12);
    QTest::newRow("Short16 with a blank") << 4 << " 1" << QVariant(1);
    QTest::newRow("Word16 0") << 5 << "0" << QVariant(0u);
    // The result is 0 and not 65535: a minus sign makes the text invalid for an unsigned type
    // instead of wrapping around.
    QTest::newRow("Word16 negative does not parse") << 5 << "-1" << QVariant(0u);
    // This is -2^33, which a 32-bit parse could not hold.
    QTest::newRow("LongLong64 beyond 32 bits") << 8 << "-8589934592" << QVariant(qlonglong(-8589934592LL));
    QTest::newRow("DwordDword64 max") << 9 << "18446744073709551615" << QVariant(qulonglong(~0ULL));
    QTest::newRow("Float") << 10 << "0.1" << QVariant(0.1f);
    QTest::newRow("Double") << 11 << "1e300" << QVariant(1e300);
    QTest::newRow("block type gives no value") << 15 << "5" << QVariant();
}

void tst_TagDataType::textToValue()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QVariant, expected);
    const QVariant v = TagData::textToValue(type, text);
    // The type is compared separately because == would accept a double where a float is expected
    // if the numbers match, or an int for an unsigned int.
    QCOMPARE(v.userType(), expected.userType());
    QCOMPARE(v, expected);
}

void tst_TagDataType::valueToText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    // Floating-point text has six significant digits, so it can lose precision: 1234567 becomes
    // 1.23457e+06, which reads back as 1234570.
    QTest::newRow("Double 1234567 in 6 digits") << 11 << QVariant(1234567.0) << "1.23457e+06";
    // Widened to double, 0.1f is about 0.100000001; six digits hide that tail.
    QTest::newRow("Float 0.1") << 10 << QVariant(0.1f) << "0.1";
    QTest::newRow("Long32 from double truncates") << 6 << QVariant(-3.0) << "-3";
    QTest::newRow("Word16 unsigned") << 5 << QVariant(65535u) << "65535";
    QTest::newRow("LongLong64") << 8 << QVariant(qlonglong(-8589934592LL)) << "-8589934592";
    QTest::newRow("DwordDword64") << 9 << QVariant(qulonglong(~0ULL)) << "18446744073709551615";
    QTest::newRow("String") << 13 << QVariant(QByteArray("AB")) << "AB";
    QTest::newRow("block type") << 15 << QVariant(5) << "";
}

void tst_TagDataType::valueToText()
{
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(TagData::valueToText(type, value), text);
}

QTEST_MAIN(tst_TagDataType)
#include "tst_tagdatatype.moc"
