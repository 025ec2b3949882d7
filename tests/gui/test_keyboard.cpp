// The window worked from the keyboard alone: real key presses through the X
// server move the sliders by their steps, keep the wavelength rules, and Tab
// walks the controls in the order of the layout.
#include <X11/keysym.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Consistency.h"
#include "GuiTestSupport.h"
#include "SliderInput.h"
#include "X11Support.h"
#include "plot/Contrast.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

// The control that holds the keyboard focus. The toolkit does not know it
// when the focus is inside a composite native widget (a choice's button),
// so on GTK it is looked up from the native focus widget.
wxWindow* FocusedControl(TestFrame* frame)
{
#ifdef __WXGTK__
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(frame->GetHandle()));
    if (!focus)
        return nullptr;
    for (wxWindow* child : frame->m_mainPanel->GetChildren()) {
        GtkWidget* widget = child->GetHandle();
        if (widget && (focus == widget || gtk_widget_is_ancestor(focus, widget)))
            return child;
    }
    return nullptr;
#else
    (void)frame;
    return wxWindow::FindFocus();
#endif
}

// Gives a slider the keyboard focus and presses a key on it (XTEST).
void PressOn(TestFrame* frame, wxSlider* slider, unsigned long keySymbol, int count)
{
    slider->SetFocus();
    RunEventsUntil([&] { return FocusedControl(frame) == slider; }, 1000);
    for (int i = 0; i < count; ++i) {
        PressKeySymbol(keySymbol);
        SettleInput(frame);
    }
}

class KeyboardTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The binary-signal demonstration enables every slider.
        SelectMode(frame, 1);
    }
};

struct KeyName {
    unsigned long symbol;
    const char* name;
};
const KeyName kRight{XK_Right, "Right"}, kLeft{XK_Left, "Left"}, kUp{XK_Up, "Up"},
    kDown{XK_Down, "Down"}, kPageUp{XK_Page_Up, "Page Up"}, kPageDown{XK_Page_Down, "Page Down"},
    kHome{XK_Home, "Home"}, kEnd{XK_End, "End"};

}  // namespace

TEST_F(KeyboardTest, EverySliderStepsByOneAndByATenthOfItsRange)
{
    const struct {
        wxSlider* TestFrame::*slider;
        const char* name;
        int start;
        int page;  // a tenth of the range
    } sliders[] = {
        {&TestFrame::m_sinusoidCountSlider, "sinusoid count", 10, 2},
        {&TestFrame::m_fibreLengthSlider, "fibre length", 500, 95},
        {&TestFrame::m_wavelengthFromSlider, "lower wavelength", 1000, 200},
        {&TestFrame::m_wavelengthToSlider, "upper wavelength", 1000, 200},
        {&TestFrame::m_pulseLengthSlider, "pulse length", 600, 120},
        {&TestFrame::m_graphScaleSlider, "graph scale", 8, 2},
    };
    for (const auto& s : sliders) {
        wxSlider* slider = frame->*s.slider;
        EXPECT_EQ(slider->GetLineSize(), 1) << s.name;
        EXPECT_EQ(slider->GetPageSize(), s.page) << s.name;

        // Up, Right and Page Up move a slider up its range, as GTK's own
        // sliders do (the toolkit's slider moved down on Up and Page Up).
        const struct {
            KeyName key;
            int presses;
            int end;
        } steps[] = {
            {kRight, 1, s.start + 1},       {kLeft, 3, s.start - 3},
            {kUp, 2, s.start + 2},          {kDown, 1, s.start - 1},
            {kPageUp, 1, s.start + s.page}, {kPageDown, 2, s.start - 2 * s.page},
            {kHome, 1, slider->GetMin()},   {kEnd, 1, slider->GetMax()},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(s.name) + ", " + step.key.name + " x" +
                         std::to_string(step.presses));
            // The wavelength sliders at the ends, unlocked: none of the
            // keys makes one pass the other.
            MoveSlider(frame->m_wavelengthToSlider, 2000);
            MoveSlider(frame->m_wavelengthFromSlider, 1);
            MoveSlider(slider, s.start);
            ASSERT_EQ(slider->GetValue(), s.start);

            PressOn(frame, slider, step.key.symbol, step.presses);
            EXPECT_EQ(slider->GetValue(), step.end);
            EXPECT_TRUE(Consistent(frame));
        }
    }
}

