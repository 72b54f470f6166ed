/*
 * Pins down how CGVPDXFGroupReader turns a device's bytes into pairs of a group code line and a
 * value line. ReadGroup returns the code and keeps the value in a slot for that code, from which
 * GetString, GetDouble and GetInt fetch it later. A failure is permanent: IsValid turns false,
 * Error gives the reason, and from then on ReadGroup returns 0 with the string EOF, so loops that
 * wait for the end of the file also stop on bad data. Numbers past the bounds are the exception,
 * as they fail only when asked for.
 */
#include "Panelwright/import/gvpdxfgroupreader.h"

#include "dxftestutil.h"

#include <QtCore/QBuffer>
#include <QtTest/QtTest>

#include <cstring>
#include <limits>

// QtTest pairs each slot with the one of the same name plus _data and runs it once per row. Each
// test builds its own reader, as a failed one cannot be used again.
class TestDxfGroupReader : public QObject
{
    Q_OBJECT

private slots:
    void codeLine_data();
    void codeLine();
    void doubleValue_data();
    void doubleValue();
    void pastBound_data();
    void pastBound();
    void intValue_data();
    void intValue();
    void errorStaysAtEof();
    void slotRanges();
    void slotsKeepLastValue();
    void settersAndOtherCodes();
    void lineEnds();
    void longLinesAcrossChunks();
    void countBound();
    void refusalsNameTheLine_data();
    void refusalsNameTheLine();
    void endlessLineIsNotBuffered();
    void textEncoding_data();
    void textEncoding();
};

namespace {

// A stream of one line that never ends, as a huge file without a line end
// reads; it counts what was taken from it.
class EndlessLine : public QIODevice
{
public:
    // The size only makes sure that the test ends, should a reader go on to the end of the data.
    explicit EndlessLine(qint64 size) : m_size(size) { open(QIODevice::ReadOnly); }
    // A sequential device cannot seek, and its size() tells only what is already buffered, so the
    // line's length shows only by reading on.
    bool isSequential() const override { return true; }
    qint64 taken = 0;

protected:
    // The first block is all '1' and the later ones all 'x', so the line starts like a number.
    // QIODevice may ask for more than its caller wanted, so taken can run ahead of what the reader
    // has used.
    qint64 readData(char* data, qint64 max) override
    {
        const qint64 n = std::min(max, m_size - taken);
        if (n <= 0)
            return -1;
        std::memset(data, taken == 0 ? '1' : 'x', size_t(n));
        taken += n;
        return n;
    }
    // Pure virtual in QIODevice, so it has to be there; -1 refuses the write.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 m_size;
};

// Holds the device and the reader on it together. The destructor deletes the reader before the
// buffer member goes, so the reader's device outlives it. QBuffer cannot be copied, so neither can
// this, and the pointer is never deleted twice.
struct Reading
{
    QBuffer buffer;
    CGVPDXFGroupReader* reader = nullptr;

    explicit Reading(const QByteArray& bytes)
    {
        // The data has to be set before open, as QBuffer ignores setData while it is open.
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        reader = new CGVPDXFGroupReader(&buffer, 0, 60);
    }
    ~Reading() { delete reader; }
};

} // namespace

// Codes run from 0 to 1079. Blanks may stand on both sides, but a sign or a leading tab is
// refused. Refused rows expect 0, which is what ReadGroup returns after a failure. The last row is
// 2^32 + 10, which a 32-bit parse would take for code 10.
void TestDxfGroupReader::codeLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("code");

    QTest::newRow("plain") << QByteArray("10") << true << 10;
    QTest::newRow("blanks before") << QByteArray("   0") << true << 0;
    QTest::newRow("blanks after") << QByteArray("0   ") << true << 0;
    QTest::newRow("both") << QByteArray("  999  ") << true << 999;
    QTest::newRow("last code") << QByteArray("1079") << true << 1079;
    QTest::newRow("1080") << QByteArray("1080") << false << 0;
    QTest::newRow("negative") << QByteArray("-1") << false << 0;
    QTest::newRow("plus") << QByteArray("+10") << false << 0;
    QTest::newRow("tab before") << QByteArray("\t10") << false << 0;
    QTest::newRow("empty") << QByteArray("") << false << 0;
    QTest::newRow("letters") << QByteArray("1O") << false << 0;
    QTest::newRow("two numbers") << QByteArray("1 0") << false << 0;
    QTest::newRow("lone minus") << QByteArray("-") << false << 0;
    QTest::newRow("huge") << QByteArray("99999999999999999999") << false << 0;
    QTest::newRow("wraps to 10 in 32 bits") << QByteArray("4294967306") << false << 0;
}

