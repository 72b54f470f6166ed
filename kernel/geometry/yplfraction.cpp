/*
 * Does rational arithmetic on a numerator and a denominator, dividing out common factors as it
 * goes. Products are formed in YPLBigInt; a sum, product or quotient that is still big after
 * reduction turns the value invalid, and an invalid operand makes the result of later arithmetic
 * invalid too. AddSub reduces after combining, MulDiv before multiplying. The constructor from
 * four terms gives up exactness instead of becoming invalid.
 */
#include "kernel/geometry/yplfraction.h"

#include "kernel/geometry/yplbigint.h"

#include <QtCore/QDataStream>

#include <cmath>

namespace {

// Divisor of the magnitudes; 1 when either is below 2.
qint64 ImpGCD(qint64 nA, qint64 nB)
{
    quint64 a = nA < 0 ? quint64(-nA) : quint64(nA);
    quint64 b = nB < 0 ? quint64(-nB) : quint64(nB);
    if (a < 2 || b < 2)
        return 1;
    // Both values are at least 2 here, so no remainder is taken by zero. For 12 and 18, 18 % 12
    // leaves 6, then 12 % 6 is 0 and 6 is returned.
    while (a != b) {
        if (a > b) {
            a %= b;
            if (a == 0)
                return qint64(b);
        } else {
            b %= a;
            if (b == 0)
                return qint64(a);
        }
    }
    return qint64(a);
}

YPLBigInt Magnitude(const YPLBigInt& rVal)
{
    YPLBigInt aRes(rVal);
    if (aRes < YPLBigInt(0))
        aRes *= YPLBigInt(-1);
    return aRes;
}

// Divides both numbers by the divisor of their magnitudes.
void Reduce(YPLBigInt& rA, YPLBigInt& rB)
{
    // The magnitudes serve only to find the divisor; rA and rB keep their signs. If either is 0 or
    // 1, both stay as they are.
    YPLBigInt a = Magnitude(rA);
    YPLBigInt b = Magnitude(rB);
    const YPLBigInt aOne(1);
    if (a == YPLBigInt(0) || b == YPLBigInt(0) || a == aOne || b == aOne)
        return;
    const YPLBigInt aZero(0);
    // Whichever way the loop ends, a holds the divisor.
    while (!(a == b)) {
        if (a > b) {
            a %= b;
            if (a == aZero) {
                a = b;
                break;
            }
        } else {
            b %= a;
            if (b == aZero)
                break;
        }
    }
    rA /= a;
    rB /= a;
}

inline YPLBigInt Product(qint64 nA, qint64 nB)
{
    YPLBigInt aRes = YPLBigInt::FromInt64(nA);
    aRes *= YPLBigInt::FromInt64(nB);
    return aRes;
}

} // namespace

YPLFraction::YPLFraction(long nNum, long nDen)
    : nNumerator(nNum), nDenominator(nDen)
{
    if (nDenominator < 0) {
        nNumerator = -nNumerator;
        nDenominator = -nDenominator;
    }
    const qint64 nGCD = ImpGCD(nNumerator, nDenominator);
    nNumerator /= nGCD;
    nDenominator /= nGCD;
}

YPLFraction::YPLFraction(long nNum1, long nNum2, long nDen1, long nDen2)
{
    int nSign = 1;
    for (long n : {nNum1, nNum2, nDen1, nDen2}) {
        if (n < 0)
            nSign = -nSign;
    }
    qint64 n1 = qAbs(qint64(nNum1));
    qint64 n2 = qAbs(qint64(nNum2));
    qint64 d1 = qAbs(qint64(nDen1));
    qint64 d2 = qAbs(qint64(nDen2));
    const auto reducePair = [](qint64& a, qint64& b) {
        const qint64 g = ImpGCD(a, b);
        a /= g;
        b /= g;
    };
    // Cancelling each numerator against each denominator first keeps the products small: 6 * 5
    // over 4 * 3 becomes 1 * 5 over 2 * 1.
    reducePair(n1, d1);
    reducePair(n1, d2);
    reducePair(n2, d1);
    reducePair(n2, d2);

    YPLBigInt aNum = Product(n1, n2);
    YPLBigInt aDen = Product(d1, d2);
    const YPLBigInt aOne(1), aTwo(2);
    // Deliberately lossy: callers rely on a result that fits, not on exactness.
    while (aNum.IsBig() || aDen.IsBig()) {
        // Adding one before halving rounds up, so a positive term never drops to 0: 5 becomes 3
        // and 1 stays 1.
        aNum += aOne;
        aNum /= aTwo;
        aDen += aOne;
        aDen /= aTwo;
        Reduce(aNum, aDen);
    }
    nNumerator = nSign * qint64(long(aNum));
    nDenominator = long(aDen);
}

