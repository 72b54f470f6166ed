// POSTNET, CEPNET and Intelligent Mail: validation and geometry, and the bars
// compared with the ones zint prints for the same data.

#include "Panelwright/import/gvbarcodepostal.h"

#include "barcodetestutil.h"

#include <QtTest/QtTest>

namespace {

// The using-declaration makes encode() public, so that the bar string can be tested apart from the
// drawn lines. In that string '1' is a full bar and '0' a half bar.
class Postnet : public gvbarcode::BarcodePostnet
{
public:
    using BarcodePostnet::encode;
};

// Here encode() gives one letter per bar: F for full, A for ascender, D for descender and T for
// the short tracker.
class Onecode : public gvbarcode::BarcodeOnecode
{
public:
    using BarcodeOnecode::encode;
};

// zint --dump prints one row of hex digits per bar row, a bar every other column.
QList<QList<bool>> ZintRows(const QString& symbology, const QString& data, int bars)
{
    // Each hex digit holds four columns, highest bit first, and bars stand in the even columns.
    // "A2" is 1010 0010, whose columns 0, 2, 4 and 6 give the bars 1, 1, 0, 1. A failed run
    // returns no rows, so callers must check the row count before they index.
    bool ok = false;
    const QByteArray out = BarcodeTest::Run("zint", { "-b", symbology, "-d", data, "--dump" }, &ok);
    QList<QList<bool>> rows;
    if (!ok)
        return rows;
    for (QByteArray line : out.split('\n')) {
        // Spaces are dropped before the conversion because each would otherwise count as a digit 0
        // and shift all later columns. The blank piece after the last newline is skipped, or it
        // would add a false row.
        line.replace(' ', QByteArray());
        if (line.isEmpty())
            continue;
        QList<bool> bits;
        for (char c : line) {
            const int v = QByteArray(1, c).toInt(nullptr, 16);
            for (int b = 3; b >= 0; --b)
                bits << bool(v & (1 << b));
        }
        QList<bool> row;
        // A row that is too short is filled with false, so each row has exactly the requested
        // number of entries and can be indexed up to it.
        for (int i = 0; i < bars; ++i)
            row << (2 * i < bits.size() && bits[2 * i]);
        rows << row;
    }
    return rows;
}

} // namespace

// Checks the postal types at three levels: build() accepts or refuses data, encode() gives the
// same bars as zint, and the drawn lines have the expected positions and sizes. The zint
// comparison covers only the bar pattern, so the two geometry tests carry the measurements.
class TestBarcodePostal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void validation_data();
    void validation();
    void postnetCheckAndGeometry();
    void flagsAndSizeIgnored();
    void postnetAgainstZint_data();
    void postnetAgainstZint();
    void onecodeAgainstZint_data();
    void onecodeAgainstZint();
    void onecodeGeometry();
};

void TestBarcodePostal::initTestCase()
{
    // A failure in initTestCase() makes Qt Test skip all the other tests, including those that
    // don't call zint.
    QVERIFY2(BarcodeTest::HasTool("zint"), "zint is a test peer (scripts/install-deps.sh --tests)");
}

void TestBarcodePostal::validation_data()
{
    QTest::addColumn<QByteArray>("data");
    // POSTNET, -5, -9, -11, CEPNET, Intelligent Mail
    QTest::addColumn<QString>("valid");
    QTest::newRow("12345-6789") << QByteArray("12345-6789") << "YNYNNN";
    QTest::newRow("12345") << QByteArray("12345") << "YYNNNN";
    QTest::newRow("12345-6789-12") << QByteArray("12345-6789-12") << "YNNYNN";
    // Eight digits fit CEPNET alone, whereas the nine of the first row fit POSTNET and its -9
    // form.
    QTest::newRow("12345-678") << QByteArray("12345-678") << "NNNNYN";
    QTest::newRow("letter") << QByteArray("1234A") << "NNNNNN";
    QTest::newRow("spaces") << QByteArray("1 2 3 4 5") << "YYNNNN";
    QTest::newRow("20 digits") << QByteArray("01234567890123456789") << "NNNNNY";
    // Same length as the row above, but the second digit of an Intelligent Mail number may only be
    // 0 to 4.
    QTest::newRow("second digit 5") << QByteArray("05234567890123456789") << "NNNNNN";
    // After the 20 tracking digits come 0, 5, 9 or 11 routing digits. This row leaves 1 and the
    // next leaves 4, so both fail, while 31 digits leave 11 and pass.
    QTest::newRow("21 digits") << QByteArray("012345678901234567890") << "NNNNNN";
    QTest::newRow("24 digits") << QByteArray("012345678901234567890123") << "NNNNNN";
    QTest::newRow("31 digits") << QByteArray("0123456789012345678901234567890") << "NNNNNY";
    // Nineteen digits and a dash make 20 characters, so a check of the length alone would let this
    // through.
    QTest::newRow("dash in IM") << QByteArray("0123456789012345678-") << "NNNNNN";
}

