/*
 * Creates, maps and gives up a named memory block, through System V calls or, in the Windows form,
 * through a file mapping. Each form has its own record, made by init, and the public calls choose
 * between them by windowsForm. The usual order is create, open, destroy, release; a process that
 * only joins an existing block starts with open. Detaching and removing are separate steps:
 * release and resetHandle end this object's mapping, while only destroy marks a System V segment
 * for removal.
 */
#include "Vantor/core/sharememory.h"

#include "Vantor/core/sharememoryhandle.h"
#include "platform/windows/winmapping.h"
#include "kernel/items/gvglobal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

namespace {

void say(const char *line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    // Flushed at once, so the line is not lost in the buffer if the process is killed.
    std::fflush(stdout);
}

// Made by this user, owned by this user, and closed to everyone else. The
// owner alone proves nothing: a segment's creator may hand it to anyone.
bool mineOnly(const shmid_ds &info)
{
    const uid_t me = geteuid();
    // The mask covers the group and other bits: 0600 & 077 is 0 and passes, 0640 & 077 is 040 and
    // fails.
    return info.shm_perm.cuid == me && info.shm_perm.uid == me && (info.shm_perm.mode & 077) == 0;
}

// A segment of ours that no process has attached is left over by a runtime
// that was killed: remove it so that it can be made afresh. Gives whether
// it is gone.
bool removeStale(qint32 key)
{
    // Size 0 without IPC_CREAT only looks up an existing segment and never makes one.
    const int id = shmget(key, 0, 0);
    shmid_ds info;
    if (id == -1 || shmctl(id, IPC_STAT, &info) != 0 || !mineOnly(info))
        return false;
    if (info.shm_nattch != 0) {
        say("[Sharememory::create] the sharememory is still attached by another process, left alone.");
        return false;
    }
    if (shmctl(id, IPC_RMID, nullptr) != 0)
        return false;
    say("[Sharememory::create] removed a stale sharememory nobody had attached.");
    return true;
}

bool windowsForm()
{
    return GV_GLOBAL::IsWindowsForm();
}

inline quint64 shiftMix(quint64 v)
{
    return v ^ (v >> 47);
}

} // namespace

Sharememory::Sharememory()
{
    init();
}

Sharememory::Sharememory(const QByteArray &name) : m_name(name)
{
    init();
}

Sharememory::~Sharememory()
{
    release();
}

void Sharememory::init()
{
    // Makes only a record that is missing, so create and open can call this each time, also after
    // release, without losing a held mapping.
    if (windowsForm()) {
        if (!m_winHandle)
            m_winHandle = new SharememoryHandle;
    } else if (!m_handle) {
        m_handle = new Handle;
    }
}

void Sharememory::setName(const QByteArray &name)
{
    // The held mapping belongs to the old name; if it were kept, open would go on returning the
    // old block.
    resetHandle();
    m_name = name;
}

quint64 Sharememory::murmurHash64A(const char *data, size_t len, quint64 seed)
{
    const quint64 mul = (quint64(0xc6a4a793UL) << 32) + quint64(0x5bd1e995UL);
    // Rounds down to whole 8-byte blocks: for 13 bytes this is 8, and the remaining 5 go through
    // the tail step.
    const size_t aligned = len & ~size_t(7);
    quint64 hash = seed ^ (quint64(len) * mul);
    for (size_t i = 0; i < aligned; i += 8) {
        quint64 k = 0;
        // Going from the highest byte down makes byte 0 the lowest, whatever the host's byte order
        // or the data's alignment.
        for (int b = 7; b >= 0; --b)
            k = (k << 8) | quint8(data[i + b]);
        hash ^= shiftMix(k * mul) * mul;
        hash *= mul;
    }
    if (len & 7) {
        quint64 tail = 0;
        for (size_t b = len; b > aligned; --b)
            tail = (tail << 8) | quint8(data[b - 1]);
        hash ^= tail;
        hash *= mul;
    }
    hash = shiftMix(hash) * mul;
    return shiftMix(hash);
}

qint32 Sharememory::keyOf(const QByteArray &name)
{
    // Both processes must compute the same key, so a change to the hash or seed cuts them off from
    // each other. The cast can give a negative key; -1 means no key, and create and attach refuse
    // it.
    return qint32(quint32(murmurHash64A(name.constData(), size_t(name.size()), 0xc70f6907UL)));
}

bool Sharememory::createMapping(unsigned size)
{
    if (size == 0) {
        say("[Sharememory::create] can not create sharememory,size you pass must greater than 0.");
        return false;
    }
    if (m_winHandle->hMapping) {
        say("[Sharememory::create] the sharememory you want is existed.");
        return false;
    }
    m_winHandle->hMapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size,
                                               m_name.constData());
    // The call returns a valid handle for an existing name too, so only the last error tells a new
    // block from an old one.
    if (m_winHandle->hMapping && GetLastError() != ERROR_ALREADY_EXISTS)
        return true;
    // An existing block keeps its handle, so open() maps it.
    say("[Sharememory::create] create sharememory failed,maybe it is existed or an unkown error occurs.");
    return false;
}

