// The window's place on Windows: the system tells the pointer and the
// window's place everywhere, and the toolkit places and shows the window
// itself.
#include "gui/WindowPlacement.h"

bool HasPointer()
{
    return true;
}

bool WindowPlaceKnown()
{
    return true;
}

bool WindowManagerPlaces(wxWindow*)
{
    return true;
}

void ShowWithoutWaitingForFrame(wxTopLevelWindow*) {}

int LeastLineHeight(wxWindow*)
{
    return 0;
}
