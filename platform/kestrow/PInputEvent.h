// Input events as a window makes them from raw messages: pointer events in
// the window's own (design) coordinates, and key events.
#pragma once
#include "kestrow/PEvent.h"

// A pointer event of a design window's canvas, in design coordinates: the
// message is its code (0x601 moved, 0x602/0x603 left button down/up,
// 0x604/0x605 right, 0x607/0x608 middle), with the message time and the
// five flags Ctrl, Shift, left, right and middle button held. The flags
// also stand in the word parameter as a mouse message carries them, so a
// plain copy of the event still tells which keys were held.
class PLocatorEvent : public PEvent {
public:
    enum : UINT { FirstCode = 0x601, LastCode = 0x608 };
    PLocatorEvent(PWindowObject* win, UINT code, const DPoint& point, DWORD time, int ctrl, int shift, int left,
                  int right, int middle)
        : PEvent(win, code, keyWord(ctrl, shift, left, right, middle), 0),
          point_(point),
          time_(time),
          flags_{ctrl, shift, left, right, middle} {}
    const DPoint& getPoint() const { return point_; }
    DWORD getTime() const { return time_; }
    int isCtrl() const { return flags_[0]; }
    int isShift() const { return flags_[1]; }
    int isLeftButton() const { return flags_[2]; }
    int isRightButton() const { return flags_[3]; }
    int isMiddleButton() const { return flags_[4]; }

private:
    static WPARAM keyWord(int ctrl, int shift, int left, int right, int middle) {
        WPARAM keys = 0;
        if (ctrl) keys |= MK_CONTROL;
        if (shift) keys |= MK_SHIFT;
        if (left) keys |= MK_LBUTTON;
        if (right) keys |= MK_RBUTTON;
        if (middle) keys |= MK_MBUTTON;
        return keys;
    }

    DPoint point_;
    DWORD time_;
    int flags_[5];
};

// A key message seen as a key: its virtual key and, for a character
// message, the character.
class PKeyboardEvent : public PEvent {
public:
    explicit PKeyboardEvent(const PEvent& e) : PEvent(e) {}
    int getChar() const {
        UINT m = getMessage();
        return m == WM_CHAR || m == WM_SYSCHAR ? static_cast<int>(getWParam()) : 0;
    }
    // Whether Shift (Ctrl) was held: a pointer event says so itself, any
    // other event answers the keys as of the message being handled.
    int isShiftKeyDown() const { return isKeyHeld(MK_SHIFT, VK_SHIFT); }
    int isControlKeyDown() const { return isKeyHeld(MK_CONTROL, VK_CONTROL); }

private:
    int isKeyHeld(WPARAM mouseFlag, int virtualKey) const {
        UINT m = getMessage();
        bool pointer = (m >= WM_MOUSEMOVE && m <= WM_MOUSEWHEEL) ||
                       (m >= PLocatorEvent::FirstCode && m <= PLocatorEvent::LastCode);
        if (pointer) return getWParam() & mouseFlag ? 1 : 0;
        return GetKeyState(virtualKey) < 0 ? 1 : 0;
    }
};
