// Input events as a window makes them from raw messages: pointer events in
// the window's own (design) coordinates, and key events.
#pragma once
#include "kestrow/PEvent.h"

// A pointer event of a design window's canvas, in design coordinates: the
// message is its code (0x601 moved, 0x602/0x603 left button down/up,
// 0x604/0x605 right, 0x607/0x608 middle), with the message time and the
// five flags Ctrl, Shift, left, right and middle button held.
class PLocatorEvent : public PEvent {
public:
    PLocatorEvent(PWindowObject* win, UINT code, const DPoint& point, DWORD time, int ctrl, int shift, int left,
                  int right, int middle)
        : PEvent(win, code, 0, 0), point_(point), time_(time), flags_{ctrl, shift, left, right, middle} {}
    const DPoint& getPoint() const { return point_; }
    DWORD getTime() const { return time_; }
    int isCtrl() const { return flags_[0]; }
    int isShift() const { return flags_[1]; }
    int isLeftButton() const { return flags_[2]; }
    int isRightButton() const { return flags_[3]; }
    int isMiddleButton() const { return flags_[4]; }

private:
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
};
