#pragma once
// Runs a piece of work in a child process under a time and a memory bound,
// so that a hostile input that would hang or swallow memory fails its test
// in seconds. The test then repeats the work itself, now known to end, and
// judges what it gave.

#include <cstdio>
#include <functional>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define GV_BOUNDED_RUN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GV_BOUNDED_RUN_ASAN 1
#endif
#endif

struct BoundedOutcome
{
    bool finished = false; // ended by itself within both bounds
    int signal = 0;        // what stopped it otherwise (SIGALRM: time)
};

inline BoundedOutcome BoundedRun(const std::function<void()>& work, unsigned seconds, long long extraBytes)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0)
        return {};
    if (pid == 0) {
#if !defined(GV_BOUNDED_RUN_ASAN)
        // The address space in use now plus the allowance; a sanitizer
        // reserves its shadow memory up front, so there only time counts.
        long pages = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(f);
        }
        const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + rlim_t(extraBytes);
        const rlimit lim{ limit, limit };
        setrlimit(RLIMIT_AS, &lim);
#endif
        alarm(seconds);
        work();
        _exit(0);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return {};
    BoundedOutcome out;
    out.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    out.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return out;
}
