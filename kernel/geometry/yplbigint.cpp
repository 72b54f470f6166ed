#include "kernel/geometry/yplbigint.h"

#include <cmath>
#include <cstring>

namespace {

const qint64 nMaxHalf = 1073741823;     // 2^30 - 1: sums of two stay below 2^31
const qint64 nMaxFactor = 32767;        // products of two stay below 2^30
const qint64 nSmallLimit = 2147483648LL; // 2^31

inline bool IsWithin(qint64 n, qint64 nLimit)
{
    return n >= -nLimit && n <= nLimit;
}

} // namespace

YPLBigInt::YPLBigInt()
    : nVal(0), nLen(0), bIsNeg(false), bIsBig(false), bIsSet(false)
{
    std::memset(nNum, 0, sizeof(nNum));
}

YPLBigInt::YPLBigInt(int nValue) : YPLBigInt(static_cast<long long>(nValue)) {}

YPLBigInt::YPLBigInt(long nValue) : YPLBigInt(static_cast<long long>(nValue)) {}

YPLBigInt::YPLBigInt(long long nValue) : YPLBigInt()
{
    nVal = nValue;
    bIsSet = true;
}

YPLBigInt::YPLBigInt(unsigned long nValue) : YPLBigInt()
{
    bIsSet = true;
    if (nValue & 0x80000000UL) {
        nNum[0] = quint16(nValue & 0xFFFF);
        nNum[1] = quint16((nValue >> 16) & 0xFFFF);
        nLen = 2;
        bIsBig = true;
    } else {
        nVal = qint64(nValue);
    }
}

YPLBigInt::YPLBigInt(double fValue) : YPLBigInt()
{
    bIsSet = true;
    bIsNeg = fValue < 0.0;
    double fMag = std::fabs(fValue);
    if (!(fMag >= 1.0))
        return;
    int n = 0;
    while (fMag >= 65536.0 && n < 8) {
        const double fDigit = std::fmod(fMag, 65536.0);
        nNum[n++] = quint16(fDigit);
        fMag = (fMag - fDigit) / 65536.0;
    }
    if (n < 8)
        nNum[n++] = quint16(std::trunc(fMag));
    nLen = quint8(n);
    bIsBig = true;
    Normalize();
}

YPLBigInt::operator long() const
{
    return bIsBig ? 0 : long(nVal);
}

YPLBigInt::operator unsigned long() const
{
    if (!bIsBig)
        return static_cast<unsigned long>(nVal);
    if (nLen == 2)
        return (static_cast<unsigned long>(nNum[1]) << 16) | nNum[0];
    return 0;
}

YPLBigInt::operator double() const
{
    if (!bIsBig)
        return double(nVal);
    double f = 0.0;
    for (int i = nLen - 1; i >= 0; --i)
        f = f * 65536.0 + nNum[i];
    return bIsNeg ? -f : f;
}

void YPLBigInt::MakeBigInt(const YPLBigInt& rVal)
{
    if (rVal.bIsBig) {
        *this = rVal;
        return;
    }
    // Values are 32-bit in meaning: only the low 32 bits of the magnitude count.
    const quint32 nMag = quint32(rVal.nVal < 0 ? -rVal.nVal : rVal.nVal);
    std::memset(nNum, 0, sizeof(nNum));
    nNum[0] = quint16(nMag & 0xFFFF);
    nNum[1] = quint16(nMag >> 16);
    nLen = nNum[1] ? 2 : 1;
    bIsNeg = rVal.nVal < 0;
    bIsBig = true;
    bIsSet = rVal.bIsSet;
    nVal = 0;
}

void YPLBigInt::Normalize()
{
    if (!bIsBig)
        return;
    while (nLen > 1 && nNum[nLen - 1] == 0)
        --nLen;
    if (nLen == 0)
        nLen = 1;
    if (nLen == 1 || (nLen == 2 && nNum[1] <= 0x7FFF)) {
        qint64 n = nNum[0];
        if (nLen == 2)
            n |= qint64(nNum[1]) << 16;
        nVal = bIsNeg ? -n : n;
        bIsBig = false;
    }
}

void YPLBigInt::SetSmall(qint64 nValue)
{
    nVal = nValue;
    bIsBig = false;
    bIsSet = true;
    if (nValue >= nSmallLimit || nValue <= -nSmallLimit) {
        // -2^31 / -1 and the like: keep the invariant of the small form.
        YPLBigInt aCopy(*this);
        MakeBigInt(aCopy);
        Normalize();
    }
}

bool YPLBigInt::IsSmallDivisor() const
{
    return !bIsBig && IsWithin(nVal, 65535);
}

