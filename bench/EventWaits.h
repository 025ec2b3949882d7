// Waiting in the event loop without spinning, as the benchmarks that show a
// window wait: until a time, or until a count of paints changes.
#pragma once

#include <wx/evtloop.h>

#include <algorithm>
#include <chrono>

#include "Timing.h"

// Runs the event loop, without spinning, until the given time.
inline void RunEventsUntil(Clock::time_point end)
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (Clock::now() < end)
        loop->DispatchTimeout(
            static_cast<unsigned long>(std::max(1.0, Milliseconds(end - Clock::now()))));
}

inline void RunEventsFor(int ms)
{
    RunEventsUntil(Clock::now() + std::chrono::milliseconds(ms));
}

// Runs the event loop, without spinning, until paints() has changed from
// `before` or timeoutMs have passed.
template <class Paints>
void WaitFor(Paints paints, int before, int timeoutMs)
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (paints() == before && Clock::now() < end)
        loop->DispatchTimeout(
            static_cast<unsigned long>(std::max(1.0, Milliseconds(end - Clock::now()))));
}
