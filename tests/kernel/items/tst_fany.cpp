/*
 * Tests FANY, a value whose nKind tells which of its members counts, through construction,
 * copying, comparison and two stream forms. The stream tests write a value, compare the bytes with
 * a hex fixture and read the same bytes into a fresh value. What is read can differ from what was
 * written, so those rows carry the expected reading separately. Kinds whose value is not stored
 * and a stream that ends too early are checked mainly through the result of SerializeNew.
 */
#include "kernel/items/fany.h"

#include "fixture.h"

#include "testvalues.h"

#include <QtCore/QDataStream>
#include <QtTest/QtTest>

#include <cmath>

Q_DECLARE_METATYPE(FANY)

class tst_FANY : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void copyTakesOnlyTheKindsMember();
    void equality_data();
    void equality();
    void streamForm_data();
    void streamForm();
    void unstorableKindsReport_data();
    void unstorableKindsReport();
    void readingPastTheEndFails();
    void oldFixedForm();
};

// Sets the kind and leaves the members at their defaults, so a row fills in only the member it is
// about.
static FANY make(int kind)
{
    FANY v;
    v.nKind = kind;
    return v;
}

// SerializeNew serves both directions: the tests pass 1 to write and 0 to read. The returned bytes
// are valid even when ok comes back false, and then hold the kind alone.
static QByteArray write(FANY v, bool* ok = nullptr)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    const bool stored = v.SerializeNew(out, 1);
    if (ok)
        *ok = stored;
    return bytes;
}

void tst_FANY::defaults()
{
    const FANY v;
    QCOMPARE(v.nKind, 0);
    QCOMPARE(v.bVal, 1);
    QVERIFY(v.strVal.isNull());
    QCOMPARE(v.bFound, 0);
    QCOMPARE(v.xPolyVal.GetPointCount(), quint16(0));
    QVERIFY(v.xDashVal == YPLXDash(YPLXDashStyle(0), 1, 20, 1, 20, 20));
    QCOMPARE(quint32(v.xHatchVal.aColor), 0u);
    QCOMPARE(quint32(v.xGradientVal.aStartColor), 0u);

    // A plain int makes a bool of kind 0, not an int. That is why the int values here come from
    // intV, which sets kind 2 itself.
    const FANY b(5);
    QCOMPARE(b.nKind, 0);
    QCOMPARE(b.bVal, 5);
    const FANY s(QStringLiteral("x"));
    QCOMPARE(s.nKind, 1);
    QCOMPARE(s.strVal, QStringLiteral("x"));
}

void tst_FANY::copyTakesOnlyTheKindsMember()
{
    FANY src(QStringLiteral("text"));
    // Neither member belongs to kind 1, so the copy must show their defaults and not 99 and 1.
    src.nVal = 99;
    src.bFound = 1;
    FANY copy(src);
    QCOMPARE(copy.nKind, 1);
    QCOMPARE(copy.strVal, QStringLiteral("text"));
    QCOMPARE(copy.nVal, 0);
    QCOMPARE(copy.bFound, 0);

    FANY target = intV(3);
    // Assignment follows the same rule from the other side: a member outside the source's kind
    // keeps what the target had.
    target.strVal = QStringLiteral("kept");
    target = intV(8);
    QCOMPARE(target.nVal, 8);
    QCOMPARE(target.strVal, QStringLiteral("kept"));
}

void tst_FANY::equality_data()
{
    QTest::addColumn<FANY>("a");
    QTest::addColumn<FANY>("b");
    QTest::addColumn<bool>("equal");

    // Both values hold 7 in nVal, so only the kinds can tell them apart.
    FANY boolWith7(0);
    boolWith7.nVal = 7;
    QTest::newRow("int 7 vs bool whose int member is 7") << intV(7) << boolWith7 << false;
    QTest::newRow("bool vs int, other way round") << boolWith7 << intV(7) << false;
    QTest::newRow("same ints") << intV(7) << intV(7) << true;
    QTest::newRow("null vs empty string") << FANY(QString()) << FANY(QStringLiteral("")) << true;
    QTest::newRow("different strings") << FANY(QStringLiteral("a")) << FANY(QStringLiteral("b")) << false;
    // The value is compared with itself and must still be unequal, as NaN is under the
    // floating-point rules.
    FANY nan = make(4);
    nan.dVal = std::nan("");
    QTest::newRow("NaN never equal") << nan << nan << false;
    FANY dashA = make(8), dashB = make(8);
    dashB.xDashVal.nDistance = 21;
    QTest::newRow("dashes differ") << dashA << dashB << false;
    QTest::newRow("default dashes") << dashA << make(8) << true;
    FANY polyA = make(7), polyB = make(7);
    polyB.xPolyVal[0] = GVPPoint(1, 2);
    QTest::newRow("polygons differ") << polyA << polyB << false;
    // No member belongs to this kind, so there is nothing to find equal, even against itself.
    FANY odd = make(11);
    QTest::newRow("unknown kind") << odd << odd << false;
}

