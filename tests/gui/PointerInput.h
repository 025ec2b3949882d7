// Real pointer input through the X server (XTEST), as a mouse gives it.
#pragma once

// Moves the pointer to a point on the screen.
bool MovePointerTo(int x, int y);
// Presses (down) or releases the first button where the pointer is.
bool SetFirstButton(bool down);
