// "Výchozí nastavení" and the prepared scenes of the "Ukázky" menu, chosen
// with real keys: every control as the table says, one parameter update, and
// after a reset the window exactly as it opened.
#include <X11/keysym.h>

#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "Consistency.h"
#include "GuiTestSupport.h"
#include "X11Support.h"
#include "model/Scenes.h"
#include "plot/PlotScene.h"

namespace {

// The controls as the window shows them, in the table's terms.
struct Controls {
    int mode, sinusoidCount;
    std::string signal;
    int fibre, from, to;
    bool lock;
    int material, pulse, scale;

    bool operator==(const Controls& o) const
    {
        return mode == o.mode && sinusoidCount == o.sinusoidCount && signal == o.signal &&
               fibre == o.fibre && from == o.from && to == o.to && lock == o.lock &&
               material == o.material && pulse == o.pulse && scale == o.scale;
    }
};

void PrintTo(const Controls& c, std::ostream* os)
{
    *os << "mode " << c.mode << ", " << c.sinusoidCount << " sinusoids, signal \"" << c.signal
        << "\", fibre " << c.fibre << ", " << c.from << ".." << c.to << " nm"
        << (c.lock ? " locked" : "") << ", glass " << c.material << ", pulse " << c.pulse
        << ", scale " << c.scale;
}

Controls Shown(TestFrame* f)
{
    return {f->m_modeRadio->GetSelection(),
            f->m_sinusoidCountSlider->GetValue(),
            f->m_signalText->GetValue().utf8_str().data(),
            f->m_fibreLengthSlider->GetValue(),
            f->m_wavelengthFromSlider->GetValue(),
            f->m_wavelengthToSlider->GetValue(),
            f->m_lockDifferenceCheck->GetValue(),
            f->m_materialChoice->GetSelection(),
            f->m_pulseLengthSlider->GetValue(),
            f->m_graphScaleSlider->GetValue()};
}

Controls Expected(const ControlSettings& s)
{
    return {s.mode,
            s.sinusoidCount,
            s.signal,
            s.fibrePosition,
            s.wavelengthFromPosition,
            s.wavelengthToPosition,
            s.lockDifference,
            s.material,
            s.pulsePosition,
            s.graphScalePosition};
}

// Everything a user sees of the window, and the parameters drawn from.
struct WindowState {
    Controls controls;
    std::vector<wxString> texts;  // every value display
    std::vector<bool> enabled;    // every control
    ParameterSet parameters;
    wxImage picture;
};

WindowState StateOf(TestFrame* f)
{
    WindowState state{Shown(f), {}, {}, CaptureParameters(), {}};
    for (wxTextCtrl* display :
         {f->m_fibreLengthValue, f->m_wavelengthFromValue, f->m_wavelengthToValue,
          f->m_cauchyBValue, f->m_pulseLengthValue, f->m_graphScaleValue, f->m_sinusoidCountValue})
        state.texts.push_back(display->GetValue());
    for (wxWindow* child : f->m_mainPanel->GetChildren())
        state.enabled.push_back(child->IsEnabled());
    state.picture = GrabScreen(f->m_drawPanel->GetScreenRect());
    return state;
}

testing::AssertionResult SameState(const WindowState& a, const WindowState& b)
{
    if (!(a.controls == b.controls))
        return testing::AssertionFailure()
               << "the controls differ: " << testing::PrintToString(a.controls) << " against "
               << testing::PrintToString(b.controls);
    for (std::size_t i = 0; i < a.texts.size(); ++i)
        if (a.texts[i] != b.texts[i])
            return testing::AssertionFailure()
                   << "display " << i << " shows \"" << a.texts[i].utf8_str() << "\", not \""
                   << b.texts[i].utf8_str() << "\"";
    if (a.enabled != b.enabled)
        return testing::AssertionFailure() << "other controls are enabled";
    if (!SameParameters(a.parameters, b.parameters))
        return testing::AssertionFailure() << "the parameters differ";
    if (a.picture.GetSize() != b.picture.GetSize() ||
        std::memcmp(a.picture.GetData(), b.picture.GetData(),
                    static_cast<std::size_t>(a.picture.GetWidth()) * a.picture.GetHeight() * 3) !=
            0)
        return testing::AssertionFailure() << "the drawing panel shows another picture";
    return testing::AssertionSuccess();
}

class ScenesTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        frame->Raise();
        frame->m_signalText->SetFocus();
        RunEventsFor(100);
    }

    // Waits until the drawing panel has shown the latest update.
    void SettleAfter(int paints)
    {
        RunEventsUntil([&] { return frame->PaintCount() > paints; }, 2000);
        RunEventsFor(100);
    }

    // Picks an item of the "Ukázky" menu with the keyboard: F10 opens the
    // first menu, Right goes on to the second with no item chosen yet, Down
    // goes to "Výchozí nastavení" and on past the separator to the scenes,
    // Return picks it.
    void PickInScenesMenu(int downs)
    {
        PressKeySymbol(XK_F10);
        RunEventsFor(200);
        PressKeySymbol(XK_Right);
        RunEventsFor(100);
        for (int i = 0; i < downs; ++i) {
            PressKeySymbol(XK_Down);
            RunEventsFor(50);
        }
        PressKeySymbol(XK_Return);
    }

    // Ticks or clears the lock box and sends the event a click sends.
    void ToggleLock()
    {
        wxCheckBox* lock = frame->m_lockDifferenceCheck;
        lock->SetValue(!lock->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, lock->GetId());
        event.SetInt(lock->GetValue());
        event.SetEventObject(lock);
        lock->GetEventHandler()->ProcessEvent(event);
    }

    // Changes controls at random through their handlers, as a user would.
    void ChangeAtRandom(std::mt19937_64& random, int changes)
    {
        auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        for (int i = 0; i < changes; ++i) {
            switch (pick(0, 4)) {
            case 0: {
                const SliderRange& range = kSliders[pick(0, 5)];
                MoveSlider(frame->*range.slider, pick(range.minimum, range.maximum));
                break;
            }
            case 1:
                SelectMode(frame, pick(0, 1));
                break;
            case 2:
                SelectMaterial(frame, pick(0, kMaterialCount - 1));
                break;
            case 3:
                ToggleLock();
                break;
            default: {
                std::string bits;
                for (int n = pick(0, 8); n > 0; --n)
                    bits += pick(0, 2) ? '1' : '0';
                frame->m_signalText->SetValue(bits);
                break;
            }
            }
        }
        RunEventsFor(50);
    }
};

}  // namespace

