/*
 * Checks fraction arithmetic, comparison, lossy reduction and streaming against tables of expected
 * results, some read through ReadOracle and some written here. Operands arrive as "a/b" text,
 * Parse and Apply turn them into a result, and Show prints its two terms for an exact string
 * comparison. Comparing terms rather than values matters, since the tests also fix how unreduced
 * and invalid fractions look. A fraction whose denominator is zero or negative counts as invalid,
 * and failed arithmetic typically shows as 0/-1.
 */
#include "kernel/geometry/yplfraction.h"

#include "yploracle.h"

#include <QtTest/QtTest>

namespace {

// Needs text with a slash, as both parts are indexed unchecked. The terms pass through the
// constructor, which reduces them and moves the sign, so "2/4" arrives as 1/2.
YPLFraction Parse(const QString& rText)
{
    const QStringList aTerms = rText.split(QLatin1Char('/'));
    return YPLFraction(aTerms[0].toLong(), aTerms[1].toLong());
}

QString Show(const YPLFraction& rFract)
{
    return QStringLiteral("%1/%2").arg(rFract.GetNumerator()).arg(rFract.GetDenominator());
}

// Applies one of + - * / through the assigning operators.
YPLFraction Apply(YPLFraction aLeft, const QString& rOp, const YPLFraction& rRight)
{
    // aLeft is a copy, so the caller's operand survives the assigning operators. An operator other
    // than +, - or * ends up as a division.
    if (rOp == QLatin1String("+"))
        aLeft += rRight;
    else if (rOp == QLatin1String("-"))
        aLeft -= rRight;
    else if (rOp == QLatin1String("*"))
        aLeft *= rRight;
    else
        aLeft /= rRight;
    return aLeft;
}

QByteArray Write(const YPLFraction& rFract)
{
    QByteArray aBytes;
    QDataStream aOut(&aBytes, QIODevice::WriteOnly);
    aOut << rFract;
    return aBytes;
}

} // namespace

class tst_YPLFraction : public QObject
{
    Q_OBJECT

private slots:
    void oracle_data();
    void oracle();
    void fourTermsOracle_data();
    void fourTermsOracle();
    void construction_data();
    void construction();
    void arithmetic_data();
    void arithmetic();
    void invalidOperands();
    void comparisonsWithInvalid();
    void reduceInaccurate_data();
    void reduceInaccurate();
    void stream_data();
    void stream();
    void readKeepsTermsAsStored();
    void wideTermsFromDoubles();
};

void tst_YPLFraction::oracle_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");
    const QList<QStringList> aRows = ReadOracle(QStringLiteral("frac"));
    // Guards against a missing or cut-off table, with which the test would check little or
    // nothing.
    QVERIFY(aRows.size() > 200);
    int n = 0;
    for (const QStringList& r : aRows) {
        QTest::addRow("%d: %s %s %s", ++n, qPrintable(r[1]), qPrintable(r[0]), qPrintable(r[2]))
                << r[0] << r[1] << r[2] << r[3];
    }
}

void tst_YPLFraction::oracle()
{
    QFETCH(QString, op);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    const YPLFraction x = Parse(a);
    const YPLFraction y = Parse(b);
    if (op == QLatin1String("<") || op == QLatin1String(">") || op == QLatin1String("==")) {
        // Comparison rows store their outcome as a fraction too: "1/1" means true and other text
        // means false.
        const bool bRes = op == QLatin1String("<") ? x < y : op == QLatin1String(">") ? x > y : x == y;
        QCOMPARE(bRes, expected == QLatin1String("1/1"));
        return;
    }
    const YPLFraction aResult = Apply(x, op, y);
    if (expected == QLatin1String("invalid")) {
        QVERIFY(!aResult.IsValid());
        QCOMPARE(Show(aResult), QStringLiteral("0/-1"));
    } else {
        QCOMPARE(Show(aResult), expected);
    }
}

void tst_YPLFraction::fourTermsOracle_data()
{
    QTest::addColumn<QStringList>("terms");
    QTest::addColumn<QString>("expected");
    const QList<QStringList> aRows = ReadOracle(QStringLiteral("frac4"));
    QVERIFY(aRows.size() > 20);
    for (const QStringList& r : aRows)
        QTest::addRow("%s*%s/%s*%s", qPrintable(r[0]), qPrintable(r[1]), qPrintable(r[2]),
                      qPrintable(r[3])) << QStringList(r.mid(0, 4)) << r[4];
}

void tst_YPLFraction::fourTermsOracle()
{
    QFETCH(QStringList, terms);
    QFETCH(QString, expected);
    const YPLFraction f(terms[0].toLong(), terms[1].toLong(), terms[2].toLong(), terms[3].toLong());
    QCOMPARE(Show(f), expected);
}

