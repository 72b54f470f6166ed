// Every barcode type built from random and damaged data: no crash, no
// exception, and invalid data gives a 0 x 0 symbol without primitives.
// GV_FUZZ_ROUNDS sets the number of inputs per type (the sanitizer runs).

#include "Panelwright/import/gvbarcode.h"
#include "Panelwright/import/gvbarcodefactory.h"

#include "tests/fuzzkit.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

// Runs each supported barcode type through many generated inputs and checks what build() leaves
// behind. everyType_data() initializes the backends and then makes one row per id from the
// factory, so a newly registered type is covered without a change here. everyType() seeds its
// generator from the id alone, which keeps the inputs of one type independent of the others. Each
// round takes a new barcode object, so no state carries over from the previous input.
class TestBarcodeFuzz : public QObject
{
    Q_OBJECT

private slots:
    void everyType_data();
    void everyType();
};

void TestBarcodeFuzz::everyType_data()
{
    Backends::initialize();
    QTest::addColumn<QByteArray>("id");
    for (const std::string& id : BarcodeFactory::supportedTypes())
        QTest::newRow(id.c_str()) << QByteArray::fromStdString(id);
}

void TestBarcodeFuzz::everyType()
{
    QFETCH(QByteArray, id);
    QRandomGenerator rng(quint32(qHash(id)));
    // The third seed from the end needs its explicit length of 4, since a plain C string would
    // stop at the zero byte. The last two are there for length.
    const QList<QByteArray> seeds = { "",
                                      "12345-6789-12",
                                      "1234567890AB",
                                      "123456789012",
                                      "01234567094987654321-01234567891",
                                      "abc-12 %$/+.",
                                      QByteArray("\x80\xff\x00\x7f", 4),
                                      QByteArray(3000, '7'),
                                      QByteArray(1600, '\xe9') };
    const int rounds = FuzzKit::Rounds(200);
    for (int i = 0; i < rounds; ++i) {
        QByteArray data;
        switch (i % 3) {
        case 0:
            data = FuzzKit::Mutate(seeds[int(rng.bounded(seeds.size()))], rng);
            break;
        case 1:
            for (int n = int(rng.bounded(40)); n > 0; --n)
                data += char(rng.bounded(256));
            break;
        // Three times in four the index stays below 10 and gives a digit; otherwise it may also
        // reach the dash or the space.
        default:
            // digits with dashes and spaces, the postal and retail shapes
            for (int n = int(rng.bounded(36)); n > 0; --n)
                data += "0123456789- "[rng.bounded(rng.bounded(4) ? 10 : 12)];
        }
        std::unique_ptr<gvbarcode::Barcode> b(BarcodeFactory::createBarcode(id.toStdString()));
        QVERIFY(b);
        b->setShowText(rng.bounded(2)).setChecksum(rng.bounded(2));
        // Each dimension is 0 in about two rounds of three, drawn separately, so one may be given
        // while the other is left open.
        const double w = rng.bounded(3) ? 0 : rng.bounded(500.0);
        const double h = rng.bounded(3) ? 0 : rng.bounded(500.0);
        try {
            b->build(data.toStdString(), w, h);
        } catch (...) {
            QFAIL(qPrintable("exception on " + data.toHex()));
        }
        QCOMPARE(b->isEmpty(), data.isEmpty());
        if (!b->isDataValid()) {
            // QCOMPARE on doubles is relative, so against 0.0 it passes only for an exact zero.
            QCOMPARE(b->width(), 0.0);
            QCOMPARE(b->height(), 0.0);
            QVERIFY(b->primitives().empty());
        } else {
            QVERIFY2(b->width() > 0 && b->height() > 0, data.toHex().constData());
            for (const gvbarcode::DrawingPrimitive* p : b->primitives()) {
                QVERIFY(p->x() >= 0 && p->x() <= b->width());
                QVERIFY(p->y() >= 0 && p->y() <= b->height());
            }
        }
    }
}

QTEST_MAIN(TestBarcodeFuzz)
#include "tst_barcodefuzz.moc"
