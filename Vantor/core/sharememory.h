#pragma once

#include <QtCore/QByteArray>

struct SharememoryHandle;

// A named System V shared memory segment that other processes of the same
// user can map. The key is derived from the name, so equal names meet.
// In the Windows runtime form it is a named file mapping of the Windows
// layer instead, kept in a SharememoryHandle.
class Sharememory
{
public:
    Sharememory();
    explicit Sharememory(const QByteArray &name);
    ~Sharememory();
    Sharememory(const Sharememory &) = delete;
    Sharememory &operator=(const Sharememory &) = delete;

    void init();
    QByteArray getName() const { return m_name; }
    void setName(const QByteArray &name);

    // Creates a new segment of `size` bytes, readable and writable by its
    // owner only; fails when one of that key exists, unless it is this
    // user's own and nobody has it attached: such a stale segment is
    // replaced. Does not attach.
    bool create(unsigned size);
    // Attaches the segment of this name; null when there is none, when
    // another user made or owns it, or when others may read or write it.
    void *open();
    // Marks the segment for removal once every process has detached. The
    // Windows form closes its mapping handle; the view stays mapped.
    void destroy();
    void resetHandle();
    void release();

    // The key of a name: low 32 bits of MurmurHash64A, seed 0xc70f6907.
    static qint32 keyOf(const QByteArray &name);
    static quint64 murmurHash64A(const char *data, size_t len, quint64 seed);

    // The Windows form's record; null in the Linux form and once released.
    const SharememoryHandle *windowsHandle() const { return m_winHandle; }

private:
    struct Handle
    {
        qint32 key = -1;
        qint32 id = -1;
        void *address = nullptr;
    };

    void *attach(qint32 key, bool created);
    bool createMapping(unsigned size);
    void *openMapping();
    void closeMapping();

    QByteArray m_name;
    Handle *m_handle = nullptr;
    SharememoryHandle *m_winHandle = nullptr;
};