void tst_FANY::equality()
{
    QFETCH(FANY, a);
    QFETCH(FANY, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    // The second operator must be the exact opposite, also for NaN and the unknown kind.
    QCOMPARE(a != b, !equal);
}

void tst_FANY::streamForm_data()
{
    QTest::addColumn<FANY>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<FANY>("readBack");

    QTest::newRow("bool 5") << FANY(5) << hexFixture("fany_bool5") << FANY(5);
    const FANY text(QString::fromUtf8("Ab\xe6\xb0\xb4"));
    QTest::newRow("string") << text << hexFixture("fany_string") << text;
    QTest::newRow("null string") << FANY(QString()) << hexFixture("fany_string_null") << FANY(QString());
    QTest::newRow("empty string") << FANY(QStringLiteral("")) << hexFixture("fany_string_empty")
                                  << FANY(QStringLiteral(""));
    QTest::newRow("int -7") << intV(-7) << hexFixture("fany_int_neg7") << intV(-7);
    FANY f = make(3);
    // 1.5 is exact in both float and double, so widening it for the stream and narrowing it again
    // loses nothing.
    f.fVal = 1.5f;
    QTest::newRow("float as 8-byte double") << f << hexFixture("fany_float_1_5") << f;
    FANY d = make(4);
    d.dVal = 0.1;
    QTest::newRow("double") << d << hexFixture("fany_double_0_1") << d;
    FANY c = make(5), cRead = make(5);
    c.crVal = 0x7F123456;
    cRead.crVal = 0x123456;
    QTest::newRow("colour loses its top byte") << c << hexFixture("fany_colour_topbyte") << cRead;
    FANY w = make(6), wRead = make(6);
    // The four bytes FF FF FF FF read as a signed 32-bit number give -1, and -1 widened to 64 bits
    // has every bit set.
    w.dwVal = 0xFFFFFFFFu;
    wRead.dwVal = ~quint64(0);
    QTest::newRow("dword sign-extends on reading") << w << hexFixture("fany_dword_ffffffff") << wRead;
}

void tst_FANY::streamForm()
{
    QFETCH(FANY, value);
    QFETCH(QByteArray, bytes);
    QFETCH(FANY, readBack);
    bool ok = false;
    QCOMPARE(write(value, &ok).toHex(), bytes.toHex());
    QVERIFY(ok);

    FANY r;
    // Old text in the target shows that reading replaces the string, also when the stream holds a
    // null one.
    r.strVal = QStringLiteral("stale");
    QDataStream in(bytes);
    QVERIFY(r.SerializeNew(in, 0));
    QVERIFY(in.atEnd());
    QCOMPARE(r.nKind, readBack.nKind);
    QVERIFY(r == readBack);
    // The comparison above takes null and empty as equal, but the stream keeps them apart, so this
    // needs its own check.
    if (readBack.nKind == 1)
        QCOMPARE(r.strVal.isNull(), readBack.strVal.isNull());
}

void tst_FANY::unstorableKindsReport_data()
{
    QTest::addColumn<int>("kind");
    for (int k : { 7, 8, 9, 10 })
        QTest::addRow("kind %d", k) << k;
}

void tst_FANY::unstorableKindsReport()
{
    QFETCH(int, kind);
    FANY v = make(kind);
    // Both members leave their defaults whatever the kind is. Finding the defaults after reading
    // then shows that nothing but the kind travelled.
    v.xDashVal.nDots = 9;
    v.xPolyVal[2] = GVPPoint(5, 5);
    bool ok = true;
    const QByteArray bytes = write(v, &ok);
    QVERIFY(!ok); // the value itself is not stored
    QCOMPARE(bytes.size(), 4);
    if (kind == 8)
        QCOMPARE(bytes.toHex(), hexFixture("fany_dash").toHex());

    FANY r;
    QDataStream in(bytes);
    // Reading succeeds where writing reported false: the four bytes of the kind are complete, and
    // no value is expected after them.
    QVERIFY(r.SerializeNew(in, 0));
    QCOMPARE(r.nKind, kind);
    QVERIFY(r.xDashVal == YPLXDash(YPLXDashStyle(0), 1, 20, 1, 20, 20));
    QCOMPARE(r.xPolyVal.GetPointCount(), quint16(0));
}

void tst_FANY::readingPastTheEndFails()
{
    QByteArray bytes = hexFixture("fany_double_0_1");
    // The kind can still be read whole, but the double at the end lacks three of its eight bytes.
    bytes.chop(3);
    FANY r;
    QDataStream in(bytes);
    QVERIFY(!r.SerializeNew(in, 0));
    QCOMPARE(in.status(), QDataStream::ReadPastEnd);
}

void tst_FANY::oldFixedForm()
{
    FANY v = intV(42);
    v.strVal = QStringLiteral("s");
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // This form writes the members whatever the kind is, with the kind last. So the string comes
    // back too, although the value is an int. The one-letter string takes a 4-byte length and 2
    // bytes of UTF-16.
    v.SerializeData(out, 1);
    // bool, string, int, float (as double), double, dword, colour, kind
    QCOMPARE(bytes.size(), 4 + (4 + 2) + 4 + 8 + 8 + 4 + 4 + 4);
    FANY r;
    QDataStream in(bytes);
    r.SerializeData(in, 0);
    QCOMPARE(r.nKind, 2);
    QCOMPARE(r.nVal, 42);
    QCOMPARE(r.strVal, QStringLiteral("s"));
}

QTEST_MAIN(tst_FANY)
#include "tst_fany.moc"