quint32 YPLBigInt::DivDigits(quint32 nDivisor)
{
    quint32 nRem = 0;
    for (int i = nLen - 1; i >= 0; --i) {
        const quint32 n = (nRem << 16) | nNum[i];
        nNum[i] = quint16(n / nDivisor);
        nRem = n % nDivisor;
    }
    if (nLen > 1 && nNum[nLen - 1] == 0)
        --nLen;
    return nRem;
}

void YPLBigInt::AddLong(YPLBigInt aA, YPLBigInt aB, YPLBigInt& rResult)
{
    if (aA.bIsNeg != aB.bIsNeg) {
        // a + (-b) = a - b; (-a) + b = b - a
        if (aA.bIsNeg) {
            aA.bIsNeg = false;
            SubLong(aB, aA, rResult);
        } else {
            aB.bIsNeg = false;
            SubLong(aA, aB, rResult);
        }
        return;
    }
    const int nCount = qMax(aA.nLen, aB.nLen);
    YPLBigInt aRes;
    quint32 nCarry = 0;
    for (int i = 0; i < nCount; ++i) {
        const quint32 n = quint32(i < aA.nLen ? aA.nNum[i] : 0)
                + quint32(i < aB.nLen ? aB.nNum[i] : 0) + nCarry;
        aRes.nNum[i] = quint16(n & 0xFFFF);
        nCarry = n >> 16;
    }
    int nLen = nCount;
    if (nCarry && nLen < 8)
        aRes.nNum[nLen++] = 1;
    aRes.nLen = quint8(nLen);
    aRes.bIsNeg = aA.bIsNeg;
    aRes.bIsBig = true;
    aRes.bIsSet = true;
    aRes.Normalize();
    rResult = aRes;
}

void YPLBigInt::SubLong(YPLBigInt aA, YPLBigInt aB, YPLBigInt& rResult)
{
    if (aA.bIsNeg != aB.bIsNeg) {
        // The magnitudes add; the sign is that of a.
        aB.bIsNeg = aA.bIsNeg;
        AddLong(aA, aB, rResult);
        return;
    }
    const int nCount = qMax(aA.nLen, aB.nLen);
    for (int i = aA.nLen; i < nCount; ++i)
        aA.nNum[i] = 0;
    for (int i = aB.nLen; i < nCount; ++i)
        aB.nNum[i] = 0;
    int i = nCount - 1;
    while (i > 0 && aA.nNum[i] == aB.nNum[i])
        --i;
    const bool bALarger = aA.nNum[i] >= aB.nNum[i];
    const YPLBigInt& rLarge = bALarger ? aA : aB;
    const YPLBigInt& rSmall = bALarger ? aB : aA;
    YPLBigInt aRes;
    qint32 nBorrow = 0;
    for (int k = 0; k < nCount; ++k) {
        qint32 n = qint32(rLarge.nNum[k]) - qint32(rSmall.nNum[k]) - nBorrow;
        nBorrow = n < 0 ? 1 : 0;
        aRes.nNum[k] = quint16(n & 0xFFFF);
    }
    aRes.nLen = quint8(nCount);
    aRes.bIsNeg = bALarger ? aA.bIsNeg : !aA.bIsNeg;
    aRes.bIsBig = true;
    aRes.bIsSet = true;
    aRes.Normalize();
    rResult = aRes;
}

void YPLBigInt::MultLong(const YPLBigInt& rA, const YPLBigInt& rB, YPLBigInt& rResult)
{
    quint16 aDigits[16] = {};
    for (int i = 0; i < rA.nLen; ++i) {
        quint32 nCarry = 0;
        const quint32 nDigit = rA.nNum[i];
        int k = 0;
        for (; k < rB.nLen; ++k) {
            const quint32 n = nDigit * rB.nNum[k] + aDigits[i + k] + nCarry;
            aDigits[i + k] = quint16(n & 0xFFFF);
            nCarry = n >> 16;
        }
        aDigits[i + k] = quint16(nCarry);
    }
    int nLen = rA.nLen + rB.nLen;
    while (nLen > 1 && aDigits[nLen - 1] == 0)
        --nLen;
    YPLBigInt aRes;
    // Beyond eight digits the value is outside the type's range.
    nLen = qMin(nLen, 8);
    std::memcpy(aRes.nNum, aDigits, sizeof(aRes.nNum));
    aRes.nLen = quint8(nLen);
    aRes.bIsNeg = rA.bIsNeg != rB.bIsNeg;
    aRes.bIsBig = true;
    aRes.bIsSet = true;
    aRes.Normalize();
    rResult = aRes;
}

