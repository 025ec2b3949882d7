#include "HelloWorldApp.h"

#include "gui/Language.h"
#include "kvlMyFrame.h"

bool HelloWorldApp::OnInit()
{
    // The language picked in the menu before, else the desktop's; the
    // toolkit's own texts once the window is painted.
    UseOwnTextsOfLanguage(StartLanguage());
    kvlMyFrame* frame = CreateMainWindow();
    frame->AfterFirstPaint([] { AddToolkitTexts(); });
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}

kvlMyFrame* HelloWorldApp::CreateMainWindow()
{
    return new kvlMyFrame(nullptr);
}
