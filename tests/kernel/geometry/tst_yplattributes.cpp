#include "kernel/geometry/yplgradient.h"
#include "kernel/geometry/yplhatch.h"
#include "kernel/geometry/ypllineinfo.h"

#include <QtTest/QtTest>

#include <vector>

namespace {

template <typename T>
QByteArray streamed(const T& v)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << v;
    return bytes;
}

template <typename T>
T readBack(const QByteArray& bytes, QDataStream::Status* status = nullptr)
{
    QDataStream in(bytes);
    T v;
    in >> v;
    if (status)
        *status = in.status();
    return v;
}

qint64 patternPeriod(const YPLLineInfo& l)
{
    return l.GetDashCount() * (l.GetDashLen() + l.GetDistance())
            + l.GetDotCount() * (l.GetDotLen() + l.GetDistance());
}

} // namespace

class tst_YPLAttributes : public QObject
{
    Q_OBJECT

private slots:
    void gradientDefaults();
    void copyOnWrite();
    void assignmentSharesAndReleases();
    void fullReferenceCountCopiesInstead();
    void gradientEquality_data();
    void gradientEquality();
    void hatchAndLineEquality();
    void lineInfoDefaults();
    void gradientStream_data();
    void gradientStream();
    void hatchStream_data();
    void hatchStream();
    void lineInfoStream_data();
    void lineInfoStream();
    void readingMakesRecordPrivate();
};

void tst_YPLAttributes::gradientDefaults()
{
    const YPLGradient g;
    QCOMPARE(g.GetStyle(), YPLGRADIENT_LINEAR);
    QCOMPARE(quint32(g.GetStartColor()), 0x000000u);
    QCOMPARE(quint32(g.GetEndColor()), 0xFFFFFFu);
    QCOMPARE(g.GetAngle(), quint16(0));
    QCOMPARE(g.GetBorder(), quint16(0));
    QCOMPARE(g.GetOfsX(), quint16(50));
    QCOMPARE(g.GetOfsY(), quint16(50));
    QCOMPARE(g.GetStartIntensity(), quint16(100));
    QCOMPARE(g.GetEndIntensity(), quint16(100));
    QCOMPARE(g.GetSteps(), quint16(0));
    const YPLGradient r(YPLGRADIENT_RADIAL, 0x112233, 0x445566);
    QCOMPARE(r.GetStyle(), YPLGRADIENT_RADIAL);
    QCOMPARE(quint32(r.GetEndColor()), 0x445566u);

    const YPLHatch h;
    QCOMPARE(h.GetStyle(), YPLHATCH_SINGLE);
    QCOMPARE(quint32(h.GetColor()), 0u);
    QCOMPARE(h.GetDistance(), qint64(1));
    QCOMPARE(h.GetAngle(), quint16(0));
}

void tst_YPLAttributes::copyOnWrite()
{
    YPLGradient a(YPLGRADIENT_AXIAL);
    YPLGradient b(a);
    QVERIFY(a == b);
    b.SetAngle(450);
    QCOMPARE(a.GetAngle(), quint16(0));
    QCOMPARE(b.GetAngle(), quint16(450));
    QVERIFY(a != b);
    // Setting back gives an equal but separate record.
    b.SetAngle(0);
    QVERIFY(a == b);

    YPLHatch h(YPLHATCH_DOUBLE, 0xFF, 10, 300);
    YPLHatch h2(h);
    h2.SetDistance(20);
    QCOMPARE(h.GetDistance(), qint64(10));
    QCOMPARE(h2.GetDistance(), qint64(20));

    YPLLineInfo l(YPLLINE_DASH, 3);
    YPLLineInfo l2(l);
    l2.SetDashCount(2);
    QCOMPARE(l.GetDashCount(), quint16(0));
    QCOMPARE(l2.GetDashCount(), quint16(2));
}

void tst_YPLAttributes::assignmentSharesAndReleases()
{
    YPLGradient a(YPLGRADIENT_SQUARE);
    {
        YPLGradient b;
        b = a;
        QVERIFY(b == a);
        b = b; // self-assignment keeps the record alive
        QCOMPARE(b.GetStyle(), YPLGRADIENT_SQUARE);
    }
    // The last handle still holds a valid record.
    a.SetSteps(12);
    QCOMPARE(a.GetSteps(), quint16(12));

    YPLLineInfo x;
    YPLLineInfo y(YPLLINE_NONE);
    x = y;
    y.SetWidth(5);
    QCOMPARE(x.GetStyle(), YPLLINE_NONE);
    QCOMPARE(x.GetWidth(), qint64(0));
    QCOMPARE(y.GetWidth(), qint64(5));
}

