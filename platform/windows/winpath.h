#pragma once

// Long path names. Files here have no short form, so the long name of an
// existing path is the path as given; separators are '/'.

#include "platform/windows/wintypes.h"

// The length copied, without the NUL; when the buffer is too small, the
// size it needs with the NUL; 0 with ERROR_FILE_NOT_FOUND for a missing path.
// shortPath and longPath may be the same buffer.
DWORD GetLongPathNameW(LPCWSTR shortPath, LPWSTR longPath, DWORD bufferLength);