YPLFraction::YPLFraction(double fValue)
{
    // 2^63 itself does not fit a signed 64-bit term either.
    const double fLimit = 9223372036854775808.0;
    // Written as a negated range test so that NaN, which fails every comparison, also ends up
    // invalid.
    if (!(fValue < fLimit && fValue >= -fLimit)) {
        SetInvalid();
        return;
    }
    const qint64 nMaxScale = 922337203685477580LL;
    qint64 nDen = 1;
    // Scales by ten while both terms are below nMaxScale, so neither leaves the 64-bit range. For
    // 0.5 the loop ends at 5 * 10^17 over 10^18, which reduces to 1/2.
    while (std::fabs(std::trunc(fValue)) < double(nMaxScale) && nDen < nMaxScale) {
        fValue *= 10.0;
        nDen *= 10;
    }
    const qint64 nNum = qint64(std::trunc(fValue));
    const qint64 nGCD = ImpGCD(nNum, nDen);
    nNumerator = nNum / nGCD;
    nDenominator = nDen / nGCD;
}

void YPLFraction::SetInvalid()
{
    nNumerator = 0;
    nDenominator = -1;
}

YPLFraction::operator double() const
{
    if (!IsValid())
        return 0.0;
    return double(nNumerator) / double(nDenominator);
}

YPLFraction& YPLFraction::AddSub(const YPLFraction& rVal, bool bAdd)
{
    if (!rVal.IsValid()) {
        SetInvalid();
        return *this;
    }
    if (!IsValid())
        return *this;
    YPLBigInt aNum = Product(nNumerator, rVal.nDenominator);
    const YPLBigInt aOther = Product(rVal.nNumerator, nDenominator);
    if (bAdd)
        aNum += aOther;
    else
        aNum -= aOther;
    YPLBigInt aDen = Product(nDenominator, rVal.nDenominator);
    // Reducing before the size test saves results whose raw products are big but whose lowest
    // terms fit. For 1/6 + 1/3 the raw result 9/18 becomes 1/2.
    Reduce(aNum, aDen);
    if (aNum.IsBig() || aDen.IsBig()) {
        SetInvalid();
        return *this;
    }
    // Both terms are computed before either member is written, so adding a fraction to itself
    // works.
    nNumerator = long(aNum);
    nDenominator = long(aDen);
    return *this;
}

YPLFraction& YPLFraction::operator+=(const YPLFraction& rVal)
{
    return AddSub(rVal, true);
}

YPLFraction& YPLFraction::operator-=(const YPLFraction& rVal)
{
    return AddSub(rVal, false);
}

// Dividing multiplies by the other value turned over.
YPLFraction& YPLFraction::MulDiv(const YPLFraction& rVal, bool bMul)
{
    if (!rVal.IsValid()) {
        SetInvalid();
        return *this;
    }
    if (!IsValid())
        return *this;
    const qint64 nOtherNum = bMul ? rVal.nNumerator : rVal.nDenominator;
    const qint64 nOtherDen = bMul ? rVal.nDenominator : rVal.nNumerator;
    // Cancels crosswise, so terms already in lowest form give a product in lowest form. For 2/3
    // divided by 4/9 the other value is 9/4, g1 is 2 and g2 is 3, and the result is 3/2.
    const qint64 g1 = ImpGCD(nNumerator, nOtherDen);
    const qint64 g2 = ImpGCD(nOtherNum, nDenominator);
    const YPLBigInt aNum = Product(nNumerator / g1, nOtherNum / g2);
    const YPLBigInt aDen = Product(nDenominator / g2, nOtherDen / g1);
    if (aNum.IsBig() || aDen.IsBig()) {
        SetInvalid();
        return *this;
    }
    nNumerator = long(aNum);
    nDenominator = long(aDen);
    // A negative divisor leaves its sign in the denominator.
    if (nDenominator < 0) {
        nNumerator = -nNumerator;
        nDenominator = -nDenominator;
    }
    return *this;
}

