#ifndef YPLFRACTION_H
#define YPLFRACTION_H

#include <QtCore/QtGlobal>

class QDataStream;

// Exact ratio of two integers, kept reduced with the sign in the numerator.
// Results that do not fit 32-bit terms become invalid (0 / -1).
class YPLFraction
{
public:
    YPLFraction(long nNum, long nDen);
    // (nNum1 * nNum2) / (nDen1 * nDen2); halves both products until they fit.
    YPLFraction(long nNum1, long nNum2, long nDen1, long nDen2);
    explicit YPLFraction(double fValue);

    long GetNumerator() const { return long(nNumerator); }
    long GetDenominator() const { return long(nDenominator); }
    bool IsValid() const { return nDenominator > 0; }

    operator double() const;

    YPLFraction& operator+=(const YPLFraction& rVal);
    YPLFraction& operator-=(const YPLFraction& rVal);
    YPLFraction& operator*=(const YPLFraction& rVal);
    YPLFraction& operator/=(const YPLFraction& rVal);

    void ReduceInaccurate(unsigned int nSignificantBits);

    friend bool operator==(const YPLFraction& rVal1, const YPLFraction& rVal2);
    friend bool operator<(const YPLFraction& rVal1, const YPLFraction& rVal2);
    friend bool operator>(const YPLFraction& rVal1, const YPLFraction& rVal2);
    friend QDataStream& operator<<(QDataStream& rOut, const YPLFraction& rFract);
    friend QDataStream& operator>>(QDataStream& rIn, YPLFraction& rFract);

private:
    void SetInvalid();
    YPLFraction& AddSub(const YPLFraction& rVal, bool bAdd);
    YPLFraction& MulDiv(const YPLFraction& rVal, bool bMul);

    qint64 nNumerator;
    qint64 nDenominator;
};

bool operator==(const YPLFraction& rVal1, const YPLFraction& rVal2);
bool operator<(const YPLFraction& rVal1, const YPLFraction& rVal2);
bool operator>(const YPLFraction& rVal1, const YPLFraction& rVal2);
QDataStream& operator<<(QDataStream& rOut, const YPLFraction& rFract);
QDataStream& operator>>(QDataStream& rIn, YPLFraction& rFract);

#endif // YPLFRACTION_H