TEST_F(KeyboardTest, WavelengthRulesHoldForEveryKey)
{
    const struct {
        const char* name;
        bool lower;  // which slider gets the keys
        int from, to;
        bool locked;
        KeyName key;
        int presses;
        int endFrom, endTo;  // 0: only the rules
    } cases[] = {
        {"unlocked, lower Page Up stops below the upper", true, 400, 500, false, kPageUp, 1, 499,
         500},
        {"unlocked, lower End stops below the upper", true, 400, 500, false, kEnd, 1, 499, 500},
        {"unlocked, lower Right onto the upper", true, 499, 500, false, kRight, 1, 500, 500},
        {"unlocked, lower Right past the upper", true, 500, 500, false, kRight, 1, 499, 500},
        {"unlocked, upper Page Down stops above the lower", false, 400, 500, false, kPageDown, 1,
         400, 401},
        {"unlocked, upper Home stops above the lower", false, 400, 500, false, kHome, 1, 400, 401},
        {"unlocked, upper Left onto the lower", false, 400, 401, false, kLeft, 1, 400, 400},
        {"unlocked, upper Left past the lower", false, 400, 400, false, kLeft, 1, 400, 401},
        {"locked, lower Page Up takes the upper along", true, 400, 700, true, kPageUp, 1, 600, 900},
        // Locked, a jump past the upper slider takes it along the whole way.
        {"locked, lower Page Up past the upper", true, 400, 500, true, kPageUp, 3, 1000, 1100},
        {"locked, lower Page Up at the bottom", true, 1, 101, true, kPageUp, 1, 201, 301},
        {"locked, lower Page Down takes the upper along", true, 900, 1000, true, kPageDown, 2, 500,
         600},
        {"locked, lower Right", true, 400, 500, true, kRight, 3, 403, 503},
        {"locked, lower Left", true, 400, 500, true, kLeft, 3, 397, 497},
        {"locked, lower Home", true, 400, 500, true, kHome, 1, 1, 101},
        {"locked, lower End past the upper", true, 400, 500, true, kEnd, 1, 1900, 2000},
        {"locked, lower End twice", true, 400, 500, true, kEnd, 2, 1900, 2000},
        {"locked, lower Home from the top", true, 1900, 2000, true, kHome, 1, 1, 101},
        {"locked, lower Page Up gives way at the top", true, 1750, 1900, true, kPageUp, 1, 1850,
         2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame->m_lockDifferenceCheck->SetValue(false);
        frame->m_wavelengthToSlider->Enable(true);
        MoveSlider(frame->m_wavelengthToSlider, 2000);
        MoveSlider(frame->m_wavelengthFromSlider, c.from);
        MoveSlider(frame->m_wavelengthToSlider, c.to);
        ASSERT_EQ(frame->m_wavelengthFromSlider->GetValue(), c.from);
        ASSERT_EQ(frame->m_wavelengthToSlider->GetValue(), c.to);
        if (c.locked) {
            frame->m_lockDifferenceCheck->SetValue(true);
            wxCommandEvent toggled(wxEVT_CHECKBOX, frame->m_lockDifferenceCheck->GetId());
            toggled.SetInt(1);
            toggled.SetEventObject(frame->m_lockDifferenceCheck);
            frame->m_lockDifferenceCheck->GetEventHandler()->ProcessEvent(toggled);
        }
        PressOn(frame, c.lower ? frame->m_wavelengthFromSlider : frame->m_wavelengthToSlider,
                c.key.symbol, c.presses);
        const int from = frame->m_wavelengthFromSlider->GetValue();
        const int to = frame->m_wavelengthToSlider->GetValue();
        if (c.endFrom) {
            EXPECT_EQ(from, c.endFrom);
            EXPECT_EQ(to, c.endTo);
        }
        EXPECT_LE(from, to);
        if (c.locked) {
            EXPECT_EQ(to - from, c.to - c.from);
        }
        EXPECT_TRUE(Consistent(frame));
    }
}

TEST_F(KeyboardTest, ArrowsSelectInTheModeBox)
{
    // As in any radio group: the arrow keys select the item they move to,
    // around the group, and the demonstration changes with it.
    SelectMode(frame, 0);
    frame->m_modeRadio->SetFocus();
    ASSERT_TRUE(RunEventsUntil([&] { return FocusedControl(frame) == frame->m_modeRadio; }, 1000));
    const struct {
        KeyName key;
        int selection;
    } steps[] = {{kRight, 1}, {kLeft, 0}, {kDown, 1}, {kUp, 0}, {kLeft, 1}, {kRight, 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key.name);
        const int runs = frame->UpdateRunCount();
        PressKeySymbol(step.key.symbol);
        SettleInput(frame);
        EXPECT_EQ(frame->m_modeRadio->GetSelection(), step.selection);
        EXPECT_GT(frame->UpdateRunCount(), runs);
        EXPECT_EQ(FocusedControl(frame), frame->m_modeRadio);
        EXPECT_TRUE(Consistent(frame));
    }
}

namespace {

// Whether a ring shows in the margin around a window: a pixel there that
// stands out from the panel around it at 3 : 1 (WCAG's rule for focus
// marks). The window's own pixels come back in `inside`.
bool RingShows(wxWindow* window, wxImage* inside)
{
    const wxRect rect = window->GetScreenRect();
    const wxRect around = wxRect(rect).Inflate(window->FromDIP(4));
    const wxImage shown = GrabScreen(around);
    if (!shown.IsOk())
        return false;
    const wxColour colour = window->GetParent()->GetBackgroundColour();
    const Rgb background = MakeRgb(colour.Red(), colour.Green(), colour.Blue());
    bool ring = false;
    for (int y = 0; y < around.height; ++y)
        for (int x = 0; x < around.width; ++x)
            if (!rect.Contains(around.x + x, around.y + y))
                ring |= ContrastRatio(
                            MakeRgb(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y)),
                            background) >= 3.0;
    *inside = shown.GetSubImage(wxRect(rect.GetPosition() - around.GetPosition(), rect.GetSize()));
    return ring;
}

}  // namespace