void tst_YPLAttributes::fullReferenceCountCopiesInstead()
{
    // The 16-bit count must not wrap: 65536 handles on one record would
    // free it while handles still point at it.
    YPLHatch original(YPLHATCH_TRIPLE, 0x123456, 7, 10);
    std::vector<YPLHatch> copies(70000, original);
    YPLHatch extra;
    extra = original;
    QVERIFY(extra == original);
    copies.clear();
    QCOMPARE(original.GetDistance(), qint64(7));
    QCOMPARE(extra.GetStyle(), YPLHATCH_TRIPLE);
    original.SetDistance(8);
    QCOMPARE(extra.GetDistance(), qint64(7));
}

void tst_YPLAttributes::gradientEquality_data()
{
    QTest::addColumn<int>("field");
    for (int i = 0; i < 10; ++i)
        QTest::newRow(qPrintable(QString("field %1 differs").arg(i))) << i;
}

void tst_YPLAttributes::gradientEquality()
{
    QFETCH(int, field);
    YPLGradient a;
    YPLGradient b;
    QVERIFY(a == b);
    switch (field) {
    case 0: b.SetStyle(YPLGRADIENT_RECT); break;
    case 1: b.SetStartColor(1); break;
    case 2: b.SetEndColor(0xFFFFFE); break;
    case 3: b.SetAngle(1); break;
    case 4: b.SetBorder(1); break;
    case 5: b.SetOfsX(51); break;
    case 6: b.SetOfsY(49); break;
    case 7: b.SetStartIntensity(99); break;
    case 8: b.SetEndIntensity(99); break;
    case 9: b.SetSteps(3); break;
    }
    QVERIFY(a != b);
}

void tst_YPLAttributes::hatchAndLineEquality()
{
    QVERIFY(YPLHatch(YPLHATCH_SINGLE, 5, 10, 0) == YPLHatch(YPLHATCH_SINGLE, 5, 10, 0));
    QVERIFY(YPLHatch(YPLHATCH_SINGLE, 5, 10, 0) != YPLHatch(YPLHATCH_DOUBLE, 5, 10, 0));
    QVERIFY(YPLHatch(YPLHATCH_SINGLE, 5, 10, 0) != YPLHatch(YPLHATCH_SINGLE, 6, 10, 0));
    QVERIFY(YPLHatch(YPLHATCH_SINGLE, 5, 10, 0) != YPLHatch(YPLHATCH_SINGLE, 5, 11, 0));
    QVERIFY(YPLHatch(YPLHATCH_SINGLE, 5, 10, 0) != YPLHatch(YPLHATCH_SINGLE, 5, 10, 1));

    YPLLineInfo a(YPLLINE_DASH, 2);
    YPLLineInfo b(YPLLINE_DASH, 2);
    QVERIFY(a == b);
    b.SetDotLen(4);
    QVERIFY(a != b);
    a.SetDotLen(4);
    a.SetDistance(1);
    QVERIFY(a != b);
    QVERIFY(YPLLineInfo(YPLLINE_DASH, 2) != YPLLineInfo(YPLLINE_DASH, 3));
}

void tst_YPLAttributes::lineInfoDefaults()
{
    const YPLLineInfo l;
    QCOMPARE(l.GetStyle(), YPLLINE_SOLID);
    QCOMPARE(l.GetWidth(), qint64(0));
    QCOMPARE(patternPeriod(l), qint64(0));
    YPLLineInfo d(YPLLINE_DASH, 1);
    d.SetDashCount(2);
    d.SetDashLen(30);
    d.SetDotCount(1);
    d.SetDotLen(5);
    d.SetDistance(10);
    QCOMPARE(patternPeriod(d), qint64(2 * 40 + 15));
}

void tst_YPLAttributes::gradientStream_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<quint32>("start");
    QTest::addColumn<quint32>("end");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("elliptical, other fields default")
        << 3 << 0x102030u << 0xFFFFFFu << 0
        << QByteArray("0003" "00102030" "00ffffff" "0000" "0000" "0032" "0032" "0064" "0064" "0000");
    QTest::newRow("angle 3599 and none colour")
        << 5 << 0xFFFFFFFFu << 0u << 3599
        << QByteArray("0005" "ffffffff" "00000000" "0e0f" "0000" "0032" "0032" "0064" "0064" "0000");
}

