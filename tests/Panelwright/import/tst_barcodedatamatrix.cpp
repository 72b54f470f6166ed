// DataMatrix ECC200 and the QR type: sizes, layout, and the exact bytes read
// back by dmtxread from the symbol the Qt renderer draws.

#include "Panelwright/import/gvbarcodedatamatrix.h"

#include "barcodetestutil.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// Opens encode(), so that the tests can look at the modules themselves instead of the drawn boxes.
class DataMatrix : public gvbarcode::BarcodeDataMatrix
{
public:
    using BarcodeDataMatrix::encode;
};

// Pseudo-random bytes that depend on the seed alone, so a failing row fails in the same way on the
// next run.
QByteArray Bytes(int n, int seed)
{
    QByteArray b;
    quint32 x = quint32(seed);
    for (int i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        // The low bits of such a generator repeat after a short period, so the byte is taken from
        // bits 16 to 23.
        b += char((x >> 16) & 0xFF);
    }
    return b;
}

QByteArray Digits(int n)
{
    QByteArray b;
    // The step of 7 runs through all ten digits before it repeats (0741852963), so neighbouring
    // digit pairs differ.
    for (int i = 0; i < n; ++i)
        b += char('0' + (i * 7) % 10);
    return b;
}

} // namespace

class TestBarcodeDataMatrix : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void symbolSize_data();
    void symbolSize();
    void tooMuchData();
    void finderPattern();
    void layoutScale();
    void qrTypeDrawsNothing();
    void dmtxReads_data();
    void dmtxReads();

private:
    // Holds the picture that dmtxReads() writes for dmtxread.
    QTemporaryDir m_dir;
};

// A failure here ends the run of this class, so the size and layout tests depend on dmtxread being
// installed too.
void TestBarcodeDataMatrix::initTestCase()
{
    QVERIFY2(BarcodeTest::HasTool("dmtxread"), "dmtx-utils is a test peer (scripts/install-deps.sh --tests)");
    QVERIFY(m_dir.isValid());
}

void TestBarcodeDataMatrix::symbolSize_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("size");
    QTest::newRow("one byte") << QByteArray("A") << 10;
    // A letter costs one codeword and the smallest symbol holds three, so this row fills it and
    // ABCD needs the next size.
    QTest::newRow("three codewords") << QByteArray("ABC") << 10;
    // Two digits share a codeword, so six digits fit where only three letters do.
    QTest::newRow("123456") << QByteArray("123456") << 10;
    QTest::newRow("four codewords") << QByteArray("ABCD") << 12;
    // Five digit pairs and two letters are 7 codewords: too many for 12 x 12, which holds 5, and
    // within the 8 of 14 x 14.
    QTest::newRow("1234567890AB") << QByteArray("1234567890AB") << 14;
    QTest::newRow("high bytes cost two") << QByteArray("\x80\xff") << 12;
    // Two pairs and a single digit, which costs a codeword of its own, make three.
    QTest::newRow("odd digit") << QByteArray("12345") << 10;
    QTest::newRow("1558 codewords") << QByteArray(1558, 'A') << 144;
    // One codeword more than 132 x 132 holds, so the next size is taken although it is far from
    // full.
    QTest::newRow("1305 codewords") << QByteArray(1305, 'A') << 144;
    QTest::newRow("1304 codewords") << QByteArray(1304, 'A') << 132;
}

void TestBarcodeDataMatrix::symbolSize()
{
    QFETCH(QByteArray, data);
    QFETCH(int, size);
    DataMatrix dm;
    gvbarcode::ModuleMatrix m;
    QVERIFY(dm.encode(data.toStdString(), m));
    QCOMPARE(m.columns(), size);
    QCOMPARE(m.rows(), size);
    dm.build(data.toStdString());
    QVERIFY(dm.isDataValid());
    // A module is 1.125 wide and the quiet zone adds one module on each side, so size 10 gives
    // 11.25 + 2.25 = 13.5.
    QVERIFY(qFuzzyCompare(dm.width(), size * 1.125 + 2.25));
    QVERIFY(qFuzzyCompare(dm.height(), size * 1.125 + 2.25));
}