void TestDxfGroupReader::codeLine()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, valid);
    QFETCH(int, code);

    // A value line that every type reads.
    Reading r(line + "\n1\n");
    // Code 0 is both a real code and the answer after a failure, so the return value alone proves
    // nothing and IsValid is compared as well.
    QCOMPARE(int(r.reader->ReadGroup()), code);
    QCOMPARE(r.reader->IsValid(), valid);
    if (!valid)
        QCOMPARE(r.reader->GetString(0), QString("EOF"));
}

// Blanks around a number and a tab after it are accepted; a plus sign or a tab before it is not.
// Too small a number becomes 0.0 and the read goes on, unlike one too large, which pastBound
// covers.
void TestDxfGroupReader::doubleValue_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");

    QTest::newRow(".5") << QByteArray(".5") << true << 0.5;
    QTest::newRow("-.5") << QByteArray("-.5") << true << -0.5;
    QTest::newRow("1E3") << QByteArray("1E3") << true << 1000.0;
    QTest::newRow("1e-3") << QByteArray("1e-3") << true << 0.001;
    QTest::newRow("1e19 stays") << QByteArray("1e19") << true << 1e19;
    // 1e20 is what drawings write for missing extents; beyond it a value is
    // refused when it is asked for (pastBound), never read as something else.
    QTest::newRow("1e20 stays") << QByteArray("1e20") << true << 1e20;
    QTest::newRow("-1e20 stays") << QByteArray("-1e20") << true << -1e20;
    QTest::newRow("underflow is 0") << QByteArray("1e-400") << true << 0.0;
    QTest::newRow("blanks around") << QByteArray("  2.25  ") << true << 2.25;
    QTest::newRow("trailing tab") << QByteArray("3\t") << true << 3.0;
    QTest::newRow("integer form") << QByteArray("-17") << true << -17.0;
    QTest::newRow("point at end") << QByteArray("4.") << true << 4.0;
    QTest::newRow("plus") << QByteArray("+10") << false << 0.0;
    QTest::newRow("tab before") << QByteArray("\t1") << false << 0.0;
    QTest::newRow("empty") << QByteArray("") << false << 0.0;
    QTest::newRow("letters") << QByteArray("abc") << false << 0.0;
    // A comma or a second point would silently give 0.0 and collapse the
    // geometry, so it ends the read.
    QTest::newRow("decimal comma") << QByteArray("1,5") << false << 0.0;
    QTest::newRow("two points") << QByteArray("1.2.3") << false << 0.0;
    QTest::newRow("trailing text") << QByteArray("1.5mm") << false << 0.0;
    QTest::newRow("lone minus") << QByteArray("-") << false << 0.0;
    QTest::newRow("lone point") << QByteArray(".") << false << 0.0;
    QTest::newRow("minus inf") << QByteArray("-inf") << false << 0.0;
    QTest::newRow("minus nan") << QByteArray("-nan") << false << 0.0;
    QTest::newRow("hex") << QByteArray("0x10") << false << 0.0;
    QTest::newRow("dangling exponent") << QByteArray("1e") << false << 0.0;
}

