/*
 * Splits, searches, formats and converts text for the parser through stateless helpers. The
 * searches return a bool and hand the position back through a reference, which stays untouched on
 * failure. The helpers that fill vectors clear them first, so results do not add up over calls.
 * The COM registration calls do nothing but return 0, and the search over directories ends in an
 * empty overload, which leaves its result empty.
 */
#include "parser/hmitools.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace HMITools
{
double generateNaN()
{
    const std::uint64_t bits = 0x7FFFFFFFFFFFFFFFull;
    double value;
    // Copies the exact bit pattern; a cast would convert the integer to a large ordinary number.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Keeps for each character of out its index in the input, so a position in the stripped text maps
// back: "a + b" gives "a+b" with 0, 2, 4. The input must not be the same string as out, which is
// cleared before reading.
void removeSpaces(const std::string &in, std::vector<unsigned> &positions, std::string &out)
{
    positions.clear();
    out.clear();
    positions.reserve(in.size());
    out.reserve(in.size());
    for (unsigned i = 0; i < in.size(); ++i) {
        if (in[i] != ' ') {
            out += in[i];
            positions.push_back(i);
        }
    }
}

void parseString(const std::string &text, const char &separator, std::vector<std::string> &pieces)
{
    pieces.clear();
    std::string::size_type start = 0;
    while (start <= text.size()) {
        std::string::size_type end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        // Empty pieces are dropped: "a;;b" split at ';' gives "a" and "b".
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Signs and exponents are refused, while an empty text or a lone decimal point passes.
bool isOnlyNum(const std::string &text, const char &decimalPoint)
{
    bool pointSeen = false;
    for (char c : text) {
        if (c == decimalPoint) {
            if (pointSeen)
                return false;
            pointSeen = true;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

bool isStrBegin(const char *a, const char *b, unsigned lengthOfA, unsigned n)
{
    if (n > lengthOfA)
        return false;
    return std::strncmp(a, b, n) == 0;
}

bool findSubStr(const std::string &text, const std::string &sub, unsigned &pos)
{
    if (sub.size() > text.size())
        return false;
    const std::string::size_type found = text.find(sub);
    if (found == std::string::npos)
        return false;
    pos = unsigned(found);
    return true;
}

// Replaces the first occurrence only; an empty search text matches at 0, so the replacement goes
// in front.
void replaceSubStr(std::string &text, const std::string &what, const std::string &with)
{
    const std::string::size_type found = text.find(what);
    if (found != std::string::npos)
        text.replace(found, what.size(), with);
}

bool findCharPos(const std::string &text, unsigned from, const char &ch, unsigned &pos)
{
    if (from >= text.size())
        return false;
    const std::string::size_type found = text.find(ch, from);
    if (found == std::string::npos)
        return false;
    pos = unsigned(found);
    return true;
}

std::string longToS(long value)
{
    char buffer[16];
    // The 32-bit value needs at most 11 characters ("-2147483648") plus the NUL, which fits the
    // buffer.
    std::snprintf(buffer, sizeof buffer, "%d", std::int32_t(value));
    return buffer;
}

std::string doubleToS(double x, const char &decimalPoint, unsigned n)
{
    const double whole = std::trunc(x);
    std::string text;
    // A whole part of zero loses its sign in the integer conversion, so the minus of -0.25 is
    // written here.
    if (x < 0 && whole == 0)
        text = "-";
    text += longToS(long(whole));
    text += decimalPoint;
    if (n > 0) {
        const double fraction = std::fabs(x) - std::fabs(whole);
        // Digits are cut, not rounded, and padded with zeros to n places: 1.0625 with n = 3 gives
        // 62.5, then 62, then "1.062".
        const double digits = std::trunc(fraction * std::pow(10.0, double(n)));
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%0*.0f", int(n), digits);
        text += buffer;
    }
    return text;
}

int registerCOMObject(const char *) { return 0; }
int unregisterCOMObject(const char *) { return 0; }
int registerTypeLib(const char *) { return 0; }
int unregisterTypeLib(const char *) { return 0; }
}

char *myitoa(int value, char *buffer, int size)
{
    if (!buffer || size < 1 || size > 30)
        return nullptr;
    const int written = std::snprintf(buffer, size_t(size), "%d", value);
    // The size includes the NUL, so 123 needs 4. On this failure the buffer already holds a
    // shortened text.
    if (written < 0 || written + 1 > size)
        return nullptr;
    return buffer;
}

std::string HMIUnicodeToANSI(const wchar_t *text)
{
    if (!text)
        return std::string();
    std::mbstate_t state{};
    const wchar_t *src = text;
    // The first pass only measures, using the current C locale; a character it cannot convert
    // makes the whole result empty.
    const std::size_t length = std::wcsrtombs(nullptr, &src, 0, &state);
    if (length == std::size_t(-1))
        return std::string();
    std::string out(length, '\0');
    src = text;
    // The second pass must start from a fresh conversion state, as the measuring pass may have
    // changed it.
    state = std::mbstate_t{};
    std::wcsrtombs(&out[0], &src, length, &state);
    return out;
}

std::wstring HMIANSIToUnicode(const char *text)
{
    if (!text)
        return std::wstring();
    std::mbstate_t state{};
    const char *src = text;
    const std::size_t length = std::mbsrtowcs(nullptr, &src, 0, &state);
    if (length == std::size_t(-1))
        return std::wstring();
    std::wstring out(length, L'\0');
    src = text;
    state = std::mbstate_t{};
    std::mbsrtowcs(&out[0], &src, length, &state);
    return out;
}

void GVSearchFile::search(const std::vector<std::string> &dirs, const std::vector<std::string> &patterns,
                          std::vector<std::string> &result)
{
    result.clear();
    for (const std::string &dir : dirs) {
        std::string path = dir;
        if (path.empty() || (path.back() != '/' && path.back() != '\\'))
            path += '/';
        search(path.c_str(), patterns, result);
    }
}

void GVSearchFile::search(const char *, const std::vector<std::string> &, std::vector<std::string> &) {}

void GVSearchFile::search(const char *, const char *, std::vector<std::string> &) {}
