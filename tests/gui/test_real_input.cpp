// The wavelength sliders driven as a user drives them: real clicks, drags,
// wheel turns and key presses through the X server. GTK holds back a
// position set on the slider that is still taking the user's input, so these
// find what events sent from inside the program cannot.
#include <wx/clipbrd.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>

#include "Consistency.h"
#include "GuiTestSupport.h"
#include "SliderInput.h"
#include "X11Support.h"

namespace {

class RealInputTest : public FrameTest
{
protected:
    // Puts the sliders on a start state (no input reaches the program for
    // that) and sets or clears the lock with a real click on its box.
    void Start(int from, int to, bool locked)
    {
        frame->m_lockDifferenceCheck->SetValue(false);
        frame->m_wavelengthToSlider->Enable(true);
        frame->m_wavelengthFromSlider->SetValue(from);
        frame->m_wavelengthToSlider->SetValue(to);
        frame->UpdateParameters();
        ASSERT_EQ(frame->m_wavelengthFromSlider->GetValue(), from);
        ASSERT_EQ(frame->m_wavelengthToSlider->GetValue(), to);
        if (locked) {
            const wxRect box = frame->m_lockDifferenceCheck->GetScreenRect();
            PointerMove(box.x + 8, box.y + box.height / 2);
            RunEventsFor(20);
            PointerButton(1, true);
            PointerButton(1, false);
            ASSERT_TRUE(
                RunEventsUntil([this] { return frame->m_lockDifferenceCheck->GetValue(); }));
        }
        watch = LockWatch();
        ASSERT_TRUE(watch.Check(frame));
    }

    // The rules after one input: everything consistent, the locked
    // difference kept.
    void ExpectRulesHold(const std::string& after)
    {
        SettleInput(frame);
        EXPECT_TRUE(Consistent(frame)) << "after " << after;
        EXPECT_TRUE(watch.Check(frame)) << "after " << after;
    }

    int From() const { return frame->m_wavelengthFromSlider->GetValue(); }
    int To() const { return frame->m_wavelengthToSlider->GetValue(); }

    LockWatch watch;
};

enum class Which { Lower, Upper };

struct InputCase {
    const char* name;
    int from, to;
    bool locked;
    Which slider;
    std::function<void(SliderInput&)> input;
    // Where both sliders must end; 0 where only the rules are checked (where
    // a click or a wheel turn lands depends on the trough's pixels and GTK's
    // steps). Locked, every jump is followed the whole way, however far.
    int endFrom, endTo;
};

const InputCase kInputCases[] = {
    // Locked: the upper slider follows at the same difference.
    {"locked, trough click past the upper slider", 400, 500, true, Which::Lower,
     [](SliderInput& s) { s.Click(580); }, 0, 0},
    {"locked, trough click at the right end", 400, 500, true, Which::Lower,
     [](SliderInput& s) { s.Click(2000); }, 1900, 2000},
    {"locked, trough click below the thumb", 1000, 1300, true, Which::Lower,
     [](SliderInput& s) { s.Click(200); }, 0, 0},
    {"locked, slow drag to the top end", 1200, 1900, true, Which::Lower,
     [](SliderInput& s) { s.Drag(2100, 60); }, 1300, 2000},
    {"locked, fast drag to the top end", 400, 500, true, Which::Lower,
     [](SliderInput& s) { s.Drag(2100, 2); }, 1900, 2000},
    {"locked, fast drag to the bottom end", 1200, 1900, true, Which::Lower,
     [](SliderInput& s) { s.Drag(-100, 2); }, 1, 701},
    {"locked, End", 1000, 1300, true, Which::Lower, [](SliderInput& s) { s.Keys(XK_End, 1); }, 1700,
     2000},
    {"locked, End from the start values", 400, 500, true, Which::Lower,
     [](SliderInput& s) { s.Keys(XK_End, 1); }, 1900, 2000},
    {"locked, Home", 1000, 1300, true, Which::Lower, [](SliderInput& s) { s.Keys(XK_Home, 1); }, 1,
     301},
    {"locked, Page Up repeated", 400, 500, true, Which::Lower,
     [](SliderInput& s) { s.Keys(XK_Page_Up, 12); }, 1900, 2000},
    {"locked, Page Up past the upper", 400, 500, true, Which::Lower,
     [](SliderInput& s) { s.Keys(XK_Page_Up, 1); }, 600, 700},
    {"locked, Page Down repeated", 1500, 1600, true, Which::Lower,
     [](SliderInput& s) { s.Keys(XK_Page_Down, 12); }, 1, 101},
    {"locked, Up repeated", 1890, 1990, true, Which::Lower,
     [](SliderInput& s) { s.Keys(XK_Up, 25); }, 1900, 2000},
    {"locked, arrow keys", 1890, 1990, true, Which::Lower,
     [](SliderInput& s) { s.Keys(XK_Right, 25); }, 1900, 2000},
    {"locked, wheel", 400, 500, true, Which::Lower, [](SliderInput& s) { s.Wheel(false, 30); }, 0,
     0},
    {"locked, equal positions, one step up", 500, 500, true, Which::Lower,
     [](SliderInput& s) { s.Keys(XK_Right, 1); }, 501, 501},
    // Unlocked: neither slider passes the other.
    {"unlocked, lower dragged past the upper", 400, 500, false, Which::Lower,
     [](SliderInput& s) { s.Drag(1500, 20); }, 499, 500},
    {"unlocked, lower End", 400, 500, false, Which::Lower,
     [](SliderInput& s) { s.Keys(XK_End, 1); }, 499, 500},
    {"unlocked, lower trough click past the upper", 400, 500, false, Which::Lower,
     [](SliderInput& s) { s.Click(1500); }, 499, 500},
    {"unlocked, upper dragged below the lower", 1000, 1300, false, Which::Upper,
     [](SliderInput& s) { s.Drag(100, 20); }, 1000, 1001},
    {"unlocked, upper Home", 1000, 1300, false, Which::Upper,
     [](SliderInput& s) { s.Keys(XK_Home, 1); }, 1000, 1001},
    {"unlocked, upper wheel down", 1000, 1100, false, Which::Upper,
     [](SliderInput& s) { s.Wheel(true, 40); }, 0, 0},
    {"unlocked, upper trough click below the lower", 1000, 1300, false, Which::Upper,
     [](SliderInput& s) { s.Click(300); }, 1000, 1001},
};

}  // namespace

