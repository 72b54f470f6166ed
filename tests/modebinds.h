#pragma once

// Root writes into a read-only folder: its capability to override file
// modes lets it. While a ModeBinds lives, the calling thread runs without
// that capability, so a folder's or a file's mode binds it as it binds any
// other user; a test of a refused write then runs where CI runs (as root).
// For other users nothing changes. Capabilities belong to a thread: the
// write under test must be made on the thread that made the ModeBinds.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class ModeBinds
{
public:
    ModeBinds()
    {
        if (geteuid() != 0) {
            m_binds = true;
            return;
        }
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct less[2] = {m_saved[0], m_saved[1]};
        less[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
        m_dropped = syscall(SYS_capset, &m_header, less) == 0;
        m_binds = m_dropped;
    }
    ~ModeBinds()
    {
        if (m_dropped)
            syscall(SYS_capset, &m_header, m_saved);
    }
    ModeBinds(const ModeBinds &) = delete;
    ModeBinds &operator=(const ModeBinds &) = delete;

    // True when modes bind this thread now.
    bool binds() const { return m_binds; }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
    bool m_binds = false;
};
