#ifndef YPLBIGINT_H
#define YPLBIGINT_H

#include <QtCore/QtGlobal>

// Signed integer for overflow-free multiply-then-divide. Small magnitudes
// (below 2^31) live in a machine integer; larger ones switch to up to eight
// base-65536 digits (magnitude below 2^128). Values are 32-bit in meaning:
// construct from values within the signed 32-bit range.
class YPLBigInt
{
public:
    YPLBigInt();
    YPLBigInt(int nValue);
    YPLBigInt(long nValue);
    YPLBigInt(long long nValue);
    YPLBigInt(unsigned long nValue);
    YPLBigInt(double fValue);
    // Exact for any 64-bit value, also beyond the 32-bit range.
    static YPLBigInt FromInt64(qint64 nValue);

    bool IsBig() const { return bIsBig; }
    bool IsSet() const { return bIsSet; }

    operator long() const;
    operator unsigned long() const;
    operator double() const;

    YPLBigInt& operator+=(const YPLBigInt& rVal);
    YPLBigInt& operator-=(const YPLBigInt& rVal);
    YPLBigInt& operator*=(const YPLBigInt& rVal);
    YPLBigInt& operator/=(const YPLBigInt& rVal);
    YPLBigInt& operator%=(const YPLBigInt& rVal);

    // Quotient into this number, remainder into rRemainder, in one pass.
    void DivMod(const YPLBigInt& rVal, YPLBigInt& rRemainder);

    friend bool operator==(const YPLBigInt& rVal1, const YPLBigInt& rVal2);
    friend bool operator<(const YPLBigInt& rVal1, const YPLBigInt& rVal2);
    friend bool operator>(const YPLBigInt& rVal1, const YPLBigInt& rVal2);

private:
    void MakeBigInt(const YPLBigInt& rVal);
    void Normalize();
    void SetSmall(qint64 nValue);
    bool IsSmallDivisor() const;
    quint32 DivDigits(quint32 nDivisor);

    static void AddLong(YPLBigInt aA, YPLBigInt aB, YPLBigInt& rResult);
    static void SubLong(YPLBigInt aA, YPLBigInt aB, YPLBigInt& rResult);
    static void MultLong(const YPLBigInt& rA, const YPLBigInt& rB, YPLBigInt& rResult);
    static void DivModLong(const YPLBigInt& rA, const YPLBigInt& rB,
                           YPLBigInt* pQuotient, YPLBigInt* pRemainder);
    static bool ABS_IsLess(const YPLBigInt& rA, const YPLBigInt& rB);

    qint64 nVal;
    quint16 nNum[8];
    quint8 nLen : 5;
    bool bIsNeg : 1;
    bool bIsBig : 1;
    bool bIsSet : 1;
};

bool operator==(const YPLBigInt& rVal1, const YPLBigInt& rVal2);
bool operator<(const YPLBigInt& rVal1, const YPLBigInt& rVal2);
bool operator>(const YPLBigInt& rVal1, const YPLBigInt& rVal2);

#endif // YPLBIGINT_H
