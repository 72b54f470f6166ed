#include "kernel/geometry/yplbigint.h"

#include "yploracle.h"

#include <QtTest/QtTest>

namespace {

// Builds a value written as a sum of products of 32-bit factors.
YPLBigInt Evaluate(const QString& rText)
{
    YPLBigInt aSum(0);
    for (const QString& rTerm : rText.split(QLatin1Char('+'))) {
        YPLBigInt aProduct(1);
        for (const QString& rFactor : rTerm.split(QLatin1Char('*')))
            aProduct *= YPLBigInt(rFactor.toLongLong());
        aSum += aProduct;
    }
    return aSum;
}

QString ToString(YPLBigInt aVal)
{
    QString aDigits;
    const YPLBigInt aTen(10);
    while (aVal.IsBig()) {
        YPLBigInt aRem;
        aVal.DivMod(aTen, aRem);
        aDigits.prepend(QString::number(qAbs(long(aRem))));
    }
    const bool bNeg = !aDigits.isEmpty() ? aVal < YPLBigInt(0) : long(aVal) < 0;
    aDigits.prepend(QString::number(qAbs(long(aVal))));
    return bNeg ? QLatin1Char('-') + aDigits : aDigits;
}

bool FitsSmall(const QString& rDecimal)
{
    bool bOk = false;
    const qint64 n = rDecimal.toLongLong(&bOk);
    return bOk && n > -2147483648LL && n < 2147483648LL;
}

} // namespace

class tst_YPLBigInt : public QObject
{
    Q_OBJECT

private slots:
    void oracle_data();
    void oracle();
    void conversions_data();
    void conversions();
    void fromDouble_data();
    void fromDouble();
    void zeroDivisorChangesNothing();
    void divMod_data();
    void divMod();
    void ordering();
    void setFlag();
};

void tst_YPLBigInt::oracle_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("expected");
    const QList<QStringList> aRows = ReadOracle(QStringLiteral("big"));
    QVERIFY(aRows.size() > 300);
    int n = 0;
    for (const QStringList& r : aRows) {
        QTest::addRow("%d: %s %s %s", ++n, qPrintable(r[0]), qPrintable(r[1]), qPrintable(r[2]))
                << r[0] << r[1] << r[2] << r[3];
    }
}

void tst_YPLBigInt::oracle()
{
    QFETCH(QString, x);
    QFETCH(QString, op);
    QFETCH(QString, y);
    QFETCH(QString, expected);
    YPLBigInt a = Evaluate(x);
    const YPLBigInt b = Evaluate(y);
    if (op == QLatin1String("+"))
        a += b;
    else if (op == QLatin1String("-"))
        a -= b;
    else if (op == QLatin1String("*"))
        a *= b;
    else if (op == QLatin1String("/"))
        a /= b;
    else
        a %= b;
    QCOMPARE(ToString(a), expected);
    QCOMPARE(a.IsBig(), !FitsSmall(expected));
}

void tst_YPLBigInt::conversions_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("big");
    QTest::addColumn<long>("asLong");
    QTest::addColumn<qulonglong>("asUnsigned");
    QTest::addColumn<double>("asDouble");
    QTest::newRow("40000 squared stays small") << "40000*40000" << false << 1600000000L
            << qulonglong(1600000000) << 1600000000.0;
    QTest::newRow("50000 squared is big") << "50000*50000" << true << 0L
            << qulonglong(2500000000UL) << 2500000000.0;
    QTest::newRow("negative two digits gives the magnitude") << "-50000*50000" << true << 0L
            << qulonglong(2500000000UL) << -2500000000.0;
    QTest::newRow("three digits give no unsigned value") << "65536*65536" << true << 0L
            << qulonglong(0) << 4294967296.0;
    QTest::newRow("2^31-1 plus 1 is big") << "2147483647+1" << true << 0L
            << qulonglong(2147483648UL) << 2147483648.0;
    QTest::newRow("back to small") << "2147483647+1+-1" << false << 2147483647L
            << qulonglong(2147483647) << 2147483647.0;
}

