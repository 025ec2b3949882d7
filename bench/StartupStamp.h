// The start-up probes print, when the drawing panel has been painted for the
// first time, the monotonic clock in nanoseconds and end at once. The paint
// benchmark and the start-up pairs (startup_pairs.cpp) start them and take
// the time from just before the start.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

inline long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

[[noreturn]] inline void StampFirstPaintAndEnd()
{
    std::printf("%lld\n", MonotonicNanoseconds());
    std::fflush(stdout);
    _exit(0);
}

// The path of a program beside the running one.
inline std::string Sibling(const char* name)
{
    char path[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string self(path, n > 0 ? static_cast<std::size_t>(n) : 0);
    return self.substr(0, self.rfind('/') + 1) + name;
}

// Starts a probe (with the environment `environment`) and returns the
// milliseconds until its first paint, or a negative number when it did not
// report one.
inline double StartUntilFirstPaint(const std::string& program, char** environment)
{
    int out[2];
    if (pipe(out) != 0)
        return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    const long long start = MonotonicNanoseconds();
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environment);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed) {
        close(out[0]);
        return -1.0;
    }
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const long long painted = std::atoll(text.c_str());
    return painted > start ? (painted - start) / 1e6 : -1.0;
}
