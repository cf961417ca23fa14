// Input as the user gives it to buttons and tool windows: posted raw mouse
// messages, pumped until the queue is empty.
#pragma once
#include "kestrow/PWindowObject.h"
#include "win32/automation.h"

namespace testinput {

inline void click(PWindowObject* w, int x = 3, int y = 3) {
    PostMessage(w->getHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessage(w->getHWND(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    platform::automation::pumpMessages();
}

inline void rightClick(PWindowObject* w, int x, int y) {
    PostMessage(w->getHWND(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
    PostMessage(w->getHWND(), WM_RBUTTONUP, 0, MAKELPARAM(x, y));
    platform::automation::pumpMessages();
}

// The pointer moves to (x, y) in the window's coordinates.
inline void hover(PWindowObject* w, int x, int y) { SendMessage(w->getHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }

inline void key(PWindowObject* w, int vk) {
    PostMessage(w->getHWND(), WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
    PostMessage(w->getHWND(), WM_KEYUP, static_cast<WPARAM>(vk), 0);
    platform::automation::pumpMessages();
}

}  // namespace testinput