void TestBarcodeDataMatrix::tooMuchData()
{
    gvbarcode::BarcodeDataMatrix dm;
    // One codeword above the capacity of the largest symbol. The requested 100 x 100 must not
    // survive as the size of a failed build.
    dm.build(std::string(1559, 'A'), 100, 100);
    // isEmpty() tells whether there was data, not whether it could be encoded.
    QVERIFY(!dm.isEmpty());
    QVERIFY(!dm.isDataValid());
    QCOMPARE(dm.width(), 0.0);
    QCOMPARE(dm.height(), 0.0);
    QVERIFY(dm.primitives().empty());
    // 780 high bytes are 1560 codewords
    dm.build(std::string(780, '\xc0'));
    QVERIFY(!dm.isDataValid());
    // 779 high bytes are 1558 codewords and just fit. The same object is used again, so a failed
    // build must not spoil the next one.
    dm.build(std::string(779, '\xc0'));
    QVERIFY(dm.isDataValid());
}

void TestBarcodeDataMatrix::finderPattern()
{
    // 32 x 32 has 2 x 2 regions of 14: solid left and bottom, clocks top and right
    DataMatrix dm;
    gvbarcode::ModuleMatrix m;
    // 50 codewords are more than the 44 of 26 x 26 and fit into the 62 of 32 x 32.
    QVERIFY(dm.encode(std::string(50, 'x'), m));
    QCOMPARE(m.columns(), 32);
    for (int block = 0; block < 2; ++block) {
        // A region of 14 with its border on both sides takes 16 modules, so the second one starts
        // at 16. at() takes the column first, then the row.
        const int o = block * 16;
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(int(m.at(o, i)), 1);
            QCOMPARE(int(m.at(i, o + 15)), 1);
            QCOMPARE(int(m.at(o + i, 0)), i % 2 == 0 ? 1 : 0);
            // The top track is dark at even columns, the right one at odd rows. Row 15 belongs to
            // the solid bottom bar and is left out.
            if (i < 15)
                QCOMPARE(int(m.at(o + 15, i)), i % 2);
        }
    }
}

void TestBarcodeDataMatrix::layoutScale()
{
    gvbarcode::BarcodeDataMatrix dm;
    dm.build("123456");
    QCOMPARE(dm.width(), 13.5);
    QCOMPARE(dm.height(), 13.5);
    const auto* box = dynamic_cast<const gvbarcode::DrawingPrimitiveBox*>(dm.primitives().front());
    QVERIFY(box);
    QCOMPARE(box->x(), 1.125); // top-left module of the clock track, inside the quiet zone
    QCOMPARE(box->y(), 1.125);
    QCOMPARE(box->w(), 1.125);

    // The modules stay square, so the smaller factor counts for both directions: 135 would allow
    // 10, but 100 / 13.5 is about 7.4.
    dm.build("123456", 135, 100);
    QVERIFY(qFuzzyCompare(dm.width(), 100));
    QVERIFY(qFuzzyCompare(dm.height(), 100));
    // Fetched again, because build() replaces the primitives.
    box = dynamic_cast<const gvbarcode::DrawingPrimitiveBox*>(dm.primitives().front());
    QVERIFY(qFuzzyCompare(box->w(), 1.125 * 100 / 13.5));

    // a request smaller in either direction keeps the natural size
    dm.build("123456", 135, 10);
    QCOMPARE(dm.width(), 13.5);
}

