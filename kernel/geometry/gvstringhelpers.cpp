#include "kernel/geometry/gvstringhelpers.h"

#include <cmath>

QString& GVStringArrayToString(const QStringList& rList, const QString& rSep, QString& rOut)
{
    rOut = rList.join(rSep);
    return rOut;
}

int GVStringToStringArray(const QString& rText, const QString& rSep, QStringList& rOut)
{
    rOut = rText.split(rSep, Qt::KeepEmptyParts, Qt::CaseSensitive);
    return rOut.size();
}

bool IsStrEq(const QString& rA, const QString& rB)
{
    return rA.trimmed().toLower() == rB.trimmed().toLower();
}

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads an optional "+" or "-"; returns the sign.
int ReadSign(const char*& s)
{
    if (*s == '+') {
        ++s;
    } else if (*s == '-') {
        ++s;
        return -1;
    }
    return 1;
}

} // namespace

const char* getCoord(const char* s, double& rValue)
{
    const int nSign = ReadSign(s);
    auto lower = [](char c) { return char(c | 0x20); };
    if (lower(s[0]) == 'n' && lower(s[1]) == 'a' && lower(s[2]) == 'n'
        && (s[3] == '\0' || s[3] == ' ')) {
        rValue = 0;
        s += 3;
        return *s == ' ' ? s + 1 : s;
    }
    qint32 nInt = 0;
    while (IsDigit(*s))
        nInt = nInt * 10 + (*s++ - '0');
    double fFrac = 0;
    if (*s == '.') {
        ++s;
        double fWeight = 0.1;
        while (IsDigit(*s)) {
            fFrac += (*s++ - '0') * fWeight;
            fWeight *= 0.1;
        }
    }
    int nExp = 0;
    if (*s == 'e' || *s == 'E') {
        ++s;
        const int nExpSign = ReadSign(s);
        while (IsDigit(*s))
            nExp = nExp * 10 + (*s++ - '0');
        nExp *= nExpSign;
    }
    rValue = (nInt + fFrac) * std::pow(10.0, nExp) * nSign;
    return *s == ' ' ? s + 1 : s;
}