void TestBarcodePostal::validation()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, valid);
    // The order must match the letters in the "valid" column, since types[i] is judged by
    // valid[i]. A new type needs an entry here, a letter in each row and a higher loop limit.
    std::unique_ptr<gvbarcode::Barcode> types[] = {
        std::unique_ptr<gvbarcode::Barcode>(gvbarcode::BarcodePostnet::create()),
        std::unique_ptr<gvbarcode::Barcode>(gvbarcode::BarcodePostnet5::create()),
        std::unique_ptr<gvbarcode::Barcode>(gvbarcode::BarcodePostnet9::create()),
        std::unique_ptr<gvbarcode::Barcode>(gvbarcode::BarcodePostnet11::create()),
        std::unique_ptr<gvbarcode::Barcode>(gvbarcode::BarcodeCepnet::create()),
        std::unique_ptr<gvbarcode::Barcode>(gvbarcode::BarcodeOnecode::create()),
    };
    for (int i = 0; i < 6; ++i) {
        types[i]->build(data.toStdString());
        QVERIFY2(types[i]->isDataValid() == (valid[i] == 'Y'), qPrintable(QString::number(i)));
        if (valid[i] != 'Y')
            QCOMPARE(types[i]->width(), 0.0);
    }
}

void TestBarcodePostal::postnetCheckAndGeometry()
{
    Postnet p;
    // Two frame bars enclose ten digits of five bars each, nine of data and the check digit: 1 +
    // 10 * 5 + 1 = 52. The check digit therefore starts at 1 + 9 * 5 = 46.
    const std::string coded = p.encode("12345-6789");
    QCOMPARE(coded.size(), std::size_t(52));
    // check digit 5: 1+...+9 = 45
    QCOMPARE(coded.substr(46, 5), std::string("01010"));

    gvbarcode::BarcodePostnet9 b;
    b.build("12345-6789");
    // The width is 52 bars at a pitch of 3.2724 plus a margin of 9 on either side: 170.1648 + 18.
    // The height is a full bar of 9 plus 2.88 above and below.
    QVERIFY(qFuzzyCompare(b.width(), 188.1648));
    QVERIFY(qFuzzyCompare(b.height(), 14.76));
    QCOMPARE(b.primitives().size(), std::size_t(52));
    const auto* first = dynamic_cast<const gvbarcode::DrawingPrimitiveLine*>(b.primitives().front());
    QVERIFY(first);
    QCOMPARE(first->x(), 9.0);
    QCOMPARE(first->y(), 2.88);
    QCOMPARE(first->h(), 9.0);
    QCOMPARE(first->w(), 1.44);
    // Half bars stand on the same bottom line as full ones: 2.88 + 9 - 3.6 = 8.28.
    const auto* second = dynamic_cast<const gvbarcode::DrawingPrimitiveLine*>(*std::next(b.primitives().begin()));
    QVERIFY(qFuzzyCompare(second->x(), 9 + 3.2724));
    QCOMPARE(second->y(), 8.28); // the digit 1 starts with a half bar
    QCOMPARE(second->h(), 3.6);
}

void TestBarcodePostal::flagsAndSizeIgnored()
{
    for (auto create : { gvbarcode::BarcodePostnet::create, gvbarcode::BarcodeOnecode::create }) {
        // Neither type accepts the other's data. With invalid data both symbols would be 0 wide
        // and without primitives, and the comparisons below would pass without testing anything.
        const std::string data = create == gvbarcode::BarcodePostnet::create ? "12345" : "01234567890123456789";
        std::unique_ptr<gvbarcode::Barcode> a(create());
        std::unique_ptr<gvbarcode::Barcode> b(create());
        a->build(data);
        b->setShowText(true).setChecksum(true);
        b->build(data, 500, 300);
        QCOMPARE(b->width(), a->width());
        QCOMPARE(b->height(), a->height());
        QCOMPARE(b->primitives().size(), a->primitives().size());
    }
}

void TestBarcodePostal::postnetAgainstZint_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("symbology");
    QTest::newRow("5 digits") << QByteArray("12345") << "POSTNET";
    QTest::newRow("9 digits") << QByteArray("12345-6789") << "POSTNET";
    QTest::newRow("11 digits") << QByteArray("98765-4321-09") << "POSTNET";
    // The digit sum is already a multiple of ten, so the check digit has to be 0 and not 10.
    QTest::newRow("zeros") << QByteArray("00000") << "POSTNET";
    QTest::newRow("CEPNET") << QByteArray("12345-678") << "CEPNET";
}