void TestBarcodeDataMatrix::qrTypeDrawsNothing()
{
    gvbarcode::BarcodeQrcode qr;
    qr.setShowText(true).setChecksum(true);
    qr.build("1234567890AB");
    // The data counts as valid although no module is drawn.
    QVERIFY(qr.isDataValid());
    // With no modules, just the quiet zone of 1.125 on each side is left.
    QCOMPARE(qr.width(), 2.25);
    QCOMPARE(qr.height(), 2.25);
    QVERIFY(qr.primitives().empty());
    // The factors are 10 and 20. The smaller one wins, so both sides become 22.5.
    qr.build("x", 22.5, 45);
    QVERIFY(qFuzzyCompare(qr.width(), 22.5));
    QVERIFY(qFuzzyCompare(qr.height(), 22.5));
    qr.build("");
    QVERIFY(qr.isEmpty());
    QVERIFY(!qr.isDataValid());
    QCOMPARE(qr.width(), 0.0);
}

void TestBarcodeDataMatrix::dmtxReads_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("one byte") << QByteArray("A");
    QTest::newRow("123456") << QByteArray("123456");
    QTest::newRow("1234567890AB") << QByteArray("1234567890AB");
    QTest::newRow("digit pairs and odd digit") << QByteArray("0012x9");
    // The space ends the escape \xa9. Without it the c and a of "caf" would be read as further hex
    // digits.
    QTest::newRow("high bytes") << QByteArray("\x80\xff\xc3\xa9 caf\xc3\xa9");
    // The length keeps the bytes after the NUL in the data.
    QTest::newRow("nul and controls") << QByteArray("a\0b\x01\x7f", 5);
    QTest::newRow("binary 40 (24x24)") << Bytes(40, 1);
    QTest::newRow("text 100 (36x36)") << QByteArray(100, 'q');
    QTest::newRow("binary 150 (52x52, two blocks)") << Bytes(150, 2);
    QTest::newRow("text 300 (72x72, four blocks)") << QByteArray("Panel ").repeated(50);
    QTest::newRow("digits 1100 (88x88)") << Digits(1100);
    QTest::newRow("text 1100 (132x132)") << QByteArray(1100, 'Z');
    QTest::newRow("text 1558 (144x144)") << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ").repeated(60).left(1558);
    // every square size filled to its capacity: each block layout and generator polynomial
    const int sizes[] = { 10, 12, 14, 16, 18, 20, 22, 24, 26, 32, 36, 40, 44, 48, 52, 64, 72, 80, 88, 96, 104, 120, 132, 144 };
    const int capacities[] = { 3,   5,   8,   12,  18,  22,  30,  36,  44,   62,   86,   114,
                               144, 174, 204, 280, 368, 456, 576, 696, 816, 1050, 1304, 1558 };
    for (int i = 0; i < 24; ++i) {
        QByteArray text;
        // Letters cost one codeword apiece, so the text fills the symbol exactly and no padding is
        // needed. i shifts the sequence, so the sizes get different texts.
        for (int k = 0; k < capacities[i]; ++k)
            text += char('a' + (k * 5 + i) % 26);
        QTest::addRow("full %dx%d", sizes[i], sizes[i]) << text;
    }
}

void TestBarcodeDataMatrix::dmtxReads()
{
    QFETCH(QByteArray, data);
    gvbarcode::BarcodeDataMatrix dm;
    dm.build(data.toStdString());
    QVERIFY(dm.isDataValid());
    // three pixels a module, a margin of ten modules
    const QImage image = BarcodeTest::Render(dm, 3 / 1.125, 11.25);
    const QString path = m_dir.path() + "/dm.png";
    QVERIFY(image.save(path));
    bool ok = false;
    // -N1 lets dmtxread stop after the first symbol it finds.
    const QByteArray read = BarcodeTest::Run("dmtxread", { "-N1", path }, &ok, 60000);
    QVERIFY2(ok, "dmtxread failed");
    // Compared as hex, so that a failure message shows NUL and control bytes.
    QCOMPARE(read.toHex(), data.toHex());
}

QTEST_MAIN(TestBarcodeDataMatrix)
#include "tst_barcodedatamatrix.moc"
