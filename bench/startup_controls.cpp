// The toolkit's floor for the program's start: a frame with the same menus
// and controls (MyFrame, as the drag benchmark's floor), at the start size,
// whose drawing panel paints one line; it ends right after that first paint.
// See StartupStamp.h.
#include <wx/app.h>
#include <wx/dcclient.h>

#include "StartupStamp.h"
#include "gui/MyFrame.h"

namespace {

class ControlsFrame : public MyFrame
{
public:
    ControlsFrame()
        : MyFrame(nullptr, wxID_ANY, wxT("controls"), wxDefaultPosition,
                  wxWindow::FromDIP(wxSize(1009, 669), nullptr),
                  wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL)
    {
        m_drawPanel->SetBackgroundStyle(wxBG_STYLE_PAINT);
    }

protected:
    void OnPaintDrawPanel(wxPaintEvent&) override
    {
        {
            wxPaintDC dc(m_drawPanel);
            dc.SetBackground(m_drawPanel->GetBackgroundColour());
            dc.Clear();
            dc.DrawLine(20, 90, 900, 190);
        }
        StampFirstPaintAndEnd();
    }
};

class ControlsApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* frame = new ControlsFrame;
        frame->Show(true);
        SetTopWindow(frame);
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(ControlsApp);
