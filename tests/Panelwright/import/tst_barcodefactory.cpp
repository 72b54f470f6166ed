// The barcode type registry and the style list.

#include "Panelwright/import/gvbarcode.h"
#include "Panelwright/import/gvbarcodecode39.h"
#include "Panelwright/import/gvbarcodedatamatrix.h"
#include "Panelwright/import/gvbarcodefactory.h"
#include "Panelwright/import/gvbarcodepostal.h"
#include "Panelwright/import/gvbarcodeupc.h"

#include <QtTest/QtTest>

namespace {

// The order is part of what is tested: supportedTypes() and the style list must both return the
// types in this sequence, and styles() picks its entries by position.
const std::vector<std::string> builtIn = { "code39",    "code39ext", "upc-a",      "ean-13",  "postnet",   "postnet-5",
                                           "postnet-9", "postnet-11", "cepnet", "onecode", "datamatrix" };

// Counts the calls of CreateReplaced(), to show that the factory really uses the function
// registered last.
int replacedCalls = 0;
gvbarcode::Barcode* CreateReplaced()
{
    ++replacedCalls;
    return gvbarcode::BarcodeCode39::create();
}

} // namespace

// The type registry is shared by the whole process, so the order of the slots matters. The first
// one needs it before Backends adds the QR type, and the last one changes it for good by replacing
// upc-a and adding a type of its own.
class TestBarcodeFactory : public QObject
{
    Q_OBJECT

private slots:
    void builtInTypesBeforeBackends();
    void createByTypeId_data();
    void createByTypeId();
    void backendsAddQr();
    void styles();
    void styleLookup();
    void exampleDigits_data();
    void exampleDigits();
    void everyStyleBuildsItsExample();
    void registerTypeReplaces();
};

void TestBarcodeFactory::builtInTypesBeforeBackends()
{
    // runs first: the QR type exists only once Backends is initialised
    QCOMPARE(BarcodeFactory::supportedTypes(), builtIn);
    QVERIFY(!BarcodeFactory::isTypeSupported("qrencode::qrcode"));
    // An id that is not registered gives a null pointer.
    QVERIFY(!BarcodeFactory::createBarcode("qrencode::qrcode"));
}

void TestBarcodeFactory::createByTypeId_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("created");
    QTest::newRow("code39") << QByteArray("code39") << QByteArray("A") << true;
    QTest::newRow("ean-13") << QByteArray("ean-13") << QByteArray("123456789012") << true;
    QTest::newRow("datamatrix") << QByteArray("datamatrix") << QByteArray("x") << true;
    // The rows that expect no barcode leave the data empty, because build() is not reached for
    // them.
    QTest::newRow("unknown") << QByteArray("code128") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray("") << QByteArray() << false;
    // Ids are compared exactly, so the upper case form of a registered id is unknown.
    QTest::newRow("case matters") << QByteArray("EAN-13") << QByteArray() << false;
}

void TestBarcodeFactory::createByTypeId()
{
    QFETCH(QByteArray, id);
    QFETCH(QByteArray, data);
    QFETCH(bool, created);
    // The caller owns the barcode the factory returns. It may be null, so it is tested before use.
    std::unique_ptr<gvbarcode::Barcode> b(BarcodeFactory::createBarcode(id.toStdString()));
    QCOMPARE(bool(b), created);
    // Both calls must agree: an id counts as supported exactly when a barcode can be created from
    // it.
    QCOMPARE(BarcodeFactory::isTypeSupported(id.toStdString()), created);
    if (b)
        QVERIFY(b->build(data.toStdString()).isDataValid());
    // Valid data alone would not show that the id is tied to the right class.
    if (id == "ean-13")
        QVERIFY(dynamic_cast<gvbarcode::BarcodeEan13*>(b.get()));
}

void TestBarcodeFactory::backendsAddQr()
{
    Backends::initialize();
    // A second entry for the QR type would show in the list compared below.
    Backends::initialize(); // once only
    std::vector<std::string> expected = builtIn;
    // The new type goes to the end, behind the built-in ones.
    expected.push_back("qrencode::qrcode");
    QCOMPARE(BarcodeFactory::supportedTypes(), expected);
    std::unique_ptr<gvbarcode::Barcode> qr(BarcodeFactory::createBarcode("qrencode::qrcode"));
    // The cast of a null pointer is null as well, so this also catches a missing type.
    QVERIFY(dynamic_cast<gvbarcode::BarcodeQrcode*>(qr.get()));
    qr->build("1234567890AB");
    QVERIFY(qr->isDataValid());
    // The QR type has no modules to draw, so its width is the quiet zone alone, 2 * 1.125.
    QCOMPARE(qr->width(), 2.25);
    QVERIFY(qr->primitives().empty());
    QCOMPARE(Backends::backendList(), QStringList({ "qrencode" }));
    QCOMPARE(Backends::backendName("qrencode"), QStringLiteral("QREncode"));
    QCOMPARE(Backends::backendName("nothing"), QString());
}

