// The mapping and long-path answers that callers rely on, in one program
// that builds against this tree's Windows layer or, with a Windows
// compiler, against the real system; both must answer alike. Prints one
// line per failed check; the exit code is the number of failures.
#ifdef _WIN32
#include <windows.h>
#else
#include "platform/windows/winapi.h"
#endif

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int failures = 0;

// The condition is evaluated before the call, so the error printed is the one left by the last
// system call in it.
void check(bool ok, const char *what)
{
    if (!ok) {
        std::printf("FAIL %s (last error %lu)\n", what, static_cast<unsigned long>(GetLastError()));
        ++failures;
    }
}

// Widens byte by byte, which is right for ASCII only; the names used here are ASCII apart from
// what the tag may bring.
std::vector<WCHAR> wide(const std::string &s)
{
    std::vector<WCHAR> out(s.begin(), s.end());
    out.push_back(0);
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    // The tag keeps the names of probes running at the same time apart, as long as each gets its
    // own.
    const std::string tag = argc > 1 ? argv[1] : "0";
    const std::string name = "winprobe." + tag;
    const std::string missing = "winprobe.missing." + tag;

    // A stale nonzero error, so the next check passes only if a successful create resets it to 0.
    SetLastError(77);
    HANDLE first = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, name.c_str());
    check(first != nullptr && GetLastError() == 0, "fresh create leaves error 0");
    HANDLE second = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 8192, name.c_str());
    check(second != nullptr && GetLastError() == ERROR_ALREADY_EXISTS, "create of an existing name gives 183");
    // A length of 0 maps the whole object from the offset on.
    char *a = static_cast<char *>(MapViewOfFile(first, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    char *b = static_cast<char *>(MapViewOfFile(second, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    check(a != nullptr && b != nullptr, "views of both handles");
    if (a && b) {
        // "shared" takes 7 bytes with its NUL, so it ends at 4007, inside the 4096 bytes of the
        // first create.
        std::strcpy(b + 4000, "shared");
        check(std::strcmp(a + 4000, "shared") == 0, "both views show one block");
    }
    SetLastError(0);
    check(OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, missing.c_str()) == nullptr
              && GetLastError() == ERROR_FILE_NOT_FOUND,
          "open of a missing name gives null and 2");
    // A mapped view keeps the object alive just as an open handle does, so both views and both
    // handles must go before the name can be expected to vanish.
    if (a)
        UnmapViewOfFile(a);
    if (b)
        UnmapViewOfFile(b);
    check(CloseHandle(first) && CloseHandle(second), "handles close");
    SetLastError(0);
    check(OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name.c_str()) == nullptr
              && GetLastError() == ERROR_FILE_NOT_FOUND,
          "the name goes with its last holder");

    // A relative name, so the file is made in the working directory.
    const std::string file = "winprobe." + tag + ".txt";
    if (FILE *f = std::fopen(file.c_str(), "w"))
        std::fclose(f);
    std::vector<WCHAR> path = wide(file);
    std::vector<WCHAR> out(300);
    const DWORD n = static_cast<DWORD>(file.size());
    check(GetLongPathNameW(path.data(), out.data(), 300) == n, "long path: the length without the NUL");
    // With the tag "0" the name has 14 characters: the roomy call returns 14, while a size of 14
    // lacks room for the NUL and returns 15.
    check(GetLongPathNameW(path.data(), out.data(), n) == n + 1, "long path: a small buffer gives the size needed");
    std::remove(file.c_str());
    std::vector<WCHAR> gone = wide("winprobe.none." + tag + ".txt");
    SetLastError(0);
    check(GetLongPathNameW(gone.data(), out.data(), 300) == 0 && GetLastError() == ERROR_FILE_NOT_FOUND,
          "long path of a missing file: 0 and 2");
    return failures;
}
