/*
 * Joins, splits and compares names, and parses the numbers and arc flags of SVG coordinate text.
 * The two parsers take a position in zero-terminated text and return the next one, so calls can be
 * chained along a list; the flag reader falls back on the number reader.
 */
#include "kernel/geometry/gvstringhelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    // Tag and shape names are looked up on every redraw: plain ASCII names
    // are compared in place, anything else as lower-cased copies.
    const QStringView a = QStringView(rA).trimmed();
    const QStringView b = QStringView(rB).trimmed();
    bool ascii = true;
    for (QChar c : a)
        ascii &= c.unicode() < 0x80;
    for (QChar c : b)
        ascii &= c.unicode() < 0x80;
    if (!ascii)
        return a.toString().toLower() == b.toString().toLower();
    if (a.size() != b.size())
        return false;
    // Both lengths are equal here, so one index serves both views.
    for (qsizetype i = 0; i < a.size(); ++i) {
        ushort x = a[i].unicode(), y = b[i].unicode();
        if (x >= 'A' && x <= 'Z')
            x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z')
            y += 'a' - 'A';
        if (x != y)
            return false;
    }
    return true;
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

// Handles sign, digits, fraction and exponent in that order, each optional. Text starting with
// none of them gives 0 and the position does not move.
const char* getCoord(const char* s, double& rValue)
{
    const int nSign = ReadSign(s);
    auto lower = [](char c) { return char(c | 0x20); };
    // The tests stop at the first mismatch, so nothing behind the terminating zero is read.
    if (lower(s[0]) == 'n' && lower(s[1]) == 'a' && lower(s[2]) == 'n'
        && (s[3] == '\0' || s[3] == ' ')) {
        rValue = 0;
        s += 3;
        return *s == ' ' ? s + 1 : s;
    }
    // Digits beyond what a double holds only scale the value, and the
    // exponent saturates: no input can overflow an integer.
    double fInt = 0;
    int nShift = 0;
    int nDigits = 0;
    while (IsDigit(*s)) {
        if (nDigits < 18) {
            fInt = fInt * 10 + (*s - '0');
            // Leading zeros leave fInt at 0 and do not use up the 18 digits.
            if (fInt > 0)
                ++nDigits;
        } else {
            // Each digit dropped here is made up for by one power of ten.
            ++nShift;
        }
        ++s;
    }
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
        while (IsDigit(*s)) {
            if (nExp < 100000)
                nExp = nExp * 10 + (*s - '0');
            ++s;
        }
        nExp *= nExpSign;
    }
    // Once integer digits were dropped, the fraction is too small to matter.
    const double fMant = nShift ? fInt : fInt + fFrac;
    // Returning early keeps zero with a huge exponent from becoming 0 times infinity, which is
    // NaN.
    if (fMant == 0) {
        rValue = 0;
    } else {
        const double fValue = fMant * std::pow(10.0, double(nExp + nShift));
        // An infinite power is cut to the largest double before the sign is applied.
        rValue = std::min(fValue, std::numeric_limits<double>::max()) * nSign;
    }
    return *s == ' ' ? s + 1 : s;
}

const char* getFlag(const char* s, double& rValue)
{
    if (*s != '0' && *s != '1')
        return getCoord(s, rValue);
    rValue = *s - '0';
    ++s;
    return *s == ' ' ? s + 1 : s;
}
