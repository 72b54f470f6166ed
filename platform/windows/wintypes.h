#pragma once

// The Windows types, constants and error slot that the runtime's Windows
// backends are written against. Plain C++: no Qt, no system headers beyond
// the standard ones, so any file may include it.

#include <cstdint>

typedef void *HANDLE;
typedef std::uint32_t DWORD;
typedef std::uint16_t WORD;
typedef int BOOL;
// 16 bits, as on Windows; wchar_t is 32 bits here.
typedef char16_t WCHAR;
typedef const char *LPCSTR;
typedef const WCHAR *LPCWSTR;
typedef WCHAR *LPWSTR;
typedef void *LPVOID;
typedef const void *LPCVOID;
typedef std::size_t SIZE_T;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)))

// Page protection of a mapping.
const DWORD PAGE_READONLY = 0x02;
const DWORD PAGE_READWRITE = 0x04;

// Access to a mapping and its views.
const DWORD FILE_MAP_WRITE = 0x0002;
const DWORD FILE_MAP_READ = 0x0004;
const DWORD FILE_MAP_ALL_ACCESS = 0xF001F;

const DWORD ERROR_SUCCESS = 0;
const DWORD ERROR_FILE_NOT_FOUND = 2;
const DWORD ERROR_ACCESS_DENIED = 5;
const DWORD ERROR_INVALID_HANDLE = 6;
const DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
const DWORD ERROR_INVALID_PARAMETER = 87;
const DWORD ERROR_ALREADY_EXISTS = 183;
const DWORD ERROR_FILENAME_EXCED_RANGE = 206;
const DWORD ERROR_INVALID_ADDRESS = 487;
const DWORD ERROR_MAPPED_ALIGNMENT = 1132;

// The calling thread's last error, as every call of this layer leaves it.
DWORD GetLastError();
void SetLastError(DWORD error);

// ASCII case-insensitive comparison: <0, 0 or >0.
int _stricmp(const char *a, const char *b);
