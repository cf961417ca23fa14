// An event: one window message as the window library hands it to a window
// object's handlers.
#pragma once
#include "besko/geometry.h"
#include "win32/windows.h"

class PWindowObject;
class GContext;

// The library's own notification from a control to its parent: message id 0
// is a button click, other ids name the mouse message that caused it.
struct PNotifyData {
    int messageId;
    int commandId;
    GPoint location;
};

class PEvent {
public:
    PEvent() = default;
    PEvent(PWindowObject* win, UINT msg, WPARAM wp, LPARAM lp) : win_(win), msg_(msg), wp_(wp), lp_(lp) {}
    virtual ~PEvent() = default;

    UINT getMessage() const { return msg_; }
    PWindowObject* getWindow() const { return win_; }
    WPARAM getWParam() const { return wp_; }
    LPARAM getLParam() const { return lp_; }
    // The point of a mouse message, in the window's client coordinates.
    GPoint getLocation() const { return loc_set_ ? loc_ : GPoint(GET_X_LPARAM(lp_), GET_Y_LPARAM(lp_)); }
    void setLocation(const GPoint& p) {
        loc_ = p;
        loc_set_ = true;
    }
    // The command id of a command or notification (the id of the control).
    int getCommandId() const {
        if (msg_ == WM_NOTIFY && lp_) return reinterpret_cast<const PNotifyData*>(lp_)->commandId;
        return static_cast<int>(LOWORD(wp_));
    }
    // A control's notification code (WM_COMMAND), or the library's message
    // id of its own notifications (WM_NOTIFY: 0 a click).
    int getNotifyCode() const {
        if (msg_ == WM_NOTIFY && lp_) return reinterpret_cast<const PNotifyData*>(lp_)->messageId;
        return static_cast<int>(HIWORD(wp_));
    }
    // The window of the control that sent a notification (WM_COMMAND), or null.
    HWND getControlWindow() const { return msg_ == WM_COMMAND ? reinterpret_cast<HWND>(lp_) : nullptr; }
    int isKeyDown() const { return msg_ == WM_KEYDOWN || msg_ == WM_SYSKEYDOWN; }
    int getVirtualKey() const { return static_cast<int>(wp_); }
    // What the window procedure answers when a handler used the event.
    LRESULT getResult() const { return result_; }
    // The paint context of a paint event while its handler runs.
    GContext* getContext() const { return ctx_; }
    void setContext(GContext* c) { ctx_ = c; }
    void setResult(LRESULT r) { result_ = r; }

private:
    PWindowObject* win_ = nullptr;
    UINT msg_ = 0;
    WPARAM wp_ = 0;
    LPARAM lp_ = 0;
    GPoint loc_;
    bool loc_set_ = false;
    LRESULT result_ = 0;
    GContext* ctx_ = nullptr;
};
