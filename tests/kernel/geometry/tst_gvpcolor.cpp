/*
 * Tests a 32-bit colour value with red, green and blue in the lower three bytes and a top byte
 * that the channel operations must carry through untouched. Colours are packed by a local helper,
 * changed in place and read back as a plain number, so a carry from one channel into its neighbour
 * shows up. Conversion to and from QColor, the stream format and a brush description are checked
 * as well.
 */
#include "kernel/geometry/gvpcolor.h"

#include <QtGui/QColor>
#include <QtTest/QtTest>

namespace {
// Arguments must lie in 0 to 255: nothing is masked, so a green of 256 would set a bit of red.
quint32 rgb(int top, int r, int g, int b)
{
    return (quint32(top) << 24) | (quint32(r) << 16) | (quint32(g) << 8) | quint32(b);
}

// Runs a channel operation on a grey of the given value and reads red back.
template <typename Op>
int onChannel(int value, Op op)
{
    GVPColor c(rgb(0, value, value, value));
    op(c);
    return int((quint32(c) >> 16) & 0xFF);
}
} // namespace

class tst_GVPColor : public QObject
{
    Q_OBJECT

private slots:
    void fromQColor();
    void fromUnsignedLong();
    void luminance_data();
    void luminance();
    void invertKeepsTopByte();
    void contrast_data();
    void contrast();
    void contrastKeepsTopByteAndChannelsApart();
    void colorError_data();
    void colorError();
    void streamForm_data();
    void streamForm();
    void brushInfo();
};

void tst_GVPColor::fromQColor()
{
    // The top byte starts out set, so the comparison shows that assigning a QColor clears it and
    // drops the alpha of 17.
    GVPColor c(0xAB000000u);
    c = QColor(255, 128, 0, 17);
    QCOMPARE(quint32(c), 0x00FF8000u);
    QCOMPARE(UToCr(c), QColor(255, 128, 0));
    QCOMPARE(UToCr(c).alpha(), 255);
    // The top byte is ignored on the way to Qt.
    QCOMPARE(UToCr(GVPColor(0xFF102030u)), QColor(0x10, 0x20, 0x30));
}

void tst_GVPColor::fromUnsignedLong()
{
    GVPColor c;
    c = 0xFFFFFFFFul;
    QCOMPARE(quint32(c), 0xFFFFFFFFu);
    // The comparison uses the whole 32-bit value, so a set top byte makes a colour greater than
    // plain white.
    QVERIFY(c > 0xFFFFFFu);
    c = 0x123456ul;
    QCOMPARE(quint32(c), 0x123456u);
}

void tst_GVPColor::luminance_data()
{
    QTest::addColumn<quint32>("start");
    QTest::addColumn<int>("amount");
    QTest::addColumn<quint32>("increased");
    QTest::addColumn<quint32>("decreased");
    // Channels stop at the ends of the range and do not wrap: 248 + 16 gives 255 and 8 - 16 gives
    // 0.
    QTest::newRow("saturates both ways") << rgb(0, 248, 16, 8) << 16 << rgb(0, 255, 32, 24) << rgb(0, 232, 0, 0);
    QTest::newRow("top byte kept") << rgb(0x5A, 10, 20, 30) << 5 << rgb(0x5A, 15, 25, 35) << rgb(0x5A, 5, 15, 25);
    QTest::newRow("zero amount") << rgb(0, 1, 2, 3) << 0 << rgb(0, 1, 2, 3) << rgb(0, 1, 2, 3);
    QTest::newRow("full amount") << rgb(0, 1, 128, 254) << 255 << rgb(0, 255, 255, 255) << rgb(0, 0, 0, 0);
}

void tst_GVPColor::luminance()
{
    QFETCH(quint32, start);
    QFETCH(int, amount);
    QFETCH(quint32, increased);
    QFETCH(quint32, decreased);
    GVPColor up(start);
    up.IncreaseLuminance(quint8(amount));
    QCOMPARE(quint32(up), increased);
    // Decreasing starts again from the original value, because a channel that was cut off at 255
    // cannot be taken back.
    GVPColor down(start);
    down.DecreaseLuminance(quint8(amount));
    QCOMPARE(quint32(down), decreased);
}

void tst_GVPColor::invertKeepsTopByte()
{
    GVPColor c(rgb(171, 16, 32, 48));
    c.Invert();
    QCOMPARE(quint32(c), rgb(171, 239, 223, 207));
}

