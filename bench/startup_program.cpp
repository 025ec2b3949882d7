// The program as it starts for a user (the same application class, start-up
// and main window), ending right after the drawing panel's first paint; see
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
protected:
    kvlMyFrame* CreateMainWindow() override { return new ProbeFrame; }
};

}  // namespace

wxIMPLEMENT_APP(ProbeApp);