TEST_F(RealInputTest, WavelengthRulesHoldForEveryKindOfInput)
{
    for (const InputCase& c : kInputCases) {
        SCOPED_TRACE(c.name);
        Start(c.from, c.to, c.locked);
        SliderInput input(c.slider == Which::Lower ? frame->m_wavelengthFromSlider
                                                   : frame->m_wavelengthToSlider);
        c.input(input);
        ExpectRulesHold(c.name);
        if (c.endFrom) {
            EXPECT_EQ(From(), c.endFrom);
            EXPECT_EQ(To(), c.endTo);
        }
        // Whatever came before, further input keeps the rules too.
        SliderInput lower(frame->m_wavelengthFromSlider);
        lower.Click(1000);
        ExpectRulesHold(std::string(c.name) + ", then a click in the middle");
    }
}

// The steps a user reported: each trough click must keep the locked 100 nm,
// never collapse both ends to 1 nm, and put the lower slider where the click
// was (within the positions one pixel of the trough covers), the upper one
// stopping at the top.
TEST_F(RealInputTest, LockedTroughClicksKeepTheDifference)
{
    Start(400, 500, true);
    SliderInput lower(frame->m_wavelengthFromSlider);
    const wxSlider* slider = frame->m_wavelengthFromSlider;
    const int perPixel = (slider->GetMax() - slider->GetMin()) / slider->GetSize().x + 1;
    for (int value : {580, 2000, 1000, 1990, 1, 2000, 700}) {
        lower.Click(value);
        ExpectRulesHold("a click at " + std::to_string(value));
        EXPECT_EQ(To() - From(), 100);
        EXPECT_NEAR(From(), std::min(value, 1900), 2 * perPixel) << "a click at " << value;
    }
}

