#include "kernel/painter/gvkeptpixels.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>

// Equal kept pixels are held once: a vector or image equal to one kept
// before takes its data, one that differs in any byte, its size or its
// format keeps its own, and either may change afterwards without the other.
class tst_GVKeptPixels : public QObject
{
    Q_OBJECT

private slots:
    void equalVectorsShare();
    void unequalVectorsKeepTheirOwn_data();
    void unequalVectorsKeepTheirOwn();
    void imagesShareOnlyInTheirFormat();
    void pastTheCapEachKeepsItsOwn();
};

namespace {

QVector<QRgb> pixels(int n, QRgb seed)
{
    QVector<QRgb> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = seed * 2654435761u + QRgb(i);
    return v;
}

} // namespace

void tst_GVKeptPixels::equalVectorsShare()
{
    QVector<QRgb> a = pixels(500, 7), b = pixels(500, 7);
    GVKeptPixels::ShareEqual(a);
    GVKeptPixels::ShareEqual(b);
    QCOMPARE(b.constData(), a.constData());
    // A change to one leaves the other as it was.
    b[3] = 0;
    QCOMPARE(a, pixels(500, 7));
    QCOMPARE(b[3], QRgb(0));
}

void tst_GVKeptPixels::unequalVectorsKeepTheirOwn_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("changed"); // the pixel that differs, -1 none
    QTest::newRow("last pixel") << 500 << 499;
    QTest::newRow("first pixel") << 500 << 0;
    QTest::newRow("shorter") << 499 << -1;
    QTest::newRow("longer") << 501 << -1;
}

void tst_GVKeptPixels::unequalVectorsKeepTheirOwn()
{
    QFETCH(int, size);
    QFETCH(int, changed);
    QVector<QRgb> kept = pixels(500, 11);
    GVKeptPixels::ShareEqual(kept);
    QVector<QRgb> other = pixels(size, 11);
    if (changed >= 0)
        other[changed] ^= 0x100;
    const QVector<QRgb> expected = other;
    GVKeptPixels::ShareEqual(other);
    QVERIFY(other.constData() != kept.constData());
    QCOMPARE(other, expected);
    QCOMPARE(kept, pixels(500, 11));
}

void tst_GVKeptPixels::imagesShareOnlyInTheirFormat()
{
    const auto image = [](QImage::Format format) {
        QImage i(37, 23, format);
        i.fill(QColor(10, 200, 30));
        i.setPixel(5, 6, qRgb(1, 2, 3));
        return i;
    };
    QImage a = image(QImage::Format_RGB32), b = image(QImage::Format_RGB32);
    // The same bytes in another format.
    QImage c = image(QImage::Format_ARGB32_Premultiplied);
    QImage d = image(QImage::Format_RGB32);
    d.setPixel(36, 22, qRgb(9, 9, 9));
    for (QImage* i : { &a, &b, &c, &d })
        GVKeptPixels::ShareEqual(*i);
    QCOMPARE(b.constBits(), a.constBits());
    QVERIFY(c.constBits() != a.constBits());
    QCOMPARE(c.format(), QImage::Format_ARGB32_Premultiplied);
    QVERIFY(d.constBits() != a.constBits());
    QCOMPARE(d.pixel(36, 22), qRgb(9, 9, 9));
    b.setPixel(0, 0, qRgb(0, 0, 0));
    QCOMPARE(a, image(QImage::Format_RGB32));
}

void tst_GVKeptPixels::pastTheCapEachKeepsItsOwn()
{
    // Far more than is held: the first ones are dropped, every vector keeps
    // its pixels, and equal ones made after share again.
    std::vector<QVector<QRgb>> all;
    const int n = int(3 * GVKeptPixels::kSharedBytes / (4000 * sizeof(QRgb)));
    for (int i = 0; i < n; ++i) {
        all.push_back(pixels(4000, QRgb(1000 + i)));
        GVKeptPixels::ShareEqual(all.back());
    }
    for (int i = 0; i < n; i += 97)
        QCOMPARE(all[size_t(i)], pixels(4000, QRgb(1000 + i)));
    QVector<QRgb> again = pixels(4000, QRgb(1000 + n - 1));
    GVKeptPixels::ShareEqual(again);
    QCOMPARE(again.constData(), all.back().constData());
}

QTEST_MAIN(tst_GVKeptPixels)
#include "tst_gvkeptpixels.moc"
