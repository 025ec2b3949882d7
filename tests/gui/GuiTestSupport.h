// Support for tests of the real window: a frame that exposes its controls
// and counts the calls of every handler, and helpers that drive the
// toolkit's event loop.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/kvlMyFrame.h"
#include "model/SimulationParameters.h"

// Lets failed comparisons show wxStrings as text.
inline void PrintTo(const wxString& text, std::ostream* os)
{
    *os << '"' << text.utf8_str().data() << '"';
}

class TestFrame : public kvlMyFrame
{
public:
    TestFrame() : kvlMyFrame(nullptr) {}

    using kvlMyFrame::m_dataFolder;
    using kvlMyFrame::m_pictureFolder;
    using MyFrame::m_cauchyBValue;
    using MyFrame::m_drawPanel;
    using MyFrame::m_fibreLengthLabel;
    using MyFrame::m_fibreLengthSlider;
    using MyFrame::m_fibreLengthValue;
    using MyFrame::m_graphScaleLabel;
    using MyFrame::m_graphScaleSlider;
    using MyFrame::m_graphScaleValue;
    using MyFrame::m_lockDifferenceCheck;
    using MyFrame::m_mainPanel;
    using MyFrame::m_materialChoice;
    using MyFrame::m_materialLabel;
    using MyFrame::m_modeRadio;
    using MyFrame::m_pulseLengthLabel;
    using MyFrame::m_pulseLengthSlider;
    using MyFrame::m_pulseLengthValue;
    using MyFrame::m_signalLabel;
    using MyFrame::m_signalText;
    using MyFrame::m_sinusoidCountLabel;
    using MyFrame::m_sinusoidCountSlider;
    using MyFrame::m_sinusoidCountValue;
    using MyFrame::m_wavelengthFromLabel;
    using MyFrame::m_wavelengthFromSlider;
    using MyFrame::m_wavelengthFromValue;
    using MyFrame::m_wavelengthToLabel;
    using MyFrame::m_wavelengthToSlider;
    using MyFrame::m_wavelengthToValue;

    // Calls of each handler, by handler name.
    std::map<std::string, int> calls;
    int Calls(const std::string& handler) const
    {
        auto it = calls.find(handler);
        return it == calls.end() ? 0 : it->second;
    }
    int TotalCalls() const
    {
        int total = 0;
        for (const auto& entry : calls)
            total += entry.second;
        return total;
    }

protected:
#define KVL_COUNTING_HANDLER(name, Event)                                                          \
    void name(Event& event) override                                                               \
    {                                                                                              \
        ++calls[#name];                                                                            \
        kvlMyFrame::name(event);                                                                   \
    }
    KVL_COUNTING_HANDLER(OnCloseFrame, wxCloseEvent)
    KVL_COUNTING_HANDLER(OnPaintDrawPanel, wxPaintEvent)
    KVL_COUNTING_HANDLER(OnModeSelected, wxCommandEvent)
    KVL_COUNTING_HANDLER(OnSinusoidCountScroll, wxScrollEvent)
    KVL_COUNTING_HANDLER(OnSignalTextChanged, wxCommandEvent)
    KVL_COUNTING_HANDLER(OnFibreLengthScroll, wxScrollEvent)
    KVL_COUNTING_HANDLER(OnWavelengthFromScroll, wxScrollEvent)
    KVL_COUNTING_HANDLER(OnLockDifferenceToggled, wxCommandEvent)
    KVL_COUNTING_HANDLER(OnWavelengthToScroll, wxScrollEvent)
    KVL_COUNTING_HANDLER(OnMaterialSelected, wxCommandEvent)
    KVL_COUNTING_HANDLER(OnPulseLengthScroll, wxScrollEvent)
    KVL_COUNTING_HANDLER(OnGraphScaleScroll, wxScrollEvent)
#undef KVL_COUNTING_HANDLER
};

// Runs the event loop until pred() holds or about five seconds have passed.
template <class Pred>
bool RunEventsUntil(Pred pred, int maxMilliseconds = 5000)
{
    for (int waited = 0; waited <= maxMilliseconds; waited += 10) {
        wxTheApp->Yield(true);
        if (pred())
            return true;
        wxMilliSleep(10);
    }
    return pred();
}

// Lets the event loop handle what is pending, for a short while.
void RunEventsFor(int milliseconds);

// Sends a scroll event of the given type from a slider, as the toolkit does.
void SendScroll(wxSlider* slider, wxEventType type);
// Puts a slider at a position and sends the event of a finished move.
void MoveSlider(wxSlider* slider, int position);
// Selects an item of the mode box or the material choice and sends the event
// that the user's selection sends.
void SelectMode(TestFrame* frame, int selection);
void SelectMaterial(TestFrame* frame, int selection);

// A shown main window, painted once, with the parameter set as loaded.
class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    TestFrame* frame = nullptr;
};

// Destroys a top-level window and waits until the toolkit has deleted it.
void DestroyAndWait(wxWindow* window);

// Picks a language in the menu with the keyboard, as a user without a mouse
// does, from the focus on `focus` (a control of `frame`): F10 opens the first
// menu, Right goes on to the fourth, "Jazyk", with no item chosen yet, Down
// goes to the first item and on to item `item`, Return picks it. Real keys
// through the X server.
void PickLanguageInMenu(wxWindow* frame, wxWindow* focus, int item);

// The type and mode bits of a path as lstat reads them (0 where there is
// nothing), and the names in a folder as the file system stores them,
// sorted; both take the file system's bytes.
unsigned ModeOf(const std::string& path);
std::vector<std::string> RawListing(const std::string& folder);

// A file's bytes (empty when it cannot be read).
std::string ReadAll(const wxString& path);