void tst_YPLFraction::construction_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sign moves to the numerator") << "2" << QVariantList{6, -4} << "-3/2";
    QTest::newRow("zero denominator is invalid") << "2" << QVariantList{5, 0} << "5/0";
    QTest::newRow("zero numerator is not reduced") << "2" << QVariantList{0, 7} << "0/7";
    QTest::newRow("both negative") << "2" << QVariantList{-9, -12} << "3/4";
    QTest::newRow("double one half") << "d" << QVariantList{0.5} << "1/2";
    QTest::newRow("double negative quarter") << "d" << QVariantList{-0.25} << "-1/4";
    QTest::newRow("double whole number") << "d" << QVariantList{3.0} << "3/1";
    QTest::newRow("double above 2^63 is invalid") << "d" << QVariantList{1e19} << "0/-1";
    QTest::newRow("double below -2^63 is invalid") << "d" << QVariantList{-1e19} << "0/-1";
    // The first two arguments multiply into the numerator, the last two into the denominator.
    // 100000 * 100000 is too large for 2147483647, and so are its half and its quarter; the third
    // halving gives 1250000000. The denominator 3 shrinks to 1 on the way and stays there, so the
    // result is only near the true ratio.
    QTest::newRow("four terms halve a small denominator away")
            << "4" << QVariantList{100000, 100000, 3, 1} << "1250000000/1";
    QTest::newRow("four terms reduce pairwise")
            << "4" << QVariantList{6, 35, 14, 15} << "1/1";
    QTest::newRow("four terms take the sign of the product")
            << "4" << QVariantList{-2, 3, 5, -7} << "6/35";
    QTest::newRow("four terms, big denominator")
            << "4" << QVariantList{1, 1, 100000, 100000} << "1/1250000000";
}

void tst_YPLFraction::construction()
{
    QFETCH(QString, kind);
    QFETCH(QVariantList, args);
    QFETCH(QString, expected);
    if (kind == QLatin1String("2")) {
        QCOMPARE(Show(YPLFraction(args[0].toInt(), args[1].toInt())), expected);
    } else if (kind == QLatin1String("d")) {
        QCOMPARE(Show(YPLFraction(args[0].toDouble())), expected);
    } else {
        QCOMPARE(Show(YPLFraction(args[0].toInt(), args[1].toInt(), args[2].toInt(),
                                  args[3].toInt())), expected);
    }
}

void tst_YPLFraction::arithmetic_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sum reduces") << "1/3" << "+" << "1/6" << "1/2";
    // Over the common denominator 2 * 2 the numerators cancel to 0/4, and a zero numerator is not
    // reduced.
    QTest::newRow("zero difference keeps the denominator") << "1/2" << "-" << "1/2" << "0/4";
    QTest::newRow("divide by zero is invalid") << "1/2" << "/" << "0/1" << "1/0";
    QTest::newRow("quotient moves the sign") << "3/4" << "/" << "-9/8" << "-2/3";
    QTest::newRow("product cross reduces") << "10/21" << "*" << "7/25" << "2/15";
    // The product is 2147483648, one more than a signed 32-bit term can hold, so the result is
    // invalid.
    QTest::newRow("product too large") << "65536/1" << "*" << "32768/1" << "0/-1";
    // Over a common denominator both terms are 2^60, far beyond 32 bits, yet the sum is 1/1. The
    // range may therefore be judged only after reducing.
    QTest::newRow("sum fits after reduction")
            << "1073741823/1073741824" << "+" << "1/1073741824" << "1/1";
}

void tst_YPLFraction::arithmetic()
{
    QFETCH(QString, a);
    QFETCH(QString, op);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    QCOMPARE(Show(Apply(Parse(a), op, Parse(b))), expected);
}

void tst_YPLFraction::invalidOperands()
{
    YPLFraction aInvalid(5, 0);
    // An invalid left operand keeps its own terms, here 5/0, while a valid one that meets an
    // invalid right operand turns into 0/-1. The loop below checks the latter for the other three
    // operators.
    aInvalid += YPLFraction(1, 2);
    QCOMPARE(Show(aInvalid), QStringLiteral("5/0")); // stays as it is
    QCOMPARE(double(aInvalid), 0.0);

    YPLFraction aHalf(1, 2);
    aHalf += YPLFraction(5, 0);
    QCOMPARE(Show(aHalf), QStringLiteral("0/-1"));
    QVERIFY(!aHalf.IsValid());

    for (int nOp = 0; nOp < 3; ++nOp) {
        YPLFraction x(1, 2);
        if (nOp == 0)
            x -= YPLFraction(1, 0);
        else if (nOp == 1)
            x *= YPLFraction(1, 0);
        else
            x /= YPLFraction(1, 0);
        QCOMPARE(Show(x), QStringLiteral("0/-1"));
    }
}