void TestDxfGroupReader::doubleValue()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, valid);
    QFETCH(double, value);

    Reading r("10\n" + line + "\n0\nEOF\n");
    // A refused value never reaches the caller as code 10: the same call already returns 0, so no
    // one can take a default for a coordinate.
    QCOMPARE(int(r.reader->ReadGroup()), valid ? 10 : 0);
    QCOMPARE(r.reader->IsValid(), valid);
    if (valid)
        QCOMPARE(r.reader->GetDouble(10), value);
    else
        QCOMPARE(r.reader->GetString(0), QString("EOF"));
}

// A number beyond 1e20, or a whole number beyond 32 bits, is read and kept;
// asking for it fails the read with the line it stood on (a wrapped count
// would be small or negative), and a pair that nobody asks for is passed
// over.
void TestDxfGroupReader::pastBound_data()
{
    // The third column is compared only in the rows with doubles; the 0.0 in the integer rows is a
    // filler. 4294967301 is 2^32 + 5, which wrapped would look like a count of 5.
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<double>("unbounded");

    QTest::newRow("1.0000001e20") << 40 << QByteArray("1.0000001e20") << 1.0000001e20;
    QTest::newRow("8.44e+162") << 40 << QByteArray("8.44e+162") << 8.44e+162;
    QTest::newRow("-1e308") << 20 << QByteArray("-1e308") << -1e308;
    QTest::newRow("overflow") << 1040 << QByteArray("1e400") << HUGE_VAL;
    QTest::newRow("huge negative") << 40 << QByteArray("-1e400") << -HUGE_VAL;
    QTest::newRow("90 above max") << 90 << QByteArray("2147483648") << 0.0;
    QTest::newRow("90 wraps to 5") << 90 << QByteArray("4294967301") << 0.0;
    QTest::newRow("90 below min") << 90 << QByteArray("-2147483649") << 0.0;
    QTest::newRow("1071 of 30 digits") << 1071 << QByteArray("123456789012345678901234567890") << 0.0;
}

void TestDxfGroupReader::pastBound()
{
    QFETCH(int, code);
    QFETCH(QByteArray, line);
    QFETCH(double, unbounded);
    // Covers just the codes used in the rows. Doubles live in other ranges too, such as 140 and
    // 210 in slotRanges, and a row with one of those would be asked for as an integer until it is
    // added here.
    const bool isDouble = (code >= 10 && code <= 59) || (code >= 1010 && code <= 1059);
    const QByteArray codeLine = QByteArray::number(code);
    // The conditional turns the integer into a double, so both kinds compare against the same 0.0,
    // 3.0 and 4.0 below.
    const auto ask = [&](CGVPDXFGroupReader& reader) { return isDouble ? reader.GetDouble(code) : reader.GetInt(code); };

    // Passed over: the next pairs read as ever, and the file ends well.
    {
        Reading r("999\nnote\n" + codeLine + "\n" + line + "\n10\n2.5\n0\nEOF\n");
        QCOMPARE(int(r.reader->ReadGroup()), 999);
        QCOMPARE(int(r.reader->ReadGroup()), code);
        QVERIFY(r.reader->IsValid());
        // GetUnboundedDouble hands out the value as it was read and leaves the reader valid, which
        // the reads after it confirm.
        if (isDouble)
            QCOMPARE(r.reader->GetUnboundedDouble(code), unbounded);
        QCOMPARE(int(r.reader->ReadGroup()), 10);
        QCOMPARE(r.reader->GetDouble(10), 2.5);
        QCOMPARE(int(r.reader->ReadGroup()), 0);
        QCOMPARE(r.reader->GetString(0), QString("EOF"));
        QVERIFY(r.reader->IsValid());
    }
    // Asked for, even later from its slot: refused with its line.
    {
        Reading r("999\nnote\n" + codeLine + "\n" + line + "\n10\n2.5\n0\nEOF\n");
        r.reader->ReadGroup();
        r.reader->ReadGroup();
        r.reader->ReadGroup();
        QVERIFY(r.reader->IsValid());
        QCOMPARE(ask(*r.reader), 0.0);
        QVERIFY(!r.reader->IsValid());
        QVERIFY2(r.reader->Error().contains(QLatin1String("Line 4 ")), qPrintable(r.reader->Error()));
        QVERIFY2(r.reader->Error().contains(QString::fromLatin1(line)), qPrintable(r.reader->Error()));
        QCOMPARE(int(r.reader->ReadGroup()), 0);
        QCOMPARE(r.reader->GetString(0), QString("EOF"));
    }
    // A fresh value in the slot, read or set, is good again.
    {
        Reading r(codeLine + "\n" + line + "\n" + codeLine + "\n3\n0\nEOF\n");
        // The second pair with the same code replaces the bad value before anyone asks, and with
        // it the pending refusal. SetDouble and SetInt do the same in the second reader.
        r.reader->ReadGroup();
        r.reader->ReadGroup();
        QCOMPARE(ask(*r.reader), 3.0);
        Reading s(codeLine + "\n" + line + "\n0\nEOF\n");
        s.reader->ReadGroup();
        if (isDouble)
            s.reader->SetDouble(code, 4.0);
        else
            s.reader->SetInt(code, 4);
        QCOMPARE(ask(*s.reader), 4.0);
        QVERIFY(r.reader->IsValid() && s.reader->IsValid());
    }
}

