#pragma once
// Faults made real for tests: a disk that is nearly full, a process that
// hangs or is killed at a chosen moment.
#include <chrono>
#include <functional>
#include <thread>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace testsupport {

// While it lives, no regular file this process writes may grow past `bytes`
// (a negative size changes nothing): a write reaching the limit is cut short
// and the next one fails with an error instead of a signal, as on a disk with
// only that much room left.
struct FileSizeLimit
{
    rlimit saved{};
    struct sigaction action
    {};
    bool set = false;
    explicit FileSizeLimit(long bytes)
    {
        if (bytes < 0 || getrlimit(RLIMIT_FSIZE, &saved) != 0)
            return;
        struct sigaction ignore
        {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &action);
        rlimit limited = saved;
        limited.rlim_cur = rlim_t(bytes);
        set = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        if (!set)
            return;
        setrlimit(RLIMIT_FSIZE, &saved);
        sigaction(SIGXFSZ, &action, nullptr);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
};

// Runs fn under a FileSizeLimit of `bytes`.
template <typename Fn>
auto withFileSizeLimit(rlim_t bytes, Fn fn)
{
    const FileSizeLimit limit{long(bytes)};
    return fn();
}

struct ChildOutcome
{
    bool exited = false; // ended by itself, with exitCode
    int exitCode = -1;
    bool killed = false; // stopped by us before it ended
    std::chrono::microseconds took{};
};

// Runs fn in a forked child whose exit code is fn's result. The child is
// killed once `limit` has passed without it ending (a hang), or at `limit`
// exactly when killAtLimit is set (a kill at a chosen moment).
inline ChildOutcome runInChild(const std::function<int()> &fn, std::chrono::microseconds limit,
                               bool killAtLimit = false)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0)
        _exit(fn());
    ChildOutcome outcome;
    int status = 0;
    if (killAtLimit) {
        const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(limit);
        timespec t{time_t(wait.count() / 1000000000), long(wait.count() % 1000000000)};
        while (nanosleep(&t, &t) != 0) {
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    } else {
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (Clock::now() - start > limit) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    outcome.took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    outcome.exited = WIFEXITED(status);
    outcome.exitCode = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return outcome;
}

// A child process doing fn, for as long as this object lives.
class BackgroundChild
{
public:
    explicit BackgroundChild(const std::function<void()> &fn) : m_pid(fork())
    {
        if (m_pid == 0) {
            fn();
            _exit(0);
        }
    }
    ~BackgroundChild()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    BackgroundChild(const BackgroundChild &) = delete;
    BackgroundChild &operator=(const BackgroundChild &) = delete;

private:
    pid_t m_pid;
};

} // namespace testsupport