// Long division in base 65536 (Knuth's Algorithm D). Both numbers are in
// the digit form, |a| >= |b| and b has at least two digits.
void YPLBigInt::DivModLong(const YPLBigInt& rA, const YPLBigInt& rB,
                           YPLBigInt* pQuotient, YPLBigInt* pRemainder)
{
    const int m = rA.nLen;
    const int n = rB.nLen;
    const quint32 nFactor = 0x10000 / (quint32(rB.nNum[n - 1]) + 1);

    quint16 u[9] = {};
    quint16 v[8] = {};
    quint32 nCarry = 0;
    for (int i = 0; i < m; ++i) {
        const quint32 t = rA.nNum[i] * nFactor + nCarry;
        u[i] = quint16(t & 0xFFFF);
        nCarry = t >> 16;
    }
    u[m] = quint16(nCarry);
    nCarry = 0;
    for (int i = 0; i < n; ++i) {
        const quint32 t = rB.nNum[i] * nFactor + nCarry;
        v[i] = quint16(t & 0xFFFF);
        nCarry = t >> 16;
    }

    quint16 q[8] = {};
    for (int j = m - n; j >= 0; --j) {
        const quint64 nTop = (quint64(u[j + n]) << 16) | u[j + n - 1];
        quint64 nEst = u[j + n] == v[n - 1] ? 0xFFFF : nTop / v[n - 1];
        quint64 nRest = nTop - nEst * v[n - 1];
        while (nRest < 0x10000 && nEst * v[n - 2] > ((nRest << 16) | u[j + n - 2])) {
            --nEst;
            nRest += v[n - 1];
        }
        quint64 nMulCarry = 0;
        qint64 nBorrow = 0;
        for (int i = 0; i < n; ++i) {
            const quint64 p = nEst * v[i] + nMulCarry;
            nMulCarry = p >> 16;
            const qint64 t = qint64(u[i + j]) - qint64(p & 0xFFFF) - nBorrow;
            u[i + j] = quint16(t & 0xFFFF);
            nBorrow = t < 0 ? 1 : 0;
        }
        const qint64 t = qint64(u[j + n]) - qint64(nMulCarry) - nBorrow;
        u[j + n] = quint16(t & 0xFFFF);
        if (t < 0) {
            // The estimate was one too large: add the divisor back once.
            --nEst;
            quint32 nAdd = 0;
            for (int i = 0; i < n; ++i) {
                const quint32 s = quint32(u[i + j]) + v[i] + nAdd;
                u[i + j] = quint16(s & 0xFFFF);
                nAdd = s >> 16;
            }
            u[j + n] = quint16((u[j + n] + nAdd) & 0xFFFF);
        }
        q[j] = quint16(nEst);
    }

    if (pQuotient) {
        YPLBigInt aRes;
        std::memcpy(aRes.nNum, q, sizeof(q));
        aRes.nLen = quint8(m - n + 1);
        aRes.bIsNeg = rA.bIsNeg != rB.bIsNeg;
        aRes.bIsBig = true;
        aRes.bIsSet = true;
        aRes.Normalize();
        *pQuotient = aRes;
    }
    if (pRemainder) {
        YPLBigInt aRes;
        quint32 nRem = 0;
        for (int i = n - 1; i >= 0; --i) {
            const quint32 t = (nRem << 16) | u[i];
            aRes.nNum[i] = quint16(t / nFactor);
            nRem = t % nFactor;
        }
        aRes.nLen = quint8(n);
        aRes.bIsNeg = rA.bIsNeg;
        aRes.bIsBig = true;
        aRes.bIsSet = true;
        aRes.Normalize();
        *pRemainder = aRes;
    }
}

bool YPLBigInt::ABS_IsLess(const YPLBigInt& rA, const YPLBigInt& rB)
{
    if (!rA.bIsBig && !rB.bIsBig)
        return qAbs(rA.nVal) < qAbs(rB.nVal);
    YPLBigInt aA, aB;
    aA.MakeBigInt(rA);
    aB.MakeBigInt(rB);
    if (aA.nLen != aB.nLen)
        return aA.nLen < aB.nLen;
    for (int i = aA.nLen - 1; i >= 0; --i) {
        if (aA.nNum[i] != aB.nNum[i])
            return aA.nNum[i] < aB.nNum[i];
    }
    return false;
}

YPLBigInt& YPLBigInt::operator+=(const YPLBigInt& rVal)
{
    if (!bIsBig && !rVal.bIsBig
            && ((IsWithin(nVal, nMaxHalf) && IsWithin(rVal.nVal, nMaxHalf))
                || (nVal < 0) != (rVal.nVal < 0))) {
        SetSmall(nVal + rVal.nVal);
        return *this;
    }
    YPLBigInt aA, aB;
    aA.MakeBigInt(*this);
    aB.MakeBigInt(rVal);
    AddLong(aA, aB, *this);
    return *this;
}

