/*
 * Drives the real window for the tests in two ways. SendScroll, MoveSlider and the Select
 * functions hand events straight to the handlers, which have run when the call returns.
 * PickLanguageInMenu sends keys through the X server, so it must run the event loop between them.
 * FrameTest builds on the same loop to wait for the first paint and for the window's deletion.
 */
#include "GuiTestSupport.h"

#include <X11/keysym.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include <wx/radiobox.h>
#include <wx/choice.h>

#include "X11Support.h"

void RunEventsFor(int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 10) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    // Handles what arrived during the last sleep; with 0 milliseconds this is the only round.
    wxTheApp->Yield(true);
}

void SendScroll(wxSlider* slider, wxEventType type)
{
    wxScrollEvent event(type, slider->GetId(), slider->GetValue(), wxHORIZONTAL);
    event.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(event);
}

void MoveSlider(wxSlider* slider, int position)
{
    // SetValue sends no scroll event itself, and SendScroll reads the position back from the
    // slider, so it comes first.
    slider->SetValue(position);
    SendScroll(slider, wxEVT_SCROLL_CHANGED);
}

namespace {

// Sends the command event that a user's selection in a radio box or choice
// sends, after putting the control on that selection.
template <class Control>
void SelectItem(Control* control, wxEventType type, int selection)
{
    control->SetSelection(selection);
    wxCommandEvent event(type, control->GetId());
    event.SetInt(selection);
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

}  // namespace

void SelectMode(TestFrame* frame, int selection)
{
    SelectItem(frame->m_modeRadio, wxEVT_RADIOBOX, selection);
}

void SelectMaterial(TestFrame* frame, int selection)
{
    SelectItem(frame->m_materialChoice, wxEVT_CHOICE, selection);
}

void DestroyAndWait(wxWindow* window)
{
    window->Destroy();
    // Destroy only schedules the deletion. Another open top-level window keeps this waiting for
    // the full five seconds.
    RunEventsUntil([] { return wxTopLevelWindows.empty(); });
}

void FrameTest::SetUp()
{
    // The parameters are global and outlive a frame, so they are reset before the new one is
    // built.
    ApplyParameters(ParameterSet{});
    frame = new TestFrame;
    frame->Show(true);
    ASSERT_TRUE(RunEventsUntil([this] { return frame->PaintCount() > 0; }))
        << "the drawing panel was never painted";
}

void FrameTest::TearDown()
{
    if (frame)
        DestroyAndWait(frame);
    frame = nullptr;
}

std::string ReadAll(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

unsigned ModeOf(const std::string& path)
{
    struct stat st {
    };
    // lstat does not follow links: a symbolic link reports itself, even when its target is gone.
    return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

std::vector<std::string> RawListing(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, ".."))
                names.push_back(entry->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void PickLanguageInMenu(wxWindow* frame, wxWindow* focus, int item)
{
    frame->Raise();
    focus->SetFocus();
    RunEventsFor(100);
    PressKeySymbol(XK_F10);
    RunEventsFor(200);
    for (int i = 0; i < 3; ++i) {
        PressKeySymbol(XK_Right);
        RunEventsFor(100);
    }
    // Item 0 takes one press, item 2 three.
    for (int i = 0; i <= item; ++i) {
        PressKeySymbol(XK_Down);
        RunEventsFor(50);
    }
    PressKeySymbol(XK_Return);
    RunEventsFor(300);
}