void tst_YPLFraction::comparisonsWithInvalid()
{
    const YPLFraction aInvalid(1, 0);
    const YPLFraction aHalf(1, 2);
    // An invalid fraction is not even equal to itself, much like a floating-point NaN, so == can't
    // be used to detect one; IsValid can.
    QVERIFY(!(aInvalid == aInvalid));
    QVERIFY(!(aInvalid < aHalf));
    QVERIFY(!(aInvalid > aHalf));
    QVERIFY(!(aHalf < aInvalid));
    QVERIFY(!(aHalf > aInvalid));
    QVERIFY(aHalf == YPLFraction(2, 4));
}

void tst_YPLFraction::reduceInaccurate_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<uint>("bits");
    QTest::addColumn<QString>("expected");
    // Both terms lose the same number of low bits, which keeps the ratio close. 1000001 takes 20
    // bits, so ten are dropped to leave ten: 1000001 >> 10 is 976 and 3000000 >> 10 is 2929. The
    // denominator may stay longer than the limit.
    QTest::newRow("drops ten bits") << "1000001/3000000" << 10u << "976/2929";
    // The magnitude is shifted and the sign put back; shifting the negative number itself would
    // round down to -977.
    QTest::newRow("keeps the sign") << "-1000001/3000000" << 10u << "-976/2929";
    QTest::newRow("short terms unchanged") << "5/7" << 10u << "5/7";
    QTest::newRow("zero unchanged") << "0/9" << 1u << "0/9";
    // Nine bits go, leaving 2/4, which is then reduced to 1/2.
    QTest::newRow("reduces after shifting") << "1025/2049" << 2u << "1/2";
    QTest::newRow("wide limit changes nothing") << "1000001/3000000" << 40u << "1000001/3000000";
}

void tst_YPLFraction::reduceInaccurate()
{
    QFETCH(QString, value);
    QFETCH(uint, bits);
    QFETCH(QString, expected);
    YPLFraction f = Parse(value);
    f.ReduceInaccurate(bits);
    QCOMPARE(Show(f), expected);
}

void tst_YPLFraction::stream_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("one third") << "1/3" << QByteArray("0000000100000003");
    // Each term is four bytes, highest byte first, with negatives in two's complement: fffffffd is
    // -3.
    QTest::newRow("negative") << "-3/2" << QByteArray("fffffffd00000002");
    QTest::newRow("invalid") << "1/0" << QByteArray("0000000100000000");
    QTest::newRow("large terms") << "2147483647/65536" << QByteArray("7fffffff00010000");
}

void tst_YPLFraction::stream()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, hex);
    const YPLFraction f = Parse(value);
    const QByteArray aBytes = Write(f);
    QCOMPARE(aBytes.toHex(), hex);
    QDataStream aIn(aBytes);
    // Starts from terms that occur in none of the rows, so a read that changed nothing would be
    // noticed.
    YPLFraction aRead(7, 9);
    aIn >> aRead;
    QCOMPARE(aIn.status(), QDataStream::Ok);
    QCOMPARE(Show(aRead), Show(f));
}

void tst_YPLFraction::readKeepsTermsAsStored()
{
    QDataStream aIn(QByteArray::fromHex("00000002fffffffc"));
    YPLFraction f(1, 1);
    aIn >> f;
    // Reading bypasses the constructor's clean-up: the sign stays in the denominator, which makes
    // the fraction invalid.
    QCOMPARE(Show(f), QStringLiteral("2/-4"));
    QVERIFY(!f.IsValid());

    QDataStream aIn2(QByteArray::fromHex("0000000200000004"));
    aIn2 >> f;
    QCOMPARE(Show(f), QStringLiteral("2/4"));
    // Equality compares terms without reducing them, so a stored 2/4 differs from 1/2, whereas
    // YPLFraction(2, 4) equals it because the constructor reduces.
    QVERIFY(!(f == YPLFraction(1, 2)));
}

// Fractions made from doubles carry terms up to 10^18; arithmetic on them
// must be exact or invalid, never a result of truncated terms.
void tst_YPLFraction::wideTermsFromDoubles()
{
    const YPLFraction aThird(1.0 / 3.0);
    QVERIFY(aThird.IsValid());
    QVERIFY(aThird.GetDenominator() > 2147483647L);

    YPLFraction x(aThird);
    // The denominator made from 1.0 / 3.0 is beyond 32 bits, so the product must come out invalid
    // instead of being computed from cut-off terms. The comparisons below still have to order such
    // wide terms correctly.
    x *= YPLFraction(3, 1);
    QVERIFY(!x.IsValid());

    QVERIFY(YPLFraction(0.3) < YPLFraction(1, 3));
    QVERIFY(YPLFraction(0.34) > YPLFraction(1, 3));

    // A double that reduces to small terms, here 1/2, takes part in arithmetic as usual.
    YPLFraction aHalf(0.5);
    aHalf *= YPLFraction(4, 1);
    QCOMPARE(Show(aHalf), QStringLiteral("2/1"));
}

QTEST_MAIN(tst_YPLFraction)
#include "tst_yplfraction.moc"