TEST_F(ScenesTest, StartSettingsAreWhatTheWindowOpensWith)
{
    EXPECT_EQ(Shown(frame), Expected(kStartSettings));
    EXPECT_TRUE(SameParameters(CaptureParameters(), ParametersOf(kStartSettings)));
    EXPECT_TRUE(frame->m_wavelengthToSlider->IsEnabled());
    EXPECT_TRUE(Consistent(frame));
}

TEST_F(ScenesTest, EverySceneThroughTheMenuSetsEveryControlWithOneUpdate)
{
    const RandomRun run =
        StartRandomRun("KVL_SCENE_CHANGES", 12, "random changes before each scene");
    std::mt19937_64 random(run.seed);
    for (int i = 0; i < kSceneCount; ++i) {
        const Scene& scene = kScenes[static_cast<std::size_t>(i)];
        SCOPED_TRACE(scene.name);
        ChangeAtRandom(random, static_cast<int>(run.length));
        const int updates = frame->UpdateRunCount();
        const int paints = frame->PaintCount();
        PickInScenesMenu(i + 2);
        ASSERT_TRUE(RunEventsUntil([&] { return frame->UpdateRunCount() > updates; }))
            << "the menu item did nothing";
        SettleAfter(paints);
        EXPECT_EQ(frame->UpdateRunCount(), updates + 1);
        EXPECT_EQ(Shown(frame), Expected(scene.settings));
        EXPECT_EQ(frame->m_wavelengthToSlider->IsEnabled(), !scene.settings.lockDifference);
        EXPECT_TRUE(Consistent(frame));
        // What is drawn is what the table's settings give.
        EXPECT_TRUE(SameParameters(CaptureParameters(), ParametersOf(scene.settings)));
    }
}

TEST_F(ScenesTest, ResetRestoresTheWindowAsItOpenedAfterRandomChanges)
{
    const WindowState start = StateOf(frame);
    const RandomRun run =
        StartRandomRun("KVL_RESET_CHANGES", 40, "random changes before each reset");
    std::mt19937_64 random(run.seed);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ChangeAtRandom(random, static_cast<int>(run.length));
        // Once at least with the lock on and the upper slider disabled by it.
        if (round == 1 && !frame->m_lockDifferenceCheck->GetValue())
            ToggleLock();
        const int updates = frame->UpdateRunCount();
        const int paints = frame->PaintCount();
        // Ctrl+R, or the menu item itself.
        if (round % 2 == 0)
            PressKeySymbol(XK_r, true);
        else
            PickInScenesMenu(1);
        ASSERT_TRUE(RunEventsUntil([&] { return frame->UpdateRunCount() > updates; }))
            << "the reset did nothing";
        SettleAfter(paints);
        EXPECT_EQ(frame->UpdateRunCount(), updates + 1);
        EXPECT_TRUE(SameState(StateOf(frame), start));
    }
}
