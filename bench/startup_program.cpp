// The program as it starts for a user (the same application class and main
// window), ending right after the drawing panel's first paint; see
// StartupStamp.h.
#include "StartupStamp.h"
#include "app/HelloWorldApp.h"
#include "app/kvlMyFrame.h"

namespace {

class ProbeFrame : public kvlMyFrame
{
public:
    ProbeFrame() : kvlMyFrame(nullptr) {}

protected:
    void OnPaintDrawPanel(wxPaintEvent& event) override
    {
        kvlMyFrame::OnPaintDrawPanel(event);
        StampFirstPaintAndEnd();
    }
};

class ProbeApp : public HelloWorldApp
{
public:
    bool OnInit() override
    {
        auto* frame = new ProbeFrame;
        frame->Show(true);
        SetTopWindow(frame);
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(ProbeApp);
