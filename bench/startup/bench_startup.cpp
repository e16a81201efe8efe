// Start-up harness: launches the program and the plain-Qt baseline
// (baseline_mdi.cpp) alternately, many times, on an X display (run it under
// xvfb-run), and reports the medians and their ratio:
//   launch -> welcome   fork to the welcome window's first paint flushed
//   return -> hub       Return pressed (XTest) as soon as the welcome window
//                       is drawn, to the hub (the baseline's child) drawn
//   launch -> hub       the two together
//   CPU to welcome/hub  CPU time the process used up to that mark (all its
//                       threads), less disturbed by a busy machine
//   system CPU, faults  of that, the kernel's share (clock ticks, so only
//                       their median over many runs means much) and the
//                       minor page faults, up to the welcome mark
//   memory              VmRSS and the [heap] mapping's resident size 3 s
//                       after the launch (--memory N runs each)
// Both programs write their marks to the pipe named by MARLVEN_STARTUP_MARKS
// (frame/StartupMarks.h); no window is searched for and nothing is polled.
//
//   bench_startup [--runs N] [--memory N] [--mode timing|welcome|hub]
//                 [--wrap "valgrind --tool=callgrind ..."] PROGRAM... BASELINE
//
// Several programs (e.g. two builds of marlven) are each compared with the
// last one, the baseline; every round launches each once, in a rotating
// order.
//
// --mode welcome / hub run each program once (no pairs) and end it with
// SIGTERM at that mark: with --wrap a callgrind run counts the instructions
// up to the mark.

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

long long nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// ---- Return through XTest (libX11 and libXtst loaded at run time) ----------
struct KeyPresser
{
    using OpenDisplay = void *(*)(const char *);
    using KeysymToKeycode = unsigned char (*)(void *, unsigned long);
    using Flush = int (*)(void *);
    using FakeKey = int (*)(void *, unsigned, int, unsigned long);
    void *display = nullptr;
    Flush flush = nullptr;
    FakeKey fakeKey = nullptr;
    unsigned returnKey = 0;

    bool open()
    {
        void *x11 = dlopen("libX11.so.6", RTLD_NOW);
        void *xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11 || !xtst)
            return false;
        auto openDisplay = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
        auto toKeycode = reinterpret_cast<KeysymToKeycode>(dlsym(x11, "XKeysymToKeycode"));
        flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
        fakeKey = reinterpret_cast<FakeKey>(dlsym(xtst, "XTestFakeKeyEvent"));
        if (!openDisplay || !toKeycode || !flush || !fakeKey)
            return false;
        display = openDisplay(nullptr);
        if (!display)
            return false;
        returnKey = toKeycode(display, 0xff0d); // XK_Return
        return returnKey != 0;
    }
    void pressReturn() const
    {
        fakeKey(display, returnKey, 1, 0);
        fakeKey(display, returnKey, 0, 0);
        flush(display);
    }
};

struct Run
{
    bool ok = false;
    double welcomeMs = 0, returnToHubMs = 0, launchToHubMs = 0;
    double welcomeCpuMs = 0, hubCpuMs = 0; // CPU time of all the process's threads
    double welcomeSysMs = 0, welcomeFaults = 0;
    long rssKb = 0, heapKb = 0;
};

enum class Mode { Timing, Memory, Welcome, Hub };

std::vector<std::string> split(const std::string &s)
{
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

long statusKb(pid_t pid, const char *key)
{
    FILE *f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, std::strlen(key)) == 0)
            kb = std::atol(line + std::strlen(key));
    std::fclose(f);
    return kb;
}

// CPU time so far of all threads of `pid`, from /proc/<pid>/task/*/schedstat
// (nanoseconds, unlike the 10 ms ticks of /proc/<pid>/stat).
double cpuMs(pid_t pid)
{
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d)) {
            if (e->d_name[0] == '.')
                continue;
            if (FILE *f = std::fopen((dir + "/" + e->d_name + "/schedstat").c_str(), "r")) {
                unsigned long long t = 0;
                if (std::fscanf(f, "%llu", &t) == 1)
                    ns += double(t);
                std::fclose(f);
            }
        }
        closedir(d);
    }
    return ns / 1e6;
}

