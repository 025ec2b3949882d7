#include "GuiTestSupport.h"

#include <wx/radiobox.h>
#include <wx/choice.h>

void RunEventsFor(int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 10) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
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
    slider->SetValue(position);
    SendScroll(slider, wxEVT_SCROLL_CHANGED);
}

void SelectMode(TestFrame* frame, int selection)
{
    frame->m_modeRadio->SetSelection(selection);
    wxCommandEvent event(wxEVT_RADIOBOX, frame->m_modeRadio->GetId());
    event.SetInt(selection);
    event.SetEventObject(frame->m_modeRadio);
    frame->m_modeRadio->GetEventHandler()->ProcessEvent(event);
}

void SelectMaterial(TestFrame* frame, int selection)
{
    frame->m_materialChoice->SetSelection(selection);
    wxCommandEvent event(wxEVT_CHOICE, frame->m_materialChoice->GetId());
    event.SetInt(selection);
    event.SetEventObject(frame->m_materialChoice);
    frame->m_materialChoice->GetEventHandler()->ProcessEvent(event);
}

void DestroyAndWait(wxWindow* window)
{
    window->Destroy();
    RunEventsUntil([] { return wxTopLevelWindows.empty(); });
}

void FrameTest::SetUp()
{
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
