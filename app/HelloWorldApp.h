#pragma once

#include <wx/app.h>

class kvlMyFrame;

class HelloWorldApp : public wxApp
{
public:
    // Chooses the language, creates and shows the main window. The command
    // line is not looked at.
    bool OnInit() override;

protected:
    // The main window; start-up probes make their own.
    virtual kvlMyFrame* CreateMainWindow();
};