// Whole numbers take a minus and blanks, but no plus and no decimal point, even in 1.0. The
// smallest value is written as a subtraction because 2147483648 does not fit an int literal. Code
// 176 shows that a value without a slot is still parsed: 5 is accepted and reads back as 0, while
// x ends the read.
void TestDxfGroupReader::intValue_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");

    QTest::newRow("62 plain") << 62 << QByteArray("7") << true << 7;
    QTest::newRow("62 blanks") << 62 << QByteArray("   -3 ") << true << -3;
    QTest::newRow("90 max") << 90 << QByteArray("2147483647") << true << 2147483647;
    QTest::newRow("90 min") << 90 << QByteArray("-2147483648") << true << int(-2147483647 - 1);
    QTest::newRow("70 decimal") << 70 << QByteArray("1.0") << false << 0;
    QTest::newRow("70 plus") << 70 << QByteArray("+1") << false << 0;
    QTest::newRow("70 empty") << 70 << QByteArray("") << false << 0;
    // Read for its errors, although not stored.
    QTest::newRow("176 letters") << 176 << QByteArray("x") << false << 0;
    QTest::newRow("176 number") << 176 << QByteArray("5") << true << 0;
    QTest::newRow("1071") << 1071 << QByteArray("12") << true << 12;
}

void TestDxfGroupReader::intValue()
{
    QFETCH(int, code);
    QFETCH(QByteArray, line);
    QFETCH(bool, valid);
    QFETCH(int, value);

    Reading r(QByteArray::number(code) + "\n" + line + "\n");
    QCOMPARE(int(r.reader->ReadGroup()), valid ? code : 0);
    QCOMPARE(r.reader->IsValid(), valid);
    // After a refusal the slot was never filled, so the getter gives 0, which is what the refused
    // rows hold.
    QCOMPARE(r.reader->GetInt(code), value);
}

