// The hot-key field: a control in which the user presses a key combination,
// which it then shows ("Ctrl+Shift+F5"). It is the window class
// "msctls_hotkey32" that dialog templates name; its key is a PHotKeyHandle.
#pragma once
#include "kestrow/PControl.h"
#include "kestrow/PHotKey.h"

class PHotKey : public PControl {
public:
    // Messages of the control: HKM_SETHOTKEY takes, HKM_GETHOTKEY answers
    // the key's identifier (PHotKeyHandle::getId).
    static constexpr UINT HKM_SETHOTKEY = WM_USER + 1;
    static constexpr UINT HKM_GETHOTKEY = WM_USER + 2;

    // The control of the parent's dialog template with the id.
    PHotKey(PWindowObject* parent, int id);
    const char* getClassName() const override { return "PHotKey"; }

    // Makes the control take every key combination pressed in it, so that
    // any can be chosen; Tab, Return and Escape alone still leave it.
    void forceControl();
    int isForced() const { return forced_ ? 1 : 0; }
    PHotKeyHandle getHotKey() const;
    // Shows the key (an empty handle shows nothing).
    void setHotKey(const PHotKeyHandle& key);

    // Makes the window class known to the window system; templates that name
    // it can be made from then on. Safe to call again.
    static void registerControlClass();

private:
    bool forced_ = false;
};
