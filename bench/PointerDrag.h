// A slider dragged by real pointer motion (XTEST) over its length and back,
// and the process's CPU time that it takes: the drag benchmarks'
// (bench_paint.cpp, bench_link_drag.cpp) common part. X11 only.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <sys/resource.h>
#include <wx/slider.h>

#include <algorithm>
#include <chrono>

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

struct DragResult {
    double cpu = 0.0;  // ms, the process's, over the motions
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
    result.paints = paints() - paintsBefore;
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    WaitFor(paints, paints(), 100);
    return result;
}