void TestDxfGroupReader::errorStaysAtEof()
{
    // The bad value ends the read at its pair, so the LINE and EOF pairs behind it are never seen.
    // The EOF below comes from the failure itself.
    Reading r(DxfLines("8|Walls|10|oops|0|LINE|0|EOF"));
    QCOMPARE(int(r.reader->ReadGroup()), 8);
    QCOMPARE(r.reader->GetString(8), QString("Walls"));
    QCOMPARE(int(r.reader->ReadGroup()), 0);
    QVERIFY(!r.reader->IsValid());
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(int(r.reader->ReadGroup()), 0);
        QCOMPARE(int(r.reader->GetCode()), 0);
        QCOMPARE(r.reader->GetString(0), QString("EOF"));
    }
    // Values read before the error stay.
    QCOMPARE(r.reader->GetString(8), QString("Walls"));

    // The end of the data reads the same way, without a real EOF pair.
    Reading end(DxfLines("0|LINE"));
    QCOMPARE(int(end.reader->ReadGroup()), 0);
    QCOMPARE(end.reader->GetString(0), QString("LINE"));
    QVERIFY(end.reader->IsValid());
    // Data that stops without an EOF pair looks like a proper end to a loop, and only IsValid
    // tells the two apart. Callers have to ask it after their last ReadGroup.
    QCOMPARE(int(end.reader->ReadGroup()), 0);
    QCOMPARE(end.reader->GetString(0), QString("EOF"));
    QVERIFY(!end.reader->IsValid());
}

void TestDxfGroupReader::slotRanges()
{
    // Mixes codes with a slot and codes without. 370, 290, 80, 330 and 420 are passed over: they
    // count as pairs, but their getters give 0 or an empty string. The text after 80 does no harm,
    // since that value is not parsed as a number.
    Reading r(DxfLines("5|2A|370|25|290|1|1005|  ext  |80|skip|102|{ACAD|140|2.5|170|3|"
                       "210|0.5|1040|7.5|330|1F|420|16711680|100|AcDbLine"));
    int count = 0;
    while (r.reader->ReadGroup() != 0 || (r.reader->IsValid() && r.reader->GetCode() != 0))
        ++count;
    // Eight pairs in the first part of the string and five in the second. The end of the data is
    // not counted, as ReadGroup returns 0 there.
    QCOMPARE(count, 13);
    QVERIFY(!r.reader->IsValid()); // the data ended
    QCOMPARE(r.reader->GetString(5), QString("2A"));
    QCOMPARE(r.reader->GetInt(370), 0);
    QCOMPARE(r.reader->GetDouble(370), 0.0);
    QCOMPARE(r.reader->GetString(370), QString());
    // The blanks of a string value belong to it; they are dropped only around codes and numbers.
    QCOMPARE(r.reader->GetString(1005), QString("  ext  "));
    QCOMPARE(r.reader->GetString(80), QString());
    QCOMPARE(r.reader->GetString(102), QString("{ACAD"));
    QCOMPARE(r.reader->GetString(100), QString("AcDbLine"));
    QCOMPARE(r.reader->GetDouble(140), 2.5);
    QCOMPARE(r.reader->GetInt(170), 3);
    QCOMPARE(r.reader->GetDouble(210), 0.5);
    QCOMPARE(r.reader->GetDouble(1040), 7.5);
    QCOMPARE(r.reader->GetString(330), QString());
    QCOMPARE(r.reader->GetInt(420), 0);
}

void TestDxfGroupReader::slotsKeepLastValue()
{
    Reading r(DxfLines("99|1|99|2|140|1.25|170|5|171|6|175|9|147|3.5|0|X"));
    // Reads up to the 0 pair for its effect on the slots. They are not cleared between groups, so
    // each holds the last value of its code: 99 came as 1 and then 2, and 2 stays.
    while (r.reader->ReadGroup() != 0) {
    }
    QCOMPARE(r.reader->GetInt(99), 2);
    QCOMPARE(r.reader->GetInt(170), 5);
    QCOMPARE(r.reader->GetInt(175), 9);
    // 170-175 keep their own slots, apart from the doubles of 140-147.
    QCOMPARE(r.reader->GetDouble(140), 1.25);
    QCOMPARE(r.reader->GetDouble(141), 0.0);
    QCOMPARE(r.reader->GetDouble(147), 3.5);
    // A getter of the wrong type gives its default and not a converted value: 140 holds 1.25 as a
    // double, yet GetInt gives 0 and not 1.
    QCOMPARE(r.reader->GetInt(140), 0);
}

