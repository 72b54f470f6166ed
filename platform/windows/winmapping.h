#pragma once

// Named memory mappings that other processes of the same user can open,
// made of POSIX shared memory. An object lives while any process holds a
// handle to it or a view of it; each holder keeps a shared lock on it, so a
// name whose holders have all gone (a process killed) is stale, and the
// next create or open of it removes it. Objects are private to their user:
// mode 0600, and a name made by another user is refused with
// ERROR_ACCESS_DENIED.

#include "platform/windows/wintypes.h"

struct SECURITY_ATTRIBUTES;

// hFile must be INVALID_HANDLE_VALUE (page-file backed). A fresh object
// leaves error 0; an existing name gives a handle to it with error 183 and
// keeps its size; size 0 fails with ERROR_INVALID_PARAMETER. A null or empty
// name makes an object nobody else can open.
HANDLE CreateFileMappingA(HANDLE hFile, SECURITY_ATTRIBUTES *attributes, DWORD protect,
                          DWORD maximumSizeHigh, DWORD maximumSizeLow, LPCSTR name);
// Null with ERROR_FILE_NOT_FOUND when no live object has the name.
HANDLE OpenFileMappingA(DWORD desiredAccess, BOOL inheritHandle, LPCSTR name);
// Offsets are multiples of 65536; a length of 0 maps to the end.
LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow,
                     SIZE_T numberOfBytesToMap);
BOOL UnmapViewOfFile(LPCVOID baseAddress);
BOOL CloseHandle(HANDLE handle);
