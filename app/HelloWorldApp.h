#pragma once

#include <wx/app.h>

class HelloWorldApp : public wxApp
{
public:
    // Chooses the language, creates and shows the main window. The command
    // line is not looked at.
    bool OnInit() override;
};