YPLFraction& YPLFraction::operator*=(const YPLFraction& rVal)
{
    return MulDiv(rVal, true);
}

YPLFraction& YPLFraction::operator/=(const YPLFraction& rVal)
{
    return MulDiv(rVal, false);
}

void YPLFraction::ReduceInaccurate(unsigned int nSignificantBits)
{
    if (nNumerator == 0 || nDenominator == 0)
        return;
    const bool bNeg = nNumerator < 0;
    quint32 nNum = quint32(bNeg ? -nNumerator : nNumerator);
    quint32 nDen = quint32(nDenominator < 0 ? -nDenominator : nDenominator);
    if (nNum == 0 || nDen == 0)
        return;
    const auto bits = [](quint32 n) { return 32 - int(qCountLeadingZeroBits(n)); };
    const int nBits = int(qMin<quint32>(nSignificantBits, 32));
    // Both terms lose the same number of bits to keep their ratio roughly, and the smaller excess
    // decides. With 4 bits, 1000/300 has excesses of 6 and 5, so both shift by 5 to 31/9; the
    // numerator still has 5 bits.
    const int nDrop = qMin(qMax(bits(nNum) - nBits, 0), qMax(bits(nDen) - nBits, 0));
    nNum >>= nDrop;
    nDen >>= nDrop;
    // If a term was shifted away entirely, the fraction stays as it was.
    if (nNum == 0 || nDen == 0)
        return;
    if (nNum >= 2 && nDen >= 2) {
        const qint64 nGCD = ImpGCD(nNum, nDen);
        nNum /= quint32(nGCD);
        nDen /= quint32(nGCD);
    }
    nNumerator = bNeg ? -qint64(nNum) : qint64(nNum);
    nDenominator = nDen;
}

bool operator==(const YPLFraction& rVal1, const YPLFraction& rVal2)
{
    // Compares term by term, which relies on both values being reduced alike. An invalid value
    // equals nothing, not even itself.
    return rVal1.IsValid() && rVal2.IsValid()
            && rVal1.nNumerator == rVal2.nNumerator
            && rVal1.nDenominator == rVal2.nDenominator;
}

bool operator<(const YPLFraction& rVal1, const YPLFraction& rVal2)
{
    if (!rVal1.IsValid() || !rVal2.IsValid())
        return false;
    // Cross-multiplying avoids rounding and needs positive denominators: 1/3 < 1/2 because 1 * 2 <
    // 3 * 1. With an invalid operand both < and > are false.
    return Product(rVal1.nNumerator, rVal2.nDenominator)
            < Product(rVal1.nDenominator, rVal2.nNumerator);
}

bool operator>(const YPLFraction& rVal1, const YPLFraction& rVal2)
{
    if (!rVal1.IsValid() || !rVal2.IsValid())
        return false;
    return Product(rVal1.nNumerator, rVal2.nDenominator)
            > Product(rVal1.nDenominator, rVal2.nNumerator);
}

QDataStream& operator<<(QDataStream& rOut, const YPLFraction& rFract)
{
    // Writes two 32-bit values, numerator first; operator>> must read the same widths in the same
    // order.
    rOut << qint32(rFract.nNumerator) << qint32(rFract.nDenominator);
    return rOut;
}

QDataStream& operator>>(QDataStream& rIn, YPLFraction& rFract)
{
    qint32 nNum = 0, nDen = 0;
    rIn >> nNum >> nDen;
    // The terms are stored as read, so the invalid mark of 0 over -1 survives a round trip.
    rFract.nNumerator = nNum;
    rFract.nDenominator = nDen;
    return rIn;
}