void tst_YPLBigInt::conversions()
{
    QFETCH(QString, value);
    QFETCH(bool, big);
    QFETCH(long, asLong);
    QFETCH(qulonglong, asUnsigned);
    QFETCH(double, asDouble);
    const YPLBigInt a = Evaluate(value);
    QCOMPARE(a.IsBig(), big);
    QCOMPARE(long(a), asLong);
    QCOMPARE(qulonglong(static_cast<unsigned long>(a)), asUnsigned);
    QCOMPARE(double(a), asDouble);
}

void tst_YPLBigInt::fromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("big");
    QTest::newRow("65536") << 65536.0 << "65536" << false;
    QTest::newRow("2^32 takes three digits") << 4294967296.0 << "4294967296" << true;
    QTest::newRow("below one is zero") << -0.75 << "0" << false;
    QTest::newRow("fraction truncated") << -123456.9 << "-123456" << false;
    QTest::newRow("2^31") << 2147483648.0 << "2147483648" << true;
    QTest::newRow("negative big") << -1e15 << "-1000000000000000" << true;
}

void tst_YPLBigInt::fromDouble()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QFETCH(bool, big);
    const YPLBigInt a(value);
    QCOMPARE(ToString(a), expected);
    QCOMPARE(a.IsBig(), big);
}

void tst_YPLBigInt::zeroDivisorChangesNothing()
{
    const YPLBigInt aZero(0);
    for (const char* pText : {"-17", "65536*65536*7"}) {
        const YPLBigInt aOrig = Evaluate(QString::fromLatin1(pText));
        YPLBigInt a(aOrig);
        a /= aZero;
        QVERIFY(a == aOrig);
        a %= aZero;
        QVERIFY(a == aOrig);
        YPLBigInt aRem(42);
        a.DivMod(aZero, aRem);
        QVERIFY(a == aOrig);
        QCOMPARE(long(aRem), 42L);
    }
}

void tst_YPLBigInt::divMod_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("quotient");
    QTest::addColumn<QString>("remainder");
    QTest::newRow("small, truncating") << "-7" << "3" << "-2" << "-1";
    QTest::newRow("big by small divisor") << "-65536*65536*3+-5" << "7" << "-1840700270" << "-3";
    QTest::newRow("big by itself") << "65536*65536*12345" << "65536*65536*12345" << "1" << "0";
    QTest::newRow("smaller by larger") << "65536*65536+3" << "-65536*65536*65536" << "0"
            << "4294967299";
    QTest::newRow("long division") << "65536*65536*65536*65536+7" << "-65536*65536+1"
            << "-4294967297" << "8";
}

void tst_YPLBigInt::divMod()
{
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, quotient);
    QFETCH(QString, remainder);
    YPLBigInt a = Evaluate(x);
    YPLBigInt aRem;
    a.DivMod(Evaluate(y), aRem);
    QCOMPARE(ToString(a), quotient);
    QCOMPARE(ToString(aRem), remainder);
}

void tst_YPLBigInt::ordering()
{
    // Ascending values across both forms and signs.
    const QStringList aValues = {
        "-65536*65536*65536", "-65536*65536", "-2147483647+-1", "-2147483647", "-1", "0",
        "1", "65535", "2147483647", "2147483647+1", "65536*65536", "65536*65536+1",
        "65536*65536*65536"};
    for (int i = 0; i < aValues.size(); ++i) {
        for (int k = 0; k < aValues.size(); ++k) {
            const YPLBigInt a = Evaluate(aValues[i]);
            const YPLBigInt b = Evaluate(aValues[k]);
            QVERIFY2((a < b) == (i < k), qPrintable(aValues[i] + " < " + aValues[k]));
            QVERIFY2((a > b) == (i > k), qPrintable(aValues[i] + " > " + aValues[k]));
            QVERIFY2((a == b) == (i == k), qPrintable(aValues[i] + " == " + aValues[k]));
        }
    }
}

void tst_YPLBigInt::setFlag()
{
    QVERIFY(!YPLBigInt().IsSet());
    QCOMPARE(long(YPLBigInt()), 0L);
    QVERIFY(YPLBigInt(0).IsSet());
    QVERIFY(YPLBigInt(2.5).IsSet());
}

QTEST_MAIN(tst_YPLBigInt)
#include "tst_yplbigint.moc"