void *Sharememory::openMapping()
{
    if (m_winHandle->pView)
        return m_winHandle->pView;
    if (!m_winHandle->hMapping) {
        m_winHandle->hMapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, m_name.constData());
        if (!m_winHandle->hMapping) {
            say("[Sharememory::open] open sharememory failed,maybe it is not existed.");
            return nullptr;
        }
    }
    // A length of 0 maps the block to its end, so open needs no size.
    m_winHandle->pView = MapViewOfFile(m_winHandle->hMapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    if (m_winHandle->pView)
        return m_winHandle->pView;
    say("[Sharememory::open] open sharememory failed with an unkown error occurs.");
    return nullptr;
}

// Unmaps the view and closes the handle; every path that forgets the
// record's values comes here, so no handle outlives its record.
void Sharememory::closeMapping()
{
    if (!m_winHandle)
        return;
    if (m_winHandle->pView)
        UnmapViewOfFile(m_winHandle->pView);
    if (m_winHandle->hMapping)
        CloseHandle(m_winHandle->hMapping);
    *m_winHandle = SharememoryHandle();
}

bool Sharememory::create(unsigned size)
{
    init();
    if (windowsForm())
        return createMapping(size);
    if (size == 0) {
        say("[Sharememory::create] can not create sharememory,size you pass must greater than 0.");
        return false;
    }
    if (m_handle->key != -1 && m_handle->id != -1) {
        say("[Sharememory::create] the sharememory you want is existed.");
        return false;
    }
    const qint32 key = keyOf(m_name);
    // Owner only: the table must not be readable or writable by other users.
    int id = key == -1 ? -1 : shmget(key, size, IPC_CREAT | IPC_EXCL | 0600);
    // The second try keeps IPC_EXCL: if another process makes the segment in between, this fails
    // instead of joining it.
    if (id == -1 && errno == EEXIST && removeStale(key))
        id = shmget(key, size, IPC_CREAT | IPC_EXCL | 0600);
    if (id == -1) {
        say("[Sharememory::create] create sharememory failed,maybe it is existed or an unkown error occurs.");
        return false;
    }
    m_handle->key = key;
    m_handle->id = id;
    return true;
}

// Looks the segment up by key and checks its owner and mode even when this object created it;
// created only selects the message. The record changes only on success.
void *Sharememory::attach(qint32 key, bool created)
{
    const int id = key == -1 ? -1 : shmget(key, 0, 0);
    if (id == -1) {
        say(created ? "[Sharememory::open] open sharememory failed with an unkown error occurs."
                    : "[Sharememory::open] open sharememory failed,maybe it is not existed.");
        return nullptr;
    }
    // Never map a segment that another user made under our name, nor one
    // that others may read or write.
    shmid_ds info;
    if (shmctl(id, IPC_STAT, &info) != 0 || info.shm_perm.uid != geteuid() || info.shm_perm.cuid != geteuid()) {
        say("[Sharememory::open] open sharememory failed,it belongs to another user.");
        return nullptr;
    }
    if (!mineOnly(info)) {
        say("[Sharememory::open] open sharememory failed,other users may read or write it.");
        return nullptr;
    }
    void *address = shmat(id, nullptr, 0);
    // shmat reports failure as -1, not as null.
    if (address == reinterpret_cast<void *>(-1)) {
        say(created ? "[Sharememory::open] open sharememory failed with an unkown error occurs."
                    : "[Sharememory::open] open sharememory failed,maybe it is not existed.");
        return nullptr;
    }
    m_handle->key = key;
    m_handle->id = id;
    m_handle->address = address;
    return address;
}

void *Sharememory::open()
{
    init();
    if (windowsForm())
        return openMapping();
    // A repeated open returns the same address, so the single shmdt in resetHandle or release is
    // enough.
    if (m_handle->address)
        return m_handle->address;
    const bool created = m_handle->key != -1 && m_handle->id != -1;
    return attach(created ? m_handle->key : keyOf(m_name), created);
}

// The System V record keeps its id and address, so the memory stays usable here until it is
// detached, and create refuses until resetHandle has cleared the record.
void Sharememory::destroy()
{
    if (m_winHandle && m_winHandle->hMapping) {
        CloseHandle(m_winHandle->hMapping);
        // Nulled so that closeMapping does not close the handle a second time.
        m_winHandle->hMapping = nullptr;
    }
    if (m_handle && m_handle->id != -1)
        shmctl(m_handle->id, IPC_RMID, nullptr);
}

// Detaches and blanks the records but keeps them allocated. The segment itself stays for other
// processes.
void Sharememory::resetHandle()
{
    closeMapping();
    if (!m_handle)
        return;
    if (m_handle->address)
        shmdt(m_handle->address);
    *m_handle = Handle();
}

// Also drops the id that destroy needs, so destroy has to come first when the segment is to go.
void Sharememory::release()
{
    closeMapping();
    delete m_winHandle;
    m_winHandle = nullptr;
    if (!m_handle)
        return;
    if (m_handle->address)
        shmdt(m_handle->address);
    delete m_handle;
    m_handle = nullptr;
}