YPLBigInt& YPLBigInt::operator-=(const YPLBigInt& rVal)
{
    if (!bIsBig && !rVal.bIsBig
            && ((IsWithin(nVal, nMaxHalf) && IsWithin(rVal.nVal, nMaxHalf))
                || (nVal < 0) == (rVal.nVal < 0))) {
        SetSmall(nVal - rVal.nVal);
        return *this;
    }
    YPLBigInt aA, aB;
    aA.MakeBigInt(*this);
    aB.MakeBigInt(rVal);
    SubLong(aA, aB, *this);
    return *this;
}

YPLBigInt& YPLBigInt::operator*=(const YPLBigInt& rVal)
{
    if (!bIsBig && !rVal.bIsBig && IsWithin(nVal, nMaxFactor) && IsWithin(rVal.nVal, nMaxFactor)) {
        SetSmall(nVal * rVal.nVal);
        return *this;
    }
    YPLBigInt aA, aB;
    aA.MakeBigInt(*this);
    aB.MakeBigInt(rVal);
    MultLong(aA, aB, *this);
    return *this;
}

YPLBigInt& YPLBigInt::operator/=(const YPLBigInt& rVal)
{
    YPLBigInt aRemainder;
    DivMod(rVal, aRemainder);
    return *this;
}

YPLBigInt& YPLBigInt::operator%=(const YPLBigInt& rVal)
{
    if (!rVal.bIsBig && rVal.nVal == 0)
        return *this;
    YPLBigInt aQuotient(*this);
    aQuotient.DivMod(rVal, *this);
    return *this;
}

void YPLBigInt::DivMod(const YPLBigInt& rVal, YPLBigInt& rRemainder)
{
    if (!rVal.bIsBig && rVal.nVal == 0)
        return;
    if (!bIsBig && !rVal.bIsBig) {
        const qint64 nRem = nVal % rVal.nVal;
        SetSmall(nVal / rVal.nVal);
        rRemainder.SetSmall(nRem);
        return;
    }
    if (bIsBig && rVal.IsSmallDivisor()) {
        const bool bNeg = bIsNeg;
        const quint32 nRem = DivDigits(quint32(qAbs(rVal.nVal)));
        if (rVal.nVal < 0)
            bIsNeg = !bIsNeg;
        Normalize();
        rRemainder.SetSmall(bNeg ? -qint64(nRem) : qint64(nRem));
        return;
    }
    YPLBigInt aA, aB;
    aA.MakeBigInt(*this);
    aB.MakeBigInt(rVal);
    if (ABS_IsLess(aA, aB)) {
        rRemainder = *this;
        SetSmall(0);
        return;
    }
    DivModLong(aA, aB, this, &rRemainder);
}

bool operator==(const YPLBigInt& rVal1, const YPLBigInt& rVal2)
{
    if (!rVal1.bIsBig && !rVal2.bIsBig)
        return rVal1.nVal == rVal2.nVal;
    YPLBigInt aA, aB;
    aA.MakeBigInt(rVal1);
    aB.MakeBigInt(rVal2);
    if (aA.nLen != aB.nLen || aA.bIsNeg != aB.bIsNeg)
        return false;
    return std::memcmp(aA.nNum, aB.nNum, aA.nLen * sizeof(quint16)) == 0;
}

bool operator<(const YPLBigInt& rVal1, const YPLBigInt& rVal2)
{
    if (!rVal1.bIsBig && !rVal2.bIsBig)
        return rVal1.nVal < rVal2.nVal;
    YPLBigInt aA, aB;
    aA.MakeBigInt(rVal1);
    aB.MakeBigInt(rVal2);
    if (aA.bIsNeg != aB.bIsNeg)
        return aA.bIsNeg;
    if (aA == aB)
        return false;
    // Equal signs: order of magnitudes, reversed for negative numbers.
    return YPLBigInt::ABS_IsLess(aA, aB) != aA.bIsNeg;
}

bool operator>(const YPLBigInt& rVal1, const YPLBigInt& rVal2)
{
    return rVal2 < rVal1;
}

YPLBigInt YPLBigInt::FromInt64(qint64 n)
{
    if (n > -2147483648LL && n < 2147483648LL)
        return YPLBigInt(static_cast<long long>(n));
    const quint64 nMag = n < 0 ? 0 - quint64(n) : quint64(n);
    YPLBigInt aRes(static_cast<long long>(nMag >> 32));
    aRes *= YPLBigInt(65536);
    aRes *= YPLBigInt(65536);
    aRes += YPLBigInt(static_cast<unsigned long>(nMag & 0xFFFFFFFFULL));
    if (n < 0)
        aRes *= YPLBigInt(-1);
    return aRes;
}
