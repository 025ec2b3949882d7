#include "kvlMyFrame.h"

#include "gui/Texts.h"

namespace {

struct SliderStart {
    wxSlider* slider;
    int minimum;
    int maximum;
    int position;
};

}  // namespace

kvlMyFrame::kvlMyFrame(wxWindow* parent)
    : MyFrame(parent, 1000, Tr(texts::kTitle), wxDefaultPosition, wxSize(1009, 669),
              wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL)
{
    // The drawing panel's paint handler covers all of it, and the window and
    // the controls' panel have no erase handlers: none of them needs the
    // toolkit's erase step before each paint, which costs a device context
    // every time.
    m_drawPanel->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_mainPanel->SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    SetBackgroundStyle(wxBG_STYLE_SYSTEM);

    // Raises the text event at once, so the parameters are read here a first
    // time while the sliders still stand at their construction values; the
    // update below overwrites that before anything is painted.
    m_signalText->SetValue(wxT("01010000"));

    const SliderStart starts[] = {
        {m_fibreLengthSlider, 0, 951, 0},
        {m_wavelengthFromSlider, 1, 2000, 400},
        {m_wavelengthToSlider, 1, 2000, 500},
        {m_graphScaleSlider, 1, 16, 4},
        {m_pulseLengthSlider, 1, 1200, 600},
        {m_sinusoidCountSlider, 1, 20, 2},
    };
    for (const SliderStart& start : starts) {
        start.slider->SetRange(start.minimum, start.maximum);
        start.slider->SetValue(start.position);
    }

    UpdateParameters();
}

void kvlMyFrame::OnCloseFrame(wxCloseEvent& WXUNUSED(event))
{
    Destroy();
}
