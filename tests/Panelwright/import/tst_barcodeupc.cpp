// UPC-A and EAN-13: check digits, bar layout and printed groups, and read back
// by zbarimg from the symbol the Qt renderer draws.

#include "Panelwright/import/gvbarcodeupc.h"

#include "barcodetestutil.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// The using-declarations open both steps to the tests. encode() expects the string that
// prepareData() returns, not the raw input.
class UpcA : public gvbarcode::BarcodeUpcA
{
public:
    using BarcodeUpcA::encode;
    using BarcodeUpcA::prepareData;
};

class Ean13 : public gvbarcode::BarcodeEan13
{
public:
    using BarcodeEan13::encode;
    using BarcodeEan13::prepareData;
};

// The list holds the barcode's own primitives, not copies, so it should be fetched again after a
// new build(), as geometry() does.
std::vector<const gvbarcode::DrawingPrimitiveLine*> Bars(const gvbarcode::Barcode& b)
{
    std::vector<const gvbarcode::DrawingPrimitiveLine*> bars;
    for (auto* p : b.primitives())
        if (auto* line = dynamic_cast<const gvbarcode::DrawingPrimitiveLine*>(p))
            bars.push_back(line);
    return bars;
}

// Keeps the order of the primitives, which checkDigit() and printedGroups() rely on to get the
// groups from left to right.
QStringList Texts(const gvbarcode::Barcode& b)
{
    QStringList texts;
    for (auto* p : b.primitives())
        if (auto* t = dynamic_cast<const gvbarcode::DrawingPrimitiveText*>(p))
            texts << QString::fromStdString(t->text());
    return texts;
}

} // namespace

// Follows a number from input to scan: prepareData() and encode() are checked against known
// element widths, build() against positions and printed groups, and zbarimg finally reads the
// rendered image. The input leaves out the check digit, so the expected strings are one digit
// longer than the data.
class TestBarcodeUpc : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void checkDigit_data();
    void checkDigit();
    void parityRow();
    void validation_data();
    void validation();
    void geometry();
    void longBars_data();
    void longBars();
    void printedGroups();
    void zbarReads_data();
    void zbarReads();

private:
    // Holds the image that zbarReads() writes; each row overwrites the last, and the directory is
    // removed with the test object.
    QTemporaryDir m_dir;
};

void TestBarcodeUpc::initTestCase()
{
    QVERIFY2(BarcodeTest::HasTool("zbarimg"), "zbar-tools is a test peer (scripts/install-deps.sh --tests)");
    QVERIFY(m_dir.isValid());
}

void TestBarcodeUpc::checkDigit_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("displayed");
    // Counted from the right, the digits weigh 3, 1, 3, 1 and so on. Here that gives 3 * 23 + 20 =
    // 89, and 1 is missing to the next multiple of ten.
    QTest::newRow("EAN 400638133393") << QByteArray("ean") << QByteArray("400638133393") << QByteArray("4006381333931");
    QTest::newRow("EAN 123456789012") << QByteArray("ean") << QByteArray("123456789012") << QByteArray("1234567890128");
    QTest::newRow("UPC 03600029145") << QByteArray("upc") << QByteArray("03600029145") << QByteArray("036000291452");
    QTest::newRow("UPC 12345678901") << QByteArray("upc") << QByteArray("12345678901") << QByteArray("123456789012");
    QTest::newRow("UPC spaces") << QByteArray("upc") << QByteArray("0 36000 29145") << QByteArray("036000291452");
    // A sum of 0 must give the check digit 0, not 10 - 0.
    QTest::newRow("EAN check 0") << QByteArray("ean") << QByteArray("000000000000") << QByteArray("0000000000000");
}

void TestBarcodeUpc::checkDigit()
{
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, displayed);
    std::unique_ptr<gvbarcode::Barcode> b;
    if (type == "ean")
        b.reset(new gvbarcode::BarcodeEan13);
    else
        b.reset(new gvbarcode::BarcodeUpcA);
    // The digits can be read back only when text is shown. setChecksum() isn't called, yet the
    // check digit is expected: it is part of these symbols.
    b->setShowText(true);
    b->build(data.toStdString());
    QVERIFY(b->isDataValid());
    QCOMPARE(Texts(*b).join(QString()), QString::fromLatin1(displayed));
}

