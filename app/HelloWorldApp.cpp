#include "HelloWorldApp.h"

#include "kvlMyFrame.h"

bool HelloWorldApp::OnInit()
{
    auto* frame = new kvlMyFrame(nullptr);
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}