void tst_YPLAttributes::gradientStream()
{
    QFETCH(int, style);
    QFETCH(quint32, start);
    QFETCH(quint32, end);
    QFETCH(int, angle);
    QFETCH(QByteArray, hex);
    YPLGradient g(YPLGradientStyle(style), start, end);
    g.SetAngle(quint16(angle));
    const QByteArray bytes = streamed(g);
    QCOMPARE(bytes.size(), 24);
    QCOMPARE(bytes.toHex(), hex);
    QDataStream::Status status;
    const YPLGradient back = readBack<YPLGradient>(bytes, &status);
    QCOMPARE(status, QDataStream::Ok);
    QVERIFY(back == g);
}

void tst_YPLAttributes::hatchStream_data()
{
    QTest::addColumn<qint64>("distance");
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<qint64>("distanceBack");
    QTest::newRow("plain") << qint64(20) << QByteArray("0001" "00abcdef" "00000014" "0384") << qint64(20);
    QTest::newRow("low 32 bits of 5000000000")
        << qint64(5000000000ll) << QByteArray("0001" "00abcdef" "2a05f200" "0384") << qint64(705032704);
    QTest::newRow("negative sign-extends")
        << qint64(-3) << QByteArray("0001" "00abcdef" "fffffffd" "0384") << qint64(-3);
}

void tst_YPLAttributes::hatchStream()
{
    QFETCH(qint64, distance);
    QFETCH(QByteArray, hex);
    QFETCH(qint64, distanceBack);
    const YPLHatch h(YPLHATCH_DOUBLE, 0xABCDEF, distance, 900);
    const QByteArray bytes = streamed(h);
    QCOMPARE(bytes.size(), 12);
    QCOMPARE(bytes.toHex(), hex);
    const YPLHatch back = readBack<YPLHatch>(bytes);
    QCOMPARE(back.GetDistance(), distanceBack);
    QCOMPARE(back.GetStyle(), YPLHATCH_DOUBLE);
    QCOMPARE(quint32(back.GetColor()), 0xABCDEFu);
    QCOMPARE(back.GetAngle(), quint16(900));
}

void tst_YPLAttributes::lineInfoStream_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("dash pattern")
        << 2 << qint64(3) << QByteArray("0002" "00000003" "0002" "0000001e" "0001" "00000005" "0000000a");
    QTest::newRow("wide none")
        << 0 << qint64(0x100000007ll) << QByteArray("0000" "00000007" "0002" "0000001e" "0001" "00000005" "0000000a");
}

void tst_YPLAttributes::lineInfoStream()
{
    QFETCH(int, style);
    QFETCH(qint64, width);
    QFETCH(QByteArray, hex);
    YPLLineInfo l(YPLLineStyle(style), width);
    l.SetDashCount(2);
    l.SetDashLen(30);
    l.SetDotCount(1);
    l.SetDotLen(5);
    l.SetDistance(10);
    const QByteArray bytes = streamed(l);
    QCOMPARE(bytes.size(), 22);
    QCOMPARE(bytes.toHex(), hex);
    const YPLLineInfo back = readBack<YPLLineInfo>(bytes);
    QCOMPARE(back.GetStyle(), YPLLineStyle(style));
    QCOMPARE(back.GetWidth(), qint64(qint32(width)));
    QCOMPARE(back.GetDashLen(), qint64(30));
    QCOMPARE(back.GetDotCount(), quint16(1));
    QCOMPARE(patternPeriod(back), patternPeriod(l));
}

void tst_YPLAttributes::readingMakesRecordPrivate()
{
    YPLGradient a(YPLGRADIENT_AXIAL);
    YPLGradient b(a);
    QDataStream in(streamed(YPLGradient(YPLGRADIENT_RADIAL, 1, 2)));
    in >> b;
    QCOMPARE(a.GetStyle(), YPLGRADIENT_AXIAL);
    QCOMPARE(b.GetStyle(), YPLGRADIENT_RADIAL);

    YPLHatch h(YPLHATCH_SINGLE, 1, 2, 3);
    YPLHatch h2(h);
    QDataStream hin(streamed(YPLHatch(YPLHATCH_TRIPLE, 4, 5, 6)));
    hin >> h2;
    QCOMPARE(h.GetDistance(), qint64(2));
    QCOMPARE(h2.GetDistance(), qint64(5));

    YPLLineInfo l(YPLLINE_DASH, 9);
    YPLLineInfo l2(l);
    QDataStream lin(streamed(YPLLineInfo(YPLLINE_NONE, 1)));
    lin >> l2;
    QCOMPARE(l.GetWidth(), qint64(9));
    QCOMPARE(l2.GetWidth(), qint64(1));
}

QTEST_MAIN(tst_YPLAttributes)
#include "tst_yplattributes.moc"