namespace {

// Another program owns the X clipboard, as when a student copies from a
// browser: xclip serves the text from the background until another owner
// takes the clipboard. Its output goes nowhere, so that it holds no pipe of
// the test runner open.
class ClipboardOwner
{
public:
    explicit ClipboardOwner(const std::string& text)
    {
        std::FILE* pipe = popen("xclip -selection clipboard >/dev/null 2>&1", "w");
        m_ok = pipe && std::fwrite(text.data(), 1, text.size(), pipe) == text.size();
        if (pipe)
            m_ok = pclose(pipe) == 0 && m_ok;
    }
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

}  // namespace

TEST_F(RealInputTest, PastingOverlongTextKeepsWhatFits)
{
    const struct {
        const char* name;
        std::string clipboard;
        const char* before;  // text in the field
        bool selectAll;      // Ctrl+A before the paste, else the cursor at the end
        const char* after;
    } cases[] = {
        {"ten characters over everything", "1111111111", "01010000", true, "11111111"},
        {"nine characters over everything", "101010101", "01010000", true, "10101010"},
        {"eight characters over everything", "00110011", "01010000", true, "00110011"},
        {"ten megabytes over everything", std::string(10 << 20, '1'), "01010000", true, "11111111"},
        {"into the room that is left", "1111111111", "010", false, "01011111"},
        {"into a full field", "1111", "01010000", false, "01010000"},
        {"non-ASCII characters", u8"ř1ž1ů1ě1ß1", "", true, u8"ř1ž1ů1ě1"},
    };
    wxTextCtrl* field = frame->m_signalText;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->ChangeValue(wxString::FromUTF8(c.before));
        frame->UpdateParameters();
        ClipboardOwner owner(c.clipboard);
        ASSERT_TRUE(owner.ok()) << "xclip could not take the clipboard";
        RunEventsFor(100);

        const wxRect rect = field->GetScreenRect();
        PointerMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
        RunEventsFor(20);
        PointerButton(1, true);
        PointerButton(1, false);
        ASSERT_TRUE(RunEventsUntil([field] { return wxWindow::FindFocus() == field; }));
        RunEventsFor(50);
        if (c.selectAll)
            PressKeySymbol(XK_a, true);
        else
            PressKeySymbol(XK_End);
        RunEventsFor(50);
        const int changes = frame->Calls("OnSignalTextChanged");
        PressKeySymbol(XK_v, true);
        RunEventsUntil([&] { return frame->Calls("OnSignalTextChanged") > changes; }, 3000);
        SettleInput(frame);

        EXPECT_EQ(field->GetValue(), wxString::FromUTF8(c.after));
        EXPECT_TRUE(Consistent(frame));
    }
    // Taking the clipboard back ends the last xclip.
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(wxEmptyString));
        wxTheClipboard->Close();
    }
}

namespace {

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM").
long StatusKiB(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, key.size() + 1, key + ":") == 0)
            return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
    return -1;
}

}  // namespace

// A paste of ten megabytes into the signal field takes its room only while it
// is pasted: within seconds the resident memory is back to what it was (the
// program keeps no copy, and the C library's allocator gives the freed pages
// back), and later pastes add nothing.
TEST_F(RealInputTest, LongPastesGiveTheirMemoryBack)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator keeps freed memory in its quarantine";
#endif
    const std::string text(10 << 20, '1');
    const struct {
        const char* name;
        bool selectAll;  // Ctrl+A before the paste, else the cursor at the end
    } cases[] = {
        {"over everything", true},
        {"into a full field", false},
    };
    wxTextCtrl* field = frame->m_signalText;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        long before = 0;
        for (int paste = 0; paste < 3; ++paste) {
            field->ChangeValue("01010000");
            frame->UpdateParameters();
            ClipboardOwner owner(text);
            ASSERT_TRUE(owner.ok()) << "xclip could not take the clipboard";
            RunEventsFor(100);
            const wxRect rect = field->GetScreenRect();
            PointerMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
            RunEventsFor(20);
            PointerButton(1, true);
            PointerButton(1, false);
            ASSERT_TRUE(RunEventsUntil([field] { return wxWindow::FindFocus() == field; }));
            PressKeySymbol(c.selectAll ? XK_a : XK_End, c.selectAll);
            RunEventsFor(200);
            if (paste == 0)
                before = StatusKiB("VmRSS");
            // The peak shows when the text has come: it is held a few times
            // over while it is received and inserted.
            std::ofstream("/proc/self/clear_refs") << "5";
            PressKeySymbol(XK_v, true);
            ASSERT_TRUE(
                RunEventsUntil([&] { return StatusKiB("VmHWM") > before + (10 << 10); }, 10000))
                << "the paste did not arrive";
            // The memory goes back within a few seconds of the paste.
            RunEventsUntil([&] { return StatusKiB("VmRSS") - before < (4 << 10); }, 5000);
            EXPECT_EQ(field->GetValue(), c.selectAll ? "11111111" : "01010000");
            const long after = StatusKiB("VmRSS");
            std::printf("[ memory   ] %s, paste %d: resident %ld KiB before the first, %ld KiB "
                        "after, %ld KiB at the peak\n",
                        c.name, paste + 1, before, after, StatusKiB("VmHWM"));
            EXPECT_LT(after - before, 4 << 10) << "KiB more resident after paste " << paste + 1;
        }
    }
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(wxEmptyString));
        wxTheClipboard->Close();
    }
}

