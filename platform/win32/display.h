// The window system's display back end: with it open, every top-level window
// is a window on an X server. Its backing surface is what that window shows;
// pointer, keys, focus, moves, resizes and the close button come back as the
// window system's own messages, with the coordinates and key states that
// injected input gives. Drawing stays the window system's: the display only
// moves pixels and events. Headless (no display) is the default and every
// test's, unless a test opens one.
#pragma once
#include "win32/wintypes.h"
#include <cstdint>
#include <string>

namespace platform::display {

// Connects to the X server that the environment setting DISPLAY names, and to
// no other, and shows every visible top-level window there from now on.
// False, with the reason in `why`, when DISPLAY is unset or empty or that
// server cannot be reached; the window system then stays headless.
bool open(std::string* why = nullptr);
// Ends the connection; the windows stay, headless. A test reset closes it.
void close();
bool isOpen();
// The connection broke (the server went away): every shown top-level window
// was asked to close, and nothing is shown any more. False once closed.
bool isBroken();
// The X window that shows a top-level window; 0 when it has none.
uint32_t xWindowOf(HWND top);

// ---- for tests ----
// How long a paste waits for another program to hand over its clipboard or
// selection text before it is given up (three seconds unless set).
void setSelectionAnswerTime(int ms);

}  // namespace platform::display