void TestBarcodeFactory::styles()
{
    Backends::initialize();
    const QList<BarcodeStyle> styles = Backends::styleList();
    // The 11 built-in types and the QR type.
    QCOMPARE(styles.size(), 12);
    QStringList ids;
    // fullId() is the id the factory knows: backend id and style id joined by ::, or the style id
    // alone for a built-in type.
    for (const BarcodeStyle& s : styles)
        ids << s.fullId();
    QStringList expected;
    for (const std::string& id : builtIn)
        expected << QString::fromStdString(id);
    expected << "qrencode::qrcode";
    QCOMPARE(ids, expected);

    // The references point into the list, which is const and lives until the end of the test.
    const BarcodeStyle& upc = styles[2];
    QCOMPARE(upc.name, QStringLiteral("UPC-A"));
    // The check digit of UPC-A is part of the symbol, so the style has one but doesn't let the
    // user turn it off.
    QVERIFY(upc.textCapable && upc.textOptional && upc.checksumCapable && !upc.checksumOptional);
    // Eleven digits, because the twelfth is the check digit.
    QCOMPARE(upc.exampleData, QStringLiteral("12345678901"));
    QVERIFY(!upc.freeLength);
    QCOMPARE(upc.typicalLength, 11);

    const BarcodeStyle& code39 = styles[0];
    QCOMPARE(code39.fullName(), QStringLiteral("Code 39"));
    QVERIFY(code39.checksumOptional && code39.freeLength);

    QCOMPARE(styles[4].name, QStringLiteral("POSTNET (any)"));
    // The dashes are not counted as data: 5 + 4 + 2 digits make the longest POSTNET form.
    QCOMPARE(styles[4].exampleData, QStringLiteral("12345-6789-12"));
    QCOMPARE(styles[9].name, QStringLiteral("USPS Intelligent Mail"));
    QCOMPARE(styles[10].name, QStringLiteral("IEC16022 (DataMatrix)"));

    const BarcodeStyle& qr = styles[11];
    QCOMPARE(qr.backendId, QStringLiteral("qrencode"));
    // The backend's name is put in front. Built-in styles have no backend, so Code 39 above shows
    // its plain name.
    QCOMPARE(qr.fullName(), QStringLiteral("QREncode / IEC18004 (QRCode)"));

    QCOMPARE(Backends::defaultStyle().id, QStringLiteral("code39"));
    const BarcodeStyle empty;
    QVERIFY(empty.id.isEmpty() && !empty.textCapable && empty.typicalLength == 0);
}

void TestBarcodeFactory::styleLookup()
{
    Backends::initialize();
    QCOMPARE(Backends::style("qrencode", "qrcode").name, QStringLiteral("IEC18004 (QRCode)"));
    QCOMPARE(Backends::style("", "cepnet").name, QStringLiteral("CEPNET"));
    // no match falls back to Code 39
    QCOMPARE(Backends::style("", "qrcode").id, QStringLiteral("code39"));
    // The backend id and the style id have to match together. CEPNET exists, but not under this
    // backend.
    QCOMPARE(Backends::style("qrencode", "cepnet").id, QStringLiteral("code39"));
    QCOMPARE(Backends::style("zz", "zz").id, QStringLiteral("code39"));

    // styles differ by backend and id only
    BarcodeStyle a = Backends::style("", "ean-13");
    BarcodeStyle b = a;
    // Name and length differ now, and the two must still be equal. The other backend id further
    // down is what makes them differ.
    b.name = "other";
    b.typicalLength = 3;
    QVERIFY(a == b);
    b.backendId = "x";
    QVERIFY(a != b);
}

void TestBarcodeFactory::exampleDigits_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("code39 0") << "code39" << 0 << "0";
    // Zero and negative lengths still give one digit, so the example isn't empty.
    QTest::newRow("code39 -3") << "code39" << -3 << "0";
    QTest::newRow("code39 5") << "code39" << 5 << "00000";
    QTest::newRow("code39ext 2") << "code39ext" << 2 << "00";
    // A style of fixed length ignores the requested length and returns its example data.
    QTest::newRow("upc-a 5") << "upc-a" << 5 << "12345678901";
    QTest::newRow("upc-a 0") << "upc-a" << 0 << "12345678901";
    QTest::newRow("onecode 3") << "onecode" << 3 << "12345678901234567890";
}

void TestBarcodeFactory::exampleDigits()
{
    QFETCH(QString, id);
    QFETCH(int, n);
    QFETCH(QString, expected);
    Backends::initialize();
    QCOMPARE(Backends::style("", id).exampleDigits(n), expected);
}

void TestBarcodeFactory::everyStyleBuildsItsExample()
{
    Backends::initialize();
    for (const BarcodeStyle& s : Backends::styleList()) {
        // The full id of a style has to be a registered type id. This string is all that links the
        // style list to the factory.
        std::unique_ptr<gvbarcode::Barcode> b(BarcodeFactory::createBarcode(s.fullId().toStdString()));
        QVERIFY2(b, qPrintable(s.fullId()));
        // Example data that its own type rejects would leave the user with an empty symbol.
        b->build(s.exampleData.toStdString());
        QVERIFY2(b->isDataValid(), qPrintable(s.fullId()));
    }
}

void TestBarcodeFactory::registerTypeReplaces()
{
    Backends::initialize();
    const std::vector<std::string> before = BarcodeFactory::supportedTypes();
    BarcodeFactory::registerType("upc-a", CreateReplaced);
    // Replacing a type keeps its place in the list and adds no second entry.
    QCOMPARE(BarcodeFactory::supportedTypes(), before);
    std::unique_ptr<gvbarcode::Barcode> b(BarcodeFactory::createBarcode("upc-a"));
    // Registering creates nothing; the one call comes from createBarcode().
    QCOMPARE(replacedCalls, 1);
    QVERIFY(dynamic_cast<gvbarcode::BarcodeCode39*>(b.get()));

    BarcodeFactory::registerType("mine", CreateReplaced);
    std::vector<std::string> after = before;
    // An unknown id is appended at the end instead.
    after.push_back("mine");
    QCOMPARE(BarcodeFactory::supportedTypes(), after);
    QVERIFY(BarcodeFactory::isTypeSupported("mine"));
}

QTEST_MAIN(TestBarcodeFactory)
#include "tst_barcodefactory.moc"
