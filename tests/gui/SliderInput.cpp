#include "SliderInput.h"

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <X11/keysym.h>

#include <algorithm>
#include <thread>

#include "GuiTestSupport.h"
#include "X11Support.h"

namespace {

// The thumb's centre stays this far from the ends of the slider (GTK 3's
// default theme); a few pixels off do no harm, the tests check rules, not
// where exactly a click lands.
constexpr int kThumbInset = 14;

// GTK takes two presses within this time for a double click.
constexpr auto kDoubleClickTime = std::chrono::milliseconds(450);

}  // namespace

wxPoint SliderInput::PointOf(int value) const
{
    const wxRect rect = m_slider->GetScreenRect();
    const int minimum = m_slider->GetMin();
    const int span = std::max(1, m_slider->GetMax() - minimum);
    const int track = rect.width - 2 * kThumbInset;
    const long long offset = static_cast<long long>(value - minimum) * track / span;
    return {rect.x + kThumbInset + static_cast<int>(offset), rect.y + rect.height / 2};
}

void SliderInput::AwaitClickInterval()
{
    const auto since = std::chrono::steady_clock::now() - m_lastPress;
    if (since < kDoubleClickTime) {
        const auto rest = kDoubleClickTime - since;
        const auto end = std::chrono::steady_clock::now() + rest;
        while (std::chrono::steady_clock::now() < end) {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
    }
}

void SliderInput::Press(const wxPoint& at)
{
    AwaitClickInterval();
    PointerMove(at.x, at.y);
    RunEventsFor(20);
    PointerButton(1, true);
    m_lastPress = std::chrono::steady_clock::now();
    RunEventsFor(20);
}

void SliderInput::Release(const wxPoint& at)
{
    PointerMove(at.x, at.y);
    PointerButton(1, false);
}

void SliderInput::Click(int value)
{
    const wxPoint at = PointOf(value);
    Press(at);
    Release(at);
}

void SliderInput::Drag(int value, int steps)
{
    const wxPoint from = PointOf(m_slider->GetValue());
    const wxPoint to = PointOf(value);
    Press(from);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        PointerMove(from.x + (to.x - from.x) * i / steps, from.y);
        wxTheApp->Yield(true);
    }
    RunEventsFor(20);
    Release(to);
}

void SliderInput::Wheel(bool up, int notches)
{
    const wxPoint at = PointOf(m_slider->GetValue());
    PointerMove(at.x + 40 < m_slider->GetScreenRect().GetRight() ? at.x + 40 : at.x - 40, at.y);
    RunEventsFor(20);
    for (int i = 0; i < notches; ++i) {
        PointerButton(up ? 4 : 5, true);
        PointerButton(up ? 4 : 5, false);
        wxTheApp->Yield(true);
    }
}

void SliderInput::Keys(unsigned long keySymbol, int count)
{
    // The keys go to the slider; it takes the focus without a click, which
    // GTK would take as a move of the thumb to the pointer.
    if (wxWindow::FindFocus() != m_slider) {
        m_slider->SetFocus();
        RunEventsUntil([this] { return wxWindow::FindFocus() == m_slider; }, 1000);
    }
    for (int i = 0; i < count; ++i) {
        PressKeySymbol(keySymbol);
        wxTheApp->Yield(true);
    }
}

void SettleInput(const kvlMyFrame* frame)
{
    // Long enough for GTK's animated moves (a page step of a slider).
    RunEventsFor(60);
    const auto quiet = std::chrono::milliseconds(150);
    auto lastChange = std::chrono::steady_clock::now();
    int lastUpdates = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < deadline) {
        wxTheApp->Yield(true);
        const int updates = frame->UpdateRunCount();
        if (updates != lastUpdates) {
            lastUpdates = updates;
            lastChange = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - lastChange >= quiet) {
            return;
        }
        wxMilliSleep(5);
    }
}