TEST_F(KeyboardTest, DrawingShowsAFocusRingOnceTheKeyboardIsUsed)
{
    // At the start the drawing has the focus, unmarked as GTK's own controls
    // are until the keyboard is used: the window opens as it always did.
    frame->m_drawPanel->SetFocus();
    ASSERT_TRUE(RunEventsUntil([&] { return FocusedControl(frame) == frame->m_drawPanel; }, 1000));
    RunEventsFor(200);
    wxImage before, after;
    EXPECT_FALSE(RingShows(frame->m_drawPanel, &before));

    // Tab away and back with real keys: the ring shows around the drawing,
    // whose own pixels stay as they were.
    PressKeySymbol(XK_Tab);
    SettleInput(frame);
    PressKeySymbol(XK_Tab, false, true);
    SettleInput(frame);
    ASSERT_TRUE(RunEventsUntil([&] { return FocusedControl(frame) == frame->m_drawPanel; }, 1000));
    RunEventsFor(200);
    EXPECT_TRUE(RingShows(frame->m_drawPanel, &after));
    EXPECT_TRUE(before.IsOk() && after.IsOk() &&
                std::equal(before.GetData(),
                           before.GetData() + before.GetWidth() * before.GetHeight() * 3,
                           after.GetData()));

    // Gone with the focus.
    PressKeySymbol(XK_Tab);
    SettleInput(frame);
    ASSERT_TRUE(RunEventsUntil([&] { return FocusedControl(frame) == frame->m_modeRadio; }, 1000));
    RunEventsFor(200);
    EXPECT_FALSE(RingShows(frame->m_drawPanel, &after));
}

TEST_F(KeyboardTest, TabReachesEveryControlInLayoutOrder)
{
    // The drawing panel takes the focus too, so that a screen reader tells
    // what it shows.
    const std::vector<std::pair<wxWindow*, const char*>> order = {
        {frame->m_drawPanel, "drawing"},
        {frame->m_modeRadio, "mode"},
        {frame->m_sinusoidCountSlider, "sinusoid count"},
        {frame->m_signalText, "signal"},
        {frame->m_fibreLengthSlider, "fibre length"},
        {frame->m_wavelengthFromSlider, "lower wavelength"},
        {frame->m_lockDifferenceCheck, "lock"},
        {frame->m_wavelengthToSlider, "upper wavelength"},
        {frame->m_materialChoice, "glass"},
        {frame->m_pulseLengthSlider, "pulse length"},
        {frame->m_graphScaleSlider, "graph scale"},
    };
    frame->m_drawPanel->SetFocus();
    ASSERT_TRUE(RunEventsUntil([&] { return FocusedControl(frame) == frame->m_drawPanel; }));
    // Twice round, so that Tab also leads from the last control to the first.
    for (std::size_t i = 1; i <= 2 * order.size(); ++i) {
        const auto& expected = order[i % order.size()];
        PressKeySymbol(XK_Tab);
        RunEventsUntil([&] { return FocusedControl(frame) == expected.first; }, 1000);
        wxWindow* focus = FocusedControl(frame);
        EXPECT_EQ(focus, expected.first)
            << "Tab " << i << " should reach the " << expected.second << " control, reached "
            << (focus ? focus->GetClassInfo()->GetClassName() : L"nothing") << " "
            << (focus ? focus->GetLabel().utf8_str().data() : "");
    }
}