void TestBarcodePostal::postnetAgainstZint()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, symbology);
    Postnet p;
    // encode() is called without build(), so the eight digits of the CEPNET row are coded here
    // although validation() expects BarcodePostnet to refuse them.
    const std::string coded = p.encode(data.toStdString());
    // zint gets bare digits while encode() gets the dashes too, so a match also shows that
    // encode() gives a dash no bars.
    const QString digits = QString::fromLatin1(data).remove('-');
    const auto rows = ZintRows(symbology, digits, int(coded.size()));
    // The top row shows only the full bars, which is why it reads directly as the coded string;
    // the bottom row shows all of them.
    QCOMPARE(rows.size(), 2);
    QString bars;
    for (bool full : rows[0])
        bars += full ? '1' : '0';
    QCOMPARE(bars, QString::fromStdString(coded));
    QVERIFY(!rows[1].contains(false)); // every bar reaches the bottom row
}

void TestBarcodePostal::onecodeAgainstZint_data()
{
    QTest::addColumn<QByteArray>("tracking");
    QTest::addColumn<QByteArray>("routing");
    QTest::newRow("no routing") << QByteArray("01234567094987654321") << QByteArray();
    QTest::newRow("5 routing") << QByteArray("01234567094987654321") << QByteArray("01234");
    QTest::newRow("9 routing") << QByteArray("01234567094987654321") << QByteArray("012345678");
    QTest::newRow("11 routing") << QByteArray("01234567094987654321") << QByteArray("01234567891");
    // Each digit has its highest permitted value, the second being held to 4. Intelligent Mail
    // turns the digits into one large number, so this row and the next test both ends of its
    // range.
    QTest::newRow("largest") << QByteArray("94999999999999999999") << QByteArray("99999999999");
    QTest::newRow("zeros") << QByteArray("00000000000000000000") << QByteArray();
    QTest::newRow("example") << QByteArray("12345678901234567890") << QByteArray("12345");
}

void TestBarcodePostal::onecodeAgainstZint()
{
    QFETCH(QByteArray, tracking);
    QFETCH(QByteArray, routing);
    Onecode o;
    const std::string coded = o.encode((tracking + routing).toStdString());
    QCOMPARE(coded.size(), std::size_t(65));
    // zint takes a dash between tracking and routing digits, while encode() takes them run
    // together.
    const QString data = routing.isEmpty() ? QString::fromLatin1(tracking)
                                           : QString::fromLatin1(tracking + '-' + routing);
    const auto rows = ZintRows("USPS_IMAIL", data, 65);
    QCOMPARE(rows.size(), 3);
    QString bars;
    for (int i = 0; i < 65; ++i) {
        // Row 0 is the ascender and row 2 the descender; the middle row is common to all bars and
        // isn't compared. A bar in row 0 but not in row 2 is an 'A'.
        const bool up = rows[0][i];
        const bool down = rows[2][i];
        bars += up ? (down ? 'F' : 'A') : (down ? 'D' : 'T');
    }
    QCOMPARE(bars, QString::fromStdString(coded));
}

void TestBarcodePostal::onecodeGeometry()
{
    gvbarcode::BarcodeOnecode b;
    b.build("01234567094987654321");
    QVERIFY(qFuzzyCompare(b.width(), 18 + 65 * 3.2976));
    // A full bar of 10.44 plus 2.016 above and below.
    QCOMPARE(b.height(), 14.472);
    QCOMPARE(b.primitives().size(), std::size_t(65));
    const std::string coded = Onecode().encode("01234567094987654321");
    int i = 0;
    for (auto* p : b.primitives()) {
        auto* line = dynamic_cast<const gvbarcode::DrawingPrimitiveLine*>(p);
        QVERIFY(line);
        QVERIFY(qFuzzyCompare(line->x(), 9 + i * 3.2976));
        const char c = coded[std::size_t(i)];
        // An ascender or descender adds 3.492 to the tracker's 3.456. Bars without an ascender
        // start that much lower, at 2.016 + 3.492 = 5.508, and a full bar is 3.456 + 2 * 3.492 =
        // 10.44 high.
        QCOMPARE(line->y(), (c == 'F' || c == 'A') ? 2.016 : 5.508);
        QCOMPARE(line->h(), c == 'F' ? 10.44 : c == 'T' ? 3.456 : 6.948);
        ++i;
    }
}

QTEST_MAIN(TestBarcodePostal)
#include "tst_barcodepostal.moc"
