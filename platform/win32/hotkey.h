// System-wide hot keys: an in-process table of registrations. A registered
// combination belongs to one window (or thread); pressing it posts WM_HOTKEY
// with the registration's identifier to that window. Tests press keys through
// platform::hotkey::press, and play another program that holds a combination
// through platform::hotkey::claimForOtherProgram.
#pragma once
#include "win32/wintypes.h"

enum : UINT { MOD_ALT = 0x0001, MOD_CONTROL = 0x0002, MOD_SHIFT = 0x0004, MOD_WIN = 0x0008, MOD_NOREPEAT = 0x4000 };
enum : DWORD {
    ERROR_INVALID_WINDOW_HANDLE = 1400,
    ERROR_HOTKEY_ALREADY_REGISTERED = 1409,
    ERROR_HOTKEY_NOT_REGISTERED = 1419
};

// Fails (ERROR_HOTKEY_ALREADY_REGISTERED) when the combination is registered
// already, by anyone; fails (ERROR_INVALID_WINDOW_HANDLE) for a handle that
// names no window. A null window registers for the calling thread.
BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk);
// Removes the registrations of (window, identifier); fails when there is none.
BOOL UnregisterHotKey(HWND hwnd, int id);

namespace platform::hotkey {
// Presses a combination: posts WM_HOTKEY (identifier; modifiers and key in
// the low and high word of lParam) to its owner. False when nobody holds it
// or another program does.
bool press(UINT modifiers, UINT vk);
// Marks a combination as held by another program, so registering it fails.
void claimForOtherProgram(UINT modifiers, UINT vk);
// Whether the window (null: the calling thread) holds a registration with
// this identifier.
bool isRegistered(HWND hwnd, int id);
// The number of registrations held in this process.
int registrationCount();
}  // namespace platform::hotkey
