// Events of the controls, what the handlers make of them and what the value
// displays show.
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include <wx/uiaction.h>

#include "GuiTestSupport.h"

namespace {

// The tests send each of these types to each slider, so a handler bound for only some of them
// fails at the missing type.
const wxEventType kScrollTypes[] = {
    wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
    wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
    wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED,
};

// A pointer to member lets the table be constant although the frame does not exist until the test
// runs. The name is the key under which the frame counts the handler's calls, so the two must
// match exactly.
struct SliderHandler {
    wxSlider* TestFrame::*slider;
    const char* handler;
};

const SliderHandler kSliderHandlers[] = {
    {&TestFrame::m_sinusoidCountSlider, "OnSinusoidCountScroll"},
    {&TestFrame::m_fibreLengthSlider, "OnFibreLengthScroll"},
    {&TestFrame::m_wavelengthFromSlider, "OnWavelengthFromScroll"},
    {&TestFrame::m_wavelengthToSlider, "OnWavelengthToScroll"},
    {&TestFrame::m_pulseLengthSlider, "OnPulseLengthScroll"},
    {&TestFrame::m_graphScaleSlider, "OnGraphScaleScroll"},
};

// Clicks into a window and waits until it has the keyboard focus.
bool ClickInto(wxWindow* window, int maxMilliseconds = 5000)
{
    // The click lands in the middle of the window, so a control that reacts to the place of a
    // click, such as a slider, may change its value as well as take the focus.
    wxUIActionSimulator sim;
    const wxRect rect = window->GetScreenRect();
    sim.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
    // Lets the toolkit handle the pointer's arrival before the button goes down.
    RunEventsFor(20);
    sim.MouseClick();
    // False means the focus did not arrive in time. That is the wanted answer for disabled
    // displays, whose test passes a shorter limit.
    return RunEventsUntil([window] { return wxWindow::FindFocus() == window; }, maxMilliseconds);
}

}  // namespace

TEST_F(FrameTest, EveryScrollTypeOfEverySliderReachesItsHandler)
{
    for (const SliderHandler& entry : kSliderHandlers) {
        wxSlider* slider = frame->*entry.slider;
        for (wxEventType type : kScrollTypes) {
            SCOPED_TRACE(std::string(entry.handler) + " " + std::to_string(type));
            // The counts are read afresh for each event, so a surplus call in one round cannot
            // make up for a missing one in another.
            const int handlerBefore = frame->Calls(entry.handler);
            const int totalBefore = frame->TotalCalls();
            const int updatesBefore = frame->UpdateRunCount();
            SendScroll(slider, type);
            EXPECT_EQ(frame->Calls(entry.handler), handlerBefore + 1);
            // The total rises by one as well, which shows that no other counted handler ran along
            // with the slider's own.
            EXPECT_EQ(frame->TotalCalls(), totalBefore + 1);
            EXPECT_EQ(frame->UpdateRunCount(), updatesBefore + 1);
        }
    }
}

TEST_F(FrameTest, ProgramSideChangesReachNoHandler)
{
    // Events still pending from opening the window are handled first, or they would count as
    // caused by the changes below.
    RunEventsFor(50);
    const auto callsBefore = frame->calls;
    for (const SliderHandler& entry : kSliderHandlers) {
        wxSlider* slider = frame->*entry.slider;
        const int minimum = slider->GetMin();
        const int maximum = slider->GetMax();
        // The range shrinks at both ends, the value is set inside it and the range is restored.
        // For the fibre slider, 0 to 951, that gives 1 to 950, value 2, then 0 to 951 again.
        slider->SetRange(minimum + 1, maximum - 1);
        slider->SetValue(minimum + 2);
        slider->SetRange(minimum, maximum);
    }
    // The value displays are written with the event-raising setter; nothing
    // listens to their events.
    frame->m_fibreLengthValue->SetValue("x");
    // In wxWidgets these setters raise no command event, unlike a user's choice, so the mode and
    // material handlers must stay silent.
    frame->m_modeRadio->SetSelection(1);
    frame->m_materialChoice->SetSelection(2);
    frame->m_lockDifferenceCheck->SetValue(true);
    frame->m_lockDifferenceCheck->SetValue(false);
    // Handlers triggered through queued events get their chance to run before the counts are
    // compared.
    RunEventsFor(50);
    auto callsAfter = frame->calls;
    // Paints may come from the loop; only the control handlers matter here.
    callsAfter.erase("OnPaintDrawPanel");
    // The paint entry is removed from both copies, since its mere presence in one of them would
    // make the comparison fail.
    auto expected = callsBefore;
    expected.erase("OnPaintDrawPanel");
    EXPECT_EQ(callsAfter, expected);
}