void TestBarcodeUpc::parityRow()
{
    // the leading 1 selects A A B A B B for the digits 2 to 7
    Ean13 ean;
    // The first digit of an EAN-13 has no bars of its own and is missing from the returned string.
    // encode() still needs it to choose the parity row, so both calls must go to the same object,
    // in this order.
    const std::string prepared = ean.prepareData("123456789012");
    QCOMPARE(prepared, std::string("23456789012"));
    const std::string coded = ean.encode(prepared);
    QCOMPARE(coded.substr(0, 3), std::string("111"));
    // Each digit is four widths, space first, with a sum of seven modules. Set B is set A
    // reversed: 4 is 1132 in A and appears here as 2311.
    QCOMPARE(coded.substr(3, 24), std::string("2122" "1411" "2311" "1231" "4111" "2131"));
    QCOMPARE(coded.substr(27, 5), std::string("11111"));
    // The right half starts each digit with a bar and ends with the check digit, 8.
    QCOMPARE(coded.substr(32, 24), std::string("1213" "3112" "3211" "2221" "2122" "1213"));
    // The end guard is followed by a space of width 0. It brings the string to 60 widths, which is
    // 30 pairs of bar and space.
    QCOMPARE(coded.substr(56), std::string("1110"));

    // UPC-A is EAN-13 with a leading zero: all set A
    UpcA upc;
    const std::string upcCoded = upc.encode(upc.prepareData("12345678901"));
    QCOMPARE(upcCoded.substr(3, 8), std::string("2221" "2122"));
}

void TestBarcodeUpc::validation_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("upc");
    QTest::addColumn<bool>("ean");
    QTest::newRow("11 digits") << QByteArray("12345678901") << true << false;
    // The lengths are those without the check digit, so a complete UPC-A number of 12 digits fails
    // as UPC-A and passes as EAN-13.
    QTest::newRow("12 digits") << QByteArray("123456789012") << false << true;
    QTest::newRow("10 digits") << QByteArray("1234567890") << false << false;
    QTest::newRow("13 digits") << QByteArray("1234567890123") << false << false;
    // Eleven digits and a dash: unlike spaces, a dash is not dropped, so it fails as UPC-A, and
    // its 12 characters don't make it an EAN-13 either.
    QTest::newRow("dash") << QByteArray("12345-678901") << false << false;
    QTest::newRow("letter") << QByteArray("1234567890A") << false << false;
    // The input isn't empty, but no digit is left once the spaces are gone.
    QTest::newRow("spaces only") << QByteArray("   ") << false << false;
}

void TestBarcodeUpc::validation()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, upc);
    QFETCH(bool, ean);
    gvbarcode::BarcodeUpcA a;
    gvbarcode::BarcodeEan13 e;
    QCOMPARE(a.build(data.toStdString()).isDataValid(), upc);
    QCOMPARE(e.build(data.toStdString()).isDataValid(), ean);
    if (!upc)
        QCOMPARE(a.width(), 0.0);
}

void TestBarcodeUpc::geometry()
{
    gvbarcode::BarcodeEan13 b;
    b.build("123456789012");
    // 95 modules of symbol and a quiet zone of 9 on either side, at 0.72 a module: 81.36.
    const double natural = 113 * 0.72;
    QVERIFY(qFuzzyCompare(b.width(), natural));
    // a height of 0 gives bars half the total width long; no text area
    QVERIFY(qFuzzyCompare(b.height(), natural / 2));
    const auto bars = Bars(b);
    // Two bars for each of the three guards and two for each of the 12 coded digits: 6 + 24.
    QCOMPARE(int(bars.size()), 30);
    QVERIFY(qFuzzyCompare(bars.front()->x(), 9 * 0.72));
    QVERIFY(qFuzzyCompare(bars.back()->x() + bars.back()->w(), 9 * 0.72 + 95 * 0.72));
    QVERIFY(Texts(b).isEmpty());

    // A width below the natural one is not followed, as the modules don't shrink, while the height
    // is taken as given.
    b.build("123456789012", natural / 2, 100);
    QVERIFY(qFuzzyCompare(b.width(), natural));
    QCOMPARE(b.height(), 100.0);
    // Twice the width doubles the module, and the quiet zone grows with it from 9 to 18 of the old
    // modules.
    b.build("123456789012", 2 * natural, 0);
    QVERIFY(qFuzzyCompare(b.width(), 2 * natural));
    QVERIFY(qFuzzyCompare(Bars(b).front()->x(), 18 * 0.72));
}

void TestBarcodeUpc::longBars_data()
{
    QTest::addColumn<QByteArray>("type");
    // Start modules counted from the left guard. The UPC-A digit 1 fills modules 3 to 9 with
    // widths 2221, space first, so its bars start at 5 and 9. The check digit 2 fills 85 to 91
    // with 2122, bar first, which gives 85 and 88.
    QTest::addColumn<QList<int>>("longStarts");
    // UPC-A 12345678901(2): guards, the first digit's and the check digit's bars
    QTest::newRow("UPC-A") << QByteArray("upc") << QList<int>({ 0, 2, 5, 9, 46, 48, 85, 88, 92, 94 });
    // EAN-13 lengthens only the guard bars.
    QTest::newRow("EAN-13") << QByteArray("ean") << QList<int>({ 0, 2, 46, 48, 92, 94 });
}