// Minor faults and system time (ms) so far, from /proc/<pid>/stat.
void faultsAndSystemTime(pid_t pid, double &faults, double &systemMs)
{
    FILE *f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!f)
        return;
    char line[1024];
    const bool got = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    // The command name in parentheses may hold blanks: count fields after it.
    const char *p = got ? std::strrchr(line, ')') : nullptr;
    if (!p)
        return;
    std::istringstream in(p + 2);
    std::vector<std::string> field;
    for (std::string w; in >> w && field.size() < 13;)
        field.push_back(w);
    if (field.size() < 13)
        return;
    // Fields 3.. of stat: state ppid pgrp session tty tpgid flags minflt
    // cminflt majflt cmajflt utime stime.
    faults = std::atof(field[7].c_str());
    systemMs = std::atof(field[12].c_str()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// The resident size of the [heap] mapping (the malloc arena grown by brk).
long heapKb(pid_t pid)
{
    FILE *f = std::fopen(("/proc/" + std::to_string(pid) + "/smaps").c_str(), "r");
    if (!f)
        return -1;
    char line[512];
    bool inHeap = false;
    long kb = 0;
    while (std::fgets(line, sizeof line, f)) {
        // A mapping's first line starts with its address range ("start-end").
        const char *space = std::strchr(line, ' ');
        const char *dash = std::strchr(line, '-');
        if (space && dash && dash < space)
            inHeap = std::strstr(line, "[heap]") != nullptr;
        else if (inHeap && std::strncmp(line, "Rss:", 4) == 0)
            kb += std::atol(line + 4);
    }
    std::fclose(f);
    return kb;
}

// Reads marks until `want` arrives or the time runs out; returns its time.
long long waitMark(int fd, std::string &buffer, const std::string &want, int timeoutMs)
{
    const long long end = nowNs() + static_cast<long long>(timeoutMs) * 1000000LL;
    for (;;) {
        std::size_t nl;
        while ((nl = buffer.find('\n')) != std::string::npos) {
            const std::string line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            const auto pos = line.find(' ');
            if (pos != std::string::npos && line.substr(0, pos) == want)
                return std::atoll(line.c_str() + pos + 1);
        }
        const long long left = (end - nowNs()) / 1000000LL;
        if (left <= 0)
            return -1;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0)
            return -1;
        char chunk[256];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0)
            return -1;
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

Run launch(const std::string &program, const std::vector<std::string> &wrap, Mode mode, const KeyPresser *keys,
           int timeoutMs)
{
    Run run;
    int fds[2];
    if (pipe(fds) != 0)
        return run;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const long long t0 = nowNs();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("MARLVEN_STARTUP_MARKS", std::to_string(fds[1]).c_str(), 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        if (wrap.empty())
            dup2(null, 2);
        std::vector<std::string> args = wrap;
        for (std::string &word : split(program)) // a program may bring arguments: "baseline_mdi --splash"
            args.push_back(std::move(word));
        std::vector<char *> argv;
        for (std::string &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string buffer;
    const long long welcome = waitMark(fds[0], buffer, "welcome", timeoutMs);
    if (welcome > 0) {
        run.welcomeMs = double(welcome - t0) / 1e6;
        run.welcomeCpuMs = cpuMs(pid);
        faultsAndSystemTime(pid, run.welcomeFaults, run.welcomeSysMs);
        run.ok = true;
        if (mode == Mode::Timing || mode == Mode::Hub) {
            const long long pressed = nowNs();
            keys->pressReturn();
            const long long hub = waitMark(fds[0], buffer, "hub", timeoutMs);
            run.ok = hub > 0;
            run.returnToHubMs = double(hub - pressed) / 1e6;
            run.launchToHubMs = double(hub - t0) / 1e6;
            run.hubCpuMs = cpuMs(pid);
        } else if (mode == Mode::Memory) {
            const long long at = t0 + 3000000000LL;
            while (nowNs() < at)
                usleep(static_cast<useconds_t>(std::max(1LL, (at - nowNs()) / 1000)));
            run.rssKb = statusKb(pid, "VmRSS:");
            run.heapKb = heapKb(pid);
        }
    }
    close(fds[0]);
    // SIGTERM lets a callgrind wrapper write its counts.
    kill(pid, wrap.empty() ? SIGKILL : SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return run;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void report(const char *what, const std::vector<double> &ours, const std::vector<double> &base, const char *unit)
{
    const double a = median(ours), b = median(base);
    std::printf("%-18s program %9.2f %s   baseline %9.2f %s   ratio %.3f   (n=%zu/%zu, min %.2f/%.2f)\n", what, a, unit,
                b, unit, b > 0 ? a / b : 0.0, ours.size(), base.size(),
                ours.empty() ? 0 : *std::min_element(ours.begin(), ours.end()),
                base.empty() ? 0 : *std::min_element(base.begin(), base.end()));
}
} // namespace

int main(int argc, char *argv[])
{
    int runs = 20, memoryRuns = 0, timeoutMs = 60000;
    Mode mode = Mode::Timing;
    std::vector<std::string> wrap, programs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (a == "--memory" && i + 1 < argc)
            memoryRuns = std::atoi(argv[++i]);
        else if (a == "--wrap" && i + 1 < argc)
            wrap = split(argv[++i]);
        else if (a == "--timeout" && i + 1 < argc)
            timeoutMs = std::atoi(argv[++i]);
        else if (a == "--mode" && i + 1 < argc) {
            const std::string m = argv[++i];
            mode = m == "welcome" ? Mode::Welcome : m == "hub" ? Mode::Hub : Mode::Timing;
        } else
            programs.push_back(a);
    }
    if (programs.size() < 2) {
        std::fprintf(stderr, "usage: bench_startup [--runs N] [--memory N] [--mode timing|welcome|hub] "
                             "[--wrap CMD] PROGRAM... BASELINE\n");
        return 2;
    }
    KeyPresser keys;
    if ((mode == Mode::Timing || mode == Mode::Hub) && !keys.open()) {
        std::fprintf(stderr, "bench_startup: needs an X display with XTest (libX11, libXtst)\n");
        return 2;
    }
    if (mode == Mode::Welcome || mode == Mode::Hub) {
        for (const std::string &p : programs) {
            const Run r = launch(p, wrap, mode, &keys, timeoutMs);
            std::printf("%s: %s welcome %.1f ms hub %.1f ms\n", p.c_str(), r.ok ? "ok" : "FAILED", r.welcomeMs,
                        r.launchToHubMs);
        }
        return 0;
    }

    std::map<std::size_t, std::vector<double>> welcome, returnHub, launchHub, welcomeCpu, hubCpu, welcomeSys,
        welcomeFaults, rss, heap;
    const std::size_t n = programs.size();
    // Rounds in a rotating order, so that drift on a shared machine hits all.
    for (int i = 0; i < runs; ++i)
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t side = (k + std::size_t(i)) % n;
            const Run r = launch(programs[side], {}, Mode::Timing, &keys, timeoutMs);
            if (!r.ok) {
                std::fprintf(stderr, "run %d of %s failed\n", i, programs[side].c_str());
                continue;
            }
            welcome[side].push_back(r.welcomeMs);
            returnHub[side].push_back(r.returnToHubMs);
            launchHub[side].push_back(r.launchToHubMs);
            welcomeCpu[side].push_back(r.welcomeCpuMs);
            hubCpu[side].push_back(r.hubCpuMs);
            welcomeSys[side].push_back(r.welcomeSysMs);
            welcomeFaults[side].push_back(r.welcomeFaults);
        }
    for (int i = 0; i < memoryRuns; ++i)
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t side = (k + std::size_t(i)) % n;
            const Run r = launch(programs[side], {}, Mode::Memory, &keys, timeoutMs);
            if (r.ok) {
                rss[side].push_back(double(r.rssKb) / 1024);
                heap[side].push_back(double(r.heapKb) / 1024);
            }
        }
    const std::size_t base = n - 1;
    std::printf("baseline: %s\n", programs[base].c_str());
    for (std::size_t p = 0; p < base; ++p) {
        std::printf("program:  %s\n", programs[p].c_str());
        if (runs > 0) {
            report("launch -> welcome", welcome[p], welcome[base], "ms");
            report("return -> hub", returnHub[p], returnHub[base], "ms");
            report("launch -> hub", launchHub[p], launchHub[base], "ms");
            report("CPU to welcome", welcomeCpu[p], welcomeCpu[base], "ms");
            report("CPU to hub", hubCpu[p], hubCpu[base], "ms");
            report("system CPU to welc", welcomeSys[p], welcomeSys[base], "ms");
            report("faults to welcome", welcomeFaults[p], welcomeFaults[base], "");
        }
        if (memoryRuns > 0) {
            report("VmRSS at 3 s", rss[p], rss[base], "MB");
            report("heap at 3 s", heap[p], heap[base], "MB");
        }
    }
    return 0;
}
