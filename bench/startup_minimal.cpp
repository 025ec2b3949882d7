// The smallest comparable wxWidgets program: a frame with one panel that
// paints one line, ending right after that first paint; see StartupStamp.h.
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "StartupStamp.h"

namespace {

class MinimalApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* frame =
            new wxFrame(nullptr, wxID_ANY, wxT("minimal"), wxDefaultPosition, wxSize(1009, 669));
        auto* panel = new wxPanel(frame);
        panel->Bind(wxEVT_PAINT, [panel](wxPaintEvent&) {
            {
                wxPaintDC dc(panel);
                dc.DrawLine(20, 90, 900, 190);
            }
            StampFirstPaintAndEnd();
        });
        frame->Show(true);
        SetTopWindow(frame);
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(MinimalApp);