void TestDxfGroupReader::settersAndOtherCodes()
{
    // The braces are needed, since with parentheses this would declare a function. The reader has
    // no data, so what the getters return can only come from the setters.
    Reading r{QByteArray()};
    r.reader->SetString(2, "Name");
    r.reader->SetDouble(20, 4.5);
    r.reader->SetInt(71, -2);
    // Each code has one type. Setting a string at 10, a double at 62 or an integer at 40 does
    // nothing, and the getter of that type still gives its default.
    r.reader->SetString(10, "ignored");
    r.reader->SetDouble(62, 9.0);
    r.reader->SetInt(40, 9);
    QCOMPARE(r.reader->GetString(2), QString("Name"));
    QCOMPARE(r.reader->GetDouble(20), 4.5);
    QCOMPARE(r.reader->GetInt(71), -2);
    QCOMPARE(r.reader->GetString(10), QString());
    QCOMPARE(r.reader->GetDouble(62), 0.0);
    QCOMPARE(r.reader->GetInt(40), 0);
    // Codes outside the range give defaults as well, without reaching outside the slots and
    // without failing the reader, as the IsValid check below confirms.
    QCOMPARE(r.reader->GetInt(-1), 0);
    QCOMPARE(r.reader->GetDouble(5000), 0.0);
    QCOMPARE(r.reader->GetString(65535), QString());
    QVERIFY(r.reader->IsValid());
    // Lets a caller end the read for a reason of its own, with the same effect as bad data.
    r.reader->Invalidate();
    QVERIFY(!r.reader->IsValid());
    QCOMPARE(int(r.reader->ReadGroup()), 0);
}

// Blanks are dropped around the code 1 but kept in its value. The byte order mark is a literal of
// its own because its last hex escape would otherwise take the following 0 as a digit.
void TestDxfGroupReader::lineEnds()
{
    // Line ends of both kinds, a byte order mark, and a last line without
    // its line end.
    Reading r("\xEF\xBB\xBF" "0\r\nSECTION\r\n2\nHEADER\r\n  1\r\n text \r\n0\nEOF");
    QCOMPARE(int(r.reader->ReadGroup()), 0);
    QCOMPARE(r.reader->GetString(0), QString("SECTION"));
    QCOMPARE(int(r.reader->ReadGroup()), 2);
    QCOMPARE(r.reader->GetString(2), QString("HEADER"));
    QCOMPARE(int(r.reader->ReadGroup()), 1);
    QCOMPARE(r.reader->GetString(1), QString(" text "));
    QCOMPARE(int(r.reader->ReadGroup()), 0);
    QCOMPARE(r.reader->GetString(0), QString("EOF"));
    QVERIFY(r.reader->IsValid());

    // Reading starts at the beginning of the device.
    QBuffer buffer;
    buffer.setData("1\nabc\n");
    buffer.open(QIODevice::ReadOnly);
    // Position 2 is the start of abc. A reader that began there would take abc for a code and
    // fail, so a first code of 1 shows that it went back to the start.
    buffer.seek(2);
    CGVPDXFGroupReader reader(&buffer, 0, 60);
    QCOMPARE(int(reader.ReadGroup()), 1);
    QCOMPARE(reader.GetString(1), QString("abc"));
}

// The short pairs come to about 29,000 bytes and are followed by one line of 200,000, so lines
// cross the ends of the reader's chunks at many offsets. A line lost or doubled at such a seam
// would show up as a wrong number in the loop.
void TestDxfGroupReader::longLinesAcrossChunks()
{
    QByteArray text(200000, 'x');
    QByteArray data;
    for (int i = 0; i < 3000; ++i)
        data += "10\n" + QByteArray::number(i) + ".5\n";
    data += "1\n" + text + "\n0\nEOF\n";
    Reading r(data);
    for (int i = 0; i < 3000; ++i) {
        QCOMPARE(int(r.reader->ReadGroup()), 10);
        QCOMPARE(r.reader->GetDouble(10), i + 0.5);
    }
    QCOMPARE(int(r.reader->ReadGroup()), 1);
    QCOMPARE(r.reader->GetString(1).size(), text.size());
    // GetString gives the whole line, while GetByteText is cut at MaxByteText. The cut is silent,
    // and the reader stays valid.
    QCOMPARE(r.reader->GetByteText(1).size(), CGVPDXFGroupReader::MaxByteText);
    QCOMPARE(int(r.reader->ReadGroup()), 0);
    QVERIFY(r.reader->IsValid());
}