namespace {

// A restless student on the sliders, with real pointer and key input.
class RealStudent
{
public:
    RealStudent(TestFrame* frame, std::uint64_t seed) : m_frame(frame), m_random(seed) {}

    std::string Act()
    {
        const int kind = Pick(100);
        if (kind < 8)
            return ToggleLock();
        if (kind < 12) {
            const int mode = Pick(2);
            SelectMode(m_frame, mode);
            return "mode " + std::to_string(mode);
        }
        const SliderRange& range = kSliders[Pick(WXSIZEOF(kSliders))];
        wxSlider* slider = m_frame->*range.slider;
        if (!slider->IsEnabled())
            return "disabled slider left alone";
        SliderInput input(slider);
        const std::string name = "slider " + std::to_string(slider->GetId()) + ": ";
        // Now and then beyond either end of the trough.
        const int span = range.maximum - range.minimum;
        const int value = range.minimum - span / 10 + Pick(span + span / 5 + 1);
        switch (Pick(5)) {
        case 0:
            input.Click(value);
            return name + "click at " + std::to_string(value);
        case 1: {
            const int steps = 1 + Pick(40);
            input.Drag(value, steps);
            return name + "drag to " + std::to_string(value) + " in " + std::to_string(steps) +
                   " steps";
        }
        case 2: {
            const bool up = Pick(2);
            const int notches = 1 + Pick(10);
            input.Wheel(up, notches);
            return name + "wheel " + (up ? "up " : "down ") + std::to_string(notches);
        }
        default: {
            const struct {
                unsigned long symbol;
                const char* name;
            } keys[] = {{XK_Left, "Left"},           {XK_Right, "Right"},     {XK_Up, "Up"},
                        {XK_Down, "Down"},           {XK_Page_Up, "Page Up"}, {XK_Home, "Home"},
                        {XK_Page_Down, "Page Down"}, {XK_End, "End"}};
            const auto& key = keys[Pick(WXSIZEOF(keys))];
            const int count = 1 + Pick(6);
            input.Keys(key.symbol, count);
            return name + key.name + " x" + std::to_string(count);
        }
        }
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    std::string ToggleLock()
    {
        const wxRect box = m_frame->m_lockDifferenceCheck->GetScreenRect();
        PointerMove(box.x + 8, box.y + box.height / 2);
        RunEventsFor(20);
        PointerButton(1, true);
        PointerButton(1, false);
        return "click on the lock";
    }

    TestFrame* m_frame;
    std::mt19937_64 m_random;
};

}  // namespace

// Seeded like the program-side random test: KVL_TEST_SEED=n replays a run,
// KVL_REAL_RANDOM_STEPS=n changes its length.
TEST_F(RealInputTest, RandomRealInputKeepsTheRules)
{
    const RandomRun run = StartRandomRun("KVL_REAL_RANDOM_STEPS", 200, "real inputs");
    const std::uint64_t seed = run.seed;
    const std::uint64_t steps = run.length;

    RealStudent student(frame, seed);
    ASSERT_TRUE(Consistent(frame));
    for (std::uint64_t n = 1; n <= steps; ++n) {
        const std::string action = student.Act();
        SettleInput(frame);
        ASSERT_TRUE(Consistent(frame))
            << "after input " << n << " (" << action << "), seed " << seed;
        ASSERT_TRUE(watch.Check(frame))
            << "after input " << n << " (" << action << "), seed " << seed;
    }
}