void tst_GVPColor::contrast_data()
{
    // The rows fit a scaling of the distance from 128. Increasing takes 64 (distance 64) to 23
    // (105) and 200 (72) to 246 (118), a factor of about 1.64; decreasing uses about 0.61. Results
    // outside the range are clamped, as for channel 0 when increasing.
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("increased");
    QTest::addColumn<int>("decreased");
    QTest::newRow("0") << 0 << 0 << 50;
    QTest::newRow("64") << 64 << 23 << 89;
    QTest::newRow("128 fixed point") << 128 << 128 << 128;
    QTest::newRow("200") << 200 << 246 << 172;
    QTest::newRow("255") << 255 << 255 << 206;
}

void tst_GVPColor::contrast()
{
    QFETCH(int, channel);
    QFETCH(int, increased);
    QFETCH(int, decreased);
    QCOMPARE(onChannel(channel, [](GVPColor& c) { c.IncreaseContrast(100); }), increased);
    QCOMPARE(onChannel(channel, [](GVPColor& c) { c.DecreaseContrast(100); }), decreased);
    // An amount of 0 must return the channel exactly, without rounding drift.
    QCOMPARE(onChannel(channel, [](GVPColor& c) { c.IncreaseContrast(0); }), channel);
    QCOMPARE(onChannel(channel, [](GVPColor& c) { c.DecreaseContrast(0); }), channel);
}

void tst_GVPColor::contrastKeepsTopByteAndChannelsApart()
{
    GVPColor c(rgb(0x7F, 0, 128, 255));
    c.DecreaseContrast(100);
    QCOMPARE(quint32(c), rgb(0x7F, 50, 128, 206));
}

void tst_GVPColor::colorError_data()
{
    QTest::addColumn<quint32>("a");
    QTest::addColumn<quint32>("b");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("one per channel rounds up") << rgb(0, 0, 0, 0) << rgb(0, 1, 1, 1) << qint64(1);
    QTest::newRow("same") << rgb(0, 9, 9, 9) << rgb(0, 9, 9, 9) << qint64(0);
    QTest::newRow("black to white") << rgb(0, 0, 0, 0) << rgb(0, 255, 255, 255) << qint64(255);
    // Red and green each differ by 10 with opposite signs; they must add up to 20, not cancel.
    // Spread over three channels that is 6.67, rounded to 7.
    QTest::newRow("absolute differences") << rgb(0, 10, 0, 0) << rgb(0, 0, 10, 0) << qint64(7);
    QTest::newRow("top byte ignored") << rgb(0xFF, 1, 1, 1) << rgb(0, 1, 1, 1) << qint64(0);
}

void tst_GVPColor::colorError()
{
    QFETCH(quint32, a);
    QFETCH(quint32, b);
    QFETCH(qint64, expected);
    QCOMPARE(GVPColor(a).GetColorError(GVPColor(b)), expected);
    QCOMPARE(GVPColor(b).GetColorError(GVPColor(a)), expected);
}

void tst_GVPColor::streamForm_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("rgb") << 0x00102030u << QByteArray("00102030");
    QTest::newRow("none colour") << 0xFFFFFFFFu << QByteArray("ffffffff");
    QTest::newRow("top byte kept") << 0xAB00FF00u << QByteArray("ab00ff00");
}

void tst_GVPColor::streamForm()
{
    QFETCH(quint32, value);
    QFETCH(QByteArray, hex);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << GVPColor(value);
    QCOMPARE(bytes.toHex(), hex);
    // Reading starts from the row's own bytes, not from those just written, so a mistake made
    // alike in writing and reading cannot hide. QDataStream is big-endian by default, hence the
    // top byte comes first.
    QDataStream in(QByteArray::fromHex(hex));
    GVPColor back;
    in >> back;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(quint32(back), value);
}

void tst_GVPColor::brushInfo()
{
    GVBrushInfo b;
    QCOMPARE(b.style, 1);
    QCOMPARE(quint32(b.color), 0xFFFFFFu);
    QCOMPARE(b.GetVal(), double(0xFFFFFF) * 100 + 1);
    // White reads the same in both byte orders, so this colour is needed to show that GetVal swaps
    // red and blue: 0x332211 is 3351057, and with style 5 the result is 335105705.
    b.color = 0x112233u;
    b.style = 5;
    QCOMPARE(b.GetVal(), double(0x332211) * 100 + 5);
}

QTEST_MAIN(tst_GVPColor)
#include "tst_gvpcolor.moc"
