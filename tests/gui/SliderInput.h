// A slider driven with real pointer and key input through the X server, as
// a user drives it: clicks into its trough, drags of its thumb, the mouse
// wheel and the keyboard.
#pragma once

#include <wx/slider.h>

#include <chrono>

class kvlMyFrame;

class SliderInput
{
public:
    explicit SliderInput(wxSlider* slider) : m_slider(slider) {}

    // Screen position of the thumb's centre at a value.
    wxPoint PointOf(int value) const;

    // A click at the place of a value, as into the trough.
    void Click(int value);
    // Presses on the thumb, moves the pointer to the place of a value in the
    // given number of steps and releases it there. A value beyond the ends
    // drags past the trough's end.
    void Drag(int value, int steps);
    // Turns the mouse wheel over the slider.
    void Wheel(bool up, int notches);
    // Gives the slider the keyboard focus (without a click, which GTK would
    // take as a move of the thumb) and presses a key the given number of
    // times through the X server.
    void Keys(unsigned long keySymbol, int count);

private:
    // Waits until the toolkit could not take the next click for the second
    // click of a double click.
    void AwaitClickInterval();
    void Press(const wxPoint& at);
    void Release(const wxPoint& at);

    wxSlider* m_slider;
    std::chrono::steady_clock::time_point m_lastPress{};
};

// Lets the toolkit finish what the X server has delivered: runs the event
// loop until nothing has changed for a while (GTK animates some moves).
void SettleInput(const kvlMyFrame* frame);
