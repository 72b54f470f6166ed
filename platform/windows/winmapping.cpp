#include "platform/windows/winmapping.h"

#include "platform/windows/wincalls.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// Every holder of a named object (each handle, and each view through the
// handle's open file description) keeps an open file description of it with
// a read lock on its first byte. The lock goes with the last descriptor of
// that description, also when the process dies. Whoever gets a write lock
// on that byte therefore knows that nobody holds the object any more.
//
// Creating takes the write lock first and converts it to a read lock once
// the object has its size (lock conversion is atomic), so nobody mistakes a
// half-made object for a stale one. Whoever removes an object does it while
// holding the write lock; a process that opened the name meanwhile finds,
// once it has its read lock, that the name now means another object or
// none, and starts again.

namespace {

const char kPrefix[] = "/gvwin.";
const int kMaxTries = 16;
const std::uint64_t kGranularity = 65536;

// One open file description of an object.
struct Object
{
    int fd = -1;
    std::string shmName; // empty: unnamed
    bool writable = true;

    ~Object();
};

struct Handle
{
    std::shared_ptr<Object> object;
};

struct View
{
    std::shared_ptr<Object> object;
    std::size_t length = 0;
};

std::mutex registryLock;
std::set<Handle *> handles;
std::map<const void *, View> views;

bool lockFirstByte(int fd, short type, bool wait)
{
    struct flock lock;
    std::memset(&lock, 0, sizeof lock);
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    for (;;) {
        if (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

// Whether the name still means the object behind fd.
bool stillNamed(int fd, const std::string &shmName)
{
    const int other = shm_open(shmName.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (other == -1)
        return false;
    struct stat a, b;
    const bool same = fstat(fd, &a) == 0 && fstat(other, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    ::close(other);
    return same;
}

// Made by this user and closed to everyone else.
bool ours(int fd)
{
    struct stat info;
    return fstat(fd, &info) == 0 && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

Object::~Object()
{
    if (fd == -1)
        return;
    // The last holder anywhere removes the name at once; otherwise the next
    // create or open finds it stale.
    if (!shmName.empty() && lockFirstByte(fd, F_WRLCK, false) && stillNamed(fd, shmName))
        shm_unlink(shmName.c_str());
    ::close(fd);
}

// "runtime.rtdb" -> "/gvwin.runtime.rtdb"; anything but letters, digits,
// '.', '_' and '-' is written as %XX. "Local\" is the namespace names are
// in anyway.
bool shmNameOf(const char *name, std::string &out)
{
    if (std::strncmp(name, "Local\\", 6) == 0)
        name += 6;
    out = kPrefix;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(name); *p; ++p) {
        const unsigned char c = *p;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_'
            || c == '-') {
            out += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out.size() < NAME_MAX;
}

HANDLE newHandle(std::shared_ptr<Object> object)
{
    auto *handle = new Handle{std::move(object)};
    std::lock_guard<std::mutex> guard(registryLock);
    handles.insert(handle);
    return handle;
}

// A live object of this name opened for reading and writing, read-locked;
// null and the error otherwise. Removes a stale one it finds.
std::shared_ptr<Object> openNamed(const std::string &shmName, DWORD &error)
{
    for (int attempt = 0; attempt < kMaxTries; ++attempt) {
        const int fd = shm_open(shmName.c_str(), O_RDWR | O_CLOEXEC, 0);
        if (fd == -1) {
            error = errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
            return nullptr;
        }
        auto object = std::make_shared<Object>();
        object->fd = fd;
        if (!ours(fd)) {
            object->shmName.clear(); // never remove another user's name
            error = ERROR_ACCESS_DENIED;
            return nullptr;
        }
        if (lockFirstByte(fd, F_WRLCK, false)) {
            // Nobody holds it: left by a process that died.
            if (stillNamed(fd, shmName))
                shm_unlink(shmName.c_str());
            error = ERROR_FILE_NOT_FOUND;
            return nullptr;
        }
        if (!lockFirstByte(fd, F_RDLCK, true)) {
            error = ERROR_ACCESS_DENIED;
            return nullptr;
        }
        object->shmName = shmName;
        if (stillNamed(fd, shmName)) {
            error = ERROR_SUCCESS;
            return object;
        }
        object->shmName.clear(); // removed meanwhile: not ours to remove again
    }
    error = ERROR_ACCESS_DENIED;
    return nullptr;
}

// A fresh object of that size, read-locked; null when the name exists
// (error 183) or on failure.
std::shared_ptr<Object> createNamed(const std::string &shmName, std::uint64_t size, DWORD &error)
{
    const int fd = shm_open(shmName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd == -1) {
        error = errno == EEXIST ? ERROR_ALREADY_EXISTS : ERROR_ACCESS_DENIED;
        return nullptr;
    }
    auto object = std::make_shared<Object>();
    object->fd = fd;
    // Someone who took it for stale has it: that one removes the name.
    if (!lockFirstByte(fd, F_WRLCK, false) || !stillNamed(fd, shmName)) {
        error = ERROR_ALREADY_EXISTS;
        return nullptr;
    }
    object->shmName = shmName;
    if (fchmod(fd, 0600) != 0 || ftruncate(fd, off_t(size)) != 0 || !lockFirstByte(fd, F_RDLCK, false)) {
        error = errno == ENOSPC || errno == EFBIG ? ERROR_NOT_ENOUGH_MEMORY : ERROR_ACCESS_DENIED;
        return nullptr; // the destructor removes the half-made name
    }
    error = ERROR_SUCCESS;
    return object;
}

std::shared_ptr<Object> createUnnamed(std::uint64_t size, DWORD &error)
{
    const int fd = memfd_create("gvwin", MFD_CLOEXEC);
    if (fd == -1) {
        error = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    auto object = std::make_shared<Object>();
    object->fd = fd;
    if (ftruncate(fd, off_t(size)) != 0) {
        error = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    error = ERROR_SUCCESS;
    return object;
}

Handle *lookUp(HANDLE h)
{
    auto *handle = static_cast<Handle *>(h);
    std::lock_guard<std::mutex> guard(registryLock);
    return handles.count(handle) ? handle : nullptr;
}

} // namespace

HANDLE CreateFileMappingA(HANDLE hFile, SECURITY_ATTRIBUTES *, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCSTR name)
{
    GvWinCount(GVWIN_CREATE_FILE_MAPPING);
    const std::uint64_t size = (std::uint64_t(maximumSizeHigh) << 32) | maximumSizeLow;
    if (hFile != INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_HANDLE); // only page-file backed mappings here
        return nullptr;
    }
    if ((protect != PAGE_READWRITE && protect != PAGE_READONLY) || size == 0 || size > std::uint64_t(LLONG_MAX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    DWORD error = ERROR_SUCCESS;
    if (!name || !*name) {
        std::shared_ptr<Object> object = createUnnamed(size, error);
        if (!object) {
            SetLastError(error);
            return nullptr;
        }
        object->writable = protect == PAGE_READWRITE;
        SetLastError(ERROR_SUCCESS);
        return newHandle(std::move(object));
    }
    std::string shmName;
    if (!shmNameOf(name, shmName)) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return nullptr;
    }
    for (int attempt = 0; attempt < kMaxTries; ++attempt) {
        if (std::shared_ptr<Object> object = createNamed(shmName, size, error)) {
            object->writable = protect == PAGE_READWRITE;
            SetLastError(ERROR_SUCCESS);
            return newHandle(std::move(object));
        }
        if (error != ERROR_ALREADY_EXISTS)
            break;
        if (std::shared_ptr<Object> object = openNamed(shmName, error)) {
            object->writable = protect == PAGE_READWRITE;
            SetLastError(ERROR_ALREADY_EXISTS);
            return newHandle(std::move(object));
        }
        // Gone or stale (and removed) since: make it afresh.
        if (error != ERROR_FILE_NOT_FOUND)
            break;
    }
    SetLastError(error);
    return nullptr;
}

HANDLE OpenFileMappingA(DWORD desiredAccess, BOOL, LPCSTR name)
{
    GvWinCount(GVWIN_OPEN_FILE_MAPPING);
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string shmName;
    if (!shmNameOf(name, shmName)) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return nullptr;
    }
    DWORD error = ERROR_SUCCESS;
    std::shared_ptr<Object> object = openNamed(shmName, error);
    if (!object) {
        SetLastError(error);
        return nullptr;
    }
    object->writable = (desiredAccess & FILE_MAP_WRITE) != 0;
    SetLastError(ERROR_SUCCESS);
    return newHandle(std::move(object));
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow,
                     SIZE_T numberOfBytesToMap)
{
    GvWinCount(GVWIN_MAP_VIEW_OF_FILE);
    Handle *handle = lookUp(mapping);
    if (!handle) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const bool write = (desiredAccess & FILE_MAP_WRITE) != 0;
    if ((write && !handle->object->writable) || !(desiredAccess & (FILE_MAP_WRITE | FILE_MAP_READ))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const std::uint64_t offset = (std::uint64_t(offsetHigh) << 32) | offsetLow;
    if (offset % kGranularity != 0) {
        SetLastError(ERROR_MAPPED_ALIGNMENT);
        return nullptr;
    }
    struct stat info;
    if (fstat(handle->object->fd, &info) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const std::uint64_t size = std::uint64_t(info.st_size);
    if (offset >= size || numberOfBytesToMap > size - offset) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const std::size_t length = numberOfBytesToMap ? numberOfBytesToMap : std::size_t(size - offset);
    void *address = mmap(nullptr, length, write ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED,
                         handle->object->fd, off_t(offset));
    if (address == MAP_FAILED) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(registryLock);
    views[address] = View{handle->object, length};
    return address;
}

BOOL UnmapViewOfFile(LPCVOID baseAddress)
{
    GvWinCount(GVWIN_UNMAP_VIEW_OF_FILE);
    View view;
    {
        std::lock_guard<std::mutex> guard(registryLock);
        auto it = views.find(baseAddress);
        if (it == views.end()) {
            SetLastError(ERROR_INVALID_ADDRESS);
            return FALSE;
        }
        view = it->second;
        views.erase(it);
    }
    munmap(const_cast<void *>(baseAddress), view.length);
    return TRUE;
}

BOOL CloseHandle(HANDLE h)
{
    GvWinCount(GVWIN_CLOSE_HANDLE);
    auto *handle = static_cast<Handle *>(h);
    {
        std::lock_guard<std::mutex> guard(registryLock);
        if (!handles.erase(handle)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
    }
    delete handle;
    return TRUE;
}

unsigned long GvWinOpenHandles()
{
    std::lock_guard<std::mutex> guard(registryLock);
    return static_cast<unsigned long>(handles.size());
}

unsigned long GvWinMappedViews()
{
    std::lock_guard<std::mutex> guard(registryLock);
    return static_cast<unsigned long>(views.size());
}
