// A long seeded run of random input over every control, as a restless
// student would give it, checking after every event that the parameter set
// and the displays agree with the controls.
//
//   KVL_TEST_SEED=n      replays the run with that seed (it is printed; a
//                        fixed seed without it)
//   KVL_RANDOM_EVENTS=n  number of events (default 100000)
#include <wx/dcmemory.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include "Consistency.h"
#include "GuiTestSupport.h"
#include "X11Support.h"
#include "model/DisplayTexts.h"
#include "gui/PlotPrimitives.h"
#include "tests/common/DemoOf.h"

namespace {

const wxEventType kScrollTypes[] = {
    wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
    wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
    wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED,
};

// Characters a student might type or paste: bits, other digits, letters,
// blanks and non-ASCII letters and symbols.
const char32_t kCharacters[] = {U'0', U'1', U'1', U'0', U'7', U'a', U'z', U'x', U' ',
                                U'.', U'ř', U'é', U'ů', U'ß', U'€', U'ж', U'中'};

class RandomStudent
{
public:
    RandomStudent(TestFrame* frame, std::uint64_t seed) : m_frame(frame), m_random(seed) {}

    // Gives one random input and returns a short description of it.
    std::string Act()
    {
        const int kind = Pick(100);
        if (kind < 55)
            return MoveSlider();
        if (kind < 60)
            return SwitchMode();
        if (kind < 65)
            return ChooseGlass();
        if (kind < 70)
            return ToggleLock();
        if (kind < 97)
            return TypeIntoSignalField();
        return Paste();
    }

    // Paints both demonstrations into a bitmap of the panel's size, and lets
    // the window paint itself.
    void PaintBoth()
    {
        wxBitmap bitmap(m_frame->m_drawPanel->GetClientSize());
        wxMemoryDC dc(bitmap);
        m_frame->m_drawPanel->DrawDemonstration(dc, DemoKind::Sinusoids);
        m_frame->m_drawPanel->DrawDemonstration(dc, DemoKind::BinarySignal);
        wxTheApp->Yield(true);
    }

    int keysTyped = 0;
    int focusClicks = 0;

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    std::string MoveSlider()
    {
        // Only what a student can reach: a disabled slider does not move.
        const SliderRange& range = kSliders[Pick(WXSIZEOF(kSliders))];
        wxSlider* slider = m_frame->*range.slider;
        if (!slider->IsEnabled())
            return "disabled slider left alone";
        int position = range.minimum + Pick(range.maximum - range.minimum + 1);
        if (Pick(10) == 0)
            position = Pick(2) ? range.minimum : range.maximum;
        const wxEventType type = kScrollTypes[Pick(WXSIZEOF(kScrollTypes))];
        slider->SetValue(position);
        SendScroll(slider, type);
        return "slider " + std::to_string(slider->GetId()) + " to " + std::to_string(position) +
               " with scroll type " + std::to_string(type);
    }

    std::string SwitchMode()
    {
        const int mode = Pick(2);
        SelectMode(m_frame, mode);
        return "mode " + std::to_string(mode);
    }

    std::string ChooseGlass()
    {
        const int glass = Pick(kMaterialCount);
        SelectMaterial(m_frame, glass);
        return "glass " + std::to_string(glass);
    }

    std::string ToggleLock()
    {
        wxCheckBox* box = m_frame->m_lockDifferenceCheck;
        box->SetValue(!box->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetInt(box->GetValue());
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
        return box->GetValue() ? "lock on" : "lock off";
    }

    // A real key press in the signal field, through the X server.
    std::string TypeIntoSignalField()
    {
        wxTextCtrl* field = m_frame->m_signalText;
        if (wxWindow::FindFocus() != field) {
            ++focusClicks;
            const wxRect rect = field->GetScreenRect();
            m_keyboard.MouseMove(rect.GetLeft() + rect.GetWidth() / 2,
                                 rect.GetTop() + rect.GetHeight() / 2);
            m_keyboard.MouseClick();
            RunEventsUntil([field] { return wxWindow::FindFocus() == field; }, 1000);
        }
        std::string what;
        const int key = Pick(20);
        if (key < 3) {
            PressKey(EditKey::Backspace);
            what = "Backspace";
        } else if (key < 5) {
            PressKey(EditKey::Delete);
            what = "Delete";
        } else if (key < 7) {
            const EditKey moves[] = {EditKey::Home, EditKey::End, EditKey::Left, EditKey::Right};
            PressKey(moves[Pick(4)]);
            what = "cursor key";
        } else {
            const char32_t c = kCharacters[Pick(WXSIZEOF(kCharacters))];
            TypeCharacter(c);
            what = "character U+" + std::to_string(static_cast<unsigned>(c));
        }
        ++keysTyped;
        // Let the toolkit take the key from the X server before the check.
        for (int i = 0; i < 3; ++i)
            wxTheApp->Yield(true);
        return "key " + what;
    }

    // Text longer than the field takes, put in at the cursor as a paste does.
    std::string Paste()
    {
        wxString text;
        const int length = 9 + Pick(12);
        for (int i = 0; i < length; ++i)
            text += wxUniChar(static_cast<unsigned>(kCharacters[Pick(WXSIZEOF(kCharacters))]));
        m_frame->m_signalText->WriteText(text);
        return "paste of " + std::to_string(length) + " characters";
    }

    TestFrame* m_frame;
    std::mt19937_64 m_random;
    wxUIActionSimulator m_keyboard;
};

}  // namespace

TEST_F(FrameTest, RandomInputKeepsParametersAndDisplaysConsistent)
{
    const RandomRun run = StartRandomRun("KVL_RANDOM_EVENTS", 100000, "events");
    const std::uint64_t seed = run.seed;
    const std::uint64_t events = run.length;

    RandomStudent student(frame, seed);
    LockWatch watch;
    ASSERT_TRUE(Consistent(frame));
    for (std::uint64_t n = 1; n <= events; ++n) {
        const std::string action = student.Act();
        const testing::AssertionResult consistent = Consistent(frame);
        ASSERT_TRUE(consistent) << "after event " << n << " (" << action << "), seed " << seed;
        ASSERT_TRUE(watch.Check(frame))
            << "after event " << n << " (" << action << "), seed " << seed;
        if (n % 500 == 0)
            student.PaintBoth();
    }
    RunEventsFor(100);
    EXPECT_TRUE(Consistent(frame)) << "seed " << seed;
    // The key presses really reached the field: most of them changed its text.
    const int textChanges = frame->Calls("OnSignalTextChanged");
    EXPECT_GT(textChanges, student.keysTyped / 3);
    std::cout << "[ random   ] " << events << " events, " << student.keysTyped
              << " real key presses, " << textChanges << " changes of the signal text, "
              << student.focusClicks << " clicks into the field; all consistent" << std::endl;
}
