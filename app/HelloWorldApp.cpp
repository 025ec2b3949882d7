#include "HelloWorldApp.h"

#include "gui/Language.h"
#include "kvlMyFrame.h"

bool HelloWorldApp::OnInit()
{
    // The language picked in the menu before, else the desktop's; the
    // toolkit's own texts once the window is up.
    UseOwnTextsOfLanguage(StartLanguage());
    CallAfter([] { AddToolkitTexts(); });
    kvlMyFrame* frame = CreateMainWindow();
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}

kvlMyFrame* HelloWorldApp::CreateMainWindow()
{
    return new kvlMyFrame(nullptr);
}