// MaxCount itself still passes and one more fails. Negative counts pass too, so whoever uses a
// count has to treat them as none. The refused call comes last because it invalidates the reader
// for good.
void TestDxfGroupReader::countBound()
{
    Reading r{QByteArray()};
    QVERIFY(r.reader->CheckCount(0));
    QVERIFY(r.reader->CheckCount(-5));
    QVERIFY(r.reader->CheckCount(CGVPDXFGroupReader::MaxCount));
    QVERIFY(r.reader->IsValid());
    QVERIFY(!r.reader->CheckCount(CGVPDXFGroupReader::MaxCount + 1));
    QVERIFY(!r.reader->IsValid());
}

// From AC1021 on text is UTF-8, whatever the code page says; before that the code page decides,
// and a missing or unknown one reads like ANSI_1252 here. The byte text has one Latin-1 byte per
// character and a ? for what does not fit: byte 80 of ANSI_1252 is the euro sign, U+20AC, and so
// becomes ?.
void TestDxfGroupReader::textEncoding_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("codePage");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("byteText");

    const QString ue = QString::fromUtf8("\xC3\x9C");
    const QString pump = QString::fromUtf8("\xE6\xB3\xB5");
    QTest::newRow("R2010 UTF-8") << QByteArray("AC1024") << QByteArray("ANSI_1252")
                                 << QByteArray("\xC3\x9C \xE6\xB3\xB5") << (ue + " " + pump)
                                 << QByteArray("\xDC ?");
    QTest::newRow("R2007 UTF-8") << QByteArray("AC1021") << QByteArray()
                                 << QByteArray("\xC3\x9C") << ue << QByteArray("\xDC");
    QTest::newRow("R12 code page") << QByteArray("AC1009") << QByteArray("ANSI_1252")
                                   << QByteArray("\xDC\x80") << (ue + QChar(0x20AC))
                                   << QByteArray("\xDC?");
    QTest::newRow("no version") << QByteArray() << QByteArray()
                                << QByteArray("\xDC") << ue << QByteArray("\xDC");
    QTest::newRow("R2000 GBK") << QByteArray("AC1015") << QByteArray("ANSI_936")
                               << QByteArray("\xB1\xC3") << pump << QByteArray("?");
    QTest::newRow("unknown page") << QByteArray("AC1015") << QByteArray("NOPE_1")
                                  << QByteArray("\xDC") << ue << QByteArray("\xDC");
    QTest::newRow("ascii") << QByteArray("AC1015") << QByteArray("ANSI_1252")
                           << QByteArray("Pump 1") << QString("Pump 1") << QByteArray("Pump 1");
}

void TestDxfGroupReader::textEncoding()
{
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, codePage);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QByteArray, byteText);

    Reading r("1\n" + bytes + "\n");
    // An empty column means that the setter is not called, which tests the reader's default and
    // not an empty name.
    if (!version.isEmpty())
        r.reader->SetVersion(version);
    if (!codePage.isEmpty())
        r.reader->SetCodePage(codePage);
    QCOMPARE(int(r.reader->ReadGroup()), 1);
    // The raw string keeps the file's bytes as they are, whatever the version and the code page.
    QCOMPARE(r.reader->GetRawString(1), bytes);
    QCOMPARE(r.reader->GetString(1), text);
    QCOMPARE(r.reader->GetByteText(1), byteText);
}