TEST_F(FrameTest, TypingIntoTheSignalFieldStopsAtEightCharacters)
{
    // The simulated keys go to whichever window has the focus, so typing without it would prove
    // nothing.
    ASSERT_TRUE(ClickInto(frame->m_signalText));
    // With the old text selected, the first typed character replaces it and the field starts from
    // empty.
    frame->m_signalText->SelectAll();
    wxUIActionSimulator sim;
    const int before = frame->Calls("OnSignalTextChanged");
    sim.Text("1111011101");
    // The result is not asserted here: on a timeout the comparison below fails and reports the
    // text the field really holds.
    RunEventsUntil([this] { return frame->m_signalText->GetValue().length() >= 8; });
    // Time for the ninth and tenth characters to show up, should the field wrongly accept them.
    RunEventsFor(50);
    EXPECT_EQ(frame->m_signalText->GetValue(), "11110111");
    // At least one call per accepted character; replacing the selected text may add another.
    EXPECT_GE(frame->Calls("OnSignalTextChanged"), before + 8);
    // The eight characters fill samples 1 to 8, with samples 0 and 9 staying zero as a margin:
    // 11110111 becomes 0, 1 1 1 1 0 1 1 1, 0.
    const double expected[kSignalSampleCount] = {0, 1, 1, 1, 1, 0, 1, 1, 1, 0};
    for (int i = 0; i < kSignalSampleCount; ++i)
        EXPECT_EQ(g_signalSamples[i], expected[i]) << i;
}

TEST_F(FrameTest, KeysOnASliderReachItsHandler)
{
    ASSERT_TRUE(ClickInto(frame->m_fibreLengthSlider));
    wxUIActionSimulator sim;
    sim.Char(WXK_END);
    ASSERT_TRUE(RunEventsUntil([this] { return frame->m_fibreLengthSlider->GetValue() == 951; }));
    // The slider can reach its end before the handler has written the display, so the text is
    // awaited separately.
    RunEventsUntil([this] { return frame->m_fibreLengthValue->GetValue() == "0.951 mm"; });
    EXPECT_EQ(frame->m_fibreLengthValue->GetValue(), "0.951 mm");
    EXPECT_GE(frame->Calls("OnFibreLengthScroll"), 1);

    sim.Char(WXK_HOME);
    RunEventsUntil([this] { return frame->m_fibreLengthValue->GetValue() == "0.000 mm"; });
    EXPECT_EQ(frame->m_fibreLengthSlider->GetValue(), 0);
    EXPECT_EQ(frame->m_fibreLengthValue->GetValue(), "0.000 mm");
}