void TestBarcodeUpc::longBars()
{
    QFETCH(QByteArray, type);
    QFETCH(QList<int>, longStarts);
    std::unique_ptr<gvbarcode::Barcode> b;
    if (type == "ean")
        b.reset(new gvbarcode::BarcodeEan13);
    else
        b.reset(new gvbarcode::BarcodeUpcA);
    b->setShowText(true);
    b->build(type == "ean" ? "123456789012" : "12345678901", 0, 60);
    // The text takes 11 of the height, which leaves normal bars of 49; long bars reach 5.5 further
    // down, halfway into the text area.
    const double bar = 60 - 11;
    QCOMPARE(b->height(), 60.0);
    QList<int> starts;
    for (auto* line : Bars(*b)) {
        // 6.48 is the quiet zone, 9 * 0.72. Rounding absorbs the floating-point error, so starts
        // can be compared as whole modules.
        const int module = qRound((line->x() - 6.48) / 0.72);
        if (qFuzzyCompare(line->h(), bar + 5.5))
            starts << module;
        else
            QVERIFY(qFuzzyCompare(line->h(), bar));
    }
    QCOMPARE(starts, longStarts);
}

void TestBarcodeUpc::printedGroups()
{
    gvbarcode::BarcodeUpcA upc;
    upc.setShowText(true);
    upc.build("12345678901");
    // UPC-A sets its first and last digits apart, while EAN-13 prints the check digit as the end
    // of its second group of six.
    QCOMPARE(Texts(upc), QStringList({ "1", "23456", "78901", "2" }));
    gvbarcode::BarcodeEan13 ean;
    ean.setShowText(true);
    ean.build("123456789012");
    QCOMPARE(Texts(ean), QStringList({ "1", "234567", "890128" }));

    // group centres: S/4 + N/2 - 0.75 and 3S/4 - N/2 + 0.75 modules into the symbol
    const gvbarcode::DrawingPrimitiveText* group = nullptr;
    for (auto* p : upc.primitives())
        if (auto* t = dynamic_cast<const gvbarcode::DrawingPrimitiveText*>(p))
            if (t->text() == "23456")
                group = t;
    QVERIFY(group);
    // 23.75 + 5 - 0.75 is 28 modules, so x is 6.48 + 20.16 = 26.64.
    QVERIFY(qFuzzyCompare(group->x(), 6.48 + 0.72 * (95 / 4.0 + 5 - 0.75)));
    QCOMPARE(group->size(), 7.0);
}

void TestBarcodeUpc::zbarReads_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("EAN 400638133393") << QByteArray("ean") << QByteArray("400638133393") << QByteArray("4006381333931");
    QTest::newRow("EAN 123456789012") << QByteArray("ean") << QByteArray("123456789012") << QByteArray("1234567890128");
    QTest::newRow("EAN leading 9") << QByteArray("ean") << QByteArray("978014300723") << QByteArray("9780143007234");
    QTest::newRow("EAN text") << QByteArray("ean+text") << QByteArray("590123412345") << QByteArray("5901234123457");
    QTest::newRow("UPC 03600029145") << QByteArray("upc") << QByteArray("03600029145") << QByteArray("036000291452");
    QTest::newRow("UPC spaces") << QByteArray("upc+text") << QByteArray("1 23456 78901") << QByteArray("123456789012");
    // The single 1 weighs 3, so the check digit is 7. The many zeros also show that only one of
    // them is removed from zbar's EAN-13 form.
    QTest::newRow("UPC zeros") << QByteArray("upc") << QByteArray("00000000001") << QByteArray("000000000017");
}

void TestBarcodeUpc::zbarReads()
{
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, expected);
    std::unique_ptr<gvbarcode::Barcode> b;
    if (type.startsWith("ean"))
        b.reset(new gvbarcode::BarcodeEan13);
    else
        b.reset(new gvbarcode::BarcodeUpcA);
    // The type column carries two settings: the prefix picks the class, and an ending of "+text"
    // turns the printed digits on.
    b->setShowText(type.endsWith("+text"));
    // No size is given, so a module keeps its natural 0.72 and comes out at 0.72 * 3 / 0.72 = 3
    // whole pixels. Another width would need another scale.
    b->build(data.toStdString());
    // three pixels a module, a margin of ten modules
    const QImage image = BarcodeTest::Render(*b, 3 / 0.72, 7.2);
    const QString path = m_dir.path() + "/upc.png";
    QVERIFY(image.save(path));
    bool ok = false;
    // --raw leaves out the symbology name before the number, and trimmed() drops the newline after
    // it.
    QByteArray read = BarcodeTest::Run("zbarimg", { "--raw", "-q", path }, &ok).trimmed();
    QVERIFY2(ok, read.constData());
    // zbar reports UPC-A as EAN-13 with a leading zero
    if (type.startsWith("upc") && read.size() == 13 && read.startsWith('0'))
        read.remove(0, 1);
    // The zero is removed only from 13 digits: if zbar gives 036000291452 as 12 digits, its
    // leading 0 belongs to the number and stays.
    QCOMPARE(read, expected);
}

QTEST_MAIN(TestBarcodeUpc)
#include "tst_barcodeupc.moc"
