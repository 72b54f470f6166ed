/*
 * Keeps a separate last error per thread and compares strings with only A-Z folded.
 */
#include "platform/windows/wintypes.h"

namespace {

thread_local DWORD lastError = ERROR_SUCCESS;

int lower(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

} // namespace

DWORD GetLastError()
{
    return lastError;
}

void SetLastError(DWORD error)
{
    lastError = error;
}

int _stricmp(const char *a, const char *b)
{
    // Unsigned bytes make values above 0x7F sort after ASCII, whatever char's sign.
    const unsigned char *p = reinterpret_cast<const unsigned char *>(a);
    const unsigned char *q = reinterpret_cast<const unsigned char *>(b);
    for (;; ++p, ++q) {
        const int d = lower(*p) - lower(*q);
        if (d != 0 || *p == 0)
            return d;
    }
}
