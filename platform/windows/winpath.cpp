/*
 * Checks that a UTF-16 path exists by passing its UTF-8 form to stat, then copies the original
 * units unchanged. Lengths count 16-bit units, not characters or UTF-8 bytes.
 */
#include "platform/windows/winpath.h"

#include "platform/windows/wincalls.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <sys/stat.h>

namespace {

std::size_t length16(LPCWSTR s)
{
    std::size_t n = 0;
    while (s[n])
        ++n;
    return n;
}

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string toUtf8(LPCWSTR s, std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            // Each surrogate carries 10 bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            // The extra increment then skips the low half.
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

DWORD GetLongPathNameW(LPCWSTR shortPath, LPWSTR longPath, DWORD bufferLength)
{
    GvWinCount(GVWIN_GET_LONG_PATH_NAME);
    if (!shortPath) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::size_t n = length16(shortPath);
    struct stat info;
    if (n == 0 || stat(toUtf8(shortPath, n).c_str(), &info) != 0) {
        // With an empty path stat was never called, so errno would be left over from something
        // else and is not consulted.
        SetLastError(n != 0 && errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
        return 0;
    }
    // The length n excludes the NUL, so a buffer of exactly n is too small: a 4-unit path needs 5.
    if (!longPath || bufferLength <= n)
        return DWORD(n + 1);
    // The buffers may be one.
    std::memmove(longPath, shortPath, (n + 1) * sizeof(WCHAR));
    return DWORD(n);
}