void TestDxfGroupReader::refusalsNameTheLine_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("said");

    QTest::newRow("1e21") << DxfLines("0|SECTION|2|ENTITIES|0|LINE|10|1e21|0|ENDSEC|0|EOF")
                          << QStringList{ "Line 8", "1e21" };
    QTest::newRow("-1e308") << DxfLines("0|SECTION|2|ENTITIES|0|LINE|20|-1e308|0|EOF")
                            << QStringList{ "Line 8", "-1e308" };
    QTest::newRow("1e400") << DxfLines("0|SECTION|2|ENTITIES|0|CIRCLE|40|1e400") << QStringList{ "Line 8", "1e400" };
    QTest::newRow("letters for a number") << DxfLines("0|LINE|10|abc") << QStringList{ "Line 4", "not a number" };
    QTest::newRow("letters for a code") << DxfLines("0|LINE|x1|2") << QStringList{ "Line 3", "group code" };
    QTest::newRow("unknown code") << DxfLines("0|LINE|1080|2") << QStringList{ "Line 3", "1080" };
    QTest::newRow("cut short") << DxfLines("0|LINE|10|1") << QStringList{ "ends after line 4" };
    QTest::newRow("count too large") << DxfLines("0|SECTION|2|ENTITIES|0|LWPOLYLINE|90|20000000|0|EOF")
                                     << QStringList{ "Line 8", "20000000" };
    QTest::newRow("a line too long")
        << DxfLines("0|TEXT|1|" + QByteArray(CGVPDXFGroupReader::MaxLineLength + 1, 'x') + "|0|EOF")
        << QStringList{ "Line 4", QString::number(CGVPDXFGroupReader::MaxLineLength) };
}

void TestDxfGroupReader::refusalsNameTheLine()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, said);

    // Asks for what the drawing's readers take: counts and numbers.
    Reading r(data);
    // Code 0 also starts sections and entities, so only 0 together with EOF ends the loop. A
    // refusal inside the loop makes the next ReadGroup report just that, so the loop ends for bad
    // data as well.
    while (r.reader->ReadGroup() != 0 || r.reader->GetString(0) != QLatin1String("EOF")) {
        const int code = r.reader->GetCode();
        // 20000000 fits an int, so GetInt returns it without complaint and only CheckCount refuses
        // it. In the same way 1e21 passes ReadGroup and fails in GetDouble.
        if (code == 90)
            r.reader->CheckCount(r.reader->GetInt(90));
        else if (code >= 10 && code <= 59)
            r.reader->GetDouble(code);
    }
    QVERIFY(!r.reader->IsValid());
    const QString error = r.reader->Error();
    for (const QString& part : said)
        QVERIFY2(error.contains(part), qPrintable(error));

    // The file reader hands the same reason on.
    CGVPDXFFile file;
    // The messages must be equal, so ReadDxf has to stop at the same value as the loop above and
    // may not add words of its own.
    QCOMPARE(ReadDxf(file, data), 0);
    QCOMPARE(file.m_error, error);
}

// A file of gigabytes without a line end: refused once the line passes the
// bound, long before the whole of it is read.
void TestDxfGroupReader::endlessLineIsNotBuffered()
{
    // 64 MiB. The device has to stay larger than MaxLineLength, or the data would end first and
    // the message would be a different one.
    EndlessLine device(qint64(64) << 20);
    CGVPDXFGroupReader reader(&device, 0, 60);
    QCOMPARE(int(reader.ReadGroup()), 0);
    QVERIFY(!reader.IsValid());
    QVERIFY2(reader.Error().contains(QLatin1String("longer than")), qPrintable(reader.Error()));
    // The extra 1 MiB leaves room for the chunk in which the line passes the bound and for what
    // QIODevice buffers ahead.
    QVERIFY2(device.taken <= CGVPDXFGroupReader::MaxLineLength + (1 << 20), qPrintable(QString::number(device.taken)));
}

// Runs on a QCoreApplication, so no display is needed. The moc include below has to stay, because
// the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestDxfGroupReader)
#include "tst_dxfgroupreader.moc"
