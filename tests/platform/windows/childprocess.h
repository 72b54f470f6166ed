#pragma once

// Second processes for the layer's tests: a forked child runs a function,
// reports one byte through a pipe, and either ends or stays until killed.

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QList>

#include <functional>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace WinTest {

struct Child
{
    pid_t pid = -1;
    char said = 0;
};

// Children not reaped yet; a failed check must not leave one waiting.
inline QList<pid_t> &liveChildren()
{
    static QList<pid_t> pids;
    return pids;
}

// Runs work in a child; its answer goes to the parent. With stay the child
// waits to be killed afterwards (holding what it made), else it ends with
// status 0.
inline Child runChild(const std::function<char()> &work, bool stay)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return Child();
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        // The test runner's output must not stay open in a child it never waits for.
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        const char answer = work();
        if (::write(pipeFds[1], &answer, 1) != 1)
            _exit(3);
        if (!stay)
            _exit(0);
        for (;;)
            pause();
    }
    ::close(pipeFds[1]);
    Child child;
    child.pid = pid;
    liveChildren().append(pid);
    if (::read(pipeFds[0], &child.said, 1) != 1)
        child.said = 0;
    ::close(pipeFds[0]);
    return child;
}

// Ends the child and gives its exit status, or -1 when it was killed.
inline int reap(const Child &child, bool kill9)
{
    if (child.pid <= 0)
        return -2;
    if (kill9)
        kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    liveChildren().removeAll(child.pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// For a test's cleanup: kills and reaps what a failed check left.
inline void killLeftChildren()
{
    for (pid_t pid : liveChildren()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    liveChildren().clear();
}

// Where POSIX shared memory objects show as files; names escaped as the
// layer does.
inline QString shmPath(const QByteArray &name)
{
    return QStringLiteral("/dev/shm/gvwin.") + QString::fromLatin1(name.toPercentEncoding(QByteArray(), "~"));
}

inline QByteArray uniqueName(const char *suffix)
{
    return QByteArray("tst_win.") + QByteArray::number(getpid()) + '.' + suffix;
}

// Drops to the nobody user; false when that is not possible.
inline bool becomeNobody()
{
    return setresgid(65534, 65534, 65534) == 0 && setresuid(65534, 65534, 65534) == 0;
}

} // namespace WinTest
