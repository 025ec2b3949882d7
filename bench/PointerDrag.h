// A slider dragged by real pointer motion (XTEST) over its length and back,
// and the process's CPU time that it takes: the drag benchmarks'
// (bench_paint.cpp, bench_link_drag.cpp) common part. X11 only.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>
#include <wx/slider.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "EventWaits.h"
#include "Timing.h"

// The process's CPU time so far (user and system, all threads).
inline double ProcessCpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The X server's process (Xvfb or Xorg) that serves $DISPLAY, found once
// among the processes by its name and its display argument; 0 if none.
inline long ServerProcess()
{
    static const long found = [] {
        const char* display = std::getenv("DISPLAY");
        if (!display)
            return 0L;
        std::string number(display);
        number = number.substr(0, number.find('.'));
        DIR* proc = opendir("/proc");
        if (!proc)
            return 0L;
        long pid = 0;
        while (dirent* entry = readdir(proc)) {
            const long candidate = std::strtol(entry->d_name, nullptr, 10);
            if (candidate <= 0)
                continue;
            std::ifstream file("/proc/" + std::string(entry->d_name) + "/cmdline");
            const std::string line((std::istreambuf_iterator<char>(file)), {});
            std::vector<std::string> args;
            std::istringstream in(line);
            for (std::string arg; std::getline(in, arg, '\0');)
                args.push_back(arg);
            if (args.empty())
                continue;
            const std::string name = args[0].substr(args[0].rfind('/') + 1);
            if ((name == "Xvfb" || name == "Xorg") &&
                std::find(args.begin(), args.end(), number) != args.end()) {
                pid = candidate;
                break;
            }
        }
        closedir(proc);
        return pid;
    }();
    return found;
}

// The X server's CPU time so far (user and system), or -1 where it cannot
// be read (another user's server, no /proc).
inline double ServerCpuMilliseconds()
{
    const long pid = ServerProcess();
    if (pid <= 0)
        return -1.0;
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), {});
    // The fields after the command's name in parentheses: state is the
    // third, utime the 14th and stime the 15th of the line.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    std::istringstream in(stat.substr(close + 2));
    std::string field;
    double ticks = 0.0;
    for (int i = 3; i <= 15 && in >> field; ++i)
        if (i >= 14)
            ticks += std::strtod(field.c_str(), nullptr);
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct DragResult {
    double cpu = 0.0;        // ms, the process's, over the motions
    double serverCpu = 0.0;  // ms, the X server's meanwhile (-1: unknown)
    int motions = 0;
    int paints = 0;
};

// Drags the slider by real pointer motion over its length and back. pace 0:
// each motion is waited for until paints() has changed (one update and one
// repaint per motion). pace n: a motion every n ms, as a mouse reports
// them, the toolkit taking them as they come.
template <class Paints>
DragResult Drag(Display* display, wxSlider* slider, Paints paints, int pace = 0)
{
    DragResult result;
    const wxRect r = slider->GetScreenRect();
    const int y = r.y + r.height / 2;
    const int left = r.x + 12, right = r.x + r.width - 12;
    XTestFakeMotionEvent(display, -1, left, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    WaitFor(paints, paints(), 300);

    const int paintsBefore = paints();
    const double cpuBefore = ProcessCpuMilliseconds();
    const double serverBefore = ServerCpuMilliseconds();
    auto next = Clock::now();
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 1; i <= right - left; ++i) {
            const int x = pass == 0 ? left + i : right - i;
            const int before = paints();
            XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
            XFlush(display);
            ++result.motions;
            if (pace == 0) {
                WaitFor(paints, before, 100);
            } else {
                next += std::chrono::milliseconds(pace);
                RunEventsUntil(next);
            }
        }
    }
    WaitFor(paints, paints(), 100);
    result.cpu = ProcessCpuMilliseconds() - cpuBefore;
    result.serverCpu = serverBefore < 0 ? -1.0 : ServerCpuMilliseconds() - serverBefore;
    result.paints = paints() - paintsBefore;
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    WaitFor(paints, paints(), 100);
    return result;
}