TEST_F(FrameTest, FibreLengthDisplayInBothModes)
{
    // In mode 0 a position is thousandths of a millimetre. In mode 1 the length is 10^(position /
    // 125) metres: position 125 gives 10 m, shown as 0.010 km, and 500 gives 10^4 m, shown as
    // 10.000 km.
    const struct {
        int position;
        int mode;
        const char* text;
    } cases[] = {
        {0, 0, "0.000 mm"}, {1, 0, "0.001 mm"},   {500, 0, "0.500 mm"},  {951, 0, "0.951 mm"},
        {0, 1, "0.001 km"}, {125, 1, "0.010 km"}, {500, 1, "10.000 km"}, {951, 1, "40550.854 km"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        SelectMode(frame, c.mode);
        MoveSlider(frame->m_fibreLengthSlider, c.position);
        EXPECT_EQ(frame->m_fibreLengthValue->GetValue(), c.text);
    }
}

TEST_F(FrameTest, PulseLengthDisplayChangesUnitJustBelowEachUnit)
{
    // In mode 0 this display holds a fixed notice instead of a value.
    SelectMode(frame, 1);
    // The length is 10^(position / 100 - 12) seconds, so the unit changes every 300 positions: 299
    // gives 977.24 ps and 300 exactly 1 ns. Position 1200 is a full second, still written in
    // milliseconds, the largest unit used.
    const struct {
        int position;
        const char* text;
    } cases[] = {
        {1, "1.02 pikosekund"},     {299, "977.24 pikosekund"},   {300, "1.00 nanosekund"},
        {599, "977.24 nanosekund"}, {600, "1.00 microsekund"},    {899, "977.24 microsekund"},
        {900, "1.00 milisekund"},   {1200, "1000.00 milisekund"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        MoveSlider(frame->m_pulseLengthSlider, c.position);
        EXPECT_EQ(frame->m_pulseLengthValue->GetValue(), c.text);
        // The doubles are compared exactly, so a rearranged formula in the program could fail here
        // through its last bit alone.
        EXPECT_EQ(g_pulseLength, std::pow(10.0, c.position / 100.0 - 12));
    }
}

TEST_F(FrameTest, OtherDisplays)
{
    SelectMode(frame, 1);
    for (int scale : {1, 4, 16}) {
        MoveSlider(frame->m_graphScaleSlider, scale);
        EXPECT_EQ(frame->m_graphScaleValue->GetValue(), wxString::Format("%dx", scale));
        EXPECT_EQ(g_xScale, scale);
    }
    for (int count : {1, 2, 20}) {
        MoveSlider(frame->m_sinusoidCountSlider, count);
        EXPECT_EQ(frame->m_sinusoidCountValue->GetValue(), wxString::Format("%d", count));
        EXPECT_EQ(g_sinusoidCount, count);
    }
    // The lower slider goes to 1 first. Otherwise the upper one could not reach position 1 below
    // without being pushed back above it.
    MoveSlider(frame->m_wavelengthFromSlider, 1);
    EXPECT_EQ(frame->m_wavelengthFromValue->GetValue(), "1 nm");
    for (int position : {1, 1999, 2000}) {
        MoveSlider(frame->m_wavelengthToSlider, position);
        EXPECT_EQ(frame->m_wavelengthToValue->GetValue(), wxString::Format("%d nm", position));
    }

    const struct {
        double a, b;
        const char* text;
    } glasses[] = {
        {1.458, 3.54e-15, "3.540000e-15"}, {1.5046, 4.2e-15, "4.200000e-15"},
        {1.522, 4.59e-15, "4.590000e-15"}, {1.569, 5.31e-15, "5.310000e-15"},
        {1.67, 7.43e-15, "7.430000e-15"},  {1.728, 1.342e-14, "1.342000e-14"},
    };
    // Each step after the first selects a different glass from the one before, so constants left
    // over from the previous glass are noticed.
    for (int i = 5; i >= 0; --i) {
        SelectMaterial(frame, i);
        EXPECT_EQ(g_cauchyA, glasses[i].a);
        EXPECT_EQ(g_cauchyB, glasses[i].b);
        EXPECT_EQ(frame->m_cauchyBValue->GetValue(), glasses[i].text);
    }
}

TEST_F(FrameTest, SignalTextIsReadCharacterByCharacter)
{
    // Character i sets sample i + 1, and anything but a 1 counts as zero. The accented letters
    // take two bytes each in UTF-8: read by characters the ones land in samples 2, 4 and 6, read
    // by bytes they would land in 3, 6 and 8.
    const struct {
        const char* text;  // UTF-8
        double samples[kSignalSampleCount];
    } cases[] = {
        {"", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},       {"1", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a1", {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},     {"11111111", {0, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
        {"ř1é1 1", {0, 0, 1, 0, 1, 0, 1, 0, 0, 0}}, {"01010000", {0, 0, 1, 0, 1, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // This setter raises the text event at once, so the samples can be checked without running
        // the event loop. A shorter text must also clear the samples the previous one set.
        frame->m_signalText->SetValue(wxString::FromUTF8(c.text));
        for (int i = 0; i < kSignalSampleCount; ++i)
            EXPECT_EQ(g_signalSamples[i], c.samples[i]) << i;
    }
}

TEST_F(FrameTest, WavelengthSlidersKeepTheirOrderAndLockedDifference)
{
    // Unlocked, a slider that crosses the other stops one position short of it: lower to 700 with
    // upper at 500 gives 499. Where the range leaves no room, both end equal. Locked, the
    // difference is kept and the move is cut at the top: 1890 and 1990 with the lower sent to 1910
    // would need 2010, so they stop at 1900 and 2000.
    const struct {
        const char* name;
        bool locked;
        int from, to;    // positions before the move (both already applied)
        bool moveLower;  // otherwise the upper slider moves
        int moveTo;
        int expectFrom, expectTo;
    } cases[] = {
        {"lower above upper snaps below it", false, 400, 500, true, 700, 499, 500},
        {"upper below lower snaps above it", false, 400, 500, false, 300, 400, 401},
        {"equal positions are left alone", false, 400, 500, true, 500, 500, 500},
        {"lower at the bottom of the range", false, 1, 1, false, 1, 1, 1},
        {"lower past an upper slider at 1", false, 1, 1, true, 2, 1, 1},
        {"upper past a lower slider at 2000", false, 2000, 2000, false, 1999, 2000, 2000},
        {"locked difference follows", true, 400, 500, true, 450, 450, 550},
        {"locked at the top of the range", true, 1890, 1990, true, 1910, 1900, 2000},
        {"locked jump past the upper slider", true, 1000, 1300, true, 2000, 1700, 2000},
        {"locked equal positions move together", true, 500, 500, true, 501, 501, 501},
        {"locked jump far up", true, 400, 500, true, 1500, 1500, 1600},
        {"locked lower moved down", true, 400, 500, true, 100, 100, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order of this setup matters. The lock comes off so that the sliders move singly, the
        // upper one goes to 2000 to make room, then the lower and last the upper take their places
        // without crossing.
        frame->m_lockDifferenceCheck->SetValue(false);
        MoveSlider(frame->m_wavelengthToSlider, 2000);
        MoveSlider(frame->m_wavelengthFromSlider, c.from);
        MoveSlider(frame->m_wavelengthToSlider, c.to);
        // Stops the test if the starting positions were not reached, since the expected results
        // would mean nothing.
        ASSERT_EQ(frame->m_wavelengthFromSlider->GetValue(), c.from);
        ASSERT_EQ(frame->m_wavelengthToSlider->GetValue(), c.to);
        frame->m_lockDifferenceCheck->SetValue(c.locked);

        MoveSlider(c.moveLower ? frame->m_wavelengthFromSlider : frame->m_wavelengthToSlider,
                   c.moveTo);
        EXPECT_EQ(frame->m_wavelengthFromSlider->GetValue(), c.expectFrom);
        EXPECT_EQ(frame->m_wavelengthToSlider->GetValue(), c.expectTo);
        // An exact comparison again: multiplying by 1e-9 and dividing by 1e9 can differ in the
        // last bit.
        EXPECT_EQ(g_wavelengthFrom, c.expectFrom * 1e-9);
        EXPECT_EQ(g_wavelengthTo, c.expectTo * 1e-9);
        EXPECT_LE(g_wavelengthFrom, g_wavelengthTo);
    }
}

TEST_F(FrameTest, TogglingTheLockOnlyEnablesOrDisablesTheUpperSlider)
{
    // The paints of the opening window must be over before they are counted, because the toggle is
    // expected to add none.
    RunEventsFor(50);
    const int paints = frame->PaintCount();
    const int updates = frame->UpdateRunCount();
    const wxString from = frame->m_wavelengthFromValue->GetValue();
    const wxString to = frame->m_wavelengthToValue->GetValue();

    wxUIActionSimulator sim;
    // The click both toggles the box and gives it the focus that the space key further down relies
    // on.
    ASSERT_TRUE(ClickInto(frame->m_lockDifferenceCheck));
    ASSERT_TRUE(RunEventsUntil([this] { return frame->m_lockDifferenceCheck->GetValue(); }));
    RunEventsFor(100);
    EXPECT_EQ(frame->Calls("OnLockDifferenceToggled"), 1);
    EXPECT_FALSE(frame->m_wavelengthToSlider->IsEnabled());
    EXPECT_EQ(frame->PaintCount(), paints);
    EXPECT_EQ(frame->UpdateRunCount(), updates);
    EXPECT_EQ(frame->m_wavelengthFromValue->GetValue(), from);
    EXPECT_EQ(frame->m_wavelengthToValue->GetValue(), to);

    // Space toggles the focused check box, so unlocking is tested from the keyboard and locking
    // with the mouse.
    sim.Char(' ');
    ASSERT_TRUE(RunEventsUntil([this] { return !frame->m_lockDifferenceCheck->GetValue(); }));
    RunEventsFor(50);
    EXPECT_EQ(frame->Calls("OnLockDifferenceToggled"), 2);
    EXPECT_TRUE(frame->m_wavelengthToSlider->IsEnabled());
    EXPECT_EQ(frame->UpdateRunCount(), updates);
}

TEST_F(FrameTest, SwitchingTheModeRemapsTheFibreAndEnablesItsControls)
{
    // The frame starts in mode 0, where the pulse and scale sliders are disabled; they are moved
    // from the program to show that their positions still count after the switch.
    MoveSlider(frame->m_fibreLengthSlider, 500);
    MoveSlider(frame->m_pulseLengthSlider, 300);
    MoveSlider(frame->m_graphScaleSlider, 7);
    EXPECT_EQ(frame->m_fibreLengthValue->GetValue(), "0.500 mm");
    EXPECT_EQ(frame->m_graphScaleValue->GetValue(), "V teto demonstraci nelze menit.");
    // The parameters follow the disabled sliders all the same.
    EXPECT_EQ(g_xScale, 7);
    EXPECT_EQ(g_pulseLength, std::pow(10.0, 300 / 100.0 - 12));

    const int paints = frame->PaintCount();
    SelectMode(frame, 1);
    EXPECT_EQ(frame->Calls("OnModeSelected"), 1);
    EXPECT_EQ(frame->m_fibreLengthValue->GetValue(), "10.000 km");
    // Position 500 is unchanged but now means 10^(500 / 125) = 10^4 metres.
    EXPECT_EQ(g_fibreLength, std::pow(10.0, 500 / 125.0));
    EXPECT_TRUE(frame->m_graphScaleSlider->IsEnabled());
    EXPECT_TRUE(frame->m_pulseLengthSlider->IsEnabled());
    EXPECT_EQ(frame->m_graphScaleValue->GetValue(), "7x");
    EXPECT_EQ(frame->m_pulseLengthValue->GetValue(), "1.00 nanosekund");
    // The repaint arrives through the event loop, so it is awaited, not expected at once.
    EXPECT_TRUE(RunEventsUntil([&] { return frame->PaintCount() > paints; }));

    SelectMode(frame, 0);
    EXPECT_EQ(frame->m_fibreLengthValue->GetValue(), "0.500 mm");
    EXPECT_FALSE(frame->m_graphScaleSlider->IsEnabled());
    EXPECT_FALSE(frame->m_pulseLengthSlider->IsEnabled());
    EXPECT_EQ(frame->m_pulseLengthValue->GetValue(), "V teto demonstraci nelze menit.");
}

TEST_F(FrameTest, ValueDisplaysNeverTakeTheFocus)
{
    // Puts the focus in a field that accepts it, so a display that took it would show as a change.
    ClickInto(frame->m_signalText);
    for (wxTextCtrl* display :
         {frame->m_fibreLengthValue, frame->m_cauchyBValue, frame->m_sinusoidCountValue}) {
        EXPECT_FALSE(display->IsEnabled());
        EXPECT_FALSE(ClickInto(display, 300));
        EXPECT_NE(wxWindow::FindFocus(), display);
    }
}

// A display is written only when its text changes: each writing costs the
// toolkit a new text layout and a redraw, and raises the display's text
// event, which is what is counted here.
TEST_F(FrameTest, OnlyTheDisplaysWhoseTextChangesAreWritten)
{
    // The order must match the enum below: the display at index i belongs to the bit 1 << i.
    wxTextCtrl* TestFrame::*const displays[] = {
        &TestFrame::m_fibreLengthValue,   &TestFrame::m_wavelengthFromValue,
        &TestFrame::m_wavelengthToValue,  &TestFrame::m_cauchyBValue,
        &TestFrame::m_graphScaleValue,    &TestFrame::m_pulseLengthValue,
        &TestFrame::m_sinusoidCountValue,
    };
    constexpr std::size_t kDisplays = sizeof displays / sizeof displays[0];
    // The bound handlers share ownership of the counters, because the displays live until the
    // frame goes and may still raise events after this function's locals are gone.
    auto written = std::make_shared<std::array<int, kDisplays>>();
    for (std::size_t i = 0; i < kDisplays; ++i)
        (frame->*displays[i])->Bind(wxEVT_TEXT, [written, i](wxCommandEvent& event) {
            ++(*written)[i];
            // Passes the event on, so counting it does not hide it from other handlers.
            event.Skip();
        });

    enum { Fibre = 1, From = 2, To = 4, CauchyB = 8, Scale = 16, Pulse = 32, Count = 64 };
    // The cases build on each other and must keep their order. The pulse slider moved in mode 0
    // writes nothing, and its new value first shows at the switch to mode 1; the graph scale case
    // needs that switch too.
    const struct {
        const char* what;
        std::function<void()> act;
        int changed;  // the displays whose text changes
    } cases[] = {
        {"fibre moved", [&] { MoveSlider(frame->m_fibreLengthSlider, 100); }, Fibre},
        {"fibre where it was", [&] { MoveSlider(frame->m_fibreLengthSlider, 100); }, 0},
        {"pulse moved in Sinusovky", [&] { MoveSlider(frame->m_pulseLengthSlider, 300); }, 0},
        {"lower wavelength", [&] { MoveSlider(frame->m_wavelengthFromSlider, 450); }, From},
        {"glass", [&] { SelectMaterial(frame, 1); }, CauchyB},
        {"sinusoid count", [&] { MoveSlider(frame->m_sinusoidCountSlider, 5); }, Count},
        {"Binární signál", [&] { SelectMode(frame, 1); }, Fibre | Scale | Pulse},
        {"graph scale", [&] { MoveSlider(frame->m_graphScaleSlider, 7); }, Scale},
        {"Sinusovky", [&] { SelectMode(frame, 0); }, Fibre | Scale | Pulse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        written->fill(0);
        c.act();
        // Picks up writes that come late through the event loop, so they are counted for this case
        // and not the next.
        RunEventsFor(20);
        for (std::size_t i = 0; i < kDisplays; ++i) {
            SCOPED_TRACE((frame->*displays[i])->GetValue().utf8_str().data());
            // Only whether a display was written is compared, not how often. Fibre | Scale | Pulse
            // is 1 + 16 + 32 = 49, so displays 0, 4 and 5 must have been written and the other
            // four left alone.
            EXPECT_EQ((*written)[i] > 0, (c.changed & (1 << i)) != 0);
        }
    }
}
