#include "HelloWorldApp.h"

#include "gui/Language.h"
#include "kvlMyFrame.h"

bool HelloWorldApp::OnInit()
{
    // The language picked in the menu before, else the desktop's.
    UseLanguage(StartLanguage());
    auto* frame = new kvlMyFrame(nullptr);
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}
